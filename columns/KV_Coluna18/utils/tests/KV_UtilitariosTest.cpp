// The level marker, the dialogs' error tile, colour picking and swatches, text style lookup
// and angles brought into one turn.
#include "../../tests/ColunaTestSupport.h"
#include "KV_Coluna18/utils/KV_Utilitarios.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "dcl/AdsDcl.h"
#include "dcl/DclModel.h"
#include "ed/Script.h"
#include "ed/SystemVariables.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/WinTypes.h"

#include <unistd.h>

namespace {

// Runs the column helpers against a live session and checks what they leave behind: entities in
// model space, system variables, tile states and the transcript. The fixture adds short ways to
// set and read integer variables and to read the last text drawn. Tests of dialog helpers load a
// DCL file, open a dialog from it, call the helper, and read the tile back before unloading.
constexpr double kPiUtil = 3.14159265358979323846;

class UtilitariosTest : public ColunaTest {
 protected:
  UtilitariosTest() : ColunaTest(true) {}

  static int inteiro(const wchar_t* nome) {
    resbuf rb{};
    // rb starts zeroed, so a variable that cannot be read gives 0; the tests therefore use values
    // other than 0.
    acedGetVar(nome, &rb);
    return rb.resval.rint;
  }
  static void poeInteiro(const wchar_t* nome, int v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(v);
    acedSetVar(nome, &rb);
  }
  // The text of the drawing's last entity, or "" when it is not a text.
  std::wstring ultimoTexto() {
    const std::vector<AcDbObjectId> ids = modelSpace();
    if (ids.empty()) return L"";
    AcDbText* t = nullptr;
    // The typed open fails for an entity that is not a text, which is how the "" result comes
    // about.
    if (acdbOpenObject(t, ids.back(), AcDb::kForRead) != Acad::eOk) return L"";
    std::wstring s = t->textStringConst();
    t->close();
    return s;
  }
};

}  // namespace

TEST_F(UtilitariosTest, AnglesComeIntoOneTurn) {
  struct Case {
    // The inputs cover both signs, whole turns and more than one turn. 7π loses three turns and
    // leaves π; -π/2 gains one and becomes 3π/2.
    double in, out;
  } cases[] = {{-kPiUtil / 2, 3 * kPiUtil / 2},
               {2 * kPiUtil, 0},
               {7 * kPiUtil, kPiUtil},
               {-2 * kPiUtil, 0},
               {0.5, 0.5},
               {-9 * kPiUtil, kPiUtil}};
  for (const Case& c : cases) EXPECT_NEAR(NormalizaAngulo(c.in), c.out, 1e-12) << c.in;
}

TEST_F(UtilitariosTest, LevelMarkerCarriesTheLevel) {
  // Both variables start away from the 0 used during the insertion, so the checks at the end show
  // that they were given back.
  poeInteiro(L"CMDECHO", 1);
  poeInteiro(L"OSMODE", 37);
  InsereSimboloNivel(AcGePoint3d(100, 200, 0), 3.5, 10);
  EXPECT_EQ(ultimoTexto(), L"3.50");
  const std::size_t partes = modelSpace().size();
  // More than one entity shows that the block was exploded; an unexploded marker would be a single
  // reference.
  EXPECT_GT(partes, 1u);
  InsereSimboloNivel(AcGePoint3d(100, 500, 0), 12, 10);
  EXPECT_EQ(ultimoTexto(), L"12.00");
  // The second marker adds as many parts as the first, so neither call removes or leaves extra
  // entities.
  EXPECT_EQ(modelSpace().size(), 2 * partes);
  EXPECT_EQ(inteiro(L"CMDECHO"), 1);
  EXPECT_EQ(inteiro(L"OSMODE"), 37);
}

TEST_F(UtilitariosTest, MissingMarkerTouchesNothing) {
  useOwnRoot();
  AcGePoint3d o(0, 0, 0);
  // This text is the last entity when the insert fails. If the helper did not compare ids before
  // and after, it would take this text for its marker and overwrite it with "3.50".
  auto* t = new AcDbText(o, L"antes", AcDbObjectId::kNull, 2.5, 0);
  append(t);
  poeInteiro(L"OSMODE", 5);
  InsereSimboloNivel(AcGePoint3d(100, 200, 0), 3.5, 10);
  EXPECT_EQ(modelSpace().size(), 1u);
  EXPECT_EQ(ultimoTexto(), L"antes");
  // The early return must give the variables back too.
  EXPECT_EQ(inteiro(L"OSMODE"), 5);
}

