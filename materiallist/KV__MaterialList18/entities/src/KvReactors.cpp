/*
 * Keeps material lists in step with their marks when marks or lists are copied or erased. A
 * persistent reactor kept in the drawing hears each copy and erase, but only queues ids and raises
 * flags on the single editor reactor. When the command ends, is cancelled or fails,
 * RepairAfterCommand empties those queues and edits the lists, with the persistent reactor
 * suspended meanwhile so that the repairs do not queue work of their own. InstallEditorReator has
 * to run first, since without the editor reactor the notifications are dropped.
 */
#include "KV__MaterialList18/KvReactors.h"

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"

ACRX_DXF_DEFINE_MEMBERS(KV__EntityReator, AcDbObject, 29, 0, 0, KV__ENTITYREATOR, KV__EntityReator)

namespace {

// Owned here: InstallEditorReator creates it and RemoveEditorReator deletes it. It is null outside
// that span, and the handlers then do nothing.
KV__EditorReator* gEditorReator = nullptr;

AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

// The flag lives in the reactor object of the working drawing, so that object is opened for write
// to change it. If the open fails, the flag stays as it was and the caller is not told.
void setSuspenso(int value) {
  KV__EntityReator* reator = nullptr;
  if (acdbOpenObject(reator, GetEntityReator(), AcDb::kForWrite) != Acad::eOk) return;
  reator->m_suspenso = value;
  reator->close();
}

}  // namespace

// ---- The persistent reactor -------------------------------------------------------------

Acad::ErrorStatus KV__EntityReator::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  return AcDbObject::dwgInFields(filer);
}
// Files only the base object's data, so the suspended flag is not saved with the drawing.
Acad::ErrorStatus KV__EntityReator::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  return AcDbObject::dwgOutFields(filer);
}
Acad::ErrorStatus KV__EntityReator::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  return AcDbObject::dxfInFields(filer);
}
Acad::ErrorStatus KV__EntityReator::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return AcDbObject::dxfOutFields(filer);
}

void KV__EntityReator::copied(const AcDbObject* dbObj, const AcDbObject* newObj) {
  KV__EditorReator* editor = gEditorReator;
  if (editor == nullptr || m_suspenso != 0 || editor->m_wblock != 0 || newObj == nullptr) return;
  if (KvMarca::cast(dbObj) != nullptr && KvMarca::cast(newObj) != nullptr) {
    const AcDbObjectId copy = newObj->objectId();
    // A copy without an id could not be reopened by the repair, and one the editor already counts
    // as a copy must not add a second piece to its row.
    if (copy.isNull() || editor->isMarcaCopy(copy)) return;
    editor->m_marcasCopiadas = 1;
    editor->NoteCopiedMarca(dbObj->objectId(), copy);
  } else if (KvMaterialList::cast(dbObj) != nullptr && KvMaterialList::cast(newObj) != nullptr) {
    if (newObj->objectId().isNull()) return;
    editor->m_listasCopiadas = 1;
    editor->NoteCopiedLista(newObj->objectId());
  }
}

// Called for unerasing too, with erasing false; that and undo queue nothing. During a wblock
// erased marks are still noted, but erased lists are not.
void KV__EntityReator::erased(const AcDbObject* dbObj, Adesk::Boolean erasing) {
  KV__EditorReator* editor = gEditorReator;
  if (editor == nullptr || m_suspenso != 0 || dbObj->isUndoing() || !erasing) return;
  if (const KvMarca* marca = KvMarca::cast(dbObj)) {
    editor->m_marcasApagadas = 1;
    // The list id is read from the mark now, so the later repair can work from ids alone without
    // opening the erased mark.
    editor->NoteErasedMarca(marca->objectId(), marca->listaDeMaterial());
  } else if (KvMaterialList::cast(dbObj) != nullptr && editor->m_wblock == 0) {
    editor->m_listasApagadas = 1;
    editor->NoteErasedLista(dbObj->objectId());
  }
}

void KV__EntityReator::modified(const AcDbObject*) {}

// Finds the reactor in the working drawing's named objects, creating the dictionary and the
// reactor on first use. The result is null when there is no working drawing or a dictionary cannot
// be opened, so callers have to test it.
AcDbObjectId GetEntityReator() {
  AcDbDatabase* db = working();
  if (db == nullptr) return AcDbObjectId();
  AcDbDictionary* named = nullptr;
  if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId dictId;
  AcDbDictionary* dict = nullptr;
  if (named->getAt(L"KV__DICT", dictId) != Acad::eOk) {
    dict = new AcDbDictionary;
    if (named->setAt(L"KV__DICT", dict, dictId) != Acad::eOk) {
      // The database takes ownership only when setAt succeeds, so after a failure the new object
      // is still ours to delete. On success it stays open, as in the branch that opens an existing
      // dictionary.
      delete dict;
      named->close();
      return AcDbObjectId();
    }
  } else if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) {
    named->close();
    return AcDbObjectId();
  }
  named->close();
  AcDbObjectId id;
  if (dict->getAt(L"KV__ENTITYREATOR", id) != Acad::eOk) {
    auto* reator = new KV__EntityReator;
    if (dict->setAt(L"KV__ENTITYREATOR", reator, id) == Acad::eOk)
      reator->close();
    else
      delete reator;
  }
  dict->close();
  return id;
}

