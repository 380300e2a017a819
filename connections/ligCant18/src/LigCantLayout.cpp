// The angle-cleat connection's geometry: the members' records, the side and face of the
// column, the beam's reference offsets and trim, and where the angle and every hole go.
#include "LigCantLayout.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/rolled/KvUULaminado.h"
#include "common/members/KvConnGeometry.h"
#include "db/AcDbObject.h"
#include "ge/AcGeLine3d.h"

namespace {

// Works out where the cleat angle and its holes go, then creates them. ReadMemberSection reduces
// seven member classes to one record, and the functions for side, face and trim work from that
// record and its type and view codes. LayoutCleatAngle is pure calculation: it returns positions
// and drilling vectors without opening an entity. CreateCleatAngle feeds it with the shared
// parameters and applies the result to the angle, the column and, when bolted, the beam.
// TrimInclinedBeamEnd also changes the drawing, and has to run before the layout.
constexpr double kPi = 3.14159265358979323846;

AcGeVector3d rot(double a, double x, double y) {
  return AcGeVector3d(x, y, 0.0).rotateBy(a, AcGeVector3d::kZAxis);
}

double angleOf(const AcGeVector3d& v) { return AcGeVector2d(v.x, v.y).angle(); }

bool sideView(int view) { return view == 3 || view == 4; }

bool intersect(const AcGeLine3d& l1, const AcGeLine3d& l2, AcGePoint3d& at) {
  return l1.intersectWith(l2, at) == Adesk::kTrue;
}

}  // namespace

namespace ligcant {

// Returns -1 on success and 0 for a class it does not know, for a view copy or when the member
// cannot be opened. The record may be partly filled after 0. The type number set here selects the
// cases in ColumnFaceOffset, CantBeamWeb and LayoutCleatAngle.
int ReadMemberSection(AcDbObjectId id, MemberSectionData& data) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk || member == nullptr) return 0;
  data.tipo = 0;
  double v = 0.0;
  if (KvISoldado* m = KvISoldado::cast(member)) {
    data.tipo = 1;
    m->tw(data.tw);
    m->altura(data.altura);
    m->mesa1(data.mesa);
    m->tf(data.tf);
  }
  if (KvILaminadoUSA* m = KvILaminadoUSA::cast(member)) {
    data.tipo = 2;
    m->Espessura(data.tw);
    m->Altura(data.altura);
    m->Largura(data.mesa);
  }
  if (KvUDobrado* m = KvUDobrado::cast(member)) {
    data.tipo = 3;
    m->espessura(data.tw);
    m->altura(data.altura);
    m->mesa1(data.mesa);
  }
  if (KvULaminado* m = KvULaminado::cast(member)) {
    data.tipo = 4;
    m->Espessura(data.tw);
    m->Altura(data.altura);
    m->Largura(data.mesa);
  }
  if (KvCaixaDobrado* m = KvCaixaDobrado::cast(member)) {
    data.tipo = 5;
    m->espessura(data.tw);
    m->altura(data.altura);
    m->mesa(data.tf);
    m->gap(data.gap);
    // For the double sections tf holds the width of one half, not a thickness, and mesa the whole
    // width: halves of 75 with a gap of 10 give 160.
    data.mesa = 2 * data.tf + data.gap;
  }
  if (KvUULaminado* m = KvUULaminado::cast(member)) {
    data.tipo = 6;
    m->Espessura(data.tw);
    m->Altura(data.altura);
    m->Largura(data.tf);
    m->Afastamento(data.gap);
    data.mesa = 2 * data.tf + data.gap;
  }
  if (KvIDobrado* m = KvIDobrado::cast(member)) {
    data.tipo = 7;
    m->espessura(data.tw);
    m->altura(data.altura);
    m->mesa1(data.tf);
    m->gap(v);
    data.mesa = 2 * data.tf + v;
    // For type 7 the gap is stored across both webs, from outer face to outer face: 10 between
    // webs of 3 gives 16. ColumnFaceOffset and CantBeamWeb count on this.
    data.gap = v + 2 * data.tw;
  }
  if (data.tipo == 0 || member->ObjectType() == KvObject::ObjetoVista) {
    member->close();
    return 0;
  }
  data.angleVista = member->angleVista();
  data.angleSecao = member->angleSecao();
  member->Comprimento(data.comprimento);
  // The view code is corrected for the rotation of the section, so it tells which face is really
  // seen.
  data.vista = RotateFaceCode(data.angleSecao, member->Vista(0));
  member->GetPointsOfEixoBarra(data.inicio, data.fim);
  data.id = id;
  member->close();
  return -1;
}

}  // namespace ligcant

