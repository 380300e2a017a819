// The recording drawing context. Every geometry call becomes a primitive in world
// coordinates; a call with nothing to draw (no points, a zero direction) records nothing.
#include "gi/GiRecorder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gi/AcGiTextStyle.h"

namespace kvgi {

namespace {

// One reader shared by every Recorder in the process. While it is null, pline() records nothing.
PlineReader g_plineReader = nullptr;

// A full turn in radians: the sweep of whole circles, the cap on arc sweeps and the step used to
// unwrap elliptical sweeps.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// False as soon as one coordinate is NaN or infinite; addArc uses it to refuse such centers.
bool finite(const AcGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The circle through three points: false when they are on one line.
bool circleThrough(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                   AcGePoint3d& center, AcGeVector3d& normal) {
  // Both edges are taken from p3, so the center comes out as an offset from p3. For (1,0,0),
  // (0,1,0), (-1,0,0): a = (2,0,0), b = (1,1,0), axb = (0,0,2) and d = 4.
  const AcGeVector3d a = p1 - p3, b = p2 - p3;
  const AcGeVector3d axb = a.crossProduct(b);
  const double d = axb.lengthSqrd();
  const double scale = a.lengthSqrd() * b.lengthSqrd();
  // d equals |a|²|b|² times the squared sine of the angle between the edges, so the test is
  // relative to the size of the triangle: a sine of about 1e-12 or less counts as a line.
  // Coincident points give d = 0 and are refused too, which keeps the division below from being by
  // zero.
  if (d <= 1e-24 * (scale > 0 ? scale : 1.0) || d == 0.0) return false;
  // Continuing the example, b*4 - a*2 = (0,4,0), crossed with (0,0,2) gives (8,0,0). Divided by 2d
  // = 8 that is (1,0,0), and p3 plus it is the center (0,0,0).
  const AcGeVector3d num = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb);
  center = p3 + num / (2.0 * d);
  // Oriented so that going counter-clockwise about it meets p1, p2, p3 in that order. The
  // three-point arc relies on this to sweep through its middle point.
  normal = (p2 - p1).crossProduct(p3 - p1).normal();
  return true;
}

}  // namespace

// Replaces the reader for all recorders at once; null turns polyline objects off again.
void setPlineReader(PlineReader reader) { g_plineReader = reader; }

// ---- state --------------------------------------------------------------------------

class TraitsImpl;
class ContextImpl;
class ViewportImpl;
class WorldGeometryImpl;
class ViewportGeometryImpl;
class WorldDrawImpl;
class ViewportDrawImpl;

// Everything the drawing interfaces share. The Impl objects hold a reference back to this State
// and own none of the data, so a trait set through one interface is seen by all, and the State
// must stay at one address for as long as they live.
struct Recorder::State {
  explicit State(Record& r);
  ~State();

  // Held by reference: the record has to outlive the recorder that fills it.
  Record& record;
  Traits traits;
  Adesk::LongPtr marker = 0;
  AcDbObjectId owner;
  // Layer of the top-level object, taken in drawInside once its attributes are set; nested
  // drawables leave it alone.
  AcDbObjectId ownerLayer;
  // Id of the innermost object being drawn, while owner stays that of the top-level one.
  AcDbObjectId drawable;
  // Never empty: it starts with the identity and the pops stop above it, so xform() can take
  // back() unchecked. Each entry is already the full product, so a pop needs no recomputation.
  std::vector<AcGeMatrix3d> transforms{AcGeMatrix3d()};  // combined, innermost last
  // One level per enclosing drawer, each resolved against the level outside it when pushed. That
  // is why resolved() looks at the last entry only.
  std::vector<Traits> inherited;
  // Indices into record.clips, innermost last.
  std::vector<int> clips;  // -1 for a boundary that clips nothing
  AcDbObjectId layerZero, linetypeByLayer, linetypeByBlock;
  AcDbObjectId visualStyle, material;

  AcDbDatabase* database = nullptr;
  bool plotGeneration = false;
  bool psOut = false;
  AcGiRegenType regenType = kAcGiStandardDisplay;
  bool dragging = false;
  // While set, the geometry calls that would add a primitive return true and add nothing.
  bool abort = false;
  double deviation = 0.01;
  Adesk::UInt32 isolines = 4;

  std::unique_ptr<TraitsImpl> traitsImpl;
  std::unique_ptr<ContextImpl> contextImpl;
  std::unique_ptr<ViewportImpl> viewportImpl;
  std::unique_ptr<WorldGeometryImpl> worldGeometry;
  std::unique_ptr<ViewportGeometryImpl> viewportGeometry;
  std::unique_ptr<WorldDrawImpl> worldDraw;
  std::unique_ptr<ViewportDrawImpl> viewportDraw;

  // Refers into the vector, so the reference must not be kept across a push or a pop.
  const AcGeMatrix3d& xform() const { return transforms.back(); }

  // Replaces by-block values with those of the enclosing level and leaves the rest as they are.
  // Outside any level the traits pass through unchanged, by-block values included.
  Traits resolved(const Traits& t) const {
    Traits out = t;
    if (inherited.empty()) return out;
    const Traits& block = inherited.back();
    if (out.color.isByBlock()) out.color = block.color;
    // The null test matters: without it, while no special id is set, an object with a null layer
    // would match and take the block's layer. The linetype test below is guarded for the same
    // reason.
    if (!layerZero.isNull() && out.layer == layerZero) out.layer = block.layer;
    if (!linetypeByBlock.isNull() && out.linetype == linetypeByBlock) {
      out.linetype = block.linetype;
      // The scales multiply only when the linetype itself is inherited: an object at 0.5 in a
      // block at 2 is drawn at 1.
      out.linetypeScale *= block.linetypeScale;
    }
    if (out.lineWeight == AcDb::kLnWtByBlock) out.lineWeight = block.lineWeight;
    return out;
  }

  // Stamps a new primitive with the current state; the callers fill in the geometry. The list
  // stores its elements in separately allocated blocks that are not moved as it grows, so the
  // returned reference stays valid when more primitives are added.
  Primitive& add(PrimitiveKind kind) {
    Primitive& p = record.primitives.emplace_back();
    p.kind = kind;
    p.traits = resolved(traits);
    p.marker = marker;
    p.owner = owner;
    p.ownerLayer = ownerLayer;
    p.drawable = drawable;
    // Copies all open boundaries, outer ones included, and leaves out the -1 placeholders, so a
    // primitive's list holds only valid indices.
    for (int c : clips)
      if (c >= 0) p.clips.push_back(c);
    return p;
  }

