// The plug-in's entry point and the process-wide state of a run: the installation root, the
// saved tiles, the bill-of-materials connection and the piece-mark counter.
#include <cwchar>

#include "BaseCol.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Crt.h"
#include "win/Environment.h"

// Holds the state that outlives a single dialog and lets the other files reach it through small
// functions, while dadosBase itself is open to all. Loading the plug-in creates the mark counter,
// installs the drawers and registers the command; unloading removes the command and frees the
// counter. baseColDefineRaiz must run before baseColCaminho can give full paths, since until then
// the root is empty.
VALORES dadosBase = {};

namespace {

constexpr const ACHAR* kGrupo = L"DIALOG_COMMANDS";
constexpr const ACHAR* kComando = L"baseCol";

ACHAR gRaiz[260] = L"";
ACHAR gTiles[kTilesSalvos][kTamanhoTile] = {};
// A toggle's value, one character and its terminator.
ACHAR gListamat[2] = L"0";
ConexaoLista gConexao;
CCountMarca* gMarca = nullptr;
BaseColDrawers gDrawers;

void copiaLimitada(ACHAR* destino, const ACHAR* origem, int tamanho) {
  if (tamanho <= 0) return;
  // A null origin is taken as an empty text; the last place is set by hand because wcsncpy leaves
  // a long text unterminated.
  std::wcsncpy(destino, origem != nullptr ? origem : L"", static_cast<std::size_t>(tamanho) - 1);
  destino[tamanho - 1] = L'\0';
}

}  // namespace

// The position in this list is the index into gTiles and the argument of tileSalvo, so a change of
// order changes what callers of tileSalvo get.
const ACHAR* const kNomesTilesSalvos[kTilesSalvos] = {
    L"dn",      L"num_pernas", L"esp_pernas", L"base_h",  L"base_b", L"base_tf",
    L"base_tw", L"base_af",    L"base_d",     L"tipo_vi", L"num_pec"};

const ACHAR* baseColRaiz() { return gRaiz; }

void baseColDefineRaiz() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  // Cleared first, so a root from an earlier call does not survive a missing variable.
  gRaiz[0] = L'\0';
  // A root that leaves no room for the relative paths is taken as none.
  if (raiz == nullptr || std::wcslen(raiz) + 1 >= 200) return;
  std::wcscpy(gRaiz, raiz);
  std::wcscat(gRaiz, L"\\");
}

void baseColCaminho(const ACHAR* relativo, ACHAR* destino, int tamanho) {
  if (tamanho <= 0) return;
  swprintf(destino, static_cast<std::size_t>(tamanho), L"%ls%ls", gRaiz, relativo);
}

void salvaTiles(ads_hdlg dialogo) {
  for (int i = 0; i < kTilesSalvos; ++i) {
    // Cleared before the read, so that no text from an earlier save is left behind the new one.
    std::wmemset(gTiles[i], L'\0', kTamanhoTile);
    ads_get_tile(dialogo, kNomesTilesSalvos[i], gTiles[i], kTamanhoTile);
  }
  ads_get_tile(dialogo, L"gerar_listamat", gListamat, 2);
}

void restauraTiles(ads_hdlg dialogo) {
  for (int i = 0; i < kTilesSalvos; ++i) ads_set_tile(dialogo, kNomesTilesSalvos[i], gTiles[i]);
  ads_set_tile(dialogo, L"gerar_listamat", gListamat);
}

const ACHAR* tileSalvo(int i) { return i >= 0 && i < kTilesSalvos ? gTiles[i] : L""; }
void defineTileSalvo(int i, const ACHAR* texto) {
  if (i >= 0 && i < kTilesSalvos) copiaLimitada(gTiles[i], texto, kTamanhoTile);
}
const ACHAR* listamatSalvo() { return gListamat; }
void defineListamatSalvo(const ACHAR* texto) { copiaLimitada(gListamat, texto, 2); }

ConexaoLista& conexaoLista() { return gConexao; }
CCountMarca* marcaBaseCol() { return gMarca; }
void criaMarcaBaseCol() {
  // A second call keeps the existing counter and with it the current mark.
  if (gMarca == nullptr) gMarca = new CCountMarca();
}
void destroiMarcaBaseCol() {
  delete gMarca;
  // The null lets criaMarcaBaseCol build a new counter later and makes a second call harmless.
  gMarca = nullptr;
}
BaseColDrawers& baseColDrawers() { return gDrawers; }

void cmdBaseCol() { dialogoBase(0); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // An ObjectARX application starts out locked in memory; without this call the user could not
      // unload it.
      acrxDynamicLinker->unlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      criaMarcaBaseCol();
      // Done before the command is registered, since geraDetalhe silently skips any view whose
      // drawer is null.
      instalaVistas(gDrawers);
      // Modal: the command runs dialogs, picks and INSERT.
      acedRegCmds->addCommand(kGrupo, kComando, L"baseColar", ACRX_CMD_MODAL, &cmdBaseCol);
      break;
    case AcRx::kUnloadAppMsg:
      // Only this command: the connection plug-ins share the group.
      acedRegCmds->removeCmd(kGrupo, kComando);
      destroiMarcaBaseCol();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
