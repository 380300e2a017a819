#pragma once
// The common controls: up-down and tab controls.
#include "mfc/afxwin.h"

// Notification codes of WM_NOTIFY.
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551), TCN_SELCHANGING = static_cast<UINT>(-552);

constexpr DWORD UDS_WRAP = 0x0001, UDS_SETBUDDYINT = 0x0002, UDS_ALIGNRIGHT = 0x0004,
                UDS_AUTOBUDDY = 0x0010, UDS_ARROWKEYS = 0x0020, UDS_NOTHOUSANDS = 0x0080;
constexpr UINT UDM_SETBUDDY = WM_USER + 105, UDM_GETBUDDY = WM_USER + 106,
               UDM_SETBASE = WM_USER + 109, UDM_GETBASE = WM_USER + 110,
               UDM_SETRANGE32 = WM_USER + 111, UDM_GETRANGE32 = WM_USER + 112,
               UDM_SETPOS32 = WM_USER + 113, UDM_GETPOS32 = WM_USER + 114;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCM_GETITEMCOUNT = 0x1304, TCM_DELETEITEM = 0x1308, TCM_DELETEALLITEMS = 0x1309,
               TCM_GETCURSEL = 0x130B, TCM_SETCURSEL = 0x130C, TCM_ADJUSTRECT = 0x1328,
               TCM_INSERTITEMW = 0x133E, TCM_GETITEMW = 0x133C;
#define TCM_INSERTITEM TCM_INSERTITEMW

struct TCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
using TCITEM = TCITEMW;

class KVMFC_API CSpinButtonCtrl : public CWnd {
 public:
  void SetRange32(int lower, int upper) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
  }
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  }
  int SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
  int SetPos(int pos) { return SetPos32(pos); }
  int GetPos32(BOOL* error = nullptr) const {
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
  }
  int GetPos() const { return GetPos32(); }
  CWnd* SetBuddy(CWnd* buddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
  }
  CWnd* GetBuddy() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
  }
  int SetBase(int base) {
    return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base)));
  }
};

class KVMFC_API CTabCtrl : public CWnd {
 public:
  LONG InsertItem(int item, LPCWSTR text) {
    TCITEMW t{};
    t.mask = TCIF_TEXT;
    t.pszText = const_cast<LPWSTR>(text);
    return static_cast<LONG>(
        SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&t)));
  }
  BOOL DeleteItem(int item) {
    return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item)));
  }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  int SetCurSel(int item) {
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item)));
  }
  void AdjustRect(BOOL larger, LPRECT rect) {
    SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
  }
};

namespace kvmfc {
// The user's ways with these controls: a spin by its arrows (a step each, UDN_DELTAPOS first,
// which may refuse it), and a tab chosen (TCN_SELCHANGING first, which may refuse it, then
// TCN_SELCHANGE). False when refused.
KVMFC_API bool spinControl(HWND spin, int steps);
KVMFC_API bool chooseTab(HWND tab, int item);
}  // namespace kvmfc
