// The truss list run: the selection sorted into bars and plates, the symmetry axes' share,
// bars ordered by role and position, grouped when equal, marked, and written row by row with
// the plates and bolts after them.
#include "zovozad18/bom/KvListaTrelica.h"

#include "zovozad18/bom/src/KvIndiceBarras.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "KvSimetria18/KvSimetria.h"
#include "db/AcDbDatabase.h"
#include "db/EntityLists.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeTol.h"
#include "lisp/AdsLisp.h"
#include "win/MessageBox.h"
#include "win/Crt.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Turns selected truss entities into the rows of a material list. CreateListFromIds carries one
// Execucao through the run: axes leave the selection, the rest is split into bars and plates, the
// index is built, and bars are then taken out of the working list as their rows are written, until
// none is left. Plates and bolts follow from lists of their own. One mark counter serves both bar
// and plate rows. BarraCorrente is shared with the row writers and must describe the first bar of
// a group while that group is handled.
constexpr const wchar_t* kModoProjeto =
    L"O KvMorIX está no modo PROJETO. Os comprimentos, na Lista de Materiais, serão dados de PT "
    L"a PT.";
constexpr const wchar_t* kJaIncluidas =
    L"A seleção contém objetos já incluidos na lista\nou que não fazem parte da pré-seleção\n\n"
    L"Estes serão ignorados";
constexpr int kHandle = 32;
constexpr double kPi = 3.14159265358979323846;

bool g_resumo = false;
// True while ListaSemPerfDuplo runs; listaGrupo then draws an additional mark for bars of a double
// profile.
bool g_semPerfDuplo = false;
// Set at the end of a completed run, for executaComSinal to hand on.
AcDbObjectId g_ultimaLista;

// ads_name is an array, which a vector cannot hold as an element; the struct makes it copyable and
// comparable by both halves.
struct Nome {
  ads_name n;
  bool operator==(const Nome& o) const { return n[0] == o.n[0] && n[1] == o.n[1]; }
};

Nome nomeDe(const ads_name e) { return Nome{{e[0], e[1]}}; }

AcDbObjectId idDe(const ads_name e) {
  AcDbObjectId id;
  acdbGetObjectId(id, e);
  return id;
}

// The bar records of one run, each read once.
struct Registro {
  Nome barra;
  bool lido;
  tagKV_GBARRA r;
};

// What one list run works on.
struct Execucao {
  int modo = 0;
  PosicaoMarca tabela[kTiposMarca];
  int simetrias = 0;
  // Objects that the symmetry axes name as not mirrored, gathered from the axes of the selection.
  AcArray<AcDbObjectId> naoEspelhados;
  std::vector<Nome> selecao;
  std::vector<Nome> barras;     // still to list
  std::vector<Nome> parafusos;  // every bar, for the bolt rows
  std::vector<Nome> chapas;
  std::vector<Registro> registros;
  // Cache of measured lengths, filled by comprimento.
  EntityValueList comprimentos;
  IndiceBarras indice;

  // The reference points into registros and holds until a call adds another bar, as push_back may
  // move the elements. Use it before asking for the next record.
  const Registro& registro(const Nome& b) {
    for (const Registro& r : registros)
      if (r.barra == b) return r;
    Registro novo{b, false, {}};
    ClearBarra(novo.r);
    ResetEntityData(novo.r.entityData);
    // A failed read is stored too, with lido false, so it is not tried again.
    novo.lido = GetXDataBarra(novo.barra.n, novo.r) != 0;
    registros.push_back(novo);
    return registros.back();
  }
  // Measures on first use and answers from the cache afterwards, a length of 0 included. indice
  // has to be built before the first call.
  double comprimento(const Nome& b) {
    double v = 0.0;
    if (comprimentos.Find(b.n, v)) return v;
    v = ComprimentoBarra(const_cast<ads_name&>(b.n), indice);
    comprimentos.Add(b.n, v);
    return v;
  }
  // Without an axis in the selection no bar is mirrored; with one, a bar is mirrored unless an
  // axis names it as an exception.
  bool espelhada(const Nome& b) const {
    if (simetrias == 0) return false;
    const AcDbObjectId id = idDe(b.n);
    for (int i = 0; i < naoEspelhados.length(); ++i)
      if (naoEspelhados[i] == id) return false;
    return true;
  }
  // Not the plain opposite of espelhada, because simetrias is not looked at; the caller tests for
  // axes first.
  bool naoEspelhada(const Nome& b) const {
    const AcDbObjectId id = idDe(b.n);
    for (int i = 0; i < naoEspelhados.length(); ++i)
      if (naoEspelhados[i] == id) return true;
    return false;
  }
  void tira(const Nome& b) {
    auto it = std::find(barras.begin(), barras.end(), b);
    if (it != barras.end()) barras.erase(it);
  }
  bool falta(const Nome& b) const {
    return std::find(barras.begin(), barras.end(), b) != barras.end();
  }
};

