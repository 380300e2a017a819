// The designation parser: the prefix names the kind, the numbers after it its dimensions in
// the kind's field order, or select a catalogue line; rolled angles and channels take their
// mass per metre from the nearest line of their list.
#include "zovozad18/import/KvPerfilTarvo.h"

#include <cmath>
#include <cstring>

#include "KV_MorIX/KvPerfDataTable.h"
#include "KV_MorIX/KvTextUtils.h"
#include "KvArquivoTarvo.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "ge/AcGeContext.h"

namespace {

using kvtarvo::NumeroInicial;

// How a dimension is filled: from token n (n >= 1), or as below.
enum : signed char {
  // The caller's value in that position of barra.d stays. Being 0, it is also what an empty campo
  // list holds, and it is why campo cannot refer to token 0, the prefix.
  kNada = 0,     // not written
  kZero = -1,    // 0
  kLzAbas = -2,  // t3 - 2 t1: the lips of a Z pair
};

enum class Fonte { Tokens, ListaU, Catalogo };

struct Regra {
  const char* prefixo;
  int minimo;  // tokens, the prefix and a final empty one included
  int tipo;
  signed char campo[5];
  Fonte fonte;
};

// Each number in campo is a token position and its index is the position in barra.d, so CART
// 200x100x20x3 fills d with 200, 100, 3, 20. Rows that read a list leave campo empty, since their
// dimensions come from the line found.
constexpr Regra kRegras[] = {
    {"[", 4, 1, {1, 2, 3, 0, 0}, Fonte::Tokens},
    {"[]", 5, 2, {1, 2, 3, 4, 0}, Fonte::Tokens},
    {"][", 5, 3, {1, 2, 3, 4, 0}, Fonte::Tokens},
    {"L", 3, 16, {1, 1, 2, 0, 0}, Fonte::Tokens},
    {"LFF", 3, 4, {1, 1, 2, 0, 0}, Fonte::Tokens},
    {"2L", 4, 5, {1, 1, 2, 3, 0}, Fonte::Tokens},
    {"LL", 4, 6, {1, 1, 2, 3, 0}, Fonte::Tokens},
    {"><", 4, 7, {1, 1, 2, 3, 0}, Fonte::Tokens},
    {"LX", 4, 27, {1, 1, 2, 3, 3}, Fonte::Tokens},
    {"LXLM", 4, 27, {1, 1, 2, 3, 3}, Fonte::Tokens},
    {"LZ", 4, 28, {1, 1, 2, 3, kLzAbas}, Fonte::Tokens},
    {"LZLM", 4, 28, {1, 1, 2, 3, kLzAbas}, Fonte::Tokens},
    {"CART", 5, 8, {1, 2, 4, 3, 0}, Fonte::Tokens},
    {"ICAR", 6, 35, {1, 2, 4, 5, 3}, Fonte::Tokens},
    {"UENR", 5, 9, {1, 2, 4, 3, 0}, Fonte::Tokens},
    {"UUE", 6, 11, {1, 2, 4, 3, 3}, Fonte::Tokens},
    {"CA", 5, 11, {1, 2, 4, 3, 0}, Fonte::Tokens},
    {"IENR", 5, 32, {1, 2, 4, 3, 0}, Fonte::Tokens},
    {"BOX", 4, 31, {1, 2, 3, 0, 0}, Fonte::Tokens},
    {"TUBO", 2, 30, {1, 2, 0, 0, 0}, Fonte::Tokens},
    {"LLM", 3, 17, {1, 1, 2, 0, 0}, Fonte::Tokens},
    {"LLAM", 3, 12, {1, 1, 2, 0, 0}, Fonte::Tokens},
    {"2LLM", 4, 13, {1, 1, 2, 3, 0}, Fonte::Tokens},
    {"LLLM", 4, 14, {1, 1, 2, 3, 0}, Fonte::Tokens},
    {"VVLM", 4, 15, {1, 1, 2, 3, 0}, Fonte::Tokens},
    {"TEE", 4, 13, {1, 1, 2, kZero, 0}, Fonte::Tokens},
    {"RED", 2, 29, {1, 0, 0, 0, 0}, Fonte::Tokens},
    {"FRED", 2, 29, {1, 0, 0, 0, 0}, Fonte::Tokens},
    {"PS", 5, 10, {1, 2, 3, 4, 0}, Fonte::Tokens},
    {"ULAM", 3, 22, {}, Fonte::ListaU},
    {"ILAM", 3, 36, {}, Fonte::Catalogo},
    {"W", 3, 33, {}, Fonte::Catalogo},
    {"HP", 3, 33, {}, Fonte::Catalogo},
    {"CS", 3, 20, {}, Fonte::Catalogo},
    {"VS", 3, 18, {}, Fonte::Catalogo},
    {"CVS", 3, 19, {}, Fonte::Catalogo},
};

// Only the small x separates; a capital X stays in the token, which keeps prefixes such as BOX and
// LX whole.
bool separador(char c) { return c == '\t' || c == ' ' || c == 'x'; }

// Token n as a number; 0 when absent.
double numero(const std::vector<std::string>& tokens, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= tokens.size()) return 0.0;
  return NumeroInicial(tokens[static_cast<std::size_t>(n)].c_str());
}

