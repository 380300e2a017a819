// Bad DXF input: each file of the table gives a clear message naming the line (or a repair
// that is reported), and the database being read into keeps what it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DxfSample.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "db/StandardEntities.h"
#include "src/DxfReader.h"
#include "win/Codepage.h"

namespace {

// A small valid drawing: a layer, a block with a line, a line and a polyline. Its lines
// are LF ended; each case edits it.
const char* const kValid =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
    "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  "
    "2\nKV_PERFIL\n 70\n0\n 62\n3\n  6\nContinuous\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n  2\nLTYPE\n  5\n3\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
    "  0\nLTYPE\n  5\n11\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n  "
    "2\nKV_TRACO\n 70\n0\n  3\n__ __\n 72\n65\n 73\n2\n 40\n1.5\n 49\n1.0\n 74\n0\n 49\n-0.5\n "
    "74\n0\n"
    "  0\nENDTAB\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nKV_B\n 70\n0\n "
    "10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nKV_B\n"
    "  0\nLINE\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n "
    "11\n1.0\n 21\n1.0\n 31\n0.0\n"
    "  0\nENDBLK\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n30\n100\nAcDbEntity\n  8\nKV_PERFIL\n100\nAcDbLine\n 10\n1.0\n 20\n2.0\n "
    "30\n3.0\n 11\n4.0\n 21\n5.0\n 31\n6.0\n"
    "  0\nLWPOLYLINE\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n2\n 70\n0\n "
    "10\n0.0\n 20\n0.0\n 10\n5.0\n 20\n5.0\n"
    "  0\nTEXT\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n "
    "40\n2.5\n  1\nPerfil\n100\nAcDbText\n"
    "  0\nENDSEC\n"
    "  0\nEOF\n";

// The 1-based line where the text first stands at a line start (0 when absent).
int lineOf(const std::string& text, const std::string& needle) {
  // The line is one plus the newlines ahead of the first match, so a needle has to be long enough
  // that its first match is the one meant. In the duplicate handle case "  5\n30\n" alone would
  // find the LINE; the needle goes on to AcDbPolyline to reach the second use.
  const size_t at = text.find(needle);
  if (at == std::string::npos) return 0;
  int line = 1;
  for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
  return line;
}

// The valid file with its first `from` replaced by `to`.
std::string edited(const std::string& from, const std::string& to) {
  // Works on a fresh copy of kValid, so cases do not build on each other and each text differs
  // from the valid one by its own edit alone.
  std::string text = kValid;
  const size_t at = text.find(from);
  // A function that returns a value cannot use ASSERT, so a `from` that is not in the base is
  // reported here and the text goes back unedited. This catches cases that stop matching when
  // kValid is changed.
  EXPECT_NE(at, std::string::npos) << "case does not apply: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The cut falls right behind the first match, so the needle decides how the file ends: one ending
// in "\n" leaves a complete last line, while one ending in "\n 20" leaves a group code without its
// newline and without a value.
std::string cutAfter(const std::string& needle) {
  std::string text = kValid;
  return text.substr(0, text.find(needle) + needle.size());
}

// One row of the table of bad files. The two flags have defaults, so a row that says nothing of
// them is a refused file whose error stands at lineOfText.
struct BadFile {
  const char* name;
  std::string text;
  std::string lineOfText;  // the error (or repair) names the line where this stands
  const char* message;     // a piece of the message
  bool repaired = false;   // read, with the repair reported
  bool lastLine = false;   // the error names the file's last line (a cut file)
};

// Builds the whole table anew at each call. Two tests use it: one checks the message and line of
// each row, the other checks that a read in parts gives the same outcome as a read in one piece.
std::vector<BadFile> badFiles() {
  // The start of the ENTITIES section. The case that uses it puts a group right behind the
  // section's name, before any entity has begun.
  const std::string entities = "  0\nSECTION\n  2\nENTITIES\n";
  const std::string block =
      "  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nKV_B\n";
  // Put ahead of the first ENDBLK, this reference to KV_B lands inside KV_B itself, the shortest
  // possible cycle. Handle 23 is free in the base, so no duplicate handle is reported instead.
  const std::string selfInsert =
      "  0\nINSERT\n  5\n23\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nKV_B\n "
      "10\n0.0\n 20\n0.0\n 30\n0.0\n";
  // Some rows sit at a boundary. Group 62 is a 16-bit integer, so 70000 is a proper number but out
  // of range. In "\xC3\x28" the second byte is not a continuation byte; "\xC0\xAF" spells a slash
  // in two bytes, which UTF-8 forbids. A vertex count of -2137649907 is refused at the entity's
  // line, while 1000000 with two vertices present is repaired at the count's own line. Where the
  // fault is something missing, such as ENDTAB or ENDBLK, the line named is that of the group
  // found in its place.
  return {
      {"group code with a letter", edited("  0\nLWPOLYLINE", "  0x\nLWPOLYLINE"), "  0x\n",
       "group code expected"},
      {"group code of letters", edited(" 62\n3", "abc\n3"), "abc\n", "group code expected"},
      {"empty group code line", edited(" 70\n0\n 62\n3", "\n0\n 62\n3"), "\n0\n 62\n3",
       "group code expected"},
      {"negative group code", edited(" 62\n3", " -5\n3"), " -5\n", "does not exist"},
      {"group code past the last", edited(" 62\n3", "1072\n3"), "1072\n", "does not exist"},
      {"group code the format leaves unused", edited(" 62\n3", "250\n3"), "250\n",
       "does not exist"},
      {"non-numeric coordinate", edited(" 10\n1.0", " 10\nabc"), "abc\n", "is not a number"},
      {"blank inside a number", edited(" 10\n1.0", " 10\n1.000000E 20"), "1.000000E 20",
       "is not a number"},
      {"number with a comma", edited(" 10\n1.0", " 10\n1,5"), "1,5\n", "is not a number"},
      {"not a number", edited(" 10\n1.0", " 10\nnan"), "nan\n", "is not a number"},
      {"number too large for a double", edited(" 10\n1.0", " 10\n1e999"), "1e999",
       "is not a number"},
      {"real where an integer belongs", edited(" 62\n3", " 62\n7.5"), "7.5\n", "is not an integer"},
      {"integer out of range", edited(" 62\n3", " 62\n70000"), "70000", "out of range"},
      {"file ends between code and value", cutAfter("100\nAcDbLine\n 10\n1.0\n 20"), "",
       "before its value", false, true},
      {"file ends inside an entity", cutAfter(" 21\n5.0\n"), "", "ENDSEC missing", false, true},
      {"file ends among header variables after its ENDSEC",
       std::string(kValid).substr(0, std::string(kValid).find("  9\n$HANDSEED")) +
           "  0\nENDSEC\n  9\n$HANDSEED\n  5\n100\n",
       "", "inside the section HEADER", false, true},
      {"ENDSEC and EOF missing", cutAfter("  1\nPerfil\n100\nAcDbText\n"), "", "ENDSEC missing",
       false, true},
      {"section not closed before the next", edited("  0\nENDTAB\n  0\nENDSEC\n", "  0\nENDTAB\n"),
       "  0\nSECTION\n  2\nBLOCKS", "not closed"},
      {"group outside a section", edited("  0\nEOF\n", "  8\n0\n  0\nEOF\n"), "  8\n0\n  0\nEOF",
       "outside a section"},
      {"entity outside a section", edited("  0\nEOF\n", "  0\nLINE\n  8\n0\n  0\nEOF\n"),
       "  0\nLINE\n  8\n0\n  0\nEOF", "outside a section"},
      {"section without a name", edited("  0\nSECTION\n  2\nBLOCKS", "  0\nSECTION\n  8\nBLOCKS"),
       "  0\nSECTION\n  8", "without its name"},
      {"duplicate handle", edited("  5\n31\n", "  5\n30\n"),
       "  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline", "used twice"},
      {"handle not hexadecimal", edited("  5\n31\n", "  5\nXYZ\n"), "XYZ\n", "not hexadecimal"},
      {"reference not hexadecimal", edited("  5\n10\n330\n2\n", "  5\n10\n330\nZZ\n"), "ZZ\n",
       "not hexadecimal"},
      {"LWPOLYLINE vertex count -2137649907", edited(" 90\n2\n", " 90\n-2137649907\n"),
       "  0\nLWPOLYLINE", "cannot be read"},
      {"count larger than the data", edited(" 90\n2\n", " 90\n1000000\n"), " 90\n1000000",
       "disagrees", true},
      {"dash count larger than the dashes", edited(" 73\n2\n", " 73\n30000\n"), " 73\n30000",
       "disagrees", true},
      {"y before x", edited(" 10\n1.0\n 20\n2.0", " 20\n2.0\n 10\n1.0"), " 20\n2.0\n 10\n1.0",
       "out of order"},
      {"z without y", edited(" 10\n1.0\n 20\n2.0\n 30\n3.0", " 10\n1.0\n 30\n3.0\n 20\n2.0"),
       " 10\n1.0\n 30", "out of order"},
      {"invalid UTF-8", edited("Perfil", "Perf\xC3\x28il"), "Perf", "not valid UTF-8"},
      {"overlong UTF-8", edited("Perfil", "Perf\xC0\xAFil"), "Perf", "not valid UTF-8"},
      {"block inserting itself", edited("  0\nENDBLK", selfInsert + "  0\nENDBLK"), "  0\nINSERT",
       "inserts itself"},
      {"VERTEX without its POLYLINE",
       edited("  0\nLWPOLYLINE", "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n  0\nLWPOLYLINE"),
       "  0\nVERTEX", "without the POLYLINE"},
      {"application group not closed",
       edited("  5\n31\n", "  5\n31\n102\n{ACAD_REACTORS\n330\n30\n"), "102\n{ACAD", "not closed"},
      {"group after the extended data", edited(" 31\n6.0\n", " 31\n6.0\n1001\nACAD\n 62\n1\n"),
       " 62\n1\n", "after the extended data"},
      {"unbalanced extended data braces", edited(" 31\n6.0\n", " 31\n6.0\n1001\nACAD\n1002\n{\n"),
       "1001\nACAD", "extended data"},
      // A text group no extended data has: refused, and its text released.
      {"extended data group 1009", edited(" 31\n6.0\n", " 31\n6.0\n1001\nACAD\n1009\nabc\n"),
       "1001\nACAD", "extended data"},
      {"binary group not in hexadecimal", edited(" 31\n6.0\n", " 31\n6.0\n1001\nACAD\n1004\nXY\n"),
       "XY\n", "binary"},
      {"empty file", "", "", "no DXF groups"},
      {"version newer than the reader", edited("AC1024", "AC1040"), "AC1040", "newer"},
      {"not a version", edited("AC1024", "ACXXXX"), "ACXXXX", "not a DXF version"},
      {"record of another table", edited("  0\nLAYER\n  5\n10", "  0\nSTYLE\n  5\n10"),
       "  0\nSTYLE", "in the LAYER table"},
      {"table not closed", edited("  0\nENDTAB\n  0\nTABLE\n  2\nLTYPE", "  0\nTABLE\n  2\nLTYPE"),
       "  0\nTABLE\n  2\nLTYPE", "ENDTAB missing"},
      {"block not closed",
       edited("  0\nENDBLK\n  5\n22\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n", ""),
       "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES", "ENDBLK missing"},
      {"layer name with a control character", edited("KV_PERFIL\n 70", "KV\x01PERFIL\n 70"),
       "  0\nLAYER", "not a valid"},
      {"entity outside a block", edited(block, "  0\nLINE\n  8\n0\n" + block),
       "  0\nLINE\n  8\n0\n  0\nBLOCK", "outside a block"},
      {"tag outside an entity", edited(entities, entities + " 62\n1\n"), " 62\n1\n  0\nLINE",
       "outside an entity"},
      {"binary DXF", "AutoCAD Binary DXF\r\n\x1a", "AutoCAD", "binary DXF"},
  };
}

// Gives each test a database with a single line in model space. The valid file brings three
// entities, so the count tells what a read did: 1 means the drawing was kept, 3 that it was
// replaced, 4 would mean the file was added to what was there. Tests that need the one-line
// drawing again after a successful read call SetUp themselves.
class DxfMalformedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvdb::initStandardEntities();
    // When a test calls SetUp again, the new database is built first and the assignment then
    // destroys the old one, so ids and pointers taken from the old one must not be used
    // afterwards.
    db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(9, 9, 0));
    // Once appended, the line belongs to the database and must not be deleted here. It is still
    // open, though, and needs its own close, as does the block record.
    ms->appendAcDbEntity(line);
    line->close();
    ms->close();
  }
  // Runs after each test while db still exists, so an object left open by the reader or by the
  // test itself fails that test rather than a later one.
  void TearDown() override { EXPECT_TRUE(kvdb::openObjects().empty()) << "objects left open"; }

  // Counts what stands directly in model space; entities inside block definitions are not
  // included. The record is closed before returning, so the count can be taken in the middle of a
  // test without tripping the check in TearDown.
  int modelSpaceCount() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const int n = ms->entityIds().length();
    ms->close();
    return n;
  }

  // Held by pointer so that SetUp can put a new database in its place during a test.
  std::unique_ptr<AcDbDatabase> db;
};

