// "furos.cfg" and "lstdata.kvi": a one-byte-per-character header, an int32 version 0 and a
// little-endian body.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "MatrizFuros18/MatrizFuros.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Reads and writes the two files through shared helpers, so that both have the same frame and
// differ only in header text and body. Loading checks header and version first, then reads the
// whole body into local buffers, and assigns fields only when nothing is short. Saving builds the
// body in memory and writes it with its frame in one go. Body offsets in each loader must match
// the order of writes in its saver. The constant here caps the style name a settings file may
// claim.
constexpr unsigned kMaxNome = 1024;

// Reader and writer both call this, with text 8 for the settings and 9 for the last values, so a
// file of one kind is not taken for the other if those texts differ.
std::string cabecalho(unsigned segunda) {
  const std::wstring t = TextoMatriz(7) + L":" + TextoMatriz(segunda);
  std::string s;
  for (wchar_t c : t) s += static_cast<char>(c & 0xFF);
  return s;
}

std::wstring caminho(unsigned arquivo) {
  std::wstring p;
  if (const wchar_t* raiz = _wgetenv(L"RUVADID2010")) p = raiz;
  p += TextoMatriz(4);
  p += L"\\";
  p += TextoMatriz(arquivo);
  return p;
}

// Shifting the unsigned value fixes the byte order whatever the machine's own: 100 is written as
// 64 00 00 00 and -3 as FD FF FF FF.
void poe32(std::string& b, Adesk::Int32 v) {
  const auto u = static_cast<Adesk::UInt32>(v);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
}
void poeReal(std::string& b, double v) {
  unsigned long long u = 0;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
}
Adesk::Int32 le32(const unsigned char* p) {
  Adesk::UInt32 u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | p[i];
  return static_cast<Adesk::Int32>(u);
}
double leReal(const unsigned char* p) {
  unsigned long long u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
  double v = 0;
  std::memcpy(&v, &u, 8);
  return v;
}

// Opens the file and checks header and version: 0 with the file positioned at the body.
int abre(const wchar_t* path, const std::string& cab, FILE*& f) {
  // A null path gives the same result as a file that cannot be opened.
  f = path != nullptr ? _wfopen(path, L"rb") : nullptr;
  if (f == nullptr) return 5;
  std::string lido(cab.size(), '\0');
  int r = 0;
  unsigned char v[4];
  // Length is tested before content, so a file shorter than the header is 5, not 1, even if its
  // bytes match so far.
  if (fread(lido.data(), 1, cab.size(), f) != cab.size())
    r = 5;
  else if (lido != cab)
    r = 1;
  else if (fread(v, 1, 4, f) != 4)
    r = 5;
  else if (le32(v) > 0)
    r = 3;
  else if (le32(v) < 0)
    r = 2;
  // On failure the file is closed here and f is null; on 0 the caller must close it.
  if (r != 0) {
    fclose(f);
    f = nullptr;
  }
  return r;
}

int grava(const std::wstring& path, const std::string& cab, const std::string& corpo) {
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (f == nullptr) return 4;
  std::string b = cab;
  poe32(b, 0);
  b += corpo;
  const bool ok = fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose runs first and in every case. Its result counts because buffered bytes may reach the
  // disk only then, and a full disk would show up here.
  return fclose(f) == 0 && ok ? 0 : 4;
}

// A stored value that would index outside its table or make no sense falls back.
Adesk::Int32 faixa(Adesk::Int32 v, Adesk::Int32 min, Adesk::Int32 max, Adesk::Int32 padrao) {
  // Out-of-range values are replaced, not clamped: 150 rows with a limit of 100 become 0.
  return v < min || v > max ? padrao : v;
}
double finito(double v, double padrao) { return std::isfinite(v) ? v : padrao; }

}  // namespace

std::wstring MatrizFurosConfig::Caminho() { return caminho(6); }

