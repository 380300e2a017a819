#include "db/AcDbDimension.h"

#include <cmath>
#include <type_traits>

#include "EntityCommon.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/Conversions.h"
#include "gi/AcGi.h"
#include "gi/AcGiTextStyle.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDimension, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDbAlignedDimension, AcDbDimension, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMENSION, AcDb)
ACRX_DXF_DEFINE_MEMBERS(AcDbRotatedDimension, AcDbAlignedDimension, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMENSION, AcDb)
ACRX_DXF_DEFINE_MEMBERS(AcDbOrdinateDimension, AcDbDimension, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMENSION, AcDb)

namespace {
constexpr const ACHAR* kDimSub = L"AcDbDimension";
constexpr const ACHAR* kAlignedSub = L"AcDbAlignedDimension";
}  // namespace

struct DimensionFields {
  // The groups every dimension has; typeCode is the kind in group 70 (0 rotated, 1 aligned,
  // 6 ordinate). point10 is the kind's own group 10.
  template <class T>
  static std::vector<kvdb::Field<T>> base(kvdb::Field<T> point10) {
    return {
        point10,
        KVF_POINT(kDimSub, 11, m_textPosition, false),
        kvdb::Field<T>{kDimSub, 70,
                       [](const T& e, kvdb::GroupList& o) {
                         int flags = std::is_same_v<T, AcDbOrdinateDimension>  ? 6
                                     : std::is_same_v<T, AcDbAlignedDimension> ? 1
                                                                               : 0;
                         if constexpr (std::is_same_v<T, AcDbOrdinateDimension>)
                           flags |= e.m_xAxis ? 64 : 0;
                         flags |= e.m_userTextPosition ? 128 : 0;
                         o.push_back(kvdb::DxfGroup::ofInt(70, flags));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         e.m_userTextPosition = (g.integer & 128) != 0;
                         if constexpr (std::is_same_v<T, AcDbOrdinateDimension>)
                           e.m_xAxis = (g.integer & 64) != 0;
                         return Acad::eOk;
                       }},
        KVF_TEXT(kDimSub, 1, m_text),
        KVF_ANGLE_OMIT(kDimSub, 53, m_textRotation),
        kvdb::Field<T>{
            kDimSub, 3,
            [](const T& e, kvdb::GroupList& o) {
              o.push_back(kvdb::DxfGroup::ofText(
                  3, e.m_style.isNull() ? L"Standard" : kvdb::recordName(e.m_style).kwszPtr()));
            },
            [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
              const AcDbObjectId id = kvdb::recordIdByName(
                  kvdb::namesDatabase(&e), kvdb::TableKind::kDimStyle, g.text.c_str());
              if (id.isNull()) return Acad::eInvalidInput;
              e.m_style = id;
              return Acad::eOk;
            }},
        KVF_NORMAL(kDimSub, m_normal),
    };
  }
};

struct AlignedFields {
  template <class T>
  static std::vector<kvdb::Field<T>> fields() {
    std::vector<kvdb::Field<T>> all =
        DimensionFields::base<T>(KVF_POINT(kDimSub, 10, m_dimLine, true));
    all.push_back(KVF_POINT(kAlignedSub, 13, m_xLine1, true));
    all.push_back(KVF_POINT(kAlignedSub, 14, m_xLine2, true));
    all.push_back(KVF_ANGLE_OMIT(kAlignedSub, 52, m_oblique));
    return all;
  }
  static const kvdb::FieldTable<AcDbAlignedDimension>& table() {
    static const kvdb::FieldTable<AcDbAlignedDimension> t(L"AcDbAlignedDimension",
                                                          fields<AcDbAlignedDimension>());
    return t;
  }
};

struct RotatedFields {
  using T = AcDbRotatedDimension;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> t(L"AcDbRotatedDimension", [] {
      std::vector<kvdb::Field<T>> all = AlignedFields::fields<T>();
      all.push_back(KVF_ANGLE(kAlignedSub, 50, m_rotation));
      all.push_back(KVF_MARKER(L"AcDbRotatedDimension"));
      return all;
    }());
    return t;
  }
};

struct OrdinateFields {
  using T = AcDbOrdinateDimension;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> t(L"AcDbOrdinateDimension", [] {
      std::vector<kvdb::Field<T>> all =
          DimensionFields::base<T>(KVF_POINT(kDimSub, 10, m_origin, false));
      all.push_back(KVF_POINT(L"AcDbOrdinateDimension", 13, m_feature, true));
      all.push_back(KVF_POINT(L"AcDbOrdinateDimension", 14, m_leaderEnd, true));
      return all;
    }());
    return t;
  }
};

