// The insertion of the single-plate connection: the picks, the plate with its holes, the same
// holes through the column, the beam moved or cut to the plate, then the detail and the bill
// of materials.
#include <algorithm>
#include <cmath>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "LigChapa.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"
#include "win/Crt.h"

namespace {

// Carries out one insertion in the drawing. InsertChapaConnection gathers the members, the point
// and the side, LayoutChapa turns them into sizes and hole positions without touching the drawing,
// and the plate, the column and the beam are then changed from that result. The bill row filled
// while the plate is built travels on to the list at the end. The list state and the mark counter
// outlive one insertion and go back to their start only through ResetChapaLista.
constexpr double kPi = 3.14159265358979323846;

// ConnectToLista and AddChapaToLista must work on the same counter and list state, so both are
// kept here and reset together.
CCountMarca gCounter;
KvConnListState gLista;

AcGeVector3d rot(double a, double x, double y) {
  return AcGeVector3d(x, y, 0.0).rotateBy(a, AcGeVector3d(0, 0, 1));
}

double angleOf(const AcGeVector3d& v) { return AcGeVector2d(v.x, v.y).angle(); }

// The plate built, drilled and put on the plate layer; its list row filled from it. A plate
// the drawing refuses is deleted.
AcDbObjectId buildPlate(const ChapaLayout& l, const ChapaParameters& p, KvConnBomRow& row) {
  AcGePoint3d start = l.start;
  // The pointer is ours to delete until append succeeds. After that the plate belongs to the
  // drawing and has to be closed, which comes last because drilling, measuring and the layer need
  // it open.
  auto* plate = new KvChapa(start, KvObject::Secao, l.H, p.t, l.W, 0.0, l.viewAngle);
  AcDbObjectId id;
  if (append(plate, id) == 0) {
    delete plate;
    return AcDbObjectId::kNull;
  }
  for (const ChapaHole& hole : l.plateHoles)
    plate->FurarSecao(hole.point, hole.dir, p.diametro, 0, 0, 0, 0, 0);
  plate->getPerfil(row.perfil);
  plate->getDimensoes(row.dimensoes);
  row.material[0] = L'\0';
  row.anchor = l.start;
  row.comprimento = l.W;
  row.pesoUnitario = plate->getPeso();
  row.area = plate->getAreaPintura();
  row.quantidade = 1;
  wchar_t layer[64] = L"VISTA-CHAPA";
  plate->setLayer(KvLayerToUsr(layer));
  plate->close();
  return id;
}

// The scale follows the dimension style chosen in the settings, so the mark's leader grows with
// the annotation.
double annotationScale() {
  ACHAR name[kConnDimStyleNameSize] = L"";
  GetPluginDimStyle(name, kConnDimStyleNameSize);
  return KvConnAnnotationScale(name);
}

// Nothing is drawn unless the question is answered with 1; the insertion goes on either way.
void AskChapaDetail(MemberSectionData* beam, MemberSectionData* column, AcDbObjectId plate) {
  AcGePoint3d point;
  const std::wstring dcl = std::wstring(ChapaPrefix()) + L"ligchapa\\simnao.dcl";
  if (KvConnAskDetail(dcl.c_str(), point) == 1) DrawChapaDetail(point, beam, column, plate);
}

void AddChapaToLista(KvConnBomRow& row) { KvConnListRows(gLista, gCounter, {&row}); }

}  // namespace

