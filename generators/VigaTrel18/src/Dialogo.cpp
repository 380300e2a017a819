// The purlin dialog: its fields, the list connection when the list toggle is switched on, and
// the checks of OK.
#include <cwchar>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "VigaTrel.h"
#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace vt {

namespace {

// Runs the purlin dialog and fills estado() with its answers. The callbacks store each edit at
// once, so the dialog can close and reopen without losing values. Switching the list toggle on
// ends it with status 5; Dialogo then connects the list and opens the dialog again. aceita checks
// the values, picks the member group and ends with status 1, the one result Dialogo reports as
// RTNORM.
std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r ? r : L"";
}

// Text that is not a number gives 0, which the checks of aceita then refuse as missing.
int inteiro(const ads_callback_packet* p) { return p->value ? _wtoi(p->value) : 0; }

void qtd(ads_callback_packet* p) { estado().qtd = inteiro(p); }
void nome(ads_callback_packet* p) {
  // Stays set once the field has been edited, even if it is emptied again.
  estado().temNome = true;
  estado().nome = p->value ? p->value : L"";
}
void valorA(ads_callback_packet* p) { estado().a = inteiro(p); }
void valorB(ads_callback_packet* p) { estado().b = inteiro(p); }
void vao(ads_callback_packet* p) { estado().vao = inteiro(p); }
void barro(ads_callback_packet*) { estado().telha = kBarro; }
void fibro(ads_callback_packet*) { estado().telha = kFibro; }
void metalica(ads_callback_packet*) { estado().telha = kMetalica; }

void toggle(ads_callback_packet* p) {
  estado().toggle = inteiro(p);
  // Switching off just stores 0 and leaves the dialog open; only switching on needs the list
  // connection.
  if (estado().toggle == 1) ads_done_dialog(p->dialog, 5);
}

void cancela(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

void erro(ads_hdlg h, const wchar_t* texto) { ads_set_tile(h, L"error", texto); }

// Each refusal returns without ending the dialog, so the user can correct the value. The order
// decides which message appears when several values are wrong.
void aceita(ads_callback_packet* p) {
  Estado& e = estado();
  const ads_hdlg h = p->dialog;
  if (e.telha == kBarro && e.vao > 10000) {
    acedAlert(L"Vão deve ser menor que 10 metros para telha de barro.");
    return;
  }
  if (e.telha == kFibro && e.vao > 8500) {
    acedAlert(L"Vão deve ser menor que 8,5 metros para telha de fibrocimento.");
    return;
  }
  if (e.telha == kMetalica && e.vao > 8500) {
    acedAlert(L"Vão deve ser menor que 8,5 metros para telha metálica.");
    return;
  }
  // Span and B must be positive before ModuloCabe is asked; with B 500 it refuses a span of 918
  // and takes 919.
  if (e.vao <= 0) return erro(h, L"Verifique valor do vao.");
  if (e.b <= 0) return erro(h, L"Verifique valor de B.");
  // Without room for one lacing module the purlin cannot be divided.
  if (!ModuloCabe(e.vao, e.b)) return erro(h, L"Verifique valor do vao.");
  if (e.a <= 0) return erro(h, L"Verifique valor de A.");
  if (e.a > 400 || e.a < 250) return erro(h, L"Valor de A deve estar entre 400 e 250 mm.");
  // A warning only: 260 is reported and accepted, while 249 was already refused above.
  if (e.a > 350 || e.a < 300) acedAlert(L"Valor de A excede o recomendado.");
  // The span limits above keep GrupoPorVao from returning -1 here.
  e.grupo = GrupoPorVao(e.telha, e.vao);
  // The count multiplies the rows' quantities, so it is required only when rows are written.
  if (e.toggle == 1 && e.qtd <= 0) return erro(h, L"Defina numero de tercas VTL.");
  ads_done_dialog(h, 1);
}

void imagem(ads_hdlg h, const wchar_t* tile, const std::wstring& slide) {
  short cx = 0, cy = 0;
  // A tile whose size cannot be read is left without its picture.
  if (ads_dimensions_tile(h, tile, &cx, &cy) != RTNORM) return;
  ads_start_image(h, tile);
  ads_fill_image(0, 0, cx, cy, -15);
  ads_slide_image(0, 0, cx, cy, slide.c_str());
  ads_end_image();
}

void numero(ads_hdlg h, const wchar_t* tile, int valor) {
  // Zero means not filled in, so the tile is left as it is instead of showing 0.
  if (valor > 0) ads_set_tile(h, tile, std::to_wstring(valor).c_str());
}

}  // namespace

