#pragma once
// The fixture of the hat, Z and angle tests: the channel classes and these registered.
#include "MembersTestSupport.h"
#include "members/KvCantTDobrada.h"
#include "members/KvCantUDobrada.h"
#include "members/KvCantoneiraDobrada.h"
#include "members/KvCartola.h"
#include "members/KvXDobrado.h"
#include "members/KvZDobrado.h"

// The folded angle, hat and Z classes, registered without loading the library.
inline void registerAngleClasses() {
  KvCantoneiraDobrada::rxInit();
  KvCantTDobrada::rxInit();
  KvCantUDobrada::rxInit();
  KvXDobrado::rxInit();
  KvCartola::rxInit();
  KvZDobrado::rxInit();
  acrxBuildClassHierarchy();
}

class AngleTest : public MemberTest {
 protected:
  static void SetUpTestSuite() {
    MemberTest::SetUpTestSuite();
    registerAngleClasses();
  }
};

// A square angle 50 x 50 x 2, radius 3, with lips of enrig.
inline KvCantoneiraDobrada squareAngle(double enrig = 0.0, double aba2 = 50) {
  AcGePoint3d o(0, 0, 0);
  return KvCantoneiraDobrada(o, KvObject::Secao, 50, aba2, 2, 3, kTestPi / 2, 0, 0, 0, enrig);
}

// The hat 100 x 75 x 20 x 2, radius 2.
inline KvCartola hat(double t = 2) {
  AcGePoint3d o(0, 0, 0);
  return KvCartola(o, KvObject::Secao, 100, 75, t, 2, 20, 0, 0, 0);
}

// The Z 100 x 40 x 40 x 2, radius 3, bends of a1 and a2, lips of enrig opened by q.
inline KvZDobrado zSection(double enrig, double q = 0, double a1 = kTestPi / 2,
                           double a2 = kTestPi / 2) {
  AcGePoint3d o(0, 0, 0);
  return KvZDobrado(o, KvObject::Secao, 100, 40, 40, 2, 3, a1, a2, 0, 0, 0, enrig, q);
}

// The pairs and the cross of square angles 50 x 50 x 2, radius 3, gap 10.
inline KvCantTDobrada tPair(double enrig = 0) {
  AcGePoint3d o(0, 0, 0);
  return KvCantTDobrada(o, KvObject::Secao, 50, 50, 2, 3, 10, 0, 0, 0, enrig);
}
inline KvCantUDobrada uPair(double enrig = 0) {
  AcGePoint3d o(0, 0, 0);
  return KvCantUDobrada(o, KvObject::Secao, 50, 50, 2, 3, 10, 0, 0, 0, enrig);
}
inline KvXDobrado cross(double enrig = 0, double ang = kTestPi / 2) {
  AcGePoint3d o(0, 0, 0);
  return KvXDobrado(o, KvObject::Secao, 50, 50, 2, 3, ang, 10, 0, 0, 0, enrig);
}
