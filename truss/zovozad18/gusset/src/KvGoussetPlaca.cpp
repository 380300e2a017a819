// "c:gousset": the user picks the bars of a node, the command draws a limit line across each
// at the length its bolts or welds need, the outline is closed from them (or dragged as a
// rectangle) and becomes a plate member, drilled with the holes of the bars it covers.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/drawing/KvPlateFromPoints.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/DclFuracao.h"
#include "KvObjects18/utils/KvPicking.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/gusset/KvGoussetBorda.h"
#include "zovozad18/gusset/KvGoussetPlaca.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Turns a set of picked bars into a gusset plate. Gousset collects members and bar lines with
// their pick points, and ConstroiGousset draws a limit line for each into one working selection
// set. That set then feeds one of two outline routines: poligonal edits, joins and closes its
// lines, while retangular keeps them on screen as a guide. Either one fills the point array from
// which criaChapa makes the plate, and preparaChapa gives it its role and holes. Line direction
// matters: limiteBarra measures from the start of each line, so Gousset first turns bar lines to
// start nearer the pick, and turns them back unless a plate results.
constexpr const wchar_t* kJaSelecionada = L"\nEntidade j\u00e1 selecionada.";

// With umaLinha at 1, n = 3, c = 50 and f1 = f2 = 25 give 2 * 50 + 25 + 25 = 150. At 0, only the
// larger of f1 and f2 counts and f3 is added: with f3 = 30 that is 100 + 25 + 30 = 155. Any other
// value of umaLinha gives 0.
double comprimento(int umaLinha, int n, int c, int f1, int f2, int f3) {
  if (umaLinha == 1) return static_cast<double>((n - 1) * c + f1 + f2);
  if (umaLinha == 0) return static_cast<double>((n - 1) * c + std::max(f1, f2) + f3);
  return 0.0;
}

// An ads_name is a plain array, which a std::vector cannot hold as an element, so this wraps a
// copy of its two parts.
struct Nome {
  ads_name n = {0, 0};
  Nome() = default;
  explicit Nome(const ads_name o) { n[0] = o[0], n[1] = o[1]; }
};

// The lines a command draws, taken from the end of the drawing.
bool linha(const AcGePoint3d& a, const AcGePoint3d& b, ads_name ss) {
  ads_name antes = {0, 0};
  acdbEntLast(antes);
  const ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
  // The empty string answers LINE's request for a further point and so ends the command after one
  // segment.
  if (acedCommand(RTSTR, L"_.LINE", RT3DPOINT, pa, RT3DPOINT, pb, RTSTR, L"", RTNONE) != RTNORM)
    return false;
  ads_name nova = {0, 0};
  // The last entity is compared with the one noted before the command. Were it unchanged, nothing
  // was drawn, and adding it would put some earlier entity of the drawing into the working set.
  if (acdbEntLast(nova) != RTNORM || (nova[0] == antes[0] && nova[1] == antes[1])) return false;
  acedSSAdd(nova, ss, ss);
  return true;
}

Adesk::Int32 tamanho(const ads_name ss) {
  // Zero is what callers get if acedSSLength writes nothing, so a set that cannot be measured
  // reads as empty.
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  return n;
}

void apagaConjunto(const ads_name ss) {
  // An empty set is skipped so that ERASE is not started with nothing to select.
  if (tamanho(ss) > 0) acedCommand(RTSTR, L"_.ERASE", RTPICKS, ss, RTSTR, L"", RTNONE);
}

// Works entity by entity without running a command. acdbEntDel toggles the erased state, so a
// second call on the same set would bring the lines back.
void deletaLinhas(const ads_name ss) {
  const Adesk::Int32 n = tamanho(ss);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) == RTNORM) acdbEntDel(ent);
  }
}

// A point from the user, asked again on Enter; false on cancel.
bool pedePonto(const wchar_t* prompt, const AcGePoint3d& base, AcGePoint3d& p) {
  double b[3] = {base.x, base.y, base.z};
  for (;;) {
    const int rc = IntgetWCSpointWithParam(p, const_cast<wchar_t*>(prompt), b);
    if (rc == RTNORM) return true;
    // RTNONE is a bare Enter and goes round the loop again; any other code that is not a point
    // ends the request.
    if (rc != RTNONE) return false;
  }
}

