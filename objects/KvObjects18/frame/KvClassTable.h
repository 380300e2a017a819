#pragma once
// The runtime classes the object library registers at start-up, in their fixed order.
#include "rx/AcRxClass.h"

struct KvClassEntry {
  void (*rxInit)();
  AcRxClass* (*desc)();
};

// The registered classes in registration order; the last entry is all null.
const KvClassEntry* kvObjectClasses();
// rxInit of every class, in order.
void kvRegisterObjectClasses();
// deleteAcRxClass of every class, in the reverse order.
void kvDeleteObjectClasses();
