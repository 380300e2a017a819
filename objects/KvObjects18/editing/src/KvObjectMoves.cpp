// The moves a stretch is made of: the whole member, one end of the profile, one end of the
// member axis, the modifiers whose outline was caught and the visual limits. They change the
// placement and the modifier records only; the caller regenerates.
#include <cmath>

#include "object/KvObject.h"

namespace {

// Turns a drag into edits of the stored placement and of the hole, cut plane and cut-out records.
// An end move reads the position, alters its length vector and stores it again without
// regenerating; a start move then shifts the modifier records too. For caught modifiers, the
// selected stretch points are reduced to distinct vector numbers, filtered by kind, and reduced
// again to modifier numbers. A selection holds positions in the list getStretchPoints builds with
// hole centres included, so it has meaning only while the vectors it was taken from are still
// current.
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;

// Brings the result of atan2 into the range from 0 to 2 pi, so that -90 degrees becomes 270. The
// zero vector gives 0.
double polarAngle(const AcGeVector3d& v) {
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) a += kTwoPi;
  return a;
}

// A cut-out's modifier index: its list above the low 16 bits, its position in them.
int recorteList(int indexFur) { return indexFur >> 16; }
// Index 65539 is list 1, position 3. Callers compare the list with 0 and 1 before they index
// m_recortes with it.
int recortePosition(int indexFur) { return indexFur & 0xFFFF; }

// The gap from the member axis end to the bar end, negative while the axis ends within the bar.
double axisEndGap(const KvVector& axis, const KvVector& bar) {
  // With the bar from 0 to 900 and the axis end at 1000 the gap is 100; with the bar to 1000 and
  // the axis end at 900 it is -100.
  double g = bar.endPoint().distanceTo(axis.endPoint());
  const double barLength = bar.startPoint().distanceTo(bar.endPoint());
  if (barLength > bar.startPoint().distanceTo(axis.endPoint())) g = -g;
  return g;
}

}  // namespace

// Z is dropped, so a drag in space moves the member only within the drawing plane.
Acad::ErrorStatus KvObject::movePerfil(const AcGeVector3d& offset) {
  return transformBy(AcGeMatrix3d::translation(AcGeVector3d(offset.x, offset.y, 0.0)));
}

// Moves one end of the axis and takes the bar end along, keeping the gap between them. On success,
// change receives the growth in length, negative when the member gets shorter. Nothing is stored
// until the new length has been checked.
Acad::ErrorStatus KvObject::movePerfilPoint(const AcGeVector3d& offset, int which, double& change) {
  assertWriteEnabled();
  const AcGeVector3d d(offset.x, offset.y, 0.0);
  Position p;
  Acad::ErrorStatus es = position(p, 1);
  if (es != Acad::eOk) return es;
  AcGeVector3d v = p.length * p.direction;
  // The moved end is either the origin or the far end of the vector, and an inverted view trades
  // the two. Moving the origin takes d off the vector, so the far end stays put: length 1000 along
  // +X with d = -100 gives origin -100 and length 1100.
  if ((which == 1) != (isInverted() != 0)) {
    v -= d;
    p.origin += d;
  } else {
    v += d;
  }
  const double len = v.length();
  // A member collapsed to a point has no direction, and the division by len below would fail. The
  // position is still unchanged here.
  if (len < 1e-6) return Acad::eNotApplicable;
  change = len - p.length;
  KvVector* axis = nullptr;
  KvVector* bar = nullptr;
  double g = 0.0;
  // The gap is measured on the drawn vectors before the new position is stored. It stays 0 when
  // either vector is missing or the two lengths agree within 0.001.
  if (getVectorEixo(m_vista, axis, 0) == Acad::eOk && getVectorEixo(m_vista, bar, 1) == Acad::eOk) {
    const double la = axis->startPoint().distanceTo(axis->endPoint());
    const double lb = bar->startPoint().distanceTo(bar->endPoint());
    if (std::fabs(la - lb) >= 0.001) g = axisEndGap(*axis, *bar);
  }
  p.length = len;
  p.direction = v / len;
  // An axis of 1000 over a bar of 900 has a gap of 100, so a new length of 1100 puts the bar end
  // at 1000.
  p.barEnd = len - g;
  if ((es = setAngleVista(polarAngle(v))) != Acad::eOk) return es;
  return setPositionNoRegen(p, 1);
}