// The other cases are edits of this text, so a failure there can be put down to the edit only as
// long as the base reads with no repair. The three entities are the LINE, the LWPOLYLINE and the
// TEXT; the line inside KV_B does not count, and the fixture's own line has been replaced.
TEST_F(DxfMalformedTest, TheValidBaseReads) {
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(db.get(), kValid, &report), Acad::eOk) << kvwin::toUtf8(report.error);
  EXPECT_TRUE(report.repairs.empty());
  EXPECT_EQ(modelSpaceCount(), 3);
}

// A value too long for the reader's compact list of groups makes it scan the text again.
TEST_F(DxfMalformedTest, AVeryLongValueReadsAlike) {
  // Group 999 is a comment, so the drawing is the same as the base. Its value is 3 << 20 = 3145728
  // characters long, and the pair moves the rest of the file down by two lines.
  const std::string text = "999\n" + std::string(3 << 20, 'x') + "\n" + kValid;
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(db.get(), text, &report), Acad::eOk) << kvwin::toUtf8(report.error);
  EXPECT_TRUE(report.repairs.empty());
  EXPECT_EQ(modelSpaceCount(), 3);
  // Lines are still counted from the top: the missing end of file is named at the last line.
  const std::string noEof = text.substr(0, text.rfind("  0\nEOF"));
  // The first read replaced the fixture's drawing, so the second one starts again from a new
  // database.
  SetUp();
  // Cleared so that the single repair counted below can only come from this read.
  report = {};
  ASSERT_EQ(kvdxf::readDxf(db.get(), noEof, &report), Acad::eOk) << kvwin::toUtf8(report.error);
  ASSERT_EQ(report.repairs.size(), 1u);
  // The text was cut right before the EOF group and so ends in a newline. The number of newlines
  // is therefore the number of its last line, with nothing to add.
  const int last = static_cast<int>(std::count(noEof.begin(), noEof.end(), '\n'));
  EXPECT_NE(report.repairs[0].find(L"line " + std::to_wstring(last) + L":"), std::wstring::npos)
      << kvwin::toUtf8(report.repairs[0]);
}

