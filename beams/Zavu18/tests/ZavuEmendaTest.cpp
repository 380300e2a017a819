// The splice plate of type 3 on the elevation and in the view from below: sizes by the column
// flags, holes, lines, callouts, notes, weld symbol, mark, row and bolt summary at both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvMarca.h"
#include "KvObjects18/members/KvChapa.h"
#include "Zavu18/connections/KvAletaEmenda.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/connections/KvLigacoesViga.h"
#include "Zavu18/tests/ZavuAletaTeste.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "win/Codepage.h"

namespace {

// Draws the type 3 splice plate on a fresh welded beam and checks what the drawers leave in the
// drawing. Most tests go through desenha, which builds the argument lists, counts the entities
// already in model space, runs the end A or end B drawer, and copies only the new texts, lines,
// marks and rows into a Resultado. Expected places are then worked out from the corners of the
// beam and the plate, so they hold wherever the beam stands. The size and bolt-length tests call
// the calculations directly, and the last two tests call the plan drawers and the whole
// end-connection step themselves.
class ZavuEmendaTest : public kvtest::Session {
 protected:
  ZavuEmendaTest() : Session({L"KvObjects18", L"KV__MaterialList18"}) {}

  // Everything is copied out of the entities, so a test can read it after the beam and the list
  // are closed. The corners mean something only when plate is not null.
  struct Resultado {
    AcDbObjectId plate;
    // Outputs of the drawer: y is the height of the first fin-side row, a the length of plate
    // lying over the beam.
    double y = 0, a = 0;
    AcGePoint3dArray bolts;
    std::vector<TextoDesenhado> textos;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> linhas;
    std::vector<LinhaLida> rows;
    size_t marcas = 0;
    AcGePoint3d LT, LB, RT, RB;      // the beam's
    AcGePoint3d pLT, pLB, pRT, pRB;  // the plate's
  };

  // Welded I 300 x 150 x 9.5 x 6.3, 5000 long, at the origin; layout "0" shares the sub-list.
  Resultado desenha(const LigacaoAleta& c, const DadosAleta& d, bool fimB = false,
                    const wchar_t* layout = L"1", AcGeVector3d D = AcGeVector3d(0, 0, 0),
                    const wchar_t* H = L"300") {
    // E describes the connection, G the drawing data and F the profile. F receives c for both
    // ends, so end A and end B runs start from the same connection.
    ZavuListaTeste E, G, F;
    extremoAleta(E, c);
    dadosAleta(G, d);
    perfilAleta(F, H, L"150", L"9.5", L"6.3", layout, c, c);
    // The depth is read back from item 2 of F, so the body drawn and the depth the drawer is told
    // cannot differ when a test passes another H.
    const CorpoTeste corpo = CorpoTeste::soldado(AcGePoint3d(0, 0, 0), TextoReal(F.lista(), 2), 150,
                                                 9.5, 6.3, 5000, false);
    // Counts taken before drawing. Tests call this several times in one session and earlier
    // entities stay, so whatever lies past these counts belongs to this run. This relies on
    // modelSpace giving entities in the order they were added.
    const size_t t0 = modelSpace(AcDbMText::desc()).size();
    const size_t l0 = modelSpace(AcDbLine::desc()).size();
    const size_t m0 = modelSpace(KvMarca::desc()).size();
    const size_t listas = modelSpace(KvMaterialList::desc()).size();
    AcDbObjectId nenhuma;
    CCountMarca contador;
    contador.SetStartCount(const_cast<wchar_t*>(L"1"));
    AcGePoint3d onde;
    // Only an odd flags value asks for marks and rows. The list has to be open before the drawer
    // runs, and the same test closes it below before the rows are read.
    if (d.flags % 2 != 0) KvArxOpenLista(1, nenhuma, 0, L"", 1, contador, onde);
    Resultado r;
    KvObject* body = nullptr;
    EXPECT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    body->GetLimitPointsOfFaces(r.LT, r.LB, r.RT, r.RB);
    if (fimB)
      DrawSplicePlateEndB(E.lista(), body, G.lista(), F.lista(), r.y, r.plate, r.a, D, d.flags,
                          r.bolts);
    else
      DrawSplicePlateEndA(E.lista(), body, G.lista(), F.lista(), r.y, r.plate, r.a, d.flags,
                          r.bolts);
    body->close();
    if (d.flags % 2 != 0) KvArxCloseLista();
    const std::vector<AcDbObjectId> t = modelSpace(AcDbMText::desc());
    r.textos = textosDesenhados(std::vector<AcDbObjectId>(t.begin() + t0, t.end()));
    const std::vector<AcDbObjectId> l = modelSpace(AcDbLine::desc());
    r.linhas = linhasDesenhadas(std::vector<AcDbObjectId>(l.begin() + l0, l.end()));
    r.marcas = modelSpace(KvMarca::desc()).size() - m0;
    const std::vector<AcDbObjectId> ls = modelSpace(KvMaterialList::desc());
    // With no new list entity the rows stay empty, rather than being taken from the list of an
    // earlier run.
    if (ls.size() > listas) r.rows = linhasDaLista(ls);
    if (!r.plate.isNull()) cantosDe(r.plate, r.pLT, r.pLB, r.pRT, r.pRB);
    return r;
  }

