#pragma once
// The suite's programs on the host: a program's application object (a CWinApp built by a
// static initialiser) run with the host's registry and files, the scripted user answering
// its dialogs and message boxes, the transcript on standard output.
//
//   PROGRAM [--state DIR] [--script FILE] [--window TITLE]... [--] [arguments]
//
// --state is the host's state folder as kvhost takes it (its registry is seeded as kvhost's
// is); --script gives the scripted user's lines ({dialog ...}, {msgbox ...}, {window close
// TITLE}); each --window opens a top-level window of that title, as another running program
// would show. Everything else is the program's command line. The exit status is the
// application's (ExitInstance's when InitInstance answers FALSE), 64 on bad usage and 66 when
// the script cannot be read.
#include <string>
#include <vector>

#include "app/Session.h"

namespace kvapp {

struct ProgramOptions {
  std::string state;
  std::string script;
  std::vector<std::wstring> windows;
  std::vector<std::string> arguments;
  bool help = false;
};

// False, with the reason, on bad usage.
KVAPP_API bool parseProgramArguments(const std::vector<std::string>& args, ProgramOptions& options,
                                     std::string& error);
// The command line Windows would give the program: its name and arguments, each quoted when
// it holds a blank.
KVAPP_API std::wstring programCommandLine(const std::string& program,
                                          const std::vector<std::string>& arguments);
// Runs the program's application object; what main answers.
KVAPP_API int programMain(int argc, char** argv);

// The registry a fresh host state starts with (see Session.cpp); kvhost and the programs
// share it, so that a program's changes are what kvhost then finds.
KVAPP_API void seedRegistry();

}  // namespace kvapp
