#pragma once
#include "ge/AcArray.h"
#include "db/AcDbObjectId.h"

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
