// Operations of the member whose full behaviour is not built yet: each answers a clear status
// (eNotImplementedYet) or leaves the member as it is, so that callers can be written now.
#include "object/KvObject.h"

Acad::ErrorStatus KvObject::Corte(KvObjectArray<KvVector>&, AcGePoint3d&) {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KvObject::Corte(AcGePoint3d&, AcGePoint3d&, AcGePoint3d&, int, int) {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KvObject::CorteVista(AcGePoint3d&, AcGePoint3d&, AcGePoint3d&, KvVistas, int, int,
                                       int) {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KvObject::CorteVista(AcGePoint3d&, AcGePoint3d&, AcGePoint3d&, KvVistas, int,
                                       int) {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KvObject::CorteArestaVista(AcGePoint3d&, AcGePoint3d&, AcGePoint3d&, KvVistas,
                                             int, int) {
  return Acad::eNotImplementedYet;
}
