/*
 * Supplies protocol tests with a rectangle whose cropping lists can be filled by hand, a
 * one-integer payload for modifiers, and a suite setup that registers them with the runtime.
 */
#pragma once
// A test member whose every filed field can be set, and custom data for its modifiers.
#include "tests/KvObjectTestSupport.h"
#include "types/KvObjectModCData.h"

class KvNoteCData : public KvObjectModCData {
 public:
  ACRX_DECLARE_MEMBERS(KvNoteCData);
  KvNoteCData() = default;
  explicit KvNoteCData(Adesk::Int32 v) : value(v) {}
  Acad::ErrorStatus dwgInFieldsCData(AcDbDwgFiler* f) override { return f->readInt32(&value); }
  Acad::ErrorStatus dwgOutFieldsCData(AcDbDwgFiler* f) const override {
    return f->writeInt32(value);
  }
  Adesk::Int32 value = 0;
};

// Null or data of another class gives -1, so a note that really holds -1 cannot be told apart from
// a missing one.
inline Adesk::Int32 noteOf(const KvObjectModCData* d) {
  const KvNoteCData* n = KvNoteCData::cast(d);
  return n != nullptr ? n->value : -1;
}

class KvFullRect : public KvTestRect {
 public:
  ACRX_DECLARE_MEMBERS(KvFullRect);
  KvFullRect() = default;
  KvFullRect(double w, double h) : KvTestRect(w, h) {}
  // The three arrays are parallel: one index describes one cropping, so they have to grow
  // together. The mark is 1 for each entry added here.
  void addCropping(const AcDbObjectId& id, int mode) {
    m_croppingIds.append(id);
    m_croppingModes.append(mode);
    m_croppingMarks.append(1);
  }
  const AcArray<AcDbObjectId>& croppingIds() const { return m_croppingIds; }
  const AcArray<int>& croppingModes() const { return m_croppingModes; }
  const AcArray<int>& croppingMarks() const { return m_croppingMarks; }
};

class KvProtocolTest : public KvObjectTest {
 protected:
  // Parents are registered before the classes derived from them. The hierarchy is built last,
  // because casts rely on it knowing the new classes.
  static void SetUpTestSuite() {
    KvObjectTest::SetUpTestSuite();
    KvObjectModCData::rxInit();
    KvNoteCData::rxInit();
    KvFullRect::rxInit();
    acrxBuildClassHierarchy();
  }
};
