// The links of every member of the drawing, one line each, by handle: the listing of a sheet
// shows which views, dimensions and annotations belong to which piece.
#include <string>

#include "KvObjects18/object/KvObject.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbDatabase.h"
#include "ed/Transcript.h"

namespace {

std::wstring handleDe(AcDbObject* o) {
  ACHAR texto[20] = L"";
  o->handle().getIntoAsciiBuffer(texto);
  return texto;
}

// The handles of the ids, in their order; an id that no longer opens shows as "?".
std::wstring handles(const AcArray<AcDbObjectId>& ids) {
  if (ids.isEmpty()) return L" -";
  std::wstring t;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, ids[i], AcDb::kForRead) != Acad::eOk || o == nullptr) {
      t += L" ?";
      continue;
    }
    t += L" " + handleDe(o);
    o->close();
  }
  return t;
}

}  // namespace

void ZavuLigacoes() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
    if (KvObject* o = KvObject::cast(e)) {
      AcArray<AcDbObjectId> obj, dim, pos;
      o->RelativeObj(obj);
      o->RelativeDim(dim);
      o->RelativePos(pos);
      acutPrintf(L"\nLigações de %ls: vistas%ls; cotas%ls; posições%ls", handleDe(o).c_str(),
                 handles(obj).c_str(), handles(dim).c_str(), handles(pos).c_str());
    }
    e->close();
  }
  delete it;
  ms->close();
}
