// Fitting bar ends: faces aligned with a base face, ends set back from reference faces by the
// clearance (members and bars drawn as lines, holes kept whatever happens to the drilling), one
// end cut along a face, and the trimming and closing of a bar's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "edit/KvPreparaBarra.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

// Row of the drilling command in the table returned by RezuvidFuncoes(). SetUp checks that this
// row is still named c:criafuros, so reordering the table fails there at once instead of letting a
// test swap the handler of some other command.
constexpr int kLinhaCriaFuros = 9;

// The table holds plain function pointers, which cannot carry captures. criaFurosDeTeste is the
// pointer put in the table and forwards to whatever std::function is stored here; while none is
// stored it answers RTNORM and drills nothing.
std::function<int(resbuf*)> g_criaFuros;
int criaFurosDeTeste(resbuf* args) { return g_criaFuros ? g_criaFuros(args) : RTNORM; }

struct Seg {
  double x0, y0, x1, y1;
};

// Fixture for the bar fitting commands. A test draws members, line bars and reference lines,
// queues the answers to the prompts with responde, calls the command function directly and reads
// the geometry back from the drawing. Table-driven tests call TearDown and SetUp themselves before
// each case, so that picks and whole-drawing searches do not meet entities left by the case
// before; the two calls have to stay paired and in that order.
class KvPreparaBarraTest : public TrussTest {
 protected:
  // The settings are globals shared by the process, so they are set again for each test and each
  // case. The clearance of 10 is behind most expected numbers below: a face at x = 990 leaves the
  // bar end at 980. The drilling handler is saved here, before a test can replace it.
  void SetUp() override {
    TrussTest::SetUp();
    FolgaEntreBarras = 10.0;
    AfastaBarra = 0;
    TipoDesenho = 1;
    criaFurosOriginal = RezuvidFuncoes()[kLinhaCriaFuros].tratador;
    ASSERT_EQ(std::wstring(RezuvidFuncoes()[kLinhaCriaFuros].nome), L"c:criafuros");
  }
  // The handler goes back into the table before the std::function is dropped. Test lambdas capture
  // locals by reference, so neither may outlive the case that installed them.
  void TearDown() override {
    RezuvidFuncoes()[kLinhaCriaFuros].tratador = criaFurosOriginal;
    g_criaFuros = nullptr;
    TrussTest::TearDown();
  }
  // Adds the entity to the drawing and closes it, because the commands under test must be able to
  // open it for writing. From then on the tests hold only its id.
  static AcDbObjectId add(AcDbEntity* e) {
    AcDbObjectId id;
    EXPECT_TRUE(::append(e, id));
    e->close();
    return id;
  }
  static AcDbObjectId linha(const Seg& s) {
    return add(new AcDbLine(AcGePoint3d(s.x0, s.y0, 0), AcGePoint3d(s.x1, s.y1, 0)));
  }
  // Ends of a LINE in their stored order. An entity that cannot be opened as a line, for example
  // an erased one, gives 1e9 in all four values, which matches no expected segment, so the
  // comparison fails instead of passing by accident.
  static Seg pontas(AcDbObjectId id) {
    AcDbLine* l = nullptr;
    Seg s{1e9, 1e9, 1e9, 1e9};
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return s;
    s = {l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y};
    l->close();
    return s;
  }
  // Record shared by the member and the line bars: profile kind 4, an angle of 60 x 40 x 3, lying
  // on the x axis. The length is derived from the same x1 as the end point, so the two cannot
  // disagree.
  static tagKV_GBARRA registro(double x1 = 1000.0) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 4;
    r.posicao = 1;
    r.dim[0] = 60;
    r.dim[1] = 40;
    r.dim[2] = 3;
    r.startPoint = AcGePoint3d(0, 0, 0);
    r.endPoint = AcGePoint3d(x1, 0, 0);
    r.comprimento = x1;
    r.tipoBarra = KvObject::Barra;
    ResetEntityData(r.entityData);
    return r;
  }
  // An angle member along x from 0 to 1000, its outline from y -40 to 20.
  static AcDbObjectId membro() {
    const tagKV_GBARRA r = registro();
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  // A bar drawn as lines: its LINE carrying the record, and outline lines that name it.
  struct LinhaBarra {
    AcDbObjectId barra;
    std::vector<AcDbObjectId> linhas;
    std::wstring handle;
  };
  // Order matters here. The axis line must be in the drawing before it has a handle, and that
  // handle serves both as text inside the outline lines' data and as an application name of its
  // own. Both names are registered before setXData, since extended data under an unregistered
  // application is refused.
  static LinhaBarra linhaBarra(const std::vector<Seg>& contorno, const Seg& eixo) {
    LinhaBarra b;
    b.barra = linha(eixo);
    SetXDataBarra(b.barra, registro());
    b.handle = handle(b.barra);
    acdbRegApp(L"KV_BARRA");
    acdbRegApp(b.handle.c_str());
    for (const Seg& s : contorno) {
      const AcDbObjectId id = linha(s);
      // Two sections are attached to each outline line. The one under KV_BARRA repeats the profile
      // kind 4 and the sizes 60, 40 and 3 of registro and names the bar by its handle; the one
      // under the handle lets a selection filter pick out the lines of this one bar.
      resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 0, 1070, 1, 1040,
                                 60.0, 1040, 40.0, 1040, 3.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040,
                                 0.0, 1000, b.handle.c_str(), 1002, L"}", 1001, b.handle.c_str(),
                                 1002, L"{", 1000, b.handle.c_str(), 1002, L"}", 0);
      AcDbEntity* e = nullptr;
      EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->setXData(xd);
      e->close();
      acutRelRb(xd);
      b.linhas.push_back(id);
    }
    return b;
  }
  // The live entities carrying the application, each as its segment.
  static std::vector<Seg> comApp(const wchar_t* app) {
    // The filter matches on the application name of the extended data, and mode X searches the
    // whole drawing without any picking. No match makes acedSSGet return something other than
    // RTNORM, which gives an empty vector, and then there is no set to free.
    std::vector<Seg> r;
    resbuf* filtro = acutBuildList(-3, 1001, app, 0);
    ads_name ss;
    const int rc = acedSSGet(L"X", nullptr, nullptr, filtro, ss);
    acutRelRb(filtro);
    if (rc != RTNORM) return r;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      acedSSName(ss, i, e);
      acdbGetObjectId(id, e);
      r.push_back(pontas(id));
    }
    acedSSFree(ss);
    return r;
  }
  static void responde(const std::vector<std::wstring>& respostas) {
    for (const auto& r : respostas) kved::pushInput(r);
  }
  static bool disse(const wchar_t* texto) {
    return kved::transcript().find(texto) != std::wstring::npos;
  }
  // The member's axis ends and the x of its outline's end along x.
  struct Forma {
    AcGePoint3d eixoIni, eixoFim;
    double contornoIni = 0.0, contornoFim = 0.0;
  };
  static Forma forma(AcDbObjectId id) {
    // If the member cannot be opened, all values stay at zero, which an expected end such as 980
    // exposes.
    Forma f;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return f;
    m->GetPointsOfEixo(f.eixoIni, f.eixoFim);
    AcGePoint3d p1, p2, p3, p4;
    m->GetRectangle(p1, p2, p3, p4);
    // The first two corners of the rectangle lie along the bar, but their order is not relied on:
    // the smaller x counts as the start and the larger as the end.
    f.contornoIni = std::min(p1.x, p2.x);
    f.contornoFim = std::max(p1.x, p2.x);
    m->close();
    return f;
  }
  // The function is stored before the table is pointed at the forwarder, so the forwarder never
  // runs with a stale one. TearDown undoes both.
  void substituiCriaFuros(std::function<int(resbuf*)> f) {
    g_criaFuros = std::move(f);
    RezuvidFuncoes()[kLinhaCriaFuros].tratador = &criaFurosDeTeste;
  }

  int (*criaFurosOriginal)(resbuf*) = nullptr;
};

