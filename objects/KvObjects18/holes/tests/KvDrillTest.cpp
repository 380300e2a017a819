// Drilling through a section or a view, and where holes are seen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "LinksTestSupport.h"
#include "dxf/DxfExchange.h"
#include "members/KvUDobrado.h"
#include "rolled/KvULaminado.h"

// Drills test members through a section or a side view and checks the stored hole ends, the drawn
// vectors and the behaviour across linked members, undo and cancel. Stored ends are section
// coordinates with z along the member, so most expectations are plain numbers for a plate 10 thick
// or a beam with flanges from 90 to 100 on either side. The later tests write the whole database
// as DXF text and compare images taken before and after a step. Those images cover everything in
// the database, so a change to an unrelated member would show as well.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvHolesTests)

namespace {
using V = KvObject;

// Two drawings line by line, numbers to a few units in the last places: drawing a view whole
// again moves its points by as much.
void expectSameDrawing(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string x, y;
  int line = 0;
  while (true) {
    const bool more = static_cast<bool>(std::getline(a, x));
    // Both texts must end together, so a drawing with a line too many or too few fails at the line
    // where the shorter one stops.
    ASSERT_EQ(more, static_cast<bool>(std::getline(b, y))) << "line " << line;
    if (!more) return;
    ++line;
    if (x == y) continue;
    char* ex = nullptr;
    char* ey = nullptr;
    const double dx = std::strtod(x.c_str(), &ex), dy = std::strtod(y.c_str(), &ey);
    // Lines that differ as text are acceptable only as numbers, so a changed layer name or other
    // word fails here and never reaches the tolerance.
    ASSERT_TRUE(ex != x.c_str() && ey != y.c_str() && (*ex == '\r' || *ex == 0))
        << "line " << line << ": " << x << " against " << y;
    // The tolerance grows with the value but not below 1e-9: near 2000 it is 2e-6, near 0.5 it
    // stays 1e-9.
    ASSERT_NEAR(dx, dy, 1e-9 * std::max(1.0, std::fabs(dy))) << "line " << line;
  }
}

// The margin is an absolute 1e-9 on each coordinate, enough for rounding but not for a hole end on
// the wrong face.
void expectVec(const AcGeVector3d& v, double x, double y, double z) {
  EXPECT_NEAR(v.x, x, 1e-9);
  EXPECT_NEAR(v.y, y, 1e-9);
  EXPECT_NEAR(v.z, z, 1e-9);
}
}  // namespace

// The last-but-two argument chooses the passages: -1 takes each one through material, while 1 and
// 2 stop after that many. The drill starts outside the outline at y 50, yet the stored hole runs
// just from face to face, 5 to -5.
TEST_F(LinksTest, DrillingFindsThePassagesThroughMaterial) {
  std::unique_ptr<KvTestRect> plate(newMember(V::Secao, AcGePoint3d(0, 0, 0), 1000));
  EXPECT_EQ(plate->FurarSecao(AcGePoint3d(10, 50, 200), AcGeVector2d(0, -1), 18, 0, 0, -1, 0, 0),
            Acad::eOk);
  ASSERT_EQ(plate->numFuros(), 1);
  expectVec(plate->furos().getIni(0), 10, 5, 200);
  expectVec(plate->furos().getFim(0), 10, -5, 200);

  struct Case {
    int n, m;
    std::vector<std::pair<double, double>> ys;  // start and end of each hole
  } cases[] = {
      {-1, 0, {{100, 90}, {-90, -100}}}, {1, 0, {{100, 90}}}, {2, 0, {{100, 90}, {-90, -100}}}};
  for (const Case& c : cases) {
    // At x 20 the drill misses the web and meets both flanges, so two holes are expected from 100
    // to 90 and from -90 to -100, in the order the drill reaches them.
    std::unique_ptr<KvTestRect> beam(newMember(V::Secao, AcGePoint3d(0, 0, 0), 1000, true));
    EXPECT_EQ(
        beam->FurarSecao(AcGePoint3d(20, 150, 100), AcGeVector2d(0, -1), 22, 0, 0, c.n, 0, c.m),
        Acad::eOk);
    // The count is asserted first because the loop below reads holes by index.
    ASSERT_EQ(beam->numFuros(), static_cast<int>(c.ys.size())) << c.n;
    for (size_t k = 0; k < c.ys.size(); ++k) {
      expectVec(beam->furos().getIni(static_cast<int>(k)), 20, c.ys[k].first, 100);
      expectVec(beam->furos().getFim(static_cast<int>(k)), 20, c.ys[k].second, 100);
    }
  }

  // From inside the web out into the air: only up to the face it leaves by.
  std::unique_ptr<KvTestRect> beam(newMember(V::Secao, AcGePoint3d(0, 0, 0), 1000, true));
  // The direction has length 10 and the result is the same as for a pure direction: the hole ends
  // at the web face, x 3. The face is stored as the start of the hole and the picked point as its
  // end.
  EXPECT_EQ(beam->FurarSecao(AcGePoint3d(0, 0, 100), AcGeVector2d(10, 0), 22, 0, 0, 0, 0, 0),
            Acad::eOk);
  ASSERT_EQ(beam->numFuros(), 1);
  expectVec(beam->furos().getIni(0), 3, 0, 100);
  expectVec(beam->furos().getFim(0), 0, 0, 100);

  // n below -1, or a line that misses: nothing.
  EXPECT_EQ(beam->FurarSecao(AcGePoint3d(20, 150, 100), AcGeVector2d(0, -1), 22, 0, 0, -2, 0, 0),
            Acad::eNotApplicable);
  EXPECT_EQ(beam->FurarSecao(AcGePoint3d(80, 150, 100), AcGeVector2d(0, -1), 22, 0, 0, -1, 0, 0),
            Acad::eNotApplicable);
  // The hole from the earlier drill is still the only one, so the two refused calls added nothing.
  EXPECT_EQ(beam->numFuros(), 1);
}

