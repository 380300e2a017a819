// A side view of a member: the silhouette of its oriented section stretched over the length,
// with a line along the member for every section edge seen or hidden and a mark per hole.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "db/Conversions.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"
#include "generate/src/KvArcEdges.h"
#include "object/KvObject.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kTol = 0.01;

Adesk::UInt16 at(int i) { return static_cast<Adesk::UInt16>(i); }

bool isNoPoint(const AcGeVector3d& v) { return v.isEqualTo(AcGeVector3d::kZAxis); }

struct PartRange {
  double minX, maxX;
  int minI, maxI;
};

}  // namespace

int KvObject::Testa_ja_existe(KvGeratriz& g, AcGeVector3d v) {
  for (int i = 0; i < g.Qtd(); ++i) {
    if (std::fabs(g.GetVertex(at(i)).x - v.x) <= kTol) return i;
  }
  return -1;
}

void KvObject::administra_vetores(KvGeratriz& g, AcGeVector3d v, int kind) {
  if (isNoPoint(v)) return;
  const int i = Testa_ja_existe(g, v);
  if (i == -1) {
    g.Add(v, kind);
    return;
  }
  if (kind == 5) return;
  if (v.y > g.GetVertex(at(i)).y) g.Troca(v, kind, at(i));
}

// Each vertex's silhouette point (where an arc from it turns in X, else the vertex), the same
// with no point where no arc turns, each edge's circle and reach in X, and the outline's
// height: what every reader of the view would otherwise work out again for each vertex.
struct KvObject::Silhouette {
  std::vector<AcGeVector3d> point;
  std::vector<AcGeVector3d> turn;
  std::vector<AcGePoint3d> vertex;
  std::vector<double> bulge;
  // Per edge: a break between parts, the circle through its ends and midpoint (hasArc: one the
  // ray test reads; through: a true arc, as the readers of arc edges take it).
  std::vector<char> partBreak;
  std::vector<AcGeCircArc3d> arc;
  std::vector<AcGePoint3d> mid;
  std::vector<char> hasArc;
  std::vector<char> through;
  // Per true arc: whether it reaches its circle's farthest points in X.
  std::vector<kvarcs::ArcSides> sides;
  // Per edge, side by side for the ray test that reads them for every edge: its reach in X,
  // the highest it reaches in Y and what the test meets it as.
  enum EdgeKind : char { kNone, kLine, kArc };
  struct Reach {
    double lo, hi, highest;
    EdgeKind kind;
  };
  std::vector<Reach> reach;
  // Per edge, the silhouette point the ray test may rise to: none (NaN) after a marker.
  struct Peak {
    double x, y;
  };
  std::vector<Peak> peak;
  double ymin = 0, ymax = 0;

  // The silhouette point of vertex i (mode 1) or its turning point (mode 0), for any i.
  AcGeVector3d of(KvGeratriz& w, int i, int mode) const {
    if (i >= 0 && static_cast<size_t>(i) < point.size())
      return mode == 1 ? point[static_cast<size_t>(i)] : turn[static_cast<size_t>(i)];
    AcGeVector3d v;
    KvObject::Aresta_Arco(w, i, v, mode);
    return v;
  }
};

