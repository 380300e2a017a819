// Test commands that apply one member operation to a picked entity, or read one back and show
// it. They ask only their own prompts and end silently on a failed pick or a wrong entity.
#include <cmath>
#include <cwchar>

#include "db/AcDbCircle.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "members/KvChapa.h"
#include "members/KvUDobrado.h"
#include "object/KvObjectTextExtension.h"
#include "testgroup/src/KvTestCommands.h"
#include "utils/KvPicking.h"

namespace kvtest {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The picked entity opened as a member; null (nothing left open) for any other entity.
KvObject* pickMember(const wchar_t* prompt, AcDb::OpenMode mode) {
  // On success the caller owns the open state and must close the member on every path. Null needs
  // no clean-up, because an entity of another class is closed again here.
  AcDbObjectId id;
  if (!pick(prompt, id)) return nullptr;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, mode) != Acad::eOk) return nullptr;
  if (KvObject* member = KvObject::cast(entity)) return member;
  entity->close();
  return nullptr;
}

// The circle lies parallel to the XY plane and is handed over to addClosed, so c must not be used
// after that call.
void circle(const AcGePoint3d& centre, double radius, Adesk::UInt16 colour) {
  auto* c = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
  c->setColorIndex(colour);
  addClosed(c);
}

// Any view outside the six listed gives null, and the caller then prints no line for it.
const wchar_t* viewName(KvObject::KvVistas v) {
  switch (v) {
    case KvObject::Secao:
      return L"Secao";
    case KvObject::Superior:
      return L"Superior";
    case KvObject::Inferior:
      return L"Inferior";
    case KvObject::Esquerda:
      return L"Esquerda";
    case KvObject::Direita:
      return L"Direita";
    case KvObject::SecaoVerso:
      return L"SecaoVerso";
    default:
      return nullptr;
  }
}

// The bounding box of the points and its area, with the corners in the order the rectangle
// is drawn: (min.x, max.y), min, (max.x, min.y), max.
double boxOf(const AcGePoint3dArray& pts, AcGePoint3d corners[4]) {
  // The first point seeds both corners, so the array must hold at least one point. Z is ignored
  // and comes out as 0.
  AcGePoint3d lo = pts[0], hi = pts[0];
  for (int i = 1; i < pts.length(); ++i) {
    lo.x = std::fmin(lo.x, pts[i].x);
    lo.y = std::fmin(lo.y, pts[i].y);
    hi.x = std::fmax(hi.x, pts[i].x);
    hi.y = std::fmax(hi.y, pts[i].y);
  }
  corners[0] = AcGePoint3d(lo.x, hi.y, 0);
  corners[1] = AcGePoint3d(lo.x, lo.y, 0);
  corners[2] = AcGePoint3d(hi.x, lo.y, 0);
  corners[3] = AcGePoint3d(hi.x, hi.y, 0);
  // The second factor is zero or negative, hence the absolute value: a box 4 wide and 3 high gives
  // 3 * -4 = -12, so 12.
  return std::fabs((hi.y - lo.y) * (lo.x - hi.x));
}

}  // namespace

void testSwitchVista() {
  KvObject* m = pickMember(L"\nSelecione entidade: ", AcDb::kForWrite);
  if (m == nullptr) return;
  m->switchToVista(KvObject::Superior);
  m->close();
}

void teste() {
  KvObject* m = pickMember(L"\nSelecione entidade: ", AcDb::kForRead);
  if (m == nullptr) return;
  AcGePoint3d p1, p2, p3, p4;
  m->GetCornersOf(p1, p2, p3, p4);
  m->close();
  // The outline runs p1, p3, p4, p2 and back to p1, so p1-p4 and p2-p3 are the diagonals. The
  // member is closed by now, and only the copied points are used.
  addClosed(new AcDbLine(p1, p3));
  addClosed(new AcDbLine(p3, p4));
  addClosed(new AcDbLine(p4, p2));
  addClosed(new AcDbLine(p2, p1));
  // Each corner gets its own colour index, so the picture shows which output of GetCornersOf is
  // which: 2 for p1, 3 for p3, 4 for p2, 5 for p4.
  circle(p1, 5, 2);
  circle(p3, 5, 3);
  circle(p2, 5, 4);
  circle(p4, 5, 5);
}

