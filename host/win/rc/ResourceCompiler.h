#pragma once
// The resource compiler: reads a module's resource script (the subset its templates need:
// DIALOG/DIALOGEX with controls, MENU, STRINGTABLE, BITMAP, ICON and files of other types,
// with #include, #define and #if of the preprocessor) and writes the C++ source that hands
// the module's resource table over when the module is loaded (kvwin::registerModuleResources).
//
// Numbers and symbols of the script are written into the source as C++ expressions, each
// under a #line of its script line, so that an unknown symbol fails the build at the script's
// own file and line. Everything else the script gets wrong fails here, with file and line.
#include <string>
#include <vector>

namespace kvrc {

struct Compiled {
  bool ok = false;
  std::string error;  // "FILE:LINE: error: ..." when not ok
  std::string source;
  std::vector<std::string> dependencies;  // the script, the headers it read, the files it embeds
};

// includeDirs are searched after the script's own folder, for #include and embedded files.
Compiled compileResourceScript(const std::string& path,
                               const std::vector<std::string>& includeDirs);

}  // namespace kvrc
