// The lighter moment connection's fabrication detail: the end plate with its holes, marks and
// dimensions, the front view of the joint, the details of the reinforcements and stiffeners,
// then the column stub behind the front view, the plan view and the elevation. Everything is
// new: plates built again, view clones and copies of the members, which stay as they were.
#include "LigMom1Detail.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnMarks.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const AcGeVector3d kZ(0, 0, 1);

AcGeMatrix3d Move(const AcGeVector3d& v) { return AcGeMatrix3d::translation(v); }
AcGeMatrix3d Rot(double a, const AcGePoint3d& p) { return AcGeMatrix3d::rotation(a, kZ, p); }
AcGeVector3d flat(AcGeVector3d v) {  // the vector with its x dropped
  v.x = 0.0;
  return v;
}

// The name is copied into a local 64-character array because the caller passes a literal. The last
// character is set by hand, since wcsncpy writes no terminator when the source fills the 63
// places. The entity must be open for write.
void setLayer(AcDbEntity* entity, const ACHAR* logical) {
  ACHAR name[64];
  std::wcsncpy(name, logical, 63);
  name[63] = L'\0';
  entity->setLayer(KvLayerToUsr(name), Adesk::kTrue, false);
}

// Applies the transformations in order to the entity, opened once for them.
void transform(const AcDbObjectId& id, std::initializer_list<AcGeMatrix3d> steps) {
  // A null id or one that cannot be opened is passed over silently, so callers may hand in clones
  // that were never made. Each step acts on the result of the one before it, in drawing
  // coordinates, so changing the order of a turn and a move changes where the entity ends up.
  AcDbEntity* entity = nullptr;
  if (id.isNull() || acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  for (const AcGeMatrix3d& m : steps) entity->transformBy(m);
  entity->close();
}

// A view clone of the member, section angle 0; null when it cannot be made.
AcDbObjectId cloneOf(const AcDbObjectId& member, KvObject::KvVistas view) {
  // The member is opened for read only, and the clone's id is reset to null on failure, so callers
  // need test nothing but isNull().
  KvObject* m = nullptr;
  AcDbObjectId clone;
  if (member.isNull() || acdbOpenObject(m, member, AcDb::kForRead) != Acad::eOk) return clone;
  if (CloneAndAlign(m, view, clone, 0.0) != Acad::eOk) clone = AcDbObjectId::kNull;
  m->close();
  return clone;
}

AcDbObjectId copyOf(const AcDbObjectId& member, const ACHAR* layer) {
  AcDbObjectId copy;
  if (member.isNull() || CopyMember(member, copy) != Acad::eOk) return AcDbObjectId::kNull;
  SetMemberLayer(copy, layer);
  return copy;
}

// A member that cannot be opened counts as seen in section, which makes sideView() false for it.
KvObject::KvVistas realView(const AcDbObjectId& member) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, member, AcDb::kForRead) != Acad::eOk) return KvObject::Secao;
  const KvObject::KvVistas v = m->GetVistaReal();
  m->close();
  return v;
}

bool sideView(KvObject::KvVistas v) { return v == KvObject::Esquerda || v == KvObject::Direita; }

// A detail plate, appended and left open for its holes; null when the drawing refuses it.
KvChapa* newPlate(AcGePoint3d start, KvObject::KvVistas view, double largura, double espessura,
                  double length, AcDbObjectId* id = nullptr) {
  // Until append succeeds the plate belongs to this function and is deleted here. Afterwards the
  // drawing owns it, and the caller must close it, never delete it.
  auto* plate = new KvChapa(start, view, largura, espessura, length, 0.0, 0.0);
  AcDbObjectId made;
  if (append(plate, made) == 0) {
    delete plate;
    return nullptr;
  }
  if (id != nullptr) *id = made;
  return plate;
}

void addLine(const AcGePoint3d& from, const AcGePoint3d& to, const ACHAR* layer) {
  auto* line = new AcDbLine(from, to);
  if (append(line) == 0) {
    delete line;
    return;
  }
  setLayer(line, layer);
  line->close();
}

