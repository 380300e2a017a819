/*
 * Draws database entities into the preview and positions dimension lines around a picture. An
 * entity first has its colour, layer and linetype copied into the traits, then goes to the
 * geometry call that suits its type; types without a case draw themselves through the same world
 * draw. Block references are expanded recursively, with a transformed copy of each readable entity
 * passed back into the drawing. Rotated dimensions are drawn by a temporary substitute whose lines
 * and extents both come from dimLineEndPoints. The last functions work apart from drawing and move
 * a dimension line outside a given box.
 */
#include "KvMFClib18/KvPreviewEntity.h"

#include <cmath>
#include <cwchar>
#include <numbers>

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/Conversions.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"

namespace {

constexpr double kPi = std::numbers::pi;

void drawLine(const AcGePoint3d& a, const AcGePoint3d& b, KvWorldGeometry& g) {
  const AcGePoint3d pts[2] = {a, b};
  g.polyline(2, pts);
}

}  // namespace

void previewDrawEntity(AcDbEntity* entity, KvWorldDraw& worldDraw) {
  if (!entity) return;
  KvSubEntityTraits& traits = static_cast<KvSubEntityTraits&>(worldDraw.worldGeometry().traits());
  // Starting from defaults keeps settings of the previous entity, such as its fill, from carrying
  // over.
  traits = KvSubEntityTraits();
  const Adesk::UInt16 color = entity->colorIndex();
  // Indices above 256 are drawn by layer: 257 becomes 256, while 0 to 256 pass unchanged.
  traits.setColor(color > 256 ? 256 : color);
  traits.setLayer(entity->layerId());
  traits.setLineType(entity->linetypeId());
  KvWorldGeometry& g = worldDraw.previewGeometry();

  if (auto* reference = AcDbBlockReference::cast(entity)) {
    previewDrawBlockReference(reference, worldDraw);
  } else if (auto* line = AcDbLine::cast(entity)) {
    drawLine(line->startPoint(), line->endPoint(), g);
  } else if (auto* circle = AcDbCircle::cast(entity)) {
    g.circle(circle->center(), circle->radius(), circle->normal());
  } else if (auto* arc = AcDbArc::cast(entity)) {
    // An arc that passes angle 0 has its end angle below its start angle: a full turn keeps
    // it running counter-clockwise from start to end.
    double sweep = arc->endAngle() - arc->startAngle();
    if (sweep < 0) sweep += 2 * kPi;
    const AcGeVector3d start =
        AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(arc->startAngle(), arc->normal());
    g.circularArc(arc->center(), arc->radius(), arc->normal(), start, sweep, kAcGiArcSimple);
  } else if (auto* text = AcDbText::cast(entity)) {
    const AcGeVector3d direction =
        AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(text->rotation(), text->normal());
    AcGiTextStyle style;
    fromAcDbTextStyle(style, text->textStyle());
    const ACHAR* string = text->textStringConst();
    g.text(text->position(), text->normal(), direction, string,
           static_cast<Adesk::Int32>(string ? wcslen(string) : 0), Adesk::kTrue, style);
  } else if (auto* point = AcDbPoint::cast(entity)) {
    const AcGePoint3d p = point->position();
    // A polyline of one point comes out as a one-pixel mark.
    g.polyline(1, &p);
  } else if (auto* dimension = AcDbDimension::cast(entity)) {
    // Dimensions of other types draw nothing. The wrapper is a temporary copy, so the entity
    // itself is not changed.
    if (AcDbRotatedDimension::cast(dimension)) {
      RotatedDimensionWrapper wrapper(dimension);
      wrapper.worldDraw(&worldDraw);
    }
  } else {
    entity->worldDraw(&worldDraw);
  }
}

// Each entity of the block, placed by the reference: its position, rotation and scale, with
// the block's base point at the position.
void previewDrawBlockReference(AcDbBlockReference* reference, KvWorldDraw& worldDraw) {
  if (!reference) return;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
  const AcGeScale3d scale = reference->scaleFactors();
  AcGeMatrix3d scaling;
  scaling(0, 0) = scale.sx, scaling(1, 1) = scale.sy, scaling(2, 2) = scale.sz;
  // The factors apply from right to left: base point to origin, scale, rotate, move. With base
  // (10,0), scale 2, 90 degrees and position (100,50), the point (15,0) becomes (5,0), (10,0),
  // (0,10) and finally (100,60).
  const AcGeMatrix3d placement =
      AcGeMatrix3d::translation(reference->position().asVector()) *
      AcGeMatrix3d::rotation(reference->rotation(), reference->normal()) * scaling *
      AcGeMatrix3d::translation(-block->origin().asVector());
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Acad::eOk) {
    for (it->start(); !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      // The block's entity is open for reading and shared by all references to the block, so a
      // copy is transformed. The copy belongs to this loop, which deletes it after drawing.
      auto* copy = AcDbEntity::cast(entity->clone());
      entity->close();
      if (!copy) continue;
      // For a nested reference this changes its own position, rotation and scale, so the recursive
      // call already includes the placement of the outer levels.
      copy->transformBy(placement);
      if (auto* nested = AcDbBlockReference::cast(copy))
        previewDrawBlockReference(nested, worldDraw);
      else
        previewDrawEntity(copy, worldDraw);
      delete copy;
    }
    delete it;
  }
  block->close();
}

