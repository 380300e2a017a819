#include "ed/HostDialogs.h"

#include <cwctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Script.h"
#include "ed/Transcript.h"
#include "ed/src/EditorState.h"
#include "gi/GiPicture.h"
#include "gi/GiResolver.h"
#include "win/MessageBox.h"
#include "win/Resources.h"
#include "win/Paths.h"
#include "win/Codepage.h"

namespace {

// The next answer for a dialog; false when there is none (the dialog is cancelled).
bool nextAnswer(const std::wstring& title, kved::ScriptAnswer& a) {
  kved::detail::showPromptText((L"\n" + title + L": ").c_str());
  std::wstring line;
  if (!kved::popInput(line)) {
    kved::detail::cancelPrompt(true);
    return false;
  }
  a = kved::parseAnswer(line);
  kved::detail::echoAnswer(a.line);
  return true;
}

const wchar_t* const kColourNames[] = {L"red",  L"yellow",  L"green", L"cyan",
                                       L"blue", L"magenta", L"white"};

int colourByName(const std::wstring& word) {
  std::wstring w = kvwin::toLower(word);
  if (w == L"bylayer") return 256;
  if (w == L"byblock") return 0;
  for (int k = 0; k < 7; ++k)
    if (w == kColourNames[k]) return k + 1;
  bool digits = !w.empty() && w.size() <= 3;
  for (wchar_t c : w) digits = digits && std::iswdigit(c);
  return digits ? std::stoi(w) : -1;
}

// A colour's number and what a person sees for it ("3 (green)", "256 (BYLAYER)").
std::wstring colourShown(int c) {
  if (c == 257) return L"undetermined";
  std::wstring n = std::to_wstring(c);
  if (c == 256) return n + L" (BYLAYER)";
  if (c == 0) return n + L" (BYBLOCK)";
  if (c >= 1 && c <= 7) return n + L" (" + kColourNames[c - 1] + L")";
  return n;
}

// Why a colour the user gave cannot be chosen; empty when it can.
std::wstring colourRefusal(int c, bool allowMeta) {
  if (c < 0 || c > 256) return L"Invalid color.";
  if ((c == 0 || c == 256) && !allowMeta) return L"BYLAYER and BYBLOCK are not allowed here.";
  return {};
}

// The colour dialog played as a dialog: tile "color" takes a number, bylayer, byblock or a
// colour's name; OK keeps what it shows, Cancel leaves the caller's colour alone.
class ColourDialog : public kved::OpenDialog {
 public:
  ColourDialog(int colour, bool allowMeta) : colour_(colour), allowMeta_(allowMeta) {}
  std::wstring name() const override { return L"select_color"; }
  std::wstring describe() const override {
    return L"  title \"Select Color\"" +
           std::wstring(allowMeta_ ? L"" : L" (no BYLAYER or BYBLOCK)") + L"\n  color = \"" +
           colourShown(colour_) + L"\"\n  button accept \"OK\"\n  button cancel \"Cancel\"\n";
  }
  kved::DialogActionResult apply(const kved::DialogAction& a) override {
    using V = kved::DialogVerb;
    const bool press = a.verb == V::Press && a.words.empty();
    if (a.verb == V::Ok || (press && a.target == L"accept")) {
      end(1);
      return {true, L"status 1"};
    }
    if (a.verb == V::Cancel || a.verb == V::Close || (press && a.target == L"cancel")) {
      end(0);
      return {true, L"status 0"};
    }
    if (a.verb != V::Set) return {false, L"the colour dialog takes set color, ok or cancel"};
    if (a.target != L"color") return {false, L"the dialog has no tile " + a.target};
    const std::wstring text = a.words.empty() ? L"" : a.words.back().text;
    const int c = colourByName(text);
    std::wstring why = colourRefusal(c, allowMeta_);
    if (!why.empty()) return {false, why};
    colour_ = c;
    return {true, L"color = \"" + colourShown(c) + L"\""};
  }
  // The title, a swatch of the colour (an outline with its name for BYLAYER, BYBLOCK or
  // undetermined) and the two buttons, on a black ground in pixels from the top left.
  bool writePicture(const std::wstring& path) const override {
    kvgi::Record record;
    auto add = [&](kvgi::PrimitiveKind kind, int colour, std::vector<AcGePoint3d> points) {
      kvgi::Primitive p;
      p.kind = kind;
      p.closed = kind != kvgi::PrimitiveKind::kText;
      p.traits.color.setColorIndex(static_cast<Adesk::Int16>(colour));
      if (kind == kvgi::PrimitiveKind::kPolygon) p.traits.fillType = kAcGiFillAlways;
      p.points = std::move(points);
      record.primitives.push_back(p);
      return &record.primitives.back();
    };
    auto box = [&](int x, int y, int w, int h, int colour, bool fill) {
      add(fill ? kvgi::PrimitiveKind::kPolygon : kvgi::PrimitiveKind::kPolyline, colour,
          {AcGePoint3d(x, -y, 0), AcGePoint3d(x + w, -y, 0), AcGePoint3d(x + w, -y - h, 0),
           AcGePoint3d(x, -y - h, 0)});
    };
    auto text = [&](int x, int y, const std::wstring& s) {
      kvgi::Primitive* p = add(kvgi::PrimitiveKind::kText, 7, {});
      p->center = AcGePoint3d(x, -y, 0);
      p->height = 10;
      p->text = s;
    };
    box(0, 0, 200, 120, 8, false);
    text(8, 16, L"Select Color");
    const bool plain = colour_ >= 1 && colour_ <= 255;
    box(8, 28, 80, 40, plain ? colour_ : 7, plain);
    text(96, 52, colourShown(colour_));
    box(8, 88, 60, 20, 7, false);
    text(16, 102, L"OK");
    box(80, 88, 60, 20, 7, false);
    text(88, 102, L"Cancel");
    kvgi::PictureOptions options;
    options.width = 216;
    options.height = 136;
    options.blackBackground = true;
    options.fitExtents = false;
    options.windowMin = AcGePoint2d(-8, -128);
    options.windowMax = AcGePoint2d(208, 8);
    kvgi::PictureFormat format = kvgi::PictureFormat::kPng;
    kvgi::formatFromPath(path, format);
    return kvgi::writePicture(record, path, format, options) == Acad::eOk;
  }
  bool running() const override { return running_; }
  void end(int status) override {
    running_ = false;
    status_ = status;
  }
  int status() const override { return status_; }
  int colour() const { return colour_; }

