#pragma once
// One row for each member class: how to make a member of it with distinct values, and the kinds
// of the items its class part files after the base record. The record tests of every class run
// over these rows.
#include <functional>
#include <string>
#include <vector>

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
