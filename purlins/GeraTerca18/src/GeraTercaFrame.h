#pragma once
// The plug-in's own module handle, whose resources hold its texts and dialogs, and the
// registration of its command.
#include "win/WinTypes.h"

extern HINSTANCE gGeraTercaInstance;

void RegistraComandos();
void RemoveComandos();
