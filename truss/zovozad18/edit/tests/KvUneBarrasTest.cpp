// Joining bars: two line bars through AutoLISP, and the members of a selection joined pair by
// pair, with their holes, whatever the order; the refusals, and the failures that must leave
// every bar in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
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
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "edit/KvUneBarras.h"
#include "ge/AcGeContext.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

// Exact comparison is enough here because points read from the drawing pass through arredonda
// first. The order, by x and then by y, is what std::sort, std::min and std::max use below.
struct Pt {
  double x, y;
  bool operator<(const Pt& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Pt& p) {
  return os << "(" << p.x << "," << p.y << ")";
}
// Rounds to hundredths and drops z, so 999.9999 and 1000.0001 both become 1000 and compare equal.
Pt arredonda(const AcGePoint3d& p) {
  return {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100};
}

class KvUneBarrasTest : public TrussTest {
 protected:
  // Zudiduva18 is not in this list. Tests that need line bars erased load it themselves, and
  // BarsThatCannotBeErasedAreNotJoined depends on starting without it.
  KvUneBarrasTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    TipoDesenho = 1;
    FaceInsercao = 0;
  }
  // Builds the record of a bar from a to b. ClearBarra has to come before the assignments, or it
  // would wipe them. The length is computed from the two points, so it cannot disagree with the
  // axis, and dim[6] is the same for every bar, so two records differ in section only through kind
  // and dims.
  static tagKV_GBARRA registro(int kind, int pos, std::array<double, 4> dims, AcGePoint3d a,
                               AcGePoint3d b) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = kind;
    r.posicao = pos;
    for (int i = 0; i < 4; ++i) r.dim[i] = dims[i];
    r.dim[6] = 4.75;
    r.startPoint = a;
    r.endPoint = b;
    r.comprimento = a.distanceTo(b);
    r.tipoBarra = KvObject::Barra;
    ResetEntityData(r.entityData);
    return r;
  }
  static constexpr std::array<double, 4> kCantoneira = {50.8, 50.8, 6.35, 0.0};
  // A line bar of an angle, its record on the line.
  AcDbObjectId linhaBarra(Pt a, Pt b, std::array<double, 4> dims = kCantoneira) {
    const AcDbObjectId id = addLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
    // The record takes its end points in the direction of the line, so a bar drawn from 1000 to 0
    // is also recorded from 1000 to 0.
    SetXDataBarra(id, registro(12, 1, dims, {a.x, a.y, 0}, {b.x, b.y, 0}));
    return id;
  }
  // A member of the kind drawn over the extent, with holes at the given distances from its
  // start in section coordinates.
  static AcDbObjectId membro(int kind, int pos, double x0, double x1,
                             std::vector<double> furos = {}) {
    const tagKV_GBARRA r =
        registro(kind, pos, kind == 30 ? std::array<double, 4>{60.3, 3.6, 0, 0} : kCantoneira,
                 {x0, 0, 0}, {x1, 0, 0});
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    if (!furos.empty()) {
      KvObject* m = nullptr;
      EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
      // The tube's hole runs from 40 to -40, a span of 80 that passes a section of 60.3 on both
      // sides. The angle's runs from 10 to 0, which is more than the 6.35 of the leg. Only z
      // changes between the holes of one member.
      KvFuro f;
      // Through a leg of the angle, or across the tube.
      for (double z : furos)
        if (kind == 30)
          f.Add(AcGeVector3d(40, 0, z), AcGeVector3d(-40, 0, z), 14, 0, 0);
        else
          f.Add(AcGeVector3d(10, 10, z), AcGeVector3d(10, 0, z), 14, 0, 0);
      m->setFuros(&f);
      // furos() reads the drawn view and not the hole list, so the view is generated again after
      // the holes are set, while the member is still open for write.
      m->Gera_KvVector();
      m->close();
    }
    return id;
  }
  // Any failure to open counts as erased, and that includes an object still open for write. Close
  // the object before asking.
  static bool apagada(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
    o->close();
    return false;
  }
  // The members of the drawing.
  std::vector<AcDbObjectId> membros() {
    std::vector<AcDbObjectId> out;
    ads_name ss;
    // "X" searches the whole drawing. With nothing found there is no selection set to free, so the
    // early return gives an empty list.
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) return out;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      acedSSName(ss, i, e);
      AcDbObjectId id;
      acdbGetObjectId(id, e);
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      // Line bars are in the selection too but fail this cast. That is why membros() can be empty
      // while the lines of unjoined bars are still there.
      if (KvObject::cast(ent) != nullptr) out.push_back(id);
      ent->close();
    }
    acedSSFree(ss);
    return out;
  }
  struct Eixo {
    Pt ini, fim;
    double comprimento;
  };
  // The end points are rounded for exact comparison, but the length is left as it is, so tests can
  // hold it to 1e-6. A member that cannot be opened fails the test and gives zeros instead of a
  // null dereference.
  static Eixo eixo(AcDbObjectId id) {
    KvObject* m = nullptr;
    EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    if (m == nullptr) return {};
    AcGePoint3d s, e;
    m->GetPointsOfEixoBarra(s, e);
    Eixo out{arredonda(s), arredonda(e), m->getComprimentoReal()};
    m->close();
    return out;
  }
  // Where the member's holes are drawn: the mid point of each hole symbol of its view, sorted.
  static std::vector<Pt> furos(AcDbObjectId id) {
    std::vector<Pt> out;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
    // The list can be null, in which case the member counts as having no drawn holes.
    if (const KvObjectArray<KvVector>* list = m->currentVertexList(KvObject::VistaIndefinida))
      for (int i = 0; i < list->length(); ++i) {
        const KvVector& v = (*list)[i];
        if (v.type() == kKvHoleFace || v.type() == kKvHoleAxis || v.type() == kKvHoleSide)
          out.push_back(arredonda(v.startPoint() + (v.endPoint() - v.startPoint()) / 2));
      }
    m->close();
    // Sorting makes the result independent of the order in which the view lists its symbols, so
    // vectors from different members can be compared directly.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Clears the transcript first, so the returned text belongs to this expression alone. Input that
  // the expression will ask for must already have been pushed.
  std::wstring lisp(const std::wstring& expression) {
    kved::clearTranscript();
    kved::runCommandLine(expression);
    return kved::transcript();
  }
  // handent turns each handle into an entity name, so the bars go in as arguments in the order a,
  // b and no pick is needed.
  std::wstring junta(AcDbObjectId a, AcDbObjectId b) {
    return lisp(L"(joininrezuvid (handent \"" + handle(a) + L"\") (handent \"" + handle(b) +
                L"\"))");
  }
  static bool tem(const std::wstring& text, const wchar_t* what) {
    return text.find(what) != std::wstring::npos;
  }
  // Puts the entity on a new locked layer. The lock is set last because an entity on a locked
  // layer cannot be opened for write, so setLayer would no longer be possible. The table owns the
  // record once it is added, so the record is closed here and not deleted.
  void travaCamada(AcDbObjectId id) {
    AcDbLayerTable* t = nullptr;
    ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(L"TRAVADA");
    AcDbObjectId camada;
    t->add(camada, rec);
    t->close();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setLayer(L"TRAVADA");
    e->close();
    rec->setIsLocked(true);
    rec->close();
  }
};

