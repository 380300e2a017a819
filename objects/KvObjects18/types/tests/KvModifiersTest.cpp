// Holes, cut planes and the custom data modifiers carry.
#include <gtest/gtest.h>

#include <cmath>

#include "TypesTestSupport.h"
#include "rx/AcRxDictionary.h"
#include "types/KvFuro.h"
#include "types/KvPlanoCorte.h"

namespace {

using kvtest::LocalCData;
using kvtest::TestCData;
using kvtest::valueOf;

// Tests the hole and cut-plane lists together with the custom data their nodes can carry. The
// fixture registers the test data classes before each test, because a filed record names its class
// and reading looks that class up to create the object. The list tests start from three holes or
// three planes with distinct values, so a result shows which node it came from. Record tests write
// to a memory filer, rewind it and read back, or build a record by hand to reach versions and
// failures that normal writing does not produce.
class Modifiers : public ::testing::Test {
 protected:
  void SetUp() override { kvtest::registerTestClasses(); }
};

// Diameters are 18, 19 and 20 and the z values 100, 200 and 300, so a diameter alone identifies
// the hole after an edit.
KvFuro threeHoles() {
  KvFuro f;
  for (int i = 0; i < 3; ++i)
    f.Add(AcGeVector3d(i, 0, 100 * (i + 1)), AcGeVector3d(i, 10, 100 * (i + 1)), 18 + i, 0, 0.5);
  return f;
}

// The planes lie at z = 0, -10 and -20, each with its side point one unit lower, at -1, -11 and
// -21.
KvPlanoCorte threePlanes() {
  KvPlanoCorte p;
  for (int i = 0; i < 3; ++i)
    p.Add(AcGePlane(AcGePoint3d(0, 0, -10.0 * i), AcGeVector3d(0, 0, 1)),
          AcGePoint3d(0, 0, -10.0 * i - 1));
  return p;
}

// ---------------------------------------------------------------------------------------------
// Custom data

TEST_F(Modifiers, CustomDataClassAndCast) {
  ASSERT_NE(KvObjectModCData::desc(), nullptr);
  EXPECT_STREQ(KvObjectModCData::desc()->name(), L"KvObjectModCData");
  EXPECT_STREQ(KvObjectModCData::desc()->myParent()->name(), L"AcRxObject");
  EXPECT_EQ(KvObjectModCData::desc()->create(), nullptr) << "the base is abstract";
  TestCData data(4);
  LocalCData local(5);
  EXPECT_EQ(KvObjectModCData::cast(&data), &data);
  EXPECT_EQ(KvObjectModCData::cast(&local), &local);
  // The class dictionary is an AcRxObject of an unrelated class, so the cast must answer null
  // instead of reinterpreting it.
  EXPECT_EQ(KvObjectModCData::cast(acrxClassDictionary), nullptr);
  EXPECT_EQ(KvObjectModCData::cast(nullptr), nullptr);
  KvObjectModCData::rxInit();  // a second registration is harmless
  EXPECT_EQ(KvObjectModCData::desc(), KvObjectModCData::gpDesc);
}

TEST_F(Modifiers, CloneCopiesTheSubclassRecord) {
  const TestCData data(42, 2.25);
  KvObjectModCData* copy = KvObjectModCData::cloneOf(&data);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->isA(), TestCData::desc());
  EXPECT_EQ(valueOf(copy), 42);
  // A weight of 2.25 differs from the 0.5 that the other records here show, so it proves the value
  // was copied rather than defaulted.
  EXPECT_EQ(TestCData::cast(copy)->weight, 2.25);
  EXPECT_EQ(copy->copyFrom(nullptr), Acad::eNullObjectPointer);
  const LocalCData other(7);
  EXPECT_EQ(copy->copyFrom(&other), Acad::eWrongObjectType) << "another class's record is not read";
  // The refused copies must leave the earlier value alone.
  EXPECT_EQ(valueOf(copy), 42);
  delete copy;
}

