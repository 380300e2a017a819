#pragma once
// One row for each member class: how to make a member of it with distinct values, and the kinds
// of the items its class part files after the base record. The record tests of every class run
// over these rows.
#include <functional>
#include <string>
#include <vector>

#include "db/MemoryDwgFiler.h"
#include "object/KvObject.h"
#include "types/KvGeratriz.h"

enum class MemberFamily { kFolded, kFoldedAngle, kRolled };

struct MemberRecordRow {
  const char* name;
  MemberFamily family;
  std::function<KvObject*()> make;
  // The item kinds of the class part, for the member made.
  std::function<std::vector<std::string>(const KvObject&)> classKinds;
  // Rolled sections: the first version their reader refuses.
  int refused = 0;
};

const std::vector<MemberRecordRow>& memberRecordRows();
std::vector<MemberRecordRow> memberRecordRows(MemberFamily family);
const MemberRecordRow& memberRecordRow(const std::string& name);

// The outline a folded member holds, or null for a class that holds none.
const KvGeratriz* heldOutline(const KvObject* m);

// A new member of the same class, as the drawing file makes one before reading its record.
inline KvObject* blank(const KvObject* like) { return KvObject::cast(like->isA()->create()); }

// A record made by hand: the base record the member writes itself, then the items given.
template <class Write>
kvdb::MemoryDwgFiler& handBuilt(kvdb::MemoryDwgFiler& f, const KvObject& base, Write write) {
  base.KvObject::dwgOutFields(&f);
  write(f);
  f.rewind();
  return f;
}
