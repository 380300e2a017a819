// The report's node and bar tables, found by their headers and read line by line.
#include "zovozad18/import/KvCypeLeitor.h"

#include <cwchar>
#include <cwctype>

#include "ge/AcGePoint3dArray.h"
#include "win/Codepage.h"

namespace {

// Success is -1 and failure 0, so callers test for nonzero and not for 1.
constexpr int kVerdadeiro = -1;

// The line with its ASCII letters upper-cased (the headers are found so).
std::wstring maiusculas(const std::wstring& linha) {
  std::wstring out = linha;
  for (wchar_t& c : out)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return out;
}

bool contem(const std::wstring& linha, const wchar_t* texto) {
  return linha.find(texto) != std::wstring::npos;
}

// The word needs a blank on both sides, so a longer word that merely contains it is not taken for
// the header.
bool cabecalhoNos(const std::wstring& linha) {
  const std::wstring m = maiusculas(linha);
  return contem(m, L" NOS ") || contem(m, L" N\u00D3S ");
}

bool cabecalhoBarras(const std::wstring& linha) { return contem(maiusculas(linha), L" BARRAS "); }

// A whole decimal at p (an optional sign and at least one digit); p moves past it.
bool inteiro(const wchar_t*& p, int& valor) {
  // The look ahead is needed because wcstol alone would skip blanks and answer 0 for text without
  // digits. On failure p and valor stay untouched; on "12/15" valor is 12 and p stops at the
  // slash.
  const wchar_t* q = p;
  if (*q == L'-' || *q == L'+') ++q;
  if (!(*q >= L'0' && *q <= L'9')) return false;
  wchar_t* fim = nullptr;
  const long v = std::wcstol(p, &fim, 10);
  valor = static_cast<int>(v);
  p = fim;
  return true;
}

}  // namespace

// Splits at line feeds, drops trailing carriage returns and keeps empty lines, because the table
// readers count lines from the headers. "A\r\n\r\nB" gives three lines, the second empty; a line
// feed at the very end adds no extra line.
std::vector<std::wstring> LinhasRelatorio(const unsigned char* bytes, std::size_t size) {
  std::vector<std::wstring> out;
  if (bytes == nullptr) return out;
  std::size_t inicio = 0;
  while (inicio < size) {
    std::size_t fim = inicio;
    while (fim < size && bytes[fim] != '\n') ++fim;
    std::size_t corte = fim;
    while (corte > inicio && (bytes[corte - 1] == '\r' || bytes[corte - 1] == '\n')) --corte;
    // Code page 1252 gives one wide character for each byte, so the byte count is the exact size
    // of the buffer.
    std::wstring linha(corte - inicio, L'\0');
    if (corte > inicio)
      MultiByteToWideChar(1252, 0, reinterpret_cast<const char*>(bytes + inicio),
                          static_cast<int>(corte - inicio), linha.data(),
                          static_cast<int>(linha.size()));
    out.push_back(std::move(linha));
    inicio = fim + 1;
  }
  return out;
}

// Reads a number and three coordinates. A token counts once a blank or a minus follows it, and a
// minus also opens the next one, since columns may touch: "3 1.500-2.000 0.000 " gives 3, 1.500,
// -2.000 and 0.000. With fewer than four tokens the answer is 0 and the outputs are unchanged.
int LeLinhaNoCype(const wchar_t* line, int& number, AcGePoint3d& point) {
  if (line == nullptr) return 0;
  std::wstring tokens[4];
  int completos = 0;
  bool aberto = false;
  std::wstring atual;
  for (const wchar_t* p = line; *p != L'\0' && completos < 4; ++p) {
    if (*p == L' ') {
      if (aberto) {
        tokens[completos++] = atual;
        aberto = false;
      }
    } else if (*p == L'-') {
      if (aberto) tokens[completos++] = atual;
      if (completos == 4) break;
      atual = L"-";
      aberto = true;
    } else {
      if (!aberto) atual.clear();
      atual += *p;
      aberto = true;
    }
  }
  if (completos < 4) return 0;
  number = static_cast<int>(std::wcstol(tokens[0].c_str(), nullptr, 10));
  const ParametrosImportacaoDados& par = ParametrosImportacao;
  // An axis that no column feeds keeps the value the caller passed in.
  double eixos[3] = {point.x, point.y, point.z};
  const int colunas[3] = {par.colunaX, par.colunaY, par.colunaZ};
  for (int k = 1; k <= 3; ++k) {
    const double v = std::wcstod(tokens[k].c_str(), nullptr) * par.fatorUnidade;
    // Column numbers start at 0 at the first coordinate. With colunaY = 2 and a factor of 1000, a
    // third coordinate of 1.5 becomes y = 1500.
    for (int eixo = 0; eixo < 3; ++eixo)
      if (colunas[eixo] == k - 1) eixos[eixo] = v;
  }
  point.set(eixos[0], eixos[1], eixos[2]);
  return kVerdadeiro;
}

// Takes two node numbers parted by blanks or slashes, then the name between the first comma after
// them and the next parenthesis. "3/4 X, 2xIPE 200 (Y)" gives 3, 4 and "IPE 200". The outputs are
// written only when the whole line was understood.
int LeLinhaBarraCype(const wchar_t* line, int& start, int& end, std::wstring& name) {
  if (line == nullptr) return 0;
  const wchar_t* p = line;
  while (*p == L' ') ++p;
  int inicio = 0, fim = 0;
  if (!inteiro(p, inicio)) return 0;
  if (*p != L' ' && *p != L'/') return 0;
  while (*p == L' ' || *p == L'/') ++p;
  if (!inteiro(p, fim)) return 0;
  const wchar_t* virgula = std::wcschr(p, L',');
  if (virgula == nullptr) return 0;
  const wchar_t* q = virgula + 1;
  while (*q == L' ') ++q;
  const wchar_t* parentese = std::wcschr(q, L'(');
  if (parentese == nullptr) return 0;
  std::wstring nome(q, parentese);
  if (!nome.empty() && nome.back() == L' ') nome.pop_back();
  if (nome.size() >= 2 && nome[0] == L'2' && nome[1] == L'x') nome.erase(0, 2);
  start = inicio;
  end = fim;
  name = nome;
  return kVerdadeiro;
}

