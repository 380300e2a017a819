/*
 * Plays dialogs from queued lines of text: it parses actions in braces, applies them to an open
 * dialog and writes what happened to the transcript. playDialog runs one dialog until it ends or
 * its input gives out, while playModelessLine and playWindowLine each handle a single line for a
 * modeless dialog or a top window. The parser checks the form of an action; whether it can be
 * carried out is decided by the dialog's apply. A shared player state holds the open dialogs, the
 * count of refusals and the guard against endless reopening. Once that guard trips, further
 * dialogs end at once until resetDialogSession is called.
 */
#include "ed/DialogStack.h"

#include <cwctype>
#include <filesystem>

#include "ed/CommandLine.h"
#include "ed/Script.h"
#include "ed/Transcript.h"
#include "ed/src/EditorState.h"
#include "win/Codepage.h"
#include "win/Windows.h"

namespace kved {
namespace {

struct PlayerState {
  // Dialogs being played, the innermost last. The pointers are not owned; taking one out deletes
  // nothing.
  std::vector<OpenDialog*> stack;
  // Modeless dialogs, the one shown last at the end; not owned either.
  std::vector<OpenDialog*> modeless;
  // Counts lines that did not parse, named a dialog or window that was not found, or were turned
  // down by the dialog. A picture that fails is not counted.
  int refused = 0;
  int emptyOpenings = 0;  // openings in a row that found no input left
  bool stopped = false;
  int pictures = 0;
  std::wstring pictureFolder;
};

PlayerState& player() {
  static PlayerState s;
  return s;
}

// The twentieth opening in a row with an empty queue stops the session; one opening with input
// pending sets the count back to 0.
constexpr int kLoopLimit = 20;

std::wstring trim(const std::wstring& s) {
  std::size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return {};
  std::size_t e = s.find_last_not_of(L" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Reads one word at i (quoted or up to a blank); false for an open quote.
bool readWord(const std::wstring& s, std::size_t& i, DialogWord& w) {
  while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
  w = {};
  if (i < s.size() && s[i] == L'"') {
    // Set even for an empty or unclosed quote, so a caller can tell "" from a missing word.
    w.quoted = true;
    ++i;
    while (i < s.size() && s[i] != L'"') {
      // Inside quotes a backslash takes the next character as it is, so "a\"b" gives a"b. In an
      // unquoted word the backslash is an ordinary character.
      if (s[i] == L'\\' && i + 1 < s.size()) ++i;
      w.text += s[i++];
    }
    if (i >= s.size()) return false;
    ++i;
    return true;
  }
  while (i < s.size() && s[i] != L' ' && s[i] != L'\t') w.text += s[i++];
  // At the end of the line this also returns true, with an empty text, so callers that need a word
  // must test for that.
  return true;
}

// The rest of the line from i as one word: unquoted when it is exactly one quoted text.
bool restWord(const std::wstring& s, std::size_t i, DialogWord& w) {
  // The limit keeps substr from throwing when i lies beyond the end.
  std::wstring rest = trim(s.substr(std::min(i, s.size())));
  w = {};
  if (!rest.empty() && rest[0] == L'"') {
    std::size_t j = 0;
    if (!readWord(rest, j, w)) return false;
    if (trim(rest.substr(j)).empty()) return true;
    // More text follows the closing quote, so the rest is taken as written: "a" b keeps its quote
    // marks, while "a" alone gives a.
    w = {};
  }
  w.text = rest;
  return true;
}

bool isInteger(const std::wstring& s) {
  // Nine digits at most keep the value inside a 32-bit int. Signs are refused as well, so a
  // negative number does not pass.
  if (s.empty() || s.size() > 9) return false;
  for (wchar_t c : s)
    if (!std::iswdigit(c)) return false;
  return true;
}

std::wstring verbName(DialogVerb v) {
  // The verb's value is the index here, so the order must follow the enumerators of DialogVerb.
  static const wchar_t* names[] = {L"set",     L"pick",  L"press", L"ok",   L"cancel",
                                   L"picture", L"edit",  L"cell",  L"spin", L"click",
                                   L"menu",    L"close", L"key"};
  return names[static_cast<int>(v)];
}

bool stopping() { return player().stopped; }

// {dialog picture FILE} of the dialog, or of the one it has that {dialog in WINDOW} names.
bool pictureOf(const OpenDialog& dialog, const DialogAction& action) {
  const std::wstring& file = action.words[0].text;
  return action.window.empty() ? dialog.writePicture(file)
                               : dialog.writeWindowPicture(action.window, file);
}

// Does nothing unless a picture folder is set. A failure is told in the transcript and does not
// stop the dialog.
void writeStartPicture(OpenDialog& dialog) {
  PlayerState& s = player();
  if (s.pictureFolder.empty()) return;
  wchar_t number[16];
  // The number keeps dialogs of the same name apart and the files in order of opening, starting
  // with 001- in a new session.
  std::swprintf(number, 16, L"%03d-", ++s.pictures);
  std::wstring file = number + dialog.name() + L".png";
  // Characters that Windows does not allow in file names become underscores: a dialog named A/B
  // gives 001-A_B.png.
  for (wchar_t& c : file)
    if (c == L'/' || c == L'\\' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
        c == L'>' || c == L'|')
      c = L'_';
  std::error_code ec;
  // The error code is not looked at; a folder that could not be made shows up as a failed picture
  // below.
  std::filesystem::create_directories(kvwin::toUtf8(s.pictureFolder), ec);
  std::wstring path = s.pictureFolder + L"/" + file;
  if (!dialog.writePicture(path)) writeTranscriptLine(L"** The picture " + path + L" failed **");
}

}  // namespace

OpenDialog::~OpenDialog() = default;

// The name asked for is trimmed and compared without regard to case.
bool OpenDialog::hasWindow(const std::wstring& window) const {
  return kvwin::toLower(trim(window)) == kvwin::toLower(name());
}

bool OpenDialog::writeWindowPicture(const std::wstring& window, const std::wstring& path) const {
  return hasWindow(window) && writePicture(path);
}

// Looks only at the braces and the first word. An action with an unknown verb therefore still
// counts as a dialog line, and playDialog refuses it instead of cancelling the dialog.
bool isDialogLine(const std::wstring& line) {
  std::wstring t = trim(line);
  if (t.size() < 2 || t.front() != L'{' || t.back() != L'}') return false;
  std::wstring inner = trim(t.substr(1, t.size() - 2));
  std::wstring head = kvwin::toLower(inner.substr(0, inner.find_first_of(L" \t")));
  return head == L"dialog" || head == L"esc";
}

// Accepts {esc} or {dialog VERB ...}, with "in WINDOW" optionally before the verb. On failure why
// holds the reason and action may be partly filled; playModelessLine uses the window from such an
// action to choose the dialog it names in the refusal.
bool parseDialogAction(const std::wstring& line, DialogAction& action, std::wstring& why) {
  action = {};
  action.line = trim(line);
  const std::wstring& t = action.line;
  if (!isDialogLine(t)) {
    why = L"not a dialog action";
    return false;
  }
  std::wstring inner = trim(t.substr(1, t.size() - 2));
  std::size_t i = 0;
  DialogWord head;
  readWord(inner, i, head);
  if (kvwin::toLower(head.text) == L"esc") {
    if (!trim(inner.substr(i)).empty()) {
      why = L"{esc} takes nothing";
      return false;
    }
    action.verb = DialogVerb::Cancel;
    return true;
  }
  DialogWord verb;
  if (!readWord(inner, i, verb) || verb.text.empty()) {
    why = L"{dialog} needs an action";
    return false;
  }
  // Only the unquoted word is the keyword; a quoted "in" goes on as the verb and is refused below.
  if (!verb.quoted && kvwin::toLower(verb.text) == L"in") {
    DialogWord window;
    // The verb is read a second time, so the code below sees the action and not the word "in".
    if (!readWord(inner, i, window) || window.text.empty() || !readWord(inner, i, verb) ||
        verb.text.empty()) {
      why = L"{dialog in} needs a dialog and an action";
      return false;
    }
    action.window = window.text;
  }
  std::wstring v = kvwin::toLower(verb.text);
  static const DialogVerb verbs[] = {DialogVerb::Set,   DialogVerb::Pick,   DialogVerb::Press,
                                     DialogVerb::Ok,    DialogVerb::Cancel, DialogVerb::Picture,
                                     DialogVerb::Edit,  DialogVerb::Cell,   DialogVerb::Spin,
                                     DialogVerb::Click, DialogVerb::Menu,   DialogVerb::Close,
                                     DialogVerb::Key};
  bool known = false;
  for (DialogVerb d : verbs)
    if (verbName(d) == v) action.verb = d, known = true;
  if (!known || verb.quoted) {
    why = L"{dialog " + verb.text + L"} is not a dialog action";
    return false;
  }
  const DialogVerb d = action.verb;
  if (d == DialogVerb::Ok || d == DialogVerb::Cancel || d == DialogVerb::Close) {
    if (!trim(inner.substr(i)).empty()) {
      why = L"{dialog " + v + L"} takes nothing";
      return false;
    }
    return true;
  }
  if (d == DialogVerb::Picture) {
    DialogWord file;
    // Takes the whole rest of the line, so a file name with blanks needs no quotes.
    if (!restWord(inner, i, file) || file.text.empty()) {
      why = L"{dialog picture} needs a file";
      return false;
    }
    action.words.push_back(file);
    return true;
  }
  DialogWord target;
  if (!readWord(inner, i, target) || target.text.empty()) {
    why = L"{dialog " + v + L"} needs a tile";
    return false;
  }
  action.target = target.text;
  action.targetQuoted = target.quoted;
  // Words before a text that runs to the end of the line.
  std::size_t leading = d == DialogVerb::Edit ? 1 : d == DialogVerb::Cell ? 2 : 0;
  // {dialog edit T 2 new text} gives the words 2 and new text; cell reads two numbers in the same
  // way before its text.
  for (std::size_t k = 0; k < leading; ++k) {
    DialogWord w;
    if (!readWord(inner, i, w) || w.text.empty() || !isInteger(w.text)) {
      why =
          L"{dialog " + v + L"} needs " + (d == DialogVerb::Edit ? L"a row" : L"a row and column");
      return false;
    }
    action.words.push_back(w);
  }
  if (d == DialogVerb::Set || d == DialogVerb::Edit || d == DialogVerb::Cell) {
    DialogWord text;
    // An empty rest is accepted and gives one empty word, so a tile's text can be given as empty.
    if (!restWord(inner, i, text)) {
      why = L"an open quote in " + t;
      return false;
    }
    action.words.push_back(text);
    return true;
  }
  while (true) {
    while (i < inner.size() && (inner[i] == L' ' || inner[i] == L'\t')) ++i;
    // The end has to be found here, because readWord would report an empty word as read and the
    // loop would not finish.
    if (i >= inner.size()) break;
    DialogWord w;
    if (!readWord(inner, i, w)) {
      why = L"an open quote in " + t;
      return false;
    }
    action.words.push_back(w);
  }
  std::size_t n = action.words.size();
  bool ok = true;
  if (d == DialogVerb::Pick) {
    // An unquoted entry that is no number is the entry's text, as if quoted: its words up to
    // the trailing double or right.
    ok = n >= 1 && !action.words[0].text.empty();
    if (ok && !action.words[0].quoted && !isInteger(action.words[0].text)) {
      // For the words Red, Brick and double, end goes from 3 to 2, Brick is joined to Red, and Red
      // Brick and double remain. It does not go below 1, so an entry whose only word is right is
      // taken as its text.
      std::size_t end = n;
      auto modifier = [&](std::size_t k) {
        std::wstring w = kvwin::toLower(action.words[k].text);
        return !action.words[k].quoted && (w == L"double" || w == L"right");
      };
      while (end > 1 && modifier(end - 1)) --end;
      for (std::size_t k = 1; k < end; ++k) action.words[0].text += L" " + action.words[k].text;
      action.words.erase(action.words.begin() + 1,
                         action.words.begin() + static_cast<std::ptrdiff_t>(end));
      action.words[0].quoted = true;
      n = action.words.size();
    }
    // A quoted or numeric entry is not joined with what follows, so {dialog pick T 3 blue} is
    // refused here.
    for (std::size_t k = 1; ok && k < n; ++k) {
      std::wstring w = kvwin::toLower(action.words[k].text);
      ok = !action.words[k].quoted && (w == L"double" || w == L"right");
      action.words[k].text = w;
    }
    if (!ok) why = L"{dialog pick} needs an entry number or text, then double or right";
  } else if (d == DialogVerb::Press) {
    // The point must be a single word: 10,20 passes, while 10, 20 with a blank makes two words and
    // is refused.
    ok = n == 0 || (n == 1 && !action.words[0].quoted &&
                    action.words[0].text.find(L',') != std::wstring::npos);
    if (ok && n == 1) {
      const std::wstring& p = action.words[0].text;
      std::size_t comma = p.find(L',');
      // Both halves must be whole numbers without a sign, so 10, and -5,3 are refused, and so is
      // 1,2,3, whose second half still holds a comma.
      ok = isInteger(p.substr(0, comma)) && isInteger(p.substr(comma + 1));
    }
    if (!ok) why = L"{dialog press} takes a tile and an optional X,Y";
  } else if (d == DialogVerb::Spin) {
    std::wstring dir = n ? kvwin::toLower(action.words[0].text) : L"";
    // The test of n comes first, so words[1] is read only when there are two words. With no word
    // dir is empty and the action is refused.
    ok = (n == 1 || n == 2) && (dir == L"up" || dir == L"down") &&
         (n == 1 || isInteger(action.words[1].text));
    if (ok) action.words[0].text = dir;
    if (!ok) why = L"{dialog spin} needs up or down and an optional count";
  } else if (d == DialogVerb::Click) {
    // First, optionally, the point clicked in the control's client area.
    for (std::size_t k = 0; k < n; ++k) {
      DialogWord& w = action.words[k];
      const std::size_t comma = w.text.find(L',');
      // A point counts only as the first word. Later on a word with a comma is compared with the
      // button names and refused.
      if (k == 0 && !w.quoted && comma != std::wstring::npos) {
        ok = isInteger(w.text.substr(0, comma)) && isInteger(w.text.substr(comma + 1));
        continue;
      }
      w.text = kvwin::toLower(w.text);
      // Keeps an earlier failure, such as a bad point, from being undone by a good word after it.
      // Order and repeated words are not checked.
      ok = ok && !w.quoted &&
           (w.text == L"left" || w.text == L"middle" || w.text == L"right" || w.text == L"double" ||
            w.text == L"shift");
    }
    if (!ok)
      why = L"{dialog click} takes an optional X,Y, then left, middle or right, double and shift";
  } else if (d == DialogVerb::Key) {
    // The key's name is the dialog's to know; here only its form.
    ok = (n == 1 || n == 2) && !action.words[0].quoted && !action.words[0].text.empty() &&
         (n == 1 || isInteger(action.words[1].text));
    if (ok) action.words[0].text = kvwin::toLower(action.words[0].text);
    if (!ok) why = L"{dialog key} needs a key name and an optional count";
  } else if (d == DialogVerb::Menu) {
    // The item was already read as the target, so a further word is one too many; an item with
    // blanks has to be quoted.
    ok = n == 0;
    if (!ok) why = L"{dialog menu} takes one item";
  }
  return ok;
}

void pushDialog(OpenDialog* dialog) {
  if (dialog) player().stack.push_back(dialog);
}

void popDialog() {
  if (!player().stack.empty()) player().stack.pop_back();
}

OpenDialog* topDialog() { return player().stack.empty() ? nullptr : player().stack.back(); }

std::size_t dialogDepth() { return player().stack.size(); }

void showModeless(OpenDialog* dialog) {
  if (!dialog) return;
  // Taken out first, so a dialog shown again is listed once and moves to the end, where
  // playModelessLine starts looking.
  hideModeless(dialog);
  player().modeless.push_back(dialog);
}

void hideModeless(OpenDialog* dialog) { std::erase(player().modeless, dialog); }

// Returns true when the line has been used up, which includes refused ones, and false when it is
// left for the caller to handle.
bool playModelessLine(const std::wstring& line) {
  PlayerState& s = player();
  if (s.modeless.empty() || !isDialogLine(line)) return false;
  DialogAction action;
  std::wstring why;
  // A failure is kept until a dialog has been found, because the refusal names that dialog.
  const bool parsed = parseDialogAction(line, action, why);
  // The one shown last that is not hidden, or that has the window named.
  OpenDialog* target = nullptr;
  for (auto it = s.modeless.rbegin(); it != s.modeless.rend() && !target; ++it)
    if (action.window.empty() ? (*it)->shown() : (*it)->hasWindow(action.window)) target = *it;
  // Modeless dialogs exist but none is shown and none was asked for, so the line is not for them.
  if (!target && action.window.empty()) return false;
  if (!target) {
    ++s.refused;
    writeTranscriptLine(L"  " + action.line);
    writeTranscriptLine(L"  ** refused: no dialog " + action.window + L" is shown **");
    return true;
  }
  OpenDialog& dialog = *target;
  std::wstring name = dialog.name();
  if (!parsed) {
    ++s.refused;
    writeTranscriptLine(L"  " + trim(line) + L" (" + name + L")");
    writeTranscriptLine(L"  ** refused: " + why + L" **");
    return true;
  }
  writeTranscriptLine(L"  " + action.line + L" (" + name + L")");
  if (action.verb == DialogVerb::Picture) {
    bool written = pictureOf(dialog, action);
    writeTranscriptLine(written ? L"  picture written to " + action.words[0].text
                                : L"  ** the picture " + action.words[0].text + L" failed **");
    return true;
  }
  // The dialog may be destroyed by the action: nothing of it is used after.
  DialogActionResult r = dialog.apply(action);
  if (!r.applied) {
    ++s.refused;
    writeTranscriptLine(L"  ** refused: " + r.text + L" **");
  } else if (!r.text.empty()) {
    writeTranscriptLine(L"  " + r.text);
  }
  return true;
}

bool playWindowLine(const std::wstring& line) {
  const ScriptAnswer a = parseAnswer(line);
  if (a.kind != AnswerKind::Window) return false;
  writeTranscriptLine(L"  " + a.line);
  // The handles are collected before the first close, since closing a window can change the list
  // of top windows. Each one with exactly this title is closed.
  std::vector<HWND> closing;
  for (HWND h : kvwin::topWindows())
    if (kvwin::windowText(h) == a.text) closing.push_back(h);
  if (closing.empty()) {
    ++player().refused;
    writeTranscriptLine(L"  ** refused: no window is titled " + a.text + L" **");
    return true;
  }
  for (HWND h : closing) SendMessageW(h, WM_CLOSE, 0, 0);
  writeTranscriptLine(L"  window " + a.text + L" closed");
  return true;
}

// Returns the dialog's status. The dialog reads from the same queue as the command line, and lines
// it does not use stay there for the code that comes after it.
int playDialog(OpenDialog& dialog) {
  PlayerState& s = player();
  if (s.stopped) {
    dialog.end(0);
    return dialog.status();
  }
  // A dialog opened again and again with nothing left to answer it is a loop that never ends.
  if (pendingInput() == 0) {
    if (++s.emptyOpenings >= kLoopLimit) {
      s.stopped = true;
      writeTranscriptLine(L"** Dialog " + dialog.name() +
                          L" opened again with no input left: the session stops **");
      // Marks the running command, so runCommandLine returns InputEnded and runQueuedCommands
      // stops instead of opening the dialog yet again.
      detail::noteCancelled(true);
      dialog.end(0);
      return dialog.status();
    }
  } else {
    s.emptyOpenings = 0;
  }
  pushDialog(&dialog);
  writeTranscriptLine(L"Dialog " + dialog.name() + L":");
  writeTranscript(dialog.describe());
  endTranscriptLine();
  writeStartPicture(dialog);
  bool inputEnded = false;  // cancelled for want of a dialog action
  bool ranOut = false;      // ... because the queue was empty
  // The guard is tested as well, because a dialog opened from within this one may have tripped it,
  // and this one then has to end too.
  while (dialog.running() && !stopping()) {
    std::wstring line;
    DialogAction action;
    std::wstring why;
    if (!popInput(line)) {
      inputEnded = ranOut = true;
      action.verb = DialogVerb::Cancel;
      action.line = L"(no input left: Cancel)";
    } else if (playWindowLine(line)) {
      continue;
    } else if (!isDialogLine(line)) {
      // Put back so that whatever reads input after the dialog gets the line. Only inputEnded is
      // set, as the queue is not empty.
      pushInputFront(line);
      inputEnded = true;
      action.verb = DialogVerb::Cancel;
      action.line = L"(not a dialog action: Cancel)";
    } else if (!parseDialogAction(line, action, why)) {
      // A refused line leaves the dialog open, and the next line is tried.
      ++s.refused;
      writeTranscriptLine(L"  " + trim(line));
      writeTranscriptLine(L"  ** refused: " + why + L" **");
      continue;
    }
    writeTranscriptLine(L"  " + action.line);
    if (!action.window.empty() && !dialog.hasWindow(action.window)) {
      ++s.refused;
      writeTranscriptLine(L"  ** refused: no dialog " + action.window + L" is open in " +
                          dialog.name() + L" **");
      continue;
    }
    // Pictures are written here and do not reach apply, so they leave the dialog as it was.
    if (action.verb == DialogVerb::Picture) {
      if (pictureOf(dialog, action))
        writeTranscriptLine(L"  picture written to " + action.words[0].text);
      else
        writeTranscriptLine(L"  ** the picture " + action.words[0].text + L" failed **");
      continue;
    }
    // This can open another dialog, which is then played by a nested call that takes its lines
    // from the same queue.
    DialogActionResult r = dialog.apply(action);
    if (!r.applied) {
      ++s.refused;
      writeTranscriptLine(L"  ** refused: " + r.text + L" **");
    } else if (!r.text.empty()) {
      writeTranscriptLine(L"  " + r.text);
    }
    // Cancel for want of input is applied once. If the dialog refuses it, end(0) below closes it;
    // with the queue empty, the loop would otherwise repeat the Cancel without end.
    if (inputEnded) break;
  }
  if (dialog.running()) dialog.end(0);
  // Another dialog may have been opened on top and not closed by a faulty caller: this one's
  // entry is removed wherever it is.
  for (std::size_t k = s.stack.size(); k-- > 0;)
    if (s.stack[k] == &dialog) {
      // The search runs from the top, so the innermost entry of this dialog is the one removed,
      // and entries above it stay.
      s.stack.erase(s.stack.begin() + static_cast<std::ptrdiff_t>(k));
      break;
    }
  // Only an empty queue is reported to the command. When a line of another kind ended the dialog,
  // that line is still there and the command can go on with it.
  if (ranOut) detail::noteCancelled(true);
  writeTranscriptLine(L"Dialog " + dialog.name() + L" ends with status " +
                      std::to_wstring(dialog.status()) + L".");
  // The caller's next message or prompt may not start a line of its own.
  endTranscriptLine();
  return dialog.status();
}

int refusedDialogActions() { return player().refused; }

bool dialogLoopStopped() { return player().stopped; }

// Open dialogs and the picture folder are kept; the counts and the guard start afresh, so the next
// picture is numbered 001 again.
void resetDialogSession() {
  PlayerState& s = player();
  s.refused = 0;
  s.emptyOpenings = 0;
  s.stopped = false;
  s.pictures = 0;
}

void setDialogPictureFolder(const std::wstring& folder) { player().pictureFolder = folder; }

const std::wstring& dialogPictureFolder() { return player().pictureFolder; }

}  // namespace kved
