/*
 * Manages the material list as a doubly linked chain of entries, each holding either one single
 * row (kind 0) or an assembly with its header and rows (kind 1). Callers address it by entry
 * index, by assembly name or by table line, and locate turns a line into an entry and a place
 * inside it. Inserts go through place and removals through unlink, which keep m_numEntries,
 * m_numLinhas, the cursor, the tail and the item counts in step with the chain. Code that changes
 * an assembly's rows directly has to correct m_numLinhas itself. The DWG and DXF readers build
 * each entry completely before they append it.
 */
#include "KV__MaterialList18/rows/src/RowMarcas.h"
#include "KV__MaterialList18/ListEntry.h"

#include <cwchar>
#include <cwctype>
#include <utility>
#include <new>

#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/EntityLists.h"

namespace {

// Status values are kept as int because the list's methods return int, and some of them return a
// kind through the same result.
constexpr int kOk = Acad::eOk;
constexpr int kBadIndex = Acad::eInvalidInput;
constexpr int kOutOfMemory = Acad::eOutOfMemory;
constexpr int kDuplicate = Acad::eDuplicateKey;

// Whole names, ignoring letter case; a missing or empty name never matches.
bool sameNameNoCase(const wchar_t* a, const wchar_t* b) {
  if (a == nullptr || b == nullptr || a[0] == L'\0') return false;
  for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  // Equal only when both texts ended together: \"AB\" against \"ABC\" stops at the C and fails.
  return *a == *b;
}

}  // namespace

ListEntry::ListEntry() = default;

ListEntry::~ListEntry() { Destroy(); }

// An entry holds objects of exactly these two classes, made here; the row's record layout
// leaves no room for a virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
void ListEntry::destroy(Entry* e) {
  delete e->m_linha;
  delete e->m_conjunto;
  delete e;
}
#pragma GCC diagnostic pop

// The tail and cursor point into the chain, so they are cleared before its entries are freed.
void ListEntry::Destroy() {
  m_tail = nullptr;
  m_cursor = nullptr;
  forgetItems();
  while (m_first != nullptr) {
    Entry* next = m_first->m_next;
    destroy(m_first);
    m_first = next;
  }
  m_numEntries = 0;
  m_numLinhas = 0;
}

ListEntry& ListEntry::operator=(ListEntry& other) { return *this = &other; }

// Appends copies of the other list's entries behind those already here. It uses the checked
// inserts, so a single row whose Item is already taken is passed over.
ListEntry& ListEntry::operator=(ListEntry* other) {
  if (other == nullptr || other == this) return *this;
  for (Entry* e = other->m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 0) {
      InsertLinhaAt(*e->m_linha, -1);
      continue;
    }
    Conjunto& c = *e->m_conjunto;
    // When the name is empty or already present, the assembly is skipped together with its rows,
    // which would otherwise be added to the assembly of the same name.
    if (InsertConjuntoAt(static_cast<Linha&>(c), -1) != kOk) continue;
    for (NodeLinha* r = c.m_first; r != nullptr; r = r->m_next)
      AddLinhaAtConjunto(c.NomeConjunto(), *r, -1);
  }
  return *this;
}

// Finds entry i by walking from the last entry found when that one is not past i, else from the
// start. After entry(40), entry(41) takes one step, while entry(3) starts again at m_first. A
// negative index gives the first entry and an index past the end gives null.
Entry* ListEntry::entry(int i) const {
  if (i < 0) return m_first;
  Entry* e = m_first;
  int k = 0;
  if (m_cursor != nullptr && m_cursorIndex <= i) e = m_cursor, k = m_cursorIndex;
  for (; k < i && e != nullptr; ++k) e = e->m_next;
  // The cursor is right only while nothing before it is added or removed, so code that relinks the
  // chain must clear m_cursor.
  if (e != nullptr) m_cursor = e, m_cursorIndex = i;
  return e;
}

// Compares the names as they are now, with no stored index to refresh, and returns the first match
// in chain order.
Entry* ListEntry::findConjunto(const wchar_t* name) const {
  for (Entry* e = m_first; e != nullptr; e = e->m_next)
    if (e->m_kind == 1 && sameNameNoCase(e->m_conjunto->NomeConjunto(), name)) return e;
  return nullptr;
}

// Lower-cases the Item so that m_items treats \"P1\" and \"p1\" as one key.
std::wstring ListEntry::itemKey(const wchar_t* item) {
  std::wstring key = item != nullptr ? item : L"";
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
  return key;
}

// Tells whether a single row already uses this Item, ignoring case; rows inside assemblies are not
// considered. The counts are built on the first question, and place adds later single rows to
// them.
bool ListEntry::singleItemTaken(const wchar_t* item) const {
  // A missing or empty item never clashes.
  if (item == nullptr || item[0] == L'\0') return false;
  if (!m_itemsKnown) {
    m_items.clear();
    for (Entry* e = m_first; e != nullptr; e = e->m_next)
      if (e->m_kind == 0) ++m_items[itemKey(e->m_linha->Item())];
    m_itemsKnown = true;
  }
  return m_items.count(itemKey(item)) > 0;
}

