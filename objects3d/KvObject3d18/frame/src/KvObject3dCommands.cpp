// The module's test commands.
#include <cstdint>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObject3d18/frame/src/KvObject3dModule.h"
#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "ed/Transcript.h"
#include "ge/AcGeVector3d.h"

// Adds sample bars and a coped solid to the drawing and prints small results on the command line.
// Each entity is created on the heap and handed to append. A zero result leaves it with the
// caller, who deletes it; otherwise the drawing owns it and it has to be closed.
void kvTesteObj3d() {
  // Bars along edges of a cube of side 100 with a corner at the origin.
  const AcGePoint3d edges[8][2] = {
      {{0, 0, 0}, {0, 100, 0}},         {{0, 100, 0}, {100, 100, 0}},
      {{100, 100, 0}, {100, 0, 0}},     {{0, 100, 0}, {0, 100, 100}},
      {{0, 100, 100}, {0, 0, 100}},     {{100, 100, 0}, {100, 100, 100}},
      {{100, 100, 100}, {100, 0, 100}}, {{0, 100, 100}, {100, 100, 100}},
  };
  for (const auto& edge : edges) {
    auto* bar = new KvObject3d(edge[0], edge[1]);
    bar->setShowSecCirc(1);
    if (append(bar) == 0) {
      delete bar;
      continue;
    }
    bar->close();
  }
}

void kvTesteAngle() {
  // X to Y, counted about +Z, is π/2 before conversion.
  const double angle = AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  acutPrintf(L"\nAngulo XY: %f\n", rad2sex(angle));
}

void kvTesteObj() {
  auto* solid = new KvObject3dSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0));
  AcGePoint3d origin(0, 0, 0);
  const double halfPi = 1.57079632679489661923;
  {
    // The channel ends with this block, while the solid goes on using the profile attached from
    // it.
    KvUDobrado channel(origin, KvObject::Secao, 100, 60, 60, 5, 5, halfPi, halfPi, 100, 0, 0, 0);
    solid->setObjectData(&channel);
  }
  AcGePoint2dArray cope;
  cope.append(AcGePoint2d(0, 20));
  cope.append(AcGePoint2d(100, 20));
  cope.append(AcGePoint2d(100, 30));
  solid->AddRecorte(0.0, cope, AcGePoint2d(0, 0));
  if (append(solid) == 0) {
    delete solid;
    return;
  }
  // Fetched while the solid is open; afterwards only the address is printed, and it is not
  // followed.
  const KvObject* stored = solid->objectData();
  solid->close();
  acutPrintf(L"\nObjeto Setado: %lu\n",
             static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(stored)));
}
