// The member's DWG and DXF records: round trips, older and newer versions, damaged records.
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
#include "tests/KvObjectTestSupport.h"

namespace {

// An extension with one filed value of its own.
class KvTestTag : public KvObjectExtension {
 public:
  ACRX_DECLARE_MEMBERS(KvTestTag);
  // Filed after the base class's version and id, which makes this extension four items long with
  // its name. The offsets used in the tests below count on that.
  double m_size = 0.0;
  Acad::ErrorStatus dwgOutFieldsExtension(AcDbDwgFiler* f) const override {
    // The base fields go first; reading takes them in the same order.
    KvObjectExtension::dwgOutFieldsExtension(f);
    f->writeDouble(m_size);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFieldsExtension(AcDbDwgFiler* f) override {
    const Acad::ErrorStatus es = KvObjectExtension::dwgInFieldsExtension(f);
    // A failed base read returns at once, leaving m_size alone and the first error as the result.
    return es != Acad::eOk ? es : f->readDouble(&m_size);
  }
};

// A memory filer whose reads fail after a given number of items, as a record cut short.
class ShortFiler : public kvdb::MemoryDwgFiler {
 public:
  // Only reads are counted. Writing is not limited, so the same filer can take the whole record
  // and then give back just its first items.
  explicit ShortFiler(int items) : m_left(items) {}
// One override per type, each using up one item: with 2 items left, two reads succeed and the
// third fails. The status is set on the filer as well as returned, so code that checks
// filerStatus() later sees the end too. Once at zero the count only goes down, and every later
// read fails.
#define KV_SHORT(NAME, TYPE)                    \
  Acad::ErrorStatus NAME(TYPE value) override { \
    if (m_left-- <= 0) {                        \
      setFilerStatus(Acad::eEndOfFile);         \
      return Acad::eEndOfFile;                  \
    }                                           \
    return MemoryDwgFiler::NAME(value);         \
  }
  KV_SHORT(readInt16, Adesk::Int16*)
  KV_SHORT(readUInt16, Adesk::UInt16*)
  KV_SHORT(readInt32, Adesk::Int32*)
  KV_SHORT(readUInt32, Adesk::UInt32*)
  KV_SHORT(readDouble, double*)
  KV_SHORT(readBoolean, Adesk::Boolean*)
  KV_SHORT(readPoint3d, AcGePoint3d*)
  KV_SHORT(readVector3d, AcGeVector3d*)
  KV_SHORT(readString, AcString&)
  KV_SHORT(readString, ACHAR**)
  KV_SHORT(readSoftPointerId, AcDbSoftPointerId*)
  KV_SHORT(readHardPointerId, AcDbHardPointerId*)
  KV_SHORT(readPoint2d, AcGePoint2d*)
  KV_SHORT(readVector2d, AcGeVector2d*)
  KV_SHORT(readInt8, Adesk::Int8*)
  KV_SHORT(readUInt8, Adesk::UInt8*)
  KV_SHORT(readBool, bool*)
  KV_SHORT(readInt64, Adesk::Int64*)
  KV_SHORT(readUInt64, Adesk::UInt64*)
#undef KV_SHORT
  Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr n) override {
    // Written out because readBytes has two parameters; a block counts as one item whatever its
    // length.
    if (m_left-- <= 0) {
      setFilerStatus(Acad::eEndOfFile);
      return Acad::eEndOfFile;
    }
    return MemoryDwgFiler::readBytes(buffer, n);
  }

 private:
  // Reads still allowed; zero or below means the record has ended.
  int m_left;
};

}  // namespace

ACRX_CONS_DEFINE_MEMBERS(KvTestTag, KvObjectExtension, 1)

