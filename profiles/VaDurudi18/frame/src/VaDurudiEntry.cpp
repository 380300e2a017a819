// Entry point of the profile plug-in and its command table.
#include <array>
#include <utility>

#include "VaDurudi18/commands/KvComandosPerfil.h"
#include "VaDurudi18/engine/KvPerfilEngine.h"
#include "VaDurudi18/frame/VaDurudiApp.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxObject.h"

namespace {

// A row's position is its command's number: handler<N> reads row N and RegistraComandos pairs row
// i with kHandlers[i]. The row count has to stay equal to kvNumComandosPerfil, since a row left
// out would be registered with null names.
const ComandoPerfilTabela kComandos[kvNumComandosPerfil] = {
    {L"pudobrado", L"perfilu"},
    {L"pidobrado", L"perfil2u"},
    {L"pienrdobrado", L"perfil2uenr"},
    {L"pcxdobrado", L"perfilduc"},
    {L"pcartola", L"perfilc"},
    {L"pcxdoben", L"perfilcaixa"},
    {L"pcantdob", L"pcantoneira"},
    {L"pcanttdob", L"pcdtee"},
    {L"pcantudob", L"pcantoneiradu"},
    {L"pzdobrado", L"perfilz"},
    {L"pudoben", L"perfilur"},
    {L"pcantxdob", L"perfildvv"},
    {L"pcantlam", L"perfilcl"},
    {L"pilaminado", L"perfilil"},
    {L"pisoldado", L"vigai"},
    {L"pcantcruzlam", L"cantdvvl"},
    {L"pcanttelam", L"cantdteel"},
    {L"pcantulam", L"cantdul"},
    {L"bnlam", L"bnlaminado"},
    {L"PERFILULAMINADO", L"PERFILULAMINADO"},
    {L"perfiluulaminado", L"perfiluulaminado"},
    {L"cantoneiracaixalaminada", L"cantoneiracaixalaminada"},
    {L"perfil2ulam", L"perfil2ulam"},
    {L"perfilcantzlaminado", L"perfilcantzlaminado"},
    {L"perfilcantcruzlaminado", L"perfilcantcruzlaminado"},
    {L"perfilbarraredonda", L"perfilbarraredonda"},
    {L"perfiltubo", L"perfiltubo"},
    {L"perfilbox", L"perfilbox"},
    {L"perfilpsa", L"perfilpsa"},
    {L"perfilicartola", L"perfilicartola"},
};

// A command function takes no arguments, so the row number is fixed as a template argument and
// each instance looks itself up by its global name. The local name therefore reaches the same
// description and state.
template <int N>
void handler() {
  const wchar_t* nome = kComandos[N].global;
  const DescricaoPerfil* d = DescricaoDoComando(nome);
  if (d == nullptr) {
    ComandoIndisponivel(nome);
    return;
  }
  ExecutaComandoPerfil(*d, *EstadoDoComando(nome));
}

// Expands 0 to 29 into the array at compile time, so element i is handler<i> and a new table row
// needs no function written by hand.
template <int... N>
constexpr std::array<AcRxFunctionPtr, sizeof...(N)> handlers(std::integer_sequence<int, N...>) {
  return {&handler<N>...};
}
constexpr auto kHandlers = handlers(std::make_integer_sequence<int, kvNumComandosPerfil>());

// Null when the registry has no command stack; both callers then do nothing.
AcEdCommandStack* pilha() {
  return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
}

}  // namespace

const ComandoPerfilTabela* TabelaComandosPerfil() { return kComandos; }

void RegistraComandos() {
  AcEdCommandStack* p = pilha();
  if (p == nullptr) return;
  // Modal: the commands run dialogs and leave the rotate command waiting.
  for (int i = 0; i < kvNumComandosPerfil; ++i)
    p->addCommand(kvGrupoPerfis, kComandos[i].global, kComandos[i].local, ACRX_CMD_MODAL,
                  kHandlers[i], nullptr, -1, nullptr);
}

// Removing the group drops all its commands in one call. It has to happen before the module goes,
// or the stack would keep pointers to functions no longer in memory.
void RemoveComandos() {
  if (AcEdCommandStack* p = pilha()) p->removeGroup(kvGrupoPerfis);
}

// Unlocking on load is what lets the application be unloaded later, and the unload message then
// undoes the registration. Messages not handled here are still answered with kRetOK.
KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acutPrintf(L"Aguarde...carregando VaDurudi.arx\n");
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      RegistraComandos();
      break;
    case AcRx::kUnloadAppMsg:
      RemoveComandos();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
