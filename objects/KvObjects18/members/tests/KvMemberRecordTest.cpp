// Member records: every class through every DWG filer kind, the drawing file and DXF; the
// item order each class files; older and damaged records; truncated and corrupted records.
#include <cfloat>
#include <functional>
#include <memory>
#include <string>

#include "MembersTestSupport.h"
#include "TypesTestSupport.h"
#include "win/Paths.h"

namespace {

using kvtest::RecordingDwgFiler;
using kvtest::Replay;

struct Sample {
  const char* name;
  std::function<KvObject*()> make;
  // The kinds of the class record after the base record, for a member of n counted nodes.
  std::function<std::vector<std::string>(int n)> kinds;
};

std::vector<std::string> classKinds(bool marker, int numbers, int n, bool nodes = true) {
  std::vector<std::string> k;
  if (marker) k.push_back("Double");
  k.push_back("UInt16");
  for (int i = 0; i < numbers; ++i) k.push_back("Double");
  if (!nodes) return k;
  k.push_back("Int32");
  for (int i = 0; i <= n; ++i) {
    k.push_back("Vector3d");
    k.push_back("Double");
  }
  return k;
}

std::vector<Sample> samples() {
  AcGePoint3d o(0, 0, 0);
  return {
      {"channel",
       [o]() mutable {
         return new KvUDobrado(o, KvObject::Superior, 100, 50, 50, 2, 2, kTestPi / 2, kTestPi / 2,
                               1000, 0.25, 0.5, 0);
       },
       [](int n) { return classKinds(true, 8, n); }},
      {"lipped channel",
       [o]() mutable {
         return new KvUDobrado(o, KvObject::Secao, 100, 50, 40, 2, 2, kTestPi / 2, 2.0, 0, 0, 0,
                               15);
       },
       [](int n) { return classKinds(true, 8, n); }},
      {"cold-formed I",
       [o]() mutable {
         return new KvIDobrado(o, KvObject::Inferior, 100, 40, 40, 2, 3, 10, 800, 0, 0.3, 15);
       },
       [](int n) { return classKinds(true, 7, n); }},
      {"cold-formed box",
       [o]() mutable {
         return new KvCaixaDobrado(o, KvObject::Secao, 100, 50, 2, 3, 10, 0, 0.1, 0, 0);
       },
       [](int n) { return classKinds(true, 6, n); }},
      {"rectangular box",
       [o]() mutable { return new KvBox(o, KvObject::Esquerda, 200, 100, 4, 4, 600, 0, 0.7); },
       [](int n) { return classKinds(false, 4, n); }},
      {"user member",
       []() {
         auto* u = new KvUser;
         u->setespessura(3);
         return u;
       },
       [](int n) { return classKinds(false, 1, n); }},
  };
}

// Everything the class part files, as item texts, after the base record.
std::vector<std::string> record(const KvObject* m, AcDb::FilerType type = AcDb::kFileFiler) {
  RecordingDwgFiler f(type);
  EXPECT_EQ(m->dwgOutFields(&f), Acad::eOk);
  return f.texts();
}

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
        std::wstring w = rb.resval.rstring ? rb.resval.rstring : L"";
        std::snprintf(buf, sizeof buf, "%d %s", rb.restype,
                      std::string(w.begin(), w.end()).c_str());
        break;
      }
      default:
        std::snprintf(buf, sizeof buf, "%d", rb.restype);
    }
    out.push_back(buf);
  }
  return out;
}

KvObject* blank(const KvObject* like) { return KvObject::cast(like->isA()->create()); }

class KvMemberRecordTest : public MemberTest {
 protected:
  static void SetUpTestSuite() {
    MemberTest::SetUpTestSuite();
    kvtest::registerTestClasses();
  }
};

TEST_F(KvMemberRecordTest, EveryClassRoundTripsThroughEveryFilerKind) {
  for (const Sample& s : samples()) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<KvObject> m(s.make());
    for (AcDb::FilerType type :
         {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kPageFiler,
          AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler, AcDb::kIdXlateFiler}) {
      SCOPED_TRACE(type);
      kvdb::MemoryDwgFiler f(type);
      ASSERT_EQ(m->dwgOutFields(&f), Acad::eOk);
      f.rewind();
      std::unique_ptr<KvObject> back(blank(m.get()));
      ASSERT_EQ(back->dwgInFields(&f), Acad::eOk);
      EXPECT_EQ(record(back.get(), type), record(m.get(), type));
      Adesk::Int16 extra = 0;
      EXPECT_NE(f.readInt16(&extra), Acad::eOk) << "the reader took the whole record";
    }
  }
}

