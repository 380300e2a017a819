// The links of the cells of a plain-entity table, as extended data on each cell text.
#include <string>

#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/Transcript.h"
#include "tabela/TabelaPlana.h"

namespace {

// Writes the row links onto cell texts as extended data, for listed entities and for bolt rows.
// Both setters first see that the application name is registered, since extended data is refused
// under an unregistered one, then build a braced result list, hand it to gravarXData and release
// it themselves.
bool registrada(const wchar_t* app) {
  resbuf* rb = acdbTblSearch(L"APPID", app, 0);
  const bool existe = rb != nullptr;
  acutRelRb(rb);
  return existe;
}

// Replaces the cell's data of the list's application with the list (owned by the caller).
int gravarXData(const ads_name cell, const resbuf* dados) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, cell) != Acad::eOk) return RTERROR;
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  const Acad::ErrorStatus es = ent->setXData(dados);
  // Closed whether or not the write succeeded; an entity left open for write could not be opened
  // again.
  ent->close();
  return es == Acad::eOk ? RTNORM : RTERROR;
}

}  // namespace

int SetListaCellXData(const ads_name listed, const ads_name cell, const wchar_t* column,
                      const resbuf* texts) {
  if (!registrada(L"KV_LIST") && acdbRegApp(L"KV_LIST") != RTNORM) return RTERROR;
  resbuf* lista = acdbEntGet(listed);
  std::wstring handle;
  // The handle is group 5 of the entity data; it is copied because the list is released next.
  for (const resbuf* rb = lista; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 5 && rb->resval.rstring != nullptr) handle = rb->resval.rstring;
  acutRelRb(lista);
  if (handle.empty()) {
    acutPrintf(L"\nErro na entidade %lX", static_cast<unsigned long>(listed[0]));
    return 0;
  }
  resbuf* dados =
      acutBuildList(1001, L"KV_LIST", 1002, L"{", 1000, handle.c_str(), 1000, column, 0);
  resbuf* fim = dados;
  while (fim->rbnext != nullptr) fim = fim->rbnext;
  // Items that are not strings are skipped, and each text goes into a new node, so the caller's
  // list is left unlinked. Handle 2F, column POS and one extra 3A give { 2F POS 3A }.
  for (const resbuf* t = texts; t != nullptr; t = t->rbnext) {
    if (t->restype != RTSTR || t->resval.rstring == nullptr) continue;
    fim->rbnext = acutBuildList(1000, t->resval.rstring, 0);
    fim = fim->rbnext;
  }
  fim->rbnext = acutBuildList(1002, L"}", 0);
  const int rc = gravarXData(cell, dados);
  acutRelRb(dados);
  return rc;
}

int SetBoltCellXData(const ads_name cell, const wchar_t* column, const wchar_t* app, int again) {
  if (registrada(app)) {
    // With again set, a registered name is accepted, which lets the later cells of a row share the
    // name its first cell registered.
    if (again == 0) return RTERROR;
  } else if (acdbRegApp(app) != RTNORM) {
    return RTERROR;
  }
  resbuf* dados = acutBuildList(1001, app, 1002, L"{", 1000, L"BOLT", 1000, column, 1002, L"}", 0);
  const int rc = gravarXData(cell, dados);
  acutRelRb(dados);
  return rc;
}