Acad::ErrorStatus KvObject::movePerfilPoint(const AcGeVector3d& offset, int which) {
  double change = 0.0;
  return movePerfilPoint(offset, which, change);
}

Acad::ErrorStatus KvObject::movePerfilStartPoint(const AcGeVector3d& offset, double& change) {
  const Acad::ErrorStatus es = movePerfilPoint(offset, 1, change);
  if (es != Acad::eOk) return es;
  // The lists receive the negative of this argument: a start pulled out by 100 passes -100 and
  // adds 100 to the stored positions, which are measured along the member.
  return moveAllPerfilModifiers(-change);
}

Acad::ErrorStatus KvObject::movePerfilStartPoint(const AcGeVector3d& offset) {
  double change = 0.0;
  return movePerfilStartPoint(offset, change);
}

// Unlike the start move, this one leaves the modifier records alone.
Acad::ErrorStatus KvObject::movePerfilEndPoint(const AcGeVector3d& offset, double& change) {
  return movePerfilPoint(offset, 0, change);
}

Acad::ErrorStatus KvObject::movePerfilEndPoint(const AcGeVector3d& offset) {
  double change = 0.0;
  return movePerfilEndPoint(offset, change);
}

// Moves one axis end while the bar stays. With same equal to 1 the axis takes the offset;
// otherwise it takes the reverse, which brings an axis end back after the profile move has carried
// it along.
Acad::ErrorStatus KvObject::movePerfilEixoPoint(AcGeVector3d offset, int which, int same) {
  assertWriteEnabled();
  AcGeVector3d d = same == 1 ? offset : -offset;
  d.z = 0.0;
  Position p;
  Acad::ErrorStatus es = position(p, 1);
  if (es != Acad::eOk) return es;
  KvVector* bar = nullptr;
  if ((es = getVectorEixo(m_vista, bar, 1)) != Acad::eOk) return es;
  AcGeVector3d v = p.length * p.direction;
  if ((which == 1) != (isInverted() != 0)) {
    v -= d;
    p.origin += d;
  } else {
    v += d;
  }
  const double len = v.length();
  if (len < 1e-6) return Acad::eNotApplicable;
  p.length = len;
  p.direction = v / len;
  // The bar keeps its start and its length, also when the axis moves across it: the bar is
  // placed again from the new axis, not carried along by it.
  const AcGeVector3d side = p.direction.crossProduct(AcGeVector3d::kZAxis);
  const AcGeVector3d toBar = bar->startPoint() - p.origin;
  // For a direction along +X, side points along -Y, so offset is positive below the axis. An axis
  // start pulled from 0 to -100 under a bar from 0 to 1000 gives barStart 100 and barEnd 1100,
  // which leaves the bar where it was.
  p.offset = side.dotProduct(toBar);
  p.barStart = p.direction.dotProduct(toBar);
  p.barEnd = p.barStart + bar->startPoint().distanceTo(bar->endPoint());
  if ((es = setAngleVista(polarAngle(v))) != Acad::eOk) return es;
  return setPositionNoRegen(p, 1);
}

// Shifts the holes, planes and both cut-out lists by -x. The transform is fetched for its status:
// if that fails, the method returns before a list has changed.
Acad::ErrorStatus KvObject::moveAllPerfilModifiers(double x) {
  AcGeMatrix3d m;
  Acad::ErrorStatus es = secaoToVistaXForm(m);
  if (es != Acad::eOk) return es;
  if ((es = moveAllPerfilFuros(x)) != Acad::eOk) return es;
  if ((es = moveAllPerfilCortes(x)) != Acad::eOk) return es;
  return moveAllPerfilRecortes(x);
}

