/*
 * Turns a sequence of filer calls into consecutively numbered text variables of one configuration
 * section, and back. A write formats its value and passes it to writeNext; a read takes the text
 * from readNext and parses it, usually through readHex. Both build the name from the prefix and a
 * shared counter, so values are matched by position alone: reading must repeat the order of
 * writing, starting from the same counter and prefix. Section and centre must be bound first, and
 * neither is owned.
 */
#include "KvConfigCenter18/KvConfigDataFiler.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

#include "KV_MorIX/KvString.h"
#include "win/win.h"

namespace {

const wchar_t* const kDefaultPrefix = L"DefDataPref";

// wcstoul with base 16 as a 32-bit unsigned long reads it: leading blanks, a sign and "0x"
// accepted; a value too large saturates; a minus negates modulo 2^32.
Adesk::UInt32 hexValue(const wchar_t* text, const wchar_t** end) {
  const wchar_t* p = text;
  while (iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  // The prefix is skipped only when a digit follows. In "0xg" the 0 itself is the number and
  // reading stops at the x.
  if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && iswxdigit(static_cast<wint_t>(p[2])))
    p += 2;
  // Remembered to tell a text without digits from a real zero.
  const wchar_t* digits = p;
  unsigned long long value = 0;
  bool overflow = false;
  for (; iswxdigit(static_cast<wint_t>(*p)); ++p) {
    unsigned digit = *p <= L'9' ? *p - L'0' : (towlower(static_cast<wint_t>(*p)) - L'a' + 10);
    value = value * 16 + digit;
    // Clamping inside the loop keeps a long text from wrapping the 64-bit value, while the
    // remaining digits are still consumed so that end lands behind them.
    if (value > 0xFFFFFFFFull) {
      overflow = true;
      value = 0xFFFFFFFFull;
    }
  }
  if (p == digits) {
    // No number at all: nothing is consumed.
    if (end) *end = text;
    return 0;
  }
  if (end) *end = p;
  // Saturation wins over the sign: "-100000000" gives ffffffff.
  if (overflow) return 0xFFFFFFFFu;
  Adesk::UInt32 result = static_cast<Adesk::UInt32>(value);
  // Unsigned subtraction wraps, so "-1" gives ffffffff.
  return negative ? static_cast<Adesk::UInt32>(0u - result) : result;
}

}  // namespace

KvConfigDataFiler::KvConfigDataFiler()
    : m_section(nullptr), m_center(nullptr), m_counter(0), m_prefix(nullptr) {}

// Section and centre are shared with the source, the prefix is duplicated because each filer frees
// its own. The copy goes on from the same number.
KvConfigDataFiler::KvConfigDataFiler(const KvConfigDataFiler& other)
    : AcDbDwgFiler(other),
      m_section(other.m_section),
      m_center(other.m_center),
      m_counter(other.m_counter),
      m_prefix(kvStrDup(other.m_prefix)) {}

KvConfigDataFiler& KvConfigDataFiler::operator=(const KvConfigDataFiler& other) {
  if (this == &other) return *this;
  AcDbDwgFiler::operator=(other);
  m_section = other.m_section;
  m_center = other.m_center;
  m_counter = other.m_counter;
  // Duplicated before the old prefix is freed, so the member never points at freed memory.
  wchar_t* prefix = kvStrDup(other.m_prefix);
  delete[] m_prefix;
  m_prefix = prefix;
  return *this;
}

KvConfigDataFiler::~KvConfigDataFiler() { delete[] m_prefix; }

void KvConfigDataFiler::setCfgData(void* section, KvConfigCenter* center) {
  m_section = section;
  m_center = center;
}

// The counter is not reset: a new prefix continues at the current number unless resetDataCounter
// is called.
void KvConfigDataFiler::setDataPrefix(const wchar_t* prefix) {
  wchar_t* copy = kvStrDup(prefix);
  delete[] m_prefix;
  m_prefix = copy;
}

// Needed between writing and reading back with the same filer; otherwise the read starts after the
// last variable written.
void KvConfigDataFiler::resetDataCounter() { m_counter = 0; }

const wchar_t* KvConfigDataFiler::dataPrefix() const {
  return m_prefix ? m_prefix : kDefaultPrefix;
}

// With the default prefix and counter 26 the name is "DefDataPref.1a". The caller frees it with
// delete[].
void KvConfigDataFiler::buildVarName(wchar_t*& name) const {
  wchar_t number[16];
  _snwprintf(number, 16, L".%x", m_counter);
  number[15] = 0;
  name = kvStrDup(KvString(dataPrefix()) + number);
}

KvConfig::ErrorStatus KvConfigDataFiler::writeNext(const wchar_t* text) {
  // While the filer is unbound, calls that go through here fail without using up a number.
  if (!m_section) return KvConfig::eNoSection;
  if (!m_center) return KvConfig::eNoConfigCenter;
  wchar_t* name = nullptr;
  buildVarName(name);
  KvConfig::ErrorStatus result = m_center->writeValue(m_section, name, text ? text : L"");
  delete[] name;
  // Moves on even when the write failed, keeping later values at their expected numbers.
  ++m_counter;
  return result;
}

