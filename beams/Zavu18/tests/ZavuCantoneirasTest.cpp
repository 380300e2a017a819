// Cleat angles on the elevation: the angle of each class, its holes through the temporary
// section copy, placement, annotations of end B, list row and bolt summary.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvSession/KvSession.h"
#include "Zavu18/connections/KvCantoneirasLigacao.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"

namespace {

// Draws bolted cleat angles at the ends of a beam and checks their size, holes, position,
// annotations, list rows and bolt summary. A Cleat holds the inputs one test varies; three helpers
// turn it into the end, beam-data and profile lists that the drawing functions read by item
// position. The first fixture draws one end on a fresh body, with a material list open around the
// drawing when the flags are odd, and returns copies of what was listed. The second fixture first
// draws the end A elevation angle, because the detail, plan and section functions take its id.
// Drawings pile up in model space within a test, so several checks compare counts taken before and
// after a call.
struct Cleat {
  const wchar_t* bolts = L"4";
  const wchar_t* diametro = L"16";
  // "1" gives the rolled angle sized by aba and t; the tests use "0" and "2" for the cold-formed
  // one, sized by the 50 x 50 legs and tDobrada.
  const wchar_t* laminada = L"1";
  // Also the key into the gauge table of dadosCantoneira, so a rolled leg has to be one of the
  // sizes listed there.
  double aba = 76.2;
  double t = 6.35;
  const wchar_t* tDobrada = L"3";
  // 2 and 7 make the fixtures build a channel body; other values get the welded I.
  int kind = 1;
  int rotacao = 0;
  // "0" means both ends share one connection, so the listed quantity doubles; "1" counts this end
  // alone.
  const wchar_t* layout = L"1";
  const wchar_t* centrada = L"0";
  // Odd values list the angles and need an open material list; even values draw without listing.
  int flags = 1;
};

// Edge distance 35, pitch 70, note "NOTA", cold-formed legs 50 x 50 with gauge 25.
void extremoCantoneira(ZavuListaTeste& l, const Cleat& c) {
  // Items 0 to 8. Position is the only key in these lists, so a value added or dropped here shifts
  // all the later ones.
  l.textos({L"400", L"200", L"12.5", L"8", L"0", c.bolts, c.diametro, L"35", L"70"});
  l.real(c.aba).real(c.t).inteiro(0).inteiro(0).texto(L"0");
  l.textos({c.laminada, L"50", L"50", c.tDobrada, L"NOTA"});
  // The counter is the item position: 19 values come before it, the zeros fill 19 to 37, and the
  // cold-formed gauge lands on 38.
  for (int i = 19; i < 38; ++i) l.texto(L"0");
  l.texto(L"25");
}

// Angle lengths 170, gauge 40 for the 76 mm leg, clearance 2, setback 10, top row 50 below.
void dadosCantoneira(ZavuListaTeste& l, const Cleat& c) {
  l.inteiro(7).real(170).real(170);
  // Items 3 and 5 are parallel: the size 76.2 stands second in the first list, so its gauge is the
  // second of the other, 40.
  l.abre().real(16).real(76.2).fecha().inteiro(0).abre().inteiro(60).inteiro(40).fecha();
  l.inteiro(2).real(10).texto(c.centrada).inteiro(50).inteiro(3).vazia().real(0);
  for (int i = 13; i < 23; ++i) l.texto(L"0");
  // Items 23 to 28; the list flags fall on 25 and the kind on 26.
  l.real(1).real(0).inteiro(c.flags).inteiro(c.kind).texto(L"0").texto(L"0");
}

void perfilCantoneira(ZavuListaTeste& l, const Cleat& c) {
  perfilTeste(l, L"300", L"150", L"9.5", L"6.3", c.rotacao, [&c](ZavuListaTeste& p) {
    p.textos({c.layout, L"0", L"0", L"0"});
  });
}

class ZavuCantoneirasTest : public kvtest::Session {
 protected:
  ZavuCantoneirasTest() : Session({L"KvObjects18", L"KV__MaterialList18"}) {}

