// Faces aligned, bars handed to the truss module's annotation, and the beam data handed to the
// beam drawing, played by the scripted user.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElevTestSupport.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvSession/KvSession.h"
#include "Vuzodevo18/KvEntregaElev.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fs = std::filesystem;

namespace {

// Calls the commands as LISP expressions with scripted replies and checks what they hand on: moved
// geometry, prompts of the truss module, or the list returned by elev2viga. SetUp registers the
// application name, writes the settings and loads the elevation module, in that order. The truss
// module is loaded only inside the tests that need it, so that its absence can be checked first.
// comContorno leaves the outline lines of the latest bar in contorno, which the face test reads.
class ElevEntregaTest : public kvtest::Session {
 protected:
  ElevEntregaTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    acdbRegApp(L"KV_BARRA");
    const fs::path instalada(KV_TEST_ROOT);
    const fs::path raiz = useOwnRoot();
    fs::copy(instalada / "ELEVACAO", raiz / "ELEVACAO", fs::copy_options::recursive);
    std::ofstream(raiz / "ELEVACAO" / "ELEVACAO.INI", std::ios::binary) << "EDT_FOLGA=100\n";
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without the module.
    ASSERT_TRUE(load(kElevModule));
  }
  void xdata(const AcDbObjectId& id, resbuf* x) {
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* lista = acdbEntGet(n);
    resbuf* fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    // From here the list owns x, and the release below frees both.
    fim->rbnext = x;
    EXPECT_EQ(acdbEntMod(lista), RTNORM);
    acutRelRb(lista);
  }
  static std::wstring handle(const AcDbObjectId& id) {
    wchar_t h[17];
    id.handle().getIntoAsciiBuffer(h);
    return h;
  }
  // With h the line becomes an outline line: the handle of its bar goes into the record as group
  // 1000, and a second record is attached under an application named by that same handle. That
  // name must already be registered.
  AcDbObjectId barra(const AcGePoint3d& a, const AcGePoint3d& b, int tipo, int pos,
                     const wchar_t* h = nullptr) {
    const AcDbObjectId id = addLine(a, b);
    xdata(id, h ? acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, tipo, 1070, pos,
                                1040, 300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040,
                                0.0, 1040, 42.0, 1000, h, 1002, L"}", 1001, h, 1000, L"c", 0)
                : acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, tipo, 1070, pos,
                                1040, 300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040,
                                0.0, 1040, 42.0, 1002, L"}", 0));
    return id;
  }
  // A bar line and two outline lines 150 to either side.
  AcDbObjectId comContorno(const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcDbObjectId id = barra(a, b, 6, 1);
    const std::wstring h = handle(id);
    acdbRegApp(h.c_str());
    // The normal points to the left of a to b. For a bar running to the right at y = 3000,
    // contorno[0] lies at 3150 and contorno[1] at 2850.
    const AcGeVector3d n = AcGeVector3d(a.y - b.y, b.x - a.x, 0).normal() * 150;
    contorno = {barra(a + n, b + n, 6, 1, h.c_str()), barra(a - n, b - n, 6, 1, h.c_str())};
    return id;
  }
  AcDbObjectId membro(AcGePoint3d s, AcGePoint3d e, KvObject::KvVistas vista = KvObject::Esquerda) {
    auto* m = new KvISoldado(s, e, vista, 300, 150, 150, 6.3, 9.5, 0, 0);
    m->setUserName(L"VS");
    return append(m);
  }
  static std::wstring p(double x, double y) {
    return L"{pick " + std::to_wstring(x) + L"," + std::to_wstring(y) + L"}";
  }
  std::wstring lisp(const std::wstring& e, const std::vector<std::wstring>& respostas) {
    // The replies must be queued before the expression runs, and the transcript is cleared so that
    // the result holds this call alone.
    script(respostas);
    kved::clearTranscript();
    kved::runCommandLine(e);
    return kved::transcript();
  }
  static std::pair<AcGePoint3d, AcGePoint3d> linha(const AcDbObjectId& id) {
    AcDbLine* l = nullptr;
    // Fatal checks cannot be used in a function that returns a value, so a failed open is recorded
    // here and the null pointer handled on the next line.
    EXPECT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    if (!l) return {};
    const auto r = std::make_pair(l->startPoint(), l->endPoint());
    l->close();
    return r;
  }
  // The member's axis and its lowest and highest face (y of the visible edges along it).
  static void membroY(const AcDbObjectId& id, double& eixo, double& baixo, double& alto) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d s, e;
    m->GetPointsOfEixo(s, e);
    eixo = s.y;
    // Starting from opposite extremes lets the first edge found set both limits.
    baixo = 1e30;
    alto = -1e30;
    for (int i = 0; i < m->GetNumVertex(); ++i) {
      KvVector v;
      if (!m->GetVector(i, v) || v.type() != kKvVisibleEdge) continue;
      // Keeps only edges of constant y, which are the faces of a horizontal member; the closing
      // edges at its ends would say nothing about a face. The member must therefore be horizontal.
      if (std::fabs(v.startPoint().y - v.endPoint().y) > 1e-9) continue;
      baixo = std::min(baixo, v.startPoint().y);
      alto = std::max(alto, v.startPoint().y);
    }
    m->close();
  }
  std::vector<AcDbObjectId> contorno;
};