class KvObjectFilingTest : public KvObjectTest {
 protected:
  static void SetUpTestSuite() {
    KvObjectTest::SetUpTestSuite();
    // The class has to be registered and the hierarchy rebuilt before a record naming KvTestTag
    // can be turned into an object.
    KvTestTag::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override {
    KvObjectTest::SetUp();
    // The lines come before fill, which puts their ids into the member's relation lists.
    line1 = append(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
    line2 = append(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 1, 0)));
    fill(full);
  }
  // A member with something in every filed field, and in the ones that are not filed.
  void fill(KvTestRect& m) {
    m.setUserName(L"Banzo A");
    m.setMaterial(3);
    m.setObjectType(KvObject::ObjetoVista);
    m.buildSide(KvObject::Superior, AcGePoint3d(10, 20, 0), 0.5, 1200);
    m.setZCoordIni(100);
    m.setZCoordEnd(250);
    m.setAngleSecao(kTestPi / 2);
    // Words 100 to 123, all different, so a shifted or swapped word shows.
    for (int i = 0; i < 24; ++i) m.furacao().word(i) = 100 + i;
    m.setProjeto(1);
    m.setProjetoFactor(40);
    m.planos().Add(AcGePlane(AcGePoint3d(0, 0, -5), AcGeVector3d(0, 0, 1)), AcGePoint3d(0, 0, 3));
    m.buildGeratriz();
    m.furos().Add(AcGeVector3d(0, 0, 50), AcGeVector3d(0, 10, 50), 18, 4, 0.25);
    m.setXscale(0.5);
    m.setYscale(2);
    m.setZscale(3);
    // One array serves three lists and changes in between: the objects get line1, the dimensions
    // line1 and line2, the positions line2 alone. expectFull looks for 1, 2 and 1 entries.
    AcArray<AcDbObjectId> ids;
    ids.append(line1);
    m.setRelativeObj(&ids);
    ids.append(line2);
    m.setRelativeDim(&ids);
    // Empties the array, so that the positions do not start with the two ids already in it.
    ids.setLogicalLength(0);
    ids.append(line2);
    m.setRelativePos(&ids);
    m.settipoBarra(KvObject::Diagonal);
    KvObjectRecorte r;
    // One cut-out in the first list and two in the second, so that exchanged lists are noticed.
    m.recortes(0).append(r);
    m.recortes(1).append(r);
    m.recortes(1).append(r);
    auto* tag = new KvTestTag;
    tag->m_size = 2.5;
    // The plain extension first and the tag second: several tests find items by counting back from
    // the end of the record and depend on this order.
    m.addKvObjectExtension(new KvObjectExtension);
    m.addKvObjectExtension(tag);
    KvObjectSplit split;
    split.setZPos(30);
    m.splits().append(split);
    m.setVisualRep(0.2, 0.8, 0.5);
  }
  // Checks what fill set, mostly with exact equality, as the memory record holds the values
  // themselves and nothing is rounded. Splits and visual limits are left to the round trip test.
  // It takes a member that can be changed because most of the accessors are used on it directly.
  void expectFull(KvTestRect& m) {
    EXPECT_STREQ(m.userName(), L"Banzo A");
    EXPECT_EQ(m.material(), 3);
    EXPECT_EQ(m.ObjectType(), KvObject::ObjetoVista);
    EXPECT_EQ(m.Vista(), KvObject::Superior);
    EXPECT_EQ(m.GetNumVertex(), 6);
    EXPECT_NEAR(m.angleVista(), 0.5, 0);
    expectPoint(m.startPoint(), 10, 20, 0);
    // The end is worked out by buildSide from length and angle, so it is compared with the source
    // member and not with fixed numbers.
    expectPoint(m.endPoint(), full.endPoint().x, full.endPoint().y, 0);
    EXPECT_EQ(m.zCoordIni(), 100.0);
    EXPECT_EQ(m.zCoordEnd(), 250.0);
    double len = 0;
    m.Comprimento(len);
    EXPECT_EQ(len, 1200.0);
    EXPECT_EQ(m.angleSecao(), kTestPi / 2);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(m.furacao().word(i), 100 + i) << i;
    EXPECT_EQ(m.IsProjeto(), 1);
    EXPECT_EQ(m.projetoFactor(), 40.0);
    ASSERT_EQ(m.planos().Qtd(), 1);
    expectPoint(m.planos().GetSide(0), 0, 0, 3);
    // The plane passes through z = -5 with its normal along z, so a point at that height lies on
    // it whatever its x and y.
    EXPECT_TRUE(m.planos().GetPlane(0).isOn(AcGePoint3d(7, 8, -5)));
    EXPECT_EQ(m.geratriz().Qtd(), 5);
    EXPECT_EQ(m.geratriz().GetBulge(5), 5000.0);
    ASSERT_EQ(m.furos().Qtd(), 1);
    EXPECT_EQ(m.furos().getAngle(0), 0.25);
    EXPECT_EQ(m.furos().getStretch(0), 4.0);
    double s = 0;
    m.Xscale(s);
    EXPECT_EQ(s, 0.5);
    m.Zscale(s);
    EXPECT_EQ(s, 3.0);
    AcArray<AcDbObjectId> ids;
    m.RelativeObj(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], line1);
    m.RelativeDim(ids);
    EXPECT_EQ(ids.length(), 2);
    m.RelativePos(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], line2);
    EXPECT_EQ(m.tipoBarra(), KvObject::Diagonal);
    EXPECT_EQ(m.recortes(0).length(), 1);
    EXPECT_EQ(m.recortes(1).length(), 2);
    ASSERT_EQ(m.numKvObjectExtensions(), 2);
    // Extensions are numbered from 1, so 2 is the tag. The cast gives null if the slot came back
    // as another class.
    const auto* tag = KvTestTag::cast(m.getKvObjectExtension(2));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->m_size, 2.5);
    KvObject::Version v = KvObject::kCurrentVersion;
    m.KvObjectVersion(v);
    EXPECT_EQ(v, 10);
  }
  // The items after the extensions in the record of full: splits, visual limits, cropping
  // objects and the custom data of its hole and cut plane.
  static constexpr Adesk::Int64 kTail = 11;
  // Eleven writes, the number kTail states. They repeat what fill leaves behind the extensions:
  // one split at 30, the limits 0.2, 0.8 and 0.5, no cropping objects and two empty custom data
  // strings. A change in fill or in the record's end has to be made here and in kTail too.
  void writeTail(kvdb::MemoryDwgFiler& f) {
    f.writeInt16(1);
    f.writeInt32(1);
    f.writeDouble(30);
    f.writeDouble(0);
    f.writeString(L"");
    f.writeDouble(0.2);
    f.writeDouble(0.8);
    f.writeDouble(0.5);
    f.writeInt32(0);
    f.writeString(L"");
    f.writeString(L"");
  }
  AcDbObjectId line1, line2;
  KvTestRect full{100, 10};
};

