// Copying a member's profile onto other bars: every target is replaced by a clone of the
// source that takes the target's place, length and direction.
#include "zovozad18/edit/KvCopyProp.h"

#include <cmath>

#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

const double kPi = 3.14159265358979323846;

// What a clone takes over: from the source, or from a member target its own. The axis vector
// and the bar axis are always the source's: the clone is laid out from the source's place and
// then moved to the target's start.
struct Valores {
  KvObject::KvVistas vista = KvObject::VistaIndefinida;
  KvObject::KvObjectType tipo = KvObject::ObjetoPai;
  AcGePoint3d inicio;
  double comprimento = 0.0;
  double anguloSecao = 0.0;
  double anguloVista = 0.0;
  KvObject::TipoBarra barra = KvObject::Barra;
  AcArray<AcDbObjectId> objetos, posicoes, cotas;
  KvVector eixo;
  AcGePoint3d e1, e2;
};

void leValores(const KvObject* obj, Valores& v) {
  v.vista = obj->Vista();
  v.tipo = obj->ObjectType();
  v.inicio = obj->startPoint();
  obj->Comprimento(v.comprimento);
  v.anguloSecao = obj->angleSecao();
  v.anguloVista = obj->angleVista();
  v.barra = obj->tipoBarra();
  v.objetos.setLogicalLength(0);
  v.posicoes.setLogicalLength(0);
  v.cotas.setLogicalLength(0);
  obj->RelativeObj(v.objetos);
  obj->RelativePos(v.posicoes);
  obj->RelativeDim(v.cotas);
}

// Lays the clone along the target: its data, its length, its place and its direction, then
// the outline brought back onto the axis.
void ajustaClone(KvObject* clone, Valores& v, double anguloSecaoOrigem,
                 const AcGePoint3d& inicioOrigem) {
  clone->setAngleSecao(anguloSecaoOrigem);
  clone->setObjectType(v.tipo);
  clone->settipoBarra(v.barra);
  clone->setRelativeObj(&v.objetos);
  clone->setRelativePos(&v.posicoes);
  clone->setRelativeDim(&v.cotas);
  // A source drawn in its section has no axis along the bar: the clone, drawn in a side view,
  // keeps the axes its own view gives it.
  if (!v.e1.isEqualTo(v.e2)) clone->SetPointsOfEixoBarra(v.e1, v.e2);
  clone->AlteraComprimento(v.comprimento);
  if (v.eixo.startPoint().isEqualTo(v.eixo.endPoint())) clone->GetVectorEixo(v.vista, v.eixo);

  v.eixo.setLength(v.comprimento, 1);
  clone->setStartPoint(v.eixo.startPoint());
  clone->setendPoint(v.eixo.endPoint());
  clone->transformBy(
      AcGeMatrix3d::rotation(-clone->angleVista(), AcGeVector3d::kZAxis, v.eixo.startPoint()));
  v.eixo.set(clone->startPoint(), clone->endPoint());
  clone->UpdateVectorEixo(v.vista, v.eixo);

  clone->transformBy(AcGeMatrix3d::translation(v.inicio - inicioOrigem));
  clone->transformBy(AcGeMatrix3d::rotation(v.anguloVista, AcGeVector3d::kZAxis, v.inicio));

  AcGePoint3d a, fimEixo, e, fimBarra;
  clone->GetPointsOfEixo(a, fimEixo);
  clone->GetPointsOfEixoBarra(e, fimBarra);
  AcGePoint3d x[4];
  clone->GetExtremePoints(x, 0, 0);
  const double dA = a.distanceTo(x[0]);
  const double dB = a.distanceTo(e);
  const double dC = a.distanceTo(x[1]);
  AcGeVector3d desvio;
  if (dB > dA && dA < dC)
    desvio = a - x[0];
  else if (dB < dC)
    desvio = a - e;
  else
    desvio = a - x[1];
  desvio.z = 0.0;
  clone->transformByNoEixo(AcGeMatrix3d::translation(desvio));
}

