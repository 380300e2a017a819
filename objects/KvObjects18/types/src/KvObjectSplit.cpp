// Split records and their list.
#include "types/KvObjectSplit.h"

// Keeps splits as a z position and a length, with optional custom data owned by the record, and
// files them as a list. The list starts with a version and a count. In DWG form the version is
// handed to each split, which reads its two numbers and then its custom data; in DXF form a split
// adds nothing after the count. The list readers check the version before clearing, so a version
// that is too new leaves the list as it was.
template class KvObjectArray<KvObjectSplit>;

KvObjectSplit::KvObjectSplit(const KvObjectSplit& src)
    : m_zPos(src.m_zPos),
      m_length(src.m_length),
      m_pCData(KvObjectModCData::cloneOf(src.m_pCData)) {}

// The custom data is cloned by setCData, which also frees the old object, so two splits do not
// share one.
KvObjectSplit& KvObjectSplit::operator=(const KvObjectSplit& src) {
  if (this == &src) return *this;
  m_zPos = src.m_zPos;
  m_length = src.m_length;
  setCData(src.m_pCData);
  return *this;
}

KvObjectSplit::~KvObjectSplit() { delete m_pCData; }

void KvObjectSplit::setCData(const KvObjectModCData* data) {
  KvObjectModCData::replaceIn(m_pCData, data);
}

void KvObjectSplit::purgeCData(AcRxClass* cls) { KvObjectModCData::purgeIn(m_pCData, cls); }

Acad::ErrorStatus KvObjectSplit::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeDouble(m_zPos);
  filer->writeDouble(m_length);
  KvObjectModCData::auxDwgOutFields(filer, m_pCData);
  return filer->filerStatus();
}

// Version 0 carries no fields, so the split keeps the values it already has.
Acad::ErrorStatus KvObjectSplit::dwgInFields(AcDbDwgFiler* filer, Adesk::UInt16 version) {
  if (version == 0) return Acad::eOk;
  Acad::ErrorStatus es;
  if ((es = filer->readDouble(&m_zPos)) != Acad::eOk ||
      (es = filer->readDouble(&m_length)) != Acad::eOk)
    return es;
  // Data of a class that cannot be read leaves unknown bytes behind: the record stops here.
  return KvObjectModCData::auxDwgInFields(filer, m_pCData);
}

Acad::ErrorStatus KvObjectSplit::dxfOutFields(AcDbDxfFiler*) const { return Acad::eOk; }

Acad::ErrorStatus KvObjectSplit::dxfInFields(AcDbDxfFiler*, Adesk::UInt16) { return Acad::eOk; }

// ---------------------------------------------------------------------------------------------

KvObjectSplitList::~KvObjectSplitList() = default;

void KvObjectSplitList::zOffset(double d) {
  for (Node<KvObjectSplit>* n = head; n != nullptr; n = n->next) n->element->zOffset(d);
}

void KvObjectSplitList::purgeCData(AcRxClass* cls) {
  for (Node<KvObjectSplit>* n = head; n != nullptr; n = n->next) n->element->purgeCData(cls);
}

Acad::ErrorStatus KvObjectSplitList::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeInt16(static_cast<Adesk::Int16>(kVersion));
  filer->writeInt32(count);
  for (const Node<KvObjectSplit>* n = head; n != nullptr; n = n->next)
    n->element->dwgOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus KvObjectSplitList::dwgInFields(AcDbDwgFiler* filer) {
  // Filed as Int16 and taken as an unsigned number.
  Adesk::Int16 filed = 0;
  Acad::ErrorStatus es = filer->readInt16(&filed);
  if (es != Acad::eOk) return es;
  // A negative filed number turns into a large one, -1 into 65535, and is then compared as a high
  // version.
  const Adesk::UInt16 version = static_cast<Adesk::UInt16>(filed);
  if (version > kVersion) return Acad::eMakeMeProxy;
  Clear();
  Adesk::Int32 n = 0;
  if ((es = filer->readInt32(&n)) != Acad::eOk) return es;
  if (n < 0) return Acad::eInvalidInput;
  Node<KvObjectSplit>* tail = nullptr;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    // The split belongs to this function until it is linked, so a failed read must delete it.
    // Splits linked earlier remain.
    KvObjectSplit* split = new KvObjectSplit();
    es = split->dwgInFields(filer, version);
    if (es != Acad::eOk) {
      delete split;
      return es;
    }
    linkAfter(tail, new Node<KvObjectSplit>(split));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KvObjectSplitList::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kVersion));
  filer->writeInt32(AcDb::kDxfInt32, count);
  for (const Node<KvObjectSplit>* n = head; n != nullptr; n = n->next)
    n->element->dxfOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus KvObjectSplitList::dxfInFields(AcDbDxfFiler* filer) {
  resbuf rb;
  Acad::ErrorStatus read = filer->readItem(&rb);
  // The group code means something only after a good read, so the status is tested first. A group
  // of the wrong kind is put back for the next reader.
  if (read != Acad::eOk || rb.restype != AcDb::kDxfInt16) {
    if (read == Acad::eOk) filer->pushBackItem();
    return Acad::eMissingDxfField;
  }
  const Adesk::UInt16 version = static_cast<Adesk::UInt16>(rb.resval.rint);
  if (version > kVersion) {
    filer->pushBackItem();
    return Acad::eMakeMeProxy;
  }
  Clear();
  read = filer->readItem(&rb);
  // The list has already been cleared here, so a missing count leaves it empty.
  if (read != Acad::eOk || rb.restype != AcDb::kDxfInt32) {
    if (read == Acad::eOk) filer->pushBackItem();
    return Acad::eMissingDxfField;
  }
  const Adesk::Int32 n = rb.resval.rlong;
  if (n < 0) return Acad::eInvalidInput;
  // A split has no DXF data, so a hostile count is bounded here rather than by the record.
  if (n > 65535) return Acad::eInvalidInput;
  Node<KvObjectSplit>* tail = nullptr;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    KvObjectSplit* split = new KvObjectSplit();
    // The result needs no test, since this call returns eOk without reading. The new split keeps
    // its constructor values, so only the number of splits comes back from DXF.
    split->dxfInFields(filer, version);
    linkAfter(tail, new Node<KvObjectSplit>(split));
  }
  return filer->filerStatus();
}