// The text pointer is set only on eOk, so callers start it at null.
KvConfig::ErrorStatus KvConfigDataFiler::readNext(wchar_t*& text) {
  if (!m_section) return KvConfig::eNoSection;
  if (!m_center) return KvConfig::eNoConfigCenter;
  wchar_t* name = nullptr;
  buildVarName(name);
  KvConfig::ErrorStatus result = m_center->copyValue(m_section, name, text);
  delete[] name;
  // An absent variable still uses its number; without this, one gap would shift every later read.
  ++m_counter;
  return result;
}

// On false the output is left alone, which is how the typed readers keep the caller's value.
bool KvConfigDataFiler::readHex(Adesk::UInt32& value) {
  wchar_t* text = nullptr;
  if (readNext(text) != KvConfig::eOk || !text) return false;
  value = hexValue(text, nullptr);
  delete[] text;
  return true;
}

// ---- Filer state ---------------------------------------------------------------------------

Acad::ErrorStatus KvConfigDataFiler::filerStatus() const { return Acad::eOk; }
// Objects that vary their output by filer type see a file filer here.
AcDb::FilerType KvConfigDataFiler::filerType() const { return AcDb::kFileFiler; }
// A status set by the filed object is dropped; filerStatus goes on answering eOk.
void KvConfigDataFiler::setFilerStatus(Acad::ErrorStatus) {}
void KvConfigDataFiler::resetFilerStatus() {}

// ---- Not filed: ids, handles, chunks, 64-bit values, scales, bytes, characters ----------------

