// The column tree: pieces, floors, beams with their default connections, the cleat table,
// reading a section from a member or a bar, and members built from a profile.
#include <memory>

#include "../../tests/ColunaTestSupport.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/members/KvISoldado.h"

namespace {

// Checks the column model with small worked cases whose results can be followed by hand. The tests
// set up a column, beam or connection, change it through the model's methods and compare the
// resulting lists, levels and dimensions. trechosIguais prepares columns of equal pieces, while
// the ColunaTest fixture supplies the beam settings through vigas() and helpers that append
// entities to a drawing. Members and bars that are not appended belong to the test, which frees
// them.
constexpr double kPiModelo = 3.14159265358979323846;

// A column of n pieces of the given length, all of one section.
void trechosIguais(KV_Pilar& p, int n, double comprimento, double altura = 300) {
  p.tipo = 0;
  p.altura = altura;
  p.largura = 150;
  p.comprimento = comprimento;
  // A new column already has one piece, so that one is overwritten and the loop starts at 1.
  // InsereTrecho copies the column's profile, which makes the pieces identical.
  p.GravaTrecho(0);
  for (int i = 1; i < n; ++i) ASSERT_TRUE(p.InsereTrecho(i));
}

}  // namespace

TEST_F(ColunaTest, NewColumnHasOneEmptyPieceAndNoFloors) {
  KV_Pilar p;
  EXPECT_EQ(p.numTrechos, 1);
  ASSERT_NE(p.trechos, nullptr);
  EXPECT_EQ(p.trechos->proximo, nullptr);
  EXPECT_EQ(p.trechos->altura, 0);
  EXPECT_EQ(p.trechos->comprimento, 0);
  EXPECT_EQ(p.faces, 15);
  EXPECT_EQ(p.facesComVigas, 0);
  EXPECT_EQ(p.pavimentos.Quantidade(), 0);
  EXPECT_EQ(p.pavimentos.primeiro, nullptr);
  EXPECT_STREQ(p.nome, L"");
}

// A depth difference of 0.01 still passes and 0.011 does not. Length, mass and rotation are then
// changed to show that they take no part, while tipo does.
TEST_F(ColunaTest, SameProfileWithinOneHundredth) {
  KV_Pilar a, b;
  a.altura = b.altura = 300;
  b.altura = 300.01;
  EXPECT_TRUE(a.MesmoPerfil(b));
  b.altura = 300.011;
  EXPECT_FALSE(a.MesmoPerfil(b));
  b.altura = 300;
  b.comprimento = 5000;
  b.kgMetro = 99;
  b.rotacao = 2;
  EXPECT_TRUE(a.MesmoPerfil(b));
  b.tipo = 7;
  EXPECT_FALSE(a.MesmoPerfil(b));
}

TEST_F(ColunaTest, DimensionTextsFillTheProfile) {
  KV_Pilar p;
  ASSERT_TRUE(p.LerDimensoes(L"H=300 B=150"));
  EXPECT_EQ(p.altura, 300);
  EXPECT_EQ(p.largura, 150);
  EXPECT_EQ(p.tf, 1);
  EXPECT_EQ(p.tw, 1);
  EXPECT_EQ(p.afastamento, 1);
  EXPECT_EQ(p.kgMetro, 0);
  ASSERT_TRUE(p.LerDimensoes(L"ANG=90 D=6.3 T=9.5 P=25.5 B=100 H=200"));
  EXPECT_EQ(p.altura, 200);
  EXPECT_EQ(p.tw, 6.3);
  EXPECT_EQ(p.tf, 9.5);
  EXPECT_EQ(p.kgMetro, 25.5);
  EXPECT_FALSE(p.LerDimensoes(nullptr));
  EXPECT_EQ(p.altura, 200);
  // The order of the keys does not matter and 0.005 is within the tolerance; the extra mass in the
  // next pair separates the sections.
  EXPECT_TRUE(MesmaSecao(L"H=200 B=100", L"B=100.005 H=200"));
  EXPECT_FALSE(MesmaSecao(L"H=200 B=100", L"H=200 B=100 P=3"));
}

