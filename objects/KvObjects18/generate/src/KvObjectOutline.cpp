// Summaries of a member's drawn outline: corners, the outline as one chain, the members its
// edges touch, the extent of its section, line crossings and points ordered along a line.
#include <algorithm>
#include <cmath>
#include <vector>

#include "KvGelib18/KvGeOutline.h"
#include "core/Resbuf.h"
#include "db/EntityLists.h"
#include "drawing/KvAppend.h"
#include "ed/Selection.h"
#include "object/KvObject.h"

namespace {

// Reads geometry back out of a member for callers that need points rather than drawn edges.
// Corners, the chained outline and the touched objects come from the current vertex list, which
// vectorsOf copies first. The section extent comes from m_geratriz, and line crossings from
// whatever outline the caller passes. Results travel through reference arguments, and no method
// here assigns a field of the member. The methods do not call one another, so they need no order
// among themselves.
const double kTol = 0.01;

// Vertex positions are 16 bits wide, so an index must stay below 65536; 65536 itself would wrap to
// 0.
Adesk::UInt16 at(int i) { return static_cast<Adesk::UInt16>(i); }

// Copies the elements, so callers can index them and compare pairs freely. A null list gives an
// empty vector, which spares callers a null check of their own.
std::vector<KvVector> vectorsOf(const KvObjectArray<KvVector>* list) {
  std::vector<KvVector> out;
  if (list == nullptr) return out;
  for (const Node<KvVector>* n = list->getNode(0); n != nullptr; n = list->nextNode(n))
    out.push_back(*n->element);
  return out;
}

}  // namespace

// Works on drawing axes, without undoing the member's rotation; GetCornersOf does that. An empty
// list leaves all four arguments as they were.
void KvObject::GetCorners(AcGePoint3d& lt, AcGePoint3d& lb, AcGePoint3d& rt, AcGePoint3d& rb) {
  assertReadEnabled();
  const std::vector<KvVector> list = vectorsOf(currentVertexList(VistaIndefinida));
  if (list.empty()) return;
  lt = lb = rt = rb = list.front().startPoint();
  // Each corner over the whole list, in this order.
  auto sweep = [&](AcGePoint3d& c, auto better) {
    for (const KvVector& v : list) {
      if (v.type() == kKvAxisLine) continue;
      if (better(v.startPoint(), c)) c = v.startPoint();
      if (better(v.endPoint(), c)) c = v.endPoint();
    }
  };
  sweep(lt, [](const AcGePoint3d& q, const AcGePoint3d& c) {
    // A point replaces the corner only if it is no worse in both X and Y, within kTol. From (0,0),
    // the point (0,10) is taken as left top, but (5,10) is then refused because 5 is not below
    // 0.01.
    return q.x < c.x + kTol && q.y > c.y - kTol;
  });
  sweep(rt, [](const AcGePoint3d& q, const AcGePoint3d& c) {
    return q.x > c.x - kTol && q.y > c.y - kTol;
  });
  sweep(lb, [](const AcGePoint3d& q, const AcGePoint3d& c) {
    return q.x < c.x + kTol && q.y < c.y + kTol;
  });
  sweep(rb, [](const AcGePoint3d& q, const AcGePoint3d& c) {
    return q.x > c.x - kTol && q.y < c.y + kTol;
  });
}

