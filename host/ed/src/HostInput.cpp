/*
 * Answers the prompts of the host's commands, either from a queue of arguments (the feed) or from
 * the user through the platform's prompt functions. Each ask function calls next() for its source;
 * an argument is echoed, tried as Enter or a keyword, and then converted to the wanted type, while
 * the user's result code goes through userResult or a similar check. Both ways end in the same Got
 * values or in an exception: HostCancelled for a cancel or an abandoned feed, HostRefused for an
 * answer that does not fit. The feed pointer is shared state, so setFeed decides where all later
 * prompts get their answers. Points are in the current UCS, and toWorld converts them.
 */
#include "ed/src/HostInput.h"

#include <cmath>
#include <cwctype>

#include "db/AcDbDatabase.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ed/src/EditorState.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

// Null means there are no arguments and each prompt goes to the user. The feed is only borrowed
// here and never deleted, so it must outlive the commands that read it.
Feed* gFeed = nullptr;

constexpr std::size_t kTextBuffer = 2048;

// True without a feed as well, so say() and refuse() still reach a user working directly.
// showPrompt and echo need a feed, because otherwise the platform's prompt functions are given the
// prompt to show.
bool echoing() { return !gFeed || gFeed->echo; }

void showPrompt(const ACHAR* prompt) {
  if (gFeed && gFeed->echo && prompt) writeTranscript(prompt);
}

void echo(const std::wstring& text) {
  if (gFeed && gFeed->echo) {
    writeTranscript(text);
    detail::markInputEcho();
  }
}

// Ends the command whether or not the message is shown. Being noreturn, it can stand as the last
// statement of functions that return a value, such as askKeyword.
[[noreturn]] void refuse(const std::wstring& why) {
  if (echoing()) {
    writeTranscriptLine(why);
    detail::markInputEcho();
  }
  throw HostRefused{};
}

// Up to ten significant digits without trailing zeros: 2.50 gives 2.5 and a third gives
// 0.3333333333.
std::wstring number(double v) { return kvwin::formatW(L"%.10g", v); }

std::wstring pointText(const double p[3], bool is3d) {
  return number(p[0]) + L"," + number(p[1]) + (is3d ? L"," + number(p[2]) : L"");
}

// More than echo text: askText returns it as the answer and askPoint hands it back under
// RSG_OTHER, so a change of format here also changes what commands receive.
std::wstring argText(const Arg& a) {
  switch (a.type) {
    case RTSTR:
      return a.text;
    case RTPOINT:
      return pointText(a.point, false);
    case RT3DPOINT:
      return pointText(a.point, true);
    case RTREAL:
      return number(a.real);
    case RTSHORT:
    case RTLONG:
      return std::to_wstring(a.integer);
    case RTENAME: {
      AcDbObjectId id;
      // Stays "?" when the name no longer leads to an object.
      ACHAR handle[20] = L"?";
      if (acdbGetObjectId(id, a.name) == Acad::eOk && !id.isNull())
        id.handle().getIntoAsciiBuffer(handle);
      return std::wstring(L"<Entity name: ") + handle + L">";
    }
    case RTPICKS:
      return L"<Selection set: " + std::to_wstring(selectionSetNumber(a.name)) + L">";
    default:
      return L"";
  }
}

// Pause is an argument that hands one prompt to the user. Most prompts treat it like User;
// askObjects tells them apart, because a selection can go on with further arguments afterwards.
enum class From { Arg, User, Pause };

// The next answer: an argument, or the user's (no feed, a pause, or the arguments handed over).
From next(Arg& a) {
  // Without a feed there is nothing to wait for. With one, the loop below waits until an argument
  // arrives, the feed is handed to the user, or it is abandoned.
  if (!gFeed) return From::User;
  while (gFeed->args.empty() && !gFeed->toUser && !gFeed->abandon) gFeed->wait();
  // Tested before the queue, so arguments still waiting in an abandoned feed are not used.
  if (gFeed->abandon) throw HostCancelled{};
  // Arguments already queued are used up before toUser takes effect.
  if (gFeed->args.empty()) return From::User;
  a = std::move(gFeed->args.front());
  gFeed->args.pop_front();
  // The text is a single backslash. It has been taken off the queue by now, so the next prompt
  // goes on with the argument after it.
  if (a.type == RTSTR && a.text == L"\\") return From::Pause;
  return From::Arg;
}

