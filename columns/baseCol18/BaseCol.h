#pragma once
// The base-plate plug-in: the parameter record every part of it reads, the picked column, the
// process-wide state of a run and the operations its dialogs, checks and generation share.
// Topic folders: frame/ (entry point, dialog loop, generation), pick/ (the column in the
// drawing), dialogs/ (base, plate and user-file dialogs), settings/ ("baseCol.cfg" and its
// dialog), checks/ (the whole-base check and the data export); the views and plate details
// plug into the generation through BaseColDrawers; details/ holds the plate details and rows.
#include "KV__MaterialList18/CCountMarca.h"
#include "core/Export.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"

// Exported: extern_dados for other programs, the rest for the plug-in's tests.
#define BASECOL18_API KV_DLL_EXPORT

// The base-plate parameters (lengths in mm). Field order and sizes are the record callers
// of extern_dados share.
struct VALORES {
  double diam_furo;
  Adesk::Int32 num_pernas;
  double esp_pernas;
  double base_h;
  double base_b;
  double base_tf;
  double base_tw;
  double base_af;
  double base_d;
  double ch_base_esp;
  double ch_base_l1;
  double ch_b_altura;
  double ch_b_esp;
  double afasta_1;
  double afasta_2;
  double ch_c_altura;
  double esp_chapa_c;
  Adesk::Int32 ch_base_continua;
  Adesk::Int32 npeq;
  Adesk::Int32 tipo_perfil;
  Adesk::Int32 tipo_vi;
  Adesk::Int32 num_pec;
  Adesk::Int32 gerar_listamat;
  Adesk::Int32 aceito;
  Adesk::Int32 chapa_ok;
  Adesk::Int32 pilar_sel;
  Adesk::Int32 disposicao;
};

// Fills the caller's record through the base dialog (nothing drawn): 1 with the record copied
// when the dialog was accepted with confirmed plate data, else 0 with the record untouched.
extern "C" BASECOL18_API int extern_dados(VALORES& valores);

// The column picked in the drawing.
struct DadosPilar {
  double x, y, z;  // the end of the column axis with the lower y
  double h, b, t, tw, d;
  double angSecao;  // radians
  int vista;        // KvObject::KvVistas
  int tipo;         // as tipo_perfil
};

BASECOL18_API extern VALORES dadosBase;
// The record the drawers read: during a generation a copy of dadosBase, which the generation
// may change (plates B dropped, stiffeners reset) without touching what the user entered;
// dadosBase itself otherwise.
BASECOL18_API VALORES& dadosDesenho();

// Kinds of column profile.
enum TipoPerfil {
  kPerfilU = 1,
  kPerfilISoldado = 2,
  kPerfilCantoneira = 3,
  kPerfilCantLaminada = 4,
  kPerfilILaminado = 5,
  kPerfilBarraRedonda = 6,
  kPerfilTubo = 7
};
inline bool ehRedondo(int tipo) { return tipo == kPerfilBarraRedonda || tipo == kPerfilTubo; }
inline bool ehPerfilI(int tipo) { return tipo == kPerfilISoldado || tipo == kPerfilILaminado; }

// --- Process-wide state of a run (frame/) ---
// The installation root with its final backslash, taken at the start of every run.
const ACHAR* baseColRaiz();
BASECOL18_API void baseColDefineRaiz();
// root + relative path.
void baseColCaminho(const ACHAR* relativo, ACHAR* destino, int tamanho);

// The eleven base-dialog tiles saved around a pick or a bill-of-materials choice.
constexpr int kTilesSalvos = 11;
constexpr int kTamanhoTile = 11;  // ten characters and the terminator
extern const ACHAR* const kNomesTilesSalvos[kTilesSalvos];
void salvaTiles(ads_hdlg dialogo);
void restauraTiles(ads_hdlg dialogo);
const ACHAR* tileSalvo(int i);
void defineTileSalvo(int i, const ACHAR* texto);
// "0" or "1" of gerar_listamat as saved.
const ACHAR* listamatSalvo();
void defineListamatSalvo(const ACHAR* texto);

