#pragma once
// The database's object ids: they sit below the graphics library, which names objects too.
#include "core/AcDbObjectId.h"
#include "db/DbExport.h"
