/*
 * An entity's own drawing code ends up painting on a Windows device context. The owner of a
 * KvWorldDraw first calls setDevice on its previewGeometry, since the device pointer starts null,
 * and then hands the KvWorldDraw to the entity. The entity sets traits and calls primitives
 * through the two accessors, and both lead into the same KvWorldGeometry, so a trait affects the
 * primitives that come after it. The base classes give fixed answers about regeneration, plotting
 * and transforms, while KvWorldGeometry holds the device, the drawing objects selected into it and
 * the transform.
 */
#pragma once
// The preview's own drawing context: a world draw whose geometry turns primitives into device
// context calls through a fixed world-to-screen transform, with pen, brush and font made from
// the current traits. Circles, arcs, polylines, polygons, text and light-weight polylines are
// drawn; everything else is accepted and left out, so that an entity drawing itself into the
// preview never fails.
#include "KvMFClib18/KvMFClibExport.h"
#include "gi/AcGi.h"
#include "mfc/afxwin.h"

// Only colour, layer, linetype and fill type are remembered; the other setters drop their value
// and the matching getters return constants. Code that sets a line weight or thickness and reads
// it back therefore does not get its own value.
class KVMFCLIB18_API KvSubEntityTraits : public AcGiSubEntityTraits {
 public:
  KvSubEntityTraits();

  void setColor(const Adesk::UInt16 color) override { m_color = color; }
  // A true colour is dropped without touching m_color: after setColor(1) and then a setTrueColor
  // call, color() still returns 1.
  void setTrueColor(const AcCmEntityColor&) override {}
  void setLayer(const AcDbObjectId layerId) override { m_layerId = layerId; }
  void setLineType(const AcDbObjectId linetypeId) override { m_linetypeId = linetypeId; }
  void setSelectionMarker(const Adesk::LongPtr) override {}
  void setFillType(const AcGiFillType fillType) override { m_fillType = fillType; }
  void setLineWeight(const AcDb::LineWeight) override {}
  void setLineTypeScale(double) override {}
  void setThickness(double) override {}
  void setVisualStyle(const AcDbObjectId) override {}
  void setMaterial(const AcDbObjectId) override {}

  Adesk::UInt16 color() const override { return m_color; }
  AcCmEntityColor trueColor() const override { return AcCmEntityColor(0, 0, 0); }
  // A null layer is layer "0", a null linetype "BYLAYER", of the working database.
  AcDbObjectId layerId() const override;
  AcDbObjectId lineTypeId() const override;
  AcGiFillType fillType() const override { return static_cast<AcGiFillType>(m_fillType); }
  AcDb::LineWeight lineWeight() const override { return AcDb::kLnWtByLayer; }
  double lineTypeScale() const override { return 1.0; }
  double thickness() const override { return 1.0; }
  AcDbObjectId visualStyle() const override { return AcDbObjectId::kNull; }
  AcDbObjectId materialId() const override { return AcDbObjectId::kNull; }

 private:
  // Index 256 is ByLayer in AutoCAD's colour numbering, so an entity that sets no colour asks for
  // that of its layer.
  Adesk::UInt16 m_color = 256;
  AcDbObjectId m_linetypeId;
  // Kept as an int and cast back in fillType(); the cast is sound because only AcGiFillType values
  // are stored here.
  int m_fillType = kAcGiFillNever;
  // Null until setLayer is called, which layerId() takes as the default; setting a null id returns
  // to that default.
  AcDbObjectId m_layerId;
};

// The context has no link to the geometry or its traits, so its answers stay the same whatever the
// entity has set.
class KVMFCLIB18_API KvPreviewContext : public AcGiContext {
 public:
  Adesk::Boolean isPsOut() const override { return Adesk::kFalse; }
  Adesk::Boolean isPlotGeneration() const override { return Adesk::kFalse; }
  AcDbDatabase* database() const override;
  bool isBoundaryClipping() const override { return false; }
  void disableFastMoveDrag() const override {}
  bool isNesting() const override { return false; }
  AcCmEntityColor effectiveColor() const override { return AcCmEntityColor(); }
  AcDb::LineWeight byBlockLineWeight() const override { return AcDb::kLnWtByLayer; }
  AcDbObjectId byBlockLinetype() const override { return AcDbObjectId::kNull; }
  AcDbObjectId byBlockMaterial() const override { return AcDbObjectId::kNull; }
};

class KvWorldGeometry;

