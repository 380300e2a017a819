// A purlin set's drawing: lengths, span parts and hole lines, ordinates and rows of dimensions,
// texts and notes, links and the length limit, the bill of materials, and Gera's placing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GeraTerca18/DesenhoTerca.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"

namespace {

struct Cota {
  AcGePoint3d linha;
  std::wstring texto;
  double medida = 0;
};

struct Nota {
  std::wstring texto;
  AcGePoint3d em;
  int cor = 0;
  AcDbMText::AttachmentPoint anexo = AcDbMText::kTopLeft;
  double largura = 0;
};

class DesenhaTercaTest : public kvtest::Session {
 protected:
  DesenhaTercaTest() : Session({L"KvObjects18", L"KV__MaterialList18", L"GeraTerca18"}, true) {}

  // A lipped channel 200 x 75, clearance 10, the hole pattern 60/50/40/30 with gauge 61, one
  // sag-rod line and a knee brace of 13.9 at 800; one set "T1" of span 6000.
  static void padrao(DadosTerca& d) {
    d.Folga = 10;
    d.Secao = {200, 75, 2, 0, 20, 1};
    d.MaoFrancesa = {1, 13.9, 800};
    d.Furacao = {60, 50, 40, 30, 61, 1};
    d.Lista.Item(0).Vao = 6000;
  }

  // The aligned dimensions (not rotated) in creation order.
  std::vector<Cota> alinhadas() {
    std::vector<Cota> out;
    for (const AcDbObjectId& id : modelSpace(AcDbAlignedDimension::desc())) {
      AcDbAlignedDimension* dim = nullptr;
      if (acdbOpenObject(dim, id, AcDb::kForRead) != Acad::eOk) continue;
      if (dim->isA() == AcDbAlignedDimension::desc()) {
        Cota c;
        c.linha = dim->dimLinePoint();
        ACHAR* t = dim->dimensionText();
        c.texto = t;
        acutDelString(t);
        dim->measurement(c.medida);
        out.push_back(c);
      }
      dim->close();
    }
    return out;
  }

  // The rows below the elevation (dimension lines through x = x0), top first, by text.
  std::vector<std::vector<std::wstring>> fileiras(double x0 = 0) {
    std::map<double, std::vector<std::wstring>, std::greater<>> porY;
    for (const Cota& c : alinhadas())
      if (std::abs(c.linha.x - x0) < 1e-6) porY[c.linha.y].push_back(c.texto);
    std::vector<std::vector<std::wstring>> out;
    for (auto& [y, t] : porY) out.push_back(t);
    return out;
  }
  std::vector<double> ysFileiras(double x0 = 0) {
    std::vector<double> ys;
    for (const Cota& c : alinhadas())
      if (std::abs(c.linha.x - x0) < 1e-6 && std::find(ys.begin(), ys.end(), c.linha.y) == ys.end())
        ys.push_back(c.linha.y);
    std::sort(ys.begin(), ys.end(), std::greater<>());
    return ys;
  }

  std::vector<Nota> textos() {
    std::vector<Nota> out;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* mt = nullptr;
      if (acdbOpenObject(mt, id, AcDb::kForRead) != Acad::eOk) continue;
      out.push_back(
          {mt->contents(), mt->location(), mt->colorIndex(), mt->attachment(), mt->actualWidth()});
      mt->close();
    }
    return out;
  }

  std::vector<std::vector<AcGePoint3d>> chamadas() {
    std::vector<std::vector<AcGePoint3d>> out;
    for (const AcDbObjectId& id : modelSpace(AcDbLeader::desc())) {
      AcDbLeader* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      auto& v = out.emplace_back();
      for (int i = 0; i < l->numVertices(); ++i) v.push_back(l->vertexAt(i));
      l->close();
    }
    return out;
  }

