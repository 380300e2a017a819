#pragma once
// MTEXT: paragraph text at a location with an attachment point (1 top left .. 9 bottom
// right), a text height, a reference width (0: no wrapping), a direction and a style.
// Lines break at "\P" (and at newline characters); the actual width and height come from
// the host's text metrics, so they are the same on every machine.
#include "db/EntityProtocol.h"

class KVDB_API AcDbMText : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMText);
  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

  AcDbMText();
  ~AcDbMText() override;

  AcGePoint3d location() const;
  Acad::ErrorStatus setLocation(const AcGePoint3d& location);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // The text's X direction (unit, perpendicular to the normal).
  AcGeVector3d direction() const;
  Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
  // The angle of the direction in the plane of the normal's ECS.
  double rotation() const;
  Acad::ErrorStatus setRotation(double rotation);
  double width() const;
  Acad::ErrorStatus setWidth(double width);
  double textHeight() const;
  Acad::ErrorStatus setTextHeight(double height);
  AttachmentPoint attachment() const;
  Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
  FlowDirection flowDirection() const;
  Acad::ErrorStatus setFlowDirection(FlowDirection direction);
  double lineSpacingFactor() const;
  Acad::ErrorStatus setLineSpacingFactor(double factor);
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);

  // A new copy the caller frees with acutDelString (delete[]).
  ACHAR* contents() const;
  Acad::ErrorStatus contents(AcString& text) const;
  Acad::ErrorStatus setContents(const ACHAR* text);
  // The contents without format codes, lines joined by "\r\n".
  AcString text() const;

  // The size of the text as laid out: the widest line and the height of all lines.
  double actualWidth() const;
  double actualHeight() const;
  // The four corners of the text's box (top left, top right, bottom left, bottom right).
  void getBoundingPoints(AcGePoint3dArray& points) const;

  void subSetDatabaseDefaults(AcDbDatabase* pDb) override;
  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct MTextFields;
  struct Layout;
  Layout layout() const;

  AcGePoint3d m_location;
  AcGeVector3d m_normal{0, 0, 1};
  AcGeVector3d m_direction{1, 0, 0};
  double m_width = 0.0;
  double m_height = 0.0;
  AttachmentPoint m_attachment = kTopLeft;
  FlowDirection m_flow = kLtoR;
  double m_lineSpacing = 1.0;
  AcString m_contents;
  AcDbHardPointerId m_style;
  std::wstring m_readContents;  // group 3 chunks of the list being read
};
