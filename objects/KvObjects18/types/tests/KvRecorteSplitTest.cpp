// Cut-outs and splits: geometry, copies and custom data, and the list records.
#include <gtest/gtest.h>

#include "TypesTestSupport.h"
#include "types/KvObjectRecorte.h"
#include "types/KvObjectSplit.h"

namespace {

using kvtest::addressOf;
using kvtest::LocalCData;
using kvtest::TestCData;
using kvtest::valueOf;

// Records name custom-data classes by string, so a read has to find those classes in the runtime
// registry. Registering them before each test lets any one of the tests run alone.
class CutOuts : public ::testing::Test {
 protected:
  void SetUp() override { kvtest::registerTestClasses(); }
};

// A 10 by 5 rectangle with its lower left corner at (x0, 0) and its reference point one unit below
// that. The default bulge of 0.5 belongs to point 1, which makes the right-hand edge the curved
// one and lets a test see a mirroring as a change of sign.
KvObjectRecorte square(double x0, std::initializer_list<double> bulges = {0, 0.5, 0, 0}) {
  AcArray<AcGePoint2d> pts;
  for (const AcGePoint2d& p :
       {AcGePoint2d(x0, 0), AcGePoint2d(x0 + 10, 0), AcGePoint2d(x0 + 10, 5), AcGePoint2d(x0, 5)})
    pts.append(p);
  AcArray<double> b;
  for (double v : bulges) b.append(v);
  return KvObjectRecorte(pts, b, AcGePoint2d(x0, -1));
}

KvObjectRecorteArray croppingsAt(std::initializer_list<double> x0s) {
  KvObjectRecorteArray l;
  for (double x : x0s) l.append(square(x));
  return l;
}

// Two lists are compared through their records because == passes over the reference points, while
// the record holds them.
std::vector<std::string> dwgOf(const KvObjectRecorteArray& l) {
  kvtest::RecordingDwgFiler f;
  l.dwgOutFields(&f);
  return f.texts();
}

TEST_F(CutOuts, Equality) {
  KvObjectRecorte a = square(0);
  KvObjectRecorte b = square(0);
  b.m_refPoint.set(50, 50);
  EXPECT_EQ(a == b, 1) << "reference points are not compared";
  struct Case {
    double bulge;
    int equal;
  };
  // The bulge compared against is 0.5. Differences of 0.009 and 0.0099 still count as equal and
  // 0.02 does not, above and below; -0.5 shows that the sign counts as well as the size.
  for (const Case& c : {Case{0.509, 1}, Case{0.5099, 1}, Case{0.52, 0}, Case{0.4901, 1},
                        Case{0.48, 0}, Case{-0.5, 0}}) {
    SCOPED_TRACE(c.bulge);
    EXPECT_EQ(a == square(0, {0, c.bulge, 0, 0}), c.equal);
  }
  // Points are held to a finer tolerance than bulges: a shift of 0.001 is already a difference.
  EXPECT_EQ(a == square(0.001), 0);
  EXPECT_EQ(a == square(0, {0, 0.5, 0, 0, 0}), 0) << "bulge counts differ";
}

TEST_F(CutOuts, ABulgeForEveryPoint) {
  // One bulge is given for four points, and the constructor fills the rest with zeros.
  const KvObjectRecorte r = square(0, {0.3});
  EXPECT_EQ(r.m_bulges.length(), 4);
  EXPECT_EQ(r.m_bulges[0], 0.3);
  EXPECT_EQ(r.m_bulges[3], 0.0);
  KvObjectRecorte m = r;
  m.inverteRecorte(100);  // indexes bulges by point
  EXPECT_EQ(m.m_bulges[0], -0.3);
}

TEST_F(CutOuts, Transforms) {
  KvObjectRecorte r = square(10);
  // With a number, each x becomes 100 - x, so 10 turns into 90. Points keep their index, the
  // reference point moves too, and bulges change sign because a mirror image runs the other way
  // round.
  r.inverteRecorte(100);
  EXPECT_EQ(r.m_points[0], AcGePoint2d(90, 0));
  EXPECT_EQ(r.m_refPoint, AcGePoint2d(90, -1));
  EXPECT_EQ(r.m_bulges[1], -0.5);
  AcGeLine2d axis(AcGePoint2d(0, 0), AcGeVector2d(1, 0));
  // The untyped pointer stands for an AcGeLine2d to mirror about. Here it is the X axis: point 3
  // goes from (90, 5) to (90, -5), and the second mirroring brings the bulge back to 0.5.
  r.inverteRecorte(static_cast<void*>(&axis));
  EXPECT_EQ(r.m_points[3], AcGePoint2d(90, -5));
  EXPECT_EQ(r.m_bulges[1], 0.5);
  // No expectation follows; the call with a null line only has to return.
  r.inverteRecorte(static_cast<void*>(nullptr));

  KvObjectRecorte m = square(0);
  // A general matrix has to be examined for reflection: this one mirrors about the Y axis and
  // flips the bulge, while the rotation below leaves it at 0.5.
  EXPECT_EQ(
      m.transformBy(AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(0, 1)))),
      Acad::eOk);
  EXPECT_EQ(m.m_bulges[1], -0.5);
  EXPECT_EQ(m.m_points[1], AcGePoint2d(-10, 0));
  KvObjectRecorte t = square(0);
  t.transformBy(AcGeMatrix2d::rotation(3.141592653589793 / 2));
  EXPECT_EQ(t.m_bulges[1], 0.5);
  EXPECT_TRUE(t.m_points[1].isEqualTo(AcGePoint2d(0, 10)));

  // Three equal cut-outs make it plain which ones move. Only index 1 is listed, so only that one
  // shifts by 5, together with its reference point.
  KvObjectRecorteArray l = croppingsAt({0, 0, 0});
  AcArray<int> one;
  one.append(1);
  l.xOffSet(5, one);
  EXPECT_EQ(l[0].m_points[0].x, 0);
  EXPECT_EQ(l[1].m_points[0].x, 5);
  EXPECT_EQ(l[1].m_refPoint.x, 5);
  EXPECT_EQ(l[2].m_points[0].x, 0);
  l.translate(AcGeVector2d(1, 1));
  EXPECT_EQ(l[2].m_points[0], AcGePoint2d(1, 1));
  // The translation has just moved x from 0 to 1, hence 100 - 1 = 99.
  l.inverteRecortes(100);
  EXPECT_EQ(l[0].m_points[0], AcGePoint2d(99, 1));
}

