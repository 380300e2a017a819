#pragma once
// The drawing interfaces: what an object draws itself through (worldDraw, viewportDraw) and
// the traits it draws with. All are abstract, so that a module can implement a drawing
// context of its own; the host's recorder (gi/GiRecorder.h) is one implementation.
//
// Geometry calls answer Adesk::kFalse when the primitive was taken and Adesk::kTrue when the
// drawing should stop (the regeneration was aborted).
#include "core/core.h"
#include "core/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint2dArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcCmEntityColor.h"
#include "gi/GiExport.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;
class AcDbPolyline;
class AcGiTextStyle;
class AcGiEdgeData;
class AcGiFaceData;
class AcGiVertexData;
class AcGiDrawable;

// A polyline given as one object: its points, and a normal when it lies in a plane.
class KVGI_API AcGiPolyline {
 public:
  AcGiPolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
               const AcGeVector3d* pNormal = nullptr, Adesk::LongPtr lBaseSubEntMarker = -1)
      : m_nbPoints(nbPoints),
        m_pVertexList(pVertexList),
        m_pNormal(pNormal),
        m_baseSubEntMarker(lBaseSubEntMarker) {}
  Adesk::UInt32 points() const { return m_nbPoints; }
  const AcGePoint3d* vertexList() const { return m_pVertexList; }
  const AcGeVector3d* normal() const { return m_pNormal; }
  Adesk::LongPtr baseSubEntMarker() const { return m_baseSubEntMarker; }

 private:
  Adesk::UInt32 m_nbPoints;
  const AcGePoint3d* m_pVertexList;
  const AcGeVector3d* m_pNormal;
  Adesk::LongPtr m_baseSubEntMarker;
};

// Pixels of an image, four bytes (blue, green, red, alpha) each, rows from the top.
struct AcGiPixelBGRA32 {
  Adesk::UInt8 b, g, r, a;
};
class KVGI_API AcGiImageBGRA32 {
 public:
  AcGiImageBGRA32() = default;
  AcGiImageBGRA32(Adesk::UInt32 width, Adesk::UInt32 height, AcGiPixelBGRA32* pixels)
      : m_width(width), m_height(height), m_pixels(pixels) {}
  Adesk::UInt32 width() const { return m_width; }
  Adesk::UInt32 height() const { return m_height; }
  AcGiPixelBGRA32* image() const { return m_pixels; }

 private:
  Adesk::UInt32 m_width = 0, m_height = 0;
  AcGiPixelBGRA32* m_pixels = nullptr;
};

// How a position, scale or orientation transform treats what follows.
enum AcGiPositionTransformBehavior {
  kAcGiWorldPosition = 0,
  kAcGiViewportPosition = 1,
  kAcGiScreenPosition = 2,
  kAcGiScreenLocalOriginPosition = 3,
  kAcGiWorldWithScreenOffsetPosition = 4,
};
enum AcGiScaleTransformBehavior {
  kAcGiWorldScale = 0,
  kAcGiViewportScale = 1,
  kAcGiScreenScale = 2,
  kAcGiViewportLocalOriginScale = 3,
  kAcGiScreenLocalOriginScale = 4,
};
enum AcGiOrientationTransformBehavior {
  kAcGiWorldOrientation = 0,
  kAcGiScreenOrientation = 1,
  kAcGiZAxisOrientation = 2,
};

enum AcGiRegenType {
  eAcGiRegenTypeInvalid = 0,
  kAcGiStandardDisplay = 2,
  kAcGiHideOrShadeCommand = 3,
  kAcGiRenderCommand = 4,
  kAcGiShadedDisplay = kAcGiRenderCommand,
  kAcGiForExplode = 5,
  kAcGiSaveWorldDrawForProxy = 6,
};

enum AcGiFillType {
  kAcGiFillAlways = 1,
  kAcGiFillNever = 2,
};

// How an arc is closed: not at all, by two radii to the centre, or by the chord.
enum AcGiArcType {
  kAcGiArcSimple = 0,
  kAcGiArcSector = 1,
  kAcGiArcChord = 2,
};

enum AcGiVisibility {
  kAcGiInvisible = 0,
  kAcGiVisible = 1,
  kAcGiSilhouette = 2,
};

enum AcGiOrientationType {
  kAcGiCounterClockwise = -1,
  kAcGiNoOrientation = 0,
  kAcGiClockwise = 1,
};

enum AcGiDeviationType {
  kAcGiMaxDevForCircle = 0,
  kAcGiMaxDevForCurve = 1,
  kAcGiMaxDevForBoundary = 2,
  kAcGiMaxDevForIsoline = 3,
  kAcGiMaxDevForFacet = 4,
};

