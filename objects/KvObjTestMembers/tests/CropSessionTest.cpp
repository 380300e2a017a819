// A column cropped by a beam in one kvhost session is saved, reopened by a second one, and
// follows the beam when it is moved there: in the plain DXF of each session the column's edges
// are cut where the beam crosses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SessionTestSupport.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

using kvsession::Line;
using kvsession::lines;
using kvsession::runKvhost;

// The lines along x = at, as y ranges from low to high, sorted.
std::vector<std::pair<double, double>> along(const std::vector<Line>& all, double at) {
  std::vector<std::pair<double, double>> out;
  for (const Line& l : all) {
    if (std::fabs(l.x1 - at) > 1e-6 || std::fabs(l.x2 - at) > 1e-6) continue;
    out.emplace_back(std::min(l.y1, l.y2), std::max(l.y1, l.y2));
  }
  std::sort(out.begin(), out.end());
  return out;
}

void expectSpans(const std::vector<std::pair<double, double>>& got,
                 const std::vector<std::pair<double, double>>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 1e-6) << i;
    EXPECT_NEAR(got[i].second, want[i].second, 1e-6) << i;
  }
}

}  // namespace

TEST(CropSessionTest, ACroppedColumnFollowsItsBeamAfterReopening) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "crop_session";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTPLATE\n0,-800\n0,800\nKVTESTPLATE\n-800,0\n800,0\n"
                      "KVTESTCROP\n{pick 0,500}\n{pick 500,0}\n1\n",
                      "--save first.kvd --dxf-plain first.dxf", out),
            0)
      << out;
  EXPECT_NE(out.find("Crop: 0"), std::string::npos) << out;
  ASSERT_EQ(runKvhost(dir, "OPEN\nfirst.kvd\nMOVE\n{pick 500,0}\n\n0,0\n0,300\n",
                      "--dxf-plain second.dxf", out),
            0)
      << out;
  const std::vector<Line> first = lines(dir / "first.dxf"), second = lines(dir / "second.dxf");
  for (double x : {-50.0, 50.0}) {
    SCOPED_TRACE(x);
    // Each long edge is cut where the beam's outline crosses it.
    expectSpans(along(first, x), {{-800, -50}, {-50, 50}, {50, 800}});
    expectSpans(along(second, x), {{-800, 250}, {250, 350}, {350, 800}});
  }
}
