// Whole drawings out to DXF and back: the same entities, custom records, xdata, tables and
// dictionaries; files of other writers (R12 without handles or markers, R2000 in code page
// 1252) and of unknown classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "DxfSample.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/AcDbMInsertBlock.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "db/EntityFields.h"
#include "db/EntityLists.h"
#include "db/FileAccess.h"
#include "db/MemoryDxfFiler.h"
#include "db/StandardEntities.h"
#include "src/DimensionArrows.h"

namespace {

// Keeps ASCII and turns each character from 0x80 up into '?', so "vão" becomes "v?o". Two texts
// that differ in just such a character come out equal; the encoding tests therefore compare the
// wide strings themselves and use this only for names, paths and messages.
std::string narrow(const std::wstring& w) {
  std::string out;
  for (wchar_t c : w) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Gives "0" for a null id, since a null id has no handle to ask for. A reference to an erased
// object gets a mark behind its handle, so it cannot compare equal to the same reference while the
// object was alive.
std::string handleText(AcDbObjectId id) {
  if (id.isNull()) return "0";
  ACHAR text[20];
  id.handle().getIntoAsciiBuffer(text);
  return narrow(text) + (id.isErased() ? "(erased)" : "");
}

// The object's groups as its dxfOutFields gives them, ids as handles.
std::string groupsOf(const AcDbObject* object) {
  // The object writes its groups into memory. The filer then stands behind the last one, and
  // without the rewind the loop below would find nothing to read.
  kvdb::MemoryDxfFiler filer;
  object->dxfOutFields(&filer);
  filer.rewind();
  std::ostringstream out;
  resbuf item;
  // Seventeen significant digits are enough to tell any two different doubles apart, so comparing
  // the resulting strings is as strict as comparing the numbers bit for bit, apart from NaNs.
  out.precision(17);
  while (filer.readItem(&item) == Acad::eOk) {
    kvdb::DxfGroup g;
    kvdb::groupFromResbuf(item, g);
    out << "(" << g.code << " ";
    switch (g.kind()) {
      case kvdb::DxfValueKind::kString:
        out << narrow(g.text);
        break;
      case kvdb::DxfValueKind::kPoint:
        out << g.point.x << "," << g.point.y << "," << g.point.z;
        break;
      case kvdb::DxfValueKind::kDouble:
        out << g.real;
        break;
      case kvdb::DxfValueKind::kObjectId:
        out << handleText(g.id);
        break;
      case kvdb::DxfValueKind::kBinary:
        // Binary groups are compared by length alone: two chunks of equal size with different
        // bytes give the same text here.
        out << g.bytes.size() << " bytes";
        break;
      default:
        out << g.integer;
        break;
    }
    out << ")";
  }
  // A null application name asks for the xdata of all applications in one chain. The chain belongs
  // to the caller, which is why it is released below once its items are printed.
  resbuf* xd = object->xData(nullptr);
  for (const resbuf* rb = xd; rb; rb = rb->rbnext) {
    out << " [" << rb->restype << " ";
    // The group code decides which member of the value union was filled, so the branch must match
    // the code: a point for 1010, a double for 1040, a short for 1070, a long for 1071. The last
    // branch reads text, such as the application name of 1001, and prints a null string as empty.
    if (rb->restype == 1010)
      out << rb->resval.rpoint[0] << "," << rb->resval.rpoint[1] << "," << rb->resval.rpoint[2];
    else if (rb->restype == 1040)
      out << rb->resval.rreal;
    else if (rb->restype == 1070)
      out << rb->resval.rint;
    else if (rb->restype == 1071)
      out << rb->resval.rlong;
    else
      out << narrow(rb->resval.rstring ? rb->resval.rstring : L"");
    out << "]";
  }
  if (xd) acutRelRb(xd);
  // Only the presence of an extension dictionary is noted, not its handle or its entries, so two
  // objects whose dictionaries hold different things still give the same text.
  if (!object->extensionDictionary().isNull()) out << " xdict";
  return out.str();
}

// Every entity of every block, the parts of complex entities after their head.
std::vector<std::string> content(AcDbDatabase* db) {
  // The lines follow the order of the block table and, within a block, the order of its entities.
  // Two drawings thus compare equal only when that order survived as well, not just the set of
  // objects.
  std::vector<std::string> lines;
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray records = table->recordIds();
  table->close();
  for (int i = 0; i < records.length(); ++i) {
    AcDbBlockTableRecord* block = nullptr;
    // A record that does not open is left out without a failure. If that happens on one side only,
    // the lists differ in length, which the callers' comparison shows.
    if (acdbOpenObject(block, records[i], AcDb::kForRead) != Acad::eOk) continue;
    lines.push_back("BLOCK " + narrow(block->name()) + " at " + std::to_string(block->origin().x));
    const AcDbObjectIdArray ids = block->entityIds();
    // The ids were copied out first, so the block can be closed before its entities are opened.
    // Nothing may stay open past this function, because TearDown fails a test that leaves an open
    // object behind.
    block->close();
    for (int k = 0; k < ids.length(); ++k) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, ids[k], AcDb::kForRead) != Acad::eOk) continue;
      lines.push_back(std::string(narrow(e->isA()->name())) + " " + groupsOf(e));
      AcDbObjectIdArray parts;
      // The three casts exclude one another, so at most one fills the list and any other entity
      // leaves it empty. The head has to be open for this; the parts are opened by id after it is
      // closed.
      if (auto* p = AcDb2dPolyline::cast(e)) parts = p->vertexIds();
      if (auto* p = AcDb3dPolyline::cast(e)) parts = p->vertexIds();
      if (auto* r = AcDbBlockReference::cast(e)) {
        std::unique_ptr<AcDbObjectIterator> it(r->attributeIterator());
        for (; !it->done(); it->step()) parts.append(it->objectId());
      }
      e->close();
      for (int p = 0; p < parts.length(); ++p) {
        AcDbEntity* part = nullptr;
        if (acdbOpenAcDbEntity(part, parts[p], AcDb::kForRead) != Acad::eOk) continue;
        // A part's own handle and owner are renumbered with it; its fields are what counts.
        std::string text = groupsOf(part);
        // Cuts the first group off: "(5 2A)(8 0)" becomes "(8 0)". If the text holds no closing
        // parenthesis, find gives npos, and adding 1 wraps it to 0, so the whole text is kept.
        text = text.substr(text.find(")") + 1);
        lines.push_back("  " + std::string(narrow(part->isA()->name())) + text);
        part->close();
      }
    }
  }
  return lines;
}

// Gives each test its own fresh drawing as the working database and watches how it handles
// objects: leaving one open, or breaking a rule the library records as a protocol error, fails the
// test even when its own expectations hold. The helpers write, read and append with those checks
// in mind.
class DxfRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dxfsample::init();
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    // Cleared last, so that errors recorded by an earlier test or while this drawing was being set
    // up are not charged to the test about to run.
    kvdb::clearProtocolErrors();
  }
  void TearDown() override {
    EXPECT_TRUE(kvdb::openObjects().empty()) << "objects left open";
    for (const std::wstring& line : kvdb::protocolErrors()) ADD_FAILURE() << narrow(line);
    // The fixture, and db with it, is destroyed only after TearDown. Taking the working database
    // away here keeps the host from holding a pointer to a deleted drawing until the next test
    // sets its own.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  // A failed write is recorded as a test failure together with the writer's message, but does not
  // stop the test: the caller goes on with whatever text there is. Tests that expect a refusal
  // call writeDxf directly.
  std::string write(AcDbDatabase* from, const kvdxf::DxfWriteOptions& options = {}) {
    std::string text;
    std::wstring error;
    EXPECT_EQ(kvdxf::writeDxf(from, text, options, &error), Acad::eOk) << narrow(error);
    return text;
  }
  // The result is never null, even when reading failed, so callers may dereference it at once; the
  // failure is recorded here. When the caller wants no report a local one takes its place, because
  // the reader's error message is needed either way.
  std::unique_ptr<AcDbDatabase> read(const std::string& text,
                                     kvdxf::DxfReadReport* report = nullptr) {
    auto out = std::make_unique<AcDbDatabase>();
    kvdxf::DxfReadReport local;
    kvdxf::DxfReadReport& r = report ? *report : local;
    EXPECT_EQ(kvdxf::readDxf(out.get(), text, &r), Acad::eOk) << narrow(r.error);
    return out;
  }

  // The entity must be new and not yet in a drawing. Once appended it belongs to the database but
  // is still open, so it is closed here and must not be deleted by the test. The ASSERT leaves
  // only this helper: the calling test continues after a failure.
  void append(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ms->appendAcDbEntity(e);
    ms->close();
    e->close();
  }

  std::unique_ptr<AcDbDatabase> db;
};

