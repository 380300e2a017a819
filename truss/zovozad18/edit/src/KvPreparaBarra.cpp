/*
 * Works out, in plan, where bar ends and faces must go and moves them there, for bars that are
 * KvObject members and for bars drawn as separate LINEs tied together by a handle. The commands
 * first turn each pick into an id, a marker and a kind, then reduce the chosen face to two points,
 * and the kind decides the path taken. Members are changed through their own stretch, transform or
 * chamfer calls, while line bars are gathered again by handle and edited line by line. Set-backs
 * and cuts take the clearance from the shared FolgaEntreBarras. Helpers open and close an entity
 * within one call, so that the next step can open it for write.
 */
#include "zovozad18/edit/KvPreparaBarra.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "ge/AcGeLine3d.h"
#include "zovozad18/gusset/KvGousset.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Angles are in radians; the values are rounded, so they serve for directions and not for exact
// comparison.
constexpr double kMeioPi = 1.570796326795;
constexpr double kTresMeiosPi = 4.7123889803850005;
constexpr double kDoisPi = 6.28318530718;
constexpr double kTolBulge = 1e-6;
constexpr int kHandle = 32;

const wchar_t* const kNaoAbre = L"\nNão foi possível abrir entidade.";
const wchar_t* const kInvalida = L"\nSeleção inválida : ";
const wchar_t* const kNaoKvMorix = L"\nEntidade não pertence ao KvMorIX.";
const wchar_t* const kNaoAfasta = L"\nNão foi possível afastar barra.";

// Common exit of the commands: the void return keeps AutoLISP from echoing a value, and refusals
// end in RTNORM too, after their message.
int fim() {
  acedRetVoid();
  return RTNORM;
}

// Plan angle from a to b in the range 0 to 2 pi, z ignored. Straight down, atan2 gives -pi/2 and
// the result is 3 pi/2; coinciding points give 0.
double anguloDe(const AcGePoint3d& a, const AcGePoint3d& b) {
  double t = std::atan2(b.y - a.y, b.x - a.x);
  if (t < 0.0) t += 2.0 * 3.14159265358979323846;
  return t;
}

// Takes off one turn at most. That is enough for its callers, which add no more than 3 pi/2 to an
// angle from anguloDe: 3 pi/2 + 3 pi/2 = 3 pi becomes pi.
double reduz(double a) { return a > kDoisPi ? a - kDoisPi : a; }

AcGePoint3d polar(const AcGePoint3d& p, double angulo, double d) {
  return p + AcGeVector3d(d * std::cos(angulo), d * std::sin(angulo), 0.0);
}

// Where the unbounded plan lines a-b and c-d cross; z runs along a-b. False for parallel or
// degenerate lines.
bool cruza(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d,
           AcGePoint3d& x) {
  // The cross product den is measured against both lengths, so the parallel test depends on the
  // angle and not on the size of the lines. For a (0,0), b (10,0), c (4,-5), d (4,5), den is 100,
  // t is 40/100 = 0.4 and x is (4,0). On false x keeps its value, which callers may rely on.
  const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  const double den = ux * vy - uy * vx;
  if (lu == 0.0 || lv == 0.0 || std::fabs(den) <= 1e-12 * lu * lv) return false;
  const double t = ((c.x - a.x) * vy - (c.y - a.y) * vx) / den;
  x = a + t * (b - a);
  return true;
}

enum class Tipo { NaoAbre, Membro, Linha, Polilinha, Outro };

// Finds the kind and closes the entity again, so each later step opens it anew in the mode it
// needs. A LINE must be of exactly that class, while members and polylines may be of derived
// classes.
Tipo tipoDe(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return Tipo::NaoAbre;
  Tipo t = Tipo::Outro;
  if (KvObject::cast(e) != nullptr)
    t = Tipo::Membro;
  else if (e->isA() == AcDbLine::desc())
    t = Tipo::Linha;
  else if (AcDbPolyline::cast(e) != nullptr)
    t = Tipo::Polilinha;
  e->close();
  return t;
}

// Wraps the ads_name array, which by itself can neither be returned from a function nor stored in
// a vector.
struct Nome {
  ads_name n = {0, 0};
};

Nome nomeDe(AcDbObjectId id) {
  Nome r;
  acdbGetAdsName(r.n, id);
  return r;
}

// Reads both ends and closes the line before returning, so mudaPontas can open it for write
// straight after. On false s and t are untouched.
bool pontas(const ads_name ent, AcGePoint3d& s, AcGePoint3d& t) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbLine* l = nullptr;
  if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return false;
  s = l->startPoint();
  t = l->endPoint();
  l->close();
  return true;
}

void mudaPontas(const ads_name ent, const AcGePoint3d& s, const AcGePoint3d& t) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return;
  AcDbLine* l = nullptr;
  if (acdbOpenObject(l, id, AcDb::kForWrite) != Acad::eOk) return;
  l->setStartPoint(s);
  l->setEndPoint(t);
  l->close();
}

// The end of the line nearer x moves onto x.
void pontaMaisPerto(const ads_name ent, const AcGePoint3d& x) {
  // No limit on the distance: a line far short of x is stretched all the way to it, unlike in
  // CortaLinhasBarra. With equal distances the end point moves.
  AcGePoint3d s, t;
  if (!pontas(ent, s, t)) return;
  if (x.distanceTo(s) < x.distanceTo(t))
    mudaPontas(ent, x, t);
  else
    mudaPontas(ent, s, x);
}