 private:
  int colour_;
  bool allowMeta_;
  bool running_ = true;
  int status_ = 0;
};

// A message box answered by the scripted user: {msgbox BUTTON} of its buttons; no answer, or a
// line that is not one (left in the queue), takes the default button.
int answerMessageBox(const std::wstring& text, const std::wstring& caption, UINT type) {
  const std::vector<std::wstring> buttons = kvwin::messageBoxButtons(type);
  std::wstring shown;
  for (const std::wstring& b : buttons) shown += (shown.empty() ? L"" : L" ") + b;
  kved::writeTranscriptLine(L"[" + (caption.empty() ? std::wstring(L"Message") : caption) + L"] " +
                            text + L" (" + shown + L")");
  const int fallback = kvwin::messageBoxDefault(type);
  for (;;) {
    std::wstring line;
    if (!kved::popInput(line)) {
      kved::writeTranscriptLine(L"  default button");
      return fallback;
    }
    if (kved::playWindowLine(line)) continue;
    kved::ScriptAnswer a = kved::parseAnswer(line);
    if (a.kind == kved::AnswerKind::Escape) {
      kved::writeTranscriptLine(L"  {esc}");
      for (const std::wstring& b : buttons)
        if (b == L"cancel") return IDCANCEL;
      return fallback;
    }
    if (a.kind != kved::AnswerKind::MessageBox) {
      kved::pushInputFront(line);
      kved::writeTranscriptLine(L"  default button");
      return fallback;
    }
    kved::writeTranscriptLine(L"  " + a.line);
    for (const std::wstring& b : buttons)
      if (b == a.words[0]) return kvwin::messageBoxAnswer(b);
    kved::detail::tellUser(L"The box has no button " + a.words[0] + L".");
  }
}

// The command id of a popup menu's item of that id or text ("&" ignored, case-blind), in the
// menu or its submenus; 0 when none.
int popupItem(HMENU menu, const std::wstring& wanted, std::wstring& shown) {
  auto plain = [](const std::wstring& t) {
    std::wstring out;
    for (wchar_t c : t)
      if (c != L'&') out += c;
    return kvwin::toLower(out);
  };
  int found = 0;
  for (int k = 0, n = GetMenuItemCount(menu); k < n; ++k) {
    UINT state = GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    wchar_t text[256] = L"";
    GetMenuStringW(menu, static_cast<UINT>(k), text, 256, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, k)) {
      shown += std::wstring(shown.empty() ? L"" : L", ") + text + L" >";
      if (int id = popupItem(sub, wanted, shown); id && !found) found = id;
      continue;
    }
    int id = static_cast<int>(GetMenuItemID(menu, k));
    shown += (shown.empty() ? L"" : L", ") + std::to_wstring(id) + L" " + text;
    if (!found && (std::to_wstring(id) == wanted || plain(text) == plain(wanted))) found = id;
  }
  return found;
}

// A popup menu answered by the scripted user: {popup ID|TEXT}; no answer, or a line that is
// not one (left in the queue), dismisses the menu.
int answerPopupMenu(HMENU menu) {
  for (;;) {
    std::wstring shown;
    popupItem(menu, L"", shown);
    kved::writeTranscriptLine(L"[Menu] " + shown);
    std::wstring line;
    if (!kved::popInput(line)) {
      kved::writeTranscriptLine(L"  dismissed");
      return 0;
    }
    kved::ScriptAnswer a = kved::parseAnswer(line);
    if (a.kind != kved::AnswerKind::Popup) {
      if (a.kind != kved::AnswerKind::Escape) kved::pushInputFront(line);
      kved::writeTranscriptLine(L"  dismissed");
      return 0;
    }
    kved::writeTranscriptLine(L"  " + a.line);
    if (int id = popupItem(menu, a.text, shown)) return id;
    kved::detail::tellUser(L"The menu has no item " + a.text + L".");
  }
}

