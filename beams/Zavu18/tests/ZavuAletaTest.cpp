// Type 4 on the elevation (the web's holes, bolt line, callout and dimensions), the fin plate
// beside the supporting section, and the shop details of the fin plate and the splice plate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvMarca.h"
#include "KvObjects18/members/KvChapa.h"
#include "Zavu18/connections/KvAletaEmenda.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/description/KvValidaViga.h"
#include "Zavu18/helpers/KvMembroViga.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "Zavu18/tests/ZavuAletaTeste.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"

namespace {

class ZavuAletaTest : public kvtest::Session {
 protected:
  ZavuAletaTest() : Session({L"KvObjects18", L"KV__MaterialList18"}) {}

  struct Furos {
    AcDbObjectId body, view2;
    double y = 0;
    AcGePoint3dArray bolts;
    std::vector<double> dims;
    std::vector<AcGeVector3d> holes;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> linhas;
    std::vector<AcDbObjectId> ligados;  // dimensions linked to the beam
    AcGePoint3d LT, LB, RT, RB;
  };

  // A welded I H x 150 x 9.5 x 6.3, 5000 long, its bottom at y = 0.
  Furos furos(const LigacaoAleta& c, const DadosAleta& d, bool fimB = false, int anota = 1,
              double H = 400) {
    ZavuListaTeste E, G, F;
    extremoAleta(E, c);
    dadosAleta(G, d);
    const std::wstring h = std::to_wstring(static_cast<int>(H));
    // A fin plate at end B copes every corner of the beam; end A alone has no copes.
    LigacaoAleta outra = c;
    if (!fimB) outra.codigo = 6;
    perfilAleta(F, h.c_str(), L"150", L"9.5", L"6.3", L"1", c, outra);
    const bool segunda = TextoInteiro(G.lista(), 28) == 1;
    CorpoTeste corpo;
    if (d.kind == 2) {
      const KvSecaoPerfil sp{.H = H, .B = 150, .tf = 9.5, .t = 6.3};
      corpo.body =
          append(MakeBeamMember(2, AcGePoint3d(0, H / 2, 0), KvObject::Direita, sp, 5000, 0, 0));
    } else if (d.kind == 7) {
      corpo = CorpoTeste::canal(AcGePoint3d(0, H / 2, 0), H, 150, 6.3, 5000, 0, segunda);
    } else {
      corpo = CorpoTeste::soldado(AcGePoint3d(0, H / 2, 0), H, 150, 9.5, 6.3, 5000, segunda);
    }
    Furos r;
    r.body = corpo.body;
    r.view2 = corpo.view2;
    const size_t d0 = modelSpace(AcDbDimension::desc()).size();
    const size_t l0 = modelSpace(AcDbLine::desc()).size();
    KvObject* body = nullptr;
    EXPECT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    body->GetLimitPointsOfFaces(r.LT, r.LB, r.RT, r.RB);
    if (fimB)
      DrawBeamWebBoltsEndB(E.lista(), G.lista(), body, F.lista(), 0, 0, r.y, corpo.view2, d.flags,
                           r.bolts, anota);
    else
      DrawBeamWebBoltsEndA(E.lista(), G.lista(), body, F.lista(), 0, 0, r.y, corpo.view2, d.flags,
                           r.bolts);
    AcDbObjectIdArray dims;
    body->RelativeDim(dims);
    body->close();
    for (int i = 0; i < dims.length(); ++i) r.ligados.push_back(dims[i]);
    r.dims = medidas(modelSpace(AcDbDimension::desc()), d0);
    const std::vector<AcDbObjectId> l = modelSpace(AcDbLine::desc());
    r.linhas = linhasDesenhadas(std::vector<AcDbObjectId>(l.begin() + l0, l.end()));
    r.holes = inicioDosFuros(corpo.body);
    return r;
  }

  // The supporting section at S and the fin plate of the end beside it.
  struct Aleta {
    AcDbObjectId support, fin;
    std::vector<LinhaLida> rows;
    std::vector<std::wstring> textos;  // single-line texts: the weld size
    AcGePoint3d LT, LB, RT, RB;
  };

