// Members made in one kvhost session are saved, reopened in a second one and exported: the
// second session's DXF and picture are those of the first.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

std::string quote(const std::string& s) { return "'" + s + "'"; }

// Runs kvhost in dir with the object library and the test members loaded; its exit status
// and output.
int runKvhost(const fs::path& dir, const std::string& scriptText, const std::string& args, std::string& output) {
  std::ofstream(dir / "run.scr", std::ios::binary) << scriptText;
  const std::string cmd = "cd " + quote(dir.string()) + " && " + quote(KV_TEST_BIN_DIR "/kvhost") +
                          " --load KvObjects18 --load " + quote(KV_TEST_MODULE_DIR "/KvObjTestMembers.arx") + " " +
                          args + " run.scr </dev/null 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  output.clear();
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(MemberSessionTest, MembersSurviveSaveReopenAndExport) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "members";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTPLATE\n0,0\n6000,0\n"
                      "KVTESTPLATE\n0,500\n3000,2000\n"
                      "KVTESTPLATE\n-500,-500\n-500,2500\n",
                      "--save first.kvd --dxf first.dxf --picture first.png", out),
            0)
      << out;
  ASSERT_EQ(runKvhost(dir, "OPEN\nfirst.kvd\n", "--dxf second.dxf --picture second.png", out), 0) << out;

  const std::string first = contents(dir / "first.dxf");
  EXPECT_EQ(occurrences(first, "  0\r\nKV_TEST_PLATE\r\n"), 3) << "one entity record per member";
  EXPECT_EQ(contents(dir / "second.dxf"), first);
  EXPECT_FALSE(contents(dir / "first.png").empty());
  EXPECT_EQ(contents(dir / "second.png"), contents(dir / "first.png"));
}

// The platform's own commands move, copy, rotate and mirror members through their transforms;
// the picture (transformed.png in the test's state folder) is for a person to look at.
TEST(MemberSessionTest, HostCommandsTransformMembers) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "transformed";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTPLATE\n0,0\n2000,0\n"
                      "COPY\n{last}\n\n0,0\n0,500\n\n"
                      "ROTATE\n{last}\n\n0,500\n90\n"
                      "COPY\n{last}\n\n0,0\n3000,0\n\n"
                      "MIRROR\n{last}\n\n2500,0\n2500,100\nN\n"
                      "MOVE\n{last}\n\n0,0\n0,-300\n",
                      "--dxf transformed.dxf --picture transformed.png", out),
            0)
      << out;
  const std::string dxf = contents(dir / "transformed.dxf");
  EXPECT_EQ(occurrences(dxf, "  0\r\nKV_TEST_PLATE\r\n"), 4) << out;
  EXPECT_FALSE(contents(dir / "transformed.png").empty());
}
