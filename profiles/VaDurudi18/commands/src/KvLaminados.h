#pragma once
// What the commands on mill catalogues share: their aligned dimensions and the area a member
// gets from its mass per metre.
#include "VaDurudi18/engine/KvPerfilEngine.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "shared/KvRotinasComuns.h"

namespace laminados {

inline void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha,
                 AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

inline AcGePoint3d em(double x, double y, const AcGePoint3d& de) { return AcGePoint3d(x, y, de.z); }

inline double area(double kgMetro) { return kgMetro * kvAreaPorKgMetro; }

inline double anguloZero(const EstadoPerfil&) { return 0.0; }
inline int vistaComoEscolhida(EstadoPerfil& e) { return e.Vista; }

}  // namespace laminados
