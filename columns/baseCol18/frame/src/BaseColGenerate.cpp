// The generation of the detail: the dimension style and scale, the layout steps, the view at
// the picked column, the origin, the bill of materials, the title block and the drawers of the
// views and plate details in their places.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "BaseColVariaveis.h"
#include "BaseCol.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "win/Crt.h"

using namespace basecolvariaveis;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr const ACHAR* kEstiloAtual = L"DIMSTYLE";

struct Estilo {
  AcDbObjectId id, chamada;
  double escala = 1.0;
};

// The style of the settings: line 9 when line 8 is the whole number 0, else the drawing's
// own settings; no line 9 names no style.
Acad::ErrorStatus leEstilo(Estilo& estilo) {
  ACHAR linha[60] = L"";
  ACHAR nome[50] = L"";
  bool temNome = true;
  leLinhaCfg(8, linha, 60);
  const bool zero = linha[0] != L'\0' && numeroValido(linha, 10) && _wtof(linha) == 0.0 &&
                    std::wcschr(linha, L'.') == nullptr;
  if (zero)
    temNome = leLinhaCfg(9, nome, 50) && nome[0] != L'\0';
  else
    std::wcscpy(nome, kEstiloAtual);

  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDimStyleTable* tabela = nullptr;
  const Acad::ErrorStatus es = db->getDimStyleTable(tabela, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  if (temNome) {
    tabela->getAt(nome, estilo.id);
    if (!estilo.id.isNull()) {
      AcDbDimStyleTableRecord* registro = nullptr;
      if (acdbOpenObject(registro, estilo.id, AcDb::kForRead) == Acad::eOk) {
        estilo.escala = kvAdjustDimScale(registro->dimscale());
        registro->close();
      }
    }
    ACHAR filho[60];
    swprintf(filho, 60, L"%ls$7", nome);
    tabela->getAt(filho, estilo.chamada);
  }
  tabela->close();
  if (temNome && std::wcscmp(nome, kEstiloAtual) == 0)
    estilo.escala = kvAdjustDimScale(db->dimscale());
  return Acad::eOk;
}

void insereTitulo(const AcGePoint3d& ponto, double escala) {
  const int cmdecho = leVariavel(L"CMDECHO"), attdia = leVariavel(L"ATTDIA");
  defineVariavel(L"CMDECHO", 0);
  defineVariavel(L"ATTDIA", 0);
  ACHAR bloco[300];
  baseColCaminho(L"Blocos\\Tools\\Titulos\\nomepec2", bloco, 300);
  const ads_point p = {ponto.x, ponto.y, 0.0};
  acedCommand(RTSTR, L"INSERT", RTSTR, bloco, RT3DPOINT, p, RTREAL, escala, RTREAL, escala, RTSTR,
              L"0", RTSTR, L"DET. DA BASE DOS PILARES", RTSTR, L"DETALHE 1-01", RTSTR, L"", RTNONE);
  defineVariavel(L"CMDECHO", cmdecho);
  defineVariavel(L"ATTDIA", attdia);
}

// Piece marks come from the open list, or from the plug-in's counter when no list is open.
void proximaMarca(bool listaAberta, ACHAR* marca) {
  marca[0] = L'\0';
  if (listaAberta && KvArxGetNextMarca(marca) != 0) return;
  if (CCountMarca* contador = marcaBaseCol()) {
    std::wcsncpy(marca, contador->GetCurrentPosition(), 31);
    marca[31] = L'\0';
    (*contador)++;
  }
}

// Step 5: the view drawn under the picked column.
void desenhaNoPilar(const AcGePoint3d& base, double angSecao, int vista, const Estilo& e) {
  const VALORES& v = dadosDesenho();
  const BaseColDrawers& d = baseColDrawers();
  const bool deLado = (v.tipo_perfil == kPerfilU && (vista == 3 || vista == 4)) ||
                      (v.tipo_perfil != kPerfilU && (vista == 1 || vista == 2));
  const double frontal[2] = {deLado ? kPi / 2 : 0.0, deLado ? 3 * kPi / 2 : kPi};
  const double lateral[2] = {deLado ? 0.0 : kPi / 2, deLado ? kPi : 3 * kPi / 2};
  const bool redondo = ehRedondo(v.tipo_perfil);
  if (angSecao == frontal[0] || angSecao == frontal[1] || (redondo && v.disposicao == 0)) {
    const double w = ehPerfilI(v.tipo_perfil) ? v.base_h : v.base_d;
    double a = 0.0;
    // A round column's square plate stands Af + Af1 in front of it; with two rows of bolts the
    // front view puts the column face Af + Af2 from the plate's end, as the other kinds.
    if (redondo && v.disposicao == 0)
      a = v.base_af + v.afasta_1;
    else if (v.disposicao == 0 || v.disposicao == 2 || redondo)
      a = v.base_af + v.afasta_2;
    else
      a = leRecorte();
    if (d.frontal != nullptr)
      d.frontal(AcGePoint3d(base.x - w / 2 - a, base.y - v.ch_base_esp / 2, 0.0), e.id, e.chamada,
                e.escala, 1);
  } else if (angSecao == lateral[0] || angSecao == lateral[1]) {
    const double L = 2 * v.afasta_1 + (v.num_pernas - 1) * v.esp_pernas;
    if (d.lateral != nullptr)
      d.lateral(AcGePoint3d(base.x - L / 2, base.y - v.ch_base_esp / 2, 0.0), e.id, e.chamada,
                e.escala, 1);
  }
}

VALORES* gDesenho = nullptr;

// The generation's own copy of the record for as long as it runs.
class CopiaDesenho {
 public:
  CopiaDesenho() : copia_(dadosBase), anterior_(gDesenho) { gDesenho = &copia_; }
  ~CopiaDesenho() { gDesenho = anterior_; }
  CopiaDesenho(const CopiaDesenho&) = delete;
  CopiaDesenho& operator=(const CopiaDesenho&) = delete;

 private:
  VALORES copia_;
  VALORES* anterior_;
};

}  // namespace

