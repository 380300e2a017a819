// The covering plate drawn for AutoLISP callers from outline polylines and circle centres.
#include <cmath>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/members/KvChapa.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ge/AcGePoint3dArray.h"
#include "zovozad18/gusset/KvGousset.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// The dimension lines lie this many dimension scales outside the plate.
constexpr double kAfastamentoCota = 17.0;

// Accepts null, so an argument missing from the list fails the type check instead of being
// dereferenced.
bool eReal(const resbuf* rb) { return rb != nullptr && rb->restype == RTREAL; }

// Adds what one entity contributes to the extents: the centre of a circle lying in the plane z =
// 0, whichever way its normal points, or the vertices of a polyline. Other entities add nothing.
void juntaPontos(AcDbObjectId id, AcGePoint3dArray& pts) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return;
  if (AcDbCircle* c = AcDbCircle::cast(e)) {
    const double tol = AcGeContext::gTol.equalPoint();
    if (std::fabs(c->center().z) < tol && c->normal().isParallelTo(AcGeVector3d::kZAxis))
      pts.append(c->center());
  } else if (AcDbPolyline* pl = AcDbPolyline::cast(e)) {
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      if (pl->getPointAt(i, p) == Acad::eOk) pts.append(p);
    }
  }
  e->close();
}

void juntaAoConjunto(AcDbObjectId id, ads_name ss) {
  ads_name ent;
  if (acdbGetAdsName(ent, id) == Acad::eOk) acedSSAdd(ent, ss, ss);
}

}  // namespace

double EscalaCotaEstilo(const wchar_t* style) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 1.0;
  // The database scale is the fallback; it is replaced only when the style is found and its record
  // opens.
  double escala = db->dimscale();
  AcDbDimStyleTable* table = nullptr;
  if (db->getDimStyleTable(table, AcDb::kForRead) == Acad::eOk) {
    AcDbObjectId id;
    const bool achou = table->getAt(style, id) == Acad::eOk;
    table->close();
    AcDbDimStyleTableRecord* rec = nullptr;
    if (achou && acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk) {
      escala = rec->dimscale();
      rec->close();
    }
  }
  // A scale of 0 would put the dimension lines right on the plate's edges.
  return escala == 0.0 ? 1.0 : escala;
}

Acad::ErrorStatus AddAlignedDim(double x1, double y1, double z1, double x2, double y2, double z2,
                                double xd, double yd, double zd, AcDbObjectId& id,
                                const wchar_t* style, const wchar_t* text) {
  AcDbObjectId styleId;
  GetDimStyleId(style, styleId);
  return AddAlignedDimWithStyleId(AcGePoint3d(x1, y1, z1), AcGePoint3d(x2, y2, z2),
                                  AcGePoint3d(xd, yd, zd), text, styleId, id);
}

int VirorizDesenhaChapa(resbuf* args) {
  resbuf* conjunto = rbNthItem(args, 0);
  resbuf* espessura = rbNthItem(args, 1);
  resbuf* margem = rbNthItem(args, 2);
  resbuf* estilo = rbNthItem(args, 3);
  // Every item is checked: a wrong margin or style must not be read as another type.
  if (conjunto == nullptr || conjunto->restype != RTPICKS || !eReal(espessura) || !eReal(margem) ||
      estilo == nullptr || estilo->restype != RTSTR || estilo->resval.rstring == nullptr)
    return acedRetNil(), RTNORM;

  AcDbObjectIdArray ids;
  SelSetToIds(ids, conjunto->resval.rlname);
  AcGePoint3dArray pts;
  for (int i = 0; i < ids.length(); ++i) juntaPontos(ids[i], pts);
  // Without a point there are no extents to build a plate from.
  if (pts.length() == 0) return acedRetNil(), RTNORM;

  AcGePoint3d pmax, pmin;
  GetMinMaxPoints(pmax, pmin, pts);
  // The margin widens the box on all four sides: points spanning 100 by 50 with a margin of 10
  // give a plate of 120 by 70.
  const double m = margem->resval.rreal;
  pmin.x -= m;
  pmin.y -= m;
  pmax.x += m;
  pmax.y += m;

  // The plate starts at the lower left corner; its extent in y is passed before the thickness and
  // its extent in x after it.
  auto* chapa = new KvChapa(pmin, KvObject::Direita, pmax.y - pmin.y, espessura->resval.rreal,
                            pmax.x - pmin.x, 0.0, 0.0);
  AcDbObjectId chapaId;
  // A plate that was not appended is still owned here, so it is deleted before nil goes back.
  if (!append(chapa, chapaId)) {
    delete chapa;
    return acedRetNil(), RTNORM;
  }
  chapa->close();
  ads_name ss;
  // Two null names make a new empty set, which then collects the plate and its dimensions.
  acedSSAdd(nullptr, nullptr, ss);
  juntaAoConjunto(chapaId, ss);

  const wchar_t* s = estilo->resval.rstring;
  if (s[0] != L'\0') {
    // At scale 2 the dimension lines lie 34 below the bottom edge and 34 right of the right edge.
    const double k = EscalaCotaEstilo(s);
    AcDbObjectId id;
    // A dimension that fails is left out of the set; the plate and the other dimension still go
    // back.
    if (AddAlignedDim(pmin.x, pmin.y, 0.0, pmax.x, pmin.y, 0.0, pmax.x,
                      pmin.y - kAfastamentoCota * k, 0.0, id, s, nullptr) == Acad::eOk)
      juntaAoConjunto(id, ss);
    if (AddAlignedDim(pmax.x, pmin.y, 0.0, pmax.x, pmax.y, 0.0, pmax.x + kAfastamentoCota * k,
                      pmax.y, 0.0, id, s, nullptr) == Acad::eOk)
      juntaAoConjunto(id, ss);
  }
  // The set is handed to AutoLISP, which owns it from now on.
  acedRetName(ss, RTPICKS);
  return RTNORM;
}
