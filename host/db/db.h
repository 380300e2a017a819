#pragma once
// The database library: ids, handles and the filers.
#include "core/AcString.h"
#include "db/AcDb.h"
#include "db/AcDbHandle.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
