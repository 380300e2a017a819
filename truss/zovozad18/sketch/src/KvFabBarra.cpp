// c:fabbarra: the shop sketch of one bar or gusset plate beside the truss. The bar is copied
// and turned by the general-command module, dimensioned by c:cotabarra and marked as the truss
// list marks its bars; the label comes from the list that holds the piece's mark, a list entity
// or a plain-entity table.
#include "zovozad18/sketch/KvFabBarra.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/Linha.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvVector.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbEntity.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "shared/TempVarOverride.h"
#include "win/Environment.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/bom/KvListaTrelica.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/settings/TextBuffer.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Rounded to twelve decimals, so three of them make a direction whose cosine is about 3e-13
// instead of zero. Over the 1000 units that croquis goes down, the sideways drift is about 3e-10.
constexpr double kAnguloReto = 1.570796326795;
constexpr double kPi = 3.14159265358979323846;
// A handle is a 64-bit number, at most 16 hexadecimal digits, and the last place is for the
// terminator.
constexpr int kTamHandle = 17;

AcGeVector3d direcao(double a) { return AcGeVector3d(std::cos(a), std::sin(a), 0.0); }

// Three right angles: straight down.
AcGePoint3d abaixo(const AcGePoint3d& p, double d) { return p + direcao(3 * kAnguloReto) * d; }

// The command and result-buffer calls take points as plain arrays of doubles through variadic
// arguments, where an AcGePoint3d can't be passed. A named Ponto keeps the array alive until the
// call returns.
struct Ponto {
  ads_point p;
  explicit Ponto(const AcGePoint3d& q) : p{q.x, q.y, q.z} {}
};

// The factor that turns plotted sizes into drawing units; a failed or non-real reading counts as
// 1.0. With a scale of 10 the 3.55 text becomes 35.5 high.
double escala() {
  resbuf rb;
  return curDimScale(&rb) == RTNORM && rb.restype == RTREAL ? rb.resval.rreal : 1.0;
}

// The result goes to acdbRToS as its precision, where -1 means the drawing's current LUPREC, so an
// unreadable DIMTDEC still gives a formatted length.
int dimtdec() {
  resbuf rb;
  if (acedGetVar(L"DIMTDEC", &rb) != RTNORM) return -1;
  if (rb.restype == RTSHORT) return rb.resval.rint;
  if (rb.restype == RTLONG) return static_cast<int>(rb.resval.rlong);
  return -1;
}

// The name is copied into the string before the entity list is released. An entity that can't be
// read gives an empty string, which matches no type croquis asks for.
std::wstring tipoEntidade(const ads_name ent) {
  std::wstring tipo;
  if (resbuf* d = acdbEntGet(ent)) {
    for (const resbuf* r = d; r != nullptr; r = r->rbnext)
      if (r->restype == 0 && r->resval.rstring != nullptr) {
        tipo = r->resval.rstring;
        break;
      }
    acutRelRb(d);
  }
  return tipo;
}

// An entity that can't be opened counts as no list mark, so croquis goes on to test it as TEXT.
// The object is closed before returning because rotuloDaMarca opens the same mark again.
bool ehMarcaLista(const ads_name ent) {
  AcDbObjectId id;
  AcDbEntity* e = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool marca = e->isKindOf(KvMarca::desc());
  e->close();
  return marca;
}

// The strings of the entity's KV_LIST data, in order; empty without that data.
std::vector<std::wstring> textosLista(const ads_name ent) {
  // A null string is kept as an empty one, so the positions don't shift: ValorCelulaLista reads
  // the column key at index 1.
  std::vector<std::wstring> out;
  resbuf app = {nullptr, RTSTR, {}};
  app.resval.rstring = const_cast<wchar_t*>(L"KV_LIST");
  resbuf* d = acdbEntGetX(ent, &app);
  bool dentro = false;
  for (const resbuf* r = d; r != nullptr; r = r->rbnext) {
    if (r->restype == 1001) {
      // Every application name switches the flag again, so strings that follow another
      // application's name are left out.
      dentro = r->resval.rstring != nullptr && std::wcscmp(r->resval.rstring, L"KV_LIST") == 0;
    } else if (dentro && r->restype == 1000) {
      out.emplace_back(r->resval.rstring != nullptr ? r->resval.rstring : L"");
    }
  }
  acutRelRb(d);
  return out;
}

