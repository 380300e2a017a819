// Cleat angles on the beam elevation: the angle of each end, drilled through a temporary
// section copy, its weld symbol, bolt leader, note, mark, row and bolts.
#include "Zavu18/connections/KvCantoneirasLigacao.h"

#include <cmath>
#include <functional>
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
#include "shared/KvSoldaSimbolo.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/utils/KvFormat.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A channel has one flat web face to bolt to, so these kinds get a single angle per end where the
// others get a pair.
bool canal(int kind) { return kind == 2 || kind == 7; }

constexpr auto rtos = &RealComoTexto;

constexpr auto texto = &TextoDoItem;

// The gauges of beam data item 5: a list of integers, or two or three numbers passed as a point.
std::vector<int> gabaritos(resbuf* G) {
  std::vector<int> g;
  // The list form is tried first and reading stops at the first item that is not an integer. An
  // empty result falls through to the point form below, and if that fails too the empty vector
  // makes the gauge lookup return false.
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

// Falls back to a scale of 1 when there is no working database, so symbols can still be sized.
double dimscale() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return kvAdjustDimScale(db != nullptr ? db->dimscale() : 1.0);
}

// Worked out once per call from the lists, so that elevation, plan, section and detail agree on
// rows, holes and gauge. When temGabarito is false the angle is still drawn but gets no holes.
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
  // Item 5 counts the bolts of the whole connection and each bolt passes through both angles of a
  // pair in the section, so the count is divided by the angles: 6 bolts over 2 angles give 3 rows.
  // The division is an integer one.
  c.r = TextoInteiro(E, 5) / c.na;
  c.furo = Inteiro(G, 6) + TextoInteiro(E, 6);
  if (canal(kind) && Inteiro(F, 22) == 180) c.vista = KvObject::Esquerda;
  // Cold-formed angles carry their gauge in item 38. Rolled ones have to look it up by leg, and
  // that lookup can fail.
  if (TextoInteiro(E, 14) != 1) {
    c.g = TextoReal(E, 38);
    c.temGabarito = true;
    return c;
  }
  if (!LerGabaritoCantoneira(G, Real(E, 9), c.g)) return c;
  c.temGabarito = true;
  return c;
}

// The entity is closed again before returning, so callers may open it for write right after. On
// false the four points are not touched.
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
  // Cleared before the first early return, so the caller has defined values for the list row
  // whatever happens below.
  peso = area = 0;
  KvObject* angle = nullptr;
  if (acdbOpenObject(angle, id, AcDb::kForRead) != Acad::eOk || angle == nullptr) return;
  KvObject* copia = copiaSecao(angle);
  // Read before any hole is drilled, so the listed weight and area are those of the undrilled
  // angle.
  peso = angle->getPeso();
  area = angle->getAreaPintura();
  angle->close();
  if (copia == nullptr) return;
  AcDbObjectId copiaId;
  // A refused entity does not belong to the database and has to be deleted here.
  if (append(copia, copiaId) == 0) {
    delete copia;
    return;
  }
  copia->setObjectType(KvObject::ObjetoVista);
  AcDbObjectId alvo = id;
  copia->LinkObj(alvo);
  AcGePoint3d h;
  copia->StartPoint(h);
  // At end B the value passed in is not used: the angle was turned the other way, so the heel is
  // taken from the section copy's own corner.
  if (fimB) {
    AcGePoint3d S1, S2, S3, S4;
    copia->GetLimitPointsOfFaces(S1, S2, S3, S4);
    xCanto = S1.x;
  }
  if (c.temGabarito) {
    h.x = xCanto + c.g;
    // In the section copy z runs along the angle's length. The first row is at the edge distance
    // and the next ones a pitch apart: edge 40, pitch 75 and 3 rows drill at 40, 115 and 190.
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

// The note starts one arrow plus one gap beyond the leader's end and grows away from the beam,
// hence the top right attachment at end A and the top left one at end B.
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
  // Without a next mark neither the mark nor the list row is made, so no row is left unmarked.
  if (KvArxGetNextMarca(marca) == 0) return;
  AcDbObjectId marcaId;
  KvArxAddMarca(de, para, marca, marcaId);
  const bool laminada = TextoInteiro(E, 14) == 1;
  // A rolled angle has equal legs, so one leg and the thickness describe it; a cold-formed one
  // needs both legs.
  const std::wstring dimensoes = laminada ? rtos(l1, 2) + L"x" + rtos(t, 2)
                                          : rtos(l1, 2) + L"x" + rtos(l2, 2) + L"x" + rtos(t, 2);
  Linha row(marca, q, laminada ? L"L lam" : L"L dob", dimensoes.c_str(), L"ACO", comprimento, peso,
            q * peso, q * area, L"obs");
  // Ties the row to its mark in the drawing; if the mark was not created the row goes in without
  // the pointer.
  AcDbSoftPointerId ponteiro(marcaId);
  if (!marcaId.isNull()) row.AddObjId(ponteiro);
  KvArxAddToLista(row);
}