TEST_F(DxfRoundTripTest, WholeDrawingComesBackWithTheSameObjects) {
  dxfsample::build(db.get());
  const std::string text = write(db.get());
  kvdxf::DxfReadReport report;
  auto back = read(text, &report);
  EXPECT_TRUE(report.repairs.empty())
      << narrow(report.repairs.empty() ? L"" : report.repairs.front());
  const auto before = content(db.get());
  const auto after = content(back.get());
  // Stops the test on different lengths, since the loop below indexes the second list by the
  // positions of the first.
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]);

  // Tables, header and dictionaries.
  AcDbObjectId layer = kvdb::findRecord(back->layerTableId(), L"KV_COTA");
  ASSERT_FALSE(layer.isNull());
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->color().colorIndex(), 1);
  EXPECT_EQ(kvdb::recordName(rec->linetypeObjectId()), AcString(L"Continuous"));
  rec->close();
  EXPECT_FALSE(kvdb::findRecord(back->regAppTableId(), L"KV_BARRA").isNull());
  EXPECT_FALSE(kvdb::findRecord(back->dimStyleTableId(), L"ISO-25").isNull());
  // The seed is the next handle to give out. It may come back higher than it was but not lower:
  // below the original, a new object could be given a handle that an object in the drawing already
  // has.
  EXPECT_EQ(back->handseed() < db->handseed(), false);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(back->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  AcDbObjectId dictId;
  EXPECT_EQ(nod->getAt(L"KV__DICT", dictId), Acad::eOk);
  nod->close();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(dict->has(L"KV__ENTITYREATOR"));
  dict->close();
  EXPECT_FALSE(back->layoutDictionaryId().isNull());

  // The custom class is announced with its instance count.
  EXPECT_NE(text.find("CLASS\r\n  1\r\nKV_DXFTESTENTITY\r\n  2\r\nKvDxfTestEntity\r\n  "
                      "3\r\nKvDbTests\r\n 90\r\n0\r\n 91\r\n1\r\n"),
            std::string::npos);
  // The header still names code page 1252 although text of this version goes out as UTF-8, as the
  // test of unknown classes shows with the bytes C3 A7 for one letter.
  EXPECT_NE(text.find("$ACADVER\r\n  1\r\nAC1024"), std::string::npos);
  EXPECT_NE(text.find("$DWGCODEPAGE\r\n  3\r\nANSI_1252"), std::string::npos);
}

