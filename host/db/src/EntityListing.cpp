// What LIST prints of an entity: the block every entity shares (its kind, layer, space,
// handle, and colour and linetype when they are not by layer), then each standard entity's
// own lines. Lengths go through acdbRToS and angles through acdbAngToS, so a listing shows
// the drawing's current units.
#include <cmath>
#include <cstdarg>
#include <cwctype>
#include <string>

#include "EntityCommon.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"
#include "win/win.h"

namespace kvdb {

namespace {

// Shared by every listing in the process. While it is null, listLine drops what it is given, so a
// printer has to be set before any subList call can show something.
ListPrinter g_listPrinter = nullptr;

constexpr double kPi = 3.14159265358979323846;

// One line of a listing, with its line end: an entity's own listing goes on after the common
// block with a plain print that does not start a line of its own.
void listLine(const ACHAR* format, ...) {
  if (!g_listPrinter || !format) return;
  va_list args;
  va_start(args, format);
  std::wstring line = kvwin::vformatW(format, args);
  va_end(args);
  line += L'\n';
  g_listPrinter(line.c_str());
}

std::wstring real(double value) {
  // The two -1 arguments ask for the current linear units and precision. If the conversion fails,
  // the value still lists, as a plain number with four decimals.
  ACHAR text[64] = L"";
  if (acdbRToS(value, -1, -1, text, 64) != RTNORM) return kvwin::formatW(L"%.4f", value);
  return text;
}

// Takes radians. The fallback converts to degrees itself, so pi / 2 would list as 90.0000.
std::wstring angle(double radians) {
  ACHAR text[64] = L"";
  if (acdbAngToS(radians, -1, -1, text, 64) != RTNORM)
    return kvwin::formatW(L"%.4f", radians * 180 / kPi);
  return text;
}

// "      from point, X=    1.0000  Y=    2.0000  Z=    0.0000": labels end in one column.
void listPoint(const ACHAR* label, const AcGePoint3d& p) {
  // The strings real returns are temporaries that live until the whole call ends, long enough for
  // listLine to format them; a c_str() pointer kept in a variable would dangle. The label takes 23
  // columns and the comma one more, matching the 24 of listValue.
  listLine(L"%23s, X=%10s  Y=%10s  Z=%10s", label, real(p.x).c_str(), real(p.y).c_str(),
           real(p.z).c_str());
}

// "          radius     3.0000": the value after its label, labels ending in one column.
void listValue(const ACHAR* label, const std::wstring& value) {
  listLine(L"%24s %10s", label, value.c_str());
}

void listText(const ACHAR* label, const ACHAR* text) {
  listLine(L"%24s %s", label, text ? text : L"");
}

void listVector(const ACHAR* label, const AcGeVector3d& v) {
  listLine(L"%23s, X=%10s  Y=%10s  Z=%10s", label, real(v.x).c_str(), real(v.y).c_str(),
           real(v.z).c_str());
}

// The extrusion direction, shown only when it is not the world Z axis.
void listNormal(const AcGeVector3d& normal) {
  // isEqualTo compares within a tolerance, so a normal that is off the Z axis only by rounding
  // prints nothing.
  if (!normal.isEqualTo(AcGeVector3d::kZAxis)) listVector(L"Extrusion direction", normal);
}

// The name LIST gives a kind of entity: its DXF name, with the platform's longer names where
// it has them; a class without a DXF name shows its class name.
std::wstring kindName(const AcDbEntity* entity) {
  const AcRxClass* cls = entity->isA();
  // The class tests come before the DXF name because that name does not tell all kinds apart: 2D
  // and 3D polylines are both POLYLINE in DXF. isKindOf also accepts derived classes, which then
  // list under the same name.
  if (entity->isKindOf(AcDbBlockReference::desc())) return L"BLOCK REFERENCE";
  if (entity->isKindOf(AcDbAttribute::desc())) return L"ATTRIBUTE";
  if (entity->isKindOf(AcDbAttributeDefinition::desc())) return L"ATTRIBUTE DEFINITION";
  if (entity->isKindOf(AcDb2dPolyline::desc())) return L"POLYLINE";
  if (entity->isKindOf(AcDb3dPolyline::desc())) return L"3D POLYLINE";
  const ACHAR* dxf = cls ? cls->dxfName() : nullptr;
  if (dxf && *dxf) return dxf;
  return cls && cls->name() ? cls->name() : L"ENTITY";
}

// Indexed directly by colour number, so an empty string holds place 0, which colourText does not
// look up; place 1 is red and place 7 white.
const ACHAR* const kColourNames[] = {L"",     L"red",  L"yellow",  L"green",
                                     L"cyan", L"blue", L"magenta", L"white"};

// The caller has already left out a colour that is by layer. A true colour gives its three parts,
// such as 255,128,0; colour 1 gives "1 (red)", and colour 30, beyond the named seven, just "30".
std::wstring colourText(const AcCmColor& colour) {
  if (colour.isByBlock()) return L"BYBLOCK";
  if (colour.isByColor())
    return kvwin::formatW(L"%u,%u,%u", unsigned(colour.red()), unsigned(colour.green()),
                          unsigned(colour.blue()));
  const unsigned index = colour.colorIndex();
  if (index >= 1 && index <= 7) return kvwin::formatW(L"%u (%s)", index, kColourNames[index]);
  return kvwin::formatW(L"%u", index);
}

bool isByLayerName(const AcString& name) {
  std::wstring n = name.kwszPtr();
  for (wchar_t& c : n) c = static_cast<wchar_t>(std::towupper(c));
  return n.empty() || n == L"BYLAYER";
}

// The space an entity is drawn in: the block record that owns it, through its owning entity
// for an attribute or a vertex.
std::wstring spaceOf(const AcDbEntity* entity) {
  AcDbDatabase* db = entity->database();
  AcDbObjectId owner = entity->ownerId();
  if (!db || owner.isNull()) return L"";
  // Each turn looks at one owner. An entity placed straight in a space is answered on the first
  // turn; an attribute's first owner is its insert, and the second turn reaches the block. The
  // limit of four turns keeps an owner chain that loops from running for ever.
  for (int depth = 0; depth < 4 && !owner.isNull(); ++depth) {
    if (owner == db->modelSpaceId()) return L"Model space";
    if (owner == db->paperSpaceId()) return L"Paper space";
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, owner, AcDb::kForRead) != Acad::eOk) return L"";
    std::wstring space;
    AcDbObjectId next;
    if (auto* block = AcDbBlockTableRecord::cast(object)) {
      // The database's model space and paper space ids were caught above, so a layout block found
      // here is another layout's and counts as paper space as well.
      if (block->isLayout())
        space = L"Paper space";
      else
        space = std::wstring(L"Block \"") + block->name() + L"\"";
    } else {
      next = object->ownerId();
    }
    object->close();
    if (!space.empty()) return space;
    owner = next;
  }
  return L"";
}