// Opens the first entity of a selection for write and closes it again without changing it, which
// exercises only the open and close cycle.
void tst() {
  ads_name ss;
  if (acedSSGet(L":E", nullptr, nullptr, nullptr, ss) != RTNORM) return;
  ads_name first;
  AcDbObjectId id;
  AcDbEntity* entity = nullptr;
  if (acedSSName(ss, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk &&
      acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk)
    entity->close();
  // The selection set is freed whether or not the entity opened, since the host has only a limited
  // number of sets.
  acedSSFree(ss);
}

void testeName() {
  AcDbObjectId id;
  int marker = 0;
  if (getObjectAndGsMarker(id, marker, L"\nSelecione um KvObject:") != Acad::eOk) return;
  KvObject* m = nullptr;
  // The typed open fails for an entity that is not a KvObject, so no cast is needed and nothing is
  // left open.
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return;
  wchar_t name[256] = L"";
  m->getPerfilUsr(name);
  m->close();
  acutPrintf(L"\nNome Usr = %s\n", name);
}

void testeIniEnd() {
  AcDbObjectId id;
  int marker = 0;
  if (getObjectAndGsMarker(id, marker, L"\nSelecione o perfil:") != Acad::eOk) return;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return;
  const AcGePoint3d start = m->startPoint(), end = m->endPoint();
  const KvObject::KvVistas view = m->Vista();
  m->close();
  circle(start, 30, 3);
  // A member shown in section gets only the circle at its start; the other views get one at each
  // end, told apart by colour.
  if (view != KvObject::Secao) circle(end, 30, 5);
}

// Finds the smallest rectangle round a polyline's vertices by brute force: it turns the points in
// small steps, measures the upright box at each step, and turns the best box back.
void testeMelhorChapa() {
  AcDbObjectId id;
  if (!pick(L"\nSelecione a entidade:", id)) return;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
  acutPrintf(L"%s", entity->isA()->name());
  AcDbPolyline* pline = AcDbPolyline::cast(entity);
  // The vertex count is checked here because boxOf reads the first point unconditionally.
  if (pline == nullptr || pline->numVerts() == 0) {
    entity->close();
    return;
  }
  AcGePoint3dArray pts;
  for (unsigned int i = 0; i < pline->numVerts(); ++i) {
    AcGePoint2d p;
    pline->getPointAt(i, p);
    pts.append(AcGePoint3d(p.x, p.y, 0));
  }
  entity->close();

  AcGePoint3d best[4];
  // The unturned box is the starting best, so angle 0 stands unless some turn gives a strictly
  // smaller area.
  double bestArea = boxOf(pts, best);
  // Corners 1 and 3 are the minimum and the maximum. The centre stays fixed from here on, because
  // the turn back must use the same one as the search.
  const AcGePoint3d centre((best[1].x + best[3].x) / 2, (best[1].y + best[3].y) / 2, 0);
  double bestAngle = 0.0;
  // Every ten-thousandth of a radian round the whole turn, the turn itself included.
  for (int k = 0;; ++k) {
    // The angle is computed from the step number instead of being summed, so rounding does not
    // build up over some 62,800 steps.
    const double a = k * 0.0001;
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(a, AcGeVector3d::kZAxis, centre);
    // Each step turns a fresh copy of the original points, so errors do not carry over from one
    // step to the next.
    AcGePoint3dArray turned = pts;
    for (int i = 0; i < turned.length(); ++i) turned[i].transformBy(turn);
    AcGePoint3d corners[4];
    const double area = boxOf(turned, corners);
    if (area < bestArea) {
      bestArea = area;
      bestAngle = a;
      for (int c = 0; c < 4; ++c) best[c] = corners[c];
    }
    // Tested after the measuring, so the first angle at or past the full turn is still tried: 2 pi
    // is about 6.28319, so the last step is k = 62832 with a = 6.2832.
    if (a >= 2 * kPi) break;
  }
  // The best box is upright only in the turned frame. If the points were turned by 0.3, its
  // corners must be turned by -0.3 to lie round the original polyline.
  const AcGeMatrix3d back = AcGeMatrix3d::rotation(-bestAngle, AcGeVector3d::kZAxis, centre);
  auto* rect = new AcDbPolyline;
  for (unsigned int c = 0; c < 4; ++c) {
    best[c].transformBy(back);
    rect->addVertexAt(c, AcGePoint2d(best[c].x, best[c].y));
  }
  rect->setClosed(Adesk::kTrue);
  addClosed(rect);
}

void testeSecao() {
  KvObject* m = pickMember(L"\nEcolha o KvObject:", AcDb::kForRead);
  if (m == nullptr) return;
  const KvObject::KvVistas v = m->Vista(0);
  int inverted = 0;
  const KvObject::KvVistas r = m->GetVistaReal(inverted);
  if (const wchar_t* name = viewName(v)) acutPrintf(L"\n Vista Atual: %s", name);
  if (const wchar_t* name = viewName(r)) acutPrintf(L"\n Vista Real: %s", name);
  acutPrintf(L"\nInvTest:%d", inverted);
  m->close();
}

void cf() {
  AcDbObjectId plineId, memberId;
  if (!pick(L"\nPolyline:", plineId) || !pick(L"\nKvObject:", memberId)) return;
  AcGePoint3d ref = AcGePoint3d::kOrigin;
  // Without a point the cut-out goes on with the origin as reference, whereas tmove gives up in
  // the same case.
  if (getWCSpoint(ref, const_cast<wchar_t*>(L"\nPonto:")) == 0) ref = AcGePoint3d::kOrigin;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, plineId, AcDb::kForRead) != Acad::eOk) return;
  AcDbPolyline* pline = AcDbPolyline::cast(entity);
  if (pline == nullptr) {
    entity->close();
    acutPrintf(L"Seleção inválida.\n");
    return;
  }
  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
  for (unsigned int i = 0; i < pline->numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    pline->getPointAt(i, p);
    pline->getBulgeAt(i, b);
    points.append(p);
    bulges.append(b);
  }
  // A closed polyline is closed by its first point once more, straight, so that the cut-out
  // gets one bulge per point.
  if (pline->isClosed() && points.length() > 0 && !points.last().isEqualTo(points.first())) {
    // A closed square of four vertices thus yields five points and five bulges. The last vertex
    // keeps its own bulge, which shapes the closing segment, and the added 0 belongs to the
    // repeated point.
    points.append(points.first());
    bulges.append(0.0);
  }
  // The polyline is closed before the member is opened, as the same entity may have been picked
  // twice and could not be opened for write while still open for read.
  entity->close();
  if (acdbOpenObject(entity, memberId, AcDb::kForWrite) != Acad::eOk) return;
  KvObject* member = KvObject::cast(entity);
  if (member == nullptr) {
    entity->close();
    acutPrintf(L"Seleção inválida.\n");
    return;
  }
  AcGePoint2d at(ref.x, ref.y);
  // The status is kept so that the member is closed before any message is shown.
  const Acad::ErrorStatus es = member->Recorte(points, bulges, at);
  member->close();
  if (es != Acad::eOk) acutPrintf(L"\nRecorte Inválido.");
}

