// "baseCol.cfg": the default file, the line readers, the three single-value readers and the
// settings dialog "CONFIG".
#include <cwchar>

#include "BaseCol.h"
#include "base/KvConnSettings.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "ed/Transcript.h"
#include "win/Crt.h"

namespace {

constexpr const ACHAR* kCfg = L"Basecol\\baseCol.cfg";

void caminhoCfg(ACHAR* destino, int tamanho) { baseColCaminho(kCfg, destino, tamanho); }

// Line n (from 1) of an open file, whole, without its line end. False when it is not there.
bool linhaN(FILE* arquivo, int n, ACHAR* destino, int tamanho) {
  ACHAR linha[512];
  // The file is read from where it stands, so it has to be freshly opened for n to count from the
  // top; each pass overwrites the last until line n remains.
  for (int i = 1; i <= n; ++i)
    if (!KvConnReadLine(arquivo, linha, 512)) return false;
  std::wcsncpy(destino, linha, static_cast<std::size_t>(tamanho) - 1);
  // wcsncpy leaves no terminator when the line fills the buffer.
  destino[tamanho - 1] = L'\0';
  TrimLine(destino, tamanho);
  return true;
}

// The readers of single values keep within 9 characters a line and do not write the file: a
// missing file or line gives the fallback.
double leValor(int n, double padrao) {
  ACHAR caminho[300];
  caminhoCfg(caminho, 300);
  FILE* arquivo = _wfopen(caminho, L"r");
  if (arquivo == nullptr) return padrao;
  ACHAR linha[10];
  bool achou = true;
  for (int i = 1; i <= n && achou; ++i) achou = KvConnReadLine(arquivo, linha, 10);
  fclose(arquivo);
  return achou ? _wtof(linha) : padrao;
}

const ACHAR* const kTogglesCfg[] = {L"npeq_tog", L"central_tog", L"laterais_tog"};
const ACHAR* const kEditsCfg[] = {L"borda_edit", L"edit_afi", L"edit_folga", L"edit_recorte"};

void acaoNpeq(ads_callback_packet* p) {
  const int modo = std::wcscmp(p->value, L"1") == 0 ? MODE_ENABLE : MODE_DISABLE;
  ads_mode_tile(p->dialog, L"central_tog", modo);
  ads_mode_tile(p->dialog, L"laterais_tog", modo);
}

// The list is usable while the toggle is 0, the reverse of the sense in acaoNpeq.
void acaoDimCur(ads_callback_packet* p) {
  ads_mode_tile(p->dialog, L"lista_pop",
                std::wcscmp(p->value, L"0") == 0 ? MODE_ENABLE : MODE_DISABLE);
}

// One of central and lateral stays on.
void mantemUm(ads_callback_packet* p, const ACHAR* outro) {
  if (std::wcscmp(p->value, L"0") != 0) return;
  ACHAR valor[4] = L"";
  ads_get_tile(p->dialog, outro, valor, 4);
  if (std::wcscmp(valor, L"0") == 0) ads_set_tile(p->dialog, outro, L"1");
}

}  // namespace

bool criaCfgPadrao() {
  ACHAR caminho[300];
  caminhoCfg(caminho, 300);
  FILE* arquivo = _wfopen(caminho, L"w");
  if (arquivo == nullptr) return false;
  const bool ok = fputws(L"0\n1\n1\n10\n3\n2\n15\n0", arquivo) >= 0;
  // fclose comes first so that the file is closed even after a failed write, and its result counts
  // because buffered text may reach the disk only then.
  return fclose(arquivo) == 0 && ok;
}

// With a positive size, destino ends up a valid string, empty on failure. A missing file is
// created with the defaults and read again, but a file that merely lacks line n is left alone.
bool leLinhaCfg(int n, ACHAR* destino, int tamanho) {
  if (tamanho <= 0) return false;
  destino[0] = L'\0';
  ACHAR caminho[300];
  caminhoCfg(caminho, 300);
  FILE* arquivo = _wfopen(caminho, L"r");
  if (arquivo == nullptr) {
    criaCfgPadrao();
    arquivo = _wfopen(caminho, L"r");
    if (arquivo == nullptr) return false;
  }
  const bool achou = linhaN(arquivo, n, destino, tamanho);
  fclose(arquivo);
  if (!achou) destino[0] = L'\0';
  return achou;
}

double leBorda() { return leValor(4, 10.0); }
double leFolgaFuro() { return leValor(6, 2.0); }
double leRecorte() { return leValor(7, 15.0); }