// A clip boundary in the plane through m_ptPoint with normal m_vNormal; the points are in
// clip space (m_xToClipSpace maps model space onto it).
struct AcGiClipBoundary {
  AcGeVector3d m_vNormal;
  AcGePoint3d m_ptPoint;
  AcGePoint2dArray m_aptPoints;
  AcGeMatrix3d m_xToClipSpace;
  AcGeMatrix3d m_xInverseBlockRefXForm;
  Adesk::Boolean m_bClippingFront = Adesk::kFalse;
  Adesk::Boolean m_bClippingBack = Adesk::kFalse;
  double m_dFrontClipZ = 0.0;
  double m_dBackClipZ = 0.0;
  Adesk::Boolean m_bDrawBoundary = Adesk::kFalse;
};

// The traits of what is drawn next: every later primitive carries them until changed.
class KVGI_API AcGiSubEntityTraits : public AcRxObject {
 public:
  // Colour index: 0 by block, 256 by layer, 1..255 the colour table.
  virtual void setColor(const Adesk::UInt16 color) = 0;
  virtual void setTrueColor(const AcCmEntityColor& color) = 0;
  virtual void setLayer(const AcDbObjectId layerId) = 0;
  virtual void setLineType(const AcDbObjectId linetypeId) = 0;
  // The marker that picks of the following primitives answer.
  virtual void setSelectionMarker(const Adesk::LongPtr markerId) = 0;
  virtual void setFillType(const AcGiFillType fillType) = 0;
  virtual void setLineWeight(const AcDb::LineWeight lineWeight) = 0;
  virtual void setLineTypeScale(double scale = 1.0) = 0;
  virtual void setThickness(double thickness) = 0;
  virtual void setVisualStyle(const AcDbObjectId visualStyleId) = 0;
  virtual void setMaterial(const AcDbObjectId materialId) = 0;

  virtual Adesk::UInt16 color() const = 0;
  virtual AcCmEntityColor trueColor() const = 0;
  virtual AcDbObjectId layerId() const = 0;
  virtual AcDbObjectId lineTypeId() const = 0;
  virtual AcGiFillType fillType() const = 0;
  virtual AcDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;
  virtual AcDbObjectId visualStyle() const = 0;
  virtual AcDbObjectId materialId() const = 0;
};

// The traits an object sets for itself before it draws (setAttributes).
class KVGI_API AcGiDrawableTraits : public AcGiSubEntityTraits {};

// What the drawing is for.
class KVGI_API AcGiContext : public AcRxObject {
 public:
  virtual Adesk::Boolean isPsOut() const = 0;
  virtual Adesk::Boolean isPlotGeneration() const = 0;
  virtual AcDbDatabase* database() const = 0;
  virtual bool isBoundaryClipping() const = 0;
  // Asks that a drag move redraw the object rather than move its picture.
  virtual void disableFastMoveDrag() const = 0;
  // True while a nested object (inside a block) is being drawn.
  virtual bool isNesting() const = 0;
  // The colour and traits that by-block properties of what is drawn stand for.
  virtual AcCmEntityColor effectiveColor() const = 0;
  virtual AcDb::LineWeight byBlockLineWeight() const = 0;
  virtual AcDbObjectId byBlockLinetype() const = 0;
  virtual AcDbObjectId byBlockMaterial() const = 0;
};

// The primitives common to world and viewport drawing.
class KVGI_API AcGiGeometry : public AcRxObject {
 public:
  virtual void getModelToWorldTransform(AcGeMatrix3d& modelToWorld) const = 0;
  virtual void getWorldToModelTransform(AcGeMatrix3d& worldToModel) const = 0;