TEST_F(CutOuts, CustomDataOnCopiesAndAssignment) {
  KvObjectRecorte src = square(0);
  // The temporary dies at the end of this statement, so the reads further down work only if
  // setCData() keeps a copy of its own.
  src.setCData(addressOf(TestCData(5)));
  const KvObjectRecorte copy(src);
  EXPECT_EQ(valueOf(copy.accessCData()), 5);
  EXPECT_NE(copy.accessCData(), src.accessCData());

  KvObjectRecorte target = square(20);
  target.setCData(addressOf(TestCData(9)));
  target = src;
  EXPECT_EQ(valueOf(target.accessCData()), 9) << "assignment keeps the target's data";
  EXPECT_EQ(target.m_points[0].x, 0);

  // Split lists differ here: appending a split keeps its custom data.
  KvObjectRecorteArray l;
  l.append(src);
  EXPECT_EQ(l[0].accessCData(), nullptr) << "list copies are made by assignment";

  // The argument limits the purge to one class. A TestCData is not a LocalCData, which derives
  // from it, so the data stays; a null class removes it, and purging again with nothing left is
  // allowed.
  target.purgeCData(LocalCData::desc());
  EXPECT_EQ(valueOf(target.accessCData()), 9);
  target.purgeCData(nullptr);
  EXPECT_EQ(target.accessCData(), nullptr);
  target.purgeCData(nullptr);
}

