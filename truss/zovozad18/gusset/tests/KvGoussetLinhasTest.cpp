// The outermost lines of a bar drawn as lines, whatever the order of its lines in the set.
#include <gtest/gtest.h>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbCircle.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "gusset/KvGousset.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Gives each test an empty selection set, which `add` fills in the order of its calls; that order
// is what the search must not depend on.
class KvGoussetLinhasTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    acedSSAdd(nullptr, nullptr, ss);
  }
  void TearDown() override {
    acedSSFree(ss);
    TrussTest::TearDown();
  }
  AcDbObjectId add(AcDbEntity* e) {
    AcDbObjectId id;
    EXPECT_TRUE(::append(e, id));
    e->close();
    ads_name n;
    acdbGetAdsName(n, id);
    acedSSAdd(n, ss, ss);
    return id;
  }
  AcDbObjectId linha(double y, double x0 = 0.0, double x1 = 1000.0) {
    return add(new AcDbLine(AcGePoint3d(x0, y, 0), AcGePoint3d(x1, y, 0)));
  }
  // A zero name stands for no entity and gives a null id without being looked up.
  static AcDbObjectId idDe(const ads_name n) {
    AcDbObjectId id;
    if (n[0] != 0 || n[1] != 0) acdbGetObjectId(id, n);
    return id;
  }
  ads_name ss;
};

// The lines enter as y 8, 0, 76 and 68, so neither outer face comes first or last. The outer pair
// is 0 and 76, and the circle among them must be passed over.
TEST_F(KvGoussetLinhasTest, PicksTheOuterFacesInAnyOrder) {
  const AcDbObjectId interna = linha(8.0, 50.0, 950.0);
  const AcDbObjectId baixo = linha(0.0);
  add(new AcDbCircle(AcGePoint3d(500, 40, 0), AcGeVector3d::kZAxis, 5.0));
  const AcDbObjectId cima = linha(76.0, 20.0, 980.0);
  linha(68.0, 50.0, 950.0);
  ads_name a, b;
  GetExtremeLines(ss, a, b);
  const AcDbObjectId ia = idDe(a), ib = idDe(b);
  // Which face comes back first is left open, so both orders pass.
  EXPECT_TRUE((ia == baixo && ib == cima) || (ia == cima && ib == baixo));
  EXPECT_NE(ia, interna);
}

TEST_F(KvGoussetLinhasTest, NoPairGivesZeroNames) {
  linha(0.0);
  // Both names start non-zero, so the zeros checked below must have been written by the call: a
  // single line has no partner to form a pair.
  ads_name a = {1, 1}, b = {1, 1};
  GetExtremeLines(ss, a, b);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 0);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 0);
}

}  // namespace
