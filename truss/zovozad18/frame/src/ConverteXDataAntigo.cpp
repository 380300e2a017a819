// Drawings of the earlier version found a bar's dependent entities by their own data only;
// each now also carries the application named by its bar's handle.
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/Selection.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "KvObjects18/drawing/KvBarraXData.h"

namespace {

// The first text of the entity's data of that application, or empty.
std::wstring handleDaBarra(AcDbEntity* entity, const wchar_t* app) {
  std::wstring handle;
  resbuf* xd = entity->xData(app);
  for (resbuf* rb = xd; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 1000 && rb->resval.rstring != nullptr) {
      handle = rb->resval.rstring;
      break;
    }
  acutRelRb(xd);
  return handle;
}

void registraAplicacao(const wchar_t* nome) {
  if (resbuf* app = acdbTblSearch(L"APPID", nome, 0)) {
    acutRelRb(app);
    return;
  }
  acdbRegApp(nome);
}

void converteEntidade(const ads_name ent, const wchar_t* app) {
  AcDbObjectId id;
  AcDbEntity* entity = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk ||
      acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
    return;
  const std::wstring handle = handleDaBarra(entity, app);
  if (!handle.empty()) {
    registraAplicacao(handle.c_str());
    resbuf* xd =
        acutBuildList(1001, handle.c_str(), 1002, L"{", 1000, handle.c_str(), 1002, L"}", 0);
    entity->setXData(xd);
    acutRelRb(xd);
  }
  entity->close();
}

}  // namespace

void ConverteXDataAntigo() {
  for (const wchar_t* app :
       {KvBarraXData::kFechaBarra, KvBarraXData::kFurosBarra, KvBarraXData::kEixoFuros}) {
    resbuf* filtro = acutBuildList(-3, 1001, app, 0);
    ads_name ss = {0, 0};
    if (acedSSGet(L"X", nullptr, nullptr, filtro, ss) == RTNORM) {
      Adesk::Int32 total = 0;
      acedSSLength(ss, &total);
      for (Adesk::Int32 i = 0; i < total; ++i) {
        ads_name ent;
        if (acedSSName(ss, i, ent) == RTNORM) converteEntidade(ent, app);
      }
      acedSSFree(ss);
    }
    acutRelRb(filtro);
  }
}
