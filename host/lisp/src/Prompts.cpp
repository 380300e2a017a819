// Prompts of the user: points, numbers, texts, keywords, an entity, a file, a colour. Esc
// ends the expression ("Function cancelled"); Enter answers nil.
#include "Builtins.h"
#include "ed/HostDialogs.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"

namespace kvlisp::detail {

namespace {

// Asks the user for input through the aced functions and turns the outcome into a Value. A prompt
// follows one path: promptArgs sorts the arguments into a PromptArgs, the aced call returns a
// status, and answered maps that status to the value, a keyword, nil or a cancel. initget comes
// before a prompt, since the options it sets apply to the next one. The two dialogs, getfiled and
// acad_colordlg, do without promptArgs and answered.
struct PromptArgs {
  // Points into the text held by the arguments, so a PromptArgs must not outlive them. It stays
  // null when no prompt was given.
  const ACHAR* prompt = nullptr;
  bool hasBase = false;
  ads_point base = {0, 0, 0};
  bool flag = false;  // getstring's "spaces belong to the answer"
};

// The optional base point (or getstring's flag) and the prompt text, in that order.
PromptArgs promptArgs(const Args& a, bool point, std::size_t most) {
  arity(a, 0, most);
  PromptArgs p;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const Value& v = a[k];
    // A text is the prompt only in last place. As this test comes first, a lone text given to
    // getstring is its prompt and not its flag.
    if (v.kind == Value::Kind::Str && k + 1 == a.size()) {
      p.prompt = v.s.c_str();
    } else if (point && k == 0) {
      // nil in place of the base point is accepted and means that there is none.
      if (!v.isNil()) {
        pointArg(v, p.base);
        p.hasBase = true;
      }
    } else if (!point && k == 0 && most == 2) {
      // most == 2 singles out getstring here. Callers that pass 1 have no flag, so an argument of
      // theirs that is not a text is an error.
      p.flag = !v.isNil();
    } else {
      badArgument(L"stringp", v);
    }
  }
  return p;
}

Value keywordAnswer() {
  ACHAR buf[512];
  if (acedGetInput(buf, 512) != RTNORM) return Value::nil();
  return Value::str(buf);
}

// What a prompt's status makes of its answer.
Value answered(int rc, Value value) {
  switch (rc) {
    case RTNORM:
      return value;
    case RTKWORD:
      // The value passed in is dropped and the keyword typed is fetched instead, so even a point
      // or number prompt can answer a text.
      return keywordAnswer();
    case RTCAN:
      cancelled();
    default:
      return Value::nil();
  }
}

Value getPoint(const Args& a) {
  PromptArgs p = promptArgs(a, true, 2);
  ads_point r;
  int rc = acedGetPoint(p.hasBase ? p.base : nullptr, p.prompt, r);
  return answered(rc, pointValue(r));
}

Value getCorner(const Args& a) {
  PromptArgs p = promptArgs(a, true, 2);
  // The corner call needs a base point, so an explicit nil fails here just as a missing one does.
  if (!p.hasBase) fail(L"too few arguments");
  ads_point r;
  int rc = acedGetCorner(p.base, p.prompt, r);
  return answered(rc, pointValue(r));
}

// The aced function is a template argument, so getdist, getangle and getorient share this body and
// differ only in the call made.
template <int (*Ask)(const ads_point, const ACHAR*, ads_real*)>
Value getMeasure(const Args& a) {
  PromptArgs p = promptArgs(a, true, 2);
  ads_real r = 0;
  int rc = Ask(p.hasBase ? p.base : nullptr, p.prompt, &r);
  return answered(rc, Value::real(r));
}

Value initget(const Args& a) {
  arity(a, 0, 2);
  int bits = 0;
  const ACHAR* keywords = nullptr;
  // Arguments are told apart by kind, not by place: a lone text leaves bits at 0, and nil is
  // skipped.
  for (const Value& v : a) {
    if (v.kind == Value::Kind::Int)
      bits = v.i;
    else if (v.kind == Value::Kind::Str)
      keywords = v.s.c_str();
    else if (!v.isNil())
      badArgument(L"stringp", v);
  }
  acedInitGet(bits, keywords);
  return Value::nil();
}

Value entsel(const Args& a) {
  PromptArgs p = promptArgs(a, false, 1);
  ads_name e;
  ads_point pt;
  int rc = acedEntSel(p.prompt, e, pt);
  Value ename;
  ename.kind = Value::Kind::Ename;
  ename.name[0] = e[0];
  ename.name[1] = e[1];
  return answered(rc, rc == RTNORM ? Value::list({ename, pointValue(pt)}) : Value::nil());
}

Value getfiled(const Args& a) {
  arity(a, 4, 4);
  const std::wstring& title = stringArg(a[0]);
  const std::wstring& def = stringArg(a[1]);
  const std::wstring& ext = stringArg(a[2]);
  resbuf result{};
  int rc = acedGetFileD(title.c_str(), def.c_str(), ext.c_str(), intArg(a[3]), &result);
  // An answer that is not a text gives nil even when the call returned RTNORM.
  if (rc != RTNORM || result.restype != RTSTR) return Value::nil();
  Value v = Value::str(result.resval.rstring ? result.resval.rstring : L"");
  // The value is made from the text first, because the buffer is gone after this line.
  std::free(result.resval.rstring);
  return v;
}

Value colorDialog(const Args& a) {
  arity(a, 1, 2);
  int colour = intArg(a[0]);
  // Leaving out the second argument allows ByLayer and ByBlock; only an explicit nil rules them
  // out.
  bool meta = a.size() < 2 || !a[1].isNil();
  // The dialog writes the choice back into colour, which is returned below.
  if (!acedSetColorDialog(colour, meta, 7)) return Value::nil();
  return Value::integer(colour);
}

}  // namespace

