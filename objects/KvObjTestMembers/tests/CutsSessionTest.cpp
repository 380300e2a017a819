// Cuts made in one kvhost session are saved, reopened by a second one, moved with the members
// and regenerated: the plain DXF of each session holds the cut outlines where the members are.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "SessionTestSupport.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

using kvsession::runKvhost;

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The LINE entities of a DXF file.
std::vector<Line> lines(const fs::path& file) {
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
      const double v =
          code == 10 || code == 20 || code == 11 || code == 21 ? std::stod(tags[j + 1]) : 0.0;
      if (code == 10) l.x1 = v;
      if (code == 20) l.y1 = v;
      if (code == 11) l.x2 = v;
      if (code == 21) l.y2 = v;
    }
    out.push_back(l);
  }
  return out;
}

bool has(const std::vector<Line>& all, Line want) {
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
  for (const Line& l : all) {
    if (near(l.x1, want.x1) && near(l.y1, want.y1) && near(l.x2, want.x2) && near(l.y2, want.y2))
      return true;
    if (near(l.x2, want.x1) && near(l.y2, want.y1) && near(l.x1, want.x2) && near(l.y1, want.y2))
      return true;
  }
  return false;
}

}  // namespace

// A mitre at the end of one plate (100 deep, from above) and a cope at the start of another.
TEST(CutsSessionTest, CutsSurviveReopenMoveAndRegeneration) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "cuts_session";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTPLATE\n0,0\n2000,0\nKVTESTPLATE\n0,400\n2000,400\n"
                      "KVTESTCUT\n{pick 1000,50}\n1900,-100\n1800,100\n2000,0\n"
                      "KVTESTCOPE\n{pick 1000,450}\n-100,420\n200,420\n200,300\n\n0,380\n",
                      "--save first.kvd --dxf-plain first.dxf", out),
            0)
      << out;
  ASSERT_EQ(runKvhost(dir,
                      "OPEN\nfirst.kvd\n"
                      "MOVE\n{pick 1000,50}\n{pick 1000,450}\n\n0,0\n0,-300\n"
                      "RKO\n{pick 1000,-250}\nRKO\n{pick 1000,150}\n",
                      "--dxf-plain second.dxf --picture second.png", out),
            0)
      << out;
  const std::vector<Line> first = lines(dir / "first.dxf"), second = lines(dir / "second.dxf");
  EXPECT_EQ(second.size(), first.size());
  for (double dy : {0.0, -300.0}) {
    SCOPED_TRACE(dy);
    const std::vector<Line>& all = dy == 0.0 ? first : second;
    EXPECT_TRUE(has(all, {1875, -50 + dy, 1825, 50 + dy})) << "the mitre";
    EXPECT_TRUE(has(all, {0, 420 + dy, 200, 420 + dy})) << "the cope's edge along the plate";
    EXPECT_TRUE(has(all, {200, 420 + dy, 200, 350 + dy})) << "the cope's edge across";
  }
  EXPECT_FALSE(fs::is_empty(dir / "second.png"));
}