  Aleta aleta(const LigacaoAleta& c, const DadosAleta& d, bool fimB, double y,
              const wchar_t* layout = L"1") {
    ZavuListaTeste E, G, F;
    extremoAleta(E, c);
    dadosAleta(G, d);
    perfilAleta(F, L"400", L"150", L"9.5", L"6.3", layout, c, c);
    const AcGePoint3d S(-1000, 0, 0);
    Aleta r;
    DrawWeldedISection(S, 500, TextoReal(E.lista(), 1), 16, TextoReal(E.lista(), 3), r.support, 1);
    const size_t listas = modelSpace(KvMaterialList::desc()).size();
    const size_t t0 = modelSpace(AcDbText::desc()).size();
    AcDbObjectId nenhuma;
    CCountMarca contador;
    contador.SetStartCount(const_cast<wchar_t*>(L"1"));
    AcGePoint3d onde;
    if (d.flags % 2 != 0) KvArxOpenLista(1, nenhuma, 0, L"", 1, contador, onde);
    if (fimB)
      DrawFinPlateEndB(S, E.lista(), G.lista(), y, r.support, r.fin, d.flags, 1);
    else
      DrawFinPlateEndA(S, E.lista(), G.lista(), y, r.support, r.fin, F.lista(), d.flags, 1);
    if (d.flags % 2 != 0) KvArxCloseLista();
    const std::vector<AcDbObjectId> ls = modelSpace(KvMaterialList::desc());
    if (ls.size() > listas) r.rows = linhasDaLista(ls);
    const std::vector<AcDbObjectId> ts = modelSpace(AcDbText::desc());
    for (size_t i = t0; i < ts.size(); ++i) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, ts[i], AcDb::kForRead) != Acad::eOk) continue;
      r.textos.push_back(t->textStringConst());
      t->close();
    }
    if (!r.fin.isNull()) cantosDe(r.fin, r.LT, r.LB, r.RT, r.RB);
    return r;
  }

  std::vector<std::wstring> mtextos(size_t desde) const {
    std::vector<std::wstring> v;
    const std::vector<AcDbObjectId> ids = modelSpace(AcDbMText::desc());
    for (const TextoDesenhado& t :
         textosDesenhados(std::vector<AcDbObjectId>(ids.begin() + desde, ids.end())))
      v.push_back(t.conteudo);
    return v;
  }
};

LigacaoAleta tipo4(const wchar_t* n, const wchar_t* o, const wchar_t* c2, const wchar_t* p) {
  LigacaoAleta c;
  c.codigo = 4;
  c.n = n;
  c.o = o;
  c.c2 = c2;
  c.p = p;
  return c;
}

TEST_F(ZavuAletaTest, WebHolesOneColumnCentredWithDimensionsBelow) {
  const Furos r = furos(tipo4(L"3", L"1", L"0", L"75"), DadosAleta{});
  ASSERT_NEAR(r.LB.y, 0, 1e-9);
  ASSERT_NEAR(r.LT.y, 400, 1e-9);
  EXPECT_NEAR(r.y, 275, 1e-6);
  ASSERT_EQ(r.holes.size(), 3u);
  std::vector<double> ys, zs;
  for (const AcGeVector3d& h : r.holes) zs.push_back(h.z);
  EXPECT_EQ(zs, std::vector<double>(3, 40));
  // The bolt line from one pitch below the last row up to 160 above the beam.
  ASSERT_EQ(r.linhas.size(), 1u);
  EXPECT_TRUE(r.linhas[0].first.isEqualTo(AcGePoint3d(r.LB.x + 40, 50, 0)));
  EXPECT_TRUE(r.linhas[0].second.isEqualTo(AcGePoint3d(r.LB.x + 40, 560, 0)));
  // End distance, top edge, two pitches, bottom edge; all linked to the beam.
  EXPECT_EQ(r.dims, (std::vector<double>{40, 125, 75, 75, 125}));
  EXPECT_EQ(r.ligados.size(), 5u);
  AcDbAlignedDimension* d = nullptr;
  ASSERT_EQ(acdbOpenObject(d, r.ligados[0], AcDb::kForWrite), Acad::eOk);
  EXPECT_NEAR(d->xLine1Point().y, 40, 1e-6) << "room equal above and below: h = yL - 85";
  EXPECT_NEAR(d->dimLinePoint().y, 55, 1e-6);
  d->close();
  ASSERT_EQ(r.bolts.length(), 1);
  EXPECT_EQ(r.bolts[0], AcGePoint3d(3, 16, 40));  // 12.5 + 6.3 + 15 = 33.8
}

