/*
 * Checks per-axis scale factors: products and inverses work factor by factor, and a scale can be
 * turned into a matrix or taken back out of one. Most expectations are exact triples compared with
 * operator==.
 */
#include "GeTestUtil.h"

namespace {

TEST(Scale3d, ProductsAndInverse) {
  const AcGeScale3d a(2, 3, 4), b(0.5, 2, -1);
  EXPECT_EQ(a * b, AcGeScale3d(1, 6, -4));
  EXPECT_EQ(2.0 * a, AcGeScale3d(4, 6, 8));
  EXPECT_EQ(AcGeScale3d().setToProduct(a, b), a * b);
  EXPECT_EQ(a * a.inverse(), AcGeScale3d::kIdentity);
  // A zero factor cannot be inverted: the scale stays.
  EXPECT_EQ(AcGeScale3d(2, 0, 1).inverse(), AcGeScale3d(2, 0, 1));
  EXPECT_EQ(AcGeScale3d(), AcGeScale3d(1, 1, 1));
}

TEST(Scale3d, Proportional) {
  struct Case {
    AcGeScale3d scale;
    bool proportional;
  };
  // The second row differs by 1e-9 in 1000, a ratio of 1e-12, so an absolute comparison against
  // 1e-10 would reject it.
  const Case cases[] = {
      {AcGeScale3d(5), true},
      {AcGeScale3d(1000, 1000 + 1e-9, 1000), true},  // relative to the factors' size
      {AcGeScale3d(1, 1, -1), false},
      {AcGeScale3d(2, 2, 2.001), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.scale.isProportional() != 0, c.proportional)
        << c.scale.sx << " " << c.scale.sy << " " << c.scale.sz;
}

TEST(Scale3d, MatrixScalesEachAxisAndRemoveScaleLeavesTheRotation) {
  const AcGeScale3d scale(2, 3, -1);
  AcGeMatrix3d m;
  scale.getMatrix(m);
  EXPECT_TRUE(near(m * AcGePoint3d(1, 1, 1), AcGePoint3d(2, 3, -1)));

  const AcGeMatrix3d rotate = AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis);
  AcGeMatrix3d both = rotate * AcGeMatrix3d(AcGeScale3d(2, 3, 4));
  AcGeScale3d taken;
  // Returns the factors in the object and strips them from the matrix it is given, so both sides
  // are checked.
  taken.removeScale(both);
  EXPECT_EQ(taken, AcGeScale3d(2, 3, 4));
  EXPECT_TRUE(nearMatrix(both, rotate));
}

}  // namespace
