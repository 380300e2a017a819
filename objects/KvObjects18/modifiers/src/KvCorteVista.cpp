#include "modifiers/KvCorteVista.h"

Acad::ErrorStatus CorteVista(KvObject&, AcGePoint3d&, AcGePoint3d&, AcGePoint3d&,
                             KvObject::KvVistas, int, int, int, KvCutLimitKeeper*) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CorteVista(KvObject&, AcGePoint3d&, AcGePoint3d&, AcGePoint3d&,
                             KvObject::KvVistas, int, int) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus CorteArestaVista(KvObject&, AcGePoint3d&, AcGePoint3d&, AcGePoint3d&,
                                   KvObject::KvVistas, int, int) {
  return Acad::eNotImplementedYet;
}
