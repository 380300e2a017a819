// The test group: its commands come and go with the library, the samples and galleries build
// their members, and the operations act on a picked member and on nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/GiRecorder.h"
#include "members/KvBox.h"
#include "members/KvChapa.h"
#include "members/KvUDobrado.h"
#include "object/KvObject.h"
#include "rx/AcRxDynamicLinker.h"
#include "testgroup/KvTestGroup.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Fixture for a live session with the library loaded. Most tests follow one path: added() runs a
// command through run() and yields the ids it appended, then with() opens those ids as the class
// the test expects and checks them. Entities pile up in the drawing during a test, so checks go by
// id and not by what the whole drawing holds.
class KvTestGroupTest : public kvtest::Session {
 protected:
  KvTestGroupTest() : Session({L"KvObjects18"}) {}
  // Runs a command that must run to its end; what it printed.
  std::wstring run(const std::wstring& command, const std::vector<std::wstring>& answers = {}) {
    // The qualifier matters: this method hides the base one of the same name, and an unqualified
    // call would recurse without end.
    const std::wstring out = Session::run(command, answers);
    // An EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value; a
    // failed command is reported and its output still goes back to the caller.
    EXPECT_EQ(status, kved::CommandStatus::Ran) << command;
    return out;
  }
  // The entities a command added, with their class names.
  std::vector<AcDbObjectId> added(const std::function<void()>& what) {
    // Ids are told apart by position, not by comparison: with 3 entities before and 5 after, the
    // first 3 are dropped and the last 2 returned. This needs new entities to be listed last and
    // the action not to shrink the model space, or the erased range would run past the end.
    const std::vector<AcDbObjectId> before = modelSpace();
    what();
    std::vector<AcDbObjectId> after = modelSpace();
    after.erase(after.begin(), after.begin() + static_cast<long>(before.size()));
    return after;
  }
  // An id that cannot be opened gives an empty name, so the caller's comparison fails with a
  // readable message instead of a null dereference. The name is copied out before the entity is
  // closed.
  static std::wstring className(const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return L"";
    const std::wstring name = e->isA()->name();
    e->close();
    return name;
  }
  // Opens the object as T, so an entity of another class fails here and fn is not called. The
  // ASSERT leaves only this helper, and the test goes on after it. An ASSERT failing inside a
  // lambda passed as fn likewise leaves only the lambda, so close() is still reached.
  template <typename T, typename Fn>
  static void with(const AcDbObjectId& id, Fn fn, AcDb::OpenMode mode = AcDb::kForRead) {
    T* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, mode), Acad::eOk);
    fn(o);
    o->close();
  }
  // A U 300 high seen from the side (Esquerda), 1000 long from the origin.
  AcDbObjectId sideU() {
    // The tests rely on these ends: the end marker at 1000,0, the label at x = 500, the split at
    // 500,0 and the notch across x = 1000 all follow from them.
    AcGePoint3d s(0, 0, 0), e(1000, 0, 0);
    return append(
        new KvUDobrado(s, e, KvObject::Esquerda, 300, 100, 100, 10, 10, kPi / 2, kPi / 2, 0, 0));
  }
  // A line away from every member, so that a pick of it finds nothing else.
  AcDbObjectId farLine() {
    return append(new AcDbLine(AcGePoint3d(50000, 50000, 0), AcGePoint3d(50010, 50000, 0)));
  }
};

// Compares x and y only; z is not looked at. A failure is reported at these lines, not at the
// caller's.
void expectPoint(const AcGePoint3d& p, double x, double y, double tol = 1e-6) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