// Copies the names out of the set, which stays the caller's to free. A null set gives an empty
// list.
std::vector<Nome> nomesDe(const ads_name ss) {
  std::vector<Nome> r;
  Adesk::Int32 n = 0;
  if ((ss[0] == 0 && ss[1] == 0) || acedSSLength(ss, &n) != RTNORM) return r;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    Nome e;
    if (acedSSName(ss, i, e.n) == RTNORM) r.push_back(e);
  }
  return r;
}

bool temXData(const ads_name ent, const wchar_t* app) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  // xData hands over an allocated chain, so it is released here even though only its presence
  // matters.
  resbuf* xd = e->xData(app);
  e->close();
  const bool tem = xd != nullptr;
  acutRelRb(xd);
  return tem;
}

bool vazio(const ads_name n) { return n[0] == 0 && n[1] == 0; }

// A face of a member (the outline vector before its marker) or a LINE.
bool face(AcDbObjectId id, int marker, Tipo tipo, AcGePoint3d& a, AcGePoint3d& b) {
  // A tipo other than Linha is opened as a member, so callers must have sorted out the other kinds
  // first.
  if (tipo == Tipo::Linha) {
    const Nome n = nomeDe(id);
    if (pontas(n.n, a, b)) return true;
    acutPrintf(kNaoAbre);
    return false;
  }
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(kNaoAbre);
    return false;
  }
  KvVector v;
  // Markers count from 1 and outline vectors from 0: marker 3 reads vector 2.
  const int ok = m->GetVector(marker - 1, v);
  m->close();
  if (!ok) {
    acutPrintf(kInvalida);
    return false;
  }
  a = v.startPoint();
  b = v.endPoint();
  return true;
}

// The segment of a reference face: a member's outline vector, a LINE (z 0 when asked), a
// polyline's straight segment (plan). False after telling why.
bool segmento(AcDbObjectId id, int marker, bool zeroZ, bool polilinhas, AcGePoint3d& a,
              AcGePoint3d& b) {
  const Tipo tipo = tipoDe(id);
  if (tipo == Tipo::NaoAbre) {
    acutPrintf(kNaoAbre);
    return false;
  }
  if (tipo == Tipo::Membro) return face(id, marker, tipo, a, b);
  if (tipo == Tipo::Linha) {
    if (!face(id, marker, tipo, a, b)) return false;
    // Flattening puts the reference in the plan, whatever height the line was drawn at.
    if (zeroZ) a.z = b.z = 0.0;
    return true;
  }
  if (tipo == Tipo::Polilinha && polilinhas) {
    AcDbPolyline* p = nullptr;
    if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) {
      acutPrintf(kNaoAbre);
      return false;
    }
    const unsigned int n = p->numVerts();
    // Segment number marker runs from vertex marker - 1 to the next one, wrapping to vertex 0 only
    // on a closed polyline. With 4 vertices marker 4 joins vertices 3 and 0 when closed and is
    // refused when open. A marker of 0 or less counts as the first segment, and a segment with a
    // bulge is an arc and is refused.
    const unsigned int i = marker > 0 ? static_cast<unsigned int>(marker - 1) : 0u;
    const unsigned int j = i + 1 < n ? i + 1 : 0u;
    double bulge = 0.0;
    const bool ok = n >= 2 && i < n && (j != 0 || p->isClosed()) &&
                    p->getBulgeAt(i, bulge) == Acad::eOk && std::fabs(bulge) <= kTolBulge &&
                    p->getPointAt(i, a) == Acad::eOk && p->getPointAt(j, b) == Acad::eOk;
    p->close();
    if (ok) {
      a.z = b.z = 0.0;
      return true;
    }
  }
  acutPrintf(kNaoKvMorix);
  return false;
}

void paraUcs(const AcGePoint3d& p, ads_point r) {
  // acedTrans codes: 0 is the world system and 1 the current UCS. Points handed to acedCommand are
  // read in the UCS, so world points pass through here first. If the conversion fails the world
  // coordinates are used as they are.
  resbuf de, para;
  de.restype = para.restype = RTSHORT;
  de.resval.rint = 0;
  para.resval.rint = 1;
  const ads_point q = {p.x, p.y, p.z};
  if (acedTrans(q, &de, &para, 0, r) != RTNORM) {
    r[0] = p.x;
    r[1] = p.y;
    r[2] = p.z;
  }
}

AcGePoint3d paraMundo(const AcGePoint3d& p) {
  resbuf de, para;
  de.restype = para.restype = RTSHORT;
  de.resval.rint = 1;
  para.resval.rint = 0;
  const ads_point q = {p.x, p.y, p.z};
  ads_point r;
  if (acedTrans(q, &de, &para, 0, r) != RTNORM) return p;
  return AcGePoint3d(r[0], r[1], r[2]);
}

