// Up-down and tab controls: their state behind their class procedures.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mfc/afxcmn.h"
#include "win/Crt.h"

namespace {

// The platform's default range runs from 100 down to 0, so the up arrow lowers the position.
struct Spin {
  int lower = 100, upper = 0, pos = 0, base = 10;
  // While a buddy is set and the style has UDS_SETBUDDYINT, the buddy's text overrides pos when
  // the position is read.
  HWND buddy = nullptr;
};
std::map<HWND, Spin>& spins() {
  static std::map<HWND, Spin> m;
  return m;
}

void showInBuddy(HWND wnd, const Spin& s) {
  if (s.buddy && (kvwin::windowStyle(wnd) & UDS_SETBUDDYINT))
    SetWindowTextW(s.buddy, std::to_wstring(s.pos).c_str());
}

LRESULT spinProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The first message for a window creates its state. A std::map reference stays valid while other
  // windows' entries come and go, so s holds until WM_NCDESTROY erases this one.
  Spin& s = spins()[wnd];
  switch (msg) {
    case UDM_SETRANGE32:
      s.lower = static_cast<int>(wParam), s.upper = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      // Either pointer may be null, and the caller then gets just the other limit.
      if (wParam) *reinterpret_cast<int*>(wParam) = s.lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = s.upper;
      return 0;
    case UDM_SETPOS32: {
      int old = s.pos;
      // std::clamp needs its bounds in order, and the range may run downwards. With the default
      // 100 to 0, lo is 0 and hi is 100, so a request for 150 is stored as 100.
      int lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
      s.pos = std::clamp(static_cast<int>(lParam), lo, hi);
      showInBuddy(wnd, s);
      return old;
    }
    case UDM_GETPOS32: {
      // With a buddy showing the number, the buddy's text is the position.
      if (s.buddy && (kvwin::windowStyle(wnd) & UDS_SETBUDDYINT)) {
        std::wstring t = kvwin::windowText(s.buddy);
        // An emptied buddy leaves the last position standing. Text that does not start with a
        // number is read by _wtoi as 0.
        if (!t.empty()) s.pos = _wtoi(t.c_str());
      }
      // The BOOL is an error flag, so FALSE tells the caller that the position was read.
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = FALSE;
      return s.pos;
    }
    case UDM_SETBUDDY: {
      HWND old = s.buddy;
      s.buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(s.buddy);
    case UDM_SETBASE: {
      int old = s.base;
      // Bases other than 10 and 16 are ignored. The returned value is the earlier base in either
      // case.
      if (wParam == 10 || wParam == 16) s.base = static_cast<int>(wParam);
      return old;
    }
    case UDM_GETBASE:
      return s.base;
    case WM_NCDESTROY:
      // s refers to the erased entry from here on, so nothing may use it after this.
      spins().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

struct Tab {
  std::vector<std::wstring> items;
  // Either -1 for no selection or a valid index into items; each change to items below has to keep
  // this true.
  int sel = -1;
};
std::map<HWND, Tab>& tabs() {
  static std::map<HWND, Tab> m;
  return m;
}

LRESULT tabProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Tab& t = tabs()[wnd];
  int n = static_cast<int>(t.items.size()), i = static_cast<int>(wParam);
  switch (msg) {
    case TCM_INSERTITEMW: {
      auto* item = reinterpret_cast<const TCITEMW*>(lParam);
      if (!item || i < 0) return -1;
      // An index past the end appends: asking for 7 with 3 tabs inserts at 3, and 3 is returned.
      int at = std::min(i, n);
      t.items.insert(t.items.begin() + at, item->pszText ? item->pszText : L"");
      // A tab put in at or before the selected one pushes it along, so the same tab stays
      // selected: with sel 1, an insertion at 0 gives sel 2. When nothing was selected, as with
      // the first tab, tab 0 becomes selected.
      if (t.sel >= at) ++t.sel;
      if (t.sel < 0) t.sel = 0;
      return at;
    }
    case TCM_DELETEITEM:
      if (i < 0 || i >= n) return FALSE;
      t.items.erase(t.items.begin() + i);
      // Deleting the selected tab leaves none selected, and the next test then fails because i is
      // at least 0. Deleting an earlier one shifts the index: sel 3 with tab 1 removed becomes 2.
      if (t.sel == i) t.sel = -1;
      if (t.sel > i) --t.sel;
      return TRUE;
    case TCM_DELETEALLITEMS:
      t.items.clear(), t.sel = -1;
      return TRUE;
    case TCM_GETITEMW: {
      // The label copied into the caller's buffer, cut to its size.
      auto* item = reinterpret_cast<TCITEMW*>(lParam);
      if (!item || i < 0 || i >= n) return FALSE;
      if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        const std::wstring& label = t.items[static_cast<std::size_t>(i)];
        // cchTextMax includes the terminator, so a buffer of 4 takes at most 3 characters and the
        // null.
        std::size_t k = std::min(label.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        label.copy(item->pszText, k);
        item->pszText[k] = L'\0';
      }
      return TRUE;
    }
    case TCM_GETITEMCOUNT:
      return n;
    case TCM_GETCURSEL:
      return t.sel;
    case TCM_SETCURSEL: {
      // The earlier selection is returned, which is -1 if there was none; an index out of range
      // also gives -1 but leaves the selection alone. The parent is not notified from here.
      int old = t.sel;
      if (i < 0 || i >= n) return -1;
      t.sel = i;
      return old;
    }
    case TCM_ADJUSTRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        int d = wParam ? -1 : 1;  // the display area lies inside the tabs' row
        // With wParam zero a window rectangle of 0, 0, 200, 100 becomes the display area 2, 22,
        // 198, 98. With wParam nonzero the signs turn round and the same figures lead back to the
        // window rectangle.
        r->left += 2 * d, r->right -= 2 * d, r->top += 22 * d, r->bottom -= 2 * d;
      }
      return 0;
    case WM_NCDESTROY:
      tabs().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

struct Bar {
  // Progress bars and sliders share this state and the map below, each window having its own
  // entry. The limits may be in either order, and step is used by progress bars alone.
  int lower = 0, upper = 100, pos = 0, step = 10;
};
std::map<HWND, Bar>& bars() {
  static std::map<HWND, Bar> m;
  return m;
}

// A progress bar keeps its position inside its range; a step past the end starts again.
LRESULT progressProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Bar& b = bars()[wnd];
  // Taken before any case changes the position, because put returns it as the message's result.
  int old = b.pos;
  // The sum arrives as long long, so a large delta is clamped instead of overflowing int. Ordering
  // the limits keeps std::clamp valid for a reversed range.
  auto put = [&](long long p) {
    b.pos = static_cast<int>(
        std::clamp<long long>(p, std::min(b.lower, b.upper), std::max(b.lower, b.upper)));
    return old;
  };
  switch (msg) {
    case PBM_SETRANGE:
      // The limits are packed as two unsigned 16-bit words, so this form reaches 65535 at most;
      // PBM_SETRANGE32 takes full integers.
      b.lower = LOWORD(lParam), b.upper = HIWORD(lParam);
      // A narrower range pulls the position in with it. The comma drops the old position that put
      // returns, and the message answers 0.
      return put(b.pos), 0;
    case PBM_SETRANGE32:
      b.lower = static_cast<int>(wParam), b.upper = static_cast<int>(lParam);
      return put(b.pos), 0;
    case PBM_GETRANGE:
      return wParam ? b.lower : b.upper;
    case PBM_SETPOS:
      return put(static_cast<int>(wParam));
    case PBM_DELTAPOS:
      // The cast to int brings back the sign of a negative delta before it is widened.
      return put(static_cast<long long>(b.pos) + static_cast<int>(wParam));
    case PBM_SETSTEP: {
      int s = b.step;
      b.step = static_cast<int>(wParam);
      return s;
    }
    case PBM_STEPIT: {
      long long next = static_cast<long long>(b.pos) + b.step;
      // With range 0 to 100 and step 10, position 90 goes to 100, while 95 would reach 105 and so
      // starts again at 0. A negative step does not wrap: put holds it at the low end.
      if (next > std::max(b.lower, b.upper)) next = std::min(b.lower, b.upper);
      return put(next);
    }
    case PBM_GETPOS:
      return b.pos;
    case WM_NCDESTROY:
      bars().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

LRESULT sliderProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Bar& b = bars()[wnd];
  // Run after each change of a limit or the position, so that pos stays in range: at position 80,
  // lowering the maximum to 50 moves it to 50.
  auto keep = [&] {
    b.pos = std::clamp(b.pos, std::min(b.lower, b.upper), std::max(b.lower, b.upper));
  };
  switch (msg) {
    case TBM_SETRANGE:
      b.lower = LOWORD(lParam), b.upper = HIWORD(lParam);
      return keep(), 0;
    case TBM_SETRANGEMIN:
      b.lower = static_cast<int>(lParam);
      return keep(), 0;
    case TBM_SETRANGEMAX:
      b.upper = static_cast<int>(lParam);
      return keep(), 0;
    case TBM_GETRANGEMIN:
      return b.lower;
    case TBM_GETRANGEMAX:
      return b.upper;
    case TBM_SETPOS:
      b.pos = static_cast<int>(lParam);
      return keep(), 0;
    case TBM_GETPOS:
      return b.pos;
    case WM_NCDESTROY:
      bars().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

struct ImageList {
  // Only the size, flags, image count and background colour are kept, not the pixels. Create
  // admits positive sizes only, and ImageList_AddMasked relies on that when it divides by cx.
  int cx = 16, cy = 16;
  UINT flags = 0;
  int count = 0;
  COLORREF background = CLR_NONE;
};
std::map<HIMAGELIST, ImageList>& imageLists() {
  static std::map<HIMAGELIST, ImageList> m;
  return m;
}
// Gives null for an unknown or destroyed handle, which the callers turn into their failure result.
// The pointer is good until that list is destroyed.
ImageList* imageList(HIMAGELIST h) {
  auto i = imageLists().find(h);
  return i == imageLists().end() ? nullptr : &i->second;
}

// Each entry's images beside the combo box's own list, which keeps the texts and data.
struct ComboEx {
  HIMAGELIST images = nullptr;
  // Must match the combo box's own list in length and order, so each insertion, deletion or reset
  // has to be made on both sides.
  std::vector<std::pair<int, int>> entries;  // image, selected image
};
std::map<HWND, ComboEx>& comboExes() {
  static std::map<HWND, ComboEx> m;
  return m;
}

LRESULT comboExProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Looked up once, at the first message. The standard classes have to be registered before
  // GetClassInfoW can find the ComboBox procedure, to which the texts, item data and selection are
  // then left.
  static WNDPROC combo = [] {
    kvmfc::registerControlClasses();
    WNDCLASSW wc{};
    GetClassInfoW(nullptr, L"ComboBox", &wc);
    return wc.lpfnWndProc;
  }();
  ComboEx& x = comboExes()[wnd];
  switch (msg) {
    case CBEM_SETIMAGELIST: {
      HIMAGELIST old = x.images;
      x.images = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case CBEM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(x.images);
    case CBEM_INSERTITEMW: {
      auto* it = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
      if (!it) return -1;
      LPCWSTR text = (it->mask & CBEIF_TEXT) && it->pszText ? it->pszText : L"";
      // The list decides where the entry goes: a negative iItem appends. The images are therefore
      // inserted at the returned index and not at iItem.
      auto at = combo(wnd, CB_INSERTSTRING, static_cast<WPARAM>(it->iItem),
                      reinterpret_cast<LPARAM>(text));
      if (at < 0) return -1;
      if (it->mask & CBEIF_LPARAM) combo(wnd, CB_SETITEMDATA, static_cast<WPARAM>(at), it->lParam);
      int image = it->mask & CBEIF_IMAGE ? it->iImage : -1;
      // Without a selected image of its own, an entry uses its normal image when selected, or -1
      // if it has neither.
      int selected = it->mask & CBEIF_SELECTEDIMAGE ? it->iSelectedImage : image;
      x.entries.insert(x.entries.begin() + at, {image, selected});
      return at;
    }
    case CBEM_GETITEMW: {
      auto* it = reinterpret_cast<COMBOBOXEXITEMW*>(lParam);
      int n = static_cast<int>(x.entries.size());
      if (!it || it->iItem < 0 || it->iItem >= n) return FALSE;
      auto i = static_cast<std::size_t>(it->iItem);
      if (it->mask & CBEIF_IMAGE) it->iImage = x.entries[i].first;
      if (it->mask & CBEIF_SELECTEDIMAGE) it->iSelectedImage = x.entries[i].second;
      if (it->mask & CBEIF_LPARAM) it->lParam = combo(wnd, CB_GETITEMDATA, i, 0);
      if ((it->mask & CBEIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        auto len = combo(wnd, CB_GETLBTEXTLEN, i, 0);
        // CB_GETLBTEXT writes a terminator as well, hence the extra character, which the resize
        // below removes. An error length of -1 is treated as 0.
        std::wstring t(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, L'\0');
        combo(wnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t.data()));
        t.resize(static_cast<std::size_t>(std::max<LRESULT>(len, 0)));
        std::size_t n2 = std::min(t.size(), static_cast<std::size_t>(it->cchTextMax - 1));
        std::copy_n(t.begin(), n2, it->pszText);
        it->pszText[n2] = 0;
      }
      return TRUE;
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      LRESULT at = combo(wnd, msg, wParam, lParam);
      // A sorted list may place the text anywhere, so the returned index is used here too. The
      // pair of -1 marks an entry added without images.
      if (at >= 0) x.entries.insert(x.entries.begin() + at, {-1, -1});
      return at;
    }
    case CB_DELETESTRING: {
      LRESULT r = combo(wnd, msg, wParam, lParam);
      // wParam is a proven index only once the list has accepted the deletion.
      if (r >= 0) x.entries.erase(x.entries.begin() + static_cast<std::ptrdiff_t>(wParam));
      return r;
    }
    case CB_RESETCONTENT:
      x.entries.clear();
      return combo(wnd, msg, wParam, lParam);
    case WM_NCDESTROY:
      comboExes().erase(wnd);
      // The combo procedure must see this message too, because it erases its own state for the
      // same window.
      return combo(wnd, msg, wParam, lParam);
    default:
      return combo(wnd, msg, wParam, lParam);
  }
}

// Sends a WM_NOTIFY whose code the caller has already set, and returns the parent's answer. For
// the "changing" notifications below, a nonzero answer refuses the change.
LRESULT notifyParent(HWND wnd, NMHDR& h) {
  h.hwndFrom = wnd;
  h.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(wnd));
  return SendMessageW(GetParent(wnd), WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
}

// The initialiser runs while the program's static objects are set up, so these classes need no
// registration call. The state maps are function-local statics, built on first use, and do not
// depend on that order.
const bool registered = [] {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &spinProc;
  wc.lpszClassName = L"msctls_updown32";
  RegisterClassW(&wc);
  wc.lpfnWndProc = &tabProc;
  wc.lpszClassName = L"SysTabControl32";
  RegisterClassW(&wc);
  wc.lpfnWndProc = &comboExProc;
  wc.lpszClassName = L"ComboBoxEx32";
  RegisterClassW(&wc);
  wc.lpfnWndProc = &progressProc;
  wc.lpszClassName = L"msctls_progress32";
  RegisterClassW(&wc);
  wc.lpfnWndProc = &sliderProc;
  wc.lpszClassName = L"msctls_trackbar32";
  RegisterClassW(&wc);
  return true;
}();

}  // namespace

namespace kvmfc {

// Acts as that many clicks on an arrow, with the sign of steps as the direction. Returns false for
// a missing or disabled control or when the parent refuses; steps made before a refusal stay in
// place. Zero steps succeed without a notification.
bool spinControl(HWND spin, int steps) {
  if (!IsWindow(spin) || !IsWindowEnabled(spin)) return false;
  int dir = steps < 0 ? -1 : 1;
  for (int k = 0; k < std::abs(steps); ++k) {
    Spin& s = spins()[spin];
    // Sent for its side effect: it brings a number typed into the buddy into s.pos before the step
    // is proposed.
    SendMessageW(spin, UDM_GETPOS32, 0, 0);
    NMUPDOWN n{};
    n.hdr.code = UDN_DELTAPOS;
    n.iPos = s.pos;
    // The change of position the arrow proposes: a reversed range turns it round.
    n.iDelta = s.lower <= s.upper ? dir : -dir;
    if (notifyParent(spin, n.hdr)) return false;
    // Looked up again because the parent's handler has run in between and may have changed the
    // range or position. The delta is also read back from n, so a handler that altered it sets the
    // size of the step.
    Spin& after = spins()[spin];
    int lo = std::min(after.lower, after.upper), hi = std::max(after.lower, after.upper);
    int next = after.pos + n.iDelta;
    // On the default range, a step down from 0 gives -1, which becomes 100 with UDS_WRAP and stays
    // 0 without it. After the first test next is within the range or below it, so the two tests
    // cannot undo each other.
    if (next > hi) next = (kvwin::windowStyle(spin) & UDS_WRAP) ? lo : hi;
    if (next < lo) next = (kvwin::windowStyle(spin) & UDS_WRAP) ? hi : lo;
    after.pos = next;
    showInBuddy(spin, after);
  }
  return true;
}

bool chooseTab(HWND tab, int item) {
  if (!IsWindow(tab) || !IsWindowEnabled(tab)) return false;
  if (item < 0 || item >= static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0))) return false;
  NMHDR h{};
  h.code = TCN_SELCHANGING;
  // A nonzero answer to TCN_SELCHANGING keeps the current tab, and no TCN_SELCHANGE follows.
  if (notifyParent(tab, h)) return false;
  // A click selects inside the control: a subclass sees only the notifications, as it would
  // on the platform, and no TCM_SETCURSEL.
  tabProc(tab, TCM_SETCURSEL, static_cast<WPARAM>(item), 0);
  // Sent after the selection is stored, so a handler that asks for the current tab gets the new
  // one.
  h.code = TCN_SELCHANGE;
  notifyParent(tab, h);
  return true;
}

}  // namespace kvmfc

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  static std::uintptr_t next = 0x4000;
  // The handle is just a key into the map, never a pointer to follow. The counter only moves on,
  // so a destroyed list's handle is not given out again.
  auto h = reinterpret_cast<HIMAGELIST>(next += 4);
  imageLists()[h] = ImageList{cx, cy, flags, 0, CLR_NONE};
  return h;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return imageLists().erase(list) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST list) {
  ImageList* l = imageList(list);
  return l ? l->count : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  ImageList* l = imageList(list);
  if (!l || !cx || !cy) return FALSE;
  *cx = l->cx, *cy = l->cy;
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
  ImageList* l = imageList(list);
  if (!l) return CLR_NONE;
  return std::exchange(l->background, colour);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
  ImageList* l = imageList(list);
  return l ? l->background : CLR_NONE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF) {
  ImageList* l = imageList(list);
  BITMAP bm{};
  if (!l || !bitmap || !GetObjectW(bitmap, sizeof(bm), &bm)) return -1;
  int first = l->count;
  // A bitmap is a strip of images side by side: 64 pixels wide with cx 16 adds 4. One narrower
  // than cx still counts as 1. The index of the first new image is returned.
  l->count += std::max(1, static_cast<int>(bm.bmWidth) / l->cx);
  return first;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  ImageList* l = imageList(list);
  BITMAP bm{};
  if (!l || !icon || !GetObjectW(icon, sizeof(bm), &bm)) return -1;
  // Replacing checks the index and leaves the count as it is; a negative index appends and returns
  // the new image's index.
  if (index >= 0) return index < l->count ? index : -1;
  return l->count++;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ImageList* l = imageList(list);
  if (!l || index >= l->count) return FALSE;
  // A negative index empties the list, which succeeds even if it is empty already.
  l->count = index < 0 ? 0 : l->count - 1;
  return TRUE;
}
