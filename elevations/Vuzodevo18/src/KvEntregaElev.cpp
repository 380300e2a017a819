/*
 * Carries out four elevation jobs: moving picked faces onto a base face, asking the truss module
 * to annotate a bar, collecting a beam with its supports and resting beams into a list for the
 * calling LISP code, and answering the truss module's question about a line. The four command
 * entries at the end pass on to the entrega namespace. A pick may be a member object or a line
 * with extended data, and both are turned into a KvBarraElev record or a KvVector before the
 * geometry is worked out.
 */
#include "Vuzodevo18/KvEntregaElev.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvVector.h"
#include "KvObjects18/utils/KvPicking.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/acut.h"
#include "lisp/ArxLoad.h"
#include "win/Environment.h"

// The module's sources are also built as one: these helpers keep a namespace of their own.
namespace {
namespace entrega {

constexpr double kPi = 3.14159265358979323846;
const wchar_t* const kNaoAbre = L"\nNão foi possível abrir entidade.";
const wchar_t* const kInvalida = L"\nSeleção inválida : ";
const wchar_t* const kNaoDefinida = L"\nEntidade ainda nao definida.";

// Takes off one turn at most, which is enough for an angle below a full turn plus up to three
// quarters: 300 + 90 = 390 degrees becomes 30.
double reduz(double a) { return a > 2 * kPi ? a - 2 * kPi : a; }

void copia(const AcGePoint3d& p, ads_point q) {
  q[X] = p.x;
  q[Y] = p.y;
  q[Z] = p.z;
}

double angulo(const AcGePoint3d& a, const AcGePoint3d& b) {
  ads_point p, q;
  copia(a, p);
  copia(b, q);
  return acutAngle(p, q);
}

// Both pairs count as endless lines, so false means that they do not meet at all, as with
// parallels. In that case x keeps the value the caller gave it.
bool cruza(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1,
           const AcGePoint3d& b2, AcGePoint3d& x) {
  ads_point p1, p2, q1, q2, r;
  copia(a1, p1);
  copia(a2, p2);
  copia(b1, q1);
  copia(b2, q2);
  if (acdbInters(p1, p2, q1, q2, 0, r) != RTNORM) return false;
  x.set(r[X], r[Y], r[Z]);
  return true;
}

// Groups 10 and 11 are the start and end of a LINE. Both are read before a or b is written, so a
// failure leaves the two points alone.
bool pontosDaLinha(const ads_name ent, AcGePoint3d& a, AcGePoint3d& b) {
  resbuf ini{}, fim{};
  if (GetEntityGroup(ent, 10, &ini) != RTNORM || GetEntityGroup(ent, 11, &fim) != RTNORM)
    return false;
  a.set(ini.resval.rpoint[X], ini.resval.rpoint[Y], ini.resval.rpoint[Z]);
  b.set(fim.resval.rpoint[X], fim.resval.rpoint[Y], fim.resval.rpoint[Z]);
  return true;
}

std::wstring maiusculas(const wchar_t* s) {
  std::wstring r = s ? s : L"";
  for (wchar_t& c : r) c = static_cast<wchar_t>(std::towupper(c));
  return r;
}

// The truss module goes by its older name; the load answers are not looked at.
void carregaTrelica() {
  resbuf* apps = acedArxLoaded();
  bool carregado = false;
  // The names are compared in capitals, since the loaded list may show the file name in another
  // case.
  for (const resbuf* rb = apps; rb && !carregado; rb = rb->rbnext)
    carregado = rb->restype == RTSTR && maiusculas(rb->resval.rstring) == L"REZUVID.ARX";
  acutRelRb(apps);
  if (carregado) return;
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring caminho = std::wstring(raiz ? raiz : L"") + L"\\SUPPORT\\REZUVID.ARX";
  acedArxLoad(caminho.c_str());
}

// The bar line a bar entity belongs to, when it has one.
bool linhaDaBarra(ads_name ent) {
  wchar_t handle[17] = L"";
  ads_name barra;
  if (GetHandleBarra(ent, handle) != 1 || acdbHandEnt(handle, barra) != RTNORM) return false;
  ent[0] = barra[0];
  ent[1] = barra[1];
  return true;
}

// Records are reused while a question is repeated, and this stops values of a refused pick from
// showing up in the next one.
void limpa(KvBarraElev& b) { b = KvBarraElev(); }

// ---- alignment --------------------------------------------------------------------------

enum class Lida { Ok, Invalida, NaoAbre };

// The picked face: a member's vector by its marker, a line from start to end.
Lida face(const AcDbObjectId& id, int marcador, bool membro, KvVector& v) {
  // A line has no numbered edges, so the marker is ignored for it and the vector runs between its
  // end points.
  if (!membro) {
    ads_name ent;
    AcGePoint3d a, b;
    if (acdbGetAdsName(ent, id) != Acad::eOk || !pontosDaLinha(ent, a, b)) return Lida::NaoAbre;
    v.set(a, b, kKvVisibleEdge);
    return Lida::Ok;
  }
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return Lida::NaoAbre;
  obj->Vista();
  const bool ok =
      marcador >= 1 && marcador <= obj->GetNumVertex() && obj->GetVector(marcador - 1, v) != 0;
  obj->close();
  return ok ? Lida::Ok : Lida::Invalida;
}

bool moveMembro(const AcDbObjectId& id, const AcGeVector3d& t) {
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kNaoAbre);
    return false;
  }
  obj->transformByNoEixo(AcGeMatrix3d::translation(t));
  obj->close();
  return true;
}