namespace {
const auto& kAlignedTable = AlignedFields::table();
const auto& kRotatedTable = RotatedFields::table();
const auto& kOrdinateTable = OrdinateFields::table();

// The dimension style's values the drawing uses, from the record or the database.
struct StyleValues {
  double textHeight = 2.5;
  int decimals = 2;
};

StyleValues styleValues(const AcDbDimension* dim, AcDbObjectId styleId) {
  StyleValues values;
  kvdb::QuietReads quiet;
  const AcDbDatabase* db = kvdb::namesDatabase(dim);
  if (styleId.isNull() && db) styleId = db->dimstyle();
  styleId = kvdb::dimStyleForKind(
      styleId, AcDbOrdinateDimension::cast(dim) ? kvdb::kDimChildOrdinate : kvdb::kDimChildLinear);
  if (const auto* style = AcDbDimStyleTableRecord::cast(kvdb::peek(styleId))) {
    values.textHeight = style->dimtxt() * style->dimscale();
    values.decimals = style->dimdec();
  } else if (db) {
    values.textHeight = db->dimtxt() * db->dimscale();
    values.decimals = db->dimdec();
  }
  return values;
}
}  // namespace

// ---- The base ----------------------------------------------------------------------------

AcDbDimension::AcDbDimension() = default;
AcDbDimension::~AcDbDimension() = default;

AcGePoint3d AcDbDimension::textPosition() const {
  assertReadEnabled();
  return m_textPosition;
}
Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  m_textPosition = position;
  m_userTextPosition = true;
  return Acad::eOk;
}
bool AcDbDimension::isUsingDefaultTextPosition() const {
  assertReadEnabled();
  return !m_userTextPosition;
}
Acad::ErrorStatus AcDbDimension::useDefaultTextPosition() {
  assertWriteEnabled();
  m_userTextPosition = false;
  return Acad::eOk;
}
ACHAR* AcDbDimension::dimensionText() const {
  assertReadEnabled();
  return kvdb::newText(m_text.kwszPtr());
}
Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text) {
  assertWriteEnabled();
  m_text = text ? text : L"";
  return Acad::eOk;
}
double AcDbDimension::textRotation() const {
  assertReadEnabled();
  return m_textRotation;
}
Acad::ErrorStatus AcDbDimension::setTextRotation(double rotation) {
  assertWriteEnabled();
  m_textRotation = kvdb::normalizedAngle(rotation);
  return Acad::eOk;
}
AcDbObjectId AcDbDimension::dimensionStyle() const {
  assertReadEnabled();
  return m_style;
}
Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId style) {
  assertWriteEnabled();
  m_style = style;
  return Acad::eOk;
}
AcGeVector3d AcDbDimension::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}

AcString AcDbDimension::formattedMeasurement() const {
  assertReadEnabled();
  double value = 0;
  measurement(value);
  ACHAR number[100] = L"";
  acdbRToS(value, 2, styleValues(this, m_style).decimals, number);
  std::wstring text = m_text.kwszPtr();
  if (text.empty()) return AcString(number);
  const size_t at = text.find(L"<>");
  if (at != std::wstring::npos) text.replace(at, 2, number);
  return AcString(text.c_str());
}

void AcDbDimension::subSetDatabaseDefaults(AcDbDatabase* pDb) {
  if (pDb && m_style.isNull()) m_style = pDb->dimstyle();
}

Acad::ErrorStatus AcDbDimension::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  transformPoints(xform);
  m_textPosition.transformBy(xform);
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  if (n.length() > 1e-12) m_normal = n.normal();
  return Acad::eOk;
}

static kvdb::CurvePath linesPath(const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines) {
  kvdb::CurvePath path;
  for (const auto& [a, b] : lines)
    if (a.distanceTo(b) > 0) path.pieces.push_back(kvdb::CurvePiece::line(a, b));
  return path;
}

Acad::ErrorStatus AcDbDimension::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcGePoint3d textAt;
  graphics(lines, textAt);
  for (const auto& [a, b] : lines) {
    extents.addPoint(a);
    extents.addPoint(b);
  }
  extents.addPoint(textAt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcGePoint3d textAt;
  graphics(lines, textAt);
  for (const auto& [a, b] : lines) {
    auto* line = new AcDbLine(a, b);
    line->setPropertiesFrom(this);
    entitySet.append(line);
  }
  auto* text = new AcDbText(textAt, formattedMeasurement().kwszPtr(), AcDbObjectId::kNull,
                            styleValues(this, m_style).textHeight, m_textRotation);
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setAlignmentPoint(textAt);
  text->adjustAlignment();
  text->setPropertiesFrom(this);
  entitySet.append(text);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                                  AcGePoint3dArray& points, Adesk::GsMarker,
                                                  Adesk::GsMarker) const {
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcGePoint3d textAt;
  graphics(lines, textAt);
  return kvdb::intersectPathWith(linesPath(lines), false, other, mode, nullptr, points);
}
Acad::ErrorStatus AcDbDimension::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                                  const AcGePlane& plane, AcGePoint3dArray& points,
                                                  Adesk::GsMarker, Adesk::GsMarker) const {
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcGePoint3d textAt;
  graphics(lines, textAt);
  return kvdb::intersectPathWith(linesPath(lines), false, other, mode, &plane, points);
}
Acad::ErrorStatus AcDbDimension::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                                   const AcGePoint3d& pick, const AcGePoint3d& last,
                                                   const AcGeMatrix3d&, AcGePoint3dArray& points,
                                                   AcDbIntArray&) const {
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcGePoint3d textAt;
  graphics(lines, textAt);
  kvdb::pathOsnaps(linesPath(lines), mode, pick, last, points);
  return Acad::eOk;
}

