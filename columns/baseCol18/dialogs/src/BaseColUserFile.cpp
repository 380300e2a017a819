// The user data file: a whole set of base-plate parameters saved to a ".kvi" file and loaded
// back, through the dialog "FILE".
#include <cwchar>
#include <string>

#include "BaseCol.h"
#include "base/KvConnSettings.h"
#include "base/KvConnText.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "win/Crt.h"

namespace {

// Writes and reads 21 text lines whose position alone tells what they hold, so salvaUsuario and
// carregaUsuario must agree on every index. Saving takes the values from dadosBase once
// verificaBase has not refused the base dialog. Loading goes the other way: the section values go
// into the tiles of the open base dialog, while the plate values pass through verificaChapa and
// then straight into dadosBase. Both need the base dialog to be open and do nothing to the data
// without it.
constexpr int kLinhasArquivo = 21;

// A value as the file holds it: at most 10 significant digits, no trailing point.
std::wstring valorArquivo(double valor) {
  ACHAR texto[64];
  kvDoubleToStr(valor, 10, texto);
  TrimLine(texto, 63);
  return texto;
}

bool escolheArquivo(const ACHAR* titulo, int flags, std::wstring& caminho) {
  // The buffer belongs to this function and is released on the one path out, after its string was
  // copied. A cancelled dialog leaves caminho empty, which is what makes the result false.
  resbuf* rb = acutNewRb(RTSTR);
  if (acedGetFileD(titulo, nullptr, L"kvi", flags, rb) == RTNORM && rb->restype == RTSTR &&
      rb->resval.rstring != nullptr)
    caminho = rb->resval.rstring;
  acutRelRb(rb);
  return !caminho.empty();
}

// The line as a tile takes it: cut at its line end and a trailing point, at most 8 characters.
void comoTile(const ACHAR* linha, ACHAR* destino) {
  std::wcsncpy(destino, linha, 8);
  // wcsncpy writes no terminator when the line has 8 characters or more, so destino needs room for
  // at least 9.
  destino[8] = L'\0';
  TrimLine(destino, 9);
}

}  // namespace

void dialogoArquivo(ads_callback_packet*) {
  ACHAR caminho[300];
  baseColCaminho(L"Support\\File.dcl", caminho, 300);
  int dcl = 0;
  if (ads_load_dialog(caminho, &dcl) != RTNORM) {
    acedAlert(L"ERRO! Arquivo não encontrado\n\n> FILE.DCL");
    return;
  }
  ads_hdlg dialogo = nullptr;
  if (ads_new_dialog(L"FILE", dcl, NULLCB, &dialogo) == RTNORM && dialogo != nullptr) {
    ads_action_tile(dialogo, L"load_bt", &carregaUsuario);
    ads_action_tile(dialogo, L"saveas_bt", &salvaUsuario);
    int status = 0;
    ads_start_dialog(dialogo, &status);
  }
  ads_unload_dialog(dcl);
}

void salvaUsuario(ads_callback_packet* pacote) {
  ads_hdlg base = dialogoBaseAtual();
  if (base == nullptr || verificaBase(base) == 1) {
    acedAlert(L"Dados inválidos");
    return;
  }
  std::wstring caminho;
  // Flag 1 asks for a file to be written, which may be new; the load passes 0 to pick an existing
  // one.
  if (!escolheArquivo(L"Salvar Como", 1, caminho)) return;
  FILE* arquivo = _wfopen(caminho.c_str(), L"w");
  if (arquivo == nullptr) return;
  const VALORES& v = dadosBase;
  const bool perfilI = ehPerfilI(v.tipo_perfil);
  // Entries that do not apply stay empty but are still written, which keeps the later lines at
  // their index.
  std::wstring linhas[kLinhasArquivo];
  linhas[0] = L"BASECOLAR";
  // The hole allowance is taken off, so the file holds the bolt diameter that the tile dn expects:
  // a hole of 22 with an allowance of 2 is saved as 20.
  linhas[1] = valorArquivo(v.diam_furo - leFolgaFuro());
  linhas[2] = valorArquivo(v.num_pernas);
  linhas[3] = valorArquivo(v.esp_pernas);
  linhas[4] = valorArquivo(v.tipo_perfil);
  linhas[5] = valorArquivo(v.base_h);
  linhas[6] = valorArquivo(v.base_b);
  linhas[7] = valorArquivo(v.base_tf);
  linhas[8] = valorArquivo(perfilI ? v.base_tw : v.base_af);
  linhas[9] = valorArquivo(perfilI ? v.base_af : v.base_d);
  linhas[10] = valorArquivo(v.ch_base_esp);
  linhas[11] = valorArquivo(v.ch_b_altura);
  linhas[12] = valorArquivo(v.ch_b_esp);
  linhas[13] = valorArquivo(v.afasta_1);
  linhas[14] = valorArquivo(v.afasta_2);
  linhas[15] = valorArquivo(v.esp_chapa_c);
  linhas[16] = valorArquivo(v.ch_base_continua);
  if (v.ch_base_continua == 0) linhas[17] = linhas[18] = valorArquivo(v.ch_base_l1);
  if (v.tipo_perfil == kPerfilISoldado) linhas[19] = valorArquivo(v.tipo_vi);
  linhas[20] = valorArquivo(v.ch_c_altura);
  for (const std::wstring& linha : linhas) {
    fputws(linha.c_str(), arquivo);
    fputws(L"\n", arquivo);
  }
  fclose(arquivo);
  ads_done_dialog(pacote->dialog, DLGOK);
}

