// What one bar contributes to a truss list: its length, weight and area, the texts of its row,
// and the rows of bars, with the working points' ratio in project mode.
#include <cmath>
#include <cwchar>
#include <initializer_list>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV_MorIX/KvString.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "lisp/AdsLisp.h"
#include "ed/Selection.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/bom/KvListaTrelica.h"
#include "zovozad18/bom/src/KvIndiceBarras.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Works out the figures and texts of one bar and passes them as a finished row to the open list.
// LeBarraCorrente fills the shared BarraCorrente and notes in g_registroLido whether that worked;
// the row writers depend on both, so it has to run for the row's bar before them. Lengths come
// from the member, from the record's end points or from the drawn lines, the latter selected per
// bar or looked up in an index that Monta builds beforehand. Weight, area, texts and links to the
// marks then meet in a Linha.
constexpr size_t kMaxDimensoes = 255, kMaxPerfil = 239, kMaxMarca = 127;

// On true the member is left open for read and the caller has to close it. m is nulled first, so a
// name that gives no id leaves no stale pointer.
bool abreMembro(ads_name ent, KvObject*& m) {
  m = nullptr;
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  return acdbOpenObject(m, id, AcDb::kForRead) == Acad::eOk;
}

double distanciaXY(const AcGePoint3d& a, const AcGePoint3d& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// A name of two zeros means no line and measures 0, as does an entity whose end points cannot be
// read.
double comprimentoLinhaXY(ads_name ent) {
  AcGePoint3d a, b;
  if (ent[0] == 0 && ent[1] == 0) return 0.0;
  if (!GetPontosLinha(ent, a, b)) return 0.0;
  return distanciaXY(a, b);
}

// The ratio of a member's working points to its bar axis; 1 when either is missing.
double razaoProjeto(KvObject* m) {
  AcGePoint3d a, b, c, d;
  if (m->GetPointsOfEixo(a, b) != Acad::eOk || m->GetPointsOfEixoBarra(c, d) != Acad::eOk)
    return 1.0;
  // The 1e-9 floor keeps a zero-length bar axis from being a divisor. Working points 3000 apart on
  // a bar axis of 2500 give 1.2.
  const double eixoBarra = c.distanceTo(d);
  return eixoBarra > 1e-9 ? a.distanceTo(b) / eixoBarra : 1.0;
}

// campos holds indexes into b.dim in printing order and may repeat one: {0, 0, 2} with dim[0] = 50
// and dim[2] = 5 reads 50x50x5, numbers being formatted by AppendReal.
void juntaDims(TextBuffer& d, const tagKV_GBARRA& b, std::initializer_list<int> campos) {
  bool primeiro = true;
  for (int c : campos) {
    if (!primeiro) d.Append(L"x");
    primeiro = false;
    d.AppendReal(b.dim[c]);
  }
}

void copiaLimitado(TextBuffer& destino, const wchar_t* texto, size_t max) {
  std::wstring s = texto != nullptr ? texto : L"";
  if (s.size() > max) s.resize(max);
  destino.Assign(s.c_str());
}

const wchar_t* textoDe(const TextBuffer& b) { return b.Text() != nullptr ? b.Text() : L""; }

// The marks arrive as entity handles in text form. An entry without text, or whose handle finds no
// object, is passed over, so a row may link fewer than n marks.
void ligaMarcas(Linha& linha, TextBuffer* marcas, int n) {
  for (int i = 0; marcas != nullptr && i < n; ++i) {
    ads_name m;
    AcDbObjectId id;
    if (marcas[i].Text() == nullptr || acdbHandEnt(marcas[i].Text(), m) != RTNORM) continue;
    if (acdbGetObjectId(id, m) != Acad::eOk) continue;
    AcDbSoftPointerId soft(id);
    linha.AddObjId(soft);
  }
}

// The status is not checked: a name that cannot be resolved gives a null id.
AcDbObjectId idDe(ads_name ent) {
  AcDbObjectId id;
  acdbGetObjectId(id, ent);
  return id;
}

// Outcome of the latest LeBarraCorrente, which tells the row writers whether BarraCorrente can
// supply the texts.
bool g_registroLido = false;

}  // namespace

