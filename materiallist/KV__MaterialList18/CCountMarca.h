#pragma once
// Successive piece-mark texts: plain numbers (1, 2, 3 ...) or a letter with a cycle number
// (a ... z, a1 ... z1, a2 ...).
#include "KV__MaterialList18/KvMaterialListExport.h"

class KV__MATERIALLIST18_API CCountMarca {
 public:
  enum TextType { Decimal = 0, LowerCase = 1, UpperCase = 2 };

  CCountMarca();
  ~CCountMarca();
  CCountMarca(const CCountMarca&) = delete;  // counters are passed by reference
  // Copies the counter and its kind; the last text stays.
  CCountMarca& operator=(CCountMarca& other);

  void SetAlfanumeric() { m_alfa = 1; }
  void SetNumeric() { m_alfa = 0; }
  int CountType() const { return m_alfa; }
  void Reset();
  void SetStartCount(int n);
  // Reads a start mark such as "b3", "3b" or "12"; also sets the kind.
  void SetStartCount(wchar_t* text);
  // Keeps the ASCII letters and digits of text; out holds wcslen(text) + 1.
  void fitToString(const wchar_t* text, wchar_t* out);
  // The counter's own buffer, overwritten by the next call.
  wchar_t* GetCurrentPosition();

  CCountMarca& operator++();
  void operator++(int) { ++*this; }
  // Never below 1.
  CCountMarca& operator--();
  void operator--(int) { --*this; }

  static wchar_t* makeString(int n, wchar_t* out, TextType type);
  static wchar_t* makeString(int n, wchar_t* out, int type) {
    return makeString(n, out, static_cast<TextType>(type));
  }

 private:
  static constexpr int kBufferSize = 32;
  wchar_t* m_text;
  int m_count = 1;
  int m_alfa = 1;
};