TEST_F(KvMemberRecordTest, ClassRecordsKeepTheItemOrder) {
  for (const Sample& s : samples()) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<KvObject> m(s.make());
    RecordingDwgFiler whole, base;
    m->dwgOutFields(&whole);
    m->KvObject::dwgOutFields(&base);
    const std::vector<std::string> kinds = whole.kinds();
    const std::vector<std::string> tail(kinds.begin() + static_cast<long>(base.kinds().size()),
                                        kinds.end());
    int n = 0;
    if (auto* u = KvUDobrado::cast(m.get())) n = u->Geratriz()->Qtd();
    if (auto* i = KvIDobrado::cast(m.get())) n = i->Geratriz()->Qtd();
    if (auto* c = KvCaixaDobrado::cast(m.get())) n = c->Geratriz()->Qtd();
    if (auto* b = KvBox::cast(m.get())) n = b->Geratriz()->Qtd();
    EXPECT_EQ(tail, s.kinds(n));
  }
}

TEST_F(KvMemberRecordTest, EveryClassSurvivesTheDrawingFile) {
  std::vector<AcDbObjectId> ids;
  std::vector<std::vector<std::string>> records;
  for (const Sample& s : samples()) {
    ids.push_back(append(s.make()));
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, ids.back(), AcDb::kForRead), Acad::eOk);
    records.push_back(record(m));
    m->close();
  }
  const std::string dir = kvwin::stateDir();
  const std::wstring path = std::wstring(dir.begin(), dir.end()) + L"/members.kvd";
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  auto* reopened = new AcDbDatabase(false);
  ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(reopened);
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    AcDbObjectId id;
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

TEST_F(KvMemberRecordTest, DxfKeepsNumbersNodesReferenceAndPicture) {
  for (const Sample& s : samples()) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<KvObject> m(s.make());
    kvdb::MemoryDxfFiler f;
    ASSERT_EQ(m->dxfOutFields(&f), Acad::eOk);
    f.rewind();
    std::unique_ptr<KvObject> back(blank(m.get()));
    ASSERT_EQ(back->dxfInFields(&f), Acad::eOk) << back->isA()->name();
    EXPECT_EQ(dxfItems(back.get()), dxfItems(m.get()));
    KvGeratriz a, b;
    m->GetSecao(a);
    back->GetSecao(b);
    EXPECT_EQ(b.Qtd(), a.Qtd()) << "the section outline is rebuilt";
    for (int i = 0; i <= a.Qtd(); ++i) {
      EXPECT_NEAR(b.GetVertex(static_cast<Adesk::UInt16>(i)).x,
                  a.GetVertex(static_cast<Adesk::UInt16>(i)).x, 1e-9);
      EXPECT_NEAR(b.GetVertex(static_cast<Adesk::UInt16>(i)).y,
                  a.GetVertex(static_cast<Adesk::UInt16>(i)).y, 1e-9);
    }
    ASSERT_EQ(back->GetNumVertex(), m->GetNumVertex());
    KvVector v, w;
    for (int i = 0; i < m->GetNumVertex(); ++i) {
      m->GetVector(i, v);
      back->GetVector(i, w);
      EXPECT_TRUE(v.startPoint().isEqualTo(w.startPoint())) << i;
      EXPECT_TRUE(v.endPoint().isEqualTo(w.endPoint())) << i;
    }
    // Still regenerates and switches views.
    EXPECT_EQ(back->switchToVista(KvObject::Superior), m->switchToVista(KvObject::Superior));
    EXPECT_EQ(back->GetNumVertex(), m->GetNumVertex());
  }
}

// The base record written by the member itself, then the items given.
template <class Write>
kvdb::MemoryDwgFiler& handBuilt(kvdb::MemoryDwgFiler& f, const KvObject& base, Write write) {
  base.KvObject::dwgOutFields(&f);
  write(f);
  f.rewind();
  return f;
}