// One target replaced by a clone of the source. The clone is made first and the target goes
// only once the clone exists, so a failed clone leaves the target as it was.
void copiaPara(AcDbObjectId origem, AcDbObjectId alvo, double anguloSecaoOrigem,
               const AcGePoint3d& inicioOrigem) {
  Valores v;
  KvObject* fonte = nullptr;
  if (acdbOpenObject(fonte, origem, AcDb::kForRead) != Acad::eOk) return;
  leValores(fonte, v);
  fonte->GetVectorEixo(v.vista, v.eixo);
  fonte->GetPointsOfEixoBarra(v.e1, v.e2);
  fonte->close();

  AcDbEntity* destino = nullptr;
  if (acdbOpenObject(destino, alvo, AcDb::kForWrite) != Acad::eOk) return;
  if (KvObject* membro = KvObject::cast(destino)) {
    leValores(membro, v);
  } else if (AcDbLine* linha = AcDbLine::cast(destino)) {
    const AcGeVector3d d = linha->endPoint() - linha->startPoint();
    if (std::fabs(d.z) > 0.01) {
      destino->close();
      return;
    }
    v.inicio = linha->startPoint();
    v.comprimento = d.length();
    v.anguloVista = AcGeVector3d::kXAxis.angleTo(d);
    if (d.y < 0.0) v.anguloVista = 2.0 * kPi - v.anguloVista;
    if (v.vista == KvObject::Secao) v.vista = KvObject::Esquerda;
  }

  if (acdbOpenObject(fonte, origem, AcDb::kForRead) != Acad::eOk) {
    destino->close();
    return;
  }
  AcDbObjectId novo;
  const Acad::ErrorStatus es = fonte->GeraClone(v.vista, novo, v.anguloSecao);
  fonte->close();
  if (es != Acad::eOk || novo.isNull()) {
    destino->close();
    return;
  }
  destino->erase();
  destino->close();

  KvObject* clone = nullptr;
  if (acdbOpenObject(clone, novo, AcDb::kForWrite) != Acad::eOk) return;
  ajustaClone(clone, v, anguloSecaoOrigem, inicioOrigem);
  clone->close();
}

}  // namespace

int CopyProp(resbuf*) {
  AcDbObjectId origem;
  int marca = 0;
  Acad::ErrorStatus es;
  while ((es = getObjectAndGsMarker(origem, marca, L"\nSelecione o objeto de origem:")) ==
         Acad::eNoSelection) {}
  if (es != Acad::eOk) return RTCAN;

  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, origem, AcDb::kForRead) != Acad::eOk) {
    acdbFail(L"\nNão foi possível abrir a entidade.");
    return RTERROR;
  }
  const KvObject* fonte = KvObject::cast(ent);
  if (fonte == nullptr) {
    ent->close();
    acdbFail(L"O objeto selecionado não é um objeto KV.");
    return RTERROR;
  }
  const double anguloSecao = fonte->angleSecao();
  const AcGePoint3d inicio = fonte->startPoint();
  ent->close();

  const wchar_t* prompts[2] = {L"\nSelecione os objetos de destino das propriedades: ",
                               L"\nSelecione os objetos a serem removidados da seleção: "};
  for (;;) {
    ads_name ss = {0, 0};
    const int rc = acedSSGet(L":$", prompts, nullptr, nullptr, ss);
    if (rc == RTCAN) break;
    if (rc != RTNORM) {
      acdbFail(L"Erro na seleção.");
      return rc;
    }
    AcDbObjectIdArray ids;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name en;
      AcDbObjectId id;
      if (acedSSName(ss, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) ids.append(id);
    }
    acedSSFree(ss);
    FiltraIdsPorClasse(ids, KvObject::desc(), AcDbLine::desc(), nullptr);
    for (int i = 0; i < ids.length(); ++i) copiaPara(origem, ids[i], anguloSecao, inicio);
  }
  acdbFail(L"Ação cancelada pelo usuário.");
  return RTCAN;
}
