// The end plate: the fit of the bolt group, the hole layout, the views, the stiffener points
// and the hole list.
#include <gtest/gtest.h>

#include <memory>

#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "ApoiosDlg18/plate/CChapa.h"
#include "KV__MaterialList18/Linha.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "ed/CommandLine.h"
#include "tests/ApoiosMembers.h"

using namespace apoiostest;

TEST(Furos, AddingRefusesWhatNoHoleHas) {
  CFuros f;
  EXPECT_EQ(f.Adiciona(AcGePoint3d(1, 2, 3), 0, 0, 0), 0);
  EXPECT_EQ(f.getNum(), 0);
  // With no hole left after the refusal the cursor stands at -1, not at its initial 0.
  EXPECT_EQ(f.getAtual(), -1);
  EXPECT_EQ(f.Adiciona(AcGePoint3d(1, 2, 3), 18, 0, 0), 1);
  EXPECT_EQ(f.Adiciona(AcGePoint3d(4, 5, 6), 18, -1, 0), 0);
  EXPECT_EQ(f.Adiciona(AcGePoint3d(4, 5, 6), 18, 0, -0.5), 0);
  EXPECT_EQ(f.getNum(), 1);
  EXPECT_EQ(f.getAtual(), 0);
  EXPECT_EQ(f.Adiciona(AcGePoint3d(4, 5, 6), 20, 20, kPi / 2), 1);
  // Two holes are stored, so 2 is the first index out of range; the refusal must leave the cursor
  // on the hole just added.
  EXPECT_EQ(f.Seleciona(2), 0);
  EXPECT_EQ(f.getAtual(), 1);
  EXPECT_DOUBLE_EQ(f.getStretch(), 20);
  EXPECT_EQ(f.Define(5, AcGePoint3d(), 10, 0, 0), 0);
  ASSERT_EQ(f.Seleciona(0), 1);
  EXPECT_TRUE(f.getPonto().isEqualTo(AcGePoint3d(1, 2, 3)));
}

// The first rows work along the width with two rows 60 apart: 60 + 22 = 82 fits in 100, while 101
// and exactly 100 do not. The next two do the same along the length, where 20 + 20 = 40 is refused
// on 40 and accepted on 41. The last two have a spacing of 10, smaller than the 12 hole.
TEST(Chapa, TheBoltGroupFitsOnlyStrictlyInside) {
  const struct {
    double largura, comprimento;
    int colunas, linhas;
    double gabarito, passo, diametro;
    int cabe;
  } casos[] = {
      {100, 500, 2, 2, 40, 60, 22, 1}, {100, 500, 2, 2, 41, 60, 41, 0},
      {100, 500, 2, 2, 40, 60, 40, 0}, {500, 40, 2, 1, 20, 60, 20, 0},
      {500, 41, 2, 1, 20, 60, 20, 1},  {500, 500, 2, 2, 20, 10, 12, 0},
      {500, 500, 4, 1, 10, 60, 12, 0},
  };
  for (const auto& c : casos) {
    // Without a pair no plate is drawn, but the fit test reads just the sizes and still answers.
    const CChapa chapa(nullptr, c.largura, c.comprimento, 10);
    EXPECT_EQ(chapa.getOk(), 0);
    EXPECT_EQ(chapa.FuracaoCabe(c.colunas, c.linhas, 0, 0, c.gabarito, c.passo, c.diametro), c.cabe)
        << c.largura << " x " << c.comprimento << " d " << c.diametro;
  }
  // Drilling and views, unlike the fit test, need a placed plate and refuse here.
  CChapa semMembro(nullptr, 100, 100, 10);
  EXPECT_EQ(semMembro.Furar(2, 1, 20, 0, 0, 10, 0, 0), 0);
  EXPECT_TRUE(semMembro.InsereVista(KvObject::Esquerda, AcGePoint3d(), 9, 0).isNull());
}

class Chapa1 : public MembrosTest {
 protected:
  // The beam alone with the point on its top face at (1500, 200).
  std::unique_ptr<CViga_Pilar> sobreViga(const std::wstring& ponto = L"1500,100") {
    // Answers left from an earlier script are dropped first. The constructor takes the beam and
    // the cancelled column prompt, and PosicionaMembroUnico takes the point, so the whole script
    // must be set before the object is made.
    kved::clearInput();
    script({pick(viga()), L"{esc}", ponto});
    auto par = std::make_unique<CViga_Pilar>();
    EXPECT_EQ(par->PosicionaMembroUnico(), 1);
    return par;
  }
};