// The fields of a list line between the separators given, empty ones kept or dropped.
std::vector<std::string> campos(const std::string& linha, const char* separadores, bool vazios) {
  std::vector<std::string> out;
  std::string campo;
  bool emCampo = false;
  for (char c : linha) {
    // strchr also finds the terminating zero of the separator string, so a zero byte inside the
    // line splits it as well.
    if (std::strchr(separadores, c)) {
      if (vazios || !campo.empty()) out.push_back(campo);
      campo.clear();
      emCampo = false;
      continue;
    }
    campo += c;
    emCampo = true;
  }
  // With vazios set, an empty line gives one empty field and a trailing separator gives a last
  // empty one, so field counts stay dependable.
  if (vazios || emCampo) out.push_back(campo);
  return out;
}

// On false, linhas is left as it was; the callers then give up without changing the bar.
bool leLista(const wchar_t* nome, std::vector<std::string>& linhas) {
  const std::wstring caminho = kvtarvo::CaminhoLista(nome);
  std::string bytes;
  if (caminho.empty() || !kvtarvo::LeArquivo(caminho, bytes)) return false;
  linhas = kvtarvo::Linhas(bytes);
  return true;
}

// The numbers of a line of four tab-separated fields; false for another line.
bool quatroCampos(const std::string& linha, double v[4]) {
  const std::vector<std::string> f = campos(linha, "\t", true);
  // Exactly four fields are asked for, while buscaU accepts longer lines. On a false answer v may
  // already be partly overwritten.
  if (f.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = NumeroInicial(f[static_cast<std::size_t>(i)].c_str(), &ok);
    if (!ok) return false;
  }
  return true;
}

// A rolled channel by height and mass: the first line of its list within 0.5 of both.
void buscaU(const std::vector<std::string>& tokens, PriBarra& barra) {
  std::vector<std::string> linhas;
  if (!leLista(L"pu_lam.lst", linhas)) return;
  const double h = numero(tokens, 1), m = numero(tokens, 2);
  for (const std::string& linha : linhas) {
    const std::vector<std::string> f = campos(linha, "\t", true);
    if (f.size() < 4) continue;
    double v[4];
    bool todos = true;
    for (int i = 0; i < 4; ++i) {
      bool ok = false;
      v[i] = NumeroInicial(f[static_cast<std::size_t>(i)].c_str(), &ok);
      todos = todos && ok;
    }
    // The second token is compared with the fourth field, the mass, not with the second. ULAM
    // 152x12.2 accepts a line with height 152.4 and mass 12.2, as 0.4 and 0 are both within 0.5.
    // Without a match the kind stays at the -1 set by InterpretaPerfilTarvo.
    if (!todos || std::fabs(v[0] - h) > 0.5 || std::fabs(v[3] - m) > 0.5) continue;
    barra.tipoPerfil = 22;
    barra.d[0] = v[0];
    barra.d[1] = v[1];
    barra.d[2] = v[2];
    barra.d[6] = v[3];
    return;
  }
}

// The mass per metre of the nearest line of the kind's list, doubled for pairs.
void completaMassa(PriBarra& barra) {
  const int k = barra.tipoPerfil;
  const bool duplo = k == 13 || k == 14 || k == 15 || k == 27 || k == 28;
  // A kind of -1, left by a short designation or a failed search, also ends here, so no mass is
  // looked up for it.
  if (!duplo && k != 12 && k != 17 && k != 22) return;
  std::vector<std::string> linhas;
  if (!leLista(k == 22 ? L"pu_lam.lst" : L"pl_lam.lst", linhas)) return;
  double melhor = 1e9;
  bool achou = false;
  double massa = 0.0;
  for (const std::string& linha : linhas) {
    double v[4];
    if (!quatroCampos(linha, v)) continue;
    // The distance is the sum of the three differences: 50, 50, 5 against 50.8, 50.8, 4.76 gives
    // 0.8 + 0.8 + 0.24 = 1.84. There is no upper limit, so the nearest line counts however far it
    // is, and on a tie the earlier one stays.
    const double dist =
        std::fabs(barra.d[0] - v[0]) + std::fabs(barra.d[1] - v[1]) + std::fabs(barra.d[2] - v[2]);
    if (dist < melhor) {
      melhor = dist;
      massa = v[3];
      achou = true;
    }
  }
  if (achou) barra.d[6] = duplo ? 2 * massa : massa;
}

}  // namespace

