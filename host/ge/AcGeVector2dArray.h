#pragma once
#include "ge/AcArray.h"
#include "ge/AcGeVector2d.h"

using AcGeVector2dArray = AcArray<AcGeVector2d>;