std::wstring textoGrupo1(const ads_name ent) {
  std::wstring t;
  if (resbuf* d = acdbEntGet(ent)) {
    for (const resbuf* r = d; r != nullptr; r = r->rbnext)
      if (r->restype == 1 && r->resval.rstring != nullptr) {
        t = r->resval.rstring;
        break;
      }
    acutRelRb(d);
  }
  return t;
}

// A std::wstring must not be built from a null pointer; null becomes the empty string here.
std::wstring texto(const wchar_t* t) { return t != nullptr ? t : L""; }

// The row of a list entity that holds the mark: its label and its Item.
void rotuloDaMarca(const ads_name marca, std::wstring& rotulo, std::wstring& item) {
  // Goes from the mark to its list through the mark's soft pointer, then back to the row by the
  // mark's id. Every early return leaves both strings as they came, empty from croquis, which then
  // draws neither mark nor label.
  AcDbObjectId idMarca;
  if (acdbGetObjectId(idMarca, marca) != Acad::eOk) return;
  KvMarca* m = nullptr;
  if (acdbOpenObject(m, idMarca, AcDb::kForRead) != Acad::eOk) return;
  AcDbSoftPointerId idLista;
  m->ListaDeMaterial(idLista);
  m->close();
  KvMaterialList* lista = nullptr;
  if (idLista.isNull() || acdbOpenObject(lista, idLista, AcDb::kForRead) != Acad::eOk) return;
  int linha = 0;
  Linha l;
  const bool achou =
      lista->FindMarca(idMarca, linha) != 0 && lista->GetLineOfTable(linha, l, 1) == 0;
  lista->close();
  if (!achou) return;
  // A row with quantity 2, item G1, profile CH, dimensions 8x300x250 and length 300 gives "(2x) G1
  // CH 8x300x250 L = 300". The item also goes back on its own, as the text of the copy's mark.
  rotulo = L"(" + std::to_wstring(l.Quantidade()) + L"x) ";
  item = texto(l.Item());
  if (!item.empty()) rotulo += item + L"  ";
  if (l.Perfil() != nullptr && *l.Perfil() != L'\0') rotulo += std::wstring(l.Perfil()) + L" ";
  if (l.Dimensoes() != nullptr) rotulo += l.Dimensoes();
  wchar_t comp[100] = L"";
  acdbRToS(l.Comprimento(), -1, dimtdec(), comp, 100);
  rotulo += L" L = ";
  rotulo += comp;
}

// The row of a plain-entity table whose cells list the TEXT mark. False when the drawing has
// no table cell at all.
bool rotuloDaTabela(const ads_name marca, std::wstring& rotulo) {
  // Matches by extended data: the -3 group holds the application name, so the search takes
  // entities carrying KV_LIST data, whatever their type, from the whole drawing.
  resbuf filtro[2] = {{nullptr, -3, {}}, {nullptr, 1001, {}}};
  filtro[0].rbnext = &filtro[1];
  filtro[1].resval.rstring = const_cast<wchar_t*>(L"KV_LIST");
  ads_name todas;
  if (acedSSGet(L"X", nullptr, nullptr, filtro, todas) != RTNORM) return false;
  AcDbObjectId idMarca;
  acdbGetObjectId(idMarca, marca);
  wchar_t handle[kTamHandle] = L"";
  idMarca.handle().getIntoAsciiBuffer(handle, kTamHandle);
  // Both halves zero mean that no set exists yet. The first matching cell makes acedSSAdd create
  // one, later cells join it, and the same test decides below whether there is a set to read and
  // to free.
  ads_name linha = {0, 0};
  Adesk::Int32 n = 0;
  acedSSLength(todas, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name celula;
    if (acedSSName(todas, i, celula) == RTNORM && TemHandleNaLista(handle, celula))
      acedSSAdd(celula, linha[0] || linha[1] ? linha : nullptr, linha);
  }
  acedSSFree(todas);
  // A missing row or column gives an empty string, so the label can be put together without a
  // check for each part.
  auto valor = [&linha](const wchar_t* chave) {
    wchar_t t[256] = L"";
    if (linha[0] || linha[1]) ValorCelulaLista(linha, chave, t, 256);
    return std::wstring(t);
  };
  rotulo = L"(" + valor(L"QTD") + L"x) " + valor(L"POS") + L"  " + valor(L"PRF") + L" " +
           valor(L"DIM") + L" L = " + valor(L"CMP");
  if (linha[0] || linha[1]) acedSSFree(linha);
  return true;
}

