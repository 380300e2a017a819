// The connection detail: its places relative to the point O, the shortened beam and column
// copies, the plate and stiffener views, and the bolt axes of the plate alone.
#include "ApoiosDlg18/detail/Detalhe.h"

#include <algorithm>
#include <cmath>

#include "ApoiosDlg18/dimensions/KvCotas.h"
#include "ApoiosDlg18/member/ApoiosMember.h"
#include "ApoiosDlg18/member/CPerfis.h"
#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "ApoiosDlg18/plate/CChapa.h"
#include "ApoiosDlg18/settings/DlgCfgApoio2.h"
#include "ApoiosDlg18/stiffener/CNervura.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "common/members/KvConnGeometry.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "ed/Prompts.h"

using apoios::kPi;
using apoios::kTol;

namespace {

// The detail is laid out from one picked point: fixed offsets give the place of each view, and the
// vector d then carries the plate from the beam's insertion point to its position along the beam.
// Beam copies are inserted first and cut to length, which also corrects d, so the plate, column
// and stiffener views that use d have to come afterwards. The plate drawn alone is kept by id,
// because its bolt axes are worked out from the holes of that drawn entity.
const AcGeVector3d kX(1.0, 0.0, 0.0);

AcGeVector3d em(double x, double y) { return AcGeVector3d(x, y, 0.0); }

void camadaEixo(AcDbEntity* e) {
  wchar_t nome[] = L"EIXO";
  e->setLayer(KvLayerToUsr(nome));
}

void linhaEixo(const AcGePoint3d& de, const AcGePoint3d& ate) {
  auto* l = new AcDbLine(de, ate);
  camadaEixo(l);
  // An entity that was not appended still belongs to the caller, hence the delete on failure.
  if (append(l))
    l->close();
  else
    delete l;
}

void cota(const AcDbObjectId& id, const wchar_t* estilo) {
  if (id.isNull()) return;
  KvCotas cotas;
  cotas.setEstilo(estilo);
  cotas.AdicionaObjetos(id, AcDbObjectId::kNull);
  cotas.Desenha();
}

// A beam may be modelled in either direction, so the left end of a copy can be its axis start or
// its axis end; the cuts below need to know which.
bool fimADireita(const AcDbObjectId& copia) {
  return GetBarEndPoint(copia).x > GetBarStartPoint(copia).x;
}

bool iguais(const CNervura& a, const CNervura& b) {
  return a.getLargura() == b.getLargura() && a.getEspessura() == b.getEspessura() &&
         a.getComprimento() == b.getComprimento();
}

// The stiffeners in the top view, in the elevation under the beam and in the section at O.
void nervuras(CNervura& n1, CNervura& n2, const CChapa& chapa, double passo, const AcGePoint3d& O,
              const AcGePoint3d& G, const AcGePoint3d& S, double hb) {
  const double L = chapa.getLargura(), W = chapa.getComprimento();
  const int linhas = chapa.getNumFuros() / 2;
  // Intermediate stiffeners stand between the bolt rows, one fewer than the rows, and a1 is the
  // equal margin left on both sides of the group. With L 220, three rows 60 apart and thickness 8,
  // a1 is 76 and x becomes -34 and 26, so the stiffeners centre on -30 and 30, midway between rows
  // at -60, 0 and 60. With a single row the loop does not run.
  const double a1 = (L - passo * (linhas - 2) - n1.getEspessura()) / 2.0;
  for (int j = 0; j <= linhas - 2; ++j) {
    const double x = -L / 2.0 + passo * j + a1;
    n1.Insere(G + em(x, -W / 2.0), KvObject::Superior, kPi / 2.0, 8);
    n2.Insere(G + em(x, W / 2.0), KvObject::Superior, -kPi / 2.0, 6);
    n1.Insere(S + em(x, 0.0), KvObject::Secao, kPi / 2.0, 8);
  }
  const double f1 = n1.m_folga;
  n1.Insere(S + em(-L / 2.0 + f1, 0.0), KvObject::Secao, kPi / 2.0, 8);
  n1.Insere(S + em(L / 2.0 - f1, 0.0), KvObject::Secao, kPi / 2.0, 7);
  n1.Insere(G + em(-L / 2.0 + f1, -W / 2.0), KvObject::Superior, kPi / 2.0, 8);
  n1.Insere(G + em(L / 2.0 - f1, -W / 2.0), KvObject::Superior, kPi / 2.0, 7);
  n2.Insere(G + em(-L / 2.0 + f1, W / 2.0), KvObject::Superior, -kPi / 2.0, 6);
  n2.Insere(G + em(L / 2.0 - f1, W / 2.0), KvObject::Superior, -kPi / 2.0, 5);
  n1.Insere(O + em(-W / 2.0, -hb / 2.0), KvObject::Direita, 0.0, 8);
  n2.Insere(O + em(W / 2.0, -hb / 2.0), KvObject::Esquerda, 0.0, 7);
}

}  // namespace

