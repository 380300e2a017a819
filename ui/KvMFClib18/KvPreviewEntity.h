#pragma once
// What reaches the preview's world draw for one entity: lines, circles, arcs, texts and points
// from their own properties, block references expanded into their contents, rotated
// dimensions through a simplified substitute, other dimensions nothing, and every other
// entity its own drawing. Also where the preview puts a rotated dimension's line: outside the
// rest of the picture.
#include "KvMFClib18/KvMFClibExport.h"
#include "KvMFClib18/KvPreviewDraw.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDimension.h"
#include "db/AcDbEntity.h"

class KvWorldDraw;

KVMFCLIB18_API void previewDrawEntity(AcDbEntity* entity, KvWorldDraw& worldDraw);
KVMFCLIB18_API void previewDrawBlockReference(AcDbBlockReference* reference,
                                              KvWorldDraw& worldDraw);

// A rotated dimension drawn the preview's way: extension lines, dimension line, oblique ticks
// and the text on the outer side. A temporary, made on the stack for one drawing or one
// extents query.
class KVMFCLIB18_API RotatedDimensionWrapper : public AcDbRotatedDimension {
 public:
  explicit RotatedDimensionWrapper(const AcDbDimension* dimension);

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
};

// Where the two extension lines meet the dimension line; 1 when both were found.
KVMFCLIB18_API int dimLineEndPoints(const AcDbRotatedDimension* dimension, AcGePoint3d& e1,
                                    AcGePoint3d& e2);
// The dimension line point 30 (n + 1) units beyond the side of the box nearer to A and B.
KVMFCLIB18_API AcGePoint3d dimLinePointOutside(const AcGePoint3d& a, const AcGePoint3d& b,
                                               bool vertical, const AcDbExtents& box, int n);
// Moves the dimension's line outside the box; answers 1.
KVMFCLIB18_API int fitDimLineOutside(AcDbRotatedDimension* dimension, const AcDbExtents& box);
