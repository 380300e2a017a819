/*
 * Carries the Windows module calls over to the host's dynamic loader. LoadLibraryA widens its name
 * and goes through LoadLibraryW, which has modulePath find an existing file before dlopen is
 * called. The HMODULE handed out is the dlopen handle itself, so GetProcAddress and FreeLibrary
 * cast it straight back.
 */
#include "win/Modules.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/Resources.h"

namespace kvwin {
namespace {

bool isFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only s is lowered, so tail must be given in lower case.
bool endsWithNoCase(const std::wstring& s, const std::wstring& tail) {
  return s.size() >= tail.size() && toLower(s.substr(s.size() - tail.size())) == tail;
}

// The spellings a Windows module name may have here, in the order tried.
std::vector<std::wstring> spellings(const std::wstring& name) {
  std::size_t slash = name.find_last_of(L"\\/");
  std::size_t dot = name.rfind(L'.');
  // A dot inside a folder name is no extension: "a.b\tool" still gets .so and .arx added, while
  // "tool.dll" has its ending replaced and "tool.arx" is tried only as it stands.
  bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
  std::vector<std::wstring> out{name};
  const bool dll = endsWithNoCase(name, L".dll");
  if (dll || !hasExtension) {
    const std::wstring base = dll ? name.substr(0, name.size() - 4) : name;
    out.push_back(base + L".so");
    out.push_back(base + L".arx");
  }
  return out;
}

}  // namespace

std::string modulePath(const std::wstring& fileName) {
  if (fileName.empty()) return {};
  const bool bare = fileName.find_first_of(L"\\/:") == std::wstring::npos;
  std::vector<std::wstring> folders{L""};
  // Only a name without folder or drive is also looked for in Support, after every spelling has
  // failed against the current directory.
  if (bare && !installRoot().empty()) folders.push_back(fromUtf8(installRoot()) + L"\\Support\\");
  for (const std::wstring& folder : folders)
    for (const std::wstring& name : spellings(fileName)) {
      std::string path = hostPath(folder + name);
      if (isFile(path)) return path;
    }
  return {};
}

}  // namespace kvwin

HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (fileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string path = kvwin::modulePath(fileName);
  void* handle = path.empty() ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HMODULE>(handle);
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string_view bytes(fileName);
  std::wstring wide = kvwin::isValidUtf8(bytes) ? kvwin::fromUtf8(bytes) : kvwin::fromCp1252(bytes);
  return LoadLibraryW(wide.c_str());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  void* handle = reinterpret_cast<void*>(module);
  void* sym = handle && procName ? ::dlsym(handle, procName) : nullptr;
  // dlsym also finds the exports of the libraries the module links to; Windows does not.
  Dl_info info{};
  // dladdr names the file that holds the symbol and the link map names the module's own file; a
  // symbol is kept only when both lookups succeed and the names are equal.
  struct link_map* map = nullptr;
  if (sym && (!::dladdr(sym, &info) || ::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map ||
              !info.dli_fname || !map->l_name || std::strcmp(info.dli_fname, map->l_name) != 0))
    sym = nullptr;
  if (sym == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return ::dlclose(reinterpret_cast<void*>(module)) == 0 ? TRUE : FALSE;
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module) {
  // A name is accepted only with the FROM_ADDRESS flag, where the pointer is an address inside a
  // module and not text.
  if (!module || (moduleName && !(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = kvwin::moduleOf(moduleName);
  return *module ? TRUE : FALSE;
}
