// The focus moved through a dialog's tab order, message boxes a window owns, the pictures of a
// button and clicks at a point of a control.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "mfc/afxwin.h"
#include "win/Codepage.h"
#include "DialogScript.h"

namespace {

constexpr int kControlsDialog = 160, kFirst = 1601, kLast = 1605, kIconButton = 1606,
              kControlsPicture = 1607;

// A picture that notes where and how each button went down on it.
class Picture : public CStatic {
 public:
  std::vector<std::wstring> presses;
  void OnLButtonDown(UINT flags, CPoint p) { note(L"left", flags, p); }
  void OnMButtonDown(UINT flags, CPoint p) { note(L"middle", flags, p); }
  void OnLButtonDblClk(UINT flags, CPoint p) { note(L"double", flags, p); }
  DECLARE_MESSAGE_MAP()

 private:
  void note(const wchar_t* button, UINT flags, CPoint p) {
    presses.push_back(std::wstring(button) + L" " + std::to_wstring(p.x) + L"," +
                      std::to_wstring(p.y) + ((flags & MK_SHIFT) ? L" shift" : L""));
  }
};

BEGIN_MESSAGE_MAP(Picture, CStatic)
ON_WM_LBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

class Apoio : public CDialog {
 public:
  Apoio() : CDialog(kControlsDialog) {}
  Picture picture;
  CButton iconButton;
  HICON icon = nullptr, replaced = reinterpret_cast<HICON>(1);
  std::vector<int> focusAfterTyping;
  int leftFirst = 0;
  std::vector<std::wstring> boxes;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    picture.SubclassDlgItem(kControlsPicture, this);
    iconButton.SubclassDlgItem(kIconButton, this);
    icon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(301));
    replaced = iconButton.SetIcon(icon);
    GetDlgItem(kFirst)->SetFocus();
    return TRUE;
  }
  // A sixth character typed moves on to the next control, as a person's Tab would.
  void OnFirstChanged() {
    CString t;
    GetDlgItemText(kFirst, t);
    if (t.GetLength() > 5 && ::GetFocus() == ::GetDlgItem(m_hWnd, kFirst)) NextDlgCtrl();
  }
  void OnFirstLeft() { ++leftFirst; }
  void OnOK() override {
    const int answer = MessageBox(L"Verifique o valor", L"", MB_YESNO | MB_ICONERROR);
    boxes.push_back(answer == IDNO ? L"no" : L"yes");
    MessageBox(L"Sem título");
    CDialog::OnOK();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Apoio, CDialog)
ON_EN_CHANGE(kFirst, OnFirstChanged)
ON_EN_KILLFOCUS(kFirst, OnFirstLeft)
END_MESSAGE_MAP()

// Tab skips what takes no focus (a label, a disabled and a hidden edit) and wraps round;
// moved so, an edit has its text selected.
TEST(ControlInput, TheFocusMovesThroughTheTabOrder) {
  script({L"{dialog set 1601 1234567}", L"{dialog cancel}"});
  struct Probe : Apoio {
    std::vector<int> order;
    BOOL OnInitDialog() override {
      Apoio::OnInitDialog();
      auto at = [this] { return ::GetDlgCtrlID(::GetFocus()); };
      order.push_back(at());
      for (int k = 0; k < 4; ++k) NextDlgCtrl(), order.push_back(at());
      PrevDlgCtrl();
      order.push_back(at());
      GotoDlgCtrl(GetDlgItem(kFirst));
      order.push_back(at());
      CWnd* next = GetNextDlgTabItem(GetDlgItem(kFirst));
      order.push_back(next ? next->GetDlgCtrlID() : 0);
      order.push_back(GetNextDlgTabItem(GetDlgItem(kFirst), TRUE)->GetDlgCtrlID());
      ::SetDlgItemTextW(m_hWnd, kLast, L"12");
      NextDlgCtrl();
      DWORD start = 99;
      ::SendMessageW(::GetDlgItem(m_hWnd, kLast), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
      selectedFrom = static_cast<int>(start);
      GotoDlgCtrl(GetDlgItem(kFirst));
      leftFirst = 0;
      return TRUE;
    }
    int selectedFrom = -1;
  } d;
  EXPECT_EQ(d.DoModal(), IDCANCEL);
  EXPECT_EQ(d.order, (std::vector<int>{kFirst, kLast, kIconButton, IDOK, kFirst, IDOK, kFirst,
                                       kLast, IDOK}));
  EXPECT_EQ(d.selectedFrom, 0);
  // The sixth character typed took the focus on, and the edit heard it leave once.
  EXPECT_EQ(d.leftFirst, 1);
}

// A window's message box: the caption given (none for an empty one), the host's name for a
// null one; the scripted user answers it.
TEST(ControlInput, AWindowsMessageBoxHasItsCaptionAndTheScriptsAnswer) {
  script({L"{dialog ok}", L"{msgbox no}"});
  Apoio d;
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.boxes, std::vector<std::wstring>{L"no"});
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"[Message] Verifique o valor"), std::wstring::npos) << kvwin::toUtf8(t);
  EXPECT_NE(t.find(L"[kvhost] Sem título"), std::wstring::npos);
}