void tmove() {
  AcDbObjectId id;
  if (!pick(L"\nSelecione a entidade", id)) return;
  AcGePoint3d base, target;
  if (getWCSpoint(base, const_cast<wchar_t*>(L"\nPonto Base:")) == 0) return;
  double from[3] = {base.x, base.y, base.z};
  if (getWCSpointWithParam(target, const_cast<wchar_t*>(L"\nPonto de Destino:"), from) == 0) return;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  // The move is the difference of the two points: from (10, 0, 0) to (110, 50, 0) it is (100, 50,
  // 0).
  entity->transformBy(AcGeMatrix3d::translation(target - base));
  entity->close();
  wchar_t answer[133];
  // The entity is already closed when the command halts at this prompt, and the answer is not
  // used.
  acedInitGet(0, nullptr);
  acedGetKword(L"\nEsperando:", answer);
}

void testeCopyFrom() {
  KvObject* m = pickMember(L"\nEntidade Alvo:", AcDb::kForWrite);
  if (m == nullptr) return;
  AcGePoint3d s(0, 1000, 0), e(1000, 1000, 0);
  // The source member is never added to the drawing, so it stays owned by this function and is
  // deleted after the copy.
  auto* source =
      new KvUDobrado(s, e, KvObject::Direita, 200, 100, 100, 4, 4, kPi / 2, kPi / 2, 0, 0);
  m->CopiaDados(source, 1);
  delete source;
  m->close();
}