  // The members, elevation (object type 11) first.
  struct Membros {
    AcDbObjectId vista, secao;
  };
  Membros membros() {
    Membros m;
    for (const AcDbObjectId& id : modelSpace(KvObject::desc())) {
      KvObject* o = nullptr;
      if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
      (o->ObjectType() == KvObject::ObjetoVista ? m.vista : m.secao) = id;
      o->close();
    }
    return m;
  }
  void cantos(const AcDbObjectId& id, AcGePoint3d c[4]) {
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    o->GetLimitPointsOfFaces(c[0], c[1], c[2], c[3]);
    o->close();
  }

  AcDbObjectId novoEstilo(const wchar_t* nome) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(nome);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  std::wstring estiloCorrente() {
    wchar_t nome[256];
    GetCurrentDimStyleName(nome);
    return nome;
  }

  // Dimension text 50 with gap 5: ordinate texts 60 apart at scale 1.
  void estiloDe60() {
    AcDbDimStyleTableRecord* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
    s->setDimtxt(50);
    s->setDimgap(5);
    s->setDimscale(1);
    s->close();
  }
};

}  // namespace

// L and the support and reference positions for each overhang choice.
TEST_F(DesenhaTercaTest, TheLengthsFollowTheOverhangs) {
  struct Caso {
    int usar, tipo;
    double L, apoioE, refE, apoioD, refD;
  };
  const Caso casos[] = {
      {0, 2, 5980, 0, 0, 5980, 5980},
      {1, 2, 6900, 500, 510, 6500, 6490},
      {1, 0, 6490, 500, 510, 6490, 6490},
      {1, 1, 6390, 0, 0, 5990, 5980},
  };
  for (const Caso& c : casos) {
    DadosTerca dados;
    padrao(dados);
    dados.Beirado = {c.usar, c.tipo};
    ItemTerca& item = dados.Lista.Item(0);
    item.BE = 500;
    item.BD = 400;
    AcGePoint3d p;
    DesenhoTerca d(dados, item, p);
    d.Comprimentos();
    SCOPED_TRACE(testing::Message() << "usar " << c.usar << " tipo " << c.tipo);
    EXPECT_DOUBLE_EQ(d.Comprimento, c.L);
    EXPECT_DOUBLE_EQ(d.XApoioEsq, c.apoioE);
    EXPECT_DOUBLE_EQ(d.XRefEsq, c.refE);
    EXPECT_DOUBLE_EQ(d.XApoioDir, c.apoioD);
    EXPECT_DOUBLE_EQ(d.XRefDir, c.refD);
  }
}

// The span parts share the remainder symmetrically; ends without overhang lose the clearance.
TEST_F(DesenhaTercaTest, TheSpanPartsShareTheRemainder) {
  struct Caso {
    int n, vao, be;
    std::vector<int> trechos;
  };
  const Caso casos[] = {
      {1, 6000, 0, {2990, 2990}},
      {2, 6001, 0, {1990, 2001, 1990}},
      {2, 6002, 0, {1991, 2000, 1991}},
      {3, 6003, 0, {1491, 1501, 1500, 1491}},
      {3, 6003, 500, {1501, 1501, 1500, 1491}},
      // A count out of 1..3 from a data file is drawn as the nearest the dialog allows.
      {-1, 6000, 0, {2990, 2990}},
      {7, 6003, 0, {1491, 1501, 1500, 1491}},
  };
  for (const Caso& c : casos) {
    DadosTerca dados;
    padrao(dados);
    dados.MaoFrancesa.Usar = 0;
    dados.Furacao.LinhasCorrentes = c.n;
    dados.Beirado = {c.be ? 1 : 0, 0};
    ItemTerca& item = dados.Lista.Item(0);
    item.Vao = c.vao;
    item.BE = c.be;
    AcGePoint3d p;
    DesenhoTerca d(dados, item, p);
    d.Comprimentos();
    MontaLinhasDeFuros(d);
    SCOPED_TRACE(testing::Message() << "n " << c.n << " vao " << c.vao << " BE " << c.be);
    std::vector<int> t;
    for (int i = 0; i < d.Trechos.length(); ++i) t.push_back(d.Trechos[i]);
    EXPECT_EQ(t, c.trechos);
    // Sag-rod axes (type 0 lines past the end connections) at the support plus the sums.
    std::vector<double> eixos;
    for (int i = 0; i < d.Linhas.length(); ++i)
      if (d.Linhas[i].Tipo == LinhaDeFuros::TipoEixo && d.Linhas[i].Posicao != d.XApoioEsq)
        eixos.push_back(d.Linhas[i].Posicao);
    std::vector<double> esperados;
    int cum = 0;
    const int n = static_cast<int>(c.trechos.size()) - 1;
    for (int i = 0; i < n; ++i) esperados.push_back(c.be + (cum += c.trechos[i]));
    EXPECT_EQ(eixos, esperados);
  }
}