// The answers follow the prompts TEXT gives for a style without a fixed height: justification,
// point, height, rotation, text. A style with its own height doesn't ask for one, and the later
// answers would then be taken one prompt early.
bool texto(const AcGePoint3d& p, const wchar_t* justifica, double altura, const wchar_t* t) {
  const Ponto q(p);
  return acedCommand(RTSTR, L"_.TEXT", RTSTR, L"J", RTSTR, justifica, RT3DPOINT, q.p, RTREAL,
                     altura, RTREAL, 0.0, RTSTR, t, RTNONE) == RTNORM;
}

// The bar's copy as the sketch needs it: ends, outer faces and the face numbers of a member.
struct Copia {
  ads_name ent = {0, 0};
  bool membro = false;
  AcGePoint3d a, b;            // axis ends
  AcGePoint3d inf0, inf1;      // lower outer face
  AcGePoint3d sup0, sup1;      // upper outer face
  AcGePoint3d face10, face11;  // the first outer face, as the member gives it
  ads_name linhaSup = {0, 0};  // upper outer line of a bar drawn as lines
  // Counted from zero as GetFacesExternas gives it; croquis adds one before handing it to
  // CotaBarra.
  int faceInf = 0;             // number of the member's lower face
  // Set once both outer faces have been read. Without it the face points are still at the origin,
  // so croquis asks for no dimensions.
  bool faces = false;
};

// Must run after the copy has been turned, since lower and upper are decided by y. A member
// answers for its axis and faces itself; a bar of lines is gathered again through the handle
// stored on the copy, its axis from the line with that handle and its faces from the two extreme
// lines.
void leCopia(Copia& c) {
  AcDbObjectId id;
  acdbGetObjectId(id, c.ent);
  if (c.membro) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return;
    m->GetPointsOfEixo(c.a, c.b);
    KvVector f1, f2;
    int i1 = 0, i2 = 0;
    c.faces = m->GetFacesExternas(f1, f2, &i1, &i2) != 0;
    m->close();
    if (!c.faces) return;
    c.face10 = f1.startPoint();
    c.face11 = f1.endPoint();
    // The lower by the y of its start; on a tie the second.
    const bool primeira = f1.startPoint().y < f2.startPoint().y;
    const KvVector& inf = primeira ? f1 : f2;
    const KvVector& sup = primeira ? f2 : f1;
    c.inf0 = inf.startPoint();
    c.inf1 = inf.endPoint();
    c.sup0 = sup.startPoint();
    c.sup1 = sup.endPoint();
    c.faceInf = primeira ? i1 : i2;
    return;
  }
  wchar_t handle[kTamHandle] = L"";
  GetBarraHandle(c.ent, handle);
  ads_name barra;
  if (acdbHandEnt(handle, barra) == RTNORM) GetPontosLinha(barra, c.a, c.b);
  ads_name ss = {0, 0};
  SelLinhasBarra(handle, ss);
  if (!ss[0] && !ss[1]) return;
  ads_name l1 = {0, 0}, l2 = {0, 0};
  GetExtremeLines(ss, l1, l2);
  acedSSFree(ss);
  AcGePoint3d p10, p11, p20, p21;
  // With either extreme line missing or unreadable the function leaves here, faces still false,
  // and linhaSup stays empty so that no mark is placed on it.
  if ((!l1[0] && !l1[1]) || !GetPontosLinha(l1, p10, p11) || !GetPontosLinha(l2, p20, p21)) return;
  const bool primeira = p10.y < p20.y;
  c.inf0 = primeira ? p10 : p20;
  c.inf1 = primeira ? p11 : p21;
  c.sup0 = primeira ? p20 : p10;
  c.sup1 = primeira ? p21 : p11;
  const ads_name& sup = primeira ? l2 : l1;
  // An ads_name is an array and can't be assigned whole, so its two halves are copied one by one.
  c.linhaSup[0] = sup[0];
  c.linhaSup[1] = sup[1];
  c.face10 = p10;
  c.face11 = p11;
  c.faces = true;
}

