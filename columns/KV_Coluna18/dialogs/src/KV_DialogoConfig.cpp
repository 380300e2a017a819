// The drawing settings dialog "PilarConfig".
#include "KV_Coluna18/dialogs/KV_DialogoConfig.h"

#include <cwchar>
#include <string>

#include "KV_Coluna18/settings/KV_Config.h"
#include "KV_Coluna18/utils/KV_Utilitarios.h"
#include "KvFileManager18/KvFileManager.h"
#include "KvObjects18/utils/KvFormat.h"
#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "shared/KvStrList.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

constexpr int kCampo = 14;
constexpr int kNome = 256;

// The settings being edited, apart from those in use, with the name lists behind the popups. A
// popup's value is an index into its list, so a list must not change while its popup shows it.
struct DadosConfig {
  ads_hdlg hdlg = nullptr;
  KV_PilarConfig config;
  KvStrList estilosCota;
  KvStrList estilosTexto;
  KvStrList layers;
};

// The file manager's callbacks carry no pointer: one settings dialog runs at a time.
DadosConfig* g_aberto = nullptr;

void preenchePopup(ads_hdlg hdlg, const wchar_t* chave, const KvStrList& lista,
                   const wchar_t* atual) {
  lista.FillDclList(hdlg, chave);
  // A name that is no longer in the drawing, or a null one, selects the first entry, which
  // leCampos then stores as the setting.
  const int i = atual != nullptr ? lista.indexOf(atual) : -1;
  ads_set_tile(hdlg, chave, std::to_wstring(i >= 0 ? i : 0).c_str());
}

// Shows the working copy; used at opening, after restoring the defaults and after loading a file,
// so that the tiles and config agree.
void preenche(DadosConfig& d) {
  const ads_hdlg h = d.hdlg;
  const KV_PilarConfig& c = d.config;
  preenchePopup(h, L"dimstyle", d.estilosCota, c.estiloCota);
  preenchePopup(h, L"txttitle", d.estilosTexto, c.estiloTitulo);
  preenchePopup(h, L"txtqtd", d.estilosTexto, c.estiloQtd);
  preenchePopup(h, L"layercoluna", d.layers, c.layerPilar);
  preenchePopup(h, L"layervigas", d.layers, c.layerViga);
  ads_set_tile(h, L"altemen", c.correcaoEmenda != 0 ? L"1" : L"0");
  ads_set_tile(h, L"afast1", FormatInString(c.primeiraCota));
  ads_set_tile(h, L"afast2", FormatInString(c.outrasCotas));
  ads_set_tile(h, L"initlevel", FormatInString(c.nivelInicial));
  PreencheImagemCor(h, L"titleimg", c.corTitulo);
  PreencheImagemCor(h, L"qtdimg", c.corQtd);
  PreencheImagemCor(h, L"blimg", c.corTerreno);
}

// The entry selected in a popup, "" when none.
std::wstring selecionado(ads_hdlg hdlg, const wchar_t* chave, const KvStrList& lista) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(hdlg, chave, buf, kCampo);
  // An empty value has to be told apart here, because _wtoi would turn it into 0, the first entry.
  const wchar_t* item = buf[0] != 0 ? lista.itemAt(_wtoi(buf)) : nullptr;
  return item != nullptr ? item : L"";
}

double leReal(ads_hdlg hdlg, const wchar_t* chave) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(hdlg, chave, buf, kCampo);
  return _wtof(buf);
}

// The colours are not read here: they have no text tile, and escolhe writes them into config as
// soon as they are picked.
void leCampos(DadosConfig& d) {
  const ads_hdlg h = d.hdlg;
  KV_PilarConfig& c = d.config;
  c.EstiloCota(selecionado(h, L"dimstyle", d.estilosCota).c_str());
  c.EstiloTitulo(selecionado(h, L"txttitle", d.estilosTexto).c_str());
  c.EstiloQtd(selecionado(h, L"txtqtd", d.estilosTexto).c_str());
  c.LayerPilar(selecionado(h, L"layercoluna", d.layers).c_str());
  c.LayerViga(selecionado(h, L"layervigas", d.layers).c_str());
  wchar_t buf[kCampo] = L"";
  ads_get_tile(h, L"altemen", buf, kCampo);
  c.CorrecaoEmenda(_wtoi(buf) != 0 ? 1 : 0);
  c.PrimeiraCota(leReal(h, L"afast1"));
  c.OutrasCotas(leReal(h, L"afast2"));
  c.NivelInicial(leReal(h, L"initlevel"));
}

DadosConfig& dadosDe(ads_callback_packet* cb) {
  return *static_cast<DadosConfig*>(cb->client_data);
}

// The colour picker works on a short, so the value passes through a local copy and returns to the
// int only when the choice is confirmed. cor refers to the field in config itself.
void escolhe(ads_callback_packet* cb, const wchar_t* chave, int& cor) {
  short c = static_cast<short>(cor);
  if (EscolheCor(c, 0) != RTNORM) return;
  cor = c;
  PreencheImagemCor(cb->dialog, chave, cor);
}
void cbTitulo(ads_callback_packet* cb) { escolhe(cb, L"titleimg", dadosDe(cb).config.corTitulo); }
void cbQtd(ads_callback_packet* cb) { escolhe(cb, L"qtdimg", dadosDe(cb).config.corQtd); }
void cbTerreno(ads_callback_packet* cb) { escolhe(cb, L"blimg", dadosDe(cb).config.corTerreno); }