TEST_F(KvUneBarrasTest, TwoLineBarsBecomeOneMemberOverBothWhateverTheirOrderAndDirection) {
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"Zudiduva18", false));
  struct Caso {
    Pt a1, a2, b1, b2;
  };
  // The joint is at x = 1000 in each case. The bars are given in line, then swapped, then with the
  // first reversed, then swapped with both reversed. The expected axis is the same for all four,
  // from 0 to 1500.
  const Caso casos[] = {
      {{0, 0}, {1000, 0}, {1000, 0}, {1500, 0}},
      {{1000, 0}, {1500, 0}, {0, 0}, {1000, 0}},
      {{1000, 0}, {0, 0}, {1000, 0}, {1500, 0}},
      {{1500, 0}, {1000, 0}, {1000, 0}, {0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.a1 << c.a2 << c.b1 << c.b2);
    const AcDbObjectId a = linhaBarra(c.a1, c.a2), b = linhaBarra(c.b1, c.b2);
    const std::wstring t = junta(a, b);
    EXPECT_TRUE(apagada(a)) << t;
    EXPECT_TRUE(apagada(b));
    const auto m = membros();
    ASSERT_EQ(m.size(), 1u) << t;
    const Eixo e = eixo(m[0]);
    EXPECT_NEAR(e.comprimento, 1500.0, 1e-6);
    EXPECT_EQ(e.ini, (Pt{0, 0}));
    EXPECT_EQ(e.fim, (Pt{1500, 0}));
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, m[0], AcDb::kForWrite), Acad::eOk);
    // The joined member is removed so that the next case again finds exactly one.
    ent->erase();
    ent->close();
  }
}

