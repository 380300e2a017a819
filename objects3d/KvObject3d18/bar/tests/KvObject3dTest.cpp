// The bar of a three-dimensional model: axes, text, drawing, editing and its DWG and DXF
// records.
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "Object3dTestSupport.h"
#include "db/AcDbLine.h"
#include "db/MemoryDwgFiler.h"
#include "dxf/DxfExchange.h"

namespace {

using kvdb::MemoryDwgFiler;

// Exercises a bar first in memory, then through the editor, and last through its records. Most
// tests set fields through the public setters and compare them after one operation. The filing
// tests read into a different bar, so that a kept value can only come from the record, or preset a
// field to see whether reading replaces or keeps it. Bars appended to the drawing belong to the
// database and must be closed before a command, a save or an export reaches them; the others are
// freed by their owner.
class KvObject3dTest : public Object3dTest {};

std::unique_ptr<KvObject3d> bar(AcGePoint3d s, AcGePoint3d e) {
  return std::make_unique<KvObject3d>(s, e);
}

// A tube 100 across, 10 thick, as the importers attach one.
std::unique_ptr<KvTubo> tube() {
  AcGePoint3d o(0, 0, 0);
  return std::make_unique<KvTubo>(o, KvObject::Secao, 100.0, 80.0, 0.0, 1000.0);
}

}  // namespace

TEST_F(KvObject3dTest, ReferenceVectorAndBeta) {
  auto up = bar({0, 0, 0}, {0, 0, 1000});
  EXPECT_TRUE(up->getDefaultRefVector().isEqualTo(AcGeVector3d::kXAxis));
  ASSERT_EQ(up->setRefVector(AcGeVector3d::kYAxis), Acad::eOk);
  // Beta turns about the bar's own direction, from the default reference: about +Z, X to Y is a
  // quarter turn.
  EXPECT_NEAR(up->betaAngle(), kPi / 2, 1e-12);
  EXPECT_TRUE(up->getRefVector().isEqualTo(AcGeVector3d::kYAxis));
  // Only the part normal to the bar counts.
  ASSERT_EQ(up->setRefVector(AcGeVector3d(0, -1, 5)), Acad::eOk);
  // Dropping the Z part leaves (0, -1, 0), which is 270 degrees from X; beta is given as 3π/2, not
  // -π/2.
  EXPECT_NEAR(up->betaAngle(), 3 * kPi / 2, 1e-12);
  // Parallel or null vectors are refused and keep beta.
  EXPECT_EQ(up->setRefVector(AcGeVector3d(0, 0, -3)), Acad::eNotApplicable);
  // kIdentity is the zero vector, which has no direction to take an angle from.
  EXPECT_EQ(up->setRefVector(AcGeVector3d::kIdentity), Acad::eNotApplicable);
  EXPECT_NEAR(up->betaAngle(), 3 * kPi / 2, 1e-12);

  // A level bar has world Z's part as its reference.
  auto level = bar({0, 0, 0}, {1000, 0, 0});
  EXPECT_TRUE(level->getDefaultRefVector().isEqualTo(AcGeVector3d::kZAxis));
}

