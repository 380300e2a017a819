// The list functions that serve the member directly.
#include "types/KvObjectArray.h"

#include "types/KvVector.h"

// Tests whether a segment joins others at both ends, frees contour lists, and files object id
// arrays as a count followed by the ids. The joining test skips position i itself and treats gaps
// under 0.01 as contact. One neighbour touching both ends is enough, while a position without a
// node gives 0.
int isLinkedAtBothEnds(const KvObjectArray<KvVector>& list, int i) {
  const Node<KvVector>* self = list.getNode(i);
  if (self == nullptr) return 0;
  const AcGePoint3d& S = self->element->startPoint();
  const AcGePoint3d& E = self->element->endPoint();
  int atStart = 0;
  int atEnd = 0;
  int j = 0;
  for (const Node<KvVector>* n = list.getNode(0); n != nullptr; n = list.nextNode(n), ++j) {
    if (j == i) continue;
    const AcGePoint3d& s = n->element->startPoint();
    const AcGePoint3d& e = n->element->endPoint();
    if (S.distanceTo(s) < 0.01 || S.distanceTo(e) < 0.01) ++atStart;
    if (E.distanceTo(s) < 0.01 || E.distanceTo(e) < 0.01) ++atEnd;
  }
  return atStart > 0 && atEnd > 0 ? 1 : 0;
}

// The pointers stay in the array after their lists are deleted, so the caller must not use them
// again.
void FreeContornos(AcGeVoidPointerArray& contornos) {
  for (int i = 0; i < contornos.length(); ++i)
    delete static_cast<KvObjectArray<KvVector>*>(contornos[i]);
}

Acad::ErrorStatus dwgOutIdArray(const AcDbObjectIdArray& ids, AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = filer->writeInt32(ids.length());
  if (es != Acad::eOk) return es;
  for (int i = 0; i < ids.length(); ++i) {
    es = filer->writeSoftPointerId(ids[i]);
    if (es != Acad::eOk) return es;
  }
  return Acad::eOk;
}

// The array is emptied first, and a failure part way leaves the ids read so far.
Acad::ErrorStatus dwgInIdArray(AcDbObjectIdArray& ids, AcDbDwgFiler* filer) {
  ids.setLogicalLength(0);
  Adesk::Int32 n = 0;
  Acad::ErrorStatus es = filer->readInt32(&n);
  if (es != Acad::eOk) return es;
  if (n < 0) return Acad::eInvalidInput;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    AcDbSoftPointerId id;
    es = filer->readSoftPointerId(&id);
    if (es != Acad::eOk) return es;
    ids.append(id);
  }
  return Acad::eOk;
}