TEST_F(ZavuAletaTest, WebHolesByColumnsAndPlacing) {
  struct Caso {
    const char* nome;
    LigacaoAleta c;
    const wchar_t* centra;
    double y1;
    std::vector<double> z;
    std::vector<double> dims;
  } casos[] = {
      {"two columns of 4: the gauge and one pitch",
       tipo4(L"4", L"0", L"1", L"70"),
       L"1",
       235,
       {40, 110, 40, 110},
       {40, 70, 165, 70, 165}},
      {"5 in two columns: centred on 2.5 rows, two drilled",
       tipo4(L"5", L"0", L"1", L"70"),
       L"1",
       200 + 0.75 * 70,
       {40, 110, 40, 110},
       {40, 70, 147.5, 70, 182.5}},
      {"item 8 not 1: 60 below the top",
       tipo4(L"3", L"1", L"0", L"75"),
       L"0",
       340,
       {40, 40, 40},
       {40, 60, 75, 75, 190}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    DadosAleta d;
    d.centra = k.centra;
    const Furos r = furos(k.c, d);
    EXPECT_NEAR(r.y, k.y1, 1e-6);
    std::vector<double> z;
    for (const AcGeVector3d& h : r.holes) z.push_back(h.z);
    EXPECT_EQ(z, k.z);
    EXPECT_EQ(r.dims, k.dims);
  }
}

TEST_F(ZavuAletaTest, WebHolesAtEndBAndOnAChannel) {
  // End B measures from the far end, between copes of tf at every corner; annotate 0 drills
  // and counts only.
  const Furos b = furos(tipo4(L"4", L"0", L"1", L"70"), DadosAleta{}, true, 1);
  std::vector<double> z;
  for (const AcGeVector3d& h : b.holes) z.push_back(h.z);
  EXPECT_EQ(z, (std::vector<double>{4960, 4890, 4960, 4890}));
  EXPECT_EQ(b.dims, (std::vector<double>{40, 70, 155.5, 70, 155.5}));
  ASSERT_EQ(b.linhas.size(), 1u);
  EXPECT_DOUBLE_EQ(b.linhas[0].first.x, b.RB.x - 40);
  const size_t textos = modelSpace(AcDbMText::desc()).size();
  const Furos s = furos(tipo4(L"4", L"0", L"1", L"70"), DadosAleta{}, true, 0);
  EXPECT_EQ(s.holes.size(), 4u);
  EXPECT_TRUE(s.dims.empty());
  EXPECT_TRUE(s.linhas.empty());
  EXPECT_EQ(modelSpace(AcDbMText::desc()).size(), textos);
  EXPECT_EQ(s.bolts.length(), 1);
  // An even list flag: everything drawn, no bolts; the second view gets the holes, in its own
  // orientation again afterwards.
  DadosAleta par;
  par.flags = 0;
  par.segunda = L"1";
  const Furos p = furos(tipo4(L"3", L"1", L"0", L"75"), par);
  EXPECT_EQ(p.bolts.length(), 0);
  EXPECT_EQ(p.dims.size(), 5u);
  EXPECT_EQ(numeroDeFuros(p.view2), 3);
  AcGePoint3d V0, V1, V2, V3;
  cantosDe(p.view2, V0, V1, V2, V3);
  KvObject* v = nullptr;
  ASSERT_EQ(acdbOpenObject(v, p.view2, AcDb::kForRead), Acad::eOk);
  AcGePoint3d inicio;
  v->StartPoint(inicio);
  v->close();
  EXPECT_NEAR(inicio.x, 5000, 1e-6) << "still reversed as the driver left it";

  // The channels' runs start from their outline's reference origin and still cross the web:
  // one hole a row.
  for (int kind : {2, 7}) {
    SCOPED_TRACE(kind);
    DadosAleta canal;
    canal.kind = kind;
    const Furos u = furos(tipo4(L"3", L"1", L"0", L"75"), canal);
    EXPECT_EQ(u.holes.size(), 3u);
    ASSERT_EQ(u.bolts.length(), 1);
    EXPECT_EQ(u.bolts[0], AcGePoint3d(3, 16, 40));
  }
}

TEST_F(ZavuAletaTest, FinPlateSizes) {
  struct Caso {
    const char* nome;
    LigacaoAleta c;
    double Hf, l0, Lf;
  } casos[] = {
      {"one column: 2e + g", tipo4(L"3", L"1", L"0", L"70"), 464, 93, 110},
      {"two columns: + p", tipo4(L"4", L"0", L"1", L"70"), 464, 93, 180},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    ZavuListaTeste E, G;
    extremoAleta(E, k.c);
    dadosAleta(G, DadosAleta{});
    KvAleta a;
    ASSERT_TRUE(FinPlateSizes(E.lista(), G.lista(), a));
    EXPECT_DOUBLE_EQ(a.Hf, k.Hf);
    EXPECT_DOUBLE_EQ(a.l0, k.l0);
    EXPECT_DOUBLE_EQ(a.Lf, k.Lf);
  }
  // A wide flange: the overhang governs; type 3 takes the fin-side group.
  LigacaoAleta largo = tipo4(L"3", L"1", L"0", L"70");
  largo.Bs = L"400";
  ZavuListaTeste E, G;
  extremoAleta(E, largo);
  dadosAleta(G, DadosAleta{});
  KvAleta a;
  ASSERT_TRUE(FinPlateSizes(E.lista(), G.lista(), a));
  EXPECT_DOUBLE_EQ(a.Lf, 193);
  LigacaoAleta emenda;
  ZavuListaTeste E3;
  extremoAleta(E3, emenda);
  ASSERT_TRUE(FinPlateSizes(E3.lista(), G.lista(), a));
  EXPECT_EQ(a.n, 3);
  EXPECT_EQ(a.d, 20);
  EXPECT_DOUBLE_EQ(a.e, 35);
  EXPECT_DOUBLE_EQ(a.Lf, 100);  // 2 x 35 + 30
  LigacaoAleta outra;
  outra.codigo = 1;
  ZavuListaTeste E1;
  extremoAleta(E1, outra);
  EXPECT_FALSE(FinPlateSizes(E1.lista(), G.lista(), a));

  EXPECT_EQ(FinWeldSize(10, 12.5), 10);
  EXPECT_EQ(FinWeldSize(10, 9.5), 9);
  EXPECT_EQ(FinWeldSize(8.9, 8.99), 8);
}

TEST_F(ZavuAletaTest, FinPlateBesideTheWebClippedWeldedAndListed) {
  LigacaoAleta c = tipo4(L"3", L"1", L"0", L"70");
  const Aleta r = aleta(c, DadosAleta{}, false, 75);
  ASSERT_FALSE(r.fin.isNull());
  // 2 off the web's face, centred between the flanges.
  EXPECT_NEAR(r.LB.x, -1000 + 5 + 2, 1e-6);
  EXPECT_NEAR(r.RB.x - r.LB.x, 110, 1e-6);
  EXPECT_NEAR(r.LB.y, -232, 1e-6);
  EXPECT_NEAR(r.LT.y, 232, 1e-6);
  std::vector<double> z;
  for (const AcGeVector3d& h : inicioDosFuros(r.fin)) z.push_back(h.z);
  EXPECT_EQ(z, std::vector<double>(3, 40));
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, r.fin, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(o->numCortes(), 2);
  o->close();
  EXPECT_EQ(r.textos, std::vector<std::wstring>{L"10"}) << "weld size of tws 10 and t 12.5";
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].perfil, L"Ch");
  EXPECT_EQ(r.rows[0].dimensoes, L"12.50x464.00");
  EXPECT_EQ(r.rows[0].q, 1);
  EXPECT_DOUBLE_EQ(r.rows[0].comprimento, 110);

  // A wide flange: flush with the flange tips; shared ends list two; t 9.5 welds 9.
  c.Bs = L"400";
  c.t = L"9.5";
  const Aleta w = aleta(c, DadosAleta{}, false, 75, L"0");
  EXPECT_NEAR(w.RB.x, -1000 + 200, 1e-6);
  EXPECT_EQ(w.textos, std::vector<std::wstring>{L"9"});
  ASSERT_EQ(w.rows.size(), 1u);
  EXPECT_EQ(w.rows[0].q, 2);
}

