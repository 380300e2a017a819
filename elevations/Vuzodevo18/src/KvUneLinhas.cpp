/*
 * Joins two lines or breaks one. Plain lines are joined by stretching the first over both and
 * deleting the second. Bars are traced to their bar lines and must be collinear and of equal
 * profile; then tipoBarra decides whether the joined bar is drawn here or the work goes to the
 * truss module. BarrasIguais leaves the first bar in BarraAtual, and the choice of path reads it
 * there, so that check must come first.
 */
#include "Vuzodevo18/KvUneLinhas.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "Vuzodevo18/KvBarraElev.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "Vuzodevo18/KvPerfilElev.h"
#include "db/AcDbObject.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "lisp/ArxLoad.h"
#include "win/Environment.h"

// The module's sources are also built as one: these helpers keep a namespace of their own.
namespace {
namespace une {

// In radians, as acutAngle returns them.
constexpr double kTolAngulo = 0.0001;

// Both groups are read before anything is copied, so on failure a and b keep what they held.
bool pontos(const ads_name ent, ads_point a, ads_point b) {
  resbuf ini{}, fim{};
  if (GetEntityGroup(ent, 10, &ini) != RTNORM || GetEntityGroup(ent, 11, &fim) != RTNORM)
    return false;
  std::memcpy(a, ini.resval.rpoint, sizeof(ads_point));
  std::memcpy(b, fim.resval.rpoint, sizeof(ads_point));
  return true;
}

void poePonto(const ads_name ent, int grupo, const ads_point p) {
  resbuf rb{};
  rb.restype = RT3DPOINT;
  std::memcpy(rb.resval.rpoint, p, sizeof(ads_point));
  SetDxfGroup(ent, grupo, &rb);
}

// Asks for a line until a pick succeeds; false on Esc.
bool pegaLinha(const wchar_t* pergunta, ads_name ent) {
  for (;;) {
    ads_point p;
    const int rc = acedEntSel(pergunta, ent, p);
    if (rc == RTNORM) return true;
    if (rc == RTCAN) return false;
  }
}

bool mesma(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// The bar line a bar entity belongs to (a bar line stays itself).
void linhaDaBarra(ads_name ent) {
  // If there is no handle, or it no longer leads to an entity, ent stays as picked.
  wchar_t handle[17] = L"";
  ads_name barra;
  if (GetHandleBarra(ent, handle) == 1 && acdbHandEnt(handle, barra) == RTNORM) {
    ent[0] = barra[0];
    ent[1] = barra[1];
  }
}

// An erased object can't be opened in the normal way, so a failed open counts as erased. A failure
// for another reason counts too.
bool apagada(const ads_name ent) {
  AcDbObjectId id;
  AcDbObject* o = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return true;
  if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
  o->close();
  return false;
}

std::wstring maiusculas(const wchar_t* s) {
  std::wstring r = s ? s : L"";
  for (wchar_t& c : r) c = static_cast<wchar_t>(std::towupper(c));
  return r;
}

// Columns and beams: both old bars erased through the general commands, the joined one drawn.
void uneVigasPilares(const ads_name p, const ads_name q) {
  KvBarraElev& barra = BarraAtual();
  GetXDataBarraElev(p, barra);
  ads_point a, b;
  // The ends must be read while both lines still exist, before the erase call below. The rest of
  // the joined bar's data comes from p.
  GetFarthestEndPoints(p, q, a, b);
  barra.startPoint.set(a[X], a[Y], a[Z]);
  barra.endPoint.set(b[X], b[Y], b[Z]);
  ads_name ss;
  acedSSAdd(p, nullptr, ss);
  acedSSAdd(q, ss, ss);
  resbuf* chamada = acutBuildList(RTSTR, L"ERASEBARRA", RTPICKS, ss, 0);
  resbuf* resultado = nullptr;
  // RTNORM tells that the call went through, not that the bars are gone, so both lines are checked
  // as well.
  const int rc = acedInvoke(chamada, &resultado);
  acutRelRb(chamada);
  acutRelRb(resultado);
  acedSSFree(ss);
  // Drawn over a bar still there, the joined bar would stand beside the old one.
  if (rc != RTNORM || !apagada(p) || !apagada(q)) {
    acutPrintf(L"\nNao consigo remover barra.");
    return;
  }
  DesenhaPerfilElev(barra);
}

void uneTrelica(const ads_name p, const ads_name q) {
  resbuf* apps = acedArxLoaded();
  bool carregado = false;
  // Names are compared in capitals, so the spelling of the loaded module's name doesn't matter.
  for (const resbuf* rb = apps; rb && !carregado; rb = rb->rbnext)
    carregado = rb->restype == RTSTR && maiusculas(rb->resval.rstring) == L"REZUVID.ARX";
  acutRelRb(apps);
  if (!carregado) {
    const wchar_t* raiz = _wgetenv(L"RUVADID2010");
    const std::wstring caminho = std::wstring(raiz ? raiz : L"") + L"\\SUPPORT\\REZUVID.ARX";
    acedArxLoad(caminho.c_str());
  }
  resbuf* chamada = acutBuildList(RTSTR, L"JOININREZUVID", RTENAME, p, RTENAME, q, 0);
  resbuf* resultado = nullptr;
  // Also catches a module that didn't load, since its function then can't be called.
  if (acedInvoke(chamada, &resultado) != RTNORM) acutPrintf(L"\nNao consigo unir barras.");
  acutRelRb(chamada);
  acutRelRb(resultado);
}

int joinLines() {
  ads_name p, q;
  if (!pegaLinha(L"\nSelecione linha inicial: ", p)) return RTNORM;
  if (!IsLineEnt(p)) {
    acutPrintf(L"\nEntidade selecionada deve ser LINE.");
    return RTNORM;
  }
  for (;;) {
    if (!pegaLinha(L"\nSelecione linha a unir: ", q)) return RTNORM;
    if (!mesma(p, q)) break;
    acutPrintf(L"\nSelecao invalida.");
  }
  if (!IsLineEnt(q)) {
    acutPrintf(L"\nEntidade selecionada deve ser LINE.");
    return RTNORM;
  }
  // Tested on the entities as picked, before they are replaced by their bar lines. A bar and a
  // plain line are never joined.
  const int barrasP = TemXDataApp(p, L"KV_BARRA");
  const int barrasQ = TemXDataApp(q, L"KV_BARRA");
  if (!barrasP && !barrasQ) {
    if (!LinhasColineares(p, q)) {
      acutPrintf(L"\nNao e possivel unir linhas.");
      return RTNORM;
    }
    ads_point a, b;
    // The ends are taken before q is deleted. Lines from 0 to 1000 and 1500 to 3000 become one
    // from 0 to 3000, closing the gap, and p keeps its own layer and handle.
    GetFarthestEndPoints(p, q, a, b);
    acdbEntDel(q);
    poePonto(p, 10, a);
    poePonto(p, 11, b);
    return RTNORM;
  }
  if (!barrasP || !barrasQ) {
    acutPrintf(L"\nEntidades de tipos diferentes nao podem ser unidas.");
    return RTNORM;
  }
  linhaDaBarra(p);
  linhaDaBarra(q);
  if (!LinhasColineares(p, q)) {
    acutPrintf(L"\nBarras nao podem ser unidas.");
    return RTNORM;
  }
  if (!BarrasIguais(p, q)) {
    acutPrintf(L"\nBarras nao sao iguais.");
    return RTNORM;
  }
  // Valid here because BarrasIguais has just loaded p into BarraAtual.
  const int tipo = BarraAtual().tipoBarra;
  if (tipo == 5 || tipo == 6)
    uneVigasPilares(p, q);
  else
    uneTrelica(p, q);
  return RTNORM;
}

int breakLines() {
  ads_name ent;
  if (!pegaLinha(L"\nSelecione linha para quebrar: ", ent)) return RTNORM;
  if (!IsLineEnt(ent)) {
    acutPrintf(L"\nEntidade selecionada deve ser LINE.");
    return RTNORM;
  }
  if (TemXDataApp(ent, L"KV_BARRA")) {
    acutPrintf(L"\nViga/Pilar ja definido. Use somente no desenho unifilar.");
    return RTNORM;
  }
  ads_point p;
  for (;;) {
    const int rc = acedGetPoint(nullptr, L"\nPonto onde quebrar a linha: ", p);
    if (rc == RTNORM) break;
    if (rc == RTCAN) return RTNORM;
  }
  // The same point given twice splits the line without leaving a gap.
  acedCommand(RTSTR, L"_.BREAK", RTENAME, ent, RTPOINT, p, RTPOINT, p, RTNONE);
  return RTNORM;
}

}  // namespace une
}  // namespace

// Returns -1 for yes and 0 for no, also when an end point can't be read. The lines must be
// parallel, and both ends of q must be seen from the start of p at one angle, which puts them on
// the same axis and not just side by side.
int LinhasColineares(const ads_name p, const ads_name q) {
  ads_point ps, pe, qs, qe;
  if (!une::pontos(p, ps, pe) || !une::pontos(q, qs, qe)) return 0;
  // c is p read backwards, so the drawing direction doesn't matter: p from 0 to 1000 gives a = 0
  // and c = pi, and q from 3000 to 1500 gives b = pi and passes through c.
  const double a = acutAngle(ps, pe), b = acutAngle(qs, qe), c = acutAngle(pe, ps);
  if (!(std::fabs(a - b) < une::kTolAngulo || std::fabs(c - b) < une::kTolAngulo)) return 0;
  return std::fabs(acutAngle(ps, qs) - acutAngle(ps, qe)) < une::kTolAngulo ? -1 : 0;
}

// Overwrites BarraAtual with the data of p, even when the answer is 0. Dimensions are compared
// exactly, without tolerance.
int BarrasIguais(const ads_name p, const ads_name q) {
  KvBarraElev& a = BarraAtual();
  KvBarraElev b;
  GetXDataBarraElev(p, a);
  GetXDataBarraElev(q, b);
  if (a.tipoPerfil != b.tipoPerfil) return 0;
  for (int i = 0; i < 4; ++i)
    if (a.dim[i] != b.dim[i]) return 0;
  return -1;
}

// Measures the four pairs made of one end of p and one of q; a comes from p and b from q. For 0 to
// 1000 and 1500 to 3000 the distances are 1500, 3000, 500 and 2000, so 0 and 3000 win. Both
// entities must have readable end points, which LinhasColineares has checked for the callers here.
void GetFarthestEndPoints(const ads_name p, const ads_name q, ads_point a, ads_point b) {
  ads_point pp[2], qq[2];
  une::pontos(p, pp[0], pp[1]);
  une::pontos(q, qq[0], qq[1]);
  // Below any distance, so the first pair is taken even at distance 0 and a and b are always set.
  double maior = -1;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double d = acutDistance(pp[i], qq[j]);
      if (d > maior) {
        maior = d;
        std::memcpy(a, pp[i], sizeof(ads_point));
        std::memcpy(b, qq[j], sizeof(ads_point));
      }
    }
}

int JoinLines(resbuf*) { return une::joinLines(); }
int BreakLines(resbuf*) { return une::breakLines(); }
