#include "zovozad18/edit/KvFechaBarra.h"

#include <cmath>

#include "KvGelib18/KvGeAxes.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/AcDbEntity.h"
#include "db/Conversions.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/settings/RezuvidCfg.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHandleSize = 17;

KvObject* abreMembro(AcDbObjectId id, AcDb::OpenMode modo) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, modo) != Acad::eOk) return nullptr;
  if (KvObject* m = KvObject::cast(e)) return m;
  e->close();
  return nullptr;
}

// What the mitre needs of one member: its outer face lines and its direction, with the pick
// point taken back onto the member when it lies beyond the ends of the first face.
struct Lados {
  AcGeLine3d faceA, faceB;
  AcGeVector3d direcao;
};

bool leLados(AcDbObjectId id, AcGePoint3d& pick, Lados& lados) {
  KvObject* m = abreMembro(id, AcDb::kForRead);
  if (m == nullptr) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return false;
  }
  // The extreme points in the drawing, not in the member's own frame.
  AcGePoint3d e[4];
  m->viewExtremePoints(e);
  lados.direcao = m->direction();
  if (lados.direcao.isZeroLength()) lados.direcao = m->directionEixo();
  m->close();
  lados.faceA = AcGeLine3d(e[0], e[2]);
  lados.faceB = AcGeLine3d(e[1], e[3]);
  const AcGePoint3d pe = kvgeProjectPointOnLine(lados.faceA, pick);
  if (!AcGeLineSeg3d(e[0], e[2]).isOn(pe))
    pick = pick.distanceTo(e[0]) <= pick.distanceTo(e[2]) ? e[0] : e[2];
  return true;
}

// The unit vector from the node toward the picked part of a member.
AcGeVector3d ladoDoNo(const AcGePoint3d& no, const AcGeVector3d& direcao, AcGePoint3d& pick) {
  const AcGeVector3d u = direcao.normal();
  if (pick.isEqualTo(no)) pick = no + u;
  const AcGePoint3d q = kvgeProjectPointOnLine(AcGeLine3d(no, direcao), pick);
  return (q - no).normal();
}

// The smaller of the angles between v and the line's two directions.
double anguloComLinha(const AcGeVector3d& v, const AcGeLine3d& linha) {
  const double a = v.angleTo(linha.direction());
  return std::fmin(a, kPi - a);
}

// The filter of every entity that carries one application's data for the bar.
int selecionaCom(const wchar_t* app, const wchar_t* handle, ads_name ss) {
  resbuf* filtro = acutBuildList(-3, 1001, app, 1001, handle, 0);
  const int rc = acedSSGet(L"X", nullptr, nullptr, filtro, ss);
  acutRelRb(filtro);
  if (rc != RTNORM) ss[0] = ss[1] = 0;
  return rc;
}

bool temSelecao(const ads_name ss) { return ss[0] != 0 || ss[1] != 0; }

Adesk::Int32 tamanho(const ads_name ss) {
  Adesk::Int32 n = 0;
  if (!temSelecao(ss) || acedSSLength(ss, &n) != RTNORM) return 0;
  return n;
}

// One pick of a member for the mitre: true with the member and the picked point.
bool pedeBarra(const wchar_t* prompt, AcDbObjectId& id, AcGePoint3d& ponto) {
  for (;;) {
    int marcador = 0;
    const Acad::ErrorStatus es = getObjectAndGsMarkerAndPoint(id, marcador, ponto, prompt);
    if (es == Acad::eNoSelection) continue;
    if (es != Acad::eOk) return false;
    if (!IsKvObject(id)) {
      acedAlert(L"Entidade deve ser Barra.");
      return false;
    }
    return true;
  }
}

// Moves the member sideways, away from the side point's far face, so that its far face lies on
// the line of its axis.
void faceia(AcDbObjectId id, const AcGePoint3d& lado) {
  KvObject* m = abreMembro(id, AcDb::kForWrite);
  if (m == nullptr) return;
  KvVector f1, f2;
  AcGePoint3d a, b;
  if (m->GetFacesExternas(f1, f2, nullptr, nullptr) && m->GetPointsOfEixo(a, b) == Acad::eOk &&
      !a.isEqualTo(b)) {
    const KvVector& face = toEqualSide(a, b, lado, f1.startPoint()) ? f2 : f1;
    ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
    const double t = acutAngle(pa, pb) + kPi / 2.0;
    ads_point longe = {a.x + 100000.0 * std::cos(t), a.y + 100000.0 * std::sin(t), a.z};
    const AcGePoint3d fs = face.startPoint(), fe = face.endPoint();
    ads_point s = {fs.x, fs.y, fs.z}, e = {fe.x, fe.y, fe.z}, x;
    if (acdbInters(pa, longe, s, e, 0, x) == RTNORM)
      m->transformBy(AcGeMatrix3d::translation(a - AcGePoint3d(x[0], x[1], x[2])));
  }
  m->close();
}

}  // namespace

