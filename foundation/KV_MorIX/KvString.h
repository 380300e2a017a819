#pragma once
// Owning wide-character string, the untyped pointer list and the string list of the suite.
//
// Sizes and indexes are 32-bit counts (held in unsigned long parameters, as the callers pass
// them). Numbers turn into text as on 32-bit Windows: an unsigned long prints as a signed
// 32-bit value, so 4294967295 gives "-1".
#include "KV_MorIX/KvMorixExport.h"

class KvStringList;
namespace kvmorix {
class LineReader;
}

class KV_MORIX_API KvString {
 public:
  KvString();
  KvString(int value);
  KvString(unsigned long value);
  // 20 significant digits, as kvDoubleToStr writes them.
  KvString(double value);
  // A null text gives the empty text.
  KvString(const wchar_t* text);
  KvString(const KvString& other);
  virtual ~KvString();

  unsigned long length() const;

  // The buffer itself; callers may change characters in place (not the length).
  operator wchar_t*();
  operator const wchar_t*() const;

  // The value of the text as the C runtime reads it: leading blanks skipped, stop at the
  // first character that does not fit, 0 for no number.
  operator int() const;
  operator long() const;
  operator double() const;
  operator long long() const;

  // No bounds check: the index must be at most length().
  wchar_t& operator[](int index);

  KvString& operator=(const KvString& other);
  KvString& operator=(const wchar_t* text);
  KvString& operator=(int value);

  KvString operator+(const wchar_t* text) const;
  // For writable buffers, which would otherwise also read as pointer arithmetic.
  KvString operator+(wchar_t* text) const;
  KvString operator+(const KvString& other) const;
  // Adding the character 0 leaves the text as it is.
  KvString operator+(wchar_t ch) const;
  KvString& operator+=(const wchar_t* text);
  KvString& operator+=(const KvString& other);
  KvString& operator+=(wchar_t ch);

  // Fields between any of the delimiter characters, empty fields kept: "x\ty\t" gives x, y
  // and an empty field; the empty text gives one empty field; no delimiters, no field.
  void Separate(KvStringList& fields, const wchar_t* delimiters) const;
  // The non-empty tokens between runs of delimiters.
  void SeparateNoRepeat(KvStringList& tokens, const wchar_t* delimiters) const;

  // The first n characters of the text (fewer when it is shorter).
  KvString& nCopy(const wchar_t* text, unsigned n);
  KvString& nCat(const wchar_t* text, unsigned n);

  // Replaces every occurrence, left to right without overlaps and without rescanning what
  // was inserted; answers the number of replacements (0 for an empty search text).
  int Replace(const wchar_t* search, const wchar_t* replacement);
  // The same, matching without regard to case; the inserted text keeps its own case.
  int ReplaceNoCase(const wchar_t* search, const wchar_t* replacement);

 private:
  // The line reader knows the length of a line before it decodes it: a line of megabytes is
  // then decoded straight into its string, with no copy and no search for its end.
  friend class kvmorix::LineReader;
  // Makes the text count characters long, ended, its characters not yet set; answers where
  // they go.
  wchar_t* room(unsigned long count);
  void assign(const wchar_t* text, unsigned long count);
  // Frees a buffer of the heap; the text is then undefined until set.
  void release();

  // Short texts (most names and numbers) stand in the object itself: a list of thousands of
  // them would otherwise make a heap block for each text besides the one for each string.
  static constexpr unsigned long kLocal = 10;  // characters, the terminator included
  wchar_t* m_buffer;                           // m_local or a block of the heap
  wchar_t m_local[kLocal];
};

// A growable array of pointers. It owns the array, not what the pointers point to.
// Capacity grows by the step when full and shrinks by the step on removal when more than a
// step of slots would stand free, so a list never keeps more than one step spare. The array
// behind it is reallocated only when the capacity outgrows it, then to at least twice its
// size, so that appending n entries takes time linear in n whatever the step.
class KV_MORIX_API KvVoidPtrList {
 public:
  KvVoidPtrList();
  // Capacity and step n.
  explicit KvVoidPtrList(unsigned long n);
  KvVoidPtrList(const KvVoidPtrList& other);
  virtual ~KvVoidPtrList();

  // The index of the new entry; (unsigned long)-1 and nothing inserted for an index past
  // the end.
  unsigned long append(void* item);
  unsigned long addAt(void* item, unsigned long index);
  // 1, or 0 (nothing removed) for an index not below the count.
  virtual int removeAt(unsigned long index);
  // Drops every entry; capacity and step go back to 8.
  virtual void Clear();

  // Null for an index not below the count (and for first/last of an empty list).
  void* at(unsigned long index) const;
  void* first() const;
  void* last() const;
  // No bounds check.
  void*& operator[](unsigned long index);
  void* operator[](unsigned long index) const;

  unsigned long length() const;
  unsigned long PhisicLength() const;
  unsigned long GrowLength() const;
  void setGrowLength(unsigned long step);

  // 1, or 0 when an index is not below the count.
  int swap(unsigned long a, unsigned long b);

  KvVoidPtrList& operator=(const KvVoidPtrList& other);

 protected:
  int isValid(unsigned long index) const;
  void** items() const { return m_items; }

 private:
  void resize(unsigned int capacity);

  void** m_items;
  unsigned int m_count;
  unsigned int m_capacity;
  unsigned int m_step;
  unsigned int m_allocated;  // slots of m_items, at least m_capacity
};

// A list of strings it owns: every entry is a heap copy of what the caller passed.
class KV_MORIX_API KvStringList : public KvVoidPtrList {
 public:
  KvStringList();
  KvStringList(const KvStringList& other);
  ~KvStringList() override;

  unsigned long append(const KvString& text);
  unsigned long addAt(const KvString& text, unsigned long index);
  int removeAt(unsigned long index) override;
  void Clear() override;

  // No bounds check.
  KvString& operator[](int index);
  const KvString& operator[](int index) const;
  KvString& operator[](unsigned long index);
  const KvString& operator[](unsigned long index) const;
  // A copy of the entry; the empty text for an index not below the count.
  KvString at(unsigned long index) const;
  operator KvString**();

  // The first entry from start on equal to the text (exact comparison): 1 and its index,
  // or 0 with index unchanged.
  int find(const wchar_t* text, unsigned long& index, unsigned long start = 0) const;
  int find(const KvString& text, unsigned long& index, unsigned long start = 0) const;
  int contains(const KvString& text) const;
  // Appends copies of count texts (a null text gives an empty entry).
  void set(const wchar_t** texts, unsigned long count);

  KvStringList& operator=(const KvStringList& other);

 protected:
  // Deletes every string; the array and the count stay as they are.
  void FreeMem();
};

// A text followed by a string: without it, text + string would be pointer arithmetic on
// the string's numeric value.
KV_MORIX_API KvString operator+(const wchar_t* text, const KvString& string);

// A copy of the text in a new buffer of length + 2 characters (free it with delete[]);
// null for a null text.
KV_MORIX_API wchar_t* kvStrDup(const wchar_t* text);
// The value with the given number of significant digits, in the C runtime's _gcvt form
// ("5.", "0.5", "5.0000000000000002776e-002"); the destination holds at least digits + 8
// characters. Answers the destination.
KV_MORIX_API wchar_t* kvDoubleToStr(double value, int digits, wchar_t* destination);