// The first character of a keyword answer, upper case; the default's on Enter; 0 on cancel.
wchar_t opcao(const wchar_t* prompt, const wchar_t* keywords, wchar_t padrao) {
  // Bit 128 also lets through text that matches no keyword. Its first letter reaches the caller,
  // whose loop asks again when it knows no such letter.
  acedInitGet(128, keywords);
  wchar_t resposta[133] = {0};
  const int rc = acedGetKword(prompt, resposta);
  if (rc == RTNONE) return padrao;
  // On RTKWORD the text is still held by the input routine and has to be fetched before its first
  // letter can be read.
  if (rc == RTKWORD) acedGetInput(resposta);
  if (rc != RTNORM && rc != RTKWORD) return 0;
  if (resposta[0] == L'\0') return padrao;
  return static_cast<wchar_t>(std::towupper(resposta[0]));
}

// The limit line of a member object: across both outer faces at L from the node end.
void limiteMembro(AcDbObjectId id, const AcGePoint3d& picked, ads_name ss) {
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return;
  DclFuracao furos;
  // A bar with hole data takes the length its bolts need; without it, the minimum weld length plus
  // the clearance is used.
  const double L =
      obj->GetFuracaoByRezuvid(furos) ? ComprimentoFuracao(furos) : CordaoMinDeSolda + FolgaSolda;
  AcGePoint3d s, e;
  obj->GetPointsOfEixo(s, e);
  // The axis end nearer the pick is taken as the node end, so the user must pick each member on
  // its node side. On equal distances e is taken.
  const AcGePoint3d no = picked.distanceTo(e) > picked.distanceTo(s) ? s : e;
  KvVector f[2];
  const int temFaces = obj->GetFacesExternas(f[0], f[1], nullptr, nullptr);
  // Everything needed has been copied out by now, so the object is closed before the early return
  // and before a new entity is appended.
  obj->close();
  if (!temFaces) return;
  AcGePoint3d limite[2];
  for (int i = 0; i < 2; ++i) {
    // Each face may run either way, so its ends are sorted first: B is the one at the node, C the
    // far one. With B = (0,30), C = (1000,30) and L = 150 the limit point is (150,30).
    const bool inverte = f[i].endPoint().distanceTo(no) > f[i].startPoint().distanceTo(no);
    const AcGePoint3d B = inverte ? f[i].startPoint() : f[i].endPoint();
    const AcGePoint3d C = inverte ? f[i].endPoint() : f[i].startPoint();
    const AcGeVector3d bc = C - B;
    // A face without length has no direction to follow, so its limit stays at B.
    limite[i] = bc.length() > 0.0 ? B + bc.normal() * L : B;
  }
  auto* l = new AcDbLine(limite[0], limite[1]);
  AcDbObjectId lid;
  // Until the append succeeds the line belongs to this function and must be deleted here.
  // Afterwards the database owns it and it is only closed.
  if (!append(l, lid)) {
    delete l;
    return;
  }
  l->close();
  ads_name n;
  if (acdbGetAdsName(n, lid) == Acad::eOk) acedSSAdd(n, ss, ss);
}

// The limit line of a bar drawn as lines: from its two outermost lines, at L from their starts.
void limiteBarra(AcDbObjectId id, ads_name ss) {
  ads_name ent;
  if (acdbGetAdsName(ent, id) != Acad::eOk) return;
  wchar_t handle[64] = {0};
  GetXDataBarraHandle(ent, handle);
  ads_name linhas = {0, 0};
  SelLinhasBarra(handle, linhas);
  ads_name a = {0, 0}, b = {0, 0};
  GetExtremeLines(linhas, a, b);
  // The set can be freed here because a and b hold their own copies of the entity names. Doing it
  // before the checks covers the early returns below.
  acedSSFree(linhas);
  // A name left at zero means that no outermost line was found on that side, and a limit line
  // needs both.
  if ((a[0] == 0 && a[1] == 0) || (b[0] == 0 && b[1] == 0)) return;
  wchar_t barra[64] = {0};
  GetBarraHandle(ent, barra);
  CfgBarraParafusada furos;
  const double L =
      GetFuracaoBarra(barra, furos) ? ComprimentoFuracao(furos) : CordaoMinDeSolda + FolgaSolda;
  AcGePoint3d as, ae, bs, be;
  if (!GetPontosLinha(a, as, ae) || !GetPontosLinha(b, bs, be)) return;
  // Relies on the line starting at the node end, which Gousset arranges before building. From
  // (25,0) to (25,1000) with L = 90 the point is (25,90); a line without length gives its start.
  const AcGePoint3d pa = (ae - as).length() > 0.0 ? as + (ae - as).normal() * L : as;
  const AcGePoint3d pb = (be - bs).length() > 0.0 ? bs + (be - bs).normal() * L : bs;
  linha(pa, pb, ss);
}