  // A circle or arc given in model space, carried to world space: the transform is taken as
  // one that keeps circles circles (rotations, mirrors, uniform scaling).
  bool addArc(PrimitiveKind kind, const AcGePoint3d& center, double radius,
              const AcGeVector3d& normal, const AcGeVector3d& start, double sweep,
              AcGiArcType type) {
    // Everything is checked before add(), so a refused arc leaves no half-filled primitive behind.
    // The radius test is written as a negation so that NaN fails it as well; a radius of zero is
    // accepted.
    const AcGeVector3d n = normal.normal();
    if (n.isZeroLength() || !(radius >= 0.0) || !finite(center)) return false;
    // Drops the part of start along the normal: with n = (0,0,1), a start of (3,0,4) becomes
    // (3,0,0) and then the unit vector (1,0,0). A start parallel to the normal leaves nothing to
    // measure the sweep from.
    AcGeVector3d u = start - n * start.dotProduct(n);
    if (u.isZeroLength()) return false;
    u.normalize();
    const AcGeVector3d v = n.crossProduct(u);
    // The normal is rebuilt from the two transformed axes instead of being transformed itself. A
    // mirror in x turns u = (1,0,0) into (-1,0,0) and keeps v = (0,1,0), so the normal becomes
    // (0,0,-1) and the unchanged sweep still runs counter-clockwise about it.
    const AcGeVector3d su = xform() * u, sv = xform() * v;
    Primitive& p = add(kind);
    p.center = xform() * center;
    // u has unit length, so the length of its image is the scale: radius 3 under a uniform scaling
    // by 2 is recorded as 6.
    p.radius = radius * su.length();
    p.startVector = su.normal();
    p.normal = su.crossProduct(sv).normal();
    p.sweep = sweep;
    p.arcType = type;
    return true;
  }

  // With transform false the points are stored as given, for callers whose points are already in
  // world coordinates. Callers make sure that pts holds n points.
  void addPoints(PrimitiveKind kind, Adesk::UInt32 n, const AcGePoint3d* pts, bool transform) {
    Primitive& p = add(kind);
    p.points.reserve(n);
    for (Adesk::UInt32 i = 0; i < n; ++i) p.points.push_back(transform ? xform() * pts[i] : pts[i]);
    p.closed = kind == PrimitiveKind::kPolygon;
  }

  void addText(const AcGePoint3d& position, const AcGeVector3d& normal,
               const AcGeVector3d& direction, const ACHAR* text, int length, bool raw,
               double height, double width, double oblique, const AcGiTextStyle* style) {
    // A missing normal falls back to the Z axis. The direction is then flattened into the text
    // plane, and a direction along the normal records nothing.
    const AcGeVector3d n = normal.isZeroLength() ? AcGeVector3d(0, 0, 1) : normal.normal();
    AcGeVector3d dir = direction - n * direction.dotProduct(n);
    if (dir.isZeroLength()) return;
    dir.normalize();
    // Must come before the backward flip: computed afterwards, up would turn over together with
    // dir and the text would be rotated rather than mirrored.
    AcGeVector3d up = n.crossProduct(dir);
    if (style && style->isBackward()) dir = -dir;
    if (style && style->isUpsideDown()) up = -up;
    // A transform that flattens either axis would give a zero height or a division by zero in the
    // width factor, so such a text is dropped before add().
    const AcGeVector3d wd = xform() * dir, wu = xform() * up;
    if (wd.isZeroLength() || wu.isZeroLength()) return;
    Primitive& p = add(PrimitiveKind::kText);
    p.center = xform() * position;
    // Height follows the up axis and the width factor takes the ratio of the two axes. With x
    // scaled by 3 and y by 2, a horizontal text of height 10 and width factor 1 gets height 20 and
    // width factor 1.5.
    p.height = height * wu.length();
    p.raw = raw;
    // A negative length means the text runs to its terminator. Otherwise length is an upper limit
    // and an earlier terminator still ends the text. With a null pointer the primitive is recorded
    // without its text being set.
    if (text)
      p.text = length < 0 ? std::wstring(text)
                          : std::wstring(text, wcsnlen(text, static_cast<size_t>(length)));
    TextLook look;
    look.direction = wd.normal();
    look.up = wu.normal();
    look.widthFactor = width * wd.length() / wu.length();
    look.oblique = oblique;
    // Without a style these fields keep the defaults of TextLook.
    if (style) {
      look.tracking = style->trackingPercent();
      look.underlined = style->isUnderlined();
      look.overlined = style->isOverlined();
      look.styleName = style->styleName();
    }
    // Texts come in runs set alike (a list's cells, a dimension's labels).
    if (!lastLook || !lastLook->sameAs(look)) lastLook = std::make_shared<const TextLook>(look);
    // Shared between primitives through a pointer to const, so no text can change the look of
    // another.
    p.look = lastLook;
  }

  // Only the latest look is compared: looks A, A, B, A make three objects, the first shared by two
  // texts.
  std::shared_ptr<const TextLook> lastLook;
};

// ---- traits, context, viewport --------------------------------------------------------

class TraitsImpl : public AcGiDrawableTraits {
 public:
  explicit TraitsImpl(Recorder::State& s) : s_(s) {}
  // Indices run from 0 (by block) to 256 (by layer). Larger values are ignored and the former
  // color stays.
  void setColor(const Adesk::UInt16 color) override {
    if (color <= 256) s_.traits.color.setColorIndex(static_cast<Adesk::Int16>(color));
  }
  void setTrueColor(const AcCmEntityColor& color) override { s_.traits.color = color; }
  void setLayer(const AcDbObjectId layerId) override { s_.traits.layer = layerId; }
  void setLineType(const AcDbObjectId linetypeId) override { s_.traits.linetype = linetypeId; }
  // The marker sits beside the traits, not in them, so whoever saves or resets the traits has to
  // handle it separately.
  void setSelectionMarker(const Adesk::LongPtr markerId) override { s_.marker = markerId; }
  void setFillType(const AcGiFillType fillType) override { s_.traits.fillType = fillType; }
  void setLineWeight(const AcDb::LineWeight lineWeight) override {
    s_.traits.lineWeight = lineWeight;
  }
  void setLineTypeScale(double scale) override { s_.traits.linetypeScale = scale; }
  void setThickness(double thickness) override { s_.traits.thickness = thickness; }
  // The visual style and the material are kept to be read back by the getters; add() does not copy
  // them to primitives.
  void setVisualStyle(const AcDbObjectId id) override { s_.visualStyle = id; }
  void setMaterial(const AcDbObjectId id) override { s_.material = id; }
  AcDbObjectId visualStyle() const override { return s_.visualStyle; }
  AcDbObjectId materialId() const override { return s_.material; }
  Adesk::UInt16 color() const override {
    return static_cast<Adesk::UInt16>(s_.traits.color.colorIndex());
  }
  AcCmEntityColor trueColor() const override { return s_.traits.color; }
  AcDbObjectId layerId() const override { return s_.traits.layer; }
  AcDbObjectId lineTypeId() const override { return s_.traits.linetype; }
  AcGiFillType fillType() const override { return s_.traits.fillType; }
  AcDb::LineWeight lineWeight() const override { return s_.traits.lineWeight; }
  double lineTypeScale() const override { return s_.traits.linetypeScale; }
  double thickness() const override { return s_.traits.thickness; }

