#pragma once
// The dialogs open now, innermost last, and the player that runs one on the scripted user's
// {dialog ...} actions. Each kind of dialog (DCL, MFC) implements OpenDialog; the player shows
// it in the transcript, hands it each action, writes its pictures and ends it.
//
// Actions (one script line each; quoted texts take "\"" and "\\"):
//   {dialog set KEY TEXT}            the rest of the line is the text (quotes removed if quoted)
//   {dialog pick KEY N|"text" [double|right]...}
//   {dialog press KEY [X,Y]}
//   {dialog ok}  {dialog cancel}  {esc} (as cancel)
//   {dialog picture FILE}            handled by the player: the dialog's picture
//   {dialog edit ID ROW TEXT}  {dialog cell ID ROW COL TEXT}  {dialog spin ID up|down [N]}
//   {dialog click ID [X,Y] [left|middle|right] [double] [shift]}  {dialog menu ID}
//   {dialog key ID NAME [N]}         a key pressed N times on the control (up, down, home ...)
//   {dialog in WINDOW ACTION ...}    any action, for the dialog WINDOW names (a modeless one the
//                                    running dialog owns, or one beside the prompts): what the
//                                    window answers to is the dialog's to say
// KEY and ID may be quoted ("&OK"). The player answers no action itself except picture.
#include <cstddef>
#include <string>
#include <vector>

#include "ed/EdExport.h"

namespace kved {

enum class DialogVerb {
  Set,
  Pick,
  Press,
  Ok,
  Cancel,
  Picture,
  Edit,
  Cell,
  Spin,
  Click,
  Menu,
  Close,
  Key
};

struct DialogWord {
  std::wstring text;
  bool quoted = false;  // written in quotes: "2" is a text, 2 an index
};

struct DialogAction {
  DialogVerb verb = DialogVerb::Cancel;
  std::wstring line;              // as written, for the transcript
  std::wstring target;            // the tile key or control; empty for ok, cancel, picture
  bool targetQuoted = false;      // the target was written in quotes
  std::vector<DialogWord> words;  // the arguments after the target, in order; for set, edit
                                  // and cell the last word is the rest of the line, and for
                                  // picture the only word is the file
  std::wstring window;            // {dialog in WINDOW ...}: the dialog meant; empty for the one
                                  // that plays the line
};

// Reads one script line as a dialog action; "{esc}" reads as cancel. False with the reason
// when the line is not one (a plain line, another form, a malformed action).
KVED_API bool parseDialogAction(const std::wstring& line, DialogAction& action, std::wstring& why);
// True when the line is meant for a dialog at all ({dialog ...} or {esc}), well formed or not.
KVED_API bool isDialogLine(const std::wstring& line);

// What an action did: applied with what changed, or refused with the reason.
struct DialogActionResult {
  bool applied = false;
  std::wstring text;  // applied: the change ("value 12", "callback ran"); refused: why
};

class KVED_API OpenDialog {
 public:
  virtual ~OpenDialog();
  // Its name in the transcript and in picture file names ("base_pilar", "IDD_4000").
  virtual std::wstring name() const = 0;
  // What a person sees as it starts: one or more lines (file, title, each tile or control with
  // its kind, label, value and state).
  virtual std::wstring describe() const = 0;
  // Applies one action (never picture). The dialog may end during it (done_dialog, EndDialog).
  virtual DialogActionResult apply(const DialogAction& action) = 0;
  // Writes its picture (PNG) at that path; false when it cannot.
  virtual bool writePicture(const std::wstring& path) const = 0;
  // The picture of the dialog WINDOW it has ({dialog in WINDOW picture FILE}); by default its
  // own when it is that window.
  virtual bool writeWindowPicture(const std::wstring& window, const std::wstring& path) const;
  // True until the dialog has ended.
  virtual bool running() const = 0;
  // Ends it with that status, firing nothing (a dialog left open when input ends).
  virtual void end(int status) = 0;
  // Its status once ended.
  virtual int status() const = 0;
  // Whether {dialog in WINDOW ...} can reach that window here: by default only this dialog,
  // by its name (case-blind).
  virtual bool hasWindow(const std::wstring& window) const;
  // False while it is hidden: a hidden modeless dialog takes no lines at the prompts.
  virtual bool shown() const { return true; }
};

// The stack of open dialogs (a callback or a modal may open another inside one).
KVED_API void pushDialog(OpenDialog* dialog);
// Pops the innermost dialog; nothing when the stack is empty.
KVED_API void popDialog();
// The innermost open dialog; null when none is open.
KVED_API OpenDialog* topDialog();
KVED_API std::size_t dialogDepth();
// Modeless dialogs shown beside the prompts. At a prompt, a {dialog ...} line goes to the one
// shown last that is not hidden, and {dialog in WINDOW ...} to the one shown last that has that
// window; showing a dialog listed already makes it the last. A dialog destroyed is hidden and
// leaves the list.
KVED_API void showModeless(OpenDialog* dialog);
KVED_API void hideModeless(OpenDialog* dialog);
// True when a modeless dialog took the line (applied or refused, in the transcript); false for
// a line that is no dialog action or when none is shown.
KVED_API bool playModelessLine(const std::wstring& line);

// Runs the dialog until it ends and answers its status: pushes it, tells the transcript what
// it shows (and writes its picture into the picture folder when one is set), applies the
// scripted user's actions one by one (an action for a WINDOW the dialog does not have is
// refused), then pops it and tells the status. An empty queue, or a
// line that is not a dialog action (left in the queue), presses Cancel; still open after that,
// the dialog ends with 0. A refused action is told and skipped, and counted.
KVED_API int playDialog(OpenDialog& dialog);

// {window close TITLE}: the scripted user closes the top-level window of that title (WM_CLOSE),
// as a person may while a dialog or a message box waits. True when the line is one: played, or
// refused (told and counted) when no window has that title.
KVED_API bool playWindowLine(const std::wstring& line);

// Actions refused since the last reset (kvhost ends with a status of its own when any).
KVED_API int refusedDialogActions();
// A dialog opened once more with no input left, at its twentieth opening in a row, stops the
// session: from then on each dialog ends at once with 0 and this answers true.
KVED_API bool dialogLoopStopped();
// Clears the refused actions, the stop and the count of openings (a new session).
KVED_API void resetDialogSession();

// A folder where each dialog's picture is written as it starts ("NNN-name.png"); empty for
// none.
KVED_API void setDialogPictureFolder(const std::wstring& folder);
KVED_API const std::wstring& dialogPictureFolder();

}  // namespace kved