// Whoever returns Cancela has already erased the working lines, so ConstroiGousset only has to
// free the set.
enum class Fim { Segue, Cancela };

// The free ends S and E of the limit lines, joining them where the lines meet.
void juntaLimites(ads_name ss, AcGePoint3d& S, AcGePoint3d& E) {
  const Adesk::Int32 n = tamanho(ss);
  // The ends are read once, up front, and n is fixed with them, so joining lines added to ss later
  // do not take part in the matching. The caller has ruled out an empty set.
  std::vector<AcGePoint3d> ini(n), fim(n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    acedSSName(ss, i, ent);
    GetPontosLinha(ent, ini[i], fim[i]);
  }
  if (n == 1) {
    S = ini[0];
    E = fim[0];
    return;
  }
  if (n == 2) {
    // Of the four ways to pair an end of one line with an end of the other, the closest pair is
    // joined and the farthest gives S and E. For (0,0)-(10,0) and (12,2)-(12,12), the join runs
    // from (10,0) to (12,2), and S and E are (0,0) and (12,12).
    const AcGePoint3d pares[4][2] = {
        {ini[0], ini[1]}, {ini[0], fim[1]}, {fim[0], ini[1]}, {fim[0], fim[1]}};
    int perto = 0, longe = 0;
    for (int k = 1; k < 4; ++k) {
      if (pares[k][0].distanceTo(pares[k][1]) < pares[perto][0].distanceTo(pares[perto][1]))
        perto = k;
      if (pares[k][0].distanceTo(pares[k][1]) > pares[longe][0].distanceTo(pares[longe][1]))
        longe = k;
    }
    ads_name juntas;
    acedSSAdd(nullptr, nullptr, juntas);
    linha(pares[perto][0], pares[perto][1], juntas);
    // If the joining line could not be drawn, juntas is empty and nothing is copied.
    for (Adesk::Int32 k = 0, m = tamanho(juntas); k < m; ++k) {
      ads_name ent;
      acedSSName(juntas, k, ent);
      acedSSAdd(ent, ss, ss);
    }
    acedSSFree(juntas);
    S = pares[longe][0];
    E = pares[longe][1];
    return;
  }
  // With three lines or more, each end looks for the nearest and the farthest end among the other
  // lines. A pair is kept only when the partner lies on a later line, which stops the same pair
  // from being entered from both sides. That is also why p stops before the last line.
  ListaSegmentos juntas, livres;
  for (Adesk::Int32 p = 0; p + 1 < n; ++p) {
    for (const AcGePoint3d& X : {ini[p], fim[p]}) {
      double menor = std::numeric_limits<double>::max(), maior = 0.0;
      AcGePoint3d perto, longe;
      bool pertoDepois = false, longeDepois = false;
      for (Adesk::Int32 q = 0; q < n; ++q) {
        if (q == p) continue;
        for (const AcGePoint3d& Y : {ini[q], fim[q]}) {
          const double d = X.distanceTo(Y);
          if (d < menor) menor = d, perto = Y, pertoDepois = q > p;
          if (d > maior) maior = d, longe = Y, longeDepois = q > p;
        }
      }
      if (pertoDepois) juntas.Insere(X, perto);
      if (longeDepois) livres.Insere(X, longe);
    }
  }
  // A chain of n lines has n - 1 gaps, so at most that many joins are taken: two for three lines.
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> desenhar;
  for (int k = 0; k < n - 1; ++k) {
    AcGePoint3d a, b;
    if (juntas.Enesimo(k, a, b) == RTNORM) desenhar.emplace_back(a, b);
  }
  for (const auto& [a, b] : desenhar) {
    // Drawn into a side set: the working set must not change while the ends are read.
    ads_name uma;
    acedSSAdd(nullptr, nullptr, uma);
    if (linha(a, b, uma)) {
      ads_name ent;
      acedSSName(uma, 0, ent);
      acedSSAdd(ent, ss, ss);
    }
    acedSSFree(uma);
  }
  livres.Maior(S, E);
}

