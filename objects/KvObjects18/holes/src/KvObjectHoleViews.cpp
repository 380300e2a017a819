// The holes as the views show them: auditing the list against the member, redrawing, moving,
// removing and highlighting holes, and small utilities on the current view's vertex list.
#include <cmath>

#include "drawing/KvLayerLock.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLine3d.h"
#include "ge/acut.h"
#include "object/KvObject.h"

namespace {

// Keeps a member's hole list, m_furos, in step with the vectors drawn for it in the views, which
// name holes by their position in that list. AuditFuros, AtualizaFuracao and RemoveFuro change the
// list and then mend or redraw the drawing, while moveFurosVista shifts list entries and hands the
// list to linked members. The remaining methods mostly move or measure the drawn vectors alone.
// Code that shortens the list must renumber or redraw the vectors afterwards, or they name the
// wrong hole.
const double kPi = 3.14159265358979323846;

bool isHoleKind(int t) { return t == kKvHoleFace || t == kKvHoleAxis || t == kKvHoleSide; }

}  // namespace

// Counts hole faces drawn in the current view, not entries of m_furos as numFuros does. A hole
// drawn as kKvHoleSide adds nothing, so the two counts can differ.
int KvObject::GetNumFuros() const {
  assertReadEnabled();
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  int n = 0;
  for (const Node<KvVector>* e = list != nullptr ? list->getNode(0) : nullptr; e != nullptr;
       e = list->nextNode(e))
    if (e->element->type() == kKvHoleFace) ++n;
  return n;
}

int KvObject::numFuros() const {
  assertReadEnabled();
  return m_furos != nullptr ? m_furos->Qtd() : 0;
}

// Tests both ends along z, then the hole's line in the section against m_geratriz. With len 1000
// an end at z 1001 is outside, while one at exactly 1000 is kept.
bool KvObject::furoFora(int i, double len, double tol) const {
  const AcGeVector3d a = m_furos->getIni(i), b = m_furos->getFim(i);
  if (a.z < -tol || b.z < -tol || a.z > len + tol || b.z > len + tol) return true;
  const AcGePoint2d pa(a.x, a.y), pb(b.x, b.y);
  // Ends that coincide in the section give the line no direction, so such a hole is judged by z
  // alone.
  if (pa.isEqualTo(pb)) return false;
  // This line is unbounded, so a hole is kept when its line meets the outline, even if the hole
  // itself stops short of it.
  AcGeLine2d line(pa, pb);
  AcArray<AcGeVector3d> hits;
  InterceptaLinhas(line, hits, m_geratriz);
  return hits.isEmpty();
}

void KvObject::AuditFuros() {
  assertWriteEnabled();
  const double len = getComprimentoReal();
  const double tol = AcGeContext::gTol.equalPoint();
  AcArray<int> dropped;
  // Going from the last hole down keeps untested positions unchanged, so dropped holds positions
  // in the numbering from before the audit.
  for (int i = m_furos->Qtd() - 1; i >= 0; --i) {
    if (furoFora(i, len, tol)) {
      m_furos->removeAt(i);
      dropped.append(i);
    }
  }
  if (dropped.isEmpty()) return;
  // The views name holes by position: what was drawn for a dropped hole goes, and the others
  // follow their holes down the list, so that each can still be picked and edited.
  for (int l = 0; l < 7; ++l) {
    KvObjectArray<KvVector>& list = m_vertexLists[l];
    for (int k = list.length() - 1; k >= 0; --k) {
      KvVector& v = list[k];
      if (!v.isFuro()) continue;
      // This index uses the old numbering, as dropped does. With holes 1 and 3 dropped, old 2
      // becomes 1 and old 4 becomes 2.
      const int index = v.IndexFur();
      int below = 0;
      bool gone = false;
      for (int d = 0; d < dropped.length(); ++d) {
        if (dropped[d] == index) gone = true;
        if (dropped[d] < index) ++below;
      }
      if (gone)
        list.removeAt(k);
      else if (below > 0)
        v.setIndexFur(index - below);
    }
  }
}

void KvObject::desenhaFurosSecao() {
  assertWriteEnabled();
  if (m_vista != Secao && m_vista != SecaoVerso) return;
  removeFuros();
  for (int i = 0; i < m_furos->Qtd(); ++i) KvVector_InFur(i);
}

