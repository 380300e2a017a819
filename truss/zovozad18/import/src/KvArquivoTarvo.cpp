// Files read whole by their wide path, so that the name the user chose is the file opened.
#include "KvArquivoTarvo.h"

#include <cstdio>
#include <cstdlib>

#include "win/Crt.h"
#include "win/Environment.h"

namespace kvtarvo {

bool LeArquivo(const std::wstring& caminho, std::string& bytes) {
  bytes.clear();
  FILE* f = _wfopen(caminho.c_str(), L"rb");
  if (!f) return false;
  char bloco[65536];
  std::size_t n = 0;
  while ((n = fread(bloco, 1, sizeof bloco, f)) > 0) bytes.append(bloco, n);
  // fread gives 0 both at the end of the file and on an error; only ferror tells them apart. After
  // an error bytes keeps what had been read.
  const bool ok = !ferror(f);
  fclose(f);
  return ok;
}

std::vector<std::string> Linhas(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    std::size_t fim = bytes.find('\n', inicio);
    if (fim == std::string::npos) fim = bytes.size();
    std::size_t corte = fim;
    // An empty line has no character of its own before fim, hence the test against inicio.
    // "a\r\n\nb" gives "a", "" and "b".
    if (corte > inicio && bytes[corte - 1] == '\r') --corte;
    out.emplace_back(bytes, inicio, corte - inicio);
    inicio = fim + 1;
  }
  return out;
}

std::wstring CaminhoLista(const wchar_t* nome) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (!raiz || !*raiz || !nome) return std::wstring();
  return std::wstring(raiz) + L"\\Perfis\\Listas\\" + nome;
}

double NumeroInicial(const char* texto, bool* ok) {
  if (ok) *ok = false;
  if (!texto) return 0.0;
  // strtod alone would also take "inf", "nan" and hexadecimal: only a plain decimal counts.
  const char* p = texto;
  while (*p == ' ' || *p == '\t') ++p;
  const char* inicio = p;
  if (*p == '+' || *p == '-') ++p;
  int digitos = 0;
  while (*p >= '0' && *p <= '9') ++p, ++digitos;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p, ++digitos;
  }
  if (digitos == 0) return 0.0;
  // The exponent counts only with a digit behind it: "12e" gives 12 and "2e3" gives 2000.
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (*q >= '0' && *q <= '9') {
      while (*q >= '0' && *q <= '9') ++q;
      p = q;
    }
  }
  // strtod sees just the part accepted above, so "0x10" gives 0, from its first digit, with ok
  // true.
  const std::string numero(inicio, p);
  if (ok) *ok = true;
  return std::strtod(numero.c_str(), nullptr);
}

}  // namespace kvtarvo