// Links e before another entry or at the end. A negative pos appends and 0 means the front.
// Otherwise pos is a zero-based index when indexPlacing is true and a one-based position when it
// is false: in A, B, C, pos 2 puts e before C in the first case and before B in the second.
void ListEntry::place(Entry* e, int pos, bool indexPlacing) {
  Entry* before = nullptr;  // null appends
  if (pos == 0 || (!indexPlacing && pos == 1))
    before = m_first;
  else if (pos > 0)
    before = entry(indexPlacing ? pos : pos - 1);
  // Reached for a negative pos, for an empty list and for an index past the last entry.
  if (before == nullptr) {
    // m_tail is null after a removal or a move, so the walk then starts at the front; with a known
    // tail an append takes no long walk, which matters when a whole list is loaded.
    Entry* tail = m_tail != nullptr ? m_tail : m_first;
    while (tail != nullptr && tail->m_next != nullptr) tail = tail->m_next;
    e->m_prev = tail;
    if (tail != nullptr)
      tail->m_next = e;
    else
      m_first = e;
    m_tail = e;
  } else {
    m_cursor = nullptr;  // the entries after it move on by one
    e->m_next = before;
    e->m_prev = before->m_prev;
    if (before->m_prev != nullptr)
      before->m_prev->m_next = e;
    else
      m_first = e;
    before->m_prev = e;
  }
  ++m_numEntries;
  // The kind and the row or assembly must be set before place is called, because they are counted
  // here. An assembly with 3 rows adds 4 lines, its header included.
  m_numLinhas += e->m_kind == 0 ? 1 : 1 + e->m_conjunto->NumLinhas();
  if (m_itemsKnown && e->m_kind == 0) ++m_items[itemKey(e->m_linha->Item())];
}

// Takes e out of the chain but does not free it. The entry must still hold its row or assembly,
// since the line count is reduced by what it contains now.
void ListEntry::unlink(Entry* e) {
  m_tail = nullptr;
  m_cursor = nullptr;
  forgetItems();
  if (e->m_prev != nullptr)
    e->m_prev->m_next = e->m_next;
  else
    m_first = e->m_next;
  if (e->m_next != nullptr) e->m_next->m_prev = e->m_prev;
  --m_numEntries;
  m_numLinhas -= e->m_kind == 0 ? 1 : 1 + e->m_conjunto->NumLinhas();
}

Entry* ListEntry::locate(int line, bool rowsOnly, int& inner, int* entryIndex) const {
  int index = 0;
  for (Entry* e = m_first; e != nullptr; e = e->m_next, ++index) {
    // With rowsOnly the headers take no line, so an assembly without rows is stepped over.
    const int lines = e->m_kind == 0 ? 1 : e->m_conjunto->NumLinhas() + (rowsOnly ? 0 : 1);
    if (line < lines) {
      // rowsOnly adds the header back, so inner means the same in both ways of counting.
      inner = e->m_kind == 0 ? 0 : (rowsOnly ? line + 1 : line);
      if (entryIndex != nullptr) *entryIndex = index;
      return e;
    }
    line -= lines;
  }
  return nullptr;
}

// Gives 0 for a single row, 1 for an assembly and -1 past the end or on an empty list.
int ListEntry::GetTypeOfEntry(int i) {
  if (i >= m_numEntries || m_first == nullptr) return -1;
  return entry(i)->m_kind;
}

int ListEntry::GetLinhaOnEntry(Linha& out, int i) {
  if (i >= m_numEntries) return kBadIndex;
  Entry* e = entry(i);
  // The kind is tested before m_linha is used, since an assembly entry keeps its data in
  // m_conjunto.
  if (e == nullptr || e->m_kind != 0) return kBadIndex;
  out = *e->m_linha;
  return kOk;
}

int ListEntry::GetConjuntoOnEntry(Conjunto& out, int i) {
  if (i >= m_numEntries) return kBadIndex;
  Entry* e = entry(i);
  if (e == nullptr || e->m_kind != 1) return kBadIndex;
  out = *e->m_conjunto;
  return kOk;
}

int ListEntry::GetConjuntoOnEntry(Conjunto& out, wchar_t* name) {
  Entry* e = findConjunto(name);
  if (e == nullptr) return kBadIndex;
  out = *e->m_conjunto;
  return kOk;
}

// Copies the row shown on a table line into out; flag 1 numbers the lines without the assembly
// headers.
int ListEntry::GetLineOfTable(int line, Linha& out, int flag) {
  if (line < 0 || line > m_numLinhas) return kBadIndex;
  int inner = 0;
  Entry* e = locate(line, flag == 1, inner);
  // Still needed after the range test: with flag 1 there can be fewer lines than m_numLinhas,
  // which counts headers too.
  if (e == nullptr) return kBadIndex;
  // For a header, out receives only the Linha part of the assembly; rows start at inner 1, hence
  // the subtraction below.
  if (e->m_kind == 0)
    out = *e->m_linha;
  else if (inner == 0)
    out = static_cast<Linha&>(*e->m_conjunto);
  else
    e->m_conjunto->GetLinha(out, inner - 1);
  return kOk;
}

