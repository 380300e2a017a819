// The plug-in loaded into the host and driven as the facade generator drives it, through
// acedInvoke with long integers: groups, marks, symbols, list rows and dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/Linha.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "dcl/DclModel.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "win/Crt.h"

namespace {

namespace fs = std::filesystem;

const std::wstring kModulo = L"" KV_TEST_ROOT "/Support/ListaVistas18.arx";
// Ends in a separator because the dialogs append file names to it directly.
const std::wstring kPasta = L"" KV_TEST_ROOT "/Fachada/ListaVistas/";
// Both variants of the five kinds, so a test can collect in either one without meeting the
// reader's alert.
const char* const kArquivos[] = {"tercas.ini",   "tercas_fch.ini", "cor_rig.ini",  "rig_fch.ini",
                                 "cor_flex.ini", "flex_fch.ini",   "tirantes.ini", "tir_fch.ini",
                                 "ctv.ini",      "ctv_fch.ini"};

// A mark's properties copied out of the drawing, so they can be compared after the text object is
// closed.
struct Marca {
  std::wstring texto, layer, estilo;
  AcGePoint3d pos;
  double altura = 0;
};

// One list row copied by value. linhas fills it by position, so the order of the fields must match
// the initializer there.
struct Row {
  std::wstring item;
  int qtd = 0;
  std::wstring perfil, dim, material;
  double comp = 0, unit = 0, total = 0, area = 0;
  std::wstring obs;
};

// Read in binary so that CR LF pairs count in the comparison. A file that does not open gives an
// empty string.
std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives a test its own root with settings and layer tables, loads the module, and offers helpers
// that call it by function name and read back marks, rows, symbols and messages.
class ListaVistasTest : public kvtest::Session {
 protected:
  // The object library and the list's module come first, as the suite's start-up loads them.
  ListaVistasTest() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}
  // The order matters: the root and its files come first, then the layer calls, then the module,
  // so that they find the copies and not the shipped files.
  void SetUp() override {
    Session::SetUp();
    raiz = useOwnRoot();
    fs::create_directories(raiz / "Support");
    for (const char* a : kArquivos)
      fs::copy_file(fs::path(KV_TEST_ROOT "/Support") / a, raiz / "Support" / a);
    // The shipped layer tables, with the user's name for the mark layer changed.
    const fs::path prototipo = fs::path(KV_TEST_ROOT) / "Prototipo";
    fs::create_directories(raiz / "Prototipo");
    fs::copy_file(prototipo / "LayersKV.cfg", raiz / "Prototipo" / "LayersKV.cfg");
    std::string usr = bytes(prototipo / "LayersUSR.cfg");
    const std::size_t vs = usr.find("VS-POS;");
    // Without this check a table lacking the entry would make the replace below throw instead of
    // reporting a clear failure.
    ASSERT_NE(vs, std::string::npos);
    // Replaces the 6 characters of VS-POS and leaves the semicolon, so the entry keeps its
    // separator.
    usr.replace(vs, 6, "MARCAS-USR");
    std::ofstream(raiz / "Prototipo" / "LayersUSR.cfg", std::ios::binary) << usr;
    UsrLayerInit();
    UsrLayerMain();
    ASSERT_TRUE(load(kModulo));
    // Drops what loading printed, so a test's search finds messages from its own calls.
    kved::clearTranscript();
  }
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }

  // One call through acedInvoke; the list starts with the function's name.
  static int chama(resbuf* lista) {
    // Takes over the argument list: it is released here together with the result, so a caller
    // builds a new list for each call and must not keep the old one.
    resbuf* r = nullptr;
    const int rc = acedInvoke(lista, &r);
    acutRelRb(lista);
    acutRelRb(r);
    return rc;
  }
  // A call without arguments, just the function's name.
  static resbuf* nome(const wchar_t* f) { return acutBuildList(RTSTR, f, 0); }
  // Hands the module the dialog folder and the variant. Tests call it directly to change the
  // variant without touching the mark flag.
  static void reinit(int variante) {
    chama(acutBuildList(RTSTR, L"arx_reinit_var_bom", RTSTR, kPasta.c_str(), RTLONG, variante, 0));
  }
  // The facade's start of a collection.
  static void inicio(int variante, int marcas = 1) {
    // Runs the three calls in the order the tests rely on: folder and variant, mark flag, then
    // set_bom. Passing 0 for marcas collects without drawing marks.
    reinit(variante);
    chama(acutBuildList(RTSTR, L"passa_ads", RTLONG, marcas, 0));
    chama(acutBuildList(RTSTR, L"set_bom", RTLONG, variante, 0));
  }
  // The length is given as text and is independent of the points, which place the mark. That lets
  // a test give 6000.9 as the length over points 6000 apart.
  static void terca(const wchar_t* comp, double x0, double x1, double y = 0) {
    const ads_point a = {x0, y, 0}, b = {x1, y, 0};
    chama(acutBuildList(RTSTR, L"agrega_tercas", RTSTR, comp, RT3DPOINT, a, RT3DPOINT, b, 0));
  }
  // Draws a line and returns its handle as text, the form in which the agrega_ functions for rods
  // and bracing take their line.
  std::wstring linha(double x0, double y0, double x1, double y1) {
    const AcDbObjectId id = addLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    ACHAR h[20] = {};
    id.handle().getIntoAsciiBuffer(h, 20);
    return h;
  }
  // Returns the value as Lisp prints it: a number as 2, but a string with its quotes, as "T".
  static std::wstring simbolo(const std::wstring& s) {
    std::wstring v;
    kvlisp::evaluate(s, &v);
    return v;
  }
  // Collects the texts in the order modelSpace yields them. The tests index the result by the
  // order of their calls.
  std::vector<Marca> marcas() {
    std::vector<Marca> out;
    for (const AcDbObjectId& id : modelSpace(AcDbText::desc())) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbTextStyleTableRecord* st = nullptr;
      std::wstring estilo;
      if (acdbOpenObject(st, t->textStyle(), AcDb::kForRead) == Acad::eOk) {
        // The name belongs to the style record, so it is copied before the record is closed.
        const ACHAR* n = nullptr;
        st->getName(n);
        estilo = n;
        st->close();
      }
      out.push_back(
          {t->textStringConst(), t->layer().kwszPtr(), estilo, t->position(), t->height()});
      t->close();
    }
    return out;
  }
  // False also when the layer does not exist, so a true result shows both that it is there and
  // that it is frozen.
  bool congelada(const std::wstring& layer) {
    AcDbLayerTable* lt = nullptr;
    db->getLayerTable(lt, AcDb::kForRead);
    AcDbSymbolTableRecord* r = nullptr;
    bool frozen = false;
    if (lt->getAt(layer.c_str(), r, AcDb::kForRead) == Acad::eOk) {
      // getAt is used with a base-class pointer here, so the record has to be cast before its
      // frozen state can be read.
      if (auto* l = AcDbLayerTableRecord::cast(r)) frozen = l->isFrozen();
      r->close();
    }
    lt->close();
    return frozen;
  }
  // The rows of the one list in the drawing.
  std::vector<Row> linhas() {
    std::vector<Row> out;
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    // No list, or more than one, gives no rows. A test that inserts a second time must therefore
    // erase the first list beforehand.
    if (listas.size() != 1) return out;
    KvMaterialList* l = nullptr;
    if (acdbOpenObject(l, listas[0], AcDb::kForRead) != Acad::eOk) return out;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      Linha r;
      if (l->GetLineOfTable(i, r, 0) != 0) continue;
      // Turns a null text into an empty string, since building a wstring from a null pointer is
      // undefined.
      auto s = [](wchar_t* t) { return std::wstring(t ? t : L""); };
      out.push_back({s(r.Item()), r.Quantidade(), s(r.Perfil()), s(r.Dimensoes()), s(r.Material()),
                     r.Comprimento(), r.PesoUnitario(), r.PesoTotal(), r.AreaPintura(),
                     s(r.Observacoes())});
    }
    l->close();
    return out;
  }
  // The dialog answers are queued before the call because insere_bom runs its dialog inside it;
  // queued afterwards they would come too late.
  void insere(int vezes = 1) {
    for (int i = 0; i < vezes; ++i) {
      script({L"{dialog press \"&Linha\"}", L"{dialog ok}"});
      const ads_point p = {0, -5000, 0};
      chama(acutBuildList(RTSTR, L"insere_bom", RT3DPOINT, p, 0));
    }
  }
  static bool disse(const std::wstring& t) {
    return kved::transcript().find(t) != std::wstring::npos;
  }
  fs::path raiz;
};

