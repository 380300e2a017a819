// The end-connection step as a table over the seven types and the two layouts: where each
// drawer put its piece (the sections at SR and SL, the supporting member at QA and QB, the
// fabrication details), and which pieces of end B the step moved by D.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjects18/object/KvObject.h"
#include "KvSession/KvSession.h"
#include "Zavu18/connections/KvLigacoesViga.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"

namespace {

// What a member shows of its place: its start and the limit points of its faces.
struct PecaDespacho {
  std::wstring classe;
  KvObject::KvVistas vista;
  AcGePoint3d inicio;
  AcGePoint3d limites[4];
};

bool mesmoPonto(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-6; }

bool temPonto(const PecaDespacho& p, const AcGePoint3d& q) {
  if (mesmoPonto(p.inicio, q)) return true;
  for (const AcGePoint3d& l : p.limites)
    if (mesmoPonto(l, q)) return true;
  return false;
}

class ZavuDespachoTest : public kvtest::Session {
 protected:
  ZavuDespachoTest() : Session({L"KvObjects18"}) {}

  // The members the step adds to a beam of 5000 (a welded I 300 x 150 x 12.5 x 8 at the
  // origin, with its view from below) at the axial scale f.
  std::vector<PecaDespacho> desenha(VigaTeste v, double f, KvFolhaViga& s) {
    v.f = f;
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
    ZavuListaTeste d;
    DescricaoVigaTeste(d, v);
    const CorpoTeste corpo =
        CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 12.5, 8, 5000, true);
    s = KvFolhaViga{};
    s.F = Lista(d.lista(), 2);
    s.G = Lista(d.lista(), 3);
    s.view2 = corpo.view2;
    s.kind = 1;
    s.H = 300;
    s.B = 150;
    s.L = 5000;
    s.f = f;
    s.D = AcGeVector3d((f - 1) * 5000, 0, 0);
    s.g1 = Real(s.G, 1);
    s.g2 = Real(s.G, 2);
    s.e = 10;
    s.segundaVista = true;
    std::vector<PecaDespacho> pecas;
    if (acdbOpenObject(s.beam, corpo.body, AcDb::kForWrite) != Acad::eOk) return pecas;
    s.beam->GetLimitPointsOfFaces(s.TL, s.BL, s.TR, s.BR);
    DrawEndConnections(s);
    s.beam->close();
    s.beam = nullptr;
    for (const AcDbObjectId& id : modelSpace(KvObject::desc())) {
      if (id == corpo.body || id == corpo.view2) continue;
      KvObject* o = nullptr;
      if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
      PecaDespacho p{o->isA()->name(), o->Vista(), {}, {}};
      o->StartPoint(p.inicio);
      o->GetLimitPointsOfFaces(p.limites[0], p.limites[1], p.limites[2], p.limites[3]);
      o->close();
      pecas.push_back(p);
    }
    return pecas;
  }
};