// Pairs of global name and local name, in that order, as the two lookups below expect. Other tests
// often use the second one: tsec for testsetespchapa, testebulge for exbulge. A command added to
// or taken from the group has to be changed here too.
const wchar_t* const kNames[][2] = {{L"TestSwitchVista", L"TSWV"},
                                    {L"perfis", L"perfis"},
                                    {L"teste", L"teste"},
                                    {L"dob", L"dob"},
                                    {L"lam", L"lam"},
                                    {L"furo", L"furo"},
                                    {L"vigaI", L"vigaI"},
                                    {L"cota", L"cota"},
                                    {L"kvul", L"kvul"},
                                    {L"kvil", L"kvil"},
                                    {L"zDob", L"zDob"},
                                    {L"UUL", L"UUL"},
                                    {L"UL", L"UL"},
                                    {L"BNDL", L"BNDL"},
                                    {L"BNL", L"BNL"},
                                    {L"CCL", L"CCL"},
                                    {L"CLC", L"CLC"},
                                    {L"CTEL", L"CTEL"},
                                    {L"CUL", L"CUL"},
                                    {L"CZL", L"CZL"},
                                    {L"UULA", L"UULA"},
                                    {L"furo3d", L"furo3d"},
                                    {L"ob", L"ob"},
                                    {L"ch", L"ch"},
                                    {L"Idob", L"Idob"},
                                    {L"BR", L"BR"},
                                    {L"tub", L"tub"},
                                    {L"furo2", L"furo2"},
                                    {L"tst", L"tst"},
                                    {L"kvbox", L"kvbox"},
                                    {L"clone", L"clone"},
                                    {L"corte", L"corte"},
                                    {L"sec", L"sec"},
                                    {L"testename", L"testename"},
                                    {L"cud", L"cud"},
                                    {L"testeiniend", L"tie"},
                                    {L"exbulge", L"testebulge"},
                                    {L"testesetpoints", L"tsp"},
                                    {L"TesteMelhorChapa", L"TesteMelhorChapa"},
                                    {L"TesteSecao", L"ts"},
                                    {L"cf", L"cf"},
                                    {L"tmove", L"tm"},
                                    {L"testecopyfrom", L"tcf"},
                                    {L"kvestehatch", L"kvth"},
                                    {L"kvtesteextension", L"kvte"},
                                    {L"testsplit", L"kvtsp"},
                                    {L"testsetespchapa", L"tsec"}};

}  // namespace

TEST_F(KvTestGroupTest, GroupComesAndGoesWithTheLibrary) {
  for (const auto& n : kNames) {
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(n[0]);
    // An ASSERT, since the pointer is dereferenced in the lines that follow.
    ASSERT_NE(command, nullptr) << n[0];
    EXPECT_STREQ(command->groupName(), KV_TESTGROUP_GROUP);
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_MODAL);
    EXPECT_EQ(command->functionCode(), -1);
    // Compares pointers: the local name must lead to the very command object found under the
    // global name, not to a second one that looks like it.
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(n[1]), command) << n[1];
  }
  // Unloading must take out both names of every pair; a name left in the stack would outlive the
  // code that it runs.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KvObjects18"));
  for (const auto& n : kNames) {
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(n[0]), nullptr) << n[0];
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(n[1]), nullptr) << n[1];
  }
  // Shows that the library can be loaded again after an unload, and leaves the session as the
  // fixture set it up.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObjects18", false));
}

