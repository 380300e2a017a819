// The column from a 3D bar model and from a plane model: pieces, floors, beams by face, the
// messages of wrong picks, and the model left as it was.
#include "../../tests/ColunaTestSupport.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "db/AcDbEntity.h"
#include "ed/SystemVariables.h"
#include "shared/KvFuncoesComuns.h"

namespace {

// Draws small bar models, queues the user's answers and runs an import on them. barra and viga
// draw the model, selecao turns ids into the answers of one selection, and roda runs an import
// method, checks its return value and hands back the transcript for message checks. The queued
// answers must follow the order in which the import asks. Results are read from the fixture's
// pilar, which keeps its state between runs inside one test.
constexpr const wchar_t* kSecaoA = L"H=300 B=150 T=9.5 D=6.3 P=36 ANG=0";
constexpr const wchar_t* kSecaoB = L"H=250 B=120 T=8 D=5 P=25 ANG=0";

class ImportaTest : public ColunaTest {
 protected:
  AcDbObjectId barra(AcGePoint3d a, AcGePoint3d b, const wchar_t* secao = kSecaoA,
                     int codigo = 10) {
    auto* bar = new KvObject3d(a, b);
    bar->setPerfilCode(codigo);
    bar->setMiscelaneaStr(secao);
    return append(bar);
  }
  // Code 1 instead of the default 10 keeps beams out of the chain of column bars.
  AcDbObjectId viga(AcGePoint3d a, AcGePoint3d b) { return barra(a, b, kSecaoB, 1); }
  std::wstring roda(int (KV_Pilar::*metodo)(), const std::vector<std::wstring>& respostas,
                    int esperado) {
    // Messages of an earlier run would otherwise satisfy the searches made for this one.
    kved::clearTranscript();
    script(respostas);
    EXPECT_EQ((pilar.*metodo)(), esperado) << kvcoluna_test::narrow(kved::transcript());
    return kved::transcript();
  }
  static int cor(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return -1;
    const int c = e->colorIndex();
    e->close();
    return c;
  }
  static AcGeVector3d direcaoDaVista() {
    resbuf rb;
    if (acedGetVar(L"VIEWDIR", &rb) != RTNORM) return AcGeVector3d();
    return AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  }
  // The entry after the picks closes the selection; depois holds the answers to the prompts that
  // follow it.
  static std::vector<std::wstring> selecao(const std::vector<AcDbObjectId>& ids,
                                           const std::vector<std::wstring>& depois = {}) {
    std::vector<std::wstring> r;
    for (AcDbObjectId id : ids) r.push_back(pick(id));
    r.push_back(L"");
    r.insert(r.end(), depois.begin(), depois.end());
    return r;
  }

  KV_Pilar pilar;
};

}  // namespace

TEST_F(ImportaTest, Importa3dOneBarOneFloor) {
  const AcDbObjectId p = barra(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 3000));
  // Drawn towards the column: the node is at its second end, so the import has to reverse it to
  // get the outward direction +X.
  const AcDbObjectId v = viga(AcGePoint3d(4000, 0, 3000), AcGePoint3d(0, 0, 3000));
  roda(&KV_Pilar::Importa3d, selecao({p, v}, {pick(p), L"Norte", pick(v)}), 1);
  ASSERT_EQ(pilar.numTrechos, 1);
  EXPECT_DOUBLE_EQ(pilar.Trecho(0)->comprimento, 3000);
  ASSERT_EQ(pilar.pavimentos.Quantidade(), 1);
  EXPECT_DOUBLE_EQ(pilar.pavimentos.Nivel(0), 3000);
  EXPECT_TRUE(pilar.TemViga(0, 0));
  EXPECT_TRUE(direcaoDaVista().isCodirectionalTo(AcGeVector3d::kZAxis));
}

