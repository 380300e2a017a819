#pragma once
// Numbers and angles as text and back, in the drawing's units, and the coordinate systems
// of the prompt interface (world, the current UCS, an entity's ECS, the display of a plan
// view). A unit or precision of -1 takes LUNITS / LUPREC (AUNITS / AUPREC for angles) of
// the working database.
#include <cstddef>

#include "db/AcDbDatabase.h"
#include "ge/AcGeMatrix3d.h"

// Linear units: 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional.
// The text is written into str, which holds at least size characters (the short form
// assumes the platform's customary 100). RTERROR for an unknown unit or a null buffer.
KVDB_API int acdbRToS(ads_real val, int unit, int prec, ACHAR* str, size_t size);
KVDB_API int acdbRToS(ads_real val, int unit, int prec, ACHAR* str);
// Frees a text the database handed out as a new copy (dimensionText ...) and nulls the
// pointer; a null pointer is left alone.
KVDB_API void acutDelString(ACHAR*& str);
// Angle units: 0 degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians, 4 surveyor's.
KVDB_API int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str, size_t size);
KVDB_API int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str);
// Text to a distance; a plain decimal number is taken in every unit. RTERROR, with *v
// untouched, for text that is not a distance.
KVDB_API int acdbDisToF(const ACHAR* str, int unit, ads_real* v);
// Text to an angle in radians in [0, 2pi).
KVDB_API int acdbAngToF(const ACHAR* str, int unit, ads_real* v);

// The common point of the lines from1-to1 and from2-to2; with teston, only within both
// segments. RTNONE when there is none (parallel, skew, or outside), RTERROR for null points.
KVDB_API int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2,
                        const ads_point to2, int teston, ads_point result);

// The current UCS of the database (the working one when null) as a UCS-to-world matrix.
KVDB_API Adesk::Boolean acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* pDb = nullptr);
// Points (or, with vec, vectors) between the world, the current UCS and an ECS.
KVDB_API Adesk::Boolean acdbWcs2Ucs(ads_point p, ads_point q, Adesk::Boolean vec);
KVDB_API Adesk::Boolean acdbUcs2Wcs(ads_point p, ads_point q, Adesk::Boolean vec);
KVDB_API Adesk::Boolean acdbWcs2Ecs(ads_point p, ads_point q, ads_point normal, Adesk::Boolean vec);
KVDB_API Adesk::Boolean acdbEcs2Wcs(ads_point p, ads_point q, ads_point normal, Adesk::Boolean vec);

namespace kvdb {

// The coordinate transformation of acedTrans. from and to are RTSHORT codes (0 world,
// 1 UCS, 2 display, 3 paper-space display; the display of the host is the plan view of
// the world), an RTENAME (the entity's ECS) or an RT3DPOINT (the ECS of that normal).
// disp treats pt as a displacement. RTNORM, or RTERROR for a code it does not know.
KVDB_API int transformPoint(const ads_point pt, const resbuf* from, const resbuf* to, int disp,
                            ads_point result, AcDbDatabase* db = nullptr);

}  // namespace kvdb