// Common worker of both elevation drawers. The order matters: the angle is created and closed,
// placed, then drilled, and only afterwards are its corners read again for the leader and mark.
// The list row and the bolts come last, since flags can stop the work before them.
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
  // y0 is the bottom of the angle. Item 8 equal to 1 centres it on the beam; otherwise item 9 is
  // the depth of the top bolt row below the beam's top. With the top at 0, item 9 at 100, edge 40,
  // pitch 75 and 3 rows, y0 is -290 and the rows fall at -250, -175 and -100.
  double y0 = 0;
  if (TextoInteiro(G, 8) == 1)
    y0 = P2.y + (P1.y - P2.y) / 2 - comprimento / 2;
  else
    y0 = P1.y - Inteiro(G, 9) - TextoReal(E, 7) - (c.r - 1) * TextoReal(E, 8);
  // End B turns the other way, which puts the angle's start at its top: it hangs from
  // y0 + length, so that both ends of one connection span the same heights, each row the edge
  // distance from the angle's end as at end A.
  const AcGePoint3d ip(x0, fimB ? y0 + comprimento : y0, 0);

  KvObject* angle = nullptr;
  if (acdbOpenObject(angle, id, AcDb::kForWrite) != Acad::eOk || angle == nullptr) return;
  AcGePoint3d Q1, Q2, Q3, Q4;
  angle->GetLimitPointsOfFaces(Q1, Q2, Q3, Q4);
  // Moving Q1 onto the insertion point first lets the rotation about that same point leave the
  // corner in place.
  angle->transformBy(AcGeMatrix3d::translation(ip - Q1));
  angle->transformBy(AcGeMatrix3d::rotation(fimB ? -kPi / 2 : kPi / 2, AcGeVector3d::kZAxis, ip));
  // Corners are read again after the moves, because the weld symbol, the end A heel position and
  // the mark all start from them.
  angle->GetCorners(Q1, Q2, Q3, Q4);
  // Must be closed before drilling, which opens the same angle again.
  angle->close();

  AcGeIntArray opcoes;
  opcoes.append(kSoldaContorno);
  // The weld size is the whole part of the thickness, so 9.5 gives 9.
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
    // Points at the first bolt row, one edge distance below the upper corner. Only end B adds the
    // offset.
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

  // An even value ends here: the piece and its annotations are drawn, but nothing is listed or
  // counted.
  if (flags % 2 == 0) return;
  if (aberta && (!fimB || propria)) {
    const bool repete = TextoInteiro(F, 6) % 2 == 0;
    // When the profile's item 6 is even, end A's row stands for both ends: a pair of angles is
    // listed as 4, a channel's single angle as 2.
    const int q = (!fimB && repete) ? 2 * c.na : c.na;
    const AcGePoint3d de = fimB ? R3 + desloca : Q1;
    const AcGePoint3d para = de + AcGeVector3d(fimB ? 100 : -100, 150, 0);
    linha(E, comprimento, de, para, q, peso, area, t, l1, l2);
  }
  // Outside the ownership test on purpose of the count: end B's bolts are merged even when its
  // angle has no row of its own. The point carries quantity, diameter and length as x, y and z.
  MergeBoltRow(bolts, AcGePoint3d(TextoInteiro(E, 5), TextoInteiro(E, 6),
                                  CleatBoltLength(TextoReal(E, 3), Real(G, 12), TextoReal(E, 6),
                                                  Real(E, 10))));
}

