// Text style values and their extents through the host's font table.
#include "gi/AcGiTextStyle.h"

#include "gi/TextMetrics.h"

// The database is not used: the members keep the initial values of their declarations.
AcGiTextStyle::AcGiTextStyle(AcDbDatabase*) {}

// Numbers and flags are taken as given, with no range check, while the three names go through
// their setters so that a null pointer becomes an empty string. Mind the argument order: overlined
// comes before underlined, the other way round from the initialisers.
AcGiTextStyle::AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, const double textSize,
                             const double xScale, const double obliqueAngle,
                             const double trackPercent, const Adesk::Boolean isBackward,
                             const Adesk::Boolean isUpsideDown, const Adesk::Boolean isVertical,
                             const Adesk::Boolean isOverlined, const Adesk::Boolean isUnderlined,
                             const ACHAR* styleName)
    : m_textSize(textSize),
      m_xScale(xScale),
      m_oblique(obliqueAngle),
      m_tracking(trackPercent),
      m_backward(isBackward),
      m_upsideDown(isUpsideDown),
      m_vertical(isVertical),
      m_underlined(isUnderlined),
      m_overlined(isOverlined) {
  setFileName(fontName);
  setBigFontFileName(bigFontName);
  setStyleName(styleName);
}

AcGiTextStyle::~AcGiTextStyle() = default;

// Loads nothing and returns 0 whatever the style holds.
int AcGiTextStyle::loadStyleRec(AcDbDatabase*) const { return 0; }

void AcGiTextStyle::setTextSize(const double size) { m_textSize = size; }
void AcGiTextStyle::setXScale(const double xScale) { m_xScale = xScale; }
void AcGiTextStyle::setObliquingAngle(const double obliquingAngle) { m_oblique = obliquingAngle; }
void AcGiTextStyle::setTrackingPercent(const double trackPercent) { m_tracking = trackPercent; }
void AcGiTextStyle::setBackward(const Adesk::Boolean isBackward) { m_backward = isBackward; }
void AcGiTextStyle::setUpsideDown(const Adesk::Boolean isUpsideDown) {
  m_upsideDown = isUpsideDown;
}
void AcGiTextStyle::setVertical(const Adesk::Boolean isVertical) { m_vertical = isVertical; }
void AcGiTextStyle::setUnderlined(const Adesk::Boolean isUnderlined) {
  m_underlined = isUnderlined;
}
void AcGiTextStyle::setOverlined(const Adesk::Boolean isOverlined) { m_overlined = isOverlined; }
// Assigning a null pointer to a std::wstring is undefined, so null is stored as an empty name; the
// other name setters do the same.
void AcGiTextStyle::setFileName(const ACHAR* fontName) { m_fileName = fontName ? fontName : L""; }
void AcGiTextStyle::setBigFontFileName(const ACHAR* bigFontFileName) {
  m_bigFontFileName = bigFontFileName ? bigFontFileName : L"";
}
void AcGiTextStyle::setStyleName(const ACHAR* styleName) {
  m_styleName = styleName ? styleName : L"";
}

// Stores the five values and always returns eOk. They can be read back with font(), but extents()
// does not use them, so they do not change a measured size.
Acad::ErrorStatus AcGiTextStyle::setFont(const ACHAR* typeface, Adesk::Boolean bold,
                                         Adesk::Boolean italic, int charset, int pitchAndFamily) {
  m_typeface = typeface ? typeface : L"";
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
  return Acad::eOk;
}

double AcGiTextStyle::textSize() const { return m_textSize; }
double AcGiTextStyle::xScale() const { return m_xScale; }
double AcGiTextStyle::obliquingAngle() const { return m_oblique; }
double AcGiTextStyle::trackingPercent() const { return m_tracking; }
Adesk::Boolean AcGiTextStyle::isBackward() const { return m_backward; }
Adesk::Boolean AcGiTextStyle::isUpsideDown() const { return m_upsideDown; }
Adesk::Boolean AcGiTextStyle::isVertical() const { return m_vertical; }
Adesk::Boolean AcGiTextStyle::isUnderlined() const { return m_underlined; }
Adesk::Boolean AcGiTextStyle::isOverlined() const { return m_overlined; }
// This pointer and those of the next two getters lead into the style's own strings: setting that
// name again or destroying the style makes them stale.
const ACHAR* AcGiTextStyle::fileName() const { return m_fileName.c_str(); }
const ACHAR* AcGiTextStyle::bigFontFileName() const { return m_bigFontFileName.c_str(); }
const ACHAR* AcGiTextStyle::styleName() const { return m_styleName.c_str(); }

// The typeface handed out is the style's own buffer with const cast away. The caller must neither
// write to it nor free it, and must copy it to keep it beyond the next setFont().
Acad::ErrorStatus AcGiTextStyle::font(ACHAR*& typeface, Adesk::Boolean& bold,
                                      Adesk::Boolean& italic, int& charset,
                                      int& pitchAndFamily) const {
  typeface = const_cast<ACHAR*>(m_typeface.c_str());
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
  return Acad::eOk;
}

// Replaces control codes unless raw is set, measures the result with the host's table and returns
// only the width and height of the box, not where it lies. An empty box gives (0, 0). The
// backward, upside-down and vertical flags play no part. With penups the pen's path counts too, so
// spaces at the end add to the width.
AcGePoint2d AcGiTextStyle::extents(const ACHAR* text, const Adesk::Boolean penups, const int len,
                                   const Adesk::Boolean raw, AcGiWorldDraw*) const {
  kvgi::TextFormat format;
  format.height = m_textSize;
  format.widthFactor = m_xScale;
  format.oblique = m_oblique;
  format.tracking = m_tracking;
  format.underlined = m_underlined;
  format.overlined = m_overlined;
  const kvgi::TextBox box =
      kvgi::measureText(kvgi::shownText(text, len, raw != 0), format, penups != 0);
  return AcGePoint2d(box.width(), box.height());
}
