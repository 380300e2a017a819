#pragma once
#include "ge/AcArray.h"

using AcGeVoidPointerArray = AcArray<void*>;