// The outline lines of the bar of a picked outline line; false, told, for anything else.
bool contornoDe(const ads_name linha, ads_name ss) {
  if (!TemXDataApp(linha, L"KV_BARRA")) {
    acutPrintf(L"\nBarra ainda nao definida.");
    return false;
  }
  // The bar entity itself is refused here, because the alignment needs one of its outline faces.
  if (IsBarra(linha)) {
    acutPrintf(L"\nEntidade invalida selecione face da barra.");
    return false;
  }
  wchar_t handle[17] = L"";
  // On true the caller owns the selection set and must free it.
  return GetHandleBarra(linha, handle) == 1 && SelLinhasBarra(handle, ss) == RTNORM;
}

// A bar's outline is several separate lines, so picking one of them moves them all by the same
// vector.
bool moveContorno(const ads_name linha, const AcGeVector3d& t) {
  ads_name ss;
  if (!contornoDe(linha, ss)) return false;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  bool ok = true;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk ||
        acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) {
      acutPrintf(kNaoAbre);
      ok = false;
      break;
    }
    ent->transformBy(AcGeMatrix3d::translation(t));
    ent->close();
  }
  acedSSFree(ss);
  return ok;
}

// One alignment of the moved face onto the base; false ends the command.
bool alinha(const AcDbObjectId& baseId, bool baseMembro, const KvVector& base,
            const AcDbObjectId& id, bool membro, const KvVector& movida) {
  // The segments serve the parallel test; the moves are worked out from the vectors' own points.
  const AcGeLineSeg3d sb(base.startPoint(), base.endPoint());
  const AcGeLineSeg3d sm(movida.startPoint(), movida.endPoint());
  const double len = base.startPoint().distanceTo(base.endPoint());
  if (baseMembro && membro) {
    if (!sb.isParallelTo(sm)) {
      acutPrintf(L"\nEntidades devem ser paralelas.");
      return false;
    }
    const double a = angulo(base.startPoint(), base.endPoint());
    // Two members: a perpendicular through the middle of the base face shows how far apart the
    // faces are. With a base from (0,0) to (10,0) and a face on y = 4, it runs from (5,30) to
    // (5,-30), meets them at (5,0) and (5,4), and the member moves by (0,-4). It slides straight
    // across and keeps its place along the face.
    const AcGePoint3d m = base.startPoint() + (base.endPoint() - base.startPoint()) / 2;
    const double a1 = reduz(a + kPi / 2), a2 = reduz(a + 3 * kPi / 2);
    const AcGePoint3d p1 = m + AcGeVector3d(std::cos(a1), std::sin(a1), 0) * (3 * len);
    const AcGePoint3d p2 = m + AcGeVector3d(std::cos(a2), std::sin(a2), 0) * (3 * len);
    AcGePoint3d x1, x2;
    if (cruza(p1, p2, base.startPoint(), base.endPoint(), x1) &&
        cruza(p1, p2, movida.startPoint(), movida.endPoint(), x2))
      return moveMembro(id, x1 - x2);
    // With no crossing there is nothing to measure, so nothing moves and the command goes on to
    // the next pick.
    return true;
  }
  ads_name ent;
  if (acdbGetAdsName(ent, id) != Acad::eOk) return false;
  if (baseMembro || membro) {
    if (!sb.isParallelTo(sm)) {
      acutPrintf(L"\nEntidades devem ser paralelas.");
      return false;
    }
    // A member and a line: the perpendicular starts at the base's start point. With the base above
    // it meets y = 4 at (0,4), and the move is again (0,-4). The moved side decides whether one
    // member or a whole outline is shifted.
    const AcGePoint3d s = base.startPoint();
    const double a = reduz(angulo(s, base.endPoint()) + kPi / 2);
    const AcGePoint3d p = s + AcGeVector3d(std::cos(a), std::sin(a), 0) * (3 * len);
    AcGePoint3d x;
    if (!cruza(s, p, movida.startPoint(), movida.endPoint(), x)) return true;
    return membro ? moveMembro(id, s - x) : moveContorno(ent, s - x);
  }
  // Two lines: end points brought together, nearest pair first.
  ads_name ss;
  if (!contornoDe(ent, ss)) return false;
  const AcGePoint3d bs[2] = {base.startPoint(), base.endPoint()};
  const AcGePoint3d ms[2] = {movida.startPoint(), movida.endPoint()};
  int bi = 0, mi = 0;
  // The comparison below is strict, so on a tie the pair found first stays, beginning with start
  // to start. With a base from (0,0) to (10,0) and a line from (12,3) to (20,3), the nearest pair
  // is base end and line start, and the outline moves by (-2,-3).
  double menor = bs[0].distanceTo(ms[0]);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (bs[i].distanceTo(ms[j]) < menor) {
        menor = bs[i].distanceTo(ms[j]);
        bi = i;
        mi = j;
      }
  ads_point de, para;
  copia(ms[mi], de);
  copia(bs[bi], para);
  acedCommand(RTSTR, L"_.MOVE", RTPICKS, ss, RTSTR, L"", RT3DPOINT, de, RT3DPOINT, para, RTNONE);
  acedSSFree(ss);
  return true;
}

