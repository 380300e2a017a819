// The gusset of a truss node drawn from the line form of its bars: orientation, the outer
// lines, the clearance retractions and their bound, the plate of each builder, and the runs
// that stop and leave the node as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbCircle.h"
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
#include "gusset/KvGousset.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

// Builds truss nodes as plain lines carrying extended data, runs AutoGousset on them and compares
// what is left in the drawing. A bar is an axis line with a record, and its profile lines refer to
// it by handle, so the axis has to be created first. The nodes sit at or around the origin, which
// lets the expected coordinates be worked out by hand. Results are read back as lists of points,
// equal within 1e-4, with the start before the end, so a line left turned round shows up as a
// difference. The drawing mode, the weld length and the node's bar list are globals, which the
// fixture sets or frees around each test.
struct Pt {
  double x, y;
  bool operator==(const Pt& o) const {
    return std::fabs(x - o.x) < 1e-4 && std::fabs(y - o.y) < 1e-4;
  }
};
// Lets a failed comparison print the coordinates.
std::ostream& operator<<(std::ostream& os, const Pt& p) {
  return os << "(" << p.x << "," << p.y << ")";
}

class KvGoussetAutoTest : public TrussTest {
 protected:
  // The layers and the application name have to exist before a line can be put on the layer or
  // carry the record. A weld length of 50 enters the plate corners expected below.
  void SetUp() override {
    TrussTest::SetUp();
    for (const wchar_t* l : {L"PERFIL", L"GOUSSET", L"EIXO"}) addLayer(l);
    acdbRegApp(L"KV_BARRA");
    TipoDesenho = 1;
    CordaoMinDeSolda = 50.0;
  }
  void TearDown() override {
    // The list is global and outlives a run, so it is released before the base class takes the
    // drawing down.
    LiberaListaBarrasNo();
    TrussTest::TearDown();
  }
  static AcDbObjectId linha(Pt a, Pt b, const wchar_t* layer) {
    auto* l = new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
    l->setLayer(layer);
    AcDbObjectId id;
    EXPECT_TRUE(::append(l, id));
    l->close();
    return id;
  }
  // Takes over the chain and frees it once it has been copied to the entity, so callers must not
  // use data afterwards.
  static void xdata(AcDbObjectId id, resbuf* data) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setXData(data);
    e->close();
    acutRelRb(data);
  }
  // The record is a bracketed list under KV_BARRA. With an owner, its handle is the last string
  // before the closing bracket; without one the list closes directly. The caller owns the returned
  // chain.
  static resbuf* registro(int tipo, const wchar_t* dono) {
    resbuf* rb =
        acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 12, 1070, tipo, 1070, 1, 1040, 50.8,
                      1040, 50.8, 1040, 6.35, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 4.75, 0);
    // acutBuildList returns a finished chain, so the end has to be found before more can be hung
    // on it.
    resbuf* tail = rb;
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    tail->rbnext =
        dono != nullptr ? acutBuildList(1000, dono, 1002, L"}", 0) : acutBuildList(1002, L"}", 0);
    return rb;
  }
  // A bar of the type (1 vertical, 2 diagonal, other chord) on the axis layer.
  static AcDbObjectId barra(Pt a, Pt b, int tipo) {
    const AcDbObjectId id = linha(a, b, L"EIXO");
    xdata(id, registro(tipo, nullptr));
    return id;
  }
  // A profile line of the bar: its record names the bar, and so does the bar's application.
  static AcDbObjectId perfil(AcDbObjectId bar, Pt a, Pt b, const wchar_t* layer = L"PERFIL") {
    const AcDbObjectId id = linha(a, b, layer);
    const std::wstring h = handle(bar);
    // Extended data is accepted only under a registered application name, and here the bar's
    // handle is that name.
    acdbRegApp(h.c_str());
    resbuf* rb = registro(2, h.c_str());
    resbuf* tail = rb;
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    // The second application's data joins the same chain, so a single xdata call writes and frees
    // both.
    tail->rbnext = acutBuildList(1001, h.c_str(), 1002, L"{", 1000, h.c_str(), 1002, L"}", 0);
    xdata(id, rb);
    return id;
  }
  // ALL answers the selection prompt and the empty input ends it. Both are queued before the
  // command runs, since it reads them as it goes.
  static int roda() {
    kved::pushInput(L"ALL");
    kved::pushInput(L"");
    return AutoGousset(nullptr);
  }
  static std::vector<Pt> pontos(AcDbObjectId id) {
    AcDbLine* l = nullptr;
    // A line that cannot be opened gives an empty list, which no expected pair of points equals.
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return {};
    std::vector<Pt> out = {{l->startPoint().x, l->startPoint().y},
                           {l->endPoint().x, l->endPoint().y}};
    l->close();
    return out;
  }
  // Takes the first point unchecked, so the id must be that of a line still in the drawing.
  static Pt inicio(AcDbObjectId id) { return pontos(id)[0]; }
  // Everything drawn on a layer: the polylines' vertices, each line's two ends.
  static std::vector<std::vector<Pt>> desenhado(const wchar_t* layer, bool polilinhas) {
    std::vector<std::vector<Pt>> out;
    ads_name ent;
    // The entities come in drawing order, and the comparisons of whole lists depend on that.
    for (int rc = acdbEntNext(nullptr, ent); rc == RTNORM; rc = acdbEntNext(ent, ent)) {
      AcDbObjectId id;
      acdbGetObjectId(id, ent);
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      const bool naCamada = std::wstring(e->layer()) == layer;
      if (AcDbPolyline* pl = AcDbPolyline::cast(e); pl != nullptr && polilinhas && naCamada) {
        std::vector<Pt> v;
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
          AcGePoint2d p;
          pl->getPointAt(i, p);
          v.push_back({p.x, p.y});
        }
        EXPECT_TRUE(pl->isClosed());
        out.push_back(v);
      } else if (AcDbLine* l = AcDbLine::cast(e); l != nullptr && !polilinhas && naCamada) {
        out.push_back({{l->startPoint().x, l->startPoint().y}, {l->endPoint().x, l->endPoint().y}});
      }
      e->close();
    }
    return out;
  }
  // A bar from a to b with a profile line on each side, half apart from the axis.
  // Reversed, the bar is drawn towards the node and so is its first profile line.
  static std::vector<AcDbObjectId> barraCom(Pt a, Pt b, int tipo, double meia,
                                            bool invertida = false) {
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    // n is the axis normal scaled to half the width. For a bar from (0,0) to (1000,0) with meia =
    // 30 it is (0,30), which puts the profile lines at y = 30 and y = -30.
    const Pt n = {-(b.y - a.y) / l * meia, (b.x - a.x) / l * meia};
    const AcDbObjectId bar = invertida ? barra(b, a, tipo) : barra(a, b, tipo);
    const Pt s1 = {a.x + n.x, a.y + n.y}, e1 = {b.x + n.x, b.y + n.y};
    // The ids come back as the bar, the line on the side of n, then the opposite line. The last
    // one is drawn from a to b even when the bar is reversed, so a reversed bar has its profile
    // lines in opposite directions.
    return {bar, invertida ? perfil(bar, e1, s1) : perfil(bar, s1, e1),
            perfil(bar, {a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y})};
  }
};

