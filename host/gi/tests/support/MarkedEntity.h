#pragma once
// An entity of a class of its own that draws kvtest::drawMarked (DXF name "MARKEDENTITY"), for
// the tests that pick, select and picture drawings.
#include "db/AcDbEntity.h"
#include "gi/tests/support/MarkedDrawing.h"

class MarkedEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(MarkedEntity);

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override {
    kvtest::drawMarked(wd);
    return Adesk::kTrue;
  }
};
