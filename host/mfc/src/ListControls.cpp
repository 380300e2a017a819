// List controls (their state behind the "SysListView32" class procedure) and the grid control.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gi/TextMetrics.h"
#include "mfc/afxcmn.h"

namespace {

// One item. texts may be shorter than the column count, because cell() lengthens it only when a
// later column is touched; state holds LVIS_ bits.
struct ListRow {
  std::vector<std::wstring> texts;  // one per column; at least the label
  UINT state = 0;
  LPARAM data = 0;
  int image = -1;
};
struct ListColumn {
  std::wstring heading;
  int fmt = LVCFMT_LEFT, width = 60;
};
// Everything the control remembers about one window. listProc makes an entry on the first message
// it gets for a window and drops it at WM_NCDESTROY.
struct List {
  HWND header = nullptr;  // made when first asked for
  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
  DWORD exStyle = 0;
  int top = 0;                // the first row in view
  LPARAM images[2] = {0, 0};  // normal and small image lists
};
// References into a std::map survive the adding and erasing of other entries, so a list's state
// stays put while its parent, during a notification, makes or destroys other lists.
std::map<HWND, List>& lists() {
  static std::map<HWND, List> m;
  return m;
}

constexpr int kRowHeight = 14, kHeaderHeight = 16, kCellMargin = 12;

// The caller sets h.code; the sender's fields are filled in here. The call is synchronous, so the
// parent may change the list's rows, or destroy the list, before it returns. h must be the first
// member of any larger notification structure, since the parent casts the pointer back to it.
LRESULT notifyParent(HWND wnd, NMHDR& h) {
  h.hwndFrom = wnd;
  h.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(wnd));
  return SendMessageW(GetParent(wnd), WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
}

// Reading through this also lengthens the row: a row with only its label, asked for sub 2, grows
// to three texts, the new ones empty. sub must not be negative, which the callers check, and the
// reference lasts only until the row's texts are next resized.
std::wstring& cell(ListRow& r, int sub) {
  if (static_cast<int>(r.texts.size()) <= sub) r.texts.resize(static_cast<std::size_t>(sub) + 1);
  return r.texts[static_cast<std::size_t>(sub)];
}

// Changes only the bits in mask and tells the parent only of a real change. With state 3 (focused
// 1, selected 2), a call with state 0 and mask 2 leaves 1 and sends LVN_ITEMCHANGED; the same call
// again sends nothing. i must be an existing row.
void setState(HWND wnd, List& l, int i, UINT state, UINT mask) {
  ListRow& r = l.rows[static_cast<std::size_t>(i)];
  UINT old = r.state;
  r.state = (r.state & ~mask) | (state & mask);
  if (r.state == old) return;
  NMLISTVIEW n{};
  n.hdr.code = LVN_ITEMCHANGED;
  n.iItem = i;
  n.uNewState = r.state, n.uOldState = old, n.uChanged = LVIF_STATE;
  n.lParam = r.data;
  // Sent last, when r is no longer needed, because the parent's handler may insert or delete rows.
  notifyParent(wnd, n.hdr);
}

LRESULT listProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  List& l = lists()[wnd];
  // i has a meaning only for the messages that pass an index in wParam; others carry the row in
  // LVITEMW. n is the count on entry and does not follow later changes.
  int n = static_cast<int>(l.rows.size()), i = static_cast<int>(wParam);
  auto row = [&](int k) -> ListRow* {
    return k >= 0 && k < n ? &l.rows[static_cast<std::size_t>(k)] : nullptr;
  };
  switch (msg) {
    case LVM_INSERTCOLUMNW: {
      auto* c = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (!c || i < 0) return -1;
      ListColumn col;
      if ((c->mask & LVCF_TEXT) && c->pszText) col.heading = c->pszText;
      if (c->mask & LVCF_FMT) col.fmt = c->fmt;
      if ((c->mask & LVCF_WIDTH) && c->cx >= 0) col.width = c->cx;
      // A position past the end appends: 5 in a list of two columns becomes 2, and that is the
      // index returned.
      int at = std::min(i, static_cast<int>(l.columns.size()));
      l.columns.insert(l.columns.begin() + at, col);
      return at;
    }
    case LVM_DELETECOLUMN:
      if (i < 0 || i >= static_cast<int>(l.columns.size())) return FALSE;
      l.columns.erase(l.columns.begin() + i);
      // The texts go with their column, so that later ones stay under their own headings: deleting
      // column 1 from a, b, c leaves a, c. Rows too short to reach the column have nothing to
      // lose.
      for (ListRow& r : l.rows)
        if (static_cast<int>(r.texts.size()) > i) r.texts.erase(r.texts.begin() + i);
      return TRUE;
    case LVM_INSERTITEMW: {
      auto* it = reinterpret_cast<const LVITEMW*>(lParam);
      if (!it || it->iItem < 0) return -1;
      // A position past the last row appends, and the caller learns the real index from the
      // result.
      int at = std::min(it->iItem, n);
      ListRow r;
      // A new row starts with its label alone, whatever iSubItem says; other columns are filled by
      // later calls.
      r.texts.push_back((it->mask & LVIF_TEXT) && it->pszText ? it->pszText : L"");
      if (it->mask & LVIF_PARAM) r.data = it->lParam;
      // Written directly and not through setState, so an insertion sends no LVN_ITEMCHANGED.
      if (it->mask & LVIF_STATE) r.state = it->state & it->stateMask;
      if (it->mask & LVIF_IMAGE) r.image = it->iImage;
      l.rows.insert(l.rows.begin() + at, r);
      return at;
    }
    case LVM_SETITEMTEXTW: {
      auto* it = reinterpret_cast<const LVITEMW*>(lParam);
      // The row comes from wParam here, whereas LVM_SETITEMW and LVM_GETITEMW take it from iItem.
      if (!row(i) || !it || it->iSubItem < 0) return FALSE;
      cell(*row(i), it->iSubItem) = it->pszText ? it->pszText : L"";
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* it = reinterpret_cast<LVITEMW*>(lParam);
      if (!it || !it->pszText || it->cchTextMax <= 0) return 0;
      // A row out of range or a negative column reads as empty text, so the caller's buffer still
      // gets its terminator.
      std::wstring t = row(i) && it->iSubItem >= 0 ? cell(*row(i), it->iSubItem) : L"";
      // One place is kept for the terminator: "hello" with cchTextMax 4 gives "hel" and the answer
      // 3.
      std::size_t len = std::min(t.size(), static_cast<std::size_t>(it->cchTextMax - 1));
      std::copy_n(t.begin(), len, it->pszText);
      it->pszText[len] = 0;
      return static_cast<LRESULT>(len);
    }
    case LVM_SETITEMW: {
      auto* it = reinterpret_cast<const LVITEMW*>(lParam);
      if (!it || !row(it->iItem)) return FALSE;
      ListRow& r = *row(it->iItem);
      if ((it->mask & LVIF_TEXT) && it->iSubItem >= 0)
        cell(r, it->iSubItem) = it->pszText ? it->pszText : L"";
      if (it->mask & LVIF_PARAM) r.data = it->lParam;
      if (it->mask & LVIF_IMAGE) r.image = it->iImage;
      // State goes last because it is the one part that notifies the parent, whose handler then
      // finds the new text, data and image in place.
      if (it->mask & LVIF_STATE) setState(wnd, l, it->iItem, it->state, it->stateMask);
      return TRUE;
    }
    case LVM_GETITEMW: {
      auto* it = reinterpret_cast<LVITEMW*>(lParam);
      if (!it || !row(it->iItem)) return FALSE;
      ListRow& r = *row(it->iItem);
      if (it->mask & LVIF_PARAM) it->lParam = r.data;
      if (it->mask & LVIF_IMAGE) it->iImage = r.image;
      // Only the bits the caller asked for in stateMask are answered.
      if (it->mask & LVIF_STATE) it->state = r.state & it->stateMask;
      if ((it->mask & LVIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        std::wstring t = it->iSubItem >= 0 ? cell(r, it->iSubItem) : L"";
        std::size_t len = std::min(t.size(), static_cast<std::size_t>(it->cchTextMax - 1));
        std::copy_n(t.begin(), len, it->pszText);
        it->pszText[len] = 0;
      }
      return TRUE;
    }
    case LVM_GETITEMCOUNT:
      return n;
    case LVM_SETIMAGELIST:
      // wParam is unsigned, so this one test keeps it to the two slots, LVSIL_NORMAL 0 and
      // LVSIL_SMALL 1. The list stores the handle and hands back the former one; it never frees
      // either.
      if (wParam > LVSIL_SMALL) return 0;
      return std::exchange(l.images[wParam], lParam);
    case LVM_GETIMAGELIST:
      return wParam <= LVSIL_SMALL ? l.images[wParam] : 0;
    case LVM_GETHEADER:
      // The header is created once, as a child as wide as the list's client area at that moment,
      // and later requests get the same window.
      if (!l.header) {
        RECT rc{};
        GetClientRect(wnd, &rc);
        l.header = CreateWindowExW(0, L"SysHeader32", L"", WS_CHILD | WS_VISIBLE, 0, 0, rc.right,
                                   kHeaderHeight, wnd, nullptr, nullptr, nullptr);
      }
      return reinterpret_cast<LRESULT>(l.header);
    case LVM_DELETEITEM:
      if (!row(i)) return FALSE;
      l.rows.erase(l.rows.begin() + i);
      return TRUE;
    case LVM_DELETEALLITEMS:
      // The scroll position goes back too, so that hit tests on the next filling count from row 0.
      l.rows.clear(), l.top = 0;
      return TRUE;
    case LVM_SETITEMSTATE: {
      auto* it = reinterpret_cast<const LVITEMW*>(lParam);
      if (!it) return FALSE;
      // Index -1 addresses all rows at once.
      if (i == -1) {
        for (int k = 0; k < n; ++k) setState(wnd, l, k, it->state, it->stateMask);
        return TRUE;
      }
      if (!row(i)) return FALSE;
      // A single-selection list keeps one selected row.
      if ((it->state & it->stateMask & LVIS_SELECTED) && (kvwin::windowStyle(wnd) & LVS_SINGLESEL))
        for (int k = 0; k < n; ++k)
          if (k != i) setState(wnd, l, k, 0, LVIS_SELECTED);
      // At most one row keeps the focus after this, whatever the list's style.
      if (it->state & it->stateMask & LVIS_FOCUSED)
        for (int k = 0; k < n; ++k)
          if (k != i) setState(wnd, l, k, 0, LVIS_FOCUSED);
      setState(wnd, l, i, it->state, it->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return row(i) ? static_cast<LRESULT>(row(i)->state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM: {
      // With neither flag want is 0 and every row matches, so the answer is simply the next row.
      // With both flags a row needs both bits.
      UINT want = (lParam & LVNI_SELECTED ? LVIS_SELECTED : 0u) |
                  (lParam & LVNI_FOCUSED ? LVIS_FOCUSED : 0u);
      // The search starts after the given row; -1 therefore begins at row 0.
      for (int k = std::max(i + 1, 0); k < n; ++k)
        if ((l.rows[static_cast<std::size_t>(k)].state & want) == want) return k;
      return -1;
    }
    case LVM_ENSUREVISIBLE: {
      if (!row(i)) return FALSE;
      RECT rc{};
      GetClientRect(wnd, &rc);
      // Whole rows that fit below the header, and at least 1 in a tiny window: a client height of
      // 100 gives (100 - 16) / 14 = 6.
      int shown = std::max(1, static_cast<int>((rc.bottom - rc.top - kHeaderHeight) / kRowHeight));
      // The view moves no further than needed. With 6 rows shown from row 0, asking for row 9 sets
      // top to 4, so rows 4 to 9 are in view; a row above the view becomes the top one.
      if (i < l.top) l.top = i;
      if (i >= l.top + shown) l.top = i - shown + 1;
      return TRUE;
    }
    case LVM_SETCOLUMNWIDTH: {
      if (i < 0 || i >= static_cast<int>(l.columns.size())) return FALSE;
      ListColumn& c = l.columns[static_cast<std::size_t>(i)];
      int cx = static_cast<int>(lParam);
      // The two automatic widths are negative codes and must be caught before the clamp below
      // turns negative values into 0.
      if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        // Only LVSCW_AUTOSIZE_USEHEADER lets the heading count towards the width; the cells count
        // in both cases. A widest text of 40 gives a column of 52.
        int w = cx == LVSCW_AUTOSIZE_USEHEADER ? kvmfc::textWidth(c.heading) : 0;
        for (ListRow& r : l.rows) w = std::max(w, kvmfc::textWidth(cell(r, i)));
        cx = w + kCellMargin;
      }
      c.width = std::max(cx, 0);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      return i >= 0 && i < static_cast<int>(l.columns.size())
                 ? l.columns[static_cast<std::size_t>(i)].width
                 : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = l.exStyle;
      // A zero mask means every bit, so lParam then replaces the whole style.
      DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD{0};
      l.exStyle = (l.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
      return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(l.exStyle);
    case LVM_SUBITEMHITTEST: {
      // Rows below the header, columns side by side, the view starting at the top row.
      auto* h = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!h) return -1;
      // Set before any test, so a miss leaves the caller with a defined answer.
      h->iItem = -1, h->iSubItem = 0, h->flags = LVHT_NOWHERE;
      int y = h->pt.y - kHeaderHeight;
      // Tested before the division, which rounds towards zero and would make a point just above
      // the rows land in the first one.
      if (y < 0 || h->pt.x < 0) return -1;
      // A point at y 45 lies 29 below the header, and 29 / 14 = 2, so it hits the third row in
      // view.
      int r = l.top + y / kRowHeight;
      int x = h->pt.x, c = 0;
      // Takes off column widths until x falls inside one: with widths 60 and 60, x = 75 leaves 15
      // in column 1.
      while (c < static_cast<int>(l.columns.size()) &&
             x >= l.columns[static_cast<std::size_t>(c)].width)
        x -= l.columns[static_cast<std::size_t>(c++)].width;
      // A list with no columns still counts as having column 0, so its rows can be hit.
      if (r >= n || c >= std::max<int>(1, static_cast<int>(l.columns.size()))) return -1;
      h->iItem = r, h->iSubItem = c, h->flags = LVHT_ONITEMLABEL;
      return r;
    }
    case WM_KEYDOWN: {
      // The parent hears of the key first; then the arrows, Home and End move the focus,
      // and the selection with it, one row at a time or to either end.
      NMLVKEYDOWN k{};
      k.hdr.code = LVN_KEYDOWN;
      k.wVKey = static_cast<WORD>(wParam);
      notifyParent(wnd, k.hdr);
      // The parent's handler may have destroyed the list or changed its rows, so l and n are not
      // used after the notification; the state is looked up and counted afresh.
      if (!IsWindow(wnd) || lists().count(wnd) == 0) return 0;
      List& now = lists()[wnd];
      const int count = static_cast<int>(now.rows.size());
      if (count == 0) return 0;
      int focus = -1;
      for (int k2 = 0; k2 < count && focus < 0; ++k2)
        if (now.rows[static_cast<std::size_t>(k2)].state & LVIS_FOCUSED) focus = k2;
      int to = focus;
      // With no focused row, either arrow goes to row 0.
      if (wParam == VK_UP) to = focus < 0 ? 0 : std::max(focus - 1, 0);
      if (wParam == VK_DOWN) to = focus < 0 ? 0 : std::min(focus + 1, count - 1);
      if (wParam == VK_HOME) to = 0;
      if (wParam == VK_END) to = count - 1;
      // Other keys end here, and so does a move that is stopped at an end: Down on the last of 5
      // rows gives min(5, 4) = 4, the row already focused.
      if (to == focus || to < 0) return 0;
      // The old row is cleared before the new one is set, and a multiple selection shrinks to the
      // one row.
      for (int k2 = 0; k2 < count; ++k2)
        if (k2 != to) setState(wnd, now, k2, 0, LVIS_SELECTED | LVIS_FOCUSED);
      setState(wnd, now, to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      return 0;
    }
    case WM_NCDESTROY:
      // l refers to the erased entry from here on, so nothing may follow but the return.
      lists().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

// The objects GetHeaderCtrl answers, one per header window. Never destroyed: a header still
// there at exit would be destroyed through its own entry while the map went.
std::map<HWND, std::unique_ptr<CHeaderCtrl>>& headers() {
  static auto* m = new std::map<HWND, std::unique_ptr<CHeaderCtrl>>;
  return *m;
}

// The header keeps nothing of its own: its items are its list's columns.
LRESULT headerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCDESTROY) {
    if (auto it = headers().find(wnd); it != headers().end()) {
      // Attach made the object the window's permanent one; if it were destroyed still attached,
      // ~CWnd would call DestroyWindow on a window already going.
      it->second->Detach();
      headers().erase(it);
    }
    return 0;
  }
  if (msg == HDM_GETITEMCOUNT) {
    // Looked up with find, since operator[] would make a list entry for a parent that is no list.
    auto it = lists().find(GetParent(wnd));
    return it == lists().end() ? 0 : static_cast<LRESULT>(it->second.columns.size());
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// The value only serves to run the registration during static initialisation, so that both classes
// exist before the program makes its first list.
const bool registered = [] {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &listProc;
  wc.lpszClassName = L"SysListView32";
  RegisterClassW(&wc);
  wc.lpfnWndProc = &headerProc;
  wc.lpszClassName = L"SysHeader32";
  RegisterClassW(&wc);
  return true;
}();

}  // namespace

// Repeated calls give the same object while the header lives. headers() owns it, so callers must
// not delete it; headerProc drops it when the window goes.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  HWND h = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!h) return nullptr;
  auto& slot = headers()[h];
  if (!slot) {
    slot = std::make_unique<CHeaderCtrl>();
    // Attached, not subclassed: headerProc stays the window's procedure and sees the WM_NCDESTROY
    // that ends the entry.
    slot->Attach(h);
  }
  return slot.get();
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  // Room for 1023 characters and the terminator; longer texts are cut. A missing row answers
  // length 0 and so gives an empty string.
  std::wstring t(1024, L'\0');
  LVITEMW it{};
  it.iSubItem = subItem, it.pszText = t.data(), it.cchTextMax = static_cast<int>(t.size());
  auto len =
      SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  t.resize(static_cast<std::size_t>(len));
  return CString(t);
}

namespace kvmfc {

int textWidth(const std::wstring& text) {
  // The dialog font: 8 units high.
  kvgi::TextFormat f;
  f.height = 8.0 / kvgi::kFontCapHeight * 6.0;
  kvgi::TextBox b = kvgi::measureText(kvgi::shownText(text.c_str(), -1, true), f, true);
  // Rounds up, so that a fraction still fits: 41.2 becomes 42, while 41 stays 41.
  return static_cast<int>(b.width() + 0.999);
}

// Plays a user's click on a row. The result tells whether the click was delivered, not what the
// parent made of it.
bool clickListItem(HWND list, int item, UINT code) {
  if (!IsWindow(list) || !IsWindowEnabled(list)) return false;
  int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  if (item < 0 || item >= n) return false;
  LVITEMW it{};
  it.state = it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Selection and focus move before the click is reported, so a handler that asks for the selected
  // row finds this one.
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  NMITEMACTIVATE a{};
  a.hdr.code = code;
  a.iItem = item;
  notifyParent(list, a.hdr);
  return true;
}

// Plays a whole label edit: the parent may refuse the start with a nonzero answer, and must accept
// the end with a nonzero one for the text to be stored. True means the edit took place, even if
// the parent turned the text down.
bool editListLabel(HWND list, int item, const std::wstring& text) {
  if (!IsWindow(list) || !IsWindowEnabled(list)) return false;
  if (!(kvwin::windowStyle(list) & LVS_EDITLABELS)) return false;
  int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  if (item < 0 || item >= n) return false;
  NMLVDISPINFOW d{};
  d.hdr.code = LVN_BEGINLABELEDITW;
  d.item.iItem = item;
  d.item.mask = LVIF_TEXT;
  if (notifyParent(list, d.hdr)) return false;
  // A writable copy, since pszText is not const. What the parent leaves in this buffer is what
  // gets stored.
  std::wstring t = text;
  d.hdr.code = LVN_ENDLABELEDITW;
  d.item.pszText = t.data();
  d.item.cchTextMax = static_cast<int>(t.size()) + 1;
  if (notifyParent(list, d.hdr)) {
    LVITEMW set{};
    set.pszText = t.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&set));
  }
  return true;
}

}  // namespace kvmfc

// ---------------------------------------------------------------------------------------------

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) {
  SetRowCount(rows);
  SetColumnCount(cols);
  SetFixedRowCount(fixedRows);
  SetFixedColumnCount(fixedCols);
}

BOOL CGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return FALSE;
  rows_ = rows;
  // Cells lie row after row, so a new row count only adds or drops cells at the end and the others
  // keep their places.
  cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
  fixedRows_ = std::min(fixedRows_, rows_);
  // A focus on a dropped row is cleared altogether, not moved to a neighbour.
  if (focus_.y >= rows_) focus_ = {-1, -1};
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int cols) {
  if (cols < 0) return FALSE;
  // Each row keeps its texts in the columns that stay.
  std::vector<CString> next(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols));
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      next[static_cast<std::size_t>(r * cols + c)] =
          cells_[static_cast<std::size_t>(r * cols_ + c)];
  cells_.swap(next);
  cols_ = cols;
  // Existing columns keep their widths; new ones start at 60.
  widths_.resize(static_cast<std::size_t>(cols_), 60);
  fixedCols_ = std::min(fixedCols_, cols_);
  if (focus_.x >= cols_) focus_ = {-1, -1};
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int n) {
  if (n < 0) return FALSE;
  // More fixed rows than rows enlarges the grid, whereas SetRowCount cuts the fixed count down to
  // fit. Fixed columns work the same way.
  if (n > rows_) SetRowCount(n);
  fixedRows_ = n;
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int n) {
  if (n < 0) return FALSE;
  if (n > cols_) SetColumnCount(n);
  fixedCols_ = n;
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int row, int col, LPCWSTR text) {
  if (!inside(row, col)) return FALSE;
  cells_[static_cast<std::size_t>(row * cols_ + col)] = text;
  return TRUE;
}