int alinhaElev() {
  acutPrintf(L"\nSelecione Face base : ");
  AcDbObjectId baseId;
  int marcador = 0;
  if (getObjectAndGsMarker(baseId, marcador, nullptr) != Acad::eOk) {
    acutPrintf(kInvalida);
    return RTNORM;
  }
  const bool baseMembro = IsKvObject(baseId) != 0;
  if (!baseMembro && !IsLine(baseId)) {
    acutPrintf(L"\nEntidade deve ser LINE ou objeto do KvMorIX.");
    return RTNORM;
  }
  KvVector base;
  // The base face is read once and kept for the whole loop, so several faces can be aligned to it
  // one after another.
  Lida l = face(baseId, marcador, baseMembro, base);
  if (l != Lida::Ok) {
    acutPrintf(l == Lida::NaoAbre ? kNaoAbre : kInvalida);
    return RTNORM;
  }
  for (;;) {
    acutPrintf(L"\nSelecione Face para alinhar : ");
    AcDbObjectId id;
    if (getObjectAndGsMarker(id, marcador, nullptr) != Acad::eOk) return RTNORM;
    const bool membro = IsKvObject(id) != 0;
    if (!membro && !IsLine(id)) {
      acutPrintf(L"\nEntidade deve ser LINE ou objeto do KvMorIX.");
      return RTNORM;
    }
    KvVector movida;
    l = face(id, marcador, membro, movida);
    if (l != Lida::Ok) {
      acutPrintf(l == Lida::NaoAbre ? kNaoAbre : kInvalida);
      return RTNORM;
    }
    // True asks for the next face. False has ended the command, for example after faces that are
    // not parallel.
    if (!alinha(baseId, baseMembro, base, id, membro, movida)) return RTNORM;
  }
}

// ---- annotation -------------------------------------------------------------------------

