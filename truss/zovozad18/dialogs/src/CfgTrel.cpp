/*
 * Runs two DCL dialogs, one for the module's settings and one for bolted-bar dimensioning, and
 * moves their values between tiles, global settings and the settings file. CfgTrel fills the
 * globals and the working copy g_copia from the file, its callbacks edit the copy, and cbAceita
 * moves the copy into the globals before grava writes them. A second group of settings, among them
 * BOM and Insercao, has no copy, so its callbacks change the globals at once. The bolted-bar
 * dialog edits the global BarraParafusada in place and therefore reads it from the file again when
 * it is cancelled. The piece-mark table g_marcas is loaded before the dialog starts and saved with
 * the other settings.
 */
#include "zovozad18/dialogs/CfgTrel.h"

#include <cwchar>
#include <string>

#include "zovozad18/shared/KvRecursosModulo.h"
#include "KvObjects18/utils/KvFormat.h"
#include "dcl/AdsDcl.h"
#include "ed/AcApDocument.h"
#include "zovozad18/dialogs/PosicaoMarcaCfgDlg.h"
#include "ed/Transcript.h"
#include "zovozad18/settings/IniFile.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Modules.h"

namespace {

// The %s takes the dialog's name, not the file path, whether the load or the creation of the
// dialog failed.
constexpr const wchar_t* kSemDcl = L"\nNão foi possível localizar DCL %s";
// Both limits are excluded: 21 and 79 pass, 20 and 80 are refused.
constexpr const wchar_t* kVestir = L"Valor de Vestir deve ser > 20 e < 80";

// The sixteen settings that change only when the dialog ends with OK.
struct Copias {
  double CordaoMinDeSolda, FolgaEntreBarras, FolgaSolda, FolgaChapa;
  int CotaC1, CotaC2, CotaC3, OnPrompt;
  double CotaAf1, CotaAf2, EspGousset;
  int NumGoussets, TipoGousset, TipoDesenho, Vestir, FabricaComPT;
};

// Held at file level because the callbacks receive only their packet. preenche sets all sixteen
// fields at each opening, so nothing stays from a dialog cancelled earlier.
Copias g_copia;

// cbMarcas reaches this table through the tile's client data, and grava saves it. CfgTrel reloads
// it at each opening, which drops edits from a cancelled dialog.
PosicaoMarca g_marcas[kTiposMarca];

// With RUVADID2010 set to C:\X, cfgtrel.dcl becomes C:\X\SUPPORT\cfgtrel.dcl. An unset variable
// counts as empty, and the path then begins at \SUPPORT\.
std::wstring caminhoDcl(const wchar_t* arquivo) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz != nullptr ? raiz : L"") + L"\\SUPPORT\\" + arquivo;
}

// The buffer needs room for IniFile::kLineMax + 1 characters. On false the callers ignore its
// content and use their own default.
bool leChave(const wchar_t* key, wchar_t* value) {
  IniFile ini;
  return ini.GetKey(key, value) == RTNORM;
}

void gravaChave(const wchar_t* key, const wchar_t* value) {
  IniFile ini;
  ini.SetKey(key, value);
}

// The value is rounded to the given decimals: 12.6 with 0 decimals is written as 13, while the
// global keeps 12.6 until the next reading.
void gravaReal(const wchar_t* key, double value, int decimais) {
  wchar_t t[64];
  swprintf(t, 64, L"%.*f", decimais, value);
  gravaChave(key, t);
}

// Sixteen characters are enough: the longest int, -2147483648, takes eleven and the terminator.
void gravaInt(const wchar_t* key, int value) {
  wchar_t t[16];
  _itow(value, t, 10);
  gravaChave(key, t);
}

// Only the tile shows the rounded number. The working copy keeps its full value unless the user
// edits the tile.
void mostraReal(ads_hdlg dlg, const wchar_t* tile, double value, int decimais) {
  wchar_t t[64];
  swprintf(t, 64, L"%.*f", decimais, value);
  ads_set_tile(dlg, tile, t);
}

void mostraInt(ads_hdlg dlg, const wchar_t* tile, int value) {
  wchar_t t[16];
  _itow(value, t, 10);
  ads_set_tile(dlg, tile, t);
}