// Works on a string of its own because n.data() hands over a writable buffer, which a literal must
// not be used for.
std::wstring usuario(const wchar_t* logico) {
  std::wstring n(logico);
  return KvLayerToUsr(n.data());
}

// Purlins 6000, 6000 and 7500 give T1 (2) and T2 (1), marked above their midpoints on the
// user's VS-POS layer, which is frozen; 6000.9 groups with 6000.
TEST_F(ListaVistasTest, PurlinsAreGroupedByLengthAndMarked) {
  // Variant 2 with marks on. No ter_pos is set beforehand, so the numbering starts at 1.
  inicio(2);
  terca(L"6000", 0, 6000);
  terca(L"6000.9", 0, 6000, 1500);
  terca(L"7500", 0, 7500, 3000);
  // Counts groups and not pieces: three purlins, two lengths.
  EXPECT_EQ(simbolo(L"ter_pos"), L"2");
  EXPECT_EQ(simbolo(L"ter_marca"), L"\"T\"");
  const std::vector<Marca> m = marcas();
  ASSERT_EQ(m.size(), 3u);
  const std::wstring layer = usuario(L"VS-POS");
  EXPECT_EQ(layer, L"MARCAS-USR");
  // The mark sits at the middle of the points and 100 above: (0 + 6000) / 2 = 3000 and 1500 + 100
  // = 1600 for the second, 7500 / 2 = 3750 and 3000 + 100 = 3100 for the third.
  const struct {
    const wchar_t* texto;
    double x, y;
  } kEsperadas[] = {{L"T1", 3000, 100}, {L"T1", 3000, 1600}, {L"T2", 3750, 3100}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m[i].texto, kEsperadas[i].texto);
    EXPECT_NEAR(m[i].pos.x, kEsperadas[i].x, 1e-9);
    EXPECT_NEAR(m[i].pos.y, kEsperadas[i].y, 1e-9);
    EXPECT_DOUBLE_EQ(m[i].altura, 200.0);
    EXPECT_EQ(_wcsicmp(m[i].estilo.c_str(), L"STANDARD"), 0) << m[i].estilo;
    EXPECT_EQ(m[i].layer, layer);
  }
  EXPECT_TRUE(congelada(layer));
  // Needed before listing: with the toggles at 0, as in a fresh module, nothing would be inserted.
  // After this call the collected kinds are listed.
  chama(nome(L"zera_toggles"));
  insere();
  const std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].item, L"T1");
  EXPECT_EQ(r[0].qtd, 2);
  // The purlin's 6000 less 10. The 6000.9 piece adds to the quantity and leaves the group's length
  // alone.
  EXPECT_DOUBLE_EQ(r[0].comp, 5990);
  EXPECT_EQ(r[1].item, L"T2");
  EXPECT_EQ(r[1].qtd, 1);
}

