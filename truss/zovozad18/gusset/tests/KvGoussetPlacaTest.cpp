// The gusset plate shaped by hand: the lengths of bolt patterns, the picks and their refusals,
// the limit lines, the polygonal and rectangular outlines, the plate made, drilled and tagged,
// and the runs that end early and leave the drawing as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/types/DclFuracao.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gusset/KvGoussetPlaca.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

struct PontoPlaca {
  double x, y;
  bool operator==(const PontoPlaca& o) const {
    return std::fabs(x - o.x) < 1e-6 && std::fabs(y - o.y) < 1e-6;
  }
  bool operator<(const PontoPlaca& o) const {
    return x < o.x - 1e-6 || (!(o.x < x - 1e-6) && y < o.y);
  }
};
std::ostream& operator<<(std::ostream& os, const PontoPlaca& p) {
  return os << "(" << p.x << "," << p.y << ")";
}
using SegmentoPlaca = std::vector<PontoPlaca>;  // start, end

class KvGoussetPlacaTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    for (const wchar_t* l : {L"PERFIL", L"GOUSSET", L"EIXO"}) addLayer(l);
    acdbRegApp(L"KV_BARRA");
    TipoDesenho = 1;
    TipoGousset = 1;
    CordaoMinDeSolda = 60.0;
    FolgaSolda = 10.0;
    FolgaChapa = 5.0;
    EspGousset = 9.5;
    NumGoussets = 1;
  }
  static AcDbObjectId linha(PontoPlaca a, PontoPlaca b, const wchar_t* layer) {
    auto* l = new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
    l->setLayer(layer);
    AcDbObjectId id;
    EXPECT_TRUE(::append(l, id));
    l->close();
    return id;
  }
  static void xdata(AcDbObjectId id, resbuf* data) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setXData(data);
    e->close();
    acutRelRb(data);
  }
  static resbuf* registro(int tipo, const wchar_t* dono) {
    resbuf* rb =
        acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 12, 1070, tipo, 1070, 1, 1040, 50.8,
                      1040, 50.8, 1040, 6.35, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 4.75, 0);
    resbuf* tail = rb;
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    tail->rbnext =
        dono != nullptr ? acutBuildList(1000, dono, 1002, L"}", 0) : acutBuildList(1002, L"}", 0);
    return rb;
  }
  static AcDbObjectId barra(PontoPlaca a, PontoPlaca b, int tipo) {
    const AcDbObjectId id = linha(a, b, L"EIXO");
    xdata(id, registro(tipo, nullptr));
    return id;
  }
  static AcDbObjectId perfil(AcDbObjectId bar, PontoPlaca a, PontoPlaca b) {
    const AcDbObjectId id = linha(a, b, L"PERFIL");
    const std::wstring h = handle(bar);
    acdbRegApp(h.c_str());
    resbuf* rb = registro(2, h.c_str());
    resbuf* tail = rb;
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    tail->rbnext = acutBuildList(1001, h.c_str(), 1002, L"{", 1000, h.c_str(), 1002, L"}", 0);
    xdata(id, rb);
    return id;
  }
  // A member 1000 long along +X from the origin whose faces run at y 0 and 60, with the bolt
  // pattern and three holes at y 30.
  static AcDbObjectId membro(const DclFuracao& padrao) {
    AcGePoint3d s(0, 0, 0);
    auto* m = new KvChapa(s, KvObject::Direita, 60, 8, 1000, 0, 0);
    AcDbObjectId id;
    EXPECT_TRUE(::append(m, id));
    DclFuracao d = padrao;
    m->SetFuracaoByRezuvid(d);
    for (double x : {35.0, 105.0, 175.0})
      EXPECT_EQ(m->FurarVista(AcGePoint3d(x, 30, 0), 1.0, 18, 0, 0, -1, 1), Acad::eOk);
    m->close();
    return id;
  }
  static SegmentoPlaca pontas(AcDbObjectId id) {
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead, true) != Acad::eOk) return {};
    SegmentoPlaca s = {{l->startPoint().x, l->startPoint().y}, {l->endPoint().x, l->endPoint().y}};
    l->close();
    return s;
  }
  // The lines on the gusset layer, erased ones too, each with its ends sorted.
  struct Desenhada {
    SegmentoPlaca ends;
    bool apagada;
  };
  std::vector<Desenhada> linhasGousset() const {
    std::vector<Desenhada> out;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, ids[i], AcDb::kForRead, true) != Acad::eOk) continue;
      if (std::wstring(l->layer()) == L"GOUSSET") {
        SegmentoPlaca s = {{l->startPoint().x, l->startPoint().y},
                           {l->endPoint().x, l->endPoint().y}};
        std::sort(s.begin(), s.end());
        out.push_back({s, ids[i].isErased()});
      }
      l->close();
    }
    return out;
  }
  // The plates that are not the given members.
  std::vector<AcDbObjectId> chapas(const std::vector<AcDbObjectId>& membros = {}) const {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    for (int i = 0; i < ids.length(); ++i) {
      if (ids[i].isErased() || std::find(membros.begin(), membros.end(), ids[i]) != membros.end())
        continue;
      KvChapa* c = nullptr;
      if (acdbOpenObject(c, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      c->close();
      out.push_back(ids[i]);
    }
    return out;
  }
  static int gousset(const std::vector<std::wstring>& answers) {
    for (const auto& a : answers) kved::pushInput(a);
    return Gousset(nullptr);
  }
  static bool said(const wchar_t* text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
};

// A chord along +X (holes of one line: 3 bolts, C 70, F1 35, F2 40) and a vertical without
// holes meet at the origin; one line of each is drawn towards the node.
struct DuasBarras {
  AcDbObjectId corda, perfilBaixo, vertical, perfilEsquerdo;
};

}  // namespace

TEST(ComprimentoFuracaoTest, LengthOfEachPatternKind) {
  struct Case {
    int umaLinha, n, c, f1, f2, f3;
    double want;
  } cases[] = {
      {1, 3, 70, 35, 40, 25, 215.0},  // (n - 1)C + F1 + F2
      {0, 3, 70, 35, 40, 25, 205.0},  // (n - 1)C + max(F1, F2) + F3
      {0, 3, 70, 45, 40, 25, 210.0},
      {2, 3, 70, 35, 40, 25, 0.0},
  };
  for (const Case& c : cases) {
    CfgBarraParafusada cfg;
    cfg.RB_1Linha = c.umaLinha;
    cfg.NumParafusos = c.n;
    cfg.EdtC = c.c;
    cfg.EdtF1 = c.f1;
    cfg.EdtF2 = c.f2;
    cfg.EdtF3 = c.f3;
    EXPECT_EQ(ComprimentoFuracao(cfg), c.want) << c.umaLinha << " " << c.f1;
    DclFuracao d;
    d.rb1Linha = c.umaLinha;
    d.numParafusos = c.n;
    d.c = c.c;
    d.f1 = c.f1;
    d.f2 = c.f2;
    d.f3 = c.f3;
    EXPECT_EQ(ComprimentoFuracao(d), c.want);
  }
}

TEST(ListaSegmentosTest, KeptShortestFirstWithEqualOnesInInsertionOrder) {
  ListaSegmentos lista;
  AcGePoint3d s, e;
  EXPECT_EQ(lista.Maior(s, e), RTERROR);
  const double comprimentos[] = {5, 3, 5, 1};
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(lista.Insere(AcGePoint3d(0, i, 0), AcGePoint3d(comprimentos[i], i, 0)), RTNORM);
  const int ordem[] = {3, 1, 0, 2};  // the y of each segment, shortest first
  for (int n = 0; n < 4; ++n) {
    ASSERT_EQ(lista.Enesimo(n, s, e), RTNORM);
    EXPECT_EQ(s.y, ordem[n]) << n;
  }
  EXPECT_EQ(lista.Enesimo(-1, s, e), RTERROR);
  EXPECT_EQ(lista.Enesimo(4, s, e), RTERROR);
  ASSERT_EQ(lista.Maior(s, e), RTNORM);
  EXPECT_EQ(s.y, 0.0);  // the first of the two longest
  lista.Limpa();
  EXPECT_EQ(lista.Quantidade(), 0);
}

TEST_F(KvGoussetPlacaTest, PicksDrawLimitLinesAndACancelLeavesTheBarsAsTheyWere) {
  const AcDbObjectId corda = barra({0, 0}, {1000, 0}, 0);
  perfil(corda, {0, 30}, {1000, 30});
  const AcDbObjectId baixo = perfil(corda, {1000, -30}, {0, -30});
  const AcDbObjectId simbolo = linha({400, -10}, {400, 10}, L"PERFIL");
  CfgBarraParafusada furos;
  furos.RB_1Linha = 1;
  furos.NumParafusos = 3;
  furos.EdtC = 70;
  furos.EdtF1 = 35;
  furos.EdtF2 = 40;
  ads_name sim;
  acdbGetAdsName(sim, simbolo);
  SetXDataFurosBarra(sim, handle(corda).c_str(), furos);
  const AcDbObjectId vertical = barra({0, 0}, {0, 1000}, 1);
  perfil(vertical, {25, 0}, {25, 1000});
  const AcDbObjectId esquerdo = perfil(vertical, {-25, 1000}, {-25, 0});

  const int rc = gousset({L"100,30", L"120,-30", L"200,0", L"25,100", L"", L"U", L"", L"{esc}"});
  EXPECT_EQ(rc, RTNORM);
  EXPECT_TRUE(said(L"\nEntidade j\u00e1 selecionada."));
  EXPECT_TRUE(said(L"\nSelecione barra pelas faces."));
  EXPECT_TRUE(said(L"\nNenhum comando a desfazer."));
  // Enter at the option prompt took the default and went on to the free sides.
  EXPECT_TRUE(said(L"Ponto final da Gousset deste lado:"));

  std::vector<Desenhada> lines = linhasGousset();
  ASSERT_EQ(lines.size(), 3u);  // two limit lines and their join
  const SegmentoPlaca limites[] = {{{-25, 70}, {25, 70}}, {{215, -30}, {215, 30}}};
  for (const SegmentoPlaca& want : limites) {
    const bool found =
        std::any_of(lines.begin(), lines.end(), [&](const Desenhada& d) { return d.ends == want; });
    EXPECT_TRUE(found) << want[0] << want[1];
  }
  for (const Desenhada& d : lines) EXPECT_TRUE(d.apagada) << d.ends[0] << d.ends[1];
  EXPECT_EQ(pontas(baixo), (SegmentoPlaca{{1000, -30}, {0, -30}}));
  EXPECT_EQ(pontas(esquerdo), (SegmentoPlaca{{-25, 1000}, {-25, 0}}));

  // Esc while picking: nothing drawn, the turned line back as it was.
  EXPECT_EQ(gousset({L"100,30", L"{esc}"}), RTNORM);
  EXPECT_EQ(linhasGousset().size(), 3u);
  EXPECT_EQ(pontas(baixo), (SegmentoPlaca{{1000, -30}, {0, -30}}));
}

TEST_F(KvGoussetPlacaTest, ThreeLimitLinesAreJoinedByTheShortestPairsAndTheFarthestEndsGoFree) {
  const AcDbObjectId corda = barra({0, 0}, {1000, 0}, 0);
  perfil(corda, {0, 30}, {1000, 30});
  perfil(corda, {1000, -30}, {0, -30});
  const AcDbObjectId vertical = barra({0, 0}, {0, 1000}, 1);
  perfil(vertical, {25, 0}, {25, 1000});
  perfil(vertical, {-25, 1000}, {-25, 0});
  // A diagonal up and to the left, its lines 20 to either side.
  const double k = std::sqrt(0.5);
  const AcDbObjectId diagonal = barra({0, 0}, {-1000 * k, 1000 * k}, 2);
  perfil(diagonal, {20 * k, 20 * k}, {20 * k - 1000 * k, 20 * k + 1000 * k});
  perfil(diagonal, {-20 * k - 1000 * k, -20 * k + 1000 * k}, {-20 * k, -20 * k});
  const PontoPlaca d1 = {20 * k - 70 * k, 20 * k + 70 * k},
                   d2 = {-20 * k - 70 * k, -20 * k + 70 * k};

  // The free ends are (70,-30) and d2: each gets its side, then the outline is cancelled.
  gousset({L"100,30", L"25,100", L"-268.7,297", L"", L"C", L"120,-30",
           std::to_wstring(d2.x) + L",100", L"{esc}"});
  std::vector<SegmentoPlaca> got;
  for (const Desenhada& d : linhasGousset()) {
    EXPECT_TRUE(d.apagada);
    got.push_back(d.ends);
  }
  std::vector<SegmentoPlaca> want = {
      {{70, -30}, {70, 30}}, {{-25, 70}, {25, 70}},   {d2, d1},         {d1, {-25, 70}},
      {{25, 70}, {70, 30}},  {{70, -30}, {120, -30}}, {d2, {d2.x, 100}}};
  for (SegmentoPlaca& w : want) std::sort(w.begin(), w.end());
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST_F(KvGoussetPlacaTest, AMemberGetsItsLimitLineAcrossBothOuterFaces) {
  struct Case {
    const char* what;
    int umaLinha, n, f3;
    double want;
  } cases[] = {
      {"one line of 3 bolts", 1, 3, 0, 215},
      {"two lines with F3 25", 0, 3, 25, 205},
      {"no holes: weld and clearance", 1, 0, 0, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();  // each case on a drawing of its own
    SetUp();
    DclFuracao padrao;
    padrao.rb1Linha = c.umaLinha;
    padrao.numParafusos = c.n;
    padrao.c = 70;
    padrao.f1 = 35;
    padrao.f2 = 40;
    padrao.f3 = c.f3;
    membro(padrao);
    // Picked twice near the node; the outline is cancelled at its first prompt.
    EXPECT_EQ(gousset({L"100,60", L"300,0", L"", L"{esc}"}), RTNORM);
    EXPECT_TRUE(said(L"\nEntidade j\u00e1 selecionada."));
    const std::vector<Desenhada> lines = linhasGousset();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ends, (SegmentoPlaca{{c.want, 0}, {c.want, 60}}));
    EXPECT_TRUE(lines[0].apagada);
  }
}

TEST_F(KvGoussetPlacaTest, PolygonalSessionMakesOneDrilledTaggedGusset) {
  DclFuracao padrao;
  padrao.rb1Linha = 1;
  padrao.numParafusos = 3;
  padrao.c = 70;
  padrao.f1 = 35;
  padrao.f2 = 40;
  const AcDbObjectId m = membro(padrao);
  // The limit line runs from (215,60) to (215,0); it is shortened by 20 at its top, which U
  // takes back; the free sides go to x -50 and one more point closes the outline at x -70.
  const int rc = gousset({L"100,60", L"", L"E", L"215,30", L"215,50", L"D", L"20", L"U", L"C",
                          L"-50,60", L"-50,0", L"P", L"-70,30", L"F"});
  EXPECT_EQ(rc, RTNORM);
  const std::vector<AcDbObjectId> feitas = chapas({m});
  ASSERT_EQ(feitas.size(), 1u);
  for (const Desenhada& d : linhasGousset()) EXPECT_TRUE(d.apagada) << d.ends[0] << d.ends[1];

  KvChapa* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, feitas[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(c->espessura(), 9.5);
  EXPECT_EQ(c->tipoBarra(), KvObject::Gousset);
  std::vector<PontoPlaca> furos;
  KvFuro f;
  c->Furos(f, 0);
  for (int i = 0; i < f.Qtd(); ++i) {
    AcGePoint3d p;
    double d = 0, s = 0, a = 0;
    ASSERT_EQ(c->wcsCoordFuro(i, p, d, s, a, 1), Acad::eOk);
    EXPECT_EQ(d, 18.0);
    furos.push_back({p.x, p.y});
  }
  c->close();
  std::sort(furos.begin(), furos.end());
  EXPECT_EQ(furos, (std::vector<PontoPlaca>{{35, 30}, {105, 30}, {175, 30}}));
  ads_name ent;
  acdbGetAdsName(ent, feitas[0]);
  EXPECT_EQ(IsChapaGousset(ent), 1);
  resbuf* apps = acutBuildList(RTSTR, L"CHAPA_GOUSSET", 0);
  resbuf* xd = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  bool espessura = false;
  for (const resbuf* rb = xd; rb; rb = rb->rbnext)
    espessura = espessura || (rb->restype == 1040 && rb->resval.rreal == 9.5);
  acutRelRb(xd);
  EXPECT_TRUE(espessura);
}

// The outline as a cycle without its closing point, from its least point, in the sense that
// goes to the lesser of that point's neighbours: two walks of one outline compare equal.
static std::vector<PontoPlaca> ciclo(std::vector<PontoPlaca> p) {
  if (p.size() > 1 && p.front() == p.back()) p.pop_back();
  if (p.empty()) return p;
  std::rotate(p.begin(), std::min_element(p.begin(), p.end()), p.end());
  if (p.size() > 2 && p.back() < p[1]) std::reverse(p.begin() + 1, p.end());
  return p;
}

TEST_F(KvGoussetPlacaTest, PolygonalOutlineAroundTheNodeIsThePlatesOutline) {
  // A chord and a vertical drawn as lines meet at the origin; no holes: limit lines at 70.
  const AcDbObjectId corda = barra({0, 0}, {1000, 0}, 0);
  perfil(corda, {0, 30}, {1000, 30});
  perfil(corda, {1000, -30}, {0, -30});
  const AcDbObjectId vertical = barra({0, 0}, {0, 1000}, 1);
  perfil(vertical, {25, 0}, {25, 1000});
  perfil(vertical, {-25, 1000}, {-25, 0});
  linha({300, 300}, {350, 300 + 50 * std::sqrt(3.0)}, L"0");  // a reference at 60 degrees
  // The vertical's limit line loses 5 at its outer end, the chord's is turned to 60 degrees
  // about its lower end; the free sides run down to the bars' ends and the extra point clips
  // the outer corner.
  const int rc =
      gousset({L"100,30", L"25,100", L"", L"E", L"12,70", L"-20,70", L"D", L"5", L"A", L"70,12",
               L"70,-30", L"325,343.3", L"C", L"-20,0", L"0,-30", L"P", L"-15,-20", L"F"});
  ASSERT_EQ(rc, RTNORM);
  const std::vector<AcDbObjectId> feitas = chapas();
  ASSERT_EQ(feitas.size(), 1u);
  KvChapa* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, feitas[0], AcDb::kForRead), Acad::eOk);
  AcArray<AcGePoint3d> cadeia;
  c->AlinhaVertexes(cadeia);
  c->close();
  std::vector<PontoPlaca> got;
  for (int i = 0; i < cadeia.length(); ++i) got.push_back({cadeia[i].x, cadeia[i].y});
  const double topo = 70 + 60 / std::sqrt(3.0);  // the turned edge at the chord's upper face
  EXPECT_EQ(ciclo(got),
            ciclo({{topo, 30}, {25, 70}, {-20, 70}, {-20, 0}, {-15, -20}, {0, -30}, {70, -30}}));
}

TEST_F(KvGoussetPlacaTest, TheRectangleKeepsItsSidesAlongTheDirection) {
  AcDbPolyline pl;
  const AcGeVector3d d(std::cos(0.5), std::sin(0.5), 0);
  KvGoussetJig jig(&pl, AcGePoint3d(10, 20, 0), d);
  KvGoussetJig::AmostraAnterior() = AcGePoint3d();
  for (const wchar_t* cursor : {L"300,50", L"-40,200", L"10,-90"}) {
    kved::pushInput(cursor);
    ASSERT_EQ(jig.sampler(), AcEdJig::kNormal) << cursor;
    jig.update();
    ASSERT_EQ(pl.numVerts(), 4u);
    AcGePoint3d v[4];
    for (unsigned int i = 0; i < 4; ++i) pl.getPointAt(i, v[i]);
    EXPECT_EQ(v[0], AcGePoint3d(10, 20, 0));
    EXPECT_TRUE((v[1] - v[0]).isParallelTo(d) || (v[1] - v[0]).isZeroLength()) << cursor;
    EXPECT_TRUE((v[2] - v[3]).isParallelTo(d) || (v[2] - v[3]).isZeroLength()) << cursor;
    EXPECT_NEAR((v[2] - v[1]).dotProduct(d), 0.0, 1e-9) << cursor;
    EXPECT_TRUE(pl.isClosed());
  }
  kved::pushInput(L"10,-90");
  EXPECT_EQ(jig.sampler(), AcEdJig::kNoChange);
}

TEST_F(KvGoussetPlacaTest, RectangularSessionWithCursorSamplesMakesTheGusset) {
  TipoGousset = 0;
  DclFuracao padrao;
  const AcDbObjectId m = membro(padrao);
  // Parallel to a line at 30 degrees; the cursor moves twice before the answer.
  linha({500, 500}, {500 + 100 * std::cos(M_PI / 6), 500 + 100 * std::sin(M_PI / 6)}, L"0");
  const int rc = gousset({L"100,60", L"", L"543.3,525", L"-20,-20", L"{drag 50,50}",
                          L"{drag 50,50}", L"{drag 100,80}", L"150,130"});
  EXPECT_EQ(rc, RTNORM);
  const std::vector<AcDbObjectId> feitas = chapas({m});
  ASSERT_EQ(feitas.size(), 1u);
  for (const Desenhada& d : linhasGousset()) EXPECT_TRUE(d.apagada);
  KvChapa* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, feitas[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(c->tipoBarra(), KvObject::Gousset);
  AcGePoint3d s, e;
  c->GetPointsOfEixo(s, e);
  c->close();
  // The plate runs along one of the rectangle's sides: at 30 degrees or across it.
  const double a = std::fmod(std::atan2(e.y - s.y, e.x - s.x) + 2 * M_PI, M_PI / 2);
  EXPECT_TRUE(std::fabs(a - M_PI / 6) < 1e-6 || std::fabs(a - M_PI / 3) < 1e-6) << a;
}

TEST_F(KvGoussetPlacaTest, APlateThatCannotBeMadeLeavesOutlineAndBarsAndAnswersError) {
  TipoGousset = 0;
  const AcDbObjectId corda = barra({0, 0}, {1000, 0}, 0);
  perfil(corda, {0, 30}, {1000, 30});
  const AcDbObjectId baixo = perfil(corda, {1000, -30}, {0, -30});
  // The cursor ends on the line through the base along the edge: a rectangle of no width.
  const int rc = gousset({L"100,30", L"", L"500,30", L"0,100", L"300,100"});
  EXPECT_EQ(rc, RTERROR);
  EXPECT_TRUE(chapas().empty());
  const std::vector<Desenhada> lines = linhasGousset();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].apagada);
  EXPECT_EQ(lines[0].ends, (SegmentoPlaca{{70, -30}, {70, 30}}));
  EXPECT_EQ(pontas(baixo), (SegmentoPlaca{{1000, -30}, {0, -30}}));
}

TEST_F(KvGoussetPlacaTest, ProjectModeRefusesAndNonLinesAreRefused) {
  TipoDesenho = 0;
  EXPECT_EQ(gousset({}), RTNORM);
  EXPECT_TRUE(said(L"Funcao nao disponivel em modo PROJETO."));
  TipoDesenho = 1;
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(100, 0));
  AcDbObjectId id;
  ASSERT_TRUE(::append(pl, id));
  pl->close();
  linha({0, 50}, {100, 50}, L"0");
  EXPECT_EQ(gousset({L"50,0", L"50,50", L""}), RTNORM);
  EXPECT_TRUE(said(L"\nEntidade selecionada deve ser LINE."));
  EXPECT_TRUE(said(L"\nBarra nao definida."));
  EXPECT_TRUE(linhasGousset().empty());
}
