// The makers of the bar members: one per record kind, each building its class in the section
// form (position code 5) or the side form (the line's two ends) with the view and section angle
// its angle rule gives.
#include "barra/KvDesenhaBarra.h"

#include <cmath>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvBox.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantTDobrada.h"
#include "KvObjects18/members/KvCantUDobrada.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvCartola.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/members/KvXDobrado.h"
#include "KvObjects18/members/KvZDobrado.h"
#include "KvObjects18/rolled/Kv2ULaminado.h"
#include "KvObjects18/rolled/KvBNDuplaLaminada.h"
#include "KvObjects18/rolled/KvBNLaminado.h"
#include "KvObjects18/rolled/KvCantCruzLaminada.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvCantLaminadaCaixa.h"
#include "KvObjects18/rolled/KvCantTEELaminada.h"
#include "KvObjects18/rolled/KvCantULaminada.h"
#include "KvObjects18/rolled/KvCantZLaminada.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/rolled/KvUULaminado.h"
#include "barra/KvXDataBarra.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/acut.h"
#include "settings/RezuvidCfg.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// 2/3 and 1/3 as single-precision values: the angle axes stored in drawings were made with them.
constexpr double c1 = 0.666666686534881591796875;
constexpr double c3 = 0.3333333432674407958984375;
// D6 kg/m over the steel's 0.00785 kg/(m mm2).
constexpr double kAreaPorKg = 127.388535031847141;

using V = KvObject::KvVistas;

// The section angle of the side form by the row's rule; any code but 2-4 gives 0.
double regraAngulo(char regra, int posicao) {
  static const double tabela[4][3] = {
      {3 * kPi / 2, kPi, kPi / 2},  // A
      {kPi / 2, kPi, 3 * kPi / 2},  // B
      {kPi / 2, 3 * kPi / 2, kPi},  // C
      {3 * kPi / 2, kPi / 2, kPi},  // D
  };
  if (posicao < 2 || posicao > 4) return 0.0;
  return tabela[regra - 'A'][posicao - 2];
}

// The view of the rows whose position code chooses the view instead of the angle.
V regraVista(int posicao) {
  switch (posicao) {
    case 2:
      return KvObject::Inferior;
    case 3:
      return KvObject::Direita;
    case 4:
      return KvObject::Superior;
    default:
      return KvObject::Esquerda;
  }
}

struct Maker {
  tagKV_GBARRA b;
  bool secao;
  AcGePoint3d s, e;
  const double* d;
  double L, SA, VA, area;

  explicit Maker(const tagKV_GBARRA& r)
      : b(r),
        secao(r.posicao == 5),
        s(r.startPoint),
        e(r.endPoint),
        d(b.dim),
        L(r.comprimento),
        SA(r.angleSecao),
        VA(r.angleVista),
        area(r.dim[6] * kAreaPorKg) {}

  double x(char regra) const { return regraAngulo(regra, b.posicao); }

