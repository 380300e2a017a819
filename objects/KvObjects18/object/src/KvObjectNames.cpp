// The object-names list: the user text of each member class, read once at start-up.
#include "KV_MorIX/KvConfigSection.h"
#include "object/KvObject.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {
KvConfigSection* g_namesList = nullptr;
}

int loadNamesList() {
  delete g_namesList;
  g_namesList = new KvConfigSection;
  g_namesList->setName(L"ObjNames");
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  if (root == nullptr) return 0;
  KvString path(root);
  path += L"\\support\\ObjNames.kvn";
  g_namesList->Load(static_cast<const wchar_t*>(path));
  return 1;
}

void freeNamesList() {
  delete g_namesList;
  g_namesList = nullptr;
}

KvConfigSection* KvObject::GetNamesList() { return g_namesList; }
