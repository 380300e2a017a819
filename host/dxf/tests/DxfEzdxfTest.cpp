// Another program's reader and writer: the host's export must pass ezdxf's strict read and
// audit with the same entities, and a drawing ezdxf writes must come in whole. Skipped where
// ezdxf is not installed, except in CI, where it must be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "DxfSample.h"
#include "EzdxfScript.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "src/DimensionArrows.h"

namespace {

using ezdxftest::folder;
using ezdxftest::skipWithoutEzdxf;

std::string narrow(const std::wstring& w) {
  std::string out;
  for (wchar_t c : w) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The check script's exit status, or 77 when there is no interpreter with ezdxf.
int runScript(const std::string& mode, const std::string& drawing, const std::string& counts,
              std::string& output) {
  return ezdxftest::runScript("ezdxf_check.py", mode + " '" + drawing + "' '" + counts + "'",
                              drawing + ".log", output);
}

void writeCounts(const std::map<std::wstring, int>& counts, const std::string& path) {
  std::ofstream out(path);
  for (const auto& [name, n] : counts) out << narrow(name) << " " << n << "\n";
}

std::map<std::wstring, int> readCounts(const std::string& path) {
  std::map<std::wstring, int> counts;
  std::ifstream in(path);
  std::string name;
  int n = 0;
  while (in >> name >> n) counts[std::wstring(name.begin(), name.end())] = n;
  return counts;
}

TEST(DxfEzdxfTest, ExportPassesTheStrictReadAndAuditOfAnotherReader) {
  AcDbDatabase db;
  dxfsample::build(&db);
  const std::string drawing = folder() + "/host_export.dxf";
  const std::string counts = folder() + "/host_export.counts";
  ASSERT_EQ(kvdxf::writeDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str()),
            Acad::eOk);
  writeCounts(dxfsample::entityCounts(&db), counts);
  std::string output;
  const int status = runScript("check", drawing, counts, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_EQ(status, 0) << output;
  // A clean audit fixes nothing either.
  EXPECT_EQ(output.find("audit"), std::string::npos) << output;
}

// What the other reader takes of the groups the platform gives dimensions and texts: the
// kind with its flags, the measurement, the text's attachment, spacing and directions, the
// copies' point; a text's and an attribute's alignment and field length.
TEST(DxfEzdxfTest, TheOtherReaderTakesTheGroupsOfDimensionsAndTexts) {
  AcDbDatabase db;
  dxfsample::build(&db);
  const std::string drawing = folder() + "/host_fields.dxf";
  const std::string out = folder() + "/host_fields.txt";
  ASSERT_EQ(kvdxf::writeDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str()),
            Acad::eOk);
  std::string output;
  const int status = runScript("fields", drawing, out, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_EQ(status, 0) << output;
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The sample's rotated dimension has its text placed (128) and every text group set; 0.25
  // of horizontal direction is 14.3239 degrees. Its aligned one measures 50, its ordinate
  // (of the Y datum) 4.
  const std::string same =
      " attachment_point=5 line_spacing_style=1 line_spacing_factor=1 "
      "insert=0,0,0 horizontal_direction=0 text_rotation=0";
  const std::vector<std::string> expected = {
      "ATTDEF halign=0 valign=0 field_length=0",
      "ATTRIB halign=0 valign=0 field_length=0",
      "DIMENSION dimtype=160 actual_measurement=40 attachment_point=7 line_spacing_style=2 "
      "line_spacing_factor=1.5 insert=5,6,0 horizontal_direction=14.3239 text_rotation=0",
      "DIMENSION dimtype=33 actual_measurement=50" + same,
      "DIMENSION dimtype=38 actual_measurement=4" + same,
      "TEXT halign=1 valign=2",
  };
  EXPECT_EQ(lines, expected);
}

TEST(DxfEzdxfTest, ExplodedCustomEntitiesPassToo) {
  AcDbDatabase db;
  dxfsample::build(&db);
  const std::string drawing = folder() + "/host_exploded.dxf";
  kvdxf::DxfWriteOptions options;
  options.explodeCustomEntities = true;
  ASSERT_EQ(kvdxf::writeDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str(), options),
            Acad::eOk);
  AcDbDatabase back;
  ASSERT_EQ(kvdxf::readDxfFile(&back, std::wstring(drawing.begin(), drawing.end()).c_str()),
            Acad::eOk);
  const std::string counts = folder() + "/host_exploded.counts";
  writeCounts(dxfsample::entityCounts(&back), counts);
  std::string output;
  const int status = runScript("check", drawing, counts, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_EQ(status, 0) << output;
}

TEST(DxfEzdxfTest, ADrawingOfAnotherWriterComesInWhole) {
  dxfsample::init();
  const std::string drawing = folder() + "/ezdxf_written.dxf";
  const std::string counts = folder() + "/ezdxf_written.counts";
  std::string output;
  const int status = runScript("write", drawing, counts, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_EQ(status, 0) << output;
  AcDbDatabase db;
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str(), &report),
            Acad::eOk)
      << narrow(report.error);
  // Repairs are allowed (ezdxf names a dimension style it does not define); they are shown.
  for (const std::wstring& repair : report.repairs)
    std::cout << "repair: " << narrow(repair) << "\n";
  EXPECT_EQ(dxfsample::entityCounts(&db), readCounts(counts));
}

// A dimension with an arrow override: ezdxf finds the arrow's block as the platform draws it,
// the override by its name, and the dimension's block as the host made it.
TEST(DxfEzdxfTest, AnArrowOverrideReadsInAnotherReader) {
  dxfsample::init();
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  auto* dim = new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0),
                                       AcGePoint3d(0, 20, 0));
  dim->setDatabaseDefaults(&db);
  AcDbDimStyleTableRecord values;
  {
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, db.dimstyle(), AcDb::kForRead), Acad::eOk);
    values.copyFrom(style);
    style->close();
  }
  values.setDimblk(kvdb::arrowBlock(&db, L"_ARCHTICK", true));
  ASSERT_EQ(dim->setDimstyleData(&values), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId dimId;
  ASSERT_EQ(space->appendAcDbEntity(dimId, dim), Acad::eOk);
  space->close();
  dim->close();  // draws its block
  ASSERT_EQ(acdbOpenObject(dim, dimId, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId blockId = dim->dimBlockId();
  dim->close();
  // What the host put in the dimension's block, by type.
  std::map<std::wstring, int> shown;
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray parts = block->entityIds();
  block->close();
  for (int i = 0; i < parts.length(); ++i) {
    AcDbEntity* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, parts[i], AcDb::kForRead), Acad::eOk);
    ++shown[part->isA()->dxfName()];
    part->close();
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  const std::string drawing = folder() + "/host_arrows.dxf";
  const std::string counts = folder() + "/host_arrows.counts";
  ASSERT_EQ(kvdxf::writeDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str()),
            Acad::eOk);
  writeCounts(shown, counts);
  std::string output;
  const int status = runScript("arrows", drawing, counts, output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  EXPECT_EQ(status, 0) << output;
}

// ezdxf's dimension with an arrow override comes in with it: its own block of the kind
// ("_ARCHTICK") is the arrow, named as the platform shows it.
TEST(DxfEzdxfTest, AnotherWritersArrowOverrideComesIn) {
  dxfsample::init();
  const std::string drawing = folder() + "/ezdxf_arrows.dxf";
  std::string output;
  const int status = runScript("write-arrows", drawing, "-", output);
  if (skipWithoutEzdxf(status)) GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_EQ(status, 0) << output;
  AcDbDatabase db;
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxfFile(&db, std::wstring(drawing.begin(), drawing.end()).c_str(), &report),
            Acad::eOk)
      << narrow(report.error);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = space->entityIds();
  space->close();
  ASSERT_EQ(ids.length(), 1);
  AcDbDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, ids[0], AcDb::kForRead), Acad::eOk);
  AcDbDimStyleTableRecord* data = nullptr;
  EXPECT_EQ(dim->getDimstyleData(data), Acad::eOk);
  dim->close();
  std::unique_ptr<AcDbDimStyleTableRecord> owned(data);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->dimblk(), kvdb::arrowBlock(&db, L"ArchTick", false));
  EXPECT_STREQ(kvdb::arrowName(data->dimblk()).kwszPtr(), L"ARCHTICK");
  EXPECT_DOUBLE_EQ(data->dimasz(), 2.5);
}

