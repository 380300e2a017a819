// c:cotabarra: on undrilled bars the dimension commands it sends for each switch, the skipped
// offsets where the face ends meet the working points, the side asked with every switch off,
// and the refusals of bad arguments and wrong picks; on drilled bars and members the hole
// chains, their levels and pauses, the rows of two bolt lines, the gauges by kind, the messages
// and the dimensions kept through the drawing file and DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/DclFuracao.h"
#include "KvObjects18/types/KvObjectArray.h"
#include "KvObjects18/types/KvVector.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDimension.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "dims/KvCotaBarra.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "settings/RezuvidCfg.h"
#include "win/Codepage.h"

namespace {

constexpr int kLinhaCotaBarra = 8;

class KvCotaBarraCmdTest : public TrussTest {
 protected:
  KvCotaBarraCmdTest() : TrussTest({L"KvObjects18"}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    guardado = {CotaC1, CotaC2, CotaC3, OnPrompt};
    parafusada = BarraParafusada;
    desenho = TipoDesenho;
    af = {CotaAf1, CotaAf2};
    CotaC1 = CotaC2 = CotaC3 = 1;
    OnPrompt = 0;
    CotaAf1 = 10;
    CotaAf2 = 5;
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 4;
    r.posicao = 1;
    r.dim[0] = r.dim[1] = 50;
    r.dim[2] = 5;
    ResetEntityData(r.entityData);
    barra = addLine({0, 0, 0}, {1000, 0, 0});
    acdbRegApp(L"KV_BARRA");
    SetXDataBarra(barra, r);
    h = handle(barra);
    acdbRegApp(h.c_str());
  }
  void TearDown() override {
    kved::recordSentCommands(false);
    CotaC1 = guardado[0];
    CotaC2 = guardado[1];
    CotaC3 = guardado[2];
    OnPrompt = guardado[3];
    CotaAf1 = af[0];
    CotaAf2 = af[1];
    BarraParafusada = parafusada;
    TipoDesenho = desenho;
    TrussTest::TearDown();
  }
  // A line drawn for the bar: its KV_BARRA data names the bar.
  AcDbObjectId face(AcGePoint3d a, AcGePoint3d b) {
    const AcDbObjectId id = addLine(a, b);
    resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 0, 1070, 1, 1040, 50.0,
                               1040, 50.0, 1040, 5.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 0.0,
                               1000, h.c_str(), 1002, L"}", 0);
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setXData(xd);
    e->close();
    acutRelRb(xd);
    return id;
  }
  static std::vector<std::wstring> cota(resbuf* args) {
    kved::recordSentCommands(true);
    RezuvidFuncoes()[kLinhaCotaBarra].tratador(args);
    std::vector<std::wstring> r = kved::sentCommands();
    kved::recordSentCommands(false);
    acutRelRb(args);
    return r;
  }
  static resbuf* argumentos(AcDbObjectId id, AcGePoint3d lado) {
    ads_name n;
    acdbGetAdsName(n, id);
    ads_point p = {lado.x, lado.y, lado.z};
    return acutBuildList(RTENAME, n, RTPOINT, p, 0);
  }
  // A hole symbol of the bar: a closed two-vertex polyline tagged with the layout.
  AcDbObjectId furo(double x, double y, const CfgBarraParafusada& layout) {
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(x - 4.5, y));
    p->addVertexAt(1, AcGePoint2d(x + 4.5, y));
    p->setClosed(true);
    p->setConstantWidth(9);
    const AcDbObjectId id = append(p);
    ads_name n;
    acdbGetAdsName(n, id);
    SetXDataFurosBarra(n, h.c_str(), layout);
    return id;
  }
  // Rows of holes at the xs on each y, in the order given.
  void furos(const std::vector<double>& xs, const std::vector<double>& ys,
             const CfgBarraParafusada& layout) {
    for (double y : ys)
      for (double x : xs) furo(x, y, layout);
  }
  // The stored layout of three bolts a row: pitch 50, gauges 30 and 10, end distance 30.
  static CfgBarraParafusada layout(bool duasLinhas) {
    CfgBarraParafusada f;
    f.RB_1Linha = duasLinhas ? 0 : 1;
    f.RB_2Linhas = duasLinhas ? 1 : 0;
    f.NumParafusos = 3;
    f.DiamParafuso = 16;
    f.EdtA = 30;
    f.EdtB = 10;
    f.EdtC = 50;
    f.EdtF1 = f.EdtF2 = 30;
    return f;
  }
  // Only the chains named switched on, at the offsets given.
  static void chaves(std::initializer_list<int> cs, std::vector<int> afs = {10, 0, 0, 0}) {
    for (int& c : BarraParafusada.CotaC) c = 0;
    for (int c : cs) BarraParafusada.CotaC[c - 1] = 1;
    for (int i = 0; i < 4; ++i) BarraParafusada.EdtAF[i] = afs[i];
    BarraParafusada.Prompt = 0;
    BarraParafusada.EdtEixoToGrip = 0;
  }
  std::vector<int> guardado;
  std::vector<double> af;
  CfgBarraParafusada parafusada;
  int desenho = 0;
  AcDbObjectId barra;
  std::wstring h;
};

}  // namespace