// ---- selection -------------------------------------------------------------------------------

void coletaNaoEspelhados(Execucao& x) {
  std::vector<Nome> resto;
  for (const Nome& e : x.selecao) {
    if (!IsKvSimetria(e.n)) {
      resto.push_back(e);
      continue;
    }
    KvSimetria* s = nullptr;
    // An axis that does not open still leaves the selection, but adds no exceptions.
    if (acdbOpenObject(s, idDe(e.n), AcDb::kForRead) != Acad::eOk) continue;
    // Kept in a local array because the axis is closed before the ids are gone through.
    const AcArray<AcDbObjectId> ids = s->NotMirror();
    s->close();
    for (int i = 0; i < ids.length(); ++i) x.naoEspelhados.append(ids[i]);
  }
  x.selecao = resto;
}

// Keeps the order of first entry and ignores repeats, by a linear search.
void entraUmaVez(std::vector<Nome>& lista, const Nome& e) {
  if (std::find(lista.begin(), lista.end(), e) == lista.end()) lista.push_back(e);
}

// Members, gusset plates and lines are told apart in that order; entities that are none of these,
// or lines without a bar record, are dropped.
void SeparaSelecaoLista(Execucao& x) {
  for (const Nome& e : x.selecao) {
    ads_name n = {e.n[0], e.n[1]};
    if (IsKvObject(n)) {
      KvObject* m = nullptr;
      if (acdbOpenObject(m, idDe(n), AcDb::kForRead) != Acad::eOk) continue;
      KvObject::KvVistas vista = KvObject::Superior;
      m->Vista(vista, 0);
      const bool chapa = m->isKindOf(KvChapa::desc());
      m->close();
      // modo 0 leaves out members drawn in a section view; with another modo they are listed as
      // well.
      if (x.modo == 0 && (vista == KvObject::Secao || vista == KvObject::SecaoVerso)) continue;
      entraUmaVez(chapa ? x.chapas : x.barras, e);
      continue;
    }
    if (IsChapaGousset(n)) {
      entraUmaVez(x.chapas, e);
      continue;
    }
    if (!IsLineEnt(n)) continue;
    tagKV_GBARRA r{};
    ClearBarra(r);
    if (!GetXDataBarra(n, r)) continue;
    if (IsBarra(n)) {
      entraUmaVez(x.barras, e);
      continue;
    }
    // A line that is not the bar itself leads to it through the stored handle. Three drawn lines
    // of one bar therefore enter that bar once.
    wchar_t handle[kHandle] = L"";
    ads_name barra;
    if (GetXDataBarraHandle(n, handle) == RTNORM && acdbHandEnt(handle, barra) == RTNORM)
      entraUmaVez(x.barras, nomeDe(barra));
  }
}

// Roles in the order their passes take them.
constexpr int kOrdemTipos[kTiposMarca] = {4, 3, 2, 1, 7, 5, 6, 9, 8, 0};

void OrdenaBarras(Execucao& x) {
  struct Item {
    Nome barra;
    int tipo;
    double chave;
  };
  std::vector<Item> itens;
  for (const Nome& b : x.barras) {
    const Registro& r = x.registro(b);
    int tipo = r.lido ? static_cast<int>(r.r.tipoBarra) : 0;
    // A role outside 0 to 9 joins role 0, the last pass. Without this no pass would take the bar
    // and it would drop out of the list.
    if (tipo < 0 || tipo > 9) tipo = 0;
    // Ends at x 1000 and 3000 sort at 2000. For the roles ordered by height y is negated, so y 500
    // with key -500 precedes y 200 with key -200.
    const AcGePoint3d meio = r.r.startPoint + (r.r.endPoint - r.r.startPoint) * 0.5;
    // Chords, diagonals and posts from left to right, the others from the top down.
    const double chave = tipo >= 1 && tipo <= 4 ? meio.x : -meio.y;
    itens.push_back({b, tipo, chave});
  }
  std::vector<Nome> ordem;
  for (int tipo : kOrdemTipos) {
    std::vector<Item> passe;
    for (const Item& i : itens)
      if (i.tipo == tipo) passe.push_back(i);
    // The stable sort keeps selection order among bars with equal keys.
    std::stable_sort(passe.begin(), passe.end(),
                     [](const Item& a, const Item& b) { return a.chave < b.chave; });
    for (const Item& i : passe) ordem.push_back(i.barra);
  }
  x.barras = ordem;
}

