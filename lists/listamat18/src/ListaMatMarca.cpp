// c:kvmarca: a piece mark (leader, circle and text) and, from its dialog, the row it adds to the
// plain table, linked to the mark's text.
#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/utils/KvDimScale.h"
#include "dcl/AdsDcl.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "listamat18/ListaMat.h"
#include "tabela/ContadorMarca.h"
#include "tabela/TabelaPlana.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Draws a leader between two points, offers the next mark in a dialog and, on OK, adds the circle,
// the text and a table row linked to that text by its handle. The callbacks write into g_campos,
// which dialogo clears before showing the dialog and KvMarcaCmd reads after it closes. The counter
// and g_novaTabela last from one call to the next, while g_gerarLista returns to true at each
// call. The leader is drawn before the dialog opens, so it stays in the drawing after a Cancel.
ContadorMarca g_contador;
bool g_gerarLista = true;
// Cleared once a row has been sent with its point, so later marks continue that table; the dialog
// can set it again.
bool g_novaTabela = true;

// The dialog's fields, each held to its tile's limit.
struct Campo {
  const ACHAR* tile;
  std::size_t limite;
  std::wstring valor;
};
// The order is fixed twice over: the enum below indexes this array, and KvMarcaCmd sends the
// values to KvAddLista in this sequence.
Campo g_campos[] = {
    {L"marca", 5, {}},      {L"quantidade", 3, {}},   {L"perfil", 5, {}},
    {L"dimensoes", 25, {}}, {L"comprimento", 5, {}},  {L"peso_unitario", 7, {}},
    {L"peso_total", 5, {}}, {L"observacoes", 29, {}},
};
enum { kMarca, kQuantidade, kPerfil, kDimensoes, kComprimento, kPesoUnitario, kPesoTotal, kObs };

// The mark is not in this list because it is drawn whether or not a row is wanted.
const ACHAR* const kDadosDaLinha[] = {L"quantidade",    L"perfil",     L"comprimento",
                                      L"peso_unitario", L"peso_total", L"observacoes",
                                      L"dimensoes"};

Campo* campoDe(ads_callback_packet* p) { return static_cast<Campo*>(p->client_data); }

// Text past the limit is cut: "12345678" as unit weight is kept as "1234567". A tile without
// client data is ignored.
void guardar(ads_callback_packet* p) {
  if (Campo* c = campoDe(p))
    c->valor = std::wstring(p->value ? p->value : L"").substr(0, c->limite);
}

void aoMarca(ads_callback_packet* p) {
  guardar(p);
  ads_set_tile(p->dialog, L"posicao", g_campos[kMarca].valor.c_str());
}

// The total is rounded up unless the fraction is under about a tenth: 3 x 2.5 = 7.5, plus 0.9 is
// 8.4, gives 8, while 7.05 gives 7. Without a quantity, or with a unit weight below 1, the total
// stays as it was.
void aoPesoUnitario(ads_callback_packet* p) {
  guardar(p);
  const int q = _wtoi(g_campos[kQuantidade].valor.c_str());
  const double peu = std::wcstod(g_campos[kPesoUnitario].valor.c_str(), nullptr);
  if (q > 0 && static_cast<int>(peu) > 0) {
    g_campos[kPesoTotal].valor = std::to_wstring(static_cast<int>(q * peu + 0.9));
    g_campos[kPesoTotal].valor.resize(
        std::min<std::size_t>(g_campos[kPesoTotal].valor.size(), g_campos[kPesoTotal].limite));
    ads_set_tile(p->dialog, L"peso_total", g_campos[kPesoTotal].valor.c_str());
  }
}

// Values other than 0 and 1 leave the tiles' state unchanged.
void aoGerar(ads_callback_packet* p) {
  const int v = _wtoi(p->value ? p->value : L"0");
  g_gerarLista = v != 0;
  if (v != 0 && v != 1) return;
  for (const ACHAR* t : kDadosDaLinha)
    ads_mode_tile(p->dialog, t, v == 1 ? MODE_ENABLE : MODE_DISABLE);
}

void aoNovaTabela(ads_callback_packet* p) { g_novaTabela = _wtoi(p->value ? p->value : L"0") != 0; }
void aoOk(ads_callback_packet* p) { ads_done_dialog(p->dialog, 1); }
void aoCancelar(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

// 1 after OK, 0 after Cancel, -1 when the dialog cannot be shown.
int dialogo(const std::wstring& proposta) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring arquivo = std::wstring(raiz ? raiz : L"") + L"\\SUPPORT\\LISTAMAT.DCL";
  int dcl = -1;
  ads_hdlg h = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dcl) != RTNORM) return -1;
  if (ads_new_dialog(L"kv_marca", dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    ads_unload_dialog(dcl);
    return -1;
  }
  // Every field first gets the plain guardar; marca and peso_unitario get their own callbacks
  // further down, which replace it but still call it and so need the client data set here.
  for (Campo& c : g_campos) {
    c.valor.clear();
    ads_set_tile(h, c.tile, L"");
    ads_client_data_tile(h, c.tile, &c);
    ads_action_tile(h, c.tile, &guardar);
  }
  g_campos[kMarca].valor = proposta;
  ads_set_tile(h, L"marca", proposta.c_str());
  ads_set_tile(h, L"posicao", proposta.c_str());
  if (g_novaTabela) ads_set_tile(h, L"startnewtable", L"1");
  ads_action_tile(h, L"marca", &aoMarca);
  ads_action_tile(h, L"peso_unitario", &aoPesoUnitario);
  ads_action_tile(h, L"gerar_listamat", &aoGerar);
  ads_action_tile(h, L"startnewtable", &aoNovaTabela);
  ads_action_tile(h, L"accept", &aoOk);
  ads_action_tile(h, L"cancel", &aoCancelar);
  int status = 0;
  ads_start_dialog(h, &status);
  ads_unload_dialog(dcl);
  return status == 1 ? 1 : 0;
}

