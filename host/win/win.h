#pragma once
// Everything of the Windows platform the suite includes: types, the C run time with the
// Windows behaviours, code page 1252, paths, environment, files, modules and the registry.
#include "win/WinTypes.h"
#include "win/Crt.h"
#include "win/Codepage.h"
#include "win/Console.h"
#include "win/Environment.h"
#include "win/Files.h"
#include "win/Modules.h"
#include "win/Paths.h"
#include "win/Registry.h"
#include "win/TextFiles.h"