  // Later primitives are given in the frame pushed (composed with the ones below it).
  virtual Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) = 0;
  virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xform) = 0;
  virtual Adesk::Boolean popModelTransform() = 0;
  // Transforms pushed for what follows (text that keeps its size on screen and the like);
  // each answers the matrix it pushed, popped with popModelTransform.
  virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                             const AcGePoint3d& offset) = 0;
  virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                             const AcGePoint2d& offset) = 0;
  virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                          const AcGePoint3d& extents) = 0;
  virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                          const AcGePoint2d& extents) = 0;
  virtual AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) = 0;

  virtual Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                                const AcGeVector3d& normal) const = 0;
  virtual Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                const AcGePoint3d& third) const = 0;
  // Counter-clockwise about the normal from startVector through sweepAngle.
  virtual Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius,
                                     const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                     const double sweepAngle,
                                     const AcGiArcType arcType = kAcGiArcSimple) const = 0;
  virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                     const AcGePoint3d& end,
                                     const AcGiArcType arcType = kAcGiArcSimple) const = 0;
  virtual Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                  const AcGeVector3d* pNormal = nullptr,
                                  Adesk::LongPtr lBaseSubEntMarker = -1) const = 0;
  virtual Adesk::Boolean polyline(const AcGiPolyline& polylineObj) const = 0;
  // Several polylines: the vertex counts, one after the other in pVertexList.
  virtual Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines,
                                      const AcGiPolyline* pPolylines) const = 0;
  // Several polygons: the vertex counts, one after the other in pVertexList.
  virtual Adesk::Boolean polyPolygon(const Adesk::UInt32 numPolygonIndices,
                                     const Adesk::UInt32* numPolygonPositions,
                                     const AcGePoint3d* polygonPositions) const = 0;
  // A line through two world points, and single points: by default, polylines.
  virtual Adesk::Boolean worldLine(const AcGePoint3d pnts[2]) { return polyline(2, pnts); }
  virtual Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                   const AcGeVector3d* pNormal = nullptr,
                                   const Adesk::LongPtr* pSubEntMarkers = nullptr) const {
    Adesk::Boolean stop = Adesk::kFalse;
    for (Adesk::UInt32 i = 0; i < nbPoints && !stop; ++i)
      stop = polyline(1, pVertexList + i, pNormal, pSubEntMarkers ? pSubEntMarkers[i] : -1);
    return stop;
  }
  // A closed outline, filled when the fill type is kAcGiFillAlways.
  virtual Adesk::Boolean polygon(const Adesk::UInt32 nbPoints,
                                 const AcGePoint3d* pVertexList) const = 0;
  virtual Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                              const AcGePoint3d* pVertexList,
                              const AcGiEdgeData* pEdgeData = nullptr,
                              const AcGiFaceData* pFaceData = nullptr,
                              const AcGiVertexData* pVertexData = nullptr,
                              const bool bAutoGenerateNormals = true) const = 0;
  // Face list: a vertex count followed by that many vertex indices, for each face (a
  // negative count is a hole of the face before).
  virtual Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList,
                               const Adesk::UInt32 faceListSize, const Adesk::Int32* pFaceList,
                               const AcGiEdgeData* pEdgeData = nullptr,
                               const AcGiFaceData* pFaceData = nullptr,
                               const AcGiVertexData* pVertexData = nullptr,
                               const struct resbuf* pResBuf = nullptr,
                               const bool bAutoGenerateNormals = true) const = 0;
  // Text in the standard style: width is the width factor, oblique an angle in radians.
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                              const AcGeVector3d& direction, const double height,
                              const double width, const double oblique,
                              const ACHAR* pMsg) const = 0;
  // length -1: up to the terminating zero. Not raw: %% control codes are interpreted.
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                              const AcGeVector3d& direction, const ACHAR* pMsg,
                              const Adesk::Int32 length, const Adesk::Boolean raw,
                              const AcGiTextStyle& textStyle) const = 0;
  virtual Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const = 0;
  virtual Adesk::Boolean ray(const AcGePoint3d& origin, const AcGePoint3d& through) const = 0;
  // numSegs 0: every segment from fromIndex on.
  virtual Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                               Adesk::UInt32 numSegs = 0) const = 0;
  // Draws another object inside this drawing, under the current transform.
  virtual Adesk::Boolean draw(AcGiDrawable* pDrawable) const = 0;
  // An image on the parallelogram at position spanned by u (one pixel along a row) and v.
  virtual Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position,
                               const AcGeVector3d& u, const AcGeVector3d& v) const = 0;
  // count dots from start, step apart.
  virtual Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start,
                                   const AcGeVector3d& step) const = 0;
  // Angles in radians, counter-clockwise about the normal from the major axis (turned by
  // tilt from the plane's X axis).
  virtual Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                       double majorAxisLength, double minorAxisLength,
                                       double startDegreeInRads, double endDegreeInRads,
                                       double tiltDegreeInRads,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;

  virtual Adesk::Boolean pushClipBoundary(AcGiClipBoundary* pBoundary) = 0;
  virtual void popClipBoundary() = 0;
};

class KVGI_API AcGiWorldGeometry : public AcGiGeometry {
 public:
  // Extents an object declares for itself instead of those of what it draws (two corners).
  virtual void setExtents(AcGePoint3d* newExtents) const = 0;
};

