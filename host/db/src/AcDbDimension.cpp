/*
 * Keeps aligned, rotated and ordinate dimensions: their points, text and style, the value they
 * measure, their filing, and the block of entities that shows them. Setters mark the block stale,
 * and closing the dimension or recomputeDimBlock remakes it. Remaking, exploding, extents,
 * intersections, snaps and drawing all go through DimensionBlock::layout, which joins the style's
 * values, the overrides in the extended data and the points that the kind supplies through
 * graphics. Values are laid down in a fixed order, style record first and overrides over it, and
 * setDimensionOverrides stores just what differs from the style.
 */
#include "db/AcDbDimension.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <type_traits>

#include "DimensionLayout.h"
#include "EntityCommon.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"
#include "db/DimensionText.h"
#include "gi/AcGi.h"

// The base is registered without a constructor, so dimensions are made through the kinds below.
// The rotated kind derives from the aligned one, so a cast to AcDbAlignedDimension also takes a
// rotated dimension; remake counts on that.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDimension, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDbAlignedDimension, AcDbDimension, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMENSION, AcDb)
ACRX_DXF_DEFINE_MEMBERS(AcDbRotatedDimension, AcDbAlignedDimension, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMENSION, AcDb)
ACRX_DXF_DEFINE_MEMBERS(AcDbOrdinateDimension, AcDbDimension, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, DIMENSION, AcDb)

namespace {
constexpr const ACHAR* kDimSub = L"AcDbDimension";
// Shared by the aligned and the rotated table, which both file their extension line points under
// this marker.
constexpr const ACHAR* kAlignedSub = L"AcDbAlignedDimension";
}  // namespace

struct DimensionFields {
  // A small number kept in a range; another value is refused.
  template <class T, Adesk::Int16 AcDbDimension::*Member, int Code, int Low, int High>
  static kvdb::Field<T> rangedInt() {
    // The code, member and bounds are template arguments, so the two lambdas can use them without
    // captures.
    return kvdb::Field<T>{
        kDimSub, Code,
        [](const T& e, kvdb::GroupList& o) { o.push_back(kvdb::DxfGroup::ofInt(Code, e.*Member)); },
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
          // The range is tested before the narrowing to 16 bits; afterwards a large number could
          // have wrapped into the range. The old value stays when one is refused.
          if (g.integer < Low || g.integer > High) return Acad::eInvalidInput;
          e.*Member = static_cast<Adesk::Int16>(g.integer);
          return Acad::eOk;
        }};
  }

  // The groups every dimension has, in the platform's order, each always there as the
  // platform lists them; the kind is in group 70 (0 rotated, 1 aligned, 6 ordinate) and
  // point10 is its own group 10.
  template <class T>
  static std::vector<kvdb::Field<T>> base(kvdb::Field<T> point10) {
    // Group 10 comes in as an argument because its meaning depends on the kind: the dimension
    // line's point for the linear kinds, the origin for an ordinate. The order of this list is the
    // order of the groups.
    return {
        // The block of the graphics, by name; a name the drawing has no block of is left.
        kvdb::Field<T>{kDimSub, 2,
                       [](const T& e, kvdb::GroupList& o) {
                         // With no live block the group is left out, so no name is looked up for a
                         // null or erased id.
                         if (!e.m_block.isNull() && !e.m_block.isErased())
                           o.push_back(
                               kvdb::DxfGroup::ofText(2, kvdb::recordName(e.m_block).kwszPtr()));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         const AcDbObjectId id = kvdb::recordIdByName(
                             kvdb::namesDatabase(&e), kvdb::TableKind::kBlock, g.text.c_str());
                         if (!id.isNull()) e.m_block = id;
                         return Acad::eOk;
                       }},
        point10,
        KVF_POINT(kDimSub, 11, m_textPosition, false),
        KVF_POINT(kDimSub, 12, m_cloneInsertion, false),
        // The kind, 32 (the block is this dimension's alone, as every host dimension's is),
        // 64 an ordinate of the X datum, 128 text the user placed.
        kvdb::Field<T>{kDimSub, 70,
                       [](const T& e, kvdb::GroupList& o) {
                         // The kind is settled at compile time from the exact class, and a rotated
                         // dimension falls through to 0. An X ordinate with placed text gives 6 +
                         // 32 + 64 + 128 = 230; a plain rotated dimension gives 32.
                         int flags = std::is_same_v<T, AcDbOrdinateDimension>  ? 6
                                     : std::is_same_v<T, AcDbAlignedDimension> ? 1
                                                                               : 0;
                         flags |= 32;
                         // Just the ordinate class has m_xAxis, so for the other kinds this must
                         // be discarded at compile time, not merely skipped.
                         if constexpr (std::is_same_v<T, AcDbOrdinateDimension>)
                           flags |= e.m_xAxis ? 64 : 0;
                         flags |= e.m_userTextPosition ? 128 : 0;
                         o.push_back(kvdb::DxfGroup::ofInt(70, flags));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         // Two flags are taken back. The kind and the 32 are not read, since the
                         // class of the object already fixes them.
                         e.m_userTextPosition = (g.integer & 128) != 0;
                         if constexpr (std::is_same_v<T, AcDbOrdinateDimension>)
                           e.m_xAxis = (g.integer & 64) != 0;
                         return Acad::eOk;
                       }},
        KVF_TEXT(kDimSub, 1, m_text),
        rangedInt<T, &AcDbDimension::m_attachment, 71, 1, 9>(),
        rangedInt<T, &AcDbDimension::m_lineSpacingStyle, 72, 1, 2>(),
        kvdb::Field<T>{kDimSub, 41,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofReal(41, e.m_lineSpacingFactor));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         // Written as a negated test so that NaN, which fails every comparison, is
                         // refused along with numbers outside 0.25 to 4.
                         if (!(g.real >= 0.25 && g.real <= 4.0)) return Acad::eInvalidInput;
                         e.m_lineSpacingFactor = g.real;
                         return Acad::eOk;
                       }},
        // The measurement, for readers: always the points', never taken from a list or file.
        kvdb::Field<T>{kDimSub, 42,
                       [](const T& e, kvdb::GroupList& o) {
                         double value = 0.0;
                         // Worked out from the points at the time of asking, through the kind's
                         // own measurement, so it cannot lag behind them.
                         e.measurement(value);
                         o.push_back(kvdb::DxfGroup::ofReal(42, value));
                       },
                       nullptr},
        KVF_ANGLE(kDimSub, 53, m_textRotation),
        KVF_REAL(kDimSub, 51, m_horizontalRotation),
        KVF_NORMAL(kDimSub, m_normal),
        kvdb::Field<T>{
            kDimSub, 3,
            [](const T& e, kvdb::GroupList& o) {
              // A dimension without a style is listed under "Standard", so the group has a name in
              // it either way.
              o.push_back(kvdb::DxfGroup::ofText(
                  3, e.m_style.isNull() ? L"Standard" : kvdb::recordName(e.m_style).kwszPtr()));
            },
            [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
              const AcDbObjectId id = kvdb::recordIdByName(
                  kvdb::namesDatabase(&e), kvdb::TableKind::kDimStyle, g.text.c_str());
              // An unknown style is an error, unlike an unknown block name in group 2, which is
              // passed over.
              if (id.isNull()) return Acad::eInvalidInput;
              e.m_style = id;
              return Acad::eOk;
            }},
    };
  }
};