int DesenhaDetalhe(const wchar_t* estilo, CViga_Pilar* par, CChapa* chapa, CNervura* nervura1,
                   CNervura* nervura2, double passo) {
  if (par == nullptr || chapa == nullptr) return 0;
  ads_point pt;
  if (acedGetPoint(nullptr, L"\nIndique o ponto de insercao do Detalhamento:", pt) != RTNORM)
    return 0;
  const AcGePoint3d O(pt[X], pt[Y], 0.0);
  const AcGePoint3d P1 = O + em(800, 0), P2 = O + em(800, 700), P3 = O + em(800, -1300),
                    P4 = O + em(2300, 0), P5 = O + em(3000, 0);
  const double L = chapa->getLargura(), t = chapa->getEspessura();

  const CPerfis viga(par->getIdViga());
  const double hb = viga.AlturaVista();
  const AcGePoint3d insercao = par->getPontoInsercao();
  // Turning by minus the beam's angle puts the offset in the beam's own axes; the part across the
  // beam is dropped, since the views place the plate only along it.
  AcGeVector3d d = apoios::girado(par->PontoEsquerdoViga() - insercao, -par->AnguloViga());
  d.y = 0.0;
  const double lEsq = d.x - L / 2.0;
  const double m = std::max(L, viga.ProfundidadeVista());
  double comp = viga.ComprimentoEixo();

  // The beam is shortened where it reaches far beyond the plate: on the left when it passes
  // 1.5 m, on the right already past m.
  AcDbObjectId topo, elevacao;
  if (1.5 * m < lEsq) {
    // C is what has to go so that exactly m remains beyond the plate. For a 4000 beam with the
    // plate of 200 at its middle and m 200, d.x is 2000, lEsq 1900 and C 1700. The copies are
    // inserted 1700 further left so that the break lands on P1 and P2, and d.x drops to 300.
    const double C = lEsq - m;
    d.x -= C;
    topo = par->InsereCopiaViga(1, P2 - C * kX, 9);
    elevacao = par->InsereCopiaViga(3, P1 - C * kX, 9);
    for (const AcDbObjectId& copia : {topo, elevacao}) {
      if (fimADireita(copia))
        CortaPontaMembro(copia, C, 1);
      else
        CortaPontaMembro(copia, comp - C, 0);
    }
    // The right-hand cut is measured on the copies as already shortened: in the same example 4000
    // becomes 2300, and cutting another 1700 leaves 600.
    comp -= C;
  } else {
    topo = par->InsereCopiaViga(1, P2, 9);
    elevacao = par->InsereCopiaViga(3, P1, 9);
  }
  AcGeVector3d e = apoios::girado(insercao - par->PontoDireitoViga(), -par->AnguloViga());
  e.y = 0.0;
  const double lDir = e.x - L / 2.0;
  if (m < lDir) {
    const double C = lDir - m;
    const bool direita = fimADireita(elevacao);
    for (const AcDbObjectId& copia : {topo, elevacao}) {
      if (direita)
        CortaPontaMembro(copia, comp - C, 0);
      else
        CortaPontaMembro(copia, C, 1);
    }
  }

  chapa->InsereVista(KvObject::Superior, P2 + d, 9, 0);
  chapa->InsereVista(KvObject::Secao, P1 + d - em(0, hb / 2.0), 9, 1);
  const AcDbObjectId sozinha = chapa->InsereVista(KvObject::Superior, P4, 9, 0);
  cota(sozinha, estilo);

  const AcDbObjectId idPilar = par->getIdPilar();
  if (!idPilar.isNull()) {
    const CPerfis pilar(idPilar);
    chapa->InsereVista(KvObject::Superior, P3 + d, 9, 0);
    par->InsereCopiaPilar(0, P3 + d, 9);
    // Below the beam the section stacks this plate, the column's plate and then the column. With
    // hb 400 and t 16 their upper faces lie 200, 216 and 232 under the beam axis, which is why the
    // column drops by 2t and its plate, drawn further down, by t.
    const AcDbObjectId elevPilar = par->InsereCopiaPilar(3, P1 + d - em(0, 2.0 * t + hb / 2.0), 9);
    // Which end to keep is read from the column in the model, not from its copy.
    const double h = 1.5 * pilar.AlturaVista();
    // The end nearer the insertion point is the one at the plate. If that is the axis end, the
    // start side goes and the last h stays; otherwise the first h stays. A 3000 column with h 450
    // is cut at 2550 or at 450.
    if (pilar.InicioEixo().distanceTo(insercao) > pilar.FimEixo().distanceTo(insercao))
      CortaPontaMembro(elevPilar, pilar.ComprimentoEixo() - h, 1);
    else
      CortaPontaMembro(elevPilar, h, 0);
    chapa->InsereVista(KvObject::Secao, P1 + d - em(0, t + hb / 2.0), 9, 1);
  }

  par->InsereCopiaViga(0, O, 9);
  chapa->InsereVista(KvObject::Esquerda, O - em(0, hb / 2.0), 9, 0);

  if (nervura1 != nullptr && nervura2 != nullptr) {
    nervuras(*nervura1, *nervura2, *chapa, passo, O, P2 + d, P1 + d - em(0, hb / 2.0), hb);
    cota(nervura1->Insere(P5, KvObject::Direita, 0.0, 9), estilo);
    // Two stiffeners of identical width, thickness and length share one dimensioned view; a
    // differing second one gets its own 700 higher.
    if (!iguais(*nervura1, *nervura2))
      cota(nervura2->Insere(P5 + em(0, 700), KvObject::Direita, 0.0, 9), estilo);
  }
  DesenhaEixosFuros(sozinha, estilo);
  return 1;
}

