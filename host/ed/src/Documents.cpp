/*
 * Keeps the list of open drawings, decides which one is current, and tells the registered reactors
 * about each change. A document enters through openDocument and leaves through closeDocument; both
 * go through Impl::makeCurrent, which also switches the working database, so the two stay in step.
 * Locks are stacked on each document, and the mode reported is the strongest one in the stack. The
 * manager and the editor are single objects built on first use, and the editor also passes the
 * database's save notices on to its own reactors.
 */
#include "ed/AcApDocument.h"

#include <algorithm>

#include "db/AcDbDatabase.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/src/DatabaseLink.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Resources.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocument, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocumentIterator, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManager, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEditorReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEditor, AcRxService)

namespace {

// The part after the last slash of either kind, so C:\work\plan.dwg gives plan.dwg. A name without
// a slash comes back whole, which is how the generated drawing names become their own titles.
std::wstring titleOf(const std::wstring& fileName) {
  std::size_t slash = fileName.find_last_of(L"\\/");
  return slash == std::wstring::npos ? fileName : fileName.substr(slash + 1);
}

// The strongest mode among the bits; kNotLocked when none is set.
AcAp::DocLockMode strongest(int bits) {
  // The list order is the ranking: the first mode found in the bits wins, so a read lock together
  // with an exclusive write lock reports kXWrite.
  for (AcAp::DocLockMode m :
       {AcAp::kXWrite, AcAp::kWrite, AcAp::kProtectedAutoWrite, AcAp::kAutoWrite, AcAp::kRead})
    if (bits & m) return m;
  return AcAp::kNotLocked;
}

}  // namespace

// ---- AcApDocument ----------------------------------------------------------------------

AcApDocument::AcApDocument(AcDbDatabase* db, const std::wstring& fileName,
                           const std::wstring& title, bool ownsDatabase)
    : database_(db), ownsDatabase_(ownsDatabase), fileName_(fileName), title_(title) {}

// The database goes with the document only when openDocument was told that the document owns it;
// otherwise its lifetime is left to the caller.
AcApDocument::~AcApDocument() {
  if (ownsDatabase_) kved::detail::deleteDatabase(database_);
}

// The strongest lock on the document. With includeMyLocks false, the locks marked byCommand, which
// are those lockDocument adds, and the implied lock of a running command are both left out.
AcAp::DocLockMode AcApDocument::lockMode(bool includeMyLocks) const {
  int bits = 0;
  for (const Lock& l : locks_)
    if (includeMyLocks || !l.byCommand) bits |= l.mode;
  // A running command holds its document for write.
  if (includeMyLocks && !isQuiescent()) bits |= AcAp::kAutoWrite;
  return strongest(bits);
}

// Counts only explicit byCommand locks. Unlike lockMode, it doesn't add the write lock a running
// command implies, so during a command with no explicit lock it still answers kNotLocked.
AcAp::DocLockMode AcApDocument::myLockMode() const {
  int bits = 0;
  for (const Lock& l : locks_)
    if (l.byCommand) bits |= l.mode;
  return strongest(bits);
}

// Commands run in the current document, so every other document is quiescent even while one is
// active. The manager's own isQuiescent asks about any command at all.
bool AcApDocument::isQuiescent() const {
  return acDocManager->curDocument() != this || !kved::commandActive();
}

bool AcApDocumentIterator::done() const { return pos_ >= docs_.size(); }
// Stepping past the end does nothing, and document() then answers null, so a loop may test either
// one.
void AcApDocumentIterator::step() {
  if (!done()) ++pos_;
}
AcApDocument* AcApDocumentIterator::document() const { return done() ? nullptr : docs_[pos_]; }

// ---- Reactors: nothing by default -----------------------------------------------------

