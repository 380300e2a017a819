// KVTESTCROP, for scripts and sessions: picks the member to crop, then the member in front of
// it, then 1 to hide or 0 to dash what lies behind; the member is drawn again when it closes.
#include "KvObjTestCrop.h"

#include "db/AcDbDatabase.h"
#include "db/EntityLists.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "object/KvObject.h"

namespace {

void testCropCommand() {
  ads_name name;
  ads_point at;
  AcDbObjectId id, front;
  if (acedEntSel(L"\nMember to crop: ", name, at) != RTNORM ||
      acdbGetObjectId(id, name) != Acad::eOk)
    return;
  if (acedEntSel(L"\nMember in front: ", name, at) != RTNORM ||
      acdbGetObjectId(front, name) != Acad::eOk)
    return;
  int flag = 1;
  if (acedGetInt(L"\nHide (1) or dash (0): ", &flag) != RTNORM) return;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nNot a member that opens.");
    return;
  }
  acutPrintf(L"\nCrop: %d", static_cast<int>(m->addCroppingObject(front, flag)));
  m->close();
}

}  // namespace

void addCropCommands(const wchar_t* group) {
  acedRegCmds->addCommand(group, L"KVTESTCROP", L"KVTESTCROP", ACRX_CMD_MODAL, &testCropCommand);
}