void dialogoConfig(ads_callback_packet*) {
  ACHAR linhas[9][60] = {};
  for (int i = 0; i < 8; ++i) leLinhaCfg(i + 1, linhas[i], 60);
  const bool estiloNomeado = _wtoi(linhas[7]) == 0;
  if (estiloNomeado) leLinhaCfg(9, linhas[8], 50);

  ACHAR caminho[300];
  baseColCaminho(L"Basecol\\config.dcl", caminho, 300);
  int dcl = 0;
  if (ads_load_dialog(caminho, &dcl) != RTNORM) {
    acedAlert(L"ERRO! Arquivo não encontrado\n\n> CONFIG.DCL");
    return;
  }
  ads_hdlg dialogo = nullptr;
  if (ads_new_dialog(L"CONFIG", dcl, NULLCB, &dialogo) != RTNORM || dialogo == nullptr) {
    ads_unload_dialog(dcl);
    return;
  }
  ads_action_tile(dialogo, L"npeq_tog", &acaoNpeq);
  ads_action_tile(dialogo, L"dim_cur_tog", &acaoDimCur);
  ads_action_tile(dialogo, L"central_tog",
                  [](ads_callback_packet* p) { mantemUm(p, L"laterais_tog"); });
  ads_action_tile(dialogo, L"laterais_tog",
                  [](ads_callback_packet* p) { mantemUm(p, L"central_tog"); });
  ads_action_tile(dialogo, L"accept", &aceitaConfig);
  // acaoNpeq runs just on a click, so the starting state has to be set here.
  if (_wtoi(linhas[0]) == 0) {
    ads_mode_tile(dialogo, L"central_tog", MODE_DISABLE);
    ads_mode_tile(dialogo, L"laterais_tog", MODE_DISABLE);
  }
  for (int i = 0; i < 3; ++i) ads_set_tile(dialogo, kTogglesCfg[i], linhas[i]);
  for (int i = 0; i < 4; ++i) ads_set_tile(dialogo, kEditsCfg[i], linhas[3 + i]);
  ads_set_tile(dialogo, L"dim_cur_tog", linhas[7]);
  if (!estiloNomeado) ads_mode_tile(dialogo, L"lista_pop", MODE_DISABLE);
  int escolhido = 0;
  if (ads_start_list(dialogo, L"lista_pop", LIST_NEW, 0) == RTNORM) {
    escolhido = FillDimStyleList(linhas[8]);
    ads_end_list();
  }
  ACHAR indice[12];
  swprintf(indice, 12, L"%d", escolhido);
  ads_set_tile(dialogo, L"lista_pop", indice);
  int status = 0;
  ads_start_dialog(dialogo, &status);
  ads_unload_dialog(dcl);
}

void aceitaConfig(ads_callback_packet* p) {
  struct Verificacao {
    const ACHAR* chave;
    const ACHAR* mensagem;
  };
  const Verificacao verificacoes[] = {
      {L"edit_afi", L"Verifique o valor de Geral -> Afast. Afi"},
      {L"edit_recorte", L"Verifique o valor de Geral -> Recorte"},
      {L"borda_edit", L"Verifique o valor de Geral -> Borda"},
      {L"edit_folga", L"Verifique o valor de Geral -> Folga do furo"},
  };
  bool ok = true;
  // The loop does not stop at a failure, so with several bad fields the last message in the table
  // stays on show: bad edit_afi and edit_folga show the one for edit_folga.
  for (const Verificacao& v : verificacoes) {
    const CampoTile campo(p->dialog, v.chave);
    if (!campo.numero() || campo.valor() <= 0.0) {
      ads_set_tile(p->dialog, L"error", v.mensagem);
      ok = false;
    }
  }
  if (!ok) return;

  ACHAR dimCur[4] = L"";
  ads_get_tile(p->dialog, L"dim_cur_tog", dimCur, 4);
  const bool nomeado = std::wcscmp(dimCur, L"0") == 0;
  ACHAR estilo[kConnDimStyleNameSize] = L"";
  bool temEstilo = false;
  if (nomeado) {
    ACHAR indice[12] = L"";
    ads_get_tile(p->dialog, L"lista_pop", indice, 12);
    temEstilo = KvConnDimStyleAt(_wtoi(indice), estilo, kConnDimStyleNameSize);
  }

  ACHAR caminho[300];
  caminhoCfg(caminho, 300);
  // Mode w empties the file at once, so it is opened only after the checks have passed. The early
  // returns leave the dialog open with a message.
  FILE* arquivo = _wfopen(caminho, L"w");
  if (arquivo == nullptr) {
    ads_set_tile(p->dialog, L"error", L"Não foi possível gravar baseCol.cfg");
    return;
  }
  auto escreve = [&](const ACHAR* chave) {
    ACHAR texto[12] = L"";
    ads_get_tile(p->dialog, chave, texto, 11);
    fputws(texto, arquivo);
    fputws(L"\n", arquivo);
  };
  for (const ACHAR* chave : kTogglesCfg) escreve(chave);
  // The file's order: edge distance, Af multiplier, clearance, cut-out.
  for (const ACHAR* chave : kEditsCfg) escreve(chave);
  escreve(L"dim_cur_tog");
  if (nomeado && temEstilo) {
    fputws(estilo, arquivo);
    fputws(L"\n", arquivo);
  }
  fclose(arquivo);
  ads_done_dialog(p->dialog, DLGOK);
}