// Compares the beam with the perpendicular to the column: 0 when square, otherwise the sign of the
// deviation. For a column at 90 degrees, a beam at 10 gives 1, and one at 170 is brought to -10
// and gives -1. Angles are only reduced, so they are expected not to be negative.
int BeamColumnAngleSign(double a, double b) {
  while (b >= kPi) b -= kPi;
  double d = a - (b - kPi / 2);
  while (d > kPi / 2) d -= kPi;
  if (std::fabs(d) < 1e-6) return 0;
  return d > 0.0 ? 1 : -1;
}

// Makes the axis run upwards whichever way the column was drawn: L is the lower end and dC points
// to the upper one. A level column counts as drawn downwards, with L at fim.
CantColumnAxis ColumnAxisOf(const MemberSectionData& c) {
  CantColumnAxis axis;
  axis.down = c.fim.y > c.inicio.y ? 0 : 1;
  axis.L = axis.down == 0 ? c.inicio : c.fim;
  axis.dC = (axis.down == 0 ? c.fim : c.inicio) - axis.L;
  return axis;
}

int CantSideOf(const MemberSectionData& c, const AcGePoint3d& P) {
  const CantColumnAxis axis = ColumnAxisOf(c);
  // Both directions are measured from the lower end. With the axis at 90 degrees, a point seen at
  // 30 is on side 1 and one at 150 on side 0.
  return angleOf(axis.dC) >= angleOf(P - axis.L) ? 1 : 0;
}

double ColumnFaceOffset(const MemberSectionData& c, int s) {
  const bool side = sideView(c.vista);
  switch (c.tipo) {
    case 1:
    case 2:
      return side ? c.altura / 2 : c.tw / 2;
    case 7:
      return side ? c.altura / 2 : c.gap / 2;
    case 3:
    case 4: {
      if (side) return c.altura / 2;
      const int faceView = ColumnAxisOf(c).down == 0 ? 1 : 2;
      // A channel's axis lies a third of the flange from the back of the web, so the two sides
      // differ. With a flange of 60 and a web of 5 the back is at 20 and the inner face at -15,
      // that is, beyond the axis as seen from that side.
      return ((c.vista == faceView) != (s == 0)) ? c.mesa / 3 : c.tw - c.mesa / 3;
    }
    case 5:
    case 6:
      return side ? c.altura / 2 : c.mesa / 2;
    default:
      return 0.0;
  }
}

// V1 moves the beam so that the chosen point of its end, instead of the axis start, comes to the
// insertion point; V2 leads from there to the middle of the end, where the angle belongs. Codes 1,
// 2 and 3 choose the middle, p1 and p2; any other code, or a beam that cannot be opened, gives
// zero offsets.
void GetInsertReferenceOffsets(AcDbObjectId beamId, AcGeVector3d& V1, AcGeVector3d& V2, int code) {
  V1 = V2 = AcGeVector3d(0, 0, 0);
  KvObject* beam = nullptr;
  if (acdbOpenObject(beam, beamId, AcDb::kForRead) != Acad::eOk || beam == nullptr) return;
  AcGePoint3d S, E, p1, p2, p3, p4;
  beam->GetPointsOfEixo(S, E);
  const double b = GetVectorAngle(E - S, 0);
  beam->GetLimitPointsOfFaces(p1, p2, p3, p4);
  beam->close();
  ReorderFacePoints(b, p1, p2, p3, p4);
  const AcGePoint3d M = p1 + (p2 - p1) / 2.0;
  if (code == 1) {
    V1 = S - M;
  } else if (code == 2) {
    V1 = S - p1;
    V2 = M - p1;
  } else if (code == 3) {
    V1 = S - p2;
    V2 = M - p2;
  }
  // A beam drawn from right to left has its offsets given a half turn.
  if (b > kPi / 2 && b < 3 * kPi / 2) {
    V1.rotateBy(kPi, AcGeVector3d::kZAxis);
    V2.rotateBy(kPi, AcGeVector3d::kZAxis);
  }
}

