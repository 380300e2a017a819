/*
 * Checks how Body builds faces from curves, transforms solids and goes to text and back, mostly by
 * comparing areas, volumes and extents with values worked out by hand. Each test makes its own
 * bodies, so the order of the tests does not matter. The outline tests pass curve pieces through
 * facesFromCurves, either directly to see its status or through a helper that expects exactly one
 * face. Refused input is tested as closely as good input: the status must be an error, and what
 * the caller already held must be unchanged.
 */
#include "solid/Body.h"

#include <gtest/gtest.h>

#include <cmath>

using kvsolid::Body;
using kvsolid::BoolOp;
using kvsolid::CurvePiece;

namespace {

// The pieces run end to start, counter-clockwise when x0 < x1 and y0 < y1. Piece 1 ends and piece
// 2 starts at (x1, y1), which the twisted loop below relies on.
std::vector<CurvePiece> rectangle(double x0, double y0, double x1, double y1) {
  return {
      CurvePiece::segment({x0, y0, 0}, {x1, y0, 0}), CurvePiece::segment({x1, y0, 0}, {x1, y1, 0}),
      CurvePiece::segment({x1, y1, 0}, {x0, y1, 0}), CurvePiece::segment({x0, y1, 0}, {x0, y0, 0})};
}

// The checks here do not stop the test, so an empty result gives a null body instead of an index
// past the end.
Body face(const std::vector<CurvePiece>& pieces) {
  std::vector<Body> faces;
  EXPECT_EQ(Body::facesFromCurves(pieces, faces), Acad::eOk);
  EXPECT_EQ(faces.size(), 1u);
  return faces.empty() ? Body() : faces[0];
}

}  // namespace

TEST(Body, RectangleFaceHasItsAreaAndFacesUp) {
  const Body r = face(rectangle(0, 0, 200, 100));
  EXPECT_NEAR(r.area(), 20000.0, 1e-9);
  AcGePoint3d o;
  AcGeVector3d n;
  ASSERT_EQ(r.plane(o, n), Acad::eOk);
  EXPECT_TRUE(n.isEqualTo(AcGeVector3d(0, 0, 1)));
}

TEST(Body, TransformsKeepSolidsOutward) {
  Body box;
  ASSERT_EQ(Body::box(1, 2, 3, box), Acad::eOk);
  AcGeMatrix3d stretch;
  // The default matrix is the identity, so this scales x alone and the volume goes from 1 * 2 * 3
  // = 6 to 18.
  stretch(0, 0) = 3.0;  // not conformal: the general transform
  AcGeMatrix3d singular;
  singular(2, 2) = 0.0;
  struct Case {
    const char* what;
    AcGeMatrix3d xform;
    Acad::ErrorStatus status;
    double volume;
  } cases[] = {
      {"move", AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)), Acad::eOk, 6},
      {"mirror", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(), AcGeVector3d::kXAxis)), Acad::eOk,
       6},
      {"stretch", stretch, Acad::eOk, 18},
      {"singular", singular, Acad::eInvalidInput, 6},
  };
  for (const Case& c : cases) {
    Body copy;
    EXPECT_EQ(box.getTransformedCopy(c.xform, copy), c.status) << c.what;
    // A refused transform leaves no copy to measure, so the volume in the singular row is never
    // read.
    if (c.status != Acad::eOk) continue;
    EXPECT_NEAR(copy.volume(), c.volume, 1e-9) << c.what;
    EXPECT_NEAR(box.volume(), 6, 1e-9) << c.what << ": the original changed";
  }
}

