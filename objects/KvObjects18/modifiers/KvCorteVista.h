#pragma once
// The straight cut of a view outline: everything on the side point's side of the segment
// p1-p2 goes, crossing edges are trimmed and the cut is closed along the segment.
#include "KvObjects18/KvObjectsExport.h"
#include "ge/AcGePoint3d.h"
#include "object/KvObject.h"

// A cut changes the member's length, which the visual limits are fractions of: the member
// saves their drawing points before the outline changes and sets them again afterwards, so
// that the break symbols stay where they were drawn.
struct KvCutLimitKeeper {
  virtual ~KvCutLimitKeeper() = default;
  virtual void save(const KvObject& obj) = 0;
  virtual void restore(KvObject& obj) = 0;
};

// Cuts the vertex list of the view; moveEnds also trims the member axis and moves the member's
// start and end points to it. The closing edges carry planeIndex (-1: no stored plane).
// eNotApplicable in a section view (nothing changed) and when the segment touches no edge
// (edges wholly on the cut side are removed all the same). a is not used. From inside a
// member function call these with :: (the member's own names hide them).
KVOBJECTS18_API Acad::ErrorStatus CorteVista(KvObject& obj, AcGePoint3d& p1, AcGePoint3d& p2,
                                             AcGePoint3d& p3, KvObject::KvVistas view, int a,
                                             int moveEnds, int planeIndex,
                                             KvCutLimitKeeper* limits = nullptr);
KVOBJECTS18_API Acad::ErrorStatus CorteVista(KvObject& obj, AcGePoint3d& p1, AcGePoint3d& p2,
                                             AcGePoint3d& p3, KvObject::KvVistas view, int a,
                                             int moveEnds);
// Trims the edges crossing p-q at the segment and adds p-q as one edge; nothing is regenerated
// and the length is not recomputed. Always eOk.
KVOBJECTS18_API Acad::ErrorStatus CorteArestaVista(KvObject& obj, AcGePoint3d& p, AcGePoint3d& q,
                                                   AcGePoint3d& side, KvObject::KvVistas view,
                                                   int a, int moveEnds);
