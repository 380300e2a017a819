#pragma once
// The object library's reactors: the database reactor keeps the links between members right
// when members enter a drawing or are erased; the editor reactor warns of an automatic save
// that starts inside an AutoLISP evaluation of the suite.
#include "KvObjects18/KvObjectsExport.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"

class KVOBJECTS18_API KvAcDbDatabaseReactor : public AcDbDatabaseReactor {
 public:
  ~KvAcDbDatabaseReactor() override;
  // A member that enters a database (copy, paste, undone erase) starts without links.
  void objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
  void objectOpenedForModify(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
  void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
  // An erased member leaves the link lists of the members it was linked to.
  void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj,
                    Adesk::Boolean erased = true) override;
};

class KVOBJECTS18_API KvAcEditorReactor : public AcEditorReactor {
 public:
  KvAcEditorReactor() = default;
  ~KvAcEditorReactor() override;
  void beginSave(AcDbDatabase* db, const ACHAR* intendedName) override;
  void saveComplete(AcDbDatabase* db, const ACHAR* actualName) override;
  void beginClose(AcDbDatabase* db) override;
};