// An angle of 0.3 is stored as pi - 0.3, about 2.84, for drills towards minus y and plus x, and
// unchanged towards minus x.
TEST_F(LinksTest, TheAngleIsMirroredUnlessDrilledTowardsMinusX) {
  const struct {
    AcGeVector2d dir;
    double stored;
  } cases[] = {{AcGeVector2d(0, -1), kTestPi - 0.3},
               {AcGeVector2d(1, 0), kTestPi - 0.3},
               {AcGeVector2d(-1, 0), 0.3}};
  for (const auto& c : cases) {
    std::unique_ptr<KvTestRect> plate(newMember(V::Secao, AcGePoint3d(0, 0, 0), 1000));
    ASSERT_EQ(plate->FurarSecao(AcGePoint3d(0, 0, 100), c.dir, 18, 0.0005, 0.3, -1, 0, 0),
              Acad::eOk);
    EXPECT_NEAR(plate->furos().getAngle(0), c.stored, 1e-12);
    // Compared exactly, since a stretch of 0.0005 must be stored as a true zero and not as a small
    // slot.
    EXPECT_EQ(plate->furos().getStretch(0), 0.0);  // below 0.001
  }
}

// Drills one member through the view and a twin through the section at the matching place, then
// compares what each stored. The expected values thus come from FurarSecao and not from numbers
// written out by hand.
TEST_F(LinksTest, DrillingFromAViewStoresWhatTheSectionDrillWould) {
  struct Case {
    V::KvVistas view;
    AcGePoint3d pick;
  } cases[] = {{V::Superior, AcGePoint3d(200, 10, 0)}, {V::Esquerda, AcGePoint3d(200, 3, 0)}};
  for (const Case& c : cases) {
    std::unique_ptr<KvTestRect> seen(newMember(c.view, AcGePoint3d(0, 0, 0), 1000));
    AcGePoint3d b1, b2;
    ASSERT_EQ(seen->GetPointsOfEixoBarra(b1, b2), Acad::eOk);
    // The section drill the view's table gives for an unturned member at the origin.
    AcGePoint3d q;
    AcGeVector2d d;
    if (c.view == V::Superior) {
      // From above, the distance across the view becomes minus x and the distance along it becomes
      // z. With b1 at the origin, the pick (200, 10) gives (-10, 5, 200), drilled downwards.
      q.set(b1.x - (c.pick.y - b1.y), 5, b1.z + (c.pick.x - b1.x));
      d.set(0, -1);
    } else {
      // From the left, z is measured back from the far end of the bar axis. With an axis from the
      // origin to x 1000, the pick (200, 3) gives (-50, 3, 800), drilled towards plus x.
      q.set(-50, b1.y + c.pick.y - b2.y, b2.z + (b2.x - c.pick.x));
      d.set(1, 0);
    }
    // FurarSecao is given coordinates relative to the section's origin, so the place of the bar's
    // start is taken out.
    q += AcGePoint3d::kOrigin - b1;
    std::unique_ptr<KvTestRect> direct(newMember(c.view, AcGePoint3d(0, 0, 0), 1000));
    ASSERT_EQ(direct->FurarSecao(q, d, 18, 0, 0.25, -1, 0, 0), Acad::eOk);
    ASSERT_EQ(seen->FurarVista(c.pick, 1.0, 18, 0, 0.25, -1, 0), Acad::eOk) << c.view;
    ASSERT_EQ(seen->numFuros(), 1);
    expectVec(seen->furos().getIni(0), direct->furos().getIni(0).x, direct->furos().getIni(0).y,
              direct->furos().getIni(0).z);
    expectVec(seen->furos().getFim(0), direct->furos().getFim(0).x, direct->furos().getFim(0).y,
              direct->furos().getFim(0).z);
    // Equal angles show that drilling from the view goes through the same mirroring as the section
    // drill.
    EXPECT_NEAR(seen->furos().getAngle(0), direct->furos().getAngle(0), 1e-12);
  }
  std::unique_ptr<KvTestRect> section(newMember(V::Secao, AcGePoint3d(0, 0, 0), 1000));
  EXPECT_EQ(section->FurarVista(AcGePoint3d(1, 1, 0), 1.0, 18, 0, 0, -1, 0), Acad::eNotApplicable);
  // A side view without a bar axis has nothing to measure from.
  KvTestRect bare;
  bare.buildGeratriz();
  bare.buildSide(V::Superior, AcGePoint3d(0, 0, 0), 0.0, 1000);
  // Position 5 is where buildSide leaves the bar axis here; if it adds its vectors in another
  // order, this must change too.
  bare.list(V::Superior)->removeAt(5);
  EXPECT_EQ(bare.FurarVista(AcGePoint3d(1, 1, 0), 1.0, 18, 0, 0, -1, 0), Acad::eNotApplicable);
  // The hole is put straight into the list because drilling is refused without the axis, and
  // wcsCoordFuro needs an existing hole to get past its index check.
  bare.furos().Add(AcGeVector3d(0, 5, 100), AcGeVector3d(0, -5, 100), 18, 0, 0);
  AcGePoint3d p;
  double dia = 0, st = 0, an = 0;
  EXPECT_EQ(bare.wcsCoordFuro(0, p, dia, st, an, 0), Acad::eNotApplicable);
}