Acad::ErrorStatus KvObject::moveAllPerfilFuros(double x) {
  assertWriteEnabled();
  forgetSideDrawn();
  m_furos->moveFuros(-x);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::moveAllPerfilCortes(double x) {
  assertWriteEnabled();
  m_planosCorte->movePlanes(-x);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::moveAllPerfilRecortes(double x) {
  assertWriteEnabled();
  // Both lists are shifted, whichever one the current view shows, because the start they are
  // measured from has moved for both.
  m_recortes[0].xOffSet(-x);
  m_recortes[1].xOffSet(-x);
  return Acad::eOk;
}

// ---- modifiers caught by the selection --------------------------------------------------------

int KvObject::getDistinctKvVectorIndices(const AcDbIntArray& selected, AcDbIntArray& out) const {
  AcGePoint3dArray points;
  AcDbIntArray vectors;
  if (getStretchPoints(points, vectors, 1) != Acad::eOk) return -1;
  int n = 0;
  for (int k = 0; k < selected.length(); ++k) {
    const int p = selected[k];
    if (p < 0 || p >= vectors.length()) continue;
    const int i = vectors[p];
    // Entries already in out count as duplicates, since the list is not cleared first.
    if (i < 0 || out.contains(i)) continue;
    out.append(i);
    ++n;
  }
  return n;
}

int KvObject::filterVertexesIndexEx(const AcDbIntArray& vectors, AcDbIntArray& out,
                                    KvVectorTypeEx typeEx) const {
  int n = 0;
  KvVector v;
  for (int k = 0; k < vectors.length(); ++k) {
    if (!GetVector(vectors[k], v) || v.typeEx() != typeEx) continue;
    out.append(vectors[k]);
    ++n;
  }
  return n;
}

// Unlike filterVertexesIndexEx, this puts positions within vectors into out, not the vector
// numbers: for {4, 9} with only 9 matching, out receives 1.
int KvObject::filterVertexesIndex(const AcDbIntArray& vectors, AcDbIntArray& out,
                                  KvVectorType type) const {
  int n = 0;
  KvVector v;
  for (int k = 0; k < vectors.length(); ++k) {
    if (!GetVector(vectors[k], v) || v.type() != type) continue;
    out.append(k);
    ++n;
  }
  return n;
}

// A modifier is drawn with several vectors; taking its number once keeps it from being moved once
// per vector.
int KvObject::getDistinctVertexesIndexFur(const AcDbIntArray& vectors, AcDbIntArray& out) const {
  int n = 0;
  KvVector v;
  for (int k = 0; k < vectors.length(); ++k) {
    if (!GetVector(vectors[k], v) || out.contains(v.IndexFur())) continue;
    out.append(v.IndexFur());
    ++n;
  }
  return n;
}

// Strikes from numbers each modifier that still has a vector of this kind outside the caught ones.
// If an outline has vectors 5, 6 and 7 and only 5 and 6 were caught, 7 removes it. Only vectors
// that offer stretch points are compared.
Acad::ErrorStatus KvObject::filterVertexesToFullIndexFur(const AcDbIntArray& vectors,
                                                         AcDbIntArray& numbers,
                                                         KvVectorTypeEx typeEx) const {
  AcGePoint3dArray points;
  AcDbIntArray indexes;
  const Acad::ErrorStatus es = getStretchPoints(points, indexes, 1);
  if (es != Acad::eOk) return es;
  KvVector v;
  for (int p = 0; p < indexes.length() && !numbers.isEmpty(); ++p) {
    const int i = indexes[p];
    if (i < 0 || vectors.contains(i) || !GetVector(i, v) || v.typeEx() != typeEx) continue;
    // One removal is enough because the caller passes distinct numbers.
    numbers.remove(v.IndexFur());
  }
  return Acad::eOk;
}

// Moves each modifier of which at least one vector was caught. The first failure ends the chain,
// and kinds moved before it stay moved.
Acad::ErrorStatus KvObject::movePerfilModifiers(const AcDbIntArray& selected,
                                                const AcGeVector3d& offset) {
  AcDbIntArray vectors;
  const int n = getDistinctKvVectorIndices(selected, vectors);
  if (n < 0) return static_cast<Acad::ErrorStatus>(22);
  if (n == 0) return Acad::eOk;
  Acad::ErrorStatus es = movePerfilFuros(vectors, offset);
  if (es == Acad::eOk) es = movePerfilCortes(vectors, offset);
  if (es == Acad::eOk) es = movePerfilRecortes(vectors, offset);
  return es;
}

Acad::ErrorStatus KvObject::movePerfilFuros(const AcDbIntArray& vectors,
                                            const AcGeVector3d& offset) {
  AcDbIntArray holes, numbers;
  filterVertexesIndexEx(vectors, holes, kKvFromHole);
  if (getDistinctVertexesIndexFur(holes, numbers) == 0) return Acad::eOk;
  return moveFurosVista(offset, numbers);
}

Acad::ErrorStatus KvObject::movePerfilCortes(const AcDbIntArray& vectors,
                                             const AcGeVector3d& offset) {
  AcDbIntArray planes, numbers;
  filterVertexesIndexEx(vectors, planes, kKvFromCutPlane);
  if (getDistinctVertexesIndexFur(planes, numbers) == 0) return Acad::eOk;
  return moveCortesVista(offset, numbers);
}

// The view vector goes into cut-out coordinates as moveRecortesVista takes it, so that the
// cut-outs follow the member's end at any view angle.
Acad::ErrorStatus KvObject::movePerfilRecortes(const AcDbIntArray& vectors,
                                               const AcGeVector3d& offset) {
  assertWriteEnabled();
  AcDbIntArray cutOuts, numbers;
  filterVertexesIndexEx(vectors, cutOuts, kKvFromCutOut);
  if (getDistinctVertexesIndexFur(cutOuts, numbers) == 0) return Acad::eOk;
  AcGeMatrix2d m;
  int list = -1, mirrored = 0;
  // The matrix belongs to one of the two lists, so cut-outs of the other list are passed over. A
  // view without a usable transform moves no cut-outs and still returns eOk.
  if (recorteXForm(m, list, mirrored) != Acad::eOk || list < 0 || list > 1) return Acad::eOk;
  AcGeVector2d w(offset.x, offset.y);
  // As a vector, w takes only the linear part of the inverse matrix; the translation does not
  // affect it.
  w.transformBy(m.inverse());
  AcArray<int> positions;
  for (int k = 0; k < numbers.length(); ++k)
    if (recorteList(numbers[k]) == list) positions.append(recortePosition(numbers[k]));
  m_recortes[list].translate(w, positions);
  return Acad::eOk;
}

// Shifts by s along the member. Only cut-outs must be caught with their whole outline; for a hole
// or a cut plane one caught vector is enough.
Acad::ErrorStatus KvObject::movePerfilModifiersFullSelected(const AcDbIntArray& selected,
                                                            double s) {
  AcDbIntArray vectors;
  const int n = getDistinctKvVectorIndices(selected, vectors);
  if (n < 0) return static_cast<Acad::ErrorStatus>(22);
  if (n == 0) return Acad::eOk;
  Acad::ErrorStatus es = movePerfilFuros(vectors, s);
  if (es == Acad::eOk) es = movePerfilCortes(vectors, s);
  if (es == Acad::eOk) es = movePerfilRecortesFullSelected(vectors, s);
  return es;
}

Acad::ErrorStatus KvObject::movePerfilFuros(const AcDbIntArray& vectors, double s) {
  assertWriteEnabled();
  forgetSideDrawn();
  AcDbIntArray holes, numbers;
  filterVertexesIndexEx(vectors, holes, kKvFromHole);
  getDistinctVertexesIndexFur(holes, numbers);
  for (int k = 0; k < numbers.length(); ++k) {
    const int i = numbers[k];
    if (i < 0 || i >= m_furos->Qtd()) continue;
    AcGeVector3d a = m_furos->getIni(i), b = m_furos->getFim(i);
    // Both ends get the same shift, so the hole keeps its length and direction.
    a.z += s;
    b.z += s;
    m_furos->setIni(i, a);
    m_furos->setFim(i, b);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::movePerfilCortes(const AcDbIntArray& vectors, double s) {
  assertWriteEnabled();
  AcDbIntArray planes, numbers;
  filterVertexesIndexEx(vectors, planes, kKvFromCutPlane);
  if (getDistinctVertexesIndexFur(planes, numbers) > 0) m_planosCorte->movePlanes(numbers, s);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::movePerfilRecortesFullSelected(const AcDbIntArray& vectors, double s) {
  assertWriteEnabled();
  AcDbIntArray cutOuts, numbers;
  filterVertexesIndexEx(vectors, cutOuts, kKvFromCutOut);
  if (getDistinctVertexesIndexFur(cutOuts, numbers) == 0) return Acad::eOk;
  // This needs all the caught vectors and must run before the numbers are split by list.
  const Acad::ErrorStatus es = filterVertexesToFullIndexFur(vectors, numbers, kKvFromCutOut);
  if (es != Acad::eOk) return es;
  AcArray<int> positions[2];
  for (int k = 0; k < numbers.length(); ++k) {
    const int list = recorteList(numbers[k]);
    if (list == 0 || list == 1) positions[list].append(recortePosition(numbers[k]));
  }
  for (int list = 0; list < 2; ++list)
    if (!positions[list].isEmpty()) m_recortes[list].xOffSet(s, positions[list]);
  return Acad::eOk;
}

// ---- the visual limits ------------------------------------------------------------------------

Acad::ErrorStatus KvObject::movePerfilRep(const AcDbIntArray& selected, const AcGeVector3d& offset,
                                          const int flags[4]) {
  assertWriteEnabled();
  AcGePoint3dArray points;
  AcDbIntArray vectors;
  Acad::ErrorStatus es = getStretchPoints(points, vectors, 1);
  if (es != Acad::eOk) return es;
  const bool ps = flags[0] != 0, pe = flags[1] != 0, as = flags[2] != 0, ae = flags[3] != 0;

  KvVector edge, v;
  bool found = false, any = false;
  for (int k = 0; k < selected.length() && !found; ++k) {
    const int p = selected[k];
    if (p < 0 || p >= vectors.length()) continue;
    // The limit points carry no vector number, so vector 0 stands in for them.
    if (!GetVector(vectors[p] < 0 ? 0 : vectors[p], v)) continue;
    any = true;
    edge = v;
    // The search stops at the first limit edge; without one, the last readable vector caught is
    // used.
    found = v.vectorFlag() == kKvLimitEdge;
  }
  if (!any) return Acad::eOk;
  // The nearer member end decides which limit the edge belongs to; a tie goes to the start.
  const bool startEdge =
      edge.startPoint().distanceTo(m_startPoint) <= edge.startPoint().distanceTo(m_endPoint);

  const AcGeVector3d d(offset.x, offset.y, 0.0);
  KvVector* axis = nullptr;
  KvVector* bar = nullptr;
  if ((es = getVectorEixo(m_vista, axis, 0)) != Acad::eOk) return es;
  if ((es = getVectorEixo(m_vista, bar, 1)) != Acad::eOk) return es;
  const double a = polarAngle(d);
  const double t = axis->direction();
  double e = t + kPi / 2.0, f = t - kPi / 2.0;
  if (e >= kTwoPi) e -= kTwoPi;
  if (f <= 0.0) f += kTwoPi;
  // Tests whether the drag lies in the half turn centred on the axis direction. For an axis at 0
  // degrees e is 90 and f is 270, so the range wraps through 0 and the second form applies; at 180
  // degrees it runs from 90 to 270 and the first applies.
  const bool within = e > f ? (f < a && a < e) : (a < e || a > f);
  const double sense = within ? 1.0 : -1.0;

  const double L = m_comprimento;
  // The fractions below are divided by L.
  if (L <= 0.0) return Acad::eOk;
  const AcGeVector3d B = bar->endPoint() - bar->startPoint();
  const AcGeVector3d A = axis->endPoint() - axis->startPoint();
  const AcGeVector3d n = direction();
  const double along = n.isZeroLength() ? 0.0 : std::fabs(d.dotProduct(n.normal()));

  double& rs = m_visualRepStart;
  double& re = m_visualRepEnd;
  // A profile end that moves rescales the fraction; otherwise a shift is added. With rs 0.2, L
  // 1000 and a forward drag of 50 on the start edge alone, rs becomes 0.25.
  if (rs > 0.0) {
    if (!startEdge && ps)
      rs = (B - d).length() * rs / L;
    else if (startEdge && pe)
      rs = (B + d).length() * rs / L;
    else if (startEdge && ae)
      rs = rs + ((A + d).length() - A.length()) / L;
    else if (startEdge)
      rs = rs + sense * along / L;
  }
  // The end limit is rescaled through 1 - re, the part beyond it, because that part is measured
  // from the member's end.
  if (re < 1.0) {
    if (startEdge && pe)
      re = 1.0 - (B + d).length() * (1.0 - re) / L;
    else if (!startEdge && ps)
      re = 1.0 - (B - d).length() * (1.0 - re) / L;
    else if (!startEdge && as)
      re = re + (A.length() - (A - d).length()) / L;
    else if (!startEdge)
      re = re + sense * along / L;
  }
  return Acad::eOk;
}