// A setting with a working copy: the file's value goes into both, a missing key shows the
// setting as it is.
void leReal(const wchar_t* key, double& setting, double& copia) {
  wchar_t v[IniFile::kLineMax + 1];
  // A key that is present but holds no number gives 0, unlike a missing key, which leaves the
  // setting alone.
  if (leChave(key, v)) setting = _wtof(v);
  copia = setting;
}

void leInt(const wchar_t* key, int& setting, int& copia) {
  wchar_t v[IniFile::kLineMax + 1];
  if (leChave(key, v)) setting = _wtoi(v);
  copia = setting;
}

// A setting without a working copy: a missing key reads as 0.
int leDireto(const wchar_t* key) {
  wchar_t v[IniFile::kLineMax + 1];
  return leChave(key, v) ? _wtoi(v) : 0;
}

void habilita(ads_hdlg dlg, const wchar_t* tile, bool on) {
  ads_mode_tile(dlg, tile, on ? MODE_ENABLE : MODE_DISABLE);
}

void slide(ads_hdlg dlg, const wchar_t* tile, const wchar_t* nome) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(dlg, tile, &cx, &cy);
  // The fill and the slide draw into the image opened here, so nothing is drawn when it can't be
  // opened. The fill comes first because it covers the whole tile.
  if (ads_start_image(dlg, tile) != RTNORM) return;
  ads_fill_image(0, 0, cx, cy, -2);
  ads_slide_image(0, 0, cx, cy, nome);
  ads_end_image();
}

// These callbacks store the tile's text in g_copia without checking it; text that isn't a number
// becomes 0.
#define KV_EDIT_REAL(nome, campo) \
  void nome(ads_callback_packet* p) { g_copia.campo = _wtof(p->value); }
#define KV_EDIT_INT(nome, campo) \
  void nome(ads_callback_packet* p) { g_copia.campo = _wtoi(p->value); }

KV_EDIT_REAL(cbLMinSolda, CordaoMinDeSolda)
KV_EDIT_REAL(cbFolga, FolgaEntreBarras)
KV_EDIT_REAL(cbFolgaSolda, FolgaSolda)
KV_EDIT_REAL(cbFolgaChapa, FolgaChapa)
KV_EDIT_INT(cbC1, CotaC1)
KV_EDIT_INT(cbC2, CotaC2)
KV_EDIT_INT(cbC3, CotaC3)
KV_EDIT_REAL(cbAf1, CotaAf1)
KV_EDIT_REAL(cbAf2, CotaAf2)
KV_EDIT_REAL(cbEsp, EspGousset)
KV_EDIT_INT(cbVestir, Vestir)
KV_EDIT_INT(cbComPts, FabricaComPT)

#undef KV_EDIT_REAL
#undef KV_EDIT_INT

void cbPrompt(ads_callback_packet* p) {
  g_copia.OnPrompt = _wtoi(p->value);
  // The two AF distances can be edited only while the prompt toggle is off. preenche applies the
  // same rule at opening, before any callback has run.
  habilita(p->dialog, L"cfg_edt_af1", g_copia.OnPrompt != 1);
  habilita(p->dialog, L"cfg_edt_af2", g_copia.OnPrompt != 1);
}

