#pragma once
// A text label carried by a member: placed on the member's outline box by option flags,
// moved by an offset, read along the member or at a fixed angle (never backwards), justified
// about its anchor. One grip, at the anchor; the label files itself inside the member.
#include "db/AcDbObjectId.h"
#include "object/KvObjectExtension.h"

class AcGiTextStyle;

class KVOBJECTS18_API KvObjectTextExtension : public KvObjectExtension {
 public:
  ACRX_DECLARE_MEMBERS(KvObjectTextExtension);

  enum OptionFlags : Adesk::UInt32 {
    kRelativeOriented = 0x1,
    kAtStart = 0x2,
    kAtEnd = 0x4,
    kAtTop = 0x8,
    kAtBottom = 0x10,
    kTextAfter = 0x40,
    kTextBefore = 0x80,
    kTextBelow = 0x100,
    kTextAbove = 0x200,
  };

  // No text, flags 9, zero offset, null style and layer, height and angle 0.
  KvObjectTextExtension();
  // Copies own their own text.
  KvObjectTextExtension(const KvObjectTextExtension& other);
  KvObjectTextExtension& operator=(const KvObjectTextExtension& other);
  ~KvObjectTextExtension() override;

  // A null text leaves none.
  void setText(const wchar_t* text);
  void setTextStyle(const AcDbObjectId& id);
  // Null: the member's own layer.
  void setLayer(const AcDbObjectId& id);
  // Below the point tolerance: the style's own height.
  void setTextHeight(double h);
  void setTextAngle(double a);
  void setVecOffset(const AcGeVector3d& v);
  void setIsRelativeOriented(int on);
  // Clears first, then sets: a bit in both masks ends set.
  void modifyOptionFlags(Adesk::UInt32 clearMask, Adesk::UInt32 setMask);

  // The stored text, null when there is none.
  const wchar_t* text() const;
  AcDbObjectId textStyleId() const;
  AcDbObjectId layerId() const;
  double textHeight() const;
  double textAngle() const;
  AcGeVector3d vecOffset() const;
  Adesk::UInt32 optionFlags() const;
  int isRelativeOriented() const;

  // The point on the member's outline box the flags choose, in the drawing; the origin when
  // the member yields no box or the label is not attached.
  void calcTextPoint(AcGePoint3d& p) const;
  // The reading direction; *turned (when not null) 1 when it was reversed to read forwards.
  void calcTextDirection(AcGeVector3d& d, int* turned) const;
  // The offset that justifies the text about its anchor; unchanged without text or member.
  void calcTextJustifyOffset(const AcGiTextStyle& style, AcGeVector3d& offset) const;

  Acad::ErrorStatus getExtensionGripPoints(AcGePoint3dArray& gripPoints, AcGeIntArray& osnapModes,
                                           AcGeIntArray& geomIds) const override;
  Acad::ErrorStatus moveExtensionGripPointsAt(const AcGeIntArray& indices,
                                              const AcGeVector3d& offset, int firstIndex) override;
  int extensionWorldDraw(int& marker, AcGiWorldDraw* wd) override;
  Acad::ErrorStatus dwgInFieldsExtension(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFieldsExtension(AcDbDwgFiler* filer) const override;

 private:
  void copyFields(const KvObjectTextExtension& other);

  wchar_t* m_text;
  Adesk::UInt32 m_optionFlags;
  AcGeVector3d m_vecOffset;
  AcDbObjectId m_textStyleId;
  AcDbObjectId m_layerId;
  double m_textHeight;
  double m_textAngle;
};
