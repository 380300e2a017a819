/*
 * Clears the links of members that enter a drawing, takes erased members out of the lists of those
 * they were linked to, and warns when a save begins during an AutoLISP evaluation. Links are
 * changed on members open for write, which a locked layer would prevent, so both link handlers
 * unlock the layer first and put its state back afterwards. The remaining notifications do
 * nothing.
 */
#include "frame/KvReactors.h"

#include <cstdlib>

#include "db/AcDbSymbolTable.h"
#include "drawing/KvLayerLock.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "object/KvObject.h"

namespace {

// Opens the layer record for write and gives it the lock state; false when it cannot.
bool setLayerLock(const AcDbObjectId& layer, bool lock, bool* wasLocked) {
  AcDbLayerTableRecord* record = nullptr;
  if (acdbOpenObject(record, layer, AcDb::kForWrite) != Acad::eOk) return false;
  // The earlier state is read before the change, so the caller can restore it.
  if (wasLocked != nullptr) *wasLocked = record->isLocked();
  if (record->isLocked() != lock) record->setIsLocked(lock);
  record->close();
  return true;
}

}  // namespace

KvAcDbDatabaseReactor::~KvAcDbDatabaseReactor() = default;

void KvAcDbDatabaseReactor::objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) {
  KvObject* member = KvObject::cast(dbObj);
  if (member == nullptr) return;
  const AcDbObjectId layer = member->layerId();
  bool locked = false;
  // True only if the layer was locked and has been opened up here; a layer that was already
  // unlocked is not locked at the end.
  const bool unlocked = setLayerLock(layer, false, &locked) && locked;
  const Acad::ErrorStatus es = member->upgradeOpen();
  // An object being appended may already be open for write, so that status counts as success.
  if (es == Acad::eOk || es == Acad::eWasOpenForWrite) member->removeRelObjAll();
  if (unlocked) setLayerLock(layer, true, nullptr);
}

void KvAcDbDatabaseReactor::objectOpenedForModify(const AcDbDatabase* dwg,
                                                  const AcDbObject* dbObj) {}

void KvAcDbDatabaseReactor::objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) {}

void KvAcDbDatabaseReactor::objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj,
                                         Adesk::Boolean erased) {
  // The same notification arrives when an erase is undone; nothing is relinked then.
  if (!erased) return;
  KvObject* gone = KvObject::cast(dbObj);
  if (gone == nullptr) return;
  AcArray<AcDbObjectId> links;
  if (gone->RelativeObj(links) != Acad::eOk) return;
  AcDbObjectId self = gone->objectId();
  for (int i = 0; i < links.length(); ++i) {
    const AcDbObjectId id = links[i];
    int wasLocked = 0;
    AcDbObjectId layer;
    const bool layerHeld = kvLockLayerFromObj(id, 0, wasLocked, layer) == Acad::eOk;
    KvObject* linked = nullptr;
    // The last argument lets erased members be opened too, so links are also cleared in a member
    // erased earlier.
    Acad::ErrorStatus es = acdbOpenObject(linked, id, AcDb::kForWrite, true);
    // A member someone has open for reading refuses a direct open for write, so it is opened for
    // read and upgraded. If the upgrade fails it is closed again and the changed status skips the
    // removal.
    if (es == Acad::eWasOpenForRead) {
      es = acdbOpenObject(linked, id, AcDb::kForRead, true);
      if (es == Acad::eOk && linked->upgradeOpen() != Acad::eOk) {
        linked->close();
        es = Acad::eNotApplicable;
      }
    }
    if (es == Acad::eOk) {
      linked->removeRelObj(self);
      linked->close();
    }
    // Restoring within the loop matters when several links share a layer: each round then finds
    // the original state.
    if (layerHeld) {
      int ignored = 0;
      kvLockLayer(layer, wasLocked, ignored);
    }
  }
}

KvAcEditorReactor::~KvAcEditorReactor() = default;

void KvAcEditorReactor::beginSave(AcDbDatabase* db, const ACHAR* intendedName) {
  resbuf active, names;
  active.rbnext = names.rbnext = nullptr;
  // Stays -1 when the variable cannot be read, which rules the warning out.
  int cmdActive = -1;
  bool noCommand = false;
  if (acedGetVar(L"CMDACTIVE", &active) == RTNORM && active.restype == RTSHORT)
    cmdActive = active.resval.rint;
  if (acedGetVar(L"CMDNAMES", &names) == RTNORM && names.restype == RTSTR) {
    noCommand = names.resval.rstring == nullptr || names.resval.rstring[0] == L'\0';
    // acedGetVar allocates the string and leaves it to the caller to free, so the test for
    // emptiness comes first.
    std::free(names.resval.rstring);
  }
  // Only an AutoLISP evaluation running, no command.
  if (noCommand && cmdActive == 32)
    acedAlert(
        L"Ocorreu, provavelmente, um conflito entre \"AUTOSAVE\" e \"KVMORIX\".\nSe este problema "
        L"persistir, "
        L"sugere-se um incremento no tempo entre salvamentos automáticos \nou a até mesmo a "
        L"desabilitação da "
        L"ferramenta \"AUTOSAVE\".");
}

void KvAcEditorReactor::saveComplete(AcDbDatabase* db, const ACHAR* actualName) {}

void KvAcEditorReactor::beginClose(AcDbDatabase* db) {}
