/*
 * Answers the ads prompt functions from a queue of scripted answers. acedInitGet stores flags and
 * keywords in one process-wide state, and the next prompt takes them out, so they must be set anew
 * before each prompt. ask() is the loop most prompts share: it shows the prompt, pops an answer,
 * tries it as a value, then as a keyword, then as free text, and repeats after an invalid one. A
 * keyword is left in the shared state, where acedGetInput reads it after RTKWORD. The kved::detail
 * functions lend these steps to other prompting code, so echo and cancel work alike there.
 */
#include "ed/Prompts.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "ed/AcEdInputPointManager.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/WinMessages.h"
#include "ed/Script.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ed/src/EditorState.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace {

// The user types local or its abbreviation; the program receives global. The two are the same word
// when the list gives no separate global names.
struct Keyword {
  std::wstring local;
  std::wstring abbr;         // upper case
  bool leadingAbbr = false;  // the abbreviation begins the keyword: any longer start matches
  std::wstring global;
};

struct Init {
  int bits = 0;
  std::vector<Keyword> keywords;
  // The list as the caller wrote it, handed on by takeInitControl to code that matches keywords
  // itself.
  std::wstring list;
};

struct State {
  Init next;
  std::wstring keyword;
  // Kept apart from the text because an empty keyword is a valid answer: Enter gives one when both
  // RSG_NONULL and RSG_OTHER are set.
  bool hasKeyword = false;
  // Length of the transcript just after the last echo. If it is still that long at the next
  // prompt, nothing has been written in between.
  std::size_t echoEnd = std::wstring::npos;
};

// Left allocated until the process ends, so prompts keep working while other static objects are
// destroyed.
State& state() {
  static State* s = new State();
  return *s;
}

// A capital is a character with a different lower-case form, so digits and signs do not count.
bool isCapital(wchar_t c) { return kvwin::foldLower(c) != c; }

Keyword makeKeyword(const std::wstring& token) {
  Keyword k;
  std::size_t comma = token.find(L',');
  k.local = token.substr(0, comma);
  // An abbreviation given after a comma matches exactly: "LType,LT" accepts LT and LTYPE but not
  // LTY. A comma with nothing behind it is dropped, and the capitals decide as usual.
  if (comma != std::wstring::npos && comma + 1 < token.size()) {
    k.abbr = kvwin::toUpper(token.substr(comma + 1));
    k.leadingAbbr = false;
    return k;
  }
  std::size_t lead = 0;
  while (lead < k.local.size() && isCapital(k.local[lead])) ++lead;
  // Capitals at the start are the shortest accepted beginning. "LType" has the abbreviation LT, so
  // LT, LTY and LTYPE match and L does not.
  if (lead > 0) {
    k.abbr = kvwin::toUpper(k.local.substr(0, lead));
    k.leadingAbbr = true;
  } else {
    // Capitals further in form an abbreviation that is not a beginning of the word: "eXit" accepts
    // X or EXIT, but not EX.
    for (wchar_t c : k.local)
      if (isCapital(c)) k.abbr += c;
    // With no capital at all the word must be typed in full.
    if (k.abbr.empty()) k.abbr = kvwin::toUpper(k.local);
  }
  return k;
}

std::vector<Keyword> tokens(const std::wstring& part) {
  std::vector<Keyword> out;
  std::size_t i = 0;
  while (i < part.size()) {
    while (i < part.size() && (part[i] == L' ' || part[i] == L'\t')) ++i;
    std::size_t start = i;
    while (i < part.size() && part[i] != L' ' && part[i] != L'\t') ++i;
    if (i > start) {
      Keyword k = makeKeyword(part.substr(start, i - start));
      // A token that starts with a comma has no word to type and is dropped.
      if (!k.local.empty()) out.push_back(k);
    }
  }
  return out;
}

bool separator(wchar_t c) { return c == L' ' || c == L'\t' || c == L','; }