TEST_F(KvCotaBarraCmdTest, TheOffsetsAndTheFaceLieAtLevelOneAndTheWorkingPointsAtLevelTwo) {
  const AcDbObjectId f = face({-50, 20, 0}, {1050, 20, 0});
  const auto linhas = cota(argumentos(f, {500, 100, 0}));
  // F0-X0 and F1-X1, then the face, at 20 + 10; the working points at 20 + 10 + 5.
  const std::vector<std::wstring> esperado = {
      LR"("_.DIM" "ALIGNED" -50,20,0 0,20,0 -25,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 1050,20,0 1000,20,0 1025,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" -50,20,0 1050,20,0 500,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 0,0,0 1000,0,0 500,35,0 "" "E")",
  };
  EXPECT_EQ(linhas, esperado);
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 4u);
}

TEST_F(KvCotaBarraCmdTest, FaceEndsOnTheWorkingPointsSkipTheOffsetsAndNoSwitchDrawsNothing) {
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  EXPECT_EQ(cota(argumentos(f, {500, 100, 0})).size(), 2u);
  CotaC1 = CotaC2 = CotaC3 = 0;
  // Typed: the face picked, the side still asked, nothing drawn.
  script({pick(f), L"1,1"});
  kved::clearTranscript();
  EXPECT_TRUE(cota(nullptr).empty());
  EXPECT_NE(kved::transcript().find(L"\nLado para inserir as cotas: "), std::wstring::npos);
}

TEST_F(KvCotaBarraCmdTest, BadArgumentsAreToldAndDrawNothing) {
  ads_name n;
  acdbGetAdsName(n, barra);
  const struct {
    resbuf* args;
    const wchar_t* msg;
  } casos[] = {
      {acutBuildList(RTSHORT, 1, 0), L"\nParametro (0) invalido em CotaBarra."},
      {acutBuildList(RTENAME, n, 0), L"\nParametro (1) invalido em CotaBarra."},
      {acutBuildList(RTENAME, n, RTSHORT, 2, 0), L"\nParametro (1) invalido em CotaBarra."},
  };
  for (const auto& c : casos) {
    kved::clearTranscript();
    EXPECT_TRUE(cota(c.args).empty()) << c.msg;
    EXPECT_NE(kved::transcript().find(c.msg), std::wstring::npos) << c.msg;
  }
}

TEST_F(KvCotaBarraCmdTest, APickedBarLineAsksForAFaceAndALineOfNoBarEndsTheCommand) {
  const AcDbObjectId outra = addLine({0, 500, 0}, {10, 500, 0});
  kved::clearTranscript();
  script({pick(barra), pick(outra)});
  kved::recordSentCommands(true);
  RezuvidFuncoes()[kLinhaCotaBarra].tratador(nullptr);
  kved::recordSentCommands(false);
  EXPECT_NE(kved::transcript().find(L"\nSelecione por uma das faces da barra."),
            std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"\nEntidade nao e barra."), std::wstring::npos);
  EXPECT_TRUE(modelSpace(AcDbAlignedDimension::desc()).empty());
}

