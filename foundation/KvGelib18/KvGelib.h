#pragma once
// Everything the geometry helper library exports.
#include "KvGelib18/KvGeSort.h"
#include "KvGelib18/KvGeOutline.h"
#include "KvGelib18/KvGeAxes.h"