// The rows share one database. A refused file has to leave it as it was, which is also what lets
// the next row start from the same one-line drawing; only the repaired rows replace it and need a
// new SetUp.
TEST_F(DxfMalformedTest, EachBadFileNamesItsLineAndLeavesTheDrawing) {
  for (const BadFile& bad : badFiles()) {
    SCOPED_TRACE(bad.name);
    kvdxf::DxfReadReport report;
    const Acad::ErrorStatus es = kvdxf::readDxf(db.get(), bad.text, &report);
    int expectedLine = bad.lineOfText.empty() ? 1 : lineOf(bad.text, bad.lineOfText);
    // The last line is the number of newlines, plus one when the text stops in the middle of a
    // line. A file cut behind "\n 20" has that unfinished line counted, while one cut behind
    // "5.0\n" has nothing to add. back() needs a text that is not empty, which holds for the rows
    // with lastLine set.
    if (bad.lastLine)
      expectedLine = static_cast<int>(std::count(bad.text.begin(), bad.text.end(), '\n')) +
                     (bad.text.back() != '\n');
    // Repaired rows succeed and so take a path of their own: the line and the message are looked
    // for in the one repair instead of in the error.
    if (bad.repaired) {
      ASSERT_EQ(es, Acad::eOk) << kvwin::toUtf8(report.error);
      // Has to be fatal, since the checks below index the first repair. It also makes sure that
      // one wrong count is reported once and not again for each vertex or dash that is absent.
      ASSERT_EQ(report.repairs.size(), 1u);
      EXPECT_NE(report.repairs[0].find(L"line " + std::to_wstring(expectedLine) + L":"),
                std::wstring::npos)
          << kvwin::toUtf8(report.repairs[0]);
      EXPECT_NE(kvwin::toUtf8(report.repairs[0]).find(bad.message), std::string::npos)
          << kvwin::toUtf8(report.repairs[0]);
      // Back to the one-line drawing for the next case.
      SetUp();
      continue;
    }
    // Whatever the fault, a refused text gives this one status; the cases are told apart by the
    // line and the message alone.
    EXPECT_EQ(es, Acad::eInvalidDxfCode) << kvwin::toUtf8(report.error);
    EXPECT_EQ(report.errorLine, expectedLine) << kvwin::toUtf8(report.error);
    EXPECT_NE(kvwin::toUtf8(report.error).find(bad.message), std::string::npos)
        << kvwin::toUtf8(report.error);
    // rfind from position 0 can match only at the very start, so this asks that the message begins
    // with its line number. The number in the text and the one in errorLine have to agree.
    EXPECT_EQ(report.error.rfind(L"line " + std::to_wstring(expectedLine) + L": ", 0), 0u)
        << kvwin::toUtf8(report.error);
    // A refused file reports the error alone, with no list of repairs to a drawing that was never
    // taken over.
    EXPECT_TRUE(report.repairs.empty());
    // The fixture's line is still the only entity, even where the fault comes after entities that
    // were in order, as with the handle used twice, which is found at the second entity of the
    // section.
    EXPECT_EQ(modelSpaceCount(), 1);
  }
}

