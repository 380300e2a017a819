// Extensions of a member, linked members in a database and the object-names list.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KV_MorIX/KvConfigSection.h"
#include "db/MemoryDwgFiler.h"
#include "tests/KvObjectTestSupport.h"
#include "win/Environment.h"

namespace {

// An extension with one filed value of its own.
class KvTestLabel : public KvObjectExtension {
 public:
  ACRX_DECLARE_MEMBERS(KvTestLabel);
  double m_size = 0.0;
  Acad::ErrorStatus dwgOutFieldsExtension(AcDbDwgFiler* f) const override {
    // The base part goes first, and the reader below must take the fields back in this same order.
    KvObjectExtension::dwgOutFieldsExtension(f);
    f->writeDouble(m_size);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFieldsExtension(AcDbDwgFiler* f) override {
    const Acad::ErrorStatus es = KvObjectExtension::dwgInFieldsExtension(f);
    // Stopping here keeps the size from being read out of a record whose base part was refused or
    // cut short.
    if (es != Acad::eOk) return es;
    return f->readDouble(&m_size);
  }
};

}  // namespace

// This defines the class descriptor and makes the class constructible by name, which the
// createByName check relies on.
ACRX_CONS_DEFINE_MEMBERS(KvTestLabel, KvObjectExtension, 1)

class KvObjectLinksTest : public KvObjectTest {
 protected:
  static void SetUpTestSuite() {
    // This static function hides the one of the base fixture, so that one has to be called
    // explicitly. The label class must be registered before the hierarchy is built, or the runtime
    // type system would not know it.
    KvObjectTest::SetUpTestSuite();
    KvTestLabel::rxInit();
    acrxBuildClassHierarchy();
  }
};

TEST_F(KvObjectLinksTest, ExtensionIdsFollowTheLastOne) {
  KvTestRect m;
  auto* first = new KvObjectExtension;
  ASSERT_EQ(m.addKvObjectExtension(first), Acad::eOk);
  // Numbering starts at 1, and 0 finds nothing.
  EXPECT_EQ(first->extensionId(), 1u);
  EXPECT_EQ(m.getKvObjectExtension(1), first);
  EXPECT_EQ(m.getKvObjectExtension(0), nullptr);
  KvObjectExtension* taken = m.removeKvObjectExtension(1);
  ASSERT_EQ(taken, first);
  // Removal hands the object back to the caller, who then has to delete it.
  delete taken;
  EXPECT_EQ(m.removeKvObjectExtension(1), nullptr);

  auto* again = new KvObjectExtension;
  m.addKvObjectExtension(again);
  // With no extension left the numbering starts over, so an id can come back for a different
  // object. Do not keep an id after its extension was removed.
  EXPECT_EQ(again->extensionId(), 1u);
  m.addKvObjectExtension(new KvObjectExtension);
  m.addKvObjectExtension(new KvObjectExtension);
  delete m.removeKvObjectExtension(2);
  auto* next = new KvObjectExtension;
  m.addKvObjectExtension(next);  // 1 and 3 held
  // A new id is one more than that of the last extension held, 3 + 1 = 4. The gap left by 2 is not
  // filled.
  EXPECT_EQ(next->extensionId(), 4u);
  EXPECT_EQ(m.numKvObjectExtensions(), 3);
  EXPECT_EQ(m.addKvObjectExtension(nullptr), Acad::eInvalidInput);
}

TEST_F(KvObjectLinksTest, ModifyCopiesTheRecordAndKeepsTheId) {
  KvTestRect m;
  auto* held = new KvTestLabel;
  m.addKvObjectExtension(new KvObjectExtension);
  m.addKvObjectExtension(held);
  KvTestLabel src;
  src.m_size = 3.5;
  // The source was never added to a member. Its contents are copied into the extension already
  // held, so the pointer stays valid and the id remains 2. The result is 1 when the id is found
  // and 0 when it is not.
  EXPECT_EQ(m.modifyKvObjectExtension(2, &src), 1);
  EXPECT_EQ(held->m_size, 3.5);
  EXPECT_EQ(held->extensionId(), 2u);
  EXPECT_EQ(m.modifyKvObjectExtension(9, &src), 0);
  // Anything that is no extension changes nothing.
  AcDbLine line;
  // The status is eOk even though nothing was copied, so it does not tell a caller whether the
  // types matched.
  EXPECT_EQ(held->copyFrom(&line), Acad::eOk);
  EXPECT_EQ(held->m_size, 3.5);
}

TEST_F(KvObjectLinksTest, ExtensionRecordVersions) {
  KvObjectExtension ext;
  kvdb::MemoryDwgFiler out;
  KvTestRect m;
  m.addKvObjectExtension(new KvObjectExtension);
  m.addKvObjectExtension(new KvObjectExtension);
  const KvObjectExtension* second = m.getKvObjectExtension(2);
  ASSERT_EQ(second->dwgOutFieldsExtension(&out), Acad::eOk);
  // The same filer is written and then read, so its position must return to the start in between.
  out.rewind();
  ASSERT_EQ(ext.dwgInFieldsExtension(&out), Acad::eOk);
  EXPECT_EQ(ext.extensionId(), 2u);

  struct Case {
    Adesk::UInt32 version;
    Acad::ErrorStatus status;
    Adesk::UInt32 id;
  };
  // The same object is used for both records and already has id 2. A version 0 record is accepted
  // but its 77 is not taken as an id, while version 2 is refused. In both cases the id already
  // held must survive.
  for (const Case& c : {Case{0, Acad::eOk, 2}, Case{2, Acad::eNotApplicable, 2}}) {
    kvdb::MemoryDwgFiler f;
    f.writeUInt32(c.version);
    f.writeUInt32(77);
    f.rewind();
    EXPECT_EQ(ext.dwgInFieldsExtension(&f), c.status) << c.version;
    EXPECT_EQ(ext.extensionId(), c.id) << c.version;
  }
  kvdb::MemoryDwgFiler truncated;
  // The record holds version 1 and then ends where the id should follow, so the reader must pass
  // on the filer's own error.
  truncated.writeUInt32(1);
  truncated.rewind();
  EXPECT_EQ(ext.dwgInFieldsExtension(&truncated), kvdb::MemoryDwgFiler::kPastEnd);
  EXPECT_EQ(ext.dwgInFieldsExtension(nullptr), Acad::eInvalidInput);
}

TEST_F(KvObjectLinksTest, BaseExtensionHasNoGripsAndDrawsNothing) {
  KvObjectExtension ext;
  AcGePoint3dArray pts;
  AcGeIntArray modes, ids;
  // The base class refuses both grip calls and adds no points, so a derived extension has to
  // override them to offer grips.
  EXPECT_EQ(ext.getExtensionGripPoints(pts, modes, ids), Acad::eNotImplementedYet);
  EXPECT_EQ(pts.length(), 0);
  EXPECT_EQ(ext.moveExtensionGripPointsAt(ids, AcGeVector3d(1, 0, 0), 0), Acad::eNotImplementedYet);
  int marker = 5;
  // The marker is passed by reference and must come back unchanged, since nothing was drawn that
  // would use one up.
  EXPECT_EQ(ext.extensionWorldDraw(marker, nullptr), 1);
  EXPECT_EQ(marker, 5);
  EXPECT_EQ(KvObjectExtension::cast(&ext), &ext);
  EXPECT_STREQ(KvObjectExtension::desc()->name(), L"KvObjectExtension");
  AcRxObject* made = kvrx::createByName(L"KvTestLabel");
  EXPECT_NE(KvObjectExtension::cast(made), nullptr);
  delete made;
}

TEST_F(KvObjectLinksTest, ExtensionChecksTheMembersOpenState) {
  auto* m = new KvTestRect;
  auto* label = new KvTestLabel;
  m->addKvObjectExtension(label);
  const AcDbObjectId id = append(m);
  KvTestRect* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  // The error list is shared, so it is emptied first to make sure that what is found afterwards
  // comes from the calls below.
  kvdb::clearProtocolErrors();
  // The extension has no open state of its own and answers for the member that holds it. With the
  // member open for read, the read check passes and the write check records an error.
  label->assertReadEnabled();
  EXPECT_TRUE(kvdb::protocolErrors().empty());
  label->assertWriteEnabled();
  EXPECT_FALSE(kvdb::protocolErrors().empty());  // a change through a read open
  kvdb::clearProtocolErrors();
  read->close();
}

// Three members in the drawing: a father and two view copies linked to each other.
class LinkedMembersTest : public KvObjectLinksTest {
 protected:
  void SetUp() override {
    KvObjectLinksTest::SetUp();
    // The father keeps the default object type, whereas both copies are marked as views. The
    // search for the father depends on this difference.
    father = append(new KvTestRect);
    auto* v1 = new KvTestRect;
    v1->setObjectType(KvObject::ObjetoVista);
    view1 = append(v1);
    auto* v2 = new KvTestRect;
    v2->setObjectType(KvObject::ObjetoVista);
    view2 = append(v2);
  }
  void link(AcDbObjectId id, std::initializer_list<AcDbObjectId> to) {
    // Links go one way: just the member named by id gets the list, and the targets are not
    // changed. A mutual link needs two calls.
    KvTestRect* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    AcArray<AcDbObjectId> ids;
    for (AcDbObjectId t : to) ids.append(t);
    m->setRelativeObj(&ids);
    m->close();
  }
  AcDbObjectId fatherOf(AcDbObjectId id) {
    KvTestRect* m = nullptr;
    EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId f = m->getFatherId();
    m->close();
    return f;
  }
  AcDbObjectId father, view1, view2;
};

TEST_F(LinkedMembersTest, FatherIsFoundThroughTheLinksAndOnlyRead) {
  // The view is listed before the father, so the search has to go on past a linked member that is
  // itself a view.
  link(view1, {view2, father});
  link(view2, {view1});
  EXPECT_EQ(fatherOf(father), father);
  EXPECT_EQ(fatherOf(view1), father);
  // The search looks at direct links and does not follow them further. view2 could reach the
  // father through view1, but gets a null id.
  EXPECT_EQ(fatherOf(view2), AcDbObjectId::kNull);  // its links are all views
  // The query works while the father is open for read elsewhere.
  KvTestRect* holder = nullptr;
  // Several read opens can exist side by side, but a write open would be refused here. The lookup
  // therefore has to open the linked members for read.
  ASSERT_EQ(acdbOpenObject(holder, father, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(fatherOf(view1), father);
  holder->close();
  // A member outside any drawing and without links has no father to give.
  KvTestRect loose;
  EXPECT_EQ(loose.getFatherId(), AcDbObjectId::kNull);
}

TEST_F(LinkedMembersTest, HolesReachTheLinkedMembersButGoNoFurther) {
  // The links form a chain from father to view1 to view2, which shows how far a change travels.
  link(father, {view1});
  link(view1, {view2});
  KvFuro f;
  f.Add(AcGeVector3d(0, 0, 100), AcGeVector3d(0, 10, 100), 18, 0, 0);
  KvTestRect* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, father, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(m->setFuros(&f), Acad::eOk);
  // The member must be closed before the holes are counted, since opening it for read fails while
  // it is still open for write.
  m->close();
  auto holes = [&](AcDbObjectId id) {
    KvTestRect* r = nullptr;
    EXPECT_EQ(acdbOpenObject(r, id, AcDb::kForRead), Acad::eOk);
    KvFuro got;
    r->Furos(got, 0);
    r->close();
    return static_cast<int>(got.Qtd());
  };
  EXPECT_EQ(holes(father), 1);
  EXPECT_EQ(holes(view1), 1);
  // A linked member takes the holes without passing them on. Members may link to each other, and
  // handing the list on would then go round in circles.
  EXPECT_EQ(holes(view2), 0);
}

TEST_F(LinkedMembersTest, AMemberThatDoesNotOpenIsPassedOver) {
  link(father, {view1, view2});
  KvTestRect* busy = nullptr;
  // Holding view1 open for write makes any further open of it fail, which stands for a member in
  // use elsewhere.
  ASSERT_EQ(acdbOpenObject(busy, view1, AcDb::kForWrite), Acad::eOk);
  KvFuro f;
  f.Add(AcGeVector3d(0, 0, 1), AcGeVector3d(0, 1, 1), 10, 0, 0);
  KvTestRect* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, father, AcDb::kForWrite), Acad::eOk);
  // The status is eOk although view1 received nothing, so success does not mean that each linked
  // member was updated. The failure must not stop the loop either, as view2 comes after view1 and
  // still gets its hole.
  EXPECT_EQ(m->setFuros(&f), Acad::eOk);
  m->close();
  KvFuro got;
  busy->Furos(got, 0);
  EXPECT_EQ(got.Qtd(), 0);
  busy->close();
  KvTestRect* other = nullptr;
  ASSERT_EQ(acdbOpenObject(other, view2, AcDb::kForRead), Acad::eOk);
  other->Furos(got, 0);
  EXPECT_EQ(got.Qtd(), 1);
  other->close();
}

TEST_F(LinkedMembersTest, ViewSwitching) {
  KvTestRect* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, father, AcDb::kForWrite), Acad::eOk);
  m->buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
  // Asking for the view already shown succeeds.
  EXPECT_EQ(m->switchToVista(KvObject::Superior), Acad::eOk);
  m->setAngleSecao(0.3);
  // A member with a turned section cannot be switched. The angle goes back to 0 before the next
  // attempt.
  EXPECT_EQ(m->switchToVista(KvObject::Direita), Acad::eNotApplicable);
  m->setAngleSecao(0);
  // Top to bottom inverts the member: the axes turn round and the ends change places.
  ASSERT_EQ(m->switchToVista(KvObject::Inferior), Acad::eOk);
  EXPECT_EQ(m->Vista(), KvObject::Inferior);
  // The view angle goes from 0 to half a turn while the start moves from x = 0 to x = 500. The
  // member thus covers the same stretch of the drawing, running the other way, and its axis line
  // must follow the new start.
  EXPECT_NEAR(m->angleVista(), kTestPi, 1e-12);
  expectPoint(m->startPoint(), 500, 0);
  expectPoint(m->endPoint(), 0, 0);
  AcGePoint3d s, e;
  ASSERT_EQ(m->GetPointsOfEixo(s, e), Acad::eOk);
  expectPoint(s, 500, 0);
  EXPECT_EQ(m->GetNumVertex(KvObject::Inferior), 6);
  m->setVista(KvObject::Secao);
  // Switching is refused from a section as well, even with the section angle at 0.
  EXPECT_EQ(m->switchToVista(KvObject::Superior), Acad::eNotApplicable);
  m->close();
}

