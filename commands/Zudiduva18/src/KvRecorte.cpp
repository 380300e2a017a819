// KVRECORTE: a cut-out of a member by a polyline; KV_LSPCORTE: a cut of a member by a line,
// or its split in two.
#include <cmath>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "ZudiduvaCommands.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace {

bool isPoint(const resbuf* rb) {
  return rb && (rb->restype == RTPOINT || rb->restype == RT3DPOINT);
}

AcGePoint3d pointOf(const resbuf* rb) {
  return AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
}

// The point mirrored in the line through a and b (in the XY plane of the points).
AcGePoint3d mirrored(const AcGePoint3d& c, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d d = b - a;
  const double len2 = d.lengthSqrd();
  if (len2 <= 0.0) return c;
  const AcGePoint3d foot = a + d * ((c - a).dotProduct(d) / len2);
  return foot + (foot - c);
}

bool cut(const AcDbObjectId& id, AcGePoint3d a, AcGePoint3d b, AcGePoint3d side, int x, int y) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return false;
  }
  member->Corte(a, b, side, x, y);
  member->close();
  return true;
}

}  // namespace

void KvRecorte() {
  AcDbObjectId memberId, plineId;
  int marker = 0;
  if (getObjectAndGsMarker(memberId, marker, L"\nSelecione a barra ou chapa a ser recortada: ") !=
          Acad::eOk ||
      memberId.isNull())
    return;
  if (!IsKvObject(memberId)) {
    acutPrintf(L"\nEntidade selecionada deve ser uma barra ou chapa do KV_MorIX.");
    return;
  }
  if (getObjectAndGsMarker(plineId, marker, L"\nSelecione a polyline para base do recorte: ") !=
          Acad::eOk ||
      plineId.isNull())
    return;
  {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, plineId, AcDb::kForRead) != Acad::eOk) {
      acutPrintf(L"Seleção inválida.\n");
      return;
    }
    const bool pline = e->isKindOf(AcDbPolyline::desc());
    e->close();
    if (!pline) {
      acutPrintf(L"\nEntidade selecionada deve ser uma POLYLINE.");
      return;
    }
  }
  AcGePoint3d side;
  // Without a side there is nothing to know what to remove: the command ends.
  if (getWCSpoint(side, const_cast<wchar_t*>(L"\nSelecione o ponto onde excluir o recorte: ")) != 1)
    return;

  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
  points.setGrowLength(8);
  bulges.setGrowLength(8);
  AcDbPolyline* pline = nullptr;
  if (acdbOpenObject(pline, plineId, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"Seleção inválida.\n");
    return;
  }
  for (unsigned i = 0; i < pline->numVerts(); ++i) {
    AcGePoint2d p;
    double bulge = 0.0;
    pline->getPointAt(i, p);
    pline->getBulgeAt(i, bulge);
    points.append(p);
    bulges.append(bulge);
  }
  // A closed outline is handed over with its first point repeated at the end, and the two
  // lists stay of equal length.
  if (pline->isClosed() && points.length() > 0 && !points.last().isEqualTo(points.first())) {
    points.append(points.first());
    bulges.append(0.0);
  }
  pline->close();

  KvObject* member = nullptr;
  if (acdbOpenObject(member, memberId, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"Seleção inválida.\n");
    return;
  }
  AcGePoint2d ref(side.x, side.y);
  if (member->Recorte(points, bulges, ref) != Acad::eOk) acutPrintf(L"\nRecorte Inválido.");
  member->close();
}

int KvLspCorte(resbuf* args) {
  const resbuf* rb = args;
  if (!rb || rb->restype != RTENAME) return RTERROR;
  ads_name ent = {rb->resval.rlname[0], rb->resval.rlname[1]};
  rb = rb->rbnext;
  AcGePoint3d p[3];
  for (int i = 0; i < 3; ++i, rb = rb->rbnext) {
    if (!isPoint(rb)) return RTERROR;
    p[i] = pointOf(rb);
  }
  if (!rb || rb->restype != RTSHORT) return RTERROR;
  const int flag = rb->resval.rint;
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk || !IsKvObject(ent)) return RTERROR;
  if (flag != 0) return cut(id, p[0], p[1], p[2], flag, 0) ? RTNORM : RTERROR;
  AcDbObjectId copy;
  if (!CloneObject(id, copy)) return RTERROR;
  // Each cut takes away its side point's side: the member keeps the side away from c, the copy
  // the side of c.
  if (!cut(id, p[0], p[1], p[2], 1, 1)) return RTERROR;
  if (!cut(copy, p[0], p[1], mirrored(p[2], p[0], p[1]), 1, 1)) return RTERROR;
  return RTNORM;
}