TEST_F(KvObjectFilingTest, DwgRecordRoundTripsTheFiledDescription) {
  kvdb::MemoryDwgFiler filer;
  ASSERT_EQ(full.dwgOutFieldsData(&filer), Acad::eOk);
  // Writing must leave the data-only flag off, or later filing of the same member would be
  // affected.
  EXPECT_EQ(full.dataOnly(), 0);
  filer.rewind();
  KvTestRect back;
  ASSERT_EQ(back.dwgInFieldsData(&filer), Acad::eOk);
  expectFull(back);
  ASSERT_EQ(back.splits().length(), 1);
  EXPECT_EQ(back.splits()[0].zPos(), 30.0);
  EXPECT_EQ(back.visualRepStart(), 0.2);
  EXPECT_EQ(back.visualRepEnd(), 0.8);
  EXPECT_EQ(back.visualRepScale(), 0.5);
  // The reader attached the extensions to the new member.
  EXPECT_EQ(filer.itemCount() > 0, true);
}

TEST_F(KvObjectFilingTest, CopyDataFromMovesDataAndKeepsEntityProperties) {
  full.setColorIndex(1);
  KvTestRect dst;
  dst.setColorIndex(5);
  ASSERT_EQ(dst.copyDataFrom(&full), Acad::eOk);
  expectFull(dst);
  // The colour belongs to the entity and not to the member's data, so the target keeps its own 5
  // and does not take the source's 1.
  EXPECT_EQ(dst.colorIndex(), 5);
  EXPECT_EQ(dst.dataOnly(), 0);
  EXPECT_EQ(full.dataOnly(), 0);
  // A null source is refused with a status.
  EXPECT_EQ(dst.copyDataFrom(nullptr), Acad::eInvalidInput);
}