  // Holds copies of the row's texts, which stay valid after the material list is closed.
  struct Row {
    std::wstring perfil, dimensoes, obs;
    int q;
    int Quantidade() const { return q; }
  };
  // Each entry of bolts describes a group, not a bolt: x is the count, y the diameter and z the
  // length, as in (4, 16, 50).
  struct Resultado {
    AcDbObjectId angle;
    std::vector<Row> rows;
    AcGePoint3dArray bolts;
  };

  // One end drawn on a welded I 300 x 150 (or a rolled channel) 5000 long at the origin.
  Resultado desenha(const Cleat& c, bool fimB = false, AcGeVector3d offset = {0, 0, 0},
                    int propria = 1) {
    ZavuListaTeste E, G, F;
    extremoCantoneira(E, c);
    dadosCantoneira(G, c);
    perfilCantoneira(F, c);
    const CorpoTeste corpo =
        (c.kind == 2 || c.kind == 7)
            ? CorpoTeste::canal(AcGePoint3d(0, 0, 0), 300, 100, 8, 5000, 0, false)
            : CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, false);
    AcDbObjectId nenhuma;
    CCountMarca contador;
    contador.SetStartCount(const_cast<wchar_t*>(L"1"));
    AcGePoint3d onde;
    // Earlier draws in the same test may have left lists behind; this count tells whether closing
    // the list added a new one.
    const size_t antes = modelSpace(KvMaterialList::desc()).size();
    // The list must be open before the drawing function runs, since the rows are added while it
    // draws. The test on flags matches the early return below, so an unopened list is not closed.
    if (c.flags % 2 != 0) KvArxOpenLista(1, nenhuma, 0, L"", 1, contador, onde);
    Resultado r;
    KvObject* body = nullptr;
    EXPECT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    AcGePoint3d T1, T2, T3, T4;
    body->GetLimitPointsOfFaces(T1, T2, T3, T4);
    // Taken from the body itself, so the placement checks don't depend on where the builder puts
    // the origin within the depth.
    topo_ = T1.y;
    // Only end B takes an offset and propria; for end A both arguments of this helper have no
    // effect.
    if (fimB)
      DrawCleatAnglesEndB(E.lista(), 170, G.lista(), body, F.lista(), r.angle, offset, c.flags,
                          r.bolts, propria);
    else
      DrawCleatAnglesEndA(E.lista(), 170, G.lista(), body, F.lista(), r.angle, c.flags, r.bolts);
    body->close();
    if (c.flags % 2 == 0) return r;
    KvArxCloseLista();
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    KvMaterialList* l = nullptr;
    // Without a new list the result keeps its angle and bolts and has no rows, so an older list is
    // not read by mistake.
    if (listas.size() <= antes || acdbOpenObject(l, listas.back(), AcDb::kForRead) != Acad::eOk)
      return r;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      Linha row;
      l->GetLineOfTable(i, row, 1);
      r.rows.push_back({row.Perfil(), row.Dimensoes(), row.Observacoes(), row.Quantidade()});
    }
    l->close();
    return r;
  }

  // Top of the body of the latest desenha call; read it only after drawing.
  double topo_ = 0;

  // Returns -1 when the object can't be opened, which no expected count equals, so a null id fails
  // the check instead of passing as zero holes.
  static int furos(AcDbObjectId id) {
    KvObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return -1;
    KvFuro f;
    o->Furos(f, 0);
    const int n = f.Qtd();
    o->close();
    return n;
  }

  static KvObject::KvVistas vista(AcDbObjectId id) {
    KvObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return KvObject::SemVista;
    const KvObject::KvVistas v = o->Vista();
    o->close();
    return v;
  }

  // Returns void because ASSERT_EQ needs it. A failed assertion leaves only this helper; the
  // caller goes on with its points unchanged.
  static void limites(AcDbObjectId id, AcGePoint3d& P1, AcGePoint3d& P2, AcGePoint3d& P3,
                      AcGePoint3d& P4) {
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    o->GetLimitPointsOfFaces(P1, P2, P3, P4);
    o->close();
  }

  // Finds the first text that reads exactly "NOTA". With none, the far negative point makes a
  // check such as x > 7500 fail.
  AcGePoint3d notaEm() const {
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      const std::wstring t = m->contents();
      const AcGePoint3d p = m->location();
      m->close();
      if (t == L"NOTA") return p;
    }
    return AcGePoint3d(-1e9, -1e9, 0);
  }
};