VALORES& dadosDesenho() { return gDesenho != nullptr ? *gDesenho : dadosBase; }

int geraDetalhe(AcGePoint3d pontoBase, double angSecao, int vista) {
  Estilo estilo;
  const Acad::ErrorStatus es = leEstilo(estilo);
  if (es != Acad::eOk) return es;
  const double escala = estilo.escala;
  CopiaDesenho copia;
  VALORES& v = dadosDesenho();

  const double e =
      2 * v.base_af + 2 * v.afasta_2 + (ehPerfilI(v.tipo_perfil) ? v.base_h : v.base_d);
  const double f = 2 * (25 * escala + e);
  const double G = 2 * (2 * v.afasta_1 + (v.num_pernas - 1) * v.esp_pernas + 20 * escala);

  if (v.pilar_sel != 0) desenhaNoPilar(pontoBase, angSecao, vista, estilo);

  ads_point o = {0, 0, 0};
  const int status = acedGetPoint(nullptr, L"Indique o ponto de origem do detalhamento:", o);
  if (status != RTNORM) return status;
  const AcGePoint3d O(o[0], o[1], 0.0);

  // A list only when one was asked for and connected in this run.
  ConexaoLista& c = conexaoLista();
  bool listaAberta = false;
  if (v.gerar_listamat == 1 && c.conectada != 0 && marcaBaseCol() != nullptr) {
    AcGePoint3d ponto(O.x + 2 * f, O.y, 0.0);
    listaAberta = KvArxOpenLista(c.novaLista, c.lista, c.modo, c.nomeConjunto, c.quantidade,
                                 *marcaBaseCol(), ponto) == RTNORM;
    if (!listaAberta) acutPrintf(L"\nNão foi possível abrir a lista de materiais.");
  }
  ACHAR marca[32];
  proximaMarca(listaAberta, marca);

  const double m = v.ch_c_altura == 0.0 && v.ch_b_altura == 0.0
                       ? 400.0
                       : 3 * std::max(v.ch_c_altura, v.ch_b_altura);
  insereTitulo(AcGePoint3d(O.x, O.y + G + v.ch_base_esp + m + 12 * escala, 0.0), escala);

  if (v.npeq != 0 && v.disposicao == 3) v.ch_b_altura = v.ch_b_esp = 0.0;

  const BaseColDrawers& d = baseColDrawers();
  AcGePoint3d P = O;
  if (d.planta != nullptr) d.planta(P, estilo.id, estilo.chamada, escala);
  if (d.chapaA != nullptr)
    d.chapaA(AcGePoint3d(P.x + f, P.y, 0.0), estilo.id, estilo.chamada, escala, marca);
  P.y += G;
  if (d.frontal != nullptr) d.frontal(P, estilo.id, estilo.chamada, escala, 0);
  if (!(ehRedondo(v.tipo_perfil) && v.disposicao == 0)) {
    P.x += f;
    if (d.lateral != nullptr) d.lateral(P, estilo.id, estilo.chamada, escala, 0);
  }
  proximaMarca(listaAberta, marca);
  P.x += v.ch_c_altura == 0.0 ? f : 2 * f;
  if (v.ch_b_altura != 0.0 && d.chapasB != nullptr)
    d.chapasB(P, estilo.id, estilo.chamada, escala, marca);
  proximaMarca(listaAberta, marca);
  if (v.ch_c_altura != 0.0) {
    P.x -= f;
    if (d.chapasC != nullptr) d.chapasC(P, estilo.id, estilo.chamada, escala, marca);
  }

  if (listaAberta) KvArxCloseLista();
  return 0;
}