  // Compares the whole content, so a callout with a wrong count or diameter is not found.
  static bool temTexto(const Resultado& r, const std::wstring& s) {
    for (const TextoDesenhado& t : r.textos)
      if (t.conteudo == s) return true;
    return false;
  }
};

TEST_F(ZavuEmendaTest, SizesFollowTheColumnFlags) {
  struct Caso {
    const char* nome;
    LigacaoAleta c;
    double a, b, Hp;
    int filasA, filasB;
  };
  // Starts from the default connection and lets the case change only the fields it is about.
  auto com = [](auto muda) {
    LigacaoAleta c;
    muda(c);
    return c;
  };
  // e0 = (200 - 10) / 2 + 5 = 100; GB = (nB / (cB + 1) - 1) pB + 2 eB.
  const Caso casos[] = {
      {"one fin-side column of 3: b = 2 eB + 5", com([](LigacaoAleta&) {}), 85, 75, 220, 2, 3},
      {"two fin-side columns of 4: b = 2 eB + pB + 5", com([](LigacaoAleta& c) {
         // Here Hp comes from the beam side: GB = (4 / 2 - 1) 75 + 70 = 145, while two beam-side
         // rows need 70 + 2 x 40 = 150, and the larger one wins.
         c.oB = L"0";
         c.cB = L"1";
         c.nB = L"4";
       }),
       85, 150, 150, 2, 2},
      {"two beam-side columns: a = 2 eA + pA + 5, GA governs", com([](LigacaoAleta& c) {
         // Eight bolts in two columns make four rows: GA = 3 x 70 + 80 = 290, above GB = 2 x 75 +
         // 70 = 220.
         c.oA = L"0";
         c.cA = L"1";
         c.nA = L"8";
       }),
       155, 75, 290, 4, 3},
      {"welded: a = e0, Hp = GB", com([](LigacaoAleta& c) {
         // With the weld the eight beam-side bolts no longer affect the height, so Hp stays at GB
         // = 220. filasA still answers 8 / 2 = 4, because it does not look at the weld.
         c.oA = L"0";
         c.w = L"1";
         c.nA = L"8";
       }),
       100, 75, 220, 4, 3},
      // Both flags 1 (or both 0) disagree on rows and centring, as the description asks.
      {"both fin-side flags: rows by the one-column flag", com([](LigacaoAleta& c) {
         // The width and height follow cB, which gives two columns and b = 70 + 75 + 5 = 150,
         // while filasB follows oB, still 1, and counts all four bolts as rows.
         c.cB = L"1";
         c.nB = L"4";
       }),
       85, 150, 150, 2, 4},
      {"a flag of 2 counts as not one column", com([](LigacaoAleta& c) { c.oB = L"2"; }), 85, 75,
       220, 2, 1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    ZavuListaTeste E;
    extremoAleta(E, k.c);
    const KvEmenda s = SplicePlateSizes(E.lista());
    EXPECT_DOUBLE_EQ(s.e0, 100);
    EXPECT_DOUBLE_EQ(s.a, k.a);
    EXPECT_DOUBLE_EQ(s.b, k.b);
    EXPECT_DOUBLE_EQ(s.W, k.a + k.b);
    EXPECT_DOUBLE_EQ(s.Hp, k.Hp);
    // The row counts use whole-number division: with oB at 2, three bolts count as two columns and
    // 3 / 2 gives one row, although Hp is still that of three.
    EXPECT_EQ(s.filasA(), k.filasA);
    EXPECT_EQ(s.filasB(), k.filasB);
  }
}

// End A takes 2 t + d + 10 + tw and end B the same without tw; the result goes to the next
// multiple of ten strictly above it. So 16 + 16 + 10 + 6 = 48 gives 50, but an exact 24 + 26 + 10
// = 60 gives 70.
TEST_F(ZavuEmendaTest, BoltLengthsRoundPastTheNextTen) {
  EXPECT_DOUBLE_EQ(SpliceBoltLengthA(8, 16, 6), 50);  // 48
  EXPECT_DOUBLE_EQ(SpliceBoltLengthB(8, 16), 50);     // 42
  EXPECT_DOUBLE_EQ(SpliceBoltLengthB(12, 26), 70);    // exactly 60
  EXPECT_DOUBLE_EQ(SpliceBoltLengthA(10, 14, 16), 70);
  EXPECT_DOUBLE_EQ(WebBoltLength(10, 6.3), 40);  // 31.3, no diameter
  ZavuListaTeste F;
  LigacaoAleta c;
  perfilAleta(F, L"300", L"150", L"9.5", L"6", L"1", c, c);
  double m = 0;
  // Case 1 gives the single web of 6, and case 6 gives two webs plus 20, or 32. Cases 3 and 4 have
  // no term and return false, so the result must be checked before m is used.
  EXPECT_TRUE(WebBoltTerm(F.lista(), 1, m));
  EXPECT_DOUBLE_EQ(m, 6);
  EXPECT_TRUE(WebBoltTerm(F.lista(), 6, m));
  EXPECT_DOUBLE_EQ(m, 2 * 6 + 20);
  EXPECT_FALSE(WebBoltTerm(F.lista(), 3, m));
  EXPECT_FALSE(WebBoltTerm(F.lista(), 4, m));
}

TEST_F(ZavuEmendaTest, EndAPlateHolesAndAnnotations) {
  LigacaoAleta c;  // fin side one column of 3, pitch 75; beam side one column of 2, pitch 70
  DadosAleta d;
  const Resultado r = desenha(c, d);
  ASSERT_FALSE(r.plate.isNull());
  // b beyond the beam's end, a over it, centred on the beam's height.
  EXPECT_NEAR(r.pLB.x, r.LB.x - 75, 1e-6);
  EXPECT_NEAR(r.pRB.x, r.LB.x + 85, 1e-6);
  EXPECT_NEAR(r.pLB.y - r.LB.y, (300 - 220) / 2.0, 1e-6);
  EXPECT_DOUBLE_EQ(r.a, 85);
  const double mid = (r.pLT.y + r.pLB.y) / 2;
  // Three rows 75 apart about mid-height stand at mid + 75, mid and mid - 75, and y reports the
  // highest.
  EXPECT_NEAR(r.y, mid + 75, 1e-6) << "first fin-side row, the group centred";

  // Three fin-side holes eB from the plate's start, pB apart; two beam-side eA from its end.
  std::vector<double> zB, zA, yB;
  for (const AcGeVector3d& h : inicioDosFuros(r.plate)) {
    // z runs along the plate from its fin-side start. The fin-side holes lie at 35 and the
    // beam-side ones at 160 - 40 = 120, so any limit between those two values separates the
    // groups.
    if (h.z < 85) {
      zB.push_back(h.z);
      yB.push_back(h.y);
    } else {
      zA.push_back(h.z);
    }
  }
  EXPECT_EQ(zB, std::vector<double>(3, 35));
  EXPECT_EQ(zA, std::vector<double>(2, 160 - 40));
  ASSERT_EQ(yB.size(), 3u);
  // The differences are positive because the holes are cut from the top row down, which matches y
  // being the top row.
  EXPECT_NEAR(yB[0] - yB[1], 75, 1e-6);
  EXPECT_NEAR(yB[1] - yB[2], 75, 1e-6);
  EXPECT_NEAR((yB[0] + yB[2]) / 2, 110, 1e-6) << "centred on Hp 220";

  // Both bolt lines rise from mid-height to 20 above the plate.
  ASSERT_EQ(r.linhas.size(), 2u);
  // The fin-side line comes first and the beam-side line second; the other tests rely on the same
  // order.
  EXPECT_EQ(r.linhas[0].first, AcGePoint3d(r.pLT.x + 35, mid, 0));
  EXPECT_EQ(r.linhas[0].second, AcGePoint3d(r.pLT.x + 35, r.pLT.y + 20, 0));
  EXPECT_EQ(r.linhas[1].second, AcGePoint3d(r.pRT.x - 40, r.pLT.y + 20, 0));
  // Callouts verbatim; notes of height 25, colour 4, beside the callouts.
  EXPECT_TRUE(temTexto(r, L"3 paraf. %%c20"));
  EXPECT_TRUE(temTexto(r, L"2 paraf. %%c16"));
  // The bolt lines end 20 above the plate, so taking off 20 puts both notes level with the plate's
  // top.
  for (const TextoDesenhado& t : r.textos) {
    if (t.conteudo == L"NOTA ALETA") {
      EXPECT_DOUBLE_EQ(t.altura, 25);
      EXPECT_EQ(t.cor, 4);
      EXPECT_EQ(t.onde, AcGePoint3d(r.pLT.x + 35 - 320, r.pLT.y + 20 - 20, 0));
    }
    if (t.conteudo == L"NOTA VIGA") {
      EXPECT_EQ(t.onde, AcGePoint3d(r.pRT.x - 40 + 180, r.pLT.y + 20 - 20, 0));
    }
  }
  // The loop above passes when a note is absent, so these two checks are what require the notes to
  // exist.
  EXPECT_TRUE(temTexto(r, L"NOTA ALETA"));
  EXPECT_TRUE(temTexto(r, L"NOTA VIGA"));

  // One row and both groups: end-A length 2 t + d + 10 + tw.
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].perfil, L"Ch");
  EXPECT_EQ(r.rows[0].dimensoes, L"12.50x220.00");
  EXPECT_EQ(r.rows[0].q, 1);
  EXPECT_DOUBLE_EQ(r.rows[0].comprimento, 160);
  EXPECT_EQ(r.marcas, 1u);
  // Each entry packs count, diameter and length into x, y and z, with the beam side first. For the
  // first, 25 + 16 + 10 + 6.3 = 57.3 rounds to 60.
  ASSERT_EQ(r.bolts.length(), 2);
  EXPECT_EQ(r.bolts[0], AcGePoint3d(2, 16, 60));  // 57.3
  EXPECT_EQ(r.bolts[1], AcGePoint3d(3, 20, 70));  // 61.3
}