 private:
  Recorder::State& s_;
};

// Answers a drawable's questions about its surroundings straight from the State, so the by-block
// answers change as inherited levels are pushed and popped.
class ContextImpl : public AcGiContext {
 public:
  explicit ContextImpl(Recorder::State& s) : s_(s) {}
  Adesk::Boolean isPsOut() const override { return s_.psOut; }
  Adesk::Boolean isPlotGeneration() const override { return s_.plotGeneration; }
  AcDbDatabase* database() const override { return s_.database; }
  // False even while boundaries are pushed: they are attached to primitives as indices and no
  // geometry is cut here.
  bool isBoundaryClipping() const override { return false; }
  void disableFastMoveDrag() const override {}
  // An open inherited level counts as nesting, whether it comes from draw() or from
  // Recorder::pushInherited.
  bool isNesting() const override { return !s_.inherited.empty(); }
  AcCmEntityColor effectiveColor() const override {
    return s_.inherited.empty() ? AcCmEntityColor() : s_.inherited.back().color;
  }
  // Outside any level there is no block to ask, so by layer is the answer; the linetype below
  // answers null in that case.
  AcDb::LineWeight byBlockLineWeight() const override {
    return s_.inherited.empty() ? AcDb::kLnWtByLayer : s_.inherited.back().lineWeight;
  }
  AcDbObjectId byBlockLinetype() const override {
    return s_.inherited.empty() ? AcDbObjectId::kNull : s_.inherited.back().linetype;
  }
  AcDbObjectId byBlockMaterial() const override { return AcDbObjectId::kNull; }

 private:
  Recorder::State& s_;
};

// The host draws in plan: eye coordinates are world coordinates.
class ViewportImpl : public AcGiViewport {
 public:
  explicit ViewportImpl(Recorder::State& s) : s_(s) {}
  // With eye and world space the same, model to eye is just the current model-to-world transform,
  // and it follows the pushes made so far.
  void getModelToEyeTransform(AcGeMatrix3d& x) const override { x = s_.xform(); }
  void getEyeToModelTransform(AcGeMatrix3d& x) const override { x = s_.xform().inverse(); }
  void getWorldToEyeTransform(AcGeMatrix3d& x) const override { x.setToIdentity(); }
  void getEyeToWorldTransform(AcGeMatrix3d& x) const override { x.setToIdentity(); }
  Adesk::Boolean isPerspective() const override { return Adesk::kFalse; }
  Adesk::Boolean doPerspective(AcGePoint3d&) const override { return Adesk::kFalse; }
  Adesk::Boolean doInversePerspective(AcGePoint3d&) const override { return Adesk::kFalse; }
  // One pixel per drawing unit at every point, so a drawable that sizes things by pixels gets the
  // same result everywhere.
  void getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d& area, bool) const override {
    area.set(1.0, 1.0);
  }
  // Camera at (0,0,1), target at the origin and up along Y: the plan view that the identity eye
  // transforms above describe. These three must agree with them.
  void getCameraLocation(AcGePoint3d& p) const override { p.set(0, 0, 1); }
  void getCameraTarget(AcGePoint3d& p) const override { p.set(0, 0, 0); }
  void getCameraUpVector(AcGeVector3d& v) const override { v.set(0, 1, 0); }
  // The only viewport there is; ViewportDrawImpl::isValidId accepts this same number.
  Adesk::ULongPtr viewportId() const override { return 1; }
  Adesk::Int16 acadWindowId() const override { return 1; }
  void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const override {
    lowerLeft.set(0, 0);
    upperRight.set(1, 1);
  }
  Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                           double& front, double& back) const override {
    clipFront = clipBack = Adesk::kFalse;
    front = back = 0.0;
    return Adesk::kFalse;
  }
  double linetypeScaleMultiplier() const override { return 1.0; }
  double linetypeGenerationCriteria() const override { return 1.0; }
  // Layers are not filtered while recording; each primitive carries its layer in its traits
  // instead.
  Adesk::Boolean layerVisible(const AcDbObjectId&) const override { return Adesk::kTrue; }

 private:
  Recorder::State& s_;
};

// ---- geometry -------------------------------------------------------------------------

template <class Base>
class RecordingGeometry : public Base {
 public:
  // The drawing overrides are const and still record, because constness covers the reference and
  // not the State behind it.
  explicit RecordingGeometry(Recorder::State& s) : s_(s) {}

  void getModelToWorldTransform(AcGeMatrix3d& m) const override { m = s_.xform(); }
  void getWorldToModelTransform(AcGeMatrix3d& m) const override { m = s_.xform().inverse(); }

