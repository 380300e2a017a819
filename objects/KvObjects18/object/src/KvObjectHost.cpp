// The standard layer ids, and the host requests that only check the open state and hand over
// to the host's own behaviour.
#include <cwchar>

#include "drawing/KvAppend.h"
#include "drawing/KvUsrLayer.h"
#include "object/KvObject.h"

namespace {
// Turns a standard layer name into the id of the user's layer for it. The result is written to id
// in every case, so an id from an earlier lookup does not survive when the name has no translation
// or the layer is not found; it becomes null.
void loadLayerId(const wchar_t* standard, AcDbObjectId& id) {
  wchar_t name[kvUsrLayerBufferSize];
  wcsncpy(name, standard, kvUsrLayerBufferSize - 1);
  // wcsncpy adds no terminator when the source fills the count.
  name[kvUsrLayerBufferSize - 1] = L'\0';
  const wchar_t* user = KvLayerToUsr(name);
  AcDbObjectId found;
  if (user == nullptr || getLayerIdFromString(user, found) != Acad::eOk)
    found = AcDbObjectId::kNull;
  id = found;
}
}  // namespace

// dwgOutFields calls this before filing the three ids; each lookup stands alone, so one missing
// layer leaves the other two valid.
void KvObject::loadLayersIds() {
  loadLayerId(L"L-HIDDEN", kv_laHiddenId);
  loadLayerId(L"KV_HIDE_FACE", kv_laHideFace);
  loadLayerId(L"EIXO", kv_laEixoId);
}

void KvObject::PontosTrace(KvVector v, AcGePoint3d pts[4]) const {
  if (pts == nullptr) return;
  // The width is split evenly about the line from start to end.
  const double r = v.diametro() / 2.0;
  const AcGePoint3d s = v.startPoint();
  const AcGePoint3d e = v.endPoint();
  const AcGeVector3d se = e - s;
  // A band of zero length has no direction: all four corners sit on the point.
  if (se.isZeroLength()) {
    pts[0] = pts[1] = s;
    pts[2] = pts[3] = e;
    return;
  }
  const AcGeVector3d p = se.normal().perpVector();
  pts[0] = s + r * p;
  pts[1] = s - r * p;
  // Taken from the reversed direction, so the end corners need not follow the side order of the
  // start corners.
  const AcGeVector3d q = (-se).normal().perpVector();
  pts[2] = e + r * q;
  pts[3] = e - r * q;
}

Acad::ErrorStatus KvObject::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                  AcDbEntity*& ent) const {
  assertReadEnabled();
  return AcDbEntity::subGetTransformedCopy(xform, ent);
}

Acad::ErrorStatus KvObject::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) {
  assertReadEnabled();
  return AcDbEntity::saveAs(mode, st);
}

Acad::ErrorStatus KvObject::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
  // The false argument turns off automatic undo recording, since this change is itself the undoing
  // of a step.
  assertWriteEnabled(Adesk::kFalse);
  // A step recorded under another class is passed to the base, because undoOwnStep deals with this
  // class's own records.
  if (classObj != desc()) return AcDbEntity::applyPartialUndo(undoFiler, classObj);
  return undoOwnStep(undoFiler);
}

Acad::ErrorStatus KvObject::subWblockClone(AcRxObject* owner, AcDbObject*& clone,
                                           AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KvObject::decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                             AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData) {
  assertReadEnabled();
  return AcDbObject::decomposeForSave(ver, replaceObj, replaceId, exchangeXData);
}