namespace {

// What a side view works with besides its silhouette.
struct SideViewBuffers {
  KvObject::Silhouette seen;
  std::vector<PartRange> parts, sorted;
  std::vector<bool> taken;
  std::vector<std::pair<double, double>> merged;
  std::vector<double> outlineX;
};

// Bound by a call, not inline: the compiler would otherwise look a module's thread-local data
// up again at each use.
[[gnu::noinline]] SideViewBuffers& sideViewBuffers() {
  thread_local SideViewBuffers kept;
  return kept;
}

void silhouetteOf(KvGeratriz& w, KvObject::Silhouette& out) {
  using Silhouette = KvObject::Silhouette;
  const int n = w.Qtd();
  const size_t un = static_cast<size_t>(n);
  const double tol = AcGeContext::gTol.equalPoint();
  out.point.resize(un + 1);
  out.turn.resize(un + 1);
  out.vertex.resize(un + 1);
  out.bulge.resize(un + 1);
  out.partBreak.assign(un, 0);
  out.arc.resize(un);
  out.mid.resize(un);
  out.hasArc.assign(un, 0);
  out.through.assign(un, 0);
  out.sides.assign(un, kvarcs::ArcSides());
  out.reach.assign(un, Silhouette::Reach{0.0, 0.0, 0.0, Silhouette::kNone});
  for (int i = 0; i <= n; ++i) {
    out.vertex[static_cast<size_t>(i)] = AcGePoint3d::kOrigin + w.GetVertex(at(i));
    out.bulge[static_cast<size_t>(i)] = w.GetBulge(at(i));
  }
  for (size_t i = 0; i < un; ++i) {
    const double b = out.bulge[i];
    out.partBreak[i] = KvObject::Bulge_6000(b) == 1;
    if (i + 1 >= un) continue;
    const AcGePoint3d& p1 = out.vertex[i];
    const AcGePoint3d& p2 = out.vertex[i + 1];
    Silhouette::Reach& reach = out.reach[i];
    reach = {std::min(p1.x, p2.x), std::max(p1.x, p2.x), std::max(p1.y, p2.y),
             !out.partBreak[i] && b == 0.0 ? Silhouette::kLine : Silhouette::kNone};
    if (b == 0.0) continue;
    AcGePoint3d& m = out.mid[i];
    KvObject::MidArco(p1, p2, b, m);
    if ((m - p1).isParallelTo(p2 - m)) continue;
    AcGeCircArc3d& arc = out.arc[i];
    arc.set(p1, m, p2);
    out.hasArc[i] = !out.partBreak[i];
    if (out.hasArc[i]) reach.kind = Silhouette::kArc;
    out.through[i] =
        !p1.isEqualTo(p2) && !p1.isEqualTo(m) && !m.isEqualTo(p2) && arc.radius() > 0.0;
    if (out.through[i]) out.sides[i] = kvarcs::sidesOf(arc);
    const double cx = arc.center().x, radius = arc.radius();
    reach.lo = cx - radius;
    reach.hi = cx + radius;
    reach.highest = arc.center().y + radius;
  }
  for (int i = 0; i <= n; ++i) {
    const size_t ui = static_cast<size_t>(i);
    // Where no arc turns, the silhouette point is the vertex itself.
    AcGeVector3d& turn = out.turn[ui];
    int first = 0, last = 0;
    w.PosLimits(i, first, last);
    if (i + 1 < n && i != last) {
      // The edge to the next node, as worked out above.
      const double b = out.bulge[ui];
      if (!(std::fabs(b) >= tol && std::fabs(b) < 5000.0 &&
            !out.vertex[ui].isEqualTo(out.vertex[ui + 1]) && out.through[ui] &&
            kvarcs::turnOf(out.arc[ui], out.sides[ui], out.vertex[ui], out.vertex[ui + 1], turn)))
        turn = AcGeVector3d::kZAxis;
    } else {
      KvObject::Aresta_Arco(w, i, turn, 0);
    }
    out.point[ui] = isNoPoint(turn) ? w.GetVertex(at(i)) : turn;
  }
  out.peak.resize(un);
  for (size_t i = 0; i < un; ++i) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    out.peak[i] = out.bulge[i] >= 5000.0 ? Silhouette::Peak{none, none}
                                         : Silhouette::Peak{out.point[i].x, out.point[i].y};
  }
  out.ymin = out.ymax = out.vertex[0].y;
  for (int i = 0; i <= n; ++i) {
    out.ymin = std::min(out.ymin, out.vertex[static_cast<size_t>(i)].y);
    out.ymax = std::max(out.ymax, out.vertex[static_cast<size_t>(i)].y);
  }
}

}  // namespace

int KvObject::Testa_Top(KvGeratriz& w, int a) const {
  Silhouette data;
  silhouetteOf(w, data);
  return Testa_Top(w, a, data);
}

