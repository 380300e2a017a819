// Dialogs built from their templates and played by the scripted user.
#include <cwchar>
#include <cwctype>

#include <algorithm>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "gi/GiPicture.h"
#include "ed/Script.h"
#include "ed/Transcript.h"
#include "mfc/HostWindows.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/ResourcePictures.h"

namespace {

// One line of the transcript for one control: its id, class and quoted text, then whatever state
// its class has. A ticked check box 1001 captioned Save gives `1001 Button "Save" value 1`.
// KvDialogPlayer::describe joins these lines.
std::wstring describeControl(HWND control) {
  std::wstring cls = kvwin::windowClass(control);
  DWORD style = kvwin::windowStyle(control);
  std::wstring line = L"  " + std::to_wstring(GetDlgCtrlID(control)) + L" " + cls;
  line += L" \"" + kvwin::windowText(control) + L"\"";
  // The button type is a number in the low style bits, not a set of flags, so it is masked out and
  // compared whole. Push buttons and group boxes hold no check state and get no value.
  if (kvwin::toLower(cls) == L"button" && (style & BS_TYPEMASK) != BS_PUSHBUTTON &&
      (style & BS_TYPEMASK) != BS_DEFPUSHBUTTON && (style & BS_TYPEMASK) != BS_GROUPBOX)
    line += L" value " + std::to_wstring(SendMessageW(control, BM_GETCHECK, 0, 0));
  // The state a person sees in the newer controls.
  auto count = [control](UINT msg) { return std::to_wstring(SendMessageW(control, msg, 0, 0)); };
  const std::wstring lower = kvwin::toLower(cls);
  if (lower == L"syslistview32") line += L" rows " + count(LVM_GETITEMCOUNT);
  if (lower == L"listbox") line += L" entries " + count(LB_GETCOUNT);
  if (lower == L"combobox") line += L" entries " + count(CB_GETCOUNT);
  // Both numbers come straight from the control and the chosen tab counts from 0, so the first of
  // three tabs reads "tab 0 of 3"; with none chosen it is -1.
  if (lower == L"systabcontrol32")
    line += L" tab " + count(TCM_GETCURSEL) + L" of " + count(TCM_GETITEMCOUNT);
  if (lower == L"msctls_updown32") line += L" position " + count(UDM_GETPOS32);
  if (lower == L"msctls_trackbar32") line += L" position " + count(TBM_GETPOS);
  if (lower == L"msctls_progress32") line += L" position " + count(PBM_GETPOS);
  if (lower == L"button") {
    if (SendMessageW(control, BM_GETIMAGE, IMAGE_ICON, 0)) line += L" icon";
    if (SendMessageW(control, BM_GETIMAGE, IMAGE_BITMAP, 0)) line += L" bitmap";
  }
  if (!IsWindowEnabled(control)) line += L" disabled";
  // This looks at the control's own style bit. A control that is itself visible inside a hidden
  // panel is therefore not marked hidden here.
  if (!(style & WS_VISIBLE)) line += L" hidden";
  return line;
}

}  // namespace