TEST_F(KvObject3dTest, StretchingAndTransforming) {
  auto b = bar({0, 0, 0}, {1000, 0, 0});
  AcDbIntArray none;
  AcDbIntArray endOnly;
  // Index 0 is the start point and 1 the end point, the same order as the grips.
  endOnly.append(1);
  // An empty index list and a zero offset both succeed and leave the bar as it was.
  EXPECT_EQ(b->moveStretchPointsAt(none, AcGeVector3d(0, 0, 1000)), Acad::eOk);
  EXPECT_EQ(b->moveStretchPointsAt(endOnly, AcGeVector3d::kIdentity), Acad::eOk);
  EXPECT_TRUE(b->endPoint().isEqualTo(AcGePoint3d(1000, 0, 0)));
  ASSERT_EQ(b->moveStretchPointsAt(endOnly, AcGeVector3d(0, 0, 1000)), Acad::eOk);
  // The end is now at (1000, 0, 1000), so the length is 1000 times √2: stretching refreshes the
  // stored length, unlike the scaling below.
  EXPECT_NEAR(b->comprimento(), 1414.2136, 1e-4);
  EXPECT_TRUE(b->startPoint().isEqualTo(AcGePoint3d::kOrigin));

  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(b->getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 2);
  EXPECT_TRUE(grips[1].isEqualTo(AcGePoint3d(1000, 0, 1000)));

  // Scaling moves the points, not the stored length.
  const double stored = b->comprimento();
  ASSERT_EQ(b->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  // The ends are now about 2828.43 apart while the stored length stays at 1414.21, so the two may
  // differ after a transform.
  EXPECT_NEAR(b->startPoint().distanceTo(b->endPoint()), 2 * stored, 1e-9);
  EXPECT_DOUBLE_EQ(b->comprimento(), stored);

  // A turn carries the reference vector with the bar.
  auto level = bar({0, 0, 0}, {1000, 0, 0});
  ASSERT_EQ(level->setRefVector(AcGeVector3d::kYAxis), Acad::eOk);
  // A quarter turn about Z takes the bar from X to Y and its reference from Y to -X.
  ASSERT_EQ(level->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
  EXPECT_TRUE(level->endPoint().isEqualTo(AcGePoint3d(0, 1000, 0)));
  EXPECT_TRUE(level->getRefVector().isEqualTo(AcGeVector3d(-1, 0, 0)));
}

// The ends dragged by their grips in the editor move as stretching moves them.
TEST_F(KvObject3dTest, GripDragMovesTheEnds) {
  // Each case starts from a bar from the origin to (1000, 0, 0). The drag's base point is 0,0,0,
  // so the target point is also the offset applied to the chosen grips.
  const struct {
    const wchar_t* grips;
    const wchar_t* to;
    AcGePoint3d start, end;
  } cases[] = {
      {L"1", L"0,0,1000", {0, 0, 0}, {1000, 0, 1000}},
      {L"0", L"-500,0,0", {-500, 0, 0}, {1000, 0, 0}},
      {L"0,1", L"0,300,0", {0, 300, 0}, {1000, 300, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grips << " by " << c.to);
    auto* b = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    AcDbObjectId id;
    ASSERT_NE(::append(b, id), 0);
    // Closed first, so that the command can open the bar for writing.
    b->close();
    ACHAR h[20];
    id.handle().getIntoAsciiBuffer(h);
    // The command finds the bar by its handle, so the entity is named as text, followed by the
    // grip indices, the base point and the target.
    const std::wstring out =
        run(L"GRIPDRAG", {std::wstring(L"{handle ") + h + L"}", c.grips, L"0,0,0", c.to});
    EXPECT_EQ(out.find(L"could not"), std::wstring::npos) << out;
    KvObject3d* moved = nullptr;
    ASSERT_EQ(acdbOpenObject(moved, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(moved->startPoint().isEqualTo(c.start));
    EXPECT_TRUE(moved->endPoint().isEqualTo(c.end));
    // The drag must refresh the stored length as well as the points: the first case ends at about
    // 1414.21, the second at 1500.
    EXPECT_NEAR(moved->comprimento(), c.start.distanceTo(c.end), 1e-9);
    moved->close();
  }
}

TEST_F(KvObject3dTest, SnapsAndExplode) {
  auto b = bar({0, 0, 0}, {0, 2000, 0});
  AcGePoint3dArray points;
  AcDbIntArray ids;
  const AcGePoint3d p;
  const AcGeMatrix3d m;
  ASSERT_EQ(b->getOsnapPoints(AcDb::kOsModeEnd, 0, p, p, m, points, ids), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  // Emptied so that the next count covers the midpoint mode alone.
  points.setLogicalLength(0);
  ASSERT_EQ(b->getOsnapPoints(AcDb::kOsModeMid, 0, p, p, m, points, ids), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(0, 1000, 0)));
  points.setLogicalLength(0);
  // A mode the bar has no point for is not an error: it succeeds and adds nothing.
  EXPECT_EQ(b->getOsnapPoints(AcDb::kOsModeCen, 0, p, p, m, points, ids), Acad::eOk);
  EXPECT_EQ(points.length(), 0);

  AcDbVoidPtrArray parts;
  ASSERT_EQ(b->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 1);
  // The caller owns the exploded line, so it is held here until the test ends.
  std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[0]));
  auto* line = AcDbLine::cast(part.get());
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(0, 2000, 0)));
}

TEST_F(KvObject3dTest, DrawsLineAndSectionCircle) {
  auto b = bar({0, 0, 0}, {2500, 0, 0});
  kvgi::Record r = drawn(*b);
  // A new bar has its line shown and its section circle off, which gives a single primitive.
  ASSERT_EQ(r.primitives.size(), 1u);
  EXPECT_EQ(r.primitives[0].kind, kvgi::PrimitiveKind::kPolyline);
  EXPECT_EQ(r.primitives[0].points.size(), 2u);

  b->setShowSecCirc(1);
  r = drawn(*b);
  ASSERT_EQ(r.primitives.size(), 2u);
  // The circle is drawn before the line. Its radius is a tenth of the length, 2500 / 10 = 250, and
  // its normal follows the bar.
  EXPECT_EQ(r.primitives[0].kind, kvgi::PrimitiveKind::kCircle);
  EXPECT_DOUBLE_EQ(r.primitives[0].radius, 250.0);
  EXPECT_TRUE(r.primitives[0].normal.isParallelTo(AcGeVector3d::kXAxis));

  // Only a show flag of exactly 1 draws the line.
  b->setShowSecCirc(0);
  b->setShow(2);
  EXPECT_TRUE(drawn(*b).primitives.empty());
}

TEST_F(KvObject3dTest, ListsPointsLengthAndBeta) {
  auto b = bar({0, 0, 0}, {0, 0, 1000});
  b->setBetaAngle(kPi / 2);
  // Drops earlier output, so the texts found below come from this listing.
  kved::clearTranscript();
  b->list();
  const std::wstring out = kved::transcript();
  EXPECT_NE(out.find(L"Ponto final  :\tX = 0.000000\n\t\t\tY = 0.000000\n\t\t\tZ = 1000.000000"),
            std::wstring::npos)
      << out;
  EXPECT_NE(out.find(L"Comprimento : 1000.000000"), std::wstring::npos);
  // Beta is held in radians and listed in degrees: π/2 prints as 90.
  EXPECT_NE(out.find(L"Ângulo Beta (deg): 90.000000"), std::wstring::npos);
}

TEST_F(KvObject3dTest, DimensionTextIsCopiedBounded) {
  auto b = bar({0, 0, 0}, {1, 0, 0});
  // Eight characters more than the copy may use, to catch a write past its limit.
  wchar_t buf[KvObject3d::kMiscBufferSize + 8];
  std::wmemset(buf, L'#', std::size(buf));
  EXPECT_EQ(b->MiscelaneaStr(buf), Acad::eOk);
  EXPECT_EQ(buf[0], L'#');  // no text: untouched
  EXPECT_EQ(b->miscelaneaStr(), nullptr);

  const std::wstring text = L"H=200.000000 B=100.000000 T=5.600000 D=0.000000";
  b->setMiscelaneaStr(text.c_str());
  EXPECT_EQ(b->MiscelaneaStr(buf), Acad::eOk);
  EXPECT_EQ(std::wstring(buf), text);
  wchar_t small[6];
  EXPECT_EQ(b->MiscelaneaStr(small, std::size(small)), Acad::eBufferTooSmall);
  // Six places hold five characters and the terminator, so a cut text is still terminated.
  EXPECT_EQ(std::wstring(small), L"H=200");

  // A text longer than the callers' buffers never runs past them.
  const std::wstring longText(400, L'x');
  b->setMiscelaneaStr(longText.c_str());
  std::wmemset(buf, L'#', std::size(buf));
  b->MiscelaneaStr(buf);
  // Without a size argument the copy assumes kMiscBufferSize places, the last of them for the
  // terminator.
  EXPECT_EQ(std::wcslen(buf), KvObject3d::kMiscBufferSize - 1);
  EXPECT_EQ(buf[KvObject3d::kMiscBufferSize], L'#');
  b->setMiscelaneaStr(nullptr);
  EXPECT_EQ(b->miscelaneaStr(), nullptr);
}

TEST_F(KvObject3dTest, AttachesAPrivateCopyOfTheProfile) {
  auto b = bar({0, 0, 0}, {0, 0, 3000});
  auto t = tube();
  const KvObject* attached = b->setObjectData(t.get());
  ASSERT_NE(attached, nullptr);
  // A different address but the same class: the bar holds its own copy, so the caller's profile
  // may go away first.
  EXPECT_NE(attached, t.get());
  EXPECT_EQ(attached->isA(), KvTubo::desc());
  EXPECT_EQ(b->objectData(), attached);
  EXPECT_EQ(b->setObjectData(nullptr), nullptr);
  EXPECT_EQ(b->objectData(), nullptr);
  // The missing profile is reported ahead of the solidDraw flag, which is off here too.
  EXPECT_EQ(b->rebuildRegion(), KvObject3d::eNoProfile);
  EXPECT_EQ(b->rebuildSolid(), KvObject3d::eNoProfile);
}

namespace {

// A bar record of the given version written by hand after the entity's common fields.
void writeRecord(MemoryDwgFiler& f, Adesk::Int16 version, const wchar_t* misc) {
  KvObject3d common;
  // The qualified call files the base class's fields alone, so the bar's own part can follow by
  // hand with any version number.
  common.AcDbCurve::dwgOutFields(&f);
  // The order must match what dwgInFields reads: version, start, end, length, a flag, profile code
  // and text. Version 2 adds beta and the profile's class name.
  f.writeInt16(version);
  f.writePoint3d(AcGePoint3d(1, 2, 3));
  f.writePoint3d(AcGePoint3d(1, 2, 503));
  f.writeDouble(500.0);
  f.writeBoolean(Adesk::kTrue);
  f.writeInt32(7);
  f.writeString(misc);
  if (version >= 2) {
    f.writeDouble(1.25);
    f.writeString(L"KvNoSuchProfile");
  }
}

}  // namespace

TEST_F(KvObject3dTest, RecordRoundTripKeepsEverythingFiled) {
  auto b = bar({0, 0, 0}, {0, 0, 3000});
  b->setPerfilCode(12);
  b->setMiscelaneaStr(L"H=100.000000 B=0.000000");
  b->setBetaAngle(0.5);
  b->setShowSecCirc(1);
  auto t = tube();
  b->setObjectData(t.get());

  MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(b->dwgOutFields(&f), Acad::eOk);
  // Reading starts where writing did; without this the filer would stand at the end of the record.
  f.rewind();
  KvObject3d back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  EXPECT_TRUE(back.endPoint().isEqualTo(AcGePoint3d(0, 0, 3000)));
  EXPECT_DOUBLE_EQ(back.comprimento(), 3000.0);
  EXPECT_EQ(back.PerfilCode(), 12);
  EXPECT_STREQ(back.miscelaneaStr(), L"H=100.000000 B=0.000000");
  EXPECT_DOUBLE_EQ(back.betaAngle(), 0.5);
  ASSERT_NE(back.objectData(), nullptr);
  EXPECT_EQ(back.objectData()->isA(), KvTubo::desc());
  double diameter = 0.0;
  static_cast<const KvTubo*>(back.objectData())->Diametro(diameter);
  // The diameter shows that the profile's own data was filed, not just its class.
  EXPECT_DOUBLE_EQ(diameter, 100.0);
  // The display flags are not filed.
  EXPECT_EQ(back.showSecCirc(), 0);
  EXPECT_EQ(back.solidDraw(), 0);

  // No text is filed as an empty one and reads back empty.
  auto plain = bar({0, 0, 0}, {1, 0, 0});
  MemoryDwgFiler g(AcDb::kFileFiler);
  ASSERT_EQ(plain->dwgOutFields(&g), Acad::eOk);
  g.rewind();
  KvObject3d plainBack;
  // A text set beforehand shows that reading replaces it. A null text comes back as an empty
  // string, so the two are not told apart once filed.
  plainBack.setMiscelaneaStr(L"old");
  ASSERT_EQ(plainBack.dwgInFields(&g), Acad::eOk);
  ASSERT_NE(plainBack.miscelaneaStr(), nullptr);
  EXPECT_STREQ(plainBack.miscelaneaStr(), L"");
  EXPECT_EQ(plainBack.objectData(), nullptr);
}

TEST_F(KvObject3dTest, RecordVersions) {
  auto t = tube();
  {
    SCOPED_TRACE("version 1 keeps beta and profile");
    MemoryDwgFiler f(AcDb::kFileFiler);
    writeRecord(f, 1, L"");
    f.rewind();
    KvObject3d b;
    // A version 1 record holds neither beta nor a profile, so the values set here must survive the
    // read.
    b.setBetaAngle(0.75);
    b.setObjectData(t.get());
    ASSERT_EQ(b.dwgInFields(&f), Acad::eOk);
    EXPECT_TRUE(b.startPoint().isEqualTo(AcGePoint3d(1, 2, 3)));
    EXPECT_EQ(b.PerfilCode(), 7);
    EXPECT_DOUBLE_EQ(b.betaAngle(), 0.75);
    EXPECT_NE(b.objectData(), nullptr);
  }
  {
    SCOPED_TRACE("an unknown profile class leaves none");
    MemoryDwgFiler f(AcDb::kFileFiler);
    writeRecord(f, 2, L"A=1");
    f.rewind();
    KvObject3d b;
    // Attached beforehand, so the null found after reading shows that the old profile was dropped
    // rather than kept.
    b.setObjectData(t.get());
    ASSERT_EQ(b.dwgInFields(&f), Acad::eOk);
    EXPECT_DOUBLE_EQ(b.betaAngle(), 1.25);
    EXPECT_EQ(b.objectData(), nullptr);
  }
  // One version below and one above the two that are read.
  for (Adesk::Int16 version : {0, 3}) {
    SCOPED_TRACE(version);
    MemoryDwgFiler f(AcDb::kFileFiler);
    writeRecord(f, version, L"");
    f.rewind();
    KvObject3d b({5, 5, 5}, {6, 6, 6});
    EXPECT_EQ(b.dwgInFields(&f), Acad::eMakeMeProxy);
    // The record's start is (1, 2, 3); keeping (5, 5, 5) shows that the version is checked before
    // any point is taken over.
    EXPECT_TRUE(b.startPoint().isEqualTo(AcGePoint3d(5, 5, 5)));
  }
}

TEST_F(KvObject3dTest, DrawingFileKeepsTheAttachedProfile) {
  auto* b = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4000, 0));
  b->setMiscelaneaStr(L"D=100.000000");
  auto t = tube();
  b->setObjectData(t.get());
  AcDbObjectId id;
  ASSERT_NE(::append(b, id), 0);
  // Taken while the bar is open. The handle is kept in the file, whereas an object id belongs to
  // one database, so the reopened drawing is searched by handle.
  AcDbHandle handle = b->objectId().handle();
  b->close();
  const std::wstring file = stateFile(L"bars.kvd");
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);

  // False asks for no default contents, as the file supplies them; true leaves the database
  // without a document.
  AcDbDatabase reopened(false, true);
  ASSERT_EQ(reopened.readDwgFile(file.c_str()), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(reopened.getAcDbObjectId(back, false, handle), Acad::eOk);
  KvObject3d* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, back, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(read->endPoint().isEqualTo(AcGePoint3d(0, 4000, 0)));
  EXPECT_STREQ(read->miscelaneaStr(), L"D=100.000000");
  ASSERT_NE(read->objectData(), nullptr);
  EXPECT_EQ(read->objectData()->isA(), KvTubo::desc());
  read->close();
}