TEST_F(KvObjectFilingTest, NewerRecordIsRefusedAndNothingElseIsRead) {
  kvdb::MemoryDwgFiler filer;
  // One above the current version 10.
  filer.writeInt16(11);
  filer.writeString(L"other");
  filer.rewind();
  // This status asks for the object to be kept as a proxy. The version is stored before the
  // refusal, hence 11 below, while the text that follows is not taken as the user name.
  EXPECT_EQ(full.dwgInFieldsData(&filer), Acad::eMakeMeProxy);
  KvObject::Version v = KvObject::kCurrentVersion;
  full.KvObjectVersion(v);
  EXPECT_EQ(v, 11);
  EXPECT_STREQ(full.userName(), L"Banzo A");
  EXPECT_EQ(full.GetNumVertex(), 6);
}

// Older records, written item by item as older writers did.
class OldRecordTest : public KvObjectFilingTest {
 protected:
  // Writes the part that the old versions under test share, up to an empty plane list. The order
  // of the calls is the record's format, so none may be moved.
  void writeCommon(kvdb::MemoryDwgFiler& f, int version, int lists) {
    f.writeInt16(static_cast<Adesk::Int16>(version));
    f.writeString(L"");
    f.writeUInt16(1);  // view
    f.writeUInt16(2);
    f.writeUInt16(10);
    for (int l = 0; l < lists; ++l) {
      KvObjectArray<KvVector> list;
      // List l gets l + 1 edges, 1 to 5 for five lists, so that the lengths alone tell which view
      // a list ended up in.
      for (int i = 0; i <= l; ++i) {
        KvVector v(AcGePoint3d(0, i, 0), AcGePoint3d(100, i, 0), kKvVisibleEdge);
        v.setVectorFlag(kKvOutlineEdge);
        list.append(v);
      }
      list.dwgOutFields(&f);
    }
    f.writeVector3d(AcGeVector3d::kZAxis);
    f.writeDouble(0);
    // Old records carry the z limits inside the two end points. The reader is expected to move the
    // 7 into zCoordIni and leave the start point at z = 0.
    f.writePoint3d(AcGePoint3d(0, 0, 7));
    f.writePoint3d(AcGePoint3d(100, 0, 8));
    f.writeDouble(100);
    f.writeDouble(0);
    unsigned char bytes[96] = {};
    f.writeBytes(bytes, 96);
    f.writeBoolean(Adesk::kFalse);
    f.writeDouble(100);
    f.writeInt32(0);  // planes
  }
  // Goes on from writeCommon with one hole and otherwise empty lists. Version 6 uses it too,
  // adding its own items after it.
  void writeV3Tail(kvdb::MemoryDwgFiler& f, int version) {
    f.writeInt32(0);  // linked members
    f.writeInt32(0);  // generatrix
    f.writeInt32(1);  // one hole
    f.writeVector3d(AcGeVector3d(0, 0, 10));
    f.writeVector3d(AcGeVector3d(0, 5, 10));
    f.writeDouble(14);
    f.writeDouble(0);
    // The hole angle exists from version 4 on. Writing it for version 3 would shift every item
    // after it by one.
    if (version >= 4) f.writeDouble(0.75);
    f.writeDouble(1);
    f.writeDouble(1);
    f.writeDouble(1);
    f.writeInt32(0);
    f.writeInt32(0);
  }
};

TEST_F(OldRecordTest, VersionThreeHolesHaveNoAngleAndVersionFourNoRoleNorCutOuts) {
  for (int version : {3, 4}) {
    kvdb::MemoryDwgFiler f;
    writeCommon(f, version, 5);
    writeV3Tail(f, version);
    f.rewind();
    KvTestRect m;
    // Given a role and a cut-out beforehand, to tell what the reader resets from what it leaves:
    // the role goes back to Barra, the cut-out stays.
    m.settipoBarra(KvObject::Pilar);
    m.recortes(0).append(KvObjectRecorte());
    ASSERT_EQ(m.dwgInFieldsData(&f), Acad::eOk) << version;
    EXPECT_EQ(m.tipoBarra(), KvObject::Barra);
    EXPECT_EQ(m.recortes(0).length(), 1);  // not in the record: left as it was
    ASSERT_EQ(m.furos().Qtd(), 1);
    EXPECT_EQ(m.furos().getAngle(0), version == 3 ? 0.0 : 0.75);
    EXPECT_EQ(m.zCoordIni(), 7.0);
    EXPECT_EQ(m.startPoint().z, 0.0);
    KvObject::Version v = KvObject::kCurrentVersion;
    m.KvObjectVersion(v);
    // An old record brings the member to the current version in memory, so it will be written back
    // as version 10.
    EXPECT_EQ(v, 10);
  }
}

