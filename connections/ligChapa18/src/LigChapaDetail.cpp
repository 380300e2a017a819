// The detail drawing of the single-plate connection: the plate's fabrication drawing with its
// holes, dimensions, title, label, bolt-line axis and hole indicator; the end view with the
// beam's section and the column behind it; the plan; and a trimmed copy of the elevation.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "LigChapa.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnMarks.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

AcGeVector3d v3(double x, double y) { return AcGeVector3d(x, y, 0.0); }

// Opens the member by id for write, changes it and closes it; false when it does not open.
template <typename F>
bool change(const AcDbObjectId& id, F f) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk || m == nullptr) return false;
  f(m);
  m->close();
  return true;
}

void move(const AcDbObjectId& id, const AcGeVector3d& by) {
  change(id, [&](KvObject* m) { m->transformBy(AcGeMatrix3d::translation(by)); });
}

void turn(const AcDbObjectId& id, double angle, const AcGePoint3d& around) {
  if (angle == 0.0) return;
  change(id, [&](KvObject* m) {
    m->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, around));
  });
}

// A view copy of the member by id, aligned on it and put on the layer; null when it fails.
AcDbObjectId cloneOf(const AcDbObjectId& id, KvObject::KvVistas view, const ACHAR* layer) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk || m == nullptr)
    return AcDbObjectId::kNull;
  AcDbObjectId clone;
  const Acad::ErrorStatus es = CloneAndAlign(m, view, clone, 0.0);
  m->close();
  if (es != Acad::eOk) return AcDbObjectId::kNull;
  SetMemberLayer(clone, layer);
  return clone;
}

KvObject::KvVistas realView(const AcDbObjectId& id) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk || m == nullptr) return KvObject::Secao;
  const KvObject::KvVistas v = m->GetVistaReal();
  m->close();
  return v;
}

bool sideView(KvObject::KvVistas v) { return v == KvObject::Esquerda || v == KvObject::Direita; }

// Keeps a member about d to each side of the point at distance q from its bar start: a side
// no more than d + 50 long stays whole.
void trimAround(const AcDbObjectId& id, double q, double d) {
  const double L = GetAxisLength(id);
  if (q + d + 50 < L) CutMemberEnd(id, q + d, 0);
  if (d + 50 < q) CutMemberEnd(id, q - d, 1);
}

// The fabrication plate at O, face-on, with its holes; null when the drawing refuses it.
AcDbObjectId fabricationPlate(AcGePoint3d O, const ChapaDetailPlate& d, const ChapaParameters& p) {
  auto* plate = new KvChapa(O, KvObject::Esquerda, d.H, p.t, d.W, 0.0, 0.0);
  AcDbObjectId id;
  if (append(plate, id) == 0) {
    delete plate;
    return AcDbObjectId::kNull;
  }
  const AcGePoint3d B0 = O - v3(p.t, 0);
  for (int i = 0; i < d.rows; ++i)
    for (double z : {d.g, d.W - d.g})
      plate->FurarSecao(B0 + AcGeVector3d(0, d.y0 + i * d.af1, z), AcGeVector2d(3 * p.t, 0),
                        p.diametro, 0, 0, 0, 0, 0);
  wchar_t layer[64] = L"FAB-CHAPA";
  plate->setLayer(KvLayerToUsr(layer));
  // Closed before the indicator's INSERT runs; the end view opens it again for its copy.
  plate->close();
  return id;
}

void axisLine(const AcGePoint3d& from, const AcGePoint3d& to) {
  auto* line = new AcDbLine(from, to);
  wchar_t layer[64] = L"EIXO";
  line->setLayer(KvLayerToUsr(layer));
  if (append(line) == 0) {
    delete line;
    return;
  }
  line->close();
}

// Step C: the column behind the end view, turned upright and kept about the connection.
void endViewColumn(const MemberSectionData& c, const MemberSectionData& b, const AcGePoint3d& C1) {
  const AcDbObjectId clone = cloneOf(
      c.id, sideView(realView(c.id)) ? KvObject::Superior : KvObject::Esquerda, L"FAB-PILAR");
  if (clone.isNull()) return;
  turn(clone, GetAxisAngle(c.id, 0), GetBarStartPoint(c.id));
  const AcGePoint3d bs = GetBarStartPoint(b.id), be = GetBarEndPoint(b.id);
  const AcGePoint3d F = GetSideOfAxis(c.id, b.id) == (be.x < bs.x ? 1 : 0) ? be : bs;
  const AcGePoint3d Q(GetBarStartPoint(c.id).x, F.y, F.z);
  move(clone, C1 - Q);
  const double d0 = std::max(GetSectionSizeInView(clone), GetSectionSizeInView(b.id));
  trimAround(clone, C1.distanceTo(GetBarStartPoint(clone)), d0);
}

