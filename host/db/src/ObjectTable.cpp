#include "ObjectTable.h"

#include <map>

#include "win/Memory.h"

namespace kvdb {

namespace {

// Every block of stubs of every live database, by its address.
std::map<std::uintptr_t, const StubStore::Block*>& liveBlocks() {
  static std::map<std::uintptr_t, const StubStore::Block*> all;
  return all;
}

}  // namespace

StubStore::~StubStore() {
  for (const auto& block : m_blocks)
    liveBlocks().erase(reinterpret_cast<std::uintptr_t>(block.get()));
}

ObjectStub& StubStore::add() {
  if (m_blocks.empty() || m_blocks.back()->used == kBlock) {
    m_blocks.push_back(std::make_unique<Block>());
    liveBlocks().emplace(reinterpret_cast<std::uintptr_t>(m_blocks.back().get()),
                         m_blocks.back().get());
  }
  Block& block = *m_blocks.back();
  return block.items[block.used++];
}

bool isLiveStub(const ObjectStub* stub) {
  if (!stub) return false;
  const auto address = reinterpret_cast<std::uintptr_t>(stub);
  const auto& blocks = liveBlocks();
  auto it = blocks.upper_bound(address);
  if (it == blocks.begin()) return false;
  --it;
  const StubStore::Block* block = it->second;
  const auto first = reinterpret_cast<std::uintptr_t>(&block->items[0]);
  if (address < first) return false;
  const std::uintptr_t offset = address - first;
  return offset % sizeof(ObjectStub) == 0 && offset / sizeof(ObjectStub) < block->used;
}

void HandleIndex::add(const AcDbHandle& handle, ObjectStub* stub) {
  if ((size() + 1) * 2 > m_slots.size()) grow();
  const std::uint64_t key = keyOf(handle);
  size_t i = slotOf(key);
  while (m_slots[i].stub) i = (i + 1) & m_mask;
  m_slots[i] = {key, stub};
  // Most handles come in order; the few that do not are merged in when the order is asked.
  if (!m_entries.empty() && !(keyOf(m_entries.back().first) < key))
    m_late.emplace_back(handle, stub);
  else
    m_entries.emplace_back(handle, stub);
  if (m_last < handle) m_last = handle;
}

void HandleIndex::reserve(size_t count) {
  size_t capacity = m_slots.empty() ? 1024 : m_slots.size();
  while (capacity < 2 * count) capacity *= 2;
  if (capacity > m_slots.size()) rehash(capacity);
  m_entries.reserve(count);
}

void HandleIndex::rehash(size_t capacity) {
  std::vector<Slot> old;
  old.swap(m_slots);
  // The index of a large drawing is a block of its own, in large pages where the system has
  // them: its slots are written at random, and each small page would cost a fault.
  m_slots.reserve(capacity);
  kvwin::preferLargePages(m_slots.data(), capacity * sizeof(Slot));
  m_slots.resize(capacity);
  m_mask = capacity - 1;
  m_shift = 64;
  for (size_t c = capacity; c > 1; c >>= 1) --m_shift;
  for (const Slot& s : old) {
    if (!s.stub) continue;
    size_t i = slotOf(s.key);
    while (m_slots[i].stub) i = (i + 1) & m_mask;
    m_slots[i] = s;
  }
}

const std::vector<HandleIndex::Entry>& HandleIndex::ordered() const {
  if (!m_late.empty()) {
    const auto byHandle = [](const Entry& a, const Entry& b) {
      return keyOf(a.first) < keyOf(b.first);
    };
    std::sort(m_late.begin(), m_late.end(), byHandle);
    const auto middle = static_cast<std::ptrdiff_t>(m_entries.size());
    m_entries.insert(m_entries.end(), m_late.begin(), m_late.end());
    std::inplace_merge(m_entries.begin(), m_entries.begin() + middle, m_entries.end(), byHandle);
    m_late.clear();
  }
  return m_entries;
}

}  // namespace kvdb
