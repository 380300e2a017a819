// The rolled channel and the rolled I on read-only mill catalogues. The channel is placed and
// dimensioned as the folded U; the I offers three catalogues, each a names list the user sees
// and a data list with the numbers of the same sizes, line by line.
#include <cmath>
#include <cwchar>
#include <string>

#include "KV_MorIX/KvString.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/commands/src/KvLaminados.h"
#include "VaDurudi18/lista/KvListaBox.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace {

using namespace laminados;

const wchar_t* const kInsU[5] = {L"RIGHT DOWN", L"LEFT DOWN", L"RIGHT UPPER", L"LEFT UPPER",
                                 L"CENTER"};
const wchar_t* const kInsI[4] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"CENTER"};

// The folded U's own routines: the channel is placed and dimensioned as it is.
void secaoU(const EstadoPerfil& e, AcGePoint3d& p) { kvPuDobrado.ajustaPontoSecao(e, p); }
int cotasU(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  return kvPuDobrado.cotaPerfil(e, p, ids);
}

// The channel in the lower view runs backwards instead of turning its section.
KvObject* membroU(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  const double h = e.H(), b = e.B(), t = e.T(), kg = MassaPorMetro(e);
  const double anguloVista = v == KvObject::Inferior ? M_PI : 0.0;
  return new KvULaminado(p, v, h, b, t, KvULaminado::calcDeslocF(b, t), t, t, b / 3.0, t, 0.0,
                         anguloVista, c, area(kg), kg);
}
KvObject* membroUPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                        KvObject::KvVistas v) {
  const double h = e.H(), b = e.B(), t = e.T(), kg = MassaPorMetro(e);
  return new KvULaminado(a, f, v, h, b, t, KvULaminado::calcDeslocF(b, t), t, t, b / 3.0, t, 0.0,
                         area(kg), kg);
}

// One catalogue of the rolled I: what the user sees, where its numbers are, and from which
// field of a data line they start (the European lines begin with the size's name).
struct CatalogoI {
  const wchar_t* nome;
  const wchar_t* titulo;
  const wchar_t* nomes;
  const wchar_t* dados;
  const wchar_t* radio;
  unsigned long primeiroCampo;
  KvILaminadoUSA::ISolType tipo;
};
const CatalogoI kCatalogos[3] = {
    {L"Açominas", L"Bitolas", L"BitolasAcoMinas.lst", L"DadosAcoMinas.lst", L"rd_acominas", 0,
     KvILaminadoUSA::kSharpToes},
    {L"Europeus", L"Tipo\tH\tKg/m", L"vi_lam.lst", L"ipe.lst", L"rd_europe", 1,
     KvILaminadoUSA::kRoundToes},
    {L"Americanos", L"H\tKg/m", L"vi_usa.lst", L"vi_usa_dados.lst", L"rd_usa", 0,
     KvILaminadoUSA::kSlopedFlanges},
};
// H, B, tf, tw and kg/m.
constexpr unsigned long kCamposI = 5;

// The working record of the rolled I's dialog, made afresh on every run.
struct CatalogoILaminado {
  int Catalogo = 0;
  int LinhaEscolhida[3] = {};
  KvStringList DadosLinhas;
  const DescricaoPerfil* descricao = nullptr;
  EstadoPerfil* estado = nullptr;
};
CatalogoILaminado g_catalogo;

std::wstring caminhoLista(const EstadoPerfil& e, const wchar_t* arquivo) {
  wchar_t caminho[kvTamanhoCaminho] = L"";
  MontaCaminho(e.Raiz, L"\\Perfis\\", L"Listas\\", arquivo, caminho);
  return caminho;
}

// The numbers of size i into the tiles. A size beyond the data lines, or a data line short of
// its fields, means the two lists do not match: the dialog is closed and nothing is inserted.
bool SelecionaLinhaILaminado(ads_hdlg dlg, CatalogoILaminado& c, int i) {
  c.LinhaEscolhida[c.Catalogo] = i;
  const CatalogoI& k = kCatalogos[c.Catalogo];
  KvStringList campos;
  const bool existe = i >= 0 && static_cast<unsigned long>(i) < c.DadosLinhas.length();
  if (existe) c.DadosLinhas[i].Separate(campos, L"\t");
  if (!existe || campos.length() < k.primeiroCampo + kCamposI) {
    acdbFail(L"Listas de favoritos inconsistentes. Contate o suporte.\n");
    ads_done_dialog(dlg, DLGCANCEL);
    return false;
  }
  for (unsigned long j = 0; j < 4; ++j)
    ads_set_tile(dlg, c.descricao->tiles[j], campos[k.primeiroCampo + j]);
  GuardaLinhaEscolhida(*c.descricao, *c.estado, dlg,
                       static_cast<double>(campos[k.primeiroCampo + 4]));
  return true;
}

