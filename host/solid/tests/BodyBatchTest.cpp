// Subtractions and unions kept for one step of the modeller: the same bodies as one step per
// tool, misses passed over, a failed batch reported once with the body as before it.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "solid/Body.h"

using kvsolid::Body;
using kvsolid::BoolOp;
using kvsolid::CurvePiece;

namespace {

constexpr double kBarLength = 1000.0;

// A closed outline through the points; a corner with a radius is rounded by an arc.
struct Corner {
  double x, y, radius;
};

std::vector<CurvePiece> outlineOf(const std::vector<Corner>& corners) {
  const size_t n = corners.size();
  std::vector<AcGePoint3d> in(n), out(n);
  std::vector<CurvePiece> arcs(n);
  std::vector<bool> rounded(n, false);
  for (size_t i = 0; i < n; ++i) {
    const AcGePoint3d p(corners[i].x, corners[i].y, 0);
    in[i] = out[i] = p;
    if (corners[i].radius <= 0) continue;
    const Corner& a = corners[(i + n - 1) % n];
    const Corner& b = corners[(i + 1) % n];
    const AcGeVector3d toA = (AcGePoint3d(a.x, a.y, 0) - p).normal();
    const AcGeVector3d toB = (AcGePoint3d(b.x, b.y, 0) - p).normal();
    // Right-angled corners only: the arc's centre is radius along both legs.
    const double r = corners[i].radius;
    in[i] = p + toA * r;
    out[i] = p + toB * r;
    const AcGePoint3d center = p + (toA + toB) * r;
    const bool ccw = toA.crossProduct(toB).z < 0;
    arcs[i] = ccw ? CurvePiece::arc(center, {0, 0, 1}, r, in[i], out[i])
                  : CurvePiece::arc(center, {0, 0, 1}, r, out[i], in[i]);
    rounded[i] = true;
  }
  std::vector<CurvePiece> pieces;
  for (size_t i = 0; i < n; ++i) {
    if (rounded[i]) pieces.push_back(arcs[i]);
    pieces.push_back(CurvePiece::segment(out[i], in[(i + 1) % n]));
  }
  return pieces;
}

Body section(const std::vector<CurvePiece>& pieces) {
  std::vector<Body> faces;
  EXPECT_EQ(Body::facesFromCurves(pieces, faces), Acad::eOk);
  if (faces.empty()) return Body();
  Body all = faces[0];
  for (size_t i = 1; i < faces.size(); ++i)
    EXPECT_EQ(all.boolean(BoolOp::kSubtract, faces[i]), Acad::eOk);
  return all;
}

Body barOf(const Body& face) {
  Body bar;
  EXPECT_EQ(Body::extrusion(face, kBarLength, 0, bar), Acad::eOk);
  return bar;
}

// A cylinder of the diameter through the point along the axis (X or Y), 400 long.
Body drill(const AcGePoint3d& at, bool alongX, double diameter) {
  Body tool;
  EXPECT_EQ(Body::frustum(400, diameter / 2, diameter / 2, diameter / 2, tool), Acad::eOk);
  const AcGeMatrix3d turn = alongX ? AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kYAxis)
                                   : AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kXAxis);
  EXPECT_EQ(tool.transformBy(AcGeMatrix3d::translation(at.asVector()) * turn), Acad::eOk);
  return tool;
}

Body block(const AcGePoint3d& center, double x, double y, double z) {
  Body tool;
  EXPECT_EQ(Body::box(x, y, z, tool), Acad::eOk);
  EXPECT_EQ(tool.transformBy(AcGeMatrix3d::translation(center.asVector())), Acad::eOk);
  return tool;
}

struct BarKind {
  const char* name;
  std::vector<CurvePiece> outline;
  // Holes through the part at (u, z): along X at y = u when alongX, else along Y at x = u.
  bool alongX;
  double rows[2];
};

std::vector<BarKind> barKinds() {
  std::vector<CurvePiece> tube =
      outlineOf({{-60, -40, 12}, {60, -40, 12}, {60, 40, 12}, {-60, 40, 12}});
  for (const CurvePiece& c : outlineOf({{-54, -34, 6}, {54, -34, 6}, {54, 34, 6}, {-54, 34, 6}}))
    tube.push_back(c);
  return {
      {"plate", outlineOf({{-50, -5, 0}, {50, -5, 0}, {50, 5, 0}, {-50, 5, 0}}), false, {-20, 20}},
      {"rolled I",
       outlineOf({{-50, -100, 0},
                  {50, -100, 0},
                  {50, -90, 0},
                  {3, -90, 10},
                  {3, 90, 10},
                  {50, 90, 0},
                  {50, 100, 0},
                  {-50, 100, 0},
                  {-50, 90, 0},
                  {-3, 90, 10},
                  {-3, -90, 10},
                  {-50, -90, 0}}),
       true,
       {-40, 40}},
      {"channel",
       outlineOf({{0, -100, 0},
                  {75, -100, 0},
                  {75, -90, 0},
                  {7, -90, 8},
                  {7, 90, 8},
                  {75, 90, 0},
                  {75, 100, 0},
                  {0, 100, 0}}),
       true,
       {-40, 40}},
      {"angle",
       outlineOf({{0, 0, 0}, {100, 0, 0}, {100, 10, 0}, {10, 10, 10}, {10, 100, 0}, {0, 100, 0}}),
       true,
       {40, 70}},
      {"tube", tube, true, {-20, 20}},
  };
}