// ---- rotated dimension substitute ------------------------------------------------------------

RotatedDimensionWrapper::RotatedDimensionWrapper(const AcDbDimension* dimension) {
  const auto* rotated = AcDbRotatedDimension::cast(dimension);
  if (!rotated) return;
  setDimLinePoint(rotated->dimLinePoint());
  setRotation(rotated->rotation());
  setXLine1Point(rotated->xLine1Point());
  setXLine2Point(rotated->xLine2Point());
  setNormal(rotated->normal());
  // The returned string belongs to the caller and is freed once the substitute has been given the
  // text.
  ACHAR* text = rotated->dimensionText();
  setDimensionText(text);
  acutDelString(text);
  setTextPosition(rotated->textPosition());
  setOblique(0.0);
}

// Finds where the extension lines from the two measured points meet the dimension line. With
// rotation 0, points (0,0) and (10,4) and a line through (3,20), the results are (0,20) and
// (10,20). It returns 0 without a dimension or an intersection, and e1 may then already be set.
int dimLineEndPoints(const AcDbRotatedDimension* dimension, AcGePoint3d& e1, AcGePoint3d& e2) {
  if (!dimension) return 0;
  const AcGePoint3d a = dimension->xLine1Point(), b = dimension->xLine2Point();
  const AcGePoint3d d = dimension->dimLinePoint();
  const AcGeVector3d n = dimension->normal();
  const AcGeVector3d u = AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(dimension->rotation(), n);
  AcGeVector3d w = AcGeVector3d(u).rotateBy(kPi / 2, n);
  const double toLine = w.angleTo(d - b, n);
  if (toLine >= kPi / 2 && toLine <= 3 * kPi / 2) w.rotateBy(-kPi, n);
  // Each line is one unit long and gives just a direction; kExtendBoth treats it as endless.
  AcDbLine first(a, a + w), second(b, b + w), line(d, d + u);
  AcGePoint3dArray points;
  if (first.intersectWith(&line, AcDb::kExtendBoth, points) != Acad::eOk || points.isEmpty())
    return 0;
  e1 = points[0];
  // intersectWith appends to the array, so without clearing it points[0] would still be the first
  // intersection.
  points.setLogicalLength(0);
  if (second.intersectWith(&line, AcDb::kExtendBoth, points) != Acad::eOk || points.isEmpty())
    return 0;
  e2 = points[0];
  return 1;
}

Adesk::Boolean RotatedDimensionWrapper::subWorldDraw(AcGiWorldDraw* worldDraw) {
  auto* preview = dynamic_cast<KvWorldDraw*>(worldDraw);
  AcGePoint3d e1, e2;
  // A world draw other than the preview's has no previewGeometry, so nothing is drawn for it.
  if (!preview || !dimLineEndPoints(this, e1, e2)) return Adesk::kFalse;
  KvWorldGeometry& g = preview->previewGeometry();
  const AcGePoint3d a = xLine1Point(), b = xLine2Point();
  // Five drawing units past the dimension line and past each extension line.
  const AcGeVector3d e = (e1 - a).isZeroLength() ? AcGeVector3d() : (e1 - a).normal() * 5.0;
  // Coinciding ends give no direction, so the overshoot along the dimension line is then zero.
  const AcGeVector3d f = (e2 - e1).isZeroLength() ? AcGeVector3d() : (e2 - e1).normal() * 5.0;
  drawLine(a, e1 + e, g);
  drawLine(b, e2 + e, g);
  drawLine(e1 - f, e2 + f, g);
  // The end ticks are diagonals through e1 and e2. For e1 (0,20) with overshoots (0,5) and (5,0)
  // the tick runs from (-5,15) to (5,25).
  drawLine(e1 - f - e, e1 + f + e, g);
  drawLine(e2 - f - e, e2 + f + e, g);
  // The text stands on the outer side of the dimension line.
  const AcGeVector3d d = e1 + e - a;
  // The direction from the first measured point to the end of its extension line picks the side.
  // Pointing left, the text ends at the line; pointing right, it starts there; pointing up, its
  // bottom rests there. Straight down and a zero vector keep this default, and equal x and y parts
  // count as vertical.
  UINT align = TA_CENTER | TA_TOP;
  if (d.x < 0 && std::fabs(d.y) < -d.x)
    align = TA_RIGHT | TA_BASELINE;
  else if (std::fabs(d.y) < d.x)
    align = TA_LEFT | TA_BASELINE;
  else if (d.y > 0)
    align = TA_CENTER | TA_BOTTOM;
  ACHAR* text = dimensionText();
  g.alignedText(e1 + (e2 - e1) / 2, AcGeVector3d::kXAxis, text, align);
  acutDelString(text);
  return Adesk::kTrue;
}

