// ctv_lanter_arx: the braced inner modules of a roof band (by rule or by picks) get a column
// of X panels on each side of the band, side 1 from Y1 toward -Y and side 2 from Y2 toward +Y.
#include "ModContrav18/ModContrav.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/AcDbLine.h"
#include "db/AcDbSolid.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "shared/RegraContravento.h"
#include "win/Crt.h"

namespace {

// K purlins leave K - 1 intervals. Each interval is drawn S x F high, but only S, cut to whole
// millimetres, is reported to the collection.
struct Lado {
  Adesk::Int32 K = 0;  // purlins
  double S = 0, F = 0;
};

// What one call reads and the modules it braces.
struct Chamada {
  // Its size, not the N argument, is the number of modules, since the list may hold fewer texts
  // than N.
  std::vector<Adesk::Int32> W;
  double X0 = 0, Y1 = 0, Y2 = 0;
  Adesk::Int32 p = 0, modo = 0;
  Lado lado1, lado2;
  std::vector<std::pair<double, double>> braced;
  // Left edge of module i, counted from 0. With i equal to W.size() it is the right end of the
  // band; a larger i would read past the vector. From X0 0 and widths of 6000, inicio(2) is 12000.
  double inicio(int i) const {
    double x = X0;
    for (int j = 0; j < i; ++j) x += W[j];
    return x;
  }
};

// ---- Arguments ---------------------------------------------------------------------------

bool inteiro(const resbuf*& r, Adesk::Int32& v) {
  // The cursor moves only on success, because real() tries a real first and then hands the same
  // argument to this function.
  if (r == nullptr || (r->restype != RTSHORT && r->restype != RTLONG)) return false;
  v = r->restype == RTSHORT ? r->resval.rint : r->resval.rlong;
  r = r->rbnext;
  return true;
}

// Whole numbers pass too, so a caller may write 0 for 0.0. The reverse does not hold: inteiro()
// refuses 9.0.
bool real(const resbuf*& r, double& v) {
  if (r != nullptr && r->restype == RTREAL) {
    v = r->resval.rreal;
    r = r->rbnext;
    return true;
  }
  Adesk::Int32 i = 0;
  if (!inteiro(r, i)) return false;
  v = i;
  return true;
}

// Up to n texts; fewer make the band shorter.
bool larguras(const resbuf*& r, int n, std::vector<Adesk::Int32>& W) {
  // An empty AutoLISP list arrives as RTNIL, not as an RTLB/RTLE pair; it gives a band without
  // modules.
  if (r != nullptr && r->restype == RTNIL) {
    r = r->rbnext;
    return true;
  }
  if (r == nullptr || r->restype != RTLB) return false;
  for (r = r->rbnext; r != nullptr && r->restype != RTLE; r = r->rbnext) {
    if (r->restype != RTSTR) return false;
    // Texts beyond n are dropped, yet the loop still walks them to check their type and to leave
    // the cursor after RTLE for the next argument.
    if (static_cast<int>(W.size()) < n) W.push_back(_wtoi(r->resval.rstring));
  }
  if (r == nullptr) return false;
  r = r->rbnext;
  return true;
}

// The chain must follow the AutoLISP argument order, as each reader takes whatever the cursor
// points at. A failure part way leaves c half filled, so the caller must not use it.
bool leArgumentos(const resbuf* r, Chamada& c) {
  Adesk::Int32 n = 0;
  if (!inteiro(r, n) || !larguras(r, n, c.W)) return false;
  return real(r, c.X0) && real(r, c.Y1) && real(r, c.Y2) && inteiro(r, c.p) &&
         inteiro(r, c.lado1.K) && inteiro(r, c.lado2.K) && real(r, c.lado1.S) &&
         real(r, c.lado2.S) && real(r, c.lado1.F) && real(r, c.lado2.F) && inteiro(r, c.modo);
}

// ---- Choosing ----------------------------------------------------------------------------

void porRegra(Chamada& c) {
  const int n = static_cast<int>(c.W.size());
  // The end modules are never braced, so fewer than three leave nothing to choose.
  if (n < 3) return;
  int idx[kMaxContraventados];
  const int qtd = RegraContravento(n - 2, idx);
  for (int i = 0; i < qtd; ++i) {
    // The rule counts inner modules from 0, the band counts all of them, hence the + 1. For nine
    // modules of 6000 from X 0 the braced ones start at 6000, 18000, 30000 and 42000.
    const int m = idx[i] + 1;
    c.braced.push_back({c.inicio(m), c.inicio(m + 1)});
  }
}

// The id is nulled as well, because porPicks reads a null id as "not chosen".
void apaga(AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  if (!id.isNull() && acdbOpenObject(ent, id, AcDb::kForWrite) == Acad::eOk) {
    ent->erase();
    ent->close();
  }
  id = AcDbObjectId::kNull;
}

// AcDbSolid takes its corners in zigzag order, so the second pair starts again at xs. Going round
// the outline would fill a bow tie.
AcDbObjectId realce(const Chamada& c, double xs, double xe) {
  auto* solido = new AcDbSolid(AcGePoint3d(xs, c.Y2, 0), AcGePoint3d(xe, c.Y2, 0),
                               AcGePoint3d(xs, c.Y1, 0), AcGePoint3d(xe, c.Y1, 0));
  solido->setColorIndex(7);
  AcDbObjectId id;
  if (append(solido, id) == 0) {
    // An entity that was not appended has no database to own it, so it is freed here.
    delete solido;
    return AcDbObjectId::kNull;
  }
  // Must be closed here, or apaga() could not open it for writing.
  solido->close();
  return id;
}

void porPicks(Chamada& c) {
  const int n = static_cast<int>(c.W.size());
  if (n < 3) return;
  const double a[3] = {c.inicio(1) - 500, c.Y1 + 500, 0}, b[3] = {c.inicio(n) + 500, c.Y2 - 500, 0};
  acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_W", RT3DPOINT, a, RT3DPOINT, b, RTNONE);
  acedAlert(L"Selecione Modulos \na Contraventar\ne tecle <ENTER>");
  acutPrintf(L"\nprimeiro pick -> Adiciona / segundo pick -> Remove");
  // One slot per band module; a live highlight is itself the record that the module is chosen.
  std::vector<AcDbObjectId> realces(n);
  int escolhidos = 0, rc;
  ads_point p;
  while ((rc = acedGetPoint(nullptr, nullptr, p)) == RTNORM) {
    int i = -1;
    // Only X counts. A pick on a shared edge belongs to the module on its left: with widths of
    // 6000 from 0, X 18000 picks module 2 and 20000 picks module 3.
    for (int m = 1; m <= n - 2; ++m)
      if (c.inicio(m) < p[0] && p[0] <= c.inicio(m + 1)) i = m;
    if (i < 0) continue;
    // Removal is tested before the limit, so a full selection can still be changed.
    if (!realces[i].isNull()) {
      apaga(realces[i]);
      --escolhidos;
    } else if (escolhidos >= kMaxContraventados) {
      acutPrintf(L"\nNo more than %d modules can be braced.", kMaxContraventados);
    } else {
      realces[i] = realce(c, c.inicio(i), c.inicio(i + 1));
      if (!realces[i].isNull()) ++escolhidos;
    }
  }
  // Every highlight is erased however the picking ended, but Esc (RTCAN) braces nothing while
  // Enter keeps the choice.
  for (int i = 1; i <= n - 2; ++i) {
    if (realces[i].isNull()) continue;
    apaga(realces[i]);
    if (rc != RTCAN) c.braced.push_back({c.inicio(i), c.inicio(i + 1)});
  }
}

// ---- Drawing -----------------------------------------------------------------------------

std::wstring handle(const AcDbObjectId& id) {
  ads_name nome;
  if (id.isNull() || acdbGetAdsName(nome, id) != Acad::eOk) return L"";
  resbuf* lista = acdbEntGet(nome);
  std::wstring h;
  for (const resbuf* r = lista; r != nullptr; r = r->rbnext)
    if (r->restype == 5 && r->resval.rstring != nullptr) {
      // Copied before the list that owns the text is released.
      h = r->resval.rstring;
      break;
    }
  acutRelRb(lista);
  return h;
}

// Draws one diagonal and reports it through agrega_ctv as texts: horizontal width, height and
// entity handle. The width needs fabs because the second diagonal of each X runs toward -X.
void diagonal(const AcGePoint3d& a, const AcGePoint3d& b, long long altura) {
  auto* linha = new AcDbLine(a, b);
  wchar_t logico[] = L"VS-CONTRAV";
  linha->setLayer(KvLayerToUsr(logico));
  AcDbObjectId id;
  if (append(linha, id) != 0)
    linha->close();
  else
    delete linha;
  const std::wstring largura = std::to_wstring(static_cast<long long>(std::fabs(a.x - b.x)));
  const std::wstring h = handle(id), alt = std::to_wstring(altura);
  resbuf* args = acutBuildList(RTSTR, L"agrega_ctv", RTSTR, largura.c_str(), RTSTR, alt.c_str(),
                               RTSTR, h.c_str(), 0);
  resbuf* resultado = nullptr;
  acedInvoke(args, &resultado);
  acutRelRb(args);
  acutRelRb(resultado);
}

// Stacks X panels of p intervals away from Y, d giving the direction. With K 4, p 2 and S 1500 the
// three intervals make one panel of 3000 and a last one of 1500.
void lado(const Chamada& c, int d, const Lado& l, double Y) {
  if (l.K < 2) return;
  const long long S = static_cast<long long>(l.S);  // heights count whole millimetres
  for (const auto& [xs, xe] : c.braced) {
    AcGePoint3d A(xs, Y, 0), B(xe, Y, 0), C(xe, Y, 0), D(xs, Y, 0);
    int m = 0;
    for (int r = l.K - 2; r >= 0; --r) {
      ++m;
      C.y += l.S * l.F * d;
      D.y += l.S * l.F * d;
      // A panel closes after p intervals, or at the last interval even when short, so the bracing
      // reaches the last purlin.
      if (m != c.p && r != 0) continue;
      diagonal(A, C, m * S);
      diagonal(B, D, m * S);
      m = 0;
      // The next panel starts where this one ended: A and D stay on the left edge, B and C on the
      // right.
      A.y = D.y;
      B.y = C.y;
    }
  }
}

const LispFunction kFuncoes[] = {{L"ctv_lanter_arx", &CtvLanterArx}};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int CtvLanterArx(resbuf* args) {
  if (args == nullptr) return RTNORM;
  Chamada c;
  if (!leArgumentos(args, c)) return RTERROR;
  if (c.modo == 0)
    porRegra(c);
  else if (c.modo == 1)
    porPicks(c);
  // Any other mode leaves braced empty, so both calls draw nothing.
  lado(c, -1, c.lado1, c.Y1);
  lado(c, +1, c.lado2, c.Y2);
  return RTNORM;
}

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() { return kTabela.invoke(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, DefineLispFunctions, InvokeLispFunction);
}
