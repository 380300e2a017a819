// The host's drawing file: a header, the class table and every object through its DWG
// record, written by a byte filer that tags each item with its kind, closed by a checksum.
// Reading builds a whole new store and swaps it in only when everything was read, so a
// bad file leaves the database as it was.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "db/AcDbLayout.h"
#include "db/FileAccess.h"
#include "db/AcDbProxy.h"
#include "ge/AcGeScale3d.h"
#include "db/AcDbSymbolTable.h"
#include "src/DbInternal.h"
#include "src/EntityCommon.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject, 0)
ACRX_CONS_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, 0)

namespace kvdb {

namespace {

// The array is exactly eight bytes and holds a zero inside, so it is no C string. Code that writes
// or compares it must go by sizeof, as the std::string(pointer, size) and memcmp uses below do.
constexpr char kMagic[8] = {'K', 'V', 'D', 'R', 'A', 'W', '\0', '\1'};
// 2: layers keep their true colours. 3: entities keep their transparency. 4: hatches keep
// both their pattern scale and space. 5: the header's dimension values, apart from the current
// style's, and dimension styles keep DIMDLE. Files of the earlier formats still read.
constexpr Adesk::UInt32 kFormatVersion = 5;
// Together with kFormatVersion this bounds what readDwgFile accepts. Raising it would turn away
// drawings that open today.
constexpr Adesk::UInt32 kOldestFormatVersion = 1;

// Mixes in one byte at a time, with 32-bit wraparound, so the order of the bytes matters as well
// as their values. The cast to unsigned char keeps bytes above 127 from being sign-extended, which
// would give other sums on platforms where char is unsigned.
Adesk::UInt32 checksum(const char* data, size_t size) {
  Adesk::UInt32 h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 16777619u;
  return h;
}

// These numbers go into the file as the byte before each item, so they are part of the format. A
// new kind belongs at the end: one put in between would shift the ones after it (kDouble is 11,
// kPoint3d 13, kString 17), and files already written would then fail as the wrong kind.
enum class Tag : unsigned char {
  kInt8 = 1,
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
  kHardOwnership,
  kSoftOwnership,
  kHardPointer,
  kSoftPointer,
};

}  // namespace

// Items as tag byte and little-endian value. Reading checks every tag and length against
// what is left, so a short or damaged record fails with a status instead of reading on.
class ByteDwgFiler : public AcDbDwgFiler {
 public:
  // Two ways for a record to fail: kTruncated when fewer bytes are left than an item needs,
  // kWrongKind when the tag is not the one asked for. The latter also serves for a byte block
  // whose length differs from the buffer it should fill.
  static constexpr Acad::ErrorStatus kTruncated = Acad::eEndOfFile;
  static constexpr Acad::ErrorStatus kWrongKind = Acad::eWrongObjectType;

  // A writer: ids are written as handles of db.
  explicit ByteDwgFiler(AcDbDatabase* db) : m_db(db) {}
  // A reader over bytes: handles become ids of db (made when new).
  ByteDwgFiler(AcDbDatabase* db, const char* data, size_t size)
      : m_db(db), m_in(data), m_size(size), m_reading(true) {}

