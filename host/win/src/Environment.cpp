/*
 * Gives the Windows environment calls on top of getenv, setenv and unsetenv, with names matched
 * without regard to case and text passed as UTF-8. Readers look up the real spelling with
 * actualName, and writers go through setVar. Both helpers expect gMutex to be held by the caller.
 * The mutex is not recursive, which is why _putenv leaves the locking to _wputenv. The command
 * line at the end is a separate text, not covered by that lock.
 */
#include "win/Environment.h"
#include "win/Process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "win/Codepage.h"

extern char** environ;

namespace {

std::mutex gMutex;
// Every value handed out stays alive, so earlier pointers never dangle.
std::map<std::wstring, std::list<std::wstring>> gValues;

// The name under which the variable is set (its own case), or "" when it is not.
std::string actualName(const std::string& name) {
  // The exact name wins; only when it is missing is environ searched, and there the first match
  // counts.
  if (std::getenv(name.c_str())) return name;
  std::wstring wanted = kvwin::fromUtf8(name);
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (!eq) continue;
    std::string n(*e, static_cast<std::size_t>(eq - *e));
    if (kvwin::equalNoCase(kvwin::fromUtf8(n), wanted)) return n;
  }
  return {};
}

// A '=' would end the name early in the "name=value" form of environ.
bool validName(const std::wstring& name) {
  return !name.empty() && name.find(L'=') == std::wstring::npos;
}

// Sets (or with a null value removes) the variable.
bool setVar(const std::wstring& name, const std::wstring* value) {
  if (!validName(name)) return false;
  std::string n = kvwin::toUtf8(name);
  std::string existing = actualName(n);
  // Reuses the spelling already present, so setting "Path" changes an existing PATH instead of
  // adding a second variable.
  if (!existing.empty()) n = existing;
  if (!value) return ::unsetenv(n.c_str()) == 0;
  return ::setenv(n.c_str(), kvwin::toUtf8(*value).c_str(), 1) == 0;
}

}  // namespace

wchar_t* _wgetenv(const wchar_t* name) {
  if (!name) return nullptr;
  std::lock_guard lock(gMutex);
  std::string n = actualName(kvwin::toUtf8(name));
  if (n.empty()) return nullptr;
  const char* v = std::getenv(n.c_str());
  if (!v) return nullptr;
  std::wstring value = kvwin::fromUtf8(v);
  auto& kept = gValues[kvwin::toUpper(name)];
  // Adds a string only when the value differs from the last one handed out. List nodes do not
  // move, so earlier pointers stay valid.
  if (kept.empty() || kept.back() != value) kept.push_back(value);
  return kept.back().data();
}

int _wputenv(const wchar_t* assignment) {
  if (!assignment) return -1;
  std::wstring a(assignment);
  std::size_t eq = a.find(L'=');
  // Splits at the first '=', so a value may itself contain one; an empty name is refused.
  if (eq == std::wstring::npos || eq == 0) return -1;
  std::wstring name = a.substr(0, eq), value = a.substr(eq + 1);
  std::lock_guard lock(gMutex);
  // An empty value removes the variable: "A=" deletes A. SetEnvironmentVariableW differs and
  // stores an empty value.
  return setVar(name, value.empty() ? nullptr : &value) ? 0 : -1;
}

int _putenv(const char* assignment) {
  if (!assignment) return -1;
  std::string_view a(assignment);
  return _wputenv((kvwin::isValidUtf8(a) ? kvwin::fromUtf8(a) : kvwin::fromCp1252(a)).c_str());
}

int _wputenv_s(const wchar_t* name, const wchar_t* value) {
  if (!name || !value) return EINVAL;
  std::wstring v(value);
  std::lock_guard lock(gMutex);
  return setVar(name, v.empty() ? nullptr : &v) ? 0 : EINVAL;
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring value;
  {
    std::lock_guard lock(gMutex);
    std::string n = actualName(kvwin::toUtf8(name));
    const char* v = n.empty() ? nullptr : std::getenv(n.c_str());
    if (!v) {
      SetLastError(ERROR_ENVVAR_NOT_FOUND);
      return 0;
    }
    value = kvwin::fromUtf8(v);
  }
  // Too small a buffer gets the size including the terminator, success the length without it. For
  // "abc", size 3 returns 4 and size 4 returns 3.
  if (!buffer || size <= value.size()) return static_cast<DWORD>(value.size() + 1);
  std::wmemcpy(buffer, value.c_str(), value.size() + 1);
  // An empty value also returns 0, so the cleared error code is what tells it from a missing
  // variable.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(value.size());
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
  if (!name || !validName(name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(gMutex);
  if (!value) {
    setVar(name, nullptr);
    return TRUE;
  }
  std::wstring v(value);
  if (!setVar(name, &v)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

namespace {
std::wstring& commandLineText() {
  static std::wstring text = L"kvhost";
  return text;
}
}  // namespace

// The pointer refers to the stored text itself and holds only until setCommandLine replaces it.
LPWSTR GetCommandLineW() { return commandLineText().data(); }

void kvwin::setCommandLine(const std::wstring& commandLine) { commandLineText() = commandLine; }
