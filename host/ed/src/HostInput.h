#pragma once
// How a host command reads its answers: from the arguments of acedCommand, one answer each,
// or from the scripted user (at the command line, for a "\\" pause, and once the arguments
// are used up after the caller's command has ended). Each ask either gives an answer or
// throws: HostCancelled ends the command as Esc does, HostRefused ends it because an
// argument did not answer the prompt.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;

namespace kved::host {

struct HostCancelled {};
struct HostRefused {};

enum class Got { Value, Keyword, Enter };

// One argument of acedCommand, owned.
struct Arg {
  short type = RTNONE;
  std::wstring text;
  double point[3] = {0, 0, 0};
  double real = 0.0;
  Adesk::Int32 integer = 0;
  Adesk::LongPtr name[2] = {0, 0};
};

std::vector<Arg> argsFromList(const resbuf* list);

// The arguments the running host command reads; none (null) when the user answers.
struct Feed {
  std::deque<Arg> args;
  bool toUser = false;   // no more arguments will come: the user answers from now on
  bool abandon = false;  // the command is cancelled while it waits
  bool echo = true;      // prompts and answers go to the transcript (CMDECHO)
  // Suspends the command until the feed changes (more arguments, toUser or abandon).
  std::function<void()> wait;
};
void setFeed(Feed* feed);
Feed* currentFeed();
// True while the running command has arguments it has not read yet.
bool argumentsWaiting();

// Prompts; keywords are given as acedInitGet takes them ("World OBject Origin"). Points are
// in the current UCS.
Got askPoint(const ACHAR* prompt, const AcGePoint3d* base, const ACHAR* keywords,
             AcGePoint3d& point, std::wstring& keyword, int bits = 0);
// A distance (a number, or a point's distance from base).
Got askDistance(const ACHAR* prompt, const AcGePoint3d* base, const ACHAR* keywords, double& value,
                std::wstring& keyword, int bits = 0);
// An angle in radians, counter-clockwise from the UCS X axis: a number in degrees, or the
// direction from base to a point.
Got askAngle(const ACHAR* prompt, const AcGePoint3d* base, const ACHAR* keywords, double& value,
             std::wstring& keyword, int bits = 0);
Got askInteger(const ACHAR* prompt, const ACHAR* keywords, int& value, std::wstring& keyword,
               int bits = 0);
// A keyword of the list, or Enter (refused with bits & RSG_NONULL).
Got askKeyword(const ACHAR* prompt, const ACHAR* keywords, std::wstring& keyword, int bits = 0);
// A text; spaces belong to it. Enter gives "".
std::wstring askText(const ACHAR* prompt);
// Objects, in selection order; single ends after one answer. Nothing selected is an empty
// array.
AcDbObjectIdArray askObjects(const ACHAR* prompt, bool single = false);
// One entity (an entity name, a pick, "L"); refused when nothing is found. *picked gets the
// pick point (UCS) when the answer was a pick. With enterEnds, Enter answers a null id.
AcDbObjectId askEntity(const ACHAR* prompt, std::optional<AcGePoint3d>* picked = nullptr,
                       bool enterEnds = false);

// A message of the command, on a line of its own (shown unless the command runs from
// acedCommand with CMDECHO 0).
void say(const std::wstring& text);

// The drawing the command works on; the command fails without one.
AcDbDatabase* drawing();
// The current UCS as a UCS-to-world matrix.
AcGeMatrix3d ucsToWorld();
AcGePoint3d toWorld(const AcGePoint3d& ucsPoint);
AcGeVector3d toWorld(const AcGeVector3d& ucsVector);

}  // namespace kved::host