TEST_F(ZavuEmendaTest, TwoColumnsWeldedAndPlacedBelowTheTop) {
  LigacaoAleta c;
  c.oB = L"0";
  c.cB = L"1";
  c.nB = L"4";
  c.oA = L"0";
  c.w = L"1";
  c.eB = L"35";
  c.pB = L"80";
  DadosAleta d;
  // With centring off, the height is set from the beam's top by abaixoDoTopo instead of from
  // mid-depth.
  d.centra = L"0";
  d.abaixoDoTopo = 60;
  const size_t polilinhas = modelSpace(AcDbPolyline::desc()).size();
  const Resultado r = desenha(c, d);
  ASSERT_FALSE(r.plate.isNull());
  // GB = (2 - 1) 80 + 70 = 150; y0 = top - 60 - Hp + eB for the welded plate.
  EXPECT_NEAR(r.pLB.y, r.LT.y - 60 - 150 + 35, 1e-6);
  // Two rows of two holes at eB and eB + pB; no beam-side holes.
  std::vector<double> z;
  // The order 35, 115, 35, 115 shows the holes cut row by row, both columns of a row before the
  // next one.
  for (const AcGeVector3d& h : inicioDosFuros(r.plate)) z.push_back(h.z);
  EXPECT_EQ(z, (std::vector<double>{35, 115, 35, 115}));
  // One bolt line, one callout, one note; the weld symbol at the beam-side edge's mid-height.
  EXPECT_EQ(r.linhas.size(), 1u);
  EXPECT_FALSE(temTexto(r, L"NOTA VIGA"));
  EXPECT_TRUE(temTexto(r, L"4 paraf. %%c20"));
  // The symbol is recognised by a vertex of any new polyline at the middle of the right-hand edge,
  // 75 up a plate 150 high.
  bool solda = false;
  const std::vector<AcDbObjectId> ps = modelSpace(AcDbPolyline::desc());
  EXPECT_GT(ps.size(), polilinhas);
  for (size_t i = polilinhas; i < ps.size(); ++i) {
    AcDbPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, ps[i], AcDb::kForRead), Acad::eOk);
    AcGePoint3d v;
    for (unsigned j = 0; j < p->numVerts(); ++j) {
      p->getPointAt(j, v);
      if (v.isEqualTo(AcGePoint3d(r.pRB.x, r.pRB.y + 75, 0))) solda = true;
    }
    p->close();
  }
  EXPECT_TRUE(solda);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].dimensoes, L"12.50x150.00");
  // The group count varies: a welded beam side adds no entry, so the fin side moves to index 0.
  // Code reading the summary cannot tell the groups apart by index alone.
  ASSERT_EQ(r.bolts.length(), 1) << "no beam-side entry";
  EXPECT_EQ(r.bolts[0], AcGePoint3d(4, 20, 70));
}

