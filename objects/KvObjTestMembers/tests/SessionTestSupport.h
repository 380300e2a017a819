#pragma once
// Running kvhost from the member session tests: the object library and the test members loaded,
// the script written into the test's own folder.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace kvsession {

namespace fs = std::filesystem;

inline std::string quote(const std::string& s) { return "'" + s + "'"; }

// Runs kvhost in dir on scriptText with args; its exit status, output (both streams) in output.
inline int runKvhost(const fs::path& dir, const std::string& scriptText, const std::string& args,
                     std::string& output) {
  std::ofstream(dir / "run.scr", std::ios::binary) << scriptText;
  const std::string cmd = "cd " + quote(dir.string()) + " && " + quote(KV_TEST_BIN_DIR "/kvhost") +
                          " --load KvObjects18 --load " +
                          quote(KV_TEST_MODULE_DIR "/KvObjTestMembers.arx") + " " + args +
                          " run.scr </dev/null 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  output.clear();
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kvsession
