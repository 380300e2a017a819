// The report's blocks in their order: the unit, the nodes up to "De...", the bars up to
// "Di..." (or the end), one line, then the sections to the end.
#include "zovozad18/import/KvAutoMetalLeitor.h"

#include <cwchar>

#include "zovozad18/import/KvParametrosImportacao.h"

namespace {

constexpr int kVerdadeiro = -1;

// Gives an empty text beyond the last word, so a short line yields 0 for the missing numbers
// instead of a null pointer to wcstol.
const wchar_t* palavra(const WStrList& l, int i) {
  const wchar_t* p = l.GetAt(i);
  return p != nullptr && i < l.GetCount() ? p : L"";
}

bool comeca(const std::wstring& linha, wchar_t a, wchar_t b) {
  return linha.size() >= 2 && linha[0] == a && linha[1] == b;
}

}  // namespace

// Takes number, x and y from the first three words, with z 0. fatorUnidade has to be set first:
// with 1000, the words 3, 1.5 and 2 give node 3 at (1500, 2000, 0).
int LeLinhaNoAutoMetal(const wchar_t* line, int& number, AcGePoint3d& point) {
  WStrList palavras;
  SeparaPalavras(line, palavras);
  const double f = ParametrosImportacao.fatorUnidade;
  number = static_cast<int>(std::wcstol(palavra(palavras, 0), nullptr, 10));
  point.set(std::wcstod(palavra(palavras, 1), nullptr) * f,
            std::wcstod(palavra(palavras, 2), nullptr) * f, 0);
  return kVerdadeiro;
}

// Cuts at spaces, hyphens and 'x', and a run of them gives no empty tokens: "L 50x3" gives "L",
// "50" and "3". The last token is appended even when it is empty.
void SeparaPerfilAutoMetal(const wchar_t* line, WStrList& tokens) {
  if (line == nullptr) line = L"";
  auto separador = [](wchar_t c) { return c == L' ' || c == L'-' || c == L'x'; };
  const wchar_t* inicio = line;
  for (const wchar_t* p = line; *p != L'\0'; ++p) {
    if (!separador(*p)) continue;
    if (p > inicio) tokens.Append(inicio, static_cast<int>(p - inicio));
    inicio = p + 1;
  }
  std::wstring ultimo = inicio;
  if (!ultimo.empty() && ultimo.front() == L'"') ultimo.erase(0, 1);
  if (!ultimo.empty() && ultimo.back() == L'"') ultimo.pop_back();
  tokens.Append(ultimo.c_str());
}

// Returns null on success, otherwise the message to show; nodes and bars added before a failure
// stay in the lists.
const wchar_t* LeRelatorioAutoMetal(const std::vector<std::wstring>& lines, ListaNosModelo& nodes,
                                    ListaBarrasModelo& bars, std::vector<std::wstring>& sections) {
  const std::size_t n = lines.size();
  if (n < 2) return L"\nArquivo inválido.";
  const std::wstring& unidade = lines[1];
  int fator = 0;
  if (unidade == L"m" || unidade == L"M")
    fator = 1000;
  else if (unidade == L"cm" || unidade == L"CM")
    fator = 10;
  else if (unidade == L"mm" || unidade == L"MM")
    fator = 1;
  else
    return L"\nUnidades inválidas.";
  if (n < 4) return L"\nArquivo inválido.";
  ParametrosImportacaoDados& par = ParametrosImportacao;
  // Must come before the node loop, as LeLinhaNoAutoMetal scales by it.
  par.fatorUnidade = fator;
  par.colunaX = 0, par.colunaY = 1, par.colunaZ = 2;

  std::size_t i = 4;
  for (;; ++i) {
    if (i >= n) return L"\nO arquivo não contem informações de Nós.";
    if (comeca(lines[i], L'D', L'e')) break;
    int numero = 0;
    AcGePoint3d p;
    LeLinhaNoAutoMetal(lines[i].c_str(), numero, p);
    nodes.Add(numero, p);
  }
  // The line that ends the node table, then the bar table's own header.
  i += 2;
  if (i >= n) return L"\nO arquivo não contem informações de Barras.";
  for (; i < n && !comeca(lines[i], L'D', L'i'); ++i) {
    WStrList palavras;
    SeparaPalavras(lines[i].c_str(), palavras);
    bars.Add(static_cast<int>(std::wcstol(palavra(palavras, 1), nullptr, 10)),
             static_cast<int>(std::wcstol(palavra(palavras, 2), nullptr, 10)), palavra(palavras, 3),
             0);
  }
  // The section table has a header line of its own.
  i += 2;
  // i equal to n passes: a section table with only its header gives no sections.
  if (i > n) return L"\nO arquivo não contem informações de Barras.";
  for (; i < n; ++i) sections.push_back(lines[i]);
  return nullptr;
}