// A null argument keeps the present holes. The audit runs before any redraw, so that a hole off
// the member is not drawn again.
void KvObject::AtualizaFuracao(KvFuro* holes) {
  assertWriteEnabled();
  if (holes != nullptr) setFuros(holes);
  AuditFuros();
  removeFuros();
  if (isSecao(m_vista) != Acad::eOk)
    Gera_KvVector();
  else
    desenhaFurosSecao();
  if (!hasValidId()) return;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    kvLockLayerHelper unlock((*m_relativeObj)[i]);
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    // KvVector_InFur adds vectors, so the old ones go first or a section would show each hole
    // twice.
    son->removeFuros();
    if (isSecao(son->m_vista) != Acad::eOk) {
      son->Gera_KvVector();
    } else {
      for (int k = 0; k < son->m_furos->Qtd(); ++k) son->KvVector_InFur(k);
    }
    son->close();
  }
}

// Later holes move down one position, so the view is generated again instead of just losing one
// vertex. The caller must pass a valid index.
void KvObject::RemoveFuro(int i) {
  assertWriteEnabled();
  m_furos->removeAt(i);
  Gera_KvVector();
  copyDataToLinked(ModFuros, 1, 0, 0);
}

// Differs from removeFuros by more than its capital: this goes through RemoveMods for the hole
// modifications, while removeFuros erases drawn vectors of the current view and leaves m_furos
// alone.
void KvObject::RemoveFuros() { RemoveMods(ModFuros, -1); }

void KvObject::removeFuros() {
  assertWriteEnabled();
  KvObjectArray<KvVector>* list = vertexList(m_vista);
  if (list == nullptr) return;
  for (int k = list->length() - 1; k >= 0; --k)
    if (isHoleKind((*list)[k].type())) list->removeAt(k);
}