int KvObject::Testa_Top(KvGeratriz& w, int a, const Silhouette& data) const {
  assertReadEnabled();
  const int n = w.Qtd();
  const double tol = AcGeContext::gTol.equalPoint();
  const AcGeVector3d r = data.of(w, a, 1);
  double highest = r.y;
  for (int q = 0; q + 1 < n; ++q) {
    const Silhouette::Peak& p = data.peak[static_cast<size_t>(q)];
    if (std::fabs(p.x - r.x) <= kTol && p.y > highest) {
      highest = p.y;
      a = q;
    }
  }
  const double h = 2.0 * (data.ymax - data.ymin);
  const AcGeVector3d va = w.GetVertex(at(a));

  const AcGeVector3d e = data.of(w, a, 0);
  int acute = 0;
  AcGePoint3d t(va.x, va.y, 0.0);
  if (VertexBulge(w, a, 0) == 1) {
    const AcGeVector3d s = data.of(w, a, 1);
    t.set(s.x, s.y, 0.0);
    if (isNoPoint(e)) {
      int first = 0, last = 0;
      w.PosLimits(a, first, last);
      const int prev = a == first ? last - 1 : a - 1;
      const int next = a == last ? first + 1 : a + 1;
      const AcGeVector3d u = w.GetVertex(at(prev)) - va;
      const AcGeVector3d x = w.GetVertex(at(next)) - va;
      if (x.angleTo(u) < kPi / 2.0 || (std::fabs(u.x) <= kTol && va.y > u.y) ||
          (std::fabs(x.x) <= kTol && va.y > x.y))
        acute = 1;
    }
  }
  const AcGePoint3d top = t + AcGeVector3d(0, h, 0);
  auto onRay = [&](const AcGePoint3d& p) {
    return std::fabs(p.x - t.x) <= tol && p.y >= std::min(t.y, top.y) - tol &&
           p.y <= std::max(t.y, top.y) + tol;
  };

  // An edge whose reach in X stays clear of the ray cannot meet it (the margin is far above
  // the intersections' own tolerance).
  const double margin = 1e-6 + 1e-9 * std::fabs(t.x);
  auto clear = [&](double lo, double hi) { return t.x < lo - margin || t.x > hi + margin; };
  // Nor can an edge wholly below the foot of the ray.
  const double below = t.y - (1e-6 + 1e-9 * std::fabs(t.y));
  int hits = 0, seen = 0;
  for (int s = 0; s + 1 < n; ++s) {
    const size_t us = static_cast<size_t>(s);
    const Silhouette::Reach& reach = data.reach[us];
    if (reach.kind == Silhouette::kNone || clear(reach.lo, reach.hi) || reach.highest < below)
      continue;
    const AcGePoint3d& p1 = data.vertex[us];
    const AcGePoint3d& p2 = data.vertex[us + 1];
    AcGePoint3d hit;
    bool found = false;
    if (reach.kind == Silhouette::kArc) {
      if (a == s || a == s + 1) continue;
      const AcGeCircArc3d& arc = data.arc[us];
      int num = 0;
      AcGePoint3d h1, h2;
      if (arc.intersectWith(AcGeLine3d(t, AcGeVector3d::kYAxis), num, h1, h2)) {
        if (num >= 1 && onRay(h1)) {
          hit = h1;
          found = true;
        } else if (num == 2 && onRay(h2)) {
          hit = h2;
          found = true;
        }
      }
    } else {
      ads_point f1 = {p1.x, p1.y, 0}, t1 = {p2.x, p2.y, 0}, f2 = {t.x, t.y, 0},
                t2 = {top.x, top.y, 0}, res;
      if (acdbInters(f1, t1, f2, t2, 1, res) == RTNORM) {
        hit.set(res[0], res[1], 0.0);
        found = true;
      }
    }
    if (!found) continue;
    ++hits;
    if (std::fabs(hit.y - va.y) > kTol && std::fabs(hit.x - p1.x) > kTol &&
        std::fabs(hit.x - p2.x) > kTol) {
      seen = 0;
      break;
    }
    seen = 1;
  }
  int result = seen;
  const AcGeVector3d e2 = data.of(w, a, 0);
  if (hits == 0) result = !isNoPoint(e2) || acute == 1 ? 1 : 0;
  if (result == 1 && isNoPoint(e2) && acute == 0 && VertexBulge(w, a, 0) == 1) result = 0;
  return result;
}