// Takes over the argument list and frees it whether or not the call works. The result list stays
// with the caller.
bool chamaLisp(resbuf* chamada, resbuf** resultado) {
  const int rc = acedInvoke(chamada, resultado);
  acutRelRb(chamada);
  return rc == RTNORM;
}

// COPYFORREZUVID and ROTATEFORREZUVID: the copy's entity name, false when either fails.
bool copiaBarra(const ads_name peca, const AcGePoint3d& base, const AcGePoint3d& destino,
                ads_name copia) {
  ads_name ss = {0, 0};
  // COPYFORREZUVID takes a selection set, so the single piece is wrapped in one, which is freed
  // after the call on both outcomes.
  if (acedSSAdd(peca, nullptr, ss) != RTNORM) return false;
  const Ponto p(base), q(destino);
  resbuf* r = nullptr;
  const bool ok = chamaLisp(acutBuildList(RTSTR, L"COPYFORREZUVID", RTPICKS, ss, RT3DPOINT, p.p,
                                          RT3DPOINT, q.p, 0),
                            &r) &&
                  r != nullptr && r->restype == RTENAME;
  // The name has to be taken out of the result list before that list is released below.
  if (ok) {
    copia[0] = r->resval.rlname[0];
    copia[1] = r->resval.rlname[1];
  }
  acutRelRb(r);
  acedSSFree(ss);
  if (!ok) return false;
  // Cleared because the first list is already released; if the second call sets no result, the
  // release after it must not meet the old pointer again.
  r = nullptr;
  const bool girou = chamaLisp(acutBuildList(RTSTR, L"ROTATEFORREZUVID", RTENAME, copia, 0), &r);
  acutRelRb(r);
  return girou;
}

void pontosDeTrabalho(const Copia& c, double s) {
  SetCurrentLayer(L"REGUA120");
  const Ponto a(c.a), b(c.b);
  // Inside diameter zero makes a filled dot; the outside diameter is 2 x s cut to a whole number,
  // 20 at scale 10. The empty answer ends DONUT's repeated request for centres.
  acedCommand(RTSTR, L"DONUT", RTREAL, 0.0, RTREAL, static_cast<double>(static_cast<int>(2 * s)),
              RT3DPOINT, a.p, RT3DPOINT, b.p, RTSTR, L"", RTNONE);
  // The turned copy may have its second end at the left, so the ends are sorted by x before one
  // text is placed outside each of them.
  const bool aEsquerda = c.b.x > c.a.x;
  const AcGePoint3d& esq = aEsquerda ? c.a : c.b;
  const AcGePoint3d& dir = aEsquerda ? c.b : c.a;
  // Normalizing needs a length, so two coinciding ends fall back to the X axis.
  AcGeVector3d ao = dir - esq;
  if (ao.isZeroLength())
    ao = AcGeVector3d::kXAxis;
  else
    ao.normalize();
  // Used both as text height and as distance from the end. At scale 10 a bar from 3000 to 4500
  // gets its texts at 2964.5, aligned right, and 4535.5, aligned left, so both grow away from the
  // bar.
  const double h = 3.55 * s;
  texto(esq - ao * h, L"MR", h, L"PT");
  texto(dir + ao * h, L"ML", h, L"PT");
}