void addPromptBuiltins() {
  addBuiltin(L"initget", initget);
  addBuiltin(L"getpoint", getPoint);
  addBuiltin(L"getcorner", getCorner);
  addBuiltin(L"getdist", getMeasure<acedGetDist>);
  addBuiltin(L"getangle", getMeasure<acedGetAngle>);
  addBuiltin(L"getorient", getMeasure<acedGetOrient>);
  addBuiltin(L"getint", [](const Args& a) {
    PromptArgs p = promptArgs(a, false, 1);
    int r = 0;
    int rc = acedGetInt(p.prompt, &r);
    return answered(rc, Value::integer(r));
  });
  addBuiltin(L"getreal", [](const Args& a) {
    PromptArgs p = promptArgs(a, false, 1);
    ads_real r = 0;
    int rc = acedGetReal(p.prompt, &r);
    return answered(rc, Value::real(r));
  });
  addBuiltin(L"getstring", [](const Args& a) {
    PromptArgs p = promptArgs(a, false, 2);
    ACHAR buf[2049];
    int rc = acedGetString(p.flag ? 1 : 0, p.prompt, buf, 2049);
    // A text that was cut short still counts as an answer; buf holds 2048 characters and the
    // terminator.
    if (rc == RTINPUTTRUNCATED) rc = RTNORM;
    // Enter gives an empty text here; answered would have made nil of it.
    if (rc == RTNONE) return Value::str(L"");
    // buf is read only after RTNORM, since with another status it may never have been filled.
    return answered(rc, Value::str(rc == RTNORM ? buf : L""));
  });
  addBuiltin(L"getkword", [](const Args& a) {
    PromptArgs p = promptArgs(a, false, 1);
    ACHAR buf[512];
    int rc = acedGetKword(p.prompt, buf, 512);
    // RTNORM is turned into RTKWORD so that answered fetches the keyword through keywordAnswer;
    // buf itself is not read.
    return answered(rc == RTNORM ? RTKWORD : rc, Value::nil());
  });
  addBuiltin(L"entsel", entsel);
  addBuiltin(L"getfiled", getfiled);
  addBuiltin(L"acad_colordlg", colorDialog);
}

}  // namespace kvlisp::detail
