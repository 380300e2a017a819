// The record's primitive list and the looks its texts share.
#include "gi/GiRecord.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace kvgi {

// ---- text looks -------------------------------------------------------------------------

namespace {

bool same(const AcGeVector3d& a, const AcGeVector3d& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

bool TextLook::sameAs(const TextLook& o) const {
  return same(direction, o.direction) && same(up, o.up) && widthFactor == o.widthFactor &&
         oblique == o.oblique && tracking == o.tracking && underlined == o.underlined &&
         overlined == o.overlined && styleName == o.styleName;
}

const TextLook& TextLook::plain() {
  static const TextLook look;
  return look;
}

// ---- primitive list ---------------------------------------------------------------------

void PrimitiveList::BlockDeleter::operator()(Primitive* block) const { std::free(block); }

PrimitiveList::PrimitiveList(const PrimitiveList& other) {
  // Into a list of its own first: a copy that fails part way destroys what it copied.
  PrimitiveList copy;
  for (const Primitive& p : other) copy.push_back(p);
  *this = std::move(copy);
}

PrimitiveList::PrimitiveList(PrimitiveList&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_size(other.m_size) {
  other.m_blocks.clear();
  other.m_size = 0;
}

PrimitiveList& PrimitiveList::operator=(const PrimitiveList& other) {
  if (this != &other) {
    PrimitiveList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

PrimitiveList& PrimitiveList::operator=(PrimitiveList&& other) noexcept {
  if (this != &other) {
    destroyFrom(0);
    m_blocks = std::move(other.m_blocks);
    m_size = other.m_size;
    other.m_blocks.clear();
    other.m_size = 0;
  }
  return *this;
}

PrimitiveList::~PrimitiveList() { destroyFrom(0); }

Primitive& PrimitiveList::at(size_t i) {
  if (i >= m_size) throw std::out_of_range("kvgi::PrimitiveList::at");
  return (*this)[i];
}

const Primitive& PrimitiveList::at(size_t i) const {
  if (i >= m_size) throw std::out_of_range("kvgi::PrimitiveList::at");
  return (*this)[i];
}

Primitive* PrimitiveList::room() {
  const size_t block = m_size / kBlock;
  if (block == m_blocks.size()) {
    Block room(static_cast<Primitive*>(std::malloc(sizeof(Primitive) * kBlock)));
    if (!room) throw std::bad_alloc();
    m_blocks.push_back(std::move(room));
  }
  return m_blocks[block].get() + m_size % kBlock;
}

void PrimitiveList::destroyFrom(size_t n) {
  // In drawing order: what the primitives own was allocated in that order, so the frees walk
  // the heap forwards.
  for (size_t i = n; i < m_size; ++i) (*this)[i].~Primitive();
  m_size = std::min(m_size, n);
}

void PrimitiveList::resize(size_t n) {
  destroyFrom(n);
  while (m_size < n) emplace_back();
}

void PrimitiveList::clear() {
  destroyFrom(0);
  if (m_blocks.size() > 1) m_blocks.resize(1);
}

}  // namespace kvgi