// Drilling both flanges gives hole 0 in the top one and hole 1 in the bottom one. A last argument
// of 1 limits the answer to the top face, while 0 accepts either.
TEST_F(LinksTest, HoleCoordinatesOfTheTopFaceOnly) {
  std::unique_ptr<KvTestRect> beam(newMember(V::Superior, AcGePoint3d(0, 0, 0), 1000, true));
  ASSERT_EQ(beam->FurarSecao(AcGePoint3d(20, 150, 100), AcGeVector2d(0, -1), 22, 0, 0, -1, 0, 0),
            Acad::eOk);
  AcGePoint3d p, q;
  double dia = 0, st = 0, an = 0;
  EXPECT_EQ(beam->wcsCoordFuro(0, p, dia, st, an, 1), Acad::eOk);
  EXPECT_EQ(dia, 22.0);
  EXPECT_NEAR(p.x, 100.0, 1e-9);  // along the member from the bar's start
  EXPECT_EQ(beam->wcsCoordFuroTrace(0, p, q, dia, st, an, 1), Acad::eNotApplicable);  // not across
  EXPECT_EQ(beam->wcsCoordFuro(1, p, dia, st, an, 1), Acad::eNotApplicable);  // the bottom flange
  EXPECT_EQ(beam->wcsCoordFuro(1, p, dia, st, an, 0), Acad::eOk);
  // An index outside the list has its own status, eInvalidIndex, so a caller can tell it from a
  // hole that exists but is not seen in this way.
  EXPECT_EQ(beam->wcsCoordFuro(-1, p, dia, st, an, 0), Acad::eInvalidIndex);
  EXPECT_EQ(beam->wcsCoordFuro(2, p, dia, st, an, 0), Acad::eInvalidIndex);
}