// Cuts the near end parallel to a column that is not square to the beam and returns how far the
// end of the axis moved. It works at the beam's present position, so the caller moves the beam
// afterwards. It also sets the slope factor in the record.
AcGeVector3d TrimInclinedBeamEnd(MemberSectionData& B, const MemberSectionData& C, int s) {
  const AcGeVector3d zero(0, 0, 0);
  const double r = B.vista == 1 || B.vista == 2 ? B.mesa : B.altura;
  const int swap = B.fim.x < B.inicio.x ? 1 : 0;
  const AcGePoint3d& left = swap ? B.fim : B.inicio;
  const AcGePoint3d& right = swap ? B.inicio : B.fim;
  double beta = GetVectorAngle(right - left, 0);
  if (beta > kPi) beta -= 2 * kPi;
  AcGeVector3d up = ColumnAxisOf(C).dC;
  const double gamma = up.angleTo(AcGeVector3d::kXAxis);
  if (up.length() > 0.0) up.normalize();
  AcGePoint3d base = left;
  AcGeVector3d O1(r / 2, 0, 0), O2(r / 2, 0, 0);
  if (s != 1) {
    base = right;
    // The half turn makes the direction run from the near end into the beam on this side too.
    beta += kPi;
    O1 = O2 = AcGeVector3d(-r / 2, 0, 0);
  }
  if ((B.tipo == 3 || B.tipo == 4) && (C.vista == 1 || C.vista == 2)) {
    if ((B.vista == 1) == (swap == 1)) {
      O2 = AcGeVector3d(r / 3, 0, 0);
      O1 = AcGeVector3d(2 * r / 3, 0, 0);
    } else {
      O1 = AcGeVector3d(r / 3, 0, 0);
      O2 = AcGeVector3d(2 * r / 3, 0, 0);
    }
  } else {
    // In this branch O1 leads to the lower edge of the beam and O2 to the upper one, on either
    // side of the column.
    O1.rotateBy(beta - kPi / 2, AcGeVector3d::kZAxis);
    O2.rotateBy(beta + kPi / 2, AcGeVector3d::kZAxis);
  }
  const AcGePoint3d F1 = base + O1, F2 = base + O2;
  const AcGeVector3d along = rot(beta, 1, 0);
  const AcGeLine3d face1(F1, along), face2(F2, along);
  const double b2 = beta >= kPi / 2 ? beta - kPi : beta;
  // A square end needs no cut, and a column of no length gives no direction to cut along.
  if (std::fabs(gamma - b2 - kPi / 2) <= 1e-6 || up.length() == 0.0) return zero;
  const bool g = gamma - b2 < kPi / 2;
  AcGePoint3d X, Y, Z;
  AcGeVector3d D;
  // The cut starts at the corner from which a line parallel to the column runs into the beam, so
  // it only takes material away. On side 1 with a column at 80 degrees and a level beam that is
  // the lower corner, at 100 degrees the upper one.
  if ((s == 1) == g) {
    if (!intersect(face2, AcGeLine3d(F1, up), X)) return zero;
    // The line is drawn out by 100 past both edges so that it crosses the whole depth.
    Y = F1 - 100 * up;
    Z = X + 100 * up;
    D = X - F1;
  } else {
    if (!intersect(face1, AcGeLine3d(F2, up), X)) return zero;
    Y = F2 + 100 * up;
    Z = X - 100 * up;
    D = X - F2;
  }
  // Length of the cut over the depth: about 1.015 for 80 degrees.
  if (r > 0.0) B.fatorInclinacao = D.length() / r;
  AcGePoint3d A;
  if (!intersect(AcGeLine3d(base, along), AcGeLine3d(Y, Z - Y), A)) return zero;
  KvObject* beam = nullptr;
  if (acdbOpenObject(beam, B.id, AcDb::kForWrite) == Acad::eOk && beam != nullptr) {
    beam->Corte(Y, Z, base, 1, 1);
    beam->close();
  }
  return A - base;
}

