#pragma once
// What the 2D and 3D polylines share: their owned vertex chain (pending vertices until the
// polyline is in a database, then ids), the curve they make, and the B-spline fit.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "EntityCommon.h"
#include "db/AcDbDatabase.h"

// One vertex as the curve sees it.
struct SequenceNode {
  AcGePoint3d position;  // 2D: in the ECS
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
  int kind = 0;  // 0 plain, 1 spline frame control, 2 spline fit
};

struct PolylineSequence {
  template <class P>
  static const std::vector<AcDbVertex*>& pending(const P& p) {
    return p.m_pending;
  }
  // Visits every vertex not erased, open in the mode (pending ones directly); a vertex
  // that cannot be opened is skipped.
  template <class P, class V>
  static void forEach(const P& p, AcDb::OpenMode mode, const std::function<void(V*)>& visit) {
    for (AcDbVertex* pending : p.m_pending)
      if (V* v = V::cast(pending)) visit(v);
    for (int i = 0; i < p.m_vertexIds.length(); ++i) {
      if (p.m_vertexIds[i].isErased()) continue;
      V* v = nullptr;
      if (acdbOpenObject(v, p.m_vertexIds[i], mode) != Acad::eOk) continue;
      visit(v);
      v->close();
    }
  }

  template <class P>
  static Acad::ErrorStatus add(P& p, int index, AcDbVertex* vertex, AcDbObjectId* outId) {
    if (!vertex) return Acad::eNullObjectPointer;
    if (!vertex->objectId().isNull()) return Acad::eAlreadyInDb;
    p.assertWriteEnabled();
    AcDbDatabase* db = p.database();
    if (!db) {
      if (index < 0 || index > static_cast<int>(p.m_pending.size()))
        index = static_cast<int>(p.m_pending.size());
      p.m_pending.insert(p.m_pending.begin() + index, vertex);
      if (outId) *outId = AcDbObjectId::kNull;
      return Acad::eOk;
    }
    adoptPending(p);
    AcDbObjectId id;
    vertex->setOwnerId(p.objectId());
    vertex->setPropertiesFrom(&p);
    const Acad::ErrorStatus es = db->addAcDbObject(id, vertex);
    if (es != Acad::eOk) return es;
    vertex->close();
    if (index < 0 || index >= p.m_vertexIds.length())
      p.m_vertexIds.append(id);
    else
      p.m_vertexIds.insertAt(index, id);
    if (outId) *outId = id;
    return Acad::eOk;
  }

  // The index after the vertex of indexId (0 for a null id), -1 when it is not ours.
  template <class P>
  static int indexAfter(const P& p, const AcDbObjectId& indexId) {
    if (indexId.isNull()) return 0;
    for (int i = 0; i < p.m_vertexIds.length(); ++i)
      if (p.m_vertexIds[i] == indexId) return i + 1;
    return -1;
  }

  // Pending vertices and the SEQEND join the database the polyline is in.
  template <class P>
  static void adoptPending(P& p) {
    AcDbDatabase* db = p.database();
    if (!db || p.objectId().isNull()) return;
    std::vector<AcDbVertex*> pending;
    pending.swap(p.m_pending);
    for (AcDbVertex* vertex : pending) {
      AcDbObjectId id;
      vertex->setOwnerId(p.objectId());
      vertex->setPropertiesFrom(&p);
      if (db->addAcDbObject(id, vertex) != Acad::eOk) {
        delete vertex;
        continue;
      }
      vertex->close();
      p.m_vertexIds.append(id);
    }
    if (p.m_seqEnd.isNull()) {
      auto* end = new AcDbSequenceEnd;
      end->setOwnerId(p.objectId());
      end->setPropertiesFrom(&p);
      AcDbObjectId id;
      if (db->addAcDbObject(id, end) == Acad::eOk) {
        end->close();
        p.m_seqEnd = id;
      } else {
        delete end;
      }
    }
  }

