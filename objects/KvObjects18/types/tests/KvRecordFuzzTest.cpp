// Every reader, fed every truncation and every single-item corruption of a well-formed record:
// it must answer an error (never eOk for a damaged record), never crash and never read past the
// record. Run in the sanitizer build too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TypesTestSupport.h"
#include "types/KvFuro.h"
#include "types/KvObjectArray.h"
#include "types/KvObjectRecorte.h"
#include "types/KvObjectSplit.h"
#include "types/KvPlanoCorte.h"
#include "types/KvVector.h"

namespace {

using kvtest::addressOf;
using kvtest::Replay;
using kvtest::TestCData;

// Fills the third point, the index and the extended type too, so the record carries set values
// instead of defaults in those places.
KvVector someVector(double x) {
  KvVector v(AcGePoint3d(x, 1, 2), AcGePoint3d(x + 3, 4, 5), AcGePoint3d(x + 6, 0, 0), kKvArc);
  v.setIndexFur(3);
  v.setTypeEx(kKvFromHole);
  return v;
}

// Three points with three bulges, one for each point, of which one is positive, one zero and one
// negative.
KvObjectRecorte someCutOut(double x) {
  AcArray<AcGePoint2d> pts;
  pts.append(AcGePoint2d(x, 0));
  pts.append(AcGePoint2d(x + 5, 0));
  pts.append(AcGePoint2d(x + 5, 5));
  AcArray<double> bulges;
  bulges.append(0.1);
  bulges.append(0.0);
  bulges.append(-0.2);
  return KvObjectRecorte(pts, bulges, AcGePoint2d(x, -1));
}

// write produces one well-formed record, and read loads a record into an object created inside the
// call and returns the status. Because the object is new each time, nothing left over from one
// damaged record can influence the next.
struct DwgCase {
  const char* name;
  std::function<void(AcDbDwgFiler*)> write;
  std::function<Acad::ErrorStatus(AcDbDwgFiler*)> read;
};

std::vector<DwgCase> dwgCases() {
  return {
      {"vertex vector", [](AcDbDwgFiler* f) { someVector(0).dwgOutFields(f); },
       [](AcDbDwgFiler* f) {
         KvVector v;
         return v.dwgInFields(f);
       }},
      {"vertex list",
       [](AcDbDwgFiler* f) {
         KvObjectArray<KvVector> l;
         for (int i = 0; i < 3; ++i) l.append(someVector(i));
         l.dwgOutFields(f);
       },
       [](AcDbDwgFiler* f) {
         KvObjectArray<KvVector> l;
         return l.dwgInFields(f);
       }},
      {"holes",
       [](AcDbDwgFiler* f) {
         KvFuro h;
         for (int i = 0; i < 3; ++i)
           h.Add(AcGeVector3d(i, 0, 0), AcGeVector3d(i, 1, 0), 18, 2, 0.5);
         // Only the middle one of the three holes gets custom data, so the record covers entries
         // with and without it. The temporary ends with this statement while the holes are written
         // in the next one, so setCData must not merely keep the address.
         h.setCData(1, addressOf(TestCData(3)));
         h.dwgOutFields(f);
       },
       [](AcDbDwgFiler* f) {
         KvFuro h;
         return h.dwgInFields(f);
       }},
      {"cut planes",
       [](AcDbDwgFiler* f) {
         KvPlanoCorte p;
         p.Add(AcGePlane(AcGePoint3d(0, 0, -5), AcGeVector3d(0, 1, 1)), AcGePoint3d(0, 0, -9));
         p.Add(AcGePlane(), AcGePoint3d(0, 0, 1));
         p.setCData(0, addressOf(TestCData(4)));
         p.dwgOutFields(f);
       },
       [](AcDbDwgFiler* f) {
         KvPlanoCorte p;
         return p.dwgInFields(f);
       }},
      {"cut-outs",
       [](AcDbDwgFiler* f) {
         KvObjectRecorteArray l;
         l.append(someCutOut(0));
         l.append(someCutOut(10));
         l[1].setCData(addressOf(TestCData(5)));
         l.dwgOutFields(f);
       },
       [](AcDbDwgFiler* f) {
         KvObjectRecorteArray l;
         return l.dwgInFields(f);
       }},
      {"splits",
       [](AcDbDwgFiler* f) {
         KvObjectSplitList l;
         KvObjectSplit s;
         s.setZPos(10);
         s.setLength(2);
         l.append(s);
         // The same split is appended once before and once after it gets custom data. The list is
         // meant to hold one of each, which relies on append taking a copy.
         s.setCData(addressOf(TestCData(6)));
         l.append(s);
         l.dwgOutFields(f);
       },
       [](AcDbDwgFiler* f) {
         KvObjectSplitList l;
         return l.dwgInFields(f);
       }},
      {"custom data",
       [](AcDbDwgFiler* f) { KvObjectModCData::auxDwgOutFields(f, addressOf(TestCData(7))); },
       [](AcDbDwgFiler* f) {
         // Has to start as null, since the reader receives it as the slot to fill. The caller owns
         // what is left there and deletes it whether or not the read succeeded; deleting null does
         // nothing.
         KvObjectModCData* slot = nullptr;
         const Acad::ErrorStatus es = KvObjectModCData::auxDwgInFields(f, slot);
         delete slot;
         return es;
       }},
      {"id array",
       [](AcDbDwgFiler* f) {
         AcDbObjectIdArray ids;
         for (int i = 0; i < 3; ++i) ids.append(AcDbObjectId::kNull);
         dwgOutIdArray(ids, f);
       },
       [](AcDbDwgFiler* f) {
         AcDbObjectIdArray ids;
         return dwgInIdArray(ids, f);
       }},
  };
}

TEST(RecordFuzz, DamagedDwgRecordsAlwaysFail) {
  kvtest::registerTestClasses();
  for (const DwgCase& c : dwgCases()) {
    SCOPED_TRACE(c.name);
    kvtest::RecordingDwgFiler good;
    c.write(&good);
    const size_t n = good.items.size();
    {
      kvdb::MemoryDwgFiler whole;
      good.replayInto(whole, n);
      // The undamaged record must read well and be used up to its last item. Without that
      // baseline, the failures expected below could come from a broken reader or an item nobody
      // reads. ASSERT ends the whole test here, so later cases do not run.
      ASSERT_EQ(c.read(&whole), Acad::eOk);
      EXPECT_EQ(whole.tell(), whole.itemCount());
    }
    // k is the number of items kept, from 0, an empty record, to n - 1, where just the last item
    // is missing. Since the whole record is consumed, each of these cuts removes something the
    // reader needs.
    for (size_t k = 0; k < n; ++k) {
      kvdb::MemoryDwgFiler cut;
      good.replayInto(cut, k);
      EXPECT_NE(c.read(&cut), Acad::eOk) << "truncated to " << k << " of " << n << " items";
      EXPECT_LE(cut.tell(), cut.itemCount());
    }
    // Keeps the length at n and replaces a single item by one of another kind, so a failure can
    // only come from the reader noticing the kind, not from running out of items.
    for (size_t i = 0; i < n; ++i) {
      kvdb::MemoryDwgFiler wrong;
      good.replayInto(wrong, n, i, Replay::kOtherKind);
      EXPECT_NE(c.read(&wrong), Acad::eOk)
          << "item " << i << " (" << good.items[i].kind << ") of another kind";
    }
    // Extreme values may be legal (an index, a flag) but must never crash or allocate from a
    // count: every reader either fails or stops within the record.
    for (Replay how : {Replay::kMaxValue, Replay::kMinValue}) {
      for (size_t i = 0; i < n; ++i) {
        kvdb::MemoryDwgFiler extreme;
        good.replayInto(extreme, n, i, how);
        // The status is dropped on purpose, since either answer can be right for an extreme value.
        // What counts is that the call returns and that the position stays within the record.
        c.read(&extreme);
        EXPECT_LE(extreme.tell(), extreme.itemCount());
      }
    }
  }
}

struct DxfCase {
  const char* name;
  std::function<void(AcDbDxfFiler*)> write;
  std::function<Acad::ErrorStatus(AcDbDxfFiler*)> read;
};

TEST(RecordFuzz, DamagedDxfRecordsAlwaysFail) {
  // Covers four of the eight DWG cases: holes, cut planes, custom data and id arrays have no entry
  // here. There is also no pass with extreme values, only truncation and misplaced groups.
  const DxfCase cases[] = {
      {"vertex vector", [](AcDbDxfFiler* f) { someVector(0).dxfOutFields(f); },
       [](AcDbDxfFiler* f) {
         KvVector v;
         return v.dxfInFields(f);
       }},
      {"vertex list",
       [](AcDbDxfFiler* f) {
         KvObjectArray<KvVector> l;
         for (int i = 0; i < 2; ++i) l.append(someVector(i));
         l.dxfOutFields(f);
       },
       [](AcDbDxfFiler* f) {
         KvObjectArray<KvVector> l;
         return l.dxfInFields(f);
       }},
      {"cut-outs",
       [](AcDbDxfFiler* f) {
         KvObjectRecorteArray l;
         l.append(someCutOut(0));
         l.append(someCutOut(10));
         l.dxfOutFields(f);
       },
       [](AcDbDxfFiler* f) {
         KvObjectRecorteArray l;
         return l.dxfInFields(f);
       }},
      {"splits",
       [](AcDbDxfFiler* f) {
         KvObjectSplitList l;
         l.append(KvObjectSplit());
         l.dxfOutFields(f);
       },
       [](AcDbDxfFiler* f) {
         KvObjectSplitList l;
         return l.dxfInFields(f);
       }},
  };
  for (const DxfCase& c : cases) {
    SCOPED_TRACE(c.name);
    kvdb::MemoryDxfFiler good;
    c.write(&good);
    // Counts the groups of the good record. Both loops below use it as their bound, so every group
    // is once the first one cut off and once the one out of place.
    const size_t n = kvtest::dxfCodes(good).size();
    {
      kvdb::MemoryDxfFiler whole;
      kvtest::copyDxf(good, whole, n);
      ASSERT_EQ(c.read(&whole), Acad::eOk);
      // The reader must leave no group behind; otherwise cutting off the last ones would go
      // unnoticed and the truncation loop would fail for the wrong reason.
      EXPECT_TRUE(whole.atEOF());
    }
    for (size_t k = 0; k < n; ++k) {
      kvdb::MemoryDxfFiler cut;
      kvtest::copyDxf(good, cut, k);
      EXPECT_NE(c.read(&cut), Acad::eOk) << "truncated to " << k << " of " << n << " items";
    }
    for (size_t i = 0; i < n; ++i) {
      kvdb::MemoryDxfFiler wrong;
      // All n groups are copied, with the one at i altered, so the reader has to notice the group
      // itself and cannot fail merely by reaching the end early.
      kvtest::copyDxf(good, wrong, n, i);
      EXPECT_NE(c.read(&wrong), Acad::eOk) << "group " << i << " out of place";
    }
  }
}

}  // namespace
