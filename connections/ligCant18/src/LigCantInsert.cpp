// The insertion of the angle-cleat connection: the picks, the beam trimmed at the column or
// moved to it, the angles and their holes, then the detail and the bill of materials.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvPicking.h"
#include "LigCant.h"
#include "LigCantLayout.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObject.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Takes the connection from the picks to the finished drawing. Two members are read into records,
// and a point Q is built up step by step: the column face at the beam's level, the f1 and f2
// distances, the reference chosen in the settings and the shift of the hole group. On the way the
// beam is either cut at the face or moved to it, and this has to happen before CreateCleatAngle,
// which reads the beam again to place its holes. The detail and the list row come last, from what
// that call returns.
constexpr double kPi = 3.14159265358979323846;

CCountMarca gCounter;
// Kept between insertions, so that later rows go to the same list until ResetCantLista.
KvConnListState gLista;

AcGeVector3d rot(double a, double x, double y) {
  return AcGeVector3d(x, y, 0.0).rotateBy(a, AcGeVector3d::kZAxis);
}

// Esc (or Enter) cancels the pick; an empty spot asks again.
int pickMember(const ACHAR* prompt, AcDbObjectId& id) {
  for (;;) {
    int marker = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(id, marker, prompt);
    if (es == Acad::eOk && !id.isNull()) return 1;
    if (es != Acad::eNoSelection && es != Acad::eAmbiguousOutput) return 0;
  }
}

void AskCantDetail(const MemberSectionData& beam, const MemberSectionData& column, double offset,
                   AcDbObjectId angle) {
  AcGePoint3d point;
  const std::wstring dcl = std::wstring(CantPrefix()) + L"ligCant\\simnao.dcl";
  if (KvConnAskDetail(dcl.c_str(), point) == 0) return;
  // The detail is drawn in the plane z = 0, whatever height the point was picked at.
  point.z = 0.0;
  DrawCantDetail(point, beam, column, offset, angle);
}

void AddCantListRow(int quantity, const CantAngleResult& angle, const AcGePoint3d& mark,
                    const AcGePoint3d& leaderEnd) {
  KvConnBomRow row;
  row.quantidade = quantity;
  row.comprimento = angle.length;
  row.pesoUnitario = angle.peso;
  row.area = angle.area;
  std::wcsncpy(row.perfil, angle.perfil, 255);
  std::wcsncpy(row.dimensoes, angle.dimensoes, 255);
  std::wcsncpy(row.material, angle.material, 255);
  row.anchor = mark;
  row.markEnd = leaderEnd;
  KvConnListRows(gLista, gCounter, {&row});
}

}  // namespace

void ResetCantLista() {
  gLista.reset();
  gCounter.Reset();
}

int ConnectToLista() { return KvConnConnectLista(gLista, gCounter); }
int CantListQuantity() { return gLista.quantidade; }