TEST_F(ImportaTest, Importa3dPiecesFloorsAndFaces) {
  // Three equal bars drawn every way, a different one above, beams at the nodes. A pick by
  // handle picks at a point of the entity: where bars meet, the one drawn first is picked.
  const AcDbObjectId b2 = barra(AcGePoint3d(0, 0, 3000), AcGePoint3d(0, 0, 6000));
  const AcDbObjectId vx = viga(AcGePoint3d(5000, 0, 6000), AcGePoint3d(0, 0, 6000));
  const AcDbObjectId b1 = barra(AcGePoint3d(0, 0, 3000), AcGePoint3d(0, 0, 0));
  const AcDbObjectId b3 = barra(AcGePoint3d(0, 0, 9000), AcGePoint3d(0, 0, 6000));
  // Same code as the bars below but another section: it belongs to the chain and still has to
  // become its own piece.
  const AcDbObjectId b4 = barra(AcGePoint3d(0, 0, 9000), AcGePoint3d(0, 0, 12000), kSecaoB);
  const AcDbObjectId vmx = viga(AcGePoint3d(-4000, 0, 9000), AcGePoint3d(0, 0, 9000));
  const AcDbObjectId vy = viga(AcGePoint3d(0, 0, 3000), AcGePoint3d(0, 4000, 3000));
  const AcDbObjectId vmy = viga(AcGePoint3d(0, 0, 12000), AcGePoint3d(0, -4000, 12000));
  // Rests on the lowest node, which is the base and not the top of a floor.
  const AcDbObjectId baixo = viga(AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0));
  // Parallel to the column but not selected, so it is refused both as column and as beam.
  const AcDbObjectId solta = barra(AcGePoint3d(9000, 0, 0), AcGePoint3d(9000, 0, 3000));
  const int corAntes = cor(b2);
  wcscpy(pilar.nome, L"P7");
  pilar.quantidade = 3;
  // After the selection come the unselected bar, a beam offered as column, the real column, the
  // face, the unselected bar again and the beam that sets Sul.
  const std::wstring out =
      roda(&KV_Pilar::Importa3d,
           selecao({b1, b2, b3, b4, vx, vmx, vy, vmy, baixo},
                   {pick(solta), pick(vx), pick(b2), L"sul", pick(solta), pick(vx)}),
           1);
  EXPECT_NE(out.find(L"A barra selecionada não pertence a estrutura."), std::wstring::npos)
      << kvcoluna_test::narrow(out);
  EXPECT_NE(out.find(L"O pilar deve ser perpendicular ao plano XY."), std::wstring::npos);
  EXPECT_NE(out.find(L"A viga selecionada não se apoia no pilar."), std::wstring::npos);
  EXPECT_NE(out.find(L"Selecione a viga para a orientação SUL."), std::wstring::npos);
  // b1, b2 and b3 share a section and give one piece from 0 to 9000; b4 adds one of 3000.
  ASSERT_EQ(pilar.numTrechos, 2);
  EXPECT_DOUBLE_EQ(pilar.Trecho(0)->comprimento, 9000);
  EXPECT_DOUBLE_EQ(pilar.Trecho(0)->altura, 300);
  EXPECT_DOUBLE_EQ(pilar.Trecho(1)->comprimento, 3000);
  EXPECT_DOUBLE_EQ(pilar.Trecho(1)->altura, 250);
  ASSERT_EQ(pilar.pavimentos.Quantidade(), 4);
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(pilar.pavimentos.Nivel(k), 3000.0 * (k + 1));
  EXPECT_EQ(pilar.quantidade, 3);
  EXPECT_STREQ(pilar.nome, L"P7");
  // The picked beam along +X is Sul; -X Norte, +Y Leste, -Y Oeste; the beam at the base is
  // left out.
  EXPECT_TRUE(pilar.TemViga(1, 2));
  EXPECT_TRUE(pilar.TemViga(2, 0));
  EXPECT_TRUE(pilar.TemViga(0, 1));
  EXPECT_TRUE(pilar.TemViga(3, 3));
  // 1 + 2 + 4 + 8: each face has received a beam.
  EXPECT_EQ(pilar.facesComVigas, 15);
  EXPECT_DOUBLE_EQ(pilar.pavimentos.Dizu(1, 2)->nivel, 6000);
  EXPECT_EQ(cor(b2), corAntes);
}

TEST_F(ImportaTest, Importa3dCancelledPicksKeepTheColumn) {
  const AcDbObjectId b1 = barra(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 3000));
  // Two floors serve as a mark: the one-bar model would leave a single floor, so a count of 2
  // shows that nothing was copied.
  pilar.pavimentos.Redistribui(2, 6000);
  // A cancelled pick turns the plan back, whatever the view was.
  PontoDeVista(L"1,1,1");
  roda(&KV_Pilar::Importa3d, selecao({b1}), 0);
  EXPECT_TRUE(direcaoDaVista().isCodirectionalTo(AcGeVector3d::kZAxis));
  EXPECT_EQ(pilar.pavimentos.Quantidade(), 2);
  // No beam to orient by: the pick can only be cancelled.
  roda(&KV_Pilar::Importa3d, selecao({b1}, {pick(b1), L"Leste"}), 0);
  EXPECT_EQ(pilar.pavimentos.Quantidade(), 2);
  // Cancelled at the selection itself, before the view is changed.
  roda(&KV_Pilar::Importa3d, {L"{esc}"}, 0);
}

