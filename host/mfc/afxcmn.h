#pragma once
// The common controls: up-down and tab controls.
#include <vector>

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
  BOOL GetItem(int item, TCITEMW* info) const {
    return static_cast<BOOL>(
        SendMessage(TCM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(info)));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  int SetCurSel(int item) {
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item)));
  }
  void AdjustRect(BOOL larger, LPRECT rect) {
    SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
  }
};

KVWIN_DECLARE_HANDLE(HIMAGELIST);
class CImageList;

// List controls (report view).
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101), LVN_KEYDOWN = static_cast<UINT>(-155),
               LVN_BEGINLABELEDITW = static_cast<UINT>(-175),
               LVN_ENDLABELEDITW = static_cast<UINT>(-176);
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITW
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITW
constexpr UINT NM_CLICK = static_cast<UINT>(-2), NM_DBLCLK = static_cast<UINT>(-3),
               NM_RCLICK = static_cast<UINT>(-5), NM_RDBLCLK = static_cast<UINT>(-6);

constexpr DWORD LVS_ICON = 0x0000, LVS_NOSORTHEADER = 0x8000, LVS_REPORT = 0x0001,
                LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008, LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001, LVS_EX_FULLROWSELECT = 0x0020;
constexpr UINT LVIF_IMAGE = 0x0002, LVSIL_NORMAL = 0, LVSIL_SMALL = 1;
constexpr UINT LVIF_TEXT = 0x0001, LVIF_STATE = 0x0008, LVIF_PARAM = 0x0004;
constexpr UINT LVIS_FOCUSED = 0x0001, LVIS_SELECTED = 0x0002;
constexpr UINT LVCF_FMT = 0x0001, LVCF_WIDTH = 0x0002, LVCF_TEXT = 0x0004;
constexpr int LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2;
constexpr int LVNI_ALL = 0, LVNI_FOCUSED = 1, LVNI_SELECTED = 2;
constexpr int LVSCW_AUTOSIZE = -1, LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVHT_NOWHERE = 0x0001, LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVM_GETIMAGELIST = 0x1002, LVM_SETIMAGELIST = 0x1003;
constexpr UINT LVM_GETITEMCOUNT = 0x1004, LVM_DELETEITEM = 0x1008, LVM_DELETEALLITEMS = 0x1009,
               LVM_GETNEXTITEM = 0x100C, LVM_ENSUREVISIBLE = 0x1013, LVM_DELETECOLUMN = 0x101C,
               LVM_GETCOLUMNWIDTH = 0x101D, LVM_SETCOLUMNWIDTH = 0x101E, LVM_SETITEMSTATE = 0x102B,
               LVM_GETITEMSTATE = 0x102C, LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036,
               LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037, LVM_SUBITEMHITTEST = 0x1039,
               LVM_GETITEMW = 0x104B, LVM_SETITEMW = 0x104C, LVM_INSERTITEMW = 0x104D,
               LVM_INSERTCOLUMNW = 0x1061, LVM_GETITEMTEXTW = 0x1073, LVM_SETITEMTEXTW = 0x1074,
               LVM_EDITLABELW = 0x1076;

struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
using LVITEM = LVITEMW;
struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
};
using LVCOLUMN = LVCOLUMNW;
struct NMLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
};
using NMLVDISPINFO = NMLVDISPINFOW;
using LV_DISPINFO = NMLVDISPINFOW;
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;
// A key pressed in a list control, told to its parent before the list moves its focus.
#pragma pack(push, 1)
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
#pragma pack(pop)
using LPNMLVKEYDOWN = NMLVKEYDOWN*;
using LV_KEYDOWN = NMLVKEYDOWN;
struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
  int iGroup;
};

// The header of a report list: one item per column.
constexpr UINT HDM_GETITEMCOUNT = 0x1200, LVM_GETHEADER = 0x101F;

class KVMFC_API CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
};