bool LeBarraCorrente(ads_name ent) {
  // Cleared first: a bar whose record cannot be read never shows the previous bar's.
  BarraCorrente = tagKV_GBARRA{};
  ClearBarra(BarraCorrente);
  ResetEntityData(BarraCorrente.entityData);
  g_registroLido = GetXDataBarra(ent, BarraCorrente) != 0;
  if (!g_registroLido) {
    // Kind 0 is no double profile and has no entry in TextosLinhaBarra, so an unread bar falls
    // through both.
    BarraCorrente.tipoPerfil = 0;
    BarraCorrente.posicao = 0;
  }
  return g_registroLido;
}

// Decides which bars receive a second mark while g_semPerfDuplo is set. Kinds not listed, 0
// included, count as single.
int IsPerfilDuplo(int tipo) {
  switch (tipo) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 11:
    case 13:
    case 14:
    case 15:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28:
      return 1;
    default:
      return 0;
  }
}

namespace {

// The longer of the two outermost lines of the set, measured in the XY plane.
double maiorExtrema(ads_name linhas) {
  // Zeroed beforehand so that a line GetExtremeLines leaves unset measures 0 and loses to the
  // other one.
  ads_name l1 = {0, 0}, l2 = {0, 0};
  GetExtremeLines(linhas, l1, l2);
  return std::fmax(comprimentoLinhaXY(l1), comprimentoLinhaXY(l2));
}

// The length by the rules that need no drawn lines; false when the drawn lines decide.
bool comprimentoDireto(ads_name ent, double& L) {
  L = 0.0;
  if (IsKvObject(ent)) {
    KvObject* m = nullptr;
    // Returning true settles the length at 0; false would send the caller on to look for drawn
    // lines.
    if (!abreMembro(ent, m)) return true;
    AcGePoint3d a, b;
    // With TipoDesenho 0 the length runs between the axis points; if these cannot be read, the
    // real length serves instead.
    if (TipoDesenho == 0 && m->GetPointsOfEixo(a, b) == Acad::eOk)
      L = a.distanceTo(b);
    else
      L = m->getComprimentoReal();
    m->close();
    return true;
  }
  // A local record, so that measuring a bar leaves BarraCorrente with the bar whose row is being
  // built.
  tagKV_GBARRA r{};
  ClearBarra(r);
  const bool temRegistro = GetXDataBarra(ent, r) != 0;
  // In project mode posts and diagonals are measured between the record's end points. Bar lines
  // with another role go on to their drawn lines.
  if (TipoDesenho == 0 && temRegistro &&
      (r.tipoBarra == KvObject::Montante || r.tipoBarra == KvObject::Diagonal)) {
    L = r.startPoint.distanceTo(r.endPoint);
    return true;
  }
  return false;
}

}  // namespace

double ComprimentoBarra(ads_name ent) {
  double L = 0.0;
  if (comprimentoDireto(ent, L)) return L;
  wchar_t handle[32] = L"";
  const int rc = GetBarraHandle(ent, handle);
  if (rc != 1 && rc != RTNORM) return 0.0;
  ads_name linhas = {0, 0};
  SelLinhasBarra(handle, linhas);
  // Two zeros mean no selection set was returned, so there is nothing to measure or to free.
  if (linhas[0] == 0 && linhas[1] == 0) return 0.0;
  L = maiorExtrema(linhas);
  acedSSFree(linhas);
  return L;
}

