#pragma once
// A growing wide-character text for paths and messages.
#include "zovozad18/RezuvidExport.h"

class ZOVOZAD18_API TextBuffer {
 public:
  TextBuffer() = default;
  ~TextBuffer();
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // -1 (true).
  int Append(const wchar_t* text);
  void Assign(const wchar_t* text);
  // Two decimals when the number has a fraction, none otherwise.
  void AppendReal(double x);

  // Null while nothing was put in.
  const wchar_t* Text() const { return m_text; }

 private:
  wchar_t* m_text = nullptr;
  wchar_t* m_scratch = nullptr;
};