struct AlignedFields {
  template <class T>
  static std::vector<kvdb::Field<T>> fields() {
    // A template over the class, because the rotated dimension needs the same list typed for
    // itself and then adds to it.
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
      // The rotation goes under the aligned marker, with the points it belongs to. The rotated
      // marker after it has no groups of its own, so these two lines must keep their order.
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
      // Group 10 is the origin here, not a point on a dimension line.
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
// These references build the three tables during static initialization.
const auto& kAlignedTable = AlignedFields::table();
const auto& kRotatedTable = RotatedFields::table();
const auto& kOrdinateTable = OrdinateFields::table();

// The dimension variables' own groups of a style record: not its name, flags or markers.
bool isVariableGroup(const kvdb::DxfGroup& g) {
  // Zero and negative codes are kept out as well: overrideGroups takes code 0 to mean that no code
  // is pending, so such a group could not be read back.
  return g.code != AcDb::kDxfSubclass && g.code != 2 && g.code != 70 && g.code > 0;
}

const kvdb::FieldTableBase* styleTable() {
  // Looked up by class at each call; the callers test the result for null before using it.
  return kvdb::fieldTableFor(AcDbDimStyleTableRecord::desc());
}

// The overrides of the entity's extended data, as style record groups. A reference (a text
// style, an arrow block) is a handle of the drawing: one that names no record of its kind
// there is left out, "0" is none (closed filled).
kvdb::GroupList overrideGroups(const AcDbEntity* entity) {
  // Walks the list with three pieces of state: inStyle after the name DSTYLE, open between its
  // braces, and code while a value is awaited. The items "DSTYLE", "{", integer 40, real 2.0, "}"
  // give one group, 40 with 2.0. An entity without such data gives an empty list.
  kvdb::GroupList out;
  resbuf* xdata = entity->xData(L"ACAD");
  bool inStyle = false, open = false;
  int code = 0;
  for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
    // A string is taken as a section name only outside the braces; inside them it may be an
    // override's value.
    if (rb->restype == AcDb::kDxfXdAsciiString && !open) {
      inStyle = rb->resval.rstring && std::wstring(rb->resval.rstring) == L"DSTYLE";
    } else if (rb->restype == AcDb::kDxfXdControlString && inStyle) {
      open = rb->resval.rstring && std::wstring(rb->resval.rstring) == L"{";
      // After the closing brace, later braces are ignored until the name DSTYLE comes again.
      if (!open) inStyle = false;
      code = 0;
    } else if (open && code == 0 && rb->restype == AcDb::kDxfXdInteger16) {
      // Codes and values alternate: the first integer is the code, and the item after it is the
      // value, even when that is an integer too.
      code = rb->resval.rint;
    } else if (open && code != 0) {
      kvdb::DxfGroup g;
      g.code = code;
      // The code alone decides what kind of value belongs to it. An item of another type is
      // dropped, so a real under an integer code adds nothing.
      const kvdb::DxfValueKind kind = g.kind();
      if (rb->restype == AcDb::kDxfXdReal && kind == kvdb::DxfValueKind::kDouble)
        out.push_back(kvdb::DxfGroup::ofReal(code, rb->resval.rreal));
      else if (rb->restype == AcDb::kDxfXdInteger16 && kind != kvdb::DxfValueKind::kDouble &&
               kind != kvdb::DxfValueKind::kString && kind != kvdb::DxfValueKind::kObjectId)
        out.push_back(kvdb::DxfGroup::ofInt(code, rb->resval.rint));
      else if (rb->restype == AcDb::kDxfXdAsciiString && kind == kvdb::DxfValueKind::kString)
        out.push_back(kvdb::DxfGroup::ofText(code, rb->resval.rstring ? rb->resval.rstring : L""));
      else if (rb->restype == AcDb::kDxfXdHandle && kind == kvdb::DxfValueKind::kObjectId) {
        const AcDbHandle handle(rb->resval.rstring ? rb->resval.rstring : L"0");
        AcDbObjectId id;
        AcDbDatabase* db = kvdb::namesDatabase(entity);
        // The false asks that an unknown handle make no new id, so a handle the drawing lacks
        // leaves id as it was built.
        if (!handle.isNull() && db) db->getAcDbObjectId(id, false, handle);
        // Code 340 must name a text style; any other reference must name a block record.
        const bool textStyle = code == 340;
        const AcRxObject* record = id.isErased() ? nullptr : kvdb::peek(id);
        // Handle "0" passes as a null id. It has to be kept, since it is how an override says
        // "none" against a style that does name a record.
        if (handle.isNull() ||
            (record && (textStyle ? AcDbTextStyleTableRecord::cast(record) != nullptr
                                  : AcDbBlockTableRecord::cast(record) != nullptr)))
          out.push_back(kvdb::DxfGroup::ofId(code, handle.isNull() ? AcDbObjectId() : id));
      }
      // The value is used up even if it was refused, so the next integer is read as a code and the
      // pairs stay in step.
      code = 0;
    }
  }
  // The list xData returns belongs to the caller and has to be released.
  acutRelRb(xdata);
  return out;
}

// The record the dimension's values start from: its style's (the kind's child), else the
// drawing's current style.
const AcDbDimStyleTableRecord* styleRecord(const AcDbDimension* dim, AcDbObjectId styleId) {
  const AcDbDatabase* db = kvdb::namesDatabase(dim);
  if (styleId.isNull() && db) styleId = db->dimstyle();
  // Aligned and rotated dimensions share the linear child; the ordinate has its own.
  styleId = kvdb::dimStyleForKind(
      styleId, AcDbOrdinateDimension::cast(dim) ? kvdb::kDimChildOrdinate : kvdb::kDimChildLinear);
  const auto* style = AcDbDimStyleTableRecord::cast(kvdb::peek(styleId));
  // Second try, for an id that leads to no style record. The result can still be null, as for a
  // dimension with no drawing to ask, and callers must allow for that.
  if (!style && db) style = AcDbDimStyleTableRecord::cast(kvdb::peek(db->dimstyle()));
  return style;
}

}  // namespace