TEST_F(KvCotaBarraCmdTest, AMemberFaceByItsMarkerGivesTheFaceAndItsWorkingPoints) {
  tagKV_GBARRA r = {};
  ClearBarra(r);
  r.tipoPerfil = 4;
  r.posicao = 1;
  r.dim[0] = r.dim[1] = 50;
  r.dim[2] = 5;
  r.startPoint = AcGePoint3d(0, 300, 0);
  r.endPoint = AcGePoint3d(1000, 300, 0);
  r.comprimento = 1000;
  r.tipoBarra = KvObject::Barra;
  ResetEntityData(r.entityData);
  AcDbObjectId m;
  ASSERT_EQ(DesenhaBarra(&r, m), Acad::eOk);
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForRead), Acad::eOk);
  int marcador = 0;
  KvVector v;
  for (int i = 0; i < o->GetNumVertex() && marcador == 0; ++i)
    if (o->GetVector(i, v) && v.type() == kKvVisibleEdge &&
        std::abs(v.startPoint().y - v.endPoint().y) < 1e-9 && std::abs(v.startPoint().y - 300) > 1)
      marcador = i + 1;
  o->close();
  ASSERT_GT(marcador, 0);
  ads_name n;
  acdbGetAdsName(n, m);
  ads_point origem = {0, 0, 0}, lado = {500, 1000, 0};
  kved::clearTranscript();
  EXPECT_TRUE(cota(acutBuildList(RTENAME, n, RTPOINT, origem, 0)).empty());
  EXPECT_NE(kved::transcript().find(L"\nParametro (2) invalido em CotaBarra."), std::wstring::npos);
  CotaC2 = 0;
  const auto linhas = cota(acutBuildList(RTENAME, n, RTPOINT, lado, RTSHORT, marcador, 0));
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_NE(linhas[1].find(L" 0,300,0 1000,300,0 "), std::wstring::npos) << linhas[1];
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 2u);
}

TEST_F(KvCotaBarraCmdTest, UnderOnPromptEveryDimensionPausesAndACancelEndsTheCommand) {
  OnPrompt = 1;
  const AcDbObjectId f = face({-50, 20, 0}, {1050, 20, 0});
  script({L"0,60", L"0,70", L"0,80", L"0,90"});
  const auto linhas = cota(argumentos(f, {500, 100, 0}));
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0], LR"("_.DIM" "ALIGNED" -50,20,0 0,20,0 "\" "" "E")");
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 4u);
  // Esc at the first pause: nothing more is sent.
  script({L"{esc}"});
  EXPECT_EQ(cota(argumentos(f, {500, 100, 0})).size(), 1u);
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 4u);
}

// ---- drilled bars: the hole chains -----------------------------------------------------------

namespace {

struct Pontos {
  AcGePoint3d p1, p2, linha;
};

std::vector<Pontos> pontosDasCotas(const std::vector<AcDbObjectId>& ids) {
  std::vector<Pontos> r;
  for (const AcDbObjectId& id : ids) {
    AcDbAlignedDimension* d = nullptr;
    if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
    r.push_back({d->xLine1Point(), d->xLine2Point(), d->dimLinePoint()});
    d->close();
  }
  return r;
}

}  // namespace

// Holes given in no order along the line y -10 of a bar from 0 to 1000: each row's pitches run
// from its end of the bar.
TEST_F(KvCotaBarraCmdTest, OneLineOfThreeBoltsGetsTwoChainsOfTwoPitchesOneFromEachEnd) {
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  furos({920, 30, 130, 970, 80, 870}, {-10}, layout(false));
  chaves({4});
  const std::vector<std::wstring> esperado = {
      LR"("_.DIM" "ALIGNED" 30,-10,0 80,-10,0 55,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 80,-10,0 130,-10,0 105,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 970,-10,0 920,-10,0 945,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 920,-10,0 870,-10,0 895,30,0 "" "E")",
  };
  EXPECT_EQ(cota(argumentos(f, {500, 100, 0})), esperado);
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 4u);
}

