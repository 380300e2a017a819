// BREAK of a line: the part between the two break points goes, the first piece stays the
// source and the second is a deep clone (it keeps the extended data) and the last entity.
// Other kinds of entity are not broken.
#include <optional>

#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "ed/Prompts.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"

namespace kved::host {

namespace {

// Where a point falls along the line, 0 at its start and 1 at its end.
double along(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p) {
  const AcGeVector3d d = b - a;
  const double len2 = d.dotProduct(d);
  return len2 > 0 ? (p - a).dotProduct(d) / len2 : 0.0;
}

}  // namespace

void breakCommand() {
  std::optional<AcGePoint3d> picked;
  const AcDbObjectId id = askEntity(L"\nSelect object: ", &picked);
  std::wstring kw;
  AcGePoint3d first, second;
  if (picked) {
    first = *picked;
    if (askPoint(L"\nSpecify second break point or [First point]: ", nullptr, L"First", second, kw,
                 RSG_NONULL) == Got::Keyword) {
      askPoint(L"\nSpecify first break point: ", nullptr, nullptr, first, kw, RSG_NONULL);
      askPoint(L"\nSpecify second break point: ", nullptr, nullptr, second, kw, RSG_NONULL);
    }
  } else {
    // An entity given by name has no pick point: both points are asked.
    askPoint(L"\nSpecify first break point: ", nullptr, nullptr, first, kw, RSG_NONULL);
    askPoint(L"\nSpecify second break point: ", nullptr, nullptr, second, kw, RSG_NONULL);
  }
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) {
    say(L"Cannot break that object.");
    return;
  }
  const AcGePoint3d a = line->startPoint(), b = line->endPoint();
  const AcDbObjectId owner = line->ownerId();
  line->close();
  double t1 = along(a, b, toWorld(first)), t2 = along(a, b, toWorld(second));
  if (t1 > t2) std::swap(t1, t2);
  t1 = t1 < 0 ? 0 : (t1 > 1 ? 1 : t1);
  t2 = t2 < 0 ? 0 : (t2 > 1 ? 1 : t2);
  const AcGePoint3d cut1 = a + (b - a) * t1, cut2 = a + (b - a) * t2;
  // The second piece first, cloned from the whole line, so both keep every property.
  if (t2 < 1) {
    AcDbObjectIdArray one;
    one.append(id);
    AcDbIdMapping map;
    AcDbObjectId into = owner;
    if (drawing()->deepCloneObjects(one, into, map) == Acad::eOk) {
      AcDbIdPair pair(id, AcDbObjectId(), false);
      AcDbLine* piece = nullptr;
      if (map.compute(pair) && pair.isCloned() &&
          acdbOpenObject(piece, pair.value(), AcDb::kForWrite) == Acad::eOk) {
        piece->setStartPoint(cut2);
        piece->close();
      }
    }
  }
  if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) return;
  if (t1 > 0)
    line->setEndPoint(cut1);
  else
    line->erase();
  line->close();
}

}  // namespace kved::host
