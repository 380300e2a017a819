// The stiffener: its shape in the side views, the flange contour chain, the anchor and the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApoiosDlg18/stiffener/CNervura.h"
#include "KV__MaterialList18/Linha.h"
#include "tests/ApoiosMembers.h"

using namespace apoiostest;

namespace {

struct Segmento {
  AcGePoint3d a, b;
};

// The stiffener's edges in its own view, relative to corner.
std::vector<Segmento> arestas(const AcDbObjectId& id, const AcGePoint3d& canto) {
  std::vector<Segmento> s;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return s;
  for (int i = 0; i < m->GetNumVertex(KvObject::VistaIndefinida); ++i) {
    KvVector v;
    if (m->GetVector(KvObject::VistaIndefinida, i, v))
      s.push_back({AcGePoint3d::kOrigin + (v.startPoint() - canto),
                   AcGePoint3d::kOrigin + (v.endPoint() - canto)});
  }
  m->close();
  return s;
}

bool tem(const std::vector<Segmento>& s, AcGePoint3d a, AcGePoint3d b) {
  for (const auto& x : s)
    if ((x.a == a && x.b == b) || (x.a == b && x.b == a)) return true;
  return false;
}

std::string lista(const std::vector<Segmento>& s) {
  std::string t;
  for (const auto& x : s)
    t += "(" + std::to_string(x.a.x) + "," + std::to_string(x.a.y) + ")-(" + std::to_string(x.b.x) +
         "," + std::to_string(x.b.y) + ") ";
  return t;
}

}  // namespace

TEST(Nervura, SizesBorderAndCutOutRefuseNonPositiveValues) {
  CNervura nula(100, 0, 8);
  EXPECT_EQ(nula.getOk(), 0);
  EXPECT_TRUE(nula.Insere(AcGePoint3d(), KvObject::Secao, 0, 4).isNull());
  Linha linha;
  EXPECT_EQ(nula.LinhaLista(linha), 0);
  CNervura n(100, 80, 8);
  EXPECT_EQ(n.getOk(), 1);
  EXPECT_EQ(n.setBorda(0), 0);
  EXPECT_EQ(n.setBorda(-3), 0);
  EXPECT_EQ(n.setBorda(15), 1);
  EXPECT_EQ(n.setRecorteSolda(0), 0);
  EXPECT_EQ(n.setRecorteSolda(10), 1);
}

TEST(Nervura, TheContourChainStartsAHundredBeforeItsFirstInnerEnd) {
  // From the left edge, the first vector already ends inside the 80 x 100 rectangle.
  AcGeVector3dArray c;
  c.append(AcGeVector3d(30, 0, 0));
  c.append(AcGeVector3d(0, 40, 0));
  c.append(AcGeVector3d(200, 0, 0));
  c.append(AcGeVector3d(0, 500, 0));
  AcGePoint3d s(0, 20, 0);
  std::unique_ptr<KvObjectArray<KvVector>> cadeia(
      CNervura::CortesContorno(c, s, AcGePoint3d(0, 0, 0), AcGePoint3d(80, 100, 0)));
  ASSERT_EQ(cadeia->length(), 3);
  EXPECT_TRUE((*cadeia)[0].startPoint().isEqualTo(AcGePoint3d(-100, 20, 0)));
  EXPECT_TRUE((*cadeia)[0].endPoint().isEqualTo(AcGePoint3d(30, 20, 0)));
  EXPECT_TRUE((*cadeia)[2].endPoint().isEqualTo(AcGePoint3d(230, 60, 0)));
  EXPECT_TRUE(s.isEqualTo(AcGePoint3d(-100, 20, 0)));
  // An outline wholly outside gives no chain; with no limits the walk takes vector 0.
  AcGePoint3d fora(0, 200, 0);
  std::unique_ptr<KvObjectArray<KvVector>> vazia(
      CNervura::CortesContorno(c, fora, AcGePoint3d(0, 0, 0), AcGePoint3d(80, 100, 0)));
  EXPECT_EQ(vazia->length(), 0);
  AcGePoint3d livre(0, 0, 0);
  std::unique_ptr<KvObjectArray<KvVector>> todas(
      CNervura::CortesContorno(c, livre, AcGePoint3d(), AcGePoint3d()));
  EXPECT_EQ(todas->length(), 4);
  // Mirroring turns (x, y) into (-x, y).
  CNervura::EspelhaContorno(c);
  EXPECT_TRUE(c[0].isEqualTo(AcGeVector3d(-30, 0, 0)));
  EXPECT_TRUE(c[1].isEqualTo(AcGeVector3d(0, 40, 0)));
}