// Pitch and centre dimensions of the inner rows on the bolt line xR.
void addInnerRows(KvConnDimTable& t, const Mom1DetailSizes& d) {
  // U runs downwards and L upwards, so the last entries are the two rows nearest the beam's
  // centre. With U = 328, 258 and L = 152, 222 this gives a pitch of 70 on each side and then the
  // gap of 36 between 258 and 222.
  const std::size_t rows = d.U.size();
  for (std::size_t k = 1; k < rows; ++k) {
    t.vertical(d.xR, d.U[k - 1], d.xR, d.U[k]);
    t.vertical(d.xR, d.L[k - 1], d.xR, d.L[k]);
  }
  if (rows > 0) t.vertical(d.xR, d.U[rows - 1], d.xR, d.L[rows - 1]);
}

// The installation root's block folder, from the connection folder "<root>\Zozaze\".
std::wstring blockFolder() {
  // The tail is removed only when the path really ends in it, so "<root>\Zozaze\" becomes
  // "<root>\Basecol\". Any other prefix, an empty one included, simply gets the folder appended.
  // The comparison is case-sensitive.
  std::wstring root = Mom1Prefix();
  const std::wstring tail = L"Zozaze\\";
  if (root.size() >= tail.size() && root.compare(root.size() - tail.size(), tail.size(), tail) == 0)
    root.erase(root.size() - tail.size());
  return root + L"Basecol\\";
}

// The stub of the column behind the front view centred on M.
void columnStub(const MemberSectionData& beam, const MemberSectionData& column,
                const AcGePoint3d& M) {
  // The clone shows the column from a direction square to the one it is drawn in: a side view
  // gives the view from above, anything else the left view. It is then turned by the column's axis
  // angle about the start of its bar axis.
  const AcDbObjectId K =
      cloneOf(column.id, sideView(realView(column.id)) ? KvObject::Superior : KvObject::Esquerda);
  if (K.isNull()) return;
  SetMemberLayer(K, L"FAB-PILAR");
  const AcGePoint3d cs = GetBarStartPoint(column.id);
  transform(K, {Rot(GetAxisAngle(column.id, 0), cs)});
  const AcGePoint3d bs = GetBarStartPoint(beam.id), be = GetBarEndPoint(beam.id);
  // f is 1 for a beam running towards smaller x. Comparing it with the beam's side of the column
  // picks the beam end at the joint, whichever way the beam was drawn.
  const int f = be.x < bs.x ? 1 : 0;
  const AcGePoint3d E = GetSideOfAxis(column.id, beam.id) == f ? be : bs;
  // The point with the column's x and the beam end's height lands on M, the centre of the front
  // view, so the stub passes behind the plate at the joint's level.
  transform(K, {Move(M - AcGePoint3d(cs.x, E.y, E.z))});
  // The stub reaches m to each side of M, m being the larger of the two section sizes. With L =
  // 2000, m = 300 and an axis of 6000 the cuts fall at 2300 and 1700. An end that sticks out by no
  // more than 50 beyond that is left alone. Both distances count from the uncut start, so the cut
  // at that end comes last.
  const double m = std::max(GetSectionSizeInView(K), GetSectionSizeInView(beam.id));
  const double L = M.distanceTo(GetBarStartPoint(K));
  if (L + m + 50 < GetAxisLength(K)) CutMemberEnd(K, L + m, 0);
  if (L > m + 50) CutMemberEnd(K, L - m, 1);
}