Acad::ErrorStatus AddPersistentReactorToEnt(AcDbObjectId id) {
  const AcDbObjectId reator = GetEntityReator();
  if (reator.isNull()) return Acad::eNullObjectId;
  AcDbObject* object = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForWrite); es != Acad::eOk)
    return es;
  // Checked first so that calling this again for the same object does not attach the reactor
  // twice.
  if (!object->hasPersistentReactor(reator)) object->addPersistentReactor(reator);
  object->close();
  return Acad::eOk;
}

// Suspension is a flag and not a count: one resume ends it, however many suspends came before.
void SuspendEntityReator() { setSuspenso(1); }
void ResumeEntityReator() { setSuspenso(0); }

// ---- The editor reactor -----------------------------------------------------------------

void InstallEditorReator() {
  if (gEditorReator != nullptr) return;
  gEditorReator = new KV__EditorReator;
  acedEditor->addReactor(gEditorReator);
}

void RemoveEditorReator() {
  if (gEditorReator == nullptr) return;
  // Taken off the editor before it is deleted, or the editor would go on calling a dead object.
  acedEditor->removeReactor(gEditorReator);
  delete gEditorReator;
  gEditorReator = nullptr;
}

KV__EditorReator* editorReator() { return gEditorReator; }

// All three endings repair, because a command that is cancelled or fails may already have copied
// or erased something.
void KV__EditorReator::commandEnded(const ACHAR*) { RepairAfterCommand(); }
void KV__EditorReator::commandCancelled(const ACHAR*) { RepairAfterCommand(); }
void KV__EditorReator::commandFailed(const ACHAR*) { RepairAfterCommand(); }
void KV__EditorReator::beginWblock(AcDbDatabase*, AcDbDatabase*, const AcGePoint3d*&) {
  m_wblock = 1;
}
void KV__EditorReator::beginWblock(AcDbDatabase*, AcDbDatabase*, AcDbObjectId) { m_wblock = 1; }
void KV__EditorReator::beginWblock(AcDbDatabase*, AcDbDatabase*) { m_wblock = 1; }
void KV__EditorReator::abortWblock(AcDbDatabase*) { m_wblock = 0; }
void KV__EditorReator::endWblock(AcDbDatabase*) { m_wblock = 0; }

// The two arrays are parallel: entry i of one belongs to entry i of the other, so they must grow
// and shrink together.
void KV__EditorReator::NoteCopiedMarca(AcDbObjectId source, AcDbObjectId copy) {
  m_origensMarcas.append(source);
  m_copiasMarcas.append(copy);
}
void KV__EditorReator::NoteErasedMarca(AcDbObjectId marca, AcDbObjectId lista) {
  m_marcasApagadasIds.append(marca);
  m_listasDasMarcas.append(lista);
}
void KV__EditorReator::NoteCopiedLista(AcDbObjectId copy) { m_copiasListas.append(copy); }
void KV__EditorReator::NoteErasedLista(AcDbObjectId lista) { m_listasApagadasIds.append(lista); }

void KV__EditorReator::RepairAfterCommand() {
  if (working() == nullptr) return;
  // Read before the repairs, which clear these flags; testing them again at the end would leave
  // the reactor suspended.
  const bool suspende =
      m_marcasCopiadas || m_marcasApagadas || m_listasCopiadas || m_listasApagadas;
  if (suspende) SuspendEntityReator();
  // Saved before repairCopiedMarcas empties the queue, because repairCopiedListas needs the same
  // ids afterwards.
  m_copiasDoComando = m_copiasMarcas;
  if (m_marcasCopiadas) repairCopiedMarcas();
  if (m_marcasApagadas) repairErasedMarcas();
  if (m_listasCopiadas) repairCopiedListas();
  if (m_listasApagadas) repairErasedListas();
  if (suspende) ResumeEntityReator();
}

