#pragma once
// One run of kvhost: set up the host, open a document, load modules, play a script (commands
// and the answers to their prompts), then close the document and unload the modules.
#include <string>
#include <vector>

#include "core/Export.h"

#define KVAPP_API KV_DLL_EXPORT

namespace kvapp {

// kvhost's exit status.
enum ExitCode {
  kExitOk = 0,
  kExitCommandFailed = 1,
  kExitUnknownCommand = 2,
  kExitLoadFailed = 3,
  kExitInputEnded = 4,     // the script ended inside a command, which was cancelled
  kExitDialogRefused = 5,  // a dialog refused an action (an unknown or disabled tile ...)
  kExitUsage = 64,
  kExitNoScript = 66,
};

struct Options {
  std::string root;                   // RUVADID2010; empty leaves the environment as it is
  std::string state;                  // KVHOST_STATE; likewise
  std::vector<std::string> loads;     // modules loaded before the script runs
  std::string script;                 // a file, or "-" for standard input
  std::string save;                   // the drawing saved there after the script, when given
  std::vector<std::string> pictures;  // pictures written after the script (.png, .svg, .pdf)
  std::string dxf;             // the drawing written there as DXF after the script, when given
  std::string dxfPlain;        // likewise, custom entities as the plain entities they draw
  std::string dialogPictures;  // a picture of each dialog as it opens, in this folder
  bool help = false;
  bool version = false;
};

// Reads kvhost's arguments (without the program name). False, with the reason, on bad usage.
// The root defaults to the build's installation root.
KVAPP_API bool parseArguments(const std::vector<std::string>& args, Options& options,
                              std::string& error);
KVAPP_API std::string usageText();
KVAPP_API std::string versionText();

class KVAPP_API Session {
 public:
  explicit Session(Options options);
  // Runs the session; the transcript is in kved::transcript(), failures are also told on
  // standard error. Answers an ExitCode.
  int run();

 private:
  Options options_;
};

// kvhost itself: the transcript also goes to standard output.
KVAPP_API int kvhostMain(int argc, char** argv);

}  // namespace kvapp