TEST_F(OldRecordTest, VersionSixFillsTheFiveFirstViews) {
  kvdb::MemoryDwgFiler f;
  writeCommon(f, 6, 5);
  writeV3Tail(f, 6);
  f.writeInt16(4);  // bar role
  // Two empty arrays, one for each of the member's cut-out lists.
  KvObjectRecorteArray().dwgOutFields(&f);
  KvObjectRecorteArray().dwgOutFields(&f);
  f.rewind();
  KvTestRect m;
  // A vector in a view the record has no list for; it must still be there after reading.
  m.AddVertex(KvVector(), KvObject::SecaoVerso);
  ASSERT_EQ(m.dwgInFieldsData(&f), Acad::eOk);
  // List l holds l + 1 edges.
  for (int view = 0; view <= 4; ++view)
    EXPECT_EQ(m.GetNumVertex(static_cast<KvObject::KvVistas>(view)), view + 1) << view;
  EXPECT_EQ(m.UpdateVector(static_cast<KvObject::KvVistas>(5), 0, KvVector()),
            0);  // list 5 stays empty
  EXPECT_EQ(m.GetNumVertex(KvObject::SecaoVerso), 1);
  EXPECT_EQ(m.tipoBarra(), KvObject::BanzoSuperior);
}

TEST_F(OldRecordTest, VersionZeroHoldsTheVersionAlone) {
  kvdb::MemoryDwgFiler f;
  f.writeInt16(0);
  // The record is this single item, so any further read would run past its end and fail.
  f.rewind();
  ASSERT_EQ(full.dwgInFieldsData(&f), Acad::eOk);
  EXPECT_STREQ(full.userName(), L"Banzo A");
}

TEST_F(KvObjectFilingTest, UnknownExtensionClassKeepsEverySlot) {
  // Three slots, the second of a class this program does not know.
  full.addKvObjectExtension(new KvObjectExtension);
  // Two extensions from fill and the one just added.
  ASSERT_EQ(full.numKvObjectExtensions(), 3);
  kvdb::MemoryDwgFiler filer;
  full.dwgOutFieldsData(&filer);
  // The record ends: ..., "KvObjectExtension", version, id, "KvTestTag", version, id, size,
  // "KvObjectExtension", version, id, then the tail.
  filer.seek(filer.itemCount() - 7 - kTail, AcDb::kSeekFromStart);
  filer.writeString(L"KvNoSuchExtension");
  filer.rewind();
  KvTestRect probe;
  EXPECT_EQ(probe.dwgInFieldsData(&filer), Acad::eMakeMeProxy);
  // The slot count is kept although reading stops at the unknown class. The third slot is empty
  // too, even though its class is known, because nothing after the unknown name is read.
  EXPECT_EQ(probe.numKvObjectExtensions(), 3);
  ASSERT_NE(probe.getKvObjectExtension(1), nullptr);
  EXPECT_EQ(probe.getKvObjectExtension(2), nullptr);
  EXPECT_EQ(probe.getKvObjectExtension(3), nullptr);
  // Saved and read again, the two empty slots are still there.
  kvdb::MemoryDwgFiler again;
  ASSERT_EQ(probe.dwgOutFieldsData(&again), Acad::eOk);
  again.rewind();
  KvTestRect back;
  // An empty slot is no error, unlike an unknown name, so this record reads with eOk.
  ASSERT_EQ(back.dwgInFieldsData(&again), Acad::eOk);
  EXPECT_EQ(back.numKvObjectExtensions(), 3);
  EXPECT_NE(back.getKvObjectExtension(1), nullptr);
  EXPECT_EQ(back.getKvObjectExtension(2), nullptr);
  EXPECT_EQ(back.getKvObjectExtension(3), nullptr);
}