TEST(Body, TextFormRoundTripsAndRefusesOtherText) {
  Body cone;
  ASSERT_EQ(Body::frustum(10, 4, 4, 1, cone), Acad::eOk);
  const std::string text = cone.text();
  Body back;
  ASSERT_EQ(Body::fromText(text, back), Acad::eOk);
  EXPECT_NEAR(back.volume(), cone.volume(), 1e-9 * cone.volume());
  EXPECT_EQ(back.text(), text);

  Body keep = cone;
  EXPECT_EQ(Body::fromText("solid of some other modeller", keep), Acad::eInvalidInput);
  std::string cut = text.substr(0, text.size() / 2);
  EXPECT_EQ(Body::fromText(cut, keep), Acad::eInvalidInput);
  EXPECT_NEAR(keep.volume(), cone.volume(), 1e-9) << "a failed read leaves the body";
  ASSERT_EQ(Body::fromText("", keep), Acad::eOk);
  EXPECT_TRUE(keep.isNull());
}

TEST(Body, LoopsThatCannotBeFaces) {
  std::vector<Body> faces;
  // Not flat: one corner lifted.
  std::vector<CurvePiece> twisted = rectangle(0, 0, 1, 1);
  // Both pieces that share the corner are lifted; moving one alone would open the loop and test a
  // different failure.
  twisted[1].end.z = twisted[2].start.z = 1;
  faces.clear();
  EXPECT_EQ(Body::facesFromCurves(twisted, faces), Acad::eInvalidInput);
  EXPECT_TRUE(faces.empty());
  // A circle of no radius.
  EXPECT_EQ(Body::facesFromCurves({CurvePiece::circle({0, 0, 0}, {0, 0, 1}, 0)}, faces),
            Acad::eInvalidInput);
  // A closed loop beside a chain left open: the loop is kept.
  std::vector<CurvePiece> mixed = rectangle(0, 0, 2, 1);
  mixed.push_back(CurvePiece::segment({5, 5, 0}, {6, 5, 0}));
  faces.clear();
  EXPECT_EQ(Body::facesFromCurves(mixed, faces), Acad::eInvalidInput);
  // An error status does not mean an empty result: the closed 2 by 1 loop is still delivered.
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(faces[0].area(), 2.0, 1e-12);
}

// Faces of an outline with arcs are kept and given again: each copy lies where its outline is.
TEST(Body, AnOutlineWithArcsIsMadeWhereverItComesAgain) {
  auto slot = [](double x, double y) {
    return std::vector<CurvePiece>{
        CurvePiece::segment({x, y - 5, 0}, {x + 20, y - 5, 0}),
        CurvePiece::arc({x + 20, y, 0}, {0, 0, 1}, 5, {x + 20, y - 5, 0}, {x + 20, y + 5, 0}),
        CurvePiece::segment({x + 20, y + 5, 0}, {x, y + 5, 0}),
        CurvePiece::arc({x, y, 0}, {0, 0, 1}, 5, {x, y + 5, 0}, {x, y - 5, 0})};
  };
  const double area = 20 * 10 + M_PI * 25;
  // The first place comes again after another one, so a face left at (300, -40) would show.
  for (const AcGePoint3d at :
       {AcGePoint3d(0, 0, 0), AcGePoint3d(300, -40, 0), AcGePoint3d(0, 0, 0)}) {
    const Body f = face(slot(at.x, at.y));
    EXPECT_NEAR(f.area(), area, 1e-9 * area);
    AcGePoint3d lo, hi;
    ASSERT_EQ(f.extents(lo, hi), Acad::eOk);
    // The area is the same at every place, so only the extents show a misplaced copy: at (300,
    // -40) they run from (295, -45) to (325, -35).
    EXPECT_TRUE(lo.isEqualTo(AcGePoint3d(at.x - 5, at.y - 5, 0), AcGeTol())) << lo.x << "," << lo.y;
    EXPECT_TRUE(hi.isEqualTo(AcGePoint3d(at.x + 25, at.y + 5, 0), AcGeTol()))
        << hi.x << "," << hi.y;
    AcGePoint3d o;
    AcGeVector3d n;
    ASSERT_EQ(f.plane(o, n), Acad::eOk);
    EXPECT_TRUE(n.isEqualTo(AcGeVector3d(0, 0, 1)));
  }
}