// The table's filing, and after a DWG read the block's state (fieldsFiled).
#define KV_DIMENSION_FILING(CLASS, TABLE)                      \
  KVDB_FILE_BY_TABLE_WITH(CLASS, TABLE, , fieldsFiled(filer);) \
  [[maybe_unused]] static const bool CLASS##InByTable = kvdb::markDxfInByTable(&TABLE);

// ---- The base ----------------------------------------------------------------------------

AcDbDimension::AcDbDimension() = default;
AcDbDimension::~AcDbDimension() = default;

AcGePoint3d AcDbDimension::textPosition() const {
  assertReadEnabled();
  return m_textPosition;
}
Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  // The setters mark the block and leave the work to the close, so a run of changes costs one
  // remake.
  m_blockStale = true;
  m_textPosition = position;
  // From here on the layout is told to use this position, and remake stops writing its own over
  // it.
  m_userTextPosition = true;
  return Acad::eOk;
}
bool AcDbDimension::isUsingDefaultTextPosition() const {
  assertReadEnabled();
  return !m_userTextPosition;
}
Acad::ErrorStatus AcDbDimension::useDefaultTextPosition() {
  assertWriteEnabled();
  m_blockStale = true;
  // The old position stays in m_textPosition until a remake stores the one the layout chose.
  m_userTextPosition = false;
  return Acad::eOk;
}
ACHAR* AcDbDimension::dimensionText() const {
  assertReadEnabled();
  return kvdb::newText(m_text.kwszPtr());
}
Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text) {
  assertWriteEnabled();
  m_blockStale = true;
  m_text = text ? text : L"";
  return Acad::eOk;
}
double AcDbDimension::textRotation() const {
  assertReadEnabled();
  return m_textRotation;
}
Acad::ErrorStatus AcDbDimension::setTextRotation(double rotation) {
  assertWriteEnabled();
  m_blockStale = true;
  m_textRotation = kvdb::normalizedAngle(rotation);
  return Acad::eOk;
}
AcDbObjectId AcDbDimension::dimensionStyle() const {
  assertReadEnabled();
  return m_style;
}
Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId style) {
  assertWriteEnabled();
  m_blockStale = true;
  // Stored without a lookup. An id that leads to no style makes styleRecord turn to the drawing's
  // current one.
  m_style = style;
  return Acad::eOk;
}
AcGeVector3d AcDbDimension::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal) {
  // A vector with no length cannot be scaled to a unit normal. It is turned away before anything
  // is marked as changed.
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_blockStale = true;
  m_normal = normal.normal();
  return Acad::eOk;
}