// Every chain in its order, each on its level above the face at y 20: pitches and end distances
// at 10, the face at 15, hole distances at 30 and the working points at 50; the gauge of the
// angle at position 1, its bolt line moved onto the axis, from K + a on the left back to K.
TEST_F(KvCotaBarraCmdTest, EveryChainOfOneLineLiesOnItsLevelInOrder) {
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  furos({30, 80, 130, 870, 920, 970}, {-10}, layout(false));
  chaves({1, 2, 3, 4, 5, 6, 7}, {10, 5, 15, 20});
  BarraParafusada.EdtEixoToGrip = 1;
  const std::vector<std::wstring> esperado = {
      LR"("_.DIM" "_ALIGNED" 0,0,0 1000,0,0 500,70,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 0,-10,0 30,-10,0 15,50,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 30,-10,0 80,-10,0 55,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 80,-10,0 130,-10,0 105,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 30,-10,0 970,-10,0 500,50,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 1000,-10,0 970,-10,0 985,50,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 970,-10,0 920,-10,0 945,30,0 "" "E")",
      LR"("_.DIM" "ALIGNED" 920,-10,0 870,-10,0 895,30,0 "" "E")",
      LR"("_.DIM" "_ALIGNED" 0,20,0 1000,20,0 500,35,0 "" "E")",
      LR"("_.DIM" "_ALIGNED" 0,-10,0 30,-10,0 15,30,0 "" "E")",
      LR"("_.DIM" "_ALIGNED" 970,-10,0 1000,-10,0 985,30,0 "" "E")",
      // K is 4 x (30 + 2 x 50) along the face, on the axis.
      LR"("_.DIM" "_ALIGNED" 520,30,0 520,0,0 520,30,0 "" "E")",
  };
  EXPECT_EQ(cota(argumentos(f, {500, 100, 0})), esperado);
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), esperado.size());
}

// AF1 10, AF2 0, AF3 15 and AF4 20 with C2, C4 and C1: the pitches 10, the hole distances 25
// and the working points 45 from the face, times the dimension scale.
TEST_F(KvCotaBarraCmdTest, TheLevelsStackTheirOffsetsTimesTheDimensionScale) {
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  furos({30, 80, 130, 870, 920, 970}, {-10}, layout(false));
  chaves({1, 2, 4}, {10, 0, 15, 20});
  for (double escala : {1.0, 2.0}) {
    SCOPED_TRACE(escala);
    resbuf rb = {nullptr, RTREAL, {}};
    rb.resval.rreal = escala;
    ASSERT_EQ(acedSetVar(L"DIMSCALE", &rb), RTNORM);
    const size_t antes = modelSpace(AcDbAlignedDimension::desc()).size();
    ASSERT_EQ(cota(argumentos(f, {500, 100, 0})).size(), 7u);
    const auto ps = pontosDasCotas(modelSpace(AcDbAlignedDimension::desc()));
    ASSERT_EQ(ps.size(), antes + 7);
    const double acima[] = {45, 25, 10, 10, 25, 10, 10};
    for (size_t i = 0; i < 7; ++i)
      EXPECT_NEAR(ps[antes + i].linha.y - 20, acima[i] * escala, 1e-9) << i;
  }
}

// Two bolt lines with every dimension placed by the user: no side is asked and the first row's
// pitches are placed one after the other from the first hole, the second row's from the last.
TEST_F(KvCotaBarraCmdTest, TwoLinesUnderThePromptSettingPauseForEveryDimension) {
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  furos({30, 80, 130, 870, 920, 970}, {-10, -40}, layout(true));
  chaves({4});
  BarraParafusada.Prompt = 1;
  kved::clearTranscript();
  script({pick(f), L"55,60", L"105,70", L"945,80", L"895,90"});
  const std::vector<std::wstring> esperado = {
      LR"("_.DIM" "ALIGNED" 30,-10,0 80,-10,0 "\" "" "E")",
      LR"("_.DIM" "ALIGNED" 80,-10,0 130,-10,0 "\" "" "E")",
      LR"("_.DIM" "ALIGNED" 970,-10,0 920,-10,0 "\" "" "E")",
      LR"("_.DIM" "ALIGNED" 920,-10,0 870,-10,0 "\" "" "E")",
  };
  EXPECT_EQ(cota(nullptr), esperado);
  const auto ps = pontosDasCotas(modelSpace(AcDbAlignedDimension::desc()));
  ASSERT_EQ(ps.size(), 4u);
  const double ys[] = {60, 70, 80, 90};
  for (size_t i = 0; i < ps.size(); ++i) EXPECT_NEAR(ps[i].linha.y, ys[i], 1e-9) << i;
  EXPECT_EQ(kved::transcript().find(L"Lado para inserir"), std::wstring::npos);
  EXPECT_EQ(kved::transcript().find(L"Linha de furos"), std::wstring::npos);
  // Esc at the first pause ends the chains.
  script({pick(f), L"{esc}"});
  EXPECT_EQ(cota(nullptr).size(), 1u);
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 4u);
}

