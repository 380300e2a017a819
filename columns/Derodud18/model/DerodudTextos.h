#pragma once
// The module's own owned texts: a growing text and a linked list of texts.
#include "Derodud18/DerodudExport.h"

// An owned wide text; the scratch pointer holds the old text while it is being extended.
class DERODUD18_API TextBuffer {
 public:
  TextBuffer() = default;
  explicit TextBuffer(const wchar_t* text);
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;
  ~TextBuffer();

  TextBuffer& operator=(const wchar_t* text);
  // Appends to the text (a new copy when there is none); always TRUE (-1).
  int Append(const wchar_t* text);
  // The real in decimal units, two decimals when it has a fraction, none otherwise.
  void AppendReal(double value);
  // The text, or null when it was never set.
  const wchar_t* text() const { return m_text; }
  // The text, or "" when it was never set.
  const wchar_t* c_str() const { return m_text ? m_text : L""; }

 private:
  wchar_t* m_text = nullptr;
  wchar_t* m_scratch = nullptr;
};
using DynText = TextBuffer;

struct WStrNode {
  wchar_t* text;
  WStrNode* next;
};

// A singly linked list of owned texts.
class DERODUD18_API WStrList {
 public:
  WStrList() = default;
  WStrList(const WStrList&) = delete;
  WStrList& operator=(const WStrList&) = delete;
  ~WStrList() { Clear(); }

  // A copy of length + 1 characters of the text at the tail.
  void Append(const wchar_t* text, int length);
  // Appends, then orders the list by the ascending sum of each text's character codes.
  void AppendSorted(const wchar_t* text);
  // Null when the index is out of range.
  const wchar_t* GetAt(int index) const;
  // 0 when the index is out of range.
  int SetAt(int index, const wchar_t* text);
  void Clear();
  int Count() const { return count; }

  WStrNode* head = nullptr;
  int count = 0;
};