  const std::string& bytes() const { return m_out; }
  // Moves the buffer out instead of copying a whole drawing. The filer is finished after this,
  // unless restart gives it a defined empty buffer again.
  std::string takeBytes() { return std::move(m_out); }
  // Records of older formats answer an older version: they leave out what came later.
  void setFormatVersion(Adesk::UInt32 version) { m_format = version; }
  // The base class answers the newest version, which is then lowered by the record's format: 1
  // gives 1021, 2 gives 1024 and 3 gives 1027. Format 4 keeps the base's version and differs from
  // 5 only in the maintenance release, which is set for every format below 5. An object's
  // dwgInFields can ask this to know which fields its record has.
  Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& version,
                               AcDb::MaintenanceReleaseVersion& maintenance) const override {
    AcDbDwgFiler::dwgVersion(version, maintenance);
    if (m_format < 2)
      version = AcDb::kDHL_1021;
    else if (m_format < 3)
      version = AcDb::kDHL_1024;
    else if (m_format < 4)
      version = AcDb::kDHL_1027;
    if (m_format < 5) maintenance = AcDb::kMRelease0;
    return Acad::eOk;
  }
  // A writer starts a new record, keeping its buffer.
  void restart() {
    // The status is cleared with the bytes; otherwise one failed record would make each later
    // write return the old error without writing.
    m_out.clear();
    m_status = Acad::eOk;
  }
  // Reading code holds counts and lengths against this before it allocates or advances. A writer
  // has nothing to read, so it answers 0.
  size_t remaining() const { return m_reading ? m_size - m_pos : 0; }
  // The bytes from here to the end of a record being read.
  std::string takeRest() {
    // Moving to the end matters as much as the copy: remaining() is then 0, and the record counts
    // as read in full.
    std::string rest(m_in + m_pos, m_size - m_pos);
    m_pos = m_size;
    return rest;
  }
  // Adds no tag or length. It is meant for text that is already a run of tagged items, or for the
  // file's magic, which comes before any item.
  void putRaw(const std::string& bytes) { m_out += bytes; }
  void reserve(size_t bytes) { m_out.reserve(bytes); }
  // Reads a block of bytes in place: the data stays in the reader's buffer.
  Acad::ErrorStatus viewBytes(const char*& data, size_t& size) {
    // Reads the same layout that writeBytes makes: tag, 32-bit count, bytes. The pointer handed
    // out stays good only as long as the buffer given to the constructor.
    if (const auto es = begin(Tag::kBytes); es != Acad::eOk) return es;
    Adesk::UInt32 count = 0;
    if (!take(&count, 4) || remaining() < count) return fail(kTruncated);
    data = m_in + m_pos;
    size = count;
    m_pos += count;
    return Acad::eOk;
  }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = Acad::eOk; }

  // Each kind of reference has its own tag though all of them hold the same eight-byte handle. A
  // class that reads a pointer where it wrote an ownership therefore fails at that item instead of
  // carrying on with the wrong relation.
  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override {
    return readId(Tag::kHardOwnership, id);
  }
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override {
    return writeId(Tag::kHardOwnership, id);
  }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override {
    return readId(Tag::kSoftOwnership, id);
  }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override {
    return writeId(Tag::kSoftOwnership, id);
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override {
    return readId(Tag::kHardPointer, id);
  }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override {
    return writeId(Tag::kHardPointer, id);
  }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override {
    return readId(Tag::kSoftPointer, id);
  }
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override {
    return writeId(Tag::kSoftPointer, id);
  }

  Acad::ErrorStatus readInt8(Adesk::Int8* v) override { return readPlain(Tag::kInt8, v); }
  Acad::ErrorStatus writeInt8(Adesk::Int8 v) override { return writePlain(Tag::kInt8, v); }
  Acad::ErrorStatus readInt16(Adesk::Int16* v) override { return readPlain(Tag::kInt16, v); }
  Acad::ErrorStatus writeInt16(Adesk::Int16 v) override { return writePlain(Tag::kInt16, v); }
  Acad::ErrorStatus readInt32(Adesk::Int32* v) override { return readPlain(Tag::kInt32, v); }
  Acad::ErrorStatus writeInt32(Adesk::Int32 v) override { return writePlain(Tag::kInt32, v); }
  Acad::ErrorStatus readInt64(Adesk::Int64* v) override { return readPlain(Tag::kInt64, v); }
  Acad::ErrorStatus writeInt64(Adesk::Int64 v) override { return writePlain(Tag::kInt64, v); }
  Acad::ErrorStatus readUInt8(Adesk::UInt8* v) override { return readPlain(Tag::kUInt8, v); }
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 v) override { return writePlain(Tag::kUInt8, v); }
  Acad::ErrorStatus readUInt16(Adesk::UInt16* v) override { return readPlain(Tag::kUInt16, v); }
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 v) override { return writePlain(Tag::kUInt16, v); }
  Acad::ErrorStatus readUInt32(Adesk::UInt32* v) override { return readPlain(Tag::kUInt32, v); }
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 v) override { return writePlain(Tag::kUInt32, v); }
  Acad::ErrorStatus readUInt64(Adesk::UInt64* v) override { return readPlain(Tag::kUInt64, v); }
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 v) override { return writePlain(Tag::kUInt64, v); }
  // Kept as a 32-bit integer, five bytes with its tag, and brought to 0 or 1 both ways. The value
  // is read into a local first, so a null v is accepted here: the item is consumed and dropped.
  // The plain readers fail on null before they consume anything.
  Acad::ErrorStatus readBoolean(Adesk::Boolean* v) override {
    Adesk::Int32 x = 0;
    const auto es = readPlain(Tag::kBoolean, &x);
    if (es == Acad::eOk && v) *v = x ? Adesk::kTrue : Adesk::kFalse;
    return es;
  }
  Acad::ErrorStatus writeBoolean(Adesk::Boolean v) override {
    return writePlain(Tag::kBoolean, Adesk::Int32(v ? 1 : 0));
  }
  Acad::ErrorStatus readBool(bool* v) override {
    Adesk::UInt8 x = 0;
    const auto es = readPlain(Tag::kBool, &x);
    if (es == Acad::eOk && v) *v = x != 0;
    return es;
  }
  Acad::ErrorStatus writeBool(bool v) override {
    return writePlain(Tag::kBool, Adesk::UInt8(v ? 1 : 0));
  }
  Acad::ErrorStatus readDouble(double* v) override { return readPlain(Tag::kDouble, v); }
  Acad::ErrorStatus writeDouble(double v) override { return writePlain(Tag::kDouble, v); }
  Acad::ErrorStatus readPoint2d(AcGePoint2d* v) override {
    // A null v becomes a null x, which readCoords refuses before it touches the record.
    return readCoords(Tag::kPoint2d, 2, v ? &v->x : nullptr, v ? &v->y : nullptr, nullptr);
  }
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& v) override {
    return writeCoords(Tag::kPoint2d, 2, v.x, v.y, 0);
  }
  Acad::ErrorStatus readPoint3d(AcGePoint3d* v) override {
    return readCoords(Tag::kPoint3d, 3, v ? &v->x : nullptr, v ? &v->y : nullptr,
                      v ? &v->z : nullptr);
  }
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& v) override {
    return writeCoords(Tag::kPoint3d, 3, v.x, v.y, v.z);
  }
  Acad::ErrorStatus readVector2d(AcGeVector2d* v) override {
    return readCoords(Tag::kVector2d, 2, v ? &v->x : nullptr, v ? &v->y : nullptr, nullptr);
  }
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& v) override {
    return writeCoords(Tag::kVector2d, 2, v.x, v.y, 0);
  }
  Acad::ErrorStatus readVector3d(AcGeVector3d* v) override {
    return readCoords(Tag::kVector3d, 3, v ? &v->x : nullptr, v ? &v->y : nullptr,
                      v ? &v->z : nullptr);
  }
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& v) override {
    return writeCoords(Tag::kVector3d, 3, v.x, v.y, v.z);
  }
  Acad::ErrorStatus readScale3d(AcGeScale3d* v) override {
    return readCoords(Tag::kScale3d, 3, v ? &v->sx : nullptr, v ? &v->sy : nullptr,
                      v ? &v->sz : nullptr);
  }
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& v) override {
    return writeCoords(Tag::kScale3d, 3, v.sx, v.sy, v.sz);
  }

  // The text is built in m_text and handed over only on success, so a failed read leaves the
  // caller's value as it was.
  Acad::ErrorStatus readString(AcString& value) override {
    const auto es = readText(m_text);
    if (es == Acad::eOk) value = AcString(std::wstring_view(m_text));
    return es;
  }
  Acad::ErrorStatus writeString(const AcString& value) override {
    return writeText(value.kwszPtr());
  }
  // The text gets new storage from newText and the pointer is simply overwritten. Whatever it
  // pointed to before is not released here, so the caller must not pass the only pointer to a text
  // it still owns.
  Acad::ErrorStatus readString(ACHAR** value) override {
    if (!value) return fail(Acad::eInvalidInput);
    const auto es = readText(m_text);
    if (es == Acad::eOk) *value = newText(m_text.c_str());
    return es;
  }
  Acad::ErrorStatus writeString(const ACHAR* value) override {
    return writeText(value ? value : L"");
  }

  // The buffer comes from new[] and passes to the caller; an empty chunk gives a null buffer and
  // length 0. On failure the caller's struct is not touched.
  Acad::ErrorStatus readBChunk(ads_binary* value) override {
    if (!value) return fail(Acad::eInvalidInput);
    std::string bytes;
    const auto es = readBlob(Tag::kBChunk, bytes);
    if (es != Acad::eOk) return es;
    value->clen = static_cast<short>(bytes.size());
    value->buf = bytes.empty() ? nullptr : new char[bytes.size()];
    if (!bytes.empty()) memcpy(value->buf, bytes.data(), bytes.size());
    return Acad::eOk;
  }
  Acad::ErrorStatus writeBChunk(const ads_binary& value) override {
    // A negative length is written as an empty chunk. Converted to size_t unchecked it would
    // become an enormous count.
    const size_t n = value.clen > 0 ? static_cast<size_t>(value.clen) : 0;
    return writeBlob(Tag::kBChunk, value.buf, n);
  }
  // The block goes through a temporary, so the caller's buffer is written only when the stored
  // length is exactly byteCount. A record with 12 bytes where 16 are asked for fails and leaves
  // the buffer alone.
  Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr byteCount) override {
    if (!buffer) return fail(Acad::eInvalidInput);
    std::string bytes;
    const auto es = readBlob(Tag::kBytes, bytes);
    if (es != Acad::eOk) return es;
    if (bytes.size() != byteCount) return fail(kWrongKind);
    memcpy(buffer, bytes.data(), byteCount);
    return Acad::eOk;
  }
  Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr byteCount) override {
    if (!buffer && byteCount) return fail(Acad::eInvalidInput);
    return writeBlob(Tag::kBytes, buffer, byteCount);
  }
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) override {
    Adesk::UInt64 raw = 0;
    const auto es = readPlain(Tag::kHandle, &raw);
    if (es == Acad::eOk && value) *value = AcDbHandle(raw);
    return es;
  }
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override {
    return writePlain(Tag::kHandle, static_cast<Adesk::UInt64>(value));
  }

  // Positions from 0 up to and including the size are allowed, so a seek to the very end succeeds.
  // One outside that range returns eInvalidIndex and leaves both the position and the filer's
  // status as they were, so reading can go on.
  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override {
    const Adesk::Int64 size = static_cast<Adesk::Int64>(m_reading ? m_size : m_out.size());
    const Adesk::Int64 base = method == AcDb::kSeekFromStart ? 0
                              : method == AcDb::kSeekFromEnd ? size
                                                             : static_cast<Adesk::Int64>(m_pos);
    const Adesk::Int64 target = base + offset;
    if (target < 0 || target > size) return Acad::eInvalidIndex;
    m_pos = static_cast<size_t>(target);
    return Acad::eOk;
  }
  Adesk::Int64 tell() const override {
    return static_cast<Adesk::Int64>(m_reading ? m_pos : m_out.size());
  }

 private:
  // The first error stays, whatever fails after it, and begin and beginWrite refuse to go on while
  // it is set. That is why callers can run through a list of reads or writes without looking at
  // each result and test filerStatus() once at the end.
  Acad::ErrorStatus fail(Acad::ErrorStatus es) {
    if (m_status == Acad::eOk) m_status = es;
    return es;
  }
  void put(const void* data, size_t n) { m_out.append(static_cast<const char*>(data), n); }
  // Depends on m_pos never passing m_size, so the subtraction cannot wrap. Comparing what is left,
  // rather than m_pos + n, also keeps a huge n from overflowing the sum.
  bool take(void* data, size_t n) {
    if (m_size - m_pos < n) return false;
    memcpy(data, m_in + m_pos, n);
    m_pos += n;
    return true;
  }
  // Every tagged read starts here. An earlier error or a filer made for writing stops it before a
  // byte is consumed.
  Acad::ErrorStatus begin(Tag tag) {
    if (m_status != Acad::eOk) return m_status;
    if (!m_reading) return fail(Acad::eIsWriting);
    unsigned char t = 0;
    if (!take(&t, 1)) return fail(kTruncated);
    if (t != static_cast<unsigned char>(tag)) {
      // Steps back onto the tag, so after a mismatch tell() gives the place of the item that did
      // not fit, not the byte after it.
      --m_pos;
      return fail(kWrongKind);
    }
    return Acad::eOk;
  }
  Acad::ErrorStatus beginWrite(Tag tag) {
    if (m_status != Acad::eOk) return m_status;
    if (m_reading) return fail(Acad::eIsReading);
    const unsigned char t = static_cast<unsigned char>(tag);
    put(&t, 1);
    return Acad::eOk;
  }
  // Copies the value's bytes as they lie in memory, which is the little-endian form of the file
  // only on a little-endian machine. The result goes through a local, so *value changes only when
  // all of it was there.
  template <class T>
  Acad::ErrorStatus readPlain(Tag tag, T* value) {
    if (!value) return fail(Acad::eInvalidInput);
    if (const auto es = begin(tag); es != Acad::eOk) return es;
    T v{};
    if (!take(&v, sizeof v)) return fail(kTruncated);
    *value = v;
    return Acad::eOk;
  }
  // The type of the argument decides how many bytes go out: an Int16 takes three with its tag, a
  // double nine. Callers must pass the exact width the matching reader uses, hence the casts in
  // writeBoolean and writeBool.
  template <class T>
  Acad::ErrorStatus writePlain(Tag tag, T value) {
    if (const auto es = beginWrite(tag); es != Acad::eOk) return es;
    put(&value, sizeof value);
    return Acad::eOk;
  }
  // Serves points, vectors and scales of two or three doubles, 16 or 24 bytes after the tag. A
  // null z means a two-dimensional item; x stands for the whole target in the null check, as
  // callers pass all of its coordinates or none.
  Acad::ErrorStatus readCoords(Tag tag, int n, double* x, double* y, double* z) {
    if (!x) return fail(Acad::eInvalidInput);
    if (const auto es = begin(tag); es != Acad::eOk) return es;
    double v[3] = {0, 0, 0};
    if (!take(v, sizeof(double) * static_cast<size_t>(n))) return fail(kTruncated);
    *x = v[0];
    *y = v[1];
    if (z) *z = v[2];
    return Acad::eOk;
  }
  Acad::ErrorStatus writeCoords(Tag tag, int n, double x, double y, double z) {
    if (const auto es = beginWrite(tag); es != Acad::eOk) return es;
    const double v[3] = {x, y, z};
    put(v, sizeof(double) * static_cast<size_t>(n));
    return Acad::eOk;
  }
  Acad::ErrorStatus readText(std::wstring& text) {
    if (const auto es = begin(Tag::kString); es != Acad::eOk) return es;
    Adesk::UInt32 count = 0;
    // Divides what is left instead of multiplying the count, so a damaged count cannot overflow.
    // With 10 bytes left 10 / 4 is 2, so a count of 3 fails here, before the resize would ask for
    // room.
    if (!take(&count, 4) || remaining() / 4 < count) return fail(kTruncated);
    text.resize(count);
    const char* units = m_in + m_pos;
    m_pos += 4 * static_cast<size_t>(count);
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      Adesk::UInt32 unit = 0;
      memcpy(&unit, units + 4 * static_cast<size_t>(i), 4);
      // A zero would cut the text short wherever it is later used as a C string, and 0x10FFFF is
      // the last Unicode code point. The text is half filled at this point, so callers use it only
      // when eOk comes back.
      if (unit == 0 || unit > 0x10FFFF) return fail(Acad::eInvalidInput);
      text[i] = static_cast<wchar_t>(unit);
    }
    return Acad::eOk;
  }
  // Characters go out as four bytes each whatever the width of wchar_t, so the layout does not
  // depend on the platform's. The length is taken up to the terminator, so no zero is written that
  // readText would then refuse.
  Acad::ErrorStatus writeText(const ACHAR* text) {
    if (const auto es = beginWrite(Tag::kString); es != Acad::eOk) return es;
    const Adesk::UInt32 count = static_cast<Adesk::UInt32>(wcslen(text));
    put(&count, 4);
    const size_t at = m_out.size();
    m_out.resize(at + 4 * static_cast<size_t>(count));
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      const Adesk::UInt32 unit = static_cast<Adesk::UInt32>(text[i]);
      memcpy(&m_out[at + 4 * static_cast<size_t>(i)], &unit, 4);
    }
    return Acad::eOk;
  }
  Acad::ErrorStatus readBlob(Tag tag, std::string& bytes) {
    if (const auto es = begin(tag); es != Acad::eOk) return es;
    Adesk::UInt32 count = 0;
    if (!take(&count, 4) || remaining() < count) return fail(kTruncated);
    bytes.assign(m_in + m_pos, count);
    m_pos += count;
    return Acad::eOk;
  }
  Acad::ErrorStatus writeBlob(Tag tag, const void* data, size_t n) {
    // Tested before the tag goes out, because the count has only 32 bits and a failure after the
    // tag would leave half an item in the buffer.
    if (n > 0xFFFFFFFFu) return fail(Acad::eInvalidInput);
    if (const auto es = beginWrite(tag); es != Acad::eOk) return es;
    const Adesk::UInt32 count = static_cast<Adesk::UInt32>(n);
    put(&count, 4);
    if (n) put(data, n);
    return Acad::eOk;
  }
  template <class Id>
  Acad::ErrorStatus readId(Tag tag, Id* id) {
    Adesk::UInt64 raw = 0;
    if (!id) return fail(Acad::eInvalidInput);
    if (const auto es = begin(tag); es != Acad::eOk) return es;
    if (!take(&raw, 8)) return fail(kTruncated);
    AcDbObjectId found;
    // Asks for the id to be made when the handle is not known yet. References can thus point to
    // objects that come later in the file: the id exists now and the object is bound to it when
    // its turn comes. Handle 0 stands for a null id.
    if (raw != 0 && m_db) m_db->getAcDbObjectId(found, true, AcDbHandle(raw));
    *id = found;
    return Acad::eOk;
  }
  Acad::ErrorStatus writeId(Tag tag, const AcDbObjectId& id) {
    if (const auto es = beginWrite(tag); es != Acad::eOk) return es;
    // A reference into another database cannot be kept by a file of this one.
    const Adesk::UInt64 raw =
        id.database() == m_db && !id.isNull() ? static_cast<Adesk::UInt64>(id.handle()) : 0;
    // A null or foreign id is still written, as handle 0. The item must be there in any case,
    // because the reader expects the same sequence of items.
    put(&raw, 8);
    return Acad::eOk;
  }

  AcDbDatabase* m_db;
  std::string m_out;
  std::wstring m_text;  // a text being read, its room kept for the next
  // Borrowed, not copied: the bytes must outlive the reader. In readDwgFile the readers of single
  // objects look into the one buffer of the whole file.
  const char* m_in = nullptr;
  size_t m_size = 0;
  size_t m_pos = 0;
  bool m_reading = false;
  // Changes only what dwgVersion answers; tags and item layouts are the same in every format.
  Adesk::UInt32 m_format = kFormatVersion;
  Acad::ErrorStatus m_status = Acad::eOk;
};

}  // namespace kvdb

