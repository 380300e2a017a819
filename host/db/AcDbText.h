#pragma once
// TEXT: one line of text at a position (left baseline) or aligned at an alignment point,
// with height, rotation, width factor, oblique angle and a text style (null: the
// database's current style when appended).
#include "db/EntityProtocol.h"

namespace AcDb {
enum TextHorzMode {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5
};
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace AcDb

class KVDB_API AcDbText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbText);
  AcDbText();
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0, double rotation = 0);
  ~AcDbText() override;

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGePoint3d alignmentPoint() const;
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
  // Left and baseline: the position places the text, the alignment point is unused.
  Adesk::Boolean isDefaultAlignment() const;
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  double oblique() const;
  Acad::ErrorStatus setOblique(double oblique);
  double rotation() const;
  Acad::ErrorStatus setRotation(double rotation);
  double height() const;
  // eInvalidInput unless positive.
  Acad::ErrorStatus setHeight(double height);
  double widthFactor() const;
  Acad::ErrorStatus setWidthFactor(double factor);
  Adesk::Boolean isMirroredInX() const;
  Acad::ErrorStatus mirrorInX(Adesk::Boolean mirror);
  Adesk::Boolean isMirroredInY() const;
  Acad::ErrorStatus mirrorInY(Adesk::Boolean mirror);
  AcDb::TextHorzMode horizontalMode() const;
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const;
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);

  // A new copy the caller frees with acutDelString (delete[]).
  ACHAR* textString() const;
  const ACHAR* textStringConst() const;
  Acad::ErrorStatus textString(AcString& text) const;
  Acad::ErrorStatus setTextString(const ACHAR* text);
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);

  // Places the position from the alignment point (or the reverse) for the alignment modes.
  Acad::ErrorStatus adjustAlignment(const AcDbDatabase* pDb = nullptr);

  void subSetDatabaseDefaults(AcDbDatabase* pDb) override;
  KVDB_ENTITY_PROTOCOL();

  // The width of the text's box along its baseline, from the host's text metrics.
  double textWidth() const;

 private:
  friend struct TextFields;
  AcGePoint3d m_position;
  AcGePoint3d m_alignment;
  AcGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0.0;
  double m_oblique = 0.0;
  double m_rotation = 0.0;
  double m_height = 0.0;
  double m_widthFactor = 1.0;
  Adesk::Int16 m_generation = 0;  // 2 mirrored in X, 4 in Y
  AcDb::TextHorzMode m_horizontal = AcDb::kTextLeft;
  AcDb::TextVertMode m_vertical = AcDb::kTextBase;
  AcString m_text;
  AcDbHardPointerId m_style;
  AcString m_styleName;  // a style named while the entity has no database

 protected:
  // The first corner of the text's box (lower left) and its baseline direction and width,
  // in world coordinates: what extents, snaps and drawing place the text by.
  void textFrame(AcGePoint3d& origin, AcGeVector3d& xDir, AcGeVector3d& yDir, double& width) const;
};
