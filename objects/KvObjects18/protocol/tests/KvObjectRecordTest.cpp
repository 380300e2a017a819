// The member record keeps everything a member holds: through every DWG filer kind and
// through the host's drawing file.
#include <cstdio>
#include <string>

#include "KvProtocolTestSupport.h"
#include "db/MemoryDwgFiler.h"
#include "win/Paths.h"

namespace {

class KvRecordTest : public KvProtocolTest {
 protected:
  void SetUp() override {
    KvProtocolTest::SetUp();
    crop = append(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(5, 0, 0)));
  }
  // Every field filed since the first version, and the ones version 10 added.
  void fill(KvFullRect& m) {
    m.setUserName(L"Pilar P1");
    m.setMaterial(7);
    m.setObjectType(KvObject::ObjetoVista);
    m.buildSide(KvObject::Inferior, AcGePoint3d(1, 2, 0), 0.25, 800);
    m.setZCoordIni(-3);
    m.setZCoordEnd(9);
    m.setAngleSecao(0.125);
    m.setProjeto(1);
    m.setProjetoFactor(20);
    m.buildGeratriz();
    m.planos().Add(AcGePlane(AcGePoint3d(0, 0, -4), AcGeVector3d(0, 0, 1)), AcGePoint3d(0, 0, 2));
    m.furos().Add(AcGeVector3d(0, 0, 40), AcGeVector3d(0, 10, 40), 22, 0, 0);
    m.furos().Add(AcGeVector3d(0, 0, 90), AcGeVector3d(0, 10, 90), 18, 6, 0.5);
    const KvNoteCData holeNote(41), planeNote(42), splitNote(43);
    m.furos().setCData(1, &holeNote);
    m.planos().setCData(0, &planeNote);
    m.settipoBarra(KvObject::Pilar);
    KvObjectSplit a, b;
    a.setZPos(100);
    a.setLength(25);
    a.setCData(&splitNote);
    b.setZPos(300);
    b.setLength(5);
    m.splits().append(a);
    m.splits().append(b);
    m.setVisualRep(0.1, 0.7, 0.25);
    m.addCropping(crop, 2);
    m.addKvObjectExtension(new KvObjectExtension);
  }
  // The fields version 10 added; the older ones are checked by the member's own filing tests.
  void expectAdded(const KvFullRect& m, bool cropKept = true) {
    EXPECT_STREQ(m.userName(), L"Pilar P1");
    EXPECT_EQ(m.tipoBarra(), KvObject::Pilar);
    ASSERT_EQ(const_cast<KvFullRect&>(m).splits().length(), 2);
    const KvObjectSplit& a = const_cast<KvFullRect&>(m).splits()[0];
    EXPECT_EQ(a.zPos(), 100.0);
    EXPECT_EQ(a.length(), 25.0);
    EXPECT_EQ(noteOf(a.accessCData()), 43);
    EXPECT_EQ(const_cast<KvFullRect&>(m).splits()[1].accessCData(), nullptr);
    EXPECT_EQ(m.visualRepStart(), 0.1);
    EXPECT_EQ(m.visualRepEnd(), 0.7);
    EXPECT_EQ(m.visualRepScale(), 0.25);
    ASSERT_EQ(m.croppingIds().length(), 1);
    if (cropKept) {
      EXPECT_EQ(m.croppingIds()[0], crop);
    }
    EXPECT_EQ(m.croppingModes()[0], 2);
    EXPECT_EQ(m.croppingMarks()[0], 0);  // a mark lives only while its object is open
    KvFullRect& mm = const_cast<KvFullRect&>(m);
    ASSERT_EQ(mm.furos().Qtd(), 2);
    EXPECT_EQ(mm.furos().accessCData(0), nullptr);
    EXPECT_EQ(noteOf(mm.furos().accessCData(1)), 41);
    ASSERT_EQ(mm.planos().Qtd(), 1);
    EXPECT_EQ(noteOf(mm.planos().accessCData(0)), 42);
    EXPECT_EQ(m.numKvObjectExtensions(), 1);
    KvObject::Version v = static_cast<KvObject::Version>(0);
    m.KvObjectVersion(v);
    EXPECT_EQ(v, 10);
  }
  AcDbObjectId crop;
};

TEST_F(KvRecordTest, FullMemberRoundTripsThroughEveryFilerKind) {
  KvFullRect full(60, 12);
  fill(full);
  for (AcDb::FilerType type :
       {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kPageFiler,
        AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler, AcDb::kIdXlateFiler}) {
    SCOPED_TRACE(type);
    kvdb::MemoryDwgFiler f(type);
    ASSERT_EQ(full.dwgOutFields(&f), Acad::eOk);
    f.rewind();
    KvFullRect back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    expectAdded(back);
    // Nothing is left over: the reader took the whole record.
    Adesk::Int16 extra = 0;
    EXPECT_NE(f.readInt16(&extra), Acad::eOk);
  }
}

TEST_F(KvRecordTest, DamagedCroppingCountIsRefused) {
  KvFullRect full(60, 12);
  fill(full);
  kvdb::MemoryDwgFiler f;
  full.dwgOutFieldsData(&f);
  // From the end: hole data x2 (one empty, one name + value), plane data (name + value),
  // the cropping mode and id, then the count.
  const Adesk::Int64 count = f.itemCount() - 8;
  for (Adesk::Int32 bad : {-1, 0x7FFFFFFF}) {
    kvdb::MemoryDwgFiler g;
    full.dwgOutFieldsData(&g);
    g.seek(count, AcDb::kSeekFromStart);
    g.writeInt32(bad);
    g.rewind();
    KvFullRect m;
    EXPECT_EQ(m.dwgInFieldsData(&g), Acad::eInvalidInput) << bad;
  }
}

TEST_F(KvRecordTest, FullMemberSurvivesTheDrawingFile) {
  auto* full = new KvFullRect(60, 12);
  fill(*full);
  const AcDbObjectId id = append(full);
  const std::string dir = kvwin::stateDir();
  const std::wstring path = std::wstring(dir.begin(), dir.end()) + L"/member_record.kvd";
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);

  auto* reopened = new AcDbDatabase(false);
  ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(reopened);
  AcDbObjectId backId;
  ASSERT_EQ(reopened->getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  KvFullRect* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, backId, AcDb::kForRead), Acad::eOk);
  expectAdded(*back, false);
  // The cropping object is the line of the reopened drawing.
  AcDbLine* line = nullptr;
  EXPECT_EQ(acdbOpenObject(line, back->croppingIds()[0], AcDb::kForRead), Acad::eOk);
  if (line != nullptr) {
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(5, 0, 0)));
    line->close();
  }
  back->close();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  delete reopened;
}

}  // namespace