// Distance from the web reference line to the face the angle lies on; 0 for an unknown kind.
double almaOffset(int kind, resbuf* F) {
  // For the double kinds the offset starts at half the gap between the two profiles: kind 5 with
  // gap 10 and web 5 gives 5 + 5 = 10.
  const double B = TextoReal(F, 3), tw = TextoReal(F, 5), gap = TextoReal(F, 20);
  switch (kind) {
    case 1:
    case 8:
    case 9:
      return tw / 2;
    case 3:
    case 4:
      return gap / 2 + B;
    case 5:
    case 6:
      return gap / 2 + tw;
    // Channels also end here; their callers put the web thickness into the reference point
    // instead.
    default:
      return 0;
  }
}

// A view's angle linked from the elevation angle (the elevation angle is the one that links).
AcDbObjectId anguloVista(const AcGePoint3d& P, KvObject::KvVistas view, resbuf* E, resbuf* G,
                         double comprimento, const wchar_t* camada, AcDbObjectId elevacao,
                         bool daElevacao) {
  AcDbObjectId id;
  double t = 0, l1 = 0, l2 = 0;
  MakeCleatAngle(P, view, E, G, id, t, comprimento, camada, l1, l2);
  if (id.isNull()) return id;
  KvObject* o = nullptr;
  // The direction of the link differs. In plan the elevation angle is opened and links the new
  // one; otherwise the new angle becomes a view object and links itself to the elevation angle, if
  // there is one.
  if (daElevacao) {
    if (!elevacao.isNull() && acdbOpenObject(o, elevacao, AcDb::kForWrite) == Acad::eOk &&
        o != nullptr) {
      o->LinkObj(id);
      o->close();
    }
  } else if (acdbOpenObject(o, id, AcDb::kForWrite) == Acad::eOk && o != nullptr) {
    o->setObjectType(KvObject::ObjetoVista);
    if (!elevacao.isNull()) o->LinkObj(elevacao);
    o->close();
  }
  return id;
}

// Opens the angle for write and hands it to the step; false when it cannot be opened.
bool comAngulo(AcDbObjectId id, const std::function<void(KvObject*)>& passo) {
  // The angle stays open for write while the step runs, so the step must work on the pointer it
  // gets and not open the same id again.
  KvObject* o = nullptr;
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForWrite) != Acad::eOk || o == nullptr)
    return false;
  passo(o);
  o->close();
  return true;
}

void faces(KvObject* o, AcGePoint3d& C1, AcGePoint3d& C2, AcGePoint3d& C3, AcGePoint3d& C4) {
  o->GetLimitPointsOfFaces(C1, C2, C3, C4);
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha) {
  AddLinkedDim(nullptr, a, b, linha);
}

