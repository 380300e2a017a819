// The profile annotation of a bar: the built-in table's texts, the text's angle along a LINE
// or a member's picked segment, its height by the dimension scale, the drag to the picked
// point, a cancelled drag, the text style put back, the refusals, the shipped text
// configuration, and the text through the drawing file and DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../../tests/TrussTestSupport.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "dims/KvIndicaRezuvid.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "shared/KvTrelicaUtil.h"

namespace fs = std::filesystem;

namespace {

// Runs the annotation handler through its row in RezuvidFuncoes(), index 30 here, and compares the
// TEXT it leaves in model space. A case fills a bar record, attaches it to a LINE or draws a
// member from it, queues the answers to the prompts and then calls the handler. Outcomes are read
// from the drawing, the transcript and TEXTSTYLE, because the return code is RTNORM for refusals
// and cancelled drags as well. The fixture starts from a root without a text configuration, so a
// test that wants one copies it in first.
constexpr int kLinhaIndicaRezuvid = 30;

// The record is zeroed and cleared before the listed dimensions go in by index, so a dimension a
// case does not name keeps the cleared value.
tagKV_GBARRA registroAnotado(int tipo, std::initializer_list<std::pair<int, double>> dims) {
  tagKV_GBARRA r = {};
  ClearBarra(r);
  r.tipoPerfil = tipo;
  r.posicao = 1;
  for (const auto& [i, v] : dims) r.dim[i] = v;
  r.tipoBarra = KvObject::Barra;
  ResetEntityData(r.entityData);
  return r;
}

// The rows fix which dimensions a kind prints and how. Kind 12 repeats dim[0], so 100 and 8 give
// 100x100x8; kinds 18 and 21 print 45.3 as 45 and 22.4 as 22; kind 29 shows two decimals, 25.40.
// Kind 36 gives the question marks even with a dimension set.
TEST(AnotacaoPadrao, TheBuiltInTableJoinsTheKindsAbbreviationAndDimensions) {
  const struct {
    int tipo;
    std::initializer_list<std::pair<int, double>> dims;
    const wchar_t* texto;
  } casos[] = {
      {12, {{0, 100}, {2, 8}}, L"LLam 100x100x8"},
      {12, {{0, 76.25}, {2, 6.35}}, L"LLam 76.25x76.25x6.35"},
      {18, {{0, 300}, {6, 45.3}}, L" VS 300x45"},
      {21, {{0, 200}, {6, 22.4}}, L" ILam200x22"},
      {11, {{0, 100}, {1, 50}, {2, 3}, {3, 20}}, L"CAIXA 100x100x3x20"},
      {1, {{0, 100}, {1, 50}, {2, 3}}, L"[ 100x50x3"},
      {5, {{0, 50}, {2, 5}, {3, 8}}, L"2L 50x50x5x8"},
      {29, {{0, 25.4}}, L"Barra Redonda 25.40"},
      {35, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, L"I Cartola 1x2x3x4x5x6"},
      {36, {{0, 100}}, L"? ?"},
      {37, {}, L"? ?"},
      {0, {}, L"? ?"},
  };
  for (const auto& c : casos) {
    std::wstring p, d;
    TextosAnotacaoPadrao(registroAnotado(c.tipo, c.dims), nullptr, p, d);
    // The blank between the two parts is added here, so the expected " ILam200x22" means an empty
    // first part followed by "ILam200x22".
    EXPECT_EQ(p + L" " + d, c.texto) << c.tipo;
  }
}

class KvIndicaRezuvidTest : public TrussTest {
 protected:
  KvIndicaRezuvidTest() : TrussTest({L"KvObjects18"}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    useOwnRoot();  // no text configuration: the built-in table
  }