// The LINE stands for a bar drawn as lines when it carries a record and is one of the bar's
// outline lines; the message tells which test failed.
bool linhaDeBarra(const ads_name ent, wchar_t* handle, const wchar_t* semRegistro,
                  const wchar_t* linhaDaBarra) {
  tagKV_GBARRA registro = {};
  ads_name e = {ent[0], ent[1]};
  // Two conditions in order: the line must carry a bar record, and it must not be the bar's main
  // entity but one that names its bar. On true, handle holds that bar's handle, by which
  // SelLinhasBarra finds the whole outline. The buffer must have room for kHandle characters.
  if (GetXDataBarra(e, registro) != 1) {
    acutPrintf(semRegistro);
    return false;
  }
  if (IsBarra(e) == 1 || GetXDataBarraHandle(e, handle) != RTNORM) {
    acutPrintf(linhaDaBarra);
    return false;
  }
  return true;
}

// ---- c:alinha ---------------------------------------------------------------------------

bool kindAlinhavel(Tipo t) {
  // Polylines are refused here, although segmento accepts them as reference faces elsewhere.
  if (t == Tipo::NaoAbre) {
    acutPrintf(kNaoAbre);
    return false;
  }
  if (t != Tipo::Membro && t != Tipo::Linha) {
    acutPrintf(L"\nEntidade deve ser LINE ou objeto do KvMorIX.");
    return false;
  }
  return true;
}

bool transladaMembro(AcDbObjectId id, const AcGeVector3d& v) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kNaoAbre);
    return false;
  }
  m->transformByNoEixo(AcGeMatrix3d::translation(v));
  m->close();
  return true;
}

void transladaLinhas(const wchar_t* handle, const AcGeVector3d& v) {
  ads_name ss = {0, 0};
  // The whole outline is gathered by handle, so picking one face moves every line of the bar that
  // can be opened.
  SelLinhasBarra(handle, ss);
  for (const Nome& n : nomesDe(ss)) {
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, n.n) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    e->transformBy(AcGeMatrix3d::translation(v));
    e->close();
  }
  if (!vazio(ss)) acedSSFree(ss);
}

bool paralelas(const AcGePoint3d& qa, const AcGePoint3d& qb, const AcGePoint3d& ra,
               const AcGePoint3d& rb) {
  // Opposite directions count as parallel too, so it does not matter which way either face was
  // drawn.
  if ((qb - qa).isParallelTo(rb - ra)) return true;
  acutPrintf(L"\nEntidades devem ser paralelas.");
  return false;
}

// One alignment; false ends the command.
bool alinhaUma(AcDbObjectId base, int mb, Tipo tb, AcDbObjectId mov, int mm, Tipo tm) {
  // Three cases: two LINEs are matched end to end; two members are moved along the perpendicular
  // at the middle of the base; a mixed pair along the perpendicular at the start of the base. A
  // false return ends the command loop, so a pair whose lines do not cross returns true and only
  // that pick is passed over.
  AcGePoint3d qa, qb, ra, rb;
  if (!face(base, mb, tb, qa, qb) || !face(mov, mm, tm, ra, rb)) return false;
  const Nome nm = nomeDe(mov);
  wchar_t handle[kHandle] = {};
  const wchar_t* semRegistro = L"\nBarra ainda nao definida.";
  const wchar_t* linhaDaBarra = L"\nEntidade invalida selecione face da barra.";
  if (tb == Tipo::Linha && tm == Tipo::Linha) {
    if (!linhaDeBarra(nm.n, handle, semRegistro, linhaDaBarra)) return false;
    // The four pairings of a base end with a moving end; the closest pair sets the move. Index 2,
    // for instance, pairs qb with ra. This case does not ask for parallel lines, and the bar may
    // also slide along its own direction.
    const AcGePoint3d* bases[4] = {&qa, &qa, &qb, &qb};
    const AcGePoint3d* movs[4] = {&ra, &rb, &ra, &rb};
    int melhor = 0;
    for (int i = 1; i < 4; ++i)
      if (bases[i]->distanceTo(*movs[i]) < bases[melhor]->distanceTo(*movs[melhor])) melhor = i;
    ads_name ss = {0, 0};
    SelLinhasBarra(handle, ss);
    if (!vazio(ss)) {
      // MOVE reads its two points in the current UCS, hence the conversion of both.
      ads_point de, para;
      paraUcs(*movs[melhor], de);
      paraUcs(*bases[melhor], para);
      acedCommand(RTSTR, L"_.MOVE", RTPICKS, ss, RTSTR, L"", RT3DPOINT, de, RT3DPOINT, para,
                  RTNONE);
      acedSSFree(ss);
    }
    return true;
  }
  if (!paralelas(qa, qb, ra, rb)) return false;
  const double comprimento = qa.distanceTo(qb);
  const double angulo = anguloDe(qa, qb);
  AcGeVector3d v;
  if (tb == Tipo::Membro && tm == Tipo::Membro) {
    // Both faces are crossed with the same perpendicular, so the move is purely sideways and has
    // no z part. With a base from (0,0) to (100,0) and a face at y = 30, x1 is (50,0), x2 is
    // (50,30) and the move is (0,-30). The factor 3 only gives the perpendicular some length,
    // since cruza treats lines as unbounded.
    const AcGePoint3d meio = qa + (qb - qa) / 2.0;
    const AcGePoint3d p1 = polar(meio, reduz(angulo + kMeioPi), 3.0 * comprimento);
    const AcGePoint3d p2 = polar(meio, reduz(angulo + kTresMeiosPi), 3.0 * comprimento);
    AcGePoint3d x1, x2;
    if (!cruza(p1, p2, qa, qb, x1) || !cruza(p1, p2, ra, rb, x2)) return true;
    v = x1 - x2;
  } else {
    const AcGePoint3d p = polar(qa, reduz(angulo + kMeioPi), 3.0 * comprimento);
    AcGePoint3d x;
    if (!cruza(qa, p, ra, rb, x)) return true;
    v = qa - x;
  }
  if (tm == Tipo::Membro) return transladaMembro(mov, v);
  // Tested only now because a moving member needs no bar record. From a line the handle leads to
  // the rest of the outline, which must move with it.
  if (!linhaDeBarra(nm.n, handle, semRegistro, linhaDaBarra)) return false;
  transladaLinhas(handle, v);
  return true;
}