Adesk::Boolean AcDbDimension::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcGePoint3d textAt;
  graphics(lines, textAt);
  kvdb::drawPath(linesPath(lines), draw);
  AcDbVoidPtrArray parts;
  subExplode(parts);
  for (int i = 0; i < parts.length(); ++i) {
    auto* part = static_cast<AcDbEntity*>(parts[i]);
    if (auto* text = AcDbText::cast(part)) {
      AcGiTextStyle style(nullptr, nullptr, text->height(), 1.0, 0.0, 1.0, Adesk::kFalse,
                          Adesk::kFalse, Adesk::kFalse, Adesk::kFalse, Adesk::kFalse);
      draw->subEntityTraits().setSelectionMarker(static_cast<Adesk::LongPtr>(lines.size() + 1));
      draw->geometry().text(text->position(), m_normal,
                            kvdb::ecsX(m_normal).rotateBy(m_textRotation, m_normal),
                            text->textStringConst(), -1, Adesk::kFalse, style);
    }
    delete part;
  }
  return Adesk::kTrue;
}

// ---- Aligned and rotated -----------------------------------------------------------------

AcDbAlignedDimension::AcDbAlignedDimension() = default;
AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                           const AcGePoint3d& dimLine, const ACHAR* dimText,
                                           AcDbObjectId dimStyle)
    : m_xLine1(p1), m_xLine2(p2), m_dimLine(dimLine) {
  m_text = dimText ? dimText : L"";
  m_style = dimStyle;
}
AcDbAlignedDimension::~AcDbAlignedDimension() = default;

AcGePoint3d AcDbAlignedDimension::xLine1Point() const {
  assertReadEnabled();
  return m_xLine1;
}
Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_xLine1 = point;
  return Acad::eOk;
}
AcGePoint3d AcDbAlignedDimension::xLine2Point() const {
  assertReadEnabled();
  return m_xLine2;
}
Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_xLine2 = point;
  return Acad::eOk;
}
AcGePoint3d AcDbAlignedDimension::dimLinePoint() const {
  assertReadEnabled();
  return m_dimLine;
}
Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_dimLine = point;
  return Acad::eOk;
}
double AcDbAlignedDimension::oblique() const {
  assertReadEnabled();
  return m_oblique;
}
Acad::ErrorStatus AcDbAlignedDimension::setOblique(double oblique) {
  assertWriteEnabled();
  m_oblique = kvdb::normalizedAngle(oblique);
  return Acad::eOk;
}

AcGeVector3d AcDbAlignedDimension::measureDirection() const {
  const AcGeVector3d d = m_xLine2 - m_xLine1;
  return d.length() > 1e-12 ? d.normal() : kvdb::ecsX(m_normal);
}

Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value) const {
  assertReadEnabled();
  value = std::fabs((m_xLine2 - m_xLine1).dotProduct(measureDirection()));
  return Acad::eOk;
}

void AcDbAlignedDimension::graphics(std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines,
                                    AcGePoint3d& textAt) const {
  const AcGeVector3d dir = measureDirection();
  // The dimension line passes through the dimension-line point along the direction; the
  // extension lines run from the defining points to it.
  auto onLine = [&](const AcGePoint3d& p) {
    return m_dimLine + dir * (p - m_dimLine).dotProduct(dir);
  };
  const AcGePoint3d a = onLine(m_xLine1), b = onLine(m_xLine2);
  lines.emplace_back(m_xLine1, a);
  lines.emplace_back(m_xLine2, b);
  lines.emplace_back(a, b);
  textAt = m_userTextPosition ? m_textPosition : a + (b - a) * 0.5;
}

void AcDbAlignedDimension::transformPoints(const AcGeMatrix3d& xform) {
  m_xLine1.transformBy(xform);
  m_xLine2.transformBy(xform);
  m_dimLine.transformBy(xform);
}