TEST_F(KvObjectFilingTest, EmptySlotStaysEmpty) {
  kvdb::MemoryDwgFiler filer;
  full.dwgOutFieldsData(&filer);
  // Here the record has just the two extensions of fill, 3 + 4 = 7 items, so the same offset lands
  // on the first one's name.
  filer.seek(filer.itemCount() - 7 - kTail, AcDb::kSeekFromStart);
  filer.writeString(L"");  // the first extension's name: an empty slot
  // An empty slot is one item where the extension had three, so everything after it moves and has
  // to be written anew, down to the tail.
  filer.writeString(L"KvTestTag");
  filer.writeUInt32(1);
  filer.writeUInt32(2);
  filer.writeDouble(2.5);
  writeTail(filer);
  filer.rewind();
  KvTestRect m;
  ASSERT_EQ(m.dwgInFieldsData(&filer), Acad::eOk);
  EXPECT_EQ(m.numKvObjectExtensions(), 2);
  EXPECT_EQ(m.getKvObjectExtension(1), nullptr);
  ASSERT_NE(m.getKvObjectExtension(2), nullptr);
  // Written again, the empty slot is an empty name alone.
  kvdb::MemoryDwgFiler again;
  m.dwgOutFieldsData(&again);
  again.rewind();
  KvTestRect m2;
  ASSERT_EQ(m2.dwgInFieldsData(&again), Acad::eOk);
  EXPECT_EQ(m2.numKvObjectExtensions(), 2);
  EXPECT_EQ(m2.getKvObjectExtension(1), nullptr);
}

TEST_F(KvObjectFilingTest, EveryCutShortRecordFailsCleanly) {
  kvdb::MemoryDwgFiler whole;
  full.dwgOutFieldsData(&whole);
  int failures = 0;
  // Every proper beginning of the record, from no item at all up to all but the last. The full
  // length is left out, as that one reads well.
  for (int items = 0; items < whole.itemCount(); ++items) {
    ShortFiler cut(items);
    // The write goes through whole; the limit is felt only when m reads it back.
    full.dwgOutFieldsData(&cut);
    cut.rewind();
    KvTestRect m;
    if (m.dwgInFieldsData(&cut) != Acad::eOk)
      ++failures;
    else
      ADD_FAILURE() << "a record cut after " << items << " of " << whole.itemCount()
                    << " items read as whole";
  }
  // Fails if the loop never ran, as it would with an empty record.
  EXPECT_GT(failures, 0);
}

TEST_F(KvObjectFilingTest, DamagedCountsAreRefused) {
  kvdb::MemoryDwgFiler whole;
  full.dwgOutFieldsData(&whole);
  // The extension count sits before the 7 items of the two extensions.
  const Adesk::Int64 extCount = whole.itemCount() - 8 - kTail;
  // A negative count and the largest 32-bit one. Either must give an error status; which one is
  // left open.
  for (Adesk::Int32 bad : {-1, 0x7FFFFFFF}) {
    kvdb::MemoryDwgFiler f;
    full.dwgOutFieldsData(&f);
    f.seek(extCount, AcDb::kSeekFromStart);
    f.writeInt32(bad);
    f.rewind();
    KvTestRect m;
    EXPECT_NE(m.dwgInFieldsData(&f), Acad::eOk) << bad;
  }
}

TEST_F(KvObjectFilingTest, SavingDropsDimensionsThatNoLongerOpen) {
  AcDbLine* gone = nullptr;
  // Opened for write because erasing needs it. The id stays in the member's lists and simply no
  // longer opens.
  ASSERT_EQ(acdbOpenObject(gone, line2, AcDb::kForWrite), Acad::eOk);
  gone->erase();
  gone->close();
  // The dimensions are line1 and the erased line2. Saving to file leaves out the dead id and gives
  // 1; copy and undo must bring back the exact state, so they keep both.
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler}) {
    kvdb::MemoryDwgFiler f(type);
    full.dwgOutFieldsData(&f);
    f.rewind();
    KvTestRect m;
    ASSERT_EQ(m.dwgInFieldsData(&f), Acad::eOk);
    AcArray<AcDbObjectId> dims;
    m.RelativeDim(dims);
    EXPECT_EQ(dims.length(), type == AcDb::kFileFiler ? 1 : 2) << type;
  }
}

