#include "db/StandardEntities.h"

#include <string>

namespace kvdb {

void initStandardEntities() {
  AcDbLine::rxInit();
  AcDbPoint::rxInit();
  AcDbCircle::rxInit();
  AcDbArc::rxInit();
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
  AcDbAttributeDefinition::rxInit();
  AcDbAttribute::rxInit();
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
  const AcRxClass* classes[] = {AcDbLine::desc(), AcDbPoint::desc(), AcDbCircle::desc(), AcDbArc::desc(),
                                AcDbPolyline::desc(), AcDbSolid::desc(), AcDbText::desc(), AcDbMText::desc(), AcDbViewport::desc(), AcDbLeader::desc(), AcDbHatch::desc(), AcDbBlockReference::desc(), AcDbAttributeDefinition::desc()};
  for (const AcRxClass* cls : classes)
    if (cls && cls->dxfName() && std::wstring(cls->dxfName()) == dxfName) return cls;
  return nullptr;
}

}  // namespace kvdb