AcString AcDbDimension::formattedMeasurement() const {
  assertReadEnabled();
  double value = 0;
  // The kind's own measurement fills this in, so the text follows the points.
  measurement(value);
  AcDbDimStyleTableRecord style;
  kvdb::dimensionStyleValues(this, style);
  // The number is first formatted with the style's values, overrides included, and then joined
  // with the user's text.
  return AcString(
      kvdb::dimensionShownText(m_text.kwszPtr(), kvdb::linearDimensionText(value, style)).c_str());
}

void AcDbDimension::subSetDatabaseDefaults(AcDbDatabase* pDb) {
  // Fills in a missing style; one already chosen is kept.
  if (pDb && m_style.isNull()) m_style = pDb->dimstyle();
}

Acad::ErrorStatus AcDbDimension::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  m_blockStale = true;
  // Must come before the normal changes: the rotated kind works out its old direction from
  // m_normal and m_rotation in there.
  transformPoints(xform);
  m_textPosition.transformBy(xform);
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  // A transform that flattens the normal to nothing leaves the old one, so m_normal keeps its unit
  // length.
  if (n.length() > 1e-12) m_normal = n.normal();
  return Acad::eOk;
}

// What the dimension shows, as the entities of its block, laid out (DimensionLayout.cpp) from
// its points and the values it is drawn with.
struct DimensionBlock {
  // Lets the free functions in kvdb mark a dimension without reaching its private field.
  static void stale(AcDbDimension& dim) { dim.m_blockStale = true; }

  // Leaves the dimension as it is: where the layout places the text or moves the line, that comes
  // back in the result, and remake decides whether to store it.
  static kvdb::DimensionLayout layout(const AcDbDimension& dim) {
    AcDbDimStyleTableRecord values;
    kvdb::dimensionStyleValues(&dim, values);
    kvdb::DimensionGeometry geometry;
    geometry.normal = dim.m_normal;
    geometry.text = dim.formattedMeasurement();
    geometry.userTextPosition = dim.m_userTextPosition;
    geometry.textPosition = dim.m_textPosition;
    geometry.textRotation = dim.m_textRotation;
    // The kind adds its name, points and direction; the fields above are common to all.
    dim.graphics(geometry);
    kvdb::DimensionLayout laid;
    kvdb::layOutDimension(geometry, values, laid);
    return laid;
  }

  // A part as the block holds it: on layer 0, its colour and lineweight the layout's, its
  // linetype by block, so that it shows in the dimension's properties where they are by block.
  static void settle(AcDbEntity& part, AcDbDatabase* db) {
    // Without a drawing there are no defaults to take, so the part stays as the layout made it.
    if (!db) return;
    // Saved because setDatabaseDefaults would put the drawing's current colour and lineweight over
    // the layout's.
    const AcCmColor color = part.color();
    const AcDb::LineWeight weight = part.lineWeight();
    part.setDatabaseDefaults(db);
    part.setColor(color);
    part.setLineWeight(weight);
    part.setLayer(L"0");
    part.setLinetype(L"ByBlock");
  }

  // The parts, settled in the dimension's drawing (when it has one).
  static void parts(const AcDbDimension& dim, std::vector<std::unique_ptr<AcDbEntity>>& out) {
    out = std::move(layout(dim).parts);
    AcDbDatabase* db = dim.database();
    for (auto& part : out) settle(*part, db);
  }

  // The curves of the parts other than the text, for intersections and snaps.
  static kvdb::CurvePath curves(const AcDbDimension& dim) {
    std::vector<std::unique_ptr<AcDbEntity>> made;
    parts(dim, made);
    kvdb::CurvePath path;
    for (const auto& part : made) {
      // Text is skipped, so intersections and snaps answer to the lines and not to the lettering.
      if (AcDbMText::cast(part.get())) continue;
      kvdb::CurvePath own;
      if (kvdb::entityCurvePath(part.get(), own))
        path.pieces.insert(path.pieces.end(), own.pieces.begin(), own.pieces.end());
    }
    return path;
  }

  // The next "*D<n>" the drawing has no block of.
  static AcDbObjectId newBlock(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    // Opened for write because a record is added below; from here on the table must be closed on
    // the way out.
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return {};
    // The number taken last in this drawing is where the search goes on (a drawing with
    // thousands of dimensions would otherwise try every name before it); a number the
    // drawing has no block of (another drawing's) starts it again from 1.
    static std::map<const AcDbDatabase*, int> taken;
    int& last = taken[db];
    // If the last number was 7 and "*D7" is there, the search starts at 8; if "*D7" is missing, it
    // starts at 1.
    if (last > 0 && !table->has((L"*D" + std::to_wstring(last)).c_str())) last = 0;
    std::wstring name;
    for (int n = last + 1;; ++n) {
      name = L"*D" + std::to_wstring(n);
      if (!table->has(name.c_str())) {
        last = n;
        break;
      }
    }
    auto* record = new AcDbBlockTableRecord();
    record->setName(name.c_str());
    AcDbObjectId id;
    // Once added, the record belongs to the drawing and is just closed. If the table refuses it,
    // nobody else owns it and it is deleted here.
    if (table->add(id, record) == Acad::eOk)
      record->close();
    else
      delete record;
    table->close();
    // Still null when the record was not added, which remake tests for.
    return id;
  }