// Another writer's drawings of every entity kind it makes, in each version it writes: each
// comes in, goes out and is read back by that writer strictly, with the same entities by
// handle (type, layer, points), and the host's drawing file changes nothing of it.
TEST(DxfEzdxfTest, EveryVersionOfAnotherWriterGoesRoundWhole) {
  dxfsample::init();
  const std::string dir = folder() + "/ezdxf_corpus";
  const std::string python = KV_EZDXF_PYTHON;
  if (python.empty()) {
    skipWithoutEzdxf(77);
    GTEST_SKIP() << "ezdxf is not installed";
  }
  const std::string script = KV_TEST_SOURCE_DIR "/tests/dxf/ezdxf_corpus.py";
  const std::string log = dir + ".log";
  auto run = [&](const std::string& args) {
    const int status =
        std::system((python + " '" + script + "' " + args + " > '" + log + "' 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str());
  };
  const auto made = run("make '" + dir + "'");
  ASSERT_EQ(made.first, 0) << made.second;
  auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
  std::string pairs;
  for (const char* version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string original = dir + "/" + version + ".dxf";
    const std::string copy = dir + "/" + version + ".host.dxf";
    AcDbDatabase db;
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxfFile(&db, wide(original).c_str(), &report), Acad::eOk)
        << narrow(report.error);
    ASSERT_EQ(kvdxf::writeDxfFile(&db, wide(copy).c_str()), Acad::eOk);
    const std::string drawing = dir + "/" + version + ".kvd";
    ASSERT_EQ(db.saveAs(wide(drawing).c_str()), Acad::eOk);
    AcDbDatabase reopened(false, false);
    ASSERT_EQ(reopened.readDwgFile(wide(drawing).c_str()), Acad::eOk)
        << narrow(reopened.lastFileError());
    std::string first, again;
    ASSERT_EQ(kvdxf::writeDxf(&db, first), Acad::eOk);
    ASSERT_EQ(kvdxf::writeDxf(&reopened, again), Acad::eOk);
    EXPECT_TRUE(first == again) << "the drawing file changed the DXF of " << version;
    pairs += " '" + original + "' '" + copy + "'";
  }
  const auto checked = run("check" + pairs);
  EXPECT_EQ(checked.first, 0) << checked.second;
}

}  // namespace
