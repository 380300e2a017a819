// The database's object table: stubs that never move, found by handle and walked in
// handle order whatever order they came in.
#include <gtest/gtest.h>

#include "src/ObjectTable.h"

namespace {

TEST(ObjectTableTest, FindsEveryHandleAndWalksThemInOrder) {
  kvdb::StubStore store;
  kvdb::HandleIndex index;
  // Out of order, past the table's first growths, and with room made midway (less than it
  // has, then more).
  std::vector<kvdb::ObjectStub*> made;
  for (std::uint64_t i = 0; i < 5000; ++i) {
    if (i == 1500) {
      index.reserve(100);
      index.reserve(20000);
    }
    const std::uint64_t h = i % 2 ? 10000 - i : i + 1;
    kvdb::ObjectStub& stub = store.add();
    stub.handle = AcDbHandle(h);
    index.add(stub.handle, &stub);
    made.push_back(&stub);
  }
  EXPECT_EQ(store.size(), 5000u);
  EXPECT_EQ(index.size(), 5000u);
  for (kvdb::ObjectStub* stub : made) EXPECT_EQ(index.find(stub->handle), stub);
  EXPECT_EQ(index.find(AcDbHandle(9000)), nullptr);
  EXPECT_EQ(static_cast<Adesk::UInt64>(index.last()), 9999u);
  const auto& ordered = index.ordered();
  ASSERT_EQ(ordered.size(), 5000u);
  for (size_t i = 1; i < ordered.size(); ++i) EXPECT_LT(ordered[i - 1].first, ordered[i].first);
  // The stubs did not move, and are walked in the order they were made.
  size_t i = 0;
  for (kvdb::ObjectStub& stub : store) EXPECT_EQ(&stub, made[i++]);
  EXPECT_EQ(i, 5000u);
}

// Handles a table's length apart, or near the top of the range, share their place within
// their stretch of handles: each is still found, and no neighbour is taken for it.
TEST(ObjectTableTest, FindsHandlesFarApart) {
  kvdb::StubStore store;
  kvdb::HandleIndex index;
  std::vector<kvdb::ObjectStub*> made;
  for (std::uint64_t i = 1; i <= 3000; ++i) {
    const std::uint64_t h = i % 3 == 0   ? i << 20
                            : i % 3 == 1 ? ~std::uint64_t(0) - i
                                         : (i << 40) + 7;
    kvdb::ObjectStub& stub = store.add();
    stub.handle = AcDbHandle(h);
    index.add(stub.handle, &stub);
    made.push_back(&stub);
  }
  for (kvdb::ObjectStub* stub : made) EXPECT_EQ(index.find(stub->handle), stub);
  for (std::uint64_t h : {std::uint64_t(1) << 20, (std::uint64_t(3) << 20) + 1, std::uint64_t(7),
                          (std::uint64_t(2) << 40) + 8, ~std::uint64_t(0)})
    EXPECT_EQ(index.find(AcDbHandle(h)), nullptr) << h;
}

TEST(ObjectTableTest, OnlyAStubOfALiveStoreIsLive) {
  const kvdb::ObjectStub* first = nullptr;
  const kvdb::ObjectStub* second = nullptr;
  {
    kvdb::StubStore store;
    first = &store.add();
    second = &store.add();
    EXPECT_TRUE(kvdb::isLiveStub(first));
    EXPECT_TRUE(kvdb::isLiveStub(second));
    // Inside a block but not a stub's start, or a stub not made yet.
    EXPECT_FALSE(kvdb::isLiveStub(
        reinterpret_cast<const kvdb::ObjectStub*>(reinterpret_cast<const char*>(second) + 1)));
    EXPECT_FALSE(kvdb::isLiveStub(second + 1));
    kvdb::StubStore moved(std::move(store));
    EXPECT_TRUE(kvdb::isLiveStub(first));
  }
  EXPECT_FALSE(kvdb::isLiveStub(first));
  EXPECT_FALSE(kvdb::isLiveStub(nullptr));
}

}  // namespace
