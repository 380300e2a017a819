#pragma once
// ATTRIB: the value of an attribute, owned by a block reference; a text with a tag and the
// flags of its definition.
#include "db/AcDbText.h"

class AcDbAttributeDefinition;

class KVDB_API AcDbAttribute : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute();
  AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttribute() override;

  // A new copy the caller frees with acutDelString.
  ACHAR* tag() const;
  const ACHAR* tagConst() const;
  // eNullObjectPointer for null, eInvalidInput for an empty tag or one with a space.
  Acad::ErrorStatus setTag(const ACHAR* tag);

  // Flags (group 70): 1 invisible, 2 constant, 4 verify, 8 preset.
  Adesk::Boolean isInvisible() const;
  Acad::ErrorStatus setInvisible(Adesk::Boolean value);
  Adesk::Boolean isConstant() const;
  Adesk::Boolean isVerifiable() const;
  Adesk::Boolean isPreset() const;

  // Takes the definition's text, properties, tag and flags, placed by the block reference's
  // transform.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                          const AcGeMatrix3d& blockTransform);

  KVDB_ENTITY_FILING();

 protected:
  // Nothing when invisible.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;

 private:
  friend struct AttributeFields;
  AcString m_tag;
  Adesk::Int16 m_flags = 0;
};