// An MFC dialog as the editor's dialog stack plays it: actions go to its controls by id or
// caption, as the keyboard and mouse would send them.
class KvDialogPlayer : public kved::OpenDialog {
 public:
  // Keeps a reference, so a player must not outlive its dialog: DoModal holds one on its stack,
  // and a modeless one is deleted by the dialog's destructor.
  explicit KvDialogPlayer(CDialog& d) : d_(d) {}
  std::wstring name() const override { return L"IDD_" + std::to_wstring(d_.templateId_); }
  std::wstring describe() const override {
    std::wstring s = L"  caption \"" + kvwin::windowText(d_.m_hWnd) + L"\"\n";
    for (HWND c : kvmfc::dialogControls(d_.m_hWnd)) s += describeControl(c) + L"\n";
    return s;
  }
  // Two tests are needed: a modal dialog that has ended keeps its window until DoModal destroys
  // it, while a modeless one may lose its window by other means than EndDialog.
  bool running() const override { return !d_.ended_ && d_.m_hWnd; }
  bool shown() const override { return d_.m_hWnd && ::IsWindowVisible(d_.m_hWnd); }
  bool hasWindow(const std::wstring& window) const override { return windowOf(window) != nullptr; }
  int status() const override { return d_.result_; }
  // Left open when the input ends, an MFC dialog is cancelled.
  void end(int s) override { d_.EndDialog(s ? s : IDCANCEL); }
  bool writePicture(const std::wstring& path) const override;
  // A dialog it holds or owns, pictured as it would be were it the one played.
  bool writeWindowPicture(const std::wstring& window, const std::wstring& path) const override {
    // The name may match a window that no CDialog object is attached to. The cast then gives null
    // and the answer is false. The temporary player lives for this one call and is not put on the
    // dialog stack.
    auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(windowOf(window)));
    return d && KvDialogPlayer(*d).writePicture(path);
  }

  // Carries out one scripted action in three stages: find the dialog and see that a user could
  // reach it, handle the verbs that need no control, then find the control and branch on its
  // lower-cased class name. Messages are sent, not posted, so the handlers have finished by the
  // time the resulting state is read for the answer.
  kved::DialogActionResult apply(const kved::DialogAction& a) override {
    using V = kved::DialogVerb;
    // The dialog acted on: this one, or one it holds or owns that the action names.
    HWND root = a.window.empty() ? d_.m_hWnd : windowOf(a.window);
    if (!root) return refuse(L"no dialog " + a.window + L" is open in " + name());
    const std::wstring which = a.window.empty() ? name() : a.window;
    if (!::IsWindowVisible(root)) return refuse(L"dialog " + which + L" is hidden");
    // DoModal disables the owner while its dialog runs, so an action aimed at a dialog with a
    // modal one above it is refused here.
    if (!IsWindowEnabled(root)) return refuse(L"dialog " + which + L" is disabled");
    if (a.verb == V::Ok || a.verb == V::Cancel) {
      int id = a.verb == V::Ok ? IDOK : IDCANCEL;
      // The dialog need not have such a button: the command is then sent with a null handle, and
      // OnCommand still leads it to OnOK or OnCancel. A button that exists but is disabled blocks
      // the action.
      HWND b = ::GetDlgItem(root, id);
      if (b && !IsWindowEnabled(b)) return refuse(L"the button is disabled");
      SendMessageW(root, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
      return done(L"");
    }
    if (a.verb == V::Close) {
      // The title bar's close box: the window is told to close, as the user's click does.
      SendMessageW(root, WM_CLOSE, 0, 0);
      return done(L"");
    }
    if (a.verb == V::Menu) {
      // An item of the dialog's menu bar, chosen as the user would: a grayed one does nothing.
      HMENU bar = ::GetMenu(root);
      UINT id = static_cast<UINT>(_wtoi(a.target.c_str()));
      // GetMenuState answers -1 for an id it does not find, and the same value stands in for a
      // missing bar. It has to be tested before the grayed bits, since -1 has every bit set and
      // would read as a grayed item.
      UINT state = bar ? GetMenuState(bar, id, MF_BYCOMMAND) : static_cast<UINT>(-1);
      if (state == static_cast<UINT>(-1)) return refuse(L"no menu item " + a.target);
      if (state & (MF_GRAYED | MF_DISABLED))
        return refuse(L"menu item " + a.target + L" is grayed");
      SendMessageW(root, WM_COMMAND, MAKEWPARAM(id, 0), 0);
      // The command may have closed the dialog, and WindowProc destroys the menu bar along with
      // the window, so the bar must not be asked for its check mark afterwards.
      if (!::IsWindow(root)) return done(L"");
      bool checked = GetMenuState(bar, id, MF_BYCOMMAND) & MF_CHECKED;
      return done(checked ? L"checked" : L"not checked");
    }
    HWND c = kvmfc::findControl(root, a.target);
    if (!c) return refuse(L"no control " + a.target);
    if (!IsWindowEnabled(c)) return refuse(L"control " + a.target + L" is disabled");
    std::wstring cls = kvwin::toLower(kvwin::windowClass(c));
    // A missing word leaves this empty, and _wtoi turns an empty string into 0; the cases below
    // that read a number from it then work with 0.
    std::wstring arg = a.words.empty() ? L"" : a.words[0].text;
    switch (a.verb) {
      case V::Press:
        SetFocus(c);
        if (cls == L"button") {
          SendMessageW(c, BM_CLICK, 0, 0);
        } else {
          // Controls of other classes have no BM_CLICK, so they get a left press and release at
          // the corner of their client area.
          SendMessageW(c, WM_LBUTTONDOWN, MK_LBUTTON, 0);
          SendMessageW(c, WM_LBUTTONUP, 0, 0);
        }
        return done(L"");
      case V::Set:
        if (cls == L"button") {
          // A three-state box going from 0 to 2 takes two clicks. The limit of three ends the loop
          // for a button that clicking never brings to the wanted value.
          int want = _wtoi(arg.c_str());
          // Clicks, so the control's own cycle and the parent's handlers run.
          for (int k = 0; k < 3 && SendMessageW(c, BM_GETCHECK, 0, 0) != want; ++k)
            SendMessageW(c, BM_CLICK, 0, 0);
          // Settles the value when clicking could not: an automatic radio button asked for 0 stays
          // at 1 however often it is clicked. This message sets the mark without a BN_CLICKED to
          // the parent.
          SendMessageW(c, BM_SETCHECK, static_cast<WPARAM>(want), 0);
          return done(L"value " + std::to_wstring(want));
        }
        if (cls == L"msctls_trackbar32") {
          // Dragged to the position: the parent hears of the move and of its end.
          const int lo = static_cast<int>(SendMessageW(c, TBM_GETRANGEMIN, 0, 0));
          const int hi = static_cast<int>(SendMessageW(c, TBM_GETRANGEMAX, 0, 0));
          wchar_t* end = nullptr;
          const long v = std::wcstol(arg.c_str(), &end, 10);
          // The empty text needs its own test, as wcstol would read it as 0 with nothing left
          // over. A leftover character refuses input such as "12x". Both ends of the range are
          // allowed.
          if (arg.empty() || *end || v < lo || v > hi)
            return refuse(L"the slider takes " + std::to_wstring(lo) + L" to " +
                          std::to_wstring(hi));
          SendMessageW(c, TBM_SETPOS, TRUE, v);
          // TBM_SETPOS moves the slider silently, and a trackbar reports to its parent through
          // scroll messages, vertical or horizontal by its style. Without the two messages below,
          // the dialog's scroll handler would not learn of the new position.
          const UINT scroll = (kvwin::windowStyle(c) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
          const LPARAM from = reinterpret_cast<LPARAM>(c);
          SendMessageW(GetParent(c), scroll, MAKEWPARAM(TB_THUMBPOSITION, v), from);
          SendMessageW(GetParent(c), scroll, MAKEWPARAM(TB_ENDTRACK, 0), from);
          return done(L"position " + std::to_wstring(SendMessageW(c, TBM_GETPOS, 0, 0)));
        }
        if (cls == L"combobox" || cls == L"comboboxex32") {
          // The text is put in whole, not typed, and no entry is looked up for it; choosing an
          // entry is the work of Pick.
          SetWindowTextW(c, arg.c_str());
          return done(L"text \"" + arg + L"\"");
        }
        // Typed: the text is replaced through the keyboard, so key filters act.
        SetFocus(c);
        // Selecting everything and sending a backspace clears the old text the way a user would.
        // The answer reads the control back instead of repeating the argument, so it shows what a
        // filter let through: "12a" typed into a digits-only edit gives "12".
        SendMessageW(c, EM_SETSEL, 0, -1);
        SendMessageW(c, WM_CHAR, L'\b', 0);
        for (wchar_t ch : arg) SendMessageW(c, WM_CHAR, ch, 1);
        return done(L"text \"" + kvwin::windowText(c) + L"\"");
      case V::Spin: {
        // The first word is the direction and the second the amount, 1 when left out. "down 3"
        // passes -3 to spinControl; a first word other than "down", or none, means up.
        int n = a.words.size() > 1 ? _wtoi(a.words[1].text.c_str()) : 1;
        if (cls != L"msctls_updown32") return refuse(L"control " + a.target + L" is no up-down");
        if (!kvmfc::spinControl(c, kvwin::toLower(arg) == L"down" ? -n : n))
          return refuse(L"the change was refused");
        return done(L"position " + std::to_wstring(SendMessageW(c, UDM_GETPOS32, 0, 0)));
      }
      case V::Pick: {
        if (cls == L"systabcontrol32") {
          if (!kvmfc::chooseTab(c, _wtoi(arg.c_str()))) return refuse(L"the tab stays");
          return done(L"tab " + arg);
        }
        // A bare number is an index and a quoted one is text: 12 picks the entry at index 12,
        // while "12" in quotes looks for an entry with that label. The test for an empty argument
        // also protects words[0].
        bool digits = !arg.empty() && !a.words[0].quoted;
        for (wchar_t ch : arg) digits = digits && std::iswdigit(ch);
        bool twice = false, right = false;
        // After the entry, "double" asks for a double click and any other word counts as a right
        // click.
        for (std::size_t k = 1; k < a.words.size(); ++k)
          (a.words[k].text == L"double" ? twice : right) = true;
        if (cls == L"listbox") return pickListBox(c, arg, digits, twice);
        if (cls == L"syslistview32") {
          int i = digits ? _wtoi(arg.c_str()) : listRowOf(c, arg);
          // The plain click comes first and decides whether the row exists; the double or right
          // click follows it, in the order a mouse would give them.
          if (!kvmfc::clickListItem(c, i, NM_CLICK)) return refuse(L"no entry " + arg);
          if (twice) kvmfc::clickListItem(c, i, NM_DBLCLK);
          if (right) kvmfc::clickListItem(c, i, NM_RCLICK);
          return done(L"entry " + std::to_wstring(i));
        }
        if (cls != L"combobox" && cls != L"comboboxex32")
          return refuse(L"control " + a.target + L" has no entries");
        int i = digits
                    ? _wtoi(arg.c_str())
                    : static_cast<int>(SendMessageW(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(arg.c_str())));
        // A search without a match yields -1, for which CB_SETCURSEL answers CB_ERR just as it
        // does for an index past the end, so one test covers both ways of naming the entry.
        if (SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(i), 0) < 0)
          return refuse(L"no entry " + arg);
        // A combo box does not report a selection made by CB_SETCURSEL, so the notification a
        // user's choice would cause is sent by hand, with the control's id and handle.
        SendMessageW(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(c));
        return done(L"entry " + std::to_wstring(i));
      }
      case V::Click: {
        // A mouse click on the control: left unless told, down then up, or a double click, at
        // a point of its client area when one is given (its corner otherwise).
        bool twice = false, shift = false;
        // The four values describe one mouse button and must change together; the words "middle"
        // and "right" below replace the whole set.
        UINT down = WM_LBUTTONDOWN, up = WM_LBUTTONUP, dbl = WM_LBUTTONDBLCLK, key = MK_LBUTTON;
        LPARAM at = 0;
        // A comma marks the first word as a point. For "12,7", _wtoi stops at the comma and gives
        // x 12, and the text after the comma gives y 7.
        if (!a.words.empty() && a.words[0].text.find(L',') != std::wstring::npos) {
          const std::wstring& p = a.words[0].text;
          const int x = _wtoi(p.c_str()), y = _wtoi(p.c_str() + p.find(L',') + 1);
          RECT client{};
          ::GetClientRect(c, &client);
          // The right and bottom edges lie just outside the client area: in a control 50 wide, x
          // 49 is accepted and x 50 is refused.
          if (x >= client.right || y >= client.bottom)
            return refuse(L"the point " + p + L" is outside control " + a.target + L" (" +
                          std::to_wstring(client.right) + L" by " + std::to_wstring(client.bottom) +
                          L")");
          at = MAKELPARAM(x, y);
        }
        for (const kved::DialogWord& w : a.words) {
          if (w.text == L"double") twice = true;
          if (w.text == L"shift") shift = true;
          if (w.text == L"middle")
            down = WM_MBUTTONDOWN, up = WM_MBUTTONUP, dbl = WM_MBUTTONDBLCLK, key = MK_MBUTTON;
          if (w.text == L"right")
            down = WM_RBUTTONDOWN, up = WM_RBUTTONUP, dbl = WM_RBUTTONDBLCLK, key = MK_RBUTTON;
        }
        // A mouse message lists what is held down at that moment, so the press includes its own
        // button and the release leaves it out, while Shift stays in both. Shift with the right
        // button gives 6 on the press and 4 on the release.
        WPARAM keys = key | (shift ? MK_SHIFT : 0);
        SendMessageW(c, down, keys, at);
        // The press may have run a handler that destroyed the control, so the handle is tested
        // again before each further message.
        if (::IsWindow(c)) SendMessageW(c, up, keys & ~static_cast<WPARAM>(key), at);
        // Follows the sequence Windows uses for a double click: press, release, double-click
        // message, release. The second press is replaced by the double-click message.
        if (twice && ::IsWindow(c)) {
          SendMessageW(c, dbl, keys, at);
          if (::IsWindow(c)) SendMessageW(c, up, keys & ~static_cast<WPARAM>(key), at);
        }
        return done(L"");
      }
      case V::Edit: {
        if (cls != L"syslistview32") return refuse(L"control " + a.target + L" has no labels");
        int row = _wtoi(arg.c_str());
        std::wstring text = a.words.size() > 1 ? a.words[1].text : L"";
        // The words are the row and the new label; without a second word the label is set to empty
        // text.
        if (!kvmfc::editListLabel(c, row, text)) return refuse(L"the label stays");
        // Reads the label back, so the answer shows what the list holds after the edit. The
        // message returns the number of characters copied, which trims the 1024-character buffer:
        // "Wall" returns 4.
        LVITEMW it{};
        std::wstring now(1024, L'\0');
        it.pszText = now.data(), it.cchTextMax = static_cast<int>(now.size());
        now.resize(static_cast<std::size_t>(SendMessageW(
            c, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it))));
        return done(L"label \"" + now + L"\"");
      }
      case V::Key: {
        // Pressed on the control with the focus on it, down then up, as often as asked.
        static const struct {
          const wchar_t* name;
          UINT vk;
        } keys[] = {{L"up", VK_UP},         {L"down", VK_DOWN},      {L"left", VK_LEFT},
                    {L"right", VK_RIGHT},   {L"home", VK_HOME},      {L"end", VK_END},
                    {L"pageup", VK_PRIOR},  {L"pagedown", VK_NEXT},  {L"insert", VK_INSERT},
                    {L"delete", VK_DELETE}, {L"backspace", VK_BACK}, {L"enter", VK_RETURN},
                    {L"tab", VK_TAB},       {L"space", VK_SPACE},    {L"escape", VK_ESCAPE},
                    {L"f2", VK_F2}};
        UINT vk = 0;
        // Key names match exactly, in lower case. An unknown name leaves vk at 0, which is no
        // key's code.
        for (const auto& k : keys)
          if (arg == k.name) vk = k.vk;
        if (!vk) return refuse(L"no key " + arg);
        // Without a second word the key is pressed once; a count of zero or less sends nothing and
        // still succeeds.
        const int times = a.words.size() > 1 ? _wtoi(a.words[1].text.c_str()) : 1;
        SetFocus(c);
        for (int k = 0; k < times && ::IsWindow(c); ++k) {
          // The low part of lParam is a repeat count of 1; on release the two top bits are set as
          // well, meaning the key was down and is now going up. The messages bypass
          // TranslateMessage, so it makes no WM_CHAR from them.
          SendMessageW(c, WM_KEYDOWN, vk, 1);
          if (::IsWindow(c)) SendMessageW(c, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001));
        }
        if (cls == L"syslistview32" && ::IsWindow(c)) {
          // For a list view the useful result of a key is where the focus landed. Searching from
          // -1 starts before the first row, and the answer is -1 when no row has the focus.
          const LRESULT at =
              SendMessageW(c, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
          return done(L"entry " + std::to_wstring(at));
        }
        return done(L"");
      }
      case V::Cell: {
        // The window class does not decide this: the control must have a CGridCtrl object attached
        // to its handle, for instance through DDX_Control.
        auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(c));
        if (!grid) return refuse(L"control " + a.target + L" is no grid");
        int row = _wtoi(arg.c_str()), col = _wtoi(a.words[1].text.c_str());
        std::wstring text = a.words.size() > 2 ? a.words[2].text : L"";
        if (!grid->EditCell(row, col, CString(text)))
          return refuse(L"cell " + arg + L"," + a.words[1].text + L" cannot be edited");
        return done(L"cell \"" + std::wstring(grid->GetItemText(row, col).GetString()) + L"\"");
      }
      default:
        return refuse(L"control " + a.target + L" does not take that action");
    }
  }

 private:
  // The dialog window that answers to the name: this one or a dialog inside it or owned by it,
  // by template id (6013 or IDD_6013), template name or caption ("&" ignored, case-blind,
  // blanks about it too); null when none does.
  HWND windowOf(const std::wstring& window) const {
    if (!d_.m_hWnd) return nullptr;
    // Brings names to one form before comparing: " &Save " becomes "SAVE", and text made of
    // nothing but blanks becomes empty.
    auto plain = [](std::wstring s) {
      std::erase(s, L'&');
      const std::size_t b = s.find_first_not_of(L' '), e = s.find_last_not_of(L' ');
      return b == std::wstring::npos ? std::wstring() : kvwin::toUpper(s.substr(b, e - b + 1));
    };
    const std::wstring want = plain(window);
    // The name is already in capitals, so "idd_6013", "IDD_6013" and "6013" all leave "6013".
    std::wstring number = want.starts_with(L"IDD_") ? want.substr(4) : want;
    // At most nine digits are taken as a number, because 999999999 still fits an unsigned long and
    // std::stoul cannot then throw for range.
    bool digits = !number.empty() && number.size() < 10;
    for (wchar_t ch : number) digits = digits && std::iswdigit(ch);
    // The dialog itself is tried first, so it wins over an inner dialog that answers to the same
    // name. Among the other windows, those of the dialog class #32770 are considered.
    std::vector<HWND> candidates{d_.m_hWnd};
    for (HWND c : kvmfc::dialogControls(d_.m_hWnd))
      if (kvwin::toLower(kvwin::windowClass(c)) == L"#32770") candidates.push_back(c);
    for (HWND h : candidates) {
      const auto* dialog = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(h));
      // A number is compared just with dialogs built by number; one built by template name answers
      // to that name or its caption.
      if (dialog && digits && dialog->templateName_.empty() &&
          dialog->templateId_ == static_cast<UINT>(std::stoul(number)))
        return h;
      if (dialog && !dialog->templateName_.empty() && plain(dialog->templateName_) == want)
        return h;
      // Without the test for an empty name, a blank request would match any dialog that has no
      // caption.
      if (plain(kvwin::windowText(h)) == want && !want.empty()) return h;
    }
    return nullptr;
  }
  kved::DialogActionResult pickListBox(HWND c, const std::wstring& arg, bool digits, bool twice) {
    int i = digits ? _wtoi(arg.c_str())
                   : static_cast<int>(SendMessageW(c, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(arg.c_str())));
    // As with the combo box, a failed search hands -1 on, and LB_SETCURSEL answers it with an
    // error, so a wrong index and an unknown text are refused alike.
    if (SendMessageW(c, LB_SETCURSEL, static_cast<WPARAM>(i), 0) < 0)
      return refuse(L"no entry " + arg);
    SetFocus(c);
    // A list box without LBS_NOTIFY tells its parent nothing when clicked, so nothing is sent for
    // it either. With the style, the selection change comes before the double click.
    if (kvwin::windowStyle(c) & LBS_NOTIFY) {
      auto tell = [&](UINT code) {
        SendMessageW(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), code),
                     reinterpret_cast<LPARAM>(c));
      };
      tell(LBN_SELCHANGE);
      if (twice) tell(LBN_DBLCLK);
    }
    return done(L"entry " + std::to_wstring(i));
  }
  // The row whose label is that text (case-blind); -1 when none.
  static int listRowOf(HWND c, const std::wstring& text) {
    // Looks through the rows from the top and stops at the first match, so with duplicate labels
    // the upper row is taken. The subitem stays 0, meaning the label column.
    int n = static_cast<int>(SendMessageW(c, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::wstring t(1024, L'\0');
      LVITEMW it{};
      it.pszText = t.data(), it.cchTextMax = static_cast<int>(t.size());
      t.resize(static_cast<std::size_t>(SendMessageW(c, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                                                     reinterpret_cast<LPARAM>(&it))));
      if (kvwin::toUpper(t) == kvwin::toUpper(text)) return i;
    }
    return -1;
  }
  static kved::DialogActionResult refuse(const std::wstring& why) { return {false, why}; }
  static kved::DialogActionResult done(const std::wstring& what) { return {true, what}; }
  CDialog& d_;
};