// The plan view: the column in section, the beam, the end plate and the plates inside the
// column, placed from M; the point the column's axis start lands on.
AcGePoint3d planView(const MemberSectionData& beam, const MemberSectionData& column,
                     const AcDbObjectId& endPlate, const AcArray<AcDbObjectId>& plates,
                     const Mom1DetailSizes& d, const AcGePoint3d& M) {
  // These defaults stand when the column cannot be opened: a section view needs no quarter turn
  // further down.
  KvObject::KvVistas vc = KvObject::Secao;
  AcGePoint3d cs, ce, bs, bend;
  double ab = 0.0;
  AcDbObjectId C2, B2;
  {
    KvObject* c = nullptr;
    if (acdbOpenObject(c, column.id, AcDb::kForRead) == Acad::eOk) {
      vc = c->GetVistaReal();
      c->GetPointsOfEixo(cs, ce);
      if (CloneAndAlign(c, KvObject::Secao, C2, 0.0) != Acad::eOk) C2 = AcDbObjectId::kNull;
      c->close();
    }
    KvObject* b = nullptr;
    if (acdbOpenObject(b, beam.id, AcDb::kForRead) == Acad::eOk) {
      b->AngleVista(ab);
      // The axis points are read from the model's beam, not from the clone. The plate offsets
      // below are measured to bs for the same reason: all of these parts still share the model's
      // coordinates.
      b->GetPointsOfEixoBarra(bs, bend);
      const KvObject::KvVistas view =
          sideView(b->GetVistaReal()) ? KvObject::Superior : KvObject::Esquerda;
      if (CloneAndAlign(b, view, B2, 0.0) != Acad::eOk) B2 = AcDbObjectId::kNull;
      b->close();
    }
  }
  const AcDbObjectId E2 = cloneOf(endPlate, KvObject::Superior);
  // Both stiffeners of the plan are clones of plates[0], one for each side of the column's web.
  // Having the same start point, they can share the turn and the move worked out from N1.
  const AcDbObjectId N1 = cloneOf(plates[0], KvObject::Esquerda);
  const AcDbObjectId N2 = cloneOf(plates[0], KvObject::Esquerda);
  // Without reinforcements these ids stay null, and the transformations below skip them.
  AcDbObjectId F1, F2;
  if (plates.length() > 2) {
    F1 = cloneOf(plates[2], KvObject::Inferior);
    F2 = cloneOf(plates[2], KvObject::Inferior);
    SetMemberLayer(F1, L"CHU-CHAPA");
    SetMemberLayer(F2, L"CHU-CHAPA");
  }
  SetMemberLayer(C2, L"FAB-PILAR");
  SetMemberLayer(B2, L"FAB-VIGA");
  for (const AcDbObjectId& id : {E2, N1, N2}) SetMemberLayer(id, L"CHU-CHAPA");

  // T lifts the beam to the level of the column's axis start and leaves x alone. The end plate and
  // the inner plates are first placed against the beam's untouched start bs, so each of them takes
  // T as its last step. The column's section does not, as it is the reference.
  const AcGeMatrix3d T = Move(AcGeVector3d(0, cs.y - bs.y, cs.z - bs.z));
  transform(B2, {Rot(ab, bs), T});
  // The section is turned a quarter to match the side from which the column is drawn in the model,
  // in opposite senses for left and right.
  if (vc == KvObject::Esquerda) transform(C2, {Rot(kPi / 2, cs)});
  if (vc == KvObject::Direita) transform(C2, {Rot(-kPi / 2, cs)});

  if (!E2.isNull()) {
    const AcGePoint3d ps = GetBarStartPoint(E2);
    // Dropping x keeps the plate at its own distance along the beam and only brings it level with
    // the beam's axis.
    const AcGeVector3d u = flat(bs - ps);
    const double a = Mom1PlanPlateAngle(u);
    // This sets the plate back by half its width, against its own direction, so that it is centred
    // on the beam's axis. With B = 200 and a = pi/2 the vector is (0, -100, 0); with a = 3 pi/2 it
    // is (0, 100, 0).
    const AcGeVector3d v = AcGeVector3d(d.B / 2, 0, 0).rotateBy(a + kPi, kZ);
    transform(E2, {Rot(a, ps), Move(u + v), T});
  }
  if (!N1.isNull()) {
    const AcGePoint3d p = GetBarStartPoint(N1);
    const bool below = bs.y > p.y;
    // The turn's sense depends on whether the plate starts below the beam's axis, and the lift by
    // w makes up for it. With w = 90 and tw = 10 the y offsets of N1 and N2 are 95 and -5 after
    // the turn by -pi/2, and 5 and -95 after the turn by pi/2. Both cases leave the web's
    // thickness free between the two plates.
    const AcGeMatrix3d Z = Move(AcGeVector3d(0, below ? d.w : 0.0, 0));
    const AcGeMatrix3d R = Rot(below ? -kPi / 2 : kPi / 2, p);
    const AcGeMatrix3d V = Move(flat(bs - p));
    transform(N1, {R, V, Z, Move(AcGeVector3d(0, column.tw / 2, 0)), T});
    transform(
        N2, {R, V, Move(AcGeVector3d(0, -d.w, 0)), Z, Move(AcGeVector3d(0, -column.tw / 2, 0)), T});
  }
  if (!F1.isNull()) {
    const AcGePoint3d p = GetBarStartPoint(F1);
    // The two reinforcements are turned in opposite senses and moved half a web thickness to
    // opposite sides of the beam's axis.
    const AcGeMatrix3d V = Move(flat(bs - p));
    transform(F1, {Rot(-kPi / 2, p), V, Move(AcGeVector3d(0, -column.tw / 2, 0)), T});
    transform(F2,
              {Rot(kPi / 2, GetBarStartPoint(F2)), V, Move(AcGeVector3d(0, column.tw / 2, 0)), T});
  }

  AcGePoint3d Q = M;
  // On this side the view moves right by the same 1.5 beam sizes to which the beam is cut below,
  // which leaves room for it.
  if (GetSideOfAxis(column.id, beam.id) == 0) Q.x += 1.5 * GetSectionSizeInView(B2);
  Q += AcGeVector3d(1000, -1000, 0);
  // One common move keeps the parts together as placed above and brings the column's axis start cs
  // to Q.
  for (const AcDbObjectId& id : {C2, B2, E2, N1, N2, F1, F2}) transform(id, {Move(Q - cs)});

  const double m = 1.5 * GetSectionSizeInView(B2);
  // The beam keeps the end nearer the column. The test needs the moved clone, because Q is a point
  // of the finished view.
  if (Q.distanceTo(GetBarEndPoint(B2)) > Q.distanceTo(GetBarStartPoint(B2)))
    CutMemberEnd(B2, m, 0);
  else
    CutMemberEnd(B2, GetAxisLength(B2) - m, 1);
  return Q;
}