void AcApDocManagerReactor::documentCreateStarted(AcApDocument*) {}
void AcApDocManagerReactor::documentCreated(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeDestroyed(AcApDocument*) {}
void AcApDocManagerReactor::documentDestroyed(const ACHAR*) {}
void AcApDocManagerReactor::documentCreateCanceled(AcApDocument*) {}
void AcApDocManagerReactor::documentLockModeWillChange(AcApDocument*, AcAp::DocLockMode,
                                                       AcAp::DocLockMode, AcAp::DocLockMode,
                                                       const ACHAR*) {}
void AcApDocManagerReactor::documentLockModeChangeVetoed(AcApDocument*, const ACHAR*) {}
void AcApDocManagerReactor::documentLockModeChanged(AcApDocument*, AcAp::DocLockMode,
                                                    AcAp::DocLockMode, AcAp::DocLockMode,
                                                    const ACHAR*) {}
void AcApDocManagerReactor::documentBecameCurrent(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeActivated(AcApDocument*) {}
void AcApDocManagerReactor::documentToBeDeactivated(AcApDocument*) {}
void AcApDocManagerReactor::documentActivationModified(bool) {}
void AcApDocManagerReactor::documentActivated(AcApDocument*) {}

void AcEditorReactor::unknownCommand(const ACHAR*, AcDbVoidPtrArray*) {}
void AcEditorReactor::commandWillStart(const ACHAR*) {}
void AcEditorReactor::commandEnded(const ACHAR*) {}
void AcEditorReactor::commandCancelled(const ACHAR*) {}
void AcEditorReactor::commandFailed(const ACHAR*) {}
void AcEditorReactor::lispWillStart(const ACHAR*) {}
void AcEditorReactor::lispEnded() {}
void AcEditorReactor::lispCancelled() {}
void AcEditorReactor::beginDwgOpen(ACHAR*) {}
void AcEditorReactor::endDwgOpen(const ACHAR*, AcDbDatabase*) {}
void AcEditorReactor::beginSave(AcDbDatabase*, const ACHAR*) {}
void AcEditorReactor::saveComplete(AcDbDatabase*, const ACHAR*) {}
void AcEditorReactor::abortSave(AcDbDatabase*) {}
void AcEditorReactor::beginClose(AcDbDatabase*) {}
void AcEditorReactor::beginDxfIn(AcDbDatabase*) {}
void AcEditorReactor::dxfInComplete(AcDbDatabase*) {}
void AcEditorReactor::beginDxfOut(AcDbDatabase*) {}
void AcEditorReactor::dxfOutComplete(AcDbDatabase*) {}
void AcEditorReactor::beginWblock(AcDbDatabase*, AcDbDatabase*, const AcGePoint3d*&) {}
void AcEditorReactor::beginWblock(AcDbDatabase*, AcDbDatabase*, AcDbObjectId) {}
void AcEditorReactor::beginWblock(AcDbDatabase*, AcDbDatabase*) {}
void AcEditorReactor::otherWblock(AcDbDatabase*, AcDbIdMapping&, AcDbDatabase*) {}
void AcEditorReactor::abortWblock(AcDbDatabase*) {}
void AcEditorReactor::endWblock(AcDbDatabase*) {}
void AcEditorReactor::sysVarWillChange(const ACHAR*) {}
void AcEditorReactor::sysVarChanged(const ACHAR*, Adesk::Boolean) {}

// Null and already registered reactors are ignored, so a reactor is held once however often it is
// added, and one removeReactor call undoes it.
void AcEditor::addReactor(AcEditorReactor* reactor) {
  if (reactor && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end())
    reactors_.push_back(reactor);
}

void AcEditor::removeReactor(AcEditorReactor* reactor) {
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), reactor), reactors_.end());
}

// ---- AcApDocManager --------------------------------------------------------------------

struct AcApDocManager::Impl {
  std::vector<AcApDocument*> docs;  // oldest first
  // Null or a member of docs whenever no open or close is under way.
  AcApDocument* current = nullptr;
  std::vector<AcApDocManagerReactor*> reactors;
  std::vector<HINSTANCE> resources;
  std::vector<HINSTANCE> savedResources;  // the current resource module before each push
  // Counts up for each drawing opened without a name and is never lowered, so a number isn't used
  // again after its drawing closes.
  int untitled = 0;

  // The guard for pointers handed in by callers: it compares addresses only and never dereferences
  // doc, so a null or already closed document is simply not found.
  bool has(const AcApDocument* doc) const {
    return doc && std::find(docs.begin(), docs.end(), doc) != docs.end();
  }

  // Calls fn for each reactor in order of registration. It walks a copy because a callback may add
  // or remove reactors, which would invalidate iterators into the real list. The second lookup
  // skips a reactor removed by an earlier callback, which may be deleted by then; one added
  // meanwhile waits for the next notification.
  template <typename Fn>
  void notify(Fn fn) const {
    std::vector<AcApDocManagerReactor*> copy = reactors;
    for (AcApDocManagerReactor* r : copy)
      if (std::find(reactors.begin(), reactors.end(), r) != reactors.end()) fn(r);
  }

