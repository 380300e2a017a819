/*
 * Holds what the importers gather: words, nodes and bars in singly linked lists that own their
 * entries and copied texts, and a joint table kept in two parallel arrays. Init only resets a
 * linked list and frees nothing, so a filled one needs Clear first. Entries stay in the order they
 * were added. The linked lists answer -1 for success and the joint table's Add answers 1, so
 * results are to be tested against zero.
 */
#include "zovozad18/import/KvListasImportacao.h"

#include <cwchar>
#include <new>

#include "zovozad18/import/KvParametrosImportacao.h"

namespace {

constexpr int kVerdadeiro = -1;

// A negative length takes the text up to its terminator; any other is not checked against it and
// must not run past the text. The caller owns the array, and null means there was no memory.
wchar_t* copia(const wchar_t* text, int length) {
  if (text == nullptr) text = L"";
  size_t n = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
  wchar_t* out = new (std::nothrow) wchar_t[n + 1];
  if (out == nullptr) return nullptr;
  std::wmemcpy(out, text, n);
  out[n] = L'\0';
  return out;
}

}  // namespace

void WStrList::Init() {
  head = nullptr;
  count = 0;
}

int WStrList::Append(const wchar_t* text, int length) {
  Entrada* e = new (std::nothrow) Entrada{copia(text, length), nullptr};
  if (e == nullptr || e->texto == nullptr) {
    delete e;
    return 0;
  }
  Entrada** fim = &head;
  while (*fim != nullptr) fim = &(*fim)->proxima;
  *fim = e;
  ++count;
  return kVerdadeiro;
}

const wchar_t* WStrList::GetAt(int index) const {
  if (index < 0 || index > count) return nullptr;
  // One past the last gives the first word again: with two words, index 2 answers word 0 and index
  // 3 answers null. An empty list answers an empty text at 0.
  if (index == count) return head != nullptr ? head->texto : L"";
  const Entrada* e = head;
  for (int i = 0; i < index; ++i) e = e->proxima;
  return e->texto;
}

int WStrList::RemoveAt(int index) {
  if (index < 0 || index >= count) return 0;
  Entrada** p = &head;
  for (int i = 0; i < index; ++i) p = &(*p)->proxima;
  Entrada* e = *p;
  *p = e->proxima;
  delete[] e->texto;
  delete e;
  --count;
  return kVerdadeiro;
}

int WStrList::Contains(const wchar_t* text) const {
  if (text == nullptr) return 0;
  for (const Entrada* e = head; e != nullptr; e = e->proxima)
    if (std::wcscmp(e->texto, text) == 0) return kVerdadeiro;
  return 0;
}

void WStrList::Clear() {
  while (head != nullptr) {
    Entrada* e = head;
    head = e->proxima;
    delete[] e->texto;
    delete e;
  }
  count = 0;
}

// Adds to the list without clearing it. Runs of spaces make no empty words, but what follows the
// last space is appended even when empty, so a text ending in a space gives an empty last word.
void SeparaPalavras(const wchar_t* text, WStrList& list) {
  if (text == nullptr) text = L"";
  const wchar_t* inicio = text;
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    if (*p != L' ') continue;
    if (p > inicio) list.Append(inicio, static_cast<int>(p - inicio));
    inicio = p + 1;
  }
  list.Append(inicio);
}

void ListaNosModelo::Init() { head = tail = nullptr; }

int ListaNosModelo::Add(int number, const AcGePoint3d& point) {
  NoModelo* n = new (std::nothrow) NoModelo{point.x, point.y, point.z, number, nullptr};
  if (n == nullptr) return 0;
  (tail != nullptr ? tail->proximo : head) = n;
  tail = n;
  return kVerdadeiro;
}

int ListaNosModelo::Find(int number, AcGePoint3d& point) const {
  for (const NoModelo* n = head; n != nullptr; n = n->proximo)
    if (n->numero == number) {
      point.set(n->x, n->y, n->z);
      return kVerdadeiro;
    }
  return 0;
}

void ListaNosModelo::CopyTo(AcGePoint3dArray& points) const {
  for (const NoModelo* n = head; n != nullptr; n = n->proximo)
    points.append(AcGePoint3d(n->x, n->y, n->z));
}

