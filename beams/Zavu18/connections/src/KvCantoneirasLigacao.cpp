// Cleat angles on the beam elevation: the angle of each end, drilled through a temporary
// section copy, its weld symbol, bolt leader, note, mark, row and bolts.
#include "Zavu18/connections/KvCantoneirasLigacao.h"

#include <cmath>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvLeaders.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "Zavu18/helpers/KvSoldaSimbolo.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool canal(int kind) { return kind == 2 || kind == 7; }

std::wstring rtos(double v, int decimais) {
  wchar_t texto[64] = L"";
  acdbRToS(v, 2, decimais, texto, 64);
  return texto;
}

std::wstring texto(resbuf* l, int n) {
  const wchar_t* t = nullptr;
  return LerTexto(l, n, t) ? std::wstring(t) : std::wstring();
}

// The gauges of beam data item 5: a list of integers, or two or three numbers passed as a point.
std::vector<int> gabaritos(resbuf* G) {
  std::vector<int> g;
  if (resbuf* l = Lista(G, 5)) {
    int v = 0;
    for (int i = 0; LerInteiro(l, i, v); ++i) g.push_back(v);
    if (!g.empty()) return g;
  }
  std::vector<double> reais;
  if (LerReais(G, 5, reais))
    for (double r : reais) g.push_back(static_cast<int>(r));
  return g;
}

double dimscale() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return kvAdjustDimScale(db != nullptr ? db->dimscale() : 1.0);
}

struct Cantoneira {
  int na = 2;    // angles per end
  int r = 0;     // bolt rows per angle
  int furo = 0;  // hole diameter
  bool temGabarito = false;
  double g = 0;  // distance of the hole line from the heel
  KvObject::KvVistas vista = KvObject::Direita;
};

Cantoneira dados(resbuf* E, resbuf* G, resbuf* F) {
  Cantoneira c;
  const int kind = Inteiro(G, 26);
  c.na = canal(kind) ? 1 : 2;
  c.r = TextoInteiro(E, 5) / c.na;
  c.furo = Inteiro(G, 6) + TextoInteiro(E, 6);
  if (canal(kind) && Inteiro(F, 22) == 180) c.vista = KvObject::Esquerda;
  if (TextoInteiro(E, 14) != 1) {
    c.g = TextoReal(E, 38);
    c.temGabarito = true;
    return c;
  }
  if (!LerGabaritoCantoneira(G, Real(E, 9), c.g)) return c;
  c.temGabarito = true;
  return c;
}

bool limites(AcDbObjectId id, AcGePoint3d& P1, AcGePoint3d& P2, AcGePoint3d& P3, AcGePoint3d& P4) {
  KvObject* o = nullptr;
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk || o == nullptr)
    return false;
  o->GetLimitPointsOfFaces(P1, P2, P3, P4);
  o->close();
  return true;
}

// The copy of the angle in section, of its own class; null for any other class.
KvObject* copiaSecao(KvObject* angle) {
  if (angle->isKindOf(KvCantLaminada::desc()))
    return new KvCantLaminada(static_cast<KvCantLaminada*>(angle), KvObject::Secao);
  if (angle->isKindOf(KvCantoneiraDobrada::desc()))
    return new KvCantoneiraDobrada(static_cast<KvCantoneiraDobrada*>(angle), KvObject::Secao);
  return nullptr;
}

// Drills the rows through a section copy linked to the angle, so the holes reach the angle
// too; the copy is unlinked before it is erased, leaving no link to an erased member.
// Weight and painting area of the angle come back.
void fura(AcDbObjectId id, resbuf* E, const Cantoneira& c, double xCanto, bool fimB, double& peso,
          double& area) {
  peso = area = 0;
  KvObject* angle = nullptr;
  if (acdbOpenObject(angle, id, AcDb::kForRead) != Acad::eOk || angle == nullptr) return;
  KvObject* copia = copiaSecao(angle);
  peso = angle->getPeso();
  area = angle->getAreaPintura();
  angle->close();
  if (copia == nullptr) return;
  AcDbObjectId copiaId;
  if (append(copia, copiaId) == 0) {
    delete copia;
    return;
  }
  copia->setObjectType(KvObject::ObjetoVista);
  AcDbObjectId alvo = id;
  copia->LinkObj(alvo);
  AcGePoint3d h;
  copia->StartPoint(h);
  if (fimB) {
    AcGePoint3d S1, S2, S3, S4;
    copia->GetLimitPointsOfFaces(S1, S2, S3, S4);
    xCanto = S1.x;
  }
  if (c.temGabarito) {
    h.x = xCanto + c.g;
    h.z = TextoReal(E, 7);
    for (int i = 0; i < c.r; ++i) {
      copia->FurarSecao(h, AcGeVector2d(0, Real(E, 9)), static_cast<double>(c.furo), 0, 0, 0, 0, 0);
      h.z += TextoReal(E, 8);
    }
  }
  copia->UnLink(copiaId);
  copia->erase();
  copia->close();
}

