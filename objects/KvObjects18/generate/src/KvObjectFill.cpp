// Turning the outline and the line list of a view into its vertex list, placed at the member's
// start point and turned to its view angle.
#include <cmath>

#include "object/KvObject.h"

namespace {

// Builds the vectors of a view from two node lists: the outline gives edges and arcs, the line
// list gives lengthwise lines and holes. KvVector_In clears the view and rebuilds it whole, while
// KvVector_InFuros adds holes to a view already built. Both place and turn their input in the same
// way and hand holes to addHoleLine. They also share an order: a view with a bar axis ends with
// the bar and then the axis line.
const double kPi = 3.14159265358979323846;

Adesk::UInt16 at(int i) { return static_cast<Adesk::UInt16>(i); }

void markHole(KvVector& v, int index, bool face) {
  v.setIndexFur(index);
  if (face) v.setTypeEx(kKvFromHole);
}

}  // namespace

// The view is cleared first, so an empty outline leaves it without vectors.
void KvObject::KvVector_In(KvVistas vista, KvGeratriz& outline, KvGeratriz& lines) {
  assertWriteEnabled();
  ClearVertexes(vista);
  const int n = outline.Qtd();
  if (n == 0) return;
  const bool sectionView = m_vista == Secao || m_vista == SecaoVerso;
  // Side views are laid out with their length along Y. Taking off a quarter turn brings that
  // length onto the view angle: for angle 0, +Y becomes +X.
  const double c = sectionView ? m_angleVista : m_angleVista - kPi / 2.0;
  Gira_vetores(outline, c);
  // This offset brings the outline's reference origin onto the member's start point.
  const AcGeVector3d d = m_startPoint.asVector() - outline.GetRefOrigin();
  const AcGePoint3d base = AcGePoint3d::kOrigin + d;

  for (int k = 0; k + 1 < n; ++k) {
    const AcGePoint3d p = base + outline.GetVertex(at(k));
    const AcGePoint3d q = base + outline.GetVertex(at(k + 1));
    const double b = outline.GetBulge(at(k));
    // Such an edge gives no vector, but its nodes still serve the edges beside it.
    if (Bulge_6000(b) == 1) continue;
    KvVector v;
    if (b == 0.0) {
      v = KvVector(p, q, kKvVisibleEdge);
    } else {
      AcGePoint3d mid;
      MidArco(p, q, b, mid);
      v = KvVector(p, mid, q, kKvArc);
    }
    v.setVectorFlag(kKvOutlineEdge);
    AddVertex(v, vista);
  }

  // The line list has not been turned as the outline has, so its points are turned here by the
  // same angle about base.
  const AcGeMatrix3d rot = AcGeMatrix3d::rotation(c, AcGeVector3d::kZAxis, base);
  const double len = m_comprimento;
  KvObjectArray<KvVector>* faces = vertexList(vista);
  // Vectors of holes seen from the side belong to the view being shown.
  KvObjectArray<KvVector>* sides = vertexList(VistaIndefinida);
  const int count = lines.Qtd();
  for (int i = 0; i < count; ++i) {
    const AcGeVector3d node = lines.GetVertex(at(i));
    const double code = lines.GetBulge(at(i));
    if (code == 1.0 || code == 2.0) {
      AcGePoint3d s = base + node;
      // The line is laid out along Y over the full length first and turned afterwards.
      AcGePoint3d e = s + AcGeVector3d(0, len, 0);
      s.transformBy(rot);
      e.transformBy(rot);
      KvVector v(s, e, code == 1.0 ? kKvHiddenEdge : kKvVisibleEdge);
      v.setVectorFlag(kKvDefaultFlag);
      AddVertex(v, vista);
    } else if (faces != nullptr && sides != nullptr) {
      // The return value is the number of extra nodes used, which the loop must skip.
      i += addHoleLine(lines, i, 0, base, rot, *faces, *sides);
    }
  }

  // Read just past the last node, where the outline keeps its marker: 5000 draws the axis line
  // shown, -5000 hidden, and other values add no axis.
  const double rb = outline.GetBulge(at(n));
  if ((rb == 5000.0 || rb == -5000.0) && isSecao(m_vista) == 2) {
    const AcGePoint3d s = base + outline.GetRefOrigin();
    const AcGePoint3d e = s + len * AcGeVector3d(std::cos(m_angleVista), std::sin(m_angleVista), 0);
    // The bar goes in before the axis line; KvVector_InFuros counts on these being the last two
    // vectors.
    AddVertex(KvVector(s, e, kKvBarAxis), vista);
    KvVector axis(s, e, kKvAxisLine);
    axis.setHidden(rb == -5000.0 ? 1 : 0);
    AddVertex(axis, vista);
  }
}

