/*
 * Checks the conversions of distances and angles to and from text, line intersection, and
 * transforms between world, user and entity coordinates. Tables of worked values are run through
 * one loop each, and a round trip ties the two text directions together. The geometry test feeds
 * its results forward: the UCS point it computes is the input of the later transforms. The -1 unit
 * cases depend on settings made on the shared db just before.
 */
#include <cmath>
#include <string>

#include "EntityTestSupport.h"
#include "db/Conversions.h"

TEST_F(EntityTest, DistancesAsTextInEveryUnit) {
  struct Case {
    double value;
    int unit, prec;
    const wchar_t* text;
  };
  // Units 1 to 5 are scientific, decimal, engineering, architectural and fractional. For the last
  // two the precision is a power of two: 15.5 at precision 2 is one foot and 3 2/4 inches, shown
  // reduced as 3 1/2.
  const Case cases[] = {
      {1234.5678, 2, 2, L"1234.57"}, {1234.5678, 2, 0, L"1235"},
      {-0.004, 2, 2, L"0.00"},  // no sign on a shown zero
      {-2.5, 2, 1, L"-2.5"},         {1234.5678, 1, 3, L"1.235E+03"},
      {9.9996, 1, 3, L"1.000E+01"},  {0.00123, 1, 2, L"1.23E-03"},
      {15.5, 3, 2, L"1'-3.50\""},    {15.5, 4, 2, L"1'-3 1/2\""},
      {0.75, 4, 4, L"3/4\""},        {15.5, 5, 3, L"15 1/2"},
      {11.999, 3, 2, L"1'-0.00\""},  // rounding carries into the feet
  };
  for (const Case& c : cases) {
    ACHAR text[100];
    ASSERT_EQ(acdbRToS(c.value, c.unit, c.prec, text), RTNORM) << c.value;
    EXPECT_STREQ(text, c.text) << c.value << " unit " << c.unit;
  }
  // -1 takes the drawing's units.
  db->setLunits(2);
  db->setLuprec(3);
  ACHAR text[100];
  ASSERT_EQ(acdbRToS(2.0, -1, -1, text), RTNORM);
  EXPECT_STREQ(text, L"2.000");
  // The text needs seven characters and a terminator, so four must answer an error and not a cut
  // number.
  ACHAR tiny[4];
  EXPECT_EQ(acdbRToS(1234.5678, 2, 2, tiny, 4), RTERROR);
  EXPECT_EQ(acdbRToS(1.0, 9, 2, text), RTERROR);
}

TEST_F(EntityTest, AnglesAsTextInEveryUnit) {
  struct Case {
    double radians;
    int unit, prec;
    const wchar_t* text;
  };
  // Units 0 to 4 are degrees, degrees/minutes/seconds, grads, radians and surveyor's bearings.
  // Negative angles are brought into one turn, so -90 degrees reads 270.
  const Case cases[] = {
      {M_PI / 4, 0, 2, L"45.00"},
      {-M_PI / 2, 0, 0, L"270"},
      {(45.5 + 15.0 / 3600) * M_PI / 180, 1, 4, L"45d30'15\""},
      {M_PI / 2, 2, 1, L"100.0g"},
      {1.0, 3, 3, L"1.000r"},
      {M_PI / 4, 4, 4, L"N 45d0'0\" E"},
  };
  for (const Case& c : cases) {
    ACHAR text[100];
    ASSERT_EQ(acdbAngToS(c.radians, c.unit, c.prec, text), RTNORM);
    EXPECT_STREQ(text, c.text) << c.radians << " unit " << c.unit;
  }
}