  // The one place that switches documents. The old document is told while it is still current;
  // then the pointer and the working database change together, before the new document is
  // announced, so reactors that ask for either see the new one.
  void makeCurrent(AcApDocument* doc) {
    // Making the current document current again sends no notifications.
    if (current == doc) return;
    if (current) notify([&](AcApDocManagerReactor* r) { r->documentToBeDeactivated(current); });
    current = doc;
    kved::detail::setWorkingDatabase(doc ? doc->database() : nullptr);
    // With null there is nothing to announce: the current document and the working database are
    // just cleared.
    if (!doc) return;
    notify([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
    notify([&](AcApDocManagerReactor* r) { r->documentToBeActivated(doc); });
    notify([&](AcApDocManagerReactor* r) { r->documentActivated(doc); });
  }
};

AcApDocManager::AcApDocManager() : impl_(new Impl) {}

AcApDocManager::~AcApDocManager() { delete impl_; }

AcApDocument* AcApDocManager::curDocument() const { return impl_->current; }
// Without windows there is no separate active document, so this is the same answer as curDocument.
AcApDocument* AcApDocManager::mdiActiveDocument() const { return impl_->current; }

AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
  // Without this test, null would match a document that has no database.
  if (!db) return nullptr;
  for (AcApDocument* d : impl_->docs)
    if (d->database() == db) return d;
  return nullptr;
}

int AcApDocManager::documentCount() const { return static_cast<int>(impl_->docs.size()); }

bool AcApDocManager::isQuiescent() const { return !kved::commandActive(); }

// Adds a lock on top of those the document already has, without checking for conflicts. Reactors
// hear of it before and after the push, and each call needs its own unlockDocument.
Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode,
                                               const ACHAR* globalCmdName, const ACHAR*, bool) {
  if (!impl_->has(doc)) return Acad::eInvalidInput;
  // Both modes are read before the push, since the reactors are told what the document had before
  // this lock.
  AcAp::DocLockMode before = doc->myLockMode();
  AcAp::DocLockMode current = doc->lockMode();
  impl_->notify([&](AcApDocManagerReactor* r) {
    r->documentLockModeWillChange(doc, before, mode, current, globalCmdName);
  });
  doc->locks_.push_back({mode, true});
  impl_->notify([&](AcApDocManagerReactor* r) {
    r->documentLockModeChanged(doc, before, doc->myLockMode(), doc->lockMode(), globalCmdName);
  });
  return Acad::eOk;
}

// Takes off the most recent lock, so locks come off in the reverse order of being set. For
// example, after a read and then a write lock, one call leaves the read lock. A document with no
// locks gives eNotApplicable and no notification.
Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc) {
  if (!impl_->has(doc)) return Acad::eInvalidInput;
  if (doc->locks_.empty()) return Acad::eNotApplicable;
  AcAp::DocLockMode before = doc->myLockMode();
  doc->locks_.pop_back();
  impl_->notify([&](AcApDocManagerReactor* r) {
    r->documentLockModeChanged(doc, before, doc->myLockMode(), doc->lockMode(), nullptr);
  });
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode,
                                                 bool activate) {
  if (!impl_->has(doc)) return Acad::eInvalidInput;
  (void)activate;  // without windows the current document is the active one
  impl_->makeCurrent(doc);
  // The document is made current first, and kNone means that no lock is added, so no unlock is
  // owed afterwards.
  if (mode != AcAp::kNone) return lockDocument(doc, mode);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc, bool) {
  return setCurDocument(doc, AcAp::kNone, true);
}

// The iterator is allocated here and not kept, so the caller must delete it.
AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() {
  return new AcApDocumentIterator(impl_->docs);
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
  if (reactor &&
      std::find(impl_->reactors.begin(), impl_->reactors.end(), reactor) == impl_->reactors.end())
    impl_->reactors.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) {
  auto& rs = impl_->reactors;
  rs.erase(std::remove(rs.begin(), rs.end(), reactor), rs.end());
}

// A push makes the module's resources current for the dialogs and strings loaded after it; the
// pop gives back what was current before.
void AcApDocManager::pushResourceHandle(HINSTANCE resourceHandle) {
  // The two stacks grow and shrink together. If X is current, pushing A saves X and pushing B
  // saves A, so the pops restore A and then X. The module must be read before it is replaced, or
  // the push would save itself.
  impl_->resources.push_back(resourceHandle);
  impl_->savedResources.push_back(kvwin::currentResourceHandle());
  kvwin::setCurrentResourceHandle(resourceHandle);
}
// A null handle stands for the host's own resources and still takes a place on the stack, so it
// needs a pop like any other.
void AcApDocManager::pushAcadResourceHandle() { pushResourceHandle(nullptr); }
void AcApDocManager::popResourceHandle() {
  // A pop without a matching push is ignored.
  if (impl_->resources.empty()) return;
  kvwin::setCurrentResourceHandle(impl_->savedResources.back());
  impl_->resources.pop_back();
  impl_->savedResources.pop_back();
}
HINSTANCE AcApDocManager::currentResourceHandle() const {
  return impl_->resources.empty() ? nullptr : impl_->resources.back();
}

