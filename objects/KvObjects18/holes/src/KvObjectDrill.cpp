// Drilling: a drilling line through the section gives one hole per passage through material;
// the linked members get the same holes.
#include <algorithm>
#include <cmath>
#include <memory>

#include "drawing/KvAppend.h"
#include "drawing/KvLayerLock.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "object/KvObject.h"

namespace {

// Turns a drilling line into holes stored on a member and on its linked copies. FurarVista maps a
// point picked in a side view into the section's coordinates and hands it to FurarSecao, which
// asks FurosInters for the passages, stores and draws one hole for each, then opens the linked
// members and gives them the same holes. Before a member's hole list grows, fileHolesUndo records
// its counts and end points, and undoOwnStep cuts the lists back to them. The hole list, the
// vertex list of the current view and the start and end points are the state these steps share, so
// they have to change together.
const double kPi = 3.14159265358979323846;

// The crossings of the line with the outline, in order along d.
void crossings(AcGeLinearEnt2d& line, KvGeratriz* g, const AcGeVector3d& d,
               AcArray<AcGeVector3d>& out) {
  // Sorting by the projection on d makes even positions entries into material and odd ones exits,
  // the pairing FurosInters relies on.
  KvObject::InterceptaLinhas(line, out, g);
  std::vector<AcGeVector3d> v;
  for (int i = 0; i < out.length(); ++i) v.push_back(out[i]);
  std::stable_sort(v.begin(), v.end(), [&](const AcGeVector3d& a, const AcGeVector3d& b) {
    return a.dotProduct(d) < b.dotProduct(d);
  });
  out.setLogicalLength(0);
  for (const AcGeVector3d& p : v) out.append(p);
}

// Compares with the point tolerance because the two lists come from separate intersections, one
// with the segment and one with the line. Gives -1 when p is not in the list.
int positionOf(const AcArray<AcGeVector3d>& list, const AcGeVector3d& p) {
  for (int i = 0; i < list.length(); ++i)
    if ((AcGePoint3d::kOrigin + list[i]).isEqualTo(AcGePoint3d::kOrigin + p)) return i;
  return -1;
}

}  // namespace

// Fills passages with pairs: a start point, then the vector through the material. With n of -1 the
// whole line is used, with 0 only what the segment from point to point + dir covers, and with a
// positive n at most n passages. For a positive n, m of 0 counts from the line's first crossing
// and any other m from the drilling point onwards.
void KvObject::FurosInters(AcGePoint3d point, AcGeVector3d dir, AcArray<AcGeVector3d>& passages,
                           int n, int m) {
  assertWriteEnabled();
  if (dir.isZeroLength()) return;
  const AcGeVector3d p2(point.x, point.y, 0.0);
  const AcGeVector3d z(0.0, 0.0, point.z);
  const AcGeVector3d d(dir.x, dir.y, 0.0);
  const AcGePoint2d from(p2.x, p2.y), to(p2.x + d.x, p2.y + d.y);
  auto add = [&](const AcGeVector3d& a, const AcGeVector3d& v) {
    passages.append(a + z);
    passages.append(v);
  };
  AcArray<AcGeVector3d> i1, i2;
  AcGeLineSeg2d segment(from, to);
  crossings(segment, m_geratriz, d, i1);
  if (i1.isEmpty() && n == 0) return;
  AcGeLine2d line(from, to);
  crossings(line, m_geratriz, d, i2);
  if (i2.isEmpty()) return;
  // An odd last crossing has no partner, so whole passages stop before it.
  const int r = i2.length() - i2.length() % 2;
  auto pass = [&](int j) { add(i2[j], i2[j + 1] - i2[j]); };

  if (n == -1) {
    for (int j = 0; j < r; j += 2) pass(j);
  } else if (n == 0) {
    // Say the line crosses at x = 0, 3, 57 and 60 and the segment runs from 1 to 58. It crosses at
    // 3 and 57, so o1 is 1 and o2 is 2: the point lies in the first wall and gives 3 back to 1,
    // the loop has nothing whole to add, and the end gives 57 to 58.
    const int o1 = positionOf(i2, i1[0]);
    const int o2 = positionOf(i2, i1.last());
    if (o1 < 0 || o2 < 0) return;
    int j = o1;
    if (o1 % 2 == 1) {
      // The point lies in material: from the face the segment leaves by back to the point.
      if (!(p2 - i1[0]).isZeroLength()) add(i1[0], p2 - i1[0]);
      j = o1 + 1;
    }
    for (; j < o2; j += 2) pass(j);
    if (j == o2 && !((p2 + d) - i2[o2]).isZeroLength()) add(i2[o2], (p2 + d) - i2[o2]);
  } else if (n > 0) {
    int s = 0, count = 0;
    if (m != 0) {
      if (!i1.isEmpty()) {
        s = positionOf(i2, i1[0]);
        if (s < 0) return;  // the segment's crossing is not on the line: nothing to count from
      } else {
        // The segment met no face, so counting starts at the first crossing ahead of the point. An
        // odd one means the point is inside material, and stepping back one takes that passage
        // whole.
        s = r;
        for (int k = 0; k < i2.length(); ++k)
          if ((i2[k] - p2).dotProduct(d) > 0.0) {
            s = k;
            break;
          }
        if (s % 2 == 1) --s;
      }
      if (s % 2 == 1) {
        // The partial passage from the face back to the point counts as one of the n.
        add(i1[0], p2 - i1[0]);
        ++count;
        ++s;
      }
    }
    for (int j = s; j < r && count < n; j += 2, ++count) pass(j);
  }
}