// ---- grouping --------------------------------------------------------------------------------

bool handleDaBarra(const Nome& b, wchar_t* handle) {
  const int rc = GetBarraHandle(const_cast<ads_name&>(b.n), handle);
  return rc == 1 || rc == RTNORM;
}

// The hole layout of a bar: a member's own, a bar line's from its first hole symbol.
bool furacao(const Execucao& x, const Nome& b, CfgBarraParafusada& f) {
  wchar_t handle[kHandle] = L"";
  if (!handleDaBarra(b, handle)) return false;
  if (!IsKvObject(const_cast<ads_name&>(b.n)) && x.indice.comFuros.count(handle) == 0) return false;
  return GetFuracaoBarra(handle, f) != 0;
}

// Two bars without holes count as equal, one with and one without do not.
bool mesmosFuros(const Execucao& x, const Nome& a, const Nome& b) {
  CfgBarraParafusada fa, fb;
  const bool temA = furacao(x, a, fa);
  const bool temB = furacao(x, b, fb);
  if (temA != temB) return false;
  if (!temA) return true;
  // Just these fields decide. Both arrays must list them in the same order, since memcmp compares
  // them position by position.
  const int va[11] = {fa.RB_1Linha,     fa.RB_2Linhas, fa.NumParafusos, fa.DiamParafuso,
                      fa.FolgaParafuso, fa.EdtA,       fa.EdtB,         fa.EdtC,
                      fa.EdtF1,         fa.EdtF2,      fa.EdtF3};
  const int vb[11] = {fb.RB_1Linha,     fb.RB_2Linhas, fb.NumParafusos, fb.DiamParafuso,
                      fb.FolgaParafuso, fb.EdtA,       fb.EdtB,         fb.EdtC,
                      fb.EdtF1,         fb.EdtF2,      fb.EdtF3};
  return std::memcmp(va, vb, sizeof va) == 0;
}

// Compares the candidate with BarraCorrente, so that must hold the record of primeira. BOM 0 asks
// for equal profile and dimensions, other values add the length, and BOM 1 also the holes. A match
// may widen the length window behind inferior and superior, so the result depends on the order of
// the candidates.
bool BarraIgualNaLista(Execucao& x, const Nome& primeira, const Nome& candidata,
                       double compPrimeira, double* inferior, double* superior) {
  if (BOM == 1 && !mesmosFuros(x, primeira, candidata)) return false;
  const Registro& r = x.registro(candidata);
  // A bar whose record could not be read joins no earlier group and starts one of its own.
  if (!r.lido || r.r.tipoPerfil != BarraCorrente.tipoPerfil) return false;
  // dim[0] to dim[5] are compared; dim[6], used elsewhere as the weight, is left out.
  for (int i = 0; i < 6; ++i)
    if (std::fabs(r.r.dim[i] - BarraCorrente.dim[i]) > 0.01) return false;
  if (BOM == 0) return true;
  const double L = x.comprimento(candidata);
  // Without a window, lengths match when they round to the same whole number: 2999.6 and 3000.4
  // both become 3000.
  if (inferior == nullptr || superior == nullptr)
    return static_cast<long>(L + 0.5) == static_cast<long>(compPrimeira + 0.5);
  // T is the full width of the window, twice the tolerance. CompTol is a percentage if CompTolUnit
  // is not 0: 0.1 on a first bar of 3000 gives T = 6.
  const double T = CompTolUnit != 0 ? 2 * CompTol / 100 * compPrimeira : 2 * CompTol;
  // The accepted lengths never spread wider than T. With T = 6 and a first bar of 3000, 3004 fits
  // and raises superior; 2998 then still fits, being 3004 - 6, while 2997 does not.
  if (*inferior <= L && L <= *inferior + T) {
    *superior = std::max(*superior, L);
    return true;
  }
  if (*superior - T <= L && L <= *superior) {
    *inferior = std::min(*inferior, L);
    return true;
  }
  return false;
}

