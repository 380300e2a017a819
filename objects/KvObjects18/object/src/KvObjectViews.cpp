// Copies of a member in another view, switching its own view, the view it is really seen in,
// hiding its outline and its real length.
#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "drawing/KvAppend.h"
#include "drawing/KvLayerLock.h"
#include "object/KvObject.h"

namespace {
// Copies a member into another view, or moves the member itself from one side view to another.
// GeraClone deep-clones it into model space, strips the copy of cuts and links and rebuilds its
// vectors, while switchToVista adjusts the angles, axes and ends in place. The current view
// selects the vector list that hiding and showing work on, and together with the section angle it
// decides which face GetVistaReal reports.
const double kPi = 3.14159265358979323846;
}

Acad::ErrorStatus KvObject::GeraClone(KvVistas vista, AcDbObjectId& id, double angle) {
  assertReadEnabled();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || !hasValidId()) return Acad::eNotApplicable;
  KvLockDoc15();
  const bool wasWrite = isWriteEnabled() != 0;
  // Write access is lowered for the clone and raised again at the end. From here on there must be
  // no early return, or the upgrade and the document unlock would be skipped.
  if (wasWrite) downgradeOpen();

  AcDbObjectIdArray ids;
  ids.append(objectId());
  AcDbObjectId owner = db->modelSpaceId();
  AcDbIdMapping map;
  Acad::ErrorStatus es = db->deepCloneObjects(ids, owner, map, false);
  if (es == Acad::eOk) {
    AcDbIdPair pair(objectId(), AcDbObjectId::kNull, true);
    if (!map.compute(pair) || pair.value().isNull()) {
      es = Acad::eNotApplicable;
    } else {
      id = pair.value();
      int wasLocked = 0;
      AcDbObjectId layer;
      // The copy's layer may be locked, which would refuse opening it for write. Its former state
      // is put back below, but only if this call succeeded.
      const bool unlocked = kvLockLayerFromObj(id, 0, wasLocked, layer) == Acad::eOk;
      KvObject* copy = nullptr;
      es = acdbOpenObject(copy, id, AcDb::kForWrite);
      if (es == Acad::eOk) {
        copy->setAngleVista(0.0);
        copy->setAngleSecao(0.0);
        copy->setAngleSecao(angle);
        if (isSecao(vista) == 2) copy->m_comprimento = getComprimento();
        copy->m_furos->Clear();
        copy->m_planosCorte->Clear();
        copy->m_recortes[0].Clear();
        copy->m_recortes[1].Clear();
        copy->m_relativeObj->setLogicalLength(0);
        copy->m_relativeDim->setLogicalLength(0);
        copy->m_relativePos->setLogicalLength(0);
        // The view is passed explicitly because the copy still carries the source's view until
        // setVista. Clearing comes first so the new vectors do not join the cloned ones.
        copy->ClearVertexes(vista);
        copy->Gera_KvVector(vista);
        copy->setObjectType(ObjetoVista);
        copy->setVista(vista);
        copy->close();
      }
      if (unlocked) {
        int ignored = 0;
        kvLockLayer(layer, wasLocked, ignored);
      }
    }
  }
  KvUnLockDoc15();
  if (wasWrite) upgradeOpen();
  return es;
}