void indicadorDeFuros(const Copia& c, const CfgBarraParafusada& furos, const AcGePoint3d& F,
                      double s) {
  // Edge distances plus one pitch per bolt: 30 + 30 + 50 x 3 = 210 for three bolts.
  const double d = furos.EdtF1 + furos.EdtF2 + static_cast<double>(furos.EdtC) * furos.NumParafusos;
  const AcGePoint3d L = c.b.x > c.a.x ? c.a : c.b;
  AcGePoint3d P;
  if (c.membro) {
    const AcGePoint3d inicio = c.face10.x <= c.face11.x ? c.face10 : c.face11;
    // The distance is measured along x from the left end of the first outer face. A vertical
    // through that point is crossed with the axis, both taken as endless lines, and if they don't
    // meet nothing is drawn.
    const AcGePoint3d x = inicio + AcGeVector3d(d, 0, 0);
    const Ponto v0(x), v1(x + AcGeVector3d(0, 1, 0)), e0(c.a), e1(c.b);
    ads_point em;
    if (acdbInters(v0.p, v1.p, e0.p, e1.p, 0, em) != RTNORM) return;
    P.set(em[0], em[1], em[2]);
  } else {
    P = L + AcGeVector3d(std::fabs(F.x - L.x) + d, 0, 0);
  }
  const AcGePoint3d Q = P + direcao(kAnguloReto) * (10 * s);
  const Ponto p(P), q(Q);
  // The two empty answers pass LEADER's next point and its first line of annotation to reach the
  // options, where None ends it without text.
  acedCommand(RTSTR, L"_.LEADER", RT3DPOINT, p.p, RT3DPOINT, q.p, RTSTR, L"", RTSTR, L"", RTSTR,
              L"None", RTNONE);
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (raiz == nullptr || *raiz == L'\0') {
    acutPrintf(L"\nRUVADID2010 nao definida: indicador de furos nao inserido.");
    return;
  }
  const std::wstring bloco = std::wstring(raiz) + L"\\Basecol\\ind_f1";
  // The hole's diameter, bolt plus clearance, answers the block's attribute prompt: 16 + 2 gives
  // "18".
  const std::wstring diametro = std::to_wstring(furos.DiamParafuso + furos.FolgaParafuso);
  acedCommand(RTSTR, L"_.INSERT", RTSTR, bloco.c_str(), RT3DPOINT, q.p, RTREAL, s, RTSTR, L"",
              RTREAL, 0.0, RTSTR, diametro.c_str(), RTNONE);
}

// Distance from the lower face to the label in plotted units; the caller multiplies it by the
// scale. It starts at 3.55 and grows by the offset of each dimension row switched on, so the label
// stands below them. Drilled with CotaC[0] on and EdtAF[3] = 10 gives 13.55; undrilled with CotaC1
// on and CotaAf1 = 8 gives 11.55.
double afastamentoRotulo(bool furada, const CfgBarraParafusada& bp) {
  double e = 3.55;
  if (furada) {
    // Two switches share one offset, which is added once even when both are on.
    if (bp.CotaC[6] == 1 || bp.CotaC[3] == 1) e += bp.EdtAF[0];
    if (bp.CotaC[5] == 1) e += bp.EdtAF[1];
    if (bp.CotaC[1] == 1 || bp.CotaC[2] == 1) e += bp.EdtAF[2];
    if (bp.CotaC[0] == 1) e += bp.EdtAF[3];
  } else {
    if (CotaC1 == 1) e += CotaAf1;
    if (CotaC2 == 1 || CotaC3 == 1) e += CotaAf2;
  }
  return e;
}