// ---- bars joined by hand ---------------------------------------------------------------------

// 1 to go on, 0 when the user pressed Escape.
int UneBarrasLista(Execucao& x, CCountMarca& contador) {
  // Goes round until the user continues or presses Escape. A failed selection, a pick without
  // usable bars and unlike bars all lead back to the prompt.
  for (;;) {
    acedInitGet(RSG_OTHER, L"Barras Continuar, B - BARRAS, C - CONTINUAR");
    wchar_t resposta[133] = L"";
    const int rc = acedGetKword(L"\nBarras a Unir/Continuar/<Continuar>: ", resposta);
    if (rc == RTCAN) return 0;
    if (rc == RTNONE) return 1;
    // On RTKWORD the chosen keyword is fetched separately with acedGetInput.
    if (rc == RTKWORD) acedGetInput(resposta);
    if (rc != RTNORM && rc != RTKWORD) continue;
    // The keyword list names each choice by its letter and by its word.
    if (_wcsicmp(resposta, L"C") == 0 || _wcsicmp(resposta, L"Continuar") == 0) return 1;
    if (_wcsicmp(resposta, L"B") != 0 && _wcsicmp(resposta, L"Barras") != 0) continue;

    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) continue;
    std::vector<Nome> escolhidas;
    bool avisar = false;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      if (acedSSName(ss, i, e) != RTNORM) continue;
      tagKV_GBARRA reg{};
      const bool barra = IsKvObject(e) || (IsBarra(e) && GetXDataBarra(e, reg));
      if (!barra) continue;
      // Bars outside the run, or already used by an earlier join, are skipped, with one alert for
      // the whole pick.
      if (!x.falta(nomeDe(e))) {
        avisar = true;
        continue;
      }
      entraUmaVez(escolhidas, nomeDe(e));
    }
    acedSSFree(ss);
    if (avisar) acedAlert(kJaIncluidas);
    if (escolhidas.empty()) continue;

    // The row takes its texts and its role from BarraCorrente, so the picked bars have to replace
    // whatever it held.
    LeBarraCorrente(const_cast<ads_name&>(escolhidas[0].n));
    const tagKV_GBARRA primeira = BarraCorrente;
    double L = 0, P = 0, A = 0;
    bool iguais = true;
    for (std::size_t i = 0; i < escolhidas.size(); ++i) {
      const Nome& b = escolhidas[i];
      if (i > 0) {
        const Registro& r = x.registro(b);
        bool igual = r.lido && r.r.tipoPerfil == primeira.tipoPerfil;
        // Compared exactly, over the first four dimensions, without the 0.01 allowed when
        // grouping.
        for (int k = 0; igual && k < 4; ++k) igual = r.r.dim[k] == primeira.dim[k];
        if (!igual) {
          acutPrintf(L"\nBarras nao sao iguais");
          iguais = false;
          break;
        }
      }
      // A mirrored bar stands for two: two bars of 3000, one of them mirrored, add up to 9000.
      const double fator = x.espelhada(b) ? 2.0 : 1.0;
      L += fator * x.comprimento(b);
      P += fator * PesoBarra(const_cast<ads_name&>(b.n));
      A += fator * AreaPinturaBarra(const_cast<ads_name&>(b.n));
    }
    // No mark or row has been made at this point, so giving up leaves the list and x.barras as
    // they were.
    if (!iguais) continue;

    // The joined bars become one piece with a single mark, placed on the last one picked, which
    // the row also refers to.
    const Nome& ultima = escolhidas.back();
    TextBuffer marca;
    const std::wstring texto = contador.GetCurrentPosition();
    CriaMarcaBarra(const_cast<ads_name&>(ultima.n), texto.c_str(), marca, 0, x.tabela);
    AdicionaLinhaBarras(const_cast<ads_name&>(ultima.n), &marca, 1, texto.c_str(), 1, L, &P, &A,
                        BarraCorrente.tipoBarra);
    // Keeps the later grouping from listing these bars again. Their bolts still count, because
    // x.parafusos is a separate copy.
    for (const Nome& b : escolhidas) x.tira(b);
    ++contador;
  }
}