  // The block holds what the dimension shows now: its old entities are erased, the new ones
  // appended. Without a block (or when it cannot be opened) a new one is made.
  static Acad::ErrorStatus remake(AcDbDimension& dim) {
    AcDbDatabase* db = dim.database();
    if (!db) return Acad::eNoDatabase;
    AcDbBlockTableRecord* block = nullptr;
    // A block of another drawing is not reused, so its contents stay as they are. The open comes
    // last, after the id is known to be usable.
    if (dim.m_block.isNull() || dim.m_block.isErased() || dim.m_block.database() != db ||
        acdbOpenObject(block, dim.m_block, AcDb::kForWrite) != Acad::eOk) {
      const AcDbObjectId made = newBlock(db);
      if (made.isNull() || acdbOpenObject(block, made, AcDb::kForWrite) != Acad::eOk)
        return Acad::eNotOpenForWrite;
    }
    // The ids are taken as a list first, so the loop does not walk a block whose contents it is
    // changing.
    const AcDbObjectIdArray old = block->entityIds();
    for (int i = 0; i < old.length(); ++i) {
      AcDbEntity* part = nullptr;
      if (acdbOpenObject(part, old[i], AcDb::kForWrite) == Acad::eOk) {
        if (!part->isErased()) part->erase();
        part->close();
      }
    }
    kvdb::DimensionLayout laid = layout(dim);
    for (auto& part : laid.parts) {
      settle(*part, db);
      // The part is released to the drawing only after the append succeeds. One that was refused
      // stays in its pointer and is deleted with the layout.
      if (block->appendAcDbEntity(part.get()) == Acad::eOk) part.release()->close();
    }
    // The text's place and the dimension line, as drawn, are the dimension's own.
    if (laid.hasText && !dim.m_userTextPosition) dim.m_textPosition = laid.textPosition;
    // The field is set directly, as setDimLinePoint would mark the block stale again. The cast
    // also takes rotated dimensions; an ordinate has no such line.
    if (laid.lineMoved)
      if (auto* aligned = AcDbAlignedDimension::cast(&dim)) aligned->m_dimLine = laid.dimLinePoint;
    dim.m_block = block->objectId();
    block->close();
    // Cleared at the very end, so a remake that could not get a block leaves the mark and a later
    // close tries again.
    dim.m_blockStale = false;
    return Acad::eOk;
  }
};

// The block's entities, in the dimension's properties where theirs are by block.
Acad::ErrorStatus AcDbDimension::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  std::vector<std::unique_ptr<AcDbEntity>> parts;
  // The parts come from a fresh layout, not from the stored block, so this works for a dimension
  // that has no block or a stale one.
  DimensionBlock::parts(*this, parts);
  for (auto& part : parts) {
    const AcCmColor color = part->color();
    const AcDb::LineWeight weight = part->lineWeight();
    // This overwrites every property, so an explicit colour or lineweight is put back after it. A
    // red part stays red, while a by-block part takes the dimension's colour.
    part->setPropertiesFrom(this);
    if (!color.isByBlock()) part->setColor(color);
    if (weight != AcDb::kLnWtByBlock) part->setLineWeight(weight);
    // Ownership passes to the caller with the pointer.
    entitySet.append(part.release());
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  std::vector<std::unique_ptr<AcDbEntity>> parts;
  DimensionBlock::parts(*this, parts);
  // Extents are added to those passed in. If no part has extents of its own, the result is an
  // error and the caller's box is unchanged.
  bool any = false;
  for (const auto& part : parts) {
    AcDbExtents own;
    if (part->getGeomExtents(own) != Acad::eOk) continue;
    extents.addExt(own);
    any = true;
  }
  return any ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbDimension::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                                  AcGePoint3dArray& points, Adesk::GsMarker,
                                                  Adesk::GsMarker) const {
  assertReadEnabled();
  // The curves are laid out anew for each call, so they match the current points even while the
  // block is stale. The null stands for the plane that the overload below passes.
  return kvdb::intersectPathWith(DimensionBlock::curves(*this), false, other, mode, nullptr,
                                 points);
}
Acad::ErrorStatus AcDbDimension::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                                  const AcGePlane& plane, AcGePoint3dArray& points,
                                                  Adesk::GsMarker, Adesk::GsMarker) const {
  assertReadEnabled();
  return kvdb::intersectPathWith(DimensionBlock::curves(*this), false, other, mode, &plane, points);
}
Acad::ErrorStatus AcDbDimension::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                                   const AcGePoint3d& pick, const AcGePoint3d& last,
                                                   const AcGeMatrix3d&, AcGePoint3dArray& points,
                                                   AcDbIntArray&) const {
  assertReadEnabled();
  // Snaps come from the same curves as intersections, so the text offers none.
  kvdb::pathOsnaps(DimensionBlock::curves(*this), mode, pick, last, points);
  return Acad::eOk;
}

// The block's entities drawn as the block holds them, each under a marker of its own.
Adesk::Boolean AcDbDimension::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  std::vector<std::unique_ptr<AcDbEntity>> parts;
  DimensionBlock::parts(*this, parts);
  Adesk::LongPtr marker = 0;
  for (auto& part : parts) {
    // Markers count up from 1 in the order of the layout's parts.
    draw->subEntityTraits().setSelectionMarker(++marker);
    // A true answer from the geometry asks for the drawing to stop.
    if (draw->geometry().draw(part.get())) break;
  }
  // True tells the graphics system that no separate drawing per viewport is needed.
  return Adesk::kTrue;
}

