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

using kvsession::has;
using kvsession::Line;
using kvsession::lines;
using kvsession::runKvhost;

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
