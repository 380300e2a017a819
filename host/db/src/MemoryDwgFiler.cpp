/*
 * Files values into a list in memory and reads them back in the same order, checking that each
 * read asks for the kind that was written. Writes end in put and reads in take, and both move the
 * one shared position, so a caller must seek back before reading what it wrote. Numbers, points
 * and ids sit in the item itself, while texts and byte blocks sit in a separate Extra. The first
 * failure of a read or write is kept in m_status, and later reads and writes return it and do
 * nothing.
 */
#include "db/MemoryDwgFiler.h"

#include <cstring>

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"

namespace kvdb {

MemoryDwgFiler::MemoryDwgFiler(AcDb::FilerType type) : m_type(type) {}

MemoryDwgFiler::~MemoryDwgFiler() = default;

// Empty texts are filed without an Extra, so a shared empty string stands in and the caller can
// still take a reference.
const std::wstring& MemoryDwgFiler::Item::text() const {
  static const std::wstring none;
  return extra ? extra->text : none;
}
// The same arrangement as text, for empty blocks.
const std::vector<unsigned char>& MemoryDwgFiler::Item::bytes() const {
  static const std::vector<unsigned char> none;
  return extra ? extra->bytes : none;
}

// Makes the failure stick and hands it back, so that callers can fail and return in one statement.
Acad::ErrorStatus MemoryDwgFiler::fail(Acad::ErrorStatus status) {
  m_status = status;
  return status;
}

// Replaces the item at the position, or appends when the position is at the end. With five items
// and position 2, item 2 is overwritten, the position becomes 3 and the list still has five; the
// items behind it are kept.
Acad::ErrorStatus MemoryDwgFiler::put(Item item) {
  if (m_status != Acad::eOk) return m_status;
  if (m_position < m_items.size())
    m_items[m_position] = std::move(item);
  else
    m_items.push_back(std::move(item));
  ++m_position;
  return Acad::eOk;
}

// The kind is stored beside the bits because the widened value no longer shows which type it came
// from.
Acad::ErrorStatus MemoryDwgFiler::putBits(Kind kind, Adesk::UInt64 bits) {
  Item item;
  item.kind = kind;
  item.value.bits = bits;
  return put(std::move(item));
}

// Kinds with fewer than three numbers pass 0 for the rest, and their readers ignore those places.
Acad::ErrorStatus MemoryDwgFiler::putCoords(Kind kind, double x, double y, double z) {
  Item item;
  item.kind = kind;
  item.value.coords[0] = x;
  item.value.coords[1] = y;
  item.value.coords[2] = z;
  return put(std::move(item));
}

Acad::ErrorStatus MemoryDwgFiler::putId(Kind kind, const AcDbObjectId& id) {
  Item item;
  item.kind = kind;
  // The stub pointer itself is kept, not a handle, so the item has meaning only while that stub
  // exists.
  item.value.stub = id.stub();
  return put(std::move(item));
}

// The common gate of the reads. The destination is only tested for null, never written, and on
// failure neither the position nor item changes. The item returned points into m_items, so it must
// be used before the next put, which may overwrite or move it.
Acad::ErrorStatus MemoryDwgFiler::take(Kind kind, const void* destination, const Item*& item) {
  if (m_status != Acad::eOk) return m_status;
  if (!destination) return fail(kBadArgument);
  if (m_position >= m_items.size()) return fail(kPastEnd);
  // Kinds must match exactly: a value written as Int16 and read as Int32 fails, even though it
  // would fit.
  if (m_items[m_position].kind != kind) return fail(kWrongKind);
  item = &m_items[m_position++];
  return Acad::eOk;
}

template <typename T>
Acad::ErrorStatus MemoryDwgFiler::takeBits(Kind kind, T* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(kind, value, item);
  // The cast keeps the low bits. An Int16 of -2 was widened to 0xFFFFFFFFFFFFFFFE; its low 16
  // bits, 0xFFFE, are -2 again.
  if (es == Acad::eOk) *value = static_cast<T>(item->value.bits);
  return es;
}

template <typename Id>
Acad::ErrorStatus MemoryDwgFiler::takeId(Kind kind, Id* id) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(kind, id, item);
  // Goes through a plain AcDbObjectId, from which each of the typed ids can be assigned.
  if (es == Acad::eOk) *id = AcDbObjectId(item->value.stub);
  return es;
}

// ---- Ids and handles -------------------------------------------------------------------