void nodes(kvdb::MemoryDwgFiler& f, const std::vector<OutlineNode>& list) {
  for (const OutlineNode& n : list) {
    f.writeVector3d(AcGeVector3d(n.x, n.y, 0));
    f.writeDouble(n.b);
  }
}

TEST_F(KvMemberRecordTest, OlderRecordsReadAsBefore) {
  std::unique_ptr<KvUDobrado> c(channel());
  {  // Before the class had a version: the numbers only, the outline built from them.
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [](kvdb::MemoryDwgFiler& f) {
      for (double v : {2.0, 100.0, 50.0, 50.0, 2.0, kTestPi / 2, kTestPi / 2, 15.0})
        f.writeDouble(v);
    });
    KvUDobrado back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(back.Versao(), 2);
    double e = 0;
    back.enrig(e);
    EXPECT_EQ(e, 15.0);
    ASSERT_EQ(back.Geratriz()->Qtd(), 10);
    EXPECT_NEAR(back.Geratriz()->GetVertex(0).y, 14, 1e-9);
  }
  const std::vector<OutlineNode> three = {{0, 0, 0}, {-46, 0, 0}, {-46, 98, 0}};
  for (int v : {1, 2}) {  // version 1 files no reference node
    SCOPED_TRACE(v);
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [&](kvdb::MemoryDwgFiler& f) {
      f.writeDouble(DBL_MAX);
      f.writeUInt16(static_cast<Adesk::UInt16>(v));
      for (int i = 0; i < 8; ++i) f.writeDouble(1.0);
      f.writeInt32(3);
      nodes(f, three);
      if (v == 2) nodes(f, {{7, 8, 5000}});
    });
    KvUDobrado back;
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(back.Versao(), 2);
    ASSERT_EQ(back.Geratriz()->Qtd(), 3);
    EXPECT_EQ(back.Geratriz()->GetRefOrigin().x, v == 1 ? 0.0 : 7.0);
  }
  for (KvObject* built : std::initializer_list<KvObject*>{new KvIDobrado, new KvCaixaDobrado}) {
    std::unique_ptr<KvObject> m(built);
    SCOPED_TRACE(m->isA()->name());
    const int numbers = KvIDobrado::cast(m.get()) ? 7 : 6;
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [&](kvdb::MemoryDwgFiler& f) {
      f.writeDouble(DBL_MAX);
      f.writeUInt16(1);
      for (int i = 0; i < numbers; ++i) f.writeDouble(1.0);
      f.writeInt32(3);
      nodes(f, three);
    });
    ASSERT_EQ(m->dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(m->GeratrizLength().length(), 2);
    Adesk::Int16 extra = 0;
    EXPECT_NE(f.readInt16(&extra), Acad::eOk);
  }
  {  // A newer rectangular box is refused.
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [](kvdb::MemoryDwgFiler& f) { f.writeUInt16(2); });
    KvBox box;
    EXPECT_EQ(box.dwgInFields(&f), Acad::eMakeMeProxy);
  }
  {  // A user member as older releases filed it: nothing of its own.
    kvdb::MemoryDwgFiler f;
    f.rewind();
    KvUser user;
    EXPECT_EQ(user.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(user.Vista(), KvObject::VistaIndefinida);
    EXPECT_EQ(user.Geratriz(), nullptr);
  }
}

TEST_F(KvMemberRecordTest, DamagedNodeCountsAreRefused) {
  std::unique_ptr<KvUDobrado> c(channel());
  for (Adesk::Int32 bad : {-1, 0xFFFF, 0x7FFFFFFF}) {
    kvdb::MemoryDwgFiler f;
    handBuilt(f, *c, [&](kvdb::MemoryDwgFiler& f) {
      f.writeDouble(DBL_MAX);
      f.writeUInt16(2);
      for (int i = 0; i < 8; ++i) f.writeDouble(1.0);
      f.writeInt32(bad);
    });
    KvUDobrado back;
    EXPECT_EQ(back.dwgInFields(&f), Acad::eInvalidInput) << bad;
  }
}