// The text a drawing gives is kept in the source tree and compared byte for byte, so that a
// faster writer cannot change a digit unnoticed: one of every entity, and a block placed
// turned, scaled and mirrored (the header's extents), with arcs at odd angles.
// KV_UPDATE_GOLDEN=1 writes it afresh when the text is meant to change.
TEST_F(DxfRoundTripTest, TheTextIsTheSameByteForByte) {
  dxfsample::build(db.get());
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"KV_PLACA");
  // An origin away from zero makes the extents depend on it: a point of the block has the origin
  // taken off before it is scaled, turned and moved to the insertion point.
  block->setOrigin(AcGePoint3d(0.3, -0.7, 0));
  AcDbObjectId blockId;
  // The table now owns the block, yet the pointer stays open for writing. The entities are
  // appended through it after the table is closed, and it must be closed itself before references
  // are made to it.
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  for (AcDbEntity* e :
       {static_cast<AcDbEntity*>(
            new AcDbLine(AcGePoint3d(0.1, 0.2, 0), AcGePoint3d(12.7, 3.3, 0.4))),
        static_cast<AcDbEntity*>(
            new AcDbCircle(AcGePoint3d(2.2, 1.1, 0), AcGeVector3d::kZAxis, 0.83)),
        static_cast<AcDbEntity*>(new AcDbArc(AcGePoint3d(5, 5, 0), 1.7, 0.1, 4.0))}) {
    ASSERT_EQ(block->appendAcDbEntity(e), Acad::eOk);
    e->close();
  }
  block->close();
  // The second row mirrors: with -1.3 the factors become x -1.3, y 1.3 and z 1, because only x
  // keeps the sign. The first row scales evenly by 2.5, the last leaves the block as it is and
  // only moves it.
  const struct {
    double x, y, rotation, scale;
  } placements[] = {{1000.1, 2000.3, 0.7, 2.5}, {-3000.7, 17.9, 2.9, -1.3}, {55.5, -4321.1, 0, 1}};
  for (const auto& p : placements) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(p.x, p.y, 0), blockId);
    ref->setRotation(p.rotation);
    ref->setScaleFactors(AcGeScale3d(p.scale, std::fabs(p.scale), 1));
    append(ref);
  }
  // Each value serves as radius and start angle, and three times it as end angle. For 5.5 the arc
  // is centred at (55, -5.5) and runs from 5.5 to 16.5 radians, an end more than two full turns
  // from zero, so normalising of angles shows in the digits.
  for (double start : {0.123456789, 1.0 / 3, M_PI / 7, 5.5})
    append(new AcDbArc(AcGePoint3d(start * 10, -start, 0), start, start, start * 3));
  const std::string text = write(db.get());
  const std::string path = KV_TEST_SOURCE_DIR "/tests/dxf/sample.dxf";
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // same path is opened for reading below. A run that updates the file thus compares the text with
  // what it just wrote. Binary mode keeps the CR LF pairs as they are.
  if (std::getenv("KV_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << text;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text == kept) return;
  // The first line that differs, to show what changed.
  size_t at = 0, line = 1;
  while (at < text.size() && at < kept.size() && text[at] == kept[at]) line += text[at++] == '\n';
  const size_t from = text.rfind('\n', at ? at - 1 : 0);
  const size_t begin = from == std::string::npos ? 0 : from + 1;
  ADD_FAILURE() << "line " << line << ": '" << text.substr(begin, text.find('\r', begin) - begin)
                << "', kept '" << kept.substr(begin, kept.find('\r', begin) - begin) << "'";
}

TEST_F(DxfRoundTripTest, ASecondRoundTripChangesNothing) {
  dxfsample::build(db.get());
  auto once = read(write(db.get()));
  // Compared with the first copy and not with the original: whatever form one trip settles on, a
  // second trip must leave it alone. A value that drifts a little each time shows up here.
  auto twice = read(write(once.get()));
  EXPECT_EQ(content(once.get()), content(twice.get()));
  EXPECT_EQ(dxfsample::entityCounts(once.get()), dxfsample::entityCounts(twice.get()));
}

// A dimension's block, its text height (an override of DIMSCALE), its arrow (an override
// naming a block, by its handle) and its text override come back from the drawing file and
// from DXF, and it goes on drawing into that block.
TEST_F(DxfRoundTripTest, ADimensionKeepsItsBlockHeightAndOverride) {
  {
    AcDbDimStyleTableRecord* current = nullptr;
    ASSERT_EQ(acdbOpenObject(current, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
    // Without decimals the measurement prints as 5980, which the expected text below relies on.
    // The change is made in the style itself, before the dimension exists, so it is no override of
    // the dimension.
    current->setDimdec(0);
    current->close();
  }
  // The angle is 0, so the measured length is the distance along x, 5980. The "<>" in the text
  // stands for that measurement, and the drawn text becomes "5980 ; vão".
  auto* made = new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(5980, 0, 0),
                                        AcGePoint3d(0, 500, 0), L"<> ; vão");
  made->setDatabaseDefaults(db.get());
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForRead), Acad::eOk);
  // A style record that belongs to no drawing, used as a carrier of values: it starts as a copy of
  // the current style, has three of them changed, and is handed to the dimension. The style in the
  // drawing is left as it was.
  AcDbDimStyleTableRecord values;
  values.copyFrom(style);
  style->close();
  values.setDimscale(20);
  // Zero has to come back as a value somebody set, not be taken for one that is missing and filled
  // from the style; the check on both copies below expects exactly 0.
  values.setDimasz(0);
  const AcDbObjectId tick = kvdb::arrowBlock(db.get(), L"_ARCHTICK", true);
  values.setDimblk(tick);
  ASSERT_EQ(made->setDimstyleData(&values), Acad::eOk);
  append(made);
  // The arrow's block goes out as a block of the drawing, and the override as its handle.
  {
    const std::string text = write(db.get());
    EXPECT_NE(text.find("  2\r\n_ArchTick\r\n"), std::string::npos);
    ACHAR handle[20];
    tick.handle().getIntoAsciiBuffer(handle);
    // An override is a pair in the xdata: a 1070 with the group code of the variable, 342 for the
    // arrow block, then its value. The value is a handle, so it goes out under 1005.
    EXPECT_NE(text.find("1070\r\n342\r\n1005\r\n" + narrow(handle) + "\r\n"), std::string::npos);
  }
  // The dimension's block name, MText and height, and the block that name finds.
  struct Shown {
    std::wstring block, text;
    double height = 0;
    bool operator==(const Shown&) const = default;
  };
  // Expects the dimension to be the first entity of model space. On any failure it returns what it
  // has so far, so an empty block name means the dimension or its block could not be opened. Each
  // object is closed before the next is opened.
  auto shown = [](AcDbDatabase* in) {
    Shown out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, in->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    AcDbDimension* dim = nullptr;
    if (ids.isEmpty() || acdbOpenObject(dim, ids[0], AcDb::kForRead) != Acad::eOk) return out;
    AcDbObjectId blockId = dim->dimBlockId();
    dim->close();
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return out;
    out.block = block->name();
    const AcDbObjectIdArray parts = block->entityIds();
    block->close();
    for (int i = 0; i < parts.length(); ++i) {
      AcDbMText* text = nullptr;
      // Opening as MText fails for the lines and other parts of the dimension's block, which are
      // skipped that way. The block is expected to hold one text; of several, the last would be
      // reported.
      if (acdbOpenObject(text, parts[i], AcDb::kForRead) != Acad::eOk) continue;
      out.text = text->contents();
      out.height = text->textHeight();
      text->close();
    }
    return out;
  };
  const Shown before = shown(db.get());
  EXPECT_EQ(before.text, L"5980 ; vão");
  // The drawn height is the style's text height times the scale: 2.5 times the override of 20.
  EXPECT_DOUBLE_EQ(before.height, 50);

  const std::string path = ::testing::TempDir() + "/dimension_block.kvd";
  ASSERT_EQ(db->saveAs(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  // Built without a default drawing, because readDwgFile fills the database itself and needs it
  // empty.
  AcDbDatabase reopened(false, false);
  ASSERT_EQ(reopened.readDwgFile(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  auto fromDxf = read(write(db.get()));
  for (AcDbDatabase* back : {&reopened, fromDxf.get()}) {
    EXPECT_EQ(shown(back), before);
    // The overrides read back as the values the dimension is drawn with.
    {
      AcDbBlockTableRecord* space = nullptr;
      ASSERT_EQ(acdbOpenObject(space, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
      const AcDbObjectId first = space->entityIds()[0];
      space->close();
      AcDbDimension* read = nullptr;
      ASSERT_EQ(acdbOpenObject(read, first, AcDb::kForRead), Acad::eOk);
      AcDbDimStyleTableRecord* data = nullptr;
      // The call makes a new style record holding the style's values with the overrides applied,
      // and the caller must delete it. That it has no database, checked below, is what allows a
      // plain delete. The dimension is closed before the ASSERT on the pointer, so a failure
      // leaves nothing open.
      EXPECT_EQ(read->getDimstyleData(data), Acad::eOk);
      read->close();
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->database(), nullptr);
      EXPECT_DOUBLE_EQ(data->dimscale(), 20);
      EXPECT_DOUBLE_EQ(data->dimasz(), 0);
      EXPECT_DOUBLE_EQ(data->dimtxt(), values.dimtxt());
      // Ids belong to one database, so the arrow is compared with the block of that name in the
      // drawing read back, not with the id held in tick.
      EXPECT_EQ(data->dimblk(), kvdb::arrowBlock(back, L"_ARCHTICK", false));
      EXPECT_STREQ(kvdb::arrowName(data->dimblk()).kwszPtr(), L"ArchTick");
      delete data;
    }
    // Changed there, it draws into the same block with its override kept.
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectId id = ms->entityIds()[0];
    ms->close();
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
    // Doubling the geometry doubles the measurement, 5980 to 11960, but not the text: its height
    // comes from the overridden scale and the style, so it stays 50. Had the override been lost,
    // the redrawn text would have a different height.
    dim->transformBy(AcGeMatrix3d::scaling(2.0));
    dim->close();
    // Read only after the dimension is closed, when its block has been drawn again. The same block
    // name then shows that the old block was reused and no second one made beside it.
    const Shown after = shown(back);
    EXPECT_EQ(after.block, before.block);
    EXPECT_EQ(after.text, L"11960 ; vão");
    EXPECT_DOUBLE_EQ(after.height, 50);
  }
}

// Other programs print what the header's extents and limits give.
TEST_F(DxfRoundTripTest, TheHeaderGivesTheExtentsAndLimits) {
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0)));
  // The two lines are chosen so that no single one gives the box. The least x, -2, and the
  // greatest y and z, 8 and 1, come from this one; the least y, 0, and the greatest x, 10, come
  // from the other. The result is (-2, 0, 0) to (10, 8, 1).
  append(new AcDbLine(AcGePoint3d(-2, 1, 1), AcGePoint3d(3, 8, 0)));
  resbuf limit;
  limit.rbnext = nullptr;
  limit.restype = RT3DPOINT;
  limit.resval.rpoint[0] = 841;
  limit.resval.rpoint[1] = 594;
  limit.resval.rpoint[2] = 0;
  ASSERT_EQ(kvdb::setHeaderVar(db.get(), L"limmax", limit), Acad::eOk);
  const std::string text = write(db.get());
  for (const char* name : {"$LIMMIN", "$LIMMAX", "$PLIMMIN", "$PLIMMAX"}) {
    // The group code 10 is part of the search, so a match is the variable itself with its first
    // coordinate. The value is then cut off at the next group 9, which starts the following
    // variable; otherwise the check for a z would look into its neighbours.
    const size_t at = text.find(std::string(name) + "\r\n 10\r\n");
    ASSERT_NE(at, std::string::npos) << name;
    // Points of the plane: x and y only.
    const std::string value = text.substr(at, text.find("  9\r\n", at) - at);
    EXPECT_NE(value.find(" 20\r\n"), std::string::npos) << value;
    EXPECT_EQ(value.find(" 30\r\n"), std::string::npos) << value;
  }
  kvdxf::DxfReadReport report;
  auto back = read(text, &report);
  EXPECT_TRUE(report.repairs.empty())
      << narrow(report.repairs.empty() ? L"" : report.repairs.front());
  EXPECT_EQ(back->extmin(), AcGePoint3d(-2, 0, 0));
  EXPECT_EQ(back->extmax(), AcGePoint3d(10, 8, 1));
  resbuf got;
  ASSERT_EQ(kvdb::getHeaderVar(back.get(), L"limmax", got), Acad::eOk);
  EXPECT_EQ(got.resval.rpoint[0], 841);
  EXPECT_EQ(got.resval.rpoint[1], 594);
}

TEST_F(DxfRoundTripTest, ReadingReplacesTheDrawingAndKeepsHandles) {
  dxfsample::build(db.get());
  const std::string text = write(db.get());
  AcDbDatabase target;
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(&target, text, &report), Acad::eOk) << narrow(report.error);
  EXPECT_EQ(dxfsample::entityCounts(&target), dxfsample::entityCounts(db.get()));
  // Handles pass between programs as text: they survive the exchange.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectId first = ms->entityIds()[0];
  ms->close();
  AcDbObjectId same;
  // The false forbids making an id for an unknown handle, so a handle that did not survive the
  // trip is an error here and not a fresh, empty id.
  ASSERT_EQ(target.getAcDbObjectId(same, false, first.handle()), Acad::eOk);
  // Opened as a line and not as any entity, so the handle must lead to an object of the right
  // class, not merely to something that was given the same number.
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, same, AcDb::kForRead), Acad::eOk);
  line->close();
}