// Each radio button has its own callback that stores a fixed value, so the packet's value isn't
// needed.
void cb1Ch(ads_callback_packet*) { g_copia.NumGoussets = 1; }
void cb2Ch(ads_callback_packet*) { g_copia.NumGoussets = 2; }
void cbRetangular(ads_callback_packet*) { g_copia.TipoGousset = 0; }
void cbPoligonal(ads_callback_packet*) { g_copia.TipoGousset = 1; }
void cbProjeto(ads_callback_packet* p) {
  g_copia.TipoDesenho = 0;
  // The Vestir field is open only for drawing type 0, the one type for which cbAceita checks its
  // range.
  habilita(p->dialog, L"edt_vestir", true);
}
void cbDetalhar(ads_callback_packet* p) {
  g_copia.TipoDesenho = 1;
  habilita(p->dialog, L"edt_vestir", false);
}
void cbManterPt(ads_callback_packet*) { AfastaBarra = 0; }
void cbEixo(ads_callback_packet*) { AfastaBarra = 1; }
// The tolerance value and its two unit buttons go on and off together, following BOM.
void tolerancias(ads_hdlg dlg, bool on) {
  for (const wchar_t* t : {L"tol_key", L"tol_pc_key", L"tol_mm_key"}) habilita(dlg, t, on);
}
void cbComp(ads_callback_packet* p) {
  BOM = 1;
  tolerancias(p->dialog, true);
}
void cbDim(ads_callback_packet* p) {
  BOM = 0;
  tolerancias(p->dialog, false);
}
void cbTol(ads_callback_packet* p) { CompTol = _wtof(p->value); }
void cbTolMm(ads_callback_packet*) { CompTolUnit = 0; }
void cbTolPc(ads_callback_packet*) { CompTolUnit = 1; }
void cbInsInf(ads_callback_packet*) { Insercao = -1; }
void cbInsEixo(ads_callback_packet*) { Insercao = 0; }
void cbInsSup(ads_callback_packet*) { Insercao = 1; }

void cbMarcas(ads_callback_packet* p) {
  auto* tabela = static_cast<PosicaoMarca*>(p->client_data);
  // Declared before the dialog so that it outlives it: locals are destroyed in reverse order.
  RecursosDoModulo recursos;
  CPosicaoMarcaCfgDlg dlg(nullptr);
  for (int i = 0; i < kTiposMarca; ++i) dlg.m_tabela[i] = tabela[i];
  if (dlg.DoModal() != IDOK) return;
  // OK changes only the table in memory. The file gets it from grava, once the settings dialog
  // itself ends with OK.
  for (int i = 0; i < kTiposMarca; ++i) tabela[i] = dlg.m_tabela[i];
}

// The nested dialog keeps or drops its record by its own OK or Cancel, not by how the settings
// dialog ends.
void cbParafusada(ads_callback_packet*) { CfgCotasBarraParafusada(); }

void cbAceita(ads_callback_packet* p) {
  // Checked before anything is copied, so a refusal leaves the globals as they were and the dialog
  // open. Vestir 80 is refused with drawing type 0 but accepted with type 1.
  if (g_copia.TipoDesenho == 0 && !(g_copia.Vestir > 20 && g_copia.Vestir < 80)) {
    ads_set_tile(p->dialog, L"error", kVestir);
    return;
  }
  CordaoMinDeSolda = g_copia.CordaoMinDeSolda;
  FolgaEntreBarras = g_copia.FolgaEntreBarras;
  FolgaSolda = g_copia.FolgaSolda;
  FolgaChapa = g_copia.FolgaChapa;
  CotaC1 = g_copia.CotaC1;
  CotaC2 = g_copia.CotaC2;
  CotaC3 = g_copia.CotaC3;
  OnPrompt = g_copia.OnPrompt;
  CotaAf1 = g_copia.CotaAf1;
  CotaAf2 = g_copia.CotaAf2;
  EspGousset = g_copia.EspGousset;
  NumGoussets = g_copia.NumGoussets;
  TipoGousset = g_copia.TipoGousset;
  TipoDesenho = g_copia.TipoDesenho;
  Vestir = g_copia.Vestir;
  FabricaComPT = g_copia.FabricaComPT;
  // Status 1 is what CfgTrel tests before it calls grava.
  ads_done_dialog(p->dialog, 1);
}