// The elevation: copies of the members as they are drawn, 1000 above the plan view.
void elevation(const MemberSectionData& beam, const MemberSectionData& column,
               const AcDbObjectId& endPlate, const AcArray<AcDbObjectId>& plates,
               const AcGePoint3d& Q) {
  const AcDbObjectId C3 = copyOf(column.id, L"FAB-PILAR");
  const AcDbObjectId B3 = copyOf(beam.id, L"FAB-VIGA");
  const AcDbObjectId E3 = copyOf(endPlate, L"CHU-CHAPA");
  const AcDbObjectId N3 = copyOf(plates[0], L"CHU-CHAPA");
  const AcDbObjectId N4 = copyOf(plates[1], L"CHU-CHAPA");
  AcDbObjectId F3, F4;
  if (plates.length() > 2) {
    F3 = copyOf(plates[2], L"CHU-CHAPA");
    F4 = copyOf(plates[3], L"CHU-CHAPA");
  }
  const AcGePoint3d Qe = Q + AcGeVector3d(0, 1000, 0);
  const AcGePoint3d c = GetBarStartPoint(C3);
  const AcGePoint3d s0 = GetBarStartPoint(B3), e0 = GetBarEndPoint(B3);
  // The beam end nearer the column's start gives the height that lands on Qe, while x is taken
  // from the column, so the joint and not the column's foot fixes the view's level.
  const double yb = e0.distanceTo(c) > s0.distanceTo(c) ? s0.y : e0.y;
  const AcGeVector3d shift(Qe.x - c.x, Qe.y - yb, Qe.z);
  for (const AcDbObjectId& id : {C3, B3, E3, N3, N4, F3, F4}) transform(id, {Move(shift)});

  // The end points are read again because the copies have moved since s0 and e0 were taken.
  const AcGePoint3d bs = GetBarStartPoint(B3), be = GetBarEndPoint(B3);
  const AcGePoint3d E = Qe.distanceTo(be) > Qe.distanceTo(bs) ? bs : be;
  // v is the joint's distance from the start of the column's axis with x left out, so the beam
  // end's offset from that axis does not lengthen it. The cuts then leave one column size on each
  // side, with the same margin of 50 as in columnStub.
  const double v = flat(E - GetBarStartPoint(C3)).length();
  const double m = GetSectionSizeInView(C3);
  if (v + m + 50 < GetAxisLength(C3)) CutMemberEnd(C3, v + m, 0);
  if (v > m + 50) CutMemberEnd(C3, v - m, 1);
  const double size = GetSectionSizeInView(B3);
  // The beam is cut to one section size from the joint, shorter than in the plan view, where 1.5
  // sizes are kept.
  if (E.distanceTo(be) > E.distanceTo(bs))
    CutMemberEnd(B3, size, 0);
  else
    CutMemberEnd(B3, GetAxisLength(B3) - size, 1);
}

}  // namespace

