#pragma once
// A text style as drawing sees it: font, size, width factor, oblique angle and flags. Its
// metrics come from the host's own font table (gi/TextMetrics.h), so the extents of a text
// are the same numbers on every machine, whatever fonts the machine has.
#include <string>

#include "ge/AcGePoint2d.h"
#include "gi/GiExport.h"

class AcDbDatabase;
class AcGiWorldDraw;

class KVGI_API AcGiTextStyle {
 public:
  explicit AcGiTextStyle(AcDbDatabase* database = nullptr);
  AcGiTextStyle(const ACHAR* fontName, const ACHAR* bigFontName, const double textSize,
                const double xScale, const double obliqueAngle, const double trackPercent,
                const Adesk::Boolean isBackward, const Adesk::Boolean isUpsideDown,
                const Adesk::Boolean isVertical, const Adesk::Boolean isOverlined,
                const Adesk::Boolean isUnderlined, const ACHAR* styleName = nullptr);
  virtual ~AcGiTextStyle();

  // Loads the font the style names. The host's font is built in: always 0 (success).
  virtual int loadStyleRec(AcDbDatabase* database = nullptr) const;

  virtual void setTextSize(const double size);
  virtual void setXScale(const double xScale);
  virtual void setObliquingAngle(const double obliquingAngle);  // radians
  virtual void setTrackingPercent(const double trackPercent);   // 1.0: normal spacing
  virtual void setBackward(const Adesk::Boolean isBackward);
  virtual void setUpsideDown(const Adesk::Boolean isUpsideDown);
  virtual void setVertical(const Adesk::Boolean isVertical);
  virtual void setUnderlined(const Adesk::Boolean isUnderlined);
  virtual void setOverlined(const Adesk::Boolean isOverlined);
  virtual void setFileName(const ACHAR* fontName);
  virtual void setBigFontFileName(const ACHAR* bigFontFileName);
  virtual void setStyleName(const ACHAR* styleName);
  // A TrueType face instead of a font file (the metrics stay the host's).
  virtual Acad::ErrorStatus setFont(const ACHAR* typeface, Adesk::Boolean bold,
                                    Adesk::Boolean italic, int charset, int pitchAndFamily);

  virtual double textSize() const;
  virtual double xScale() const;
  virtual double obliquingAngle() const;
  virtual double trackingPercent() const;
  virtual Adesk::Boolean isBackward() const;
  virtual Adesk::Boolean isUpsideDown() const;
  virtual Adesk::Boolean isVertical() const;
  virtual Adesk::Boolean isUnderlined() const;
  virtual Adesk::Boolean isOverlined() const;
  virtual const ACHAR* fileName() const;
  virtual const ACHAR* bigFontFileName() const;
  virtual const ACHAR* styleName() const;
  // typeface points at the style's own text (empty when the style uses a font file).
  virtual Acad::ErrorStatus font(ACHAR*& typeface, Adesk::Boolean& bold, Adesk::Boolean& italic,
                                 int& charset, int& pitchAndFamily) const;

  // Width and height of the box of the first len characters of text (len -1: all of it).
  // penups: the pen's moves count too (spaces, the advance after the last character, the
  // baseline from the start); otherwise only the ink. raw: %% control codes are plain text.
  // A null text measures (0, 0).
  virtual AcGePoint2d extents(const ACHAR* text, const Adesk::Boolean penups, const int len,
                              const Adesk::Boolean raw, AcGiWorldDraw* context = nullptr) const;

 private:
  double m_textSize = 1.0;
  double m_xScale = 1.0;
  double m_oblique = 0.0;
  double m_tracking = 1.0;
  bool m_backward = false;
  bool m_upsideDown = false;
  bool m_vertical = false;
  bool m_underlined = false;
  bool m_overlined = false;
  bool m_bold = false;
  bool m_italic = false;
  int m_charset = 0;
  int m_pitchAndFamily = 0;
  std::wstring m_fileName = L"txt";
  std::wstring m_bigFontFileName;
  std::wstring m_styleName;
  std::wstring m_typeface;
};
