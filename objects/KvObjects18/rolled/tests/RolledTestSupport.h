/*
 * Prepares the class registry for the rolled-member tests and gives them two ways to look at a
 * member: the vectors drawn in a view, and the section generatrix as a value to compare.
 * Registration has to come first, since the tests build members straight away.
 */
#pragma once
// What the rolled-section tests share: the member fixture with the rolled classes registered.
#include <cmath>

#include "MembersTestSupport.h"
#include "rolled/Kv2ULaminado.h"
#include "rolled/KvBNDuplaLaminada.h"
#include "rolled/KvBNLaminado.h"
#include "rolled/KvCantCruzLaminada.h"
#include "rolled/KvCantLaminada.h"
#include "rolled/KvCantLaminadaCaixa.h"
#include "rolled/KvCantTEELaminada.h"
#include "rolled/KvCantULaminada.h"
#include "rolled/KvCantZLaminada.h"
#include "rolled/KvILaminadoUSA.h"
#include "rolled/KvTubo.h"
#include "rolled/KvULaminado.h"
#include "rolled/KvUULaminado.h"

class RolledTest : public MemberTest {
 protected:
  // A static method hides the base one instead of extending it, so the base setup must be called
  // here.
  static void SetUpTestSuite() {
    MemberTest::SetUpTestSuite();
    KvCantLaminada::rxInit();
    KvBNLaminado::rxInit();
    KvBNDuplaLaminada::rxInit();
    KvULaminado::rxInit();
    Kv2ULaminado::rxInit();
    KvCantTEELaminada::rxInit();
    KvCantULaminada::rxInit();
    KvCantLaminadaCaixa::rxInit();
    KvCantCruzLaminada::rxInit();
    KvCantZLaminada::rxInit();
    KvILaminadoUSA::rxInit();
    KvTubo::rxInit();
    KvUULaminado::rxInit();
    // Must follow the rxInit calls, since it links the newly registered classes into the runtime
    // tree.
    acrxBuildClassHierarchy();
  }
};

// The vectors of a view as (kind, start, end).
inline void expectVector(const KvObject& m, KvObject::KvVistas view, int i, int kind, double x0,
                         double y0, double x1, double y1, double tol = 1e-4) {
  KvVector v;
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(m.GetVector(view, i, v)) << i;
  EXPECT_EQ(v.type(), kind) << i;
  EXPECT_NEAR(v.startPoint().x, x0, tol) << i;
  EXPECT_NEAR(v.startPoint().y, y0, tol) << i;
  EXPECT_NEAR(v.endPoint().x, x1, tol) << i;
  EXPECT_NEAR(v.endPoint().y, y1, tol) << i;
}

inline KvGeratriz sectionOf(const KvObject& m) {
  KvGeratriz g;
  m.GetSecao(g);
  return g;
}

// A quarter turn: 127 * tan(90 / 4 degrees) = 127 * 0.41421; the sign gives the direction.
constexpr double kQuarter = 52.60512242138307;
