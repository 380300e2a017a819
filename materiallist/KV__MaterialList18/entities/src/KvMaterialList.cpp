/*
 * Keeps a table's layout and its entries, and covers the queries, edits, undo and filing of both.
 * Row edits check the open mode, leave an undo record and pass to the ListEntry behind m_entries,
 * which does the work on rows. That record is the whole list, written before the change, or, for a
 * row or assembly appended, a short one written after it. applyPartialUndo reads these back by
 * their tag. The DWG and DXF readers depend on the exact order of the writers, and m_pendente,
 * where set, holds newer derived values than the members.
 */
#include "KV__MaterialList18/KvMaterialList.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <type_traits>
#include <vector>

#include "KV__MaterialList18/KvMarca.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDxfFiler.h"
#include "db/EntityLists.h"
#include "entities/src/KvPassThrough.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

ACRX_DXF_DEFINE_MEMBERS(KvMaterialList, AcDbEntity, 29, 1, 3071, KV__MATERIAL_LIST, KvMaterialList)

KV_DEFINE_PASS_THROUGHS(KvMaterialList)
KV_PASS_READ(KvMaterialList, Acad::ErrorStatus, subGetGeomExtents, (AcDbExtents & extents),
             (extents))

namespace {

constexpr double kPi = 3.14159265358979323846;
// The tag follows the class address in a record and tells applyPartialUndo what the rest holds;
// each writer and its branch there must agree.
constexpr Adesk::Int16 kUndoLayout = 0;
constexpr Adesk::Int16 kUndoEntries = 1;
// An entry, or a row of the assembly named, appended: undone by taking it out again.
constexpr Adesk::Int16 kUndoAppendedEntry = 2;
constexpr Adesk::Int16 kUndoAppendedRow = 3;

// An 8-bit text of the old layout block, widened character by character; the field ends
// at its size whatever the block holds.
template <size_t N>
void widen(wchar_t (&field)[N], const unsigned char* text, size_t size) {
  // The test i + 1 < N keeps the last place for the terminator: a field of 4 takes "ABCDE" as
  // "ABC".
  size_t i = 0;
  for (; i < size && i + 1 < N && text[i] != 0; ++i) field[i] = static_cast<wchar_t>(text[i]);
  field[i] = L'\0';
}

template <typename T>
T at(const unsigned char* block, size_t offset) {
  // Copied byte by byte, because an offset in the block need not be aligned for T and a cast
  // pointer could not be read reliably.
  T value;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

template <size_t N>
void copyCut(wchar_t (&field)[N], const wchar_t* text) {
  if (text == nullptr) text = L"";
  std::wcsncpy(field, text, N - 1);
  field[N - 1] = L'\0';
}

// A content's record held in memory as an undo record is: read back in the order it was
// written, ids as they are (the copy stays in this drawing). A read past the end fails, and
// after a failure nothing more is read or written.
class EntryRecordFiler : public AcDbDwgFiler {
 public:
  // Only reads, seek and this move m_at; writes go to the end of the buffer, whatever it is.
  void rewind() { m_at = 0; }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return AcDb::kUndoFiler; }
  void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = Acad::eOk; }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override { return get(id); }
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override { return put(id); }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override { return get(id); }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override { return put(id); }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override { return get(id); }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override { return put(id); }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override { return get(id); }
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override { return put(id); }

