/*
 * Edits one edge line of a gusset plate at a time: realigns it to a reference, lengthens or
 * shortens it, or shifts it sideways. Each command has the user pick a line belonging to the
 * caller's selection set, works out new end points in world coordinates and hands them to
 * substitui, which draws the replacement and erases the old line. Results return through novo,
 * antigo and undo, written only once the replacement exists, so a command cancelled at a prompt
 * leaves the edge, the set and these outputs as they were.
 */
#include "zovozad18/gusset/KvGoussetBorda.h"

#include <cmath>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/EntityLists.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeVector3d.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// How far a point given with P may lie from the edge's line and still count as on it.
constexpr double kTolAlinhado = 1e-4;

// Prompts and commands take points in the current UCS; the lines hold world points.
void transforma(const AcGePoint3d& p, int de, int para, ads_point r) {
  resbuf from, to;
  from.restype = to.restype = RTSHORT;
  from.resval.rint = de;
  to.resval.rint = para;
  const ads_point q = {p.x, p.y, p.z};
  // Code 0 is world and 1 is the current UCS; the fourth argument 0 treats q as a point, not a
  // displacement. If the conversion fails, the coordinates pass through unchanged, so r is filled
  // in either case.
  if (acedTrans(q, &from, &to, 0, r) != RTNORM) {
    r[0] = p.x;
    r[1] = p.y;
    r[2] = p.z;
  }
}
AcGePoint3d paraMundo(const ads_point p) {
  ads_point r;
  transforma(AcGePoint3d(p[0], p[1], p[2]), 1, 0, r);
  return AcGePoint3d(r[0], r[1], r[2]);
}

struct Borda {
  ads_name ent = {0, 0};
  AcGePoint3d s, e;
};

// Repeats until the pick is a line that is a member of ss and its end points can be read. Any
// other result of acedEntSel, a pick on empty space included, ends the command.
bool escolheBorda(ads_name ss, const wchar_t* prompt, Borda& borda) {
  for (;;) {
    ads_point pt;
    if (acedEntSel(prompt, borda.ent, pt) != RTNORM) return false;
    if (IsLineEnt(borda.ent) && acedSSMemb(borda.ent, ss) == RTNORM &&
        GetPontosLinha(borda.ent, borda.s, borda.e))
      return true;
    acutPrintf(L"\nSeleção inválida : ");
  }
}

// Asks until a point is given; false on cancel.
bool pedePonto(const wchar_t* prompt, AcGePoint3d& p) {
  for (;;) {
    ads_point r;
    const int rc = acedGetPoint(nullptr, prompt, r);
    if (rc == RTNORM) {
      p = paraMundo(r);
      return true;
    }
    if (rc != RTNONE) return false;
  }
}

bool pedeDistancia(const wchar_t* prompt, double& d) {
  for (;;) {
    const int rc = acedGetDist(nullptr, prompt, &d);
    if (rc == RTNORM) return true;
    if (rc != RTNONE) return false;
  }
}

// Where the line through a along da meets the line through b along db, in plan.
bool encontro(const AcGePoint3d& a, const AcGeVector3d& da, const AcGePoint3d& b,
              const AcGeVector3d& db, AcGePoint3d& x) {
  // The plan cross product of the directions is zero when they are parallel. With a=(0,0),
  // da=(1,0), b=(5,3), db=(0,1), det is 1 and t is 5, so x is (5,0).
  const double det = da.x * db.y - da.y * db.x;
  // The limit scales with both lengths, so long and short vectors are judged alike. The tiny added
  // term keeps it above zero, so a zero-length direction is refused too instead of dividing by
  // zero.
  if (std::fabs(det) < 1e-12 * (da.length() * db.length() + 1e-300)) return false;
  const double t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / det;
  x = a + da * t;
  return true;
}

AcGeVector3d normalPlana(const AcGeVector3d& d) { return AcGeVector3d(-d.y, d.x, 0.0); }

// The direction of a member's face, from the start to the end of its vector.
bool direcaoDaFace(const ads_name ent, int marker, AcGeVector3d& dir) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return false;
  KvVector v;
  // Markers count from one, while GetVector takes an index from zero.
  const int found = obj->GetVector(marker - 1, v);
  // Closed before the result is tested, so that no path leaves the object open.
  obj->close();
  if (!found) return false;
  dir = v.endPoint() - v.startPoint();
  return true;
}

