/*
 * Builds a material list from bar lines the user selects. ListaElev takes the first remaining bar
 * as seed, gathers the bars that match it, gives the group one mark, draws that mark beside each
 * member and sends one row to the table, until no bars remain. The seed's data sits in g_grupo,
 * which DesenhaMarcaPeca and MontaLinhaLista read instead of taking it as an argument, so it must
 * be loaded before either is called. A cache of bar lengths lasts for one run of the command.
 */
#include "Vuzodevo18/KvListaElev.h"

#include <cmath>
#include <cwchar>
#include <new>

#include "KvObjects18/utils/KvDimScale.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "tabela/TabelaPlana.h"
#include "win/Crt.h"

namespace {

constexpr double kPiLista = 3.14159265358979323846;

KvBarraElev g_grupo;
TabelaPlana g_tabela;

// Falls back to 1.0 when the scale can't be read or isn't a real, so the mark sizes are never
// multiplied by an unset value.
double escalaLista() {
  resbuf rb{};
  return curDimScale(&rb) == RTNORM && rb.restype == RTREAL ? rb.resval.rreal : 1.0;
}

// Two decimals when the value has a fraction (cut toward zero), none otherwise.
std::wstring real(double valor) {
  wchar_t texto[64] = L"";
  const int casas = valor - std::trunc(valor) > 0 ? 2 : 0;
  acdbRToS(valor, 2, casas, texto, 64);
  return texto;
}

std::wstring semCasas(double valor) {
  wchar_t texto[64] = L"";
  acdbRToS(valor, 2, 0, texto, 64);
  return texto;
}

// Leaves p untouched when the group is missing, so callers must set it beforehand. Z is dropped,
// which keeps the marks in the plane Z = 0.
bool pontoDaLinha(const ads_name ent, int grupo, ads_point p) {
  resbuf rb{};
  if (GetEntityGroup(ent, grupo, &rb) != RTNORM) return false;
  p[X] = rb.resval.rpoint[X];
  p[Y] = rb.resval.rpoint[Y];
  p[Z] = 0;
  return true;
}

std::wstring handleDe(const ads_name ent) {
  std::wstring h;
  resbuf* lista = acdbEntGet(ent);
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == 5 && rb->resval.rstring) {
      // The string belongs to the list, so it is copied before the list is released below.
      h = rb->resval.rstring;
      break;
    }
  acutRelRb(lista);
  return h;
}

// The selected bar lines themselves (not the lines drawn for them), in selection order.
std::vector<std::vector<Adesk::LongPtr>> barrasDe(const ads_name ss) {
  // ads_name is an array and can't be a vector element, hence the two-number vectors. If the
  // length call fails, n stays 0 and the result is empty.
  std::vector<std::vector<Adesk::LongPtr>> barras;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) == RTNORM && IsBarra(e)) barras.push_back({e[0], e[1]});
  }
  return barras;
}

}  // namespace

// Appends at the tail and indexes the node by ent[0] with its 1-based position. emplace keeps an
// existing key, so a second entry with the same ent[0] is linked but not indexed. Returns 0, with
// the list unchanged, when memory runs out.
int EntityValueList::Add(const ads_name ent, double valor) {
  Node* no = new (std::nothrow) Node{{ent[0], ent[1]}, valor, nullptr};
  if (!no) return 0;
  if (m_tail)
    m_tail->next = no;
  else
    m_head = no;
  m_tail = no;
  ++m_count;
  m_indice.emplace(ent[0], std::make_pair(m_count, no));
  return 1;
}

// Returns the 1-based position, or 0 when the entity is absent, in which case valor keeps its old
// content. The index key is just ent[0], so the other half is checked here.
int EntityValueList::Find(const ads_name ent, double& valor) const {
  const auto it = m_indice.find(ent[0]);
  if (it == m_indice.end() || it->second.second->ent[1] != ent[1]) return 0;
  valor = it->second.second->valor;
  return it->second.first;
}

void EntityValueList::Clear() {
  for (Node* no = m_head; no;) {
    Node* proximo = no->next;
    delete no;
    no = proximo;
  }
  m_head = m_tail = nullptr;
  m_count = 0;
  m_indice.clear();
}

KvBarraElev& GrupoLista() { return g_grupo; }

double ComprimentoBarra(const KvBarraElev& b) { return b.startPoint.distanceTo(b.endPoint); }