// The vertices of a 2D or 3D polyline that are in the database, in order, in world
// coordinates, with their bulges (0 for a 3D one).
template <class Vertex, class Polyline>
void listVertices(const Polyline* pline) {
  // The iterator belongs to the caller, hence the delete at the end. A vertex that will not open,
  // an erased one for example, is skipped, and the loop still steps on.
  AcDbObjectIterator* it = pline->vertexIterator();
  for (; it && !it->done(); it->step()) {
    Vertex* vertex = nullptr;
    if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    AcGePoint3d at = vertex->position();
    double bulge = 0;
    // A 2D vertex stores its point in the polyline's own plane, so the polyline has to turn it
    // into world coordinates; a 3D vertex holds a world point already. The constexpr test keeps
    // the 2D calls from being compiled for the 3D classes.
    if constexpr (std::is_same_v<Vertex, AcDb2dVertex>) {
      pline->vertexPosition(*vertex, at);
      bulge = vertex->bulge();
    }
    vertex->close();
    listPoint(L"at point", at);
    // The bulge is the tangent of a quarter of the arc's angle, 1 for a half circle, so it is a
    // bare ratio and does not go through the units. A straight segment has a bulge of 0 and prints
    // no line.
    if (std::fabs(bulge) > 1e-12) listValue(L"bulge", kvwin::formatW(L"%.4f", bulge));
  }
  delete it;
}

