// The splice-plate detail's second half: copies of the column, the beam and the two plates in
// a section view at P, a plan view below and to the right of it and an elevation to its right,
// the members cut back to a short stretch around the connection. The models stay as they are.
#include <algorithm>
#include <cmath>

#include "LigTala.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Builds the three assembly views out of copies, so that turning, shifting and trimming never
// touch the model members. The entry point fills one Context, which the section, plan and
// elevation steps share and only read. Each step makes its copies, turns them while they still lie
// on their models, moves them to their place by P and trims the members last, because the cut
// distances are measured on the moved copies. The plan has to come before the elevation, since it
// works out the column position both use.
constexpr double kPi = 3.14159265358979323846;
const AcGeVector3d kZ(0, 0, 1);

// A view copy of the member in that view, aligned on it; null when the member does not open.
AcDbObjectId viewCopy(AcDbObjectId source, KvObject::KvVistas view, const ACHAR* layer) {
  KvObject* member = nullptr;
  AcDbObjectId copy;
  if (acdbOpenObject(member, source, AcDb::kForRead) != Acad::eOk || member == nullptr) return copy;
  CloneAndAlign(member, view, copy, 0.0);
  member->close();
  if (!copy.isNull()) SetMemberLayer(copy, layer);
  return copy;
}

// A member that does not open counts as a section view, so seenFromSide answers false for it.
KvObject::KvVistas realView(AcDbObjectId id) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk || member == nullptr)
    return KvObject::Secao;
  const KvObject::KvVistas v = member->GetVistaReal();
  member->close();
  return v;
}

bool seenFromSide(AcDbObjectId id) {
  const KvObject::KvVistas v = realView(id);
  return v == KvObject::Esquerda || v == KvObject::Direita;
}

// A null id or a copy that cannot be opened for write is skipped silently, so a view copy that was
// not made does not stop the rest.
void transform(AcDbObjectId id, const AcGeMatrix3d& m) {
  AcDbEntity* entity = nullptr;
  if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || entity == nullptr)
    return;
  entity->transformBy(m);
  entity->close();
}
void move(AcDbObjectId id, const AcGeVector3d& v) { transform(id, AcGeMatrix3d::translation(v)); }
void turn(AcDbObjectId id, double angle, const AcGePoint3d& about) {
  transform(id, AcGeMatrix3d::rotation(angle, kZ, about));
}

// Cuts a column copy to m beyond either side of the point at distance d along its axis.
void cutAround(AcDbObjectId column, double d, double m) {
  // Each cut is made only where more than 50 would come off. With L 3000, d 1500 and m 300 the
  // cuts fall at 1800 and 1200; with d 200 only the far one is made, at 500. The far end goes
  // first, while d still counts from the untouched start.
  const double L = GetAxisLength(column);
  if (d + m + 50 < L) CutMemberEnd(column, d + m, 0);
  if (m + 50 < d) CutMemberEnd(column, d - m, 1);
}

// The beam and column data are held by reference and must outlive the Context. Side 1 puts the
// plates and the beam towards +x of the column, 0 towards -x; tw is the beam's.
struct Context {
  AcGePoint3d P;
  MemberSectionData& beam;
  MemberSectionData& column;
  AcDbObjectId columnPlate, splicePlate;
  int side = 1;
  double t = 0.0, f1 = 0.0, W = 0.0, tw = 0.0;
};

