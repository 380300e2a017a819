// The explode command of the truss module's command group.
#include "zovozad18/KvExplodeKv.h"

#include <vector>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "zovozad18/frame/RezuvidApp.h"

namespace {

enum class Classe { Outra, Membro, Barra3d, Lista, Marca };

// The classes of the bill-of-materials library and of the 3D bars exist only while their
// modules are loaded; a cast against an absent class answers null.
Classe classeDe(const AcDbEntity* e) {
  if (KvObject::cast(e) != nullptr) return Classe::Membro;
  if (KvObject3d::cast(e) != nullptr) return Classe::Barra3d;
  if (KvMaterialList::cast(e) != nullptr) return Classe::Lista;
  if (KvMarca::cast(e) != nullptr) return Classe::Marca;
  return Classe::Outra;
}

void apagaPedacos(AcDbVoidPtrArray& pedacos) {
  for (int i = 0; i < pedacos.length(); ++i) delete static_cast<AcDbEntity*>(pedacos[i]);
  pedacos.setLogicalLength(0);
}

bool podeApagar(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
  e->close();
  return true;
}

struct Explodida {
  AcDbObjectId id;
  AcDbVoidPtrArray pedacos;
  bool completa = true;  // every piece went into the drawing
};

// Holds the entity reactor of the lists and marks for as long as it lives.
struct ReatorSuspenso {
  explicit ReatorSuspenso(bool ativo) : ativo(ativo) {
    if (ativo) SuspendEntityReator();
  }
  ~ReatorSuspenso() {
    if (ativo) ResumeEntityReator();
  }
  ReatorSuspenso(const ReatorSuspenso&) = delete;
  ReatorSuspenso& operator=(const ReatorSuspenso&) = delete;
  bool ativo;
};

}  // namespace

int ExplodeKvEntities(const AcDbObjectIdArray& ids) {
  std::vector<AcDbObjectId> mantidas;
  bool listasOuMarcas = false;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    const Classe c = classeDe(e);
    e->close();
    if (c == Classe::Outra) continue;
    mantidas.push_back(ids[i]);
    listasOuMarcas = listasOuMarcas || c == Classe::Lista || c == Classe::Marca;
  }
  if (mantidas.empty()) return 0;

  // Only what broke into something is replaced: an entity whose explosion failed or gave
  // nothing would otherwise vanish from the drawing, and one that cannot be erased (a locked
  // layer) would be doubled by its pieces.
  std::vector<Explodida> explodidas;
  for (const AcDbObjectId& id : mantidas) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    Explodida x;
    x.id = id;
    const Acad::ErrorStatus es = e->explode(x.pedacos);
    e->close();
    if (es != Acad::eOk || x.pedacos.length() == 0 || !podeApagar(id)) {
      apagaPedacos(x.pedacos);
      continue;
    }
    explodidas.push_back(x);
  }

  // The reactors would count an exploded mark as a piece gone and erase an exploded list's
  // marks when the command ends; the plain entities stand for them now.
  ReatorSuspenso suspenso(listasOuMarcas);
  for (Explodida& x : explodidas) {
    for (int i = 0; i < x.pedacos.length(); ++i) {
      auto* pedaco = static_cast<AcDbEntity*>(x.pedacos[i]);
      if (append(pedaco) != 0) {
        pedaco->close();
      } else {
        delete pedaco;
        x.completa = false;
      }
    }
  }
  int substituidas = 0;
  for (const Explodida& x : explodidas) {
    // An entity some of whose pieces could not go into the drawing stays beside the others.
    if (!x.completa) continue;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, x.id, AcDb::kForWrite) != Acad::eOk) continue;
    if (e->erase() == Acad::eOk) ++substituidas;
    e->close();
  }
  return substituidas;
}

void KvExplodeKv() {
  ads_name ss = {0, 0};
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  AcDbObjectIdArray ids;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    AcDbObjectId id;
    if (acedSSName(ss, i, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk) ids.append(id);
  }
  acedSSFree(ss);
  ExplodeKvEntities(ids);
}