// ---------------------------------------------------------------------------------------
// Proxies: in a byte file the rest of the record is kept as it is; through other filers
// (copies, undo) it travels as one block of bytes.

struct ProxyAccess {
  // Loads what a proxy keeps besides its base class's fields. From a byte filer that is everything
  // left in the record, so this must come after the base class has read its part. The class name
  // is not in such a record: readDwgFile sets it through setClass before it calls dwgIn.
  template <class Proxy>
  static Acad::ErrorStatus readRest(Proxy* p, AcDbDwgFiler* filer) {
    if (auto* bytes = dynamic_cast<kvdb::ByteDwgFiler*>(filer)) {
      p->m_rest = bytes->takeRest();
      return Acad::eOk;
    }
    Adesk::UInt32 n = 0;
    AcString name;
    filer->readString(name);
    filer->readUInt32(&n);
    // Checked before n is used, so the room is made only for a count that was really read. Name
    // and bytes are then assigned together, and only after both arrived; a failed read leaves the
    // proxy as it was.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    std::string rest(n, '\0');
    if (n) filer->readBytes(rest.data(), n);
    if (filer->filerStatus() == Acad::eOk) {
      p->m_rest = std::move(rest);
      p->m_className = name.kwszPtr();
    }
    return filer->filerStatus();
  }
  // The counterpart of readRest; both branches must keep the same items in the same order. In a
  // byte file the kept bytes go out without a tag or length of their own, because they already are
  // the items of the class the proxy stands for, and its own code must be able to read them again.
  template <class Proxy>
  static Acad::ErrorStatus writeRest(const Proxy* p, AcDbDwgFiler* filer) {
    if (auto* bytes = dynamic_cast<kvdb::ByteDwgFiler*>(filer)) {
      bytes->putRaw(p->m_rest);
      return Acad::eOk;
    }
    filer->writeString(p->m_className.c_str());
    filer->writeUInt32(static_cast<Adesk::UInt32>(p->m_rest.size()));
    if (!p->m_rest.empty()) filer->writeBytes(p->m_rest.data(), p->m_rest.size());
    return filer->filerStatus();
  }
  template <class Proxy>
  static void setClass(Proxy* p, const std::wstring& name,
                       const std::vector<std::wstring>& parents) {
    p->m_className = name;
    p->m_parents = parents;
  }
  template <class Proxy>
  static const std::vector<std::wstring>& parents(const Proxy* p) {
    return p->m_parents;
  }
  template <class Proxy>
  static const std::wstring& className(const Proxy* p) {
    return p->m_className;
  }
  template <class Proxy>
  static const std::string& rest(const Proxy* p) {
    return p->m_rest;
  }
  template <class Proxy>
  static void setRest(Proxy* p, std::string rest) {
    p->m_rest = std::move(rest);
  }
};

