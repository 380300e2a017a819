// Grips of a member: the axis ends in side views turn and lengthen it about the other end,
// every other own grip moves it whole, and the grips after the own ones belong to the
// extensions in the order they are held.
#include <cmath>

#include "ge/AcGeContext.h"
#include "object/KvObject.h"
#include "object/KvObjectExtension.h"

namespace {

const double kTwoPi = 6.28318530717958647692;

// Brings the angle in the XY plane from atan2's range of -pi to pi into 0 to 2 pi. Straight down,
// (0,-1), gives 3 pi/2 instead of -pi/2.
double polarAngle(const AcGeVector3d& v) {
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) a += kTwoPi;
  return a;
}

}  // namespace

// Lists the own grips first, two per vector, then those of the extensions. Moving relies on this
// order, as a grip is known only by its index. When isSecao gives eOk all vectors count, when it
// gives 2 only axis lines, and otherwise the member has no own grips.
Acad::ErrorStatus KvObject::getGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                          AcDbIntArray& geomIds, int extensions) const {
  assertReadEnabled();
  const Acad::ErrorStatus kind = isSecao(m_vista);
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  if (list != nullptr && (kind == Acad::eOk || kind == 2)) {
    for (const Node<KvVector>* n = list->getNode(0); n != nullptr; n = list->nextNode(n)) {
      const KvVector& v = *n->element;
      if (kind == 2 && v.type() != kKvAxisLine) continue;
      grips.append(v.startPoint());
      grips.append(v.endPoint());
    }
  }
  // Passing 0 yields the own grips alone, whose number is the index of the first extension grip.
  if (extensions == 0) return Acad::eOk;
  for (int i = 0; i < m_extensions.length(); ++i)
    if (m_extensions[i] != nullptr)
      m_extensions[i]->getExtensionGripPoints(grips, osnapModes, geomIds);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                             AcDbIntArray& geomIds) const {
  return getGripPoints(grips, osnapModes, geomIds, 1);
}

