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

using kvsession::has;
using kvsession::Line;
using kvsession::lines;
using kvsession::runKvhost;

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
