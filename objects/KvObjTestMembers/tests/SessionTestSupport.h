#pragma once
// Running kvhost from the member session tests: the object library and the test members loaded,
// the script written into the test's own folder.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A LINE entity of a plain DXF file.
struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The LINE entities of a DXF file.
inline std::vector<Line> lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> tags;
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    tags.push_back(s);
  }
  std::vector<Line> out;
  for (std::size_t i = 0; i + 1 < tags.size(); i += 2) {
    if (std::stoi(tags[i]) != 0 || tags[i + 1] != "LINE") continue;
    Line l;
    for (std::size_t j = i + 2; j + 1 < tags.size() && std::stoi(tags[j]) != 0; j += 2) {
      const int code = std::stoi(tags[j]);
      double* at = code == 10   ? &l.x1
                   : code == 20 ? &l.y1
                   : code == 11 ? &l.x2
                   : code == 21 ? &l.y2
                                : nullptr;
      if (at != nullptr) *at = std::stod(tags[j + 1]);
    }
    out.push_back(l);
  }
  return out;
}

// Whether a line joins the two ends of want, in either direction.
inline bool has(const std::vector<Line>& all, Line want) {
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
  for (const Line& l : all) {
    if (near(l.x1, want.x1) && near(l.y1, want.y1) && near(l.x2, want.x2) && near(l.y2, want.y2))
      return true;
    if (near(l.x2, want.x1) && near(l.y2, want.y1) && near(l.x1, want.x2) && near(l.y1, want.y2))
      return true;
  }
  return false;
}

}  // namespace kvsession