// Variant 2 goes on from <key>_pos while the prefix stays; variant 1 starts at 1.
TEST_F(ListaVistasTest, NumberingContinuesOnlyInVariantTwo) {
  // Stands for an earlier collection that ended at T5. It has to be set before inicio, whose
  // set_bom compares the prefix.
  kvlisp::evaluate(L"(setq ter_pos 5 ter_marca \"T\")");
  inicio(2);
  terca(L"6000", 0, 6000);
  terca(L"7000", 0, 7000);
  // Went on from 5 by two new groups, which are marked T6 and T7.
  EXPECT_EQ(simbolo(L"ter_pos"), L"7");
  std::vector<Marca> m = marcas();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].texto, L"T6");
  EXPECT_EQ(m[1].texto, L"T7");
  // Another prefix at the last set_bom: a fresh start.
  kvlisp::evaluate(L"(setq ter_pos 5 ter_marca \"X\")");
  // The symbol says X while the settings say T, so 5 is not taken over and the first group is
  // number 1. Marks are off, so the symbol alone shows it.
  inicio(2, 0);
  terca(L"6000", 0, 6000);
  EXPECT_EQ(simbolo(L"ter_pos"), L"1");
  kvlisp::evaluate(L"(setq ter_pos 5 ter_marca \"T\")");
  // The prefix matches again, so the variant alone explains the fresh start.
  inicio(1, 0);
  terca(L"6000", 0, 6000);
  EXPECT_EQ(simbolo(L"ter_pos"), L"1");
}

