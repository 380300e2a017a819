#pragma once
// Running a script of tests/dxf with the interpreter that has ezdxf (KV_EZDXF_PYTHON, found
// at configure time): its exit status, 77 when there is none. The tests skip then, except in
// CI, where ezdxf is required.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ezdxftest {

// The test's own state folder, made when missing.
inline std::string folder() {
  const char* state = std::getenv("KVHOST_STATE");
  std::string dir = state && *state ? state : ::testing::TempDir();
  std::system(("mkdir -p '" + dir + "'").c_str());
  return dir;
}

// Runs tests/dxf/<script> with args; its output (standard output and errors) in output, kept
// in log.
inline int runScript(const std::string& script, const std::string& args, const std::string& log,
                     std::string& output) {
  const std::string python = KV_EZDXF_PYTHON;
  if (python.empty()) return 77;
  const std::string command = python + " '" KV_TEST_SOURCE_DIR "/tests/dxf/" + script + "' " +
                              args + " > '" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  output = text.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True when the status says ezdxf is missing (a failure in CI).
inline bool skipWithoutEzdxf(int status) {
  if (status != 77) return false;
  if (std::getenv("CI")) ADD_FAILURE() << "ezdxf (python3-ezdxf) is required in CI";
  return true;
}

}  // namespace ezdxftest
