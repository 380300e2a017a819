// Cropping: the members in front of this one (the cropping objects) hide or dash what of it
// lies inside their contours. The member is a persistent reactor of each of them and keeps
// its view current as they change, go or are undone.
#include "modifiers/KvClipping.h"
#include "modifiers/KvContours.h"
#include "object/KvObject.h"

namespace {

// Keeps a member's list of croppers and cuts the member's vectors with their contours. Three
// parallel arrays hold, at one index, a cropper's id, its mode and a mark that it has changed, so
// entries must be added and removed in all three together. Adding a cropper also makes this member
// its persistent reactor, and the notifications arrive that way: modified sets the mark, cancelled
// and modifyUndone clear it, and objectClosed turns it into a modification of this member.
// AplicaCropping reads the ids and modes when the cuts are made.
int indexOf(const AcArray<AcDbObjectId>& ids, const AcDbObjectId& id) {
  for (int i = 0; i < ids.length(); ++i)
    if (ids[i] == id) return i;
  return -1;
}

// A closed loop of four straight cut edges: a to b to c to d.
KvObjectArray<KvVector>* rectangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                                   const AcGePoint3d& d) {
  auto* loop = new KvObjectArray<KvVector>;
  // The first corner is repeated at the end, so that the fourth edge, k = 3, runs from d back to a
  // and closes the loop.
  const AcGePoint3d corners[] = {a, b, c, d, a};
  for (int k = 0; k < 4; ++k) {
    KvVector v(corners[k], corners[k + 1], kKvVisibleEdge);
    v.setVectorFlag(kKvOutlineEdge);
    loop->append(v);
  }
  return loop;
}

}  // namespace

Acad::ErrorStatus KvObject::addCroppingObject(const AcDbObjectId& id, int flag) {
  assertWriteEnabled();
  if (id == objectId()) return Acad::eNotApplicable;
  KvObject* other = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(other, id, AcDb::kForRead); es != Acad::eOk)
    return es;
  // Two members may not crop each other. The other one is asked whether it already lists this
  // member, and it must be closed again on the refusal too.
  if (other->isCroppingObject(objectId()) != 0) {
    other->close();
    return Acad::eNotApplicable;
  }
  const int mode = flag != 0 ? RecorteOculta : RecorteTracejada;
  const int i = indexOf(m_croppingIds, id);
  if (i >= 0) {
    // A cropper already listed is already registered, so only its mode changes and neither a
    // second entry nor a second reactor appears.
    m_croppingModes[i] = mode;
  } else {
    // The cropper was opened for read, but adding a reactor changes it. The upgrade comes before
    // the arrays are touched, so a failure leaves them as they were.
    if (const Acad::ErrorStatus es = other->upgradeOpen(); es != Acad::eOk) {
      other->close();
      return es;
    }
    other->addPersistentReactor(objectId());
    m_croppingIds.append(id);
    m_croppingModes.append(mode);
    m_croppingMarks.append(0);
  }
  other->close();
  setToRegenAtClose();
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::removeCroppingObject(const AcDbObjectId& id) {
  assertWriteEnabled();
  AcDbObject* other = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenAcDbObject(other, id, AcDb::kForWrite); es != Acad::eOk)
    return es;
  other->removePersistentReactor(objectId());
  other->close();
  // The reactor is taken off whether or not the id is listed, while the arrays shrink only when it
  // is.
  if (const int i = indexOf(m_croppingIds, id); i >= 0) {
    m_croppingIds.removeAt(i);
    m_croppingModes.removeAt(i);
    m_croppingMarks.removeAt(i);
  }
  Gera_KvVector();
  return Acad::eOk;
}

void KvObject::removeAllCroppingObjects() {
  assertWriteEnabled();
  for (int i = 0; i < m_croppingIds.length(); ++i) {
    AcDbObject* other = nullptr;
    if (acdbOpenAcDbObject(other, m_croppingIds[i], AcDb::kForWrite) != Acad::eOk) continue;
    other->removePersistentReactor(objectId());
    other->close();
  }
  m_croppingIds.setLogicalLength(0);
  m_croppingModes.setLogicalLength(0);
  m_croppingMarks.setLogicalLength(0);
  Gera_KvVector();
}

int KvObject::isCroppingObject(const AcDbObjectId& id) const {
  assertReadEnabled();
  return indexOf(m_croppingIds, id) >= 0 ? 1 : 0;
}

void KvObject::croppingObjects(AcArray<AcDbObjectId>& ids) const {
  assertReadEnabled();
  ids = m_croppingIds;
}