void carregaUsuario(ads_callback_packet* pacote) {
  ads_hdlg base = dialogoBaseAtual();
  if (base == nullptr) return;
  std::wstring caminho;
  if (!escolheArquivo(L"Carrega arquivo de usuario", 0, caminho)) return;
  FILE* arquivo = _wfopen(caminho.c_str(), L"r");
  if (arquivo == nullptr) return;
  ACHAR primeira[64] = L"";
  // Zeroed, so the lines that a short file lacks read as empty texts.
  ACHAR linhas[kLinhasArquivo][12] = {};
  int lidas = 0;
  for (ACHAR linha[64]; lidas < kLinhasArquivo && KvConnReadLine(arquivo, linha, 64); ++lidas) {
    // The first line is kept whole for the comparison below: comoTile cuts at 8 characters, and
    // "BASECOLAR" has 9.
    if (lidas == 0) std::wcscpy(primeira, linha);
    comoTile(linha, linhas[lidas]);
  }
  fclose(arquivo);
  const int tipo = _wtoi(linhas[4]);
  // Another first line, or no kind, is no file of ours: nothing of it is taken.
  if (lidas < 5 || std::wcscmp(primeira, L"BASECOLAR") != 0 || tipo < 1 || tipo > 7) {
    acedAlert(L"Arquivo inválido.");
    return;
  }
  ads_set_tile(base, L"dn", linhas[1]);
  ads_set_tile(base, L"num_pernas", linhas[2]);
  ads_set_tile(base, L"esp_pernas", linhas[3]);
  // mudaTipo is not given the kind, so it is put in dadosBase before the call. From here on the
  // load has changed the record, even if the plate values are refused later.
  dadosBase.tipo_perfil = tipo;
  mudaTipo(base, 2);
  const bool perfilI = ehPerfilI(tipo);
  const bool cantoneira = tipo == kPerfilCantoneira || tipo == kPerfilCantLaminada;
  ads_set_tile(base, L"base_h", linhas[5]);
  // The angle kinds saved their width B, which their tile base_tw holds.
  ads_set_tile(base, cantoneira ? L"base_tw" : L"base_b", linhas[6]);
  ads_set_tile(base, L"base_tf", linhas[7]);
  ads_set_tile(base, perfilI ? L"base_tw" : L"base_af", linhas[8]);
  ads_set_tile(base, perfilI ? L"base_af" : L"base_d", linhas[9]);
  if (tipo == kPerfilISoldado) {
    ads_set_tile(base, L"tipo_vi", linhas[19]);
    mudaTipo(base, 2);
  }

  // The plate values count as confirmed only once they pass the plate dialog's checks.
  TextosChapa textos;
  auto copia = [](ACHAR* destino, const ACHAR* origem) {
    std::wcsncpy(destino, origem, 8);
    destino[8] = L'\0';
  };
  copia(textos.esp, linhas[10]);
  copia(textos.bAltura, linhas[11]);
  copia(textos.bEsp, linhas[12]);
  copia(textos.af1, linhas[13]);
  copia(textos.af2, linhas[14]);
  copia(textos.cEsp, linhas[15]);
  copia(textos.continua, linhas[16]);
  copia(textos.l1, linhas[17]);
  copia(textos.cAltura, linhas[20]);
  // The arrangement is not in the file, so the checks use the one that dadosBase holds at this
  // point.
  VALORES v = dadosBase;
  // On a refusal the section tiles stay filled and the dialog closes, but none of the file's plate
  // values reach dadosBase.
  if (const ACHAR* mensagem = verificaChapa(textos, v)) {
    acedAlert(mensagem);
    ads_done_dialog(pacote->dialog, DLGOK);
    return;
  }
  dadosBase = v;
  // The same mark that aceitaChapa sets, so dialogoChapa will show these plates as confirmed for
  // this kind.
  dadosBase.chapa_ok = dadosBase.tipo_perfil + 1;
  ads_done_dialog(pacote->dialog, DLGOK);
}