AcDbObjectId AcDbDimension::dimBlockId() const {
  assertReadEnabled();
  // An erased block is reported as none, so callers do not get an id they cannot open normally.
  return m_block.isErased() ? AcDbObjectId() : AcDbObjectId(m_block);
}

Acad::ErrorStatus AcDbDimension::recomputeDimBlock(bool forceUpdate) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!database()) return Acad::eNoDatabase;
  // An unforced call on a block that is up to date succeeds without touching it.
  if (!forceUpdate && !m_blockStale) return Acad::eOk;
  kvdb::QuietReads quiet;
  return DimensionBlock::remake(*this);
}

Acad::ErrorStatus AcDbDimension::setDimstyleData(AcDbDimStyleTableRecord* pNewData) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  kvdb::QuietReads quiet;
  // The style's record goes along as the base of comparison, so values equal to it are not stored
  // as overrides.
  return kvdb::setDimensionOverrides(this, pNewData, styleRecord(this, m_style));
}

Acad::ErrorStatus AcDbDimension::setDimstyleData(AcDbObjectId newDataId) {
  // A null id clears the overrides. The cast picks the overload that takes a record pointer, which
  // writes an empty set.
  if (newDataId.isNull()) return setDimstyleData(static_cast<AcDbDimStyleTableRecord*>(nullptr));
  AcDbDimStyleTableRecord* record = nullptr;
  if (const auto es = acdbOpenObject(record, newDataId, AcDb::kForRead); es != Acad::eOk) return es;
  const Acad::ErrorStatus es = setDimstyleData(record);
  // Closed before the result is looked at, so a failure does not leave the record open.
  record->close();
  return es;
}

