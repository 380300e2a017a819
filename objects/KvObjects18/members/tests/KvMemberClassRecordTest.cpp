// Every member class files the same whether it is filed out through a DWG filer of any kind, the
// drawing file or DXF: a member made from each row is filed out, filed in and compared. Every
// truncation of its record fails, every corruption is survived (run under the sanitizer).
#include <cfloat>
#include <memory>
#include <string>

#include "AngleTestSupport.h"
#include "MemberRecordRows.h"
#include "RolledTestSupport.h"
#include "TypesTestSupport.h"
#include "win/Paths.h"

namespace {

using kvtest::RecordingDwgFiler;
using kvtest::Replay;

// Files the member out and returns the recorded items as texts, so that two members can be
// compared with a plain vector comparison. The round trip test passes the filer type under test,
// so both sides are recorded under the same kind.
std::vector<std::string> record(const KvObject* m, AcDb::FilerType type = AcDb::kFileFiler) {
  RecordingDwgFiler f(type);
  EXPECT_EQ(m->dwgOutFields(&f), Acad::eOk);
  return f.texts();
}

// Files the member out as DXF and reads the groups back until readItem stops returning eOk,
// turning each into its group code and value. Seventeen significant digits are enough to tell two
// different doubles apart, so equal texts mean equal numbers.
std::vector<std::string> dxfItems(const KvObject* m) {
  kvdb::MemoryDxfFiler f;
  EXPECT_EQ(m->dxfOutFields(&f), Acad::eOk);
  f.rewind();
  std::vector<std::string> out;
  resbuf rb;
  while (f.readItem(&rb) == Acad::eOk) {
    char buf[200];
    switch (kvdb::dxfValueKind(rb.restype)) {
      case kvdb::DxfValueKind::kDouble:
        std::snprintf(buf, sizeof buf, "%d %.17g", rb.restype, rb.resval.rreal);
        break;
      case kvdb::DxfValueKind::kPoint:
        std::snprintf(buf, sizeof buf, "%d %.17g %.17g %.17g", rb.restype, rb.resval.rpoint[0],
                      rb.resval.rpoint[1], rb.resval.rpoint[2]);
        break;
      case kvdb::DxfValueKind::kInt16:
      case kvdb::DxfValueKind::kInt8:
        std::snprintf(buf, sizeof buf, "%d %d", rb.restype, rb.resval.rint);
        break;
      case kvdb::DxfValueKind::kInt32:
        std::snprintf(buf, sizeof buf, "%d %d", rb.restype, rb.resval.rlong);
        break;
      case kvdb::DxfValueKind::kString: {
        // A group without a string becomes an empty text, because a std::wstring may not be built
        // from a null pointer.
        std::wstring w = rb.resval.rstring ? rb.resval.rstring : L"";
        std::snprintf(buf, sizeof buf, "%d %s", rb.restype,
                      std::string(w.begin(), w.end()).c_str());
        break;
      }
      // Groups of the remaining kinds keep just their code, so the comparison sees their presence
      // and order but not their value.
      default:
        std::snprintf(buf, sizeof buf, "%d", rb.restype);
    }
    out.push_back(buf);
  }
  return out;
}

// Compares the current pictures vector by vector, so the order counts too. The ASSERT on the
// counts keeps the index valid for b; it leaves this helper only, and the calling test goes on.
void expectSamePicture(const KvObject& a, const KvObject& b) {
  ASSERT_EQ(a.GetNumVertex(), b.GetNumVertex());
  KvVector v, w;
  for (int i = 0; i < a.GetNumVertex(); ++i) {
    a.GetVector(i, v);
    b.GetVector(i, w);
    EXPECT_TRUE(v.startPoint().isEqualTo(w.startPoint())) << i;
    EXPECT_TRUE(v.endPoint().isEqualTo(w.endPoint())) << i;
  }
}

// The check is driven by a: when a holds no outline nothing is asked of b. Callers therefore pass
// the original first and the member read back second.
void expectSameOutlines(const KvObject& a, const KvObject& b) {
  if (const KvGeratriz* held = heldOutline(&a)) expectSameNodes(heldOutline(&b), held);
}

class KvMemberClassRecordTest : public RolledTest {
 protected:
  // This static hides the one of RolledTest, so the base set-up has to be called explicitly before
  // the further classes are registered.
  static void SetUpTestSuite() {
    RolledTest::SetUpTestSuite();
    registerAngleClasses();
    kvtest::registerTestClasses();
  }
};

TEST_F(KvMemberClassRecordTest, RoundTripThroughEveryDwgFilerKindInTheClassItemOrder) {
  for (const MemberRecordRow& row : memberRecordRows()) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KvObject> m(row.make());
    for (AcDb::FilerType type :
         {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kPageFiler,
          AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler, AcDb::kIdXlateFiler}) {
      SCOPED_TRACE(type);
      // Each kind gets its own filer and its own blank member, so nothing read under one kind can
      // hide a loss under the next.
      kvdb::MemoryDwgFiler f(type);
      ASSERT_EQ(m->dwgOutFields(&f), Acad::eOk);
      // Reading has to start from the first item again after the filing out.
      f.rewind();
      std::unique_ptr<KvObject> back(blank(m.get()));
      ASSERT_EQ(back->dwgInFields(&f), Acad::eOk);
      EXPECT_EQ(record(back.get(), type), record(m.get(), type));
      expectSameOutlines(*m, *back);
      Adesk::Int16 extra = 0;
      EXPECT_NE(f.readInt16(&extra), Acad::eOk) << "the reader took the whole record";
    }
    RecordingDwgFiler whole, base;
    m->dwgOutFields(&whole);
    // The qualified call bypasses the override and files the KvObject part alone. Its length tells
    // how many leading kinds to drop: with 12 base kinds out of 20, the last 8 are compared with
    // the row. This relies on the class filing its base part first.
    m->KvObject::dwgOutFields(&base);
    const std::vector<std::string> kinds = whole.kinds();
    EXPECT_EQ(std::vector<std::string>(kinds.begin() + static_cast<long>(base.kinds().size()),
                                       kinds.end()),
              row.classKinds(*m));
  }
}

