// Commands for trying the list entity without the list commands: one places a list with one
// row of two pieces and their two marks, the other prints the rows of every list.
#include "KV__MaterialList18/frame/KvMaterialListClasses.h"

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"

namespace {

constexpr const wchar_t* kGroup = L"KV_MATERIALLIST_TESTE";

// Takes ownership of the entity: it ends up closed in model space or deleted, so the caller must
// not touch the pointer again. A null id tells of failure. The explicit close is needed because
// appending leaves the entity open.
AcDbObjectId appendToModelSpace(AcDbEntity* entity) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  AcDbObjectId id;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return id;
  }
  if (ms->appendAcDbEntity(id, entity) == Acad::eOk)
    entity->close();
  else
    delete entity;
  ms->close();
  return id;
}

// The marks go in first because the row stores their ids, and the list next because the marks
// store its id. The pointers back and the reactors come last, once all three are in the drawing.
void placeTestList() {
  AcGePoint3d p1(0, 0, 0), k1(5, 8, 0), p2(30, 0, 0), k2(35, 8, 0);
  const AcDbObjectId m1 = appendToModelSpace(new KvMarca(p1, k1, L"a1"));
  const AcDbObjectId m2 = appendToModelSpace(new KvMarca(p2, k2, L"a1"));
  AcGePoint3d at(0, -20, 0);
  ConfigListaMat layout;
  layout.m_usaEscalaCota = 0;
  auto* list = new KvMaterialList(at, layout);
  Linha a1(L"a1", 2, L"W8", L"200x10", L"A36", 1234.5, 4.0, 8.0, 3.0, nullptr);
  list->InsertLinhaAt(a1, -1);
  AcDbSoftPointerId s1(m1), s2(m2);
  list->InsertMarcaIdOnEntry(0, s1, 0);
  list->InsertMarcaIdOnEntry(0, s2, 0);
  const AcDbObjectId id = appendToModelSpace(list);
  for (const AcDbObjectId& m : {m1, m2}) {
    KvMarca* mark = nullptr;
    // A mark that cannot be opened, for instance because its append failed and the id is null,
    // gets neither pointer nor reactor.
    if (acdbOpenObject(mark, m, AcDb::kForWrite) != Acad::eOk) continue;
    mark->setListaDeMaterial(AcDbSoftPointerId(id));
    mark->close();
    AddPersistentReactorToEnt(m);
  }
  AddPersistentReactorToEnt(id);
}

void printTestLists() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* ms = nullptr;
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  int lists = 0;
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    // An entity that cannot be opened for reading is passed over, and the walk goes on.
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    KvMaterialList* list = KvMaterialList::cast(entity);
    if (list == nullptr) {
      entity->close();
      continue;
    }
    ++lists;
    for (int i = 0; i < list->NumLinhas(); ++i) {
      Linha row;
      // Skips this row alone; the list stays open and still counts in the total.
      if (list->GetLineOfTable(i, row, 1) != Acad::eOk) continue;
      // The text fields of a row can be null, which %ls must not be given, so null prints as
      // nothing.
      auto texto = [](const wchar_t* t) { return t != nullptr ? t : L""; };
      acutPrintf(L"\nLinha %ls: %d peca(s), %.2f kg, %d marca(s), %ls %ls %.6g %ls", row.Item(),
                 row.Quantidade(), row.PesoTotal(), row.marcas().length(), texto(row.Perfil()),
                 texto(row.Dimensoes()), row.Comprimento(), texto(row.Observacoes()));
    }
    // The list and entity are the same object, so this one close is enough.
    list->close();
  }
  delete it;
  ms->close();
  // Counts the lists themselves, including those without rows.
  acutPrintf(L"\n%d lista(s)", lists);
}

}  // namespace

void kvRegisterMaterialListTestCommands() {
  acedRegCmds->addCommand(kGroup, L"KVTESTLISTA", L"KVTESTLISTA", ACRX_CMD_MODAL, &placeTestList);
  acedRegCmds->addCommand(kGroup, L"KVTESTLINHAS", L"KVTESTLINHAS", ACRX_CMD_MODAL,
                          &printTestLists);
}

// Both commands share one group apart from the module's own, so a single call removes them.
void kvRemoveMaterialListTestCommands() { acedRegCmds->removeGroup(kGroup); }
