// The settings files of the five member kinds: a header word, then one value a line.
#include <cstdio>
#include <string>
#include <vector>

#include "ed/Transcript.h"
#include "ListaVistas18/ListaVistas.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// One kind's file: the header word, a path for each variant, the defaults in line order and the
// alerts. padrao must not be longer than the kind's vector in g_valores, because ConfigPadrao
// copies it without a bound of its own.
struct TipoArquivo {
  const wchar_t* cabecalho;
  const wchar_t* arquivo[2];  // variants 1 and 2
  std::vector<const wchar_t*> padrao;
  const wchar_t* alertaLeitura;
  const wchar_t* alertaGravacao;
};

const TipoArquivo kArquivos[kNumTipos] = {
    {L"TERCAS",
     {L"\\support\\tercas.ini", L"\\support\\tercas_fch.ini"},
     {L"30", L"120", L"120", L"40", L"60", L"[", L"100x50x3", L"4.71", L"5", L"T", L"0.4"},
     L"Arquivo para configuração de TERCAS  ilegal\n                    Assumindo Defaults",
     L"Impossível abrir TERCAS para gravação"},
    {L"COR_RIG",
     {L"\\support\\cor_rig.ini", L"\\support\\rig_fch.ini"},
     {L"L", L"45x3", L"5", L"2", L"D", L"0.18"},
     L"Arquivo para configuração de CORRENTES RIGIDAS  ilegal\n"
     L"                               Assumindo Defaults",
     L"Impossível abrir \"COR_RIG.INI\" para gravação"},
    {L"COR_FLEX",
     {L"\\support\\cor_flex.ini", L"\\support\\flex_fch.ini"},
     {L"RED.", L"6.35 mm", L"60", L"0.25", L"", L"C", L"0.02"},
     L"Arquivo para configuração de CORRENTES FLEXIVEIS não encontrado\n"
     L"                                         Assumindo Defaults",
     L"Impossível abrir COR_FLEX para gravação"},
    {L"TIRANTES",
     {L"\\support\\tirantes.ini", L"\\support\\tir_fch.ini"},
     {L"RED.", L"7.95 mm", L"0.3897", L"150", L"E", L"0.025"},
     L"Arquivo para configuração de TIRANTES  ilegal\n                        Assumindo Defaults",
     L"Impossível abrir \"TIRANTES.INI\" para gravação"},
    {L"CTV",
     {L"\\support\\ctv.ini", L"\\support\\ctv_fch.ini"},
     {L"100", L"100", L"100", L"100", L"100", L"RED.", L"12,7 mm", L"0.9944", L"A", L"0.04"},
     L"Arquivo para configuração de CONTRAVENTOS  ilegal\n                            Assumindo "
     L"Defaults",
     L"Impossível abrir CTV para gravação"},
};

constexpr int kPrumadasPadrao = 2;
// The mark sits at a different line in different kinds, so MarcaMembro looks its index up here.
constexpr int kIndiceMarca[kNumTipos] = {cfg::MarcaTer, cfg::MarcaRig, cfg::MarcaFlex,
                                         cfg::MarcaTir, cfg::MarcaCtv};

// The sizes are the numbers of value lines after the header, and they bound both reading and
// writing. The flexible rods have 7, counting the slot whose number is really kept in g_prumadas.
std::vector<std::wstring> g_valores[kNumTipos] = {
    std::vector<std::wstring>(11), std::vector<std::wstring>(6), std::vector<std::wstring>(7),
    std::vector<std::wstring>(6), std::vector<std::wstring>(10)};
int g_prumadas = kPrumadasPadrao;

bool valido(int tipo) { return tipo >= 0 && tipo < kNumTipos; }

// One line without its line feed; false at the end of the file with nothing read. The last
// line of a file needs no line feed.
bool lerLinha(FILE* f, std::wstring& linha, bool& comFimDeLinha) {
  linha.clear();
  comFimDeLinha = false;
  for (;;) {
    // Held as wint_t so that WEOF can be told from a character before the cast to wchar_t.
    const wint_t c = fgetwc(f);
    if (c == WEOF) return !linha.empty();
    if (c == L'\n') {
      comFimDeLinha = true;
      return true;
    }
    linha += static_cast<wchar_t>(c);
  }
}

}  // namespace