TEST_F(KvMemberClassRecordTest, EveryClassSurvivesTheDrawingFile) {
  std::vector<AcDbObjectId> ids;
  std::vector<std::vector<std::string>> records;
  for (const MemberRecordRow& row : memberRecordRows()) {
    ids.push_back(append(row.make()));
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, ids.back(), AcDb::kForRead), Acad::eOk);
    // Recorded once the member is in the database, so that both sides of the later comparison are
    // database residents.
    records.push_back(record(m));
    m->close();
  }
  const std::string dir = kvwin::stateDir();
  const std::wstring path = std::wstring(dir.begin(), dir.end()) + L"/members.kvd";
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  // The argument false leaves the database without its default contents, which is what readDwgFile
  // needs to fill it from a file.
  auto* reopened = new AcDbDatabase(false);
  ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk);
  // The reopened database is the working one while its members are queried. The original is put
  // back before the reopened one is deleted, so the host services are not left pointing at a
  // deleted database.
  acdbHostApplicationServices()->setWorkingDatabase(reopened);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(memberRecordRows()[i].name);
    AcDbObjectId id;
    // Object ids belong to one database and session, but handles are kept in the file, so each
    // member is found again by the handle of its old id. The false means that an unknown handle is
    // an error and creates no entry.
    ASSERT_EQ(reopened->getAcDbObjectId(id, false, ids[i].handle()), Acad::eOk);
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    const std::vector<std::string> back = record(m);
    m->close();
    EXPECT_EQ(back, records[i]);
  }
  acdbHostApplicationServices()->setWorkingDatabase(db);
  delete reopened;
}