void plano(AcDbObjectId angle, AcDbObjectId view2, resbuf* E, resbuf* G, double comprimento,
           resbuf* F, AcDbObjectId* p1, AcDbObjectId* p2, const AcGeVector3d& desloca, bool fimB,
           bool cotar) {
  // The second view supplies all reference points, so nothing is drawn when it cannot be read.
  AcGePoint3d S1, S2, S3, S4;
  if (!limites(view2, S1, S2, S3, S4)) return;
  const Cantoneira c = dados(E, G, F);
  const int kind = Inteiro(G, 26);
  const bool ch = canal(kind);
  const int rotacao = Inteiro(F, 22);
  const double tw = TextoReal(F, 5), w = almaOffset(kind, F);
  // Reference point on the beam's end edge: the inner web face for a channel, on the side its
  // rotation gives, and the middle of the edge for the other kinds.
  AcGePoint3d b(0, 0, 0);
  if (ch)
    b = fimB ? (rotacao == 0 ? S4 + AcGeVector3d(0, tw, 0) : S3 - AcGeVector3d(0, tw, 0))
             : (rotacao == 0 ? S2 + AcGeVector3d(0, tw, 0) : S1 - AcGeVector3d(0, tw, 0));
  else if (kind >= 1 && kind <= 9)
    b = fimB ? AcGePoint3d(S4.x, S4.y + (S3.y - S4.y) / 2, 0)
             : AcGePoint3d(S2.x, S2.y + (S1.y - S2.y) / 2, 0);
  const double x0 = fimB ? S4.x + Real(G, 7) : S2.x - Real(G, 7);
  // A pair runs through both this block and the next one. A channel runs through exactly one,
  // chosen by its rotation.
  if (!ch || rotacao != 180) {
    const AcDbObjectId id =
        anguloVista(b, KvObject::Secao, E, G, comprimento, L"VISTA-CHAPA", angle, true);
    if (p1 != nullptr) *p1 = id;
    // A channel's only angle is also returned as p2, so p2 is filled whichever block drew it.
    if (p2 != nullptr && ch) *p2 = id;
    comAngulo(id, [&](KvObject* o) {
      AcGePoint3d C1, C2, C3, C4;
      o->transformBy(AcGeMatrix3d::rotation(fimB ? -kPi / 2 : kPi / 2, AcGeVector3d::kZAxis, b));
      // The translation is measured from the turned angle, so its corners have to be read between
      // the two moves. The leg's face then lies w away from the reference point: above it at end
      // A, below it at end B.
      faces(o, C1, C2, C3, C4);
      o->transformBy(AcGeMatrix3d::translation(fimB ? AcGeVector3d(x0 - C4.x, b.y - w - C3.y, 0)
                                                    : AcGeVector3d(x0 - C2.x, b.y + w - C2.y, 0)));
    });
  }
  if (!ch || rotacao == 180) {
    const AcDbObjectId id =
        anguloVista(b, KvObject::Secao, E, G, comprimento, L"VISTA-CHAPA", angle, true);
    if (p2 != nullptr) *p2 = id;
    comAngulo(id, [&](KvObject* o) {
      AcGePoint3d C1, C2, C3, C4;
      faces(o, C1, C2, C3, C4);
      // The second angle is the mirror image of the first. At end B the mirror line runs through
      // C1 and C3, and two equal points would define no line, so the mirroring is skipped then.
      if (!fimB || !C1.isEqualTo(C3)) {
        const AcGeLine3d eixo = fimB ? AcGeLine3d(C1, C3) : AcGeLine3d(C2, C1);
        o->transformBy(AcGeMatrix3d::mirroring(eixo));
      }
      o->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, b));
      faces(o, C1, C2, C3, C4);
      o->transformBy(AcGeMatrix3d::translation(fimB ? AcGeVector3d(x0 - C4.x, b.y + w - C4.y, 0)
                                                    : AcGeVector3d(x0 - C2.x, b.y - w - C1.y, 0)));
    });
  }
  if (!cotar) return;
  // Dimensions the distance between the hole lines of the two angles, 2 * (g + w): gauge 45 and
  // offset 4 give 98. A channel has no second line to measure to.
  if (!ch)
    cota(b + AcGeVector3d(0, c.g + w, 0) + desloca, b - AcGeVector3d(0, c.g + w, 0) + desloca,
         b + AcGeVector3d(fimB ? 150 : -150, 0, 0) + desloca);
  if (fimB)
    cota(S4 + desloca, S4 + AcGeVector3d(Real(G, 7), 0, 0) + desloca,
         S4 - AcGeVector3d(0, 150, 0) + desloca);
  else
    cota(S2, S2 - AcGeVector3d(Real(G, 7), 0, 0), S2 - AcGeVector3d(0, 150, 0));
}

}  // namespace

void DrawCleatAnglesPlanEndA(AcDbObjectId angle, AcDbObjectId view2, resbuf* E, resbuf* G,
                             double g1, resbuf* F) {
  plano(angle, view2, E, G, g1, F, nullptr, nullptr, AcGeVector3d(0, 0, 0), false, true);
}

