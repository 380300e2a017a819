// Cut-plane list.
#include "types/KvPlanoCorte.h"

// Keeps an ordered list of cut planes, each with a point marking one side of it and optional
// custom data that its node owns. Edits and transforms work on the nodes in place, and a plane and
// its side point move together. Custom data follows a node copied on its own but not a copy of the
// whole list. Filing writes two versions and a count before the nodes, and reading checks both
// versions before it replaces the list.
NoPlano::NoPlano(const NoPlano& src)
    : plane(src.plane), side(src.side), cdata(KvObjectModCData::cloneOf(src.cdata)) {}

// The next link is not copied, so a node assigned in place keeps its position in the list.
NoPlano& NoPlano::operator=(const NoPlano& src) {
  if (this == &src) return *this;
  plane = src.plane;
  side = src.side;
  // The destructor deletes cdata, so copying the bare pointer would leave two nodes deleting one
  // object.
  KvObjectModCData::replaceIn(cdata, src.cdata);
  return *this;
}

NoPlano::~NoPlano() { delete cdata; }

Acad::ErrorStatus NoPlano::transformBy(const AcGeMatrix3d& m) {
  plane.transformBy(m);
  side.transformBy(m);
  return Acad::eOk;
}

KvPlanoCorte::KvPlanoCorte(const KvPlanoCorte& src) { *this = src; }

void KvPlanoCorte::Clear() { m_nodes.clear(); }

void KvPlanoCorte::Add(const AcGePlane& plane, const AcGePoint3d& side) {
  m_nodes.append(new NoPlano(plane, side));
}

void KvPlanoCorte::Add(const NoPlano& node) { m_nodes.append(new NoPlano(node)); }

// Add(plane, side) is used instead of Add(node), which would clone the custom data: a copied list
// has the geometry only.
KvPlanoCorte& KvPlanoCorte::operator=(const KvPlanoCorte& src) {
  if (this == &src) return *this;
  Clear();
  src.m_nodes.forEach([this](const NoPlano& n) { Add(n.plane, n.side); });
  return *this;
}

// Returns a reference into the list, so writing to it changes the plane. All misses share one
// static node, and the next miss resets it.
NoPlano& KvPlanoCorte::GetNo(Adesk::UInt16 i) const {
  NoPlano* n = m_nodes.at(i);
  if (n == nullptr) {
    // Reset on every miss, so a stray write never shows up in a later read.
    static NoPlano nowhere;
    nowhere = NoPlano();
    return nowhere;
  }
  return *n;
}

// Only the geometry is replaced: the node keeps its link and custom data, and an index without a
// node is ignored.
void KvPlanoCorte::Troca(const AcGePlane& plane, const AcGePoint3d& side, Adesk::UInt16 i) {
  NoPlano* n = m_nodes.at(i);
  if (n == nullptr) return;
  n->plane = plane;
  n->side = side;
}

void KvPlanoCorte::removeFirst() { removeAt(0); }

void KvPlanoCorte::removeAt(Adesk::UInt16 i) { m_nodes.removeAt(i); }

void KvPlanoCorte::movePlane(int i, double d) {
  // The index is a signed int, so it is checked first: -1 or a position past the end moves
  // nothing.
  NoPlano* n = m_nodes.isValidPos(i) ? m_nodes.at(i) : nullptr;
  if (n != nullptr) n->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -d)));
}

void KvPlanoCorte::movePlanes(double d) {
  // A positive d moves towards negative z: with d = 5 a plane at z = -10 goes to -15.
  const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -d));
  for (NoPlano* n = m_nodes.head(); n != nullptr; n = n->next) n->transformBy(m);
}

void KvPlanoCorte::movePlanes(const AcArray<int>& indices, double d) {
  const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -d));
  int i = 0;
  for (NoPlano* n = m_nodes.head(); n != nullptr; n = n->next, ++i)
    if (indices.contains(i)) n->transformBy(m);
}

void KvPlanoCorte::invertePlanos(double L) {
  // Mirroring about z = -L/2 maps z to -L - z: with L = 100, -10 becomes -90, while x and y stay.
  const AcGeMatrix3d m =
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0.0, 0.0, -L / 2.0), AcGeVector3d::kZAxis));
  for (NoPlano* n = m_nodes.head(); n != nullptr; n = n->next) n->transformBy(m);
}

Acad::ErrorStatus KvPlanoCorte::transformBy(const AcGeMatrix3d& m) {
  for (NoPlano* n = m_nodes.head(); n != nullptr; n = n->next) n->transformBy(m);
  return Acad::eOk;
}

Acad::ErrorStatus KvPlanoCorte::dwgOutFields(AcDbDwgFiler* filer) const {
  // dwgInFields reads in this same order, so a change of layout needs a new version and a matching
  // branch there.
  filer->writeUInt16(kListVersion);
  filer->writeUInt16(kPlaneVersion);
  filer->writeUInt16(Qtd());
  for (const NoPlano* n = m_nodes.head(); n != nullptr; n = n->next) {
    double a, b, c, d;
    n->plane.getCoefficients(a, b, c, d);
    filer->writeDouble(a);
    filer->writeDouble(b);
    filer->writeDouble(c);
    filer->writeDouble(d);
    filer->writePoint3d(n->side);
    KvObjectModCData::auxDwgOutFields(filer, n->cdata);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KvPlanoCorte::dwgInFields(AcDbDwgFiler* filer) {
  Adesk::UInt16 listVersion = 0;
  Adesk::UInt16 planeVersion = 0;
  Adesk::UInt16 n = 0;
  Acad::ErrorStatus es = filer->readUInt16(&listVersion);
  if (es != Acad::eOk) return es;
  if (listVersion > kListVersion) return Acad::eMakeMeProxy;
  if (listVersion == 0) return Acad::eOk;
  if ((es = filer->readUInt16(&planeVersion)) != Acad::eOk) return es;
  if (planeVersion > kPlaneVersion) return Acad::eMakeMeProxy;
  // Both versions have been accepted by now; the earlier returns leave the old list as it was.
  Clear();
  if ((es = filer->readUInt16(&n)) != Acad::eOk) return es;
  for (Adesk::UInt16 i = 0; i < n; ++i) {
    NoPlano* node = new NoPlano();
    // Plane version 0 files no fields, so such a record yields n default nodes.
    if (planeVersion != 0) {
      double a = 0, b = 0, c = 0, d = 0;
      if ((es = filer->readDouble(&a)) != Acad::eOk || (es = filer->readDouble(&b)) != Acad::eOk ||
          (es = filer->readDouble(&c)) != Acad::eOk || (es = filer->readDouble(&d)) != Acad::eOk ||
          (es = filer->readPoint3d(&node->side)) != Acad::eOk ||
          (es = KvObjectModCData::auxDwgInFields(filer, node->cdata)) != Acad::eOk) {
        // The node is not in the list yet, so it is freed here; the nodes read before it stay in
        // the list.
        delete node;
        return es;
      }
      node->plane.set(a, b, c, d);
    }
    m_nodes.append(node);
  }
  return Acad::eOk;
}