// A point, asking again on anything but a point or a cancel; false on cancel.
bool ponto(const ads_point base, const ACHAR* prompt, ads_point p) {
  for (;;) {
    const int rc = acedGetPoint(base, prompt, p);
    if (rc == RTNORM) return true;
    if (rc == RTCAN || rc == RTERROR) return false;
  }
}

}  // namespace

int KvMarcaCmd(resbuf*) {
  acedRetVoid();
  g_gerarLista = true;
  ads_point p1, p2;
  if (!ponto(nullptr, L"\nPonto inicial: ", p1)) return RTNORM;
  if (!ponto(p1, L"\nAte ponto: ", p2)) return RTNORM;
  // If DIMSCALE cannot be read, 1.0 is used in its place.
  resbuf dimscale;
  const double s =
      kvAdjustDimScale(acedGetVar(L"DIMSCALE", &dimscale) == RTNORM ? dimscale.resval.rreal : 1.0);
  SetCurrentLayerCmd(L"DIM-10");
  // The empty answers end the points and open the annotation options, where "none" leaves the
  // leader bare.
  acedCommand(RTSTR, L"_.LEADER", RTPOINT, p1, RTPOINT, p2, RTSTR, L"", RTSTR, L"", RTSTR, L"none",
              0);

  const std::wstring proposta = g_contador.Avanca();
  const int escolha = dialogo(proposta);
  if (escolha < 0) {
    acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
    return RTNORM;
  }
  if (escolha == 0) return RTNORM;
  const std::wstring marca = g_campos[kMarca].valor;
  g_contador.Define(marca);  // a refused mark is drawn all the same

  const double r = 2.03 * s;
  double dx = p2[X] - p1[X], dy = p2[Y] - p1[Y];
  const double d = std::hypot(dx, dy);
  // Two equal points give no direction: the division is skipped and the centre falls on p2.
  if (d > 0) {
    dx /= d;
    dy /= d;
  }
  // The centre lies one radius past p2, so the leader ends on the circle's edge: from (0,0) to
  // (10,0) with s = 1, the centre is (12.03,0) and the edge is at 10.
  const ads_point centro = {p2[X] + dx * r, p2[Y] + dy * r, p2[Z]};
  acedCommand(RTSTR, L"_.CIRCLE", RTPOINT, centro, RTREAL, r, 0);
  SetCurrentLayerCmd(L"REGUA80");
  acedCommand(RTSTR, L"_.TEXT", RTSTR, L"M", RTPOINT, centro, RTREAL, r, RTREAL, 0.0, RTSTR,
              marca.c_str(), 0);
  ads_name texto;
  resbuf* dados = nullptr;
  std::wstring handle;
  // Must directly follow the TEXT command, since acdbEntLast returns the newest entity. Group 5 is
  // its handle, the link of the table row.
  if (acdbEntLast(texto) == RTNORM && (dados = acdbEntGet(texto)) != nullptr) {
    for (const resbuf* rb = dados; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == 5 && rb->resval.rstring != nullptr) handle = rb->resval.rstring;
    acutRelRb(dados);
  }
  if (!g_gerarLista) return RTNORM;

  resbuf* linha = acutBuildList(RTSTR, handle.c_str(), 0);
  resbuf* fim = linha;
  for (const Campo& c : g_campos) {
    fim->rbnext = acutBuildList(RTSTR, c.valor.c_str(), 0);
    fim = fim->rbnext;
  }
  // A mark beginning with "a" also starts a new table, whatever the tick says.
  if (g_novaTabela || (!marca.empty() && marca[0] == L'a')) {
    ads_point origem;
    // Cancelling this point adds no row and leaves g_novaTabela as it was; the list is still
    // released below.
    if (ponto(nullptr, L"\nPonto de insercao da lista de materiais:", origem)) {
      fim->rbnext = acutBuildList(RT3DPOINT, origem, 0);
      KvAddLista(linha);
      g_novaTabela = false;
    }
  } else {
    KvAddLista(linha);
  }
  acutRelRb(linha);
  return RTNORM;
}
