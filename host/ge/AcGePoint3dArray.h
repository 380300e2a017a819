#pragma once
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"

using AcGePoint3dArray = AcArray<AcGePoint3d>;
