/*
 * Draws circles, arcs, polylines, polygons and text with GDI on a device context, taking colour,
 * linetype and fill from the current traits. setDevice has to come first, with the context and the
 * world-to-device matrix; without a context nothing is drawn. The shape methods have
 * applyTraitsPen turn the traits into a fresh pen and brush, map their points through toDevice and
 * then make the GDI call, while the text methods select a font through replaceFont. The object
 * owns the pen, brush and font it has selected and remembers the ones the device had before, which
 * releaseDevice puts back when the device changes or the object is destroyed.
 */
#include "KvMFClib18/KvPreviewDraw.h"

#include <cmath>
#include <cwchar>
#include <numbers>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostDialogs.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiTextStyle.h"
#include "win/Crt.h"

namespace {

constexpr double kPi = std::numbers::pi;

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

// The id stays null when there is no working database or its layer table cannot be opened.
AcDbObjectId layerZero() {
  AcDbObjectId id;
  AcDbDatabase* db = workingDatabase();
  AcDbLayerTable* table = nullptr;
  if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getAt(L"0", id);
    table->close();
  }
  return id;
}

AcDbObjectId linetypeByLayer() {
  AcDbObjectId id;
  AcDbDatabase* db = workingDatabase();
  AcDbLinetypeTable* table = nullptr;
  if (db && db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getAt(L"BYLAYER", id);
    table->close();
  }
  return id;
}

COLORREF layerColor(const AcDbObjectId& layerId) {
  AcDbLayerTableRecord* layer = nullptr;
  // A layer that cannot be opened, such as one with a null id, is drawn in colour 7.
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return acedGetRGB(7);
  const int index = layer->color().colorIndex();
  layer->close();
  return acedGetRGB(index);
}

bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                   AcGePoint3d& centre, double& radius) {
  const AcGeCircArc3d arc(a, b, c);
  radius = arc.radius();
  centre = arc.center();
  // Rejects points that give no usable circle. The callers convert the radius or the box built
  // from it to int, which a non-finite value would not survive; centre and radius are written even
  // when the result is false.
  return radius > 0 && std::isfinite(radius);
}

}  // namespace

// ---- traits, context --------------------------------------------------------------------

KvSubEntityTraits::KvSubEntityTraits() : m_layerId(layerZero()) {}

AcDbObjectId KvSubEntityTraits::layerId() const {
  return m_layerId.isNull() ? layerZero() : m_layerId;
}

AcDbObjectId KvSubEntityTraits::lineTypeId() const {
  // A linetype that was not set reads as BYLAYER, which applyTraitsPen then replaces by the
  // layer's own linetype.
  return m_linetypeId.isNull() ? linetypeByLayer() : m_linetypeId;
}

AcDbDatabase* KvPreviewContext::database() const { return workingDatabase(); }

// ---- geometry ---------------------------------------------------------------------------

KvWorldGeometry::~KvWorldGeometry() { releaseDevice(); }

// The device gets back the pen, brush and font it had before they are deleted: a device
// left holding deleted objects would draw with freed ones.
void KvWorldGeometry::releaseDevice() {
  if (m_dc) {
    if (m_pen && m_oldPen) m_dc->SelectObject(m_oldPen);
    if (m_brush && m_oldBrush) m_dc->SelectObject(m_oldBrush);
    if (m_font && m_oldFont) m_dc->SelectObject(m_oldFont);
  }
  delete m_pen;
  delete m_brush;
  delete m_font;
  m_pen = nullptr;
  m_brush = nullptr;
  m_font = nullptr;
  m_oldPen = nullptr;
  m_oldBrush = nullptr;
  m_oldFont = nullptr;
}

void KvWorldGeometry::setDevice(CDC* dc, const AcGeMatrix3d& xform) {
  // The release has to run while m_dc is still the old device, because it selects the old objects
  // back into it. With the same device the pen, brush and font stay and just the matrix changes.
  // The device must stay valid until it is replaced here or this object is destroyed.
  if (dc != m_dc) releaseDevice();
  m_dc = dc;
  m_xform = xform;
}

