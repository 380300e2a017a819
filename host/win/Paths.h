#pragma once
// Windows paths as the suite builds them, turned into host paths.
//
//   "C:\Dir\File"         a drive letter: under <stateDir>/drives/c
//   "\Support\X.ARX"      drive-less absolute: under the installation root
//   "/home/.../Support"   already a host path (as RUVADID2010 gives it): taken as it is
//   "Dir\File"            relative to the current directory
//
// Backslashes and slashes both separate. Each existing component is found without regard
// to case (1252 letters), so "Support", "SUPPORT" and "support" name one folder; from the
// first component that does not exist on, the rest is kept as given, so that new files
// and folders can be made. An exact match wins over a case-blind one.
#include <string>

#include "win/WinTypes.h"

namespace kvwin {

// Host path (UTF-8) of a Windows path; "" for a null pointer.
KVWIN_API std::string hostPath(const wchar_t* windowsPath);
KVWIN_API std::string hostPath(const std::wstring& windowsPath);
// An 8-bit path: UTF-8 when it is valid UTF-8, else code page 1252.
KVWIN_API std::string hostPathA(const char* path);

// The installation root from RUVADID2010, as a host path without a trailing separator.
KVWIN_API std::string installRoot();
// The host's state folder: KVHOST_STATE, or $HOME/.kvhost; created when missing.
KVWIN_API std::string stateDir();

// Creates a host folder and its parents; true when it exists afterwards.
KVWIN_API bool makeDirectories(const std::string& hostDir);

}  // namespace kvwin
