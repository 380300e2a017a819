/*
 * Keeps one heap string that appends lengthen and an assignment replaces; it is null until the
 * first of either, and a null argument counts as empty text.
 */
#include "zovozad18/settings/TextBuffer.h"

#include <cmath>
#include <cwchar>

#include "db/Conversions.h"

namespace {

wchar_t* copyOf(const wchar_t* text) {
  std::size_t n = std::wcslen(text) + 1;
  wchar_t* copy = new wchar_t[n];
  std::wmemcpy(copy, text, n);
  return copy;
}

}  // namespace

TextBuffer::~TextBuffer() { delete[] m_text; }

int TextBuffer::Append(const wchar_t* text) {
  if (text == nullptr) text = L"";
  if (m_text == nullptr) {
    m_text = copyOf(text);
    return -1;
  }
  m_scratch = m_text;
  std::size_t a = std::wcslen(m_scratch), b = std::wcslen(text);
  m_text = new wchar_t[a + b + 1];
  std::wmemcpy(m_text, m_scratch, a);
  std::wmemcpy(m_text + a, text, b + 1);
  delete[] m_scratch;
  m_scratch = nullptr;
  return -1;
}

void TextBuffer::Assign(const wchar_t* text) {
  // Copied before the old text is freed, so text may point into this buffer.
  wchar_t* copy = copyOf(text != nullptr ? text : L"");
  delete[] m_text;
  m_text = copy;
}

void TextBuffer::AppendReal(double x) {
  wchar_t texto[64];
  // -2.25 leaves -0.25, which fabs makes positive, so two decimals are written; -7 gets none.
  acdbRToS(x, 2, std::fabs(x - std::trunc(x)) > 0 ? 2 : 0, texto, 64);
  Append(texto);
}