Acad::ErrorStatus KvObject::FurarSecao(const AcGePoint3d& point, const AcGeVector2d& dir,
                                       double diametro, double stretch, double angle, int n,
                                       int axis, int m) {
  assertWriteEnabled(Adesk::kFalse);
  // Automatic undo is switched off by the kFalse above, so fileHolesUndo has to record the change
  // itself.
  OwnUndo own(this);
  if (m_projeto != 0) return Acad::eNotApplicable;
  KvLockDoc15();
  // Moves the point from the drawing to the section's own coordinates: with the member at (100,
  // 50) and a reference origin of (0, 0), a point at (103, 50) becomes (3, 0).
  AcGePoint3d p = AcGePoint3d::kOrigin + (point - m_startPoint) + m_geratriz->GetRefOrigin();
  const AcGeVector3d d(dir.x, dir.y, 0.0);
  if (axis != 0 && isSecao(m_vista) == 2) {
    AcGeVector3d u = direction();
    KvVector* a = nullptr;
    KvVector* b = nullptr;
    if (!u.isZeroLength() && getVectorEixo(m_vista, a, 0) == Acad::eOk &&
        getVectorEixo(m_vista, b, 1) == Acad::eOk) {
      u.normalize();
      AcGePoint3d a1 = a->startPoint(), a2 = a->endPoint(), b1 = b->startPoint(),
                  b2 = b->endPoint();
      if (isInverted()) {
        std::swap(a1, a2);
        std::swap(b1, b2);
        u = -u;
      }
      // Takes off the distance along the member between the starts of the two view axes, so z is
      // measured from the second one.
      p.z -= (b1 - a1).dotProduct(u);
    }
  }
  if (dir.x > -AcGeContext::gTol.equalPoint()) angle = kPi - angle;
  AcArray<AcGeVector3d> passages;
  FurosInters(p, d, passages, n, m);

  Acad::ErrorStatus result = Acad::eNotApplicable;
  KvFuro drilled;
  if (n >= -1) {
    if (stretch < 0.001) stretch = 0.0;
    for (int k = 0; k + 1 < passages.length(); k += 2) {
      const AcGeVector3d a = passages[k], v = passages[k + 1];
      if ((AcGePoint3d::kOrigin + a + v).isEqualTo(AcGePoint3d::kOrigin + a)) continue;
      // Filed once, before the first hole is added, so the recorded count is the one to return to.
      // A line that gives no hole files nothing.
      if (result != Acad::eOk) fileHolesUndo();
      m_furos->Add(a, a + v, diametro, stretch, angle);
      drilled.Add(a, a + v, diametro, stretch, angle);
      KvVector_InFur(m_furos->Qtd() - 1);
      result = Acad::eOk;
    }
  }
  if (result == Acad::eOk && hasValidId()) {
    for (int i = 0; i < m_relativeObj->length(); ++i) {
      const AcDbObjectId id = (*m_relativeObj)[i];
      int wasLocked = 0;
      AcDbObjectId layer;
      // The layer's state is kept here and given back after the copy is closed, but only if this
      // call succeeded.
      const bool held = kvLockLayerFromObj(id, 0, wasLocked, layer) == Acad::eOk;
      KvObject* son = nullptr;
      if (acdbOpenObject(son, id, AcDb::kForWrite) == Acad::eOk) {
        son->assertWriteEnabled(Adesk::kFalse);
        OwnUndo sonOwn(son);
        // Has to come before the Add below, or the copy's undo would record the new count.
        son->fileHolesUndo();
        // The copy gets the new holes only, not its whole list again.
        const int first = son->m_furos->Qtd();
        son->m_furos->Add(drilled);
        // A side view draws all the new holes from the first.
        const int last = isSecao(son->m_vista) == 2 ? first + 1 : son->m_furos->Qtd();
        for (int k = first; k < last; ++k) son->KvVector_InFur(k);
        son->close();
      }
      if (held) {
        int ignored = 0;
        kvLockLayer(layer, wasLocked, ignored);
      }
    }
  }
  KvUnLockDoc15();
  return result;
}