TEST_F(CutOuts, DwgRecord) {
  KvObjectRecorteArray l = croppingsAt({0, 30});
  l[1].setCData(addressOf(TestCData(4)));
  kvtest::RecordingDwgFiler out;
  EXPECT_EQ(l.dwgOutFields(&out), Acad::eOk);
  // The list opens with its version and its count. Each cut-out then takes 12 items: reference
  // point, point count, four points, bulge count, four bulges and a class name. With the two
  // fields of the custom data, that makes 2 + 24 + 2 = 28.
  std::vector<std::string> expected{"Int32 1", "Int32 2"};
  for (int i = 0; i < 2; ++i) {
    expected.push_back("Point2d " + std::to_string(i * 30) + " -1");
    expected.push_back("Int32 4");
    for (int k = 0; k < 4; ++k) expected.push_back("Point2d");
    expected.push_back("Int32 4");
    for (int k = 0; k < 4; ++k) expected.push_back("Double");
    expected.push_back(i == 0 ? "String " : "String TestCData");
    // The class name is written for both cut-outs, but the fields of the data follow only where
    // there is data. They come straight after the name, because the reader must create the object
    // before it can fill it.
    if (i == 1) expected.insert(expected.end(), {"Int32 4", "Double 0.5"});
  }
  std::vector<std::string> got = out.texts();
  ASSERT_EQ(got.size(), expected.size());
  // Only the beginning of each text is compared, so a bare "Point2d" or "Double" accepts any
  // value. The values are covered by the round trip below.
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i].substr(0, expected[i].size()), expected[i]) << "item " << i;

  out.rewind();
  // The list starts with a cut-out of its own to show that reading replaces the content instead of
  // adding to it.
  KvObjectRecorteArray back = croppingsAt({7});
  EXPECT_EQ(back.dwgInFields(&out), Acad::eOk);
  EXPECT_EQ(dwgOf(back), dwgOf(l));
  EXPECT_EQ(valueOf(back[1].accessCData()), 4);
}

TEST_F(CutOuts, OlderNewerAndHostileDwgRecords) {
  // Version 0 has no custom-data field.
  kvdb::MemoryDwgFiler v0;
  v0.writeInt32(0);
  v0.writeInt32(1);
  v0.writePoint2d(AcGePoint2d(1, 1));
  v0.writeInt32(2);
  v0.writePoint2d(AcGePoint2d(0, 0));
  v0.writePoint2d(AcGePoint2d(5, 0));
  v0.writeInt32(1);
  v0.writeDouble(0.25);
  v0.rewind();
  KvObjectRecorteArray l;
  EXPECT_EQ(l.dwgInFields(&v0), Acad::eOk);
  // Every item is consumed, and a reader that looked for a class name here would run past the end.
  EXPECT_EQ(v0.tell(), v0.itemCount());
  ASSERT_EQ(l.length(), 1);
  EXPECT_EQ(l[0].m_bulges.length(), 2) << "padded to one bulge per point";
  EXPECT_EQ(l[0].m_bulges[0], 0.25);
  EXPECT_EQ(l[0].m_bulges[1], 0.0);

  kvdb::MemoryDwgFiler newer;
  newer.writeInt32(2);
  newer.rewind();
  // The list is filled beforehand so that the length shows whether a refused version leaves the
  // old content alone.
  KvObjectRecorteArray kept = croppingsAt({1, 2});
  EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(kept.length(), 2);

  kvdb::MemoryDwgFiler negative;
  // This record holds nothing but -1. The read still reports eOk and leaves an empty list, so a
  // negative version is treated differently from one that is too new.
  negative.writeInt32(-1);
  negative.rewind();
  EXPECT_EQ(kept.dwgInFields(&negative), Acad::eOk);
  EXPECT_EQ(kept.length(), 0);

  struct Case {
    const char* name;
    Adesk::Int32 cutOuts, points, bulges;
  };
  for (const Case& c :
       {Case{"hostile cut-out count", 0x7fffffff, 1, 1},
        Case{"hostile point count", 1, 0x7fffffff, 1},
        Case{"hostile bulge count", 1, 1, 0x7fffffff}, Case{"negative cut-out count", -2, 1, 1},
        Case{"negative point count", 1, -2, 1}, Case{"negative bulge count", 1, 1, -2}}) {
    SCOPED_TRACE(c.name);
    // The record carries the data of one cut-out with one point and one bulge, and each case
    // spoils a single count. The read has to fail, and the list may not be left sized from the
    // count.
    kvdb::MemoryDwgFiler f;
    f.writeInt32(1);
    f.writeInt32(c.cutOuts);
    f.writePoint2d(AcGePoint2d(1, 1));
    f.writeInt32(c.points);
    f.writePoint2d(AcGePoint2d(0, 0));
    f.writeInt32(c.bulges);
    f.writeDouble(0.0);
    f.writeString(L"");
    f.rewind();
    KvObjectRecorteArray r;
    EXPECT_NE(r.dwgInFields(&f), Acad::eOk);
    EXPECT_LE(r.length(), 1);
  }

  // Custom data of a class that is not registered stops the read after the cut-outs before it.
  KvObjectRecorteArray two = croppingsAt({0, 10});
  kvtest::RecordingDwgFiler out;
  two.dwgOutFields(&out);
  kvdb::MemoryDwgFiler unknown;
  // Neither cut-out has custom data, so the last item recorded, index 25 of 26, is the class name
  // of the second one. Replacing it leaves the first cut-out intact.
  const size_t secondName = out.items.size() - 1;
  for (size_t i = 0; i < out.items.size(); ++i) {
    if (i == secondName)
      unknown.writeString(L"NoSuchClass");
    else
      out.items[i].write(&unknown, kvtest::Replay::kSame);
  }
  unknown.rewind();
  KvObjectRecorteArray r;
  EXPECT_EQ(r.dwgInFields(&unknown), Acad::eMakeMeProxy);
  EXPECT_EQ(r.length(), 1);
}