int ListEntry::GetTypeOfLine(int line) {
  if (line < 0 || line > m_numLinhas) return -1;
  int inner = 0;
  Entry* e = locate(line, false, inner);
  if (e == nullptr) return -1;
  // 0 is a single row, 1 an assembly header and 2 a row inside an assembly.
  return e->m_kind == 0 ? 0 : (inner == 0 ? 1 : 2);
}

// Also copies the whole assembly into out. pos becomes -1 for a single row, 0 for a header and the
// row index plus one for a row inside; out is left alone for a single row.
int ListEntry::GetTypeOfLine(int line, Conjunto& out, int* pos) {
  if (line < 0 || line > m_numLinhas) return kBadIndex;
  int inner = 0;
  Entry* e = locate(line, false, inner);
  if (e == nullptr) return kBadIndex;
  if (e->m_kind == 0) {
    if (pos != nullptr) *pos = -1;
    return 0;
  }
  out = *e->m_conjunto;
  if (pos != nullptr) *pos = inner;
  return inner == 0 ? 1 : 2;
}

int ListEntry::GetEntryOfLine(int line, int& entryIndex) {
  if (line > m_numLinhas || line < 0) return kBadIndex;
  int inner = 0;
  return locate(line, false, inner, &entryIndex) != nullptr ? kOk : kBadIndex;
}

int ListEntry::FindMarca(AcDbObjectId& mark, int& line) {
  int n = 0;
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 0) {
      if (e->m_linha->marcas().contains(mark)) return line = n, 1;
      ++n;
      continue;
    }
    for (NodeLinha* r = e->m_conjunto->m_first; r != nullptr; r = r->m_next, ++n)
      if (r->marcas().contains(mark)) return line = n, 1;
  }
  return 0;
}

// An assembly contributes its own total once; its rows are not added beside it.
double ListEntry::PesoTotal() {
  double total = 0.0;
  for (Entry* e = m_first; e != nullptr; e = e->m_next)
    total += e->m_kind == 0 ? e->m_linha->PesoTotal() : e->m_conjunto->PesoTotal();
  return total;
}

double ListEntry::AreaPinturaTotal() {
  double total = 0.0;
  for (Entry* e = m_first; e != nullptr; e = e->m_next)
    total += e->m_kind == 0 ? e->m_linha->AreaPintura() : e->m_conjunto->AreaPintura();
  return total;
}

// Refuses an Item that another single row already has, and takes pos as a zero-based index.
int ListEntry::InsertLinhaAt(Linha& row, int pos) {
  if (pos > m_numEntries) return kBadIndex;
  if (singleItemTaken(row.Item())) return kDuplicate;
  Entry* e = new (std::nothrow) Entry;
  Linha* copy = e != nullptr ? new (std::nothrow) Linha(row) : nullptr;
  // Covers a failure of either allocation, as deleting a null entry does nothing.
  if (copy == nullptr) return delete e, kOutOfMemory;
  e->m_linha = copy;
  place(e, pos, true);
  return kOk;
}

// Unlike the reference form, this one does not check the Item and counts pos from one. The readers
// use it, so a stored list with repeated Items loads whole.
int ListEntry::InsertLinhaAt(Linha* row, int pos) {
  if (row == nullptr) return Acad::eNotApplicable;
  if (pos > m_numEntries) return kBadIndex;
  Entry* e = new (std::nothrow) Entry;
  Linha* copy = e != nullptr ? new (std::nothrow) Linha(*row) : nullptr;
  if (copy == nullptr) return delete e, kOutOfMemory;
  e->m_linha = copy;
  place(e, pos, false);
  return kOk;
}

// The assembly's name is the header's Dimensoes column. A missing, empty or already used name
// gives kDuplicate, because later calls find assemblies by name.
int ListEntry::InsertConjuntoAt(Linha& header, int pos) {
  const wchar_t* name = header.Dimensoes();
  if (name == nullptr || name[0] == L'\0') return kDuplicate;
  if (pos > m_numEntries) return kBadIndex;
  if (findConjunto(name) != nullptr) return kDuplicate;
  Entry* e = new (std::nothrow) Entry;
  Conjunto* c = e != nullptr ? new (std::nothrow) Conjunto(header) : nullptr;
  if (c == nullptr) return delete e, kOutOfMemory;
  e->m_conjunto = c;
  e->m_kind = 1;
  place(e, pos, false);
  return kOk;
}

int ListEntry::InsertConjuntoAt(wchar_t* name, int count, int pos) {
  // The name goes into the Dimensoes argument, where the other overload looks for it.
  Linha header(nullptr, count, nullptr, name, nullptr, 0, 0, 0, 0, nullptr);
  return InsertConjuntoAt(header, pos);
}