// The bill-of-materials connection of a run.
struct ConexaoLista {
  int novaLista = 0;
  AcDbObjectId lista;
  int modo = 0;
  ACHAR nomeConjunto[128] = L"";
  int quantidade = 0;
  int conectada = 0;  // the user confirmed the list dialog in this run
};
BASECOL18_API ConexaoLista& conexaoLista();
// Built at load, destroyed at unload.
CCountMarca* marcaBaseCol();
void criaMarcaBaseCol();
void destroiMarcaBaseCol();

// The base dialog being shown (the plate dialog reads its Af); null when none is.
ads_hdlg dialogoBaseAtual();

void cmdBaseCol();
BASECOL18_API void dialogoBase(int somenteDados);
BASECOL18_API int geraDetalhe(AcGePoint3d pontoBase, double angSecao, int vista);

// The drawers of the views and plate details, set by the modules that draw them; a null
// drawer draws nothing. Every drawer takes the point, the dimension style, its "$7" child and
// the scale first.
struct BaseColDrawers {
  void (*planta)(AcGePoint3d origem, AcDbObjectId estilo, AcDbObjectId estiloChamada,
                 double escala) = nullptr;
  void (*frontal)(AcGePoint3d origem, AcDbObjectId estilo, AcDbObjectId estiloChamada,
                  double escala, int noPilar) = nullptr;
  void (*lateral)(AcGePoint3d origem, AcDbObjectId estilo, AcDbObjectId estiloChamada,
                  double escala, int noPilar) = nullptr;
  void (*chapaA)(AcGePoint3d origem, AcDbObjectId estilo, AcDbObjectId estiloChamada, double escala,
                 const ACHAR* marca) = nullptr;
  void (*chapasB)(AcGePoint3d origem, AcDbObjectId estilo, AcDbObjectId estiloChamada,
                  double escala, const ACHAR* marca) = nullptr;
  void (*chapasC)(AcGePoint3d origem, AcDbObjectId estilo, AcDbObjectId estiloChamada,
                  double escala, const ACHAR* marca) = nullptr;
};
BASECOL18_API BaseColDrawers& baseColDrawers();

// --- Views (views/) ---
class KvChapa;
BASECOL18_API void desenhaPlantaBase(AcGePoint3d origem, AcDbObjectId idEstiloCota,
                                     AcDbObjectId idEstiloChamada, double escala);
BASECOL18_API void desenhaVistaFrontal(AcGePoint3d origem, AcDbObjectId idEstiloCota,
                                       AcDbObjectId idEstiloChamada, double escala, int noPilar);
// Drills the anchor-bolt holes of a plate (built at origem in the view Esquerda, open for
// write) under a round column.
BASECOL18_API void furaChapaPilarRedondo(KvChapa* chapa, AcGePoint3d* origem);
BASECOL18_API void desenhaVistaLateral(AcGePoint3d origem, AcDbObjectId idEstiloCota,
                                       AcDbObjectId idEstiloChamada, double escala, int noPilar);
// Puts the views and plate details this module draws into the generation's drawers.
BASECOL18_API void instalaVistas(BaseColDrawers& drawers);

// --- Plate details and their rows (details/) ---
// One plate with its piece mark into the open bill of materials: Perfil "CH", Dimensoes the
// smallest and the middle dimension, Comprimento the largest, the totals quantity × unit.
// -1 when the list took the row; 0 otherwise, and then the mark made for it is erased again.
BASECOL18_API int listaChapa(int quantidade, double dim1, double dim2, double dim3, double peso,
                             double areaPintura, AcGePoint3d* ponta, AcGePoint3d* posicao,
                             const ACHAR* observacoes, double /*naoLido*/, const ACHAR* marca);
