// libFuzzer target for the ".kv3" reader: any bytes must read without a crash or a hang, and
// what it keeps can never outgrow the file (every count is checked against the bytes left).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "zovozad18/import/Kv3Leitor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Kv3Modelo m;
  m.Le(data, size);
  if (m.linhas.size() > size || m.x.size() > size || m.camadas.size() > size) std::abort();
  if (m.x.size() != m.y.size() || m.y.size() != m.z.size()) std::abort();
  for (const Kv3Linha& l : m.linhas)
    if (std::strlen(l.designacao) >= sizeof l.designacao) std::abort();
  return 0;
}
