// The checks of a connection against a column face and of the beams of a column against each
// other, the splices and the column top, with their messages.
#include "../../tests/ColunaTestSupport.h"

namespace {

class VerificaTest : public ColunaTest {
 protected:
  // A welded I beam 400 deep on a connection of the given kind with the shipped defaults:
  // standard cleat row 6 (leg 76.2, bolts up to 19), four bolts of 19, Ab 35, Af 75.
  static void vigaI(KV_Viga& v, int tipoApoio) {
    v.tipo = 0;
    v.altura = 400;
    v.largura = 150;
    v.tw = 6;
    v.tf = 10;
    v.apoio.DefineTipo(tipoApoio);
  }
  static void vigaU(KV_Viga& v, int tipoApoio) {
    v.tipo = 1;
    v.rotacao = 0;
    v.altura = 400;
    v.largura = 100;
    v.tw = 6;
    v.apoio.DefineTipo(tipoApoio);
  }
  std::wstring verifica(KV_Viga& v, double espaco, double fator = 0.5) {
    wchar_t msg[512] = L"";
    return v.VerificaApoio(v.apoio, espaco, fator, msg) ? L"ok" : msg;
  }

  // Two pieces of 3000, 300 deep and 200 wide.
  static void pilar(KV_Pilar& p) {
    p.tipo = 0;
    p.altura = 300;
    p.largura = 200;
    p.tf = 10;
    p.tw = 6;
    p.comprimento = 3000;
    p.GravaTrecho(0);
    p.InsereTrecho(1);
  }
  // A floor at the level with a welded I beam on the face.
  static void andar(KV_Pilar& p, double nivel, int face = 0, int tipoApoio = 6) {
    const int i = p.pavimentos.Quantidade();
    ASSERT_TRUE(p.pavimentos.Insere(i, nivel));
    KV_Viga v;
    vigaI(v, tipoApoio);
    v.nivel = nivel;
    ASSERT_TRUE(p.AdicionaViga(v, i, face));
  }
  std::wstring verifica(KV_Pilar& p) {
    wchar_t msg[512] = L"";
    return p.Verifica(msg) ? L"ok" : msg;
  }
};

}  // namespace

TEST_F(VerificaTest, KindsNoSectionTakesAreRefused) {
  KV_Viga v;
  vigaI(v, 2);
  EXPECT_EQ(verifica(v, 300), L"Apoio Inválido para o tipo de viga.");
  vigaU(v, 5);
  EXPECT_EQ(verifica(v, 300), L"Apoio Inválido para o tipo de viga.");
  // A null buffer still gives the answer.
  EXPECT_FALSE(v.VerificaApoio(v.apoio, 300, 0.5, nullptr));
}

TEST_F(VerificaTest, WebCleats) {
  KV_Viga v;
  vigaI(v, 0);
  v.apoio.linhas[0].lados = 1;
  // The table's largest diameter itself is accepted; I sections take two bolt columns.
  EXPECT_EQ(v.apoio.linhas[0].diametro, 19);
  EXPECT_EQ(verifica(v, 200), L"ok");
  EXPECT_EQ(v.apoio.linhas[0].lados, 2);
  v.apoio.linhas[0].diametro = 20;
  EXPECT_EQ(verifica(v, 200), L"O valor do Diâmetro deve ser menor que 19.00.");
  v.apoio.linhas[0].diametro = 19;
  EXPECT_EQ(verifica(v, 150), L"As abas da cantoneira excedem o espaço útil do pilar (150.00)");
  v.altura = 160;
  EXPECT_EQ(verifica(v, 200),
            L"A cantoneira está posicionada abaixo do nível permitido. Diminua o comprimento da "
            L"cantoneira ou o afastamento da furação.");
  vigas().furacaoCentrada = true;
  v.altura = 150;
  EXPECT_EQ(verifica(v, 200), L"O comprimento máximo da cantoneira é : 130.00 .");

  vigas().furacaoCentrada = false;
  KV_Viga u;
  vigaU(u, 0);
  EXPECT_EQ(verifica(u, 200), L"ok");
  EXPECT_EQ(u.apoio.linhas[0].lados, 1);
}

