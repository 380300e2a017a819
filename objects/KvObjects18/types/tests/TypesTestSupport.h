/*
 * Every write is stored as a repeatable closure and also passed to the in-memory base filer, so a
 * record can be read back after rewind() or replayed into a second filer with one item changed.
 * That lets a test damage any position of a record without knowing its layout. For DXF, copyDxf()
 * does the same by raising one group code. The custom-data classes need registerTestClasses() to
 * have run before anything creates them by name or casts to them.
 */
#pragma once
// Shared pieces of the member-type tests: a DWG filer that records every item it is given (its
// kind, and how to write it again whole, as another kind or with an extreme value), a DXF item
// dump, and two custom-data classes registered with the runtime.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"
#include "types/KvObjectModCData.h"

namespace kvtest {

// How a recorded item is written again.
enum class Replay { kSame, kOtherKind, kMaxValue, kMinValue };

class RecordingDwgFiler : public kvdb::MemoryDwgFiler {
 public:
  explicit RecordingDwgFiler(AcDb::FilerType type = AcDb::kFileFiler) : MemoryDwgFiler(type) {}

  struct Item {
    std::string kind;
    // The closure holds its own copy of the value, so an item can be replayed after the object
    // that wrote it is gone.
    std::function<void(AcDbDwgFiler*, Replay)> write;
    std::string text;  // kind and value, to compare two records
  };
  std::vector<Item> items;

