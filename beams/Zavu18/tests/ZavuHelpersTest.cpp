// The description readers, the copes, the plate factory, the bolt summary and the dimension
// style measures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvObjectArray.h"
#include "KvObjects18/types/KvVector.h"
#include "KvSession/KvSession.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

TEST(ZavuLeitores, ReadEachTypeAndNeverPastTheirList) {
  ZavuListaTeste l;
  l.real(2.5).inteiro(3).texto(L"  12.5x").ponto(1, 2, 3);
  l.abre().real(4.0).real(5.0).fecha();
  l.abre().inteiro(9).fecha();
  resbuf* lista = l.lista();
  double r = 0;
  int i = 0;
  AcGePoint3d p;
  EXPECT_TRUE(LerReal(lista, 0, r));
  EXPECT_EQ(r, 2.5);
  EXPECT_FALSE(LerReal(lista, 1, r)) << "an integer where a real is due";
  EXPECT_TRUE(LerInteiro(lista, 1, i));
  EXPECT_FALSE(LerInteiro(lista, 0, i));
  EXPECT_TRUE(LerTextoReal(lista, 2, r));
  EXPECT_EQ(r, 12.5);
  EXPECT_TRUE(LerTextoInteiro(lista, 2, i));
  EXPECT_EQ(i, 12);
  EXPECT_TRUE(LerPonto(lista, 3, p));
  EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(LerPonto(lista, 4, p)) << "a list of two reals is a point";
  EXPECT_EQ(p, AcGePoint3d(4, 5, 0));
  EXPECT_FALSE(LerPonto(lista, 5, p)) << "a list of an integer is not";
  // The nested list (9) is the last item: item 0 of it is 9, item 1 of it is missing although
  // the enclosing list goes on after it.
  resbuf* aninhada = Lista(lista, 4);
  ASSERT_NE(aninhada, nullptr);
  EXPECT_EQ(Real(aninhada, 1), 5.0);
  EXPECT_EQ(ItemViga(aninhada, 2), nullptr);
  EXPECT_EQ(ItemViga(lista, 6), nullptr);
  EXPECT_EQ(ItemViga(lista, -1), nullptr);
  EXPECT_EQ(TextoReal(lista, 0), 0.0) << "a real is not a text";
}

// An end-connection sub-list: Hs, Bs, tfs, tws, Ls, the code (item 12) and the cope selector
// (item 37).
void extremo(ZavuListaTeste& l, const wchar_t* Hs, const wchar_t* Bs, const wchar_t* tfs,
             const wchar_t* tws, const wchar_t* Ls, int codigo, const wchar_t* seletor = L"0") {
  l.abre().textos({Hs, Bs, tfs, tws, Ls});
  for (int i = 5; i < 12; ++i) l.texto(L"0");
  l.inteiro(codigo);
  for (int i = 13; i < 37; ++i) l.texto(L"0");
  l.texto(seletor).fecha();
}

// A profile description: T, H, tf and the end layout with its sub-lists.
struct Viga {
  ZavuListaTeste perfil;
  ZavuListaTeste dados;
  Viga(const wchar_t* T, const wchar_t* H, const wchar_t* tf, int m = 7, int divisor = 1) {
    perfil.textos({L"", T, H, L"150", tf, L"8", L"1"}).vazia();  // item 7 unused: odd layout
    dados.inteiro(m);
    for (int i = 1; i < 10; ++i) dados.inteiro(0);
    dados.inteiro(divisor);
  }
};

struct Recortes {
  double topA, bottomA, lengthA, topB, bottomB, lengthB;
};

Recortes calcula(Viga& v, double e, double h) {
  Recortes r{};
  ComputeCopes(v.perfil.lista(), e, h, r.topA, r.bottomA, r.lengthA, r.topB, r.bottomB, r.lengthB,
               v.dados.lista());
  return r;
}

TEST(ZavuRecortes, CopeLengthIsTheFlangeOverhangPlusTwiceH) {
  ZavuListaTeste l;
  extremo(l, L"400", L"200", L"12.5", L"8", L"0", 0);
  EXPECT_DOUBLE_EQ(CopeLength(Lista(l.lista(), 0), 10.0), 116.0);
}

