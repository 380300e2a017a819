// Hole-pattern record: its partial assignment, its 96 filed bytes and the held-value copies.
#include <gtest/gtest.h>

#include <cstring>

#include "types/DclFuracao.h"
#include "types/KvGeratriz.h"
#include "types/KvPlanoCorte.h"

namespace {

// Checks a record of 24 integers through its numbered words, its named fields and its 96-byte
// image. The helper fills the words with consecutive numbers, so a misplaced word shows up as a
// wrong value. The tests cover assignment that copies only some words, reading from images of
// other sizes, and copyHeldValue, which creates, updates or removes the object behind a pointer.
DclFuracao numbered(int from) {
  DclFuracao d;
  for (int i = 0; i < 24; ++i) d.word(i) = from + i;
  return d;
}

TEST(DclFuracao, LayoutAndPartialAssignment) {
  const DclFuracao zero;
  for (int i = 0; i < 24; ++i) EXPECT_EQ(zero.word(i), 0);
  EXPECT_EQ(zero.hasPattern(), 0);

  const DclFuracao src = numbered(1);
  EXPECT_EQ(src.numParafusos, 3);
  EXPECT_EQ(src.f3, 11);
  EXPECT_EQ(src.cota[0], 12);
  EXPECT_EQ(src.prompt, 19);
  EXPECT_EQ(src.af[3], 23);
  EXPECT_EQ(src.eixoToGrip, 24);

  DclFuracao target = numbered(101);
  // Words 0 to 10 and word 23 come from src, while words 11 to 22 keep the target's own 112 to
  // 123.
  target = src;
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(target.word(i), i + 1);
  for (int i = 11; i <= 22; ++i) EXPECT_EQ(target.word(i), 101 + i) << "dialog switches are kept";
  EXPECT_EQ(target.word(23), 24);
  EXPECT_EQ(target.hasPattern(), 1);
}

TEST(DclFuracao, FiledBytes) {
  DclFuracao d;
  d.word(0) = 1;
  d.word(23) = -2;
  unsigned char raw[DclFuracao::kBytes];
  d.toBytes(raw);
  EXPECT_EQ(raw[0], 1);
  // Word 23 starts at byte 92, and -2 is FE FF FF FF with the low byte first.
  EXPECT_EQ(raw[1], 0);
  EXPECT_EQ(raw[92], 0xFE) << "little-endian";
  EXPECT_EQ(raw[95], 0xFF);

  const DclFuracao full = numbered(1);
  full.toBytes(raw);
  struct Case {
    const char* name;
    std::size_t size;
    int lastFilled;  // words past it must be zero
  };
  // For 10 bytes, words 0 and 1 are complete and word 2 has two bytes, so lastFilled is 1 and the
  // zero check starts at word 3. The -2 of the empty case makes it start at word 0.
  for (const Case& c : {Case{"full", 96, 23}, Case{"short", 10, 1}, Case{"longer", 200, 23},
                        Case{"empty", 0, -2}}) {
    SCOPED_TRACE(c.name);
    unsigned char buffer[200];
    // The filler past the given bytes would show in a word if fromBytes read beyond the size it
    // was told.
    std::memset(buffer, 0xAB, sizeof buffer);
    std::memcpy(buffer, raw, c.size < 96 ? c.size : 96);
    DclFuracao back = numbered(500);  // whatever was there must not survive
    back.fromBytes(buffer, c.size);
    for (int i = 0; i <= c.lastFilled && i < 24; ++i) {
      if ((i + 1) * 4 <= static_cast<int>(c.size)) {
        EXPECT_EQ(back.word(i), i + 1);
      }
    }
    if (c.size == 10) {
      EXPECT_EQ(back.word(2), 3) << "a partial word keeps its filed bytes";
    }
    for (int i = c.lastFilled + 2; i < 24; ++i) EXPECT_EQ(back.word(i), 0) << "word " << i;
  }
  DclFuracao fromNull = numbered(5);
  // A null buffer clears the record even though the size says 96.
  fromNull.fromBytes(nullptr, 96);
  EXPECT_EQ(fromNull.word(4), 0);
}

TEST(DclFuracao, HeldValueCopies) {
  DclFuracao* target = nullptr;
  copyHeldValue(target, static_cast<const DclFuracao*>(nullptr));
  EXPECT_EQ(target, nullptr);
  const DclFuracao src = numbered(1);
  copyHeldValue(target, &src);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->word(2), 3);
  // The source has 16 in this word, but partial assignment does not carry it over to the new
  // object.
  EXPECT_EQ(target->word(15), 0) << "a new target keeps its own switches";
  copyHeldValue(target, static_cast<const DclFuracao*>(nullptr));
  EXPECT_EQ(target, nullptr);

  KvGeratriz g;
  g.Add(AcGeVector3d(1, 0, 0), 0);
  g.Add(AcGeVector3d(0, 0, 0), 5000);
  KvGeratriz* heldG = new KvGeratriz();
  // The held object already exists here, so it is assigned to; the 5000 node is not counted, which
  // leaves 1.
  copyHeldValue(heldG, &g);
  EXPECT_EQ(heldG->Qtd(), 1);
  delete heldG;

  KvPlanoCorte p;
  p.Add(AcGePlane(), AcGePoint3d(0, 0, 1));
  KvPlanoCorte* heldP = nullptr;
  copyHeldValue(heldP, &p);
  EXPECT_EQ(heldP->Qtd(), 1);
  copyHeldValue(heldP, static_cast<const KvPlanoCorte*>(nullptr));
  EXPECT_EQ(heldP, nullptr);
}

}  // namespace