// One set's lines in creation order: knee brace, end connections, then the sag-rod line.
TEST_F(DesenhaTercaTest, TheHoleLinesOfOneSet) {
  DadosTerca dados;
  padrao(dados);
  AcGePoint3d p;
  DesenhoTerca d(dados, dados.Lista.Item(0), p);
  d.Comprimentos();
  MontaLinhasDeFuros(d);
  using L = LinhaDeFuros;
  const std::vector<L> esperadas = {
      L(L::TipoMaoFrancesa, 1, 800, 13.9),  L(L::TipoMaoFrancesa, 0, 5180, 13.9),
      L(L::TipoOblongoDuplo, 0, 60, 0),     L(L::TipoOblongoDuplo, 2, 5920, 0),
      L(L::TipoOblongoSimples, 0, 110, 0),  L(L::TipoOblongoSimples, 1, 5870, 0),
      L(L::TipoEixo, 0, 2990, 0),           L(L::TipoOblongoSimples, 0, 2920, 0),
      L(L::TipoOblongoSimples, 0, 3060, 0), L(L::TipoCorrente, 2, 2960, 0),
      L(L::TipoCorrente, 2, 3020, 0),
  };
  std::vector<L> linhas;
  for (int i = 0; i < d.Linhas.length(); ++i) linhas.push_back(d.Linhas[i]);
  EXPECT_EQ(linhas, esperadas);
}

// A pair of holes sits at +G/2 and -G/2 (truncated) of the single hole's line; slots take their
// fixed sizes.
TEST_F(DesenhaTercaTest, TheSectionIsDrilledAlongTheLines) {
  DadosTerca dados;
  padrao(dados);
  AcGePoint3d p(0, 0, 0);
  DesenhoTerca d(dados, dados.Lista.Item(0), p);
  d.Comprimentos();
  d.MembroSecao =
      new KvUDobrado(p, KvObject::Secao, 200, 75, 75, 2, 2, M_PI / 2, M_PI / 2, 5980, M_PI, 0, 20);
  d.MembroSecao->GetLimitPointsOfFaces(d.CantosSecao[0], d.CantosSecao[1], d.CantosSecao[2],
                                       d.CantosSecao[3]);
  using L = LinhaDeFuros;
  d.Linhas.append(L(L::TipoMaoFrancesa, 0, 500, 13.9));
  d.Linhas.append(L(L::TipoCorrente, 0, 500, 0));
  d.Linhas.append(L(L::TipoOblongoDuplo, 0, 900, 0));
  d.Linhas.append(L(L::TipoOblongoSimples, 0, 1300, 0));
  d.Linhas.append(L(L::TipoEixo, 0, 1700, 0));
  FuraSecao(d);
  KvFuro furos;
  ASSERT_EQ(d.MembroSecao->Furos(furos, 0), Acad::eOk);
  ASSERT_EQ(furos.Qtd(), 6);
  struct Furo {
    double d, s;
  };
  const Furo esperados[] = {{13.9, 0}, {9, 0}, {9, 0}, {11, 9}, {11, 9}, {14, 26}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(furos.getDiametro(i), esperados[i].d) << i;
    EXPECT_DOUBLE_EQ(furos.getStretch(i), esperados[i].s) << i;
  }
  const AcGeVector3d meio = furos.getIni(0);
  EXPECT_NEAR(furos.getIni(1).y - meio.y, 30, 1e-9);
  EXPECT_NEAR(furos.getIni(2).y - meio.y, -30, 1e-9);
  EXPECT_NEAR(furos.getIni(1).z, furos.getIni(0).z, 1e-9);
  EXPECT_NEAR(furos.getIni(3).z - furos.getIni(0).z, 400, 1e-9);
}

