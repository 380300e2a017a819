/*
 * Holds an assembly as a header row plus a doubly linked chain of rows that it owns. Edits work on
 * the chain and then call UpDate, which derives the header's weights and paint area from the rows,
 * so those figures are results and not inputs. The first-row pointer, the links and the row count
 * have to agree after each operation. Saving and loading follow one fixed field order.
 */
#include "KV__MaterialList18/rows/src/RowMarcas.h"
#include "KV__MaterialList18/Conjunto.h"

#include <cwchar>
#include <new>

#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"

namespace {

constexpr int kOk = Acad::eOk;
constexpr int kNotApplicable = Acad::eNotApplicable;
constexpr int kBadPosition = Acad::eInvalidInput;
constexpr int kOutOfMemory = Acad::eOutOfMemory;
constexpr int kDuplicate = Acad::eDuplicateKey;

// Null and empty Items match nothing, so several rows without an Item can stand side by side.
bool sameItem(const wchar_t* a, const wchar_t* b) {
  return a != nullptr && b != nullptr && a[0] != L'\0' && std::wcscmp(a, b) == 0;
}

}  // namespace

namespace kvlista {

// Erases the marks from the drawing itself. Marks that cannot be opened for writing are skipped.
void eraseMarcas(const Linha& row) {
  const AcArray<AcDbSoftPointerId>& marcas = row.marcas();
  for (int i = 0; i < marcas.length(); ++i) {
    AcDbEntity* marca = nullptr;
    if (acdbOpenObject(marca, marcas[i], AcDb::kForWrite) != Acad::eOk) continue;
    marca->erase();
    marca->close();
  }
}

}  // namespace kvlista

// Takes the source's links along with its contents. To copy contents alone, go through Linha&, as
// swapLines does.
NodeLinha& NodeLinha::operator=(NodeLinha& other) {
  Linha::operator=(other);
  m_next = other.m_next;
  m_prev = other.m_prev;
  return *this;
}

NodeLinha::~NodeLinha() = default;

// Goes back to the head first, so any node of the chain gives the full count.
int NodeLinha::count() {
  int n = 0;
  for (NodeLinha* p = first(); p != nullptr; p = p->m_next) ++n;
  return n;
}

NodeLinha* NodeLinha::first() {
  NodeLinha* p = this;
  while (p->m_prev != nullptr) p = p->m_prev;
  return p;
}

NodeLinha* NodeLinha::last() {
  NodeLinha* p = this;
  while (p->m_next != nullptr) p = p->m_next;
  return p;
}

// With stop set, the walk halts at the head; without it, running off the chain gives null.
NodeLinha* NodeLinha::getPrev(int n, int stop) {
  NodeLinha* p = this;
  for (int i = 0; i < n && p != nullptr; ++i) {
    if (stop && p->m_prev == nullptr) break;
    p = p->m_prev;
  }
  return p;
}

// From the first of three rows, five steps give the third row with stop set and null without it.
NodeLinha* NodeLinha::getNext(int n, int stop) {
  NodeLinha* p = this;
  for (int i = 0; i < n && p != nullptr; ++i) {
    if (stop && p->m_next == nullptr) break;
    p = p->m_next;
  }
  return p;
}

Conjunto::Conjunto() = default;

Conjunto::Conjunto(Linha& header) : Linha(header) {}

Conjunto::Conjunto(wchar_t* name, int count)
    : Linha(nullptr, count, nullptr, name, nullptr, 0.0, 0.0, 0.0, 0.0, nullptr) {}

Conjunto::Conjunto(Conjunto& other) : Linha(other) {
  // Copied as rows: a node's own copy would take the source's links along.
  for (NodeLinha* p = other.m_first; p != nullptr; p = p->m_next)
    append(new NodeLinha(static_cast<Linha&>(*p)));
  // Set by hand because append does not count.
  m_numLinhas = other.m_numLinhas;
}

Conjunto& Conjunto::operator=(Conjunto& other) { return *this = &other; }

Conjunto& Conjunto::operator=(Conjunto* other) {
  // Copying onto itself must end here, since destroyRows would free the rows about to be read.
  if (other == nullptr || other == this) return *this;
  SetItem(other->Item());
  SetPerfil(other->Perfil());
  SetDimensoes(other->Dimensoes());
  SetMaterial(other->Material());
  SetObservacoes(other->Observacoes());
  setNumbers(other->Quantidade(), other->Comprimento(), other->PesoUnitario(), other->PesoTotal(),
             other->AreaPintura());
  destroyRows();
  // Added without the duplicate check, so repeated Items in the source are all kept.
  for (NodeLinha* p = other->m_first; p != nullptr; p = p->m_next) AddLinhaAt(*p, -1, 0);
  UpDate();
  return *this;
}

Conjunto::~Conjunto() { destroyRows(); }

// Frees the rows in memory only; their marks stay in the drawing, unlike in RemoveLinha.
void Conjunto::destroyRows() {
  NodeLinha* p = m_first;
  while (p != nullptr) {
    NodeLinha* next = p->m_next;
    delete p;
    p = next;
  }
  m_first = nullptr;
  m_numLinhas = 0;
}