  // A zero normal defines no plane, so the identity is pushed. Something must be pushed either
  // way, or the caller's matching pop would take away a level it did not add.
  Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override {
    if (normal.isZeroLength()) return pushModelTransform(AcGeMatrix3d());
    return pushModelTransform(AcGeMatrix3d::planeToWorld(normal));
  }
  // The new transform goes on the right, so it acts on points first. Under a translation by
  // (10,0,0), pushing a scaling by 2 takes (1,0,0) to (2,0,0) and then to (12,0,0).
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xform) override {
    s_.transforms.push_back(s_.xform() * xform);
    return Adesk::kFalse;
  }
  // Answers true (nothing popped) when only the transforms from outside remain.
  Adesk::Boolean popModelTransform() override {
    // floor_ is the depth at which the current object started. With floor_ at 3, an object that
    // pushes once can pop once, from 4 to 3, and further pops are refused.
    if (s_.transforms.size() <= floor_) return Adesk::kTrue;
    s_.transforms.pop_back();
    return Adesk::kFalse;
  }

  // Position and scale transforms move and scale what follows in world space; the host
  // views in plan at one scale, so screen and viewport behaviours are taken as world ones.
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior,
                                     const AcGePoint3d& offset) override {
    // Goes on the same stack as the model transforms, so one popModelTransform undoes it. The same
    // holds for the scale and orientation variants.
    const AcGeMatrix3d m = AcGeMatrix3d::translation(offset.asVector());
    pushModelTransform(m);
    return m;
  }
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                     const AcGePoint2d& offset) override {
    return pushPositionTransform(behavior, AcGePoint3d(offset.x, offset.y, 0.0));
  }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d& extents) override {
    AcGeMatrix3d m;
    m(0, 0) = extents.x, m(1, 1) = extents.y, m(2, 2) = extents.z;
    pushModelTransform(m);
    return m;
  }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                  const AcGePoint2d& extents) override {
    // z keeps its scale of 1, so the flat overload does not collapse the drawing's depth.
    return pushScaleTransform(behavior, AcGePoint3d(extents.x, extents.y, 1.0));
  }
  AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior) override {
    // The identity is pushed so that the caller's pop has its own level to remove.
    const AcGeMatrix3d m;
    pushModelTransform(m);
    return m;
  }

  Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                        const AcGeVector3d& normal) const override {
    if (s_.abort) return Adesk::kTrue;
    // A full circle has no natural start, so any vector perpendicular to the normal will do;
    // addArc needs one to build its axes.
    s_.addArc(PrimitiveKind::kCircle, center, radius, normal, normal.perpVector(), kTwoPi,
              kAcGiArcSimple);
    return Adesk::kFalse;
  }
  Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2,
                        const AcGePoint3d& p3) const override {
    if (s_.abort) return Adesk::kTrue;
    AcGePoint3d c;
    AcGeVector3d n;
    if (circleThrough(p1, p2, p3, c, n))
      s_.addArc(PrimitiveKind::kCircle, c, p1.distanceTo(c), n, p1 - c, kTwoPi, kAcGiArcSimple);
    return Adesk::kFalse;
  }
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius,
                             const AcGeVector3d& normal, const AcGeVector3d& startVector,
                             const double sweepAngle, const AcGiArcType arcType) const override {
    if (s_.abort) return Adesk::kTrue;
    // An infinite sweep would otherwise be cut to a full turn below and recorded as if it were
    // valid.
    if (!std::isfinite(sweepAngle)) return Adesk::kFalse;
    // A clockwise sweep is the same arc counter-clockwise about the reversed normal.
    const double sweep = std::fmin(std::fabs(sweepAngle), kTwoPi);
    // A sweep of -90 degrees about +Z from (1,0,0) ends at (0,-1,0). Recorded as +90 degrees about
    // -Z, it ends at the same point. Recorded sweeps therefore lie between 0 and one full turn,
    // and the direction is held by the normal alone.
    s_.addArc(PrimitiveKind::kArc, center, radius, sweepAngle < 0 ? -normal : normal, startVector,
              sweep, arcType);
    return Adesk::kFalse;
  }
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                             const AcGePoint3d& end, const AcGiArcType arcType) const override {
    if (s_.abort) return Adesk::kTrue;
    AcGePoint3d c;
    AcGeVector3d n;
    if (!circleThrough(start, point, end, c, n)) {
      // Three points on a line: the arc is the straight segment.
      const AcGePoint3d pts[2] = {start, end};
      // Only the ends are used; the middle point is left out.
      s_.addPoints(PrimitiveKind::kPolyline, 2, pts, true);
      return Adesk::kFalse;
    }
    // The angle is measured counter-clockwise about the normal from circleThrough, so the arc
    // passes through the middle point even beyond half a turn. Start (1,0,0), point (0,-1,0) and
    // end (0,1,0) give the normal -Z and a sweep of 270 degrees, not 90.
    const double sweep = (start - c).angleTo(end - c, n);
    s_.addArc(PrimitiveKind::kArc, c, start.distanceTo(c), n, start - c, sweep, arcType);
    return Adesk::kFalse;
  }
  // With a base marker, segment i is drawn under marker base + i.
  Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                          const AcGeVector3d*, Adesk::LongPtr baseMarker) const override {
    if (s_.abort) return Adesk::kTrue;
    if (!pVertexList || nbPoints == 0) return Adesk::kFalse;
    // A base marker of -1 means none was given. A single point has no segments to number, so it
    // also stays one primitive under the current marker.
    if (baseMarker == -1 || nbPoints < 2) {
      s_.addPoints(PrimitiveKind::kPolyline, nbPoints, pVertexList, true);
      return Adesk::kFalse;
    }
    // add() reads the marker from the State, so it is changed for each segment and put back for
    // what the object draws next. Four points with base 10 give three primitives marked 10, 11 and
    // 12.
    const Adesk::LongPtr saved = s_.marker;
    for (Adesk::UInt32 i = 0; i + 1 < nbPoints; ++i) {
      s_.marker = baseMarker + static_cast<Adesk::LongPtr>(i);
      s_.addPoints(PrimitiveKind::kPolyline, 2, pVertexList + i, true);
    }
    s_.marker = saved;
    return Adesk::kFalse;
  }
  Adesk::Boolean polyline(const AcGiPolyline& p) const override {
    return polyline(p.points(), p.vertexList(), p.normal(), p.baseSubEntMarker());
  }
  Adesk::Boolean polyPolyline(Adesk::UInt32 count, const AcGiPolyline* lines) const override {
    if (s_.abort) return Adesk::kTrue;
    // The null test sits in the loop condition, so a missing array simply records nothing.
    for (Adesk::UInt32 i = 0; lines && i < count; ++i) polyline(lines[i]);
    return Adesk::kFalse;
  }
  Adesk::Boolean polyPolygon(const Adesk::UInt32 count, const Adesk::UInt32* sizes,
                             const AcGePoint3d* points) const override {
    if (s_.abort) return Adesk::kTrue;
    if (!sizes || !points) return Adesk::kFalse;
    // The points lie end to end, and the step adds sizes[i] before i moves on. Sizes 3 and 4 read
    // their polygons from points 0 and 3. A size of zero records nothing and advances nothing.
    for (Adesk::UInt32 i = 0; i < count; points += sizes[i], ++i) polygon(sizes[i], points);
    return Adesk::kFalse;
  }
  // An image shows as its outline: the picture records no pixels.
  Adesk::Boolean image(const AcGiImageBGRA32& img, const AcGePoint3d& position,
                       const AcGeVector3d& u, const AcGeVector3d& v) const override {
    if (s_.abort) return Adesk::kTrue;
    // u and v span one pixel each, so the outline is the pixel count times the vector: u =
    // (0.5,0,0) with a width of 200 gives an edge of (100,0,0).
    const AcGeVector3d du = u * img.width(), dv = v * img.height();
    if (du.isZeroLength() || dv.isZeroLength()) return Adesk::kFalse;
    // The corners go round the outline in turn; swapping the last two would make the polygon cross
    // itself.
    const AcGePoint3d pts[4] = {position, position + du, position + du + dv, position + dv};
    s_.addPoints(PrimitiveKind::kPolygon, 4, pts, true);
    return Adesk::kFalse;
  }
  Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start,
                           const AcGeVector3d& step) const override {
    if (s_.abort) return Adesk::kTrue;
    // Each dot is a polyline of one point, so readers of the record must accept polylines without
    // segments. A count of zero or less records nothing.
    for (int i = 0; i < count; ++i) {
      const AcGePoint3d p = start + step * i;
      s_.addPoints(PrimitiveKind::kPolyline, 1, &p, true);
    }
    return Adesk::kFalse;
  }
  // Recorded as a polyline of 64 chords a turn.
  Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double major,
                               double minor, double start, double end, double tilt,
                               AcGiArcType arcType) const override {
    if (s_.abort) return Adesk::kTrue;
    const AcGeVector3d n = normal.normal();
    if (n.isZeroLength() || !std::isfinite(start) || !std::isfinite(end)) return Adesk::kFalse;
    // The major axis starts at the vector perpVector picks in the plane and is turned by tilt
    // about the normal. The minor axis is square to it, counter-clockwise.
    AcGeVector3d ux = n.perpVector().normal().rotateBy(tilt, n);
    const AcGeVector3d uy = n.crossProduct(ux);
    // An end at or before the start is carried forward by full turns. From 270 to 90 degrees the
    // difference of -180 becomes 180, and equal angles become a whole ellipse.
    double sweep = end - start;
    while (sweep <= 0) sweep += kTwoPi;
    // Half a turn takes 32 chords. The minimum of 2 keeps a very short arc from shrinking to a
    // single chord.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / kTwoPi * 64)));
    std::vector<AcGePoint3d> pts;
    for (int i = 0; i <= steps; ++i) {
      // a is the ellipse's parameter, not the angle seen from the center; the two agree on the
      // axes and wherever major equals minor. Counting to steps inclusive puts the last point on
      // the end of the arc.
      const double a = start + sweep * i / steps;
      pts.push_back(center + ux * (major * std::cos(a)) + uy * (minor * std::sin(a)));
    }
    // A sector closes through the center. The other closed type has no extra point, so its polygon
    // closes straight from the last point to the first.
    if (arcType == kAcGiArcSector) pts.push_back(center);
    const bool closed = arcType != kAcGiArcSimple;
    s_.addPoints(closed ? PrimitiveKind::kPolygon : PrimitiveKind::kPolyline,
                 static_cast<Adesk::UInt32>(pts.size()), pts.data(), true);
    return Adesk::kFalse;
  }
  Adesk::Boolean polygon(const Adesk::UInt32 nbPoints,
                         const AcGePoint3d* pVertexList) const override {
    if (s_.abort) return Adesk::kTrue;
    if (pVertexList && nbPoints > 0)
      s_.addPoints(PrimitiveKind::kPolygon, nbPoints, pVertexList, true);
    return Adesk::kFalse;
  }
  Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                      const AcGePoint3d* pVertexList, const AcGiEdgeData*, const AcGiFaceData*,
                      const AcGiVertexData*, const bool) const override {
    if (s_.abort) return Adesk::kTrue;
    if (!pVertexList || rows < 2 || columns < 2) return Adesk::kFalse;
    // The list must hold rows * columns vertices. The edge, face and vertex data passed along are
    // not recorded.
    s_.addPoints(PrimitiveKind::kMesh, rows * columns, pVertexList, true);
    // addPoints returns nothing, so the mesh it has just added is fetched again as the last
    // primitive; nothing may be recorded in between.
    Primitive& p = s_.record.primitives.back();
    p.rows = rows;
    p.columns = columns;
    return Adesk::kFalse;
  }
  // Faces naming a vertex outside the list are dropped.
  Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList,
                       const Adesk::UInt32 faceListSize, const Adesk::Int32* pFaceList,
                       const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                       const struct resbuf*, const bool) const override {
    if (s_.abort) return Adesk::kTrue;
    if (!pVertexList || nbVertex == 0 || !pFaceList) return Adesk::kFalse;
    std::vector<Adesk::Int32> faces;
    // Each face is a count followed by that many vertex indices, and a negative count marks a
    // hole. In {4,0,1,2,3,-3,4,5,6} the first face starts at 0 and the second at 5.
    for (Adesk::UInt32 i = 0; i < faceListSize;) {
      const Adesk::Int32 count = pFaceList[i];
      const Adesk::UInt32 n = static_cast<Adesk::UInt32>(count < 0 ? -count : count);
      // A count of zero, or one that runs past the end, makes the rest of the list unreadable, so
      // reading stops and the faces taken so far are kept.
      if (n == 0 || i + 1 + n > faceListSize) break;
      bool ok = true;
      for (Adesk::UInt32 k = 1; k <= n; ++k)
        if (pFaceList[i + k] < 0 || static_cast<Adesk::UInt32>(pFaceList[i + k]) >= nbVertex)
          ok = false;
      // Copied together with its count, sign included, so the recorded list keeps the input's
      // layout.
      if (ok) faces.insert(faces.end(), pFaceList + i, pFaceList + i + 1 + n);
      // A dropped face is still stepped over in full, or its indices would be read as the next
      // count.
      i += 1 + n;
    }
    // All vertices are kept, even those only dropped faces used, so the indices in the kept faces
    // still point at the right ones.
    s_.addPoints(PrimitiveKind::kShell, nbVertex, pVertexList, true);
    s_.record.primitives.back().faces = std::move(faces);
    return Adesk::kFalse;
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                      const AcGeVector3d& direction, const double height, const double width,
                      const double oblique, const ACHAR* pMsg) const override {
    if (s_.abort) return Adesk::kTrue;
    // Without a style the text runs to its terminator and is not raw.
    s_.addText(position, normal, direction, pMsg, -1, false, height, width, oblique, nullptr);
    return Adesk::kFalse;
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                      const AcGeVector3d& direction, const ACHAR* pMsg, const Adesk::Int32 length,
                      const Adesk::Boolean raw, const AcGiTextStyle& style) const override {
    if (s_.abort) return Adesk::kTrue;
    // Size, width factor and oblique angle come from the style here; the style is passed on as
    // well for its flips, tracking, lines and name.
    s_.addText(position, normal, direction, pMsg, length, raw != 0, style.textSize(),
               style.xScale(), style.obliquingAngle(), &style);
    return Adesk::kFalse;
  }
  Adesk::Boolean xline(const AcGePoint3d& a, const AcGePoint3d& b) const override {
    return infinite(PrimitiveKind::kXline, a, b);
  }
  Adesk::Boolean ray(const AcGePoint3d& a, const AcGePoint3d& b) const override {
    return infinite(PrimitiveKind::kRay, a, b);
  }
  Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex,
                       Adesk::UInt32 numSegs) const override {
    if (s_.abort) return Adesk::kTrue;
    PlineVertices v;
    // The reader fills v from the polyline object. A missing reader, a failed read and an empty
    // polyline all end the same way, with nothing recorded.
    if (!g_plineReader || !g_plineReader(lwBuf, v) || v.points.empty()) return Adesk::kFalse;
    const Adesk::UInt32 n = static_cast<Adesk::UInt32>(v.points.size());
    // Makes the bulges as many as the points, so both can be indexed together; a missing bulge
    // becomes 0, a straight segment.
    v.bulges.resize(n, 0.0);
    // A closed outline has one more segment, from the last vertex back to the first: four points
    // make 4 segments closed and 3 open.
    const Adesk::UInt32 segments = v.closed ? n : n - 1;
    if (fromIndex >= n || (segments == 0 && fromIndex > 0)) return Adesk::kFalse;
    // The numbers are unsigned, so a plain subtraction could wrap round to a huge count.
    const Adesk::UInt32 available = segments > fromIndex ? segments - fromIndex : 0;
    // numSegs of 0 asks for all that remain from fromIndex, and larger requests are cut to that.
    const Adesk::UInt32 count = numSegs == 0 || numSegs > available ? available : numSegs;
    // The whole closed outline stays one closed primitive; a part of it is an open run.
    const bool whole = v.closed && fromIndex == 0 && count == segments;
    Primitive& p = s_.add(PrimitiveKind::kPolyline);
    const Adesk::UInt32 vertices = whole ? n : count + 1;
    for (Adesk::UInt32 k = 0; k < vertices; ++k) {
      // Wraps past the last vertex for the closing segment. In a closed square, starting at 3
      // leaves one segment, and the two vertices read are 3 and 0.
      const Adesk::UInt32 i = (fromIndex + k) % n;
      p.points.push_back(s_.xform() * v.points[i]);
      // A bulge belongs to the segment that starts at its vertex. The last vertex of an open run
      // starts none, so its bulge is set to 0, while a whole closed outline keeps it for the
      // closing segment.
      p.bulges.push_back(k + 1 < vertices || whole ? v.bulges[i] : 0.0);
    }
    p.closed = whole;
    // The normal the transform carries the polyline's plane to, oriented so that the bulges
    // keep their sense (a mirror reverses it).
    const AcGeVector3d pn = v.normal.isZeroLength() ? AcGeVector3d(0, 0, 1) : v.normal.normal();
    const AcGeVector3d pu = pn.perpVector().normal();
    // pu and pn x pu are two axes in the plane whose cross product is pn. Crossing their images
    // gives the world normal: unchanged under the identity, and reversed relative to the carried
    // plane under a mirror.
    p.normal = (s_.xform() * pu).crossProduct(s_.xform() * pn.crossProduct(pu)).normal();
    return Adesk::kFalse;
  }
  // Defined further down because it needs drawInside, which in turn needs the complete drawing
  // classes.
  Adesk::Boolean draw(AcGiDrawable* pDrawable) const override;

  Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) override {
    // Fewer than three points enclose nothing. The placeholder is still pushed so that the
    // matching popClipBoundary removes this level and not an outer one.
    if (!boundary || boundary->m_aptPoints.length() < 3) {
      s_.clips.push_back(-1);
      return Adesk::kFalse;
    }
    // The boundary's points are in its own clip space. The inverse takes them back to model space,
    // and the current transform then carries them to world space like any other geometry.
    const AcGeMatrix3d toModel = boundary->m_xToClipSpace.inverse();
    std::vector<AcGePoint3d> polygon;
    for (int i = 0; i < boundary->m_aptPoints.length(); ++i) {
      const AcGePoint2d& q = boundary->m_aptPoints[i];
      polygon.push_back(s_.xform() * (toModel * AcGePoint3d(q.x, q.y, 0.0)));
    }
    // The polygon stays in the record after the boundary is popped, because primitives refer to it
    // by index. Entries must not be removed or reordered while such primitives exist.
    s_.record.clips.push_back(std::move(polygon));
    s_.clips.push_back(static_cast<int>(s_.record.clips.size()) - 1);
    return Adesk::kFalse;
  }
  void popClipBoundary() override {
    // Pops stop at the depth the current object started with, so it cannot lift a clip set around
    // it.
    if (s_.clips.size() > clipFloor_) s_.clips.pop_back();
  }

  // The levels pushed from outside the object being drawn, which its pops do not undo.
  size_t floor_ = 1;
  // Starts at 0 where the transform floor starts at 1: the clip stack begins empty, while the
  // transform stack begins with its identity.
  size_t clipFloor_ = 0;

 protected:
  Adesk::Boolean infinite(PrimitiveKind kind, const AcGePoint3d& a, const AcGePoint3d& b) const {
    if (s_.abort) return Adesk::kTrue;
    // Equal points give no direction, so there is no line to record.
    if (a.isEqualTo(b)) return Adesk::kFalse;
    const AcGePoint3d pts[2] = {a, b};
    s_.addPoints(kind, 2, pts, true);
    return Adesk::kFalse;
  }

  Recorder::State& s_;
};

