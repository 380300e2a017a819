/*
 * Stores wide-character text and growable lists of it. A string points either at a small array
 * inside itself or at a heap array it owns, and text taken from numbers, splits and replacements
 * reaches that buffer through assign. The pointer list keeps bare pointers in malloc memory and
 * does not own what they point at. The string list is built on it: it fills the slots with strings
 * made by new, so it must delete them itself before the slots are dropped or overwritten. The free
 * functions at the end duplicate text and write doubles, the latter serving the constructor from
 * double.
 */
#include "KV_MorIX/KvString.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#include "KV_MorIX/KvTextUtils.h"
#include "win/win.h"

namespace {

// The count leaves out the terminator, for which one more element is allocated. With a count of 0
// the text is not read and may be null. The caller owns the array and frees it with delete[].
wchar_t* newText(const wchar_t* text, unsigned long count) {
  wchar_t* buffer = new wchar_t[count + 1];
  if (count) wmemcpy(buffer, text, count);
  buffer[count] = 0;
  return buffer;
}

// Decimal text of the value as a signed 32-bit number, as _itow writes it.
void intText(int value, wchar_t* out) { _itow(value, out, 10); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// KvString

KvString::KvString() : m_buffer(m_local) { m_local[0] = 0; }

// m_buffer has to point at m_local before assign runs: assign calls release, which would otherwise
// pass an unset pointer to delete[]. Sixteen characters suffice, as the longest result,
// -2147483648, takes 11 and a terminator.
KvString::KvString(int value) : m_buffer(m_local) {
  wchar_t text[16];
  intText(value, text);
  assign(text, wcslen(text));
}

// The value passes through int, so numbers above 2147483647 come out negative: 4294967295 gives
// the text -1.
KvString::KvString(unsigned long value) : m_buffer(m_local) {
  wchar_t text[16];
  intText(static_cast<int>(static_cast<unsigned int>(value)), text);
  assign(text, wcslen(text));
}

// Asks for up to 20 significant digits. The array is larger because sign, point and exponent come
// on top, and kvDoubleToStr is not told its size.
KvString::KvString(double value) : m_buffer(m_local) {
  wchar_t text[40];
  kvDoubleToStr(value, 20, text);
  assign(text, wcslen(text));
}

KvString::KvString(const wchar_t* text) : m_buffer(m_local) {
  assign(text, text ? wcslen(text) : 0);
}

KvString::KvString(const KvString& other) : m_buffer(m_local) {
  assign(other.m_buffer, wcslen(other.m_buffer));
}

KvString::~KvString() { release(); }

// Leaves the characters of m_local as they were, so whoever calls this must then write a
// terminator or set another buffer, as assign, room and += do.
void KvString::release() {
  if (m_buffer != m_local) delete[] m_buffer;
  m_buffer = m_local;
}

// Null text gives an empty string. The longest text kept in m_local has kLocal - 1 characters,
// since the terminator needs a place too.
void KvString::assign(const wchar_t* text, unsigned long count) {
  if (!text) count = 0;
  // The new text is copied before the old buffer goes: the text may lie inside it.
  if (count < kLocal) {
    wchar_t copy[kLocal];
    if (count) wmemcpy(copy, text, count);
    release();
    if (count) wmemcpy(m_local, copy, count);
    m_local[count] = 0;
    return;
  }
  // Allocated before the release, so the string still holds its old text if new throws.
  wchar_t* buffer = newText(text, count);
  release();
  m_buffer = buffer;
}

// Drops the present text and hands out a buffer for count characters, with the terminator already
// set behind them. The caller must fill the places before it, as they are not initialised here.
wchar_t* KvString::room(unsigned long count) {
  release();
  if (count >= kLocal) m_buffer = new wchar_t[count + 1];
  m_buffer[count] = 0;
  return m_buffer;
}

// Counted anew on each call, because callers can write through the pointers and references given
// out below: a 0 stored in the middle shortens the string.
unsigned long KvString::length() const { return wcslen(m_buffer); }

// This is the live buffer, not a copy. It goes stale when a later change to the string frees that
// buffer.
KvString::operator wchar_t*() { return m_buffer; }
KvString::operator const wchar_t*() const { return m_buffer; }

// The conversions stop at the first character that does not fit: 12abc gives 12, and text without
// a leading number gives 0.
KvString::operator int() const { return _wtoi(m_buffer); }
KvString::operator long() const { return _wtol(m_buffer); }
KvString::operator double() const { return _wtof(m_buffer); }
KvString::operator long long() const { return _wtoi64(m_buffer); }

wchar_t& KvString::operator[](int index) { return m_buffer[index]; }

KvString& KvString::operator=(const KvString& other) {
  if (this != &other) assign(other.m_buffer, wcslen(other.m_buffer));
  return *this;
}

KvString& KvString::operator=(const wchar_t* text) {
  assign(text, text ? wcslen(text) : 0);
  return *this;
}

KvString& KvString::operator=(int value) {
  wchar_t text[16];
  intText(value, text);
  assign(text, wcslen(text));
  return *this;
}

KvString KvString::operator+(const wchar_t* text) const {
  KvString result(*this);
  result += text;
  return result;
}

KvString KvString::operator+(wchar_t* text) const {
  // The cast selects the const overload; without it this operator would call itself without end.
  return *this + static_cast<const wchar_t*>(text);
}

KvString KvString::operator+(const KvString& other) const {
  return *this + static_cast<const wchar_t*>(other.m_buffer);
}

KvString KvString::operator+(wchar_t ch) const {
  KvString result(*this);
  result += ch;
  return result;
}

KvString& KvString::operator+=(const wchar_t* text) {
  if (!text || !*text) return *this;
  // Both lengths are taken, and both texts copied, before the old buffer is released, so the added
  // text may lie inside this string.
  unsigned long own = wcslen(m_buffer), added = wcslen(text);
  if (own + added < kLocal) {
    wchar_t joined[kLocal];
    wmemcpy(joined, m_buffer, own);
    wmemcpy(joined + own, text, added);
    assign(joined, own + added);
    return *this;
  }
  wchar_t* buffer = new wchar_t[own + added + 1];
  wmemcpy(buffer, m_buffer, own);
  wmemcpy(buffer + own, text, added);
  buffer[own + added] = 0;
  release();
  m_buffer = buffer;
  return *this;
}

KvString& KvString::operator+=(const KvString& other) {
  if (this == &other) {
    KvString copy(other);
    return *this += copy.m_buffer;
  }
  return *this += other.m_buffer;
}

KvString& KvString::operator+=(wchar_t ch) {
  // A ch of 0 makes an empty text, which the overload above ignores.
  const wchar_t text[2] = {ch, 0};
  return *this += text;
}

// Empty fields are kept: a;;b split at ; gives a, an empty field and b, and an empty string gives
// one empty field. Null or empty delimiters leave the list empty.
void KvString::Separate(KvStringList& fields, const wchar_t* delimiters) const {
  fields.Clear();
  if (!delimiters || !*delimiters) return;
  const wchar_t* start = m_buffer;
  for (const wchar_t* p = m_buffer;; ++p) {
    // The terminator closes the last field, so it must be handled like a delimiter before the loop
    // ends.
    if (*p == 0 || wcschr(delimiters, *p)) {
      KvString field;
      field.assign(start, static_cast<unsigned long>(p - start));
      fields.append(field);
      if (*p == 0) break;
      start = p + 1;
    }
  }
}

// With ; as delimiter, ;;a;b; gives a and b. Unlike in Separate, an empty delimiter set makes the
// whole text one token.
void KvString::SeparateNoRepeat(KvStringList& tokens, const wchar_t* delimiters) const {
  tokens.Clear();
  if (!delimiters) return;
  // Runs of delimiters count as one; leading and trailing ones give nothing. Walked by
  // hand rather than with wcstok, whose hidden state a caller may be using.
  const wchar_t* p = m_buffer;
  for (;;) {
    p += wcsspn(p, delimiters);
    if (!*p) break;
    size_t count = wcscspn(p, delimiters);
    KvString token;
    token.assign(p, static_cast<unsigned long>(count));
    tokens.append(token);
    p += count;
  }
}

// Stops at n characters or at the terminator, whichever comes first, so text needs no terminator
// within its first n characters.
KvString& KvString::nCopy(const wchar_t* text, unsigned n) {
  unsigned long count = 0;
  if (text)
    while (count < n && text[count]) ++count;
  assign(text, count);
  return *this;
}

KvString& KvString::nCat(const wchar_t* text, unsigned n) {
  KvString part;
  part.nCopy(text, n);
  return *this += part.m_buffer;
}

namespace {

// Shared by the two replace forms: find answers the next match at or after a position.
template <typename Find>
int replaceAll(KvString& target, const wchar_t* search, const wchar_t* replacement, Find find) {
  // An empty pattern would match at each position without moving rest forward, and the loop would
  // not end.
  if (!search || !*search) return 0;
  if (!replacement) replacement = L"";
  const wchar_t* text = target;
  unsigned long searchLength = wcslen(search);
  // The result is built aside because rest and match point into the target's own buffer, which
  // must stay unchanged until the last search.
  KvString result;
  int count = 0;
  const wchar_t* rest = text;
  while (const wchar_t* match = find(rest, search)) {
    result.nCat(rest, static_cast<unsigned>(match - rest));
    result += replacement;
    // The search goes on behind the match in the old text, so replacements are not searched again:
    // aa replaced by a turns aaaa into aa and counts 2.
    rest = match + searchLength;
    ++count;
  }
  if (count) {
    result += rest;
    target = result;
  }
  return count;
}

}  // namespace

int KvString::Replace(const wchar_t* search, const wchar_t* replacement) {
  return replaceAll(*this, search, replacement,
                    [](const wchar_t* text, const wchar_t* pattern) -> const wchar_t* {
                      return wcsstr(text, pattern);
                    });
}

int KvString::ReplaceNoCase(const wchar_t* search, const wchar_t* replacement) {
  // stristr compares upper-cased copies but answers a pointer into the text it was given, which
  // replaceAll needs for its subtraction.
  return replaceAll(*this, search, replacement,
                    [](const wchar_t* text, const wchar_t* pattern) -> const wchar_t* {
                      return stristr(text, pattern);
                    });
}

// ---------------------------------------------------------------------------------------------
// KvVoidPtrList

namespace {
constexpr unsigned int kDefaultStep = 8;

// The array lives in malloc's memory so that growing it is a realloc: a large array is then
// moved by remapping its pages rather than copied into fresh ones.
void** newSlots(unsigned int count) {
  void** slots = static_cast<void**>(std::malloc(sizeof(void*) * (count ? count : 1)));
  if (!slots) throw std::bad_alloc();
  return slots;
}

// The old block may have moved, so the caller must store the result in place of its pointer. When
// realloc fails, the old block remains valid.
void** resizedSlots(void** slots, unsigned int count) {
  void** moved = static_cast<void**>(std::realloc(slots, sizeof(void*) * (count ? count : 1)));
  if (!moved) throw std::bad_alloc();
  return moved;
}
}  // namespace

KvVoidPtrList::KvVoidPtrList()
    : m_items(newSlots(kDefaultStep)),
      m_count(0),
      m_capacity(kDefaultStep),
      m_step(kDefaultStep),
      m_allocated(kDefaultStep) {}

// n is both the first capacity and the growth step. For 0 one slot is still allocated, and the
// first insertion raises the capacity to kDefaultStep.
KvVoidPtrList::KvVoidPtrList(unsigned long n)
    : m_items(nullptr),
      m_count(0),
      m_capacity(static_cast<unsigned int>(n)),
      m_step(static_cast<unsigned int>(n)),
      m_allocated(m_capacity ? m_capacity : 1) {
  m_items = newSlots(m_allocated);
}

KvVoidPtrList::KvVoidPtrList(const KvVoidPtrList& other)
    : m_items(newSlots(other.m_capacity)),
      m_count(other.m_count),
      m_capacity(other.m_capacity),
      m_step(other.m_step),
      m_allocated(other.m_capacity ? other.m_capacity : 1) {
  for (unsigned int i = 0; i < m_count; ++i) m_items[i] = other.m_items[i];
}

KvVoidPtrList::~KvVoidPtrList() { std::free(m_items); }

// m_capacity is the size reported to callers and moves by m_step; m_allocated is the true number
// of slots and is kept at or above it. Going from capacity 16 to 24 with 16 slots allocates 32, so
// the next step to 32 needs no realloc. With 128 slots, capacity 32 changes nothing, while 24
// shrinks the array to 24.
void KvVoidPtrList::resize(unsigned int capacity) {
  m_capacity = capacity;
  // Growing by a fixed step would copy the whole array every few entries: the array
  // doubles instead, and gives memory back only once three quarters of it stand unused.
  unsigned int wanted = capacity ? capacity : 1;
  if (wanted > m_allocated) {
    // Above 0x7FFFFFFF doubling would wrap around in 32 bits, so the exact size is taken.
    unsigned int doubled = m_allocated > 0x7FFFFFFFu ? wanted : m_allocated * 2;
    wanted = doubled > wanted ? doubled : wanted;
  } else if (wanted >= m_allocated / 4 || m_allocated <= 64) {
    return;
  }
  m_items = resizedSlots(m_items, wanted);
  m_allocated = wanted;
}

unsigned long KvVoidPtrList::append(void* item) { return addAt(item, m_count); }

// An index equal to the count appends; a larger one is refused with -1 cast to unsigned long.
unsigned long KvVoidPtrList::addAt(void* item, unsigned long index) {
  if (index > m_count) return static_cast<unsigned long>(-1);
  if (m_count >= m_capacity)
    // A step of 0 would never make room.
    resize(m_capacity + (m_step ? m_step : kDefaultStep));
  // Runs from the end downwards, so that each pointer is moved before its slot is overwritten.
  for (unsigned int i = m_count; i > index; --i) m_items[i] = m_items[i - 1];
  m_items[index] = item;
  ++m_count;
  return index;
}

int KvVoidPtrList::removeAt(unsigned long index) {
  if (index >= m_count) return 0;
  // The capacity drops while the entry is still counted, so it must hold the old count: with
  // capacity 16 and step 8, removing from 8 entries lowers it to 8, removing from 9 does not.
  if (m_step && m_capacity > m_step && m_capacity - m_step >= m_count) resize(m_capacity - m_step);
  --m_count;
  for (unsigned int i = static_cast<unsigned int>(index); i < m_count; ++i)
    m_items[i] = m_items[i + 1];
  return 1;
}

// The growth step returns to kDefaultStep as well, so a step set earlier has to be set again.
void KvVoidPtrList::Clear() {
  std::free(m_items);
  m_items = newSlots(kDefaultStep);
  m_count = 0;
  m_capacity = kDefaultStep;
  m_step = kDefaultStep;
  m_allocated = kDefaultStep;
}

// Null stands for an index out of range, but also for a stored null pointer; isValid tells them
// apart. The operators [] below do no such check.
void* KvVoidPtrList::at(unsigned long index) const {
  return index < m_count ? m_items[index] : nullptr;
}
void* KvVoidPtrList::first() const { return at(0); }
void* KvVoidPtrList::last() const { return m_count ? m_items[m_count - 1] : nullptr; }

void*& KvVoidPtrList::operator[](unsigned long index) { return m_items[index]; }
void* KvVoidPtrList::operator[](unsigned long index) const { return m_items[index]; }

unsigned long KvVoidPtrList::length() const { return m_count; }
unsigned long KvVoidPtrList::PhisicLength() const { return m_capacity; }
unsigned long KvVoidPtrList::GrowLength() const { return m_step; }
void KvVoidPtrList::setGrowLength(unsigned long step) { m_step = static_cast<unsigned int>(step); }

int KvVoidPtrList::isValid(unsigned long index) const { return index < m_count ? 1 : 0; }

int KvVoidPtrList::swap(unsigned long a, unsigned long b) {
  if (a >= m_count || b >= m_count) return 0;
  void* item = m_items[a];
  m_items[a] = m_items[b];
  m_items[b] = item;
  return 1;
}

KvVoidPtrList& KvVoidPtrList::operator=(const KvVoidPtrList& other) {
  if (this == &other) return *this;
  // The new array is filled before the old one is freed, so a failed allocation leaves this list
  // unchanged.
  void** items = newSlots(other.m_capacity);
  for (unsigned int i = 0; i < other.m_count; ++i) items[i] = other.m_items[i];
  std::free(m_items);
  m_items = items;
  m_count = other.m_count;
  m_capacity = other.m_capacity;
  m_step = other.m_step;
  m_allocated = other.m_capacity ? other.m_capacity : 1;
  return *this;
}

// ---------------------------------------------------------------------------------------------
// KvStringList

KvStringList::KvStringList() = default;

KvStringList::KvStringList(const KvStringList& other) : KvVoidPtrList(other) {
  // The base copied the pointers; give this list its own strings.
  for (unsigned long i = 0; i < length(); ++i)
    items()[i] = new KvString(*static_cast<KvString*>(other.items()[i]));
}

// The base destructor frees just the slots, so the strings have to go first.
KvStringList::~KvStringList() { FreeMem(); }

unsigned long KvStringList::append(const KvString& text) { return addAt(text, length()); }

unsigned long KvStringList::addAt(const KvString& text, unsigned long index) {
  // Checked before the string is created, as nobody would delete it once the base refused the
  // index.
  if (index > length()) return static_cast<unsigned long>(-1);
  return KvVoidPtrList::addAt(new KvString(text), index);
}

int KvStringList::removeAt(unsigned long index) {
  if (!isValid(index)) return 0;
  delete static_cast<KvString*>(items()[index]);
  return KvVoidPtrList::removeAt(index);
}

void KvStringList::Clear() {
  // Must come first: the base call frees the array that holds the only pointers to the strings.
  FreeMem();
  KvVoidPtrList::Clear();
}

KvString& KvStringList::operator[](int index) { return *static_cast<KvString*>(items()[index]); }
const KvString& KvStringList::operator[](int index) const {
  return *static_cast<const KvString*>(items()[index]);
}
KvString& KvStringList::operator[](unsigned long index) {
  return *static_cast<KvString*>(items()[index]);
}
const KvString& KvStringList::operator[](unsigned long index) const {
  return *static_cast<const KvString*>(items()[index]);
}

// Answers a copy, and an empty string for an index out of range, where the operators [] would read
// past the entries.
KvString KvStringList::at(unsigned long index) const {
  return isValid(index) ? KvString(*static_cast<const KvString*>(items()[index])) : KvString();
}

// The array may move or be freed when entries are added, removed or cleared, so the pointer should
// not be kept across such calls.
KvStringList::operator KvString**() { return reinterpret_cast<KvString**>(items()); }

// Compares whole strings with case. index is written on a match only, and a start beyond the end
// simply finds nothing.
int KvStringList::find(const wchar_t* text, unsigned long& index, unsigned long start) const {
  if (!text) return 0;
  for (unsigned long i = start; i < length(); ++i)
    if (wcscmp(static_cast<const wchar_t*>((*this)[i]), text) == 0) {
      index = i;
      return 1;
    }
  return 0;
}

int KvStringList::find(const KvString& text, unsigned long& index, unsigned long start) const {
  return find(static_cast<const wchar_t*>(text), index, start);
}

int KvStringList::contains(const KvString& text) const {
  unsigned long index = 0;
  return find(text, index, 0);
}

// Adds to what the list already holds; a null entry becomes an empty string.
void KvStringList::set(const wchar_t** texts, unsigned long count) {
  if (!texts) return;
  for (unsigned long i = 0; i < count; ++i) append(KvString(texts[i]));
}

KvStringList& KvStringList::operator=(const KvStringList& other) {
  if (this == &other) return *this;
  FreeMem();
  // Copies the other list's pointers for the moment. The loop below replaces each with a new
  // string, or both lists would delete the same ones.
  KvVoidPtrList::operator=(other);
  for (unsigned long i = 0; i < length(); ++i)
    items()[i] = new KvString(*static_cast<KvString*>(other.items()[i]));
  return *this;
}

// The count stays as it was and the slots become null. Deleting them again does no harm, but
// indexing the list before it is cleared or refilled would dereference null.
void KvStringList::FreeMem() {
  for (unsigned long i = 0; i < length(); ++i) {
    delete static_cast<KvString*>(items()[i]);
    items()[i] = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Free functions

KvString operator+(const wchar_t* text, const KvString& string) { return KvString(text) + string; }

// Ends the copy with two zeros instead of one. The caller frees it with delete[].
wchar_t* kvStrDup(const wchar_t* text) {
  if (!text) return nullptr;
  unsigned long count = wcslen(text);
  wchar_t* copy = new wchar_t[count + 2];
  wmemcpy(copy, text, count + 1);
  copy[count + 1] = 0;
  return copy;
}

// The destination must have room for the digits plus sign, point, exponent and terminator, as its
// size is not passed.
wchar_t* kvDoubleToStr(double value, int digits, wchar_t* destination) {
  if (!destination) return nullptr;
  // _gcvt needs at least one digit; more than the buffers of the callers hold is no use.
  if (digits < 1) digits = 1;
  if (digits > 64) digits = 64;
  std::vector<char> text(static_cast<size_t>(digits) + 16, 0);
  _gcvt(value, digits, text.data());
  size_t i = 0;
  // Going through unsigned char keeps a byte above 127 from being sign-extended.
  for (; text[i]; ++i) destination[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  destination[i] = 0;
  return destination;
}