// Registers a database as a new document and makes it current. A null or empty name gets a
// generated one, starting with Drawing1.dwg, and leaves titled_ false until setFileName gives a
// real name.
AcApDocument* AcApDocManager::openDocument(AcDbDatabase* db, const ACHAR* fileName,
                                           bool ownsDatabase) {
  std::wstring name = fileName ? fileName : L"";
  bool titled = !name.empty();
  if (!titled) name = L"Drawing" + std::to_wstring(++impl_->untitled) + L".dwg";
  auto* doc = new AcApDocument(db, name, titleOf(name), ownsDatabase);
  doc->titled_ = titled;
  // Sent before the document is in the list, so manager calls such as lockDocument still refuse it
  // at this point.
  impl_->notify([&](AcApDocManagerReactor* r) { r->documentCreateStarted(doc); });
  impl_->docs.push_back(doc);
  // The document must be listed first, because reactors called from here may look it up. The
  // creation notice follows once it is already current.
  impl_->makeCurrent(doc);
  impl_->notify([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
  acrxDynamicLinker->documentOpened(doc);
  return doc;
}

// Order matters here: everyone is told while the document and its database still exist, then it
// leaves the list, another document takes over, and only then is it deleted.
Acad::ErrorStatus AcApDocManager::closeDocument(AcApDocument* doc) {
  if (!impl_->has(doc)) return Acad::eInvalidInput;
  // Closing a document in the background makes it current first, so the closing notices run with
  // its database as the working one.
  impl_->makeCurrent(doc);
  acedEditor->notify([&](AcEditorReactor* r) { r->beginClose(doc->database()); });
  acrxDynamicLinker->documentClosing(doc);
  impl_->notify([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  auto& docs = impl_->docs;
  docs.erase(std::find(docs.begin(), docs.end(), doc));
  // Cleared by hand so that makeCurrent doesn't send a deactivation for the document that is
  // already off the list. It also keeps the working database from pointing at one about to be
  // deleted.
  impl_->current = nullptr;
  kved::detail::setWorkingDatabase(nullptr);
  // The most recently opened of the remaining documents takes over; with none left, there is no
  // current document.
  if (!docs.empty()) impl_->makeCurrent(docs.back());
  // Copied because the document's own string is gone by the time documentDestroyed passes the name
  // on.
  std::wstring name = doc->fileName();
  kved::forgetDocumentVariables(doc);
  delete doc;
  impl_->notify([&](AcApDocManagerReactor* r) { r->documentDestroyed(name.c_str()); });
  return Acad::eOk;
}

// Closes the newest first, and each close sends its full set of notifications.
void AcApDocManager::closeAllDocuments() {
  while (!impl_->docs.empty()) closeDocument(impl_->docs.back());
}

void AcApDocManager::setFileName(AcApDocument* doc, const ACHAR* fileName) {
  // A null or empty name leaves the old name, title and titled state as they were.
  if (!impl_->has(doc) || !fileName || !*fileName) return;
  doc->fileName_ = fileName;
  doc->title_ = titleOf(fileName);
  doc->titled_ = true;
}

namespace kved {

// Built on the first call and kept for the life of the process. The classes are registered before
// the manager is created.
AcApDocManager* docManager() {
  static AcApDocManager* manager = [] {
    AcApDocument::rxInit();
    AcApDocumentIterator::rxInit();
    AcApDocManagerReactor::rxInit();
    AcApDocManager::rxInit();
    AcEditorReactor::rxInit();
    return new AcApDocManager();
  }();
  return manager;
}

AcEditor* editor() {
  static AcEditor* ed = [] {
    AcEditor::rxInit();
    // The hierarchy is built after AcEditor is registered and before the editor is created and
    // offered as a service.
    acrxBuildClassHierarchy();
    auto* e = new AcEditor();
    kvrx::registerHostService(ACAD_EDITOR_OBJ, e);
    // Saves reach the editor's reactors whoever starts them (a command, a plug-in).
    kvdb::setSaveNotice([](AcDbDatabase* db, const ACHAR* name, kvdb::SavePhase phase) {
      // The callback runs at save time, after the static is set, so calling editor() from it
      // returns the finished object instead of entering its initialisation again.
      switch (phase) {
        case kvdb::SavePhase::kBegin:
          kved::editor()->notify([&](AcEditorReactor* r) { r->beginSave(db, name); });
          break;
        case kvdb::SavePhase::kComplete:
          kved::editor()->notify([&](AcEditorReactor* r) { r->saveComplete(db, name); });
          break;
        case kvdb::SavePhase::kAbort:
          kved::editor()->notify([&](AcEditorReactor* r) { r->abortSave(db); });
          break;
      }
    });
    return e;
  }();
  return ed;
}

}  // namespace kved
