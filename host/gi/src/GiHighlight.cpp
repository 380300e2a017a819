/*
 * Keeps one process-wide list of highlighted owner and marker pairs without duplicates, which the
 * setters edit, isHighlightHeld searches and heldHighlights hands out as a copy.
 */
#include "gi/GiHighlight.h"

#include <algorithm>

namespace kvgi {

namespace {

// Never deleted, so the list can still be used while other static objects are destroyed at exit.
std::vector<std::pair<AcDbObjectId, Adesk::LongPtr>>& held() {
  static auto* list = new std::vector<std::pair<AcDbObjectId, Adesk::LongPtr>>();
  return *list;
}

}  // namespace

void setHighlight(const AcDbObjectId& owner, Adesk::LongPtr marker, bool on) {
  auto& list = held();
  const auto entry = std::make_pair(owner, marker);
  const auto it = std::find(list.begin(), list.end(), entry);
  if (on && it == list.end()) list.push_back(entry);
  if (!on && it != list.end()) list.erase(it);
}

void clearHighlight(const AcDbObjectId& owner) {
  auto& list = held();
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.first == owner; }),
      list.end());
}

void clearAllHighlights() { held().clear(); }

bool isHighlightHeld(const AcDbObjectId& owner, Adesk::LongPtr marker) {
  // A held marker 0 covers the whole owner: (A, 0) matches marker 7 of A.
  for (const auto& [o, m] : held())
    if (o == owner && (m == 0 || m == marker)) return true;
  return false;
}

std::vector<std::pair<AcDbObjectId, Adesk::LongPtr>> heldHighlights() { return held(); }

}  // namespace kvgi