// "OBject" answers to "ob", "obj", "object" and "_OB"; the abbreviation is its leading capitals.
bool matchKeyword(const ACHAR* keywords, const std::wstring& typed, std::wstring& keyword) {
  // A null keyword list or an empty answer never matches; Enter is dealt with in argWord before
  // this is called.
  if (!keywords || typed.empty()) return false;
  std::wstring t = typed;
  while (!t.empty() && (t[0] == L'_' || t[0] == L'.')) t.erase(0, 1);
  if (t.empty()) return false;
  t = kvwin::toUpper(t);
  std::wstring list = keywords;
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == L' ') ++i;
    std::size_t start = i;
    while (i < list.size() && list[i] != L' ') ++i;
    if (i == start) continue;
    std::wstring word = list.substr(start, i - start);
    std::wstring full = kvwin::toUpper(word);
    // Counts the leading characters that lower-casing changes, which is the shortest accepted
    // abbreviation. CLose and CEnter give 2, so "CL" and "CE" match but "C" matches neither; Undo
    // gives 1, so "U" is enough.
    std::size_t lead = 0;
    while (lead < word.size() && kvwin::foldLower(word[lead]) != word[lead]) ++lead;
    // A word that starts in lower case, such as mOde, has no leading capitals, so it must be typed
    // in full.
    if (lead == 0) lead = word.size();
    // An abbreviation must be a prefix of the word: "OBJ" fits OBJECT, "OBX" and "OBJECTS" do not.
    // The first match in list order wins, and the caller gets the word as spelled in the list,
    // which is what commands compare with.
    if (t == full || (t.size() >= lead && full.compare(0, t.size(), t) == 0)) {
      keyword = word;
      return true;
    }
  }
  return false;
}

AcGePoint3d lastPoint() {
  // Preset to the origin, which stands if the variable cannot be read.
  ads_point p = {0, 0, 0};
  pointVariable(L"LASTPOINT", p);
  return AcGePoint3d(p[0], p[1], p[2]);
}

// Local to this file, though HostDrafting.h declares a function with the same name and parameters
// in the enclosing namespace. Including that header here would make the calls ambiguous.
void setLastPoint(const AcGePoint3d& p) {
  ads_point v = {p.x, p.y, p.z};
  setHostPointVariable(L"LASTPOINT", v);
}

// A point argument: RTPOINT / RT3DPOINT, or its text.
bool argPoint(const Arg& a, AcGePoint3d& p) {
  if (a.type == RTPOINT || a.type == RT3DPOINT) {
    // A 2D point has no z of its own, so it lies on the UCS XY plane.
    p.set(a.point[0], a.point[1], a.type == RT3DPOINT ? a.point[2] : 0.0);
    return true;
  }
  // The text is read with LASTPOINT at hand, which askPoint renews after each point argument it
  // accepts. The order of the arguments can therefore matter.
  return a.type == RTSTR && parsePoint(a.text, lastPoint(), p);
}

// Takes real, integer and text arguments alike, so "2.5" and 2.5 are the same answer. False means
// not a number, and the caller may then try it as a point.
bool argNumber(const Arg& a, double& v) {
  if (a.type == RTREAL)
    v = a.real;
  else if (a.type == RTSHORT || a.type == RTLONG)
    v = a.integer;
  else if (a.type != RTSTR || !parseNumber(a.text, v))
    return false;
  return true;
}

// Applies to arguments the limits that acedInitGet sets for the user's own input. The user would
// be asked again, whereas an argument that breaks them ends the command.
void checkSign(double v, int bits) {
  if ((bits & RSG_NOZERO) && v == 0.0) refuse(L"Value must be nonzero.");
  if ((bits & RSG_NONEG) && v < 0.0) refuse(L"Value must be positive.");
}

// Enter or a keyword from an RTSTR argument.
bool argWord(const Arg& a, const ACHAR* keywords, int bits, Got& got, std::wstring& keyword) {
  // Only text can be Enter or a keyword. False means that the argument is still open, and the
  // caller goes on to read it as a value.
  if (a.type != RTSTR) return false;
  if (a.text.empty()) {
    if (bits & RSG_NONULL) refuse(L"Enter is not an answer here.");
    got = Got::Enter;
    return true;
  }
  if (matchKeyword(keywords, a.text, keyword)) {
    got = Got::Keyword;
    return true;
  }
  return false;
}