// The point is in drawing coordinates of a side view. Depth sets the length of the drilling
// vector, which matters only for n of 0; a depth of zero drills nothing.
Acad::ErrorStatus KvObject::FurarVista(AcGePoint3d point, double depth, double diametro,
                                       double stretch, double angle, int n, int angleFlag) {
  assertWriteEnabled(Adesk::kFalse);
  OwnUndo own(this);
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  KvVector* barAxis = nullptr;
  if (getVectorEixo(m_vista, barAxis, 1) != Acad::eOk) return Acad::eNotApplicable;
  KvLockDoc15();
  unscaleRef(point);
  const double s = m_angleSecao, v = m_angleVista;
  const AcGePoint3d start = m_startPoint;
  const AcGePoint3d b1 = barAxis->startPoint();
  AcGePoint3d b2 = barAxis->endPoint();

  // The faces of the bare section, unturned, drawn at the member's start.
  AcGePoint3d f1, f2, f3, f4;
  {
    // Scale, angles, view and modifications are changed on a temporary copy, so the member keeps
    // its own; the pointer deletes the copy at the end of the block.
    std::unique_ptr<KvObject> bare(static_cast<KvObject*>(isA()->create()));
    bare->CopiaDados(this, 0);
    bare->m_xScale = bare->m_yScale = bare->m_zScale = 1.0;
    bare->setAngleSecao(-s);
    bare->setAngleVista(0.0);
    bare->setVista(Secao);
    bare->RemoveMods(ModTodos, -1);
    bare->Gera_KvVector();
    bare->GetLimitPointsOfFaces(f1, f2, f3, f4);
  }

  const AcGePoint3d pivot = m_vista == Esquerda ? b2 : b1;
  const AcGeMatrix3d back = AcGeMatrix3d::rotation(-v, AcGeVector3d::kZAxis, pivot);
  AcGePoint3d pr = point;
  pr.transformBy(back);
  AcGeVector3d d;
  AcGePoint3d q;
  // Distance along the bar becomes z and distance across it becomes x or y, while the remaining
  // coordinate is put on the face being drilled. In Superior a point 10 along and 5 above b1 gives
  // z = b1.z + 10 and x = b1.x - 5, drilled towards -y.
  switch (m_vista) {
    case Superior:
      d.set(0, -depth, 0);
      q.set(b1.x - (pr.y - b1.y), f3.y, b1.z + (pr.x - b1.x));
      break;
    case Inferior:
      // Inferior measures z back from b2, which must therefore be turned back too; Esquerda also
      // does, but there b2 is the pivot and stays put.
      b2.transformBy(back);
      d.set(0, depth, 0);
      q.set(b1.x - (pr.y - b1.y), f4.y, b1.z + (b2.x - pr.x));
      break;
    case Direita:
      d.set(-depth, 0, 0);
      q.set(f3.x, pr.y, b1.z + (pr.x - b1.x));
      break;
    default:
      d.set(depth, 0, 0);
      q.set(f1.x, b1.y + pr.y - b2.y, b2.z + (b2.x - pr.x));
      break;
  }
  // FurarSecao subtracts the member's start, so the offsets taken from b1 are carried over to it.
  q += start - b1;
  // Without the flag the angle goes on unchanged. With it, the view's turn is taken out: for a
  // turn of 0.5 and an angle of 0.7, Superior gives -0.2 and the other views 0.2.
  double fa = 0.0, fb = 1.0;
  if (angleFlag == 1) {
    const KvVistas real = GetVistaReal();
    if (real == Superior || real == Direita) {
      fa = 1.0;
      fb = -1.0;
    } else {
      fa = -1.0;
      fb = 1.0;
    }
    if (real == Direita) {
      fa = -fa;
      fb = -fb;
    }
  }
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(-s, AcGeVector3d::kZAxis, start);
  q.transformBy(turn);
  d.transformBy(AcGeMatrix3d::rotation(-s, AcGeVector3d::kZAxis));
  const Acad::ErrorStatus es =
      FurarSecao(q, AcGeVector2d(d.x, d.y), diametro, stretch, fa * v + fb * angle, n, 0, 0);
  KvUnLockDoc15();
  return es;
}