// "Sim Não", "Yes No _ Y N", "Yes No,_ Y N, YES NO": the global names start at a lone "_".
std::vector<Keyword> parseKeywords(const ACHAR* kwl) {
  std::wstring s = kwl ? kwl : L"";
  std::size_t split = std::wstring::npos;
  // The underscore must stand between separators or at an end of the string, so one that is part
  // of a word, as in "_Yes", does not split the list.
  for (std::size_t i = 0; i < s.size() && split == std::wstring::npos; ++i)
    if (s[i] == L'_' && (i == 0 || separator(s[i - 1])) &&
        (i + 1 == s.size() || separator(s[i + 1])))
      split = i;
  // In "Yes No,_ Y N" the first part gives the tokens "Yes" and "No,"; makeKeyword then removes
  // the trailing comma.
  std::vector<Keyword> local = tokens(s.substr(0, split));
  if (split == std::wstring::npos) {
    for (Keyword& k : local) k.global = k.local;
    return local;
  }
  std::vector<Keyword> global = tokens(s.substr(split + 1));
  // A list that begins with the underscore has global names alone, so these are also what the user
  // types.
  if (local.empty()) local = global;
  // Names pair up by position. A missing global name falls back to the local one, and surplus
  // global names are ignored.
  for (std::size_t i = 0; i < local.size(); ++i)
    local[i].global = i < global.size() ? global[i].local : local[i].local;
  return local;
}

// typedUpper must already be in upper case. The full word and the abbreviation match in any case;
// a partial word needs an abbreviation that begins the word and at least its length.
bool matches(const std::wstring& typedUpper, const std::wstring& word, const Keyword& k) {
  std::wstring full = kvwin::toUpper(word);
  if (typedUpper == full || typedUpper == k.abbr) return true;
  return k.leadingAbbr && typedUpper.size() >= k.abbr.size() &&
         full.compare(0, typedUpper.size(), typedUpper) == 0;
}

// The first match in list order wins. The pointer leads into list and is valid as long as that
// vector is unchanged.
const Keyword* findKeyword(const std::vector<Keyword>& list, const std::wstring& typed) {
  if (typed.empty()) return nullptr;
  // A leading underscore asks for the global names: with "Sim Nao _ Yes No", "_Y" finds Sim. A
  // lone underscore is treated as ordinary text.
  bool global = typed[0] == L'_' && typed.size() > 1;
  std::wstring t = kvwin::toUpper(global ? typed.substr(1) : typed);
  for (const Keyword& k : list) {
    if (global) {
      // The abbreviation for a global name comes from its own capitals, not from those of the
      // local word.
      Keyword g = makeKeyword(k.global);
      if (matches(t, k.global, g)) return &k;
    } else if (matches(t, k.local, k)) {
      return &k;
    }
  }
  return nullptr;
}

// Emptying the stored control here is what limits an acedInitGet to one prompt.
Init takeInit() {
  Init init = std::move(state().next);
  state().next = Init{};
  return init;
}

void markEcho() { state().echoEnd = kved::transcript().size(); }

void showPrompt(const ACHAR* prompt) {
  std::wstring p = prompt ? prompt : L"";
  // Null is shown as an empty prompt. The check below compares lengths: if the transcript had 40
  // characters after the last echo and still has 40, the prompt opens a new line; if something was
  // printed since, it continues there.
  kved::detail::showOnCommandLine(p);
  // Answers end with Enter, so a prompt that does not start its own line starts a new one.
  if (!p.empty() && p[0] != L'\n' && kved::transcript().size() == state().echoEnd)
    kved::writeTranscriptLine(p);
  else
    kved::writeTranscript(p);
}

void echo(const std::wstring& text) {
  kved::writeTranscript(text);
  markEcho();
}

void tell(const std::wstring& message) {
  kved::writeTranscriptLine(message);
  markEcho();
}

// inputEnded tells a script that ran out from an Escape in it. The result is RTCAN for both, so
// callers can return it directly.
int cancel(bool inputEnded) {
  kved::writeTranscriptLine(L"*Cancel*");
  markEcho();
  kved::detail::noteCancelled(inputEnded);
  return RTCAN;
}

// Seventeen significant digits bring a double back unchanged when the text is parsed again.
std::wstring numberText(double v) { return kvwin::formatW(L"%.17g", v); }