CPoint KvWorldGeometry::toDevice(const AcGePoint3d& p) const {
  const AcGePoint3d d = m_xform * p;
  // The casts cut towards zero and drop z: 10.9 becomes 10 and -0.5 becomes 0.
  return CPoint(static_cast<int>(d.x), static_cast<int>(d.y));
}

COLORREF KvWorldGeometry::traitsColor() const {
  const Adesk::UInt16 index = const_cast<KvWorldGeometry*>(this)->traits().color();
  // Index 0 means by block and is drawn white, since no block colour is passed down; 256 means by
  // layer. The remaining indices are looked up in the host's palette.
  if (index == 0) return RGB(255, 255, 255);
  if (index == 256) return layerColor(const_cast<KvWorldGeometry*>(this)->traits().layerId());
  return acedGetRGB(index);
}

// A new pen of the traits' colour and linetype, and a solid brush of that colour. The dash
// lengths are drawing units taken as device units, so dashes keep their size at every zoom.
void KvWorldGeometry::applyTraitsPen() const {
  if (!m_dc) return;
  KvSubEntityTraits& t = const_cast<KvWorldGeometry*>(this)->traits();
  const COLORREF c = traitsColor();
  AcDbLinetypeTableRecord* linetype = nullptr;
  // If the linetype cannot be opened, the pen and brush selected before stay in use.
  if (acdbOpenObject(linetype, t.lineTypeId(), AcDb::kForRead) != Acad::eOk) return;
  const ACHAR* name = nullptr;
  linetype->getName(name);
  // The name is copied because it is compared again further down, after the record it came from
  // may have been closed.
  const std::wstring linetypeName = name ? name : L"";
  std::vector<DWORD> dashes;
  // BYLAYER carries no pattern of its own, so the record is exchanged for that of the layer's
  // linetype. If the layer or its linetype cannot be opened, linetype ends up null and the line is
  // solid.
  if (_wcsicmp(linetypeName.c_str(), L"BYLAYER") == 0) {
    linetype->close();
    linetype = nullptr;
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, t.layerId(), AcDb::kForRead) == Acad::eOk) {
      const AcDbObjectId layerLinetype = layer->linetypeObjectId();
      layer->close();
      if (acdbOpenObject(linetype, layerLinetype, AcDb::kForRead) != Acad::eOk) linetype = nullptr;
    }
  }
  if (linetype && _wcsicmp(linetypeName.c_str(), L"BYBLOCK") != 0) {
    // A linetype marks its gaps by negative lengths, while the pen wants dash and gap lengths
    // alternating without sign. The fraction is cut as well: 12.7 and -6.35 become 12 and 6.
    for (int i = 0; i < linetype->numDashes(); ++i)
      dashes.push_back(static_cast<DWORD>(std::fabs(linetype->dashLengthAt(i))));
  }
  if (linetype) linetype->close();
  // The device takes at most 16 entries; a longer pattern keeps its first 16.
  if (dashes.size() > 16) dashes.resize(16);
  m_dc->SetBkMode(TRANSPARENT);
  auto* pen = new CPen;
  if (!dashes.empty()) {
    const LOGBRUSH lb{BS_SOLID, c, 0};
    pen->CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 0, &lb, static_cast<int>(dashes.size()),
                   dashes.data());
  } else {
    // Width 0 gives a line one pixel wide whatever the mapping.
    pen->CreatePen(PS_SOLID, 0, c);
  }
  auto* brush = new CBrush(c);
  // The new pen and brush are selected before the previous ones are deleted, because a GDI object
  // must not be deleted while a device holds it.
  CPen* oldPen = m_dc->SelectObject(pen);
  CBrush* oldBrush = m_dc->SelectObject(brush);
  // The first replacement alone yields the device's own pen. Later ones return the pen made by the
  // previous call, and remembering that would leave releaseDevice restoring a deleted object.
  if (!m_pen) m_oldPen = oldPen;
  if (!m_brush) m_oldBrush = oldBrush;
  delete m_pen;
  delete m_brush;
  m_pen = pen;
  m_brush = brush;
}

