// The insertion of the splice-plate connection: the picks, the column plate and the splice
// plate with their holes, the beam moved or cut to its end position and drilled, then the
// detail and the two list rows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "LigTala.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

CCountMarca gCounter;
KvConnListState gLista;

AcGeVector3d rot(double a, double x, double y) {
  return AcGeVector3d(x, y, 0.0).rotateBy(a, AcGeVector3d(0, 0, 1));
}

// What the insertion made: the two plates and their rows.
struct TalaPlates {
  AcDbObjectId columnPlate, splicePlate;
  KvConnBomRow columnRow, spliceRow;
  AcGeVector3d V;    // from the face point to the beam end
  double phi = 0.0;  // the plates' view angle: from the column into the beam
};

// A hole to drill: the point as FurarSecao takes it (x, y in the drawing, z along the plate).
struct Hole {
  AcGePoint3d point;
  double diameter;
};

// A plate built in its view, drilled and put on the plate layer; its row filled from it. A
// plate the drawing refuses is deleted.
AcDbObjectId buildPlate(AcGePoint3d start, KvObject::KvVistas view, double W, double t,
                        double length, double phi, const std::vector<Hole>& holes,
                        KvConnBomRow& row) {
  auto* plate = new KvChapa(start, view, W, t, length, 0.0, phi);
  AcDbObjectId id;
  if (append(plate, id) == 0) {
    delete plate;
    return AcDbObjectId::kNull;
  }
  for (const Hole& h : holes)
    plate->FurarSecao(h.point, AcGeVector2d(3 * t, 0), h.diameter, 0, 0, 0, 0, 0);
  plate->getPerfil(row.perfil);
  plate->getDimensoes(row.dimensoes);
  row.material[0] = L'\0';
  row.quantidade = 1;
  row.comprimento = length;
  row.pesoUnitario = plate->getPeso();
  row.area = plate->getAreaPintura();
  row.anchor = start;
  wchar_t layer[32] = L"VISTA-CHAPA";
  plate->setLayer(KvLayerToUsr(layer));
  plate->close();
  return id;
}

// The holes of one bolt group: N per line centred across the width W, the lines at z0 and
// z0 + dz (R > 1), from x.
void addGroup(std::vector<Hole>& holes, double x, double y0, double W, int R, int N, double af,
              double z0, double dz, double D) {
  const double e = (W - (N - 1) * af) / 2;
  for (int line = 0; line < std::min(R, 2); ++line)
    for (int i = 0; i < N; ++i)
      holes.push_back({AcGePoint3d(x, y0 + e + i * af, z0 + line * dz), D});
}

TalaPlates CreateTalaPlates(const AcGePoint3d& Q, double theta0, int side) {
  const TalaParameters& p = TalaParams();
  const TalaCfg cfg = ReadTalaCfg();
  const TalaSizes z = TalaSizesOf(p, cfg.f1, cfg.f2);
  TalaPlates out;
  const double theta = side == 0 ? theta0 + kPi : theta0;
  const double phi = theta - kPi / 2;
  out.phi = phi;
  out.V = rot(phi, cfg.f2 + z.Lc, 0);

  const AcGePoint3d P1 = Q + rot(phi, 0, -z.W / 2);
  std::vector<Hole> holes;
  addGroup(holes, P1.x - p.t, P1.y, z.W, p.R2, p.N2, p.af2, z.Lc - p.ab2, -p.af2, p.D2);
  out.columnPlate = buildPlate(P1, KvObject::Direita, z.W, p.t, z.Lc, phi, holes, out.columnRow);

  const AcGePoint3d P2 = Q + rot(phi, cfg.f1, -z.W / 2);
  holes.clear();
  if (p.solda == 0) addGroup(holes, P2.x - p.t, P2.y, z.W, p.R1, p.N1, p.af1, p.ab1, p.af1, p.D1);
  addGroup(holes, P2.x - p.t, P2.y, z.W, p.R2, p.N2, p.af2, z.Ls - p.ab2, -p.af2, p.D2);
  out.splicePlate = buildPlate(P2, KvObject::Esquerda, z.W, p.t, z.Ls, phi, holes, out.spliceRow);
  // The splice plate's mark goes at its far end.
  out.spliceRow.anchor = P2 + rot(phi, z.Ls, 0);
  return out;
}

void DrillBeamHole(MemberSectionData& b, const AcGePoint3d& p, double alpha) {
  const AcGeVector3d w = (b.fim - p).rotateBy(-alpha, AcGeVector3d(0, 0, 1));
  KvObject* beam = nullptr;
  if (acdbOpenObject(beam, b.id, AcDb::kForWrite) != Acad::eOk || beam == nullptr) return;
  const AcGePoint3d point(b.inicio.x - b.tw, b.inicio.y + w.y, b.inicio.z + std::fabs(w.x));
  beam->FurarSecao(point, AcGeVector2d(3 * b.tw, 0), TalaParams().D1, 0, 0, 0, 0, 0);
  beam->close();
}