// An AutoLISP answer becomes the text the user would have typed.
kved::ScriptAnswer lispAnswer(const kved::ScriptAnswer& a) {
  // Starting from a copy keeps the original line, which acedGetString falls back on when the
  // expression has no usable value.
  kved::ScriptAnswer out = a;
  resbuf* rb = nullptr;
  // The result list belongs to this function, and both ways out release it.
  int rc = kved::evaluateLisp(a.text, &rb);
  if (rc != RTNORM) {
    acutRelRb(rb);
    out.kind = kved::AnswerKind::Malformed;
    // For a malformed answer the text carries the reason, which ask() prints after "Script answer
    // not understood".
    out.text = L"the expression gave no answer";
    return out;
  }
  out.kind = kved::AnswerKind::Text;
  // No value and nil both count as pressing Enter.
  if (!rb || rb->restype == RTNIL) {
    out.kind = kved::AnswerKind::Empty;
  } else if (rb->restype == RTSTR) {
    out.text = rb->resval.rstring ? rb->resval.rstring : L"";
  } else if (rb->restype == RTREAL || rb->restype == RTANG || rb->restype == RTORINT) {
    out.text = numberText(rb->resval.rreal);
  } else if (rb->restype == RTSHORT) {
    out.text = std::to_wstring(rb->resval.rint);
  } else if (rb->restype == RTLONG) {
    out.text = std::to_wstring(rb->resval.rlong);
  } else if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
    // A point becomes typed coordinates: (1.0 2.5) turns into "1,2.5", and a 3D point gets a third
    // number.
    out.text = numberText(rb->resval.rpoint[0]) + L"," + numberText(rb->resval.rpoint[1]);
    if (rb->restype == RT3DPOINT) out.text += L"," + numberText(rb->resval.rpoint[2]);
  } else {
    out.kind = kved::AnswerKind::Malformed;
    out.text = L"the expression's value does not answer a prompt";
  }
  acutRelRb(rb);
  return out;
}

enum class Want { Point, Corner, Dist, Angle, Orient, Int, Real, Kword };

// Only the field that fits the wanted value is filled, and it means something after RTNORM alone.
struct Outcome {
  AcGePoint3d point;
  double real = 0.0;
  int integer = 0;
};

// NotValue lets ask() go on to the keywords. Rejected is a value of the right kind outside its
// limits, so the reason is shown and the prompt repeats. Cancelled means the user gave up at the
// second point.
enum class Taken { Ok, NotValue, Rejected, Cancelled };

AcGePoint3d lastPoint() {
  ads_point p = {0, 0, 0};
  kved::pointVariable(L"LASTPOINT", p);
  return AcGePoint3d(p[0], p[1], p[2]);
}

void setLastPoint(const AcGePoint3d& p) {
  ads_point v = {p.x, p.y, p.z};
  kved::setHostPointVariable(L"LASTPOINT", v);
}

// A typed point, or a picked one (held to the axes through the base when ORTHOMODE is on).
// Point monitors see each point taken.
bool answerPoint(const kved::ScriptAnswer& a, const double* base, AcGePoint3d& p) {
  if (a.kind == kved::AnswerKind::Text) {
    if (!kved::parsePoint(a.text, lastPoint(), p)) return false;
    kved::monitorPoint(p, true);
    return true;
  }
  if (a.kind != kved::AnswerKind::Pick || !kved::parsePoint(a.words[0], lastPoint(), p))
    return false;
  // The longer of the two offsets decides the axis, and a tie goes to X. From base (0,0,0) a pick
  // at (5,3,2) becomes (5,0,0). Typed coordinates returned above, so they keep their exact values.
  if (base && kved::intVariable(L"ORTHOMODE") == 1) {
    if (std::fabs(p.x - base[0]) >= std::fabs(p.y - base[1]))
      p.y = base[1];
    else
      p.x = base[0];
    p.z = base[2];
  }
  // Monitors are told after the ortho adjustment, so they see the point the prompt will return.
  kved::monitorPoint(p, false);
  return true;
}