// The polygonal outline: edits, joins, the free sides, extra points and the closing line,
// joined into one polyline whose vertices are the plate's points.
Fim poligonal(ads_name ss, AcGePoint3dArray& pts, AcDbObjectId& contorno) {
  // One undo step is held: the four edit routines share these names and the flag, and U clears the
  // flag once it has swapped the lines back.
  ads_name novo = {0, 0}, antigo = {0, 0};
  int undo = 0;
  const wchar_t* padrao = L"Continua>: ";
  for (bool segue = true; segue;) {
    std::wstring prompt = L"\nFolga/Encurta/Desloca/Alinha/Undo/Continua/<";
    prompt += padrao;
    // The default's first letter is the answer to a bare Enter, so after Encurta the prompt shows
    // "Encurta>: " and Enter repeats it.
    const wchar_t c = opcao(prompt.c_str(),
                            L"Folga Encurta Desloca Alinha Undo Continua, F FOLGA, E ENCURTA, D "
                            L"DESLOCA, A ALINHA, U UNDO, C CONTINUA",
                            padrao[0]);
    switch (c) {
      case 0:
        apagaConjunto(ss);
        return Fim::Cancela;
      case L'A':
        padrao = L"Alinha>: ";
        AlinhaBorda(ss, novo, antigo, undo);
        break;
      case L'D':
        padrao = L"Desloca>: ";
        DeslocaBorda(ss, novo, antigo, undo);
        break;
      case L'E':
        padrao = L"Encurta>: ";
        EncurtaBorda(ss, novo, antigo, undo);
        break;
      case L'F':
        padrao = L"Folga>: ";
        FolgaBorda(ss, novo, antigo, undo);
        break;
      case L'U':
        if (undo) {
          // The new line leaves the set before it is erased. acdbEntDel toggles, so a line erased
          // by the edit is restored by the same call, and only then goes back into the set.
          acedSSDel(novo, ss);
          acdbEntDel(novo);
          acdbEntDel(antigo);
          acedSSAdd(antigo, ss, ss);
          undo = 0;
        } else {
          acutPrintf(L"\nNenhum comando a desfazer.");
        }
        break;
      case L'C':
        segue = false;
        break;
      default:
        break;
    }
  }
  // juntaLimites reads the first line without checking, so an empty set has to stop here.
  if (tamanho(ss) == 0) return Fim::Cancela;
  AcGePoint3d S, E;
  juntaLimites(ss, S, E);
  AcGePoint3d C, D;
  if (!pedePonto(L"\nPonto final da Gousset deste lado:", S, C)) {
    apagaConjunto(ss);
    return Fim::Cancela;
  }
  linha(S, C, ss);
  if (!pedePonto(L"\nPonto final da Gousset deste lado:", E, D)) {
    apagaConjunto(ss);
    return Fim::Cancela;
  }
  linha(E, D, ss);
  const wchar_t* fecho = L"Fechar>: ";
  for (bool segue = true; segue;) {
    std::wstring prompt = L"\nPonto/Fechar<";
    prompt += fecho;
    const wchar_t c = opcao(prompt.c_str(), L"Ponto Fechar, P PONTO, F FECHAR", fecho[0]);
    if (c == 0) {
      apagaConjunto(ss);
      return Fim::Cancela;
    }
    if (c == L'F') {
      segue = false;
    } else if (c == L'P') {
      fecho = L"Ponto>: ";
      AcGePoint3d R;
      if (pedePonto(L"\nAte o ponto: ", D, R)) {
        linha(D, R, ss);
        // D moves on to the point just given, so that the next segment, and finally the closing
        // line to C, starts where the outline ends.
        D = R;
      }
    }
  }
  linha(C, D, ss);
  // The closing line was drawn last, so it serves as the object PEDIT starts from.
  ads_name ultima = {0, 0};
  acdbEntLast(ultima);
  // Y accepts turning the line into a polyline, Join takes the whole working set, the empty string
  // ends that selection and X leaves the command.
  acedCommand(RTSTR, L"_.PEDIT", RTENAME, ultima, RTSTR, L"Y", RTSTR, L"Join", RTPICKS, ss, RTSTR,
              L"", RTSTR, L"X", RTNONE);
  ads_name pl = {0, 0};
  acdbEntLast(pl);
  AcDbObjectId plId;
  acdbGetObjectId(plId, pl);
  AcDbPolyline* poly = nullptr;
  if (acdbOpenObject(poly, plId, AcDb::kForRead) == Acad::eOk) {
    for (unsigned int i = 0; i < poly->numVerts(); ++i) {
      AcGePoint3d p;
      if (poly->getPointAt(i, p) == Acad::eOk) pts.append(p);
    }
    poly->close();
    // Handed back so that ConstroiGousset can erase the outline after the plate exists.
    contorno = plId;
  }
  return Fim::Segue;
}