TEST_F(ImportaTest, OrientationAnswers) {
  // The mixed case checks that the answer is compared without regard to it, and the cancel gives 0
  // just like Norte.
  struct Caso {
    std::wstring resposta;
    int face;
  } casos[] = {{L"Norte", 0}, {L"leste", 1}, {L"SUL", 2}, {L"oeste", 3}, {L"{esc}", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(kvcoluna_test::narrow(c.resposta));
    script({c.resposta});
    EXPECT_EQ(pilar.PerguntaOrientacao(), c.face);
  }
}

TEST_F(ImportaTest, ImportaEstruturaPlaneModel) {
  // Four equal bars along Y, the lowest drawn downwards; beams along X at the tops.
  const AcDbObjectId c1 = barra(AcGePoint3d(0, 3000, 0), AcGePoint3d(0, 0, 0));
  const AcDbObjectId c2 = barra(AcGePoint3d(0, 3000, 0), AcGePoint3d(0, 6000, 0));
  const AcDbObjectId c3 = barra(AcGePoint3d(0, 6000, 0), AcGePoint3d(0, 9000, 0));
  const AcDbObjectId c4 = barra(AcGePoint3d(0, 9000, 0), AcGePoint3d(0, 12000, 0));
  // Centre at X 2500, right of the column, at level 6000: floor 1, face 1.
  const AcDbObjectId direita = viga(AcGePoint3d(5000, 6000, 0), AcGePoint3d(0, 6000, 0));
  // Centre at X -2500, left of the column, at level 3000: floor 0, face 3.
  const AcDbObjectId esquerda = viga(AcGePoint3d(-5000, 3000, 0), AcGePoint3d(0, 3000, 0));
  // Lies on the column in X and at a floor level but runs along Z, so the check against the X axis
  // is what turns it away.
  const AcDbObjectId aoLongo = viga(AcGePoint3d(0, 9000, 0), AcGePoint3d(0, 9000, 5000));
  // Its nearer end is 100 from the column axis, far beyond the 0.01 allowed.
  const AcDbObjectId fora = viga(AcGePoint3d(100, 9000, 0), AcGePoint3d(5000, 9000, 0));
  // direita is not in the first selection, so picking it as the column brings the refusal before
  // c1 is accepted.
  std::vector<std::wstring> r = selecao({c1, c2, c3, c4}, {pick(direita), pick(c1)});
  for (const std::wstring& s : selecao({direita, esquerda, aoLongo, fora})) r.push_back(s);
  const std::wstring out = roda(&KV_Pilar::ImportaEstrutura, r, 1);
  EXPECT_NE(out.find(L"A barra selecionada não pertence a estrutura."), std::wstring::npos)
      << kvcoluna_test::narrow(out);
  // The equal bars are joined into one piece while their four floors remain.
  ASSERT_EQ(pilar.numTrechos, 1);
  EXPECT_DOUBLE_EQ(pilar.Trecho(0)->comprimento, 12000);
  ASSERT_EQ(pilar.pavimentos.Quantidade(), 4);
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(pilar.pavimentos.Nivel(k), 3000.0 * (k + 1));
  EXPECT_TRUE(pilar.TemViga(1, 1));
  EXPECT_TRUE(pilar.TemViga(0, 3));
  EXPECT_FALSE(pilar.TemViga(2, 1));
  EXPECT_FALSE(pilar.TemViga(2, 3));
  EXPECT_EQ(pilar.facesComVigas, 1 << 1 | 1 << 3);

  // Cancelling a second run must leave the floors of the first in place.
  const std::wstring vazia = roda(&KV_Pilar::ImportaEstrutura, {L"{esc}"}, 0);
  EXPECT_NE(vazia.find(L"A seleção é inválida.\n"), std::wstring::npos);
  EXPECT_EQ(pilar.pavimentos.Quantidade(), 4);
}
