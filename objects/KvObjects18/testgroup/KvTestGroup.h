#pragma once
// The developers' test scenarios: galleries of sample members of most member classes at fixed
// places of the drawing, and single member operations applied to a picked member, for a person
// to look at the result.
#include "KvObjects18/KvObjectsExport.h"

// The group's name with the host's command stack.
#define KV_TESTGROUP_GROUP L"KV__OBJECT_TESTE"

// Registers the group's commands in their order; the removal takes the whole group away.
KVOBJECTS18_API void kvRegisterTestGroup();
KVOBJECTS18_API void kvRemoveTestGroup();
