// The facade state, its reinitialisation, the settings file "Fachada.cfg" and the dialog-state
// file "vistas.swp": one value a line after a fixed header, every value a decimal integer.
#include <cstdio>
#include <string>

#include "Interno.h"
#include "win/Crt.h"

namespace fch {

// Keeps the one shared facade state and moves it between memory and two text files. A reset builds
// the folder and file paths first, then sets defaults and reads the settings through those paths.
// Each file is written and read in the same fixed order of lines, so a writer and its reader must
// change together. The spacing list is an array ended by a zero, and the counting, summing and
// span functions at the end work straight on the shared state.
int inteiro(const std::wstring& t) { return _wtoi(t.c_str()); }

// Takes a long long so that sums and differences wider than 32 bits become text without being cut.
std::wstring texto(long long valor) { return std::to_wstring(valor); }

}  // namespace fch

namespace {

using fch::inteiro;
using fch::texto;

const wchar_t kCabecalhoCfg[] = L"Fachada CONFIG";
const wchar_t kCabecalhoSwap[] = L"Fachada SWAP";

// One line of at most limite characters; fim tells whether its line break was read. False
// at the end of the file with nothing read.
bool lerLinha(FILE* f, std::wstring& linha, bool& fim, std::size_t limite = std::wstring::npos) {
  linha.clear();
  fim = false;
  for (;;) {
    // The limit is tested before the next character is read, so a line that reaches it returns
    // with fim false and its rest still unread. A caller that needs a whole line must test fim as
    // well.
    if (linha.size() >= limite) return true;
    const wint_t c = fgetwc(f);
    // A last line without a line break still counts as read, with fim false.
    if (c == WEOF) return !linha.empty();
    if (c == L'\n') {
      fim = true;
      return true;
    }
    linha += static_cast<wchar_t>(c);
  }
}

// The next line read as an integer, as its decimal text; a missing line reads as 0.
std::wstring proximoInteiro(FILE* f) {
  std::wstring linha;
  bool fim = false;
  lerLinha(f, linha, fim);
  // Going through the integer and back normalises the text: "12abc" becomes "12" and a word
  // becomes "0".
  return texto(inteiro(linha));
}

void escreve(FILE* f, const std::wstring& valor) {
  fputws(valor.c_str(), f);
  fputws(L"\n", f);
}

}  // namespace

// The object is built on the first call and lives until the module ends. A reset assigns into it,
// so pointers to its fields that dialogs hand out as client data keep their target.
EstadoFachada& Fachada() {
  static EstadoFachada e;
  return e;
}

void ReinicializaFachada(const std::wstring& pastaBase) {
  EstadoFachada& e = Fachada();
  const Adesk::Int32 altura = e.alturaPilar;  // the last column measured stays
  e = EstadoFachada();
  e.alturaPilar = altura;
  e.pastaBase = pastaBase;
  // "C:\obra" gains a backslash, while "C:\obra\" and an empty base stay as they are.
  if (!e.pastaBase.empty() && e.pastaBase.back() != L'\\' && e.pastaBase.back() != L'/')
    e.pastaBase += L'\\';
  e.pastaDialogos = e.pastaBase + L"fachada\\";
  e.arquivoSwap = e.pastaBase + L"vistas.swp";
  e.linhasCorrentes = 2;
  e.rigidas_tg = L"0";
  e.cima_tg = L"1";
  e.edit_passo = L"2";
  e.manual_tg = L"0";
  e.bom_sim = L"0";
  e.plat_sim = L"0";
  // Must follow the path assignments above, since it opens its file under pastaDialogos.
  LerConfigFachada();
  // Empty distances tell DialogoTercas to fill in the configured defaults.
  e.edit_aft1.clear();
  e.edit_aft2.clear();
  e.fatorUnidade = 1;
  e.modoImportacao = 1;
  e.importado = 0;
}

void LerConfigFachada() {
  EstadoFachada& e = Fachada();
  FILE* f = _wfopen((e.pastaDialogos + L"Fachada.cfg").c_str(), L"rt");
  std::wstring linha;
  bool fim = false;
  // The header is compared exactly, line break included.
  if (f == nullptr || !lerLinha(f, linha, fim, 100) || !fim || linha != kCabecalhoCfg) {
    if (f != nullptr) fclose(f);
    // An absent or unrecognised file gives these defaults: 50 and 200 for the two distances.
    e.cotar_inter_tg = L"0";
    e.edit_aft1_cfg = L"50";
    e.edit_aft2_cfg = L"200";
    return;
  }
  e.edit_aft1_cfg = proximoInteiro(f);
  e.edit_aft2_cfg = proximoInteiro(f);
  e.cotar_inter_tg = proximoInteiro(f);
  fclose(f);
}

