// The vertex lists of the seven views and the two axis vectors of a side view.
#include "ge/AcGeLine3d.h"
#include "object/KvObject.h"

// Stores the vectors of views 0 to 6 in one list per view and finds the axis vectors among them. A
// view becomes a list index either literally or through listIndex, which reads VistaIndefinida as
// the current view; both give -1 out of range, and that must be tested before indexing. The axis
// queries all end in getVectorEixo, whose bar flag selects the member axis or the bar axis, and
// pontosBarra then cuts that axis at the outline's ends.
int KvObject::literalIndex(KvVistas v) {
  const int i = static_cast<int>(v);
  return i >= 0 && i <= 6 ? i : -1;
}

int KvObject::listIndex(KvVistas v) const {
  return literalIndex(v == VistaIndefinida ? m_vista : v);
}

const KvObjectArray<KvVector>* KvObject::currentVertexList(KvVistas v) const {
  assertReadEnabled();
  const int i = listIndex(v);
  // The result points at the member's own list, not at a copy, and is null for a view out of
  // range.
  return i < 0 ? nullptr : &m_vertexLists[i];
}

KvObjectArray<KvVector>* KvObject::vertexList(KvVistas v) {
  const int i = listIndex(v);
  return i < 0 ? nullptr : &m_vertexLists[i];
}

