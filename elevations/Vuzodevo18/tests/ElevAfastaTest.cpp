// Bar ends pulled back from a face and chamfered along it, on outline bars and members, played
// by the scripted user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElevTestSupport.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvSession/KvSession.h"
#include "Vuzodevo18/KvAfastaBarra.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fs = std::filesystem;

namespace {

class ElevAfastaTest : public kvtest::Session {
 protected:
  ElevAfastaTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    acdbRegApp(L"KV_BARRA");
    const fs::path instalada(KV_TEST_ROOT);
    const fs::path raiz = useOwnRoot();
    fs::copy(instalada / "ELEVACAO", raiz / "ELEVACAO", fs::copy_options::recursive);
    std::ofstream(raiz / "ELEVACAO" / "ELEVACAO.INI", std::ios::binary) << "EDT_FOLGA=100\n";
    ASSERT_TRUE(load(kElevModule));
  }
  void xdata(const AcDbObjectId& id, resbuf* x) {
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* lista = acdbEntGet(n);
    resbuf* fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    fim->rbnext = x;
    EXPECT_EQ(acdbEntMod(lista), RTNORM);
    acutRelRb(lista);
  }
  static std::wstring handle(const AcDbObjectId& id) {
    wchar_t h[17];
    id.handle().getIntoAsciiBuffer(h);
    return h;
  }
  static std::wstring ponto(double x, double y) {
    return L"{pick " + std::to_wstring(x) + L"," + std::to_wstring(y) + L"}";
  }
  // A bar line and its outline lines at the offsets, as the outline drawing tags them.
  AcDbObjectId barraComContorno(const AcGePoint3d& a, const AcGePoint3d& b,
                                const std::vector<double>& offsets) {
    const AcDbObjectId barra = addLine(a, b);
    xdata(barra, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 10, 1070, 6, 1070, 1, 1040,
                               300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1002, L"}", 0));
    const std::wstring h = handle(barra);
    acdbRegApp(h.c_str());
    const AcGeVector3d n = AcGeVector3d(a.y - b.y, b.x - a.x, 0).normal();
    contorno.clear();
    for (double o : offsets) {
      const AcDbObjectId l = addLine(a + n * o, b + n * o);
      xdata(l, acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 10, 1070, 6, 1070, 1, 1040,
                             300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1000, h.c_str(),
                             1002, L"}", 1001, h.c_str(), 1000, L"contorno", 0));
      contorno.push_back(l);
    }
    return barra;
  }
  static std::pair<AcGePoint3d, AcGePoint3d> pontos(const AcDbObjectId& id) {
    AcDbLine* l = nullptr;
    EXPECT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    if (!l) return {};
    const auto r = std::make_pair(l->startPoint(), l->endPoint());
    l->close();
    return r;
  }
  // A welded I in its elevation view between the points.
  AcDbObjectId membro(AcGePoint3d s, AcGePoint3d e) {
    auto* m = new KvISoldado(s, e, KvObject::Esquerda, 300, 150, 150, 6.3, 9.5, 0, 0);
    return append(m);
  }
  static AcGePoint3dArray estiramento(const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    AcGePoint3dArray p;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (!e) return p;
    e->getStretchPoints(p);
    e->close();
    return p;
  }
  static void eixo(const AcDbObjectId& id, AcGePoint3d& s, AcGePoint3d& e) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    m->GetPointsOfEixo(s, e);
    m->close();
  }
  static double maxX(const AcGePoint3dArray& p) {
    double x = -1e30;
    for (int i = 0; i < p.length(); ++i) x = std::max(x, p[i].x);
    return x;
  }
  // The farthest point of the member's faces, its axis (at y) left out.
  static double maxXFaces(const AcGePoint3dArray& p, double y) {
    double x = -1e30;
    for (int i = 0; i < p.length(); ++i)
      if (std::fabs(p[i].y - y) > 1e-6) x = std::max(x, p[i].x);
    return x;
  }
  static double minX(const AcGePoint3dArray& p) {
    double x = 1e30;
    for (int i = 0; i < p.length(); ++i) x = std::min(x, p[i].x);
    return x;
  }
  // The middle of the member's visible edge along its axis that lies leftmost.
  static AcGePoint3d faceEsquerda(const AcDbObjectId& id) {
    KvObject* m = nullptr;
    AcGePoint3d r(1e30, 0, 0);
    EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    if (!m) return r;
    for (int i = 0; i < m->GetNumVertex(); ++i) {
      KvVector v;
      if (!m->GetVector(i, v) || v.type() != kKvVisibleEdge) continue;
      if (std::fabs(v.startPoint().x - v.endPoint().x) > 1e-6) continue;
      if (v.startPoint().x < r.x) r = v.startPoint() + (v.endPoint() - v.startPoint()) / 2;
    }
    m->close();
    return r;
  }
  // Distance of a point from the infinite line a-b.
  static double distancia(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeVector3d u = (b - a).normal();
    const AcGeVector3d w = p - a;
    return std::fabs(u.x * w.y - u.y * w.x);
  }
  std::wstring lisp(const std::wstring& expressao, const std::vector<std::wstring>& respostas) {
    script(respostas);
    kved::clearTranscript();
    kved::runCommandLine(expressao);
    return kved::transcript();
  }
  std::vector<AcDbObjectId> contorno;
};