Acad::ErrorStatus MemoryDwgFiler::readHardOwnershipId(AcDbHardOwnershipId* id) {
  // The four sorts of id are stored alike and differ in kind alone, which is what stops an
  // ownership id from being read back as a pointer.
  return takeId(Kind::kHardOwnershipId, id);
}
Acad::ErrorStatus MemoryDwgFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id) {
  return putId(Kind::kHardOwnershipId, id);
}
Acad::ErrorStatus MemoryDwgFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id) {
  return takeId(Kind::kSoftOwnershipId, id);
}
Acad::ErrorStatus MemoryDwgFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id) {
  return putId(Kind::kSoftOwnershipId, id);
}
Acad::ErrorStatus MemoryDwgFiler::readHardPointerId(AcDbHardPointerId* id) {
  return takeId(Kind::kHardPointerId, id);
}
Acad::ErrorStatus MemoryDwgFiler::writeHardPointerId(const AcDbHardPointerId& id) {
  return putId(Kind::kHardPointerId, id);
}
Acad::ErrorStatus MemoryDwgFiler::readSoftPointerId(AcDbSoftPointerId* id) {
  return takeId(Kind::kSoftPointerId, id);
}
Acad::ErrorStatus MemoryDwgFiler::writeSoftPointerId(const AcDbSoftPointerId& id) {
  return putId(Kind::kSoftPointerId, id);
}

// Does not use takeBits, because the handle is built from the 64 bits rather than cast to a
// narrower integer.
Acad::ErrorStatus MemoryDwgFiler::readAcDbHandle(AcDbHandle* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kHandle, value, item);
  if (es == Acad::eOk) *value = AcDbHandle(item->value.bits);
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeAcDbHandle(const AcDbHandle& value) {
  Item item;
  item.kind = Kind::kHandle;
  item.value.bits = static_cast<Adesk::UInt64>(value);
  return put(std::move(item));
}

// ---- Integers and flags ----------------------------------------------------------------

