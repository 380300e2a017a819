// Removing modifiers here and in the linked members, and their custom data.
#include "LinksTestSupport.h"

namespace {

using V = KvObject;

// Custom data with no fields of its own: both field hooks report success without touching the
// filer, so a test depends only on whether the data is attached.
class KvTestNote : public KvObjectModCData {
 public:
  ACRX_DECLARE_MEMBERS(KvTestNote);
  Acad::ErrorStatus dwgInFieldsCData(AcDbDwgFiler*) override { return Acad::eOk; }
  Acad::ErrorStatus dwgOutFieldsCData(AcDbDwgFiler*) const override { return Acad::eOk; }
};

// Leaves a fresh member with two holes, two cuts and two splits, told apart by diameter (18 and
// 22) and by split position (200 and 600). Only the holes are cleared first; cuts and splits add
// to those already there, so call it once per member.
void twoOfEach(KvTestRect* m) {
  m->furos().Clear();
  m->furos().Add(AcGeVector3d(0, 5, 100), AcGeVector3d(0, -5, 100), 18, 0, 0);
  m->furos().Add(AcGeVector3d(0, 5, 300), AcGeVector3d(0, -5, 300), 22, 0, 0);
  m->planos().Add(AcGePlane(AcGePoint3d(0, 0, -990), AcGeVector3d::kZAxis),
                  AcGePoint3d(0, 0, -995));
  // Cuts nothing away, so that regenerating moves no modifier along the member.
  m->planos().Add(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis), AcGePoint3d(0, 0, 5));
  KvObjectSplit s;
  for (double z : {200.0, 600.0}) {
    s.setZPos(z);
    s.setLength(50);
    m->splits().append(s);
  }
}

}  // namespace

// The runtime class gets KvObjectModCData as its parent and supplies the desc() that the purge by
// class filters on.
ACRX_CONS_DEFINE_MEMBERS(KvTestNote, KvObjectModCData, 1)

class ModsTest : public LinksTest {
 protected:
  // The parent class is registered before KvTestNote, and the hierarchy is built last, since
  // ObjectARX links new classes into the class tree only then.
  static void SetUpTestSuite() {
    LinksTest::SetUpTestSuite();
    KvObjectModCData::rxInit();
    KvTestNote::rxInit();
    acrxBuildClassHierarchy();
  }
};

// Each member gets its own modifiers, but only the father is told to remove them, so empty lists
// in C and D show that the removal travelled through the links.
TEST_F(ModsTest, RemovingEverythingEmptiesTheWholeGroup) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  for (const AcDbObjectId& id : {o, c, d}) with(id, [](KvTestRect* m) { twoOfEach(m); });
  with(o, [](KvTestRect* m) { m->RemoveMods(V::ModTodos, -1); });
  for (const AcDbObjectId& id : {o, c, d})
    with(id, [](KvTestRect* m) {
      EXPECT_EQ(m->numFuros(), 0);
      EXPECT_EQ(m->numCortes(), 0);
      EXPECT_EQ(m->splits().length(), 0);
      EXPECT_EQ(m->GetNumFuros(), 0);  // regenerated
    });
}

TEST_F(ModsTest, ASingleRemovalTakesOnlyThatModifierHereAndInTheCopies) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  for (const AcDbObjectId& id : {o, c, d}) with(id, [](KvTestRect* m) { twoOfEach(m); });
  with(o, [](KvTestRect* m) {
    // Indices count within one kind, so removing hole 0 does not shift the splits. Hole 18 and
    // split 200 go; hole 22 and split 600 move to index 0.
    m->RemoveMods(V::ModFuros, 0);
    m->RemoveMods(V::ModSplits, 0);
  });
  for (const AcDbObjectId& id : {o, c, d})
    with(id, [](KvTestRect* m) {
      // ASSERT leaves the lambda before element 0 of an empty list could be read; the loop still
      // goes on to the next member.
      ASSERT_EQ(m->numFuros(), 1);
      EXPECT_DOUBLE_EQ(m->furos().getDiametro(0), 22.0);
      ASSERT_EQ(m->splits().length(), 1);
      EXPECT_DOUBLE_EQ(m->splits()[0].zPos(), 600.0);
      EXPECT_EQ(m->numCortes(), 2);
    });
}

