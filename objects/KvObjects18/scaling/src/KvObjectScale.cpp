// Scaling the representation of a member: the outline of the current view, the dimensions and
// the position marks linked to it are scaled in the member's own frame (axis along +X) about
// its start point, while the stored description keeps the real size.
#include <cmath>

#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/Conversions.h"
#include "object/KvObject.h"

namespace {

AcGePoint3d scaled(const AcGePoint3d& q, const AcGePoint3d& b, double sx, double sy, double sz) {
  return AcGePoint3d(b.x + (q.x - b.x) * sx, b.y + (q.y - b.y) * sy, b.z + (q.z - b.z) * sz);
}

// A factor that can be applied and undone later.
bool usable(double s) { return std::isfinite(s) && s != 0.0; }

// Opens each id for write and hands the entity to f; ids that do not open are skipped.
template <typename F>
void eachForWrite(const AcArray<AcDbObjectId>* ids, F f) {
  if (ids == nullptr) return;
  for (int i = 0; i < ids->length(); ++i) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, (*ids)[i], AcDb::kForWrite) != Acad::eOk) continue;
    f(e);
    e->close();
  }
}

int dimDecimals(const AcDbDimension* dim) {
  AcDbDimStyleTableRecord* style = nullptr;
  if (acdbOpenObject(style, dim->dimensionStyle(), AcDb::kForRead) == Acad::eOk) {
    const int n = style->dimdec();
    style->close();
    return n;
  }
  const AcDbDatabase* db = dim->database();
  return db != nullptr ? db->dimdec() : 2;
}

// What a dimension showing its measurement shows, written into its override so that the text
// stays when its points are scaled.
void freezeText(AcDbDimension* dim, double value) {
  ACHAR* text = dim->dimensionText();
  const bool empty = text == nullptr || text[0] == L'\0';
  acutDelString(text);
  if (!empty) return;
  ACHAR buf[64];
  if (acdbRToS(value, 2, dimDecimals(dim), buf, 64) == RTNORM) dim->setDimensionText(buf);
}

}  // namespace

void KvObject::ObjectScale(double x, double y, double z) { ObjectScale(x, y, z, 1); }

void KvObject::ObjectScale(double x, double y, double z, int links) {
  assertWriteEnabled();
  // A zero factor could never be undone: the next change divides by it.
  if (!usable(x) || !usable(y) || !usable(z)) return;
  if (!usable(m_xScale) || !usable(m_yScale) || !usable(m_zScale)) return;
  if (std::fabs(x - m_xScale) <= 0.01 && std::fabs(y - m_yScale) <= 0.01 &&
      std::fabs(z - m_zScale) <= 0.01)
    return;
  turnForScale(-m_angleVista, links);
  const double undo[3] = {1.0 / m_xScale, 1.0 / m_yScale, 1.0 / m_zScale};
  const double next[3] = {x, y, z};
  for (const double* s : {undo, next}) {
    ExecutaVertexScale(s[0], s[1], s[2]);
    if (links != 0) {
      ExecutaDimScale(s[0], s[1], s[2]);
      ExecutaPosScale(s[0], s[1], s[2]);
    }
  }
  turnForScale(m_angleVista, links);
  m_comprimento = x / m_xScale * m_comprimento;
  m_xScale = x;
  m_yScale = y;
  m_zScale = z;
}

void KvObject::turnForScale(double angle, int links) {
  const AcGeMatrix3d m = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, m_startPoint);
  if (KvObjectArray<KvVector>* list = vertexList(m_vista)) {
    for (int i = 0; i < list->length(); ++i) (*list)[i].transformBy(m);
  }
  if (links != 0) {
    auto turn = [&](AcDbEntity* e) { e->transformBy(m); };
    eachForWrite(m_relativeDim, turn);
    eachForWrite(m_relativePos, turn);
  }
  m_startPoint.transformBy(m);
  m_endPoint.transformBy(m);
}

void KvObject::ExecutaVertexScale(double sx, double sy, double sz) {
  ExecutaVertexScale(sx, sy, sz, m_startPoint);
}

void KvObject::ExecutaVertexScale(double sx, double sy, double sz, AcGePoint3d base) {
  KvObjectArray<KvVector>* list = vertexList(m_vista);
  if (list == nullptr) return;
  for (int i = 0; i < list->length(); ++i) {
    KvVector& v = (*list)[i];
    AcGePoint3d ps = v.startPoint(), pm = v.midPoint(), pe = v.endPoint();
    if (v.type() == kKvHoleAxis) {
      // A hole's axis seen from the side keeps its length: only its middle moves.
      const AcGeVector3d d = ps - pm;
      pm = scaled(pm, base, sx, sy, sz);
      ps = pm + d;
      pe = pm - d;
    } else {
      ps = scaled(ps, base, sx, sy, sz);
      pm = scaled(pm, base, sx, sy, sz);
      pe = scaled(pe, base, sx, sy, sz);
    }
    v.setStartPoint(ps);
    v.setEndPoint(pe);
    v.setMidPoint(pm);
    if (v.type() == kKvAxisLine) {
      m_startPoint = ps;
      m_endPoint = pe;
    }
    if (v.type() == kKvHoleFace) v.setRaio(v.radius() * sy);
  }
}

