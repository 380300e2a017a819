// Extents, plan distances and window tests of single primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gi/GiGeometry.h"
#include "gi/GiPick.h"
#include "gi/GiRecorder.h"

namespace {

constexpr double kPi = std::numbers::pi;

// An arc of radius 2 that starts at the given angle and turns counter-clockwise as seen from the
// tip of the normal. It sets no centre; the expected values below take it as the origin.
kvgi::Primitive arc(double startAngle, double sweep, AcGeVector3d normal = AcGeVector3d::kZAxis) {
  kvgi::Primitive p;
  p.kind = kvgi::PrimitiveKind::kArc;
  p.radius = 2.0;
  p.normal = normal;
  p.startVector = AcGeVector3d(std::cos(startAngle), std::sin(startAngle), 0);
  p.sweep = sweep;
  return p;
}

TEST(PrimitiveExtents, AreExactForArcs) {
  // The ends alone do not give the box. The second case runs from 45 to 225 degrees through the
  // top and the left, so it reaches y = 2 and x = -2, while its ends supply the remaining bounds
  // of plus and minus the square root of 2.
  struct Case {
    double start, sweep;
    double minX, minY, maxX, maxY;
  } cases[] = {
      {0, kPi / 2, 0, 0, 2, 2},
      {kPi / 4, kPi, -2, -std::sqrt(2.0), std::sqrt(2.0), 2},
      {-kPi / 2, kPi, 0, -2, 2, 2},
      {0, 2 * kPi, -2, -2, 2, 2},
  };
  for (const Case& c : cases) {
    const kvgi::Extents3d e = kvgi::extentsOf(arc(c.start, c.sweep));
    SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
    EXPECT_NEAR(e.min.x, c.minX, 1e-12);
    EXPECT_NEAR(e.min.y, c.minY, 1e-12);
    EXPECT_NEAR(e.max.x, c.maxX, 1e-12);
    EXPECT_NEAR(e.max.y, c.maxY, 1e-12);
  }
  // A circle standing in the YZ plane is flat in X.
  kvgi::Primitive standing = arc(0, 2 * kPi, AcGeVector3d::kXAxis);
  standing.kind = kvgi::PrimitiveKind::kCircle;
  // The start vector must lie in the circle's plane, so the X direction set by the helper is
  // replaced.
  standing.startVector = AcGeVector3d::kYAxis;
  const kvgi::Extents3d e = kvgi::extentsOf(standing);
  EXPECT_NEAR(e.min.x, 0, 1e-12);
  EXPECT_NEAR(e.max.x, 0, 1e-12);
  EXPECT_NEAR(e.min.z, -2, 1e-12);
  EXPECT_NEAR(e.max.y, 2, 1e-12);
}

TEST(PlanDistance, MeasuresToEachKind) {
  // The upper half circle from (2,0) to (-2,0), closed along y = 0. That closing line is what
  // (0,0.5) and (1,-1) are nearest to.
  kvgi::Primitive chord = arc(0, kPi);
  chord.arcType = kAcGiArcChord;
  kvgi::Primitive filledChord = chord;
  // With a fill, a point inside is at distance 0 instead of being measured to the outline.
  filledChord.traits.fillType = kAcGiFillAlways;
  kvgi::Primitive down = arc(0, kPi, -AcGeVector3d::kZAxis);  // clockwise: the lower half
  kvgi::Primitive xline;
  xline.kind = kvgi::PrimitiveKind::kXline;
  // The line y = x. (-5,-3) lies 2 / sqrt(2) = sqrt(2) from it; the ray made from the same points
  // starts at the origin, so (-3,-3) is measured to that start.
  xline.points = {{0, 0, 0}, {1, 1, 0}};
  kvgi::Primitive ray = xline;
  ray.kind = kvgi::PrimitiveKind::kRay;
  kvgi::Primitive pline;
  pline.points = {{0, 0, 0}, {4, 0, 0}};
  pline.bulges = {1.0, 0.0};  // a half circle below the chord, centre (2,0)
  // Points on the open side of an arc are nearest to its ends: (0,3) to (2,0) gives sqrt(4 + 9),
  // and (2,1) to (0,0) gives sqrt(4 + 1).
  struct Case {
    const kvgi::Primitive* p;
    AcGePoint2d at;
    double distance;
  } cases[] = {
      {&chord, {0, 3}, 1.0},
      {&chord, {0, 0.5}, 0.5},
      {&chord, {1, -1}, 1.0},
      {&filledChord, {0, 0.5}, 0.0},
      {&down, {0, -3}, 1.0},
      {&down, {0, 3}, std::sqrt(13.0)},
      {&xline, {-5, -3}, std::sqrt(2.0)},
      {&ray, {-3, -3}, std::sqrt(18.0)},
      {&pline, {2, -3}, 1.0},
      {&pline, {2, 1}, std::sqrt(5.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_NEAR(kvgi::planDistance(*c.p, c.at), c.distance, 1e-4);
  }
}

// Three owners with one primitive each, far enough apart that a test can reach one without the
// others: a line from x = 0 to 10, a circle from 45 to 55 and a filled disk from 95 to 105.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder.setOwner(line);
    const AcGePoint3d pts[2] = {{0, 0, 0}, {10, 0, 0}};
    recorder.worldDraw().geometry().polyline(2, pts);
    recorder.setOwner(circle);
    recorder.worldDraw().geometry().circle(AcGePoint3d(50, 0, 0), 5.0, AcGeVector3d::kZAxis);
    recorder.setOwner(disk);
    // Set after the first circle is drawn, so only the last one is filled.
    recorder.worldDraw().subEntityTraits().setFillType(kAcGiFillAlways);
    recorder.worldDraw().geometry().circle(AcGePoint3d(100, 0, 0), 5.0, AcGeVector3d::kZAxis);
  }
  // Members are built in order of declaration: the ids hold addresses of the stubs, and the
  // recorder is bound to the record, so each must follow what it refers to.
  kvdb::ObjectStub stubs[3];
  AcDbObjectId line{&stubs[0]}, circle{&stubs[1]}, disk{&stubs[2]};
  kvgi::Record record;
  kvgi::Recorder recorder{record};
};

TEST_F(WindowTest, WindowTakesWhatIsInsideAndCrossingWhatTouches) {
  using Ids = std::vector<AcDbObjectId>;
  // With crossing off an object must lie wholly inside, so a window ending at x = 9 misses the
  // line. The window from 44 to 46 holds only the circle's left edge at x = 45, which is enough
  // for crossing alone.
  struct Case {
    AcGePoint2d a, b;
    bool crossing;
    Ids expected;
  } cases[] = {
      {{-1, -1}, {11, 1}, false, {line}},
      {{11, 1}, {-1, -1}, false, {line}},  // corners in any order
      {{-1, -1}, {9, 1}, false, {}},
      {{5, -1}, {6, 1}, true, {line}},
      {{44, -1}, {46, 1}, true, {circle}},
      {{44, -1}, {46, 1}, false, {}},
      {{49, -1}, {51, 1}, true, {}},       // inside an unfilled circle
      {{99, -1}, {101, 1}, true, {disk}},  // inside a filled one
      {{-100, -100}, {200, 100}, false, {line, circle, disk}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << " " << c.crossing);
    EXPECT_EQ(kvgi::selectWindow(record, c.a, c.b, c.crossing), c.expected);
  }
}

TEST_F(WindowTest, FenceTakesWhatItCrossesInTheOrderItGoes) {
  using Ids = std::vector<AcDbObjectId>;
  // At y = 1 the disk's right edge is at 100 + sqrt(25 - 1) = 104.899, and the line on y = 0 is
  // not met. The bent fence comes down on the disk's top at (100,5) long before it climbs through
  // the line at x = 5.
  struct Case {
    const char* what;
    std::vector<AcGePoint2d> fence;
    Ids expected;
    AcGePoint2d firstPoint;
  } cases[] = {
      {"left to right",
       {{-5, 0}, {120, 0}},
       {line, circle, disk},
       {0, 0}},  // along the line: its start
      {"right to left", {{120, 1}, {-5, 1}}, {disk, circle}, {104.899, 1}},
      {"a bend reaches the disk first",
       {{100, 10}, {100, -10}, {5, -10}, {5, 10}},
       {disk, line},
       {100, 5}},
      {"through the unfilled circle's middle only", {{50, -1}, {50, 1}}, {}, {}},
      {"one point is no fence", {{5, 0}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<kvgi::FenceHit> hits = kvgi::selectFence(record, c.fence);
    Ids got;
    for (const auto& h : hits) got.push_back(h.owner);
    EXPECT_EQ(got, c.expected);
    if (!hits.empty()) {
      EXPECT_NEAR(hits[0].point.x, c.firstPoint.x, 1e-3);
      EXPECT_NEAR(hits[0].point.y, c.firstPoint.y, 1e-3);
    }
  }
  // The marker is that of the primitive the fence reaches first.
  record.primitives[0].marker = 7;
  const auto hits = kvgi::selectFence(record, {{5, -1}, {5, 1}});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].marker, 7);
  // The distance travelled along the fence: from y = -1 to the line at y = 0.
  EXPECT_NEAR(hits[0].along, 1.0, 1e-9);
}

// Both answers come from the one id, so a layer cannot be visible and frozen at once.
class HiddenLayer : public kvgi::Resolver {
 public:
  explicit HiddenLayer(AcDbObjectId hidden) : hidden_(hidden) {}
  bool isLayerVisible(const AcDbObjectId& layer) const override { return layer != hidden_; }
  bool isLayerFrozen(const AcDbObjectId& layer) const override { return layer == hidden_; }