// Ordinate texts keep their spacing, pushed right past a crowded one; equal positions give two
// dimensions; the ordinates show no arrowheads through their own overrides.
TEST_F(DesenhaTercaTest, TheOrdinatesKeepTheirTextSpacing) {
  estiloDe60();
  struct Caso {
    std::vector<double> linhas;
    std::vector<double> textos;
  };
  const Caso casos[] = {{{510, 560}, {0, 510, 570, 2000}}, {{510, 510}, {0, 510, 570, 2000}}};
  for (const Caso& c : casos) {
    DadosTerca dados;
    dados.Cfg.AplicaDimStyle();
    AcGePoint3d p(0, 0, 0);
    DesenhoTerca d(dados, dados.Lista.Item(0), p);
    d.EstiloCota = dados.Cfg.DimStyle;
    d.Comprimento = 2000;
    d.CantosVista[0] = AcGePoint3d(100, 200, 0);
    for (double x : c.linhas) d.Linhas.append(LinhaDeFuros(LinhaDeFuros::TipoEixo, x));
    ASSERT_EQ(CotaOrdenadas(d), 1);
    ASSERT_EQ(d.CotasVista.length(), 4);
    for (int i = 0; i < 4; ++i) {
      AcDbOrdinateDimension* o = nullptr;
      ASSERT_EQ(acdbOpenObject(o, d.CotasVista[i], AcDb::kForRead), Acad::eOk);
      EXPECT_DOUBLE_EQ(o->leaderEndPoint().x - 100, c.textos[i]) << i;
      EXPECT_DOUBLE_EQ(o->leaderEndPoint().y, 300) << i;
      EXPECT_EQ(o->origin(), AcGePoint3d(100, 200, 0));
      EXPECT_EQ(o->dimensionStyle(), db->dimstyle());
      AcDbDimStyleTableRecord* dados = nullptr;
      ASSERT_EQ(o->getDimstyleData(dados), Acad::eOk);
      o->close();
      EXPECT_DOUBLE_EQ(dados->dimasz(), 0);
      EXPECT_DOUBLE_EQ(dados->dimtxt(), 50);
      delete dados;
    }
    for (int i = 0; i < 4; ++i) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, d.CotasVista[i], AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
  }
}

// The rows below the elevation for the overhang and knee-brace choices.
TEST_F(DesenhaTercaTest, TheRowsFollowTheOverhangsAndTheKneeBrace) {
  {
    DadosTerca dados;
    padrao(dados);
    dados.Beirado = {1, 1};
    dados.Lista.Item(0).BD = 400;
    AcGePoint3d p(0, 0, 0);
    ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
    const auto r = fileiras();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], (std::vector<std::wstring>{L"60", L"50", L"70", L"70", L"70", L"30", L"40"}));
    EXPECT_EQ(r[1], (std::vector<std::wstring>{L"800", L"810"}));
    EXPECT_EQ(r[2], (std::vector<std::wstring>{L"2990", L"3000"}));
    EXPECT_EQ(r[3], (std::vector<std::wstring>{L"5990", L"400"}));
    EXPECT_EQ(r[4], (std::vector<std::wstring>{L"6390"}));
  }
  run(L"ERASE", {L"ALL", L""});
  {
    DadosTerca dados;
    padrao(dados);
    AcGePoint3d p(0, 0, 0);
    ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
    const auto r = fileiras();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3], (std::vector<std::wstring>{L"5980"}));
    EXPECT_DOUBLE_EQ(p.y, ysFileiras().back());
  }
  run(L"ERASE", {L"ALL", L""});
  {
    DadosTerca dados;
    padrao(dados);
    dados.MaoFrancesa.Usar = 0;
    AcGePoint3d p(0, 0, 0);
    ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
    const auto ys = ysFileiras();
    ASSERT_EQ(ys.size(), 3u);
    const double step = dados.Cfg.GetDimStep();
    EXPECT_DOUBLE_EQ(ys[0] - ys[1], step);
    EXPECT_EQ(fileiras()[1], (std::vector<std::wstring>{L"2990", L"2990"}));
  }
}

