// The fabrication detail of the angle-cleat connection beside the model: the cleat in two
// views (and in section for unequal user legs) with its dimensions, the beam in section with
// both cleats and the column behind them, the plan of the joint, and copies of the members.
// The model is never changed: members are cloned or copied, linked to nothing.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "LigCant.h"
#include "LigCantLayout.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnDimRows.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnMarks.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "win/Environment.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

AcGePoint3d at(const AcGePoint3d& o, double x, double y) {
  return AcGePoint3d(o.x + x, o.y + y, o.z);
}

// Puts an open entity on the user's layer of a logical layer.
void SetMemberLayerOpen(AcDbEntity* entity, const ACHAR* layer) {
  wchar_t name[64] = L"";
  std::wcsncpy(name, layer, 63);
  entity->setLayer(KvLayerToUsr(name));
}

// A detail angle in view V turned by theta at B, drilled with the connection's pattern.
AcDbObjectId detailAngle(AcGePoint3d B, KvObject::KvVistas V, double theta, const ACHAR* layer) {
  const CantParameters& p = CantParams();
  const double A = (p.rows - 1) * p.af + 2 * p.ab;
  KvObject* angle = nullptr;
  if (p.dobrada != 0)
    angle = new KvCantoneiraDobrada(B, V, p.a, p.b, p.t, p.t, kPi / 2, A, 0.0, theta, 0.0);
  else
    angle = new KvCantLaminada(B, V, p.a, p.b, p.t, p.a / 3, 2 * p.a / 3, p.t, 0.0, theta, A,
                               p.kgMetro, 0.0);
  AcDbObjectId id;
  if (append(angle, id) == 0) {
    delete angle;
    return AcDbObjectId::kNull;
  }
  SetMemberLayerOpen(angle, layer);
  for (const CantHole& h : CantDetailHoles(B, p, CantBeamBolting()))
    angle->FurarSecao(h.point, h.dir, p.diametro, 0, 0, 0, 0, 0);
  angle->close();
  return id;
}

void transform(const AcDbObjectId& id, const AcGeMatrix3d& m) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite) != Acad::eOk || e == nullptr) return;
  e->transformBy(m);
  e->close();
}
void move(const AcDbObjectId& id, const AcGeVector3d& v) {
  transform(id, AcGeMatrix3d::translation(v));
}
void turn(const AcDbObjectId& id, double a, const AcGePoint3d& about) {
  transform(id, AcGeMatrix3d::rotation(a, AcGeVector3d::kZAxis, about));
}

// A view copy of a member, on its layer.
AcDbObjectId cloneOf(const AcDbObjectId& member, KvObject::KvVistas view, const ACHAR* layer) {
  AcDbObjectId clone;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, member, AcDb::kForRead) != Acad::eOk || m == nullptr) return clone;
  CloneAndAlign(m, view, clone, 0.0);
  m->close();
  if (!clone.isNull()) SetMemberLayer(clone, layer);
  return clone;
}

int realView(const AcDbObjectId& member) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, member, AcDb::kForRead) != Acad::eOk || m == nullptr) return 0;
  const int v = m->GetVistaReal();
  m->close();
  return v;
}

double heightOf(const AcDbObjectId& member) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, member, AcDb::kForRead) != Acad::eOk || m == nullptr) return 0.0;
  const double h = m->getAltura();
  m->close();
  return h;
}

// The end of the bar axis of q nearer to p (its end point when both are as near).
AcGePoint3d nearerEnd(const AcDbObjectId& q, const AcGePoint3d& p) {
  const AcGePoint3d s = GetBarStartPoint(q), e = GetBarEndPoint(q);
  return s.distanceTo(p) < e.distanceTo(p) ? s : e;
}

// Trims a column piece to r beyond the joint at distance e along it, on each side where more
// than 50 would be left over.
void trimColumn(const AcDbObjectId& piece, double e, double r) {
  if (e + r + 50 < GetAxisLength(piece)) CutMemberEnd(piece, e + r, 0);
  if (e > r + 50) CutMemberEnd(piece, e - r, 1);
}

void drawAligned(const KvConnDimRows& rows, const AcDbObjectId& style) {
  for (const KvConnDimRow& row : rows) {
    auto* dim = new AcDbAlignedDimension(row.first, row.second, row.line, nullptr, style);
    if (append(dim) == 0) {
      delete dim;
      continue;
    }
    dim->close();
  }
}

}  // namespace

