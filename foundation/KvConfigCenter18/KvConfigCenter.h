#pragma once
// The cache of configuration sections kept in the files "<root>\Config\<profile>\<file>.cfg"
// (root: RUVADID2010; profile: "Default"). A caller opens a section by file and section
// name, reads and writes values in it and closes it; a changed section is written back
// into its file at close, the rest of the file kept.
//
// A section handle is the address of its cache entry: valid until the centre is destroyed.
#include <vector>

#include "KvConfigCenter18/KvConfigExport.h"

namespace KvConfig {
enum ErrorStatus {
  eOk = 0,
  eAlreadyOpen = 2,     // the section is open already
  eNoSection = 3,       // no (or an unknown) section handle
  eNoConfigCenter = 4,  // the data filer has no centre
  eVarNotFound = 5,     // the variable is absent
  eBufferTooSmall = 6,  // the value and its terminator do not fit the caller's buffer
  eFileError = 7,       // the folder or the file could not be written; the change is kept
};
}  // namespace KvConfig

class KvCfgSection;

class KV_CONFIGCENTER_API KvConfigCenter {
 public:
  KvConfigCenter();
  KvConfigCenter(const KvConfigCenter& other);
  KvConfigCenter& operator=(const KvConfigCenter& other);
  // Frees the cache; writes nothing.
  virtual ~KvConfigCenter();

  // Opens the entry of that file and section (names compared with case), loading the file's
  // values over those in memory; a missing file or section just leaves it as it is. A file
  // that reads only in part (a line too long, a NUL) is told in a message box with its line.
  // eAlreadyOpen (handle not set) when the entry is open.
  KvConfig::ErrorStatus openSection(void*& handle, const wchar_t* file, const wchar_t* section);
  // Writes the section back when it changed (creating the Config and profile folders) and
  // closes it. eFileError when that fails: the section stays marked changed, so the next
  // close tries again. A file that reads only in part is not written over: the user is told
  // which file and line, and the answer is eFileError.
  KvConfig::ErrorStatus closeSection(void* handle);

  // Sets the variable in memory and marks the section changed (whether open or not).
  KvConfig::ErrorStatus writeValue(void* handle, const wchar_t* name, const wchar_t* value);
  // Decimal text, as a signed 32-bit number.
  KvConfig::ErrorStatus writeValue(void* handle, const wchar_t* name, int value);
  KvConfig::ErrorStatus writeValue(void* handle, const wchar_t* name, unsigned int value);
  // "%f": six decimals, no exponent.
  KvConfig::ErrorStatus writeValue(void* handle, const wchar_t* name, double value);

  // Copies the value (the empty text when the name is absent) when size is 0 (buffer not
  // measured) or the value and its terminator fit size characters; else eBufferTooSmall
  // with the buffer unchanged.
  KvConfig::ErrorStatus readValue(void* handle, const wchar_t* name, wchar_t* buffer, int size);
  // _wtoi / _wtof of the value; eVarNotFound (output unchanged) when absent.
  KvConfig::ErrorStatus readValue(void* handle, const wchar_t* name, int& value);
  KvConfig::ErrorStatus readValue(void* handle, const wchar_t* name, unsigned int& value);
  KvConfig::ErrorStatus readValue(void* handle, const wchar_t* name, double& value);
  // A new copy of the value (free it with delete[]); eVarNotFound with the pointer unchanged.
  KvConfig::ErrorStatus copyValue(void* handle, const wchar_t* name, wchar_t*& copy);

  // Null, which stands for the profile "Default".
  const wchar_t* curProfileName() const;

 private:
  KvCfgSection* entry(void* handle) const;
  void clear();

  std::vector<KvCfgSection*> m_cache;
  wchar_t* m_profileName;
};
