#pragma once
// A DWG filer that keeps its items in memory: what copies, deep clones and undo records
// are made of. Each item keeps the kind it was written as, so a record read back out of
// step fails with kWrongKind instead of returning another field's bytes.
//
// Positions (seek, tell) count items, not bytes. Writing at a position before the end
// replaces that item; at the end it appends. Ids keep their stub, so a copy in the same
// process refers to the same objects; strings and bytes are copied in.
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbDwgFiler.h"

namespace kvdb {

class KVDB_API MemoryDwgFiler : public AcDbDwgFiler {
 public:
  // The statuses this filer sets of its own.
  static constexpr Acad::ErrorStatus kPastEnd = Acad::eInvalidIndex;  // read at the end, bad seek
  static constexpr Acad::ErrorStatus kWrongKind = Acad::eWrongObjectType;  // item of another kind
  static constexpr Acad::ErrorStatus kBadArgument = Acad::eInvalidInput;   // null destination ...

  explicit MemoryDwgFiler(AcDb::FilerType type = AcDb::kCopyFiler);
  ~MemoryDwgFiler() override;

  void setFilerType(AcDb::FilerType type) { m_type = type; }
  // Back to the first item, to read what was written; the status is left as it is.
  void rewind() { m_position = 0; }
  // Room for this many items before the first growth (a copy knows it writes a whole object).
  void reserve(size_t items) { m_items.reserve(items); }
  Adesk::Int64 itemCount() const { return static_cast<Adesk::Int64>(m_items.size()); }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return m_type; }
  void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = Acad::eOk; }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;

  Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
  Acad::ErrorStatus readString(AcString& value) override;
  Acad::ErrorStatus writeString(const AcString& value) override;
  Acad::ErrorStatus readString(ACHAR** value) override;
  Acad::ErrorStatus writeString(const ACHAR* value) override;
  Acad::ErrorStatus readBChunk(ads_binary* value) override;
  Acad::ErrorStatus writeBChunk(const ads_binary& value) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override;

  Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
  Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
  Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
  Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
  Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
  Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
  Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
  Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
  Acad::ErrorStatus readBool(bool* value) override;
  Acad::ErrorStatus writeBool(bool value) override;

  Acad::ErrorStatus readDouble(double* value) override;
  Acad::ErrorStatus writeDouble(double value) override;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
  Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;

  Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr byteCount) override;
  Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr byteCount) override;

  // An offset that would leave 0..itemCount() fails with kPastEnd (the status is not
  // changed) and the position stays.
  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override { return m_position; }

 private:
  enum class Kind : unsigned char {
    kInt8,
    kInt16,
    kInt32,
    kInt64,
    kUInt8,
    kUInt16,
    kUInt32,
    kUInt64,
    kBool,
    kBoolean,
    kDouble,
    kPoint2d,
    kPoint3d,
    kVector2d,
    kVector3d,
    kScale3d,
    kString,
    kBytes,
    kBChunk,
    kHandle,
    kHardOwnershipId,
    kSoftOwnershipId,
    kHardPointerId,
    kSoftPointerId,
  };
  // Texts and bytes live apart, so that the many items without them stay small: undo keeps
  // records of every object a command changed, for the whole session.
  struct Extra {
    std::wstring text;
    std::vector<unsigned char> bytes;
  };
  struct Item {
    Kind kind = Kind::kInt8;
    union Value {
      Adesk::UInt64 bits;  // integers and flags as their bit pattern; handles
      double coords[3];    // doubles, points, vectors
      ObjectStub* stub;    // ids
    } value{};
    std::unique_ptr<Extra> extra;  // strings and bytes; null when empty

    Item() = default;
    Item(Item&&) = default;
    Item& operator=(Item&&) = default;
    Item(const Item& other)
        : kind(other.kind),
          value(other.value),
          extra(other.extra ? std::make_unique<Extra>(*other.extra) : nullptr) {}
    Item& operator=(const Item& other) {
      if (this != &other) *this = Item(other);
      return *this;
    }
    const std::wstring& text() const;
    const std::vector<unsigned char>& bytes() const;
  };

  Acad::ErrorStatus put(Item item);
  Acad::ErrorStatus putBits(Kind kind, Adesk::UInt64 bits);
  Acad::ErrorStatus putCoords(Kind kind, double x, double y, double z);
  Acad::ErrorStatus putId(Kind kind, const AcDbObjectId& id);
  // The next item, when it is of that kind and the destination is given; else the status.
  Acad::ErrorStatus take(Kind kind, const void* destination, const Item*& item);
  Acad::ErrorStatus fail(Acad::ErrorStatus status);
  template <typename T>
  Acad::ErrorStatus takeBits(Kind kind, T* value);
  template <typename Id>
  Acad::ErrorStatus takeId(Kind kind, Id* id);

  std::vector<Item> m_items;
  size_t m_position = 0;
  Acad::ErrorStatus m_status = Acad::eOk;
  AcDb::FilerType m_type;
};

}  // namespace kvdb

// The memory filer as the platform hands one out to callers that copy a record through their
// own filing: an AcDbDwgFiler of the given kind, read back after seek(0, AcDb::kSeekFromStart).
// The caller deletes it.
KVDB_API AcDbDwgFiler* acdbCreateMemoryFiler(AcDb::FilerType type);
