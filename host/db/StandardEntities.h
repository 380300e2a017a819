#pragma once
// The standard entities at once, and their registration with the runtime classes.
#include "db/AcDb3dSolid.h"
#include "db/AcDbArc.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbMInsertBlock.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSolid.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"

namespace kvdb {

// Registers the standard entity classes (rxInit) and builds the class tree; safe to call
// again.
KVDB_API void initStandardEntities();

// The standard entity class of a DXF name ("LINE", "LWPOLYLINE" ...), null for another
// (and for "POLYLINE" and "DIMENSION", whose class the list's group 70 chooses, and for
// "ATTRIB": an attribute exists only as a block reference's).
KVDB_API const AcRxClass* standardEntityClass(const ACHAR* dxfName);
// As above, with the list to choose by: "POLYLINE" is 3D when its group 70 has bit 8
// (dimensions are still not made from lists).
KVDB_API const AcRxClass* standardEntityClass(const ACHAR* dxfName, const resbuf* list);

// Where entity listings (AcDbEntity::list) go, one line at a time, each with its line end;
// the editor sends them to the transcript. Null sends them nowhere.
using ListPrinter = void (*)(const ACHAR* line);
KVDB_API void setListPrinter(ListPrinter printer);

}  // namespace kvdb
