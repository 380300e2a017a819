/*
 * Stores a single line of text as a placed, styled string and computes its width, extents and
 * drawing from that state. Most setters only store a checked or normalized value; none of them
 * re-measures the text or moves another field. The insertion point is therefore brought back in
 * line with the alignment point only when adjustAlignment runs, after the text, height, modes or
 * alignment point have changed. Measuring, transforming and drawing share one frame: an x
 * direction found by turning the normal's base axis by the rotation, and a y direction from the
 * normal crossed with x.
 */
#include "db/AcDbText.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "EntityCommon.h"
#include "TextFields.h"
#include "db/AcDbDatabase.h"
#include "gi/AcGi.h"
#include "gi/AcGiTextStyle.h"
#include "gi/TextMetrics.h"

// Registers the run-time class as a child of AcDbEntity, with TEXT as its DXF name.
ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TEXT,
                        AcDb)

namespace {
const auto& kTextTable = TextFields::table();

kvgi::TextFormat formatOf(double height, double widthFactor, double oblique) {
  kvgi::TextFormat format;
  format.height = height;
  format.widthFactor = widthFactor;
  format.oblique = oblique;
  return format;
}
}  // namespace

AcDbText::AcDbText() = default;
// Both points start out equal, so the default left and baseline alignment needs no adjustment. The
// height is stored unchecked here; zero or less counts as unset until subSetDatabaseDefaults
// replaces it.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style,
                   double height, double rotation)
    : m_position(position),
      m_alignment(position),
      m_rotation(kvdb::normalizedAngle(rotation)),
      m_height(height),
      m_text(text),
      m_style(style) {}
AcDbText::~AcDbText() = default;

AcGePoint3d AcDbText::position() const {
  assertReadEnabled();
  return m_position;
}
Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
  return Acad::eOk;
}
AcGePoint3d AcDbText::alignmentPoint() const {
  assertReadEnabled();
  return m_alignment;
}
// Stores the point only. Under a non-default alignment, the insertion point follows once
// adjustAlignment is called.
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_alignment = point;
  return Acad::eOk;
}
Adesk::Boolean AcDbText::isDefaultAlignment() const {
  assertReadEnabled();
  return m_horizontal == AcDb::kTextLeft && m_vertical == AcDb::kTextBase;
}
AcGeVector3d AcDbText::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
  // The test comes before assertWriteEnabled, so a refused vector leaves the entity untouched. A
  // near-zero vector has no direction to normalize, and the frame calculations rely on a unit
  // normal.
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}
double AcDbText::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDbText::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}
double AcDbText::oblique() const {
  assertReadEnabled();
  return m_oblique;
}
Acad::ErrorStatus AcDbText::setOblique(double oblique) {
  assertWriteEnabled();
  m_oblique = kvdb::normalizedAngle(oblique);
  return Acad::eOk;
}
double AcDbText::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
Acad::ErrorStatus AcDbText::setRotation(double rotation) {
  assertWriteEnabled();
  m_rotation = kvdb::normalizedAngle(rotation);
  return Acad::eOk;
}
double AcDbText::height() const {
  assertReadEnabled();
  return m_height;
}
Acad::ErrorStatus AcDbText::setHeight(double height) {
  // Written as a negated comparison so that NaN is refused along with zero and negative heights.
  if (!(height > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_height = height;
  return Acad::eOk;
}
double AcDbText::widthFactor() const {
  assertReadEnabled();
  return m_widthFactor;
}
Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
  if (!(factor > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_widthFactor = factor;
  return Acad::eOk;
}
Adesk::Boolean AcDbText::isMirroredInX() const {
  assertReadEnabled();
  return (m_generation & 2) != 0;
}
Acad::ErrorStatus AcDbText::mirrorInX(Adesk::Boolean mirror) {
  assertWriteEnabled();
  // Changes one bit and keeps the rest: with flags 6, clearing this one leaves 4, so the Y mirror
  // survives.
  m_generation = static_cast<Adesk::Int16>(mirror ? (m_generation | 2) : (m_generation & ~2));
  return Acad::eOk;
}
Adesk::Boolean AcDbText::isMirroredInY() const {
  assertReadEnabled();
  return (m_generation & 4) != 0;
}
Acad::ErrorStatus AcDbText::mirrorInY(Adesk::Boolean mirror) {
  assertWriteEnabled();
  m_generation = static_cast<Adesk::Int16>(mirror ? (m_generation | 4) : (m_generation & ~4));
  return Acad::eOk;
}
AcDb::TextHorzMode AcDbText::horizontalMode() const {
  assertReadEnabled();
  return m_horizontal;
}
Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
  if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_horizontal = mode;
  return Acad::eOk;
}
AcDb::TextVertMode AcDbText::verticalMode() const {
  assertReadEnabled();
  return m_vertical;
}
Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
  if (mode < AcDb::kTextBase || mode > AcDb::kTextTop) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_vertical = mode;
  return Acad::eOk;
}

ACHAR* AcDbText::textString() const { return kvdb::newText(textStringConst()); }
// The pointer leads into the entity's own string, so it must not be kept across a change of text;
// textString hands out a separate copy instead.
const ACHAR* AcDbText::textStringConst() const {
  assertReadEnabled();
  return m_text.kwszPtr();
}
Acad::ErrorStatus AcDbText::textString(AcString& text) const {
  text = textStringConst();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  // Null is refused, but an empty string is accepted and stored.
  if (!text) return Acad::eNullObjectPointer;
  assertWriteEnabled();
  m_text = text;
  return Acad::eOk;
}
AcDbObjectId AcDbText::textStyle() const {
  assertReadEnabled();
  return m_style;
}
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
  assertWriteEnabled();
  m_style = style;
  return Acad::eOk;
}