  // Kind and value of every item, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Item& i : items) out.push_back(i.text);
    return out;
  }

  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const Item& i : items) out.push_back(i.kind);
    return out;
  }

  // A new filer, ready to read, holding items [0, upto) with item `changed` written as `how`.
  void replayInto(kvdb::MemoryDwgFiler& target, size_t upto, size_t changed = SIZE_MAX,
                  Replay how = Replay::kSame) const {
    // A limit beyond the recorded count is cut to it, and the default SIZE_MAX for the changed
    // item matches no index, so the copy is then exact. A smaller limit gives a truncated record.
    for (size_t i = 0; i < upto && i < items.size(); ++i)
      items[i].write(&target, i == changed ? how : Replay::kSame);
    target.rewind();
  }

  // integer() only records; the qualified call to the base is what stores the value for reading
  // back. The member pointer still dispatches virtually, so a replay reaches the override of
  // whichever filer it is given.
  Acad::ErrorStatus writeInt8(Adesk::Int8 v) override {
    integer("Int8", v, &AcDbDwgFiler::writeInt8);
    return MemoryDwgFiler::writeInt8(v);
  }
  Acad::ErrorStatus writeInt16(Adesk::Int16 v) override {
    integer("Int16", v, &AcDbDwgFiler::writeInt16);
    return MemoryDwgFiler::writeInt16(v);
  }
  Acad::ErrorStatus writeInt32(Adesk::Int32 v) override {
    integer("Int32", v, &AcDbDwgFiler::writeInt32);
    return MemoryDwgFiler::writeInt32(v);
  }
  Acad::ErrorStatus writeInt64(Adesk::Int64 v) override {
    integer("Int64", v, &AcDbDwgFiler::writeInt64);
    return MemoryDwgFiler::writeInt64(v);
  }
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) override {
    integer("UInt8", v, &AcDbDwgFiler::writeUInt8);
    return MemoryDwgFiler::writeUInt8(v);
  }
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) override {
    integer("UInt16", v, &AcDbDwgFiler::writeUInt16);
    return MemoryDwgFiler::writeUInt16(v);
  }
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) override {
    integer("UInt32", v, &AcDbDwgFiler::writeUInt32);
    return MemoryDwgFiler::writeUInt32(v);
  }
  Acad::ErrorStatus writeBoolean(Adesk::Boolean v) override {
    integer("Boolean", v, &AcDbDwgFiler::writeBoolean);
    return MemoryDwgFiler::writeBoolean(v);
  }
  // No value text is passed, so texts() shows only the kind; the same goes for bytes and pointer
  // ids. True serves as both extremes.
  Acad::ErrorStatus writeBool(bool v) override {
    record(
        "Bool", [v](AcDbDwgFiler* f) { f->writeBool(v); },
        [](AcDbDwgFiler* f) { f->writeBool(true); });
    return MemoryDwgFiler::writeBool(v);
  }
  // Doubles have no extreme form: asked for one, the item repeats its own value.
  Acad::ErrorStatus writeDouble(double v) override {
    record(
        "Double", [v](AcDbDwgFiler* f) { f->writeDouble(v); },
        [v](AcDbDwgFiler* f) { f->writeDouble(v); }, num(v));
    return MemoryDwgFiler::writeDouble(v);
  }
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& v) override {
    record(
        "Point2d", [v](AcDbDwgFiler* f) { f->writePoint2d(v); },
        [v](AcDbDwgFiler* f) { f->writePoint2d(v); }, num(v.x) + " " + num(v.y));
    return MemoryDwgFiler::writePoint2d(v);
  }
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& v) override {
    record(
        "Point3d", [v](AcDbDwgFiler* f) { f->writePoint3d(v); },
        [v](AcDbDwgFiler* f) { f->writePoint3d(v); }, num(v.x) + " " + num(v.y) + " " + num(v.z));
    return MemoryDwgFiler::writePoint3d(v);
  }
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& v) override {
    record(
        "Vector2d", [v](AcDbDwgFiler* f) { f->writeVector2d(v); },
        [v](AcDbDwgFiler* f) { f->writeVector2d(v); }, num(v.x) + " " + num(v.y));
    return MemoryDwgFiler::writeVector2d(v);
  }
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& v) override {
    record(
        "Vector3d", [v](AcDbDwgFiler* f) { f->writeVector3d(v); },
        [v](AcDbDwgFiler* f) { f->writeVector3d(v); }, num(v.x) + " " + num(v.y) + " " + num(v.z));
    return MemoryDwgFiler::writeVector3d(v);
  }
  Acad::ErrorStatus writeString(const ACHAR* v) override {
    // The characters are copied because the caller's pointer may not outlive the call, and null is
    // recorded as empty text. Narrowing to char for the item text is enough for plain ASCII class
    // names.
    const std::wstring text = v ? v : L"";
    record(
        "String", [text](AcDbDwgFiler* f) { f->writeString(text.c_str()); },
        [text](AcDbDwgFiler* f) { f->writeString(text.c_str()); },
        std::string(text.begin(), text.end()));
    return MemoryDwgFiler::writeString(v);
  }
  // Goes through the other overload, so the string is recorded exactly once.
  Acad::ErrorStatus writeString(const AcString& v) override { return writeString(v.kwszPtr()); }
  Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr n) override {
    // The buffer belongs to the caller, so its bytes are copied. The extreme form writes only the
    // first half, for example 4 bytes out of 8, and the reader meets a block that is too short.
    const std::vector<unsigned char> bytes(static_cast<const unsigned char*>(buffer),
                                           static_cast<const unsigned char*>(buffer) + n);
    record(
        "Bytes", [bytes](AcDbDwgFiler* f) { f->writeBytes(bytes.data(), bytes.size()); },
        [bytes](AcDbDwgFiler* f) { f->writeBytes(bytes.data(), bytes.size() / 2); });
    return MemoryDwgFiler::writeBytes(buffer, n);
  }
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override {
    record(
        "SoftPointerId", [id](AcDbDwgFiler* f) { f->writeSoftPointerId(id); },
        [id](AcDbDwgFiler* f) { f->writeSoftPointerId(id); });
    return MemoryDwgFiler::writeSoftPointerId(id);
  }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override {
    record(
        "HardPointerId", [id](AcDbDwgFiler* f) { f->writeHardPointerId(id); },
        [id](AcDbDwgFiler* f) { f->writeHardPointerId(id); });
    return MemoryDwgFiler::writeHardPointerId(id);
  }

 private:
  static std::string num(double v) {
    char buf[32];
    // Seventeen significant digits tell any two doubles apart, and the longest result, such as
    // -1.7976931348623157e+308 with 24 characters, fits the buffer.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
  }
  // A double stands in for every other kind, an Int8 for a double.
  static void otherKind(const std::string& kind, AcDbDwgFiler* f) {
    if (kind == "Double")
      f->writeInt8(1);
    else
      f->writeDouble(1.0);
  }
  Acad::ErrorStatus record(const std::string& kind, std::function<void(AcDbDwgFiler*)> same,
                           std::function<void(AcDbDwgFiler*)> extreme,
                           const std::string& value = "") {
    items.push_back({kind,
                     [kind, same, extreme](AcDbDwgFiler* f, Replay how) {
                       switch (how) {
                         case Replay::kSame:
                           same(f);
                           break;
                         case Replay::kOtherKind:
                           otherKind(kind, f);
                           break;
                         // The largest and the smallest value share one closure here; only
                         // integer() tells them apart.
                         default:
                           extreme(f);
                           break;
                       }
                     },
                     kind + " " + value});
    return Acad::eOk;
  }
  template <typename T>
  Acad::ErrorStatus integer(const char* kind, T v, Acad::ErrorStatus (AcDbDwgFiler::*w)(T)) {
    // T is deduced from the value and from the member pointer, so the two must agree exactly or
    // the call does not compile. The name is kept as a std::string because otherKind() compares it
    // by content.
    items.push_back({kind,
                     [kind = std::string(kind), v, w](AcDbDwgFiler* f, Replay how) {
                       switch (how) {
                         case Replay::kSame:
                           (f->*w)(v);
                           break;
                         case Replay::kOtherKind:
                           otherKind(kind, f);
                           break;
                         // The limits are those of the recorded type: 32767 and -32768 for an
                         // Int16, and 0 as the minimum of an unsigned one.
                         case Replay::kMaxValue:
                           (f->*w)(std::numeric_limits<T>::max());
                           break;
                         case Replay::kMinValue:
                           (f->*w)(std::numeric_limits<T>::min());
                           break;
                       }
                     },
                     std::string(kind) + " " + std::to_string(v)});
    return Acad::eOk;
  }
};