// ---- c:extendface -----------------------------------------------------------------------

// The move that sets an end of the member back from one face, and the corner it starts from.
struct Afastamento {
  // desloc runs from the corner base to its new place. afastaMembro later uses base to tell which
  // end of the bar the move belongs to.
  AcGeVector3d desloc;
  AcGePoint3d base;
};

bool afastamentoDaFace(const AcGePoint3d lados[2][2], const AcGePoint3d& a, const AcGePoint3d& b,
                       Afastamento& out) {
  // Each long side is crossed with the face: its end nearer the crossing is the one to move, the
  // other is the fixed end from which distances are measured. A face parallel to a side gives no
  // answer.
  AcGePoint3d longe[2], perto[2];
  for (int e = 0; e < 2; ++e) {
    AcGePoint3d x;
    if (!cruza(lados[e][0], lados[e][1], a, b, x)) return false;
    const bool primeiro = lados[e][0].distanceTo(x) >= lados[e][1].distanceTo(x);
    longe[e] = primeiro ? lados[e][0] : lados[e][1];
    perto[e] = primeiro ? lados[e][1] : lados[e][0];
  }
  const AcGeVector3d d = b - a;
  const double l = std::hypot(d.x, d.y);
  if (l == 0.0) return false;
  // The normal of the face, as long as the clearance; it is tried on both sides because the face's
  // direction does not tell where the bar lies.
  const AcGeVector3d n(-d.y / l * FolgaEntreBarras, d.x / l * FolgaEntreBarras, 0.0);
  // The crossing closest to a fixed end wins, over both sides and both offsets; -1 means none yet.
  // With sides from x = 0 to 100, a face at x = 110 and a clearance of 5, the crossings are at 105
  // and 115, so 105 wins and the move is +5.
  double menor = -1.0;
  for (int e = 0; e < 2; ++e) {
    for (int lado = 0; lado < 2; ++lado) {
      const AcGeVector3d off = lado == 0 ? n : -n;
      AcGePoint3d x;
      if (!cruza(lados[e][0], lados[e][1], a + off, b + off, x)) continue;
      const double dist = x.distanceTo(longe[e]);
      if (menor < 0.0 || dist < menor) {
        menor = dist;
        out.desloc = x - perto[e];
        out.base = perto[e];
      }
    }
  }
  return menor >= 0.0;
}

enum class Movido { Sim, Nenhum, NaoAbre };

// Moves the stretch points on one side of the dividing line. Hole centres are left out: the
// holes are drilled again afterwards.
Movido moveExtremo(AcDbObjectId id, const AcGePoint3d& d1, const AcGePoint3d& d2,
                   const AcGePoint3d& lado, const AcGeVector3d& desloc) {
  // The points are read in the same open as the move, because moveStretchPointsAt takes positions
  // in this very list. Finding no point to move and a move that fails both end as Nenhum.
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) return Movido::NaoAbre;
  AcGePoint3dArray pontos;
  AcDbIntArray vetores;
  m->getStretchPoints(pontos, vetores, 1);
  AcDbIntArray escolhidos;
  for (int i = 0; i < pontos.length(); ++i) {
    if (!toEqualSide(d1, d2, pontos[i], lado)) continue;
    int tipo = -1;
    KvVector v;
    // A point without an outline vector keeps type -1 and moves with the end. Points of the axis
    // follow only while AfastaBarra is 1.
    if (vetores[i] >= 0 && m->GetVector(vetores[i], v)) tipo = v.type();
    if (tipo == kKvHoleFace || tipo == kKvHoleAxis || tipo == kKvHoleSide) continue;
    if (tipo == kKvAxisLine && AfastaBarra != 1) continue;
    escolhidos.append(i);
  }
  Acad::ErrorStatus es = Acad::eNotApplicable;
  if (escolhidos.length() > 0) es = m->moveStretchPointsAt(escolhidos, desloc);
  m->close();
  return es == Acad::eOk ? Movido::Sim : Movido::Nenhum;
}

int chamaCriaFuros(resbuf* args) {
  // The drilling is reached by its command name in the function table, with the argument list a
  // LISP call would give it. A missing name yields RTERROR, which sends perfuraDeNovo to its
  // restoring branch.
  RezuvidFuncao* tabela = RezuvidFuncoes();
  for (int i = 0; i < kTotalFuncoes; ++i)
    if (std::wcscmp(tabela[i].nome, L"c:criafuros") == 0) return tabela[i].tratador(args);
  return RTERROR;
}