// Tie rods and bracing go by length class; the sag rods are marked beside their lines; mark
// flag 0 draws nothing but counts and sets the symbols.
TEST_F(ListaVistasTest, ClassesMarksAndTheMarkFlag) {
  // Marks are on for the first seven calls. Their order fixes the indices used in the checks on m.
  inicio(2);
  // Layout "2": the span less 2 x (c + e) = 320.
  const std::wstring t1 = linha(0, 0, 1000, 0);
  // The first distance is 0, so the diagonal equals the reduced span: 1580 - 320 = 1260, class
  // 1275. The next call gives 1620 - 320 = 1300, class 1325, and so opens a second group.
  chama(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, L"0", RTSTR, L"1580", RTSTR, L"2", RTSTR,
                      t1.c_str(), 0));
  chama(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, L"0", RTSTR, L"1620", RTSTR, L"2", RTSTR,
                      t1.c_str(), 0));
  // Layout "1" (and any other): the span less a, b, c, e and the clearance = 315.
  chama(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, L"0", RTSTR, L"1575", RTSTR, L"1", RTSTR,
                      t1.c_str(), 0));
  // With the shipped settings 30 + 120 + 120 + 40 + 5 = 315, and 1575 - 315 = 1260 falls in the
  // first class again. Layout "9" must give the same as "1".
  chama(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, L"0", RTSTR, L"1575", RTSTR, L"9", RTSTR,
                      t1.c_str(), 0));
  const std::wstring c = linha(0, 0, 4000, 0);
  chama(acutBuildList(RTSTR, L"agrega_ctv", RTSTR, L"3100", RTSTR, L"2100", RTSTR, c.c_str(), 0));
  const std::wstring r = linha(0, 0, 0, 2000);
  // The flag is passed as a short here and as a long in the configuration test; both types have to
  // be accepted.
  chama(acutBuildList(RTSTR, L"agrega_correntes_rigidas", RTSTR, L"1500", RTSTR, r.c_str(), RTSHORT,
                      1, 0));
  chama(acutBuildList(RTSTR, L"agrega_correntes_flexiveis", RTSTR, L"1400", RTSTR, r.c_str(), 0));
  EXPECT_EQ(simbolo(L"tir_pos"), L"2");
  EXPECT_EQ(simbolo(L"ctv_pos"), L"1");
  std::vector<Marca> m = marcas();
  ASSERT_EQ(m.size(), 7u);
  EXPECT_EQ(m[0].texto, L"E1");
  // The one member of class 1325. The two that follow return to E1, which shows that a group is
  // found again after another was opened.
  EXPECT_EQ(m[1].texto, L"E2");
  EXPECT_EQ(m[2].texto, L"E1");
  EXPECT_EQ(m[3].texto, L"E1");
  EXPECT_NEAR(m[0].pos.x, 600, 1e-9);
  EXPECT_EQ(m[4].texto, L"A1");
  EXPECT_NEAR(m[4].pos.x, 1100, 1e-9);  // a quarter of the line, then 100 along +X
  EXPECT_EQ(m[5].texto, L"D1");
  EXPECT_NEAR(m[5].pos.x, 150, 1e-9);  // 100 + 50 x flag
  EXPECT_NEAR(m[5].pos.y, 1000, 1e-9);
  EXPECT_EQ(m[6].texto, L"C1");
  // The same line as the rigid rod's, but this kind has no flag, so the distance is the plain 100.
  EXPECT_NEAR(m[6].pos.x, 100, 1e-9);

  // The surplus string argument must not disturb the flag before it.
  chama(acutBuildList(RTSTR, L"passa_ads", RTLONG, 0, RTSTR, L"ignored", 0));
  chama(acutBuildList(RTSTR, L"agrega_ctv", RTSTR, L"3100", RTSTR, L"2100", RTSTR, c.c_str(), 0));
  terca(L"6000", 0, 6000);
  // Two more members were collected with the flag at 0: the drawing keeps its seven marks while
  // ter_pos is still set.
  EXPECT_EQ(marcas().size(), 7u);
  EXPECT_EQ(simbolo(L"ter_pos"), L"1");
  kved::clearTranscript();
  // Prints the collected groups to the transcript, where the bracing's mark and its class can be
  // found.
  chama(nome(L"ads_teste"));
  EXPECT_TRUE(disse(L"A1")) << kved::transcript();
  EXPECT_TRUE(disse(L"3475"));

  chama(nome(L"zera_toggles"));
  insere();
  const std::vector<Row> rows = linhas();
  ASSERT_EQ(rows.size(), 6u);
  // The rows come ordered by mark, not by collection, since the tie rods came first. The lengths
  // add or take off the kind's setting: 3475 + 100 = 3575, 1400 + 60 = 1460, 1500 - 5 = 1495, 1275
  // + 150 = 1425, 1325 + 150 = 1475. C1 counts 2 because one rod is taken for two lines.
  const struct {
    const wchar_t* item;
    int qtd;
    double comp;
    const wchar_t* obs;
  } kEsperadas[] = {
      {L"A1", 2, 3575, L"CONTRAVENTOS"},      {L"C1", 2, 1460, L"CORRENTES FLEXÍVEIS"},
      {L"D1", 1, 1495, L"CORRENTES RÍGIDAS"}, {L"E1", 3, 1425, L"TIRANTES"},
      {L"E2", 1, 1475, L"TIRANTES"},          {L"T1", 1, 5990, L"TERCAS"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].item, kEsperadas[i].item);
    EXPECT_EQ(rows[i].qtd, kEsperadas[i].qtd);
    EXPECT_DOUBLE_EQ(rows[i].comp, kEsperadas[i].comp);
    EXPECT_EQ(rows[i].obs, kEsperadas[i].obs);
    EXPECT_EQ(rows[i].material, L"ACO");
  }
  EXPECT_EQ(rows[0].perfil, L"RED.");
  EXPECT_EQ(rows[0].dim, L"12,7 mm");
}

