#pragma once
// One named section of an INI-style settings file, held as parallel lists of variable
// names and values.
//
// Format: a header line "[name]", then one "name=value" line per variable, ended by an
// empty line, a line starting with "[" or the end of the file. Files are 8-bit code page
// 1252 text with CR LF line ends (read and written in the C runtime's text mode); reading
// also takes LF or CR alone and a UTF-8 or UTF-16 byte-order mark. A line may hold up to
// 32767 characters.
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "KV_MorIX/KvMorixExport.h"
#include "KV_MorIX/KvString.h"

class KV_MORIX_API KvConfigSection {
 public:
  KvConfigSection();
  KvConfigSection(const wchar_t* name);
  KvConfigSection(const KvString& name);
  KvConfigSection(const KvConfigSection& other);
  virtual ~KvConfigSection();
  KvConfigSection& operator=(const KvConfigSection& other);

  const KvString& name() const { return m_name; }
  void setName(const wchar_t* name) { m_name = name; }

  // Reads this section from the file: 1 when its header line was found (the header is
  // matched with case, anywhere in a line), 0 when it was not or the file cannot be opened.
  // Loading does not clear the lists: variables the file has replace those in memory.
  int Load(const wchar_t* path);
  // From an already open file, from its current position.
  int Load(FILE* file);
  int Load(const wchar_t* path, const wchar_t* section);
  int Load(FILE* file, const wchar_t* section);

  // Creates or truncates the file and writes this section only: 1, or 0 when the file
  // cannot be created or written.
  int Save(const wchar_t* path) const;
  // Writes the section at the file's position: 1, or 0 when the write fails.
  int Save(FILE* file) const;

  // Rewrites this section inside the file, keeping every other line as it was (the header
  // is found without regard to case; the section is appended when the file has none). The
  // new file is written aside and then put in place, so a failure leaves the old one whole.
  // 1 on success, 0 otherwise; a missing file is created with Save and also answers 0.
  int OverWrite(const wchar_t* path) const;

  // What kept the last Load or OverWrite from reading the whole file ("PATH, linha N: mais de
  // 32767 caracteres"), or the empty text. Load keeps the variables read before the
  // line; OverWrite then leaves the file as it was and answers 0.
  const KvString& readProblem() const { return m_readProblem; }

  unsigned long length() const;

  // 1 and the value when the name is present, else 0 with the output unchanged.
  int getVar(const KvString& name, KvString& value) const;
  int getVar(const KvString& name, double& value) const;
  int getVar(const KvString& name, int& value) const;
  // true when the value reads as a number other than 0.
  int getVar(const KvString& name, bool& value) const;
  int getVar(unsigned long index, KvString& value) const;
  // The value, or the empty text when the name is absent.
  KvString getVar(const KvString& name) const;
  KvString getVar(const wchar_t* name) const;
  int getVarName(unsigned long index, KvString& name) const;

  // Replaces the value of a present name (1) or appends the pair (0).
  int setVar(const wchar_t* name, const wchar_t* value);
  int setVar(KvString& name, KvString& value);
  // Appends without looking for the name; answers the new index.
  unsigned long appendVar(const KvString& name, const KvString& value);
  int findVar(const KvString& name, unsigned long& index) const;
  // 1, or 0 (nothing removed) for an index out of range or an absent name.
  int RemoveVar(unsigned long index);
  int RemoveVar(const KvString& name);

  const KvStringList& varNamesList() const;
  const KvStringList& varValuesList() const;
  void SetLists(const KvStringList& names, const KvStringList& values);

 private:
  KvString m_name;
  KvStringList m_names;
  KvStringList m_values;
  mutable KvString m_readProblem;
  // The first index of each name, made at the first look-up and kept up to date by the
  // changes that append; dropped by those that move entries. A section of n variables then
  // answers n look-ups in time linear in n.
  class Index;
  Index& index() const;
  mutable std::unique_ptr<Index> m_index;
};

// A file name, kept for the callers that pass one around.
class KV_MORIX_API KvConfigFile {
 public:
  KvConfigFile();
  KvConfigFile(const KvString& fileName);
  KvConfigFile(const KvConfigFile& other);
  virtual ~KvConfigFile();
  KvConfigFile& operator=(const KvConfigFile& other);

 private:
  KvString m_fileName;
};