// ---- plates and bolts ------------------------------------------------------------------------

bool abreChapa(const Nome& e, KvChapa*& c) {
  c = nullptr;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, idDe(e.n), AcDb::kForRead) != Acad::eOk) return false;
  // Opened as a plain entity and then cast, so an object that is no plate is closed here. On true
  // the plate stays open for the caller to close.
  c = KvChapa::cast(ent);
  if (c == nullptr) {
    ent->close();
    return false;
  }
  return true;
}

// The mark of a plate: from the end of the first straight edge of its view, 45 degrees off it.
bool marcaChapa(KvChapa* c, const wchar_t* texto, AcDbObjectId& id) {
  const double escala = acdbHostApplicationServices()->workingDatabase()->dimscale();
  KvVector v;
  bool achou = false;
  for (int i = 0; c->GetVector(i, v); ++i)
    if (v.type() == 2) {
      achou = true;
      break;
    }
  if (!achou) return false;
  AcGePoint3d p = v.endPoint();
  p.z = 0.0;
  const double a = v.direction() + kPi / 4;
  // The length follows the drawing's dimscale: at 20 the second point lies 200 units from the
  // first.
  AcGePoint3d q = p + AcGeVector3d(std::cos(a), std::sin(a), 0.0) * (10.0 * escala);
  auto* marca = new KvMarca(p, q, texto);
  // If append fails the mark still belongs to this function and is deleted; otherwise the database
  // owns it and it is just closed.
  if (!append(marca, id)) {
    delete marca;
    return false;
  }
  marca->close();
  return true;
}

// Takes the first remaining plate as the model, gathers the plates equal to it and writes one row
// for them. ids is a working copy that shrinks with each round, which ends the loop.
void AdicionaLinhasChapas(Execucao& x, CCountMarca& contador) {
  std::vector<Nome> ids = x.chapas;
  while (!ids.empty()) {
    const std::wstring texto = contador.GetCurrentPosition();
    KvChapa* c = nullptr;
    // A gusset outline or a plate that does not open has no row; the plates after it still do.
    if (!abreChapa(ids.front(), c)) {
      ids.erase(ids.begin());
      continue;
    }
    const double esp = c->espessura(), larg = c->largura(), comp = c->getComprimentoReal();
    wchar_t perfil[512] = L"", dimensoes[512] = L"";
    c->getPerfil(perfil);
    c->getDimensoes(dimensoes);
    const double peso = c->getPeso(), area = c->getAreaPintura();
    const int fator = c->getType() == 1 && NumGoussets == 2 ? 2 : 1;
    const AcDbObjectId primeira = c->objectId();
    // The model's values are copied out by now, and it is closed because the scan below opens it
    // again along with the others.
    c->close();

    AcArray<AcDbObjectId> marcas;
    // No step in the loop header: an erase moves the next plate into place i, so i advances only
    // past a plate that differs.
    for (std::size_t i = 0; i < ids.size();) {
      KvChapa* o = nullptr;
      if (!abreChapa(ids[i], o)) {
        ids.erase(ids.begin() + static_cast<long>(i));
        continue;
      }
      const bool igual = std::fabs(o->espessura() - esp) <= 0.01 &&
                         std::fabs(o->largura() - larg) <= 0.01 &&
                         std::fabs(o->getComprimentoReal() - comp) <= 0.01;
      if (!igual) {
        o->close();
        ++i;
        continue;
      }
      AcDbObjectId marca;
      const bool marcou = marcaChapa(o, texto.c_str(), marca);
      o->close();
      if (marcou) marcas.append(marca);
      ids.erase(ids.begin() + static_cast<long>(i));
    }
    // Three marked plates with a factor of 2 give a quantity of 6.
    const int quantidade = marcas.length() * fator;
    Linha linha(texto.c_str(), quantidade, perfil, dimensoes, L"ACO", comp, peso, peso * quantidade,
                area * quantidade, L"");
    linha.setTipoBarra(KvObject::Chapa);
    linha.setReservedRef(primeira);
    for (int i = 0; i < marcas.length(); ++i) {
      AcDbSoftPointerId soft(marcas[i]);
      linha.AddObjId(soft);
    }
    KvArxAddToLista(linha);
    ++contador;
  }
}

