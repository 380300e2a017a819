#pragma once
// Dictionaries: named references to objects they own (the named object dictionary,
// extension dictionaries, the layout dictionary). Entries iterate in name order, names
// compared without regard to case.
#include <map>

#include "db/AcDbObject.h"

class AcDbDictionaryIterator;

class KVDB_API AcDbDictionary : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDictionary);
  AcDbDictionary();
  ~AcDbDictionary() override;

  // eKeyNotFound for an unknown name; an erased entry is not found.
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& entryId) const;
  Acad::ErrorStatus nameAt(AcDbObjectId objId, ACHAR*& name) const;
  Acad::ErrorStatus nameAt(AcDbObjectId objId, AcString& name) const;
  bool has(const ACHAR* entryName) const;
  bool has(AcDbObjectId objId) const;
  Adesk::UInt32 numEntries() const;

  // Removing gives up ownership: the object stays in the database with a null owner.
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
  Acad::ErrorStatus remove(AcDbObjectId objId);
  Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

  // Adds newValue (a new object, added to the dictionary's database, or one already there)
  // under the name, owned by the dictionary. An entry of that name is replaced; the object
  // it held is erased.
  Acad::ErrorStatus setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId);

  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool doIt);
  AcDb::DuplicateRecordCloning mergeStyle() const override;
  void setMergeStyle(AcDb::DuplicateRecordCloning style);

  // Iterates in name order; erased entries are skipped.
  AcDbDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictSorted) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
  // Entries that name no object are removed.
  Acad::ErrorStatus audit(AcDbAuditInfo* pAuditInfo) override;

 private:
  struct Entry {
    AcString name;
    AcDbObjectId id;
  };
  // Keyed by the folded name.
  std::map<std::wstring, Entry> m_entries;
  bool m_hard = false;
  AcDb::DuplicateRecordCloning m_mergeStyle = AcDb::kDrcIgnore;
  friend class AcDbDictionaryIterator;
  friend struct DictionaryAccess;
  friend struct DictionaryFields;
};

class KVDB_API AcDbDictionaryIterator {
 public:
  ~AcDbDictionaryIterator();
  const ACHAR* name() const;
  Acad::ErrorStatus getObject(AcDbObject*& pObject, AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId objectId() const;
  bool done() const;
  bool next();
  bool seek(AcDbObjectId id);

 private:
  friend class AcDbDictionary;
  struct Item {
    AcString name;
    AcDbObjectId id;
  };
  explicit AcDbDictionaryIterator(std::vector<Item> items) : m_items(std::move(items)) {}
  std::vector<Item> m_items;
  size_t m_index = 0;
};
