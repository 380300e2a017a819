/*
 * Runs the module's dialogs modally behind plain functions. Each of them makes the module's
 * resources current for the length of the call, and the two that hand back entries or a layout
 * copy them only on OK, so a cancelled dialog leaves the caller's object as it was.
 */
#include "KV__MaterialList18/dialogs/KvListDialogs.h"

#include "KV__MaterialList18/dialogs/DlgCfgListaMat.h"
#include "KV__MaterialList18/dialogs/DlgEditLista.h"
#include "ed/AcApDocument.h"
#include "win/Modules.h"

namespace {

HMODULE thisModule() {
  HMODULE m = nullptr;
  // The function's own address identifies the module, and the unchanged count means the handle is
  // not to be freed.
  GetModuleHandleEx(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &m);
  return m;
}

// The module's resources are current while a dialog runs, and given back however it ends.
struct ModuleResources {
  ModuleResources() { acDocManager->pushResourceHandle(thisModule()); }
  ~ModuleResources() { acDocManager->popResourceHandle(); }
  ModuleResources(const ModuleResources&) = delete;
  ModuleResources& operator=(const ModuleResources&) = delete;
};

}  // namespace

bool RunEditLista(const AcDbObjectId& lista, ListEntry& content) {
  // Declared before the dialog so that it is destroyed after it.
  ModuleResources resources;
  DlgEditLista dlg;
  dlg.m_listaId = lista;
  if (dlg.DoModal() != IDOK) return false;
  content = dlg.m_entries;
  return true;
}

int RunRowPage(Cpage1& page) {
  ModuleResources resources;
  return static_cast<int>(page.DoModal());
}

int RunFormatMarca(FormatMarca& dlg) {
  ModuleResources resources;
  return static_cast<int>(dlg.DoModal());
}

bool RunCfgListaMat(ConfigListaMat* layout) {
  ModuleResources resources;
  DlgCfgListaMat dlg;
  if (layout) {
    dlg.modoPropriedades = 1;
    dlg.setConfig(*layout);
  }
  if (dlg.DoModal() != IDOK) return false;
  if (layout) dlg.Config(*layout);
  return true;
}
