#pragma once
// Dimensions: the base with text position, text override, style and normal, and the
// rotated, aligned and ordinate kinds with their defining points. The measurement is
// computed from the points; the shown text is the override with "<>" (or an empty
// override) standing for the measurement, formatted as the platform does with the values the
// dimension is drawn with (db/DimensionText.h); an override of one space shows nothing.
//
// Each dimension in a database has an anonymous block "*D<n>" of what it shows, laid out from
// the values it is drawn with: extension and dimension lines, arrowheads or ticks, a leader
// where the text moved away with one, and an MText of its shown text (middle centre, at
// DIMTXT x DIMSCALE) last. Its pictures, extents, explode, intersections and snaps are that
// block's entities. The block is made again whenever the dimension is closed after a change
// (its points, text, style or overrides, a transform, a list given to acdbEntMod); a copy
// gets a block of its own. Values that differ from the style's are the dimension's
// overrides, kept as its "ACAD" extended data ("DSTYLE", then pairs of the variable's group
// code and value between braces).
#include "db/EntityProtocol.h"

class AcDbDimStyleTableRecord;
namespace kvdb {
struct DimensionGeometry;
}

class KVDB_API AcDbDimension : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDimension);
  ~AcDbDimension() override;

  // The text's middle: where the user put it (setTextPosition), else where the block's layout
  // placed it when the block was last made.
  AcGePoint3d textPosition() const;
  Acad::ErrorStatus setTextPosition(const AcGePoint3d& position);
  bool isUsingDefaultTextPosition() const;
  Acad::ErrorStatus useDefaultTextPosition();
  // A new copy the caller frees with acutDelString; "" shows the measurement.
  ACHAR* dimensionText() const;
  Acad::ErrorStatus setDimensionText(const ACHAR* text);
  double textRotation() const;
  Acad::ErrorStatus setTextRotation(double rotation);
  AcDbObjectId dimensionStyle() const;
  Acad::ErrorStatus setDimensionStyle(AcDbObjectId style);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  virtual Acad::ErrorStatus measurement(double& value) const = 0;
  // The text the dimension shows.
  AcString formattedMeasurement() const;

  // The block of the dimension's graphics; null until the dimension is first closed in a
  // database.
  AcDbObjectId dimBlockId() const;
  // Makes the block again now (open for write, in a database); forceUpdate false makes it
  // only when the dimension changed since it was last made.
  Acad::ErrorStatus recomputeDimBlock(bool forceUpdate = true);
  // The record's values become the dimension's: where they differ from its style's they are
  // kept as overrides. A null record drops the overrides; an id is the record it names.
  Acad::ErrorStatus setDimstyleData(AcDbDimStyleTableRecord* pNewData);
  Acad::ErrorStatus setDimstyleData(AcDbObjectId newDataId);
  // A new record, in no database, of the values the dimension is drawn with (its style's
  // with its overrides over them); the caller deletes it.
  Acad::ErrorStatus getDimstyleData(AcDbDimStyleTableRecord*& pRecord) const;

  void subSetDatabaseDefaults(AcDbDatabase* pDb) override;

 protected:
  AcDbDimension();
  // The kind's points and directions, for the layout of what it shows.
  virtual void graphics(kvdb::DimensionGeometry& geometry) const = 0;

  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                     Adesk::GsMarker otherGsMarker = 0) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker = 0,
                                     Adesk::GsMarker otherGsMarker = 0) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  void subList() const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* pWd) override;
  // The defining points, for transforms.
  virtual void transformPoints(const AcGeMatrix3d& xform) = 0;
  Acad::ErrorStatus subClose() override;
  // After the kind's fields are read: a copy or clone leaves its source's block alone.
  void fieldsFiled(const AcDbDwgFiler* filer);

  friend struct DimensionFields;
  friend struct DimensionBlock;
  AcGePoint3d m_textPosition;
  bool m_userTextPosition = false;
  AcString m_text;
  double m_textRotation = 0.0;
  AcDbHardPointerId m_style;
  AcGeVector3d m_normal{0, 0, 1};
  AcDbHardPointerId m_block;
  bool m_blockStale = true;  // changed since the block was made
  // What other programs give a dimension's text and its copies, kept as read and written back
  // (the host places its text by its own rule): the attachment of the text at its point (5
  // middle centre), its line spacing style (1 at least, 2 exact) and factor, the direction
  // taken as horizontal, and the insertion point of baseline and continued copies.
  Adesk::Int16 m_attachment = 5;
  Adesk::Int16 m_lineSpacingStyle = 1;
  double m_lineSpacingFactor = 1.0;
  double m_horizontalRotation = 0.0;
  AcGePoint3d m_cloneInsertion;
};