TEST_F(ZavuEmendaTest, CentredPlateTallerThanTheBeamSticksOutEqually) {
  LigacaoAleta c;
  c.nB = L"8";  // GB = 7 x 75 + 70 = 595
  const Resultado r = desenha(c, DadosAleta{}, false, L"1", AcGeVector3d(0, 0, 0), L"400");
  ASSERT_FALSE(r.plate.isNull());
  EXPECT_NEAR(r.LB.y - r.pLB.y, r.pLT.y - r.LT.y, 1e-6);
  EXPECT_NEAR(r.LB.y - r.pLB.y, (595 - 400) / 2.0, 1e-6);
}

// Layout "0" gives both ends one sub-list. End A then lists the plates of both ends, 1 x 2 = 2 or
// 2 x 2 = 4, and end B must add neither mark nor row, or the plates would be counted twice.
TEST_F(ZavuEmendaTest, SharedEndsListOnceForBoth) {
  struct Caso {
    const char* nome;
    const wchar_t* duas;
    bool fimB;
    size_t rows;
    int q;
  } casos[] = {
      {"end A of both", L"0", false, 1, 2},
      {"end A of both, two plates", L"1", false, 1, 4},
      {"end B of both: no mark or row", L"1", true, 0, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    LigacaoAleta c;
    DadosAleta d;
    d.duas = k.duas;
    const Resultado r = desenha(c, d, k.fimB, L"0");
    EXPECT_EQ(r.rows.size(), k.rows);
    EXPECT_EQ(r.marcas, k.rows);
    if (!r.rows.empty()) {
      EXPECT_EQ(r.rows[0].q, k.q);
    }
    // Both bolt groups all the same; end B's length has no web term: 2 t + d + 10.
    ASSERT_EQ(r.bolts.length(), 2);
    // The lengths before rounding differ, 57.3 at end A and 51 at end B, but both round to 60. On
    // the fin side the web term does show: 61.3 gives 70 and 55 gives 60. End B still returns its
    // bolts although it lists no plate.
    EXPECT_EQ(r.bolts[0], AcGePoint3d(2, 16, k.fimB ? 60 : 60));
    EXPECT_EQ(r.bolts[1], AcGePoint3d(3, 20, k.fimB ? 60 : 70));
  }
}

// The plate is left at the unscaled end while its lines, notes and mark are already shifted by D.
// The caller must move the plate by the same D afterwards, or the two come apart.
TEST_F(ZavuEmendaTest, EndBIsMirroredAndItsAnnotationsShiftedByD) {
  LigacaoAleta c;
  const AcGeVector3d D(-2500, 0, 0);
  DadosAleta d;
  const Resultado r = desenha(c, d, true, L"1", D);
  ASSERT_FALSE(r.plate.isNull());
  // a over the beam, b beyond its right end, drawn at the unscaled end (the driver moves it).
  EXPECT_NEAR(r.pLB.x, r.RB.x - 85, 1e-6);
  EXPECT_NEAR(r.pRB.x, r.RB.x + 75, 1e-6);
  // Holes at the same distances from the fin side and from the beam side.
  std::vector<double> z;
  for (const AcGeVector3d& h : inicioDosFuros(r.plate)) z.push_back(h.z);
  // These are the same z values as at end A, so z is still measured from the fin side, which is
  // now on the right.
  EXPECT_EQ(z, (std::vector<double>{35, 35, 35, 120, 120}));
  ASSERT_EQ(r.linhas.size(), 2u);
  EXPECT_EQ(r.linhas[0].second, AcGePoint3d(r.pRT.x - 35, r.pLT.y + 20, 0) + D);
  EXPECT_EQ(r.linhas[1].second, AcGePoint3d(r.pLT.x + 40, r.pLT.y + 20, 0) + D);
  for (const TextoDesenhado& t : r.textos) {
    if (t.conteudo == L"NOTA ALETA") {
      // The offsets belong to the side of the plate and not to the group: +180 on the right and
      // -320 on the left, so the two notes swap offsets compared with end A.
      EXPECT_EQ(t.onde, AcGePoint3d(r.pRT.x - 35 + 180, r.pLT.y, 0) + D);
    }
    if (t.conteudo == L"NOTA VIGA") {
      EXPECT_EQ(t.onde, AcGePoint3d(r.pLT.x + 40 - 320, r.pLT.y, 0) + D);
    }
  }
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].q, 1);
  KvMarca* m = nullptr;
  // Marks of earlier runs may still be there, and the last one is the one just drawn.
  const std::vector<AcDbObjectId> marcas = modelSpace(KvMarca::desc());
  ASSERT_FALSE(marcas.empty());
  ASSERT_EQ(acdbOpenObject(m, marcas.back(), AcDb::kForRead), Acad::eOk);
  AcGePoint3d de;
  m->Ptini(de);
  m->close();
  EXPECT_EQ(de, r.pRB + D) << "the mark points at the displaced end";
  ASSERT_EQ(r.bolts.length(), 2);
  EXPECT_EQ(r.bolts[0], AcGePoint3d(2, 16, 60));
  EXPECT_EQ(r.bolts[1], AcGePoint3d(3, 20, 60));
}

