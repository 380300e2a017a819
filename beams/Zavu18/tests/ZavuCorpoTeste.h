#pragma once
// A beam body on the sheet as the driver leaves it for the detail drawers: the elevation (view
// Direita) added to the drawing, and its view from below linked to it.
#include <cmath>

#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbObjectId.h"

struct CorpoTeste {
  AcDbObjectId body, view2;

  // A welded I of H x B x tf x tw, length L, starting at P.
  static CorpoTeste soldado(AcGePoint3d P, double H, double B, double tf, double tw, double L,
                            bool segunda) {
    CorpoTeste c;
    c.body = add(new KvISoldado(P, KvObject::Direita, H, B, B, tw, tf, L, 0, 0, 0));
    if (segunda) {
      AcGePoint3d V(P.x + L, P.y - B / 2 - 600, 0);
      c.view2 = add(new KvISoldado(V, KvObject::Inferior, H, B, B, tw, tf, L, 0, std::acos(-1.0), 0),
                    c.body);
    }
    return c;
  }
  // A rolled channel H x B x t turned by the section angle.
  static CorpoTeste canal(AcGePoint3d P, double H, double B, double t, double L, double angulo,
                          bool segunda) {
    CorpoTeste c;
    c.body = add(new KvULaminado(P, KvObject::Direita, H, B, t, angulo, 0, L, 0, 0));
    if (segunda) {
      AcGePoint3d V(P.x + L, P.y - B / 2 - 600, 0);
      c.view2 = add(new KvULaminado(V, KvObject::Inferior, H, B, t, angulo, std::acos(-1.0), L, 0, 0),
                    c.body);
    }
    return c;
  }

 private:
  static AcDbObjectId add(KvObject* o, AcDbObjectId liga = AcDbObjectId::kNull) {
    AcDbObjectId id;
    append(o, id);
    if (!liga.isNull()) {
      o->setObjectType(KvObject::ObjetoVista);
      o->swapStartEnd();
      o->LinkObj(liga);
    }
    o->close();
    return id;
  }
};