// Turns the visible straight edges into the member's own axes, boxes them there, and turns the box
// back. Boxing in drawing axes would give too large a box for a slanted member.
void KvObject::GetCornersOf(AcGePoint3d& lt, AcGePoint3d& lb, AcGePoint3d& rt,
                            AcGePoint3d& rb) const {
  assertReadEnabled();
  const double ang = m_vista == Secao ? m_angleSecao : m_angleVista;
  // Both turns pivot on m_startPoint, so the second exactly undoes the first.
  const AcGeMatrix3d toMember = AcGeMatrix3d::rotation(-ang, AcGeVector3d::kZAxis, m_startPoint);
  const AcGeMatrix3d back = AcGeMatrix3d::rotation(ang, AcGeVector3d::kZAxis, m_startPoint);
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const KvVector& v : vectorsOf(currentVertexList(VistaIndefinida))) {
    if (v.type() != kKvVisibleEdge) continue;
    for (AcGePoint3d p : {v.startPoint(), v.endPoint()}) {
      p.transformBy(toMember);
      // The first point seeds the box; starting from the zeros would pull the drawing origin into
      // it.
      if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
      }
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  }
  // Without a visible straight edge there is no box to take corners from.
  if (!any) return;
  AcGePoint3d c[4] = {AcGePoint3d(x0, y0, 0), AcGePoint3d(x0, y1, 0), AcGePoint3d(x1, y1, 0),
                      AcGePoint3d(x1, y0, 0)};
  double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
  for (int i = 0; i < 4; ++i) {
    c[i].transformBy(back);
    if (i == 0) {
      bx0 = bx1 = c[i].x;
      by0 = by1 = c[i].y;
    }
    bx0 = std::min(bx0, c[i].x);
    bx1 = std::max(bx1, c[i].x);
    by0 = std::min(by0, c[i].y);
    by1 = std::max(by1, c[i].y);
  }
  // Turning back leaves rounding differences, so corners level with each other are matched by
  // tolerance, not equality.
  const double tol = AcGeContext::gTol.equalPoint();
  std::vector<int> bottom, right, top, left;
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(c[i].y - by0) <= tol) bottom.push_back(i);
    if (std::fabs(c[i].x - bx1) <= tol) right.push_back(i);
    if (std::fabs(c[i].y - by1) <= tol) top.push_back(i);
    if (std::fabs(c[i].x - bx0) <= tol) left.push_back(i);
  }
  // A slanted box has one corner at each extreme. A 10 by 4 box turned 30 degrees about its corner
  // (0,0) gives lb (0,0), lt (-2,3.46), rt (6.66,8.46) and rb (8.66,5).
  if (bottom.size() == 1 && right.size() == 1 && top.size() == 1 && left.size() == 1) {
    lt = c[left[0]];
    lb = c[bottom[0]];
    rt = c[top[0]];
    rb = c[right[0]];
  } else if (bottom.size() == 2 && top.size() == 2) {
    // A box square to the drawing axes has two corners at the bottom and two at the top, so X
    // decides left from right. A box with no height in the drawing puts all four in both sets, and
    // the arguments stay unchanged.
    auto byX = [&](std::vector<int>& s) {
      if (c[s[0]].x > c[s[1]].x) std::swap(s[0], s[1]);
    };
    byX(bottom);
    byX(top);
    lb = c[bottom[0]];
    rb = c[bottom[1]];
    lt = c[top[0]];
    rt = c[top[1]];
  }
}

// Adds to chain without clearing it. Arcs contribute only their end points, and a closed square
// yields five points, the first repeated at the end.
void KvObject::AlinhaVertexes(AcArray<AcGePoint3d>& chain) const {
  assertReadEnabled();
  const std::vector<KvVector> list = vectorsOf(currentVertexList(VistaIndefinida));
  auto near = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) <= kTol; };
  auto edge = [](const KvVector& v) { return v.type() == kKvVisibleEdge || v.type() == kKvArc; };
  // Edges with both ends meeting another vector, of whatever type. They choose where the chain
  // starts and how many edges it aims for.
  std::vector<size_t> connected;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!edge(list[i])) continue;
    bool s = false, e = false;
    for (size_t j = 0; j < list.size(); ++j) {
      if (j == i) continue;
      const KvVector& o = list[j];
      s = s || near(list[i].startPoint(), o.startPoint()) ||
          near(list[i].startPoint(), o.endPoint());
      e = e || near(list[i].endPoint(), o.startPoint()) || near(list[i].endPoint(), o.endPoint());
    }
    if (s && e) connected.push_back(i);
  }
  if (connected.empty()) return;
  std::vector<bool> used(list.size(), false);
  const KvVector& first = list[connected.front()];
  chain.append(first.startPoint());
  chain.append(first.endPoint());
  used[connected.front()] = true;
  size_t nUsed = 1;
  bool appended = true;
  // The chain grows only at its tail. A pass that adds nothing ends the loop, otherwise a gap in
  // the outline would keep it running forever.
  while (nUsed < connected.size() && appended) {
    appended = false;
    for (size_t i = 0; i < list.size(); ++i) {
      if (used[i] || !edge(list[i])) continue;
      // Read again for each edge, so one pass can add several edges when they are listed in order.
      const AcGePoint3d lastPt = chain[chain.length() - 1];
      if (near(list[i].startPoint(), lastPt))
        chain.append(list[i].endPoint());
      else if (near(list[i].endPoint(), lastPt))
        chain.append(list[i].startPoint());
      else
        continue;
      used[i] = true;
      ++nUsed;
      appended = true;
    }
  }
}

// Runs a fence selection along each visible straight edge and keeps the KvObjects it meets. The
// member itself is not filtered out.
int KvObject::GetInterceptedObjects(AcArray<AcDbObjectId>& ids) {
  assertReadEnabled();
  for (const KvVector& v : vectorsOf(currentVertexList(VistaIndefinida))) {
    if (v.type() != kKvVisibleEdge) continue;
    const ads_point a = {v.startPoint().x, v.startPoint().y, v.startPoint().z};
    const ads_point b = {v.endPoint().x, v.endPoint().y, v.endPoint().z};
    resbuf* fence = acutBuildList(RT3DPOINT, a, RT3DPOINT, b, 0);
    ads_name ss;
    if (fence != nullptr && acedSSGet(L"F", fence, nullptr, nullptr, ss) == RTNORM) {
      Adesk::Int32 n = 0;
      acedSSLength(ss, &n);
      for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name en;
        AcDbObjectId id;
        if (acedSSName(ss, i, en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk) continue;
        // Neighbours often meet several edges, so an id already held is skipped before its type is
        // tested.
        if (!ids.contains(id) && IsKvObject(en) == 1) ids.append(id);
      }
      // AutoCAD allows only a limited number of open selection sets, so each is released before
      // the next edge.
      acedSSFree(ss);
    }
    acutRelRb(fence);
  }
  // ids is not cleared on entry, so ids the caller passed in also make this 1.
  return ids.isEmpty() ? 0 : 1;
}

