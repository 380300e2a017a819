// The plane model files. Counts come from the ".PRI" file; a file of the set that holds fewer
// records than they say ends the import as a missing one would, before anything is drawn.
#include "zovozad18/import/PriLeitor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const wchar_t* kExtensoes[] = {L".CFG", L".PRI", L".NOS", L".CON",
                                         L".ORI", L".MAX", L".TIP"};
constexpr std::size_t kMax = 50;         // bytes of a ".MAX" record
constexpr std::size_t kDesignacao = 12;  // where its designation starts
constexpr std::size_t kDesignacaoTam = 30;

float float32LE(const unsigned char* b) {
  // Built byte by byte, so the result does not depend on the host's byte order or on alignment.
  const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                          static_cast<std::uint32_t>(b[2]) << 16 |
                          static_cast<std::uint32_t>(b[3]) << 24;
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// A float truncated to an integer; values an int cannot hold (and NaN) give the fallback.
int trunca(float f, int fora) {
  // The negated test also catches NaN, for which both comparisons are false; casting such values
  // to int would be undefined.
  if (!(f > -2147483648.0f && f < 2147483648.0f)) return fora;
  return static_cast<int>(f);
}

// A decimal field of up to 4 characters; false with no digits or a negative value.
bool campoDecimal(const char* texto, int& valor) {
  char* fim = nullptr;
  const long v = std::strtol(texto, &fim, 10);
  if (fim == texto || v < 0) return false;
  valor = static_cast<int>(v);
  return true;
}

}  // namespace

// Unsigned arithmetic wraps, so a large key cannot overflow: key 7 gives 259 + 11 = 270, and so
// 14.
unsigned char PriDeslocamento(int chave) {
  return static_cast<unsigned char>((static_cast<unsigned>(chave) * 37u + 11u) % 256u);
}

const wchar_t* PriLeitor::Extensao(int passo) {
  return passo >= 0 && passo < kPassos ? kExtensoes[passo] : L"";
}

std::wstring PriLeitor::AlertaAusente(int passo) {
  return std::wstring(L"Nao consigo encontrar arquivo ") + Extensao(passo);
}

const wchar_t* PriLeitor::Le(int passo, const unsigned char* b, std::size_t n) {
  if (!b) n = 0;
  switch (passo) {
    case Cfg:
      return leCfg(b, n);
    case Pri:
      return lePri(b, n);
    case Nos:
      return leNos(b, n);
    case Con:
      return leCon(b, n);
    case Ori:
      return leOri(b, n);
    case Max:
      return leMax(b, n);
    case Tip:
      return leTip(b, n);
    default:
      return nullptr;
  }
}

const wchar_t* PriLeitor::leCfg(const unsigned char* b, std::size_t n) {
  // The first line is ignored; the second names the unit.
  std::size_t p = 0;
  while (p < n && b[p] != '\n') ++p;
  if (p >= n) return L"Nao consigo ler arquivo .CFG";
  std::size_t inicio = ++p;
  while (p < n && b[p] != '\n') ++p;
  std::size_t fim = p;
  // Nothing after the first line break is a read error, whereas an empty second line is an invalid
  // unit.
  if (inicio == n) return L"Nao consigo ler arquivo .CFG";
  if (fim > inicio && b[fim - 1] == '\r') --fim;
  std::string unidade(reinterpret_cast<const char*>(b) + inicio, fim - inicio);
  for (char& c : unidade)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // fator converts the file's lengths to millimetres. The match is exact apart from case, so a
  // blank after the unit makes it invalid.
  if (unidade == "MM")
    fator = 1.0;
  else if (unidade == "CM")
    fator = 10.0;
  else if (unidade == "M")
    fator = 1000.0;
  else
    return L"Unidades invalidas no arquivo .CFG";
  return nullptr;
}

