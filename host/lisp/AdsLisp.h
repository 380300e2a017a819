#pragma once
// External AutoLISP functions: definitions per document, dispatch to the defining module,
// the call's arguments and result, symbols, and calls by name from any module.
#include "core/core.h"
#include "lisp/LispExport.h"

// What a handler answers the evaluator: a result was set, or the call failed. RTNORM and
// RTERROR are taken the same way.
constexpr int RSRSLT = 1;
constexpr int RSERR = 3;

// Defines the function for the current document, owned by the module that is being told a
// message (else the module whose code calls). A later definition of the same name replaces
// it. RTERROR for a missing name, a negative code or no module to own it.
KVLISP_API int acedDefun(const ACHAR* name, int funcNumber);
// Removes the current document's definition of that name and code; RTERROR when none.
KVLISP_API int acedUndef(const ACHAR* name, int funcNumber);
// The module's handler of a function code: called directly instead of kInvkSubrMsg.
KVLISP_API int acedRegFunc(int (*handler)(), int funcNumber);
KVLISP_API int acedSetFunHelp(const ACHAR* functionName, const ACHAR* helpFile, const ACHAR* topic,
                              int command);

// Inside a call: its function code (-1 outside any), and a copy of its arguments that the
// caller may keep or release.
KVLISP_API int acedGetFunCode();
KVLISP_API resbuf* acedGetArgs();

// The call's result; each replaces an earlier one. The lists given stay their builder's.
KVLISP_API int acedRetInt(int value);
KVLISP_API int acedRetReal(ads_real value);
KVLISP_API int acedRetPoint(const ads_point point);
KVLISP_API int acedRetStr(const ACHAR* text);
KVLISP_API int acedRetName(const ads_name name, int type);
// The items of the list as one list; a list that is one bracketed group is that group.
KVLISP_API int acedRetList(const resbuf* list);
// One value: the first item (or bracketed group) of the list.
KVLISP_API int acedRetVal(const resbuf* value);
KVLISP_API int acedRetT();
KVLISP_API int acedRetNil();
KVLISP_API int acedRetVoid();

// Calls the function named by the list's first item (a string, any case) with the rest.
// RTNORM with *result the value (null for no value, released by the caller); RTERROR when
// no function has that name or the call fails.
KVLISP_API int acedInvoke(const resbuf* args, resbuf** result);

// The current document's AutoLISP variables. PutSym copies the value; GetSym gives a copy
// (RTNIL for an unset variable) that the caller releases.
KVLISP_API int acedPutSym(const ACHAR* name, resbuf* value);
KVLISP_API int acedGetSym(const ACHAR* name, resbuf** value);

// An application's failure report, on the transcript.
KVLISP_API int acdbFail(const ACHAR* text);

// A copy of a whole list, strings and chunks included; null for null.
KVLISP_API resbuf* acutRbDup(const resbuf* list);
