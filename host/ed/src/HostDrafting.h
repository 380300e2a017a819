#pragma once
// What the drawing commands share: appending to the current space, and where the last line
// or arc ended, for a LINE or ARC that goes on from it.
#include <string>
#include <vector>

#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbBlockReference;
class AcDbDatabase;

namespace kved::host {

// Appends the entity with the drawing's current properties and closes it; refused (and the
// entity deleted) when the space cannot take it.
AcDbObjectId appendToCurrentSpace(AcDbEntity* ent);

// The end of the last line or arc drawn in db (world), and the direction it went on in.
void noteCurveEnd(AcDbDatabase* db, const AcGePoint3d& end, const AcGeVector3d& direction);
// False when no line or arc was drawn in db.
bool lastCurveEnd(AcDbDatabase* db, AcGePoint3d& end, AcGeVector3d& direction);

// A leader through the points (current UCS) and, with a note, an MTEXT of it at the last point
// at DIMTXT x DIMSCALE, attached to the leader.
void appendLeader(AcDbDatabase* db, const std::vector<AcGePoint3d>& points,
                  const std::wstring* note);

// LASTPOINT, in the current UCS.
void setLastPoint(const AcGePoint3d& ucsPoint);

// INSERT's attributes: the values of the block's attribute definitions that ask for one, in
// their order (asked on the command line, or their defaults while ATTREQ is 0); then the
// attributes made from them on the reference (in the database, open for write).
std::vector<std::wstring> askAttributeValues(const AcDbObjectId& blockId);
void attachAttributes(AcDbBlockReference* ref, const AcDbObjectId& blockId,
                      const std::vector<std::wstring>& values);

}  // namespace kved::host