// Type and the first four dimensions must be exactly equal, while lengths are compared by their
// whole part: 2500.2 and 2500.9 match, 2499.9 and 2500.1 don't. The length is cached after the
// profile has matched, so a bar refused on profile adds no entry.
bool MesmaPecaLista(const KvBarraElev& semente, double comprimento, const ads_name barra,
                    EntityValueList& cache) {
  KvBarraElev b;
  GetXDataBarraElev(barra, b);
  if (b.tipoPerfil != semente.tipoPerfil) return false;
  for (int i = 0; i < 4; ++i)
    if (b.dim[i] != semente.dim[i]) return false;
  double l = 0;
  if (!cache.Find(barra, l)) {
    l = ComprimentoBarra(b);
    cache.Add(barra, l);
  }
  return std::trunc(l) == std::trunc(comprimento);
}

// Needs g_grupo to hold the bar's group. Works outward from the bar's midpoint, at a right angle
// to it: with depth 300 and scale 10 the leader starts 150 from the axis and ends at 200, and the
// circle is centred at 225.4. Returns the handle of the mark's text, or an empty string.
std::wstring DesenhaMarcaPeca(const ads_name barra, const wchar_t* marca) {
  ads_point p1 = {}, p2 = {};
  pontoDaLinha(barra, 10, p1);
  pontoDaLinha(barra, 11, p2);
  const double a = AnguloBarra(p1, p2);
  const ads_point m = {(p1[X] + p2[X]) / 2, (p1[Y] + p2[Y]) / 2, 0};
  const double ds = escalaLista();
  // The mark stands clear of the profile's half depth; a bar of no drawn family, or in
  // another position, has no depth to clear.
  double e = 0;
  const int familia = FamiliaPerfil(g_grupo.tipoPerfil);
  if (familia >= 1 && familia <= 5) {
    if (g_grupo.posicao == 1 || g_grupo.posicao == 3)
      e = g_grupo.dim[0];
    else if (g_grupo.posicao == 2 || g_grupo.posicao == 4)
      e = g_grupo.dim[1];
  }
  ads_point pa, pb, c;
  acutPolar(m, a + kPiLista / 2, e / 2, pa);
  acutPolar(pa, a + kPiLista / 2, 5 * ds, pb);
  SetCurrentLayerCmd(L"REGUA80");
  acedCommand(RTSTR, L"_.LEADER", RT3DPOINT, pa, RT3DPOINT, pb, RTSTR, L"", RTSTR, L"", RTSTR,
              L"none", RTNONE);
  // The centre lies one radius beyond the leader's end, so the circle just touches it.
  acutPolar(pb, acutAngle(pa, pb), 2.54 * ds, c);
  acedCommand(RTSTR, L"_.CIRCLE", RT3DPOINT, c, RTREAL, 2.54 * ds, RTNONE);
  acedCommand(RTSTR, L"_.TEXT", RTSTR, L"Justify", RTSTR, L"M", RT3DPOINT, c, RTREAL, 2.54 * ds,
              RTSTR, L"0", RTSTR, marca, RTNONE);
  ads_name texto;
  // The text must stay the last entity drawn, because its name is fetched as the newest one in the
  // drawing.
  if (acdbEntLast(texto) != RTNORM) return L"";
  return handleDe(texto);
}

int MontaLinhaLista(const std::vector<std::wstring>& handles, const wchar_t* marca, long qtd,
                    const ads_point* ponto, double comprimento) {
  const KvBarraElev& g = g_grupo;
  const int familia = FamiliaPerfil(g.tipoPerfil);
  std::wstring perfil, dimensoes;
  double peso = 0;
  static const wchar_t* const kNomes[] = {L"", L"I", L"VS", L"CVS", L"CS", L"ILam"};
  if (familia == 1) {
    perfil = kNomes[1];
    dimensoes =
        real(g.dim[0]) + L"x" + real(g.dim[1]) + L"x" + real(g.dim[2]) + L"x" + real(g.dim[3]);
    // Two flanges plus the web between them. For 300x200x10x6 this is 4000 + 280 * 6 = 5680, and a
    // length of 6000 then gives a weight of 267.528.
    const double area = 2 * g.dim[1] * g.dim[2] + (g.dim[0] - 2 * g.dim[2]) * g.dim[3];
    peso = area * comprimento * 7.85e-6;
  } else if (familia >= 2 && familia <= 5) {
    perfil = kNomes[familia];
    dimensoes = real(g.dim[0]) + L"x" + semCasas(g.dim[6]);
    // dim[6] is weight per metre and the length is in millimetres: 6000 at 44 gives 264.
    peso = comprimento * 0.001 * g.dim[6];
  }
  const std::wstring quantidade = std::to_wstring(qtd);
  const std::wstring l = semCasas(comprimento);
  const std::wstring pesoUn = real(peso);
  // Multiplies the unrounded unit weight, so the printed total can differ slightly from the
  // printed unit weight times the quantity.
  const std::wstring pesoTotal = real(peso * qtd);
  const wchar_t* listado = handles.empty() ? L"" : handles[0].c_str();
  resbuf* lista = acutBuildList(RTSTR, listado, RTSTR, marca, RTSTR, quantidade.c_str(), RTSTR,
                                perfil.c_str(), RTSTR, dimensoes.c_str(), RTSTR, l.c_str(), RTSTR,
                                pesoUn.c_str(), RTSTR, pesoTotal.c_str(), RTSTR, L"", 0);
  resbuf* fim = lista;
  while (fim->rbnext) fim = fim->rbnext;
  if (ponto) {
    fim->rbnext = acutBuildList(RT3DPOINT, *ponto, 0);
    fim = fim->rbnext;
  }
  // Starts at 1 because the first handle already opens the row; the others follow the fixed cells
  // and the optional point.
  for (std::size_t i = 1; i < handles.size(); ++i) {
    fim->rbnext = acutBuildList(RTSTR, handles[i].c_str(), 0);
    fim = fim->rbnext;
  }
  const int rc = DesenhaLinhaTabela(lista);
  acutRelRb(lista);
  return rc;
}