// Serves both dialogs; each of them treats a status other than 1 as cancelled.
void cbCancela(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

// Needs a dialog that has been created but not yet started, since it sets tiles directly. It
// changes the globals too, so even a cancelled dialog leaves them as the file has them.
void preenche(ads_hdlg dlg) {
  IniFile::Sessao sessao;
  wchar_t v[IniFile::kLineMax + 1];
  leReal(L"CordaoMinDeSolda", CordaoMinDeSolda, g_copia.CordaoMinDeSolda);
  mostraReal(dlg, L"edt_lminsolda", g_copia.CordaoMinDeSolda, 0);
  leReal(L"FolgaEntreBarras", FolgaEntreBarras, g_copia.FolgaEntreBarras);
  mostraReal(dlg, L"edt_folga", g_copia.FolgaEntreBarras, 0);
  leReal(L"FolgaSolda", FolgaSolda, g_copia.FolgaSolda);
  mostraReal(dlg, L"edt_folga_solda", g_copia.FolgaSolda, 0);
  leReal(L"FolgaChapa", FolgaChapa, g_copia.FolgaChapa);
  mostraReal(dlg, L"edt_folga_chapa", g_copia.FolgaChapa, 0);
  leInt(L"CotaC1", CotaC1, g_copia.CotaC1);
  mostraInt(dlg, L"cfg_tg_c1", g_copia.CotaC1);
  leInt(L"CotaC2", CotaC2, g_copia.CotaC2);
  mostraInt(dlg, L"cfg_tg_c2", g_copia.CotaC2);
  leInt(L"CotaC3", CotaC3, g_copia.CotaC3);
  mostraInt(dlg, L"cfg_tg_c3", g_copia.CotaC3);
  leInt(L"OnPrompt", OnPrompt, g_copia.OnPrompt);
  mostraInt(dlg, L"cfg_tg_prompt", g_copia.OnPrompt);
  leReal(L"CotaAf1", CotaAf1, g_copia.CotaAf1);
  mostraReal(dlg, L"cfg_edt_af1", g_copia.CotaAf1, 0);
  leReal(L"CotaAf2", CotaAf2, g_copia.CotaAf2);
  mostraReal(dlg, L"cfg_edt_af2", g_copia.CotaAf2, 0);
  // The file's own text goes into the tile, with all its decimals: 6.354 is shown as it stands,
  // though grava writes it back as 6.35.
  if (leChave(L"EspGousset", v)) {
    EspGousset = _wtof(v);
    ads_set_tile(dlg, L"edt_chg_esp", v);
  } else {
    mostraReal(dlg, L"edt_chg_esp", EspGousset, 2);
  }
  g_copia.EspGousset = EspGousset;
  leInt(L"NumGoussets", NumGoussets, g_copia.NumGoussets);
  // Any number other than 1 selects the second button, and the copy keeps the number as it was
  // read.
  ads_set_tile(dlg, g_copia.NumGoussets == 1 ? L"rbt_1ch" : L"rbt_2ch", L"1");
  leInt(L"TipoGousset", TipoGousset, g_copia.TipoGousset);
  ads_set_tile(dlg, g_copia.TipoGousset == 1 ? L"rbt_poligonal" : L"rbt_retangular", L"1");
  leInt(L"TipoDesenho", TipoDesenho, g_copia.TipoDesenho);
  ads_set_tile(dlg, g_copia.TipoDesenho == 0 ? L"rbt_projeto" : L"rbt_detalhar", L"1");
  if (leChave(L"Vestir", v)) {
    Vestir = _wtoi(v);
    ads_set_tile(dlg, L"edt_vestir", v);
  } else {
    mostraInt(dlg, L"edt_vestir", Vestir);
  }
  g_copia.Vestir = Vestir;
  // From here on come settings without a copy. A missing key resets them to 0 instead of keeping
  // the value in memory.
  AfastaBarra = leDireto(L"AfastaBarra");
  ads_set_tile(dlg, AfastaBarra == 0 ? L"ManterPT_rd" : L"eixo_rd", L"1");
  BOM = leDireto(L"BOM");
  ads_set_tile(dlg, BOM == 0 ? L"dim_rd" : L"comp_rd", L"1");
  if (leChave(L"CompTol", v)) {
    CompTol = _wtof(v);
    mostraReal(dlg, L"tol_key", CompTol, 2);
  } else {
    CompTol = 0;
  }
  CompTolUnit = leDireto(L"CompTolUnit");
  ads_set_tile(dlg, CompTolUnit == 0 ? L"tol_mm_key" : L"tol_pc_key", L"1");
  Insercao = leDireto(L"Insercao");
  // Each value has its own test, so a number outside -1 to 1, such as the -1000 that
  // EditaBarrasSelecionadas takes for no face, selects no button.
  if (Insercao == -1) ads_set_tile(dlg, L"InsInf_rd", L"1");
  if (Insercao == 0) ads_set_tile(dlg, L"InsEixo_rd", L"1");
  if (Insercao == 1) ads_set_tile(dlg, L"InsSup_rd", L"1");
  if (leChave(L"FabricaComPT", v)) {
    FabricaComPT = _wtoi(v);
    ads_set_tile(dlg, L"cfg_com_pts", v);
  } else {
    // A missing key means 1 here, whatever the global held before.
    FabricaComPT = 1;
    ads_set_tile(dlg, L"cfg_com_pts", L"1");
  }
  g_copia.FabricaComPT = FabricaComPT;

  // The callbacks that enable and disable tiles run only on a click, so the starting state has to
  // be set here from the values just read.
  habilita(dlg, L"cfg_edt_af1", g_copia.OnPrompt != 1);
  habilita(dlg, L"cfg_edt_af2", g_copia.OnPrompt != 1);
  habilita(dlg, L"edt_vestir", g_copia.TipoDesenho == 0);
  if (BOM == 0) tolerancias(dlg, false);
}

// Writes the globals, not g_copia, so it may run only after cbAceita has copied the accepted
// values into them.
void grava() {
  IniFile::Sessao sessao;
  gravaReal(L"FolgaEntreBarras", FolgaEntreBarras, 0);
  gravaReal(L"CordaoMinDeSolda", CordaoMinDeSolda, 0);
  gravaReal(L"FolgaSolda", FolgaSolda, 0);
  gravaReal(L"FolgaChapa", FolgaChapa, 0);
  gravaInt(L"CotaC1", CotaC1);
  gravaInt(L"CotaC2", CotaC2);
  gravaInt(L"CotaC3", CotaC3);
  gravaInt(L"OnPrompt", OnPrompt);
  gravaReal(L"CotaAf1", CotaAf1, 0);
  gravaReal(L"CotaAf2", CotaAf2, 0);
  gravaReal(L"EspGousset", EspGousset, 2);
  gravaInt(L"NumGoussets", NumGoussets);
  gravaInt(L"TipoGousset", TipoGousset);
  gravaInt(L"TipoDesenho", TipoDesenho);
  gravaInt(L"Vestir", Vestir);
  gravaInt(L"AfastaBarra", AfastaBarra);
  gravaInt(L"BOM", BOM);
  gravaReal(L"CompTol", CompTol, 2);
  gravaInt(L"CompTolUnit", CompTolUnit);
  gravaInt(L"Insercao", Insercao);
  gravaInt(L"FabricaComPT", FabricaComPT);
  GravaCfgPosicaoMarcas(g_marcas);
}

// ---- bolted-bar dimensioning -----------------------------------------------------------

const wchar_t* const kToggles[7] = {L"tg_bp_c1", L"tg_bp_c2", L"tg_bp_c3", L"tg_bp_c4",
                                    L"tg_bp_c5", L"tg_bp_c6", L"tg_bp_c7"};
// The index is the link to the record: kAfs[i] edits EdtAF[i], just as kToggles[i] edits CotaC[i].
// Reordering either list would connect tiles to the wrong fields.
const wchar_t* const kAfs[4] = {L"edt_bp_af1", L"edt_bp_af2", L"edt_bp_af3", L"edt_bp_af4"};

// The record field a tile edits.
int* campoDe(const wchar_t* key) {
  // The pointer leads into the global record itself, so writing through it takes effect before OK.
  // An unknown key gives null.
  CfgBarraParafusada& r = BarraParafusada;
  for (int i = 0; i < 7; ++i)
    if (std::wcscmp(key, kToggles[i]) == 0) return &r.CotaC[i];
  for (int i = 0; i < 4; ++i)
    if (std::wcscmp(key, kAfs[i]) == 0) return &r.EdtAF[i];
  if (std::wcscmp(key, L"tg_bp_prompt") == 0) return &r.Prompt;
  if (std::wcscmp(key, L"cfg_eixo_barra") == 0) return &r.EdtEixoToGrip;
  return nullptr;
}

void mostraParafusada(ads_hdlg dlg) {
  const CfgBarraParafusada& r = BarraParafusada;
  // Only 1 shows as on; any other number in the record shows as off.
  auto toggle = [&](const wchar_t* key, int v) { ads_set_tile(dlg, key, v == 1 ? L"1" : L"0"); };
  for (int i = 0; i < 7; ++i) toggle(kToggles[i], r.CotaC[i]);
  toggle(L"tg_bp_prompt", r.Prompt);
  toggle(L"cfg_eixo_barra", r.EdtEixoToGrip);
  for (int i = 0; i < 4; ++i) {
    habilita(dlg, kAfs[i], r.Prompt != 1);
    wchar_t t[16] = L"";
    // A zero distance appears as an empty field, and an empty field reads back as 0.
    if (r.EdtAF[i] != 0) _itow(r.EdtAF[i], t, 10);
    ads_set_tile(dlg, kAfs[i], t);
  }
}

void cbCampoParafusada(ads_callback_packet* p) {
  wchar_t key[64] = L"";
  // One callback serves every field of this dialog, so the tile's key tells which record field to
  // change.
  ads_get_attr_string(p->tile, L"key", key, 64);
  if (int* campo = campoDe(key)) *campo = _wtoi(p->value);
  // Redrawing from the record also tidies what was typed: letters in an AF field are stored as 0
  // and the field turns empty.
  mostraParafusada(p->dialog);
}

void cbAceitaParafusada(ads_callback_packet* p) {
  const CfgBarraParafusada& r = BarraParafusada;
  const wchar_t* erro = nullptr;
  // Distances matter only with the prompt off. C4 and C7 need AF1, C6 needs AF2, C2 and C3 need
  // AF3, C1 needs AF4, and C5 needs none. The first failure is reported: with only C6 and C1 on
  // and every AF at 0, the message names AF2.
  if (r.Prompt != 1) {
    const int* c = r.CotaC;
    if ((c[3] == 1 || c[6] == 1) && !(r.EdtAF[0] > 0))
      erro = L"Verifique valor de AF1.";
    else if (c[5] == 1 && !(r.EdtAF[1] > 0))
      erro = L"Verifique valor de AF2.";
    else if ((c[1] == 1 || c[2] == 1) && !(r.EdtAF[2] > 0))
      erro = L"Verifique valor de AF3.";
    else if (c[0] == 1 && !(r.EdtAF[3] > 0))
      erro = L"Verifique valor de AF4.";
  }
  if (erro != nullptr) {
    ads_set_tile(p->dialog, L"error", erro);
    return;
  }
  ads_done_dialog(p->dialog, 1);
}

}  // namespace

