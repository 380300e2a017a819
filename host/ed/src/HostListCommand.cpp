// LIST: each selected entity's own listing (AcDbEntity::list), in selection order, on the
// transcript.
#include "db/AcDbEntity.h"
#include "db/StandardEntities.h"
#include "ed/Transcript.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"

namespace kved::host {

void listCommand() {
  AcDbObjectIdArray ids = askObjects(nullptr);
  for (int i = 0; i < ids.length(); ++i) {
    // Listing only reads, so entities on locked layers list too.
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    entity->list();
    entity->close();
  }
  endTranscriptLine();
}

}  // namespace kved::host
