// Generating outline of a section.
#include "types/KvGeratriz.h"

#include <algorithm>
#include <cmath>

#include "drawing/KvGeomUtils.h"

namespace {

bool isRefOrigin(double bulge) { return std::fabs(bulge) == 5000.0; }
bool isLimitMarker(double bulge) { return bulge >= 6000.0 && bulge < 7000.0; }

}  // namespace

KvGeratriz::KvGeratriz(const KvGeratriz& src) { *this = src; }

AcGeVector3d& KvGeratriz::nowhere() {
  // Reset on every miss, so a stray write never shows up in a later read.
  static AcGeVector3d missing;
  missing = AcGeVector3d();
  return missing;
}

void KvGeratriz::relink(size_t from) {
  const size_t n = m_nodes.size();
  for (size_t i = from; i < n; ++i) m_nodes[i].next = i + 1 < n ? &m_nodes[i + 1] : nullptr;
}

void KvGeratriz::Clear() {
  m_nodes.clear();
  m_Qtd = 0;
  m_partsValid = false;
}

void KvGeratriz::indexAllParts() const {
  if (m_nodes.empty()) return;
  // As a walk from the head finds them: first, the node after the last limit marker before
  // the position; last, the first marker at or after it, or the last counted node.
  const int n = std::min<int>(m_Qtd, static_cast<int>(m_nodes.size()));
  m_partFirst.resize(static_cast<size_t>(n));
  m_partLast.resize(static_cast<size_t>(n));
  int first = 0;
  for (int i = 0; i < n; ++i) {
    m_partFirst[static_cast<size_t>(i)] = first;
    if (isLimitMarker(m_nodes[static_cast<size_t>(i)].bulge)) first = i + 1;
  }
  m_firstPastEnd = first;
  int last = n - 1;
  for (int i = n - 1; i >= 0; --i) {
    if (isLimitMarker(m_nodes[static_cast<size_t>(i)].bulge)) last = i;
    m_partLast[static_cast<size_t>(i)] = last;
  }
  m_partsValid = true;
}

void KvGeratriz::Add(const AcGeVector3d& vertex, double bulge) {
  // Made first: the vertex may be one of this outline's own.
  const NoGeratriz node(vertex, bulge);
  const NoGeratriz* before = m_nodes.empty() ? nullptr : m_nodes.data();
  m_nodes.push_back(node);
  // Moved nodes are linked again from the first, else only the one before the new one.
  relink(m_nodes.data() != before || m_nodes.size() < 2 ? 0 : m_nodes.size() - 2);
  m_partsValid = false;
  if (!isRefOrigin(bulge)) ++m_Qtd;
}

void KvGeratriz::AddAt(Adesk::UInt16 pos, const AcGeVector3d& vertex, double bulge) {
  if (pos >= m_Qtd || m_nodes.empty()) {
    Add(vertex, bulge);
    return;
  }
  const NoGeratriz node(vertex, bulge);
  m_nodes.insert(m_nodes.begin() + pos, node);
  relink(0);
  ++m_Qtd;
  m_partsValid = false;
}

void KvGeratriz::Troca(const AcGeVector3d& vertex, double bulge, Adesk::UInt16 pos) {
  if (pos >= m_nodes.size()) return;
  NoGeratriz& n = m_nodes[pos];
  n.vertex = vertex;
  if (n.bulge != bulge) m_partsValid = false;
  n.bulge = bulge;
}

KvGeratriz& KvGeratriz::operator=(const KvGeratriz& src) {
  if (this == &src) return *this;
  // Counted again as Add counts, whatever the source's own count.
  m_nodes = src.m_nodes;
  relink(0);
  m_Qtd = 0;
  for (const NoGeratriz& n : m_nodes)
    if (!isRefOrigin(n.bulge)) ++m_Qtd;
  m_partsValid = false;
  return *this;
}

KvGeratriz& KvGeratriz::operator=(const KvGeratriz* src) {
  if (src == nullptr) {
    Clear();
    return *this;
  }
  return *this = *src;
}

void KvGeratriz::GetArrays(AcArray<AcGeVector3d>* vertices, AcArray<double>* bulges) const {
  for (const NoGeratriz& n : m_nodes) {
    if (vertices != nullptr) vertices->append(n.vertex);
    if (bulges != nullptr) bulges->append(n.bulge);
  }
}

void KvGeratriz::GetArrays(AcArray<AcGePoint3d>* vertices, AcArray<double>* bulges) const {
  for (const NoGeratriz& n : m_nodes) {
    if (vertices != nullptr) vertices->append(AcGePoint3d(n.vertex.x, n.vertex.y, n.vertex.z));
    if (bulges != nullptr) bulges->append(n.bulge);
  }
}

void KvGeratriz::GetExtremePoints(AcGePoint3d& min, AcGePoint3d& max) const {
  AcGePoint3dArray pts;
  GetArrays(&pts, nullptr);
  GetMinMaxPoints(max, min, pts);
}

void KvGeratriz::GetExtremePoints(AcGePoint3d& a, AcGePoint3d& b, AcGePoint3d& c,
                                  AcGePoint3d& d) const {
  GetExtremePoints(b, c);
  a.set(b.x, c.y, b.z);
  d.set(c.x, b.y, c.z);
}

void KvGeratriz::GetExtremePoints(AcGePoint3d* pts) const {
  if (pts == nullptr) return;
  GetExtremePoints(pts[0], pts[1], pts[2], pts[3]);
}

void KvGeratriz::RemoveNulls(int& index) {
  m_partsValid = false;
  if (m_nodes.empty()) return;
  // q is the node kept at position i; each following node either merges into it or is kept
  // as the next q.
  size_t q = 0;
  for (size_t r = 1; r < m_nodes.size(); ++r) {
    NoGeratriz& kept = m_nodes[q];
    const NoGeratriz& following = m_nodes[r];
    if (std::fabs(following.bulge) < 5000.0 && kept.bulge == 0.0 &&
        AcGePoint3d(kept.vertex.x, kept.vertex.y, kept.vertex.z)
            .isEqualTo(AcGePoint3d(following.vertex.x, following.vertex.y, following.vertex.z))) {
      kept.vertex = following.vertex;
      kept.bulge = following.bulge;
      if (m_Qtd > 0) --m_Qtd;
      if (static_cast<int>(q) < index) --index;
      continue;
    }
    ++q;
    if (q != r) m_nodes[q] = following;
  }
  m_nodes.resize(q + 1);
  relink(0);
}

void KvGeratriz::RemoveNulls() {
  int discarded = 0;
  RemoveNulls(discarded);
}