void sectionView(const Context& c) {
  const AcDbObjectId col =
      viewCopy(c.column.id, seenFromSide(c.column.id) ? KvObject::Superior : KvObject::Esquerda,
               L"FAB-PILAR");
  const AcDbObjectId beam = viewCopy(c.beam.id, KvObject::Secao, L"FAB-VIGA");
  const AcDbObjectId cp = viewCopy(c.columnPlate, KvObject::Secao, L"CHU-CHAPA");
  const AcDbObjectId sp = viewCopy(c.splicePlate, KvObject::Secao, L"CHU-CHAPA");

  const AcGePoint3d C0 = GetBarStartPoint(c.column.id);
  // Turns come before any move, because their pivots are points of the model, where the copies
  // still lie.
  turn(col, GetAxisAngle(c.column.id, 0), C0);
  // The splice plate shifts by t - f1 away from the column: with t 12.5 and f1 10 that is 2.5 to
  // the right, or to the left on side 0.
  AcGeVector3d u(c.t - c.f1, 0, 0);
  if (c.side == 0) {
    turn(sp, kPi, GetBarStartPoint(c.splicePlate));
    turn(cp, kPi, GetBarStartPoint(c.columnPlate));
    u.set(c.f1 - c.t, 0, 0);
  }
  move(sp, u);

  const AcGePoint3d bs = GetBarStartPoint(c.beam.id), be = GetBarEndPoint(c.beam.id);
  // The section belongs at the beam end next to the column. On side 1 a beam drawn from x 3400 to
  // 400 has that end last, so its copy moves by the whole bar; one drawn from 400 to 3400 stays.
  if ((c.side == 1) != (be.x > bs.x)) move(beam, be - bs);
  // R is that same connected end, whichever way the beam was drawn.
  const AcGePoint3d R = (c.side == 1) != (be.x < bs.x) ? bs : be;
  const AcGePoint3d C1 = GetBarStartPoint(c.columnPlate);
  // The sums cancel in x: T3 takes the column's start to P.x, T2 + T3 takes R there, and adding T1
  // takes the column plate's start there. In y, T3 brings the beam's level to P.y. The splice
  // plate shares the column plate's move, which keeps the distance set by u.
  const AcGeVector3d T1(R.x - C1.x, 0, 0), T2(C0.x - R.x, 0, 0);
  const AcGeVector3d T3(c.P.x - C0.x, c.P.y - R.y, c.P.z - R.z);
  const AcGeVector3d T4(c.side == 1 ? (c.t - c.tw) / 2 : (c.tw - c.t) / 2, 0, 0);
  move(col, T3);
  move(beam, T3 + T2 + T4);
  move(cp, T3 + T2 + T1);
  move(sp, T3 + T2 + T1);

  const double m = std::max(GetSectionSizeInView(c.beam.id), GetSectionSizeInView(col));
  // Measured after the move, when P lies at the beam's level on the column, so the distance from
  // its start is where the cuts centre.
  cutAround(col, (c.P - GetBarStartPoint(col)).length(), m);
}

// The plan view; X0 of the plan's column, also the elevation's.
double planView(const Context& c) {
  AcGePoint3d Cs, Ce, Bs, Be;
  double ab = 0.0;
  const KvObject::KvVistas vc = realView(c.column.id);
  {
    KvObject* member = nullptr;
    if (acdbOpenObject(member, c.column.id, AcDb::kForRead) == Acad::eOk && member != nullptr) {
      member->GetPointsOfEixoBarra(Cs, Ce);
      member->close();
    }
    if (acdbOpenObject(member, c.beam.id, AcDb::kForRead) == Acad::eOk && member != nullptr) {
      member->AngleVista(ab);
      member->GetPointsOfEixoBarra(Bs, Be);
      member->close();
    }
  }
  const AcDbObjectId col = viewCopy(c.column.id, KvObject::Secao, L"FAB-PILAR");
  const AcDbObjectId beam = viewCopy(
      c.beam.id, seenFromSide(c.beam.id) ? KvObject::Superior : KvObject::Esquerda, L"FAB-VIGA");
  const AcDbObjectId cp = viewCopy(c.columnPlate, KvObject::Superior, L"CHU-CHAPA");
  const AcDbObjectId sp = viewCopy(c.splicePlate, KvObject::Inferior, L"CHU-CHAPA");
  // Brings the beam's level to the column's start and leaves x alone, so the gap between beam and
  // column stays as modelled.
  const AcGeVector3d T0(0, Cs.y - Bs.y, Cs.z - Bs.z);

  turn(beam, ab, Bs);
  move(beam, AcGeVector3d(0, c.side == 1 ? (c.t - c.tw) / 2 : (c.tw - c.t) / 2, 0));
  move(beam, T0);
  if (vc == KvObject::Esquerda) turn(col, kPi / 2, Cs);
  if (vc == KvObject::Direita) turn(col, -kPi / 2, Cs);
  if (c.side == 1) {
    // With W 220 and t 10 the plates move 110 and 120 in y; side 0 mirrors this with a half turn
    // and -110 and -120.
    move(cp, AcGeVector3d(0, c.W / 2, 0));
    move(sp, AcGeVector3d(0, c.W / 2 + c.t, 0));
  } else {
    turn(cp, kPi, GetBarStartPoint(c.columnPlate));
    move(cp, AcGeVector3d(0, -c.W / 2, 0));
    turn(sp, kPi, GetBarStartPoint(c.splicePlate));
    move(sp, AcGeVector3d(0, -c.W / 2 - c.t, 0));
  }
  move(cp, T0);
  move(sp, T0);

  const double k = GetSectionSizeInView(beam);
  // Leaves room for the 1.5 k of beam kept below, plus 1000: a beam 300 wide in plan puts the
  // column at P.x + 1450.
  const double X0 = c.P.x + 1.5 * k + 1000;
  const AcGeVector3d to(X0 - Cs.x, c.P.y - 1000 - Cs.y, c.P.z - Cs.z);
  for (const AcDbObjectId& id : {col, beam, cp, sp}) move(id, to);

  const AcGePoint3d C(X0, c.P.y - 1000, c.P.z);
  // Keeps the 1.5 k next to the column. For k 300 and a beam of 3000 the cut is at 450 when the
  // start is nearer, otherwise at 2550.
  if (C.distanceTo(GetBarEndPoint(beam)) > C.distanceTo(GetBarStartPoint(beam)))
    CutMemberEnd(beam, 1.5 * k, 0);
  else
    CutMemberEnd(beam, GetAxisLength(beam) - 1.5 * k, 1);
  return X0;
}