// The holes come off only once the ends have moved, and come back as they were whenever the
// drilling does not give the bar its holes again.
void perfuraDeNovo(AcDbObjectId id, const wchar_t* handle, const CfgBarraParafusada& furacao) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return;
  // The holes and the drilling data must be copied before ApagaFuracaoBarra, as they are what the
  // last lines put back.
  KvFuro furos;
  m->Furos(furos, 0);
  DclFuracao padrao;
  m->GetFuracaoByRezuvid(padrao);
  m->close();
  ApagaFuracaoBarra(handle);

  // In project drawing the drilling does nothing, and the bar would lose its holes.
  const CfgBarraParafusada cfg = BarraParafusada;
  const int tipoDesenho = TipoDesenho;
  // Both globals are changed for this one call and restored right after it; a return placed in
  // between would leave the user's settings altered.
  BarraParafusada = furacao;
  TipoDesenho = 1;
  const Nome n = nomeDe(id);
  resbuf* args = acutBuildList(RTENAME, n.n, 0);
  const int rc = chamaCriaFuros(args);
  acutRelRb(args);
  BarraParafusada = cfg;
  TipoDesenho = tipoDesenho;

  CfgBarraParafusada depois;
  // RTNORM alone is not taken as proof of drilling, so the bar's drilling record is read back as
  // well.
  if (rc == RTNORM && GetFuracaoBarra(handle, depois) == 1) return;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) return;
  m->AtualizaFuracao(&furos);
  m->SetFuracaoByRezuvid(padrao);
  m->close();
}

// False ends the command.
bool afastaMembro(AcDbObjectId id, const AcDbObjectIdArray& refs, const AcArray<int>& marcas) {
  wchar_t handle[kHandle] = {};
  id.handle().getIntoAsciiBuffer(handle, kHandle);
  // The drilling record is read before anything moves, since perfuraDeNovo erases it and needs
  // these settings to drill again.
  CfgBarraParafusada furacao = BarraParafusada;
  const bool furada = GetFuracaoBarra(handle, furacao) == 1;

  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(kNaoAbre);
    return false;
  }
  AcGePoint3d s, e, p1, p2, p3, p4;
  m->GetPointsOfEixo(s, e);
  m->GetRectangle(p1, p2, p3, p4);
  const AcGePoint3d inicio = m->startPoint();
  const AcGePoint3d final = m->endPoint();
  m->close();
  const AcGePoint3d lados[2][2] = {{p1, p2}, {p3, p4}};

  // Every set-back is computed from the bar as it was picked, before any end moves, so the order
  // of the faces does not add up. The vector must be complete before doInicio and doFim point into
  // it, because growing it would invalidate them.
  std::vector<Afastamento> faces;
  for (int k = 0; k < refs.length(); ++k) {
    AcGePoint3d a, b;
    if (!segmento(refs[k], marcas[k], true, true, a, b)) return false;
    Afastamento f;
    if (afastamentoDaFace(lados, a, b, f)) faces.push_back(f);
  }

  // The line across the middle of the axis, between the rectangle's short edges, tells the
  // faces of the start from those of the end.
  AcGePoint3d x1 = s, x2 = e;
  // The results are ignored on purpose: when the lines do not cross, x1 and x2 keep the axis ends
  // they were given.
  cruza(s, e, p1, p3, x1);
  cruza(s, e, p2, p4, x2);
  const AcGePoint3d meio = x1 + (x2 - x1) / 2.0;
  const double eixo = anguloDe(s, e);
  const AcGePoint3d d1 = polar(meio, eixo + kMeioPi, 100.0);
  const AcGePoint3d d2 = polar(meio, eixo + kTresMeiosPi, 100.0);
  const Afastamento* doInicio = nullptr;
  const Afastamento* doFim = nullptr;
  // Each end takes one face only, the one asking for the longest move: of moves of 5 and 12 at the
  // start, 12 is applied.
  for (const Afastamento& f : faces) {
    if (toEqualSide(d1, d2, f.base, inicio)) {
      if (!doInicio || f.desloc.length() > doInicio->desloc.length()) doInicio = &f;
    } else if (toEqualSide(d1, d2, f.base, final)) {
      if (!doFim || f.desloc.length() > doFim->desloc.length()) doFim = &f;
    }
  }
  if (!doInicio && !doFim) return true;

  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(kNaoAbre);
    return false;
  }
  AcGePoint3dArray pontos;
  AcDbIntArray vetores;
  m->getStretchPoints(pontos, vetores, 1);
  m->close();
  if (pontos.length() == 0) {
    acutPrintf(kNaoAfasta);
    return false;
  }
  const std::pair<const Afastamento*, AcGePoint3d> extremos[2] = {{doInicio, inicio},
                                                                  {doFim, final}};
  // Each end is moved in an open of its own with its stretch points read afresh, since the first
  // move changes them. The dividing line stays the one found before the moves.
  for (const auto& x : extremos) {
    if (!x.first) continue;
    const Movido r = moveExtremo(id, d1, d2, x.second, x.first->desloc);
    if (r == Movido::NaoAbre) {
      acutPrintf(kNaoAbre);
      return false;
    }
    if (r == Movido::Nenhum) {
      acutPrintf(kNaoAfasta);
      return false;
    }
  }
  if (furada) perfuraDeNovo(id, handle, furacao);
  return true;
}