TEST_F(ElevAfastaTest, AnOutlineBarEndsSquareToItselfAtTheClearanceFromAnObliqueFace) {
  const AcDbObjectId barra = barraComContorno({0, 0, 0}, {3000, 0, 0}, {150, -150, 140, -140});
  // A face leaning at 2:1 across the right end; the far ends stay where they are.
  const AcGePoint3d r1(2800, -400, 0), r2(3200, 400, 0);
  addLine(r1, r2);
  // Picked through its bar line and two of its outline lines: one bar.
  const std::wstring t = lisp(L"(c:recuaviga)", {ponto(1000, 0), ponto(1000, 150),
                                                 ponto(1000, -140), L"", ponto(3100, 200), L""});
  EXPECT_NE(t.find(L"Selecione face de referencia :"), std::wstring::npos) << t;
  const double esperado = 3000 - 75 - 100 * std::sqrt(5.0) / 2;
  double menor = 1e30;
  for (const AcDbObjectId& l : contorno) {
    const auto [s, e] = pontos(l);
    EXPECT_NEAR(s.x, 0, 1e-6);
    EXPECT_NEAR(e.x, esperado, 1e-6);
    menor = std::min(menor, distancia(e, r1, r2));
  }
  EXPECT_NEAR(menor, 100, 1e-6);
  // The bar line itself is the truss module's and stays.
  EXPECT_NEAR(pontos(barra).second.x, 3000, 1e-9);
}

TEST_F(ElevAfastaTest, OutlineLinesSquareTheirFarEndsAndAZeroClearanceEndsThemOnTheFace) {
  CfgElev().folga = 0;
  barraComContorno({0, 0, 0}, {3000, 0, 0}, {150, -150});
  // The far ends are uneven: squared to the shortest line.
  ads_name n;
  acdbGetAdsName(n, contorno[1]);
  resbuf novo{};
  novo.restype = RT3DPOINT;
  novo.resval.rpoint[0] = 40;
  novo.resval.rpoint[1] = -150;
  novo.resval.rpoint[2] = 0;
  ASSERT_EQ(SetDxfGroup(n, 10, &novo), RTNORM);
  const AcDbObjectId ref = addLine({3100, -400, 0}, {3100, 400, 0});
  AcDbObjectIdArray refs;
  refs.append(ref);
  AcArray<int> marcas;
  marcas.append(0);
  ads_name face;
  acdbGetAdsName(face, contorno[0]);
  EXPECT_EQ(AfastaBarra(face, refs, marcas), RTNORM);
  for (const AcDbObjectId& l : contorno) {
    const auto [s, e] = pontos(l);
    EXPECT_NEAR(s.x, 40, 1e-6);
    EXPECT_NEAR(e.x, 3100, 1e-6);
  }
  CfgElev().folga = 100;
}

