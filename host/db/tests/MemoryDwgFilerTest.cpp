/*
 * Pins down how the in-memory DWG filer keeps a record: as a row of typed items, where a read must
 * ask for the kind that was written. The round-trip test is driven by a table of fields, whose
 * write halves run in order on one filer and whose read halves follow in the same order after a
 * rewind. Further tests cover the error status, which stays set after a failed read or write and
 * blocks the next ones until it is reset, and seeking, which counts items instead of bytes and
 * leaves that status alone when refused.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"

namespace {

using kvdb::MemoryDwgFiler;

// Compares the bytes, because == would report a NaN that came back intact as different, and would
// let -0.0 pass when it came back as 0.0.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One field of a record: how to write it, and how to read it back and check it.
struct Field {
  std::string name;
  std::function<Acad::ErrorStatus(AcDbDwgFiler&)> write;
  // Returns nothing, because the ASSERT macros used inside it can only leave a function that
  // returns void.
  std::function<void(AcDbDwgFiler&)> readAndCheck;
};

// The value and both member pointers must agree on T, so callers name it: in
// scalar<Adesk::Int8>("Int8 min", -128, ...) the -128 alone would be deduced as int. The lambdas
// capture by copy, because they run long after this function has returned.
template <typename T>
Field scalar(std::string name, T value, Acad::ErrorStatus (AcDbDwgFiler::*write)(T),
             Acad::ErrorStatus (AcDbDwgFiler::*read)(T*)) {
  return {name, [=](AcDbDwgFiler& f) { return (f.*write)(value); },
          [=](AcDbDwgFiler& f) {
            T back{};
            ASSERT_EQ((f.*read)(&back), Acad::eOk);
            EXPECT_EQ(back, value);
          }};
}

Field real(std::string name, double value) {
  return {name, [=](AcDbDwgFiler& f) { return f.writeDouble(value); },
          [=](AcDbDwgFiler& f) {
            // Starts from a number that is not in the table, so a read that reports success
            // without storing anything is noticed.
            double back = 1.0;
            ASSERT_EQ(f.readDouble(&back), Acad::eOk);
            EXPECT_TRUE(sameBits(back, value)) << back;
          }};
}

// The expected text is given apart from the written one because they can differ: a null pointer is
// written without error and comes back as an empty string.
Field text(std::string name, const ACHAR* value, const ACHAR* expected) {
  return {name, [=](AcDbDwgFiler& f) { return f.writeString(value); },
          [=](AcDbDwgFiler& f) {
            ACHAR* back = nullptr;
            ASSERT_EQ(f.readString(&back), Acad::eOk);
            ASSERT_NE(back, nullptr);
            EXPECT_STREQ(back, expected);
            // readString() hands over an array that the caller has to free with delete[]; this
            // holds for the empty text too, which is why null was ruled out above.
            delete[] back;
          }};
}

class MemoryDwgFilerTest : public testing::Test {
 protected:
  MemoryDwgFilerTest() {
    // The id refers to the stub by address, so both are members of the fixture and the stub lives
    // as long as the id is in use.
    stub.handle = AcDbHandle(L"1F");
    stubId = AcDbObjectId(&stub);
  }
  kvdb::ObjectStub stub;
  AcDbObjectId stubId;
};

TEST_F(MemoryDwgFilerTest, EveryTypedValueComesBackAsWritten) {
  unsigned char pattern[96];
  // Gives 1, 8, 15 and so on, wrapping past 255: i = 37 makes 260, stored as 4. No value repeats
  // within the 96 bytes, so shifted or swapped bytes would show.
  for (int i = 0; i < 96; ++i) pattern[i] = static_cast<unsigned char>(i * 7 + 1);
  // Begins with a zero byte, so code that took the chunk for a C string would find it empty and
  // not three bytes long.
  const char chunk[] = {'\0', 'a', '\xFF'};
  const AcDbObjectId id = stubId;
  int anything = 0;
  void* address = &anything;

  using F = AcDbDwgFiler;
  // Integers are tried at the ends of their ranges, where a narrower store or a wrong sign would
  // change them. Boolean is also tried with -1, which has to come back as -1 and not as kTrue.
  const std::vector<Field> fields = {
      scalar<Adesk::Int8>("Int8 min", -128, &F::writeInt8, &F::readInt8),
      scalar<Adesk::Int8>("Int8 max", 127, &F::writeInt8, &F::readInt8),
      scalar<Adesk::Int16>("Int16 min", -32768, &F::writeInt16, &F::readInt16),
      scalar<Adesk::Int16>("Int16 max", 32767, &F::writeInt16, &F::readInt16),
      scalar<Adesk::Int32>("Int32 min", INT32_MIN, &F::writeInt32, &F::readInt32),
      scalar<Adesk::Int64>("Int64 min", INT64_MIN, &F::writeInt64, &F::readInt64),
      scalar<Adesk::UInt8>("UInt8 max", 255, &F::writeUInt8, &F::readUInt8),
      scalar<Adesk::UInt16>("UInt16 max", 65535, &F::writeUInt16, &F::readUInt16),
      scalar<Adesk::UInt32>("UInt32 max", 4294967295u, &F::writeUInt32, &F::readUInt32),
      scalar<Adesk::UInt64>("UInt64 max", UINT64_MAX, &F::writeUInt64, &F::readUInt64),
      scalar<bool>("Bool true", true, &F::writeBool, &F::readBool),
      scalar<bool>("Bool false", false, &F::writeBool, &F::readBool),
      scalar<Adesk::Boolean>("Boolean", Adesk::kTrue, &F::writeBoolean, &F::readBoolean),
      scalar<Adesk::Boolean>("Boolean other value", -1, &F::writeBoolean, &F::readBoolean),
      real("negative zero", -0.0),
      real("NaN", std::numeric_limits<double>::quiet_NaN()),
      real("largest double (a record marker)", DBL_MAX),
      real("smallest subnormal", std::numeric_limits<double>::denorm_min()),
      real("infinity", -std::numeric_limits<double>::infinity()),
      text("empty text", L"", L""),
      text("accented text", L"\u00E7\u00E3o", L"\u00E7\u00E3o"),
      text("null text", nullptr, L""),
      {"AcString out, pointer in", [](F& f) { return f.writeString(AcString(L"Perfil U")); },
       [](F& f) {
         ACHAR* back = nullptr;
         ASSERT_EQ(f.readString(&back), Acad::eOk);
         EXPECT_STREQ(back, L"Perfil U");
         delete[] back;
       }},
      {"pointer out, AcString in", [](F& f) { return f.writeString(L"\u00C7"); },
       [](F& f) {
         // Starts with other text, to show that the read replaces the contents and does not add to
         // them.
         AcString back(L"old");
         ASSERT_EQ(f.readString(back), Acad::eOk);
         EXPECT_STREQ(back, L"\u00C7");
       }},
      {"point 2d", [](F& f) { return f.writePoint2d(AcGePoint2d(1.5, -2)); },
       [](F& f) {
         AcGePoint2d back;
         ASSERT_EQ(f.readPoint2d(&back), Acad::eOk);
         EXPECT_EQ(back.x, 1.5);
         EXPECT_EQ(back.y, -2);
       }},
      {"point 3d", [](F& f) { return f.writePoint3d(AcGePoint3d(1, 2, -1e300)); },
       [](F& f) {
         AcGePoint3d back;
         ASSERT_EQ(f.readPoint3d(&back), Acad::eOk);
         EXPECT_EQ(back.x, 1);
         EXPECT_EQ(back.y, 2);
         EXPECT_EQ(back.z, -1e300);
       }},
      {"vector 2d", [](F& f) { return f.writeVector2d(AcGeVector2d(0.1, 0.2)); },
       [](F& f) {
         AcGeVector2d back;
         ASSERT_EQ(f.readVector2d(&back), Acad::eOk);
         EXPECT_EQ(back.x, 0.1);
         EXPECT_EQ(back.y, 0.2);
       }},
      {"vector 3d", [](F& f) { return f.writeVector3d(AcGeVector3d(0, 0, 1)); },
       [](F& f) {
         // Two of the expected values are zero, so the vector starts at 5, 5, 5 to make sure they
         // were really stored.
         AcGeVector3d back(5, 5, 5);
         ASSERT_EQ(f.readVector3d(&back), Acad::eOk);
         EXPECT_EQ(back.x, 0);
         EXPECT_EQ(back.y, 0);
         EXPECT_EQ(back.z, 1);
       }},
      {"scale 3d", [](F& f) { return f.writeScale3d(AcGeScale3d(2, -0.5, 1e-300)); },
       [](F& f) {
         AcGeScale3d back;
         ASSERT_EQ(f.readScale3d(&back), Acad::eOk);
         EXPECT_EQ(back.sx, 2);
         EXPECT_EQ(back.sy, -0.5);
         EXPECT_EQ(back.sz, 1e-300);
       }},
      {"96 bytes", [&](F& f) { return f.writeBytes(pattern, sizeof pattern); },
       [&](F& f) {
         unsigned char back[96] = {};
         ASSERT_EQ(f.readBytes(back, sizeof back), Acad::eOk);
         EXPECT_EQ(std::memcmp(back, pattern, sizeof back), 0);
       }},
      {"binary chunk",
       [&](F& f) {
         return f.writeBChunk(ads_binary{3, const_cast<char*>(chunk)});
       },
       [&](F& f) {
         ads_binary back{};
         ASSERT_EQ(f.readBChunk(&back), Acad::eOk);
         ASSERT_EQ(back.clen, 3);
         EXPECT_EQ(std::memcmp(back.buf, chunk, 3), 0);
         // As with readString(), the buffer belongs to the caller after the read and is freed with
         // delete[].
         delete[] back.buf;
       }},
      {"empty binary chunk",
       [](F& f) {
         return f.writeBChunk(ads_binary{0, nullptr});
       },
       [](F& f) {
         // Starts with a length of 5, so the zero must come from the read. An empty chunk brings
         // no buffer, and there is nothing to free.
         ads_binary back{5, nullptr};
         ASSERT_EQ(f.readBChunk(&back), Acad::eOk);
         EXPECT_EQ(back.clen, 0);
         EXPECT_EQ(back.buf, nullptr);
       }},
      {"handle", [](F& f) { return f.writeAcDbHandle(AcDbHandle(L"ABCDEF012345")); },
       [](F& f) {
         // This handle is 48 bits wide; if it were cut to 32 bits, it would come back as EF012345.
         AcDbHandle back;
         ASSERT_EQ(f.readAcDbHandle(&back), Acad::eOk);
         EXPECT_EQ(back, AcDbHandle(L"ABCDEF012345"));
       }},
      {"ids of the four kinds",
       [=](F& f) {
         // The initializers in a braced list are evaluated from left to right, so the four ids are
         // written in this order, and the reads below rely on it.
         const Acad::ErrorStatus statuses[] = {f.writeHardOwnershipId(id),
                                               f.writeSoftOwnershipId(id), f.writeHardPointerId(id),
                                               f.writeSoftPointerId(AcDbObjectId::kNull)};
         for (Acad::ErrorStatus es : statuses)
           if (es != Acad::eOk) return es;
         return Acad::eOk;
       },
       [=](F& f) {
         AcDbHardOwnershipId hardOwner;
         AcDbSoftOwnershipId softOwner;
         AcDbHardPointerId hard;
         // Starts as a real id, because a null id was written and a read that stored nothing would
         // otherwise look right.
         AcDbSoftPointerId soft = id;
         ASSERT_EQ(f.readHardOwnershipId(&hardOwner), Acad::eOk);
         ASSERT_EQ(f.readSoftOwnershipId(&softOwner), Acad::eOk);
         ASSERT_EQ(f.readHardPointerId(&hard), Acad::eOk);
         ASSERT_EQ(f.readSoftPointerId(&soft), Acad::eOk);
         EXPECT_EQ(hardOwner, id);
         EXPECT_EQ(softOwner, id);
         // The stub's handle is 1F, which is 31.
         EXPECT_EQ(hard.handle(), AcDbHandle(Adesk::UInt64{31}));
         EXPECT_TRUE(soft.isNull());
       }},
      {"address", [=](F& f) { return f.writeAddress(address); },
       [=](F& f) {
         void* back = nullptr;
         ASSERT_EQ(f.readAddress(&back), Acad::eOk);
         EXPECT_EQ(back, address);
       }},
      {"char", [](F& f) { return f.writeChar('\xE7'); },
       [](F& f) {
         char back = 0;
         ASSERT_EQ(f.readChar(&back), Acad::eOk);
         EXPECT_EQ(back, '\xE7');
       }},
  };

  MemoryDwgFiler filer;
  // Everything is written before anything is read. A field that read back more or fewer items than
  // it wrote would put the fields after it out of step, and the trace gives the name of the field
  // that failed.
  for (const Field& field : fields) EXPECT_EQ(field.write(filer), Acad::eOk) << field.name;
  filer.rewind();
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    field.readAndCheck(filer);
  }
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  // The reads must have used up every item; one left over would mean that some field read less
  // than it wrote.
  EXPECT_EQ(filer.tell(), filer.itemCount());
}

// A read of another kind than was written fails, leaves the value and the position, and
// stops the filer until its status is reset.
TEST_F(MemoryDwgFilerTest, WrongKindIsReportedNotReinterpreted) {
  using F = AcDbDwgFiler;
  const struct {
    const char* name;
    std::function<void(F&)> write;
    // Returns the status of the read for the loop to check. Where the destination is preset, the
    // lambda also checks for itself that the refused read did not touch it.
    std::function<Acad::ErrorStatus(F&)> wrongRead;
  } cases[] = {
      {"Int16 read as UInt16", [](F& f) { f.writeInt16(-1); },
       [](F& f) {
         Adesk::UInt16 v = 7;
         const auto es = f.readUInt16(&v);
         EXPECT_EQ(v, 7);
         return es;
       }},
      {"Int32 read as Int16", [](F& f) { f.writeInt32(5); },
       [](F& f) {
         // The stored 5 would fit into 16 bits, but it is the kinds that are compared and not the
         // values, so the read is refused.
         Adesk::Int16 v = 7;
         const auto es = f.readInt16(&v);
         EXPECT_EQ(v, 7);
         return es;
       }},
      {"Bool read as Boolean", [](F& f) { f.writeBool(true); },
       [](F& f) {
         Adesk::Boolean v = 7;
         const auto es = f.readBoolean(&v);
         EXPECT_EQ(v, 7);
         return es;
       }},
      {"Double read as Point3d", [](F& f) { f.writeDouble(1); },
       [](F& f) {
         AcGePoint3d v(7, 7, 7);
         const auto es = f.readPoint3d(&v);
         EXPECT_EQ(v.x, 7);
         return es;
       }},
      {"Point3d read as Vector3d", [](F& f) { f.writePoint3d(AcGePoint3d(1, 2, 3)); },
       [](F& f) {
         // A point, a vector and a scale each hold three doubles; the filer still tells them
         // apart, as the next case shows for vector and scale.
         AcGeVector3d v(7, 7, 7);
         return f.readVector3d(&v);
       }},
      {"Vector3d read as Scale3d", [](F& f) { f.writeVector3d(AcGeVector3d(1, 2, 3)); },
       [](F& f) {
         AcGeScale3d v(7);
         const auto es = f.readScale3d(&v);
         EXPECT_EQ(v.sx, 7);
         return es;
       }},
      {"String read as Bytes", [](F& f) { f.writeString(L"abc"); },
       [](F& f) {
         char v[3] = {};
         return f.readBytes(v, 3);
       }},
      {"96 bytes read as 1232",
       [](F& f) {
         char b[96] = {};
         f.writeBytes(b, sizeof b);
       },
       [](F& f) {
         // Both sides are bytes here and just the length differs: a block of bytes has to be read
         // back in the size in which it was written.
         std::vector<char> v(1232);
         return f.readBytes(v.data(), v.size());
       }},
      {"hard pointer read as soft pointer", [this](F& f) { f.writeHardPointerId(stubId); },
       [](F& f) {
         AcDbSoftPointerId v;
         const auto es = f.readSoftPointerId(&v);
         EXPECT_TRUE(v.isNull());
         return es;
       }},
      {"handle read as UInt64", [](F& f) { f.writeAcDbHandle(AcDbHandle(L"1F")); },
       [](F& f) {
         Adesk::UInt64 v = 0;
         return f.readUInt64(&v);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDwgFiler filer;
    c.write(filer);
    // A good item behind the one that is misread, used below to show that the filer can go on
    // after a reset.
    filer.writeInt32(99);
    filer.rewind();
    EXPECT_EQ(c.wrongRead(filer), MemoryDwgFiler::kWrongKind);
    EXPECT_EQ(filer.filerStatus(), MemoryDwgFiler::kWrongKind);
    EXPECT_EQ(filer.tell(), 0);

    // Steps over the misread item. The seek takes effect although the filer is stopped: once the
    // status is reset, the read finds the 99 at item 1.
    filer.seek(1, AcDb::kSeekFromStart);
    Adesk::Int32 next = 0;
    EXPECT_EQ(filer.readInt32(&next), MemoryDwgFiler::kWrongKind);  // stopped
    EXPECT_EQ(next, 0);
    filer.resetFilerStatus();
    EXPECT_EQ(filer.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, 99);
  }
}

TEST_F(MemoryDwgFilerTest, ReadPastTheEndFails) {
  MemoryDwgFiler filer;
  double value = 3;
  EXPECT_EQ(filer.readDouble(&value), MemoryDwgFiler::kPastEnd);
  EXPECT_EQ(filer.filerStatus(), MemoryDwgFiler::kPastEnd);
  // A failed read leaves the destination alone, so the 3 is still there.
  EXPECT_EQ(value, 3);

  MemoryDwgFiler one;
  one.writeDouble(1);
  one.rewind();
  EXPECT_EQ(one.readDouble(&value), Acad::eOk);
  EXPECT_EQ(one.readDouble(&value), MemoryDwgFiler::kPastEnd);
  EXPECT_EQ(value, 1);
  // The position stays behind the single item; the failed second read has not moved it on.
  EXPECT_EQ(one.tell(), 1);
  // Once failed, writes are refused too, so a half-filed record is not taken for a whole one.
  EXPECT_EQ(one.writeDouble(2), MemoryDwgFiler::kPastEnd);
  EXPECT_EQ(one.itemCount(), 1);
}

TEST_F(MemoryDwgFilerTest, NullDestinationsAndBadChunksAreRefused) {
  const struct {
    const char* name;
    std::function<Acad::ErrorStatus(AcDbDwgFiler&)> call;
  } cases[] = {
      {"readInt32", [](AcDbDwgFiler& f) { return f.readInt32(nullptr); }},
      {"readString", [](AcDbDwgFiler& f) { return f.readString(static_cast<ACHAR**>(nullptr)); }},
      {"readBytes", [](AcDbDwgFiler& f) { return f.readBytes(nullptr, 4); }},
      {"readHardPointerId", [](AcDbDwgFiler& f) { return f.readHardPointerId(nullptr); }},
      {"readAddress", [](AcDbDwgFiler& f) { return f.readAddress(nullptr); }},
      {"writeBytes", [](AcDbDwgFiler& f) { return f.writeBytes(nullptr, 4); }},
      {"writeBChunk without bytes",
       [](AcDbDwgFiler& f) {
         return f.writeBChunk(ads_binary{4, nullptr});
       }},
      {"writeBChunk negative",
       [](AcDbDwgFiler& f) {
         // The buffer is a real one, so the negative length is the only thing wrong with this
         // chunk.
         char b = 0;
         return f.writeBChunk(ads_binary{-1, &b});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDwgFiler filer;
    filer.writeInt32(1);
    filer.writeBytes("abcd", 4);
    // Back to item 0, an Int32. Several of the reads ask for another kind than that, so the loop
    // asks only for a failure and not for a particular status.
    filer.rewind();
    EXPECT_NE(c.call(filer), Acad::eOk);
    EXPECT_NE(filer.filerStatus(), Acad::eOk);
    // An accepted call would have moved on by one item, so position 0 shows that nothing was read
    // or written.
    EXPECT_EQ(filer.tell(), 0);
    EXPECT_EQ(filer.itemCount(), 2);
  }
}

TEST_F(MemoryDwgFilerTest, SeekAndTellCountItems) {
  MemoryDwgFiler filer(AcDb::kUndoFiler);
  EXPECT_EQ(filer.filerType(), AcDb::kUndoFiler);
  for (Adesk::Int32 i = 0; i < 5; ++i) filer.writeInt32(i * 10);
  EXPECT_EQ(filer.tell(), 5);

  // With five items the valid positions are 0 to 5, where 5 is the end and the place to append.
  // From 3, an offset of 2 reaches 5 and is allowed, while -4 would give -1 and is refused. Adding
  // INT64_MAX to 3 would overflow, so the range has to be checked without forming that sum. The
  // method 7 is none of the three seek constants and counts as a bad argument.
  const struct {
    Adesk::Int64 offset;
    int method;
    Acad::ErrorStatus status;
    Adesk::Int64 position;  // after the seek, from a start at 3
  } cases[] = {
      {0, AcDb::kSeekFromStart, Acad::eOk, 0},
      {2, AcDb::kSeekFromStart, Acad::eOk, 2},
      {-1, AcDb::kSeekFromCurrent, Acad::eOk, 2},
      {2, AcDb::kSeekFromCurrent, Acad::eOk, 5},
      {-1, AcDb::kSeekFromEnd, Acad::eOk, 4},
      {0, AcDb::kSeekFromEnd, Acad::eOk, 5},
      {6, AcDb::kSeekFromStart, MemoryDwgFiler::kPastEnd, 3},
      {-4, AcDb::kSeekFromCurrent, MemoryDwgFiler::kPastEnd, 3},
      {INT64_MIN, AcDb::kSeekFromEnd, MemoryDwgFiler::kPastEnd, 3},
      {INT64_MAX, AcDb::kSeekFromCurrent, MemoryDwgFiler::kPastEnd, 3},
      {0, 7, MemoryDwgFiler::kBadArgument, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " from " << c.method);
    // Puts every case at the same start, so a refused seek can be recognized by the position still
    // being 3.
    ASSERT_EQ(filer.seek(3, AcDb::kSeekFromStart), Acad::eOk);
    EXPECT_EQ(filer.seek(c.offset, c.method), c.status);
    EXPECT_EQ(filer.tell(), c.position);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);  // a refused seek does not stop the filer
  }

  // Reading from a sought position; writing before the end replaces, at the end appends.
  filer.seek(2, AcDb::kSeekFromStart);
  Adesk::Int32 value = 0;
  EXPECT_EQ(filer.readInt32(&value), Acad::eOk);
  // The items are 0, 10, 20, 30, 40, so position 2 holds 20.
  EXPECT_EQ(value, 20);
  filer.seek(1, AcDb::kSeekFromStart);
  // Replaces the 10 at position 1 and leaves the items after it in place.
  filer.writeInt32(-1);
  filer.seek(0, AcDb::kSeekFromEnd);
  filer.writeInt32(50);
  // Five items, one replaced and one appended, make six.
  EXPECT_EQ(filer.itemCount(), 6);
  filer.rewind();
  std::vector<Adesk::Int32> all;
  while (filer.readInt32(&value) == Acad::eOk) all.push_back(value);
  // The loop ends with the failed read past the last item, so the list holds the whole record: -1
  // stands where 10 was, and 50 comes last.
  EXPECT_EQ(all, (std::vector<Adesk::Int32>{0, -1, 20, 30, 40, 50}));
}

TEST(MemoryFilerFactoryTest, HandsOutARewindableFilerOfTheKindAsked) {
  // The caller owns the filer that the factory returns, hence the unique_ptr.
  std::unique_ptr<AcDbDwgFiler> filer(acdbCreateMemoryFiler(AcDb::kDeepCloneFiler));
  ASSERT_NE(filer, nullptr);
  EXPECT_EQ(filer->filerType(), AcDb::kDeepCloneFiler);
  EXPECT_EQ(filer->writeString(L"perfil"), Acad::eOk);
  EXPECT_EQ(filer->writeDouble(2.5), Acad::eOk);
  // The filer is held through its base class, so the way back to the start is a seek to 0 and not
  // the rewind() used in the tests above.
  ASSERT_EQ(filer->seek(0, AcDb::kSeekFromStart), Acad::eOk);
  AcString name;
  double value = 0;
  EXPECT_EQ(filer->readString(name), Acad::eOk);
  EXPECT_EQ(filer->readDouble(&value), Acad::eOk);
  EXPECT_STREQ(name.kwszPtr(), L"perfil");
  EXPECT_EQ(value, 2.5);
  // Nothing follows the two items that were written, and the factory's filer reports this with the
  // same status as one made directly.
  EXPECT_EQ(filer->readDouble(&value), MemoryDwgFiler::kPastEnd);
}

}  // namespace
