// Copying a member's profile onto other bars as a user runs it: lines and members replaced by
// clones of the source laid along them, the section view source drawn in a side view, sloping
// lines left alone, and a clone that cannot be made leaving its target in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/object/KvObject.h"
#include "barra/KvDesenhaBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "edit/KvCopyProp.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Half a turn in radians, the section angle the tests expect of a channel drawn with posicao 3 and
// of its clones.
constexpr double kPi = 3.14159265358979323846;

// Each test builds its drawing with membro and linha, runs the command through copia, then looks
// at the result by id: apagado tells what went, membrosExceto finds the clones, and ve reads a
// member's values for comparison.
class KvCopyPropTest : public TrussTest {
 protected:
  KvCopyPropTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  // A member of the bar record's kind from start to end; posicao 5 draws its section.
  AcDbObjectId membro(int kind, std::initializer_list<double> dims, int posicao,
                      const AcGePoint3d& s, const AcGePoint3d& e,
                      KvObject::TipoBarra tipo = KvObject::Barra) {
    // Zeroed first, so that dimensions not listed in dims and fields not set below reach
    // DesenhaBarra as zero.
    tagKV_GBARRA r = {};
    r.tipoPerfil = kind;
    r.tipoBarra = tipo;
    r.posicao = posicao;
    int i = 0;
    // The order of the list is the order of the slots: {100, 50, 3} fills dim[0] to dim[2].
    for (double d : dims) r.dim[i++] = d;
    r.startPoint = s;
    r.endPoint = e;
    // Derived from the two ends so that the record's length can't disagree with its points.
    r.comprimento = s.distanceTo(e);
    AcDbObjectId id;
    // An EXPECT, since an ASSERT can't be used in a function that returns a value. After a failure
    // the test goes on with whatever id was left.
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  AcDbObjectId linha(const AcGePoint3d& s, const AcGePoint3d& e) { return addLine(s, e); }
  // The source, then one selection of targets; the queue then runs dry, which cancels.
  int copia(AcDbObjectId origem, std::initializer_list<AcDbObjectId> alvos) {
    // The whole dialogue is queued before the command starts, in the order it asks: the source,
    // the targets, then an empty line that closes the selection.
    kved::pushInput(pick(origem));
    for (AcDbObjectId id : alvos) kved::pushInput(pick(id));
    kved::pushInput(L"");
    // Emptied just before the run, so that a test searching the transcript finds only what this
    // run printed.
    kved::clearTranscript();
    return CopyProp(nullptr);
  }
  // An erased object doesn't open without asking for erased ones, so failure to open is read as
  // erased. An object still open for write elsewhere, or a null id, would count as erased too:
  // close objects before asking.
  static bool apagado(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
    o->close();
    return false;
  }
  // The members of the drawing other than those given.
  std::vector<AcDbObjectId> membrosExceto(std::initializer_list<AcDbObjectId> fora) {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    // The iterator passes over erased entities by default, so replaced targets don't appear here.
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      // Compared by id before the entity is opened. Tests list the source and any other member
      // they made themselves, which leaves the clones.
      if (std::find(fora.begin(), fora.end(), id) != fora.end()) continue;
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      // Plain lines are dropped here, so line targets and the lines used as links need not be
      // listed among the exceptions.
      if (KvObject::cast(e) != nullptr) out.push_back(id);
      e->close();
    }
    delete it;
    ms->close();
    return out;
  }
};

// What the tests look at in a member.
struct Visto {
  // These defaults are what a test sees when the member doesn't open. They stand for no drawn
  // member, so the comparisons that follow fail instead of crashing.
  std::wstring classe;
  KvObject::KvVistas vista = KvObject::SemVista;
  double anguloSecao = 0, comprimento = 0;
  KvObject::TipoBarra barra = KvObject::Barra;
  KvObject::KvObjectType tipo = KvObject::ObjetoPai;
  AcGePoint3d e1, e2;
  std::wstring dimensoes;
  AcArray<AcDbObjectId> objetos, posicoes, cotas;
};

// Copies the values out and closes the member before returning. A member left open for read would
// keep the command from opening it for write, so a source can be read before copia and its clone
// after it.
Visto ve(AcDbObjectId id) {
  Visto v;
  KvObject* m = nullptr;
  EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
  // The EXPECT above only records the failure; without this return the next line would use a null
  // pointer.
  if (m == nullptr) return v;
  v.classe = m->isA()->name();
  v.vista = m->Vista();
  v.anguloSecao = m->angleSecao();
  m->Comprimento(v.comprimento);
  v.barra = m->tipoBarra();
  v.tipo = m->ObjectType();
  m->GetPointsOfEixoBarra(v.e1, v.e2);
  wchar_t dims[256];
  m->getDimensoes(dims);
  v.dimensoes = dims;
  m->RelativeObj(v.objetos);
  m->RelativePos(v.posicoes);
  m->RelativeDim(v.cotas);
  m->close();
  return v;
}