TEST_F(DxfRoundTripTest, CustomEntitiesCanGoOutAsWhatTheyDraw) {
  dxfsample::build(db.get());
  auto* leader = new AcDbLeader;
  leader->appendVertex(AcGePoint3d(0, 0, 0));
  // Three vertices make two segments; the count of lines below depends on it.
  leader->appendVertex(AcGePoint3d(30, 20, 0));
  leader->appendVertex(AcGePoint3d(50, 20, 0));
  append(leader);
  kvdxf::DxfWriteOptions options;
  options.explodeCustomEntities = true;
  const std::string text = write(db.get(), options);
  EXPECT_EQ(text.find("KV_DXFTESTENTITY"), std::string::npos);
  // Viewers pass over blocks named "*D": a plain drawing has none.
  std::istringstream lines(text);
  // A position of 0 from rfind with start 0 means the line begins with "*D"; the same letters
  // further along do not count. The lines still end in a carriage return, which does not matter
  // for a test of the beginning.
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("*D", 0), 0u) << line;
  auto back = read(text);
  auto inModel = [](AcDbDatabase* d) {
    std::map<std::wstring, int> counts;
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, d->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = space->entityIds();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      // Counts by DXF name and falls back to the class name for a class that has none. The maps
      // are read with [] below, which gives 0 for a kind that does not occur.
      ++counts[e->isA()->dxfName() ? e->isA()->dxfName() : e->isA()->name()];
      e->close();
    }
    space->close();
    return counts;
  };
  auto counts = inModel(back.get());
  auto original = inModel(db.get());
  EXPECT_EQ(counts[L"KV_DXFTESTENTITY"], 0);
  EXPECT_EQ(counts[L"CIRCLE"], original[L"CIRCLE"] + 1);
  // Dimensions go out as their blocks, leaders as their lines and a filled arrowhead: other
  // viewers draw both again from the drawing's variables, not from their styles.
  ASSERT_GT(original[L"DIMENSION"], 0);
  EXPECT_EQ(counts[L"DIMENSION"], 0);
  EXPECT_EQ(counts[L"LEADER"], 0);
  // Each dimension becomes one reference to its block, so the two counts add up. This also shows
  // that none was dissolved into loose lines, which would upset the count of lines below.
  EXPECT_EQ(counts[L"INSERT"], original[L"INSERT"] + original[L"DIMENSION"]);
  EXPECT_GE(counts[L"SOLID"], original[L"SOLID"] + 1);
  // The sample's leader and this one, two segments each; the custom entity's one line.
  EXPECT_EQ(original[L"LEADER"], 2);
  // The sum is 5 more than before: one line drawn by the custom entity and two leaders of two
  // segments each. A change to what the sample's leader or custom entity draws must be carried
  // over here.
  EXPECT_EQ(counts[L"LINE"], original[L"LINE"] + 1 + 2 * 2);
  // Each insert of a dimension finds its block.
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = space->entityIds();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbBlockReference* ref = nullptr;
    // Opens block references only; other entities fail to open as one and are passed over.
    if (acdbOpenObject(ref, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    EXPECT_FALSE(ref->blockTableRecord().isNull());
    ref->close();
  }
  space->close();
}

// A file is written a piece at a time as the text is made, its header written again at the
// end: it holds the very text writing to memory gives, also when the header grew on the way
// (a handle seed that gained a digit), and a file that cannot be made is reported.
TEST_F(DxfRoundTripTest, AFileHoldsTheTextItsPiecesMake) {
  dxfsample::build(db.get());
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < 25000; ++i) {  // some megabytes: several pieces
    auto* line = new AcDbLine(AcGePoint3d(i * 0.37, i % 97, 0), AcGePoint3d(i, -i * 1.5, 2));
    ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  space->close();
  const char* state = std::getenv("KVHOST_STATE");
  // A variable that is set but empty counts as not set, and the system's temporary folder is used.
  const std::string dir = state && *state ? state : ::testing::TempDir();
  std::error_code made;
  // The form with an error code does not throw, and a folder that exists already is no error.
  std::filesystem::create_directories(dir, made);
  ASSERT_FALSE(made) << made.message();
  const std::string path = dir + "/pieces.dxf";
  const std::wstring file(path.begin(), path.end());
  struct Case {
    const char* what;
    // The plain case must run first: the raised seed stays in the drawing, so a later run without
    // it would no longer have a header of constant size.
    bool growingSeed;
  } cases[] = {{"header kept its size", false}, {"header grew", true}};
  for (const Case& c : cases) {
    kvdxf::DxfWriteOptions options;
    options.explodeCustomEntities = c.growingSeed;
    // Block markers and exploded pieces take handles while the text is written.
    if (c.growingSeed) {
      // From FFFD only three handles are left before 10000, and the markers and exploded pieces
      // take more than that. The seed is therefore five digits long at the end where it was four
      // at the start, and the header no longer fits the room it first had.
      ASSERT_EQ(db->setHandseed(AcDbHandle(0xFFFDull)), Acad::eOk);
    }
    const std::string text = write(db.get(), options);
    // Guards the test itself: above 3 MiB the text cannot pass as one small piece. If the writer's
    // numbers become shorter, more lines are needed above.
    ASSERT_GT(text.size(), 3u << 20);
    std::wstring error;
    ASSERT_EQ(kvdxf::writeDxfFile(db.get(), file.c_str(), options, &error), Acad::eOk)
        << narrow(error);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // Compared inside EXPECT_TRUE, so a failure prints the name of the case and not two texts of
    // several megabytes.
    EXPECT_TRUE(written == text) << c.what;
  }
  // The folder in this path does not exist, and the writer is not expected to make it: it must
  // report the file as inaccessible and say so in the message.
  const std::wstring missing = file.substr(0, file.rfind(L'/')) + L"/no such folder/pieces.dxf";
  std::wstring error;
  EXPECT_EQ(kvdxf::writeDxfFile(db.get(), missing.c_str(), {}, &error), Acad::eFileAccessErr);
  EXPECT_NE(error.find(L"cannot write the file"), std::wstring::npos);
}

TEST_F(DxfRoundTripTest, ValuesNoFileCanHoldAreRefused) {
  // NaN has no form in a DXF number, so the whole write is refused, not just this entity, and the
  // message has to say why.
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(std::nan(""), 0, 0)));
  std::string text;
  std::wstring error;
  EXPECT_EQ(kvdxf::writeDxf(db.get(), text, {}, &error), Acad::eInvalidInput);
  EXPECT_NE(error.find(L"not a number"), std::wstring::npos);
}

// Numbers go out in the shortest form that reads back as the same value, with a point or an
// exponent: whole numbers as their digits unless the exponent form is shorter.
TEST_F(DxfRoundTripTest, NumbersGoOutInTheirShortestExactForm) {
  // The lengths are compared before ".0" is added, and a tie goes to the plain digits. 10000 and
  // 1e+04 are both five characters, so the digits win; 100000 is six against five for 1e+05. In
  // the same way 1200000 ties with 1.2e+06, while 12000000 loses to 1.2e+07. Negative zero keeps
  // its sign.
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.0, "0.0"},
               {-0.0, "-0.0"},
               {1.0, "1.0"},
               {-7.0, "-7.0"},
               {120.0, "120.0"},
               {10000.0, "10000.0"},
               {100000.0, "1e+05"},
               {-100000.0, "-1e+05"},
               {123000.0, "123000.0"},
               {1200000.0, "1200000.0"},
               {12000000.0, "1.2e+07"},
               {-2999.0, "-2999.0"},
               {999999999999999.0, "999999999999999.0"},
               {1e15, "1e+15"},
               {0.25, "0.25"},
               {1e300, "1e+300"}};
  for (const auto& c : cases)
    append(new AcDbLine(AcGePoint3d(c.value, 0, 0), AcGePoint3d(1, 1, 0)));
  const std::string text = write(db.get());
  // Searches for the marker of a line followed directly by its first group 10, so the text is
  // matched as the x of a start point and with its line end: "1.0" cannot be found inside "1.05".
  for (const auto& c : cases)
    EXPECT_NE(text.find(std::string("AcDbLine\r\n 10\r\n") + c.text + "\r\n"), std::string::npos)
        << c.text;
}

}  // namespace