// Brings an angle into the range from 0 up to, but not including, a full turn. fmod keeps the
// sign, so minus a quarter turn stays negative until the addition makes it three quarters.
double normalAngle(double a) {
  a = std::fmod(a, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  return a;
}

// The second point of a distance or an angle given without a base.
Taken secondPoint(const AcGePoint3d& first, AcGePoint3d& second) {
  for (;;) {
    showPrompt(L"\nSpecify second point: ");
    std::wstring line;
    // cancel() is called for its echo and its note to the editor. Its RTCAN is dropped here, and
    // ask() returns that code itself on seeing Cancelled.
    if (!kved::popInput(line)) return cancel(true), Taken::Cancelled;
    kved::ScriptAnswer a = kved::parseAnswer(line);
    echo(a.line);
    if (a.kind == kved::AnswerKind::Escape) return cancel(false), Taken::Cancelled;
    if (a.kind == kved::AnswerKind::Lisp) a = lispAnswer(a);
    // The first point serves as base, so ORTHOMODE also holds for the line between the two.
    double base[3] = {first.x, first.y, first.z};
    if (answerPoint(a, base, second)) {
      setLastPoint(second);
      return Taken::Ok;
    }
    tell(L"Invalid point.");
  }
}

Taken checkSign(double v, int bits, std::wstring& why) {
  if ((bits & RSG_NOZERO) && v == 0.0) {
    why = L"Value must be nonzero.";
    return Taken::Rejected;
  }
  if ((bits & RSG_NONEG) && v < 0.0) {
    why = L"Value must be positive.";
    return Taken::Rejected;
  }
  return Taken::Ok;
}

bool parseInteger(const std::wstring& s, long long& v) {
  std::size_t i = (s.size() > 0 && (s[0] == L'+' || s[0] == L'-')) ? 1 : 0;
  // At least one digit, and at most twelve characters after the sign. That always fits a long
  // long, so the conversion below cannot overflow; the narrower range of a prompt is checked by
  // takeValue.
  if (i >= s.size() || s.size() - i > 12) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (!std::iswdigit(s[k])) return false;
  v = std::wcstoll(s.c_str(), nullptr, 10);
  return true;
}

// Turns one answer into the wanted value. why is set with Rejected alone. Points taken here move
// LASTPOINT; typed numbers do not.
Taken takeValue(Want want, const double* base, const kved::ScriptAnswer& a, int bits, Outcome& out,
                std::wstring& why) {
  bool text = a.kind == kved::AnswerKind::Text;
  double number = 0.0;
  switch (want) {
    case Want::Point:
    case Want::Corner:
      if (!answerPoint(a, base, out.point)) return Taken::NotValue;
      setLastPoint(out.point);
      return Taken::Ok;
    case Want::Dist:
    case Want::Angle:
    case Want::Orient: {
      AcGePoint3d p;
      // A plain number is tried before a point, so "5" is a distance or an angle, and coordinates
      // are considered if that fails.
      if (text && kved::parseNumber(a.text, number)) {
        // Typed angles are degrees counted from ANGBASE. Angle returns them relative to that base
        // and Orient relative to the X axis. With ANGBASE at a quarter turn, typing 90 gives a
        // quarter turn for Angle and a half turn for Orient.
        out.real = want == Want::Dist ? number
                   : want == Want::Angle
                       ? normalAngle(number * M_PI / 180.0)
                       : normalAngle(number * M_PI / 180.0 + kved::realVariable(L"ANGBASE"));
      } else if (answerPoint(a, base, p)) {
        setLastPoint(p);
        // Without a base the answer itself is the first point, and a second one is asked for.
        AcGePoint3d from = base ? AcGePoint3d(base[0], base[1], base[2]) : p;
        AcGePoint3d to = p;
        if (!base) {
          Taken t = secondPoint(p, to);
          if (t != Taken::Ok) return t;
        }
        AcGeVector3d d = to - from;
        if (want == Want::Dist) {
          // RSG_2D leaves Z out: from (0,0,0) to (3,4,12) the distance is 5 with it and 13
          // without.
          out.real =
              (bits & RSG_2D) ? std::hypot(d.x, d.y) : std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        } else {
          double a0 = std::atan2(d.y, d.x);
          // The direction between points is measured from the X axis, so here ANGBASE is
          // subtracted for Angle, the reverse of the typed case. A direction of a half turn with
          // ANGBASE at a quarter gives a quarter for Angle.
          out.real = normalAngle(want == Want::Angle ? a0 - kved::realVariable(L"ANGBASE") : a0);
        }
      } else {
        return Taken::NotValue;
      }
      // The no-negative flag is removed for angles, which normalAngle has already made
      // non-negative. The no-zero flag still applies.
      return checkSign(out.real, want == Want::Dist ? bits : bits & ~RSG_NONEG, why);
    }
    case Want::Int: {
      long long v;
      if (!text || !parseInteger(a.text, v)) return Taken::NotValue;
      // Integers are held to 16 bits although the result is an int. The sign rules are checked
      // after the range.
      if (v < -32768 || v > 32767) {
        why = L"Requires an integer between -32768 and 32767.";
        return Taken::Rejected;
      }
      out.integer = static_cast<int>(v);
      return checkSign(static_cast<double>(v), bits, why);
    }
    case Want::Real:
      if (!text || !kved::parseNumber(a.text, out.real)) return Taken::NotValue;
      return checkSign(out.real, bits, why);
    case Want::Kword:
      return Taken::NotValue;
  }
  return Taken::NotValue;
}

std::wstring invalidMessage(Want want, bool keywords) {
  switch (want) {
    case Want::Point:
    case Want::Corner:
      return keywords ? L"Point or option keyword required." : L"Invalid point.";
    case Want::Dist:
      return keywords ? L"Requires numeric distance, two points, or option keyword."
                      : L"Requires numeric distance or two points.";
    case Want::Angle:
    case Want::Orient:
      return keywords ? L"Requires valid numeric angle, second point, or option keyword."
                      : L"Requires valid numeric angle or second point.";
    case Want::Int:
      return keywords ? L"Requires an integer value or option keyword."
                      : L"Requires an integer value.";
    case Want::Real:
      return keywords ? L"Requires numeric value or option keyword." : L"Requires numeric value.";
    case Want::Kword:
      return L"Invalid option keyword.";
  }
  return L"Invalid input.";
}

void setKeyword(const std::wstring& k) {
  state().keyword = k;
  state().hasKeyword = true;
}

int ask(Want want, const double* base, const ACHAR* prompt, Outcome& out) {
  // The control is held in a local for the whole loop. Repeated prompts keep it, and a transparent
  // command that prompts in between cannot disturb it.
  Init init = takeInit();
  // Drops the keyword of an earlier prompt, so acedGetInput fails unless this one ends with a
  // keyword.
  state().hasKeyword = false;
  bool keywords = !init.keywords.empty();
  for (;;) {
    showPrompt(prompt);
    std::wstring line;
    if (!kved::popInput(line)) return cancel(true);
    // An action in a modeless dialog beside the prompt, then the prompt again.
    if (kved::playModelessLine(line)) continue;
    kved::ScriptAnswer a = kved::parseAnswer(line);
    echo(a.line);
    if (a.kind == kved::AnswerKind::Escape) return cancel(false);
    if (a.kind == kved::AnswerKind::Text && a.text.size() > 1 && a.text[0] == L'\'') {
      // A transparent command, then the prompt again.
      kved::runCommandLine(a.text);
      // The command may have written to the transcript. Marking its end makes the repeated prompt
      // start on a line of its own.
      markEcho();
      continue;
    }
    if (a.kind == kved::AnswerKind::Lisp) a = lispAnswer(a);
    if (a.kind == kved::AnswerKind::Empty) {
      // Enter has three outcomes: RTNONE when it is allowed, an empty keyword when RSG_NONULL and
      // RSG_OTHER are both set, and a silent repeat of the prompt when RSG_NONULL stands alone.
      if (!(init.bits & RSG_NONULL)) return RTNONE;
      if (init.bits & RSG_OTHER) {
        setKeyword(L"");
        return RTKWORD;
      }
      continue;
    }
    if (a.kind == kved::AnswerKind::Malformed) {
      tell(L"Script answer not understood: " + a.text);
      continue;
    }
    std::wstring why;
    // The value is tried before the keywords, so at an integer prompt "2" is the number even if a
    // keyword is spelled 2.
    Taken t = takeValue(want, base, a, init.bits, out, why);
    if (t == Taken::Ok) return RTNORM;
    if (t == Taken::Cancelled) return RTCAN;
    if (t == Taken::Rejected) {
      tell(why);
      continue;
    }
    // Picks and other answers that are not text cannot be keywords and go straight to the message.
    if (a.kind == kved::AnswerKind::Text) {
      if (const Keyword* k = findKeyword(init.keywords, a.text)) {
        // The caller gets the global name, not the typed text: with "Yes No _ Y N", typing yes
        // stores "Y".
        setKeyword(k->global);
        return RTKWORD;
      }
      // Free text is accepted last, after the value and the keywords have both failed to match.
      if (init.bits & RSG_OTHER) {
        setKeyword(a.text);
        return RTKWORD;
      }
    }
    tell(invalidMessage(want, keywords));
  }
}

int copyOut(const std::wstring& text, ACHAR* buf, std::size_t len) {
  if (!buf || len == 0) return RTERROR;
  // One place is kept for the terminator. With len 4, "abc" fits, while "abcd" is cut to "abc" and
  // reported as RTINPUTTRUNCATED.
  std::size_t n = text.size() < len ? text.size() : len - 1;
  text.copy(buf, n);
  buf[n] = L'\0';
  return n == text.size() ? RTNORM : RTINPUTTRUNCATED;
}

void putPoint(const AcGePoint3d& p, ads_point result) {
  result[0] = p.x;
  result[1] = p.y;
  result[2] = p.z;
}

// Capacity assumed by the overloads without a length, terminator included. Their callers must
// provide a buffer at least this large.
constexpr std::size_t kOldBuffer = 133;

}  // namespace

