// The repeated drawing steps of the detail drawers.
#include "Zavu18/helpers/KvAnotacaoViga.h"

#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/utils/KvLeaders.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/Conversions.h"
#include "ge/AcGePoint3dArray.h"

// Puts small annotation entities into the drawing and ties them to the member they describe.
// Dimensions and axis lines go through AddSheetEntity, which closes or deletes what it is given,
// so layer and style must be settled before that call. Callouts and leaders come from library
// calls that hand back an id array, which LinkAllPos then links. With a null owner the annotation
// is still drawn, only left unlinked.
AcDbObjectId AddSheetEntity(AcDbEntity* entity) {
  AcDbObjectId id;
  if (append(entity, id) == 0) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  entity->close();
  return id;
}

void SetUsrLayer(AcDbEntity* entity, const wchar_t* logical) {
  wchar_t nome[kvUsrLayerBufferSize];
  wcsncpy(nome, logical, kvUsrLayerBufferSize - 1);
  // wcsncpy writes no terminator when the name fills the buffer, so the last slot is closed by
  // hand and a longer name is cut.
  nome[kvUsrLayerBufferSize - 1] = L'\0';
  if (const wchar_t* usuario = KvLayerToUsr(nome)) entity->setLayer(usuario, true, false);
}

AcDbObjectId AddLinkedDim(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b,
                          const AcGePoint3d& line, const wchar_t* text) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id = AddSheetEntity(
      new AcDbAlignedDimension(a, b, line, text, db ? db->dimstyle() : AcDbObjectId()));
  if (!id.isNull() && owner != nullptr) owner->LinkDim(id);
  return id;
}

AcDbObjectId AddLinkedAxis(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b) {
  auto* line = new AcDbLine(a, b);
  // The layer is set while the line is still held here; after AddSheetEntity the pointer is closed
  // or deleted and must not be used.
  SetUsrLayer(line, L"EIXO");
  AcDbObjectId id = AddSheetEntity(line);
  if (!id.isNull() && owner != nullptr) owner->LinkPos(id);
  return id;
}

void LinkAllPos(KvObject* owner, AcDbObjectIdArray& ids) {
  if (owner == nullptr) return;
  for (int i = 0; i < ids.length(); ++i) owner->LinkPos(ids[i]);
}

void AddLinkedHoleCallout(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b, int number) {
  AcGePoint3dArray pts;
  pts.append(a);
  pts.append(b);
  AcDbObjectIdArray ids;
  AcGePoint3d onde;
  CotaFuro(pts, number, nullptr, ids, nullptr, onde);
  LinkAllPos(owner, ids);
}

void AddLinkedLeader(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b,
                     const wchar_t* text, AcGePoint3d* textPoint) {
  AcGePoint3dArray pts;
  pts.append(a);
  pts.append(b);
  AcDbObjectIdArray ids;
  AcGePoint3d onde;
  CriaLeader(pts, text, nullptr, ids, nullptr, onde);
  LinkAllPos(owner, ids);
  if (textPoint != nullptr) *textPoint = onde;
}

std::wstring RealComoTexto(double v, int decimais) {
  // Starting empty keeps the result a terminated string even if the conversion writes nothing.
  wchar_t texto[64] = L"";
  acdbRToS(v, 2, decimais, texto, 64);
  return texto;
}
