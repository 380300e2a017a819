#pragma once
// A cope of the bar solid: an open polyline in a plane through the bar axis (x along the bar
// from its start, y away from the axis), the plane turned about the axis by an angle from the
// plane of the reference vector.
#include "KvObject3d18/KvObject3dExport.h"
#include "KvObjects18/types/KvObjectArray.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGePoint2dArray.h"

class KVOBJECT3D18_API KvObjectRecortePlane {
 public:
  KvObjectRecortePlane();
  KvObjectRecortePlane(const KvObjectRecortePlane& src);
  KvObjectRecortePlane& operator=(const KvObjectRecortePlane& src);
  virtual ~KvObjectRecortePlane();

  // The count, the points and the angle.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Version 0 reads nothing.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, unsigned short version);
  // The list's own filing hooks: the solid files its copes itself.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

  AcGePoint2dArray points;
  double angle = 0.0;
};
