// Registers the database's runtime classes when the library loads, parents first.
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLayout.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"

namespace {

// Initializing this constant runs the lambda during static initialization, before anything calls
// into the library. Order matters because a class is registered under its parent, which must
// already exist: AcDbEntity comes before AcDbCurve, AcDbPlotSettings before AcDbLayout, and
// AcDbAbstractViewTableRecord before the view and viewport records. Put a new class below its
// parent's line. The value true only gives the constant something to hold.
const bool registered = [] {
  AcGiDrawable::rxInit();
  AcDbObject::rxInit();
  AcDbObjectReactor::rxInit();
  AcDbDatabaseReactor::rxInit();
  AcDbDatabase::rxInit();
  AcDbHostApplicationServices::rxInit();
  AcDbIdMapping::rxInit();
  AcDbEntity::rxInit();
  AcDbCurve::rxInit();
  AcDbDictionary::rxInit();
  AcDbPlotSettings::rxInit();
  AcDbLayout::rxInit();
  AcDbLayoutManager::rxInit();
  AcDbProxyObject::rxInit();
  AcDbProxyEntity::rxInit();
  AcDbSymbolTable::rxInit();
  AcDbSymbolTableRecord::rxInit();
  AcDbBlockTable::rxInit();
  AcDbLayerTable::rxInit();
  AcDbLinetypeTable::rxInit();
  AcDbTextStyleTable::rxInit();
  AcDbDimStyleTable::rxInit();
  AcDbRegAppTable::rxInit();
  AcDbUCSTable::rxInit();
  AcDbViewTable::rxInit();
  AcDbViewportTable::rxInit();
  AcDbBlockTableRecord::rxInit();
  AcDbLayerTableRecord::rxInit();
  AcDbLinetypeTableRecord::rxInit();
  AcDbTextStyleTableRecord::rxInit();
  AcDbDimStyleTableRecord::rxInit();
  AcDbRegAppTableRecord::rxInit();
  AcDbUCSTableRecord::rxInit();
  AcDbAbstractViewTableRecord::rxInit();
  AcDbViewTableRecord::rxInit();
  AcDbViewportTableRecord::rxInit();
  return true;
}();

}  // namespace
