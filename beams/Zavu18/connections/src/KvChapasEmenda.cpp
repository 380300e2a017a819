// Type 3 on the beam's elevation and in its view from below: the splice plate bolted to the fin
// plate and bolted (or welded) to the beam's web, with its holes, bolt lines, callouts, notes,
// weld symbol, mark, row and bolts.
#include <cmath>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvLeaders.h"
#include "Zavu18/connections/KvAletaEmenda.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "shared/KvSoldaSimbolo.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeVector2d.h"

namespace {

constexpr double kPi = 3.141592653589793;

double dimscale() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return kvAdjustDimScale(db != nullptr ? db->dimscale() : 1.0);
}

// A bolt group's note: height 25, colour 4, the text as the description gives it.
void nota(const std::wstring& conteudo, const AcGePoint3d& onde) {
  auto* m = new AcDbMText();
  m->setTextHeight(25);
  m->setContents(conteudo.c_str());
  m->setLocation(onde);
  m->setColorIndex(4);
  AddSheetEntity(m);
}

// The bolt line from a to b, and at 10 below its upper end the callout 100 to one side and the
// note beyond it.
void grupo(const AcGePoint3d& a, const AcGePoint3d& b, int lado, const std::wstring& chamada,
           const std::wstring& conteudo) {
  AddLinkedAxis(nullptr, a, b);
  const AcGePoint3d P = b - AcGeVector3d(0, 10, 0);
  AddLinkedLeader(nullptr, P, P + AcGeVector3d(100.0 * lado, 0, 0), chamada.c_str());
  nota(conteudo, AcGePoint3d(lado > 0 ? P.x + 180 : P.x - 320, P.y - 10, P.z));
}