// The nearer of the member's two bar ends to a point: the end when both are as near.
AcGePoint3d nearerEnd(AcDbObjectId id, const AcGePoint3d& to) {
  const AcGePoint3d s = GetBarStartPoint(id), e = GetBarEndPoint(id);
  return to.distanceTo(s) < to.distanceTo(e) ? s : e;
}

void elevationView(const Context& c, double X0) {
  // Full copies without links: trimming them leaves the members they show alone.
  AcDbObjectId col, beam, cp, sp;
  CopyMember(c.column.id, col);
  CopyMember(c.beam.id, beam);
  CopyMember(c.columnPlate, cp);
  CopyMember(c.splicePlate, sp);
  SetMemberLayer(col, L"FAB-PILAR");
  SetMemberLayer(beam, L"FAB-VIGA");
  SetMemberLayer(cp, L"CHU-CHAPA");
  SetMemberLayer(sp, L"CHU-CHAPA");

  AcGePoint3d CS = GetBarStartPoint(col);
  // The level comes from the beam end by the column, so a sloping beam still meets P.y at the
  // connection.
  const double yref = nearerEnd(beam, CS).y;
  const AcGeVector3d to(X0 - CS.x, c.P.y - yref, c.P.z);
  for (const AcDbObjectId& id : {col, beam, cp, sp}) move(id, to);

  const AcGePoint3d D0(X0, c.P.y, c.P.z);
  const AcGePoint3d RD = nearerEnd(beam, D0);
  // Read again because the column copy has moved. Leaving x out of the distance below takes the
  // column as upright.
  CS = GetBarStartPoint(col);
  cutAround(col, AcGeVector3d(0, RD.y - CS.y, RD.z - CS.z).length(), GetSectionSizeInView(col));
  const double size = GetSectionSizeInView(beam);
  // RD is itself one of the two ends, so one distance is zero and the test tells which end to
  // keep.
  if (RD.distanceTo(GetBarEndPoint(beam)) > RD.distanceTo(GetBarStartPoint(beam)))
    CutMemberEnd(beam, size, 0);
  else
    CutMemberEnd(beam, GetAxisLength(beam) - size, 1);
}

}  // namespace

void DrawTalaAssemblyViews(const AcGePoint3d& P, MemberSectionData& beam, MemberSectionData& column,
                           AcDbObjectId columnPlate, AcDbObjectId splicePlate) {
  const TalaParameters& p = TalaParams();
  const TalaCfg cfg = ReadTalaCfg();
  Context c{P, beam, column, columnPlate, splicePlate};
  c.side = GetSideOfAxis(column.id, beam.id);
  c.t = p.t;
  c.f1 = cfg.f1;
  c.W = TalaSizesOf(p, cfg.f1, cfg.f2).W;
  c.tw = beam.tw;
  sectionView(c);
  // The elevation's column stands straight above the plan's, at the same X0.
  const double X0 = planView(c);
  elevationView(c, X0);
}
