/*
 * Loads the helper module, keeps the addresses of its three functions in file-wide pointers and
 * hands them out through the getters. Binding starts by freeing what was bound before, so it can
 * be repeated, and a failed load leaves all pointers null.
 */
#include "frame/KvObjHelp.h"

#include <string>

#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Modules.h"

namespace {

HMODULE g_helperModule = nullptr;
KvAppendEntityProc g_appendEntity = nullptr;
KvMidArcoProc g_midArco = nullptr;
KvIsBulge6000Proc g_isBulge6000 = nullptr;

void clearEntryPoints() {
  g_appendEntity = nullptr;
  g_midArco = nullptr;
  g_isBulge6000 = nullptr;
}

}  // namespace

KvAppendEntityProc kvAppendEntityProc() { return g_appendEntity; }
KvMidArcoProc kvMidArcoProc() { return g_midArco; }
KvIsBulge6000Proc kvIsBulge6000Proc() { return g_isBulge6000; }

bool kvBindHelperOperations() {
  kvFreeHelperOperations();
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  wchar_t path[MAX_PATH * 4];
  // A root too long for the buffer leaves it empty, so the load fails as for a missing module.
  if (root == nullptr) {
    swprintf_s(path, L"%s", KV_OBJHELP_MODULE);
  } else {
    swprintf_s(path, L"%s\\Support\\%s", root, KV_OBJHELP_MODULE);
  }
  g_helperModule = path[0] != 0 ? LoadLibraryW(path) : nullptr;
  if (g_helperModule == nullptr) {
    acutPrintf(L"\nNão foi possível carregar uma DLL, o KV_MorIX não irá funcionar corretamente.");
    return false;
  }
  // A name the module does not export leaves just its own pointer null, and the result is still
  // true, so each pointer needs its own test.
  g_appendEntity =
      reinterpret_cast<KvAppendEntityProc>(GetProcAddress(g_helperModule, "kvAppendEntity"));
  g_midArco = reinterpret_cast<KvMidArcoProc>(GetProcAddress(g_helperModule, "kvMidArco"));
  g_isBulge6000 =
      reinterpret_cast<KvIsBulge6000Proc>(GetProcAddress(g_helperModule, "kvIsBulge6000"));
  return true;
}

void kvFreeHelperOperations() {
  // The pointers are cleared before the module goes, so no getter hands out an address inside an
  // unloaded module.
  clearEntryPoints();
  if (g_helperModule != nullptr) FreeLibrary(g_helperModule);
  g_helperModule = nullptr;
}
