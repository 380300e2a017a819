#pragma once
// What the column-drawing module exports (its tests and its test module link against it).
#include "core/Export.h"

#define DERODUD18_API KV_DLL_EXPORT
