// The beam-connection defaults of "viga.cfg": one value a line, 32 lines.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "KV_Coluna18/model/KV_Modelo.h"
#include "KV_Coluna18/settings/KV_Config.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/WinTypes.h"

namespace {

// A whole line without its line end; a CR or LF is cut, never a character of the value.
bool leLinha(FILE* file, std::wstring& linha) {
  linha.clear();
  wchar_t parte[256];
  bool leu = false;
  while (fgetws(parte, 256, file) != nullptr) {
    leu = true;
    linha += parte;
    if (!linha.empty() && linha.back() == L'\n') break;
  }
  while (!linha.empty() && (linha.back() == L'\n' || linha.back() == L'\r')) linha.pop_back();
  return leu;
}

int inteiro(const std::wstring& s) { return static_cast<int>(wcstol(s.c_str(), nullptr, 10)); }
double real(const std::wstring& s) { return wcstod(s.c_str(), nullptr); }

}  // namespace

KV_VigasConfig*& VigasConfig() {
  static KV_VigasConfig* instancia = nullptr;
  return instancia;
}

KV_PilarConfig*& PilarConfig() {
  static KV_PilarConfig* instancia = nullptr;
  return instancia;
}

bool KV_VigasConfig::Le() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  wchar_t caminho[MAX_PATH];
  swprintf(caminho, MAX_PATH, L"%s%s%s", raiz != nullptr ? raiz : L"", L"\\viga", L"\\viga.cfg");
  return Le(caminho);
}

bool KV_VigasConfig::Le(const wchar_t* arquivo) {
  FILE* file = arquivo != nullptr ? _wfopen(arquivo, L"r") : nullptr;
  if (file == nullptr) return false;
  std::vector<std::wstring> l;
  std::wstring linha;
  while (static_cast<int>(l.size()) < kLinhas && leLinha(file, linha)) l.push_back(linha);
  fclose(file);
  // A short file would leave values undefined, and a row beyond the cleat table would be
  // read outside it: both refuse the whole file.
  if (static_cast<int>(l.size()) < kLinhas || l[0] != L"VIGA_CFG") return false;
  const int indice = inteiro(l[3]);
  if (indice < 0 || indice >= kNumCantoneiras) return false;

  if (l[1] == L"A307")
    classe = 0;
  else if (l[1] == L"A325")
    classe = 1;
  padrao = inteiro(l[2]) != 0;
  indiceCantoneira = indice;
  aba = real(l[4]);
  abaB = real(l[5]);
  espessura = real(l[6]);
  folgaChapaAlma = real(l[7]);
  valor9 = real(l[8]);
  numParafusos = inteiro(l[9]);
  diametro = real(l[10]);
  valor12 = real(l[11]);
  valor13 = real(l[12]);
  opcao14 = inteiro(l[13]) != 0;
  opcao15 = inteiro(l[14]) != 0;
  chapaDupla = inteiro(l[15]) != 0;
  folgaFuro = real(l[16]);
  distPrimeiroFuro = real(l[17]);
  furacaoCentrada = inteiro(l[18]) != 0;
  if (l[19] == L"stud")
    tipoConector = 0;
  else if (l[19] == L"u")
    tipoConector = 1;
  valor21 = real(l[20]);
  valor22 = inteiro(l[21]);
  lados = inteiro(l[22]);
  ab = real(l[23]);
  af = real(l[24]);
  // The non-negative remainder: a negative kind still names one of the seven.
  tipoApoioPadrao = ((inteiro(l[25]) % 7) + 7) % 7;
  opcao27 = inteiro(l[26]) != 0;
  valor28 = inteiro(l[27]);
  valor29 = real(l[28]);
  valor30 = inteiro(l[29]);
  valor31 = inteiro(l[30]);
  gabarito = real(l[31]);
  carregado = true;
  return true;
}