Acad::ErrorStatus AcDbDimension::getDimstyleData(AcDbDimStyleTableRecord*& pRecord) const {
  pRecord = nullptr;
  assertReadEnabled();
  // A new record in no drawing, filled with the values in force; the caller owns it, and changing
  // it has no effect on the dimension until it is passed to setDimstyleData.
  auto* record = new AcDbDimStyleTableRecord();
  kvdb::dimensionStyleValues(this, *record);
  pRecord = record;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::subClose() {
  // Only a dimension that a block of the drawing holds shows through a block of its own.
  if (isWriteEnabled() && m_blockStale && database() && !isErased()) {
    kvdb::QuietReads quiet;
    if (AcDbBlockTableRecord::cast(kvdb::peek(ownerId()))) DimensionBlock::remake(*this);
  }
  // The result of the remake does not stop the close; the mark stays set if no block could be
  // made.
  return AcDbEntity::subClose();
}

void AcDbDimension::fieldsFiled(const AcDbDwgFiler* filer) {
  switch (filer->filerType()) {
    case AcDb::kCopyFiler:
    case AcDb::kDeepCloneFiler:
    case AcDb::kWblockCloneFiler:
    case AcDb::kIdXlateFiler:
      // The copied id is that of the source dimension's block. Keeping it would have two
      // dimensions redraw one block, so a copy drops it and makes its own when it is closed.
      m_block = AcDbObjectId();
      m_blockStale = true;
      break;
    default:
      // The drawing file and undo bring the block with the fields.
      m_blockStale = m_block.isNull();
      break;
  }
}

namespace kvdb {

void dimensionStyleValues(const AcDbDimension* dim, AcDbDimStyleTableRecord& out) {
  QuietReads quiet;
  if (const AcDbDimStyleTableRecord* style = styleRecord(dim, dim->dimensionStyle()))
    out.copyFrom(style);
  // Read after the copy of the style, which would otherwise overwrite them. Without a style record
  // the overrides go over the values out came with.
  const GroupList overrides = overrideGroups(dim);
  if (!overrides.empty() && styleTable()) styleTable()->setGroups(&out, overrides, false);
}

Acad::ErrorStatus setDimensionOverrides(AcDbDimension* dim, const AcDbDimStyleTableRecord* values,
                                        const AcDbDimStyleTableRecord* base) {
  if (!dim) return Acad::eNullObjectPointer;
  // The list opens with the application's name. If nothing follows it, setting it removes the data
  // stored under that name, and this is how null values clear the overrides.
  resbuf* head = acutBuildList(AcDb::kDxfRegAppName, L"ACAD", 0);
  const FieldTableBase* table = styleTable();
  if (values && table) {
    GroupList mine, theirs;
    table->getGroups(values, mine, true);
    AcDbDimStyleTableRecord defaults;
    // Without a base the values are compared with those of a newly built style record.
    table->getGroups(base ? base : &defaults, theirs, true);
    // A reference left out is none (closed filled, say): one the base has is overridden to
    // none too.
    for (const DxfGroup& t : theirs)
      if (t.kind() == DxfValueKind::kObjectId &&
          std::none_of(mine.begin(), mine.end(),
                       [&](const DxfGroup& g) { return g.code == t.code; }))
        mine.push_back(DxfGroup::ofId(t.code, AcDbObjectId()));
    // Links one item at a time and keeps the end of the list, so nothing has to be searched for.
    resbuf* tail = head;
    auto add = [&](resbuf* rb) {
      tail->rbnext = rb;
      tail = rb;
    };
    bool any = false;
    for (const DxfGroup& g : mine) {
      if (!isVariableGroup(g)) continue;
      // Groups are matched by code, not by position, as either list may lack some.
      const auto same = std::find_if(theirs.begin(), theirs.end(),
                                     [&](const DxfGroup& t) { return t.code == g.code; });
      // With 40 at 1.0 in the base and 2.0 here, the pair 40 and 2.0 is stored; equal values are
      // skipped. A code the base lacks is stored too, unless it is a null reference, which says no
      // more than its absence.
      if (same != theirs.end() ? *same == g : g.kind() == DxfValueKind::kObjectId && g.id.isNull())
        continue;
      resbuf* value = nullptr;
      switch (g.kind()) {
        case DxfValueKind::kDouble:
          value = acutBuildList(AcDb::kDxfXdReal, g.real, 0);
          break;
        case DxfValueKind::kString:
          value = acutBuildList(AcDb::kDxfXdAsciiString, g.text.c_str(), 0);
          break;
        case DxfValueKind::kInt8:
        case DxfValueKind::kInt16:
        case DxfValueKind::kInt32:
        case DxfValueKind::kBool:
          // The integer kinds and booleans share one item type, the one overrideGroups accepts for
          // them on the way back.
          value = acutBuildList(AcDb::kDxfXdInteger16, static_cast<int>(g.integer), 0);
          break;
        case DxfValueKind::kObjectId: {
          // Another record of the drawing: its handle, as the platform keeps it.
          ACHAR handle[20] = L"0";
          // A null id keeps the "0" set above, which reads back as none.
          if (!g.id.isNull()) g.id.handle().getIntoAsciiBuffer(handle);
          value = acutBuildList(AcDb::kDxfXdHandle, handle, 0);
          break;
        }
        default:
          break;
      }
      // Passed over before the code is written: a code without a value would make the reader take
      // the next code for the value.
      if (!value) continue;
      // The section is opened at the first difference, so a dimension equal to its style stores no
      // empty braces.
      if (!any) {
        add(acutBuildList(AcDb::kDxfXdAsciiString, L"DSTYLE", AcDb::kDxfXdControlString, L"{", 0));
        // The call above added two linked items while add stepped over one, so the tail moves on
        // to the brace.
        tail = tail->rbnext;
        any = true;
      }
      add(acutBuildList(AcDb::kDxfXdInteger16, g.code, 0));
      add(value);
    }
    if (any) add(acutBuildList(AcDb::kDxfXdControlString, L"}", 0));
  }
  const Acad::ErrorStatus es = dim->setXData(head);
  // setXData takes a copy, so the list is released here whether or not it was accepted.
  acutRelRb(head);
  // The overrides change what is drawn, but a refused list has changed nothing.
  if (es == Acad::eOk) DimensionBlock::stale(*dim);
  return es;
}

// The entity's DSTYLE overrides over the values given (a leader's, a dimension's).
void applyDimensionOverrides(const AcDbEntity* entity, AcDbDimStyleTableRecord& values) {
  QuietReads quiet;
  // The second half of dimensionStyleValues, for callers that bring their own starting values.
  const GroupList overrides = overrideGroups(entity);
  if (!overrides.empty() && styleTable()) styleTable()->setGroups(&values, overrides, false);
}

void dimensionListApplied(AcDbEntity* entity) {
  // The field tables write members directly and so bypass the marking that the setters do; this
  // makes up for it.
  if (auto* dim = AcDbDimension::cast(entity)) DimensionBlock::stale(*dim);
}

}  // namespace kvdb

// ---- Aligned and rotated -----------------------------------------------------------------

AcDbAlignedDimension::AcDbAlignedDimension() = default;
AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                           const AcGePoint3d& dimLine, const ACHAR* dimText,
                                           AcDbObjectId dimStyle)
    : m_xLine1(p1), m_xLine2(p2), m_dimLine(dimLine) {
  // These two belong to the base class, so they are assigned in the body. A null text is kept as
  // an empty one.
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
  m_blockStale = true;
  m_xLine1 = point;
  return Acad::eOk;
}
AcGePoint3d AcDbAlignedDimension::xLine2Point() const {
  assertReadEnabled();
  return m_xLine2;
}
Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_blockStale = true;
  m_xLine2 = point;
  return Acad::eOk;
}
AcGePoint3d AcDbAlignedDimension::dimLinePoint() const {
  assertReadEnabled();
  return m_dimLine;
}
Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_blockStale = true;
  m_dimLine = point;
  return Acad::eOk;
}
double AcDbAlignedDimension::oblique() const {
  assertReadEnabled();
  return m_oblique;
}
Acad::ErrorStatus AcDbAlignedDimension::setOblique(double oblique) {
  assertWriteEnabled();
  m_blockStale = true;
  // Normalized, so angles a full turn apart are stored alike.
  m_oblique = kvdb::normalizedAngle(oblique);
  return Acad::eOk;
}

