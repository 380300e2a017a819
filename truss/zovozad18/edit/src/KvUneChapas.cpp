// Joining plates: each plate's outline becomes a region, the two regions are united and the
// straight edges of the union give the new plate, drilled with the holes of both.
#include "zovozad18/edit/KvUneChapas.h"

#include <vector>

#include "KvObjects18/drawing/KvPlateFromPoints.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegion.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// A hole of a plate where the drawing shows it.
struct FuroMundo {
  AcGePoint3d ponto;
  double diametro = 0.0;
  double stretch = 0.0;
  double angulo = 0.0;
};

void apagaEntidades(AcDbVoidPtrArray& ents) {
  for (int i = 0; i < ents.length(); ++i) delete static_cast<AcDbEntity*>(ents[i]);
  ents.setLogicalLength(0);
}

// The region of a plate's outline out of its curves (which are deleted). Holes and hole
// marks close loops of their own, so the outline is the loop of the largest area. Null when
// no loop closes.
AcDbRegion* regiaoDoContorno(AcDbVoidPtrArray& curvas) {
  AcDbVoidPtrArray regioes;
  AcDbRegion::createFromCurves(curvas, regioes);
  apagaEntidades(curvas);
  AcDbRegion* maior = nullptr;
  double maiorArea = 0.0;
  for (int i = 0; i < regioes.length(); ++i) {
    AcDbRegion* r = static_cast<AcDbRegion*>(regioes[i]);
    double area = 0.0;
    r->getArea(area);
    if (maior == nullptr || area > maiorArea) {
      delete maior;
      maior = r;
      maiorArea = area;
    } else {
      delete r;
    }
  }
  return maior;
}

// The outline region of a plate opened for read, without its holes; null when the plate does
// not open or gives no closed outline.
AcDbRegion* regiaoDaChapa(AcDbObjectId id) {
  KvObject* chapa = nullptr;
  if (acdbOpenObject(chapa, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbVoidPtrArray curvas;
  chapa->explode(curvas, 0);
  chapa->close();
  return regiaoDoContorno(curvas);
}

// Everything the joined plate needs from one original: its holes in world coordinates, its
// outline and its thickness. Opened for write, as the plate is to be replaced: a plate that
// cannot be written contributes nothing.
struct DadosChapa {
  std::vector<FuroMundo> furos;
  AcDbRegion* regiao = nullptr;
  double espessura = 0.0;
};

bool leChapa(AcDbObjectId id, DadosChapa& dados) {
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return false;
  KvFuro furos;
  obj->Furos(furos, 0);
  for (int i = 0; i < furos.Qtd(); ++i) {
    FuroMundo f;
    if (obj->wcsCoordFuro(i, f.ponto, f.diametro, f.stretch, f.angulo, 0) == Acad::eOk)
      dados.furos.push_back(f);
  }
  AcDbVoidPtrArray curvas;
  obj->explode(curvas, 1);
  if (KvChapa* chapa = KvChapa::cast(obj)) dados.espessura = chapa->espessura();
  obj->close();
  dados.regiao = regiaoDoContorno(curvas);
  return dados.regiao != nullptr;
}

void apaga(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) return;
  ent->erase();
  ent->close();
}

}  // namespace

int ChapasSeTocam(AcDbObjectId p1, AcDbObjectId p2) {
  AcDbRegion* r1 = regiaoDaChapa(p1);
  AcDbRegion* r2 = regiaoDaChapa(p2);
  int tocam = 0;
  if (r1 != nullptr && r2 != nullptr && r1->booleanOper(AcDb::kBoolUnite, r2) == Acad::eOk) {
    // One face explodes into its edges; several faces into one region each.
    AcDbVoidPtrArray pecas;
    if (r1->explode(pecas) == Acad::eOk && !pecas.isEmpty())
      tocam = AcDbRegion::cast(static_cast<AcDbEntity*>(pecas[0])) == nullptr ? 1 : 0;
    apagaEntidades(pecas);
  }
  delete r1;
  delete r2;
  return tocam;
}

void UneChapas(AcDbObjectId& c, AcDbObjectId p) {
  DadosChapa a, b;
  const bool temA = leChapa(c, a);
  const bool temB = leChapa(p, b);
  AcDbVoidPtrArray curvas;
  bool unidas = false;
  if (temA && temB && a.regiao->booleanOper(AcDb::kBoolUnite, b.regiao) == Acad::eOk)
    unidas = a.regiao->explode(curvas) == Acad::eOk;
  delete a.regiao;
  delete b.regiao;
  if (!unidas) {
    apagaEntidades(curvas);
    return;
  }

  // The straight edges make the new outline. An arc of the union gives way to the straight
  // edges around it, which the chord between its ends joins: left open, the chain would stop
  // at the gap and the plate drawn from it would lose the rest of its outline.
  KvObject* temporario = new KvObject;
  temporario->setVista(KvObject::Esquerda);
  for (int i = 0; i < curvas.length(); ++i) {
    AcDbEntity* curva = static_cast<AcDbEntity*>(curvas[i]);
    AcGePoint3d s, e;
    if (AcDbLine* linha = AcDbLine::cast(curva)) {
      s = linha->startPoint();
      e = linha->endPoint();
    } else if (AcDbArc* arco = AcDbArc::cast(curva)) {
      arco->getStartPoint(s);
      arco->getEndPoint(e);
    } else {
      continue;
    }
    temporario->AddVertex(KvVector(s, e, kKvVisibleEdge), KvObject::Esquerda);
  }
  apagaEntidades(curvas);
  AcArray<AcGePoint3d> cadeia;
  temporario->AlinhaVertexes(cadeia);
  delete temporario;

  AcGePoint3dArray pontos;
  for (int i = 0; i < cadeia.length(); ++i) pontos.append(cadeia[i]);
  AcDbObjectId nova;
  GeraChapaPAP(pontos, a.espessura, nova);
  if (nova.isNull()) return;

  KvObject* chapa = nullptr;
  if (acdbOpenObject(chapa, nova, AcDb::kForWrite) == Acad::eOk) {
    for (const std::vector<FuroMundo>* lista : {&a.furos, &b.furos})
      for (const FuroMundo& f : *lista)
        chapa->FurarVista(f.ponto, 1.0, f.diametro, f.stretch, f.angulo, -1, 0);
    chapa->close();
  }
  // The originals go only now that the joined plate stands in for them.
  apaga(c);
  apaga(p);
  c = nova;
}

int JoinChapas(resbuf*) {
  AcDbObjectIdArray ids;
  AcArray<int> marcas;
  if (getObjectsAndGsMarkers(ids, marcas, 1) != Acad::eOk) return RTNORM;
  FiltraIdsPorClasse(ids, KvChapa::desc(), nullptr);
  while (ids.length() > 1) {
    AcDbObjectId atual = ids[0];
    ids.removeAt(0);
    int i = 0;
    while (i < ids.length()) {
      if (ChapasSeTocam(atual, ids[i]) == 1) {
        UneChapas(atual, ids[i]);
        ids.removeAt(i);
        i = 0;
      } else {
        ++i;
      }
    }
  }
  return RTNORM;
}
