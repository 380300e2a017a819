/*
 * Builds marks, sends them through storage, copying, editing and listing, and checks what comes
 * out the other end. A mark is snapshotted through its getters into a Campos before and after a
 * route (memory filer, drawing file, DXF, clone, wblock), and expectSame compares the two
 * snapshots. Pointers to the list and the style record stay out of that comparison, because an id
 * belongs to one database; the tests check them by handle, by name or for null. Objects are opened
 * by id and closed again before the next step opens them, and a style has to be put in estilo
 * before fullMark runs.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EntitiesFixture.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
#include "db/AcDbIdMapping.h"
#include "dxf/DxfExchange.h"
#include "rx/AcRxClass.h"

namespace {

// Every field of a mark, read through its getters (the mark open for read).
struct Campos {
  double altura = 0, folga = 0, tick = 0, escala = 0;
  unsigned short corInf = 0, corSup = 0, corText = 0, geomInf = 0, geomSup = 0;
  AcGePoint3d ini, fim, next, text, max;
  AcDbHardPointerId estilo;
  std::wstring texto, nomeEstilo;
  AcDbSoftPointerId lista;

  // Copies values out, so the snapshot stays usable after the mark is closed. The mark may also be
  // one that was never added to a database, as several tests do with marks on the stack.
  explicit Campos(const KvMarca* m) {
    m->AlturaTexto(altura);
    m->FolgaSup(folga);
    m->Tickness(tick);
    m->Escala(escala);
    m->ColorInf(corInf);
    m->ColorSup(corSup);
    m->ColorText(corText);
    m->GeomInf(geomInf);
    m->GeomSup(geomSup);
    m->Ptini(ini);
    m->Ptfim(fim);
    m->Ptnext(next);
    m->Pttext(text);
    m->Ptmax(max);
    m->hpTextStyle(estilo);
    // Holds 255 characters and the terminator, the longest text a mark keeps. The getters are
    // given no size, so a longer limit in the mark would need a larger buffer here.
    wchar_t buffer[256];
    m->Text(buffer);
    texto = buffer;
    m->TextStyleName(buffer);
    nomeEstilo = buffer;
    m->ListaDeMaterial(lista);
  }
};

// Compares the doubles exactly: storing and copying must not round. The list and style ids are
// left to the caller, since after a trip into another database they differ even when they point to
// the matching object.
void expectSame(const Campos& a, const Campos& b) {
  EXPECT_EQ(a.altura, b.altura);
  EXPECT_EQ(a.folga, b.folga);
  EXPECT_EQ(a.tick, b.tick);
  EXPECT_EQ(a.escala, b.escala);
  EXPECT_EQ(a.corInf, b.corInf);
  EXPECT_EQ(a.corSup, b.corSup);
  EXPECT_EQ(a.corText, b.corText);
  EXPECT_EQ(a.geomInf, b.geomInf);
  EXPECT_EQ(a.geomSup, b.geomSup);
  EXPECT_EQ(a.ini, b.ini);
  EXPECT_EQ(a.fim, b.fim);
  EXPECT_EQ(a.next, b.next);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.max, b.max);
  EXPECT_EQ(a.texto, b.texto);
  EXPECT_EQ(a.nomeEstilo, b.nomeEstilo);
}

std::wstring nameOf(AcDbObjectId styleId) {
  AcDbTextStyleTableRecord* record = nullptr;
  if (acdbOpenObject(record, styleId, AcDb::kForRead) != Acad::eOk) return L"<none>";
  AcString name;
  record->getName(name);
  record->close();
  return name.kwszPtr();
}

class KvMarcaTest : public EntitiesTest {
 protected:
  // A mark in model space with every field away from its defaults; the derived points are set
  // last, so they hold values no draw would give.
  AcDbObjectId fullMark(AcDbObjectId lista) {
    AcGePoint3d a(1, 2, 0), b(20, 30, 0);
    auto* m = new KvMarca(a, b, L"P-17");
    const AcDbObjectId id = append(m);
    KvMarca* mark = nullptr;
    // EXPECT is used in the helpers that return a value, because the ASSERT macros return without
    // one and compile only in void functions.
    EXPECT_EQ(acdbOpenObject(mark, id, AcDb::kForWrite), Acad::eOk);
    mark->setAlturaTexto(3.5);
    mark->setFolgaSup(4.25);
    mark->setTickness(1.75);
    mark->setEscala(2.5);
    mark->setColorInf(1);
    mark->setColorSup(2);
    mark->setColorText(3);
    mark->setGeomInf(2);
    mark->setGeomSup(1);
    mark->setTextStyleName(L"MARCAS");
    // Takes the fixture's estilo as it is at this moment. A test that sets it later, or not at
    // all, gets a mark with a null style pointer next to the name MARCAS.
    mark->sethpTextStyle(estilo);
    mark->setListaDeMaterial(lista);
    // With the knee at (20, 30, 0) these three points could not be derived from the mark's
    // geometry. A route that recomputes them instead of storing them therefore fails the
    // comparison.
    mark->setPtfim(AcGePoint3d(7, 8, 9));
    mark->setPttext(AcGePoint3d(-1, -2, -3));
    mark->setPtmax(AcGePoint3d(100, 200, 300));
    mark->close();
    return id;
  }
  Campos fieldsOf(AcDbObjectId id) {
    KvMarca* mark = nullptr;
    EXPECT_EQ(acdbOpenObject(mark, id, AcDb::kForRead), Acad::eOk);
    Campos c(mark);
    mark->close();
    return c;
  }
  // The only mark of a database's model space.
  AcDbObjectId onlyMark(AcDbDatabase* in) {
    // Gives a null id when the space holds no mark, which the damaged-record test relies on. With
    // several marks the last one wins, so callers use it on databases that should hold at most
    // one.
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, in->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectId found;
    const AcDbObjectIdArray& ids = ms->entityIds();
    for (int i = 0; i < ids.length(); ++i) {
      const AcDbObjectId id = ids[i];
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      // The cast is null for other entities, such as the line that plays the list. Each entity is
      // closed on both outcomes, or it would stay open for the later steps.
      if (KvMarca::cast(e) != nullptr) found = id;
      e->close();
    }
    ms->close();
    return found;
  }
  // Style record given to the next full mark; null until a test assigns it.
  AcDbObjectId estilo;
};

// Files name a custom class by these strings and by its version, so changing one affects how
// existing drawings find their marks.
TEST_F(KvMarcaTest, ClassIsRegisteredWhenTheLibraryLoads) {
  AcRxClass* cls = KvMarca::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->dxfName(), L"KV__MARCA");
  EXPECT_STREQ(cls->appName(), L"KvMarca");
  EXPECT_EQ(cls->proxyFlags(), 3071);
  int dwg = 0, maint = 0;
  cls->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 29);
  EXPECT_EQ(maint, 1);
  EXPECT_EQ(cls->myParent(), AcDbEntity::desc());
  // The new object belongs to no database, so the test has to delete it itself.
  AcRxObject* made = cls->create();
  EXPECT_NE(KvMarca::cast(made), nullptr);
  delete made;
}

TEST_F(KvMarcaTest, FormatFileGivesTheNewMarksLook) {
  // Differs from each scale written in the files below, so a result of 4 can only have come from
  // the drawing.
  db->setDimscale(4.0);
  // The file's lines come in another order than the expected values: upper shape, upper colour,
  // gap, lower shape, lower colour, tick, style, text colour, height, a flag and the scale. In the
  // first case the flag is 0 and the last line gives scale 0.5; in the fourth it is 1, so the
  // drawing's 4.0 replaces the 7. A file of ten lines is dropped as a whole, and its scale is then
  // 1, not the drawing's 4.
  const struct {
    const char* what;
    std::vector<const char*> lines;
    unsigned short geomSup, corSup, geomInf, corInf, corText;
    double folga, tick, altura, escala;
    const wchar_t* estilo;
  } cases[] = {
      {"eleven lines",
       {"2", "3", "1.5", "1", "4", "2.5", "MARCAS", "6", "3.2", "0", "0.5"},
       2,
       3,
       1,
       4,
       6,
       1.5,
       2.5,
       3.2,
       0.5,
       L"MARCAS"},
      {"ten lines: all defaults",
       {"2", "3", "1.5", "1", "4", "2.5", "MARCAS", "6", "3.2", "0"},
       0,
       0,
       0,
       0,
       0,
       1.0,
       1.0,
       2.03,
       1.0,
       L"STANDARD"},
      {"height 0 is 1",
       {"1", "0", "0", "0", "0", "1", "STANDARD", "0", "0", "0", "1"},
       1,
       0,
       0,
       0,
       0,
       0.0,
       1.0,
       1.0,
       1.0,
       L"STANDARD"},
      {"dimension scale wins",
       {"0", "0", "1", "0", "0", "1", "STANDARD", "0", "2.03", "1", "7"},
       0,
       0,
       0,
       0,
       0,
       1.0,
       1.0,
       2.03,
       4.0,
       L"STANDARD"},
      {"no file", {}, 0, 0, 0, 0, 0, 1.0, 1.0, 2.03, 1.0, L"STANDARD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed first, so the case without lines meets no file left by the case before it.
    std::filesystem::remove(root / "SUPPORT" / "CFGMARCAPOS.CFG");
    if (!c.lines.empty()) {
      // Binary mode keeps "\r\n" as written; text mode on Windows would turn it into "\r\r\n". The
      // stream closes at the end of this block, so the file is complete before the mark is
      // constructed and reads it.
      std::ofstream out(root / "SUPPORT" / "CFGMARCAPOS.CFG", std::ios::binary);
      for (const char* line : c.lines) out << line << "\r\n";
    }
    AcGePoint3d a(0, 0, 0), b(10, 10, 0);
    KvMarca mark(a, b, L"A1");
    const Campos f(&mark);
    EXPECT_EQ(f.geomSup, c.geomSup);
    EXPECT_EQ(f.corSup, c.corSup);
    EXPECT_EQ(f.geomInf, c.geomInf);
    EXPECT_EQ(f.corInf, c.corInf);
    EXPECT_EQ(f.corText, c.corText);
    EXPECT_DOUBLE_EQ(f.folga, c.folga);
    EXPECT_DOUBLE_EQ(f.tick, c.tick);
    EXPECT_DOUBLE_EQ(f.altura, c.altura);
    EXPECT_DOUBLE_EQ(f.escala, c.escala);
    EXPECT_EQ(f.nomeEstilo, c.estilo);
    EXPECT_EQ(f.texto, L"A1");
    EXPECT_TRUE(f.lista.isNull());
    // The file gives just a style name; the constructor does not look up a record for it.
    EXPECT_TRUE(f.estilo.isNull());
  }
}

TEST_F(KvMarcaTest, RecordsKeepEveryField) {
  estilo = addStyle(L"MARCAS", 0.8);
  // An ordinary line serves as the list: the mark stores an id, and these tests need only an
  // object with a handle.
  const AcDbObjectId lista = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId id = fullMark(lista);
  const Campos before = fieldsOf(id);
  // Guards the comparisons below: if the setters had no effect, two marks full of defaults would
  // compare equal and prove nothing.
  ASSERT_EQ(before.lista, lista);
  ASSERT_EQ(before.fim, AcGePoint3d(7, 8, 9));

  // In memory, as copies and undo file it.
  {
    KvMarca* mark = nullptr;
    ASSERT_EQ(acdbOpenObject(mark, id, AcDb::kForRead), Acad::eOk);
    kvdb::MemoryDwgFiler filer;
    EXPECT_EQ(mark->dwgOutFields(&filer), Acad::eOk);
    mark->close();
    // The filer has one position for writing and reading, so without this the reader would start
    // behind the last item.
    filer.rewind();
    KvMarca copy;
    EXPECT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    const Campos after(&copy);
    expectSame(after, before);
    EXPECT_EQ(after.lista, lista);
    // Both marks refer to the same database here, so the ids themselves must match.
    EXPECT_EQ(after.estilo, estilo);
  }

  // The host's drawing file, read into another database.
  const std::wstring file = (std::filesystem::path(kvwin::stateDir()) / "marca.kvd").wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  {
    // The first argument asks for an empty database without the default drawing, as readDwgFile
    // needs one to fill.
    AcDbDatabase other(false, true);
    ASSERT_EQ(other.readDwgFile(file.c_str()), Acad::eOk);
    const AcDbObjectId copy = onlyMark(&other);
    ASSERT_FALSE(copy.isNull());
    const Campos after = fieldsOf(copy);
    expectSame(after, before);
    // Handles are kept in the file while ids are given anew on reading, so the list is matched by
    // its handle and the style by its name.
    EXPECT_EQ(after.lista.handle(), lista.handle());
    EXPECT_EQ(nameOf(after.estilo), L"MARCAS");
  }

  // DXF: every field, the list included.
  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
  EXPECT_NE(dxf.find("KV__MARCA"), std::string::npos);
  {
    AcDbDatabase other(true, true);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&other, dxf, &report), Acad::eOk) << report.error;
    const AcDbObjectId copy = onlyMark(&other);
    ASSERT_FALSE(copy.isNull());
    const Campos after = fieldsOf(copy);
    expectSame(after, before);
    // The list handle must survive the DXF text as well, or the mark would come back without its
    // link.
    EXPECT_EQ(after.lista.handle(), lista.handle());
    EXPECT_EQ(nameOf(after.estilo), L"MARCAS");
  }
}

TEST_F(KvMarcaTest, RecordsOfOtherVersionsAndOverlongTexts) {
  KvMarca source;
  {
    kvdb::MemoryDwgFiler filer;
    // Files just the base entity's part, followed by a version number and one value, in place of
    // the mark's own fields.
    source.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(2);
    filer.writeDouble(9.0);
    filer.rewind();
    KvMarca target;
    EXPECT_EQ(target.dwgInFields(&filer), Acad::eOk);
    // The read succeeds and the target keeps its constructor values: the 9.0 must not land in a
    // field. A default mark is the yardstick.
    expectSame(Campos(&target), Campos(&source));
  }
  const std::wstring longText(300, L'x');
  source.setText(longText.c_str());
  source.setText(nullptr);  // leaves the text
  // 300 characters are cut to 255, and the null call after that neither clears the text nor
  // shortens it.
  EXPECT_EQ(std::wstring(source.text()).size(), 255u);
  kvdb::MemoryDwgFiler filer;
  source.dwgOutFields(&filer);
  // Rewrite the text items as the overlong texts a foreign writer could file.
  filer.seek(filer.itemCount() - 3, AcDb::kSeekFromStart);
  // The position is now three items before the end, so these two strings replace the text and the
  // style name, and the last item stays as it was written.
  filer.writeString(longText.c_str());
  filer.writeString(longText.c_str());
  filer.rewind();
  KvMarca target;
  EXPECT_EQ(target.dwgInFields(&filer), Acad::eOk);
  const Campos read(&target);
  // The limit has to hold on reading too, since a record's strings do not pass through setText.
  EXPECT_EQ(read.texto, std::wstring(255, L'x'));
  EXPECT_EQ(read.nomeEstilo, std::wstring(255, L'x'));
}

TEST_F(KvMarcaTest, UnknownDxfGroupEndsTheRecord) {
  AcGePoint3d a(3, 4, 0), b(9, 9, 0);
  KvMarca source(a, b, L"B2");
  kvdb::MemoryDxfFiler filer;
  ASSERT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  // Follows a complete record, so the mark's own fields are read before the reader meets a group
  // it does not know.
  filer.writeInt16(static_cast<AcDb::DxfCode>(70), 1);
  filer.writeString(static_cast<AcDb::DxfCode>(1), L"depois");
  filer.rewind();
  KvMarca target;
  // The error ends the reading but undoes nothing. The text is still B2 because the later group 1
  // with "depois" is not reached.
  EXPECT_EQ(target.dxfInFields(&filer), Acad::eMissingDxfField);
  const Campos read(&target);
  EXPECT_EQ(read.texto, L"B2");
  EXPECT_EQ(read.ini, a);
}

// A mark's record that is not a mark's (its marker missing or damaged) or holds no usable
// numbers is told once and kept as it came, never read as a mark of default values.
TEST_F(KvMarcaTest, DamagedRecordsAreKeptAsTheyCame) {
  AcGePoint3d a(3, 4, 0), b(9, 9, 0);
  const AcDbObjectId id = append(new KvMarca(a, b, L"B2"));
  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
  // The class name also stands elsewhere in the DXF, so the search looks for it followed by the
  // handle group 5, which marks the entity itself. The match starts at the line break before the
  // marker: "\nKvMarca\r\n" is 10 characters, hence the marker + 10 below.
  const size_t marker = dxf.find("\nKvMarca\r\n", dxf.find("KV__MARCA\r\n  5\r\n"));
  ASSERT_NE(marker, std::string::npos);
  // Start of the group code line above the marker. Cutting from here removes code and value
  // together, so the pairs after it stay in step.
  const size_t code = dxf.rfind("100\r\n", marker);
  const std::pair<const char*, std::string> cases[] = {
      {"marker missing", dxf.substr(0, code) + dxf.substr(marker + 10)},
      {"marker misspelt", dxf.substr(0, marker) + "\nKvMarka\r\n" + dxf.substr(marker + 10)},
      {"marker truncated", dxf.substr(0, marker) + "\nKvMar\r\n" + dxf.substr(marker + 10)},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    AcDbDatabase other(false, true);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&other, text, &report), Acad::eOk) << report.error;
    // One damaged record gives exactly one message, and the rest of the file still reads without
    // an error.
    ASSERT_EQ(report.repairs.size(), 1u);
    EXPECT_NE(report.repairs[0].find(L"KV__MARCA"), std::wstring::npos) << report.repairs[0];
    EXPECT_TRUE(onlyMark(&other).isNull());
    std::string again;
    ASSERT_EQ(kvdxf::writeDxf(&other, again), Acad::eOk);
    const size_t at = text.find("KV__MARCA\r\n  5\r\n");
    ASSERT_NE(at, std::string::npos);
    // Runs from the class name up to the next group 0, where the following record begins. It must
    // appear in the new file character for character.
    const std::string record = text.substr(at, text.find("\r\n  0\r\n", at) - at);
    EXPECT_NE(again.find(record), std::string::npos) << "written back as it came:\n" << record;
  }

  KvMarca* mark = nullptr;
  ASSERT_EQ(acdbOpenObject(mark, id, AcDb::kForWrite), Acad::eOk);
  // The setter and the save accept a value that is not a number; it is the reading that refuses
  // the record.
  mark->setEscala(std::nan(""));
  mark->close();
  const std::wstring file = (std::filesystem::path(kvwin::stateDir()) / "nan.kvd").wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  AcDbDatabase other(false, true);
  // The file as a whole still opens. The refused mark is reported in the error text by its class
  // name and does not appear in model space as a mark.
  ASSERT_EQ(other.readDwgFile(file.c_str()), Acad::eOk) << other.lastFileError();
  EXPECT_NE(std::wstring(other.lastFileError()).find(L"(KvMarca)"), std::wstring::npos)
      << other.lastFileError();
  EXPECT_TRUE(onlyMark(&other).isNull());
}

TEST_F(KvMarcaTest, CopyInTheSameDrawingKeepsTheList) {
  const AcDbObjectId lista = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId id = fullMark(lista);
  AcDbObjectIdArray ids;
  ids.append(id);
  AcDbIdMapping map;
  AcDbObjectId space = db->modelSpaceId();
  // The list is not among the objects to clone, so the copy has to go on pointing to the original
  // one.
  ASSERT_EQ(db->deepCloneObjects(ids, space, map), Acad::eOk);
  // The pair carries the source id as its key; compute fills in the id of the clone.
  AcDbIdPair pair(id, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(pair));
  ASSERT_TRUE(pair.isCloned());
  EXPECT_EQ(fieldsOf(pair.value()).lista, lista);
}

TEST_F(KvMarcaTest, WblockIntoANewDrawingLeavesTheListBehind) {
  estilo = addStyle(L"MARCAS", 0.8);
  const AcDbObjectId lista = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId id = fullMark(lista);
  const Campos before = fieldsOf(id);
  AcDbObjectIdArray ids;
  ids.append(id);
  AcDbDatabase* out = nullptr;
  // The new database is handed to the caller, who deletes it at the end of the test. The origin as
  // base point leaves the coordinates unchanged, so the points can be compared directly.
  ASSERT_EQ(db->wblock(out, ids, AcGePoint3d(0, 0, 0)), Acad::eOk);
  ASSERT_NE(out, nullptr);
  {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ms->entityIds().length(), 1);  // the mark, not the list
    ms->close();
    const AcDbObjectId copy = onlyMark(out);
    ASSERT_FALSE(copy.isNull());
    const Campos after = fieldsOf(copy);
    expectSame(after, before);
    EXPECT_TRUE(after.lista.isNull());
    // The style record comes along into the new database, while the list pointer is cleared. A
    // pointer left on the source drawing would dangle once that drawing is closed.
    EXPECT_EQ(after.estilo.database(), out);
    EXPECT_EQ(nameOf(after.estilo), L"MARCAS");
    KvMarca* mark = nullptr;
    ASSERT_EQ(acdbOpenObject(mark, copy, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(mark->ownerId(), out->modelSpaceId());
    mark->close();
  }
  delete out;
  // Clearing the copy's pointer must not reach back to the source mark.
  EXPECT_EQ(fieldsOf(id).lista, lista);
}

TEST_F(KvMarcaTest, GripsSnapsAndTransforms) {
  AcGePoint3d a(0, 0, 0), b(10, 10, 0);
  const AcDbObjectId id = append(new KvMarca(a, b, L"7"));
  KvMarca* mark = nullptr;
  ASSERT_EQ(acdbOpenObject(mark, id, AcDb::kForWrite), Acad::eOk);
  AcGePoint3dArray grips;
  AcDbIntArray modes, geom;
  mark->getGripPoints(grips, modes, geom);
  // The grips are the start and the knee; the end of the shoulder has none, as it is derived from
  // the knee.
  ASSERT_EQ(grips.length(), 2);
  EXPECT_EQ(grips[0], a);
  EXPECT_EQ(grips[1], b);

  // An answer depends on both the mode and the marker. Marker 2 gives the leader's ends and its
  // middle, (0, 0) to (10, 10) making (5, 5); marker 5 gives the insertion point at the start. A
  // centre snap, or an end snap with marker 0, adds no point, which is not an error.
  const struct {
    AcDb::OsnapMode mode;
    Adesk::GsMarker marker;
    std::vector<AcGePoint3d> points;
  } snaps[] = {{AcDb::kOsModeEnd, 2, {a, b}},
               {AcDb::kOsModeMid, 2, {AcGePoint3d(5, 5, 0)}},
               {AcDb::kOsModeIns, 5, {a}},
               {AcDb::kOsModeCen, 2, {}},
               {AcDb::kOsModeEnd, 0, {}}};
  for (const auto& s : snaps) {
    AcGePoint3dArray points;
    AcDbIntArray ids;
    mark->getOsnapPoints(s.mode, s.marker, a, a, AcGeMatrix3d(), points, ids);
    ASSERT_EQ(points.length(), static_cast<int>(s.points.size())) << s.mode << " " << s.marker;
    for (size_t i = 0; i < s.points.size(); ++i)
      EXPECT_EQ(points[static_cast<int>(i)], s.points[i]);
  }

  // The knee moves alone; the shoulder follows it.
  AcDbIntArray knee;
  // Indexes follow the order of getGripPoints: 0 is the start, 1 the knee.
  knee.append(1);
  mark->moveGripPointsAt(knee, AcGeVector3d(10, 0, 0));
  Campos f(mark);
  EXPECT_EQ(f.ini, a);
  EXPECT_EQ(f.next, AcGePoint3d(20, 10, 0));
  // The shoulder is 1 long at scale 1: the knee goes from x 10 to 20, the end to 21.
  EXPECT_EQ(f.fim, AcGePoint3d(21, 10, 0));
  // An empty index list moves nothing.
  mark->moveGripPointsAt(AcDbIntArray(), AcGeVector3d(5, 5, 0));
  EXPECT_EQ(Campos(mark).next, AcGePoint3d(20, 10, 0));

  // Scaling also multiplies the mark's own scale, so the shoulder grows from 1 to 2 and ends at 42
  // with the knee at 40. The translation below leaves the scale alone.
  mark->transformBy(AcGeMatrix3d::scaling(2.0));
  f = Campos(mark);
  EXPECT_EQ(f.escala, 2.0);
  EXPECT_EQ(f.next, AcGePoint3d(40, 20, 0));
  EXPECT_EQ(f.fim, AcGePoint3d(42, 20, 0));
  mark->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 0)));
  f = Campos(mark);
  EXPECT_EQ(f.ini, AcGePoint3d(1, 1, 0));
  EXPECT_EQ(f.escala, 2.0);

  // A transformed copy starts from the format file: no list, no style record.
  mark->setListaDeMaterial(AcDbSoftPointerId(id));
  // The link set above gives the copy something to drop. Its points are those of the mark moved by
  // 5 in y, so the knee goes from (41, 21) to (41, 26), but its scale is back at 1 although the
  // mark has 2.
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(mark->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0)), copy),
            Acad::eOk);
  mark->close();
  const Campos c(KvMarca::cast(copy));
  EXPECT_EQ(c.ini, AcGePoint3d(1, 6, 0));
  EXPECT_EQ(c.next, AcGePoint3d(41, 26, 0));
  EXPECT_EQ(c.escala, 1.0);
  EXPECT_TRUE(c.lista.isNull());
  EXPECT_TRUE(c.estilo.isNull());
  EXPECT_EQ(c.texto, L"7");
  // The copy was not added to a database, so it still belongs to the test.
  delete copy;
}

TEST_F(KvMarcaTest, AMarkAsReactorNeverErasesItsList) {
  const AcDbObjectId lista = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId watched =
      append(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1));
  AcGePoint3d a(0, 0, 0), b(10, 10, 0);
  auto* m = new KvMarca(a, b, L"7");
  // The mark is not in a database yet, so it can be set without being opened.
  m->setListaDeMaterial(AcDbSoftPointerId(lista));
  const AcDbObjectId id = append(m);
  AcDbEntity* circle = nullptr;
  ASSERT_EQ(acdbOpenObject(circle, watched, AcDb::kForWrite), Acad::eOk);
  // The mark is told about the circle, which is not its list. This separates the reaction to an
  // erased object from the list itself.
  circle->addPersistentReactor(id);
  circle->close();
  ASSERT_EQ(acdbOpenObject(circle, watched, AcDb::kForWrite), Acad::eOk);
  circle->erase();
  circle->close();
  EXPECT_FALSE(lista.isErased());
  // The notification clears the mark's link even though a different object was erased; the list
  // stays in the drawing.
  EXPECT_TRUE(fieldsOf(id).lista.isNull());
}

TEST_F(KvMarcaTest, ListingNamesTheStartAndShoulderEnd) {
  AcGePoint3d a(1, 2, 0), b(10, 12, 0);
  const AcDbObjectId id = append(new KvMarca(a, b, L"7"));
  KvMarca* mark = nullptr;
  ASSERT_EQ(acdbOpenObject(mark, id, AcDb::kForRead), Acad::eOk);
  // Empties the captured output, so the search below sees just this listing.
  kved::clearTranscript();
  mark->list();
  mark->close();
  // The end point is the end of the shoulder, x 11, and not the knee at x 10 that the constructor
  // was given.
  EXPECT_NE(kved::transcript().find(L"Start point X : 1.000000\tY : 2.000000\n"
                                    L"End point   X : 11.000000\tY : 12.000000"),
            std::wstring::npos)
      << kved::transcript();
}

}  // namespace
