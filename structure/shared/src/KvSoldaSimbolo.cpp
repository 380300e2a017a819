// The fillet weld callout, built from lightweight polylines, a circle and a text.
#include "shared/KvSoldaSimbolo.h"

#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "ge/AcGePoint2d.h"

namespace {

AcGePoint2d plano(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// Adds the entity and closes it; one the drawing refuses is deleted and gives no id.
void acrescentar(AcDbEntity* entidade, AcDbObjectIdArray& ids) {
  AcDbObjectId id;
  if (append(entidade, id) == 0) {
    delete entidade;
    return;
  }
  entidade->close();
  ids.append(id);
}

void camada(AcDbEntity* entidade, const wchar_t* layer) {
  if (layer != nullptr) entidade->setLayer(layer);
}

}  // namespace

void DrawWeldSymbol(AcGePoint3d point, int size, double scale, const wchar_t* layer,
                    const AcGeIntArray& options, int side) {
  AcDbObjectIdArray descartados;
  DrawWeldSymbol(point, size, scale, layer, options, descartados, side);
}

void DrawWeldSymbol(AcGePoint3d point, int size, double scale, const wchar_t* layer,
                    const AcGeIntArray& options, AcDbObjectIdArray& ids, int side) {
  const double s = scale;
  const double a = side == -1 ? 135.0 : 45.0;
  const double h = side == -1 ? 180.0 : 0.0;
  const AcGeVector3d ua = VectorAngleSex(a);
  const AcGeVector3d ub = VectorAngleSex(-a);
  const AcGeVector3d uh = VectorAngleSex(h);

  // The knee and the end of the reference line keep the joint's z: the circle takes it.
  const AcGePoint3d knee = point + ua * (8.0 * s);
  const AcGePoint3d fim = knee + uh * (10.4 * s);

  auto* leader = new AcDbPolyline();
  camada(leader, layer);
  leader->addVertexAt(0, plano(point), 0.0, 0.0, 0.833333 * s);
  leader->addVertexAt(1, plano(point + ua * (2.5 * s)), 0.0, 0.0, 0.0);
  leader->addVertexAt(2, plano(knee), 0.0, 0.0, 0.0);
  if (options.contains(kSoldaContorno)) {
    auto* circulo = new AcDbCircle(knee, AcGeVector3d(0, 0, 1), 1.6 * s);
    acrescentar(circulo, ids);
  }
  leader->addVertexAt(3, plano(fim), 0.0, 0.0, 0.0);
  acrescentar(leader, ids);

  auto* cauda = new AcDbPolyline();
  camada(cauda, layer);
  cauda->addVertexAt(0, plano(fim + ua * (2.0 * s)));
  cauda->addVertexAt(1, plano(fim));
  cauda->addVertexAt(2, plano(fim + ub * (2.0 * s)));
  acrescentar(cauda, ids);

  // The triangle lies under the line, its vertical leg on its left-hand end, whatever the side.
  const AcGePoint2d v0 =
      side == -1 ? AcGePoint2d(fim.x + 2.5 * s, fim.y) : AcGePoint2d(fim.x - 5.2 * s, fim.y);
  const AcGePoint2d v2 =
      side == -1 ? AcGePoint2d(fim.x + 5.2 * s, fim.y) : AcGePoint2d(fim.x - 2.5 * s, fim.y);
  auto* filete = new AcDbPolyline();
  camada(filete, layer);
  filete->addVertexAt(0, v0);
  filete->addVertexAt(1, AcGePoint2d(v0.x, v0.y - 2.5 * s));
  filete->addVertexAt(2, v2);
  if (options.contains(kSoldaDoisLados)) {
    filete->addVertexAt(3, AcGePoint2d(v0.x, fim.y + 2.5 * s));
    filete->addVertexAt(4, v0);
  }
  acrescentar(filete, ids);

  wchar_t numero[16];
  swprintf(numero, 16, L"%d", size);
  const double dx = side == -1 ? -15.5 * s : 8.8 * s;
  auto* texto = new AcDbText(AcGePoint3d(point.x + dx, point.y + 3.2 * s, 0.0), numero,
                             AcDbObjectId::kNull, 1.5 * s, 0.0);
  camada(texto, layer);
  acrescentar(texto, ids);
}