// A bracing group of 4 with the shipped settings, and the flexible rods' lines counted again
// at every listing, never compounded.
TEST_F(ListaVistasTest, RowValuesAndRepeatedListing) {
  // With marks off the handle "0" is enough, and no lines have to be drawn.
  inicio(1, 0);
  for (int i = 0; i < 4; ++i)
    chama(acutBuildList(RTSTR, L"agrega_ctv", RTSTR, L"3100", RTSTR, L"2100", RTSTR, L"0", 0));
  for (int i = 0; i < 3; ++i)
    chama(acutBuildList(RTSTR, L"agrega_correntes_flexiveis", RTSTR, L"1400", RTSTR, L"0", 0));
  chama(nome(L"zera_toggles"));
  insere();
  std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 2u) << kved::transcript();
  EXPECT_DOUBLE_EQ(r[0].comp, 3575);
  EXPECT_EQ(r[0].qtd, 4);
  // 3.575 m x 0.9944 = 3.55498 for one piece, x 4 = 14.21992 for the group; the painted area is
  // 3.575 x 0.04 x 4 = 0.572.
  EXPECT_NEAR(r[0].unit, 3.55498, 1e-9);
  EXPECT_NEAR(r[0].total, 14.21992, 1e-9);
  EXPECT_NEAR(r[0].area, 0.572, 1e-9);
  // Three rods times the two lines of the settings.
  EXPECT_EQ(r[1].qtd, 6);
  // Removes the first list, since linhas reads rows only when the drawing holds exactly one.
  run(L"ERASE", {L"ALL", L""});
  insere();
  r = linhas();
  ASSERT_EQ(r.size(), 2u);
  // Still 3 x 2. Had the first listing stored the multiplied count in the group, this would be 12.
  EXPECT_EQ(r[1].qtd, 6);
}