void GravarConfigFachada() {
  const EstadoFachada& e = Fachada();
  FILE* f = _wfopen((e.pastaDialogos + L"Fachada.cfg").c_str(), L"wt");
  if (f == nullptr) return;
  escreve(f, kCabecalhoCfg);
  escreve(f, e.edit_aft1_cfg);
  escreve(f, e.edit_aft2_cfg);
  escreve(f, e.cotar_inter_tg);
  fclose(f);
}

bool LerSwap() {
  EstadoFachada& e = Fachada();
  FILE* f = _wfopen(e.arquivoSwap.c_str(), L"rt");
  if (f == nullptr) return false;
  std::wstring linha;
  bool fim = false;
  if (!lerLinha(f, linha, fim, 100) || !fim || linha != kCabecalhoSwap) {
    fclose(f);
    return false;
  }
  // Read whole before anything is taken: a file whose count the list cannot hold is foreign.
  std::wstring v[10];
  for (std::wstring& s : v) s = proximoInteiro(f);
  // The tenth value is the number of spacing lines that follow. It must stay below kMaxInter so
  // that a zero remains after the last spacing.
  const int n = inteiro(v[9]);
  if (n < 0 || n >= kMaxInter) {
    fclose(f);
    return false;
  }
  Adesk::Int32 lista[kMaxInter] = {};
  for (int i = 0; i < n; ++i) lista[i] = inteiro(proximoInteiro(f));
  const std::wstring bom = proximoInteiro(f), plat = proximoInteiro(f), altura = proximoInteiro(f);
  fclose(f);

  e.edit_pedir = v[0];
  e.linhasCorrentes = inteiro(v[1]);
  e.rigidas_tg = v[2];
  e.cima_tg = v[3];
  e.edit_passo = v[4];
  e.manual_tg = v[5];
  e.edit_aft1 = v[6];
  e.edit_aft2 = v[7];
  e.edit_inter = v[8];
  e.edit_qtd_inter = v[9];
  // Copying the whole array also zeroes the tail, so a shorter list leaves no rows of the former
  // one.
  for (int i = 0; i < kMaxInter; ++i) e.inter[i] = lista[i];
  e.bom_sim = bom;
  e.plat_sim = plat;
  e.edit_plat = altura;
  // The span is not in the file; this flag makes DialogoFachada compute it.
  e.swapLido = 1;
  e.tercasConfirmadas = 1;
  return true;
}

void GravarSwap() {
  const EstadoFachada& e = Fachada();
  FILE* f = _wfopen(e.arquivoSwap.c_str(), L"wt");
  if (f == nullptr) return;
  escreve(f, kCabecalhoSwap);
  escreve(f, e.edit_pedir);
  escreve(f, texto(e.linhasCorrentes));
  for (const std::wstring* s : {&e.rigidas_tg, &e.cima_tg, &e.edit_passo, &e.manual_tg,
                                &e.edit_aft1, &e.edit_aft2, &e.edit_inter, &e.edit_qtd_inter})
    escreve(f, *s);
  // LerSwap reads as many rows as edit_qtd_inter says, so that count and the rows written here
  // must agree, or the three values below would be read from the wrong lines.
  for (int i = 0; i < kMaxInter && e.inter[i] > 0; ++i) escreve(f, texto(e.inter[i]));
  escreve(f, e.bom_sim);
  escreve(f, e.plat_sim);
  escreve(f, e.edit_plat);
  fclose(f);
}

int QtdInter() {
  const EstadoFachada& e = Fachada();
  int n = 0;
  while (n < kMaxInter && e.inter[n] != 0) ++n;
  return n;
}

long long SomaInter() {
  const EstadoFachada& e = Fachada();
  long long soma = 0;
  for (int i = 0; i < kMaxInter && e.inter[i] != 0; ++i) soma += e.inter[i];
  return soma;
}

void RecalculaVao() {
  EstadoFachada& e = Fachada();
  // The parapet switch works as a factor of 0 or 1. With an eave height of 6000, a parapet of 800
  // and distances of 50 and 200, the span is 6550 with the parapet on and 5750 with it off.
  const long long vao = static_cast<long long>(inteiro(e.edit_pedir)) +
                        static_cast<long long>(inteiro(e.plat_sim)) * inteiro(e.edit_plat) -
                        inteiro(e.edit_aft1) - inteiro(e.edit_aft2);
  e.vao = static_cast<Adesk::Int32>(vao);
  if (fch::g_dialogoTercas != nullptr) {
    const std::wstring t = L"Vao " + texto(e.vao) + L" mm";
    ads_set_tile(fch::g_dialogoTercas, L"vao_txt", t.c_str());
  }
}