// One end of the bar's line moves onto the parallel through p, as the clearance asks.
bool recuaAte(const ads_name ent, const AcGePoint3d& pa, const AcGePoint3d& pb, AcGePoint3d& p,
              AcGePoint3d& outra) {
  // Only ever shortens the line: the kept end must be closer to p than the line is long. On a line
  // from 0 to 100 a crossing at 95 moves the end there and returns the start in outra, while one
  // at 105 is refused.
  AcGePoint3d s, t;
  if (!pontas(ent, s, t) || !cruza(s, t, pa, pb, p)) return false;
  const double ds = p.distanceTo(s), de = p.distanceTo(t), l = s.distanceTo(t);
  if (ds < de && de < l) {
    mudaPontas(ent, p, t);
    outra = t;
    return true;
  }
  if (de <= ds && ds < l) {
    mudaPontas(ent, s, p);
    outra = s;
    return true;
  }
  return false;
}

// The end of every other line that the perpendicular at p of the line crosses within it.
void esquadra(const std::vector<Nome>& linhas, std::size_t i, const AcGePoint3d& p, double angulo) {
  // Squares the other lines with the end p of line i. A crossing lies strictly inside a line when
  // even its farther end is closer than the line's length: on a line from 0 to 100 a crossing at
  // 97 trims 3, and one exactly at an end changes nothing.
  const AcGePoint3d q = polar(p, reduz(angulo + kMeioPi), 100.0);
  for (std::size_t k = 0; k < linhas.size(); ++k) {
    if (k == i) continue;
    AcGePoint3d s, t, u;
    if (!pontas(linhas[k].n, s, t) || !cruza(s, t, p, q, u)) continue;
    const double ds = u.distanceTo(s), de = u.distanceTo(t);
    if ((ds > de ? ds : de) < s.distanceTo(t)) pontaMaisPerto(linhas[k].n, u);
  }
}

// Works in three passes over the bar's lines: onto the reference faces, back by the clearance,
// then square. A bar without a handle is passed over with true, so the command goes on to the next
// one.
bool afastaLinhas(AcDbObjectId rep, const AcDbObjectIdArray& refs, const AcArray<int>& marcas) {
  const Nome r = nomeDe(rep);
  wchar_t handle[kHandle] = {};
  ads_name e = {r.n[0], r.n[1]};
  if (GetBarraHandle(e, handle) == RTERROR) return true;
  ads_name ss = {0, 0};
  SelLinhasBarra(handle, ss);
  const std::vector<Nome> linhas = nomesDe(ss);
  bool ok = true;
  for (int k = 0; k < refs.length() && ok; ++k) {
    AcGePoint3d a, b;
    if (!segmento(refs[k], marcas[k], true, false, a, b)) {
      ok = false;
      break;
    }
    // Lines that stop short must first reach the face, because recuaAte in the next pass can only
    // shorten them.
    for (const Nome& l : linhas) {
      AcGePoint3d s, t, x;
      if (pontas(l.n, s, t) && cruza(s, t, a, b, x)) pontaMaisPerto(l.n, x);
    }
  }
  for (int k = 0; k < refs.length() && ok; ++k) {
    AcGePoint3d a, b;
    if (!segmento(refs[k], marcas[k], false, false, a, b)) {
      ok = false;
      break;
    }
    const double angulo = anguloDe(a, b);
    // Both parallels are tried, but only the one on the bar's side lies within a line that ends on
    // the face. With the face at 100 and a clearance of 5, 95 shortens the line and 105 is
    // refused.
    for (double lado : {reduz(angulo + kMeioPi), reduz(angulo + kTresMeiosPi)}) {
      const AcGePoint3d pa = polar(a, lado, FolgaEntreBarras);
      const AcGePoint3d pb = polar(b, lado, FolgaEntreBarras);
      for (const Nome& l : linhas) {
        AcGePoint3d p, outra;
        if (!recuaAte(l.n, pa, pb, p, outra)) continue;
        // The cut is square to the line just shortened and applies to the whole outline. The ends
        // are read again for each line, so on a slanted face the deepest cut decides: crossings at
        // 95 and 90 leave both lines at 90.
        CortaLinhasBarra(p, polar(p, anguloDe(outra, p) + kMeioPi, 100.0), ss);
      }
    }
  }
  if (ok) {
    // First the start points, then the end points, of every line. The closing lines are drawn last
    // because they join the final ends.
    for (int ponta = 0; ponta < 2; ++ponta) {
      for (std::size_t i = 0; i < linhas.size(); ++i) {
        AcGePoint3d s, t;
        if (!pontas(linhas[i].n, s, t)) continue;
        esquadra(linhas, i, ponta == 0 ? s : t, anguloDe(s, t));
      }
    }
    DesenhaFechaBarra(ss);
  }
  if (!vazio(ss)) acedSSFree(ss);
  return ok;
}

}  // namespace

void CortaLinhasBarra(const AcGePoint3d& p, const AcGePoint3d& q, ads_name lines) {
  for (const Nome& l : nomesDe(lines)) {
    AcGePoint3d s, t, x;
    if (!pontas(l.n, s, t) || !cruza(s, t, p, q, x)) continue;
    // On a line from 0 to 100 a cut at 130 stretches it to 130, since 30 is less than its length;
    // a cut at 250 would need 150 and leaves it alone. At equal distances the end point moves.
    const double ds = x.distanceTo(s), de = x.distanceTo(t), len = s.distanceTo(t);
    if (ds < de && ds < len)
      mudaPontas(l.n, x, t);
    else if (de <= ds && de < len)
      mudaPontas(l.n, s, x);
  }
}