void marcaGousset(const ads_name copia, bool membro, const std::wstring& item, double s) {
  AcGePoint3d p1, p2;
  if (membro) {
    AcDbObjectId id;
    KvObject* m = nullptr;
    if (acdbGetObjectId(id, copia) != Acad::eOk ||
        acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk)
      return;
    KvVector v;
    bool achou = false;
    // Stops at the first visible edge; GetVector returning zero ends the search when there is
    // none.
    for (int i = 0; !achou && m->GetVector(i, v); ++i) achou = v.type() == kKvVisibleEdge;
    m->close();
    if (!achou) return;
    p1 = v.endPoint();
    p2 = p1 + direcao(v.direction() + kPi / 4) * (10 * s);
  } else {
    std::vector<AcGePoint3d> vs;
    if (resbuf* d = acdbEntGet(copia)) {
      for (const resbuf* r = d; r != nullptr; r = r->rbnext)
        if (r->restype == 10) vs.emplace_back(r->resval.rpoint[0], r->resval.rpoint[1], 0.0);
      acutRelRb(d);
    }
    if (vs.size() < 2) return;
    p1 = vs[1];
    // The angle looks from the second vertex back to the first and is opened by 45 degrees. With
    // vertices (0, 0) and (300, 0) that is 180 + 45 = 225 degrees, down and to the left.
    p2 = p1 + direcao(std::atan2(vs[0].y - vs[1].y, vs[0].x - vs[1].x) + kPi / 4) * (10 * s);
  }
  auto* marca = new KvMarca(p1, p2, item.c_str());
  AcDbObjectId id;
  // Once appended the mark belongs to the drawing and must be closed, not deleted. If appending
  // fails it still belongs to this function.
  if (!append(marca, id)) {
    delete marca;
    return;
  }
  marca->close();
}

