// Cut-out records and their list.
#include "types/KvObjectRecorte.h"

#include <cmath>

#include "ge/AcGeVector2d.h"

// Keeps cut-outs as a reference point and outline points with bulges, plus optional custom data
// owned by the record. Moves, mirrors and transforms carry the reference point along with the
// outline, and the list versions apply the record's own method to its nodes. Filing is done by the
// list, not by the record: it writes a version, a count and then the fields of each record, and
// the readers rebuild them in the same order. Both readers link a record only once it is complete
// and its bulges are padded. The DXF form leaves out the custom data.
template class KvObjectArray<KvObjectRecorte>;

namespace {

// Operations index bulges by point position.
void padBulges(KvObjectRecorte& r) {
  while (r.m_bulges.length() < r.m_points.length()) r.m_bulges.append(0.0);
}

}  // namespace

KvObjectRecorte::KvObjectRecorte() {
  m_points.setGrowLength(8);
  m_bulges.setGrowLength(8);
}

// Missing bulges are filled with 0.0, a straight segment, so 4 points given with 1 bulge end with
// 4 bulges. Surplus bulges are kept.
KvObjectRecorte::KvObjectRecorte(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                                 AcGePoint2d refPoint)
    : m_refPoint(refPoint), m_points(points), m_bulges(bulges) {
  m_points.setGrowLength(8);
  m_bulges.setGrowLength(8);
  padBulges(*this);
}

KvObjectRecorte::KvObjectRecorte(const KvObjectRecorte& src)
    : m_refPoint(src.m_refPoint),
      m_points(src.m_points),
      m_bulges(src.m_bulges),
      m_pCData(KvObjectModCData::cloneOf(src.m_pCData)) {}

KvObjectRecorte::~KvObjectRecorte() { delete m_pCData; }

// These four leave the filer untouched and report success; the list's filing functions handle the
// fields directly.
Acad::ErrorStatus KvObjectRecorte::dwgInFields(AcDbDwgFiler*) { return Acad::eOk; }
Acad::ErrorStatus KvObjectRecorte::dxfInFields(AcDbDxfFiler*) { return Acad::eOk; }
Acad::ErrorStatus KvObjectRecorte::dwgOutFields(AcDbDwgFiler*) { return Acad::eOk; }
Acad::ErrorStatus KvObjectRecorte::dxfOutFields(AcDbDxfFiler*) { return Acad::eOk; }

KvObjectRecorte& KvObjectRecorte::operator=(const KvObjectRecorte& src) {
  if (this == &src) return *this;
  m_refPoint = src.m_refPoint;
  m_points = src.m_points;
  m_bulges = src.m_bulges;
  return *this;
}

// Order matters: the same outline begun at another point is unequal. Points use the default AcGe
// tolerance and bulges may differ by about 0.01, so 0.500 matches 0.505 but not 0.520. The
// reference point and the custom data take no part.
int KvObjectRecorte::operator==(const KvObjectRecorte& other) const {
  if (m_points.length() != other.m_points.length()) return 0;
  for (int i = 0; i < m_points.length(); ++i)
    if (!m_points[i].isEqualTo(other.m_points[i])) return 0;
  if (m_bulges.length() != other.m_bulges.length()) return 0;
  for (int i = 0; i < m_bulges.length(); ++i)
    if (std::fabs(m_bulges[i] - other.m_bulges[i]) > 0.01) return 0;
  return 1;
}

KvObjectRecorte& KvObjectRecorte::xOffSet(double dx) {
  for (int i = 0; i < m_points.length(); ++i) m_points[i].x += dx;
  m_refPoint.x += dx;
  return *this;
}

KvObjectRecorte& KvObjectRecorte::translate(const AcGeVector2d& v) {
  for (int i = 0; i < m_points.length(); ++i) m_points[i] += v;
  m_refPoint += v;
  return *this;
}

// A mirror reverses the turning direction of an arc, and the sign of the bulge holds that
// direction, so a bulge of 0.5 becomes -0.5.
KvObjectRecorte& KvObjectRecorte::inverteRecorte(const AcGeLine2d& line) {
  for (int i = 0; i < m_points.length(); ++i) {
    if (i < m_bulges.length()) m_bulges[i] = -m_bulges[i];
    m_points[i].mirror(line);
  }
  m_refPoint.mirror(line);
  return *this;
}

// The mirror line is vertical at x = L / 2, so x becomes L - x: with L = 100, a point at (30, 5)
// goes to (70, 5).
KvObjectRecorte& KvObjectRecorte::inverteRecorte(double L) {
  return inverteRecorte(AcGeLine2d(AcGePoint2d(L / 2.0, 0.0), AcGeVector2d(0.0, 1.0)));
}

// The pointer must refer to an AcGeLine2d, since the cast checks nothing. Null leaves the record
// unchanged.
KvObjectRecorte& KvObjectRecorte::inverteRecorte(void* line) {
  if (line == nullptr) return *this;
  return inverteRecorte(*static_cast<const AcGeLine2d*>(line));
}