int indicaElev() {
  AcDbObjectId id;
  int marcador = 0;
  for (;;) {
    const Acad::ErrorStatus es = getObjectAndGsMarker(id, marcador, L"\nSelecione barra: ");
    if (es == Acad::eOk) break;
    // A cancelled pick ends the command; other failed picks ask again.
    if (es == Acad::eUserBreak) return RTNORM;
  }
  ads_name ent;
  if (acdbGetAdsName(ent, id) != Acad::eOk) return RTNORM;
  const bool membro = IsKvObject(id) != 0;
  if (!membro && !IsLineEnt(ent)) {
    acutPrintf(L"\nEntidade deve ser LINE.");
    return RTNORM;
  }
  KvBarraElev registro;
  // A member needs a readable bar record. A plain line must carry KV_BARRA as well.
  if (GetXDataBarraElev(ent, registro) == 0 || (!membro && !TemXDataApp(ent, L"KV_BARRA"))) {
    acutPrintf(L"\nOperacao nao disponivel para esta barra.");
    return RTNORM;
  }
  // Must come before the call below, because INDICAREZUVID is looked up among the functions of
  // loaded modules.
  carregaTrelica();
  resbuf* chamada = acutBuildList(RTSTR, L"INDICAREZUVID", RTENAME, ent, RTSHORT, marcador, 0);
  resbuf* resultado = nullptr;
  if (acedInvoke(chamada, &resultado) != RTNORM) acutPrintf(L"\nNao consigo indicar barra.");
  acutRelRb(chamada);
  // The answer is not used, but its list belongs to this side and has to be released.
  acutRelRb(resultado);
  return RTNORM;
}

// ---- beam hand-over ---------------------------------------------------------------------

bool ehPerfilI(int kind) {
  // Profile kinds accepted for a member picked as a support.
  for (int k : {10, 18, 19, 20, 21, 30})
    if (k == kind) return true;
  return false;
}

// Ok goes on, DeNovo asks the same question again, and Esc ends the function with nil.
enum class Pega { Ok, DeNovo, Esc };

Pega pegaViga(ads_name viga, KvBarraElev& b) {
  ads_point p;
  const int rc = acedEntSel(L"\nSelecione a viga para detalhar: ", viga, p);
  if (rc == RTCAN) return Pega::Esc;
  if (rc != RTNORM) return Pega::DeNovo;
  limpa(b);
  if (IsKvObject(viga)) {
    GetXDataBarraElev(viga, b);
    // Runs after the record has been read, so that its posicao 5 has the last word. A member
    // marked that way is refused as the beam.
    MarcaSecao(viga, b);
    return b.posicao == 5 ? Pega::DeNovo : Pega::Ok;
  }
  if (TemXDataApp(viga, L"KV_BARRA")) {
    // The pick may be an outline line; the record wanted is the one on the bar it belongs to.
    linhaDaBarra(viga);
    GetXDataBarraElev(viga, b);
    if (b.tipoBarra != 6) {
      acutPrintf(L"\nEntidade deve ser viga.");
      return Pega::DeNovo;
    }
    return Pega::Ok;
  }
  acutPrintf(kNaoDefinida);
  return Pega::DeNovo;
}

Pega pegaApoio(const wchar_t* pergunta, const KvBarraElev& viga, bool esquerdo, KvBarraElev& a,
               ads_point ponto) {
  ads_name ent;
  const int rc = acedEntSel(pergunta, ent, ponto);
  if (rc == RTCAN) return Pega::Esc;
  if (rc != RTNORM) return Pega::DeNovo;
  limpa(a);
  if (IsKvObject(ent)) {
    GetXDataBarraElev(ent, a);
    MarcaSecao(ent, a);
    if (!ehPerfilI(a.tipoPerfil)) {
      acutPrintf(L"\nBarra invalida, selecione uma barra do tipo I.");
      return Pega::DeNovo;
    }
    // For a beam with posicao 2 or 4, the left support's 0 is turned into 1. RelacaoApoio then
    // answers 0 for it, where an unchanged 0 would give 1 or 2 by the angles.
    if (esquerdo && a.posicao == 0 && (viga.posicao == 2 || viga.posicao == 4)) a.posicao = 1;
    return Pega::Ok;
  }
  if (TemXDataApp(ent, L"KV_BARRA")) {
    // Tested before linhaDaBarra swaps ent for the bar, since the entity picked decides whether
    // posicao is reset to 0.
    const bool linha = IsLineEnt(ent);
    if (linha) linhaDaBarra(ent);
    GetXDataBarraElev(ent, a);
    if (linha) a.posicao = 0;
    return Pega::Ok;
  }
  acutPrintf(kNaoDefinida);
  return Pega::DeNovo;
}