  // Erasing takes the vertices and the SEQEND along; un-erasing brings back only what went
  // with the polyline, so a vertex erased on its own stays erased.
  template <class P>
  static void eraseOwned(P& p, Adesk::Boolean erasing) {
    AcDbObjectIdArray ids;
    if (erasing) {
      p.m_erasedWith.setLogicalLength(0);
      for (int i = 0; i < p.m_vertexIds.length(); ++i)
        if (!p.m_vertexIds[i].isErased()) ids.append(p.m_vertexIds[i]);
      p.m_erasedWith = ids;
    } else {
      ids = p.m_erasedWith.isEmpty() ? p.m_vertexIds : p.m_erasedWith;
      p.m_erasedWith.setLogicalLength(0);
    }
    if (!p.m_seqEnd.isNull()) ids.append(p.m_seqEnd);
    for (int i = 0; i < ids.length(); ++i) {
      if ((erasing != 0) == ids[i].isErased()) continue;
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, ids[i], AcDb::kForWrite, true) != Acad::eOk) continue;
      object->erase(erasing);
      object->close();
    }
  }

  template <class P>
  static Acad::ErrorStatus dwgOutIds(const P& p, AcDbDwgFiler* filer) {
    filer->writeInt32(p.m_vertexIds.length());
    for (int i = 0; i < p.m_vertexIds.length(); ++i)
      filer->writeHardOwnershipId(AcDbHardOwnershipId(p.m_vertexIds[i]));
    filer->writeHardOwnershipId(AcDbHardOwnershipId(p.m_seqEnd));
    return filer->filerStatus();
  }

  template <class P>
  static Acad::ErrorStatus dwgInIds(P& p, AcDbDwgFiler* filer) {
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    if (count < 0) {
      filer->setFilerStatus(Acad::eInvalidInput);
      return Acad::eInvalidInput;
    }
    AcDbObjectIdArray ids;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcDbHardOwnershipId id;
      if (filer->readHardOwnershipId(&id) != Acad::eOk) return filer->filerStatus();
      ids.append(id);
    }
    AcDbHardOwnershipId end;
    if (filer->readHardOwnershipId(&end) != Acad::eOk) return filer->filerStatus();
    p.m_vertexIds = ids;
    p.m_seqEnd = end;
    return Acad::eOk;
  }
};

namespace kvdb {

// The vertices the curve runs through: the fit vertices when there are any, else the
// others (frame control vertices stand for themselves once straightened).
inline std::vector<SequenceNode> curveNodes(const std::vector<SequenceNode>& all) {
  const bool fitted =
      std::any_of(all.begin(), all.end(), [](const SequenceNode& n) { return n.kind == 2; });
  std::vector<SequenceNode> out;
  for (const SequenceNode& n : all)
    if (fitted ? n.kind == 2 : n.kind != 2) out.push_back(n);
  return out;
}

// Points of a uniform B-spline of the degree over the control points: clamped (through
// the end points) when open, periodic when closed; segments points per span.
inline std::vector<AcGePoint3d> bSplinePoints(const std::vector<AcGePoint3d>& control, int degree,
                                              bool closed, int segments) {
  std::vector<AcGePoint3d> out;
  const int n = static_cast<int>(control.size());
  if (n < 2) return control;
  degree = std::clamp(degree, 1, n - 1);
  segments = std::max(1, segments);
  std::vector<AcGePoint3d> c = control;
  std::vector<double> knots;
  double from = 0, to = 0;
  if (closed) {
    for (int i = 0; i < degree; ++i) c.push_back(control[i]);
    const int m = static_cast<int>(c.size());
    for (int i = 0; i <= m + degree; ++i) knots.push_back(i);
    from = degree;
    to = m;
  } else {
    for (int i = 0; i <= degree; ++i) knots.push_back(0);
    for (int i = 1; i < n - degree; ++i) knots.push_back(i);
    for (int i = 0; i <= degree; ++i) knots.push_back(n - degree);
    from = 0;
    to = n - degree;
  }
  const int spans = static_cast<int>(std::lround(to - from));
  const int count = spans * segments + (closed ? 0 : 1);
  for (int s = 0; s < count; ++s) {
    const double t = from + (to - from) * s / (spans * segments);
    // de Boor: the span k with knots[k] <= t < knots[k + 1], the last span at the end.
    int k = degree;
    while (k + 1 < static_cast<int>(c.size()) && knots[k + 1] <= t) ++k;
    std::vector<AcGeVector3d> d;
    for (int j = 0; j <= degree; ++j) d.push_back(c[j + k - degree].asVector());
    for (int r = 1; r <= degree; ++r)
      for (int j = degree; j >= r; --j) {
        const double denom = knots[j + 1 + k - r] - knots[j + k - degree];
        const double alpha = denom > 0 ? (t - knots[j + k - degree]) / denom : 0;
        d[j] = d[j - 1] * (1 - alpha) + d[j] * alpha;
      }
    out.push_back(AcGePoint3d::kOrigin + d[degree]);
  }
  return out;
}

// The curve as one piece per segment (zero-length lines kept, so piece i is parameter i).
struct SegmentCurve {
  std::vector<CurvePiece> segments;
  bool closed = false;

