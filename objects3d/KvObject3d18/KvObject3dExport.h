#pragma once
// What the module of the three-dimensional entities exports to the plug-ins that link against it.
#include "core/Export.h"

#define KVOBJECT3D18_API KV_DLL_EXPORT
