#pragma once
#include "ge/AcArray.h"
#include "ge/AcGeVector3d.h"

using AcGeVector3dArray = AcArray<AcGeVector3d>;
