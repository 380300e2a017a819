/*
 * Keeps configuration sections in memory and moves them to and from files under the installation
 * root. Opening finds or creates the entry for a file and section, loads the file over it and
 * returns the entry's address as the handle. Reads and writes then touch memory only, a write
 * setting the changed mark. Closing is the one step that writes to disk, and only for a marked
 * entry. Each operation on a handle first looks it up in the cache.
 */
#include "KvConfigCenter18/KvConfigCenter.h"

#include <cwchar>

#include "KV_MorIX/KvString.h"
#include "KvCfgSection.h"
#include "win/MessageBox.h"
#include "win/win.h"

namespace {

const wchar_t* const kDefaultProfile = L"Default";

// The installation root, or null when RUVADID2010 is not set.
const wchar_t* installationRoot() {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  // A variable that is set but empty counts as no root.
  return root && *root ? root : nullptr;
}

// "<root>\Config\<profile>\<file>.cfg"; false when there is no root or the path would not
// fit MAX_PATH.
bool sectionFilePath(const wchar_t* profile, const KvCfgSection& entry, KvString& path) {
  const wchar_t* root = installationRoot();
  if (!root) return false;
  path = KvString(root) + L"\\Config\\" + profile + L"\\" + entry.fileName + L".cfg";
  // Strictly less, because MAX_PATH includes the terminator.
  return path.length() < MAX_PATH;
}

bool isFolder(const wchar_t* path) {
  DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates the folder unless it is there already; true when it exists afterwards.
bool ensureFolder(const wchar_t* path) {
  // Creation also fails when the folder is already there, so the attributes decide; a plain file
  // of that name still counts as failure. Only the last level is created, so parents must come
  // first.
  if (CreateDirectoryW(path, nullptr)) return true;
  return isFolder(path);
}

bool fileExists(const wchar_t* path) {
  DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file read only in part is told with its line: the values after it keep what memory
// holds, and the file is not written over, so that what the reader skipped is not lost.
void tellReadInPart(const KvString& problem, bool notWritten) {
  KvString text = KvString(L"Arquivo de configuração lido só em parte: ") + problem + L".";
  if (notWritten) text += L"\nAs alterações não foram gravadas; o arquivo ficou como estava.";
  MessageBoxW(nullptr, text, L"Configuração", MB_OK | MB_ICONWARNING);
}

}  // namespace

// Growth of the vector does not disturb handles, since they are addresses of the entries and not
// of the slots.
KvConfigCenter::KvConfigCenter() : m_profileName(nullptr) { m_cache.reserve(8); }

// Entries are duplicated with their flags, but at new addresses: a handle from the other centre is
// refused by this one.
KvConfigCenter::KvConfigCenter(const KvConfigCenter& other)
    : m_profileName(kvStrDup(other.m_profileName)) {
  for (KvCfgSection* entry : other.m_cache) m_cache.push_back(new KvCfgSection(*entry));
}

KvConfigCenter& KvConfigCenter::operator=(const KvConfigCenter& other) {
  // Without this test, clear() would free the very entries about to be copied.
  if (this == &other) return *this;
  // Handles given out before the assignment stop being valid here, and unsaved changes are
  // dropped.
  clear();
  m_profileName = kvStrDup(other.m_profileName);
  for (KvCfgSection* entry : other.m_cache) m_cache.push_back(new KvCfgSection(*entry));
  return *this;
}

KvConfigCenter::~KvConfigCenter() { clear(); }

void KvConfigCenter::clear() {
  for (KvCfgSection* entry : m_cache) delete entry;
  m_cache.clear();
  delete[] m_profileName;
  m_profileName = nullptr;
}

KvCfgSection* KvConfigCenter::entry(void* handle) const {
  // Only a handle this centre gave out is used: anything else is refused, not followed.
  for (KvCfgSection* candidate : m_cache)
    if (candidate == handle) return candidate;
  return nullptr;
}

const wchar_t* KvConfigCenter::curProfileName() const { return m_profileName; }

KvConfig::ErrorStatus KvConfigCenter::openSection(void*& handle, const wchar_t* file,
                                                  const wchar_t* section) {
  if (!file) file = L"";
  if (!section) section = L"";
  KvCfgSection* found = nullptr;
  for (KvCfgSection* candidate : m_cache)
    if (wcscmp(candidate->fileName, file) == 0 && wcscmp(candidate->sectionName, section) == 0) {
      found = candidate;
      break;
    }
  if (!found) {
    found = new KvCfgSection(file, section);
    m_cache.push_back(found);
  }
  // Tested before loading, so a second open cannot replace values the first user has changed but
  // not yet saved.
  if (found->flags & KvCfgSection::kOpen) return KvConfig::eAlreadyOpen;

  KvString path;
  // Without a usable path the section still opens, with whatever memory holds.
  if (sectionFilePath(m_profileName ? m_profileName : kDefaultProfile, *found, path)) {
    found->section.Load(path, section);
    if (found->section.readProblem().length()) tellReadInPart(found->section.readProblem(), false);
  }
  found->flags |= KvCfgSection::kOpen;
  handle = found;
  return KvConfig::eOk;
}

KvConfig::ErrorStatus KvConfigCenter::closeSection(void* handle) {
  KvCfgSection* section = entry(handle);
  if (!section) return KvConfig::eNoSection;
  KvConfig::ErrorStatus result = KvConfig::eOk;
  // An unchanged section closes without touching the disk.
  if (section->flags & KvCfgSection::kChanged) {
    const wchar_t* profile = m_profileName ? m_profileName : kDefaultProfile;
    const wchar_t* root = installationRoot();
    KvString path;
    bool written = false;
    if (root && sectionFilePath(profile, *section, path)) {
      KvString config = KvString(root) + L"\\Config";
      KvString profileFolder = config + L"\\" + profile;
      // Config has to exist before the profile folder can be created inside it.
      if (ensureFolder(config) && ensureFolder(profileFolder)) {
        // A new file is written whole; an existing one keeps its other sections. Rewriting
        // answers 0 for a file it had to create, so the two cases are told apart here.
        if (fileExists(path))
          written = section->section.OverWrite(path) == 1;
        else
          written = section->section.Save(path) == 1;
      }
    }
    if (written) {
      // The mark goes only after a successful write; otherwise the change would be forgotten while
      // the file still held the old values.
      section->flags &= ~KvCfgSection::kChanged;
    } else {
      result = KvConfig::eFileError;
      if (section->section.readProblem().length())
        tellReadInPart(section->section.readProblem(), true);
    }
  }
  // Closed even after a failure. The handle keeps working, because the lookup ignores the open
  // flag, so calling closeSection again retries the write.
  section->flags &= ~KvCfgSection::kOpen;
  return result;
}

KvConfig::ErrorStatus KvConfigCenter::writeValue(void* handle, const wchar_t* name,
                                                 const wchar_t* value) {
  KvCfgSection* section = entry(handle);
  if (!section) return KvConfig::eNoSection;
  if (!name) return KvConfig::eVarNotFound;
  // A null value is stored as the empty text, whereas a null name is refused above.
  section->section.setVar(name, value ? value : L"");
  section->flags |= KvCfgSection::kChanged;
  return KvConfig::eOk;
}

KvConfig::ErrorStatus KvConfigCenter::writeValue(void* handle, const wchar_t* name, int value) {
  // The cast selects the text overload; the temporary string lives until that call returns.
  return writeValue(handle, name, static_cast<const wchar_t*>(KvString(value)));
}

KvConfig::ErrorStatus KvConfigCenter::writeValue(void* handle, const wchar_t* name,
                                                 unsigned int value) {
  // Values above the signed range are stored as negatives: 4294967295 becomes -1, and the unsigned
  // readValue turns it back.
  return writeValue(handle, name, static_cast<int>(value));
}

KvConfig::ErrorStatus KvConfigCenter::writeValue(void* handle, const wchar_t* name, double value) {
  // "%f" of the largest doubles runs past 300 characters.
  wchar_t text[400];
  _snwprintf(text, 400, L"%f", value);
  // _snwprintf leaves out the terminator when the text fills the buffer.
  text[399] = 0;
  return writeValue(handle, name, text);
}

KvConfig::ErrorStatus KvConfigCenter::readValue(void* handle, const wchar_t* name, wchar_t* buffer,
                                                int size) {
  KvCfgSection* section = entry(handle);
  if (!section) return KvConfig::eNoSection;
  if (!buffer) return KvConfig::eBufferTooSmall;
  // An absent name is not told apart from an empty value here; both give the empty text and eOk.
  KvString value = name ? section->section.getVar(name) : KvString();
  // The terminator counts: a value of 3 characters needs size 4. With size 0 nothing is checked,
  // so the caller must guarantee the room.
  if (size != 0 && (size < 0 || value.length() + 1 > static_cast<unsigned long>(size)))
    return KvConfig::eBufferTooSmall;
  wmemcpy(buffer, value, value.length() + 1);
  return KvConfig::eOk;
}

KvConfig::ErrorStatus KvConfigCenter::readValue(void* handle, const wchar_t* name, int& value) {
  KvCfgSection* section = entry(handle);
  if (!section) return KvConfig::eNoSection;
  KvString text;
  // This form of getVar reports whether the name exists, which keeps an absent value distinct from
  // one that is empty.
  if (!name || !section->section.getVar(KvString(name), text)) return KvConfig::eVarNotFound;
  // Text that does not start with a number gives 0 and still eOk.
  value = _wtoi(text);
  return KvConfig::eOk;
}

KvConfig::ErrorStatus KvConfigCenter::readValue(void* handle, const wchar_t* name,
                                                unsigned int& value) {
  int signedValue = static_cast<int>(value);
  KvConfig::ErrorStatus result = readValue(handle, name, signedValue);
  // Assigned on success only, so the caller's default survives a missing variable.
  if (result == KvConfig::eOk) value = static_cast<unsigned int>(signedValue);
  return result;
}

KvConfig::ErrorStatus KvConfigCenter::readValue(void* handle, const wchar_t* name, double& value) {
  KvCfgSection* section = entry(handle);
  if (!section) return KvConfig::eNoSection;
  KvString text;
  if (!name || !section->section.getVar(KvString(name), text)) return KvConfig::eVarNotFound;
  value = _wtof(text);
  return KvConfig::eOk;
}

KvConfig::ErrorStatus KvConfigCenter::copyValue(void* handle, const wchar_t* name, wchar_t*& copy) {
  KvCfgSection* section = entry(handle);
  if (!section) return KvConfig::eNoSection;
  KvString text;
  if (!name || !section->section.getVar(KvString(name), text)) return KvConfig::eVarNotFound;
  // The caller's earlier pointer is replaced without being freed.
  copy = kvStrDup(text);
  return KvConfig::eOk;
}
