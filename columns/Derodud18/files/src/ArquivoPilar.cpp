// The column files: a definition kept as one value a line in "*.kvi" of the folder PILARES,
// through the small dialog "FILE"; deleting and renaming go to the block browser's functions.
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "Derodud18/dialogs/PilarDialogos.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

using Texto = DadosPilar::Texto;

// Must match the first line of a file exactly, or LeArquivoPilar refuses it.
const wchar_t kCabecalho[] = L"[PILARES]";
// Header, four sizes, the module count, then 25 values after the modules.
constexpr int kLinhasFixas = 30;

std::wstring PastaPadrao() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz ? raiz : L"") + L"\\PILARES\\";
}

// The texts before the modules and after them, in file order.
std::vector<Texto*> CamposAntes() {
  // Reading and writing both walk these lists, so their order is the file format. Changing it
  // makes existing files load into the wrong fields.
  DadosPilar& d = Dados();
  return {&d.altura_pilar, &d.topo_pilar, &d.base_pilar, &d.modulos_pilar};
}
std::vector<Texto*> CamposDiagonal() {
  DadosPilar& d = Dados();
  return {&d.edt_diag_1, &d.edt_diag_2, &d.edt_diag_3, &d.edt_diag_4};
}
std::vector<int*> Inteiros() {
  DadosPilar& d = Dados();
  return {&d.tipo_pilar, &d.tipo_rezuvid, &d.perfil_diag, &d.tipo_lateral};
}
std::vector<Texto*> CamposDepois() {
  DadosPilar& d = Dados();
  // These 17 texts, the 4 diagonal texts and the 4 integers are the 25 values counted in
  // kLinhasFixas. A field added here must be counted there too.
  return {&d.dn,          &d.num_pernas, &d.esp_pernas,  &d.base_h,   &d.base_b,
          &d.base_tf,     &d.base_tw,    &d.base_af,     &d.base_d,   &d.ch_base_continua,
          &d.ch_base_esp, &d.ch_base_l1, &d.ch_b_altura, &d.ch_b_esp, &d.afasta_1,
          &d.afasta_2,    &d.esp_chapa_c};
}

// Every line of the file, line ends dropped; false when it cannot be opened.
bool LeLinhas(const wchar_t* caminho, std::vector<std::wstring>& linhas) {
  FILE* f = _wfopen(caminho, L"r");
  if (f == nullptr) return false;
  wchar_t linha[256];
  while (fgetws(linha, 255, f) != nullptr) {
    std::size_t n = std::wcslen(linha);
    while (n > 0 && (linha[n - 1] == L'\n' || linha[n - 1] == L'\r')) linha[--n] = L'\0';
    // Empty lines are kept because fields are found by position; dropping one would shift all that
    // follow.
    linhas.emplace_back(linha);
  }
  fclose(f);
  return true;
}

bool Entre(int v, int minimo, int maximo) { return v >= minimo && v <= maximo; }

void Fecha(ads_callback_packet* p) { ads_done_dialog(p->dialog, 1); }

void LoadColumnFile(ads_callback_packet* p) {
  resbuf escolha;
  escolha.rbnext = nullptr;
  // Cancelling returns with the dialog still open. Only a successful load closes it.
  if (acedGetFileD(L"Carregar arquivo", PastaPadrao().c_str(), L"kvi", 48, &escolha) != RTNORM)
    return;
  const std::wstring nome = escolha.resval.rstring;
  // The file name was allocated by the host, so it is copied first and then freed here.
  std::free(escolha.resval.rstring);
  bool abriu = false;
  if (!LeArquivoPilar(nome.c_str(), abriu)) {
    if (!abriu)
      acutPrintf(L"\nNao consigo abrir arquivo: %ls", nome.c_str());
    else
      acedAlert(L"Arquivo incompativel");
    return;
  }
  Fecha(p);
}

void SaveColumnFile(ads_callback_packet* p) {
  // Checked before a name is asked for, so that data which fails validation is never written.
  if (!ValidateColumn(p->dialog)) {
    acedAlert(L"Dados incompativeis, nao e possivel salva-los.");
    return;
  }
  resbuf escolha;
  escolha.rbnext = nullptr;
  if (acedGetFileD(L"Salvar Como", PastaPadrao().c_str(), L"kvi", 49, &escolha) != RTNORM) return;
  const std::wstring nome = escolha.resval.rstring;
  std::free(escolha.resval.rstring);
  // On failure the dialog stays open, so the user can try another name.
  if (!GravaArquivoPilar(nome.c_str())) {
    acutPrintf(L"\nNao consigo salvar arquivo: %ls", nome.c_str());
    return;
  }
  Fecha(p);
}

void Invoca(ads_callback_packet* p, const wchar_t* funcao, const wchar_t* falha) {
  resbuf* chamada = acutBuildList(RTSTR, funcao, 0);
  // Starts as null because it is released below even when the call fails and sets nothing.
  resbuf* resultado = nullptr;
  if (acedInvoke(chamada, &resultado) != RTNORM) acedAlert(falha);
  acutRelRb(resultado);
  acutRelRb(chamada);
  // Closes the dialog whether or not the invoked function worked.
  Fecha(p);
}

}  // namespace