AcDbProxyObject::AcDbProxyObject() = default;
AcDbProxyObject::~AcDbProxyObject() = default;
Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* pFiler) {
  // The base fields come off first, since they are the part of the record a proxy understands; all
  // after them belongs to the unknown class. dwgOutFields writes in the same order.
  if (const auto es = AcDbObject::dwgInFields(pFiler); es != Acad::eOk) return es;
  return ProxyAccess::readRest(this, pFiler);
}
Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbObject::dwgOutFields(pFiler); es != Acad::eOk) return es;
  return ProxyAccess::writeRest(this, pFiler);
}
AcDbProxyEntity::AcDbProxyEntity() = default;
AcDbProxyEntity::~AcDbProxyEntity() = default;
Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* pFiler) {
  // Here the entity's common data is read too, so a proxy entity has it as live data and only the
  // class's own fields stay as bytes. That is why an entity must never be loaded as an
  // AcDbProxyObject: the split would fall in another place.
  if (const auto es = AcDbEntity::dwgInFields(pFiler); es != Acad::eOk) return es;
  return ProxyAccess::readRest(this, pFiler);
}
Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbEntity::dwgOutFields(pFiler); es != Acad::eOk) return es;
  return ProxyAccess::writeRest(this, pFiler);
}

// ---------------------------------------------------------------------------------------
namespace {

// The class name an object is filed under, and its parents up to AcDbObject.
void classOf(const AcDbObject* object, std::wstring& name, std::vector<std::wstring>& parents) {
  parents.clear();
  // A proxy answers with the class it stands for, not its own. A drawing that passed through a
  // host without that class thus opens with the real class again where it is known.
  if (const auto* p = AcDbProxyObject::cast(object)) {
    name = ProxyAccess::className(p);
    parents = ProxyAccess::parents(p);
    return;
  }
  if (const auto* p = AcDbProxyEntity::cast(object)) {
    name = ProxyAccess::className(p);
    parents = ProxyAccess::parents(p);
    return;
  }
  name = object->isA()->name();
  // The nearest parent comes first and AcDbObject last. Readers need this list when they do not
  // know the class: finding AcDbEntity in it tells them to make a proxy entity rather than a proxy
  // object.
  for (AcRxClass* c = object->isA()->myParent(); c; c = c->myParent()) {
    parents.push_back(c->name());
    if (c == AcDbObject::desc()) break;
  }
}

}  // namespace

