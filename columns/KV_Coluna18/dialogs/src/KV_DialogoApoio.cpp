// The connection dialog "APOIOS" of the supported-beam dialog.
#include "KV_Coluna18/dialogs/KV_DialogoApoio.h"

#include <cwchar>
#include <string>

#include "KV_Coluna18/settings/KV_Config.h"
#include "KvObjects18/utils/KvFormat.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "shared/KvFuncoesComuns.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

using Ctx = ContextoApoio;

// Tile texts are read into 14 characters and labels into 199, as the dialog file keeps them.
constexpr int kCampo = 14;
constexpr int kRotulo = 199;
// Bit 10 of a kind's mask, also tested on its own: when set, the connection uses a cleat, given
// either by a table row or by typed sizes.
constexpr int kTile10 = 1 << 10;

// An unset variable gives an empty root instead of building a wstring from null, which is
// undefined; the paths made from it then simply fail to open.
std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r != nullptr ? r : L"";
}

Ctx& ctxDe(ads_callback_packet* cb) { return *static_cast<Ctx*>(cb->client_data); }

// Bit i of the result enables tile chaves[i] and makes its value mandatory in aceitavel. A kind
// outside the table gives 0, so nothing is enabled or demanded.
int mascara(const Ctx& c) {
  const int t = c.atual->tipo;
  return t >= 0 && t < Ctx::kNumTipos ? c.mascaras[t] : 0;
}

// The buffer starts empty, so a tile that cannot be read, or whose text does not begin with a
// number, counts as 0.0.
double leTile(const Ctx& c, int i) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(c.hdlg, c.chaves[i], buf, kCampo);
  return _wtof(buf);
}

// A bolt count from its tile: truncated, and kept within what a count can be.
int contagem(double v) {
  // Written as a negation so that NaN gives 0 too. The cap comes before the cast because
  // converting a double beyond the range of int is undefined; 4.9 gives 4.
  if (!(v > 0.0)) return 0;
  return v > 1e6 ? 1000000 : static_cast<int>(v);
}

// The values stand in the order of chaves. Entries 8 to 11 are not numeric fields: their zeros
// only keep gabarito at index 12, and the loop skips them.
void mostraValores(Ctx& c) {
  const LinhaApoio& l = c.Linha();
  const double v[Ctx::kNumChaves] = {l.diametro,
                                     static_cast<double>(l.numParafusos),
                                     l.ab,
                                     l.af,
                                     c.atual->espessuraChapa,
                                     l.aba,
                                     l.abaB,
                                     l.espessura,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     l.gabarito};
  for (int i = 0; i < Ctx::kNumChaves; ++i) {
    if (i >= 8 && i <= 11) continue;
    ads_set_tile(c.hdlg, c.chaves[i], FormatInString(v[i]));
  }
}

// The reverse of mostraValores, with the same indices. It must run before the current slot changes
// or the tiles are rewritten, or what was typed is lost.
void leValores(Ctx& c) {
  LinhaApoio& l = c.Linha();
  l.diametro = leTile(c, 0);
  l.numParafusos = contagem(leTile(c, 1));
  l.ab = leTile(c, 2);
  l.af = leTile(c, 3);
  c.atual->espessuraChapa = leTile(c, 4);
  l.aba = leTile(c, 5);
  l.abaB = leTile(c, 6);
  l.espessura = leTile(c, 7);
  l.gabarito = leTile(c, 12);
  // The selected button's key: "paraf_1_tg" or "paraf_2_tg"; none selected leaves it.
  wchar_t botao[kCampo] = L"";
  ads_get_tile(c.hdlg, c.chaves[8], botao, kCampo);
  // Index 6 is the digit after "paraf_", so "paraf_2_tg" gives 2 columns. The length test keeps a
  // shorter key from being read past its end.
  if (std::wcslen(botao) > 6 && botao[6] >= L'1' && botao[6] <= L'9') l.lados = botao[6] - L'0';
}

