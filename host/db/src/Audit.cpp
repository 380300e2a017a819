// The whole-database audit and what the objects' audits share.
#include <string>

#include "db/AcDbIdMapping.h"
#include "db/AcDbLayout.h"
#include "db/AcDbSymbolTable.h"
#include "db/HeaderFields.h"
#include "src/DbInternal.h"

namespace kvdb {

// Counts and reports one error, then tells the caller whether to repair it. A repair needs fix
// mode and an object open for write; otherwise the report says "Left". The fixed count is not
// raised here, so a caller that gets true has to do that after the repair.
bool auditError(AcDbAuditInfo* info, const AcDbObject* object, const ACHAR* value,
                const ACHAR* validation, const ACHAR* fix) {
  if (!info) return false;
  info->errorsFound(1);
  const bool fixing = info->fixErrors() && object && object->isWriteEnabled();
  info->printError(object, value, validation, fixing ? fix : L"Left");
  return fixing;
}

// Found 3 and fixed 3 gives eFixedAllErrors; found 3 and fixed 2 gives eLeftErrorsUnfixed.
Acad::ErrorStatus auditResult(int found, int fixed) {
  if (found == 0) return Acad::eOk;
  return fixed >= found ? Acad::eFixedAllErrors : Acad::eLeftErrorsUnfixed;
}

}  // namespace kvdb

Acad::ErrorStatus AcDbDatabase::audit(AcDbAuditInfo* pInfo) {
  if (!pInfo) return Acad::eNullObjectPointer;
  // The audit info may already hold counts from earlier work, so the result is judged on the
  // differences from these starting values.
  const int foundBefore = pInfo->numErrors(), fixedBefore = pInfo->numFixes();
  const bool fix = pInfo->fixErrors();
  // By handle, so the report comes in a stable order; objects an audit adds are not seen.
  std::vector<AcDbObjectId> ids;
  for (const auto& [handle, stub] : m_impl->byHandle.ordered())
    if (stub->object && !stub->erased) ids.emplace_back(stub);
  for (const AcDbObjectId id : ids) {
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es;
    {
      // Layer locks are ignored for the open alone; the scope ends before the object's own audit
      // runs.
      kvdb::IgnoreLayerLocks unlocked;
      es = acdbOpenObject(object, id, fix ? AcDb::kForWrite : AcDb::kForRead, false, nullptr);
    }
    if (es != Acad::eOk) {
      if (es == Acad::eWasErased) continue;
      pInfo->errorsFound(1);
      // The object could not be opened, so the report names it through peek.
      pInfo->printError(kvdb::peek(id), L"Open", L"Refused", L"Not audited");
      continue;
    }
    if (AcDbEntity::cast(object)) pInfo->incNumEntities();
    object->audit(pInfo);
    object->close();
  }
  // The records the header's variables name.
  for (const kvdb::HeaderField& r : kvdb::headerFields()) {
    if (r.kind != kvdb::HeaderField::kRecord || !r.table) continue;
    Impl::Var* var = m_impl->var(r.var);
    if (!var) continue;
    const AcDbObjectId tableId = (this->*r.table)();
    const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(var->id));
    // A header variable is sound when it names a live record that belongs to the expected table.
    // Anything else, a null id included, is an error.
    if (rec && !var->id.isErased() && rec->ownerId() == tableId) continue;
    pInfo->errorsFound(1);
    AcDbObjectId replacement = kvdb::findRecord(tableId, r.fallback);
    if (replacement.isNull()) {
      // The first live record of the table, when the usual one is gone too.
      if (const auto* table = AcDbSymbolTable::cast(kvdb::peek(tableId))) {
        const AcDbObjectIdArray& all = table->recordIds();
        for (int i = 0; i < all.length() && replacement.isNull(); ++i)
          if (kvdb::peek(all[i]) && !all[i].isErased()) replacement = all[i];
      }
    }
    const std::wstring name = std::wstring(L"Header ") + r.var;
    const bool fixing = fix && !replacement.isNull();
    pInfo->printError(name.c_str(), kvdb::recordName(var->id), L"Invalid",
                      fixing ? kvdb::recordName(replacement).kwszPtr() : L"Left");
    // Without a replacement the variable keeps its id and the error counts as unfixed.
    if (fixing) {
      var->id = replacement;
      pInfo->errorsFixed(1);
    }
  }
  // Every space block has its layout.
  {
    kvdb::QuietReads quiet;
    for (const AcDbObjectId space : {modelSpaceId(), paperSpaceId()}) {
      const auto* block = AcDbBlockTableRecord::cast(kvdb::peek(space));
      if (!block) continue;
      const AcDbObjectId layout = block->getLayoutId();
      if (!layout.isNull() && !layout.isErased() && AcDbLayout::cast(kvdb::peek(layout))) continue;
      pInfo->errorsFound(1);
      // This loop only reports. The layouts are made by ensureLayouts after it, and the count that
      // call returns goes into the fixes.
      pInfo->printError(block, L"Layout", L"Missing", fix ? L"Made" : L"Left");
    }
  }
  if (fix) pInfo->errorsFixed(kvdb::ensureLayouts(this));
  return kvdb::auditResult(pInfo->numErrors() - foundBefore, pInfo->numFixes() - fixedBefore);
}
