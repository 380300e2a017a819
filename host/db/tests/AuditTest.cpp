/*
 * Checks what a database audit reports, what it changes and which status it returns, with and
 * without fixing. Several tests share one pattern: break the drawing on purpose, audit with fixing
 * off and see the damage counted but left, then audit with fixing on and see it repaired. The
 * small entity class audits its own value and notes how it was opened, which shows the mode the
 * database opens objects in.
 */
#include <string>

#include "db/AcDbIdMapping.h"
#include "db/AcDbLayout.h"
#include "tests/DbTestSupport.h"

// An entity with a value it can get wrong, audited as the suite's members audit theirs.
class KvAuditedEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvAuditedEntity);
  int m_role = 0;
  mutable bool m_auditedForWrite = false;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override {
    // Noted before anything else, so a test can open the entity later and see whether the audit
    // had it open for write.
    m_auditedForWrite = isWriteEnabled();
    // A value in range leaves the verdict to the base class. Out of range, the error is counted
    // and printed first, and m_role is touched only when the info allows fixing: 12 becomes 0 and
    // is counted as a fix, or stays 12 and the status is eLeftErrorsUnfixed.
    if (m_role >= 0 && m_role <= 9) return AcDbEntity::audit(info);
    info->errorsFound(1);
    info->printError(this, L"Role", L"0..9", L"0");
    if (!info->fixErrors()) return Acad::eLeftErrorsUnfixed;
    m_role = 0;
    info->errorsFixed(1);
    return Acad::eFixedAllErrors;
  }
};
ACRX_DXF_DEFINE_MEMBERS(KvAuditedEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_AUDITED, KvDbTests)

namespace {

class AuditTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    KvAuditedEntity::rxInit();
  }
  Acad::ErrorStatus audit(bool fix, AcDbAuditInfo* out = nullptr) {
    AcDbAuditInfo local;
    // A caller that wants the counts or the report passes its own info; the others get one that
    // lasts for this call.
    AcDbAuditInfo& info = out ? *out : local;
    info.fixErrors(fix);
    return db->audit(&info);
  }
  void eraseObject(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite, false, nullptr), Acad::eOk);
    ASSERT_EQ(obj->erase(), Acad::eOk);
    obj->close();
  }
  AcString layerOf(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    const AcString name = e ? e->layer() : AcString();
    if (e) e->close();
    return name;
  }
};

TEST_F(AuditTest, ACleanDrawingHasNothingToReport) {
  append(makeTestEntity());
  append(makeTestEntity());
  AcDbAuditInfo info;
  EXPECT_EQ(audit(true, &info), Acad::eOk);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_TRUE(info.report().empty());
  EXPECT_EQ(info.numEntities(), 2);
}

TEST_F(AuditTest, AnEntityOnAGoneLayerIsReportedAndFixedOnlyWhenAsked) {
  const AcDbObjectId layer = addLayer(L"Perfis");
  auto* ent = makeTestEntity();
  ent->setLayer(layer);
  const AcDbObjectId id = append(ent);
  // The entity keeps the id of the erased layer, which is what the audit finds.
  eraseObject(layer);

  AcDbAuditInfo report;
  EXPECT_EQ(audit(false, &report), Acad::eLeftErrorsUnfixed);
  EXPECT_EQ(report.numErrors(), 1);
  EXPECT_EQ(report.numFixes(), 0);
  ASSERT_EQ(report.report().size(), 1u);
  EXPECT_NE(report.report()[0].find(L"Perfis"), std::wstring::npos);
  EXPECT_STREQ(layerOf(id).kwszPtr(), L"Perfis");

  EXPECT_EQ(audit(true), Acad::eFixedAllErrors);
  EXPECT_STREQ(layerOf(id).kwszPtr(), L"0");
  // A second audit with nothing left to find shows that the repair was kept.
  EXPECT_EQ(audit(false), Acad::eOk);
}

TEST_F(AuditTest, FixesReachEntitiesOnLockedLayers) {
  const AcDbObjectId locked = addLayer(L"Trancado", true);
  auto* ent = new KvAuditedEntity;
  ent->m_role = 12;
  ent->setLayer(locked);
  const AcDbObjectId id = append(ent);
  EXPECT_EQ(audit(true), Acad::eFixedAllErrors);
  KvAuditedEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->m_role, 0);
  EXPECT_TRUE(e->m_auditedForWrite);
  e->close();
  // The lock still holds for everyone else.
  AcDbEntity* w = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(w, id, AcDb::kForWrite), Acad::eOnLockedLayer);
}

