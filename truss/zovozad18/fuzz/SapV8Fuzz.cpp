// libFuzzer target for the SAP tabular export: any bytes must read without a crash, the tables
// never outgrow the input, and every section's kind and dimension text can be made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "zovozad18/import/SapLeitor.h"

namespace {
int tipoBox() { return 11; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CSapV8Model m;
  const int codigo = m.Le(TextoSap(data, size));
  if (codigo != 0 && codigo != 3 && codigo != 4 && codigo != 5 && codigo != 6) std::abort();
  if (m.juntas.size() > size || m.barras.size() > size || m.secoes.size() > size) std::abort();
  (void)UnidadeComprimentoSapV8(m.unidades);
  m.Escala(25.4);
  for (CSapV8Section& s : m.secoes) {
    if (s.dims.size() > 7) std::abort();
    s.tipo = TipoPerfilSapV8(s.forma, &tipoBox);
    if (MiscSapV8(s).empty()) std::abort();
  }
  return 0;
}
