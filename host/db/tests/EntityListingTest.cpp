// What LIST prints of the standard entities: the block every entity shares, then each kind's
// own lines, in the drawing's current units.
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "EntityTestSupport.h"

namespace {

// Each printer call adds one entry here, so the indices the tests use count calls, not lines of
// text; a call that carried two lines would still be one entry.
std::vector<std::wstring> g_lines;
std::wstring g_printed;  // what the printer got, as the transcript gets it
void collectListing(const ACHAR* line) {
  g_printed += line;
  std::wstring text = line;
  // Only one trailing newline goes, and a call with empty text still adds an entry. The empty
  // check has to come first, since back() on an empty string is undefined.
  if (!text.empty() && text.back() == L'\n') text.pop_back();
  g_lines.push_back(text);
}

// Adds a capturing printer to the database fixture. A test appends an entity, asks listed for its
// text and searches that with lineWith; all only renders the lines for failure messages.
class EntityListingTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    kvdb::setListPrinter(collectListing);
    g_lines.clear();
  }
  void TearDown() override {
    // Takes the collector out again, so that it does not stay installed after the test that set
    // it.
    kvdb::setListPrinter(nullptr);
    EntityTest::TearDown();
  }
  // The listing of a resident entity, one text per line.
  std::vector<std::wstring> listed(const AcDbObjectId& id) {
    // Both buffers start empty for each entity, so one test can list several and still count lines
    // from 0.
    g_lines.clear();
    g_printed.clear();
    AcDbEntity* e = nullptr;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. The
    // null check below then turns a failed open into an empty listing.
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (e) {
      e->list();
      // The fixture's TearDown fails any test that leaves an object open.
      e->close();
    }
    return g_lines;
  }
  // The index of the first line at or after from holding text; -1 when none does.
  static int lineWith(const std::vector<std::wstring>& lines, const wchar_t* text, int from = 0) {
    // The match is by substring and case-sensitive. A from past the end skips the loop and gives
    // -1.
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[i].find(text) != std::wstring::npos) return i;
    return -1;
  }
  static std::string all(const std::vector<std::wstring>& lines) {
    std::string out;
    // Narrows character by character, which keeps ASCII readable; the result goes only into
    // failure messages.
    for (const auto& l : lines) out += std::string(l.begin(), l.end()) + "\n";
    return out;
  }
};

}  // namespace

TEST_F(EntityListingTest, EveryKindStartsWithTheCommonBlock) {
  for (const EntitySample& sample : entitySamples()) {
    SCOPED_TRACE(sample.kind);
    const AcDbObjectId id = append(sample.make());
    const std::vector<std::wstring> lines = listed(id);
    // Stops the test here when the listing is short, since the checks below index the lines
    // directly.
    ASSERT_GE(lines.size(), 4u) << all(lines);
    EXPECT_NE(lines[0].find(L"Layer: \"0\""), std::wstring::npos) << all(lines);
    EXPECT_NE(lines[1].find(L"Space: Model space"), std::wstring::npos) << all(lines);
    ACHAR handle[20];
    id.handle().getIntoAsciiBuffer(handle);
    // The samples set neither colour nor linetype, so the handle comes third. An entity that sets
    // them has its Color line at index 2 instead, as the line test below shows.
    EXPECT_EQ(lineWith(lines, (std::wstring(L"Handle = ") + handle).c_str()), 2) << all(lines);
  }
}

// A member's own listing follows the common block with a plain print that does not start a
// line ("Handle = 1FStart point ..." otherwise): every line printed must end, and hold a label
// and its value.
TEST_F(EntityListingTest, EveryLineEndsAndHoldsALabelAndItsValue) {
  // A label, an optional separator, at least one space, then something that is not blank: "Handle
  // = 1F" passes, a label with nothing after it does not.
  const std::wregex labelAndValue(LR"(^ *[A-Za-z0-9][A-Za-z0-9 ]*(:|=|,)? +\S.*$)");
  const std::wregex alone(LR"(^ +(Open|Closed|Associative|Not associative)$)");
  // Plays the part of the print that follows the common block. If the listing's last line lacked
  // its newline, this text would run on from it and the comparison with lines.back() would fail.
  const std::wstring own = L"Ponto Inicial: 1,2,0";
  for (const EntitySample& sample : entitySamples()) {
    SCOPED_TRACE(sample.kind);
    // The returned lines are ignored, as they are split by call; the check needs the raw text in
    // g_printed.
    listed(append(sample.make()));
    const std::wstring text = g_printed + own + L"\n";
    std::vector<std::wstring> lines;
    // Splits where the newlines really are. The text ends in one, so no tail is lost, and a blank
    // line becomes an empty string that neither pattern accepts.
    for (std::size_t at = 0, end; (end = text.find(L'\n', at)) != std::wstring::npos; at = end + 1)
      lines.push_back(text.substr(at, end - at));
    ASSERT_GE(lines.size(), 4u) << all(lines);
    EXPECT_EQ(lines.back(), own) << all(lines);
    lines.pop_back();
    for (const std::wstring& line : lines)
      EXPECT_TRUE(std::regex_match(line, labelAndValue) || std::regex_match(line, alone))
          << "[" << std::string(line.begin(), line.end()) << "]";
    // The digits must run to the end of the line. "Handle = 1FStart point" would pass
    // labelAndValue, but fails here at the S.
    EXPECT_TRUE(std::regex_match(lines[2], std::wregex(LR"(^ +Handle = [0-9A-F]+$)")))
        << all(lines);
  }
}