namespace kved::detail {

void markInputEcho() { markEcho(); }

void showPromptText(const ACHAR* prompt) { showPrompt(prompt); }
void echoAnswer(const std::wstring& text) { echo(text); }
void tellUser(const std::wstring& message) { tell(message); }
int cancelPrompt(bool inputEnded) { return cancel(inputEnded); }
ScriptAnswer evaluateLispAnswer(const ScriptAnswer& answer) { return lispAnswer(answer); }

// For prompts that do not run through ask(), and for calls refused before prompting. It also
// clears the last keyword, as ask() does.
int takeInitControl(std::wstring* keywordList) {
  Init init = takeInit();
  state().hasKeyword = false;
  if (keywordList) *keywordList = init.list;
  return init.bits;
}

bool matchKeyword(const std::wstring& keywordList, const std::wstring& typed,
                  std::wstring& global) {
  const std::vector<Keyword> list = parseKeywords(keywordList.c_str());
  const Keyword* k = findKeyword(list, typed);
  if (!k) return false;
  global = k->global;
  return true;
}

void setInputKeyword(const std::wstring& keyword) { setKeyword(keyword); }

// Compares exactly, case included, so global must be a name that matching has already returned. In
// "Sim Nao _ Y N", "N" has index 1; free text usually gives -1.
int keywordIndex(const std::wstring& keywordList, const std::wstring& global) {
  const std::vector<Keyword> list = parseKeywords(keywordList.c_str());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].global == global) return static_cast<int>(i);
  return -1;
}

}  // namespace kved::detail