TEST_F(ZavuCantoneirasTest, RolledAngleIsWeighedDrilledThroughAGoneCopyAndListed) {
  Cleat c;
  const Resultado r = desenha(c);
  ASSERT_FALSE(r.angle.isNull());
  KvCantLaminada* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, r.angle, AcDb::kForRead), Acad::eOk);
  // Two 76.2 legs less the shared corner, times the thickness: (76.2 + 76.2 - 6.35) x 6.35 =
  // 927.4175.
  EXPECT_NEAR(a->getArea(), 927.4175, 1e-9);
  double kg = 0;
  a->KgMetro(kg);
  // The area times 0.00785, the mass of steel in kg per metre for each square millimetre.
  EXPECT_NEAR(kg, 7.280227375, 1e-9);
  EXPECT_EQ(a->ObjectType(), KvObject::ObjetoVista);
  a->close();
  // The section copy is gone; two angles of four bolts drill two rows into the elevation angle.
  EXPECT_EQ(modelSpace(KvCantLaminada::desc()).size(), 1u);
  EXPECT_EQ(furos(r.angle), 2);
  ASSERT_EQ(r.rows.size(), 1u);
  const Row& row = r.rows[0];
  EXPECT_EQ(row.perfil, L"L lam");
  EXPECT_EQ(row.dimensoes, L"76.20x6.35");
  EXPECT_EQ(row.obs, L"obs");
  // Two angles, one on each side of the web, for this end alone because the layout is "1".
  EXPECT_EQ(row.q, 2);
  // 8 + 0 + 16 + 6.35 + 10 = 40.35: the bolts are 50 long.
  ASSERT_EQ(r.bolts.length(), 1);
  EXPECT_EQ(r.bolts[0], AcGePoint3d(4, 16, 50));
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size() > 0, true);
}

TEST_F(ZavuCantoneirasTest, BoltLengthRoundsUpPastTheNextTen) {
  // 8 + 0 + 20 + 6.35 + 10 = 44.35 goes up to 50.
  EXPECT_DOUBLE_EQ(CleatBoltLength(8, 0, 20, 6.35), 50);
  // 8 + 2 + 20 + 10 + 10 is exactly 50 and still goes to 60: a multiple of ten moves on to the
  // next one.
  EXPECT_DOUBLE_EQ(CleatBoltLength(8, 2, 20, 10), 60);
}