void DesenhaFechaBarra(ads_name lines) {
  ads_name a = {0, 0}, b = {0, 0};
  GetExtremeLines(lines, a, b);
  if (vazio(a) || vazio(b)) return;
  wchar_t handle[kHandle] = {};
  if (GetBarraHandle(a, handle) == RTERROR) return;
  AcGePoint3d sa, ea, sb, eb;
  if (!pontas(a, sa, ea) || !pontas(b, sb, eb)) return;
  // The old closing goes only after the ends of both outermost lines have been read, so the
  // returns above leave it in place.
  ApagaFechaBarra(handle);
  SetCurrentLayer(L"PERFIL");
  // The two lines may run in opposite directions. With sa (0,0), ea (100,0), sb (100,10) and eb
  // (0,10), sa is nearer eb, so the pairs are sa-eb and ea-sb.
  const bool fimPerto = sa.distanceTo(eb) < sa.distanceTo(sb);
  const AcGePoint3d pares[2][2] = {{sa, fimPerto ? eb : sb}, {ea, fimPerto ? sb : eb}};
  for (const auto& par : pares) {
    ads_name antes = {0, 0};
    // LINE does not return what it drew, so the last entity is compared before and after. Without
    // this a command that drew nothing would put the closing data on some unrelated entity.
    acdbEntLast(antes);
    ads_point p, q;
    paraUcs(par[0], p);
    paraUcs(par[1], q);
    if (acedCommand(RTSTR, L"_.LINE", RT3DPOINT, p, RT3DPOINT, q, RTSTR, L"", RTNONE) != RTNORM)
      continue;
    ads_name nova = {0, 0};
    if (acdbEntLast(nova) != RTNORM || (nova[0] == antes[0] && nova[1] == antes[1])) continue;
    SetXDataFechaBarra(nova, handle);
  }
}

int Alinha(resbuf*) {
  AcDbObjectId base;
  int mb = 0;
  if (getObjectAndGsMarker(base, mb, L"\nSelecione Face base : ") != Acad::eOk) {
    acutPrintf(kInvalida);
    return fim();
  }
  const Tipo tb = tipoDe(base);
  if (!kindAlinhavel(tb)) return fim();
  // The base is picked once and serves for every following face. A failed pick, a refused kind or
  // a failed alignment ends the loop; the moves already made stay.
  for (;;) {
    AcDbObjectId mov;
    int mm = 0;
    if (getObjectAndGsMarker(mov, mm, L"\nSelecione Face para alinhar : ") != Acad::eOk) break;
    const Tipo tm = tipoDe(mov);
    if (!kindAlinhavel(tm) || !alinhaUma(base, mb, tb, mov, mm, tm)) break;
  }
  return fim();
}

int ExtendFace(resbuf*) {
  AcDbObjectIdArray picks;
  AcArray<int> marcasPicks;
  const wchar_t* prompts[2] = {L"\nSelecione barra para afastar :", nullptr};
  if (getObjectsAndGsMarkers(picks, marcasPicks, nullptr, prompts, 0) != Acad::eOk) {
    acutPrintf(kInvalida);
    return fim();
  }
  // Each bar once: a member as picked, a bar drawn as lines by its first outermost line.
  struct Barra {
    AcDbObjectId id;
    bool membro;
  };
  std::vector<Barra> barras;
  std::vector<std::wstring> vistas;
  for (int i = 0; i < picks.length(); ++i) {
    const Tipo t = tipoDe(picks[i]);
    if (t == Tipo::Membro) {
      barras.push_back({picks[i], true});
      continue;
    }
    const Nome n = nomeDe(picks[i]);
    // A line counts only when it carries bar data, either the bar's own or that of a dependent
    // line.
    if (t != Tipo::Linha || (!temXData(n.n, L"KV_BARRA") && !temXData(n.n, L"DEPENDENT"))) continue;
    wchar_t handle[kHandle] = {};
    ads_name e = {n.n[0], n.n[1]};
    if (GetBarraHandle(e, handle) == RTERROR) continue;
    bool vista = false;
    // Several picked lines can belong to one bar, so its handle is remembered and the bar is set
    // back only once.
    for (const std::wstring& h : vistas) vista = vista || h == handle;
    if (vista) continue;
    vistas.emplace_back(handle);
    ads_name ss = {0, 0}, a = {0, 0}, b = {0, 0};
    SelLinhasBarra(handle, ss);
    if (!vazio(ss)) {
      GetExtremeLines(ss, a, b);
      acedSSFree(ss);
    }
    AcDbObjectId id;
    if (!vazio(a) && acdbGetObjectId(id, a) == Acad::eOk) barras.push_back({id, false});
  }

  AcDbObjectIdArray refs;
  AcArray<int> marcas;
  const wchar_t* promptsRef[2] = {L"\nSelecione face de referencia :", nullptr};
  if (getObjectsAndGsMarkers(refs, marcas, nullptr, promptsRef, 0) != Acad::eOk) {
    acutPrintf(kInvalida);
    return fim();
  }
  // The same faces apply to every bar, and marcas[k] belongs to refs[k]. The first bar that
  // returns false stops the rest, after its message.
  for (const Barra& b : barras) {
    const bool segue =
        b.membro ? afastaMembro(b.id, refs, marcas) : afastaLinhas(b.id, refs, marcas);
    if (!segue) break;
  }
  return fim();
}

