/*
 * Checks the two ways of naming a database object: a 64-bit handle, with its hexadecimal text and
 * its two 32-bit halves, and an object id, which points at a stub and answers from it. The id
 * tests wrap the addresses of stubs they keep on the stack, so they need no drawing, and a change
 * to a stub shows at once through an id made earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "db/db.h"

namespace {

TEST(AcDbHandle, HexTextRoundTrip) {
  const struct {
    const wchar_t* text;
    Adesk::UInt64 value;
    const wchar_t* written;  // null: the text is not a handle and gives the null handle
  } cases[] = {
      {L"1F", 31, L"1F"},
      {L"1f", 31, L"1F"},
      {L"0001F", 31, L"1F"},
      {L"0", 0, L"0"},
      {L"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull, L"FFFFFFFFFFFFFFFF"},
      {L"10000000000000000", 0, nullptr},  // 17 digits
      {L"1G", 0, nullptr},
      {L" 1F", 0, nullptr},
      {L"-1", 0, nullptr},
      {L"", 0, nullptr},
      {nullptr, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : L"(null)");
    const AcDbHandle handle(c.text);
    EXPECT_EQ(static_cast<Adesk::UInt64>(handle), c.value);
    EXPECT_EQ(handle.isNull(), c.value == 0);
    // Sixteen digits for the largest 64-bit value plus the terminator; no length is passed, so the
    // buffer must fit the longest text.
    ACHAR buffer[17];
    ASSERT_TRUE(handle.getIntoAsciiBuffer(buffer));
    EXPECT_STREQ(buffer, c.written ? c.written : L"0");
  }
}

TEST(AcDbHandle, TextNeedsRoomForTheTerminator) {
  const AcDbHandle handle(Adesk::UInt64{0x1F});
  ACHAR buffer[3] = {L'x', L'x', L'x'};
  // 1F needs three characters with its terminator, so a length of 2 fails and leaves an empty
  // text, not a cut-off one.
  EXPECT_FALSE(handle.getIntoAsciiBuffer(buffer, 2));
  EXPECT_STREQ(buffer, L"");
  EXPECT_TRUE(handle.getIntoAsciiBuffer(buffer, 3));
  EXPECT_STREQ(buffer, L"1F");
  EXPECT_FALSE(handle.getIntoAsciiBuffer(nullptr, 10));
}

TEST(AcDbHandle, IncrementHalvesAndOrder) {
  AcDbHandle handle(0xFFFFFFFFu, 0u);
  EXPECT_EQ(handle.low(), 0xFFFFFFFFu);
  EXPECT_EQ(handle.high(), 0u);
  const AcDbHandle before = handle++;
  EXPECT_EQ(before.low(), 0xFFFFFFFFu);
  EXPECT_EQ(handle.low(), 0u);  // the carry goes into the high half
  EXPECT_EQ(handle.high(), 1u);
  EXPECT_LT(before, handle);
  // Increments a temporary copy, so before keeps its value for the comparison after decrement().
  EXPECT_EQ(++AcDbHandle(before), handle);
  handle.decrement();
  EXPECT_EQ(handle, before);
  handle.setHigh(2);
  EXPECT_EQ(static_cast<Adesk::UInt64>(handle), 0x2FFFFFFFFull);
}

TEST(AcDbObjectId, NullIdAnswersWithoutAStub) {
  const AcDbObjectId id = AcDbObjectId::kNull;
  EXPECT_TRUE(id.isNull());
  EXPECT_FALSE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_TRUE(id.handle().isNull());
  EXPECT_EQ(id.database(), nullptr);
  EXPECT_EQ(id, AcDbObjectId());
}

TEST(AcDbObjectId, AnswersFromItsStub) {
  kvdb::ObjectStub stub;
  stub.handle = AcDbHandle(L"2A");
  const AcDbObjectId id(&stub);
  EXPECT_FALSE(id.isNull());
  EXPECT_FALSE(id.isValid());  // no database holds it yet
  EXPECT_EQ(id.handle(), AcDbHandle(Adesk::UInt64{42}));

  int someDatabase = 0;
  // What lies at this address is an int, so the id may test and return the pointer but must not
  // follow it.
  stub.database = reinterpret_cast<AcDbDatabase*>(&someDatabase);
  stub.erased = true;
  EXPECT_TRUE(id.isValid());
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(id.database(), stub.database);

  EXPECT_EQ(AcDbObjectId().setFromOldId(id.asOldId()), id);
}

TEST(AcDbObjectId, SortsByHandleWhateverTheStubAddresses) {
  // Handles run against the stubs' addresses, so an order by address would show.
  kvdb::ObjectStub stubs[4];
  for (int i = 0; i < 4; ++i) stubs[i].handle = AcDbHandle(static_cast<Adesk::UInt64>(40 - i));
  std::vector<AcDbObjectId> ids = {AcDbObjectId(&stubs[1]), AcDbObjectId(), AcDbObjectId(&stubs[0]),
                                   AcDbObjectId(&stubs[3]), AcDbObjectId(&stubs[2])};
  std::sort(ids.begin(), ids.end());
  EXPECT_TRUE(ids[0].isNull());
  // Stubs 0 to 3 hold handles 40 to 37, so after the null id the order is stubs 3, 2, 1, 0.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(ids[i], AcDbObjectId(&stubs[4 - i])) << i;

  // Two databases may use the same handle: still two ids, in one consistent order.
  kvdb::ObjectStub twin;
  twin.handle = stubs[0].handle;
  const AcDbObjectId a(&stubs[0]), b(&twin);
  EXPECT_NE(a, b);
  // Exactly one of the two must hold; if neither did, std::sort would treat the ids as equivalent.
  EXPECT_NE(a < b, b < a);
}

TEST(AcDbObjectId, ReferenceKindsConvertBothWays) {
  kvdb::ObjectStub stub;
  const AcDbObjectId id(&stub);
  const AcDbHardPointerId hard = id;
  AcDbSoftPointerId soft;
  soft = hard;
  const AcDbHardOwnershipId owner = soft;
  const AcDbObjectId back = owner;
  EXPECT_EQ(back, id);
  EXPECT_EQ(hard, soft);

  AcDbObjectIdArray ids;
  ids.append(hard);
  ids.append(AcDbSoftOwnershipId());
  EXPECT_TRUE(ids.contains(id));
  int index = -1;
  // The null ownership id went in second and is found by a plain null id, since the kind of
  // reference plays no part in the search.
  EXPECT_TRUE(ids.find(AcDbObjectId::kNull, index));
  EXPECT_EQ(index, 1);
}

}  // namespace
