#pragma once
// The dimension scale every annotation is sized by, and dimension styles: the child style of
// a style family for a kind of dimension, and an MText dressed like a style's text.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"

class AcDbMText;

// scale itself when it is not 0. A DIMSCALE of 0 scales to the viewport: the current layout
// viewport's model units per paper unit, or 1.0 where there is none (model space).
KVOBJECTS18_API double kvAdjustDimScale(double scale);
// The adjusted DIMSCALE of the working database; 1.0 without one.
KVOBJECTS18_API double GetScale();
// Fills the caller's node with GetScale() as an RTREAL (its next node null): RTNORM, or
// RTERROR with the node untouched when it is null or there is no working database.
KVOBJECTS18_API int curDimScale(resbuf* rb);
// The DIMSCALE of a dimension style, adjusted when adjust is non-zero; 1.0 when the record
// does not open as a dimension style.
KVOBJECTS18_API double getDimscale(AcDbObjectId style, int adjust);
// The child of a dimension style family for a kind of dimension (7: leaders), named
// "<style>$<kind>". A style already named like a child is its own child. eNullObjectId for a
// null style; the lookup's status (child untouched) when the family has no such child.
KVOBJECTS18_API Acad::ErrorStatus kvDimStyleToFamily(const AcDbObjectId& style, AcDbObjectId& child,
                                                     int kind);
// Text style, height (DIMTXT by the adjusted DIMSCALE) and colour (DIMCLRT) of a style.
KVOBJECTS18_API Acad::ErrorStatus kvSetTextFromDimStyle(const AcDbObjectId& style,
                                                        AcDbMText* mtext);