TEST_F(KvTestGroupTest, SamplesBuildOneMemberOfTheirClass) {
  struct Case {
    const wchar_t* command;
    const wchar_t* cls;
    KvObject::KvVistas view;
    double x, y;
  };
  using V = KvObject;
  // Each row gives the command, the class, the view and the start point of the one member it must
  // append. Classes repeat, as with perfis, ch and clone, which all make a KvChapa, so the view
  // and the point are what tell such rows apart.
  const Case cases[] = {
      {L"perfis", L"KvChapa", V::Esquerda, 0, 0},
      {L"kvul", L"KvULaminado", V::Secao, 0, 0},
      {L"kvil", L"KvILaminadoUSA", V::Secao, 0, 0},
      {L"zDob", L"KvZDobrado", V::Secao, 0, 0},
      {L"UUL", L"Kv2ULaminado", V::Secao, 0, 0},
      {L"UL", L"KvULaminado", V::Secao, 0, 0},
      {L"BNDL", L"KvBNDuplaLaminada", V::Secao, -400, 0},
      {L"BNL", L"KvBNLaminado", V::Secao, 1000, 0},
      {L"CCL", L"KvCantCruzLaminada", V::Esquerda, 100, 100},
      {L"CLC", L"KvCantLaminadaCaixa", V::Secao, 100, 100},
      {L"CTEL", L"KvCantTEELaminada", V::Secao, 110, 110},
      {L"CUL", L"KvCantULaminada", V::Secao, 110, 110},
      {L"CZL", L"KvCantZLaminada", V::Secao, 110, 110},
      {L"UULA", L"KvUULaminado", V::Secao, 110, 110},
      {L"ch", L"KvChapa", V::SecaoVerso, 0, 0},
      {L"Idob", L"KvIDobrado", V::Secao, 0, 0},
      {L"BR", L"KvBarraRedonda", V::Secao, 0, 0},
      {L"tub", L"KvTubo", V::Secao, 0, 0},
      {L"kvbox", L"KvBox", V::Direita, 0, 0},
      {L"clone", L"KvChapa", V::Esquerda, 0, 0},
      {L"sec", L"KvUDobrado", V::Secao, 0, 0},
      {L"cud", L"KvCantUDobrada", V::Secao, 5000, 0},
      {L"corte", L"KvUDobrado", V::Esquerda, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::wstring out;
    // The output is carried out through the captured variable, because added() returns only the
    // ids.
    const std::vector<AcDbObjectId> ids = added([&] { out = run(c.command); });
    // The user's layer table says so when it is loaded, at its first use.
    const std::wstring loading = L"Carregando Dados...\n";
    // Which command meets this line depends on what ran earlier, so it is cut out before the exact
    // comparison that follows.
    if (out.find(loading) != std::wstring::npos) out.erase(out.find(loading), loading.size());
    // The whole output must be the echo of the command, for instance "Command: perfis" and a
    // newline; one more prompt or message fails the row.
    EXPECT_EQ(out, std::wstring(L"Command: ") + c.command + L"\n") << "samples end silently";
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(className(ids[0]), c.cls);
    with<KvObject>(ids[0], [&](KvObject* m) {
      EXPECT_EQ(m->Vista(), c.view);
      expectPoint(m->startPoint(), c.x, c.y);
      // A member can have the right class and view and still have no outline; this catches one
      // whose geometry was not built.
      EXPECT_GT(m->GetNumVertex(), 0);
    });
  }
}

TEST_F(KvTestGroupTest, SamplesCarryTheirFixedValues) {
  // The sample plate: 200 x 100 x 5; its thickness changed by tsec, another member untouched.
  const AcDbObjectId p = added([&] { run(L"perfis"); })[0];
  with<KvChapa>(p, [](KvChapa* c) {
    EXPECT_NEAR(c->getComprimento(), 200, 1e-9);
    EXPECT_NEAR(c->largura(), 100, 1e-9);
    EXPECT_NEAR(c->espessura(), 5, 1e-9);
  });
  const AcDbObjectId u = sideU();
  // The same command goes to both members: the plate must go from 5 to 8, while the U keeps the 10
  // that sideU() gave it. run() also requires the command to end normally on the U, so a member it
  // does not apply to must not make it fail.
  run(L"tsec", {pick(p)});
  run(L"tsec", {pick(u)});
  with<KvChapa>(p, [](KvChapa* c) { EXPECT_NEAR(c->espessura(), 8, 1e-9); });
  with<KvUDobrado>(u, [](KvUDobrado* m) {
    double t = 0;
    m->espessura(t);
    EXPECT_NEAR(t, 10, 1e-9);
  });

  const AcDbObjectId box = added([&] { run(L"kvbox"); })[0];
  with<KvObject>(box, [](KvObject* m) {
    double len = 0;
    m->Comprimento(len);
    EXPECT_NEAR(len, 500, 1e-9);
  });
  const AcDbObjectId cut = added([&] { run(L"corte"); })[0];
  with<KvObject>(cut, [](KvObject* m) { EXPECT_EQ(m->numCortes(), 1); });

  // furo2: the origin translated, rotated, then mirrored.
  const AcDbObjectId moved = added([&] { run(L"furo2"); })[0];
  // The order of the steps matters. 200,0 turned by 22.5 degrees about the origin is about
  // 184.78,76.54; mirrored in the plane through 100,0 with normal 1,0.5 it lands at about
  // -12.09,-21.90, where the member must start.
  AcGePoint3d o(200, 0, 0);
  o.rotateBy(kPi / 8, AcGeVector3d::kZAxis);
  o.mirror(AcGePlane(AcGePoint3d(100, 0, 0), AcGeVector3d(1, 0.5, 0)));
  with<KvObject>(moved, [&](KvObject* m) { expectPoint(m->startPoint(), o.x, o.y); });

  const AcDbObjectId arc = added([&] { run(L"testebulge"); })[0];
  with<AcDb2dPolyline>(arc, [](AcDb2dPolyline* pl) {
    // The iterator is allocated for the caller, hence the delete after the loop. Vertices of this
    // kind of polyline are database objects of their own, so each is opened and closed in turn.
    AcDbObjectIterator* it = pl->vertexIterator();
    std::vector<double> bulges;
    for (; !it->done(); it->step()) {
      AcDb2dVertex* v = nullptr;
      ASSERT_EQ(acdbOpenObject(v, it->objectId(), AcDb::kForRead), Acad::eOk);
      bulges.push_back(v->bulge());
      v->close();
    }
    delete it;
    ASSERT_EQ(bulges.size(), 2u);
    // A bulge is the tangent of a quarter of the arc's angle, negative when clockwise: tan(-pi/8),
    // about -0.414, is a clockwise quarter circle, and the next value is the same arc
    // counterclockwise.
    EXPECT_NEAR(bulges[0], std::tan(-kPi / 8), 1e-12);
    EXPECT_NEAR(bulges[1], std::tan(kPi / 8), 1e-12);
  });
}

TEST_F(KvTestGroupTest, GalleriesLinkDrillAndScaleTheirMembers) {
  const std::vector<AcDbObjectId> folded = added([&] { run(L"dob"); });
  EXPECT_EQ(folded.size(), 36u);  // seven classes in five views, and a Z
  EXPECT_EQ(className(folded.back()), L"KvZDobrado");

  const std::vector<AcDbObjectId> rolled = added([&] { run(L"lam"); });
  // The indices used below are positions in the order the gallery appends its members. An ASSERT
  // on the count guards them; a member inserted in the gallery shifts them.
  ASSERT_EQ(rolled.size(), 16u);
  // The copy of the right-hand view, in the section: a view of the five angles, with a hole.
  with<KvObject>(rolled[5], [](KvObject* copy) {
    EXPECT_EQ(copy->Vista(), KvObject::Secao);
    EXPECT_EQ(copy->ObjectType(), KvObject::ObjetoVista);
    AcArray<AcDbObjectId> linked;
    copy->RelativeObj(linked);
    EXPECT_EQ(linked.length(), 5);
    EXPECT_EQ(copy->numFuros(), 1);
  });
  with<KvObject>(rolled[1], [](KvObject* top) { EXPECT_EQ(top->isEixoVisible(), 0); });

  const std::vector<AcDbObjectId> drilled = added([&] { run(L"furo"); });
  ASSERT_EQ(drilled.size(), 11u);
  with<KvObject>(drilled[0], [](KvObject* m) { EXPECT_GT(m->numFuros(), 0); });
  // The link is looked up from the second member to the first, by id, so it shows that these two
  // are tied and not merely that some link exists.
  with<KvObject>(drilled[1], [&](KvObject* m) { EXPECT_TRUE(m->isLinkedTo(drilled[0])); });
  with<KvObject>(drilled[5], [](KvObject* m) { EXPECT_GT(m->numFuros(), 0); });

  const std::vector<AcDbObjectId> views = added([&] { run(L"ob"); });
  // The first entity is the one the other four are views of, which is why the loop starts at 1.
  ASSERT_EQ(views.size(), 5u);
  for (std::size_t k = 1; k < 5; ++k)
    with<KvObject>(views[k], [&](KvObject* m) {
      EXPECT_EQ(m->ObjectType(), KvObject::ObjetoVista);
      EXPECT_TRUE(m->isLinkedTo(views[0]));
    });

  const std::vector<AcDbObjectId> pair = added([&] { run(L"vigaI"); });
  ASSERT_EQ(pair.size(), 2u);
  with<KvObject>(pair[0], [&](KvObject* m) {
    EXPECT_EQ(m->isEixoVisible(), 0);
    EXPECT_TRUE(m->isLinkedTo(pair[1]));
  });

  // The member comes first and its two dimensions after it. The member's own list is checked by
  // length only; the classes of the other two entities are checked by position.
  const std::vector<AcDbObjectId> dims = added([&] { run(L"cota"); });
  ASSERT_EQ(dims.size(), 3u);
  with<KvObject>(dims[0], [](KvObject* m) {
    AcArray<AcDbObjectId> linked;
    m->RelativeDim(linked);
    EXPECT_EQ(linked.length(), 2);
  });
  EXPECT_EQ(className(dims[1]), L"AcDbAlignedDimension");
  EXPECT_EQ(className(dims[2]), L"AcDbRotatedDimension");

  const std::vector<AcDbObjectId> side = added([&] { run(L"furo3d"); });
  ASSERT_EQ(side.size(), 1u);
  with<KvObject>(side[0], [](KvObject* m) { EXPECT_EQ(m->Vista(), KvObject::Direita); });
}

TEST_F(KvTestGroupTest, SmallestRectangleAboutAPolyline) {
  // Runs the command on a polyline with these vertices and returns the corners of the rectangle
  // made. Unless exactly one entity was added it returns an empty list, since a lambda that
  // returns a value cannot hold an ASSERT; the callers' size check then fails.
  auto rectangleOf = [&](std::initializer_list<AcGePoint2d> pts) {
    auto* pl = new AcDbPolyline;
    unsigned i = 0;
    for (const AcGePoint2d& p : pts) pl->addVertexAt(i++, p);
    const AcDbObjectId source = append(pl);
    const std::vector<AcDbObjectId> made = added([&] {
      EXPECT_NE(run(L"TesteMelhorChapa", {pick(source)}).find(L"AcDbPolyline"), std::wstring::npos);
    });
    std::vector<AcGePoint2d> corners;
    if (made.size() != 1u) return corners;
    with<AcDbPolyline>(made[0], [&](AcDbPolyline* r) {
      EXPECT_TRUE(r->isClosed());
      for (unsigned k = 0; k < r->numVerts(); ++k) {
        AcGePoint2d p;
        r->getPointAt(k, p);
        corners.push_back(p);
      }
    });
    return corners;
  };
  // Sides along the axes: no turned box is strictly smaller.
  std::vector<AcGePoint2d> c = rectangleOf({{0, 0}, {300, 0}, {300, 100}, {0, 100}});
  ASSERT_EQ(c.size(), 4u);
  // The order counts as well as the place: from the upper left corner down, then right, then up.
  const AcGePoint2d axis[4] = {{0, 100}, {0, 0}, {300, 0}, {300, 100}};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(c[k].isEqualTo(axis[k], AcGeTol())) << k;
  // One vertex: four equal points.
  c = rectangleOf({{50, 60}});
  ASSERT_EQ(c.size(), 4u);
  for (const AcGePoint2d& p : c) EXPECT_TRUE(p.isEqualTo(AcGePoint2d(50, 60), AcGeTol()));
  // A rectangle turned by 0.5: the box found hugs it.
  std::vector<AcGePoint2d> turned;
  // Each point is taken by value because rotateBy() changes the point it is called on. The turn is
  // about the origin, so the first corner stays put and 300,0 goes to about 263.3,143.8.
  for (AcGePoint2d p :
       {AcGePoint2d(0, 0), AcGePoint2d(300, 0), AcGePoint2d(300, 100), AcGePoint2d(0, 100)})
    turned.push_back(p.rotateBy(0.5));
  c = rectangleOf({turned[0], turned[1], turned[2], turned[3]});
  ASSERT_EQ(c.size(), 4u);
  // Two adjacent sides multiplied give the area, 300 x 100 = 30000, allowed to be off by 0.1
  // percent. A box along the axes would measure about 311 x 232, some 72000, so a result that
  // ignored the turn fails clearly.
  EXPECT_NEAR(c[0].distanceTo(c[1]) * c[1].distanceTo(c[2]), 30000, 30);
  // Not a lightweight polyline: nothing made.
  const AcDbObjectId line = farLine();
  EXPECT_TRUE(added([&] { run(L"TesteMelhorChapa", {pick(line)}); }).empty());
}

TEST_F(KvTestGroupTest, SectionViewLines) {
  const AcDbObjectId u = sideU();
  std::wstring out = run(L"ts", {pick(u)});
  EXPECT_NE(out.find(L"\n Vista Atual: Esquerda"), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"\nInvTest:"), std::wstring::npos) << out;
  // A member whose view is 5 prints no current-view line.
  with<KvObject>(
      u, [](KvObject* m) { m->setVista(KvObject::VistaIndefinida); }, AcDb::kForWrite);
  // The same member is asked again with only its view changed, so the missing line can come from
  // nothing else, while the InvTest part must still be printed.
  out = run(L"ts", {pick(u)});
  EXPECT_EQ(out.find(L"Vista Atual"), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"\nInvTest:"), std::wstring::npos) << out;
  // Not a member: nothing.
  const AcDbObjectId line = farLine();
  EXPECT_EQ(run(L"ts", {pick(line)}).find(L"InvTest"), std::wstring::npos);
}