int MatrizFurosConfig::Load() {
  FILE* f = nullptr;
  const std::wstring p = Caminho();
  const int r = abre(p.c_str(), cabecalho(8), f);
  if (r != 0) return r;
  // Five int32 values take 20 bytes, then come 4 skipped ones, doubles at 24 and 32, and the name
  // length at 40: 44 in all.
  unsigned char c[44];
  std::string nome;
  int res = 0;
  if (fread(c, 1, 44, f) != 44) {
    res = 5;
  } else {
    // Read as unsigned, a length of -1 becomes 4294967295 and fails the limit, so no huge
    // allocation is tried.
    const auto n = static_cast<Adesk::UInt32>(le32(c + 40));
    if (n > kMaxNome) {
      res = 5;
    } else {
      nome.resize(n);
      if (fread(nome.data(), 1, n, f) != n) res = 5;
    }
  }
  fclose(f);
  // No field has been assigned up to here, which is what leaves the record intact on a refusal.
  if (res != 0) return res;
  const MatrizFurosConfig padrao;
  inserirWcs = le32(c);
  anguloXcs = le32(c + 4);
  modoPadrao = le32(c + 8);
  salvarUltimos = le32(c + 12);
  dimCorrente = le32(c + 16);
  // No annotation at an infinite or negative distance.
  const double pc = leReal(c + 24);
  const double oc = leReal(c + 32);
  primeiraCota = std::isfinite(pc) && pc >= 0 ? pc : padrao.primeiraCota;
  outrasCotas = std::isfinite(oc) && oc >= 0 ? oc : padrao.outrasCotas;
  std::wstring w(nome.size(), L'\0');
  if (!nome.empty())
    MultiByteToWideChar(CP_ACP, 0, nome.data(), static_cast<int>(nome.size()), w.data(),
                        static_cast<int>(w.size()));
  dimStyle = w;
  return 0;
}

int MatrizFurosConfig::Save() const {
  std::string b;
  poe32(b, inserirWcs);
  poe32(b, anguloXcs);
  poe32(b, modoPadrao);
  poe32(b, salvarUltimos);
  poe32(b, dimCorrente);
  // Fills the 4 bytes that Load skips, keeping the first double at offset 24.
  poe32(b, 0);
  poeReal(b, primeiraCota);
  poeReal(b, outrasCotas);
  // The length in characters is also the length in bytes, as each character is written as its low
  // byte.
  poe32(b, static_cast<Adesk::Int32>(dimStyle.size()));
  for (wchar_t ch : dimStyle) b += static_cast<char>(ch & 0xFF);
  return grava(Caminho(), cabecalho(8), b);
}

std::wstring MatrizFuros::CaminhoUltimos() const { return caminho(5); }

int MatrizFuros::LoadLast(const wchar_t* path) {
  FILE* f = nullptr;
  const int r = abre(path, cabecalho(9), f);
  if (r != 0) return r;
  // Ten int32 values and five doubles: 40 + 40 bytes.
  unsigned char c[80];
  const bool lido = fread(c, 1, 80, f) == 80;
  fclose(f);
  if (!lido) return 5;
  // Positions index the nine pictures and the sliders, kinds and modes two-way choices.
  cotar = faixa(le32(c), 0, 1, 0);
  insercaoMultipla = faixa(le32(c + 4), 0, 1, 0);
  tipoFuro = faixa(le32(c + 8), 0, 1, 0);
  modoInsercao = faixa(le32(c + 12), 0, 1, 0);
  linhas = faixa(le32(c + 16), 0, 100, 0);
  colunas = faixa(le32(c + 20), 0, 100, 0);
  blocos = le32(c + 24);
  posLinha = faixa(le32(c + 28), 0, 2, 0);
  posColuna = faixa(le32(c + 32), 0, 2, 0);
  orientacaoOblongo = faixa(le32(c + 36), 0, 1, 0);
  interLinhas = finito(leReal(c + 40), 0);
  interColunas = finito(leReal(c + 48), 0);
  interBlocos = finito(leReal(c + 56), 0);
  diametro = finito(leReal(c + 64), 0);
  comprimento = finito(leReal(c + 72), 0);
  return 0;
}

int MatrizFuros::SaveLast(const wchar_t* path) const {
  std::string b;
  // The order is the format: linhas, fifth, is read back at offset 16, and interLinhas, the first
  // double, at 40. A new or moved field must change LoadLast as well.
  for (Adesk::Int32 v : {cotar, insercaoMultipla, tipoFuro, modoInsercao, linhas, colunas, blocos,
                         posLinha, posColuna, orientacaoOblongo})
    poe32(b, v);
  for (double v : {interLinhas, interColunas, interBlocos, diametro, comprimento}) poeReal(b, v);
  return grava(path != nullptr ? path : L"", cabecalho(9), b);
}