void LeCfgPosicaoMarcas(PosicaoMarca* tabela) {
  IniFile::Sessao sessao;
  for (int n = 0; n < kTiposMarca; ++n) {
    wchar_t key[64], v[IniFile::kLineMax + 1];
    // Type 3 uses the keys CfgMarcas.Pos.Vert.3 and CfgMarcas.Pos.HorPerfCent.3.
    // GravaCfgPosicaoMarcas must build the same names. The table needs kTiposMarca entries.
    swprintf(key, 64, L"%s%s%d", L"CfgMarcas.Pos.", L"Vert.", n);
    tabela[n].Vert = leChave(key, v) ? _wtoi(v) : 0;
    swprintf(key, 64, L"%s%s%d", L"CfgMarcas.Pos.", L"HorPerfCent.", n);
    tabela[n].HorPerCent = leChave(key, v) ? _wtof(v) : 50;
  }
}

void GravaCfgPosicaoMarcas(const PosicaoMarca* tabela) {
  IniFile::Sessao sessao;
  for (int n = 0; n < kTiposMarca; ++n) {
    wchar_t key[64];
    swprintf(key, 64, L"%s%s%d", L"CfgMarcas.Pos.", L"Vert.", n);
    gravaChave(key, FormatInString(tabela[n].Vert));
    swprintf(key, 64, L"%s%s%d", L"CfgMarcas.Pos.", L"HorPerfCent.", n);
    gravaChave(key, FormatInString(tabela[n].HorPerCent));
  }
}