class KVMFCLIB18_API KvWorldGeometryBase : public AcGiWorldGeometry {
 public:
  virtual KvSubEntityTraits& traits() { return m_traits; }
  // Takes a hint and does nothing with it.
  virtual bool setHint(int) { return true; }

  // Model transforms are not applied: all geometry is taken as world coordinates.
  void getModelToWorldTransform(AcGeMatrix3d& m) const override { m.setToIdentity(); }
  void getWorldToModelTransform(AcGeMatrix3d& m) const override { m.setToIdentity(); }
  // No stack is kept, so a push changes neither the matrices reported above nor the points passed
  // later. A circle centred at (0,0,0) after a pushed move of (5,0,0) still arrives as (0,0,0); a
  // caller that needs the move must apply it to the points itself.
  Adesk::Boolean pushModelTransform(const AcGeVector3d&) override { return Adesk::kTrue; }
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d&) override { return Adesk::kTrue; }
  Adesk::Boolean popModelTransform() override { return Adesk::kTrue; }
  // A default AcGeMatrix3d is the identity, which agrees with getModelToWorldTransform; the same
  // holds for the scale and orientation pushes below.
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&) override {
    return AcGeMatrix3d();
  }
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&) override {
    return AcGeMatrix3d();
  }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) override {
    return AcGeMatrix3d();
  }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) override {
    return AcGeMatrix3d();
  }
  AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior) override {
    return AcGeMatrix3d();
  }
  void setExtents(AcGePoint3d*) const override {}

 protected:
  // Shared state between the entity and the primitives: KvWorldDraw hands out this object for
  // setting. The primitives are const and this member is not mutable, so drawing one leaves the
  // traits as they were for the next.
  KvSubEntityTraits m_traits;
};

class KVMFCLIB18_API KvWorldGeometry : public KvWorldGeometryBase {
 public:
  KvWorldGeometry() = default;
  ~KvWorldGeometry() override;
  // Pen, brush and font are held by raw pointer, and a member-wise copy would share them and the
  // saved device state between two objects, so copying is barred.
  KvWorldGeometry(const KvWorldGeometry&) = delete;
  KvWorldGeometry& operator=(const KvWorldGeometry&) = delete;