// Changes only the working copy and the tiles; the default file keeps its contents until the
// settings are confirmed or saved.
void cbPadrao(ads_callback_packet* cb) {
  DadosConfig& d = dadosDe(cb);
  d.config.Padrao();
  preenche(d);
}

void cbAceita(ads_callback_packet* cb) {
  DadosConfig& d = dadosDe(cb);
  // The tiles must be read while the dialog is still open; DialogoConfiguracao writes the file
  // after it has closed.
  leCampos(d);
  ads_done_dialog(cb->dialog, 1);
}

// The chosen file replaces the working copy, including edits not yet saved, and is then shown. The
// default file is not written here.
void fmAbre(KvFileManagerArgs* a) {
  if (g_aberto == nullptr) return;
  g_aberto->config.Le(a->arquivo);
  preenche(*g_aberto);
}
// Ignores the file given and writes the default one at once, so cancelling the dialog later does
// not undo it.
void fmGrava(KvFileManagerArgs*) {
  if (g_aberto == nullptr) return;
  leCampos(*g_aberto);
  g_aberto->config.GravaPadrao();
}
void fmGravaComo(KvFileManagerArgs* a) {
  if (g_aberto == nullptr) return;
  // The tiles are read first so that the saved file holds what is on the screen and not the last
  // values stored.
  leCampos(*g_aberto);
  g_aberto->config.Grava(a->arquivo);
}

void cbArquivos(ads_callback_packet* cb) {
  DadosConfig& d = dadosDe(cb);
  wchar_t padrao[kNome * 2] = L"";
  d.config.CaminhoPadrao(padrao);
  KvFileManager fm;
  fm.setArquivoPadrao(padrao);
  fm.setFiltro(L"Arquivo de configuração dos pilares (*.cfg)|*.cfg|Todos os arquivos (*.*)|*.*||");
  fm.setExtensaoPadrao(L"cfg");
  fm.setNomeCliente(L"KV Coluna");
  fm.callbackAbrir = fmAbre;
  fm.callbackSalvar = fmGrava;
  fm.callbackSalvarComo = fmGravaComo;
  DadosConfig* antes = g_aberto;
  // Set only while the file manager runs, then put back to its former value, so that its callbacks
  // never use a dialog that has already closed.
  g_aberto = &d;
  fm.DoModal();
  g_aberto = antes;
}

}  // namespace

int DialogoConfiguracao() {
  DadosConfig d;
  // The defaults go in first and the default file is read over them, so config starts with usable
  // values even when that file cannot be read.
  d.config.Padrao();
  d.config.LePadrao();
  // Loaded before preenche, which looks up the configured names in these lists.
  d.estilosCota.LoadTableNames(L"DIMSTYLE", false);
  d.estilosTexto.LoadTableNames(L"STYLE", false);
  d.layers.LoadTableNames(L"LAYER", false);

  const wchar_t* r = _wgetenv(L"RUVADID2010");
  const std::wstring dcl = std::wstring(r != nullptr ? r : L"") + L"\\coluna\\coluna.dcl";
  int id = -1;
  if (ads_load_dialog(dcl.c_str(), &id) != RTNORM ||
      ads_new_dialog(L"PilarConfig", id, nullptr, &d.hdlg) != RTNORM || d.hdlg == nullptr) {
    // id is still -1 when the file itself did not load; otherwise it was loaded and must be
    // released although the dialog was not made.
    if (id >= 0) ads_unload_dialog(id);
    acedAlert(L"Não Foi Possível Carregar DCL Configuração.");
    return 0;
  }
  preenche(d);
  // All tiles get the address of d, a local variable: it stays valid because ads_start_dialog
  // returns only when the dialog has closed.
  for (const wchar_t* chave :
       {L"dimstyle", L"txttitle", L"txtqtd", L"layercoluna", L"layervigas", L"altemen", L"afast1",
        L"afast2", L"initlevel", L"titleimg", L"qtdimg", L"blimg", L"stdbt", L"filebt", L"accept"})
    ads_client_data_tile(d.hdlg, chave, &d);
  ads_action_tile(d.hdlg, L"titleimg", cbTitulo);
  ads_action_tile(d.hdlg, L"qtdimg", cbQtd);
  ads_action_tile(d.hdlg, L"blimg", cbTerreno);
  ads_action_tile(d.hdlg, L"stdbt", cbPadrao);
  ads_action_tile(d.hdlg, L"filebt", cbArquivos);
  ads_action_tile(d.hdlg, L"accept", cbAceita);
  int status = 0;
  ads_start_dialog(d.hdlg, &status);
  ads_unload_dialog(id);
  // A cancelled dialog leaves the file as it was, apart from what the file manager has already
  // saved.
  if (status == 1) d.config.GravaPadrao();
  return status;
}
