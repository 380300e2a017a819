// The list editor played by the scripted user: the grid it fills, cell edits on the working
// copy, removals whose marks leave the drawing only with OK, and the spreadsheet it exports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <regex>

#include "DialogsFixture.h"
#include "KV__MaterialList18/dialogs/DlgEditLista.h"
#include "KV__MaterialList18/dialogs/KvListDialogs.h"

namespace {

// A dialog run on the test's own object, so that the grid can be read after it.
class Editor : public DlgEditLista {
 public:
  explicit Editor(AcDbObjectId id) { m_listaId = id; }
};

std::string readMember(const std::string& zip, const char* name) {
  std::string out;
  if (FILE* p = popen(("unzip -p '" + zip + "' " + name + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The cells of the first sheet by their names, shared strings resolved; numbers as written.
std::map<std::string, std::string> cells(const std::string& zip) {
  std::vector<std::string> strings;
  const std::string shared = readMember(zip, "xl/sharedStrings.xml");
  const std::regex t("<t[^>]*>([^<]*)</t>");
  for (auto it = std::sregex_iterator(shared.begin(), shared.end(), t);
       it != std::sregex_iterator(); ++it)
    strings.push_back((*it)[1]);
  std::map<std::string, std::string> out;
  const std::string sheet = readMember(zip, "xl/worksheets/sheet1.xml");
  const std::regex c("<c r=\"([A-Z]+[0-9]+)\"( t=\"s\")?[^>]*><v>([^<]*)</v></c>");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), c); it != std::sregex_iterator();
       ++it) {
    const std::string v = (*it)[3];
    out[(*it)[1]] = (*it)[2].matched ? strings.at(std::stoul(v)) : v;
  }
  return out;
}

// The widths of the first sheet's columns by their letter, -1 for a hidden one.
std::map<char, double> widths(const std::string& zip) {
  std::map<char, double> out;
  const std::string sheet = readMember(zip, "xl/worksheets/sheet1.xml");
  const std::regex col("<col min=\"([0-9]+)\" max=\"([0-9]+)\" width=\"([0-9.]+)\"([^>]*)/>");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), col);
       it != std::sregex_iterator(); ++it) {
    const bool hidden = std::string((*it)[4]).find("hidden=\"1\"") != std::string::npos;
    for (int c = std::stoi((*it)[1]); c <= std::stoi((*it)[2]); ++c)
      out[static_cast<char>('A' + c - 1)] = hidden ? -1 : std::stod((*it)[3]);
  }
  return out;
}

using DlgEditListaTest = DialogsTest;

TEST_F(DlgEditListaTest, TheGridHoldsEveryLineWithSpareRows) {
  struct Case {
    int extra;  // single rows beyond the four lines of the fixture
    int rows;
  } cases[] = {{0, 25}, {16, 31}};
  for (const Case& k : cases) {
    AcDbObjectId id = addList(showing({1, 2, 3, 5, 7, 8}), k.extra);
    Editor dlg(id);
    script({L"{dialog cancel}"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_grid.GetRowCount(), k.rows) << k.extra;
    EXPECT_EQ(dlg.m_grid.GetFixedColumnCount(), 1);  // the line number comes first
    ASSERT_EQ(dlg.m_grid.GetColumnCount(), 6);
    const wchar_t* expected[4][6] = {{L"1", L"a1", L"2", L"50x3", L"1000", L"2.50"},
                                     {L"2", L"", L"3", L"V1", L"", L"7"},
                                     {L"3", L"b1", L"1", L"50x3", L"500", L"4"},
                                     {L"4", L"b2", L"3", L"50x3", L"250", L"1"}};
    EXPECT_EQ(dlg.m_grid.GetItemText(0, 1), CString(L"ITEM"));
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c)
        EXPECT_EQ(std::wstring(dlg.m_grid.GetItemText(r + 1, c)), expected[r][c]) << r << c;
  }
}

TEST_F(DlgEditListaTest, CellEditsChangeTheWorkingCopyAtOnce) {
  AcDbObjectId id = addList(showing({2, 3, 5, 9}));
  Editor dlg(id);
  const std::wstring longText(300, L'x');
  script({L"{dialog cell 1139 1 1 7}",                  // quantity of a1: total follows
          L"{dialog cell 1139 4 0 b1}",                 // b2 takes b1's mark in V1: refused
          L"{dialog cell 1139 1 2 " + longText + L"}",  // dimensions, longer than any buffer
          L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"Marca ja existe no conjunto."), std::wstring::npos) << t;
  EXPECT_EQ(std::wstring(dlg.m_grid.GetItemText(4, 0)), L"b2");  // the old Item is back
  EXPECT_EQ(std::wstring(dlg.m_grid.GetItemText(1, 1)), L"7");
  Linha a1;
  ASSERT_EQ(dlg.m_entries.GetLineOfTable(0, a1, 0), 0);
  EXPECT_EQ(a1.Quantidade(), 7);
  EXPECT_EQ(std::wstring(a1.Dimensoes()), longText);
  EXPECT_EQ(std::wstring(dlg.m_grid.GetItemText(1, 2)), longText);
}

