// Where the beam meets the column and on which side, and the clone, copy, trim and layer
// steps of the details.
#include "common/members/KvConnGeometry.h"

#include <cmath>
#include <utility>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "db/AcDbLine.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3dArray.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAngleTol = 1e-6;

// A member opened by id for one operation, closed when it goes out of scope.
class Member {
 public:
  // An entity that opens but is no KvObject is still kept in entity_, so that close() releases it,
  // while the bool test reports false. Callers must therefore test the object before using the
  // arrow.
  Member(const AcDbObjectId& id, AcDb::OpenMode mode) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, mode) != Acad::eOk) return;
    entity_ = ent;
    member_ = KvObject::cast(ent);
  }
  ~Member() { close(); }
  // A copy would close the same entity a second time.
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;

  // Clearing both pointers makes a second call harmless, so a method may close early and leave the
  // destructor to run afterwards. Nothing may be used through the arrow after that.
  void close() {
    if (entity_) entity_->close();
    entity_ = nullptr;
    member_ = nullptr;
  }
  explicit operator bool() const { return member_ != nullptr; }
  KvObject* operator->() const { return member_; }
  KvObject* get() const { return member_; }

 private:
  AcDbEntity* entity_ = nullptr;
  KvObject* member_ = nullptr;
};

const AcGeVector3d& zAxis() { return AcGeVector3d::kZAxis; }

AcGeVector3d unitAt(double angle) { return AcGeVector3d(std::cos(angle), std::sin(angle), 0.0); }

struct FacePoints {
  AcGePoint3d p[4];
};

// The member's face-limit points in the order of its view angle; false when it does not open.
bool orderedFacePoints(const AcDbObjectId& id, FacePoints& out) {
  Member m(id, AcDb::kForRead);
  if (!m) return false;
  m->GetLimitPointsOfFaces(out.p[0], out.p[1], out.p[2], out.p[3]);
  double a = 0.0;
  m->AngleVista(a);
  m.close();
  ReorderFacePoints(a, out.p[0], out.p[1], out.p[2], out.p[3]);
  return true;
}

// True for the exact class (a derived class does not count).
bool isExactly(const KvObject* m, AcRxClass* cls) { return m->isA() == cls; }

// a modulo m in [0, m).
double remainderOf(double a, double m) { return a - std::floor(a / m) * m; }

}  // namespace

void ReorderFacePoints(double a, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                       AcGePoint3d& p4) {
  while (a > 2.0 * kPi - kAngleTol) a -= 2.0 * kPi;
  // The four points are copied first because the assignments below overwrite them in place. A half
  // turn, for example, reverses the order to 4, 3, 2, 1; angles below a quarter turn leave the
  // points as they came.
  const AcGePoint3d q1 = p1, q2 = p2, q3 = p3, q4 = p4;
  if (a < kPi / 2.0) return;
  // The tolerance sends an angle a hair below pi, such as pi - 1e-7, to the half-turn order.
  if (a < kPi - kAngleTol) {
    p1 = q2, p2 = q4, p3 = q1, p4 = q3;
  } else if (a < 3.0 * kPi / 2.0) {
    p1 = q4, p2 = q3, p3 = q2, p4 = q1;
  } else {
    p1 = q3, p2 = q1, p3 = q4, p4 = q2;
  }
}

// Mode 2 gives the plain angle to the X axis, from 0 to pi. The other modes first turn a downward
// vector by half a turn: mode 0 adds that half turn back and covers the full circle, mode 1 leaves
// it out and gives the slope whichever way the vector runs. For (0, -1) mode 0 gives 3 pi/2 and
// mode 1 gives pi/2.
double GetVectorAngle(AcGeVector3d v, int mode) {
  if (mode == 2) return v.angleTo(AcGeVector3d::kXAxis);
  double offset = 0.0;
  if (v.y < 0.0) {
    v.rotateBy(-kPi, zAxis());
    offset = kPi;
  }
  const double angle = v.angleTo(AcGeVector3d::kXAxis);
  return mode == 0 ? angle + offset : angle;
}

// A member that does not open gives 0.0, which is also the angle of a horizontal axis, so the
// result alone does not tell the two apart.
double GetAxisAngle(AcDbObjectId member, int mode) {
  Member m(member, AcDb::kForRead);
  if (!m) return 0.0;
  AcGePoint3d s, e;
  m->GetPointsOfEixo(s, e);
  m.close();
  return GetVectorAngle(e - s, mode);
}