TEST(KvObjectNames, LoadsFromTheRootsSupportFolderWhateverItsCase) {
  KvObject::rxInit();
  // The test needs RUVADID2010 in the environment, since the list is looked for below that folder.
  const char* root = std::getenv("RUVADID2010");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(loadNamesList(), 1);
  KvConfigSection* names = KvObject::GetNamesList();
  ASSERT_NE(names, nullptr);
  EXPECT_STREQ(static_cast<const wchar_t*>(names->name()), L"ObjNames");
  EXPECT_GT(names->length(), 0u);
  EXPECT_GT(names->getVar(L"KvChapa").length(), 0u);
  freeNamesList();
  // After freeing, the pointer is null again, so a pointer fetched earlier must not be used any
  // more.
  EXPECT_EQ(KvObject::GetNamesList(), nullptr);
}

TEST(KvObjectNames, ProfileTextOfAClassFromTheList) {
  KvObject::rxInit();
  KvTestRect::rxInit();
  acrxBuildClassHierarchy();
  loadNamesList();
  KvConfigSection* names = KvObject::GetNamesList();
  ASSERT_NE(names, nullptr);
  // The class name is the key and the value is the text shown for the profile. The entry is set
  // here so that the test does not depend on the contents of the file.
  names->setVar(L"KvTestRect", L"Barra chata");
  KvTestRect m;
  wchar_t text[64] = L"x";
  m.getPerfil(text);
  EXPECT_STREQ(text, L"Barra chata");
  names->RemoveVar(KvString(L"KvTestRect"));
  m.getPerfilUsr(text);
  EXPECT_STREQ(text, L"");
  freeNamesList();
  // The buffer is filled again so that an empty result proves it was written and not left over
  // from the call before.
  wcscpy(text, L"x");
  m.getPerfilUsr(text);  // no list at all
  EXPECT_STREQ(text, L"");
}