// Returns 0 when the members cannot be connected, and 1 after a cancelled pick as well as at the
// normal end.
int InsertCantConnection() {
  const CantParameters& p = CantParams();
  MemberSectionData column, beam;
  AcDbObjectId columnId, beamId;
  if (!pickMember(L"\nSelecione um pilar:", columnId)) return 1;
  // A member of another class, or a view copy, is refused without a word.
  if (ligcant::ReadMemberSection(columnId, column) == 0) return 0;
  for (;;) {
    if (!pickMember(L"\nSelecione uma viga:", beamId)) return 1;
    if (beamId != columnId) break;
    acedAlert(L"Esse perfil foi selecionado como pilar!\n\nSelecione outro perfil");
  }
  if (ligcant::ReadMemberSection(beamId, beam) == 0) return 0;
  // A sign other than 0 means the beam is not square to the column; bolting to the beam is refused
  // then, before either member is changed.
  if (CantBeamBolting() != 0 && BeamColumnAngleSign(beam.angleVista, column.angleVista) != 0) {
    acedAlert(L"Impossível gerar apoio parafusado em viga inclinada!");
    return 0;
  }
  for (const AcDbObjectId& id : {beam.id, column.id})
    if (IsMemberProjeto(id) == 1) ClearMemberProjeto(id);

  const int automatic = BeamMeetsColumnFaces(column.id, beam.id) == 2 ? 1 : 0;
  AcGePoint3d P;
  if (automatic)
    P = beam.inicio + (beam.fim - beam.inicio) / 2.0;
  else if (KvConnGetPoint(L"\nIndique o ponto de insercao no Pilar:", P) != RTNORM)
    return 1;
  const CantColumnAxis axis = ColumnAxisOf(column);
  const double alpha = AcGeVector2d(axis.dC.x, axis.dC.y).angle();
  const int s = CantSideOf(column, P);
  double f1 = 0.0, f2 = 0.0;
  ReadCantF1F2(f1, f2);
  // Turns the local x axis away from the column on the beam's side. For an upright column alpha is
  // 90 degrees, so side 1 gives 0 (to the right) and side 0 gives 180 (to the left).
  const double turn = s == 1 ? alpha - kPi / 2 : alpha + kPi / 2;
  const AcGeVector3d F1 = rot(turn, f1, 0), F2 = rot(turn, f2, 0);

  // The column face at the beam's level.
  const double c = ColumnFaceOffset(column, s);
  AcGePoint3d Q = axis.L + AcGeVector3d(s == 0 ? -c : c, 0, 0);
  Q.y = P.y;
  Q.z = 0.0;
  if (std::fabs(column.inicio.x - column.fim.x) > 1e-6)
    Q = IntersectHorizontalWithAxis(column.inicio, column.fim, Q);
  if (automatic) {
    const int farEnd = (column.fim.y > column.inicio.y) != (s == 1) ? 1 : 0;
    AcGePoint3d face;
    // This can still fail, so it comes before the beam is cut.
    if (FindColumnFacePoint(column.id, beam.id, face, farEnd) == 0) {
      acedAlert(L"Não foi possível determinar o ponto de ligação no pilar.");
      return 0;
    }
    Q.x = face.x;
    Q.y = face.y;
  }
  // F2 counts only for the end of the beam and is taken off again below. The beam thus stops f1 +
  // f2 from the face, the angle at f1.
  Q += F1 + F2;

  if (automatic) {
    // The beam runs through the column face: its end is cut along the face.
    KvObject* b = nullptr;
    if (acdbOpenObject(b, beam.id, AcDb::kForWrite) == Acad::eOk && b != nullptr) {
      const double gamma = GetVectorAngle(column.fim - column.inicio, 0);
      const double h = std::max(b->getAltura(), b->getLargura());
      const AcGeVector3d H = rot(gamma, h, 0);
      AcGePoint3d S, E;
      b->GetPointsOfEixoBarra(S, E);
      // The end away from the column: on side 1 the one with the larger x, on side 0 the one with
      // the smaller.
      const AcGePoint3d far = (E.x > S.x) == (s == 1) ? E : S;
      b->ChanfraBarra(AcGeLine3d(Q - H, Q + H), 0.0, far, 1, 0);
      b->close();
      const AcGeVector3d u = rot(gamma - GetVectorAngle(beam.fim - beam.inicio, 0), 1, 0);
      // The factor is 1 / |sin| of the angle between the members, which turns the beam's depth
      // into its length along the column: 1 when square, about 1.155 at 60 degrees. The test
      // avoids a division by zero for parallel members.
      beam.fatorInclinacao = std::fabs(u.y) > 0.0 ? u.length() / std::fabs(u.y) : 1.0;
    }
  } else {
    // The beam is brought to the column: its near end to the face line.
    const bool startLeft = beam.inicio.x <= beam.fim.x;
    // The end nearest the column: the left one when the beam is on side 1, the right one
    // otherwise.
    const AcGePoint3d& E = (s == 1) == startLeft ? beam.inicio : beam.fim;
    AcGeVector3d T = Q - E;
    AcGeVector3d V1, V2;
    const int code = ReadCantInsertReference();
    GetInsertReferenceOffsets(beam.id, V1, V2, code);
    T += V1;
    Q += V2;
    // Set beforehand, because TrimInclinedBeamEnd leaves the factor alone when the beam is square
    // and needs no cut.
    beam.fatorInclinacao = 1.0;
    const AcGeVector3d W = TrimInclinedBeamEnd(beam, column, s);
    // The cut shortens the axis by W, so the move is corrected to bring the new end, not the old
    // one, to Q.
    T -= W;
    const int k = BeamColumnAngleSign(beam.angleVista, column.angleVista);
    if (code != 1) {
      AcGeVector3d W2 = k == code - 2 ? rot(kPi, W.x, W.y) : W;
      if (s == 1) W2 = rot(kPi, W2.x, W2.y);
      T += W2;
      Q += W2;
    }
    KvObject* b = nullptr;
    if (acdbOpenObject(b, beam.id, AcDb::kForWrite) == Acad::eOk && b != nullptr) {
      // Only the entity moves; the record keeps the old axis points, which is why CreateCleatAngle
      // takes them from the entity again.
      b->transformBy(AcGeMatrix3d::translation(T));
      b->close();
    }
  }
  Q -= F2;

  // The hole group: centred on the beam, or its first row u below the beam's top face.
  double offset = 0.0;
  const double u = ReadCantUpperHoleDistance();
  // A negative distance is the setting for a centred group, and Q then stays on the beam's middle.
  if (u >= 0.0) {
    const double d =
        beam.fatorInclinacao * (beam.vista == 3 || beam.vista == 4 ? beam.altura : beam.mesa);
    const double z = CantGroupShift(p, u, d);
    // The shift runs along the column axis, positive towards its upper end.
    Q += rot(alpha, z, 0);
    offset = std::fabs(z);
  }
  CantAngleResult angle;
  CreateCleatAngle(Q, s, column.id, beam, column, angle);
  // No angle was added to the drawing, so there is nothing to detail or to list.
  if (angle.id.isNull()) return 1;

  // The style always resolves: the named one, "ISO-25", else the drawing's own settings.
  ACHAR name[kConnDimStyleNameSize] = L"";
  ReadCantDimStyle(name, kConnDimStyleNameSize);
  KvConnDimStyle style;
  KvConnLookupDimStyle(name, style);
  const double S = kvAdjustDimScale(style.dimscale);
  const AcGePoint3d M = angle.start;
  const AcGePoint3d leaderEnd = CantMarkEnd(M, s, S);
  AskCantDetail(beam, column, offset, angle.id);
  // One angle is drawn, but the connection uses a pair, hence the quantity 2.
  if (CantGenerateList() != 0) AddCantListRow(2, angle, M, leaderEnd);
  return 1;
}