namespace {
std::wstring listText(HWND c, int row, int sub) {
  std::wstring t(1024, L'\0');
  LVITEMW it{};
  it.iSubItem = sub;
  it.pszText = t.data(), it.cchTextMax = static_cast<int>(t.size());
  // A negative answer is raised to 0 before the cast, since as an unsigned size it would become a
  // huge length.
  t.resize(static_cast<std::size_t>(std::max<LRESULT>(
      0,
      SendMessageW(c, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it)))));
  return t;
}
}  // namespace

// Gathers shapes in the dialog's client coordinates, with y negated because window rows count
// downwards and drawing coordinates upwards. The frame comes first, then for each visible control
// its box, its picture or text, and its contents; the record is written out in one go at the end.
bool KvDialogPlayer::writePicture(const std::wstring& path) const {
  // The template's layout: the dialog's frame, each control's box and text.
  kvgi::Record record;
  auto box = [&](const RECT& r, int colour) {
    kvgi::Primitive p;
    p.kind = kvgi::PrimitiveKind::kPolyline;
    p.closed = true;
    p.traits.color.setColorIndex(static_cast<Adesk::Int16>(colour));
    p.points = {AcGePoint3d(r.left, -r.top, 0), AcGePoint3d(r.right, -r.top, 0),
                AcGePoint3d(r.right, -r.bottom, 0), AcGePoint3d(r.left, -r.bottom, 0)};
    record.primitives.push_back(p);
  };
  auto text = [&](const std::wstring& t, LONG x, LONG baseline) {
    kvgi::Primitive p;
    p.kind = kvgi::PrimitiveKind::kText;
    p.traits.color.setColorIndex(2);
    p.center = AcGePoint3d(x, -baseline, 0);
    p.height = 6;
    p.text = t;
    record.primitives.push_back(p);
  };
  RECT frame{};
  ::GetClientRect(d_.m_hWnd, &frame);
  // An empty or tiny client area is widened to 40 by 20, so the drawing window computed below
  // always has a real size.
  frame.right = std::max<LONG>(frame.right, 40);
  frame.bottom = std::max<LONG>(frame.bottom, 20);
  box(frame, 7);
  for (HWND c : kvmfc::dialogControls(d_.m_hWnd)) {
    // A hidden control is not seen, nor what a hidden child dialog holds.
    bool shown = true;
    // Goes from the control up to the dialog, since a control's own visible bit says nothing of
    // the panels around it. The dialog's own visibility is not looked at.
    for (HWND w = c; w && w != d_.m_hWnd; w = ::GetParent(w))
      shown = shown && (kvwin::windowStyle(w) & WS_VISIBLE);
    if (!shown) continue;
    RECT r{};
    ::GetWindowRect(c, &r);
    // The dialog's client origin in screen coordinates; taking it away makes the rectangle
    // relative to the dialog. With the origin at 100,200, a control at 110,220 lands at 10,20.
    POINT o{0, 0};
    ::ClientToScreen(d_.m_hWnd, &o);
    r.left -= o.x, r.right -= o.x, r.top -= o.y, r.bottom -= o.y;
    const std::wstring cls = kvwin::toLower(kvwin::windowClass(c));
    // A combo box's template height is its drop-down's: closed, it shows one line.
    if (cls == L"combobox" || cls == L"comboboxex32")
      r.bottom = std::min<LONG>(r.bottom, r.top + 14);
    box(r, IsWindowEnabled(c) ? 7 : 8);
    // The picture a control shows: its dark pixels, at its size and fitted into the control.
    HGDIOBJ image = nullptr;
    if (cls == L"button") {
      image = reinterpret_cast<HGDIOBJ>(SendMessageW(c, BM_GETIMAGE, IMAGE_ICON, 0));
      if (!image) image = reinterpret_cast<HGDIOBJ>(SendMessageW(c, BM_GETIMAGE, IMAGE_BITMAP, 0));
    } else if (cls == L"static") {
      image = reinterpret_cast<HGDIOBJ>(SendMessageW(c, STM_GETIMAGE, 0, 0));
    }
    int iw = 0, ih = 0;
    std::vector<COLORREF> pixels;
    // The shorter side less a margin of one unit at each edge. A control with no room inside gets
    // no picture, and its text is drawn instead.
    const double room = std::min(r.right - r.left, r.bottom - r.top) - 2;
    if (image && room > 0 && kvwin::picturePixels(image, iw, ih, pixels)) {
      // The scale never goes above 1, so small pictures keep their size. A 32 by 32 icon in a 20
      // by 20 control gets 18/32 = 0.5625 and is drawn 18 wide, centred with 1 unit free on each
      // side.
      const double k =
          std::min({1.0, double(r.right - r.left - 2) / iw, double(r.bottom - r.top - 2) / ih});
      const double x0 = (r.left + r.right - iw * k) / 2, y0 = (r.top + r.bottom - ih * k) / 2;
      // The limit is half of 3 times 256: a grey of 127 sums to 381 and is drawn, one of 128 sums
      // to 384 and is not.
      auto dark = [](COLORREF p) {
        return p != CLR_INVALID && GetRValue(p) + GetGValue(p) + GetBValue(p) < 384;
      };
      for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw;) {
          if (!dark(pixels[std::size_t(y) * iw + x])) {
            ++x;
            continue;
          }
          // Joins neighbouring dark pixels of a row into one rectangle, so a line of 30 pixels
          // costs one polygon, not 30. The first pixel is known to be dark, so the run is at least
          // one long and the loop moves on.
          int end = x;
          while (end < iw && dark(pixels[std::size_t(y) * iw + end])) ++end;
          kvgi::Primitive p;
          p.kind = kvgi::PrimitiveKind::kPolygon;
          p.traits.color.setColorIndex(7);
          p.traits.fillType = kAcGiFillAlways;
          const double l = x0 + x * k, rr = x0 + end * k, t = y0 + y * k, b = y0 + (y + 1) * k;
          p.points = {AcGePoint3d(l, -t, 0), AcGePoint3d(rr, -t, 0), AcGePoint3d(rr, -b, 0),
                      AcGePoint3d(l, -b, 0)};
          record.primitives.push_back(p);
          x = end;
        }
    }
    std::wstring t = kvwin::windowText(c);
    std::erase(t, L'&');
    // Pixels are there when a picture was drawn, and the text is then left out; for a template's
    // picture control it may be no more than the "#" and number of the image.
    if (!t.empty() && pixels.empty()) text(t, r.left + 2, r.bottom - 2);
    // What the newer controls hold: rows and entries line by line, the tabs, the positions.
    std::vector<std::wstring> lines;
    if (cls == L"syslistview32") {
      for (int i = 0, n = static_cast<int>(SendMessageW(c, LVM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
        // Two columns are drawn at most; further ones do not appear in the picture.
        std::wstring row = listText(c, i, 0), second = listText(c, i, 1);
        lines.push_back(second.empty() ? row : row + L"   " + second);
      }
    } else if (cls == L"listbox") {
      for (int i = 0, n = static_cast<int>(SendMessageW(c, LB_GETCOUNT, 0, 0)); i < n; ++i) {
        // LB_GETTEXT also writes a closing null, hence the extra character; the length it returns
        // then cuts the string to the text alone. Errors come back negative and count as empty.
        std::wstring e(
            static_cast<std::size_t>(std::max<LRESULT>(0, SendMessageW(c, LB_GETTEXTLEN, i, 0))) +
                1,
            L'\0');
        e.resize(static_cast<std::size_t>(std::max<LRESULT>(
            0, SendMessageW(c, LB_GETTEXT, i, reinterpret_cast<LPARAM>(e.data())))));
        lines.push_back(e);
      }
    } else if (cls == L"systabcontrol32") {
      std::wstring tabs;
      const int chosen = static_cast<int>(SendMessageW(c, TCM_GETCURSEL, 0, 0));
      for (int i = 0, n = static_cast<int>(SendMessageW(c, TCM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
        wchar_t buf[128] = L"";
        TCITEMW item{};
        item.mask = TCIF_TEXT, item.pszText = buf, item.cchTextMax = 128;
        SendMessageW(c, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        std::wstring label = buf;
        std::erase(label, L'&');
        // The chosen tab stands in brackets: with General and Layers and the second one chosen,
        // the line reads "General [Layers]".
        tabs += i == chosen ? L"[" + label + L"] " : label + L" ";
      }
      lines.push_back(tabs);
    } else if (cls == L"msctls_progress32" || cls == L"msctls_trackbar32") {
      const bool bar = cls == L"msctls_progress32";
      // A progress bar has one range message, whose first argument picks the low end (TRUE) or the
      // high end (FALSE). A trackbar has a message for each end.
      const int lo =
          static_cast<int>(SendMessageW(c, bar ? PBM_GETRANGE : TBM_GETRANGEMIN, TRUE, 0));
      const int hi =
          static_cast<int>(SendMessageW(c, bar ? PBM_GETRANGE : TBM_GETRANGEMAX, FALSE, 0));
      const int pos = static_cast<int>(SendMessageW(c, bar ? PBM_GETPOS : TBM_GETPOS, 0, 0));
      // An empty range counts as 0, which avoids a division by zero. Position 50 in 0 to 200 gives
      // 0.25, so in a control from 10 to 90 the mark is at x 30: a progress bar is boxed up to 29,
      // a slider's thumb from 29 to 31.
      const double f = hi > lo ? std::clamp(double(pos - lo) / double(hi - lo), 0.0, 1.0) : 0.0;
      const LONG x = r.left + static_cast<LONG>(f * double(r.right - r.left));
      if (bar)
        box(RECT{r.left + 1, r.top + 1, std::max<LONG>(x - 1, r.left + 1), r.bottom - 1}, 3);
      else
        box(RECT{std::max<LONG>(x - 1, r.left), r.top + 1, std::min<LONG>(x + 1, r.right),
                 r.bottom - 1},
            3);
    }
    // Baselines are 9 units apart and stop below the control's bottom edge: a control 30 high
    // shows lines at 9, 18 and 27, and the rest are left out.
    LONG y = r.top + 9;
    for (const std::wstring& l : lines) {
      if (y > r.bottom) break;
      text(l, r.left + 2, y);
      y += 9;
    }
  }
  kvgi::PictureOptions options;
  // About three pixels to a unit: a dialog 200 wide gives a picture 600 wide. The limits keep the
  // size between 64 and 4096 pixels on each side.
  options.width = std::clamp<int>(frame.right * 3, 64, 4096);
  options.height = std::clamp<int>(frame.bottom * 3, 64, 4096);
  options.blackBackground = true;
  options.fitExtents = false;
  // The view is the frame with a margin of 4 units all round. It is set by hand, with fitting
  // turned off, so text running past the frame does not change the scale.
  options.windowMin = AcGePoint2d(-4, -(frame.bottom + 4));
  options.windowMax = AcGePoint2d(frame.right + 4, 4);
  kvgi::PictureFormat format = kvgi::PictureFormat::kPng;
  kvgi::formatFromPath(path, format);
  return kvgi::writePicture(record, path, format, options) == Acad::eOk;
}

const AFX_MSGMAP* CDialog::GetThisMessageMap() {
  // The table holds nothing but its end marker, so a lookup passes on to CWnd's map; a derived
  // dialog chains to this one.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {&CWnd::GetThisMessageMap, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), templateId_(templateId) {}

CDialog::~CDialog() {
  // The dialog stack was given this pointer by showModeless, so the player is taken off it before
  // being freed.
  kved::hideModeless(modeless_);
  delete modeless_;
}
CDialog::CDialog(LPCWSTR templateName, CWnd* parent)
    : m_pParentWnd(parent), templateName_(templateName ? templateName : L"") {}

// Shared by DoModal and Create. It finds the template, creates the frame, the controls and the
// menu, attaches this object to the window and then sends WM_INITDIALOG. It returns false just for
// a missing template; an unknown control class or a missing menu is noted in the transcript and
// the dialog is built without it.
bool CDialog::build(bool modal) {
  kvmfc::registerControlClasses();
  LPCWSTR name = templateName_.empty() ? MAKEINTRESOURCEW(templateId_) : templateName_.c_str();
  HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
  // A template the dialog carries itself goes before the resource lookup. The result of
  // FindResourceW is used directly as a DialogTemplate pointer, with no separate loading step. The
  // module is still needed for images and the menu.
  const kvwin::DialogTemplate* t =
      ownTemplate_ ? ownTemplate_
      : module     ? static_cast<const kvwin::DialogTemplate*>(
                     static_cast<void*>(FindResourceW(module, name, RT_DIALOG)))
               : nullptr;
  if (!t) {
    kved::writeTranscriptLine(
        L"Dialog template " +
        (templateName_.empty() ? std::to_wstring(templateId_) : templateName_) + L" is missing.");
    return false;
  }
  // Reset before any window exists, so that the same object can be run again and an EndDialog
  // called from OnInitDialog is not overwritten.
  modal_ = modal;
  ended_ = false;
  result_ = 0;
  // A child dialog (a page or a panel inside its parent) is no window of its own.
  const DWORD frame = (t->style & WS_CHILD) ? 0 : WS_POPUP;
  HWND h =
      CreateWindowExW(0, L"#32770", t->caption.c_str(), frame | t->style, t->x, t->y, t->cx, t->cy,
                      m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr, module, nullptr);
  for (const auto& item : t->items) {
    DWORD style = WS_CHILD | item.style;
    // For a child window the menu argument carries the control's id, which is what GetDlgItem
    // later finds it by.
    HWND c = CreateWindowExW(
        0, item.className.c_str(), item.text.c_str(), style, item.x, item.y, item.cx, item.cy, h,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), module, nullptr);
    if (!c) kved::writeTranscriptLine(L"Dialog control class " + item.className + L" is unknown.");
    // A picture control named by its image's id shows that image of the template's module.
    const DWORD kind = item.style & 0x1F;
    // "#101" names image 101. The length test passes over a lone "#", and when the image cannot be
    // loaded the control simply keeps its text.
    if (c && kvwin::toLower(item.className) == L"static" &&
        (kind == SS_ICON || kind == SS_BITMAP) && item.text.size() > 1 && item.text[0] == L'#') {
      LPCWSTR name = MAKEINTRESOURCEW(_wtoi(item.text.c_str() + 1));
      HANDLE image = kind == SS_ICON ? static_cast<HANDLE>(::LoadIconW(module, name))
                                     : static_cast<HANDLE>(::LoadBitmapW(module, name));
      if (image)
        ::SendMessageW(c, STM_SETIMAGE, kind == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(image));
    }
  }
  if (t->menu || !t->menuName.empty()) {
    LPCWSTR menuName = t->menuName.empty() ? MAKEINTRESOURCEW(t->menu) : t->menuName.c_str();
    HMENU bar = ::LoadMenuW(module, menuName);
    if (bar)
      ::SetMenu(h, bar);
    else
      kved::writeTranscriptLine(L"Menu " +
                                (t->menuName.empty() ? std::to_wstring(t->menu) : t->menuName) +
                                L" of the dialog is missing.");
  }
  // The order matters: the controls already exist, so OnInitDialog and the data exchange can find
  // them, and the object must be attached first or WM_INITDIALOG would not reach this class's
  // WindowProc.
  SubclassWindow(h);
  m_pfnSuper = nullptr;
  SendMessage(WM_INITDIALOG, 0, 0);
  return true;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Destroyed, a modeless dialog takes no more actions at the prompts; its player stays until
  // the dialog goes, as an action of its own may be what destroyed it.
  if (message == WM_DESTROY && modeless_) kved::hideModeless(modeless_);
  // Shown again, it is the modeless dialog a prompt's {dialog ...} line goes to.
  if (message == WM_SHOWWINDOW && wParam && modeless_) kved::showModeless(modeless_);
  // The window's menu bar goes with it.
  if (message == WM_DESTROY)
    if (HMENU bar = ::GetMenu(m_hWnd)) ::DestroyMenu(bar), ::SetMenu(m_hWnd, nullptr);
  // A handler in the message map comes first; the virtual OnInitDialog runs when the map does not
  // take the message.
  if (message == WM_INITDIALOG) {
    LRESULT r = 0;
    if (OnWndMsg(message, wParam, lParam, &r)) return r;
    return OnInitDialog();
  }
  // A dialog's close box is its Cancel, unless the dialog takes the close itself.
  if (message == WM_CLOSE) {
    LRESULT r = 0;
    if (OnWndMsg(message, wParam, lParam, &r)) return r;
    // Sent as a Cancel command instead of calling OnCancel directly, so a mapped handler for
    // IDCANCEL also sees the close box. Nothing is destroyed here: OnCancel decides that.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  if (message == WM_NEXTDLGCTL) {
    LRESULT r = 0;
    if (OnWndMsg(message, wParam, lParam, &r)) return r;
    // A nonzero low word of lParam means wParam is the window to go to; otherwise wParam is a
    // direction, zero for the next tab stop and nonzero for the previous one.
    HWND to = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                             : ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), wParam != 0);
    if (!to) return 0;
    ::SetFocus(to);
    // Given the focus so, an edit has its whole text selected.
    if (::GetFocus() == to && kvwin::toLower(kvwin::windowClass(to)) == L"edit")
      ::SendMessageW(to, EM_SETSEL, 0, -1);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

INT_PTR CDialog::DoModal() {
  // The owner (the main window when no parent is given) takes no input while the dialog runs,
  // and is given it back when the dialog ends.
  HWND owner = m_pParentWnd && m_pParentWnd->m_hWnd ? m_pParentWnd->m_hWnd : adsw_acadMainWnd();
  // The earlier state is remembered because an outer dialog may have disabled the same owner
  // already. The inner one must then leave it disabled when it ends.
  const BOOL ownerEnabled = ::IsWindowEnabled(owner);
  if (ownerEnabled) ::EnableWindow(owner, FALSE);
  if (!build(true)) {
    // A dialog that could not be built must still give the owner its input back; -1 tells the
    // caller it never ran.
    if (ownerEnabled) ::EnableWindow(owner, TRUE);
    return -1;
  }
  // Shown once it is set up, whatever its template says.
  if (!ended_ && m_hWnd) ::ShowWindow(m_hWnd, SW_SHOW);
  KvDialogPlayer player(*this);
  kved::playDialog(player);
  // Copied before the window goes, so handlers that run during its destruction cannot change the
  // answer. EndDialog leaves a modal window standing, which is why it is destroyed here.
  int result = result_;
  if (m_hWnd) DestroyWindow();
  if (ownerEnabled) ::EnableWindow(owner, TRUE);
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  templateId_ = templateId;
  templateName_.clear();
  m_pParentWnd = parent;
  // Shown only when its template has WS_VISIBLE; the caller shows it otherwise.
  if (!build(false)) return FALSE;
  // A child dialog is played as part of the dialog it sits in.
  if (kvwin::windowStyle(m_hWnd) & WS_CHILD) return TRUE;
  // The object may have been created before: the player from that time is taken off the stack and
  // freed before a new one replaces it.
  kved::hideModeless(modeless_);
  delete modeless_;
  // Owned by this dialog through modeless_ and freed by the next Create or the destructor. It is
  // kept when the window is destroyed, as WindowProc explains.
  auto* player = new KvDialogPlayer(*this);
  modeless_ = player;
  kved::showModeless(player);
  kved::writeTranscriptLine(L"Dialog " + player->name() + L" (modeless):");
  kved::writeTranscript(player->describe());
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  // Fills the controls from the member variables, and is also when DDX_Control first attaches
  // control objects. An override that skips the base call loses both.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When a field is refused, Fail breaks off the exchange and UpdateData returns false, so the
  // dialog stays open for a correction.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// For a modal dialog this only records the result; DoModal destroys the window once the player
// returns. A modeless window goes at once, after the flags are set, so running() is already false
// while it is being destroyed.
void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (!modal_ && m_hWnd) DestroyWindow();
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The message map has first say, so a mapped handler for IDOK or IDCANCEL replaces the call to
  // OnOK or OnCancel.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  // BN_CLICKED is 0, and a menu command also has 0 in its high word, so a menu item with the id
  // IDOK or IDCANCEL passes this test too.
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDOK) return OnOK(), TRUE;
  if (LOWORD(wParam) == IDCANCEL) return OnCancel(), TRUE;
  return FALSE;
}

// ---------------------------------------------------------------------------------------------

// The boxes of the framework carry the program's name: a program's own application object
// names it, a plug-in's boxes are the host's.
static LPCWSTR frameworkCaption() {
  CWinApp* app = AfxGetApp();
  return app && app->m_pszAppName && *app->m_pszAppName ? app->m_pszAppName : L"kvhost";
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
  // Just a null caption is replaced; an empty one is passed on as it is.
  return MessageBoxW(m_hWnd, text, caption ? caption : frameworkCaption(), type);
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
  HWND owner = ::GetActiveWindow();
  return MessageBoxW(owner, text, frameworkCaption(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  CString s;
  s.LoadString(stringId);
  return AfxMessageBox(s, type, helpId);
}

// Never returns null, because Fail throws. The id is kept so that a later Fail, from a parse or a
// DDV check, knows which control to go back to.
HWND CDataExchange::PrepareCtrl(int id) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (!h) {
    kved::writeTranscriptLine(L"Dialog control " + std::to_wstring(id) + L" is missing.");
    Fail();
  }
  m_idLastControl = id;
  return h;
}

// Always ends in the exception, so code after a call to it runs for accepted values alone, and the
// fields further on are not exchanged. When saving, the focus first goes to the last prepared
// control with its text selected, ready to be typed over.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
    if (h) {
      ::SetFocus(h);
      SendMessageW(h, EM_SETSEL, 0, -1);
    }
  }
  throw CUserException();
}

namespace {
std::wstring controlText(HWND h) {
  CString s;
  CWnd::FromHandle(h)->GetWindowText(s);
  return s.str();
}

// Succeeds when the whole text, apart from blanks at the ends, is a number. " 42 " gives 42; "4.5"
// read as an integer stops at the point and fails, and so does an empty field. v may be changed
// even on failure, so callers pass a local.
bool parseWhole(const std::wstring& t, double& v, bool integer) {
  std::wstring s = t;
  while (!s.empty() && s.front() == L' ') s.erase(0, 1);
  while (!s.empty() && s.back() == L' ') s.pop_back();
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  v = integer ? static_cast<double>(std::wcstol(s.c_str(), &end, 10))
              : std::wcstod(s.c_str(), &end);
  return end && *end == 0;
}
}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = CString(controlText(h));
  else
    SetWindowTextW(h, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    // The number is held as a double and checked against the limits of int before it is narrowed.
    // The member keeps its old value when the text is refused.
    if (!parseWhole(controlText(h), v, true) || v < -2147483648.0 || v > 2147483647.0) {
      AfxMessageBox(L"Enter an integer.");
      dx->Fail();
    }
    value = static_cast<int>(v);
  } else {
    SetWindowTextW(h, std::to_wstring(value).c_str());
  }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  int v = static_cast<int>(value);
  // The signed version does the reading and reports text that is no number; what is left to catch
  // here is a negative value, such as -1, which it accepts.
  DDX_Text(dx, id, v);
  if (dx->m_bSaveAndValidate) {
    if (v < 0) {
      AfxMessageBox(L"Enter a positive integer.");
      dx->Fail();
    }
    value = static_cast<UINT>(v);
  }
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    double v = 0;
    if (!parseWhole(controlText(h), v, false)) {
      AfxMessageBox(L"Enter a number.");
      dx->Fail();
    }
    value = v;
  } else {
    wchar_t buf[64];
    // Fifteen significant digits keep a value such as 0.1 showing as 0.1, without the stray digits
    // of its binary form.
    swprintf(buf, 64, L"%.15g", value);
    SetWindowTextW(h, buf);
  }
}

