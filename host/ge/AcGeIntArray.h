#pragma once
#include "ge/AcArray.h"

using AcGeIntArray = AcArray<int>;