// Step D: the plan, column in section, beam and plate from above or from the side. Answers
// its anchor C2.
AcGePoint3d plan(const MemberSectionData& c, const MemberSectionData& b, const AcDbObjectId& plate,
                 const AcGePoint3d& C1, double W) {
  const KvObject::KvVistas cv = realView(c.id);
  const AcGePoint3d cS = GetBarStartPoint(c.id);
  const AcDbObjectId section = cloneOf(c.id, KvObject::Secao, L"FAB-PILAR");
  double beamAngle = 0.0;
  {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, b.id, AcDb::kForRead) == Acad::eOk && m != nullptr) {
      m->AngleVista(beamAngle);
      m->close();
    }
  }
  const AcGePoint3d bS = GetBarStartPoint(b.id);
  const AcDbObjectId beam = cloneOf(
      b.id, sideView(realView(b.id)) ? KvObject::Superior : KvObject::Esquerda, L"FAB-VIGA");
  const AcDbObjectId plateClone = cloneOf(plate, KvObject::Superior, L"CHU-CHAPA");

  const AcGeVector3d T1(0, cS.y - bS.y, cS.z - bS.z);
  turn(beam, beamAngle, bS);
  move(beam, T1);
  if (cv == KvObject::Esquerda) turn(section, kPi / 2, cS);
  if (cv == KvObject::Direita) turn(section, -kPi / 2, cS);
  if (!plateClone.isNull()) {
    const AcGePoint3d pS = GetBarStartPoint(plateClone);
    const AcGeVector3d v(0, bS.y - pS.y, bS.z - pS.z);
    const double a = GetVectorAngle(v, 0);
    turn(plateClone, a, pS);
    move(plateClone, v + v3(W / 2, 0).rotateBy(a + kPi, AcGeVector3d::kZAxis) + T1);
  }
  AcGePoint3d C2 = C1;
  if (GetSideOfAxis(c.id, b.id) == 0) C2.x += 1.5 * GetSectionSizeInView(beam);
  C2 += v3(1000, -1000);
  for (const AcDbObjectId& id : {section, beam, plateClone}) move(id, C2 - cS);
  if (!beam.isNull()) {
    const double e = 1.5 * GetSectionSizeInView(beam);
    if (GetBarStartPoint(beam).distanceTo(C2) < GetBarEndPoint(beam).distanceTo(C2))
      CutMemberEnd(beam, e, 0);
    else
      CutMemberEnd(beam, GetAxisLength(beam) - e, 1);
  }
  return C2;
}

// Step E: copies of the elevation's members, linked to nothing so that trimming them leaves
// the model as it is, around C3.
void elevationCopy(const MemberSectionData& c, const MemberSectionData& b,
                   const AcDbObjectId& plate, const AcGePoint3d& C3) {
  AcDbObjectId column, beam, plateCopy;
  if (CopyMember(c.id, column) != Acad::eOk || CopyMember(b.id, beam) != Acad::eOk) return;
  CopyMember(plate, plateCopy);
  SetMemberLayer(column, L"FAB-PILAR");
  SetMemberLayer(beam, L"FAB-VIGA");
  if (!plateCopy.isNull()) SetMemberLayer(plateCopy, L"CHU-CHAPA");
  const AcGePoint3d cs = GetBarStartPoint(column);
  const AcGePoint3d bs = GetBarStartPoint(beam), be = GetBarEndPoint(beam);
  const AcGePoint3d& near = bs.distanceTo(cs) <= be.distanceTo(cs) ? bs : be;
  const AcGePoint3d R(cs.x, near.y, 0.0);
  for (const AcDbObjectId& id : {column, beam, plateCopy}) move(id, C3 - R);

  const AcGePoint3d s2 = GetBarStartPoint(beam), e2 = GetBarEndPoint(beam);
  const bool nearStart = s2.distanceTo(C3) <= e2.distanceTo(C3);
  const AcGePoint3d N = nearStart ? s2 : e2;
  AcGeVector3d toN = N - GetBarStartPoint(column);
  toN.x = 0.0;
  trimAround(column, toN.length(), GetSectionSizeInView(column));
  const double size = GetSectionSizeInView(beam);
  if (nearStart)
    CutMemberEnd(beam, size, 0);
  else
    CutMemberEnd(beam, GetAxisLength(beam) - size, 1);
}

}  // namespace

ChapaDetailPlate ChapaDetailPlateOf(const ChapaParameters& p, const MemberSectionData& b,
                                    double ab1, double ab2) {
  ChapaDetailPlate d;
  d.H = 2 * ab1 + b.altura;
  d.W = 2 * ab2 + b.mesa;
  d.g = p.automatico != 0 ? d.W / 2 - b.mesa / 4 : d.W / 2 - p.af2;
  d.rows = p.rows;
  d.af1 = p.af1;
  d.c0 = (d.H - (p.rows - 1) * p.af1) / 2;
  d.y0 = p.centrada != 0 ? d.c0 : d.H - p.ab - (p.rows - 1) * p.af1;
  return d;
}