TEST_F(ColunaTest, BarsOfTheModelGiveTheirKind) {
  struct Case {
    int code;
    bool ok;
    int tipo;
    int subTipo;
  } cases[] = {{1, true, 1, 3},  {9, true, 1, 3},  {2, true, 2, 3},  {3, true, 4, 3},
               {10, true, 0, 0}, {18, true, 0, 1}, {20, true, 0, 1}, {19, true, 0, 2},
               {21, true, 7, 3}, {22, true, 6, 3}, {5, false, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    KvObject3d* barra = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 3000));
    barra->setPerfilCode(c.code);
    barra->setMiscelaneaStr(L"H=250 B=120 T=9 D=6 P=30 ANG=0");
    KV_Pilar p;
    // No accepted code yields tipo 5 or subTipo 3, so these starting values show which fields were
    // written. Code 5 must leave both, and only kind 0 may replace subTipo.
    p.tipo = 5;
    p.subTipo = 3;
    p.rotacao = 1;
    EXPECT_EQ(p.LerBarra3d(barra), c.ok);
    EXPECT_EQ(p.tipo, c.tipo);
    EXPECT_EQ(p.subTipo, c.subTipo);
    EXPECT_EQ(p.rotacao, 1);
    EXPECT_EQ(p.comprimento, c.ok ? 3000 : 0);
    if (c.ok) {
      EXPECT_EQ(p.altura, 250);
    }
    delete barra;
  }
}

// Whole degrees in one turn, so a member turned back a quarter reads as three quarters.
TEST_F(ColunaTest, MembersGiveTheirSectionAndQuarterTurns) {
  // The last case is 540 degrees, which reduces to 180 and reads as 2.
  struct Case {
    double angulo;
    int rotacao;
  } cases[] = {{0, 0}, {kPiModelo / 2, 1}, {-kPiModelo / 2, 3}, {3 * kPiModelo, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angulo);
    AcGePoint3d o(0, 0, 0);
    auto m = std::make_unique<KvISoldado>(o, KvObject::Superior, 300, 150, 150, 6.3, 9.5, 4000,
                                          c.angulo, 0.0, 0.0);
    KV_Pilar p;
    // LerPerfil does not read subTipo, so the value set here must survive.
    p.subTipo = 2;
    ASSERT_TRUE(p.LerPerfil(m.get()));
    EXPECT_EQ(p.tipo, 0);
    EXPECT_EQ(p.subTipo, 2);
    EXPECT_EQ(p.altura, 300);
    EXPECT_EQ(p.largura, 150);
    EXPECT_EQ(p.tw, 6.3);
    EXPECT_EQ(p.tf, 9.5);
    EXPECT_NEAR(p.comprimento, 4000, 1e-9);
    EXPECT_EQ(p.rotacao, c.rotacao);
  }
}