void DrawCleatAnglesPlanEndB(AcDbObjectId angle, AcDbObjectId view2, resbuf* E, resbuf* G,
                             double g2, resbuf* F, AcDbObjectId& p1, AcDbObjectId& p2,
                             AcGeVector3d offset, int own) {
  // Cleared here because the worker can return before it sets them, and a channel may leave p1
  // unset.
  p1 = p2 = AcDbObjectId::kNull;
  plano(angle, view2, E, G, g2, F, &p1, &p2, offset, true, own == 1);
}

void DrawCleatAnglesSection(AcGePoint3d P, KvObject* beam, resbuf* F, resbuf* E, resbuf* G,
                            double g, AcDbObjectId angle, AcDbObjectId section, int dimension) {
  AcGePoint3d T1, T2, T3, T4;
  if (beam == nullptr || !limites(section, T1, T2, T3, T4)) return;
  AcGePoint3d P1, P2, P3, P4;
  beam->GetLimitPointsOfFaces(P1, P2, P3, P4);
  const Cantoneira c = dados(E, G, F);
  const int kind = Inteiro(G, 26);
  const int rotacao = Inteiro(F, 22);
  const double H = TextoReal(F, 2), B = TextoReal(F, 3), tw = TextoReal(F, 5),
               gap = TextoReal(F, 20);
  // Index 0 is the angle on the right of the web and index 1 the one on the left.
  std::vector<int> angulos = {0, 1};
  int lado = 1;
  if (canal(kind)) {
    // The side depends on where the section stands and on the rotation. With the section to the
    // right of the beam's left end and rotation 0 the angle goes on the right; changing one of the
    // two conditions swaps it.
    lado = ((P2.x < P.x && rotacao == 0) || (P2.x >= P.x && rotacao != 0)) ? 1 : -1;
    angulos = {lado == 1 ? 0 : 1};
  }
  // Same height rule as in the elevation, with the beam's top taken as its bottom plus H. The two
  // have to change together or the section no longer matches the elevation.
  const double y = TextoInteiro(G, 8) == 1
                       ? P2.y + H / 2 - g / 2
                       : P2.y + H - Inteiro(G, 9) - TextoReal(E, 7) - (c.r - 1) * TextoReal(E, 8);
  AcDbObjectId ultimo;
  for (int i : angulos) {
    const double sinal = i == 0 ? 1 : -1;
    double x = P.x + sinal * tw / 2;
    if (canal(kind))
      x = lado == 1 ? T2.x + tw : T4.x - tw;
    else if (kind == 3 || kind == 4)
      x = P.x + sinal * (gap / 2 + B);
    else if (kind == 5 || kind == 6)
      x = P.x + sinal * (gap / 2 + tw);
    const AcGePoint3d alvo(x, y, 0);
    const AcDbObjectId id =
        anguloVista(P, KvObject::Superior, E, G, g, L"VISTA-CHAPA", angle, false);
    if (comAngulo(id, [&](KvObject* o) {
          AcGePoint3d A1, A2, A3, A4;
          faces(o, A1, A2, A3, A4);
          // The corner is brought to the target before the turn about that point, so it stays on
          // the web face; the left angle uses the opposite corner and turns the other way.
          o->transformBy(AcGeMatrix3d::translation(alvo - (i == 0 ? A1 : A3)));
          o->transformBy(AcGeMatrix3d::rotation(sinal * kPi / 2, AcGeVector3d::kZAxis, alvo));
        }))
      ultimo = id;
  }
  AcGePoint3d L1, L2, L3, L4;
  // If no angle could be opened the id is still null, the corners cannot be read and the
  // dimensions are dropped.
  if (dimension != 1 || !limites(ultimo, L1, L2, L3, L4)) return;
  const double xr = (kind == 3 || kind == 4) ? L1.x : T1.x;
  const double y1 = L1.y - TextoReal(E, 7), passo = TextoReal(E, 8);
  // Starts a chain of dimensions from the section's top to the first row, then each pitch, then
  // the last row to the bottom: 3 rows give 4 dimensions.
  cota(AcGePoint3d(xr, T1.y, 0), AcGePoint3d(xr, y1, 0), AcGePoint3d(xr - 150, y1, 0));
  AcGePoint3d q(L1.x, y1, 0);
  for (int i = 1; i < c.r; ++i) {
    cota(q, q - AcGeVector3d(0, passo, 0), AcGePoint3d(xr - 150, T1.y, 0));
    q.y -= passo;
  }
  cota(AcGePoint3d(xr, q.y, 0), AcGePoint3d(xr, T2.y, 0), AcGePoint3d(xr - 150, y1, 0));
}