TEST_F(ElevAfastaTest, AMemberMovesOnlyItsNearHalfOncePerReference) {
  const AcDbObjectId m = membro({3000, 0, 0}, {0, 0, 0});
  const AcGePoint3dArray antes = estiramento(m);
  AcGePoint3d s0, e0;
  eixo(m, s0, e0);
  const AcDbObjectId r1 = addLine({3000, -400, 0}, {3000, 400, 0});
  const AcDbObjectId r2 = addLine({2950, -400, 0}, {2950, 400, 0});
  const AcDbObjectId paralela = addLine({0, 600, 0}, {3000, 600, 0});
  AcArray<int> marcas;
  marcas.append(0);
  marcas.append(0);
  marcas.append(0);
  AcDbObjectIdArray refs;
  refs.append(r1);
  refs.append(r2);
  refs.append(paralela);
  ads_name n;
  acdbGetAdsName(n, m);
  EXPECT_EQ(AfastaBarra(n, refs, marcas), RTNORM);
  const AcGePoint3dArray depois = estiramento(m);
  ASSERT_EQ(depois.length(), antes.length());
  for (int i = 0; i < antes.length(); ++i) {
    SCOPED_TRACE(i);
    // The axis ends are not picked; the member carries its axis with the end it moves.
    if (antes[i].isEqualTo(s0) || antes[i].isEqualTo(e0)) continue;
    // Each reference moves the near half by its own pull: 100 and then 150.
    const AcGePoint3d esperado = antes[i].x < 1500 ? antes[i] : antes[i] - AcGeVector3d(250, 0, 0);
    EXPECT_TRUE(depois[i].isEqualTo(esperado)) << depois[i].x << "," << depois[i].y;
  }
}

TEST_F(ElevAfastaTest, AMemberFaceNamedByNoVectorIsSkippedAndOnlyLinesOrMembersAreBars) {
  const AcDbObjectId m = membro({3000, 0, 0}, {0, 0, 0});
  const AcDbObjectId outro = membro({3200, -1000, 0}, {3200, 1000, 0});
  const AcGePoint3dArray antes = estiramento(m);
  ads_name n;
  acdbGetAdsName(n, m);
  for (int marcador : {0, -3, 999}) {
    SCOPED_TRACE(marcador);
    AcDbObjectIdArray refs;
    refs.append(outro);
    AcArray<int> marcas;
    marcas.append(marcador);
    EXPECT_EQ(AfastaBarra(n, refs, marcas), RTNORM);
    const AcGePoint3dArray depois = estiramento(m);
    ASSERT_EQ(depois.length(), antes.length());
    for (int i = 0; i < antes.length(); ++i) EXPECT_TRUE(depois[i].isEqualTo(antes[i]));
  }
  // A plain line picked as a bar is left alone, the member beside it pulled back from the
  // picked face of the other member.
  const AcDbObjectId plana = addLine({0, 1000, 0}, {3100, 1000, 0});
  const AcGePoint3d f = faceEsquerda(outro);
  const std::wstring t =
      lisp(L"(c:recuaviga)", {ponto(1000, 1000), ponto(1000, 0), L"", ponto(f.x, f.y + 500), L""});
  EXPECT_EQ(t.find(L"Não foi possível"), std::wstring::npos) << t;
  EXPECT_NEAR(pontos(plana).second.x, 3100, 1e-9);
  EXPECT_NEAR(maxXFaces(estiramento(m), 0), f.x - 100, 1e-6);
}