TEST_F(ColunaTest, MembersBuiltFromAProfile) {
  KV_Pilar p;
  p.tipo = 0;
  p.altura = 300;
  p.largura = 150;
  p.tw = 6.3;
  p.tf = 9.5;
  p.subTipo = 1;
  // No length builds a member a metre long.
  std::unique_ptr<KvObject> m(p.CriaObjeto(AcGePoint3d(0, 0, 0), KvObject::Superior, 0, 0));
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->getComprimento(), 1000, 1e-9);
  EXPECT_TRUE(m->isKindOf(KvISoldado::desc()));

  // A rolled channel weighs its catalogue mass per metre.
  p.tipo = 6;
  p.comprimento = 3000;
  p.kgMetro = 10;
  m.reset(p.CriaObjeto(AcGePoint3d(0, 0, 0), KvObject::Superior, 0, 0));
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->getPeso(), 30, 1e-6);
  p.tipo = 7;
  m.reset(p.CriaObjeto(AcGePoint3d(0, 0, 0), KvObject::Superior, 0, 0));
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->getPeso(), 30, 1e-6);

  for (int tipo = 1; tipo <= 5; ++tipo) {
    SCOPED_TRACE(tipo);
    p.tipo = tipo;
    // With largura 150, kind 2 gets a gap of 320 - 300 = 20. Kinds 3 and 5 are the ones that use
    // the stiffener.
    p.afastamento = 320;
    p.enrijecedor = 15;
    m.reset(p.CriaObjeto(AcGePoint3d(0, 0, 0), KvObject::Superior, 0, 0));
    EXPECT_NE(m, nullptr);
  }
  p.tipo = 8;
  EXPECT_EQ(p.CriaObjeto(AcGePoint3d(0, 0, 0), KvObject::Superior, 0, 0), nullptr);
}

TEST_F(ColunaTest, PiecesAreInsertedRemovedAndJoined) {
  KV_Pilar p;
  trechosIguais(p, 3, 3000);
  EXPECT_EQ(p.numTrechos, 3);
  EXPECT_EQ(p.AlturaTotal(), 9000);
  // The column's profile now differs from the pieces, so the new ones can be recognised at both
  // ends of the list.
  p.altura = 500;
  p.comprimento = 100;
  ASSERT_TRUE(p.InsereTrecho(0));
  EXPECT_EQ(p.Trecho(0)->altura, 500);
  ASSERT_TRUE(p.InsereTrecho(p.numTrechos));
  EXPECT_EQ(p.Trecho(4)->altura, 500);
  EXPECT_FALSE(p.InsereTrecho(7));
  EXPECT_FALSE(p.InsereTrecho(-1));
  EXPECT_EQ(p.MaiorAltura(), 500);
  // Removing the two deeper pieces leaves three equal ones at 0 to 2, which the join below turns
  // into one of 9000.
  ASSERT_TRUE(p.RemoveTrecho(4));
  ASSERT_TRUE(p.RemoveTrecho(0));
  EXPECT_FALSE(p.RemoveTrecho(3));
  EXPECT_EQ(p.numTrechos, 3);
  EXPECT_FALSE(p.SelecionaTrecho(3));

  p.JuntaTrechos();
  EXPECT_EQ(p.numTrechos, 1);
  EXPECT_EQ(p.trechos->comprimento, 9000);
  EXPECT_EQ(p.trechos->proximo, nullptr);
}

TEST_F(ColunaTest, SplicesMoveUpByTwiceTheLowerDepth) {
  KV_Pilar p;
  trechosIguais(p, 3, 3000, 300);
  // A depth of 200 makes the second splice rise by 400 while the first rises by 600, so each piece
  // ends with a different length.
  p.Trecho(1)->altura = 200;
  p.CorrigeEmendas();
  EXPECT_EQ(p.Trecho(0)->comprimento, 3600);
  EXPECT_EQ(p.Trecho(1)->comprimento, 3000 - 600 + 400);
  EXPECT_EQ(p.Trecho(2)->comprimento, 2600);
  EXPECT_EQ(p.AlturaTotal(), 9000);

  int k = -1;
  double y = 0;
  // A splice height belongs to the piece above it, and the column's top to none.
  ASSERT_TRUE(p.TrechoEmY(3600, k, y));
  EXPECT_EQ(k, 1);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(p.TrechoEmY(9000, k, y));
}