namespace {

// The row with one more piece: the copy's mark joins it.
Linha maisUma(Linha& row, const AcDbObjectId& copy) {
  const int q = row.Quantidade();
  const double unit = row.PesoUnitario();
  // A row counted as no piece has no painting area per piece to give the new one.
  const double areaPorPeca = q != 0 ? row.AreaPintura() / q : 0.0;
  // Weights and area follow the new count. With 3 pieces of 2.5 each and an area of 6.0, the new
  // row has 4 pieces, a total weight of 10.0 and an area of 8.0.
  Linha novo(row.Item(), q + 1, row.Perfil(), row.Dimensoes(), row.Material(), row.Comprimento(),
             unit, (q + 1) * unit, (q + 1) * areaPorPeca, row.Observacoes());
  // The constructor takes no marks, so the old ids are carried over before the copy's id is added.
  for (int i = 0; i < row.marcas().length(); ++i) {
    AcDbSoftPointerId id = row.marcas()[i];
    novo.AddObjId(id);
  }
  AcDbSoftPointerId added(copy);
  novo.AddObjId(added);
  return novo;
}

}  // namespace

void KV__EditorReator::repairCopiedMarcas() {
  m_marcasCopiadas = 0;
  while (m_origensMarcas.length() > 0 && m_copiasMarcas.length() > 0) {
    const AcDbObjectId origemId = m_origensMarcas[0];
    const AcDbObjectId copiaId = m_copiasMarcas[0];
    KvMarca* copia = nullptr;
    KvMarca* origem = nullptr;
    if (acdbOpenObject(copia, copiaId, AcDb::kForWrite) != Acad::eOk) break;
    if (acdbOpenObject(origem, origemId, AcDb::kForWrite) != Acad::eOk) {
      copia->close();
      break;
    }
    KvMaterialList* lista = nullptr;
    // When the list cannot be opened the rows are left alone, but the copy still gets its reactor
    // below.
    if (acdbOpenObject(lista, copia->listaDeMaterial(), AcDb::kForWrite) == Acad::eOk) {
      for (int i = 0; i < lista->NumEntries(); ++i) {
        if (lista->GetTypeOfEntry(i) == 0) {
          Linha row;
          if (lista->GetLinhaOnEntry(row, i) != Acad::eOk || !row.marcas().contains(origemId))
            continue;
          Linha novo = maisUma(row, copiaId);
          lista->UpdateLinhaOnEntry(novo, i);
        } else if (lista->GetTypeOfEntry(i) == 1) {
          Conjunto a;
          if (lista->GetConjuntoOnEntry(a, i) != Acad::eOk) continue;
          bool changed = false;
          for (int r = 0; r < a.NumLinhas(); ++r) {
            Linha row;
            if (a.GetLinha(row, r) != Acad::eOk || !row.marcas().contains(origemId)) continue;
            Linha novo = maisUma(row, copiaId);
            a.UpdateLinhaAt(novo, r + 1, 0);
            changed = true;
          }
          // Written back once after all rows of the group are done, and only if one of them held
          // the source mark.
          if (changed) lista->UpdateConjuntoOnEntry(a, i);
        }
      }
      lista->close();
    }
    const AcDbObjectId reator = GetEntityReator();
    // Removed before it is added, so the copy ends up with the reactor once even if it already
    // carried it.
    copia->removePersistentReactor(reator);
    copia->addPersistentReactor(reator);
    copia->close();
    origem->close();
    m_origensMarcas.removeAt(0);
    m_copiasMarcas.removeAt(0);
  }
}

void KV__EditorReator::repairErasedMarcas() {
  while (m_marcasApagadasIds.length() > 0 && m_listasDasMarcas.length() > 0) {
    KvMaterialList* lista = nullptr;
    if (acdbOpenObject(lista, m_listasDasMarcas[0], AcDb::kForWrite) == Acad::eOk) {
      AcDbObjectId marca = m_marcasApagadasIds[0];
      lista->MarcaIsErased(marca);
      lista->close();
    }
    // The pair is dropped even when its list could not be opened; otherwise the loop would never
    // end.
    m_marcasApagadasIds.removeAt(0);
    m_listasDasMarcas.removeAt(0);
  }
  m_marcasApagadas = 0;
}

void KV__EditorReator::repairCopiedListas() {
  while (m_copiasListas.length() > 0) {
    KvMaterialList* lista = nullptr;
    if (acdbOpenObject(lista, m_copiasListas[0], AcDb::kForWrite) == Acad::eOk) {
      lista->RemoveMarcas(&m_copiasDoComando, 1);
      lista->close();
    }
    m_copiasListas.removeAt(0);
  }
  m_listasCopiadas = 0;
}

void KV__EditorReator::repairErasedListas() {
  while (m_listasApagadasIds.length() > 0) {
    KvMaterialList* lista = nullptr;
    // The last argument opens the list although it is erased; without it the open would fail and
    // DeleteMarcas would not run.
    if (acdbOpenObject(lista, m_listasApagadasIds[0], AcDb::kForRead, true) == Acad::eOk) {
      lista->DeleteMarcas();
      lista->close();
    }
    m_listasApagadasIds.removeAt(0);
  }
  m_listasApagadas = 0;
}
