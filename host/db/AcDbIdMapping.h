#pragma once
// The id map of a deep or wblock clone (each source id with its copy), and the audit
// report.
#include <vector>

#include "db/AcDbObject.h"

class KVDB_API AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key),
        m_value(value),
        m_cloned(isCloned),
        m_primary(isPrimary),
        m_ownerXlated(isOwnerXlated) {}

  AcDbObjectId key() const { return m_key; }
  AcDbObjectId value() const { return m_value; }
  bool isCloned() const { return m_cloned; }
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }
  void setKey(AcDbObjectId key) { m_key = key; }
  void setValue(AcDbObjectId value) { m_value = value; }
  void setIsCloned(bool isCloned) { m_cloned = isCloned; }
  void setIsPrimary(bool isPrimary) { m_primary = isPrimary; }
  void setIsOwnerXlated(bool ownerXlated) { m_ownerXlated = ownerXlated; }

 private:
  AcDbObjectId m_key;
  AcDbObjectId m_value;
  bool m_cloned = false;
  bool m_primary = false;
  bool m_ownerXlated = true;
};

class AcDbIdMappingIter;

class KVDB_API AcDbIdMapping : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbIdMapping);
  AcDbIdMapping();
  ~AcDbIdMapping() override;

  // Adds or replaces the pair of its key.
  Acad::ErrorStatus assign(const AcDbIdPair& pair);
  // Fills the pair's value (and flags) for its key; false when the key is not mapped.
  bool compute(AcDbIdPair& pair) const;
  bool change(const AcDbIdPair& pair);
  bool del(AcDbObjectId key);

  Acad::ErrorStatus destDb(AcDbDatabase*& db) const;
  Acad::ErrorStatus setDestDb(AcDbDatabase* db);
  Acad::ErrorStatus origDb(AcDbDatabase*& db) const;
  AcDb::DeepCloneType deepCloneContext() const { return m_context; }
  AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }

  // The pairs in the order they were assigned.
  const std::vector<AcDbIdPair>& pairs() const { return m_pairs; }

 private:
  friend struct CloneAccess;
  std::vector<AcDbIdPair> m_pairs;
  AcDbDatabase* m_dest = nullptr;
  AcDbDatabase* m_orig = nullptr;
  AcDb::DeepCloneType m_context = AcDb::kDcCopy;
  AcDb::DuplicateRecordCloning m_drc = AcDb::kDrcIgnore;
};

class KVDB_API AcDbIdMappingIter {
 public:
  explicit AcDbIdMappingIter(const AcDbIdMapping& mapping) : m_mapping(mapping) {}
  Acad::ErrorStatus iterateOn(const AcDbIdMapping&) {
    m_index = 0;
    return Acad::eOk;
  }
  void start() { m_index = 0; }
  bool getMap(AcDbIdPair& pair) {
    if (done()) return false;
    pair = m_mapping.pairs()[m_index];
    return true;
  }
  bool next() {
    ++m_index;
    return !done();
  }
  bool done() const { return m_index >= m_mapping.pairs().size(); }

 private:
  const AcDbIdMapping& m_mapping;
  size_t m_index = 0;
};

// Marks every object in the array as in flux during a clone (kept for the platform's API).
KVDB_API Acad::ErrorStatus acdbSetObjectIdsInFlux(const AcDbObjectIdArray& objIds);

// What an audit found and fixed. Objects report each error with printError and count it
// with errorsFound / errorsFixed.
class KVDB_API AcDbAuditInfo {
 public:
  AcDbAuditInfo() = default;
  virtual ~AcDbAuditInfo();

  bool fixErrors() const { return m_fix; }
  void fixErrors(bool fix) { m_fix = fix; }
  void setFixErrors(bool fix) { m_fix = fix; }
  int numErrors() const { return m_found; }
  int numFixes() const { return m_fixed; }
  void errorsFound(int count) { m_found += count; }
  void errorsFixed(int count) { m_fixed += count; }
  // One line of the report: the object's name, its value, what is expected and the default.
  void printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation,
                  const ACHAR* defaultValue);
  void printError(const AcDbObject* pObj, const ACHAR* value, const ACHAR* validation,
                  const ACHAR* defaultValue);
  const std::vector<std::wstring>& report() const { return m_report; }
  // The entities a database audit went through.
  int numEntities() const { return m_entities; }
  void incNumEntities() { ++m_entities; }
  void resetNumEntities() { m_entities = 0; }

 private:
  bool m_fix = false;
  int m_entities = 0;
  int m_found = 0;
  int m_fixed = 0;
  std::vector<std::wstring> m_report;
};