const wchar_t* PriLeitor::lePri(const unsigned char* b, std::size_t n) {
  if (n < 12) return L"Nao consigo ler arquivo .PRI";
  char texto[5] = {};
  std::memcpy(texto, b, 4);
  chave = std::atoi(texto);
  const unsigned char d = PriDeslocamento(chave);
  int* contagens[2] = {&numNos, &numBarras};
  for (int c = 0; c < 2; ++c) {
    char campo[5] = {};
    for (int k = 0; k < 4; ++k) {
      // Each digit is stored shifted by d, modulo 256: with d 14, byte 63 gives 49, the character
      // 1. A result of 0 ends the number early.
      const auto v = static_cast<unsigned char>(b[4 + 4 * c + k] - d);
      if (v == 0) break;
      campo[k] = static_cast<char>(v);
    }
    if (!campoDecimal(campo, *contagens[c])) return L"Nao consigo ler arquivo .PRI";
  }
  return nullptr;
}

const wchar_t* PriLeitor::leNos(const unsigned char* b, std::size_t n) {
  // Each node takes eight bytes, x and then y; the values are stored unscaled, and leCon applies
  // fator.
  if (n / 8 < static_cast<std::size_t>(numNos)) return L"Nao consigo ler arquivo .NOS";
  nos.resize(2 * static_cast<std::size_t>(numNos));
  for (std::size_t k = 0; k < nos.size(); ++k) nos[k] = float32LE(b + 4 * k);
  return nullptr;
}

const wchar_t* PriLeitor::leCon(const unsigned char* b, std::size_t n) {
  if (n / 8 < static_cast<std::size_t>(numBarras)) return L"Nao consigo ler arquivo .CON";
  const auto total = static_cast<std::size_t>(numBarras);
  barras.assign(total, PriBarra{});
  noInexistente.assign(total, 0);
  valida.assign(total, 1);
  designacoes.assign(total, std::string());
  const float f = static_cast<float>(fator);
  for (std::size_t k = 0; k < total; ++k) {
    PriBarra& barra = barras[k];
    barra.tipoPerfil = -1;
    barra.posicao = 1;
    // The pair runs from the end node to the start node.
    const int fim = trunca(float32LE(b + 8 * k), 0);
    const int ini = trunca(float32LE(b + 8 * k + 4), 0);
    for (int no : {fim, ini}) {
      // Only the first bad node is recorded, the end node being tested before the start node. The
      // bar keeps its place, so indexes still match the other files.
      if (valida[k] && (no < 1 || no > numNos)) {
        valida[k] = 0;
        noInexistente[k] = no;
      }
    }
    if (!valida[k]) continue;
    // Nodes count from 1 and take two floats each: node 3 is at 4 and 5.
    const auto a = 2 * static_cast<std::size_t>(fim - 1), c = 2 * static_cast<std::size_t>(ini - 1);
    barra.xFim = f * nos[a];
    barra.yFim = f * nos[a + 1];
    barra.xIni = f * nos[c];
    barra.yIni = f * nos[c + 1];
  }
  return nullptr;
}

const wchar_t* PriLeitor::leOri(const unsigned char* b, std::size_t n) {
  if (n / 4 < barras.size()) return L"Nao consigo ler arquivo .ORI";
  for (std::size_t k = 0; k < barras.size(); ++k) {
    const float v = float32LE(b + 4 * k);
    // Exact comparison works because small whole numbers are exact in a float; anything else, NaN
    // included, becomes 1.
    barras[k].posicao = v == 2.0f ? 2 : v == 3.0f ? 3 : v == 4.0f ? 4 : 1;
  }
  return nullptr;
}

const wchar_t* PriLeitor::leMax(const unsigned char* b, std::size_t n) {
  if (n / kMax < barras.size()) return L"Nao consigo ler arquivo .MAX";
  for (std::size_t k = 0; k < barras.size(); ++k) {
    const char* d = reinterpret_cast<const char*>(b + kMax * k + kDesignacao);
    // The text may fill all 30 bytes with no null after it; 12 + 30 stays within the record's 50.
    std::size_t tam = 0;
    while (tam < kDesignacaoTam && d[tam] != '\0') ++tam;
    designacoes[k].assign(d, tam);
  }
  return nullptr;
}

const wchar_t* PriLeitor::leTip(const unsigned char* b, std::size_t n) {
  if (n / 4 < barras.size()) return L"Nao consigo ler arquivo .TIP";
  // The fraction is dropped, so 2.9 gives 2; NaN and values out of range give 0.
  for (std::size_t k = 0; k < barras.size(); ++k)
    barras[k].tipoBarra = trunca(float32LE(b + 4 * k), 0);
  return nullptr;
}