void nota(resbuf* E, const AcGePoint3d& ultimo, bool fimB) {
  const double a = GetDimGapScaled(nullptr), b = GetDimArrowScaled(nullptr);
  auto* m = new AcDbMText();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db != nullptr) kvSetTextFromDimStyle(db->dimstyle(), m);
  m->setContents(texto(E, 18).c_str());
  m->setLocation(ultimo + AcGeVector3d(fimB ? a + b : -(a + b), -a, 0));
  m->setAttachment(fimB ? AcDbMText::kTopLeft : AcDbMText::kTopRight);
  AddSheetEntity(m);
}

void linha(resbuf* E, double comprimento, const AcGePoint3d& de, const AcGePoint3d& para, int q,
           double peso, double area, double t, double l1, double l2) {
  wchar_t marca[64] = L"";
  if (KvArxGetNextMarca(marca) == 0) return;
  AcDbObjectId marcaId;
  KvArxAddMarca(de, para, marca, marcaId);
  const bool laminada = TextoInteiro(E, 14) == 1;
  const std::wstring dimensoes = laminada ? rtos(l1, 2) + L"x" + rtos(t, 2)
                                          : rtos(l1, 2) + L"x" + rtos(l2, 2) + L"x" + rtos(t, 2);
  Linha row(marca, q, laminada ? L"L lam" : L"L dob", dimensoes.c_str(), L"ACO", comprimento, peso,
            q * peso, q * area, L"obs");
  AcDbSoftPointerId ponteiro(marcaId);
  if (!marcaId.isNull()) row.AddObjId(ponteiro);
  KvArxAddToLista(row);
}

void desenha(resbuf* E, double comprimento, resbuf* G, KvObject* beam, resbuf* F,
             AcDbObjectId& saida, const AcGeVector3d& desloca, int flags, AcGePoint3dArray& bolts,
             bool fimB, bool propria) {
  saida = AcDbObjectId::kNull;
  if (beam == nullptr) return;
  const Cantoneira c = dados(E, G, F);
  AcDbObjectId id;
  double t = 0, l1 = 0, l2 = 0;
  MakeCleatAngle(AcGePoint3d(0, 0, 0), c.vista, E, G, id, t, comprimento, L"VISTA-CHAPA", l1, l2);
  if (id.isNull()) return;
  saida = id;

  AcGePoint3d P1, P2, P3, P4;
  beam->GetLimitPointsOfFaces(P1, P2, P3, P4);
  const double x0 = fimB ? P4.x + Real(G, 7) : P2.x - Real(G, 7);
  double y0 = 0;
  if (TextoInteiro(G, 8) == 1)
    y0 = P2.y + (P1.y - P2.y) / 2 - comprimento / 2;
  else
    y0 = P1.y - Inteiro(G, 9) - TextoReal(E, 7) - (c.r - 1) * TextoReal(E, 8);
  const AcGePoint3d ip(x0, y0, 0);

  KvObject* angle = nullptr;
  if (acdbOpenObject(angle, id, AcDb::kForWrite) != Acad::eOk || angle == nullptr) return;
  AcGePoint3d Q1, Q2, Q3, Q4;
  angle->GetLimitPointsOfFaces(Q1, Q2, Q3, Q4);
  angle->transformBy(AcGeMatrix3d::translation(ip - Q1));
  angle->transformBy(AcGeMatrix3d::rotation(fimB ? -kPi / 2 : kPi / 2, AcGeVector3d::kZAxis, ip));
  angle->GetCorners(Q1, Q2, Q3, Q4);
  angle->close();

  AcGeIntArray opcoes;
  opcoes.append(kSoldaContorno);
  const int tamanho = static_cast<int>(t);
  if (!fimB)
    DrawWeldSymbol(AcGePoint3d(Q4.x, Q4.y + comprimento / 2, 0), tamanho, dimscale(), nullptr,
                   opcoes, 1);
  else if (propria)
    DrawWeldSymbol(AcGePoint3d(Q2.x, Q2.y + comprimento / 2, 0) + desloca, tamanho, dimscale(),
                   nullptr, opcoes, -1);

  double peso = 0, area = 0;
  fura(id, E, c, Q1.x, fimB, peso, area);

  // An angle that cannot be reopened gets no leader, note or mark rather than one at the origin.
  AcGePoint3d R1, R2, R3, R4;
  const bool aberta = limites(id, R1, R2, R3, R4);
  const std::wstring parafusos = texto(E, 5) + L" paraf. %%c" + texto(E, 6);
  if (aberta && (!fimB || propria)) {
    const AcGePoint3d pA = fimB ? R3 + AcGeVector3d(0, -TextoReal(E, 7), 0) + desloca
                                : R1 + AcGeVector3d(0, -TextoReal(E, 7), 0);
    AcGePoint3dArray pts;
    pts.append(pA);
    pts.append(pA + AcGeVector3d(fimB ? 100 : -100, 0, 0));
    AcGePoint3d ondeTexto;
    if (fimB) {
      AcDbObjectIdArray ids;
      CriaLeader(pts, parafusos.c_str(), nullptr, ids, nullptr, ondeTexto);
    } else {
      CriaLeader(pts, parafusos.c_str(), nullptr, nullptr, ondeTexto);
    }
    nota(E, pts[1], fimB);
  }

  if (flags % 2 == 0) return;
  if (aberta && (!fimB || propria)) {
    const bool repete = TextoInteiro(F, 6) % 2 == 0;
    const int q = (!fimB && repete) ? 2 * c.na : c.na;
    const AcGePoint3d de = fimB ? R3 + desloca : Q1;
    const AcGePoint3d para = de + AcGeVector3d(fimB ? 100 : -100, 150, 0);
    linha(E, comprimento, de, para, q, peso, area, t, l1, l2);
  }
  MergeBoltRow(bolts, AcGePoint3d(TextoInteiro(E, 5), TextoInteiro(E, 6),
                                  CleatBoltLength(TextoReal(E, 3), Real(G, 12), TextoReal(E, 6),
                                                  Real(E, 10))));
}

}  // namespace

