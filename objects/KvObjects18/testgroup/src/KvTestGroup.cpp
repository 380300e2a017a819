// The test group's registration, in the order a developer finds the commands listed.
#include "testgroup/KvTestGroup.h"

#include <cwchar>

#include "db/EntityLists.h"
#include "drawing/KvAppend.h"
#include "drawing/KvUsrLayer.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Selection.h"
#include "testgroup/src/KvTestCommands.h"

namespace kvtest {

// A null id means the entity is already deleted, so a caller must test the id before it touches
// its pointer again.
AcDbObjectId add(AcDbEntity* entity) {
  AcDbObjectId id;
  // The append reports failure as 0, not as an error status, and the entity then still belongs to
  // this function.
  if (append(entity, id) == 0) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  return id;
}

AcDbObjectId addClosed(AcDbEntity* entity) {
  const AcDbObjectId id = add(entity);
  // When the id is null, add has already deleted the entity, so closing it here would touch freed
  // memory.
  if (!id.isNull()) entity->close();
  return id;
}

bool pick(const wchar_t* prompt, AcDbObjectId& id) {
  ads_name name;
  ads_point at;
  // A cancelled selection and a click on empty space both end here, and id keeps the value the
  // caller gave it.
  if (acedEntSel(prompt, name, at) != RTNORM) return false;
  return acdbGetObjectId(id, name) == Acad::eOk;
}

void onUserLayer(AcDbEntity* entity, const wchar_t* standard) {
  UsrLayerMain();  // the user's layer table, loaded once
  wchar_t name[kvUsrLayerBufferSize];
  // wcsncpy writes no terminator when the source fills the whole count, so the last element is set
  // by hand below; a longer name is cut.
  wcsncpy(name, standard, kvUsrLayerBufferSize - 1);
  name[kvUsrLayerBufferSize - 1] = 0;
  // With no user name for the standard layer, the entity stays on the layer it already has.
  if (const wchar_t* user = KvLayerToUsr(name)) entity->setLayer(user);
}

}  // namespace kvtest

namespace {

// One row of the command table: the global name, the local name and the function that runs.
struct TestCommand {
  const wchar_t* global;
  const wchar_t* local;
  AcRxFunctionPtr function;
};

using namespace kvtest;

// The order of the rows is the order of registration. A new command needs a row here and a
// declaration in KvTestCommands.h.
const TestCommand kCommands[] = {
    {L"TestSwitchVista", L"TSWV", &testSwitchVista},
    {L"perfis", L"perfis", &perfis},
    {L"teste", L"teste", &teste},
    {L"dob", L"dob", &dob},
    {L"lam", L"lam", &lam},
    {L"furo", L"furo", &furo},
    {L"vigaI", L"vigaI", &vigaI},
    {L"cota", L"cota", &cota},
    {L"kvul", L"kvul", &kvul},
    {L"kvil", L"kvil", &kvil},
    {L"zDob", L"zDob", &zDob},
    {L"UUL", L"UUL", &uul},
    {L"UL", L"UL", &ul},
    {L"BNDL", L"BNDL", &bndl},
    {L"BNL", L"BNL", &bnl},
    {L"CCL", L"CCL", &ccl},
    {L"CLC", L"CLC", &clc},
    {L"CTEL", L"CTEL", &ctel},
    {L"CUL", L"CUL", &cul},
    {L"CZL", L"CZL", &czl},
    {L"UULA", L"UULA", &uula},
    {L"furo3d", L"furo3d", &furo3d},
    {L"ob", L"ob", &ob},
    {L"ch", L"ch", &ch},
    {L"Idob", L"Idob", &idob},
    {L"BR", L"BR", &br},
    {L"tub", L"tub", &tub},
    {L"furo2", L"furo2", &furo2},
    {L"tst", L"tst", &tst},
    {L"kvbox", L"kvbox", &kvbox},
    {L"clone", L"clone", &clone},
    {L"corte", L"corte", &corte},
    {L"sec", L"sec", &sec},
    {L"testename", L"testename", &testeName},
    {L"cud", L"cud", &cud},
    {L"testeiniend", L"tie", &testeIniEnd},
    {L"exbulge", L"testebulge", &exbulge},
    {L"testesetpoints", L"tsp", &testeSetPoints},
    {L"TesteMelhorChapa", L"TesteMelhorChapa", &testeMelhorChapa},
    {L"TesteSecao", L"ts", &testeSecao},
    {L"cf", L"cf", &cf},
    {L"tmove", L"tm", &tmove},
    {L"testecopyfrom", L"tcf", &testeCopyFrom},
    {L"kvestehatch", L"kvth", &kvTesteHatch},
    {L"kvtesteextension", L"kvte", &kvTesteExtension},
    {L"testsplit", L"kvtsp", &testSplit},
    {L"testsetespchapa", L"tsec", &testSetEspChapa},
};

}  // namespace

void kvRegisterTestGroup() {
  // All rows go under the one group name, which is what lets the removal work without this table.
  for (const TestCommand& c : kCommands)
    acedRegCmds->addCommand(KV_TESTGROUP_GROUP, c.global, c.local, ACRX_CMD_MODAL, c.function,
                            nullptr, -1, nullptr);
}

void kvRemoveTestGroup() { acedRegCmds->removeGroup(KV_TESTGROUP_GROUP); }
