#pragma once
// What the user would read on the command line: one transcript that every output goes to.
#include <cstdio>
#include <string>

#include "ed/EdExport.h"
#include "core/core.h"

// Formatted as the platform's C run-time formats (%s is a wide string). Answers the number of
// characters written.
KVED_API int acutPrintf(const ACHAR* format, ...);
// An alert box has no one to read it: its text goes to the transcript. Answers RTNORM.
KVED_API int acedAlert(const ACHAR* text);

namespace kved {

KVED_API const std::wstring& transcript();
KVED_API void clearTranscript();
// Appends text as it is.
KVED_API void writeTranscript(const std::wstring& text);
// Appends text on a line of its own: after a line end when the transcript is inside a line.
KVED_API void writeTranscriptLine(const std::wstring& text);
// Ends the current line, if any.
KVED_API void endTranscriptLine();
// Also copies the transcript, as UTF-8, to a stream (kvhost: standard output); null stops it.
KVED_API void setTranscriptMirror(std::FILE* stream);

}  // namespace kved