// The three prompts come before anything is drawn, so leaving at one of them adds nothing to the
// drawing. After them the order matters: the copy is made, measured by leCopia, dimensioned and
// given its hole indicator, then the label is looked up and the mark and label are placed from the
// measured points.
void croquis() {
  const double s = escala();

  AcDbObjectId idPeca;
  int marcador = 0;
  AcGePoint3d pontoPeca;
  ads_name peca;
  bool gousset = false, membro = false;
  for (;;) {
    const Acad::ErrorStatus es = getObjectAndGsMarkerAndPoint(idPeca, marcador, pontoPeca, nullptr);
    if (es == Acad::eUserBreak) return;
    // Any status other than the user's break, such as a pick on empty space, asks again.
    if (es != Acad::eOk) continue;
    acdbGetAdsName(peca, idPeca);
    // Tested before the bar because a gusset may itself be a plate member and would otherwise pass
    // as a bar.
    if (IsChapaGousset(peca)) {
      gousset = true;
      membro = IsKvObject(peca) != 0;
      break;
    }
    membro = IsKvObject(peca) != 0;
    if (membro || IsLineEnt(peca)) break;
    acutPrintf(L"\nEntidade selecionada deve ser Barra ou Gousset.");
  }

  wchar_t handle[kTamHandle] = L"";
  if (!gousset) {
    // Also loads the piece's data into the shared BarraCorrente. A bar of lines can't go on
    // without its record, while a member is accepted whatever the reading gives.
    if (!membro && !GetXDataBarra(peca, BarraCorrente)) {
      acutPrintf(L"\nBarra ainda nao definida.");
      return;
    }
    if (membro) GetXDataBarra(peca, BarraCorrente);
    GetBarraHandle(peca, handle);
  }

  ads_name marca;
  bool marcaLista = false;
  for (;;) {
    ads_point p;
    // Unlike the prompt for the piece, anything but a good pick ends the command here, a miss
    // included.
    if (acedEntSel(L"\nSelecione a marca de fabricacao da barra: ", marca, p) != RTNORM) return;
    marcaLista = ehMarcaLista(marca);
    if (marcaLista || tipoEntidade(marca) == L"TEXT") break;
    acutPrintf(L"\nSelecione o texto da marca de posicao.");
  }

  ads_point ins;
  for (;;) {
    const int rc = acedGetPoint(nullptr, L"\nPonto de insercao do croquis: ", ins);
    if (rc == RTNORM) break;
    if (rc == RTCAN) return;
  }
  const AcGePoint3d destino(ins[0], ins[1], ins[2]);

  Copia c;
  c.membro = membro;
  CfgBarraParafusada furos;
  bool furada = false;
  if (gousset) {
    // The picked point is the base, so the gusset lands with that point on the insertion point and
    // isn't turned. acdbEntLast then names the copy, which holds as long as nothing else is added
    // in between.
    const Ponto base(pontoPeca);
    if (acedCommand(RTSTR, L"_.COPY", RTENAME, peca, RTSTR, L"", RT3DPOINT, base.p, RT3DPOINT, ins,
                    RTNONE) != RTNORM ||
        acdbEntLast(c.ent) != RTNORM)
      return;
  } else {
    if (!copiaBarra(peca, pontoPeca, destino, c.ent)) {
      acutPrintf(L"\nNao consigo gerar croquis da barra.");
      return;
    }
    leCopia(c);
    if (FabricaComPT != 0) pontosDeTrabalho(c, s);
    // A point well below the lower face tells CotaBarra on which side to dimension; the hole
    // indicator uses its x, the start of that face.
    const AcGePoint3d F = abaixo(c.inf0, 1000);
    if (c.faces) {
      SetCurrentLayer(L"COTAS");
      const Ponto f(F);
      // A member is one entity with several faces, so the face number, counted from one, goes
      // along. A bar of lines sends just its entity and the point.
      resbuf* args = c.membro ? acutBuildList(RTENAME, c.ent, RT3DPOINT, f.p, RTSHORT,
                                              static_cast<short>(c.faceInf + 1), 0)
                              : acutBuildList(RTENAME, c.ent, RT3DPOINT, f.p, 0);
      CotaBarra(args);
      acutRelRb(args);
    }
    furada = GetFuracaoBarra(handle, furos) != 0;
    if (furada) indicadorDeFuros(c, furos, F, s);
  }

  std::wstring rotulo, item;
  // The two sources differ in what they give: a list entity fills the item as well, a table fills
  // the label alone. An empty item therefore means that the copy gets no mark.
  if (marcaLista) {
    rotuloDaMarca(marca, rotulo, item);
  } else if (!rotuloDaTabela(marca, rotulo)) {
    acutPrintf(L"\nNao consigo localizar lista de material da peca.");
    return;
  }

  if (!item.empty()) {
    if (gousset) {
      marcaGousset(c.ent, membro, item, s);
    } else if (c.membro || c.linhaSup[0] || c.linhaSup[1]) {
      TextBuffer h;
      // A member carries the mark itself; a bar of lines carries it on its upper outer line, away
      // from the dimensions and label below.
      ads_name alvo = {c.membro ? c.ent[0] : c.linhaSup[0], c.membro ? c.ent[1] : c.linhaSup[1]};
      CriaMarcaBarra(alvo, item.c_str(), h, 0, nullptr);
    }
  }

  if (rotulo.empty()) return;
  if (gousset) {
    double maior = 0, menor = 0;
    AcGePoint3d centro;
    if (!ExtensaoGousset(c.ent, maior, menor, centro)) return;
    // Half the longer side is used whichever way the gusset lies, so the label clears it in both.
    // For a 300 x 250 outline at scale 10 that is 150 + 60 = 210 below the centre.
    const Ponto p(abaixo(centro, maior / 2 + 6 * s));
    acedCommand(RTSTR, L"_.TEXT", RTSTR, L"Justify", RTSTR, L"M", RT3DPOINT, p.p, RTREAL, 2.03 * s,
                RTSTR, L"0.0", RTSTR, rotulo.c_str(), RTNONE);
    return;
  }
  SetCurrentLayer(L"POSICOES");
  const double e = afastamentoRotulo(furada, BarraParafusada);
  const double x = c.membro ? (c.a.x + c.b.x) / 2 : (c.inf0.x + c.inf1.x) / 2;
  // Aligned by its top centre, so the text hangs from the point. With the lower face at -25, an
  // offset of 13.55 and scale 10 the top is at -160.5.
  texto(AcGePoint3d(x, c.inf0.y - e * s, 0.0), L"TC", 3.55 * s, rotulo.c_str());
}

}  // namespace