TEST_F(UtilitariosTest, ErrorTileCutsLongMessages) {
  int id = -1;
  wchar_t caminho[MAX_PATH];
  swprintf(caminho, MAX_PATH, L"%s\\coluna\\coluna.dcl", _wgetenv(L"RUVADID2010"));
  ASSERT_EQ(ads_load_dialog(caminho, &id), RTNORM);
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(L"pilar", id, nullptr, &h), RTNORM);
  // One character over the limit of 120 used below, the shortest message that is cut.
  const std::wstring longa(121, L'x');
  kved::clearTranscript();
  EXPECT_EQ(
      MostraErroDcl(h, (longa.substr(0, 115) + L"yyyyyy").c_str(), 120, L"accept", L"error", 0x101),
      1);
  kvdcl::TileState s;
  ASSERT_TRUE(kvdcl::tileState(h, L"error", s));
  EXPECT_EQ(s.value, longa.substr(0, 115) + L"...");
  EXPECT_NE(kved::transcript().find(longa.substr(0, 115) + L"yyyyyy"), std::wstring::npos);
  ASSERT_TRUE(kvdcl::tileState(h, L"accept", s));
  EXPECT_EQ(s.mode, MODE_SETFOCUS);

  // At the limit, or without one, the message is whole and no alert is shown.
  kved::clearTranscript();
  // Exactly 120 characters: the comparison is strict, so nothing is cut.
  EXPECT_EQ(MostraErroDcl(h, longa.substr(0, 120).c_str(), 120, nullptr, L"error", 1), 1);
  ASSERT_TRUE(kvdcl::tileState(h, L"error", s));
  EXPECT_EQ(s.value, longa.substr(0, 120));
  EXPECT_EQ(MostraErroDcl(h, longa.c_str(), 0, nullptr, L"error", 1), 1);
  ASSERT_TRUE(kvdcl::tileState(h, L"error", s));
  EXPECT_EQ(s.value, longa);
  // An alert flag whose low byte is clear shows none.
  EXPECT_EQ(MostraErroDcl(h, longa.c_str(), 120, nullptr, L"error", 0x100), 1);
  // Covers the three calls since the transcript was cleared; an alert from one of them would have
  // left a run of x's.
  EXPECT_EQ(kved::transcript().find(L"xxxxxxxxxx"), std::wstring::npos);

  // A missing dialog, message or message key is refused with 0, while the null focus key above was
  // accepted.
  EXPECT_EQ(MostraErroDcl(nullptr, L"a", 0, nullptr, L"error", 1), 0);
  EXPECT_EQ(MostraErroDcl(h, nullptr, 0, nullptr, L"error", 1), 0);
  EXPECT_EQ(MostraErroDcl(h, L"a", 0, nullptr, nullptr, 1), 0);

  ads_unload_dialog(id);
}

TEST_F(UtilitariosTest, SwatchFillsItsTile) {
  // The process id in the name keeps test runs at the same time from sharing the file.
  const std::filesystem::path dcl = std::filesystem::path(testing::TempDir()) /
                                    ("kvcoluna_cor_" + std::to_string(::getpid()) + ".dcl");
  kvcoluna_test::escreveArquivo(
      dcl,
      "cores : dialog { : image { key = \"titleimg\"; width = 4; height = 1; } ok_only; }\r\n");
  int id = -1;
  ASSERT_EQ(ads_load_dialog(dcl.wstring().c_str(), &id), RTNORM);
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(L"cores", id, nullptr, &h), RTNORM);
  EXPECT_EQ(PreencheImagemCor(h, L"titleimg", 3), RTNORM);
  kvdcl::TileState s;
  ASSERT_TRUE(kvdcl::tileState(h, L"titleimg", s));
  ASSERT_EQ(s.image.size(), 1u);
  EXPECT_EQ(s.image[0].kind, kvdcl::ImageCall::Fill);
  EXPECT_EQ(s.image[0].x1, 0);
  EXPECT_EQ(s.image[0].y1, 0);
  // The fill must reach the tile's full size, which for width 4 and height 1 is 32 by 16 here.
  EXPECT_EQ(s.image[0].x2, 32);
  EXPECT_EQ(s.image[0].y2, 16);
  EXPECT_EQ(s.image[0].color, 3);
  ads_unload_dialog(id);
  std::filesystem::remove(dcl);
}

TEST_F(UtilitariosTest, ColourPickedOrCancelled) {
  short cor = 3;
  script({L"5"});
  EXPECT_EQ(EscolheCor(cor, 0), RTNORM);
  EXPECT_EQ(cor, 5);
  // With no input left the pick is cancelled, and the 5 chosen before must survive.
  kved::clearInput();
  EXPECT_EQ(EscolheCor(cor, 0), RTERROR);
  EXPECT_EQ(cor, 5);
}

TEST_F(UtilitariosTest, TextStylesByName) {
  AcDbObjectId id;
  // id must still be null here: a missing name leaves it as it was, so after the next call the
  // result would be the current style.
  EXPECT_TRUE(GetTextStyleId(id, L"NAO-EXISTE").isNull());
  EXPECT_EQ(GetTextStyleId(id, nullptr), db->textstyle());
  // A fresh id, so the match can only come from the lookup by name.
  AcDbObjectId outro;
  EXPECT_EQ(GetTextStyleId(outro, L"Standard"), db->textstyle());
}