// Accepts a header without a name or with a repeated one, and places it by zero-based index.
int ListEntry::InsertEmptyConjuntoAt(Linha& header, int pos) {
  if (pos > m_numEntries) return kBadIndex;
  Entry* e = new (std::nothrow) Entry;
  Conjunto* c = e != nullptr ? new (std::nothrow) Conjunto(header) : nullptr;
  if (c == nullptr) return delete e, kOutOfMemory;
  e->m_conjunto = c;
  e->m_kind = 1;
  place(e, pos, true);
  return kOk;
}

int ListEntry::AddLinhaAtConjunto(wchar_t* name, Linha& row, int pos) {
  Entry* e = findConjunto(name);
  if (e == nullptr) return kDuplicate;
  const int es = e->m_conjunto->AddLinhaAt(row, pos);
  // The row was added inside the assembly without passing through place, so the list's line count
  // is raised here.
  if (es == kOk) ++m_numLinhas;
  return es;
}

int ListEntry::RemoveLinha(int line) {
  if (line < 0 || line > m_numLinhas) return kBadIndex;
  int inner = 0;
  Entry* e = locate(line, false, inner);
  // A header line is refused; an assembly is taken out with RemoveConjunto.
  if (e == nullptr || (e->m_kind == 1 && inner == 0)) return kBadIndex;
  if (e->m_kind == 0) {
    // Must come before destroy, since the call works on the row that is about to be freed.
    kvlista::eraseMarcas(*e->m_linha);
    unlink(e);
    destroy(e);
    return kOk;
  }
  const int es = e->m_conjunto->RemoveLinha(inner - 1);
  if (es == kOk) --m_numLinhas;  // an assembly left without rows stays
  return es;
}

int ListEntry::RemoveLinhaOnEntry(int i) {
  if (i < 0 || i >= m_numEntries) return kBadIndex;
  Entry* e = entry(i);
  if (e == nullptr || e->m_kind != 0) return kBadIndex;
  kvlista::eraseMarcas(*e->m_linha);
  unlink(e);
  destroy(e);
  return kOk;
}

int ListEntry::RemoveConjunto(int i) {
  if (i < 0 || i >= m_numEntries) return kBadIndex;
  Entry* e = entry(i);
  if (e == nullptr || e->m_kind != 1) return kBadIndex;
  while (e->m_conjunto->NumLinhas() > 0 && e->m_conjunto->RemoveLinha(0) == kOk) --m_numLinhas;
  // The rows removed above have already left m_numLinhas, so unlink takes off only the header and
  // any rows that remain. For three removed rows that makes three steps of one and a last one for
  // the header.
  unlink(e);
  destroy(e);
  return kOk;
}

// Drops the last entry of either kind without calling eraseMarcas, unlike RemoveLinha.
int ListEntry::RemoveLastEntry() {
  Entry* e = m_first;
  while (e != nullptr && e->m_next != nullptr) e = e->m_next;
  if (e == nullptr) return kBadIndex;
  unlink(e);
  destroy(e);
  return kOk;
}

int ListEntry::RemoveLastLinhaOfConjunto(const wchar_t* name) {
  Entry* e = findConjunto(name);
  if (e == nullptr || e->m_conjunto->m_first == nullptr) return kBadIndex;
  Conjunto& c = *e->m_conjunto;
  NodeLinha* last = c.m_first->last();
  // The node is unhooked by hand and not through the assembly's RemoveLinha, so its row count, its
  // UpDate and the list's line count must all follow here.
  if (last->m_prev != nullptr)
    last->m_prev->m_next = nullptr;
  else
    c.m_first = nullptr;
  delete last;
  --c.m_numLinhas;
  c.UpDate();
  --m_numLinhas;
  return kOk;
}

// Counts the index along the walk so that the removal itself is left to the index form.
int ListEntry::RemoveConjunto(wchar_t* name) {
  int index = 0;
  for (Entry* e = m_first; e != nullptr; e = e->m_next, ++index)
    if (e->m_kind == 1 && sameNameNoCase(e->m_conjunto->NomeConjunto(), name))
      return RemoveConjunto(index);
  return kDuplicate;
}

int ListEntry::UpdateLinhaAtConjunto(wchar_t* name, Linha& row, int pos, int check) {
  Entry* e = findConjunto(name);
  if (e == nullptr) return kDuplicate;
  return e->m_conjunto->UpdateLinhaAt(row, pos, check);
}

int ListEntry::UpdateLinhaOnEntry(Linha& row, int i, int check) {
  if (i < 0 || i >= m_numEntries) return kBadIndex;
  Entry* e = entry(i);
  if (e == nullptr) return kBadIndex;
  if (check && singleItemTaken(row.Item())) return kDuplicate;
  if (e->m_kind != 0) return kBadIndex;
  e->m_linha->SetValue(row);
  // SetValue may have changed the Item, so the counts by Item no longer hold.
  forgetItems();
  return kOk;
}