int FechaBarraFromId(AcDbObjectId m1, AcDbObjectId m2, AcGePoint3d p1, AcGePoint3d& p2) {
  Lados b1, b2;
  if (!leLados(m1, p1, b1) || !leLados(m2, p2, b2)) return RTNORM;

  AcGePoint3d i1, i2, i3, i4;
  if (!b1.faceA.intersectWith(b2.faceA, i1) || !b1.faceB.intersectWith(b2.faceB, i2) ||
      !b1.faceA.intersectWith(b2.faceB, i3) || !b1.faceB.intersectWith(b2.faceA, i4))
    return RTNORM;
  if (i1.isEqualTo(i2) || i3.isEqualTo(i4)) return 0;
  const AcGeLine3d d1(i1, i2), d2(i3, i4);
  AcGePoint3d no;
  if (!d1.intersectWith(d2, no)) return 0;

  const AcGeVector3d lado1 = ladoDoNo(no, b1.direcao, p1);
  const AcGeVector3d lado2 = ladoDoNo(no, b2.direcao, p2);
  const AcGeVector3d h = lado1 + lado2;
  const AcGeLine3d& mitra = anguloComLinha(h, d1) < anguloComLinha(h, d2) ? d1 : d2;

  // Both members open before either is cut: a mitre on one member alone would leave it
  // short of a bar that was never closed against it.
  KvObject* a = abreMembro(m1, AcDb::kForWrite);
  if (a == nullptr) {
    acutPrintf(L"\nErro ao chanfrar a primeira barra.");
    return RTNORM;
  }
  KvObject* b = abreMembro(m2, AcDb::kForWrite);
  if (b == nullptr) {
    a->close();
    acutPrintf(L"\nErro ao chanfrar a segunda barra.");
    return RTNORM;
  }
  a->ChanfraBarra(mitra, FolgaEntreBarras, no + lado1 * a->getComprimento(), 1, 1);
  b->ChanfraBarra(mitra, FolgaEntreBarras, no + lado2 * b->getComprimento(), 1, 1);
  a->close();
  b->close();
  return RTNORM;
}

int FechaBarra(resbuf*) {
  AcDbObjectId m1, m2;
  AcGePoint3d p1, p2;
  if (!pedeBarra(L"\nSelecione primeira barra: ", m1, p1)) return RTNORM;
  if (!pedeBarra(L"\nSelecione outra barra: ", m2, p2)) return RTNORM;
  FechaBarraFromId(m1, m2, p1, p2);
  return RTNORM;
}

int Facear(resbuf*) {
  acutPrintf(L"\nSelecione objetos para facear: ");
  AcDbObjectIdArray ids;
  AcArray<int> marcadores;
  if (getObjectsAndGsMarkers(ids, marcadores, 1) != Acad::eOk || ids.isEmpty()) return RTNORM;
  wchar_t prompt[] = L"\nLado para deslocar : ";
  AcGePoint3d lado;
  if (!getWCSpoint(lado, prompt)) return RTNORM;
  for (int i = 0; i < ids.length(); ++i) faceia(ids[i], lado);
  return RTNORM;
}

int CheckBar(resbuf*) {
  acutPrintf(L"\nSelecione a barra: ");
  ads_name ss = {0, 0};
  const int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (rc == RTCAN) return RTNORM;
  if (rc != RTNORM || tamanho(ss) == 0) {
    if (rc == RTNORM) acedSSFree(ss);
    acutPrintf(L"\nSelecao vazia.");
    return RTNORM;
  }
  const Adesk::Int32 n = tamanho(ss);
  ads_name barra = {0, 0};
  for (Adesk::Int32 i = 0; i < n && !temSelecao(barra); ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) == RTNORM && IsBarra(ent)) {
      barra[0] = ent[0];
      barra[1] = ent[1];
    }
  }
  if (!temSelecao(barra)) {
    acedSSFree(ss);
    acutPrintf(L"\nNao consigo localizar entidade principal.");
    return RTNORM;
  }
  wchar_t handle[kHandleSize] = {};
  GetBarraHandle(barra, handle);
  ads_name linhas = {0, 0};
  SelLinhasBarra(handle, linhas);
  if (tamanho(linhas) == 0) {
    if (temSelecao(linhas)) acedSSFree(linhas);
    acedSSFree(ss);
    acutPrintf(L"\nNao consigo localizar dependents da barra.");
    return RTNORM;
  }
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) == RTNORM) acedSSDel(ent, linhas);
  }
  acedSSFree(ss);
  const Adesk::Int32 sobra = tamanho(linhas);
  acedSSFree(linhas);
  if (sobra > 0) {
    acutPrintf(L"\nExistem %ld dependents sobrando da barra %s", static_cast<long>(sobra), handle);
    return RTNORM;
  }
  ads_name fecha = {0, 0};
  selecionaCom(L"FECHABARRA", handle, fecha);
  const Adesk::Int32 nf = tamanho(fecha);
  if (temSelecao(fecha)) acedSSFree(fecha);
  if (nf == 0)
    acutPrintf(L"\nBarra nao possui fechamento.");
  else if (nf > 2)
    acutPrintf(L"\nBarra %s possui %ld linhas de fechamento.", handle, static_cast<long>(nf));
  return RTNORM;
}