  Acad::ErrorStatus readInt8(Adesk::Int8* value) override { return get(value); }
  Acad::ErrorStatus writeInt8(Adesk::Int8 value) override { return put(value); }
  Acad::ErrorStatus readString(AcString& value) override {
    // The other overload allocates the text, so it is freed here. After a failure it is still
    // null, which delete[] accepts, and value keeps what it had.
    ACHAR* text = nullptr;
    if (readString(&text) == Acad::eOk) value = AcString(text);
    delete[] text;
    return m_status;
  }
  Acad::ErrorStatus writeString(const AcString& value) override {
    return writeString(value.kwszPtr());
  }
  Acad::ErrorStatus readString(ACHAR** value) override {
    Adesk::UInt32 size = 0;
    if (get(&size) != Acad::eOk) return m_status;
    // Dividing the bytes left, rather than multiplying size, keeps a huge length from overflowing
    // past the check. Text is stored as a count of characters and then the characters without
    // terminator; the array made here is the caller's to delete[].
    if (size > (m_bytes.size() - m_at) / sizeof(ACHAR)) return fail();
    ACHAR* text = new ACHAR[size + 1];
    readBytes(text, size * sizeof(ACHAR));
    text[size] = L'\0';
    *value = text;
    return m_status;
  }
  Acad::ErrorStatus writeString(const ACHAR* value) override {
    // A null text is written with length 0 and so comes back as an empty one.
    const Adesk::UInt32 size = value ? static_cast<Adesk::UInt32>(std::wcslen(value)) : 0;
    put(size);
    return writeBytes(value, size * sizeof(ACHAR));
  }
  Acad::ErrorStatus readBChunk(ads_binary* value) override {
    short size = 0;
    if (get(&size) != Acad::eOk) return m_status;
    // The length is signed, so a negative one is refused before the cast. An empty chunk gets a
    // null buffer, which readBytes accepts for 0 bytes; otherwise the caller owns the buffer.
    if (size < 0 || static_cast<size_t>(size) > m_bytes.size() - m_at) return fail();
    value->clen = size;
    value->buf = size > 0 ? new char[size] : nullptr;
    return readBytes(value->buf, static_cast<size_t>(size));
  }
  Acad::ErrorStatus writeBChunk(const ads_binary& value) override {
    const short size = value.buf && value.clen > 0 ? value.clen : 0;
    put(size);
    return writeBytes(value.buf, size > 0 ? static_cast<size_t>(size) : 0);
  }
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) override { return get(value); }
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override { return put(value); }

  Acad::ErrorStatus readInt64(Adesk::Int64* value) override { return get(value); }
  Acad::ErrorStatus writeInt64(Adesk::Int64 value) override { return put(value); }
  Acad::ErrorStatus readInt32(Adesk::Int32* value) override { return get(value); }
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override { return put(value); }
  Acad::ErrorStatus readInt16(Adesk::Int16* value) override { return get(value); }
  Acad::ErrorStatus writeInt16(Adesk::Int16 value) override { return put(value); }
  Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override { return get(value); }
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override { return put(value); }
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override { return get(value); }
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override { return put(value); }
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override { return get(value); }
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override { return put(value); }
  Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override { return get(value); }
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override { return put(value); }
  Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override { return get(value); }
  Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override { return put(value); }
  Acad::ErrorStatus readBool(bool* value) override { return get(value); }
  Acad::ErrorStatus writeBool(bool value) override { return put(value); }

  Acad::ErrorStatus readDouble(double* value) override { return get(value); }
  Acad::ErrorStatus writeDouble(double value) override { return put(value); }
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override { return get(value); }
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override { return put(value); }
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override { return get(value); }
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override { return put(value); }
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override { return get(value); }
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override { return put(value); }
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override { return get(value); }
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override { return put(value); }
  Acad::ErrorStatus readScale3d(AcGeScale3d* value) override { return get(value); }
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override { return put(value); }

  Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr byteCount) override {
    if (m_status != Acad::eOk) return m_status;
    // m_at never passes the end, so the subtraction cannot wrap. A refused read copies nothing and
    // leaves the position alone.
    if (byteCount > m_bytes.size() - m_at || (buffer == nullptr && byteCount > 0)) return fail();
    if (byteCount > 0) std::memcpy(buffer, m_bytes.data() + m_at, byteCount);
    m_at += byteCount;
    return m_status;
  }
  Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr byteCount) override {
    if (m_status != Acad::eOk || byteCount == 0) return m_status;
    if (buffer == nullptr) return fail();
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    m_bytes.insert(m_bytes.end(), bytes, bytes + byteCount);
    return m_status;
  }

  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override {
    // A method other than the first two counts from the end: with 10 bytes held, an offset of -4
    // gives position 6. Position 10 itself is allowed, one further fails.
    const Adesk::Int64 from = method == AcDb::kSeekFromStart ? 0
                              : method == AcDb::kSeekFromCurrent
                                  ? static_cast<Adesk::Int64>(m_at)
                                  : static_cast<Adesk::Int64>(m_bytes.size());
    const Adesk::Int64 to = from + offset;
    if (to < 0 || to > static_cast<Adesk::Int64>(m_bytes.size())) return fail();
    m_at = static_cast<size_t>(to);
    return m_status;
  }
  Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(m_at); }

 private:
  template <typename T>
  Acad::ErrorStatus get(T* value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return readBytes(value, sizeof(T));
  }
  template <typename T>
  Acad::ErrorStatus put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return writeBytes(&value, sizeof(T));
  }
  Acad::ErrorStatus fail() {
    if (m_status == Acad::eOk) m_status = Acad::eEndOfFile;
    return m_status;
  }

  std::vector<unsigned char> m_bytes;
  size_t m_at = 0;
  Acad::ErrorStatus m_status = Acad::eOk;
};

// Copies a whole content through its record, so that every entry comes across; not as a
// copy filer, which leaves the marks behind.
void copyEntries(const ListEntry& from, ListEntry& to) {
  EntryRecordFiler filer;
  from.dwgOutFields(&filer);
  filer.rewind();
  to.dwgInFields(&filer);
}

}  // namespace

// m_entries exists from construction until the destructor, so the methods use it without a null
// check. The three directions are right, up at 90 degrees and down at 270; the cosines leave a
// tiny residue instead of an exact 0 in x.
KvMaterialList::KvMaterialList()
    : m_entries(new ListEntry),
      m_dirDireita(1, 0, 0),
      m_dirCima(std::cos(kPi / 2), std::sin(kPi / 2), 0),
      m_dirBaixo(std::cos(3 * kPi / 2), std::sin(3 * kPi / 2), 0) {}

