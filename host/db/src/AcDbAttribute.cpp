/*
 * Implements an attribute: a text entity with a tag and a word of flag bits. It is filled by hand
 * or from a definition, whose text groups, properties, tag and flags are taken over before the
 * result is moved by the block transform. Drawing is left to AcDbText unless the invisible bit is
 * set. Filing goes through one table that covers the text's groups as well as the attribute's own.
 */
#include "db/AcDbAttribute.h"

#include "TextFields.h"
#include "db/AcDbAttributeDefinition.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbAttribute, AcDbText, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ATTRIB, AcDb)

struct AttributeFields {
  using T = AcDbAttribute;
  static constexpr const ACHAR* kSub = L"AcDbAttribute";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(L"AcDbAttribute", [] {
      std::vector<kvdb::Field<T>> all = TextFields::attributeTextFields<T>();
      kvdb::appendAttributeTagAndFlags<T, &T::m_tag, &T::m_flags>(all, kSub);
      TextFields::appendAttributeVertical(all, kSub);
      return all;
    }());
    return fields;
  }
};

namespace {
const auto& kAttributeTable = AttributeFields::table();
}

AcDbAttribute::AcDbAttribute() = default;
// Null strings become empty ones. The tag is stored as given, without the check that setTag makes.
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                             AcDbObjectId style)
    : AcDbText(position, text ? text : L"", style), m_tag(tag ? tag : L"") {}
AcDbAttribute::~AcDbAttribute() = default;

ACHAR* AcDbAttribute::tag() const { return kvdb::newText(tagConst()); }
// The pointer leads into m_tag, so it must not be kept across a change of the tag.
const ACHAR* AcDbAttribute::tagConst() const {
  assertReadEnabled();
  return m_tag.kwszPtr();
}
Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
  const Acad::ErrorStatus es = kvdb::checkAttributeTag(tag);
  if (es != Acad::eOk) return es;
  assertWriteEnabled();
  m_tag = tag;
  return Acad::eOk;
}

Adesk::Boolean AcDbAttribute::isInvisible() const {
  assertReadEnabled();
  return (m_flags & 1) != 0;
}
Acad::ErrorStatus AcDbAttribute::setInvisible(Adesk::Boolean value) {
  assertWriteEnabled();
  // Only bit 1 changes: flags 6 become 7 when set, and 7 go back to 6 when cleared. The cast
  // undoes the promotion to int.
  m_flags = static_cast<Adesk::Int16>(value ? (m_flags | 1) : (m_flags & ~1));
  return Acad::eOk;
}
Adesk::Boolean AcDbAttribute::isConstant() const {
  assertReadEnabled();
  return (m_flags & 2) != 0;
}
Adesk::Boolean AcDbAttribute::isVerifiable() const {
  assertReadEnabled();
  return (m_flags & 4) != 0;
}
Adesk::Boolean AcDbAttribute::isPreset() const {
  assertReadEnabled();
  return (m_flags & 8) != 0;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                                       const AcGeMatrix3d& blockTransform) {
  if (!definition) return Acad::eNullObjectPointer;
  // Through the text's groups, so that every text property comes over.
  kvdb::GroupList groups;
  TextFields::table().getGroups(definition, groups, true);
  assertWriteEnabled();
  // A refused group ends the call here, before the tag, flags and placement are touched.
  const Acad::ErrorStatus es = TextFields::table().setGroups(this, groups, false, nullptr);
  if (es != Acad::eOk) return es;
  setPropertiesFrom(definition);
  m_tag = definition->tagConst();
  // Flags are rebuilt from zero, so bits the attribute had before are dropped. An invisible,
  // preset definition gives 1 | 8 = 9.
  Adesk::Int16 flags = 0;
  if (definition->isInvisible()) flags |= 1;
  if (definition->isConstant()) flags |= 2;
  if (definition->isVerifiable()) flags |= 4;
  if (definition->isPreset()) flags |= 8;
  m_flags = flags;
  // The move comes last because the groups just copied hold the definition's position in block
  // coordinates.
  return transformBy(blockTransform);
}

Adesk::Boolean AcDbAttribute::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  // True tells the caller that drawing is finished, here with nothing to show.
  if (m_flags & 1) return Adesk::kTrue;
  return AcDbText::subWorldDraw(draw);
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // Calls AcDbEntity, past AcDbText, because the table already holds the text groups; the three
  // filers below do the same.
  const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  return kvdb::dwgOutByTable(kAttributeTable, this, filer);
}
// Must read in the order dwgOutFields writes: the entity's data, then the table's.
Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return kvdb::dwgInByTable(kAttributeTable, this, filer);
}
Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return kAttributeTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return kAttributeTable.dxfIn(this, filer);
}