// These reads go one after another into the same database without a new SetUp, so each also
// replaces the drawing the one before it left there.
TEST_F(DxfMalformedTest, RepairsAreReportedAndTheFileIsRead) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // AcDbText stands twice in the TEXT and only the second is followed by ENDSEC, so the needle
  // includes it to cut at the right place. ENDSEC stays and only EOF is lost, which is repaired;
  // the table of bad files has the case with both gone, which is refused.
  const std::string noEof = cutAfter("AcDbText\n  0\nENDSEC\n");
  // Apart from the missing EOF, these name something the file never defines: a layer, a linetype,
  // a block, an application. The piece looked for is the missing name, so the repair has to say
  // what was absent. The layer edits match on AcDbLine as well, which takes them to the entity and
  // not to the layer's own record.
  const Case cases[] = {
      {"EOF missing", noEof, "without EOF"},
      {"layer not in the table",
       edited("  8\nKV_PERFIL\n100\nAcDbLine", "  8\nKV_NOVA\n100\nAcDbLine"), "KV_NOVA"},
      {"linetype not in the table",
       edited("  8\nKV_PERFIL\n100\nAcDbLine", "  8\nKV_PERFIL\n  6\nKV_NADA\n100\nAcDbLine"),
       "KV_NADA"},
      {"block not defined",
       edited("  0\nENDSEC\n  0\nEOF",
              "  0\nINSERT\n  8\n0\n100\nAcDbBlockReference\n  2\nKV_FALTA\n 10\n0.0\n 20\n0.0\n "
              "30\n0.0\n"
              "  0\nENDSEC\n  0\nEOF"),
       "KV_FALTA"},
      {"application of xdata not registered",
       edited(" 31\n6.0\n", " 31\n6.0\n1001\nKV_BARRA\n1070\n3\n"), "KV_BARRA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(db.get(), c.text, &report), Acad::eOk) << kvwin::toUtf8(report.error);
    // Stops the case here when there is no repair, because the message of the next check quotes
    // the first one.
    ASSERT_FALSE(report.repairs.empty());
    // The expected repair may stand anywhere in the list, and others beside it are accepted; the
    // test of outside oddities below is the one that holds the number to one.
    EXPECT_TRUE(std::any_of(report.repairs.begin(), report.repairs.end(),
                            [&](const std::wstring& r) {
                              return kvwin::toUtf8(r).find(c.message) != std::string::npos;
                            }))
        << kvwin::toUtf8(report.repairs[0]);
  }
}