// Sorts the dragged indices into own and extension grips. Depending on the view the member is
// moved whole, or turned and stretched about its other end; if it was not moved whole, the
// extensions get their turn last.
Acad::ErrorStatus KvObject::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (offset.length() <= AcGeContext::gTol.equalPoint()) return Acad::eOk;
  AcGeVector3d d = offset;
  // The member moves only within the XY plane; extensions are given the offset with its z.
  d.z = 0.0;

  AcGePoint3dArray own;
  AcDbIntArray modes, ids;
  getGripPoints(own, modes, ids, 0);

  // Notes whether a single dragged grip lies on the start of either axis. This has to happen
  // before the geometry changes, and the linked copies are told of it later.
  int axisStartFlag = 0, barStartFlag = 0;
  if (indices.length() == 1 && indices[0] >= 0 && indices[0] < own.length()) {
    AcGePoint3d s, e;
    const AcGePoint3d& g = own[indices[0]];
    if (GetPointsOfEixo(s, e, 0) == Acad::eOk && g.distanceTo(s) < 0.001) axisStartFlag = 1;
    if (GetPointsOfEixo(s, e, 1) == Acad::eOk && g.distanceTo(s) < 0.001) barStartFlag = 1;
  }

  int numExtensions = 0;
  for (int i = 0; i < m_extensions.length(); ++i)
    if (m_extensions[i] != nullptr) ++numExtensions;
  // Index of the first extension grip, or -1 when there are no extensions and every grip is an own
  // one.
  const int k = numExtensions > 0 ? own.length() : -1;
  const Acad::ErrorStatus kind = isSecao(m_vista);

  bool extensionsOnly = false;
  if (kind == Acad::eOk) {
    bool ownGrip = k == -1;
    for (int i = 0; i < indices.length() && !ownGrip; ++i) ownGrip = indices[i] < k;
    if (ownGrip) return transformBy(AcGeMatrix3d::translation(d));
    extensionsOnly = true;
  } else if (kind != 2) {
    extensionsOnly = true;
  }

  if (!extensionsOnly) {
    if (indices.length() > 1) return transformBy(AcGeMatrix3d::translation(d));
    KvVector* axis = nullptr;
    KvVector* bar = nullptr;
    if (getVectorEixo(m_vista, axis, 0) != Acad::eOk || getVectorEixo(m_vista, bar, 1) != Acad::eOk)
      return Acad::eNotApplicable;
    const AcGeTol& tol = AcGeContext::gTol;
    const bool start = indices.contains(0);
    const bool end = !start && indices.contains(1);
    if (start || end) {
      AcGePoint3d p, fixed;
      // The angle t is taken from start to end whichever end is dragged. The turn is then t -
      // m_angleVista about the fixed end, and the member is not flipped over.
      double t = 0.0;
      if (start) {
        p = axis->startPoint() + d;
        if (p.isEqualTo(axis->endPoint(), tol)) return Acad::eNotApplicable;
        fixed = axis->endPoint();
        t = polarAngle(axis->endPoint() - p);
      } else {
        p = axis->endPoint() + d;
        // An end dragged onto the start would leave the member without a direction.
        if (p.isEqualTo(axis->endPoint(), tol) || p.isEqualTo(axis->startPoint(), tol))
          return Acad::eNotApplicable;
        fixed = axis->startPoint();
        t = polarAngle(p - axis->startPoint());
      }
      // The vertex list is turned in place: axis and bar still point at the two axes.
      Acad::ErrorStatus es =
          transformBy(AcGeMatrix3d::rotation(t - m_angleVista, AcGeVector3d::kZAxis, fixed));
      if (es != Acad::eOk) return es;
      // What remains to be moved after the turn is the stretch. If the end of an axis from (0,0)
      // to (100,0) is dragged to (0,150), the turn brings it to (0,100) and moved is (0,50).
      AcGeVector3d moved(0, 0, 0);
      if (start) {
        if (testEixo(1) != 0) moved = p - axis->startPoint();
        m_startPoint = p;
        axis->setStartPoint(p);
        bar->setStartPoint(bar->startPoint() + moved);
        AcArray<int> planes;
        getCortesExtremidade(1, planes);
        moveCortesVista(moved, planes);
      } else {
        if (testEixo(0) != 0) moved = p - axis->endPoint();
        m_endPoint = p;
        axis->setEndPoint(p);
        bar->setEndPoint(bar->endPoint() + moved);
        AcArray<int> planes;
        getCortesExtremidade(0, planes);
        moveCortesVista(moved, planes);
      }
      // The length is measured on the bar, whose end may have stayed put while the axis end moved.
      m_comprimento = bar->startPoint().distanceTo(bar->endPoint());
      // In an inverted view the ends change places, so dragging the end there moves the stored
      // start.
      const bool storedStart = start != (isInverted() != 0);
      if (!moved.isZeroLength() && storedStart) {
        // When the stored start moves, cut-outs, cutting planes and holes are shifted by the
        // stretch along the member, which is z in the section frame.
        AcGeVector3d along = moved;
        vistaToSecaoXForm(along);
        m_recortes[0].xOffSet(along.z);
        m_recortes[1].xOffSet(along.z);
        m_planosCorte->movePlanes(along.z);
        m_furos->moveFuros(along.z);
        if (hasValidId()) copyDataToLinkedStretch(ModTodos, 1, 1, 1, barStartFlag, axisStartFlag);
      } else if (hasValidId()) {
        copyDataToLinkedStretch(0, 1, 1, 1, barStartFlag, axisStartFlag);
      }
      if (m_projeto != 0)
        SetToProjeto(m_projeto, m_projetoFactor);
      else
        Gera_KvVector();
    }
  }

  // Running index of the first grip of each extension. With 4 own grips and 3 in the first
  // extension, the bases are 4 and 7; null entries are skipped just as when the grips were listed.
  int r = k;
  for (int i = 0; i < m_extensions.length(); ++i) {
    KvObjectExtension* ext = m_extensions[i];
    if (ext == nullptr) continue;
    AcGePoint3dArray scratch;
    AcGeIntArray scratchModes, scratchIds;
    ext->getExtensionGripPoints(scratch, scratchModes, scratchIds);
    ext->moveExtensionGripPointsAt(indices, offset, r);
    r += scratch.length();
  }
  return Acad::eOk;
}