// The slot is 18 wide and stretched by 10, turned by a right angle so that the stretch lies across
// the section. Its apparent radius is therefore (18 + 10) / 2 = 14, not 9.
TEST_F(LinksTest, ASlotInASectionIsDrawnWithItsApparentWidth) {
  std::unique_ptr<KvTestRect> plate(newMember(V::Secao, AcGePoint3d(100, 0, 0), 1000));
  plate->furos().Add(AcGeVector3d(0, 5, 100), AcGeVector3d(0, -5, 100), 18, 10, kTestPi / 2);
  plate->KvVector_InFur(0);
  KvVector* body = nullptr;
  int at = -1;
  ASSERT_EQ(plate->getFuroVertex(body, 0, at), 1);
  EXPECT_EQ(body->type(), kKvHoleSide);
  EXPECT_NEAR(body->radius(), 14.0, 1e-12);
  // The member sits at x 100, so the stored start (0, 5) is drawn at (100, 5).
  expectPoint(body->startPoint(), 100, 5);
  KvVector axis;
  // The hole's axis is drawn just before its body. The hole is 10 long, so the axis runs from -5 -
  // 10 to 5 + 10.
  ASSERT_TRUE(plate->GetVector(at - 1, axis));
  EXPECT_EQ(axis.type(), kKvHoleAxis);
  expectPoint(axis.startPoint(), 100, -15);  // one hole length beyond each end
  expectPoint(axis.endPoint(), 100, 15);
}

TEST_F(LinksTest, DrillingAGroupDrawsTheHoleOnceInEachMember) {
  AcDbObjectId o, c, d;
  group(o, c, d, V::Secao);
  with(o, [](KvTestRect* m) {
    // The drill point is given from the member's own start, so it stays right wherever group
    // places the member.
    ASSERT_EQ(m->FurarSecao(m->startPoint() + AcGeVector3d(10, 50, 200), AcGeVector2d(0, -1), 18, 0,
                            0, -1, 0, 0),
              Acad::eOk);
  });
  for (const AcDbObjectId& id : {o, c, d})
    with(id, [](KvTestRect* m) {
      KvObjectArray<KvVector> seen;
      int bodies = 0;
      for (int i = 0; i < m->GetNumVertex(); ++i) {
        KvVector v;
        m->GetVector(i, v);
        // A linked member could hold one hole and still show it twice if both the drilling and the
        // update of the links drew it, so bodies are counted apart from the list.
        bodies += v.type() == kKvHoleSide ? 1 : 0;
      }
      EXPECT_EQ(m->numFuros(), 1);
      EXPECT_EQ(bodies, 1);
    });
}

// Members of the group already have the hole through their links. Copying to them would drill it a
// second time, so o and c are passed over and the call reports eNotApplicable.
TEST_F(LinksTest, CopyingHolesDrillsOnlyMembersOutsideTheGroup) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  const AcDbObjectId other = place(V::Superior, AcGePoint3d(0, 0, 0), 1000, V::ObjetoPai);
  with(o, [&](KvTestRect* m) {
    ASSERT_EQ(m->FurarSecao(AcGePoint3d(10, 50, 200), AcGeVector2d(0, -1), 18, 0, 0, -1, 0, 0),
              Acad::eOk);
    AcArray<AcDbObjectId> ours;
    ours.append(o);
    ours.append(c);
    EXPECT_EQ(m->copyFurosTo(ours, -1), Acad::eNotApplicable);  // nothing was drilled
    AcArray<AcDbObjectId> theirs;
    theirs.append(other);
    EXPECT_EQ(m->copyFurosTo(theirs, -1), Acad::eOk);
  });
  // Checked after both copies: neither the refused one nor the one to the outside member may add
  // to the group.
  for (const AcDbObjectId& id : {o, c, d})
    with(id, [](KvTestRect* m) { EXPECT_EQ(m->numFuros(), 1); });
  with(other, [&](KvTestRect* m) {
    ASSERT_EQ(m->numFuros(), 1);
    expectVec(m->furos().getIni(0), 10, 5, 200);
    expectVec(m->furos().getFim(0), 10, -5, 200);
  });
}