int acedInitGet(int val, const ACHAR* kwl) {
  // Replaces a control that no prompt has taken yet; flags and keywords do not add up over several
  // calls.
  state().next = Init{val, parseKeywords(kwl), kwl ? kwl : L""};
  return RTNORM;
}

int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result) {
  if (!result) return RTERROR;
  Outcome out;
  int rc = ask(Want::Point, pt, prompt, out);
  if (rc == RTNORM) putPoint(out.point, result);
  return rc;
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result) {
  // A corner needs its opposite point. The refused call still takes the pending control, so it
  // does not reach the next prompt.
  if (!pt || !result) {
    takeInit();
    return RTERROR;
  }
  Outcome out;
  int rc = ask(Want::Corner, pt, prompt, out);
  if (rc == RTNORM) putPoint(out.point, result);
  return rc;
}

namespace {
int askReal(Want want, const ads_point pt, const ACHAR* prompt, ads_real* result) {
  if (!result) {
    takeInit();
    return RTERROR;
  }
  Outcome out;
  int rc = ask(want, pt, prompt, out);
  // The caller's variable is written on RTNORM alone, so a default stored there survives Enter, a
  // keyword or a cancel.
  if (rc == RTNORM) *result = out.real;
  return rc;
}
}  // namespace

int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  return askReal(Want::Dist, pt, prompt, result);
}
int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  return askReal(Want::Angle, pt, prompt, result);
}
int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  return askReal(Want::Orient, pt, prompt, result);
}
int acedGetReal(const ACHAR* prompt, ads_real* result) {
  return askReal(Want::Real, nullptr, prompt, result);
}