// The names into the list tile, the numbers kept, the remembered row chosen and the titles;
// a list that cannot be read stops the fill where it is.
bool PreencheCatalogoILaminado(ads_hdlg dlg, CatalogoILaminado& c) {
  const CatalogoI& k = kCatalogos[c.Catalogo];
  KvStringList nomes;
  if (!LeListaBox(caminhoLista(*c.estado, k.nomes).c_str(), nomes)) return true;
  PreencheListaDclStringList(dlg, L"lista", nomes);
  KvStringList dados;
  if (!LeListaBox(caminhoLista(*c.estado, k.dados).c_str(), dados)) return true;
  c.DadosLinhas = dados;
  const int linha = c.LinhaEscolhida[c.Catalogo];
  ads_set_tile(dlg, L"lista", std::to_wstring(linha).c_str());
  if (!SelecionaLinhaILaminado(dlg, c, linha)) return false;
  ads_set_tile(dlg, L"vilam_dlg", (std::wstring(L"I Laminado - ") + k.nome).c_str());
  ads_set_tile(dlg, L"list_title", k.titulo);
  return true;
}

CatalogoILaminado* catalogoDe(ads_callback_packet* p) {
  return static_cast<CatalogoILaminado*>(p->client_data);
}

void acaoListaI(ads_callback_packet* p) {
  if (CatalogoILaminado* c = catalogoDe(p)) SelecionaLinhaILaminado(p->dialog, *c, _wtoi(p->value));
}

void escolheCatalogo(ads_callback_packet* p, int catalogo) {
  CatalogoILaminado* c = catalogoDe(p);
  if (c == nullptr || std::wcscmp(p->value, L"1") != 0 || c->Catalogo == catalogo) return;
  c->Catalogo = catalogo;
  c->estado->Catalogo = catalogo;
  PreencheCatalogoILaminado(p->dialog, *c);
}
void acaoAcominas(ads_callback_packet* p) { escolheCatalogo(p, 0); }
void acaoEurope(ads_callback_packet* p) { escolheCatalogo(p, 1); }
void acaoUsa(ads_callback_packet* p) { escolheCatalogo(p, 2); }

void iniciaCatalogoI(EstadoPerfil& e) {
  g_catalogo.Catalogo = 0;
  for (int& linha : g_catalogo.LinhaEscolhida) linha = 0;
  g_catalogo.DadosLinhas.Clear();
  e.Catalogo = 0;
}

bool preparaCatalogoI(const DescricaoPerfil& d, EstadoPerfil& e, ads_hdlg dlg) {
  g_catalogo.descricao = &d;
  g_catalogo.estado = &e;
  const CLIENTFUNC acoes[3] = {acaoAcominas, acaoEurope, acaoUsa};
  for (int i = 0; i < 3; ++i) {
    ads_client_data_tile(dlg, kCatalogos[i].radio, &g_catalogo);
    ads_action_tile(dlg, kCatalogos[i].radio, acoes[i]);
  }
  ads_client_data_tile(dlg, L"lista", &g_catalogo);
  ads_action_tile(dlg, L"lista", acaoListaI);
  ads_set_tile(dlg, kCatalogos[g_catalogo.Catalogo].radio, L"1");
  return PreencheCatalogoILaminado(dlg, g_catalogo);
}

void secaoI(const EstadoPerfil& e, AcGePoint3d& p) {
  const double b = e.B() / 2.0, h = e.H() / 2.0;
  switch (e.PontoSecao) {
    case 0:
      p.x -= b;
      p.y += h;
      break;
    case 1:
      p.y += h;
      break;
    case 2:
      p.x += b;
      p.y += h;
      break;
    default:
      break;
  }
}

// Insertion points 1 to 5 as the folded sections; any other leaves the point where it is.
void vistaI(const EstadoPerfil& e, AcGePoint3d& p) {
  const bool lateral = e.Vista == KvObject::Esquerda || e.Vista == KvObject::Direita;
  const double d = lateral ? e.H() / 2.0 : e.B() / 2.0;
  const int ip = e.PontoInsercao;
  if (ip == 2 || ip == 5) p.x -= e.Comprimento / 2.0;
  if (ip == 1 || ip == 2) p.y -= d;
  if (ip == 4 || ip == 5) p.y += d;
}