// Ends are compared in order, so a line that comes back with start and end swapped fails. The
// tests use this to check that a line drawn backwards keeps its direction after being cut.
void expectSeg(const Seg& got, const Seg& want) {
  EXPECT_NEAR(got.x0, want.x0, 1e-6);
  EXPECT_NEAR(got.y0, want.y0, 1e-6);
  EXPECT_NEAR(got.x1, want.x1, 1e-6);
  EXPECT_NEAR(got.y1, want.y1, 1e-6);
}

}  // namespace

// All lines are cut at x = 950. The long one is trimmed from 1000, the short one is extended from
// 900, and the reversed one has its start moved, because there the start is the end nearer the
// cut. The last line lies on the cut itself, so it has no single crossing point and must stay as
// it is.
TEST_F(KvPreparaBarraTest, CortaLinhasBarraTrimsAndExtendsTheNearerEndAndSkipsParallels) {
  const AcDbObjectId longa = linha({0, 0, 1000, 0});
  const AcDbObjectId curta = linha({0, 60, 900, 60});
  const AcDbObjectId invertida = linha({1000, 30, 0, 30});
  const AcDbObjectId paralela = linha({950, -100, 950, 100});
  ads_name ss;
  // With two null arguments acedSSAdd creates an empty set; the loop then adds each line to that
  // same set.
  acedSSAdd(nullptr, nullptr, ss);
  for (AcDbObjectId id : {longa, curta, invertida, paralela}) {
    ads_name n;
    acdbGetAdsName(n, id);
    acedSSAdd(n, ss, ss);
  }
  CortaLinhasBarra(AcGePoint3d(950, 0, 0), AcGePoint3d(950, 100, 0), ss);
  acedSSFree(ss);
  expectSeg(pontas(longa), {0, 0, 950, 0});
  expectSeg(pontas(curta), {0, 60, 950, 60});
  expectSeg(pontas(invertida), {950, 30, 0, 30});
  expectSeg(pontas(paralela), {950, -100, 950, 100});
}