void SeparaDesignacao(const char* texto, std::vector<std::string>& tokens) {
  // The result holds at least one token even for a null or empty text, which is why
  // InterpretaPerfilTarvo can read tokens[0] without a check.
  tokens.clear();
  if (!texto) texto = "";
  const char* p = texto;
  // Only an asterisk in the very first position is dropped; one that follows blanks becomes part
  // of the first token.
  if (*p == '*') {
    ++p;
    while (*p == ' ') ++p;
  }
  while (*p == ' ') ++p;
  std::string token;
  // Tells a text ending in a separator from one ending in a token: "W 200x" gives W, 200 and an
  // empty token, and so reaches the minimum of 3.
  bool fimEmSeparador = false;
  for (; *p; ++p) {
    if (separador(*p)) {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
      fimEmSeparador = true;
      continue;
    }
    token += *p;
    fimEmSeparador = false;
  }
  // The text after the last separator is always a token, empty after a trailing separator.
  if (!token.empty() || fimEmSeparador || tokens.empty()) tokens.push_back(token);
}

// Looks for the first line whose first two numbers are within 0.5 of tokens 1 and 2. It answers 1
// with barra filled, or 0 with barra unchanged.
int BuscaPerfilLista(int tipo, const std::vector<std::string>& tokens, PriBarra& barra) {
  if (tipo < 1 || tipo > 36) return 0;
  // Kinds count from 1 and the table from 0; the range check above keeps the index inside 0 to 35.
  const ElementoCfgPerfil& elemento = GetPerfDataTable()[tipo - 1];
  std::vector<std::string> linhas;
  if (!elemento.arquivoLista || !leLista(elemento.arquivoLista, linhas)) return 0;
  const double t1 = numero(tokens, 1), t2 = numero(tokens, 2);
  const double tol = AcGeContext::gTol.equalPoint();
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    std::wstring largo(linhas[n].begin(), linhas[n].end());
    // Where char is signed, widening turns byte 0xE7 into 0xFFE7; going through unsigned char
    // brings it back to 0x00E7.
    for (wchar_t& c : largo) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
    CloseInChar(largo.data(), L"\r\n");
    kvStrCommaToDot(largo.data());
    std::string linha;
    for (const wchar_t* c = largo.c_str(); *c; ++c) linha += static_cast<char>(*c);
    std::vector<double> v;
    for (const std::string& f : campos(linha, " x\t", false)) {
      const double valor = NumeroInicial(f.c_str());
      // Only leading values are skipped; once v holds a number, later zeros are kept so that the
      // positions do not shift.
      if (v.empty() && std::fabs(valor) < tol) continue;  // a type name, or a zero
      v.push_back(valor);
    }
    if (v.size() < 2 || std::fabs(v[0] - t1) > 0.5 || std::fabs(v[1] - t2) > 0.5) continue;
    tagKV_GBARRA registro = {};
    ClearBarra(registro);
    registro.tipoPerfil = tipo;
    // n counts the lines from 0, skipped ones included, because it is the list index passed on
    // here; numbering only the usable lines would select another entry. A failure ends the search
    // instead of trying the next line.
    if (!BarraFromListIndex(static_cast<int>(n), registro, 0)) return 0;
    for (int i = 0; i < 7; ++i) barra.d[i] = registro.dim[i];
    barra.tipoPerfil = tipo;
    return 1;
  }
  return 0;
}

// Answers 0 only for an unknown prefix. A known prefix answers 1 even when tokens are lacking or
// no list line fits, and a kind of -1 then tells the caller that no profile was set.
int InterpretaPerfilTarvo(const char* designacao, PriBarra& barra) {
  std::vector<std::string> tokens;
  SeparaDesignacao(designacao, tokens);
  const Regra* regra = nullptr;
  // The whole first token is compared, so L does not catch LZ or LLAM, and the order of the rows
  // does not matter while the prefixes are distinct.
  for (const Regra& r : kRegras)
    if (tokens[0] == r.prefixo) regra = &r;
  if (!regra) return 0;
  barra.tipoPerfil = -1;
  if (static_cast<int>(tokens.size()) < regra->minimo) return 1;
  switch (regra->fonte) {
    case Fonte::Tokens:
      for (int i = 0; i < 5; ++i) {
        const signed char c = regra->campo[i];
        if (c == kNada) continue;
        // For LZ 50x5x110 the row gives d = 50, 50, 5, 110 and, as the last value, 110 - 2 * 50 =
        // 10.
        barra.d[i] = c == kZero     ? 0.0
                     : c == kLzAbas ? numero(tokens, 3) - 2 * numero(tokens, 1)
                                    : numero(tokens, c);
      }
      barra.tipoPerfil = regra->tipo;
      break;
    case Fonte::ListaU:
      buscaU(tokens, barra);
      break;
    case Fonte::Catalogo:
      BuscaPerfilLista(regra->tipo, tokens, barra);
      break;
  }
  // Runs last because it needs the final kind and the first three dimensions to pick a line.
  completaMassa(barra);
  return 1;
}
