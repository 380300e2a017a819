// Owner-drawn buttons drawn by their dialog on WM_DRAWITEM, and list items with images.
#include <gtest/gtest.h>

#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

namespace {

constexpr int kOwnerDrawDialog = 140, kColour = 1401, kOther = 1402, kIcons = 1403;

// A button of the framework that draws itself when its parent leaves it alone.
class SelfDrawn : public CButton {
 public:
  int drawn = 0;
  void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
};

class ColourDialog : public CDialog {
 public:
  ColourDialog() : CDialog(kOwnerDrawDialog) {}
  COLORREF colour = RGB(255, 0, 0);
  // When false, OnDrawItem hands the message to CDialog, which passes it back to the button's own
  // DrawItem.
  bool handle = true;
  // Holds copies, since the structure behind the handler's pointer lasts only for the message and
  // the tests read it after DoModal returns.
  std::vector<DRAWITEMSTRUCT> seen;
  SelfDrawn button;
  CListCtrl icons;
  CImageList images;
  COLORREF pixel = 0;
  std::vector<int> shownImages;
  HIMAGELIST listImages = nullptr;
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kColour, button);
    DDX_Control(dx, kIcons, icons);
  }
  BOOL OnInitDialog() override {
    // The base call runs DoDataExchange, which attaches button and icons to their controls; before
    // it neither has a window.
    CDialog::OnInitDialog();
    button.Invalidate();
    // UpdateWindow paints at once instead of waiting for the message loop, so WM_DRAWITEM has been
    // handled before the pixel is read below.
    button.UpdateWindow();
    CButton* other = static_cast<CButton*>(GetDlgItem(kOther));
    other->Invalidate();
    other->UpdateWindow();  // a plain button does not ask
    pixel = GetPixel(::GetDC(button.m_hWnd), 3, 3);
    images.Create(32, 32, ILC_COLOR24, 2, 0);
    EXPECT_EQ(icons.SetImageList(&images, LVSIL_NORMAL), nullptr);
    icons.InsertItem(0, L"", 1);
    icons.InsertItem(1, L"sem");
    // Item 0 was inserted with image 1, item 1 without one and item 5 never, which gives 1, -1,
    // -1.
    shownImages = {icons.GetItemImage(0), icons.GetItemImage(1), icons.GetItemImage(5)};
    listImages = icons.GetImageList(LVSIL_NORMAL);
    return TRUE;
  }
  void OnDrawItem(int id, LPDRAWITEMSTRUCT d) {
    // Recorded before the branch, so a message that is passed on counts too.
    seen.push_back(*d);
    if (!handle) return CDialog::OnDrawItem(id, d);
    CBrush brush(colour);
    ::FillRect(d->hDC, &d->rcItem, static_cast<HBRUSH>(brush.m_hObject));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourDialog, CDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST(OwnerDraw, TheParentDrawsTheButtonOnItsSurface) {
  kved::resetDialogSession();
  kved::clearInput();
  kved::pushInput(L"{dialog ok}");
  ColourDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The one entry is the first button's forced paint; a request from the plain button would make
  // it two.
  ASSERT_EQ(dlg.seen.size(), 1u);
  EXPECT_EQ(dlg.seen[0].CtlType, ODT_BUTTON);
  EXPECT_EQ(dlg.seen[0].CtlID, static_cast<UINT>(kColour));
  EXPECT_EQ(dlg.seen[0].itemAction, ODA_DRAWENTIRE);
  EXPECT_GT(dlg.seen[0].rcItem.right, 0);
  EXPECT_EQ(dlg.pixel, RGB(255, 0, 0));
  EXPECT_EQ(dlg.button.drawn, 0);
  EXPECT_EQ(dlg.shownImages, (std::vector<int>{1, -1, -1}));  // the last: no such item
  EXPECT_EQ(dlg.listImages, dlg.images.m_hImageList);
}

TEST(OwnerDraw, ADialogThatLeavesItLetsTheButtonDrawItself) {
  kved::resetDialogSession();
  kved::clearInput();
  kved::pushInput(L"{dialog ok}");
  ColourDialog dlg;
  // Set before DoModal, because the drawing takes place inside OnInitDialog.
  dlg.handle = false;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.button.drawn, 1);
}

}  // namespace
