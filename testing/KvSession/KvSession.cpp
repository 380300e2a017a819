/*
 * Gives a test a host in a known state with one new drawing, and takes it all down afterwards.
 * SetUp resets the host, opens the document and loads the modules named at construction; TearDown
 * reports objects left open and breaches of the open protocol, then closes the documents, unloads
 * the modules and puts the environment back. The helpers work on db, which is set only between
 * those two calls. Those that add to the drawing return ids with the objects closed, and run
 * queues answers, runs a command and returns its transcript.
 */
#include "KvSession/KvSession.h"

#include <algorithm>
#include <utility>

#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "ed/DialogStack.h"
#include "ed/HostDialogs.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ed/WinMessages.h"
#include "gi/GiHighlight.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/MessageBox.h"
#include "win/Paths.h"
#include "win/Resources.h"

namespace kvtest {

namespace {

// What a test installs and must not outlive it: its callbacks would point into a fixture gone.
void dropTestHooks() {
  if (kved::hostCommandWaiting()) kved::cancelWaitingCommand();
  kved::clearInput();
  kved::recordSentCommands(false);
  kved::answerBoxesAndMenusFromScript();
}

}  // namespace

void resetHost() {
  dropTestHooks();
  kved::resetSystemVariables();
  kved::endTranscriptLine();
  kved::clearTranscript();
  kved::resetCommandLine();
  kved::resetDialogSession();
  kved::clearToolbarRequests();
  kved::freeAllSelectionSets();
  kvgi::clearAllHighlights();
  // TearDown turns these errors into failures, so old ones must not be charged to the next test.
  kvdb::clearProtocolErrors();
}

Session::Session(std::vector<std::wstring> modules, bool withLisp)
    : wanted_(std::move(modules)), withLisp_(withLisp) {}

void Session::SetUp() {
  resetHost();
  if (withLisp_) kvlisp::install();
  doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  // Leaves SetUp here, before a null document is asked for its database.
  ASSERT_NE(doc, nullptr);
  db = doc->database();
  for (const std::wstring& module : wanted_) ASSERT_TRUE(load(module)) << "loading module";
}

void Session::TearDown() {
  // Both lists are read before anything is closed, so they show what the test itself left behind.
  for (const kvdb::OpenObjectInfo& open : kvdb::openObjects())
    ADD_FAILURE() << "an object was left open: " << open.className;
  for (const std::wstring& breach : kvdb::protocolErrors())
    ADD_FAILURE() << "the open protocol was breached: " << kvwin::toUtf8(breach);
  dropTestHooks();
  // Closed while the modules are still loaded, since the drawing may hold objects whose classes
  // live in them.
  acDocManager->closeAllDocuments();
  doc = nullptr;
  db = nullptr;
  // A module that keeps itself locked would refuse, aloud: the sweep after takes it.
  while (!loaded_.empty()) {
    if (!acrxDynamicLinker->isApplicationLocked(loaded_.back().c_str()))
      acrxDynamicLinker->unloadModule(loaded_.back().c_str());
    // Taken off the list whether it was unloaded or not, so the loop ends; the last module loaded
    // goes first.
    loaded_.pop_back();
  }
  if (!acrxDynamicLinker->loadedModules().empty()) acrxDynamicLinker->unloadAllModules();
  if (ownRoot_) {
    // An empty value removes the variable, which is right for one that was not set before.
    _wputenv_s(L"RUVADID2010", formerRoot_.c_str());
    ownRoot_ = false;
  }
}

std::filesystem::path Session::useOwnRoot() {
  const std::filesystem::path root = std::filesystem::path(kvwin::stateDir()) / "root";
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  std::filesystem::create_directories(root);
  // Only the first call keeps the former value; a second would save the test's own root in its
  // place.
  if (!ownRoot_) {
    const wchar_t* former = _wgetenv(L"RUVADID2010");
    formerRoot_ = former != nullptr ? former : L"";
    ownRoot_ = true;
  }
  _wputenv_s(L"RUVADID2010", root.wstring().c_str());
  return root;
}

bool Session::load(const std::wstring& module) {
  if (!acrxDynamicLinker->loadModule(module.c_str(), false)) return false;
  // A module loaded twice is listed once, so TearDown unloads it once.
  if (std::find(loaded_.begin(), loaded_.end(), module) == loaded_.end()) loaded_.push_back(module);
  return true;
}

bool Session::unload(const std::wstring& module) {
  if (!acrxDynamicLinker->unloadModule(module.c_str())) return false;
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), module), loaded_.end());
  return true;
}

// Takes over the entity: on return it is closed in the drawing or, if it could not be added,
// deleted and the id is null. With no database given it goes to the test's own.
AcDbObjectId Session::append(AcDbEntity* entity, AcDbDatabase* into) {
  AcDbDatabase* target = into != nullptr ? into : db;
  AcDbObjectId id;
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, target->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  if (space == nullptr) {
    delete entity;
    return id;
  }
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  space->close();
  if (id.isNull())
    delete entity;
  else
    entity->close();
  return id;
}

AcDbObjectId Session::addLine(const AcGePoint3d& from, const AcGePoint3d& to,
                              const AcDbObjectId& layer) {
  auto* line = new AcDbLine(from, to);
  if (!layer.isNull()) line->setLayer(layer);
  return append(line);
}

AcDbObjectId Session::addLayer(const ACHAR* name) {
  AcDbObjectId id;
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  if (table == nullptr) return id;
  // A layer already there fills id here, so asking twice for a name gives the same layer.
  if (table->getAt(name, id) != Acad::eOk) {
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    // Once added, the record belongs to the table and is only closed; a refused one is still ours
    // to delete.
    if (table->add(id, record) == Acad::eOk)
      record->close();
    else
      delete record;
  }
  table->close();
  return id;
}

std::vector<AcDbObjectId> Session::modelSpace(AcRxClass* kind) const {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it, true, true);
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    if (kind != nullptr) {
      AcDbEntity* entity = nullptr;
      // With a class given, what cannot be opened is left out; without one, ids are listed
      // unopened.
      if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
      // Classes derived from the one given count too.
      const bool wanted = entity->isKindOf(kind);
      entity->close();
      if (!wanted) continue;
    }
    ids.push_back(id);
  }
  delete it;
  space->close();
  return ids;
}

std::wstring Session::pick(const AcDbObjectId& id) {
  // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator; handle 2F gives
  // "{handle 2F}".
  wchar_t text[17];
  id.handle().getIntoAsciiBuffer(text);
  return std::wstring(L"{handle ") + text + L"}";
}

void Session::script(const std::vector<std::wstring>& lines) {
  for (const std::wstring& line : lines) kved::pushInput(line);
}

std::wstring Session::run(const std::wstring& command, const std::vector<std::wstring>& answers) {
  script(answers);
  kved::endTranscriptLine();
  // Cleared just before the command, so the text returned holds nothing from earlier ones.
  kved::clearTranscript();
  status = kved::runCommandLine(command);
  // Answers the command did not use would otherwise be read by the next one.
  kved::clearInput();
  return kved::transcript();
}

}  // namespace kvtest