// Listing and hole cutting can each drop out without stopping the rest. With flags 0 the holes,
// lines and notes are drawn, but there is no mark and the bolt summary stays empty.
TEST_F(ZavuEmendaTest, EvenListFlagOrALockedPlateStillDrawsTheRest) {
  LigacaoAleta c;
  DadosAleta d;
  d.flags = 0;
  const Resultado r = desenha(c, d);
  EXPECT_EQ(numeroDeFuros(r.plate), 5);
  EXPECT_EQ(r.bolts.length(), 0);
  EXPECT_EQ(r.marcas, 0u);
  EXPECT_EQ(r.linhas.size(), 2u);
  EXPECT_TRUE(temTexto(r, L"NOTA VIGA"));

  // A plate that reads but cannot be written (its layer locked) gets no holes and the rest.
  const AcDbObjectId camada = addLayer(L"VISTA-CHAPA");
  AcDbLayerTableRecord* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, camada, AcDb::kForWrite), Acad::eOk);
  l->setIsLocked(true);
  // The record has to be closed before drawing, since an object open for write cannot be opened
  // again by the drawer.
  l->close();
  d.flags = 1;
  const Resultado s = desenha(c, d);
  ASSERT_FALSE(s.plate.isNull());
  EXPECT_EQ(numeroDeFuros(s.plate), 0);
  EXPECT_EQ(s.linhas.size(), 2u);
  // The row and the bolt summary are still filled with no hole cut, so they do not depend on the
  // plate accepting the holes.
  EXPECT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.bolts.length(), 2);
}

