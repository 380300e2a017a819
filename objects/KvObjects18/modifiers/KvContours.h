#pragma once
// Closed loops of a view's cut edges, their point-and-bulge outlines, and a point outside or
// inside such an outline (the side point of a cut, the inside point of a clipping).
#include "KvObjects18/KvObjectsExport.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "types/KvObjectArray.h"
#include "types/KvVector.h"

class KvObject;

// Chains the vectors whose tipo is 2 into closed loops (ends linked within 1e-6; a vector is
// reversed to link) and appends each loop as a new heap list the caller frees
// (FreeContornos). Chains that do not close are dropped. 1 when a loop was appended, else 0.
KVOBJECTS18_API int Contornos(const KvObjectArray<KvVector>& list, AcArray<void*>& contornos);
// The same on the vertex list of the member's current view.
KVOBJECTS18_API int Contornos(const KvObject& obj, AcArray<void*>& contornos);

// Appends the outline of a loop: its first start point, then each end point with the bulge of
// the piece (arcs of kind 3 only, negative clockwise), and a last bulge 0. Nothing is cleared.
KVOBJECTS18_API void pontosDeCortePorContorno(const KvObjectArray<KvVector>& contorno,
                                              AcArray<AcGePoint2d>& points,
                                              AcArray<double>& bulges);

// A point outside (inside) the outline, found on the line through the middles of two
// consecutive chords. 1 and the point when one was found; 0, result untouched, otherwise.
KVOBJECTS18_API int pointOutsideBorders(const AcArray<AcGePoint2d>& points,
                                        const AcArray<double>& bulges, AcGePoint2d& result);
KVOBJECTS18_API int pointInsideBorders(const AcArray<AcGePoint2d>& points,
                                       const AcArray<double>& bulges, AcGePoint2d& result);