void mostraEstado(Ctx& c) {
  const LinhaApoio& l = c.Linha();
  // Another slot's choice must not stay on: it would be read back as this one's.
  ads_set_tile(c.hdlg, L"paraf_1_tg", l.lados == 1 ? L"1" : L"0");
  ads_set_tile(c.hdlg, L"paraf_2_tg", l.lados == 2 ? L"1" : L"0");
  ads_set_tile(c.hdlg, l.classe == 0 ? L"a307_rd" : L"a325_rd", L"1");
  const int m = mascara(c);
  for (int i = 0; i < Ctx::kNumChaves; ++i) {
    // The cleat sizes are left out because row_cant_usr, the row around them, is switched as a
    // whole below.
    if (i >= 5 && i <= 7) continue;
    ads_mode_tile(c.hdlg, c.chaves[i], m & (1 << i) ? MODE_ENABLE : MODE_DISABLE);
  }
  // Table row and typed sizes exclude each other: padrao enables the list and disables the row of
  // sizes, and 0 does the opposite.
  if (m & kTile10) {
    ads_mode_tile(c.hdlg, L"lst_cant_apoios", l.padrao ? MODE_ENABLE : MODE_DISABLE);
    ads_mode_tile(c.hdlg, L"row_cant_usr", l.padrao ? MODE_DISABLE : MODE_ENABLE);
    ads_set_tile(c.hdlg, l.padrao ? L"padrao_tg" : L"user_tg", L"1");
  }
  ads_set_tile(c.hdlg, L"lst_cant_apoios", std::to_wstring(l.indiceCantoneira).c_str());
}

// The height over which both adjustments spread the bolt rows: a beam of 300 gives 330.
double alturaChapa(const Ctx& c) { return c.viga.altura + 30; }

// The bolt rows of a single plate centred on its height: the first distance sets the spacing.
void ajustaAbAf(Ctx& c) {
  // Kept before leValores overwrites it: a typed distance that does not fit the plate falls back
  // to this one.
  const double abAntigo = c.Linha().ab;
  leValores(c);
  if (c.atual->tipo != 1) return;
  const KV_VigasConfig* cfg = VigasConfig();
  if (cfg == nullptr) return;
  LinhaApoio& l = c.Linha();
  // Centred rows satisfy 2 * ab + (n - 1) * af = P. With P = 330, 6 bolts in 2 columns make n = 3,
  // and ab = 45 gives af = (330 - 90) / 2 = 120.
  if (cfg->furacaoCentrada) {
    const double P = alturaChapa(c);
    // Without columns of bolts there is no row count to spread.
    const int n = l.lados > 0 ? l.numParafusos / l.lados : 0;
    // A single row sits at mid height, 165 for P = 330, and has no spacing. It is handled apart
    // because the general formula would divide by n - 1 = 0.
    if (n == 1) {
      l.ab = P / 2;
      l.af = 0.0;
    } else if (n > 1) {
      // With P = 330, an ab of 170 would need 340 and make the spacing negative, so the former ab
      // returns and af stays as typed.
      if (2 * l.ab > P)
        l.ab = abAntigo;
      else
        l.af = (P - 2 * l.ab) / (n - 1);
    }
  } else {
    // Without centring, the setting alone decides the first distance, and a typed one is
    // overwritten: a setting of 30 gives 45.
    l.ab = cfg->distPrimeiroFuro + 15;
  }
  // The results have to reach the tiles, because the next leValores takes its values from there.
  mostraValores(c);
}

// The spacing sets the first distance.
void ajustaAf(Ctx& c) {
  const KV_VigasConfig* cfg = VigasConfig();
  // Only a centred single plate ties the two distances together; otherwise the typed values are
  // stored as they are.
  if (c.atual->tipo != 1 || cfg == nullptr || !cfg->furacaoCentrada) {
    leValores(c);
    return;
  }
  const double afAntigo = c.Linha().af;
  leValores(c);
  LinhaApoio& l = c.Linha();
  const double P = alturaChapa(c);
  const int n = l.lados > 0 ? l.numParafusos / l.lados : 0;
  if (n == 1) {
    l.ab = P / 2;
    l.af = 0.0;
  } else if (n > 1) {
    // The same equation solved for ab: P = 330, n = 3 and af = 100 give ab = (330 - 200) / 2 = 65.
    // Gaps that add up to more than P bring back the former spacing.
    if ((n - 1) * l.af > P)
      l.af = afAntigo;
    else
      l.ab = (P - (n - 1) * l.af) / 2;
  }
  mostraValores(c);
}

