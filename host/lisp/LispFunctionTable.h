#pragma once
// A module's AutoLISP function table: each row is defined in every document under its name
// with its index as function code, and each call is dispatched by that code to the row's
// function. Header only, so a module that uses it calls nothing but the AutoLISP functions.
#include "lisp/AdsLisp.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

// One row. A null function is a row this build does not offer: it is not defined, and a call
// that comes with its code is answered as a code without a row.
struct LispFunction {
  const ACHAR* name;
  int (*function)(resbuf* args);
};

// How a table answers what it cannot do: a definition the host refuses (the rows after it stay
// undefined) and a call whose code has no row.
struct LispTableFailure {
  int status;           // the answer to both
  const ACHAR* report;  // told through acdbFail for a code without a row; null: nothing is told
  bool quiet;           // a call's result starts as no value, and its function's status is dropped
};

// The code is reported, and the table answers RSERR or RTERROR; a call answers its function's
// status.
inline constexpr LispTableFailure kLispReportRserr = {RSERR, L"Received nonexistent function code.",
                                                      false};
inline constexpr LispTableFailure kLispReportRterror = {
    RTERROR, L"Received nonexistent function code.", false};
// Nothing is told: a call without a row calls nothing and gives no value; each function sets
// its own result.
inline constexpr LispTableFailure kLispQuiet = {RTERROR, nullptr, true};

// Rows of any struct with a name and a function member (by default LispFunction's).
template <class Row, auto Name = &Row::name, auto Function = &Row::function>
class LispFunctionTable {
 public:
  template <int N>
  constexpr LispFunctionTable(const Row (&rows)[N], LispTableFailure failure)
      : rows_(rows), count_(N), failure_(failure) {}

  // Load document: RTNORM, or the failure status at the first row the host refuses.
  int define() const {
    for (int code = 0; code < count_; ++code)
      if (row(code) && acedDefun(rows_[code].*Name, code) != RTNORM) return failure_.status;
    return RTNORM;
  }

  // Unload document.
  void undefine() const {
    for (int code = 0; code < count_; ++code)
      if (row(code)) acedUndef(rows_[code].*Name, code);
  }

  // The offered row of a function code, else null.
  const Row* row(int code) const {
    if (code < 0 || code >= count_ || rows_[code].*Function == nullptr) return nullptr;
    return &rows_[code];
  }

  // Invoke: the current code's row. around(row, call) runs call(), which hands the row's
  // function the call's arguments and releases them after it, inside whatever the module
  // keeps around its functions, and answers call()'s status.
  template <class Around>
  int invoke(Around&& around) const {
    if (failure_.quiet) acedRetVoid();
    const Row* r = row(acedGetFunCode());
    if (r == nullptr) {
      if (failure_.report != nullptr) acdbFail(failure_.report);
      return failure_.status;
    }
    auto call = [r] {
      resbuf* args = acedGetArgs();
      const int rc = (r->*Function)(args);
      acutRelRb(args);
      return rc;
    };
    const int rc = around(*r, call);
    return failure_.quiet ? RTNORM : rc;
  }

  int invoke() const {
    return invoke([](const Row&, auto& call) { return call(); });
  }

 private:
  const Row* rows_;
  int count_;
  LispTableFailure failure_;
};

// The entry point of a plug-in whose work is its AutoLISP functions: unlocked and MDI aware
// when loaded, its functions defined in each document and its calls dispatched; every other
// message goes to other (a plug-in's own unload steps).
template <class Define, class Invoke, class Other>
AcRx::AppRetCode lispModuleEntryPoint(AcRx::AppMsgCode msg, void* appId, Define&& define,
                                      Invoke&& invoke, Other&& other) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      break;
    case AcRx::kLoadDwgMsg:
      define();
      break;
    case AcRx::kInvkSubrMsg:
      invoke();
      break;
    default:
      other(msg);
      break;
  }
  return AcRx::kRetOK;
}

template <class Define, class Invoke>
AcRx::AppRetCode lispModuleEntryPoint(AcRx::AppMsgCode msg, void* appId, Define&& define,
                                      Invoke&& invoke) {
  return lispModuleEntryPoint(msg, appId, define, invoke, [](AcRx::AppMsgCode) {});
}