TEST_F(CutOuts, DxfRecord) {
  KvObjectRecorteArray l = croppingsAt({0, 30});
  l[0].setCData(addressOf(TestCData(3)));
  kvdb::MemoryDxfFiler f;
  EXPECT_EQ(l.dxfOutFields(&f), Acad::eOk);
  // Version and count both use group 90. Each cut-out adds 11 groups: the reference point, the
  // point count, four points, the bulge count and four bulges.
  std::vector<int> expected{90, 90};
  for (int i = 0; i < 2; ++i) {
    expected.insert(expected.end(), {10, 90, 10, 10, 10, 10, 90, 40, 40, 40, 40});
  }
  EXPECT_EQ(kvtest::dxfCodes(f), expected);
  KvObjectRecorteArray back = croppingsAt({5});
  EXPECT_EQ(back.dxfInFields(&f), Acad::eOk);
  ASSERT_EQ(back.length(), 2);
  EXPECT_EQ(back[0] == l[0], 1);
  EXPECT_EQ(back[1].m_refPoint, AcGePoint2d(30, -1));
  EXPECT_EQ(back[0].accessCData(), nullptr) << "custom data is not in the DXF record";

  // A wrong group: status 50, the expected code named, the group read again.
  for (size_t bad : {size_t(0), size_t(2), size_t(5), size_t(9)}) {
    SCOPED_TRACE(bad);
    kvdb::MemoryDxfFiler g;
    // The four positions are the version (90), the first reference point (10), the second vertex
    // (10) and the first bulge (40), so each kind of group is met once with a code one too high.
    kvtest::copyDxf(f, g, expected.size(), bad);
    KvObjectRecorteArray r;
    EXPECT_EQ(r.dxfInFields(&g), Acad::eInvalidDxfCode);
    EXPECT_NE(std::wstring(g.errorMessage()).find(std::to_wstring(expected[bad])),
              std::wstring::npos);
    resbuf rb;
    ASSERT_EQ(g.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, expected[bad] + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Splits

KvObjectSplit split(double z, double len) {
  KvObjectSplit s;
  s.setZPos(z);
  s.setLength(len);
  return s;
}

TEST_F(CutOuts, SplitCopiesCloneTheirData) {
  // The source lives on the heap so that it can be destroyed before the copies are examined; data
  // shared by pointer would be gone by then.
  KvObjectSplit* src = new KvObjectSplit(split(10, 2));
  src->setCData(addressOf(TestCData(6)));
  KvObjectSplit copy(*src);
  KvObjectSplit assigned;
  // The target has data of its own, and assignment replaces it: 1 becomes 6. Cut-outs keep the
  // target's data in the same situation.
  assigned.setCData(addressOf(TestCData(1)));
  assigned = *src;
  delete src;  // the copies own their data
  EXPECT_EQ(valueOf(copy.accessCData()), 6);
  EXPECT_EQ(valueOf(assigned.accessCData()), 6);
  EXPECT_EQ(assigned.zPos(), 10);

  KvObjectSplitList l;
  l.append(copy);
  l.append(split(20, 1));
  EXPECT_EQ(valueOf(l[0].accessCData()), 6) << "list copies keep split data";
  l.zOffset(-5);
  EXPECT_EQ(l[0].zPos(), 5);
  EXPECT_EQ(l[1].zPos(), 15);
  l.purgeCData(LocalCData::desc());
  EXPECT_NE(l[0].accessCData(), nullptr);
  l.purgeCData(TestCData::desc());
  EXPECT_EQ(l[0].accessCData(), nullptr);
}

TEST_F(CutOuts, SplitDwgRecord) {
  KvObjectSplitList l;
  l.append(split(10, 2));
  l.append(split(20, 3));
  KvObjectSplit withData = split(30, 4);
  withData.setCData(addressOf(TestCData(2)));
  l.append(withData);
  kvtest::RecordingDwgFiler out;
  EXPECT_EQ(l.dwgOutFields(&out), Acad::eOk);
  // The version is an Int16 here, not the Int32 of the cut-out list. Each split takes two doubles
  // and a class name, and only the last adds the two fields of its data.
  EXPECT_EQ(out.kinds(), (std::vector<std::string>{"Int16", "Int32", "Double", "Double", "String",
                                                   "Double", "Double", "String", "Double", "Double",
                                                   "String", "Int32", "Double"}));
  EXPECT_EQ(out.texts()[0], "Int16 1");
  out.rewind();
  KvObjectSplitList back;
  EXPECT_EQ(back.dwgInFields(&out), Acad::eOk);
  ASSERT_EQ(back.length(), 3);
  EXPECT_EQ(back[1].zPos(), 20);
  EXPECT_EQ(back[1].length(), 3);
  EXPECT_EQ(valueOf(back[2].accessCData()), 2);

  kvdb::MemoryDwgFiler newer;
  newer.writeInt16(2);
  newer.writeInt32(0);
  newer.rewind();
  EXPECT_EQ(back.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(back.length(), 3);

  // Version 0 splits carry no fields.
  kvdb::MemoryDwgFiler v0;
  // The count alone decides the result: two splits with default values replace the three read
  // before, so back[1] drops from 20 to 0.
  v0.writeInt16(0);
  v0.writeInt32(2);
  v0.rewind();
  EXPECT_EQ(back.dwgInFields(&v0), Acad::eOk);
  EXPECT_EQ(back.length(), 2);
  EXPECT_EQ(back[1].zPos(), 0);

  // Data of an unknown class: its bytes cannot be skipped, so the read stops with 301.
  kvdb::MemoryDwgFiler unknown;
  unknown.writeInt16(1);
  unknown.writeInt32(2);
  unknown.writeDouble(1);
  unknown.writeDouble(1);
  unknown.writeString(L"NoSuchClass");
  // The reader cannot tell how long the data of an unknown class is, so it cannot find where the
  // second split begins.
  unknown.writeInt32(77);
  unknown.writeDouble(2);
  unknown.writeDouble(2);
  unknown.writeString(L"");
  unknown.rewind();
  EXPECT_EQ(back.dwgInFields(&unknown), Acad::eMakeMeProxy);
  EXPECT_EQ(back.length(), 0) << "the split whose data failed is not kept";
}

TEST_F(CutOuts, SplitDxfRecordKeepsOnlyTheCount) {
  KvObjectSplitList l;
  for (int i = 1; i <= 3; ++i) l.append(split(i * 10, i));
  kvdb::MemoryDxfFiler f;
  EXPECT_EQ(l.dxfOutFields(&f), Acad::eOk);
  EXPECT_EQ(kvtest::dxfCodes(f), (std::vector<int>{70, 90}));
  KvObjectSplitList back;
  EXPECT_EQ(back.dxfInFields(&f), Acad::eOk);
  // The positions 10, 20 and 30 are not in the record; the reader only makes three default splits.
  ASSERT_EQ(back.length(), 3);
  EXPECT_EQ(back[2].zPos(), 0);
  EXPECT_EQ(back[2].length(), 0);

  for (size_t bad : {size_t(0), size_t(1)}) {
    SCOPED_TRACE(bad);
    kvdb::MemoryDxfFiler g;
    kvtest::copyDxf(f, g, 2, bad);
    // Unlike the cut-out list, which reports eInvalidDxfCode, a wrong group gives eMissingDxfField
    // here. The group is still left for the next reader.
    EXPECT_EQ(back.dxfInFields(&g), Acad::eMissingDxfField);
    resbuf rb;
    ASSERT_EQ(g.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, bad == 0 ? 71 : 91);
  }

  kvdb::MemoryDxfFiler hostile;
  hostile.writeInt16(AcDb::kDxfInt16, 1);
  // No groups follow for the single splits, so running out of data cannot stop a read with a huge
  // count. The count itself has to be refused.
  hostile.writeInt32(AcDb::kDxfInt32, 0x7fffffff);
  hostile.rewind();
  EXPECT_EQ(back.dxfInFields(&hostile), Acad::eInvalidInput);
  EXPECT_EQ(back.length(), 0);
}

}  // namespace