// The elevation drawer must run first, because the plan drawers need its plate id and its a. The
// flags are 0 here, so no list has to be open.
TEST_F(ZavuEmendaTest, PlanPlatesLieAgainstTheWebLinkedToThePlate) {
  struct Caso {
    const char* nome;
    const wchar_t* duas;
    bool fimB;
    int placas;
  } casos[] = {
      {"one plate, end A", L"0", false, 1},
      {"two plates, end A", L"1", false, 2},
      {"two plates, end B, ids returned", L"1", true, 2},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    LigacaoAleta c;
    DadosAleta d;
    d.duas = k.duas;
    d.segunda = L"1";
    ZavuListaTeste E, G, F;
    extremoAleta(E, c);
    dadosAleta(G, d);
    perfilAleta(F, L"300", L"150", L"9.5", L"6.3", L"1", c, c);
    const CorpoTeste corpo =
        CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, true);
    KvObject* body = nullptr;
    ASSERT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    double y = 0, a = 0;
    AcDbObjectId plate;
    AcGePoint3dArray bolts;
    if (k.fimB)
      DrawSplicePlateEndB(E.lista(), body, G.lista(), F.lista(), y, plate, a, AcGeVector3d(), 0,
                          bolts);
    else
      DrawSplicePlateEndA(E.lista(), body, G.lista(), F.lista(), y, plate, a, 0, bolts);
    body->close();
    // Counted after the elevation plate exists, so the difference holds the plan plates alone.
    const size_t antes = modelSpace(KvChapa::desc()).size();
    AcDbObjectIdArray ids;
    if (k.fimB)
      DrawSplicePlatesPlanEndB(plate, corpo.view2, G.lista(), a, ids, F.lista());
    else
      DrawSplicePlatesPlanEndA(plate, corpo.view2, G.lista(), a, F.lista());
    const std::vector<AcDbObjectId> chapas = modelSpace(KvChapa::desc());
    ASSERT_EQ(chapas.size() - antes, static_cast<size_t>(k.placas));
    // Only the end B drawer hands back ids; the end A drawer has no such parameter, so ids stays
    // empty there.
    EXPECT_EQ(ids.length(), k.fimB ? k.placas : 0);
    AcGePoint3d S0, S1, S2, S3;
    cantosDe(corpo.view2, S0, S1, S2, S3);
    const double sm = (S0.y + S1.y) / 2;
    for (size_t i = antes; i < chapas.size(); ++i) {
      // The copies carry the plate's holes; each lies against one face of the web.
      EXPECT_EQ(numeroDeFuros(chapas[i]), 5);
      AcGePoint3d P0, P1, P2, P3;
      cantosDe(chapas[i], P0, P1, P2, P3);
      const double centro = (P0.y + P1.y) / 2;
      // Half the web plus half the plate, 3.15 + 6.25 = 9.4, puts the faces in contact. The
      // absolute value accepts either side of the web.
      EXPECT_NEAR(std::fabs(centro - sm), (6.3 + 12.5) / 2, 1e-6);
      EXPECT_NEAR(P2.x - P0.x, 160, 1e-6);
    }
  }
}