// What other programs write that the host would not: each is read, with at most one repair.
TEST_F(DxfMalformedTest, OutsideOdditiesEachReadWithAtMostOneRepair) {
  // Matches the end of the last table together with the start of BLOCKS, a place that occurs once
  // in the base.
  const std::string tablesEnd = "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n";
  // Adds a DIMSTYLE table with the record KV_COTA, whose last groups are the ones given. The new
  // text first closes the LTYPE table; the ENDTAB that begins tablesEnd then closes the new table.
  // A DIMSTYLE gives its handle in group 105 and not in 5.
  auto withDimStyle = [&](const std::string& groups) {
    return edited(
        tablesEnd,
        "  0\nENDTAB\n  0\nTABLE\n  2\nDIMSTYLE\n  5\n4\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
        "  0\nDIMSTYLE\n105\n40\n330\n4\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n"
        "  2\nKV_COTA\n 70\n0\n" +
            groups + tablesEnd);
  };
  std::string oddLayer = kValid;
  // Changes the name in the LAYER table and on the entity alike. Changing only one of them would
  // leave the entity on a layer the table lacks, and so bring a second repair. The loop ends
  // because the new name no longer contains the one searched for.
  for (size_t at; (at = oddLayer.find("KV_PERFIL")) != std::string::npos;)
    oddLayer.replace(at, 9, "KV?PERFIL");
  // Puts a block KV_A ahead of KV_B and has it insert KV_B, so the reference is met before its
  // target is defined. Handles 24 to 26 are not used in the base.
  const std::string forward =
      edited("  0\nBLOCK\n  5\n20\n",
             "  0\nBLOCK\n  5\n24\n  8\n0\n  2\nKV_A\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
             "  0\nINSERT\n  5\n25\n  8\n0\n  2\nKV_B\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  0\nENDBLK\n "
             " 5\n26\n  8\n0\n"
             "  0\nBLOCK\n  5\n20\n");
  const std::string end = "  0\nENDSEC\n  0\nEOF";
  // Adds a reference to KV_B as the last entity, with the given subclass marker and any scale or
  // grid groups behind its insertion point. The handle is fixed at 33, which is the one the
  // expected message quotes.
  auto inserted = [&](const std::string& marker, const std::string& scales) {
    return edited(end, "  0\nINSERT\n  5\n33\n100\nAcDbEntity\n  8\n0\n100\n" + marker +
                           "\n  2\nKV_B\n 10\n0.0\n 20\n0.0\n 30\n0.0\n" + scales + end);
  };
  // Both faults are in one entity: a radius of 0 and a layer the table does not have. Leaving the
  // arc out has to come without a repair for the layer.
  const std::string arc =
      "  0\nARC\n  5\n34\n100\nAcDbEntity\n  8\nKV_NOVA\n100\nAcDbCircle\n 10\n1.0\n 20\n1.0\n "
      "30\n0.0\n 40\n0.0\n100\nAcDbArc\n 50\n0.0\n 51\n90.0\n";
  const std::string headerEnd = "  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n";
  struct Case {
    const char* name;
    std::string text;
    const char* repair;        // a piece of the one repair, or none
    const char* at = nullptr;  // the text at the line the repair names
  };
  // The scale cases cover one zero among good values, a negative zero, all three zero at once, a
  // grid, and a reference without subclass markers. With all three zero there is still one repair,
  // which lists the groups together and names the line of the first, 41. The header cases likewise
  // expect one repair even when the header is closed early twice, at the line of the first ENDSEC.
  const Case cases[] = {
      {"reference of x scale 0", inserted("AcDbBlockReference", " 41\n0.0\n 42\n2.0\n 43\n1.0\n"),
       "INSERT (handle 33) has a scale of 0 (group 41); it is taken as 1", " 41\n0.0"},
      {"reference of y scale -0", inserted("AcDbBlockReference", " 41\n2.0\n 42\n-0.0\n"),
       "(group 42)", " 42\n-0.0"},
      {"reference of no scale at all",
       inserted("AcDbBlockReference", " 41\n0\n 42\n0.0\n 43\n0.0\n 50\n30.0\n"),
       "(groups 41, 42, 43)", " 41\n0\n"},
      {"grid of references of z scale 0",
       inserted("AcDbMInsertBlock", " 43\n0.0\n 70\n2\n 71\n2\n 44\n5.0\n 45\n5.0\n"), "(group 43)",
       " 43\n0.0"},
      {"R12 reference of z scale 0",
       edited(
           end,
           "  0\nINSERT\n  5\n33\n  8\n0\n  2\nKV_B\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 43\n0\n" + end),
       "(group 43)", " 43\n0\n"},
      // Its layer is not made either: the one repair is the arc's.
      {"arc of radius 0 on a layer of its own", edited(end, arc + end),
       "ARC (handle 34) has a radius of 0; it is left out", " 40\n0.0"},
      {"R12 arc of radius 0 in a block",
       edited("  0\nENDBLK",
              "  0\nARC\n  5\n35\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n0\n 50\n0.0\n "
              "51\n90.0\n  0\nENDBLK"),
       "ARC (handle 35) has a radius of 0", " 40\n0\n"},
      {"header variables after its ENDSEC, then the next section",
       edited(headerEnd, "  0\nENDSEC\n  9\n$HANDSEED\n  5\n100\n"),
       "the HEADER's ENDSEC stands before its last variables", "  0\nENDSEC\n  9"},
      // The version is the first pass's: it decides how the texts read.
      {"header version after its ENDSEC",
       edited("  9\n$ACADVER\n  1\nAC1024\n" + headerEnd,
              "  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n  9\n$ACADVER\n  1\nAC1024\n  0\nENDSEC\n"),
       "before its last variables", "  0\nENDSEC\n  9"},
      {"header closed early twice",
       edited(headerEnd, "  0\nENDSEC\n  9\n$LTSCALE\n 40\n2.0\n  0\nENDSEC\n" + headerEnd),
       "before its last variables", "  0\nENDSEC\n  9"},
      {"text style and arrow block named in a DIMSTYLE", withDimStyle("340\nStandard\n342\nKV_B\n"),
       nullptr},
      {"empty arrow block of a DIMSTYLE", withDimStyle("341\n\n"), "empty reference (group 341)"},
      {"arrow block a DIMSTYLE names but no one defines", withDimStyle("343\nKV_NADA\n"),
       "KV_NADA"},
      {"'?' in a layer name", oddLayer, "KV?PERFIL"},
      {"block inserted before its definition", forward, nullptr},
      {"NUL in a text", edited("Perfil", std::string("Per\0fil", 7)), "NUL"},
      {"unknown section",
       edited("  0\nEOF", "  0\nSECTION\n  2\nKV_EXTRA\n 70\n2\n  0\nENDSEC\n  0\nEOF"),
       "KV_EXTRA"},
      {"unknown header variable", edited("  9\n$HANDSEED", "  9\n$KVOUTRA\n 70\n1\n  9\n$HANDSEED"),
       "$KVOUTRA"},
      // A layer's transparency is extended data of an application the APPID table, later in
      // the file, registers.
      {"layer extended data before the APPID table",
       edited("  6\nContinuous\n  0\nENDTAB\n",
              "  6\nContinuous\n1001\nAcCmTransparency\n1071\n33554559\n  0\nENDTAB\n"
              "  0\nTABLE\n  2\nAPPID\n  5\n5\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
              "  0\nAPPID\n  5\n12\n330\n5\n100\nAcDbSymbolTableRecord\n100\n"
              "AcDbRegAppTableRecord\n  2\nAcCmTransparency\n 70\n0\n  0\nENDTAB\n"),
       nullptr},
      {"dictionary merge style out of range",
       edited("  0\nEOF",
              "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\n50\n330\n0\n"
              "100\nAcDbDictionary\n281\n77\n  0\nENDSEC\n  0\nEOF"),
       "group 281"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database for each case, built without the default drawing, so nothing made or repaired
    // in one case can hide a fault in the next.
    AcDbDatabase read(false);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&read, c.text, &report), Acad::eOk) << kvwin::toUtf8(report.error);
    // A null repair means the text must read with none at all, not that repairs go unchecked. The
    // message may use front() because it is evaluated only when the check fails, and then the list
    // is not empty.
    if (!c.repair) {
      EXPECT_TRUE(report.repairs.empty()) << kvwin::toUtf8(report.repairs.front());
      continue;
    }
    // Exactly one: a repair that caused a second one, or was reported for each use of the same
    // name, would fail here. It also guards the indexing below.
    ASSERT_EQ(report.repairs.size(), 1u);
    EXPECT_NE(kvwin::toUtf8(report.repairs[0]).find(c.repair), std::string::npos)
        << kvwin::toUtf8(report.repairs[0]);
    // Only cases that give a text for it have their line checked. As with errors, the repair has
    // to begin with "line N: ".
    if (c.at) {
      EXPECT_EQ(
          report.repairs[0].rfind(L"line " + std::to_wstring(lineOf(c.text, c.at)) + L": ", 0), 0u)
          << kvwin::toUtf8(report.repairs[0]);
    }
  }
}

