#pragma once
// Annotations that follow the user's dimension style: a leader with a text at its end, and
// a hole callout (a leader to the number of holes, a diamond round the number and a
// diameter sign above it). Everything is sized by the style and its adjusted dimension
// scale. pts holds at least one point: the first is the arrow, the last where the
// annotation sits. A null dimStyle is the drawing's current style; a null layer leaves the
// entities on the current layer. The ids of what was created are appended to ids so that
// the caller can group or link them.
//
// A style that cannot be found or opened ends a builder before anything is created, with
// that status; eInvalidInput without points. When an entity cannot be added to the drawing
// the builder deletes it and stops with eNotApplicable; what it added before stays, its ids
// in ids.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"

// Appends the text and the leader, in that order; textPoint is the text's location.
KVOBJECTS18_API Acad::ErrorStatus CriaLeader(const AcGePoint3dArray& pts, const wchar_t* text,
                                             const wchar_t* dimStyle, AcDbObjectIdArray& ids,
                                             const wchar_t* layer, AcGePoint3d& textPoint);
KVOBJECTS18_API Acad::ErrorStatus CriaLeader(const AcGePoint3dArray& pts, const wchar_t* text,
                                             const wchar_t* dimStyle, const wchar_t* layer,
                                             AcGePoint3d& textPoint);
// Appends the number text, the leader, the diamond and the diameter sign, in that order;
// textPoint is the number's location.
KVOBJECTS18_API Acad::ErrorStatus CotaFuro(const AcGePoint3dArray& pts, int count,
                                           const wchar_t* dimStyle, AcDbObjectIdArray& ids,
                                           const wchar_t* layer, AcGePoint3d& textPoint);
KVOBJECTS18_API Acad::ErrorStatus CotaFuro(const AcGePoint3dArray& pts, int count,
                                           const wchar_t* dimStyle, const wchar_t* layer,
                                           AcGePoint3d& textPoint);

// The dimension style of that name in the working database (erased records not found), with
// the lookup's status; with a null name the current dimension style and eOk. eNoDatabase
// without a working database.
KVOBJECTS18_API Acad::ErrorStatus getDimStyleIdOrCurrent(AcDbObjectId& id, const wchar_t* name);