TEST_F(KvTestGroupTest, CutOutFromAPolyline) {
  const AcDbObjectId u = sideU();
  const AcDbObjectId line = farLine();
  // A notch at the end of the U, as an open polyline and as closed ones with and without the
  // repeated first vertex: the same cut-out, one bulge per point.
  auto notch = [&](bool closed, bool repeat) {
    // The notch spans x from 900 to 1100 and the U ends at 1000, so it takes the last 100 of the
    // member and runs past its end. With repeat set, the first point is added again as a fifth
    // vertex.
    auto* pl = new AcDbPolyline;
    const AcGePoint2d pts[] = {{900, -200}, {900, 100}, {1100, 100}, {1100, -200}};
    unsigned i = 0;
    for (const AcGePoint2d& p : pts) pl->addVertexAt(i++, p);
    if (repeat) pl->addVertexAt(i, pts[0]);
    pl->setClosed(closed);
    return append(pl);
  };
  // Wrong first selection here, wrong second one below: both must be refused with the same
  // message.
  EXPECT_NE(run(L"cf", {pick(line), pick(u), L"1000,-500"}).find(L"Seleção inválida.\n"),
            std::wstring::npos);
  const AcDbObjectId plain = notch(true, false);
  EXPECT_NE(run(L"cf", {pick(plain), pick(line), L"1000,-500"}).find(L"Seleção inválida.\n"),
            std::wstring::npos);
  std::vector<KvObjectRecorte> cuts;
  for (bool repeat : {false, true}) {
    // A new member for each pass, so that each holds exactly one cut-out and the lists can be
    // compared.
    const AcDbObjectId target = sideU();
    const std::wstring out = run(L"cf", {pick(notch(true, repeat)), pick(target), L"1000,-100"});
    // Matches the refusal of the cut-out only; the message for a bad selection is spelled
    // "inválida", and would show up as a wrong count of cut-outs below.
    EXPECT_EQ(out.find(L"Inválido"), std::wstring::npos) << out;
    with<KvObject>(target, [&](KvObject* m) {
      KvObjectRecorteArray list;
      m->getRecortesWCS(list);
      ASSERT_EQ(list.length(), 1);
      // Both outlines come to five points: four vertices get the first one appended, and five with
      // the repeat stay five instead of growing to six.
      EXPECT_EQ(list[0].m_points.length(), 5) << repeat;
      EXPECT_EQ(list[0].m_bulges.length(), list[0].m_points.length());
      // Copied out of the lambda, because the two cut-outs belong to different members and are
      // compared after both are closed.
      cuts.push_back(list[0]);
    });
  }
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_TRUE(cuts[0] == cuts[1]);
  // A member in its section takes no cut-out.
  const AcDbObjectId section = added([&] { run(L"sec"); })[0];
  // Here both selections are accepted and the cut-out itself is refused, hence the other message.
  EXPECT_NE(run(L"cf", {pick(plain), pick(section), L"1000,-500"}).find(L"\nRecorte Inválido."),
            std::wstring::npos);
}