Acad::ErrorStatus RotatedDimensionWrapper::subGetGeomExtents(AcDbExtents& extents) const {
  AcGePoint3d e1, e2;
  if (!dimLineEndPoints(this, e1, e2)) return Acad::eNotApplicable;
  AcDbExtents box;
  box.addPoint(xLine1Point());
  box.addPoint(xLine2Point());
  box.addPoint(e1);
  box.addPoint(e2);
  ACHAR* text = dimensionText();
  // Allows 15 units per character on both sides of the box: four characters add 60 to the left and
  // 60 to the right. The 25 units above and below are added even without text.
  const double half = 15.0 * static_cast<double>(text ? wcslen(text) : 0);
  acutDelString(text);
  box.addPoint(box.minPoint() - AcGeVector3d(half, 25.0, 0.0));
  box.addPoint(box.maxPoint() + AcGeVector3d(half, 25.0, 0.0));
  // The caller's extents are enlarged and not replaced.
  extents.addExt(box);
  return Acad::eOk;
}

// ---- placing the dimension line --------------------------------------------------------------

AcGePoint3d dimLinePointOutside(const AcGePoint3d& a, const AcGePoint3d& b, bool vertical,
                                const AcDbExtents& box, int n) {
  AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  if (box.isEmpty()) {
    // Nothing else to keep clear of: the measured points are the picture.
    lo = AcGePoint3d(std::fmin(a.x, b.x), std::fmin(a.y, b.y), 0.0);
    hi = AcGePoint3d(std::fmax(a.x, b.x), std::fmax(a.y, b.y), 0.0);
  }
  const AcGePoint3d m = a + (b - a) / 2;
  AcGePoint3d p;
  AcGeVector3d outward;
  if (!vertical) {
    // Takes the side nearer to the middle of the measured points. In a box from 0 to 100 a middle
    // at 80 is 80 from the bottom and 20 from the top, so the top is chosen; a tie goes to the
    // bottom, or to the right for a vertical dimension.
    const bool top = std::fabs(lo.y - m.y) > std::fabs(hi.y - m.y);
    p = AcGePoint3d(a.x, top ? hi.y : lo.y, 0.0);
    outward = AcGeVector3d(0, top ? 1 : -1, 0);
  } else {
    const bool left = std::fabs(hi.x - m.x) > std::fabs(lo.x - m.x);
    p = AcGePoint3d(left ? lo.x : hi.x, a.y, 0.0);
    outward = AcGeVector3d(left ? -1 : 1, 0, 0);
  }
  AcGeVector3d step = p - a;
  // Without this a measured point with its own z would tilt the step and shorten its part in the
  // plane.
  step.z = 0.0;
  // A measured point on the side itself steps straight out of the box.
  step = step.isZeroLength() ? outward : step.normal();
  // n sets lines in rows 30 units apart: n = 0 stands 30 from the side, n = 2 stands 90. A point
  // (10,80) under a top side at 100 gives (10,130) for n = 0.
  p += step * (30.0 * n + 30.0);
  p.z = 0.0;
  return p;
}

int fitDimLineOutside(AcDbRotatedDimension* dimension, const AcDbExtents& box) {
  if (!dimension) return 1;
  const double r = dimension->rotation();
  // Just 90 and 270 degrees count as vertical, within a small tolerance; other rotations are
  // placed above or below the box like horizontal ones.
  const bool vertical = std::fabs(r - kPi / 2) < 1e-6 || std::fabs(r - 3 * kPi / 2) < 1e-6;
  dimension->setDimLinePoint(
      dimLinePointOutside(dimension->xLine1Point(), dimension->xLine2Point(), vertical, box, 0));
  return 1;
}