// Pure geometry: P is the connection point, ab1 and ab2 the projections of the plate beyond the
// beam. With a beam 300 high and 200 wide and both projections 15, the plate is 330 by 230. Three
// rows at a pitch of 100 span 200, so centred rows start at 65. Not centred with Ab 40 they start
// at 90 for K = 1 and at 40 otherwise.
ChapaLayout LayoutChapa(const AcGePoint3d& P, double A, int K, const MemberSectionData& c,
                        const MemberSectionData& b, const ChapaParameters& p, double ab1,
                        double ab2) {
  ChapaLayout l;
  const double t = p.t;
  l.H = 2 * ab1 + b.altura;
  l.W = 2 * ab2 + b.mesa;
  // The plate's holes are measured from its edge and the column's from the centre line, so g and
  // gColumn add up to W / 2: 65 and 50 for a width of 230 and a flange of 200.
  l.g = p.automatico != 0 ? l.W / 2 - b.mesa / 4 : l.W / 2 - p.af2;
  l.gColumn = p.automatico != 0 ? b.mesa / 4 : p.af2;
  const double span = (p.rows - 1) * p.af1;
  const double c0 = (l.H - span) / 2;
  // Not centred, the last row lies Ab below the upper edge: the plate of the left side is
  // turned over, so its first row is counted from that edge.
  l.y0 = p.centrada != 0 ? c0 : (K == 1 ? l.H - p.ab - span : p.ab);

  // K = 0 turns the plate by half a turn. With A at 90 degrees and K = 1 the view angle is 0, and
  // the start lies t / 2 to the left of P and H / 2 below it.
  const double a = K == 0 ? A + kPi : A;
  l.viewAngle = a - kPi / 2;
  l.start = P + rot(l.viewAngle, -t / 2, -l.H / 2);
  // The drilling starts one thickness before the plate and is three long: for t = 8 it runs from
  // -8 to 16 and so passes right through 0 to 8.
  const AcGeVector2d along(3 * t, 0);
  for (int i = 0; i < p.rows; ++i)
    for (double z : {l.g, l.W - l.g})
      l.plateHoles.push_back({AcGePoint3d(l.start.x - t, l.start.y + l.y0 + i * p.af1, z), along});

  // The same holes through the column, from its start along its axis.
  const bool startBelow = c.inicio.y < c.fim.y;
  // Taken from the lower end to the upper one; the half turn added below restores the direction
  // from start to end. A column drawn upwards gives Aa = 90 degrees, one drawn downwards 270,
  // which is why Aa >= kPi later tells that the start is on top.
  const AcGeVector3d up = startBelow ? c.fim - c.inicio : c.inicio - c.fim;
  const double Aa = angleOf(up) + (startBelow ? 0.0 : kPi);
  const AcGeVector3d toP = P - c.inicio;
  const double Ap = angleOf(c.inicio.y < P.y ? toP : -toP) + (c.inicio.y < P.y ? 0.0 : kPi);
  const double diff = Ap - Aa;
  // Tells whether P lies clockwise of the column's axis, allowing for a difference that wraps past
  // a full turn. For a column drawn upwards with P on its right, diff is negative and cw is 1.
  const int cw = (diff > -kPi && diff < 0.0) || (diff > kPi && diff < 2 * kPi) ? 1 : 0;
  // Turning the vector by -Aa lays the axis on X, so x is the distance of P from the start along
  // the column.
  const double s = AcGeVector3d(toP).rotateBy(-Aa, AcGeVector3d(0, 0, 1)).x;
  // The height is counted from the far end: on a column 3000 long with s = 1000, Q lies 2000 above
  // the start's z.
  const AcGePoint3d Q(c.inicio.x, c.inicio.y, c.inicio.z + c.comprimento - s);
  const AcGeVector2d dir(0, (c.vista == 3) == (cw == 1) ? -c.altura : c.altura);
  double z1 = 0.0, dz = 0.0;
  // z1 is the first row's offset from Q and dz the step to the next. For a height of 330, two rows
  // at 100 and Ab 40, centred rows lie at 50 and -50; otherwise they lie at 125 and 25 with the
  // column's start on top, and at -125 and -25 without.
  if (p.centrada != 0) {
    z1 = l.H / 2 - c0;
    dz = -p.af1;
  } else if (Aa >= kPi) {
    z1 = l.H / 2 - p.ab;
    dz = -p.af1;
  } else {
    z1 = p.ab - l.H / 2;
    dz = p.af1;
  }
  for (int i = 0; i < p.rows; ++i)
    for (double x : {l.gColumn, -l.gColumn})
      l.columnHoles.push_back({Q + AcGeVector3d(x, 0, z1 + i * dz), dir});
  return l;
}

void ResetChapaLista() {
  gLista.reset();
  gCounter.Reset();
}

int ConnectToLista() { return KvConnConnectLista(gLista, gCounter); }

// Returns 1 when the insertion is done or the user cancelled, and 0 when the pick was refused or
// no connection point was found.
int InsertChapaConnection() {
  const ChapaParameters& p = ChapaParams();
  MemberSectionData column, beam;
  const KvConnPick picked = PickColumnAndBeam(column, beam);
  if (picked == kPickCancelled) return 1;
  if (picked == kPickRefused) return 0;
  for (const AcDbObjectId& id : {beam.id, column.id})
    if (IsMemberProjeto(id) == 1) ClearMemberProjeto(id);

  // Only the result 2 lets the point be found without asking; in the other cases the user shows it
  // on the column.
  const int automatic = BeamMeetsColumnFaces(column.id, beam.id) == 2 ? 1 : 0;
  AcGePoint3d pickedPoint;
  if (!automatic &&
      KvConnGetPoint(L"\nIndique o ponto de insercao no Pilar:", pickedPoint) != RTNORM)
    return 1;
  AcGePoint3d P;
  int K = 1;
  double A = 0.0;
  if (ConnectionPointAndSide(column, beam, automatic, pickedPoint, p.t, P, K, A) == 0) return 0;

  const ChapaCfg cfg = ReadChapaCfg();
  const ChapaLayout layout =
      LayoutChapa(P, A, K, column, beam, p, _wtof(cfg.ab1.c_str()), _wtof(cfg.ab2.c_str()));
  KvConnBomRow row;
  const AcDbObjectId plate = buildPlate(layout, p, row);
  KvConnDrillMember(column, layout.columnHoles, p.diametro);
  KvConnFitBeamToPlate(beam, column, automatic, K, P);

  const double s = annotationScale();
  // The mark ends 7 scale units across and 7 up or down from the anchor: at a scale of 10, 70 to
  // the right and 70 below for K = 1, the opposite way otherwise.
  row.markEnd =
      row.anchor + (K == 1 ? AcGeVector3d(7 * s, -7 * s, 0) : AcGeVector3d(-7 * s, 7 * s, 0));
  AskChapaDetail(&beam, &column, plate);
  if (ChapaGenerateList() != 0) AddChapaToLista(row);
  return 1;
}