TEST_F(AuditTest, ObjectsAuditedWithoutFixingAreOpenForRead) {
  auto* ent = new KvAuditedEntity;
  ent->m_role = 10;
  const AcDbObjectId id = append(ent);
  EXPECT_EQ(audit(false), Acad::eLeftErrorsUnfixed);
  KvAuditedEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->m_role, 10);
  EXPECT_FALSE(e->m_auditedForWrite);
  e->close();
}

TEST_F(AuditTest, PersistentReactorsToNothingAreRemoved) {
  AcDbObjectId ghost;
  // With true, an unknown handle still gets an id, so ghost names an object that does not exist.
  ASSERT_EQ(db->getAcDbObjectId(ghost, true, AcDbHandle(0x7777)), Acad::eOk);
  const AcDbObjectId live = append(makeTestEntity());
  auto* ent = makeTestEntity();
  ent->addPersistentReactor(ghost);
  ent->addPersistentReactor(live);
  const AcDbObjectId id = append(ent);
  EXPECT_EQ(audit(true), Acad::eFixedAllErrors);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(e->hasPersistentReactor(ghost));
  EXPECT_TRUE(e->hasPersistentReactor(live));
  e->close();
}

TEST_F(AuditTest, HeaderRecordsThatAreGoneFallBackToTheStandardOnes) {
  AcDbDimStyleTable* table = nullptr;
  ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbDimStyleTableRecord;
  rec->setName(L"KV");
  AcDbObjectId style;
  ASSERT_EQ(table->add(style, rec), Acad::eOk);
  rec->close();
  table->close();
  ASSERT_EQ(db->setDimstyle(style), Acad::eOk);
  eraseObject(style);
  EXPECT_EQ(audit(false), Acad::eLeftErrorsUnfixed);
  // The report-only audit has left the erased style as the current one.
  EXPECT_EQ(db->dimstyle(), style);
  EXPECT_EQ(audit(true), Acad::eFixedAllErrors);
  EXPECT_STREQ(kvdb::recordName(db->dimstyle()).kwszPtr(), L"Standard");
}

TEST_F(AuditTest, ASpaceWithoutItsLayoutGetsOneWhenFixing) {
  AcDbLayoutManager* lm = acdbHostApplicationServices()->layoutManager();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId gone;
  // The layout is taken out of the dictionary and then erased, so its space is left without one.
  ASSERT_EQ(dict->remove(L"Layout1", gone), Acad::eOk);
  dict->close();
  eraseObject(gone);
  EXPECT_EQ(audit(false), Acad::eLeftErrorsUnfixed);
  EXPECT_FALSE(lm->layoutExists(L"Layout1", db));
  EXPECT_EQ(audit(true), Acad::eFixedAllErrors);
  EXPECT_TRUE(lm->layoutExists(L"Layout1", db));
  EXPECT_EQ(audit(false), Acad::eOk);
}

TEST_F(AuditTest, AnObjectHeldOpenIsReportedAsNotAudited) {
  const AcDbObjectId id = append(makeTestEntity());
  AcDbEntity* held = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(held, id, AcDb::kForWrite), Acad::eOk);
  AcDbAuditInfo info;
  // An object open for write elsewhere cannot be audited, so even fixing leaves one error; once it
  // is closed, the same audit has nothing to report.
  EXPECT_EQ(audit(true, &info), Acad::eLeftErrorsUnfixed);
  EXPECT_EQ(info.numErrors(), 1);
  held->close();
  EXPECT_EQ(audit(true), Acad::eOk);
}

TEST_F(AuditTest, NullInfoIsRefused) {
  EXPECT_EQ(db->audit(nullptr), Acad::eNullObjectPointer);
  AcDbEntity* ent = makeTestEntity();
  EXPECT_EQ(ent->audit(nullptr), Acad::eNullObjectPointer);
  // Never appended to a database, so the test still owns it.
  delete ent;
}

}  // namespace
