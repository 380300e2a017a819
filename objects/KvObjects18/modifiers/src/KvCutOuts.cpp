// Cut-outs (copes, notches) of a member: made from a polyline drawn in a side view, stored in
// the cut-out frame of the bar axis, applied at each regeneration, found per end, removed,
// moved and exchanged in drawing coordinates.
#include <cmath>

#include "KvGelib18/KvGeOutline.h"
#include "KvGelib18/KvGeSort.h"
#include "drawing/KvLayerLock.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "modifiers/KvClipping.h"
#include "modifiers/KvContours.h"
#include "object/KvObject.h"

namespace {

// One bulge per point: missing ones are straight segments.
AcArray<double> bulgesFor(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges) {
  AcArray<double> out;
  for (int i = 0; i < points.length(); ++i) out.append(i < bulges.length() ? bulges[i] : 0.0);
  return out;
}

// Counts the closed outline loops; the loops themselves are freed before returning.
int contourCount(const KvObject& obj) {
  AcArray<void*> loops;
  ::Contornos(obj, loops);
  const int n = loops.length();
  FreeContornos(loops);
  return n;
}

void markNew(const AcArray<void*>& added, int list, int index) {
  for (int k = 0; k < added.length(); ++k) {
    auto* v = static_cast<KvVector*>(added[k]);
    v->setTypeEx(kKvFromCutOut);
    // List and cut-out index share one number, with the index in the low 16 bits: cut-out 3 of
    // list 1 gives 65539.
    v->setIndexFur(list * 65536 + (index & 0xFFFF));
  }
}

// The list a real view shows: 1 for views 1 and 2, 0 for 3 and 4, -1 for none.
int listOfView(KvObject::KvVistas v) {
  if (v == KvObject::Superior || v == KvObject::Inferior) return 1;
  if (v == KvObject::Esquerda || v == KvObject::Direita) return 0;
  return -1;
}

}  // namespace

// Tries the cut on the drawn vectors first and stores it once the result is accepted. The polyline
// is then taken into the cut-out frame, appended to the list that belongs to this view, and passed
// on to the related objects.
Acad::ErrorStatus KvObject::Recorte(const AcArray<AcGePoint2d>& points,
                                    const AcArray<double>& bulges, AcGePoint2d& ref) {
  assertWriteEnabled();
  if (m_projeto != 0 || isRetRotated() == 0 || isSecao(m_vista) != 2) return Acad::eNotApplicable;
  KvObjectArray<KvVector>* list = vertexList(m_vista);
  if (list == nullptr || points.length() < 2) return Acad::eNotApplicable;
  const AcArray<double> b = bulgesFor(points, bulges);
  // A full copy of the vectors lets a refusal after the clip put the drawing back as it was.
  const KvObjectArray<KvVector> saved = *list;
  AcGePoint3d e[4];
  GetExtremePoints(e, 0, 0);
  const double w1 = e[0].distanceTo(e[1]);
  const int c1 = contourCount(*this);

  AcArray<void*> added;
  Acad::ErrorStatus es = ::RecorteVisual(*this, points, b, ref, 0, RecorteRemove, &added);
  if (es != Acad::eOk) {
    *list = saved;
    return es;
  }
  // The extent is measured again on the clipped vectors. If it was 200 before and is 190 now, the
  // difference exceeds 0.01 and the cut is undone.
  GetExtremePoints(e, 0, 0);
  const double w2 = e[0].distanceTo(e[1]);
  // A cut-out may neither split the member nor change its extent across the axis.
  if (contourCount(*this) != c1 || std::fabs(w2 - w1) > 0.01) {
    *list = saved;
    return Acad::eNotApplicable;
  }

  AcGeMatrix2d m;
  int index = 0, mirrored = 0;
  if (recorteXForm(m, index, mirrored) != Acad::eOk) {
    *list = saved;
    return Acad::eNotApplicable;
  }
  const AcGeMatrix2d inv = m.inverse();
  KvObjectRecorte cut(points, b, ref);
  unscaleRef(cut.m_refPoint);
  cut.m_refPoint.transformBy(inv);
  // The drawing scale is taken off before the inverse transform, the exact reverse of
  // AplicaRecorte, which transforms first and scales afterwards. Both have to keep this order for
  // a stored cut to land where it was drawn.
  for (int i = 0; i < cut.m_points.length(); ++i) {
    unscaleRef(cut.m_points[i]);
    cut.m_points[i].transformBy(inv);
    // Mirroring reverses the turning direction of an arc, so the sign of its bulge changes with
    // it.
    if (mirrored) cut.m_bulges[i] = -cut.m_bulges[i];
  }
  m_recortes[index].append(cut);
  // The new cut-out was just appended, so its index is the last one. The marks are set before the
  // axis update, while the collected pointers still match the list.
  markNew(added, index, m_recortes[index].length() - 1);
  updateEixoBarra(1);

  // An object without a valid id keeps the cut-out to itself; the related objects are not visited.
  if (!hasValidId()) return Acad::eOk;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    kvLockLayerHelper unlock((*m_relativeObj)[i]);
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 0) != Acad::eOk) continue;
    son->assertWriteEnabled();
    if (isSecao(son->m_vista) == 2) {
      // The son is regenerated before it receives the new list, so the added cut-out is not yet
      // among those it applies then. The call below applies just that last one, which avoids
      // cutting twice.
      son->Gera_KvVector();
      son->m_recortes[index] = m_recortes[index];
    }
    // A son showing the other list merely stores the cut-out, and one whose view has no list takes
    // a copy of this object's data.
    const int shown = listOfView(son->GetVistaReal());
    if (shown == index)
      son->AplicaRecorte(son->m_recortes[index].length() - 1);
    else if (shown < 0)
      opDataCopyTo(son);
    son->close();
  }
  return Acad::eOk;
}