TEST_F(KvGoussetAutoTest, ChordAndVerticalDrawnInMixedDirectionsStartAtTheClearance) {
  // The axis and one profile line of each bar are drawn towards the node, the other profile line
  // away from it, so the run has to turn some lines and leave others.
  const AcDbObjectId c = barra({1000, 0}, {0, 0}, 0);
  const AcDbObjectId c1 = perfil(c, {0, 30}, {1000, 30});
  const AcDbObjectId c2 = perfil(c, {1000, -30}, {0, -30});
  const AcDbObjectId v = barra({0, 1000}, {0, 0}, 1);
  const AcDbObjectId v1 = perfil(v, {25, 1000}, {25, 0});
  const AcDbObjectId v2 = perfil(v, {-25, 0}, {-25, 1000});
  EXPECT_EQ(roda(), RTNORM);

  EXPECT_EQ(inicio(c), (Pt{0, 0}));
  EXPECT_EQ(inicio(v), (Pt{0, 0}));
  // The vertical is held 10 clear of the chord's face, the chord runs 10 past the vertical.
  EXPECT_EQ(pontos(v1), (std::vector<Pt>{{25, 40}, {25, 1000}}));
  EXPECT_EQ(pontos(v2), (std::vector<Pt>{{-25, 40}, {-25, 1000}}));
  EXPECT_EQ(pontos(c1), (std::vector<Pt>{{-35, 30}, {1000, 30}}));
  EXPECT_EQ(pontos(c2), (std::vector<Pt>{{-35, -30}, {1000, -30}}));
  // The sides lie at 25 + 10 = 35 from the axis. The top is the vertical's start at 40 plus the
  // weld length of 50, which is 90, and the bottom is the chord's face at 30.
  EXPECT_EQ(desenhado(L"GOUSSET", true),
            (std::vector<std::vector<Pt>>{{{-35, 30}, {-35, 90}, {35, 90}, {35, 30}}}));
  EXPECT_EQ(desenhado(L"PERFIL", false).size(), 6u);  // four profile lines, two closing lines
}