// The drawer of either end; fimB mirrors it and adds D to what the driver does not move.
void emenda(resbuf* E, KvObject* beam, resbuf* G, resbuf* F, double& y, AcDbObjectId& plate,
            double& aOut, const AcGeVector3d& D, int flags, AcGePoint3dArray& bolts, bool fimB) {
  plate = AcDbObjectId::kNull;
  const KvEmenda s = SplicePlateSizes(E);
  aOut = s.a;
  const int kind = Inteiro(G, 26);
  double m = 0;
  if (beam == nullptr || !WebBoltTerm(F, kind, m)) return;
  AcGePoint3d LT, LB, RT, RB;
  beam->GetLimitPointsOfFaces(LT, LB, RT, RB);
  const double H = TextoReal(F, 2);
  const double x0 = fimB ? RB.x - s.a : LB.x - s.b;
  const double y0 = TextoInteiro(G, 8) == 1
                        ? LB.y + (H - s.Hp) / 2
                        : LT.y - Inteiro(G, 9) - s.Hp + (s.soldada ? s.eB : s.eA);
  AcDbObjectId id;
  MakePlate(AcGePoint3d(x0, y0, 0), s.t, s.W, s.Hp, fimB ? KvObject::Esquerda : KvObject::Direita,
            id, L"VISTA-CHAPA", 0);
  if (id.isNull()) return;
  plate = id;

  // A plate that cannot be opened again gets nothing drawn from its corners.
  KvObject* chapa = nullptr;
  if (acdbOpenObject(chapa, id, AcDb::kForRead) != Acad::eOk || chapa == nullptr) return;
  AcGePoint3d pLT, pLB, pRT, pRB;
  chapa->GetLimitPointsOfFaces(pLT, pLB, pRT, pRB);
  const double peso = chapa->getPeso(), area = chapa->getAreaPintura();
  chapa->close();
  const double mid = (pLT.y - pLB.y) / 2 + pLB.y;
  const AcGeVector3d v = fimB ? D : AcGeVector3d(0, 0, 0);
  const double tws = TextoReal(E, 3);
  const int k = Inteiro(G, 6);

  if (s.soldada) {
    AcGeIntArray opcoes;
    opcoes.append(kSoldaContorno);
    const AcGePoint3d P = fimB ? AcGePoint3d(pLB.x, pLB.y + s.Hp / 2, pLB.z) + v
                               : AcGePoint3d(pRB.x, pRB.y + s.Hp / 2, pRB.z);
    DrawWeldSymbol(P, FinWeldSize(tws, s.t), dimscale(), nullptr, opcoes, fimB ? -1 : 1);
  }

  // Holes need the plate for write (not on a locked layer); what is drawn beside it does not.
  y = (s.nB / (s.cB + 1) - 1) * s.pB / 2 + mid;
  const AcGeVector2d atraves(3 * s.t, 0);
  if (acdbOpenObject(chapa, id, AcDb::kForWrite) == Acad::eOk && chapa != nullptr) {
    double yf = y;
    for (int i = 0; i < s.filasB(); ++i) {
      chapa->FurarSecao(AcGePoint3d(pLB.x - s.t, yf, s.eB), atraves, k + s.dB, 0, 0, 0, 0, 0);
      if (s.cB == 1)
        chapa->FurarSecao(AcGePoint3d(pLB.x - s.t, yf, s.eB + s.pB), atraves, k + s.dB, 0, 0, 0, 0,
                          0);
      yf -= s.pB;
    }
    chapa->close();
  }

  const double xB = fimB ? pRT.x - s.eB : pLT.x + s.eB;
  grupo(AcGePoint3d(xB, mid, 0) + v, AcGePoint3d(xB, pLT.y + 20, 0) + v, fimB ? 1 : -1,
        TextoDoItem(E, 31) + L" paraf. %%c" + TextoDoItem(E, 30), TextoDoItem(E, 20));

  const bool lista = flags % 2 != 0;
  if (!s.soldada) {
    if (acdbOpenObject(chapa, id, AcDb::kForWrite) == Acad::eOk && chapa != nullptr) {
      double Wp = s.W;
      if (!fimB) chapa->Comprimento(Wp);
      double ya = (s.nA / (s.cA + 1) - 1) * s.pA / 2 + mid;
      const double z = Wp - s.eA - (fimB ? 0 : (1 - s.oA) * s.pA);
      const double z2 = fimB ? z - s.pA : z + s.pA;
      for (int i = 0; i < s.filasA(); ++i) {
        chapa->FurarSecao(AcGePoint3d(pLB.x - s.t, ya, z), atraves, k + s.dA, 0, 0, 0, 0, 0);
        if (s.cA == 1)
          chapa->FurarSecao(AcGePoint3d(pLB.x - s.t, ya, z2), atraves, k + s.dA, 0, 0, 0, 0, 0);
        ya -= s.pA;
      }
      chapa->close();
    }
    const double xA = fimB ? pLT.x + s.eA : pRT.x - s.eA;
    grupo(AcGePoint3d(xA, (pRT.y - pRB.y) / 2 + pRB.y, 0) + v, AcGePoint3d(xA, pLT.y + 20, 0) + v,
          fimB ? -1 : 1, TextoDoItem(E, 27) + L" paraf. %%c" + TextoDoItem(E, 26),
          TextoDoItem(E, 19));
    if (lista) {
      const double dA = TextoReal(E, 26);
      const double l = fimB ? SpliceBoltLengthB(s.t, dA) : SpliceBoltLengthA(s.t, dA, m);
      MergeBoltRow(bolts, AcGePoint3d(TextoReal(E, 27), dA, l));
    }
  }

  // With one sub-list for both ends the end-A row stands for both.
  const bool repete = TextoInteiro(F, 6) % 2 == 0;
  if (lista && (!fimB || !repete)) {
    wchar_t marca[64] = L"";
    if (KvArxGetNextMarca(marca) != 0) {
      const AcGePoint3d de = fimB ? pRB + v : pLB;
      AcDbObjectId marcaId;
      KvArxAddMarca(de, de + AcGeVector3d(fimB ? 100 : -100, -150, 0), marca, marcaId);
      int q = TextoInteiro(G, 13) == 1 ? 2 : 1;
      if (!fimB && repete) q *= 2;
      const std::wstring dimensoes = RealComoTexto(s.t, 2) + L"x" + RealComoTexto(s.Hp, 2);
      Linha row(marca, q, L"Ch", dimensoes.c_str(), L"ACO", s.W, peso, q * peso, q * area, L"obs");
      AcDbSoftPointerId ponteiro(marcaId);
      if (!marcaId.isNull()) row.AddObjId(ponteiro);
      KvArxAddToLista(row);
    }
  }
  if (lista) {
    const double dB = TextoReal(E, 30);
    const double l = fimB ? SpliceBoltLengthB(s.t, dB) : SpliceBoltLengthA(s.t, dB, m);
    MergeBoltRow(bolts, AcGePoint3d(TextoReal(E, 31), dB, l));
  }
}

