// A linear dimension's number as the platform writes it, from the values it is drawn with:
// one table of values and variables, each text worked out by hand, checked through the
// formatter and through dimensions that measure those values.
#include <memory>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/DimensionText.h"

namespace {

struct Row {
  double value;
  int zin = 0;
  int dec = 2;
  double rnd = 0.0;
  double lfac = 1.0;
  const wchar_t* post = L"";
  int sep = '.';
  int lunit = 2;
  int unit = 2;  // the older DIMUNIT
  const wchar_t* text = L"";
};

// clang-format off
const Row kRows[] = {
    // DIMZIN 0 to 15 on 0.50: 4 drops the leading zero, 8 the trailing ones, 1 to 3 nothing.
    {.value = 0.5, .zin = 0, .text = L"0.50"},     {.value = 0.5, .zin = 1, .text = L"0.50"},
    {.value = 0.5, .zin = 2, .text = L"0.50"},     {.value = 0.5, .zin = 3, .text = L"0.50"},
    {.value = 0.5, .zin = 4, .text = L".50"},      {.value = 0.5, .zin = 5, .text = L".50"},
    {.value = 0.5, .zin = 6, .text = L".50"},      {.value = 0.5, .zin = 7, .text = L".50"},
    {.value = 0.5, .zin = 8, .text = L"0.5"},      {.value = 0.5, .zin = 9, .text = L"0.5"},
    {.value = 0.5, .zin = 10, .text = L"0.5"},     {.value = 0.5, .zin = 11, .text = L"0.5"},
    {.value = 0.5, .zin = 12, .text = L".5"},      {.value = 0.5, .zin = 13, .text = L".5"},
    {.value = 0.5, .zin = 14, .text = L".5"},      {.value = 0.5, .zin = 15, .text = L".5"},
    // The separator goes with the trailing zeros; a leading zero is only the one before it.
    {.value = 5980, .zin = 0, .text = L"5980.00"}, {.value = 5980, .zin = 4, .text = L"5980.00"},
    {.value = 5980, .zin = 8, .text = L"5980"},    {.value = 5980, .zin = 12, .text = L"5980"},
    {.value = 5980, .zin = 8, .dec = 0, .text = L"5980"},
    {.value = 12.5, .zin = 0, .text = L"12.50"},   {.value = 12.5, .zin = 4, .text = L"12.50"},
    {.value = 12.5, .zin = 8, .text = L"12.5"},    {.value = 12.5, .zin = 12, .dec = 4, .text = L"12.5"},
    // DIMDEC 0 to 8; halves round away from zero.
    {.value = 12.5, .dec = 0, .text = L"13"},      {.value = 12.5, .dec = 1, .text = L"12.5"},
    {.value = 12.5, .dec = 3, .text = L"12.500"},  {.value = 12.5, .dec = 4, .text = L"12.5000"},
    {.value = 12.5, .dec = 5, .text = L"12.50000"},
    {.value = 12.5, .dec = 6, .text = L"12.500000"},
    {.value = 12.5, .dec = 7, .text = L"12.5000000"},
    {.value = 5980, .dec = 8, .text = L"5980.00000000"},
    {.value = 12.5, .zin = 8, .dec = 8, .text = L"12.5"},
    {.value = 0.5, .dec = 0, .text = L"1"},        {.value = 0.5, .zin = 12, .dec = 0, .text = L"1"},
    {.value = -0.25, .dec = 1, .text = L"-0.3"},
    // Negative values keep their sign, but not one that shows as zero.
    {.value = -0.25, .text = L"-0.25"},            {.value = -0.25, .zin = 4, .text = L"-.25"},
    {.value = -0.25, .zin = 8, .dec = 3, .text = L"-0.25"},
    {.value = -0.25, .zin = 12, .dec = 3, .text = L"-.25"},
    {.value = -0.25, .dec = 0, .text = L"0"},      {.value = -0.25, .zin = 4, .dec = 0, .text = L"0"},
    // Zero: with both bits (or the trailing one) a lone "0"; the leading bit alone keeps the rest.
    {.value = 0, .text = L"0.00"},                 {.value = 0, .zin = 8, .text = L"0"},
    {.value = 0, .zin = 12, .text = L"0"},         {.value = 0, .zin = 4, .text = L".00"},
    // DIMRND rounds to its multiple, after DIMLFAC and before DIMDEC.
    {.value = 5980, .zin = 8, .rnd = 25, .text = L"5975"},
    {.value = 12.5, .zin = 8, .rnd = 5, .text = L"15"},
    {.value = 12.5, .rnd = 0.2, .text = L"12.60"},
    {.value = 0.5, .rnd = 0.3, .text = L"0.60"},
    {.value = -0.25, .zin = 12, .rnd = 0.2, .text = L"-.2"},
    {.value = 5980, .dec = 1, .rnd = 0.25, .text = L"5980.0"},
    {.value = 5980, .zin = 8, .rnd = 100, .lfac = 0.5, .text = L"3000"},
    // DIMLFAC multiplies; a negative one counts by its size.
    {.value = 5980, .dec = 3, .lfac = 0.001, .text = L"5.980"},
    {.value = 5980, .zin = 8, .dec = 3, .lfac = 0.001, .text = L"5.98"},
    {.value = 12.5, .zin = 8, .lfac = -2, .text = L"25"},
    {.value = 0.5, .lfac = 10, .text = L"5.00"},
    // DIMPOST: "<>" is the number, without it a suffix.
    {.value = 5980, .zin = 8, .post = L"<> mm", .text = L"5980 mm"},
    {.value = 5980, .zin = 8, .post = L"L=<>", .text = L"L=5980"},
    {.value = 5980, .zin = 8, .post = L" mm", .text = L"5980 mm"},
    {.value = 12.5, .zin = 8, .post = L"L=<> mm", .text = L"L=12.5 mm"},
    {.value = -0.25, .zin = 4, .post = L"<>m", .text = L"-.25m"},
    // DIMDSEP, a character code; 0 is the point.
    {.value = 12.5, .zin = 8, .sep = ',', .text = L"12,5"},
    {.value = 5980, .zin = 8, .sep = ',', .text = L"5980"},
    {.value = 0.5, .zin = 4, .sep = ',', .text = L",50"},
    {.value = 12.5, .sep = 0, .text = L"12.50"},
    // DIMLUNIT: 1 scientific, with the point and every decimal; 6 and the feet-inch and
    // fraction units as decimal; an older DIMUNIT where DIMLUNIT is the default.
    {.value = 5980, .lunit = 1, .text = L"5.98E+03"},
    {.value = 5980, .zin = 8, .dec = 4, .lunit = 1, .text = L"5.9800E+03"},
    {.value = 5980, .dec = 0, .lunit = 1, .text = L"6E+03"},
    {.value = 12.5, .dec = 3, .sep = ',', .lunit = 1, .text = L"1.250E+01"},
    {.value = 0.5, .lunit = 1, .text = L"5.00E-01"},
    {.value = -0.25, .dec = 1, .lunit = 1, .text = L"-2.5E-01"},
    {.value = 12.5, .zin = 8, .lunit = 6, .text = L"12.5"},
    {.value = 12.5, .lunit = 4, .text = L"12.50"},
    {.value = 5980, .unit = 1, .text = L"5.98E+03"},
    {.value = 5980, .zin = 8, .lunit = 6, .unit = 1, .text = L"5980"},
};
// clang-format on

void fill(AcDbDimStyleTableRecord& record, const Row& row) {
  record.setDimzin(row.zin);
  record.setDimdec(row.dec);
  record.setDimrnd(row.rnd);
  record.setDimlfac(row.lfac);
  record.setDimpost(row.post);
  record.setDimdsep(row.sep);
  record.setDimlunit(row.lunit);
  record.setDimunit(row.unit);
}

std::string label(const Row& row) {
  return testing::PrintToString(row.value) + " zin " + std::to_string(row.zin) + " dec " +
         std::to_string(row.dec) + " rnd " + testing::PrintToString(row.rnd) + " lfac " +
         testing::PrintToString(row.lfac) + " sep " + std::to_string(row.sep) + " lunit " +
         std::to_string(row.lunit) + "/" + std::to_string(row.unit);
}

TEST_F(EntityTest, TheNumberOfALinearDimensionIsThePlatforms) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(label(row));
    AcDbDimStyleTableRecord values;
    fill(values, row);
    EXPECT_EQ(kvdb::linearDimensionText(row.value, values), row.text);
    // A dimension measuring the value shows it, the values being its overrides; distances
    // have no sign.
    if (row.value < 0) continue;
    const AcDbObjectId id = append(new AcDbRotatedDimension(
        0, AcGePoint3d(100, 0, 0), AcGePoint3d(100 + row.value, 0, 0), AcGePoint3d(0, 50, 0)));
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(dim->getDimstyleData(style), Acad::eOk);
    fill(*style, row);
    EXPECT_EQ(dim->setDimstyleData(style), Acad::eOk);
    delete style;
    EXPECT_EQ(dim->formattedMeasurement(), AcString(row.text));
    dim->close();
  }
}