// The selection takes lines only: anything else that carries a bar's record is not a bar.
TEST_F(KvGoussetAutoTest, OnlyLinesOfTheSelectionAreTakenForBars) {
  const AcDbObjectId c = barra({1000, 0}, {0, 0}, 0);
  perfil(c, {0, 30}, {1000, 30});
  perfil(c, {1000, -30}, {0, -30});
  const AcDbObjectId v = barra({0, 1000}, {0, 0}, 1);
  perfil(v, {25, 1000}, {25, 0});
  perfil(v, {-25, 0}, {-25, 1000});
  // The circle has the right layer and a type 2 record, so only its entity type keeps it from
  // being taken for a diagonal. The expected plate is the one the chord and the vertical give by
  // themselves.
  auto* circulo = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 500.0);
  circulo->setLayer(L"EIXO");
  AcDbObjectId outro;
  ASSERT_TRUE(::append(circulo, outro));
  circulo->close();
  xdata(outro, registro(2, nullptr));
  EXPECT_EQ(roda(), RTNORM);
  EXPECT_EQ(desenhado(L"GOUSSET", true),
            (std::vector<std::vector<Pt>>{{{-35, 30}, {-35, 90}, {35, 90}, {35, 30}}}));
}

TEST_F(KvGoussetAutoTest, RetractionForClearanceAtThirtyDegreesLandsTwentyBeyondTheCrossing) {
  const AcDbObjectId c = barra({0, 0}, {1000, 0}, 0);
  perfil(c, {0, 50}, {1000, 50});
  // A length of 1000 at thirty degrees: 866.0254 is 1000 times the cosine and 500 is 1000 times
  // the sine.
  const AcDbObjectId d = barra({0, 0}, {866.0254, 500}, 2);
  // Starts exactly on the chord's face at y = 50. A clearance of 10 measured square to that face
  // needs 10 / sin 30 = 20 along the bar, which takes the start to about (117.32, 60).
  const AcDbObjectId d1 = perfil(d, {100, 50}, {966.0254, 550});
  const AcDbObjectId d2 = perfil(d, {120, 10}, {986.0254, 510});
  ads_name ss;
  // Everything in the drawing is selected, and the list is built directly so that the retraction
  // can be tested without the rest of the command.
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  ASSERT_EQ(MontaListaBarrasNo(ss), 1);
  acedSSFree(ss);
  // The test relies on the chord coming first in the list and the diagonal following it.
  BarraDoNo* banzo = ListaBarrasNo;
  BarraDoNo* diagonal = banzo->next;
  ASSERT_NE(diagonal, nullptr);
  ASSERT_NE(diagonal->linhas, nullptr);
  RecuaParaFolga(diagonal->linhas, banzo->linhas, diagonal);
  const double c30 = std::cos(M_PI / 6), s30 = 0.5;
  EXPECT_EQ(inicio(d1), (Pt{100 + 20 * c30, 50 + 20 * s30}));
  EXPECT_EQ(inicio(d2), (Pt{120 + 20 * c30, 10 + 20 * s30}));  // the whole bar moves
  // Already clear: nothing moves.
  RecuaParaFolga(diagonal->linhas, banzo->linhas, diagonal);
  EXPECT_EQ(inicio(d1), (Pt{100 + 20 * c30, 50 + 20 * s30}));
}