AcGeVector3d AcDbAlignedDimension::measureDirection() const {
  const AcGeVector3d d = m_xLine2 - m_xLine1;
  // Two points in one place give no direction, so the X axis of the dimension's own system stands
  // in and the result keeps unit length.
  return d.length() > 1e-12 ? d.normal() : kvdb::ecsX(m_normal);
}

Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value) const {
  assertReadEnabled();
  // From (0,0) to (3,4) an aligned dimension measures 5. This also serves the rotated kind, whose
  // measureDirection differs: at rotation 0 the same points measure 3. The order of the points
  // does not matter.
  value = std::fabs((m_xLine2 - m_xLine1).dotProduct(measureDirection()));
  return Acad::eOk;
}

void AcDbAlignedDimension::graphics(kvdb::DimensionGeometry& geometry) const {
  geometry.kind = kvdb::DimensionGeometry::Kind::kLinear;
  geometry.xLine1 = m_xLine1;
  geometry.xLine2 = m_xLine2;
  geometry.dimLine = m_dimLine;
  // This call also reaches the rotated version, so that kind needs no graphics of its own.
  geometry.direction = measureDirection();
  geometry.oblique = m_oblique;
}

void AcDbAlignedDimension::transformPoints(const AcGeMatrix3d& xform) {
  m_xLine1.transformBy(xform);
  m_xLine2.transformBy(xform);
  m_dimLine.transformBy(xform);
}

KV_DIMENSION_FILING(AcDbAlignedDimension, kAlignedTable)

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
  m_blockStale = true;
  m_rotation = kvdb::normalizedAngle(rotation);
  return Acad::eOk;
}

AcGeVector3d AcDbRotatedDimension::measureDirection() const {
  // The rotation is counted from the X axis of the dimension's own system, about its normal, so
  // the same angle means another direction once the normal changes.
  return kvdb::ecsX(m_normal).rotateBy(m_rotation, m_normal);
}

void AcDbRotatedDimension::transformPoints(const AcGeMatrix3d& xform) {
  // Taken before anything moves, while m_normal and m_rotation still describe the old position.
  AcGeVector3d dir = measureDirection();
  AcDbAlignedDimension::transformPoints(xform);
  dir.transformBy(xform);
  // A copy is transformed here because the caller changes m_normal only after this returns.
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  // The angle is measured again from the X axis that goes with the new normal. At rotation 0, a
  // quarter turn about Z takes the direction from X to Y and gives pi/2. If the direction or the
  // normal collapses, the old rotation stays.
  if (dir.length() > 1e-12 && n.length() > 1e-12)
    m_rotation = kvdb::normalizedAngle(kvdb::ecsX(n.normal()).angleTo(dir.normal(), n.normal()));
}

KV_DIMENSION_FILING(AcDbRotatedDimension, kRotatedTable)

// ---- Ordinate ----------------------------------------------------------------------------

AcDbOrdinateDimension::AcDbOrdinateDimension() = default;
// The origin is not an argument, so it keeps its default until setOrigin or a read fills it in.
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
  m_blockStale = true;
  // One flag holds the choice of axis, so X and Y exclude each other.
  m_xAxis = true;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbOrdinateDimension::useYAxis() {
  assertWriteEnabled();
  m_blockStale = true;
  m_xAxis = false;
  return Acad::eOk;
}
AcGePoint3d AcDbOrdinateDimension::origin() const {
  assertReadEnabled();
  return m_origin;
}
Acad::ErrorStatus AcDbOrdinateDimension::setOrigin(const AcGePoint3d& origin) {
  assertWriteEnabled();
  m_blockStale = true;
  m_origin = origin;
  return Acad::eOk;
}
AcGePoint3d AcDbOrdinateDimension::definingPoint() const {
  assertReadEnabled();
  return m_feature;
}
Acad::ErrorStatus AcDbOrdinateDimension::setDefiningPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_blockStale = true;
  m_feature = point;
  return Acad::eOk;
}
AcGePoint3d AcDbOrdinateDimension::leaderEndPoint() const {
  assertReadEnabled();
  return m_leaderEnd;
}
Acad::ErrorStatus AcDbOrdinateDimension::setLeaderEndPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_blockStale = true;
  m_leaderEnd = point;
  return Acad::eOk;
}

// An X ordinate measures along the X axis of the dimension's ECS (the feature's X datum).
Acad::ErrorStatus AcDbOrdinateDimension::measurement(double& value) const {
  assertReadEnabled();
  // With the origin at (1,1) and the feature at (4,5), the X datum gives 3 and the Y datum 4. The
  // sign is dropped, so a feature on the other side of the origin reads the same.
  const AcGeVector3d axis = m_xAxis ? kvdb::ecsX(m_normal) : kvdb::ecsY(m_normal);
  value = std::fabs((m_feature - m_origin).dotProduct(axis));
  return Acad::eOk;
}

// The origin is not handed over: it shows only through the measured text, which layout has already
// put in the geometry.
void AcDbOrdinateDimension::graphics(kvdb::DimensionGeometry& geometry) const {
  geometry.kind = kvdb::DimensionGeometry::Kind::kOrdinate;
  geometry.feature = m_feature;
  geometry.leaderEnd = m_leaderEnd;
  geometry.xAxis = m_xAxis;
}

void AcDbOrdinateDimension::transformPoints(const AcGeMatrix3d& xform) {
  // The origin moves along with the feature, so moving the whole dimension does not change its
  // value.
  m_origin.transformBy(xform);
  m_feature.transformBy(xform);
  m_leaderEnd.transformBy(xform);
}

KV_DIMENSION_FILING(AcDbOrdinateDimension, kOrdinateTable)