TEST_F(ElevAfastaTest, TheChamferOfAnOutlineBarFollowsTheFaceOnThePickedSide) {
  const AcDbObjectId barra = barraComContorno({0, 0, 0}, {3000, 0, 0}, {150, -150});
  const AcGePoint3d r1(2800, -400, 0), r2(3200, 400, 0);
  const AcDbObjectId ref = addLine(r1, r2);
  const AcDbObjectId plana = addLine({0, 2000, 0}, {3000, 2000, 0});
  struct Caso {
    const char* nome;
    std::vector<std::wstring> respostas;
    const wchar_t* mensagem;
  } recusas[] = {
      {"the bar line",
       {ponto(1000, 0), ponto(3100, 200)},
       L"Selecione por uma das faces da barra."},
      {"a plain line", {ponto(1000, 2000), ponto(3100, 200)}, L"Entidade selecionada não é barra."},
      {"a missed pick", {ponto(1000, 5000)}, L"Seleção inválida : "},
  };
  for (const Caso& c : recusas) {
    SCOPED_TRACE(c.nome);
    const std::wstring t = lisp(L"(c:chamfraelev)", c.respostas);
    EXPECT_NE(t.find(c.mensagem), std::wstring::npos) << t;
    for (const AcDbObjectId& l : contorno) EXPECT_NEAR(pontos(l).second.x, 3000, 1e-9);
  }
  // Picked on the bar's side: every line ends on the offset on that side, at d from the face.
  lisp(L"(c:chamfraelev)", {ponto(1000, 150), ponto(3100, 200)});
  for (const AcDbObjectId& l : contorno) {
    const auto [s, e] = pontos(l);
    EXPECT_NEAR(s.x, 0, 1e-9);
    EXPECT_NEAR(distancia(e, r1, r2), 100, 1e-6);
    EXPECT_LT(e.x, 3000 + e.y / 2);
  }
  // By argument the origin chooses: the same side here. A circle, or a missing reference, is
  // no valid argument list.
  auto nome = [](const AcDbObjectId& id) { return L"(handent \"" + handle(id) + L"\")"; };
  const std::wstring expr = L"(c:chamfraelev " + nome(contorno[0]) + L" " + nome(ref) + L")";
  lisp(expr, {});
  for (const AcDbObjectId& l : contorno)
    EXPECT_NEAR(distancia(pontos(l).second, r1, r2), 100, 1e-6);
  for (const std::wstring& e :
       std::vector<std::wstring>{L"(c:chamfraelev " + nome(contorno[0]) + L")",
                                 L"(c:chamfraelev " + nome(contorno[0]) + L" " +
                                     nome(membro({0, 5000, 0}, {10, 5000, 0})) + L")",
                                 L"(c:chamfraelev 1 2)"}) {
    const std::wstring t = lisp(e, {});
    EXPECT_NE(t.find(L"Seleção inválida : "), std::wstring::npos) << e << t;
  }
  // An outline line along the face: parallel.
  const AcDbObjectId paralela = addLine({0, 3000, 0}, {3000, 3000, 0});
  const std::wstring t =
      lisp(L"(c:chamfraelev " + nome(contorno[0]) + L" " + nome(paralela) + L")", {});
  EXPECT_NE(t.find(L"Entidades não podem ser paralelas."), std::wstring::npos) << t;
  (void)barra;
  (void)plana;
}

TEST_F(ElevAfastaTest, AMemberIsTurnedToItsNearEndAndChamferedOrRefused) {
  auto nome = [](const AcDbObjectId& id) { return L"(handent \"" + handle(id) + L"\")"; };
  auto chanfra = [&](const AcDbObjectId& m, const AcDbObjectId& r) {
    return lisp(L"(c:chamfraelev " + nome(m) + L" " + nome(r) + L")", {});
  };
  // Its start lies at the face: turned end for end, then squared at d (perpendicular face).
  const AcDbObjectId m = membro({3000, 0, 0}, {0, 0, 0});
  const AcDbObjectId face = addLine({3000, -400, 0}, {3000, 400, 0});
  std::wstring t = chanfra(m, face);
  EXPECT_EQ(t.find(L"Não foi"), std::wstring::npos) << t;
  AcGePoint3d s, e;
  eixo(m, s, e);
  EXPECT_NEAR(s.x, 0, 1e-6);
  EXPECT_NEAR(e.x, 3000, 1e-6);
  const AcGePoint3dArray p = estiramento(m);
  for (int i = 0; i < p.length(); ++i)
    if (!p[i].isEqualTo(s) && !p[i].isEqualTo(e) && p[i].x > 1500) {
      EXPECT_NEAR(p[i].x, 2900, 1e-6);
    }

  const AcDbObjectId m3 = membro({0, 5000, 0}, {3000, 5000, 0});
  const AcGePoint3dArray antes = estiramento(m3);
  t = chanfra(m3, addLine({0, 5400, 0}, {3000, 5400, 0}));
  EXPECT_NE(t.find(L"Entidades não podem ser paralelas."), std::wstring::npos) << t;
  // A face near the middle: the member is turned to it, but the offset lies on the far half.
  t = chanfra(m3, addLine({1450, 4000, 0}, {1450, 6000, 0}));
  EXPECT_NE(t.find(L"Não foi possível afastar barra."), std::wstring::npos) << t;
  const AcGePoint3dArray depois = estiramento(m3);
  EXPECT_NEAR(minX(depois), minX(antes), 1e-9);
  EXPECT_NEAR(maxX(depois), maxX(antes), 1e-9);
}

}  // namespace
