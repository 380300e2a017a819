// The routines the plug-ins share: last point, list tiles ended by a marker, bar-role keys,
// aligned and rotated dimensions in a named style and the current dimension style.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/Conversions.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "dcl/DclModel.h"
#include "ed/DialogStack.h"
#include "ed/SystemVariables.h"
#include "shared/KvRotinasComuns.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

class SharedRoutinesTest : public kvtest::Session {
 protected:
  // The module is loaded by SetUp before each test of this fixture and unloaded again by TearDown.
  SharedRoutinesTest() : Session({L"KvObjects18"}) {}
};

TEST(SharedRoutines, BarRoleKeys) {
  // Numbers 7 and 8 have no key, so an empty text does not tell a gap from a number outside 0 to
  // 9.
  const std::vector<std::wstring> keys = {L"bt_barra", L"bt_mt",   L"bt_di",    L"bt_bi",
                                          L"bt_bs",    L"bt_viga", L"bt_pilar", L"",
                                          L"",         L"bt_terca"};
  for (int tipo = 0; tipo < 10; ++tipo) EXPECT_EQ(GetTipoBarraKey(tipo), keys[tipo]) << tipo;
  // One step outside the range on each side: the answer is an empty text, not a null pointer.
  EXPECT_STREQ(GetTipoBarraKey(-1), L"");
  EXPECT_STREQ(GetTipoBarraKey(10), L"");
}

TEST_F(SharedRoutinesTest, LastPointAndListTilesEndedByTheMarker) {
  const ads_point p = {10.0, 20.0, 0.0};
  SetLastPoint(p);
  resbuf rb;
  ASSERT_EQ(acedGetVar(L"LASTPOINT", &rb), RTNORM);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[0], 10.0);
  EXPECT_DOUBLE_EQ(rb.resval.rpoint[1], 20.0);

  const std::wstring dcl = (fs::path(kvwin::stateDir()) / "lista.dcl").wstring();
  std::ofstream(fs::path(dcl))
      << "lista : dialog {\n  : list_box { key = \"l\"; }\n  ok_only;\n}\n";
  kved::resetDialogSession();
  int id = 0;
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
  ASSERT_EQ(ads_new_dialog(L"lista", id, NULLCB, &h), RTNORM);
  // The text after the marker is there to show that filling stops at it. These are arrays because
  // the tile function takes pointers to writable text.
  wchar_t a[] = L"RIGHT DOWN", b[] = L"CENTER", fim[] = L"neogdlend", depois[] = L"never";
  wchar_t* itens[] = {a, b, fim, depois};
  EXPECT_EQ(FillDclListTile(h, L"l", itens), RTNORM);
  kvdcl::TileState tile;
  ASSERT_TRUE(kvdcl::tileState(h, L"l", tile));
  EXPECT_EQ(tile.list, (std::vector<std::wstring>{L"RIGHT DOWN", L"CENTER"}));
  // No marker: nothing is filled.
  wchar_t* semFim[] = {a, nullptr};
  // Here the null comes before any marker, which has a return code of its own.
  EXPECT_EQ(FillDclListTile(h, L"l", semFim), kvListaSemFim);
  ASSERT_TRUE(kvdcl::tileState(h, L"l", tile));
  // Still the two entries of the first call: the refused list neither cleared the tile nor added
  // its one text.
  EXPECT_EQ(tile.list.size(), 2u);
  ads_term_dialog();
  ads_unload_dialog(id);
}

TEST_F(SharedRoutinesTest, AlignedDimensionInANamedStyleOrTheCurrentOne) {
  AcDbDimStyleTable* table = nullptr;
  ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbDimStyleTableRecord;
  rec->setName(L"KV-COTA");
  AcDbObjectId styleId;
  // The table owns the record once it is added, but the record stays open, so both are closed;
  // TearDown fails a test that leaves an object open.
  ASSERT_EQ(table->add(styleId, rec), Acad::eOk);
  rec->close();
  table->close();

  struct Case {
    const wchar_t* style;
    AcDbObjectId expected;
  };
  // No name and a name not in the table both end in the drawing's current style, and neither is an
  // error.
  const Case cases[] = {
      {L"KV-COTA", styleId}, {nullptr, db->dimstyle()}, {L"NADA", db->dimstyle()}};
  for (const Case& c : cases) {
    AcDbObjectId id;
    // The nine numbers are three points: the two measured ones, (0, 0, 0) and (150, 0, 0), and (0,
    // -10, 0) on the dimension line.
    ASSERT_EQ(AddAlignedDim(0, 0, 0, 150, 0, 0, 0, -10, 0, id, c.style, nullptr), Acad::eOk);
    AcDbAlignedDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dim->dimensionStyle(), c.expected);
    EXPECT_EQ(dim->xLine2Point(), AcGePoint3d(150, 0, 0));
    EXPECT_EQ(dim->dimLinePoint(), AcGePoint3d(0, -10, 0));
    dim->close();

    // The rotated form: the dimension line's angle, the style by name, the text given.
    AcDbObjectId rid;
    ASSERT_EQ(CriaCotaRotacionadaComEstilo(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 300, 0),
                                           AcGePoint3d(-20, 0, 0), rid, -1.5707963267948966,
                                           c.style, L"H"),
              Acad::eOk);
    AcDbRotatedDimension* rot = nullptr;
    ASSERT_EQ(acdbOpenObject(rot, rid, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rot->dimensionStyle(), c.expected);
    // The angle given as -pi/2 reads back within one positive turn: -1.5708 + 6.2832 = 4.7124.
    EXPECT_NEAR(rot->rotation(), 4.71238898038469, 1e-12);
    double medida = 0;
    rot->measurement(medida);
    // A rotated dimension measures along its own line. The points differ by 300 in Y and the line
    // is vertical, so the whole distance counts; at angle 0 it would be 0.
    EXPECT_NEAR(medida, 300, 1e-9);
    ACHAR* texto = rot->dimensionText();
    EXPECT_STREQ(texto, L"H");
    // The text is a copy handed to the caller, who has to free it.
    acutDelString(texto);
    rot->close();
  }
}

// The current style's name, and restoring a style by name through the command.
TEST_F(SharedRoutinesTest, CurrentDimensionStyleAndRestoringOne) {
  AcDbDimStyleTable* table = nullptr;
  ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbDimStyleTableRecord;
  rec->setName(L"KV-50");
  AcDbObjectId styleId;
  ASSERT_EQ(table->add(styleId, rec), Acad::eOk);
  rec->close();
  table->close();
  wchar_t antes[64];
  // Kept so that the test can end by going back to the style it started from.
  GetCurrentDimStyleName(antes, 64);
  RestoreDimStyle(L"KV-50");
  wchar_t nome[64];
  GetCurrentDimStyleName(nome, 64);
  EXPECT_STREQ(nome, L"KV-50");
  // The name alone is not enough: the database's own current style must have changed as well.
  EXPECT_EQ(db->dimstyle(), styleId);
  // Cut to the buffer.
  wchar_t curto[3];
  // The size counts the terminator: 3 leaves room for two characters, so "KV-50" becomes "KV".
  GetCurrentDimStyleName(curto, 3);
  EXPECT_STREQ(curto, L"KV");
  RestoreDimStyle(antes);
  GetCurrentDimStyleName(nome, 64);
  EXPECT_STREQ(nome, antes);
}

}  // namespace