void AdicionaLinhasParafusos(Execucao& x) {
  // Totals are gathered per diameter first, so bars sharing a bolt size lead to one row and one
  // grip question.
  BoltCountList lista;
  for (const Nome& b : x.parafusos) {
    CfgBarraParafusada f;
    if (!furacao(x, b, f)) continue;
    if (f.NumParafusos <= 0) continue;
    // One line of holes counts NumParafusos twice, otherwise four times. 3 bolts in the latter
    // case with NumGoussets 2 give 3 * 4 * 2 = 24.
    const int porLinha = f.RB_1Linha == 1 ? 2 : 4;
    lista.Add(f.DiamParafuso, f.NumParafusos * porLinha * NumGoussets);
  }
  for (int i = 0; i < lista.Count(); ++i) {
    int diametro = 0, quantidade = 0;
    double grip = 0.0;
    wchar_t material[64] = L"";
    // GetAt opens the grip dialog, so a second call for the same index would ask the user again.
    if (!lista.GetAt(i, diametro, quantidade, grip, material, 64)) continue;
    wchar_t d[64] = L"", g[64] = L"";
    // The two -1 arguments take the drawing's current unit format and precision.
    acdbRToS(diametro, -1, -1, d, 64);
    acdbRToS(grip, -1, -1, g, 64);
    const std::wstring dims = std::wstring(L"%%C ") + d + L" x " + g;
    Linha linha(L"", quantidade, L"BOLT", dims.c_str(), material, 0.0, 0.0, 0.0, 0.0, L"");
    KvArxAddToLista(linha);
  }
}

// ---- the run ---------------------------------------------------------------------------------

// One group: its bars in group order, marked, and its row written.
void listaGrupo(Execucao& x, CCountMarca& contador, long numero) {
  acutPrintf(L"\nProcessando barra : %ld", numero);
  // A copy and not a reference, because tira erases this bar from x.barras further down.
  const Nome primeira = x.barras.front();
  // Must come before the comparisons below, which test the candidates against BarraCorrente.
  LeBarraCorrente(const_cast<ads_name&>(primeira.n));
  const double compPrimeira = x.comprimento(primeira);
  const double pesoPrimeira = PesoBarra(const_cast<ads_name&>(primeira.n));
  const double areaPrimeira = AreaPinturaBarra(const_cast<ads_name&>(primeira.n));
  double L = compPrimeira, P = pesoPrimeira, A = areaPrimeira;
  // The length window starts with no width at the first bar, and BarraIgualNaLista widens it as
  // bars are accepted.
  double inferior = compPrimeira, superior = compPrimeira;
  std::vector<Nome> grupo{primeira};
  for (std::size_t i = 1; i < x.barras.size(); ++i) {
    const Nome& c = x.barras[i];
    if (!BarraIgualNaLista(x, primeira, c, compPrimeira, &inferior, &superior)) continue;
    grupo.push_back(c);
    L += x.comprimento(c);
    P += PesoBarra(const_cast<ads_name&>(c.n));
    A += AreaPinturaBarra(const_cast<ads_name&>(c.n));
  }

  const std::wstring texto = contador.GetCurrentPosition();
  std::unique_ptr<TextBuffer[]> primeiras(new TextBuffer[grupo.size()]);
  std::unique_ptr<TextBuffer[]> marcas(new TextBuffer[grupo.size()]);
  for (std::size_t i = 0; i < grupo.size(); ++i) {
    // The first bar is in the group, so x.barras shrinks with each call and the caller's loop
    // comes to an end.
    x.tira(grupo[i]);
    ads_name& n = const_cast<ads_name&>(grupo[i].n);
    if (g_semPerfDuplo && IsPerfilDuplo(x.registro(grupo[i]).r.tipoPerfil))
      CriaMarcaBarra(n, texto.c_str(), primeiras[i], 0, x.tabela);
    CriaMarcaBarra(n, texto.c_str(), marcas[i], 0, x.tabela);
  }
  int quantidade = static_cast<int>(grupo.size());
  // The group is doubled once, however many axes there are, and bars named as not mirrored are
  // taken back once: 4 bars with one exception give 8 - 1 = 7.
  if (x.simetrias > 0) {
    L *= 2;
    P *= 2;
    A *= 2;
    quantidade *= 2;
    for (const Nome& b : grupo) {
      if (!x.naoEspelhada(b)) continue;
      L -= x.comprimento(b);
      P -= PesoBarra(const_cast<ads_name&>(b.n));
      A -= AreaPinturaBarra(const_cast<ads_name&>(b.n));
      --quantidade;
    }
  }
  ads_name& ref = const_cast<ads_name&>(primeira.n);
  const int n = static_cast<int>(grupo.size());
  // BOM 0 writes the sums as one piece, other values the first bar's figures with a count. Three
  // bars of 3000 without an axis read 1 x 9000 or 3 x 3000.
  const double comprimento = BOM == 0 ? L : compPrimeira;
  const double peso = BOM == 0 ? P : pesoPrimeira;
  const double area = BOM == 0 ? A : areaPrimeira;
  const int q = BOM == 0 ? 1 : quantidade;
  if (g_semPerfDuplo && IsPerfilDuplo(BarraCorrente.tipoPerfil))
    AdicionaLinhaPerfDuplo(ref, primeiras.get(), marcas.get(), n, texto.c_str(), q, comprimento,
                           &peso, &area, BarraCorrente.tipoBarra);
  AdicionaLinhaBarras(ref, marcas.get(), n, texto.c_str(), q, comprimento, &peso, &area,
                      BarraCorrente.tipoBarra);
  ++contador;
}

}  // namespace