// Follows the same steps as the overload above, but rebuilds the set from the names stored in the
// index. The index has to be built before this call and after the last change to the lines; a bar
// missing from it measures 0.
double ComprimentoBarra(ads_name ent, const IndiceBarras& indice) {
  double L = 0.0;
  if (comprimentoDireto(ent, L)) return L;
  wchar_t handle[32] = L"";
  const int rc = GetBarraHandle(ent, handle);
  if (rc != 1 && rc != RTNORM) return 0.0;
  const auto it = indice.linhas.find(handle);
  if (it == indice.linhas.end()) return 0.0;
  ads_name linhas;
  // Two null arguments create an empty set, needed because maiorExtrema works on a selection set.
  if (acedSSAdd(nullptr, nullptr, linhas) != RTNORM) return 0.0;
  for (const auto& [a, b] : it->second) {
    const ads_name e = {a, b};
    acedSSAdd(e, linhas, linhas);
  }
  L = maiorExtrema(linhas);
  acedSSFree(linhas);
  return L;
}

// Can be run again, as both containers are emptied first. Each filter, set and extended data chain
// obtained here is released here.
void IndiceBarras::Monta() {
  linhas.clear();
  comFuros.clear();
  ads_name ss;
  // Group -3 followed by 1001 selects entities that carry extended data of the named application.
  resbuf* filtro = acutBuildList(-3, 1001, L"KV_BARRA", 0);
  if (acedSSGet(L"X", nullptr, nullptr, filtro, ss) == RTNORM) {
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      wchar_t handle[32] = L"";
      if (acedSSName(ss, i, e) != RTNORM || GetXDataBarraHandle(e, handle) != RTNORM) continue;
      // The first line of a bar creates its entry and later ones are added to it, so a bar drawn
      // with four lines ends with four names under one handle.
      linhas[handle].emplace_back(e[0], e[1]);
    }
    acedSSFree(ss);
  }
  acutRelRb(filtro);
  filtro = acutBuildList(-3, 1001, L"FUROSBARRA", 0);
  if (acedSSGet(L"X", nullptr, nullptr, filtro, ss) == RTNORM) {
    resbuf* apps = acutBuildList(RTSTR, L"FUROSBARRA", 0);
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      if (acedSSName(ss, i, e) != RTNORM) continue;
      // apps limits the returned chain to the FUROSBARRA data, so the first 1000 string found
      // belongs to it.
      resbuf* dados = acdbEntGetX(e, apps);
      for (const resbuf* rb = dados; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1000 && rb->resval.rstring != nullptr) {
          // This string is later looked up as a bar handle. Several hole symbols of one bar
          // collapse into one entry of the set.
          comFuros.insert(rb->resval.rstring);
          break;
        }
      acutRelRb(dados);
    }
    acutRelRb(apps);
    acedSSFree(ss);
  }
  acutRelRb(filtro);
}

double PesoBarra(ads_name ent) {
  if (IsKvObject(ent)) {
    KvObject* m = nullptr;
    if (!abreMembro(ent, m)) return 0.0;
    const double p = m->getPeso();
    m->close();
    return p;
  }
  tagKV_GBARRA r{};
  ClearBarra(r);
  // A bar without a member object takes its weight from dim[6] of the record, or 0 when there is
  // no record.
  return GetXDataBarra(ent, r) ? r.dim[6] : 0.0;
}

double AreaPinturaBarra(ads_name ent) {
  if (!IsKvObject(ent)) return 0.0;
  KvObject* m = nullptr;
  if (!abreMembro(ent, m)) return 0.0;
  const double a = m->getAreaPintura();
  m->close();
  return a;
}