KvMaterialList::KvMaterialList(AcGePoint3d& insercao, ConfigListaMat& layout) : KvMaterialList() {
  m_startPt = insercao;
  m_config = layout;
  escalaDoLayout();
}

KvMaterialList::~KvMaterialList() { delete m_entries; }

// Runs after a constructor or setConfig has replaced the layout. The layout's own scale is set
// first and stays if the dimension scale is not wanted or cannot be read. The DWG and DXF readers
// do not come here, since m_escala is filed on its own.
void KvMaterialList::escalaDoLayout() {
  m_escala = m_config.m_escala;
  if (m_config.m_usaEscalaCota != 0) {
    resbuf rb;
    if (curDimScale(&rb) == RTNORM) m_escala = rb.resval.rreal;
  }
}

// ---- Layout and entries as a whole ------------------------------------------------------

Acad::ErrorStatus KvMaterialList::Config(ConfigListaMat& out) {
  assertReadEnabled();
  out = m_config;
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::setConfig(ConfigListaMat& layout) {
  // kFalse turns off the automatic record of the whole object, since a partial record with the old
  // layout takes its place. That record must be written before m_config changes.
  assertWriteEnabled(Adesk::kFalse);
  if (AcDbDwgFiler* undo = undoFiler()) {
    undo->writeAddress(desc());
    undo->writeInt16(kUndoLayout);
    m_config.dwgOutFields(undo, 1);
  }
  m_config = layout;
  escalaDoLayout();
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::Entries(ListEntry& out) {
  assertReadEnabled();
  // The caller gets a copy of its own and can change it freely; the list sees nothing until
  // setEntries brings it back.
  copyEntries(*m_entries, out);
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::setEntries(ListEntry& novas) {
  // The order matters: the record needs the old entries, which Destroy then clears, and
  // updateMarcas can only work on the new ones once they are in.
  manageEntriesPartialUndo();
  m_entries->Destroy();
  copyEntries(novas, *m_entries);
  m_entries->updateMarcas();
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::manageEntriesPartialUndo() {
  // Must run before the change, as it files the entries as they stand. It also makes the write
  // check for its callers. With undo recording off there is no filer, and eNotApplicable says that
  // nothing was recorded, not that the edit is refused.
  assertWriteEnabled(Adesk::kFalse);
  AcDbDwgFiler* undo = undoFiler();
  if (undo == nullptr) return Acad::eNotApplicable;
  undo->writeAddress(desc());
  undo->writeInt16(kUndoEntries);
  return m_entries->dwgOutFields(undo);
}

Acad::ErrorStatus KvMaterialList::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
  if (classObj != desc()) return AcDbEntity::applyPartialUndo(undoFiler, classObj);
  // If the read fails, -1 matches no branch and nothing is changed.
  Adesk::Int16 kind = -1;
  undoFiler->readInt16(&kind);
  if (kind == kUndoLayout) {
    ConfigListaMat layout;
    layout.dwgInFields(undoFiler, 1);
    // Going through the setter writes the present layout as a new record, which is what redo then
    // uses; setEntries below does the same.
    setConfig(layout);
  } else if (kind == kUndoEntries) {
    ListEntry entries;
    entries.dwgInFields(undoFiler);
    setEntries(entries);
  } else if (kind == kUndoAppendedEntry) {
    // Undo runs backwards, so by the time this record is reached any later change is already
    // undone and the entry is the last one again.
    m_entries->RemoveLastEntry();
  } else if (kind == kUndoAppendedRow) {
    AcString name;
    undoFiler->readString(name);
    m_entries->RemoveLastLinhaOfConjunto(name.kwszPtr());
  }
  return Acad::eOk;
}

// The FIELD argument may be an expression, which lets the corner getters below choose between
// pending and stored values at each call.
#define KV_LISTA_GET(NAME, TYPE, FIELD)               \
  Acad::ErrorStatus KvMaterialList::NAME(TYPE& out) { \
    assertReadEnabled();                              \
    out = FIELD;                                      \
    return Acad::eOk;                                 \
  }
KV_LISTA_GET(Escala, double, m_escala)
KV_LISTA_GET(StartPt, AcGePoint3d, m_startPt)
// A pass made while the list was open for read has the latest corners.
KV_LISTA_GET(StartPtLd, AcGePoint3d, m_pendente ? m_pendente->startPtLd : m_startPtLd)
KV_LISTA_GET(EndPt, AcGePoint3d, m_pendente ? m_pendente->endPt : m_endPt)
KV_LISTA_GET(EndPtLd, AcGePoint3d, m_pendente ? m_pendente->endPtLd : m_endPtLd)
#undef KV_LISTA_GET

Acad::ErrorStatus KvMaterialList::setEscala(double value) {
  // With the default argument the automatic undo record is kept, so no partial one is written. The
  // layout's own m_escala is left alone, and the next setConfig works the scale out anew over this
  // one.
  assertWriteEnabled();
  m_escala = value;
  return Acad::eOk;
}

// ---- Rows ------------------------------------------------------------------------------

int KvMaterialList::NumEntries() {
  // This and the queries down to FindMarca only check the open mode and hand back ListEntry's
  // answer unchanged, so its index rules and result codes are theirs too.
  assertReadEnabled();
  return m_entries->NumEntries();
}
int KvMaterialList::GetTypeOfEntry(int entry) {
  assertReadEnabled();
  return m_entries->GetTypeOfEntry(entry);
}
int KvMaterialList::GetConjuntoOnEntry(Conjunto& out, int entry) {
  assertReadEnabled();
  return m_entries->GetConjuntoOnEntry(out, entry);
}
int KvMaterialList::GetConjuntoOnEntry(Conjunto& out, wchar_t* name) {
  assertReadEnabled();
  return m_entries->GetConjuntoOnEntry(out, name);
}
int KvMaterialList::GetLinhaOnEntry(Linha& out, int entry) {
  assertReadEnabled();
  return m_entries->GetLinhaOnEntry(out, entry);
}
int KvMaterialList::NumLinhas() {
  assertReadEnabled();
  return m_entries->NumLinhas();
}
int KvMaterialList::GetLineOfTable(int line, Linha& out, int flag) {
  assertReadEnabled();
  return m_entries->GetLineOfTable(line, out, flag);
}
int KvMaterialList::GetEntryOfLine(int line, int& entry) {
  assertReadEnabled();
  return m_entries->GetEntryOfLine(line, entry);
}
int KvMaterialList::GetTypeOfLine(int line) {
  assertReadEnabled();
  return m_entries->GetTypeOfLine(line);
}
int KvMaterialList::GetTypeOfLine(int line, Conjunto& out, int* pos) {
  assertReadEnabled();
  return m_entries->GetTypeOfLine(line, out, pos);
}
int KvMaterialList::FindMarca(AcDbObjectId& marca, int& line) {
  assertReadEnabled();
  return m_entries->FindMarca(marca, line);
}

// A row or an assembly appended changes the list by that entry, and so does its undo record,
// however long the list: the way a list is filled row by row.
Acad::ErrorStatus KvMaterialList::appended(int status, const wchar_t* conjunto) {
  // A failed append left nothing to take out again, and a record of it would make undo remove a
  // row that was there before.
  if (status != Acad::eOk) return Acad::eOk;
  AcDbDwgFiler* undo = undoFiler();
  if (undo == nullptr) return Acad::eNotApplicable;
  undo->writeAddress(desc());
  // Written after the change, unlike the whole snapshot, because it holds no old data. The name is
  // both the choice of kind and, for a row, the text that applyPartialUndo reads next.
  undo->writeInt16(conjunto != nullptr ? kUndoAppendedRow : kUndoAppendedEntry);
  if (conjunto != nullptr) undo->writeString(conjunto);
  return undo->filerStatus();
}

int KvMaterialList::InsertLinhaAt(Linha& row, int pos) {
  // Position -1 appends. Filling a list with 1000 rows by snapshots would file 0 + 1 + ... + 999 =
  // 499500 rows for undo; the append path files 1000 short records instead. Other positions need
  // the snapshot, as the append record only removes from the end.
  if (pos != -1) {
    manageEntriesPartialUndo();
    return m_entries->InsertLinhaAt(row, pos);
  }
  // Without kFalse the automatic record would file the whole object at each append.
  assertWriteEnabled(Adesk::kFalse);
  const int status = m_entries->InsertLinhaAt(row, pos);
  appended(status, nullptr);
  return status;
}
int KvMaterialList::InsertLinhaAt(Linha* row, int pos) {
  manageEntriesPartialUndo();
  return m_entries->InsertLinhaAt(row, pos);
}
int KvMaterialList::InsertConjuntoAt(Linha& header, int pos) {
  if (pos != -1) {
    manageEntriesPartialUndo();
    return m_entries->InsertConjuntoAt(header, pos);
  }
  assertWriteEnabled(Adesk::kFalse);
  const int status = m_entries->InsertConjuntoAt(header, pos);
  appended(status, nullptr);
  return status;
}
int KvMaterialList::InsertConjuntoAt(wchar_t* name, int count, int pos) {
  // Refused before the write check and the snapshot, so a call without a name leaves no undo
  // record.
  if (name == nullptr || name[0] == L'\0') return Acad::eDuplicateKey;
  manageEntriesPartialUndo();
  return m_entries->InsertConjuntoAt(name, count, pos);
}
int KvMaterialList::InsertEmptyConjuntoAt(Conjunto& a, int pos) {
  manageEntriesPartialUndo();
  return m_entries->InsertEmptyConjuntoAt(a, pos);
}
int KvMaterialList::AddLinhaAtConjunto(wchar_t* name, Linha& row, int pos) {
  // A null name must take the snapshot: appended would read it as an entry appended, and undo
  // would then remove the last entry of the list instead of a row.
  if (pos != -1 || name == nullptr) {
    manageEntriesPartialUndo();
    return m_entries->AddLinhaAtConjunto(name, row, pos);
  }
  assertWriteEnabled(Adesk::kFalse);
  const int status = m_entries->AddLinhaAtConjunto(name, row, pos);
  appended(status, name);
  return status;
}
int KvMaterialList::UpdateLinhaAtConjunto(wchar_t* name, Linha& row, int pos) {
  // The snapshot comes before ListEntry can refuse the change, here and in the edits below, so a
  // refused call also leaves a record, one that puts back equal entries.
  manageEntriesPartialUndo();
  return m_entries->UpdateLinhaAtConjunto(name, row, pos, 0);
}
int KvMaterialList::UpdateLinhaOnEntry(Linha& row, int entry) {
  manageEntriesPartialUndo();
  return m_entries->UpdateLinhaOnEntry(row, entry, 0);
}
int KvMaterialList::UpdateConjuntoOnEntry(Conjunto& a, int entry) {
  manageEntriesPartialUndo();
  return m_entries->UpdateConjuntoOnEntry(a, entry);
}
int KvMaterialList::RemoveLinha(int line) {
  manageEntriesPartialUndo();
  return m_entries->RemoveLinha(line);
}
int KvMaterialList::RemoveLinhaOnEntry(int entry) {
  manageEntriesPartialUndo();
  return m_entries->RemoveLinhaOnEntry(entry);
}
int KvMaterialList::RemoveConjunto(wchar_t* name) {
  manageEntriesPartialUndo();
  return m_entries->RemoveConjunto(name);
}
int KvMaterialList::RemoveConjunto(int entry) {
  manageEntriesPartialUndo();
  return m_entries->RemoveConjunto(entry);
}
int KvMaterialList::InsertMarcaIdOnEntry(int entry, AcDbSoftPointerId& marca, int row) {
  manageEntriesPartialUndo();
  return m_entries->InsertMarcaIdOnEntry(entry, marca, row);
}

int KvMaterialList::GetItem(KvDescItem& out, int kind) {
  // The first column of that kind wins; with none, the result is 0 and out stays as it was.
  for (const KvDescItem& item : m_config.m_itens) {
    if (item.m_tipo != kind) continue;
    out = item;
    return 1;
  }
  return 0;
}

// ---- Piece marks -----------------------------------------------------------------------

Acad::ErrorStatus KvMaterialList::DeleteMarcas() {
  assertReadEnabled();
  AcArray<AcDbObjectId> ids;
  // The ids are copied out before the loop, which then does not walk the entries while marks are
  // being erased. The entries themselves are left as they are, so read access is enough.
  m_entries->marcas(ids);
  // A mark that is gone already must not keep the others of the list alive.
  Acad::ErrorStatus first = Acad::eOk;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* marca = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(marca, ids[i], AcDb::kForWrite);
    if (es != Acad::eOk) {
      if (first == Acad::eOk) first = es;
      continue;
    }
    marca->erase();
    marca->close();
  }
  return first;
}

Acad::ErrorStatus KvMaterialList::RemoveMarcas(const AcArray<AcDbObjectId>* ids, int manter) {
  // No partial record here: the default argument leaves undo to the automatic record of the
  // object.
  assertWriteEnabled();
  m_entries->mantemMarcas(ids, manter);
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::MarcaIsErased(AcDbObjectId& marca) {
  manageEntriesPartialUndo();
  m_entries->MarcaIsErased(marca);
  // A list with no entries left erases itself. The snapshot was taken first, so undo has the
  // entries to bring back.
  if (m_entries->NumEntries() == 0) erase(1);
  return Acad::eOk;
}

void KvMaterialList::desvinculaMarcas(AcArray<AcDbObjectId>* removed,
                                      const AcArray<AcDbObjectId>* which) {
  assertWriteEnabled();
  m_entries->desvinculaMarcas(removed, which);
}

Acad::ErrorStatus KvMaterialList::AjustaMarcas(int, int) {
  assertWriteEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::erase(int apagar) {
  assertWriteEnabled();
  return AcDbObject::erase(apagar != 0 ? Adesk::kTrue : Adesk::kFalse);
}

void KvMaterialList::erased(const AcDbObject* dbObj, Adesk::Boolean erasing) {
  assertNotifyEnabled();
  AcDbEntity::erased(dbObj, erasing);
}

// ---- Filing ----------------------------------------------------------------------------

Acad::ErrorStatus KvMaterialList::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  // What the last pass derived is filed even when it could not be stored yet.
  Tabela t;
  // The branch gathers both sources into one Tabela, so there is a single sequence of writes below
  // for dwgInFields to mirror.
  if (m_pendente != nullptr) {
    t = *m_pendente;
  } else {
    t.config = m_config;
    t.estilos[0] = m_idTextoCabecalho;
    t.estilos[1] = m_idTextoRodape;
    t.estilos[2] = m_idTextoConjuntos;
    t.estilos[3] = m_idTextoLinhas;
    t.pontoAtual = m_pontoAtual;
    t.startPtLd = m_startPtLd;
    t.endPt = m_endPt;
    t.endPtLd = m_endPtLd;
    t.largura = m_largura;
  }
  filer->writeUInt16(kVersion);
  filer->writeDouble(m_escala);
  filer->writePoint3d(m_startPt);
  filer->writePoint3d(t.startPtLd);
  filer->writePoint3d(t.endPt);
  filer->writePoint3d(t.endPtLd);
  // The 0 has to match the one in dwgInFields; the undo records use 1 on both sides.
  t.config.dwgOutFields(filer, 0);
  // The array order set above is the order in which dwgInFields reads the four ids. Hard pointers
  // also keep the text styles from being purged.
  for (const AcDbObjectId& id : t.estilos) filer->writeHardPointerId(id);
  filer->writePoint3d(t.pontoAtual);
  filer->writeDouble(m_fatorLinha);
  filer->writeDouble(t.largura);
  filer->writeVector3d(m_eixoX);
  filer->writeVector3d(m_normal);
  filer->writeVector3d(m_dirDireita);
  filer->writeVector3d(m_dirCima);
  filer->writeVector3d(m_dirBaixo);
  if (const Acad::ErrorStatus es = m_entries->dwgOutFields(filer); es != Acad::eOk) return es;
  return filer->filerStatus();
}

void KvMaterialList::layoutV1(const unsigned char* b) {
  // Four texts of 120 bytes fill 0 to 479, then columns of 56 bytes run up to 1096, room for (1096
  // - 480) / 56 = 11 of them. Column 2 starts at 480 + 112 = 592, so its width is at 640.
  for (int i = 0; i < 4; ++i) {
    const unsigned char* t = b + 120 * i;
    widen(m_config.m_textos[i].m_estilo, t, 104);
    m_config.m_textos[i].m_altura = at<double>(t, 104);
    m_config.m_textos[i].m_cor = at<Adesk::UInt16>(t, 112);
  }
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i) {
    const unsigned char* c = b + 480 + 56 * i;
    KvDescItem& item = m_config.m_itens[i];
    widen(item.m_titulo, c, 40);
    item.m_mostra = at<Adesk::Int32>(c, 40);
    item.m_tipo = at<Adesk::Int32>(c, 44);
    item.m_largura = at<Adesk::Int32>(c, 48);
    item.m_larguraChars = at<Adesk::Int32>(c, 52);
  }
  m_config.m_usaCabecalho = at<Adesk::Int32>(b, 1096);
  widen(m_config.m_cabecalho, b + 1100, 100);
  m_config.m_rodapePeso = at<Adesk::Int32>(b, 1200);
  m_config.m_rodapeArea = at<Adesk::Int32>(b, 1204);
  m_config.m_usaEscalaCota = at<Adesk::Int32>(b, 1208);
  m_config.m_perfilComDimensoes = at<Adesk::Int32>(b, 1212);
  m_config.m_escala = at<double>(b, 1216);
  m_config.m_corBorda = at<Adesk::UInt16>(b, 1224);
  m_config.m_multiplicaConjunto = at<Adesk::Int32>(b, 1228);
}

Acad::ErrorStatus KvMaterialList::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  // A pending result would otherwise win over the values read here, in the getters and in
  // dwgOutFields.
  m_pendente.reset();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::UInt16 version = 0;
  filer->readUInt16(&version);
  // A record from a newer version is left to a proxy, which keeps its data, rather than misread.
  if (version > kVersion) return Acad::eMakeMeProxy;
  if (version == 0) return filer->filerStatus();
  filer->readDouble(&m_escala);
  filer->readPoint3d(&m_startPt);
  filer->readPoint3d(&m_startPtLd);
  filer->readPoint3d(&m_endPt);
  filer->readPoint3d(&m_endPtLd);
  // Any version but 2 up to kVersion takes the old block, so a new version number needs its own
  // case here.
  if (version == 2) {
    if (const Acad::ErrorStatus es = m_config.dwgInFields(filer, 0); es != Acad::eOk) return es;
  } else {
    unsigned char block[kTamLayoutV1] = {};
    // A short read leaves the layout untouched instead of taking it from zeros.
    if (filer->readBytes(block, sizeof block) == Acad::eOk) layoutV1(block);
  }
  filer->readHardPointerId(&m_idTextoCabecalho);
  filer->readHardPointerId(&m_idTextoRodape);
  filer->readHardPointerId(&m_idTextoConjuntos);
  filer->readHardPointerId(&m_idTextoLinhas);
  filer->readPoint3d(&m_pontoAtual);
  filer->readDouble(&m_fatorLinha);
  filer->readDouble(&m_largura);
  filer->readVector3d(&m_eixoX);
  filer->readVector3d(&m_normal);
  filer->readVector3d(&m_dirDireita);
  filer->readVector3d(&m_dirCima);
  filer->readVector3d(&m_dirBaixo);
  m_entries->Destroy();
  if (const Acad::ErrorStatus es = m_entries->dwgInFields(filer); es != Acad::eOk) return es;
  // The reads above are not checked one by one; the filer keeps their error and reports it here.
  return filer->filerStatus();
}

Acad::ErrorStatus KvMaterialList::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  auto code = [](int c) { return static_cast<AcDb::DxfCode>(c); };
  // Codes repeat, so a value is known only by its place: four points all use 10 and many numbers
  // 70. A group added or moved here needs the same in dxfInFields.
  filer->writeString(AcDb::kDxfSubclass, L"KvMaterialList");
  filer->writeDouble(code(40), m_escala);
  filer->writePoint3d(code(10), m_startPt);
  filer->writePoint3d(code(10), m_startPtLd);
  filer->writePoint3d(code(10), m_endPt);
  filer->writePoint3d(code(10), m_endPtLd);
  for (const ConfigTexts& t : m_config.m_textos) {
    filer->writeString(code(1), t.m_estilo);
    filer->writeDouble(code(40), t.m_altura);
    filer->writeInt16(code(70), static_cast<Adesk::Int16>(t.m_cor));
  }
  for (const KvDescItem& item : m_config.m_itens) {
    filer->writeString(code(1), item.m_titulo);
    filer->writeInt16(code(70), static_cast<Adesk::Int16>(item.m_mostra));
    filer->writeInt16(code(70), static_cast<Adesk::Int16>(item.m_tipo));
    // Group 70 is a 16-bit integer, so a width of 12.75 goes out as 12; the exact value follows in
    // group 45 after the rows.
    filer->writeInt16(code(70), static_cast<Adesk::Int16>(item.m_largura));
  }
  filer->writeInt16(code(70), static_cast<Adesk::Int16>(m_config.m_usaCabecalho));
  filer->writeString(code(1), m_config.m_cabecalho);
  filer->writeInt16(code(70), static_cast<Adesk::Int16>(m_config.m_rodapePeso));
  filer->writeInt16(code(70), static_cast<Adesk::Int16>(m_config.m_rodapeArea));
  filer->writeInt16(code(70), static_cast<Adesk::Int16>(m_config.m_usaEscalaCota));
  filer->writeDouble(code(40), m_config.m_escala);
  filer->writeInt16(code(70), static_cast<Adesk::Int16>(m_config.m_corBorda));
  filer->writeObjectId(code(340), m_idTextoCabecalho);
  filer->writeObjectId(code(340), m_idTextoRodape);
  filer->writeObjectId(code(340), m_idTextoConjuntos);
  filer->writeObjectId(code(340), m_idTextoLinhas);
  filer->writeDouble(code(40), m_fatorLinha);
  // The rows after the layout, so that a record written before they were filed still reads;
  // then what else the layout holds: two flags, each column's exact width and its width in
  // characters.
  if (const Acad::ErrorStatus es = m_entries->dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeInt16(code(72), static_cast<Adesk::Int16>(m_config.m_perfilComDimensoes));
  filer->writeInt16(code(73), static_cast<Adesk::Int16>(m_config.m_multiplicaConjunto));
  for (const KvDescItem& item : m_config.m_itens) {
    filer->writeDouble(code(45), item.m_largura);
    filer->writeInt32(code(95), item.m_larguraChars);
  }
  return filer->filerStatus();
}

namespace {

// Reads the groups of a record in their fixed order; the first one out of place stops it.
class DxfSequence {
 public:
  explicit DxfSequence(AcDbDxfFiler* filer) : m_filer(filer) {}
  bool ok() const { return m_ok; }

  // On a wrong code the group is put back, the filer gets the error and m_ok stays false from then
  // on. Later calls then read nothing, so their fields keep the values they had.
  bool next(int code) {
    if (!m_ok) return false;
    if (m_filer->readItem(&m_rb) != Acad::eOk || m_rb.restype != code) {
      m_filer->pushBackItem();
      m_filer->setError(Acad::eInvalidDxfCode, L"\nProblema na importacao do DXF");
      m_ok = false;
    }
    return m_ok;
  }
  void real(double& out) {
    if (next(40)) out = m_rb.resval.rreal;
  }
  void point(AcGePoint3d& out) {
    if (next(10)) out.set(m_rb.resval.rpoint[0], m_rb.resval.rpoint[1], m_rb.resval.rpoint[2]);
  }
  template <typename T>
  void integer(T& out, int code = 70) {
    // rint is the 16-bit member of the union; integer32 takes rlong for the codes that carry 32
    // bits.
    if (next(code)) out = static_cast<T>(m_rb.resval.rint);
  }
  void integer32(int& out, int code) {
    if (next(code)) out = m_rb.resval.rlong;
  }
  void real(double& out, int code) {
    if (next(code)) out = m_rb.resval.rreal;
  }
  // Texts longer than the field are cut to it.
  template <size_t N>
  void text(wchar_t (&out)[N]) {
    if (next(1)) copyCut(out, m_rb.resval.rstring);
  }
  void id(AcDbHardPointerId& out) {
    if (!next(340)) return;
    AcDbObjectId read;
    acdbGetObjectId(read, m_rb.resval.rlname);
    out = read;
  }

 private:
  AcDbDxfFiler* m_filer;
  resbuf m_rb{};
  bool m_ok = true;
};

}  // namespace

Acad::ErrorStatus KvMaterialList::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (AcDbEntity::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(L"KvMaterialList"))
    return filer->filerStatus();
  DxfSequence in(filer);
  in.real(m_escala);
  in.point(m_startPt);
  in.point(m_startPtLd);
  in.point(m_endPt);
  in.point(m_endPtLd);
  for (ConfigTexts& t : m_config.m_textos) {
    in.text(t.m_estilo);
    in.real(t.m_altura);
    in.integer(t.m_cor);
  }
  for (KvDescItem& item : m_config.m_itens) {
    in.text(item.m_titulo);
    in.integer(item.m_mostra);
    in.integer(item.m_tipo);
    // Read through a temporary, and copied only on success, so that a failed read does not set the
    // width to 0.
    int largura = 0;
    in.integer(largura);
    if (in.ok()) item.m_largura = largura;
  }
  in.integer(m_config.m_usaCabecalho);
  in.text(m_config.m_cabecalho);
  in.integer(m_config.m_rodapePeso);
  in.integer(m_config.m_rodapeArea);
  in.integer(m_config.m_usaEscalaCota);
  in.real(m_config.m_escala);
  in.integer(m_config.m_corBorda);
  in.id(m_idTextoCabecalho);
  in.id(m_idTextoRodape);
  in.id(m_idTextoConjuntos);
  in.id(m_idTextoLinhas);
  in.real(m_fatorLinha);
  if (!in.ok()) return filer->filerStatus();
  // A record that ends here was written before the rows were filed: it has none, and the
  // entries stay as they were.
  if (filer->atEOF() || filer->atEndOfObject()) return filer->filerStatus();
  // Cleared only now that the layout was read and more data follows; an earlier return keeps the
  // old entries.
  m_entries->Destroy();
  if (const Acad::ErrorStatus es = m_entries->dxfInFields(filer); es != Acad::eOk) return es;
  // A record may also end after the rows. The widths then stay at the whole numbers of group 70.
  if (filer->filerStatus() != Acad::eOk || filer->atEOF() || filer->atEndOfObject())
    return filer->filerStatus();
  in.integer(m_config.m_perfilComDimensoes, 72);
  in.integer(m_config.m_multiplicaConjunto, 73);
  for (KvDescItem& item : m_config.m_itens) {
    in.real(item.m_largura, 45);
    in.integer32(item.m_larguraChars, 95);
  }
  return filer->filerStatus();
}