// Compares in the plane only; z is not looked at.
void expectPonto(const AcGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
}

// A U channel 100 by 50 drawn in a side view, turned a half turn in its section.
TEST_F(KvCopyPropTest, ALineBecomesAChannelAlongItAndASlopingLineStays) {
  // The source runs at 45 degrees and is about 999.85 long (707 across and 707 up), unlike the
  // target in both direction and length, so a clone that kept the source's own axis would fail the
  // checks below.
  const AcDbObjectId u = membro(1, {100, 50, 3}, 3, AcGePoint3d(300, 200, 0),
                                AcGePoint3d(1007, 907, 0), KvObject::Diagonal);
  const Visto fonte = ve(u);
  // Asserted first because the angle check on the clone means something only if the source's angle
  // is not zero.
  ASSERT_NEAR(fonte.anguloSecao, kPi, 1e-9);
  const AcDbObjectId reta = linha(AcGePoint3d(0, 500, 0), AcGePoint3d(2000, 500, 0));
  // Sloping means out of the plane: its ends differ by 0.5 in z over a length of 1000, and that is
  // enough for it to be left alone.
  const AcDbObjectId inclinada = linha(AcGePoint3d(0, 900, 0), AcGePoint3d(1000, 900, 0.5));
  // The source among its own targets is passed over.
  EXPECT_EQ(copia(u, {reta, inclinada, u}), RTCAN);
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"Ação cancelada pelo usuário."), std::wstring::npos) << t;

  EXPECT_TRUE(apagado(reta));
  EXPECT_FALSE(apagado(u));
  ASSERT_FALSE(apagado(inclinada));
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, inclinada, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(1000, 900, 0.5)));
  l->close();

  // Exactly one new member: neither the sloping line nor the source itself gave a clone.
  const auto novos = membrosExceto({u});
  ASSERT_EQ(novos.size(), 1u);
  const Visto c = ve(novos[0]);
  EXPECT_EQ(c.classe, fonte.classe);
  EXPECT_EQ(c.dimensoes, fonte.dimensoes);
  EXPECT_EQ(c.vista, KvObject::Esquerda);
  EXPECT_NEAR(c.anguloSecao, kPi, 1e-9);
  // A line has no role of its own, so the clone takes the source's. A member target keeps its own,
  // as the next test shows.
  EXPECT_EQ(c.barra, KvObject::Diagonal);
  EXPECT_NEAR(c.comprimento, 2000, 1e-6);
  expectPonto(c.e1, 0, 500);
  expectPonto(c.e2, 2000, 500);
}

TEST_F(KvCopyPropTest, AMemberTargetKeepsItsRoleTypeAndLinks) {
  const AcDbObjectId u =
      membro(1, {100, 50, 3}, 3, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), KvObject::Diagonal);
  // Differs from the source in dimensions, role and length, so each check below can tell which of
  // the two a value came from.
  const AcDbObjectId alvo = membro(1, {200, 80, 4}, 1, AcGePoint3d(0, -600, 0),
                                   AcGePoint3d(1500, -600, 0), KvObject::Montante);
  const AcDbObjectId outro =
      membro(1, {200, 80, 4}, 1, AcGePoint3d(0, -900, 0), AcGePoint3d(1500, -900, 0));
  const AcDbObjectId marca = linha(AcGePoint3d(0, -2000, 0), AcGePoint3d(10, -2000, 0));
  const AcDbObjectId cota = linha(AcGePoint3d(0, -2100, 0), AcGePoint3d(10, -2100, 0));
  // One different id in each list, so links that ended up in the wrong list would show.
  AcArray<AcDbObjectId> objetos, posicoes, cotas;
  objetos.append(outro);
  posicoes.append(marca);
  cotas.append(cota);
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, alvo, AcDb::kForWrite), Acad::eOk);
  m->setRelativeObj(&objetos);
  m->setRelativePos(&posicoes);
  m->setRelativeDim(&cotas);
  // Not the ObjetoPai that Visto starts with, so the later check can't pass on a default.
  m->setObjectType(KvObject::ObjetoVista);
  // Must be closed before the command runs, which has to open the target in order to replace it.
  m->close();
  const Visto fonte = ve(u);

  EXPECT_EQ(copia(u, {alvo}), RTCAN);
  EXPECT_TRUE(apagado(alvo));
  // The linked member is a KvObject as well and has to be excluded along with the source.
  const auto novos = membrosExceto({u, outro});
  ASSERT_EQ(novos.size(), 1u);
  const Visto c = ve(novos[0]);
  // The profile comes from the source, 100 by 50 by 3, while the role, type, length, ends and
  // links checked below come from the target.
  EXPECT_EQ(c.dimensoes, fonte.dimensoes);
  EXPECT_NEAR(c.anguloSecao, kPi, 1e-9);
  EXPECT_EQ(c.barra, KvObject::Montante);
  EXPECT_EQ(c.tipo, KvObject::ObjetoVista);
  EXPECT_NEAR(c.comprimento, 1500, 1e-6);
  expectPonto(c.e1, 0, -600);
  expectPonto(c.e2, 1500, -600);
  ASSERT_EQ(c.objetos.length(), 1);
  EXPECT_EQ(c.objetos[0], outro);
  ASSERT_EQ(c.posicoes.length(), 1);
  EXPECT_EQ(c.posicoes[0], marca);
  ASSERT_EQ(c.cotas.length(), 1);
  EXPECT_EQ(c.cotas[0], cota);
}

