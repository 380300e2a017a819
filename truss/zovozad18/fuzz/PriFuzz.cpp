// libFuzzer target for the plane model's file set: the input holds the seven files in reading
// order, separated by "|@|" lines; any bytes must read without a crash, and the tables never
// outgrow the files that hold them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zovozad18/import/PriLeitor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string entrada(reinterpret_cast<const char*>(data), size);
  const std::string separador = "\n|@|\n";
  PriLeitor r;
  std::size_t inicio = 0;
  for (int passo = 0; passo < PriLeitor::kPassos; ++passo) {
    std::size_t fim = entrada.find(separador, inicio);
    if (fim == std::string::npos) fim = entrada.size();
    const std::string arquivo = entrada.substr(inicio, fim - inicio);
    if (r.Le(passo, reinterpret_cast<const unsigned char*>(arquivo.data()), arquivo.size())) break;
    inicio = fim + separador.size() > entrada.size() ? entrada.size() : fim + separador.size();
  }
  if (r.barras.size() > size || r.nos.size() > size) std::abort();
  for (std::size_t k = 0; k < r.barras.size(); ++k)
    if (r.designacoes[k].size() > 30) std::abort();
  return 0;
}