TEST_F(KvTestGroupTest, MarkersOfCornersAndEnds) {
  const AcDbObjectId u = sideU();
  std::vector<AcDbObjectId> made = added([&] { run(L"teste", {pick(u)}); });
  std::vector<int> colours;
  int lines = 0;
  for (const AcDbObjectId& id : made) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    // cast() gives null for another class, so each entity falls into the circle branch, the line
    // branch or neither.
    if (AcDbCircle* c = AcDbCircle::cast(e)) {
      EXPECT_DOUBLE_EQ(c->radius(), 5);
      colours.push_back(e->colorIndex());
    } else if (AcDbLine::cast(e) != nullptr) {
      ++lines;
    }
    e->close();
  }
  EXPECT_EQ(lines, 4);
  // Colours were gathered in the order the circles were made, so this checks their sequence as
  // well as their number.
  EXPECT_EQ(colours, (std::vector<int>{2, 3, 4, 5}));

  made = added([&] { run(L"tie", {pick(u)}); });
  ASSERT_EQ(made.size(), 2u);
  with<AcDbCircle>(made[0], [](AcDbCircle* c) {
    // Colour 3 marks the start of the member and colour 5, below, its end.
    EXPECT_EQ(c->colorIndex(), 3);
    EXPECT_DOUBLE_EQ(c->radius(), 30);
    expectPoint(c->center(), 0, 0);
  });
  with<AcDbCircle>(made[1], [](AcDbCircle* c) {
    EXPECT_EQ(c->colorIndex(), 5);
    expectPoint(c->center(), 1000, 0);
  });
  const AcDbObjectId section = added([&] { run(L"sec"); })[0];
  // A member shown in its section gets a single marker, not one for each end.
  EXPECT_EQ(added([&] { run(L"tie", {pick(section)}); }).size(), 1u);
  // Not a member: no markers.
  const AcDbObjectId line = farLine();
  EXPECT_TRUE(added([&] { run(L"teste", {pick(line)}); }).empty());
  EXPECT_TRUE(added([&] { run(L"tie", {pick(line)}); }).empty());
}