// Group 1 through the web, laid out from E into the beam (the plates' direction phi): a beam
// drawn towards the column gets its holes on the beam all the same, not in the gap before
// its end.
void DrillBeamWeb(MemberSectionData& b, const AcGePoint3d& E, double phi) {
  const TalaParameters& p = TalaParams();
  KvObject* beam = nullptr;
  if (acdbOpenObject(beam, b.id, AcDb::kForRead) != Acad::eOk || beam == nullptr) return;
  beam->GetPointsOfEixoBarra(b.inicio, b.fim);
  beam->close();
  const double alpha = GetVectorAngle(b.fim - b.inicio, 0);
  const AcGeVector3d o = rot(phi, p.ab1, -(p.N1 - 1) * p.af1 / 2);
  const AcGeVector3d step = rot(phi, 0, p.af1);
  for (int line = 0; line < std::min(p.R1, 2); ++line)
    for (int i = 0; i < p.N1; ++i)
      DrillBeamHole(b, E + rot(phi, line * p.af1, 0) + o + i * step, alpha);
}

void AskAndDrawTalaDetail(MemberSectionData& beam, MemberSectionData& column,
                          AcDbObjectId columnPlate, AcDbObjectId splicePlate) {
  AcGePoint3d point;
  const std::wstring dcl = std::wstring(TalaPrefix()) + L"ligTala\\simnao.dcl";
  if (KvConnAskDetail(dcl.c_str(), point) == 1)
    DrawTalaDetail(point, beam, column, columnPlate, splicePlate);
}

void ListTalaPlates(TalaPlates& made) {
  KvConnListRows(gLista, gCounter, {&made.spliceRow, &made.columnRow});
}

}  // namespace

TalaSizes TalaSizesOf(const TalaParameters& p, double f1, double f2) {
  TalaSizes z;
  const double group1 = p.solda != 0 ? 0.0 : 2 * p.ab1 + (p.N1 - 1) * p.af1;
  const double group2 = 2 * p.ab2 + (p.N2 - 1) * p.af2;
  z.W = std::max(group1, group2);
  const double run2 = 2 * p.ab2 + (p.R2 - 1) * p.af2;
  z.Lc = run2 + f1;
  z.Ls = p.solda != 0 ? 2 * run2 + f2 : 2 * p.ab1 + (p.R1 - 1) * p.af1 + f2 + run2;
  z.e1 = (z.W - (p.N1 - 1) * p.af1) / 2;
  z.e2 = (z.W - (p.N2 - 1) * p.af2) / 2;
  return z;
}

void ResetTalaLista() {
  gLista.reset();
  gCounter.Reset();
}

int ConnectToLista() { return KvConnConnectLista(gLista, gCounter); }

int InsertTalaConnection() {
  MemberSectionData column, beam;
  const KvConnPick picked = PickColumnAndBeam(column, beam);
  if (picked == kPickCancelled) return 1;
  if (picked == kPickRefused) return 0;
  for (const AcDbObjectId& id : {beam.id, column.id})
    if (IsMemberProjeto(id) == 1) ClearMemberProjeto(id);

  const int meeting = BeamMeetsColumnFaces(column.id, beam.id) == 2 ? 1 : 0;
  AcGePoint3d P;
  if (!meeting && KvConnGetPoint(L"\nIndique o ponto de insercao no Pilar:", P) != RTNORM) return 1;
  // The face point at the picked level (no plate thickness before the face: the column plate
  // stands out of it).
  AcGePoint3d Q;
  int side = 1;
  double theta0 = 0.0;
  if (ConnectionPointAndSide(column, beam, meeting, P, 0.0, Q, side, theta0) == 0) return 0;

  TalaPlates made = CreateTalaPlates(Q, theta0, side);
  const AcGePoint3d E = Q + made.V;
  KvConnFitBeamToPlate(beam, column, meeting, side, E);
  if (TalaParams().solda == 0) DrillBeamWeb(beam, E, made.phi);

  // The marks' leaders, by side.
  ACHAR name[50] = L"";
  ReadTalaDimStyle(name, 50);
  KvConnDimStyle style;
  KvConnLookupDimStyle(name, style);
  const double s = kvAdjustDimScale(style.dimscale);
  const AcGeVector3d m1 =
      side == 1 ? AcGeVector3d(7 * s, -7 * s, 0) : AcGeVector3d(-7 * s, 7 * s, 0);
  const AcGeVector3d m2 =
      side == 1 ? AcGeVector3d(-7 * s, -7 * s, 0) : AcGeVector3d(7 * s, 7 * s, 0);
  made.spliceRow.markEnd = made.spliceRow.anchor + m1;
  made.columnRow.markEnd = made.columnRow.anchor + m2;

  AskAndDrawTalaDetail(beam, column, made.columnPlate, made.splicePlate);
  if (TalaGenerateList() != 0) ListTalaPlates(made);
  return 1;
}