Acad::ErrorStatus KvConfigDataFiler::readHardOwnershipId(AcDbHardOwnershipId*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeHardOwnershipId(const AcDbHardOwnershipId&) {
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::readSoftOwnershipId(AcDbSoftOwnershipId*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId&) {
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::readHardPointerId(AcDbHardPointerId*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeHardPointerId(const AcDbHardPointerId&) {
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::readSoftPointerId(AcDbSoftPointerId*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeSoftPointerId(const AcDbSoftPointerId&) {
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::readString(AcString&) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeString(const AcString&) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::readBChunk(ads_binary*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeBChunk(const ads_binary&) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::readAcDbHandle(AcDbHandle*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeAcDbHandle(const AcDbHandle&) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::readInt64(Adesk::Int64*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeInt64(Adesk::Int64) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::readUInt64(Adesk::UInt64*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeUInt64(Adesk::UInt64) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::readScale3d(AcGeScale3d*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeScale3d(const AcGeScale3d&) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::readBytes(void*, Adesk::UIntPtr) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeBytes(const void*, Adesk::UIntPtr) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::seek(Adesk::Int64, int) { return Acad::eOk; }
Adesk::Int64 KvConfigDataFiler::tell() const { return 0; }
Acad::ErrorStatus KvConfigDataFiler::readChar(char*) { return Acad::eOk; }
Acad::ErrorStatus KvConfigDataFiler::writeChar(char) { return Acad::eOk; }

// ---- Points and vectors keep their numbers but store nothing ----------------------------------

Acad::ErrorStatus KvConfigDataFiler::readPoint2d(AcGePoint2d*) {
  // Two numbers pass as if both coordinates had been filed: starting at 4, the next value is
  // number 6. The write skips the same amount, and the caller's point stays unchanged.
  m_counter += 2;
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::writePoint2d(const AcGePoint2d&) {
  m_counter += 2;
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::readVector2d(AcGeVector2d*) {
  m_counter += 2;
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::writeVector2d(const AcGeVector2d&) {
  m_counter += 2;
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::readPoint3d(AcGePoint3d*) {
  // Three numbers, one per coordinate, matched by writePoint3d.
  m_counter += 3;
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::writePoint3d(const AcGePoint3d&) {
  m_counter += 3;
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::readVector3d(AcGeVector3d*) {
  m_counter += 3;
  return Acad::eOk;
}
Acad::ErrorStatus KvConfigDataFiler::writeVector3d(const AcGeVector3d&) {
  m_counter += 3;
  return Acad::eOk;
}

// ---- Strings -----------------------------------------------------------------------------------

Acad::ErrorStatus KvConfigDataFiler::readString(ACHAR** value) {
  // The caller's pointer must be null or come from new[] on entry, since it is freed below even
  // when the variable is absent.
  wchar_t* text = nullptr;
  if (readNext(text) != KvConfig::eOk) text = nullptr;
  if (value) {
    delete[] * value;
    *value = text;
  } else {
    // With no place to put it the text is discarded, but its number has been used.
    delete[] text;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeString(const ACHAR* value) {
  // The result is dropped, so a failed write is not reported to the object.
  writeNext(value);
  return Acad::eOk;
}

// ---- Integers, booleans and doubles ------------------------------------------------------------

Acad::ErrorStatus KvConfigDataFiler::readUInt32(Adesk::UInt32* value) {
  Adesk::UInt32 bits = 0;
  // A missing variable leaves the caller's value, not the 0 that bits starts with.
  if (readHex(bits) && value) *value = bits;
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeUInt32(Adesk::UInt32 value) {
  // A 32-bit value takes at most 8 digits, so the text always fits.
  wchar_t text[16];
  _snwprintf(text, 16, L"%x", value);
  text[15] = 0;
  writeNext(text);
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::readInt32(Adesk::Int32* value) {
  Adesk::UInt32 bits = 0;
  if (readHex(bits) && value) *value = static_cast<Adesk::Int32>(bits);
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeInt32(Adesk::Int32 value) {
  // Negatives are filed as their 32-bit pattern: -2 becomes fffffffe, and readInt32 reverses it.
  return writeUInt32(static_cast<Adesk::UInt32>(value));
}

Acad::ErrorStatus KvConfigDataFiler::readInt16(Adesk::Int16* value) {
  Adesk::UInt32 bits = 0;
  // Only the low 16 bits count, then the sign is restored: fffe gives -2.
  if (readHex(bits) && value) *value = static_cast<Adesk::Int16>(static_cast<Adesk::UInt16>(bits));
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeInt16(Adesk::Int16 value) {
  // Going through the unsigned 16-bit type prevents sign extension, so -2 is filed as fffe.
  return writeUInt32(static_cast<Adesk::UInt16>(value));
}

Acad::ErrorStatus KvConfigDataFiler::readUInt16(Adesk::UInt16* value) {
  Adesk::UInt32 bits = 0;
  if (readHex(bits) && value) *value = static_cast<Adesk::UInt16>(bits);
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeUInt16(Adesk::UInt16 value) { return writeUInt32(value); }

Acad::ErrorStatus KvConfigDataFiler::readInt8(Adesk::Int8* value) {
  Adesk::UInt32 bits = 0;
  // Keeps the low byte, so the fffffffe filed for -2 becomes fe and then -2 again.
  if (readHex(bits) && value) *value = static_cast<Adesk::Int8>(static_cast<Adesk::UInt8>(bits));
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeInt8(Adesk::Int8 value) {
  // Unlike writeInt16, this extends the sign to 32 bits: -2 is filed as fffffffe.
  return writeUInt32(static_cast<Adesk::UInt32>(static_cast<Adesk::Int32>(value)));
}

Acad::ErrorStatus KvConfigDataFiler::readUInt8(Adesk::UInt8* value) {
  Adesk::UInt32 bits = 0;
  if (readHex(bits) && value) *value = static_cast<Adesk::UInt8>(bits);
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeUInt8(Adesk::UInt8 value) { return writeUInt32(value); }

Acad::ErrorStatus KvConfigDataFiler::readBoolean(Adesk::Boolean* value) {
  Adesk::UInt32 bits = 0;
  // The number is kept as it is, while readBool reduces any non-zero value to true.
  if (readHex(bits) && value) *value = static_cast<Adesk::Int32>(bits);
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeBoolean(Adesk::Boolean value) {
  return writeInt32(static_cast<Adesk::Int32>(value));
}

Acad::ErrorStatus KvConfigDataFiler::readBool(bool* value) {
  Adesk::UInt32 bits = 0;
  if (readHex(bits) && value) *value = bits != 0;
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeBool(bool value) { return writeUInt32(value ? 1u : 0u); }

Acad::ErrorStatus KvConfigDataFiler::readDouble(double* value) {
  wchar_t* text = nullptr;
  if (readNext(text) != KvConfig::eOk || !text) return Acad::eOk;
  const wchar_t* end = text;
  Adesk::UInt32 low = hexValue(text, &end);
  // The separator after the low half is skipped, whatever it is.
  if (*end) ++end;
  Adesk::UInt32 high = hexValue(end, nullptr);
  // Freed only now, because end points into this text.
  delete[] text;
  if (value) {
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. The text
    // "0,3ff00000" gives 1.0.
    Adesk::UInt64 bits = (static_cast<Adesk::UInt64>(high) << 32) | low;
    std::memcpy(value, &bits, sizeof bits);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvConfigDataFiler::writeDouble(double value) {
  Adesk::UInt64 bits = 0;
  // Filing the bit pattern brings back exactly the same double, which a rounded decimal text might
  // not.
  std::memcpy(&bits, &value, sizeof bits);
  wchar_t text[32];
  // The low half comes first, and readDouble relies on that order: 1.0 is filed as "0,3ff00000".
  _snwprintf(text, 32, L"%x,%x", static_cast<Adesk::UInt32>(bits & 0xFFFFFFFFu),
             static_cast<Adesk::UInt32>(bits >> 32));
  text[31] = 0;
  writeNext(text);
  return Acad::eOk;
}