int Dialogo() {
  Estado& e = estado();
  const std::wstring base = raiz();
  const std::wstring dcl = base + L"\\VIGATREL\\VGTREL.DCL";
  // estado() outlives the command, so the previous run's answers are cleared here.
  e.telha = kBarro, e.vao = 0, e.b = 0, e.a = 0;
  e.temNome = false, e.nome.clear();
  e.grupo = 0, e.qtd = 0, e.toggle = 0;
  int id = -1;
  if (ads_load_dialog(dcl.c_str(), &id) != RTNORM || id < 0) {
    acutPrintf(L"\nNao consigo encontrar vgtrel.dcl");
    return RTERROR;
  }
  // Indexed by telha, so the order must match the Telha enum.
  static const wchar_t* const radios[] = {L"telha_barro", L"telha_fibro", L"telha_metalica"};
  // Any value above 1 would do; it only lets the loop start.
  int status = 2;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (ads_new_dialog(L"dcl_vigatrel", id, NULLCB, &h) != RTNORM || h == nullptr) {
      acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
      ads_unload_dialog(id);
      return RTERROR;
    }
    // Puts the stored values back, which matters when the dialog reopens after the list
    // connection.
    ads_set_tile(h, L"tg_gerarmt", e.toggle == 1 ? L"1" : L"0");
    if (e.telha >= kBarro && e.telha <= kMetalica) ads_set_tile(h, radios[e.telha], L"1");
    numero(h, L"edt_vao", e.vao);
    numero(h, L"edt_b", e.b);
    numero(h, L"edt_a_vtl", e.a);
    numero(h, L"edt_num_vtl", e.qtd);
    if (e.temNome) ads_set_tile(h, L"edt_nome", e.nome.c_str());
    ads_action_tile(h, L"edt_num_vtl", qtd);
    ads_action_tile(h, L"edt_nome", nome);
    ads_action_tile(h, L"edt_a_vtl", valorA);
    ads_action_tile(h, L"edt_b", valorB);
    ads_action_tile(h, L"edt_vao", vao);
    ads_action_tile(h, L"telha_barro", barro);
    ads_action_tile(h, L"telha_fibro", fibro);
    ads_action_tile(h, L"telha_metalica", metalica);
    ads_action_tile(h, L"tg_gerarmt", toggle);
    ads_action_tile(h, L"accept", aceita);
    ads_action_tile(h, L"cancel", cancela);
    imagem(h, L"img1", base + L"\\VIGATREL\\LOGO.SLD");
    imagem(h, L"img_trel", base + L"\\VIGATREL\\IMG2.SLD");
    imagem(h, L"img_trel1", base + L"\\VIGATREL\\IMG3.SLD");
    // If the dialog ends without setting a status, the run counts as cancelled.
    status = 0;
    ads_start_dialog(h, &status);
    // Connects after the purlin dialog has closed. A result of 0 clears the toggle, so the
    // reopened dialog shows it off and no rows are written.
    if (status == 5) {
      e.novaLista = 0;
      e.lista = AcDbObjectId::kNull;
      e.modo = 0;
      e.conjunto[0] = L'\0';
      e.toggle = KvArxConnectLista(e.novaLista, e.lista, e.modo, e.conjunto, e.marca) != 0 ? 1 : 0;
    }
  }
  ads_unload_dialog(id);
  return status == 1 ? RTNORM : RTERROR;
}

}  // namespace vt
