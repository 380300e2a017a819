/*
 * Stores multi-line text as one contents string with format codes, and works out lines, sizes and
 * corners from it on demand. plainLines strips the codes and splits at the breaks, layout wraps
 * the result to m_width and measures it, and getBoundingPoints places that box around m_location
 * by the attachment. subExplode turns the lines into single text entities, and drawing uses those
 * same entities. Nothing measured is cached, so setters need no refresh step, but repeated size
 * queries measure again.
 */
#include "db/AcDbMText.h"

#include <algorithm>
#include <cmath>

#include "EntityCommon.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "gi/AcGi.h"
#include "gi/AcGiTextStyle.h"
#include "gi/TextMetrics.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbMText, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, MTEXT,
                        AcDb)

struct MTextFields {
  using T = AcDbMText;
  static constexpr const ACHAR* kSub = L"AcDbMText";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDbMText",
        {
            KVF_POINT(kSub, 10, m_location, true),
            KVF_NONNEGATIVE(kSub, 40, m_height),
            kvdb::Field<T>{kSub, 41,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(41, e.m_width));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Zero is accepted and means that layout does not wrap.
                             if (g.real < 0) return Acad::eInvalidInput;
                             e.m_width = g.real;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 71,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(71, e.m_attachment));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // getBoundingPoints works out row and column from this number by
                             // arithmetic, so it must lie in 1 to 9.
                             if (g.integer < 1 || g.integer > 9) return Acad::eInvalidInput;
                             e.m_attachment = static_cast<T::AttachmentPoint>(g.integer);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 72,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(72, e.m_flow));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             if (g.integer < 1 || g.integer > 5) return Acad::eInvalidInput;
                             e.m_flow = static_cast<T::FlowDirection>(g.integer);
                             return Acad::eOk;
                           }},
            // Long contents go as 250-character 3 groups before the closing 1 group.
            kvdb::Field<T>{kSub, 3, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // The first chunk of a record empties the buffer, so text left from a
                             // read without a closing group does not end up in front of the new
                             // contents.
                             if (context.count(3) == 1) e.m_readContents.clear();
                             e.m_readContents += g.text;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{
                kSub, 1,
                [](const T& e, kvdb::GroupList& o) {
                  const std::wstring all = e.m_contents.kwszPtr();
                  size_t at = 0;
                  // 600 characters give two 3 groups of 250 and a closing 1 group of 100. The test
                  // is strict, so exactly 250 go into the 1 group alone, and empty contents still
                  // write an empty 1 group.
                  for (; all.size() - at > 250; at += 250)
                    o.push_back(kvdb::DxfGroup::ofText(3, all.substr(at, 250)));
                  o.push_back(kvdb::DxfGroup::ofText(1, all.substr(at)));
                },
                [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                  // This group closes the text, so the 3 groups must have been read before it.
                  // Without them the buffer is ignored and g.text is the whole contents.
                  e.m_contents =
                      AcString((context.count(3) > 0 ? e.m_readContents + g.text : g.text).c_str());
                  e.m_readContents.clear();
                  return Acad::eOk;
                },
                kvdb::DxfGroup{}, true},
            kvdb::Field<T>{kSub, 7,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(
                                 kvdb::DxfGroup::ofText(7, kvdb::styleNameOf(e.m_style).kwszPtr()));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             return kvdb::styleIdOf(&e, g.text, e.m_style);
                           }},
            KVF_NORMAL(kSub, m_normal),
            kvdb::Field<T>{kSub, 11,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofPoint(11, kvdb::asPoint(e.m_direction)));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             return kvdb::takeNormal(e.m_direction, g.point);
                           }},
            // Measured, not set.
            kvdb::Field<T>{
                kSub, 42,
                [](const T& e, kvdb::GroupList&
                                   o) { o.push_back(kvdb::DxfGroup::ofReal(42, e.actualWidth())); },
                nullptr},
            kvdb::Field<T>{kSub, 43,
                           [](const T& e,
                              kvdb::GroupList&
                                  o) { o.push_back(kvdb::DxfGroup::ofReal(43, e.actualHeight())); },
                           nullptr},
            kvdb::Field<T>{kSub, 50,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(50, e.rotation()));
                           },
                           // The direction, where the record gives it, is the exact one.
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // Without an 11 group the direction is the X axis that ecsX gives for
                             // the normal, turned by the angle in radians. It uses m_normal as it
                             // stands at this moment.
                             if (context.count(11) == 0)
                               e.m_direction = kvdb::ecsX(e.m_normal).rotateBy(g.real, e.m_normal);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 44,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(44, e.m_lineSpacing));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // These are the limits of setLineSpacingFactor, which this reader
                             // bypasses.
                             if (g.real < 0.25 || g.real > 4.0) return Acad::eInvalidInput;
                             e.m_lineSpacing = g.real;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofReal(44, 1.0)},
        });
    return fields;
  }
};