TEST_F(KvPreparaBarraTest, ClosingLinesJoinTheNearEndsAndReplaceTheOldOnes) {
  struct Caso {
    const char* what;
    Seg b;
  };
  // The second outline line is drawn in both directions. Joining start to start would work in the
  // first case, but in the reversed one it would join (0,0) to (1000,60) and the closing lines
  // would cross, so the ends have to be paired by distance.
  const Caso casos[] = {{"same direction", {0, 60, 1000, 60}}, {"reversed", {1000, 60, 0, 60}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    LinhaBarra b = linhaBarra({{0, 0, 1000, 0}, c.b}, {0, 30, 1000, 30});
    // A stale closing line, drawn as a diagonal so that it cannot be mistaken for a correct one.
    // Marking it with the bar's handle is what lets DesenhaFechaBarra recognise it as belonging to
    // this bar and erase it.
    const AcDbObjectId velha = linha({0, 0, 1000, 60});
    ads_name nv;
    acdbGetAdsName(nv, velha);
    SetXDataFechaBarra(nv, b.handle.c_str());
    ads_name ss;
    SelLinhasBarra(b.handle.c_str(), ss);
    DesenhaFechaBarra(ss);
    acedSSFree(ss);
    EXPECT_TRUE(velha.isErased());
    const std::vector<Seg> novas = comApp(L"FECHABARRA");
    ASSERT_EQ(novas.size(), 2u);
    // Each closing line runs across the bar at one end: they never cross.
    for (const Seg& s : novas) {
      EXPECT_NEAR(s.x0, s.x1, 1e-9);
      EXPECT_TRUE(std::fabs(s.x0) < 1e-9 || std::fabs(s.x0 - 1000) < 1e-9);
    }
    // Both lines could pass the loop above while lying at the same end; this makes sure there is
    // one at each.
    EXPECT_NE(novas[0].x0, novas[1].x0);
  }
}

// The outline end stops at the face less the clearance: 990 - 10 = 980, and at the other end 10 +
// 10 = 20. With two faces for the same end, 990 asks for a move of 20 and 970 for a move of 40, so
// the end lands at 960 whichever was picked first. AfastaBarra decides only whether the axis ends
// follow the outline or stay at 0 and 1000.
TEST_F(KvPreparaBarraTest, ExtendFaceKeepsTheAxisEndUnlessTheSettingMovesIt) {
  struct Caso {
    const char* what;
    int afasta;
    std::vector<double> faces;  // x of vertical reference lines, in picking order
    double fim;                 // the outline end expected
    double ini;
  };
  const Caso casos[] = {
      {"axis stays", 0, {990}, 980, 0},
      {"axis moves too", 1, {990}, 980, 0},
      {"longer move wins", 0, {990, 970}, 960, 0},
      {"longer move wins picked last", 0, {970, 990}, 960, 0},
      {"both ends", 1, {990, 10}, 980, 20},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    AfastaBarra = c.afasta;
    const AcDbObjectId m = membro();
    // Answers in prompt order: a pick on the member's upper edge at y = 20, an empty answer to end
    // the choice of bars, one pick for each face, and an empty answer to end the faces. The faces
    // are picked at y = 80, clear of the outline, so that the pick finds the reference line and
    // not the member.
    std::vector<std::wstring> r{L"500,20", L""};
    for (double x : c.faces) {
      linha({x, -100, x, 100});
      r.push_back(std::to_wstring(x) + L",80");
    }
    r.push_back(L"");
    responde(r);
    EXPECT_EQ(ExtendFace(nullptr), RTNORM);
    const Forma f = forma(m);
    EXPECT_NEAR(f.contornoFim, c.fim, 1e-6);
    EXPECT_NEAR(f.contornoIni, c.ini, 1e-6);
    EXPECT_NEAR(f.eixoFim.x, c.afasta == 1 ? c.fim : 1000.0, 1e-6);
    EXPECT_NEAR(f.eixoIni.x, c.afasta == 1 ? c.ini : 0.0, 1e-6);
  }
}

namespace {

// Gives a member two holes and, separately, a layout record. The bolt count passed in need not
// equal the number of holes: the tests use 4 bolts with 2 holes, so a check can tell whether the
// holes, the layout or both survived.
void fura(AcDbObjectId id, int parafusos, int diametro) {
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
  KvFuro furos;
  furos.Add(AcGeVector3d(0, 0, 100), AcGeVector3d(0, 3, 100), diametro, 0, 0);
  furos.Add(AcGeVector3d(0, 0, 200), AcGeVector3d(0, 3, 200), diametro, 0, 0);
  m->AtualizaFuracao(&furos);
  DclFuracao d;
  d.numParafusos = parafusos;
  d.diamParafuso = diametro;
  m->SetFuracaoByRezuvid(d);
  m->close();
}

// The values start at -1 so that a member that could not be opened is not confused with one that
// has no holes, which reads as 0.
struct Furacao {
  int furos = -1;
  int parafusos = -1;
  int diametro = -1;
};

Furacao furacao(AcDbObjectId id) {
  Furacao f;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return f;
  KvFuro furos;
  m->Furos(furos, 0);
  DclFuracao d;
  m->GetFuracaoByRezuvid(d);
  m->close();
  f.furos = furos.Qtd();
  f.parafusos = d.numParafusos;
  f.diametro = d.diamParafuso;
  return f;
}

}  // namespace

// ExtendFace takes the holes off, moves the end and calls the drilling command. If that command
// fails, or reports success without drilling, the old 2 holes of 16 and their layout must be back;
// if it does drill, the new holes of 20 stay. In all three cases the end still moves to 980.
TEST_F(KvPreparaBarraTest, ExtendFaceNeverLeavesADrilledMemberWithoutItsHoles) {
  // What the drilling handler saw at the moment it was called. It is checked after ExtendFace
  // returns, because some of these globals are only changed for the duration of the call.
  struct Visto {
    int chamadas = 0;
    int tipoDesenho = -1;
    int parafusos = -1;
    AcDbObjectId barra;
  };
  struct Caso {
    const char* what;
    int tipoDesenho;
    int rc;          // what the drilling answers
    bool fura;       // whether it drills
    Furacao depois;  // the holes afterwards
  };
  const Caso casos[] = {
      {"drilling fails", 1, RTERROR, false, {2, 4, 16}},
      {"drilling does nothing", 1, RTNORM, false, {2, 4, 16}},
      {"project drawing drills too", 0, RTNORM, true, {2, 4, 20}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    TipoDesenho = c.tipoDesenho;
    const AcDbObjectId m = membro();
    fura(m, 4, 16);
    Visto visto;
    // Stands in for the drilling command. It opens the member itself, for writing when it drills,
    // so ExtendFace must have closed it before making the call.
    substituiCriaFuros([&](resbuf* args) {
      ++visto.chamadas;
      visto.tipoDesenho = TipoDesenho;
      visto.parafusos = BarraParafusada.NumParafusos;
      if (args && args->restype == RTENAME) acdbGetObjectId(visto.barra, args->resval.rlname);
      // Called with the holes off.
      EXPECT_EQ(furacao(m).furos, 0);
      if (c.fura) fura(m, BarraParafusada.NumParafusos, 20);
      return c.rc;
    });
    linha({990, -100, 990, 100});
    responde({L"500,20", L"", L"990,80", L""});
    EXPECT_EQ(ExtendFace(nullptr), RTNORM);
    EXPECT_EQ(visto.chamadas, 1);
    // The handler sees drawing type 1 even when the current setting is 0, and the setting is back
    // to the case's own value afterwards. In the same way it sees the 4 bolts of the bar's own
    // layout in BarraParafusada.
    EXPECT_EQ(visto.tipoDesenho, 1);
    EXPECT_EQ(visto.parafusos, 4);
    EXPECT_EQ(visto.barra, m);
    EXPECT_EQ(TipoDesenho, c.tipoDesenho);
    const Furacao f = furacao(m);
    EXPECT_EQ(f.furos, c.depois.furos);
    EXPECT_EQ(f.parafusos, c.depois.parafusos);
    EXPECT_EQ(f.diametro, c.depois.diametro);
    EXPECT_NEAR(forma(m).contornoFim, 980, 1e-6);
  }
}

// When no end can be moved, the member keeps its 2 holes and its length, and the drilling handler
// is not called at all. The holes must therefore not be given up before it is known that the face
// crosses the bar.
TEST_F(KvPreparaBarraTest, ExtendFaceDrillsNothingWhenTheBarCannotBeMoved) {
  const AcDbObjectId m = membro();
  fura(m, 4, 16);
  int chamadas = 0;
  substituiCriaFuros([&](resbuf*) {
    ++chamadas;
    return RTNORM;
  });
  // A face along the bar meets neither long edge: nothing to move.
  linha({-100, 100, 1100, 100});
  responde({L"500,20", L"", L"1050,100", L""});
  EXPECT_EQ(ExtendFace(nullptr), RTNORM);
  EXPECT_EQ(chamadas, 0);
  EXPECT_EQ(furacao(m).furos, 2);
  EXPECT_NEAR(forma(m).contornoFim, 1000, 1e-6);
}

// The drilling command itself gives the fitted member its holes again, with its layout.
TEST_F(KvPreparaBarraTest, ExtendFaceDrillsTheFittedMemberAgainThroughTheDrillingCommand) {
  const AcDbObjectId m = membro();
  // A reference to the global layout, not a copy: assignments through f change what the drilling
  // command reads.
  CfgBarraParafusada& f = BarraParafusada;
  f = CfgBarraParafusada();
  f.NumParafusos = 2;
  f.DiamParafuso = 16;
  f.EdtA = 30;
  f.EdtC = 50;
  f.EdtF1 = 30;
  f.EdtF2 = 30;
  ads_name n;
  acdbGetAdsName(n, m);
  resbuf* args = acutBuildList(RTENAME, n, 0);
  // Drills the member for the first time through the real handler, with the entity name as its
  // only argument.
  EXPECT_EQ(RezuvidFuncoes()[kLinhaCriaFuros].tratador(args), RTNORM);
  acutRelRb(args);
  const Furacao antes = furacao(m);
  // Without this check, a member that was never drilled would pass the comparison of hole counts
  // below as 0 against 0.
  ASSERT_GT(antes.furos, 0);
  // Another layout is current when the face is fitted: the bar's own is drilled.
  f.NumParafusos = 5;
  linha({990, -100, 990, 100});
  responde({L"500,20", L"", L"990,80", L""});
  EXPECT_EQ(ExtendFace(nullptr), RTNORM);
  EXPECT_NEAR(forma(m).contornoFim, 980, 1e-6);
  const Furacao depois = furacao(m);
  EXPECT_EQ(depois.furos, antes.furos);
  EXPECT_EQ(depois.parafusos, 2);
  EXPECT_EQ(depois.diametro, 16);
  // The bar's layout of 2 bolts is current only while it is being drilled again; the 5 set before
  // the call must be there when ExtendFace returns.
  EXPECT_EQ(BarraParafusada.NumParafusos, 5);
}

// Only the picked segment of the polyline counts as the face. The straight one acts like a LINE at
// x = 990; the arc is refused with a message and the member keeps its end at 1000.
TEST_F(KvPreparaBarraTest, ExtendFaceTakesAStraightPolylineSegmentAndRefusesAnArc) {
  struct Caso {
    const char* what;
    double bulge;
    double fim;
    const wchar_t* mensagem;
  };
  const Caso casos[] = {{"straight", 0.0, 980, nullptr},
                        {"arc", 0.2, 1000, L"\nEntidade não pertence ao KvMorIX."}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const AcDbObjectId m = membro();
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(1200, -100));
    // The bulge belongs to the segment that starts at this vertex, the one facing the bar. With
    // 0.2 over a chord of 200 the arc rises 0.2 * 200 / 2 = 20, and a positive bulge going upwards
    // curves to the right, so its middle is at x = 1010, where the arc is picked.
    p->addVertexAt(1, AcGePoint2d(990, -100), c.bulge);
    p->addVertexAt(2, AcGePoint2d(990, 100));
    p->addVertexAt(3, AcGePoint2d(1200, 100));
    add(p);
    // The face is picked beside the bar, at the middle of the arc when it bulges.
    responde({L"500,20", L"", c.bulge == 0.0 ? L"990,80" : L"1010,0", L""});
    EXPECT_EQ(ExtendFace(nullptr), RTNORM);
    EXPECT_NEAR(forma(m).contornoFim, c.fim, 1e-6);
    if (c.mensagem) {
      EXPECT_TRUE(disse(c.mensagem));
    }
  }
}

// Runs the commands by name through Lisp with the module loaded, where the other tests call the
// functions directly. The steps depend on each other: the second command picks the member where
// the first one left it.
TEST_F(KvPreparaBarraTest, TheModuleAnswersTheCommandsFromItsTable) {
  kvlisp::install();
  const std::wstring modulo = L"" KV_TEST_ROOT "/Support/zovozad18.arx";
  ASSERT_TRUE(acrxDynamicLinker->loadModule(modulo.c_str(), false));
  const AcDbObjectId m = membro();
  linha({0, 300, 100, 300});
  linha({990, -100, 990, 100});
  // The base is picked first, then the member by its face at y = 20. Aligning brings that face up
  // to 300, so the next pick is at (500,300). The face at x = 990 ends at y = 100, well below the
  // moved member, and so has to act as an endless line.
  responde({L"50,300", L"500,20", L""});
  kved::runCommandLine(L"(c:alinha)");
  responde({L"500,300", L"990,80"});
  kved::runCommandLine(L"(c:extendchanfer 2)");
  // Unloaded before the assertion that follows, because a failing ASSERT leaves the test at once
  // and the module would stay loaded for the next one.
  acrxDynamicLinker->unloadModule(modulo.c_str());
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForRead), Acad::eOk);
  KvVector v;
  o->GetVector(0, v);
  o->close();
  EXPECT_NEAR(v.startPoint().y, 300, 1e-6);
  EXPECT_NEAR(forma(m).eixoFim.x, 990, 1e-6);
}