TEST_F(VerificaTest, SinglePlates) {
  struct Case {
    const char* nome;
    double ab;
    int parafusos;
    double espaco;
    double altura;
    const wchar_t* msg;
  } cases[] = {
      {"defaults", 35, 4, 200, 400, L"ok"},
      {"first hole at the least depth", 34.5, 4, 200, 400, L"ok"},
      {"first hole too high", 34, 4, 200, 400, L"Ab deve ser maior ou igual a 34.50."},
      {"first hole too low", 400, 4, 200, 400, L"Ab deve ser menor ou igual a 395.50."},
      {"five rows fit", 35, 10, 200, 400, L"ok"},
      {"six rows", 35, 12, 200, 400, L"O último furo está além da parte inferior da viga."},
      {"narrow face", 35, 4, 150, 400, L"A chapa está fora do espaço do pilar."},
      {"pitch for a shallow beam", 35, 2, 200, 200,
       L"Af está muito grande, valor sugerido:57.000000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    KV_Viga v;
    vigaI(v, 1);
    v.altura = c.altura;
    v.apoio.linhas[0].ab = c.ab;
    v.apoio.linhas[0].numParafusos = c.parafusos;
    EXPECT_EQ(verifica(v, c.espaco), c.msg);
  }
  // No bolt column would divide by zero.
  KV_Viga u;
  vigaU(u, 1);
  u.apoio.linhas[0].lados = 0;
  EXPECT_EQ(verifica(u, 300), L"Número de colunas de parafusos inválido.");
}

TEST_F(VerificaTest, MomentAndWeldedConnections) {
  KV_Viga v;
  vigaI(v, 5);
  EXPECT_EQ(verifica(v, 200), L"ok");
  v.altura = 200;
  EXPECT_EQ(verifica(v, 200), L"Af está muito grande, valor sugerido:57.000000.");
  vigaI(v, 6);
  EXPECT_EQ(verifica(v, 140), L"A viga está fora do espaço do pilar.");
  EXPECT_EQ(verifica(v, 150), L"ok");
  EXPECT_EQ(v.apoio.linhas[0].lados, 0);
  // Off-centre: the band is 2/3 of the face on the negative side.
  v.apoio.posicao = 30;
  EXPECT_EQ(verifica(v, 300, 2.0 / 3), L"A viga está fora do espaço do pilar.");
  v.apoio.posicao = -120;
  EXPECT_EQ(verifica(v, 300, 2.0 / 3), L"ok");
}

TEST_F(VerificaTest, BeamsAgainstFloorsSplicesAndTop) {
  struct Case {
    const char* nome;
    std::vector<double> niveis;
    int correcao;
    int tipoApoio;
    const wchar_t* msg;
  } cases[] = {
      {"clear", {2500, 6000}, 1, 6, L"ok"},
      {"below the base", {300}, 1, 6, L"A viga do pavimento 1 interfere na viga do pavimento 0."},
      {"floors overlap",
       {3000, 3300},
       0,
       6,
       L"A viga do pavimento 2 interfere na viga do pavimento 1."},
      {"splice",
       {3200},
       0,
       6,
       L"A viga do pavimento 1, orientação Norte está interferindo na emenda da coluna 1 para "
       L"a pilar 2."},
      {"splice moved up", {3200}, 1, 6, L"ok"},
      {"moved splice",
       {3800},
       1,
       6,
       L"A viga do pavimento 1, orientação Norte está interferindo na emenda da coluna 1 para "
       L"a pilar 2."},
      {"above the column",
       {6100},
       1,
       6,
       L"O nível da viga do pavimento 1 está acima da altura do pilar."},
      {"plate above the top",
       {2500, 6000},
       1,
       1,
       L"A viga do pavimento 2, orientação Norte está interferindo no topo da coluna 2."},
      {"connection", {2500}, 1, 2, L"Inconsistência no pavimento 1, vista Norte."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    PilarConfig()->correcaoEmenda = c.correcao;
    KV_Pilar p;
    pilar(p);
    for (double n : c.niveis) andar(p, n, 0, c.tipoApoio);
    EXPECT_EQ(verifica(p), c.msg);
  }
}

// The face width is that of the piece at the beam's own floor, not of the floor above.
TEST_F(VerificaTest, FaceWidthOfThePieceAtTheFloor) {
  PilarConfig()->correcaoEmenda = 0;
  KV_Pilar p;
  pilar(p);
  p.Trecho(0)->largura = 400;
  p.Trecho(1)->largura = 100;
  andar(p, 1000, 0);
  andar(p, 4000, 1);
  EXPECT_EQ(verifica(p), L"ok");
  andar(p, 5000, 0);
  EXPECT_EQ(verifica(p), L"Inconsistência no pavimento 3, vista Norte.");

  // Faces Leste and Oeste are the depth less both flanges.
  KV_Pilar q;
  pilar(q);
  q.Trecho(0)->largura = q.Trecho(1)->largura = 100;
  andar(q, 2000, 1);
  EXPECT_EQ(verifica(q), L"ok");
  andar(q, 2000, 0);
  EXPECT_EQ(verifica(q), L"Inconsistência no pavimento 2, vista Norte.");
}