bool LerGabaritoCantoneira(resbuf* G, double aba, double& gabarito) {
  std::vector<double> abas;
  LerReais(G, 3, abas);
  const std::vector<int> g = gabaritos(G);
  const int chave = static_cast<int>(aba);
  int indice = -1;
  for (size_t j = 0; j < abas.size(); ++j)
    if (static_cast<int>(abas[j]) == chave) indice = static_cast<int>(j);
  if (indice < 0 || indice >= static_cast<int>(g.size())) return false;
  gabarito = g[indice];
  return true;
}

double CleatBoltLength(double t1, double t2, double diameter, double t3) {
  return 10 * (std::floor((t1 + t2 + diameter + t3 + 10) / 10) + 1);
}

void MakeCleatAngle(AcGePoint3d point, KvObject::KvVistas view, resbuf* E, resbuf* G,
                    AcDbObjectId& id, double& thickness, double length, const wchar_t* layer,
                    double& leg1, double& leg2) {
  id = AcDbObjectId::kNull;
  KvObject* angle = nullptr;
  if (TextoInteiro(E, 14) == 1) {
    const double L = Real(E, 9), t = Real(E, 10);
    const double A = L * t + t * (L - t);
    angle =
        new KvCantLaminada(point, view, L, L, t, L / 3, 2 * L / 3, t, 0, 0, length, A * 0.00785, A);
    thickness = t;
    leg1 = leg2 = L;
  } else {
    const double a1 = TextoReal(E, 15), a2 = TextoReal(E, 16), t = TextoReal(E, 17);
    angle = new KvCantoneiraDobrada(point, view, a2, a1, t, t, kPi / 2, length, 0, 0, 0);
    thickness = t;
    leg1 = a1;
    leg2 = a2;
  }
  if (append(angle, id) == 0) {
    delete angle;
    id = AcDbObjectId::kNull;
    return;
  }
  angle->close();
  KvObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForWrite) != Acad::eOk || o == nullptr) return;
  o->hideEixo();
  o->setObjectType(KvObject::ObjetoVista);
  SetUsrLayer(o, layer);
  o->close();
}

void DrawCleatAnglesEndA(resbuf* E, double g1, resbuf* G, KvObject* beam, resbuf* F,
                         AcDbObjectId& a, int flags, AcGePoint3dArray& bolts) {
  desenha(E, g1, G, beam, F, a, AcGeVector3d(0, 0, 0), flags, bolts, false, true);
}

void DrawCleatAnglesEndB(resbuf* E, double g2, resbuf* G, KvObject* beam, resbuf* F,
                         AcDbObjectId& b, AcGeVector3d offset, int flags, AcGePoint3dArray& bolts,
                         int own) {
  desenha(E, g2, G, beam, F, b, offset, flags, bolts, true, own == 1);
}
