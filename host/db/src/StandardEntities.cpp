/*
 * Sets up the runtime classes of the standard entities and finds the class that belongs to a DXF
 * name. The setup runs once by itself while static objects are initialized. A lookup by name alone
 * compares it with the names held by the class descriptors; the form that also takes a group list
 * first settles the names shared by two classes, then falls back on the plain lookup.
 */
#include "db/StandardEntities.h"

#include <cwchar>
#include <string>

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"

namespace kvdb {

void initStandardEntities() {
  AcDbLine::rxInit();
  AcDbPoint::rxInit();
  AcDbCircle::rxInit();
  AcDbArc::rxInit();
  AcDbEllipse::rxInit();
  AcDbPolyline::rxInit();
  AcDbSolid::rxInit();
  AcDbText::rxInit();
  AcDbMText::rxInit();
  AcDbViewport::rxInit();
  AcDbLeader::rxInit();
  AcDbDimension::rxInit();
  AcDbAlignedDimension::rxInit();
  AcDbRotatedDimension::rxInit();
  AcDbOrdinateDimension::rxInit();
  AcDbHatch::rxInit();
  AcDbBlockReference::rxInit();
  AcDbMInsertBlock::rxInit();
  AcDbAttributeDefinition::rxInit();
  AcDbAttribute::rxInit();
  AcDbRegion::rxInit();
  AcDb3dSolid::rxInit();
  // The hierarchy is built last, once every class above has been registered.
  acrxBuildClassHierarchy();
}

namespace {
// Registered when the library loads, as the database's own classes are.
const bool kRegistered = [] {
  initStandardEntities();
  return true;
}();
}  // namespace

const AcRxClass* standardEntityClass(const ACHAR* dxfName) {
  if (!dxfName) return nullptr;
  // Classes that share a DXF name with one in this list, such as AcDbMInsertBlock, are left to the
  // other overload.
  const AcRxClass* classes[] = {AcDbLine::desc(),           AcDbPoint::desc(),
                                AcDbCircle::desc(),         AcDbArc::desc(),
                                AcDbEllipse::desc(),        AcDbPolyline::desc(),
                                AcDbSolid::desc(),          AcDbText::desc(),
                                AcDbMText::desc(),          AcDbViewport::desc(),
                                AcDbLeader::desc(),         AcDbHatch::desc(),
                                AcDbBlockReference::desc(), AcDbAttributeDefinition::desc(),
                                AcDbRegion::desc(),         AcDb3dSolid::desc()};
  for (const AcRxClass* cls : classes)
    if (cls && cls->dxfName() && std::wcscmp(cls->dxfName(), dxfName) == 0) return cls;
  return nullptr;
}

const AcRxClass* standardEntityClass(const ACHAR* dxfName, const resbuf* list) {
  if (dxfName && std::wcscmp(dxfName, L"POLYLINE") == 0) {
    // Bit 8 marks a 3D polyline: flags of 9 give AcDb3dPolyline, while 1 or no 70 at all gives
    // AcDb2dPolyline. The search stops at -3, where extended data begins.
    int flags = 0;
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext)
      if (rb->restype == 70) flags = rb->resval.rint;
    return (flags & 8) ? AcDb3dPolyline::desc() : AcDb2dPolyline::desc();
  }
  if (dxfName && std::wcscmp(dxfName, L"INSERT") == 0) {
    // A row or column count above 1 makes the insert an array; counts of 1 or none leave it an
    // AcDbBlockReference.
    for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext)
      if ((rb->restype == 70 || rb->restype == 71) && rb->resval.rint > 1)
        return AcDbMInsertBlock::desc();
  }
  return standardEntityClass(dxfName);
}

}  // namespace kvdb