// What the oddities above keep: the names resolved, the layer's name, the text after a NUL,
// the forward block's entities.
TEST_F(DxfMalformedTest, OutsideOdditiesKeepWhatTheyHold) {
  // Puts several of the oddities into one file and looks at the resulting objects, where the test
  // above looks only at the reports.
  kvdxf::DxfReadReport report;
  AcDbDatabase read(false);
  std::string text = edited(
      "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n",
      "  0\nENDTAB\n  0\nTABLE\n  2\nDIMSTYLE\n  5\n4\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
      "  0\nDIMSTYLE\n105\n40\n330\n4\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n"
      "  2\nKV_COTA\n 70\n0\n340\nStandard\n342\nKV_B\n"
      "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n");
  for (size_t at; (at = text.find("KV_PERFIL")) != std::string::npos;)
    text.replace(at, 9, "KV?PERFIL");
  // The search respects case, so it passes over the layer name in capitals and finds the value of
  // the TEXT. The length is given as 7 because a plain literal would end at the NUL.
  text.replace(text.find("Perfil"), 6, std::string("Per\0fil", 7));
  ASSERT_EQ(kvdxf::readDxf(&read, text, &report), Acad::eOk) << kvwin::toUtf8(report.error);
  // One repair for the layer name and one for the NUL. The names in groups 340 and 342 are
  // resolved without any.
  EXPECT_EQ(report.repairs.size(), 2u);
  AcDbObjectId layer, style, block, dimStyle;
  layer = kvdb::findRecord(read.layerTableId(), L"KV?PERFIL");
  ASSERT_FALSE(layer.isNull());
  // The base has no STYLE table, yet the style the dimension style names has to be there after the
  // read.
  style = kvdb::findRecord(read.textStyleTableId(), L"Standard");
  ASSERT_FALSE(style.isNull());
  block = kvdb::findRecord(read.blockTableId(), L"KV_B");
  ASSERT_FALSE(block.isNull());
  dimStyle = kvdb::findRecord(read.dimStyleTableId(), L"KV_COTA");
  ASSERT_FALSE(dimStyle.isNull());
  AcDbDimStyleTableRecord* ds = nullptr;
  ASSERT_EQ(acdbOpenObject(ds, dimStyle, AcDb::kForRead), Acad::eOk);
  // Groups 340 and 342 normally hold handles; here they held the names Standard and KV_B, and each
  // has to lead to the very record found by that name.
  EXPECT_EQ(ds->dimtxsty(), style);
  EXPECT_EQ(ds->dimblk(), block);
  ds->close();
  // The checks in the loop run only for entities that are found, so without this flag a drawing
  // that lost its text would pass.
  bool sawText = false;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (int i = 0; i < ms->entityIds().length(); ++i) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, ms->entityIds()[i], AcDb::kForRead), Acad::eOk);
    if (auto* t = AcDbText::cast(ent)) {
      // The NUL has become a blank and the three letters behind it are still there; a text cut at
      // the NUL would read "Per".
      EXPECT_STREQ(t->textStringConst(), L"Per fil");
      sawText = true;
    }
    if (AcDbLine::cast(ent)) {
      // Compared by id, so the entity has to be on the record found under the kept name and not on
      // layer 0 or on a second layer made for it.
      EXPECT_EQ(ent->layerId(), layer);
    }
    ent->close();
  }
  ms->close();
  EXPECT_TRUE(sawText);
  // The kept name goes out and comes back as it is.
  std::string out;
  // Written from the database that was read, so the '?' has to be accepted by the writer and by a
  // second read as well.
  ASSERT_EQ(kvdxf::writeDxf(&read, out), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(kvdxf::readDxf(&again, out, &report), Acad::eOk) << kvwin::toUtf8(report.error);
  EXPECT_FALSE(kvdb::findRecord(again.layerTableId(), L"KV?PERFIL").isNull());
  // And through the host's own drawing file.
  const std::string path = ::testing::TempDir() + "/odd_names.kvd";
  const std::wstring wpath(path.begin(), path.end());
  // The drawing file is a separate path from the DXF text, with its own writing and reading of
  // names, so the layer is looked up again in a database opened from it.
  ASSERT_EQ(read.saveAs(wpath.c_str()), Acad::eOk);
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk);
  EXPECT_FALSE(kvdb::findRecord(reopened.layerTableId(), L"KV?PERFIL").isNull());
}

// Records of a type read one after another each say what their own texts say, however
// much they repeat the one before: a repaired layer name, an escape, a NUL, a plain text.
TEST_F(DxfMalformedTest, RepeatedTextsReadAsEachRecordSaysThem) {
  // An empty layer argument gives a group 8 with an empty value, which is not the same as leaving
  // the group out.
  auto line = [](const std::string& handle, const std::string& layer) {
    return "  0\nLINE\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n" + layer +
           "\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
  };
  auto text = [](const std::string& handle, const std::string& value) {
    return "  0\nTEXT\n  5\n" + handle +
           "\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n"
           "  1\n" +
           value + "\n100\nAcDbText\n";
  };
  // The length is needed: built from the literal alone, the string would stop at the NUL and hold
  // only "Per".
  const std::string nul("Per\0fil", 7);
  const std::string entities = line("50", "") + line("51", "") + line("52", "KV_NOVA") +
                               line("53", "KV_NOVA") + line("54", "") + text("60", "\\U+0041BC") +
                               text("61", "\\U+0041BC") + text("62", "ABC") + text("63", nul) +
                               text("64", nul) + text("65", "Perfil");
  const std::string file = edited("  0\nENDSEC\n  0\nEOF", entities + "  0\nENDSEC\n  0\nEOF");
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(db.get(), file, &report), Acad::eOk) << kvwin::toUtf8(report.error);
  // Counts the repairs that contain the given text, so that other repairs in the same report do
  // not disturb the numbers below.
  const auto said = [&](const std::string& what) {
    return std::count_if(report.repairs.begin(), report.repairs.end(), [&](const std::wstring& r) {
      return kvwin::toUtf8(r).find(what) != std::string::npos;
    });
  };
  EXPECT_EQ(said("empty layer name"), 3);
  EXPECT_EQ(said("KV_NOVA"), 1);
  // Keyed by handle, so the checks do not depend on the order in which model space lists its
  // entities. Handles in the file are hexadecimal, hence 0x50 for "50".
  std::map<std::uint64_t, std::wstring> layers, texts;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (int i = 0; i < ms->entityIds().length(); ++i) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, ms->entityIds()[i], AcDb::kForRead), Acad::eOk);
    AcDbHandle handle;
    ent->getAcDbHandle(handle);
    const auto key = static_cast<std::uint64_t>(handle);
    layers[key] = ent->layer().kwszPtr();
    if (auto* t = AcDbText::cast(ent)) texts[key] = t->textStringConst();
    ent->close();
  }
  ms->close();
  // An empty name ends up on layer 0. The last of these, 0x54, shows that KV_NOVA is not carried
  // over from the line before it.
  EXPECT_EQ(layers[0x50], L"0");
  EXPECT_EQ(layers[0x51], L"0");
  EXPECT_EQ(layers[0x52], L"KV_NOVA");
  EXPECT_EQ(layers[0x53], L"KV_NOVA");
  EXPECT_EQ(layers[0x54], L"0");
  EXPECT_EQ(texts[0x60], L"ABC");
  EXPECT_EQ(texts[0x61], L"ABC");
  EXPECT_EQ(texts[0x62], L"ABC");
  // The second text with a NUL has to be mended just as the first was, and the plain one behind
  // them must come through without a blank.
  EXPECT_EQ(texts[0x63], L"Per fil");
  EXPECT_EQ(texts[0x64], L"Per fil");
  EXPECT_EQ(texts[0x65], L"Perfil");
}