// Takes ownership of font and follows the same order as applyTraitsPen: select, remember the
// device's own font the first time, then delete the previous one. The callers have already checked
// m_dc.
void KvWorldGeometry::replaceFont(CFont* font) const {
  CFont* old = m_dc->SelectObject(font);
  if (!m_font) m_oldFont = old;
  delete m_font;
  m_font = font;
}

Adesk::Boolean KvWorldGeometry::circle(const AcGePoint3d& center, const double radius,
                                       const AcGeVector3d&) const {
  if (!m_dc) return Adesk::kTrue;
  applyTraitsPen();
  const CPoint c = toDevice(center);
  // The radius is scaled by the matrix and the normal is ignored, so the circle appears round even
  // if it is tilted in space.
  const int r = static_cast<int>(m_xform.scale() * radius);
  const CRect box(c.x - r, c.y - r, c.x + r, c.y + r);
  if (const_cast<KvWorldGeometry*>(this)->traits().fillType() == kAcGiFillAlways) {
    m_dc->Ellipse(&box);
  } else {
    const CPoint top = toDevice(center + AcGeVector3d(0, radius, 0));
    // Arc does not fill, unlike Ellipse, and with equal start and end points it draws the complete
    // outline.
    m_dc->Arc(&box, top, top);
  }
  return Adesk::kTrue;
}

Adesk::Boolean KvWorldGeometry::circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                       const AcGePoint3d& third) const {
  if (!m_dc) return Adesk::kTrue;
  AcGePoint3d centre;
  double radius = 0;
  // Points that define no circle draw nothing, yet the call reports kTrue.
  if (!circleThrough(first, second, third, centre, radius)) return Adesk::kTrue;
  applyTraitsPen();
  const CPoint c = toDevice(centre);
  const int r = static_cast<int>(m_xform.scale() * radius);
  if (const_cast<KvWorldGeometry*>(this)->traits().fillType() == kAcGiFillAlways)
    m_dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
  else
    m_dc->AngleArc(c.x, c.y, r, 0.0f, 360.0f);
  return Adesk::kTrue;
}

Adesk::Boolean KvWorldGeometry::circularArc(const AcGePoint3d& center, const double radius,
                                            const AcGeVector3d& normal,
                                            const AcGeVector3d& startVector,
                                            const double sweepAngle,
                                            const AcGiArcType arcType) const {
  // Reduces the arc to its start, middle and end points for the overload below. Radius 10 from the
  // X axis with a sweep of pi about Z gives (10,0), (0,10) and (-10,0) relative to the centre.
  const AcGeVector3d v = startVector.normal() * radius;
  const AcGePoint3d s = center + v;
  const AcGePoint3d m = center + AcGeVector3d(v).rotateBy(sweepAngle / 2, normal);
  const AcGePoint3d e = center + AcGeVector3d(v).rotateBy(sweepAngle, normal);
  return circularArc(s, m, e, arcType);
}

