// The grip dialog of one bolt diameter: the typed grip and the chosen material.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "win/Environment.h"
#include "zovozad18/bom/KvListaTrelica.h"

namespace {

// Shows a modal DCL dialog for one bolt diameter and hands the answers back to the bolt list. The
// tile callbacks write into one EstadoGrip, reached through the client data pointer, and accept
// ends the dialog with status 1. PedeGrip loads the dialog, wires the tiles, waits for it to end
// and then copies that state out.
constexpr const wchar_t* kDialogo = L"grip_parafusos";

struct EstadoGrip {
  std::wstring grip;
  // Preset, so a dialog that fails to load or is left untouched still yields A307.
  std::wstring material = L"A307";
};

void cbGrip(ads_callback_packet* p) {
  static_cast<EstadoGrip*>(p->client_data)->grip = p->value != nullptr ? p->value : L"";
}
void cbA307(ads_callback_packet* p) {
  static_cast<EstadoGrip*>(p->client_data)->material = L"A307";
}
void cbA325(ads_callback_packet* p) {
  static_cast<EstadoGrip*>(p->client_data)->material = L"A325";
}
void cbAceita(ads_callback_packet* p) { ads_done_dialog(p->dialog, 1); }

}  // namespace

void BoltCountList::PedeGrip(int diametro, double& grip, wchar_t* material, size_t tamanho) {
  EstadoGrip estado;
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring arquivo =
      std::wstring(raiz != nullptr ? raiz : L"") + L"\\SUPPORT\\gripparafusos.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(kDialogo, dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    acutPrintf(L"\nNão foi possível localizar DCL %s", kDialogo);
    // The file may have loaded although the dialog did not open; -1 means there is nothing to
    // unload.
    if (dclId >= 0) ads_unload_dialog(dclId);
  } else {
    const std::wstring texto = L"Grip dos parafusos (DIA = " + std::to_wstring(diametro) + L" mm)";
    ads_set_tile(dlg, L"edt_txt", texto.c_str());
    struct {
      const wchar_t* tile;
      CLIENTFUNC cb;
    } const acoes[] = {
        {L"edt_grip", cbGrip}, {L"rb_a307", cbA307}, {L"rb_a325", cbA325}, {L"accept", cbAceita}};
    for (const auto& a : acoes) {
      ads_action_tile(dlg, a.tile, a.cb);
      // estado is a local, which works because ads_start_dialog does not return before the dialog
      // has ended.
      ads_client_data_tile(dlg, a.tile, &estado);
    }
    int status = 0;
    ads_start_dialog(dlg, &status);
    ads_unload_dialog(dclId);
  }
  // Whatever way the dialog was left, or with none shown: the values as they stand.
  grip = estado.grip.empty() ? 0.0 : std::wcstod(estado.grip.c_str(), nullptr);
  if (material != nullptr && tamanho > 0) {
    // With tamanho 4, A325 is cut to A32 plus the terminator.
    std::wcsncpy(material, estado.material.c_str(), tamanho - 1);
    material[tamanho - 1] = L'\0';
  }
}