// An entity name is a pair of numbers, and both must agree. Outline picks are exchanged for their
// bar beforehand, so two lines of one bar count as the same beam.
bool noConjunto(const std::vector<std::vector<Adesk::LongPtr>>& v, const ads_name e) {
  for (const auto& n : v)
    if (n[0] == e[0] && n[1] == e[1]) return true;
  return false;
}

// The line of a bar record; a resting beam's crossing with the beam's line.
bool cruzaViga(const KvBarraElev& viga, const KvBarraElev& outra, AcGePoint3d& x) {
  return cruza(outra.startPoint, outra.endPoint, viga.startPoint, viga.endPoint, x);
}

// A resting beam picked; Esc ends the function, a refusal (told) asks the question again.
Pega pegaApoiada(const KvBarraElev& viga, std::vector<std::vector<Adesk::LongPtr>>& apoiadas) {
  ads_name ent;
  ads_point p;
  const int rc = acedEntSel(L"\nSelecione viga que se apoia: ", ent, p);
  if (rc == RTCAN) return Pega::Esc;
  if (rc != RTNORM) return Pega::DeNovo;
  KvBarraElev b;
  if (IsKvObject(ent)) {
    GetXDataBarraElev(ent, b);
  } else if (TemXDataApp(ent, L"KV_BARRA")) {
    linhaDaBarra(ent);
    GetXDataBarraElev(ent, b);
    if (b.tipoBarra != 6) {
      acutPrintf(L"\nEntidade deve ser viga.");
      return Pega::DeNovo;
    }
  } else {
    acutPrintf(kNaoDefinida);
    return Pega::DeNovo;
  }
  if (noConjunto(apoiadas, ent)) {
    acutPrintf(L"\nViga ja selecionada.");
    return Pega::DeNovo;
  }
  // Its distance along the beam is where the two lines meet: a beam along it meets it nowhere.
  AcGePoint3d x;
  if (!cruzaViga(viga, b, x)) {
    acutPrintf(L"\nViga paralela a viga detalhada, selecione outra.");
    return Pega::DeNovo;
  }
  // Stored after all checks have passed, so a refused pick leaves the set unchanged. A vector of
  // two numbers stands in for ads_name, a plain array that a container cannot hold.
  apoiadas.push_back({ent[0], ent[1]});
  return Pega::Ok;
}

resbuf* ultimo(resbuf* rb) {
  while (rb && rb->rbnext) rb = rb->rbnext;
  return rb;
}

// The second list is linked in, not copied, so it now belongs to the first and is released with
// it. An empty head simply takes over the new list.
void junta(resbuf*& cabeca, resbuf* mais) {
  if (!cabeca)
    cabeca = mais;
  else
    ultimo(cabeca)->rbnext = mais;
}

// These five values, in this order, follow the other numbers of each beam and support in the
// result. The reply in retornaParaRezuvid repeats the same choice.
resbuf* dims(const KvBarraElev& b) {
  return acutBuildList(RTREAL, b.dim[0], RTREAL, b.dim[1], RTREAL, b.dim[2], RTREAL, b.dim[3],
                       RTREAL, b.dim[6], 0);
}