class KVMFC_API CListCtrl : public CWnd {
 public:
  // The list's header: an object the host keeps while the header exists.
  CHeaderCtrl* GetHeaderCtrl() const;
  int InsertColumn(int col, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0);
    c.fmt = format, c.cx = width, c.pszText = const_cast<LPWSTR>(heading), c.iSubItem = subItem;
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&c)));
  }
  BOOL DeleteColumn(int col) {
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(col)));
  }
  int InsertItem(int item, LPCWSTR text) {
    LVITEMW i{};
    i.mask = LVIF_TEXT, i.iItem = item, i.pszText = const_cast<LPWSTR>(text);
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&i)));
  }
  // An item showing that image of the list's image list.
  int InsertItem(int item, LPCWSTR text, int image) {
    LVITEMW i{};
    i.mask = LVIF_TEXT | LVIF_IMAGE, i.iItem = item, i.pszText = const_cast<LPWSTR>(text);
    i.iImage = image;
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&i)));
  }
  BOOL SetItem(int item, int subItem, UINT mask, LPCWSTR text, int image, UINT state,
               UINT stateMask, LPARAM param) {
    LVITEMW i{};
    i.mask = mask, i.iItem = item, i.iSubItem = subItem, i.pszText = const_cast<LPWSTR>(text);
    i.iImage = image, i.state = state, i.stateMask = stateMask, i.lParam = param;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&i)));
  }
  // The image an item shows; -1 for none or no such item.
  int GetItemImage(int item) const {
    LVITEMW i{};
    i.mask = LVIF_IMAGE, i.iItem = item, i.iImage = -1;
    return SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&i)) ? i.iImage : -1;
  }
  // The image list of that kind (LVSIL_NORMAL for icons, LVSIL_SMALL for reports); the list
  // stays the caller's. Answers the previous one.
  HIMAGELIST SetImageList(CImageList* list, int kind);
  HIMAGELIST GetImageList(int kind) const {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind)));
  }
  // Label editing is the user's (a scripted label edit); the list takes the focus for it.
  CEdit* EditLabel(int item) {
    (void)item;
    SetFocus();
    return nullptr;
  }
  BOOL SetItemText(int item, int subItem, LPCWSTR text) {
    LVITEMW i{};
    i.iSubItem = subItem, i.pszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)));
  }
  CString GetItemText(int item, int subItem) const;
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  BOOL DeleteItem(int item) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)));
  }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  BOOL SetItemState(int item, UINT state, UINT mask) {
    LVITEMW i{};
    i.state = state, i.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&i)));
  }
  UINT GetItemState(int item, UINT mask) const {
    return static_cast<UINT>(
        SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
  }
  int GetNextItem(int item, int flags) const {
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), static_cast<LPARAM>(flags)));
  }
  BOOL EnsureVisible(int item, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
  }
  BOOL SetColumnWidth(int col, int cx) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(col), cx));
  }
  int GetColumnWidth(int col) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col)));
  }
  DWORD SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(
        SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  DWORD GetExtendedStyle() const {
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
  }
  int SubItemHitTest(LVHITTESTINFO* info) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }
};

// The grid control (window class "MFCGridCtrl"): a table of text cells whose first rows and
// columns may be fixed (headings, not editable). A cell edit ends in OnEndEditCell, which a
// derived grid overrides; the grid's own handling stores the text.
class KVMFC_API CGridCtrl : public CWnd {
 public:
  CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  BOOL SetRowCount(int rows);
  BOOL SetColumnCount(int cols);
  int GetRowCount() const { return rows_; }
  int GetColumnCount() const { return cols_; }
  BOOL SetFixedRowCount(int n);
  BOOL SetFixedColumnCount(int n);
  int GetFixedRowCount() const { return fixedRows_; }
  int GetFixedColumnCount() const { return fixedCols_; }
  BOOL SetItemText(int row, int col, LPCWSTR text);
  CString GetItemText(int row, int col) const;
  BOOL IsCellFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  void SetFocusCell(int row, int col);
  POINT GetFocusCell() const { return focus_; }  // x: column, y: row; -1 when none
  void EnableSelection(BOOL on) { selection_ = on != FALSE; }
  bool IsSelectable() const { return selection_; }
  void SetRedraw(BOOL on, BOOL resetScroll = FALSE);
  bool IsRedrawOn() const { return redraw_; }
  // Clears the texts of the cells from (minRow, minCol) to (maxRow, maxCol), inclusive.
  void ClearCells(int minRow, int minCol, int maxRow, int maxCol);
  BOOL AutoSizeColumns();
  int GetColumnWidth(int col) const;
  // The user's edit of a cell: refused (false) for a fixed cell or one outside the grid.
  bool EditCell(int row, int col, const CString& text);

 protected:
  virtual void OnEndEditCell(int row, int col, CString text);

 private:
  bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
  int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
  std::vector<CString> cells_;  // row by row
  std::vector<int> widths_;
  POINT focus_{-1, -1};
  bool selection_ = true, redraw_ = true;
};

// Progress bars and sliders.
constexpr UINT PBM_SETRANGE = WM_USER + 1, PBM_SETPOS = WM_USER + 2, PBM_DELTAPOS = WM_USER + 3,
               PBM_SETSTEP = WM_USER + 4, PBM_STEPIT = WM_USER + 5, PBM_SETRANGE32 = WM_USER + 6,
               PBM_GETRANGE = WM_USER + 7, PBM_GETPOS = WM_USER + 8;
constexpr UINT TBM_GETPOS = WM_USER, TBM_GETRANGEMIN = WM_USER + 1, TBM_GETRANGEMAX = WM_USER + 2,
               TBM_SETPOS = WM_USER + 5, TBM_SETRANGE = WM_USER + 6, TBM_SETRANGEMIN = WM_USER + 7,
               TBM_SETRANGEMAX = WM_USER + 8;
constexpr DWORD TBS_HORZ = 0x0000, TBS_VERT = 0x0002;
// A slider tells its parent of a move by WM_HSCROLL (WM_VSCROLL when upright).
constexpr WORD TB_THUMBPOSITION = 4, TB_ENDTRACK = 8;