TEST_F(KvTestGroupTest, LabelOnASideViewReadsLeftToRight) {
  const AcDbObjectId u = sideU();
  run(L"kvte", {pick(u)});
  kvgi::Record record;
  kvgi::Recorder recorder(record);
  recorder.setDatabase(db);
  // The label is not an entity, so it is looked for in what the member draws: the recorder
  // collects the primitives and the loop below keeps the texts.
  with<KvObject>(u, [&](KvObject* m) { recorder.drawObject(m); });
  std::vector<kvgi::Primitive> texts;
  for (const kvgi::Primitive& p : record.primitives)
    if (p.kind == kvgi::PrimitiveKind::kText) texts.push_back(p);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"Text");
  EXPECT_DOUBLE_EQ(texts[0].height, 50);
  EXPECT_NEAR(texts[0].textLook().direction.x, 1, 1e-9);  // along the member, left to right
  // Beginning at, and standing above, 100 off the middle of the upper edge.
  double top = -1e9;
  with<KvObject>(u, [&](KvObject* m) { top = m->GetMaxY(KvObject::Esquerda); });
  // The middle of a member that runs from 0 to 1000.
  EXPECT_NEAR(texts[0].center.x, 500, 1e-6);
  EXPECT_GE(texts[0].center.y, top + 100 - 1e-6);
}

