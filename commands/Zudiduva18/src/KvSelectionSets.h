#pragma once
// Selection sets as the editing commands walk them: the entity names taken out before any
// command changes the drawing, and sets freed once.
#include <utility>
#include <vector>

#include "ed/Selection.h"

namespace kvsets {

using Name = std::pair<Adesk::LongPtr, Adesk::LongPtr>;

inline Adesk::Int32 lengthOf(const ads_name ss) {
  Adesk::Int32 n = 0;
  if ((ss[0] || ss[1]) && acedSSLength(ss, &n) != RTNORM) n = 0;
  return n;
}

inline void freeSet(ads_name ss) {
  if (ss[0] || ss[1]) acedSSFree(ss);
  ss[0] = ss[1] = 0;
}

inline void appendNames(const ads_name ss, std::vector<Name>& out) {
  const Adesk::Int32 n = lengthOf(ss);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) == RTNORM) out.emplace_back(e[0], e[1]);
  }
}

inline std::vector<Name> namesOf(const ads_name ss) {
  std::vector<Name> out;
  appendNames(ss, out);
  return out;
}

// The names, and the set freed.
inline std::vector<Name> takeNames(ads_name ss) {
  std::vector<Name> out = namesOf(ss);
  freeSet(ss);
  return out;
}

inline void toName(const Name& p, ads_name e) {
  e[0] = p.first;
  e[1] = p.second;
}

}  // namespace kvsets
