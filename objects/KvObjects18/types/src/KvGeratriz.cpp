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

void KvGeratriz::Clear() {
  NoGeratriz* n = m_head;
  while (n != nullptr) {
    NoGeratriz* next = n->next;
    delete n;
    n = next;
  }
  m_head = m_tail = nullptr;
  m_Qtd = 0;
  dropIndex();
}

bool KvGeratriz::indexNodes() const {
  if (m_head == nullptr) return false;
  if (m_nodes.empty())
    for (NoGeratriz* n = m_head; n != nullptr; n = n->next) m_nodes.push_back(n);
  return true;
}

void KvGeratriz::indexParts() const {
  if (m_partsValid || !indexNodes()) return;
  // As a walk from the head finds them: first, the node after the last limit marker before
  // the position; last, the first marker at or after it, or the last counted node.
  const int n = std::min<int>(m_Qtd, static_cast<int>(m_nodes.size()));
  m_partFirst.resize(static_cast<size_t>(n));
  m_partLast.resize(static_cast<size_t>(n));
  int first = 0;
  for (int i = 0; i < n; ++i) {
    m_partFirst[static_cast<size_t>(i)] = first;
    if (isLimitMarker(m_nodes[static_cast<size_t>(i)]->bulge)) first = i + 1;
  }
  m_firstPastEnd = first;
  int last = n - 1;
  for (int i = n - 1; i >= 0; --i) {
    if (isLimitMarker(m_nodes[static_cast<size_t>(i)]->bulge)) last = i;
    m_partLast[static_cast<size_t>(i)] = last;
  }
  m_partsValid = true;
}

NoGeratriz* KvGeratriz::accessNode(int pos) const {
  if (pos < 0 || !indexNodes() || pos >= static_cast<int>(m_nodes.size())) return nullptr;
  return m_nodes[static_cast<size_t>(pos)];
}

void KvGeratriz::Add(const AcGeVector3d& vertex, double bulge) {
  NoGeratriz* node = new NoGeratriz(vertex, bulge);
  if (m_head == nullptr)
    m_head = node;
  else
    m_tail->next = node;
  m_tail = node;
  if (!m_nodes.empty()) m_nodes.push_back(node);
  m_partsValid = false;
  if (!isRefOrigin(bulge)) ++m_Qtd;
}

void KvGeratriz::AddAt(Adesk::UInt16 pos, const AcGeVector3d& vertex, double bulge) {
  if (pos >= m_Qtd || m_head == nullptr) {
    Add(vertex, bulge);
    return;
  }
  NoGeratriz* node = new NoGeratriz(vertex, bulge);
  if (pos == 0) {
    node->next = m_head;
    m_head = node;
  } else {
    NoGeratriz* before = accessNode(pos - 1);
    node->next = before->next;
    before->next = node;
  }
  ++m_Qtd;
  // Every node after it moved on by one.
  dropIndex();
}

AcGeVector3d& KvGeratriz::GetVertex(Adesk::UInt16 pos) const {
  NoGeratriz* n = accessNode(pos);
  if (n == nullptr) {
    // Reset on every miss, so a stray write never shows up in a later read.
    static NoGeratriz nowhere;
    nowhere = NoGeratriz();
    return nowhere.vertex;
  }
  return n->vertex;
}

double KvGeratriz::GetBulge(Adesk::UInt16 pos) const {
  const NoGeratriz* n = accessNode(pos);
  return n != nullptr ? n->bulge : 0.0;
}

void KvGeratriz::Troca(const AcGeVector3d& vertex, double bulge, Adesk::UInt16 pos) {
  NoGeratriz* n = accessNode(pos);
  if (n == nullptr) return;
  n->vertex = vertex;
  if (n->bulge != bulge) m_partsValid = false;
  n->bulge = bulge;
}

KvGeratriz& KvGeratriz::operator=(const KvGeratriz& src) {
  if (this == &src) return *this;
  Clear();
  for (const NoGeratriz* n = src.m_head; n != nullptr; n = n->next) Add(n->vertex, n->bulge);
  return *this;
}

KvGeratriz& KvGeratriz::operator=(const KvGeratriz* src) {
  if (src == nullptr) {
    Clear();
    return *this;
  }
  return *this = *src;
}

void KvGeratriz::PosLimits(int pos, int& first, int& last) const {
  first = 0;
  last = m_Qtd;
  if (m_head == nullptr) return;
  indexParts();
  const int n = static_cast<int>(m_partFirst.size());
  if (n == 0) return;
  // Past the counted nodes no marker follows.
  if (pos >= n) {
    first = m_firstPastEnd;
    return;
  }
  const size_t i = static_cast<size_t>(std::max(pos, 0));
  first = m_partFirst[i];
  last = m_partLast[i];
}

void KvGeratriz::GetArrays(AcArray<AcGeVector3d>* vertices, AcArray<double>* bulges) const {
  for (const NoGeratriz* n = m_head; n != nullptr; n = n->next) {
    if (vertices != nullptr) vertices->append(n->vertex);
    if (bulges != nullptr) bulges->append(n->bulge);
  }
}

void KvGeratriz::GetArrays(AcArray<AcGePoint3d>* vertices, AcArray<double>* bulges) const {
  for (const NoGeratriz* n = m_head; n != nullptr; n = n->next) {
    if (vertices != nullptr) vertices->append(AcGePoint3d(n->vertex.x, n->vertex.y, n->vertex.z));
    if (bulges != nullptr) bulges->append(n->bulge);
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
  dropIndex();
  int i = 0;
  for (NoGeratriz* q = m_head; q != nullptr; ++i) {
    NoGeratriz* r = q->next;
    if (r != nullptr && std::fabs(r->bulge) < 5000.0 && q->bulge == 0.0 &&
        AcGePoint3d(q->vertex.x, q->vertex.y, q->vertex.z)
            .isEqualTo(AcGePoint3d(r->vertex.x, r->vertex.y, r->vertex.z))) {
      q->vertex = r->vertex;
      q->bulge = r->bulge;
      q->next = r->next;
      delete r;
      if (m_Qtd > 0) --m_Qtd;
      if (i < index) --index;
      --i;  // q is tested again at the same position
      continue;
    }
    q = q->next;
  }
  m_tail = m_head;
  while (m_tail != nullptr && m_tail->next != nullptr) m_tail = m_tail->next;
}

void KvGeratriz::RemoveNulls() {
  int discarded = 0;
  RemoveNulls(discarded);
}
