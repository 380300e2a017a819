#pragma once
// The scripted user's answers: one line of the input queue read as an answer (see the
// README's "Script syntax"). Plain lines are typed text; forms in braces stand for what is not
// typed: {esc}, {pick P}, {handle H}, {last}, {select ...}, {set N}, {dialog ...}, {msgbox B},
// {file PATH}, {rclick P}, {dblclick P}, {drag P}, {window close TITLE}, and {text T} for a text that would otherwise read as a form.
#include <string>
#include <string_view>
#include <vector>

#include "ed/EdExport.h"
#include "ge/AcGePoint3d.h"

namespace kved {

enum class AnswerKind {
  Text,         // typed text (trimmed)
  Empty,        // Enter
  Escape,       // {esc}
  Lisp,         // "(..." : an AutoLISP expression whose value is the answer
  Pick,         // {pick P}: a pick in the drawing at a point (words[0] is the point)
  Handle,       // {handle H}: the entity of that handle (words[0])
  Last,         // {last}: the last entity of the drawing
  Select,       // {select MODE [points]}: window, crossing, fence, all, last, previous, remove, add
  Set,          // {set N}: the members of selection set number N (words[0])
  Dialog,       // {dialog ...}: an action in a dialog (words as given)
  MessageBox,   // {msgbox BUTTON}: ok, cancel, yes, no, abort, retry, ignore
  File,         // {file PATH}: a file dialog's answer; no path cancels it
  Popup,        // {popup ID|TEXT}: the item chosen in a popup menu (text: the rest of the line)
  RightClick,   // {rclick P}: the right button pressed in the drawing view at a point (words[0])
  DoubleClick,  // {dblclick P}: a double click of the left button at a point (words[0])
  Drag,         // {drag P}: the cursor moved to a point while a jig drags (words[0])
  Window,       // {window close TITLE}: a top-level window closed (words[0] "close", text TITLE)
  Malformed,    // a brace form that is not one of the above; text tells why
};

struct ScriptAnswer {
  AnswerKind kind = AnswerKind::Empty;
  std::wstring line;                // the line as given (trimmed), for the transcript
  std::wstring text;                // Text, Lisp: the text; File: the path; Malformed: the reason
  std::vector<std::wstring> words;  // the form's arguments (mode words lower case)
};

KVED_API ScriptAnswer parseAnswer(const std::wstring& line);

// Points: "x,y" or "x,y,z" (z 0 when left out), "@dx,dy[,dz]" from the last point, "d<a"
// (polar from the origin) and "@d<a" (from the last point), the angle in degrees; "@" is the
// last point itself. False for anything else.
KVED_API bool parsePoint(std::wstring_view text, const AcGePoint3d& lastPoint, AcGePoint3d& result);
// A finite decimal number: optional sign, digits with an optional point, optional exponent.
KVED_API bool parseNumber(std::wstring_view text, double& value);

}  // namespace kved