// Missing or wrongly typed arguments count as missing: the alert, the member still counted.
TEST_F(ListaVistasTest, MissingArgumentsAreAlertedAndTheMemberCounted) {
  // Marks are on, so the absence of texts further down comes from the missing arguments and not
  // from the flag.
  inicio(1);
  // The long stands where the handle belongs and nothing follows it, so one call must give both
  // alerts.
  chama(acutBuildList(RTSTR, L"agrega_correntes_rigidas", RTSTR, L"1500", RTLONG, 7, 0));
  EXPECT_TRUE(disse(L"Chamada RIG nao encontrada"));
  EXPECT_TRUE(disse(L"Chamada RIG sem FLAG"));
  chama(acutBuildList(RTSTR, L"agrega_correntes_flexiveis", RTSTR, L"1500", 0));
  EXPECT_TRUE(disse(L"Chamada FLEX nao encontrada"));
  chama(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, L"0", RTSTR, L"2000", RTSTR, L"2", 0));
  EXPECT_TRUE(disse(L"Chamada TIR nao encontrada"));
  const ads_point p = {0, 0, 0};
  // The first point is good and the second is a string; one missing point is enough to leave the
  // mark out.
  chama(acutBuildList(RTSTR, L"agrega_tercas", RTSTR, L"6000", RT3DPOINT, p, RTSTR, L"x", 0));
  EXPECT_TRUE(disse(L"Chamada TER nao encontrada"));
  chama(acutBuildList(RTSTR, L"agrega_ctv", RTSTR, L"3100", RTSTR, L"2100", RTLONG, 3, 0));
  EXPECT_TRUE(disse(L"Chamada CTV nao encontrada"));
  EXPECT_TRUE(marcas().empty());
  // Each kind received one member, which must be counted in spite of its alert.
  for (const wchar_t* s : {L"rig_pos", L"flex_pos", L"tir_pos", L"ter_pos", L"ctv_pos"})
    EXPECT_EQ(simbolo(s), L"1") << s;
  // Points may come as 2D points.
  const ads_point a = {0, 0, 0}, b = {1000, 0, 0};
  chama(acutBuildList(RTSTR, L"agrega_tercas", RTSTR, L"1000", RTPOINT, a, RTPOINT, b, 0));
  ASSERT_EQ(marcas().size(), 1u);
  // T1 belongs to the 6000 purlin counted above without a mark, so the first text drawn is already
  // number 2.
  EXPECT_EQ(marcas()[0].texto, L"T2");
}

// Before any arx_reinit_var_bom: variant 0, every toggle 0, the bracing reader's alert at each
// call and its defaults.
TEST_F(ListaVistasTest, AFreshModuleUsesVariantZero) {
  // Just the alert's first line, which is enough to find it and avoids the padding after the line
  // break.
  const std::wstring alerta = L"Arquivo para configuração de CONTRAVENTOS  ilegal";
  // No inicio here, on purpose: the variant is still 0 and no file name can be formed.
  for (int i = 0; i < 2; ++i)
    chama(acutBuildList(RTSTR, L"agrega_ctv", RTSTR, L"3100", RTSTR, L"2100", RTSTR, L"0", 0));
  const std::wstring& t = kved::transcript();
  const std::size_t primeiro = t.find(alerta);
  // An assertion and not an expectation, because the search below starts from this position.
  ASSERT_NE(primeiro, std::wstring::npos);
  EXPECT_NE(t.find(alerta, primeiro + 1), std::wstring::npos) << "one alert per call";
  EXPECT_EQ(simbolo(L"ctv_pos"), L"1");
  kved::clearTranscript();
  // With the toggles at 0 the member is left out: the call reports it, no list stays in the
  // drawing and none stays open.
  insere();
  EXPECT_TRUE(disse(L"Define inserção na Lista")) << kved::transcript();
  EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty());
  AcDbObjectId aberta;
  KvArxGetListId(aberta);
  EXPECT_TRUE(aberta.isNull());
}

// More than 100 groups, and marks longer than three characters, are kept whole.
TEST_F(ListaVistasTest, NoFixedLimits) {
  inicio(1, 0);
  // Lengths 1000 to 1104, one group for each.
  for (int i = 0; i < 105; ++i) terca(std::to_wstring(1000 + i).c_str(), 0, 1000);
  EXPECT_EQ(simbolo(L"ter_pos"), L"105");
  chama(nome(L"zera_toggles"));
  insere();
  const std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 105u);
  // The rows follow the number in the mark. Sorted as plain text, T99 would come last.
  EXPECT_EQ(r[104].item, L"T105");
  EXPECT_DOUBLE_EQ(r[104].comp, 1104 - 10);
}

TEST_F(ListaVistasTest, ACodeOutsideTheTableIsReported) {
  // The code is invoked directly because acedInvoke reaches functions by name and could not pass
  // an unknown one.
  EXPECT_EQ(kvlisp::invokeFunctionCode(kModulo.c_str(), 12), RTERROR);
  EXPECT_TRUE(disse(L"Received nonexistent function code.")) << kved::transcript();
}

