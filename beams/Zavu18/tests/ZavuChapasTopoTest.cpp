// Flush and extended end plates on the elevation: sizes, holes, callout, the end-B annotations
// linked to the beam, list row and bolt summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvSession/KvSession.h"
#include "Zavu18/connections/KvChapasTopo.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"

namespace {

// Builds the three argument lists the end-plate drawers read (end, beam data, profile) from one
// small set of choices, draws a plate on a real beam body and reads the results back from the
// model space. The fixture's draw helper brackets the drawing with an open material list when the
// flags are odd, then gathers plate, rows, bolts and linked objects. Two tests call the drawers
// directly, because they also need the views made from the plate. Drawings pile up within a test,
// so the checks mostly compare counts taken before and after a call. The lists are positional: an
// inserted or dropped item shifts the meaning of those after it.
struct Placa {
  const wchar_t* bolts = L"4";
  const wchar_t* layout = L"1";
  int kind = 1;
  int flags = 1;
};

// s 16, d 19, e 40, p 70, t 12.5, note "NOTA".
void extremoChapa(ZavuListaTeste& l, const Placa& c) {
  // Counted from 0, the bolt count lands at item 5, the connection code at item 12 and the note at
  // item 18. The code is written as an integer, which lets a test overwrite it in place later.
  l.textos({L"400", L"200", L"12.5", L"16", L"0", c.bolts, L"19", L"40", L"70"});
  l.real(0).real(0).inteiro(0).inteiro(1).texto(L"12.5");
  l.textos({L"0", L"0", L"0", L"0", L"NOTA"});
}

void dadosChapa(ZavuListaTeste& l, const Placa& c) {
  l.inteiro(7).real(0).real(0).vazia().vazia().vazia().inteiro(2);
  l.real(0).texto(L"0").inteiro(0).inteiro(3);
  // Fills items 11 to 22, so that the flags fall on item 25 and the kind on item 26.
  for (int i = 11; i < 23; ++i) l.texto(L"0");
  l.real(1).real(0).inteiro(c.flags).inteiro(c.kind).texto(L"0").texto(L"0");
}

// H 300, B 200, tf 9.5, tw 6.3, gap 20.
void perfilChapa(ZavuListaTeste& l, const Placa& c) {
  // Item 6 is the end layout: L"1" lists the plate once, L"0" (shared ends) lists it twice. The
  // gap of the double sections comes at item 20, after the zeros of items 10 to 19.
  l.textos({L"", L"0", L"300", L"200", L"9.5", L"6.3", c.layout, L"0", L"0", L"0"});
  for (int i = 10; i < 20; ++i) l.texto(L"0");
  l.textos({L"20", L"0"}).inteiro(0);
}

class ZavuChapasTopoTest : public kvtest::Session {
 protected:
  ZavuChapasTopoTest() : Session({L"KvObjects18", L"KV__MaterialList18"}) {}

  // What one draw leaves behind. dims and q run in parallel, one entry per row of the list, and
  // stay empty when no list was opened or none was produced. ligados holds the objects linked to
  // the body, read while it was still open.
  struct Resultado {
    AcDbObjectId plate;
    std::vector<std::wstring> dims;
    std::vector<int> q;
    AcGePoint3dArray bolts;
    AcArray<AcDbObjectId> ligados;
  };

