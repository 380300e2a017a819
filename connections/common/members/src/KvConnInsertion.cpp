// The insertion steps the connection plug-ins share.
#include "common/members/KvConnInsertion.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvPicking.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnGeometry.h"
#include "dcl/AdsDcl.h"
#include "db/AcDbObject.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Esc cancels the pick; an empty spot asks again.
int pickMember(const ACHAR* prompt, AcDbObjectId& id) {
  for (;;) {
    int marker = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarker(id, marker, prompt);
    if (es == Acad::eOk && !id.isNull()) return 1;
    if (es != Acad::eNoSelection && es != Acad::eAmbiguousOutput) return 0;
  }
}

// The view code tested is the one ReadMemberSection has already turned by the section angle. The
// message is shown here, so the caller has only to stop.
bool seenFromAboveOrBelow(const MemberSectionData& m) {
  if (m.vista != 1 && m.vista != 2) return false;
  acedAlert(L"Este módulo não contempla perfis nesta vista");
  return true;
}

AcGeVector3d rot(double a, double x, double y) {
  return AcGeVector3d(x, y, 0.0).rotateBy(a, AcGeVector3d(0, 0, 1));
}

}  // namespace

// Returns -1 on success and 0 on refusal. The section sizes are written before the last check, so
// after a 0 the data may be partly filled and must not be used.
int ReadMemberSection(AcDbObjectId id, MemberSectionData& data) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk || member == nullptr) return 0;
  // The casts also accept classes derived from these two, unlike the exact class tests in
  // FindColumnFacePoint.
  if (KvISoldado* i = KvISoldado::cast(member)) {
    data.tipo = 1;
    i->tw(data.tw);
    i->tf(data.tf);
    i->altura(data.altura);
    i->mesa1(data.mesa);
  } else if (KvILaminadoUSA* r = KvILaminadoUSA::cast(member)) {
    data.tipo = 2;
    r->Espessura(data.tw);
    r->EspMedia(data.tf);
    r->Altura(data.altura);
    r->Largura(data.mesa);
  } else {
    member->close();
    return 0;
  }
  if (member->ObjectType() == KvObject::ObjetoVista) {
    member->close();
    return 0;
  }
  data.angleVista = member->angleVista();
  data.angleSecao = member->angleSecao();
  member->Comprimento(data.comprimento);
  // The view is stored relative to the turned section: with a quarter turn, view 1 is kept as 4.
  // The later tests on vista rely on this.
  data.vista = RotateFaceCode(data.angleSecao, member->Vista(0));
  member->GetPointsOfEixoBarra(data.inicio, data.fim);
  data.id = id;
  member->close();
  return -1;
}

int ArePerpendicular(double cx1, double cy1, double cz1, double cx2, double cy2, double cz2,
                     double bx1, double by1, double bz1, double bx2, double by2, double bz2) {
  // Both axes are made to point upwards, so the direction in which a member was drawn does not
  // matter. A level axis is reversed, which moves its angle between 0 and pi.
  auto upward = [](AcGeVector3d v) { return v.y > 0.0 ? v : -v; };
  const AcGeVector3d c = upward(AcGeVector3d(cx2 - cx1, cy2 - cy1, cz2 - cz1));
  const AcGeVector3d b = upward(AcGeVector3d(bx2 - bx1, by2 - by1, bz2 - bz1));
  const AcGeVector3d x(1, 0, 0);
  double d = c.angleTo(x) - b.angleTo(x);
  // The difference may be a quarter turn either way. A vertical column at pi/2 against a level
  // beam at 0 or at pi gives plus or minus pi/2, and both come out as zero here.
  d = d < 0.0 ? d + kPi / 2 : d - kPi / 2;
  return std::fabs(d) <= 1e-6 ? -1 : 0;
}

KvConnPick PickColumnAndBeam(MemberSectionData& column, MemberSectionData& beam) {
  AcDbObjectId columnId, beamId;
  if (!pickMember(L"\nSelecione um pilar:", columnId)) return kPickCancelled;
  if (ReadMemberSection(columnId, column) == 0) return kPickRefused;
  if (seenFromAboveOrBelow(column)) return kPickRefused;
  // Picking the column again is the one mistake that repeats the question; an unsuitable beam ends
  // the whole pick as refused.
  for (;;) {
    if (!pickMember(L"\nSelecione uma viga:", beamId)) return kPickCancelled;
    if (beamId != columnId) break;
    acedAlert(L"Esse perfil foi selecionado como pilar!\n\nSelecione outro perfil");
  }
  if (ReadMemberSection(beamId, beam) == 0) return kPickRefused;
  if (seenFromAboveOrBelow(beam)) return kPickRefused;
  if (ArePerpendicular(column.inicio.x, column.inicio.y, column.inicio.z, column.fim.x,
                       column.fim.y, column.fim.z, beam.inicio.x, beam.inicio.y, beam.inicio.z,
                       beam.fim.x, beam.fim.y, beam.fim.z) == 0) {
    acedAlert(L"Este módulo não contempla perfis não perpendiculares");
    return kPickRefused;
  }
  return kPickDone;
}

