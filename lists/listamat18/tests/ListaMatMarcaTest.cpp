// c:kvmarca: the mark drawn at the drawing's scale, the dialog's total weight, the counter
// following a chosen mark, and the row it adds to the table (or not).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

namespace {

// The empty wide literal in front makes the whole concatenation wide, so KV_TEST_ROOT has to
// expand to a string literal.
const std::wstring kModuloMarca = L"" KV_TEST_ROOT "/Support/listamat18.arx";

class ListaMatMarcaTest : public kvtest::Session {
 protected:
  ListaMatMarcaTest() : Session({kModuloMarca}, true) {}
  // The base session comes up before the layer mapping is loaded, and TearDown undoes the two in
  // reverse order.
  void SetUp() override {
    Session::SetUp();
    UsrLayerInit();
    UsrLayerMain();
  }
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }
  // The texts of model space on a layer, in order.
  std::vector<std::wstring> textos(const wchar_t* layer) {
    std::vector<std::wstring> out;
    for (const AcDbObjectId& id : modelSpace(AcDbText::desc())) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      if (std::wstring(t->layer().kwszPtr()) == layer) out.push_back(t->textStringConst());
      t->close();
    }
    return out;
  }
  // Answers one kvmarca call: the leader's two points, the dialog settings, accept, then whatever
  // is asked once the dialog closes, such as the table's point.
  std::wstring marca(std::vector<std::wstring> dialog, std::vector<std::wstring> after = {}) {
    std::vector<std::wstring> a = {L"0,0", L"10,0"};
    a.insert(a.end(), dialog.begin(), dialog.end());
    a.push_back(L"{dialog press accept}");
    a.insert(a.end(), after.begin(), after.end());
    kved::clearTranscript();
    return run(L"kvmarca", a);
  }
};

}  // namespace

TEST_F(ListaMatMarcaTest, FirstMarkIsAAtTheDrawingsScaleAndStartsATable) {
  resbuf rb{nullptr, RTREAL, {}};
  rb.resval.rreal = 10;
  acedSetVar(L"DIMSCALE", &rb);
  const std::wstring out =
      marca({L"{dialog set quantidade 3}", L"{dialog set peso_unitario 2.5}"}, {L"100,100"});
  EXPECT_NE(out.find(L"Ponto de insercao da lista de materiais:"), std::wstring::npos) << out;
  const auto circulos = modelSpace(AcDbCircle::desc());
  ASSERT_EQ(circulos.size(), 1u);
  AcDbCircle* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, circulos[0], AcDb::kForRead), Acad::eOk);
  // 2.03 x the DIMSCALE of 10 is 20.3; the centre lies that far beyond the knee at x = 10, so the
  // circle just touches the leader's end.
  EXPECT_NEAR(c->radius(), 20.3, 1e-9);
  EXPECT_TRUE(c->center().isEqualTo(AcGePoint3d(30.3, 0, 0)));
  c->close();
  const auto marcas = textos(L"REGUA80");
  EXPECT_EQ(marcas, (std::vector<std::wstring>{L"a"}));
  const auto linha = textos(L"POSICOES");
  ASSERT_EQ(linha.size(), 8u);
  EXPECT_EQ(linha[0], L"a");
  EXPECT_EQ(linha[1], L"3");
  // 7.5 + 0.9 is 8.4, cut to 8. Cutting 7.5 alone would give 7, so this value tells the two
  // calculations apart.
  EXPECT_EQ(linha[6], L"8") << "3 x 2.5 + 0.9, its integer part";
}

TEST_F(ListaMatMarcaTest, AChosenMarkMovesTheCounterAndTheListCanBeLeftOut) {
  marca({L"{dialog set marca c5}"}, {L"0,-100"});
  // The next proposal follows c5; with gerar_listamat off no row is added.
  const std::wstring out = marca({L"{dialog set gerar_listamat 0}"});
  // The letter advances before the cycle number, so c5 is followed by d5 and not c6.
  EXPECT_NE(out.find(L"\"d5\""), std::wstring::npos) << out;
  EXPECT_EQ(textos(L"REGUA80"), (std::vector<std::wstring>{L"c5", L"d5"}));
  // One row has eight cells, so a second row would make this 16.
  EXPECT_EQ(textos(L"POSICOES").size(), 8u) << "only the first mark's row";
  // Cancelling the dialog leaves only the leader.
  kved::clearTranscript();
  // The marca helper ends its dialog input with accept, so the cancelled call is run directly.
  run(L"kvmarca", {L"0,0", L"10,0", L"{dialog cancel}"});
  EXPECT_EQ(textos(L"REGUA80").size(), 2u);
}
