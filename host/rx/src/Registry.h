#pragma once
// The runtime's process-wide state, shared by its source files.
#include <map>
#include <vector>

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"

namespace kvrx::detail {

struct Registry {
  AcRxDictionary sys;
  AcRxDictionary classes;
  AcRxDictionary services;
  AcRxService editor;
  AcRxDynamicLinker* linker = nullptr;
  // Live classes in registration order, so that a freed pointer is never taken for one.
  std::vector<AcRxClass*> live;
  // Class pointers of the macros (gpDesc), cleared when their class is deleted.
  std::multimap<AcRxClass*, AcRxClass**> slots;
};

// Made on first use and never destroyed, so modules may use it from their static destructors.
Registry& registry();

// Forgets the class slots that lie in memory about to be unmapped (a module's image).
void dropSlotsIn(const void* imageBase);

}  // namespace kvrx::detail
