/*
 * These tests pin down how MemoryDxfFiler keeps DXF groups in memory and hands them back. Most
 * follow one path: groups go in through the typed write calls or are lent, rewind() moves to the
 * first one, and reads return them in the same order for their code and value to be compared.
 * Reading, pushing back and the subclass and end checks share one position in the filer, so the
 * order of the calls is part of what is tested. Refused calls are checked for the status they
 * return and for leaving nothing stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "db/EntityFields.h"
#include "db/db.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"

namespace {

using kvdb::MemoryDxfFiler;
using Code = AcDb::DxfCode;

// Reaches codes that the tests give as plain numbers, such as 41 for the first of three reals, or
// 3000 as a code the filer must not know.
Code code(int n) { return static_cast<Code>(n); }

// What a read gives back, compared member by member as the code's type says.
struct Expected {
  // The group code that restype must hold after the read.
  int code;
  // Looks only at the resval member that belongs to the code's type, because resval is a union and
  // its other members mean nothing for that group.
  std::function<void(const resbuf&)> check;
};

// The text is captured by value, so the returned check stays valid after the argument is gone. The
// helpers below rely on the same.
std::function<void(const resbuf&)> isText(std::wstring text) {
  return [=](const resbuf& rb) {
    // A fatal assertion leaves only this lambda, but that is enough to keep the next line from
    // building a string from a null pointer.
    ASSERT_NE(rb.resval.rstring, nullptr);
    EXPECT_EQ(std::wstring(rb.resval.rstring), text);
  };
}
// Serves 16-bit, 8-bit and flag groups alike, since all of them come back in rint. An unsigned
// 65535 written to group 170 therefore reads as -1, while 200 in group 280 stays 200.
std::function<void(const resbuf&)> isShort(short v) {
  return [=](const resbuf& rb) { EXPECT_EQ(rb.resval.rint, v); };
}
std::function<void(const resbuf&)> isLong(Adesk::Int32 v) {
  return [=](const resbuf& rb) { EXPECT_EQ(rb.resval.rlong, v); };
}
// Compares exactly, without a tolerance: coordinates kept in memory must not be rounded, even one
// as small as 1e-300.
std::function<void(const resbuf&)> isPoint(double x, double y, double z) {
  return [=](const resbuf& rb) {
    EXPECT_EQ(rb.resval.rpoint[0], x);
    EXPECT_EQ(rb.resval.rpoint[1], y);
    EXPECT_EQ(rb.resval.rpoint[2], z);
  };
}

// All rows write to one filer before anything is read, so the order of the table is also the order
// of the groups. A row may add only the one group it expects, unless the rows after it account for
// the others. The scale at code 41 does this: it writes 41, 42 and 43, and the "second factor" and
// "third factor" rows write nothing and just read the remaining two.
TEST(MemoryDxfFiler, WritesReadBackInTheTypeOfTheirGroupCode) {
  // The id is made straight from the stub's address, so no database is needed, but the stub has to
  // live as long as the id is used.
  kvdb::ObjectStub stub;
  const AcDbObjectId id(&stub);
  // The zero between 3 and 5, and the zeros that fill the rest, show that a chunk is kept by its
  // length and not cut at the first zero byte.
  const char chunk[96] = {1, 2, 3, 0, 5};
  resbuf given{};
  given.restype = 170;
  given.resval.rint = 9;

  MemoryDxfFiler f;
  const struct {
    const char* name;
    std::function<Acad::ErrorStatus()> write;
    Expected expected;
  } cases[] = {
      {"subclass",
       [&] { return f.writeString(AcDb::kDxfSubclass, L"KvObject"); },
       {100, isText(L"KvObject")}},
      {"accented text",
       [&] { return f.writeString(AcDb::kDxfText, AcString(L"\u00E7\u00E3o")); },
       {1, isText(L"\u00E7\u00E3o")}},
      {"null text",
       [&] { return f.writeString(AcDb::kDxfText, static_cast<const ACHAR*>(nullptr)); },
       {1, isText(L"")}},
      {"handle as text",
       [&] { return f.writeAcDbHandle(AcDb::kDxfHandle, AcDbHandle(Adesk::UInt64{31})); },
       {5, isText(L"1F")}},
      {"Int16 min", [&] { return f.writeInt16(AcDb::kDxfInt16, -32768); }, {70, isShort(-32768)}},
      {"UInt16 max keeps its bits",
       [&] { return f.writeUInt16(AcDb::kDxfXInt16, 65535); },
       {170, isShort(-1)}},
      {"Int32 min",
       [&] { return f.writeInt32(AcDb::kDxfInt32, INT32_MIN); },
       {90, isLong(INT32_MIN)}},
      {"UInt32 max keeps its bits",
       [&] { return f.writeUInt32(AcDb::kDxfInt32, 4294967295u); },
       {90, isLong(-1)}},
      {"Int64",
       [&] { return f.writeInt64(AcDb::kDxfInt64, INT64_MIN); },
       {160, [](const resbuf& rb) { EXPECT_EQ(rb.resval.mnInt64, INT64_MIN); }}},
      {"Int8", [&] { return f.writeInt8(AcDb::kDxfInt8, -5); }, {280, isShort(-5)}},
      {"UInt8 in an 8-bit group",
       [&] { return f.writeUInt8(AcDb::kDxfInt8, 200); },
       {280, isShort(200)}},
      {"Int16 in a colour group",
       [&] { return f.writeInt16(AcDb::kDxfColor, 256); },
       {62, isShort(256)}},
      {"Bool", [&] { return f.writeBool(AcDb::kDxfBool, true); }, {290, isShort(1)}},
      {"Boolean other than 1",
       [&] { return f.writeBoolean(AcDb::kDxfXInt16, 7); },
       {170, isShort(1)}},
      {"Bool in a 16-bit group",
       [&] { return f.writeBool(AcDb::kDxfXInt16, false); },
       {170, isShort(0)}},
      {"negative zero",
       [&] { return f.writeDouble(AcDb::kDxfReal, -0.0); },
       {40,
        [](const resbuf& rb) {
          // Negative zero compares equal to zero, so this line alone would accept a lost sign; the
          // signbit check settles it.
          EXPECT_EQ(rb.resval.rreal, 0.0);
          EXPECT_TRUE(std::signbit(rb.resval.rreal));
        }}},
      {"NaN",
       [&] { return f.writeDouble(code(41), std::nan(""), AcDbDxfFiler::kMaxPrec); },
       {41, [](const resbuf& rb) { EXPECT_TRUE(std::isnan(rb.resval.rreal)); }}},
      {"angle in radians",
       [&] { return f.writeAngle(AcDb::kDxfAngle, M_PI); },
       {50, [](const resbuf& rb) { EXPECT_EQ(rb.resval.rreal, M_PI); }}},
      {"point 3d",
       [&] { return f.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1.25, -2, 1e-300), 16); },
       {10, isPoint(1.25, -2, 1e-300)}},
      {"point 2d gets z 0",
       [&] { return f.writePoint2d(code(11), AcGePoint2d(3, 4)); },
       {11, isPoint(3, 4, 0)}},
      {"normal",
       [&] { return f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 0, 1), 16); },
       {210, isPoint(0, 0, 1)}},
      {"scale as a point",
       [&] { return f.writeScale3d(code(11), AcGeScale3d(2, 3, -1)); },
       {11, isPoint(2, 3, -1)}},
      {"scale as three reals",
       [&] { return f.writeScale3d(code(41), AcGeScale3d(2, 3, -1)); },
       {41, [](const resbuf& rb) { EXPECT_EQ(rb.resval.rreal, 2.0); }}},
      {"second factor",
       [] { return Acad::eOk; },
       {42, [](const resbuf& rb) { EXPECT_EQ(rb.resval.rreal, 3.0); }}},
      {"third factor",
       [] { return Acad::eOk; },
       {43, [](const resbuf& rb) { EXPECT_EQ(rb.resval.rreal, -1.0); }}},
      {"binary chunk",
       [&] {
         // The cast is needed because ads_binary holds a pointer to non-const bytes.
         return f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{96, const_cast<char*>(chunk)});
       },
       {310,
        [&](const resbuf& rb) {
          // Stops here on a wrong length, as memcmp below would otherwise read 96 bytes from a
          // shorter buffer.
          ASSERT_EQ(rb.resval.rbinary.clen, 96);
          EXPECT_EQ(std::memcmp(rb.resval.rbinary.buf, chunk, 96), 0);
        }}},
      {"object id",
       [&] { return f.writeObjectId(AcDb::kDxfHardPointerId, id); },
       {340,
        [&](const resbuf& rb) {
          // The result buffer carries the id in its old integer form, so it is turned back into an
          // AcDbObjectId before comparing.
          EXPECT_EQ(AcDbObjectId().setFromOldId(rb.resval.rlname[0]), id);
        }}},
      {"null object id",
       [&] { return f.writeObjectId(AcDb::kDxfSoftPointerId, AcDbObjectId::kNull); },
       {330, [](const resbuf& rb) { EXPECT_EQ(rb.resval.rlname[0], 0); }}},
      {"result buffer", [&] { return f.writeItem(given); }, {170, isShort(9)}},
      {"xdata string",
       [&] { return f.writeString(AcDb::kDxfXdAsciiString, L"1F"); },
       {1000, isText(L"1F")}},
      {"xdata 16-bit",
       [&] { return f.writeInt16(AcDb::kDxfXdInteger16, -3); },
       {1070, isShort(-3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.write(), Acad::eOk) << c.name;
  EXPECT_EQ(f.filerStatus(), Acad::eOk);

  f.rewind();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A zeroed buffer for each read keeps a value left by the row before from passing as this
    // row's.
    resbuf rb{};
    // Fatal, because after a failed read the remaining rows would be compared with the wrong
    // groups.
    ASSERT_EQ(f.readResBuf(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, c.expected.code);
    c.expected.check(rb);
  }
  // Being at the end here proves that no write stored more groups than the table lists.
  EXPECT_TRUE(f.atEOF());
}

// Each row pairs a write with a group that cannot hold it, either by type or by range. For 16-bit
// groups both signed and unsigned values fit, so the rows go past -32768 and 65535; 256 is just
// past the 8-bit maximum of 255, and 2^32 is just past 32 bits.
TEST(MemoryDxfFiler, ValuesThatDoNotFitTheirGroupAreRefused) {
  kvdb::ObjectStub stub;
  // Gives the chunk row a real one-byte buffer, so that the group code is the only thing wrong
  // with it.
  char byte = 0;
  resbuf unknown{};
  unknown.restype = 3000;
  const struct {
    const char* name;
    std::function<Acad::ErrorStatus(MemoryDxfFiler&)> write;
  } cases[] = {
      {"text in a real group",
       [](MemoryDxfFiler& f) { return f.writeString(AcDb::kDxfReal, L"1.5"); }},
      {"real in a text group",
       [](MemoryDxfFiler& f) { return f.writeDouble(AcDb::kDxfText, 1.5); }},
      {"point in a real group",
       [](MemoryDxfFiler& f) { return f.writePoint3d(AcDb::kDxfReal, AcGePoint3d()); }},
      {"70000 in a 16-bit group",
       [](MemoryDxfFiler& f) { return f.writeInt32(AcDb::kDxfInt16, 70000); }},
      {"-40000 in a 16-bit group",
       [](MemoryDxfFiler& f) { return f.writeInt32(AcDb::kDxfXInt16, -40000); }},
      {"256 in an 8-bit group",
       [](MemoryDxfFiler& f) { return f.writeUInt32(AcDb::kDxfInt8, 256); }},
      {"2 in a flag group", [](MemoryDxfFiler& f) { return f.writeInt16(AcDb::kDxfBool, 2); }},
      {"2^32 in a 32-bit group",
       [](MemoryDxfFiler& f) { return f.writeUInt64(AcDb::kDxfInt32, 1ull << 32); }},
      {"integer in a real group",
       [](MemoryDxfFiler& f) { return f.writeInt16(AcDb::kDxfReal, 1); }},
      {"flag in a real group", [](MemoryDxfFiler& f) { return f.writeBool(AcDb::kDxfReal, true); }},
      {"id in a text group",
       [&](MemoryDxfFiler& f) { return f.writeObjectId(AcDb::kDxfText, AcDbObjectId(&stub)); }},
      {"chunk in a text group",
       [&](MemoryDxfFiler& f) {
         return f.writeBChunk(AcDb::kDxfText, ads_binary{1, &byte});
       }},
      {"handle in an integer group",
       [](MemoryDxfFiler& f) { return f.writeAcDbHandle(AcDb::kDxfInt32, AcDbHandle()); }},
      {"scale in a text group",
       [](MemoryDxfFiler& f) { return f.writeScale3d(AcDb::kDxfText, AcGeScale3d(2)); }},
      {"unknown group code", [](MemoryDxfFiler& f) { return f.writeInt16(code(3000), 1); }},
      {"unknown result buffer", [&](MemoryDxfFiler& f) { return f.writeItem(unknown); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new filer for each row makes sure that the status and the count below come from this write
    // alone.
    MemoryDxfFiler f;
    EXPECT_EQ(c.write(f), MemoryDxfFiler::kWrongGroup);
    // The refusal is both returned and kept in the filer, so a writer that ignores return values
    // can still find it at the end.
    EXPECT_EQ(f.filerStatus(), MemoryDxfFiler::kWrongGroup);
    EXPECT_EQ(f.itemCount(), 0);
  }

  MemoryDxfFiler f;
  // The group suits a chunk here; what is refused is a length of 4 with no bytes behind it, and
  // that has a status of its own.
  EXPECT_EQ(f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{4, nullptr}),
            MemoryDxfFiler::kBadArgument);
  EXPECT_EQ(f.itemCount(), 0);
}

// The readers' frame: read a group, and when its code is not the one expected push it
// back and report the record as unreadable.
TEST(MemoryDxfFiler, PushBackReturnsTheLastItemOnce) {
  MemoryDxfFiler f;
  f.writeInt16(AcDb::kDxfXInt16, 1);
  f.writeDouble(AcDb::kDxfReal, 2.5);
  f.rewind();

  EXPECT_EQ(f.pushBackItem(), MemoryDxfFiler::kBadArgument);  // nothing read yet
  resbuf rb{};
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  ASSERT_EQ(rb.restype, 170);
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  // Plays a reader that wanted group 90 and met 40 instead.
  EXPECT_NE(rb.restype, 90);
  EXPECT_EQ(f.pushBackItem(), Acad::eOk);
  EXPECT_EQ(f.pushBackItem(), MemoryDxfFiler::kBadArgument);  // one item only
  // Setting an error after the push-back must not drop the item that is waiting.
  f.setError(Acad::eInvalidDxfCode, L"\nKV_MorIX erro ao ler DXF.");
  EXPECT_EQ(f.filerStatus(), Acad::eInvalidDxfCode);

  ASSERT_EQ(f.readItem(&rb), Acad::eOk);  // the pushed-back item is there for the next reader
  EXPECT_EQ(rb.restype, 40);
  EXPECT_EQ(rb.resval.rreal, 2.5);

  EXPECT_TRUE(f.atEOF());
  // A read past the end also overwrites restype with kDxfEnd, so a loop that looks only at the
  // code does not go on with the previous 40.
  EXPECT_EQ(f.readItem(&rb), MemoryDxfFiler::kPastEnd);
  EXPECT_EQ(rb.restype, AcDb::kDxfEnd);
  // The failed read leaves nothing to push back, although an item was read before it.
  EXPECT_EQ(f.pushBackItem(), MemoryDxfFiler::kBadArgument);
  EXPECT_EQ(f.readItem(nullptr), MemoryDxfFiler::kBadArgument);
}

// atSubclassData() takes the next group only when it is a marker with exactly the given name, and
// otherwise leaves the position alone. That is why a failed try can be followed by the right name.
TEST(MemoryDxfFiler, SubclassMarkersAndObjectEnd) {
  MemoryDxfFiler f;
  f.writeString(AcDb::kDxfSubclass, L"AcDbEntity");
  f.writeString(AcDb::kDxfSubclass, L"KvObject");
  f.writeInt16(AcDb::kDxfXInt16, 9);
  f.writeString(AcDb::kDxfStart, L"KVCHAPA");
  f.rewind();

  EXPECT_FALSE(f.atSubclassData(L"KvObject"));  // not the next marker: nothing taken
  EXPECT_FALSE(f.atSubclassData(nullptr));
  EXPECT_TRUE(f.atSubclassData(L"AcDbEntity"));
  EXPECT_FALSE(f.atSubclassData(L"kvobject"));  // names are exact
  EXPECT_FALSE(f.atEndOfObject());
  EXPECT_TRUE(f.atSubclassData(L"KvObject"));
  EXPECT_FALSE(f.atSubclassData(L"KvObject"));  // a 170 group comes next

  resbuf rb{};
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  EXPECT_EQ(rb.restype, 170);
  // The check only looks ahead at the start group, which the next readItem() can still take.
  EXPECT_TRUE(f.atEndOfObject());  // the next object starts
  EXPECT_FALSE(f.atEOF());
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  // With every group taken, the end of the data counts as the end of the object too.
  EXPECT_TRUE(f.atEndOfObject());
  EXPECT_TRUE(f.atEOF());
}

// A reader gets its own copy: changing it leaves the filer's item, and it stays readable
// while the filer takes more items.
TEST(MemoryDxfFiler, TextsLentToReadersAreCopiesThatStay) {
  MemoryDxfFiler f;
  f.writeString(AcDb::kDxfText, L"ab");
  f.rewind();
  resbuf rb{};
  ASSERT_EQ(f.readItem(&rb), Acad::eOk);
  // Kept past the next reads to show that the filer does not reuse or move the text it lent.
  ACHAR* lent = rb.resval.rstring;
  lent[0] = L'X';
  // A thousand more items would make storage that moves its contents as it grows show up in the
  // lent pointer.
  for (int i = 0; i < 1000; ++i) f.writeString(AcDb::kDxfText, L"cd");
  f.rewind();
  resbuf again{};
  ASSERT_EQ(f.readItem(&again), Acad::eOk);
  EXPECT_STREQ(again.resval.rstring, L"ab");
  EXPECT_STREQ(lent, L"Xb");
}

TEST(MemoryDxfFiler, ErrorKeepsStatusAndMessage) {
  MemoryDxfFiler f;
  f.setError(Acad::eInvalidDxfCode, L"\nKV_MorIX erro ao ler DXF.");
  EXPECT_EQ(f.filerStatus(), Acad::eInvalidDxfCode);
  EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");

  // The message is formatted as on Windows: %s is a wide text.
  f.setError(Acad::eMissingDxfField, L"grupo %d em %s", 90, L"KvObject");
  EXPECT_EQ(f.filerStatus(), Acad::eMissingDxfField);
  EXPECT_STREQ(f.errorMessage(), L"grupo 90 em KvObject");

  // Without a status argument only the message is replaced, and eMissingDxfField from the call
  // before stays.
  f.setError(L"sem estado");
  EXPECT_EQ(f.filerStatus(), Acad::eMissingDxfField);
  EXPECT_STREQ(f.errorMessage(), L"sem estado");
}

TEST(MemoryDxfFiler, PrecisionDefaultsToSixteenDigitsAndStaysInRange) {
  MemoryDxfFiler f;
  EXPECT_EQ(f.precision(), 16);
  // Pairs of the value set and the value kept. The range is 0 to 16, so -1 becomes 0 and 17
  // becomes 16.
  const int cases[][2] = {{6, 6}, {0, 0}, {-1, 0}, {17, 16}};
  for (const auto& c : cases) {
    f.setPrecision(c[0]);
    EXPECT_EQ(f.precision(), c[1]) << c[0];
  }
}

}  // namespace

// A group lent to the filer reaches an in-place reader as itself, unless a read would give
// it back changed: then the reader gets the value a copy read gives.
TEST(MemoryDxfFiler, LentGroupsAreReadInPlaceUnlessTheReadChangesThem) {
  // The filer keeps the addresses of lent groups, so these must outlive its use of them.
  const kvdb::DxfGroup layer = kvdb::DxfGroup::ofText(8, L"Walls and columns");
  const kvdb::DxfGroup point = kvdb::DxfGroup::ofPoint(10, AcGePoint3d(1, 2, 3));
  const kvdb::DxfGroup flags = kvdb::DxfGroup::ofInt(70, 5);
  const kvdb::DxfGroup wide = kvdb::DxfGroup::ofInt(70, 70000);  // beyond 16 bits
  // Builds "ab", a zero, then "cd". A result buffer's text ends at the first zero, so a read gives
  // only "ab" and the group cannot be passed on as it is. The zero is appended by itself because a
  // wide literal taken as a pointer would end there.
  kvdb::DxfGroup cut = kvdb::DxfGroup::ofText(1, L"ab");
  cut.text.push_back(L'\0');
  cut.text += L"cd";
  MemoryDxfFiler filer;
  // Four of the groups are const and cut is not; the cast gives the braced list a single pointer
  // type, which the loop needs to deduce it.
  for (const kvdb::DxfGroup* g :
       {&layer, &point, &flags, &wide, static_cast<const kvdb::DxfGroup*>(&cut)})
    ASSERT_EQ(filer.lendGroup(*g), Acad::eOk);
  filer.rewind();
  std::vector<kvdb::DxfGroup> copies;
  const kvdb::DxfGroup* read[5] = {};
  bool copiedAt[5] = {};
  for (int i = 0; i < 5; ++i) {
    // Reset each time, so that true can only come from this call.
    bool known = false;
    read[i] = filer.readGroupInPlace(copies, known, copiedAt[i]);
    ASSERT_NE(read[i], nullptr);
    EXPECT_TRUE(known);
    if (copiedAt[i]) read[i] = nullptr;  // a copy may move with the next one
  }
  bool known = true, copied = true;
  EXPECT_EQ(filer.readGroupInPlace(copies, known, copied), nullptr);
  EXPECT_EQ(read[0], &layer);
  EXPECT_EQ(read[1], &point);
  EXPECT_EQ(read[2], &flags);
  ASSERT_TRUE(copiedAt[3] && copiedAt[4]);
  // Only the two changed groups were copied; those read in place add nothing to the caller's
  // vector.
  ASSERT_EQ(copies.size(), 2u);
  // Only the low 16 bits survive: 70000 - 65536 = 4464.
  EXPECT_EQ(copies[0].integer, static_cast<short>(70000 & 0xFFFF));
  EXPECT_EQ(copies[1].text, L"ab");
  // The same as an ordinary read gives.
  filer.rewind();
  resbuf rb;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(filer.readItem(&rb), Acad::eOk);
  ASSERT_EQ(filer.readItem(&rb), Acad::eOk);
  EXPECT_EQ(rb.resval.rint, static_cast<short>(70000 & 0xFFFF));
}