double Mom1PlanPlateAngle(const AcGeVector3d& u) {
  // A plate level with the beam's axis start turns as one above it.
  return u.isZeroLength() ? kPi / 2 : GetVectorAngle(u, 0);
}

Mom1DetailSizes Mom1DetailSizesFor(const Mom1Parameters& p, const MemberSectionData& beam,
                                   const MemberSectionData& column, double S) {
  Mom1DetailSizes d;
  d.S = S;
  d.ab1 = p.ab1;
  d.af1 = p.af1;
  d.altura = beam.altura;
  d.tf = beam.tf;
  d.mesa = beam.mesa;
  // The plate runs past the beam by af1 + ab1 at each end. With ab1 = 40, af1 = 50 and a beam of
  // 300 it is 480 high.
  d.H = 2 * p.ab1 + beam.altura + 2 * p.af1;
  // The beam's flange sets the least width. With a flange of 150, af2 = 50 and ab2 = 35 the bolts
  // decide, B is 170 and the bolt lines lie at 35 and 135. A wider flange increases the side
  // distance beyond ab2.
  d.B = std::max(beam.mesa, 2 * p.af2 + 2 * p.ab2);
  d.xL = d.B / 2 - p.af2;
  d.xR = d.B / 2 + p.af2;
  // The dialog accepts no fewer than one inner row on each side.
  for (int k = 0; k < std::max(p.rows, 1); ++k) {
    // An inner row lies af1 from the flange's inner face. Below, that is ab1 + af1 + tf + af1;
    // above, the two af1 cancel out. With ab1 = 40, af1 = 50, tf = 12, af3 = 70 and a beam of 300
    // the first rows are at 152 and 328, the second at 222 and 258, symmetrical about 240.
    d.L.push_back(p.ab1 + 2 * p.af1 + beam.tf + k * p.af3);
    d.U.push_back(p.ab1 + beam.altura - beam.tf - k * p.af3);
  }
  d.G = 20 * S + d.B;
  // One side of the column between its web and its flange edge: a flange of 200 with a web of 8
  // gives 96.
  d.w = (column.mesa - column.tw) / 2;
  // The height takes in the two rows on either side of one beam flange, 2 af1 + tf apart, with ab1
  // beyond each: 80 + 100 + 12 = 192.
  d.hr = 2 * p.ab1 + 2 * p.af1 + beam.tf;
  d.zh = column.mesa / 2 - p.af2;
  // The clear depth between the column's flanges. A reinforcement against the flange takes its
  // thickness t from it.
  d.hn = column.altura - 2 * column.tf - (p.nervura != 0 ? p.t : 0.0);
  // At this height the reinforcement's top edge is level with the end plate's, since altura - tf +
  // hr equals H.
  d.reinforcementAt = AcGeVector3d(2 * d.G, beam.altura - beam.tf, 0);
  // Below a reinforcement, the stiffener's top edge lies 30 S under that plate's lower edge.
  // Without one it takes its place, with its top level with the end plate's at H.
  d.stiffenerAt = p.nervura != 0 ? d.reinforcementAt - AcGeVector3d(0, 30 * S + d.hn, 0)
                                 : AcGeVector3d(2 * d.G, d.H - d.hn, 0);
  return d;
}

