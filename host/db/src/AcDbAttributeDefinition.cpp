/*
 * Implements the definition of an attribute inside a block: a text entity with a tag, a prompt and
 * the same four flag bits that AcDbAttribute reads. The setters check their input before opening
 * the object for write, and the flag setters share setFlag. Drawing shows the tag in place of the
 * text value. Filing uses a single table of text groups, prompt, tag, flags and vertical mode, so
 * it starts from AcDbEntity and not from AcDbText.
 */
#include "db/AcDbAttributeDefinition.h"

#include "TextFields.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, ATTDEF, AcDb)

namespace kvdb {
// A tag names the attribute in lists and prompts: something, and no spaces.
Acad::ErrorStatus checkAttributeTag(const ACHAR* tag) {
  // Shared by the setTag of definitions and of attributes. Null and empty give different errors;
  // of the blanks, space and tab are refused, so "PART NO" fails and "PART_NO" passes.
  if (!tag) return Acad::eNullObjectPointer;
  if (!*tag) return Acad::eInvalidInput;
  for (const ACHAR* c = tag; *c; ++c)
    if (*c == L' ' || *c == L'\t') return Acad::eInvalidInput;
  return Acad::eOk;
}
}  // namespace kvdb

// The table is a function-local static, filled by a lambda that runs once on the first call. The
// order of the appends is the order of the fields in it.
struct AttributeDefinitionFields {
  using T = AcDbAttributeDefinition;
  static constexpr const ACHAR* kSub = L"AcDbAttributeDefinition";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(L"AcDbAttributeDefinition", [] {
      std::vector<kvdb::Field<T>> all = TextFields::attributeTextFields<T>();
      // The prompt has a hand-written entry, placed after the text groups and before the tag. Its
      // reader accepts any string, an empty one included.
      all.push_back(kvdb::Field<T>{kSub, 3,
                                   [](const T& e, kvdb::GroupList& o) {
                                     o.push_back(kvdb::DxfGroup::ofText(3, e.m_prompt.kwszPtr()));
                                   },
                                   [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                                     e.m_prompt = AcString(g.text.c_str());
                                     return Acad::eOk;
                                   }});
      kvdb::appendAttributeTagAndFlags<T, &T::m_tag, &T::m_flags>(all, kSub);
      TextFields::appendAttributeVertical(all, kSub);
      return all;
    }());
    return fields;
  }
};

namespace {
const auto& kAttributeDefinitionTable = AttributeDefinitionFields::table();
}

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;
// Null strings become empty ones, and the tag is not checked here as it is in setTag.
AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text,
                                                 const ACHAR* tag, const ACHAR* prompt,
                                                 AcDbObjectId style)
    : AcDbText(position, text ? text : L"", style),
      m_tag(tag ? tag : L""),
      m_prompt(prompt ? prompt : L"") {}
AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

ACHAR* AcDbAttributeDefinition::prompt() const { return kvdb::newText(promptConst()); }
const ACHAR* AcDbAttributeDefinition::promptConst() const {
  assertReadEnabled();
  return m_prompt.kwszPtr();
}
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
  // Null is refused, but an empty prompt is allowed, unlike an empty tag.
  if (!prompt) return Acad::eNullObjectPointer;
  assertWriteEnabled();
  m_prompt = prompt;
  return Acad::eOk;
}
ACHAR* AcDbAttributeDefinition::tag() const { return kvdb::newText(tagConst()); }
const ACHAR* AcDbAttributeDefinition::tagConst() const {
  assertReadEnabled();
  return m_tag.kwszPtr();
}
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
  const Acad::ErrorStatus es = kvdb::checkAttributeTag(tag);
  if (es != Acad::eOk) return es;
  assertWriteEnabled();
  m_tag = tag;
  return Acad::eOk;
}

// Sets or clears one bit and leaves the others: with flags 5, clearing bit 4 gives 1. The callers
// pass 1 for invisible, 2 for constant, 4 for verifiable and 8 for preset, which
// setAttributeFromBlock copies under the same values.
Acad::ErrorStatus AcDbAttributeDefinition::setFlag(Adesk::Int16 bit, Adesk::Boolean value) {
  assertWriteEnabled();
  m_flags = static_cast<Adesk::Int16>(value ? (m_flags | bit) : (m_flags & ~bit));
  return Acad::eOk;
}
Adesk::Boolean AcDbAttributeDefinition::isInvisible() const {
  assertReadEnabled();
  return (m_flags & 1) != 0;
}
Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(Adesk::Boolean value) {
  return setFlag(1, value);
}
Adesk::Boolean AcDbAttributeDefinition::isConstant() const {
  assertReadEnabled();
  return (m_flags & 2) != 0;
}
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(Adesk::Boolean value) {
  return setFlag(2, value);
}
Adesk::Boolean AcDbAttributeDefinition::isVerifiable() const {
  assertReadEnabled();
  return (m_flags & 4) != 0;
}
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(Adesk::Boolean value) {
  return setFlag(4, value);
}
Adesk::Boolean AcDbAttributeDefinition::isPreset() const {
  assertReadEnabled();
  return (m_flags & 8) != 0;
}
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(Adesk::Boolean value) {
  return setFlag(8, value);
}

Adesk::Boolean AcDbAttributeDefinition::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  // An invisible definition counts as drawn, so the caller looks no further.
  if (m_flags & 1) return Adesk::kTrue;
  // The definition shows its tag; the text drawing is borrowed by swapping the string in.
  AcString& text = TextFields::text(*this);
  // A copy and not a reference: text refers to the object's own string, which the next line
  // overwrites.
  const AcString value = text;
  text = m_tag;
  const Adesk::Boolean drawn = AcDbText::subWorldDraw(draw);
  // Must run before the return, or the definition would keep its tag as its value. Until then
  // whatever reads the text sees the tag.
  text = value;
  return drawn;
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // The text groups are in the table, so AcDbText's filer is left out of the chain here and in the
  // three methods below.
  const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  return kvdb::dwgOutByTable(kAttributeDefinitionTable, this, filer);
}
Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // The table reads back what dwgOutByTable wrote, so a change to the list of fields changes the
  // stored form on both sides.
  return kvdb::dwgInByTable(kAttributeDefinitionTable, this, filer);
}
Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return kAttributeDefinitionTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return kAttributeDefinitionTable.dxfIn(this, filer);
}