// The first hole's bolt line holds more or fewer holes than half of them: its rows are the
// holes found on it, and the user is told.
TEST_F(KvCotaBarraCmdTest, TwoLinesTakeTheirRowsFromTheHolesFoundOnTheFirstLine) {
  const struct {
    std::vector<double> primeira, segunda;
    const wchar_t* aviso;
    std::vector<std::wstring> esperado;
  } casos[] = {
      {{30, 80, 920, 970},
       {30, 970},
       L"\nLinha de furos com 4 furos em vez de 3: cotados os 4.\n",
       {
           LR"("_.DIM" "ALIGNED" 30,-10,0 80,-10,0 55,30,0 "" "E")",
           LR"("_.DIM" "ALIGNED" 30,-10,0 970,-10,0 500,45,0 "" "E")",
           LR"("_.DIM" "ALIGNED" 970,-10,0 920,-10,0 945,30,0 "" "E")",
       }},
      {{30, 970},
       {30, 80, 920, 970},
       L"\nLinha de furos com 2 furos em vez de 3: cotados os 2.\n",
       {LR"("_.DIM" "ALIGNED" 30,-10,0 970,-10,0 500,45,0 "" "E")"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aviso);
    TearDown();
    SetUp();
    chaves({3, 4}, {10, 0, 15, 0});
    const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
    furos(c.primeira, {-10}, layout(true));
    furos(c.segunda, {-40}, layout(true));
    kved::clearTranscript();
    EXPECT_EQ(cota(argumentos(f, {500, 100, 0})), c.esperado);
    EXPECT_NE(kved::transcript().find(c.aviso), std::wstring::npos)
        << kvwin::toUtf8(kved::transcript());
  }
}

// The gauge by kind and position, at K = (520, 0) on the axis along x, "left" being up: H 100,
// B 60, d 8, a 30, b 10.
TEST_F(KvCotaBarraCmdTest, TheGaugesFollowTheKindAndPositionOfTheBar) {
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  furos({30, 80, 130, 870, 920, 970}, {-10, -40}, layout(true));
  chaves({5});
  struct Cota2 {
    double y1, y2;
  };
  const struct {
    int tipo, pos;
    bool duas;
    int eixo;
    std::vector<Cota2> esperado;
  } casos[] = {
      {4, 1, false, 1, {{30, 0}}},    // t = a with the bolt line on the axis
      {4, 1, false, 0, {{20, -10}}},  // t = B/3
      {12, 2, false, 0, {{-20, 10}}},
      {10, 3, false, 0, {{50, 20}}},
      {10, 2, false, 0, {}},
      {8, 4, false, 0, {{38, 8}}},
      {36, 1, false, 0, {}},
      {29, 1, false, 0, {}},
      {4, 1, true, 0, {{-10, 20}, {-20, -10}}},
      {1, 4, true, 0, {{10, 20}, {-20, 10}}},
      {5, 3, true, 0, {{10, 20}, {-20, 10}}},
      {36, 3, true, 0, {{0, 30}, {-10, 0}}},
      {36, 2, true, 0, {}},
  };
  ads_name n;
  acdbGetAdsName(n, f);
  const AcGePoint3d lado(500, 100, 0);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + " at " + std::to_string(c.pos) +
                 (c.duas ? " two lines" : " one line"));
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = c.tipo;
    r.posicao = c.pos;
    r.dim[0] = 100;
    r.dim[1] = 60;
    r.dim[2] = 5;
    r.dim[3] = 8;
    ResetEntityData(r.entityData);
    SetXDataBarra(barra, r);
    BarraParafusada.EdtEixoToGrip = c.eixo;
    const size_t antes = modelSpace(AcDbAlignedDimension::desc()).size();
    CotaBarraFurada(n, layout(c.duas), &lado, 0);
    const auto ps = pontosDasCotas(modelSpace(AcDbAlignedDimension::desc()));
    ASSERT_EQ(ps.size() - antes, c.esperado.size());
    for (size_t i = 0; i < c.esperado.size(); ++i) {
      const Pontos& p = ps[antes + i];
      EXPECT_NEAR(p.p1.x, 520, 1e-9);
      EXPECT_NEAR(p.p2.x, 520, 1e-9);
      EXPECT_NEAR(p.p1.y, c.esperado[i].y1, 1e-9) << i;
      EXPECT_NEAR(p.p2.y, c.esperado[i].y2, 1e-9) << i;
    }
  }
}