// Neither counts the node nor refreshes the totals: both are left to the caller. The node must
// come with null links.
void Conjunto::append(NodeLinha* n) {
  if (m_first == nullptr) {
    m_first = n;
  } else {
    NodeLinha* tail = m_first->last();
    tail->m_next = n;
    n->m_prev = tail;
  }
}

NodeLinha* Conjunto::node(int i) const {
  if (i < 0 || m_first == nullptr) return nullptr;
  return m_first->getNext(i, 0);
}

// Rows count from 0, and a negative index reads the first one.
int Conjunto::GetLinha(Linha& out, int i) {
  if (i >= m_numLinhas) return kBadPosition;
  NodeLinha* p = node(i < 0 ? 0 : i);
  if (p == nullptr) return kBadPosition;
  out = *p;
  return kOk;
}

// The handle is the node's address. It follows a row moved by moveLines, but after swapLines it
// names the other row's contents, and it is dead once the row is removed or the rows are rebuilt.
void* Conjunto::lineHandle(int i) const { return node(i); }

int Conjunto::lineIndex(void* handle) const {
  int i = 0;
  for (NodeLinha* p = m_first; p != nullptr; p = p->m_next, ++i)
    if (p == handle) return i;
  return -1;
}

bool Conjunto::itemTaken(const wchar_t* item, const NodeLinha* except) const {
  // Every row is looked at: a row without an Item does not end the search.
  for (NodeLinha* p = m_first; p != nullptr; p = p->m_next)
    if (p != except && sameItem(p->Item(), item)) return true;
  return false;
}

int Conjunto::AddLinhaAt(Linha& row, int pos) { return AddLinhaAt(row, pos, 1); }
int Conjunto::AddLinhaAt(Linha* row, int pos) { return AddLinhaAt(row, pos, 1); }

int Conjunto::AddLinhaAt(Linha* row, int pos, int check) {
  if (row == nullptr) return kNotApplicable;
  return AddLinhaAt(*row, pos, check);
}

// Inserts before row pos, counted from 0; -1 or the row count appends. With check set, an Item
// already in use is refused before anything changes.
int Conjunto::AddLinhaAt(Linha& row, int pos, int check) {
  if (pos > m_numLinhas || pos < -1) return kBadPosition;
  if (check && itemTaken(row.Item(), nullptr)) return kDuplicate;
  NodeLinha* n = new (std::nothrow) NodeLinha(row);
  if (n == nullptr) return kOutOfMemory;
  if (pos == -1 || pos == m_numLinhas) {
    append(n);
  } else {
    NodeLinha* at = node(pos);
    n->m_next = at;
    n->m_prev = at->m_prev;
    if (at->m_prev != nullptr)
      at->m_prev->m_next = n;
    else
      m_first = n;
    at->m_prev = n;
  }
  ++m_numLinhas;
  UpDate();
  return kOk;
}

// Here position 0 is the header and 1 the first row, unlike AddLinhaAt, where 0 is the first row.
int Conjunto::UpdateLinhaAt(Linha& row, int pos, int check) {
  if (pos > m_numLinhas || pos < 0) return kBadPosition;
  NodeLinha* target = pos >= 1 ? node(pos - 1) : nullptr;
  if (check && pos >= 1 && itemTaken(row.Item(), target)) return kDuplicate;
  if (check && pos == 0 && itemTaken(row.Item(), nullptr)) return kDuplicate;
  // The header takes only quantity and dimensions from the row. UpDate then recalculates the
  // totals with the new quantity.
  if (pos == 0) {
    SetQuantidade(row.Quantidade());
    if (row.Dimensoes() != nullptr) SetDimensoes(row.Dimensoes());
  } else {
    target->SetValue(row);
  }
  UpDate();
  return kOk;
}

// Unlike the reference form, positions 0 and 1 both mean the first row, and the header is out of
// reach.
int Conjunto::UpdateLinhaAt(Linha* row, int pos, int check) {
  if (row == nullptr) return kNotApplicable;
  if (m_numLinhas == 0 || pos > m_numLinhas || pos < 0) return kBadPosition;
  NodeLinha* target = node(pos <= 1 ? 0 : pos - 1);
  // The row being replaced may keep its own Item.
  if (check && itemTaken(row->Item(), target)) return kDuplicate;
  target->SetValue(*row);
  UpDate();
  return kOk;
}

// Rows count from 0; an index equal to the count passes the first test but finds no node and is
// refused.
int Conjunto::RemoveLinha(int i) {
  if (i > m_numLinhas) return kBadPosition;
  NodeLinha* p = node(i);
  if (p == nullptr) return kBadPosition;
  // Must come before the delete, as the row holds the ids of its marks.
  kvlista::eraseMarcas(*p);
  if (p->m_prev != nullptr)
    p->m_prev->m_next = p->m_next;
  else
    m_first = p->m_next;
  if (p->m_next != nullptr) p->m_next->m_prev = p->m_prev;
  delete p;
  --m_numLinhas;
  UpDate();
  return kOk;
}

