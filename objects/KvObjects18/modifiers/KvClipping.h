#pragma once
// Clipping of a view's vertex list by a planar polyline (points with bulges, open or closed)
// and a reference point: the pieces on the reference point's side are cut away, hidden or
// turned into hidden lines. Cut-outs, splits, visual limits and cropping all go through here.
#include "KvObjects18/KvObjectsExport.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "object/KvObject.h"
#include "types/KvObjectArray.h"
#include "types/KvVector.h"

// The engine's argument block, fields in call order.
struct RecKvVectorArrayArgs {
  KvObjectArray<KvVector>* list;
  const AcArray<AcGePoint2d>* points;
  const AcArray<double>* bulges;  // null: every segment straight
  AcGePoint2d ref;
  int onOutline;  // 1 keeps the pieces lying on the polyline itself (mode 0)
  KvObject::RecorteOutLinesOpts mode;
};
KVOBJECTS18_API void Reset_RecKvVectorArrayArgs(RecKvVectorArrayArgs& args);

// The engine: splits the pieces at the polyline, then acts on those on the reference point's
// side. Nothing happens without a list or points. Bulges missing at the end of the list count
// as 0.
KVOBJECTS18_API void RecorteKvVectorArray(RecKvVectorArrayArgs& args);
KVOBJECTS18_API void RecorteKvVectorArray(KvObjectArray<KvVector>& list,
                                          const AcArray<AcGePoint2d>& points,
                                          const AcArray<double>& bulges, const AcGePoint2d& ref,
                                          int onOutline, KvObject::RecorteOutLinesOpts mode);
// Mode 0 (cut away).
KVOBJECTS18_API void RecorteKvVectorArray(KvObjectArray<KvVector>& list,
                                          const AcArray<AcGePoint2d>& points,
                                          const AcArray<double>& bulges, const AcGePoint2d& ref,
                                          int onOutline);
// onOutline 0, mode 1 (hide).
KVOBJECTS18_API void RecHideKvVectorArray(KvObjectArray<KvVector>& list,
                                          const AcArray<AcGePoint2d>& points,
                                          const AcArray<double>& bulges, const AcGePoint2d& ref);

// Clips the member's current side view. An open polyline is carried across the whole member
// first. In mode 0 the polyline's pieces inside the member's closed contours become new
// edges at the front of the list (newVectors, when given, gets pointers to them). eNotApplicable,
// nothing changed, outside side views or for a reference point on the polyline. From inside a
// member function call these with :: (the member's own names hide them).
KVOBJECTS18_API Acad::ErrorStatus RecorteVisual(KvObject& obj, const AcArray<AcGePoint2d>& points,
                                                const AcArray<double>& bulges, AcGePoint2d& ref,
                                                int updateAxis, KvObject::RecorteOutLinesOpts mode,
                                                AcArray<void*>* newVectors);
KVOBJECTS18_API Acad::ErrorStatus RecorteVisual(KvObject& obj, const AcArray<AcGePoint2d>& points,
                                                const AcArray<double>& bulges, AcGePoint2d& ref,
                                                int updateAxis, AcArray<void*>* newVectors);
KVOBJECTS18_API Acad::ErrorStatus RecHideVisual(KvObject& obj, const AcArray<AcGePoint2d>& points,
                                                const AcArray<double>& bulges, AcGePoint2d& ref);