namespace {
enum : Adesk::Int16 { kUndoHolesAppended = 1 };
}

// The write order must match the reads in undoOwnStep, which starts at the kind, after the class
// address. No undo filer means nothing is being recorded.
void KvObject::fileHolesUndo() {
  AcDbDwgFiler* undo = undoFiler();
  if (undo == nullptr) return;
  const int l = literalIndex(m_vista);
  undo->writeAddress(desc());
  undo->writeInt16(kUndoHolesAppended);
  undo->writeInt32(m_furos->Qtd());
  undo->writeInt32(l >= 0 ? m_vertexLists[l].length() : 0);
  undo->writePoint3d(m_startPoint);
  undo->writePoint3d(m_endPoint);
}

// All values are read and checked before anything changes, so a failed read leaves the member as
// it was. A record of 5 holes on a member with 7 removes the last two.
Acad::ErrorStatus KvObject::undoOwnStep(AcDbDwgFiler* filer) {
  Adesk::Int16 kind = 0;
  Adesk::Int32 holes = 0, vectors = 0;
  AcGePoint3d start, end;
  filer->readInt16(&kind);
  if (kind != kUndoHolesAppended) return Acad::eFilerError;
  filer->readInt32(&holes);
  filer->readInt32(&vectors);
  filer->readPoint3d(&start);
  filer->readPoint3d(&end);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (holes < 0) return Acad::eFilerError;
  while (m_furos->Qtd() > holes) m_furos->removeAt(m_furos->Qtd() - 1);
  m_startPoint = start;
  m_endPoint = end;
  const int l = literalIndex(m_vista);
  if (isSecao(m_vista) == 2) {
    // A side view is drawn whole from its holes.
    Gera_KvVector(m_vista);
    // Set again in case the drawing moved the end points.
    m_startPoint = start;
    m_endPoint = end;
  } else if (l >= 0) {
    // A section only appended each hole's lines.
    while (m_vertexLists[l].length() > vectors)
      m_vertexLists[l].removeAt(m_vertexLists[l].length() - 1);
  }
  return Acad::eOk;
}

// Copies the holes that wcsCoordFuro can see from the top of the current view. One hole made on
// one target is enough for eOk.
Acad::ErrorStatus KvObject::copyFurosTo(const AcArray<AcDbObjectId>& ids, int n) {
  assertReadEnabled();
  Acad::ErrorStatus result = Acad::eNotApplicable;
  for (int i = 0; i < m_furos->Qtd(); ++i) {
    AcGePoint3d p;
    double diametro = 0.0, stretch = 0.0, angle = 0.0;
    if (wcsCoordFuro(i, p, diametro, stretch, angle, 1) != Acad::eOk) continue;
    for (int k = 0; k < ids.length(); ++k) {
      // Linked members already get their holes through FurarSecao, so copying to them would double
      // these.
      if (ids[k] == objectId() || m_relativeObj->contains(ids[k])) continue;
      KvObject* other = nullptr;
      // Opened and closed for each hole, so just one target is held at a time while FurarSecao
      // opens that target's own linked members for writing.
      if (acdbOpenObject(other, ids[k], AcDb::kForWrite) != Acad::eOk) continue;
      if (other->FurarVista(p, 1.0, diametro, stretch, angle, n, 1) == Acad::eOk)
        result = Acad::eOk;
      other->close();
    }
  }
  return result;
}