Adesk::Boolean KvWorldGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                            const AcGePoint3d& end,
                                            const AcGiArcType arcType) const {
  // Coinciding ends leave no chord to measure the direction from, and three points of which two
  // are equal fix no circle.
  if ((end - start).length() < 1e-6) return Adesk::kFalse;
  if (!m_dc) return Adesk::kTrue;
  applyTraitsPen();
  // The angle runs from the chord to the middle point, about Z. From (-10,0) over (0,10) to (10,0)
  // it is 45 degrees, so the arc is clockwise and its ends are swapped; the same arc taken the
  // other way gives 315 degrees and is kept.
  double a = (end - start).angleTo(point - start, AcGeVector3d::kZAxis);
  // The device runs its arcs counter-clockwise; one that runs clockwise in the world is
  // drawn from its end.
  const bool clockwise = 0 < a && a < kPi;
  const CPoint from = toDevice(clockwise ? end : start), to = toDevice(clockwise ? start : end);
  AcGePoint3d centre;
  double radius = 0;
  if (!circleThrough(start, point, end, centre, radius)) return Adesk::kTrue;
  // Opposite corners of the square around the circle go through the matrix, so the box takes on
  // its scale and position.
  const CPoint c1 = toDevice(centre - AcGeVector3d(radius, radius, 0));
  const CPoint c2 = toDevice(centre + AcGeVector3d(radius, radius, 0));
  const CRect box(c1.x, c1.y, c2.x, c2.y);
  // Pie and Chord close the figure and fill it with the brush from applyTraitsPen, whatever the
  // traits' fill type; Arc leaves it open.
  switch (arcType) {
    case kAcGiArcSimple:
      m_dc->Arc(&box, from, to);
      break;
    case kAcGiArcSector:
      m_dc->Pie(&box, from, to);
      break;
    case kAcGiArcChord:
      m_dc->Chord(&box, from, to);
      break;
  }
  return Adesk::kTrue;
}

Adesk::Boolean KvWorldGeometry::polyline(const Adesk::UInt32 nbPoints,
                                         const AcGePoint3d* pVertexList, const AcGeVector3d*,
                                         Adesk::LongPtr) const {
  if (!m_dc || !pVertexList || nbPoints == 0) return Adesk::kTrue;
  applyTraitsPen();
  const CPoint first = toDevice(pVertexList[0]);
  m_dc->MoveTo(first.x, first.y);
  if (nbPoints == 1) {
    // LineTo leaves out its end pixel, so a line to the point itself would show nothing. One pixel
    // to the right makes a single point visible.
    m_dc->LineTo(first.x + 1, first.y);
    return Adesk::kTrue;
  }
  for (Adesk::UInt32 i = 1; i < nbPoints; ++i) {
    const CPoint p = toDevice(pVertexList[i]);
    m_dc->LineTo(p.x, p.y);
  }
  return Adesk::kTrue;
}

Adesk::Boolean KvWorldGeometry::polygon(const Adesk::UInt32 nbPoints,
                                        const AcGePoint3d* pVertexList) const {
  if (!m_dc || !pVertexList || nbPoints == 0) return Adesk::kTrue;
  applyTraitsPen();
  std::vector<POINT> pts;
  for (Adesk::UInt32 i = 0; i < nbPoints; ++i) pts.push_back(toDevice(pVertexList[i]));
  if (const_cast<KvWorldGeometry*>(this)->traits().fillType() == kAcGiFillAlways)
    m_dc->Polygon(pts.data(), static_cast<int>(pts.size()));
  else
    m_dc->Polyline(pts.data(), static_cast<int>(pts.size()));
  return Adesk::kTrue;
}

Adesk::Boolean KvWorldGeometry::text(const AcGePoint3d& position, const AcGeVector3d&,
                                     const AcGeVector3d& direction, const ACHAR* pMsg,
                                     const Adesk::Int32, const Adesk::Boolean,
                                     const AcGiTextStyle& textStyle) const {
  if (!m_dc || !pMsg) return Adesk::kTrue;
  m_dc->SetBkMode(TRANSPARENT);
  m_dc->SetTextColor(traitsColor());
  m_dc->SetTextAlign(TA_BASELINE);
  const double degrees = AcGeVector3d::kXAxis.angleTo(direction, AcGeVector3d::kZAxis) * 180 / kPi;
  // Escapement is in tenths of a degree, so a direction of 45 degrees gives 450. The text size
  // loses its fraction before it is converted: 12.5 at 96 pixels per inch gives 12 * 96 / 72 = 16.
  LOGFONTW lf{};
  lf.lfEscapement = static_cast<LONG>(std::fabs(degrees * 10));
  // Points on the device: the text keeps its size at every zoom.
  lf.lfHeight =
      ::MulDiv(static_cast<int>(textStyle.textSize()), m_dc->GetDeviceCaps(LOGPIXELSY), 72);
  ACHAR* typeface = nullptr;
  Adesk::Boolean bold = Adesk::kFalse, italic = Adesk::kFalse;
  int charset = 0, pitchAndFamily = 0;
  textStyle.font(typeface, bold, italic, charset, pitchAndFamily);
  // A style without a typeface is drawn under its font file's name.
  const ACHAR* face = typeface && *typeface ? typeface : textStyle.fileName();
  // At most 31 characters are copied; lf was zeroed, so the last one stays as terminator.
  wcsncpy(lf.lfFaceName, face ? face : L"", LF_FACESIZE - 1);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfUnderline = textStyle.isUnderlined() ? 1 : 0;
  lf.lfStrikeOut = 0;
  lf.lfOutPrecision = OUT_DEVICE_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = 4;
  // The style's typeface points at the style's own text: nothing to free here.
  auto* font = new CFont;
  font->CreateFontIndirect(&lf);
  replaceFont(font);
  const CPoint at = toDevice(position);
  // The empty rectangle serves just as an anchor, and DT_NOCLIP lets the text run outside it.
  CRect r(at.x, at.y, at.x, at.y);
  m_dc->DrawText(pMsg, -1, &r, DT_NOCLIP | DT_BOTTOM);
  return Adesk::kTrue;
}