  KvObject* build() {
    const double D0 = d[0], D1 = d[1], D2 = d[2], D3 = d[3], D4 = d[4], D5 = d[5], D6 = d[6];
    const double r90 = kPi / 2;
    const V sec = KvObject::Secao, lado = KvObject::Esquerda;
    switch (b.tipoPerfil) {
      case 1:
      case 9: {
        const double enrig = b.tipoPerfil == 9 ? D3 : 0.0;
        if (secao) return new KvUDobrado(s, sec, D0, D1, D1, D2, D2, r90, r90, L, SA, VA, enrig);
        return new KvUDobrado(s, e, lado, D0, D1, D1, D2, D2, r90, r90, x('A'), enrig);
      }
      case 2:
        if (secao) return new KvCaixaDobrado(s, sec, D0, D1, D2, D2, D3 - 2 * D1, L, SA, VA, 0.0);
        return new KvCaixaDobrado(s, e, lado, D0, D1, D2, D2, D3 - 2 * D1, x('B'), 0.0);
      case 3:
      case 32:
      case 35: {
        const double enrig = b.tipoPerfil == 32 ? D4 : b.tipoPerfil == 35 ? -D4 : 0.0;
        const double a = b.tipoPerfil == 3 ? x('B') : x('A');
        if (secao) return new KvIDobrado(s, sec, D0, D1, D1, D2, D2, D3, L, SA, VA, enrig);
        return new KvIDobrado(s, e, lado, D0, D1, D1, D2, D2, D3, a, enrig);
      }
      case 4:
      case 16: {
        const double a = b.tipoPerfil == 4 ? x('C') : kPi / 4 + x('A');
        if (secao) return new KvCantoneiraDobrada(s, sec, D0, D1, D2, D2, r90, L, SA, VA, 0.0);
        return new KvCantoneiraDobrada(s, e, lado, D0, D1, D2, D2, r90, a, 0.0);
      }
      case 5:
        if (secao) return new KvCantTDobrada(s, sec, D0, D1, D2, D2, D3, L, SA, VA, 0.0);
        return new KvCantTDobrada(s, e, lado, D0, D1, D2, D2, D3, x('A'), 0.0);
      case 6:
        if (secao) return new KvCantUDobrada(s, sec, D0, D1, D2, D2, D3 - 2 * D1, L, SA, VA, 0.0);
        return new KvCantUDobrada(s, e, lado, D0, D1, D2, D2, D3 - 2 * D1, x('A'), 0.0);
      case 7:
        if (secao) return new KvXDobrado(s, sec, D0, D1, D2, D2, r90, D3, L, SA, VA, 0.0);
        return new KvXDobrado(s, e, lado, D0, D1, D2, D2, r90, D3, x('B'), 0.0);
      case 8:
        if (secao) return new KvCartola(s, sec, D0, D1, D2, D2, D3, L, SA, VA);
        return new KvCartola(s, e, lado, D0, D1, D2, D2, D3, x('A'));
      case 10:
      case 18:
      case 19:
      case 20:
        if (secao) return new KvISoldado(s, sec, D0, D1, D1, D3, D2, L, SA, VA, 0.0);
        return new KvISoldado(s, e, lado, D0, D1, D1, D3, D2, x('B'), 0.0);
      case 11:
        if (secao) return new KvCaixaDobrado(s, sec, D0, D1, D2, D2, 0.0, L, SA, VA, D3);
        return new KvCaixaDobrado(s, e, lado, D0, D1, D2, D2, 0.0, x('A'), D3);
      case 12:
        if (secao)
          return new KvCantLaminada(s, sec, D0, D1, D2, c3 * D1, c1 * D1, D2, SA, VA, L, D6, area);
        return new KvCantLaminada(s, e, lado, D0, D1, D2, c3 * D1, c1 * D1, D2, x('C'), D6, area);
      case 13:
        if (secao)
          return new KvCantTEELaminada(s, sec, D0, D0, D2, 0.0, c1 * D0, D2, D3, SA, VA, L, D6,
                                       area);
        return new KvCantTEELaminada(s, e, lado, D0, D0, D2, 0.0, c1 * D0, D2, D3, x('A'), D6,
                                     area);
      case 14:
        if (secao)
          return new KvCantULaminada(s, sec, D0, D0, D2, 0.0, c1 * D0, D2, D3, SA, VA, L, D6, area);
        return new KvCantULaminada(s, e, lado, D0, D0, D2, 0.0, c1 * D0, D2, D3, x('A'), D6, area);
      case 15:
        if (secao) return new KvBNDuplaLaminada(s, sec, D0, D2, D3, D2, 0.0, SA, VA, L, area, D6);
        return new KvBNDuplaLaminada(s, e, lado, D0, D2, D3, D2, 0.0, x('B'), area, D6);
      case 17: {
        const double eixoX = std::cos(kPi / 4) * (-0.33 * D0);
        if (secao) return new KvBNLaminado(s, sec, D0, D2, eixoX, D2, SA, VA, L, D6, area);
        return new KvBNLaminado(s, e, lado, D0, D2, eixoX, D2, x('A'), D6, area);
      }
      case 21:
      case 36: {
        const auto tipo =
            b.tipoPerfil == 21 ? KvILaminadoUSA::kRoundToes : KvILaminadoUSA::kSlopedFlanges;
        if (secao) return new KvILaminadoUSA(s, sec, D0, D1, D3, D2, tipo, SA, VA, L, area, D6);
        return new KvILaminadoUSA(s, e, lado, D0, D1, D3, D2, tipo, x('A'), area, D6);
      }
      case 22: {
        const double desloc = KvULaminado::calcDeslocF(D1, D2);
        if (secao)
          return new KvULaminado(s, sec, D0, D1, D2, desloc, D2, D2, D1 / 3, D2, SA, VA, L, area,
                                 D6);
        return new KvULaminado(s, e, lado, D0, D1, D2, desloc, D2, D2, D1 / 3, D2, x('A'), area,
                               D6);
      }
      case 23: {
        const double desloc = 2 * D2 + D1 / 6;
        if (secao)
          return new KvUULaminado(s, sec, D0, D1, D2, D3 - 2 * D1, desloc, D2, D2, D2, SA, VA, L,
                                  area, D6);
        return new KvUULaminado(s, e, lado, D0, D1, D2, D3 - 2 * D1, desloc, D2, D2, D2, x('A'),
                                area, D6);
      }
      case 24: {
        const double desloc = 2 * D2 + D1 / 6;
        if (secao)
          return new Kv2ULaminado(s, sec, D0, D1, D2, D3, desloc, D2, D2, 0.0, D2, SA, VA, L, area,
                                  D6);
        return new Kv2ULaminado(s, e, lado, D0, D1, D2, D3, desloc, D2, D2, 0.0, D2, x('A'), area,
                                D6);
      }
      case 25:
        if (secao) return new KvZDobrado(s, sec, D0, D1, D3, D2, D2, r90, r90, L, SA, VA, 0.0, 0.0);
        return new KvZDobrado(s, e, regraVista(b.posicao), D0, D1, D3, D2, D2, r90, r90, 0.0, 0.0,
                              0.0);
      case 26:
        if (secao) return new KvCantLaminadaCaixa(s, sec, D0, D1, D2, D2, SA, VA, L, D6, area);
        return new KvCantLaminadaCaixa(s, e, lado, D0, D1, D2, D2, x('D'), D6, area);
      case 27:
        if (secao)
          return new KvCantCruzLaminada(s, sec, D0, D1, D2, D2, D3, D4, SA, VA, L, D6, area);
        return new KvCantCruzLaminada(s, e, regraVista(b.posicao), D0, D1, D2, D2, D3, D4, 0.0, D6,
                                      area);
      case 28:
        if (secao) return new KvCantZLaminada(s, sec, D0, D1, D2, D2, D3, D4, L, SA, VA, D6, area);
        return new KvCantZLaminada(s, e, regraVista(b.posicao), D0, D1, D2, D2, D3, D4, 0.0, D6,
                                   area);
      case 29:
        if (secao) return new KvBarraRedonda(s, sec, D0, L, VA);
        return new KvBarraRedonda(s, e, lado, D0);
      case 30:
        if (secao) return new KvTubo(s, sec, D0, D0 - 2 * D1, VA, L);
        return new KvTubo(s, e, regraVista(b.posicao), D0, D0 - 2 * D1);
      case 31:
        if (secao) return new KvBox(s, sec, D0, D1, D2, D2, L, SA, VA);
        return new KvBox(s, e, lado, D0, D1, D2, D2, x('A'));
      case 33:
        if (secao)
          return new KvILaminadoUSA(s, sec, D0, D1, D3, 2 * D2, 0.0, D2, 0.0, D2, SA, VA, L, area,
                                    D6, KvILaminadoUSA::kSharpToes);
        return new KvILaminadoUSA(s, e, lado, D0, D1, D3, 2 * D2, 0.0, D2, 0.0, D2, x('A'), area,
                                  D6, KvILaminadoUSA::kSharpToes);
      case 34:
        if (secao) return new KvISoldado(s, D0, D3, D1, D4, D2, D5, L, sec, SA, VA, 0.0);
        return new KvISoldado(s, e, D0, D3, D1, D4, D2, D5, lado, x('B'), 0.0);
      default:
        return nullptr;
    }
  }
};

