// Folded member records: older and damaged records, and DXF groups out of place.
#include <cfloat>
#include <functional>
#include <memory>
#include <string>

#include "MemberRecordRows.h"
#include "MembersTestSupport.h"
#include "TypesTestSupport.h"
#include "win/Paths.h"

namespace {

class KvMemberRecordTest : public MemberTest {
 protected:
  // Hides the set-up of MemberTest, so that one is called first and the test classes are
  // registered after it.
  static void SetUpTestSuite() {
    MemberTest::SetUpTestSuite();
    kvtest::registerTestClasses();
  }
};

TEST_F(KvMemberRecordTest, OlderRecordsReadAsBefore) {
  std::unique_ptr<KvUDobrado> c(channel());
  {  // Before the class had a version: the numbers only, the outline built from them.
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [](kvdb::MemoryDwgFiler& f) {
      // The numbers come first, with no DBL_MAX ahead of them, and that is how the reader tells
      // this form from the versioned ones. The last value, 15, is what enrig returns below.
      for (double v : {2.0, 100.0, 50.0, 50.0, 2.0, kTestPi / 2, kTestPi / 2, 15.0})
        f.writeDouble(v);
    });
    KvUDobrado back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    // The older record is brought up to the current version in memory, so the version read back is
    // 2.
    EXPECT_EQ(back.Versao(), 2);
    double e = 0;
    back.enrig(e);
    EXPECT_EQ(e, 15.0);
    ASSERT_EQ(back.Geratriz()->Qtd(), 10);
    EXPECT_NEAR(back.Geratriz()->GetVertex(0).y, 14, 1e-9);
  }
  const std::vector<OutlineNode> three = {{0, 0, 0}, {-46, 0, 0}, {-46, 98, 0}};
  for (int v : {1, 2}) {  // version 1 files no reference node
    SCOPED_TRACE(v);
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [&](kvdb::MemoryDwgFiler& f) {
      // DBL_MAX announces a versioned record: the version follows, then eight numbers, the node
      // count and the nodes.
      f.writeDouble(DBL_MAX);
      f.writeUInt16(static_cast<Adesk::UInt16>(v));
      for (int i = 0; i < 8; ++i) f.writeDouble(1.0);
      f.writeInt32(3);
      nodes(f, three);
      // Version 2 adds the reference node after the counted ones, so the origin is read as x = 7.
      // In version 1 it is missing and the origin stays at 0.
      if (v == 2) nodes(f, {{7, 8, 5000}});
    });
    KvUDobrado back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(back.Versao(), 2);
    ASSERT_EQ(back.Geratriz()->Qtd(), 3);
    EXPECT_EQ(back.Geratriz()->GetRefOrigin().x, v == 1 ? 0.0 : 7.0);
  }
  // The raw pointers are owned by nobody until the unique_ptr in the loop body takes each of them
  // over.
  for (KvObject* built : std::initializer_list<KvObject*>{new KvIDobrado, new KvCaixaDobrado}) {
    std::unique_ptr<KvObject> m(built);
    SCOPED_TRACE(m->isA()->name());
    // KvIDobrado files seven numbers and KvCaixaDobrado six. One too many or too few would shift
    // the node count that follows.
    const int numbers = KvIDobrado::cast(m.get()) ? 7 : 6;
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [&](kvdb::MemoryDwgFiler& f) {
      f.writeDouble(DBL_MAX);
      f.writeUInt16(1);
      for (int i = 0; i < numbers; ++i) f.writeDouble(1.0);
      f.writeInt32(3);
      nodes(f, three);
    });
    ASSERT_EQ(m->dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(m->GeratrizLength().length(), 2);
    // A further read must fail, which shows that nothing of the record was left over.
    Adesk::Int16 extra = 0;
    EXPECT_NE(f.readInt16(&extra), Acad::eOk);
  }
  {  // A newer rectangular box is refused.
    kvdb::MemoryDwgFiler f;
    // The box record starts with its version and no DBL_MAX. For a version above its own the
    // reader returns eMakeMeProxy, with which an object asks to be kept as a proxy instead of
    // being read wrongly.
    handBuilt(f, *c, [](kvdb::MemoryDwgFiler& f) { f.writeUInt16(2); });
    KvBox box;
    EXPECT_EQ(box.dwgInFields(&f), Acad::eMakeMeProxy);
  }
  {  // A user member as older releases filed it: nothing of its own.
    kvdb::MemoryDwgFiler f;
    // Nothing was written, so the reader meets the end of the record at once and must still return
    // eOk.
    f.rewind();
    KvUser user;
    EXPECT_EQ(user.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(user.Vista(), KvObject::VistaIndefinida);
    EXPECT_EQ(user.Geratriz(), nullptr);
  }
}

