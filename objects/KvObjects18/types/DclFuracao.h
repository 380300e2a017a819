#pragma once
// The bolt-hole pattern a bar was drilled with, as the truss module's hole dialog gives it:
// 24 signed 32-bit words filed raw as one block of 96 bytes (little-endian, no padding), so
// its layout is a file format. The member stores and files it and reads only the bolt count.
#include <cstddef>

#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"

struct KVOBJECTS18_API DclFuracao {
  static constexpr std::size_t kBytes = 96;

  DclFuracao();
  // Copies the hole layout (words 0 to 10) and word 23; words 11 to 22 keep their values.
  DclFuracao& operator=(const DclFuracao& src);
  // A full copy.
  DclFuracao(const DclFuracao& src) = default;

  // 1 when a pattern is present (more than 0 bolts).
  int hasPattern() const { return numParafusos > 0 ? 1 : 0; }

  // The 96 bytes of the record, in word order.
  void toBytes(unsigned char out[kBytes]) const;
  // From a filed block of `size` bytes: a short block leaves the rest of the record zero,
  // bytes past 96 are ignored; null data gives the zero record.
  void fromBytes(const void* data, std::size_t size);

  // Word i (0 to 23) of the record.
  Adesk::Int32& word(int i);
  Adesk::Int32 word(int i) const;

  Adesk::Int32 rb1Linha;       // 0  "BP_RB_1LINHA"
  Adesk::Int32 rb2Linhas;      // 1  "BP_RB_2LINHAS"
  Adesk::Int32 numParafusos;   // 2  "BP_NUM_PARAFUSOS"
  Adesk::Int32 diamParafuso;   // 3  "BP_DIAM_PARAFUSO"
  Adesk::Int32 folgaParafuso;  // 4  "BP_FOLGA_PARAFUSO"
  Adesk::Int32 a;              // 5  "BP_EDT_A"
  Adesk::Int32 b;              // 6  "BP_EDT_B"
  Adesk::Int32 c;              // 7  "BP_EDT_C"
  Adesk::Int32 f1;             // 8  "BP_EDT_F1"
  Adesk::Int32 f2;             // 9  "BP_EDT_F2"
  Adesk::Int32 f3;             // 10 "BP_EDT_F3"
  Adesk::Int32 cota[7];        // 11-17 "BP_COTA_C1" .. "BP_COTA_C7"
  Adesk::Int32 prompt;         // 18 "BP_PROMPT"
  Adesk::Int32 af[4];          // 19-22 "BP_EDT_AF1" .. "BP_EDT_AF4"
  Adesk::Int32 eixoToGrip;     // 23 "EDT_EIXOTOGRIP"
};

static_assert(sizeof(DclFuracao) == DclFuracao::kBytes, "the filed record is 96 bytes");

// Copies one held value of a member from another's: both null nothing; a source present is
// assigned to the target (created default when null); a null source deletes the target.
template <class T>
void copyHeldValue(T*& target, const T* source) {
  if (source == nullptr) {
    delete target;
    target = nullptr;
    return;
  }
  if (target == nullptr) target = new T();
  *target = *source;
}
