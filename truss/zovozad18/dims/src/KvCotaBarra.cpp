// Small queries of the bar dimensioning: the nearer of two points, a hole symbol's centre and
// a member's bar role.
#include "zovozad18/dims/KvCotaBarra.h"

#include "db/EntityLists.h"
#include "lisp/AdsLisp.h"

AcGePoint3d PontoMaisProximo(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  return p.distanceTo(a) < p.distanceTo(b) ? a : b;
}

bool CentroDonut(ads_name ent, AcGePoint3d& centro) {
  resbuf* lista = acdbEntGet(ent);
  AcGePoint3d v[2];
  int n = 0;
  for (const resbuf* rb = lista; rb != nullptr && n < 2; rb = rb->rbnext)
    if (rb->restype == 10) v[n++] = AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], 0);
  acutRelRb(lista);
  if (n < 2) return false;
  centro = AcGePoint3d((v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2, 0);
  return true;
}

int TipoBarraObjeto(ads_name ent, KvObject::TipoBarra& tipo) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return 0;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return 0;
  const bool ok = m->tipoBarra(tipo) == Acad::eOk;
  m->close();
  return ok ? 1 : 0;
}
