// Linked members: opening one of them, pushing this member's modifiers, outline and length
// onto all of them, and dropping cut planes that no longer touch the outline.
#include <cmath>

#include "drawing/KvLayerLock.h"
#include "object/KvObject.h"

// On success the caller holds the open member and must close it; on failure son is null and
// nothing stays open. Flag value 1 calls assertWriteEnabled on the member at once; value 2 drops
// an id that fails to open for write from this member's list.
Acad::ErrorStatus KvObject::kvOpenSon(KvObject*& son, int i, AcDb::OpenMode mode, int openErased,
                                      unsigned long flags) {
  son = nullptr;
  if (!hasValidId()) return Acad::eNotApplicable;
  if (i < 0 || i >= m_relativeObj->length()) return Acad::eInvalidIndex;
  const AcDbObjectId id = (*m_relativeObj)[i];
  AcDbEntity* ent = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbEntity(ent, id, mode, openErased != 0);
  if (es == Acad::eOk) {
    son = KvObject::cast(ent);
    if (son == nullptr) {
      ent->close();
      es = Acad::eNotThatKindOfClass;
    }
  }
  if (es != Acad::eOk) {
    // Only that id leaves the list: the rest of the group is still linked.
    if (mode == AcDb::kForWrite && (flags & 2) != 0) {
      // Removing an id moves the later ones down by one, so a loop that counts i upwards passes
      // flags without the value 2, as copyDataToLinkedStretch does.
      AcDbObjectId gone = id;
      removeRelObj(gone);
    }
    return es;
  }
  if (mode == AcDb::kForWrite && (flags & 1) != 0) son->assertWriteEnabled();
  return Acad::eOk;
}

void KvObject::opDataCopyTo(KvObject* other) {
  if (other == nullptr || other == this) return;
  other->assertWriteEnabled();
  *other->m_furos = *m_furos;
  *other->m_planosCorte = *m_planosCorte;
  other->m_recortes[0] = m_recortes[0];
  other->m_recortes[1] = m_recortes[1];
  other->setComprimentoReal(m_comprimento / m_xScale);
  if (other->m_vista == Secao || other->m_vista == SecaoVerso) {
    AcGeVector3d u = other->m_endPoint - other->m_startPoint;
    if (u.isZeroLength())
      u = AcGeVector3d(std::cos(other->m_angleVista), std::sin(other->m_angleVista), 0.0);
    // The section keeps its start and direction and only its end moves: start (10, 10), direction
    // +x and a source length of 800 put the end at (810, 10). A section of zero length has no
    // direction to keep, so the view angle supplies one.
    other->m_endPoint = other->m_startPoint + m_comprimento * u.normal();
  }
}

Acad::ErrorStatus KvObject::copyDataToLinked(unsigned long mask, int regen, int length,
                                             int geratriz) {
  return copyDataToLinkedStretch(mask, regen, length, geratriz, -1, -1);
}