class WorldGeometryImpl : public RecordingGeometry<AcGiWorldGeometry> {
 public:
  using RecordingGeometry::RecordingGeometry;
  void setExtents(AcGePoint3d* corners) const override {
    if (!corners) return;
    // The boxes are kept per owner, and several calls for one owner go into the same box.
    Extents3d& e = s_.record.declaredExtents[s_.owner];
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose between the two given corners for x, y and z: i = 5 takes x and z
      // from corners[1] and y from corners[0]. All eight are needed because after a rotation the
      // two given corners alone no longer bound the box.
      const AcGePoint3d c(corners[(i & 1)].x, corners[(i >> 1) & 1].y, corners[(i >> 2) & 1].z);
      e.add(s_.xform() * c);
    }
  }
};

// Eye and display coordinates are taken as world coordinates: the host views in plan.
class ViewportGeometryImpl : public RecordingGeometry<AcGiViewportGeometry> {
 public:
  using RecordingGeometry::RecordingGeometry;
  Adesk::Boolean polylineEye(const Adesk::UInt32 n, const AcGePoint3d* p) const override {
    return plain(PrimitiveKind::kPolyline, n, p);
  }
  Adesk::Boolean polygonEye(const Adesk::UInt32 n, const AcGePoint3d* p) const override {
    return plain(PrimitiveKind::kPolygon, n, p);
  }
  Adesk::Boolean polylineDc(const Adesk::UInt32 n, const AcGePoint3d* p) const override {
    return plain(PrimitiveKind::kPolyline, n, p);
  }
  Adesk::Boolean polygonDc(const Adesk::UInt32 n, const AcGePoint3d* p) const override {
    return plain(PrimitiveKind::kPolygon, n, p);
  }