// The double channel's section row reads flange, gap and flange.
TEST_F(DesenhaTercaTest, TheDoubleChannelsSectionRow) {
  DadosTerca dados;
  padrao(dados);
  dados.Secao = {200, 50, 2, 10, 0, 4};
  AcGePoint3d p(0, 0, 0);
  ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
  std::vector<double> secao;
  for (const Cota& c : alinhadas())
    if (std::abs(c.linha.x) > 1e-6) secao.push_back(c.medida);
  ASSERT_GE(secao.size(), 4u);
  EXPECT_NEAR(secao[0], 50, 1e-6);
  EXPECT_NEAR(secao[1], 10, 1e-6);
  EXPECT_NEAR(secao[2], 50, 1e-6);
  EXPECT_NEAR(secao[3], 200, 1e-6);
}

// Title, profile text and hole notes with their leaders.
TEST_F(DesenhaTercaTest, TheTextsAndNotes) {
  DadosTerca dados;
  padrao(dados);
  dados.Lista.Item(0).Qtd = 4;
  AcGePoint3d p(0, 0, 0);
  ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
  const Membros m = membros();
  AcGePoint3d cv[4];
  cantos(m.vista, cv);
  const auto t = textos();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].texto, L"Tercas \"T1\" (4x)");
  EXPECT_EQ(t[0].anexo, AcDbMText::kBottomLeft);
  AcGePoint3d o(0, 0, 0);
  KvUDobrado igual(o, KvObject::Secao, 200, 75, 75, 2, 2, M_PI / 2, M_PI / 2, 5980, M_PI, 0, 20);
  wchar_t dim[256] = L"";
  igual.getDimensoes(dim);
  EXPECT_EQ(t[1].texto, std::wstring(L"Terca U enrij. ") + dim);
  EXPECT_EQ(t[1].cor, 3);
  EXPECT_EQ(t[2].texto, L"FUROS OBL. %%c11x20\\PTIP.");
  EXPECT_EQ(t[3].texto, L"FUROS %%c13\\PTIP.");
  EXPECT_EQ(t[4].texto, L"FUROS OBL. %%c14x40\\PTIP.");
  EXPECT_EQ(t[5].texto, L"FUROS %%c9\\PTIP.");
  const auto l = chamadas();
  ASSERT_EQ(l.size(), 6u);
  // The title's underline runs from the lower right corner to the end of the text.
  EXPECT_NEAR(l[0][0].x, cv[3].x, 1e-9);
  EXPECT_NEAR(l[0][1].x, t[0].em.x + t[0].largura, 1e-9);
  EXPECT_GT(t[0].largura, 0);
  // At Off 10 the end-connection leader runs 40 above the top, 20 long; its text 5 left.
  EXPECT_NEAR(l[1][0].y, cv[0].y + 40, 1e-9);
  EXPECT_NEAR(l[1][0].x, cv[0].x + 5920, 1e-9);
  EXPECT_NEAR(l[1][0].x - l[1][1].x, 20, 1e-9);
  EXPECT_NEAR(t[2].em.x, l[1][1].x - 5, 1e-9);
  EXPECT_EQ(t[2].anexo, AcDbMText::kMiddleRight);
  EXPECT_EQ(t[2].cor, 2);
  // The two sag-rod leaders meet at one end.
  EXPECT_EQ(l[4][1], l[5][1]);

  run(L"ERASE", {L"ALL", L""});
  dados.MaoFrancesa.Usar = 0;
  ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
  int notas = 0;
  for (const Nota& n : textos()) notas += n.cor == 2;
  EXPECT_EQ(notas, 3);
}