void KvObject::ExecutaDimScale(double sx, double sy, double sz) {
  const AcGePoint3d b = m_startPoint;
  auto sc = [&](const AcGePoint3d& q) { return scaled(q, b, sx, sy, sz); };
  eachForWrite(m_relativeDim, [&](AcDbEntity* e) {
    if (e->isA() == AcDbAlignedDimension::desc() || e->isA() == AcDbRotatedDimension::desc()) {
      auto* d = static_cast<AcDbAlignedDimension*>(e);
      const AcGePoint3d x1 = d->xLine1Point(), x2 = d->xLine2Point();
      double value = x1.distanceTo(x2);
      if (e->isA() == AcDbRotatedDimension::desc()) {
        const double r = static_cast<AcDbRotatedDimension*>(e)->rotation();
        const AcGeMatrix3d m = AcGeMatrix3d::rotation(-r, AcGeVector3d::kZAxis, b);
        value = std::fabs((m * x2).x - (m * x1).x);
      }
      freezeText(d, value);
      const AcGePoint3d line = d->dimLinePoint(), text = d->textPosition();
      d->setXLine1Point(sc(x1));
      d->setXLine2Point(sc(x2));
      d->setDimLinePoint(sc(line));
      // A text at its default place follows the dimension line by itself; only a text the user
      // placed is moved, or it would be pinned where the default one last stood.
      if (!d->isUsingDefaultTextPosition()) d->setTextPosition(sc(text));
    } else if (e->isA() == AcDbOrdinateDimension::desc()) {
      auto* d = static_cast<AcDbOrdinateDimension*>(e);
      // The ordinate shows its offset from the origin along one axis, not a point distance.
      double value = 0.0;
      d->measurement(value);
      freezeText(d, value);
      const AcGePoint3d o = d->origin(), l = d->leaderEndPoint(), f = d->definingPoint();
      d->setOrigin(sc(o));
      d->setLeaderEndPoint(sc(l));
      d->setDefiningPoint(sc(f));
    } else if (e->isA() == AcDbLeader::desc()) {
      auto* l = static_cast<AcDbLeader*>(e);
      for (int i = 0; i < l->numVertices(); ++i) l->setVertexAt(i, sc(l->vertexAt(i)));
    }
  });
}

Acad::ErrorStatus KvObject::ExecutaPosScale(double sx, double sy, double sz) {
  Acad::ErrorStatus es = Acad::eOk;
  if (m_relativePos == nullptr) return es;
  const AcGePoint3d b = m_startPoint;
  auto sc = [&](const AcGePoint3d& q) { return scaled(q, b, sx, sy, sz); };
  for (int i = 0; i < m_relativePos->length(); ++i) {
    const AcDbObjectId id = (*m_relativePos)[i];
    AcDbEntity* e = nullptr;
    es = acdbOpenObject(e, id, AcDb::kForRead);
    if (es != Acad::eOk) continue;
    AcRxClass* cls = e->isA();
    e->close();
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    if (cls == AcDbLine::desc()) {
      auto* l = static_cast<AcDbLine*>(e);
      l->setStartPoint(sc(l->startPoint()));
      l->setEndPoint(sc(l->endPoint()));
    } else if (cls == AcDbCircle::desc()) {
      auto* c = static_cast<AcDbCircle*>(e);
      c->setCenter(sc(c->center()));
    } else if (cls == AcDbMText::desc()) {
      auto* t = static_cast<AcDbMText*>(e);
      t->setLocation(sc(t->location()));
    } else if (cls == AcDbText::desc()) {
      auto* t = static_cast<AcDbText*>(e);
      t->setPosition(sc(t->position()));
    } else if (cls == AcDbLeader::desc()) {
      auto* l = static_cast<AcDbLeader*>(e);
      for (int k = 0; k < l->numVertices(); ++k) l->setVertexAt(k, sc(l->vertexAt(k)));
      if (l->hasArrowHead()) l->enableArrowHead();
    } else if (cls == AcDbPolyline::desc()) {
      // A mark drawn as a polyline keeps its shape: it follows its first vertex.
      auto* pl = static_cast<AcDbPolyline*>(e);
      AcGePoint3d f;
      if (pl->numVerts() > 0 && pl->getPointAt(0, f) == Acad::eOk) {
        const AcGeVector3d shift = f - sc(f);
        for (unsigned int k = 0; k < pl->numVerts(); ++k) {
          AcGePoint2d w;
          pl->getPointAt(k, w);
          pl->setPointAt(k, AcGePoint2d(w.x - shift.x, w.y - shift.y));
        }
      }
    } else if (cls->isDerivedFrom(KvObject::desc())) {
      auto* m = static_cast<KvObject*>(e);
      const AcGePoint3d s = m->startPoint();
      m->transformBy(AcGeMatrix3d::translation(sc(s) - s));
    } else {
      // Any other position object (a piece mark among them) keeps its shape and follows the
      // middle of its extents, so that nothing linked is left behind.
      AcDbExtents ext;
      if (e->getGeomExtents(ext) == Acad::eOk) {
        const AcGePoint3d c = ext.minPoint() + (ext.maxPoint() - ext.minPoint()) / 2.0;
        e->transformBy(AcGeMatrix3d::translation(sc(c) - c));
      }
    }
    e->close();
  }
  return es;
}

void KvObject::ObjectScaleAxl(AcGePoint3d p, double x) {
  assertWriteEnabled();
  if (!usable(x) || !usable(m_xScale)) return;
  const double s0 = m_xScale;
  ObjectScale(x, 1.0, 1.0);
  const AcGeVector3d v = (p - m_startPoint) * (1.0 - x / s0);
  const AcGeMatrix3d move = AcGeMatrix3d::translation(v);
  transformBy(move);
  auto shift = [&](AcDbEntity* e) { e->transformBy(move); };
  eachForWrite(m_relativeDim, shift);
  eachForWrite(m_relativePos, shift);
}