void KvObject::AplicaCropping() {
  assertWriteEnabled();
  // The list of the current view is cut in place, so each cropper works on the pieces left by the
  // ones before it.
  KvObjectArray<KvVector>* list = vertexList(m_vista);
  if (list == nullptr) return;
  for (int i = 0; i < m_croppingIds.length(); ++i) {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, m_croppingIds[i], AcDb::kForRead) != Acad::eOk) continue;
    const KvObject* other = KvObject::cast(obj);
    if (other == nullptr) {
      obj->close();
      continue;
    }
    AcGeVoidPointerArray loops;
    ::Contornos(*other, loops);
    // The rectangle is a fallback for projections that yield no closed contour; any other cropper
    // without loops cuts nothing.
    if (loops.isEmpty() && other->IsProjeto() != 0) {
      // In the drawing's frame, so that a projection at an angle crops where it is drawn.
      AcGePoint3d e[4];
      other->viewExtremePoints(e);
      // The order 0, 2, 3, 1 walks round the rectangle. Taken as 0, 1, 2, 3 the loop would cross
      // itself along the diagonals 1-2 and 3-0.
      loops.append(rectangle(e[0], e[2], e[3], e[1]));
    }
    const auto mode = static_cast<RecorteOutLinesOpts>(m_croppingModes[i]);
    for (int k = 0; k < loops.length(); ++k) {
      const auto* loop = static_cast<const KvObjectArray<KvVector>*>(loops[k]);
      AcArray<AcGePoint2d> points;
      AcArray<double> bulges;
      pontosDeCortePorContorno(*loop, points, bulges);
      AcGePoint2d inside;
      // The cut needs a point known to lie inside the loop, so a loop that yields none is skipped.
      if (pointInsideBorders(points, bulges, inside) == 0) continue;
      ::RecorteKvVectorArray(*list, points, bulges, inside, 0, mode);
    }
    // The loops belong to this pass, including the rectangle allocated above, and are released
    // only after the last cut that reads them.
    FreeContornos(loops);
    obj->close();
  }
}

void KvObject::erased(const AcDbObject* dbObj, Adesk::Boolean erasing) {
  assertNotifyEnabled();
  // The same notification comes with erasing false when a cropper is unerased. It is ignored, so
  // the entry dropped at the erase does not return.
  if (!erasing) return;
  const int i = indexOf(m_croppingIds, dbObj->objectId());
  if (i < 0) return;
  Adesk::Boolean wasWritable = false;
  // During a notification the member is not open for write, so the lists may change only after
  // this upgrade. wasWritable carries the earlier state to the matching downgrade.
  if (upgradeFromNotify(wasWritable) != Acad::eOk) return;
  m_croppingIds.removeAt(i);
  m_croppingModes.removeAt(i);
  m_croppingMarks.removeAt(i);
  setToRegenAtClose();
  downgradeToNotify(wasWritable);
}

void KvObject::modified(const AcDbObject* dbObj) {
  assertNotifyEnabled();
  // Only a mark is set here, because the cropper is still open and may change again; several
  // changes in one open end in one regeneration. Changes made by undo are not marked.
  if (isUndoing() || dbObj->isUndoing() || !dbObj->isModified()) return;
  if (const int i = indexOf(m_croppingIds, dbObj->objectId()); i >= 0) m_croppingMarks[i] = 1;
}

void KvObject::cancelled(const AcDbObject* dbObj) {
  assertNotifyEnabled();
  if (const int i = indexOf(m_croppingIds, dbObj->objectId()); i >= 0) m_croppingMarks[i] = 0;
}

void KvObject::modifyUndone(const AcDbObject* dbObj) { cancelled(dbObj); }

void KvObject::objectClosed(const AcDbObjectId objId) {
  assertNotifyEnabled();
  const int i = indexOf(m_croppingIds, objId);
  // The mark tells a close after a real change from a plain close or one after a cancel, which
  // must leave this member alone.
  if (i < 0 || m_croppingMarks[i] != 1) return;
  Adesk::Boolean wasWritable = false;
  if (upgradeFromNotify(wasWritable) == Acad::eOk) {
    // Recorded as modified, so that the member regenerates when it is closed.
    assertWriteEnabled();
    downgradeToNotify(wasWritable);
  }
  // Cleared so that the cropper's next close without a change does nothing.
  m_croppingMarks[i] = 0;
}

void KvObject::registerWithCroppers() {
  const AcDbObjectId self = objectId();
  // Without an id the member is not in a database yet and cannot be named as a persistent reactor.
  if (self.isNull()) return;
  for (int i = 0; i < m_croppingIds.length(); ++i) {
    if (m_croppingIds[i] == self) continue;
    AcDbObject* other = nullptr;
    // A cropper being copied along with this member is still open: its own copied reactors
    // name this member already.
    if (acdbOpenAcDbObject(other, m_croppingIds[i], AcDb::kForWrite) != Acad::eOk) continue;
    other->addPersistentReactor(self);
    other->close();
  }
}

Acad::ErrorStatus KvObject::subErase(Adesk::Boolean erasing) {
  // The base class goes first: if it refuses, the registrations stay untouched.
  const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
  if (es != Acad::eOk) return es;
  // Unerased, the member is cropped again by the objects its list kept.
  if (!erasing) {
    registerWithCroppers();
    return Acad::eOk;
  }
  // Only the registrations go. The member's own list stays, since an unerase reads it to register
  // again.
  for (int i = 0; i < m_croppingIds.length(); ++i) {
    KvObject* other = nullptr;
    if (acdbOpenObject(other, m_croppingIds[i], AcDb::kForWrite) != Acad::eOk) continue;
    other->removePersistentReactor(objectId());
    other->close();
  }
  return Acad::eOk;
}