bool semDimensoes(const tagKV_GBARRA& b) {
  const double tol = AcGeContext::gTol.equalPoint();
  for (int i = 0; i < 6; ++i)
    if (std::fabs(b.dim[i]) >= tol) return false;
  return true;
}

bool vistaLateral(const KvObject* m) {
  const int v = m->Vista();
  return v >= KvObject::Superior && v <= KvObject::Direita;
}

}  // namespace

void DesenhaBarra(const tagKV_GBARRA* barra, KvObject*& member) {
  member = nullptr;
  if (barra == nullptr || semDimensoes(*barra)) return;
  tagKV_GBARRA b = *barra;
  const bool verso = b.posicao == 6;
  if (verso) b.posicao = 5;
  ads_point p1 = {b.startPoint.x, b.startPoint.y, b.startPoint.z};
  ads_point p2 = {b.endPoint.x, b.endPoint.y, b.endPoint.z};
  const double direcao = acutAngle(p1, p2);
  if (direcao > kPi / 2 && direcao <= 3 * kPi / 2) std::swap(b.startPoint, b.endPoint);
  b.startPoint.z = b.endPoint.z = 0.0;

  Maker maker(b);
  KvObject* m = maker.build();
  if (m == nullptr) return;

  switch (b.tipoPerfil) {
    case 10:
      m->setUserName(L"PS");
      break;
    case 18:
    case 19:
    case 20: {
      static const wchar_t* const nomes[] = {L"VS", L"CVS", L"CS"};
      m->setUserName(nomes[b.tipoPerfil - 18]);
      static_cast<KvISoldado*>(m)->setKgMetro(b.dim[6]);
      break;
    }
    case 21:
    case 33:
    case 36:
      m->setUserName(L"");
      break;
    default:
      break;
  }

  m->settipoBarra(b.tipoBarra);
  SetEntityData(m, b.entityData);
  if (verso) {
    m->setVista(KvObject::SecaoVerso);
    m->Gera_KvVector();
  }
  if (vistaLateral(m) && TipoDesenho == 0 &&
      (b.tipoBarra == KvObject::Montante || b.tipoBarra == KvObject::Diagonal))
    m->SetToProjeto(1, Vestir / 100.0);
  member = m;
}