void mostraTudo(Ctx& c) {
  mostraValores(c);
  mostraEstado(c);
}

void cbProximo(ads_callback_packet* cb) {
  Ctx& c = ctxDe(cb);
  // Stored in the slot being left, before MudaTipo moves atual. Each kind keeps its own values, so
  // paging back shows them again.
  leValores(c);
  MudaTipo(c, 1);
  mostraTudo(c);
  // Last, because it begins by reading the tiles, which must already show the new slot.
  ajustaAbAf(c);
}

void cbAnterior(ads_callback_packet* cb) {
  Ctx& c = ctxDe(cb);
  leValores(c);
  MudaTipo(c, -1);
  mostraTudo(c);
  ajustaAbAf(c);
}

// The typed sizes stay in their tiles, since only the state is refreshed. The slide is redrawn
// because the cleat picture depends on padrao.
void cbPadrao(ads_callback_packet* cb) {
  Ctx& c = ctxDe(cb);
  c.Linha().padrao = 1;
  mostraEstado(c);
  MostraSlide(c);
}

void cbUsuario(ads_callback_packet* cb) {
  Ctx& c = ctxDe(cb);
  c.Linha().padrao = 0;
  mostraEstado(c);
  MostraSlide(c);
}

// The other fields are read first, then the count is replaced and shown. Without showing it,
// ajustaAbAf would read the old count back from its tile.
void cabeca(ads_callback_packet* cb, int n) {
  Ctx& c = ctxDe(cb);
  leValores(c);
  c.Linha().numParafusos = n;
  mostraValores(c);
  ajustaAbAf(c);
}
void cbCabeca2(ads_callback_packet* cb) { cabeca(cb, 2); }
void cbCabeca4(ads_callback_packet* cb) { cabeca(cb, 4); }

void cbA307(ads_callback_packet* cb) { ctxDe(cb).Linha().classe = 0; }
void cbA325(ads_callback_packet* cb) { ctxDe(cb).Linha().classe = 1; }

void cbCantoneira(ads_callback_packet* cb) {
  const int i = cb->value != nullptr ? _wtoi(cb->value) : 0;
  // Only a row of the cleat table can be chosen, whatever the list shows.
  if (i >= 0 && i < kNumCantoneiras) ctxDe(cb).Linha().indiceCantoneira = i;
}

void cbAbAf(ads_callback_packet* cb) { ajustaAbAf(ctxDe(cb)); }
void cbAf(ads_callback_packet* cb) { ajustaAf(ctxDe(cb)); }

bool recusa(Ctx& c, const wchar_t* chave) {
  wchar_t rotulo[kRotulo] = L"";
  // The message names the field by the label the dialog gives it. The fixed text takes 35
  // characters, which the 40 added to the label size can hold.
  ads_get_attr(c.hdlg, chave, L"label", rotulo, kRotulo);
  wchar_t msg[kRotulo + 40];
  swprintf(msg, kRotulo + 40, L"O valor de \"%ls\" deve ser maior que 0.", rotulo);
  ads_set_tile(c.hdlg, L"error", msg);
  ads_mode_tile(c.hdlg, chave, MODE_SETFOCUS);
  return false;
}

// The field tests and the connection check, whatever the number of bolt columns: a connection
// without columns is refused by the check rather than accepted untested.
bool aceitavel(Ctx& c) {
  ads_set_tile(c.hdlg, L"error", L"");
  leValores(c);
  const int m = mascara(c);
  for (int i = 0; i < 8; ++i) {
    const double v = leTile(c, i);
    if (c.atual->tipo == 1 && i == 3 && v == 0.0) break;
    if ((m & (1 << i)) && v <= 0.0) return recusa(c, c.chaves[i]);
  }
  // Typed cleat sizes must be positive; when a table row is chosen this second test does not look
  // at them.
  if ((m & kTile10) && !c.Linha().padrao)
    for (int i = 5; i <= 7; ++i)
      if (leTile(c, i) <= 0.0) return recusa(c, c.chaves[i]);
  wchar_t msg[512] = L"";
  if (!c.viga.VerificaApoio(*c.atual, c.espaco, c.fator, msg)) {
    ads_set_tile(c.hdlg, L"error", msg);
    return false;
  }
  return true;
}

