#pragma once
// The per-object record an object id points to. The database owns one for every object
// it has ever held, for the database's whole life, so an id stays valid (and answers
// isErased) after its object is erased. Code outside the host never sees inside it.
#include "core/AcDbHandle.h"

class AcDbDatabase;
class AcDbObject;

namespace kvdb {

struct ObjectStub {
  AcDbHandle handle;
  AcDbDatabase* database = nullptr;
  bool erased = false;
  // The resident object, owned by the database; null for a handle known before its object
  // is read, and after the object was handed over and not replaced.
  AcDbObject* object = nullptr;
  // The opens held now: many readers, or one writer; notify opens stack on either.
  int readers = 0;
  bool writer = false;
  // On its database's list of stubs that may be open (so a check for opens left behind
  // reads that list, not every stub).
  bool mayBeOpen = false;
  int notifiers = 0;
};

}  // namespace kvdb