 private:
  // Skips the model transform, since these points are already in what counts as world space. Clips
  // and traits still apply through add().
  Adesk::Boolean plain(PrimitiveKind kind, Adesk::UInt32 n, const AcGePoint3d* p) const {
    if (s_.abort) return Adesk::kTrue;
    if (p && n > 0) s_.addPoints(kind, n, p, false);
    return Adesk::kFalse;
  }
};

// ---- draws ----------------------------------------------------------------------------

class WorldDrawImpl : public AcGiWorldDraw {
 public:
  explicit WorldDrawImpl(Recorder::State& s) : s_(s) {}
  AcGiRegenType regenType() const override { return s_.regenType; }
  Adesk::Boolean regenAbort() const override { return s_.abort; }
  AcGiSubEntityTraits& subEntityTraits() const override { return *s_.traitsImpl; }
  AcGiGeometry* rawGeometry() const override { return s_.worldGeometry.get(); }
  Adesk::Boolean isDragging() const override { return s_.dragging; }
  AcGiContext* context() override { return s_.contextImpl.get(); }
  // One tolerance for all deviation types and points, as set on the Recorder.
  double deviation(const AcGiDeviationType, const AcGePoint3d&) const override {
    return s_.deviation;
  }
  Adesk::UInt32 numberOfIsolines() const override { return s_.isolines; }
  bool secondaryCall() const override { return false; }
  AcGiWorldGeometry& geometry() const override { return *s_.worldGeometry; }