int KvConnGetPoint(const ACHAR* prompt, AcGePoint3d& point) {
  ads_point p = {0.0, 0.0, 0.0};
  // The caller's point is left unchanged unless a point was really given; all other answers are
  // reported as RTCAN.
  if (acedGetPoint(nullptr, prompt, p) != RTNORM) return RTCAN;
  point.set(p[0], p[1], p[2]);
  return RTNORM;
}

int ConnectionPointAndSide(const MemberSectionData& c, const MemberSectionData& b, int automatic,
                           const AcGePoint3d& picked, double t, AcGePoint3d& P, int& K, double& A) {
  // L and U are the lower and upper ends whichever way the column was drawn, so A is the angle of
  // an upward axis.
  const AcGePoint3d& L = c.inicio.y <= c.fim.y ? c.inicio : c.fim;
  const AcGePoint3d& U = c.inicio.y <= c.fim.y ? c.fim : c.inicio;
  A = AcGeVector2d(U.x - L.x, U.y - L.y).angle();
  const AcGePoint3d R = automatic ? b.inicio + (b.fim - b.inicio) / 2.0 : picked;
  // K is 1 when the reference point lies to the right of the column. For a vertical column with
  // its foot at (0, 0) a point at (5, 5) is seen at 45 degrees, below the column's 90, and gives
  // 1.
  K = A >= AcGeVector2d(R.x - L.x, R.y - L.y).angle() ? 1 : 0;
  // Half the section's depth in views 3 and 4, half the web otherwise, plus t. A column of height
  // 300 with t = 10 puts the point 160 from the axis.
  const double f = (c.vista == 3 || c.vista == 4 ? c.altura / 2 : c.tw / 2) + t;
  P.set(K == 1 ? L.x + f : L.x - f, picked.y, 0.0);
  auto noPoint = [] {
    acedAlert(L"Não foi possível determinar o ponto de ligação no pilar.");
    return 0;
  };
  if (automatic) {
    // FindColumnFacePoint takes its sides from the column's own direction, so M combines that
    // direction with K. An upward column with the beam on its right gives 0, which counts from the
    // right.
    const int M = (c.fim.y > c.inicio.y) != (K == 1) ? 1 : 0;
    AcGePoint3d Q;
    if (FindColumnFacePoint(c.id, b.id, Q, M) == 0) return noPoint();
    P.set(Q.x, Q.y, 0.0);
    const double axis = GetAxisAngle(c.id, 1);
    // The face point is moved outwards by t, square to the column's axis: for a vertical column
    // with K = 1 the direction is +X.
    P += K == 1 ? rot(axis - kPi / 2, t, 0) : rot(axis + kPi / 2, t, 0);
    return 1;
  }
  if (std::fabs(c.inicio.x - c.fim.x) > 1e-6) {
    // A slanted column: the point moves along its face to the picked level.
    if (std::fabs(c.inicio.y - c.fim.y) <= 1e-6) return noPoint();
    // P still holds the offset from the lower end's x at the picked level; the call turns it into
    // the same distance measured square to the slanted axis.
    P = IntersectHorizontalWithAxis(c.inicio, c.fim, P);
  }
  return 1;
}

void KvConnListRows(KvConnListState& state, CCountMarca& counter,
                    std::initializer_list<KvConnBomRow*> rows) {
  AcGePoint3d point;
  // Without a point no list is opened and none of the rows is written.
  if (KvConnGetPoint(L"\nIndique o ponto de inserção da Lista de Materiais:", point) != RTNORM)
    return;
  point.z = 0.0;
  KvArxOpenLista(state.novaLista, state.lista, state.modo, state.nome, state.quantidade, counter,
                 point);
  // Rows are written between opening and closing the list, in the order given; null entries are
  // skipped.
  for (KvConnBomRow* row : rows)
    if (row != nullptr) KvConnWriteBomRow(*row);
  KvArxCloseLista();
}

int KvConnConnectLista(KvConnListState& state, CCountMarca& counter) {
  return KvArxConnectLista(state.novaLista, state.lista, state.modo, state.nome, counter,
                           state.quantidade) != 0
             ? -1
             : 0;
}

