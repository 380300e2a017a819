/*
 * Checks 3D and 2D matrices: multiplication order, inversion, mirroring, frame changes and scalar
 * measures. Results are mostly verified by transforming points whose images can be worked out by
 * hand, or by multiplying a matrix with its inverse. The running convention is that matrices act
 * on column vectors, so the right factor of a product is applied first. Two constant matrices, a
 * quarter turn about Z and a shift along X, are shared by several tests because they do not
 * commute and so expose a swapped order.
 */
#include "GeTestUtil.h"

namespace {

const AcGeMatrix3d kRotZ = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
const AcGeMatrix3d kMove = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));

TEST(MatrixProduct, RightFactorAppliesFirst) {
  const AcGePoint3d p(1, 0, 0);
  // Moving gives (11, 0, 0), and the quarter turn takes that to (0, 11, 0). In the other order (1,
  // 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0).
  EXPECT_TRUE(near((kRotZ * kMove) * p, AcGePoint3d(0, 11, 0)));  // moved, then turned
  EXPECT_TRUE(near((kMove * kRotZ) * p, AcGePoint3d(10, 1, 0)));  // turned, then moved

  // The in-place forms differ in the side on which the argument goes: preMultBy puts it on the
  // left, postMultBy and *= on the right. Mixing them up swaps the order of the transformations.
  AcGeMatrix3d pre = kMove, post = kMove, product, assigned = kMove;
  pre.preMultBy(kRotZ);    // kRotZ * kMove
  post.postMultBy(kRotZ);  // kMove * kRotZ
  product.setToProduct(kRotZ, kMove);
  assigned *= kRotZ;  // kMove * kRotZ
  EXPECT_TRUE(nearMatrix(pre, kRotZ * kMove));
  EXPECT_TRUE(nearMatrix(product, kRotZ * kMove));
  EXPECT_TRUE(nearMatrix(post, kMove * kRotZ));
  EXPECT_TRUE(nearMatrix(assigned, kMove * kRotZ));
}

TEST(MatrixProduct, ThreeFactorsMatchTransformingStepByStep) {
  // A point is translated first, then rotated, then mirrored.
  const AcGeLine3d line(AcGePoint3d(100, 0, 0), AcGeVector3d(-0.5, 1, 0));
  // In space, mirroring in a line is a half turn about it. A point off the XY plane therefore
  // changes the sign of its z as well, which the sample (5, 5, 5) exercises.
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(line);
  const AcGeMatrix3d rotate = AcGeMatrix3d::rotation(kPi / 8, AcGeVector3d::kZAxis);
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(200, 0, 0));
  const AcGeMatrix3d m = mirror * rotate * move;
  for (const AcGePoint3d& p :
       {AcGePoint3d(0, 0, 0), AcGePoint3d(-30, 45, 0), AcGePoint3d(5, 5, 5)}) {
    AcGePoint3d stepped = p;
    // Chained calls run left to right on the same point, so they are written in the reverse order
    // of the factors in the product.
    stepped.transformBy(move).transformBy(rotate).transformBy(mirror);
    EXPECT_TRUE(near(m * p, stepped)) << p;
  }
  // The mirror of the origin in that line: foot (80, 40, 0), image (160, 80, 0).
  EXPECT_TRUE(near(mirror * AcGePoint3d::kOrigin, AcGePoint3d(160, 80, 0)));
}

