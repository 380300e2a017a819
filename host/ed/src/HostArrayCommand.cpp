// ARRAY: rectangular copies in rows (along the UCS Y axis) and columns (along X), or polar
// copies about a centre, rotated with the turn or only carried round it. Each copy is a deep
// clone, so it keeps its extended data, and the last copy made is the drawing's last entity.
#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "ed/Prompts.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"

namespace kved::host {

namespace {

// A full turn in radians: the default angle to fill, and the measure by which polar() recognises a
// closed circle.
constexpr double kTurn = 6.28318530717958647692;

// The UCS Z axis in world coordinates, at unit length, so that a polar array turns in the plane of
// the user's UCS.
AcGeVector3d ucsAxisZ() {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  ucsToWorld().getCoordSystem(origin, x, y, z);
  return z.normal();
}

// A copy of each entity, moved by the transform.
void copyEach(const AcDbObjectIdArray& ids, const AcGeMatrix3d& xform) {
  AcDbDatabase* db = drawing();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* obj = nullptr;
    const AcDbObjectId source = ids[i];
    if (acdbOpenObject(obj, source, AcDb::kForRead) != Acad::eOk) continue;
    // The clone goes to the same owner as its source, so it lands in the same block or space. The
    // source is closed again before cloning.
    AcDbObjectId owner = obj->ownerId();
    obj->close();
    // Entities are cloned one at a time with a fresh map, so one that can't be opened or cloned is
    // skipped and the rest are still copied.
    AcDbObjectIdArray one;
    one.append(source);
    AcDbIdMapping map;
    if (db->deepCloneObjects(one, owner, map) != Acad::eOk) continue;
    AcDbIdPair pair(source, AcDbObjectId(), false);
    // The map must show a real clone with a valid id; otherwise there is no copy to move.
    if (!map.compute(pair) || !pair.isCloned() || pair.value().isNull()) continue;
    AcDbEntity* copy = nullptr;
    if (acdbOpenObject(copy, pair.value(), AcDb::kForWrite) != Acad::eOk) continue;
    copy->transformBy(xform);
    copy->close();
  }
}

// Enter means 1. A number outside 1 to 32767, such as 0, is asked again at the prompt, but when
// the answers come from arguments the command is refused instead of asking in a loop.
int askCount(const ACHAR* prompt) {
  for (;;) {
    int n = 1;
    std::wstring kw;
    if (askInteger(prompt, nullptr, n, kw) == Got::Enter) return 1;
    if (n >= 1 && n <= 32767) return n;
    if (fromArguments()) throw HostRefused{};
    say(L"Requires an integer between 1 and 32767.");
  }
}

void rectangular(const AcDbObjectIdArray& ids) {
  const int rows = askCount(L"\nEnter the number of rows (---) <1>: ");
  const int columns = askCount(L"\nEnter the number of columns (|||) <1>: ");
  if (rows == 1 && columns == 1) {
    say(L"One-element array, nothing to do.");
    return;
  }
  std::wstring kw;
  // A direction with a single row or column isn't asked for and stays 0; its index never leaves 0
  // either.
  double dy = 0, dx = 0;
  if (rows > 1)
    askDistance(L"\nEnter the distance between rows or specify unit cell (---): ", nullptr, nullptr,
                dy, kw, RSG_NONULL);
  if (columns > 1)
    askDistance(L"\nSpecify the distance between columns (|||): ", nullptr, nullptr, dx, kw,
                RSG_NONULL);
  // Spacings are given along the UCS axes, while entities are moved in world coordinates.
  const AcGeVector3d across = toWorld(AcGeVector3d(dx, 0, 0));
  const AcGeVector3d up = toWorld(AcGeVector3d(0, dy, 0));
  // The source is the element at row 0, column 0, so 2 rows and 3 columns make 5 copies. The last
  // is moved by two column spacings and one row spacing.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (r || c) copyEach(ids, AcGeMatrix3d::translation(across * c + up * r));
}

void polar(const AcDbObjectIdArray& ids) {
  std::wstring kw;
  AcGePoint3d centre, base;
  bool hasBase = false;
  Got got = askPoint(L"\nSpecify center point of array or [Base]: ", nullptr, L"Base", centre, kw,
                     RSG_NONULL);
  if (got == Got::Keyword) {
    askPoint(L"\nSpecify base point of objects: ", nullptr, nullptr, base, kw, RSG_NONULL);
    hasBase = true;
    askPoint(L"\nSpecify center point of array: ", nullptr, nullptr, centre, kw, RSG_NONULL);
  }
  int items = 1;
  askInteger(L"\nEnter the number of items in the array: ", nullptr, items, kw, RSG_NONULL);
  double fill = kTurn;
  if (askAngle(L"\nSpecify the angle to fill (+=ccw, -=cw) <360>: ", &centre, nullptr, fill, kw) ==
      Got::Enter)
    fill = kTurn;
  got = askKeyword(L"\nRotate arrayed objects? [Yes/No] <Y>: ", L"Yes No", kw);
  // Only an explicit No turns rotation off; Enter keeps it on.
  const bool rotate = !(got == Got::Keyword && kw == L"No");
  // Also keeps the divisor items - 1 below from being zero.
  if (items < 2) {
    say(L"One-element array, nothing to do.");
    return;
  }
  // An angle of 0 counts as a full circle, like 360 in either direction.
  const bool full = std::fabs(fill) < 1e-9 || std::fabs(std::fabs(fill) - kTurn) < 1e-9;
  // In a full circle the last step would land on the source, so 4 items stand 90 degrees apart. In
  // a partial fill the last item sits at the end of the angle, so 4 items over 90 degrees stand 30
  // apart.
  const double step = full ? kTurn / items : fill / (items - 1);
  const AcGeVector3d axis = ucsAxisZ();
  const AcGePoint3d c = toWorld(centre);
  AcGePoint3d b = hasBase ? toWorld(base) : c;
  if (!hasBase) {
    // Without a base point the corner of the first entity's extents is carried round.
    AcDbEntity* e = nullptr;
    AcDbExtents ext;
    // There is at least one id, since arrayCommand returns on an empty selection.
    const AcDbObjectId first = ids[0];
    if (acdbOpenObject(e, first, AcDb::kForRead) == Acad::eOk) {
      if (e->getGeomExtents(ext) == Acad::eOk) b = ext.minPoint();
      e->close();
    }
  }
  // Starts at 1 because the source itself holds position 0.
  for (int k = 1; k < items; ++k) {
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(step * k, axis, c);
    // Without rotation a copy only moves as far as the base point does. With the centre at 0,0 and
    // the base at 10,0, a quarter turn takes the base to 0,10, so the copy shifts by -10,10 and
    // keeps its direction.
    copyEach(ids, rotate ? turn : AcGeMatrix3d::translation(turn * b - b));
  }
}

}  // namespace

void arrayCommand() {
  AcDbObjectIdArray ids = askObjects(nullptr);
  if (ids.isEmpty()) return;
  std::wstring kw;
  const Got got =
      askKeyword(L"\nEnter the type of array [Rectangular/Polar] <R>: ", L"Rectangular Polar", kw);
  // Enter falls through to the rectangular array, the default shown in the prompt.
  if (got == Got::Keyword && kw == L"Polar")
    polar(ids);
  else
    rectangular(ids);
}

}  // namespace kved::host
