#pragma once
// The runtime classes the bill-of-materials library registers when it loads, in their fixed
// order.
#include "KV__MaterialList18/KvMaterialListExport.h"

// rxInit of every class, in order.
KV__MATERIALLIST18_API void kvRegisterMaterialListClasses();
// deleteAcRxClass of every class, in the reverse order.
KV__MATERIALLIST18_API void kvDeleteMaterialListClasses();
// The commands that place a sample list and print the rows of the lists.
void kvRegisterMaterialListTestCommands();
void kvRemoveMaterialListTestCommands();
