/*
 * Adds a modal command that selects the whole drawing, keeps the KvObject entities that are not
 * KvChapa plates and passes their ids to CriaTravejamento.
 */
#include "zovozad18/lacing/KvTravejamentoTeste.h"

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "db/EntityLists.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "zovozad18/lacing/KvTravejamento.h"

namespace {

constexpr const wchar_t* kGrupo = L"KV_REZUVID_TESTE_TRAV";

void travejaMembros() {
  ads_name ss;
  if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) {
    acutPrintf(L"\nNenhuma barra.");
    return;
  }
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  AcDbObjectIdArray ids;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId id;
    // An entity that cannot be resolved or opened is skipped; the rest go on.
    if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk) continue;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    // Plates are members too; lacing them would lace the plates of an earlier run.
    const bool barra = KvObject::cast(ent) != nullptr && KvChapa::cast(ent) == nullptr;
    // Closed here, so this loop holds no member open when CriaTravejamento gets the ids.
    ent->close();
    if (barra) ids.append(id);
  }
  acedSSFree(ss);
  CriaTravejamento(ids);
}

}  // namespace

void RegistraTesteTravejamento() {
  acedRegCmds->addCommand(kGrupo, L"KVTESTTRAVEJAR", L"KVTESTTRAVEJAR", ACRX_CMD_MODAL,
                          &travejaMembros);
}

// Removal goes by group name, so it must match the one used in addCommand.
void RemoveTesteTravejamento() { acedRegCmds->removeGroup(kGrupo); }
