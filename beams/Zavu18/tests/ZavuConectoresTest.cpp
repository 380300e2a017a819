// Shear connectors and diaphragms: the pieces, the callouts, the list rows and the catalogue
// weight of a rolled channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvSession/KvSession.h"
#include "Zavu18/connectors/KvConectoresViga.h"
#include "Zavu18/connectors/KvPecasConector.h"
#include "Zavu18/sections/KvSecaoViga.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbMText.h"
#include "ed/Transcript.h"

namespace {

// Draws studs, channel connectors and diaphragms on a beam of 400 x 200 x 12.5 x 8 and compares
// the pieces in the model space with the listed quantities. The helpers write the profile and data
// lists by position; the fixture opens a material list, hands the open body to the drawing
// callback, closes both and returns the quantities of the new list. A separately drawn section can
// be passed in, and the connectors then appear there as well. Pieces accumulate during a test, so
// loops compare differences. One test leaves drawing aside and checks the channel weight against a
// small catalogue written to disk.
struct Conector {
  const wchar_t* kind = L"stud";
  const wchar_t* arranjo = L"DUPLO";
  int posicoes = 9;  // item 18: positions minus 1
  int diafragmas = 2;
};

// Profile 400 x 200 x 12.5 x 8: studs of 19 x "100.0" every 300, channels 75 x 40 x 4.75 of
// 100, diaphragms of 8 every 600.
void perfil(ZavuListaTeste& l) {
  l.textos({L"", L"0", L"400", L"200", L"12.5", L"8"});
  // Counting a sub-list as one item, these zeros place the studs at item 13, the diaphragms at 16
  // and the channel connectors at 18.
  for (int i = 6; i < 13; ++i) l.texto(L"0");
  l.abre().textos({L"300", L"19", L"100.0", L"x"}).fecha();
  l.textos({L"0", L"0"}).abre().textos({L"600", L"8"}).fecha().texto(L"0");
  l.abre().textos({L"300", L"75", L"40", L"4.75", L"100"}).fecha();
}

// The same profile as perfil, with the stud arrangement in the fourth place of the stud sub-list.
// That is how the arrangement reaches the drawer, so the two functions have to stay in step item
// by item.
void perfilArranjo(ZavuListaTeste& l, const wchar_t* arranjo) {
  l.textos({L"", L"0", L"400", L"200", L"12.5", L"8"});
  for (int i = 6; i < 13; ++i) l.texto(L"0");
  l.abre().textos({L"300", L"19", L"100.0", arranjo}).fecha();
  l.textos({L"0", L"0"}).abre().textos({L"600", L"8"}).fecha().texto(L"0");
  l.abre().textos({L"300", L"75", L"40", L"4.75", L"100"}).fecha();
}

// The connector type goes to item 15, the position count less one to 18, the diaphragm count less
// one to 19 and the beam kind to 26. With the defaults that means 10 connector positions and 3
// diaphragm stations.
void dados(ZavuListaTeste& l, const Conector& c, int kind = 1) {
  for (int i = 0; i < 15; ++i) l.texto(L"0");
  l.texto(c.kind).real(100).real(100).inteiro(c.posicoes).inteiro(c.diafragmas);
  for (int i = 20; i < 26; ++i) l.texto(L"0");
  l.inteiro(kind);
}

class ZavuConectoresTest : public kvtest::Session {
 protected:
  ZavuConectoresTest() : Session({L"KvObjects18", L"KV__MaterialList18"}) {}

  // Draws with an open list; the quantities of its rows.
  std::vector<int> comLista(const std::function<void(KvObject*)>& desenha) {
    const CorpoTeste corpo =
        CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 400, 200, 12.5, 8, 6000, false);
    AcDbObjectId nenhuma;
    CCountMarca contador;
    contador.SetStartCount(const_cast<wchar_t*>(L"1"));
    AcGePoint3d onde;
    KvArxOpenLista(1, nenhuma, 0, L"", 1, contador, onde);
    KvObject* body = nullptr;
    EXPECT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
    desenha(body);
    body->close();
    KvArxCloseLista();
    std::vector<int> q;
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    KvMaterialList* l = nullptr;
    // Compares with the number of lists at the last successful read; otherwise a draw that lists
    // nothing would return the quantities of the call before it.
    if (listas.size() <= listasAntes_ ||
        acdbOpenObject(l, listas.back(), AcDb::kForRead) != Acad::eOk)
      return q;
    listasAntes_ = listas.size();
    for (int i = 0; i < l->NumLinhas(); ++i) {
      Linha row;
      l->GetLineOfTable(i, row, 1);
      q.push_back(row.Quantidade());
    }
    l->close();
    return q;
  }

  // Kept between calls of one test. It can start from 0 because gtest builds a new fixture for
  // each test.
  size_t listasAntes_ = 0;