void KvObject::gera_Vista(KvGeratriz& w, KvGeratriz& o, KvGeratriz& l, KvFuro& h) {
  assertReadEnabled();
  const int n = w.Qtd();
  if (n == 0) return;

  // Kept between views, so that a view reuses the buffers of the one before.
  SideViewBuffers& buffers = sideViewBuffers();
  Silhouette& seen = buffers.seen;
  silhouetteOf(w, seen);
  // What VertexBulge(w, i, 1) and Bulge_6000 say of a node, read from the silhouette's figures.
  auto isArc = [](double b) { return std::fabs(b) > 0.0 && std::fabs(b) < 5000.0; };
  auto touchesArc = [&](int i) {
    if (i < 0 || static_cast<size_t>(i) >= seen.bulge.size()) return VertexBulge(w, i, 1) == 1;
    const size_t ui = static_cast<size_t>(i);
    return isArc(seen.bulge[ui]) || (i >= 1 && isArc(seen.bulge[ui - 1]));
  };
  auto breaksPart = [&](int i, double b) {
    return i >= 0 && static_cast<size_t>(i) < seen.partBreak.size()
               ? seen.partBreak[static_cast<size_t>(i)] != 0
               : Bulge_6000(b) == 1;
  };

  // Extent in X of each part of the section.
  std::vector<PartRange>& parts = buffers.parts;
  parts.clear();
  for (int s = 0; s < n - 1;) {
    PartRange p{w.GetVertex(at(s)).x, w.GetVertex(at(s)).x, s, s};
    int i = s;
    for (; i < n - 1; ++i) {
      const double b = w.GetBulge(at(i));
      double x = w.GetVertex(at(i)).x;
      int flag = 0;
      if (b != 0.0 && std::fabs(b) < 1000.0) {
        const size_t ui = static_cast<size_t>(i);
        if (seen.through[ui])
          kvarcs::xtremeOf(w, i, seen.vertex[ui], seen.mid[ui], seen.vertex[ui + 1], seen.arc[ui],
                           &seen.sides[ui], flag, x);
      }
      if (p.minX > x + kTol) {
        p.minX = x;
        p.minI = i + flag;
      }
      if (x > p.maxX + kTol) {
        p.maxX = x;
        p.maxI = i;
      }
      if (breaksPart(i, b)) break;
    }
    if (p.maxI == s) {
      int first = 0, last = 0;
      w.PosLimits(s, first, last);
      p.maxI = last;
    }
    parts.push_back(p);
    s = i + 1;
  }

  std::vector<PartRange>& sorted = buffers.sorted;
  std::vector<bool>& taken = buffers.taken;
  sorted.clear();
  taken.assign(parts.size(), false);
  for (size_t k = 0; k < parts.size(); ++k) {
    int best = -1;
    for (size_t j = 0; j < parts.size(); ++j) {
      if (!taken[j] && (best < 0 || parts[j].minX <= parts[best].minX)) best = static_cast<int>(j);
    }
    taken[best] = true;
    sorted.push_back(parts[best]);
  }

  std::vector<std::pair<double, double>>& merged = buffers.merged;
  merged.clear();
  for (const PartRange& p : sorted) {
    if (merged.empty() || p.minX > merged.back().second + kTol)
      merged.push_back({p.minX, p.maxX});
    else
      merged.back().second = std::max(merged.back().second, p.maxX);
  }
  const double len = m_comprimento;
  for (const auto& r : merged) {
    o.Add(AcGeVector3d(r.first, 0, 0), 0);
    o.Add(AcGeVector3d(r.first, len, 0), 0);
    o.Add(AcGeVector3d(r.second, len, 0), 0);
    o.Add(AcGeVector3d(r.second, 0, 0), 0);
    o.Add(AcGeVector3d(r.first, 0, 0), merged.size() > 1 ? 6000.0 : 0.0);
  }
  o.Add(AcGeVector3d(w.GetRefOrigin().x, 0, 0), w.GetBulge(at(n)));
  // The outline is complete here: whether a point lies on one of its lines along the member is
  // asked for every vertex, so its Xs are read once.
  std::vector<double>& outlineX = buffers.outlineX;
  outlineX.resize(static_cast<size_t>(o.Qtd()));
  for (int i = 0; i < o.Qtd(); ++i) outlineX[static_cast<size_t>(i)] = o.GetVertex(at(i)).x;
  auto onOutline = [&](const AcGeVector3d& v) {
    return std::any_of(outlineX.begin(), outlineX.end(),
                       [&](double x) { return std::fabs(x - v.x) <= kTol; });
  };

  // Edges seen from the viewing side, walking each part round its top.
  for (const PartRange& p : sorted) {
    const int lft = p.minI, rgt = p.maxI;
    int t = 0, last = 0;
    w.PosLimits(lft, t, last);
    const int o2 = last;
    double ymin = seen.vertex[static_cast<size_t>(t)].y, ymax = ymin;
    int bottom = 0, top = 0;
    for (int i = t; i <= o2; ++i) {
      const double y = seen.vertex[static_cast<size_t>(i)].y;
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
      if (i != lft && i != rgt) {
        if (std::fabs(y - ymin) <= kTol) bottom = i;
        if (std::fabs(y - ymax) <= kTol) top = i;
      }
    }
    int l0 = lft == o2 ? t : lft;
    if (bottom == o2) bottom = t;
    if (top == o2) top = t;
    const int votes = (l0 <= top) + (top <= rgt) + (rgt <= bottom || rgt == o2) + (bottom <= l0);
    const int dir = votes >= 3 ? 1 : -1;
    int f = rgt + dir;
    if (f > o2) f = t;
    if (f < t) f = o2;
    if (f == l0) f -= dir;
    int b = l0;
    // The walk meets its stop within one round of the part.
    for (int guard = 0; b != f && f >= t && f <= o2 && guard <= 2 * (o2 - t + 2); ++guard) {
      const AcGeVector3d vb = w.GetVertex(at(b));
      if (!touchesArc(b) && !onOutline(vb) && Testa_Top(w, b, seen) == 1)
        administra_vetores(l, vb, 2);
      const double bb = w.GetBulge(at(b));
      if (bb != 0.0 && !breaksPart(b, bb)) {
        const AcGeVector3d s = seen.of(w, b, 1);
        if (!onOutline(s) && Testa_Top(w, b, seen) == 1) administra_vetores(l, s, 2);
      }
      b += dir;
      if (b > o2) b = t;
      if (b < t) b = o2;
    }
  }

  // Edges behind material.
  for (int i = 0; i < n; ++i) {
    AcGeVector3d v = w.GetVertex(at(i));
    int u = touchesArc(i) ? 1 : 0;
    const double b = w.GetBulge(at(i));
    if (b != 0.0 && !breaksPart(i, b)) {
      v = seen.turn[static_cast<size_t>(i)];
      if (!isNoPoint(v)) u = 0;
    }
    if (u == 0 && !onOutline(v) && Testa_ja_existe(l, v) == -1) l.Add(v, 1);
  }
  const double y0 = o.GetVertex(0).y;
  for (int i = 0; i < l.Qtd(); ++i) {
    AcGeVector3d v = l.GetVertex(at(i));
    v.y = y0;
    l.Troca(v, l.GetBulge(at(i)), at(i));
  }

  for (int k = 0; k < h.Qtd(); ++k) {
    const AcGeVector3d p = h.getIni(k), q = h.getFim(k);
    if (std::fabs(p.x - q.x) < kTol) {
      if (std::fabs(p.y - q.y) < kTol) continue;
      AcArray<AcGeVector3d> hits;
      AcGeLine2d axis(AcGePoint2d(p.x, p.y), AcGePoint2d(q.x, q.y));
      InterceptaLinhas(axis, hits, &w);
      // A hole whose axis misses the section has no face to show on.
      if (hits.isEmpty()) continue;
      double top = hits[0].y;
      for (int j = 1; j < hits.length(); ++j) top = std::max(top, hits[j].y);
      if (std::fabs(p.y - top) < kTol)
        l.Add(AcGeVector3d(p.x, p.z, k), 5);
      else if (std::fabs(q.y - top) < kTol)
        l.Add(AcGeVector3d(q.x, q.z, k), 5);
    } else if (std::fabs(p.y - q.y) < kTol) {
      l.Add(AcGeVector3d(p.x, p.z, k), 7);
      l.Add(AcGeVector3d(q.x, q.z, k), 7);
    }
  }
}

