/*
 * Checks the four pointers, then leaves the point transformation to the database layer.
 */
#include "ed/Coordinates.h"

#include "db/Conversions.h"

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp,
              ads_point result) {
  if (!pt || !from || !to || !result) return RTERROR;
  return kvdb::transformPoint(pt, from, to, disp, result);
}