int DesenhaLinhaTabela(const resbuf* lista) {
  return DesenhaLinhaTabelaPlana(g_tabela, lista, L"POSICOES");
}

int ListaElev(resbuf*) {
  // Type, layer and the KV_BARRA extended data sit inside one AND, so an entity must meet all
  // three to be selectable.
  resbuf* filtro = acutBuildList(-4, L"<OR", -4, L"<AND", RTDXF0, L"LINE", 8, L"EIXO", -3, 1001,
                                 L"KV_BARRA", -4, L"AND>", -4, L"OR>", 0);
  ads_name ss;
  int rc = RTERROR;
  while (rc != RTNORM) {
    acutPrintf(L"\nSelecione entidades para criar lista de material: ");
    rc = acedSSGet(nullptr, nullptr, nullptr, filtro, ss);
    if (rc == RTCAN) break;
  }
  acutRelRb(filtro);
  if (rc != RTNORM) return RTNORM;
  // The names are copied out, so the selection set can be freed before the remaining prompts and
  // their early returns.
  std::vector<std::vector<Adesk::LongPtr>> restantes = barrasDe(ss);
  acedSSFree(ss);

  ads_point ponto;
  for (;;) {
    rc = acedGetPoint(nullptr, L"\nPonto de insercao da lista de materiais: ", ponto);
    if (rc == RTNORM) break;
    if (rc == RTCAN) return RTNORM;
  }
  DynText texto;
  if (GetTextoDlg(L"Numero de Pecas", L"Pecas", texto) != 1) return RTNORM;
  // Text that isn't a number converts to 0 and is refused by the test below.
  const long n = _wtoi(texto.c_str());
  if (n < 1) {
    acutPrintf(L"\nNumero de pecas deve ser maior que 0.");
    return RTNORM;
  }

  SeqMarcas marcas;
  EntityValueList cache;
  long grupo = 0;
  // Each pass removes at least the seed, so the loop ends. With bars A A B A B and n = 2, the
  // first pass lists three A with quantity 6 and the second two B with quantity 4.
  while (!restantes.empty()) {
    acutPrintf(L"\nProcessando : %ld", ++grupo);
    const ads_name semente = {restantes[0][0], restantes[0][1]};
    // Reset first, so that no field of the previous group survives if the read leaves it unset.
    g_grupo = KvBarraElev();
    GetXDataBarraElev(semente, g_grupo);
    const double comprimento = ComprimentoBarra(g_grupo);
    std::vector<std::vector<Adesk::LongPtr>> membros{restantes[0]}, outras;
    for (std::size_t i = 1; i < restantes.size(); ++i) {
      const ads_name b = {restantes[i][0], restantes[i][1]};
      if (MesmaPecaLista(g_grupo, comprimento, b, cache))
        membros.push_back(restantes[i]);
      else
        outras.push_back(restantes[i]);
    }
    restantes.swap(outras);
    const std::wstring marca = marcas.Proxima();
    std::vector<std::wstring> handles;
    for (const auto& m : membros) {
      const ads_name b = {m[0], m[1]};
      handles.push_back(DesenhaMarcaPeca(b, marca.c_str()));
    }
    const long qtd = static_cast<long>(membros.size()) * n;
    // The insertion point goes with the first row alone; later rows are sent without one.
    MontaLinhaLista(handles, marca.c_str(), qtd, grupo == 1 ? &ponto : nullptr, comprimento);
  }
  cache.Clear();
  return RTNORM;
}
