#pragma once
// HATCH: a pattern (or a solid fill) inside loops of vertices with bulges, in the plane of
// its normal at its elevation. Loops may come from boundary entities (closed polylines,
// circles): the loop keeps their ids when the hatch is associative. evaluateHatch lays the
// pattern's lines out inside the outermost loop; solid fills need no lines. A user-defined
// pattern is lines at the pattern angle, the pattern space apart (crossed when double); the
// others are drawn as ANSI31 at their scale.
#include "db/EntityProtocol.h"
#include "ge/AcGeDoubleArray.h"
#include "ge/AcGePoint2dArray.h"

class KVDB_API AcDbHatch : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbHatch);
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchLoopType {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100,
  };

  AcDbHatch();
  ~AcDbHatch() override;

  HatchPatternType patternType() const;
  const ACHAR* patternName() const;
  // "SOLID" makes a solid fill.
  Acad::ErrorStatus setPattern(HatchPatternType patType, const ACHAR* patName);
  bool isSolidFill() const;
  double patternAngle() const;
  Acad::ErrorStatus setPatternAngle(double angle);
  double patternScale() const;
  Acad::ErrorStatus setPatternScale(double scale);
  // A user-defined pattern's distance between its lines, and whether a second set of lines
  // crosses the first at a right angle.
  double patternSpace() const;
  Acad::ErrorStatus setPatternSpace(double space);
  bool patternDouble() const;
  Acad::ErrorStatus setPatternDouble(bool isDouble);
  HatchStyle hatchStyle() const;
  Acad::ErrorStatus setHatchStyle(HatchStyle style);
  bool associative() const;
  Acad::ErrorStatus setAssociative(bool isAssociative);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  int numLoops() const;
  // Vertices in the hatch's plane; bulges empty or one per vertex.
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                               const AcGeDoubleArray& bulges);
  // A loop from boundary entities (a closed polyline or a circle each); the ids are kept.
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds);
  Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                              AcGeDoubleArray& bulges) const;
  Acad::ErrorStatus getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& dbObjIds) const;
  Acad::ErrorStatus removeLoopAt(int loopIndex);

  // Lays out the pattern lines; eInvalidInput without loops.
  Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
  int numPatternDefinitions() const;
  // The line segments the pattern shows, after evaluateHatch.
  int numHatchLines() const;
  Acad::ErrorStatus getHatchLineDataAt(int index, AcGePoint2d& startPt, AcGePoint2d& endPt) const;
  double area() const;

  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct HatchFields;
  struct Loop {
    Adesk::Int32 type = kDefault;
    std::vector<AcGePoint2d> vertices;
    std::vector<double> bulges;
    std::vector<AcDbObjectId> sources;
  };
  AcGePoint3d toWorld(const AcGePoint2d& p) const;
  AcGePoint2d toPlane(const AcGePoint3d& p) const;

  std::wstring m_pattern = L"ANSI31";
  HatchPatternType m_patternType = kPreDefined;
  bool m_solid = false;
  double m_angle = 0.0;
  double m_scale = 1.0;
  double m_space = 1.0;
  bool m_double = false;
  HatchStyle m_style = kNormal;
  bool m_associative = false;
  double m_elevation = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
  std::vector<Loop> m_loops;
  // The pattern's definition as another program gave it, kept for its files.
  struct PatternLine {
    double angle = 0.0;
    double baseX = 0.0, baseY = 0.0, offsetX = 0.0, offsetY = 0.0;
    std::vector<double> dashes;
  };
  std::vector<PatternLine> m_patternLines;
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> m_lines;  // evaluated, not filed
};