// The user's answer through the prompt functions.
Got userResult(int rc, std::wstring& keyword) {
  // Only Value means that the output of the prompt function was filled in; on Enter or a keyword
  // the caller must supply its own default.
  if (rc == RTNORM) return Got::Value;
  if (rc == RTNONE) return Got::Enter;
  if (rc == RTKWORD) {
    ACHAR buf[kTextBuffer] = L"";
    // The result code only says that a keyword was given; its text has to be fetched before
    // another prompt replaces it.
    acedGetInput(buf, kTextBuffer);
    keyword = buf;
    return Got::Keyword;
  }
  if (rc == RTCAN) throw HostCancelled{};
  throw HostRefused{};
}

void toAds(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// found counts every object, also those already in the list: with three picked and one of them
// known, found rises by 3 and ids grows by 2.
void appendUnique(AcDbObjectIdArray& ids, const AcDbObjectIdArray& more, int& found) {
  for (int i_id = 0; i_id < (more).length(); ++i_id) {
    const AcDbObjectId& id = (more)[i_id];
    ++found;
    if (!ids.contains(id)) ids.append(id);
  }
}

AcDbObjectIdArray pickAt(const AcGePoint3d& p) {
  ads_point pt;
  toAds(p, pt);
  ads_name ss;
  AcDbObjectIdArray ids;
  // A null mode with a point selects what lies at that point, as a pick would. The selection set
  // is freed as soon as its ids are read, and a miss gives an empty list.
  if (acedSSGet(nullptr, pt, nullptr, nullptr, ss) == RTNORM) {
    selectionSetIds(ss, ids);
    acedSSFree(ss);
  }
  return ids;
}

// Like pickAt, but for a named selection mode; p1 and p2 are the corners of a window or crossing,
// and null where the mode needs none.
AcDbObjectIdArray byMode(const ACHAR* mode, const void* p1, const void* p2) {
  ads_name ss;
  AcDbObjectIdArray ids;
  if (acedSSGet(mode, p1, p2, nullptr, ss) == RTNORM) {
    selectionSetIds(ss, ids);
    acedSSFree(ss);
  }
  return ids;
}

AcDbObjectId entityOf(const Arg& a) {
  AcDbObjectId id;
  // A name that does not resolve and an erased object both give a null id, so callers need only
  // one test.
  if (acdbGetObjectId(id, a.name) != Acad::eOk || id.isNull() || id.isErased())
    return AcDbObjectId();
  return id;
}

// Gives a null id when the drawing has no entity.
AcDbObjectId lastEntity() {
  ads_name last;
  AcDbObjectId id;
  if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
  return id;
}

}  // namespace

void setFeed(Feed* feed) { gFeed = feed; }
Feed* currentFeed() { return gFeed; }

// Looks without waiting, unlike next(), so a command such as COPY can stop when its arguments have
// run out. It is false without a feed and also once the feed is handed to the user.
bool argumentsWaiting() { return gFeed && !gFeed->toUser && !gFeed->args.empty(); }

std::vector<Arg> argsFromList(const resbuf* list) {
  std::vector<Arg> args;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    Arg a;
    a.type = rb->restype;
    switch (rb->restype) {
      case RTSTR:
        // A null string becomes empty text, which the prompts read as Enter.
        a.text = rb->resval.rstring ? rb->resval.rstring : L"";
        break;
      case RTPOINT:
      case RT3DPOINT:
        for (int k = 0; k < 3; ++k)
          a.point[k] = rb->restype == RTPOINT && k == 2 ? 0.0 : rb->resval.rpoint[k];
        break;
      case RTREAL:
      case RTANG:
      case RTORINT:
        a.type = RTREAL;
        a.real = rb->resval.rreal;
        break;
      case RTSHORT:
        a.integer = rb->resval.rint;
        break;
      case RTLONG:
        a.integer = rb->resval.rlong;
        break;
      case RTENAME:
      case RTPICKS:
        a.name[0] = rb->resval.rlname[0];
        a.name[1] = rb->resval.rlname[1];
        break;
      case RTNONE:
        // Whatever follows RTNONE in the list is ignored.
        return args;  // the end of the list
      default:
        break;  // kept: the prompt that gets it refuses it
    }
    args.push_back(std::move(a));
  }
  return args;
}

