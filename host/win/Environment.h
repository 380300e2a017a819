#pragma once
// The process environment seen the Windows way: wide names and values (UTF-8 underneath,
// so that getenv sees the same), names without regard to case.
#include "win/WinTypes.h"

// The value, or null. The pointer stays valid for the life of the process.
KVWIN_API wchar_t* _wgetenv(const wchar_t* name);
// "NAME=value" sets, "NAME=" removes. 0 on success, -1 on a malformed text.
KVWIN_API int _wputenv(const wchar_t* assignment);
KVWIN_API int _putenv(const char* assignment);
// An empty value removes. 0 on success, else an errno value.
KVWIN_API int _wputenv_s(const wchar_t* name, const wchar_t* value);
// The length copied (without terminator); the size needed (with it) when the buffer is too
// small; 0 with ERROR_ENVVAR_NOT_FOUND when the variable is not set.
KVWIN_API DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
// A null value removes; an empty one sets the empty text.
KVWIN_API BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
#define GetEnvironmentVariable GetEnvironmentVariableW
#define SetEnvironmentVariable SetEnvironmentVariableW