 private:
  AcDbObjectId hidden_;
};

TEST_F(WindowTest, HiddenLayersAnswerNothing) {
  kvdb::ObjectStub layerStub;
  const AcDbObjectId frozen(&layerStub);
  record.primitives[0].traits.layer = frozen;
  const HiddenLayer resolver(frozen);
  EXPECT_TRUE(kvgi::pickAt(record, AcGePoint2d(5, 0), 1.0, &resolver).empty());
  // The same pick without the resolver succeeds, which shows that the layer and not the position
  // made the one above empty.
  EXPECT_EQ(kvgi::pickAt(record, AcGePoint2d(5, 0), 1.0).size(), 1u);
  EXPECT_EQ(kvgi::selectWindow(record, {-1, -1}, {11, 1}, true, &resolver),
            std::vector<AcDbObjectId>{});
  EXPECT_TRUE(kvgi::selectFence(record, {{5, -1}, {5, 1}}, &resolver).empty());
  // An owner on a frozen layer (a block reference) hides what it draws on other layers.
  record.primitives[1].ownerLayer = frozen;
  // (45,0) lies on the circle's left edge; the matching point on the disk, whose owner layer is
  // untouched, must still answer.
  EXPECT_TRUE(kvgi::pickAt(record, AcGePoint2d(45, 0), 0.5, &resolver).empty());
  EXPECT_EQ(kvgi::pickAt(record, AcGePoint2d(95, 0), 0.5, &resolver).size(), 1u);
}

}  // namespace
