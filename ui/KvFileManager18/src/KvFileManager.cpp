/*
 * Holds the client's settings for the file dialog and runs it. The texts are heap copies owned by
 * each object: every setter replaces one through trocar, while copying and destruction go through
 * copyTexts and freeTexts, whose lists of fields must stay in step. DoModal hands the dialog a
 * pointer to this object, so the flags and current file the dialog changes are still here after it
 * closes.
 */
#include "KvFileManager18/KvFileManager.h"

#include <cwchar>

#include "KvFileManagerDialog.h"
#include "ed/AcApDocument.h"
#include "mfc/HostWindows.h"
#include "win/Modules.h"

namespace {

// The count includes the terminator: for "abc", n is 3 and four characters are allocated and
// copied. Null stays null, so an unset text remains distinct from an empty one.
wchar_t* copiar(const wchar_t* text) {
  if (!text) return nullptr;
  const std::size_t n = std::wcslen(text);
  auto* c = new wchar_t[n + 1];
  std::wmemcpy(c, text, n + 1);
  return c;
}

void trocar(wchar_t*& field, const wchar_t* text) {
  // Copied first: the new text may be the old one.
  wchar_t* novo = copiar(text);
  delete[] field;
  field = novo;
}

// Finds the module from the address of this function, which lies inside it. The reference count is
// left unchanged, so the handle needs no matching FreeLibrary.
HMODULE esteModulo() {
  HMODULE m = nullptr;
  GetModuleHandleEx(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&esteModulo), &m);
  return m;
}

// The module's resources are current for the dialog, and given back however it ends.
struct RecursosDoModulo {
  RecursosDoModulo() { acDocManager->pushResourceHandle(esteModulo()); }
  ~RecursosDoModulo() { acDocManager->popResourceHandle(); }
  // A copy would pop the resource handle a second time for one push.
  RecursosDoModulo(const RecursosDoModulo&) = delete;
  RecursosDoModulo& operator=(const RecursosDoModulo&) = delete;
};

}  // namespace

KvFileManager::KvFileManager() = default;

// Copies own their texts: a setter on one never touches the other's.
KvFileManager::KvFileManager(const KvFileManager& other)
    : dadosCliente(other.dadosCliente),
      flags(other.flags),
      callbackNovo(other.callbackNovo),
      callbackAbrir(other.callbackAbrir),
      callbackSalvar(other.callbackSalvar),
      callbackSalvarComo(other.callbackSalvarComo) {
  copyTexts(other);
}

KvFileManager& KvFileManager::operator=(const KvFileManager& other) {
  // Without this test, self-assignment would free the texts before copying them.
  if (this == &other) return *this;
  dadosCliente = other.dadosCliente;
  flags = other.flags;
  callbackNovo = other.callbackNovo;
  callbackAbrir = other.callbackAbrir;
  callbackSalvar = other.callbackSalvar;
  callbackSalvarComo = other.callbackSalvarComo;
  freeTexts();
  copyTexts(other);
  return *this;
}

KvFileManager::~KvFileManager() { freeTexts(); }

// Overwrites the pointers without freeing them, so the fields must be null or already released, as
// in a new object or after freeTexts.
void KvFileManager::copyTexts(const KvFileManager& o) {
  nomeCliente_ = copiar(o.nomeCliente_);
  windowTitle_ = copiar(o.windowTitle_);
  arquivoPadrao_ = copiar(o.arquivoPadrao_);
  extensaoPadrao_ = copiar(o.extensaoPadrao_);
  filtro_ = copiar(o.filtro_);
  novoStr_ = copiar(o.novoStr_);
  abrirStr_ = copiar(o.abrirStr_);
  salvarStr_ = copiar(o.salvarStr_);
  salvarComoStr_ = copiar(o.salvarComoStr_);
}

void KvFileManager::freeTexts() {
  for (wchar_t** f : {&nomeCliente_, &windowTitle_, &arquivoPadrao_, &extensaoPadrao_, &filtro_,
                      &novoStr_, &abrirStr_, &salvarStr_, &salvarComoStr_}) {
    delete[] * f;
    *f = nullptr;
  }
}

void KvFileManager::setNomeCliente(const wchar_t* text) { trocar(nomeCliente_, text); }
void KvFileManager::setWindowTitle(const wchar_t* text) { trocar(windowTitle_, text); }
void KvFileManager::setArquivoPadrao(const wchar_t* text) { trocar(arquivoPadrao_, text); }
void KvFileManager::setExtensaoPadrao(const wchar_t* text) { trocar(extensaoPadrao_, text); }
void KvFileManager::setFiltro(const wchar_t* text) { trocar(filtro_, text); }
void KvFileManager::setNovoStr(const wchar_t* text) { trocar(novoStr_, text); }
void KvFileManager::setAbrirStr(const wchar_t* text) { trocar(abrirStr_, text); }
void KvFileManager::setSalvarStr(const wchar_t* text) { trocar(salvarStr_, text); }
void KvFileManager::setSalvarComoStr(const wchar_t* text) { trocar(salvarComoStr_, text); }

void KvFileManager::DoModal() {
  // Declared before the dialog so that it is destroyed after it: the template is looked up while
  // this module's resources are current.
  RecursosDoModulo recursos;
  KvFileManagerDialog dialogo(this, CWnd::FromHandle(adsw_acadMainWnd()));
  dialogo.DoModal();
}
