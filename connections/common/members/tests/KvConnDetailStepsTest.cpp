// The steps of a detail that change the drawing: the end trim, the view copy aligned on its
// member, the full copy, and the layer.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "common/members/KvConnGeometry.h"
#include "db/AcDbLine.h"
#include "win/Codepage.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

class ConnDetailStepsTest : public kvtest::Session {
 protected:
  ConnDetailStepsTest() : Session({L"KvObjects18"}) {}

  AcDbObjectId column(AcGePoint3d base = AcGePoint3d(0, 0, 0)) {
    return append(
        new KvULaminado(base, KvObject::Esquerda, 200, 75, 8, 0, kHalfTurn / 2, 3000, 0, 0));
  }

  template <typename F>
  void with(const AcDbObjectId& id, AcDb::OpenMode mode, F f) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, mode), Acad::eOk);
    KvObject* m = KvObject::cast(e);
    EXPECT_NE(m, nullptr);
    if (m) f(m);
    e->close();
  }

  // What a trim could change in a member: its cut planes, axis and length.
  struct State {
    int cuts = 0;
    AcGePoint3d s, e;
    double length = 0;
    int links = 0;
    bool operator==(const State&) const = default;
  };
  State state(const AcDbObjectId& id) {
    State st;
    with(id, AcDb::kForRead, [&](KvObject* m) {
      st.cuts = m->numCortes();
      m->GetPointsOfEixo(st.s, st.e);
      m->Comprimento(st.length);
      AcArray<AcDbObjectId> ids;
      m->RelativeObj(ids);
      st.links = ids.length();
    });
    return st;
  }
};

TEST_F(ConnDetailStepsTest, CutMemberEndTrimsTheChosenEndOnly) {
  struct Row {
    const char* what;
    int startSide;
    double s, e;  // the axis ends' heights after the cut
  } rows[] = {
      {"start side: the part towards the start goes", 1, 500, 3000},
      {"end side: the part towards the end goes", 0, 0, 500},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const AcDbObjectId c = column();
    EXPECT_EQ(CutMemberEnd(c, 500, r.startSide), 1);
    const State st = state(c);
    EXPECT_EQ(st.cuts, 1);
    EXPECT_NEAR(st.s.y, r.s, 200.0 / 8 + 1e-6);
    EXPECT_NEAR(st.e.y, r.e, 200.0 / 8 + 1e-6);
  }
}

TEST_F(ConnDetailStepsTest, CutMemberEndRefusesPlatesAndMembersNotLongerThanTheCut) {
  const AcDbObjectId c = column();
  const State before = state(c);
  EXPECT_EQ(CutMemberEnd(c, 3000, 1), 0);
  EXPECT_EQ(CutMemberEnd(c, 3500, 0), 0);
  EXPECT_EQ(state(c), before);

  AcGePoint3d at(1000, 0, 0);
  const AcDbObjectId plate = append(new KvChapa(at, KvObject::Esquerda, 150, 10, 400, 0, 0));
  const State plateBefore = state(plate);
  EXPECT_EQ(CutMemberEnd(plate, 100, 1), 0);
  EXPECT_EQ(state(plate), plateBefore);
}

// GeraClone's copy is a view copy (type 11) without links, in the view and section angle
// asked, at view angle 0; CloneAndAlign puts its start point on the member's bar-axis start.
TEST_F(ConnDetailStepsTest, CloneAndAlignMakesAnUnlinkedViewCopyOnTheMember) {
  const AcDbObjectId c = column(AcGePoint3d(400, 200, 0));
  AcDbObjectId other = column(AcGePoint3d(2000, 0, 0));
  AcDbObjectId view;
  with(other, AcDb::kForRead,
       [&](KvObject* m) { ASSERT_EQ(m->GeraClone(KvObject::Esquerda, view, 0), Acad::eOk); });
  with(c, AcDb::kForWrite, [&](KvObject* m) { EXPECT_EQ(m->LinkObj(view), Acad::eOk); });
  ASSERT_EQ(state(c).links, 1);

  AcDbObjectId clone;
  with(c, AcDb::kForRead, [&](KvObject* m) {
    EXPECT_EQ(CloneAndAlign(m, KvObject::Secao, clone, kHalfTurn / 2), Acad::eOk);
  });
  ASSERT_FALSE(clone.isNull());
  with(clone, AcDb::kForRead, [&](KvObject* m) {
    EXPECT_EQ(m->ObjectType(), KvObject::ObjetoVista);
    EXPECT_EQ(m->Vista(0), KvObject::Secao);
    double a = -1;
    m->AngleVista(a);
    EXPECT_DOUBLE_EQ(a, 0);
    m->AngleSecao(a);
    EXPECT_DOUBLE_EQ(a, kHalfTurn / 2);
    AcArray<AcDbObjectId> links;
    m->RelativeObj(links);
    EXPECT_EQ(links.length(), 0);
    AcGePoint3d p;
    m->StartPoint(p);
    EXPECT_NEAR(p.x, 400, 1e-6);
    EXPECT_NEAR(p.y, 200, 1e-6);
  });
  EXPECT_EQ(state(c).links, 1);
}

// A full copy of a linked member keeps its holes and cuts but none of its links: trimming it
// leaves the model as it was.
TEST_F(ConnDetailStepsTest, TrimmingAFullCopyLeavesTheModelUnchanged) {
  const AcDbObjectId c = column();
  AcDbObjectId view;
  with(c, AcDb::kForRead,
       [&](KvObject* m) { ASSERT_EQ(m->GeraClone(KvObject::Esquerda, view, 0), Acad::eOk); });
  with(c, AcDb::kForWrite, [&](KvObject* m) { ASSERT_EQ(m->LinkObj(view), Acad::eOk); });
  auto model = [&] { return std::vector<State>{state(c), state(view)}; };
  const std::vector<State> before = model();

  AcDbObjectId copy;
  ASSERT_EQ(CopyMember(c, copy), Acad::eOk);
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(state(copy).links, 0);
  EXPECT_EQ(state(copy).s, before[0].s);
  EXPECT_EQ(CutMemberEnd(copy, 500, 1), 1);
  EXPECT_EQ(state(copy).cuts, 1);
  EXPECT_EQ(model(), before);
}

// The logical names go through the shipped layer mapping, which makes the user's layer.
TEST_F(ConnDetailStepsTest, SetMemberLayerPutsTheEntityOnTheUsersLayer) {
  UsrLayerInit();
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  const AcDbObjectId c = column();
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  for (const auto& [id, logical] : {std::pair{c, L"FAB-PILAR"}, std::pair{line, L"EIXO"}}) {
    SCOPED_TRACE(testing::Message() << kvwin::toUtf8(logical));
    wchar_t user[kvUsrLayerBufferSize];
    ASSERT_EQ(KvUsrLayerName(logical, user), 1);
    SetMemberLayer(id, logical);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(e->layer().kwszPtr(), user);
    e->close();
  }
  SetMemberLayer(AcDbObjectId::kNull, L"EIXO");  // nothing to open: nothing happens
  UsrLayerExit();
}

}  // namespace