  // Draws one plate at the chosen end and collects its results. The order matters: the list has to
  // be open before the drawer runs and closed before its rows are read, and the body stays open
  // for writing until its links have been collected. anota reaches the end-B drawers only.
  Resultado desenha(const Placa& c, bool estendida, bool fimB = false, int anota = 1) {
    ZavuListaTeste E, G, F;
    extremoChapa(E, c);
    dadosChapa(G, c);
    perfilChapa(F, c);
    // These sizes repeat the ones in perfilChapa; change both together, or the body and the
    // profile list will describe different beams.
    const CorpoTeste corpo =
        CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 200, 9.5, 6.3, 5000, false);
    // Lists from earlier calls in the same test stay in the model space, so this count tells
    // whether the call added one of its own.
    const size_t antes = modelSpace(KvMaterialList::desc()).size();
    AcDbObjectId nenhuma;
    CCountMarca contador;
    contador.SetStartCount(const_cast<wchar_t*>(L"1"));
    AcGePoint3d onde;
    if (c.flags % 2 != 0) KvArxOpenLista(1, nenhuma, 0, L"", 1, contador, onde);
    Resultado r;
    KvObject* body = nullptr;
    // EXPECT rather than ASSERT, since the fatal macros of gtest return without a value and cannot
    // be used in a function that returns a result.
    EXPECT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    if (estendida && fimB)
      DrawExtendedEndPlateB(E.lista(), G.lista(), body, F.lista(), r.plate, c.flags, r.bolts,
                            anota);
    else if (estendida)
      DrawExtendedEndPlateA(E.lista(), G.lista(), body, F.lista(), r.plate, c.flags, r.bolts);
    else if (fimB)
      DrawEndPlateB(E.lista(), G.lista(), body, F.lista(), r.plate, c.flags, r.bolts, anota);
    else
      DrawEndPlateA(E.lista(), G.lista(), body, F.lista(), r.plate, c.flags, r.bolts);
    body->RelativePos(r.ligados);
    body->close();
    // With even flags no list was opened, so there is nothing to close or read.
    if (c.flags % 2 == 0) return r;
    KvArxCloseLista();
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    KvMaterialList* l = nullptr;
    // Without this count check, a draw that produced no list would report the rows of the previous
    // one, as listas.back() is simply the newest in the space.
    if (listas.size() <= antes || acdbOpenObject(l, listas.back(), AcDb::kForRead) != Acad::eOk)
      return r;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      Linha row;
      l->GetLineOfTable(i, row, 1);
      r.dims.push_back(row.Dimensoes());
      r.q.push_back(row.Quantidade());
    }
    l->close();
    return r;
  }

  // Number of holes in a drawn object. A failed open gives -1, which cannot be mistaken for the
  // valid result 0 of a plate without a bolt row.
  static int furos(AcDbObjectId id) {
    KvObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return -1;
    KvFuro f;
    o->Furos(f, 0);
    const int n = f.Qtd();
    o->close();
    return n;
  }

  std::vector<std::wstring> textos() const {
    std::vector<std::wstring> t;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      t.push_back(m->contents());
      m->close();
    }
    return t;
  }

  // Matches any part of a text, over the whole model space. Texts of earlier cases count too, so a
  // looped case needs a string that the cases before it did not draw.
  bool temTexto(const std::wstring& s) const {
    for (const std::wstring& t : textos())
      if (t.find(s) != std::wstring::npos) return true;
    return false;
  }
};

// The measurements of the dimensions added since a count of them.
std::vector<double> medidasDesde(const std::vector<AcDbObjectId>& todas, size_t desde) {
  // Values come back in model space order, and the callers compare whole vectors, so the order in
  // which a drawer adds its dimensions is part of what is tested. Rounding to two decimals allows
  // exact comparison with the tables.
  std::vector<double> m;
  for (size_t i = desde; i < todas.size(); ++i) {
    AcDbDimension* d = nullptr;
    if (acdbOpenObject(d, todas[i], AcDb::kForRead) != Acad::eOk) continue;
    double v = 0;
    d->measurement(v);
    m.push_back(std::round(v * 100) / 100);
    d->close();
  }
  return m;
}