// The elevation carries its dimensions and marks, the section links to it; a limited length
// scales the elevation in X only when the purlin is longer.
TEST_F(DesenhaTercaTest, LinksAndTheLengthLimit) {
  for (int vao : {6000, 3020}) {
    DadosTerca dados;
    padrao(dados);
    dados.Lista.Item(0).Vao = vao;
    dados.Cfg.HorScaleType = 1;
    AcGePoint3d p(0, 0, 0);
    ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
    const Membros m = membros();
    AcGePoint3d cv[4], cs[4];
    cantos(m.vista, cv);
    cantos(m.secao, cs);
    const double L = vao - 20;
    EXPECT_NEAR(cv[2].x - cv[0].x, std::min(L, 4000.0), 1e-6) << vao;
    // The section stays where it was placed, right of the unscaled length.
    EXPECT_NEAR(cs[0].x, L + 20, 1e-6) << vao;
    KvObject* vista = nullptr;
    ASSERT_EQ(acdbOpenObject(vista, m.vista, AcDb::kForRead), Acad::eOk);
    AcArray<AcDbObjectId> dims, pos;
    vista->RelativeDim(dims);
    vista->RelativePos(pos);
    EXPECT_EQ(vista->tipoBarra(), KvObject::Terca);
    EXPECT_TRUE(vista->isLinkedTo(m.secao) != 0);
    vista->close();
    // 13 ordinates, 10 row dimensions, 6 leaders; 11 axis lines and 6 texts.
    EXPECT_EQ(dims.length(), 13 + 10 + 6) << vao;
    EXPECT_EQ(pos.length(), 11 + 6) << vao;
    // The sag-rod axis line follows the scale.
    AcDbLine* eixo = nullptr;
    ASSERT_EQ(acdbOpenObject(eixo, pos[6], AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(eixo->startPoint().x, (vao / 2 - 10) * std::min(1.0, 4000.0 / L), 1e-6);
    eixo->close();
    run(L"ERASE", {L"ALL", L""});
  }
}

// "*Corrente*" gives the dimensions the current style and the leaders its "$7" child; a set
// that cannot be drawn leaves nothing behind.
TEST_F(DesenhaTercaTest, TheCurrentStyleAndTheStops) {
  const AcDbObjectId x = novoEstilo(L"X");
  const AcDbObjectId x7 = novoEstilo(L"X$7");
  ASSERT_EQ(db->setDimstyle(x), Acad::eOk);
  ASSERT_EQ(estiloCorrente(), L"X");
  DadosTerca dados;
  padrao(dados);
  AcGePoint3d p(0, 0, 0);
  ASSERT_EQ(dados.DesenhaTerca(0, p, 0), 1);
  for (const AcDbObjectId& id : modelSpace(AcDbDimension::desc())) {
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dim->dimensionStyle(), x);
    dim->close();
  }
  for (const AcDbObjectId& id : modelSpace(AcDbLeader::desc())) {
    AcDbLeader* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(l->dimensionStyle(), x7);
    l->close();
  }
  run(L"ERASE", {L"ALL", L""});
  for (int caso = 0; caso < 3; ++caso) {
    DadosTerca outro;
    padrao(outro);
    if (caso == 0) outro.Secao.Perfil = 5;
    if (caso == 1) outro.Lista.Item(0).Vao = 20;
    AcGePoint3d q(0, 0, 0);
    const int r =
        caso == 2 ? (script({L""}), outro.DesenhaTerca(0, q, 1)) : outro.DesenhaTerca(0, q, 0);
    EXPECT_EQ(r, 0) << caso;
    EXPECT_TRUE(modelSpace().empty()) << caso;
    EXPECT_EQ(q, AcGePoint3d(0, 0, 0)) << caso;
  }
}

// Gera: each set starts 9 x Off + H/2 below the previous one's lowest row; no point, nothing.
TEST_F(DesenhaTercaTest, GeraPlacesTheSetsOneBelowTheOther) {
  DadosTerca dados;
  padrao(dados);
  dados.Lista.SetNumTercas(3);
  script({L"0,0"});
  ASSERT_EQ(dados.Gera(), 1);
  std::vector<double> inicios;
  for (const AcDbObjectId& id : modelSpace(KvObject::desc())) {
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForRead), Acad::eOk);
    if (o->ObjectType() == KvObject::ObjetoVista) {
      AcGePoint3d s;
      o->StartPoint(s);
      inicios.push_back(s.y);
    }
    o->close();
  }
  ASSERT_EQ(inicios.size(), 3u);
  std::vector<double> ys = ysFileiras();
  std::vector<double> fundos;  // each set's lowest row
  for (double y0 : inicios) {
    double fundo = y0;
    for (double y : ys)
      if (y < y0 && y > y0 - 400) fundo = std::min(fundo, y);
    fundos.push_back(fundo);
  }
  EXPECT_DOUBLE_EQ(inicios[0], 0);
  EXPECT_NEAR(inicios[1], fundos[0] - 190, 1e-9);
  EXPECT_NEAR(inicios[2], fundos[1] - 190, 1e-9);

  run(L"ERASE", {L"ALL", L""});
  script({L""});
  EXPECT_EQ(dados.Gera(), 0);
  EXPECT_TRUE(modelSpace().empty());
}