KVDB_FILE_BY_TABLE(AcDbAlignedDimension, kAlignedTable)

AcDbRotatedDimension::AcDbRotatedDimension() = default;
AcDbRotatedDimension::AcDbRotatedDimension(double rotation, const AcGePoint3d& p1,
                                           const AcGePoint3d& p2, const AcGePoint3d& dimLine,
                                           const ACHAR* dimText, AcDbObjectId dimStyle)
    : AcDbAlignedDimension(p1, p2, dimLine, dimText, dimStyle),
      m_rotation(kvdb::normalizedAngle(rotation)) {}
AcDbRotatedDimension::~AcDbRotatedDimension() = default;

double AcDbRotatedDimension::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
Acad::ErrorStatus AcDbRotatedDimension::setRotation(double rotation) {
  assertWriteEnabled();
  m_rotation = kvdb::normalizedAngle(rotation);
  return Acad::eOk;
}

AcGeVector3d AcDbRotatedDimension::measureDirection() const {
  return kvdb::ecsX(m_normal).rotateBy(m_rotation, m_normal);
}

void AcDbRotatedDimension::transformPoints(const AcGeMatrix3d& xform) {
  AcGeVector3d dir = measureDirection();
  AcDbAlignedDimension::transformPoints(xform);
  dir.transformBy(xform);
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  if (dir.length() > 1e-12 && n.length() > 1e-12)
    m_rotation = kvdb::normalizedAngle(kvdb::ecsX(n.normal()).angleTo(dir.normal(), n.normal()));
}

KVDB_FILE_BY_TABLE(AcDbRotatedDimension, kRotatedTable)

// ---- Ordinate ----------------------------------------------------------------------------

AcDbOrdinateDimension::AcDbOrdinateDimension() = default;
AcDbOrdinateDimension::AcDbOrdinateDimension(Adesk::Boolean useXAxis,
                                             const AcGePoint3d& definingPoint,
                                             const AcGePoint3d& leaderEndPoint,
                                             const ACHAR* dimText, AcDbObjectId dimStyle)
    : m_xAxis(useXAxis != 0), m_feature(definingPoint), m_leaderEnd(leaderEndPoint) {
  m_text = dimText ? dimText : L"";
  m_style = dimStyle;
}
AcDbOrdinateDimension::~AcDbOrdinateDimension() = default;

Adesk::Boolean AcDbOrdinateDimension::isUsingXAxis() const {
  assertReadEnabled();
  return m_xAxis;
}
Adesk::Boolean AcDbOrdinateDimension::isUsingYAxis() const {
  assertReadEnabled();
  return !m_xAxis;
}
Acad::ErrorStatus AcDbOrdinateDimension::useXAxis() {
  assertWriteEnabled();
  m_xAxis = true;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbOrdinateDimension::useYAxis() {
  assertWriteEnabled();
  m_xAxis = false;
  return Acad::eOk;
}
AcGePoint3d AcDbOrdinateDimension::origin() const {
  assertReadEnabled();
  return m_origin;
}
Acad::ErrorStatus AcDbOrdinateDimension::setOrigin(const AcGePoint3d& origin) {
  assertWriteEnabled();
  m_origin = origin;
  return Acad::eOk;
}
AcGePoint3d AcDbOrdinateDimension::definingPoint() const {
  assertReadEnabled();
  return m_feature;
}
Acad::ErrorStatus AcDbOrdinateDimension::setDefiningPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_feature = point;
  return Acad::eOk;
}
AcGePoint3d AcDbOrdinateDimension::leaderEndPoint() const {
  assertReadEnabled();
  return m_leaderEnd;
}
Acad::ErrorStatus AcDbOrdinateDimension::setLeaderEndPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_leaderEnd = point;
  return Acad::eOk;
}

// An X ordinate measures along the X axis of the dimension's ECS (the feature's X datum).
Acad::ErrorStatus AcDbOrdinateDimension::measurement(double& value) const {
  assertReadEnabled();
  const AcGeVector3d axis = m_xAxis ? kvdb::ecsX(m_normal) : kvdb::ecsY(m_normal);
  value = std::fabs((m_feature - m_origin).dotProduct(axis));
  return Acad::eOk;
}

void AcDbOrdinateDimension::graphics(std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines,
                                     AcGePoint3d& textAt) const {
  lines.emplace_back(m_feature, m_leaderEnd);
  textAt = m_userTextPosition ? m_textPosition : m_leaderEnd;
}

void AcDbOrdinateDimension::transformPoints(const AcGeMatrix3d& xform) {
  m_origin.transformBy(xform);
  m_feature.transformBy(xform);
  m_leaderEnd.transformBy(xform);
}

KVDB_FILE_BY_TABLE(AcDbOrdinateDimension, kOrdinateTable)