// The collection dialog: a toggle ticked twice is unchanged, Cancel puts the toggles back, OK
// saves the set of the current variant only.
TEST_F(ListaVistasTest, CollectionDialogToggles) {
  inicio(2, 0);
  terca(L"6000", 0, 6000);
  // The purlins go 0, 1, 0 and the tie rods 0, 1. A purlin has been collected as well, so its
  // absence from the list is due to the toggle.
  script({L"{dialog press tercas_tg}", L"{dialog press tercas_tg}", L"{dialog press tirantes_tg}",
          L"{dialog ok}"});
  chama(acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 2, 0));
  chama(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, L"0", RTSTR, L"2000", RTSTR, L"2", RTSTR,
                      L"0", 0));
  insere();
  std::vector<Row> r = linhas();
  ASSERT_EQ(r.size(), 1u) << "only the tie rods";
  EXPECT_EQ(r[0].obs, L"TIRANTES");

  run(L"ERASE", {L"ALL", L""});
  // The press sets the purlins' toggle to 1 before Cancel undoes it; without the restoring the
  // next list would have two rows.
  script({L"{dialog press tercas_tg}", L"{dialog cancel}"});
  chama(acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 2, 0));
  insere();
  EXPECT_EQ(linhas().size(), 1u);
  // Variant 1's set is still all 0.
  run(L"ERASE", {L"ALL", L""});
  // Changes the variant without inicio. The OK above saved variant 2's set, so here the purlin is
  // collected but not listed.
  reinit(1);
  chama(acutBuildList(RTSTR, L"set_bom", RTLONG, 1, 0));
  terca(L"6000", 0, 6000);
  insere();
  EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty());
  // Back in variant 2 the saved set returns: both kinds are collected again and the tie rods alone
  // are listed.
  reinit(2);
  chama(acutBuildList(RTSTR, L"set_bom", RTLONG, 2, 0));
  terca(L"6000", 0, 6000);
  chama(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, L"0", RTSTR, L"2000", RTSTR, L"2", RTSTR,
                      L"0", 0));
  insere();
  EXPECT_EQ(linhas().size(), 1u);
}

