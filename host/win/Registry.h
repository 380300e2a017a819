#pragma once
// A registry of keys and typed values kept in a text file of the host's state folder
// (registry.txt, or KVHOST_REGISTRY, or setRegistryFile), read on first use and written
// again after each change, through a temporary file and a rename.
//
// Key and value names are matched without regard to case and keep the case they were
// made with. Sizes are in bytes of this platform: a REG_SZ of n characters takes
// (n + 1) * sizeof(wchar_t). A line of the file that cannot be read is reported on stderr
// and kept, as a comment, when the file is written again.
#include <optional>
#include <string>
#include <vector>

#include "win/WinTypes.h"

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_EXECUTE = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

KVWIN_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
KVWIN_API LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass,
                               DWORD options, REGSAM access, LPSECURITY_ATTRIBUTES security,
                               PHKEY result, LPDWORD disposition);
KVWIN_API LONG RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
KVWIN_API LONG RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
// A null or empty name is the key's default value. With data null, only the type and size.
KVWIN_API LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD size);
KVWIN_API LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD size);
// nameSize: characters of the buffer in, of the name (without terminator) out.
KVWIN_API LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                             LPWSTR keyClass, LPDWORD classSize, LPFILETIME lastWrite);
KVWIN_API LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                             LPDWORD type, LPBYTE data, LPDWORD dataSize);
// Refused (ERROR_ACCESS_DENIED) for a key that has subkeys.
KVWIN_API LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
KVWIN_API LONG RegDeleteValueW(HKEY key, LPCWSTR name);
KVWIN_API LONG RegCloseKey(HKEY key);
KVWIN_API LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                                LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                                LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                                LPDWORD securityDescriptor, LPFILETIME lastWrite);

#define RegOpenKeyEx RegOpenKeyExW
#define RegCreateKeyEx RegCreateKeyExW
#define RegOpenKey RegOpenKeyW
#define RegCreateKey RegCreateKeyW
#define RegQueryValueEx RegQueryValueExW
#define RegSetValueEx RegSetValueExW
#define RegEnumKeyEx RegEnumKeyExW
#define RegEnumValue RegEnumValueW
#define RegDeleteKey RegDeleteKeyW
#define RegDeleteValue RegDeleteValueW
#define RegQueryInfoKey RegQueryInfoKeyW

namespace kvwin {

// Uses another file from now on (read on next use); "" returns to the default.
KVWIN_API void setRegistryFile(const std::string& hostFile);
// The file in use.
KVWIN_API std::string registryFile();

// The host's own access, by paths "SOFTWARE\Vendor\Product" under a root.
class KVWIN_API Registry {
 public:
  enum class Root { ClassesRoot, CurrentUser, LocalMachine, Users };

  static bool keyExists(Root root, const std::wstring& path);
  static std::vector<std::wstring> subKeys(Root root, const std::wstring& path);
  static std::vector<std::wstring> valueNames(Root root, const std::wstring& path);
  // REG_SZ and REG_EXPAND_SZ values (unexpanded).
  static std::optional<std::wstring> getString(Root root, const std::wstring& path,
                                               const std::wstring& name);
  static std::optional<DWORD> getDword(Root root, const std::wstring& path,
                                       const std::wstring& name);
  // Each makes the key (and its parents) when missing; false when the file could not be written.
  static bool setString(Root root, const std::wstring& path, const std::wstring& name,
                        const std::wstring& value, bool expand = false);
  static bool setDword(Root root, const std::wstring& path, const std::wstring& name, DWORD value);
  static bool deleteValue(Root root, const std::wstring& path, const std::wstring& name);
  // The key and everything below it.
  static bool deleteTree(Root root, const std::wstring& path);
  // Forgets what is in memory and reads the file again.
  static void reload();
};

}  // namespace kvwin