  AcDbObjectId barraLinha(const tagKV_GBARRA& r, AcGePoint3d a, AcGePoint3d b) {
    const AcDbObjectId id = addLine(a, b);
    // Extended data is accepted only under a registered application name, so the registration has
    // to come before SetXDataBarra.
    acdbRegApp(L"KV_BARRA");
    SetXDataBarra(id, r);
    return id;
  }
  // The answers are queued before the handler is called, since it asks for the point during that
  // call. The argument list belongs to this helper and is released after the handler returns.
  static int indica(const AcDbObjectId& id, int marcador, const std::vector<std::wstring>& r) {
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* args = acutBuildList(RTENAME, n, RTSHORT, marcador, 0);
    script(r);
    const int rc = RezuvidFuncoes()[kLinhaIndicaRezuvid].tratador(args);
    acutRelRb(args);
    return rc;
  }
  std::vector<AcDbObjectId> textos() const { return modelSpace(AcDbText::desc()); }
  struct Texto {
    std::wstring s;
    double altura = 0, rotacao = 0;
    AcGePoint3d pos;
    AcDbObjectId estilo;
  };
  // Values are copied while the text is open and the text is closed at once, which lets a test
  // open it for write afterwards. An id that does not open as a text gives an empty Texto.
  static Texto le(AcDbObjectId id) {
    Texto t;
    AcDbText* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return t;
    t.s = e->textString();
    t.altura = e->height();
    t.rotacao = e->rotation();
    t.pos = e->position();
    t.estilo = e->textStyle();
    e->close();
    return t;
  }
  static std::wstring estiloAtual() {
    resbuf rb;
    if (acedGetVar(L"TEXTSTYLE", &rb) != RTNORM || rb.restype != RTSTR) return L"<none>";
    std::wstring s = rb.resval.rstring;
    // acedGetVar allocates the string, so it is copied first and then released here.
    acutDelString(rb.resval.rstring);
    return s;
  }
  // Adds the style and makes it current, so a later comparison with TEXTSTYLE can tell whether the
  // annotation put the user's style back. The record and the table are closed before the variable
  // is set. A failed ASSERT leaves this helper, not the test that called it.
  static void defineEstilo(const wchar_t* nome) {
    AcDbTextStyleTable* tab = nullptr;
    ASSERT_EQ(
        acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(tab, AcDb::kForWrite),
        Acad::eOk);
    auto* rec = new AcDbTextStyleTableRecord;
    rec->setName(nome);
    AcDbObjectId id;
    tab->add(id, rec);
    rec->close();
    tab->close();
    resbuf rb;
    rb.restype = RTSTR;
    rb.rbnext = nullptr;
    rb.resval.rstring = const_cast<wchar_t*>(nome);
    ASSERT_EQ(acedSetVar(L"TEXTSTYLE", &rb), RTNORM);
  }
  static bool disse(const wchar_t* t) { return kved::transcript().find(t) != std::wstring::npos; }
};

}  // namespace

