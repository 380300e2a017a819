#include "solid/Body.h"

#include <gtest/gtest.h>

#include <cmath>

using kvsolid::Body;
using kvsolid::BoolOp;
using kvsolid::CurvePiece;

namespace {

std::vector<CurvePiece> rectangle(double x0, double y0, double x1, double y1) {
  return {
      CurvePiece::segment({x0, y0, 0}, {x1, y0, 0}), CurvePiece::segment({x1, y0, 0}, {x1, y1, 0}),
      CurvePiece::segment({x1, y1, 0}, {x0, y1, 0}), CurvePiece::segment({x0, y1, 0}, {x0, y0, 0})};
}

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