// The rectangular outline dragged parallel to a picked edge. The limit lines stay until the
// plate is made.
Fim retangular(ads_name ss, AcGePoint3dArray& pts) {
  acutPrintf(L"\nGousset Paralelo a: ");
  AcDbObjectId id;
  int marker = 0;
  AcGePoint3d pick;
  if (getObjectAndGsMarkerAndPoint(id, marker, pick, nullptr) != Acad::eOk) {
    deletaLinhas(ss);
    return Fim::Cancela;
  }
  AcGePoint3d base;
  if (!getWCSpoint(base, const_cast<wchar_t*>(L"\nPonto inicial da chapa retangular : "))) {
    deletaLinhas(ss);
    return Fim::Cancela;
  }
  // Stays 0, parallel to the X axis, when the pick yields neither a member vector nor a line.
  double alfa = 0.0;
  if (IsKvObject(id)) {
    KvObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) {
      deletaLinhas(ss);
      acutPrintf(L"\nNão foi possível abrir entidade.");
      return Fim::Cancela;
    }
    KvVector v;
    if (obj->GetVector(marker - 1, v)) alfa = v.direction();
    obj->close();
  } else {
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead) == Acad::eOk) {
      const AcGeVector3d d = l->endPoint() - l->startPoint();
      // Only the plan direction counts. A line from (0,0) to (100,100) gives 0.785, and the same
      // line drawn backwards gives -2.356.
      alfa = std::atan2(d.y, d.x);
      l->close();
    }
  }
  AcDbPolyline pline;
  KvGoussetJig jig(&pline, base, AcGeVector3d(std::cos(alfa), std::sin(alfa), 0.0));
  resbuf last;
  // acedSetVar reads the value according to restype, so the type has to be set along with the
  // point.
  last.restype = RT3DPOINT;
  last.resval.rpoint[0] = base.x;
  last.resval.rpoint[1] = base.y;
  last.resval.rpoint[2] = base.z;
  acedSetVar(L"LASTPOINT", &last);
  if (jig.arrasta() != AcEdJig::kNormal) {
    deletaLinhas(ss);
    return Fim::Cancela;
  }
  for (unsigned int i = 0; i < pline.numVerts(); ++i) {
    AcGePoint3d p;
    if (pline.getPointAt(i, p) == Acad::eOk) pts.append(p);
  }
  return Fim::Segue;
}

// A plate has to bound some area: fewer than three points or a flat outline make none.
bool criaChapa(GeraChapaInfo& info) {
  // The plan is worked out first, so that GeraChapaPAP never runs on an outline whose length or
  // width is within 1e-6 of zero.
  KvPlatePlan plano;
  if (!kvPlanPlateFromPoints(info, plano) || plano.length <= 1e-6 || plano.width <= 1e-6)
    return false;
  GeraChapaPAP(&info);
  return !info.m_chapaId.isNull();
}