// Drilling files its own undo, a few numbers a hole: undo takes each command's holes back from
// the member and its linked copies and leaves the drawing as it was, field for field.
TEST_F(LinksTest, UndoTakesBackHolesDrilledOneCommandAtATime) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  const AcDbObjectId s = place(V::Secao, AcGePoint3d(0, 3000, 0), 1000, V::ObjetoPai, true);
  auto image = [&] {
    std::string out;
    EXPECT_EQ(kvdxf::writeDxf(db, out), Acad::eOk);
    return out;
  };
  // One command drills both the linked side views and the section member inside a single undo
  // group, so one undoLast has to take back both. It adds one hole to each side view and two to
  // the section, one for each flange.
  auto drill = [&](double at) {
    kvdb::beginUndoGroup(db);
    with(o, [&](KvTestRect* m) {
      EXPECT_EQ(m->FurarVista(AcGePoint3d(at, 10, 0), 1.0, 18, 0, 0.25, -1, 0), Acad::eOk);
    });
    with(s, [&](KvTestRect* m) {
      EXPECT_EQ(m->FurarSecao(AcGePoint3d(20, 150, at), AcGeVector2d(0, -1), 22, 0, 0, -1, 0, 0),
                Acad::eOk);
    });
    kvdb::endUndoGroup(db);
  };
  auto expectHoles = [&](int side, int section) {
    EXPECT_EQ(holes(o), side);
    EXPECT_EQ(holes(c), side);
    EXPECT_EQ(holes(d), side);
    EXPECT_EQ(holes(s), section);
  };
  const std::string none = image();
  drill(200);
  const std::string one = image();
  drill(400);
  expectHoles(2, 4);
  // If the second command left the image unchanged, the comparisons after undo would prove
  // nothing.
  EXPECT_NE(image(), one);

  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  expectHoles(1, 2);
  EXPECT_EQ(image(), one);
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  expectHoles(0, 0);
  EXPECT_EQ(image(), none);
  // Drilled again, the same holes give the same drawing.
  drill(200);
  // Shows that undo left behind no state that alters a later drill.
  EXPECT_EQ(image(), one);
}

// Cancel of a write open takes back what was drilled in it, from the side and through a
// section, inside an undo group and outside one; the group keeps nothing of it.
TEST_F(LinksTest, CancelTakesBackTheHolesOfTheOpen) {
  const AcDbObjectId side = place(V::Superior, AcGePoint3d(0, 0, 0), 1000, V::ObjetoPai);
  const AcDbObjectId section = place(V::Secao, AcGePoint3d(0, 3000, 0), 1000, V::ObjetoPai, true);
  auto image = [&] {
    std::string out;
    EXPECT_EQ(kvdxf::writeDxf(db, out), Acad::eOk);
    return out;
  };
  const std::string before = image();
  // Both rounds use the same members, so the second also relies on the first having been fully
  // cancelled.
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "in an undo group" : "without an undo group");
    if (grouped) kvdb::beginUndoGroup(db);
    KvTestRect* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, side, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(m->FurarVista(AcGePoint3d(200, 10, 0), 1.0, 18, 0, 0.25, -1, 0), Acad::eOk);
    EXPECT_EQ(m->FurarVista(AcGePoint3d(400, 10, 0), 1.0, 18, 0, 0.25, -1, 0), Acad::eOk);
    // Makes sure there is something to take back before cancel is called.
    EXPECT_GT(m->numFuros(), 0);
    m->cancel();
    ASSERT_EQ(acdbOpenObject(m, section, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(m->FurarSecao(AcGePoint3d(20, 150, 200), AcGeVector2d(0, -1), 22, 0, 0, -1, 0, 0),
              Acad::eOk);
    EXPECT_GT(m->numFuros(), 0);
    m->cancel();
    if (grouped) {
      kvdb::endUndoGroup(db);
      // The group closes with nothing recorded in it, and such a group must not remain as an undo
      // step.
      EXPECT_EQ(kvdb::undoGroupCount(db), 0);
    }
    EXPECT_EQ(holes(side), 0);
    EXPECT_EQ(holes(section), 0);
    EXPECT_EQ(image(), before);
  }
}