TEST_F(KvMemberClassRecordTest, DxfKeepsNumbersNodesReferenceAndPicture) {
  for (const MemberRecordRow& row : memberRecordRows()) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KvObject> m(row.make());
    kvdb::MemoryDxfFiler f;
    ASSERT_EQ(m->dxfOutFields(&f), Acad::eOk);
    f.rewind();
    std::unique_ptr<KvObject> back(blank(m.get()));
    ASSERT_EQ(back->dxfInFields(&f), Acad::eOk) << back->isA()->name();
    EXPECT_EQ(dxfItems(back.get()), dxfItems(m.get()));
    // Comparing DXF with DXF cannot show a value that the DXF form leaves out on both sides. The
    // DWG record of the two members does show it.
    EXPECT_EQ(record(back.get()), record(m.get()));
    expectSameOutlines(*m, *back);
    // The section outline is rebuilt.
    KvGeratriz a, b;
    m->GetSecao(a);
    back->GetSecao(b);
    if (row.family == MemberFamily::kRolled) {
      // Without this check two empty outlines would pass as the same.
      EXPECT_GT(b.Qtd(), 0);
      expectSameNodes(&a, &b);  // rebuilt from the numbers to the last bit
    }
    ASSERT_EQ(b.Qtd(), a.Qtd());
    // The bound is inclusive: with Qtd() at 10 the indices 0 to 10 are compared, one past the
    // counted nodes. Coordinates may differ by 1e-9, bulges not at all.
    for (int i = 0; i <= a.Qtd(); ++i) {
      const Adesk::UInt16 k = static_cast<Adesk::UInt16>(i);
      EXPECT_NEAR(b.GetVertex(k).x, a.GetVertex(k).x, 1e-9) << i;
      EXPECT_NEAR(b.GetVertex(k).y, a.GetVertex(k).y, 1e-9) << i;
      EXPECT_EQ(b.GetBulge(k), a.GetBulge(k)) << i;
    }
    expectSamePicture(*m, *back);
    // Still regenerates and switches views.
    for (KvObject::KvVistas v : {KvObject::Secao, KvObject::Superior, KvObject::Esquerda}) {
      SCOPED_TRACE(v);
      // The two results are compared with each other and not with eOk, so a view that both members
      // refuse passes. The same pair goes through the views in turn, so each switch starts from
      // the state the last one left.
      EXPECT_EQ(back->switchToVista(v), m->switchToVista(v));
      expectSamePicture(*m, *back);
    }
  }
}

TEST_F(KvMemberClassRecordTest, TruncatedAndCorruptedRecords) {
  for (const MemberRecordRow& row : memberRecordRows()) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<KvObject> m(row.make());
    RecordingDwgFiler good, base;
    m->dwgOutFields(&good);
    m->KvObject::dwgOutFields(&base);
    // Items from 0 up to base.items.size() are the KvObject part, and the rest up to n belong to
    // the class.
    const size_t n = good.items.size();
    // A user member as older releases filed it ends with the base record, or has no record.
    const bool user = KvUser::cast(m.get()) != nullptr;
    // Since k stops at n - 1, the complete record is never among the cuts.
    for (size_t k = 0; k < n; ++k) {
      kvdb::MemoryDwgFiler cut;
      good.replayInto(cut, k);
      std::unique_ptr<KvObject> back(blank(m.get()));
      const Acad::ErrorStatus es = back->dwgInFields(&cut);
      // For a user member the status is left open at two lengths. With 12 base items out of 15,
      // cuts to 0 and 12 items may read, while 1 to 11, 13 and 14 must fail. For the other classes
      // each cut must fail.
      if (!user || (k > 0 && k != base.items.size())) {
        EXPECT_NE(es, Acad::eOk) << "truncated to " << k << " of " << n;
      }
    }
    // The record keeps its full length here and one class item at a time is replaced, by an item
    // of another kind or by an extreme value.
    for (size_t i = base.items.size(); i < n; ++i) {
      for (Replay how : {Replay::kOtherKind, Replay::kMaxValue, Replay::kMinValue}) {
        kvdb::MemoryDwgFiler wrong;
        good.replayInto(wrong, n, i, how);
        std::unique_ptr<KvObject> back(blank(m.get()));
        // The status is not checked, since a replaced value may be accepted or refused. The
        // queries below then run on whatever state the reading left.
        back->dwgInFields(&wrong);
        // Whatever it read, the member still answers its queries.
        wchar_t text[kvMemberTextSize];
        back->getDimensoes(text);
        back->getArea();
        back->getPerimetro();
        back->GeratrizLength();
        back->switchToVista(KvObject::Superior);
      }
    }
    kvdb::MemoryDxfFiler dxf;
    m->dxfOutFields(&dxf);
    const size_t items = kvtest::dxfCodes(dxf).size();
    for (size_t k = 0; k < items; ++k) {
      // Two runs for each k, with SIZE_MAX standing for no change. With 30 groups and k at 4, the
      // first run copies 4 groups untouched and the second copies all 30 with the one at index 4
      // changed.
      for (size_t changed : {SIZE_MAX, k}) {
        kvdb::MemoryDxfFiler cut;
        kvtest::copyDxf(dxf, cut, changed == SIZE_MAX ? k : items, changed);
        std::unique_ptr<KvObject> back(blank(m.get()));
        back->dxfInFields(&cut);
        back->getArea();
        back->getPerimetro();
        back->GeratrizLength();
        back->switchToVista(KvObject::Esquerda);
      }
    }
  }
}

}  // namespace