TEST_F(KvTestGroupTest, OperationsOnAPickedMember) {
  const AcDbObjectId u = sideU();
  run(L"TSWV", {pick(u)});
  with<KvObject>(u, [](KvObject* m) { EXPECT_EQ(m->Vista(), KvObject::Superior); });

  const AcDbObjectId target = sideU();
  run(L"tcf", {pick(target)});
  with<KvUDobrado>(target, [](KvUDobrado* m) {
    EXPECT_EQ(m->Vista(), KvObject::Direita);
    expectPoint(m->startPoint(), 0, 1000);
  });

  const AcDbObjectId splitted = sideU();
  run(L"kvtsp", {pick(splitted), L"500,0"});
  with<KvObject>(splitted, [](KvObject* m) { EXPECT_EQ(m->numSplits(), 1); });

  const std::wstring named = run(L"testename", {pick(u)});
  EXPECT_NE(named.find(L"\nNome Usr = "), std::wstring::npos) << named;

  // tmove moves any entity and then waits for an answer.
  const AcDbObjectId line = farLine();
  // The answers are the entity, the base point, the second point and an empty one for the wait at
  // the end. The shift is 5,7, which takes the line's start from 50000,50000 to 50005,50007.
  const std::wstring out = run(L"tm", {pick(line), L"0,0", L"5,7", L""});
  EXPECT_NE(out.find(L"\nEsperando:"), std::wstring::npos) << out;
  // The pick for tst below depends on this move: the line now runs from 50005 to 50015 at y =
  // 50007, and 50010,50007 is its middle.
  with<AcDbLine>(line, [](AcDbLine* l) { expectPoint(l->startPoint(), 50005, 50007); });

  // tst opens and closes what it selects, changing nothing.
  run(L"tst", {L"{pick 50010,50007}", L""});
}