TEST_F(ZavuAletaTest, FinPlateAtEndBIsLeftOfTheWeb) {
  LigacaoAleta c = tipo4(L"4", L"0", L"1", L"70");
  const Aleta r = aleta(c, DadosAleta{}, true, 75, L"0");
  ASSERT_FALSE(r.fin.isNull());
  EXPECT_NEAR(r.RB.x, -1000 - 5 - 2, 1e-6);
  EXPECT_NEAR(r.RB.x - r.LB.x, 180, 1e-6);
  // The columns e and e + p from the free end (the plate's start in this view), as at end A,
  // not from the web: the beam's holes, e from its end, meet them with the beam's end g short
  // of the web.
  std::vector<double> z;
  for (const AcGeVector3d& h : inicioDosFuros(r.fin)) z.push_back(h.z);
  EXPECT_EQ(z, (std::vector<double>{40, 110, 40, 110}));
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].q, 1) << "end B lists its own plate only";
  DadosAleta par;
  par.flags = 0;
  const size_t marcas = modelSpace(KvMarca::desc()).size();
  const Aleta s = aleta(c, par, true, 75);
  EXPECT_EQ(numeroDeFuros(s.fin), 4);
  EXPECT_EQ(s.textos.size(), 1u);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), marcas);

  // A plate that reads but cannot be written (its layer locked): no holes, no clips, listed.
  AcDbLayerTableRecord* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, addLayer(L"VISTA-CHAPA"), AcDb::kForWrite), Acad::eOk);
  l->setIsLocked(true);
  l->close();
  const Aleta t = aleta(c, DadosAleta{}, true, 75);
  ASSERT_FALSE(t.fin.isNull());
  EXPECT_EQ(numeroDeFuros(t.fin), 0);
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, t.fin, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(o->numCortes(), 0);
  o->close();
  EXPECT_EQ(t.rows.size(), 1u);
}

