#pragma once
// The module's own instance, for its resources.
#include "win/WinTypes.h"

HINSTANCE kvMaterialListInstance();