TEST_F(ZavuEmendaTest, ScaledSheetWithoutSecondViewKeepsEndBTogether) {
  // f = 0.5 on 5000: the dispatch moves the end-B plate by D, the drawer puts D on the rest.
  LigacaoAleta a, b;
  // Type 6 draws no plate at end A, so the single new plate counted below is the one at end B.
  a.codigo = 6;
  DadosAleta d;
  d.flags = 0;
  ZavuListaTeste G, F;
  dadosAleta(G, d);
  perfilAleta(F, L"300", L"150", L"9.5", L"6.3", L"1", a, b);
  const CorpoTeste corpo =
      CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, false);
  KvFolhaViga s;
  s.F = F.lista();
  s.G = G.lista();
  s.kind = 1;
  s.H = 300;
  s.B = 150;
  s.L = 5000;
  s.f = 0.5;
  // D is (f - 1) L = -0.5 x 5000, and has to agree with f and L set above.
  s.D = AcGeVector3d(-2500, 0, 0);
  const size_t chapas = modelSpace(KvChapa::desc()).size();
  const size_t l0 = modelSpace(AcDbLine::desc()).size();
  const size_t t0 = modelSpace(AcDbMText::desc()).size();
  ASSERT_EQ(acdbOpenObject(s.beam, corpo.body, AcDb::kForWrite), Acad::eOk);
  // The step reads these corners from s, so they are filled while the beam is open and before the
  // call. They are those of the unscaled beam.
  s.beam->GetLimitPointsOfFaces(s.TL, s.BL, s.TR, s.BR);
  DrawEndConnections(s);
  s.beam->close();
  const std::vector<AcDbObjectId> cs = modelSpace(KvChapa::desc());
  ASSERT_EQ(cs.size(), chapas + 1);
  AcGePoint3d LT, LB, RT, RB;
  cantosDe(cs.back(), LT, LB, RT, RB);
  // The scaled end. A plate left unmoved, or moved twice, would miss it by 2500.
  const double fim = s.BR.x - 2500;
  EXPECT_NEAR(LB.x, fim - 85, 1e-6);
  EXPECT_NEAR(RB.x, fim + 75, 1e-6);
  // The bolt lines stand on the moved plate's columns, the notes beside them.
  const std::vector<AcDbObjectId> ls = modelSpace(AcDbLine::desc());
  const auto linhas = linhasDesenhadas(std::vector<AcDbObjectId>(ls.begin() + l0, ls.end()));
  ASSERT_EQ(linhas.size(), 2u);
  // Measured from the moved plate's own corners, so this fails if the plate and its lines receive
  // different shifts.
  EXPECT_NEAR(linhas[0].first.x, RT.x - 35, 1e-6);
  EXPECT_NEAR(linhas[1].first.x, LT.x + 40, 1e-6);
  const std::vector<AcDbObjectId> ts = modelSpace(AcDbMText::desc());
  for (const TextoDesenhado& t :
       textosDesenhados(std::vector<AcDbObjectId>(ts.begin() + t0, ts.end()))) {
    SCOPED_TRACE(kvwin::toUtf8(t.conteudo));
    // The farthest note starts at -85 + 40 - 320 = -365 from the scaled end, inside the 400, while
    // a text that missed D would be about 2500 away.
    EXPECT_LT(std::fabs(t.onde.x - fim), 400);
  }
}

}  // namespace