namespace kvdb {
// The values the dimension is drawn with: its style's (its kind's child style when it has
// one) with its overrides over them.
KVDB_API void dimensionStyleValues(const AcDbDimension* dim, AcDbDimStyleTableRecord& out);
// Overrides that make the dimension's values those of values, where they differ from base
// (the style's own record while its values are changed in place); null values drops them.
// A reference (text style, arrow block) is kept as its handle, "0" for none (closed filled).
// The dimension is open for write.
KVDB_API Acad::ErrorStatus setDimensionOverrides(AcDbDimension* dim,
                                                 const AcDbDimStyleTableRecord* values,
                                                 const AcDbDimStyleTableRecord* base);
// The entity's overrides ("ACAD" DSTYLE extended data, as a dimension's) over values: a
// leader's are read so too.
void applyDimensionOverrides(const AcDbEntity* entity, AcDbDimStyleTableRecord& values);
// A list was applied to the entity (acdbEntMod, acdbEntMake): a dimension's block is stale.
void dimensionListApplied(AcDbEntity* entity);
}  // namespace kvdb

// Aligned: the distance between the two extension line points.
class KVDB_API AcDbAlignedDimension : public AcDbDimension {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAlignedDimension);
  AcDbAlignedDimension();
  AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                       const AcGePoint3d& dimLinePoint, const ACHAR* dimText = nullptr,
                       AcDbObjectId dimStyle = AcDbObjectId::kNull);
  ~AcDbAlignedDimension() override;

  AcGePoint3d xLine1Point() const;
  Acad::ErrorStatus setXLine1Point(const AcGePoint3d& point);
  AcGePoint3d xLine2Point() const;
  Acad::ErrorStatus setXLine2Point(const AcGePoint3d& point);
  AcGePoint3d dimLinePoint() const;
  Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& point);
  double oblique() const;
  Acad::ErrorStatus setOblique(double oblique);

  Acad::ErrorStatus measurement(double& value) const override;
  KVDB_ENTITY_FILING();

 protected:
  // The direction the distance is measured along.
  virtual AcGeVector3d measureDirection() const;
  void graphics(kvdb::DimensionGeometry& geometry) const override;
  void transformPoints(const AcGeMatrix3d& xform) override;

  friend struct AlignedFields;
  friend struct RotatedFields;
  friend struct DimensionBlock;
  AcGePoint3d m_xLine1;
  AcGePoint3d m_xLine2;
  AcGePoint3d m_dimLine;
  double m_oblique = 0.0;
};

// Rotated: the distance along the rotation angle (0 horizontal, pi/2 vertical).
class KVDB_API AcDbRotatedDimension : public AcDbAlignedDimension {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRotatedDimension);
  AcDbRotatedDimension();
  AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point,
                       const AcGePoint3d& xLine2Point, const AcGePoint3d& dimLinePoint,
                       const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
  ~AcDbRotatedDimension() override;

  double rotation() const;
  Acad::ErrorStatus setRotation(double rotation);
  KVDB_ENTITY_FILING();

 protected:
  AcGeVector3d measureDirection() const override;
  void transformPoints(const AcGeMatrix3d& xform) override;

  friend struct RotatedFields;
  double m_rotation = 0.0;
};

// Ordinate: the X or Y distance of the feature from the origin.
class KVDB_API AcDbOrdinateDimension : public AcDbDimension {
 public:
  ACRX_DECLARE_MEMBERS(AcDbOrdinateDimension);
  AcDbOrdinateDimension();
  AcDbOrdinateDimension(Adesk::Boolean useXAxis, const AcGePoint3d& definingPoint,
                        const AcGePoint3d& leaderEndPoint, const ACHAR* dimText = nullptr,
                        AcDbObjectId dimStyle = AcDbObjectId::kNull);
  ~AcDbOrdinateDimension() override;

  Adesk::Boolean isUsingXAxis() const;
  Adesk::Boolean isUsingYAxis() const;
  Acad::ErrorStatus useXAxis();
  Acad::ErrorStatus useYAxis();
  AcGePoint3d origin() const;
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  AcGePoint3d definingPoint() const;
  Acad::ErrorStatus setDefiningPoint(const AcGePoint3d& point);
  AcGePoint3d leaderEndPoint() const;
  Acad::ErrorStatus setLeaderEndPoint(const AcGePoint3d& point);

  Acad::ErrorStatus measurement(double& value) const override;
  KVDB_ENTITY_FILING();

 protected:
  void graphics(kvdb::DimensionGeometry& geometry) const override;
  void transformPoints(const AcGeMatrix3d& xform) override;

  friend struct OrdinateFields;
  friend struct DimensionFields;
  bool m_xAxis = true;
  AcGePoint3d m_origin;
  AcGePoint3d m_feature;
  AcGePoint3d m_leaderEnd;
};