TEST_F(ZavuDespachoTest, EachTypeAndLayoutPlacesItsDrawersAndMovesEndBByD) {
  // Sections beside the ends, the supporting member (Hs 500, Bs 200, its top Ls at the beam's
  // level T), and the fabrication details under the elevation.
  enum Onde { SR, SL, QA, QB, DetalheA, DetalheB };
  struct Caso {
    const char* nome;
    bool separadas;
    int codigo;
    std::vector<Onde> onde;
    double abaixo;       // the details' depth under BR
    size_t movidasPorD;  // end-B pieces of the view from below, and the end-B splice plate
  } casos[] = {
      {"shared, 0", false, 0, {SR, DetalheA}, 1700, 2},
      {"shared, 1", false, 1, {SR, DetalheA}, 1700, 1},
      {"shared, 2", false, 2, {}, 0, 0},
      {"shared, 3", false, 3, {QA}, 0, 2},
      {"shared, 4", false, 4, {QA}, 0, 0},
      {"shared, 5", false, 5, {SR, DetalheA}, 2000, 1},
      {"shared, 6", false, 6, {SR}, 0, 0},
      {"separate, 0", true, 0, {SL, SR, DetalheA, DetalheB}, 1700, 2},
      {"separate, 1", true, 1, {SL, SR, DetalheA, DetalheB}, 1700, 1},
      {"separate, 2", true, 2, {}, 0, 0},
      {"separate, 3", true, 3, {QA, QB}, 0, 2},
      {"separate, 4", true, 4, {QA, QB}, 0, 0},
      {"separate, 5", true, 5, {SL, SR, DetalheA, DetalheB}, 2000, 1},
      {"separate, 6", true, 6, {SL, SR}, 0, 0},
      // Code 9 under modulus 7 is type 2; -3 is no type and draws nothing.
      {"shared, code 9", false, 9, {}, 0, 0},
      {"shared, code -3", false, -3, {}, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const ExtremoTeste E{.Hs = L"500", .Bs = L"200", .Ls = L"3000", .codigo = c.codigo};
    const VigaTeste v{.topo = L"3000",
                      .flags = 0,
                      .layout = c.separadas ? L"1" : L"0",
                      .ambos = E,
                      .fimB = E,
                      .cantoneiraA = 220,
                      .cantoneiraB = 220};
    KvFolhaViga s;
    const std::vector<PecaDespacho> em1 = desenha(v, 1.0, s);
    const AcGePoint3d& BL = s.BL;
    const AcGePoint3d& BR = s.BR;
    auto ponto = [&](Onde o) {
      switch (o) {
        case SR:
          return AcGePoint3d(BR.x + 75 + 800, BR.y + 150, BR.z);
        case SL:
          return AcGePoint3d(BL.x - 75 - 800, BL.y + 150, BL.z);
        case QA:
          return AcGePoint3d(BL.x - 900, BL.y + 250, BL.z);
        case QB:
          return AcGePoint3d(BR.x + 900, BR.y + 250, BR.z);
        case DetalheA:
          return AcGePoint3d(BL.x, BR.y - c.abaixo, 0);
        case DetalheB:
          return AcGePoint3d(BR.x - (c.codigo == 0 ? 300 : 0), BR.y - c.abaixo, 0);
      }
      return AcGePoint3d();
    };
    for (Onde o : c.onde) {
      const AcGePoint3d p = ponto(o);
      bool achado = false;
      for (const PecaDespacho& k : em1) achado = achado || temPonto(k, p);
      EXPECT_TRUE(achado) << "a piece at " << p.x << ", " << p.y;
    }
    if (c.onde.empty()) {
      EXPECT_TRUE(em1.empty()) << em1.size() << " pieces";
    }

    // At half scale the same drawers run: every piece stands where it stood at f = 1, but for
    // end B's pieces in the view from below, moved by D.
    const std::vector<PecaDespacho> emMeia = desenha(v, 0.5, s);
    ASSERT_EQ(emMeia.size(), em1.size());
    const AcGeVector3d D(-2500, 0, 0);
    size_t movidas = 0;
    for (size_t i = 0; i < em1.size(); ++i) {
      EXPECT_EQ(emMeia[i].classe, em1[i].classe) << i;
      EXPECT_EQ(emMeia[i].vista, em1[i].vista) << i;
      if (mesmoPonto(emMeia[i].inicio, em1[i].inicio)) continue;
      EXPECT_TRUE(mesmoPonto(emMeia[i].inicio, em1[i].inicio + D))
          << i << ": moved by D or not at all";
      // The end-B splice plate moves with its plan plates.
      if (!(c.codigo == 3 && em1[i].vista == KvObject::Esquerda)) {
        EXPECT_LT(em1[i].inicio.y, BL.y - 150) << i << ": in the view from below";
      }
      EXPECT_GT(em1[i].inicio.x, BR.x - 500) << i << ": at end B";
      ++movidas;
    }
    EXPECT_EQ(movidas, c.movidasPorD);
  }
}

}  // namespace