TEST_F(KvCopyPropTest, ASectionSourceIsClonedIntoTheSideView) {
  const AcDbObjectId s = membro(1, {100, 50, 3}, 5, AcGePoint3d(3000, 200, 0),
                                AcGePoint3d(4000, 200, 0), KvObject::Diagonal);
  // Makes sure posicao 5 really gave a section; otherwise the side view expected of the clone
  // would prove nothing.
  ASSERT_EQ(ve(s).vista, KvObject::Secao);
  // Drawn from right to left: the clone must start at x 0 and end at x -2000, keeping the line's
  // direction and not sorting its ends.
  const AcDbObjectId reta = linha(AcGePoint3d(0, 2500, 0), AcGePoint3d(-2000, 2500, 0));
  EXPECT_EQ(copia(s, {reta}), RTCAN);
  EXPECT_TRUE(apagado(reta));
  const auto novos = membrosExceto({s});
  ASSERT_EQ(novos.size(), 1u);
  const Visto c = ve(novos[0]);
  EXPECT_EQ(c.vista, KvObject::Esquerda);
  EXPECT_NEAR(c.comprimento, 2000, 1e-6);
  expectPonto(c.e1, 0, 2500);
  expectPonto(c.e2, -2000, 2500);
}

TEST_F(KvCopyPropTest, ACloneThatCannotBeMadeLeavesEveryTarget) {
  const AcDbObjectId u = membro(1, {100, 50, 3}, 1, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  const AcDbObjectId reta = linha(AcGePoint3d(0, 500, 0), AcGePoint3d(2000, 500, 0));
  const AcDbObjectId alvo = membro(1, {200, 80, 4}, 1, AcGePoint3d(0, -600, 0),
                                   AcGePoint3d(1500, -600, 0), KvObject::Montante);
  // Model space held open: no clone can be added to it.
  AcDbBlockTableRecord* ms = nullptr;
  // Opening for read is enough: other readers are still let in, so picking works, but nobody can
  // open the block for write to append an entity.
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // Kept in a variable so that model space is closed before any check is made.
  const int rc = copia(u, {reta, alvo});
  ms->close();
  // The failed clones don't end the command with an error; it goes on asking until the input runs
  // dry, as in a successful run.
  EXPECT_EQ(rc, RTCAN);
  EXPECT_FALSE(apagado(reta));
  EXPECT_FALSE(apagado(alvo));
  const auto membros = membrosExceto({u});
  ASSERT_EQ(membros.size(), 1u);
  EXPECT_EQ(membros[0], alvo);
  // The target is not only still there but unchanged, with none of the source's dimensions.
  EXPECT_EQ(ve(alvo).dimensoes, L"200x80x4");
}

TEST_F(KvCopyPropTest, AWrongSourceOrSelectionEndsTheCommand) {
  const AcDbObjectId u = membro(1, {100, 50, 3}, 1, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  const AcDbObjectId reta = linha(AcGePoint3d(0, 500, 0), AcGePoint3d(2000, 500, 0));
  // Each row gives the queued answers, the expected return code and the text that must be printed;
  // a null text means the output isn't checked. The rows are no input at all, a line picked as
  // source, and a good source followed by an empty selection.
  const struct {
    std::vector<std::wstring> entradas;
    int rc;
    const wchar_t* texto;
  } casos[] = {
      {{}, RTCAN, nullptr},
      {{pick(reta)}, RTERROR, L"O objeto selecionado não é um objeto KV."},
      {{pick(u), L""}, RTERROR, L"Erro na seleção."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rc);
    // Answers a case left unread would otherwise be taken as the first picks of the next one.
    kved::clearInput();
    for (const std::wstring& e : c.entradas) kved::pushInput(e);
    kved::clearTranscript();
    EXPECT_EQ(CopyProp(nullptr), c.rc);
    if (c.texto != nullptr) {
      EXPECT_NE(kved::transcript().find(c.texto), std::wstring::npos) << kved::transcript();
    }
    // Holds in every case, also where the line itself was picked as the source, so the cases can
    // share one drawing.
    EXPECT_FALSE(apagado(reta));
  }
}

}  // namespace