TEST_F(EntityTest, TextBackToDistancesAndAngles) {
  struct Distance {
    const wchar_t* text;
    int unit;
    int rc;
    double value;
  };
  const Distance distances[] = {
      {L"12.5", 2, RTNORM, 12.5},      {L" 3e2 ", 2, RTNORM, 300}, {L"1'-3.5\"", 3, RTNORM, 15.5},
      {L"1'3-1/2\"", 4, RTNORM, 15.5}, {L"2'", 4, RTNORM, 24},     {L"15 1/2", 5, RTNORM, 15.5},
      {L"-1/4", 5, RTNORM, -0.25},     {L"abc", 2, RTERROR, 0},    {L"", 2, RTERROR, 0},
      {L"1/0", 5, RTERROR, 0},
  };
  for (const Distance& d : distances) {
    // A marker value: a failed conversion must leave the output as it was, so -7 is expected back.
    double value = -7;
    EXPECT_EQ(acdbDisToF(d.text, d.unit, &value), d.rc) << std::wstring(d.text).size();
    EXPECT_DOUBLE_EQ(value, d.rc == RTNORM ? d.value : -7);
  }
  struct Angle {
    const wchar_t* text;
    int unit;
    int rc;
    double degrees;
  };
  // Bearings turn from north or south towards the second letter, while results count from east: N
  // 45d W is 90 + 45 = 135, S 10d E is 270 + 10 = 280.
  const Angle angles[] = {
      {L"45", 0, RTNORM, 45},
      {L"-90", 0, RTNORM, 270},
      {L"45d30'", 1, RTNORM, 45.5},
      {L"100g", 2, RTNORM, 90},
      {L"3.14159265358979r", 3, RTNORM, 180},
      {L"N 45d W", 4, RTNORM, 135},
      {L"S 10d E", 4, RTNORM, 280},
      {L"north", 0, RTERROR, 0},
  };
  for (const Angle& a : angles) {
    double value = -7;
    EXPECT_EQ(acdbAngToF(a.text, a.unit, &value), a.rc);
    if (a.rc == RTNORM) {
      EXPECT_NEAR(value, a.degrees * M_PI / 180, 1e-12) << a.degrees;
    }
  }
  // Round trips through the text forms.
  for (int unit : {2, 3, 4, 5}) {
    ACHAR text[100];
    double back = 0;
    // 27.25 is exact both in four decimals and in sixteenths, so no unit loses anything by
    // rounding.
    acdbRToS(27.25, unit, 4, text);
    ASSERT_EQ(acdbDisToF(text, unit, &back), RTNORM) << unit;
    EXPECT_NEAR(back, 27.25, 1e-9) << unit;
  }
  EXPECT_EQ(acdbDisToF(nullptr, 2, nullptr), RTERROR);
}

TEST_F(EntityTest, IntersAndCoordinateSystems) {
  const ads_point a1 = {0, 0, 0}, a2 = {1, 1, 0}, b1 = {0, 4, 0}, b2 = {1, 3, 0};
  ads_point at;
  // The lines y = x and y = 4 - x meet at (2, 2), past the ends of both segments at x = 1. With
  // the flag 0 they count as endless; with 1 the point must lie on both segments.
  ASSERT_EQ(acdbInters(a1, a2, b1, b2, 0, at), RTNORM);
  EXPECT_NEAR(at[0], 2, 1e-12);
  EXPECT_NEAR(at[1], 2, 1e-12);
  EXPECT_EQ(acdbInters(a1, a2, b1, b2, 1, at), RTNONE);
  const ads_point c1 = {0, 1, 0}, c2 = {1, 2, 0};
  EXPECT_EQ(acdbInters(a1, a2, c1, c2, 0, at), RTNONE);  // parallel

  // A UCS turned a quarter about Z and moved to (10, 0, 0).
  db->setUcs(AcGePoint3d(10, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
  ads_point world = {10, 5, 0}, ucs, back;
  ASSERT_TRUE(acdbWcs2Ucs(world, ucs, false));
  // The UCS X axis is world Y, so a point 5 up from the new origin is at (5, 0).
  EXPECT_NEAR(ucs[0], 5, 1e-12);
  EXPECT_NEAR(ucs[1], 0, 1e-12);
  ASSERT_TRUE(acdbUcs2Wcs(ucs, back, false));
  EXPECT_NEAR(back[0], 10, 1e-12);
  ads_point direction = {1, 0, 0}, inUcs;
  acdbWcs2Ucs(direction, inUcs, true);
  EXPECT_NEAR(inUcs[1], -1, 1e-12);  // a vector does not move with the origin

  // acedTrans's core: UCS to an entity's ECS and back.
  ads_point normal = {0, 0, -1};
  resbuf fromUcs, toEcs;
  // The result buffers name the systems: the short 1 is the current UCS, and a 3D point is an
  // entity normal.
  fromUcs.restype = RTSHORT;
  fromUcs.resval.rint = 1;
  toEcs.restype = RT3DPOINT;
  for (int i = 0; i < 3; ++i) toEcs.resval.rpoint[i] = normal[i];
  ads_point ecs, ecsDirect;
  ASSERT_EQ(kvdb::transformPoint(ucs, &fromUcs, &toEcs, 0, ecs), RTNORM);
  ASSERT_TRUE(acdbWcs2Ecs(world, ecsDirect, normal, false));
  // Going from the UCS must agree with converting the same world point directly.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ecs[i], ecsDirect[i], 1e-12);
  resbuf bad;
  bad.restype = RTSHORT;
  bad.resval.rint = 7;
  EXPECT_EQ(kvdb::transformPoint(ucs, &bad, &toEcs, 0, ecs), RTERROR);
}
