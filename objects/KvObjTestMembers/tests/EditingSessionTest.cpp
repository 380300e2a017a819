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