int acedGetInt(const ACHAR* prompt, int* result) {
  if (!result) {
    takeInit();
    return RTERROR;
  }
  Outcome out;
  int rc = ask(Want::Int, nullptr, prompt, out);
  if (rc == RTNORM) *result = out.integer;
  return rc;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  takeInit();  // input control does not apply to texts
  if (!result || bufLen == 0) return RTERROR;
  for (;;) {
    showPrompt(prompt);
    std::wstring line;
    if (!kved::popInput(line)) return cancel(true);
    kved::ScriptAnswer a = kved::parseAnswer(line);
    if (a.kind == kved::AnswerKind::Escape) {
      echo(a.line);
      return cancel(false);
    }
    // An expression is one answer, blanks and all: its value, or the line itself when it
    // gives none.
    const bool expression = a.kind == kved::AnswerKind::Lisp;
    if (expression) a = lispAnswer(a);
    // A text prompt takes other kinds of answer literally: a pick line, for instance, is returned
    // as it was written.
    std::wstring text =
        a.kind == kved::AnswerKind::Text || a.kind == kved::AnswerKind::Empty ? a.text : a.line;
    if (a.kind == kved::AnswerKind::Malformed && a.line.empty()) text.clear();
    // A form ({text ...}) is one answer, as written.
    const bool form = !a.line.empty() && a.line[0] == L'{';
    if (!cronly && !expression && !form) {
      // A blank ends the answer as Enter does; the rest is the next answer.
      std::size_t blank = text.find_first_of(L" \t");
      // With cronly at 0, the answer "red blue" returns "red" and puts "blue" at the front of the
      // queue for the next prompt. Blanks at the end are dropped, so they cause no extra empty
      // answer.
      if (blank != std::wstring::npos) {
        std::size_t more = text.find_first_not_of(L" \t", blank);
        if (more != std::wstring::npos) kved::pushInputFront(text.substr(more));
        text.resize(blank);
      }
    }
    // Echoed after the split, so the transcript shows just the part this prompt took.
    echo(text);
    return copyOut(text, result, bufLen);
  }
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return acedGetString(cronly, prompt, result, kOldBuffer);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  if (!result || bufLen == 0) {
    takeInit();
    return RTERROR;
  }
  Outcome out;
  int rc = ask(Want::Kword, nullptr, prompt, out);
  // For this kind of prompt ask() does not return RTNORM, since takeValue never accepts a value.
  // RTNONE and RTCAN pass through with the buffer untouched.
  if (rc != RTKWORD) return rc;
  return copyOut(state().keyword, result, bufLen);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) {
  return acedGetKword(prompt, result, kOldBuffer);
}

int acedGetInput(ACHAR* str, size_t bufLen) {
  // The keyword is not removed by reading, so it can be fetched again until the next prompt clears
  // it.
  if (!state().hasKeyword) return RTERROR;
  return copyOut(state().keyword, str, bufLen);
}

int acedGetInput(ACHAR* str) { return acedGetInput(str, kOldBuffer); }

// Reads one raw event and shows no prompt. It leaves a pending acedInitGet control for the next
// prompt, and a point read here neither moves LASTPOINT nor reaches the point monitors.
int acedGrRead(int /*track*/, int* type, resbuf* result) {
  if (!type || !result) return RTERROR;
  for (;;) {
    std::wstring line;
    if (!kved::popInput(line)) return cancel(true);
    if (kved::playModelessLine(line)) continue;
    kved::ScriptAnswer a = kved::parseAnswer(line);
    echo(a.line);
    if (a.kind == kved::AnswerKind::Escape) return cancel(false);
    if (a.kind == kved::AnswerKind::Text || a.kind == kved::AnswerKind::Empty ||
        a.kind == kved::AnswerKind::Lisp) {
      *type = 2;
      result->restype = RTSHORT;
      // A keyboard event carries one character code: the first of the text, so "a" gives 97, or
      // 13, the carriage return, for Enter. An expression is not evaluated here.
      result->resval.rint = a.text.empty() ? 13 : static_cast<short>(a.text[0]);
      return RTNORM;
    }
    AcGePoint3d p;
    if ((a.kind == kved::AnswerKind::Pick || a.kind == kved::AnswerKind::RightClick) &&
        kved::parsePoint(a.words[0], lastPoint(), p)) {
      *type = a.kind == kved::AnswerKind::Pick ? 3 : 25;
      result->restype = RT3DPOINT;
      putPoint(p, result->resval.rpoint);
      return RTNORM;
    }
    // The loop goes on after this, so an answer that is not an input event is reported and
    // skipped.
    tell(L"Script answer not understood: " + (a.text.empty() ? a.line : a.text));
  }
}

int acedPrompt(const ACHAR* str) {
  // The echo mark is not moved, so a prompt that follows continues on the line this text leaves
  // open.
  if (str) kved::writeTranscript(str);
  return RTNORM;
}