// Tries three sources in turn: GetDimAndPerfText, the table by profile kind, and the member's own
// texts. The record used is BarraCorrente and not one read from barra, so LeBarraCorrente must
// last have run for this same bar.
void TextosLinhaBarra(ads_name barra, bool lido, TextBuffer& perfil, TextBuffer& dimensoes) {
  const tagKV_GBARRA& b = BarraCorrente;
  if (lido) {
    KvString p, d;
    if (GetDimAndPerfText(b, p, d)) {
      copiaLimitado(perfil, p, kMaxPerfil);
      copiaLimitado(dimensoes, d, kMaxDimensoes);
      return;
    }
  }
  TextBuffer dims;
  const wchar_t* nome = nullptr;
  // An unread record selects 0, which has no case, so nome stays null and the member's texts are
  // used.
  switch (lido ? b.tipoPerfil : 0) {
    case 1:
      nome = L"[";
      juntaDims(dims, b, {0, 1, 2});
      break;
    case 2:
    case 3:
      nome = L"2[";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 4:
    case 16:
      nome = L"L";
      // dim[0] is printed for both legs and dim[1] is not used.
      juntaDims(dims, b, {0, 0, 2});
      break;
    case 5:
    case 6:
    case 7:
      nome = L"2L";
      juntaDims(dims, b, {0, 0, 2, 3});
      break;
    case 8:
      nome = L"CART";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 9:
      nome = L"UENR";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 10:
      nome = L"I";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 11:
      nome = L"CAIXA";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 12:
    case 17:
      nome = L"LLam";
      juntaDims(dims, b, {0, 0, 2});
      break;
    case 13:
    case 14:
    case 15:
      nome = L"2LLam";
      juntaDims(dims, b, {0, 0, 2, 3});
      break;
    case 18: {
      nome = L"VS ";
      dims.AppendReal(b.dim[0]);
      wchar_t massa[64];
      // Rounded to a whole number: dim[0] = 300 and dim[6] = 26.6 end in 300x27. The next two
      // kinds print dim[6] through AppendReal instead.
      std::swprintf(massa, 64, L"x%.0f", b.dim[6]);
      dims.Append(massa);
      break;
    }
    case 19:
      nome = L"CVS";
      juntaDims(dims, b, {0, 6});
      break;
    case 20:
      nome = L"CS";
      juntaDims(dims, b, {0, 6});
      break;
    case 22:
      nome = L"[lam";
      juntaDims(dims, b, {0, 1, 2});
      break;
    case 23:
      nome = L"[]lam";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 24:
      nome = L"2ULam";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 25:
      nome = L"Zdob";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 26:
      nome = L"2Lcaixa";
      juntaDims(dims, b, {0, 1, 2});
      break;
    case 27:
      nome = L"2Lcruz";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 28:
      nome = L"2LZ";
      juntaDims(dims, b, {0, 1, 2, 3});
      break;
    case 29:
      // %%c is the AutoCAD text code for the diameter sign.
      nome = L"%%c";
      juntaDims(dims, b, {0});
      break;
    case 30:
      nome = L"tubo";
      juntaDims(dims, b, {0, 1});
      break;
    default:
      break;
  }
  if (nome != nullptr) {
    copiaLimitado(perfil, nome, kMaxPerfil);
    copiaLimitado(dimensoes, textoDe(dims), kMaxDimensoes);
    return;
  }
  // Kinds without an entry, and a bar whose record could not be read: the member's own texts.
  wchar_t p[512] = L"", d[512] = L"";
  // For a bar that is no member object both texts stay empty.
  KvObject* m = nullptr;
  if (IsKvObject(barra) && abreMembro(barra, m)) {
    m->getPerfil(p);
    m->getDimensoes(d);
    m->close();
  }
  copiaLimitado(perfil, p, kMaxPerfil);
  copiaLimitado(dimensoes, d, kMaxDimensoes);
}