TEST_F(KvGoussetAutoTest, RetractionThatNeverClearsStopsAndLeavesTheNodeAsItWas) {
  // The chord's face crosses the short diagonal at its far end, however far it is held back.
  const AcDbObjectId c = barra({0, 0}, {1000, 0}, 0);
  const AcDbObjectId c1 = perfil(c, {0, 60}, {1000, 60});
  const AcDbObjectId c2 = perfil(c, {0, -30}, {1000, -30});
  const AcDbObjectId d = barra({60, 60}, {0, 0}, 2);
  // This line and its axis are drawn towards the node while the other profile line is drawn away
  // from it, so the comparison at the end also covers the turning of lines, not just their
  // retraction.
  const AcDbObjectId d1 = perfil(d, {60, 60}, {-10, 10});
  const AcDbObjectId d2 = perfil(d, {10, -10}, {80, 60});
  const AcDbObjectId v = barra({0, 0}, {0, 1000}, 1);
  const AcDbObjectId v1 = perfil(v, {25, 0}, {25, 1000});
  const AcDbObjectId v2 = perfil(v, {-25, 0}, {-25, 1000});
  std::vector<std::vector<Pt>> antes;
  // Both lists are filled in the same order of ids, so they can be compared as a whole.
  for (AcDbObjectId id : {c, c1, c2, d, d1, d2, v, v1, v2}) antes.push_back(pontos(id));
  EXPECT_EQ(roda(), RTNORM);
  EXPECT_NE(kved::transcript().find(L"Nao consigo afastar a barra das outras barras do no."),
            std::wstring::npos);
  std::vector<std::vector<Pt>> depois;
  for (AcDbObjectId id : {c, c1, c2, d, d1, d2, v, v1, v2}) depois.push_back(pontos(id));
  EXPECT_EQ(depois, antes);
  EXPECT_TRUE(desenhado(L"GOUSSET", true).empty());
  // Two profile lines for each of three bars; a closing line left behind would raise the count.
  EXPECT_EQ(desenhado(L"PERFIL", false).size(), 6u);
}

