// libFuzzer target for the neutral-file reader: any bytes must read without a crash or a hang,
// and the members it keeps can never outgrow the file, whatever count its header gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "zovozad18/import/KvSDNFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KvSDNFile f;
  const int r = f.Read(data, size);
  if (r < KvSDNFile::Lido || r > KvSDNFile::ErroDeLeitura) std::abort();
  // A member is six lines of 43 tokens in all, each at least a character and a blank.
  if (f.membros.size() * 86 > size + 86) std::abort();
  if (r == KvSDNFile::Lido && f.unidade.empty()) std::abort();
  return 0;
}