// A side view takes each drilled hole alone, where nothing drawn after the holes applies: it
// must read as the view drawn whole from the same holes, in every view, for a group and a
// member alone, rolled and cold-formed; a cut makes every hole draw the view whole.
TEST_F(LinksTest, HolesDrilledOneByOneLeaveTheViewAsDrawnWhole) {
  // Registers the two member classes once, however often the body runs. The hierarchy has to be
  // built after both rxInit calls, or the new classes are not in it.
  static const bool classes = [] {
    KvUDobrado::rxInit();
    KvULaminado::rxInit();
    acrxBuildClassHierarchy();
    return true;
  }();
  ASSERT_TRUE(classes);
  const double right = kTestPi / 2;
  auto member = [&](V::KvVistas view, double y, bool rolled, V::KvObjectType type) {
    AcGePoint3d start(0, y, 0), end(2000, y, 0);
    KvObject* m = nullptr;
    if (rolled)
      m = new KvULaminado(start, view, 200, 75, 8, 20, 8, 8, 20, 10, 0.3, 0, 2000, 2870, 22.5);
    else
      m = new KvUDobrado(start, end, view, 150, 60, 40, 3, 3, right, right, 0, 20);
    m->setObjectType(type);
    return append(m);
  };
  auto open = [&](const AcDbObjectId& id, auto f) {
    KvObject* m = nullptr;
    // If the open fails, the assertion leaves this lambda without calling f, so count returns its
    // initial -1 and the checks on it fail.
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    f(m);
    m->close();
  };
  auto count = [&](const AcDbObjectId& id) {
    int n = -1;
    open(id, [&](KvObject* m) { n = m->numFuros(); });
    return n;
  };
  auto image = [&] {
    std::string out;
    EXPECT_EQ(kvdxf::writeDxf(db, out), Acad::eOk);
    return out;
  };
  const struct Case {
    V::KvVistas view;
    bool rolled, linked, cut;
  } cases[] = {{V::Superior, false, true, false},  {V::Inferior, true, true, false},
               {V::Esquerda, false, false, false}, {V::Direita, true, false, false},
               {V::Superior, true, true, true},    {V::Direita, false, false, true}};
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << (c.rolled ? " rolled" : " folded")
                                    << (c.linked ? " linked" : "") << (c.cut ? " cut" : ""));
    // Cases share one database, so each gets its own band 5000 higher, with linked views 1000 and
    // 2000 above the first member.
    y += 5000;
    std::vector<AcDbObjectId> ids = {member(c.view, y, c.rolled, V::ObjetoPai)};
    if (c.linked) {
      ids.push_back(member(c.view, y + 1000, c.rolled, V::ObjetoVista));
      ids.push_back(member(c.view, y + 2000, c.rolled, V::ObjetoVista));
      open(ids[0], [&](KvObject* m) {
        EXPECT_EQ(m->LinkObj(ids[1]), Acad::eOk);
        EXPECT_EQ(m->LinkObj(ids[2]), Acad::eOk);
      });
    }
    if (c.cut)
      open(ids[0], [&](KvObject* m) {
        AcGePoint3d p1(1900, y - 500, 0), p2(1900, y + 500, 0), side(1990, y, 0);
        // The cut at x 1900 lies beyond the last hole, at 100 + 120 * 14 = 1780, so it changes how
        // holes are drawn without removing any.
        ASSERT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
      });
    const double across[] = {0, 8, -12, 20, -25};
    for (int i = 0; i < 15; ++i)
      open(ids[0], [&](KvObject* m) {
        // Every passage, or the first wall only.
        m->FurarVista(AcGePoint3d(100 + 120 * i, y + across[i % 5], 0), 1.0, 18 + i % 3,
                      4 * (i % 2), 0.2 * i, i % 3 == 0 ? -1 : 1, 0);
      });
    // A drill through every passage can give more than one hole, so 15 is a lower bound.
    EXPECT_GE(count(ids[0]), 15);
    const std::string drawn = image();
    for (const AcDbObjectId& id : ids) {
      EXPECT_EQ(count(id), count(ids[0]));
      // Only this case's members are generated again, so a difference between the images comes
      // from them.
      open(id, [](KvObject* m) { m->Gera_KvVector(); });
    }
    expectSameDrawing(image(), drawn);
  }
}
