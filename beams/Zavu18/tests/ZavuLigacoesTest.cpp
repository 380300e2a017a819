// The end-connection step: which sub-list governs which end, the type by the modulus, the
// sections of the ends without a piece, and the finishing of the returned pieces.
#include <gtest/gtest.h>

#include <string>

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvSession/KvSession.h"
#include "Zavu18/connections/KvFechoLigacao.h"
#include "Zavu18/connections/KvLigacoesViga.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbLine.h"
#include "ed/Transcript.h"

namespace {

class ZavuLigacoesTest : public kvtest::Session {
 protected:
  ZavuLigacoesTest() : Session({L"KvObjects18"}) {}
};

TEST_F(ZavuLigacoesTest, EachLayoutAndTypeDrawsItsEnds) {
  struct Caso {
    const char* nome;
    bool separadas;
    int codigoA, codigoB;  // B only for the separate layout
    int furos, secoes;
    const wchar_t* mensagem;  // null: none
  } casos[] = {
      {"shared, type 2", false, 2, 0, 8, 0, nullptr},
      {"shared, code 9 is type 2", false, 9, 0, 8, 0, nullptr},
      {"shared, code -3 draws nothing", false, -3, 0, 0, 0, nullptr},
      {"shared, type 6: the section right", false, 6, 0, 0, 1, nullptr},
      {"separate, 6 and 6: two sections", true, 6, 6, 0, 2, nullptr},
      {"separate, 2 and 6", true, 2, 6, 4, 1, nullptr},
      {"separate, 6 and 2", true, 6, 2, 4, 1, nullptr},
      // Type 3 shared: end A's splice plate, support, fin plate, plan plate and the two
      // details; end B's splice plate and plan plate.
      {"shared, type 3", false, 3, 0, 0, 8, nullptr},
      // Type 4: two rows of one hole through the web at each end; support, fin plate and detail at
      // each end of its own, at end A only when shared.
      {"separate, 4 and 4", true, 4, 4, 4, 6, nullptr},
      {"shared, type 4", false, 4, 0, 4, 3, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const size_t membros = modelSpace(KvObject::desc()).size();
    ZavuListaTeste F, G;
    perfilTeste(F, L"300", L"150", L"9.5", L"6.3", 0, [&](ZavuListaTeste& l) {
      l.texto(c.separadas ? L"1" : L"0");
      l.abre();
      extremoTeste(l, L"4", L"0", c.codigoA);
      l.fecha().abre();
      extremoTeste(l, L"4", L"0", c.codigoA);
      l.fecha().abre();
      extremoTeste(l, L"4", L"0", c.codigoB);
      l.fecha();
    });
    dadosTeste(G, 1, 1, L"1");
    const CorpoTeste corpo =
        CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, true);
    KvFolhaViga s;
    s.F = F.lista();
    s.G = G.lista();
    s.view2 = corpo.view2;
    s.flags = 1;
    s.kind = 1;
    s.H = 300;
    s.B = 150;
    s.L = 5000;
    s.segundaVista = true;
    ASSERT_EQ(acdbOpenObject(s.beam, corpo.body, AcDb::kForWrite), Acad::eOk);
    s.beam->GetLimitPointsOfFaces(s.TL, s.BL, s.TR, s.BR);
    kved::clearTranscript();
    DrawEndConnections(s);
    KvFuro furos;
    s.beam->Furos(furos, 0);
    EXPECT_EQ(furos.Qtd(), c.furos);
    s.beam->close();
    // The body and its second view were there before.
    EXPECT_EQ(modelSpace(KvObject::desc()).size() - membros - 2, static_cast<size_t>(c.secoes));
    const std::wstring t = kved::transcript();
    if (c.mensagem == nullptr) {
      EXPECT_EQ(t, L"");
    } else {
      EXPECT_NE(t.find(c.mensagem), std::wstring::npos) << t;
      EXPECT_EQ(t.find(L"ainda"), t.rfind(L"ainda")) << "once";
    }
    if (c.furos == 8) {
      ASSERT_EQ(s.bolts.length(), 1);
      EXPECT_EQ(s.bolts[0].x, 8) << "both ends merged into one row";
    }
  }
}

TEST_F(ZavuLigacoesTest, SectionsStandBesideTheEnds) {
  // Kind 1, B 150, H 300; a support Hs 500, Bs 200 whose Ls equals the beam's level T.
  ZavuListaTeste E, F;
  E.textos({L"500", L"200", L"12.5", L"8", L"3000"});
  perfilTeste(F, L"300", L"150", L"9.5", L"6.3", 0);
  KvFolhaViga s;
  s.F = F.lista();
  s.kind = 1;
  s.H = 300;
  s.B = 150;
  s.TL = AcGePoint3d(100, 650, 0);
  s.BL = AcGePoint3d(100, 350, 0);
  s.TR = AcGePoint3d(5100, 650, 0);
  s.BR = AcGePoint3d(5100, 350, 0);
  // Profile item 1, T, is "0" in the fixture: Ls = 3000 lifts by 3000.
  EXPECT_EQ(SupportSectionPoint(s, E.lista(), false), AcGePoint3d(100 - 900, 350 + 3000 + 250, 0));
  EXPECT_EQ(SupportSectionPoint(s, E.lista(), true), AcGePoint3d(5100 + 900, 350 + 3000 + 250, 0));
  EXPECT_EQ(BeamSectionRight(s), AcGePoint3d(5100 + 75 + 800, 350 + 150, 0));
  EXPECT_EQ(BeamSectionLeft(s), AcGePoint3d(100 - 75 - 800, 350 + 150, 0));
  // The box kinds are not raised; the others by the beam's depth less half the support.
  s.kind = 3;
  EXPECT_EQ(SupportSectionPoint(s, E.lista(), false).y, 350 + 3000);
  s.kind = 7;
  EXPECT_EQ(SupportSectionPoint(s, E.lista(), false).y, 350 + 3000 + 300 - 250);
}

TEST_F(ZavuLigacoesTest, PiecesAreScaledLinkedAndMovedByD) {
  const CorpoTeste corpo =
      CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, false);
  AcGePoint3d P(4900, 0, 0);
  const AcDbObjectId chapa = append(new KvChapa(P, KvObject::Direita, 100, 10, 200, 0, 0));
  const AcDbObjectId linha = addLine(AcGePoint3d(4900, 0, 0), AcGePoint3d(4900, 100, 0));
  KvObject* body = nullptr;
  ASSERT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForWrite), Acad::eOk);
  ScaleAndLink(body, chapa, 0.5);
  ScaleAndLink(body, AcDbObjectId::kNull, 0.5);  // a drawer that left its id null
  body->close();
  KvObject* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, chapa, AcDb::kForRead), Acad::eOk);
  double comprimento = 0;
  c->Comprimento(comprimento);
  c->close();
  EXPECT_NEAR(comprimento, 100, 1e-9) << "scaled along the axis";
  // f = 0.5 on a beam of 5000: D = (-2500, 0, 0); f = 1 leaves it in place.
  TranslateBy(linha, AcGeVector3d(-2500, 0, 0));
  TranslateBy(linha, AcGeVector3d(0, 0, 0));
  TranslateBy(AcDbObjectId::kNull, AcGeVector3d(1, 0, 0));
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, linha, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->startPoint(), AcGePoint3d(2400, 0, 0));
  l->close();
}

}  // namespace