namespace {

// Extent of the straight edges of a list, or of its arcs and circles when it has none.
bool outlineExtent(const KvObjectArray<KvVector>* list, AcGePoint3d& mn, AcGePoint3d& mx) {
  bool any = false;
  auto take = [&](const AcGePoint3d& p) {
    if (!any) {
      mn = mx = p;
      any = true;
      return;
    }
    mn.set(std::min(mn.x, p.x), std::min(mn.y, p.y), 0);
    mx.set(std::max(mx.x, p.x), std::max(mx.y, p.y), 0);
  };
  if (list == nullptr) return false;
  for (const Node<KvVector>* n = list->getNode(0); n != nullptr; n = list->nextNode(n)) {
    const KvVector& v = *n->element;
    if (v.type() == kKvHiddenEdge || v.type() == kKvVisibleEdge) {
      take(v.startPoint());
      take(v.endPoint());
    }
  }
  if (any) return true;
  for (const Node<KvVector>* n = list->getNode(0); n != nullptr; n = list->nextNode(n)) {
    const KvVector& v = *n->element;
    if (v.type() == kKvCircle) {
      const AcGeVector3d r(v.radius(), v.radius(), 0);
      take(v.midPoint() - r);
      take(v.midPoint() + r);
    } else if (v.type() == kKvArc || v.type() == kKvHiddenArc) {
      take(v.startPoint());
      take(v.endPoint());
      if ((v.midPoint() - v.startPoint()).isParallelTo(v.endPoint() - v.midPoint())) continue;
      const AcGeCircArc3d arc(v.startPoint(), v.midPoint(), v.endPoint());
      const AcGePoint3d c = arc.center();
      const double r = arc.radius();
      const AcGeVector3d dirs[4] = {AcGeVector3d(r, 0, 0), AcGeVector3d(-r, 0, 0),
                                    AcGeVector3d(0, r, 0), AcGeVector3d(0, -r, 0)};
      for (const AcGeVector3d& d : dirs) {
        if (arc.isOn(c + d)) take(c + d);
      }
    }
  }
  return any;
}

}  // namespace