void listAreaAndLength(const AcDbCurve* curve, bool closed, double length) {
  double area = 0;
  curve->getArea(area);
  listValue(L"area", real(area));
  listValue(closed ? L"perimeter" : L"length", real(length));
}

}  // namespace

void setListPrinter(ListPrinter printer) { g_listPrinter = printer; }

}  // namespace kvdb

using kvdb::listLine;
using kvdb::listNormal;
using kvdb::listPoint;
using kvdb::listText;
using kvdb::listValue;
using kvdb::real;

// Each override below calls this first, which puts the common lines ahead of the entity's own.
void AcDbEntity::subList() const {
  assertReadEnabled();
  ACHAR handleText[20] = L"";
  handle().getIntoAsciiBuffer(handleText);
  listLine(L"%18s%-10s Layer: \"%s\"", L"", kvdb::kindName(this).c_str(), layer().kwszPtr());
  listLine(L"%28sSpace: %s", L"", kvdb::spaceOf(this).c_str());
  const AcCmColor colour = color();
  const AcString linetypeName = linetype();
  std::wstring traits;
  // Colour and linetype share one line, with four spaces between them only when both are shown;
  // with both by layer the line is left out.
  if (!colour.isByLayer()) traits += L"Color: " + kvdb::colourText(colour);
  if (!kvdb::isByLayerName(linetypeName))
    traits += (traits.empty() ? L"" : L"    ") + std::wstring(L"Linetype: \"") +
              linetypeName.kwszPtr() + L"\"";
  if (!traits.empty()) listLine(L"%19s%s", L"", traits.c_str());
  listLine(L"%19sHandle = %s", L"", handleText);
}

void AcDbLine::subList() const {
  AcDbEntity::subList();
  listPoint(L"from point", m_start);
  listPoint(L"to point", m_end);
  // The length is measured in space, but the angle only from the X and Y parts. A line from 0,0,0
  // to 3,4,0 has length 5 and the angle atan2(4, 3), about 53.13 degrees. For a line parallel to
  // Z, atan2(0, 0) gives 0.
  const AcGeVector3d d = m_end - m_start;
  listLine(L"%10sLength = %10s,  Angle in XY Plane = %s", L"", real(d.length()).c_str(),
           kvdb::angle(kvdb::normalizedAngle(std::atan2(d.y, d.x))).c_str());
  listLine(L"%18sDelta X = %10s, Delta Y = %10s, Delta Z = %10s", L"", real(d.x).c_str(),
           real(d.y).c_str(), real(d.z).c_str());
  listNormal(normal());
}

void AcDbRegion::subList() const {
  AcDbEntity::subList();
  double area = 0.0, perimeter = 0.0;
  getArea(area);
  getPerimeter(perimeter);
  listValue(L"Area", real(area));
  listValue(L"Perimeter", real(perimeter));
}

void AcDb3dSolid::subList() const {
  AcDbEntity::subList();
  listValue(L"Volume", real(body().volume()));
  AcGePoint3d lo, hi;
  // When no extents can be had, the volume stands alone.
  if (body().extents(lo, hi) == Acad::eOk) {
    listPoint(L"Lower corner", lo);
    listPoint(L"Upper corner", hi);
  }
}

void AcDbPoint::subList() const {
  AcDbEntity::subList();
  listPoint(L"at point", m_position);
}

