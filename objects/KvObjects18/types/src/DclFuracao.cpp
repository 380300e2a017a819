// Hole-pattern record.
#include "types/DclFuracao.h"

#include <cstring>

namespace {
// Handles the hole-pattern record as 24 32-bit words, which both byte conversions walk in order
// through word().
constexpr int kWords = 24;
}

DclFuracao::DclFuracao() { std::memset(static_cast<void*>(this), 0, kBytes); }

// An index outside 0..23 is clamped: -1 reaches word 0, 24 reaches word 23.
Adesk::Int32& DclFuracao::word(int i) {
  // The words lie one after another with no padding (checked by the size assertion).
  return reinterpret_cast<Adesk::Int32*>(this)[i < 0 ? 0 : (i >= kWords ? kWords - 1 : i)];
}

Adesk::Int32 DclFuracao::word(int i) const { return const_cast<DclFuracao*>(this)->word(i); }

DclFuracao& DclFuracao::operator=(const DclFuracao& src) {
  if (this == &src) return *this;
  // Words other than 0 to 10 and eixoToGrip keep the target's values.
  for (int i = 0; i <= 10; ++i) word(i) = src.word(i);
  eixoToGrip = src.eixoToGrip;
  return *this;
}

void DclFuracao::toBytes(unsigned char out[kBytes]) const {
  for (int i = 0; i < kWords; ++i) {
    const Adesk::UInt32 w = static_cast<Adesk::UInt32>(word(i));
    // Low byte first whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
    for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<unsigned char>((w >> (8 * k)) & 0xFF);
  }
}

void DclFuracao::fromBytes(const void* data, std::size_t size) {
  unsigned char raw[kBytes] = {};
  // Short data leaves the rest zero, excess bytes are ignored, and null zeroes every word.
  if (data != nullptr) std::memcpy(raw, data, size < kBytes ? size : kBytes);
  for (int i = 0; i < kWords; ++i) {
    Adesk::UInt32 w = 0;
    for (int k = 0; k < 4; ++k) w |= static_cast<Adesk::UInt32>(raw[i * 4 + k]) << (8 * k);
    word(i) = static_cast<Adesk::Int32>(w);
  }
}