// Fills in only what is still unset, a null style or a height not above zero, so values given
// explicitly survive.
void AcDbText::subSetDatabaseDefaults(AcDbDatabase* pDb) {
  if (!pDb) return;
  if (m_style.isNull()) m_style = pDb->textstyle();
  if (m_height <= 0) m_height = pDb->textsize();
}

double AcDbText::textWidth() const {
  assertReadEnabled();
  const kvgi::ShownText shown = kvgi::shownText(m_text.kwszPtr(), -1, false);
  return kvgi::measureText(shown, formatOf(m_height, m_widthFactor, m_oblique), true).width();
}

// Works backwards from the alignment point to the insertion point. For right and top alignment at
// (20, 5, 0), unrotated, with width 10 and height 2, the position becomes (10, 3, 0).
Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase*) {
  assertWriteEnabled();
  if (isDefaultAlignment()) return Acad::eOk;
  const double width = textWidth();
  const AcGeVector3d x = kvdb::ecsX(m_normal).rotateBy(m_rotation, m_normal);
  const AcGeVector3d y = m_normal.crossProduct(x);
  double dx = 0, dy = 0;
  switch (m_horizontal) {
    case AcDb::kTextCenter:
      dx = width / 2;
      break;
    case AcDb::kTextRight:
      dx = width;
      break;
    case AcDb::kTextMid:
      dx = width / 2;
      dy = m_height / 2;
      break;
    default:
      break;
  }
  // Runs after the horizontal switch on purpose: a vertical mode other than baseline replaces the
  // half-height that the middle mode may have set.
  switch (m_vertical) {
    case AcDb::kTextBottom:
      dy = -m_height / 6;
      break;  // below the baseline by the descender
    case AcDb::kTextVertMid:
      dy = m_height / 2;
      break;
    case AcDb::kTextTop:
      dy = m_height;
      break;
    default:
      break;
  }
  m_position = m_alignment - x * dx - y * dy;
  return Acad::eOk;
}

void AcDbText::textFrame(AcGePoint3d& origin, AcGeVector3d& xDir, AcGeVector3d& yDir,
                         double& width) const {
  xDir = kvdb::ecsX(m_normal).rotateBy(m_rotation, m_normal);
  yDir = m_normal.crossProduct(xDir);
  origin = m_position;
  width = textWidth();
}