TEST_F(KvUneBarrasTest, BarsThatDifferOverlapOrRunApartStayAsTheyWere) {
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"Zudiduva18", false));
  struct Caso {
    Pt b1, b2;
    std::array<double, 4> dims;
    const wchar_t* mensagem;
  };
  std::array<double, 4> d3 = kCantoneira;
  // The fourth dimension goes from 0 to 0.001, so even a difference this small has to be refused
  // as unequal.
  d3[3] += 0.001;
  // Against a bar from 0 to 1000, the cases are an unequal section, an overlap from 0 to 500, a
  // bar lying inside the first from the same start, a parallel one 100 away, and one that touches
  // at 1000 but turns off the axis.
  const Caso casos[] = {
      {{1000, 0}, {1500, 0}, d3, L"\nBarras nao sao iguais."},
      {{-500, 0}, {500, 0}, kCantoneira, L"\nBarras nao podem ser unidas."},
      {{0, 0}, {500, 0}, kCantoneira, L"\nBarras nao podem ser unidas."},
      {{1000, 100}, {1500, 100}, kCantoneira, L"\nBarras nao podem ser unidas."},
      {{1000, 0}, {1500, 300}, kCantoneira, L"\nBarras nao podem ser unidas."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // Bars of earlier cases stay in the drawing. They do not disturb the checks, which go by id or
    // count only KvObject members.
    const AcDbObjectId a = linhaBarra({0, 0}, {1000, 0}), b = linhaBarra(c.b1, c.b2, c.dims);
    const std::wstring t = junta(a, b);
    EXPECT_TRUE(tem(t, c.mensagem)) << t;
    EXPECT_FALSE(apagada(a));
    EXPECT_FALSE(apagada(b));
    EXPECT_TRUE(membros().empty());
  }
  EXPECT_TRUE(tem(lisp(L"(joininrezuvid 1 2)"), L"\nErro parametro [0] em JoinInRezuvid."));
  // entlast finds one of the line bars left by the loop, so parameter 0 is accepted and the
  // message has to name parameter 1.
  EXPECT_TRUE(tem(lisp(L"(joininrezuvid (entlast) 2)"), L"\nErro parametro [1] em JoinInRezuvid."));
}

// Without the bar eraser, or with bars it cannot erase, nothing is drawn: the joined member
// over bars still there would give them twice.
TEST_F(KvUneBarrasTest, BarsThatCannotBeErasedAreNotJoined) {
  const AcDbObjectId a = linhaBarra({0, 0}, {1000, 0}), b = linhaBarra({1000, 0}, {1500, 0});
  std::wstring t = junta(a, b);
  EXPECT_TRUE(tem(t, L"\nNao consigo remover barra.")) << t;
  EXPECT_FALSE(apagada(a));
  EXPECT_FALSE(apagada(b));
  EXPECT_TRUE(membros().empty());

  // From here the eraser is loaded, so the second refusal comes from the locked layer of b.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"Zudiduva18", false));
  travaCamada(b);
  t = junta(a, b);
  EXPECT_TRUE(tem(t, L"\nNao consigo remover barra.")) << t;
  EXPECT_FALSE(apagada(b));
  EXPECT_TRUE(membros().empty());
}