  AcDbObjectId secao() {
    ZavuListaTeste F, G;
    perfil(F);
    AcDbObjectId id;
    // Placed at x = 7000, clear of the beam, which ends at 6000.
    DrawBeamSection(AcGePoint3d(7000, 0, 0), F.lista(), id, 1, G.lista(), kSecaoSimples);
    return id;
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
};

// The quantity is 10 positions times 1, 2 or 3 studs. The elevation shows one stud per position
// whatever the arrangement, and each stud is two tubes, so DUPLO adds 10 x 2 in the elevation and
// 2 x 2 in the section, 24 in all.
TEST_F(ZavuConectoresTest, StudArrangementsListTheirQuantities) {
  const struct {
    const wchar_t* arranjo;
    int quantidade, naSecao;
  } casos[] = {{L"SIMPLES", 10, 2}, {L"DUPLO", 20, 4}, {L"TRES", 30, 6}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.arranjo)));
    // Taken inside the loop because the tubes of the earlier arrangements are still in the
    // drawing.
    const size_t tubos = modelSpace(KvTubo::desc()).size();
    const AcDbObjectId s = secao();
    ZavuListaTeste F, G;
    perfilArranjo(F, c.arranjo);
    dados(G, {.arranjo = c.arranjo});
    const std::vector<int> q =
        comLista([&](KvObject* body) { DrawShearConnectors(F.lista(), G.lista(), body, s, 1); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0], c.quantidade);
    // Ten positions of a shank and a head, and the section's studs.
    EXPECT_EQ(modelSpace(KvTubo::desc()).size() - tubos, 20u + c.naSecao);
  }
}

// The piece marks of the connectors and the diaphragms are linked to the beam, so that they
// follow it when the sheet scales it along its axis.
TEST_F(ZavuConectoresTest, PieceMarksFollowTheBeam) {
  ZavuListaTeste F, G;
  perfil(F);
  dados(G, Conector{});
  AcArray<AcDbObjectId> ligados;
  comLista([&](KvObject* body) {
    DrawShearConnectors(F.lista(), G.lista(), body, AcDbObjectId::kNull, 1);
    DrawDiaphragms(F.lista(), G.lista(), body, 1);
    // The links are read inside the callback, while the body is still open; comLista closes it as
    // soon as the callback returns.
    body->RelativePos(ligados);
  });
  const std::vector<AcDbObjectId> marcas = modelSpace(KvMarca::desc());
  // One mark for the connectors and one for the diaphragms. The fixed count also keeps the loop
  // below from passing with nothing to check.
  ASSERT_EQ(marcas.size(), 2u);
  for (const AcDbObjectId& m : marcas) EXPECT_TRUE(ligados.contains(m));
}

TEST_F(ZavuConectoresTest, StudTextsRepeatTheDescriptionAndWorkWithoutTheSection) {
  ZavuListaTeste F, G;
  perfil(F);
  // Zero here still means one position, as the item holds the count less one; hence the two tubes,
  // shank and head, expected at the end.
  dados(G, {.posicoes = 0});
  const CorpoTeste corpo =
      CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 400, 200, 12.5, 8, 6000, false);
  KvObject* body = nullptr;
  ASSERT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
  DrawShearConnectors(F.lista(), G.lista(), body, AcDbObjectId::kNull, 0);
  body->close();
  const std::vector<std::wstring> t = textos();
  EXPECT_NE(std::find(t.begin(), t.end(), L"CONECTORES %%c19"), t.end());
  // The length appears as 100.0, just as the profile list writes it, so the text is carried over
  // rather than formatted again from a number.
  EXPECT_NE(std::find(t.begin(), t.end(), L"L=100.0 A C/300"), t.end());
  EXPECT_EQ(modelSpace(KvTubo::desc()).size(), 2u) << "one elevation stud, none in section";
}

// Unlike studs, channels without a section are neither drawn nor listed. That half runs first
// because it expects no channels at all in the model space. With the section, the 10 positions are
// listed and 11 channels are found, one more than the positions.
TEST_F(ZavuConectoresTest, ChannelConnectorsNeedTheSection) {
  ZavuListaTeste F, G;
  perfil(F);
  dados(G, {.kind = L"u"});
  const std::vector<int> q = comLista([&](KvObject* body) {
    DrawShearConnectors(F.lista(), G.lista(), body, AcDbObjectId::kNull, 1);
  });
  EXPECT_TRUE(q.empty());
  EXPECT_TRUE(modelSpace(KvULaminado::desc()).empty());
  const AcDbObjectId s = secao();
  const std::vector<int> r =
      comLista([&](KvObject* body) { DrawShearConnectors(F.lista(), G.lista(), body, s, 1); });
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], 10);
  EXPECT_EQ(modelSpace(KvULaminado::desc()).size(), 11u);
  const std::vector<std::wstring> t = textos();
  EXPECT_NE(std::find(t.begin(), t.end(), L"[ 75x40x4.75"), t.end());
}

