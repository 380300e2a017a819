#pragma once
// The fillet weld callout of the beam sheet and the column faces: arrow and leader up to a
// knee, a horizontal reference line with a tail fork, the fillet triangle under it (and over it
// for both sides), the weld-all-around circle at the knee and the leg size.
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGePoint3d.h"

// Option codes looked up by value.
constexpr int kSoldaContorno = 1;   // weld all around: the circle at the knee
constexpr int kSoldaDoisLados = 3;  // both sides: the triangle mirrored above the line too

// side +1 puts the leader up and to the right, -1 mirrors it to the left. layer null leaves
// the entities on the current layer. The circle never takes the layer argument.
void DrawWeldSymbol(AcGePoint3d point, int size, double scale, const wchar_t* layer,
                    const AcGeIntArray& options, int side);
// The same, appending the ids of what was drawn (circle, leader, tail, fillet, text) to ids.
// A part the drawing refuses is left out and its id is not appended.
void DrawWeldSymbol(AcGePoint3d point, int size, double scale, const wchar_t* layer,
                    const AcGeIntArray& options, AcDbObjectIdArray& ids, int side);