void cbAceita(ads_callback_packet* cb) {
  Ctx& c = ctxDe(cb);
  if (!aceitavel(c)) return;
  LinhaApoio& l = c.Linha();
  std::wstring aviso = L"ATENÇÃO :\n\n";
  bool avisou = false;
  // Only a warning, which does not stop the confirmation: a diameter of 20 with ab = 30 triggers
  // it, since 40 > 30.
  if (2 * l.diametro > l.ab) {
    aviso +=
        L"\tO valor de Ab da extremidade 1 deveria ser maior ou igual ao dobro do Diâmetro do "
        L"parafuso;\n";
    avisou = true;
  }
  // The count is rounded down to full rows: 7 bolts in 2 columns become 6. The test of lados also
  // prevents a remainder by zero.
  if (l.numParafusos != 0 && l.lados != 0 && l.numParafusos % l.lados != 0) {
    l.numParafusos -= l.numParafusos % l.lados;
    wchar_t linha[120];
    swprintf(linha, 120, L"\n\tO número de parafusos da extremidade 1 foi ajustado para %d;\n",
             l.numParafusos);
    aviso += linha;
    avisou = true;
  }
  if (avisou) acedAlert(aviso.c_str());
  c.viga.apoio.Atribui(*c.atual);
  ads_done_dialog(c.hdlg, 1);
}

}  // namespace

// Each slot is set to the kind of its own index, which lets MudaTipo use a kind directly as an
// index into apoios.
ContextoApoio::ContextoApoio() {
  for (int k = 0; k < kNumTipos; ++k) apoios[k].DefineTipo(k);
  atual = &apoios[0];
}

// The suffix is the beam kind plus one, and beam kind 0 has none: a standard cleat on beam kind 2
// gives "lig_cant3". An empty name means the connection kind has no slide.
std::wstring NomeSlideApoio(const ContextoApoio& c) {
  const int T = c.viga.tipo + 1;
  const bool semNumero = c.viga.tipo == 0;
  auto comTipo = [&](const wchar_t* base) {
    return semNumero ? std::wstring(base) : base + std::to_wstring(T);
  };
  switch (c.atual->tipo) {
    case 0:
      return comTipo(c.Linha().padrao ? L"lig_cant" : L"user_cant");
    case 1:
      return comTipo(L"ap_chapa");
    case 5:
      return comTipo(L"ap_mom");
    case 6:
      return L"ap_sold" + std::to_wstring(c.paridadeFace == 0 ? 2 : 1);
    default:
      return L"";
  }
}

void MostraSlide(ContextoApoio& c) {
  const std::wstring nome = NomeSlideApoio(c);
  // Without a slide the image is filled with the background, or the previous kind's picture would
  // stay.
  if (nome.empty()) {
    short w = 0, h = 0;
    ads_dimensions_tile(c.hdlg, L"ponta_apoios_bt", &w, &h);
    ads_start_image(c.hdlg, L"ponta_apoios_bt");
    ads_fill_image(0, 0, w, h, BGLCOLOR);
    ads_end_image();
    return;
  }
  wchar_t slide[600];
  swprintf(slide, 600, L"%ls%ls(%ls)", raiz().c_str(), L"\\viga\\vigalib", nome.c_str());
  DesenhaSlideImagem(slide, c.hdlg, L"ponta_apoios_bt", 1, 1.0, 1.0, BGLCOLOR);
}