// Through DXF a bar keeps what its drawing-file record holds, its profile included; a record
// of the host's entity data alone, as bars were once written, reads as a default bar.
TEST_F(KvObject3dTest, DxfKeepsTheBarsOwnFieldsAndReadsRecordsWithoutThem) {
  auto* b = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4000, 0));
  b->setMiscelaneaStr(L"D=100.000000 ANG=0.500000");
  b->setPerfilCode(12);
  b->setBetaAngle(0.5);
  // A value other than the default 1, so that reading it back proves it was written.
  b->setShow(2);
  auto t = tube();
  b->setObjectData(t.get());
  AcDbObjectId id;
  ASSERT_NE(::append(b, id), 0);
  const AcDbHandle handle = b->objectId().handle();
  b->close();
  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);

  // Each call reads into a fresh database, so nothing carries over from the previous text. A
  // failed ASSERT inside leaves only the lambda, not the test; one inside the check still lets the
  // bar be closed.
  auto readBack = [&](const std::string& text, auto check) {
    AcDbDatabase other(false, true);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&other, text, &report), Acad::eOk) << report.error;
    // The message is built only on failure, when the list has a first element.
    EXPECT_TRUE(report.repairs.empty()) << report.repairs.front();
    AcDbObjectId back;
    ASSERT_EQ(other.getAcDbObjectId(back, false, handle), Acad::eOk);
    KvObject3d* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, back, AcDb::kForRead), Acad::eOk);
    check(read);
    read->close();
  };
  readBack(dxf, [](KvObject3d* read) {
    EXPECT_TRUE(read->endPoint().isEqualTo(AcGePoint3d(0, 4000, 0)));
    EXPECT_DOUBLE_EQ(read->comprimento(), 4000.0);
    EXPECT_EQ(read->PerfilCode(), 12);
    EXPECT_STREQ(read->miscelaneaStr(), L"D=100.000000 ANG=0.500000");
    EXPECT_DOUBLE_EQ(read->betaAngle(), 0.5);
    EXPECT_EQ(read->show(), 2);
    ASSERT_NE(read->objectData(), nullptr);
    EXPECT_EQ(read->objectData()->isA(), KvTubo::desc());
    double diameter = 0.0;
    static_cast<const KvTubo*>(read->objectData())->Diametro(diameter);
    EXPECT_DOUBLE_EQ(diameter, 100.0);
  });

  // The same record without the bar's own groups.
  const size_t marker = dxf.find("\nKvObject3d\r\n", dxf.find("KVOBJECT3D\r\n  5\r\n"));
  ASSERT_NE(marker, std::string::npos);
  // The cut starts at the 100 group code that introduces the bar's subclass marker.
  const size_t from = dxf.rfind("100\r\n", marker);
  const size_t to = dxf.find("\r\n  0\r\n", marker);
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
  // Skipping two characters drops the line break before the next 0 group, so the next record
  // follows directly on the text kept before the marker.
  const std::string old = dxf.substr(0, from) + dxf.substr(to + 2);
  readBack(old, [](KvObject3d* read) {
    EXPECT_DOUBLE_EQ(read->comprimento(), 0.0);
    EXPECT_EQ(read->PerfilCode(), 0);
    EXPECT_EQ(read->objectData(), nullptr);
  });
}
