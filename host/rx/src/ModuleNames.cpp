// Finding a module's file from the names the suite uses for it.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace {

const wchar_t* const kModuleFolders[] = {L"Support", L"Prototipo"};
const wchar_t kSuffix[] = L".arx";
const wchar_t kLibrarySuffix[] = L".so";

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isFile(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool hasSuffix(const std::wstring& name) {
  return name.size() >= 4 &&
         kvwin::equalNoCase(std::wstring_view(name).substr(name.size() - 4), kSuffix);
}

std::wstring trim(const std::wstring& s) {
  std::size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return {};
  std::size_t e = s.find_last_not_of(L" \t");
  return s.substr(b, e - b + 1);
}

std::wstring baseName(const std::wstring& name) {
  std::size_t i = name.size();
  while (i > 0 && !isSeparator(name[i - 1])) --i;
  return name.substr(i);
}

// The file of a Windows path, as given or with the suffix added.
std::string tryPath(const std::wstring& windowsPath) {
  std::string p = kvwin::hostPath(windowsPath);
  if (isFile(p)) return p;
  if (!hasSuffix(windowsPath)) {
    p = kvwin::hostPath(windowsPath + kSuffix);
    if (isFile(p)) return p;
    // A shared library of the suite (no entry point, like an extension library) goes by its
    // plain name too.
    p = kvwin::hostPath(windowsPath + kLibrarySuffix);
    if (isFile(p)) return p;
  }
  return {};
}

std::string tryModuleFolders(const std::wstring& fileName) {
  if (fileName.empty()) return {};
  for (const wchar_t* folder : kModuleFolders) {
    // A drive-less absolute path lies under the installation root.
    std::string p = tryPath(L"\\" + std::wstring(folder) + L"\\" + fileName);
    if (!p.empty()) return p;
  }
  return {};
}

// The form names are compared in: lower case, backslashes, relative to the root when under
// it, no leading separator, no suffix.
std::wstring comparable(const std::wstring& name, const std::wstring& rootKey) {
  std::wstring s = kvwin::toLower(trim(name));
  for (wchar_t& c : s)
    if (c == L'/') c = L'\\';
  if (!rootKey.empty() && s.size() > rootKey.size() && s.compare(0, rootKey.size(), rootKey) == 0 &&
      s[rootKey.size()] == L'\\')
    s.erase(0, rootKey.size());
  std::size_t lead = s.find_first_not_of(L'\\');
  s.erase(0, lead == std::wstring::npos ? s.size() : lead);
  if (hasSuffix(s)) s.resize(s.size() - 4);
  return s;
}

using AliasTable = std::vector<std::pair<std::wstring, std::wstring>>;  // name, deliverable

// Read at each use: the table is small, and it is consulted only for names that are no file.
AliasTable aliasTable() {
  AliasTable table;
  std::string file = kvwin::hostPath(L"\\Support\\ModuleAliases.txt");
  if (!isFile(file)) return table;
  std::optional<std::vector<std::wstring>> lines = kvwin::readTextFile(file);
  if (!lines) {
    kvrx::message(L"The module alias table " + kvwin::fromUtf8(file) + L" cannot be read.");
    return table;
  }
  for (std::size_t i = 0; i < lines->size(); ++i) {
    std::wstring line = trim((*lines)[i]);
    if (line.empty() || line[0] == L';' || line[0] == L'#') continue;
    std::size_t eq = line.find(L'=');
    std::wstring name = eq == std::wstring::npos ? L"" : trim(line.substr(0, eq));
    std::wstring target = eq == std::wstring::npos ? L"" : trim(line.substr(eq + 1));
    if (name.empty() || target.empty()) {
      kvrx::message(kvwin::fromUtf8(file) + L":" + std::to_wstring(i + 1) +
                    L": not a \"name = deliverable\" line; ignored.");
      continue;
    }
    table.emplace_back(name, target);
  }
  return table;
}

std::string resolveDeliverable(const std::wstring& target) {
  if (baseName(target) == target) return tryModuleFolders(target);
  // "Folder\File" is relative to the root; "\..." and host paths are taken as they are.
  return tryPath(isSeparator(target[0]) ? target : L"\\" + target);
}

std::string tryAliases(const std::wstring& name) {
  AliasTable table = aliasTable();
  if (table.empty()) return {};
  std::wstring rootKey = comparable(kvwin::fromUtf8(kvwin::installRoot()), L"");
  rootKey.insert(0, L"\\");  // a host path starts with a separator, which comparable drops
  std::wstring whole = comparable(name, rootKey);
  std::wstring file = comparable(baseName(name), L"");
  for (const std::wstring* wanted : {&whole, &file}) {
    for (const auto& [alias, target] : table) {
      if (comparable(alias, L"") != *wanted) continue;
      std::string p = resolveDeliverable(target);
      if (p.empty())
        kvrx::message(L"Module alias \"" + alias + L"\" names \"" + target +
                      L"\", which is not found.");
      return p;
    }
  }
  return {};
}

}  // namespace

namespace kvrx {

std::string resolveModule(const ACHAR* name) {
  if (!name) return {};
  std::wstring wanted = trim(name);
  if (wanted.empty()) return {};
  std::string p = tryPath(wanted);
  if (p.empty()) p = tryModuleFolders(baseName(wanted));
  if (p.empty()) p = tryAliases(wanted);
  return p;
}

}  // namespace kvrx