TEST_F(KvIndicaRezuvidTest, TheTextIsTurnedReadablyAlongTheLineAndPlacedAtThePickedPoint) {
  const tagKV_GBARRA r = registroAnotado(12, {{0, 100}, {2, 8}});
  // The first row runs at 225 degrees and is turned by 180 to read at 45; the third runs at 270
  // and is turned to 90. The other two already read properly and keep their angle.
  const struct {
    AcGePoint3d a, b;
    double graus;
  } casos[] = {{{0, 0, 0}, {-10, -10, 0}, 45},
               {{0, 0, 0}, {0, 10, 0}, 90},
               {{5, 0, 0}, {5, -10, 0}, 90},
               {{0, 0, 0}, {10, 0, 0}, 0}};
  for (const auto& c : casos) {
    const AcDbObjectId bar = barraLinha(r, c.a, c.b);
    ASSERT_EQ(indica(bar, 0, {L"50,20"}), RTNORM);
    const auto ts = textos();
    ASSERT_EQ(ts.size(), 1u);
    const Texto t = le(ts[0]);
    EXPECT_EQ(t.s, L"LLam 100x100x8");
    EXPECT_NEAR(t.rotacao * 180 / kPi, c.graus, 1e-9) << c.b.x << "," << c.b.y;
    EXPECT_NEAR(t.pos.x, 50, 1e-9);
    EXPECT_NEAR(t.pos.y, 20, 1e-9);
    EXPECT_NEAR(t.altura, 2.03, 1e-12);
    // The text is erased so that the next row again finds exactly one.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ts[0], AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
}

TEST_F(KvIndicaRezuvidTest, TheHeightFollowsTheDimensionScaleAndTheStyleIsStandardForTheTextOnly) {
  resbuf rb;
  rb.restype = RTREAL;
  rb.rbnext = nullptr;
  rb.resval.rreal = 10;
  ASSERT_EQ(acedSetVar(L"DIMSCALE", &rb), RTNORM);
  defineEstilo(L"OUTRO");
  const AcDbObjectId bar =
      barraLinha(registroAnotado(4, {{0, 50}, {2, 5}}), {0, 0, 0}, {100, 0, 0});
  ASSERT_EQ(indica(bar, 0, {L"1,1"}), RTNORM);
  const auto ts = textos();
  ASSERT_EQ(ts.size(), 1u);
  const Texto t = le(ts[0]);
  // The height of 2.03 seen at the default scale times a DIMSCALE of 10 gives 20.3.
  EXPECT_NEAR(t.altura, 20.3, 1e-9);
  AcDbTextStyleTableRecord* st = nullptr;
  ASSERT_EQ(acdbOpenObject(st, t.estilo, AcDb::kForRead), Acad::eOk);
  const ACHAR* nome = nullptr;
  st->getName(nome);
  EXPECT_EQ(std::wstring(nome), L"Standard");
  st->close();
  // The text itself uses Standard while the current style is still the one set before the call.
  EXPECT_EQ(estiloAtual(), L"OUTRO");
}

TEST_F(KvIndicaRezuvidTest, ACancelledDragOrNoPointLeavesNoTextAndTheStyleAsItWas) {
  defineEstilo(L"OUTRO");
  const AcDbObjectId bar =
      barraLinha(registroAnotado(12, {{0, 100}, {2, 8}}), {0, 0, 0}, {100, 0, 0});
  // The first answer cancels the drag and the second is an empty reply; both have to end with no
  // text and the style restored.
  for (const wchar_t* resposta : {L"{esc}", L""}) {
    EXPECT_EQ(indica(bar, 0, {resposta}), RTNORM);
    EXPECT_TRUE(textos().empty()) << resposta;
    EXPECT_EQ(estiloAtual(), L"OUTRO");
  }
}

TEST_F(KvIndicaRezuvidTest, AMemberTakesTheDirectionOfThePickedSegment) {
  tagKV_GBARRA r = registroAnotado(4, {{0, 50}, {1, 50}, {2, 5}});
  r.startPoint = AcGePoint3d(0, 0, 0);
  r.endPoint = AcGePoint3d(0, 1000, 0);
  r.comprimento = 1000;
  AcDbObjectId m;
  ASSERT_EQ(DesenhaBarra(&r, m), Acad::eOk);
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForRead), Acad::eOk);
  const int n = o->GetNumVertex();
  std::vector<double> angulos;
  // The expected angles come from the member's own segments, flattened to z 0 and passed through
  // GetReadableAngle, so the test does not depend on the order in which the section's edges are
  // drawn.
  for (int i = 0; i < n; ++i) {
    KvVector v;
    o->GetVector(i, v);
    ads_point a = {v.startPoint().x, v.startPoint().y, 0};
    ads_point b = {v.endPoint().x, v.endPoint().y, 0};
    angulos.push_back(GetReadableAngle(a, b));
  }
  o->close();
  // Marker 3 reads angulos[2] below, so at least three segments are needed.
  ASSERT_GE(n, 3);
  for (int marcador : {1, 3}) {
    ASSERT_EQ(indica(m, marcador, {L"0,0"}), RTNORM);
    const auto ts = textos();
    ASSERT_EQ(ts.size(), 1u);
    const Texto t = le(ts[0]);
    EXPECT_EQ(t.s, L"L 50x50x5");
    // Markers count from 1: marker 1 is checked against segment 0 and marker 3 against segment 2.
    EXPECT_NEAR(t.rotacao, angulos[marcador - 1], 1e-9) << marcador;
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ts[0], AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
  // A marker naming no segment takes the member's axis.
  ASSERT_EQ(indica(m, n + 5, {L"0,0"}), RTNORM);
  ASSERT_EQ(textos().size(), 1u);
  // The axis runs from (0, 0) to (0, 1000), which is a quarter turn.
  EXPECT_NEAR(le(textos()[0]).rotacao, kPi / 2, 1e-9);
}

TEST_F(KvIndicaRezuvidTest, BadArgumentsAndEntitiesWithoutTextsAreToldAndDrawNothing) {
  const AcDbObjectId semRegistro = addLine({0, 0, 0}, {10, 0, 0});
  ads_name n;
  acdbGetAdsName(n, semRegistro);
  // The rows go from the first argument to the second and then to the entity: no list, a number in
  // place of the name, a missing marker, a real marker, and at last well-typed arguments on a LINE
  // without a bar record.
  const struct {
    resbuf* args;
    const wchar_t* msg;
  } casos[] = {
      {nullptr, L"\nErro parametro [0] em IndicaRezuvid."},
      {acutBuildList(RTSHORT, 1, 0), L"\nErro parametro [0] em IndicaRezuvid."},
      {acutBuildList(RTENAME, n, 0), L"\nErro parametro [1] em IndicaRezuvid."},
      {acutBuildList(RTENAME, n, RTREAL, 1.0, 0), L"\nErro parametro [1] em IndicaRezuvid."},
      {acutBuildList(RTENAME, n, RTSHORT, 1, 0), L"\nBarra invalida."},
  };
  for (const auto& c : casos) {
    // Cleared for each row, or a message printed by an earlier row could satisfy the search for
    // this one.
    kved::clearTranscript();
    EXPECT_EQ(RezuvidFuncoes()[kLinhaIndicaRezuvid].tratador(c.args), RTNORM) << c.msg;
    EXPECT_TRUE(disse(c.msg)) << c.msg;
    acutRelRb(c.args);
  }
  // Kind 33 on a LINE: the member's own texts cannot be had, so no one-blank text is dragged.
  defineEstilo(L"OUTRO");
  const AcDbObjectId k33 = barraLinha(registroAnotado(33, {{0, 300}}), {0, 0, 0}, {10, 0, 0});
  kved::clearTranscript();
  EXPECT_EQ(indica(k33, 0, {L"5,5"}), RTNORM);
  EXPECT_TRUE(disse(L"\nImpossível adquirir dados para este perfil."));
  EXPECT_TRUE(textos().empty());
  EXPECT_EQ(estiloAtual(), L"OUTRO");
}