bool TemHandleNaLista(const wchar_t* handle, const ads_name ent) {
  // The comparison below is exact, letter case included, so the handle must be written as
  // getIntoAsciiBuffer writes it.
  if (handle == nullptr) return false;
  for (const std::wstring& t : textosLista(ent))
    if (t == handle) return true;
  return false;
}

bool ValorCelulaLista(const ads_name ss, const wchar_t* chave, wchar_t* texto, size_t tamanho) {
  // Emptied before any check, so the caller finds no old text after a false return.
  if (texto != nullptr && tamanho > 0) texto[0] = L'\0';
  Adesk::Int32 n = 0;
  if (chave == nullptr || acedSSLength(ss, &n) != RTNORM) return false;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    const std::vector<std::wstring> t = textosLista(e);
    // Entities with fewer than two strings have no column key and are passed over.
    if (t.size() < 2 || t[1] != chave) continue;
    if (texto != nullptr && tamanho > 0) {
      std::wcsncpy(texto, textoGrupo1(e).c_str(), tamanho - 1);
      // wcsncpy writes no terminator when the text fills the space, so the last place is always
      // closed here and a longer text is cut.
      texto[tamanho - 1] = L'\0';
    }
    return true;
  }
  return false;
}

bool ExtensaoGousset(const ads_name gousset, double& maior, double& menor, AcGePoint3d& centro) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (IsKvObject(const_cast<Adesk::LongPtr*>(gousset))) {
    AcDbObjectId id;
    KvObject* m = nullptr;
    if (acdbGetObjectId(id, gousset) != Acad::eOk ||
        acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk)
      return false;
    x0 = m->GetMinX(KvObject::VistaIndefinida);
    x1 = m->GetMaxX(KvObject::VistaIndefinida);
    y0 = m->GetMinY(KvObject::VistaIndefinida);
    y1 = m->GetMaxY(KvObject::VistaIndefinida);
    m->close();
  } else {
    resbuf* d = acdbEntGet(gousset);
    bool algum = false;
    for (const resbuf* r = d; r != nullptr; r = r->rbnext) {
      if (r->restype != 10) continue;
      const double x = r->resval.rpoint[0], y = r->resval.rpoint[1];
      // The first vertex sets all four limits. Starting from the zeros above would pull the origin
      // into the box of an outline that lies away from it.
      if (!algum) {
        x0 = x1 = x;
        y0 = y1 = y;
        algum = true;
      }
      x0 = std::fmin(x0, x);
      x1 = std::fmax(x1, x);
      y0 = std::fmin(y0, y);
      y1 = std::fmax(y1, y);
    }
    acutRelRb(d);
    if (!algum) return false;
  }
  maior = std::fmax(x1 - x0, y1 - y0);
  menor = std::fmin(x1 - x0, y1 - y0);
  centro.set((x0 + x1) / 2, (y0 + y1) / 2, 0.0);
  return true;
}

int FabBarra(resbuf*) {
  // Returning void keeps a nil from being printed at the command line.
  acedRetVoid();
  resbuf zero = {nullptr, RTSHORT, {}};
  zero.resval.rint = 0;
  // Held for the whole command: every way out, Esc included, puts CMDECHO back.
  TempVarOverride eco(L"CMDECHO", &zero);
  croquis();
  acedRetVoid();
  return RTNORM;
}
