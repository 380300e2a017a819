// The start-up plug-in: finds the installation root in the registry, publishes it as
// RUVADID2010, puts its support folder at the head of PATH, and defines KVsetInstalado, which
// loads the block browser and module loader.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "core/core.h"
#include "ed/AcEdCommandStack.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/LispFunctionTable.h"
#include "mfc/afxwin.h"
#include "rx/AcRx.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "win/Registry.h"

namespace {

struct ReleaseYear {
  double release;
  const wchar_t* year;
};

const ReleaseYear kReleaseYears[] = {
    {20.0, L"2015"}, {19.0, L"2013"}, {18.0, L"2010"}, {17.0, L"2007"},
    {16.0, L"2004"}, {15.0, L"2000"}, {14.0, L""},
};

constexpr const wchar_t* kKeyPrefix = L"SOFTWARE\\Borvane\\KV_MorIX";
constexpr const wchar_t* kRootVariable = L"RUVADID2010";
// The value is read into 515 bytes: 257 characters of the platform's two-byte text, so a
// root of more than 256 characters does not fit.
constexpr DWORD kRootChars = 515 / 2;

int KVsetInstalado(resbuf*);

const LispFunction kFunctions[] = {{L"KVsetInstalado", &KVsetInstalado}};
constexpr LispFunctionTable kTable(kFunctions, kLispReportRserr);

// The registry key of the running release: the prefix, then the year of the first row the
// release reaches and a backslash.
void releaseKey(wchar_t* key, std::size_t size) {
  std::wcsncpy(key, kKeyPrefix, size - 1);
  key[size - 1] = L'\0';
  resbuf rb;
  if (acedGetVar(L"ACADVER", &rb) != RTNORM) {
    key[0] = L'\0';
    return;
  }
  double release = 0.0;
  if (rb.restype == RTSTR && rb.resval.rstring) {
    release = std::wcstod(rb.resval.rstring, nullptr);
    std::free(rb.resval.rstring);
  }
  for (const ReleaseYear& row : kReleaseYears) {
    if (row.release - 0.001 <= release) {
      std::wcsncat(key, row.year, size - std::wcslen(key) - 1);
      std::wcsncat(key, L"\\", size - std::wcslen(key) - 1);
      return;
    }
  }
}

int KVsetInstalacaoPath(bool extendPath) {
  wchar_t key[256];
  releaseKey(key, sizeof key / sizeof key[0]);
  HKEY hKey = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) {
    AfxMessageBox(L"KV_MorIX não encontrado.Verifique a Instalação. Contate Borvane.", MB_OK);
    return 0;
  }
  wchar_t root[kRootChars];
  DWORD size = sizeof root;
  DWORD type = 0;
  if (RegQueryValueEx(hKey, kRootVariable, nullptr, &type, reinterpret_cast<LPBYTE>(root), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    AfxMessageBox(
        L"Variável de ambiente do KV_MorIX não encontrada.\nVerifique a Instalação. Contate "
        L"Borvane.",
        MB_OK);
    RegCloseKey(hKey);
    return 0;
  }
  RegCloseKey(hKey);
  root[kRootChars - 1] = L'\0';

  SetEnvironmentVariable(kRootVariable, root);
  acutPrintf(L"\nKV_MorIX: Variável de ambiente registrada com sucesso.");

  if (extendPath) {
    // Without a PATH of its own the process gets the support folder alone.
    const wchar_t* path = _wgetenv(L"PATH");
    const wchar_t* support = path ? L"\\support;" : L"\\support";
    const std::size_t length = std::wcslen(L"PATH=") + std::wcslen(root) + std::wcslen(support) +
                               (path ? std::wcslen(path) : 0);
    auto* assignment = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
    if (assignment) {
      std::wcscpy(assignment, L"PATH=");
      std::wcscat(assignment, root);
      std::wcscat(assignment, support);
      if (path) std::wcscat(assignment, path);
      _wputenv(assignment);
      std::free(assignment);
    }
  }
  return 1;
}

int KVsetInstalado(resbuf*) {
  const wchar_t* root = _wgetenv(kRootVariable);
  if (!root) {
    // The start-up did not find the installation: nothing to load from.
    acutPrintf(L"\nKV_MorIX: instalação não registrada; Navegador não carregado.");
    return RTNORM;
  }
  wchar_t app[518];
  std::swprintf(app, sizeof app / sizeof app[0], L"%ls\\support\\navegador", root);
  acedArxLoad(app);
  return RTNORM;
}

void unloadCommands() {
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
  if (stack) stack->removeGroup(L"KVMORIX");
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Never unlocked: the plug-in stays until the session ends.
      acrxRegisterAppMDIAware(appId);
      acutPrintf(L"\nKV_MorIX: Carregando KvInit");
      KVsetInstalacaoPath(true);
      break;
    case AcRx::kUnloadAppMsg:
      unloadCommands();
      break;
    case AcRx::kLoadDwgMsg:
      kTable.define();
      break;
    case AcRx::kInvkSubrMsg:
      kTable.invoke();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
