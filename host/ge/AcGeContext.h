#pragma once
// The process-wide geometric context. gTol is the one tolerance every default argument reads;
// callers may overwrite it at any time and every later comparison uses the new values.
#include "ge/AcGeTol.h"

struct KVGE_API AcGeContext {
  static AcGeTol gTol;
};