void kvTesteHatch() {
  AcDbObjectId id;
  if (!pick(L"\nSelecione o KvObject:", id)) return;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  if (AcDbHatch* hatch = AcDbHatch::cast(entity)) {
    // A hatch is only looked at.
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    Adesk::Int32 loopType = 0;
    (void)hatch->elevation();
    (void)hatch->normal();
    (void)hatch->patternAngle();
    (void)hatch->patternSpace();
    (void)hatch->patternScale();
    (void)hatch->patternType();
    (void)hatch->hatchStyle();
    // Loop 0 exists only when the hatch has at least one loop.
    if (hatch->numLoops() > 0) hatch->getLoopAt(0, loopType, vertices, bulges);
    hatch->close();
    return;
  }
  // From here only the id is needed. The entity must not stay open for write while the hatch reads
  // its boundary from that id.
  entity->close();
  auto* hatch = new AcDbHatch;
  hatch->setAssociative(true);
  hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  hatch->setPatternScale(1.0);
  hatch->setPatternAngle(0.0);
  hatch->setPatternSpace(1.0);
  hatch->setHatchStyle(AcDbHatch::kNormal);
  AcDbObjectIdArray boundary;
  boundary.append(id);
  // An entity that bounds no area gives no loop: no empty hatch is left behind.
  if (hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kNotClosed, boundary) != Acad::eOk) {
    // The hatch is not in the drawing yet, so a plain delete is the right way to drop it.
    delete hatch;
    return;
  }
  // The hatch lines are computed from the pattern and the loop, so both must be set before this
  // call.
  hatch->evaluateHatch();
  addClosed(hatch);
}

void kvTesteExtension() {
  KvObject* m = pickMember(L"\nSelecione o KvObject:", AcDb::kForWrite);
  if (m == nullptr) return;
  auto* label = new KvObjectTextExtension;
  label->setText(L"Text");
  label->modifyOptionFlags(0,
                           KvObjectTextExtension::kTextAfter | KvObjectTextExtension::kTextAbove);
  label->setVecOffset(AcGeVector3d(0, 100, 0));
  label->setTextHeight(50);
  // The label is deleted only when the member refuses it; after a success it must not be freed
  // here.
  if (m->addKvObjectExtension(label) != Acad::eOk) delete label;
  m->close();
}

void testSplit() {
  AcDbObjectId id;
  if (!pick(L"\nSelecione o KvObject: ", id)) return;
  AcGePoint3d at;
  // The point is asked for before the member is opened, so a cancelled prompt leaves nothing to
  // close.
  if (getWCSpoint(at, const_cast<wchar_t*>(L"\nSelecione o ponto do split: ")) == 0) return;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) return;
  auto* split = new KvObjectSplit;
  split->setLength(20);
  // The length is set first, then the split is adjusted to the picked point, and only then is it
  // added to the member.
  m->adjustSplit(*split, at);
  m->addSplit(*split, 0);
  m->close();
  delete split;
}

void testSetEspChapa() {
  KvObject* m = pickMember(L"\nSelecione o KvObject:", AcDb::kForWrite);
  if (m == nullptr) return;
  // A member that is not a KvChapa is closed unchanged.
  if (KvChapa* chapa = KvChapa::cast(m)) chapa->setespessura(8);
  m->close();
}

}  // namespace kvtest
