// DIM: the old dimensioning mode. It stays at its "Dim:" prompt until Exit and takes the
// sub-commands the suite sends: RESTORE a style, LEADER, the linear dimensions (HORizontal,
// VERtical, ALIgned), CONtinue from the last linear dimension and UPdate. A new or updated
// dimension takes the current style with the dimension variables changed since the style was
// made current (the header's values) as its overrides.
#include <cmath>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Prompts.h"
#include "ed/src/DatabaseLink.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostDrafting.h"
#include "ed/src/HostInput.h"

namespace kved::host {

namespace {

// The old mode's leader: the vertices up to an empty answer, then the text. The leader and its
// text annotation are two entities, the text made even when empty, as the old mode does.
void dimLeader(AcDbDatabase* db) {
  std::wstring kw;
  AcGePoint3d first;
  if (askPoint(L"\nLeader start: ", nullptr, nullptr, first, kw) != Got::Value) return;
  std::vector<AcGePoint3d> points{first};
  for (;;) {
    AcGePoint3d p;
    if (askPoint(L"\nTo point: ", &points.back(), nullptr, p, kw) != Got::Value) break;
    if (!p.isEqualTo(points.back())) points.push_back(p);
  }
  if (points.size() < 2) {
    say(L"Leader needs two points.");
    return;
  }
  const std::wstring text = askText(L"\nDimension text <>: ");
  appendLeader(db, points, &text);
}

// The current style on the dimension, with the header's values that differ from it as its
// overrides (open for write, or not yet in the drawing).
void takeCurrentStyle(AcDbDatabase* db, AcDbDimension* dim) {
  dim->setDimensionStyle(db->dimstyle());
  AcDbDimStyleTableRecord* header = nullptr;
  if (db->getDimstyleData(header) == Acad::eOk) dim->setDimstyleData(header);
  delete header;
}

// The text prompt: Enter keeps the measurement, anything else (blanks and all) overrides it.
void askDimensionText(AcDbDimension* dim) {
  const std::wstring measured = dim->formattedMeasurement().kwszPtr();
  const std::wstring prompt = L"\nDimension text <" + measured + L">: ";
  const std::wstring text = askText(prompt.c_str());
  if (!text.empty()) dim->setDimensionText(text.c_str());
}

void addDimension(AcDbDatabase* db, AcDbDimension* dim) {
  dim->setDatabaseDefaults(db);
  try {
    takeCurrentStyle(db, dim);
    askDimensionText(dim);
  } catch (...) {
    delete dim;
    throw;
  }
  appendToCurrentSpace(dim);
}

// The angle of a UCS direction in the world's XY plane, as a rotated dimension keeps it.
double worldAngle(const AcGeVector3d& ucsDirection) {
  const AcGeVector3d d = toWorld(ucsDirection);
  return std::atan2(d.y, d.x);
}

enum class Linear { Horizontal, Vertical, Aligned };

// Two extension line origins and the dimension line's location (a pause lets the user place
// it); Enter at the first prompt goes back to the "Dim:" prompt.
void linearDimension(AcDbDatabase* db, Linear kind) {
  std::wstring kw;
  AcGePoint3d p1, p2, line;
  if (askPoint(L"\nFirst extension line origin or RETURN to select: ", nullptr, nullptr, p1, kw) !=
      Got::Value)
    return;
  if (askPoint(L"\nSecond extension line origin: ", &p1, nullptr, p2, kw, RSG_NONULL) != Got::Value)
    throw HostRefused{};
  if (askPoint(L"\nDimension line location: ", &p2, nullptr, line, kw, RSG_NONULL) != Got::Value)
    throw HostRefused{};
  if (kind == Linear::Aligned) {
    if (p1.isEqualTo(p2)) {
      say(L"The extension line origins are the same point.");
      throw HostRefused{};
    }
    addDimension(db, new AcDbAlignedDimension(toWorld(p1), toWorld(p2), toWorld(line)));
    return;
  }
  const double rotation =
      worldAngle(kind == Linear::Horizontal ? AcGeVector3d(1, 0, 0) : AcGeVector3d(0, 1, 0));
  addDimension(db, new AcDbRotatedDimension(rotation, toWorld(p1), toWorld(p2), toWorld(line)));
}

// The drawing's last linear dimension in the current space (the newest by handle).
AcDbObjectId lastLinearDimension(AcDbDatabase* db) {
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectId found;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  const AcDbObjectIdArray ids = space->entityIds();
  space->close();
  for (int i = ids.length() - 1; i >= 0 && found.isNull(); --i) {
    if (ids[i].isErased()) continue;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbAlignedDimension::cast(ent)) found = ids[i];
    ent->close();
  }
  return found;
}

// From the last linear dimension's second origin, on its dimension line and along its
// direction.
void continueDimension(AcDbDatabase* db) {
  const AcDbObjectId lastId = lastLinearDimension(db);
  AcDbAlignedDimension* last = nullptr;
  if (lastId.isNull() || acdbOpenObject(last, lastId, AcDb::kForRead) != Acad::eOk) {
    say(L"No linear dimension to continue.");
    throw HostRefused{};
  }
  const AcGePoint3d from = last->xLine2Point();
  const AcGePoint3d line = last->dimLinePoint();
  double rotation = 0.0;
  if (const auto* rotated = AcDbRotatedDimension::cast(last)) {
    rotation = rotated->rotation();
  } else {
    const AcGeVector3d d = last->xLine2Point() - last->xLine1Point();
    rotation = std::atan2(d.y, d.x);
  }
  last->close();
  std::wstring kw;
  AcGePoint3d p2;
  const AcGePoint3d base = from;
  if (askPoint(L"\nSecond extension line origin or RETURN to select: ", &base, nullptr, p2, kw) !=
      Got::Value)
    return;
  addDimension(db, new AcDbRotatedDimension(rotation, from, toWorld(p2), line));
}

// The selected dimensions take the current style and its overrides; their blocks are made
// again as they close.
void updateDimensions(AcDbDatabase* db) {
  const AcDbObjectIdArray ids = askObjects(L"\nSelect objects: ");
  for (int i = 0; i < ids.length(); ++i) {
    AcDbDimension* dim = nullptr;
    if (acdbOpenObject(dim, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    takeCurrentStyle(db, dim);
    dim->close();
  }
}

}  // namespace

void dimCommand() {
  AcDbDatabase* db = drawing();
  for (;;) {
    std::wstring kw;
    const Got got = askKeyword(
        L"\nDim: ", L"HORizontal VERtical ALIgned CONtinue UPdate RESTORE LEAder Exit", kw);
    if (got == Got::Enter) continue;
    if (kw == L"Exit") return;
    if (kw == L"RESTORE") {
      const std::wstring name = askText(L"\nEnter dimension style name: ");
      if (!name.empty()) detail::restoreDimensionStyle(db, name);
    } else if (kw == L"LEAder") {
      dimLeader(db);
    } else if (kw == L"HORizontal") {
      linearDimension(db, Linear::Horizontal);
    } else if (kw == L"VERtical") {
      linearDimension(db, Linear::Vertical);
    } else if (kw == L"ALIgned") {
      linearDimension(db, Linear::Aligned);
    } else if (kw == L"CONtinue") {
      continueDimension(db);
    } else if (kw == L"UPdate") {
      updateDimensions(db);
    }
  }
}

}  // namespace kved::host