// No UpDate is needed: the same rows remain, so the sums do not change.
int Conjunto::swapLines(int a, int b) {
  if (a == b || a > m_numLinhas || b > m_numLinhas) return kNotApplicable;
  NodeLinha* na = node(a);
  NodeLinha* nb = node(b);
  if (na == nullptr || nb == nullptr) return kNotApplicable;
  // Exchanging the contents keeps the chain as it is, adjacent rows included.
  Linha keep(*na);
  static_cast<Linha&>(*na) = static_cast<Linha&>(*nb);
  static_cast<Linha&>(*nb) = keep;
  return kOk;
}

// Moves n rows from index from by delta places, with the target clamped to the list. With A B C D
// E, from 1, delta 2 and n 2, the target is 3; taking out B C leaves A D E, so the block goes to
// the end: A D E B C.
int Conjunto::moveLines(int from, int delta, int n) {
  if (delta == 0) return kBadPosition;
  if (from >= m_numLinhas || from < 0) return kNotApplicable;
  int to = from + delta;
  if (to < 0) to = 0;
  if (to > m_numLinhas - 1) to = m_numLinhas - 1;
  if (to == from || n < 1) return kNotApplicable;
  NodeLinha* head = node(from);
  // Stops at the last row when fewer than n remain.
  NodeLinha* tail = head->getNext(n - 1, 1);
  // Detach the block.
  if (head->m_prev != nullptr)
    head->m_prev->m_next = tail->m_next;
  else
    m_first = tail->m_next;
  if (tail->m_next != nullptr) tail->m_next->m_prev = head->m_prev;
  head->m_prev = nullptr;
  tail->m_next = nullptr;
  int left = 0;
  for (NodeLinha* p = m_first; p != nullptr; p = p->m_next) ++left;
  // The target index is applied to the chain without the block. Null means the end, or an empty
  // chain when the block was the whole list.
  NodeLinha* before = node(to < left ? to : left);
  if (before == nullptr) {
    if (m_first == nullptr) {
      m_first = head;
    } else {
      NodeLinha* end = m_first->last();
      end->m_next = head;
      head->m_prev = end;
    }
  } else {
    head->m_prev = before->m_prev;
    tail->m_next = before;
    if (before->m_prev != nullptr)
      before->m_prev->m_next = head;
    else
      m_first = head;
    before->m_prev = tail;
  }
  m_numLinhas = m_first->count();
  return kOk;
}

// The header's unit weight is the sum of the rows' total weights, and its total is that times the
// quantity: rows of 10 and 5 with quantity 2 give 15 and 30. Paint area is multiplied the same
// way, while length is kept.
void Conjunto::UpDate() {
  double peso = 0.0;
  double area = 0.0;
  for (NodeLinha* p = m_first; p != nullptr; p = p->m_next) {
    peso += p->PesoTotal();
    area += p->AreaPintura();
  }
  const int q = Quantidade();
  setNumbers(q, Comprimento(), peso, q * peso, q * area);
}

void Conjunto::updateMarcasNasLinhas() {
  for (NodeLinha* p = m_first; p != nullptr; p = p->m_next) p->updateMarcas();
}

void Conjunto::removerMarcas(AcArray<AcDbObjectId>* removed, const AcArray<AcDbObjectId>* which) {
  for (NodeLinha* p = m_first; p != nullptr; p = p->m_next) p->removerMarcas(removed, which);
}

// Writes version, row count, header and rows; dwgInFields must read them in this same order.
Acad::ErrorStatus Conjunto::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeUInt16(kConjuntoVersion);
  filer->writeInt32(m_numLinhas);
  Linha::dwgOutFields(filer);
  for (NodeLinha* p = m_first; p != nullptr; p = p->m_next)
    if (p->dwgOutFields(filer) != Acad::eOk) break;
  return filer->filerStatus();
}

// A zero version or a failed header read returns before the present rows are destroyed. If a later
// row fails, those read before it stay in the chain.
Acad::ErrorStatus Conjunto::dwgInFields(AcDbDwgFiler* filer) {
  filer->readUInt16(&m_versaoConjunto);
  if (filer->filerStatus() != Acad::eOk || m_versaoConjunto == 0) return filer->filerStatus();
  Adesk::Int32 n = 0;
  filer->readInt32(&n);
  if (Linha::dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
  destroyRows();
  for (Adesk::Int32 i = 0; i < n; ++i) {
    NodeLinha* row = new (std::nothrow) NodeLinha;
    if (row == nullptr) return Acad::eOutOfMemory;
    if (row->dwgInFields(filer) != Acad::eOk) {
      delete row;
      return filer->filerStatus();
    }
    append(row);  // as read: every stored row survives, duplicates included
    ++m_numLinhas;
  }
  // The totals are derived again from the rows read, replacing the stored ones.
  UpDate();
  return filer->filerStatus();
}