// A case gives the node to draw, the return code and the message. When depois is set it must
// appear after mensagem, since the search for it starts where the first text was found.
TEST_F(KvGoussetAutoTest, NodesThatCannotBeDrawn) {
  struct Caso {
    const char* nome;
    void (*monta)(KvGoussetAutoTest&);
    int rc;
    const wchar_t* mensagem;  // null: nothing said
    const wchar_t* depois = nullptr;
  };
  const Caso casos[] = {
      {"no bars",
       [](KvGoussetAutoTest&) {
         linha({0, 0}, {100, 0}, L"PERFIL");
       },
       RTERROR, nullptr},
      {"two chords and a diagonal without a vertical",
       [](KvGoussetAutoTest&) {
         for (Pt e : {Pt{1000, 0}, Pt{-1000, 0}}) {
           const AcDbObjectId b = barra({0, 0}, e, 0);
           perfil(b, {0, 30}, {e.x, 30});
           perfil(b, {0, -30}, {e.x, -30});
         }
         const AcDbObjectId d = barra({0, 0}, {700, 700}, 2);
         perfil(d, {-20, 20}, {680, 720});
         perfil(d, {20, -20}, {720, 680});
       },
       RTNORM, nullptr},
      {"profile lines in three directions",
       [](KvGoussetAutoTest&) {
         const AcDbObjectId v = barra({0, 0}, {0, 1000}, 1);
         perfil(v, {25, 0}, {25, 1000});
         perfil(v, {-25, 0}, {-25, 1000});
         perfil(v, {0, 30}, {0, 1000});
         const AcDbObjectId c = barra({0, 0}, {1000, 0}, 0);
         perfil(c, {0, 30}, {1000, 30});
         perfil(c, {0, -30}, {1000, -30});
       },
       RTERROR, L"Nao consigo determinar angulo."},
      {"a vertical with profile lines on one side",
       [](KvGoussetAutoTest&) {
         const AcDbObjectId v = barra({0, 0}, {0, 1000}, 1);
         // With x = 25 alone the vertical has no line on its left, so the first message is
         // expected and then the one about the outer faces.
         perfil(v, {25, 0}, {25, 1000});
         const AcDbObjectId c = barra({0, 0}, {1000, 0}, 0);
         perfil(c, {0, 30}, {1000, 30});
         perfil(c, {0, -30}, {1000, -30});
       },
       RTNORM, L"erro na dependent dir mais externa.", L"Nao consigo identificar faces externas"},
      {"a vertical parallel to the chord",
       [](KvGoussetAutoTest&) {
         barraCom({0, 0}, {1000, 0}, 0, 30);
         // The record says vertical (type 1), although the bar runs along the chord's direction.
         // The type comes from the record and not from the slope, which is what makes this node
         // possible.
         barraCom({0, 0}, {-1000, 0}, 1, 25);
         barraCom({0, 0}, {700, 700}, 2, 20);
       },
       RTERROR, L"Linhas paralelas"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TearDown();
    SetUp();
    caso.monta(*this);
    const auto antes = desenhado(L"PERFIL", false);
    // Cleared after the node is drawn, so that a message found below belongs to this run and not
    // to an earlier case.
    kved::clearTranscript();
    EXPECT_EQ(roda(), caso.rc);
    // Covers both ends of each profile line in order and the number of lines, so neither a moved,
    // a turned nor an added line goes unnoticed.
    EXPECT_EQ(desenhado(L"PERFIL", false), antes);
    const std::wstring t = kved::transcript();
    if (caso.mensagem == nullptr) {
      EXPECT_EQ(t.find(L"Nao consigo"), std::wstring::npos) << std::string(t.begin(), t.end());
    } else {
      const std::size_t em = t.find(caso.mensagem);
      EXPECT_NE(em, std::wstring::npos) << std::string(t.begin(), t.end());
      if (caso.depois != nullptr && em != std::wstring::npos) {
        EXPECT_NE(t.find(caso.depois, em), std::wstring::npos);
      }
    }
    EXPECT_TRUE(desenhado(L"GOUSSET", true).empty());
  }
}

// One node per builder, every bar drawn from the node with a profile line on each side. The
// diagonals' weld lengths are 50; the vertical starts 10 clear of the chords' faces.
TEST_F(KvGoussetAutoTest, EachBuilderDrawsItsPlateOnTheGussetLayer) {
  struct B {
    Pt a, b;
    int tipo;
    double meia;
  };
  const B banzoDir = {{0, 0}, {1000, 0}, 0, 30}, banzoEsq = {{0, 0}, {-1000, 0}, 0, 30};
  const B montante = {{0, 0}, {0, 1000}, 1, 25};
  const B diagDir = {{0, 0}, {700, 700}, 2, 20}, diagEsq = {{0, 0}, {-700, 700}, 2, 20};
  struct Caso {
    const char* construtor;
    std::vector<B> barras;
    std::vector<Pt> chapa;
    std::vector<Pt> inicios;  // the profile lines' starts afterwards, two per bar
  };
  // These are the diagonals' starts carried on by the weld length. At 45 degrees 50 adds 35.35534
  // to each coordinate: 40.30509 becomes q and 68.58936 becomes r, while 62.93250 becomes t and
  // 34.64823 becomes u.
  const double q = 75.66043, r = 103.94470, t = 98.28784, u = 70.00357;
  const Caso casos[] = {
      {"chord, diagonal, vertical",
       {banzoDir, montante, diagDir},
       {{-35, r}, {q, r}, {r, q}, {r, 30}, {-35, 30}},
       {{-35, 30}, {-35, -30}, {-25, 40}, {25, 40}, {40.30509, 68.58936}, {68.58936, 40.30509}}},
      {"two chords, diagonal, vertical",
       {banzoDir, banzoEsq, montante, diagDir},
       {{r, 30}, {0, 30}, {-35, 30}, {-35, r}, {q, r}, {r, q}},
       {{0, 30},
        {0, -30},
        {0, -30},
        {0, 30},
        {-25, 40},
        {25, 40},
        {40.30509, 68.58936},
        {68.58936, 40.30509}}},
      {"two chords, vertical",
       {banzoDir, banzoEsq, montante},
       {{0, 30}, {-35, 30}, {-35, 90}, {35, 90}, {35, 30}},
       {{0, 30}, {0, -30}, {0, -30}, {0, 30}, {-25, 40}, {25, 40}}},
      {"two chords, two diagonals, vertical",
       {banzoDir, banzoEsq, montante, diagDir, diagEsq},
       {{0, 30}, {t, 30}, {t, u}, {u, t}, {-u, t}, {-t, u}, {-t, 30}},
       {{0, 30},
        {0, -30},
        {0, -30},
        {0, 30},
        {-25, 40},
        {25, 40},
        {34.64823, 62.93250},
        {62.93250, 34.64823},
        {-62.93250, 34.64823},
        {-34.64823, 62.93250}}},
  };
  // Each node drawn from the node, and again with every other bar drawn towards it.
  for (const Caso& c : casos)
    for (const bool misturado : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.construtor << (misturado ? ", mixed directions" : ""));
      // Each pass needs a new drawing, because the selection takes in everything and the first
      // pass leaves its plate behind.
      TearDown();
      SetUp();
      std::vector<AcDbObjectId> linhas;
      bool inverte = false;
      for (const B& b : c.barras) {
        // In the mixed pass the flag flips with each bar, beginning with true, so the first, third
        // and fifth bars are reversed. In the other pass it stays false.
        inverte = misturado && !inverte;
        const std::vector<AcDbObjectId> ids = barraCom(b.a, b.b, b.tipo, b.meia, inverte);
        // The axis comes first among the ids and is left out, which leaves two profile lines per
        // bar, as the expected starts are listed.
        linhas.insert(linhas.end(), ids.begin() + 1, ids.end());
      }
      EXPECT_EQ(roda(), RTNORM);
      EXPECT_EQ(desenhado(L"GOUSSET", true), (std::vector<std::vector<Pt>>{c.chapa}));
      std::vector<Pt> inicios;
      for (AcDbObjectId id : linhas) inicios.push_back(inicio(id));
      // The same starts are expected in both passes, so the direction in which a bar was drawn
      // must not affect the result.
      EXPECT_EQ(inicios, c.inicios);
    }
}