void DrawCleatAngleDetail(AcGePoint3d P, AcDbObjectId angle, resbuf* E, resbuf* G, double g) {
  // The missing profile affects only the elevation view direction, which is not used here.
  const Cantoneira c = dados(E, G, nullptr);
  AcGePoint3d m;
  AcGePoint3d D1, D2, D3, D4;
  const AcDbObjectId a = anguloVista(P, KvObject::Direita, E, G, g, L"FAB-CHAPA", angle, false);
  if (comAngulo(a, [&](KvObject* o) {
        faces(o, D1, D2, D3, D4);
        // The label position is taken from the corner before the view is moved and turned.
        m = D1 + AcGeVector3d(-190, 270, 0);
        o->transformBy(AcGeMatrix3d::translation(P - D1));
        o->transformBy(AcGeMatrix3d::rotation(-kPi / 2, AcGeVector3d::kZAxis, P));
        faces(o, D1, D2, D3, D4);
      }))
    cota(D1, D2, AcGePoint3d(D1.x - 150, D1.y, 0));
  AcGePoint3d E1, E2, E3, E4;
  const AcDbObjectId b = anguloVista(P, KvObject::Inferior, E, G, g, L"FAB-CHAPA", angle, false);
  if (comAngulo(b, [&](KvObject* o) {
        faces(o, E1, E2, E3, E4);
        o->transformBy(AcGeMatrix3d::translation(P - E2));
        o->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, P));
        faces(o, E1, E2, E3, E4);
        // This view was turned upwards from P while the first hangs down from it, so it is lowered
        // by the length to stand at the same height, and shifted by its own width plus 100 to
        // clear the first.
        o->transformBy(AcGeMatrix3d::translation(AcGeVector3d(E4.x - E2.x + 100, -g, 0)));
        faces(o, E1, E2, E3, E4);
      })) {
    const double e = TextoReal(E, 7), passo = TextoReal(E, 8);
    // The dimensions run from the top edge through the rows to the bottom edge, using the corners
    // read after the last move.
    const double y1 = E3.y - e;
    cota(E3, AcGePoint3d(E3.x, y1, 0), AcGePoint3d(E3.x + 150, y1, 0));
    AcGePoint3d q(E3.x, y1, 0);
    for (int i = 1; i < c.r; ++i) {
      cota(q, q - AcGeVector3d(0, passo, 0), E3 + AcGeVector3d(150, 0, 0));
      q.y -= passo;
    }
    cota(q, E4, AcGePoint3d(E4.x + 150, q.y, 0));
    cota(E2, E2 + AcGeVector3d(c.g, 0, 0), AcGePoint3d(E2.x, E2.y - 150, 0));
    // One axis and one callout, at the first row, stand for the hole line because the rows share a
    // diameter.
    const AcGePoint3d s(E1.x + c.g, E1.y - e, 0);
    AddLinkedAxis(nullptr, s, s + AcGeVector3d(0, 160, 0));
    AddLinkedHoleCallout(nullptr, AcGePoint3d(s.x, s.y + 150, 0),
                         AcGePoint3d(s.x + 50, s.y + 150, 0), c.furo);
  }
  if (a.isNull()) return;
  // One rule for the class, as the angle was built: 1 rolled, anything else cold-formed with
  // the thickness it was built with.
  std::wstring rotulo;
  if (TextoInteiro(E, 14) == 1) {
    const wchar_t* nome = nullptr;
    rotulo = L"L ";
    // The name is looked up in the beam data's list by the index in item 11; if it cannot be read
    // the label keeps just the letter and the length.
    if (LerTexto(Lista(G, 11), Inteiro(E, 11), nome)) rotulo += nome;
  } else {
    rotulo = L"L" + texto(E, 15) + L"x" + texto(E, 16) + L"x" + FormatInString(TextoReal(E, 17));
  }
  rotulo += L"   L= " + rtos(g, 0);
  auto* t = new AcDbMText();
  t->setTextHeight(32);
  t->setLocation(m);
  t->setContents(rotulo.c_str());
  SetUsrLayer(t, L"REGUA120");
  AddSheetEntity(t);
}