// Moves the listed holes by a vector given in view coordinates. Holes not drawn in this view are
// passed over, and eNotApplicable is returned if none is left. An index given twice would be
// shifted twice.
Acad::ErrorStatus KvObject::moveFurosVista(const AcGeVector3d& v, const AcArray<int>& holes) {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  AcArray<int> moving = holes;
  const AcGeVector3d along = direction();
  const bool alongBar = !along.isZeroLength() && v.isParallelTo(along);
  for (int k = moving.length() - 1; k >= 0; --k) {
    KvVector* seen = nullptr;
    // Holes seen from the side only move along the member.
    if (!getFuroVertex(seen, moving[k]) || (seen->type() == kKvHoleSide && !alongBar))
      moving.removeAt(k);
  }
  if (moving.isEmpty()) return Acad::eNotApplicable;
  AcGeVector3d w = v;
  // The vector is converted before any hole is touched, so a failure here leaves the list as it
  // was.
  const Acad::ErrorStatus es = vistaToSecaoXForm(w);
  if (es != Acad::eOk) return es;
  w.z = -w.z;
  forgetSideDrawn();
  for (int k = 0; k < moving.length(); ++k) {
    const int i = moving[k];
    m_furos->setIni(i, m_furos->getIni(i) + w);
    m_furos->setFim(i, m_furos->getFim(i) + w);
  }
  for (int i = 0; hasValidId() && i < m_relativeObj->length(); ++i) {
    kvLockLayerHelper unlock((*m_relativeObj)[i]);
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    son->setFurosSemLink(*m_furos);
    son->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::highlightFuro(int i) {
  assertWriteEnabled(false, true);
  KvVector* v = nullptr;
  int k = 0;
  if (!getFuroVertex(v, i, k)) return Acad::eNotApplicable;
  int num = 0;
  AcDbFullSubentPath* paths = nullptr;
  // Markers count from 1 and k from 0, hence k + 1. The call allocates paths, which is freed here.
  getSubentPathsAtGsMarker(AcDb::kVertexSubentType, k + 1, AcGePoint3d::kOrigin,
                           AcGeMatrix3d::kIdentity, num, paths, 0, nullptr);
  // Of the two vertices of the vector, the first is the hole's own.
  if (num > 0) highlight(paths[0], false);
  delete[] paths;
  return Acad::eOk;
}

void KvObject::highlightFuros() {
  for (int i = 0; i < numFuros(); ++i) highlightFuro(i);
}

// Moves drawn faces and hole axes but not side-seen holes, and leaves m_furos unchanged. In Secao
// it does nothing and still reports eOk.
Acad::ErrorStatus KvObject::transformByFuros(const AcGeMatrix3d& m) {
  assertWriteEnabled();
  if (m_vista == Secao) return Acad::eOk;
  forgetSideDrawn();
  KvObjectArray<KvVector>* list = vertexList(m_vista);
  for (int k = 0; list != nullptr && k < list->length(); ++k) {
    KvVector& v = (*list)[k];
    if (v.type() == kKvHoleFace || v.type() == kKvHoleAxis) v.transformBy(m);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::transformByNoEixo(const AcGeMatrix3d& m) {
  assertWriteEnabled();
  forgetSideDrawn();
  if (isSecao(m_vista) == 2) {
    KvObjectArray<KvVector>* list = vertexList(m_vista);
    for (int k = 0; list != nullptr && k < list->length(); ++k)
      if ((*list)[k].type() != kKvAxisLine) (*list)[k].transformBy(m);
    return Acad::eOk;
  }
  // Here the Secao list is moved, whichever view is current, and without sparing the axis line.
  KvObjectArray<KvVector>* section = vertexList(Secao);
  for (int k = 0; section != nullptr && k < section->length(); ++k) (*section)[k].transformBy(m);
  const ads_point p = {m_startPoint.x, m_startPoint.y, m_startPoint.z};
  const ads_point q = {m_endPoint.x, m_endPoint.y, m_endPoint.z};
  m_angleSecao = acutAngle(p, q);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::moveEixo(const AcGeVector3d& v) {
  assertWriteEnabled();
  KvVector* axis = nullptr;
  if (getVectorEixo(m_vista, axis, 0) != Acad::eOk) return Acad::eNotApplicable;
  forgetSideDrawn();
  axis->transformBy(AcGeMatrix3d::translation(v));
  return Acad::eOk;
}

// Finds the two vectors parallel to the bar axis that lie farthest apart, by trying pairs and
// measuring square across from the first. Returns 1 when found, otherwise 0.
int KvObject::GetFacesExternas(KvVector& f1, KvVector& f2, int* i1, int* i2) const {
  assertReadEnabled();
  if (m_vista == Secao) return 0;
  AcGePoint3d s, e;
  if (GetPointsOfEixo(s, e, 0) != Acad::eOk || s.isEqualTo(e)) return 0;
  const AcGeVector3d axis = e - s;
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  if (list == nullptr) return 0;
  const int n = list->length();
  double best = 0.0;
  int br = -1, bs = -1;
  for (int r = 0; r + 1 < n; ++r) {
    const KvVector& vr = (*list)[r];
    const AcGeVector3d dr = vr.endPoint() - vr.startPoint();
    if ((vr.type() != kKvHiddenEdge && vr.type() != kKvVisibleEdge) || dr.isZeroLength() ||
        !dr.isParallelTo(axis))
      continue;
    // Turns a quarter circle from the edge and wraps past a full turn: 1.75 pi becomes 2.25 pi,
    // then 0.25 pi.
    double a = vr.direction() + kPi / 2.0;
    if (a > 2.0 * kPi) a -= 2.0 * kPi;
    const AcGePoint3d far = vr.startPoint() + 10000.0 * AcGeVector3d(std::cos(a), std::sin(a), 0.0);
    // As an unbounded line it also meets faces on the opposite side, and the length 10000 sets no
    // limit.
    const AcGeLine3d across(vr.startPoint(), far);
    for (int k = r + 1; k < n; ++k) {
      const KvVector& vs = (*list)[k];
      const AcGeVector3d ds = vs.endPoint() - vs.startPoint();
      if (ds.isZeroLength() || !ds.isParallelTo(axis)) continue;
      AcGePoint3d hit;
      if (!across.intersectWith(AcGeLine3d(vs.startPoint(), vs.endPoint()), hit)) continue;
      const double dist = vr.startPoint().distanceTo(hit);
      // Starting from 0 with a strict comparison rejects edges on the same line and keeps the
      // first of equal pairs. Against an edge at 0, others at 10, 190 and 200 leave 200.
      if (dist > best) {
        best = dist;
        br = r;
        bs = k;
      }
    }
  }
  // Without two faces along the axis the outputs are left as they are.
  if (br < 0) return 0;
  f1 = (*list)[br];
  f2 = (*list)[bs];
  if (i1 != nullptr) *i1 = br;
  if (i2 != nullptr) *i2 = bs;
  return 1;
}

// Measures to start points only, skipping the axis line and holes; an empty or absent list gives
// 0.
double KvObject::GetMaxDist(AcGePoint3d& p) const {
  assertReadEnabled();
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  double best = 0.0;
  for (const Node<KvVector>* e = list != nullptr ? list->getNode(0) : nullptr; e != nullptr;
       e = list->nextNode(e)) {
    const int t = e->element->type();
    if (t == kKvAxisLine || isHoleKind(t)) continue;
    best = std::max(best, p.distanceTo(e->element->startPoint()));
  }
  return best;
}

Acad::ErrorStatus KvObject::AddFuro(KvVector& v, KvVistas view) {
  assertWriteEnabled();
  AddVertex(v, view);
  return Acad::eOk;
}