class KVGI_API AcGiViewportGeometry : public AcGiGeometry {
 public:
  // Points in eye coordinates of the viewport, or in display (pixel) coordinates.
  virtual Adesk::Boolean polylineEye(const Adesk::UInt32 nbPoints,
                                     const AcGePoint3d* pPoints) const = 0;
  virtual Adesk::Boolean polygonEye(const Adesk::UInt32 nbPoints,
                                    const AcGePoint3d* pPoints) const = 0;
  virtual Adesk::Boolean polylineDc(const Adesk::UInt32 nbPoints,
                                    const AcGePoint3d* pPoints) const = 0;
  virtual Adesk::Boolean polygonDc(const Adesk::UInt32 nbPoints,
                                   const AcGePoint3d* pPoints) const = 0;
};

// The view a viewport drawing is for.
class KVGI_API AcGiViewport : public AcRxObject {
 public:
  virtual void getModelToEyeTransform(AcGeMatrix3d& xform) const = 0;
  virtual void getEyeToModelTransform(AcGeMatrix3d& xform) const = 0;
  virtual void getWorldToEyeTransform(AcGeMatrix3d& xform) const = 0;
  virtual void getEyeToWorldTransform(AcGeMatrix3d& xform) const = 0;
  virtual Adesk::Boolean isPerspective() const = 0;
  virtual Adesk::Boolean doPerspective(AcGePoint3d& point) const = 0;
  virtual Adesk::Boolean doInversePerspective(AcGePoint3d& point) const = 0;
  virtual void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldPoint, AcGePoint2d& pixelArea,
                                        bool includePerspective = true) const = 0;
  virtual void getCameraLocation(AcGePoint3d& location) const = 0;
  virtual void getCameraTarget(AcGePoint3d& target) const = 0;
  virtual void getCameraUpVector(AcGeVector3d& upVector) const = 0;
  virtual Adesk::ULongPtr viewportId() const = 0;
  virtual Adesk::Int16 acadWindowId() const = 0;
  virtual void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const = 0;
  virtual Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront,
                                                   Adesk::Boolean& clipBack, double& front,
                                                   double& back) const = 0;
  virtual double linetypeScaleMultiplier() const = 0;
  virtual double linetypeGenerationCriteria() const = 0;
  virtual Adesk::Boolean layerVisible(const AcDbObjectId& layerId) const = 0;
};

class KVGI_API AcGiCommonDraw : public AcRxObject {
 public:
  virtual AcGiRegenType regenType() const = 0;
  // True when the drawing should stop early (the user interrupted the regeneration).
  virtual Adesk::Boolean regenAbort() const = 0;
  virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
  virtual AcGiGeometry* rawGeometry() const = 0;
  virtual Adesk::Boolean isDragging() const = 0;
  virtual AcGiContext* context() = 0;
  // The largest distance a chord may stray from the curve it stands for.
  virtual double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const = 0;
  virtual Adesk::UInt32 numberOfIsolines() const = 0;
  // True when the object is drawn a second time for the same regeneration.
  virtual bool secondaryCall() const = 0;
};

class KVGI_API AcGiWorldDraw : public AcGiCommonDraw {
 public:
  virtual AcGiWorldGeometry& geometry() const = 0;
};

class KVGI_API AcGiViewportDraw : public AcGiCommonDraw {
 public:
  virtual AcGiViewportGeometry& geometry() const = 0;
  virtual AcGiViewport& viewport() const = 0;
  virtual Adesk::UInt32 sequenceNumber() const = 0;
  virtual Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const = 0;
  virtual AcDbObjectId viewportObjectId() const = 0;
};

// Anything that can draw itself: the base of every database object. Its runtime class lives
// in the graphics library (host_gi), which registers it when it loads.
class KVGI_API AcGiDrawable : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcGiDrawable);

  // Flags setAttributes answers.
  enum SetAttributesFlags {
    kDrawableNone = 0,
    kDrawableIsAnEntity = 1,
    kDrawableUsesNesting = 2,
    kDrawableIsCompoundObject = 4,
    kDrawableViewIndependentViewportDraw = 8,
    kDrawableIsInvisible = 16,
    kDrawableHasAttributes = 32,
    kDrawableRegenTypeDependantGeometry = 64,
    kDrawableIsDimension = kDrawableIsAnEntity | kDrawableIsCompoundObject | 128,
    kDrawableRegenDraw = 256,
  };

  // Sets the traits the object draws with; answers SetAttributesFlags.
  virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) = 0;
  // True when the drawing is complete; false asks for viewportDraw as well.
  virtual Adesk::Boolean worldDraw(AcGiWorldDraw* worldDraw) = 0;
  virtual void viewportDraw(AcGiViewportDraw* viewportDraw) = 0;
  virtual Adesk::Boolean isPersistent() const = 0;
  virtual AcDbObjectId id() const = 0;
};
