#pragma once
// Highlights the editor holds (a highlighted entity, the pick-first set, a highlighted
// sub-entity): an owner with a graphics marker, 0 for all it draws. Pictures show them on
// request (PictureOptions::showHeldHighlights).
#include <utility>
#include <vector>

#include "gi/GiRecord.h"

namespace kvgi {

KVGI_API void setHighlight(const AcDbObjectId& owner, Adesk::LongPtr marker, bool on);
// Takes every highlight of the owner off, markers included.
KVGI_API void clearHighlight(const AcDbObjectId& owner);
KVGI_API void clearAllHighlights();
// True when the owner is highlighted whole, or at that marker.
KVGI_API bool isHighlightHeld(const AcDbObjectId& owner, Adesk::LongPtr marker = 0);
// In the order they were set.
KVGI_API std::vector<std::pair<AcDbObjectId, Adesk::LongPtr>> heldHighlights();

}  // namespace kvgi
