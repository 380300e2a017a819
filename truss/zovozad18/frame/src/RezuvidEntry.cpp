// Entry point of the truss module: its command group, its AutoLISP table and dispatcher.
#include <cstdlib>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/TableLists.h"
#include "ed/AcEdCommandStack.h"
#include "KvMFClib18/KvListViewUtil.h"
#include "zovozad18/barra/KvBarraTeste.h"
#include "zovozad18/dialogs/CfgTrel.h"
#include "zovozad18/lacing/KvTravejamentoTeste.h"
#include "zovozad18/create/KvCriaBarra.h"
#include "zovozad18/dialogs/KvInfoBarDialog.h"
#include "zovozad18/edit/KvCopyProp.h"
#include "zovozad18/edit/KvUneChapas.h"
#include "zovozad18/edit/KvUneBarras.h"
#include "zovozad18/edit/KvPreparaBarra.h"
#include "zovozad18/edit/KvFechaBarra.h"
#include "ed/Transcript.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/frame/RezuvidEditorReactor.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/edit/KvSecaoVP.h"
#include "zovozad18/gusset/KvGoussetPlaca.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "zovozad18/settings/IniFile.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "win/Environment.h"

namespace {

// Both registration and removeGroup use this one name, so each addCommand in InitRezuvidApp must
// keep it; a command put in another group would stay registered after the module unloads.
constexpr const wchar_t* kGrupo = L"KV_REZUVID_CMDS";
// Registered in a drawing once its older bar data has been converted.
constexpr const wchar_t* kAppKvMorix3 = L"KV_MORIX_3";

// Non-null only between InitRezuvidApp and UnloadRezuvidApp. InvokeLispFunction tests it and runs
// the handler without the guard when it is null.
RezuvidEditorReactor* g_reactor = nullptr;

// A row's position matters as well as its name: the tests reach rows by index (1 is c:infobar, 2
// is c:criabar, 29 is joininrezuvid), and a function code equal to kTotalFuncoes falls past the
// table. Inserting a row in the middle shifts those after it.
RezuvidFuncao g_funcoes[kTotalFuncoes] = {
    {L"c:kv_import", &KvImport},
    {L"c:infobar", &InfoBar},
    {L"c:criabar", &CriaBarra},
    {L"c:gousset", &Gousset},
    {L"c:autogousset", &AutoGousset},
    {L"c:cfgtrel", &CfgTrel},
    {L"c:alinha", &Alinha},
    {L"c:extendface", &ExtendFace},
    {L"c:cotabarra", &CotaBarra},
    {L"c:criafuros", &CriaFuros},
    {L"c:crialsttrel", &CriaLstTrel},
    {L"c:extendchanfer", &ExtendChanfer},
    {L"c:cypecadin", &CypecadIn},
    {L"c:cypecadassoc", &CypecadAssoc},
    {L"c:fabbarra", &FabBarra},
    {L"c:strapin", &StrapIn},
    {L"c:sapin", &SapIn},
    {L"c:sapinconfig", &SapInConfig},
    {L"c:kvpredios", &KvPredios},
    {L"c:sapunitassoc", &SapUnitAssoc},
    {L"c:strapassoc", &StrapAssoc},
    {L"c:autometalassoc", &AutometalAssoc},
    {L"c:autometalin", &AutometalIn},
    {L"c:fechabarra", &FechaBarra},
    {L"c:facear", &Facear},
    {L"c:CopyProp", &CopyProp},
    {L"c:UniBarras", &UniBarras},
    {L"c:JoinChapas", &JoinChapas},
    {L"get_info_barra", &GetInfoBarra},
    {L"joininrezuvid", &JoinInRezuvid},
    {L"indicarezuvid", &IndicaRezuvid},
    {L"VirorizDesenhaChapa", &VirorizDesenhaChapa},
    {L"c:KvElevSecaoVP", &KvElevSecaoVP},
    {L"c:checkbar", &CheckBar},
    {L"c:KvSDNIn", &KvSDNIn},
    {L"c:KvSDNAssoc", &KvSDNAssoc},
    {L"DOSDIR", &DosDir},
    {L"DOSMAKEDIR", &DosMakeDir},
    {L"DOSDELDIR", &DosDelDir},
};

// Tests put handlers of their own into a row: the table reads the rows at each call.
constexpr LispFunctionTable<RezuvidFuncao, &RezuvidFuncao::nome, &RezuvidFuncao::tratador> kTabela(
    g_funcoes, {RTERROR, L"\nReceived nonexistent function code.", false});

// The cast gives null when the registry entry is not an editor, so callers test the result before
// adding or removing the reactor.
AcEditor* editor() { return AcEditor::cast(acrxSysRegistry()->at(ACAD_EDITOR_OBJ)); }

// The folder functions run as they are, outside the guard.
bool semGuarda(int (*tratador)(resbuf*)) {
  // The match is on the handler's address, not the row's name, so another handler put into the
  // DOSDIR row would run inside the guard.
  return tratador == &DosDir || tratador == &DosMakeDir || tratador == &DosDelDir;
}

void carregaDesenho() {
  // Runs before the marker test, because a drawing already converted returns early below and still
  // needs its functions defined.
  DefineLispFunctions();
  // The search hands back a resbuf list that the caller owns, hence the release before returning.
  if (resbuf* app = acdbTblSearch(L"APPID", kAppKvMorix3, 0)) {
    acutRelRb(app);
    return;
  }
  // Registered once the conversion is due, so that it runs once per drawing.
  if (acdbRegApp(kAppKvMorix3) != RTNORM) return;
  ConverteXDataAntigo();
}

}  // namespace