namespace {
// One function for the whole process: setting another replaces it, and null turns the notices off.
kvdb::SaveNotice gSaveNotice = nullptr;
}

void kvdb::setSaveNotice(SaveNotice notice) { gSaveNotice = notice; }

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) {
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  // Taken once, so that the function told of the start is also told of the outcome, even if
  // another is set while the file is being written. An empty name returns before this and causes
  // no notice at all.
  const kvdb::SaveNotice notice = gSaveNotice;
  if (notice) notice(this, fileName, kvdb::SavePhase::kBegin);
  const Acad::ErrorStatus es = writeDrawingFile(fileName);
  if (notice)
    notice(this, fileName, es == Acad::eOk ? kvdb::SavePhase::kComplete : kvdb::SavePhase::kAbort);
  return es;
}

Acad::ErrorStatus AcDbDatabase::writeDrawingFile(const ACHAR* fileName) {
  // The whole file is built in memory and reaches the disk only at the end, so an object that
  // cannot be written leaves the file on disk alone. The order is magic, version, handle seed,
  // root ids, variables, header dimensions, classes, objects, checksum, and readDwgFile depends on
  // exactly that order.
  Impl& d = *m_impl;
  kvdb::QuietReads quiet;
  kvdb::ByteDwgFiler out(this);
  // Room for what most drawings take, so that the text is seldom copied while it grows
  // (pages not written are never touched).
  out.reserve(d.stubs.size() * 640 + 4096);
  out.putRaw(std::string(kvdb::kMagic, sizeof kvdb::kMagic));
  out.writeUInt32(kvdb::kFormatVersion);
  out.writeAcDbHandle(d.handseed);
  // The thirteen roots carry no names in the file, only their places. This list and roots[] in
  // readDwgFile must stay in the same order, and a change to them needs a new format version.
  for (AcDbObjectId id : {d.blockTable, d.layerTable, d.linetypeTable, d.textStyleTable,
                          d.dimStyleTable, d.regAppTable, d.ucsTable, d.viewTable, d.viewportTable,
                          d.namedObjects, d.layouts, d.modelSpace, d.paperSpace})
    out.writeHardPointerId(id);
  out.writeUInt32(static_cast<Adesk::UInt32>(d.vars.size()));
  // All the fields go out for each variable, whatever its type uses. A reader that does not know
  // the name can therefore still step over it.
  for (const auto& [name, v] : d.vars) {
    out.writeString(name.c_str());
    out.writeInt16(static_cast<Adesk::Int16>(v.type));
    out.writeInt16(v.shortValue);
    out.writeDouble(v.real);
    out.writePoint3d(v.point);
    out.writeHardPointerId(v.id);
    out.writeString(v.text.c_str());
  }
  if (const auto* table = kvdb::fieldTableFor(AcDbDimStyleTableRecord::desc()))
    kvdb::dwgOutByTable(*table, kvdb::headerDimensions(this), &out);
  // Classes in first-use order, then the objects not erased, by handle. A class is looked
  // for once; proxies are filed under the class they stand for.
  std::vector<std::wstring> classNames;
  std::vector<std::vector<std::wstring>> classParents;
  // Keyed by the runtime class, so the name is built and looked for only at the first object of a
  // class.
  std::unordered_map<const AcRxClass*, Adesk::UInt32> indexOfClass;
  std::vector<std::pair<kvdb::ObjectStub*, Adesk::UInt32>> objects;
  objects.reserve(d.byHandle.size());
  for (const auto& [handle, stub] : d.byHandle.ordered()) {
    if (!stub->object || stub->erased) continue;
    const AcRxClass* cls = stub->object->isA();
    if (const auto known = indexOfClass.find(cls); known != indexOfClass.end()) {
      objects.emplace_back(stub, known->second);
      continue;
    }
    const bool proxy = AcDbProxyObject::cast(stub->object) || AcDbProxyEntity::cast(stub->object);
    std::wstring name;
    std::vector<std::wstring> parents;
    classOf(stub->object, name, parents);
    // Looked for by name, so real objects of a class and proxies standing for it share one entry.
    // The parents kept are those of whichever came first.
    size_t index = std::find(classNames.begin(), classNames.end(), name) - classNames.begin();
    if (index == classNames.size()) {
      classNames.push_back(name);
      classParents.push_back(parents);
    }
    // Proxies are left out because they all share one runtime class while standing for many. Were
    // the first one remembered, the next would be filed under its name.
    if (!proxy) indexOfClass.emplace(cls, static_cast<Adesk::UInt32>(index));
    objects.emplace_back(stub, static_cast<Adesk::UInt32>(index));
  }
  // Tables and their records first: entities file their styles and blocks by name, and the
  // names must be known when an entity is read back, whatever the handles' order.
  std::stable_partition(objects.begin(), objects.end(), [](const auto& entry) {
    // The partition is stable, so both groups stay in handle order and the same drawing gives the
    // same sequence each time.
    return AcDbSymbolTable::cast(entry.first->object) ||
           AcDbSymbolTableRecord::cast(entry.first->object);
  });
  out.writeUInt32(static_cast<Adesk::UInt32>(classNames.size()));
  for (size_t i = 0; i < classNames.size(); ++i) {
    out.writeString(classNames[i].c_str());
    out.writeUInt32(static_cast<Adesk::UInt32>(classParents[i].size()));
    for (const auto& parent : classParents[i]) out.writeString(parent.c_str());
  }
  out.writeUInt32(static_cast<Adesk::UInt32>(objects.size()));
  kvdb::ByteDwgFiler record(this);
  for (const auto& [stub, classIndex] : objects) {
    record.restart();
    // Objects open for write are saved as they are now.
    const bool wasOpen = stub->writer || stub->readers || stub->notifiers;
    // An object that nobody has open is counted as open for read while it files itself. The count
    // goes back down before the status is looked at, so a failure does not leave the object open.
    if (!wasOpen) ++stub->readers;
    const auto es = stub->object->dwgOut(&record);
    if (!wasOpen) --stub->readers;
    if (es != Acad::eOk) {
      d.lastError = std::wstring(L"cannot write an object of class ") + classNames[classIndex];
      return es;
    }
    out.writeAcDbHandle(stub->handle);
    out.writeUInt32(classIndex);
    // The size stands here and again inside the byte block. The reader holds this one against what
    // is left before it goes into the block.
    out.writeUInt32(static_cast<Adesk::UInt32>(record.bytes().size()));
    out.writeBytes(record.bytes().data(), record.bytes().size());
  }
  if (out.filerStatus() != Acad::eOk) return out.filerStatus();
  std::string file = out.takeBytes();
  // Covers everything from the magic on. The four bytes of the sum are appended raw, with no tag,
  // so the reader can take them from the end of the file before it parses anything.
  const Adesk::UInt32 sum = kvdb::checksum(file.data(), file.size());
  file.append(reinterpret_cast<const char*>(&sum), 4);
  if (!kvwin::writeFileAtomic(kvwin::hostPath(fileName), file)) {
    d.lastError = std::wstring(L"cannot write the file ") + fileName + L": " +
                  kvwin::systemErrorText(GetLastError());
    return Acad::eFileAccessErr;
  }
  // Only a file that was really written gives the database its name; after a failure the former
  // name stays, and lastError tells why.
  d.fileName = fileName;
  d.lastError.clear();
  return Acad::eOk;
}

