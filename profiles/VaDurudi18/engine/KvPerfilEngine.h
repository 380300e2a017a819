#pragma once
// The engine of the single-section profile commands: each command is a description (its
// dialog, catalogue, tiles, insertion points, member and dimensions) and a state of its own;
// the engine runs the handler, the dialog loop with its tile actions, and the insertion.
#include "KvObjects18/object/KvObject.h"
#include "VaDurudi18/VaDurudiExport.h"
#include "VaDurudi18/engine/KvPerfilUtil.h"
#include "db/AcDbObjectIdArray.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"
#include "shared/KvStrList.h"

#include <string>

class KvStringList;

// The dialog's own statuses besides OK (1) and Cancel (0).
constexpr int kvDlgOutraVista = 10;
constexpr int kvMaxDimensoes = 6;
constexpr int kvMaxCotas = 9;

// What a command keeps from its start to its end; ItemLista and KgMetro outlive a run.
struct VADURUDI18_API EstadoPerfil {
  wchar_t* Raiz = nullptr;
  wchar_t* Caminho = nullptr;
  KvStrList* Lista = nullptr;
  // The box's catalogue, kept as strings with its empty lines; null in every other command.
  KvStringList* ListaBox = nullptr;
  wchar_t* Textos[kvMaxDimensoes] = {};
  double Dims[kvMaxDimensoes] = {};
  double Comprimento = 0.0;
  int Secao = 1;
  int Visualizar = 0;
  int SlideSecao = 2;
  int Vista = KvObject::Esquerda;
  int VistaEfetiva = KvObject::Secao;
  int PontoInsercao = 3;
  int PontoSecao = 0;
  int NumPecas = 0;
  int GerarLista = 0;
  int TipoBarra = 0;
  int ItemLista = 0;
  // The mass per metre of the mill catalogue row chosen last; outlives a run, as ItemLista.
  double KgMetro = 0.0;
  // The numbers that row put into the tiles, and how many (0: no row chosen in this run).
  double DimsLinha[kvMaxDimensoes] = {};
  int NumDimsLinha = 0;
  // The catalogue in use of a command that offers several.
  int Catalogo = 0;
  // The battens of a built-up member: height A, width C and spacing L1.
  double AlturaTrav = 0.0;
  double LarguraTrav = 0.0;
  double Espacamento = 0.0;
  // The spacing as the battening dialog last confirmed it in this run (0: never).
  double EspacamentoConfirmado = 0.0;

  double H() const { return Dims[0]; }
  double B() const { return Dims[1]; }
  double T() const { return Dims[2]; }
  double A() const { return Dims[3]; }
  double E() const { return Dims[4]; }
};

// What a built-up command adds: its batten height range, its own data check and its plates.
struct VADURUDI18_API DescricaoTravejado {
  void (*limites)(const EstadoPerfil& e, double& alturaMin, double& alturaMax, int& editavel);
  // After the tiles were read.
  bool (*dadosValidos)(const EstadoPerfil& e);
  // Builds, appends, closes and links (LinkPos) the plates of the member placed at r; their
  // ids in the order made.
  void (*chapas)(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
                 AcDbObjectIdArray& ids);
  // The plate whose size stands for the whole set in the bill of materials.
  int chapaDaLista;
  // Whether the member gets plates; null: when the batten height is above 0.
  bool (*temChapas)(const EstadoPerfil& e) = nullptr;
  // Whether the battening button is enabled with valid data; null: the angles' rule.
  bool (*podeTravejar)(const EstadoPerfil& e) = nullptr;
  // The height the battening dialog opens with; null: the last one confirmed.
  double (*alturaInicial)(const EstadoPerfil& e) = nullptr;
  // The plates the bill of materials counts from those made; null: NumeroDeChapas.
  int (*chapasNaLista)(const EstadoPerfil& e, int feitas) = nullptr;
  // The batten height is kept from one run to the next.
  bool mantemAltura = false;
  // Pick-and-go inserts bare members in the views only: a section still takes one point.
  bool secaoPorUmPonto = false;
  // The plates are always the gap a long: the dialog shows that height fixed, and confirming
  // it also keeps the spacing as confirmed.
  bool alturaFixa = false;
  // Plates are made even without a batten height.
  bool sempreChapas = false;
  // The plates of the current length and spacing; null: NumeroDeChapas.
  int (*numeroDeChapas)(const EstadoPerfil& e) = nullptr;
  // The OK rule's check of the battens; null: the T's rule.
  bool (*aceito)(const EstadoPerfil& e) = nullptr;
  // Whether "travejar" is enabled with data that are valid or not; null: the T's rule.
  bool (*travejarHabilitado)(const EstadoPerfil& e, bool validos) = nullptr;
  // The bill of materials of a listed member and its plates, with the marks it made; null: one
  // plate row, the plate chapaDaLista standing for all.
  void (*lista)(const EstadoPerfil& e, const AcGePoint3d& p, AcDbObjectId membro,
                const AcDbObjectIdArray& chapas, AcDbObjectId& marca, AcDbObjectId& marcaChapas,
                AcDbObjectId& marcaSegunda) = nullptr;
};