// Two lines of the same bar are picked, yet the end is set back once, to 980 and not to 970. The
// third line, at y = 55, is not picked and is cut as well, because it belongs to the bar. The
// reversed line has its start moved.
TEST_F(KvPreparaBarraTest, ExtendFaceSetsALineBarBackAndClosesItAgain) {
  LinhaBarra b =
      linhaBarra({{0, 0, 1000, 0}, {1000, 60, 0, 60}, {0, 55, 1000, 55}}, {0, 30, 1000, 30});
  linha({990, -100, 990, 100});
  responde({L"500,0", L"500,60", L"", L"990,80", L""});
  EXPECT_EQ(ExtendFace(nullptr), RTNORM);
  expectSeg(pontas(b.linhas[0]), {0, 0, 980, 0});
  expectSeg(pontas(b.linhas[1]), {980, 60, 0, 60});
  expectSeg(pontas(b.linhas[2]), {0, 55, 980, 55});
  const std::vector<Seg> fecha = comApp(L"FECHABARRA");
  ASSERT_EQ(fecha.size(), 2u);
  bool naFace = false;
  for (const Seg& s : fecha)
    naFace = naFace || (std::fabs(s.x0 - 980) < 1e-6 && std::fabs(s.x1 - 980) < 1e-6);
  EXPECT_TRUE(naFace);
}