double KvObject::GetMinX(KvVistas) const {
  assertReadEnabled();
  AcGePoint3d mn, mx;
  return outlineExtent(currentVertexList(VistaIndefinida), mn, mx) ? mn.x : 0.0;
}

double KvObject::GetMaxX(KvVistas) const {
  assertReadEnabled();
  AcGePoint3d mn, mx;
  return outlineExtent(currentVertexList(VistaIndefinida), mn, mx) ? mx.x : 0.0;
}

double KvObject::GetMinY(KvVistas) const {
  assertReadEnabled();
  AcGePoint3d mn, mx;
  return outlineExtent(currentVertexList(VistaIndefinida), mn, mx) ? mn.y : 0.0;
}

double KvObject::GetMaxY(KvVistas) const {
  assertReadEnabled();
  AcGePoint3d mn, mx;
  return outlineExtent(currentVertexList(VistaIndefinida), mn, mx) ? mx.y : 0.0;
}

void KvObject::RegistraCorte(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side) {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2) return;
  AcGePoint3d a = p1, b = p2, s = side;
  unscaleRef(a);
  unscaleRef(b);
  unscaleRef(s);
  AcGePlane plane(a, b, a + AcGeVector3d(0, 0, 1));
  AcGeMatrix3d m;
  vistaToSecaoXForm(m);
  plane.transformBy(m);
  s.transformBy(m);
  m_planosCorte->Add(plane, s);
}
