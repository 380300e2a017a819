// Undo groups: object states, appends, partial records and block entity lists, replayed
// newest first.
#include "db/AcDbSymbolTable.h"
#include "src/DbInternal.h"

namespace kvdb {

// The first item is the class pointer, filed as an address, a 32-bit or a 64-bit value.
AcRxClass* partialClass(AcDbObject* object, AcDbDwgFiler* filer) {
  Adesk::UInt64 value = 0;
  void* address = nullptr;
  Adesk::Int32 small = 0;
  Adesk::Int64 large = 0;
  // Each form is tried from the filer's start: a failed read leaves an error status and perhaps a
  // moved position, so both are reset before the next try.
  if (filer->readAddress(&address) == Acad::eOk) {
    value = reinterpret_cast<Adesk::UIntPtr>(address);
  } else {
    filer->resetFilerStatus();
    filer->seek(0, AcDb::kSeekFromStart);
    if (filer->readInt32(&small) == Acad::eOk) {
      // Goes through 32 unsigned bits so that a value with its top bit set is not sign-extended:
      // 0x80000000 stays that instead of becoming 0xFFFFFFFF80000000, which the low-half
      // comparison below could not match.
      value = static_cast<Adesk::UInt32>(small);
    } else {
      filer->resetFilerStatus();
      filer->seek(0, AcDb::kSeekFromStart);
      if (filer->readInt64(&large) != Acad::eOk) return nullptr;
      value = static_cast<Adesk::UInt64>(large);
    }
  }
  // The filed value is only compared with the object's own class and its parents, never followed
  // as a pointer; a value matching none of them falls back to the object's class.
  for (AcRxClass* c = object->isA(); c; c = c->myParent()) {
    const auto bits = static_cast<Adesk::UInt64>(reinterpret_cast<Adesk::UIntPtr>(c));
    if (bits == value || (bits & 0xFFFFFFFFull) == value) return c;
  }
  return object->isA();
}

void beginUndoGroup(AcDbDatabase* db) {
  if (!db) return;
  AcDbDatabase::Impl& d = DatabaseAccess::impl(db);
  // Groups nest by count: only the outermost begin opens one, and inner ones record into it.
  if (d.undoDepth++ == 0) d.undoGroups.emplace_back();
}

void endUndoGroup(AcDbDatabase* db) {
  if (!db) return;
  AcDbDatabase::Impl& d = DatabaseAccess::impl(db);
  if (d.undoDepth == 0) return;
  if (--d.undoDepth > 0) return;
  // An outermost end drops a group that recorded nothing, so undoLast does not spend a step on it.
  if (d.undoGroups.back().records.empty())
    d.undoGroups.pop_back();
  else
    d.undoGroups.back().recorded.clear();  // only needed while the group is open
}

int undoGroupCount(const AcDbDatabase* db) {
  return db ? static_cast<int>(DatabaseAccess::impl(db).undoGroups.size()) : 0;
}

Acad::ErrorStatus undoLast(AcDbDatabase* db) {
  if (!db) return Acad::eNoDatabase;
  AcDbDatabase::Impl& d = DatabaseAccess::impl(db);
  while (d.undoDepth > 0) endUndoGroup(db);
  if (d.undoGroups.empty()) return Acad::eNotApplicable;
  // Taken off the stack before the replay, so the group is used up even when a record fails and
  // the result is an error.
  UndoGroup group = std::move(d.undoGroups.back());
  d.undoGroups.pop_back();
  d.undoing = true;
  Acad::ErrorStatus result = Acad::eOk;
  std::vector<AcDbObject*> touched;
  for (auto it = group.records.rbegin(); it != group.records.rend(); ++it) {
    ObjectStub* stub = it->stub;
    AcDbObject* object = stub->object;
    if (!object) continue;
    // A record of an open object is skipped, while the rest of the group is still replayed.
    if (stub->writer || stub->readers) {
      protocolError(std::wstring(L"undo of an object that is open: ") + object->isA()->name());
      result = Acad::eWasOpenForWrite;
      continue;
    }
    AcDbObject::State& st = ObjectAccess::state(object);
    st.undoing = true;
    stub->writer = true;
    switch (it->kind) {
      case UndoRecord::kAppended:
        // Undoing an append does not delete the object: its stub stays and is marked erased.
        stub->erased = true;
        d.notify([&](AcDbDatabaseReactor* r) { r->objectUnAppended(db, object); });
        for (AcDbObjectReactor* r : st.transient()) r->unappended(object);
        break;
      case UndoRecord::kState:
        it->filer->rewind();
        it->filer->resetFilerStatus();
        if (object->dwgIn(it->filer.get()) != Acad::eOk) result = Acad::eFilerError;
        stub->erased = it->erased;
        break;
      case UndoRecord::kEntityList:
        it->filer->rewind();
        it->filer->resetFilerStatus();
        if (auto* block = AcDbBlockTableRecord::cast(object)) {
          if (restoreEntityList(block, it->filer.get()) != Acad::eOk) result = Acad::eFilerError;
        }
        break;
      case UndoRecord::kPartial: {
        it->filer->rewind();
        it->filer->resetFilerStatus();
        AcRxClass* cls = partialClass(object, it->filer.get());
        if (object->applyPartialUndo(it->filer.get(), cls) != Acad::eOk) result = Acad::eFilerError;
        break;
      }
    }
    stub->writer = false;
    st.undoing = false;
    // Listed once however many records it has, so the loop below tells of it once, after the whole
    // group is back in place.
    if (std::find(touched.begin(), touched.end(), object) == touched.end())
      touched.push_back(object);
  }
  d.undoing = false;
  for (AcDbObject* object : touched) {
    AcDbObject::State& st = ObjectAccess::state(object);
    d.forgetDrawn(st.stub, object);
    for (AcDbObjectReactor* r : st.transient()) r->modifyUndone(object);
    ObjectAccess::queue(object, {PendingNotice::kModifyUndone});
    ObjectAccess::deliverPending(object);
  }
  return result;
}

}  // namespace kvdb