// Role, holes of every member the plate covers.
void preparaChapa(AcDbObjectId chapaId) {
  KvObject* chapa = nullptr;
  if (acdbOpenObject(chapa, chapaId, AcDb::kForWrite) != Acad::eOk) return;
  chapa->settipoBarra(KvObject::Gousset);
  AcArray<AcDbObjectId> ids;
  chapa->GetInterceptedObjects(ids);
  for (int k = 0; k < ids.length(); ++k) {
    // The plate may be among the objects it intersects. It is already open for writing here and
    // must not be drilled from its own holes.
    if (ids[k] == chapaId) continue;
    KvObject* membro = nullptr;
    if (acdbOpenObject(membro, ids[k], AcDb::kForRead) != Acad::eOk) continue;
    KvFuro furos;
    membro->Furos(furos, 0);
    std::vector<AcGePoint3d> pontos;
    std::vector<double> diam, stretch, angulo;
    for (int i = 0; i < furos.Qtd(); ++i) {
      AcGePoint3d p;
      double d = 0.0, s = 0.0, a = 0.0;
      // A hole that cannot be read is skipped before any of the four lists grows, which keeps
      // their indexes in step.
      if (membro->wcsCoordFuro(i, p, d, s, a, 1) != Acad::eOk) continue;
      pontos.push_back(p);
      diam.push_back(d);
      stretch.push_back(s);
      angulo.push_back(a);
    }
    // The holes have been copied, so the member is closed before the plate is drilled.
    membro->close();
    for (std::size_t i = 0; i < pontos.size(); ++i)
      chapa->FurarVista(pontos[i], 1.0, diam[i], stretch[i], angulo[i], -1, 1);
  }
  chapa->close();
}

}  // namespace

// Both overloads pass their fields in the same order to one formula, so bars drawn as lines and
// member objects are measured by the same rule.
double ComprimentoFuracao(const CfgBarraParafusada& f) {
  return comprimento(f.RB_1Linha, f.NumParafusos, f.EdtC, f.EdtF1, f.EdtF2, f.EdtF3);
}

double ComprimentoFuracao(const DclFuracao& f) {
  return comprimento(f.rb1Linha, f.numParafusos, f.c, f.f1, f.f2, f.f3);
}

// pts runs parallel to ids: pts[i] must be the pick point of ids[i]. Returns RTCAN when the user
// cancels, RTERROR when no plate could be made and RTNORM otherwise.
int ConstroiGousset(const AcDbObjectIdArray& ids, const AcArray<int>& faces,
                    const AcGePoint3dArray& pts) {
  (void)faces;
  // Set before anything is drawn, because the LINE command puts its lines on the current layer.
  SetCurrentLayer(L"GOUSSET");
  ads_name ss;
  acedSSAdd(nullptr, nullptr, ss);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObjectId id = ids[i];
    if (IsKvObject(id))
      limiteMembro(id, pts[i], ss);
    else
      limiteBarra(id, ss);
  }
  GeraChapaInfo info;
  info.m_espessura = EspGousset;
  info.m_orientaMaior = 1;
  info.m_angulo = 0.0;
  AcGePoint3dArray contornoPts;
  AcDbObjectId contorno;
  const bool poligono = TipoGousset == 1;
  const Fim fim = poligono ? poligonal(ss, contornoPts, contorno) : retangular(ss, contornoPts);
  if (fim == Fim::Cancela) {
    acedSSFree(ss);
    return RTCAN;
  }
  // info only points at the local array, so it must not be used beyond this function.
  info.m_pontos = &contornoPts;
  getAlignmentAuto(contornoPts, info.m_angulo);
  info.m_orientaMaior = 1;
  if (!criaChapa(info)) {
    acedSSFree(ss);
    acutPrintf(L"\nNao foi possivel criar a chapa do gousset.");
    return RTERROR;
  }
  // The outline goes only once the plate stands in its place.
  if (poligono) {
    ads_name pl;
    if (acdbGetAdsName(pl, contorno) == Acad::eOk) acdbEntDel(pl);
  } else {
    deletaLinhas(ss);
  }
  acedSSFree(ss);
  preparaChapa(info.m_chapaId);
  ads_name chapa;
  // preparaChapa has closed the plate by now, so the tag is written through its entity name.
  if (acdbGetAdsName(chapa, info.m_chapaId) == Acad::eOk) SetXDataChapaGousset(chapa);
  return RTNORM;
}

