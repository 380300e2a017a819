/*
 * Keeps a record's DXF groups in memory as a list of typed items, so that one side can write them
 * and another read them back without a file. The typed writes look up the value kind of the group
 * code, refuse a value that kind can't hold and append an item; whole groups are narrowed to fit
 * instead. Texts go to a block store and binary chunks to a list beside the items. Reads walk the
 * same items with one position, as result buffers or as DxfGroup values. Texts and bytes handed
 * out by readItem hold until clear(), which empties everything for the next record.
 */
#include "db/MemoryDxfFiler.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "DbInternal.h"
#include "db/EntityFields.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"

namespace kvdb {

namespace {

// Characters in a block of the text store: a few records' worth.
constexpr size_t kTextBlock = 512;

// A bool counts as an integer kind, so putSigned and putUnsigned file it too, within 0..1.
bool isIntegerKind(DxfValueKind kind) {
  return kind == DxfValueKind::kInt8 || kind == DxfValueKind::kInt16 ||
         kind == DxfValueKind::kInt32 || kind == DxfValueKind::kInt64 ||
         kind == DxfValueKind::kBool;
}

// The largest unsigned value a group of that kind holds; its signed range is the same
// width, so -32768..65535 fit a 16-bit group.
Adesk::UInt64 unsignedLimit(DxfValueKind kind) {
  switch (kind) {
    case DxfValueKind::kBool:
      return 1;
    case DxfValueKind::kInt8:
      return 0xFF;
    case DxfValueKind::kInt16:
      return 0xFFFF;
    case DxfValueKind::kInt32:
      return 0xFFFFFFFFull;
    // Both callers refuse the kinds that aren't integers first, so this serves the 64-bit groups:
    // no value exceeds it.
    default:
      return ~0ull;
  }
}

// The lowest value putSigned takes for a kind. With unsignedLimit it makes one range for both
// signs: -128..255 for an 8-bit group, 0..1 for a bool.
Adesk::Int64 signedLimit(DxfValueKind kind) {
  switch (kind) {
    case DxfValueKind::kBool:
      return 0;
    case DxfValueKind::kInt8:
      return -0x80;
    case DxfValueKind::kInt16:
      return -0x8000;
    case DxfValueKind::kInt32:
      return -0x80000000ll;
    default:
      return INT64_MIN;
  }
}

}  // namespace

MemoryDxfFiler::MemoryDxfFiler(AcDb::FilerType type) : m_type(type) {
  m_items.reserve(32);  // a record's groups, most often: it is made once per object read or written
}

MemoryDxfFiler::~MemoryDxfFiler() = default;

// Back to the first item, with the items and texts kept. Nothing lies before position 0, so a push
// back is refused until the next read.
void MemoryDxfFiler::rewind() {
  m_position = 0;
  m_canPushBack = false;
}

// Empties the filer for another record. Texts and bytes lent by earlier reads end here: later
// texts overwrite the block that is kept.
void MemoryDxfFiler::clear() {
  m_items.clear();
  m_binaries.clear();
  // The first block of texts serves the next record.
  if (m_texts.size() > 1) {
    m_texts.resize(1);
    // The kept block is longer than this if a long text opened it. Counting too little room only
    // starts the next block sooner.
    m_textsRoom = kTextBlock;
  }
  m_textsUsed = 0;
  m_lentBytes.clear();
  rewind();
  m_status = Acad::eOk;
  if (*errorMessage()) setError(nullptr);
}

// Copies a text to the end of the current block and terminates it. A new block leaves the older
// ones in place, so the pointers returned stay good until clear().
const ACHAR* MemoryDxfFiler::store(const ACHAR* text, size_t length) {
  // The terminator needs room too: with 500 of 512 characters used, a text of 12 needs 13 and
  // opens a new block, leaving the last 12 unused.
  if (m_textsRoom - m_textsUsed < length + 1) {
    // A long text gets a block of its own size.
    const size_t room = length + 1 > kTextBlock ? length + 1 : kTextBlock;
    m_texts.push_back(std::unique_ptr<ACHAR[]>(new ACHAR[room]));
    m_textsRoom = room;
    m_textsUsed = 0;
  }
  ACHAR* at = m_texts.back().get() + m_textsUsed;
  std::char_traits<ACHAR>::copy(at, text, length);
  at[length] = 0;
  m_textsUsed += length + 1;
  return at;
}

// Notes the failure in m_status as well as returning it. A later write that succeeds leaves
// m_status alone, so the failure stays on record until clear().
Acad::ErrorStatus MemoryDxfFiler::fail(Acad::ErrorStatus status) {
  m_status = status;
  return status;
}

// ---- Reading ---------------------------------------------------------------------------

Acad::ErrorStatus MemoryDxfFiler::readItem(resbuf* out) {
  if (!out) return kBadArgument;
  out->resval = {};
  if (m_position >= m_items.size()) {
    // The end is told twice, by this code and by the status. The position stays put, and the last
    // item can no longer be pushed back.
    out->restype = static_cast<short>(AcDb::kDxfEnd);
    m_canPushBack = false;
    return kPastEnd;
  }
  const Item& item = m_items[m_position++];
  m_canPushBack = true;
  out->restype = static_cast<short>(item.code);
  switch (item.kind) {
    case DxfValueKind::kString:
      // A copy in the store, which never moves it: the reader may change it, and no later
      // write moves it, with no allocation of its own.
      out->resval.rstring = const_cast<ACHAR*>(store(item.text ? item.text : L"", item.length));
      break;
    case DxfValueKind::kPoint:
      std::copy(item.coords, item.coords + 3, out->resval.rpoint);
      break;
    case DxfValueKind::kDouble:
      out->resval.rreal = item.coords[0];
      break;
    case DxfValueKind::kInt8:
    case DxfValueKind::kBool:
      // No cut to a signed byte here: 200 filed by putUnsigned in an 8-bit group reads back as
      // 200.
      out->resval.rint = static_cast<short>(item.integer);
      break;
    // Bit patterns: 65535 filed in a 16-bit group reads as -1, as the format stores it.
    case DxfValueKind::kInt16:
      out->resval.rint = static_cast<short>(static_cast<Adesk::UInt16>(item.integer));
      break;
    case DxfValueKind::kInt32:
      out->resval.rlong = static_cast<Adesk::Int32>(static_cast<Adesk::UInt32>(item.integer));
      break;
    case DxfValueKind::kInt64:
      out->resval.mnInt64 = item.integer;
      break;
    case DxfValueKind::kBinary: {
      // The reader gets its own copy of the bytes and may change them without touching the filed
      // chunk. Adding at the front leaves the copies lent before where they are.
      std::vector<char>& copy = m_lentBytes.emplace_front(m_binaries[item.integer]);
      out->resval.rbinary.clen = static_cast<short>(copy.size());
      out->resval.rbinary.buf = copy.empty() ? nullptr : copy.data();
      break;
    }
    case DxfValueKind::kObjectId:
      // The id travels as an old id in the first of the two slots; writeResbufValue turns it back
      // with idOfOldId.
      out->resval.rlname[0] = item.id.asOldId();
      out->resval.rlname[1] = 0;
      break;
    case DxfValueKind::kNone:
      break;
  }
  return Acad::eOk;
}

// An item as readItem and groupFromResbuf together give it, with the same narrowing as a
// result buffer's fields.
void MemoryDxfFiler::toGroup(const Item& item, DxfGroup& g) const {
  // Sets the code and the one field of the item's kind, nothing else, so a caller passes a group
  // whose other fields are already empty.
  g.code = item.code == RTDXF0 ? 0 : item.code;
  // These codes carry nothing but an id: a value of another kind under them is dropped.
  if (g.code == -1 || g.code == -2 || g.code == -5) {
    if (item.kind == DxfValueKind::kObjectId) g.id = item.id;
    return;
  }
  switch (item.kind) {
    case DxfValueKind::kString:
      g.text.assign(item.text ? item.text : L"", item.length);
      break;
    case DxfValueKind::kPoint:
      g.point.set(item.coords[0], item.coords[1], item.coords[2]);
      break;
    case DxfValueKind::kDouble:
      g.real = item.coords[0];
      break;
    case DxfValueKind::kInt8:
    case DxfValueKind::kBool:
      g.integer = static_cast<short>(item.integer);
      break;
    case DxfValueKind::kInt16:
      g.integer = static_cast<short>(static_cast<Adesk::UInt16>(item.integer));
      break;
    case DxfValueKind::kInt32:
      g.integer = static_cast<Adesk::Int32>(static_cast<Adesk::UInt32>(item.integer));
      break;
    case DxfValueKind::kInt64:
      g.integer = item.integer;
      break;
    case DxfValueKind::kBinary: {
      const std::vector<char>& bytes = m_binaries[item.integer];
      const short length = static_cast<short>(bytes.size());
      if (length > 0) g.bytes.assign(bytes.begin(), bytes.begin() + length);
      break;
    }
    case DxfValueKind::kObjectId:
      g.id = item.id;
      break;
    case DxfValueKind::kNone:
      break;
  }
}

// Appends the items to out as groups and empties the filer's list. Items of no kind are looked for
// before anything is changed, so on false both out and the filer are as they were. Texts stay in
// the store until clear(), as the groups have copies.
bool MemoryDxfFiler::takeGroups(std::vector<DxfGroup>& out) {
  for (const Item& item : m_items)
    if (item.kind == DxfValueKind::kNone) return false;
  out.reserve(out.size() + m_items.size());
  for (const Item& item : m_items) toGroup(item, out.emplace_back());
  m_items.clear();
  m_binaries.clear();
  rewind();
  return true;
}

// Reads the next item into group. known turns false for an item of no kind, except under codes -1,
// -2 and -5, which count as known even without an id. At the end the group is left empty.
Acad::ErrorStatus MemoryDxfFiler::readGroup(DxfGroup& group, bool& known) {
  // Emptied field by field: a group read into again keeps its room.
  group.code = 0;
  group.text.clear();
  group.point = AcGePoint3d();
  group.real = 0.0;
  group.integer = 0;
  group.id = AcDbObjectId();
  group.bytes.clear();
  known = false;
  if (m_position >= m_items.size()) {
    m_canPushBack = false;
    return kPastEnd;
  }
  const Item& item = m_items[m_position++];
  m_canPushBack = true;
  toGroup(item, group);
  known = item.kind != DxfValueKind::kNone ||
          (group.code == -1 || group.code == -2 || group.code == -5);
  return Acad::eOk;
}

// Steps back over the item just read, once: a second call without a read between, or a call after
// rewind() or a read past the end, gives kBadArgument.
Acad::ErrorStatus MemoryDxfFiler::pushBackItem() {
  if (!m_canPushBack) return kBadArgument;
  --m_position;
  m_canPushBack = false;
  return Acad::eOk;
}

// Tests for the marker of the given subclass and consumes it only on a match; otherwise the
// position stays, so the caller can try another name. A marker consumed can be pushed back.
bool MemoryDxfFiler::atSubclassData(const ACHAR* subclassName) {
  if (!subclassName || atEOF()) return false;
  const Item& item = m_items[m_position];
  // The lengths are compared first, so the character comparison never runs past the shorter text
  // and a mere prefix doesn't match.
  if (item.code != AcDb::kDxfSubclass || std::wcslen(subclassName) != item.length ||
      std::char_traits<ACHAR>::compare(item.text, subclassName, item.length) != 0)
    return false;
  ++m_position;
  m_canPushBack = true;
  return true;
}

// ---- Writing ---------------------------------------------------------------------------

// The values as writeGroup's typed calls narrow them; none of them can fail for a group of
// its code's kind.
Acad::ErrorStatus MemoryDxfFiler::writeGroup(const DxfGroup& g) {
  const DxfValueKind kind = dxfValueKind(g.code);
  // Returned without fail(), so m_status keeps its value.
  if (kind == DxfValueKind::kNone) return Acad::eInvalidDxfCode;  // as writeGroup answers
  // Binary data lives in m_binaries with only an index in the item, so writeBChunk files it.
  if (kind == DxfValueKind::kBinary) {
    ads_binary chunk;
    chunk.clen = static_cast<short>(g.bytes.size());
    chunk.buf = const_cast<char*>(g.bytes.data());
    return writeBChunk(static_cast<AcDb::DxfCode>(g.code), chunk);
  }
  Item& item = m_items.emplace_back();
  item.code = g.code;
  item.kind = kind;
  switch (kind) {
    case DxfValueKind::kString: {
      // The text ends at its first NUL, even where the string holds more after it.
      const size_t length = std::wcslen(g.text.c_str());
      item.text = store(g.text.c_str(), length);
      item.length = length;
      break;
    }
    case DxfValueKind::kPoint:
      item.coords[0] = g.point.x;
      item.coords[1] = g.point.y;
      item.coords[2] = g.point.z;
      break;
    case DxfValueKind::kDouble:
      item.coords[0] = g.real;
      break;
    case DxfValueKind::kInt8:
      // Narrowed, not checked as in putSigned: 200 becomes -56 here.
      item.integer = static_cast<Adesk::Int8>(g.integer);
      break;
    case DxfValueKind::kInt16:
      item.integer = static_cast<Adesk::Int16>(g.integer);
      break;
    case DxfValueKind::kInt32:
      item.integer = static_cast<Adesk::Int32>(g.integer);
      break;
    case DxfValueKind::kInt64:
      item.integer = g.integer;
      break;
    case DxfValueKind::kBool:
      item.integer = g.integer != 0 ? 1 : 0;
      break;
    case DxfValueKind::kObjectId:
      item.id = g.id;
      break;
    default:
      break;
  }
  return Acad::eOk;
}

// Takes the filer's shared lists, whose capacity is reused from read to read, unless an outer read
// still holds them; a nested read then works in its own lists and can't clear the outer one's
// groups.
MemoryDxfFiler::ReadRoom::ReadRoom(MemoryDxfFiler& filer)
    : m_lists(filer.m_readLists.busy ? m_own : filer.m_readLists) {
  m_lists.busy = true;
  m_lists.copies.clear();
  m_lists.refs.clear();
}

// Frees the lists for the next read. A nested room marks just its own, so the outer one stays
// busy.
MemoryDxfFiler::ReadRoom::~ReadRoom() { m_lists.busy = false; }

// Files a group without copying its text. The item points into g, so g must stay in place and
// unchanged until the item is read or cleared. Binary groups are copied by writeGroup and are
// never lent.
Acad::ErrorStatus MemoryDxfFiler::lendGroup(const DxfGroup& g) {
  const DxfValueKind kind = dxfValueKind(g.code);
  if (kind == DxfValueKind::kNone || kind == DxfValueKind::kBinary) return writeGroup(g);
  // Filed as writeGroup files it; lent only where a read gives the value back as it was (no
  // narrowed number, no text cut at a NUL). A text is the group's either way: it outlives
  // the read.
  Item& item = m_items.emplace_back();
  item.code = g.code;
  item.kind = kind;
  bool same = true;
  switch (kind) {
    case DxfValueKind::kString:
      item.text = g.text.c_str();
      item.length = std::wcslen(item.text);
      // A text with a NUL inside is shorter when read than in g: 2 characters against 4 for "ab",
      // NUL, "c". It isn't lent then.
      same = item.length == g.text.size();
      break;
    case DxfValueKind::kPoint:
      item.coords[0] = g.point.x;
      item.coords[1] = g.point.y;
      item.coords[2] = g.point.z;
      break;
    case DxfValueKind::kDouble:
      item.coords[0] = g.real;
      break;
    case DxfValueKind::kInt8:
      item.integer = static_cast<Adesk::Int8>(g.integer);
      // Compared as toGroup would return it: 200 is filed as -56, differs, and so has to be read
      // as a copy.
      same = static_cast<short>(item.integer) == g.integer;
      break;
    case DxfValueKind::kBool:
      item.integer = g.integer != 0 ? 1 : 0;
      same = item.integer == g.integer;
      break;
    case DxfValueKind::kInt16:
      item.integer = static_cast<Adesk::Int16>(g.integer);
      same = item.integer == g.integer;
      break;
    case DxfValueKind::kInt32:
      item.integer = static_cast<Adesk::Int32>(g.integer);
      same = item.integer == g.integer;
      break;
    case DxfValueKind::kInt64:
      item.integer = g.integer;
      break;
    case DxfValueKind::kObjectId:
      item.id = g.id;
      break;
    default:
      break;
  }
  if (same) item.lent = &g;
  return Acad::eOk;
}

// Reads the next item into a new element of copies and returns its address, which holds only until
// copies reallocates. At the end it returns null and adds nothing.
const DxfGroup* MemoryDxfFiler::readCopy(std::vector<DxfGroup>& copies, bool& known, bool& copied) {
  known = false;
  copied = false;
  if (m_position >= m_items.size()) {
    m_canPushBack = false;
    return nullptr;
  }
  DxfGroup& copy = copies.emplace_back();
  // The status can be ignored: its one failure, the end, was ruled out above.
  readGroup(copy, known);
  copied = true;
  return &copy;
}

// Appends an item if the code's kind is among kinds, else returns null and files nothing. The
// pointer is into m_items, so the value must be set before the next item is added.
MemoryDxfFiler::Item* MemoryDxfFiler::add(int code, std::initializer_list<DxfValueKind> kinds) {
  const DxfValueKind kind = dxfValueKind(code);
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return nullptr;
  Item& item = m_items.emplace_back();
  item.code = code;
  item.kind = kind;
  return &item;
}

// Files a signed value in an integer group of any width if it fits, whichever typed call it came
// from. Out of range gives kWrongGroup, as a wrong kind does.
Acad::ErrorStatus MemoryDxfFiler::putSigned(int code, Adesk::Int64 value) {
  const DxfValueKind kind = dxfValueKind(code);
  if (!isIntegerKind(kind)) return fail(kWrongGroup);
  // The upper limit is tested for positive values only: -1 cast to unsigned would be the largest
  // value there is and always fail.
  if (value < signedLimit(kind) ||
      (value > 0 && static_cast<Adesk::UInt64>(value) > unsignedLimit(kind)))
    return fail(kWrongGroup);
  // The kind passed is the code's own, so add can't return null here.
  add(code, {kind})->integer = value;
  return Acad::eOk;
}

// In a 64-bit group a value above the signed maximum is kept as its bit pattern and comes back
// negative from a read.
Acad::ErrorStatus MemoryDxfFiler::putUnsigned(int code, Adesk::UInt64 value) {
  const DxfValueKind kind = dxfValueKind(code);
  if (!isIntegerKind(kind) || value > unsignedLimit(kind)) return fail(kWrongGroup);
  add(code, {kind})->integer = static_cast<Adesk::Int64>(value);
  return Acad::eOk;
}

// Takes real groups only; an integer group is refused, not converted.
Acad::ErrorStatus MemoryDxfFiler::putReal(int code, double value) {
  Item* item = add(code, {DxfValueKind::kDouble});
  if (!item) return fail(kWrongGroup);
  item->coords[0] = value;
  return Acad::eOk;
}

// The three coordinates make one item under the point's first code, not three groups.
Acad::ErrorStatus MemoryDxfFiler::putPoint(int code, double x, double y, double z) {
  Item* item = add(code, {DxfValueKind::kPoint});
  if (!item) return fail(kWrongGroup);
  item->coords[0] = x;
  item->coords[1] = y;
  item->coords[2] = z;
  return Acad::eOk;
}

// Sends a result buffer's value to the typed write for its code's kind, on any filer. False means
// the code has no kind: status is then untouched and the caller decides what to answer.
bool writeResbufValue(AcDbDxfFiler& filer, const resbuf& rb, Acad::ErrorStatus& status) {
  const auto code = static_cast<AcDb::DxfCode>(rb.restype);
  switch (dxfValueKind(code)) {
    case DxfValueKind::kString:
      status = filer.writeString(code, rb.resval.rstring);
      return true;
    case DxfValueKind::kPoint:
      status = filer.writePoint3d(
          code, AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]));
      return true;
    case DxfValueKind::kDouble:
      status = filer.writeDouble(code, rb.resval.rreal);
      return true;
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kBool:
      // The widest write leaves the range check to the filer. A 65535 that was read as -1 is
      // accepted again, since -1 lies within a 16-bit group's range.
      status = filer.writeInt64(code, rb.resval.rint);
      return true;
    case DxfValueKind::kInt32:
      status = filer.writeInt64(code, rb.resval.rlong);
      return true;
    case DxfValueKind::kInt64:
      status = filer.writeInt64(code, rb.resval.mnInt64);
      return true;
    case DxfValueKind::kBinary:
      status = filer.writeBChunk(code, rb.resval.rbinary);
      return true;
    case DxfValueKind::kObjectId:
      status = filer.writeObjectId(code, idOfOldId(rb.resval.rlname[0]));
      return true;
    case DxfValueKind::kNone:
      break;
  }
  return false;
}

