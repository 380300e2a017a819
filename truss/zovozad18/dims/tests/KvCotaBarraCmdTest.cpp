// c:cotabarra on undrilled bars: the dimension commands it sends for each switch, the skipped
// offsets where the face ends meet the working points, the side asked with every switch off,
// and the refusals of bad arguments and wrong picks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvVector.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "settings/RezuvidCfg.h"

namespace {

constexpr int kLinhaCotaBarra = 8;

class KvCotaBarraCmdTest : public TrussTest {
 protected:
  KvCotaBarraCmdTest() : TrussTest({L"KvObjects18"}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    guardado = {CotaC1, CotaC2, CotaC3, OnPrompt};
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
  std::vector<int> guardado;
  std::vector<double> af;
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