TEST_F(ZavuAletaTest, FinPlateDetailReadsTheLinkedHoles) {
  struct Caso {
    const char* nome;
    LigacaoAleta c;
    std::vector<double> dims;
  } casos[] = {
      // Top edge to the first row, pitches, to the bottom, overall; edge to the column, the
      // column to the far edge, overall; the two clips.
      {"one column: no gauge, the last edge from that column",
       tipo4(L"3", L"1", L"0", L"70"),
       {157, 70, 70, 167, 464, 40, 70, 110, 15, 15}},
      {"two columns: the gauge",
       tipo4(L"4", L"0", L"1", L"70"),
       {157, 70, 237, 464, 40, 70, 70, 180, 15, 15}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    LigacaoAleta c = k.c;
    c.t = L"9.5";
    const Aleta f = aleta(c, DadosAleta{}, false, 75);
    ZavuListaTeste E, G;
    extremoAleta(E, c);
    dadosAleta(G, DadosAleta{});
    const size_t d0 = modelSpace(AcDbDimension::desc()).size();
    const size_t t0 = modelSpace(AcDbMText::desc()).size();
    const size_t chapas = modelSpace(KvChapa::desc()).size();
    DrawFinPlateDetail(AcGePoint3d(0, -3000, 0), E.lista(), G.lista(), f.fin);
    const std::vector<AcDbObjectId> novas = modelSpace(KvChapa::desc());
    ASSERT_EQ(novas.size(), chapas + 1);
    EXPECT_EQ(numeroDeFuros(novas.back()), numeroDeFuros(f.fin));
    EXPECT_EQ(medidas(modelSpace(AcDbDimension::desc()), d0), k.dims);
    const std::vector<std::wstring> t = mtextos(t0);
    EXPECT_NE(std::find(t.begin(), t.end(), L"CH. 9.5"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), L"18"), t.end()) << "hole 16 + 2";
  }
  // No fin plate to link: no holes to read, the outline and the label only.
  ZavuListaTeste E, G;
  extremoAleta(E, tipo4(L"3", L"1", L"0", L"70"));
  dadosAleta(G, DadosAleta{});
  const size_t d0 = modelSpace(AcDbDimension::desc()).size();
  const size_t t0 = modelSpace(AcDbMText::desc()).size();
  DrawFinPlateDetail(AcGePoint3d(0, -5000, 0), E.lista(), G.lista(), AcDbObjectId::kNull);
  EXPECT_EQ(medidas(modelSpace(AcDbDimension::desc()), d0),
            (std::vector<double>{464, 110, 15, 15}));
  EXPECT_EQ(mtextos(t0), std::vector<std::wstring>{L"CH. 12.5"});
}