namespace {
const auto& kMTextTable = MTextFields::table();

// The lines the contents show: "\P" and newlines break, format codes are dropped.
std::vector<std::wstring> plainLines(const std::wstring& contents) {
  // Starting with one empty line means that lines.back() exists and that empty contents still give
  // one line. As an example, A\H2.5;B\PC becomes AB and C: \H2.5; is skipped and \P breaks.
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < contents.size(); ++i) {
    const wchar_t c = contents[i];
    if (c == L'\n') {
      lines.emplace_back();
    } else if (c == L'\r') {
      // A carriage return with a newline counts as one break, so the newline is stepped over.
      if (i + 1 < contents.size() && contents[i + 1] == L'\n') ++i;
      lines.emplace_back();
    } else if (c == L'{' || c == L'}') {
      // Bare braces only group formats; escaped ones are kept further down.
      continue;
    } else if (c == L'\\' && i + 1 < contents.size()) {
      // Moves on to the code letter, so the loop continues behind it. A backslash at the very end
      // has no letter and is kept as plain text by the last branch.
      const wchar_t code = contents[++i];
      // Case matters: capital P breaks the line, while small p is a format code with a value.
      if (code == L'P') {
        lines.emplace_back();
      } else if (code == L'~') {
        lines.back() += L' ';
      } else if (code == L'\\' || code == L'{' || code == L'}') {
        lines.back() += code;
      } else if (std::wcschr(L"ACFHQTWfpS", code)) {
        // Codes with a value up to ';'.
        while (i + 1 < contents.size() && contents[i + 1] != L';') ++i;
        // Steps onto the semicolon, which the loop's own step then passes. Without a semicolon the
        // code swallows the rest of the contents.
        if (i + 1 < contents.size()) ++i;
      }  // toggles (\L \l \O \o \K \k) show nothing
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Both the wrapping in layout and the alignment in subExplode measure with this function; giving
// one of them another measure would align lines by widths they were not broken at.
double lineWidth(const std::wstring& line, double height) {
  kvgi::TextFormat format;
  format.height = height;
  return kvgi::measureText(kvgi::shownText(line.c_str(), -1, false), format, false).width();
}

}  // namespace

// The measured result of one layout call. lines holds at least one entry, and the height formula
// depends on that.
struct AcDbMText::Layout {
  std::vector<std::wstring> lines;
  double width = 0;
  double height = 0;
  double spacing = 0;  // baseline to baseline
};

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

AcDbMText::Layout AcDbMText::layout() const {
  Layout result;
  const double height = m_height > 0 ? m_height : 1.0;
  for (const std::wstring& paragraph : plainLines(m_contents.kwszPtr())) {
    // With no width limit, or when it fits whole, the paragraph is kept exactly as it is.
    if (m_width <= 0 || lineWidth(paragraph, height) <= m_width) {
      result.lines.push_back(paragraph);
      continue;
    }
    // Words move to the next line when the reference width is passed.
    std::wstring line;
    // Words join the line for as long as it fits. If "aa bb" fits but "aa bb cc" does not, "aa bb"
    // is pushed and "cc" starts the next line, which the push after the loop adds.
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t end = paragraph.find(L' ', at);
      if (end == std::wstring::npos) end = paragraph.size();
      const std::wstring word = paragraph.substr(at, end - at);
      const std::wstring candidate = line.empty() ? word : line + L" " + word;
      // An empty line is not pushed, so a first word wider than m_width stays whole on its own
      // line and the measured width can exceed m_width.
      if (!line.empty() && lineWidth(candidate, height) > m_width) {
        result.lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      // After the last word end equals the paragraph's size, so this step takes at past it and
      // ends the loop.
      at = end + 1;
    }
    result.lines.push_back(line);
  }
  // Baselines lie five thirds of the text height apart at factor 1: a height of 3 gives 5, or 10
  // at factor 2.
  result.spacing = height * 5.0 / 3.0 * m_lineSpacing;
  for (const std::wstring& line : result.lines)
    result.width = std::max(result.width, lineWidth(line, height));
  // One text height plus the steps between baselines: three lines of height 3 with spacing 5 give
  // 3 + 5 * 2 = 13. The subtraction is unsigned and would wrap round if lines were empty.
  result.height = height + result.spacing * (result.lines.size() - 1);
  return result;
}

AcGePoint3d AcDbMText::location() const {
  assertReadEnabled();
  return m_location;
}
Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& location) {
  assertWriteEnabled();
  m_location = location;
  return Acad::eOk;
}
AcGeVector3d AcDbMText::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // The angle must be read against the old normal before that changes. It is then applied from the
  // new normal's X axis, so the rotation is kept while the direction moves.
  const double angle = rotation();
  m_normal = normal.normal();
  m_direction = kvdb::ecsX(m_normal).rotateBy(angle, m_normal);
  return Acad::eOk;
}
AcGeVector3d AcDbMText::direction() const {
  assertReadEnabled();
  return m_direction;
}
Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& direction) {
  // Takes out the part along the normal, so that m_direction stays in the text plane: with normal
  // (0,0,1), (1,0,1) becomes (1,0,0). A direction parallel to the normal leaves nothing and is
  // refused.
  const AcGeVector3d inPlane = direction - m_normal * direction.dotProduct(m_normal);
  if (inPlane.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_direction = inPlane.normal();
  return Acad::eOk;
}
double AcDbMText::rotation() const {
  assertReadEnabled();
  // The angle is not stored but measured from the normal's X axis to m_direction, counted about
  // m_normal.
  return kvdb::normalizedAngle(kvdb::ecsX(m_normal).angleTo(m_direction, m_normal));
}
Acad::ErrorStatus AcDbMText::setRotation(double rotation) {
  assertWriteEnabled();
  m_direction = kvdb::ecsX(m_normal).rotateBy(rotation, m_normal);
  return Acad::eOk;
}
double AcDbMText::width() const {
  assertReadEnabled();
  return m_width;
}
Acad::ErrorStatus AcDbMText::setWidth(double width) {
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_width = width;
  return Acad::eOk;
}
double AcDbMText::textHeight() const {
  assertReadEnabled();
  return m_height;
}
Acad::ErrorStatus AcDbMText::setTextHeight(double height) {
  // The negated test also refuses NaN, for which height > 0 is false.
  if (!(height > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_height = height;
  return Acad::eOk;
}
AcDbMText::AttachmentPoint AcDbMText::attachment() const {
  assertReadEnabled();
  return m_attachment;
}
Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment) {
  if (attachment < kTopLeft || attachment > kBottomRight) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_attachment = attachment;
  return Acad::eOk;
}
AcDbMText::FlowDirection AcDbMText::flowDirection() const {
  assertReadEnabled();
  return m_flow;
}
Acad::ErrorStatus AcDbMText::setFlowDirection(FlowDirection direction) {
  if (direction < kLtoR || direction > kByStyle) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_flow = direction;
  return Acad::eOk;
}
double AcDbMText::lineSpacingFactor() const {
  assertReadEnabled();
  return m_lineSpacing;
}
Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double factor) {
  if (factor < 0.25 || factor > 4.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_lineSpacing = factor;
  return Acad::eOk;
}
AcDbObjectId AcDbMText::textStyle() const {
  assertReadEnabled();
  return m_style;
}
Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style) {
  assertWriteEnabled();
  m_style = style;
  return Acad::eOk;
}
ACHAR* AcDbMText::contents() const {
  assertReadEnabled();
  return kvdb::newText(m_contents.kwszPtr());
}
Acad::ErrorStatus AcDbMText::contents(AcString& text) const {
  assertReadEnabled();
  text = m_contents;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text) {
  if (!text) return Acad::eNullObjectPointer;
  assertWriteEnabled();
  m_contents = text;
  return Acad::eOk;
}
AcString AcDbMText::text() const {
  assertReadEnabled();
  std::wstring joined;
  // Joins the lines of the contents and not those of layout, so wrapping at m_width adds no breaks
  // here.
  for (const std::wstring& line : plainLines(m_contents.kwszPtr())) {
    if (!joined.empty()) joined += L"\r\n";
    joined += line;
  }
  return AcString(joined.c_str());
}
double AcDbMText::actualWidth() const {
  assertReadEnabled();
  return layout().width;
}
double AcDbMText::actualHeight() const {
  assertReadEnabled();
  return layout().height;
}

void AcDbMText::getBoundingPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  const Layout box = layout();
  // A set width is the width of the box even when the text is narrower; the measured one serves
  // only when none is set.
  const double width = m_width > 0 ? m_width : box.width;
  // Attachments run from 1 to 9 in rows from the top left. 6 gives column 5 % 3 = 2 and row 5 / 3
  // = 1; for a box of 10 by 4 that makes left -10 and top 2, so m_location is the middle of the
  // right edge.
  const int column = (m_attachment - 1) % 3, row = (m_attachment - 1) / 3;
  const double left = -width * column / 2.0;
  const double top = box.height * row / 2.0;
  const AcGeVector3d x = m_direction, y = m_normal.crossProduct(m_direction);
  const AcGePoint3d topLeft = m_location + x * left + y * top;
  // The order is top left, top right, bottom left, bottom right; subExplode relies on the first
  // one being the top left.
  points.append(topLeft);
  points.append(topLeft + x * width);
  points.append(topLeft - y * box.height);
  points.append(topLeft + x * width - y * box.height);
}

