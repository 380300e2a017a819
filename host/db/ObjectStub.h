#pragma once
// The database's the object stub: they sit below the graphics library, which names objects too.
#include "core/ObjectStub.h"
#include "db/DbExport.h"