// A code without a kind becomes kWrongGroup and is recorded; otherwise the typed write's own
// status is passed on.
Acad::ErrorStatus MemoryDxfFiler::writeItem(const resbuf& rb) {
  Acad::ErrorStatus status = Acad::eOk;
  return writeResbufValue(*this, rb, status) ? status : fail(kWrongGroup);
}

Acad::ErrorStatus MemoryDxfFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) {
  Item* item = add(code, {DxfValueKind::kObjectId});
  if (!item) return fail(kWrongGroup);
  item->id = id;
  return Acad::eOk;
}

// A null value is filed as an empty text. The item pointer survives the store call, which adds
// texts but no items.
Acad::ErrorStatus MemoryDxfFiler::writeString(AcDb::DxfCode code, const ACHAR* value) {
  Item* item = add(code, {DxfValueKind::kString});
  if (!item) return fail(kWrongGroup);
  const size_t length = value ? std::wcslen(value) : 0;
  item->text = store(value ? value : L"", length);
  item->length = length;
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDxfFiler::writeString(AcDb::DxfCode code, const AcString& value) {
  return writeString(code, value.kwszPtr());
}

Acad::ErrorStatus MemoryDxfFiler::writeBChunk(AcDb::DxfCode code, const ads_binary& value) {
  // Checked before add, so a bad chunk leaves no item behind. A null buffer is fine with length 0
  // and files an empty chunk.
  if (value.clen < 0 || (value.clen > 0 && !value.buf)) return fail(kBadArgument);
  Item* item = add(code, {DxfValueKind::kBinary});
  if (!item) return fail(kWrongGroup);
  // The item holds the index its bytes are about to get, so this must come before the chunk is
  // added.
  item->integer = static_cast<Adesk::Int64>(m_binaries.size());
  m_binaries.emplace_back(value.buf, value.buf + value.clen);
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDxfFiler::writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) {
  // Room for the 16 hex digits of a 64-bit handle and the terminator.
  ACHAR text[17];
  value.getIntoAsciiBuffer(text);
  return writeString(code, text);
}

// The integer writes differ only in sign: the group's kind sets the range, not the C++ type.
// writeInt32 may file 40000 in a 16-bit group, while 70000 is refused.
Acad::ErrorStatus MemoryDxfFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 value) {
  return putSigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 value) {
  return putSigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 value) {
  return putSigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 value) {
  return putSigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) {
  return putUnsigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) {
  return putUnsigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) {
  return putUnsigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeUInt64(AcDb::DxfCode code, Adesk::UInt64 value) {
  return putUnsigned(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) {
  // Reduced to 0 or 1, the only values a bool group takes.
  return putSigned(code, value != 0 ? 1 : 0);
}
Acad::ErrorStatus MemoryDxfFiler::writeBool(AcDb::DxfCode code, bool value) {
  return putSigned(code, value ? 1 : 0);
}

// The last argument is ignored, as in the calls below: values are kept in full.
Acad::ErrorStatus MemoryDxfFiler::writeDouble(AcDb::DxfCode code, double value, int) {
  return putReal(code, value);
}
Acad::ErrorStatus MemoryDxfFiler::writeAngle(AcDb::DxfCode code, double angle, int) {
  return putReal(code, angle);
}

// A point item has three coordinates, so z is filed as 0.
Acad::ErrorStatus MemoryDxfFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int) {
  return putPoint(code, value.x, value.y, 0);
}
Acad::ErrorStatus MemoryDxfFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int) {
  return putPoint(code, value.x, value.y, value.z);
}
Acad::ErrorStatus MemoryDxfFiler::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value,
                                                int) {
  return putPoint(code, value.x, value.y, 0);
}
Acad::ErrorStatus MemoryDxfFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value,
                                                int) {
  return putPoint(code, value.x, value.y, value.z);
}

// A point group takes the three factors at once; a real group starts three reals (41, 42
// and 43 of a block reference).
Acad::ErrorStatus MemoryDxfFiler::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int) {
  if (dxfValueKind(code) == DxfValueKind::kPoint)
    return putPoint(code, value.sx, value.sy, value.sz);
  // The first and last codes are tested before anything is filed, so a run that would end outside
  // the real groups leaves no part of itself behind.
  if (dxfValueKind(code) != DxfValueKind::kDouble ||
      dxfValueKind(code + 2) != DxfValueKind::kDouble)
    return fail(kWrongGroup);
  for (int i = 0; i < 3; ++i) {
    const Acad::ErrorStatus es = putReal(code + i, value[i]);
    if (es != Acad::eOk) return es;
  }
  return Acad::eOk;
}

}  // namespace kvdb