KvConnDimRows Mom1PlateDimRows(const Mom1DetailSizes& d, const AcGePoint3d& O) {
  const double S = d.S, B = d.B, H = d.H, ab1 = d.ab1, xL = d.xL, xR = d.xR;
  KvConnDimTable t(O, O.y - 7 * S, O.x + B + 7 * S);
  t.horizontal(0, 0, xL, ab1)
      .horizontal(xL, ab1, xR, ab1)
      .horizontal(xR, ab1, B, 0)
      .horizontalAt(O.y - 12 * S, 0, 0, B, 0);
  // The first inner rows are read without a test, which holds because Mom1DetailSizesFor makes at
  // least one on each side.
  t.vertical(B, H, xR, H - ab1)
      .vertical(xR, H - ab1, xR, d.U[0])
      .vertical(B, 0, xR, ab1)
      .vertical(xR, ab1, xR, d.L[0])
      .verticalAt(O.x + B + 12 * S, B, 0, B, H);
  addInnerRows(t, d);
  return t.take();
}

KvConnDimRows Mom1FrontDimRows(const Mom1DetailSizes& d, const AcGePoint3d& P) {
  const double S = d.S, B = d.B, H = d.H, ab1 = d.ab1, af1 = d.af1, xL = d.xL, xR = d.xR;
  const double e = B / 2 + d.mesa / 2;  // the beam's right flange tips
  const double bottom = ab1 + af1, top = ab1 + af1 + d.altura;
  KvConnDimTable t(P, P.y - 7 * S, P.x + B + 7 * S);
  t.horizontal(xL, ab1, B / 2, bottom).horizontal(B / 2, bottom, xR, ab1);
  // Unlike the plate's own detail, this chain stops at the flange's faces. For H = 480, ab1 = 40,
  // af1 = 50, tf = 12 and a beam of 300 it runs 480, 440, 390, 378, 328, which shows 40, 50, 12
  // and 50.
  t.vertical(B, H, xR, H - ab1)
      .vertical(xR, H - ab1, e, top)
      .vertical(e, top, e, top - d.tf)
      .vertical(e, top - d.tf, xR, d.U[0])
      .vertical(B, 0, xR, ab1)
      .vertical(xR, ab1, e, bottom)
      .vertical(e, bottom, e, bottom + d.tf)
      .vertical(e, bottom + d.tf, xR, d.L[0]);
  addInnerRows(t, d);
  return t.take();
}

KvConnDimRows Mom1ReinforcementDimRows(const Mom1DetailSizes& d, const AcGePoint3d& R) {
  const double S = d.S, w = d.w, hr = d.hr, zh = d.zh, ab1 = d.ab1;
  KvConnDimTable t(R, R.y - 7 * S, R.x + w + 7 * S);
  t.vertical(w, 0, zh, ab1)
      .vertical(zh, ab1, zh, hr - ab1)
      .vertical(zh, hr - ab1, w, hr)
      .verticalAt(R.x + w + 12 * S, w, 0, w, hr)
      .horizontal(0, 0, zh, ab1)
      .horizontal(zh, ab1, w, 0)
      .horizontalAt(R.y - 12 * S, 0, 0, w, 0);
  return t.take();
}