  CurvePath path() const {
    CurvePath p;
    p.closed = closed;
    for (const CurvePiece& s : segments)
      if (s.length() > 1e-12) p.pieces.push_back(s);
    return p;
  }
  double length() const {
    double total = 0;
    for (const CurvePiece& s : segments) total += s.length();
    return total;
  }
  bool split(double param, size_t& index, double& fraction) const {
    const double n = static_cast<double>(segments.size());
    if (segments.empty() || param < -1e-9 || param > n + 1e-9) return false;
    param = std::clamp(param, 0.0, n);
    index = std::min(static_cast<size_t>(std::floor(param)), segments.size() - 1);
    fraction = param - index;
    return true;
  }
  static AcGePoint3d at(const CurvePiece& s, double fraction) {
    return s.pointAt(s.startParam() + (s.endParam() - s.startParam()) * fraction);
  }
  Acad::ErrorStatus pointAtParam(double param, AcGePoint3d& point) const {
    size_t i = 0;
    double f = 0;
    if (!split(param, i, f)) return Acad::eInvalidInput;
    point = at(segments[i], f);
    return Acad::eOk;
  }
  Acad::ErrorStatus distAtParam(double param, double& dist) const {
    size_t i = 0;
    double f = 0;
    if (!split(param, i, f)) return Acad::eInvalidInput;
    dist = 0;
    for (size_t k = 0; k < i; ++k) dist += segments[k].length();
    dist += segments[i].length() * f;
    return Acad::eOk;
  }
  Acad::ErrorStatus paramAtDist(double dist, double& param) const {
    if (dist < -1e-9) return Acad::eInvalidInput;
    double walked = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
      const double l = segments[i].length();
      if (dist <= walked + l + 1e-9) {
        param = i + (l > 0 ? std::clamp((dist - walked) / l, 0.0, 1.0) : 0.0);
        return Acad::eOk;
      }
      walked += l;
    }
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus paramAtPoint(const AcGePoint3d& point, double& param) const {
    const double tol = std::max(AcGeContext::gTol.equalPoint(), 1e-9);
    for (size_t i = 0; i < segments.size(); ++i) {
      const CurvePiece& s = segments[i];
      const double l = s.length();
      if (l <= 1e-12) continue;
      const AcGePoint3d near = s.closestPointTo(point);
      if (near.distanceTo(point) > tol) continue;
      // Bisect the fraction whose point is nearest (pieces are monotone in arc length).
      double lo = 0, hi = 1;
      for (int k = 0; k < 60; ++k) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (at(s, a).distanceTo(near) < at(s, b).distanceTo(near))
          hi = b;
        else
          lo = a;
      }
      param = i + (lo + hi) / 2;
      return Acad::eOk;
    }
    return Acad::eInvalidInput;
  }
};

}  // namespace kvdb