// The OK rule of battens in T with the profiles g apart (outside pick-and-go): plates higher
// than the gap, and in a side view at least the two end plates, each C wide with 3 C below the
// spacing.
VADURUDI18_API bool TravejamentoAceitoComVao(const EstadoPerfil& e, double vao);

// The number of plates of a member of length L battened at spacing L1: L / L1 + 1, rounded;
// 0 without a spacing.
VADURUDI18_API int NumeroDeChapas(double comprimento, double espacamento);
// The plates from the first to the last, which starts C before the end: (L - C) / L1 rounded,
// plus 1; 0 without a spacing.
VADURUDI18_API int NumeroDeChapasEntreExtremos(double comprimento, double largura,
                                               double espacamento);

struct DescricaoPerfil;

// What a command of its own kind adds to the engine's dialog, catalogue and insertion; every
// hook may be null, and then the engine does what it does for the folded sections.
struct VADURUDI18_API GanchosPerfil {
  // At the handler's reset, before the dialog.
  void (*reinicia)(EstadoPerfil& e) = nullptr;
  // After the engine set the dialog up, before it starts: the command's own tiles and actions.
  void (*abreDialogo)(EstadoPerfil& e, ads_hdlg dlg) = nullptr;
  // The command's part of the tile-state rule, after the list buttons were set from the check.
  void (*atualizaBotoes)(EstadoPerfil& e, ads_hdlg dlg, bool validos) = nullptr;
  // A row of the list was picked (ItemLista set): true when the command took it.
  bool (*linhaLista)(EstadoPerfil& e, ads_hdlg dlg) = nullptr;
  // The catalogue entry the dialog's tiles make, cut to a buffer of size characters.
  void (*montaEntrada)(EstadoPerfil& e, ads_hdlg dlg, wchar_t* saida, int tamanho) = nullptr;
  // The data check, after the tiles were read.
  bool (*dadosValidos)(const EstadoPerfil& e) = nullptr;
  // Whether the catalogue is written back when the run ends.
  bool (*grava)(const EstadoPerfil& e) = nullptr;
  // The four reference points of the dimensions of the member built at the moved point;
  // null: its face limit points.
  void (*pontosCota)(const EstadoPerfil& e, KvObject* membro, const AcGePoint3d& ponto,
                     AcGePoint3d* p) = nullptr;
};

// One command: how its dialog, insertion and dimensions differ from the others.
struct VADURUDI18_API DescricaoPerfil {
  enum PickNGo { kArrasto, kDoisPontos };