// Carries the text's x and y directions through the matrix and reads the new normal, rotation,
// width factor and height from the results. Stretching unrotated text threefold along x triples
// the width factor and leaves the height alone; a uniform scale of 2 doubles the height and keeps
// the factor.
Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  // Scaled by the width factor, so the transformed length already includes the old factor when the
  // new one is derived.
  AcGeVector3d x = kvdb::ecsX(m_normal).rotateBy(m_rotation, m_normal) * m_widthFactor;
  AcGeVector3d y = m_normal.crossProduct(kvdb::ecsX(m_normal).rotateBy(m_rotation, m_normal));
  x.transformBy(xform);
  y.transformBy(xform);
  const double yLength = y.length();
  // These checks precede every field change, so a matrix that flattens the text returns an error
  // with the geometry intact.
  if (yLength < 1e-12 || x.length() < 1e-12) return Acad::eNotApplicable;
  AcGeVector3d n = x.crossProduct(y);
  if (n.length() < 1e-12) return Acad::eNotApplicable;
  m_position.transformBy(xform);
  m_alignment.transformBy(xform);
  // A mirror keeps the text readable: the normal turns over with the frame.
  m_normal = n.normal();
  const AcGeVector3d xUnit = x.normal();
  // Must follow the update of the normal, because the base axis and the sense of the angle both
  // depend on it.
  m_rotation = kvdb::normalizedAngle(kvdb::ecsX(m_normal).angleTo(xUnit, m_normal));
  m_widthFactor = x.length() / yLength;
  m_height *= yLength;
  AcGeVector3d extrusion = m_normal;
  m_thickness *= extrusion.transformBy(xform).length();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // The frame without its width: the ink box below is the only measuring needed.
  const AcGePoint3d origin = m_position;
  const AcGeVector3d x = kvdb::ecsX(m_normal).rotateBy(m_rotation, m_normal);
  const AcGeVector3d y = m_normal.crossProduct(x);
  // A drawing's extents measure each text and format once.
  kvgi::TextBox box;
  auto* kept = kvdb::sessionTextBoxes();
  std::wstring key;
  bool known = false;
  if (kept) {
    key = m_text.kwszPtr();
    // The terminator cannot occur inside the text, so it marks where the text ends and the numbers
    // begin, and different inputs cannot form the same key.
    key += L'\0';
    // Position, rotation and normal stay out of the key because the box is measured in the text's
    // own frame and placed afterwards. The doubles go in bit for bit, in 16-bit pieces that fit
    // wchar_t whether it has 16 or 32 bits.
    for (double d : {m_height, m_widthFactor, m_oblique}) {
      std::uint32_t half[2];
      std::memcpy(half, &d, sizeof half);
      key += static_cast<wchar_t>(half[0] & 0xFFFF);
      key += static_cast<wchar_t>(half[0] >> 16);
      key += static_cast<wchar_t>(half[1] & 0xFFFF);
      key += static_cast<wchar_t>(half[1] >> 16);
    }
    const auto found = kept->find(key);
    if (found != kept->end()) {
      const kvdb::SessionTextBox& b = found->second;
      box.minX = b.minX;
      box.minY = b.minY;
      box.maxX = b.maxX;
      box.maxY = b.maxY;
      box.empty = b.empty;
      known = true;
    }
  }
  if (!known) {
    const kvgi::ShownText shown = kvgi::shownText(m_text.kwszPtr(), -1, false);
    box = kvgi::measureText(shown, formatOf(m_height, m_widthFactor, m_oblique), false);
    if (kept)
      kept->emplace(std::move(key),
                    kvdb::SessionTextBox{box.minX, box.minY, box.maxX, box.maxY, box.empty});
  }
  if (box.empty) {
    // Text with no box still contributes its insertion point.
    extents.addPoint(origin);
    return Acad::eOk;
  }
  // All four corners are needed since rotation can make any of them extreme. Turned 90 degrees
  // about Z, local corner (4, 1) lands at origin + (-1, 4, 0).
  for (double bx : {box.minX, box.maxX})
    for (double by : {box.minY, box.maxY}) extents.addPoint(origin + x * bx + y * by);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

KVDB_GEOMETRY_BY_PATH(AcDbText)

Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  AcGePoint3d origin;
  AcGeVector3d x, y;
  double width = 0;
  textFrame(origin, x, y, width);
  AcGiTextStyle style(nullptr, nullptr, m_height, m_widthFactor, m_oblique, 1.0,
                      (m_generation & 2) != 0, (m_generation & 4) != 0, Adesk::kFalse,
                      Adesk::kFalse, Adesk::kFalse, kvdb::styleNameOf(m_style).kwszPtr());
  // Set before the text is drawn, since traits apply to the geometry that follows.
  draw->subEntityTraits().setSelectionMarker(1);
  draw->geometry().text(origin, m_normal, x, m_text.kwszPtr(), -1, Adesk::kFalse, style);
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbText, kTextTable)