void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* pDb) {
  if (!pDb) return;
  // Only what is still unset is filled in, so a style or height chosen earlier survives.
  if (m_style.isNull()) m_style = pDb->textstyle();
  if (m_height <= 0) m_height = pDb->textsize();
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform) {
  // Both text axes are transformed and the normal is rebuilt from them, so it follows a mirror:
  // flipping X for unrotated text gives x = (-1,0,0) and a normal of (0,0,-1).
  AcGeVector3d x = m_direction, y = m_normal.crossProduct(m_direction);
  x.transformBy(xform);
  y.transformBy(xform);
  const AcGeVector3d n = x.crossProduct(y);
  // If an axis collapses or both fall into line, no text plane is left. The refusal comes before
  // the first member changes, so the text stays whole.
  if (n.length() < 1e-12 || y.length() < 1e-12) return Acad::eNotApplicable;
  assertWriteEnabled();
  m_location.transformBy(xform);
  m_normal = n.normal();
  m_direction = x.normal();
  // The lengths are the scales along each axis, so stretching unrotated text by 2 in X alone
  // doubles the width and leaves the height. A width of 0 stays 0 and still means no wrapping.
  m_height *= y.length();
  m_width *= x.length();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subGetGeomExtents(AcDbExtents& extents) const {
  AcGePoint3dArray corners;
  getBoundingPoints(corners);
  for (int i = 0; i < corners.length(); ++i) extents.addPoint(corners[i]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  const Layout box = layout();
  AcGePoint3dArray corners;
  getBoundingPoints(corners);
  const AcGeVector3d x = m_direction, y = m_normal.crossProduct(m_direction);
  const double width = m_width > 0 ? m_width : box.width;
  const int column = (m_attachment - 1) % 3;
  for (size_t i = 0; i < box.lines.size(); ++i) {
    const double lineW = lineWidth(box.lines[i], m_height);
    // The inset follows the column: in a box 10 wide, a line of 4 starts at 0, 3 or 6 for left,
    // centre and right.
    const double inset = column == 0 ? 0 : column == 1 ? (width - lineW) / 2 : width - lineW;
    // The first baseline lies one text height below the top and the others follow at the spacing:
    // 3, 8 and 13 for height 3 and spacing 5, so the last one rests on the bottom edge of the box.
    const AcGePoint3d base = corners[0] + x * inset - y * (m_height + box.spacing * i);
    auto* text = new AcDbText(base, box.lines[i].c_str(), m_style, m_height, rotation());
    text->setNormal(m_normal);
    text->setPropertiesFrom(this);
    // The array holds bare pointers, so whoever receives it must take over the entities or delete
    // them, as subWorldDraw does.
    entitySet.append(text);
  }
  return Acad::eOk;
}

KVDB_GEOMETRY_BY_PATH(AcDbMText)

Adesk::Boolean AcDbMText::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  AcDbVoidPtrArray lines;
  subExplode(lines);
  for (int i = 0; i < lines.length(); ++i) {
    // The cast is unchecked and relies on subExplode appending nothing but AcDbText.
    auto* text = static_cast<AcDbText*>(lines[i]);
    AcGiTextStyle style(nullptr, nullptr, m_height, 1.0, 0.0, 1.0, Adesk::kFalse, Adesk::kFalse,
                        Adesk::kFalse, Adesk::kFalse, Adesk::kFalse,
                        kvdb::styleNameOf(m_style).kwszPtr());
    draw->subEntityTraits().setSelectionMarker(i + 1);
    // The lines are plain text now; the %% codes (diameter, degree, plus-minus) still show as signs.
    draw->geometry().text(text->position(), m_normal, m_direction, text->textStringConst(), -1,
                          Adesk::kFalse, style);
    // subExplode made this entity for the drawing alone, and nothing else owns it.
    delete text;
  }
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbMText, kMTextTable)