// Three sets make one list at the first set's place with three assemblies; a long name gives
// "Terca"; a list that refuses the row is closed and the set taken back.
TEST_F(DesenhaTercaTest, TheBillOfMaterials) {
  DadosTerca dados;
  padrao(dados);
  dados.UsarBOM = 1;
  dados.Lista.SetNumTercas(3);
  dados.Lista.Item(1).Nome = L"T2";
  dados.Lista.Item(2).Nome = L"12345678901234567890123456789012";
  script({L"0,0", L"{dialog ok}"});
  ASSERT_EQ(dados.Gera(), 1);
  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u);
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
  std::vector<std::wstring> nomes;
  for (int i = 0; i < lista->NumEntries(); ++i) {
    Conjunto c;
    if (lista->GetConjuntoOnEntry(c, i) != 3) nomes.push_back(c.NomeConjunto());
  }
  lista->close();
  EXPECT_EQ(nomes, (std::vector<std::wstring>{L"T1", L"T2", L"Terca"}));
  AcDbObjectId aberta;
  KvArxGetListId(aberta);
  EXPECT_TRUE(aberta.isNull());

  // A list id that is no list: the row is refused, the list closed, nothing of the set left,
  // and the style made current for the piece mark given back.
  run(L"ERASE", {L"ALL", L""});
  novoEstilo(L"COTAS");
  const std::wstring antes = estiloCorrente();
  ASSERT_NE(antes, L"COTAS");
  DadosTerca outro;
  padrao(outro);
  outro.Cfg.DimStyle = L"COTAS";
  outro.UsarBOM = 1;
  outro.Bom = new ConexaoBom();
  outro.Bom->NovaLista = 0;
  outro.Bom->Modo = 2;
  outro.Bom->Lista = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  const size_t entidades = modelSpace().size();
  AcGePoint3d p(0, 0, 0);
  EXPECT_EQ(outro.DesenhaTerca(0, p, 0), 0);
  EXPECT_EQ(estiloCorrente(), antes);
  KvArxGetListId(aberta);
  EXPECT_TRUE(aberta.isNull());
  Linha row(L"x", 1, L"", L"", L"", 0, 0, 0, 0, nullptr);
  EXPECT_EQ(KvArxAddToLista(row), 0);
  // The piece mark stays: it belongs to the list's feed, not to the set.
  EXPECT_LE(modelSpace().size(), entidades + 1);
}