// Looks up the transform for a single cut-out. Loops over several use the overload that takes it
// ready made.
Acad::ErrorStatus KvObject::AplicaRecorte(int i) {
  assertWriteEnabled();
  AcGeMatrix2d m;
  int list = 0, mirrored = 0;
  if (isSecao(m_vista) != 2 || recorteXForm(m, list, mirrored) != Acad::eOk)
    return Acad::eNotApplicable;
  return AplicaRecorte(i, m, list, mirrored);
}

Acad::ErrorStatus KvObject::AplicaRecorte(int i, const AcGeMatrix2d& m, int list, int mirrored) {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  // The list number and the index are both checked, so an outdated index returns an error instead
  // of reading past the array.
  if (list < 0 || list > 1 || i < 0 || i >= m_recortes[list].length()) return Acad::eInvalidIndex;
  const KvObjectRecorte& cut = m_recortes[list][i];
  AcGePoint2d ref = cut.m_refPoint;
  ref.transformBy(m);
  scaleRef(ref, 0);
  // Points and bulges are copied, since the stored cut-out has to stay in its own frame for the
  // next regeneration.
  AcArray<AcGePoint2d> points = cut.m_points;
  AcArray<double> bulges = bulgesFor(points, cut.m_bulges);
  for (int k = 0; k < points.length(); ++k) {
    points[k].transformBy(m);
    scaleRef(points[k], 0);
    if (mirrored) bulges[k] = -bulges[k];
  }
  AcArray<void*> added;
  const Acad::ErrorStatus es =
      ::RecorteVisual(*this, points, bulges, ref, 1, RecorteRemove, &added);
  markNew(added, list, i);
  updateEixoBarra(0);
  return es;
}

Acad::ErrorStatus KvObject::AplicaRecortes() {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  AcGeMatrix2d m;
  int list = 0, mirrored = 0;
  if (recorteXForm(m, list, mirrored) != Acad::eOk) return Acad::eOk;
  // The transform is the same for the whole list and is computed once. The result of a single
  // cut-out is ignored, so one that no longer applies does not stop those after it.
  for (int i = 0; i < m_recortes[list].length(); ++i) AplicaRecorte(i, m, list, mirrored);
  return Acad::eOk;
}

