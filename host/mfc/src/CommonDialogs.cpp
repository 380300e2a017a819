// The file dialog over the host's file prompt, and the font dialog as a dialog of its own.
#include <cmath>
#include <cwchar>

#include "core/Resbuf.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "mfc/afxdlgs.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Files.h"
#include "win/MessageBox.h"

// Lets the user pick a file through the host's prompt and a font through a dialog built in code.
// The CFileDialog constructor splits the filter and fills m_ofn; DoModal reads m_ofn again, so a
// title or flags set in between count, and stores the accepted path that the name getters cut up.
// CFontDialog turns a LOGFONTW into control contents in OnInitDialog, and OnOK checks those
// contents before it writes them back to m_lf, m_cf and style_.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defExt, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent)
    : open_(openFileDialog != FALSE),
      defExt_(defExt ? defExt : L""),
      fileName_(fileName ? fileName : L""),
      filter_(filter ? filter : L"") {
  // The pieces between bars pair up as text and patterns; "||" ends the list.
  std::vector<std::wstring> pieces;
  std::wstring piece;
  for (std::size_t i = 0; i < filter_.size(); ++i) {
    if (filter_[i] != L'|') {
      piece += filter_[i];
      continue;
    }
    // An empty piece means two bars in a row, or a bar at the very start, and nothing after it is
    // read.
    if (piece.empty()) break;
    pieces.push_back(piece);
    piece.clear();
  }
  // A filter that lacks the closing bars still gets its last piece.
  if (!piece.empty()) pieces.push_back(piece);
  // "Drawings|*.dwg|All|*.*||" gives four pieces and so two pairs. An odd piece at the end has no
  // pattern and is dropped.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
    filters_.emplace_back(pieces[i], pieces[i + 1]);
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  // This pointer and lpstrDefExt below point into the object's own strings, so they hold only
  // while those strings stay unchanged.
  m_ofn.lpstrFilter = filter_.c_str();
  m_ofn.nFilterIndex = 1;
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = defExt_.c_str();
}

INT_PTR CFileDialog::DoModal() {
  std::wstring title = m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? m_ofn.lpstrTitle
                       : open_                               ? L"Open"
                                                             : L"Save As";
  std::wstring types;
  for (const auto& f : filters_) types += (types.empty() ? L"" : L"; ") + f.first;
  if (!types.empty()) kved::writeTranscriptLine(title + L": files of type " + types);
  // Saving asks before it replaces a file when told to; opening wants a file that exists.
  int flags = open_ ? 0 : ((m_ofn.Flags & OFN_OVERWRITEPROMPT) ? 1 : 1 | 32);
  // Goes round again only after the "File not found" message; a cancelled prompt or an accepted
  // path leaves it.
  for (;;) {
    resbuf rb{};
    if (acedGetFileD(title.c_str(), fileName_.empty() ? nullptr : fileName_.c_str(),
                     defExt_.empty() ? nullptr : defExt_.c_str(), flags, &rb) != RTNORM)
      return IDCANCEL;
    // The path is copied before the prompt's string is freed on the next line; a null string
    // becomes an empty path.
    std::wstring path = rb.resval.rstring ? rb.resval.rstring : L"";
    std::free(rb.resval.rstring);
    if (open_ && (m_ofn.Flags & OFN_FILEMUSTEXIST) &&
        GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
      MessageBoxW(m_ofn.hwndOwner,
                  (path + L"\nFile not found.\nCheck the file name and try again.").c_str(),
                  title.c_str(), MB_OK | MB_ICONWARNING);
      continue;
    }
    path_ = CString(path);
    return IDOK;
  }
}

CString CFileDialog::GetFileName() const {
  std::wstring p = path_.GetString();
  // Either kind of slash separates folders, and a path without one is the file name as a whole.
  std::size_t slash = p.find_last_of(L"\\/");
  return CString(slash == std::wstring::npos ? p : p.substr(slash + 1));
}

CString CFileDialog::GetFileExt() const {
  std::wstring n = GetFileName().GetString();
  // The last dot counts: "plan.v2.dwg" has the extension "dwg" and, in GetFileTitle, the title
  // "plan.v2". Without a dot the extension is empty and the title is the full name.
  std::size_t dot = n.find_last_of(L'.');
  return CString(dot == std::wstring::npos ? L"" : n.substr(dot + 1));
}

CString CFileDialog::GetFileTitle() const {
  std::wstring n = GetFileName().GetString();
  std::size_t dot = n.find_last_of(L'.');
  return CString(dot == std::wstring::npos ? n : n.substr(0, dot));
}

// ---------------------------------------------------------------------------------------------

namespace {

// The order is a code: add 1 for italic and 2 for bold. OnInitDialog and OnOK both compute with
// these indexes, so reordering the names would change the font that is chosen.
const wchar_t* const kStyles[] = {L"Regular", L"Italic", L"Bold", L"Bold Italic"};

const kvwin::DialogTemplate& fontTemplate() {
  // Built once and kept for the life of the program, so the pointer each dialog holds in
  // ownTemplate_ stays valid.
  static const kvwin::DialogTemplate t = [] {
    kvwin::DialogTemplate d;
    d.id = 1543;
    d.caption = L"Font";
    d.cx = 300, d.cy = 160;
    auto add = [&](const wchar_t* cls, const wchar_t* text, int id, DWORD style, int x, int y,
                   int cx, int cy) {
      kvwin::DialogItem i;
      i.className = cls, i.text = text, i.id = id, i.style = style | WS_VISIBLE | WS_TABSTOP;
      i.x = x, i.y = y, i.cx = cx, i.cy = cy;
      d.items.push_back(i);
    };
    add(L"Static", L"&Font:", 1088, 0, 7, 7, 98, 9);
    add(L"ComboBox", L"", kFontFaceId, CBS_DROPDOWN | CBS_SORT, 7, 18, 98, 76);
    add(L"Static", L"Font st&yle:", 1089, 0, 110, 7, 74, 9);
    // This box must not be sorted, because its selection index is read as an index into kStyles.
    add(L"ComboBox", L"", kFontStyleId, CBS_DROPDOWNLIST, 110, 18, 74, 76);
    add(L"Static", L"&Size:", 1090, 0, 189, 7, 40, 9);
    add(L"ComboBox", L"", kFontSizeId, CBS_DROPDOWN, 189, 18, 40, 76);
    add(L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON, 238, 18, 52, 14);
    add(L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON, 238, 35, 52, 14);
    return d;
  }();
  return t;
}

}  // namespace

