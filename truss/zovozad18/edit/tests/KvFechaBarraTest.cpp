// Closing two member bars against each other, facing members onto their axis and checking a bar
// drawn as lines, run through AutoLISP as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/object/KvObject.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "edit/KvFechaBarra.h"
#include "ge/AcGeLine3d.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

// The outline of a member's current view: its straight edges' end points.
struct Contorno {
  std::vector<AcGePoint3d> pontos;
  int cortes = 0;
  AcGeLine3d corte;  // the line of the first cut, in the view
};

class KvFechaBarraTest : public TrussTest {
 protected:
  KvFechaBarraTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  // A member 100 wide (a double U of 100 x 50) from a to b.
  static AcDbObjectId membro(AcGePoint3d a, AcGePoint3d b) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 3;
    r.tipoBarra = KvObject::Barra;
    r.posicao = 1;
    const double dims[] = {100, 50, 3, 10};
    std::copy(std::begin(dims), std::end(dims), r.dim);
    r.startPoint = a;
    r.endPoint = b;
    r.comprimento = a.distanceTo(b);
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  static Contorno contorno(AcDbObjectId id) {
    Contorno c;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return c;
    const KvObjectArray<KvVector>* l = m->currentVertexList(KvObject::VistaIndefinida);
    for (int i = 0; l != nullptr && i < l->length(); ++i) {
      const KvVector& v = (*l)[i];
      if (v.type() != kKvHiddenEdge && v.type() != kKvVisibleEdge) continue;
      c.pontos.push_back(v.startPoint());
      c.pontos.push_back(v.endPoint());
    }
    c.cortes = m->numCortes();
    AcGePoint3d lado;
    if (c.cortes > 0) m->GetLinhaCorte(c.corte, lado, 0);
    m->close();
    return c;
  }
  // The least and greatest of (p - origin) . u over the outline.
  static std::pair<double, double> alcance(const Contorno& c, AcGePoint3d origem, AcGeVector3d u) {
    double lo = 1e300, hi = -1e300;
    for (const AcGePoint3d& p : c.pontos) {
      const double s = (p - origem).dotProduct(u.normal());
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
    return {lo, hi};
  }
  AcDbObjectId linha(AcGePoint3d a, AcGePoint3d b) { return append(new AcDbLine(a, b)); }
  static ads_name* nome(AcDbObjectId id, ads_name& n) {
    acdbGetAdsName(n, id);
    return &n;
  }
  static std::wstring lisp(const std::wstring& expression,
                           std::initializer_list<std::wstring> entradas) {
    for (const auto& l : entradas) kved::pushInput(l);
    kved::clearTranscript();
    kved::runCommandLine(expression);
    return kved::transcript();
  }
  static bool has(const std::wstring& text, const std::wstring& what) {
    return text.find(what) != std::wstring::npos;
  }
  ads_name n = {0, 0};
};

// Two members crossing at right angles, picked on the arms to keep: each is cut along the
// diagonal of the crossing square that runs between the picked arms, held back by the
// clearance of the settings file (10), and its outer face is stretched to that cut.
TEST_F(KvFechaBarraTest, AMitreClosesTwoMembersAtRightAngles) {
  ASSERT_EQ(FolgaEntreBarras, 10.0);
  struct Caso {
    const char* nome;
    const wchar_t* pick1;
    const wchar_t* pick2;
    AcGeVector3d lado1, lado2;
  } casos[] = {
      {"right and up", L"500,50", L"50,300", {1, 0, 0}, {0, 1, 0}},
      {"left and up", L"-500,50", L"50,300", {-1, 0, 0}, {0, 1, 0}},
      {"right and down", L"500,-50", L"-50,-300", {1, 0, 0}, {0, -1, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const AcDbObjectId h = membro({-1000, 0, 0}, {1000, 0, 0});
    const AcDbObjectId v = membro({0, -1000, 0}, {0, 1000, 0});
    const std::wstring t = lisp(L"(c:fechabarra)", {c.pick1, c.pick2});
    EXPECT_TRUE(has(t, L"Selecione primeira barra: ")) << t;
    EXPECT_TRUE(has(t, L"Selecione outra barra: ")) << t;
    // The mitre runs from the inner corner of the square (on both picked sides) to the outer.
    const AcGeVector3d diagonal = c.lado1 + c.lado2;
    const AcGePoint3d no(0, 0, 0);
    for (auto [id, lado] : {std::pair{h, c.lado1}, std::pair{v, c.lado2}}) {
      const Contorno k = contorno(id);
      ASSERT_EQ(k.cortes, 1);
      // The cut runs along the mitre, held back 10 from the node.
      EXPECT_TRUE(k.corte.direction().isParallelTo(diagonal));
      EXPECT_NEAR(k.corte.distanceTo(no), 10.0, 1e-6);
      // Across the mitre, toward the kept arm: the whole outline lies 10 or more beyond it
      // and reaches the held-back cut.
      AcGeVector3d normal = diagonal.perpVector();
      if (normal.dotProduct(lado) < 0) normal = -normal;
      EXPECT_NEAR(alcance(k, no, normal).first, 10.0, 1e-6);
      // The kept arm keeps its end; the outer face reaches round to the outer corner.
      const auto [inicio, fim] = alcance(k, no, lado);
      EXPECT_NEAR(fim, 1000.0, 1e-6);
      EXPECT_NEAR(inicio, -50.0 + 10.0 * std::sqrt(2.0), 1e-6);
    }
    kved::clearInput();
    acdbEntDel(*nome(h, n));
    acdbEntDel(*nome(v, n));
  }
}

// Parallel members have no crossing: nothing is cut. A pick that is no member is refused.
TEST_F(KvFechaBarraTest, ParallelMembersAndOtherEntitiesAreLeftAlone) {
  const AcDbObjectId a = membro({0, 0, 0}, {1000, 0, 0});
  const AcDbObjectId b = membro({0, 300, 0}, {1000, 300, 0});
  const Contorno antes = contorno(a);
  // A pick of an empty spot asks again.
  const std::wstring picks = lisp(L"(c:fechabarra)", {L"5000,5000", L"500,50", L"500,350"});
  EXPECT_NE(picks.find(L"Selecione primeira barra: "), picks.rfind(L"Selecione primeira barra: "))
      << picks;
  EXPECT_TRUE(has(picks, L"Selecione outra barra: ")) << picks;
  for (AcDbObjectId id : {a, b}) {
    const Contorno k = contorno(id);
    EXPECT_EQ(k.cortes, 0);
    EXPECT_EQ(k.pontos.size(), antes.pontos.size());
  }
  EXPECT_EQ(alcance(contorno(a), {0, 0, 0}, {1, 0, 0}), alcance(antes, {0, 0, 0}, {1, 0, 0}));
  AcGePoint3d p2(500, 300, 0);
  EXPECT_EQ(FechaBarraFromId(a, b, AcGePoint3d(500, 0, 0), p2), RTNORM);

  linha({0, 800, 0}, {1000, 800, 0});
  const std::wstring t = lisp(L"(c:fechabarra)", {L"500,800", L"500,50"});
  EXPECT_TRUE(has(t, L"Entidade deve ser Barra.")) << t;
  EXPECT_FALSE(has(t, L"Selecione outra barra")) << t;
}

// A pick beyond the end of a member's face is taken at the nearer end of that face: the member
// that stops short of the node is kept and stretched to it, not cut away. The second pick
// goes back to the caller where it was taken.
TEST_F(KvFechaBarraTest, APickBeyondAFaceEndIsTakenAtTheFaceEnd) {
  const AcDbObjectId h = membro({0, 0, 0}, {1000, 0, 0});
  const AcDbObjectId v = membro({1200, -500, 0}, {1200, 500, 0});
  AcGePoint3d p2(1200, 800, 0);
  EXPECT_EQ(FechaBarraFromId(h, v, AcGePoint3d(1300, 0, 0), p2), RTNORM);
  EXPECT_NEAR(p2.y, 500.0, 1e-6);
  EXPECT_NEAR(std::fabs(p2.x - 1200.0), 50.0, 1e-6);

  const Contorno k = contorno(h);
  EXPECT_EQ(k.cortes, 1);
  const auto [inicio, fim] = alcance(k, {0, 0, 0}, {1, 0, 0});
  EXPECT_NEAR(inicio, 0.0, 1e-6);
  // The outer corner of the node is (1250, -50); the cut is held back 10 across the mitre.
  EXPECT_NEAR(fim, 1250.0 - 10.0 * std::sqrt(2.0), 1e-6);
  const auto [baixo, alto] = alcance(contorno(v), {0, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(alto, 500.0, 1e-6);
  EXPECT_NEAR(baixo, -50.0 + 10.0 * std::sqrt(2.0), 1e-6);
}

// A second member that cannot be opened for the cut: the first is not cut either.
TEST_F(KvFechaBarraTest, NothingIsCutWhenTheSecondMemberCannotBeOpened) {
  AcDbLayerTable* t = nullptr;
  ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
  auto* travada = new AcDbLayerTableRecord;
  travada->setName(L"TRAVADA");
  travada->setIsLocked(true);
  ASSERT_EQ(t->add(travada), Acad::eOk);
  travada->close();
  t->close();
  const AcDbObjectId h = membro({-1000, 0, 0}, {1000, 0, 0});
  const AcDbObjectId v = membro({0, -1000, 0}, {0, 1000, 0});
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, v, AcDb::kForWrite), Acad::eOk);
  e->setLayer(L"TRAVADA");
  e->close();
  const Contorno antes = contorno(h);

  const std::wstring transcript = lisp(L"(c:fechabarra)", {L"500,50", L"50,300"});
  EXPECT_TRUE(has(transcript, L"Erro ao chanfrar a segunda barra.")) << transcript;
  for (AcDbObjectId id : {h, v}) EXPECT_EQ(contorno(id).cortes, 0);
  EXPECT_EQ(alcance(contorno(h), {0, 0, 0}, {1, 0, 0}), alcance(antes, {0, 0, 0}, {1, 0, 0}));
}

// The member moves away from its face on the far side of the point: that face comes to lie
// where the axis was, half the width away. Other entities stay.
TEST_F(KvFechaBarraTest, FacingMovesAMemberByHalfItsWidth) {
  struct Caso {
    const char* nome;
    const wchar_t* lado;
    double baixo, alto;
  } casos[] = {
      {"point on the left", L"500,300", 0.0, 100.0},
      {"point on the right", L"500,-300", -100.0, 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const AcDbObjectId m = membro({0, 0, 0}, {1000, 0, 0});
    const AcDbObjectId l = linha({0, 500, 0}, {1000, 500, 0});
    const std::wstring t = lisp(L"(c:facear)", {L"500,50", L"500,500", L"", c.lado});
    EXPECT_TRUE(has(t, L"Selecione objetos para facear: ")) << t;
    EXPECT_TRUE(has(t, L"Lado para deslocar : ")) << t;
    const auto [baixo, alto] = alcance(contorno(m), {0, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(baixo, c.baixo, 1e-6);
    EXPECT_NEAR(alto, c.alto, 1e-6);
    const auto [inicio, fim] = alcance(contorno(m), {0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(inicio, 0.0, 1e-6);
    EXPECT_NEAR(fim, 1000.0, 1e-6);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, l, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 500, 0));
    line->close();
    acdbEntDel(*nome(m, n));
    acdbEntDel(*nome(l, n));
  }
  // Without a side point nothing moves.
  const AcDbObjectId m = membro({0, 0, 0}, {1000, 0, 0});
  lisp(L"(c:facear)", {L"500,50", L""});
  const auto [baixo, alto] = alcance(contorno(m), {0, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(baixo, -50.0, 1e-6);
  EXPECT_NEAR(alto, 50.0, 1e-6);
}

// A bar drawn as lines: its line, two profile lines naming it, and closing lines. The check
// tells which of them the selection missed and how many closing lines the bar has.
TEST_F(KvFechaBarraTest, CheckingABarDrawnAsLines) {
  struct Caso {
    const char* nome;
    int fechos;
    bool semPerfil;           // the second profile line left out of the selection
    bool semPrincipal;        // the bar's own line left out
    const wchar_t* esperado;  // with %H for the bar's handle; null: nothing told
  } casos[] = {
      {"two closing lines", 2, false, false, nullptr},
      {"one closing line", 1, false, false, nullptr},
      {"three closing lines", 3, false, false, L"Barra %H possui 3 linhas de fechamento."},
      {"none", 0, false, false, L"Barra nao possui fechamento."},
      {"a profile line missed", 2, true, false, L"Existem 1 dependents sobrando da barra %H"},
      {"the bar's line missed", 2, false, true, L"Nao consigo localizar entidade principal."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<AcDbObjectId> todas;
    const AcDbObjectId barra = linha({0, 0, 0}, {1000, 0, 0});
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = 4;
    r.dim[0] = r.dim[1] = 50;
    r.dim[2] = 5;
    SetXDataBarra(*nome(barra, n), r);
    const std::wstring h = handle(barra);
    acdbRegApp(h.c_str());
    std::vector<AcDbObjectId> perfis;
    for (double y : {25.0, -25.0}) {
      const AcDbObjectId p = linha({0, y, 0}, {1000, y, 0});
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, p, AcDb::kForWrite), Acad::eOk);
      resbuf* rb = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 0, 1070, 1, 1040,
                                 50.0, 1040, 50.0, 1040, 5.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040,
                                 0.0, 1000, h.c_str(), 1002, L"}", 1001, h.c_str(), 1002, L"{",
                                 1000, h.c_str(), 1002, L"}", 0);
      e->setXData(rb);
      acutRelRb(rb);
      e->close();
      perfis.push_back(p);
    }
    for (int i = 0; i < c.fechos; ++i) {
      const AcDbObjectId f = linha({i * 500.0, -25, 0}, {i * 500.0, 25, 0});
      SetXDataFechaBarra(*nome(f, n), h.c_str());
      todas.push_back(f);
    }
    std::vector<std::wstring> entradas;
    if (!c.semPrincipal) entradas.push_back(L"{handle " + h + L"}");
    entradas.push_back(L"{handle " + handle(perfis[0]) + L"}");
    if (!c.semPerfil) entradas.push_back(L"{handle " + handle(perfis[1]) + L"}");
    entradas.push_back(L"");
    for (const auto& l : entradas) kved::pushInput(l);
    const std::wstring t = lisp(L"(c:checkbar)", {});
    EXPECT_TRUE(has(t, L"Selecione a barra: ")) << t;
    if (c.esperado == nullptr) {
      for (const wchar_t* msg : {L"fechamento", L"Existem", L"Nao consigo"})
        EXPECT_FALSE(has(t, msg)) << t;
    } else {
      std::wstring esperado = c.esperado;
      if (const auto at = esperado.find(L"%H"); at != std::wstring::npos)
        esperado.replace(at, 2, h);
      EXPECT_TRUE(has(t, esperado)) << t;
    }
    todas.push_back(barra);
    todas.insert(todas.end(), perfis.begin(), perfis.end());
    for (AcDbObjectId id : todas) acdbEntDel(*nome(id, n));
  }
  const std::wstring vazia = lisp(L"(c:checkbar)", {L""});
  EXPECT_TRUE(has(vazia, L"Selecao vazia.")) << vazia;
}

}  // namespace
