// The AutoLISP functions that collect the members the generators draw: each member is counted
// in a group of its kind and length and marked with the group's text beside it.
#include <cmath>
#include <cwchar>
#include <string>

#include "Estado.h"
#include "KV_MorIX/KvString.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Crt.h"

namespace lv {

// One instance, built on the first call, holds the collection state for all the functions below:
// groups, toggles, variant, folder and mark flag carry over from one AutoLISP call to the next.
Estado& estado() {
  static Estado e;
  return e;
}

// These keys prefix the AutoLISP symbols, as in "ter_pos" and "ter_marca", so changing one breaks
// the link with values already stored in the drawing session.
const wchar_t* chaveTipo(int tipo) {
  static const wchar_t* const kChaves[kNumTipos] = {L"ter", L"rig", L"flex", L"tir", L"ctv"};
  return tipo >= 0 && tipo < kNumTipos ? kChaves[tipo] : L"";
}

}  // namespace lv

namespace {

using lv::estado;

// The n-th argument (from 0), or null.
const resbuf* argumento(const resbuf* args, int n) {
  // A list shorter than n ends the walk at null, which the typed readers below take as a missing
  // argument.
  for (; args != nullptr && n > 0; --n) args = args->rbnext;
  return args;
}

// Each argument is taken only when it has the type asked; anything else counts as missing.
// The generators pass integers as short or long integers.
bool argInteiro(const resbuf* rb, int& valor) {
  // On false the output keeps its old value, so callers set their default before the call.
  if (rb == nullptr) return false;
  if (rb->restype == RTSHORT)
    valor = rb->resval.rint;
  else if (rb->restype == RTLONG)
    valor = rb->resval.rlong;
  else
    return false;
  return true;
}

bool argTexto(const resbuf* rb, std::wstring& valor) {
  if (rb == nullptr || rb->restype != RTSTR || rb->resval.rstring == nullptr) return false;
  valor = rb->resval.rstring;
  return true;
}

bool argPonto(const resbuf* rb, AcGePoint3d& p) {
  if (rb == nullptr || (rb->restype != RT3DPOINT && rb->restype != RTPOINT)) return false;
  p.set(rb->resval.rpoint[0], rb->resval.rpoint[1],
        rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
  return true;
}

// A missing or non-text argument gives an empty string, which the two converters below turn into
// 0. Lengths must therefore arrive as text: a length passed as an integer also ends up as 0.
std::wstring texto(const resbuf* args, int n) {
  std::wstring t;
  argTexto(argumento(args, n), t);
  return t;
}

int inteiro(const std::wstring& t) { return _wtoi(t.c_str()); }
double real(const std::wstring& t) { return _wtof(t.c_str()); }

void gravarInteiro(const std::wstring& nome, int valor) {
  resbuf rb{};
  rb.restype = RTLONG;
  rb.resval.rlong = valor;
  acedPutSym(nome.c_str(), &rb);
}

// The symbol's integer value; 0 when it holds none.
int lerInteiro(const std::wstring& nome) {
  resbuf* rb = nullptr;
  int valor = 0;
  if (acedGetSym(nome.c_str(), &rb) == RTNORM) argInteiro(rb, valor);
  // acedGetSym allocates the list it returns, so it is released here whether or not it held an
  // integer.
  acutRelRb(rb);
  return valor;
}

// The start and end points of the line with this handle; false when there is no such line.
bool pontosDaLinha(const std::wstring& handle, AcGePoint3d& inicio, AcGePoint3d& fim) {
  ads_name nome;
  if (handle.empty() || acdbHandEnt(handle.c_str(), nome) != RTNORM) return false;
  resbuf* lista = acdbEntGet(nome);
  bool temInicio = false, temFim = false;
  // In the entity's DXF list, group 10 is the start point and group 11 the end point. Both must
  // turn up, so an entity with no group 11 gives false and its member goes without a mark.
  for (const resbuf* rb = lista; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) {
      inicio.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      temInicio = true;
    } else if (rb->restype == 11) {
      fim.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      temFim = true;
    }
  }
  acutRelRb(lista);
  return temInicio && temFim;
}

// Half the distance from a, along the angle from a to b.
AcGePoint3d meio(const AcGePoint3d& a, const AcGePoint3d& b) {
  const double d = a.distanceTo(b);
  const double ang = std::atan2(b.y - a.y, b.x - a.x);
  // The elevation is taken from a, not averaged. When both points coincide the distance is 0 and
  // the result is a itself.
  return AcGePoint3d(a.x + d / 2 * std::cos(ang), a.y + d / 2 * std::sin(ang), a.z);
}

// The mark goes on the user's layer for "VS-POS", which is then frozen: the marks are frozen
// as they are drawn.
void desenhaMarca(const AcGePoint3d& ponto, const std::wstring& marca) {
  wchar_t logico[] = L"VS-POS";
  const std::wstring layer = KvLayerToUsr(logico);
  const ads_real p[3] = {ponto.x, ponto.y, ponto.z};
  // Group 8 is the layer, 10 the insertion point, 40 the text height (200), 1 the string and 7 the
  // text style; the final 0 ends the list.
  resbuf* lista = acutBuildList(RTDXF0, L"TEXT", 8, layer.c_str(), 10, p, 40, 200.0, 1,
                                marca.c_str(), 7, L"STANDARD", 0);
  if (lista == nullptr || acdbEntMake(lista) != RTNORM) acdbFail(L"Erro na insercao da Marca");
  acutRelRb(lista);
  // The empty string is the Enter that closes the LAYER command; without it the command would stay
  // open, waiting for another option.
  acedCommand(RTSTR, L"._layer", RTSTR, L"freeze", RTSTR, layer.c_str(), RTSTR, L"", RTNONE);
}

// Counts one member of the kind in its group and answers the group's mark text.
std::wstring agrega(int tipo, Adesk::Int32 chave) {
  lv::Coleta& c = estado().coleta[tipo];
  const std::wstring chaveSimbolo = lv::chaveTipo(tipo);
  // set_bom raises this flag when the kind keeps its previous prefix. The first member counted
  // afterwards reads the last number used from <key>_pos, and the flag is lowered so that later
  // members keep that offset.
  if (c.continuar == 1) {
    c.offset = lerInteiro(chaveSimbolo + L"_pos");
    c.continuar = 0;
  }
  // Groups are matched by exact length and stay in order of first appearance. The index makes the
  // mark number, so sorting or erasing groups would renumber marks already drawn.
  std::size_t i = 0;
  while (i < c.grupos.size() && c.grupos[i].chave != chave) ++i;
  if (i < c.grupos.size()) {
    ++c.grupos[i].conta;
  } else {
    c.grupos.push_back({L"", chave, 1});
  }
  // Taken after the push_back, which may move the vector's elements and leave an earlier reference
  // dangling.
  GrupoMembro& g = c.grupos[i];
  // With offset 3, the first group gets the prefix followed by 4 and the second the prefix
  // followed by 5. The text is rebuilt at each count, so it follows the current prefix.
  g.marca = MarcaMembro(tipo) + std::to_wstring(c.offset + static_cast<int>(i) + 1);
  return g.marca;
}

// Stores the last number in use: offset 3 with two groups gives 5, and a collection that continues
// from it starts at 6.
void fechaPosicao(int tipo) {
  const lv::Coleta& c = estado().coleta[tipo];
  gravarInteiro(std::wstring(lv::chaveTipo(tipo)) + L"_pos",
                c.offset + static_cast<int>(c.grupos.size()));
}

// Counts the member, draws its mark when marks are wanted and one can be placed, and sets
// <key>_pos.
void coleta(int tipo, Adesk::Int32 chave, bool temPonto, const AcGePoint3d& ponto) {
  // The member is counted before the mark is considered, so a missing handle or marks turned off
  // do not change the quantities. The point is ignored when temPonto is false.
  const std::wstring marca = agrega(tipo, chave);
  if (temPonto && estado().flagMarca == 1) desenhaMarca(ponto, marca);
  fechaPosicao(tipo);
}

// The mark point of a kind marked beside the middle of its line.
bool pontoAoLado(const std::wstring& handle, double dx, bool quarto, AcGePoint3d& ponto) {
  AcGePoint3d a, b;
  if (!pontosDaLinha(handle, a, b)) return false;
  ponto = meio(a, b);
  // Halving again from the start point puts the mark a quarter of the way along: on a line from x
  // = 0 to x = 4000 it falls at 1000, plus dx.
  if (quarto) ponto = meio(a, ponto);
  ponto.x += dx;
  return true;
}

// The third argument shifts the mark sideways: flag 0 puts it 100 from the middle of the line,
// flag 1 puts it at 150. A missing flag raises an alert and counts as 0.
int AgregaCorrentesRigidas(resbuf* args) {
  const Adesk::Int32 chave = inteiro(texto(args, 0));
  std::wstring handle;
  const bool temHandle = argTexto(argumento(args, 1), handle);
  if (!temHandle) acedAlert(L"Chamada RIG nao encontrada");
  int flag = 0;
  if (!argInteiro(argumento(args, 2), flag)) {
    acedAlert(L"Chamada RIG sem FLAG");
    flag = 0;
  }
  AcGePoint3d p;
  const bool temPonto = temHandle && pontoAoLado(handle, 100.0 + 50.0 * flag, false, p);
  coleta(kCorRig, chave, temPonto, p);
  return RTNORM;
}

int AgregaCorrentesFlexiveis(resbuf* args) {
  const Adesk::Int32 chave = inteiro(texto(args, 0));
  std::wstring handle;
  const bool temHandle = argTexto(argumento(args, 1), handle);
  if (!temHandle) acedAlert(L"Chamada FLEX nao encontrada");
  AcGePoint3d p;
  const bool temPonto = temHandle && pontoAoLado(handle, 100.0, false, p);
  coleta(kCorFlex, chave, temPonto, p);
  return RTNORM;
}

int AgregaTirantes(resbuf* args) {
  const double subida = real(texto(args, 0));
  const int vao = inteiro(texto(args, 1));
  const std::wstring arranjo = texto(args, 2);
  std::wstring handle;
  const bool temHandle = argTexto(argumento(args, 3), handle);
  if (!temHandle) acedAlert(L"Chamada TIR nao encontrada");
  // The tie rod's length depends on the purlin settings, so these are read again from the current
  // variant's file before each calculation.
  LerConfig(kTercas, estado().variante);
  const std::vector<std::wstring>& t = ConfigMembro(kTercas);
  const int a = inteiro(t[cfg::A]), b = inteiro(t[cfg::B]), c = inteiro(t[cfg::C]),
            e = inteiro(t[cfg::E]), folga = inteiro(t[cfg::FolgaMontagem]);
  // Any layout but "2" is the first one.
  const double horizontal = arranjo == L"2" ? vao - 2 * (c + e) : vao - a - b - c - e - folga;
  // For layout "2" with a span of 6000, C = 100, E = 50 and a rise of 1000, the horizontal is 5700
  // and the diagonal about 5787, which falls in class 5775.
  const Adesk::Int32 chave = ClasseComprimento(std::hypot(horizontal, subida));
  AcGePoint3d p;
  const bool temPonto = temHandle && pontoAoLado(handle, 100.0, false, p);
  coleta(kTirantes, chave, temPonto, p);
  return RTNORM;
}

int AgregaTercas(resbuf* args) {
  const Adesk::Int32 chave = inteiro(texto(args, 0));
  AcGePoint3d a, b;
  const bool temPontos = argPonto(argumento(args, 1), a) && argPonto(argumento(args, 2), b);
  if (!temPontos) acedAlert(L"Chamada TER nao encontrada");
  // Purlins come with their two end points instead of a line's handle; the mark goes 100 above the
  // middle in Y.
  AcGePoint3d p = meio(a, b);
  p.y += 100.0;
  coleta(kTercas, chave, temPontos, p);
  return RTNORM;
}

int AgregaCtv(resbuf* args) {
  const double largura = real(texto(args, 0));
  const double altura = real(texto(args, 1));
  std::wstring handle;
  const bool temHandle = argTexto(argumento(args, 2), handle);
  if (!temHandle) acedAlert(L"Chamada CTV nao encontrada");
  LerConfig(kCtv, estado().variante);
  const std::vector<std::wstring>& c = ConfigMembro(kCtv);
  // D1 and D3 come off the width, D2 and D4 off the height. With 5000 x 3000 and 100 for all four,
  // the sides are 4800 and 2800, the diagonal about 5557 and the class 5575.
  const double dx = largura - real(c[cfg::D1]) - real(c[cfg::D3]);
  const double dy = altura - real(c[cfg::D2]) - real(c[cfg::D4]);
  const Adesk::Int32 chave = ClasseComprimento(std::hypot(dx, dy));
  AcGePoint3d p;
  // The bracing mark sits at a quarter of the line, unlike the other kinds, which use the middle.
  const bool temPonto = temHandle && pontoAoLado(handle, 100.0, true, p);
  coleta(kCtv, chave, temPonto, p);
  return RTNORM;
}

void copiaToggles(int* de, int* para) {
  for (int i = 0; i < kNumTipos; ++i) para[i] = de[i];
}

// The saved set of variant 1 or 2 becomes the current toggles.
void togglesDaVariante() {
  const int v = estado().variante;
  // Any other variant leaves the current toggles as they were.
  if (v == 1 || v == 2) copiaToggles(estado().salvos[v - 1], estado().toggles);
}

int ArxBomFct(resbuf* args) {
  int v = 0;
  argInteiro(argumento(args, 0), v);
  estado().variante = v;
  // Needs the variant set just above, and runs before the dialog so that it opens with that
  // variant's toggles already current.
  togglesDaVariante();
  DialogoColeta();
  return RTNORM;
}

int AdsTeste(resbuf*) {
  for (const GrupoMembro& g : estado().coleta[kCtv].grupos) {
    acedAlert(g.marca.c_str());
    acedAlert(std::to_wstring(g.conta).c_str());
    acedAlert(std::to_wstring(g.chave).c_str());
  }
  return RTNORM;
}

// Starts a new collection: the groups, offsets and mark prefixes are dropped. It has to run before
// set_bom, because running it afterwards would discard the prefixes and the request to continue
// numbering.
int ArxReinitVarBom(resbuf* args) {
  std::wstring pasta;
  argTexto(argumento(args, 0), pasta);
  int v = 0;
  argInteiro(argumento(args, 1), v);
  estado().pasta = pasta;
  estado().variante = v;
  togglesDaVariante();
  for (int t = 0; t < kNumTipos; ++t) {
    estado().coleta[t] = lv::Coleta();
    MarcaMembro(t).clear();
  }
  return RTNORM;
}

// Marks are drawn when the flag is exactly 1; a missing argument stores 0 and turns them off.
int PassaAds(resbuf* args) {
  int flag = 0;
  argInteiro(argumento(args, 0), flag);
  estado().flagMarca = flag;
  return RTNORM;
}

int SetBom(resbuf* args) {
  int v = 0;
  argInteiro(argumento(args, 0), v);
  estado().variante = v;
  for (int t = 0; t < kNumTipos; ++t) LerConfig(t, v);
  for (int t = 0; t < kNumTipos; ++t) {
    const std::wstring simbolo = std::wstring(lv::chaveTipo(t)) + L"_marca";
    // Variant 1 does not ask to continue. For other variants the prefix left in the symbol by the
    // previous call is compared with the one just loaded, and equal prefixes continue the
    // numbering so that two groups do not share a mark.
    if (v != 1) {
      resbuf* rb = nullptr;
      std::wstring anterior;
      if (acedGetSym(simbolo.c_str(), &rb) == RTNORM && argTexto(rb, anterior) &&
          anterior == MarcaMembro(t))
        estado().coleta[t].continuar = 1;
      acutRelRb(rb);
    }
    resbuf valor{};
    valor.restype = RTSTR;
    valor.resval.rstring = const_cast<wchar_t*>(MarcaMembro(t).c_str());
    // Written after the comparison; storing it earlier would make the prefixes match every time.
    acedPutSym(simbolo.c_str(), &valor);
  }
  return RTNORM;
}

// Despite the name, this turns every kind on, in the current toggles and in both saved sets.
// insere_bom lists a kind when its current toggle is 1.
int ZeraToggles(resbuf*) {
  for (int t = 0; t < kNumTipos; ++t) {
    estado().toggles[t] = 1;
    estado().salvos[0][t] = 1;
    estado().salvos[1][t] = 1;
  }
  return RTNORM;
}

}  // namespace