TEST(MatrixInverse, ProductWithTheInverseIsIdentity) {
  // The 0.001 scaling has determinant 1e-9, so a plain threshold on the determinant could mistake
  // it for singular. The aligned frame adds unequal axis lengths and offsets of up to 2e6.
  const AcGeMatrix3d cases[] = {
      AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6)),
      AcGeMatrix3d::scaling(0.001, AcGePoint3d(1000, 2000, 0)),  // small but regular
      AcGeMatrix3d::mirroring(
          AcGePlane(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(0, 0, 1))),
      AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, AcGePoint3d(1e6, -2e6, 5e5),
                                  AcGeVector3d(1, 1, 0), AcGeVector3d(-2, 2, 0),
                                  AcGeVector3d(0, 0, 3)),
      kRotZ * kMove * AcGeMatrix3d::scaling(4.0),
  };
  for (const AcGeMatrix3d& m : cases) {
    EXPECT_FALSE(m.isSingular());
    // Both orders are checked. The tolerance is wider than kNear because the large offsets cancel
    // out in the product and leave rounding behind.
    EXPECT_TRUE(nearMatrix(m * m.inverse(), AcGeMatrix3d::kIdentity, 1e-8));
    EXPECT_TRUE(nearMatrix(m.inverse() * m, AcGeMatrix3d::kIdentity, 1e-8));
    AcGeMatrix3d inverted = m;
    EXPECT_TRUE(nearMatrix(inverted.invert(), m.inverse()));
  }
}

TEST(MatrixInverse, SingularMatricesAreDetectedAndLeftAlone) {
  // A default matrix starts as the identity, so changing single entries is enough to build each
  // singular case.
  AcGeMatrix3d flat;  // flattens onto the XY plane
  flat.entry[2][2] = 0.0;
  // The second column becomes (1, 0, 0), the same as the first.
  AcGeMatrix3d twin;  // two equal columns
  twin.entry[0][1] = 1.0;
  twin.entry[1][1] = 0.0;
  // The second column becomes (1, 1e-13, 0), which differs from the first by less than the default
  // vector tolerance of 1e-10.
  AcGeMatrix3d almost;  // columns parallel to 1e-13
  almost.entry[0][1] = 1.0;
  almost.entry[1][1] = 1e-13;
  const AcGeMatrix3d cases[] = {AcGeMatrix3d::scaling(0.0), flat, twin, almost};
  for (const AcGeMatrix3d& m : cases) {
    EXPECT_TRUE(m.isSingular());
    // Starts from a recognisable matrix, so that a write on the failure path would show up.
    AcGeMatrix3d result = kMove;
    EXPECT_FALSE(m.inverse(result, 1e-10));
    EXPECT_TRUE(nearMatrix(result, kMove));  // untouched
    AcGeMatrix3d inverted = m;
    // Tolerance 0.0 demands an exact match: invert must leave a singular matrix as it was, not
    // merely close to it.
    EXPECT_TRUE(nearMatrix(inverted.invert(), m, 0.0));
  }
  EXPECT_FALSE(almost.isSingular(makeTol(1e-10, 1e-14)));  // a finer tolerance accepts it
}

TEST(MatrixMirroring, PointLineAndPlane) {
  // The images follow from reflection: in the point (1, 1, 1), 3 goes to 2 * 1 - 3 = -1; in the
  // plane z = 5, 7 goes to 3; in the plane x + y = 2, the origin goes to (2, 2). The segment
  // stands for its whole carrier line y = x + 1, which swaps (0, 2) and (1, 1).
  struct Case {
    AcGeMatrix3d m;
    AcGePoint3d in, out;
    double det;
  } cases[] = {
      {AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)), {3, 2, 1}, {-1, 0, 1}, -1},
      {AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis)),
       {1, 2, 3},
       {-1, -2, 3},
       1},
      {AcGeMatrix3d::mirroring(AcGeLineSeg3d(AcGePoint3d(0, 1, 0), AcGePoint3d(5, 6, 0))),
       {0, 2, 0},
       {1, 1, 0},
       1},
      {AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis)),
       {1, 2, 7},
       {1, 2, 3},
       -1},
      {AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 1, 0))),
       {0, 0, 4},
       {2, 2, 4},
       -1},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(near(c.m * c.in, c.out)) << c.in;
    EXPECT_TRUE(near(c.m * c.out, c.in)) << c.out;  // every mirror is its own inverse
    // Mirroring in a point or a plane reverses handedness, giving -1. Mirroring in a line is a
    // rotation and gives 1.
    EXPECT_NEAR(c.m.det(), c.det, kNear);
  }
}