TEST_F(EntityListingTest, LineInTheCurrentUnitsWithItsColourAndLinetype) {
  // The ends differ by (10, 10, 0), which gives the length sqrt(200) = 14.1421 and the angle 45
  // expected below.
  auto* line = new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(11, 12, 0));
  line->setColorIndex(1);
  line->setLinetype(L"ByBlock");
  const AcDbObjectId id = append(line);
  std::vector<std::wstring> lines = listed(id);
  EXPECT_NE(lines[0].find(L"LINE"), std::wstring::npos);
  EXPECT_EQ(lineWith(lines, L"Color: 1 (red)    Linetype: \"ByBlock\""), 2) << all(lines);
  EXPECT_GE(lineWith(lines, L"from point, X=    1.0000  Y=    2.0000  Z=    0.0000"), 0)
      << all(lines);
  EXPECT_GE(lineWith(lines, L"Length =    14.1421,  Angle in XY Plane = 45"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"Delta X =    10.0000, Delta Y =    10.0000, Delta Z =     0.0000"), 0)
      << all(lines);
  // Two decimals and tenths of a degree; then feet and inches.
  db->setLuprec(2);
  db->setAuprec(1);
  lines = listed(id);
  EXPECT_GE(lineWith(lines, L"Length =      14.14,  Angle in XY Plane = 45.0"), 0) << all(lines);
  // The two decimals set above still apply: the end point's 11 units read 0'-11.00" and its 12
  // units read 1'-0.00".
  db->setLunits(3);
  lines = listed(id);
  EXPECT_GE(lineWith(lines, L"to point, X= 0'-11.00\"  Y=  1'-0.00\""), 0) << all(lines);
}

TEST_F(EntityListingTest, CurvesTextsAndInsertsListTheirMeasures) {
  // With radius 2 both the circumference and the area are 4 pi = 12.5664, so only the labels tell
  // the two checks apart.
  const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2));
  std::vector<std::wstring> lines = listed(circle);
  EXPECT_GE(lineWith(lines, L"radius     2.0000"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"circumference    12.5664"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"area    12.5664"), 0) << all(lines);

  // A quarter turn at radius 2 is pi long, 3.1416; the angles go in as radians and are listed in
  // degrees.
  const AcDbObjectId arc = append(new AcDbArc(AcGePoint3d(0, 0, 0), 2, M_PI / 2, M_PI));
  lines = listed(arc);
  EXPECT_GE(lineWith(lines, L"start angle         90"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"end angle        180"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"length     3.1416"), 0) << all(lines);

  // A side of 4 makes area and perimeter both 16, so here too the label matters. Only the third
  // corner has both X and Y at 4.
  auto* square = new AcDbPolyline;
  const double corners[][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (unsigned i = 0; i < 4; ++i)
    square->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
  square->setClosed(true);
  lines = listed(append(square));
  EXPECT_GE(lineWith(lines, L"Closed"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"area    16.0000"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"perimeter    16.0000"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"at point, X=    4.0000  Y=    4.0000"), 0) << all(lines);

  lines = listed(
      append(new AcDbText(AcGePoint3d(1, 1, 0), L"Viga 2", AcDbObjectId::kNull, 3, M_PI / 6)));
  EXPECT_GE(lineWith(lines, L"Style = \"Standard\""), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"height     3.0000"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"text Viga 2"), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"rotation angle         30"), 0) << all(lines);
}

TEST_F(EntityListingTest, InsertListsItsAttributesAndPaperSpaceIsNamed) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"B");
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  block->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(5, 0, 0), blockId);
  ref->setScaleFactors(AcGeScale3d(2, 3, 1));
  const AcDbObjectId refId = append(ref);
  // append closed the reference, so it is opened again for write to receive its attribute.
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  auto* attribute = new AcDbAttribute(AcGePoint3d(5, 1, 0), L"P7", L"POS");
  ASSERT_EQ(ref->appendAttribute(attribute), Acad::eOk);
  attribute->close();
  ref->close();
  std::vector<std::wstring> lines = listed(refId);
  EXPECT_NE(lines[0].find(L"BLOCK REFERENCE"), std::wstring::npos) << all(lines);
  EXPECT_GE(lineWith(lines, L"Block Name: \"B\""), 0) << all(lines);
  EXPECT_GE(lineWith(lines, L"Y scale factor:     3.0000"), 0) << all(lines);
  // The attribute's own block starts at this line. Searching from it keeps the insert's lines from
  // satisfying the tag and text checks.
  const int own = lineWith(lines, L"ATTRIBUTE");
  ASSERT_GT(own, 0) << all(lines);
  // The attribute's space is its insert's.
  EXPECT_NE(lines[own + 1].find(L"Space: Model space"), std::wstring::npos) << all(lines);
  EXPECT_GT(lineWith(lines, L"Tag: POS", own), own) << all(lines);
  EXPECT_GT(lineWith(lines, L"text P7", own), own) << all(lines);

  // The fixture's append goes to model space only, so this line is added to the paper space record
  // by hand.
  auto* paper = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId paperId;
  ASSERT_EQ(space->appendAcDbEntity(paperId, paper), Acad::eOk);
  space->close();
  paper->close();
  lines = listed(paperId);
  EXPECT_NE(lines[1].find(L"Space: Paper space"), std::wstring::npos) << all(lines);
}