double GetAxisLength(AcDbObjectId member) {
  Member m(member, AcDb::kForRead);
  if (!m) return 0.0;
  AcGePoint3d s, e;
  m->GetPointsOfEixo(s, e);
  return (e - s).length();
}

double GetSectionSizeInView(AcDbObjectId member) {
  Member m(member, AcDb::kForRead);
  if (!m) return 0.0;
  // In the left and right views the size across the axis is the height of the section, in the
  // others its width. CutMemberEnd applies the same choice.
  const KvObject::KvVistas real = m->GetVistaReal();
  return real == KvObject::Esquerda || real == KvObject::Direita ? m->getAltura() : m->getLargura();
}

AcGePoint3d GetBarStartPoint(AcDbObjectId member) {
  AcGePoint3d s, e;
  // The points start at the origin, which is what the caller receives when the member does not
  // open.
  Member m(member, AcDb::kForRead);
  if (m) m->GetPointsOfEixoBarra(s, e);
  return s;
}

AcGePoint3d GetBarEndPoint(AcDbObjectId member) {
  AcGePoint3d s, e;
  Member m(member, AcDb::kForRead);
  if (m) m->GetPointsOfEixoBarra(s, e);
  return e;
}

AcGePoint3d IntersectHorizontalWithAxis(AcGePoint3d p, AcGePoint3d q, AcGePoint3d r) {
  const AcGePoint3d lower = q.y > p.y ? p : q;
  const AcGePoint3d upper = q.y > p.y ? q : p;
  const AcGeVector3d dir = upper - lower;
  const double b = dir.angleTo(AcGeVector3d::kXAxis);
  // The horizontal distance of r from the lower end becomes an offset square to the axis, and the
  // result is where the parallel through it reaches the level of r. With p (0, 0), q (10, 10) and
  // r (2, 5) the offset turns by -45 degrees to (1.41, -1.41), and the parallel meets y = 5 at x =
  // 7.83.
  AcGeVector3d offset(r.x - lower.x, 0.0, 0.0);
  offset.rotateBy(b - kPi / 2.0, zAxis());
  // w merely gives the level line its direction. It is zero for a vertical axis, which leaves that
  // line undefined, so the axis must be slanted; ConnectionPointAndSide checks this before
  // calling.
  const double w = std::fabs(lower.x - upper.x);
  const AcGeLine3d along(lower + offset, dir);
  const AcGeLine3d across(AcGePoint3d(r.x - w, r.y, r.z), AcGePoint3d(r.x + w, r.y, r.z));
  AcGePoint3d meet;
  // Parallel lines, as with a horizontal axis, give the origin in place of a meeting point.
  if (!along.intersectWith(across, meet)) return AcGePoint3d::kOrigin;
  return meet;
}

int RotateFaceCode(double a, int face) {
  if (face < kFaceSuperior || face > kFaceDireita) return face;
  while (a >= 2.0 * kPi) a -= 2.0 * kPi;
  // One row for each quarter turn, one column for each face code: a quarter turn takes face 1 to
  // 4, a half turn takes it to 2. Other angles leave the code as it is.
  static const int turned[3][4] = {{4, 3, 1, 2}, {2, 1, 4, 3}, {3, 4, 2, 1}};
  for (int quarter = 1; quarter <= 3; ++quarter) {
    if (std::fabs(a - quarter * kPi / 2.0) <= kAngleTol) return turned[quarter - 1][face - 1];
  }
  return face;
}

int BeamMeetsColumnFaces(AcDbObjectId column, AcDbObjectId beam) {
  FacePoints c, b;
  if (!orderedFacePoints(column, c) || !orderedFacePoints(beam, b)) return 0;
  const AcDbLine c13(c.p[0], c.p[2]), c24(c.p[1], c.p[3]);
  const AcDbLine b13(b.p[0], b.p[2]), b24(b.p[1], b.p[3]);
  AcGePoint3dArray x, y;
  bool crossed = false;
  for (const AcDbLine* face : {&c13, &c24}) {
    face->intersectWith(&b13, AcDb::kOnBothOperands, x);
    face->intersectWith(&b24, AcDb::kOnBothOperands, y);
    if (!x.isEmpty() || !y.isEmpty()) crossed = true;
    if (!x.isEmpty() && !y.isEmpty()) return 2;
  }
  return crossed ? 1 : 0;
}

int IsMemberProjeto(AcDbObjectId member) {
  Member m(member, AcDb::kForRead);
  return m && m->IsProjeto() == 1 ? 1 : 0;
}