TEST(MatrixFrames, AlignCoordSysMapsOneFrameOntoTheOther) {
  const AcGePoint3d fromOrigin(1, 1, 1), toOrigin(-5, 0, 0);
  const AcGeVector3d fx(0, 0, 1), fy(1, 0, 0), fz(0, 1, 0);
  const AcGeVector3d tx(0, 1, 0), ty(-1, 0, 0), tz(0, 0, 1);
  const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(fromOrigin, fx, fy, fz, toOrigin, tx, ty, tz);
  // The same coordinates are laid out in both frames, and the matrix must carry one point to the
  // other. For (2, -3, 4) it takes (-2, 5, 3) to (-2, 2, 4).
  const double coords[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, -3, 4}};
  for (const auto& c : coords) {
    const AcGePoint3d from = fromOrigin + fx * c[0] + fy * c[1] + fz * c[2];
    const AcGePoint3d to = toOrigin + tx * c[0] + ty * c[1] + tz * c[2];
    EXPECT_TRUE(near(m * from, to)) << from;
  }
  AcGeMatrix3d frame;
  // The frame must come back unchanged from a round trip, with its origin stored as the
  // translation part.
  frame.setCoordSystem(toOrigin, tx, ty, tz);
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  frame.getCoordSystem(o, x, y, z);
  EXPECT_TRUE(near(o, toOrigin));
  EXPECT_TRUE(near(x, tx));
  EXPECT_TRUE(near(y, ty));
  EXPECT_TRUE(near(z, tz));
  EXPECT_TRUE(near(frame.translation(), toOrigin.asVector()));
}

TEST(MatrixFrames, PlaneToWorldUsesTheArbitraryAxisRule) {
  // The rule works on the unit normal. When its x and y are both below 1/64 = 0.015625 in size,
  // the X axis is Wy x N, otherwise Wz x N; the Y axis is N x X. The last two rows, 0.015 and
  // 0.016, sit on either side of that limit, where the X axis jumps from near world X to world Y.
  struct Case {
    AcGeVector3d normal, xAxis, yAxis;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -2}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      // just inside the 1/64 box: still Wy x N
      {{0.015, 0, 1}, AcGeVector3d(1, 0, -0.015).normal(), AcGeVector3d(0, 1, 0)},
      // just outside: Wz x N
      {{0.016, 0, 1}, {0, 1, 0}, AcGeVector3d(-1, 0, 0.016).normal()},
  };
  for (const Case& c : cases) {
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(c.normal);
    EXPECT_TRUE(near(toWorld * AcGeVector3d::kXAxis, c.xAxis)) << c.normal;
    EXPECT_TRUE(near(toWorld * AcGeVector3d::kYAxis, c.yAxis)) << c.normal;
    // The normals need not have unit length, but the mapped Z axis does, so the normal is
    // normalised before comparing.
    EXPECT_TRUE(near(toWorld * AcGeVector3d::kZAxis, c.normal.normal())) << c.normal;
    EXPECT_TRUE(
        nearMatrix(AcGeMatrix3d::worldToPlane(c.normal) * toWorld, AcGeMatrix3d::kIdentity));
  }
}