// ---- Editing ---------------------------------------------------------------------------

Acad::ErrorStatus KvMaterialList::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  // Only the insertion point and the scale change here; the stored directions are not turned and
  // the derived corners are not moved.
  m_startPt.transformBy(xform);
  const double scale = xform.scale();
  // Scaling by 2 takes a scale of 10 to 20. A factor of 0 would collapse the table and is skipped.
  if (scale != 0.0) m_escala *= scale;
  return AcDbEntity::subTransformBy(xform);
}

Acad::ErrorStatus KvMaterialList::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                        AcDbEntity*& pEnt) const {
  assertReadEnabled();
  return AcDbEntity::subGetTransformedCopy(xform, pEnt);
}

Acad::ErrorStatus KvMaterialList::subGetGripPoints(AcGePoint3dArray& gripPoints,
                                                   AcDbIntArray& osnapModes,
                                                   AcDbIntArray& geomIds) const {
  assertReadEnabled();
  return AcDbEntity::subGetGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus KvMaterialList::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                      const AcGeVector3d& offset) {
  // A drag whose x part is below the tolerance ends with eOk and no move, so (0, 5, 0) does
  // nothing, while (3, 5, 0) goes to the base class as it is.
  assertWriteEnabled();
  // The table moves only along its bands.
  if (std::fabs(offset.x) < AcGeContext::gTol.equalPoint()) return Acad::eOk;
  return AcDbEntity::subMoveGripPointsAt(indices, offset);
}

void KvMaterialList::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
}

Acad::ErrorStatus KvMaterialList::subWblockClone(AcRxObject* pOwnerObject,
                                                 AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const {
  // The base class clones by way of the filing methods, so a member missing from dwgOutFields or
  // dwgInFields does not reach the copy.
  return AcDbEntity::subWblockClone(pOwnerObject, pClonedObject, idMap, isPrimary);
}
