#pragma once
// The plug-in's own module handle, whose resources hold its texts.
#include "win/WinTypes.h"

extern HINSTANCE gGeraTercaInstance;
