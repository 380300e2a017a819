#pragma once
// Files and folders by Windows paths (resolved through kvwin::hostPath), with the Windows
// rules: a rename or move never replaces an existing file, removing a file never removes
// a folder, and a folder is removed only when empty. The Win32 calls set GetLastError.
#include "win/WinTypes.h"

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using WIN32_FIND_DATA = WIN32_FIND_DATAW;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAW*;

// 0 on success, -1 with errno.
KVWIN_API int _wremove(const wchar_t* path);
KVWIN_API int _wunlink(const wchar_t* path);
KVWIN_API int _wrename(const wchar_t* from, const wchar_t* to);
KVWIN_API int _wmkdir(const wchar_t* path);
KVWIN_API int _wrmdir(const wchar_t* path);
// mode 0 exists, 2 writable, 4 readable, 6 both.
KVWIN_API int _waccess(const wchar_t* path, int mode);

KVWIN_API BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
KVWIN_API BOOL RemoveDirectoryW(LPCWSTR path);
KVWIN_API BOOL DeleteFileW(LPCWSTR path);
KVWIN_API BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
// MOVEFILE_REPLACE_EXISTING: an existing file at to is replaced in one step (never a folder).
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
KVWIN_API BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
KVWIN_API BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
KVWIN_API DWORD GetFileAttributesW(LPCWSTR path);

// '*' and '?' match without regard to case; "*.*" matches every name. A folder's listing
// starts with "." and "..", as on Windows; the rest comes in name order.
KVWIN_API HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
KVWIN_API BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
KVWIN_API BOOL FindClose(HANDLE find);

#define CreateDirectory CreateDirectoryW
#define RemoveDirectory RemoveDirectoryW
#define DeleteFile DeleteFileW
#define MoveFile MoveFileW
#define MoveFileEx MoveFileExW
#define CopyFile CopyFileW
#define GetFileAttributes GetFileAttributesW
#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW

namespace kvwin {
// Whether name matches a pattern of '*' and '?' without regard to case.
KVWIN_API bool wildcardMatch(const wchar_t* pattern, const wchar_t* name);
}  // namespace kvwin