  // The context drawn on (not owned) and the world-to-screen transform.
  void setDevice(CDC* dc, const AcGeMatrix3d& xform);

  Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                        const AcGeVector3d& normal) const override;
  Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                        const AcGePoint3d& third) const override;
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius,
                             const AcGeVector3d& normal, const AcGeVector3d& startVector,
                             const double sweepAngle,
                             const AcGiArcType arcType = kAcGiArcSimple) const override;
  // False, drawing nothing, when start and end coincide.
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                             const AcGePoint3d& end,
                             const AcGiArcType arcType = kAcGiArcSimple) const override;
  Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                          const AcGeVector3d* pNormal = nullptr,
                          Adesk::LongPtr lBaseSubEntMarker = -1) const override;
  // Of the two polyline overloads, the one with a vertex array is the one that draws; a polyline
  // wrapped in an AcGiPolyline leaves no mark.
  Adesk::Boolean polyline(const AcGiPolyline&) const override { return Adesk::kTrue; }
  Adesk::Boolean polyPolyline(Adesk::UInt32, const AcGiPolyline*) const override {
    return Adesk::kTrue;
  }
  Adesk::Boolean polyPolygon(const Adesk::UInt32, const Adesk::UInt32*,
                             const AcGePoint3d*) const override {
    return Adesk::kTrue;
  }
  Adesk::Boolean polygon(const Adesk::UInt32 nbPoints,
                         const AcGePoint3d* pVertexList) const override;
  Adesk::Boolean mesh(const Adesk::UInt32, const Adesk::UInt32, const AcGePoint3d*,
                      const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                      const bool) const override {
    return Adesk::kTrue;
  }
  Adesk::Boolean shell(const Adesk::UInt32, const AcGePoint3d*, const Adesk::UInt32,
                       const Adesk::Int32*, const AcGiEdgeData*, const AcGiFaceData*,
                       const AcGiVertexData*, const struct resbuf*, const bool) const override {
    return Adesk::kTrue;
  }
  // This overload, with bare numbers and no AcGiTextStyle, draws nothing; text meant to show has
  // to come through the one below.
  Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, const double,
                      const double, const double, const ACHAR*) const override {
    return Adesk::kTrue;
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                      const AcGeVector3d& direction, const ACHAR* pMsg, const Adesk::Int32 length,
                      const Adesk::Boolean raw, const AcGiTextStyle& textStyle) const override;
  Adesk::Boolean xline(const AcGePoint3d&, const AcGePoint3d&) const override {
    return Adesk::kTrue;
  }
  Adesk::Boolean ray(const AcGePoint3d&, const AcGePoint3d&) const override { return Adesk::kTrue; }
  Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                       Adesk::UInt32 numSegs = 0) const override;
  // A nested drawable is not asked to draw itself, so the parts an entity delegates this way do
  // not appear.
  Adesk::Boolean draw(AcGiDrawable*) const override { return Adesk::kTrue; }
  Adesk::Boolean image(const AcGiImageBGRA32&, const AcGePoint3d&, const AcGeVector3d&,
                       const AcGeVector3d&) const override {
    return Adesk::kTrue;
  }
  Adesk::Boolean rowOfDots(int, const AcGePoint3d&, const AcGeVector3d&) const override {
    return Adesk::kTrue;
  }
  Adesk::Boolean ellipticalArc(const AcGePoint3d&, const AcGeVector3d&, double, double, double,
                               double, double, AcGiArcType) const override {
    return Adesk::kTrue;
  }
  // The boundary is not applied, so primitives between push and pop are drawn whole, in line with
  // isBoundaryClipping() answering false.
  Adesk::Boolean pushClipBoundary(AcGiClipBoundary*) override { return Adesk::kTrue; }
  void popClipBoundary() override {}

  // Dimension text: cyan, 12 points of "RomamS", always horizontal, aligned by the flags.
  virtual Adesk::Boolean alignedText(const AcGePoint3d& position, const AcGeVector3d& direction,
                                     const ACHAR* text, UINT textAlign) const;

 private:
  // CPoint holds whole numbers, so any fraction of a device unit is lost here; the scale from
  // drawing units to pixels has to be in the transform already.
  CPoint toDevice(const AcGePoint3d& p) const;
  COLORREF traitsColor() const;
  void applyTraitsPen() const;
  void replaceFont(CFont* font) const;
  void releaseDevice();

  // Null until setDevice. The saved objects below go back into this device, so it has to outlive
  // that step.
  CDC* m_dc = nullptr;
  // Replaced as drawing goes on, as the device needs new ones for each primitive.
  mutable CPen* m_pen = nullptr;
  mutable CBrush* m_brush = nullptr;
  mutable CFont* m_font = nullptr;
  // What the device held before the first of each, selected back at the end.
  mutable CPen* m_oldPen = nullptr;
  mutable CBrush* m_oldBrush = nullptr;
  mutable CFont* m_oldFont = nullptr;
  // Identity until setDevice replaces it.
  AcGeMatrix3d m_xform;
};

class KVMFCLIB18_API KvWorldDrawBase : public AcGiWorldDraw {
 public:
  virtual KvWorldGeometryBase& worldGeometry() = 0;

  AcGiRegenType regenType() const override { return kAcGiStandardDisplay; }
  Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
  Adesk::Boolean isDragging() const override { return Adesk::kFalse; }
  AcGiContext* context() override { return &m_context; }
  // The allowed gap between a curve and its chords, the same at every point and zoom. An entity
  // that splits a circle of radius 100 itself gets steps of 2*acos(1 - 1/100), about 0.283
  // radians, hence 23 chords.
  double deviation(const AcGiDeviationType, const AcGePoint3d&) const override { return 1.0; }
  Adesk::UInt32 numberOfIsolines() const override { return 1; }
  bool secondaryCall() const override { return false; }

 protected:
  KvPreviewContext m_context;
};

class KVMFCLIB18_API KvWorldDraw : public KvWorldDrawBase {
 public:
  KvWorldGeometryBase& worldGeometry() override { return m_geometry; }
  // Gives the concrete type, because setDevice and alignedText are declared on KvWorldGeometry and
  // cannot be reached through KvWorldGeometryBase.
  KvWorldGeometry& previewGeometry() { return m_geometry; }

  AcGiSubEntityTraits& subEntityTraits() const override { return m_geometry.traits(); }
  AcGiGeometry* rawGeometry() const override { return &m_geometry; }
  AcGiWorldGeometry& geometry() const override { return m_geometry; }

 private:
  // Mutable because the const accessors above must return non-const references to it. As it cannot
  // be copied, neither can a KvWorldDraw.
  mutable KvWorldGeometry m_geometry;
};