class KVMFC_API CProgressCtrl : public CWnd {
 public:
  void SetRange32(int lower, int upper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
  }
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void GetRange(int& lower, int& upper) const {
    lower = static_cast<int>(SendMessage(PBM_GETRANGE, TRUE));
    upper = static_cast<int>(SendMessage(PBM_GETRANGE, FALSE));
  }
  int SetPos(int pos) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos)));
  }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  int OffsetPos(int d) {
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(d)));
  }
  int SetStep(int step) {
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step)));
  }
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};

class KVMFC_API CSliderCtrl : public CWnd {
 public:
  void SetRange(int lower, int upper, BOOL redraw = FALSE) {
    SendMessage(TBM_SETRANGEMIN, FALSE, lower);
    SendMessage(TBM_SETRANGEMAX, redraw, upper);
  }
  void SetRangeMin(int lower, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, lower); }
  void SetRangeMax(int upper, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, upper); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
};

// Image lists: images of one size, added one by one; the handle is what controls take.
#ifndef CLR_DEFAULT
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
#endif
constexpr UINT ILC_MASK = 0x0001, ILC_COLOR = 0x0000, ILC_COLORDDB = 0x00FE, ILC_COLOR4 = 0x0004,
               ILC_COLOR8 = 0x0008, ILC_COLOR16 = 0x0010, ILC_COLOR24 = 0x0018,
               ILC_COLOR32 = 0x0020;

KVMFC_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
KVMFC_API BOOL ImageList_Destroy(HIMAGELIST list);
KVMFC_API int ImageList_GetImageCount(HIMAGELIST list);
KVMFC_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// The colour images are drawn on; CLR_NONE (the colour of a new list) draws them transparently.
// Setting gives the previous colour; an unknown list gives CLR_NONE.
KVMFC_API COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
KVMFC_API COLORREF ImageList_GetBkColor(HIMAGELIST list);
// A bitmap adds as many images as its width holds (at least one); the index of the first, or
// -1 for a bitmap or icon that is not one.
KVMFC_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
KVMFC_API int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
KVMFC_API BOOL ImageList_Remove(HIMAGELIST list, int index);

class KVMFC_API CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() { DeleteImageList(); }
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
  }
  BOOL DeleteImageList() {
    if (!m_hImageList) return FALSE;
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
  }
  int Add(HBITMAP bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, bitmap, mask); }
  int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
  BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  COLORREF SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }
  COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST m_hImageList = nullptr;
};

inline HIMAGELIST CListCtrl::SetImageList(CImageList* list, int kind) {
  return reinterpret_cast<HIMAGELIST>(
      SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                  reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
}

// Combo boxes whose entries carry images of an image list.
constexpr UINT CBEIF_TEXT = 0x01, CBEIF_IMAGE = 0x02, CBEIF_SELECTEDIMAGE = 0x04,
               CBEIF_OVERLAY = 0x08, CBEIF_INDENT = 0x10, CBEIF_LPARAM = 0x20;
constexpr UINT CBEM_SETIMAGELIST = WM_USER + 2, CBEM_GETIMAGELIST = WM_USER + 3,
               CBEM_INSERTITEMW = WM_USER + 11, CBEM_GETITEMW = WM_USER + 13,
               CBEM_DELETEITEM = CB_DELETESTRING;

struct COMBOBOXEXITEMW {
  UINT mask;
  INT_PTR iItem;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int iOverlay;
  int iIndent;
  LPARAM lParam;
};
using COMBOBOXEXITEM = COMBOBOXEXITEMW;

class KVMFC_API CComboBoxEx : public CComboBox {
 public:
  int InsertItem(const COMBOBOXEXITEMW* item) {
    return static_cast<int>(SendMessage(CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
  }
  BOOL GetItem(COMBOBOXEXITEMW* item) {
    return static_cast<BOOL>(SendMessage(CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)));
  }
  int DeleteItem(int i) {
    return static_cast<int>(SendMessage(CBEM_DELETEITEM, static_cast<WPARAM>(i)));
  }
  CImageList* SetImageList(CImageList* list) {
    CImageList* old = list_;
    list_ = list;
    SendMessage(CBEM_SETIMAGELIST, 0,
                reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
    return old;
  }
  CImageList* GetImageList() const { return list_; }

 private:
  CImageList* list_ = nullptr;
};

namespace kvmfc {
// The user's ways with these controls: a spin by its arrows (a step each, UDN_DELTAPOS first,
// which may refuse it), and a tab chosen (TCN_SELCHANGING first, which may refuse it, then
// TCN_SELCHANGE). False when refused.
KVMFC_API bool spinControl(HWND spin, int steps);
KVMFC_API bool chooseTab(HWND tab, int item);
// A list-control entry clicked (NM_CLICK, NM_DBLCLK or NM_RCLICK after it is selected), and its
// label edited (LVN_BEGINLABELEDIT, which may refuse, then LVN_ENDLABELEDIT, whose TRUE
// keeps the new text). False when refused or out of range.
KVMFC_API bool clickListItem(HWND list, int item, UINT code);
KVMFC_API bool editListLabel(HWND list, int item, const std::wstring& text);
// The width a text takes in a control: the host's text metrics at the dialog font's size.
KVMFC_API int textWidth(const std::wstring& text);
}  // namespace kvmfc