TEST_F(KvIndicaRezuvidTest, TheShippedConfigurationGivesItsTexts) {
  const fs::path root = useOwnRoot();
  fs::create_directories(root / "Support");
  // The handler is to find the configuration under the test's own root, so the shipped file is
  // copied there before any text is asked for.
  fs::copy_file(fs::path(KV_TEST_ROOT) / "Support" / "DimTextCfgFile.cfg",
                root / "Support" / "DimTextCfgFile.cfg", fs::copy_options::overwrite_existing);
  const tagKV_GBARRA r = registroAnotado(4, {{0, 50}, {1, 40}, {2, 5}});
  KvString p, d;
  ASSERT_EQ(GetDimAndPerfText(r, p, d), 1);
  const std::wstring esperado =
      std::wstring(static_cast<const wchar_t*>(p)) + L" " + static_cast<const wchar_t*>(d);
  EXPECT_EQ(esperado, L"L 50x40x5");  // the configuration's own, unlike the table's 50x50x5
  const AcDbObjectId bar = barraLinha(r, {0, 0, 0}, {100, 0, 0});
  ASSERT_EQ(indica(bar, 0, {L"3,4"}), RTNORM);
  ASSERT_EQ(textos().size(), 1u);
  EXPECT_EQ(le(textos()[0]).s, esperado);
}

TEST_F(KvIndicaRezuvidTest, TheTextKeepsItsPointLayerAndStyleThroughTheDrawingFileAndDxf) {
  const fs::path dir = useOwnRoot().parent_path();
  addLayer(L"COTAS");
  // The layer is made current before the annotation, which is how the new text comes to lie on
  // COTAS.
  run(L"_.LAYER", {L"_S", L"COTAS", L""});
  const AcDbObjectId bar =
      barraLinha(registroAnotado(12, {{0, 100}, {2, 8}}), {0, 0, 0}, {-10, -10, 0});
  ASSERT_EQ(indica(bar, 0, {L"30,40"}), RTNORM);
  // The handle outlives the database in memory: opening the file gives new object ids, so the text
  // is looked up again by handle after each trip.
  const std::wstring h = handle(textos().at(0));
  const struct {
    const char* what;
    const wchar_t* sai;
    const wchar_t* entra;
    std::wstring arquivo;
  } viagens[] = {{"drawing file", L"SAVEAS", L"OPEN", (dir / "anotacao").wstring()},
                 {"dxf", L"DXFOUT", L"DXFIN", (dir / "anotacao_dxf").wstring()}};
  // The trips are chained: the DXF is written from the drawing that the first trip opened.
  for (const auto& v : viagens) {
    SCOPED_TRACE(v.what);
    run(v.sai, {v.arquivo});
    run(v.entra, {v.arquivo});
    ads_name n;
    AcDbObjectId id;
    ASSERT_EQ(acdbHandEnt(h.c_str(), n), RTNORM);
    acdbGetObjectId(id, n);
    const Texto t = le(id);
    EXPECT_EQ(t.s, L"LLam 100x100x8");
    EXPECT_NEAR(t.pos.x, 30, 1e-9);
    EXPECT_NEAR(t.pos.y, 40, 1e-9);
    // The line runs at 225 degrees and its readable angle is 45, a quarter of pi.
    EXPECT_NEAR(t.rotacao, kPi / 4, 1e-9);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(e->layer().kwszPtr()), L"COTAS");
    e->close();
    AcDbTextStyleTableRecord* st = nullptr;
    ASSERT_EQ(acdbOpenObject(st, t.estilo, AcDb::kForRead), Acad::eOk);
    const ACHAR* nome = nullptr;
    st->getName(nome);
    EXPECT_EQ(std::wstring(nome), L"Standard");
    st->close();
  }
}