Acad::ErrorStatus KvObjectRecorte::transformBy(const AcGeMatrix2d& m) {
  // A negative determinant means that the matrix mirrors, so arcs turn the other way. A plain
  // rotation has determinant 1 and keeps the bulge signs.
  if (m.det() < 0.0)
    for (int i = 0; i < m_points.length() && i < m_bulges.length(); ++i) m_bulges[i] = -m_bulges[i];
  for (int i = 0; i < m_points.length(); ++i) m_points[i].transformBy(m);
  m_refPoint.transformBy(m);
  return Acad::eOk;
}

// Stores a clone, so the caller still owns data, unlike with adoptCData.
void KvObjectRecorte::setCData(const KvObjectModCData* data) {
  KvObjectModCData::replaceIn(m_pCData, data);
}

void KvObjectRecorte::purgeCData(AcRxClass* cls) { KvObjectModCData::purgeIn(m_pCData, cls); }

// Takes ownership without cloning, so the caller must not delete data afterwards. Passing the
// pointer already held does nothing; deleting it first would leave the record with a dead pointer.
void KvObjectRecorte::adoptCData(KvObjectModCData* data) {
  if (data == m_pCData) return;
  delete m_pCData;
  m_pCData = data;
}

// ---------------------------------------------------------------------------------------------

const Adesk::Int32 KvObjectRecorteArray::rVersion = 1;

KvObjectRecorteArray::~KvObjectRecorteArray() = default;

// The points and the bulges each have their own length in front, since the two can differ. The
// order here must match dwgInFields, which uses the version to decide whether custom data follows.
Acad::ErrorStatus KvObjectRecorteArray::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeInt32(rVersion);
  filer->writeInt32(count);
  for (const Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next) {
    const KvObjectRecorte& r = *n->element;
    filer->writePoint2d(r.m_refPoint);
    filer->writeInt32(r.m_points.length());
    for (int i = 0; i < r.m_points.length(); ++i) filer->writePoint2d(r.m_points[i]);
    filer->writeInt32(r.m_bulges.length());
    for (int i = 0; i < r.m_bulges.length(); ++i) filer->writeDouble(r.m_bulges[i]);
    KvObjectModCData::auxDwgOutFields(filer, r.accessCData());
  }
  return filer->filerStatus();
}

