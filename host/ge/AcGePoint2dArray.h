#pragma once
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"

using AcGePoint2dArray = AcArray<AcGePoint2d>;