TEST_F(ModsTest, NothingToRemoveRegeneratesNothing) {
  KvTestRect m;
  m.buildGeratriz();
  m.buildSide(V::Superior, AcGePoint3d(0, 0, 0), 0.0, 1000);
  m.AddVertex(KvVector(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0), kKvVisibleEdge));
  m.RemoveMods(V::ModCortes, -1);
  // The side view supplies six vertices and AddVertex the seventh; a regeneration would rebuild
  // the list without the added one.
  EXPECT_EQ(m.GetNumVertex(), 7);  // the hand-made list is still there
}

TEST_F(ModsTest, CustomDataByKindAndIndex) {
  KvTestRect m;
  m.buildGeratriz();
  m.buildSide(V::Secao, AcGePoint3d(0, 0, 0), 0.0, 1000);
  twoOfEach(&m);
  KvTestNote note;
  EXPECT_EQ(m.assocCDataToMod(V::ModFuros, 1, &note), 1);
  // With two holes the valid indices are 0 and 1, so index 2 attaches nothing and returns 0.
  EXPECT_EQ(m.assocCDataToMod(V::ModFuros, 2, &note), 0);
  EXPECT_EQ(m.assocCDataToMod(V::ModCortes, 0, &note), 1);
  EXPECT_EQ(m.assocCDataToMod(V::ModSplits, 1, &note), 1);
  EXPECT_EQ(m.assocCDataToMod(V::ModRecortes, 0, &note), 0);  // a section shows no cut-outs
  EXPECT_EQ(m.assocCDataToMod(static_cast<V::ObjMods>(16), 0, &note), 0);
  EXPECT_EQ(m.accessCDataToMod(static_cast<V::ObjMods>(16), 0), nullptr);
  EXPECT_NE(m.accessCDataToMod(V::ModFuros, 1), nullptr);
  // A null class purges the holes' data whatever its class, and leaves the other kinds alone.
  m.purgeModCData(V::ModFuros, nullptr);
  EXPECT_EQ(m.accessCDataToMod(V::ModFuros, 1), nullptr);
  EXPECT_NE(m.accessCDataToMod(V::ModCortes, 0), nullptr);
  m.purgeModCData(V::ModTodos, KvTestNote::desc());
  EXPECT_EQ(m.accessCDataToMod(V::ModCortes, 0), nullptr);
  EXPECT_EQ(m.accessCDataToMod(V::ModSplits, 1), nullptr);
}

TEST_F(ModsTest, CutOutsAreAddressedInTheListOfTheSideView) {
  KvTestRect m;
  m.buildGeratriz();
  m.buildSide(V::Direita, AcGePoint3d(0, 0, 0), 0.0, 1000);
  AcArray<AcGePoint2d> pts;
  AcArray<double> bulges;
  pts.append(AcGePoint2d(0, 0));
  pts.append(AcGePoint2d(10, 0));
  pts.append(AcGePoint2d(10, 10));
  for (int i = 0; i < 3; ++i) bulges.append(0.0);
  // Both lists get a cut-out at index 0, so the index alone cannot tell them apart; the view has
  // to choose the list.
  m.recortes(0).append(KvObjectRecorte(pts, bulges, AcGePoint2d(1, 1)));
  m.recortes(1).append(KvObjectRecorte(pts, bulges, AcGePoint2d(1, 1)));
  AcGeMatrix2d x;
  // Starting at -1 shows that the zeros expected below were written by recorteXForm.
  int list = -1, mirrored = -1;
  ASSERT_EQ(m.recorteXForm(x, list, mirrored), Acad::eOk);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(mirrored, 0);
  KvTestNote note;
  EXPECT_EQ(m.assocCDataToMod(V::ModRecortes, 0, &note), 1);
  EXPECT_NE(m.recortes(0)[0].accessCData(), nullptr);
  m.RemoveMods(V::ModRecortes, 0);
  EXPECT_EQ(m.recortes(0).length(), 0);
  EXPECT_EQ(m.recortes(1).length(), 1);
}