// The web thickness of the second view by kind, and the gap of the two folded U.
bool almaDaVista(KvObject* v, int kind, double& m0, double& c0) {
  m0 = c0 = 0;
  switch (kind) {
    case 1:
      if (auto* o = KvISoldado::cast(v)) return o->tw(m0) == Acad::eOk;
      return false;
    case 2:
      if (auto* o = KvUDobrado::cast(v)) return o->espessura(m0) == Acad::eOk;
      return false;
    case 5:
    case 6:
      if (auto* o = KvIDobrado::cast(v))
        return o->espessura(m0) == Acad::eOk && o->gap(c0) == Acad::eOk;
      return false;
    case 7:
      if (auto* o = KvULaminado::cast(v)) return o->Espessura(m0) == Acad::eOk;
      return false;
    case 8:
    case 9:
      if (auto* o = KvILaminadoUSA::cast(v)) return o->Espessura(m0) == Acad::eOk;
      return false;
    default:
      return false;
  }
}

// The splice plates against the web in the view from below, linked to the elevation's plate.
void planta(AcDbObjectId plate, AcDbObjectId view2, resbuf* G, double a, resbuf* F, bool fimB,
            AcDbObjectIdArray* ids) {
  const int kind = Inteiro(G, 26);
  KvObject* v = nullptr;
  if (plate.isNull() || view2.isNull() || acdbOpenObject(v, view2, AcDb::kForRead) != Acad::eOk ||
      v == nullptr)
    return;
  AcGePoint3d S0, S1, S2, S3;
  v->GetLimitPointsOfFaces(S0, S1, S2, S3);
  double m0 = 0, c0 = 0;
  const bool conhecida = almaDaVista(v, kind, m0, c0);
  v->close();
  // The boxes have no web face to put the plate on.
  if (!conhecida) return;

  KvChapa* c = nullptr;
  if (acdbOpenObject(c, plate, AcDb::kForRead) != Acad::eOk || c == nullptr) return;
  double t = 0, Wp = 0, Hp = 0;
  c->espessura(t);
  c->Comprimento(Wp);
  Hp = c->largura();
  c->close();

  // End B's plates stand at the second view's right end, as end A's stand at its left.
  const double x = fimB ? S3.x - a : S1.x + a;
  const double sm = (S0.y - S1.y) / 2 + S1.y;
  const int alfa = Inteiro(F, 22);
  double y = 0, y2 = 0;
  if (kind == 2 || kind == 7) {
    y = alfa == 180 ? S0.y - m0 - t / 2 : S1.y + m0 + t / 2;
    y2 = alfa == 180 ? y + t + m0 : y - (t + m0);
  } else if (kind == 5 || kind == 6) {
    y = sm + m0 + c0 / 2 + t / 2;
    y2 = y - (2 * m0 + t + c0);
  } else {
    y = sm + (m0 + t) / 2;
    y2 = y - (t + m0);
  }
  auto faz = [&](double yy) {
    AcDbObjectId id;
    MakePlate(AcGePoint3d(x, yy, 0), t, Wp, Hp, KvObject::Inferior, id, L"VISTA-CHAPA",
              fimB ? 0 : kPi);
    KvObject* o = nullptr;
    if (id.isNull() || acdbOpenObject(o, id, AcDb::kForWrite) != Acad::eOk || o == nullptr) return;
    o->setObjectType(KvObject::ObjetoVista);
    AcDbObjectId alvo = plate;
    o->LinkObj(alvo);
    o->close();
    if (ids != nullptr) ids->append(id);
  };
  faz(y);
  if (TextoInteiro(G, 13) == 1) faz(y2);
}

}  // namespace

void DrawSplicePlateEndA(resbuf* E, KvObject* beam, resbuf* G, resbuf* F, double& y,
                         AcDbObjectId& plate, double& a, int flags, AcGePoint3dArray& bolts) {
  emenda(E, beam, G, F, y, plate, a, AcGeVector3d(0, 0, 0), flags, bolts, false);
}

void DrawSplicePlateEndB(resbuf* E, KvObject* beam, resbuf* G, resbuf* F, double& y,
                         AcDbObjectId& plate, double& a, AcGeVector3d D, int flags,
                         AcGePoint3dArray& bolts) {
  emenda(E, beam, G, F, y, plate, a, D, flags, bolts, true);
}

void DrawSplicePlatesPlanEndA(AcDbObjectId plate, AcDbObjectId view2, resbuf* G, double a,
                              resbuf* F) {
  planta(plate, view2, G, a, F, false, nullptr);
}

void DrawSplicePlatesPlanEndB(AcDbObjectId plate, AcDbObjectId view2, resbuf* G, double a,
                              AcDbObjectIdArray& ids, resbuf* F) {
  planta(plate, view2, G, a, F, true, &ids);
}