void CfgCotasBarraParafusada() {
  const std::wstring arquivo = caminhoDcl(L"cfgbarpar.dcl");
  // Stays -1 until a file is loaded, which lets the failure branch unload only what was really
  // loaded.
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"cfg_cotasbp", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    acutPrintf(kSemDcl, L"cfg_cotasbp");
    if (dclId >= 0) ads_unload_dialog(dclId);
    return;
  }
  for (const wchar_t* t : kToggles) ads_action_tile(dlg, t, cbCampoParafusada);
  for (const wchar_t* t : kAfs) ads_action_tile(dlg, t, cbCampoParafusada);
  ads_action_tile(dlg, L"tg_bp_prompt", cbCampoParafusada);
  ads_action_tile(dlg, L"cfg_eixo_barra", cbCampoParafusada);
  ads_action_tile(dlg, L"accept", cbAceitaParafusada);
  ads_action_tile(dlg, L"cancel", cbCancela);
  slide(dlg, L"img1", L"REZUVID(CFGBARRAPAR)");
  mostraParafusada(dlg);
  // Starting from 0 makes a dialog that reports no status count as cancelled.
  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  // The callbacks have already changed BarraParafusada, so Cancel has to fetch the stored record
  // again to undo them.
  if (status == 1)
    GravaCfgBarraParafusada(BarraParafusada);
  else
    LeCfgBarraParafusada(BarraParafusada);
}

