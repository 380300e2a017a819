// The elevation commands played by the scripted user: the profile change of C:INFOELEV, the
// bar-data dialog, the sections of C:DRAWSECAO and the base plate of C:PUTBASE.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElevTestSupport.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvSession/KvSession.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fs = std::filesystem;

namespace {

// Each test plants bars, runs a whole command with run() and a list of replies (picks, keywords,
// points, dialog steps), then judges the outcome. Profiles and polylines are copied out of model
// space as plain values, while messages and dialog tiles are searched in the returned transcript.
// A replaced bar shows as a missing AcDbLine and a refused one as a line still there. Every test
// calls carrega first, because the commands exist only once the module is loaded.
class ElevComandosTest : public kvtest::Session {
 protected:
  ElevComandosTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    acdbRegApp(L"KV_BARRA");
  }
  // The module on an own root with the installed dialogs and lists and these settings.
  void carrega(const char* ini = "") {
    const fs::path instalada(KV_TEST_ROOT);
    // Work goes on in a copy of the installed folders, so a command that writes its settings
    // cannot alter the installation.
    const fs::path raiz = useOwnRoot();
    fs::copy(instalada / "ELEVACAO", raiz / "ELEVACAO", fs::copy_options::recursive);
    fs::copy(instalada / "Perfis", raiz / "Perfis", fs::copy_options::recursive);
    // Must come before load, since the settings are read as the module starts. The temporary
    // stream closes at the end of the statement, so the text is on disk by then; binary mode keeps
    // \r\n as given.
    std::ofstream(raiz / "ELEVACAO" / "ELEVACAO.INI", std::ios::binary) << ini;
    ASSERT_TRUE(load(kElevModule));
  }
  // A line with a truss-written bar record.
  AcDbObjectId barra(const AcGePoint3d& a, const AcGePoint3d& b, int kind, int tipo, int pos,
                     double h = 300, double bf = 150) {
    const AcDbObjectId id = addLine(a, b);
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* lista = acdbEntGet(n);
    resbuf* fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    // The chain becomes part of lista and is freed with it below.
    fim->rbnext = acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, kind, 1070, tipo, 1070,
                                pos, 1040, h, 1040, bf, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0,
                                1040, 42.0, 1002, L"}", 0);
    EXPECT_EQ(acdbEntMod(lista), RTNORM);
    acutRelRb(lista);
    return id;
  }
  // Plain copies of what the tests compare, so no profile stays open while the next command runs.
  struct Perfil {
    std::wstring nome;
    AcGePoint3d s, e;
    double h, angulo;
    KvObject::KvVistas vista;
  };
  std::vector<Perfil> perfis() {
    std::vector<Perfil> v;
    for (const AcDbObjectId& id : modelSpace(KvISoldado::desc())) {
      KvISoldado* p = nullptr;
      if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
      // userName may be null, and a std::wstring must not be built from a null pointer.
      Perfil r{p->userName() ? p->userName() : L"",
               p->startPoint(),
               p->endPoint(),
               0,
               p->angleSecao(),
               p->Vista()};
      p->altura(r.h);
      p->close();
      v.push_back(r);
    }
    return v;
  }
  // When given, fechadas grows in step with the result, so the same index speaks of the same
  // polyline; one that cannot be opened is left out of both.
  std::vector<std::vector<AcGePoint3d>> polilinhas(std::vector<bool>* fechadas = nullptr) {
    std::vector<std::vector<AcGePoint3d>> v;
    for (const AcDbObjectId& id : modelSpace(AcDbPolyline::desc())) {
      AcDbPolyline* p = nullptr;
      if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
      std::vector<AcGePoint3d> pontos(p->numVerts());
      for (unsigned i = 0; i < p->numVerts(); ++i) p->getPointAt(i, pontos[i]);
      if (fechadas) fechadas->push_back(p->isClosed());
      p->close();
      v.push_back(pontos);
    }
    return v;
  }
  static bool tem(const std::wstring& texto, const std::wstring& parte) {
    return texto.find(parte) != std::wstring::npos;
  }
};