bool LerGabaritoCantoneira(resbuf* G, double aba, double& gabarito) {
  std::vector<double> abas;
  LerReais(G, 3, abas);
  const std::vector<int> g = gabaritos(G);
  // Legs are compared by whole part, so 76.2 matches a tabled 76. Both lists share their index: a
  // match at position 2 takes the third gauge.
  const int chave = static_cast<int>(aba);
  int indice = -1;
  for (size_t j = 0; j < abas.size(); ++j)
    if (static_cast<int>(abas[j]) == chave) indice = static_cast<int>(j);
  // The gauge list can be shorter than the leg list, so a matched leg may still have no gauge.
  if (indice < 0 || indice >= static_cast<int>(g.size())) return false;
  gabarito = g[indice];
  return true;
}

double CleatBoltLength(double t1, double t2, double diameter, double t3) {
  // 9.5 + 8 + 20 + 6.3 + 10 is 53.8, which gives 60; a sum already on a multiple of 10 moves to
  // the next one, 60 to 70.
  return 10 * (std::floor((t1 + t2 + diameter + t3 + 10) / 10) + 1);
}

void MakeCleatAngle(AcGePoint3d point, KvObject::KvVistas view, resbuf* E, resbuf* G,
                    AcDbObjectId& id, double& thickness, double length, const wchar_t* layer,
                    double& leg1, double& leg2) {
  id = AcDbObjectId::kNull;
  KvObject* angle = nullptr;
  if (TextoInteiro(E, 14) == 1) {
    const double L = Real(E, 9), t = Real(E, 10);
    // Section area of two strips, the second shortened by the thickness so the corner counts once:
    // leg 76 and thickness 10 give 760 + 660 = 1420.
    const double A = L * t + t * (L - t);
    angle =
        new KvCantLaminada(point, view, L, L, t, L / 3, 2 * L / 3, t, 0, 0, length, A * 0.00785, A);
    thickness = t;
    leg1 = leg2 = L;
  } else {
    const double a1 = TextoReal(E, 15), a2 = TextoReal(E, 16), t = TextoReal(E, 17);
    // The constructor takes item 16 before item 15, while leg1 returns item 15 and leg2 item 16,
    // the order the list row prints them in.
    angle = new KvCantoneiraDobrada(point, view, a2, a1, t, t, kPi / 2, length, 0, 0, 0);
    thickness = t;
    leg1 = a1;
    leg2 = a2;
  }
  // The caller relies on a null id to know that no angle exists, so it is reset after the refused
  // object is deleted.
  if (append(angle, id) == 0) {
    delete angle;
    id = AcDbObjectId::kNull;
    return;
  }
  // Closed first, because the open for write just below would fail on an object that is still
  // open.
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
  // End A has no displacement and always owns its annotations.
  desenha(E, g1, G, beam, F, a, AcGeVector3d(0, 0, 0), flags, bolts, false, true);
}

void DrawCleatAnglesEndB(resbuf* E, double g2, resbuf* G, KvObject* beam, resbuf* F,
                         AcDbObjectId& b, AcGeVector3d offset, int flags, AcGePoint3dArray& bolts,
                         int own) {
  desenha(E, g2, G, beam, F, b, offset, flags, bolts, true, own == 1);
}