Adesk::Int32 ClasseComprimento(double diagonal) {
  wchar_t texto[64] = {};
  // Rounding before the truncation keeps a diagonal a hair under a multiple of 50 in the upper
  // class: 149.9999999999 / 50 becomes 3 and gives 175, not 125. A plain 1234 gives 24.68, then
  // 24, then 1225.
  kvDoubleToStr(diagonal / 50.0, 10, texto);
  const double n = std::trunc(_wtof(texto));
  // Written as a negation so that NaN is caught too. The limit keeps n x 50 + 25 near 2.0e9,
  // within a 32-bit integer.
  if (!(std::fabs(n) < 4.0e7)) return 0;  // no length of a drawn member
  return static_cast<Adesk::Int32>(n) * 50 + 25;
}

const std::vector<GrupoMembro>& GruposMembro(int tipo) {
  // An index out of range falls back to the first kind. The reference is to the live groups, so it
  // changes as members are counted.
  return estado().coleta[tipo >= 0 && tipo < kNumTipos ? tipo : 0].grupos;
}
int VarianteAtual() { return estado().variante; }
const std::wstring& PastaDialogos() { return estado().pasta; }
int* TogglesAtuais() { return estado().toggles; }
// Any variant other than 2 gets the first set, so the index stays within the two saved sets.
int* TogglesSalvos(int variante) { return estado().salvos[variante == 2 ? 1 : 0]; }

namespace {

// The function codes are the row indices.
const LispFunction kFuncoes[] = {
    {L"arx_bom_fct", &ArxBomFct},
    {L"agrega_correntes_rigidas", &AgregaCorrentesRigidas},
    {L"agrega_correntes_flexiveis", &AgregaCorrentesFlexiveis},
    {L"agrega_tirantes", &AgregaTirantes},
    {L"agrega_tercas", &AgregaTercas},
    {L"agrega_ctv", &AgregaCtv},
    {L"ads_teste", &AdsTeste},
    {L"arx_reinit_var_bom", &ArxReinitVarBom},
    {L"insere_bom", &InsereBom},
    {L"passa_ads", &PassaAds},
    {L"set_bom", &SetBom},
    {L"zera_toggles", &ZeraToggles},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() { return kTabela.invoke(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, DefineLispFunctions, InvokeLispFunction);
}
