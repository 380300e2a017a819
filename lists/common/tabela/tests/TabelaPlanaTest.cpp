// The shared table's bolt rows: the names past BOLTZ, and a drawing where no application can
// be registered (the row is drawn without its mark, and the search ends).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "lisp/AdsLisp.h"
#include "tabela/TabelaPlana.h"

namespace {

class TabelaPlanaTest : public kvtest::Session {
 protected:
  TabelaPlanaTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    UsrLayerInit();
    UsrLayerMain();
  }
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }
  // A bolt row; the first row of the test starts a table at 0,0.
  void linhaBolt() {
    resbuf* lista = acutBuildList(RTSTR, L"BOLT", RTSTR, L"a", RTSTR, L"4", RTSTR, L"M16", RTSTR,
                                  L"", RTSTR, L"", RTSTR, L"", RTSTR, L"", RTSTR, L"", 0);
    EXPECT_EQ(DesenhaLinhaTabelaPlana(tabela, lista), RTNORM);
    acutRelRb(lista);
  }
  // The application of each text of the last row drawn (its eight texts, left to right).
  std::vector<std::wstring> appsDaUltimaLinha() {
    std::vector<std::wstring> apps;
    const std::vector<AcDbObjectId> ids = modelSpace(AcDbText::desc());
    for (std::size_t i = ids.size() - 8; i < ids.size(); ++i) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      resbuf* x = t->xData(nullptr);
      t->close();
      apps.push_back(x && x->restype == 1001 ? x->resval.rstring : L"");
      acutRelRb(x);
    }
    return apps;
  }
  TabelaPlana tabela;
};

TEST_F(TabelaPlanaTest, BoltNamesPastZTakeOneMoreLetter) {
  struct Caso {
    int indice;
    const wchar_t* nome;
  };
  for (const Caso& c : {Caso{0, L"BOLT"}, Caso{1, L"BOLTA"}, Caso{26, L"BOLTZ"},
                        Caso{27, L"BOLTAA"}, Caso{52, L"BOLTAZ"}, Caso{53, L"BOLTAAA"}})
    EXPECT_EQ(NomeBolt(c.indice), c.nome) << c.indice;

  for (int i = 0; i <= 26; ++i) ASSERT_EQ(acdbRegApp(NomeBolt(i).c_str()), RTNORM);
  linhaBolt();
  EXPECT_EQ(appsDaUltimaLinha(), std::vector<std::wstring>(8, L"BOLTAA"));
}

TEST_F(TabelaPlanaTest, ABoltRowWhereNoNameCanBeRegisteredGoesWithout) {
  ASSERT_EQ(acdbRegApp(L"BOLT"), RTNORM);
  linhaBolt();  // the header and a first row, with BOLTA
  AcDbRegAppTable* apps = nullptr;
  ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
  linhaBolt();
  apps->close();
  EXPECT_EQ(appsDaUltimaLinha(), std::vector<std::wstring>(8, L""));
  EXPECT_EQ(modelSpace(AcDbText::desc()).size(), 8u + 8u + 8u);
}

}  // namespace
