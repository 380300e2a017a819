/*
 * Implements owned wide texts, singly and in a linked list. Each text stored is a fresh new[] copy
 * made by copia, so callers keep ownership of what they pass in and the destructors free only
 * their own copies. A null text is stored as an empty one.
 */
#include "Derodud18/model/DerodudTextos.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "db/Conversions.h"

namespace {

wchar_t* copia(const wchar_t* text, std::size_t n) {
  wchar_t* c = new wchar_t[n + 1];
  std::wmemcpy(c, text, n);
  c[n] = L'\0';
  return c;
}

wchar_t* copia(const wchar_t* text) {
  if (text == nullptr) text = L"";
  return copia(text, std::wcslen(text));
}

// The order this gives is not alphabetical: "9" sums to 57 and "10" to 97, while "AD" and "BC" tie
// at 133.
Adesk::Int32 somaCodigos(const wchar_t* text) {
  Adesk::Int32 soma = 0;
  for (; text && *text; ++text) soma += static_cast<Adesk::UInt16>(*text);
  return soma;
}

}  // namespace

TextBuffer::TextBuffer(const wchar_t* text) : m_text(copia(text)) {}

TextBuffer::~TextBuffer() { delete[] m_text; }

TextBuffer& TextBuffer::operator=(const wchar_t* text) {
  // Copied before the old text is freed, so the object's own text can be assigned to it.
  wchar_t* novo = copia(text);
  delete[] m_text;
  m_text = novo;
  return *this;
}

int TextBuffer::Append(const wchar_t* text) {
  if (text == nullptr) text = L"";
  if (m_text == nullptr) {
    m_text = copia(text);
    return -1;
  }
  // The old text is freed before the new one is read, so text must not point into this buffer.
  m_scratch = copia(m_text);
  delete[] m_text;
  const std::size_t a = std::wcslen(m_scratch), b = std::wcslen(text);
  m_text = new wchar_t[a + b + 1];
  std::wmemcpy(m_text, m_scratch, a);
  std::wmemcpy(m_text + a, text, b + 1);
  delete[] m_scratch;
  m_scratch = nullptr;
  return -1;
}

void TextBuffer::AppendReal(double value) {
  wchar_t texto[64];
  acdbRToS(value, 2, value - std::trunc(value) > 0 ? 2 : 0, texto, 64);
  Append(texto);
}

void WStrList::Append(const wchar_t* text, int length) {
  // Exactly length characters are read, so length must not exceed the text's own; a negative one
  // counts as 0.
  auto* node = new WStrNode{copia(text ? text : L"", length < 0 ? 0 : length), nullptr};
  WStrNode** tail = &head;
  while (*tail) tail = &(*tail)->next;
  *tail = node;
  ++count;
}

void WStrList::AppendSorted(const wchar_t* text) {
  Append(text, static_cast<int>(std::wcslen(text ? text : L"")));
  for (WStrNode* pos = head; pos; pos = pos->next) {
    WStrNode* menor = pos;
    for (WStrNode* n = pos->next; n; n = n->next)
      if (somaCodigos(n->text) < somaCodigos(menor->text)) menor = n;
    // A selection sort that swaps the text pointers and leaves the nodes linked as they were.
    if (menor != pos) std::swap(menor->text, pos->text);
  }
}

const wchar_t* WStrList::GetAt(int index) const {
  if (index < 0 || index >= count) return nullptr;
  WStrNode* n = head;
  while (index-- > 0) n = n->next;
  return n->text;
}

int WStrList::SetAt(int index, const wchar_t* text) {
  if (index < 0 || index >= count) return 0;
  WStrNode* n = head;
  while (index-- > 0) n = n->next;
  // Copied first, so text may be the element's present one.
  wchar_t* novo = copia(text);
  delete[] n->text;
  n->text = novo;
  return 1;
}

void WStrList::Clear() {
  while (head) {
    WStrNode* next = head->next;
    delete[] head->text;
    delete head;
    head = next;
  }
  count = 0;
}
