#pragma once
// Documents: each open drawing with its database, the document manager that knows them and
// which one is current, and the reactors told of documents and of the editor's work.
#include <algorithm>
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "ed/EdExport.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxObject.h"
#include "win/WinTypes.h"

class AcDbDatabase;
class AcDbIdMapping;
class AcApDocument;
class AcEdInputPointManager;
using AcDbVoidPtrArray = AcArray<void*>;

namespace AcAp {

// Lock modes, as bits.
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x08,
  kRead = 0x10,
  kXWrite = 0x20,
};

}  // namespace AcAp

class KVED_API AcApDocument : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocument);

  ~AcApDocument() override;

  AcDbDatabase* database() const { return database_; }
  // The drawing's file as it was opened or saved; a new drawing is "Drawing1.dwg" (numbered
  // in the session) until it is saved.
  const ACHAR* fileName() const { return fileName_.c_str(); }
  // The file name without folder.
  const ACHAR* docTitle() const { return title_.c_str(); }
  // False for a new drawing never saved.
  bool isTitled() const { return titled_; }
  bool isReadOnly() const { return readOnly_; }

  // The strongest lock held now (kNotLocked when none); with includeMyLocks false the locks
  // taken by the running command are not counted.
  AcAp::DocLockMode lockMode(bool includeMyLocks = true) const;
  AcAp::DocLockMode myLockMode() const;
  // True when no command is running in this document.
  bool isQuiescent() const;
  // The document's point monitors (made when first asked for, kept while the document is).
  AcEdInputPointManager* inputPointManager() const;

  // Host side.
  int lockCount() const { return static_cast<int>(locks_.size()); }

 private:
  AcApDocument(AcDbDatabase* db, const std::wstring& fileName, const std::wstring& title,
               bool ownsDatabase);
  friend class AcApDocManager;

  AcDbDatabase* database_ = nullptr;
  bool ownsDatabase_ = false;
  std::wstring fileName_;
  std::wstring title_;
  bool titled_ = false;
  bool readOnly_ = false;
  struct Lock {
    AcAp::DocLockMode mode;
    bool byCommand;
  };
  std::vector<Lock> locks_;
};

class KVED_API AcApDocumentIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocumentIterator);

  bool done() const;
  void step();
  AcApDocument* document() const;

 private:
  explicit AcApDocumentIterator(std::vector<AcApDocument*> docs) : docs_(std::move(docs)) {}
  friend class AcApDocManager;
  std::vector<AcApDocument*> docs_;
  std::size_t pos_ = 0;
};

// Told of documents coming and going and of the current one changing. Every method does
// nothing by default.
class KVED_API AcApDocManagerReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);

  virtual void documentCreateStarted(AcApDocument* doc);
  virtual void documentCreated(AcApDocument* doc);
  virtual void documentToBeDestroyed(AcApDocument* doc);
  virtual void documentDestroyed(const ACHAR* fileName);
  virtual void documentCreateCanceled(AcApDocument* doc);
  virtual void documentLockModeWillChange(AcApDocument* doc, AcAp::DocLockMode myCurrentMode,
                                          AcAp::DocLockMode myNewMode,
                                          AcAp::DocLockMode currentMode,
                                          const ACHAR* globalCmdName);
  virtual void documentLockModeChangeVetoed(AcApDocument* doc, const ACHAR* globalCmdName);
  virtual void documentLockModeChanged(AcApDocument* doc, AcAp::DocLockMode myPreviousMode,
                                       AcAp::DocLockMode myCurrentMode,
                                       AcAp::DocLockMode currentMode, const ACHAR* globalCmdName);
  virtual void documentBecameCurrent(AcApDocument* doc);
  virtual void documentToBeActivated(AcApDocument* doc);
  virtual void documentToBeDeactivated(AcApDocument* doc);
  virtual void documentActivationModified(bool newValue);
  virtual void documentActivated(AcApDocument* doc);

 protected:
  AcApDocManagerReactor() = default;
};