// The holes (two rows along the bar) and a cope at each end.
std::vector<Body> toolsFor(const BarKind& kind, int holes) {
  std::vector<Body> tools;
  const double pitch = (kBarLength - 40) / 100;
  for (int h = 0; h < holes; ++h) {
    const double u = kind.rows[h % 2];
    const double z = 20 + pitch * (h / 2) + (holes <= 20 ? 20 * (h / 2) : 0);
    const AcGePoint3d at = kind.alongX ? AcGePoint3d(0, u, z) : AcGePoint3d(u, 0, z);
    tools.push_back(drill(at, kind.alongX, holes > 20 ? 6 : 18));
  }
  tools.push_back(block(AcGePoint3d(60, 0, 0), 80, 300, 60));
  tools.push_back(block(AcGePoint3d(60, 0, kBarLength), 80, 300, 60));
  return tools;
}

void expectSameBody(const Body& batched, const Body& stepwise, const std::string& what) {
  const double v = stepwise.volume(), a = stepwise.area();
  EXPECT_NEAR(batched.volume(), v, 1e-9 * v) << what;
  EXPECT_NEAR(batched.area(), a, 1e-9 * a) << what;
  EXPECT_EQ(batched.faceCount(), stepwise.faceCount()) << what;
  EXPECT_EQ(batched.edgeCurves().size(), stepwise.edgeCurves().size()) << what;
}

// Each bar drilled and coped in one batch and with a read after every tool.
void expectBatchesMatchSteps(std::initializer_list<int> holeCounts, size_t kinds) {
  const std::vector<BarKind> all = barKinds();
  for (size_t k = 0; k < kinds && k < all.size(); ++k) {
    const BarKind& kind = all[k];
    const Body face = section(kind.outline);
    ASSERT_FALSE(face.isNull()) << kind.name;
    for (int holes : holeCounts) {
      const std::string what = std::string(kind.name) + ", " + std::to_string(holes) + " holes";
      const std::vector<Body> tools = toolsFor(kind, holes);
      Body batched = barOf(face);
      Body stepwise = barOf(face);
      const double whole = stepwise.volume();
      for (const Body& tool : tools) {
        EXPECT_EQ(batched.boolean(BoolOp::kSubtract, tool), Acad::eOk) << what;
        EXPECT_EQ(stepwise.boolean(BoolOp::kSubtract, tool), Acad::eOk) << what;
        // A read between the steps: each tool is its own step of the modeller.
        EXPECT_EQ(stepwise.settle(), Acad::eOk) << what;
      }
      EXPECT_EQ(batched.settle(), Acad::eOk) << what;
      expectSameBody(batched, stepwise, what);
      EXPECT_LT(batched.volume(), whole) << what << ": the copes cut nothing";
    }
  }
}

}  // namespace

TEST(BodyBatch, MachinedBarsMatchOneBooleanPerTool) { expectBatchesMatchSteps({0, 1, 20}, 5); }

// A suite of its own, which ctest runs beside the rest: the reference of 200 steps costs some
// ten seconds a bar, so the flat and the filleted sections stand for all.
TEST(BodyBatchManyHoles, MachinedBarsMatchOneBooleanPerTool) { expectBatchesMatchSteps({200}, 2); }

TEST(BodyBatch, UnionsAndMovesWhileWaiting) {
  Body a, batched, stepwise;
  ASSERT_EQ(Body::box(10, 10, 10, a), Acad::eOk);
  batched = stepwise = a;
  const Body b = block(AcGePoint3d(8, 0, 0), 10, 4, 4);
  const Body c = block(AcGePoint3d(0, 8, 0), 4, 10, 4);
  const AcGeMatrix3d place = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 5)) *
                             AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis) *
                             AcGeMatrix3d::scaling(2.0);
  for (Body* body : {&batched, &stepwise}) {
    ASSERT_EQ(body->boolean(BoolOp::kUnite, b), Acad::eOk);
    if (body == &stepwise) {
      ASSERT_EQ(body->settle(), Acad::eOk);
    }
    ASSERT_EQ(body->boolean(BoolOp::kUnite, c), Acad::eOk);
    if (body == &stepwise) {
      ASSERT_EQ(body->settle(), Acad::eOk);
    }
    // The move (and scale) is taken by the batch; the subtraction after it starts another.
    ASSERT_EQ(body->transformBy(place), Acad::eOk);
    ASSERT_EQ(body->boolean(BoolOp::kSubtract, block(AcGePoint3d(100, 0, 5), 4, 4, 100)),
              Acad::eOk);
  }
  expectSameBody(batched, stepwise, "united, moved, drilled");
  EXPECT_NEAR(batched.volume(), 8 * (1000 + 2 * 8 * 4 * 4) - 4 * 4 * 20, 1e-6);
  EXPECT_NEAR(a.volume(), 1000, 1e-9) << "the body copied before the batch changed";
}