// point is set only when Value is returned. The bits and keywords guard both ways: acedInitGet
// applies them to the user's input, argWord and the code after it to an argument.
Got askPoint(const ACHAR* prompt, const AcGePoint3d* base, const ACHAR* keywords,
             AcGePoint3d& point, std::wstring& keyword, int bits) {
  Arg a;
  if (next(a) != From::Arg) {
    ads_point b, r;
    if (base) toAds(*base, b);
    // Holds for the next prompt call only, so it must come directly before it and be repeated each
    // time.
    acedInitGet(bits, keywords);
    Got got = userResult(acedGetPoint(base ? b : nullptr, prompt, r), keyword);
    if (got == Got::Value) point.set(r[0], r[1], r[2]);
    return got;
  }
  showPrompt(prompt);
  echo(argText(a));
  Got got;
  if (argWord(a, keywords, bits, got, keyword)) return got;
  if (!argPoint(a, point)) {
    // With RSG_OTHER, text that is neither a keyword nor a point is passed back as typed, under
    // Got::Keyword. Entity names and selection sets are still refused, as they have no meaning as
    // typed input.
    if ((bits & RSG_OTHER) && a.type != RTENAME && a.type != RTPICKS) {
      keyword = argText(a);
      return Got::Keyword;
    }
    refuse(keywords ? L"Point or option keyword required." : L"Invalid point.");
  }
  // An argument does not pass through acedGetPoint, so LASTPOINT is updated here for later points.
  setLastPoint(point);
  return Got::Value;
}

Got askDistance(const ACHAR* prompt, const AcGePoint3d* base, const ACHAR* keywords, double& value,
                std::wstring& keyword, int bits) {
  Arg a;
  if (next(a) != From::Arg) {
    ads_point b;
    if (base) toAds(*base, b);
    acedInitGet(bits, keywords);
    return userResult(acedGetDist(base ? b : nullptr, prompt, &value), keyword);
  }
  showPrompt(prompt);
  echo(argText(a));
  Got got;
  if (argWord(a, keywords, bits, got, keyword)) return got;
  AcGePoint3d p;
  if (!argNumber(a, value)) {
    // A number is tried first; only then is the argument read as a point, which needs a base to
    // measure from. Base (0,0) and point (3,4) give 5.
    if (!base || !argPoint(a, p)) refuse(L"Requires numeric distance or two points.");
    value = p.distanceTo(*base);
  }
  checkSign(value, bits);
  return Got::Value;
}

// The value is in radians on both ways in.
Got askAngle(const ACHAR* prompt, const AcGePoint3d* base, const ACHAR* keywords, double& value,
             std::wstring& keyword, int bits) {
  Arg a;
  if (next(a) != From::Arg) {
    ads_point b;
    if (base) toAds(*base, b);
    acedInitGet(bits, keywords);
    return userResult(acedGetAngle(base ? b : nullptr, prompt, &value), keyword);
  }
  showPrompt(prompt);
  echo(argText(a));
  Got got;
  if (argWord(a, keywords, bits, got, keyword)) return got;
  AcGePoint3d p;
  double degrees = 0.0;
  if (argNumber(a, degrees)) {
    // Number arguments are in degrees: 90 becomes 1.5708.
    value = degrees * M_PI / 180.0;
  } else {
    if (!base || !argPoint(a, p)) refuse(L"Requires valid numeric angle or second point.");
    // A point gives the direction from the base in the UCS XY plane: base (1,1) and point (1,4)
    // give a quarter turn. Their z values play no part.
    value = std::atan2(p.y - base->y, p.x - base->x);
  }
  // RSG_NONEG is masked out because a negative angle is a valid turn; the zero test still applies.
  checkSign(value, bits & ~RSG_NONEG);
  return Got::Value;
}

Got askInteger(const ACHAR* prompt, const ACHAR* keywords, int& value, std::wstring& keyword,
               int bits) {
  Arg a;
  if (next(a) != From::Arg) {
    acedInitGet(bits, keywords);
    return userResult(acedGetInt(prompt, &value), keyword);
  }
  showPrompt(prompt);
  echo(argText(a));
  Got got;
  if (argWord(a, keywords, bits, got, keyword)) return got;
  double v = 0.0;
  // The value must be whole and fit in 16 bits: 2.5 and 40000 are both refused. It is checked as a
  // double, before the cast could cut it off.
  if (!argNumber(a, v) || v != std::floor(v) || v < -32768 || v > 32767)
    refuse(L"Requires an integer value.");
  value = static_cast<int>(v);
  checkSign(v, bits);
  return Got::Value;
}