// A kind out of range gets the vector of kind 0, so the caller still receives a valid reference.
std::vector<std::wstring>& ConfigMembro(int tipo) { return g_valores[valido(tipo) ? tipo : 0]; }

int& PrumadasFlex() { return g_prumadas; }

std::wstring& MarcaMembro(int tipo) {
  const int t = valido(tipo) ? tipo : 0;
  return g_valores[t][kIndiceMarca[t]];
}

// Joins the root from the environment and the variant's path. With a variant other than 1 or 2 the
// result is the root alone, which names no settings file, so LerConfig falls back to the defaults.
std::wstring ArquivoConfig(int tipo, int variante) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  std::wstring caminho = raiz ? raiz : L"";
  if (valido(tipo) && (variante == 1 || variante == 2))
    caminho += kArquivos[tipo].arquivo[variante - 1];
  return caminho;
}

// Changes the values in memory and leaves the file as it is.
void ConfigPadrao(int tipo) {
  if (!valido(tipo)) return;
  const TipoArquivo& a = kArquivos[tipo];
  for (std::size_t i = 0; i < a.padrao.size(); ++i) g_valores[tipo][i] = a.padrao[i];
  if (tipo == kCorFlex) g_prumadas = kPrumadasPadrao;
}

void LerConfig(int tipo, int variante) {
  if (!valido(tipo)) return;
  const TipoArquivo& a = kArquivos[tipo];
  std::vector<std::wstring>& valores = g_valores[tipo];
  // Empties the strings but keeps the vector's size, so addresses of its elements stay valid and
  // short files leave empty values behind.
  for (std::wstring& v : valores) v.clear();
  // Text mode turns CR LF into LF; otherwise the header would keep a CR and fail the comparison.
  FILE* f = _wfopen(ArquivoConfig(tipo, variante).c_str(), L"rt");
  if (f == nullptr) {
    acedAlert(a.alertaLeitura);
    ConfigPadrao(tipo);
    return;
  }
  std::wstring linha;
  // Tells whether the line ended in a line feed. The header must have one, while the last value
  // may lack it.
  bool fim = false;
  if (!lerLinha(f, linha, fim)) {  // an empty file: the values stay empty
    fclose(f);
    return;
  }
  // The header is compared exactly: a header in another case is an invalid file.
  if (!fim || linha != a.cabecalho) {
    acedAlert(a.alertaLeitura);
    ConfigPadrao(tipo);
    fclose(f);
    return;
  }
  // A file that ends early keeps what it read; the rest stays empty.
  for (std::size_t i = 0; i < valores.size() && lerLinha(f, linha, fim); ++i) {
    if (tipo == kCorFlex && i == cfg::PrumadasFlex)
      g_prumadas = _wtoi(linha.c_str());
    else
      valores[i] = linha;
  }
  fclose(f);
}

// Returns 1 once the file is written and 0 for a bad kind or a file that does not open. Opening
// with "wt" drops the old content, so the whole vector is written, empty values as empty lines.
int GravarConfig(int tipo, int variante) {
  if (!valido(tipo)) return 0;
  const TipoArquivo& a = kArquivos[tipo];
  FILE* f = _wfopen(ArquivoConfig(tipo, variante).c_str(), L"wt");
  if (f == nullptr) {
    acedAlert(a.alertaGravacao);
    return 0;
  }
  fputws(a.cabecalho, f);
  fputws(L"\n", f);
  const std::vector<std::wstring>& valores = g_valores[tipo];
  for (std::size_t i = 0; i < valores.size(); ++i) {
    // Mirrors LerConfig: the number takes the place of its empty slot, which keeps the later lines
    // at their indices.
    if (tipo == kCorFlex && i == cfg::PrumadasFlex)
      fputws(std::to_wstring(g_prumadas).c_str(), f);
    else
      fputws(valores[i].c_str(), f);
    fputws(L"\n", f);
  }
  fclose(f);
  return 1;
}