namespace {

// Weight and area of the row: the given values, else the member's; project mode scales a
// member's by its working points. An entity that cannot be opened gives 0 for both.
void pesoEArea(ads_name barra, const double* peso, const double* area, bool escalaProjeto,
               double& p, double& a) {
  p = 0.0;
  a = 0.0;
  KvObject* m = nullptr;
  if (IsKvObject(barra)) {
    if (!abreMembro(barra, m)) return;
    // A null pointer means not given, so a given 0 is kept and not replaced by the member's value.
    p = peso != nullptr ? *peso : m->getPeso();
    a = area != nullptr ? *area : m->getAreaPintura();
    // The ratio is applied to given values too: a weight of 100 at a ratio of 1.2 becomes 120.
    if (escalaProjeto && TipoDesenho == 0) {
      const double r = razaoProjeto(m);
      p *= r;
      a *= r;
    }
    m->close();
    return;
  }
  AcDbEntity* e = nullptr;
  // The open merely tests that the entity can be reached; on failure both results stay 0 even if
  // values were given.
  if (acdbOpenObject(e, idDe(barra), AcDb::kForRead) != Acad::eOk) return;
  e->close();
  p = peso != nullptr ? *peso : PesoBarra(barra);
  a = area != nullptr ? *area : 0.0;
}

// p and a are per piece. The row gets p as it is and also the totals: 4 pieces of 12.5 give a
// total weight of 50.
int escreveLinha(ads_name barra, const wchar_t* textoMarca, int quantidade, double comprimento,
                 double p, double a, int tipoBarra,
                 std::initializer_list<std::pair<TextBuffer*, int>> marcas) {
  TextBuffer perfil, dimensoes;
  TextosLinhaBarra(barra, g_registroLido, perfil, dimensoes);
  std::wstring item = textoMarca != nullptr ? textoMarca : L"";
  if (item.size() > kMaxMarca) item.resize(kMaxMarca);
  Linha linha(item.c_str(), quantidade, textoDe(perfil), textoDe(dimensoes), L"", comprimento, p,
              quantidade * p, quantidade * a, L"");
  linha.setTipoBarra(static_cast<KvObject::TipoBarra>(tipoBarra));
  for (const auto& [lista, n] : marcas) ligaMarcas(linha, lista, n);
  linha.setReservedRef(idDe(barra));
  return KvArxAddToLista(linha);
}

}  // namespace

int AdicionaLinhaBarras(ads_name barra, TextBuffer* marcas, int numMarcas,
                        const wchar_t* textoMarca, int quantidade, double comprimento,
                        const double* peso, const double* area, int tipoBarra) {
  double p = 0.0, a = 0.0;
  // The true asks for project mode scaling, so callers pass unscaled values.
  pesoEArea(barra, peso, area, true, p, a);
  return escreveLinha(barra, textoMarca, quantidade, comprimento, p, a, tipoBarra,
                      {{marcas, numMarcas}});
}

int AdicionaLinhaPerfDuplo(ads_name barra, TextBuffer* marcas1, TextBuffer* marcas2, int numBarras,
                           const wchar_t* textoMarca, int quantidade, double comprimento,
                           const double* peso, const double* area, int tipoBarra) {
  double p = 0.0, a = 0.0;
  // Here weight and area are not scaled by the working points' ratio, unlike in
  // AdicionaLinhaBarras.
  pesoEArea(barra, peso, area, false, p, a);
  TextBuffer perfil, dimensoes;
  TextosLinhaBarra(barra, g_registroLido, perfil, dimensoes);
  Linha linha(textoMarca, quantidade, textoDe(perfil), textoDe(dimensoes), L"", comprimento, p,
              quantidade * p, quantidade * a, L"");
  linha.setTipoBarra(static_cast<KvObject::TipoBarra>(tipoBarra));
  // Each bar's second mark, then its first.
  for (int i = 0; i < numBarras; ++i) {
    // Linking one entry at a time keeps the two marks of a bar next to each other; a null array is
    // passed over.
    if (marcas2 != nullptr) ligaMarcas(linha, &marcas2[i], 1);
    if (marcas1 != nullptr) ligaMarcas(linha, &marcas1[i], 1);
  }
  linha.setReservedRef(idDe(barra));
  return KvArxAddToLista(linha);
}