CantDetailLayout LayoutCantDetail(const AcGePoint3d& D, const CantParameters& p, double s, double d,
                                  const MemberSectionData& beam) {
  CantDetailLayout out;
  const double a = p.a, b = p.b, t = p.t, ab = p.ab, af = p.af;
  const double A = (p.rows - 1) * af + 2 * ab;
  out.length = A;
  out.A0 = at(D, 2000 + 2 * a, A);
  out.B0 = at(D, 2000 + 4 * a, 0);
  const AcGePoint3d& A0 = out.A0;
  const AcGePoint3d& B0 = out.B0;
  out.G1 = AcGePoint3d(B0.x + a / 2 + 5 - a / 3, B0.y + ab, 0);
  out.G2 = at(out.G1, 0, 9 * s + A - ab);

  out.section = p.tabela == 0 && std::fabs(a - b) > 1e-6;
  if (out.section) {
    out.C0 = AcGePoint3d(B0.x, B0.y - (8 * s + A / 2 + b), 0);
    const AcGePoint3d P1 = at(out.C0, -a / 3, -2 * b / 3), P2 = at(out.C0, -a / 3, b / 3),
                      P3 = at(out.C0, 2 * a / 3, b / 3), P4 = at(out.C0, 2 * a / 3, b / 3 - t);
    out.sectionDims = {{kDimVertical, P1, P2, at(P2, -7 * s, 0)},
                       {kDimHorizontal, P1, P4, at(P1, 0, -7 * s)},
                       {kDimVertical, P3, P4, at(P3, 7 * s, 0)}};
  }
  const AcGePoint3d L1(A0.x - 2 * b / 3, A0.y, 0);
  out.alignedDims.push_back({kDimVertical, L1, at(L1, 0, -A), at(L1, -7 * s, 0)});
  const AcGePoint3d g0(B0.x - a / 3, B0.y, 0), g1(B0.x + a / 2 + 5 - a / 3, B0.y, 0),
      g2(B0.x + 2 * a / 3, B0.y, 0);
  out.alignedDims.push_back({kDimHorizontal, g0, g1, at(g0, 0, -7 * s)});
  out.alignedDims.push_back({kDimHorizontal, g1, g2, at(g1, 0, -7 * s)});
  for (int i = 0; i + 1 < p.rows; ++i) {
    const AcGePoint3d h1 = at(g2, 0, ab + i * af), h2 = at(g2, 0, ab + (i + 1) * af);
    out.alignedDims.push_back({kDimVertical, h1, h2, at(h1, 7 * s, 0)});
  }

  // Beside the beam section: the cleats on both sides of its web, then the chain.
  const double w = CantBeamWeb(beam);
  out.R0 = AcGePoint3d(D.x + w / 2 + a / 3, D.y - A / 2 + d, 0);
  out.L0 = AcGePoint3d(D.x - w / 2 - a / 3, D.y + A / 2 + d, 0);
  const bool side = beam.vista == 3 || beam.vista == 4;
  const double f = beam.fatorInclinacao;
  const double h = side ? beam.altura : beam.mesa;
  const double k =
      side ? (beam.tipo == 3 || beam.tipo == 4 ? beam.mesa : beam.mesa / 2) : beam.altura / 2;
  const AcGePoint3d T(D.x + k, D.y + f * h / 2, 0), U(D.x + k, D.y - f * h / 2, 0);
  const AcGePoint3d E1(out.R0.x + 2 * a / 3, out.R0.y, 0), E2 = at(E1, 0, A);
  const double x = std::max(E2.x, T.x) + 7 * s;
  KvConnDimTable chain(AcGePoint3d::kOrigin, 0.0, x);
  for (int i = 0; i + 1 < p.rows; ++i)
    chain.vertical(E1.x, E1.y + ab + i * af, E1.x, E1.y + ab + (i + 1) * af);
  chain.vertical(T.x, T.y, E2.x, E2.y)
      .vertical(E1.x, E1.y, U.x, U.y)
      .vertical(E2.x, E2.y, E2.x, E2.y - ab)
      .vertical(E1.x, E1.y, E1.x, E1.y + ab)
      .verticalAt(x - 7 * s + 12 * s, T.x, T.y, U.x, U.y);
  out.chain = chain.take();
  return out;
}