TEST_F(KvPreparaBarraTest, AlinhaMovesTheFaceOntoTheBaseLine) {
  // Member onto a LINE, member onto a member's face, a bar's lines onto a member's face.
  {
    const AcDbObjectId base = linha({0, 300, 100, 300});
    const AcDbObjectId m = membro();
    responde({L"50,300", L"500,20", L""});
    EXPECT_EQ(Alinha(nullptr), RTNORM);
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForRead), Acad::eOk);
    KvVector v;
    o->GetVector(0, v);
    o->close();
    EXPECT_NEAR(v.startPoint().y, 300, 1e-6);
    EXPECT_NEAR(v.endPoint().y, 300, 1e-6);
    EXPECT_FALSE(base.isErased());
  }
  TearDown();
  SetUp();
  {
    // Here the member is the base, picked by its face at y = 20, and the plate is what moves. Its
    // vector 2 is the face that must land on y = 20.
    AcGePoint3d origem(0, 400, 0);
    const AcDbObjectId chapa = add(new KvChapa(origem, KvObject::Superior, 200, 10, 500, 0, 0));
    membro();
    responde({L"500,20", L"250,395", L""});
    EXPECT_EQ(Alinha(nullptr), RTNORM);
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, chapa, AcDb::kForRead), Acad::eOk);
    KvVector v;
    o->GetVector(2, v);
    o->close();
    EXPECT_NEAR(v.startPoint().y, 20, 1e-6);
  }
  TearDown();
  SetUp();
  {
    membro();
    // Only one outline line is picked, but the bar moves as a whole: the shift of 20 - 300 = -280
    // is applied to both lines, which keeps them 40 apart and leaves their x unchanged.
    LinhaBarra b = linhaBarra({{0, 300, 1000, 300}, {0, 340, 1000, 340}}, {0, 320, 1000, 320});
    responde({L"500,20", L"500,300", L""});
    EXPECT_EQ(Alinha(nullptr), RTNORM);
    expectSeg(pontas(b.linhas[0]), {0, 20, 1000, 20});
    expectSeg(pontas(b.linhas[1]), {0, 60, 1000, 60});
  }
}

