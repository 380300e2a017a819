// Entry point of the core object library: start-up and shut-down, and its command group.
#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "devtools/KvDevTools.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "frame/KvClassTable.h"
#include "frame/KvObjHelp.h"
#include "frame/KvObjectsApp.h"
#include "frame/KvReactors.h"
#include "object/KvObject.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "testgroup/KvTestGroup.h"

namespace {

constexpr const wchar_t* kCommandGroup = L"KV_OBJECT_CMD";

// These are null outside the span from initObjectLibrary to unloadObjectLibrary, and the message
// handler tests the database reactor for that reason.
KvAcDbDatabaseReactor* g_dbReactor = nullptr;
KvAcEditorReactor* g_editorReactor = nullptr;
KvConfigCenter* g_configCenter = nullptr;

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The cast gives null when the registry has no editor object, so callers test the result.
AcEditor* editorService() { return AcEditor::cast(acrxSysRegistry()->at(ACAD_EDITOR_OBJ)); }

template <typename Fn>
void forEachDocument(Fn fn) {
  AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
  // Documents without a database are skipped, so the function passed in gets a usable pointer. The
  // iterator belongs to the caller and is deleted after the loop.
  for (; it != nullptr && !it->done(); it->step())
    if (it->document() != nullptr && it->document()->database() != nullptr)
      fn(it->document()->database());
  delete it;
}

void sobreKvMorix() {
  acutPrintf(L"\nKV_MorIX %s", L"4.102");
  acutPrintf(L"\nBorvane");
  acutPrintf(L"\nVersão do KvObject: 0x%08x", static_cast<unsigned>(KvObject::kCurrentVersion));
  acutPrintf(L"\nInformações de Compilação:");
  // The empty wide literal in front joins with the narrow date text and makes the whole literal
  // wide, as the format needs.
  acutPrintf(L"\nData: %s", L"" __DATE__);
  acutPrintf(L"\nHora: %s", L"" __TIME__);
  acutPrintf(L"\n");
}

void kvListByHandle() {
  wchar_t text[133];
  if (acedGetString(0, L"\nDigite o Handle do objeto:", text) != RTNORM) return;
  AcDbDatabase* db = workingDb();
  AcDbObjectId id;
  // The false asks for no new id when the handle is unknown. An unknown handle ends the command
  // without a message.
  if (db == nullptr || db->getAcDbObjectId(id, false, AcDbHandle(text)) != Acad::eOk || id.isNull())
    return;
  // Listing only reads: an open for write would fail on a locked layer.
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nNão foi possível abrir o objeto escolhido.");
    return;
  }
  AcDbObject* owner = nullptr;
  // An owner that cannot be opened is only reported; the object itself is still listed below.
  if (acdbOpenObject(owner, object->ownerId(), AcDb::kForRead) == Acad::eOk) {
    wchar_t handle[17];
    owner->handle().getIntoAsciiBuffer(handle);
    acutPrintf(L"\nOwner: %s", handle);
    owner->close();
  } else {
    acutPrintf(L"\nNão foi possível abrir Owner do Objeto escolhido");
  }
  // Only entities can list themselves; for other objects the class name and id are printed.
  if (AcDbEntity* entity = AcDbEntity::cast(object)) {
    acutPrintf(L"\n");
    entity->list();
  } else {
    acutPrintf(L"\n%s, id: 0x%08x", object->isA()->name(), static_cast<unsigned>(id.asOldId()));
  }
  object->close();
}

}  // namespace

KvConfigCenter* getKvConfigCenter() { return g_configCenter; }

void initObjectLibrary() {
  kvRegisterObjectClasses();
  // The hierarchy can be built only after every rxInit has run, and casts to the new classes
  // depend on it.
  acrxBuildClassHierarchy();
  loadNamesList();
  kvBindHelperOperations();
  g_dbReactor = new KvAcDbDatabaseReactor;
  // This reaches the drawings already open; one loaded later gets the reactor through kLoadDwgMsg.
  forEachDocument([](AcDbDatabase* db) { db->addReactor(g_dbReactor); });
  g_editorReactor = new KvAcEditorReactor;
  if (AcEditor* editor = editorService()) editor->addReactor(g_editorReactor);
  g_configCenter = new KvConfigCenter();
  acedRegCmds->addCommand(kCommandGroup, L"SOBREKV_MORIX", L"SOBREKV_MORIX", ACRX_CMD_MODAL,
                          &sobreKvMorix);
  // The command answers to its global name and to the shorter local name KVLBH.
  acedRegCmds->addCommand(kCommandGroup, L"KVLISTBYHANDLE", L"KVLBH", ACRX_CMD_MODAL,
                          &kvListByHandle);
  kvRegisterDevTools();
  kvRegisterTestGroup();
}

void unloadObjectLibrary() {
  kvDeleteObjectClasses();
  freeNamesList();
  delete g_configCenter;
  g_configCenter = nullptr;
  if (g_dbReactor != nullptr) {
    // The reactor is taken off each open database before it is deleted, or a database would go on
    // notifying a freed object.
    forEachDocument([](AcDbDatabase* db) { db->removeReactor(g_dbReactor); });
    delete g_dbReactor;
    g_dbReactor = nullptr;
  }
  if (g_editorReactor != nullptr) {
    // Here too the editor must let go of the reactor before the delete.
    if (AcEditor* editor = editorService()) editor->removeReactor(g_editorReactor);
    delete g_editorReactor;
    g_editorReactor = nullptr;
  }
  // Removing the group takes out both commands added under it at start-up.
  acedRegCmds->removeGroup(kCommandGroup);
  kvRemoveTestGroup();
  kvRemoveDevTools();
  kvFreeHelperOperations();
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Unlocking lets the host unload the library on request, and the next call declares that it
      // can work with several open documents.
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      initObjectLibrary();
      break;
    case AcRx::kUnloadAppMsg:
      unloadObjectLibrary();
      break;
    case AcRx::kLoadDwgMsg:
      // The message concerns the drawing that is current at that moment. Either pointer can be
      // null, and then nothing is attached.
      if (workingDb() != nullptr && g_dbReactor != nullptr) workingDb()->addReactor(g_dbReactor);
      break;
    case AcRx::kUnloadDwgMsg:
      if (workingDb() != nullptr && g_dbReactor != nullptr) workingDb()->removeReactor(g_dbReactor);
      break;
    default:
      break;
  }
  // The host is told that all went well for every message, even when a start-up step failed.
  return AcRx::kRetOK;
}
