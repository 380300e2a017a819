#pragma once
// The plan boxes the entities of a database were last drawn within, kept so that a pick need
// draw only the entities whose box comes near it. The database forgets an entity's box when
// the entity changes, and all of them when any other object changes (a block, a style, a
// layer, an entity of a block or of another entity): those change how entities draw.
#include "db/AcDbObjectId.h"
#include "db/DbExport.h"

namespace kvdb {

struct DrawnBox {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  bool empty = true;       // draws nothing
  bool unbounded = false;  // draws an xline or a ray
  void add(double x, double y) {
    if (empty) {
      minX = maxX = x;
      minY = maxY = y;
      empty = false;
      return;
    }
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
  // Whether something drawn within the box may lie within reach of the point.
  bool near(double x, double y, double reach) const {
    if (unbounded) return true;
    return !empty && x >= minX - reach && x <= maxX + reach && y >= minY - reach &&
           y <= maxY + reach;
  }
};

// The box kept for the entity; false when none is kept.
KVDB_API bool drawnBox(const AcDbObjectId& id, DrawnBox& box);
KVDB_API void keepDrawnBox(const AcDbObjectId& id, const DrawnBox& box);

}  // namespace kvdb