// Three members in a row, each with holes, selected in every order: one member over the
// three, its holes where the three members had theirs.
TEST_F(KvUneBarrasTest, MembersInARowJoinIntoOneWithEveryHoleInPlace) {
  struct Forma {
    int kind, pos;
  };
  for (const Forma f : {Forma{12, 1}, Forma{30, 4}}) {
    // next_permutation visits all six orders only when it starts from the sorted one.
    std::array<int, 3> ordem = {0, 1, 2};
    do {
      SCOPED_TRACE(testing::Message()
                   << "kind " << f.kind << " order " << ordem[0] << ordem[1] << ordem[2]);
      const AcDbObjectId ids[3] = {membro(f.kind, f.pos, 0, 1000, {100, 300}),
                                   membro(f.kind, f.pos, 1000, 2000, {50}),
                                   membro(f.kind, f.pos, 2000, 3000, {200, 900})};
      // Hole positions are read before the join and sorted the same way furos() sorts, so the
      // final comparison covers both their number and their places. The hole 50 along the second
      // member, which starts at 1000, is expected to stay at its place near x = 1050.
      std::vector<Pt> antes;
      for (AcDbObjectId id : ids)
        for (const Pt& p : furos(id)) antes.push_back(p);
      std::sort(antes.begin(), antes.end());
      // The picks are queued before the command runs, and the empty input after them ends the
      // selection.
      for (int i : ordem) kved::pushInput(L"{handle " + handle(ids[i]) + L"}");
      kved::pushInput(L"");
      const std::wstring t = lisp(L"(c:UniBarras)");
      const auto m = membros();
      ASSERT_EQ(m.size(), 1u) << t;
      // The result is one of the three picked members, extended, and not a new entity. Which one
      // it is may depend on the order.
      EXPECT_TRUE(std::find(std::begin(ids), std::end(ids), m[0]) != std::end(ids));
      const Eixo e = eixo(m[0]);
      EXPECT_NEAR(e.comprimento, 3000.0, 1e-6);
      // The joined axis may run either way, so the ends are compared as smaller and larger instead
      // of start and end.
      EXPECT_EQ(std::min(e.ini, e.fim), (Pt{0, 0}));
      EXPECT_EQ(std::max(e.ini, e.fim), (Pt{3000, 0}));
      EXPECT_EQ(furos(m[0]), antes);
      AcDbEntity* ent = nullptr;
      ASSERT_EQ(acdbOpenObject(ent, m[0], AcDb::kForWrite), Acad::eOk);
      ent->erase();
      ent->close();
    } while (std::next_permutation(ordem.begin(), ordem.end()));
  }
}

