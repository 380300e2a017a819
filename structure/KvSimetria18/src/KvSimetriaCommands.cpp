// Placing a symmetry axis on the members that form it, showing what an axis keeps off the
// mirror, and the two queries the truss lists ask.
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvSimetria18/KvSimetria.h"
#include "KvSimetria18/src/KvSimetriaModule.h"
#include "db/AcDbDatabase.h"
#include "db/EntityLists.h"
#include "ed/AcEdJig.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"

namespace {

// Turns picked entities into a symmetry axis, and answers questions about axes already drawn. The
// placing command reduces a selection to its KvObject members, takes a base point from their ends
// and appends a KvSimetria that holds their ids. The highlighting command reads those ids back
// through NotMirror and passes them to this helper, where acedRedraw mode 3 highlights and mode 4
// restores. The queries resolve names to ids and test the class of each opened object; what cannot
// be opened is passed over without a message.
void redraw(const AcDbObjectIdArray& ids, int mode) {
  for (int i = 0; i < ids.length(); ++i) {
    ads_name name;
    if (acdbGetAdsName(name, ids[i]) == Acad::eOk) acedRedraw(name, mode);
  }
}

}  // namespace

void kvSimetriaCommand() {
  acutPrintf(L"\nSelecione o(s) objeto(s) que forma(m) o eixo de Simetria: ");
  ads_name ss = {0, 0};
  for (;;) {
    const int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
    if (rc == RTNORM) break;
    // Nothing selected asks again; anything else is the user leaving.
    if (rc != RTERROR) {
      // The user left without a selection, so the set is released here; the normal path releases
      // it after the loop.
      acedSSFree(ss);
      return;
    }
  }

  AcDbObjectIdArray eixo;
  AcGePoint3d lowest;
  Adesk::Int32 length = 0;
  acedSSLength(ss, &length);
  // There is no increment in the header: the index moves on only when the entity stays in the set.
  for (Adesk::Int32 i = 0; i < length;) {
    ads_name name;
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
        acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) {
      ++i;
      continue;
    }
    if (const KvObject* member = KvObject::cast(entity)) {
      AcGePoint3d start, end;
      member->StartPoint(start);
      member->endPoint(end);
      if (eixo.isEmpty())
        lowest = start;
      else if (start.y < lowest.y)
        lowest = start;
      else if (end.y < lowest.y)
        lowest = end;
      eixo.append(id);
      ++i;
    } else {
      // The next entity moves into this index.
      acedSSDel(name, ss);
      acedSSLength(ss, &length);
    }
    entity->close();
  }
  acedSSFree(ss);
  if (eixo.isEmpty()) {
    acutPrintf(L"\nImpossível gerar simetria, nenhum objeto válido\n");
    return;
  }

  // A negative scale makes the constructor take the drawing's dimension scale.
  auto* simetria = new KvSimetria(lowest, -1.0);
  simetria->appendMirror(eixo);
  // Once appended, the axis belongs to the database and is only closed; if that failed it is still
  // owned here and must be deleted.
  if (append(simetria) != 0)
    simetria->close();
  else
    delete simetria;
}

void kvSimetriaEixoCommand() {
  acutPrintf(L"\nSelecione uma KvSimetria:");
  AcDbObjectIdArray highlighted;
  for (;;) {
    ads_name name;
    ads_point picked;
    const int rc = acedEntSel(nullptr, name, picked);
    // A pick on nothing, or Enter, asks again.
    if (rc == RTERROR) continue;
    if (rc != RTNORM) break;
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acdbGetObjectId(id, name) != Acad::eOk ||
        acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const KvSimetria* simetria = KvSimetria::cast(entity);
    // The ids are copied out while the axis is open, because it is closed before they are used.
    const AcDbObjectIdArray kept =
        simetria != nullptr ? simetria->NotMirror() : AcDbObjectIdArray();
    entity->close();
    if (simetria == nullptr) continue;
    // The old highlight goes first, so that an object kept by both axes ends up highlighted.
    redraw(highlighted, 4);
    highlighted = kept;
    redraw(highlighted, 3);
  }
  // Leaving the loop restores whatever the last chosen axis had highlighted.
  redraw(highlighted, 4);
}

int IsKvSimetria(const ads_name ent) {
  AcDbObjectId id;
  AcDbEntity* entity = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk ||
      acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return 0;
  const int is = KvSimetria::cast(entity) != nullptr ? 1 : 0;
  entity->close();
  return is;
}

int TemSimetria(const ads_name ss) {
  AcDbObjectIdArray ids;
  Adesk::Int32 length = 0;
  if (acedSSLength(ss, &length) == RTNORM) {
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name name;
      AcDbObjectId id;
      if (acedSSName(ss, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk)
        ids.append(id);
    }
  } else {
    // A name that is not a selection set is tried as a single entity, so callers may pass either.
    AcDbObjectId id;
    if (acdbGetObjectId(id, ss) == Acad::eOk && !id.isNull()) ids.append(id);
  }
  int count = 0;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    if (KvSimetria::cast(object) != nullptr) ++count;
    object->close();
  }
  return count;
}