// Finds the cut-outs that reach one end of the bar and appends their indexes to indexes[0] and
// indexes[1], one array per list, so the caller must pass two arrays.
void KvObject::getRecortesExtremidade(int end, AcArray<int>* indexes) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2 || indexes == nullptr) return;
  AcGeVector2d d(1.0, 0.0);
  if (isInverted()) d = -d;
  // d is the direction along the bar axis towards the requested end; an inverted member and end 1
  // each reverse it, and together they cancel out.
  if (end == 1) d = -d;
  const AcGeLine2d axis(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis);
  for (int k = 0; k < 2; ++k) {
    const KvObjectRecorteArray& cuts = m_recortes[k];
    for (int j = cuts.length() - 1; j >= 0; --j) {
      const KvObjectRecorte& cut = cuts[j];
      const AcArray<double> bulges = bulgesFor(cut.m_points, cut.m_bulges);
      AcArray<AcGePoint2d> hits;
      ::intersectWith(axis, cut.m_points, bulges, hits);
      // A cut-out that does not cross the bar axis is not counted at either end.
      if (hits.length() == 0) continue;
      AcGePoint2d p = hits[0];
      if (hits.length() > 1) {
        QuickSort(hits.asArrayPtr(), 0, hits.length() - 1, 0);
        // Of the crossings, the one farthest along d is chosen. With d = (1,0), a crossing at x =
        // 100 and a reference at (150,0), the test starts at x = 101, meets no border, and the
        // cut-out is listed; a reference at (50,0) gives one crossing and it is not.
        p = (hits.last() - hits.first()).dotProduct(d) > 0.0 ? hits.last() : hits.first();
      }
      const AcGePoint2d from = p + d;
      if (from.isEqualTo(cut.m_refPoint)) continue;
      AcArray<AcGePoint2d> crossings;
      ::intersectWith(AcGeLineSeg2d(from, cut.m_refPoint), cut.m_points, bulges, crossings);
      // Even: the removed region reaches past P towards that end.
      if (crossings.length() % 2 == 0) indexes[k].append(j);
    }
  }
}

void KvObject::RemoveRecortes() { RemoveMods(ModRecortes, -1); }

void KvObject::RemoveRecortes(int end, int regenerate) {
  assertWriteEnabled();
  AcArray<int> found[2];
  getRecortesExtremidade(end, found);
  for (int k = 0; k < 2; ++k) {
    // Removal runs from the highest index down, which needs sorted indexes: with 1 and 3 found,
    // removing 3 first leaves 1 pointing at the same cut-out.
    QuickSort(found[k].asArrayPtr(), 0, found[k].length() - 1);
    for (int j = found[k].length() - 1; j >= 0; --j) m_recortes[k].removeAt(found[k][j]);
  }
  if (regenerate != 0) Gera_KvVector();
  if (!hasValidId()) return;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    // Both lists are copied before the son is regenerated, so that its new vectors are built
    // without the removed cut-outs.
    son->m_recortes[0] = m_recortes[0];
    son->m_recortes[1] = m_recortes[1];
    if (isSecao(son->m_vista) == 2 && regenerate != 0) son->Gera_KvVector();
    son->close();
  }
}

// The view vector goes into cut-out coordinates with the inverse of the cut-out-to-view
// transform, as the cut-outs themselves do, so that they follow the member's end along its axis
// at any view angle.
Acad::ErrorStatus KvObject::moveRecortesVista(const AcGeVector3d& v, const AcArray<int>* indexes) {
  assertWriteEnabled();
  AcGeMatrix2d m;
  int list = 0, mirrored = 0;
  recorteXForm(m, list, mirrored);
  AcGeVector2d w(v.x, v.y);
  w.transformBy(m.inverse());
  if (indexes != nullptr) {
    // Just the component along the bar axis is used, so a move across the axis does not shift the
    // cut-outs. Without indexes none moves, but the sons still receive the lists.
    for (int k = 0; k < 2; ++k) m_recortes[k].xOffSet(w.x, indexes[k]);
  }
  if (!hasValidId()) return Acad::eOk;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    son->m_recortes[0] = m_recortes[0];
    son->m_recortes[1] = m_recortes[1];
    son->close();
  }
  return Acad::eOk;
}

void KvObject::getRecortesWCS(KvObjectRecorteArray& out) const {
  assertReadEnabled();
  AcGeMatrix2d m;
  int list = 0, mirrored = 0;
  // Without a transform for this view, out keeps what it held; otherwise its contents are
  // replaced.
  if (recorteXForm(m, list, mirrored) != Acad::eOk) return;
  out = m_recortes[list];
  out.transformBy(m);
}

void KvObject::addRecortesWCS(const KvObjectRecorteArray& in) {
  assertWriteEnabled();
  AcGeMatrix2d m;
  int list = 0, mirrored = 0;
  if (recorteXForm(m, list, mirrored) != Acad::eOk) return;
  // The copy takes the inverse transform, so the caller's array stays in drawing coordinates. The
  // cut-outs are stored here but not applied to the vectors.
  KvObjectRecorteArray copy(in);
  copy.transformBy(m.inverse());
  for (int i = 0; i < copy.length(); ++i) m_recortes[list].append(copy[i]);
}
