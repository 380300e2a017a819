#pragma once
#include "ge/AcArray.h"

using AcGeDoubleArray = AcArray<double>;