// A button keeps an icon and a bitmap apart; each call answers the picture it replaced, and
// the transcript tells that the button shows an icon.
TEST(ControlInput, AButtonShowsTheIconItWasGiven) {
  script({L"{dialog cancel}"});
  struct Probe : Apoio {
    HICON kept = nullptr, again = nullptr;
    HBITMAP bitmap = nullptr;
    BOOL OnInitDialog() override {
      Apoio::OnInitDialog();
      kept = iconButton.GetIcon();
      bitmap = iconButton.GetBitmap();
      again = iconButton.SetIcon(icon);
      return TRUE;
    }
  } d;
  d.DoModal();
  ASSERT_NE(d.icon, nullptr);
  EXPECT_EQ(d.replaced, nullptr);
  EXPECT_EQ(d.kept, d.icon);
  EXPECT_EQ(d.again, d.icon);
  EXPECT_EQ(d.bitmap, nullptr);
  EXPECT_NE(kved::transcript().find(L"1606 Button \"\" icon"), std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
}

// The pictures of the dialog show the icon of a button, and the first opening of a dialog
// shows the images its template names.
TEST(ControlInput, PicturesShowTheImagesControlsHold) {
  const std::string folder = std::getenv("KVHOST_STATE") ? std::getenv("KVHOST_STATE") : ".";
  const std::wstring with = kvwin::fromUtf8(folder + "/apoio-icone.png");
  const std::wstring without = kvwin::fromUtf8(folder + "/apoio-sem.png");
  script({L"{dialog picture " + with + L"}", L"{dialog cancel}"});
  Apoio withIcon;
  withIcon.DoModal();
  script({L"{dialog picture " + without + L"}", L"{dialog cancel}"});
  CDialog plain(kControlsDialog);
  plain.DoModal();
  auto bytes = [](const std::wstring& path) {
    std::ifstream in(kvwin::toUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  ASSERT_FALSE(bytes(with).empty());
  EXPECT_NE(bytes(with), bytes(without));

  struct Figuras : CDialog {
    Figuras() : CDialog(170) {}
    bool icon = false, bitmap = false, none = true;
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      icon = static_cast<CStatic*>(GetDlgItem(1701))->GetBitmap() != nullptr;
      bitmap = static_cast<CStatic*>(GetDlgItem(1702))->GetBitmap() != nullptr;
      none = static_cast<CStatic*>(GetDlgItem(1703))->GetBitmap() == nullptr;
      return TRUE;
    }
  } figuras;
  script({L"{dialog cancel}"});
  figuras.DoModal();
  EXPECT_TRUE(figuras.icon);
  EXPECT_TRUE(figuras.bitmap);
  EXPECT_TRUE(figuras.none);
}

// A click at a point of the control's client area reaches it with that point; a point outside
// it is refused.
TEST(ControlInput, AClickAtAPointReachesTheControlThere) {
  script({L"{dialog click 1607 60,40 shift}", L"{dialog click 1607 5,6 middle}",
          L"{dialog click 1607 89,89 double}", L"{dialog click 1607 90,10}",
          L"{dialog click 1607 10,90}", L"{dialog click 1607}", L"{dialog cancel}"});
  Apoio d;
  d.DoModal();
  EXPECT_EQ(d.picture.presses,
            (std::vector<std::wstring>{L"left 60,40 shift", L"middle 5,6", L"left 89,89",
                                       L"double 89,89", L"left 0,0"}));
  EXPECT_EQ(kved::refusedDialogActions(), 2);
  EXPECT_NE(kved::transcript().find(L"refused: the point 90,10 is outside control 1607 (90 by 90)"),
            std::wstring::npos);
}

}  // namespace

// A dialog's code checks one radio button of a range and reads an edit's text line by line.
TEST(ControlInput, RadioRangesAndEditLines) {
  struct Radios : CDialog {
    Radios() : CDialog(180) {}
    std::vector<int> checked;
    std::vector<std::wstring> lines;
    int count = 0;
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      CheckRadioButton(1801, 1803, 1802);
      checked.push_back(GetCheckedRadioButton(1801, 1803));
      CheckRadioButton(1801, 1803, 1803);
      checked.push_back(GetCheckedRadioButton(1801, 1803));
      checked.push_back(static_cast<CButton*>(GetDlgItem(1802))->GetCheck());
      CheckRadioButton(1801, 1803, 0);
      checked.push_back(GetCheckedRadioButton(1801, 1803));
      auto* edit = static_cast<CEdit*>(GetDlgItem(1804));
      edit->SetWindowText(L"25.4\r\nsegunda");
      count = edit->GetLineCount();
      wchar_t buffer[16];
      for (int index : {0, 1, 2}) {
        const int n = edit->GetLine(index, buffer, 15);
        lines.emplace_back(buffer, static_cast<std::size_t>(n));
      }
      const int n = edit->GetLine(1, buffer, 3);
      lines.emplace_back(buffer, static_cast<std::size_t>(n));
      return TRUE;
    }
  } d;
  script({L"{dialog cancel}"});
  d.DoModal();
  EXPECT_EQ(d.checked, (std::vector<int>{1802, 1803, 0, 0}));
  EXPECT_EQ(d.count, 2);
  EXPECT_EQ(d.lines, (std::vector<std::wstring>{L"25.4", L"segunda", L"", L"seg"}));
}