TEST_F(ColunaTest, FloorsAreRedistributedWithTheirBeams) {
  KV_Pilar p;
  ListaPavimentos& l = p.pavimentos;
  ASSERT_TRUE(l.Insere(0, 2500));
  EXPECT_FALSE(l.Remove(0));
  ASSERT_TRUE(l.Insere(1, 5000));
  // Position 5 has no floor before it, and level 0 is accepted only at position 0.
  EXPECT_FALSE(l.Insere(5, 6000));
  EXPECT_FALSE(l.Insere(2, 0));
  KV_Viga v;
  v.altura = 400;
  ASSERT_TRUE(p.AdicionaViga(v, 1, 2));
  EXPECT_EQ(v.pilar, &p);
  EXPECT_TRUE(p.TemViga(1, 2));
  EXPECT_FALSE(p.TemViga(0, 2));
  EXPECT_FALSE(p.TemViga(4, 2));
  EXPECT_TRUE(p.TemVigaNaFace(2));
  EXPECT_FALSE(p.AdicionaViga(v, 3, 0));
  EXPECT_EQ(l.Quantidade(), 2);

  // Two floors become three: the beam follows its floor from 5000 to 6000, and the third floor
  // starts empty.
  l.Redistribui(3, 9000);
  ASSERT_EQ(l.Quantidade(), 3);
  double niveis[3];
  ASSERT_EQ(l.Niveis(niveis), 3);
  EXPECT_EQ(niveis[0], 3000);
  EXPECT_EQ(niveis[1], 6000);
  EXPECT_EQ(niveis[2], 9000);
  ASSERT_NE(l.Dizu(1, 2), nullptr);
  EXPECT_EQ(l.Dizu(1, 2)->nivel, 6000);
  EXPECT_EQ(l.Dizu(1, 2)->altura, 400);
  EXPECT_TRUE(p.TemViga(1, 2));
  EXPECT_FALSE(p.TemVigaNaFace(0));
  int i = -1;
  ASSERT_TRUE(l.IndiceDoNivel(i, 6000.005));
  EXPECT_EQ(i, 1);
  EXPECT_EQ(l.Nivel(7), 0);

  // Switching a face off keeps its beam for later.
  ASSERT_TRUE(p.LigaViga(1, 2, false));
  EXPECT_FALSE(p.TemViga(1, 2));
  EXPECT_NE(l.Dizu(1, 2), nullptr);
  KV_Viga copia;
  EXPECT_TRUE(l.CopiaViga(copia, 1, 2));
  EXPECT_EQ(copia.altura, 400);
  // Floor 0 has no beam on face 3, so the depth of 400 read before is replaced by a default beam
  // at that floor's level.
  EXPECT_FALSE(l.CopiaViga(copia, 0, 3));
  EXPECT_EQ(copia.nivel, 3000);
  EXPECT_EQ(copia.altura, 0);

  KV_Pilar outro;
  outro.Atribui(p);
  EXPECT_EQ(outro.pavimentos.Quantidade(), 3);
  ASSERT_NE(outro.pavimentos.Dizu(1, 2), nullptr);
  // Different addresses show that the beam was duplicated, not shared.
  EXPECT_NE(outro.pavimentos.Dizu(1, 2), l.Dizu(1, 2));
  ASSERT_TRUE(l.Remove(2));
  ASSERT_TRUE(l.Remove(0));
  EXPECT_EQ(l.Quantidade(), 1);
  EXPECT_EQ(l.Nivel(0), 6000);
}