class Nervura1 : public MembrosTest {};

TEST_F(Nervura1, SideViewsGetTheDiagonalBetweenStraightEnds) {
  // Anchor 0 makes the point the rectangle's centre; the corner is 40 left and 50 below.
  const AcGePoint3d centro(500, 300, 0), canto(460, 250, 0);
  CNervura n(100, 80, 8);
  n.setBorda(15);
  const AcDbObjectId e = n.Insere(centro, KvObject::Esquerda, 0, 0);
  ASSERT_FALSE(e.isNull());
  EXPECT_EQ(n.getIdPrimeira(), e);
  auto s = arestas(e, canto);
  EXPECT_TRUE(tem(s, {0, 0, 0}, {80, 0, 0})) << lista(s);
  EXPECT_TRUE(tem(s, {0, 0, 0}, {0, 100, 0})) << lista(s);
  EXPECT_TRUE(tem(s, {80, 15, 0}, {15, 100, 0})) << lista(s);
  const AcDbObjectId d = n.Insere(centro, KvObject::Direita, 0, 9);
  s = arestas(d, canto);
  EXPECT_TRUE(tem(s, {0, 15, 0}, {65, 100, 0})) << lista(s);
  EXPECT_EQ(n.getIdPrimeira(), e);
}

TEST_F(Nervura1, TheWeldCutOutTakesTheInnerCorner) {
  CNervura n(100, 80, 8);
  n.setBorda(15);
  n.setRecorteSolda(10);
  auto s = arestas(n.Insere(AcGePoint3d(40, 50, 0), KvObject::Esquerda, 0, 0), AcGePoint3d());
  EXPECT_TRUE(tem(s, {0, 10, 0}, {10, 0, 0})) << lista(s);
  EXPECT_TRUE(tem(s, {80, 15, 0}, {15, 100, 0})) << lista(s);
  s = arestas(n.Insere(AcGePoint3d(40, 50, 0), KvObject::Direita, 0, 0), AcGePoint3d());
  EXPECT_TRUE(tem(s, {80, 10, 0}, {70, 0, 0})) << lista(s);
}

TEST_F(Nervura1, OnlyAnOutlineReachingInsideCutsTheStiffener) {
  // The flange's edge 10 in and 20 up from the corner reaches inside; an empty outline and
  // one that stays on the border leave the stiffener as the diagonal made it.
  AcGeVector3dArray dentro, borda;
  dentro.append(AcGeVector3d(10, 0, 0));
  dentro.append(AcGeVector3d(0, 20, 0));
  dentro.append(AcGeVector3d(500, 0, 0));
  borda.append(AcGeVector3d(0, 100, 0));
  const auto desenha = [](const AcGeVector3dArray* c) {
    CNervura n(100, 80, 8);
    n.setBorda(15);
    if (c != nullptr) n.setContorno(*c);
    return arestas(n.Insere(AcGePoint3d(40, 50, 0), KvObject::Esquerda, 0, 0), AcGePoint3d());
  };
  const auto inteira = desenha(nullptr);
  EXPECT_TRUE(tem(inteira, {0, 0, 0}, {80, 0, 0})) << lista(inteira);
  EXPECT_EQ(lista(desenha(&borda)), lista(inteira));
  // The cut-out itself is applied when the plate regenerates, not to this edge list.
  AcGePoint3d inicio;
  std::unique_ptr<KvObjectArray<KvVector>> cadeia(
      CNervura::CortesContorno(dentro, inicio, AcGePoint3d(), AcGePoint3d(80, 100, 0)));
  EXPECT_EQ(cadeia->length(), 2);
}

TEST_F(Nervura1, TheRowIsThatOfTheFirstStiffener) {
  CNervura n(100, 80, 8);
  Linha linha;
  EXPECT_EQ(n.LinhaLista(linha), 0);
  ASSERT_FALSE(n.Insere(AcGePoint3d(0, 0, 0), KvObject::Secao, 0, 4).isNull());
  ASSERT_EQ(n.LinhaLista(linha), 1);
  EXPECT_EQ(std::wstring(linha.Observacoes()), L"Nervura");
  EXPECT_EQ(linha.Quantidade(), 1);
  EXPECT_GT(linha.PesoUnitario(), 0);
}