Acad::ErrorStatus DesenhaBarra(const tagKV_GBARRA* barra, AcDbObjectId& id) {
  id = AcDbObjectId();
  KvObject* m = nullptr;
  DesenhaBarra(barra, m);
  if (m == nullptr) return Acad::eInvalidInput;
  if (!append(m, id)) {
    delete m;
    id = AcDbObjectId();
    return Acad::eNoDatabase;
  }
  m->close();
  return Acad::eOk;
}

int DesenhaOuSubstituiBarra(const tagKV_GBARRA* barra, KvObject* old, int /*flag*/) {
  KvObject* novo = nullptr;
  DesenhaBarra(barra, novo);
  if (novo == nullptr) return 2;

  if (old != nullptr && vistaLateral(novo) && old->direction().isParallelTo(novo->direction())) {
    const double va = novo->angleVista();
    const AcGePoint3d p = novo->startPoint();
    AcGePoint3d e[4];
    novo->viewExtremePoints(e);
    double ymin = 0.0, ymax = 0.0;
    for (int i = 0; i < 4; ++i) {
      e[i].rotateBy(-va, AcGeVector3d::kZAxis, p);
      if (i == 0 || e[i].y < ymin) ymin = e[i].y;
      if (i == 0 || e[i].y > ymax) ymax = e[i].y;
    }
    const double desvio = FaceInsercao == -1 ? p.y - ymin : FaceInsercao == 1 ? p.y - ymax : 0.0;
    AcGeVector3d v(0.0, desvio, 0.0);
    v.rotateBy(va, AcGeVector3d::kZAxis);
    novo->transformByNoEixo(AcGeMatrix3d::translation(v));
  }

  if (old == nullptr) {
    if (!append(novo)) {
      delete novo;
      return 2;
    }
    novo->close();
    return 0;
  }

  // The old member keeps its links until the hand-over has worked: a failed hand-over leaves
  // it exactly as it was.
  AcArray<AcDbObjectId> ligados;
  old->RelativeObj(ligados);
  // A record that names no layer or linetype keeps the old member's: the new one is never
  // appended, so nothing else gives it the drawing's.
  if (novo->layerId().isNull()) novo->setLayer(old->layerId());
  if (novo->linetypeId().isNull()) novo->setLinetype(old->linetypeId());
  const Acad::ErrorStatus es = old->handOverTo(novo, true, true);
  if (es != Acad::eObjectToBeDeleted) {
    delete novo;
    return es;
  }
  // The id now names the new member: the old one's links go through it.
  novo->setRelativeObj(&ligados);
  novo->UnLinkMeObj();
  delete old;
  novo->close();
  return 0;
}