namespace {

// Files of other writers and versions.
class DxfForeignFileTest : public DxfRoundTripTest {};

TEST_F(DxfForeignFileTest, AnR12FileWithoutHandlesOrMarkersComesIn) {
  // Uses bare line feeds where the writer makes CR LF, and has no TABLES section at all, so the
  // reader must supply layers and handles itself. The arc and text give angles in degrees, and the
  // text has one byte above 0x7F.
  const std::string r12 =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nPECA\n 70\n0\n 10\n0.0\n 20\n0.0\n "
      "30\n0.0\n"
      "  0\nCIRCLE\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n0.5\n  0\nENDBLK\n  8\n0\n  "
      "0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  8\nVIGAS\n 62\n3\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n10.0\n 21\n0.0\n 31\n0.0\n"
      "  0\nARC\n  8\nVIGAS\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.0\n 50\n90.0\n 51\n180.0\n"
      "  0\nTEXT\n  8\n0\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n2.5\n  1\nViga \xE7\n 50\n30.0\n"
      "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n1\n"
      "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  0\nVERTEX\n  8\n0\n 10\n5.0\n "
      "20\n0.0\n 30\n0.0\n 42\n0.5\n"
      "  0\nVERTEX\n  8\n0\n 10\n5.0\n 20\n5.0\n 30\n0.0\n  0\nSEQEND\n  8\n0\n"
      "  0\nINSERT\n  8\n0\n  2\nPECA\n 10\n20.0\n 20\n0.0\n 30\n0.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  kvdxf::DxfReadReport report;
  auto back = read(r12, &report);
  auto counts = dxfsample::entityCounts(back.get());
  EXPECT_EQ(counts[L"LINE"], 1);
  EXPECT_EQ(counts[L"ARC"], 1);
  EXPECT_EQ(counts[L"TEXT"], 1);
  EXPECT_EQ(counts[L"POLYLINE"], 1);
  EXPECT_EQ(counts[L"INSERT"], 1);
  // The circle stands only inside the block PECA, so the counts cover the entities of blocks as
  // well as those of model space.
  EXPECT_EQ(counts[L"CIRCLE"], 1);
  // The layer the entities name is made, and reported.
  EXPECT_FALSE(kvdb::findRecord(back->layerTableId(), L"VIGAS").isNull());
  // Layer 0 is named too but exists in every drawing, so VIGAS is the one thing to mend. Two
  // entities name it, yet it is made and reported once.
  ASSERT_EQ(report.repairs.size(), 1u);
  EXPECT_NE(report.repairs[0].find(L"VIGAS"), std::wstring::npos);

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // The entities keep the order of the file, so positions 0 to 3 are the line, the arc, the text
  // and the polyline. The circle is not among them, as it belongs to its block.
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_EQ(line->colorIndex(), 3);
  line->close();
  AcDbArc* arc = nullptr;
  ASSERT_EQ(acdbOpenObject(arc, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(arc->startAngle(), M_PI / 2);  // degrees in the file
  EXPECT_DOUBLE_EQ(arc->endAngle(), M_PI);
  arc->close();
  AcDbText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, ids[2], AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(text->textStringConst(), L"Viga \u00e7");  // code page 1252 before AC1021
  EXPECT_DOUBLE_EQ(text->rotation(), M_PI / 6);
  text->close();
  AcDb2dPolyline* pline = nullptr;
  ASSERT_EQ(acdbOpenObject(pline, ids[3], AcDb::kForRead), Acad::eOk);
  // The closing flag does not add a vertex: three VERTEX records give three vertices, and the
  // SEQEND is not counted as one.
  EXPECT_EQ(pline->vertexIds().length(), 3);
  EXPECT_TRUE(pline->isClosed());
  pline->close();
}

// What later versions hold apart, an R12 file gives by names and flags: its layout blocks,
// meshes of vertices and a grid of references all come in whole and go out as later
// versions write them.
TEST_F(DxfForeignFileTest, AnR12FileKeepsLayoutBlocksMeshesAndGrids) {
  // The flags in group 70 tell the kinds apart. A polyline with 64 is a polyface mesh and with 16
  // a polygon mesh. A vertex with 192, which is 128 + 64, is a point of the polyface mesh, with
  // 128 alone a face, and with 64 alone a point of the polygon mesh. For the INSERT, 70 and 71 are
  // instead its columns and rows, 44 and 45 their spacing.
  const std::string r12 =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nBLOCKS\n"
      "  0\nBLOCK\n  8\n0\n  2\n$MODEL_SPACE\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
      "  0\nENDBLK\n  8\n0\n"
      "  0\nBLOCK\n  8\n0\n  2\n$PAPER_SPACE\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
      "  0\nLINE\n  8\n0\n 67\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n9.0\n 21\n0.0\n 31\n0.0\n"
      "  0\nENDBLK\n  8\n0\n"
      "  0\nBLOCK\n  8\n0\n  2\nPECA\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
      "  0\nCIRCLE\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n0.5\n  0\nENDBLK\n  8\n0\n"
      "  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      // A polyface mesh: two vertices and one face record of them.
      "  0\nPOLYLINE\n  8\nMALHA\n 66\n1\n 70\n64\n 71\n3\n 72\n1\n"
      "  0\nVERTEX\n  8\nMALHA\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n192\n"
      "  0\nVERTEX\n  8\nMALHA\n 10\n1.0\n 20\n0.0\n 30\n0.0\n 70\n192\n"
      "  0\nVERTEX\n  8\nMALHA\n 10\n2.0\n 20\n1.0\n 30\n0.5\n 70\n192\n"
      "  0\nVERTEX\n  8\nMALHA\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n128\n 71\n1\n 72\n2\n 73\n3\n"
      "  0\nSEQEND\n  8\nMALHA\n"
      // A polygon mesh of 2 by 2 vertices, whose SEQEND the file left out.
      "  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n16\n 71\n2\n 72\n2\n"
      "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n64\n"
      "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n1.0\n 30\n0.0\n 70\n64\n"
      "  0\nVERTEX\n  8\n0\n 10\n1.0\n 20\n0.0\n 30\n1.0\n 70\n64\n"
      "  0\nVERTEX\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n1.0\n 70\n64\n"
      "  0\nINSERT\n  8\n0\n  2\nPECA\n 10\n20.0\n 20\n0.0\n 30\n0.0\n 50\n90.0\n"
      " 70\n2\n 71\n3\n 44\n5.0\n 45\n7.5\n"
      "  0\nENDSEC\n  0\nEOF\n";
  kvdxf::DxfReadReport report;
  auto back = read(r12, &report);
  // Only the missing SEQEND and the layer the mesh names are said.
  ASSERT_EQ(report.repairs.size(), 2u) << narrow(report.repairs[0]);

  // The layout blocks are the drawing's own spaces: no blocks of those names beside them.
  EXPECT_TRUE(kvdb::findRecord(back->blockTableId(), L"$MODEL_SPACE").isNull());
  EXPECT_TRUE(kvdb::findRecord(back->blockTableId(), L"$PAPER_SPACE").isNull());
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, back->paperSpaceId(), AcDb::kForRead), Acad::eOk);
  // The line inside the block $PAPER_SPACE must land in the drawing's real paper space, though
  // that block as such is not kept.
  EXPECT_EQ(paper->entityIds().length(), 1);
  paper->close();

  // The grid keeps its rows, columns and spacing, in the host's drawing file too.
  auto grid = [](AcDbDatabase* db) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    std::string found;
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      if (auto* m = AcDbMInsertBlock::cast(e)) {
        // The circle spans 0.5 to 1.5 both ways in its block. Turned by 90 degrees and placed at
        // (20, 0) it spans x 18.5 to 19.5 and y 0.5 to 1.5. The second column adds 5 in y, giving
        // 6.5; the third row takes 2 times 7.5 from x, giving 3.5. Hence the box 3.5,0.5 to
        // 19.5,6.5.
        AcDbExtents box;
        m->getGeomExtents(box);
        std::ostringstream text;
        // Rounded to tenths, because a quarter turn computed in floating point leaves tiny
        // remainders that would otherwise appear in the text.
        text << m->columns() << "x" << m->rows() << " " << m->columnSpacing() << " "
             << m->rowSpacing() << " box " << std::round(box.minPoint().x * 10) / 10 << ","
             << std::round(box.minPoint().y * 10) / 10 << " "
             << std::round(box.maxPoint().x * 10) / 10 << ","
             << std::round(box.maxPoint().y * 10) / 10;
        found = text.str();
      }
      e->close();
    }
    return found;
  };
  // Turned a quarter: the columns step up, the rows to the left.
  EXPECT_EQ(grid(back.get()), "2x3 5 7.5 box 3.5,0.5 19.5,6.5");
  const std::string path = ::testing::TempDir() + "/r12_grid.kvd";
  ASSERT_EQ(back->saveAs(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  AcDbDatabase reopened(false, false);
  ASSERT_EQ(reopened.readDwgFile(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  EXPECT_EQ(grid(&reopened), grid(back.get()));

  // Out again: each mesh with its vertices under the markers of their kinds, owned by it, and
  // the same after the host's drawing file.
  const std::string out = write(back.get());
  EXPECT_EQ(write(&reopened), out);
  auto records = [&](const std::string& marker) {
    // Counts the marker only as a line of its own, so AcDbPolyFaceMesh is not found within
    // AcDbPolyFaceMeshVertex. The search goes on one character further, not behind the match,
    // because the line break that ends one match may also begin the next.
    size_t n = 0;
    for (size_t at = out.find("\r\n" + marker + "\r\n"); at != std::string::npos;
         at = out.find("\r\n" + marker + "\r\n", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(records("AcDbPolyFaceMesh"), 1u);
  EXPECT_EQ(records("AcDbPolyFaceMeshVertex"), 3u);
  EXPECT_EQ(records("AcDbFaceRecord"), 1u);
  EXPECT_EQ(records("AcDbPolygonMesh"), 1u);
  EXPECT_EQ(records("AcDbPolygonMeshVertex"), 4u);
  // Two, although the file read had just one: the end record missing from the polygon mesh is
  // written out again.
  EXPECT_EQ(records("SEQEND"), 2u);
  EXPECT_EQ(records("AcDbMInsertBlock"), 1u);
  kvdxf::DxfReadReport again;
  auto twice = read(out, &again);
  EXPECT_TRUE(again.repairs.empty()) << narrow(again.repairs[0]);
  // The block begin and end records are numbered on the first write, then kept.
  const std::string second = write(twice.get());
  // Compared from CLASSES onward, which leaves out the header and its handle seed.
  EXPECT_EQ(second.substr(second.find("CLASSES")), out.substr(out.find("CLASSES")));
}

// What another program's file gives beyond the host's own drawings: entity transparency
// (an alpha, by block), the handles of a block's BLOCK and ENDBLK records and a paper-space
// viewport's stacking order come back from DXF, from the host's drawing file and from the
// entity lists.
TEST_F(DxfForeignFileTest, TransparencyBlockMarkersAndViewportOrderAreKept) {
  // The three forms to be kept: 440 with 33554559, hex 0200007F, is the alpha 7F; 440 with
  // 16777216, hex 01000000, is "by block"; 420 with 16744448, hex FF8000, is red FF and green 80.
  // The handles A1 and A3 belong to the block's begin and end records, not to entities.
  const std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n100\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n"
      "  0\nBLOCK\n  5\nA1\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nKV_B\n 70\n0\n"
      " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nKV_B\n"
      "  0\nLINE\n  5\nA2\n100\nAcDbEntity\n  8\n0\n440\n16777216\n100\nAcDbLine\n"
      " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
      "  0\nENDBLK\n  5\nA3\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
      "  0\nCIRCLE\n  5\nB1\n100\nAcDbEntity\n  8\n0\n 62\n1\n420\n16744448\n440\n33554559\n"
      "100\nAcDbCircle\n 10\n5.0\n 20\n5.0\n 30\n0.0\n 40\n2.5\n"
      "  0\nVIEWPORT\n  5\nB2\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbViewport\n"
      " 10\n100.0\n 20\n100.0\n 30\n0.0\n 40\n80.0\n 41\n60.0\n 68\n3\n 69\n2\n"
      " 12\n50.0\n 22\n50.0\n 45\n100.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  // Run once on the drawing read from DXF and once on the same drawing reopened from the host's
  // file, so both paths are held to the same values. It finds the objects by handle, so the
  // handles must survive too. A failed ASSERT leaves only this lambda, and the trace tells which
  // drawing it was.
  auto check = [&](AcDbDatabase* drawing, const char* where) {
    SCOPED_TRACE(where);
    AcDbObjectId id;
    ASSERT_EQ(drawing->getAcDbObjectId(id, false, AcDbHandle(0xB1)), Acad::eOk);
    AcDbEntity* circle = nullptr;
    ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(circle->transparency().isByAlpha());
    EXPECT_EQ(circle->transparency().alpha(), 0x7F);
    EXPECT_TRUE(circle->color().isByColor());
    EXPECT_EQ(circle->color().red(), 0xFF);
    EXPECT_EQ(circle->color().green(), 0x80);
    circle->close();
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    // The list is a copy owned by the caller and released below. The values are taken out of it
    // first, into variables that start at 0, so a missing group fails the comparison.
    resbuf* list = acdbEntGet(name);
    int transparency = 0, trueColor = 0;
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 440) transparency = rb->resval.rlong;
      if (rb->restype == 420) trueColor = rb->resval.rlong;
    }
    acutRelRb(list);
    EXPECT_EQ(transparency, 33554559);
    EXPECT_EQ(trueColor, 16744448);
    ASSERT_EQ(drawing->getAcDbObjectId(id, false, AcDbHandle(0xA2)), Acad::eOk);
    AcDbEntity* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->transparency().isByBlock());
    line->close();
    ASSERT_EQ(drawing->getAcDbObjectId(id, false, AcDbHandle(0xB2)), Acad::eOk);
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    list = acdbEntGet(name);
    int status = 0;
    for (resbuf* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == 68) status = rb->resval.rint;
    acutRelRb(list);
    EXPECT_EQ(status, 3);
    const std::string out = write(drawing);
    EXPECT_NE(out.find("BLOCK\r\n  5\r\nA1\r\n"), std::string::npos);
    EXPECT_NE(out.find("ENDBLK\r\n  5\r\nA3\r\n"), std::string::npos);
    EXPECT_NE(out.find(" 68\r\n3\r\n"), std::string::npos);
    EXPECT_NE(out.find("440\r\n33554559\r\n"), std::string::npos);
    EXPECT_NE(out.find("440\r\n16777216\r\n"), std::string::npos);
  };
  auto back = read(text);
  check(back.get(), "DXF");
  const std::string path = ::testing::TempDir() + "/kept_from_outside.kvd";
  const std::wstring wpath(path.begin(), path.end());
  ASSERT_EQ(back->saveAs(wpath.c_str()), Acad::eOk);
  AcDbDatabase reopened(false, false);
  ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk) << narrow(reopened.lastFileError());
  check(&reopened, "drawing file");
  std::remove(path.c_str());
  // A block made here, or one whose kept handle an object took since, gets new ones.
  auto twice = read(write(back.get()));
  AcDbObjectId block = kvdb::findRecord(twice->blockTableId(), L"KV_B");
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForWrite), Acad::eOk);
  // Sets the begin record's handle to B1, which the circle holds, and leaves the end record
  // without one. Writing must notice both and number the records afresh; with B1 used twice the
  // file would not read back cleanly, which the empty list of repairs at the end checks.
  kvdb::setBlockMarkerHandles(rec, 0xB1, 0);
  rec->close();
  const std::string out = write(twice.get());
  EXPECT_EQ(out.find("BLOCK\r\n  5\r\nB1\r\n"), std::string::npos);
  kvdxf::DxfReadReport report;
  read(out, &report);
  EXPECT_TRUE(report.repairs.empty()) << narrow(report.repairs[0]);
}