// Checks the plate sizes without drawing. For the I, L = 200 + 30 and W = 300 + 30; the hole lines
// at 65 and 165 lie B/2 = 100 apart and equally far from both edges (65 + 100 + 65 = 230). The box
// gets 2 x 200 + 20 + 30 = 450. Combinations with ok false must be refused, and their sizes are
// not looked at.
TEST_F(ZavuChapasTopoTest, SizesByKindAndType) {
  struct Caso {
    const char* nome;
    int kind;
    bool estendida;
    bool ok;
    double L, W, z1, z2;
  } casos[] = {
      {"I", 1, false, true, 230, 330, 65, 165},
      {"box: 2B + c + 30", 3, false, true, 450, 330, 120, 330},
      {"lipped box", 4, false, true, 450, 330, 120, 330},
      {"two folded U", 5, false, true, 450, 330, 111.85, 111.85 + 20 + 200 + 6.3},
      // W = H + 2p + 2e.
      {"extended I", 8, true, true, 230, 300 + 140 + 80, 65, 165},
      {"extended channel", 2, true, false, 0, 0, 0, 0},
      {"extended box", 3, true, false, 0, 0, 0, 0},
      {"extended lipped box", 4, true, false, 0, 0, 0, 0},
      {"extended rolled channel", 7, true, false, 0, 0, 0, 0},
      {"kind 10", 10, false, false, 0, 0, 0, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Placa c;
    c.kind = k.kind;
    ZavuListaTeste E, G, F;
    extremoChapa(E, c);
    dadosChapa(G, c);
    perfilChapa(F, c);
    KvChapaTopo s;
    ASSERT_EQ(EndPlateSizes(E.lista(), G.lista(), F.lista(), k.estendida, s), k.ok);
    if (!k.ok) continue;
    EXPECT_DOUBLE_EQ(s.t, 12.5);
    EXPECT_DOUBLE_EQ(s.L, k.L);
    EXPECT_DOUBLE_EQ(s.W, k.W);
    EXPECT_NEAR(s.z1, k.z1, 1e-9);
    EXPECT_NEAR(s.z2, k.z2, 1e-9);
  }
  EXPECT_DOUBLE_EQ(EndPlateBoltLength(16, 19, 12.5), 70);
  EXPECT_DOUBLE_EQ(EndPlateBoltLength(16, 19, 10), 70);  // 60 exactly goes to 70
}

// Checks that one draw gives consistent holes, callout, row and bolt entry. Holes come in rows of
// two, so 5 bolts give 5 / 2 = 2 rows and 4 holes, and a single bolt gives none, while the text
// and the summary keep the number asked for.
TEST_F(ZavuChapasTopoTest, HolesCalloutRowAndBolts) {
  struct Caso {
    const char* nome;
    const wchar_t* bolts;
    bool estendida;
    const wchar_t* layout;
    int furos, q;
    const wchar_t* chamada;
    double contagem;
  } casos[] = {
      // Five bolts drill two rows; the callout and the summary keep five.
      {"flush, 5 bolts", L"5", false, L"1", 4, 1, L"5 paraf. %%c19", 5},
      {"flush, 1 bolt: no row", L"1", false, L"1", 0, 1, L"1 paraf. %%c19", 1},
      {"flush, shared ends", L"4", false, L"0", 4, 2, L"4 paraf. %%c19", 4},
      {"extended: always eight", L"4", true, L"1", 8, 1, L"8 paraf. %%c19", 8},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Placa c;
    c.bolts = k.bolts;
    c.layout = k.layout;
    const size_t leaders = textos().size();
    const Resultado r = desenha(c, k.estendida);
    ASSERT_FALSE(r.plate.isNull());
    EXPECT_EQ(furos(r.plate), k.furos);
    ASSERT_EQ(r.dims.size(), 1u);
    EXPECT_EQ(r.dims[0], L"12.50x230.00");
    EXPECT_EQ(r.q[0], k.q);
    ASSERT_EQ(r.bolts.length(), 1);
    // The point is used as a triple: bolt count, diameter and length. The 70 is the length
    // EndPlateBoltLength gives for 16, 19 and 12.5.
    EXPECT_EQ(r.bolts[0], AcGePoint3d(k.contagem, 19, 70));
    EXPECT_GT(textos().size(), leaders);
    EXPECT_TRUE(temTexto(k.chamada));
  }
}

TEST_F(ZavuChapasTopoTest, EndBAnnotationsAreLinkedToTheBeamOrLeftOut) {
  Placa c;
  const Resultado r = desenha(c, false, true, 1);
  ASSERT_FALSE(r.plate.isNull());
  // Weld symbol, leader and note all follow the beam's axial scale.
  for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
    AcDbMText* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    const std::wstring t = m->contents();
    m->close();
    // Only the note is checked here, and the loop would pass if no note had been drawn; the
    // temTexto check after it rules that out.
    if (t == L"NOTA") {
      EXPECT_TRUE(r.ligados.contains(id));
    }
  }
  EXPECT_TRUE(temTexto(L"NOTA"));
  EXPECT_EQ(r.q.size(), 1u);
  const std::vector<AcDbObjectId> marcasB = modelSpace(KvMarca::desc());
  ASSERT_EQ(marcasB.size(), 1u);
  EXPECT_TRUE(r.ligados.contains(marcasB[0]));

  // Repeating end A's connection: plate and holes, no annotation, no row, its bolts.
  const size_t antes = textos().size();
  // The first plate is still in the drawing, so the second draw is judged by what it adds.
  const size_t marcas = modelSpace(KvMarca::desc()).size();
  const Resultado s = desenha(c, false, true, 0);
  EXPECT_EQ(furos(s.plate), 4);
  EXPECT_EQ(textos().size(), antes);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), marcas);
  // The flags are still odd here, so a list was opened for this draw; it is the zero passed as
  // anota that keeps the row out.
  EXPECT_TRUE(s.q.empty());
  EXPECT_EQ(s.bolts.length(), 1);
}

