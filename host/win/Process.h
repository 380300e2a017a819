#pragma once
// The process as Windows shows it to a program: its command line, and the system's texts of
// error codes.
#include <string>

#include "win/WinTypes.h"

// The command line: the program (quoted when it has blanks), then its arguments, separated by
// blanks.
KVWIN_API LPWSTR GetCommandLineW();
#define GetCommandLine GetCommandLineW

// The system's text of an error code (FORMAT_MESSAGE_FROM_SYSTEM, inserts ignored), with the
// line end the platform's texts carry; the characters written, 0 when the buffer is too small.
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200, FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
KVWIN_API DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                               LPWSTR buffer, DWORD size, void* arguments);
#define FormatMessage FormatMessageW

namespace kvwin {
// What GetCommandLineW answers from now on (the host's program runner sets it).
KVWIN_API void setCommandLine(const std::wstring& commandLine);
}  // namespace kvwin
