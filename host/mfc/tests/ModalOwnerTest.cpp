// What a modal dialog does to the window that owns it, an up-down control left at the
// platform's default range, and a dialog's icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "mfc/HostWindows.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "DialogScript.h"

namespace {

constexpr int kOwnerDialog = 100, kOwnerEnd = 1006, kOwnerSpin = 1007;

class OwnerDialog : public CDialog {
 public:
  explicit OwnerDialog(CWnd* parent = nullptr) : CDialog(kOwnerDialog, parent) {}
  std::vector<BOOL> ownerEnabled;  // at the start and at each press of "Fim"
  std::vector<int> deltas;
  HWND owner = nullptr;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ownerEnabled.push_back(::IsWindowEnabled(owner));
    return TRUE;
  }
  void OnFim() { ownerEnabled.push_back(::IsWindowEnabled(owner)); }
  void OnDelta(NMHDR* h, LRESULT* r) {
    deltas.push_back(reinterpret_cast<NMUPDOWN*>(h)->iDelta);
    *r = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerDialog, CDialog)
ON_BN_CLICKED(kOwnerEnd, OnFim)
ON_NOTIFY(UDN_DELTAPOS, kOwnerSpin, OnDelta)
END_MESSAGE_MAP()

TEST(ModalOwner, TheOwnerTakesNoInputWhileTheDialogRunsAndGetsItBackAfter) {
  // Without a parent the main window owns the dialog; a parent owns it when there is one.
  CWnd* main = CWnd::FromHandle(adsw_acadMainWnd());
  for (CWnd* parent : {static_cast<CWnd*>(nullptr), main}) {
    script({L"{dialog press Fim}", L"{dialog cancel}"});
    OwnerDialog d(parent);
    d.owner = adsw_acadMainWnd();
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.ownerEnabled, (std::vector<BOOL>{FALSE, FALSE}));
    EXPECT_TRUE(::IsWindowEnabled(adsw_acadMainWnd()));
  }
  // An owner the dialog found disabled stays so.
  ::EnableWindow(adsw_acadMainWnd(), FALSE);
  script({L"{dialog cancel}"});
  OwnerDialog d;
  d.owner = adsw_acadMainWnd();
  d.DoModal();
  EXPECT_FALSE(::IsWindowEnabled(adsw_acadMainWnd()));
  ::EnableWindow(adsw_acadMainWnd(), TRUE);
}

TEST(ModalOwner, AtTheDefaultRangeTheUpArrowLowersThePosition) {
  script({L"{dialog spin 1007 up}", L"{dialog spin 1007 down 2}", L"{dialog cancel}"});
  struct Probe : OwnerDialog {
    int lower = 0, upper = 0;
    BOOL OnInitDialog() override {
      OwnerDialog::OnInitDialog();
      spin.SubclassDlgItem(kOwnerSpin, this);
      spin.GetRange32(lower, upper);
      return TRUE;
    }
    CSpinButtonCtrl spin;
  } d;
  d.DoModal();
  EXPECT_EQ(d.lower, 100);
  EXPECT_EQ(d.upper, 0);
  EXPECT_EQ(d.deltas, (std::vector<int>{-1, 1, 1}));
}

TEST(ModalOwner, AWindowKeepsItsBigAndSmallIcons) {
  script({L"{dialog cancel}"});
  struct Probe : OwnerDialog {
    HICON big = nullptr, small = nullptr, before = nullptr;
    BOOL OnInitDialog() override {
      OwnerDialog::OnInitDialog();
      before = SetIcon(reinterpret_cast<HICON>(0x51), TRUE);
      SetIcon(reinterpret_cast<HICON>(0x52), FALSE);
      big = GetIcon(TRUE);
      small = GetIcon(FALSE);
      return TRUE;
    }
  } d;
  d.DoModal();
  EXPECT_EQ(d.before, nullptr);
  EXPECT_EQ(d.big, reinterpret_cast<HICON>(0x51));
  EXPECT_EQ(d.small, reinterpret_cast<HICON>(0x52));
}

}  // namespace
