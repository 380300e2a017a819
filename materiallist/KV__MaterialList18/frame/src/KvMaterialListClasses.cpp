/*
 * Drives registration and removal of the runtime classes from one table, so the two orders cannot
 * drift apart: forwards when loading, backwards when unloading.
 */
#include "KV__MaterialList18/frame/KvMaterialListClasses.h"

// Each class joins the table, in this order, once it is built.
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include <iterator>

#include "rx/AcRxClass.h"

namespace {

struct ClassEntry {
  void (*rxInit)();
  AcRxClass* (*desc)();
};

#define KV_CLASS(NAME) \
  { &NAME::rxInit, &NAME::desc }

const ClassEntry kClasses[] = {
    KV_CLASS(KV__EntityReator),
    KV_CLASS(KvMarca),
    KV_CLASS(KvMaterialList),
};

#undef KV_CLASS

}  // namespace

void kvRegisterMaterialListClasses() {
  for (const ClassEntry& entry : kClasses) entry.rxInit();
  // Links the new classes into the runtime class tree, so it must follow the last rxInit.
  acrxBuildClassHierarchy();
}

void kvDeleteMaterialListClasses() {
  for (auto it = std::rbegin(kClasses); it != std::rend(kClasses); ++it) {
    AcRxClass* cls = it->desc();
    // A class without a descriptor was not registered and is skipped.
    if (cls != nullptr) deleteAcRxClass(cls);
  }
}