int KvConnAskDetail(const ACHAR* dclPath, AcGePoint3d& point) {
  int dcl = 0;
  if (ads_load_dialog(dclPath, &dcl) != RTNORM) return 0;
  int status = 0;
  ads_hdlg dialog = nullptr;
  if (ads_new_dialog(L"simnao", dcl, NULLCB, &dialog) == RTNORM && dialog != nullptr) {
    ads_action_tile(dialog, L"sim", [](ads_callback_packet* p) { ads_done_dialog(p->dialog, 4); });
    ads_start_dialog(dialog, &status);
  }
  int answer = 0;
  // The point is asked for after the dialog has closed, and only if it ended with the 4 that the
  // "sim" tile sets. Closing it otherwise answers 0, as does cancelling the point.
  if (status == 4)
    answer = KvConnGetPoint(L"\nIndique o ponto de inserção do detalhamento:", point) == RTNORM;
  ads_unload_dialog(dcl);
  return answer;
}

int KvConnWriteBomRow(KvConnBomRow& row) {
  // The list's marks hold up to 31 characters.
  ACHAR mark[32] = L"";
  // The order matters: the next mark is fetched, drawn to obtain its id, and then the same text
  // goes into the list line, which is tied to the drawn mark by that id.
  KvArxGetNextMarca(mark);
  AcDbObjectId markId;
  KvArxAddMarca(row.anchor, row.markEnd, mark, markId);
  Linha line(mark, row.quantidade, row.perfil, row.dimensoes, row.material, row.comprimento,
             row.pesoUnitario, row.quantidade * row.pesoUnitario, row.quantidade * row.area, L"");
  AcDbSoftPointerId pointer(markId);
  if (!markId.isNull()) line.AddObjId(pointer);
  return KvArxAddToLista(line) != 0 ? -1 : 0;
}

KvConnBeamFit KvConnFitBeam(const AcGePoint3d& P, int K, int automatic, double e,
                            const MemberSectionData& c, const MemberSectionData& b) {
  KvConnBeamFit fit;
  // An automatic connection cuts the beam and a manual one moves it; the result holds the data for
  // one of the two.
  if (automatic) {
    // V follows the column's axis, so the cut line through P is parallel to the column and reaches
    // e to either side.
    const AcGeVector3d V =
        AcGeVector3d(e, 0.0, 0.0)
            .rotateBy(GetVectorAngle(c.fim - c.inicio, 0), AcGeVector3d(0, 0, 1));
    fit.cut = true;
    fit.p1 = P + V;
    fit.p2 = P - V;
    // The side point is the beam's end nearer the column: its left end when the beam lies to the
    // right (K = 1), its right end otherwise.
    fit.side = (b.fim.x > b.inicio.x) == (K == 1) ? b.inicio : b.fim;
  } else {
    const bool startIsLeft = b.inicio.x <= b.fim.x;
    // E is likewise the end towards the column. A beam on the right starting at x = 20 with P at x
    // = 10 moves by -10.
    const AcGePoint3d& E = (K == 1) == startIsLeft ? b.inicio : b.fim;
    fit.move = P - E;
  }
  return fit;
}

void KvConnFitBeamToPlate(const MemberSectionData& b, const MemberSectionData& c, int automatic,
                          int K, const AcGePoint3d& P) {
  KvObject* beam = nullptr;
  if (acdbOpenObject(beam, b.id, AcDb::kForWrite) != Acad::eOk || beam == nullptr) return;
  // The larger section size is used as the half length, so the cut line spans the beam in
  // whichever view it is drawn.
  const double e = std::max(beam->getAltura(), beam->getLargura());
  KvConnBeamFit fit = KvConnFitBeam(P, K, automatic, e, c, b);
  if (fit.cut)
    beam->Corte(fit.p1, fit.p2, fit.side, 1, 1);
  else
    beam->transformBy(AcGeMatrix3d::translation(fit.move));
  beam->close();
}

void KvConnDrillMember(const MemberSectionData& m, const std::vector<KvConnHole>& holes,
                       double diametro) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, m.id, AcDb::kForWrite) != Acad::eOk || member == nullptr) return;
  // The member stays open for write across the whole list, and the holes share one diameter.
  for (const KvConnHole& hole : holes)
    member->FurarSecao(hole.point, hole.dir, diametro, 0, 0, 0, 0, 0);
  member->close();
}

double KvConnAnnotationScale(const ACHAR* dimStyleName) {
  KvConnDimStyle style;
  KvConnLookupDimStyle(dimStyleName, style);
  // The style's scale goes through the same adjustment as in the marks, so both follow one
  // annotation scale.
  return kvAdjustDimScale(style.dimscale);
}