// The editor answers message boxes and popup menus from the time it is loaded.
const bool kMessageBoxesAnswered = [] {
  kved::answerBoxesAndMenusFromScript();
  return true;
}();

kved::LibraryFinder& finder() {
  static kved::LibraryFinder f = nullptr;
  return f;
}

bool isAbsolute(const std::wstring& p) {
  return (!p.empty() && (p[0] == L'\\' || p[0] == L'/')) || (p.size() > 1 && p[1] == L':');
}

}  // namespace

void kved::setLibraryFinder(LibraryFinder f) { finder() = f; }

void kved::answerBoxesAndMenusFromScript() {
  kvwin::setMessageBoxAnswerer(&answerMessageBox);
  kvwin::setPopupMenuAnswer(&answerPopupMenu);
}

int acedGetFileD(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, int flags,
                 resbuf* result) {
  if (!result) return RTERROR;
  std::wstring t = title && *title ? title : (flags & 1 ? L"Create file" : L"Select file");
  kved::ScriptAnswer a;
  for (;;) {
    if (!nextAnswer(t, a)) return RTCAN;
    std::wstring path;
    if (a.kind == kved::AnswerKind::Escape ||
        (a.kind == kved::AnswerKind::File && a.text.empty())) {
      kved::writeTranscriptLine(L"*Cancel*");
      return RTCAN;
    }
    const bool inFolder = (flags & 16) != 0;
    if (a.kind == kved::AnswerKind::File || a.kind == kved::AnswerKind::Text)
      path = a.text;
    else if (a.kind == kved::AnswerKind::Empty && !inFolder)
      path = defawlt ? defawlt : L"";
    if (path.empty()) {
      kved::detail::tellUser(L"Choose a file, or {file} to cancel.");
      continue;
    }
    // The dialog opened in the default's folder: a relative name is taken there.
    if (inFolder && defawlt && *defawlt && !isAbsolute(path)) {
      std::wstring folder = defawlt;
      if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
      path = folder + path;
    }
    // A name without a suffix takes the dialog's (first) extension.
    std::wstring e = ext ? ext : L"";
    e = e.substr(0, e.find(L';'));
    std::size_t slash = path.find_last_of(L"\\/");
    std::size_t dot = path.find_last_of(L'.');
    if (!e.empty() && e != L"*" &&
        (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)))
      path += L"." + e;
    // A file to open that is not where the name says is searched along the library path.
    std::error_code missing;
    if ((flags & 8) && !(flags & 1) && finder() &&
        !std::filesystem::exists(kvwin::hostPath(path), missing)) {
      std::wstring found = finder()(path);
      if (!found.empty()) path = found;
    }
    // A new file that exists already asks before it is replaced (flag 32 turns that off).
    std::error_code ec;
    if ((flags & 1) && !(flags & 32) && std::filesystem::exists(kvwin::hostPath(path), ec) &&
        MessageBoxW(nullptr, (path + L" already exists.\nDo you want to replace it?").c_str(),
                    t.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
      continue;
    result->restype = RTSTR;
    result->resval.rstring = kvcore::rbDupString(path.c_str());
    return RTNORM;
  }
}

Adesk::Boolean acedSetColorDialog(int& nColor, Adesk::Boolean bAllowMetaColor, int) {
  // A dialog action (or nothing left to answer) plays the dialog; a plain line answers it
  // as typed text.
  std::wstring first;
  const bool any = kved::popInput(first);
  if (any) kved::pushInputFront(first);
  if (!any || kved::isDialogLine(first)) {
    ColourDialog dialog(nColor, bAllowMetaColor);
    if (kved::playDialog(dialog) != 1) return false;
    nColor = dialog.colour();
    return true;
  }
  kved::ScriptAnswer a;
  for (;;) {
    if (!nextAnswer(L"Select Color", a)) return false;
    if (a.kind == kved::AnswerKind::Escape) {
      kved::writeTranscriptLine(L"*Cancel*");
      return false;
    }
    if (a.kind == kved::AnswerKind::Empty) return true;
    int c = a.kind == kved::AnswerKind::Text ? colourByName(a.text) : -1;
    std::wstring why = colourRefusal(c, bAllowMetaColor);
    if (why.empty()) {
      nColor = c;
      return true;
    }
    kved::detail::tellUser(why);
  }
}

Adesk::UInt32 acedGetRGB(int color) {
  Adesk::UInt8 r = 0, g = 0, b = 0;
  if (color < 0 || color > 255)
    return 0;  // BYLAYER, BYBLOCK and beyond have no colour of their own
  kvgi::aciToRgb(color, r, g, b);
  return static_cast<Adesk::UInt32>(r) | static_cast<Adesk::UInt32>(g) << 8 |
         static_cast<Adesk::UInt32>(b) << 16;
}
