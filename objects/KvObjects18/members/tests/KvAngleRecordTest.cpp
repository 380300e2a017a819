// Records and listings of the hat, the Z and the angle classes: refused DXF groups and
// versions, older records, and the golden LIST texts.
#include <cfloat>
#include <functional>
#include <memory>
#include <string>

#include "AngleTestSupport.h"
#include "MemberRecordRows.h"
#include "TypesTestSupport.h"
#include "ed/Transcript.h"
#include "win/Paths.h"

namespace {

// Feeds hand-built DWG and DXF records to freshly made members and compares the result with
// members built by constructor, then compares the listed text of each class with fixed strings. A
// record is the base class part, then DBL_MAX as a mark and a version number; the oldest form has
// bare numbers in place of the mark. The refusal test walks a table of member rows, while the
// older-record test pairs arrays by index. The listing fixture works on the database units and on
// one shared transcript, which has to be cleared before a member is listed.
class KvAngleRecordTest : public AngleTest {
 protected:
  static void SetUpTestSuite() {
    AngleTest::SetUpTestSuite();
    kvtest::registerTestClasses();
  }
};

TEST_F(KvAngleRecordTest, UnexpectedDxfGroupsAndVersionsStopTheReading) {
  for (const MemberRecordRow& row : memberRecordRows(MemberFamily::kFoldedAngle)) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KvObject> m(row.make());
    // The lowest version to be refused: the hat files version 2, so 3 is too new for it; for the
    // others 2 is already too new.
    const int newer = KvCartola::cast(m.get()) ? 3 : 2;
    for (int how = 0; how < 3; ++how) {
      kvdb::MemoryDxfFiler f;
      // The qualified call writes the base part alone, so the class's own groups can be forged by
      // hand after it.
      m->KvObject::dxfOutFields(&f);
      f.writeString(AcDb::kDxfSubclass, m->isA()->name());
      f.writeDouble(AcDb::kDxfReal, DBL_MAX);
      if (how == 0) f.writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(newer));
      if (how == 1) f.writeDouble(AcDb::kDxfReal, 1);
      // Here the version is good and the first number too, so the reader gets past both and must
      // stop at an integer group standing where the next real belongs.
      if (how == 2) {
        f.writeInt16(AcDb::kDxfXInt16, 1);
        f.writeDouble(AcDb::kDxfReal, 2);
        f.writeInt32(AcDb::kDxfInt32, 0);
      }
      f.rewind();
      std::unique_ptr<KvObject> back(blank(m.get()));
      EXPECT_EQ(back->dxfInFields(&f), Acad::eInvalidDxfCode) << how;
      EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");
    }
  }
}

TEST_F(KvAngleRecordTest, OlderRecordsReadAsBefore) {
  KvCartola h = hat();
  const std::vector<OutlineNode> three = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  for (int v : {1, 2, 5}) {  // version 1 filed no reference node; newer ones are read as 2
    SCOPED_TRACE(v);
    kvdb::MemoryDwgFiler f;
    handBuilt(f, h, [&](kvdb::MemoryDwgFiler& f) {
      // DBL_MAX in the place of the first number tells the reader that a version follows; an older
      // record has a real measure there.
      f.writeDouble(DBL_MAX);
      f.writeUInt16(static_cast<Adesk::UInt16>(v));
      for (int i = 0; i < 5; ++i) f.writeDouble(1.0);
      f.writeInt32(3);
      nodes(f, three);
      if (v >= 2) nodes(f, {{7, 8, 5000}});
    });
    KvCartola back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    // The member reports its own version after reading, not the one found in the record, so 1, 2
    // and 5 all give 2.
    EXPECT_EQ(back.Versao(), 2);
    ASSERT_EQ(back.Geratriz()->Qtd(), 3);
    // The node {7, 8, 5000} becomes the reference origin and is not counted by Qtd, which stays 3.
    // Version 1 has no such node and the origin's x is 0.
    EXPECT_EQ(back.Geratriz()->GetRefOrigin().x, v == 1 ? 0.0 : 7.0);
  }
  {  // The hat's oldest form: the numbers only.
    kvdb::MemoryDwgFiler f;
    handBuilt(f, h, [](kvdb::MemoryDwgFiler& f) {
      for (double v : {2.0, 100.0, 75.0, 2.0, 20.0}) f.writeDouble(v);
    });
    KvCartola back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    expectSameNodes(back.Geratriz(), h.Geratriz());
  }
  // The oldest forms of the others: numbers only; an outline from them, or the one held kept.
  struct Old {
    std::function<KvObject*()> make;
    std::vector<double> numbers;
  };
  AcGePoint3d o(0, 0, 0);
  const double q = kTestPi / 2;
  // The order of the trailing numbers differs by class: the pairs in T and U file the gap of 10
  // before the lip of 0, the cross files the lip of 0 before the gap of 10.
  const Old olds[] = {
      {[] { return new KvZDobrado; }, {2, 100, 40, 40, 3, q, q, 15}},
      {[] { return new KvCantoneiraDobrada; }, {2, 50, 50, 3, q, 15}},
      {[] { return new KvCantTDobrada; }, {2, 50, 50, 3, 10, 0}},
      {[] { return new KvCantUDobrada; }, {2, 50, 50, 3, 10, 0}},
      {[] { return new KvXDobrado; }, {2, 50, 50, 3, q, 0, 10}},
  };
  const KvZDobrado z = zSection(15);
  const KvCantoneiraDobrada a = squareAngle(15);
  const KvCantTDobrada t = tPair();
  const KvCantUDobrada u = uPair();
  const KvXDobrado x = cross();
  // Same order as olds, since the loop pairs the two arrays by index.
  const KvObject* built[] = {&z, &a, &t, &u, &x};
  for (size_t i = 0; i < std::size(olds); ++i) {
    std::unique_ptr<KvObject> m(olds[i].make());
    SCOPED_TRACE(m->isA()->name());
    kvdb::MemoryDwgFiler f;
    handBuilt(f, h, [&](kvdb::MemoryDwgFiler& f) {
      for (double v : olds[i].numbers) f.writeDouble(v);
    });
    ASSERT_EQ(m->dwgInFields(&f), Acad::eOk);
    expectSameNodes(heldOutline(m.get()), heldOutline(built[i]));
    // One more read has to fail, because the oldest form ends with its numbers and has neither a
    // version nor nodes after them.
    Adesk::Int16 extra = 0;
    EXPECT_NE(f.readInt16(&extra), Acad::eOk);
  }
  {  // An angle that has an outline keeps it through an older record.
    // The member starts as 80x60x3 and the record says 50x50x2 with a lip of 15. The numbers are
    // replaced, as the lip shows, but the nodes stay those of 80x60.
    KvCantoneiraDobrada held(o, KvObject::Secao, 80, 60, 3, 4, q, 0, 0, 0, 0);
    const std::vector<OutlineNode> before = nodesOf(held.Geratriz());
    kvdb::MemoryDwgFiler f;
    handBuilt(f, h, [](kvdb::MemoryDwgFiler& f) {
      for (double v : {2.0, 50.0, 50.0, 3.0, 1.5707963267948966, 15.0}) f.writeDouble(v);
    });
    ASSERT_EQ(held.dwgInFields(&f), Acad::eOk);
    expectNodes(held.Geratriz(), before);
    double v = 0;
    held.enrig(v);
    EXPECT_EQ(v, 15.0);
    EXPECT_EQ(held.Versao(), 1);
  }
}

