#pragma once
// The generatrix: the cross-section outline of a member in section coordinates, a chain of
// vertices each with the bulge of the segment to the next. After the Qtd counted nodes comes
// one more, the reference origin (bulge +5000, or -5000 for an axis drawn hidden), which places
// the section relative to the member axis.
//
// Bulges: 0 straight; 0 < |b| < 5000 an arc (127 * tan(angle / 4)); +-5000 the reference
// origin; 6000 <= b < 7000 ends one part of a multi-part outline.
#include <vector>

#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

struct KVOBJECTS18_API NoGeratriz {
  NoGeratriz() = default;
  NoGeratriz(const AcGeVector3d& v, double b) : vertex(v), bulge(b) {}
  // A plain record: copies copy the link too (the outline links its own nodes again).

  AcGeVector3d vertex;
  double bulge = 0.0;
  NoGeratriz* next = nullptr;
};

class KVOBJECTS18_API KvGeratriz {
 public:
  KvGeratriz() = default;
  // As operator=.
  KvGeratriz(const KvGeratriz& src);

  // Counted unless |bulge| is 5000, so the reference origin appended last keeps the count.
  void Add(const AcGeVector3d& vertex, double bulge);
  // Position 0 .. Qtd()-1 inserts a counted node (whatever the bulge); at or past Qtd() as Add.
  void AddAt(Adesk::UInt16 pos, const AcGeVector3d& vertex, double bulge);
  Adesk::UInt16 Qtd() const { return m_Qtd; }

  // Valid positions are 0 .. Qtd(), the last being the reference origin. Past the last node
  // these answer a zero node that belongs to no outline.
  AcGeVector3d& GetVertex(Adesk::UInt16 pos) const {
    // The nodes are the outline's, written through this as before when they were linked.
    return pos < m_nodes.size() ? const_cast<NoGeratriz&>(m_nodes[pos]).vertex : nowhere();
  }
  double GetBulge(Adesk::UInt16 pos) const {
    return pos < m_nodes.size() ? m_nodes[pos].bulge : 0.0;
  }
  const AcGeVector3d& GetRefOrigin() const { return GetVertex(m_Qtd); }
  // Count unchanged.
  void Troca(const AcGeVector3d& vertex, double bulge, Adesk::UInt16 pos);

  // Clear, then Add of every source node (Qtd recounted).
  KvGeratriz& operator=(const KvGeratriz& src);
  KvGeratriz& operator=(const KvGeratriz* src);

  // The part holding pos: first is the node after the last limit marker before pos, last the
  // first marker at or after pos, or the last counted node.
  // Inline: asked for nearly every vertex a view reads.
  void PosLimits(int pos, int& first, int& last) const {
    first = 0;
    last = m_Qtd;
    if (m_nodes.empty()) return;
    indexParts();
    const int n = static_cast<int>(m_partFirst.size());
    if (n == 0) return;
    // Past the counted nodes no marker follows.
    if (pos >= n) {
      first = m_firstPastEnd;
      return;
    }
    const size_t i = static_cast<size_t>(pos > 0 ? pos : 0);
    first = m_partFirst[i];
    last = m_partLast[i];
  }
  // Appends every node's vertex and bulge, reference origin included; a null array is skipped.
  void GetArrays(AcArray<AcGeVector3d>* vertices, AcArray<double>* bulges) const;
  void GetArrays(AcArray<AcGePoint3d>* vertices, AcArray<double>* bulges) const;
  // Box of all vertices, reference origin included; an empty outline leaves the arguments.
  void GetExtremePoints(AcGePoint3d& min, AcGePoint3d& max) const;
  // b = min, c = max, a = (min.x, max.y, min.z), d = (max.x, min.y, max.z).
  void GetExtremePoints(AcGePoint3d& a, AcGePoint3d& b, AcGePoint3d& c, AcGePoint3d& d) const;
  // Into pts[0..3].
  void GetExtremePoints(AcGePoint3d* pts) const;
  int isEmpty() const { return m_nodes.empty() ? 1 : 0; }
  // Merges zero-length straight segments into their successor; index drops with each node
  // removed before it. The reference origin and limit markers are never merged away.
  void RemoveNulls(int& index);
  void RemoveNulls();
  void Clear();

  // Walks the nodes in order (null past the end). A change of the outline may move them.
  const NoGeratriz* head() const { return m_nodes.empty() ? nullptr : m_nodes.data(); }

 private:
  static AcGeVector3d& nowhere();
  // Chains every node from `from` on to the one after it.
  void relink(size_t from);
  // Each counted node's part limits, made again on the first read after a change.
  void indexParts() const {
    if (!m_partsValid) indexAllParts();
  }
  void indexAllParts() const;

  // The outline is read by position, over and over (a view's silhouette tries every vertex
  // against every edge), and copied and cleared for every view: the nodes lie side by side,
  // and a cleared or overwritten outline keeps their room.
  std::vector<NoGeratriz> m_nodes;
  Adesk::UInt16 m_Qtd = 0;
  mutable std::vector<int> m_partFirst;
  mutable std::vector<int> m_partLast;
  mutable int m_firstPastEnd = 0;
  mutable bool m_partsValid = false;
};