TEST(ZavuRecortes, DepthsFollowTheSupportingMembersFlanges) {
  // Beam 300 deep, tf 9.5, top at 0; supports 400 deep with tfs 12.5.
  struct Caso {
    const char* nome;
    const wchar_t* LsA;
    int codigoA;
    const wchar_t* seletorA;
    int codigoB;
    Recortes esperado;
  };
  const Caso casos[] = {
      // Top flange underside at -12.5, below the beam's top: 10 + max(12.5, 9.5).
      {"top cope at end A", L"0", 0, L"0", 6, {22.5, 0, 116, 0, 0, 0}},
      // Support top at 50: its top flange underside (37.5) above the beam's top, its bottom
      // flange top (-337.5) below the beam's underside.
      {"support clear of the beam", L"50", 0, L"0", 6, {0, 0, 0, 0, 0, 0}},
      // Support top at -100: bottom flange top at -487.5 is below -300, top flange underside
      // at -112.5 gives a depth 112.5 + 10.
      {"deeper top cope", L"-100", 6, L"0", 6, {122.5, 0, 116, 0, 0, 0}},
      {"type 1 copes nothing", L"0", 1, L"0", 6, {0, 0, 0, 0, 0, 0}},
      {"selector not a multiple", L"0", 0, L"3", 6, {0, 0, 0, 0, 0, 0}},
      // Code 9 modulo 7 is type 2: no cope.
      {"code taken modulo m", L"0", 9, L"0", 6, {0, 0, 0, 0, 0, 0}},
      // A fin plate at end B raises every depth to e + tf and gives both lengths.
      {"fin plate at end B", L"0", 0, L"0", 4, {22.5, 19.5, 116, 19.5, 19.5, 116}},
  };
  for (const Caso& c : casos) {
    Viga v(L"0", L"300", L"9.5", 7, 2);
    extremo(v.perfil, L"400", L"200", L"12.5", L"8", c.LsA, c.codigoA, c.seletorA);
    extremo(v.perfil, L"400", L"200", L"12.5", L"8", L"50", c.codigoB, L"4");
    const Recortes r = calcula(v, 10.0, 10.0);
    // End B's support sits clear; only step 4 can give it copes.
    const Recortes& x = c.esperado;
    EXPECT_DOUBLE_EQ(r.topA, x.topA) << c.nome;
    EXPECT_DOUBLE_EQ(r.bottomA, x.bottomA) << c.nome;
    EXPECT_DOUBLE_EQ(r.lengthA, x.lengthA) << c.nome;
    EXPECT_DOUBLE_EQ(r.topB, x.topB) << c.nome;
    EXPECT_DOUBLE_EQ(r.bottomB, x.bottomB) << c.nome;
    EXPECT_DOUBLE_EQ(r.lengthB, x.lengthB) << c.nome;
  }
}

TEST(ZavuRecortes, AnEvenLayoutUsesItemSevenForBothEnds) {
  ZavuListaTeste perfil;
  perfil.textos({L"", L"0", L"300", L"150", L"9.5", L"8", L"2"});
  extremo(perfil, L"400", L"200", L"12.5", L"8", L"0", 0);
  perfil.vazia().vazia();
  ZavuListaTeste dados;
  dados.inteiro(7);
  for (int i = 1; i < 11; ++i) dados.inteiro(1);
  Recortes r{};
  ComputeCopes(perfil.lista(), 10, 10, r.topA, r.bottomA, r.lengthA, r.topB, r.bottomB, r.lengthB,
               dados.lista());
  EXPECT_DOUBLE_EQ(r.topA, 22.5);
  EXPECT_DOUBLE_EQ(r.topB, 22.5);
  EXPECT_DOUBLE_EQ(r.lengthB, 116.0);
}

// A body that records the contours cut out of it.
class CorpoGravado : public KvISoldado {
 public:
  struct Contorno {
    std::vector<AcGePoint3d> pontos;
    AcGePoint3d lado;
  };
  std::vector<Contorno> cortes;
  Acad::ErrorStatus Corte(KvObjectArray<KvVector>& contour, AcGePoint3d& side) override {
    Contorno c;
    for (int i = 0; i < contour.length(); ++i) {
      if (i == 0) c.pontos.push_back(contour[i].startPoint());
      c.pontos.push_back(contour[i].endPoint());
    }
    c.lado = side;
    cortes.push_back(c);
    return Acad::eOk;
  }
};