 private:
  Recorder::State& s_;
};

// Shares the traits and context objects with WorldDrawImpl, so traits an object sets in worldDraw
// are still in force when its viewportDraw follows.
class ViewportDrawImpl : public AcGiViewportDraw {
 public:
  explicit ViewportDrawImpl(Recorder::State& s) : s_(s) {}
  AcGiRegenType regenType() const override { return s_.regenType; }
  Adesk::Boolean regenAbort() const override { return s_.abort; }
  AcGiSubEntityTraits& subEntityTraits() const override { return *s_.traitsImpl; }
  AcGiGeometry* rawGeometry() const override { return s_.viewportGeometry.get(); }
  Adesk::Boolean isDragging() const override { return s_.dragging; }
  AcGiContext* context() override { return s_.contextImpl.get(); }
  double deviation(const AcGiDeviationType, const AcGePoint3d&) const override {
    return s_.deviation;
  }
  Adesk::UInt32 numberOfIsolines() const override { return s_.isolines; }
  bool secondaryCall() const override { return false; }
  AcGiViewportGeometry& geometry() const override { return *s_.viewportGeometry; }
  AcGiViewport& viewport() const override { return *s_.viewportImpl; }
  Adesk::UInt32 sequenceNumber() const override { return 1; }
  Adesk::Boolean isValidId(const Adesk::ULongPtr id) const override { return id == 1; }
  AcDbObjectId viewportObjectId() const override { return AcDbObjectId::kNull; }

 private:
  Recorder::State& s_;
};

// Placed after the Impl classes because make_unique needs them complete. Each one receives a
// reference to this State while it is still being built, and their constructors only store it.
Recorder::State::State(Record& r) : record(r) {
  traitsImpl = std::make_unique<TraitsImpl>(*this);
  contextImpl = std::make_unique<ContextImpl>(*this);
  viewportImpl = std::make_unique<ViewportImpl>(*this);
  worldGeometry = std::make_unique<WorldGeometryImpl>(*this);
  viewportGeometry = std::make_unique<ViewportGeometryImpl>(*this);
  worldDraw = std::make_unique<WorldDrawImpl>(*this);
  viewportDraw = std::make_unique<ViewportDrawImpl>(*this);
}

// Defaulted here and not in the struct, where the Impl types are still incomplete and the
// unique_ptrs could not delete them.
Recorder::State::~State() = default;

