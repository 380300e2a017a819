// The member views of the moment connection's detail: the column stub behind the front view,
// the plan view from view copies and the elevation from full copies, each trimmed to the
// joint. Only copies are moved or cut: the model's members are read and left as they are.
#include <cmath>
#include <initializer_list>

#include "LigMom2Detail.h"
#include "common/members/KvConnGeometry.h"
#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

AcGeMatrix3d turn(double angle, const AcGePoint3d& about) {
  return AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, about);
}
AcGeMatrix3d move(const AcGeVector3d& v) { return AcGeMatrix3d::translation(v); }
AcGeMatrix3d move(double x, double y, double z) { return move(AcGeVector3d(x, y, z)); }

// One transformation group: the entity opened for write once, the steps applied in order.
void apply(const AcDbObjectId& id, std::initializer_list<AcGeMatrix3d> steps) {
  AcDbEntity* entity = nullptr;
  if (id.isNull() || acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  for (const AcGeMatrix3d& m : steps) entity->transformBy(m);
  entity->close();
}

// A view copy of a member; null when the member cannot be opened or copied.
AcDbObjectId viewCopy(const AcDbObjectId& member, KvObject::KvVistas view) {
  KvObject* m = nullptr;
  AcDbObjectId copy;
  if (member.isNull() || acdbOpenObject(m, member, AcDb::kForRead) != Acad::eOk) return copy;
  if (CloneAndAlign(m, view, copy, 0) != Acad::eOk) copy = AcDbObjectId::kNull;
  m->close();
  return copy;
}

// The view a member's copy is shown in from above: its top when it is seen from a side.
KvObject::KvVistas sideOrTop(KvObject::KvVistas real) {
  return real == KvObject::Esquerda || real == KvObject::Direita ? KvObject::Superior
                                                                 : KvObject::Esquerda;
}

AcDbObjectId fullCopy(const AcDbObjectId& member) {
  AcDbObjectId copy;
  if (member.isNull() || CopyMember(member, copy) != Acad::eOk) return AcDbObjectId::kNull;
  return copy;
}

// What the views read of the column and the beam before any copy is made.
struct MemberState {
  KvObject::KvVistas real = KvObject::Secao;
  double viewAngle = 0.0;
  AcGePoint3d s, e;  // bar axis
};
bool readMember(const AcDbObjectId& id, MemberState& out) {
  KvObject* m = nullptr;
  if (id.isNull() || acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return false;
  out.real = m->GetVistaReal();
  m->AngleVista(out.viewAngle);
  m->GetPointsOfEixoBarra(out.s, out.e);
  m->close();
  return true;
}

// The stub of the column behind the front view, kept m either side of Q.
void columnStub(const Mom2DetailSizes& d, const MemberSectionData& beam,
                const MemberSectionData& column, const MemberState& c) {
  const AcDbObjectId stub = viewCopy(column.id, sideOrTop(c.real));
  if (stub.isNull()) return;
  SetMemberLayer(stub, L"FAB-PILAR");
  const AcGePoint3d columnStart = GetBarStartPoint(column.id);
  apply(stub, {turn(GetAxisAngle(column.id, 0), columnStart)});

  const AcGePoint3d bs = GetBarStartPoint(beam.id), be = GetBarEndPoint(beam.id);
  const int flag = be.x < bs.x ? 1 : 0;
  const AcGePoint3d J = GetSideOfAxis(column.id, beam.id) != flag ? bs : be;
  const AcGePoint3d K(columnStart.x, J.y, J.z);
  apply(stub, {move(d.Q - K)});

  const double m = std::fmax(GetSectionSizeInView(stub), GetSectionSizeInView(beam.id));
  const double Ls = GetAxisLength(stub);
  const double dist = d.Q.distanceTo(GetBarStartPoint(stub));
  if (dist + m + 50 < Ls) CutMemberEnd(stub, dist + m, 0);
  if (dist > m + 50) CutMemberEnd(stub, dist - m, 1);
}

// The plan view; answers the point the column section was put on.
AcGePoint3d planView(const Mom2DetailSizes& d, const MemberSectionData& beam,
                     const MemberSectionData& column, const AcDbObjectId& endPlate,
                     const AcArray<AcDbObjectId>& ids, const MemberState& c, const MemberState& b) {
  const AcDbObjectId kCol = viewCopy(column.id, KvObject::Secao);
  const AcDbObjectId kBeam = viewCopy(beam.id, sideOrTop(b.real));
  const AcDbObjectId kPlate = viewCopy(endPlate, KvObject::Superior);
  const AcDbObjectId stiffener = ids.length() > 0 ? ids[0] : AcDbObjectId::kNull;
  // Both stiffeners of the view are stiffener 1, put on the two sides of the column web.
  const AcDbObjectId kS1 = viewCopy(stiffener, KvObject::Esquerda);
  const AcDbObjectId kS2 = viewCopy(stiffener, KvObject::Esquerda);
  AcDbObjectId kR1, kR2;
  if (ids.length() > 2) {
    kR1 = viewCopy(ids[2], KvObject::Inferior);
    kR2 = viewCopy(ids[2], KvObject::Inferior);
    SetMemberLayer(kR1, L"CHU-CHAPA");
    SetMemberLayer(kR2, L"CHU-CHAPA");
  }
  SetMemberLayer(kCol, L"FAB-PILAR");
  SetMemberLayer(kBeam, L"FAB-VIGA");
  for (const AcDbObjectId& id : {kPlate, kS1, kS2}) SetMemberLayer(id, L"CHU-CHAPA");

  const AcGePoint3d cS = c.s, bS = b.s;
  const AcGeMatrix3d Tz = move(0, cS.y - bS.y, cS.z - bS.z);
  apply(kBeam, {turn(b.viewAngle, bS), Tz});
  if (c.real == KvObject::Esquerda) apply(kCol, {turn(kPi / 2, cS)});
  if (c.real == KvObject::Direita) apply(kCol, {turn(-kPi / 2, cS)});

  if (!kPlate.isNull()) {
    const AcGePoint3d pS = GetBarStartPoint(kPlate);
    const AcGeVector3d V(0, bS.y - pS.y, bS.z - pS.z);
    // A plate start level with the beam's has no direction to the beam: turned as for V.y >= 0.
    const double a = V.isZeroLength() ? kPi / 2 : GetVectorAngle(V, 0);
    const AcGeVector3d h = AcGeVector3d(d.W / 2, 0, 0).rotateBy(a + kPi, AcGeVector3d::kZAxis);
    apply(kPlate, {turn(a, pS), move(V + h), Tz});
  }

  const double Lo = (column.mesa - column.tw) / 2;
  if (!kS1.isNull()) {
    const AcGePoint3d r = GetBarStartPoint(kS1);
    const bool above = bS.y > r.y;
    const AcGeMatrix3d E = above ? move(0, Lo, 0) : AcGeMatrix3d::kIdentity;
    const AcGeMatrix3d R = turn(above ? -kPi / 2 : kPi / 2, r);
    const AcGeMatrix3d Ts = move(0, bS.y - r.y, bS.z - r.z);
    apply(kS1, {R, Ts, E, move(0, column.tw / 2, 0), Tz});
    apply(kS2, {R, Ts, move(0, -Lo, 0), E, move(0, -column.tw / 2, 0), Tz});
  }
  if (!kR1.isNull()) {
    const AcGePoint3d f = GetBarStartPoint(kR1);
    const AcGeMatrix3d Tr = move(0, bS.y - f.y, bS.z - f.z);
    apply(kR1, {turn(-kPi / 2, f), Tr, move(0, -column.tw / 2, 0), Tz});
    apply(kR2, {turn(kPi / 2, GetBarStartPoint(kR2)), Tr, move(0, column.tw / 2, 0), Tz});
  }

  AcGePoint3d Q = d.Q;
  if (GetSideOfAxis(column.id, beam.id) == 0) Q.x += 1.5 * GetSectionSizeInView(kBeam);
  const AcGePoint3d Q2 = Q + AcGeVector3d(1000, -1000, 0);
  for (const AcDbObjectId& id : {kCol, kBeam, kPlate, kS1, kS2, kR1, kR2})
    apply(id, {move(Q2 - cS)});

  const double cut = 1.5 * GetSectionSizeInView(kBeam);
  if (Q2.distanceTo(GetBarEndPoint(kBeam)) > Q2.distanceTo(GetBarStartPoint(kBeam)))
    CutMemberEnd(kBeam, cut, 0);
  else
    CutMemberEnd(kBeam, GetAxisLength(kBeam) - cut, 1);
  return Q2;
}

// The elevation from full copies: holes kept, links dropped, so trimming them cuts no member
// of the model.
void elevation(const MemberSectionData& beam, const MemberSectionData& column,
               const AcDbObjectId& endPlate, const AcArray<AcDbObjectId>& ids,
               const AcGePoint3d& Q2) {
  const AcDbObjectId eC = fullCopy(column.id);
  const AcDbObjectId eB = fullCopy(beam.id);
  const AcDbObjectId eP = fullCopy(endPlate);
  const AcDbObjectId eS1 = ids.length() > 0 ? fullCopy(ids[0]) : AcDbObjectId::kNull;
  const AcDbObjectId eS2 = ids.length() > 1 ? fullCopy(ids[1]) : AcDbObjectId::kNull;
  AcDbObjectId eR1, eR2;
  if (ids.length() > 2) {
    eR1 = fullCopy(ids[2]);
    eR2 = ids.length() > 3 ? fullCopy(ids[3]) : AcDbObjectId::kNull;
    SetMemberLayer(eR1, L"CHU-CHAPA");
    SetMemberLayer(eR2, L"CHU-CHAPA");
  }
  SetMemberLayer(eC, L"FAB-PILAR");
  SetMemberLayer(eB, L"FAB-VIGA");
  for (const AcDbObjectId& id : {eP, eS1, eS2}) SetMemberLayer(id, L"CHU-CHAPA");
  if (eC.isNull() || eB.isNull()) return;

  const AcGePoint3d Q3 = Q2 + AcGeVector3d(0, 1000, 0);
  const AcGePoint3d a = GetBarStartPoint(eC);
  const AcGePoint3d bs = GetBarStartPoint(eB), be = GetBarEndPoint(eB);
  const double yb = be.distanceTo(a) <= bs.distanceTo(a) ? be.y : bs.y;
  const AcGeMatrix3d T = move(Q3.x - a.x, Q3.y - yb, Q3.z);
  for (const AcDbObjectId& id : {eC, eB, eP, eS1, eS2, eR1, eR2}) apply(id, {T});

  const AcGePoint3d s = GetBarStartPoint(eB), e = GetBarEndPoint(eB);
  const AcGePoint3d E3 = Q3.distanceTo(e) > Q3.distanceTo(s) ? s : e;
  AcGeVector3d V = E3 - GetBarStartPoint(eC);
  V.x = 0;
  const double v = V.length();
  const double sc = GetSectionSizeInView(eC);
  const double Lc = GetAxisLength(eC);
  if (v + sc + 50 < Lc) CutMemberEnd(eC, v + sc, 0);
  if (v > sc + 50) CutMemberEnd(eC, v - sc, 1);

  const double sb = GetSectionSizeInView(eB);
  if (E3.distanceTo(GetBarEndPoint(eB)) > E3.distanceTo(GetBarStartPoint(eB)))
    CutMemberEnd(eB, sb, 0);
  else
    CutMemberEnd(eB, GetAxisLength(eB) - sb, 1);
}

}  // namespace

void DrawMom2MemberViews(const Mom2DetailSizes& d, const MemberSectionData& beam,
                         const MemberSectionData& column, const AcDbObjectId& endPlate,
                         const AcArray<AcDbObjectId>& ids) {
  // Every view stands on the column and the beam: without them there is nothing to place.
  MemberState c, b;
  if (!readMember(column.id, c) || !readMember(beam.id, b)) return;
  columnStub(d, beam, column, c);
  const AcGePoint3d Q2 = planView(d, beam, column, endPlate, ids, c, b);
  elevation(beam, column, endPlate, ids, Q2);
}
