/*
 * Runs one program's application object under a scripted user. programMain takes the host's own
 * options off the command line, sets the environment, queues the script, seeds the registry, opens
 * the requested windows and then starts the application. The order matters: the state folder and
 * the root have to be in the environment before the registry is seeded, and the answers, windows
 * and command line have to be in place before the application asks for them. Errors go to standard
 * error, the transcript to standard output.
 */
#include "app/Program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "mfc/HostWindows.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Process.h"
#include "win/TextFiles.h"
#include "win/Windows.h"

namespace kvapp {
namespace {

// Written in one call straight to the descriptor, so a message does not wait in a stdio buffer
// behind the transcript.
void tell(const std::string& program, const std::string& text) {
  std::string line = program + ": " + text + "\n";
  ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
}

std::string usage(const std::string& program) {
  return "Usage: " + program +
         " [--state DIR] [--script FILE] [--window TITLE]... [--] [arguments]\n"
         "Runs the program on the host: --state names the host's state folder (its registry),\n"
         "--script the scripted user's answers to dialogs and message boxes, one a line\n"
         "({window close TITLE} closes a window), and each --window opens a top-level window of\n"
         "that title. The rest is the program's command line.\n";
}

// The windows other programs would show: they close on WM_CLOSE, as any window does.
LRESULT runningWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

void openWindows(const std::vector<std::wstring>& titles) {
  if (titles.empty()) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = &runningWindowProc;
  wc.lpszClassName = L"KvRunningProgram";
  RegisterClassW(&wc);
  for (const std::wstring& title : titles)
    CreateWindowExW(0, L"KvRunningProgram", title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                    0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
}

bool queueScript(const std::string& file) {
  std::optional<std::string> bytes = kvwin::readFileBytes(file);
  if (!bytes) return false;
  // The encoding is judged for the file as a whole: one sequence that is not valid UTF-8 makes all
  // of it be read as 1252.
  std::wstring text =
      kvwin::isValidUtf8(*bytes) ? kvwin::fromUtf8(*bytes) : kvwin::fromCp1252(*bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    std::size_t first = line.find_first_not_of(L" \t");
    // Blank lines are dropped along with the comments, so a script here cannot give an empty
    // answer; kvhost's scripts, read in Session.cpp, keep theirs.
    if (first != std::wstring::npos && line[first] != L';') kved::pushInput(line);
    start = end + 1;
  }
  return true;
}

}  // namespace

bool parseProgramArguments(const std::vector<std::string>& args, ProgramOptions& options,
                           std::string& error) {
  options = ProgramOptions{};
  bool rest = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (rest) {
      options.arguments.push_back(arg);
    } else if (arg == "--") {
      rest = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--state" || arg == "--script" || arg == "--window") {
      // The next word is taken as the value whatever it looks like, so "--state --help" names a
      // folder called --help.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (arg == "--state")
        options.state = value;
      else if (arg == "--script")
        options.script = value;
      else
        options.windows.push_back(kvwin::fromUtf8(value));
    } else {
      // An unknown option is no error, since it belongs to the program and is passed on in its
      // place. The "--" is needed only to hand the program a word the host would take itself, such
      // as --state.
      options.arguments.push_back(arg);
    }
  }
  return true;
}

std::wstring programCommandLine(const std::string& program,
                                const std::vector<std::string>& arguments) {
  auto quoted = [](const std::string& s) {
    std::wstring w = kvwin::fromUtf8(s);
    return w.find_first_of(L" \t") == std::wstring::npos ? w : L"\"" + w + L"\"";
  };
  std::wstring line = quoted(program);
  for (const std::string& a : arguments) line += L" " + quoted(a);
  return line;
}

int programMain(int argc, char** argv) {
  const std::string path = argc > 0 ? argv[0] : "program";
  const std::string program = std::filesystem::path(path).filename().string();
  // With argc of 0 there is no program name to skip, and the list stays empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  ProgramOptions options;
  std::string error;
  if (!parseProgramArguments(args, options, error)) {
    tell(program, error);
    std::string text = usage(program);
    ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
    (void)ignored;
    return kExitUsage;
  }
  if (options.help) {
    std::string text = usage(program);
    ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
    (void)ignored;
    return kExitOk;
  }
  if (!options.state.empty()) {
    std::error_code ec;
    std::filesystem::path state = std::filesystem::absolute(options.state, ec);
    // A relative folder is resolved now, so that a later change of directory does not move the
    // state. If it cannot be resolved, the text goes in as typed.
    _wputenv_s(L"KVHOST_STATE", kvwin::fromUtf8(ec ? options.state : state.string()).c_str());
  }
  // The installation root the registry is seeded with, as kvhost's default.
  if (!_wgetenv(L"RUVADID2010"))
    _wputenv_s(L"RUVADID2010", kvwin::fromUtf8(KV_DEFAULT_ROOT).c_str());
  // Queued before the registry is touched, so an unreadable script ends the run without seeding
  // anything.
  if (!options.script.empty() && !queueScript(options.script)) {
    tell(program, "cannot read the script " + options.script);
    return kExitNoScript;
  }
  seedRegistry();
  openWindows(options.windows);
  kvwin::setCommandLine(programCommandLine(path, options.arguments));
  kved::setTranscriptMirror(stdout);
  const int code = kvmfc::runApplication();
  kved::endTranscriptLine();
  kved::setTranscriptMirror(nullptr);
  // Leftover lines are reported, but the exit status stays the application's.
  if (kved::pendingInput() > 0)
    tell(program, std::to_string(kved::pendingInput()) + " script line(s) not used");
  kved::clearInput();
  return code;
}

}  // namespace kvapp