int elev2Viga() {
  ads_name viga;
  KvBarraElev b;
  for (;;) {
    const Pega r = pegaViga(viga, b);
    if (r == Pega::Esc) {
      acedRetNil();
      return RTNORM;
    }
    if (r == Pega::Ok) break;
  }
  KvBarraElev apoios[2];
  AcGePoint3d pl = b.endPoint;
  const wchar_t* perguntas[2] = {L"\nSelecione apoio esquerdo: ", L"\nSelecione apoio direito: "};
  for (int i = 0; i < 2; ++i) {
    ads_point ponto;
    for (;;) {
      const Pega r = pegaApoio(perguntas[i], b, i == 0, apoios[i], ponto);
      if (r == Pega::Esc) {
        acedRetNil();
        return RTNORM;
      }
      if (r == Pega::Ok) break;
    }
    if (i == 0) {
      const AcGePoint3d q(ponto[X], ponto[Y], ponto[Z]);
      // The beam end nearer to the left support pick becomes the origin for distances. For a beam
      // from x = 0 to 6000 and a pick at 100, that is the start, and a resting beam crossing at
      // 2000 is reported with 2000. If the beam was drawn the other way round, the result is the
      // same.
      pl = b.startPoint.distanceTo(q) < b.endPoint.distanceTo(q) ? b.startPoint : b.endPoint;
    }
  }
  std::vector<std::vector<Adesk::LongPtr>> apoiadas;
  for (bool fim = false; !fim;) {
    const int r = PerguntaViga();
    if (r == RTCAN) {
      acedRetNil();
      return RTNORM;
    }
    // RTNORM is the answer to stop, and anything else asks for one more resting beam. A refused
    // pick comes back to this question too.
    if (r == RTNORM) break;
    if (pegaApoiada(b, apoiadas) == Pega::Esc) {
      acedRetNil();
      return RTNORM;
    }
  }
  // The result is three lists. The beam gives (length kind dims), the supports give a list of two
  // (kind relation dims), left then right, and the resting beams give (count (distance kind
  // posicao dims) ...). Each piece added below closes the brackets of the one before, so the order
  // of the calls makes the nesting.
  resbuf* lista = acutBuildList(RTLB, RTREAL, b.startPoint.distanceTo(b.endPoint), RTSHORT,
                                static_cast<int>(b.tipoPerfil), 0);
  junta(lista, dims(b));
  junta(lista, acutBuildList(RTLE, RTLB, 0));
  for (const KvBarraElev& a : apoios) {
    junta(lista, acutBuildList(RTLB, RTSHORT, static_cast<int>(a.tipoPerfil), RTSHORT,
                               static_cast<int>(RelacaoApoio(b, a)), 0));
    junta(lista, dims(a));
    junta(lista, acutBuildList(RTLE, 0));
  }
  junta(lista, acutBuildList(RTLE, RTLB, RTSHORT, static_cast<int>(apoiadas.size()), 0));
  for (const auto& n : apoiadas) {
    // A copy is made because linhaDaBarra writes into the name it is given.
    ads_name e = {n[0], n[1]};
    linhaDaBarra(e);
    KvBarraElev a;
    GetXDataBarraElev(e, a);
    // Starting from the origin makes the distance 0 should the lines not meet, since cruzaViga
    // then leaves x as it is.
    AcGePoint3d x = pl;
    cruzaViga(b, a, x);
    junta(lista,
          acutBuildList(RTLB, RTREAL, pl.distanceTo(x), RTSHORT, static_cast<int>(a.tipoPerfil),
                        RTSHORT, static_cast<int>(a.posicao), 0));
    junta(lista, dims(a));
    junta(lista, acutBuildList(RTLE, 0));
  }
  junta(lista, acutBuildList(RTLE, 0));
  KVads_retlist(lista);
  // The list has been handed over as a result, and the local copy still has to be released here.
  acutRelRb(lista);
  return RTNORM;
}

// ---- the truss module's question --------------------------------------------------------

int nada(const wchar_t* mensagem) {
  // Tells the user and gives LISP a nil. RTNORM lets a caller return this directly, as a request
  // that was handled.
  acutPrintf(mensagem);
  acedRetNil();
  return RTNORM;
}