Got askKeyword(const ACHAR* prompt, const ACHAR* keywords, std::wstring& keyword, int bits) {
  Arg a;
  if (next(a) != From::Arg) {
    acedInitGet(bits, keywords);
    ACHAR buf[kTextBuffer] = L"";
    int rc = acedGetKword(prompt, buf, kTextBuffer);
    // acedGetKword reports a keyword with RTNORM, which userResult would take for a value, so it
    // is handled here first; Enter and cancel go on to userResult.
    if (rc == RTNORM) {
      keyword = buf;
      return Got::Keyword;
    }
    return userResult(rc, keyword);
  }
  showPrompt(prompt);
  echo(argText(a));
  Got got;
  if (argWord(a, keywords, bits, got, keyword)) return got;
  // Text that is not in the list is refused, as is an argument of another type; an argument gets
  // no second try.
  refuse(L"Invalid option keyword.");
}

std::wstring askText(const ACHAR* prompt) {
  Arg a;
  if (next(a) != From::Arg) {
    ACHAR buf[kTextBuffer] = L"";
    // The 1 allows spaces in the text, so only Enter ends it. Text too long for the buffer is
    // accepted in its shortened form.
    int rc = acedGetString(1, prompt, buf, kTextBuffer);
    if (rc == RTCAN) throw HostCancelled{};
    if (rc != RTNORM && rc != RTINPUTTRUNCATED) throw HostRefused{};
    return buf;
  }
  showPrompt(prompt);
  std::wstring text = argText(a);
  echo(text);
  // Numbers are accepted in their printed form; points, entity names and selection sets are
  // refused, after they have been echoed.
  if (a.type != RTSTR && a.type != RTREAL && a.type != RTSHORT && a.type != RTLONG)
    refuse(L"Invalid input.");
  return text;
}

// Gathers objects until an empty argument, a finished user selection or, with single, the first
// hit. Cancel and refusal throw, so an empty list means that nothing was chosen.
AcDbObjectIdArray askObjects(const ACHAR* prompt, bool single) {
  const ACHAR* shown = prompt ? prompt : L"\nSelect objects: ";
  AcDbObjectIdArray ids;
  bool removing = false;
  for (;;) {
    Arg a;
    From from = next(a);
    if (from != From::Arg) {
      SelectOptions options;
      options.selectPrompt = shown;
      options.single = single;
      AcDbObjectIdArray picked;
      int rc = selectObjects(options, picked);
      if (rc == RTCAN) throw HostCancelled{};
      int found = 0;
      // Objects from earlier arguments stay in the list, and the user's picks are added to them.
      appendUnique(ids, picked, found);
      // A pause lets the user select; the arguments after it go on (an Enter ends it).
      if (from == From::Pause && !single) continue;
      break;
    }
    showPrompt(removing ? L"\nRemove objects: " : shown);
    echo(argText(a));
    AcDbObjectIdArray got;
    AcGePoint3d p;
    if (a.type == RTSTR && a.text.empty()) break;
    if (a.type == RTENAME) {
      AcDbObjectId id = entityOf(a);
      // An erased or unknown entity adds nothing and is reported as "0 found"; it does not end the
      // command.
      if (!id.isNull()) got.append(id);
    } else if (a.type == RTPICKS) {
      if (!selectionSetIds(a.name, got)) refuse(L"*Invalid selection*");
    } else if (a.type == RTSTR) {
      // Options are compared in upper case and without leading "_" or ".", so "_last" and "L" are
      // the same.
      std::wstring w = kvwin::toUpper(a.text);
      while (!w.empty() && (w[0] == L'_' || w[0] == L'.')) w.erase(0, 1);
      if (w == L"L" || w == L"LAST") {
        AcDbObjectId id = lastEntity();
        if (!id.isNull()) got.append(id);
      } else if (w == L"P" || w == L"PREVIOUS") {
        got = previousSelection();
      } else if (w == L"ALL") {
        got = byMode(L"A", nullptr, nullptr);
      } else if (w == L"R" || w == L"REMOVE") {
        // Switches the mode until A or ADD comes; the objects of the arguments in between are
        // taken out of the list.
        removing = true;
        continue;
      } else if (w == L"A" || w == L"ADD") {
        removing = false;
        continue;
      } else if (w == L"W" || w == L"C" || w == L"WINDOW" || w == L"CROSSING") {
        std::wstring kw;
        AcGePoint3d c1, c2;
        // The corners come from the same feed, so the two arguments after W or C are used up as
        // points.
        if (askPoint(L"\nSpecify first corner: ", nullptr, nullptr, c1, kw) != Got::Value)
          refuse(L"*Invalid*");
        if (askPoint(L"\nSpecify opposite corner: ", &c1, nullptr, c2, kw) != Got::Value)
          refuse(L"*Invalid*");
        ads_point q1, q2;
        toAds(c1, q1);
        toAds(c2, q2);
        // WINDOW and CROSSING are cut to the one-letter modes; the first letter is enough to tell
        // them apart here.
        got = byMode(w[0] == L'W' ? L"W" : L"C", q1, q2);
      } else if (argPoint(a, p)) {
        got = pickAt(p);
      } else {
        refuse(L"*Invalid selection*");
      }
    } else if (argPoint(a, p)) {
      got = pickAt(p);
    } else {
      refuse(L"*Invalid selection*");
    }
    if (removing) {
      for (int k = 0; k < got.length(); ++k) ids.remove(got[k]);
      say(std::to_wstring(got.length()) + L" removed, " + std::to_wstring(ids.length()) +
          L" total");
    } else {
      int found = 0;
      appendUnique(ids, got, found);
      say(got.isEmpty() ? std::wstring(L"0 found") : std::to_wstring(found) + L" found");
    }
    // With single, an argument that found nothing does not end the loop, and the next one is
    // tried.
    if (single && !ids.isEmpty()) break;
  }
  // An empty result leaves the earlier selection in place for a later P.
  if (!ids.isEmpty()) setPreviousSelection(ids);
  return ids;
}