class KVED_API AcApDocManager : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcApDocManager);

  AcApDocManager();
  ~AcApDocManager() override;

  // The document commands work on; without a window it is also the active one.
  AcApDocument* curDocument() const;
  AcApDocument* mdiActiveDocument() const;
  // The document of a database, or null.
  AcApDocument* document(const AcDbDatabase* db) const;
  int documentCount() const;
  // True when no command runs in the current document.
  bool isQuiescent() const;
  bool isApplicationContext() const { return false; }

  // Locks nest: each lockDocument is undone by one unlockDocument. eInvalidInput for a document
  // not open; unlockDocument answers eNotApplicable when the document holds no lock.
  Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite,
                                 const ACHAR* globalCmdName = nullptr,
                                 const ACHAR* localCmdName = nullptr, bool prompt = true);
  Acad::ErrorStatus unlockDocument(AcApDocument* doc);

  // eInvalidInput for a document not open. Activating also makes the document current.
  Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone,
                                   bool activate = false);
  Acad::ErrorStatus activateDocument(AcApDocument* doc, bool passScript = false);

  // Over the documents open now, oldest first; the caller deletes it.
  AcApDocumentIterator* newAcApDocumentIterator();

  void addReactor(AcApDocManagerReactor* reactor);
  void removeReactor(AcApDocManagerReactor* reactor);

  // The module whose resources dialogs load from; pops restore the one before.
  void pushResourceHandle(HINSTANCE resourceHandle);
  void pushAcadResourceHandle();
  void popResourceHandle();
  HINSTANCE currentResourceHandle() const;

  // Host side: a document is opened on a database (owned by the document when ownsDatabase),
  // made current, and every loaded module gets kLoadDwgMsg for it. A null or empty file name
  // makes a new untitled drawing.
  AcApDocument* openDocument(AcDbDatabase* db, const ACHAR* fileName, bool ownsDatabase);
  // Modules get kUnloadDwgMsg while it is current; then it is destroyed and the document
  // opened before it becomes current. eInvalidInput for a document not open.
  Acad::ErrorStatus closeDocument(AcApDocument* doc);
  void closeAllDocuments();
  // Host side: the document now has this file (after a save under a new name).
  void setFileName(AcApDocument* doc, const ACHAR* fileName);

 private:
  struct Impl;
  Impl* impl_;
};

namespace kved {
KVED_API AcApDocManager* docManager();
}  // namespace kved

#define acDocManager (::kved::docManager())

// The current document (null when none is open).
inline AcApDocument* curDoc() { return acDocManager->curDocument(); }

// Told of the editor's work: commands, AutoLISP, saves, closes and wblocks. Every method does
// nothing by default.
class KVED_API AcEditorReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEditorReactor);

  virtual void unknownCommand(const ACHAR* cmdStr, AcDbVoidPtrArray* al);
  virtual void commandWillStart(const ACHAR* cmdStr);
  virtual void commandEnded(const ACHAR* cmdStr);
  virtual void commandCancelled(const ACHAR* cmdStr);
  virtual void commandFailed(const ACHAR* cmdStr);

  virtual void lispWillStart(const ACHAR* firstLine);
  virtual void lispEnded();
  virtual void lispCancelled();

  virtual void beginDwgOpen(ACHAR* filename);
  virtual void endDwgOpen(const ACHAR* filename, AcDbDatabase* db);
  virtual void beginSave(AcDbDatabase* db, const ACHAR* intendedName);
  virtual void saveComplete(AcDbDatabase* db, const ACHAR* actualName);
  virtual void abortSave(AcDbDatabase* db);
  virtual void beginClose(AcDbDatabase* db);

  virtual void beginDxfIn(AcDbDatabase* db);
  virtual void dxfInComplete(AcDbDatabase* db);
  virtual void beginDxfOut(AcDbDatabase* db);
  virtual void dxfOutComplete(AcDbDatabase* db);

  virtual void beginWblock(AcDbDatabase* to, AcDbDatabase* from,
                           const AcGePoint3d*& insertionPoint);
  virtual void beginWblock(AcDbDatabase* to, AcDbDatabase* from, AcDbObjectId blockId);
  virtual void beginWblock(AcDbDatabase* to, AcDbDatabase* from);
  virtual void otherWblock(AcDbDatabase* to, AcDbIdMapping& idMap, AcDbDatabase* from);
  virtual void abortWblock(AcDbDatabase* to);
  virtual void endWblock(AcDbDatabase* to);

  virtual void sysVarWillChange(const ACHAR* varName);
  virtual void sysVarChanged(const ACHAR* varName, Adesk::Boolean success);

 protected:
  AcEditorReactor() = default;
};

// The "AcEditor" service of the system registry: reactors hang on it.
class KVED_API AcEditor : public AcRxService {
 public:
  ACRX_DECLARE_MEMBERS(AcEditor);

  void addReactor(AcEditorReactor* reactor);
  void removeReactor(AcEditorReactor* reactor);

  // Host side: calls fn on every reactor (a copy of the list, so a reactor may remove itself).
  template <typename Fn>
  void notify(Fn fn) const {
    std::vector<AcEditorReactor*> copy = reactors_;
    for (AcEditorReactor* r : copy)
      if (std::find(reactors_.begin(), reactors_.end(), r) != reactors_.end()) fn(r);
  }

 private:
  std::vector<AcEditorReactor*> reactors_;
};

namespace kved {
KVED_API AcEditor* editor();
}  // namespace kved

#define acedEditor (::kved::editor())