namespace {

struct ReadFailure {
  std::wstring message;
};

std::wstring hex(const AcDbHandle& handle) {
  // A 64-bit handle has at most 16 hexadecimal digits, which with the terminator fit in 20.
  ACHAR text[20];
  handle.getIntoAsciiBuffer(text);
  return text;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName) {
  Impl& d = *m_impl;
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  const auto bytes = kvwin::readFileBytes(kvwin::hostPath(fileName));
  if (!bytes) {
    d.lastError = std::wstring(L"cannot open the drawing file ") + fileName;
    return Acad::eFileNotFound;
  }
  // Notes the reason in this database, not in the temporary one, which disappears on return. Each
  // return through here drops the half-read store and leaves the contents of this database
  // untouched.
  auto bad = [&](const std::wstring& why) {
    d.lastError = std::wstring(fileName) + L": " + why;
    return Acad::eDwgNotRecoverable;
  };
  const std::string& file = *bytes;
  // At least 12 bytes, the magic and the checksum. The size test comes first because the code
  // below subtracts these lengths from the file's size, and an unsigned difference would wrap.
  if (file.size() < sizeof kvdb::kMagic + 4 ||
      memcmp(file.data(), kvdb::kMagic, sizeof kvdb::kMagic) != 0)
    return bad(L"not a drawing file of this program");
  Adesk::UInt32 stored = 0;
  memcpy(&stored, file.data() + file.size() - 4, 4);
  if (stored != kvdb::checksum(file.data(), file.size() - 4))
    return bad(L"the file is truncated or damaged (checksum)");

  kvdb::QuietReads quiet;
  // Holds all that is read until the swap near the end; after it, the same object holds the former
  // contents and takes them along when it is destroyed.
  AcDbDatabase temp(false);
  Impl& t = *temp.m_impl;
  // Starts behind the magic and stops before the checksum: of a file of 1000 bytes the reader sees
  // 988. That is what lets remaining() be exactly 0 after the last object.
  kvdb::ByteDwgFiler in(&temp, file.data() + sizeof kvdb::kMagic,
                        file.size() - sizeof kvdb::kMagic - 4);
  Adesk::UInt32 version = 0;
  in.readUInt32(&version);
  // No version ever wrote 0: such a file is damaged, not newer.
  if (in.filerStatus() == Acad::eOk && version == 0)
    return bad(L"the file is damaged (format version 0)");
  if (in.filerStatus() == Acad::eOk &&
      (version < kvdb::kOldestFormatVersion || version > kvdb::kFormatVersion))
    return bad(L"written by a newer version (format " + std::to_wstring(version) + L")");
  AcDbHandle seed;
  in.readAcDbHandle(&seed);
  AcDbObjectId* roots[] = {&t.blockTable,    &t.layerTable,   &t.linetypeTable, &t.textStyleTable,
                           &t.dimStyleTable, &t.regAppTable,  &t.ucsTable,      &t.viewTable,
                           &t.viewportTable, &t.namedObjects, &t.layouts,       &t.modelSpace,
                           &t.paperSpace};
  for (AcDbObjectId* root : roots) {
    AcDbHardPointerId id;
    in.readHardPointerId(&id);
    *root = id;
  }
  Adesk::UInt32 varCount = 0;
  in.readUInt32(&varCount);
  if (in.filerStatus() != Acad::eOk || varCount > 10000) return bad(L"damaged header");
  // Each variable is read in full before its name is looked up, so one that is unknown or of
  // another type is dropped without disturbing the items after it.
  for (Adesk::UInt32 i = 0; i < varCount && in.filerStatus() == Acad::eOk; ++i) {
    AcString name, text;
    Adesk::Int16 type = 0;
    Impl::Var v;
    AcDbHardPointerId id;
    in.readString(name);
    in.readInt16(&type);
    in.readInt16(&v.shortValue);
    in.readDouble(&v.real);
    in.readPoint3d(&v.point);
    in.readHardPointerId(&id);
    in.readString(text);
    v.type = type;
    v.id = id;
    v.text = text.kwszPtr();
    // Only variables this version knows; their types stay as defined.
    if (auto* known = t.var(name); known && known->type == v.type) *known = v;
  }
  // Before the header kept its dimension values apart, they were the current style's.
  t.headerDims = std::make_shared<AcDbDimStyleTableRecord>();
  const auto* dimTable = kvdb::fieldTableFor(AcDbDimStyleTableRecord::desc());
  // Older files have no dimension values at this place, so trying to read them would take the
  // class table for them. Their values are filled in further down, once the dimension styles have
  // been read.
  const bool ownDims = version >= 5 && dimTable;
  if (ownDims && kvdb::dwgInByTable(*dimTable, t.headerDims.get(), &in) != Acad::eOk)
    return bad(L"damaged header (dimension values)");
  Adesk::UInt32 classCount = 0;
  in.readUInt32(&classCount);
  // Each class takes more than one byte, so a count above the bytes left cannot be true. Testing
  // it here keeps a damaged number from sizing the vectors below.
  if (in.filerStatus() != Acad::eOk || classCount > in.remaining()) return bad(L"damaged header");
  std::vector<std::wstring> classNames(classCount);
  std::vector<std::vector<std::wstring>> classParents(classCount);
  for (Adesk::UInt32 i = 0; i < classCount && in.filerStatus() == Acad::eOk; ++i) {
    AcString name;
    Adesk::UInt32 parentCount = 0;
    in.readString(name);
    in.readUInt32(&parentCount);
    if (parentCount > 64) return bad(L"damaged class table");
    classNames[i] = name.kwszPtr();
    for (Adesk::UInt32 j = 0; j < parentCount && in.filerStatus() == Acad::eOk; ++j) {
      AcString parent;
      in.readString(parent);
      classParents[i].push_back(parent.kwszPtr());
    }
  }
  std::vector<const AcRxClass*> classes(classCount, nullptr);
  std::vector<std::wstring> keptRecords;
  Adesk::UInt32 objectCount = 0;
  in.readUInt32(&objectCount);
  if (in.filerStatus() != Acad::eOk || objectCount > in.remaining())
    return bad(L"damaged class table");
  for (Adesk::UInt32 i = 0; i < objectCount; ++i) {
    AcDbHandle handle;
    Adesk::UInt32 classIndex = 0, size = 0;
    in.readAcDbHandle(&handle);
    in.readUInt32(&classIndex);
    in.readUInt32(&size);
    if (in.filerStatus() != Acad::eOk || handle.isNull() || classIndex >= classCount ||
        size > in.remaining())
      return bad(L"damaged object table");
    const char* record = nullptr;
    size_t recordSize = 0;
    if (in.viewBytes(record, recordSize) != Acad::eOk) {
      record = "";  // the object then reads as damaged
      recordSize = 0;
    }
    const std::wstring& className = classNames[classIndex];
    // A class is looked up by name once; its later objects are made by the class itself.
    const AcRxClass*& cls = classes[classIndex];
    // The first object of a class is made by name and the later ones by the class found then. A
    // name that is not registered leaves cls null, so each of its objects is looked up again and
    // becomes a proxy.
    AcRxObject* made = cls ? cls->create() : kvrx::createByName(className.c_str());
    AcDbObject* object = AcDbObject::cast(made);
    // A registered class that is not a database object cannot be bound to a handle; it is
    // discarded and the record is kept by a proxy instead.
    if (made && !object) delete made;
    if (object && !cls) cls = object->isA();
    const bool proxy = !object;
    if (proxy) {
      const auto& parents = classParents[classIndex];
      if (std::find(parents.begin(), parents.end(), L"AcDbEntity") != parents.end()) {
        auto* p = new AcDbProxyEntity;
        ProxyAccess::setClass(p, className, parents);
        object = p;
      } else {
        auto* p = new AcDbProxyObject;
        ProxyAccess::setClass(p, className, parents);
        object = p;
      }
    }
    AcDbObjectId id;
    // The id may already exist because an earlier record referred to this handle. The object is
    // bound to that same stub, and so the earlier references lead to it.
    temp.getAcDbObjectId(id, true, handle);
    kvdb::ObjectStub* stub = id.stub();
    if (stub->object) {
      // Not bound to a stub yet, so nothing else would delete it.
      delete object;
      return bad(L"two objects with the handle " + hex(handle));
    }
    ObjectAccess::bind(object, stub);
    ObjectAccess::state(object).isNew = false;
    // The object fills its fields as if open for write, with filing set for the time of the read.
    // Both flags are taken back before the result is judged, so each way out finds the stub
    // closed.
    stub->writer = true;
    ObjectAccess::state(object).filing = true;
    kvdb::ByteDwgFiler rec(&temp, record, recordSize);
    rec.setFormatVersion(version);
    const auto es = object->dwgIn(&rec);
    ObjectAccess::state(object).filing = false;
    stub->writer = false;
    // Bytes left over count as damage too: a class that stops early has not understood its record,
    // and the rest would be lost at the next save. Proxies are exempt from this test.
    if (es != Acad::eOk || rec.filerStatus() != Acad::eOk || (!proxy && rec.remaining() != 0)) {
      const std::wstring damaged =
          L"the object " + hex(handle) + L" (" + className + L") is damaged";
      // An entity its class cannot read costs that entity only: it stays the record it was, a
      // proxy of its class written back unchanged, and the user is told.
      if (proxy || !AcDbEntity::cast(object)) return bad(damaged);
      std::wstring name;
      std::vector<std::wstring> parents;
      // The names must be taken while the object still exists; it is deleted a few lines below.
      classOf(object, name, parents);
      auto* kept = new AcDbProxyEntity;
      ProxyAccess::setClass(kept, name, parents);
      // The stub lets go of the object before it is deleted, so that it never points to freed
      // memory and is empty for the proxy bound next.
      stub->object = nullptr;
      delete object;
      ObjectAccess::bind(kept, stub);
      ObjectAccess::state(kept).isNew = false;
      stub->writer = true;
      ObjectAccess::state(kept).filing = true;
      // A new reader from the start of the record, since the first one has moved on and may hold
      // an error that would stop every further read.
      kvdb::ByteDwgFiler again(&temp, record, recordSize);
      again.setFormatVersion(version);
      const auto keptEs = kept->dwgIn(&again);
      ObjectAccess::state(kept).filing = false;
      stub->writer = false;
      // This fails when even the common entity data cannot be read. Then there is nothing a proxy
      // could be built on, and the whole file is refused.
      if (keptEs != Acad::eOk || again.filerStatus() != Acad::eOk) return bad(damaged);
      keptRecords.push_back(damaged + L"; it is kept as it was saved");
    }
  }
  if (in.remaining() != 0) return bad(L"unexpected data after the objects");
  // References to objects that were not saved (erased) stay ids of erased objects.
  for (kvdb::ObjectStub& stub : t.stubs)
    if (!stub.object) stub.erased = true;
  // Casts that give null for a missing or wrong object, so both cases end here. The tables of
  // coordinate systems, views and viewports, the named objects and the layouts are not demanded.
  const bool rootsOk = AcDbBlockTable::cast(kvdb::peek(t.blockTable)) &&
                       AcDbLayerTable::cast(kvdb::peek(t.layerTable)) &&
                       AcDbLinetypeTable::cast(kvdb::peek(t.linetypeTable)) &&
                       AcDbTextStyleTable::cast(kvdb::peek(t.textStyleTable)) &&
                       AcDbDimStyleTable::cast(kvdb::peek(t.dimStyleTable)) &&
                       AcDbRegAppTable::cast(kvdb::peek(t.regAppTable)) &&
                       AcDbBlockTableRecord::cast(kvdb::peek(t.modelSpace)) &&
                       AcDbBlockTableRecord::cast(kvdb::peek(t.paperSpace));
  if (!rootsOk) return bad(L"the tables are missing");
  // Ids made while reading may already have moved the seed on, so the higher of the two is kept. A
  // lower one could hand a used handle to a new object.
  if (t.handseed < seed) t.handseed = seed;
  // Has to wait until now, because the current style it copies from is itself one of the objects
  // just read.
  if (!ownDims) kvdb::takeStyleIntoHeader(&temp);
  // Everything was read: the new store becomes this database's.
  std::swap(m_impl, temp.m_impl);
  // Stubs and objects hold pointers back to their database, which the swap did not change. Both
  // sides need this: the temporary one is about to destroy the old contents and must find them as
  // its own.
  for (AcDbDatabase* db : {this, &temp}) {
    Impl& impl = *db->m_impl;
    impl.self = db;
    for (kvdb::ObjectStub& stub : impl.stubs) {
      stub.database = db;
      if (stub.object) ObjectAccess::state(stub.object).intended = db;
    }
  }
  // Undoes the swap for the reactors alone: those who watch this database go on watching it,
  // whatever drawing it now holds.
  std::swap(m_impl->reactors, temp.m_impl->reactors);
  m_impl->fileName = fileName;
  m_impl->lastError.clear();
  // Entities kept as proxies do not make the read fail: it returns eOk with a message that is not
  // empty. The first line begins with the file's name, the others follow on lines of their own.
  for (const std::wstring& line : keptRecords)
    m_impl->lastError +=
        (m_impl->lastError.empty() ? std::wstring(fileName) + L": " : L"\n") + line;
  // Drawings written before the host kept layouts get theirs, as older drawings do on open.
  kvdb::ensureLayouts(this);
  return Acad::eOk;
}

// ---------------------------------------------------------------------------------------
// Proxies of a file format's own records keep the record's text after a marker (the marker
// of the exchange that first kept records so, unchanged for the files already written); the
// drawing file keeps them like any other proxy record.

namespace {
// Seven characters and a terminator, hence the sizeof minus one wherever its length is used.
constexpr char kFormatProxyMarker[] = "KVDXF1\n";
}  // namespace

namespace kvdb {

AcDbObject* newFormatProxy(const std::wstring& className, bool entity, std::string record) {
  std::string rest = kFormatProxyMarker;
  rest += record;
  // The parents given here are what counts after a save: with AcDbEntity among them the record
  // comes back as a proxy entity, without it as a proxy object. The new proxy belongs to the
  // caller and is in no database yet.
  if (entity) {
    auto* p = new AcDbProxyEntity;
    ProxyAccess::setClass(p, className, {L"AcDbEntity", L"AcDbObject"});
    ProxyAccess::setRest(p, std::move(rest));
    return p;
  }
  auto* p = new AcDbProxyObject;
  ProxyAccess::setClass(p, className, {L"AcDbObject"});
  ProxyAccess::setRest(p, std::move(rest));
  return p;
}

// Tells whether an object is a proxy made by newFormatProxy, and hands out its record without the
// marker. The caller may pass null for record just to ask.
bool formatProxyRecord(const AcDbObject* object, std::string_view* record) {
  const std::string* rest = nullptr;
  if (const auto* p = AcDbProxyObject::cast(object))
    rest = &ProxyAccess::rest(p);
  else if (const auto* p = AcDbProxyEntity::cast(object))
    rest = &ProxyAccess::rest(p);
  // A rest shorter than the marker compares as different, so ordinary and empty proxies are turned
  // away here and the substr below always starts within the text.
  if (!rest || rest->compare(0, sizeof kFormatProxyMarker - 1, kFormatProxyMarker) != 0)
    return false;
  // The view looks into the proxy's own bytes. It is good only as long as the proxy lives and its
  // rest is not replaced, so a caller that keeps it longer must copy.
  if (record) *record = std::string_view(*rest).substr(sizeof kFormatProxyMarker - 1);
  return true;
}

}  // namespace kvdb