TEST_F(ZavuConectoresTest, RolledChannelWeightComesFromTheCatalogueWithinHalfAMillimetre) {
  const std::filesystem::path raiz = useOwnRoot();
  std::filesystem::create_directories(raiz / "Perfis" / "Listas");
  // Columns are height, width, thickness and weight, separated by tabs. Binary mode keeps the line
  // ends exactly as written here.
  std::ofstream(raiz / "Perfis" / "Listas" / "pu_lam.lst", std::ios::binary)
      << "50\t25\r\n75\t40\t4.75\t6.11\r\n100\t50\t6.1\t8.0\r\n";
  // The second case is off by 0.3, 0.2 and 0.45, each under half a millimetre, and still takes
  // 6.11 from the catalogue. The third is off by 1 in height, so it falls back to the formula: 76
  // x 4.75 + 2 x 40 x 4.75 = 741, times 0.00785 = 5.81685.
  const struct {
    double h, b, t, kg;
  } casos[] = {
      {75, 40, 4.75, 6.11},
      {75.3, 40.2, 5.2, 6.11},
      {76, 40, 4.75, (76 * 4.75 + 2 * 40 * 4.75) * 0.00785},
  };
  for (const auto& c : casos) {
    double kg = 0, area = 0;
    RolledChannelWeight(c.h, c.b, c.t, kg, area);
    EXPECT_NEAR(kg, c.kg, 1e-9) << c.h;
    // The area follows from the weight in both situations, so a catalogue hit gives 6.11 / 0.00785
    // and not the area of the nominal sizes.
    EXPECT_NEAR(area, kg / 0.00785, 1e-9) << c.h;
  }
  // Without the installation root the catalogue cannot be found: the defaults stay.
  const std::string antes = std::getenv("RUVADID2010");
  unsetenv("RUVADID2010");
  double kg = 0, area = 0;
  RolledChannelWeight(75, 40, 4.75, kg, area);
  setenv("RUVADID2010", antes.c_str(), 1);
  EXPECT_NEAR(area, 75 * 4.75 + 2 * 40 * 4.75, 1e-9);
  EXPECT_NEAR(kg, area * 0.00785, 1e-9);
}

// An item value of 2 gives 3 stations, drawn as 3 plates in the elevation but listed as 6, one for
// each side of the web. The width is 400 - 2 x 12.5 = 375 and the length (200 - 8) / 2 = 96.
TEST_F(ZavuConectoresTest, DiaphragmsOfAnIAreTwoPerStationAndCalledOut) {
  ZavuListaTeste F, G;
  perfil(F);
  dados(G, {.diafragmas = 2});
  const std::vector<int> q =
      comLista([&](KvObject* body) { DrawDiaphragms(F.lista(), G.lista(), body, 1); });
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0], 6);
  const auto chapas = modelSpace(KvChapa::desc());
  ASSERT_EQ(chapas.size(), 3u);
  KvChapa* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, chapas[0], AcDb::kForRead), Acad::eOk);
  double largura = 0, comprimento = 0;
  c->largura(largura);
  c->Comprimento(comprimento);
  c->close();
  EXPECT_EQ(largura, 375);
  EXPECT_EQ(comprimento, 96);
  const std::vector<std::wstring> t = textos();
  EXPECT_NE(std::find(t.begin(), t.end(), L"CH. 8x375x96"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), L"A C/ 600"), t.end());
}

TEST_F(ZavuConectoresTest, RolledIAndChannelDiaphragms) {
  // A rolled I takes the welded I rule; a channel its plate thickness both ways.
  for (int kind : {8, 2}) {
    const size_t antes = modelSpace(KvChapa::desc()).size();
    ZavuListaTeste F, G;
    perfil(F);
    // Zero gives a single station, so the quantity is the number of plates per station: 2 for the
    // rolled I, 1 for the channel.
    dados(G, {.diafragmas = 0}, kind);
    const std::vector<int> q =
        comLista([&](KvObject* body) { DrawDiaphragms(F.lista(), G.lista(), body, 1); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0], kind == 8 ? 2 : 1);
    const auto chapas = modelSpace(KvChapa::desc());
    ASSERT_EQ(chapas.size(), antes + 1);
    KvChapa* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, chapas.back(), AcDb::kForRead), Acad::eOk);
    double largura = 0;
    c->largura(largura);
    c->close();
    // 375 is 400 - 2 x 12.5, while the channel takes off the 8 of its plate twice: 400 - 2 x 8 =
    // 384.
    EXPECT_EQ(largura, kind == 8 ? 375 : 384);
  }
}

}  // namespace
