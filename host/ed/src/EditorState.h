#pragma once
// State the command line and the prompts share.
#include <cstddef>
#include <string>
#include <vector>

#include "core/core.h"
#include "ed/Script.h"

class AcEdCommand;

namespace kved::detail {

struct CommandFrame {
  std::wstring globalName;
  bool cancelled = false;   // a prompt inside it answered RTCAN
  bool inputEnded = false;  // ... because the script had no more input
};

// The running commands, outermost first.
std::vector<CommandFrame>& commandFrames();
// Calls a registered command's function; one registered with a resource module runs with that
// module's resources current, and the module current before is current again after (also when
// the function throws).
void callCommandFunction(const AcEdCommand* cmd);
std::size_t activeCommandDepth();
// AutoLISP evaluations running now (expressions, C: functions).
int lispEvaluationDepth();
// A prompt was cancelled: marks the innermost running command.
void noteCancelled(bool inputEnded);

// The transcript now ends with the user's input (a prompt after it starts a new line).
void markInputEcho();

// A host command sent through acedCommand that still waits for arguments goes on with the
// scripted user's answers (its caller has ended). Nothing when none waits.
void finishWaitingHostCommand();

// The prompts' ways, for the other prompts of the editor (picks, selections, drags): show a
// prompt, echo the answer taken, tell a message on its own line, cancel (RTCAN), and an
// AutoLISP answer turned into the text it stands for.
void showPromptText(const ACHAR* prompt);
void echoAnswer(const std::wstring& text);
void tellUser(const std::wstring& message);
int cancelPrompt(bool inputEnded);
ScriptAnswer evaluateLispAnswer(const ScriptAnswer& answer);
// Takes acedInitGet's control for this prompt: its bits, and its keyword list.
int takeInitControl(std::wstring* keywordList);
// The global name of the keyword the typed text stands for, in an acedInitGet list.
bool matchKeyword(const std::wstring& keywordList, const std::wstring& typed, std::wstring& global);
// What acedGetInput answers next.
void setInputKeyword(const std::wstring& keyword);
// The position of the keyword of that global name in an acedInitGet list, -1 when none.
int keywordIndex(const std::wstring& keywordList, const std::wstring& global);

}  // namespace kved::detail