// A cell outside the grid reads as empty, just like a blank cell.
CString CGridCtrl::GetItemText(int row, int col) const {
  return inside(row, col) ? cells_[static_cast<std::size_t>(row * cols_ + col)] : CString();
}

void CGridCtrl::SetFocusCell(int row, int col) {
  // x is the column and y the row; a cell outside the grid clears the focus.
  focus_ = inside(row, col) ? POINT{col, row} : POINT{-1, -1};
}

void CGridCtrl::SetRedraw(BOOL on, BOOL) { redraw_ = on != FALSE; }

// Both ends are inclusive and clamped to the grid, so an oversized maximum means up to the last
// cell. Only texts are emptied; the counts and widths stay.
void CGridCtrl::ClearCells(int minRow, int minCol, int maxRow, int maxCol) {
  for (int r = std::max(minRow, 0); r <= std::min(maxRow, rows_ - 1); ++r)
    for (int c = std::max(minCol, 0); c <= std::min(maxCol, cols_ - 1); ++c)
      cells_[static_cast<std::size_t>(r * cols_ + c)].Empty();
}

BOOL CGridCtrl::AutoSizeColumns() {
  // Fixed rows are measured too, so headings fit; a column with no text gets the bare margin of
  // 12.
  for (int c = 0; c < cols_; ++c) {
    int w = 0;
    for (int r = 0; r < rows_; ++r)
      w = std::max(w, kvmfc::textWidth(GetItemText(r, c).GetString()));
    widths_[static_cast<std::size_t>(c)] = w + kCellMargin;
  }
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int col) const {
  return col >= 0 && col < cols_ ? widths_[static_cast<std::size_t>(col)] : 0;
}

// Plays a user's edit of one cell. Fixed cells and a disabled grid refuse it, but a grid without a
// window accepts it. Storing the text is left to OnEndEditCell, which runs with the focus already
// on the cell.
bool CGridCtrl::EditCell(int row, int col, const CString& text) {
  if (!inside(row, col) || IsCellFixed(row, col)) return false;
  if (m_hWnd && !::IsWindowEnabled(m_hWnd)) return false;
  SetFocusCell(row, col);
  OnEndEditCell(row, col, text);
  return true;
}

void CGridCtrl::OnEndEditCell(int row, int col, CString text) {
  if (!(GetItemText(row, col) == text)) SetItemText(row, col, text);
}