// The value is the check state itself: 0 clear, 1 checked, 2 undetermined for a three-state box.
void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(SendMessageW(h, BM_GETCHECK, 0, 0));
  else
    SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  int index = 0;
  if (dx->m_bSaveAndValidate) value = -1;
  // The id is that of the group's first button. The walk follows the sibling order up to the next
  // control with WS_GROUP, and every sibling on the way adds one to the index. With the third one
  // checked the value is 2; none checked gives -1, and loading -1 clears them all.
  for (HWND s = h; s; s = GetWindow(s, GW_HWNDNEXT), ++index) {
    if (s != h && (kvwin::windowStyle(s) & WS_GROUP)) break;
    if (dx->m_bSaveAndValidate) {
      if (SendMessageW(s, BM_GETCHECK, 0, 0)) value = index;
    } else {
      SendMessageW(s, BM_SETCHECK, index == value ? 1 : 0, 0);
    }
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // The exchange runs many times in a dialog's life, but a control object is attached once; later
  // passes leave here.
  if (control.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  control.SubclassWindow(h);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minVal, int maxVal) {
  // Nothing is checked while loading, and both limits are allowed. Call it right after the
  // DDX_Text of the same field, since Fail returns the focus to the last prepared control.
  if (!dx->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  wchar_t buf[128];
  swprintf(buf, 128, L"Enter an integer between %d and %d.", minVal, maxVal);
  AfxMessageBox(buf);
  dx->Fail();
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minVal, double maxVal) {
  // Written as "inside the limits" so that a NaN is refused: wcstod accepts the text "nan", and
  // both comparisons are false for it.
  if (!dx->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  wchar_t buf[160];
  swprintf(buf, 160, L"Enter a number between %g and %g.", minVal, maxVal);
  AfxMessageBox(buf);
  dx->Fail();
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  // A text of exactly the given length passes: with a limit of 8, eight characters are accepted
  // and nine are refused.
  if (!dx->m_bSaveAndValidate || value.GetLength() <= count) return;
  wchar_t buf[96];
  swprintf(buf, 96, L"Enter no more than %d characters.", count);
  AfxMessageBox(buf);
  dx->Fail();
}