// Flags 0 suppress the list row, the piece mark and the bolt entry together, while the plate, its
// eight holes and the note are still drawn.
TEST_F(ZavuChapasTopoTest, EvenListFlagsListNothingButDrawTheRest) {
  Placa c;
  c.flags = 0;
  const Resultado r = desenha(c, true);
  EXPECT_EQ(furos(r.plate), 8);
  EXPECT_EQ(r.bolts.length(), 0);
  EXPECT_TRUE(modelSpace(KvMarca::desc()).empty());
  EXPECT_TRUE(temTexto(L"NOTA"));
}

// The expected chains add up to the plate. With 4 bolts, 40 + 70 + 220 = 330 across the rows and
// 65 + 100 + 65 = 230 across the gauge. In the extended plate the middle space is 300 - 2 x 9.5 -
// 2 x 70 = 141, and the detail merges each 70 + 9.5 + 70 into 149.5; both chains then total 520.
TEST_F(ZavuChapasTopoTest, FaceViewAndFabricationDetailDimensionTheRowsAndTheGauge) {
  struct Caso {
    const char* nome;
    int kind;
    const wchar_t* bolts;
    int codigo;
    std::vector<double> face, fabricacao;
  } casos[] = {
      // Edge 40, no row chain, edge 290 (W 330); the gauge in two halves of B/4.
      {"flush, 2 bolts", 1, L"2", 1, {40, 290, 50, 50}, {40, 290, 330, 65, 100, 65, 230}},
      {"flush, 4 bolts", 1, L"4", 1, {40, 70, 220, 50, 50}, {40, 70, 220, 330, 65, 100, 65, 230}},
      // p, a, p, between the flanges, p, a, p in the face view; the rows only in the detail.
      {"extended",
       1,
       L"4",
       5,
       {40, 70, 9.5, 70, 141, 70, 9.5, 70, 40, 50, 50},
       {40, 149.5, 141, 149.5, 40, 520, 65, 100, 65, 230}},
      // A channel: the gauge in one piece, B/2.
      {"channel", 2, L"4", 1, {40, 70, 220, 100}, {40, 70, 220, 330, 65, 100, 65, 230}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Placa c;
    c.kind = k.kind;
    c.bolts = k.bolts;
    c.flags = 0;
    ZavuListaTeste E, G, F;
    extremoChapa(E, c);
    dadosChapa(G, c);
    perfilChapa(F, c);
    // The connection code sits at item 12 of the end list.
    resbuf* codigo = E.lista();
    // Thirteen steps, not twelve: the head of the list is the node before item 0.
    for (int i = 0; i <= 12; ++i) codigo = codigo->rbnext;
    codigo->resval.rint = static_cast<short>(k.codigo);
    const CorpoTeste corpo =
        CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 200, 9.5, 6.3, 5000, false);
    // Stands for the beam's section at this end; the channel's face view starts from its outline.
    const CorpoTeste secao =
        CorpoTeste::soldado(AcGePoint3d(-1100, 0, 0), 300, 200, 9.5, 6.3, 100, false);
    KvObject* body = nullptr;
    ASSERT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId plate;
    AcGePoint3dArray bolts;
    // Code 5 in the end list goes with the extended drawer. The two views below have no argument
    // of their own for the type, so the list and the plate passed to them must agree.
    if (k.codigo == 5)
      DrawExtendedEndPlateA(E.lista(), G.lista(), body, F.lista(), plate, 0, bolts);
    else
      DrawEndPlateA(E.lista(), G.lista(), body, F.lista(), plate, 0, bolts);
    // Counted after the elevation is drawn, so that its own dimensions stay out of the face
    // view's; the count is taken again before the fabrication detail.
    size_t antes = modelSpace(AcDbDimension::desc()).size();
    DrawEndPlateFaceView(AcGePoint3d(-1000, 150, 0), body, F.lista(), E.lista(), G.lista(), plate,
                         secao.body, 1);
    body->close();
    EXPECT_EQ(medidasDesde(modelSpace(AcDbDimension::desc()), antes), k.face);
    antes = modelSpace(AcDbDimension::desc()).size();
    DrawEndPlateFabrication(AcGePoint3d(0, -2000, 0), plate, E.lista(), G.lista(), F.lista());
    EXPECT_EQ(medidasDesde(modelSpace(AcDbDimension::desc()), antes), k.fabricacao);
  }
  // Hole 19 + clearance 2; the piece label names the thickness as written.
  EXPECT_TRUE(temTexto(L"21"));
  EXPECT_TRUE(temTexto(L"CH. 12.5"));
}