// The thickness that stands between the two angles, used to space the column holes. Type 7 gives
// the distance over both webs, types 5 and 6 the whole width.
double CantBeamWeb(const MemberSectionData& b) {
  if (!sideView(b.vista)) return b.altura;
  if (b.tipo == 5 || b.tipo == 6) return b.mesa;
  if (b.tipo == 7) return b.gap;
  return b.tw;
}

double CantGroupShift(const CantParameters& p, double u, double d) {
  if (u < 0.0) return 0.0;
  const double A = (p.rows - 1) * p.af + 2 * p.ab;
  // Moves the middle of the group so that the first row is u below the beam's top. With 3 rows, af
  // 75 and ab 35 the angle is 220 long; for d 300 and u 60 the shift is 150 - (60 - 35 + 110) =
  // 15. A negative result moves the group down.
  return d / 2 - (u - p.ab + A / 2);
}

AcGePoint3d CantMarkEnd(const AcGePoint3d& M, int s, double S) {
  return M + (s == 1 ? AcGeVector3d(7 * S, -7 * S, 0) : AcGeVector3d(-7 * S, 7 * S, 0));
}

// One hole a row in the leg on the column, and a second set in the other leg only when the beam is
// bolted. The rows stand at ab + i * af along the angle: 35, 110 and 185 for ab 35 and af 75. The
// a / 2 + 5 and b / 2 + 5 used here return as m and reach in LayoutCleatAngle; changed in one
// place only, the holes of angle and members no longer meet.
std::vector<CantHole> CantDetailHoles(const AcGePoint3d& B, const CantParameters& p, int bolting) {
  std::vector<CantHole> holes;
  const double a = p.a, b = p.b;
  for (int i = 0; i < p.rows; ++i)
    holes.push_back({AcGePoint3d(B.x, B.y + a / 2 - 5 - 2 * a / 3, p.ab + i * p.af),
                     AcGeVector2d(-2 * b / 3, 0)});
  if (bolting != 0)
    for (int i = 0; i < p.rows; ++i)
      holes.push_back(
          {AcGePoint3d(B.x + b / 2 + 5 - b / 3, B.y, p.ab + i * p.af), AcGeVector2d(0, 2 * b / 3)});
  return holes;
}