  const wchar_t* nome;        // the global command name
  const wchar_t* dialogo;     // in perfis.dcl
  const wchar_t* biblioteca;  // slide library
  const wchar_t* catalogo;    // in Perfis\Listas
  bool grava;                 // the catalogue is written back
  int vistas;                 // side views offered
  int numDims;
  const wchar_t* tiles[kvMaxDimensoes];
  const wchar_t* iniciais[kvMaxDimensoes];
  int dimsComAcao;  // the first tiles that refresh the list buttons
  const wchar_t* const* insList;
  int numInsList;
  bool listaSempre;  // the list tile is filled even from an empty catalogue
  PickNGo pickNGo;
  void (*ajustaPontoSecao)(const EstadoPerfil& e, AcGePoint3d& p);
  void (*ajustaPontoVista)(const EstadoPerfil& e, AcGePoint3d& p);
  // The view of a single insertion; may change Vista in the state.
  int (*vistaInsercao)(EstadoPerfil& e);
  KvObject* (*membro)(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas vista,
                      double comprimento, double anguloSecao);
  KvObject* (*membroEntrePontos)(const EstadoPerfil& e, AcGePoint3d& inicio, AcGePoint3d& fim,
                                 KvObject::KvVistas vista);
  int numCotas;
  // Dimensions of the member from its face points P0..P3; their ids, and how many.
  int (*cotaPerfil)(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids);
  // Null for a single section.
  const DescricaoTravejado* travejado = nullptr;
  // A single section whose dialog shows the battening button with no action: it follows the
  // data and the side view all the same.
  bool travejarInerte = false;
  // The section angle of a single insertion; null: pi in view 2, else 0.
  double (*anguloSecao)(const EstadoPerfil& e) = nullptr;
  // How many of the first tiles must be above 0; 0: all of them.
  int dimsValidadas = 0;
  // The catalogue is a list of strings read and written by the box's own routines.
  bool listaDeTextos = false;
  // A single insertion of the command's own; null: the engine's.
  int (*geraUnico)(const DescricaoPerfil& d, EstadoPerfil& e) = nullptr;
  // A mill catalogue: only read (no list buttons, never written back), a row split by a
  // tokenizer that skips empty fields, the mass per metre after the dimensions.
  bool somenteLeitura = false;
  // A catalogue of the command's own in place of the list tile's (several lists, its own row
  // action): made once a run, then filled on every pass once the tiles are set; false from the
  // fill ends the run as cancelled before the dialog starts.
  void (*iniciaCatalogo)(EstadoPerfil& e) = nullptr;
  bool (*preparaCatalogo)(const DescricaoPerfil& d, EstadoPerfil& e, ads_hdlg dialogo) = nullptr;
  const GanchosPerfil* ganchos = nullptr;
  // The catalogue entry built from the tiles; null: MontaEntradaLista.
  std::wstring (*montaEntrada)(ads_hdlg dialogo) = nullptr;
  // How a selected entry goes back into the tiles. Short: cut to a small buffer, fields at
  // each TAB. Whole entries: fields at each TAB (empty ones kept), or the non-empty tokens in
  // turn; a missing gap "a" reads "0", any other missing field empty. Whole entries longer
  // than a catalogue line are refused.
  enum Leitura { kLeituraCurta, kLeituraCampos, kLeituraTokens };
  Leitura leitura = kLeituraCurta;
  // Null dimension slots within the count are dimensions not made, not refused ones.
  bool cotasVazias = false;
  // How many of the first tiles a mill catalogue row fills; 0: all of them.
  int dimsDaLinha = 0;
  // A mill catalogue line of fewer fields than the tiles it fills and its mass changes nothing.
  bool linhaCompleta = false;
};

// mm2 of a rolled section per kg/m of its mass.
constexpr double kvAreaPorKgMetro = 127.1848;
// Takes the numbers a catalogue row has just put into the tiles as that row's, with its mass.
VADURUDI18_API void GuardaLinhaEscolhida(const DescricaoPerfil& d, EstadoPerfil& e,
                                         ads_hdlg dialogo, double kgMetro);
// The mass per metre a member gets: the row's chosen in this run while the dimensions read are
// still its numbers; 0 for a typed size.
VADURUDI18_API double MassaPorMetro(const EstadoPerfil& e);

// The handler every command runs: root, catalogue, reset, dialog, write-back.
VADURUDI18_API void ExecutaComandoPerfil(const DescricaoPerfil& d, EstadoPerfil& e);
// The dialog loop; 0 when done, 2 when the dialog cannot be made.
VADURUDI18_API int DialogoPerfil(const DescricaoPerfil& d, EstadoPerfil& e);
// Inserts the member(s): RTNORM, or RTCAN when no point was given where one was needed.
VADURUDI18_API int GeraPerfil(const DescricaoPerfil& d, EstadoPerfil& e);
VADURUDI18_API void LeDadosPerfil(const DescricaoPerfil& d, EstadoPerfil& e, ads_hdlg dialogo);
VADURUDI18_API bool DadosValidos(const DescricaoPerfil& d, EstadoPerfil& e, ads_hdlg dialogo);
// The tile-state rule of the command whose dialog is open.
VADURUDI18_API void AtualizaBotoesPerfil(ads_hdlg dialogo);

// The side-view shift of the folded sections: insertion point 1..5 along and across.
VADURUDI18_API void AjustaPontoVistaDobrado(const EstadoPerfil& e, AcGePoint3d& p);
// "\nComando <name> não disponível nesta versão."
VADURUDI18_API void ComandoIndisponivel(const wchar_t* nome);