TEST_F(KvMemberRecordTest, DamagedNodeCountsAreRefused) {
  std::unique_ptr<KvUDobrado> c(channel());
  // A negative count, 65535 and the largest 32-bit value. No nodes follow, and the expected status
  // is eInvalidInput.
  for (Adesk::Int32 bad : {-1, 0xFFFF, 0x7FFFFFFF}) {
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [&](kvdb::MemoryDwgFiler& f) {
      f.writeDouble(DBL_MAX);
      f.writeUInt16(2);
      for (int i = 0; i < 8; ++i) f.writeDouble(1.0);
      f.writeInt32(bad);
    });
    KvUDobrado back;
    EXPECT_EQ(back.dwgInFields(&f), Acad::eInvalidInput) << bad;
  }
}

TEST_F(KvMemberRecordTest, UnexpectedDxfGroupsStopTheReading) {
  std::unique_ptr<KvUDobrado> c(channel());
  // Writes the base groups, the subclass marker and DBL_MAX, lets the caller add the rest, and
  // reads it all into back. The status returned must also be the one left on the filer, and a
  // failure must leave the error message there.
  auto read = [&](std::function<void(kvdb::MemoryDxfFiler&)> write, KvUDobrado& back) {
    kvdb::MemoryDxfFiler f;
    c->KvObject::dxfOutFields(&f);
    f.writeString(AcDb::kDxfSubclass, L"KvUDobrado");
    f.writeDouble(AcDb::kDxfReal, DBL_MAX);
    write(f);
    f.rewind();
    const Acad::ErrorStatus es = back.dxfInFields(&f);
    EXPECT_EQ(es, f.filerStatus());
    if (es != Acad::eOk) {
      EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");
    }
    return es;
  };
  KvUDobrado a, b, d;
  // A version of 3 is refused although the group code is the expected one.
  EXPECT_EQ(read([](kvdb::MemoryDxfFiler& f) { f.writeInt16(AcDb::kDxfXInt16, 3); }, a),
            Acad::eInvalidDxfCode);
  // Here a real stands where the 16-bit version belongs.
  EXPECT_EQ(read([](kvdb::MemoryDxfFiler& f) { f.writeDouble(AcDb::kDxfReal, 2); }, b),
            Acad::eInvalidDxfCode);
  // The older form without a reference node, which then lies at the origin.
  EXPECT_EQ(read(
                [](kvdb::MemoryDxfFiler& f) {
                  // Version 1, eight numbers, a count of 2, then a vector and a bulge for each
                  // node. The groups end there, and for this version that is not an error.
                  f.writeInt16(AcDb::kDxfXInt16, 1);
                  for (int i = 0; i < 8; ++i) f.writeDouble(AcDb::kDxfReal, 3.0);
                  f.writeInt32(AcDb::kDxfInt32, 2);
                  for (int i = 0; i < 2; ++i) {
                    f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(i, 1, 0));
                    f.writeDouble(AcDb::kDxfReal, 0.0);
                  }
                },
                d),
            Acad::eOk);
  ASSERT_EQ(d.Geratriz()->Qtd(), 2);
  EXPECT_TRUE(d.Geratriz()->GetRefOrigin().isZeroLength());
  EXPECT_EQ(d.Versao(), 2);
  // The boxes' and user member's earlier form carried nothing: a default member.
  for (KvObject* made : std::initializer_list<KvObject*>{new KvBox, new KvUser}) {
    std::unique_ptr<KvObject> m(made);
    // The filer is left empty, so there is no subclass marker to find either.
    kvdb::MemoryDxfFiler f;
    EXPECT_EQ(m->dxfInFields(&f), Acad::eOk) << m->isA()->name();
  }
}

}  // namespace
