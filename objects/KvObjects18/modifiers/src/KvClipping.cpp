#include "modifiers/KvClipping.h"

void Reset_RecKvVectorArrayArgs(RecKvVectorArrayArgs& args) {
  args.list = nullptr;
  args.points = nullptr;
  args.bulges = nullptr;
  args.ref = AcGePoint2d(0, 0);
  args.onOutline = 0;
  args.mode = KvObject::RecorteRemove;
}
void RecorteKvVectorArray(RecKvVectorArrayArgs&) {}
void RecorteKvVectorArray(KvObjectArray<KvVector>&, const AcArray<AcGePoint2d>&,
                          const AcArray<double>&, const AcGePoint2d&, int,
                          KvObject::RecorteOutLinesOpts) {}
void RecorteKvVectorArray(KvObjectArray<KvVector>&, const AcArray<AcGePoint2d>&,
                          const AcArray<double>&, const AcGePoint2d&, int) {}
void RecHideKvVectorArray(KvObjectArray<KvVector>&, const AcArray<AcGePoint2d>&,
                          const AcArray<double>&, const AcGePoint2d&) {}
Acad::ErrorStatus RecorteVisual(KvObject&, const AcArray<AcGePoint2d>&, const AcArray<double>&,
                                AcGePoint2d&, int, KvObject::RecorteOutLinesOpts,
                                AcArray<void*>*) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus RecorteVisual(KvObject&, const AcArray<AcGePoint2d>&, const AcArray<double>&,
                                AcGePoint2d&, int, AcArray<void*>*) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus RecHideVisual(KvObject&, const AcArray<AcGePoint2d>&, const AcArray<double>&,
                                AcGePoint2d&) {
  return Acad::eNotImplementedYet;
}