TEST_F(Chapa1, HolesStandInRowsMirroredAboutTheCentre) {
  auto par = sobreViga();
  CChapa chapa(par.get(), 180, 150, 16);
  ASSERT_EQ(chapa.getOk(), 1);
  // Three columns cannot be mirrored in pairs; the count below shows that the refusal came before
  // any hole was kept.
  EXPECT_EQ(chapa.Furar(3, 2, 35, 0, 60, 18, 0, 0), 0);
  EXPECT_EQ(chapa.getNumFuros(), 0);
  // A gabarito of 0 is accepted because Furar replaces it for two columns; as given, it would fail
  // against the diameter of 18.
  ASSERT_EQ(chapa.Furar(2, 2, 35, 0, 60, 18, 0, 0), 1);
  ASSERT_EQ(chapa.getNumFuros(), 4);
  // Relative to the reference: rows at -30 and +30 along the plate, z = 35 and 115 across it.
  const AcGePoint3d esperados[] = {{0, -30, -40}, {0, -30, 40}, {0, 30, -40}, {0, 30, 40}};
  // getFuros returns a const reference and Seleciona moves the cursor, so the test walks its own
  // copy.
  CFuros lista = chapa.getFuros();
  for (int i = 0; i < 4; ++i) {
    lista.Seleciona(i);
    EXPECT_TRUE(lista.getPonto().isEqualTo(esperados[i]))
        << i << ": " << lista.getPonto().y << "," << lista.getPonto().z;
  }
  // The plate entity holds them too, across its thickness.
  const KvFuro noDesenho = furos(chapa.getId());
  ASSERT_EQ(noDesenho.Qtd(), 4);
  // In the plate's own section: through the thickness, rows at 60 and 120 of its 180, near
  // side first.
  const double emLinha[4][2] = {{60, 35}, {60, 115}, {120, 35}, {120, 115}};
  for (int i = 0; i < 4; ++i) {
    // The drill is 48 long, but the hole is reported just between the two surfaces of the 16
    // plate, from -8 to 8.
    EXPECT_TRUE(noDesenho.getIni(i).isEqualTo(AcGeVector3d(-8, emLinha[i][0], emLinha[i][1]))) << i;
    EXPECT_TRUE(noDesenho.getFim(i).isEqualTo(AcGeVector3d(8, emLinha[i][0], emLinha[i][1]))) << i;
  }
}

TEST_F(Chapa1, TheEntityItsLayerViewsAndStiffenerPoints) {
  auto par = sobreViga();
  CChapa chapa(par.get(), 200, 300, 16);
  ASSERT_EQ(chapa.getOk(), 1);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, chapa.getId(), AcDb::kForRead), Acad::eOk);
  wchar_t camada[] = L"CHU-CHAPA";
  const std::wstring esperada = KvLayerToUsr(camada);
  EXPECT_EQ(std::wstring(e->layer()), esperada);
  // The entity is closed before the test asks for its extents by id.
  e->close();
  // On the top face, the plate lies over it between y 200 and 216, centred on the point.
  const AcDbExtents ext = extents(chapa.getId());
  EXPECT_NEAR(ext.minPoint().x, 1400, 1e-6);
  EXPECT_NEAR(ext.maxPoint().x, 1600, 1e-6);
  EXPECT_NEAR(ext.minPoint().y, 200, 1e-6);
  EXPECT_NEAR(ext.maxPoint().y, 216, 1e-6);
  // The plate sits on top of the beam, so its angle points down into it.
  EXPECT_NEAR(chapa.getAngulo(), 3 * kPi / 2, 1e-9);

  KvChapa* vista = nullptr;
  const AcDbObjectId a9 = chapa.InsereVista(KvObject::Esquerda, AcGePoint3d(0, 5000, 0), 9, 0);
  const AcDbObjectId a8 = chapa.InsereVista(KvObject::Esquerda, AcGePoint3d(0, 6000, 0), 8, 0);
  ASSERT_EQ(acdbOpenObject(vista, a9, AcDb::kForRead), Acad::eOk);
  // The view is 300 long and 16 thick. Centred on (0, 5000) it starts 150 to the left and 8 below;
  // anchor 8 takes back both halves, so the second view starts at its own point.
  EXPECT_TRUE(vista->startPoint().isEqualTo(AcGePoint3d(-150, 4992, 0)));
  vista->close();
  ASSERT_EQ(acdbOpenObject(vista, a8, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(vista->startPoint().isEqualTo(AcGePoint3d(0, 6000, 0)));
  vista->close();

  AcGePoint3d p1, p2;
  // 100 is half of the 200 width, the last distance accepted, and both points fall on the
  // connection point. A thousandth more is refused, and 0 puts the points on the two edges, 200
  // apart.
  ASSERT_EQ(chapa.PontosNervura(p1, p2, 100), 1);
  EXPECT_TRUE(p1.isEqualTo(AcGePoint3d(1500, 200, 0)));
  EXPECT_TRUE(p2.isEqualTo(p1));
  EXPECT_EQ(chapa.PontosNervura(p1, p2, 100.001), 0);
  ASSERT_EQ(chapa.PontosNervura(p1, p2, 0), 1);
  EXPECT_NEAR(std::fabs(p1.x - p2.x), 200, 1e-9);

  Linha linha;
  EXPECT_EQ(chapa.LinhaLista(linha), 1);
  EXPECT_EQ(std::wstring(linha.Observacoes()), L"Chapa");
  EXPECT_EQ(linha.Quantidade(), 1);
  EXPECT_GT(linha.PesoUnitario(), 0);
  // The two weights agree because the row stands for a single plate.
  EXPECT_DOUBLE_EQ(linha.PesoTotal(), linha.PesoUnitario());
}