void esperaPontos(const std::vector<AcGePoint3d>& v, const std::vector<AcGePoint3d>& esperado) {
  // A fatal check, because the loop indexes both lists by the size of the first.
  ASSERT_EQ(v.size(), esperado.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    EXPECT_TRUE(v[i].isEqualTo(esperado[i])) << i << ": " << v[i].x << "," << v[i].y;
}

// The three bars run left to right, right to left and upwards. They are selected together, the
// empty reply ends the selection, and a single pass through the dialog applies row 6 (H = 500) to
// all of them.
TEST_F(ElevComandosTest, InfoElevReplacesEachBarByTheChosenProfile) {
  carrega();
  const AcDbObjectId l[] = {barra({0, 0, 0}, {4000, 0, 0}, 10, 5, 1),
                            barra({4000, 1000, 0}, {0, 1000, 0}, 10, 5, 1),
                            barra({0, 2000, 0}, {0, 5000, 0}, 10, 5, 1)};
  const std::wstring t =
      run(L"INFOELEV", {pick(l[0]), pick(l[1]), pick(l[2]), L"", L"{dialog pick perfil 1}",
                        L"{dialog pick lista 6}", L"{dialog press bt_modificar}"});
  const auto v = perfis();
  ASSERT_EQ(v.size(), 3u) << t;
  // The second bar was drawn from x = 4000 to 0, but its profile is expected from 0 to 4000.
  const AcGePoint3d ends[][2] = {
      {{0, 0, 0}, {4000, 0, 0}}, {{0, 1000, 0}, {4000, 1000, 0}}, {{0, 2000, 0}, {0, 5000, 0}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].nome, L"VS");
    EXPECT_DOUBLE_EQ(v[i].h, 500);
    EXPECT_EQ(v[i].s, ends[i][0]);
    EXPECT_EQ(v[i].e, ends[i][1]);
  }
  EXPECT_TRUE(modelSpace(AcDbLine::desc()).empty());
}

// The refusal comes before the dialog opens, so the script holds no dialog steps and the line
// survives.
TEST_F(ElevComandosTest, InfoElevRefusesAKindWithoutDrawing) {
  carrega();
  const AcDbObjectId l = barra({0, 0, 0}, {4000, 0, 0}, 30, 5, 1);
  const std::wstring t = run(L"INFOELEV", {pick(l), L""});
  EXPECT_TRUE(tem(t, L"\nPerfil não disponível no módulo de Elevações. ")) << t;
  EXPECT_FALSE(tem(t, L"Dialog xdata_barra")) << t;
  EXPECT_EQ(modelSpace(AcDbLine::desc()).size(), 1u);
}

// The catalogue rows give the dimensions by the row's line of the data file; H is checked
// before anything is changed.
TEST_F(ElevComandosTest, TheDialogTakesTheRowOfTheDataFile) {
  carrega();
  const AcDbObjectId l = barra({0, 0, 0}, {4000, 0, 0}, 10, 5, 1);
  // Each run on this bar ends in a cancel, which leaves the line in place and lets the next run
  // pick the same entity again.
  std::wstring t = run(L"INFOELEV", {pick(l), L"", L"{dialog pick perfil 1}",
                                     L"{dialog pick lista 3}", L"{dialog cancel}"});
  EXPECT_TRUE(tem(t, L"edt_h = \"350\"")) << t;
  EXPECT_TRUE(tem(t, L"edt_b = \"175\"")) << t;
  t = run(L"INFOELEV",
          {pick(l), L"", L"{dialog pick perfil 4}", L"{dialog pick lista 1}", L"{dialog cancel}"});
  EXPECT_TRUE(tem(t, L"edt_h = \"100\"")) << t;
  // The failed check keeps the dialog open, so the script still has to cancel it.
  t = run(L"INFOELEV", {pick(l), L"", L"{dialog set edt_h 0}", L"{dialog press bt_modificar}",
                        L"{dialog cancel}"});
  EXPECT_TRUE(tem(t, L"error = \"Verifique o valor de H\"")) << t;
  EXPECT_TRUE(perfis().empty());
  EXPECT_EQ(modelSpace(AcDbLine::desc()).size(), 1u);
}

TEST_F(ElevComandosTest, DrawSecaoPlacesTurnedSections) {
  carrega();
  // M keeps the command asking for points, one section for each. Entry 2 of posicao stands for two
  // quarter turns, hence the angle π.
  run(L"DRAWSECAO",
      {L"{dialog pick perfil 1}", L"{dialog pick lista 3}", L"{dialog pick posicao 2}",
       L"{dialog ok}", L"M", L"100,100", L"500,100", L"900,100"});
  auto v = perfis();
  ASSERT_EQ(v.size(), 3u);
  for (const Perfil& p : v) {
    EXPECT_EQ(p.vista, KvObject::Secao);
    EXPECT_NEAR(p.angulo, M_PI, 1e-12);
    EXPECT_DOUBLE_EQ(p.h, 350);
  }
  EXPECT_EQ(v[2].s, AcGePoint3d(900, 100, 0));
  // A new record has no dimensions: the dialog asks for them.
  const std::wstring t = run(L"DRAWSECAO", {L"{dialog ok}"});
  EXPECT_TRUE(tem(t, L"error = \"Verifique o valor de H\"")) << t;
  EXPECT_EQ(perfis().size(), 3u);
  // Without the keyword one section; a cancelled dialog none.
  run(L"DRAWSECAO", {L"{dialog set edt_h 200}", L"{dialog set edt_b 100}", L"{dialog set edt_t 8}",
                     L"{dialog set edt_d 5}", L"{dialog ok}", L"0,0", L"50,50"});
  EXPECT_EQ(perfis().size(), 4u);
  run(L"DRAWSECAO", {L"{dialog cancel}", L"0,0"});
  EXPECT_EQ(perfis().size(), 4u);
}

