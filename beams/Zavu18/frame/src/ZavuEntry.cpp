// Entry point of the beam plug-in: its placeholder command for demand loading and its one
// AutoLISP function.
#include "Zavu18/frame/ZavuFrame.h"
#include "Zavu18/description/KvValidaViga.h"
#include "Zavu18/sheet/KvFolhaViga.h"
#include "ed/AcEdCommandStack.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr const wchar_t* kGrupo = L"VeduRARIvoz";

// Demand loading finds the plug-in by this command; typed once it is loaded, it does nothing.
void VeduRARIvoz() {}

// T for a drawn sheet; nil for a description refused before anything was drawn.
int gerencia_desenho_corpo_viga_ARX(resbuf* args) {
  if (!ValidateBeamDescription(args) || !DrawBeamSheet(args)) {
    acedRetNil();
    return RTERROR;
  }
  acedRetT();
  return RTNORM;
}

const LispFunction kFuncoes[] = {
    {L"gerencia_desenho_corpo_viga_ARX", &gerencia_desenho_corpo_viga_ARX},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int rbCountItems(const resbuf* list) {
  if (list == nullptr || list->restype != RTLB) return 0;
  int depth = 1;
  int count = 0;
  for (const resbuf* rb = list->rbnext; rb != nullptr && depth > 0; rb = rb->rbnext) {
    if (rb->restype == RTLE) {
      --depth;
    } else if (rb->restype == RTLB) {
      if (depth == 1) ++count;
      ++depth;
    } else if (depth == 1) {
      ++count;
    }
  }
  return count;
}

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() { return kTabela.invoke(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      acrxBuildClassHierarchy();
      acedRegCmds->addCommand(kGrupo, kGrupo, kGrupo, ACRX_CMD_MODAL, &VeduRARIvoz, nullptr, -1);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kGrupo);
      break;
    case AcRx::kLoadDwgMsg:
      DefineLispFunctions();
      break;
    case AcRx::kInvkSubrMsg:
      InvokeLispFunction();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