void DrawCantDetail(const AcGePoint3d& D, const MemberSectionData& beam,
                    const MemberSectionData& column, double offset, AcDbObjectId angle) {
  const CantParameters& p = CantParams();
  // The style always resolves; its dimensions take the configured record, or the drawing's
  // current style when that record is missing.
  ACHAR name[kConnDimStyleNameSize] = L"";
  ReadCantDimStyle(name, kConnDimStyleNameSize);
  KvConnDimStyle style;
  KvConnLookupDimStyle(name, style);
  const AcDbObjectId styleId =
      style.source == KvConnStyleSource::Named ? style.style : AcDbObjectId::kNull;
  const double s = kvAdjustDimScale(style.dimscale);
  const CantDetailLayout l = LayoutCantDetail(D, p, s, offset, beam);
  const double a = p.a, b = p.b, t = p.t;

  // Group 1: the cleat in two views, its gauge line and hole indicator, its dimensions.
  detailAngle(l.A0, KvObject::Inferior, -kPi / 2, L"FAB-CHAPA");
  detailAngle(l.B0, KvObject::Direita, kPi / 2, L"FAB-CHAPA");
  auto* gauge = new AcDbLine(l.G1, l.G2);
  if (append(gauge) != 0) {
    SetMemberLayerOpen(gauge, L"EIXO");
    gauge->close();
  } else {
    delete gauge;
  }
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  const std::wstring folder = std::wstring(root != nullptr ? root : L"") + L"\\Basecol\\";
  IndicatorLeaderData indicator;
  indicator.P0 = l.G2 - AcGeVector3d(0, s, 0);
  indicator.number = p.diametro;
  indicator.blockFolder = folder.c_str();
  indicator.dimStyle = name;
  InsertIndicatorLeader(indicator);
  if (l.section) {
    AcGePoint3d C0 = l.C0;
    auto* section =
        new KvCantoneiraDobrada(C0, KvObject::Secao, b, a, t, t, kPi / 2, l.length, 0, 0, 0);
    if (append(section) != 0) {
      SetMemberLayerOpen(section, L"FAB-CHAPA");
      for (int i = 0; i < p.rows; ++i) {
        const double z = p.ab + i * p.af;
        section->FurarSecao(AcGePoint3d(C0.x + a / 2 + 5 - a / 3, C0.y, z), AcGeVector2d(0, b),
                            p.diametro, 0, 0, 0, 0, 0);
        if (CantBeamBolting() != 0)
          section->FurarSecao(AcGePoint3d(C0.x, C0.y + b / 2 - 5 - 2 * b / 3, z),
                              AcGeVector2d(-2 * b / 3, 0), p.diametro, 0, 0, 0, 0, 0);
      }
      section->close();
    } else {
      delete section;
    }
    DrawDimRows(l.sectionDims, styleId);
  }
  drawAligned(l.alignedDims, styleId);

  // Group 2: the beam in section at D with both cleats, the column behind, the chain.
  const AcDbObjectId beamSection = cloneOf(beam.id, KvObject::Secao, L"FAB-VIGA");
  if (!beamSection.isNull()) {
    KvObject* m = nullptr;
    AcGePoint3d start;
    if (acdbOpenObject(m, beamSection, AcDb::kForRead) == Acad::eOk && m != nullptr) {
      m->StartPoint(start);
      m->close();
    }
    if (beam.vista == 1 || beam.vista == 2) turn(beamSection, kPi / 2, start);
    AcGeVector3d to = D - start;
    if (beam.tipo == 3 || beam.tipo == 4) to += AcGeVector3d(beam.mesa / 3 - beam.tw / 2, 0, 0);
    move(beamSection, to);
  }
  detailAngle(l.R0, KvObject::Direita, kPi / 2, L"VISTA-CHAPA");
  detailAngle(l.L0, KvObject::Direita, -kPi / 2, L"VISTA-CHAPA");
  const int columnView = realView(column.id);
  const AcGePoint3d Cs = GetBarStartPoint(column.id);
  const AcDbObjectId behind = cloneOf(
      column.id, columnView == 3 || columnView == 4 ? KvObject::Superior : KvObject::Esquerda,
      L"FAB-PILAR");
  if (!behind.isNull()) {
    turn(behind, GetAxisAngle(column.id, 0), Cs);
    const AcGePoint3d joint = nearerEnd(beam.id, GetBarStartPoint(angle));
    move(behind, D - AcGePoint3d(Cs.x, joint.y, joint.z));
    const double r = std::max(GetSectionSizeInView(behind),
                              GetSectionSizeInView(beam.id) * beam.fatorInclinacao);
    trimColumn(behind, GetBarStartPoint(behind).distanceTo(D), r);
  }
  DrawDimRows(l.chain, styleId);

  // Group 3: the plan of the joint.
  const AcGePoint3d Bs = GetBarStartPoint(beam.id), As = GetBarStartPoint(angle);
  const int beamView = realView(beam.id);
  const AcDbObjectId W = cloneOf(column.id, KvObject::Secao, L"FAB-PILAR");
  const AcDbObjectId X =
      cloneOf(beam.id, beamView == 3 || beamView == 4 ? KvObject::Superior : KvObject::Esquerda,
              L"FAB-VIGA");
  const AcDbObjectId Y = cloneOf(angle, KvObject::Secao, L"CHU-CHAPA");
  const AcDbObjectId Z = cloneOf(angle, KvObject::Secao, L"CHU-CHAPA");
  double beamAngle = 0.0;
  {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, beam.id, AcDb::kForRead) == Acad::eOk && m != nullptr) {
      m->AngleVista(beamAngle);
      m->close();
    }
  }
  turn(X, beamAngle, Bs);
  move(X, AcGeVector3d(0, Cs.y - Bs.y, Cs.z - Bs.z));
  if (columnView == 3) turn(W, kPi / 2, Cs);
  if (columnView == 4) turn(W, -kPi / 2, Cs);
  const bool mirrored = Cs.x > As.x;
  const double w = CantBeamWeb(beam);
  const double H = heightOf(Z);
  for (const AcDbObjectId& c : {Y, Z}) {
    if (mirrored)
      transform(c, AcGeMatrix3d::mirroring(AcGeLine3d(As, As + AcGeVector3d(0, 1000, 0))));
    move(c, AcGeVector3d(0, Bs.y - As.y, Bs.z - As.z));
    move(c, AcGeVector3d(0, Cs.y - Bs.y, Cs.z - Bs.z));
    move(c, AcGeVector3d(0, -(H / 3 + w / 2), 0));
  }
  transform(Y, AcGeMatrix3d::mirroring(AcGeLine3d(Cs, Cs + AcGeVector3d(1000, 0, 0))));
  const double xSize = X.isNull() ? 0.0 : GetSectionSizeInView(X);
  AcGePoint3d Q3 = at(D, 1000, -1000);
  if (mirrored) Q3.x += 1.5 * xSize;
  for (const AcDbObjectId& c : {W, X, Y, Z}) move(c, Q3 - Cs);
  if (!X.isNull()) {
    const double keep = 1.5 * xSize;
    if (GetBarStartPoint(X).distanceTo(Q3) <= GetBarEndPoint(X).distanceTo(Q3))
      CutMemberEnd(X, keep, 0);
    else
      CutMemberEnd(X, GetAxisLength(X) - keep, 1);
  }

  // Group 4: the members as they stand, as copies linked to nothing.
  AcDbObjectId columnCopy, beamCopy, angleCopy;
  CopyMember(column.id, columnCopy);
  CopyMember(beam.id, beamCopy);
  CopyMember(angle, angleCopy);
  SetMemberLayer(columnCopy, L"FAB-PILAR");
  SetMemberLayer(beamCopy, L"FAB-VIGA");
  SetMemberLayer(angleCopy, L"CHU-CHAPA");
  const AcGePoint3d Q4 = at(Q3, 0, 1000);
  const AcGePoint3d c0 = GetBarStartPoint(columnCopy);
  const AcGePoint3d R(c0.x, nearerEnd(beamCopy, c0).y, 0);
  for (const AcDbObjectId& c : {columnCopy, beamCopy, angleCopy}) move(c, Q4 - R);
  const AcGePoint3d cs = GetBarStartPoint(columnCopy);
  const AcGePoint3d bs = GetBarStartPoint(beamCopy), be = GetBarEndPoint(beamCopy);
  const bool startIsK = bs.distanceTo(Q4) < be.distanceTo(Q4);
  const AcGePoint3d K = startIsK ? bs : be;
  if (!columnCopy.isNull())
    trimColumn(columnCopy, AcGeVector3d(0, K.y - cs.y, K.z - cs.z).length(),
               GetSectionSizeInView(columnCopy));
  if (!beamCopy.isNull()) {
    const double size = GetSectionSizeInView(beamCopy);
    if (startIsK)
      CutMemberEnd(beamCopy, size, 0);
    else
      CutMemberEnd(beamCopy, GetAxisLength(beamCopy) - size, 1);
  }
}