int ExtendChanfer(resbuf* args) {
  int modo = 1;
  AcDbObjectId barra, ref;
  int marcaRef = 0, marcaBarra = 0;
  AcGePoint3d ponto;
  bool temPonto = false;
  // Two call forms: entity names skip the picking and keep mode 1, while a number only sets the
  // mode. A number outside 0 to 3 is ignored and mode 1 stays.
  if (args && args->restype == RTENAME) {
    const resbuf* segundo = args->rbnext;
    if (!segundo || segundo->restype != RTENAME ||
        acdbGetObjectId(barra, args->resval.rlname) != Acad::eOk ||
        acdbGetObjectId(ref, segundo->resval.rlname) != Acad::eOk) {
      acutPrintf(kInvalida);
      return fim();
    }
    const resbuf* terceiro = segundo->rbnext;
    if (terceiro && terceiro->restype == RT3DPOINT) {
      ponto.set(terceiro->resval.rpoint[0], terceiro->resval.rpoint[1], terceiro->resval.rpoint[2]);
      temPonto = true;
    }
  } else {
    if (args && (args->restype == RTSHORT || args->restype == RTLONG)) {
      const long v = args->restype == RTSHORT ? args->resval.rint : args->resval.rlong;
      if (v >= 0 && v <= 3) modo = static_cast<int>(v);
    }
    if (getObjectAndGsMarkerAndPoint(barra, marcaBarra, ponto, nullptr) != Acad::eOk) {
      acutPrintf(kInvalida);
      return fim();
    }
    // The picked point comes in UCS coordinates, while the geometry it is compared with is in
    // world coordinates.
    ponto = paraMundo(ponto);
    temPonto = true;
    if (getObjectAndGsMarker(ref, marcaRef, L"\nSelecione face de referencia :") != Acad::eOk) {
      acutPrintf(kInvalida);
      return fim();
    }
  }

  AcGePoint3d a, b;
  if (!segmento(ref, marcaRef, true, false, a, b)) return fim();

  const Tipo tipo = tipoDe(barra);
  if (tipo == Tipo::NaoAbre) {
    acutPrintf(kNaoAbre);
    return fim();
  }
  if (tipo == Tipo::Membro) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, barra, AcDb::kForWrite) != Acad::eOk) {
      acutPrintf(kNaoAbre);
      return fim();
    }
    // Without a picked point the middle of the bar tells the side that stays.
    if (!temPonto) ponto = m->startPoint() + (m->endPoint() - m->startPoint()) / 2.0;
    // The mode is two flags, passed low bit first: 1 gives 1 and 0, 2 gives 0 and 1, 3 gives both.
    // It has no effect on bars drawn as lines.
    m->ChanfraBarra(AcGeLine3d(a, b), FolgaEntreBarras, ponto, modo & 1, (modo >> 1) & 1);
    m->close();
    return fim();
  }
  if (tipo != Tipo::Linha) {
    acutPrintf(L"\nEntidade selecionada deve ser LINE.");
    return fim();
  }
  const Nome n = nomeDe(barra);
  wchar_t handle[kHandle] = {};
  if (!linhaDeBarra(n.n, handle, L"\nEntidade selecionada não é barra.",
                    L"\nSelecione por uma das faces da barra."))
    return fim();
  AcGePoint3d s, t;
  if (!pontas(n.n, s, t)) return fim();
  if (!temPonto) ponto = s + (t - s) / 2.0;
  const double angulo = anguloDe(a, b);
  AcGePoint3d pa[2], pb[2], x[2];
  bool corta[2];
  const double lados[2] = {reduz(angulo + kMeioPi), reduz(angulo + kTresMeiosPi)};
  // The face shifted by the clearance to both sides, each crossed with the picked line.
  for (int i = 0; i < 2; ++i) {
    pa[i] = polar(a, lados[i], FolgaEntreBarras);
    pb[i] = polar(b, lados[i], FolgaEntreBarras);
    corta[i] = cruza(s, t, pa[i], pb[i], x[i]);
  }
  if (!corta[0]) return fim();
  // The parallel on the side of the point is used. With the face at 100, a clearance of 5 and the
  // point at 40, the crossings are 95 and 105, and 95 is taken. A tie goes to the first.
  const int usa = corta[1] && x[1].distanceTo(ponto) < x[0].distanceTo(ponto) ? 1 : 0;
  ads_name ss = {0, 0};
  SelLinhasBarra(handle, ss);
  // All the lines end on the same parallel, so the bar's end takes the slant of the face;
  // afastaLinhas would square it instead.
  for (const Nome& l : nomesDe(ss)) {
    AcGePoint3d ls, lt, lx;
    if (pontas(l.n, ls, lt) && cruza(ls, lt, pa[usa], pb[usa], lx)) pontaMaisPerto(l.n, lx);
  }
  ApagaFechaBarra(handle);
  // Has to follow the cuts, since the new closing joins the ends as they are now.
  DesenhaFechaBarra(ss);
  if (!vazio(ss)) acedSSFree(ss);
  return fim();
}