TEST_F(ColunaTest, DefaultBeamTakesTheFirstConnectionItsSectionAllows) {
  // The default beam has section 0, which refuses kinds 2, 3 and 4. Starting from 2 or from 3 the
  // search therefore stops at 5, whose 8 bolts and 2 sides replace the settings.
  vigas().tipoApoioPadrao = 2;
  KV_Viga v;
  EXPECT_EQ(v.apoio.tipo, 5);
  EXPECT_EQ(v.apoio.linhas[0].numParafusos, 8);
  EXPECT_EQ(v.apoio.linhas[0].lados, 2);
  vigas().tipoApoioPadrao = 3;
  KV_Viga b;
  EXPECT_EQ(b.apoio.tipo, 5);
  // A bracket keeps its defaults in its second row.
  KV_Apoio a;
  // A connection on its own knows no section, so it keeps kind 3 although the beam above refused
  // it.
  ASSERT_TRUE(a.CarregaPadrao(true));
  EXPECT_EQ(a.tipo, 3);
  ASSERT_EQ(a.numLinhas, 2);
  EXPECT_EQ(a.linhas[1].diametro, 19);
  EXPECT_EQ(a.linhas[0].diametro, 0);
  EXPECT_EQ(a.linhas[0].lados, 0);
  EXPECT_FALSE(a.DefineTipo(7));
  EXPECT_EQ(a.tipo, 3);

  // Settings not read leave the rows at zero.
  vigas().carregado = false;
  KV_Apoio vazio;
  EXPECT_FALSE(vazio.CarregaPadrao(true));
  EXPECT_EQ(vazio.linhas[0].diametro, 0);
  // A new row starts with lados 1; kind 0 would have made it 2 had the settings been applied.
  EXPECT_EQ(vazio.linhas[0].lados, 1);
}

TEST_F(ColunaTest, ConnectionKindsEachSectionAllows) {
  KV_Viga v;
  // The index is the connection kind. Sections 0, 4, 5 and 7 allow 0, 1, 5 and 6; the others allow
  // the same without 5.
  const bool perfilI[7] = {true, true, false, false, false, true, true};
  const bool perfilU[7] = {true, true, false, false, false, false, true};
  for (int tipo = 0; tipo < 8; ++tipo) {
    v.tipo = tipo;
    const bool i = tipo == 0 || tipo == 4 || tipo == 5 || tipo == 7;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(v.ApoioValido(k), i ? perfilI[k] : perfilU[k]) << tipo;
  }
}

TEST_F(ColunaTest, CleatTableAndUserCleats) {
  KV_Apoio a;
  // With padrao 0 the cleat's own values count, and 68 / 3.4 gives 20. Setting it to 1 below
  // switches to table row 8 and ignores them.
  a.linhas[0].padrao = 0;
  a.linhas[0].aba = 68;
  a.linhas[0].espessura = 6;
  a.linhas[0].gabarito = 40;
  EXPECT_DOUBLE_EQ(a.DiametroMaximo(0), 20);
  EXPECT_EQ(a.AbaCantoneira(0), 68);
  a.linhas[0].padrao = 1;
  a.linhas[0].indiceCantoneira = 8;
  double aba = 0, esp = 0, gab = 0;
  ASSERT_TRUE(a.Cantoneira(aba, esp, gab, 0));
  EXPECT_EQ(aba, 101.6);
  EXPECT_EQ(esp, 6.35);
  EXPECT_EQ(gab, 65);
  EXPECT_EQ(a.DiametroMaximo(0), 25);
  // Kind 0 has a single row, so row 1 is refused and its largest diameter is 0.
  EXPECT_FALSE(a.Cantoneira(aba, esp, gab, 1));
  EXPECT_EQ(a.DiametroMaximo(1), 0);
}