TEST_F(KvTestGroupTest, HatchOfAPickedEntity) {
  auto* square = new AcDbPolyline;
  const AcGePoint2d pts[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, pts[i]);
  square->setClosed(Adesk::kTrue);
  const AcDbObjectId boundary = append(square);
  const std::vector<AcDbObjectId> made = added([&] { run(L"kvth", {pick(boundary)}); });
  ASSERT_EQ(made.size(), 1u);
  with<AcDbHatch>(made[0], [](AcDbHatch* h) {
    EXPECT_STREQ(h->patternName(), L"ANSI31");
    EXPECT_EQ(h->patternType(), AcDbHatch::kPreDefined);
    EXPECT_TRUE(h->associative());
    EXPECT_DOUBLE_EQ(h->patternScale(), 1.0);
    EXPECT_DOUBLE_EQ(h->patternAngle(), 0.0);
    EXPECT_DOUBLE_EQ(h->patternSpace(), 1.0);
    EXPECT_EQ(h->hatchStyle(), AcDbHatch::kNormal);
    ASSERT_EQ(h->numLoops(), 1);
    Adesk::Int32 type = 0;
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    ASSERT_EQ(h->getLoopAt(0, type, vertices, bulges), Acad::eOk);
    // The polyline bit is masked out, so the rest of the loop type is compared whether or not that
    // bit is set.
    EXPECT_EQ(type & ~AcDbHatch::kPolyline, 33);
    // The four corners, without the first one repeated at the end.
    EXPECT_EQ(vertices.length(), 4);
    EXPECT_GT(h->numHatchLines(), 0);  // evaluated
  });
  // On a hatch: nothing new.
  EXPECT_TRUE(added([&] { run(L"kvth", {pick(made[0])}); }).empty());
}

TEST_F(KvTestGroupTest, GripsAndAxisOfANewU) {
  // The grips' moves depend on the member's own grips; what shows today is the new U, seen
  // from the side, with its bar axis where it was put.
  const std::vector<AcDbObjectId> made = added([&] { run(L"tsp"); });
  ASSERT_EQ(made.size(), 1u);
  with<KvObject>(made[0], [](KvObject* m) {
    EXPECT_EQ(m->Vista(), KvObject::Esquerda);
    AcGePoint3d s, e;
    ASSERT_EQ(m->GetPointsOfEixoBarra(s, e), Acad::eOk);
    expectPoint(s, 1000, 1000);
    // The axis is 800 long at 45 degrees from 1000,1000, so both coordinates of its end are about
    // 1565.69.
    expectPoint(e, 1000 + 800 * std::cos(kPi / 4), 1000 + 800 * std::sin(kPi / 4));
  });
}

TEST_F(KvTestGroupTest, GalleriesLayTheirMembersApart) {
  for (const wchar_t* gallery : {L"dob", L"lam", L"furo", L"ob"}) {
    SCOPED_TRACE(gallery);
    const std::vector<AcDbObjectId> ids = added([&] { run(gallery); });
    std::vector<AcDbExtents> boxes;
    for (const AcDbObjectId& id : ids) {
      with<AcDbEntity>(id, [&](AcDbEntity* e) {
        AcDbExtents ext;
        ASSERT_EQ(e->getGeomExtents(ext), Acad::eOk);
        // Boxes are kept in the order of the ids, so the numbers in a failure message are
        // positions in the gallery.
        boxes.push_back(ext);
      });
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        // Two boxes are apart when there is a gap between them in x or in y. The comparisons are
        // strict, so boxes that only touch fail, and z plays no part.
        const bool apart = boxes[a].maxPoint().x < boxes[b].minPoint().x ||
                           boxes[b].maxPoint().x < boxes[a].minPoint().x ||
                           boxes[a].maxPoint().y < boxes[b].minPoint().y ||
                           boxes[b].maxPoint().y < boxes[a].minPoint().y;
        EXPECT_TRUE(apart) << a << " and " << b;
      }
    // Empties the drawing before the next gallery; the empty answer ends the selection.
    run(L"ERASE", {L"ALL", L""});
  }
}