// Gives the live rows, not a copy: a handler written through this pointer is the one the next call
// runs.
RezuvidFuncao* RezuvidFuncoes() { return g_funcoes; }

RezuvidEditorReactor* RezuvidReactor() { return g_reactor; }

void InitRezuvidApp() {
  acedRegCmds->addCommand(kGrupo, L"AJMARCASINT", L"AJMARCASINT", 0, &AjMarcasInt);
  acedRegCmds->addCommand(kGrupo, L"AJMARCASEXT", L"AJMARCASEXT", 0, &AjMarcasExt);
  acedRegCmds->addCommand(kGrupo, L"KVEXPLODE_KV", L"KVEXPLODE_KV", 0, &KvExplodeKv);
  RegistraTesteBarras();
  RegistraTesteTravejamento();
  g_reactor = new RezuvidEditorReactor;
  if (AcEditor* ed = editor()) ed->addReactor(g_reactor);
  setKvMfcLibMorixPath(_wgetenv(L"RUVADID2010"));
}

void UnloadRezuvidApp() {
  acedRegCmds->removeGroup(kGrupo);
  RemoveTesteBarras();
  RemoveTesteTravejamento();
  if (g_reactor != nullptr) {
    // The editor holds a bare pointer to the reactor, so it must be taken off the list before the
    // delete, or the next command would notify a freed object.
    if (AcEditor* ed = editor()) ed->removeReactor(g_reactor);
    delete g_reactor;
    g_reactor = nullptr;
  }
}

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() {
  // The table calls this lambda only for a code that has a row; for others it prints its message
  // and returns RTERROR, so the UCS is never switched for them.
  return kTabela.invoke([](const RezuvidFuncao& linha, auto& chama) {
    // Decided once and kept, so that BeginLispCall and EndLispCall stay paired and the reactor's
    // depth returns to its earlier value.
    const bool guardada = !semGuarda(linha.tratador) && g_reactor != nullptr;
    if (guardada) g_reactor->BeginLispCall();
    LeCfgSolda();
    const int rc = chama();
    // Reached whatever rc says, so a handler that returns RTERROR still gets the user's UCS and
    // layer put back.
    if (guardada) g_reactor->EndLispCall();
    return rc;
  });
}

// The settings are read before the switch on every message, function calls included, so an INI
// edited between two calls reaches the second without a reload. The path is built first because
// the reads depend on it.
KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  ConstroiCaminhoCfg();
  // Only at load: forgetting the notice on each message would repeat the missing-file text at
  // every call instead of once per load.
  if (msg == AcRx::kInitAppMsg) IniFile::EsqueceAviso();
  LeCfgRezuvid();
  LeCfgBarraParafusada(BarraParafusada);
  switch (msg) {
    case AcRx::kInitAppMsg:
      // An ObjectARX application stays locked in memory until it unlocks itself; without this the
      // host would refuse to unload it.
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      InitRezuvidApp();
      break;
    case AcRx::kUnloadAppMsg:
      UnloadRezuvidApp();
      break;
    case AcRx::kLoadDwgMsg:
      carregaDesenho();
      break;
    case AcRx::kUnloadDwgMsg:
      acutPrintf(L"Unloading.\n");
      break;
    case AcRx::kInvkSubrMsg:
      InvokeLispFunction();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