KvILaminadoUSA::ISolType tipoI(const EstadoPerfil& e) {
  return kCatalogos[e.Catalogo >= 0 && e.Catalogo < 3 ? e.Catalogo : 0].tipo;
}

// Tile t is the flange thickness (EspMedia), tile a the web's (Espessura).
KvObject* membroI(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  const double kg = MassaPorMetro(e);
  return new KvILaminadoUSA(p, v, e.H(), e.B(), e.A(), e.T(), tipoI(e), 0.0, 0.0, c, area(kg), kg);
}
KvObject* membroIPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                        KvObject::KvVistas v) {
  const double kg = MassaPorMetro(e);
  return new KvILaminadoUSA(a, f, v, e.H(), e.B(), e.A(), e.T(), tipoI(e), 0.0, area(kg), kg);
}

int cotasI(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), h = e.H(), b = e.B(), tf = e.T(), tw = e.A();
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  if (e.Secao) {
    cota(bl, br, em(bl.x, bl.y - 10 * s, bl), ids[0]);
    cota(br, tr, em(br.x + 10 * s, br.y, br), ids[1]);
    cota(tl, em(tl.x, tl.y - tf, tl), em(tl.x - 10 * s, tl.y, tl), ids[2]);
    const double y = tl.y - h / 2.0;
    cota(em(bl.x + (b - tw) / 2.0, y, bl), em(bl.x + (b + tw) / 2.0, y, bl),
         em(tl.x - 10 * s, y, tl), ids[3]);
    return 4;
  }
  const AcGePoint3d linha = em(br.x + 10 * s, br.y - 10 * s, br);
  cota(bl, br, linha, ids[0]);
  if (e.VistaEfetiva == KvObject::Esquerda || e.VistaEfetiva == KvObject::Direita) {
    cota(br, tr, linha, ids[1]);
    return 2;
  }
  const AcGePoint3d meio = em(br.x, br.y + b / 2.0, br);
  cota(tr, meio, linha, ids[1]);
  cota(meio, br, linha, ids[2]);
  return 3;
}

}  // namespace

const DescricaoPerfil kvPerfilULaminado = {.nome = L"PERFILULAMINADO",
                                           .dialogo = L"pulam_geracao",
                                           .biblioteca = L"pulam",
                                           .catalogo = L"pu_lam.lst",
                                           .grava = false,
                                           .vistas = 4,
                                           .numDims = 3,
                                           .tiles = {L"h", L"b", L"t"},
                                           .iniciais = {L"0", L"0", L"0.00"},
                                           .dimsComAcao = 0,
                                           .insList = kInsU,
                                           .numInsList = 5,
                                           .listaSempre = true,
                                           .pickNGo = DescricaoPerfil::kDoisPontos,
                                           .ajustaPontoSecao = secaoU,
                                           .ajustaPontoVista = AjustaPontoVistaDobrado,
                                           .vistaInsercao = vistaComoEscolhida,
                                           .membro = membroU,
                                           .membroEntrePontos = membroUPontos,
                                           .numCotas = 3,
                                           .cotaPerfil = cotasU,
                                           .anguloSecao = anguloZero,
                                           .somenteLeitura = true};

const DescricaoPerfil kvPiLaminado = {.nome = L"pilaminado",
                                      .dialogo = L"vi_lam_geracao",
                                      .biblioteca = L"vi_lam",
                                      .catalogo = nullptr,
                                      .grava = false,
                                      .vistas = 4,
                                      .numDims = 4,
                                      .tiles = {L"h", L"b", L"t", L"a"},
                                      .iniciais = {L"0", L"0", L"0.00", L"0"},
                                      .dimsComAcao = 0,
                                      .insList = kInsI,
                                      .numInsList = 4,
                                      .listaSempre = true,
                                      .pickNGo = DescricaoPerfil::kDoisPontos,
                                      .ajustaPontoSecao = secaoI,
                                      .ajustaPontoVista = vistaI,
                                      .vistaInsercao = vistaComoEscolhida,
                                      .membro = membroI,
                                      .membroEntrePontos = membroIPontos,
                                      .numCotas = 6,
                                      .cotaPerfil = cotasI,
                                      .anguloSecao = anguloZero,
                                      .somenteLeitura = true,
                                      .iniciaCatalogo = iniciaCatalogoI,
                                      .preparaCatalogo = preparaCatalogoI};