// Each round takes the fixed face first and the face to move second; the escape ends the command.
TEST_F(ElevEntregaTest, AFaceIsBroughtOntoTheBaseFace) {
  // Two members: the upper one's lower face onto the lower one's upper face, its axis kept.
  const AcDbObjectId base = membro({0, 0, 0}, {3000, 0, 0});
  const AcDbObjectId movido = membro({0, 1000, 0}, {3000, 1000, 0});
  double eb, bb, ab, em, bm, am;
  membroY(base, eb, bb, ab);
  membroY(movido, em, bm, am);
  lisp(L"(c:alinhaelev)", {p(1500, ab), p(1500, bm), L"{esc}"});
  double e2, b2, a2;
  membroY(movido, e2, b2, a2);
  EXPECT_NEAR(b2, ab, 1e-6);
  // The face has moved but the axis has not: the member is shifted relative to its axis, not
  // translated as a whole.
  EXPECT_NEAR(e2, em, 1e-9);

  // A member face as base, an outline bar moved: all its outline lines go with the picked one.
  const AcDbObjectId b = comContorno({0, 3000, 0}, {3000, 3000, 0});
  lisp(L"(c:alinhaelev)", {p(1500, ab), p(1500, 3000 - 150), L"{esc}"});
  EXPECT_NEAR(linha(contorno[1]).first.y, ab, 1e-6);
  // The lines started 300 apart, at 2850 and 3150. The picked one lands on ab, so the other must
  // land on ab + 300.
  EXPECT_NEAR(linha(contorno[0]).first.y, ab + 300, 1e-6);
  // The bar line keeps its place; only its outline follows the move.
  EXPECT_NEAR(linha(b).first.y, 3000, 1e-9);

  // Two lines, not parallel: moved end to end. The bar line itself is refused.
  const AcDbObjectId plana = addLine({5000, 0, 0}, {5000, 2000, 0});
  // Replaces the contents of contorno, so from here on they are the lines of this diagonal bar.
  comContorno({5500, 2500, 0}, {7500, 4500, 0});
  const AcGePoint3d antes = linha(contorno[0]).first;
  lisp(L"(c:alinhaelev)", {p(5000, 1000), L"{handle " + handle(contorno[0]) + L"}", L"{esc}"});
  const auto [s, e] = linha(contorno[0]);
  // The outline starts near (5394, 2606), and that start is brought to the upper end of the
  // vertical line.
  EXPECT_TRUE(s.isEqualTo({5000, 2000, 0})) << s.x << "," << s.y;
  EXPECT_TRUE((e - s).isEqualTo(linha(contorno[0]).second - s));
  EXPECT_FALSE(antes.isEqualTo(s));
  const std::wstring t = lisp(L"(c:alinhaelev)", {p(5000, 1000), p(1500, 3000)});
  EXPECT_NE(t.find(L"Entidade invalida selecione face da barra."), std::wstring::npos) << t;
  (void)plana;
}