void AcDbCircle::subList() const {
  AcDbEntity::subList();
  listPoint(L"center point", m_center);
  listValue(L"radius", real(m_radius));
  listValue(L"circumference", real(2 * kvdb::kPi * m_radius));
  listValue(L"area", real(kvdb::kPi * m_radius * m_radius));
  listNormal(normal());
}

void AcDbArc::subList() const {
  AcDbEntity::subList();
  listPoint(L"center point", m_center);
  listValue(L"radius", real(m_radius));
  listValue(L"start angle", kvdb::angle(m_startAngle));
  listValue(L"end angle", kvdb::angle(m_endAngle));
  // Taken from totalAngle and not by subtraction here, since an arc through the zero direction has
  // an end angle below its start: from 350 to 10 degrees it sweeps 20, not -340.
  listValue(L"total angle", kvdb::angle(totalAngle()));
  listValue(L"length", real(length()));
  listNormal(normal());
}

void AcDbEllipse::subList() const {
  AcDbEntity::subList();
  listPoint(L"center point", m_center);
  kvdb::listVector(L"major axis", m_majorAxis);
  kvdb::listVector(L"minor axis", minorAxis());
  listValue(L"radius ratio", kvwin::formatW(L"%.4f", m_ratio));
  if (!isNull()) {
    listValue(L"start angle", kvdb::angle(startAngle()));
    listValue(L"end angle", kvdb::angle(endAngle()));
  }
  // The distance along the curve at its end parameter is the length of the whole curve.
  double length = 0, end = 0;
  getEndParam(end);
  getDistAtParam(end, length);
  kvdb::listAreaAndLength(this, isClosed(), length);
}

void AcDbPolyline::subList() const {
  AcDbEntity::subList();
  listText(L"", m_closed ? L"Closed" : L"Open");
  double width = 0;
  // Widths that differ from segment to segment have no single value; the call then fails and no
  // width line is printed.
  if (getConstantWidth(width) == Acad::eOk) listValue(L"Constant width", real(width));
  kvdb::listAreaAndLength(this, m_closed, length());
  // The vertices are part of this entity, so they are read by index and nothing is opened, unlike
  // in the two polylines below. The bulge listed under a vertex shapes the segment that starts
  // there.
  for (unsigned int i = 0; i < numVerts(); ++i) {
    AcGePoint3d at;
    getPointAt(i, at);
    listPoint(L"at point", at);
    double bulge = 0;
    getBulgeAt(i, bulge);
    if (std::fabs(bulge) > 1e-12) listValue(L"bulge", kvwin::formatW(L"%.4f", bulge));
  }
  listNormal(normal());
}

void AcDb2dPolyline::subList() const {
  AcDbEntity::subList();
  listText(L"", m_closed ? L"Closed" : L"Open");
  kvdb::listAreaAndLength(this, m_closed, length());
  kvdb::listVertices<AcDb2dVertex>(this);
}

void AcDb3dPolyline::subList() const {
  AcDbEntity::subList();
  listText(L"", m_closed ? L"Closed" : L"Open");
  kvdb::listAreaAndLength(this, m_closed, length());
  kvdb::listVertices<AcDb3dPolylineVertex>(this);
}

void AcDbSolid::subList() const {
  AcDbEntity::subList();
  const ACHAR* labels[] = {L"First point", L"Second point", L"Third point", L"Fourth point"};
  // Corners print in stored order, which is not the order round the outline: the edges of a solid
  // run first, second, fourth, third.
  for (int i = 0; i < 4; ++i) listPoint(labels[i], m_corners[i]);
}