TEST_F(ZavuCantoneirasTest, AnglesPerEndViewAndPlacement) {
  struct Caso {
    const char* nome;
    int kind, rotacao;
    const wchar_t* bolts;
    const wchar_t* layout;
    const wchar_t* centrada;
    int furos, quantidade;
    KvObject::KvVistas vista;
  } casos[] = {
      {"I, shared ends: both ends' angles in the row", 1, 0, L"4", L"0", L"0", 2, 4,
       KvObject::Direita},
      // Five bolts on two angles: two rows, one bolt not drawn.
      {"I, odd bolts", 1, 0, L"5", L"1", L"0", 2, 2, KvObject::Direita},
      {"channel", 7, 0, L"2", L"1", L"0", 2, 1, KvObject::Direita},
      {"channel turned", 7, 180, L"2", L"1", L"0", 2, 1, KvObject::Esquerda},
      {"channel, shared ends", 7, 0, L"2", L"0", L"1", 2, 2, KvObject::Direita},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Cleat c;
    c.kind = k.kind;
    c.rotacao = k.rotacao;
    c.bolts = k.bolts;
    c.layout = k.layout;
    c.centrada = k.centrada;
    const Resultado r = desenha(c);
    EXPECT_EQ(vista(r.angle), k.vista);
    EXPECT_EQ(furos(r.angle), k.furos);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].Quantidade(), k.quantidade);
    // The summary counts the bolts of the description, drawn or not.
    EXPECT_EQ(r.bolts[0].x, wcstol(k.bolts, nullptr, 10));
    AcGePoint3d P1, P2, P3, P4;
    limites(r.angle, P1, P2, P3, P4);
    // The extremes of all four corners are used, so the check holds whatever order a turned or
    // mirrored angle returns them in.
    const double alto = std::max({P1.y, P2.y, P3.y, P4.y});
    const double baixo = std::min({P1.y, P2.y, P3.y, P4.y});
    EXPECT_NEAR(alto - baixo, 170, 1e-6);
    if (wcscmp(k.centrada, L"1") == 0) {
      // The centre lies at half of the body's depth of 300.
      EXPECT_NEAR((alto + baixo) / 2, topo_ - 150, 1e-6);
    } else {
      // Top row 50 below the top, edge distance 35, r - 1 pitches of 70 below it.
      const int rows = k.furos;
      // With two rows the lower edge is 50 + 35 + 70 = 155 below the top; the height of 170 is
      // checked separately above.
      EXPECT_NEAR(baixo, topo_ - 50 - 35 - (rows - 1) * 70, 1e-6);
    }
  }
}

TEST_F(ZavuCantoneirasTest, EndBAnnotationsFollowTheOffsetAndOnlyItsOwnConnection) {
  Cleat c;
  const AcGeVector3d D(2500, 0, 0);
  const Resultado r = desenha(c, true, D, 1);
  ASSERT_FALSE(r.angle.isNull());
  AcGePoint3d P1, P2, P3, P4;
  limites(r.angle, P1, P2, P3, P4);
  // The angle stays at the unscaled end, its outer face 10 past it; its note, leader and mark
  // lie past it by the offset.
  EXPECT_NEAR(std::max({P1.x, P2.x, P3.x, P4.x}), 5010, 1e-6);
  // The leg runs back from the outer face towards the beam, so the angle covers 4933.8 to 5010.
  EXPECT_NEAR(std::min({P1.x, P2.x, P3.x, P4.x}), 5010 - 76.2, 1e-6);
  // The beam ends at 5000 and the offset is 2500, so annotations that follow it lie beyond 7500.
  EXPECT_GT(notaEm().x, 7500);
  const std::vector<AcDbObjectId> marcas = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcas.size(), 1u);
  AcDbEntity* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, marcas[0], AcDb::kForRead), Acad::eOk);
  AcDbExtents ext;
  m->getGeomExtents(ext);
  m->close();
  // The smallest x is tested, so the whole mark has to lie past the offset, not just part of it.
  EXPECT_GT(ext.minPoint().x, 7500);
  EXPECT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].Quantidade(), 2);

  // A repeated connection: the angle and its holes, no annotation or row, but its bolts.
  const size_t leaders = modelSpace(AcDbLeader::desc()).size();
  // The flags are still odd here; propria 0 alone suppresses the annotations and the row, while
  // the bolts still reach the summary.
  const Resultado s = desenha(c, true, AcGeVector3d(0, 0, 0), 0);
  EXPECT_EQ(furos(s.angle), 2);
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), leaders);
  EXPECT_TRUE(s.rows.empty());
  EXPECT_EQ(s.bolts.length(), 1);
}

TEST_F(ZavuCantoneirasTest, ColdFormedAngleIsListedWithItsOwnSizes) {
  Cleat c;
  c.laminada = L"2";
  const Resultado r = desenha(c);
  ASSERT_FALSE(r.angle.isNull());
  KvCantoneiraDobrada* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, r.angle, AcDb::kForRead), Acad::eOk);
  double t = 0;
  a->espessura(t);
  // The thickness comes from tDobrada, not from the 6.35 that the same end list carries for a
  // rolled angle.
  EXPECT_DOUBLE_EQ(t, 3);
  a->close();
  EXPECT_EQ(modelSpace(KvCantoneiraDobrada::desc()).size(), 1u);
  EXPECT_EQ(furos(r.angle), 2);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].perfil, L"L dob");
  EXPECT_EQ(r.rows[0].dimensoes, L"50.00x50.00x3.00");
}