TEST(BodyBatch, ToolsThatMissCostNothing) {
  Body bar, missed;
  ASSERT_EQ(Body::box(100, 10, 1000, bar), Acad::eOk);
  missed = bar;
  const std::string before = bar.text();
  for (int k = 0; k < 50; ++k)
    ASSERT_EQ(missed.boolean(BoolOp::kSubtract, drill(AcGePoint3d(0, 500 + k, 0), true, 18)),
              Acad::eOk);
  // Nothing was kept for later: the body is the very same.
  EXPECT_EQ(missed.text(), before);
  // One that hits among those that miss.
  Body hit = bar;
  ASSERT_EQ(hit.boolean(BoolOp::kSubtract, drill(AcGePoint3d(0, 500, 0), true, 18)), Acad::eOk);
  ASSERT_EQ(hit.boolean(BoolOp::kSubtract, drill(AcGePoint3d(0, 0, 0), false, 18)), Acad::eOk);
  EXPECT_NEAR(hit.volume(), 100 * 10 * 1000 - M_PI * 81 * 10, 1e-6);
}

namespace {

// A 20 mm cube the modeller reads but cannot cut with: one of its edges runs backwards along
// its line.
Body backwardCube(const AcGePoint3d& center) {
  Body cube;
  EXPECT_EQ(Body::box(20, 20, 20, cube), Acad::eOk);
  std::istringstream in(cube.text());
  std::string text, line;
  const std::regex forward("^1  (1) 0 0 20$");
  while (std::getline(in, line)) text += std::regex_replace(line, forward, "1  $1 0 20 0") + "\n";
  Body broken;
  EXPECT_EQ(Body::fromText(text, broken), Acad::eOk);
  EXPECT_EQ(broken.transformBy(AcGeMatrix3d::translation(center.asVector())), Acad::eOk);
  return broken;
}

}  // namespace

TEST(BodyBatch, AFailedBatchIsReportedOnceAndLeavesTheBodyAsBefore) {
  Body bar;
  ASSERT_EQ(Body::box(100, 10, 1000, bar), Acad::eOk);
  const Body broken = backwardCube(AcGePoint3d(50, 0, 0));
  ASSERT_FALSE(broken.isNull());
  {
    // One step alone fails at once, as the platform's call does.
    Body alone = bar;
    EXPECT_EQ(alone.boolean(BoolOp::kSubtract, drill(AcGePoint3d(), false, 18)), Acad::eOk);
    EXPECT_EQ(alone.settle(), Acad::eOk);
    EXPECT_EQ(alone.boolean(BoolOp::kIntersect, broken), Acad::eNotApplicable);
  }
  struct Read {
    const char* what;
    Acad::ErrorStatus (*read)(Body&);
  } reads[] = {
      {"settle", [](Body& b) { return b.settle(); }},
      {"mass properties",
       [](Body& b) {
         Body::MassProps props;
         return b.massProps(props);
       }},
      {"extents",
       [](Body& b) {
         AcGePoint3d lo, hi;
         return b.extents(lo, hi);
       }},
      {"slice",
       [](Body& b) { return b.slice(AcGePlane(AcGePoint3d(), AcGeVector3d::kZAxis), nullptr); }},
      {"a general transform",
       [](Body& b) {
         AcGeMatrix3d stretch;
         stretch(0, 0) = 2;
         return b.transformBy(stretch);
       }},
      {"an intersection", [](Body& b) { return b.boolean(BoolOp::kIntersect, Body(b)); }},
  };
  for (const Read& r : reads) {
    Body batched = bar;
    ASSERT_EQ(batched.boolean(BoolOp::kSubtract, drill(AcGePoint3d(0, 0, 100), false, 18)),
              Acad::eOk);
    const Body before = batched;
    ASSERT_EQ(batched.settle(), Acad::eOk) << r.what;
    // The next batch holds good tools and the one the modeller cannot take.
    for (double z : {-300.0, -200.0})
      ASSERT_EQ(batched.boolean(BoolOp::kSubtract, drill(AcGePoint3d(0, 0, z), false, 18)),
                Acad::eOk);
    ASSERT_EQ(batched.boolean(BoolOp::kSubtract, broken), Acad::eOk) << r.what;
    // A motion waits with the batch.
    ASSERT_EQ(batched.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1))), Acad::eOk);
    EXPECT_EQ(r.read(batched), Acad::eNotApplicable) << r.what;
    // Nothing of the batch went in; the motion did.
    EXPECT_NEAR(batched.volume(), before.volume(), 1e-9 * before.volume()) << r.what;
    AcGePoint3d lo, hi;
    EXPECT_EQ(batched.extents(lo, hi), Acad::eOk) << r.what << ": reported twice";
    EXPECT_NEAR(lo.z, -499, 1e-6) << r.what;
  }
}