// Three stages in a fixed order: a line without a record is refused, a bar is refused while the
// truss module is absent, and the same bar brings up that module's insertion prompt once it is
// loaded.
TEST_F(ElevEntregaTest, TheAnnotationIsHandedToTheTrussModuleWithTheEntityAndMarker) {
  addLine({0, 5000, 0}, {3000, 5000, 0});
  std::wstring t = lisp(L"(c:indicaelev)", {p(1500, 5000)});
  EXPECT_NE(t.find(L"Operacao nao disponivel para esta barra."), std::wstring::npos) << t;
  barra({0, 0, 0}, {3000, 0, 0}, 6, 1);
  t = lisp(L"(c:indicaelev)", {p(1500, 0)});
  EXPECT_NE(t.find(L"Nao consigo indicar barra."), std::wstring::npos) << t;
  // The leading L"" makes the whole joined literal wide, since KV_TEST_ROOT is a narrow one.
  ASSERT_TRUE(load(L"" KV_TEST_ROOT "/Support/zovozad18.arx"));
  t = lisp(L"(c:indicaelev)", {p(1500, 0), L"1500,400"});
  EXPECT_EQ(t.find(L"Nao consigo indicar barra."), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"Ponto de insercao"), std::wstring::npos) << t;
}

// The result has three parts: the beam with its length, the two supports, and the count of resting
// beams followed by one entry for each. Every entry ends with four dimensions and the seventh
// real, 42; the two zeros between them are left out.
TEST_F(ElevEntregaTest, TheBeamItsSupportsAndTheBeamsRestingOnItAreListed) {
  barra({0, 3000, 0}, {6000, 3000, 0}, 6, 2);
  barra({0, 0, 0}, {0, 3000, 0}, 5, 1);
  barra({6000, 0, 0}, {6000, 3000, 0}, 5, 1);
  barra({2000, 3000, 0}, {2000, 5000, 0}, 6, 1);
  // Crosses the beam instead of starting on it, and still counts at x = 4500.
  barra({4500, 2000, 0}, {4500, 5000, 0}, 6, 3);
  barra({0, 3500, 0}, {6000, 3500, 0}, 6, 1);  // along the beam: meets it nowhere
  // The beam, then its first and second support. The first support also fixes the end from which
  // distances are measured.
  const std::vector<std::wstring> inicio = {p(3000, 3000), p(0, 1500), p(6000, 1500)};
  auto com = [&](std::vector<std::wstring> mais) {
    std::vector<std::wstring> r = inicio;
    r.insert(r.end(), mais.begin(), mais.end());
    return r;
  };
  std::wstring t = lisp(L"(princ (elev2viga))", com({L"S"}));
  EXPECT_NE(t.find(L"((6000.0 18 300.0 150.0 9.5 6.3 42.0) ((18 1 300.0 150.0 9.5 6.3 42.0) "
                   L"(18 1 300.0 150.0 9.5 6.3 42.0)) (0))"),
            std::wstring::npos)
      << t;
  // Four picks but a count of 2: the parallel bar has no meeting point and the last pick repeats
  // the first bar.
  t = lisp(L"(princ (elev2viga))", com({L"V", p(2000, 4000), L"", p(3000, 3500), L"", p(4500, 4000),
                                        L"", p(2000, 4000), L"S"}));
  EXPECT_NE(t.find(L"(2 (2000.0 18 1 300.0 150.0 9.5 6.3 42.0) (4500.0 18 3 300.0 150.0 9.5 6.3 "
                   L"42.0)))"),
            std::wstring::npos)
      << t;
  EXPECT_NE(t.find(L"Viga ja selecionada."), std::wstring::npos) << t;
  EXPECT_EQ(t.find(L"(3 "), std::wstring::npos) << t;
  // Picked from the right, the distances run from the right end.
  t = lisp(L"(princ (elev2viga))",
           {p(3000, 3000), p(6000, 1500), p(0, 1500), L"V", p(2000, 4000), L"S"});
  EXPECT_NE(t.find(L"(1 (4000.0 18 1"), std::wstring::npos) << t;
  // Escape gives nil both at the first prompt and, below, after the supports are chosen.
  t = lisp(L"(princ (elev2viga))", {L"{esc}"});
  EXPECT_NE(t.find(L"nil"), std::wstring::npos) << t;
  t = lisp(L"(princ (elev2viga))", com({L"{esc}"}));
  EXPECT_NE(t.find(L"nil"), std::wstring::npos) << t;

  // A support member seen from no side of the table: its position 0 becomes 1 under a beam
  // seen from position 2, so it rests on it edge-on (relation 0).
  membro({-1000, 0, 0}, {-1000, 3000, 0}, KvObject::Direita);
  t = lisp(L"(princ (elev2viga))", {p(3000, 3000), L"{pick -1000,1500}", p(6000, 1500), L"S"});
  EXPECT_NE(t.find(L"((18 0 300.0"), std::wstring::npos) << t;
}

