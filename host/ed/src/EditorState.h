#pragma once
// State the command line and the prompts share.
#include <cstddef>
#include <string>
#include <vector>

namespace kved::detail {

struct CommandFrame {
  std::wstring globalName;
  bool cancelled = false;   // a prompt inside it answered RTCAN
  bool inputEnded = false;  // ... because the script had no more input
};

// The running commands, outermost first.
std::vector<CommandFrame>& commandFrames();
std::size_t activeCommandDepth();
// A prompt was cancelled: marks the innermost running command.
void noteCancelled(bool inputEnded);

// The transcript now ends with the user's input (a prompt after it starts a new line).
void markInputEcho();

}  // namespace kved::detail