// The dimension's own text around the number: empty or "<>" stands for it (DIMPOST and all),
// a lone space shows nothing (and its block no text), anything else shows as it is.
TEST_F(EntityTest, ADimensionsTextStandsAroundItsNumber) {
  struct Case {
    const wchar_t* override;
    const wchar_t* post;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {L"", L"", L"5980"},
      {L"<>", L"", L"5980"},
      {L"<> TIP.", L"", L"5980 TIP."},
      {L"", L" mm", L"5980 mm"},
      {L"L = <>;", L"<> mm", L"L = 5980 mm;"},
      {L" ", L" mm", L""},
      {L"  ", L"", L"  "},
      {L"VAR.", L" mm", L"VAR."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.override)));
    AcDbDimStyleTableRecord values;
    values.setDimzin(8);
    values.setDimpost(c.post);
    EXPECT_EQ(kvdb::dimensionShownText(c.override, kvdb::linearDimensionText(5980, values)),
              c.shown);
    auto* made = new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5980, 0),
                                          AcGePoint3d(-500, 0, 0), c.override);
    const AcDbObjectId id = append(made);
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(dim->setDimstyleData(&values), Acad::eOk);
    EXPECT_EQ(dim->formattedMeasurement(), AcString(c.shown));
    dim->close();
    // Its block shows that text; one that shows nothing has no text at all.
    std::vector<std::wstring> texts;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, dim->dimBlockId(), AcDb::kForRead), Acad::eOk);
    dim->close();
    const AcDbObjectIdArray parts = block->entityIds();
    block->close();
    for (int i = 0; i < parts.length(); ++i) {
      AcDbMText* text = nullptr;
      if (parts[i].isErased() || acdbOpenObject(text, parts[i], AcDb::kForRead) != Acad::eOk)
        continue;
      ACHAR* contents = text->contents();
      texts.push_back(contents);
      acutDelString(contents);
      text->close();
    }
    EXPECT_EQ(texts, *c.shown ? std::vector<std::wstring>{c.shown} : std::vector<std::wstring>{});
  }
}

// The drawing's styles: Standard writes a point, ISO-25 a comma, both without trailing zeros.
TEST_F(EntityTest, StandardAndIso25DifferInTheirSeparator) {
  struct Case {
    const ACHAR* style;
    const wchar_t* shown;
  };
  for (const Case& c : {Case{L"Standard", L"12.5"}, Case{L"ISO-25", L"12,5"}}) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId style;
    EXPECT_EQ(table->getAt(c.style, style), Acad::eOk);
    table->close();
    std::unique_ptr<AcDbDimension> dim(new AcDbRotatedDimension(
        0, AcGePoint3d(0, 0, 0), AcGePoint3d(12.5, 0, 0), AcGePoint3d(0, 5, 0), nullptr, style));
    EXPECT_EQ(dim->formattedMeasurement(), AcString(c.shown)) << std::wstring(c.style);
  }
}

}  // namespace
