// A plate drawn at half its length and a plate chamfered to a line in one kvhost session; a
// second session reopens the drawing and regenerates both: the plain DXF of each holds the
// shortened and the trimmed outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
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

// The farthest X any line reaches within the band of Y.
double reach(const std::vector<Line>& all, double yLo, double yHi) {
  double x = -1e300;
  for (const Line& l : all) {
    if (l.y1 < yLo || l.y1 > yHi || l.y2 < yLo || l.y2 > yHi) continue;
    x = std::max(x, std::max(l.x1, l.x2));
  }
  return x;
}

}  // namespace

TEST(ScaleSessionTest, AHalvedAndAChamferedPlateStayAsTheyAreAfterReopenAndRegeneration) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "scale_session";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTPLATE\n0,0\n2000,0\nKVTESTPLATE\n0,400\n2000,400\n"
                      "KVTESTSCALE\n{pick 1000,50}\n0.5\n\n"
                      "KVTESTCHAMFER\n{pick 1000,450}\n1500,0\n1500,1000\n10\n500,400\n0\n1\n",
                      "--save first.kvd --dxf-plain first.dxf", out),
            0)
      << out;
  EXPECT_NE(out.find("Scale: 0.5 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Chamfer: 0"), std::string::npos) << out;
  ASSERT_EQ(runKvhost(dir, "OPEN\nfirst.kvd\nRKO\n{pick 500,50}\nRKO\n{pick 1000,450}\n",
                      "--dxf-plain second.dxf", out),
            0)
      << out;
  for (const char* name : {"first.dxf", "second.dxf"}) {
    SCOPED_TRACE(name);
    const std::vector<Line> all = lines(dir / name);
    EXPECT_TRUE(has(all, {0, 50, 1000, 50})) << "the halved plate's long edge";
    EXPECT_NEAR(reach(all, -60, 60), 1000, 1e-6) << "nothing of the halved plate beyond 1000";
    EXPECT_TRUE(has(all, {1490, 350, 1490, 450})) << "the chamfer's cut 10 short of the line";
    EXPECT_NEAR(reach(all, 340, 460), 1500, 1e-6) << "only the axis reaches the line";
  }
}
