#pragma once
// Modules loaded by name at run time, the Windows way. A name is a Windows path or a bare
// file name; a ".dll" (or a name without extension) is the module built under that base name,
// with the host's ".so" or the plug-ins' ".arx". A bare name is looked for in the current
// folder, then in the installation root's Support folder (which the suite's start-up puts at
// the head of PATH). Names resolve case-blind, as kvwin::hostPath does.
#include <string>

#include "win/WinTypes.h"

// The generic function pointer, cast by the caller to the export's own type (void (*)() is the
// one type that casts to any other without a warning).
typedef void (*FARPROC)();

constexpr LONG ERROR_MOD_NOT_FOUND = 126;
constexpr LONG ERROR_PROC_NOT_FOUND = 127;

// Null, with ERROR_MOD_NOT_FOUND (ERROR_INVALID_PARAMETER for a null name), when the module
// is not found or cannot be loaded. Each load is matched by one FreeLibrary.
KVWIN_API HMODULE LoadLibraryW(LPCWSTR fileName);
KVWIN_API HMODULE LoadLibraryA(LPCSTR fileName);
// An export of that module itself (not of a library it links to); null with
// ERROR_PROC_NOT_FOUND.
KVWIN_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
KVWIN_API BOOL FreeLibrary(HMODULE module);

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_PIN = 0x1;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
// The module holding an address (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, moduleName then being
// the address), or with a null name the program itself: the handle the module's resources are
// found by. Names are not looked up here (LoadLibrary does that): FALSE with
// ERROR_INVALID_PARAMETER for a name or a null result.
KVWIN_API BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);

#define LoadLibrary LoadLibraryW
#define GetModuleHandleEx GetModuleHandleExW

// A module's DllMain (optional) is called as the module is mapped and unmapped, whether it is
// loaded by name or linked against: every module built as a plug-in or library of the suite
// carries the call.
#define WINAPI
#define APIENTRY
constexpr DWORD DLL_PROCESS_DETACH = 0, DLL_PROCESS_ATTACH = 1, DLL_THREAD_ATTACH = 2,
                DLL_THREAD_DETACH = 3;

namespace kvwin {
// The host file a module name resolves to, or "" when there is none.
KVWIN_API std::string modulePath(const std::wstring& fileName);
}  // namespace kvwin