// picked is set only when a point was involved; for an entity name or LAST it keeps the caller's
// value. A null id is returned only for Enter, and only with enterEnds.
AcDbObjectId askEntity(const ACHAR* prompt, std::optional<AcGePoint3d>* picked, bool enterEnds) {
  for (;;) {
    Arg a;
    if (next(a) != From::Arg) {
      ads_name ent;
      ads_point pt;
      int rc = acedEntSel(prompt, ent, pt);
      if (rc == RTCAN) throw HostCancelled{};
      if (rc == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, ent) == Acad::eOk && !id.isNull()) {
          if (picked) *picked = AcGePoint3d(pt[0], pt[1], pt[2]);
          return id;
        }
      }
      // This ERRNO value is taken as Enter: it ends the prompt with a null id when the caller
      // allows that, and otherwise counts as a cancel.
      if (intVariable(L"ERRNO") == 52) {
        if (enterEnds) return AcDbObjectId();
        throw HostCancelled{};
      }
      continue;  // a miss asks again, as the platform does
    }
    showPrompt(prompt);
    echo(argText(a));
    if (enterEnds && a.type == RTSTR && a.text.empty()) return AcDbObjectId();
    AcDbObjectId id;
    AcGePoint3d p;
    if (a.type == RTENAME) {
      id = entityOf(a);
    } else if (a.type == RTSTR &&
               (kvwin::equalNoCase(a.text, L"L") || kvwin::equalNoCase(a.text, L"LAST"))) {
      id = lastEntity();
    } else if (argPoint(a, p)) {
      AcDbObjectIdArray ids = pickAt(p);
      // One entity is wanted, so the first of those found at the point is used.
      if (!ids.isEmpty()) id = ids[0];
      if (picked) *picked = p;
    }
    // An argument that finds nothing ends the command, whereas a user who misses is asked again.
    if (id.isNull()) refuse(L"No object found.");
    return id;
  }
}

void say(const std::wstring& text) {
  if (!echoing()) return;
  writeTranscriptLine(text);
  detail::markInputEcho();
}

AcDbDatabase* drawing() {
  AcApDocument* doc = curDoc();
  // The working database stands in when no document is open. The result is never null, since
  // refuse throws, so callers use it unchecked.
  AcDbDatabase* db = doc ? doc->database() : acdbHostApplicationServices()->workingDatabase();
  if (!db) refuse(L"No drawing is open.");
  return db;
}

// Read anew on each call, so it follows a change of the UCS or of the current drawing.
AcGeMatrix3d ucsToWorld() {
  AcGeMatrix3d m;
  acdbUcsMatrix(m, drawing());
  return m;
}

AcGePoint3d toWorld(const AcGePoint3d& ucsPoint) { return ucsToWorld() * ucsPoint; }

// A vector is only turned by the UCS axes, while the point overload also adds the origin.
// Displacements and directions must therefore be passed as vectors.
AcGeVector3d toWorld(const AcGeVector3d& ucsVector) { return ucsToWorld() * ucsVector; }

}  // namespace kved::host