KvConnDimRows ChapaFabricationDims(const AcGePoint3d& O, const ChapaDetailPlate& d, double s) {
  KvConnDimTable t(O, O.y - 7 * s, O.x - 7 * s);
  const double top = d.y0 + (d.rows - 1) * d.af1;
  for (int i = 0; i + 1 < d.rows; ++i)
    t.vertical(d.g, d.y0 + i * d.af1, d.g, d.y0 + (i + 1) * d.af1);
  t.vertical(0, 0, d.g, d.y0).vertical(d.g, top, 0, d.H).verticalAt(O.x - 12 * s, 0, 0, 0, d.H);
  t.horizontal(0, 0, d.g, d.y0)
      .horizontal(d.g, d.y0, d.W - d.g, d.y0)
      .horizontal(d.W - d.g, d.y0, d.W, 0)
      .horizontalAt(O.y - 12 * s, 0, 0, d.W, 0);
  return t.take();
}

KvConnDimRows ChapaEndViewDims(const AcGePoint3d& P0, const ChapaDetailPlate& d, double s) {
  KvConnDimTable t(P0, P0.y - 7 * s, P0.x - 7 * s);
  const double top = d.y0 + (d.rows - 1) * d.af1;
  for (int i = 0; i + 1 < d.rows; ++i)
    t.vertical(d.g, d.y0 + i * d.af1, d.g, d.y0 + (i + 1) * d.af1);
  t.vertical(0, 0, d.g, d.y0).vertical(d.g, top, 0, d.H);
  t.horizontal(d.g, d.y0, d.W / 2, 0).horizontal(d.W / 2, 0, d.W - d.g, d.y0);
  return t.take();
}

void DrawChapaDetail(AcGePoint3d P0, MemberSectionData* beam, MemberSectionData* column,
                     AcDbObjectId plate) {
  if (beam == nullptr || column == nullptr) return;
  const ChapaParameters& p = ChapaParams();
  // The style always resolves: a missing one gives the drawing's own settings.
  ACHAR styleName[kConnDimStyleNameSize] = L"";
  GetPluginDimStyle(styleName, kConnDimStyleNameSize);
  KvConnDimStyle style;
  KvConnLookupDimStyle(styleName, style);
  const double s = kvAdjustDimScale(style.dimscale);
  const AcDbObjectId styleId =
      style.source == KvConnStyleSource::Named ? style.style : AcDbObjectId::kNull;
  SetPluginDimStyleReader(&GetPluginDimStyle);

  const ChapaCfg cfg = ReadChapaCfg();
  const ChapaDetailPlate d =
      ChapaDetailPlateOf(p, *beam, _wtof(cfg.ab1.c_str()), _wtof(cfg.ab2.c_str()));
  const AcGePoint3d O = P0 + v3(3000, 0);

  // A: the fabrication drawing.
  AddMTextLabel(O + v3(d.W / 2, d.H + 16 * s), L"DETALHE CHAPA");
  const AcDbObjectId fab = fabricationPlate(O, d, p);
  ChapaLabelData label;
  label.P0 = O + v3(d.W / 4, d.H);
  label.P1 = label.P0 + v3(-7 * s, 7 * s);
  label.thickness = p.t;
  label.dimStyle = styleName;
  InsertChapaLabel(label);
  const AcGePoint3d Hr = O + v3(d.W - d.g, d.y0);
  const AcGePoint3d E(Hr.x, O.y + d.y0 - d.c0 + d.H + 9 * s, 0.0);
  axisLine(Hr, E);
  ACHAR root[260] = L"";
  if (const ACHAR* env = _wgetenv(L"RUVADID2010")) std::wcsncpy(root, env, 259);
  const std::wstring basecol = std::wstring(root) + L"\\Basecol\\";
  IndicatorLeaderData indicator;
  indicator.P0 = E - v3(0, s);
  indicator.number = p.diametro;
  indicator.blockFolder = basecol.c_str();
  indicator.dimStyle = styleName;
  InsertIndicatorLeader(indicator);

  // B: the end view at P0, with the beam's section on the plate.
  const AcGeVector3d D = P0 - O;
  if (!fab.isNull()) {
    const AcDbObjectId copy = cloneOf(fab, KvObject::Esquerda, L"VISTA-CHAPA");
    move(copy, D);
  }
  const AcGePoint3d C1 = P0 + v3(d.W / 2, d.H / 2);
  const AcDbObjectId section = cloneOf(beam->id, KvObject::Secao, L"FAB-VIGA");
  if (!section.isNull()) {
    AcGePoint3d start;
    change(section, [&](KvObject* m) {
      m->StartPoint(start);
      m->transformBy(AcGeMatrix3d::translation(C1 - start));
    });
  }
  DrawDimRows(ChapaFabricationDims(O, d, s), styleId);
  DrawDimRows(ChapaEndViewDims(P0, d, s), styleId);

  // C, D, E: the column behind the end view, the plan and the elevation copy.
  endViewColumn(*column, *beam, C1);
  const AcGePoint3d C2 = plan(*column, *beam, plate, C1, d.W);
  elevationCopy(*column, *beam, plate, C2 + v3(0, 1000));
}