TEST_F(KvUneBarrasTest, MembersThatDoNotContinueOneAnotherStaySeparate) {
  const CmpGBarraArgs cfg = {KvCmpGBarraPerfil | KvCmpGBarraDims, 0, 0.01, 0.05, 0.5};
  AcGeTol tol;
  tol.setEqualPoint(0.001);
  tol.setEqualVector(0.001);
  const AcDbObjectId a = membro(12, 1, 0, 1000);
  struct Caso {
    AcDbObjectId b;
    const char* nome;
  };
  // The gap case starts 0.01 after the end of a, ten times the point tolerance of 0.001. The last
  // two meet a exactly at 1000, so only the kind or the view can keep them apart.
  const Caso casos[] = {{membro(12, 1, 1000.01, 2000), "gap"},
                        {membro(12, 1, 500, 1500), "overlap"},
                        {membro(30, 1, 1000, 2000), "other class"},
                        {membro(12, 2, 1000, 2000), "other view"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    AcDbObjectId novo;
    EXPECT_EQ(UneBarras(a, c.b, novo, cfg, 1, tol), 2);
    EXPECT_FALSE(apagada(a));
    EXPECT_FALSE(apagada(c.b));
  }
  // The five are a and its four partners: nothing was erased and nothing was added.
  EXPECT_EQ(membros().size(), 5u);

  kved::pushInput(L"{handle " + handle(a) + L"}");
  kved::pushInput(L"");
  kved::clearTranscript();
  resbuf* rb = acutBuildList(RTSTR, L"c:UniBarras", 0);
  resbuf* out = nullptr;
  // acedInvoke also gives the return code, which lisp() does not, so a selection of one member is
  // checked for both the error and its message. The caller releases the argument list and the
  // result.
  EXPECT_EQ(acedInvoke(rb, &out), RTERROR);
  acutRelRb(rb);
  acutRelRb(out);
  EXPECT_TRUE(
      tem(kved::transcript(), L"Seleção inválida, selecione 2 ou mais barras (Objetos KV)."))
      << kved::transcript();
}

// The member that keeps its identity is on a locked layer: the hand-over cannot be made, and
// the other member, with its holes, is still there.
TEST_F(KvUneBarrasTest, AFailedHandOverLosesNeitherMember) {
  const CmpGBarraArgs cfg = {KvCmpGBarraPerfil | KvCmpGBarraDims, 0, 0.01, 0.05, 0.5};
  AcGeTol tol;
  tol.setEqualPoint(0.001);
  const AcDbObjectId a = membro(12, 1, 0, 1000, {100}), b = membro(12, 1, 1000, 2000, {200});
  const std::vector<Pt> furosA = furos(a), furosB = furos(b);
  travaCamada(b);
  // Both argument orders are tried, so the locked member is once the first and once the second.
  for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    AcDbObjectId novo;
    EXPECT_NE(UneBarras(x, y, novo, cfg, 1, tol), 0);
    EXPECT_EQ(furos(a), furosA);
    EXPECT_EQ(furos(b), furosB);
    EXPECT_EQ(membros().size(), 2u);
  }
}

// Each member cut back at both ends: the joined member keeps the two outer cuts and loses
// those at the joint, whichever of the two is named first.
TEST_F(KvUneBarrasTest, TheJoinedMemberKeepsOnlyTheOuterCuts) {
  const CmpGBarraArgs cfg = {KvCmpGBarraPerfil | KvCmpGBarraDims, 0, 0.01, 0.05, 0.5};
  AcGeTol tol;
  tol.setEqualPoint(0.001);
  // Through (x, 0), leaning by dx over the height; the side given by a point at its height.
  auto corta = [](AcDbObjectId id, double x, double dx, double lado) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    // With x = 1000 and dx = 100 the cut runs from (900, -200) to (1100, 200). The point s lies on
    // the side that is cut away: for the cut at 20 it is at 0, and the member then starts at 20.
    AcGePoint3d p1(x - dx, -200, 0), p2(x + dx, 200, 0), s(lado, 0, 0);
    EXPECT_EQ(m->Corte(p1, p2, s, 1, 1), Acad::eOk);
    m->close();
  };
  for (bool inverte : {false, true}) {
    SCOPED_TRACE(inverte);
    const AcDbObjectId a = membro(12, 1, 0, 1000), b = membro(12, 1, 1000, 2000);
    corta(a, 20, 0, 0);
    corta(a, 1000, 100, 1100);
    corta(b, 1000, 100, 900);
    corta(b, 1990, 0, 2000);
    AcDbObjectId novo;
    ASSERT_EQ(inverte ? UneBarras(b, a, novo, cfg, 1, tol) : UneBarras(a, b, novo, cfg, 1, tol), 0);
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, novo, AcDb::kForWrite), Acad::eOk);
    AcDbExtents ex;
    m->getGeomExtents(ex);
    // Of the four cuts, the two slanted ones at 1000 must go. The extents from 20 to 1990 show
    // that the two left are the outer ones.
    EXPECT_EQ(m->numCortes(), 2);
    EXPECT_NEAR(ex.minPoint().x, 20, 1e-6);
    EXPECT_NEAR(ex.maxPoint().x, 1990, 1e-6);
    // Erased so that the pass with the arguments swapped starts without it.
    m->erase();
    m->close();
  }
}

}  // namespace