// The group codes of a DXF filer's items, read from its start.
inline std::vector<int> dxfCodes(kvdb::MemoryDxfFiler& filer) {
  // Rewinding before and after means the caller may have read any part of the filer and finds it
  // at the start again.
  filer.rewind();
  std::vector<int> codes;
  resbuf rb;
  while (filer.readItem(&rb) == Acad::eOk) codes.push_back(rb.restype);
  filer.rewind();
  return codes;
}

// A copy of the DXF items [0, upto), with item `changed` moved to the next group code of the
// same value type (so the reader meets a well-formed item it did not expect).
inline void copyDxf(kvdb::MemoryDxfFiler& from, kvdb::MemoryDxfFiler& to, size_t upto,
                    size_t changed = SIZE_MAX) {
  from.rewind();
  resbuf rb;
  // Copying ends at the limit or at the last item, whichever comes first.
  for (size_t i = 0; i < upto && from.readItem(&rb) == Acad::eOk; ++i) {
    // For example 90 becomes 91 and 10 becomes 11. The value is untouched, so only a reader that
    // checks the code notices.
    if (i == changed) rb.restype = static_cast<short>(rb.restype + 1);
    to.writeItem(rb);
  }
  from.rewind();
  to.rewind();
}

// Custom data with a record of its own: an Int32 and a Double.
class TestCData : public KvObjectModCData {
 public:
  ACRX_DECLARE_MEMBERS(TestCData);
  TestCData() = default;
  // The weight is 0.5 here but 0.0 in a default object, so a weight that was never read can be
  // told from one that was.
  explicit TestCData(int v, double d = 0.5) : value(v), weight(d) {}
  Acad::ErrorStatus dwgInFieldsCData(AcDbDwgFiler* filer) override {
    // The order must match dwgOutFieldsCData(). A failed first read ends the call, and the weight
    // keeps its old value.
    Acad::ErrorStatus es = filer->readInt32(&value);
    if (es != Acad::eOk) return es;
    return filer->readDouble(&weight);
  }
  Acad::ErrorStatus dwgOutFieldsCData(AcDbDwgFiler* filer) const override {
    filer->writeInt32(value);
    return filer->writeDouble(weight);
  }
  Adesk::Int32 value = 0;
  double weight = 0.0;
};

// Custom data that stays out of copies and clones.
class LocalCData : public TestCData {
 public:
  ACRX_DECLARE_MEMBERS(LocalCData);
  using TestCData::TestCData;
  // Zero is the answer that keeps this data out of copies; apart from that the class behaves like
  // its base.
  int saveOnCopy() const override { return 0; }
};

// Registers KvObjectModCData and the two test classes; harmless when done already.
void registerTestClasses();

// For passing a temporary by pointer within one expression.
template <class T>
const T* addressOf(const T& t) {
  // The temporary lives until the end of the full expression, so the called function must copy the
  // object and not keep the pointer.
  return &t;
}

// Gives -1 when the cast fails, so tests should store other values. A LocalCData passes the cast
// as well, being derived from TestCData.
inline int valueOf(const KvObjectModCData* data) {
  const TestCData* t = TestCData::cast(data);
  return t != nullptr ? t->value : -1;
}

}  // namespace kvtest
