// Test plates edited in kvhost sessions through STRETCH and GRIPDRAG, saved, reopened and
// edited again: the plain DXF of each session holds the outlines where the edits left them.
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

}  // namespace

// Plate A (y = 0) has a mitre at its end, stretched by 200; plate B (y = 400) a cope on top of
// its start and a hole at 1000, and a linked copy C (y = 800): B's start grip is dragged back
// by 100, then, after a save and reopen, its end grip on by 300.
TEST(EditingSessionTest, StretchAndGripDragsMoveEndsCarryCopiesAndKeepModifiersInPlace) {
  const fs::path dir = fs::path(kvwin::stateDir()) / "editing_session";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTPLATE\n0,0\n2000,0\n"
                      "KVTESTCUT\n{pick 1000,50}\n1900,-100\n1800,100\n2000,0\n"
                      "STRETCH\nC\n1700,-100\n2100,100\n\n0,0\n200,0\n"
                      "KVTESTPLATE\n0,400\n2000,400\n"
                      "KVTESTCOPE\n{pick 1000,350}\n-100,430\n200,430\n200,500\n\n0,440\n"
                      "KVTESTDRILL\n{pick 1000,350}\n1000,380\n18\n"
                      "KVTESTPLATE\n0,800\n2000,800\n"
                      "KVTESTLINK\n{pick 1000,350}\n{pick 1000,850}\n\n"
                      "GRIPDRAG\n{pick 1000,350}\n0\n0,400\n-100,400\n",
                      "--save first.kvd --dxf-plain first.dxf", out),
            0)
      << out;
  EXPECT_EQ(out.find("could not"), std::string::npos) << out;
  const std::vector<Line> first = lines(dir / "first.dxf");
  EXPECT_TRUE(has(first, {2075, -50, 2025, 50})) << "the mitre went with the end";
  EXPECT_TRUE(has(first, {0, -50, 2075, -50})) << "A's long edge";
  for (double dy : {0.0, 400.0}) {
    SCOPED_TRACE(dy == 0.0 ? "B" : "C, linked");
    EXPECT_TRUE(has(first, {-100, 350 + dy, 2000, 350 + dy})) << "the long edge";
    EXPECT_TRUE(has(first, {-100, 350 + dy, -100, 430 + dy})) << "the start edge";
    EXPECT_TRUE(has(first, {-100, 430 + dy, 200, 430 + dy})) << "the cope along";
    EXPECT_TRUE(has(first, {200, 430 + dy, 200, 450 + dy})) << "the cope across";
    EXPECT_TRUE(has(first, {1018, 380 + dy, 982, 380 + dy})) << "the hole";
  }

  ASSERT_EQ(runKvhost(dir, "OPEN\nfirst.kvd\nGRIPDRAG\n{pick 1000,350}\n1\n2000,400\n2300,400\n",
                      "--dxf-plain second.dxf", out),
            0)
      << out;
  const std::vector<Line> second = lines(dir / "second.dxf");
  for (double dy : {0.0, 400.0}) {
    SCOPED_TRACE(dy == 0.0 ? "B" : "C, linked");
    EXPECT_TRUE(has(second, {-100, 350 + dy, 2300, 350 + dy})) << "the long edge";
    EXPECT_TRUE(has(second, {2300, 350 + dy, 2300, 450 + dy})) << "the end edge";
    EXPECT_TRUE(has(second, {200, 430 + dy, 200, 450 + dy})) << "the cope across";
    EXPECT_TRUE(has(second, {1018, 380 + dy, 982, 380 + dy})) << "the hole";
  }
}