// Sets decimal units with two places, on which the expected texts depend. The base SetUp runs
// first because db is used right after it.
class KvAngleListTest : public AngleTest {
 protected:
  void SetUp() override {
    AngleTest::SetUp();
    db->setLunits(2);
    db->setLuprec(2);
  }
  static std::wstring classLines(const KvObject& m) {
    kved::clearTranscript();
    m.AcDbEntity::list();
    const std::wstring& t = kved::transcript();
    // The base class's listing ends with this line, and what follows belongs to the derived class.
    // If the line is not found the whole transcript is returned, so a failed comparison shows what
    // was really listed.
    const std::wstring after = L"Versão KvObject: 0x0000000a\n";
    const size_t at = t.find(after);
    return at == std::wstring::npos ? t : t.substr(at + after.size());
  }
};

TEST_F(KvAngleListTest, GoldenTexts) {
  AcGePoint3d o(0, 0, 0);
  const double q = kTestPi / 2;
  struct Case {
    std::unique_ptr<KvObject> m;
    const wchar_t* text;
  };
  // The areas are developed length times thickness. For the 50x40x2 angle with inner radius 3 the
  // straight parts are 45 and 35 and the bend is 2 pi on a mid radius of 4, so 2 x 86.283 =
  // 172.57. Its pair in U gives 345.13, not 345.14, because the sum is rounded after doubling. A
  // lip of -15 is listed as 15.00.
  Case cases[] = {
      {std::unique_ptr<KvObject>(new KvCartola(hat())),
       L"\nDimensões       100.00x75.00x20.00x2.00\nÁrea da seção   603.70 mm2"},
      {std::unique_ptr<KvObject>(new KvZDobrado(zSection(15))),
       L"\nDimensões       100.00x40.00x15.00x2.00\nÁrea da seção   390.27 mm2"},
      {std::unique_ptr<KvObject>(
           new KvCantoneiraDobrada(o, KvObject::Secao, 50, 40, 2, 3, q, 0, 0, 0, 0)),
       L"\nDimensões       50.00x40.00x2.00\nÁrea da seção   172.57 mm2"},
      {std::unique_ptr<KvObject>(new KvCantoneiraDobrada(squareAngle(-15))),
       L"\nDimensões       50.00x50.00x2.00x15.00\nÁrea da seção   237.70 mm2"},
      {std::unique_ptr<KvObject>(new KvCantTDobrada(tPair(15))),
       L"\nDados da Cantoneira\n\nDimensões       50.00x50.00x2.00x15.00\nÁrea da seção   237.70 "
       L"mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       50.00x50.00x2.00x15.00x10.00\nÁrea da "
       L"seção   475.40 mm2"},
      {std::unique_ptr<KvObject>(
           new KvCantUDobrada(o, KvObject::Secao, 50, 40, 2, 3, 8, 0, 0, 0, 0)),
       L"\nDados da Cantoneira\n\nDimensões       50.00x40.00x2.00\nÁrea da seção   172.57 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       50.00x40.00x2.00x8.00\nÁrea da seção   "
       L"345.13 mm2"},
      {std::unique_ptr<KvObject>(new KvXDobrado(cross())),
       L"\nDados da Cantoneira\n\nDimensões       50.00x50.00x2.00\nÁrea da seção   192.57 mm2"
       L"\n\nDados do Perfil Composto\n\nDimensões       50.00x50.00x2.00x10.00\nÁrea da seção   "
       L"385.13 mm2"},
  };
  for (const Case& c : cases) EXPECT_EQ(classLines(*c.m), c.text) << c.m->isA()->name();
}

}  // namespace