TEST_F(DlgEditListaTest, RemovedLinesEraseTheirMarksOnlyWithOk) {
  struct Case {
    const wchar_t* end;
    bool erased;
  } cases[] = {{L"{dialog cancel}", false}, {L"{dialog ok}", true}};
  for (const Case& k : cases) {
    AcDbObjectId id = addList(showing({2, 3, 5}));
    Editor dlg(id);
    // a1, then the header of V1 (now line 1) with both its rows.
    script({L"{dialog cell 1139 1 1 2}", L"{dialog press 1112}", L"{dialog cell 1139 1 1 3}",
            L"{dialog press 1112}", k.end});
    dlg.DoModal();
    EXPECT_EQ(dlg.m_entries.NumLinhas(), 0) << kved::transcript();
    for (AcDbObjectId m : {ma, mb, mc}) EXPECT_EQ(gone(m), k.erased) << k.end;
  }
}

TEST_F(DlgEditListaTest, RemovingAnAssemblyRowKeepsTheOthers) {
  AcDbObjectId id = addList(showing({2, 3, 5}));
  Editor dlg(id);
  script({L"{dialog cell 1139 3 1 1}", L"{dialog press 1112}", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::wstring(dlg.m_grid.GetItemText(3, 0)), L"b2");
  EXPECT_TRUE(gone(mb));
  EXPECT_FALSE(gone(mc));
  EXPECT_FALSE(gone(ma));
}

TEST_F(DlgEditListaTest, ExportsTheShownColumnsIntoAWorkbook) {
  AcDbObjectId id = addList(showing({2, 3, 7, 8}));
  const std::string file = (root / "lista.xlsx").string();
  Editor dlg(id);
  script({L"{dialog press 1113}", L"{file " + std::wstring(file.begin(), file.end()) + L"}",
          L"{dialog press 1113}", L"{esc}", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  std::map<std::string, std::string> c = cells(file);
  std::map<std::string, std::string> want = {
      {"A1", "ITEM"}, {"B1", "QUANTIDADE"}, {"C1", "COMPRIMENTO"}, {"D1", "PESO UNITARIO"},
      {"A3", "a1"},   {"B3", "2"},          {"C3", "1000"},        {"D3", "2.5"},
      {"B4", "3"},  // the assembly's header: its count, no length or unit weight
      {"A5", "b1"},   {"B5", "1"},          {"C5", "500"},         {"D5", "4"},
      {"A6", "b2"},   {"B6", "3"},          {"C6", "250"},         {"D6", "1"}};
  for (const auto& [cell, value] : want) EXPECT_EQ(c[cell], value) << cell;
  EXPECT_EQ(c.size(), want.size());
}

// The workbook holds what the drawn list shows: lines numbered, signs for the platform's
// codes, lengths whole, other numbers to two decimals, an assembly's rows counted for all
// its pieces when the list multiplies them.
TEST_F(DlgEditListaTest, ExportedCellsAreWhatTheDrawnListShows) {
  ConfigListaMat layout = showing({1, 3, 4, 7, 9, 10});
  layout.m_multiplicaConjunto = 1;
  AcGePoint3d at(0, 0, 0);
  auto* list = new KvMaterialList(at, layout);
  Linha bar(L"r1", 2, L"%%C", L"16 x 19%%D", L"", 1484.999833337002, 1.23456, 2.46912, 0.123456,
            nullptr);
  Linha angle(L"b1", 1, L"L", L"50x3", L"", 250, 1, 1, 0.5, nullptr);
  ASSERT_EQ(list->InsertLinhaAt(bar, -1), Acad::eOk);
  ASSERT_EQ(list->InsertConjuntoAt(nm(L"V1"), 3, -1), Acad::eOk);
  ASSERT_EQ(list->AddLinhaAtConjunto(nm(L"V1"), angle, -1), Acad::eOk);
  const AcDbObjectId id = append(list);
  const std::string file = (root / "como_desenhada.xlsx").string();
  Editor dlg(id);
  script({L"{dialog cancel}"});
  dlg.DoModal();
  ASSERT_TRUE(dlg.ExportTo(std::wstring(file.begin(), file.end()).c_str()));
  std::map<std::string, std::string> c = cells(file);
  const std::map<std::string, std::string> want = {
      {"A3", "1"}, {"B3", "2"}, {"C3", "\u00d8"}, {"D3", "1485"}, {"E3", "2.47"}, {"F3", "0.12"},
      {"A4", "2"}, {"B4", "3"},  // the assembly's header
      {"A5", "3"}, {"B5", "3"}, {"C5", "L"},      {"D5", "250"},  {"E5", "3"},    {"F5", "0.5"}};
  for (const auto& [cell, value] : want) EXPECT_EQ(c[cell], value) << cell;
  const std::string sheet = readMember(file, "xl/worksheets/sheet1.xml");
  EXPECT_EQ(sheet.find("<c r=\"E3\"><v>"), std::string::npos) << "a number in a format";
}

TEST_F(DlgEditListaTest, ExportedColumnsShowTheirTextsAndKeepASetWidth) {
  ConfigListaMat layout = showing({2, 3, 5, 8, 11});
  for (KvDescItem& d : layout.m_itens) {
    if (d.m_tipo == 5) std::wcscpy(d.m_titulo, L"D");  // narrower than its cells
    if (d.m_tipo == 11) d.m_larguraChars = 30;
  }
  AcDbObjectId id = addList(layout);
  const std::string file = (root / "larguras.xlsx").string();
  Editor dlg(id);
  script({L"{dialog cancel}"});
  dlg.DoModal();
  ASSERT_TRUE(dlg.ExportTo(std::wstring(file.begin(), file.end()).c_str()));
  // Unset widths: at least the longest text of the column, title or cell.
  const struct {
    char column;
    std::size_t longest;
  } unset[] = {{'A', 4}, {'B', 10}, {'C', 4}, {'D', 13}};
  std::map<char, double> w = widths(file);
  for (const auto& k : unset) EXPECT_GE(w[k.column], k.longest) << k.column;
  EXPECT_NEAR(w['E'], 30, 1);  // the set width, whatever the writer's padding
  EXPECT_EQ(w.size(), 5u);
}

TEST_F(DlgEditListaTest, ACancelledExportWritesNothing) {
  AcDbObjectId id = addList(showing({2, 3}));
  Editor dlg(id);
  script({L"{dialog press 1113}", L"{esc}", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    EXPECT_NE(e.path().extension(), ".xlsx") << e.path();
}

TEST_F(DlgEditListaTest, AnythingButAListGivesAnEmptyGrid) {
  struct Case {
    bool mark;
    const wchar_t* said;
  } cases[] = {{false, L"\nNão foi possível abrir lista."},
               {true, L"\nObjeto Não foi possível abrir lista."}};
  for (const Case& k : cases) {
    Editor dlg(k.mark ? marca(L"x") : AcDbObjectId());
    script({L"{dialog ok}"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(kved::transcript().find(k.said), std::wstring::npos) << kved::transcript();
    EXPECT_EQ(dlg.m_grid.GetRowCount(), 0);
    EXPECT_EQ(dlg.m_grid.GetColumnCount(), 0);
  }
}

TEST_F(DlgEditListaTest, AWorkbookThatCannotBeWrittenIsReported) {
  AcDbObjectId id = addList(showing({2, 3}));
  Editor dlg(id);
  script({L"{dialog cancel}"});
  dlg.DoModal();
  kved::clearTranscript();
  const std::wstring path = (root / "falta" / "lista.xlsx").wstring();
  EXPECT_FALSE(dlg.ExportTo(path.c_str()));
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(path), std::wstring::npos) << t;
}

TEST_F(DlgEditListaTest, RunEditListaHandsBackTheContentOnlyAfterOk) {
  AcDbObjectId id = addList(showing({2, 3}));
  ListEntry content;
  script({L"{dialog cell 1139 1 1 9}", L"{dialog cancel}"});
  EXPECT_FALSE(RunEditLista(id, content));
  EXPECT_EQ(content.NumLinhas(), 0);
  script({L"{dialog cell 1139 1 1 9}", L"{dialog ok}"});
  EXPECT_TRUE(RunEditLista(id, content));
  Linha a1;
  ASSERT_EQ(content.GetLineOfTable(0, a1, 0), 0);
  EXPECT_EQ(a1.Quantidade(), 9);
}

}  // namespace