// A read looks at what it made without breaking the platform's rules: nothing it does is
// logged as a read of an object that is not open (a drawing of many references, each looked
// at for a cycle, logged one line a reference).
TEST_F(DxfMalformedTest, AReadLogsNoReadsOfClosedObjects) {
  // Refers to a block the base defines and gives no handle, so the same text can be added twice
  // without a duplicate.
  const std::string insert =
      "  0\nINSERT\n  8\n0\n100\nAcDbBlockReference\n  2\nKV_B\n 10\n0.0\n 20\n0.0\n 30\n0.0\n";
  const std::string file =
      edited("  0\nENDSEC\n  0\nEOF", insert + insert + "  0\nENDSEC\n  0\nEOF");
  // The log is not tied to a database, so entries left by earlier work have to go before the read,
  // or they would be counted against it.
  kvdb::clearProtocolErrors();
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(db.get(), file, &report), Acad::eOk) << kvwin::toUtf8(report.error);
  // Fails once for each entry, so the output shows the whole log and not just that it was not
  // empty.
  for (const std::wstring& line : kvdb::protocolErrors()) ADD_FAILURE() << kvwin::toUtf8(line);
}

TEST_F(DxfMalformedTest, MessagesQuoteOnlyAPieceOfAHugeName) {
  // 1 << 20 is 1048576 characters, far more than a message should carry.
  const std::string huge(1 << 20, 'K');
  // One huge value stands where a name belongs and the other where a number belongs, so two
  // different messages are held to the limit. Both texts are refused.
  for (const std::string& text :
       {edited("  8\nKV_PERFIL\n100\nAcDbLine", "  8\n" + huge + "\n100\nAcDbLine"),
        edited(" 10\n1.0", " 10\n" + huge)}) {
    kvdxf::DxfReadReport report;
    AcDbDatabase read(false);
    EXPECT_EQ(kvdxf::readDxf(&read, text, &report), Acad::eInvalidDxfCode);
    // The limit takes in the whole message, line number included. The failure text is itself cut
    // to 300 characters, so a message that did quote everything would not flood the output.
    EXPECT_LT(report.error.size(), 200u) << kvwin::toUtf8(report.error.substr(0, 300));
    EXPECT_NE(report.error.find(L"KKKK"), std::wstring::npos);
  }
}

// A file that cannot be opened has a status of its own, apart from the one for bad contents, but
// the message and the untouched drawing follow the same rule.
TEST_F(DxfMalformedTest, AMissingFileIsAnError) {
  kvdxf::DxfReadReport report;
  EXPECT_EQ(kvdxf::readDxfFile(db.get(), L"/nonexistent/drawing.dxf", &report),
            Acad::eFileNotFound);
  EXPECT_NE(report.error.find(L"cannot open"), std::wstring::npos);
  EXPECT_EQ(modelSpaceCount(), 1);
}

// A successful read replaces the objects of the database, which would leave this pointer to the
// block record dangling. So a perfectly valid text is turned down while anything is open.
TEST_F(DxfMalformedTest, ADrawingWithOpenObjectsIsNotReplaced) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  kvdxf::DxfReadReport report;
  // The record is open only for reading, and the status is this one all the same.
  EXPECT_EQ(kvdxf::readDxf(db.get(), kValid, &report), Acad::eWasOpenForWrite);
  // Closed by hand after the refused read, which leaves it open; otherwise TearDown would report
  // it.
  ms->close();
  EXPECT_EQ(modelSpaceCount(), 1);
}

}  // namespace

