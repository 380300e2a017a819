#pragma once
// ATTDEF: a text of a block definition that asks for a value when the block is inserted:
// its tag, its prompt, its default value (the text string) and its flags.
#include "db/AcDbText.h"

class KVDB_API AcDbAttributeDefinition : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
  AcDbAttributeDefinition();
  AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                          const ACHAR* prompt, AcDbObjectId style = AcDbObjectId::kNull);
  ~AcDbAttributeDefinition() override;

  // New copies the caller frees with acutDelString.
  ACHAR* prompt() const;
  const ACHAR* promptConst() const;
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);
  ACHAR* tag() const;
  const ACHAR* tagConst() const;
  // eNullObjectPointer for null, eInvalidInput for an empty tag or one with a space.
  Acad::ErrorStatus setTag(const ACHAR* tag);

  // Flags (group 70): 1 invisible, 2 constant, 4 verify, 8 preset.
  Adesk::Boolean isInvisible() const;
  Acad::ErrorStatus setInvisible(Adesk::Boolean value);
  Adesk::Boolean isConstant() const;
  Acad::ErrorStatus setConstant(Adesk::Boolean value);
  Adesk::Boolean isVerifiable() const;
  Acad::ErrorStatus setVerifiable(Adesk::Boolean value);
  Adesk::Boolean isPreset() const;
  Acad::ErrorStatus setPreset(Adesk::Boolean value);

  KVDB_ENTITY_FILING();

 protected:
  // Shows the tag where the value would be (nothing when invisible).
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;

 private:
  friend struct AttributeDefinitionFields;
  Acad::ErrorStatus setFlag(Adesk::Int16 bit, Adesk::Boolean value);
  AcString m_tag;
  AcString m_prompt;
  Adesk::Int16 m_flags = 0;
};
