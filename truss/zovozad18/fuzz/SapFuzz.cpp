// libFuzzer target for the SAP keyword file: any bytes must read without a crash, every row
// read whole gives at most one joint, section or frame, and the kinds and dimension texts of
// the sections stay within what the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "zovozad18/import/SapLeitor.h"

namespace {
int tipoBox() { return 2; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SapTextoModelo m;
  m.Le(TextoSap(data, size));
  if (m.juntas.size() > size || m.secoes.size() > size || m.barras.size() > size) std::abort();
  for (FSItem& s : m.secoes) {
    if (s.dims.size() > size) std::abort();
    AjustaSecaoSap(s, 1000, &tipoBox);
    if (s.tipo < 1 || s.tipo > 36 || s.dims.size() > size + 4) std::abort();
  }
  return 0;
}