TEST_F(ColunaTest, FaceSharesWebExtentsAndConnectionZones) {
  KV_Pilar p;
  p.tipo = 0;
  for (int f = 0; f < 4; ++f) EXPECT_EQ(p.FatorFace(f), 0.5);
  p.tipo = 6;
  p.rotacao = 1;
  // One quarter turn shifts the shares by one face, so the 2/3 share moves from face 0 to face 3.
  const double esperado[4] = {0.5, 1.0 / 3, 0.5, 2.0 / 3};
  for (int f = 0; f < 4; ++f) EXPECT_DOUBLE_EQ(p.FatorFace(f), esperado[f]) << f;

  // For the channels 108 / 3 - 6 / 2 gives 33, negative at rotacao 0 and positive at 2. At rotacao
  // 1 there is no offset, which leaves 50 plus and minus 6.
  struct Alma {
    int tipo;
    int rotacao;
    double exc, lado1, lado2;
  } almas[] = {
      {0, 0, 0, 53, 47},   {7, 1, 0, 53, 47},   {2, 0, 0, 110, -10}, {3, 0, 0, 210, -110},
      {4, 0, 0, 116, -16}, {1, 0, -33, 23, 11}, {6, 2, 33, 89, 77},  {1, 1, 0, 56, 44},
  };
  for (const Alma& c : almas) {
    SCOPED_TRACE(c.tipo * 10 + c.rotacao);
    KV_Viga v;
    v.tipo = c.tipo;
    v.rotacao = c.rotacao;
    v.tw = 6;
    v.largura = c.tipo == 1 || c.tipo == 6 ? 108 : 100;
    v.afastamento = 120;
    v.apoio.posicao = 50;
    double exc, l1, l2;
    v.LimitesAlma(exc, l1, l2);
    EXPECT_DOUBLE_EQ(exc, c.exc);
    EXPECT_DOUBLE_EQ(l1, c.lado1);
    EXPECT_DOUBLE_EQ(l2, c.lado2);
  }

  KV_Viga v;
  v.nivel = 3000;
  v.altura = 400;
  struct Zona {
    int tipo;
    double topo, base;
  } zonas[] = {
      {0, 3000, 2600}, {1, 3015, 2585}, {5, 3000 + 40 + 80, 3000 - 400 - 120}, {6, 3000, 2600}};
  for (const Zona& z : zonas) {
    SCOPED_TRACE(z.tipo);
    v.apoio.DefineTipo(z.tipo);
    // DefineTipo replaces the rows, so ab and af have to be set after it.
    v.apoio.linhas[0].ab = 40;
    v.apoio.linhas[0].af = 80;
    EXPECT_EQ(v.TopoApoio(), z.topo);
    EXPECT_EQ(v.BaseApoio(), z.base);
  }
}

TEST_F(ColunaTest, HoleDimensionRecordsStartEmpty) {
  KV_DimFuros d;
  EXPECT_EQ(d.cadeiaFuros.length(), 0);
  EXPECT_EQ(d.diametros.length(), 0);
  EXPECT_EQ(d.parafusos.Quantidade(), 0);
  // The constructor allocates the string list, so it exists before there is a single record.
  ASSERT_NE(d.notas, nullptr);
}

TEST_F(ColunaTest, EntitiesOfTheDrawingAreReadByTheirClass) {
  AcGePoint3d o(0, 0, 0);
  const AcDbObjectId membro =
      append(new KvISoldado(o, KvObject::Superior, 300, 150, 150, 6.3, 9.5, 4000, 0.0, 0.0, 0.0));
  auto* b = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 2500));
  // Code 22 makes the bar a kind 6 section; its dimensions come from the text below and its length
  // from the end points.
  b->setPerfilCode(22);
  b->setMiscelaneaStr(L"H=152.4 B=48.8 T=8.7 D=5.1 P=12.2 ANG=0");
  const AcDbObjectId barra = append(b);
  const AcDbObjectId linha = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));

  KV_Pilar p;
  ASSERT_TRUE(p.LerEntidade(membro));
  EXPECT_EQ(p.tipo, 0);
  EXPECT_EQ(p.altura, 300);
  ASSERT_TRUE(p.LerEntidade(barra));
  EXPECT_EQ(p.tipo, 6);
  EXPECT_EQ(p.altura, 152.4);
  EXPECT_EQ(p.kgMetro, 12.2);
  EXPECT_EQ(p.comprimento, 2500);
  // A line is neither a bar nor a member, and a null id cannot be opened; both leave the bar's
  // profile in place.
  EXPECT_FALSE(p.LerEntidade(linha));
  EXPECT_FALSE(p.LerEntidade(AcDbObjectId::kNull));
  EXPECT_EQ(p.tipo, 6);
}