// Returns null on success or a static message the caller prints and must not free. Nodes already
// added stay in the list when the bar table fails.
const wchar_t* LeRelatorioCype(const std::vector<std::wstring>& lines, ListaNosModelo& nodes,
                               ListaBarrasModelo& bars) {
  static const wchar_t* const kSemNos = L"\nO arquivo não contem informações de Nós.";
  static const wchar_t* const kSemBarras = L"\nO arquivo não contem informações de Barras.";
  const std::size_t n = lines.size();
  std::size_t i = 6;  // the first six lines are the program's own
  while (i < n && !cabecalhoNos(lines[i])) ++i;
  // The fourth line after the header is the first node line.
  i += 4;
  // A header that was not found leaves i at n or beyond, so this one test covers both a missing
  // table and a file that ends too early.
  if (i >= n) return kSemNos;
  int numero = 0;
  AcGePoint3d ponto;
  if (LeLinhaNoCype(lines[i].c_str(), numero, ponto)) nodes.Add(numero, ponto);
  // An unreadable first node line is passed over, but from here on the first line that does not
  // parse ends the table.
  for (++i; i < n; ++i) {
    // Cleared on each pass, or an axis without a column would inherit the coordinate of the node
    // before.
    ponto.set(0, 0, 0);
    if (!LeLinhaNoCype(lines[i].c_str(), numero, ponto)) break;
    nodes.Add(numero, ponto);
  }
  // The line that ended the node table may already be the bar table's header.
  while (i < n && !cabecalhoBarras(lines[i])) ++i;
  i += 5;
  if (i >= n) return kSemBarras;
  int inicio = 0, fim = 0;
  std::wstring nome;
  // The first bar line must parse, unlike the later ones, which are skipped when they do not.
  if (!LeLinhaBarraCype(lines[i].c_str(), inicio, fim, nome)) return kSemBarras;
  bars.Add(inicio, fim, nome.c_str(), 0);
  // Each bar takes two lines: the second holds the bar's other values.
  for (i += 2; i < n; i += 2)
    if (LeLinhaBarraCype(lines[i].c_str(), inicio, fim, nome))
      bars.Add(inicio, fim, nome.c_str(), 0);
  return nullptr;
}

// Expects nodes read with columns 0, 1, 2 and a factor of 1, as LeMemoriaCype sets them before the
// reading; otherwise the extents would describe axes already exchanged or scaled.
void AdivinhaPlanoCype(const ListaNosModelo& nodes, ParametrosImportacaoDados& p) {
  AcGePoint3dArray pontos;
  nodes.CopyTo(pontos);
  double e[3] = {0, 0, 0};
  if (!pontos.isEmpty()) {
    double mn[3] = {pontos[0].x, pontos[0].y, pontos[0].z};
    double mx[3] = {mn[0], mn[1], mn[2]};
    for (int k = 1; k < pontos.length(); ++k) {
      const double v[3] = {pontos[k].x, pontos[k].y, pontos[k].z};
      for (int c = 0; c < 3; ++c) {
        if (v[c] < mn[c]) mn[c] = v[c];
        if (v[c] > mx[c]) mx[c] = v[c];
      }
    }
    for (int c = 0; c < 3; ++c) e[c] = mx[c] - mn[c];
  }
  int col[3] = {0, 1, 2};
  // Two exchanges are enough to bring the smallest extent to the last place, which becomes Z.
  // Extents 12, 0, 3 end as columns 0, 2, 1, so the flat direction leaves the plane.
  if (e[1] > e[0]) {
    std::swap(col[0], col[1]);
    std::swap(e[0], e[1]);
  }
  if (e[2] > e[1]) {
    std::swap(col[1], col[2]);
    std::swap(e[1], e[2]);
  }
  p.colunaX = col[0];
  p.colunaY = col[1];
  p.colunaZ = col[2];
  // The first two places are not sorted between themselves: extents 1, 2, 9 end as 2, 9, 1. So the
  // larger is taken here.
  const double a = e[0] > e[1] ? e[0] : e[1];
  // The largest extent picks the factor: 12 gives 1000, 6000 gives 10 and 25000 gives 1. An empty
  // list has extent 0 and also gives 1000.
  p.fatorUnidade = a > 10000 ? 1 : (a < 100 ? 1000 : 10);
}

// Finds the first line that contains the name anywhere in it. Misses are remembered too, as -1, so
// a repeated name costs no second scan. The returned text belongs to the table and lasts only as
// long as its lines do.
const wchar_t* TabelaPerfisCype::Procura(const std::wstring& name) {
  auto achado = m_achados.find(name);
  if (achado == m_achados.end()) {
    int indice = -1;
    for (std::size_t k = 0; k < m_linhas.size(); ++k)
      if (m_linhas[k].find(name) != std::wstring::npos) {
        indice = static_cast<int>(k);
        break;
      }
    achado = m_achados.emplace(name, indice).first;
  }
  return achado->second < 0 ? nullptr : m_linhas[static_cast<std::size_t>(achado->second)].c_str();
}
