// libFuzzer target for the settings and last-values readers: any bytes must load without a
// crash, hang or leak; a refused file leaves the record as it was, an accepted one gives
// values the dialog can show and that a rewrite reads back the same.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MatrizFuros18/MatrizFuros.h"
#include "win/Environment.h"

// The plug-in's string table, without the host's resources.
std::wstring TextoMatriz(unsigned int id) {
  // The rows come from the included list, one id and text pair each, so the readers build their
  // headers and paths from the same table that the lookup below scans.
  static const struct {
    unsigned id;
    const wchar_t* texto;
  } kTextos[] = {
#include "MatrizTextos.inc"
  };
  for (const auto& t : kTextos)
    if (t.id == id) return t.texto;
  // An unknown id gives an empty text, not a failure.
  return std::wstring();
}

namespace {

// Numbers are compared exactly: the files keep all 64 bits of a double, so a rewrite has no
// rounding to forgive. A NaN would differ even from itself.
bool igual(const MatrizFurosConfig& a, const MatrizFurosConfig& b) {
  return a.inserirWcs == b.inserirWcs && a.anguloXcs == b.anguloXcs &&
         a.modoPadrao == b.modoPadrao && a.salvarUltimos == b.salvarUltimos &&
         a.dimCorrente == b.dimCorrente && a.primeiraCota == b.primeiraCota &&
         a.outrasCotas == b.outrasCotas && a.dimStyle == b.dimStyle;
}

// The nested config is left out because LoadLast does not touch it.
bool igual(const MatrizFuros& a, const MatrizFuros& b) {
  return a.cotar == b.cotar && a.insercaoMultipla == b.insercaoMultipla &&
         a.tipoFuro == b.tipoFuro && a.modoInsercao == b.modoInsercao && a.linhas == b.linhas &&
         a.colunas == b.colunas && a.blocos == b.blocos && a.posLinha == b.posLinha &&
         a.posColuna == b.posColuna && a.orientacaoOblongo == b.orientacaoOblongo &&
         a.interLinhas == b.interLinhas && a.interColunas == b.interColunas &&
         a.interBlocos == b.interBlocos && a.diametro == b.diametro &&
         a.comprimento == b.comprimento;
}

// Both ends count: with max 2, the values 0, 1 and 2 pass, while 3 and -1 do not.
bool dentro(Adesk::Int32 v, Adesk::Int32 max) { return v >= 0 && v <= max; }

// Values no stored default has, so that a partial load would show.
MatrizFurosConfig configMarcada() {
  // For example, modoPadrao is 9 here against a default of 1, so falling back to defaults on a
  // refused file would be noticed too.
  MatrizFurosConfig c;
  c.inserirWcs = 7;
  c.anguloXcs = -3;
  c.modoPadrao = 9;
  c.salvarUltimos = 11;
  c.dimCorrente = 13;
  c.primeiraCota = 1.25;
  c.outrasCotas = 2.5;
  c.dimStyle = L"FUZZ";
  return c;
}

// LoadLast falls back to 0 for a bad value, so every marker is nonzero and a field overwritten
// before a refusal cannot go unseen.
MatrizFuros matrizMarcada() {
  MatrizFuros m;
  m.cotar = m.insercaoMultipla = m.tipoFuro = m.modoInsercao = 1;
  m.linhas = 3;
  m.colunas = 4;
  m.blocos = -5;
  m.posLinha = m.posColuna = 2;
  m.orientacaoOblongo = 1;
  m.interLinhas = 60;
  m.interColunas = 70;
  m.interBlocos = 300;
  m.diametro = 22;
  m.comprimento = 50;
  return m;
}

// Truncation matters: the path is reused for each input, and a longer earlier file would otherwise
// leave its tail behind a shorter one.
void escreve(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The settings file sits in the installation root's folder, found through RUVADID2010.
  static const std::string raiz = [] {
    // This runs once per process. The process id in the folder name keeps parallel fuzzing jobs
    // from overwriting each other's files.
    const char* tmp = std::getenv("TMPDIR");
    std::string r =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/matriz-fuzz-" + std::to_string(getpid());
    mkdir(r.c_str(), 0700);
    mkdir((r + "/Furos").c_str(), 0700);
    // The variable must be set before the first Load, which builds its path from it.
    _wputenv_s(L"RUVADID2010", std::wstring(r.begin(), r.end()).c_str());
    return r;
  }();
  struct stat st {};
  if (stat((raiz + "/Furos").c_str(), &st) != 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string cfg = raiz + "/Furos/furos.cfg";
  const std::string kvi = raiz + "/Furos/lstdata.kvi";
  const std::wstring wkvi(kvi.begin(), kvi.end());
  // Both readers get the same bytes, so one corpus exercises the two formats.
  escreve(cfg, bytes);
  escreve(kvi, bytes);

  const MatrizFurosConfig antes = configMarcada();
  MatrizFurosConfig config = antes;
  // Each abort is what the fuzzer reports as a finding; a refusal is a normal outcome as long as
  // no field moved.
  if (config.Load() != 0) {
    if (!igual(config, antes)) std::abort();
  } else {
    if (!std::isfinite(config.primeiraCota) || config.primeiraCota < 0 ||
        !std::isfinite(config.outrasCotas) || config.outrasCotas < 0)
      std::abort();
    // The writer stores the style name's low bytes: a name outside Latin-1 does not come back.
    bool simples = true;
    // For example, U+0041 passes, while U+20AC would be stored as the single byte AC and could not
    // compare equal.
    for (wchar_t c : config.dimStyle) simples = simples && static_cast<unsigned>(c) <= 0xFF;
    if (simples) {
      if (config.Save() != 0) std::abort();
      // The second read starts from the markers again, so a field that Load forgot to fill would
      // show as a difference.
      MatrizFurosConfig relida = antes;
      if (relida.Load() != 0 || !igual(relida, config)) std::abort();
    }
  }

  const MatrizFuros antesUltimos = matrizMarcada();
  MatrizFuros matriz = antesUltimos;
  if (matriz.LoadLast(wkvi.c_str()) != 0) {
    if (!igual(matriz, antesUltimos)) std::abort();
  } else {
    if (!dentro(matriz.cotar, 1) || !dentro(matriz.insercaoMultipla, 1) ||
        !dentro(matriz.tipoFuro, 1) || !dentro(matriz.modoInsercao, 1) ||
        !dentro(matriz.linhas, 100) || !dentro(matriz.colunas, 100) ||
        !dentro(matriz.posLinha, 2) || !dentro(matriz.posColuna, 2) ||
        !dentro(matriz.orientacaoOblongo, 1))
      std::abort();
    // blocos is absent from the range checks above because LoadLast takes it as stored.
    for (double v : {matriz.interLinhas, matriz.interColunas, matriz.interBlocos, matriz.diametro,
                     matriz.comprimento})
      if (!std::isfinite(v)) std::abort();
    // This overwrites the fuzzed file with the accepted values. They already lie in range, so
    // reading them back must not trigger any fallback.
    if (matriz.SaveLast(wkvi.c_str()) != 0) std::abort();
    MatrizFuros relida = antesUltimos;
    if (relida.LoadLast(wkvi.c_str()) != 0 || !igual(relida, matriz)) std::abort();
  }
  std::remove(cfg.c_str());
  std::remove(kvi.c_str());
  return 0;
}