// barStart and axisStart of -1 stand for the plain copy, which passes the real length on.
Acad::ErrorStatus KvObject::copyDataToLinkedStretch(unsigned long mask, int regen, int length,
                                                    int geratriz, int barStart, int axisStart) {
  // The outline and regen flags alone are not enough: without a modifier kind or a length the call
  // is refused, and this is tested before the database check.
  if (mask == 0 && length == 0) return Acad::eInvalidInput;
  if (!hasValidId()) return Acad::eNoDatabase;
  const bool stretch = barStart >= 0 && axisStart >= 0;
  const double real = getComprimentoReal();
  KvVector* myAxis = nullptr;
  KvVector* myBar = nullptr;
  const bool myAxes = getVectorEixo(m_vista, myAxis, 0) == Acad::eOk &&
                      getVectorEixo(m_vista, myBar, 1) == Acad::eOk;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    // Declared before the member is opened and destroyed after son->close(), so the layer stays
    // unlocked for as long as the member is open for write.
    kvLockLayerHelper unlock((*m_relativeObj)[i]);
    KvObject* son = nullptr;
    // A member that does not open is skipped and stays in the list, so i still points at the right
    // id, and the final result is eOk all the same.
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    if (geratriz != 0) *son->m_geratriz = *m_geratriz;
    const bool side = isSecao(son->m_vista) == 2;
    if (length != 0 && !stretch) {
      son->setComprimentoReal(real);
      KvVector* bar = nullptr;
      // The real length is scaled for the linked view. An inverted member passes 0 instead of 1,
      // so that the opposite end of its bar axis is the one that moves.
      if (side && son->getVectorEixo(son->m_vista, bar, 1) == Acad::eOk)
        bar->setLength(real * son->m_xScale, son->isInverted() ? 0 : 1);
    } else if (length != 0 && side && myAxes) {
      KvVector* axis = nullptr;
      KvVector* bar = nullptr;
      if (son->getVectorEixo(son->m_vista, axis, 0) == Acad::eOk &&
          son->getVectorEixo(son->m_vista, bar, 1) == Acad::eOk) {
        // The differences are mine minus theirs, so adding them brings the linked axis to this
        // member's length; a negative one shortens it. A bar of 1100 here against 1000 there gives
        // 100.
        const double dAxis = myAxis->startPoint().distanceTo(myAxis->endPoint()) -
                             axis->startPoint().distanceTo(axis->endPoint());
        const double dBar = myBar->startPoint().distanceTo(myBar->endPoint()) -
                            bar->startPoint().distanceTo(bar->endPoint());
        AcGeVector3d u = son->directionEixo();
        if (!u.isZeroLength()) u.normalize();
        // In these two views the start flags act on the opposite end of the linked axis. With
        // barStart 1 and a difference of 100, a Superior bar starting at x = 0 now starts at -100,
        // while an Inferior one has its end moved on by 100.
        if (son->m_vista == Inferior || son->m_vista == Esquerda) {
          if (axisStart != 0)
            axis->setEndPoint(axis->endPoint() + dAxis * u);
          else
            axis->setStartPoint(axis->startPoint() - dAxis * u);
          if (barStart != 0)
            bar->setEndPoint(bar->endPoint() + dBar * u);
          else
            bar->setStartPoint(bar->startPoint() - dBar * u);
        } else {
          if (axisStart != 0)
            axis->setStartPoint(axis->startPoint() - dAxis * u);
          else
            axis->setEndPoint(axis->endPoint() + dAxis * u);
          if (barStart != 0)
            bar->setStartPoint(bar->startPoint() - dBar * u);
          else
            bar->setEndPoint(bar->endPoint() + dBar * u);
        }
        // The stored length follows the bar axis, not axis 0, which may have been stretched by
        // another amount.
        son->setComprimento(bar->startPoint().distanceTo(bar->endPoint()));
      }
    }
    if ((mask & ModFuros) != 0) *son->m_furos = *m_furos;
    if ((mask & ModCortes) != 0) *son->m_planosCorte = *m_planosCorte;
    if ((mask & ModRecortes) != 0) {
      son->m_recortes[0] = m_recortes[0];
      son->m_recortes[1] = m_recortes[1];
    }
    // Regenerating comes last, so that the new outline is built from the lists, axes and length
    // set above.
    if (regen != 0) son->Gera_KvVector();
    son->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::deleteModifiersNotVisible() {
  assertWriteEnabled();
  KvPlanoCorte seen;
  getCortes(seen, 1);
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  AcArray<int> gone;
  // The planes in seen are in view coordinates like the outline, but keep the order of
  // m_planosCorte, so k is valid for both. A plane stays if at least one outline edge marked
  // kKvFromCutPlane ends on it.
  for (int k = 0; k < seen.Qtd(); ++k) {
    const AcGePlane& plane = seen.GetPlane(static_cast<Adesk::UInt16>(k));
    bool touched = false;
    for (const Node<KvVector>* n = list != nullptr ? list->getNode(0) : nullptr;
         n != nullptr && !touched; n = list->nextNode(n)) {
      const KvVector& v = *n->element;
      touched =
          v.tipo() == kKvOutlineEdge && v.typeEx() == kKvFromCutPlane && plane.isOn(v.endPoint());
    }
    if (!touched) gone.append(k);
  }
  // Highest index first: with 0 and 1 to drop, removing 0 first would turn 1 into 0 and the next
  // removal would hit the wrong plane.
  for (int k = gone.length() - 1; k >= 0; --k)
    m_planosCorte->removeAt(static_cast<Adesk::UInt16>(gone[k]));
  return Acad::eOk;
}