// With lines on both sides the bar also moves lengthwise. The shift is (100,500) - (110,300) =
// (-10,200), and the line that was not picked follows by the same amount, from (110,340) to
// (100,540).
TEST_F(KvPreparaBarraTest, AlinhaTwoLinesMovesTheBarByItsClosestEnds) {
  const AcDbObjectId base = linha({0, 500, 100, 500});
  LinhaBarra b = linhaBarra({{110, 300, 1110, 300}, {110, 340, 1110, 340}}, {110, 320, 1110, 320});
  responde({L"50,500", L"500,300", L""});
  EXPECT_EQ(Alinha(nullptr), RTNORM);
  // The moving line's start (110,300) is nearest the base's end (100,500).
  expectSeg(pontas(b.linhas[0]), {100, 500, 1100, 500});
  expectSeg(pontas(b.linhas[1]), {100, 540, 1100, 540});
  expectSeg(pontas(base), {0, 500, 100, 500});
}

// Each case draws the same scene, and after the message nothing in it may have moved. The bar's
// own line is refused even though it carries the record, because it is the axis and not a face;
// the loose line at y = 700 has no record at all.
TEST_F(KvPreparaBarraTest, AlinhaRefusals) {
  struct Caso {
    const char* what;
    Seg base;
    std::wstring pickMovido;
    const wchar_t* mensagem;
  };
  const Caso casos[] = {
      {"not parallel", {0, 300, 100, 400}, L"500,20", L"\nEntidades devem ser paralelas."},
      {"the bar line itself",
       {0, 500, 100, 500},
       L"500,320",
       L"\nEntidade invalida selecione face da barra."},
      {"a line without a record", {0, 500, 100, 500}, L"500,700", L"\nBarra ainda nao definida."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const AcDbObjectId m = membro();
    LinhaBarra b = linhaBarra({{0, 300, 1000, 300}, {0, 340, 1000, 340}}, {0, 320, 1000, 320});
    const AcDbObjectId solta = linha({0, 700, 1000, 700});
    const AcDbObjectId base = linha(c.base);
    // Picks the base at its middle: for the sloping line from (0,300) to (100,400) this gives
    // (50,350), which lies on it.
    responde({std::to_wstring(c.base.x0 + 50) + L"," +
                  std::to_wstring(c.base.y0 + (c.base.y1 - c.base.y0) / 2),
              c.pickMovido, L""});
    EXPECT_EQ(Alinha(nullptr), RTNORM);
    EXPECT_TRUE(disse(c.mensagem));
    EXPECT_NEAR(forma(m).eixoIni.y, 0, 1e-9);
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForRead), Acad::eOk);
    KvVector v;
    o->GetVector(0, v);
    o->close();
    EXPECT_NEAR(v.startPoint().y, 20, 1e-6);
    expectSeg(pontas(b.barra), {0, 320, 1000, 320});
    expectSeg(pontas(b.linhas[0]), {0, 300, 1000, 300});
    expectSeg(pontas(solta), {0, 700, 1000, 700});
    expectSeg(pontas(base), c.base);
  }
}