void ListaNosModelo::ApplyAxes() {
  const ParametrosImportacaoDados& p = ParametrosImportacao;
  const double f = p.fatorUnidade;
  auto coluna = [](int c) { return c < 0 || c > 2 ? 0 : c; };
  for (NoModelo* n = head; n != nullptr; n = n->proximo) {
    // Copied first, since n->x is overwritten before the old X may be needed for another axis:
    // columns 1, 0, 2 with factor 1000 turn (2, 3, 4) into (3000, 2000, 4000). A second call would
    // reorder and scale again.
    const double old[3] = {n->x, n->y, n->z};
    n->x = old[coluna(p.colunaX)] * f;
    n->y = old[coluna(p.colunaY)] * f;
    n->z = old[coluna(p.colunaZ)] * f;
  }
}

void ListaNosModelo::Clear() {
  while (head != nullptr) {
    NoModelo* n = head;
    head = n->proximo;
    delete n;
  }
  tail = nullptr;
}

void ListaBarrasModelo::Init() {
  head = tail = nullptr;
  count = 0;
  lido = nullptr;
  indiceLido = 0;
}

int ListaBarrasModelo::Add(int start, int end, const wchar_t* name, double value) {
  BarraModelo* b = new (std::nothrow) BarraModelo{start, end, copia(name, -1), value, nullptr};
  if (b == nullptr || b->nome == nullptr) {
    delete b;
    return 0;
  }
  (tail != nullptr ? tail->proxima : head) = b;
  tail = b;
  ++count;
  return kVerdadeiro;
}

int ListaBarrasModelo::Get(int index, int& start, int& end, wchar_t* name, int nameSize,
                           double* value) const {
  if (index < 0 || index >= count) return 0;
  const BarraModelo* b = head;
  int i = 0;
  // Reading onwards continues from the last bar given, so a loop over the bars takes one step per
  // read; a smaller index starts again from head.
  if (lido != nullptr && indiceLido <= index) b = lido, i = indiceLido;
  for (; i < index; ++i) b = b->proxima;
  lido = b;
  indiceLido = index;
  start = b->inicio;
  end = b->fim;
  if (name != nullptr && nameSize > 0) {
    size_t n = std::wcslen(b->nome);
    if (n >= static_cast<size_t>(nameSize)) n = static_cast<size_t>(nameSize) - 1;
    std::wmemcpy(name, b->nome, n);
    name[n] = L'\0';
  }
  if (value != nullptr) *value = b->valor;
  return kVerdadeiro;
}

void ListaBarrasModelo::Clear() {
  while (head != nullptr) {
    BarraModelo* b = head;
    head = b->proxima;
    delete[] b->nome;
    delete b;
  }
  count = 0;
  tail = nullptr;
  // Must be dropped with the bars, or a later Get could start from a deleted one.
  lido = nullptr;
  indiceLido = 0;
}

KvListaNos::KvListaNos() : points(0, 8), numbers(0, 8) {}
KvListaNos::~KvListaNos() = default;
KvListaNos::KvListaNos(const KvListaNos& other) : points(other.points), numbers(other.numbers) {}

KvListaNos& KvListaNos::operator=(const KvListaNos& other) {
  if (this != &other) {
    points = other.points;
    numbers = other.numbers;
  }
  return *this;
}

int KvListaNos::Add(int number, const AcGePoint3d& point) {
  int index = 0;
  if (FindIntIndex(numbers, number, index)) return 0;
  numbers.append(number);
  points.append(point);
  return 1;
}

// An unknown number gets the first point, or the origin in an empty table, so the answer does not
// show a miss; Find does.
AcGePoint3d KvListaNos::GetPoint(int number) const {
  int index = 0;
  if (FindIntIndex(numbers, number, index)) return points[index];
  return points.isEmpty() ? AcGePoint3d::kOrigin : points[0];
}

bool KvListaNos::Find(int number, AcGePoint3d& point) const {
  int index = 0;
  if (!FindIntIndex(numbers, number, index)) return false;
  point = points[index];
  return true;
}

// Gives the first match at or after start and leaves index as it was on a miss. In 4, 7, 4 the
// value 4 with start 1 gives index 2.
bool FindIntIndex(const AcArray<int>& values, int value, int& index, int start) {
  for (int i = start < 0 ? 0 : start; i < values.length(); ++i)
    if (values[i] == value) {
      index = i;
      return true;
    }
  return false;
}