void AcDbText::subList() const {
  AcDbEntity::subList();
  listLine(L"%18sStyle = \"%s\"", L"", kvdb::styleNameOf(m_style).kwszPtr());
  // Attributes and their definitions are texts too and are told apart by cast: both add their tag,
  // and only a definition adds a prompt.
  if (const AcDbAttribute* attribute = AcDbAttribute::cast(this)) {
    listText(L"Tag:", attribute->tagConst());
  } else if (const AcDbAttributeDefinition* definition = AcDbAttributeDefinition::cast(this)) {
    listText(L"Tag:", definition->tagConst());
    listText(L"Prompt:", definition->promptConst());
  }
  listPoint(L"start point", m_position);
  // With the default alignment the start point alone places the text.
  if (!isDefaultAlignment()) listPoint(L"alignment point", alignmentPoint());
  listValue(L"height", real(m_height));
  listText(L"text", m_text.kwszPtr());
  listValue(L"rotation angle", kvdb::angle(m_rotation));
  listValue(L"width scale factor", kvwin::formatW(L"%.4f", m_widthFactor));
  listValue(L"obliquing angle", kvdb::angle(oblique()));
  listNormal(normal());
}

void AcDbMText::subList() const {
  AcDbEntity::subList();
  listPoint(L"Location", m_location);
  listValue(L"Width:", real(m_width));
  listValue(L"Rotation:", kvdb::angle(rotation()));
  listLine(L"%18sText style: \"%s\"", L"", kvdb::styleNameOf(textStyle()).kwszPtr());
  listValue(L"Text height:", real(m_height));
  listText(L"Contents:", m_contents.kwszPtr());
}

void AcDbViewport::subList() const {
  AcDbEntity::subList();
  listPoint(L"Center", m_center);
  listLine(L"%18sWidth: %s  Height: %s", L"", real(m_width).c_str(), real(m_height).c_str());
  listLine(L"%18sStatus: %s", L"", m_on ? L"On" : L"Off");
  listLine(L"%18sScale relative to Paper space: %.4fxp", L"", customScale());
}

void AcDbLeader::subList() const {
  AcDbEntity::subList();
  // A null style id lists as Standard. The name's pointer is used within the call that makes it,
  // while the string behind it is still alive.
  listLine(L"%18sDimension style: \"%s\"", L"",
           m_style.isNull() ? L"Standard" : kvdb::recordName(m_style).kwszPtr());
  for (const AcGePoint3d& p : m_vertices) listPoint(L"Vertex", p);
}

void AcDbDimension::subList() const {
  AcDbEntity::subList();
  listLine(L"%18sDimension style: \"%s\"", L"",
           m_style.isNull() ? L"Standard" : kvdb::recordName(m_style).kwszPtr());
  listLine(L"%18sMeasurement: %s", L"", formattedMeasurement().kwszPtr());
  listPoint(L"Text position", m_textPosition);
}

void AcDbHatch::subList() const {
  AcDbEntity::subList();
  listLine(L"%18sHatch pattern %s", L"", m_pattern.c_str());
  // A factor and not a length, so it prints with four decimals whatever the units are; the area
  // below goes through real.
  listLine(L"%18sHatch scale %s", L"", kvwin::formatW(L"%.4f", m_scale).c_str());
  listLine(L"%18s%s", L"", m_associative ? L"Associative" : L"Not associative");
  listLine(L"%18sArea %s", L"", real(area()).c_str());
}

void AcDbBlockReference::subList() const {
  AcDbEntity::subList();
  listLine(L"%13sBlock Name: \"%s\"", L"",
           m_block.isNull() ? L"" : kvdb::recordName(m_block).kwszPtr());
  listPoint(L"at point", m_position);
  listValue(L"X scale factor:", kvwin::formatW(L"%.4f", m_scale.sx));
  listValue(L"Y scale factor:", kvwin::formatW(L"%.4f", m_scale.sy));
  listValue(L"rotation angle:", kvdb::angle(m_rotation));
  listValue(L"Z scale factor:", kvwin::formatW(L"%.4f", m_scale.sz));
  listNormal(normal());
  // Each attribute lists after its insert, with its own common block.
  AcDbObjectIterator* it = attributeIterator();
  for (; it && !it->done(); it->step()) {
    AcDbAttribute* attribute = nullptr;
    // An attribute that will not open, such as an erased one, is passed over; the others are
    // closed again before the next is opened.
    if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    attribute->list();
    attribute->close();
  }
  delete it;
}