int ListEntry::UpdateConjuntoOnEntry(Conjunto& a, int i) {
  if (i > m_numEntries) return kBadIndex;
  const wchar_t* wanted = a.NomeConjunto();
  if (wanted == nullptr || wanted[0] == L'\0') return kDuplicate;
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind != 1) continue;
    const wchar_t* have = e->m_conjunto->NomeConjunto();
    if (have == nullptr || std::wcscmp(have, wanted) != 0) continue;
    // The old rows are taken off before the assignment and the new ones added after it, because
    // the two assemblies may differ in row count.
    m_numLinhas -= e->m_conjunto->NumLinhas();
    *e->m_conjunto = a;
    m_numLinhas += e->m_conjunto->NumLinhas();
    return kOk;
  }
  return kDuplicate;
}

int ListEntry::InsertMarcaIdOnEntry(int i, AcDbSoftPointerId& mark, int row) {
  if (i > m_numEntries || i < 0) return kBadIndex;
  Entry* e = entry(i);
  if (e == nullptr) return kBadIndex;
  if (e->m_kind == 0) {
    e->m_linha->AddObjId(mark);
    return kOk;
  }
  Conjunto& c = *e->m_conjunto;
  // row -1 means the last row of the assembly; for a single row the argument is not used.
  NodeLinha* r = c.node(row == -1 ? c.NumLinhas() - 1 : row);
  if (r != nullptr) r->AddObjId(mark);  // in place, so no Item check
  return kOk;
}

// The ids released in the entries collect in the same removed array, and a null which releases
// every mark of a single row.
void ListEntry::desvinculaMarcas(AcArray<AcDbObjectId>* removed,
                                 const AcArray<AcDbObjectId>* which) {
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 0)
      e->m_linha->removerMarcas(removed, which);
    else
      e->m_conjunto->removerMarcas(removed, which);
  }
}

void ListEntry::updateMarcas() {
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 0)
      e->m_linha->updateMarcas();
    else
      e->m_conjunto->updateMarcasNasLinhas();
  }
}

// Appends to out without clearing it and without dropping repeated ids; marks held by an assembly
// header itself are not listed.
void ListEntry::marcas(AcArray<AcDbObjectId>& out) const {
  auto add = [&out](const Linha& row) {
    for (int i = 0; i < row.m_marcas.length(); ++i) out.append(row.m_marcas[i]);
  };
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 0) {
      add(*e->m_linha);
      continue;
    }
    for (NodeLinha* r = e->m_conjunto->m_first; r != nullptr; r = r->m_next) add(*r);
  }
}

void ListEntry::mantemMarcas(const AcArray<AcDbObjectId>* ids, int manter) {
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 0) {
      e->m_linha->m_marcas.setLogicalLength(0);
      continue;
    }
    for (NodeLinha* r = e->m_conjunto->m_first; r != nullptr; r = r->m_next) {
      AcArray<AcDbSoftPointerId> kept;
      for (int i = 0; i < r->m_marcas.length() && ids != nullptr; ++i) {
        const bool listed = ids->contains(r->m_marcas[i]);
        // With manter 1 the listed marks stay, with another value the unlisted ones do. For marks
        // A and B and a list holding B, 1 keeps B and 0 keeps A; null ids keeps none.
        if (listed == (manter == 1)) kept.append(r->m_marcas[i]);
      }
      r->m_marcas = kept;
    }
  }
}

int ListEntry::swapEntries(int a, int b) {
  if (a == b || a > m_numLinhas || b > m_numLinhas || a < 0 || b < 0) return Acad::eNotApplicable;
  Entry* ea = entry(a);
  Entry* eb = entry(b);
  if (ea == nullptr || eb == nullptr) return Acad::eNotApplicable;
  // Only the contents change places while the entries stay linked as they were, so the cursor, the
  // tail and the counts remain right.
  std::swap(ea->m_linha, eb->m_linha);
  std::swap(ea->m_conjunto, eb->m_conjunto);
  std::swap(ea->m_kind, eb->m_kind);
  return kOk;
}

