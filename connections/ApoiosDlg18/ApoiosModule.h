#pragma once
// The plug-in's own module, whose resources hold its dialogs, pictures and icons.
#include "win/WinTypes.h"

extern HINSTANCE gApoiosInstance;
