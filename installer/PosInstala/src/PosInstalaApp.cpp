// The one application object of the program.
#include "PosInstala.h"

CPosInstalaApp theApp;