TEST_F(ZavuCantoneirasTest, EvenListFlagsListNothing) {
  Cleat c;
  c.flags = 0;
  const Resultado r = desenha(c);
  EXPECT_EQ(furos(r.angle), 2);
  // Unlike a repeated connection, even flags also keep the bolts out of the summary, though the
  // holes are drilled as usual.
  EXPECT_EQ(r.bolts.length(), 0);
  EXPECT_TRUE(modelSpace(KvMarca::desc()).empty());
}

TEST_F(ZavuCantoneirasTest, GaugeTableAsAListOrAPoint) {
  ZavuListaTeste lista;
  lista.inteiro(7).real(0).real(0).abre().real(16).real(76.2).fecha().inteiro(0);
  lista.abre().inteiro(60).inteiro(40).fecha();
  double g = 0;
  // The leg is looked up among the sizes of item 3 and the gauge is taken from the same place in
  // item 5.
  EXPECT_TRUE(LerGabaritoCantoneira(lista.lista(), 76.2, g));
  EXPECT_EQ(g, 40);
  // 63.5 is not among the sizes, and the reader reports that by returning false.
  EXPECT_FALSE(LerGabaritoCantoneira(lista.lista(), 63.5, g));
  ZavuListaTeste ponto;
  // Two values can also come as one 2D point, x being the first and y the second: 76.2 is the y of
  // the sizes, so the gauge is the y of the other point, 45.
  ponto.inteiro(7).real(0).real(0).ponto2d(50.8, 76.2).inteiro(0).ponto2d(30, 45);
  EXPECT_TRUE(LerGabaritoCantoneira(ponto.lista(), 76.2, g));
  EXPECT_EQ(g, 45);
}

// The other views of one end's angles, drawn from the elevation angle of end A on a body with its
// view from below.
struct Vistas {
  // Kept together with the angle because the later view calls read the same three lists again.
  ZavuListaTeste E, G, F;
  CorpoTeste corpo;
  AcDbObjectId angle;
};

class ZavuCantoneirasVistasTest : public ZavuCantoneirasTest {
 protected:
  void prepara(Vistas& v, const Cleat& c) {
    extremoCantoneira(v.E, c);
    dadosCantoneira(v.G, c);
    perfilCantoneira(v.F, c);
    v.corpo = (c.kind == 2 || c.kind == 7)
                  ? CorpoTeste::canal(AcGePoint3d(0, 0, 0), 300, 100, 8, 5000, 0, true)
                  : CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, true);
    KvObject* body = nullptr;
    ASSERT_EQ(acdbOpenObject(body, v.corpo.body, AcDb::kForWrite), Acad::eOk);
    AcGePoint3dArray bolts;
    // Flags 0 are passed whatever the Cleat says, since no material list is open here.
    DrawCleatAnglesEndA(v.E.lista(), 170, v.G.lista(), body, v.F.lista(), v.angle, 0, bolts);
    body->close();
  }
  // AcDbDimension is the base class, so dimensions of different kinds count together. The total
  // covers the whole model space; compare it before and after a call.
  size_t cotas() const { return modelSpace(AcDbDimension::desc()).size(); }
};

TEST_F(ZavuCantoneirasVistasTest, DetailLabelOfAColdFormedAngleTakesItsBuiltThickness) {
  // The label drops trailing zeros, giving x3 and x2.65, where the list row writes 3.00.
  for (const wchar_t* t : {L"3", L"2.65"}) {
    Cleat c;
    c.laminada = L"0";
    c.tDobrada = t;
    Vistas v;
    prepara(v, c);
    DrawCleatAngleDetail(AcGePoint3d(0, -2000, 0), v.angle, v.E.lista(), v.G.lista(), 170);
  }
  std::vector<std::wstring> rotulos;
  for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
    AcDbMText* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    const std::wstring t = m->contents();
    m->close();
    // Other texts may be in the drawing too; only the labels carry the length after "L= ".
    if (t.find(L"L= ") != std::wstring::npos) rotulos.push_back(t);
  }
  EXPECT_EQ(rotulos, (std::vector<std::wstring>{L"L50x50x3   L= 170", L"L50x50x2.65   L= 170"}));
}