// The configuration dialogs check their values in order; OK writes the file, Cancel leaves it
// but keeps the typed values for the next listing.
TEST_F(ListaVistasTest, ConfigurationDialogs) {
  inicio(1, 0);
  // A case holds the button to press, the edits to make and the message expected on OK. Those with
  // two bad values, such as edit_g with edit_dens_lin, show that the earlier check wins.
  const struct {
    const wchar_t* botao;
    std::vector<std::wstring> acoes;
    const wchar_t* mensagem;
  } kCasos[] = {
      {L"config_tercas", {L"{dialog set edit_a 0}"}, L"Defina corretamente Cota \"a\""},
      {L"config_tercas",
       {L"{dialog set edit_g x}", L"{dialog set edit_dens_lin 0}"},
       L"Defina corretamente Cota \"g\""},
      {L"config_tercas",
       {L"{dialog set edit_folga_terca 0}"},
       L"Defina corretamente Folga de Montagem"},
      {L"config_tercas",
       {L"{dialog set edit_dens_lin -2}"},
       L"Defina corretamente Densidade Linear"},
      {L"config_tercas",
       {L"{dialog set edit_areapin \"\"}"},
       L"Defina corretamente área de pintura"},
      {L"config_correntes_rig",
       {L"{dialog set edit_dens_lin_cor_rig 0}"},
       L"Defina corretamente a Densidade Linear"},
      {L"config_correntes_flex",
       {L"{dialog set edit_folga_cor_flex 0}"},
       L"Defina corretamente o valor do Acréscimo"},
      {L"config_tirantes",
       {L"{dialog set edit_dens_lin 0}", L"{dialog set edit_folga_tir 0}"},
       L"Defina corretamente o valor da Densidade Linear"},
      {L"config_contraventos", {L"{dialog set edit_d1 -1}"}, L"Defina corretamente Cota \"d1\""},
      {L"config_contraventos", {L"{dialog set edit_marca \"\"}"}, L"Defina corretamente Marca"},
      {L"config_tercas",
       {L"{dialog set edit_marca \"\"}", L"{dialog set edit_areapin \"\"}"},
       L"Defina corretamente Marca"},
      {L"config_correntes_rig",
       {L"{dialog set edit_folga_cor_rig abc}"},
       L"Defina corretamente o valor da Folga"},
      {L"config_correntes_flex",
       {L"{dialog set edit_dens_lin_cor_flex 0}"},
       L"Defina corretamente a Densidade Linear"},
      {L"config_tirantes", {L"{dialog set edit_folga_tir -1}"}, L"Defina corretamente o Acrescimo"},
      {L"config_contraventos", {L"{dialog set edit_d2 -1}"}, L"Defina corretamente Cota \"d2\""},
  };
  for (const auto& c : kCasos) {
    // OK is refused, so the configuration dialog is still open: the first cancel closes it and the
    // second closes the collection dialog. The next case starts from the file's values, because
    // opening a configuration dialog reads the file again.
    std::vector<std::wstring> s = {L"{dialog press " + std::wstring(c.botao) + L"}"};
    s.insert(s.end(), c.acoes.begin(), c.acoes.end());
    s.push_back(L"{dialog ok}");
    s.push_back(L"{dialog cancel}");
    s.push_back(L"{dialog cancel}");
    script(s);
    kved::clearTranscript();
    chama(acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 1, 0));
    EXPECT_TRUE(disse(c.mensagem)) << kved::transcript();
  }
  // Kept from before the accepted edit, to show that OK changed the file although the collection
  // dialog itself is cancelled.
  const std::string ctv = bytes(raiz / "Support" / "ctv.ini");
  // d1 of 0 is accepted and written.
  script({L"{dialog press config_contraventos}", L"{dialog set edit_d1 0}", L"{dialog ok}",
          L"{dialog cancel}"});
  chama(acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 1, 0));
  // The header, its line end, and d1 as the first value: seven characters in all.
  EXPECT_EQ(bytes(raiz / "Support" / "ctv.ini").substr(0, 7), "CTV\r\n0\r");
  EXPECT_NE(bytes(raiz / "Support" / "ctv.ini"), ctv);
  // Cancel after typing: the file stays, the next listing uses the typed weight.
  const std::string rig = bytes(raiz / "Support" / "cor_rig.ini");
  // The first answer after the edit cancels the configuration and the second accepts the
  // collection, so the file must stay while the 4 remains in memory.
  script({L"{dialog press config_correntes_rig}", L"{dialog set edit_dens_lin_cor_rig 4}",
          L"{dialog cancel}", L"{dialog ok}"});
  chama(nome(L"zera_toggles"));
  chama(acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 1, 0));
  EXPECT_EQ(bytes(raiz / "Support" / "cor_rig.ini"), rig);
  const std::wstring r = linha(0, 0, 0, 2000);
  chama(acutBuildList(RTSTR, L"agrega_correntes_rigidas", RTSTR, L"1005", RTSTR, r.c_str(), RTLONG,
                      0, 0));
  insere();
  const std::vector<Row> rows = linhas();
  ASSERT_EQ(rows.size(), 1u);
  // 1005 less the clearance of 5 is 1 m, and 1 m x 4 = 4.0. The shipped weight would give another
  // value.
  EXPECT_NEAR(rows[0].unit, 4.0, 1e-9);
  // A folder without a configuration dialog's file, and one without any: their reports.
  const fs::path sem = raiz / "sem_ctv";
  fs::create_directories(sem);
  // Just the collection dialog's file is there, so that dialog opens and pressing the bracing
  // button meets the missing one.
  fs::copy_file(fs::path(kPasta) / "listavistas.dcl", sem / "listavistas.dcl");
  const std::wstring semCtv = sem.wstring() + L"/";
  chama(acutBuildList(RTSTR, L"arx_reinit_var_bom", RTSTR, semCtv.c_str(), RTLONG, 1, 0));
  kved::clearTranscript();
  // The failed configuration dialog takes no answer from the script; the ok goes to the collection
  // dialog.
  script({L"{dialog press config_contraventos}", L"{dialog ok}"});
  chama(acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 1, 0));
  EXPECT_TRUE(disse(L"Nao consigo Carregar DCL CONFIG_CTV!!")) << kved::transcript();
  chama(acutBuildList(RTSTR, L"arx_reinit_var_bom", RTSTR, L"/nowhere/", RTLONG, 1, 0));
  kved::clearTranscript();
  chama(acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 1, 0));
  EXPECT_TRUE(disse(L"Nao consigo Carregar DCL !!")) << kved::transcript();
  // Covers the dialogs that ended by OK or Cancel as well as those that failed to load.
  EXPECT_EQ(kvdcl::loadedDclFiles(), 0) << "every file unloaded";
}

}  // namespace