TEST_F(Modifiers, CustomDataRecord) {
  // Each case gives the data to write, the kind of filer, the items expected in the record and the
  // value read back.
  struct Case {
    const char* name;
    const KvObjectModCData* data;
    AcDb::FilerType filer;
    std::vector<std::string> kinds;
    int valueBack;  // -1: none
  };
  const TestCData kept(3);
  const LocalCData local(4);
  // TestCData is written to the file and copy filers tried here. LocalCData goes to the file and
  // undo filers, but the copy, deep clone and wblock clone filers get only one string, with no
  // record after it.
  const Case cases[] = {
      {"none", nullptr, AcDb::kFileFiler, {"String "}, -1},
      {"saved with the drawing",
       &kept,
       AcDb::kFileFiler,
       {"String TestCData", "Int32 3", "Double 0.5"},
       3},
      {"kept in a copy", &kept, AcDb::kCopyFiler, {"String TestCData", "Int32 3", "Double 0.5"}, 3},
      {"local data saved with the drawing",
       &local,
       AcDb::kFileFiler,
       {"String LocalCData", "Int32 4", "Double 0.5"},
       4},
      {"local data left out of a copy", &local, AcDb::kCopyFiler, {"String "}, -1},
      {"local data left out of a deep clone", &local, AcDb::kDeepCloneFiler, {"String "}, -1},
      {"local data left out of a wblock clone", &local, AcDb::kWblockCloneFiler, {"String "}, -1},
      {"local data kept by undo",
       &local,
       AcDb::kUndoFiler,
       {"String LocalCData", "Int32 4", "Double 0.5"},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvtest::RecordingDwgFiler f(c.filer);
    EXPECT_EQ(KvObjectModCData::auxDwgOutFields(&f, c.data), Acad::eOk);
    EXPECT_EQ(f.texts(), c.kinds);
    f.rewind();
    // The slot starts occupied, so the cases without data also prove that reading removes the old
    // object and leaves null.
    KvObjectModCData* slot = new TestCData(99);  // whatever the slot held goes
    EXPECT_EQ(KvObjectModCData::auxDwgInFields(&f, slot), Acad::eOk);
    EXPECT_EQ(slot == nullptr ? -1 : valueOf(slot), c.valueBack);
    delete slot;
  }
}

TEST_F(Modifiers, CustomDataThatCannotBeCreated) {
  // Three different failures: a class that is not registered, the abstract base, which cannot
  // create an object, and a class that is not custom data. Each asks for a proxy and leaves the
  // slot null, so nothing is left to delete.
  for (const wchar_t* name : {L"NoSuchClass", L"KvObjectModCData", L"AcRxDictionary"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    kvdb::MemoryDwgFiler f;
    f.writeString(name);
    f.writeInt32(1);
    f.rewind();
    KvObjectModCData* slot = new TestCData(1);
    EXPECT_EQ(KvObjectModCData::auxDwgInFields(&f, slot), Acad::eMakeMeProxy);
    EXPECT_EQ(slot, nullptr);
  }
  kvdb::MemoryDwgFiler noString;
  // An integer stands where the class name should be, so reading the string itself fails and that
  // status is passed on.
  noString.writeInt32(1);
  noString.rewind();
  KvObjectModCData* slot = nullptr;
  EXPECT_EQ(KvObjectModCData::auxDwgInFields(&noString, slot), Acad::eNotApplicable);

  // A subclass record cut short is an error, not data.
  kvdb::MemoryDwgFiler shortRecord;
  shortRecord.writeString(TestCData::desc()->name());
  // TestCData files an integer and a double. With only the integer present, the read runs past the
  // end, and the half-read object must not stay in the slot.
  shortRecord.writeInt32(5);
  shortRecord.rewind();
  EXPECT_EQ(KvObjectModCData::auxDwgInFields(&shortRecord, slot), kvdb::MemoryDwgFiler::kPastEnd);
  EXPECT_EQ(slot, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Holes

TEST_F(Modifiers, HoleListEditing) {
  KvFuro f = threeHoles();
  EXPECT_EQ(f.removeAt(3), 0);
  EXPECT_EQ(f.removeAt(-1), 0);
  // Removing the first hole moves the others down: position 0 now holds diameter 19 and position 1
  // holds 20. Removing position 1 must then leave 19 in place.
  EXPECT_EQ(f.removeAt(0), 1);
  EXPECT_EQ(f.Qtd(), 2);
  EXPECT_EQ(f.getDiametro(0), 19);
  EXPECT_EQ(f.removeAt(1), 1);
  EXPECT_EQ(f.getDiametro(0), 19);
  f.removeFirst();
  // The list is already empty at this second call, which must do nothing.
  f.removeFirst();
  EXPECT_EQ(f.Qtd(), 0);

  // A hole added after the last one was removed follows the holes that are left.
  KvFuro t = threeHoles();
  // Removing the last hole changes the end of the list, and the Add that follows has to link to
  // the hole now last. The null at position 3 confirms that the chain ends there.
  ASSERT_EQ(t.removeAt(2), 1);
  t.Add(AcGeVector3d(0, 0, 5), AcGeVector3d(0, 0, 6), 30.0, 0.0, 0.0);
  ASSERT_EQ(t.Qtd(), 3);
  EXPECT_EQ(t.getDiametro(2), 30);
  EXPECT_NE(t.getNode(1), nullptr);
  EXPECT_EQ(t.getNode(3), nullptr);
  while (t.Qtd() > 0) t.removeFirst();
  t.Add(AcGeVector3d(), AcGeVector3d(0, 0, 1), 12.0, 0.0, 0.0);
  EXPECT_EQ(t.Qtd(), 1);
  EXPECT_EQ(t.getDiametro(0), 12);

  KvFuro g = threeHoles();
  g.setDiametro(7, 1.0);  // a missing hole is ignored
  g.setDiametro(1, 22.0);
  EXPECT_EQ(g.getDiametro(1), 22.0);
  EXPECT_EQ(g.getNode(3), nullptr);
  EXPECT_EQ(g.contain(g.getNo(2)), 1);
  // A copy that differs only in fim.y shows that contain compares the values of a hole and not
  // just some of them.
  NoFuro other = g.getNo(2);
  other.fim.y += 1;
  EXPECT_EQ(g.contain(other), 0);
  // Only the values are copied into node 0; if the link came along, the list would lose or repeat
  // holes.
  g.setNode(0, other);
  EXPECT_EQ(g.contain(other), 1);
  EXPECT_EQ(g.Qtd(), 3) << "setNode keeps the links";
  EXPECT_EQ(g.getNode(2)->next, nullptr);
  // Past the end the getters answer a default hole.
  EXPECT_EQ(g.getDiametro(3), 0.0);
  EXPECT_EQ(g.getIni(40), AcGeVector3d(0, 0, 0));
}

TEST_F(Modifiers, HoleTransforms) {
  KvFuro f;
  f.Add(AcGeVector3d(1, 0, 100), AcGeVector3d(1, 10, 100), 18, 0, 0.5);
  // The z of ini becomes 1000 - 100 = 900, and the angle becomes pi minus 0.5.
  f.inverteFuros(1000);
  EXPECT_EQ(f.getIni(0), AcGeVector3d(1, 0, 900));
  EXPECT_EQ(f.getFim(0), AcGeVector3d(1, 10, 100)) << "fim is left";
  EXPECT_DOUBLE_EQ(f.getAngle(0), 3.141592653589793 - 0.5);
  // Adds -50 to the z of both ends: 900 becomes 850 and 100 becomes 50.
  f.moveFuros(-50);
  EXPECT_EQ(f.getIni(0).z, 850);
  EXPECT_EQ(f.getFim(0).z, 50);
  f.translateFuros(AcGeVector3d(1, 2, 3));
  EXPECT_EQ(f.getIni(0), AcGeVector3d(2, 2, 853));
  // A quarter turn about z takes (2, 2) to (-2, 2). The cosine of a rounded pi/2 is not exactly
  // zero, hence the tolerance.
  f.rotateFuros(3.141592653589793 / 2);
  EXPECT_NEAR(f.getIni(0).x, -2, 1e-12);
  EXPECT_NEAR(f.getIni(0).y, 2, 1e-12);
  EXPECT_NEAR(f.getIni(0).z, 853, 1e-12);
}

TEST_F(Modifiers, HoleCustomDataFollowsAddNotAssignment) {
  KvFuro src = threeHoles();
  EXPECT_EQ(src.setCData(3, kvtest::addressOf(TestCData(1))), 0);
  // The temporary is destroyed at the end of this statement, so the value read later proves that
  // the list holds data of its own.
  EXPECT_EQ(src.setCData(1, kvtest::addressOf(TestCData(11))), 1);
  EXPECT_EQ(src.setCData(2, kvtest::addressOf(LocalCData(12))), 1);
  EXPECT_EQ(src.accessCData(3), nullptr);

  KvFuro assigned;
  // Both assignment and copy construction leave the custom data behind.
  assigned = src;
  EXPECT_EQ(assigned.accessCData(1), nullptr);
  const KvFuro copied(src);
  EXPECT_EQ(copied.accessCData(1), nullptr);

  KvFuro added = threeHoles();
  // Appending to a list that has holes clones the data: hole 1 of src becomes hole 4 here, after
  // the three already present.
  added.Add(src);
  EXPECT_EQ(added.Qtd(), 6);
  EXPECT_EQ(valueOf(added.accessCData(4)), 11);
  EXPECT_NE(added.accessCData(4), src.accessCData(1)) << "a clone, not the same object";
  KvFuro emptyTarget;
  emptyTarget.Add(src);
  EXPECT_EQ(emptyTarget.accessCData(1), nullptr) << "an empty target takes the assignment";
  // Adding a list to itself must stop at the holes it had at the start, 6 becoming 12, and not
  // chase the ones it appends.
  added.Add(added);
  EXPECT_EQ(added.Qtd(), 12);

  KvFuro none = threeHoles();
  none.purgeCData(TestCData::desc());
  EXPECT_EQ(none.Qtd(), 3);
  // Purging by class removes the LocalCData at 5 and keeps the TestCData at 4; a null class then
  // removes that too.
  added.purgeCData(LocalCData::desc());
  EXPECT_EQ(added.accessCData(5), nullptr);
  EXPECT_EQ(valueOf(added.accessCData(4)), 11);
  added.purgeCData(nullptr);
  EXPECT_EQ(added.accessCData(4), nullptr);
}

TEST_F(Modifiers, HoleRecord) {
  KvFuro f = threeHoles();
  f.setCData(1, kvtest::addressOf(TestCData(8)));
  kvtest::RecordingDwgFiler out;
  EXPECT_EQ(f.dwgOutFields(&out), Acad::eOk);
  // Two versions and the count come first. Each hole then files two vectors, three doubles and a
  // string, and only hole 1 has the integer and double of its data after the string.
  std::vector<std::string> expected{"UInt16", "UInt16", "UInt16"};
  for (int i = 0; i < 3; ++i) {
    for (const char* k : {"Vector3d", "Vector3d", "Double", "Double", "Double", "String"})
      expected.push_back(k);
    if (i == 1) expected.insert(expected.end(), {"Int32", "Double"});
  }
  EXPECT_EQ(out.kinds(), expected);
  EXPECT_EQ(out.texts()[0], "UInt16 1");
  EXPECT_EQ(out.texts()[2], "UInt16 3");
  out.rewind();
  KvFuro back;
  // A hole already in the target must be replaced by the record, not kept in front of it.
  back.Add(AcGeVector3d(), AcGeVector3d(), 1, 1, 1);
  EXPECT_EQ(back.dwgInFields(&out), Acad::eOk);
  EXPECT_EQ(back.Qtd(), 3);
  EXPECT_EQ(back.getDiametro(2), 20);
  EXPECT_EQ(back.getIni(2), AcGeVector3d(2, 0, 300));
  EXPECT_EQ(valueOf(back.accessCData(1)), 8);
  EXPECT_EQ(back.accessCData(0), nullptr);
}

TEST_F(Modifiers, HoleRecordVersionsAndUnknownData) {
  struct Case {
    const char* name;
    Adesk::UInt16 listVersion, holeVersion;
    Acad::ErrorStatus expected;
    int qtdAfter;  // the list held 3 holes
  };
  // Each record has two versions and a count of 2 with nothing after it. The first three cases
  // return before the list is cleared, so its 3 holes stay. Hole version 0 expects no fields, so
  // the same short record gives 2 default holes.
  const Case cases[] = {
      {"list version 0 leaves the list", 0, 1, Acad::eOk, 3},
      {"newer list version", 2, 1, Acad::eMakeMeProxy, 3},
      {"newer hole version", 1, 2, Acad::eMakeMeProxy, 3},
      {"hole version 0 reads zero holes", 1, 0, Acad::eOk, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvdb::MemoryDwgFiler f;
    f.writeUInt16(c.listVersion);
    f.writeUInt16(c.holeVersion);
    f.writeUInt16(2);
    f.rewind();
    KvFuro list = threeHoles();
    EXPECT_EQ(list.dwgInFields(&f), c.expected);
    EXPECT_EQ(list.Qtd(), c.qtdAfter);
  }

  // The second hole names a class that is not registered: the read stops there.
  kvdb::MemoryDwgFiler f;
  f.writeUInt16(1);
  f.writeUInt16(1);
  f.writeUInt16(3);
  for (const wchar_t* name : {L"", L"NoSuchClass", L""}) {
    f.writeVector3d(AcGeVector3d(1, 2, 3));
    f.writeVector3d(AcGeVector3d(1, 2, 4));
    f.writeDouble(10);
    f.writeDouble(0);
    f.writeDouble(0);
    f.writeString(name);
  }
  f.rewind();
  KvFuro list;
  EXPECT_EQ(list.dwgInFields(&f), Acad::eMakeMeProxy);
  // Only the first hole remains: the one that failed is dropped, and the third is not reached.
  EXPECT_EQ(list.Qtd(), 1);
}

// ---------------------------------------------------------------------------------------------
// Cut planes

TEST_F(Modifiers, PlaneMoves) {
  // These planes are perpendicular to z, so whichever point pointOnPlane chooses has the same z.
  auto zOf = [](const KvPlanoCorte& p, int i) {
    return p.GetPlane(static_cast<Adesk::UInt16>(i)).pointOnPlane().z;
  };
  auto sideZ = [](const KvPlanoCorte& p, int i) {
    return p.GetSide(static_cast<Adesk::UInt16>(i)).z;
  };
  KvPlanoCorte p = threePlanes();
  // A distance of 5 lowers plane 1 from -10 to -15 and its side point from -11 to -16, while its
  // neighbours stay.
  p.movePlane(1, 5);
  EXPECT_DOUBLE_EQ(zOf(p, 0), 0);
  EXPECT_DOUBLE_EQ(zOf(p, 1), -15);
  EXPECT_DOUBLE_EQ(sideZ(p, 1), -16);
  EXPECT_DOUBLE_EQ(zOf(p, 2), -20);
  p.movePlane(0, 5);
  EXPECT_DOUBLE_EQ(zOf(p, 0), -5);
  // Positions 3 and -1 have no plane; the calls must simply return.
  p.movePlane(3, 5);  // no such plane
  p.movePlane(-1, 5);

  KvPlanoCorte q = threePlanes();
  AcArray<int> indices;
  indices.append(0);
  indices.append(2);
  // Positions 0 and 2 go to -5 and -25, and plane 1 stays at -10. The later call with -5 raises
  // the whole list, which brings plane 1 to -5.
  q.movePlanes(indices, 5);
  EXPECT_DOUBLE_EQ(zOf(q, 0), -5);
  EXPECT_DOUBLE_EQ(zOf(q, 1), -10);
  EXPECT_DOUBLE_EQ(zOf(q, 2), -25);
  q.movePlanes(-5);
  EXPECT_DOUBLE_EQ(zOf(q, 1), -5);

  KvPlanoCorte r;
  r.Add(AcGePlane(AcGePoint3d(0, 0, -10), AcGeVector3d(0, 0, 1)), AcGePoint3d(3, 4, -10));
  // The mirror lies at z = -50, so -10 becomes -90 for both the plane and its side point, while x
  // stays 3.
  r.invertePlanos(100);
  EXPECT_DOUBLE_EQ(r.GetSide(0).z, -90);
  EXPECT_DOUBLE_EQ(r.GetSide(0).x, 3);
  EXPECT_DOUBLE_EQ(zOf(r, 0), -90);
}

TEST_F(Modifiers, PlaneListEditingAndCustomData) {
  KvPlanoCorte p = threePlanes();
  p.removeAt(3);
  EXPECT_EQ(p.Qtd(), 3);
  p.removeAt(1);
  EXPECT_EQ(p.Qtd(), 2);
  // After the middle plane is removed, the last one is still the original third, whose side point
  // is at -21.
  EXPECT_DOUBLE_EQ(p.last().side.z, -21);
  p.removeFirst();
  p.removeFirst();
  // Only two planes were left, so this third call runs on an empty list.
  p.removeFirst();
  EXPECT_EQ(p.Qtd(), 0);
  EXPECT_DOUBLE_EQ(p.GetSide(5).z, 0) << "past the end: a default plane";

  KvPlanoCorte src = threePlanes();
  EXPECT_EQ(src.setCData(3, kvtest::addressOf(TestCData(1))), 0);
  EXPECT_EQ(src.setCData(0, kvtest::addressOf(TestCData(21))), 1);
  src.Troca(AcGePlane(AcGePoint3d(0, 0, -50), AcGeVector3d(0, 0, 1)), AcGePoint3d(0, 0, -51), 0);
  EXPECT_EQ(valueOf(src.accessCData(0)), 21) << "Troca keeps the custom data";
  KvPlanoCorte assigned;
  assigned = src;
  EXPECT_EQ(assigned.Qtd(), 3);
  EXPECT_EQ(assigned.accessCData(0), nullptr);
  KvPlanoCorte added;
  // A node added on its own brings a clone of its data, unlike the list assignment just above.
  added.Add(src.GetNo(0));
  EXPECT_EQ(valueOf(added.accessCData(0)), 21);
  KvPlanoCorte none = threePlanes();
  none.purgeCData(TestCData::desc());
  EXPECT_EQ(none.accessCData(0), nullptr);
  src.purgeCData(LocalCData::desc());
  EXPECT_EQ(valueOf(src.accessCData(0)), 21);
  src.purgeCData(TestCData::desc());
  EXPECT_EQ(src.accessCData(0), nullptr);
}

TEST_F(Modifiers, PlaneRecord) {
  KvPlanoCorte p;
  // The coefficients mean 2x - 8 = 0, the plane x = 4. The check after reading uses isCoplanarTo,
  // so it holds even if the coefficients are stored scaled.
  p.Add(AcGePlane(2, 0, 0, -8), AcGePoint3d(5, 0, 0));
  p.Add(AcGePlane(AcGePoint3d(0, 0, -30), AcGeVector3d(0, 1, 1)), AcGePoint3d(0, 0, -40));
  p.setCData(1, kvtest::addressOf(TestCData(6)));
  kvtest::RecordingDwgFiler out;
  EXPECT_EQ(p.dwgOutFields(&out), Acad::eOk);
  std::vector<std::string> expected{"UInt16", "UInt16", "UInt16"};
  for (int i = 0; i < 2; ++i) {
    for (const char* k : {"Double", "Double", "Double", "Double", "Point3d", "String"})
      expected.push_back(k);
    if (i == 1) expected.insert(expected.end(), {"Int32", "Double"});
  }
  EXPECT_EQ(out.kinds(), expected);
  out.rewind();
  // Starts with three planes, so a count of 2 afterwards shows that reading replaced the list.
  KvPlanoCorte back = threePlanes();
  EXPECT_EQ(back.dwgInFields(&out), Acad::eOk);
  ASSERT_EQ(back.Qtd(), 2);
  EXPECT_TRUE(
      back.GetPlane(0).isCoplanarTo(AcGePlane(AcGePoint3d(4, 0, 0), AcGeVector3d(1, 0, 0))));
  EXPECT_TRUE(back.GetPlane(1).isCoplanarTo(p.GetPlane(1)));
  EXPECT_EQ(back.GetSide(1), AcGePoint3d(0, 0, -40));
  EXPECT_EQ(valueOf(back.accessCData(1)), 6);

  // Only the list version is in the record: 2 is refused and 0 ends the read with success, both
  // before the plane version is read and before the list is cleared.
  for (Adesk::UInt16 v : {Adesk::UInt16(2), Adesk::UInt16(0)}) {
    kvdb::MemoryDwgFiler f;
    f.writeUInt16(v);
    f.rewind();
    KvPlanoCorte list = threePlanes();
    EXPECT_EQ(list.dwgInFields(&f), v == 2 ? Acad::eMakeMeProxy : Acad::eOk);
    EXPECT_EQ(list.Qtd(), 3);
  }
  kvdb::MemoryDwgFiler planeV0;
  planeV0.writeUInt16(1);
  planeV0.writeUInt16(0);
  planeV0.writeUInt16(2);
  planeV0.rewind();
  KvPlanoCorte zeroPlanes = threePlanes();
  EXPECT_EQ(zeroPlanes.dwgInFields(&planeV0), Acad::eOk);
  EXPECT_EQ(zeroPlanes.Qtd(), 2) << "plane version 0 carries no fields";
  EXPECT_EQ(zeroPlanes.GetSide(1), AcGePoint3d::kOrigin);
  kvdb::MemoryDwgFiler newerPlane;
  newerPlane.writeUInt16(1);
  newerPlane.writeUInt16(2);
  newerPlane.rewind();
  // The newer plane version is refused before the count is read, so the two planes from the
  // previous read stay.
  EXPECT_EQ(zeroPlanes.dwgInFields(&newerPlane), Acad::eMakeMeProxy);
  EXPECT_EQ(zeroPlanes.Qtd(), 2);
}

}  // namespace