Adesk::Boolean KvWorldGeometry::alignedText(const AcGePoint3d& position, const AcGeVector3d&,
                                            const ACHAR* text, UINT textAlign) const {
  if (!m_dc || !text) return Adesk::kTrue;
  m_dc->SetBkMode(TRANSPARENT);
  // Colour and font are fixed here instead of coming from the traits. textAlign decides which
  // point of the text lands on the position.
  m_dc->SetTextColor(RGB(0, 255, 255));
  m_dc->SetTextAlign(textAlign);
  auto* font = new CFont;
  // The size is in tenths of a point, so 120 asks for 12 points.
  font->CreatePointFont(120, L"RomamS");
  replaceFont(font);
  const CPoint at = toDevice(position);
  m_dc->TextOut(at.x, at.y, text, -1);
  return Adesk::kTrue;
}

// Line segments as two-point polylines, arc segments as arcs; the rest draws nothing.
Adesk::Boolean KvWorldGeometry::pline(const AcDbPolyline& p, Adesk::UInt32 fromIndex,
                                      Adesk::UInt32 numSegs) const {
  if (!m_dc) return Adesk::kTrue;
  applyTraitsPen();
  const Adesk::UInt32 n = p.numVerts();
  // Zero segments means all that remain: with 4 vertices and fromIndex 1 the count is 4, and the
  // test against n ends the loop after segment 3.
  const Adesk::UInt32 count = numSegs == 0 ? n : numSegs;
  for (Adesk::UInt32 i = fromIndex; i < fromIndex + count && i < n; ++i) {
    switch (p.segType(i)) {
      case AcDbPolyline::kLine: {
        AcGeLineSeg3d seg;
        // This break leaves the switch, not the loop: a segment that cannot be read is skipped and
        // the next one is still drawn.
        if (p.getLineSegAt(i, seg) != Acad::eOk) break;
        const AcGePoint3d pts[2] = {seg.startPoint(), seg.endPoint()};
        polyline(2, pts);
        break;
      }
      case AcDbPolyline::kArc: {
        AcGeCircArc3d arc;
        if (p.getArcSegAt(i, arc) != Acad::eOk) break;
        double sweep = arc.endAng() - arc.startAng();
        // An arc that passes angle 0 ends below its start: from 5.5 to 1.0 the difference is -4.5,
        // and a full turn makes it about 1.78.
        if (sweep < 0) sweep += 2 * kPi;
        // The arc's angles count from its reference vector, so that vector turned by the start
        // angle points at the start.
        circularArc(arc.center(), arc.radius(), arc.normal(),
                    AcGeVector3d(arc.refVec()).rotateBy(arc.startAng(), arc.normal()), sweep);
        break;
      }
      default:
        break;
    }
  }
  return Adesk::kTrue;
}
