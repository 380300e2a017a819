#pragma once
// The per-object record an object id points to. The database owns one for every object
// it has ever held, for the database's whole life, so an id stays valid (and answers
// isErased) after its object is erased. Code outside the host never sees inside it.
#include "db/AcDbHandle.h"

class AcDbDatabase;

namespace kvdb {

struct ObjectStub {
  AcDbHandle handle;
  AcDbDatabase* database = nullptr;
  bool erased = false;
};

}  // namespace kvdb