TEST_F(ZavuAletaTest, SplicePlateDetailDimensionsBothGroupsOrTheFinSideOnly) {
  struct Caso {
    const char* nome;
    LigacaoAleta c;
    std::vector<double> dims;
    int chamadas;
  };
  LigacaoAleta aparafusada;
  LigacaoAleta soldada;
  soldada.w = L"1";
  soldada.oA = L"0";
  LigacaoAleta vazia = soldada;
  vazia.nB = L"0";
  vazia.pB = L"40";  // Hp = 2 eB - pB = 30
  const Caso casos[] = {
      // Fin side: top to the first row, pitches, to the bottom, overall; edge and overall
      // along the bottom. Beam side: top to its first row, its pitch, to the bottom, and its
      // edge from the right.
      {"bolted to the web", aparafusada, {35, 75, 75, 35, 220, 35, 160, 75, 70, 75, 40}, 2},
      {"welded: the fin side only", soldada, {35, 75, 75, 35, 220, 35, 175}, 1},
      {"no holes at all: outline and label", vazia, {30, 175}, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    ZavuListaTeste E, G, F;
    extremoAleta(E, k.c);
    DadosAleta dados;
    dados.flags = 0;
    dadosAleta(G, dados);
    perfilAleta(F, L"300", L"150", L"9.5", L"6.3", L"1", k.c, k.c);
    const CorpoTeste corpo =
        CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, false);
    KvObject* body = nullptr;
    ASSERT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    double y = 0, a = 0;
    AcDbObjectId plate;
    AcGePoint3dArray bolts;
    DrawSplicePlateEndA(E.lista(), body, G.lista(), F.lista(), y, plate, a, 0, bolts);
    body->close();
    const size_t d0 = modelSpace(AcDbDimension::desc()).size();
    const size_t t0 = modelSpace(AcDbMText::desc()).size();
    DrawSplicePlateDetail(AcGePoint3d(0, -3000, 0), E.lista(), G.lista(), plate);
    EXPECT_EQ(medidas(modelSpace(AcDbDimension::desc()), d0), k.dims);
    const std::vector<std::wstring> t = mtextos(t0);
    EXPECT_NE(std::find(t.begin(), t.end(), L"CH. 12.5"), t.end());
    EXPECT_EQ(std::count(t.begin(), t.end(), L"%%c"), k.chamadas);
  }
}

TEST_F(ZavuAletaTest, DescriptionCheckTakesTheFinPlateItemsAndRefusesTheBoxes) {
  // Item n of the description's profile (2), its shared end sub-list (7) or its beam data (3).
  auto item = [](resbuf* d, int lista, int n) { return ItemViga(Lista(d, lista), n); };
  auto extremo = [](resbuf* d, int n) { return ItemViga(Lista(Lista(d, 2), 7), n); };
  // A text item turned into a 16-bit integer.
  auto inteiro = [](resbuf* rb) {
    std::free(rb->resval.rstring);
    rb->restype = RTSHORT;
    rb->resval.rint = 1;
  };
  struct Caso {
    const char* nome;
    int codigo, kind;
    std::function<void(resbuf*)> muda;
    const wchar_t* mensagem;  // null: accepted
  };
  const Caso casos[] = {
      {"type 3 on a welded I", 3, 1, nullptr, nullptr},
      {"type 4 on a rolled channel", 4, 7, nullptr, nullptr},
      {"type 3 on a box", 3, 3, nullptr,
       L"ligação das extremidades, item 12: chapa de ligação na alma num perfil caixa"},
      {"type 4 on a lipped box", 4, 4, nullptr, L"item 12: chapa de ligação na alma"},
      {"type 3 without its fin-side bolt count", 3, 1, [&](resbuf* d) { inteiro(extremo(d, 31)); },
       L"ligação das extremidades, item 31: esperado um texto"},
      {"type 4 without its two-column flag", 4, 1, [&](resbuf* d) { inteiro(extremo(d, 35)); },
       L"ligação das extremidades, item 35: esperado um texto"},
      {"type 4: the allowance must be a real", 4, 1,
       [&](resbuf* d) {
         resbuf* rb = item(d, 3, 12);
         rb->restype = RTSHORT;
         rb->resval.rint = 30;
       },
       L"dados da viga, item 12: esperado um número real"},
      {"type 3: the two-plate flag must be a text", 3, 1,
       [&](resbuf* d) { inteiro(item(d, 3, 13)); }, L"dados da viga, item 13: esperado um texto"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    ZavuListaTeste d;
    VigaTeste v;
    v.kind = k.kind;
    v.ambos.codigo = k.codigo;
    DescricaoVigaTeste(d, v);
    if (k.muda) k.muda(d.lista());
    kved::clearTranscript();
    EXPECT_EQ(ValidateBeamDescription(d.lista()), k.mensagem == nullptr);
    const std::wstring t = kved::transcript();
    if (k.mensagem == nullptr) {
      EXPECT_EQ(t, L"");
    } else {
      EXPECT_NE(t.find(k.mensagem), std::wstring::npos) << kvwin::toUtf8(t);
    }
  }
}

}  // namespace