int ClearMemberProjeto(AcDbObjectId member) {
  Member m(member, AcDb::kForWrite);
  if (!m) return 0;
  // The view is read before the mark is cleared, and the graphics are then rebuilt for that same
  // view.
  const KvObject::KvVistas view = m->Vista(0);
  m->SetToProjeto(0, 1.0);
  m->Gera_KvVector(view);
  return 1;
}

// Collects the crossings of the beam's axis with the column's graphics, orders them across the
// column's axis and takes the k-th from the side farEnd names. On a zero return the result point
// is left untouched.
int FindColumnFacePoint(AcDbObjectId column, AcDbObjectId beam, AcGePoint3d& result, int farEnd) {
  Member c(column, AcDb::kForRead);
  if (!c) return 0;
  AcGePoint3d bs, be;
  {
    Member b(beam, AcDb::kForRead);
    if (!b) return 0;
    b->GetPointsOfEixoBarra(bs, be);
  }
  const AcDbLine beamLine(bs, be);
  AcGePoint3dArray crossings;
  // The beam's line is the one extended, so a beam that stops short of the column still finds its
  // faces.
  beamLine.intersectWith(c.get(), AcDb::kExtendThis, AcGePlane::kXYPlane, crossings);
  if (crossings.isEmpty()) return 0;
  AcGePoint3d s, e;
  c->GetPointsOfEixoBarra(s, e);
  double a = 0.0;
  c->AngleSecao(a);
  const KvObject* col = c.get();
  const bool channel = isExactly(col, KvUDobrado::desc()) || isExactly(col, KvULaminado::desc());
  const bool isection = isExactly(col, KvISoldado::desc()) ||
                        isExactly(col, KvILaminadoUSA::desc()) ||
                        isExactly(col, KvIDobrado::desc());
  // The class tests above need the open column; col must not be used from here on.
  c.close();

  // The rotation is taken modulo a full turn with a tolerance on both sides, so that 3pi is
  // a half turn, -pi/2 three quarters and a value a hair below a quarter turn a quarter turn.
  int degrees = -1;
  const double r = remainderOf(a, 2.0 * kPi);
  // Quarter 4 catches a remainder just under a full turn, such as 2 pi - 1e-7, and maps it to 0
  // degrees. A section turned by anything but quarter turns is refused below.
  for (const int quarter : {0, 1, 2, 3, 4}) {
    if (std::fabs(r - quarter * kPi / 2.0) <= kAngleTol) degrees = (quarter % 4) * 90;
  }
  if (degrees < 0) return 0;

  int k = 1;
  if (degrees == 90 || degrees == 270) {
    if (channel)
      k = ((degrees == 90) != (farEnd == 0)) ? 3 : 1;
    else if (isection)
      k = 2;
  }
  // Without this test the index below would fall outside the sorted list.
  if (crossings.length() < k) return 0;

  // Signed distances from the column's axis, positive on its left.
  const AcGeVector3d axis = e - s;
  const AcGeLine3d axisLine(s, axis);
  std::vector<std::pair<double, AcGePoint3d>> sorted;
  for (int i = 0; i < crossings.length(); ++i) {
    const AcGePoint3d& p = crossings[i];
    double d = axisLine.distanceTo(p);
    // The distance itself has no sign. Measured about Z, a point left of an upward axis lies at
    // less than pi and stays positive, one on the right lies beyond pi and turns negative.
    if (axis.angleTo(p - s, zAxis()) >= kPi) d = -d;
    sorted.emplace_back(d, p);
  }
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    for (std::size_t j = 0; j + 1 < sorted.size() - i; ++j) {
      if (sorted[j].first > sorted[j + 1].first) std::swap(sorted[j], sorted[j + 1]);
    }
  }
  // The list runs from right to left of the axis, so farEnd zero counts from the right. With four
  // crossings and k = 2 the index is 1 or 2.
  const std::size_t index = farEnd == 0 ? k - 1 : sorted.size() - k;
  result = sorted[index].second;
  return 1;
}