TEST_F(DxfForeignFileTest, TextEncodingFollowsTheVersion) {
  struct Case {
    const char* version;
    std::string bytes;
    const wchar_t* text;
  };
  // The first two versions hold text in the code page, where byte 80 is the euro sign; the last
  // two hold UTF-8, although each of the files names ANSI_1252. The \U+ escape is read in old and
  // new versions alike and takes exactly four hex digits: in "\U+00E7a" the a, a hex digit itself,
  // stays text.
  const Case cases[] = {
      {"AC1015", "Chapa \xE7\xE3o \x80", L"Chapa \u00e7\u00e3o \u20ac"},
      {"AC1018", "\\U+00E7a", L"\u00e7a"},
      {"AC1021", "Chapa \xC3\xA7\xC3\xA3o \xE2\x82\xAC", L"Chapa \u00e7\u00e3o \u20ac"},
      {"AC1032", "\\U+20AC \xF0\x9F\x94\xA9", L"\u20ac \U0001F529"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string file =
        std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + c.version +
        "\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
        "  0\nTEXT\n  5\n2A\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n "
        "30\n0.0\n 40\n1.0\n  1\n" +
        c.bytes + "\n  0\nENDSEC\n  0\nEOF\n";
    auto back = read(file);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    ASSERT_EQ(ids.length(), 1);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(text->textStringConst()), c.text);
    text->close();
  }
}