Acad::ErrorStatus MemoryDwgFiler::readInt8(Adesk::Int8* value) {
  return takeBits(Kind::kInt8, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeInt8(Adesk::Int8 value) {
  // Negative values are sign-extended here, and takeBits cuts the extra bits off again.
  return putBits(Kind::kInt8, static_cast<Adesk::UInt64>(value));
}
Acad::ErrorStatus MemoryDwgFiler::readInt16(Adesk::Int16* value) {
  return takeBits(Kind::kInt16, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeInt16(Adesk::Int16 value) {
  return putBits(Kind::kInt16, static_cast<Adesk::UInt64>(value));
}
Acad::ErrorStatus MemoryDwgFiler::readInt32(Adesk::Int32* value) {
  return takeBits(Kind::kInt32, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeInt32(Adesk::Int32 value) {
  return putBits(Kind::kInt32, static_cast<Adesk::UInt64>(value));
}
Acad::ErrorStatus MemoryDwgFiler::readInt64(Adesk::Int64* value) {
  return takeBits(Kind::kInt64, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeInt64(Adesk::Int64 value) {
  return putBits(Kind::kInt64, static_cast<Adesk::UInt64>(value));
}
Acad::ErrorStatus MemoryDwgFiler::readUInt8(Adesk::UInt8* value) {
  return takeBits(Kind::kUInt8, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeUInt8(Adesk::UInt8 value) {
  // Unsigned values widen with zeros, so no cast is needed.
  return putBits(Kind::kUInt8, value);
}
Acad::ErrorStatus MemoryDwgFiler::readUInt16(Adesk::UInt16* value) {
  return takeBits(Kind::kUInt16, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeUInt16(Adesk::UInt16 value) {
  return putBits(Kind::kUInt16, value);
}
Acad::ErrorStatus MemoryDwgFiler::readUInt32(Adesk::UInt32* value) {
  return takeBits(Kind::kUInt32, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeUInt32(Adesk::UInt32 value) {
  return putBits(Kind::kUInt32, value);
}
Acad::ErrorStatus MemoryDwgFiler::readUInt64(Adesk::UInt64* value) {
  return takeBits(Kind::kUInt64, value);
}
Acad::ErrorStatus MemoryDwgFiler::writeUInt64(Adesk::UInt64 value) {
  return putBits(Kind::kUInt64, value);
}

Acad::ErrorStatus MemoryDwgFiler::readBoolean(Adesk::Boolean* value) {
  return takeBits(Kind::kBoolean, value);
}
// Kept as given: a Boolean is an int, and a record may file any value in it.
Acad::ErrorStatus MemoryDwgFiler::writeBoolean(Adesk::Boolean value) {
  // A negative value survives as well: it is sign-extended here and cut back to the same int in
  // readBoolean.
  return putBits(Kind::kBoolean, static_cast<Adesk::UInt64>(value));
}
Acad::ErrorStatus MemoryDwgFiler::readBool(bool* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kBool, value, item);
  // Compared with 0 rather than cast, so the result is a proper true or false.
  if (es == Acad::eOk) *value = item->value.bits != 0;
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeBool(bool value) {
  // Has a kind of its own, so a bool cannot be read with readBoolean, nor the other way round.
  return putBits(Kind::kBool, value ? 1 : 0);
}

// ---- Doubles and geometry --------------------------------------------------------------

Acad::ErrorStatus MemoryDwgFiler::readDouble(double* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kDouble, value, item);
  // A double uses the first coordinate, not the integer bits, so it is never converted on the way.
  if (es == Acad::eOk) *value = item->value.coords[0];
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeDouble(double value) {
  return putCoords(Kind::kDouble, value, 0, 0);
}

Acad::ErrorStatus MemoryDwgFiler::readPoint2d(AcGePoint2d* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kPoint2d, value, item);
  // Only two coordinates are read; the third was filed as 0.
  if (es == Acad::eOk) value->set(item->value.coords[0], item->value.coords[1]);
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writePoint2d(const AcGePoint2d& value) {
  return putCoords(Kind::kPoint2d, value.x, value.y, 0);
}
Acad::ErrorStatus MemoryDwgFiler::readPoint3d(AcGePoint3d* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kPoint3d, value, item);
  if (es == Acad::eOk)
    value->set(item->value.coords[0], item->value.coords[1], item->value.coords[2]);
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writePoint3d(const AcGePoint3d& value) {
  return putCoords(Kind::kPoint3d, value.x, value.y, value.z);
}
Acad::ErrorStatus MemoryDwgFiler::readVector2d(AcGeVector2d* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kVector2d, value, item);
  // Points and vectors hold the same numbers but differ in kind, so reading one where the other
  // was written fails.
  if (es == Acad::eOk) *value = AcGeVector2d(item->value.coords[0], item->value.coords[1]);
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeVector2d(const AcGeVector2d& value) {
  return putCoords(Kind::kVector2d, value.x, value.y, 0);
}
Acad::ErrorStatus MemoryDwgFiler::readVector3d(AcGeVector3d* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kVector3d, value, item);
  if (es == Acad::eOk)
    *value = AcGeVector3d(item->value.coords[0], item->value.coords[1], item->value.coords[2]);
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeVector3d(const AcGeVector3d& value) {
  return putCoords(Kind::kVector3d, value.x, value.y, value.z);
}

Acad::ErrorStatus MemoryDwgFiler::readScale3d(AcGeScale3d* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kScale3d, value, item);
  if (es == Acad::eOk)
    *value = AcGeScale3d(item->value.coords[0], item->value.coords[1], item->value.coords[2]);
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeScale3d(const AcGeScale3d& value) {
  // The three factors take the places of x, y and z, and readScale3d takes them back in that
  // order.
  return putCoords(Kind::kScale3d, value.sx, value.sy, value.sz);
}

// ---- Texts and bytes -------------------------------------------------------------------

Acad::ErrorStatus MemoryDwgFiler::readString(AcString& value) {
  const Item* item = nullptr;
  // The address of a reference is not null, so only the status, the end of the list or the kind
  // can make this fail.
  const Acad::ErrorStatus es = take(Kind::kString, &value, item);
  if (es == Acad::eOk) value = AcString(std::wstring_view(item->text()));
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeString(const AcString& value) {
  // Both forms of writeString file the same kind of item, so either form of readString can read
  // it.
  return writeString(value.kwszPtr());
}

// The caller receives a new array and must release it with delete[]. On failure *value is left
// untouched. A text filed as null comes back as an empty string, not as null.
Acad::ErrorStatus MemoryDwgFiler::readString(ACHAR** value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kString, value, item);
  if (es != Acad::eOk) return es;
  // One more than the length, for the terminator, which the copy below brings along.
  ACHAR* copy = new ACHAR[item->text().size() + 1];
  std::wmemcpy(copy, item->text().c_str(), item->text().size() + 1);
  *value = copy;
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeString(const ACHAR* value) {
  Item item;
  item.kind = Kind::kString;
  // Null and empty texts get no Extra, but the item is still filed, so later fields keep their
  // places.
  if (value && *value) item.extra = std::make_unique<Extra>(Extra{value, {}});
  return put(std::move(item));
}

// The caller owns the new buffer and releases it with delete[]. Whatever value->buf pointed to
// before is overwritten, not freed.
Acad::ErrorStatus MemoryDwgFiler::readBChunk(ads_binary* value) {
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kBChunk, value, item);
  if (es != Acad::eOk) return es;
  // The length fits, because writeBChunk took it from a short in the first place.
  value->clen = static_cast<short>(item->bytes().size());
  // An empty chunk comes back with length 0 and a null buffer.
  value->buf = nullptr;
  if (!item->bytes().empty()) {
    value->buf = new char[item->bytes().size()];
    std::memcpy(value->buf, item->bytes().data(), item->bytes().size());
  }
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeBChunk(const ads_binary& value) {
  // Tested before the arguments, so that a bad argument cannot replace an earlier failure.
  if (m_status != Acad::eOk) return m_status;
  // A null buffer is accepted only with length 0.
  if (value.clen < 0 || (value.clen > 0 && !value.buf)) return fail(kBadArgument);
  Item item;
  item.kind = Kind::kBChunk;
  if (value.buf && value.clen > 0)
    item.extra = std::make_unique<Extra>(
        Extra{{}, std::vector<unsigned char>(value.buf, value.buf + value.clen)});
  return put(std::move(item));
}

Acad::ErrorStatus MemoryDwgFiler::readBytes(void* buffer, Adesk::UIntPtr byteCount) {
  if (m_status != Acad::eOk) return m_status;
  // A block must be read in the size it was written: 8 bytes filed and 16 asked for gives
  // kWrongKind, with the position unmoved. The end of the list and other kinds are left for take
  // to report.
  if (m_position < m_items.size() && m_items[m_position].kind == Kind::kBytes &&
      m_items[m_position].bytes().size() != byteCount)
    return fail(kWrongKind);  // a block of another size is another field
  const Item* item = nullptr;
  const Acad::ErrorStatus es = take(Kind::kBytes, byteCount > 0 ? buffer : this, item);
  if (es == Acad::eOk && byteCount > 0) std::memcpy(buffer, item->bytes().data(), byteCount);
  return es;
}
Acad::ErrorStatus MemoryDwgFiler::writeBytes(const void* buffer, Adesk::UIntPtr byteCount) {
  if (m_status != Acad::eOk) return m_status;
  if (!buffer && byteCount > 0) return fail(kBadArgument);
  Item item;
  item.kind = Kind::kBytes;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  // An empty block has no Extra but still takes a place in the list, and must be read with a count
  // of 0.
  if (byteCount > 0)
    item.extra =
        std::make_unique<Extra>(Extra{{}, std::vector<unsigned char>(bytes, bytes + byteCount)});
  return put(std::move(item));
}

// ---- Position --------------------------------------------------------------------------

Acad::ErrorStatus MemoryDwgFiler::seek(Adesk::Int64 offset, int method) {
  // Positions count items, not bytes. A refused seek returns its status without going through
  // fail, so the position stays and later reads and writes still work. Nor does a good seek clear
  // a failure already kept.
  Adesk::Int64 base = 0;
  switch (method) {
    case AcDb::kSeekFromStart:
      base = 0;
      break;
    case AcDb::kSeekFromCurrent:
      base = static_cast<Adesk::Int64>(m_position);
      break;
    case AcDb::kSeekFromEnd:
      base = itemCount();
      break;
    default:
      return kBadArgument;
  }
  // Compared without adding base and offset first, since that sum could overflow. From position 3
  // of five items, offsets -3 to 2 are allowed; 2 gives position 5, the end, where the next write
  // appends.
  if (offset < -base || offset > itemCount() - base) return kPastEnd;
  m_position = static_cast<size_t>(base + offset);
  return Acad::eOk;
}

}  // namespace kvdb

// The caller owns the filer and deletes it.
AcDbDwgFiler* acdbCreateMemoryFiler(AcDb::FilerType type) { return new kvdb::MemoryDwgFiler(type); }
