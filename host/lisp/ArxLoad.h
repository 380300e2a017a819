#pragma once
// Loading modules from AutoLISP and from other modules, and demand loading from the
// registry entries of the platform's applications.
#include <string>

#include "core/core.h"
#include "lisp/LispExport.h"

// RTNORM when the module was loaded; RTERROR, with a message, when it is already loaded or
// cannot be loaded. Names as the dynamic linker takes them (path or name, any case, with or
// without ".arx").
KVLISP_API int acedArxLoad(const ACHAR* app);
// RTNORM when the module was unloaded; RTERROR when it is not loaded or refuses.
KVLISP_API int acedArxUnload(const ACHAR* app);
// The file names of the loaded modules (RTSTR each, in load order), released by the caller;
// null when none.
KVLISP_API resbuf* acedArxLoaded();

namespace kvlisp {

// Test seam: sends the loaded module a call with a function code of the caller's choosing (one
// it may never have defined), with no arguments. RTERROR when the module refuses the message
// or reports a failure; argsFetched tells whether it asked for the call's arguments.
KVLISP_API int invokeFunctionCode(const ACHAR* app, int code, bool* argsFetched = nullptr);

// The release's product key and its demand-load entries (HKEY_LOCAL_MACHINE).
#define KVLISP_PRODUCT_KEY L"SOFTWARE\\Autodesk\\AutoCAD\\R18.0\\ACAD-8001:409"
inline constexpr const wchar_t* kProductKey = KVLISP_PRODUCT_KEY;
inline constexpr const wchar_t* kApplicationsKey = KVLISP_PRODUCT_KEY L"\\Applications";

// Load-control bits of an entry's "LOADCTRLS".
constexpr unsigned kLoadOnStartup = 2;
constexpr unsigned kLoadOnCommand = 4;

// Loads every entry whose load controls say so at start-up, in the order of the keys; the
// number loaded.
KVLISP_API int loadStartupApplications();
// For a command no module has registered: loads the module of the first entry that loads on
// that command (its "Commands" subkey names it, as a global or local name, any case) and is
// not loaded yet. False when there is none, demand loading is off (DEMANDLOAD without bit 2),
// or the module does not load.
KVLISP_API bool demandLoadCommand(const std::wstring& name);

// Connects the AutoLISP side to the editor: lines beginning with "(" are evaluated, and an
// unknown command runs "C:NAME" or is demand loaded and then run. Also listens to the dynamic
// linker (functions of a module go with it; start files run in every document opened).
KVLISP_API void install();

}  // namespace kvlisp
