#include "modifiers/KvContours.h"

#include "object/KvObject.h"

int Contornos(const KvObjectArray<KvVector>&, AcArray<void*>&) { return 0; }
int Contornos(const KvObject&, AcArray<void*>&) { return 0; }
void pontosDeCortePorContorno(const KvObjectArray<KvVector>&, AcArray<AcGePoint2d>&,
                              AcArray<double>&) {}
int pointOutsideBorders(const AcArray<AcGePoint2d>&, const AcArray<double>&, AcGePoint2d&) {
  return 0;
}
int pointInsideBorders(const AcArray<AcGePoint2d>&, const AcArray<double>&, AcGePoint2d&) {
  return 0;
}