TEST_F(KvCotaBarraCmdTest, DrilledBarsWithoutTheirHolesOrRecordAreTold) {
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  ads_name n;
  acdbGetAdsName(n, f);
  const AcGePoint3d lado(500, 100, 0);
  chaves({4});
  // No hole symbol at all, then an odd number of them: nothing drawn.
  kved::clearTranscript();
  CotaBarraFurada(n, layout(false), &lado, 0);
  EXPECT_NE(kved::transcript().find(L"\nNumero de furos e 0 ou impar.\n"), std::wstring::npos);
  furos({30, 80, 130}, {-10}, layout(false));
  kved::clearTranscript();
  EXPECT_TRUE(cota(argumentos(f, {500, 100, 0})).empty());
  EXPECT_NE(kved::transcript().find(L"\nNumero de furos e 0 ou impar.\n"), std::wstring::npos);
  // The bar's record unreadable: the chains still, then the message and no gauge.
  furos({870, 920, 970}, {-10}, layout(false));
  chaves({4, 5});
  resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1000, L"?", 0);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, barra, AcDb::kForWrite), Acad::eOk);
  e->setXData(xd);
  e->close();
  acutRelRb(xd);
  kved::clearTranscript();
  EXPECT_EQ(cota(argumentos(f, {500, 100, 0})).size(), 4u);
  const std::wstring t = kved::transcript();
  ASSERT_GE(t.size(), 16u);
  EXPECT_EQ(t.substr(t.size() - 16), L"\nBarra invalida.");

  // A member that keeps a layout but shows no hole.
  tagKV_GBARRA r = {};
  ClearBarra(r);
  r.tipoPerfil = 4;
  r.posicao = 1;
  r.dim[0] = r.dim[1] = 50;
  r.dim[2] = 5;
  r.startPoint = AcGePoint3d(0, 300, 0);
  r.endPoint = AcGePoint3d(1000, 300, 0);
  r.comprimento = 1000;
  r.tipoBarra = KvObject::Barra;
  ResetEntityData(r.entityData);
  AcDbObjectId m;
  ASSERT_EQ(DesenhaBarra(&r, m), Acad::eOk);
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForWrite), Acad::eOk);
  DclFuracao d;
  d.rb1Linha = 1;
  d.numParafusos = 3;
  o->SetFuracaoByRezuvid(d);
  o->close();
  ads_name nm;
  acdbGetAdsName(nm, m);
  ads_point p = {500, 1000, 0};
  kved::clearTranscript();
  EXPECT_TRUE(cota(acutBuildList(RTENAME, nm, RTPOINT, p, RTSHORT, 1, 0)).empty());
  EXPECT_NE(kved::transcript().find(L"\nBarra nao contem furos.\n"), std::wstring::npos);
}

// A drilled angle member: its face picked by marker, the pitches run between the holes it
// shows in its current view.
TEST_F(KvCotaBarraCmdTest, AMemberFaceByItsMarkerGivesTheChainsOfTheHolesOfItsView) {
  tagKV_GBARRA r = {};
  ClearBarra(r);
  r.tipoPerfil = 4;
  r.posicao = 1;
  r.dim[0] = r.dim[1] = 50;
  r.dim[2] = 5;
  r.startPoint = AcGePoint3d(0, 300, 0);
  r.endPoint = AcGePoint3d(1000, 300, 0);
  r.comprimento = 1000;
  r.tipoBarra = KvObject::Barra;
  ResetEntityData(r.entityData);
  AcDbObjectId m;
  ASSERT_EQ(DesenhaBarra(&r, m), Acad::eOk);
  BarraParafusada = layout(false);
  BarraParafusada.EdtA = 20;
  TipoDesenho = 1;
  ads_name nm;
  acdbGetAdsName(nm, m);
  resbuf* furar = acutBuildList(RTENAME, nm, 0);
  RezuvidFuncoes()[9].tratador(furar);
  acutRelRb(furar);

  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForRead), Acad::eOk);
  int marcador = 0;
  KvVector v;
  for (int i = 0; i < o->GetNumVertex() && marcador == 0; ++i)
    if (o->GetVector(i, v) && v.type() == kKvVisibleEdge &&
        std::abs(v.startPoint().y - v.endPoint().y) < 1e-9 && std::abs(v.startPoint().y - 300) > 1)
      marcador = i + 1;
  KvObjectArray<KvVector> vs;
  o->getFurosBarra(vs);
  std::vector<AcGePoint3d> centros;
  for (int i = 0; i < vs.length(); ++i) centros.push_back(vs[i].centerPoint());
  o->close();
  ASSERT_GT(marcador, 0);
  ASSERT_EQ(centros.size(), 6u);

  chaves({4});
  ads_point lado = {500, 1000, 0};
  EXPECT_EQ(cota(acutBuildList(RTENAME, nm, RTPOINT, lado, RTSHORT, marcador, 0)).size(), 4u);
  auto eCentro = [&](const AcGePoint3d& p) {
    for (const AcGePoint3d& c : centros)
      if (p.distanceTo(c) < 1e-9) return true;
    return false;
  };
  const auto ps = pontosDasCotas(modelSpace(AcDbAlignedDimension::desc()));
  ASSERT_EQ(ps.size(), 4u);
  for (const Pontos& p : ps) {
    EXPECT_TRUE(eCentro(p.p1) && eCentro(p.p2));
    EXPECT_NEAR(p.p1.distanceTo(p.p2), 50, 1e-9);
  }
  EXPECT_LT(ps[0].p1.x, ps[2].p1.x);  // the first row from the start, the second from the end
}