// A version above rVersion is refused before Clear, so the list keeps its records. A negative
// version clears the list and ends with success.
Acad::ErrorStatus KvObjectRecorteArray::dwgInFields(AcDbDwgFiler* filer) {
  Adesk::Int32 version = 0;
  Acad::ErrorStatus es = filer->readInt32(&version);
  if (es != Acad::eOk) return es;
  if (version > rVersion) return Acad::eMakeMeProxy;
  Clear();
  if (version < 0) return Acad::eOk;
  Adesk::Int32 n = 0;
  if ((es = filer->readInt32(&n)) != Acad::eOk) return es;
  if (n < 0) return Acad::eInvalidInput;
  Node<KvObjectRecorte>* tail = nullptr;
  for (Adesk::Int32 k = 0; k < n; ++k) {
    // The record stays outside the list until readOne succeeds. A failure deletes it, and the
    // records linked before it remain.
    KvObjectRecorte* r = new KvObjectRecorte();
    // Arrays grow with what is actually read, so a hostile count allocates nothing.
    auto readOne = [&]() -> Acad::ErrorStatus {
      Acad::ErrorStatus s = filer->readPoint2d(&r->m_refPoint);
      if (s != Acad::eOk) return s;
      Adesk::Int32 points = 0;
      if ((s = filer->readInt32(&points)) != Acad::eOk) return s;
      if (points < 0) return Acad::eInvalidInput;
      for (Adesk::Int32 i = 0; i < points; ++i) {
        AcGePoint2d p;
        if ((s = filer->readPoint2d(&p)) != Acad::eOk) return s;
        r->m_points.append(p);
      }
      Adesk::Int32 bulges = 0;
      if ((s = filer->readInt32(&bulges)) != Acad::eOk) return s;
      if (bulges < 0) return Acad::eInvalidInput;
      for (Adesk::Int32 i = 0; i < bulges; ++i) {
        double b = 0.0;
        if ((s = filer->readDouble(&b)) != Acad::eOk) return s;
        r->m_bulges.append(b);
      }
      padBulges(*r);
      if (version >= 1) {
        // Must start null, because auxDwgInFields deletes whatever the slot holds before it reads.
        KvObjectModCData* cdata = nullptr;
        if ((s = KvObjectModCData::auxDwgInFields(filer, cdata)) != Acad::eOk) return s;
        r->adoptCData(cdata);
      }
      return Acad::eOk;
    };
    es = readOne();
    if (es != Acad::eOk) {
      delete r;
      return es;
    }
    linkAfter(tail, new Node<KvObjectRecorte>(r));
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KvObjectRecorteArray::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeInt32(AcDb::kDxfInt32, rVersion);
  filer->writeInt32(AcDb::kDxfInt32, count);
  for (const Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next) {
    const KvObjectRecorte& r = *n->element;
    filer->writePoint2d(AcDb::kDxfXCoord, r.m_refPoint);
    filer->writeInt32(AcDb::kDxfInt32, r.m_points.length());
    for (int i = 0; i < r.m_points.length(); ++i)
      filer->writePoint2d(AcDb::kDxfXCoord, r.m_points[i]);
    filer->writeInt32(AcDb::kDxfInt32, r.m_bulges.length());
    for (int i = 0; i < r.m_bulges.length(); ++i) filer->writeDouble(AcDb::kDxfReal, r.m_bulges[i]);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KvObjectRecorteArray::dxfInFields(AcDbDxfFiler* filer) {
  resbuf rb;
  // The next group, required to carry that code; otherwise the read ends naming the code.
  auto next = [&](int code) {
    const Acad::ErrorStatus read = filer->readItem(&rb);
    if (read == Acad::eOk && rb.restype == code) return true;
    // Put back so that a later reader can still take the group that did not fit.
    if (read == Acad::eOk) filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, L"\nKV_MorIX erro ao ler DXF (grupo %d esperado).",
                    code);
    return false;
  };
  // The filer status carries the error that next has set, so returning it passes the failure on.
  if (!next(AcDb::kDxfInt32)) return filer->filerStatus();
  const Adesk::Int32 version = rb.resval.rlong;
  if (version > rVersion) {
    filer->pushBackItem();
    return Acad::eMakeMeProxy;
  }
  Clear();
  if (version < 0) return filer->filerStatus();
  if (!next(AcDb::kDxfInt32)) return filer->filerStatus();
  const Adesk::Int32 n = rb.resval.rlong;
  if (n < 0) return Acad::eInvalidInput;
  Node<KvObjectRecorte>* tail = nullptr;
  for (Adesk::Int32 k = 0; k < n; ++k) {
    KvObjectRecorte* r = new KvObjectRecorte();
    auto readOne = [&]() -> Acad::ErrorStatus {
      if (!next(AcDb::kDxfXCoord)) return filer->filerStatus();
      r->m_refPoint.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
      if (!next(AcDb::kDxfInt32)) return filer->filerStatus();
      const Adesk::Int32 points = rb.resval.rlong;
      if (points < 0) return Acad::eInvalidInput;
      for (Adesk::Int32 i = 0; i < points; ++i) {
        if (!next(AcDb::kDxfXCoord)) return filer->filerStatus();
        r->m_points.append(AcGePoint2d(rb.resval.rpoint[0], rb.resval.rpoint[1]));
      }
      if (!next(AcDb::kDxfInt32)) return filer->filerStatus();
      const Adesk::Int32 bulges = rb.resval.rlong;
      if (bulges < 0) return Acad::eInvalidInput;
      for (Adesk::Int32 i = 0; i < bulges; ++i) {
        if (!next(AcDb::kDxfReal)) return filer->filerStatus();
        r->m_bulges.append(rb.resval.rreal);
      }
      padBulges(*r);
      return Acad::eOk;
    };
    const Acad::ErrorStatus es = readOne();
    if (es != Acad::eOk) {
      delete r;
      return es;
    }
    linkAfter(tail, new Node<KvObjectRecorte>(r));
  }
  return filer->filerStatus();
}

KvObjectRecorteArray& KvObjectRecorteArray::xOffSet(double dx) {
  for (Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next) n->element->xOffSet(dx);
  return *this;
}

// Positions count from 0 in list order. The test runs once per node, so a repeated position moves
// its record once and a position past the end has no effect.
KvObjectRecorteArray& KvObjectRecorteArray::xOffSet(double dx, const AcArray<int>& positions) {
  int i = 0;
  for (Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next, ++i)
    if (positions.contains(i)) n->element->xOffSet(dx);
  return *this;
}

KvObjectRecorteArray& KvObjectRecorteArray::translate(const AcGeVector2d& v) {
  for (Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next) n->element->translate(v);
  return *this;
}

// Positions work as in the matching xOffSet overload: 0 and 2 move the first and third records.
KvObjectRecorteArray& KvObjectRecorteArray::translate(const AcGeVector2d& v,
                                                      const AcArray<int>& positions) {
  int i = 0;
  for (Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next, ++i)
    if (positions.contains(i)) n->element->translate(v);
  return *this;
}

Acad::ErrorStatus KvObjectRecorteArray::transformBy(const AcGeMatrix2d& m) {
  for (Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next) n->element->transformBy(m);
  return Acad::eOk;
}

// The records share one mirror line, so the distances between them are kept, while their order in
// the list does not change.
void KvObjectRecorteArray::inverteRecortes(double L) {
  for (Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next) n->element->inverteRecorte(L);
}

void KvObjectRecorteArray::purgeCData(AcRxClass* cls) {
  for (Node<KvObjectRecorte>* n = head; n != nullptr; n = n->next) n->element->purgeCData(cls);
}
