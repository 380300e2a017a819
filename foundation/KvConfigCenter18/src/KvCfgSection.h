/*
 * Holds one section's values together with the names that identify it and its open and changed
 * state.
 */
#pragma once
// One entry of the configuration centre's cache.
#include "KV_MorIX/KvConfigSection.h"
#include "KV_MorIX/KvString.h"

class KvCfgSection {
 public:
  // Independent bits: an entry may be closed and still changed.
  enum Flags : unsigned int { kOpen = 1, kChanged = 2 };

  KvCfgSection(const wchar_t* file, const wchar_t* section)
      : flags(0),
        fileName(kvStrDup(file ? file : L"")),
        sectionName(kvStrDup(section ? section : L"")),
        section(sectionName) {}
  // The flags are copied too, so the copy of an open entry is open.
  KvCfgSection(const KvCfgSection& other)
      : flags(other.flags),
        fileName(kvStrDup(other.fileName)),
        sectionName(kvStrDup(other.sectionName)),
        section(other.section) {}
  KvCfgSection& operator=(const KvCfgSection&) = delete;
  virtual ~KvCfgSection() {
    delete[] fileName;
    delete[] sectionName;
  }

  unsigned int flags;
  wchar_t* fileName;  // without folder and without ".cfg"
  wchar_t* sectionName;
  // Must stay declared after sectionName: members are initialised in declaration order and the
  // constructor builds this from that pointer.
  KvConfigSection section;
};