namespace {

// Draws one object inside the current state: its own traits, transforms and clips are
// undone afterwards, and its pops cannot reach below what it started with.
size_t drawInside(Recorder::State& s, AcGiDrawable* d, bool top) {
  // Nested drawables add to the same list, so the difference at the end counts their primitives
  // too.
  const size_t before = s.record.primitives.size();
  const Traits savedTraits = s.traits;
  const Adesk::LongPtr savedMarker = s.marker;
  const AcDbObjectId savedDrawable = s.drawable;
  const size_t depth = s.transforms.size(), clipDepth = s.clips.size();
  // Nested draws raise the floors again, so the outer values are saved and put back. Both geometry
  // objects work on the same stacks, and their floors have to move together.
  const size_t floors[2] = {s.worldGeometry->floor_, s.viewportGeometry->floor_};
  const size_t clipFloors[2] = {s.worldGeometry->clipFloor_, s.viewportGeometry->clipFloor_};
  s.worldGeometry->floor_ = s.viewportGeometry->floor_ = depth;
  s.worldGeometry->clipFloor_ = s.viewportGeometry->clipFloor_ = clipDepth;
  s.drawable = d->id();
  // Runs before any drawing: the object sets its traits here through traitsImpl, and its flags
  // tell whether it is to be drawn at all.
  const Adesk::UInt32 flags = d->setAttributes(s.traitsImpl.get());
  // Has to sit between setAttributes and the drawing, since add() copies ownerLayer into each
  // primitive and the object may change its layer while it draws.
  if (top) s.ownerLayer = s.traits.layer;
  if (!(flags & AcGiDrawable::kDrawableIsInvisible) && !s.abort) {
    // A false answer from worldDraw asks for the viewport-dependent pass; true means the object is
    // finished. The abort is tested again because it may have been raised during worldDraw.
    if (!d->worldDraw(s.worldDraw.get()) && !s.abort) d->viewportDraw(s.viewportDraw.get());
  }
  // Drops whatever the object pushed and did not pop. The floors kept both stacks from going below
  // these depths, so this only ever shortens them.
  s.transforms.resize(depth);
  s.clips.resize(clipDepth);
  s.worldGeometry->floor_ = floors[0];
  s.viewportGeometry->floor_ = floors[1];
  s.worldGeometry->clipFloor_ = clipFloors[0];
  s.viewportGeometry->clipFloor_ = clipFloors[1];
  s.traits = savedTraits;
  s.marker = savedMarker;
  s.drawable = savedDrawable;
  return s.record.primitives.size() - before;
}

}  // namespace

template <class Base>
Adesk::Boolean RecordingGeometry<Base>::draw(AcGiDrawable* pDrawable) const {
  // The nested object starts from the drawer's current traits, not from defaults, so what it does
  // not set itself stays as the drawer had it.
  if (s_.abort) return Adesk::kTrue;
  if (!pDrawable) return Adesk::kFalse;
  // What is drawn inside takes the drawer's traits where its own are by block (and its
  // layer where it is on layer 0), as the entities of a block reference do.
  s_.inherited.push_back(s_.resolved(s_.traits));
  drawInside(s_, pDrawable, false);
  s_.inherited.pop_back();
  return Adesk::kFalse;
}

// ---- recorder -------------------------------------------------------------------------

Recorder::Recorder(Record& record) : m_state(std::make_unique<State>(record)) {}
// Defaulted here, where State is complete and can be deleted.
Recorder::~Recorder() = default;

// The references returned here and below belong to the recorder's State and end with it.
AcGiWorldDraw& Recorder::worldDraw() { return *m_state->worldDraw; }
AcGiViewportDraw& Recorder::viewportDraw() { return *m_state->viewportDraw; }

// Draws one top-level object and returns how many primitives it added, nested ones included. Open
// inherited levels and pushed transforms stay in force for it.
size_t Recorder::drawObject(AcGiDrawable* drawable, const AcDbObjectId& owner) {
  if (!drawable) return 0;
  State& s = *m_state;
  const AcDbObjectId savedOwner = s.owner;
  // Without an owner the object counts as its own.
  s.owner = owner.isNull() ? drawable->id() : owner;
  // Each object starts from default traits. drawInside saves these defaults and restores them, so
  // traits the caller had set through traits() are gone after the call.
  s.traits = Traits();
  s.marker = 0;
  const size_t count = drawInside(s, drawable, true);
  s.owner = savedOwner;
  return count;
}

// For geometry recorded directly through worldDraw() or viewportDraw(); drawObject sets its own
// owner and drawable. No object reports a layer in that case, so the owner's layer becomes null.
void Recorder::setOwner(const AcDbObjectId& owner) {
  m_state->owner = owner;
  m_state->drawable = owner;
  m_state->ownerLayer = AcDbObjectId::kNull;
}
Traits& Recorder::traits() { return m_state->traits; }
// Clears the marker too, since it is kept outside the traits.
void Recorder::resetTraits() {
  m_state->traits = Traits();
  m_state->marker = 0;
}

// Resolved against the enclosing level first, as draw() does, so nested block references pass
// their values inwards. Each push needs its popInherited.
void Recorder::pushInherited(const Traits& blockTraits) {
  m_state->inherited.push_back(m_state->resolved(blockTraits));
}
void Recorder::popInherited() {
  if (!m_state->inherited.empty()) m_state->inherited.pop_back();
}
// A null layerZero or linetypeByBlock switches off the matching rule in resolved().
void Recorder::setSpecialIds(const AcDbObjectId& layerZero, const AcDbObjectId& linetypeByLayer,
                             const AcDbObjectId& linetypeByBlock) {
  m_state->layerZero = layerZero;
  m_state->linetypeByLayer = linetypeByLayer;
  m_state->linetypeByBlock = linetypeByBlock;
}

void Recorder::pushTransform(const AcGeMatrix3d& xform) {
  State& s = *m_state;
  s.transforms.push_back(s.xform() * xform);
  // Raising the floors makes this level an outside one: objects drawn from now on can pop their
  // own transforms but not this one.
  s.worldGeometry->floor_ = s.viewportGeometry->floor_ = s.transforms.size();
}
void Recorder::popTransform() {
  State& s = *m_state;
  // The identity at the bottom stays, as xform() needs at least one entry.
  if (s.transforms.size() <= 1) return;
  s.transforms.pop_back();
  // The floors must come down with the stack; left higher, they would refuse objects the pops of
  // their own transforms.
  s.worldGeometry->floor_ = s.viewportGeometry->floor_ = s.transforms.size();
}

void Recorder::setDatabase(AcDbDatabase* database) { m_state->database = database; }
void Recorder::setPlotGeneration(bool on) { m_state->plotGeneration = on; }
void Recorder::setPsOut(bool on) { m_state->psOut = on; }
void Recorder::setRegenType(AcGiRegenType type) { m_state->regenType = type; }
void Recorder::setDragging(bool on) { m_state->dragging = on; }
// Takes effect at the next geometry call, and drawables can see it through regenAbort(). It stays
// on until it is switched off here.
void Recorder::setRegenAbort(bool on) { m_state->abort = on; }
// Only handed on to drawables that ask for it; the recorder's own elliptical arcs use a fixed
// number of chords.
void Recorder::setDeviation(double deviation) { m_state->deviation = deviation; }
void Recorder::setNumberOfIsolines(Adesk::UInt32 count) { m_state->isolines = count; }

}  // namespace kvgi