TEST(MatrixMeasures, DeterminantScaleAndOrthogonality) {
  // Unequal factors on the diagonal: the determinant is 1 * 2 * 3 = 6, and scale() is expected to
  // report the largest factor, 3.
  AcGeMatrix3d stretched;
  stretched.entry[0][0] = 1;
  stretched.entry[1][1] = 2;
  stretched.entry[2][2] = 3;
  struct Case {
    AcGeMatrix3d m;
    double det, scale;
    bool uniScaledOrtho;
  } cases[] = {
      {AcGeMatrix3d::kIdentity, 1, 1, true},
      {AcGeMatrix3d::rotation(1.1, AcGeVector3d(1, 1, 0), AcGePoint3d(3, 0, 0)), 1, 1, true},
      {AcGeMatrix3d::scaling(2.0, AcGePoint3d(7, 7, 7)) * kRotZ, 8, 2, true},
      {AcGeMatrix3d::mirroring(AcGePlane::kYZPlane) * AcGeMatrix3d::scaling(3.0), -27, 3, true},
      {stretched, 6, 3, false},
  };
  for (const Case& c : cases) {
    // A uniform factor enters the determinant cubed: 2 gives 8, and 3 combined with a mirror gives
    // -27. The scale itself stays positive under the mirror.
    EXPECT_NEAR(c.m.det(), c.det, kNear);
    EXPECT_NEAR(c.m.scale(), c.scale, kNear);
    EXPECT_EQ(c.m.isUniScaledOrtho() != 0, c.uniScaledOrtho);
  }
  // Rotating about a centre moves the origin: t = c - R c.
  EXPECT_TRUE(
      near(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0)).translation(),
           AcGeVector3d(2, 0, 0)));
}

TEST(Matrix2d, OrderInverseMirrorAndDeterminant) {
  const AcGeMatrix2d rot = AcGeMatrix2d::rotation(kPi / 2);
  const AcGeMatrix2d move = AcGeMatrix2d::translation(AcGeVector2d(10, 0));
  EXPECT_TRUE(near((rot * move) * AcGePoint2d(1, 0), AcGePoint2d(0, 11)));
  EXPECT_TRUE(near((move * rot) * AcGePoint2d(1, 0), AcGePoint2d(10, 1)));

  // The line is y = x + 1, so (0, 2) and (1, 1) are images of each other.
  const AcGeMatrix2d lineMirror =
      AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(0, 1), AcGeVector2d(1, 1)));
  const AcGeMatrix2d pointMirror = AcGeMatrix2d::mirroring(AcGePoint2d(2, 2));
  EXPECT_TRUE(near(lineMirror * AcGePoint2d(0, 2), AcGePoint2d(1, 1)));
  EXPECT_TRUE(near(pointMirror * AcGePoint2d(1, 1), AcGePoint2d(3, 3)));
  EXPECT_NEAR(lineMirror.det(), -1.0, kNear);  // reverses the turning sense
  EXPECT_NEAR(pointMirror.det(), 1.0, kNear);  // a half turn
  // In the plane the factor enters squared: 3 * 3 = 9. The centre of scaling has no influence.
  EXPECT_NEAR(AcGeMatrix2d::scaling(3.0, AcGePoint2d(1, 1)).det(), 9.0, kNear);
  EXPECT_TRUE(near(AcGeMatrix2d::rotation(kPi / 2, AcGePoint2d(1, 1)) * AcGePoint2d(2, 1),
                   AcGePoint2d(1, 2)));

  for (const AcGeMatrix2d& m :
       {rot * move, lineMirror, AcGeMatrix2d::scaling(0.001, AcGePoint2d(500, 0))}) {
    // The last matrix of the list shrinks by 0.001 and has determinant 1e-6, yet must still be
    // inverted accurately.
    const AcGeMatrix2d id = m * m.inverse();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(id.entry[i][j], i == j ? 1.0 : 0.0, 1e-9);
  }
  const AcGeMatrix2d flat = AcGeMatrix2d::scaling(0.0);
  AcGeMatrix2d result;
  EXPECT_TRUE(flat.isSingular());
  EXPECT_FALSE(flat.inverse(result, 1e-10));

  AcGeVector2d v(1, 0);
  // The turn takes (1, 0) to (0, 1); a point would also have been moved by 10.
  EXPECT_TRUE(near(v.transformBy(move * rot), AcGeVector2d(0, 1)));  // no translation for vectors
}

}  // namespace