void DesenhaEixosFuros(AcDbObjectId chapa, const wchar_t* estilo) {
  const double k = DlgCfgApoio2::EscalaCotaEstilo(estilo);
  AcGePoint3dArray H = CentrosFurosObjeto(chapa);
  AcGePoint3d A0, B0, A1, B1;
  if (!ExtremosDirecao(0, H, A0, B0) || !ExtremosDirecao(1, H, A1, B1)) return;
  linhaEixo(B0, B1);
  linhaEixo(A0, A1);
  AcGePoint3d inferior, superior;
  LimitesFaces(chapa, inferior, superior);
  // v lifts an upper hole centre to 12k above the plate's top edge. With upper holes at y 140 and
  // the edge at 200 it is 60 + 12k. One vector serves every row, so it relies on the upper holes
  // sharing the y of B0.
  const AcGeVector3d v(0.0, superior.y - B0.y + 12.0 * k, superior.z - B0.z);
  const AcDbObjectId estiloGuia = DlgCfgApoio2::IdEstiloCotaFilho(estilo);
  const AcGeVector3d abaixo(0.0, 2.0 * k, 0.0);
  // The origin marks that no axis has been drawn yet, so the first pair gets no leader.
  AcGePoint3d anterior = AcGePoint3d::kOrigin;
  while (H.length() > 1) {
    bool par = false;
    for (int i = 1; i < H.length(); ++i) {
      if (std::fabs(H[0].x - H[i].x) >= kTol) continue;
      const bool troca = H[i].y < H[0].y;
      const AcGePoint3d lo = troca ? H[i] : H[0], up = troca ? H[0] : H[i];
      linhaEixo(lo, up + v);
      if (anterior != AcGePoint3d::kOrigin) {
        auto* guia = new AcDbLeader;
        // Both vertices sit 2k below the axis tops, so the leader runs 10k above the plate.
        guia->appendVertex(up + v - abaixo);
        guia->appendVertex(anterior + v - abaixo);
        guia->setDimensionStyle(estiloGuia);
        if (append(guia))
          guia->close();
        else
          delete guia;
      }
      anterior = up;
      // The higher index goes first, since removing 0 would shift i. The scan then carries on from
      // i + 1 with a new first point, which may miss partners at lower indices; par being set
      // keeps that point for a fresh pass instead of dropping it.
      H.removeAt(i);
      H.removeAt(0);
      par = true;
    }
    // A pass without a pair compared the first point with every other one: it has no
    // partner in its row (a plate drawn turned, an odd hole) and is dropped.
    if (!par) H.removeAt(0);
  }
}

int CortaPontaMembro(AcDbObjectId id, double dist, int ladoInicio) {
  {
    // The inner block ends this read opening before the same entity is opened for write further
    // down.
    apoios::Aberto<> m(id, AcDb::kForRead);
    if (!m || m->isKindOf(KvChapa::desc())) return 0;
  }
  CPerfis perfil(id);
  if (perfil.getTipo() == 0) return 0;
  const double hs = perfil.AlturaVista(), comp = perfil.ComprimentoEixo(), a = perfil.AnguloEixo(0);
  // Equal length counts as too short: a 1000 member cut at 1000 stays whole.
  if (comp <= dist) return 0;
  const AcGeVector3d u = apoios::girado(em(hs / 4.0, 0.0), a + kPi / 2.0);
  const AcGeVector3d w = apoios::girado(em(hs / 8.0, 0.0), a);
  const AcGePoint3d inicio = perfil.InicioEixo(), fim = perfil.FimEixo();
  const AcGePoint3d B = inicio + apoios::girado(em(dist, 0.0), a);
  // The break line spans the full height, leaning an eighth of it to each side of B. For a height
  // of 400 it runs from 200 across and 50 back to 200 across the other way and 50 forward, so a
  // cut at 300 leaves material from 250.
  AcGePoint3d p1 = B + 2.0 * u - w, p2 = B - 2.0 * u + w;
  // The axis end on the side to be taken away tells the cut which part to remove.
  AcGePoint3d lado = ladoInicio ? inicio : fim;
  apoios::Aberto<> m(id, AcDb::kForWrite);
  if (!m) return 0;
  m->Corte(p1, p2, lado, 1, 1);
  return 1;
}