TEST_F(DxfForeignFileTest, ObjectsOfUnknownClassesAreKeptAndWrittenBack) {
  // The beam refers in group 340 to handle 41, an object that comes only later in the OBJECTS
  // section, so the reference has to be kept until its target is read. Both classes are unknown to
  // the program; group 281 marks KV_VIGA as an entity and KV_DADOS as a plain object.
  const std::string file =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nKV_VIGA\n  2\nKvViga\n  3\nKvOutro\n 90\n0\n "
      "91\n1\n280\n0\n281\n1\n"
      "  0\nCLASS\n  1\nKV_DADOS\n  2\nKvDados\n  3\nKvOutro\n 90\n0\n 91\n1\n280\n0\n281\n0\n  "
      "0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nKV_VIGA\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nKvViga\n 10\n1.5\n 20\n2.5\n  1\nW 200 "
      "\xC3\xA7\n 90\n7\n340\n41\n"
      "  0\nENDSEC\n"
      "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  "
      "3\nKV_DADOS\n350\n41\n"
      "  0\nKV_DADOS\n  5\n41\n330\nC\n100\nKvDados\n 40\n0.25\n 70\n3\n"
      "  0\nENDSEC\n  0\nEOF\n";
  auto back = read(file);
  auto counts = dxfsample::entityCounts(back.get());
  EXPECT_EQ(counts[L"KvViga"], 1);
  const std::string out = write(back.get());
  // The groups go out as they came, under their class, announced in CLASSES.
  EXPECT_NE(out.find("KV_VIGA\r\n  5\r\n40\r\n330\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("100\r\nKvViga\r\n 10\r\n1.5\r\n 20\r\n2.5\r\n  1\r\nW 200 \xC3\xA7\r\n "
                     "90\r\n7\r\n340\r\n41\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("100\r\nKvDados\r\n 40\r\n0.25\r\n 70\r\n3\r\n"), std::string::npos);
  // The class is announced with its own names, but group 3 reads "ObjectDBX Classes" and not the
  // KvOutro it came with.
  EXPECT_NE(out.find("  1\r\nKV_VIGA\r\n  2\r\nKvViga\r\n  3\r\nObjectDBX Classes"),
            std::string::npos);
  // And through the host's own drawing file too.
  const std::wstring path =
      std::wstring(L"/tmp/kvdxf_proxy_") + std::to_wstring(::getpid()) + L".kvd";
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  ASSERT_EQ(back->saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(path.c_str()), Acad::eOk);
  std::remove(std::string(path.begin(), path.end()).c_str());
  EXPECT_NE(write(&reread).find("100\r\nKvViga\r\n 10\r\n1.5\r\n"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(DxfForeignFileTest, ARecordNewerThanItsClassIsKeptAsAProxy) {
  // Two records of one class that differ in the 70 at the start of its own data: the entity 40
  // says 2 and carries a further group 95, the entity 41 says 1. The first has to become a proxy,
  // and the second must still be read as the real class, so one record does not decide for its
  // whole class.
  const std::string file =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nKV_DXFTESTENTITY\n  2\nKvDxfTestEntity\n  "
      "3\nKvDbTests\n 90\n0\n 91\n1\n"
      "280\n0\n281\n1\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nKV_DXFTESTENTITY\n  5\n40\n100\nAcDbEntity\n  8\n0\n100\nKvDxfTestEntity\n 70\n2\n "
      "10\n1.0\n 20\n2.0\n 30\n0.0\n"
      "  1\nnova\n 95\n12\n"
      "  0\nKV_DXFTESTENTITY\n  5\n41\n100\nAcDbEntity\n  8\n0\n100\nKvDxfTestEntity\n 70\n1\n "
      "10\n3.0\n 20\n4.0\n 30\n0.0\n"
      "  1\natual\n"
      "  0\nENDSEC\n  0\nEOF\n";
  kvdxf::DxfReadReport report;
  auto back = read(file, &report);
  ASSERT_EQ(report.repairs.size(), 1u);
  EXPECT_NE(report.repairs[0].find(L"proxy"), std::wstring::npos);
  AcDbObjectId newer, current;
  ASSERT_EQ(back->getAcDbObjectId(newer, false, AcDbHandle(0x40)), Acad::eOk);
  ASSERT_EQ(back->getAcDbObjectId(current, false, AcDbHandle(0x41)), Acad::eOk);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, newer, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(e->isAProxy());
  e->close();
  KvDxfTestEntity* known = nullptr;
  // Opening under the real class succeeds only if the object is not a proxy, so this checks the
  // class and then the value read into it.
  ASSERT_EQ(acdbOpenObject(known, current, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(known->m_text, AcString(L"atual"));
  known->close();
  const std::string out = write(back.get());
  // The proxy gives its groups back in the order they came, the 95 that the class does not know
  // included, so a program with the newer class loses nothing.
  EXPECT_NE(out.find("100\r\nKvDxfTestEntity\r\n 70\r\n2\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n "
                     "30\r\n0.0\r\n  1\r\nnova\r\n 95\r\n12\r\n"),
            std::string::npos);
  EXPECT_NE(out.find(" 91\r\n2\r\n"), std::string::npos);  // both instances counted in CLASSES
}

// The drawings of other writers kept with the tests: each reads whole, with what had to be
// mended said in one line at the place it stands, is saved and reopened unchanged, and goes
// out as a file that reads back with nothing left to mend.
TEST_F(DxfForeignFileTest, EveryKeptOutsideDrawingReadsSavesAndGoesOutWhole) {
  // Ties a drawing to the repair it must cause. The second text is searched in the file to find
  // the line number the message has to begin with; its first occurrence counts, so it must not
  // occur earlier in the file.
  struct Mended {
    const char* repair;  // a piece of the one repair
    const char* at;      // the text at the line it names
  };
  const std::map<std::string, Mended> mended = {
      {"insert-zero-scale.dxf", {"INSERT (handle 30) has a scale of 0 (group 43)", " 43\r\n0.0"}},
      {"arc-zero-radius.dxf", {"ARC (handle 31) has a radius of 0", " 40\r\n0.0"}},
      {"header-early-endsec.dxf",
       {"ENDSEC stands before its last variables", "  0\r\nENDSEC\r\n  9"}},
  };
  const std::string corpus = KV_TEST_SOURCE_DIR "/tests/dxf/corpus";
  // Inputs the fuzz target found, kept as its seeds: no writer's drawings, refused as a whole.
  const std::set<std::string> found = {"late-header.dxf"};
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(corpus))
    if (!found.count(entry.path().filename().string()))
      names.push_back(entry.path().filename().string());
  // The order in which a folder is listed is not defined; sorting makes each run go through the
  // drawings alike.
  std::sort(names.begin(), names.end());
  // Without this, a drawing that was renamed or removed would simply never be looked up, and its
  // expectation would go untested.
  for (const auto& [name, expected] : mended)
    ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  const char* state = std::getenv("KVHOST_STATE");
  const std::string dir = state && *state ? state : ::testing::TempDir();
  std::filesystem::create_directories(dir);
  auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::ifstream in(corpus + "/" + name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kvdxf::DxfReadReport report;
    auto back = read(text, &report);
    const auto it = mended.find(name);
    if (it != mended.end()) {
      ASSERT_EQ(report.repairs.size(), 1u);
      EXPECT_NE(narrow(report.repairs[0]).find(it->second.repair), std::string::npos)
          << narrow(report.repairs[0]);
      const size_t at = text.find(it->second.at);
      ASSERT_NE(at, std::string::npos);
      const auto line =
          std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
      EXPECT_EQ(report.repairs[0].rfind(L"line " + std::to_wstring(line) + L": ", 0), 0u)
          << narrow(report.repairs[0]);
    }
    const std::string drawing = dir + "/corpus_" + name + ".kvd";
    ASSERT_EQ(back->saveAs(wide(drawing).c_str()), Acad::eOk);
    AcDbDatabase reopened(false, false);
    ASSERT_EQ(reopened.readDwgFile(wide(drawing).c_str()), Acad::eOk)
        << narrow(reopened.lastFileError());
    const std::string out = write(back.get());
    // Both drawings are written as DXF and the texts compared, so a difference anywhere in what
    // the writer puts out is caught without comparing objects one by one.
    EXPECT_TRUE(write(&reopened) == out) << "the drawing file changed the drawing";
    kvdxf::DxfReadReport again;
    auto exported = read(out, &again);
    EXPECT_TRUE(again.repairs.empty()) << narrow(again.repairs.front());
    EXPECT_EQ(dxfsample::entityCounts(exported.get()), dxfsample::entityCounts(back.get()));
  }
}

// What the mended drawings keep: the reference's other scales and its placing, the entities
// beside the arc left out, the header's variables after its early ENDSEC.
TEST_F(DxfForeignFileTest, MendedOutsideDrawingsKeepTheRest) {
  auto load = [&](const char* name) {
    std::ifstream in(std::string(KV_TEST_SOURCE_DIR "/tests/dxf/corpus/") + name, std::ios::binary);
    return read(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  };
  // The result of the lookup is not checked: for an unknown handle the id stays null. The check
  // that the arc 31 was left out relies on that.
  auto entity = [](AcDbDatabase* from, std::uint64_t handle) {
    AcDbObjectId id;
    from->getAcDbObjectId(id, false, AcDbHandle(handle));
    return id;
  };
  auto scaled = load("insert-zero-scale.dxf");
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, entity(scaled.get(), 0x30), AcDb::kForRead), Acad::eOk);
  // Group 43 is the z scale. Its 0 became 1, while the 2 of x and y stays as the file gave it.
  EXPECT_EQ(ref->scaleFactors(), AcGeScale3d(2, 2, 1));
  EXPECT_EQ(ref->position(), AcGePoint3d(5, 5, 0));
  EXPECT_DOUBLE_EQ(ref->rotation(), M_PI / 2);
  EXPECT_EQ(ref->blockTableRecord(), kvdb::findRecord(scaled->blockTableId(), L"CHAPA"));
  ref->close();
  EXPECT_EQ(dxfsample::entityCounts(scaled.get())[L"LINE"], 2);  // the block's and the drawing's

  auto arcs = load("arc-zero-radius.dxf");
  auto counts = dxfsample::entityCounts(arcs.get());
  EXPECT_EQ(counts[L"LINE"], 1);
  EXPECT_EQ(counts[L"ARC"], 1);
  EXPECT_TRUE(entity(arcs.get(), 0x31).isNull());
  AcDbArc* arc = nullptr;
  ASSERT_EQ(acdbOpenObject(arc, entity(arcs.get(), 0x32), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(arc->radius(), 2.0);
  arc->close();

  auto header = load("header-early-endsec.dxf");
  EXPECT_EQ(header->ltscale(), 2.5);
  // Written as "not less than 40" because the seed may lie higher; below it, new objects could be
  // given handles the file already uses.
  EXPECT_FALSE(header->handseed() < AcDbHandle(0x40));
  EXPECT_EQ(dxfsample::entityCounts(header.get())[L"LINE"], 1);
}

}  // namespace

TEST_F(DxfRoundTripTest, SolidsKeepTheirVolumeAndExtents) {
  auto* outline = new AcDbPolyline;
  outline->addVertexAt(0, AcGePoint2d(0, 0));
  outline->addVertexAt(1, AcGePoint2d(200, 0));
  outline->addVertexAt(2, AcGePoint2d(200, 100));
  outline->addVertexAt(3, AcGePoint2d(0, 100));
  outline->setClosed(true);
  AcDbVoidPtrArray curves, regions;
  curves.append(outline);
  ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
  // The array held a bare pointer and the region is a body of its own, so the outline, which was
  // never added to a drawing, is deleted here by its maker.
  delete outline;
  std::unique_ptr<AcDbRegion> section(static_cast<AcDbRegion*>(regions[0]));
  auto* solid = new AcDb3dSolid;
  // The section is 200 by 100 and goes down by 50: the volume is 1,000,000, the box reaches from z
  // -50 to 0, and the region's area is 20,000. The extrusion does not use the section up, so it
  // can be appended afterwards as an entity in its own right.
  ASSERT_EQ(solid->extrude(section.get(), -50.0), Acad::eOk);
  // The solid goes in before the region, and the last part of this test depends on it: the first
  // body text in the file is then the solid's, and the error has to name 3DSOLID.
  append(solid);
  // The release hands the region to the drawing; had the pointer kept it, it would be deleted a
  // second time at the end of the test.
  append(section.release());

  const std::string text = write(db.get());
  EXPECT_NE(text.find("\r\n  0\r\n3DSOLID\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n  0\r\nREGION\r\n"), std::string::npos);
  EXPECT_NE(text.find("AcDbModelerGeometry\r\n 70\r\n1\r\n  1\r\n"), std::string::npos);
  std::unique_ptr<AcDbDatabase> back = read(text);
  acdbHostApplicationServices()->setWorkingDatabase(back.get());
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  int solids = 0, faces = 0;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, ids[i], AcDb::kForRead), Acad::eOk);
    if (auto* s = AcDb3dSolid::cast(e)) {
      ++solids;
      // The tolerance is one millionth of the volume, that is 1 cubic unit.
      EXPECT_NEAR(s->body().volume(), 1e6, 1e-6 * 1e6);
      AcDbExtents box;
      ASSERT_EQ(s->getGeomExtents(box), Acad::eOk);
      EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(0, 0, -50)));
      EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(200, 100, 0)));
    } else if (auto* r = AcDbRegion::cast(e)) {
      ++faces;
      double area = 0;
      r->getArea(area);
      EXPECT_NEAR(area, 20000.0, 1e-9);
    }
    e->close();
  }
  EXPECT_EQ(solids, 1);
  EXPECT_EQ(faces, 1);
  // The copy is destroyed at the end of this test, so the fixture's drawing is made the working
  // one again first. If an ASSERT above ends the test early, TearDown clears the setting instead.
  acdbHostApplicationServices()->setWorkingDatabase(db.get());

  // A body text the modeller cannot read fails the file at that entity, not with a crash.
  std::string bad = text;
  const size_t at = bad.find("CASCADE Topology");
  ASSERT_NE(at, std::string::npos);
  // Searched from the header of the body text onward, so the change falls inside the first body.
  // The replacement has the same seven characters, so the lengths of the lines stay as they were
  // and only the keyword is unreadable.
  bad.replace(bad.find("TShapes", at), 7, "TShapez");
  auto target = std::make_unique<AcDbDatabase>();
  kvdxf::DxfReadReport report;
  EXPECT_NE(kvdxf::readDxf(target.get(), bad, &report), Acad::eOk);
  EXPECT_NE(report.error.find(L"3DSOLID"), std::wstring::npos) << narrow(report.error);
}