int CfgTrel(resbuf*) {
  // The settings file is read once for the dialog and written once after it.
  IniFile::Sessao sessao;
  const std::wstring arquivo = caminhoDcl(L"cfgtrel.dcl");
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"cfgtrel", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    acutPrintf(kSemDcl, L"cfgtrel");
    if (dclId >= 0) ads_unload_dialog(dclId);
    return RTNORM;
  }
  const struct {
    const wchar_t* tile;
    CLIENTFUNC f;
  } acoes[] = {
      {L"edt_lminsolda", cbLMinSolda},
      {L"edt_folga", cbFolga},
      {L"edt_folga_solda", cbFolgaSolda},
      {L"edt_folga_chapa", cbFolgaChapa},
      {L"cfg_tg_c1", cbC1},
      {L"cfg_tg_c2", cbC2},
      {L"cfg_tg_c3", cbC3},
      {L"cfg_tg_prompt", cbPrompt},
      {L"cfg_edt_af1", cbAf1},
      {L"cfg_edt_af2", cbAf2},
      {L"edt_chg_esp", cbEsp},
      {L"rbt_1ch", cb1Ch},
      {L"rbt_2ch", cb2Ch},
      {L"rbt_retangular", cbRetangular},
      {L"rbt_poligonal", cbPoligonal},
      {L"rbt_projeto", cbProjeto},
      {L"rbt_detalhar", cbDetalhar},
      {L"edt_vestir", cbVestir},
      {L"ManterPT_rd", cbManterPt},
      {L"eixo_rd", cbEixo},
      {L"comp_rd", cbComp},
      {L"dim_rd", cbDim},
      {L"tol_key", cbTol},
      {L"tol_mm_key", cbTolMm},
      {L"tol_pc_key", cbTolPc},
      {L"InsInf_rd", cbInsInf},
      {L"InsEixo_rd", cbInsEixo},
      {L"InsSup_rd", cbInsSup},
      {L"cfg_com_pts", cbComPts},
      {L"cfg_marcas_pos", cbMarcas},
      {L"bt_cotas_parafusada", cbParafusada},
      {L"accept", cbAceita},
      {L"cancel", cbCancela},
  };
  for (const auto& a : acoes) ads_action_tile(dlg, a.tile, a.f);
  // Hands cbMarcas the table it edits.
  ads_client_data_tile(dlg, L"cfg_marcas_pos", g_marcas);
  preenche(dlg);
  // Must come before ads_start_dialog, because the marks button copies this table as soon as it is
  // clicked.
  LeCfgPosicaoMarcas(g_marcas);
  slide(dlg, L"img_cfg", L"REZUVID(GOUSSETSOLDADA)");
  slide(dlg, L"img_cotas", L"REZUVID(COTASDAGOUSSET)");
  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  if (status == 1) grava();
  return RTNORM;
}