// Moves up to n entries starting at from, by delta places. The target is an index in the chain
// after the block is cut out: in A B C D E, moving B C by 1 gives A D B C E, and by 2 gives A D E
// B C.
int ListEntry::moveEntries(int from, int delta, int n) {
  if (delta == 0) return kBadIndex;
  if (from >= m_numEntries || from < 0) return Acad::eNotApplicable;
  int to = from + delta;
  // A move past either end is limited to the first or last index.
  if (to < 0) to = 0;
  if (to > m_numEntries - 1) to = m_numEntries - 1;
  if (to == from || n < 1) return Acad::eNotApplicable;
  Entry* head = entry(from);
  m_tail = nullptr;
  // entry(from) has just set the cursor to the block's head, so it must be cleared after that call
  // and before entry(to) searches the shortened chain.
  m_cursor = nullptr;
  Entry* tail = head;
  for (int k = 1; k < n && tail->m_next != nullptr; ++k) tail = tail->m_next;
  if (head->m_prev != nullptr)
    head->m_prev->m_next = tail->m_next;
  else
    m_first = tail->m_next;
  if (tail->m_next != nullptr) tail->m_next->m_prev = head->m_prev;
  head->m_prev = nullptr;
  tail->m_next = nullptr;
  int left = 0;
  // m_numEntries still includes the block, so the entries left are counted afresh.
  for (Entry* e = m_first; e != nullptr; e = e->m_next) ++left;
  Entry* before = to < left ? entry(to) : nullptr;
  if (before == nullptr) {
    Entry* end = m_first;
    while (end != nullptr && end->m_next != nullptr) end = end->m_next;
    head->m_prev = end;
    if (end != nullptr)
      end->m_next = head;
    else
      m_first = head;
  } else {
    head->m_prev = before->m_prev;
    tail->m_next = before;
    if (before->m_prev != nullptr)
      before->m_prev->m_next = head;
    else
      m_first = head;
    before->m_prev = tail;
  }
  m_cursor = nullptr;  // found in the chain without the entries moved
  m_numEntries = 0;
  m_numLinhas = 0;
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    ++m_numEntries;
    m_numLinhas += e->m_kind == 0 ? 1 : 1 + e->m_conjunto->NumLinhas();
  }
  return kOk;
}

// A single row or a header moves as a whole entry, and delta and n then count entries, not lines.
// A row inside an assembly is passed to the assembly's own moveLines.
int ListEntry::moveLines(int line, int delta, int n) {
  if (line >= m_numLinhas) return Acad::eNotApplicable;
  if (delta == 0) return kBadIndex;
  int inner = 0;
  int index = 0;
  Entry* e = locate(line, false, inner, &index);
  if (e == nullptr) return kOk;
  if (e->m_kind == 0 || inner == 0) return moveEntries(index, delta, n);
  return e->m_conjunto->moveLines(inner - 1, delta, n);
}

// Gives the address of the object behind a line, which lineIndex can turn back into a line number.
// The address stays the same when entries are moved or swapped, but is useless once the row is
// freed.
void* ListEntry::lineHandle(int line) const {
  if (line >= m_numLinhas || line < 0) return nullptr;
  int inner = 0;
  Entry* e = locate(line, false, inner);
  if (e == nullptr) return nullptr;
  if (e->m_kind == 0) return e->m_linha;
  return inner == 0 ? static_cast<void*>(e->m_conjunto) : e->m_conjunto->lineHandle(inner - 1);
}

int ListEntry::lineIndex(void* handle) const {
  int line = 0;
  for (Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 0) {
      if (handle == e->m_linha) return line;
      ++line;
      continue;
    }
    if (handle == e->m_conjunto) return line;
    const int inside = e->m_conjunto->lineIndex(handle);
    if (inside >= 0) return line + 1 + inside;
    line += 1 + e->m_conjunto->NumLinhas();
  }
  return 0;
}

// Takes an erased mark off each row that links to it and lowers that row's quantity by one,
// scaling its totals. A row with no marks left is removed, and so is an assembly that loses its
// last row this way.
int ListEntry::MarcaIsErased(AcDbObjectId& mark) {
  Entry* e = m_first;
  while (e != nullptr) {
    // Taken first, because e may be freed below.
    Entry* next = e->m_next;
    if (e->m_kind == 0) {
      Linha& row = *e->m_linha;
      if (row.m_marcas.remove(AcDbSoftPointerId(mark))) {
        const int q = row.Quantidade();
        // A row without marks, or without a piece to lose, goes.
        if (row.m_marcas.isEmpty() || q <= 1) {
          unlink(e);
          destroy(e);
        } else {
          // The length and unit weight stay. With quantity 4, unit weight 2.5 and area 8, the row
          // becomes 3 pieces with a total of 7.5 and an area of 3 * 8 / 4 = 6.
          row.setNumbers(q - 1, row.Comprimento(), row.PesoUnitario(), (q - 1) * row.PesoUnitario(),
                         (q - 1) * row.AreaPintura() / q);
        }
      }
    } else {
      Conjunto& c = *e->m_conjunto;
      bool removedRow = false;
      NodeLinha* r = c.m_first;
      int index = 0;
      while (r != nullptr) {
        NodeLinha* nextRow = r->m_next;
        if (r->m_marcas.remove(AcDbSoftPointerId(mark))) {
          const int q = r->Quantidade();
          if (r->m_marcas.isEmpty() || q <= 0) {
            r->m_marcas.removeAll();  // marks still in the drawing are not erased with it
            c.RemoveLinha(index);
            --m_numLinhas;
            removedRow = true;
            // index is not raised, since the next row has moved into the removed one's place.
            r = nextRow;
            continue;
          }
          // Inside an assembly a row that still has marks never falls below one piece; q is at
          // least 1 here, so the division is sound.
          const int n = q - 1 > 1 ? q - 1 : 1;
          r->setNumbers(n, r->Comprimento(), r->PesoUnitario(), n * r->PesoUnitario(),
                        n * r->AreaPintura() / q);
          c.UpDate();
        }
        r = nextRow;
        ++index;
      }
      // Only an assembly emptied here goes; one the user just made stays.
      if (removedRow && c.NumLinhas() == 0) {
        unlink(e);
        destroy(e);
      }
    }
    e = next;
  }
  return kOk;
}

