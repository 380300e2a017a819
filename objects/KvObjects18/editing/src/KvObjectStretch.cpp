// Stretch points of a member and how a selection of them is read: the whole member, one end
// of the profile (through the extreme cut edges), one end of the member axis, the modifiers
// caught and the visual limits.
#include <cmath>
#include <utility>

#include "ge/AcGeLine3d.h"
#include "object/KvObject.h"

// Lists the points a stretch can catch and turns a selection of them into moves. Each listed
// vector gives two neighbouring points, then come hole centres and visual limits, the latter with
// vector number -1. A selection holds positions in this list, so its readers must build it with
// hole centres included, as subGetStretchPoints does. The move step reads four flags from it, for
// the start and end of profile and axis, then changes placement, modifiers and limits in that
// order, and regenerates after them.
Acad::ErrorStatus KvObject::getStretchPoints(AcGePoint3dArray& points, AcDbIntArray& indexes,
                                             int holeCentres) const {
  assertReadEnabled();
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  if (list == nullptr) return Acad::eOk;
  int i = 0;
  for (const Node<KvVector>* n = list->getNode(0); n != nullptr; n = list->nextNode(n), ++i) {
    const KvVector& v = *n->element;
    if (v.isFuro() || (v.hidden() != 0 && v.type() != kKvAxisLine)) continue;
    points.append(v.startPoint());
    indexes.append(i);
    points.append(v.endPoint());
    indexes.append(i);
  }
  if (isSecao(m_vista) != 2) return Acad::eOk;
  if (holeCentres != 0) {
    i = 0;
    for (const Node<KvVector>* n = list->getNode(0); n != nullptr; n = list->nextNode(n), ++i) {
      const KvVector& v = *n->element;
      if (v.type() != kKvHoleFace && v.type() != kKvHoleSide) continue;
      points.append(v.centerPoint());
      indexes.append(i);
    }
  }
  AcGePoint3d p;
  if (visualRepStartPoint(p) == Acad::eOk) {
    points.append(p);
    indexes.append(-1);
  }
  if (visualRepEndPoint(p) == Acad::eOk) {
    points.append(p);
    indexes.append(-1);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::subGetStretchPoints(AcGePoint3dArray& points) const {
  AcDbIntArray indexes;
  return getStretchPoints(points, indexes, 1);
}

// Gives no vector numbers and filters differently from getStretchPoints, so positions in the two
// lists cannot be exchanged. A section view or a missing vector list adds no points and returns
// eOk.
Acad::ErrorStatus KvObject::getStretchPointsSemEixo(AcGePoint3dArray& points) const {
  assertReadEnabled();
  if (m_vista == Secao) return Acad::eOk;
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  if (list == nullptr) return Acad::eOk;
  for (const Node<KvVector>* n = list->getNode(0); n != nullptr; n = list->nextNode(n)) {
    const KvVector& v = *n->element;
    if (v.type() == kKvHoleFace || v.type() == kKvHoleAxis || v.type() == kKvAxisLine) continue;
    points.append(v.startPoint());
    points.append(v.endPoint());
  }
  return Acad::eOk;
}

// Finds the points at both extremes of the bar by projecting the ends of the edge vectors onto its
// axis. Each list holds the points that share the outermost foot. Fails with eNotApplicable when
// the bar has no length or no edge is found.
Acad::ErrorStatus KvObject::getBarraStretchPointsIndexes(AcDbIntArray& start,
                                                         AcDbIntArray& end) const {
  AcGePoint3dArray points;
  AcDbIntArray vectors;
  Acad::ErrorStatus es = getStretchPoints(points, vectors, 1);
  if (es != Acad::eOk) return es;
  AcGePoint3d s, e;
  if ((es = GetPointsOfEixo(s, e, 1)) != Acad::eOk) return es;
  if (s.isEqualTo(e)) return Acad::eNotApplicable;
  const AcGeLine3d line(s, e);
  const AcGeVector3d dir = (e - s).normal();
  KvVector v;
  // A successful call also leaves the vector loaded in v.
  auto isEdge = [&](int p) { return vectors[p] >= 0 && GetVector(vectors[p], v) && v.tipo() == 2; };

  int first = -1;
  for (int p = 0; p < points.length() && first < 0; ++p)
    if (isEdge(p)) first = p;
  if (first < 0) return Acad::eNotApplicable;
  GetVector(vectors[first], v);
  start.setLogicalLength(0);
  end.setLogicalLength(0);
  // The first edge point seeds both lists and is met again in the loop, so it can appear twice;
  // isPerfilStretch only asks whether a point is contained.
  start.append(first);
  end.append(first);
  AcGePoint3d startFoot = line.closestPointTo(v.startPoint());
  AcGePoint3d endFoot = startFoot;

  for (int p = 0; p < points.length();) {
    if (!isEdge(p) || p + 1 >= points.length()) {
      ++p;
      continue;
    }
    for (int m = 0; m < 2; ++m) {
      const AcGePoint3d foot = line.closestPointTo(points[p + m]);
      // A foot level with the extreme joins the list, and one farther out starts it anew. Feet at
      // 0, 0, 950 and 1050 leave both points at 0 in start and only the one at 1050 in end.
      if (foot.distanceTo(startFoot) < 1e-6) {
        start.append(p + m);
      } else if ((startFoot - foot).dotProduct(dir) > 0.0) {
        start.setLogicalLength(0);
        start.append(p + m);
        startFoot = foot;
      }
      if (foot.distanceTo(endFoot) < 1e-6) {
        end.append(p + m);
      } else if ((foot - endFoot).dotProduct(dir) > 0.0) {
        end.setLogicalLength(0);
        end.append(p + m);
        endFoot = foot;
      }
    }
    // Both points of the vector have been handled, so the step is two.
    p += 2;
  }
  // isEixoStretch trades its flags in the same way, so profile and axis flags speak of the same
  // end.
  if (isInverted() == 1) std::swap(start, end);
  return Acad::eOk;
}

// One caught point of an extreme is enough to flag that end. When the extremes cannot be found,
// both flags are 0.
int KvObject::isPerfilStretch(const AcDbIntArray& selected, int& startSel, int& endSel) const {
  startSel = endSel = 0;
  AcDbIntArray start, end;
  if (getBarraStretchPointsIndexes(start, end) != Acad::eOk) return 0;
  for (int i = 0; i < start.length() && startSel == 0; ++i)
    if (selected.contains(start[i])) startSel = 1;
  for (int i = 0; i < end.length() && endSel == 0; ++i)
    if (selected.contains(end[i])) endSel = 1;
  return startSel != 0 || endSel != 0 ? 1 : 0;
}

Acad::ErrorStatus KvObject::isEixoStretch(const AcDbIntArray& selected, int& startSel,
                                          int& endSel) const {
  AcGePoint3dArray points;
  AcDbIntArray vectors;
  const Acad::ErrorStatus es = getStretchPoints(points, vectors, 1);
  if (es != Acad::eOk) return es;
  startSel = endSel = 0;
  KvVector v;
  for (int i = 0; i < points.length(); ++i) {
    if (vectors[i] < 0 || !GetVector(vectors[i], v) || v.type() != kKvAxisLine) continue;
    const int a = selected.contains(i) ? 1 : 0;
    // The two ends of a vector are listed next to each other, so i + 1 is the other end of the
    // axis. Only the first axis line is read.
    const int b = selected.contains(i + 1) ? 1 : 0;
    startSel = isInverted() != 0 ? b : a;
    endSel = isInverted() != 0 ? a : b;
    break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::subMoveStretchPointsAt(const AcDbIntArray& selected,
                                                   const AcGeVector3d& offset) {
  assertWriteEnabled();
  // A section view has no ends to stretch, so it moves whole whatever was caught.
  if (isSecao() == Acad::eOk) return movePerfil(offset);
  AcGeVector3d d = offset;
  double change = 0.0;
  int ps = 0, pe = 0, as = 0, ae = 0;
  isPerfilStretch(selected, ps, pe);
  Acad::ErrorStatus es = isEixoStretch(selected, as, ae);
  if (es != Acad::eOk) return es;

  // Only a move along the bar stretches one end of the profile, unless its axis end goes too.
  auto alongBar = [&]() {
    d.z = 0.0;
    const AcGeVector3d n = direction();
    d = n.isZeroLength() ? AcGeVector3d(0, 0, 0) : d.dotProduct(n.normal()) * n.normal();
  };
  if (ps != 0 && pe != 0) {
    es = movePerfil(d);
  } else if (ps != 0) {
    if (as == 0) alongBar();
    es = movePerfilStartPoint(d, change);
  } else if (pe != 0) {
    if (ae == 0) alongBar();
    es = movePerfilEndPoint(d, change);
  }
  if (es != Acad::eOk) return es;

  // The profile move takes the axis end with it. If only the profile end was caught, the axis end
  // is moved back; if only the axis end was caught, it moves alone.
  if ((as != 0) != (ps != 0)) es = movePerfilEixoPoint(d, 1, as);
  if ((ae != 0) != (pe != 0)) es = movePerfilEixoPoint(d, 0, ae);

  // A profile moved whole has carried its modifiers already.
  if (ps == 0 || pe == 0) {
    double s = change != 0.0 ? change : offset.length();
    // A start move has already shifted all stored modifier positions by the change in length.
    // Taking it off the caught ones again makes them travel with the start: +100 for all, then
    // -100 for these. At the end, caught modifiers get +100 and follow the end.
    if (ps != 0) s = -s;
    const Acad::ErrorStatus mods = change == 0.0 ? movePerfilModifiers(selected, d)
                                                 : movePerfilModifiersFullSelected(selected, s);
    // A failure here is kept for the return value, and the regeneration below still takes place.
    if (mods != Acad::eOk) es = mods;
  }

  if (m_visualRepStart > 0.0 || m_visualRepEnd < 1.0) {
    const int flags[4] = {ps, pe, as, ae};
    const Acad::ErrorStatus rep = movePerfilRep(selected, d, flags);
    if (rep != Acad::eOk) return rep;
  }
  // The steps above look up vectors by their numbers in the old drawing, so the rebuild has to
  // come after them.
  Gera_KvVector();
  if (hasValidId()) {
    // Runs before the copy, so that linked members receive the modifiers that remain.
    const Acad::ErrorStatus gone = deleteModifiersNotVisible();
    if (gone != Acad::eOk) return gone;
    copyDataToLinkedStretch(ModTodos, 1, 1, 1, ps, as);
  }
  return es;
}