TEST_F(KvGoussetAutoTest, ChordsMeetingAtAnAngleAreCutAlongTheLineThroughTheirFaceCorners) {
  const std::vector<AcDbObjectId> a = barraCom({0, 0}, {1000, 0}, 0, 30);
  const std::vector<AcDbObjectId> b = barraCom({0, 0}, {-1000, -200}, 0, 30);
  barraCom({0, 0}, {0, 1000}, 1, 25);
  EXPECT_EQ(roda(), RTNORM);
  // Each face of one chord now starts where it meets a face of the other.
  const std::vector<Pt> da = {inicio(a[1]), inicio(a[2])};
  // The order is swapped because the second chord runs to the left: its normal points down, so
  // b[1] is the lower line and b[2] the upper one. The upper faces are thus compared with each
  // other, and so are the lower ones.
  const std::vector<Pt> db = {inicio(b[2]), inicio(b[1])};
  EXPECT_EQ(da, db);
  // The first chord's upper face was drawn from (0,30), so a different start shows that it was
  // really cut.
  EXPECT_NE(da[0], (Pt{0, 30}));
  EXPECT_EQ(desenhado(L"GOUSSET", true).size(), 1u);
}

TEST_F(KvGoussetAutoTest, ProjectModeOnlyTellsTheUser) {
  // Overrides the mode chosen in SetUp, which sets it again for the next test.
  TipoDesenho = 0;
  const AcDbObjectId v = barra({0, 1000}, {0, 0}, 1);
  EXPECT_EQ(roda(), RTNORM);
  EXPECT_NE(kved::transcript().find(L"Funcao nao disponivel em modo PROJETO."), std::wstring::npos);
  // The bar was drawn towards the node and still starts at its far end, so the command stopped
  // before turning any line.
  EXPECT_EQ(inicio(v), (Pt{0, 1000}));
}

}  // namespace