TEST_F(KvPreparaBarraTest, ExtendChanferModeBitsReachTheChamfer) {
  // Bit 1 moves the axis end onto the face; bit 0 alone leaves the axis where it was.
  struct Caso {
    int modo;
    bool eixoNaFace;
  };
  const Caso casos[] = {{0, false}, {1, false}, {2, true}, {3, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    TearDown();
    SetUp();
    const AcDbObjectId m = membro();
    linha({990, -100, 990, 100});
    responde({L"500,20", L"990,80"});
    // The mode is passed as a short integer in the argument list, the form in which a number typed
    // in a Lisp call such as (c:extendchanfer 2) arrives. When the axis is moved it ends at 990,
    // on the face itself, without the clearance.
    resbuf* args = acutBuildList(RTSHORT, c.modo, 0);
    EXPECT_EQ(ExtendChanfer(args), RTNORM);
    acutRelRb(args);
    const Forma f = forma(m);
    EXPECT_NEAR(f.eixoIni.x, 0, 1e-6);
    if (c.eixoNaFace)
      EXPECT_NEAR(f.eixoFim.x, 990, 1e-6);
    else
      EXPECT_NEAR(f.eixoFim.x, 1000, 1e-6);
  }
}

// For a line bar the cut falls at the clearance, 990 - 10 = 980. Passing the bar line and the face
// as entity names replaces both picks, and since a name carries no pick point, the end to cut must
// be found without one.
TEST_F(KvPreparaBarraTest, ExtendChanferCutsALineBarAtTheClearanceOnThePickedSide) {
  struct Caso {
    const char* what;
    std::vector<std::wstring> respostas;
    bool semPrompt;
    double fim;
  };
  const Caso casos[] = {{"picked", {L"500,0", L"990,80"}, false, 980},
                        {"without prompts", {}, true, 980}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    LinhaBarra b = linhaBarra({{0, 0, 1000, 0}, {1000, 60, 0, 60}}, {0, 30, 1000, 30});
    const AcDbObjectId face = linha({990, -100, 990, 100});
    responde(c.respostas);
    resbuf* args = nullptr;
    if (c.semPrompt) {
      ads_name nb, nf;
      acdbGetAdsName(nb, b.linhas[0]);
      acdbGetAdsName(nf, face);
      args = acutBuildList(RTENAME, nb, RTENAME, nf, 0);
    }
    EXPECT_EQ(ExtendChanfer(args), RTNORM);
    acutRelRb(args);
    expectSeg(pontas(b.linhas[0]), {0, 0, c.fim, 0});
    expectSeg(pontas(b.linhas[1]), {c.fim, 60, 0, 60});
    // The bar is drawn without closing lines, so both of these come from the command.
    EXPECT_EQ(comApp(L"FECHABARRA").size(), 2u);
  }
}

// The pick must hit an outline line. The bar's own line has the record but is not a face, the
// plain line has no record, and each gets its own message while the bar keeps its length.
TEST_F(KvPreparaBarraTest, ExtendChanferRefusals) {
  struct Caso {
    const char* what;
    std::wstring pickBarra;
    const wchar_t* mensagem;
  };
  const Caso casos[] = {
      {"the bar line", L"500,30", L"\nSelecione por uma das faces da barra."},
      {"a plain line", L"500,700", L"\nEntidade selecionada não é barra."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    LinhaBarra b = linhaBarra({{0, 0, 1000, 0}, {1000, 60, 0, 60}}, {0, 30, 1000, 30});
    linha({0, 700, 1000, 700});
    linha({990, -100, 990, 100});
    responde({c.pickBarra, L"990,80"});
    EXPECT_EQ(ExtendChanfer(nullptr), RTNORM);
    EXPECT_TRUE(disse(c.mensagem));
    expectSeg(pontas(b.linhas[0]), {0, 0, 1000, 0});
  }
}
