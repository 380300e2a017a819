#pragma once
// Arrowheads of dimensions and leaders: the standard kinds by the names the DIMBLK variables
// take, their blocks (made in the drawing when first used), and the entities that draw one.
#include <memory>
#include <vector>

#include "db/AcCmColor.h"
#include "db/AcDbEntity.h"
#include "db/DbExport.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbDatabase;

namespace kvdb {

// Whether a DIMBLK-style name is closed filled, the default: "" or ".".
KVDB_API bool isClosedFilledArrow(const ACHAR* name);

// The block a DIMBLK-style name stands for in db: a standard kind's block ("_ARCHTICK",
// "_OBLIQUE" ..., with or without the underscore, in any case), made when create is true and
// the drawing lacks it; a user block by its name. Null for closed filled ("" or ".") and for
// a name the drawing has no block of (and no standard kind, or create false).
KVDB_API AcDbObjectId arrowBlock(AcDbDatabase* db, const ACHAR* name, bool create);

// The name the DIMBLK variables show for a block: "" for null (closed filled), a standard
// kind's block name less its underscore ("_ArchTick" shows "ArchTick"), a user block's name.
KVDB_API AcString arrowName(AcDbObjectId block);

// One arrowhead, its tip at tip, pointing along direction (a unit vector in the plane of
// normal), size its length (DIMASZ x DIMSCALE). Closed filled (a null block) is a SOLID; any
// other kind an INSERT of its block scaled by size and turned to direction; "_None" nothing.
// Appended to out, in color (the block's entities are by block).
KVDB_API void appendArrowhead(std::vector<std::unique_ptr<AcDbEntity>>& out, AcDbObjectId block,
                              const AcGePoint3d& tip, const AcGeVector3d& direction,
                              const AcGeVector3d& normal, double size, const AcCmColor& color);

// Where the line an arrowhead ends starts to show from its tip: size back from the tip for
// the kinds with a body along the line (their blocks draw the line's last stretch where it
// shows), the tip itself for closed filled, the strokes, the small dots, integral, none and
// user blocks.
KVDB_API AcGePoint3d arrowLineEnd(AcDbObjectId block, const AcGePoint3d& tip,
                                  const AcGeVector3d& direction, double size);

// An oblique tick (DIMTSZ > 0) across the line at at: a LINE from at - size x (direction +
// left) to at + size x (direction + left), left the normal crossed with direction; size is
// DIMTSZ x DIMSCALE.
KVDB_API void appendTick(std::vector<std::unique_ptr<AcDbEntity>>& out, const AcGePoint3d& at,
                         const AcGeVector3d& direction, const AcGeVector3d& normal, double size,
                         const AcCmColor& color);

}  // namespace kvdb