TEST(KvObjectNames, WithoutTheRootTheListIsEmptyAndAMissingFileToo) {
  // The variable belongs to the whole process, so its value is kept and put back at the end for
  // tests that run later.
  const std::wstring saved = _wgetenv(L"RUVADID2010");
  _wputenv_s(L"RUVADID2010", L"");
  // An empty root gives 0, yet a list object exists and can be asked without a null check. A root
  // whose file is missing gives 1 with an empty list, so the result does not tell whether a file
  // was read.
  EXPECT_EQ(loadNamesList(), 0);
  ASSERT_NE(KvObject::GetNamesList(), nullptr);
  EXPECT_EQ(KvObject::GetNamesList()->length(), 0u);
  _wputenv_s(L"RUVADID2010", (saved + L"/no-such-root").c_str());
  EXPECT_EQ(loadNamesList(), 1);
  EXPECT_EQ(KvObject::GetNamesList()->length(), 0u);
  _wputenv_s(L"RUVADID2010", saved.c_str());
  freeNamesList();
}

TEST_F(LinkedMembersTest, GeraCloneCopiesIntoAnotherViewWithoutModifiers) {
  link(father, {view1});
  KvTestRect* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, father, AcDb::kForWrite), Acad::eOk);
  m->buildSide(KvObject::Esquerda, AcGePoint3d(5, 5, 0), 0.3, 800);
  m->buildGeratriz();
  // The member gets one of each kind of modifier, a hole, a plane, a cut and a split, so that the
  // checks on the copy have something to find missing.
  m->furos().Add(AcGeVector3d(0, 0, 10), AcGeVector3d(0, 5, 10), 14, 0, 0);
  m->planos().Add(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis), AcGePoint3d(0, 0, 1));
  m->recortes(0).append(KvObjectRecorte());
  KvObjectSplit split;
  split.setZPos(400);  // inside the member: its gap leaves the length as it is
  m->splits().append(split);
  AcDbObjectId copyId;
  // The last argument becomes the section angle of the copy. Its view angle is set to 0 and does
  // not follow the source's 0.3.
  ASSERT_EQ(m->GeraClone(KvObject::Superior, copyId, 0.5), Acad::eOk);
  ASSERT_FALSE(copyId.isNull());
  EXPECT_NE(copyId, father);
  // The member itself: unchanged and still open for write.
  EXPECT_TRUE(m->isWriteEnabled());
  EXPECT_EQ(m->Vista(), KvObject::Esquerda);
  EXPECT_EQ(m->ObjectType(), KvObject::ObjetoPai);
  EXPECT_EQ(m->furos().Qtd(), 1);
  // The length is taken before the close, as the pointer must not be used afterwards.
  const double length = m->getComprimento();
  m->close();

  KvTestRect* copy = nullptr;
  // This open works only if GeraClone has not left the new member open for write.
  ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copy->Vista(), KvObject::Superior);
  EXPECT_EQ(copy->ObjectType(), KvObject::ObjetoVista);
  EXPECT_EQ(copy->angleVista(), 0.0);
  EXPECT_EQ(copy->angleSecao(), 0.5);
  double len = 0;
  copy->Comprimento(len);
  EXPECT_NEAR(len, length, 1e-9);
  EXPECT_EQ(copy->furos().Qtd(), 0);
  EXPECT_EQ(copy->planos().Qtd(), 0);
  EXPECT_EQ(copy->recortes(0).length(), 0);
  AcArray<AcDbObjectId> ids;
  copy->RelativeObj(ids);
  // The source is linked to view1, but the copy starts without links, so it cannot find its father
  // through them yet.
  EXPECT_EQ(ids.length(), 0);
  EXPECT_EQ(copy->ownerId(), db->modelSpaceId());
  copy->close();
}

TEST_F(KvObjectLinksTest, GeraCloneOfAMemberOutsideTheDrawingIsRefused) {
  KvTestRect m;
  AcDbObjectId id;
  // A member that is in no drawing gives the copy no place to go, so the call is refused and the
  // id stays null.
  EXPECT_EQ(m.GeraClone(KvObject::Superior, id, 0), Acad::eNotApplicable);
  EXPECT_TRUE(id.isNull());
}