void substitui(ads_name ss, Borda& borda, const AcGePoint3d& s, const AcGePoint3d& e, ads_name novo,
               ads_name antigo, int& undo) {
  SetCurrentLayer(L"GOUSSET");
  ads_point ps, pe;
  transforma(s, 0, 1, ps);
  transforma(e, 0, 1, pe);
  ads_name antes = {0, 0};
  // Remembers the newest entity, because LINE can return RTNORM without handing over what it drew;
  // only a different last entity afterwards proves that a line was added.
  acdbEntLast(antes);
  if (acedCommand(RTSTR, L"_.LINE", RT3DPOINT, ps, RT3DPOINT, pe, RTSTR, L"", RTNONE) != RTNORM)
    return;
  ads_name nova = {0, 0};
  if (acdbEntLast(nova) != RTNORM || (nova[0] == antes[0] && nova[1] == antes[1])) return;
  // The new line enters the set before the old one leaves and is erased, so ss keeps describing
  // the whole outline for the caller.
  acedSSAdd(nova, ss, ss);
  acedSSDel(borda.ent, ss);
  acdbEntDel(borda.ent);
  novo[0] = nova[0];
  novo[1] = nova[1];
  antigo[0] = borda.ent[0];
  antigo[1] = borda.ent[1];
  undo = 1;
}

// Folga (longer) and Encurta (shorter) differ in their prompts and the sign of the move.
void mudaComprimento(ads_name ss, ads_name novo, ads_name antigo, int& undo, bool encurta) {
  Borda borda;
  if (!escolheBorda(ss, L"\nSelecione a borda do Gousset: ", borda)) return;
  AcGePoint3d lado;
  if (!pedePonto(encurta ? L"\nLado a Encurtar: " : L"\nLado para folga: ", lado)) return;
  // The end nearer the picked side moves, and a tie moves e. ponta refers into borda, so changing
  // it changes the edge passed to substitui, while outra is a copy of the fixed end.
  const bool mudaS = lado.distanceTo(borda.e) > lado.distanceTo(borda.s);
  AcGePoint3d& ponta = mudaS ? borda.s : borda.e;
  const AcGePoint3d outra = mudaS ? borda.e : borda.s;
  const AcGeVector3d eixo = borda.e - borda.s;
  for (;;) {
    // Bit 128 lets arbitrary text through as well as keywords, so the first letter is what decides
    // below. Enter alone means FOLGA, which keeps the default FolgaChapa; an unknown letter asks
    // again.
    acedInitGet(128, L"Ponto Distancia FOLGA, P PONTO, D DISTANCIA, F FOLGA");
    wchar_t resposta[133] = {0};
    const int rc = acedGetKword(L"\nPonto/Distancia/FOLGA<FOLGA>: ", resposta);
    if (rc == RTCAN || rc == RTERROR) return;
    if (rc == RTKWORD) acedGetInput(resposta);
    const wchar_t c = rc == RTNONE ? L'F' : static_cast<wchar_t>(std::towupper(resposta[0]));
    double valor = FolgaChapa;
    if (c == L'\0' || c == L'F') {
    } else if (c == L'D') {
      if (!pedeDistancia(L"\nDistancia: ", valor)) return;
    } else if (c == L'P') {
      for (;;) {
        AcGePoint3d p;
        if (!pedePonto(L"\nAte o ponto: ", p)) return;
        // Distance from p to the edge's infinite line: cross product over length. For an edge from
        // (0,0) to (100,0) and p=(150,3) it is 300/100 = 3, so the point is refused. A zero-length
        // edge falls back to the distance from its start.
        const double fora = eixo.length() > 0
                                ? std::fabs(eixo.crossProduct(p - borda.s).length()) / eixo.length()
                                : p.distanceTo(borda.s);
        if (fora <= kTolAlinhado) {
          ponta = p;
          break;
        }
        acutPrintf(encurta ? L"\nPonto deve estar sobre a borda do Gousset."
                           : L"\nPonto deve estar alinhado com a borda do Gousset.");
      }
      substitui(ss, borda, borda.s, borda.e, novo, antigo, undo);
      return;
    } else {
      continue;
    }
    const AcGeVector3d fora = ponta - outra;
    const double comprimento = fora.length();
    if (comprimento <= 0 || (encurta && valor >= comprimento)) {
      // Nothing of the edge would be left, or it would turn round.
      acutPrintf(L"\nNao consigo encurtar borda.");
      return;
    }
    // Moves the end along the edge's own direction. Shortening (0,0)-(100,0) by 10 at e adds
    // (100,0) * (-10/100), giving (90,0). The check above guarantees a nonzero divisor.
    ponta += fora * ((encurta ? -valor : valor) / comprimento);
    substitui(ss, borda, borda.s, borda.e, novo, antigo, undo);
    return;
  }
}

}  // namespace

void AlinhaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo) {
  Borda borda;
  if (!escolheBorda(ss, L"\nSelecione a borda do Gousset para alinhar: ", borda)) return;
  AcGePoint3d base;
  if (!pedePonto(L"\nPonto Base: ", base)) return;
  acutPrintf(L"\nAlinhamento paralelo a: ");
  AcDbObjectId id;
  int marker = 0;
  AcGePoint3d pt;
  for (;;) {
    const Acad::ErrorStatus es = getObjectAndGsMarkerAndPoint(id, marker, pt, L"");
    if (es == Acad::eOk) break;
    if (es == Acad::eUserBreak) return;
  }
  ads_name ref = {0, 0};
  if (acdbGetAdsName(ref, id) != Acad::eOk) return;
  AcGeVector3d dir;
  if (IsKvObject(id)) {
    if (!direcaoDaFace(ref, marker, dir)) return;
  } else {
    AcGePoint3d a, b;
    // If the reference gives no end points, dir stays the zero vector and encontro refuses it
    // below.
    if (GetPontosLinha(ref, a, b)) dir = b - a;
  }
  const AcGeVector3d n = normalPlana(borda.e - borda.s);
  AcGePoint3d s, e;
  // Each new end is where the perpendicular at the old end meets the line through base along dir.
  // Edge (0,0)-(100,0) with base (0,10) and dir (1,1) becomes (0,10)-(100,110). A reference
  // perpendicular to the edge has no such crossing.
  if (!encontro(base, dir, borda.s, n, s) || !encontro(base, dir, borda.e, n, e)) {
    acutPrintf(L"\nInformacoes inválidas para alinhar.");
    return;
  }
  // The crossings are found in plan, so each end takes back its old height.
  s.z = borda.s.z;
  e.z = borda.e.z;
  substitui(ss, borda, s, e, novo, antigo, undo);
}

void FolgaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo) {
  mudaComprimento(ss, novo, antigo, undo, false);
}

void EncurtaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo) {
  mudaComprimento(ss, novo, antigo, undo, true);
}

void DeslocaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo) {
  Borda borda;
  if (!escolheBorda(ss, L"\nSelecione a borda do Gousset: ", borda)) return;
  ads_point ps;
  transforma(borda.s, 0, 1, ps);
  ads_name perto = {0, 0};
  Adesk::Int32 achados = 0;
  // Frees the set on every return below; tem stays false until acedSSGet has really created one.
  struct Libera {
    ads_name& ss;
    bool tem = false;
    ~Libera() {
      if (tem) acedSSFree(ss);
    }
  } libera{perto};
  if (acedSSGet(L":E", ps, nullptr, nullptr, perto) == RTNORM) {
    libera.tem = true;
    acedSSLength(perto, &achados);
  }
  AcGeVector3d dir;
  bool temDirecao = false;
  // The reference is whatever lies at the edge's start point, and it counts only when exactly one
  // entity is found there.
  if (achados == 1) {
    ads_name ent = {0, 0};
    acedSSName(perto, 0, ent);
    AcDbObjectId id;
    acdbGetObjectId(id, ent);
    if (IsKvObject(id)) {
      resbuf* details = nullptr;
      int marker = 0;
      bool temMarker = false;
      if (acedSSNameX(&details, perto, 0) == RTNORM && details) {
        // The marker sits in the fourth node of the list. It is copied out before acutRelRb
        // releases the nodes.
        const resbuf* name = details->rbnext ? details->rbnext->rbnext : nullptr;
        const resbuf* m = name ? name->rbnext : nullptr;
        if (m && m->restype == RTSHORT) {
          marker = m->resval.rint;
          temMarker = true;
        }
        acutRelRb(details);
      }
      if (!temMarker || !direcaoDaFace(ent, marker, dir)) return;
      temDirecao = true;
    } else {
      AcGePoint3d a, b;
      temDirecao = GetPontosLinha(ent, a, b);
      dir = b - a;
    }
  }
  if (!temDirecao || dir.length() == 0) {
    acutPrintf(L"\nSem direcao de referencia para deslocar a borda.");
    return;
  }
  AcGePoint3d lado;
  double distancia = 0;
  if (!pedePonto(L"\nLado para deslocar: ", lado)) return;
  if (!pedeDistancia(L"\nDistancia para deslocar: ", distancia)) return;
  AcGePoint3d m = borda.s + (borda.e - borda.s) * 0.5;
  m.z = 0;
  AcGePoint3d x;
  // x is the point level with the edge's middle on the parallel to dir through lado, so x - m
  // gives only the side to move to. For edge (0,0)-(100,0), lado (30,20) and distance 5, m is
  // (50,0), x is (50,20) and passo is (0,5). A lado in line with the middle shows no side and is
  // refused.
  if (!encontro(m, normalPlana(dir), lado, dir, x) || m.distanceTo(x) == 0) {
    acutPrintf(L"\nNao consigo deslocar borda.");
    return;
  }
  const AcGeVector3d passo = (x - m).normal() * distancia;
  substitui(ss, borda, borda.s + passo, borda.e + passo, novo, antigo, undo);
}
