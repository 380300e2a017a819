#pragma once
// A database's object table: the stubs, which never move while the database lives, and
// the index of them by handle. A drawing read from a file makes a stub per object, so
// neither may cost an allocation or a tree node per object.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/ObjectStub.h"
#include "db/DbExport.h"

namespace kvdb {

// Stubs in blocks of a fixed size, in the order they were made.
class KVDB_API StubStore {
 public:
  static constexpr size_t kBlock = 4096;
  struct Block {
    ObjectStub items[kBlock];
    size_t used = 0;
  };

  StubStore() = default;
  StubStore(const StubStore&) = delete;
  StubStore& operator=(const StubStore&) = delete;
  StubStore(StubStore&& o) noexcept { m_blocks.swap(o.m_blocks); }
  // The other store ends with this one's stubs, and lets them go when it ends.
  StubStore& operator=(StubStore&& o) noexcept {
    m_blocks.swap(o.m_blocks);
    return *this;
  }
  ~StubStore();
  friend void swap(StubStore& a, StubStore& b) noexcept { a.m_blocks.swap(b.m_blocks); }

  ObjectStub& add();
  size_t size() const {
    return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * kBlock + m_blocks.back()->used;
  }

  template <class Stub>
  class Iterator {
   public:
    Iterator(const std::unique_ptr<Block>* block, size_t index) : m_block(block), m_index(index) {}
    Stub& operator*() const { return (*m_block)->items[m_index]; }
    Stub* operator->() const { return &**this; }
    Iterator& operator++() {
      if (++m_index == (*m_block)->used) {
        ++m_block;
        m_index = 0;
      }
      return *this;
    }
    bool operator==(const Iterator& o) const {
      return m_block == o.m_block && m_index == o.m_index;
    }

   private:
    const std::unique_ptr<Block>* m_block;
    size_t m_index;
  };
  Iterator<ObjectStub> begin() { return {m_blocks.data(), 0}; }
  Iterator<ObjectStub> end() { return {m_blocks.data() + m_blocks.size(), 0}; }
  Iterator<const ObjectStub> begin() const { return {m_blocks.data(), 0}; }
  Iterator<const ObjectStub> end() const { return {m_blocks.data() + m_blocks.size(), 0}; }

 private:
  std::vector<std::unique_ptr<Block>> m_blocks;  // only the last is not full
};

// Whether a pointer is a stub of a live database: an entity name is a stub's address, and
// a name that is stale or made up must not be followed.
KVDB_API bool isLiveStub(const ObjectStub* stub);

// Stubs by handle: a hash table for lookups, and the handles in order on demand (a saved
// drawing and an audit go by handle).
class KVDB_API HandleIndex {
 public:
  using Entry = std::pair<AcDbHandle, ObjectStub*>;

  ObjectStub* find(const AcDbHandle& handle) const {
    if (m_slots.empty()) return nullptr;
    const std::uint64_t key = keyOf(handle);
    for (size_t i = slotOf(key);; i = (i + 1) & m_mask) {
      const Slot& s = m_slots[i];
      if (!s.stub) return nullptr;
      if (s.key == key) return s.stub;
    }
  }
  bool contains(const AcDbHandle& handle) const { return find(handle) != nullptr; }
  // The handle must not be in the index yet.
  void add(const AcDbHandle& handle, ObjectStub* stub);
  // Room for that many handles in all, so that adding them does not grow the index.
  void reserve(size_t count);
  size_t size() const { return m_entries.size() + m_late.size(); }
  bool empty() const { return size() == 0; }
  // The greatest handle; null when empty.
  AcDbHandle last() const { return m_last; }
  // Every entry by handle. Adding to the index while walking it invalidates the walk.
  const std::vector<Entry>& ordered() const;
  friend void swap(HandleIndex& a, HandleIndex& b) noexcept {
    a.m_slots.swap(b.m_slots);
    std::swap(a.m_mask, b.m_mask);
    std::swap(a.m_shift, b.m_shift);
    a.m_entries.swap(b.m_entries);
    a.m_late.swap(b.m_late);
    std::swap(a.m_last, b.m_last);
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    ObjectStub* stub = nullptr;
  };
  static std::uint64_t keyOf(const AcDbHandle& h) {
    return static_cast<std::uint64_t>(static_cast<Adesk::UInt64>(h));
  }
  // Handles are mostly consecutive, and so are the lookups of a read or a walk: a handle keeps
  // its place within its table-long stretch of handles (the next one is in the cache line just
  // read), and each stretch is moved by a multiplicative hash of its number, so handles a table's
  // length apart do not pile up.
  size_t slotOf(std::uint64_t key) const {
    const std::uint64_t stretch = key >> (64 - m_shift);
    return static_cast<size_t>(key + ((stretch * 0x9E3779B97F4A7C15ull) >> m_shift)) & m_mask;
  }
  void grow() { rehash(m_slots.empty() ? 1024 : m_slots.size() * 2); }
  void rehash(size_t capacity);

  std::vector<Slot> m_slots;  // a power of two, at most half full
  size_t m_mask = 0;
  int m_shift = 64;
  mutable std::vector<Entry> m_entries;  // by handle
  mutable std::vector<Entry> m_late;     // added after a greater handle

  AcDbHandle m_last;
};

}  // namespace kvdb