TEST(ZavuRecortes, EachCopeIsCutFromBeyondTheEndToItsLengthWithTheCornerAsSide) {
  Viga v(L"0", L"300", L"9.5", 7, 1);
  extremo(v.perfil, L"400", L"200", L"12.5", L"8", L"0", 0);     // end A: a top cope
  extremo(v.perfil, L"400", L"200", L"12.5", L"8", L"-250", 0);  // end B: top and bottom
  const AcGePoint3d TL(0, 300, 5), BL(0, 0, 5), TR(2000, 300, 5), BR(2000, 0, 5);
  CorpoGravado corpo;
  CutBeamCopes(&corpo, v.perfil.lista(), 10, 10, TL, BL, TR, BR, v.dados.lista());
  // End B: the support's top flange underside at -262.5 gives a top cope of 272.5; its bottom
  // flange top at -637.5 lies below the beam's underside: no bottom cope at either end.
  ASSERT_EQ(corpo.cortes.size(), 2u);
  const auto& a = corpo.cortes[0];
  ASSERT_EQ(a.pontos.size(), 3u);
  EXPECT_EQ(a.pontos[0], AcGePoint3d(-10, 277.5, 5));
  EXPECT_EQ(a.pontos[1], AcGePoint3d(116, 277.5, 5));
  EXPECT_EQ(a.pontos[2], AcGePoint3d(116, 300, 5));
  EXPECT_EQ(a.lado, TL);
  const auto& b = corpo.cortes[1];
  ASSERT_EQ(b.pontos.size(), 3u);
  EXPECT_EQ(b.pontos[0], AcGePoint3d(2010, 27.5, 5));
  EXPECT_EQ(b.pontos[1], AcGePoint3d(1884, 27.5, 5));
  EXPECT_EQ(b.pontos[2], AcGePoint3d(1884, 300, 5));
  EXPECT_EQ(b.lado, TR);
}

TEST(ZavuParafusos, MergeBoltRowAddsToTheSameDiameterAndLength) {
  AcGePoint3dArray resumo;
  MergeBoltRow(resumo, AcGePoint3d(2, 20, 60));
  ASSERT_EQ(resumo.length(), 1);
  MergeBoltRow(resumo, AcGePoint3d(4, 20, 60));
  MergeBoltRow(resumo, AcGePoint3d(4, 20, 70));
  MergeBoltRow(resumo, AcGePoint3d(1, 16, 60));
  MergeBoltRow(resumo, AcGePoint3d(3, 20, 70));
  ASSERT_EQ(resumo.length(), 3);
  EXPECT_EQ(resumo[0], AcGePoint3d(6, 20, 60));
  EXPECT_EQ(resumo[1], AcGePoint3d(7, 20, 70));
  EXPECT_EQ(resumo[2], AcGePoint3d(1, 16, 60));
  // Compared exactly: 60.0001 is another length.
  MergeBoltRow(resumo, AcGePoint3d(1, 20, 60.0001));
  EXPECT_EQ(resumo.length(), 4);
}

class ZavuDesenhoTest : public kvtest::Session {
 protected:
  ZavuDesenhoTest() : Session({L"KvObjects18"}) {}
};

TEST_F(ZavuDesenhoTest, DimensionMeasuresComeFromTheStyleOrTheDrawing) {
  db->setDimscale(4.0);
  db->setDimgap(1.0);
  db->setDimasz(3.0);
  EXPECT_DOUBLE_EQ(GetDimGapScaled(nullptr), 4.0);
  EXPECT_DOUBLE_EQ(GetDimArrowScaled(nullptr), 12.0);
  const AcDbObjectId nulo;
  EXPECT_DOUBLE_EQ(GetDimGapScaled(&nulo), 4.0);
  const AcDbObjectId estilo = db->dimstyle();
  AcDbDimStyleTableRecord* registro = nullptr;
  ASSERT_EQ(acdbOpenObject(registro, estilo, AcDb::kForWrite), Acad::eOk);
  registro->setDimscale(2.0);
  registro->setDimgap(0.5);
  registro->close();
  EXPECT_DOUBLE_EQ(GetDimGapScaled(&estilo), 1.0);
  const AcDbObjectId perdido = addLine({0, 0, 0}, {1, 0, 0});
  EXPECT_DOUBLE_EQ(GetDimGapScaled(&perdido), 0.0) << "not a dimension style";
}

TEST_F(ZavuDesenhoTest, MakePlateAddsAViewPlateWithItsAxisHidden) {
  AcDbObjectId id;
  MakePlate(AcGePoint3d(10, 20, 0), 8, 300, 150, KvObject::Superior, id, L"CHAPA", 0.0);
  ASSERT_FALSE(id.isNull());
  KvChapa* chapa = nullptr;
  ASSERT_EQ(acdbOpenObject(chapa, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(chapa->ObjectType(), KvObject::ObjetoVista);
  EXPECT_EQ(chapa->startPoint(), AcGePoint3d(10, 20, 0));
  chapa->close();
  EXPECT_EQ(modelSpace().size(), 1u);
}

}  // namespace
