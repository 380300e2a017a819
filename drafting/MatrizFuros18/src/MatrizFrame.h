#pragma once
// What the plug-in's sources share: the module instance its resources come from.
#include "win/WinTypes.h"

extern HINSTANCE gMatrizFurosInstance;
