#pragma once
// The database's object handles: they sit below the graphics library, which names objects too.
#include "core/AcDbHandle.h"
#include "db/DbExport.h"
