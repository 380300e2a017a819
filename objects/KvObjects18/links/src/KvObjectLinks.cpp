// Link groups: members that stand for one piece list each other and share their holes, cut
// planes and cut-outs. Every member changed here is opened for write with its layer unlocked.
#include "drawing/KvLayerLock.h"
#include "object/KvObject.h"

namespace {

// A member of the group opened for write, its layer unlocked while it is open.
class OpenMember {
 public:
  // m_unlock is the first data member, so the layer is unlocked before the open is tried. A failed
  // open leaves a null pointer, so test the object as a bool before using the arrow.
  OpenMember(const AcDbObjectId& id, AcDb::OpenMode mode) : m_unlock(id) {
    if (acdbOpenObject(m_member, id, mode) != Acad::eOk) m_member = nullptr;
  }
  // The member is closed in the body, before m_unlock is destroyed, so the layer gets its state
  // back only once the member is closed.
  ~OpenMember() {
    if (m_member != nullptr) m_member->close();
  }
  // A copy would close the same member a second time.
  OpenMember(const OpenMember&) = delete;
  OpenMember& operator=(const OpenMember&) = delete;
  KvObject* operator->() const { return m_member; }
  explicit operator bool() const { return m_member != nullptr; }
  void close() {
    if (m_member != nullptr) m_member->close();
    m_member = nullptr;
  }

 private:
  kvLockLayerHelper m_unlock;
  KvObject* m_member = nullptr;
};

void addOnce(AcArray<AcDbObjectId>& list, const AcDbObjectId& id) {
  if (!list.contains(id)) list.append(id);
}

// The planes of from that to has no coplanar plane of; 1 when any was added.
int mergePlanes(KvPlanoCorte& to, const KvPlanoCorte& from) {
  int added = 0;
  for (int i = 0; i < from.Qtd(); ++i) {
    const NoPlano& p = from.GetNo(static_cast<Adesk::UInt16>(i));
    bool found = false;
    // Only the plane is compared, not its side point: a coplanar plane with another side counts as
    // present and keeps its own side. Since to grows during the loop, two coplanar planes within
    // from are added once.
    for (int j = 0; j < to.Qtd() && !found; ++j)
      found = to.GetPlane(static_cast<Adesk::UInt16>(j)).isCoplanarTo(p.plane) != 0;
    if (!found) {
      to.Add(p.plane, p.side);
      added = 1;
    }
  }
  return added;
}

int mergeRecortes(KvObjectRecorteArray& to, const KvObjectRecorteArray& from) {
  int added = 0;
  for (int i = 0; i < from.length(); ++i) {
    bool found = false;
    for (int j = 0; j < to.length() && !found; ++j) found = to[j] == from[i];
    if (!found) {
      to.append(from[i]);
      added = 1;
    }
  }
  return added;
}

}  // namespace

Acad::ErrorStatus KvObject::LinkObj(AcDbObjectId& other) {
  assertWriteEnabled();
  if (other.isNull() || other == objectId()) return Acad::eInvalidInput;
  KvObjectType u = ObjetoPai;
  AcArray<AcDbObjectId> theirs;
  {
    // The other member is opened only to read its type and list, and is closed again before
    // InterLink, which needs to open it for write.
    KvObject* them = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(them, other, AcDb::kForRead);
    if (es == Acad::eNotThatKindOfClass) return Acad::eInvalidInput;
    if (es != Acad::eOk) return es;
    u = them->ObjectType();
    them->RelativeObj(theirs);
    them->close();
  }
  if ((m_objectType != ObjetoPai && m_objectType != ObjetoVista) ||
      (u != ObjetoPai && u != ObjetoVista))
    return Acad::eNotApplicable;
  if (m_objectType == ObjetoPai) {
    // Two fathers are never linked, nor a copy that already has another father.
    if (u == ObjetoPai) return Acad::eNotApplicable;
    // A copy may already list a father. This member's own id is passed over, as linking again to
    // the same father is no conflict; ids that do not open are not counted.
    for (int i = 0; i < theirs.length(); ++i) {
      if (theirs[i] == objectId()) continue;
      KvObject* x = nullptr;
      if (acdbOpenObject(x, theirs[i], AcDb::kForRead) != Acad::eOk) continue;
      const bool father = x->ObjectType() == ObjetoPai;
      x->close();
      if (father) return Acad::eAmbiguousInput;
    }
  }
  InterLink(objectId(), other);
  return Acad::eOk;
}