// The dimensions keep their points, layer and style through the drawing file and DXF.
TEST_F(KvCotaBarraCmdTest, TheDimensionsKeepPointsLayerAndStyleThroughTheDrawingFileAndDxf) {
  const std::filesystem::path dir = useOwnRoot().parent_path();
  addLayer(L"COTAS");
  run(L"_.LAYER", {L"_S", L"COTAS", L""});
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"_S", RTSTR, L"KV-COTA", RTNONE), RTNORM);
  const AcDbObjectId f = face({0, 20, 0}, {1000, 20, 0});
  furos({30, 80, 130, 870, 920, 970}, {-10}, layout(false));
  chaves({1, 4, 6});
  ASSERT_EQ(cota(argumentos(f, {500, 100, 0})).size(), 6u);
  struct Cota {
    std::wstring handle, camada, estilo;
    Pontos p;
  };
  auto le = [this]() {
    std::vector<Cota> r;
    for (const AcDbObjectId& id : modelSpace(AcDbAlignedDimension::desc())) {
      AcDbAlignedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      Cota c{handle(id),
             d->layer().kwszPtr(),
             L"",
             {d->xLine1Point(), d->xLine2Point(), d->dimLinePoint()}};
      AcDbDimStyleTableRecord* s = nullptr;
      if (acdbOpenObject(s, d->dimensionStyle(), AcDb::kForRead) == Acad::eOk) {
        const ACHAR* nome = nullptr;
        s->getName(nome);
        c.estilo = nome;
        s->close();
      }
      d->close();
      r.push_back(c);
    }
    return r;
  };
  const std::vector<Cota> antes = le();
  ASSERT_EQ(antes.size(), 6u);
  EXPECT_EQ(antes[0].camada, L"COTAS");
  EXPECT_EQ(antes[0].estilo, L"KV-COTA");
  const struct {
    const char* what;
    const wchar_t* sai;
    const wchar_t* entra;
    std::wstring arquivo;
  } viagens[] = {{"drawing file", L"SAVEAS", L"OPEN", (dir / "cotas").wstring()},
                 {"dxf", L"DXFOUT", L"DXFIN", (dir / "cotas_dxf").wstring()}};
  for (const auto& v : viagens) {
    SCOPED_TRACE(v.what);
    run(v.sai, {v.arquivo});
    run(v.entra, {v.arquivo});
    const std::vector<Cota> depois = le();
    ASSERT_EQ(depois.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
      EXPECT_EQ(depois[i].handle, antes[i].handle);
      EXPECT_EQ(depois[i].camada, antes[i].camada);
      EXPECT_EQ(depois[i].estilo, antes[i].estilo);
      EXPECT_TRUE(depois[i].p.p1.isEqualTo(antes[i].p.p1)) << i;
      EXPECT_TRUE(depois[i].p.p2.isEqualTo(antes[i].p.p2)) << i;
      EXPECT_TRUE(depois[i].p.linha.isEqualTo(antes[i].p.linha)) << i;
    }
  }
}