// Extent of the section's vertices relative to its reference origin; the bulge of an arc between
// them is not counted. Note that maxY comes before minY in the arguments.
int KvObject::LimitsGeratriz(double& minX, double& maxX, double& maxY, double& minY) {
  assertReadEnabled();
  const int n = m_geratriz->Qtd();
  // Returns 1 here too, with the arguments untouched, so the result does not tell an empty section
  // apart.
  if (n == 0) return 1;
  minX = maxX = m_geratriz->GetVertex(0).x;
  minY = maxY = m_geratriz->GetVertex(0).y;
  for (int i = 1; i < n; ++i) {
    const AcGeVector3d& v = m_geratriz->GetVertex(at(i));
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  const AcGeVector3d& r = m_geratriz->GetRefOrigin();
  // With X from 10 to 110 and the origin at 60, the result is -50 to 50.
  minX -= r.x;
  maxX -= r.x;
  maxY -= r.y;
  minY -= r.y;
  return 1;
}

// Intersects the line with each part of the outline separately; joined in one run, the end of one
// part would gain a false edge to the start of the next.
void KvObject::InterceptaLinhas(AcGeLinearEnt2d& line, AcArray<AcGeVector3d>& points,
                                KvGeratriz* outline) {
  if (outline == nullptr) return;
  const int n = outline->Qtd();
  AcArray<AcGePoint2d> pts, hits;
  AcArray<double> bulges;
  for (int i = 0; i < n; ++i) {
    const AcGeVector3d& v = outline->GetVertex(at(i));
    const double b = outline->GetBulge(at(i));
    const bool marker = Bulge_6000(b) == 1;
    pts.append(AcGePoint2d(v.x, v.y));
    if (!marker && i != n - 1) {
      // Outlines store bulges times 127, so a stored 127 becomes 1, a half circle.
      bulges.append(b / 127.0);
      continue;
    }
    // The node closing a part keeps its point, so a closed part stays closed.
    bulges.append(marker ? 0.0 : b / 127.0);
    intersectWith2dFence(line, pts, bulges, hits);
    pts.setLogicalLength(0);
    bulges.setLogicalLength(0);
  }
  for (int i = 0; i < hits.length(); ++i) points.append(AcGeVector3d(hits[i].x, hits[i].y, 0));
}

// Orders points along a line through origin, running against direction. With origin 0, direction
// +X and points at -3, 2, 5 and -1, the result is 5, 2, -1, -3.
void KvObject::AlinhaArray(AcArray<AcGeVector3d>& points, AcGeVector3d origin,
                           AcGeVector3d direction) {
  assertWriteEnabled();
  std::vector<AcGeVector3d> work;
  for (int i = 0; i < points.length(); ++i) work.push_back(points[i]);
  points.setLogicalLength(0);
  std::vector<AcGeVector3d> nearSide, farSide;
  // Too short a direction gives no sides, so all points are simply sorted nearest first.
  const bool directed = direction.length() >= 0.01;
  const AcGeVector3d unit = directed ? direction.normal() : direction;
  while (!work.empty()) {
    bool moved = false;
    size_t best = 0;
    for (size_t i = 0; i < work.size(); ++i) {
      const AcGeVector3d toOrigin = origin - work[i];
      // A point stays on the near side if going from it to origin follows direction. A point on
      // origin has no direction to compare and stays there too.
      if (directed && !toOrigin.isZeroLength() && (toOrigin.normal() - unit).length() >= 0.01) {
        farSide.push_back(work[i]);
        work.erase(work.begin() + static_cast<long>(i));
        moved = true;
        break;
      }
      if ((work[i] - origin).length() <= (work[best] - origin).length()) best = i;
    }
    // Erasing shifted the indices, so the scan restarts; a nearest point is taken only once no
    // far-side point remains in work.
    if (moved) continue;
    nearSide.push_back(work[best]);
    work.erase(work.begin() + static_cast<long>(best));
  }
  // Far points go out farthest first, so the sequence runs in towards origin and the near points
  // then carry it on outwards.
  while (!farSide.empty()) {
    size_t best = 0;
    for (size_t i = 0; i < farSide.size(); ++i) {
      if ((farSide[i] - origin).length() >= (farSide[best] - origin).length()) best = i;
    }
    points.append(farSide[best]);
    farSide.erase(farSide.begin() + static_cast<long>(best));
  }
  for (const AcGeVector3d& p : nearSide) points.append(p);
}