bool LeArquivoPilar(const wchar_t* caminho, bool& abriu) {
  std::vector<std::wstring> linhas;
  abriu = LeLinhas(caminho, linhas);
  if (!abriu) return false;
  // The whole file is checked before anything of the column data changes.
  if (linhas.empty() || linhas[0] != kCabecalho || linhas.size() < 5) return false;
  // _wtoi turns text that is not a number into 0, which is accepted as a column without modules.
  const int n = _wtoi(linhas[4].c_str());
  // Widened before adding so that a huge count cannot overflow int. Extra lines at the end are
  // tolerated; missing ones are not.
  if (n < 0 || static_cast<long long>(linhas.size()) < kLinhasFixas + static_cast<long long>(n))
    return false;
  const std::size_t inteiros = 5 + static_cast<std::size_t>(n) + 4;
  const int tipo_pilar = _wtoi(linhas[inteiros].c_str()),
            tipo_rezuvid = _wtoi(linhas[inteiros + 1].c_str()),
            perfil_diag = _wtoi(linhas[inteiros + 2].c_str()),
            tipo_lateral = _wtoi(linhas[inteiros + 3].c_str());
  // tipo_lateral starts at 1, so unreadable text, which becomes 0, is refused there but passes for
  // the other three.
  if (!Entre(tipo_pilar, 0, 2) || !Entre(tipo_rezuvid, 0, 7) || !Entre(perfil_diag, 0, 10) ||
      !Entre(tipo_lateral, 1, 3))
    return false;

  DadosPilar& d = Dados();
  std::size_t at = 1;
  for (Texto* t : CamposAntes()) DadosPilar::Define(*t, linhas[at++].c_str());
  // Cleared first so that the loaded modules replace the old ones instead of following them.
  d.modulos.Clear();
  for (int i = 0; i < n; ++i, ++at) {
    const std::wstring& m = linhas[at];
    d.modulos.Append(m.c_str(), static_cast<int>(m.size()));
  }
  for (Texto* t : CamposDiagonal()) DadosPilar::Define(*t, linhas[at++].c_str());
  for (int* v : Inteiros()) *v = _wtoi(linhas[at++].c_str());
  for (Texto* t : CamposDepois()) DadosPilar::Define(*t, linhas[at++].c_str());
  // This height is not stored in the file; it takes the value of ch_b_altura.
  DadosPilar::Define(d.ch_c_altura, d.ch_b_altura);
  // RunFileDialog looks at arquivo_carregado, not at the dialog's status, to tell that a load took
  // place.
  d.arquivo_carregado = d.base_definida = d.chapa_definida = true;
  return true;
}

bool GravaArquivoPilar(const wchar_t* caminho) {
  FILE* f = _wfopen(caminho, L"w");
  if (f == nullptr) return false;
  DadosPilar& d = Dados();
  fwprintf(f, L"%ls\n", kCabecalho);
  for (Texto* t : CamposAntes()) fwprintf(f, L"%ls\n", *t);
  // The count was written from modulos_pilar, so it must agree with this list. A count of 3 with
  // two modules gives 32 lines, and reading then expects 33.
  for (const WStrNode* m = d.modulos.head; m; m = m->next) fwprintf(f, L"%ls\n", m->text);
  for (Texto* t : CamposDiagonal()) fwprintf(f, L"%ls\n", *t);
  for (int* v : Inteiros()) fwprintf(f, L"%d\n", *v);
  for (Texto* t : CamposDepois()) fwprintf(f, L"%ls\n", *t);
  fclose(f);
  return true;
}

void RefreshAfterLoad(ads_hdlg d) {
  const DadosPilar& dados = Dados();
  ads_set_tile(d, L"altura_pilar", dados.altura_pilar);
  ads_set_tile(d, L"topo_pilar", dados.topo_pilar);
  ads_set_tile(d, L"base_pilar", dados.base_pilar);
  ads_set_tile(d, L"modulos_pilar", dados.modulos_pilar);
  // Overrides the base_d just read from the file, so after a load it equals the column's base
  // width.
  DadosPilar::Define(Dados().base_d, dados.base_pilar);
  MostraFiguras(d);
}

void RunFileDialog(ads_callback_packet* p) {
  DadosPilar& dados = Dados();
  // Cleared first so that an earlier load is not mistaken for one made in this run.
  dados.arquivo_carregado = false;
  int dcl = -1;
  ads_hdlg d = nullptr;
  if (ads_load_dialog(L"FILE.DCL", &dcl) != RTNORM ||
      ads_new_dialog(L"FILE", dcl, NULLCB, &d) != RTNORM || d == nullptr) {
    acutPrintf(L"\nNao consigo encontrar definicao da DCL FILES.");
    // dcl stays at -1 when the load failed, and then there is nothing to unload.
    if (dcl >= 0) ads_unload_dialog(dcl);
    return;
  }
  ads_action_tile(d, L"cancel", [](ads_callback_packet* q) { ads_done_dialog(q->dialog, 0); });
  ads_action_tile(d, L"saveas_bt", &SaveColumnFile);
  ads_action_tile(d, L"load_bt", &LoadColumnFile);
  ads_action_tile(d, L"delete_bt", [](ads_callback_packet* q) {
    Invoca(q, L"KV_FILE_ERASE", L"Nao consigo deletar arquivo, use o gerenciador de arquivos.");
  });
  ads_action_tile(d, L"rename_bt", [](ads_callback_packet* q) {
    Invoca(q, L"KV_FILE_RENAME", L"Nao consigo renomear arquivo, use o gerenciador de arquivos.");
  });
  int status = 0;
  // Runs until a callback ends the dialog, so any load is complete when this returns.
  ads_start_dialog(d, &status);
  ads_unload_dialog(dcl);
  // Cancelling, saving, deleting and renaming all end here; only loaded data has to be shown in
  // the calling dialog.
  if (!dados.arquivo_carregado) return;
  ads_hdlg geometria = p->dialog;
  RefreshAfterLoad(geometria);
  RegraBotaoBase(geometria);
  AtualizaModos(geometria);
  PreencheModulos(geometria);
}
