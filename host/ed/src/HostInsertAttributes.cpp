// The attributes of an inserted block: one value for each attribute definition of the block
// that is not constant, asked in the definitions' order.
#include <string>
#include <vector>

#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/SystemVariables.h"
#include "ed/src/HostDrafting.h"
#include "ed/src/HostInput.h"

namespace kved::host {

namespace {

// The definitions that take a value at insertion (constant ones draw from the block itself).
std::vector<AcDbObjectId> definitionsAsked(const AcDbObjectId& blockId) {
  // Entities that fail to open are passed over. The ids come out in the block's own order, which
  // both functions below rely on to match values to definitions.
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      const auto* def = AcDbAttributeDefinition::cast(ent);
      if (def && !def->isConstant()) ids.push_back(ent->objectId());
      ent->close();
    }
    delete it;
  }
  block->close();
  return ids;
}

}  // namespace

// Returns one value for each definition from definitionsAsked, in the same order, because
// attachAttributes pairs the two lists by index.
std::vector<std::wstring> askAttributeValues(const AcDbObjectId& blockId) {
  std::vector<std::wstring> values;
  const std::vector<AcDbObjectId> defs = definitionsAsked(blockId);
  if (defs.empty()) return values;
  const bool ask = intVariable(L"ATTREQ", 1) != 0;
  if (ask) say(L"Enter attribute values");
  for (const AcDbObjectId& id : defs) {
    AcDbAttributeDefinition* def = nullptr;
    if (acdbOpenObject(def, id, AcDb::kForRead) != Acad::eOk) {
      // An empty value holds the place of a definition that does not open, so the values after it
      // keep their index.
      values.emplace_back();
      continue;
    }
    const std::wstring fallback = def->textStringConst();
    std::wstring prompt = def->promptConst();
    if (prompt.empty()) prompt = def->tagConst();
    const bool preset = def->isPreset();
    // The texts are copied by now, so the definition is not held open while askText waits for an
    // answer.
    def->close();
    if (!ask || preset) {
      values.push_back(fallback);
      continue;
    }
    // A prompt "Room" with the default "101" becomes "Room <101>: "; without a default the
    // brackets are left out.
    prompt = L"\n" + prompt + (fallback.empty() ? L"" : L" <" + fallback + L">") + L": ";
    const std::wstring typed = askText(prompt.c_str());
    values.push_back(typed.empty() ? fallback : typed);
  }
  return values;
}

// The values must come from askAttributeValues for the same block. The definitions are walked
// again here, and the shorter of the two lists ends the loop.
void attachAttributes(AcDbBlockReference* ref, const AcDbObjectId& blockId,
                      const std::vector<std::wstring>& values) {
  const std::vector<AcDbObjectId> defs = definitionsAsked(blockId);
  const AcGeMatrix3d xform = ref->blockTransform();
  for (std::size_t i = 0; i < defs.size() && i < values.size(); ++i) {
    AcDbAttributeDefinition* def = nullptr;
    if (acdbOpenObject(def, defs[i], AcDb::kForRead) != Acad::eOk) continue;
    auto* attribute = new AcDbAttribute();
    attribute->setAttributeFromBlock(def, xform);
    def->close();
    attribute->setTextString(values[i].c_str());
    // Aligned only after the text is set, since the place of justified text depends on its width.
    attribute->adjustAlignment(ref->database());
    // A successful append hands the attribute to the reference, so it is closed; otherwise it
    // still belongs to this function and is deleted.
    if (ref->appendAttribute(attribute) == Acad::eOk)
      attribute->close();
    else
      delete attribute;
  }
}

}  // namespace kved::host