// ---- EntityValueList and BoltCountList --------------------------------------------------------

EntityValueList::~EntityValueList() {
  while (m_head != nullptr) {
    Node* n = m_head->next;
    delete m_head;
    m_head = n;
  }
}

// Does not look for an existing entry. Returns 0 when memory runs out, which just means that
// comprimento measures the bar again next time.
int EntityValueList::Add(const ads_name ent, double value) {
  Node* n = new (std::nothrow) Node{{ent[0], ent[1]}, value, nullptr};
  if (n == nullptr) return 0;
  if (m_tail != nullptr)
    m_tail->next = n;
  else
    m_head = n;
  m_tail = n;
  ++m_count;
  return 1;
}

// Positions count from 1 so that 0 can mean not found; value is then left untouched.
int EntityValueList::Find(const ads_name ent, double& value) const {
  int pos = 1;
  for (const Node* n = m_head; n != nullptr; n = n->next, ++pos)
    if (n->ent[0] == ent[0] && n->ent[1] == ent[1]) {
      value = n->value;
      return pos;
    }
  return 0;
}

void BoltCountList::Add(int diametro, int quantidade) {
  // fim points at the link to fill, so an empty list and an existing tail need no separate
  // treatment. Diameters stay in the order first added.
  Node** fim = &m_head;
  for (Node* n = m_head; n != nullptr; n = n->next) {
    if (n->diametro == diametro) {
      n->quantidade += quantidade;
      return;
    }
    fim = &n->next;
  }
  *fim = new Node{diametro, quantidade, 0.0, nullptr};
  ++m_count;
}

// Not a plain read: a valid index asks the user for grip and material through PedeGrip. An index
// out of range returns false with the outputs untouched.
bool BoltCountList::GetAt(int i, int& diametro, int& quantidade, double& grip, wchar_t* material,
                          size_t tamanho) const {
  if (i < 0 || i >= m_count) return false;
  const Node* n = m_head;
  for (int k = 0; k < i; ++k) n = n->next;
  diametro = n->diametro;
  quantidade = n->quantidade;
  PedeGrip(diametro, grip, material, tamanho);
  return true;
}

void BoltCountList::Clear() {
  while (m_head != nullptr) {
    Node* n = m_head->next;
    delete m_head;
    m_head = n;
  }
  // GetAt bounds its walk by m_count, so the count has to go back to 0 with the nodes.
  m_count = 0;
}

// ---- entry points ----------------------------------------------------------------------------

CCountMarca& ContadorMarcasTrelica() {
  // One counter for the whole session, so its state carries over from one run to the next.
  static CCountMarca contador;
  return contador;
}