Acad::ErrorStatus KvObject::AddVertex(const KvVector& v, KvVistas view) {
  const int i = listIndex(view);
  // The view is checked before write access is asserted, so a refused view changes nothing.
  if (i < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_vertexLists[i].append(v);
  return Acad::eOk;
}

int KvObject::GetNumVertex(KvVistas view) const {
  assertReadEnabled();
  const int i = listIndex(view);
  return i < 0 ? 0 : m_vertexLists[i].length();
}

Acad::ErrorStatus KvObject::ClearVertexes(KvVistas view) {
  const int i = listIndex(view);
  if (i < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_vertexLists[i].Clear();
  return Acad::eOk;
}

int KvObject::GetVector(KvVistas view, int i, KvVector& v) const {
  assertReadEnabled();
  const int l = listIndex(view);
  if (l < 0 || i < 0 || i >= m_vertexLists[l].length()) return 0;
  v = m_vertexLists[l][i];
  return 1;
}

int KvObject::GetVector(int i, KvVector& v) const { return GetVector(VistaIndefinida, i, v); }

int KvObject::UpdateVector(KvVistas view, int i, const KvVector& v) {
  // The view is taken literally here, unlike in GetVector, so VistaIndefinida does not mean the
  // current view. The overload without a view passes m_vista and so reaches the same list as its
  // reading counterpart.
  const int l = literalIndex(view);
  if (l < 0 || i < 0 || i >= m_vertexLists[l].length()) return 0;
  assertWriteEnabled();
  forgetSideDrawn();
  m_vertexLists[l][i] = v;
  return 1;
}

int KvObject::UpdateVector(int i, const KvVector& v) { return UpdateVector(m_vista, i, v); }

int KvObject::UpdateVectorEixo(KvVistas view, const KvVector& v) {
  KvVector* axis = nullptr;
  if (getVectorEixo(view, axis, 0) != Acad::eOk) return 0;
  assertWriteEnabled();
  *axis = v;
  return 1;
}

int KvObject::GetVectorEixo(KvVistas view, KvVector& v) const {
  KvVector* axis = nullptr;
  if (getVectorEixo(view, axis, 0) != Acad::eOk) return 0;
  v = *axis;
  return 1;
}

// Hands out a changeable pointer although the method is const and checks read access only. Callers
// that write through it, such as UpdateVectorEixo and showEixo, must assert write access
// themselves.
Acad::ErrorStatus KvObject::getVectorEixo(KvVistas view, KvVector*& p, int bar) const {
  assertReadEnabled();
  const int l = literalIndex(view);
  if (l < 0) return Acad::eNotApplicable;
  // In the lists, type 8 marks the bar axis and type 0 the member axis. The first vector of that
  // type wins.
  const int kind = bar != 0 ? 8 : 0;
  // A side view as drawn ends with the two, after every hole.
  if (KvVector* drawn = sideDrawnAxis(view, bar)) {
    p = drawn;
    return Acad::eOk;
  }
  // Walked node by node: a read by position would count from the head each time.
  const KvObjectArray<KvVector>& list = m_vertexLists[l];
  for (const Node<KvVector>* n = list.getNode(0); n != nullptr; n = list.nextNode(n)) {
    if (n->element->type() == kind) {
      p = n->element;
      return Acad::eOk;
    }
  }
  return Acad::eNotApplicable;
}

Acad::ErrorStatus KvObject::getVectorEixo(KvVistas view, KvVector*& p) const {
  return getVectorEixo(view, p, 0);
}
Acad::ErrorStatus KvObject::getVectorEixo(KvVector*& p) const {
  return getVectorEixo(m_vista, p, 0);
}
Acad::ErrorStatus KvObject::getVectorEixoBarra(KvVistas view, KvVector*& p) const {
  return getVectorEixo(view, p, 1);
}
Acad::ErrorStatus KvObject::getVectorEixoBarra(KvVector*& p) const {
  return getVectorEixo(m_vista, p, 1);
}

int KvObject::hasEixo(KvVistas view) const {
  KvVector* p = nullptr;
  return getVectorEixo(view, p, 0) == Acad::eOk ? 1 : 0;
}

int KvObject::hasEixo() const { return hasEixo(m_vista); }

int KvObject::hasEixoBarra(KvVistas view) const {
  KvVector* p = nullptr;
  return getVectorEixo(view, p, 1) == Acad::eOk ? 1 : 0;
}

int KvObject::hasEixoBarra() const { return hasEixoBarra(m_vista); }

Acad::ErrorStatus KvObject::GetPointsOfEixo(AcGePoint3d& s, AcGePoint3d& e) const {
  return GetPointsOfEixo(s, e, 0);
}
Acad::ErrorStatus KvObject::GetPointsOfEixoBarra(AcGePoint3d& s, AcGePoint3d& e) const {
  return GetPointsOfEixo(s, e, 1);
}

Acad::ErrorStatus KvObject::GetPointsOfEixo(AcGePoint3d& s, AcGePoint3d& e, int which) const {
  KvVector* p = nullptr;
  const Acad::ErrorStatus es = getVectorEixo(m_vista, p, which);
  // On failure s and e keep the caller's values.
  if (es != Acad::eOk) return es;
  s = p->startPoint();
  e = p->endPoint();
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::pontosBarra(AcGePoint3d& s, AcGePoint3d& e) const {
  return pontosBarra(s, e, 0);
}
Acad::ErrorStatus KvObject::pontosBarraReal(AcGePoint3d& s, AcGePoint3d& e) const {
  return pontosBarra(s, e, 1);
}

// Finds where the axis meets the two ends of the outline. An end is written only when its two
// outline points differ and the lines meet, so callers should give s and e sensible values first.
Acad::ErrorStatus KvObject::pontosBarra(AcGePoint3d& s, AcGePoint3d& e, int which) const {
  AcGePoint3d a, b;
  const Acad::ErrorStatus es = GetPointsOfEixo(a, b, which);
  if (es != Acad::eOk) return es;
  // The outline's ends in the view, where the axis lies, not in the member's own frame.
  AcGePoint3d x[4];
  viewExtremePoints(x);
  if (a.isEqualTo(b)) return Acad::eOk;
  const AcGeLine3d axis(a, b);
  AcGePoint3d hit;
  // Both are unbounded lines, so a slanted cut is handled too: an axis along y = 10 and an end
  // running from (5, 0) to (15, 20) meet at (10, 10).
  if (!x[0].isEqualTo(x[1]) && axis.intersectWith(AcGeLine3d(x[0], x[1]), hit)) s = hit;
  if (!x[2].isEqualTo(x[3]) && axis.intersectWith(AcGeLine3d(x[2], x[3]), hit)) e = hit;
  return Acad::eOk;
}