TEST_F(ZavuCantoneirasVistasTest, PlanAnglesAndTheirDimensions) {
  struct Caso {
    const char* nome;
    int kind, rotacao, own;
    bool primeiro, segundo, mesmo;
    size_t cotas;
  } casos[] = {
      {"I: two angles, gauge and setback", 1, 0, 1, true, true, false, 2},
      {"I, shared: no dimension", 1, 0, 0, true, true, false, 0},
      {"channel: one angle in both ids, setback only", 7, 0, 1, true, true, true, 1},
      {"channel turned: the mirrored one only", 7, 180, 1, false, true, false, 1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Cleat c;
    c.kind = k.kind;
    c.rotacao = k.rotacao;
    c.flags = 0;
    Vistas v;
    prepara(v, c);
    const size_t antes = cotas();
    // Counted after prepara, so the body and the elevation angle are not part of the difference.
    const size_t angulos = modelSpace(KvObject::desc()).size();
    AcDbObjectId p1, p2;
    DrawCleatAnglesPlanEndB(v.angle, v.corpo.view2, v.E.lista(), v.G.lista(), 170, v.F.lista(), p1,
                            p2, AcGeVector3d(0, 0, 0), k.own);
    EXPECT_EQ(!p1.isNull(), k.primeiro);
    EXPECT_EQ(!p2.isNull(), k.segundo);
    EXPECT_EQ(p1 == p2, k.mesmo);
    EXPECT_EQ(modelSpace(KvObject::desc()).size() - angulos, k.mesmo || !k.primeiro ? 1u : 2u);
    EXPECT_EQ(cotas() - antes, k.cotas);
    // The plan angles share the elevation angle's holes through its links.
    EXPECT_EQ(furos(p2), 2);
  }
  Cleat c;
  Vistas v;
  prepara(v, c);
  const size_t antes = cotas();
  DrawCleatAnglesPlanEndA(v.angle, v.corpo.view2, v.E.lista(), v.G.lista(), 170, v.F.lista());
  EXPECT_EQ(cotas() - antes, 2u);
}

TEST_F(ZavuCantoneirasVistasTest, SectionAnglesAndTheRowChain) {
  // The bolts are split over two angles, so two bolts make one row and four make two.
  for (const wchar_t* bolts : {L"2", L"4"}) {
    SCOPED_TRACE(testing::Message() << "bolts " << bolts);
    Cleat c;
    c.bolts = bolts;
    c.flags = 0;
    Vistas v;
    prepara(v, c);
    const CorpoTeste secao =
        CorpoTeste::soldado(AcGePoint3d(6000, 0, 0), 300, 150, 9.5, 6.3, 100, false);
    const size_t antes = cotas();
    // Taken once the section body exists, so the two added members are the angles alone.
    const size_t membros = modelSpace(KvObject::desc()).size();
    KvObject* body = nullptr;
    ASSERT_EQ(acdbOpenObject(body, v.corpo.body, AcDb::kForWrite), Acad::eOk);
    DrawCleatAnglesSection(AcGePoint3d(6050, 150, 0), body, v.F.lista(), v.E.lista(), v.G.lista(),
                           170, v.angle, secao.body, 1);
    body->close();
    EXPECT_EQ(modelSpace(KvObject::desc()).size() - membros, 2u);
    // One row: top to the hole and hole to the bottom; each further row adds its pitch.
    EXPECT_EQ(cotas() - antes, bolts[0] == L'2' ? 2u : 3u);
  }
}

}  // namespace
