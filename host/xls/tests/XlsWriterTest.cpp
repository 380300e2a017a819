/*
 * Checks the spreadsheet writer from the outside: workbooks are saved as real files in the folder
 * named by KVHOST_STATE, which must be set, and their XML is read back with the unzip program. The
 * first test looks for cells, widths and styles in that XML. The second tries the limits of
 * positions and sheet names without saving, and the third makes Save fail in several ways,
 * expecting a message and no file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "xls/XlsWriter.h"

namespace {

std::string stateFile(const char* name) {
  return (std::filesystem::path(std::getenv("KVHOST_STATE")) / name).string();
}

// Widens each byte on its own, so it fits ASCII paths only.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// One member of the zip, as unzip prints it; empty when the file is no zip or lacks it.
std::string member(const std::string& zip, const char* name) {
  // The error output is dropped, so a missing file or member shows up only as an empty result,
  // which the caller has to test for.
  std::string cmd = "unzip -p '" + zip + "' " + name + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(XlsWriter, WritesTextsNumbersAndWidthsIntoARealWorkbook) {
  const std::string file = stateFile("lista.xlsx");
  XlsWorkbook book;
  XlsSheet* sheet = book.AddSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Name(), L"Sheet1");
  EXPECT_TRUE(sheet->SetText(0, 0, L"ITEM"));
  EXPECT_TRUE(sheet->SetText(0, 1, L"DIMENSÕES"));
  EXPECT_TRUE(sheet->SetColumnWidth(1, 24));
  EXPECT_TRUE(sheet->SetNumber(2, 0, 7.5));
  EXPECT_TRUE(sheet->SetNumber(2, 1, 3));
  EXPECT_TRUE(sheet->SetText(2, 1, L"L 50x3"));  // a cell written again keeps the last value
  EXPECT_TRUE(sheet->SetNumber(3, 0, 2.5, L"0.00"));
  EXPECT_TRUE(sheet->SetNumber(3, 1, 1485, L"0"));
  EXPECT_TRUE(sheet->SetNumber(3, 2, 7.25, L"0.00"));
  ASSERT_TRUE(book.Save(wide(file).c_str()))
      << std::string(book.LastError().begin(), book.LastError().end());

  const std::string xml = member(file, "xl/worksheets/sheet1.xml");
  const std::string strings = member(file, "xl/sharedStrings.xml");
  ASSERT_FALSE(xml.empty());
  // Row 2, column 0 is A3. The cell has no s attribute because it was given no format.
  EXPECT_NE(xml.find("<c r=\"A3\"><v>7.5</v></c>"), std::string::npos) << xml;
  // B3 was first written as the number 3; t="s" marks a shared string, so the later text has
  // replaced it.
  EXPECT_NE(xml.find("<c r=\"B3\" t=\"s\">"), std::string::npos) << xml;
  // Column 1 is number 2 in the file, which counts from 1. The width includes 5 pixels of padding
  // at 7 pixels a character: (24 * 7 + 5) / 7 = 24.714, cut to whole 256ths, is 6326 / 256 =
  // 24.7109375.
  EXPECT_NE(xml.find("<col min=\"2\" max=\"2\" width=\"24.7109375\""), std::string::npos) << xml;
  EXPECT_NE(strings.find("DIMENSÕES"), std::string::npos) << strings;  // UTF-8 in the file
  EXPECT_NE(strings.find("L 50x3"), std::string::npos);
  // Number formats: one style each, shared by the cells that have it.
  const std::string styles = member(file, "xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"0.00\""), std::string::npos) << styles;
  // The style number of a cell ("" for the general one).
  const auto styleOf = [&](const char* ref) {
    const std::size_t at = xml.find(std::string("<c r=\"") + ref + "\"");
    // A missing cell gives "?", so that A3 cannot pass for a cell in the general style by being
    // absent.
    if (at == std::string::npos) return std::string("?");
    const std::string tag = xml.substr(at, xml.find('>', at) - at);
    const std::size_t s = tag.find(" s=\"");
    // The 4 steps over the blank, the s, the equals sign and the opening quote: s="2" yields 2.
    return s == std::string::npos ? std::string() : tag.substr(s + 4, tag.find('"', s + 4) - s - 4);
  };
  EXPECT_EQ(styleOf("A3"), "");
  EXPECT_NE(styleOf("A4"), "");
  EXPECT_EQ(styleOf("A4"), styleOf("C4"));
  EXPECT_NE(styleOf("A4"), styleOf("B4"));
}

TEST(XlsWriter, RefusesCellsOutsideTheSheetAndBadSheetNames) {
  XlsWorkbook book;
  XlsSheet* sheet = book.AddSheet(L"Lista");
  ASSERT_NE(sheet, nullptr);
  // Each limit is tried on both sides: row 1048575 and column 16383 are the last ones inside, one
  // more is outside.
  struct Case {
    int row, col;
    bool ok;
  } cells[] = {{0, 0, true},           {-1, 0, false},      {0, -1, false},
               {1048575, 16383, true}, {1048576, 0, false}, {0, 16384, false}};
  for (const Case& c : cells) {
    EXPECT_EQ(sheet->SetText(c.row, c.col, L"x"), c.ok) << c.row << "," << c.col;
    EXPECT_EQ(sheet->SetNumber(c.row, c.col, 1.0), c.ok) << c.row << "," << c.col;
  }
  EXPECT_FALSE(sheet->SetColumnWidth(0, -1));
  EXPECT_EQ(book.AddSheet(L"LISTA"), nullptr);  // names differ in more than case
  EXPECT_EQ(book.AddSheet(L"a/b"), nullptr);
  EXPECT_EQ(book.AddSheet(std::wstring(32, L'x').c_str()), nullptr);
  // The refused names added no sheet, so the book still has one and the automatic name starts at
  // 2.
  XlsSheet* second = book.AddSheet();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Name(), L"Sheet2");
}

TEST(XlsWriter, AFileThatCannotBeWrittenIsAFailure) {
  // A workbook without sheets is refused before its path is looked at.
  XlsWorkbook empty;
  EXPECT_FALSE(empty.Save(wide(stateFile("vazio.xlsx")).c_str()));
  EXPECT_FALSE(empty.LastError().empty());

  const std::string closed = stateFile("fechada");
  std::filesystem::create_directories(closed);
  // Mode 0500 lets the owner list and enter the folder but create nothing in it.
  chmod(closed.c_str(), 0500);
  // Three causes: a folder that does not exist, a folder closed to writing, and no path at all.
  for (const std::string& path :
       {stateFile("falta/lista.xlsx"), closed + "/lista.xlsx", std::string()}) {
    XlsWorkbook book;
    book.AddSheet()->SetText(0, 0, L"ITEM");
    if (path.find("fechada") != std::string::npos && access(closed.c_str(), W_OK) == 0)
      continue;  // run as a user who may write anywhere
    EXPECT_FALSE(book.Save(wide(path).c_str())) << path;
    EXPECT_FALSE(book.LastError().empty()) << path;
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  }
  // Gives the write permission back so that the folder can be used or cleared later.
  chmod(closed.c_str(), 0700);
}

}  // namespace
