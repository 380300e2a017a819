// gen3dpredio: every selected bar of a 3D model becomes a solid extruded from its section,
// the whole model placed at a point the user gives.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KvPredios18/KvPredios.h"
#include "KvPredios18/building/KvGeraPredio.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbRegion.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "shared/KvFuncoesComuns.h"

namespace {

void apagaTodos(AcDbVoidPtrArray& entidades) {
  for (int i = 0; i < entidades.length(); ++i) delete static_cast<AcDbEntity*>(entidades[i]);
  entidades.setLogicalLength(0);
}

// The section region of a profile at the origin, in the XY plane; null without one.
AcDbRegion* montaRegiao(const wchar_t* misc, int code) {
  double zero = 0.0;
  // Built at the origin and moved to the start: the arcs of a member's exploded outline lie
  // at z 0 whatever its elevation, so an outline off the XY plane closes no loop.
  const AcGePoint3d o = AcGePoint3d::kOrigin;
  std::unique_ptr<KvObject> perfil(MontaPerfil(o, o + AcGeVector3d(1, 0, 0), KvObject::Secao, misc,
                                               code, KvObject::Barra, &zero));
  if (perfil == nullptr) return nullptr;
  AcDbVoidPtrArray curvas;
  perfil->explode(curvas, 0);
  perfil.reset();
  AcDbVoidPtrArray regioes;
  AcDbRegion::createFromCurves(curvas, regioes);
  apagaTodos(curvas);
  if (regioes.isEmpty()) return nullptr;
  auto* primeira = static_cast<AcDbRegion*>(regioes[0]);
  for (int i = 1; i < regioes.length(); ++i) {
    auto* outra = static_cast<AcDbRegion*>(regioes[i]);
    primeira->booleanOper(AcDb::kBoolUnite, outra);
    delete outra;
  }
  return primeira;
}

// The section region of the bar's profile at the origin, in the XY plane; null without one.
// A model holds many bars of one profile: each profile's region is made once (its outline
// pieces united) and copied for the next bar of it.
AcDbRegion* regiaoDaSecao(const wchar_t* misc, int code) {
  static std::map<std::pair<std::wstring, int>, std::unique_ptr<AcDbRegion>> feitas;
  constexpr size_t kPerfis = 256;
  const std::pair<std::wstring, int> chave(misc != nullptr ? misc : L"", code);
  auto it = feitas.find(chave);
  if (it == feitas.end()) {
    std::unique_ptr<AcDbRegion> nova(montaRegiao(misc, code));
    if (nova == nullptr) return nullptr;
    if (feitas.size() >= kPerfis) feitas.clear();
    it = feitas.emplace(chave, std::move(nova)).first;
  }
  return AcDbRegion::cast(it->second->clone());
}

}  // namespace

AcDb3dSolid* kvSolidoDaBarra(const AcGePoint3d& s, const AcGeVector3d& d, const AcGeVector3d& r,
                             const wchar_t* misc, int code, const AcGeVector3d& offset) {
  std::unique_ptr<AcDbRegion> regiao(regiaoDaSecao(misc, code));
  if (regiao == nullptr || d.isZeroLength()) return nullptr;
  AcGeVector3d z = -AcGeVector3d::kZAxis;
  AcGeVector3d y = AcGeVector3d::kYAxis;
  // The move to the start, the turns and the move to the end make one matrix: the region is
  // placed once.
  AcGeMatrix3d lugar = AcGeMatrix3d::translation(s - AcGePoint3d::kOrigin);
  const AcGeVector3d eixo = z.crossProduct(d);
  if (!eixo.isZeroLength()) {
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(z.angleTo(d, eixo), eixo, s);
    lugar.preMultBy(m);
    z.transformBy(m);
    y.transformBy(m);
  } else if (!d.isCodirectionalTo(z)) {
    // Pointing up: a half turn about Y; a bar pointing down needs none.
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(M_PI, y, s);
    lugar.preMultBy(m);
    z.transformBy(m);
  }
  lugar.preMultBy(AcGeMatrix3d::rotation(y.angleTo(r, z), z, s));
  lugar.preMultBy(AcGeMatrix3d::translation(d + offset));
  if (regiao->transformBy(lugar) != Acad::eOk) return nullptr;
  // The region lies at the end point and faces back to the start: swept that way it spans
  // the bar, whichever way its loops run.
  AcGeVector3d normal;
  double altura = d.length();
  if (regiao->getNormal(normal) == Acad::eOk && normal.dotProduct(d) > 0) altura = -altura;
  auto* solido = new AcDb3dSolid();
  if (solido->extrude(regiao.get(), altura, 0.0) != Acad::eOk) {
    delete solido;
    return nullptr;
  }
  return solido;
}

void kvGen3dPredio() {
  const wchar_t* prompts[2] = {L"\nSelecione as barras da estrutura:",
                               L"\nSelecione as barras a serem removidas da seleção:"};
  ads_name ss = {0, 0};
  if (acedSSGet(L":$", prompts, nullptr, nullptr, ss) != RTNORM) return;
  FiltraSelecaoPorClasse(ss, KvObject3d::desc(), nullptr);
  AcArray<AcDbObjectId> barras;
  SelSetToIds(barras, ss);
  acedSSFree(ss);
  if (barras.isEmpty()) {
    acutPrintf(L"\nSelecão inválida.");
    return;
  }
  AcGePoint3d ponto;
  wchar_t prompt[] = L"\nIndique o ponto de insercao: ";
  // Without a point the model is not moved to some place the user never chose.
  if (!getWCSpoint(ponto, prompt)) return;
  AcGePoint3d max, min;
  if (GetXtremePoints(max, min, barras) != Acad::eOk) return;
  const AcGeVector3d offset = ponto - min;
  for (int i = 0; i < barras.length(); ++i) {
    KvObject3d* barra = nullptr;
    if (acdbOpenObject(barra, barras[i], AcDb::kForRead) != Acad::eOk) continue;
    const AcGeVector3d r = barra->getRefVector();
    const AcGeVector3d d = barra->direction();
    const AcGePoint3d s = barra->startPoint();
    const int code = barra->PerfilCode();
    wchar_t misc[kvPrediosMiscSize] = L"";
    const bool cabe = barra->MiscelaneaStr(misc, kvPrediosMiscSize) == Acad::eOk;
    barra->close();
    if (!cabe) continue;
    AcDb3dSolid* solido = kvSolidoDaBarra(s, d, r, misc, code, offset);
    if (solido == nullptr) continue;
    if (append(solido))
      solido->close();
    else
      delete solido;
  }
}
