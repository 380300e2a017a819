// Holes on a member. Drilling and editing have no dialogs here yet: both do nothing.
#include "KvMemberCommands.h"
#include "ed/AcApDocument.h"

void DrillMember(AcDbObjectId, int) {}

void DrillMemberLocked(AcDbObjectId id, int kind) {
  AcApDocument* doc = acDocManager->curDocument();
  const bool locked =
      doc && acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true) == Acad::eOk;
  DrillMember(id, kind);
  if (locked) acDocManager->unlockDocument(doc);
}

void EditHole(AcDbObjectId, const KvVector&) {}