CantAngleLayout LayoutCleatAngle(const AcGePoint3d& Q, int s, const MemberSectionData& c,
                                 const MemberSectionData& beam, const CantBeamBody& body,
                                 const CantParameters& p, int bolting, double f2, double u) {
  CantAngleLayout out;
  const double A = (p.rows - 1) * p.af + 2 * p.ab;
  out.length = A;
  const CantColumnAxis axis = ColumnAxisOf(c);
  const double ac = axis.dC.angleTo(AcGeVector3d::kXAxis);
  // The start lies b / 3 out from the column and half a length back from the group's middle. On
  // side 0 everything is turned by 180 degrees, so the angle starts at the top and its view angle
  // points down.
  out.start = Q + rot(s == 1 ? ac - kPi / 2 : ac + kPi / 2, p.b / 3, -A / 2);
  out.viewAngle = s == 1 ? ac : ac + kPi;
  out.angleHoles = CantDetailHoles(out.start, p, bolting);

  // The column: two holes a row, one through each angle, centred on the angles' middle.
  const AcGeVector3d V =
      rot(s == 1 ? ac + kPi / 2 : ac - kPi / 2, std::max(c.mesa, c.altura) + 1000, 0);
  AcGePoint3d Xc = Q;
  // Xc is the foot of the perpendicular from Q on the column axis. The test leaves out a column
  // without length, which has no line to meet.
  if (c.fim != c.inicio) intersect(AcGeLine3d(c.inicio, c.fim), AcGeLine3d(Q, V), Xc);
  // Heights are counted from the fim end, as for the beam below. If the foot is 1500 from it, 3
  // rows at 75 stand at 1425, 1500 and 1575.
  const double z0 = (Xc - c.fim).length() - (p.rows - 1) * p.af / 2;
  // Distance of each hole from the middle of the beam: with a 75 and a web of 6 it is 37.5 + 5 + 3
  // = 45.5.
  const double m = p.a / 2 + 5 + CantBeamWeb(beam) / 2;
  const bool E = s == axis.down;
  const double x0 = c.inicio.x, y0 = c.inicio.y;
  const double tw = c.tw, wc = c.mesa, hc = c.altura, g = c.gap;
  for (int i = 0; i < p.rows; ++i) {
    const double z = z0 + i * p.af;
    if (sideView(c.vista)) {
      // A channel's axis is at a third of the flange, so a sixth more brings the holes to its
      // middle.
      const double x = c.tipo == 3 || c.tipo == 4 ? x0 + wc / 6 : x0;
      const bool plus = (c.vista == 3) == E;
      // The drill starts 2 tw inside the face and ends tw outside it, so it goes through the near
      // flange alone. The web thickness serves as the measure because tf is not filled for every
      // type.
      const double y = plus ? y0 + hc / 2 - 2 * tw : y0 - hc / 2 + 2 * tw;
      const AcGeVector2d dir(0, plus ? 3 * tw : -3 * tw);
      out.columnHoles.push_back({AcGePoint3d(x + m, y, z), dir});
      out.columnHoles.push_back({AcGePoint3d(x - m, y, z), dir});
      continue;
    }
    double x = 0.0, dx = 0.0;
    switch (c.tipo) {
      case 1:
      case 2:
        // From 1.5 tw before the axis to 1.5 tw behind it, clear through a web centred there.
        x = x0 - 1.5 * tw, dx = 3 * tw;
        break;
      case 3:
      case 4:
        x = x0 - wc / 3 - tw, dx = 3 * tw;
        break;
      case 5:
      case 6:
        // Only the wall on the beam's side is drilled: the vector starts tw outside it and ends 2
        // tw past its outer face.
        if (E == (c.vista == 1))
          x = x0 + wc / 2 + tw, dx = -3 * tw;
        else
          x = x0 - wc / 2 - tw, dx = 3 * tw;
        break;
      default:
        if (E)
          x = x0 + g / 2 + tw, dx = -(2 * tw + g);
        else
          x = x0 - g / 2 - tw, dx = 2 * tw + g;
        break;
    }
    out.columnHoles.push_back({AcGePoint3d(x, y0 - m, z), AcGeVector2d(dx, 0)});
    out.columnHoles.push_back({AcGePoint3d(x, y0 + m, z), AcGeVector2d(dx, 0)});
  }

  // The beam web: one hole a row, the first u below its top face or the group centred.
  if (bolting != 0) {
    const int v = body.vistaReal;
    const bool flat = v == 1 || v == 2;
    const double w = flat ? body.largura : body.altura;
    const AcGeVector2d drill = flat ? AcGeVector2d(0, body.altura) : AcGeVector2d(body.largura, 0);
    const double G = (p.rows - 1) * p.af;
    // Position of the first row from the beam's axis. Centred, 3 rows at 75 give 75, 0 and -75;
    // with w 300 and u 60 they give 90, 15 and -60, whose middle agrees with the 15 of
    // CantGroupShift.
    const double o = u < 0.0 ? G / 2 : w / 2 - u;
    AcGeVector2d start = flat ? AcGeVector2d(o, 0) : AcGeVector2d(0, o);
    AcGeVector2d step = flat ? AcGeVector2d(-p.af, 0) : AcGeVector2d(0, -p.af);
    // The drill vector is centred on the axis, so it passes through the full section.
    start -= drill / 2.0;
    const int e = body.fim.x < body.inicio.x ? 1 : 0;
    // The rows must start at the top face, whose sign in the section depends on the view and on
    // the direction the beam was drawn in. Only the component along the rows is mirrored; the
    // drill stays as it is.
    if ((e == 1) != (flat ? v == 1 : v == 4)) {
      if (flat) {
        step.x = -step.x;
        start.x = -start.x;
      } else {
        step.y = -step.y;
        start.y = -start.y;
      }
    }
    // The beam's end stands f2 farther out than the angle, so the hole is that much nearer to the
    // end.
    const double reach = p.b / 2 + 5 - f2;
    // When s equals e the near end is fim, where the count starts; otherwise the hole is measured
    // back from the other end.
    const double zb = s == e ? reach : (body.fim - body.inicio).length() - reach;
    for (int i = 0; i < p.rows; ++i)
      out.beamHoles.push_back(
          {AcGePoint3d(body.inicio.x + start.x + i * step.x, body.inicio.y + start.y + i * step.y,
                       body.inicio.z + zb),
           drill});
  }
  return out;
}

