#pragma once
// The scripted user's actions for the dialogs a test runs next: the dialog session, the input
// queue and the transcript start empty.
#include <initializer_list>
#include <string>
#include <vector>

#include "ed/DialogStack.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"

inline void script(const std::vector<std::wstring>& lines) {
  kved::resetDialogSession();
  kved::clearInput();
  kved::clearTranscript();
  for (const std::wstring& l : lines) kved::pushInput(l);
}

inline void script(std::initializer_list<const wchar_t*> lines) {
  script(std::vector<std::wstring>(lines.begin(), lines.end()));
}
