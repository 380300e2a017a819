/*
 * Walks its own id array by index in either direction; running off either end makes done() true
 * and objectId() null.
 */
#pragma once
// A walk over a snapshot of object ids (a polyline's vertices), erased ones skipped.
#include "db/AcDbObject.h"
#include "db/AcDbObjectIdArray.h"

class KVDB_API AcDbObjectIterator {
 public:
  explicit AcDbObjectIterator(const AcDbObjectIdArray& ids) : m_ids(ids) { start(); }
  virtual ~AcDbObjectIterator() = default;

  void start(bool atEnd = false) {
    // With no ids, atEnd gives -1, which done() already counts as finished.
    m_pos = atEnd ? m_ids.length() - 1 : 0;
    skip(atEnd);
  }
  bool done() const { return m_pos < 0 || m_pos >= m_ids.length(); }
  void step(bool backwards = false, bool skipDeleted = true) {
    m_pos += backwards ? -1 : 1;
    if (skipDeleted) skip(backwards);
  }
  AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : m_ids[m_pos]; }
  bool seek(AcDbObjectId id) {
    for (int i = 0; i < m_ids.length(); ++i)
      if (m_ids[i] == id) {
        // An erased id is accepted here too, since skip() is not called.
        m_pos = i;
        return true;
      }
    return false;
  }

 private:
  void skip(bool backwards) {
    while (!done() && m_ids[m_pos].isErased()) m_pos += backwards ? -1 : 1;
  }
  AcDbObjectIdArray m_ids;
  int m_pos = 0;
};