TEST_F(ZavuChapasTopoTest, BottomViewsAreLinkedCopiesWithTheGaugeUnlessShared) {
  Placa c;
  c.flags = 0;
  ZavuListaTeste E, G, F;
  extremoChapa(E, c);
  dadosChapa(G, c);
  perfilChapa(F, c);
  const CorpoTeste corpo =
      CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 200, 9.5, 6.3, 5000, true);
  KvObject* body = nullptr;
  ASSERT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId plate;
  AcGePoint3dArray bolts;
  DrawEndPlateA(E.lista(), G.lista(), body, F.lista(), plate, 0, bolts);
  body->close();
  size_t antes = modelSpace(AcDbDimension::desc()).size();
  AcDbObjectId a, b, s;
  DrawEndPlateBottomViewA(plate, corpo.view2, E.lista(), F.lista(), a, G.lista());
  // The single dimension is the gauge, 165 - 65 = 100. View B, called with 0 as its last argument,
  // must add none.
  EXPECT_EQ(medidasDesde(modelSpace(AcDbDimension::desc()), antes), std::vector<double>{100});
  antes = modelSpace(AcDbDimension::desc()).size();
  DrawEndPlateBottomViewB(plate, corpo.view2, E.lista(), F.lista(), b, AcGeVector3d(0, 0, 0),
                          G.lista(), 0);
  EXPECT_EQ(modelSpace(AcDbDimension::desc()).size(), antes);
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  // The copies are linked to the elevation's plate, whose holes they share.
  EXPECT_EQ(furos(a), 4);
  EXPECT_EQ(furos(b), 4);
}

}  // namespace