CFontDialog::CFontDialog(const LOGFONTW* initial, DWORD flags, CDC*, CWnd* parent)
    : CDialog(1543u, parent) {
  ownTemplate_ = &fontTemplate();
  m_lf.lfWeight = FW_NORMAL;
  wcsncpy(m_lf.lfFaceName, L"Arial", LF_FACESIZE - 1);
  m_lf.lfHeight = -13;  // 10 points on the 96 dpi screen
  if (initial) m_lf = *initial, flags |= CF_INITTOLOGFONTSTRUCT;
  // A caller's LOGFONTW may fill the whole array without a terminator, and the name is used as a
  // string later.
  m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
  m_cf.lStructSize = sizeof(m_cf);
  m_cf.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_cf.lpLogFont = &m_lf;
  m_cf.Flags = flags;
  // In tenths of a point: a height of 13 pixels gives 13 x 720 / 96 = 97.5, rounded to 98, or 9.8
  // points. Without an initial font it is 100, for 10 points.
  m_cf.iPointSize =
      initial ? static_cast<INT>(std::lround(std::abs(m_lf.lfHeight) * 720.0 / 96.0)) : 100;
}

INT_PTR CFontDialog::DoModal() {
  m_cf.lpLogFont = &m_lf;
  return CDialog::DoModal();
}

BOOL CFontDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND face = ::GetDlgItem(m_hWnd, kFontFaceId), style = ::GetDlgItem(m_hWnd, kFontStyleId),
       size = ::GetDlgItem(m_hWnd, kFontSizeId);
  for (const wchar_t* f : {L"Arial", L"Courier New", L"Times New Roman"})
    ::SendMessageW(face, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
  ::SetWindowTextW(face, m_lf.lfFaceName);
  for (const wchar_t* s : kStyles)
    ::SendMessageW(style, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  // Bold italic gives 2 + 1 = 3. Weights below FW_BOLD, semibold among them, show as not bold.
  int st = (m_lf.lfWeight >= FW_BOLD ? 2 : 0) + (m_lf.lfItalic ? 1 : 0);
  ::SendMessageW(style, CB_SETCURSEL, static_cast<WPARAM>(st), 0);
  for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    ::SendMessageW(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(pt).c_str()));
  int tenths = m_cf.iPointSize;
  std::wstring shown = std::to_wstring(tenths / 10);
  // The decimal appears only when needed: 98 is shown as "9.8" and 100 as "10".
  if (tenths % 10) shown += L"." + std::to_wstring(tenths % 10);
  ::SetWindowTextW(size, shown.c_str());
  return TRUE;
}

void CFontDialog::OnOK() {
  std::wstring face = kvwin::windowText(::GetDlgItem(m_hWnd, kFontFaceId));
  std::wstring sizeText = kvwin::windowText(::GetDlgItem(m_hWnd, kFontSizeId));
  wchar_t* end = nullptr;
  double size = std::wcstod(sizeText.c_str(), &end);
  // The number must take up the entire text, so "12pt" is refused because end stops at the "p".
  bool sized = !sizeText.empty() && end && *end == 0 && size >= 1 && size <= 1638;
  // The name must be shorter than LF_FACESIZE to leave room for its terminator in lfFaceName.
  if (face.empty() || face.size() >= LF_FACESIZE || !sized) {
    // As the platform's dialog: a message, the dialog stays open on the faulty field.
    MessageBoxW(m_hWnd,
                face.empty() || face.size() >= LF_FACESIZE
                    ? L"There is no font with that name.\nChoose a font from the list."
                    : L"Size must be a number between 1 and 1638.",
                L"Font", MB_OK | MB_ICONWARNING);
    ::SetFocus(::GetDlgItem(m_hWnd, sized ? kFontFaceId : kFontSizeId));
    return;
  }
  int st = static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, kFontStyleId), CB_GETCURSEL, 0, 0));
  // With no style selected CB_GETCURSEL gives a negative value, which must not index kStyles;
  // Regular is taken.
  if (st < 0) st = 0;
  style_ = kStyles[st];
  // Clearing the full array first terminates the new name and leaves nothing of a longer old one
  // behind it.
  std::fill(std::begin(m_lf.lfFaceName), std::end(m_lf.lfFaceName), L'\0');
  std::copy(face.begin(), face.end(), m_lf.lfFaceName);
  m_lf.lfWeight = st >= 2 ? FW_BOLD : FW_NORMAL;
  m_lf.lfItalic = (st % 2) ? 1 : 0;
  m_cf.iPointSize = static_cast<INT>(std::lround(size * 10));
  // For 10 points, 10 x 96 / 72 = 13.33 gives -13. The minus sign asks for character height rather
  // than cell height.
  m_lf.lfHeight = -static_cast<LONG>(std::lround(size * 96.0 / 72.0));
  // Comes last, so that the results are in place before the base class ends the dialog.
  CDialog::OnOK();
}
