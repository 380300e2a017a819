#pragma once
// Object ids: light values naming a database object through its stub. An id outlives
// the object's opens and its erasure; only the database that owns the stub ends it.
#include <compare>
#include <functional>

#include "core/ObjectStub.h"

class AcDbObjectId {
 public:
  constexpr AcDbObjectId() = default;
  constexpr explicit AcDbObjectId(kvdb::ObjectStub* stub) : m_stub(stub) {}

  static const AcDbObjectId kNull;

  constexpr bool isNull() const { return m_stub == nullptr; }
  constexpr void setNull() { m_stub = nullptr; }
  // Held by a database (the object may be erased).
  constexpr bool isValid() const { return m_stub && m_stub->database; }
  constexpr bool isErased() const { return m_stub && m_stub->erased; }
  constexpr AcDbHandle handle() const { return m_stub ? m_stub->handle : AcDbHandle(); }
  constexpr AcDbDatabase* database() const { return m_stub ? m_stub->database : nullptr; }

  // The id as one integer: the form an entity name (ads_name) and a DXF id group carry.
  Adesk::IntDbId asOldId() const { return reinterpret_cast<Adesk::IntDbId>(m_stub); }
  AcDbObjectId& setFromOldId(Adesk::IntDbId oldId) {
    m_stub = reinterpret_cast<kvdb::ObjectStub*>(oldId);
    return *this;
  }

  // The host's access to the stub.
  constexpr kvdb::ObjectStub* stub() const { return m_stub; }

  constexpr bool operator==(const AcDbObjectId& other) const { return m_stub == other.m_stub; }
  // Ordered by handle, so that sorted ids come out in creation order on every run; ids of
  // two databases with the same handle are told apart by their stubs.
  std::strong_ordering operator<=>(const AcDbObjectId& other) const {
    if (m_stub == other.m_stub) return std::strong_ordering::equal;
    if (const auto byHandle = handle() <=> other.handle(); byHandle != 0) return byHandle;
    return std::less<const kvdb::ObjectStub*>()(m_stub, other.m_stub)
               ? std::strong_ordering::less
               : std::strong_ordering::greater;
  }

 private:
  kvdb::ObjectStub* m_stub = nullptr;
};

inline constexpr AcDbObjectId AcDbObjectId::kNull{};

// The reference kinds a record files an id as. They convert freely to and from a plain id;
// the kind tells the filers how the reference behaves in copies and saves.
#define KVDB_DECLARE_ID_KIND(Kind)                                          \
  class Kind : public AcDbObjectId {                                        \
   public:                                                                  \
    constexpr Kind() = default;                                             \
    constexpr Kind(const AcDbObjectId& id) : AcDbObjectId(id) {}            \
    constexpr explicit Kind(kvdb::ObjectStub* stub) : AcDbObjectId(stub) {} \
    constexpr Kind& operator=(const AcDbObjectId& id) {                     \
      AcDbObjectId::operator=(id);                                          \
      return *this;                                                         \
    }                                                                       \
  };

KVDB_DECLARE_ID_KIND(AcDbHardOwnershipId)
KVDB_DECLARE_ID_KIND(AcDbSoftOwnershipId)
KVDB_DECLARE_ID_KIND(AcDbHardPointerId)
KVDB_DECLARE_ID_KIND(AcDbSoftPointerId)

#undef KVDB_DECLARE_ID_KIND
