#pragma once
// The AutoLISP interface's export macro.
#include "core/Export.h"

#define KVLISP_API KV_DLL_EXPORT