TEST_F(KvObjectFilingTest, ASideViewReadWithoutBarAxisGetsOne) {
  KvTestRect m(100, 10);
  m.buildGeratriz();
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 400);
  // Works on the member's own list, so taking out its last vector changes what is filed: five
  // vectors instead of six.
  KvObjectArray<KvVector>* list = m.list(KvObject::Superior);
  list->removeAt(list->length() - 1);  // the bar axis
  kvdb::MemoryDwgFiler f;
  m.dwgOutFieldsData(&f);
  f.rewind();
  KvTestRect back;
  ASSERT_EQ(back.dwgInFieldsData(&f), Acad::eOk);
  // Six again after reading, the missing axis having been added by the reader.
  ASSERT_EQ(back.GetNumVertex(), 6);
  AcGePoint3d s, e;
  ASSERT_EQ(back.GetPointsOfEixoBarra(s, e), Acad::eOk);
  // Through the middle of the end faces, as the section is centred on its origin.
  expectPoint(s, 0, 0, 0, 1e-9);
  expectPoint(e, 400, 0, 0, 1e-9);
  KvVector v;
  back.GetVector(4, v);  // just before the last vector
  EXPECT_EQ(v.type(), kKvBarAxis);
}

TEST_F(KvObjectFilingTest, DxfRecordRoundTripsItsShortForm) {
  kvdb::MemoryDxfFiler f;
  ASSERT_EQ(full.dxfOutFields(&f), Acad::eOk);
  f.rewind();
  KvTestRect back;
  // A fresh member is used, so what the short form leaves out shows below as the defaults of a new
  // one.
  ASSERT_EQ(back.dxfInFields(&f), Acad::eOk);
  EXPECT_STREQ(back.userName(), L"Banzo A");
  EXPECT_EQ(back.Vista(), KvObject::Superior);
  EXPECT_EQ(back.material(), 3);
  EXPECT_EQ(back.GetNumVertex(), 6);
  EXPECT_EQ(back.angleVista(), 0.5);
  EXPECT_EQ(back.angleSecao(), kTestPi / 2);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(back.furacao().word(i), 100 + i) << i;
  EXPECT_EQ(back.projetoFactor(), 40.0);
  EXPECT_EQ(back.planos().Qtd(), 1);
  // Not in the DXF form.
  EXPECT_EQ(back.geratriz().Qtd(), 0);
  EXPECT_EQ(back.furos().Qtd(), 0);
  EXPECT_EQ(back.tipoBarra(), KvObject::Barra);
  EXPECT_EQ(back.numKvObjectExtensions(), 0);
}

TEST_F(KvObjectFilingTest, DxfOfAnotherVersionLeavesAllButTheVersion) {
  kvdb::MemoryDxfFiler f;
  KvTestRect plain;
  // The qualified call writes the entity part alone, without the member's own groups, so the test
  // can put its own subclass data after it.
  plain.AcDbEntity::dxfOutFields(&f);
  f.writeString(AcDb::kDxfSubclass, L"KvObject");
  // Version 8, where the next test uses 9 for a record whose groups are read. A different version
  // is stored and the rest left unread, still with eOk.
  f.writeInt16(AcDb::kDxfXInt16, 8);
  f.writeString(AcDb::kDxfText, L"ignored");
  f.rewind();
  ASSERT_EQ(full.dxfInFields(&f), Acad::eOk);
  KvObject::Version v = KvObject::kCurrentVersion;
  full.KvObjectVersion(v);
  EXPECT_EQ(v, 8);
  EXPECT_STREQ(full.userName(), L"Banzo A");
}

TEST_F(KvObjectFilingTest, DxfGroupOutOfOrderIsError50WithTheGroupPushedBack) {
  kvdb::MemoryDxfFiler f;
  KvTestRect plain;
  plain.AcDbEntity::dxfOutFields(&f);
  f.writeString(AcDb::kDxfSubclass, L"KvObject");
  f.writeInt16(AcDb::kDxfXInt16, 9);
  // A real number where a text is expected, so the reader meets the wrong code at its first group
  // after the version.
  f.writeDouble(AcDb::kDxfReal, 1.5);  // the user name was due
  f.rewind();
  EXPECT_EQ(full.dxfInFields(&f), Acad::eInvalidDxfCode);
  EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");
  resbuf rb;
  // The next read gives the same real group again, which shows that the reader put it back and did
  // not swallow it.
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  EXPECT_EQ(rb.restype, AcDb::kDxfReal);
  EXPECT_STREQ(full.userName(), L"Banzo A");
}