namespace {

// Blocks nested deep (the cycle walk keeps its own stack), and closing into a cycle.
std::string nestedBlocks(int depth, bool cycle) {
  // Makes blocks B0, B1 and so on, each holding a reference to the next, which is not yet defined
  // at that point. There are no tables and no handles, so the reader has to supply them.
  std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  0\nENDSEC\n  0\nSECTION\n  "
      "2\nBLOCKS\n";
  for (int i = 0; i < depth; ++i) {
    text += "  0\nBLOCK\n  8\n0\n  2\nB" + std::to_string(i) + "\n 10\n0.0\n 20\n0.0\n 30\n0.0\n";
    // The last block gets a reference only when a cycle is wanted, and the remainder takes it back
    // to the start: with a depth of 4000, B3999 names 4000 % 4000, which is B0.
    if (i + 1 < depth || cycle)
      text += "  0\nINSERT\n  8\n0\n  2\nB" + std::to_string((i + 1) % depth) +
              "\n 10\n1.0\n 20\n0.0\n 30\n0.0\n";
    text += "  0\nENDBLK\n  8\n0\n";
  }
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

// A file is read while the rest of it is still being scanned once its header is behind: any
// file, read in parts as a big one is, gives what it gives read whole (status, message,
// repairs, and the drawing written out again, handles and all).
TEST_F(DxfMalformedTest, FilesReadAlikeWhileStillBeingScanned) {
  // Each entry is a name for the trace and a whole text. Refused files belong here too, since
  // their line and message must not depend on how the text was divided.
  std::vector<std::pair<std::string, std::string>> files{{"valid", kValid}};
  for (const BadFile& bad : badFiles()) files.emplace_back(bad.name, bad.text);
  // Layers and blocks made for entities that name them, and entities without handles: the
  // database's own handles wait for the whole scan.
  files.emplace_back("layer made",
                     edited("  8\nKV_PERFIL\n100\nAcDbLine", "  8\nKV_NOVA\n100\nAcDbLine"));
  files.emplace_back("entity without handle", edited("  5\n31\n", ""));
  // A handle past the seed set aside while the scan runs, and a value too long for the scan
  // near the end: each reads as it does whole.
  files.emplace_back("huge handle", edited("  5\n31\n", "  5\n4000000000000001\n"));
  // A reactor named beyond every handle the file gives, before the scan is in and before any
  // object takes a handle of the database's own: the handles made after it still follow the
  // file's.
  files.emplace_back(
      "reference past every handle",
      edited("  5\n10\n330\n2\n", "  5\n10\n102\n{ACAD_REACTORS\n330\nFFFFF\n102\n}\n330\n2\n"));
  // Mended while the scan runs: the version after an early end of the header, an arc left
  // out (its handle given to nothing) and a reference's scale.
  files.emplace_back("header version after its ENDSEC",
                     edited("  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n100\n",
                            "  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n  9\n$ACADVER\n  1\nAC1024\n"));
  files.emplace_back(
      "arc of radius 0, reference of scale 0",
      edited("  0\nTEXT\n",
             "  0\nARC\n  5\n34\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n1.0\n 20\n1.0\n "
             "30\n0.0\n 40\n0\n100\nAcDbArc\n 50\n0.0\n 51\n90.0\n"
             "  0\nINSERT\n  5\n35\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\nKV_B\n "
             "10\n0.0\n 20\n0.0\n 30\n0.0\n 43\n0\n  0\nTEXT\n"));
  files.emplace_back("long value at the end",
                     edited("  0\nEOF\n", "999\n" + std::string(3 << 20, 'x') + "\n  0\nEOF\n"));
  {
    // The sample lives in this block only, so its database is gone before the comparisons begin;
    // just the text it was written to is kept.
    dxfsample::init();
    AcDbDatabase sample;
    dxfsample::build(&sample);
    std::string text;
    ASSERT_EQ(kvdxf::writeDxf(&sample, text), Acad::eOk);
    files.emplace_back("sample", text);
    // The first entity's handle, far beyond the others.
    const size_t at = text.find("\n  5\r\n", text.find("ENTITIES"));
    ASSERT_NE(at, std::string::npos);
    // The needle "\n  5\r\n" is six characters long, so the handle begins at at + 6 and runs up to
    // the next "\r".
    const size_t end = text.find('\r', at + 6);
    files.emplace_back("sample with a huge handle",
                       text.substr(0, at + 6) + "4000000000000001" + text.substr(end));
    // A second header at the end, whose version decides how the texts before it read.
    std::string late = text;
    // The name of the layer begins at layer + 6, so the insertion at + 7 puts the byte behind its
    // first character. 0x99 standing alone is not valid UTF-8, but it is a character in the code
    // pages used by AC1009, the version the added header gives.
    const size_t layer = late.find("\n  8\r\n", late.find("ENTITIES"));
    late.insert(layer + 7, "\x99");
    // Searches from the end, so the second header goes right before the closing EOF, behind all
    // the texts it affects.
    late.insert(late.rfind("  0\r\nEOF"),
                "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"
                "  0\r\nENDSEC\r\n");
    files.emplace_back("sample with a late header", late);
  }
  // Reads into a new database with the given number of parts and returns the status with the DXF
  // written from the result. The text stays empty when the read fails, so two refused reads
  // compare equal there and are told apart by their reports.
  auto read = [](const std::string& text, unsigned parts, kvdxf::DxfReadReport& report) {
    AcDbDatabase db;
    const Acad::ErrorStatus es = kvdxf::readDxfInParts(&db, text, &report, parts);
    std::string written;
    if (es == Acad::eOk) {
      EXPECT_EQ(kvdxf::writeDxf(&db, written), Acad::eOk);
    }
    return std::make_pair(es, written);
  };
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    kvdxf::DxfReadReport whole;
    // One part is the plain read and serves as the measure for the others; what it should give is
    // checked in the other tests, not here.
    const auto expected = read(text, 1, whole);
    // Different numbers of parts move the places where the text is divided, so a group, an entity
    // or a section that is split in one run may be intact in another.
    for (const unsigned parts : {2u, 3u, 5u, 8u}) {
      SCOPED_TRACE(parts);
      kvdxf::DxfReadReport report;
      const auto got = read(text, parts, report);
      EXPECT_EQ(got.first, expected.first) << kvwin::toUtf8(report.error);
      EXPECT_EQ(report.error, whole.error) << kvwin::toUtf8(report.error);
      EXPECT_EQ(report.errorLine, whole.errorLine);
      // The whole lists are compared, so the repairs have to come in the same order and with the
      // same line numbers, not just in the same number.
      EXPECT_EQ(report.repairs, whole.repairs);
      // Compared as a plain condition, since EXPECT_EQ would print both drawings in full when they
      // differ.
      EXPECT_TRUE(got.second == expected.second);
    }
  }
}

TEST_F(DxfMalformedTest, DeepBlockNestingIsReadAndACycleThroughItFound) {
  kvdxf::DxfReadReport report;
  AcDbDatabase deep;
  // A valid chain: each of the 4000 blocks leads to the next and the last to none, so depth alone
  // must not be taken for a cycle.
  EXPECT_EQ(kvdxf::readDxf(&deep, nestedBlocks(4000, false), &report), Acad::eOk)
      << kvwin::toUtf8(report.error);
  AcDbDatabase looped;
  // The same chain with its end tied to its start. No block refers to itself directly, so the
  // cycle shows only when all 4000 steps are followed.
  EXPECT_EQ(kvdxf::readDxf(&looped, nestedBlocks(4000, true), &report), Acad::eInvalidDxfCode);
  EXPECT_NE(report.error.find(L"inserts itself"), std::wstring::npos)
      << kvwin::toUtf8(report.error);
  // Which reference of the ring is named is left open; the error only has to point to some line of
  // the file.
  EXPECT_GT(report.errorLine, 0);
}

}  // namespace