// Runs in two stages: first the id lists of both sides are completed, then holes, cut planes and
// cut-outs are gathered from the other member into this one and handed out to the members listed
// here. This member is already open for write, so its own id must never be opened again on the
// way.
void KvObject::InterLink(AcDbObjectId self, AcDbObjectId other) {
  assertWriteEnabled();
  if (other.isNull() || other == self) return;
  const bool wasLinked = m_relativeObj->contains(other);
  {
    OpenMember b(other, AcDb::kForWrite);
    // Nothing has been changed up to here, so an other member that cannot be opened leaves both
    // lists as they were.
    if (!b) return;
    AcArray<AcDbObjectId> s;
    b->RelativeObj(s);
    for (int i = 0; i < s.length(); ++i) {
      if (s[i] == self || s[i] == other) continue;
      OpenMember x(s[i], AcDb::kForWrite);
      if (!x) continue;
      AcArray<AcDbObjectId> xs;
      x->RelativeObj(xs);
      addOnce(xs, self);
      x->setRelativeObj(&xs);
      addOnce(*m_relativeObj, s[i]);
    }
    addOnce(s, self);
    // The other id is left out so that the member does not list itself; addOnce absorbs the ids
    // that came from its own list a moment ago.
    for (int i = 0; i < m_relativeObj->length(); ++i)
      if ((*m_relativeObj)[i] != other) addOnce(s, (*m_relativeObj)[i]);
    b->setRelativeObj(&s);
  }
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    const AcDbObjectId y = (*m_relativeObj)[i];
    if (y == other) continue;
    OpenMember x(y, AcDb::kForWrite);
    if (!x) continue;
    AcArray<AcDbObjectId> ys;
    x->RelativeObj(ys);
    addOnce(ys, other);
    x->setRelativeObj(&ys);
  }
  // Linking an already linked member completes the lists but does not merge the modifiers again.
  if (wasLinked) return;
  m_relativeObj->append(other);

  // Holes: B's into this member, then this member's into every member of the group.
  {
    // The holes are copied out and the other member closed, because the next loop opens it again
    // for write.
    KvFuro theirs;
    {
      OpenMember b(other, AcDb::kForRead);
      if (b) b->Furos(theirs, 0);
    }
    for (int i = 0; i < theirs.Qtd(); ++i) {
      const NoFuro* h = theirs.getNode(i);
      if (m_furos->contain(*h)) continue;
      m_furos->Add(h->ini, h->fim, h->diametro, h->stretch, h->angle);
      // Add puts the new hole last, so its index is the count less one and only that hole is
      // drawn.
      KvVector_InFur(m_furos->Qtd() - 1);
    }
  }
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    OpenMember y((*m_relativeObj)[i], AcDb::kForWrite);
    if (!y) continue;
    KvFuro theirs;
    y->Furos(theirs, 0);
    AcArray<int> added;
    for (int k = 0; k < m_furos->Qtd(); ++k) {
      const NoFuro* h = m_furos->getNode(k);
      if (theirs.contain(*h)) continue;
      theirs.Add(h->ini, h->fim, h->diametro, h->stretch, h->angle);
      // Indices into the list of y, not into this member's: they tell the section below which
      // holes are new to it.
      added.append(theirs.Qtd() - 1);
    }
    // Stored without passing on: the loop reaches every member of the group itself.
    y->setFurosSemLink(theirs);
    if (y->m_vista == Secao) {
      for (int k = 0; k < added.length(); ++k) y->KvVector_InFur(added[k]);
    } else {
      KvVector* axis = nullptr;
      // Outside the Secao view the length is measured again from axis 0 before the holes are
      // drawn; without that axis the old length stays.
      if (y->getVectorEixo(y->m_vista, axis, 0) == Acad::eOk)
        y->m_comprimento = axis->startPoint().distanceTo(axis->endPoint());
      y->KvVector_InFur(0);
    }
  }

  // Cut planes, then cut-outs, the same way.
  {
    OpenMember b(other, AcDb::kForRead);
    // This member takes the missing planes first, so the loop below passes on its own and the
    // other's together. Planes are applied only where one was added.
    if (b && mergePlanes(*m_planosCorte, *b->m_planosCorte)) AplicaCortes();
  }
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    OpenMember y((*m_relativeObj)[i], AcDb::kForWrite);
    if (y && mergePlanes(*y->m_planosCorte, *m_planosCorte)) y->AplicaCortes();
  }
  {
    OpenMember b(other, AcDb::kForRead);
    if (b) {
      int added = mergeRecortes(m_recortes[0], b->m_recortes[0]);
      // The bitwise or is needed: with a logical or, a cut-out added to list 0 would leave list 1
      // unmerged.
      added |= mergeRecortes(m_recortes[1], b->m_recortes[1]);
      if (added) AplicaRecortes();
    }
  }
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    OpenMember y((*m_relativeObj)[i], AcDb::kForWrite);
    if (!y) continue;
    int added = mergeRecortes(y->m_recortes[0], m_recortes[0]);
    added |= mergeRecortes(y->m_recortes[1], m_recortes[1]);
    if (added) y->AplicaRecortes();
  }
}

// The given id is removed from the list of each member that opens, then this member's list is
// emptied whatever the id was. To leave a group, a member passes its own id.
void KvObject::UnLink(AcDbObjectId id) {
  assertWriteEnabled();
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    OpenMember x((*m_relativeObj)[i], AcDb::kForWrite);
    if (x) x->removeRelObj(id);
  }
  m_relativeObj->setLogicalLength(0);
}

void KvObject::UnLinkMeObj() {
  assertWriteEnabled();
  AcDbObjectId self = objectId();
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    kvLockLayerHelper unlock((*m_relativeObj)[i]);
    KvObject* son = nullptr;
    // Flags of 0 keep an id that fails to open in the list while i runs over it; the whole list is
    // emptied after the loop.
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 0) != Acad::eOk) continue;
    son->removeRelObj(self);
    son->close();
  }
  m_relativeObj->setLogicalLength(0);
}