// The plate is 1.5 times the depth seen: 300 gives 450, or 225 to each side of the axis. It is 30
// thick and stands on the bar's lower end, so the column now starts at y = 30, although the line
// was drawn from the top down.
TEST_F(ElevComandosTest, PutBaseShortensTheColumnAndDrawsThePlateAndGrout) {
  carrega("EDT_GROUT=20\r\n");
  barra({0, 3000, 0}, {0, 0, 0}, 18, 5, 1, 300, 150);
  const std::wstring t = run(L"PUTBASE", {L"0,10"});
  const auto v = perfis();
  ASSERT_EQ(v.size(), 1u) << t;
  EXPECT_EQ(v[0].s, AcGePoint3d(0, 30, 0));
  EXPECT_EQ(v[0].e, AcGePoint3d(0, 3000, 0));
  EXPECT_TRUE(modelSpace(AcDbLine::desc()).empty());
  std::vector<bool> fechadas;
  const auto p = polilinhas(&fechadas);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(fechadas[0]);
  EXPECT_FALSE(fechadas[1]);
  esperaPontos(p[0], {{-225, 30, 0}, {-225, 0, 0}, {225, 0, 0}, {225, 30, 0}});
  // The grout of 20 goes 20 down and 20 outwards, from (-225, 0) to (-245, -20). It stays open
  // because its upper side is already the plate's lower edge.
  esperaPontos(p[1], {{-225, 0, 0}, {-245, -20, 0}, {245, -20, 0}, {225, 0, 0}});
}

// Position 2 shows the flange instead of the web, so the width follows bf: 150 times 1.5 is 225,
// or 112.5 to each side. The settings file is empty, grout keeps its default 0, and only the plate
// is drawn.
TEST_F(ElevComandosTest, PutBaseByPositionAndOnBarsItCannotDraw) {
  carrega();
  barra({0, 0, 0}, {0, 3000, 0}, 18, 5, 2, 300, 150);
  run(L"PUTBASE", {L"0,10"});
  auto p = polilinhas();
  ASSERT_EQ(p.size(), 1u);
  esperaPontos(p[0], {{-112.5, 30, 0}, {-112.5, 0, 0}, {112.5, 0, 0}, {112.5, 30, 0}});

  struct Caso {
    const char* nome;
    int kind, pos;
  } casos[] = {{"no family", 30, 1}, {"a section", 18, 5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const AcDbObjectId l = barra({5000, 0, 0}, {5000, 3000, 0}, c.kind, 5, c.pos);
    const std::wstring t = run(L"PUTBASE", {L"5000,10"});
    EXPECT_TRUE(tem(t, L"\nWarning: Perfil Desconhecido.")) << t;
    AcDbLine* linha = nullptr;
    // Opening would fail on an erased entity, so this proves that the refused bar was kept.
    ASSERT_EQ(acdbOpenObject(linha, l, AcDb::kForRead), Acad::eOk);
    linha->close();
    ASSERT_TRUE(linha != nullptr);
    EXPECT_EQ(polilinhas().size(), 1u);
    // Cleared away so that the next case, drawn at the same place, is the only line under the
    // pick.
    AcDbLine* apaga = nullptr;
    ASSERT_EQ(acdbOpenObject(apaga, l, AcDb::kForWrite), Acad::eOk);
    apaga->erase();
    apaga->close();
  }
  // The pick lies on the circle itself: centre 9000 plus radius 50.
  append(new AcDbCircle(AcGePoint3d(9000, 0, 0), AcGeVector3d::kZAxis, 50));
  EXPECT_TRUE(tem(run(L"PUTBASE", {L"9050,0"}), L"\nEntidade deve ser LINE."));
  addLine({12000, 0, 0}, {12000, 3000, 0});
  EXPECT_TRUE(tem(run(L"PUTBASE", {L"12000,10"}), L"\nPilar ainda nao definido."));
}

}  // namespace