int CutMemberEnd(AcDbObjectId member, double d, int startSide) {
  AcGePoint3d s, e;
  double size = 0.0;
  {
    // The read access ends with this block, before the member is opened again for write.
    Member m(member, AcDb::kForRead);
    if (!m || m->isKindOf(KvChapa::desc())) return 0;
    const KvObject::KvVistas real = m->GetVistaReal();
    size =
        real == KvObject::Esquerda || real == KvObject::Direita ? m->getAltura() : m->getLargura();
    m->GetPointsOfEixo(s, e);
  }
  if (!((e - s).length() > d)) return 0;
  const double t = GetVectorAngle(e - s, 0);
  const AcGeVector3d u = unitAt(t), n = unitAt(t + kPi / 2.0);
  // d runs from the start of the axis whichever side is asked for; startSide merely selects the
  // side point given to Corte.
  const AcGePoint3d p = s + d * u;
  // The cut line leans by an eighth of the size to either side. For a horizontal member starting
  // at the origin, with size 80 and d = 100, it runs from (90, 40) to (110, -40).
  AcGePoint3d from = p + (size / 2.0) * n - (size / 8.0) * u;
  AcGePoint3d to = p - (size / 2.0) * n + (size / 8.0) * u;
  AcGePoint3d side = startSide ? s : e;
  Member m(member, AcDb::kForWrite);
  if (!m) return 0;
  m->Corte(from, to, side, 1, 1);
  return 1;
}

void SetMemberLayer(AcDbObjectId entity, const ACHAR* logicalLayer) {
  AcDbEntity* ent = nullptr;
  if (logicalLayer == nullptr || acdbOpenAcDbEntity(ent, entity, AcDb::kForWrite) != Acad::eOk)
    return;
  ACHAR name[kvUsrLayerBufferSize];
  // The layer is changed only when a user layer name was found; otherwise the entity keeps its
  // own.
  if (KvUsrLayer(const_cast<ACHAR*>(logicalLayer), name) != 0)
    ent->setLayer(name, Adesk::kTrue, false);
  ent->close();
}

int GetSideOfAxis(AcDbObjectId p, AcDbObjectId q) {
  AcGePoint3d ps, pe, qs, qe, as, ae;
  {
    Member mp(p, AcDb::kForRead);
    Member mq(q, AcDb::kForRead);
    if (!mp || !mq) return 0;
    mp->GetPointsOfEixoBarra(ps, pe);
    mp->GetPointsOfEixo(as, ae);
    mq->GetPointsOfEixoBarra(qs, qe);
  }
  const AcGePoint3d mid = qs + (qe - qs) / 2.0;
  const AcGePoint3d from = pe.y > ps.y ? ps : pe;
  AcGeVector3d v = mid - from;
  // Turning by pi less the slope of p lays the axis along the negative X direction, so that the
  // side can be read from the half circle. For a vertical p at x = 0 a middle at (5, 5) turns to
  // (-5, 5), which gives 1, and one at (-5, 5) turns to (-5, -5), which gives 0. Mode 1 keeps this
  // independent of the direction p was drawn in.
  v.rotateBy(kPi - GetVectorAngle(ae - as, 1), zAxis());
  return GetVectorAngle(v, 0) <= kPi ? 1 : 0;
}

Acad::ErrorStatus CloneAndAlign(KvObject* member, KvObject::KvVistas view, AcDbObjectId& clone,
                                double sectionAngle) {
  if (member == nullptr) return Acad::eNullObjectPointer;
  Acad::ErrorStatus es = member->GeraClone(view, clone, sectionAngle);
  if (es != Acad::eOk) return es;
  AcDbObject* obj = nullptr;
  es = acdbOpenObject(obj, clone, AcDb::kForWrite, false, KvObject::desc());
  if (es != Acad::eOk) return es;
  KvObject* copy = KvObject::cast(obj);
  // Section views are aligned by the start point, other views by the start of the bar's axis. The
  // view is asked of each object separately, since the clone's may differ from the member's.
  auto reference = [](const KvObject* m) {
    AcGePoint3d p, end;
    const KvObject::KvVistas v = m->Vista(0);
    if (v == KvObject::Secao || v == KvObject::SecaoVerso)
      m->StartPoint(p);
    else
      m->GetPointsOfEixoBarra(p, end);
    return p;
  };
  copy->transformBy(AcGeMatrix3d::translation(reference(member) - reference(copy)));
  copy->close();
  return Acad::eOk;
}

Acad::ErrorStatus CopyMember(AcDbObjectId member, AcDbObjectId& copy) {
  Member m(member, AcDb::kForRead);
  if (!m) return Acad::eNotThatKindOfClass;
  auto* twin = KvObject::cast(m->clone());
  m.close();
  if (twin == nullptr) return Acad::eOutOfMemory;
  // The twin keeps the member's link list; cuts and holes would run along it into the model.
  twin->removeRelObjAll();
  // Until append succeeds the twin belongs to this function and has to be deleted here; afterwards
  // the drawing owns it and it is just closed.
  if (append(twin, copy) == 0) {
    delete twin;
    return Acad::eNoDatabase;
  }
  twin->close();
  return Acad::eOk;
}