void CreateCleatAngle(const AcGePoint3d& Q, int s, AcDbObjectId columnId,
                      const MemberSectionData& beam, const MemberSectionData& column,
                      CantAngleResult& out) {
  const CantParameters& p = CantParams();
  const int bolting = CantBeamBolting();
  CantBeamBody body;
  {
    KvObject* b = nullptr;
    if (acdbOpenObject(b, beam.id, AcDb::kForRead) == Acad::eOk && b != nullptr) {
      body.vistaReal = b->GetVistaReal();
      body.altura = b->getAltura();
      body.largura = b->getLargura();
      // Read from the entity and not from the record, because the beam has been cut or moved since
      // the record was made.
      b->GetPointsOfEixoBarra(body.inicio, body.fim);
      b->close();
    }
  }
  double f1 = 0.0, f2 = 0.0;
  ReadCantF1F2(f1, f2);
  const CantAngleLayout layout =
      LayoutCleatAngle(Q, s, column, beam, body, p, bolting, f2, ReadCantUpperHoleDistance());
  AcGePoint3d S = layout.start;
  KvObject* angle = nullptr;
  if (p.dobrada != 0)
    angle = new KvCantoneiraDobrada(S, KvObject::Inferior, p.a, p.b, p.t, p.t, kPi / 2,
                                    layout.length, 0.0, layout.viewAngle, 0.0);
  else
    angle = new KvCantLaminada(S, KvObject::Inferior, p.a, p.b, p.t, p.a / 3, 2 * p.a / 3, p.t, 0.0,
                               layout.viewAngle, layout.length, p.kgMetro, 0.0);
  out.start = S;
  out.length = layout.length;
  if (append(angle, out.id) == 0) {
    // An angle that was not added belongs to no drawing, so it is freed here; the null id tells
    // InsertCantConnection to stop.
    delete angle;
    out.id = AcDbObjectId::kNull;
    return;
  }
  wchar_t layer[64] = L"VISTA-CHAPA";
  angle->setLayer(KvLayerToUsr(layer));
  for (const CantHole& h : layout.angleHoles)
    angle->FurarSecao(h.point, h.dir, p.diametro, 0, 0, 0, 0, 0);
  // The texts, weight and area are taken while the angle is still open, and after its holes are
  // made.
  angle->getDimensoes(out.dimensoes);
  angle->getPerfil(out.perfil);
  out.material[0] = L'\0';
  out.peso = angle->getPeso();
  out.area = angle->getAreaPintura();
  angle->close();

  KvObject* col = nullptr;
  // A column that cannot be opened is left without holes, and the angle stays in the drawing.
  if (acdbOpenObject(col, columnId, AcDb::kForWrite) == Acad::eOk && col != nullptr) {
    for (const CantHole& h : layout.columnHoles)
      col->FurarSecao(h.point, h.dir, p.diametro, 0, 0, 0, 0, 0);
    col->close();
  }
  // Without bolting the beam is not opened for writing at all.
  if (layout.beamHoles.empty()) return;
  KvObject* b = nullptr;
  if (acdbOpenObject(b, beam.id, AcDb::kForWrite) == Acad::eOk && b != nullptr) {
    for (const CantHole& h : layout.beamHoles)
      b->FurarSecao(h.point, h.dir, p.diametro, 0, 0, 0, 0, 0);
    b->close();
  }
}