Acad::ErrorStatus KvObject::switchToVista(KvVistas vista) {
  assertWriteEnabled();
  if (vista == m_vista) return Acad::eOk;
  if (isSecao(m_vista) != 2 || isSecao(vista) != 2 || !isRetRotated()) return Acad::eNotApplicable;
  AcGeVector3d t;
  switch (vista) {
    case Superior:
      t = AcGeVector3d::kYAxis;
      break;
    case Inferior:
      t = -AcGeVector3d::kYAxis;
      break;
    case Esquerda:
      t = -AcGeVector3d::kXAxis;
      break;
    default:
      t = AcGeVector3d::kXAxis;
      break;
  }
  AcGeMatrix3d m;
  // The transform must be taken while m_vista is still the old view. Its inverse brings the
  // drawing's Z axis into section coordinates.
  Acad::ErrorStatus es = secaoToVistaXForm(m);
  if (es != Acad::eOk) return es;
  AcGeVector3d z = AcGeVector3d::kZAxis;
  z.transformBy(m.inverse());
  // From Superior at section angle 0 to Direita, z is +Y and t is +X, so the angle is 3pi/2.
  // GetVistaReal then still answers Superior: the view changes its name, not the face seen.
  const double a = z.angleTo(t, AcGeVector3d::kZAxis);

  if (verifyInversion(vista)) {
    KvVector* axis = nullptr;
    KvVector* bar = nullptr;
    // Both axes are looked up before either is inverted, so a missing one returns with the member
    // unchanged.
    es = getVectorEixo(m_vista, axis, 0);
    if (es != Acad::eOk) return es;
    es = getVectorEixo(m_vista, bar, 1);
    if (es != Acad::eOk) return es;
    axis->invert();
    bar->invert();
    std::swap(m_startPoint, m_endPoint);
    m_angleVista += kPi;
  }
  m_angleSecao = a;
  // m_vista still names the source list here, so the copy has to come before the assignment below.
  if (vista >= 0 && vista <= 6) m_vertexLists[vista] = m_vertexLists[m_vista];
  m_vista = vista;
  Gera_KvVector();
  return Acad::eOk;
}

KvObject::KvVistas KvObject::GetVistaReal(int& inverted) const {
  assertReadEnabled();
  // Section views leave inverted as the caller set it.
  if (m_vista == Secao || m_vista == SecaoVerso) return m_vista;
  int q = RoundToInt(m_angleSecao / (kPi / 2.0)) % 4;
  // The remainder of a negative number is negative: -pi/2 gives -1, which becomes 3, the same as
  // 3pi/2.
  if (q < 0) q += 4;
  struct Seen {
    KvVistas vista;
    int inverted;
  };
  static const Seen table[5][4] = {
      {{Superior, 0}, {Direita, 0}, {Inferior, 1}, {Esquerda, 1}},   // Superior
      {{Inferior, 0}, {Esquerda, 0}, {Superior, 1}, {Direita, 1}},   // Inferior
      {{Esquerda, 0}, {Superior, 1}, {Direita, 1}, {Inferior, 0}},   // Esquerda
      {{Direita, 0}, {Inferior, 1}, {Esquerda, 1}, {Superior, 0}},   // Direita
      {{Esquerda, 1}, {Inferior, 1}, {Direita, 0}, {Superior, 0}}};  // any other view
  const int row = m_vista >= Superior && m_vista <= Direita ? m_vista - 1 : 4;
  inverted = table[row][q].inverted;
  return table[row][q].vista;
}

KvObject::KvVistas KvObject::GetVistaReal() const {
  int inverted = 0;
  return GetVistaReal(inverted);
}

void KvObject::hideAll() {
  assertWriteEnabled();
  KvVector v;
  // GetVector fills a copy, so each change must be written back. The loop ends when the index
  // passes the list.
  for (int i = 0; GetVector(i, v); ++i) {
    v.setHidden(1);
    UpdateVector(i, v);
  }
}

void KvObject::showAll() {
  assertWriteEnabled();
  KvVector v;
  for (int i = 0; GetVector(i, v); ++i) {
    v.setHidden(0);
    UpdateVector(i, v);
  }
}

int KvObject::isHideAll() const {
  assertReadEnabled();
  const int l = literalIndex(m_vista);
  // An invalid view or an empty list counts as hidden. Otherwise one hidden vector is enough for a
  // 1.
  if (l < 0 || m_vertexLists[l].length() == 0) return 1;
  for (const Node<KvVector>* n = m_vertexLists[l].getNode(0); n != nullptr;
       n = m_vertexLists[l].nextNode(n)) {
    if (n->element->hidden()) return 1;
  }
  return 0;
}

double KvObject::getComprimentoReal() const {
  assertReadEnabled();
  // Only a projected side view measures between its ends; the rest use the stored length. Dividing
  // undoes the drawing scale: 500 drawn at 0.5 is 1000 real.
  const double len =
      isSecao(m_vista) == 2 && m_projeto ? m_startPoint.distanceTo(m_endPoint) : m_comprimento;
  return len / m_xScale;
}