// ponto is also an output: it receives the picked point when it comes in as the origin for a new
// list. Escape while joining bars returns 1, a cancelled point returns RTERROR.
int CreateListFromIds(AcArray<AcDbObjectId> ids, AcGePoint3d& ponto, const wchar_t* titulo,
                      int modo) {
  Execucao x;
  x.modo = modo;
  LeCfgPosicaoMarcas(x.tabela);
  int quantidade = 1;
  if (TipoDesenho == 0) ::MessageBoxW(nullptr, kModoProjeto, L"KvMorIX", MB_OK);

  CCountMarca& contador = ContadorMarcasTrelica();
  int novaLista = 1, modoLista = 0;
  AcDbObjectId lista;
  wchar_t conjunto[128] = L"";
  // The buffer starts zeroed and at most 127 characters are copied, so the last one stays a
  // terminator.
  if (titulo != nullptr) std::wcsncpy(conjunto, titulo, 127);
  if (KvArxConnectLista(novaLista, lista, modoLista, conjunto,
                        static_cast<unsigned int>(std::wcslen(conjunto)), contador,
                        quantidade) != -1)
    return RTNORM;

  if (ids.length() == 0) return RTERROR;
  for (int i = 0; i < ids.length(); ++i) {
    ads_name e;
    if (acdbGetAdsName(e, ids[i]) != Acad::eOk) continue;
    entraUmaVez(x.selecao, nomeDe(e));
  }
  // The axes counted one entity at a time: a set of a large selection costs more to build.
  for (const Nome& e : x.selecao) x.simetrias += TemSimetria(e.n);
  // Has to follow the counting of the axes, since it removes them from the selection.
  coletaNaoEspelhados(x);
  if (x.selecao.empty()) return RTNORM;
  SeparaSelecaoLista(x);
  // Taken before joining and grouping empty x.barras, so that the bolt rows still see the whole
  // set of bars.
  x.parafusos = x.barras;
  // Must be ready before the first length is asked for, which may already happen in
  // UneBarrasLista.
  x.indice.Monta();

  // The origin stands for a point not yet chosen; an existing list needs none.
  if (novaLista && ponto.isEqualTo(AcGePoint3d::kOrigin)) {
    for (;;) {
      ads_point p;
      const int rc = acedGetPoint(nullptr, L"\nPonto de insercao da lista de materiais: ", p);
      if (rc == RTNORM) {
        ponto.set(p[0], p[1], p[2]);
        break;
      }
      if (rc == RTCAN) return RTERROR;
    }
  }
  if (!KvArxOpenLista(novaLista, lista, modoLista, conjunto, quantidade, contador, ponto))
    return RTERROR;

  if (BOM != 0 && UneBarrasLista(x, contador) == 0) {
    // The list is already open here, so leaving early has to close it. Rows of bars joined before
    // the Escape were added by then.
    KvArxCloseLista();
    return 1;
  }
  // Comes after the joining, so only bars still without a row are ordered.
  OrdenaBarras(x);
  long grupo = 1;
  while (!x.barras.empty()) listaGrupo(x, contador, grupo++);
  AdicionaLinhasChapas(x, contador);
  AdicionaLinhasParafusos(x);

  // The id is asked for while the list is still open.
  KvArxGetListId(g_ultimaLista);
  KvArxCloseLista();
  return RTNORM;
}

int CriaLstTrel(resbuf*) {
  acedRetVoid();
  ads_name ss;
  for (;;) {
    acutPrintf(L"\nSelecione a rezuvid para criar lista de material: ");
    const int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
    if (rc == RTNORM) break;
    if (rc == RTCAN) return RTNORM;
  }
  AcArray<AcDbObjectId> ids;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId id;
    if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk) {
      // One entity that gives no id ends the command; the set is freed first because AutoCAD
      // allows a limited number of open sets.
      acedSSFree(ss);
      return 1;
    }
    ids.append(id);
  }
  acedSSFree(ss);
  // Passing the origin makes CreateListFromIds ask for the insertion point.
  AcGePoint3d ponto(0, 0, 0);
  CreateListFromIds(ids, ponto, L"Treliça", 0);
  return 1;
}

namespace {

// sinal refers to one of the global flags, which is true just while the command runs.
int executaComSinal(bool& sinal, AcDbObjectId& lista) {
  sinal = true;
  CriaLstTrel(nullptr);
  sinal = false;
  lista = g_ultimaLista;
  // Cleared after the hand-over, so a later call that is cancelled does not return this same list
  // again.
  g_ultimaLista = AcDbObjectId::kNull;
  return RTNORM;
}

}  // namespace

int ListaResumo(AcDbObjectId& lista) { return executaComSinal(g_resumo, lista); }

int ListaSemPerfDuplo(AcDbObjectId& lista) { return executaComSinal(g_semPerfDuplo, lista); }