TEST_F(KvMemberRecordTest, UnexpectedDxfGroupsStopTheReading) {
  std::unique_ptr<KvUDobrado> c(channel());
  auto read = [&](std::function<void(kvdb::MemoryDxfFiler&)> write, KvUDobrado& back) {
    kvdb::MemoryDxfFiler f;
    c->KvObject::dxfOutFields(&f);
    f.writeString(AcDb::kDxfSubclass, L"KvUDobrado");
    f.writeDouble(AcDb::kDxfReal, DBL_MAX);
    write(f);
    f.rewind();
    const Acad::ErrorStatus es = back.dxfInFields(&f);
    EXPECT_EQ(es, f.filerStatus());
    if (es != Acad::eOk) {
      EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");
    }
    return es;
  };
  KvUDobrado a, b, d;
  EXPECT_EQ(read([](kvdb::MemoryDxfFiler& f) { f.writeInt16(AcDb::kDxfXInt16, 3); }, a),
            Acad::eInvalidDxfCode);
  EXPECT_EQ(read([](kvdb::MemoryDxfFiler& f) { f.writeDouble(AcDb::kDxfReal, 2); }, b),
            Acad::eInvalidDxfCode);
  // The older form without a reference node, which then lies at the origin.
  EXPECT_EQ(read(
                [](kvdb::MemoryDxfFiler& f) {
                  f.writeInt16(AcDb::kDxfXInt16, 1);
                  for (int i = 0; i < 8; ++i) f.writeDouble(AcDb::kDxfReal, 3.0);
                  f.writeInt32(AcDb::kDxfInt32, 2);
                  for (int i = 0; i < 2; ++i) {
                    f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(i, 1, 0));
                    f.writeDouble(AcDb::kDxfReal, 0.0);
                  }
                },
                d),
            Acad::eOk);
  ASSERT_EQ(d.Geratriz()->Qtd(), 2);
  EXPECT_TRUE(d.Geratriz()->GetRefOrigin().isZeroLength());
  EXPECT_EQ(d.Versao(), 2);
  // The boxes' and user member's earlier form carried nothing: a default member.
  for (KvObject* made : std::initializer_list<KvObject*>{new KvBox, new KvUser}) {
    std::unique_ptr<KvObject> m(made);
    kvdb::MemoryDxfFiler f;
    EXPECT_EQ(m->dxfInFields(&f), Acad::eOk) << m->isA()->name();
  }
}

// Every truncation of a record fails; every corruption is survived (run under the sanitizer).
TEST_F(KvMemberRecordTest, TruncatedAndCorruptedRecords) {
  for (const Sample& s : samples()) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<KvObject> m(s.make());
    RecordingDwgFiler good, base;
    m->dwgOutFields(&good);
    m->KvObject::dwgOutFields(&base);
    const size_t n = good.items.size();
    const bool user = KvUser::cast(m.get()) != nullptr;
    for (size_t k = 0; k < n; ++k) {
      kvdb::MemoryDwgFiler cut;
      good.replayInto(cut, k);
      std::unique_ptr<KvObject> back(blank(m.get()));
      const Acad::ErrorStatus es = back->dwgInFields(&cut);
      if (!user || (k > 0 && k != base.items.size())) {
        EXPECT_NE(es, Acad::eOk) << "truncated to " << k << " of " << n;
      }
    }
    for (size_t i = base.items.size(); i < n; ++i) {
      for (Replay how : {Replay::kOtherKind, Replay::kMaxValue, Replay::kMinValue}) {
        kvdb::MemoryDwgFiler wrong;
        good.replayInto(wrong, n, i, how);
        std::unique_ptr<KvObject> back(blank(m.get()));
        back->dwgInFields(&wrong);
        // Whatever it read, the member still answers its queries.
        wchar_t text[kvMemberTextSize];
        back->getDimensoes(text);
        back->getArea();
        back->GeratrizLength();
      }
    }
    kvdb::MemoryDxfFiler dxf;
    m->dxfOutFields(&dxf);
    const size_t items = kvtest::dxfCodes(dxf).size();
    for (size_t k = 0; k < items; ++k) {
      for (size_t changed : {SIZE_MAX, k}) {
        kvdb::MemoryDxfFiler cut;
        kvtest::copyDxf(dxf, cut, changed == SIZE_MAX ? k : items, changed);
        std::unique_ptr<KvObject> back(blank(m.get()));
        back->dxfInFields(&cut);
        back->getArea();
        back->GeratrizLength();
      }
    }
  }
}

}  // namespace