Acad::ErrorStatus ListEntry::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeUInt16(kVersion);
  filer->writeInt32(m_numEntries);
  for (Entry* e = m_first; e != nullptr && filer->filerStatus() == Acad::eOk; e = e->m_next) {
    // The kind goes before each record because dwgInFields needs it to choose which reader to
    // call.
    filer->writeInt32(e->m_kind);
    if (e->m_kind == 0)
      e->m_linha->dwgOutFields(filer);
    else
      e->m_conjunto->dwgOutFields(filer);
  }
  return filer->filerStatus();
}

// Appends the stored entries to the list. After a failed read the entries already placed remain,
// and the entry being read is not added.
Acad::ErrorStatus ListEntry::dwgInFields(AcDbDwgFiler* filer) {
  Adesk::UInt16 version = 0;
  if (filer->readUInt16(&version) != Acad::eOk) return filer->filerStatus();
  if (version < 1) return filer->filerStatus();
  Adesk::Int32 n = 0;
  filer->readInt32(&n);
  for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Adesk::Int32 kind = -1;
    if (filer->readInt32(&kind) != Acad::eOk) break;
    if (kind == 0) {
      Linha row;
      if (row.dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
      const int es = InsertLinhaAt(&row, -1);
      if (es != kOk) return static_cast<Acad::ErrorStatus>(es);
    } else if (kind == 1) {
      Conjunto read;
      if (read.dwgInFields(filer) != Acad::eOk) return filer->filerStatus();
      Entry* e = new (std::nothrow) Entry;
      Conjunto* c = e != nullptr ? new (std::nothrow) Conjunto : nullptr;
      if (c == nullptr) return delete e, Acad::eOutOfMemory;
      *c = read;  // the ten columns and every row; no name or Item checks
      e->m_conjunto = c;
      e->m_kind = 1;
      place(e, -1, true);
    }
  }
  return filer->filerStatus();
}

// ---- DXF -------------------------------------------------------------------------------

namespace {

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }

// The groups and their order must match readRow, which accepts no other sequence. Null texts are
// written as empty ones and become null again on reading.
void writeRow(AcDbDxfFiler* filer, Linha& row) {
  auto text = [](const wchar_t* t) { return t != nullptr ? t : L""; };
  filer->writeString(code(300), text(row.Item()));
  filer->writeInt32(code(92), row.Quantidade());
  filer->writeString(code(301), text(row.Perfil()));
  filer->writeString(code(302), text(row.Dimensoes()));
  filer->writeString(code(303), text(row.Material()));
  filer->writeDouble(code(41), row.Comprimento());
  filer->writeDouble(code(42), row.PesoUnitario());
  filer->writeDouble(code(43), row.PesoTotal());
  filer->writeDouble(code(44), row.AreaPintura());
  filer->writeString(code(304), text(row.Observacoes()));
  filer->writeInt32(code(93), static_cast<Adesk::Int32>(row.tipoBarra()));
  const AcArray<AcDbSoftPointerId>& marcas = row.marcas();
  // The count comes first so that the reader knows how many 330 groups belong to this row.
  filer->writeInt32(code(94), marcas.length());
  for (int i = 0; i < marcas.length(); ++i) filer->writeObjectId(code(330), marcas[i]);
  filer->writeObjectId(code(331), row.reservedRef());
}

// The groups of the content in their fixed order; the first one out of place is pushed back
// and stops the reading.
class ContentGroups {
 public:
  explicit ContentGroups(AcDbDxfFiler* filer) : m_filer(filer) {}
  bool ok() const { return m_ok; }

  // After a failure these readers return zero or empty without touching the filer, so a caller can
  // read several groups and test ok() once.
  int integer(int c) { return next(c) ? m_rb.resval.rlong : 0; }
  int small(int c) { return next(c) ? m_rb.resval.rint : 0; }
  double real(int c) { return next(c) ? m_rb.resval.rreal : 0.0; }
  // An empty text is no text, as in the DWG record.
  std::wstring text(int c) {
    return next(c) && m_rb.resval.rstring != nullptr ? m_rb.resval.rstring : L"";
  }
  AcDbObjectId id(int c) {
    AcDbObjectId out;
    // A reference that cannot be resolved does not clear m_ok; readRow tests the id for null
    // instead.
    if (next(c)) acdbGetObjectId(out, m_rb.resval.rlname);
    return out;
  }
  void fail() { m_ok = false; }

 private:
  bool next(int c) {
    if (!m_ok) return false;
    if (m_filer->readItem(&m_rb) != Acad::eOk || m_rb.restype != c) {
      // The group that did not fit is returned to the filer, so whatever reads next still finds
      // it.
      m_filer->pushBackItem();
      m_ok = false;
    }
    return m_ok;
  }

  AcDbDxfFiler* m_filer;
  resbuf m_rb{};
  bool m_ok = true;
};