BASECOL18_API void detalheChapaA(AcGePoint3d origem, AcDbObjectId idEstiloCota,
                                 AcDbObjectId idEstiloChamada, double escala,
                                 const ACHAR* textoMarca);
BASECOL18_API void detalheChapasB(AcGePoint3d origem, AcDbObjectId idEstiloCota,
                                  AcDbObjectId idEstiloChamada, double escala,
                                  const ACHAR* textoMarca);
BASECOL18_API void detalheChapasC(AcGePoint3d origem, AcDbObjectId idEstiloCota,
                                  AcDbObjectId idEstiloChamada, double escala,
                                  const ACHAR* textoMarca);

// --- Column pick (pick/) ---
BASECOL18_API int selecionaPilar(DadosPilar& pilar);

// --- Base dialog (dialogs/) ---
BASECOL18_API int numeroValido(const ACHAR* texto, int n);
void mudaTipo(ads_hdlg dialogo, int modo);
void escolheLista(ads_callback_packet* pacote);
// The field of a line of the current list's values file, as a tile shows it; "" when absent.
void campoLista(int linha, int campo, ACHAR* destino, int tamanho);
void propoeAf(ads_callback_packet* pacote);
void listamatAcao(ads_callback_packet* pacote);
int verificaBase(ads_hdlg dialogo);
void aceitaBase(ads_callback_packet* pacote);
void dialogoArquivo(ads_callback_packet* pacote);
void carregaUsuario(ads_callback_packet* pacote);
void salvaUsuario(ads_callback_packet* pacote);
// The profile list shown and the file its numbers are read from.
BASECOL18_API const ACHAR* arquivoLista();
// A number with 9 significant digits, no trailing point, as tiles show it.
void numeroTile(double valor, ACHAR* destino, int tamanho);
// A tile's text as the checks read it: at most 8 characters in a field of blanks, so that
// numeroValido sees where it ends.
struct CampoTile {
  ACHAR texto[12];
  CampoTile(ads_hdlg dialogo, const ACHAR* chave);
  // Passes numeroValido over 10 characters.
  bool numero() const { return numeroValido(texto, 10) != 0; }
  double valor() const;
};
// The "unsupported profile" flag and the pick extra of the loop.
extern int gPerfilNaoSuportado;
extern int gExtraPick;

// --- Plate dialog and settings (dialogs/, settings/) ---
void dialogoChapa(ads_callback_packet* pacote);
void aceitaChapa(ads_callback_packet* pacote);
// The plate texts aceitaChapa checks, from the plate dialog's tiles or a user file.
struct TextosChapa {
  ACHAR continua[12], l1[12], esp[12], bAltura[12], bEsp[12], cAltura[12], cEsp[12], af1[12],
      af2[12];
  TextosChapa();
};
// aceitaChapa's checks, storing into v step by step: null when they all pass, else the message
// of the last failing one (the caller keeps v only on success).
const ACHAR* verificaChapa(const TextosChapa& textos, VALORES& v);
void dialogoConfig(ads_callback_packet* pacote);
void aceitaConfig(ads_callback_packet* pacote);
// The slides of img1 and img2 for a kind and arrangement.
BASECOL18_API const ACHAR* slideImg1(int tipo, int disposicao);
BASECOL18_API const ACHAR* slideImg2(int tipo, int disposicao);
// Writes the default "baseCol.cfg"; false when it cannot.
BASECOL18_API bool criaCfgPadrao();
// Line n (from 1) of the settings, its line end and trailing point cut; the defaults are
// written first when the file is missing. False when the line is not there.
BASECOL18_API bool leLinhaCfg(int n, ACHAR* destino, int tamanho);
BASECOL18_API double leRecorte();
BASECOL18_API double leFolgaFuro();
BASECOL18_API double leBorda();

// --- Checks and export (checks/) ---
BASECOL18_API int verificaGeometriaBase();
int conectaListaPilar();
BASECOL18_API void copiaValores(VALORES origem, VALORES* destino);
