// The placements after the dialog: member and point modes, keywords, reference points and
// multiple insertion.
#include <gtest/gtest.h>

#include "KvObjects18/members/KvChapa.h"
#include "MatrizFixture.h"
#include "db/AcDbPolyline.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace {

// Scripts the answers to the hole matrix's prompts and checks the return code, the messages and
// what was drawn or drilled. The answers must be queued with script before PedePonto or Executa
// runs, since both read them from there. Results are then read back from the point, the
// transcript, the member's hole count or the polylines in model space.
class MatrizComandoTest : public MatrizTest {
 protected:
  void SetUp() override {
    MatrizTest::SetUp();
    useOwnRoot();
  }
  AcDbObjectId chapa(KvObject::KvVistas vista) {
    AcGePoint3d s(0, 0, 0);
    return append(new KvChapa(s, vista, 300, 8, 2000, 0, 0));
  }
  // Gives -1 when the member cannot be opened, so a failed open is not mistaken for a member
  // without holes.
  static int furos(const AcDbObjectId& id) {
    KvObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return -1;
    const int n = o->GetNumFuros();
    o->close();
    return n;
  }
  MatrizFuros m = padrao();
};

TEST_F(MatrizComandoTest, PontoDeReferencia) {
  m.modoInsercao = 1;
  // A point is followed by an offset along one axis: x is 100 + 50 = 150 from the first pair, y is
  // 200 - 30 = 170 from the second.
  script({L"100,0", L"50", L"0,200", L"-30"});
  AcGePoint3d p;
  ASSERT_EQ(m.PedePonto(p, false), RTNORM);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(150, 170, 0)));
  m.modoInsercao = 2;
  EXPECT_EQ(m.PedePonto(p, false), RTERROR);
}

TEST_F(MatrizComandoTest, PalavrasTrocamOModo) {
  const AcDbObjectId id = chapa(KvObject::Esquerda);
  m.config.modoPadrao = 0;
  // LI: to points; F: back to members; the member pick then drills it.
  script({L"LI", L"F", pick(id), L"500,200"});
  EXPECT_EQ(m.Executa(), RTNORM);
  EXPECT_EQ(furos(id), 12);
  EXPECT_TRUE(modelSpace(AcDbPolyline::desc()).empty());
}

TEST_F(MatrizComandoTest, SecaoELinhaSaoRecusadas) {
  const AcDbObjectId secao = chapa(KvObject::Secao);
  const AcDbObjectId linha = addLine(AcGePoint3d(0, 5000, 0), AcGePoint3d(100, 5000, 0));
  m.config.modoPadrao = 0;
  // A refused pick does not end the run: the prompt comes back, and only the empty queue gives
  // RTCAN.
  script({pick(secao), pick(linha)});
  EXPECT_EQ(m.Executa(), RTCAN);
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"\nO perfil selecionado deve ser uma vista."), std::wstring::npos);
  EXPECT_NE(t.find(L"\nO objeto selecionado deve ser um perfil."), std::wstring::npos);
  EXPECT_EQ(furos(secao), 0);
}

TEST_F(MatrizComandoTest, EnterDepoisDoPerfilNaoFura) {
  const AcDbObjectId id = chapa(KvObject::Esquerda);
  m.config.modoPadrao = 0;
  // The member is accepted first; the empty answer is Enter at the point prompt, which gives
  // RTNONE and not RTCAN.
  script({pick(id), L""});
  EXPECT_EQ(m.Executa(), RTNONE);
  EXPECT_EQ(furos(id), 0);
}

TEST_F(MatrizComandoTest, InsercaoMultiplaRecomecaNoModoPadrao) {
  const AcDbObjectId id = chapa(KvObject::Esquerda);
  m.config.modoPadrao = 0;
  m.insercaoMultipla = 1;
  // One hole per placement, so the two counts below show where each placement went.
  m.linhas = m.colunas = 1;
  // A point placement, then the member prompt again (a point answer there picks nothing).
  script({L"LI", L"5000,5000", pick(id), L"500,100"});
  EXPECT_EQ(m.Executa(), RTCAN);
  EXPECT_EQ(modelSpace(AcDbPolyline::desc()).size(), 1u);
  EXPECT_EQ(furos(id), 1);
}

}  // namespace