int retornaParaRezuvid(const resbuf* args) {
  if (!args || args->restype != RTENAME)
    return nada(L"\nErro parametro [0] em RetornaParaRezuvid.");
  ads_name ent = {args->resval.rlname[0], args->resval.rlname[1]};
  if (!IsLineEnt(ent)) return nada(L"\nErro entidade deve ser linha.");
  // A section keeps no points in its record: the line's own stand.
  KvBarraElev r;
  AcGePoint3d a, b;
  if (pontosDaLinha(ent, a, b)) {
    // Points are flattened to z = 0 and set before the record is read, so a record that has its
    // own points replaces them.
    r.startPoint.set(a.x, a.y, 0);
    r.endPoint.set(b.x, b.y, 0);
  }
  // The KV_ELEV record is tried when the bar record cannot be read, and the request is refused if
  // both fail.
  if (GetXDataBarraElev(ent, r) != 1 && LeRegistroApp(ent, L"KV_ELEV", r) != 1)
    return nada(L"\nOperacao nao disponivel para essa barra.");
  ads_point s, e;
  copia(r.startPoint, s);
  copia(r.endPoint, e);
  // The reply holds ten values in a fixed order: profile kind, bar kind, posicao, five dimensions,
  // start and end. The reader goes by place, so a new value would shift those behind it.
  resbuf* resposta = acutBuildList(
      RTLB, RTSHORT, static_cast<int>(r.tipoPerfil), RTSHORT, static_cast<int>(r.tipoBarra),
      RTSHORT, static_cast<int>(r.posicao), RTREAL, r.dim[0], RTREAL, r.dim[1], RTREAL, r.dim[2],
      RTREAL, r.dim[3], RTREAL, r.dim[6], RTPOINT, s, RTPOINT, e, RTLE, 0);
  if (!resposta) return nada(L"\nNao consigo exportar dados.");
  // Wrapped once only: the truss module's reader takes one level and wraps it again.
  acedRetList(resposta);
  acutRelRb(resposta);
  return RTNORM;
}

}  // namespace entrega
}  // namespace

// Answers 0, 1 or 2 for how the support stands to the beam. With the beam at posicao 2 or 4, a
// support at 0 or 5 gives 1 when its section angle equals the view angle or lies half a turn from
// it, and 2 otherwise: view 0 with section 180 degrees gives 1, with 90 gives 2. Other supports
// give 0.
short RelacaoApoio(const KvBarraElev& viga, const KvBarraElev& apoio) {
  if (viga.posicao == 2 || viga.posicao == 4) {
    if (apoio.posicao != 0 && apoio.posicao != 5) return 0;
    const double d = apoio.angleSecao - viga.angleVista;
    return AngleIsEqual(d, 0) || AngleIsEqual(d, entrega::kPi) ? 1 : 2;
  }
  // For the remaining beam positions posicao alone decides: 0 or 5 gives 0, 1 or 3 gives 2, and
  // the others give 1.
  if (apoio.posicao == 0 || apoio.posicao == 5) return 0;
  if (apoio.posicao == 1 || apoio.posicao == 3) return 2;
  return 1;
}

// Sets posicao to 5 when isSecao returns 0 and otherwise leaves the record alone, also when the
// entity cannot be opened as a KvObject.
void MarcaSecao(const ads_name ent, KvBarraElev& barra) {
  AcDbObjectId id;
  KvObject* obj = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
    return;
  if (obj->isSecao() == 0) barra.posicao = 5;
  obj->close();
}

// RTNORM means that the user is done, RTERROR that another beam is to be picked, and RTCAN that
// Esc was pressed. RTERROR is a plain answer here, not a failure.
int PerguntaViga() {
  for (;;) {
    acedInitGet(RSG_OTHER, L"Dizu Sair, V VIGA, S SAIR");
    wchar_t resposta[133] = L"";
    const int rc = acedGetKword(L"\nViga que se apoia/Sair<Dizu>: ", resposta, 133);
    if (rc == RTCAN) return RTCAN;
    // After a keyword match the text has to be fetched separately; free text, let through by
    // RSG_OTHER, is already in resposta.
    if (rc == RTKWORD) acedGetInput(resposta, 133);
    // Enter alone counts as V. The first letter decides, in either case, and any other letter
    // repeats the question.
    wchar_t c = rc == RTNONE ? L'V' : resposta[0];
    if (c == L'S' || c == L's') return RTNORM;
    if (c == L'V' || c == L'v') return RTERROR;
  }
}

// The entries share one signature. The first three ignore their argument and ask the user instead,
// while the last takes the line's entity name from it.
int AlinhaElev(resbuf*) { return entrega::alinhaElev(); }
int IndicaElev(resbuf*) { return entrega::indicaElev(); }
int Elev2Viga(resbuf*) { return entrega::elev2Viga(); }
int RetornaParaRezuvid(resbuf* args) { return entrega::retornaParaRezuvid(args); }