// A passo of 0 keeps the current kind if the beam accepts it and otherwise searches upwards. The
// double remainder keeps k in range for negative steps: -1 from kind 0 lands on the last one.
void MudaTipo(ContextoApoio& c, int passo) {
  constexpr int n = ContextoApoio::kNumTipos;
  int k = ((c.atual->tipo % n) + n) % n;
  if (passo == 0) {
    if (!c.viga.ApoioValido(k)) passo = 1;
  } else {
    k = (((k + passo) % n) + n) % n;
  }
  // At most n steps, so the search ends even when the beam accepts no kind; atual then stays where
  // it was.
  for (int i = 0; i < n && !c.viga.ApoioValido(k); ++i) k = (((k + passo) % n) + n) % n;
  if (c.viga.ApoioValido(k)) c.atual = &c.apoios[k];
  MostraSlide(c);
  ads_set_tile(c.hdlg, L"error", L"");
}

void PreparaContextoApoio(ContextoApoio& c, const KV_Viga& viga, int paridadeFace, double espaco,
                          double fator) {
  c.viga.Atribui(viga);
  c.paridadeFace = paridadeFace;
  c.espaco = espaco;
  c.fator = fator;
  const int k = viga.apoio.tipo;
  // Only the slot of the beam's own kind takes its values; the others keep their defaults. A kind
  // outside the range leaves atual on slot 0, as the constructor set it.
  if (k >= 0 && k < ContextoApoio::kNumTipos) {
    c.apoios[k].Atribui(viga.apoio);
    c.atual = &c.apoios[k];
  }
}

void AbreDialogoApoio(ads_hdlg hdlg, ContextoApoio& c) {
  // Stored before anything else, because the drawing and reading functions reach the dialog
  // through c.
  c.hdlg = hdlg;
  wchar_t caminho[600];
  swprintf(caminho, 600, L"%ls%ls%ls", raiz().c_str(), L"\\viga", L"\\canton.lst");
  KvStrList lista;
  lista.Load(caminho);
  // A longer file than the cleat table lists only the table's rows.
  ads_start_list(hdlg, L"lst_cant_apoios", LIST_NEW, 0);
  for (int i = 0; i < lista.count() && i < kNumCantoneiras; ++i) ads_add_list(lista.itemAt(i));
  ads_end_list();
  MudaTipo(c, 0);
  mostraTudo(c);

  const struct {
    const wchar_t* chave;
    CLIENTFUNC f;
  } acoes[] = {{L"next_bt", cbProximo},
               {L"ponta_apoios_bt", cbProximo},
               {L"prev_bt", cbAnterior},
               {L"accept", cbAceita},
               {L"padrao_tg", cbPadrao},
               {L"user_tg", cbUsuario},
               {L"cabeca_2_rd", cbCabeca2},
               {L"cabeca_4_rd", cbCabeca4},
               {L"a307_rd", cbA307},
               {L"a325_rd", cbA325},
               {L"lst_cant_apoios", cbCantoneira},
               {L"edit_ab", cbAbAf},
               {L"qtd_paraf_apoios", cbAbAf},
               {L"edit_af", cbAf}};
  // The tiles receive the address of c, so c must outlive the dialog.
  for (const auto& a : acoes) {
    ads_client_data_tile(hdlg, a.chave, &c);
    ads_action_tile(hdlg, a.chave, a.f);
  }
}

int EditaApoio(KV_Viga& viga, int paridadeFace, double espaco, double fator) {
  ContextoApoio c;
  PreparaContextoApoio(c, viga, paridadeFace, espaco, fator);
  const std::wstring dcl = raiz() + L"\\coluna\\coluna.dcl";
  int id = -1;
  ads_hdlg hdlg = nullptr;
  if (ads_load_dialog(dcl.c_str(), &id) != RTNORM ||
      ads_new_dialog(L"APOIOS", id, nullptr, &hdlg) != RTNORM || hdlg == nullptr) {
    if (id >= 0) ads_unload_dialog(id);
    acedAlert(L"Não Foi Possível Carregar DCL Zozaze.");
    return 0;
  }
  AbreDialogoApoio(hdlg, c);
  int status = 0;
  ads_start_dialog(hdlg, &status);
  ads_unload_dialog(id);
  // The dialog worked on the context's copy, so the caller's beam is still unchanged when it was
  // cancelled.
  if (status != 1) return 0;
  viga.apoio.Atribui(*c.atual);
  return 1;
}
