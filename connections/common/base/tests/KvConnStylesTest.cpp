// The dimension style of a connection: the lookup and its fallbacks, the list of styles in a
// DCL list tile, and the readers of the style choice in apoios.cfg and settings files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "base/KvConnStyles.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dcl/AdsDcl.h"
#include "dcl/DclModel.h"
#include "win/Codepage.h"

namespace {

class ConnStylesTest : public kvtest::Session {
 protected:
  // A style of that name and DIMSCALE; the drawing's own "Standard" is renamed first when
  // asked, so that the table holds only the test's styles.
  AcDbObjectId addStyle(const std::wstring& name, double scale) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name.c_str());
    rec->setDimscale(scale);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk) << kvwin::toUtf8(name);
    rec->close();
    table->close();
    return id;
  }
  AcDbObjectId styleId(const wchar_t* name) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
  }
  // Erases a style of the new drawing, making another one current first.
  void erase(const wchar_t* name, const wchar_t* current) {
    ASSERT_EQ(db->setDimstyle(styleId(current)), Acad::eOk);
    AcDbObject* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, styleId(name), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(rec->erase(), Acad::eOk);
    rec->close();
  }
  // The names FillDimStyleList puts into a list tile, and its answer for selected.
  std::vector<std::wstring> listed(const wchar_t* selected, int& index) {
    const std::wstring dcl = std::wstring(L"" KV_TEST_ROOT) + L"/Zozaze/apoios_cfg.dcl";
    int id = 0;
    EXPECT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
    ads_hdlg h = nullptr;
    EXPECT_EQ(ads_new_dialog(L"apoios_cfg", id, NULLCB, &h), RTNORM);
    ads_start_list(h, L"lista_dim", LIST_NEW, 0);
    index = FillDimStyleList(selected);
    ads_end_list();
    kvdcl::TileState state;
    EXPECT_TRUE(kvdcl::tileState(h, L"lista_dim", state));
    ads_unload_dialog(id);
    return state.list;
  }
  std::filesystem::path folder() {
    auto dir =
        std::filesystem::path(testing::TempDir()) /
        ("kvconn_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }
  static void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

TEST_F(ConnStylesTest, ListSkipsSubStylesAndAnswersTheIndexOfTheName) {
  // The drawing's styles are "ISO-25", its leader variant, B and a name too long to list.
  erase(L"Standard", L"ISO-25");
  addStyle(L"ISO-25$7", 1);
  addStyle(L"B", 1);
  addStyle(std::wstring(60, L'L'), 1);
  int index = -1;
  EXPECT_EQ(listed(L"B", index), (std::vector<std::wstring>{L"ISO-25", L"B"}));
  EXPECT_EQ(index, 1);
  listed(L"nada", index);
  EXPECT_EQ(index, 0) << "a name not listed selects the first entry";
  // The accept walk counts as the list does: the long name is skipped by both.
  ACHAR name[kConnDimStyleNameSize];
  ASSERT_TRUE(KvConnDimStyleAt(1, name, kConnDimStyleNameSize));
  EXPECT_STREQ(name, L"B");
  EXPECT_FALSE(KvConnDimStyleAt(2, name, kConnDimStyleNameSize));
}

TEST_F(ConnStylesTest, LookupFallsBackToIso25ThenToTheDatabase) {
  erase(L"ISO-25", L"Standard");
  db->setDimscale(7);  // the header's, after Standard was made current
  // No "ISO-25" yet: a missing style and "DIMSTYLE" both take the database's values.
  KvConnDimStyle style;
  EXPECT_FALSE(KvConnLookupDimStyle(L"DIMSTYLE", style));
  EXPECT_EQ(style.source, KvConnStyleSource::Database);
  EXPECT_TRUE(style.style.isNull());
  EXPECT_DOUBLE_EQ(style.dimscale, 7);
  EXPECT_FALSE(KvConnLookupDimStyle(L"KV-50", style));
  EXPECT_EQ(style.source, KvConnStyleSource::Database);
  EXPECT_DOUBLE_EQ(style.dimscale, 7);

  const AcDbObjectId iso = addStyle(L"ISO-25", 25);
  const AcDbObjectId kv = addStyle(L"KV-50", 50);
  const AcDbObjectId leader = addStyle(L"KV-50$7", 50);
  struct Case {
    const wchar_t* name;
    KvConnStyleSource source;
    AcDbObjectId style, leader;
    double scale;
  } cases[] = {
      {L"KV-50", KvConnStyleSource::Named, kv, leader, 50},
      {L"KV-20", KvConnStyleSource::Fallback, iso, AcDbObjectId::kNull, 25},
      {L"ISO-25", KvConnStyleSource::Named, iso, AcDbObjectId::kNull, 25},
      {L"DIMSTYLE", KvConnStyleSource::Database, AcDbObjectId::kNull, AcDbObjectId::kNull, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvConnLookupDimStyle(c.name, style), c.source != KvConnStyleSource::Database);
    EXPECT_EQ(style.source, c.source) << kvwin::toUtf8(c.name);
    EXPECT_EQ(style.style, c.style) << kvwin::toUtf8(c.name);
    EXPECT_EQ(style.leaderStyle, c.leader) << kvwin::toUtf8(c.name);
    EXPECT_DOUBLE_EQ(style.dimscale, c.scale) << kvwin::toUtf8(c.name);
  }
}

TEST_F(ConnStylesTest, ApoiosCfgGivesTheNamedOrTheCurrentStyle) {
  const auto dir = folder();
  const std::wstring prefix = dir.wstring() + L"/";
  struct Case {
    const char* file;  // null: no file
    const wchar_t* style;
    int result;
  } cases[] = {
      {"2\r\n2\r\n2\r\n0\r\nB\r\n", L"B", 0},
      {"2\r\n2\r\n2\r\n1\r\nB\r\n", L"DIMSTYLE", 1},
      {"2\n2\n2\n", L"DIMSTYLE", 1},   // no flag line: the current style
      {"2\n2\n2\n0\n", L"ISO-25", 0},  // a flag 0 without its name: the fallback style
      {nullptr, L"DIMSTYLE", 1},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "apoios.cfg");
    if (c.file != nullptr) write(dir / "apoios.cfg", c.file);
    ACHAR buffer[50];
    EXPECT_EQ(GetApoiosDimStyle(buffer, 50, prefix.c_str()), c.result)
        << (c.file ? c.file : "none");
    EXPECT_STREQ(buffer, c.style) << (c.file ? c.file : "none");
  }
  // A name longer than the buffer is cut, never written past it.
  write(dir / "apoios.cfg", "2\n2\n2\n0\n" + std::string(60, 'N') + "\n");
  ACHAR small[12];
  EXPECT_EQ(GetApoiosDimStyle(small, 12, prefix.c_str()), 0);
  EXPECT_STREQ(small, L"NNNNNNNNNNN");
}

TEST_F(ConnStylesTest, SettingsFileGivesTheStyleAfterItsFlagLine) {
  const auto dir = folder();
  const std::wstring path = (dir / "teste.cfg").wstring();
  ACHAR buffer[50];
  EXPECT_EQ(ReadCfgDimStyle(buffer, 50, path.c_str(), 3), -1);
  write(dir / "teste.cfg", "10\r\n20\r\n0\r\nKV-50\r\n");
  EXPECT_EQ(ReadCfgDimStyle(buffer, 50, path.c_str(), 3), 0);
  EXPECT_STREQ(buffer, L"KV-50");
  write(dir / "teste.cfg", "10\r\n20\r\n1\r\nKV-50\r\n");
  EXPECT_EQ(ReadCfgDimStyle(buffer, 50, path.c_str(), 3), 1);
  EXPECT_STREQ(buffer, L"DIMSTYLE");
  write(dir / "teste.cfg", "10\r\n");
  EXPECT_EQ(ReadCfgDimStyle(buffer, 50, path.c_str(), 3), 1) << "a file ending before its flag";
}

}  // namespace