// Code 5 draws a hole seen from its face, as an outline with two crossing axes. Code 7 draws one
// seen from the side and takes two nodes, so it returns 1. Other codes, and a 7 without a
// following node, add nothing.
int KvObject::addHoleLine(KvGeratriz& lines, int i, int first, const AcGePoint3d& base,
                          const AcGeMatrix3d& rot, KvObjectArray<KvVector>& faces,
                          KvObjectArray<KvVector>& sides) {
  const double len = m_comprimento;
  const bool reversed = m_vista == Inferior || m_vista == Esquerda;
  const KvVistas real = GetVistaReal();
  const bool realReversed = real == Inferior || real == Esquerda;
  const AcGeVector3d node = lines.GetVertex(at(i));
  const double code = lines.GetBulge(at(i));
  // The node's Z carries the hole's index, counted from first: a Z of 2 with first 3 means hole 5.
  const int hole = static_cast<int>(std::lround(node.z)) + first;
  if (code == 5.0) {
    AcGePoint3d p = base + AcGeVector3d(node.x, node.y + (reversed ? len : 0.0), 0);
    p.transformBy(rot);
    const double dia = m_furos->getDiametro(hole);
    const double stretch = m_furos->getStretch(hole);
    double a = m_furos->getAngle(hole);
    // Seen from the opposite side the angle is mirrored: 30 degrees becomes 150. The view angle is
    // added afterwards, so it is not mirrored.
    if (realReversed) a = kPi - a;
    a += m_angleVista;
    KvVector face(p, dia / 2.0, 0.0, 0.0, kKvHoleFace, stretch > 0.0 ? kKvLongHole : kKvRoundHole,
                  a, stretch, 0);
    markHole(face, hole, true);
    faces.append(face);
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(a, AcGeVector3d::kZAxis, p);
    // Arms of a whole diameter reach past the edge: a 20 hole has radius 10 and axes running 20
    // each way.
    const AcGeVector3d arms[2] = {AcGeVector3d(dia, 0, 0), AcGeVector3d(0, dia, 0)};
    for (const AcGeVector3d& arm : arms) {
      AcGePoint3d s = p - arm, e = p + arm;
      s.transformBy(turn);
      e.transformBy(turn);
      KvVector cross(s, e, kKvHoleAxis);
      markHole(cross, hole, true);
      faces.append(cross);
    }
    return 0;
  }
  if (code != 7.0 || i + 1 >= lines.Qtd()) return 0;
  const AcGeVector3d other = lines.GetVertex(at(i + 1));
  const double shift = reversed ? len : 0.0;
  AcGePoint3d a = base + AcGeVector3d(node.x, node.y + shift, 0);
  AcGePoint3d b = base + AcGeVector3d(other.x, other.y + shift, 0);
  a.transformBy(rot);
  b.transformBy(rot);
  const double dia = m_furos->getDiametro(hole);
  const double stretch = m_furos->getStretch(hole);
  const double ang = m_furos->getAngle(hole);
  // The width seen from the side depends on how the slot lies: with diameter 18, stretch 20 and
  // angle 0 it is 38 where the cosine applies and 18 where the sine does.
  const double e = isSecao(m_vista) == 2 ? std::fabs(std::cos(ang) * stretch + dia)
                                         : std::fabs(std::sin(ang) * stretch + dia);
  // Extends the axis by the hole's depth at both ends: for a at 0 and b at 10 it runs from 20 to
  // -10.
  KvVector axis(AcGePoint3d::kOrigin + (2.0 * b.asVector() - a.asVector()),
                AcGePoint3d::kOrigin + (2.0 * a.asVector() - b.asVector()), kKvHoleAxis);
  markHole(axis, hole, false);
  sides.append(axis);
  KvVector side(a, b, kKvHoleSide);
  side.setRaio(e / 2.0);
  markHole(side, hole, false);
  sides.append(side);
  return 1;
}

void KvObject::KvVector_InFuros(KvVistas vista, KvGeratriz& outline, KvGeratriz& lines, int first) {
  assertWriteEnabled();
  const int n = outline.Qtd();
  KvObjectArray<KvVector>* list = vertexList(vista);
  if (n == 0 || list == nullptr) return;
  const bool sectionView = m_vista == Secao || m_vista == SecaoVerso;
  const double c = sectionView ? m_angleVista : m_angleVista - kPi / 2.0;
  // The turn and base must match those of KvVector_In, or the added holes would not line up with
  // the drawn view.
  Gira_vetores(outline, c);
  const AcGePoint3d base =
      AcGePoint3d::kOrigin + (m_startPoint.asVector() - outline.GetRefOrigin());
  const AcGeMatrix3d rot = AcGeMatrix3d::rotation(c, AcGeVector3d::kZAxis, base);
  KvObjectArray<KvVector> drawn;
  for (int i = 0; i < lines.Qtd(); ++i) {
    const double code = lines.GetBulge(at(i));
    // Faces and sides go to the same list here, so the holes keep the order of their nodes.
    if (code == 5.0 || code == 7.0) i += addHoleLine(lines, i, first, base, rot, drawn, drawn);
  }
  // A whole drawing puts the holes before the axis it ends with. The list is walked forward
  // from there only: reaching a position before the one last reached starts from the head.
  const double rb = outline.GetBulge(at(n));
  const int end = list->length();
  if (!((rb == 5000.0 || rb == -5000.0) && isSecao(m_vista) == 2) || end < 2) {
    list->append(drawn);
    return;
  }
  // Copied by value, because their places in the list are overwritten below.
  const KvVector bar = (*list)[end - 2], axis = list->last();
  // This append serves to make room. With 10 vectors and 3 new ones the list grows to 13; the new
  // ones are then written to 8, 9 and 10, the bar to 11 and the axis to 12.
  list->append(drawn);
  int k = end - 2;
  for (const Node<KvVector>* v = drawn.getNode(0); v != nullptr; v = drawn.nextNode(v))
    (*list)[k++] = *v->element;
  (*list)[k++] = bar;
  (*list)[k] = axis;
}
