#pragma once
// A plate drawn by its corners: the rectangle that bounds a closed chain of points (straight
// or with bulges), aligned with a chosen direction, with every stretch of the chain that leaves
// the rectangle cut away.
#include "KvObjects18/KvObjectsExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeDoubleArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3dArray.h"

class KvChapa;

struct KVOBJECTS18_API GeraChapaInfo {
  const AcGePoint3dArray* m_pontos = nullptr;  // world points; only X and Y count
  const AcGeDoubleArray* m_bulges = nullptr;   // one per point, missing ones 0; null: straight
  AcDbObjectId m_chapaId;                      // written by the appending form
  int m_orientaMaior = 1;  // non-zero: the plate's length runs along the longer side
  double m_espessura = 10.0;
  double m_angulo = 0.0;  // radians from world X, the direction the rectangle is aligned with
};

// One cut-out of the plate: a run of the outline in world points with a bulge per point, and
// the point on the side that goes.
struct KVOBJECTS18_API KvPlateCutOut {
  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
  AcGePoint2d side;
};

// What the plate is made of: the rectangle's start corner and extents in the turned frame,
// the transform onto the world, and the cut-outs in walking order.
struct KVOBJECTS18_API KvPlatePlan {
  AcGePoint3d start;
  double length = 0.0;
  double width = 0.0;
  AcGeMatrix3d xform;
  AcArray<KvPlateCutOut> cutOuts;
};

// false, plan untouched, for fewer than three points: no plate can be bounded by them.
KVOBJECTS18_API bool kvPlanPlateFromPoints(const GeraChapaInfo& info, KvPlatePlan& plan);

// The plate open for write and in no database; null for fewer than three points.
KVOBJECTS18_API void GeraChapaPAP(GeraChapaInfo* info, KvChapa*& chapa);
// Appended to the current space and closed; its id in m_chapaId (null when none was made).
KVOBJECTS18_API void GeraChapaPAP(GeraChapaInfo* info);
// Straight segments, the length along X of the turned frame.
KVOBJECTS18_API void GeraChapaPAP(const AcGePoint3dArray& pts, double espessura, AcDbObjectId& id);
KVOBJECTS18_API void GeraChapaPAP(const AcGePoint3dArray& pts, double espessura);