int Gousset(resbuf*) {
  if (TipoDesenho == 0) {
    acedAlert(L"Funcao nao disponivel em modo PROJETO.");
    return RTNORM;
  }
  AcDbObjectIdArray ids;
  AcArray<int> faces;
  AcGePoint3dArray pts;
  std::vector<Nome> invertidas;
  // Lines turned to start at the node go back when no plate comes of the command.
  auto desvira = [&invertidas] {
    for (const Nome& n : invertidas) InverteLinha(n.n);
  };
  for (;;) {
    AcDbObjectId id;
    int marker = 0;
    AcGePoint3d pt;
    const Acad::ErrorStatus es = getObjectAndGsMarkerAndPoint(id, marker, pt, nullptr);
    // eInvalidInput ends the picking and goes on to build. A user break abandons the command, and
    // other errors ask for the next pick.
    if (es == Acad::eInvalidInput) break;
    if (es == Acad::eUserBreak) {
      desvira();
      return RTNORM;
    }
    if (es != Acad::eOk) continue;
    if (IsKvObject(id)) {
      if (ids.contains(id)) {
        acutPrintf(kJaSelecionada);
        continue;
      }
      ids.append(id);
      faces.append(marker - 1);
      pts.append(pt);
      continue;
    }
    ads_name ent;
    acdbGetAdsName(ent, id);
    if (!IsLineEnt(ent)) {
      acutPrintf(L"\nEntidade selecionada deve ser LINE.");
      continue;
    }
    tagKV_GBARRA barra = {};
    if (!GetXDataBarra(ent, barra)) {
      acutPrintf(L"\nBarra nao definida.");
      continue;
    }
    // A line that is itself the bar is refused: the limits come from the profile lines at its
    // sides.
    if (IsBarra(ent)) {
      acutPrintf(L"\nSelecione barra pelas faces.");
      continue;
    }
    wchar_t handle[64] = {0};
    GetXDataBarraHandle(ent, handle);
    ads_name linhas = {0, 0};
    SelLinhasBarra(handle, linhas);
    // One bar has several lines and the user may pick a different one the second time, so each
    // line of the bar is looked up among the ids already taken.
    bool repetida = false;
    for (Adesk::Int32 i = 0, n = tamanho(linhas); i < n && !repetida; ++i) {
      ads_name l;
      AcDbObjectId lid;
      if (acedSSName(linhas, i, l) == RTNORM && acdbGetObjectId(lid, l) == Acad::eOk)
        repetida = ids.contains(lid);
    }
    if (repetida) {
      acedSSFree(linhas);
      acutPrintf(kJaSelecionada);
      continue;
    }
    ids.append(id);
    faces.append(marker);
    pts.append(pt);
    for (Adesk::Int32 i = 0, n = tamanho(linhas); i < n; ++i) {
      ads_name l;
      AcGePoint3d s, e;
      if (acedSSName(linhas, i, l) != RTNORM || !GetPontosLinha(l, s, e)) continue;
      // A line from (25,1000) to (25,0) picked at (25,100) has its end 100 away and its start 900,
      // so it is turned. It is also noted, so that desvira can turn it back.
      if (e.distanceTo(pt) < s.distanceTo(pt)) {
        InverteLinha(l);
        invertidas.emplace_back(l);
      }
    }
    acedSSFree(linhas);
  }
  if (ids.isEmpty()) return RTNORM;
  const int rc = ConstroiGousset(ids, faces, pts);
  if (rc != RTNORM) desvira();
  // A cancel counts as a normal end of the command; only a plate that could not be made is
  // reported as an error.
  return rc == RTERROR ? RTERROR : RTNORM;
}