// The first call must come before load, as it checks the message given when the truss module is
// absent.
TEST_F(ElevEntregaTest, EachBarCreationHandsTheLinesToTheTrussModule) {
  addLine({0, 0, 0}, {0, 3000, 0});
  addLine({6000, 0, 0}, {6000, 3000, 0});
  std::wstring t = lisp(L"(c:criapilar)", {});
  EXPECT_NE(t.find(L"Nao consigo criar barras."), std::wstring::npos) << t;
  ASSERT_TRUE(load(L"" KV_TEST_ROOT "/Support/zovozad18.arx"));
  for (double x : {0.0, 6000.0}) {
    SCOPED_TRACE(x);
    t = lisp(L"(c:criapilar)",
             {L"{select fence " + std::to_wstring(x - 100) + L",1500 " + std::to_wstring(x + 100) +
                  L",1500}",
              L"", L"{dialog set 1001 300}", L"{dialog set 1004 150}", L"{dialog set 1007 9.5}",
              L"{dialog set 1010 6.3}", L"{dialog ok}", L"{esc}"});
    EXPECT_NE(t.find(L"ends with status 1"), std::wstring::npos) << t;
  }
  EXPECT_EQ(modelSpace(KvISoldado::desc()).size(), 2u);
}

// For beams at 1 or 3, a support at 1 or 3 gives 2, one at 2 or 4 gives 1, and 0 or 5 gives 0. For
// beams at 2 or 4, a support at 1 or 3 gives 0, while at 0 or 5 its section angle decides: 0 or π
// gives 1, π/2 gives 2.
TEST(RelacaoApoioTest, PositionsAndAnglesGiveTheRelation) {
  struct Caso {
    int viga, apoio;
    // One row has 1.5707963, about 3e-8 short of π/2, so the angle cannot be tested for exact
    // equality.
    double angSecao, angVista;
    short esperado;
  } casos[] = {
      {2, 1, 0, 0, 0},         {4, 3, 0, 0, 0}, {2, 0, 0, 0, 1}, {2, 5, 3.14159265358979, 0, 1},
      {4, 0, 1.5707963, 0, 2}, {1, 0, 0, 0, 0}, {1, 5, 0, 0, 0}, {3, 1, 0, 0, 2},
      {1, 3, 0, 0, 2},         {1, 2, 0, 0, 1}, {1, 4, 0, 0, 1}};
  for (const Caso& c : casos) {
    KvBarraElev v, a;
    v.posicao = c.viga;
    v.angleVista = c.angVista;
    a.posicao = c.apoio;
    a.angleSecao = c.angSecao;
    EXPECT_EQ(RelacaoApoio(v, a), c.esperado) << c.viga << " " << c.apoio;
  }
}

}  // namespace
