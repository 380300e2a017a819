// The standard controls' class procedures: each keeps its control's state and tells its
// parent what changed, as WM_COMMAND notifications.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "mfc/afxwin.h"
#include "win/Codepage.h"

namespace {

// Gives the Edit, Button, Static, ComboBox and ListBox classes their behaviour through window
// procedures. Each procedure finds its state in a map keyed by window handle, where an entry
// appears on first use and goes at WM_NCDESTROY; edit text is kept with the window itself. Changes
// made by typing or clicking are stored before the parent is told, so its handler reads the new
// state. registerControlClasses has to run before windows of these classes are created, and
// dialogControls and findControl then locate controls within a dialog.
void notify(HWND wnd, UINT code) {
  SendMessageW(GetParent(wnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(wnd), code),
               reinterpret_cast<LPARAM>(wnd));
}

struct EditState {
  // Zero means that no limit has been set.
  std::size_t limit = 0;
  // The only selection there is: either all of the text or none of it.
  bool selectAll = false;
};
std::map<HWND, EditState>& edits() {
  static std::map<HWND, EditState> m;
  return m;
}

LRESULT editProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditState& st = edits()[wnd];
  switch (msg) {
    case WM_CHAR: {
      DWORD style = kvwin::windowStyle(wnd);
      if (style & ES_READONLY) return 0;
      std::wstring t = kvwin::windowText(wnd);
      wchar_t c = static_cast<wchar_t>(wParam);
      // Only the local copy is cleared. If the character is refused below, the procedure returns
      // before storing, and the text and its selection stay as they were.
      if (st.selectAll && c != L'\b') t.clear();
      if (c == L'\b') {
        if (st.selectAll)
          t.clear();
        else if (!t.empty())
          t.pop_back();
      } else {
        if ((style & ES_NUMBER) && (c < L'0' || c > L'9')) return MessageBeep(0), 0;
        // Measured after a selected text has been cleared, so typing over a full field that is
        // selected still works. A refused character sends EN_MAXTEXT and no EN_CHANGE.
        if (st.limit && t.size() >= st.limit) return notify(wnd, EN_MAXTEXT), 0;
        t += (style & ES_UPPERCASE) ? kvwin::foldUpper(c) : c;
      }
      st.selectAll = false;
      kvwin::storeWindowText(wnd, t);
      notify(wnd, EN_CHANGE);
      return 0;
    }
    case WM_SETTEXT:
      // The text is stored first, because the parent's EN_CHANGE handler may read it.
      DefWindowProcW(wnd, msg, wParam, lParam);
      st.selectAll = false;
      notify(wnd, EN_CHANGE);
      return TRUE;
    case EM_GETSEL: {
      // The caret sits at the end of the text unless all of it is selected.
      const DWORD len = static_cast<DWORD>(kvwin::windowText(wnd).size());
      const DWORD start = st.selectAll ? 0 : len;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = len;
      // Each position is cut to 16 bits here; for longer texts the caller needs the values written
      // through the pointers.
      return MAKELONG(start, len);
    }
    case EM_SETSEL:
      // Only the pair 0 and -1 selects. Any other range drops the selection and puts the caret at
      // the end.
      st.selectAll = static_cast<int>(wParam) == 0 && static_cast<int>(lParam) == -1;
      return 0;
    case EM_REPLACESEL: {
      // Replaces the whole text if it is selected and otherwise adds at the end, where the caret
      // is. A null string adds nothing.
      std::wstring t = st.selectAll ? L"" : kvwin::windowText(wnd);
      t += lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      st.selectAll = false;
      kvwin::storeWindowText(wnd, t);
      notify(wnd, EN_CHANGE);
      return 0;
    }
    case EM_GETLINECOUNT:
    case EM_GETLINE: {
      // Lines end at a line feed, the carriage return before it not counted.
      const std::wstring t = kvwin::windowText(wnd);
      // Starting with one line makes an empty text count as 1. "a\r\nb" gives the two lines "a"
      // and "b", and a line feed at the end adds an empty last line.
      std::vector<std::wstring> lines(1);
      for (wchar_t c : t) {
        if (c == L'\n') {
          if (!lines.back().empty() && lines.back().back() == L'\r') lines.back().pop_back();
          lines.emplace_back();
        } else {
          lines.back() += c;
        }
      }
      if (msg == EM_GETLINECOUNT) return static_cast<LRESULT>(lines.size());
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      if (!buffer || wParam >= lines.size()) return 0;
      // The caller puts the buffer's capacity in its first WORD, which must be read before the
      // copy overwrites it.
      const std::size_t room = *reinterpret_cast<const WORD*>(buffer);
      const std::wstring& line = lines[wParam];
      const std::size_t n = std::min(room, line.size());
      std::copy(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n), buffer);
      // No terminator is written, so the caller has to use this count to find the end of the line.
      return static_cast<LRESULT>(n);
    }
    case EM_LIMITTEXT:
      st.limit = static_cast<std::size_t>(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      // With no limit set, 30000 is reported, although typing is then not held to that length.
      return st.limit ? static_cast<LRESULT>(st.limit) : 30000;
    case EM_SETREADONLY: {
      DWORD s = kvwin::windowStyle(wnd);
      SetWindowLongPtrW(wnd, GWL_STYLE, wParam ? (s | ES_READONLY) : (s & ~ES_READONLY));
      return TRUE;
    }
    case WM_SETFOCUS:
      notify(wnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notify(wnd, EN_KILLFOCUS);
      return 0;
    case WM_NCDESTROY:
      edits().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

// Check states by button: 0 for clear, 1 for checked and 2 for the third state. A button without
// an entry reads as 0.
std::map<HWND, int>& checks() {
  static std::map<HWND, int> m;
  return m;
}

// The icon and the bitmap a button shows (BM_SETIMAGE), kept apart.
std::map<HWND, std::pair<LPARAM, LPARAM>>& buttonImages() {
  static std::map<HWND, std::pair<LPARAM, LPARAM>> m;
  return m;
}

LRESULT buttonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD type = kvwin::windowStyle(wnd) & BS_TYPEMASK;
  switch (msg) {
    case BM_GETCHECK:
      return checks()[wnd];
    case BM_SETCHECK:
      checks()[wnd] = static_cast<int>(wParam);
      return 0;
    case BM_SETIMAGE:
    case BM_GETIMAGE: {
      if (wParam != IMAGE_ICON && wParam != IMAGE_BITMAP) return 0;
      auto& pair = buttonImages()[wnd];
      // Setting one kind of image leaves the other alone, and the previous one, 0 at first, is
      // returned to the caller.
      LPARAM& slot = wParam == IMAGE_ICON ? pair.first : pair.second;
      return msg == BM_SETIMAGE ? std::exchange(slot, lParam) : slot;
    }
    case BM_CLICK: {
      if (!IsWindowEnabled(wnd)) return 0;
      // The radio button loop below may add entries for other windows, which does not invalidate a
      // std::map reference.
      int& c = checks()[wnd];
      if (type == BS_AUTOCHECKBOX) c = c ? 0 : 1;
      // Clicks go round 0, 1, 2 and back to 0.
      if (type == BS_AUTO3STATE) c = (c + 1) % 3;
      if (type == BS_AUTORADIOBUTTON) {
        // The others of its group (up to the next WS_GROUP) are cleared.
        HWND first = wnd;
        // Walks back through the siblings until it meets one with WS_GROUP, which starts the
        // group, or runs out of windows. A clicked button that carries WS_GROUP is itself the
        // start.
        for (HWND p = wnd; p && !(kvwin::windowStyle(p) & WS_GROUP);) {
          p = GetWindow(p, GW_HWNDPREV);
          if (p) first = p;
        }
        for (HWND s = first; s; s = GetWindow(s, GW_HWNDNEXT)) {
          // The first window has WS_GROUP itself, so it is exempt from the test. With A (group),
          // B, C and D (group), a click on C clears A, B and C and stops at D.
          if (s != first && (kvwin::windowStyle(s) & WS_GROUP)) break;
          if ((kvwin::windowStyle(s) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) checks()[s] = 0;
        }
        // Must follow the loop, which clears the clicked button along with the others.
        checks()[wnd] = 1;
      }
      notify(wnd, BN_CLICKED);
      return 0;
    }
    case WM_PAINT:
      if (type == BS_OWNERDRAW) {
        // The parent draws the button on its surface.
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_BUTTON;
        d.CtlID = static_cast<UINT>(GetDlgCtrlID(wnd));
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = IsWindowEnabled(wnd) ? 0 : ODS_DISABLED;
        d.hwndItem = wnd;
        GetClientRect(wnd, &d.rcItem);
        d.hDC = GetDC(wnd);
        SendMessageW(GetParent(wnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
        // SendMessageW returns only when the parent has finished drawing, so the device context
        // can be released and d can live on the stack.
        ReleaseDC(wnd, d.hDC);
        return 0;
      }
      return DefWindowProcW(wnd, msg, wParam, lParam);
    case WM_NCDESTROY:
      checks().erase(wnd);
      buttonImages().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

std::map<HWND, LPARAM>& images() {
  static std::map<HWND, LPARAM> m;
  return m;
}

LRESULT staticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case STM_SETIMAGE: {
      // The previous image goes back to the caller, and is 0 the first time.
      LPARAM old = images()[wnd];
      images()[wnd] = lParam;
      return old;
    }
    case STM_GETIMAGE:
      return images()[wnd];
    case WM_LBUTTONDOWN:
      // Without SS_NOTIFY a static control takes clicks silently.
      if (kvwin::windowStyle(wnd) & SS_NOTIFY) notify(wnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (kvwin::windowStyle(wnd) & SS_NOTIFY) notify(wnd, STN_DBLCLK);
      return 0;
    case WM_NCDESTROY:
      images().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

struct ComboState {
  // Each entry's text with its item data, which is 0 until CB_SETITEMDATA sets it.
  std::vector<std::pair<std::wstring, DWORD_PTR>> items;
  // Either -1 or a valid index into items; insertions and deletions have to adjust it.
  int sel = -1;
  bool listBox = false;  // a list box: no text of its own, sorted by LBS_SORT
  std::vector<int> tabStops;
};
std::map<HWND, ComboState>& combos() {
  static std::map<HWND, ComboState> m;
  return m;
}

// Compares without regard to case, by folding both texts to upper case.
bool sameText(const std::wstring& a, const std::wstring& b) {
  return kvwin::toUpper(a) == kvwin::toUpper(b);
}

LRESULT comboProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ComboState& st = combos()[wnd];
  int n = static_cast<int>(st.items.size());
  int i = static_cast<int>(wParam);
  // lParam is read as a string only for these messages; for others it is a number or an output
  // buffer. A null string counts as empty.
  std::wstring text = (msg == CB_ADDSTRING || msg == CB_INSERTSTRING || msg == CB_FINDSTRING ||
                       msg == CB_FINDSTRINGEXACT || msg == CB_SELECTSTRING) &&
                              lParam
                          ? reinterpret_cast<LPCWSTR>(lParam)
                          : L"";
  auto find = [&](bool exact) {
    for (int k = 0; k < n; ++k) {
      // With 4 entries and index 2 the order is 3, 0, 1, 2, so the given entry is tried last. A
      // negative index starts from entry 0. An empty list never enters the loop, so n is not zero
      // in the remainder.
      int j = (i + 1 + k) % n;  // after the given index, wrapping round
      if (i < 0) j = k;
      const std::wstring& s = st.items[static_cast<std::size_t>(j)].first;
      // The inexact search matches beginnings: "per" finds "Perfil", and an empty text finds the
      // first entry tried.
      if (exact ? sameText(s, text) : sameText(s.substr(0, text.size()), text)) return j;
    }
    return CB_ERR;
  };
  switch (msg) {
    case CB_ADDSTRING: {
      std::size_t at = st.items.size();
      if (kvwin::windowStyle(wnd) & (st.listBox ? LBS_SORT : CBS_SORT)) {
        std::wstring key = kvwin::toUpper(text);
        // Passes each entry whose upper-case text is not greater, so an equal text goes in after
        // those already there.
        at = 0;
        while (at < st.items.size() && kvwin::toUpper(st.items[at].first) <= key) ++at;
      }
      st.items.insert(st.items.begin() + static_cast<std::ptrdiff_t>(at), {text, 0});
      // An entry put in at or before the selected one shifts the index, so the same entry stays
      // selected.
      if (st.sel >= static_cast<int>(at)) ++st.sel;
      return static_cast<LRESULT>(at);
    }
    case CB_INSERTSTRING: {
      if (i > n) return CB_ERR;
      // A negative index appends, as does i == n. Sorting is not applied here, even with the sort
      // style.
      std::size_t at = i < 0 ? st.items.size() : static_cast<std::size_t>(i);
      st.items.insert(st.items.begin() + static_cast<std::ptrdiff_t>(at), {text, 0});
      if (st.sel >= static_cast<int>(at)) ++st.sel;
      return static_cast<LRESULT>(at);
    }
    case CB_DELETESTRING:
      if (i < 0 || i >= n) return CB_ERR;
      st.items.erase(st.items.begin() + i);
      // Once sel is -1 the next test cannot hold, as i is at least 0. Removing an earlier entry
      // moves the selection down by one.
      if (st.sel == i) st.sel = -1;
      if (st.sel > i) --st.sel;
      // n was taken before the removal, so this is the number of entries left.
      return n - 1;
    case CB_RESETCONTENT:
      st.items.clear(), st.sel = -1;
      return 0;
    case CB_GETCOUNT:
      return n;
    case CB_GETCURSEL:
      return st.sel;
    case CB_SETCURSEL:
      // An index out of range clears the selection and answers CB_ERR, while the text shown is
      // left as it was.
      st.sel = i >= 0 && i < n ? i : -1;
      if (st.sel >= 0 && !st.listBox)
        kvwin::storeWindowText(wnd, st.items[static_cast<std::size_t>(i)].first);
      return st.sel >= 0 ? st.sel : CB_ERR;
    case CB_GETLBTEXTLEN:
      return i >= 0 && i < n
                 ? static_cast<LRESULT>(st.items[static_cast<std::size_t>(i)].first.size())
                 : CB_ERR;
    case CB_GETLBTEXT: {
      if (i < 0 || i >= n || !lParam) return CB_ERR;
      const std::wstring& s = st.items[static_cast<std::size_t>(i)].first;
      // The length is not checked against the caller's buffer, which needs room for the
      // CB_GETLBTEXTLEN result plus a terminator.
      std::copy(s.begin(), s.end(), reinterpret_cast<LPWSTR>(lParam));
      reinterpret_cast<LPWSTR>(lParam)[s.size()] = 0;
      return static_cast<LRESULT>(s.size());
    }
    case CB_FINDSTRING:
      return find(false);
    case CB_FINDSTRINGEXACT:
      return find(true);
    case CB_SELECTSTRING: {
      int j = find(false);
      // Goes through CB_SETCURSEL so that a combo box also shows the text it has found. If nothing
      // matches, the selection stays.
      if (j >= 0) comboProc(wnd, CB_SETCURSEL, static_cast<WPARAM>(j), 0);
      return j;
    }
    case CB_GETITEMDATA:
      return i >= 0 && i < n ? static_cast<LRESULT>(st.items[static_cast<std::size_t>(i)].second)
                             : CB_ERR;
    case CB_SETITEMDATA:
      if (i < 0 || i >= n) return CB_ERR;
      st.items[static_cast<std::size_t>(i)].second = static_cast<DWORD_PTR>(lParam);
      return 0;
    case WM_SETTEXT:
      DefWindowProcW(wnd, msg, wParam, lParam);
      notify(wnd, CBN_EDITCHANGE);
      return TRUE;
    case WM_NCDESTROY:
      combos().erase(wnd);
      return 0;
    default:
      return DefWindowProcW(wnd, msg, wParam, lParam);
  }
}

// A list box keeps its entries as a combo box's list does; its messages are mapped onto those.
LRESULT listBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The results need no translation, because LB_ERR and CB_ERR are both -1.
  static const std::map<UINT, UINT> asCombo = {
      {LB_ADDSTRING, CB_ADDSTRING},       {LB_INSERTSTRING, CB_INSERTSTRING},
      {LB_DELETESTRING, CB_DELETESTRING}, {LB_RESETCONTENT, CB_RESETCONTENT},
      {LB_SETCURSEL, CB_SETCURSEL},       {LB_GETCURSEL, CB_GETCURSEL},
      {LB_GETTEXT, CB_GETLBTEXT},         {LB_GETTEXTLEN, CB_GETLBTEXTLEN},
      {LB_GETCOUNT, CB_GETCOUNT},         {LB_SELECTSTRING, CB_SELECTSTRING},
      {LB_FINDSTRING, CB_FINDSTRING},     {LB_GETITEMDATA, CB_GETITEMDATA},
      {LB_SETITEMDATA, CB_SETITEMDATA},   {LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT}};
  ComboState& st = combos()[wnd];
  // Set before a message is passed on, since comboProc uses it to choose LBS_SORT over CBS_SORT
  // and to leave the window's text alone.
  st.listBox = true;
  if (msg == LB_SETTABSTOPS) {
    auto* stops = reinterpret_cast<const int*>(lParam);
    // A null array is treated as no stops, whatever count wParam gives, and so clears the earlier
    // ones.
    st.tabStops.assign(stops, stops + (stops ? static_cast<int>(wParam) : 0));
    return TRUE;
  }
  if (msg == WM_NCDESTROY) {
    combos().erase(wnd);
    return 0;
  }
  auto m = asCombo.find(msg);
  return m != asCombo.end() ? comboProc(wnd, m->second, wParam, lParam)
                            : DefWindowProcW(wnd, msg, wParam, lParam);
}

void registerOne(const wchar_t* name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

}  // namespace

namespace kvmfc {

void registerControlClasses() {
  // Callers may ask as often as they like; only the first call registers anything.
  static bool done = false;
  if (done) return;
  done = true;
  registerOne(L"Edit", &editProc);
  registerOne(L"Button", &buttonProc);
  registerOne(L"Static", &staticProc);
  registerOne(L"ComboBox", &comboProc);
  registerOne(L"ListBox", &listBoxProc);
  // These three have no state here and use the platform's default handling.
  registerOne(L"#32770", &DefWindowProcW);
  registerOne(L"AfxWnd", &DefWindowProcW);
  registerOne(L"MFCGridCtrl", &DefWindowProcW);
}

std::vector<HWND> dialogControls(HWND dialog) {
  std::vector<HWND> all;
  for (HWND c : kvwin::childWindows(dialog)) {
    all.push_back(c);
    // A dialog inside the dialog, such as a page, is followed directly by its own controls, to any
    // depth.
    if (kvwin::toLower(kvwin::windowClass(c)) == L"#32770")
      for (HWND inner : dialogControls(c)) all.push_back(inner);
  }
  return all;
}

HWND findControl(HWND dialog, const std::wstring& idOrCaption) {
  // An empty string is not a number, so it is looked up as a caption and finds the first control
  // without text.
  bool digits = !idOrCaption.empty();
  // The minus sign lets negative identifiers such as -1 through.
  for (wchar_t c : idOrCaption) digits = digits && ((c >= L'0' && c <= L'9') || c == L'-');
  if (digits) {
    const int id = std::stoi(idOrCaption);
    if (HWND c = GetDlgItem(dialog, id)) return c;
    // A direct child with the number wins; this pass tries just the controls of nested dialogs.
    for (HWND c : dialogControls(dialog))
      if (GetDlgCtrlID(c) == id && GetParent(c) != dialog) return c;
    return nullptr;
  }
  // Drops the mnemonic marks and folds case on both sides, so "font:" finds "&Font:".
  auto plain = [](std::wstring s) {
    std::erase(s, L'&');
    return kvwin::toUpper(s);
  };
  std::wstring want = plain(idOrCaption);
  for (HWND c : dialogControls(dialog))
    if (plain(kvwin::windowText(c)) == want) return c;
  return nullptr;
}

}  // namespace kvmfc