// False, with the row as it was, when its groups are not all there.
bool readRow(ContentGroups& in, Linha& row) {
  // Each group is read into a local first, because the order matters and C++ does not fix the
  // order in which constructor arguments are evaluated.
  const std::wstring item = in.text(300);
  const int quantidade = in.integer(92);
  const std::wstring perfil = in.text(301), dimensoes = in.text(302), material = in.text(303);
  const double comprimento = in.real(41), pesoUnitario = in.real(42);
  const double pesoTotal = in.real(43), areaPintura = in.real(44);
  const std::wstring observacoes = in.text(304);
  const int tipo = in.integer(93);
  const int n = in.integer(94);
  // A negative count is treated like a missing group and makes the whole row fail.
  if (n < 0) in.fail();
  AcArray<AcDbSoftPointerId> marcas;
  // A damaged count stops at the first group that is not a mark.
  for (int i = 0; i < n && in.ok(); ++i) {
    const AcDbObjectId id = in.id(330);
    // A mark that was not written (erased) comes back as no mark: nothing to link.
    if (in.ok() && !id.isNull()) marcas.append(AcDbSoftPointerId(id));
  }
  const AcDbObjectId reservado = in.id(331);
  if (!in.ok()) return false;
  auto orNull = [](const std::wstring& t) { return t.empty() ? nullptr : t.c_str(); };
  // The row is built aside and assigned only at the end; the constructor copies the texts, so the
  // local strings may go.
  Linha read(orNull(item), quantidade, orNull(perfil), orNull(dimensoes), orNull(material),
             comprimento, pesoUnitario, pesoTotal, areaPintura, orNull(observacoes));
  read.setTipoBarra(static_cast<KvObject::TipoBarra>(tipo));
  for (int i = 0; i < marcas.length(); ++i) read.AddObjId(marcas[i]);
  read.setReservedRef(reservado);
  row = read;
  return true;
}

}  // namespace

Acad::ErrorStatus ListEntry::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeInt32(code(90), m_numEntries);
  for (Entry* e = m_first; e != nullptr && filer->filerStatus() == Acad::eOk; e = e->m_next) {
    filer->writeInt16(code(71), static_cast<Adesk::Int16>(e->m_kind));
    if (e->m_kind == 0) {
      writeRow(filer, *e->m_linha);
      continue;
    }
    Conjunto* c = e->m_conjunto;
    // The row count stands before the header's groups, and dxfInFields reads it in that place.
    filer->writeInt32(code(91), c->NumLinhas());
    writeRow(filer, *c);
    for (NodeLinha* row = c->m_first; row != nullptr; row = row->m_next) writeRow(filer, *row);
  }
  return filer->filerStatus();
}

// Reads entries in the order dxfOutFields writes them and appends them to the list. An entry is
// placed only when complete, so a break leaves the earlier entries and drops the unfinished one.
Acad::ErrorStatus ListEntry::dxfInFields(AcDbDxfFiler* filer) {
  ContentGroups in(filer);
  const int n = in.integer(90);
  if (n < 0) in.fail();
  // Counts finished entries only, since a break skips the increment; the error text reports this
  // number.
  int read = 0;
  for (; read < n && in.ok(); ++read) {
    const int kind = in.small(71);
    if (!in.ok()) break;
    if (kind == 0) {
      Linha row;
      if (!readRow(in, row)) break;
      if (const int es = InsertLinhaAt(&row, -1); es != kOk)
        return static_cast<Acad::ErrorStatus>(es);
    } else if (kind == 1) {
      const int rows = in.integer(91);
      if (rows < 0) in.fail();
      Linha header;
      if (!readRow(in, header)) break;
      // The assembly is gathered in a local, and a row that fails to read ends the loop before
      // anything reaches the chain.
      Conjunto whole(header);
      for (int i = 0; i < rows && in.ok(); ++i) {
        Linha row;
        if (readRow(in, row)) whole.AddLinhaAt(row, -1, 0);
      }
      if (!in.ok()) break;
      Entry* e = new (std::nothrow) Entry;
      Conjunto* c = e != nullptr ? new (std::nothrow) Conjunto : nullptr;
      if (c == nullptr) return delete e, Acad::eOutOfMemory;
      *c = whole;  // the header's ten columns and every row, totals made again
      e->m_conjunto = c;
      e->m_kind = 1;
      place(e, -1, true);
    } else {
      // An unknown kind says nothing about which groups follow, so the reading cannot go on past
      // it.
      in.fail();
      break;
    }
  }
  if (!in.ok()) {
    // The counts are given only when the number of entries was read and is positive; otherwise the
    // shorter message is used.
    if (n > 0)
      filer->setError(Acad::eInvalidDxfCode,
                      L"\nProblema na importacao do DXF: lista de material incompleta "
                      L"(%d de %d entradas lidas)",
                      read, n);
    else
      filer->setError(Acad::eInvalidDxfCode, L"\nProblema na importacao do DXF");
  }
  return filer->filerStatus();
}