KvConnDimRows Mom1StiffenerDimRows(const Mom1DetailSizes& d, const AcGePoint3d& N) {
  KvConnDimTable t(N, N.y - 7 * d.S, N.x + d.w + 7 * d.S);
  t.horizontal(0, 0, d.w, 0).vertical(d.w, d.hn, d.w, 0);
  return t.take();
}

void DrawMom1Detail(AcGePoint3d P, const MemberSectionData* beam, const MemberSectionData* column,
                    AcDbObjectId endPlate, AcArray<AcDbObjectId> plates) {
  // The two stiffeners are required because planView and elevation index them directly. More than
  // two plates is taken to mean four, as elevation then reads plates[3] too.
  if (beam == nullptr || column == nullptr || plates.length() < 2) return;
  const Mom1Parameters& p = Mom1Params();
  SetPluginDimStyleReader(&ligmom1::GetPluginDimStyle);

  // Step 1: the style and the scale. A missing style falls back to ISO-25; without that
  // either nothing is drawn, "DIMSTYLE" (the drawing's own settings) included.
  ACHAR styleName[kConnDimStyleNameSize] = L"";
  ligmom1::GetPluginDimStyle(styleName, kConnDimStyleNameSize);
  KvConnDimStyle style, fallback;
  const bool found = std::wcscmp(styleName, kConnCurrentDimStyle) == 0
                         ? KvConnLookupDimStyle(kConnFallbackDimStyle, fallback)
                         : KvConnLookupDimStyle(styleName, style);
  if (!found) return;
  // When the drawing's own settings are asked for, the lookup above filled only the fallback, so
  // the style actually used is read here.
  KvConnLookupDimStyle(styleName, style);
  // Only a named style has an id to give to the dimensions; any other source passes a null one.
  const AcDbObjectId DSID =
      style.source == KvConnStyleSource::Named ? style.style : AcDbObjectId::kNull;
  const double S = kvAdjustDimScale(style.dimscale);
  const Mom1DetailSizes d = Mom1DetailSizesFor(p, *beam, *column, S);
  const double t = p.t, B = d.B, H = d.H;

  // Step 2: the end plate's fabrication detail at O.
  const AcGePoint3d O = P + AcGeVector3d(3000, 0, 0);
  AddMTextLabel(O + AcGeVector3d(B / 2, H + 16 * S, 0), L"DETALHE CHAPA");
  // This stays null when the plate or its clone cannot be made, and the front view then simply
  // lacks the plate.
  AcDbObjectId front;
  if (KvChapa* plate = newPlate(O, KvObject::Esquerda, H, t, B)) {
    setLayer(plate, L"FAB-CHAPA");
    ChapaLabelData label;
    label.P0 = O + AcGeVector3d(d.xL / 2, H, 0);
    label.P1 = label.P0 + AcGeVector3d(-7 * S, 7 * S, 0);
    label.thickness = t;
    label.dimStyle = styleName;
    InsertChapaLabel(label);
    // Four outer holes and four for each step of inner rows: two steps give 12, the number of
    // bolts from which the dialog worked out the steps.
    std::vector<std::pair<double, double>> holes;  // (row, line)
    for (double row : {p.ab1, H - p.ab1})
      for (double x : {d.xL, d.xR}) holes.emplace_back(row, x);
    for (std::size_t k = 0; k < d.L.size(); ++k)
      for (double row : {d.L[k], d.U[k]})
        for (double x : {d.xL, d.xR}) holes.emplace_back(row, x);
    // The drilling line starts t before the plate and is 3t long, so it clears both faces of a
    // plate t thick. The row goes into y and the bolt line into z, as the plate's thickness lies
    // along x.
    for (const auto& [row, x] : holes)
      plate->FurarSecao(AcGePoint3d(O.x - t, O.y + row, O.z + x), AcGeVector2d(3 * t, 0),
                        p.diametro, 0, 0, 0, 0, 0);
    // The clone is taken after drilling, so that the front view shows the holes, and before close,
    // while the plate is still open.
    if (CloneAndAlign(plate, KvObject::Esquerda, front, 0.0) != Acad::eOk)
      front = AcDbObjectId::kNull;
    plate->close();
  }
  // The centre lines end 9 S above the plate, just past the indicator leader at 8 S that points to
  // both of them.
  for (double x : {d.xL, d.xR})
    addLine(O + AcGeVector3d(x, p.ab1, 0), O + AcGeVector3d(x, H + 9 * S, 0), L"EIXO");
  // The indicator keeps only a pointer to this text, so the string needs a name and must live
  // until the leader is inserted.
  const std::wstring blocks = blockFolder();
  IndicatorLeaderData indicator;
  indicator.P0 = O + AcGeVector3d(d.xR, H + 8 * S, 0);
  indicator.number = p.diametro;
  indicator.blockFolder = blocks.c_str();
  indicator.dimStyle = styleName;
  indicator.P1 = O + AcGeVector3d(d.xL, H + 8 * S, 0);
  InsertIndicatorLeader(indicator);

  // Step 3: the front view at P, the beam's section on the plate's centre.
  transform(front, {Move(P - O)});
  SetMemberLayer(front, L"VISTA-CHAPA");
  const AcGePoint3d M = P + AcGeVector3d(B / 2, H / 2, 0);
  if (const AcDbObjectId section = cloneOf(beam->id, KvObject::Secao); !section.isNull()) {
    KvObject* clone = nullptr;
    if (acdbOpenObject(clone, section, AcDb::kForWrite) == Acad::eOk) {
      AcGePoint3d s;
      clone->StartPoint(s);
      clone->transformBy(Move(M - s));
      setLayer(clone, L"FAB-VIGA");
      clone->close();
    }
  }

  // Steps 4 and 5: the dimensions of the detail and of the front view.
  DrawDimRows(Mom1PlateDimRows(d, O), DSID);
  DrawDimRows(Mom1FrontDimRows(d, P), DSID);

  // Step 6: the reinforcement, drilled from t outside by 4t.
  const AcGePoint3d R = O + d.reinforcementAt;
  if (p.nervura != 0) {
    AddMTextLabel(R + AcGeVector3d(6 * S + d.w / 2, d.hr + 7 * S, 0), L"REFORÇO DE MESA");
    if (KvChapa* plate = newPlate(R, KvObject::Direita, d.hr, t, d.w)) {
      for (double row : {p.ab1, d.hr - p.ab1})
        plate->FurarSecao(R + AcGeVector3d(-t, row, d.zh), AcGeVector2d(4 * t, 0), p.diametro, 0, 0,
                          0, 0, 0);
      setLayer(plate, L"VISTA-CHAPA");
      plate->close();
    }
    DrawDimRows(Mom1ReinforcementDimRows(d, R), DSID);
  }

  // Step 7: the stiffener.
  const AcGePoint3d N = O + d.stiffenerAt;
  AddMTextLabel(N + AcGeVector3d(3 * S + d.w / 2, d.hn + 7 * S, 0), L"NERVURA");
  // The stiffener continues the beam's flange through the column, so its thickness is the beam's
  // tf and not the end plate's t.
  if (KvChapa* plate = newPlate(N, KvObject::Esquerda, d.hn, beam->tf, d.w)) {
    setLayer(plate, L"VISTA-CHAPA");
    plate->close();
  }
  DrawDimRows(Mom1StiffenerDimRows(d, N), DSID);

  // Steps 8 to 10: the members' views.
  columnStub(*beam, *column, M);
  // The elevation is placed from the point the plan view returns, so the plan view has to be drawn
  // first.
  const AcGePoint3d Q = planView(*beam, *column, endPlate, plates, d, M);
  elevation(*beam, *column, endPlate, plates, Q);
}
