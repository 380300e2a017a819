/*
 * Gives Win32-style code its vocabulary without the Windows headers: scalar and pointer aliases,
 * handle types, error codes, file attributes and two small structs. The registry, window, resource
 * and text-file headers build on these names, so a width changed here changes their signatures
 * too. The last-error pair at the end lets functions that answer only true or false tell why they
 * failed.
 */
#pragma once
// The Windows basic types and constants the suite is written with. Sizes are the 32-bit
// Windows ones (DWORD and LONG are 32 bits); wchar_t stays the platform's own.
#include <cstddef>
#include <cstdint>

#include "core/Export.h"

#define KVWIN_API KV_DLL_EXPORT

// The compiler's sized integer keywords of the original platform.
#ifndef __int64
#define __int64 long long
// All four hang on the test of __int64 alone. As macros they combine with unsigned: unsigned
// __int64 becomes unsigned long long, which an alias would not allow.
#define __int32 int
#define __int16 short
#define __int8 char
#endif
using errno_t = int;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT = int;
using UINT = unsigned int;
using SHORT = short;
using USHORT = unsigned short;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using BOOL = int;
using BOOLEAN = BYTE;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = wchar_t;
using TCHAR = wchar_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using LPARAM = LONG_PTR;
using WPARAM = UINT_PTR;
using LRESULT = LONG_PTR;
using HRESULT = LONG;
using REGSAM = DWORD;
using ATOM = WORD;

using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using PBYTE = BYTE*;
using LPDWORD = DWORD*;
using PDWORD = DWORD*;
using LPLONG = LONG*;
using PLONG = LONG*;
using LPBOOL = BOOL*;
using LPSTR = char*;
using LPCSTR = const char*;
using PSTR = char*;
using PCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using PWSTR = wchar_t*;
using PCWSTR = const wchar_t*;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;

// Handles are distinct pointer types, as with STRICT.
#define KVWIN_DECLARE_HANDLE(name) \
  struct name##__ {                \
    int unused;                    \
  };                               \
  using name = name##__*
using HANDLE = void*;
// Each use makes its own struct, so an HKEY passed for an HWND does not compile, while HANDLE, a
// plain void*, takes either without a cast.
KVWIN_DECLARE_HANDLE(HINSTANCE);
KVWIN_DECLARE_HANDLE(HKEY);
KVWIN_DECLARE_HANDLE(HWND);
using HMODULE = HINSTANCE;
using PHKEY = HKEY*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))
// Has every bit set, so compare with it before testing a flag: 0xFFFFFFFF &
// FILE_ATTRIBUTE_DIRECTORY gives 0x10 and would pass for a directory.
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))

// System error codes (GetLastError, registry results).
constexpr LONG ERROR_SUCCESS = 0;
// Signed like the registry functions' LONG result; GetLastError answers a DWORD, and as no code is
// negative the mixed comparison still holds.
constexpr LONG ERROR_INVALID_FUNCTION = 1;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr LONG ERROR_NO_MORE_FILES = 18;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_READ_FAULT = 30;
constexpr LONG ERROR_FILE_EXISTS = 80;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_DISK_FULL = 112;
constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
constexpr LONG ERROR_INVALID_NAME = 123;
constexpr LONG ERROR_DIR_NOT_EMPTY = 145;
constexpr LONG ERROR_ALREADY_EXISTS = 183;
constexpr LONG ERROR_DIRECTORY_INVALID = 267;
constexpr LONG ERROR_ENVVAR_NOT_FOUND = 203;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_KEY_DELETED = 1018;
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_BADKEY = 1010;

// File attributes.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// One 64-bit number in two halves. Widen the high half before shifting: high 1 and low 2 give
// 4294967298.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

struct SECURITY_ATTRIBUTES {
  // Meant to hold sizeof the struct: with 8-byte pointers padding makes that 24, not the 16 its
  // fields add up to.
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The last-error value of the calling thread, as the Win32 functions of this library set it.
KVWIN_API DWORD GetLastError();
// Overwrites the thread's one value, so read GetLastError before calling anything else that may
// set it.
KVWIN_API void SetLastError(DWORD code);
