/*
 * Keeps the two groups of settings as public fields filled from text files. The column settings
 * start from built-in values, and a file replaces just the ones it names. After a successful read
 * they take scale, heights and colour from the working drawing, so a style name changed through a
 * setter has no effect on those until Recalcula runs. The beam defaults start at zero and are
 * taken from a file whole or not at all.
 */
#pragma once
// The plug-in's two settings: the drawing settings of the column command ("coluna.cfg", read
// and written here) and the beam-connection defaults ("viga.cfg", only read). One of each
// lives while the plug-in is loaded.
#include "KV_Coluna18/KvColunaExport.h"

class KV_COLUNA18_API KV_PilarConfig {
 public:
  KV_PilarConfig();
  virtual ~KV_PilarConfig();
  // The object owns its texts and deletes them in the destructor; a copy would hold the same
  // pointers and delete them a second time.
  KV_PilarConfig(const KV_PilarConfig&) = delete;
  KV_PilarConfig& operator=(const KV_PilarConfig&) = delete;

  void Padrao();

  void EstiloCota(const wchar_t* s);
  void EstiloTitulo(const wchar_t* s);
  void EstiloQtd(const wchar_t* s);
  void LayerPilar(const wchar_t* s);
  void LayerViga(const wchar_t* s);
  void Mensagem(const wchar_t* s);
  void CorTitulo(int v) { corTitulo = v; }
  void CorQtd(int v) { corQtd = v; }
  void CorTerreno(int v) { corTerreno = v; }
  void CorrecaoEmenda(int v) { correcaoEmenda = v; }
  void PrimeiraCota(double v) { primeiraCota = v; }
  void OutrasCotas(double v) { outrasCotas = v; }
  void NivelInicial(double v) { nivelInicial = v; }

  bool CopiaEstiloCota(wchar_t* destino) const;
  bool CopiaEstiloTitulo(wchar_t* destino) const;
  bool CopiaEstiloQtd(wchar_t* destino) const;
  bool CopiaLayerViga(wchar_t* destino) const;
  bool CopiaLayerPilar(wchar_t* destino) const;

  // %RUVADID2010%\coluna\coluna.cfg; destino holds MAX_PATH characters.
  wchar_t* CaminhoPadrao(wchar_t* destino) const;
  // Not const, because a successful save replaces mensagem.
  bool Grava(const wchar_t* arquivo);
  bool GravaPadrao();
  bool Le(const wchar_t* arquivo);
  bool LePadrao();
  // The dimension scale and text heights from the working drawing's styles.
  void Recalcula();

  wchar_t* estiloCota = nullptr;
  wchar_t* estiloTitulo = nullptr;
  wchar_t* estiloQtd = nullptr;
  wchar_t* layerPilar = nullptr;
  wchar_t* layerViga = nullptr;
  wchar_t* layerSolda = nullptr;
  wchar_t* layerVista = nullptr;
  wchar_t* mensagem = nullptr;
  int corTitulo = 0;
  int corQtd = 0;
  int corTerreno = 0;
  int correcaoEmenda = 0;
  // Absent from the file: Recalcula takes it from the colour of the dimension text.
  int corCota = 0;
  double primeiraCota = 0.0;
  double outrasCotas = 0.0;
  double nivelInicial = 0.0;
  double escalaCota = 1.0;
  double alturaTitulo = 2.5;
  double alturaTextoCota = 2.0;
  double alturaQtd = 2.5;
  double alturaTextoAux = 2.0;
  double folgaParafuso = 0.0;
};

class KV_COLUNA18_API KV_VigasConfig {
 public:
  KV_VigasConfig() = default;
  virtual ~KV_VigasConfig() = default;

  // %RUVADID2010%\viga\viga.cfg.
  bool Le();
  bool Le(const wchar_t* arquivo);

  // A header and 31 values. The fields from classe on follow the order of the lines, and the
  // number in a name such as valor9 or opcao14 is its line, counted from 1.
  static constexpr int kLinhas = 32;

  bool carregado = false;
  int classe = 0;
  bool padrao = false;
  int indiceCantoneira = 0;
  double aba = 0.0;
  double abaB = 0.0;
  double espessura = 0.0;
  double folgaChapaAlma = 0.0;
  double valor9 = 0.0;
  int numParafusos = 0;
  double diametro = 0.0;
  double valor12 = 0.0;
  double valor13 = 0.0;
  bool opcao14 = false;
  bool opcao15 = false;
  bool chapaDupla = false;
  double folgaFuro = 0.0;
  double distPrimeiroFuro = 0.0;
  bool furacaoCentrada = false;
  int tipoConector = 0;
  double valor21 = 0.0;
  int valor22 = 0;
  int lados = 0;
  double ab = 0.0;
  double af = 0.0;
  int tipoApoioPadrao = 0;
  bool opcao27 = false;
  int valor28 = 0;
  double valor29 = 0.0;
  int valor30 = 0;
  double valor31 = 0.0;
  double gabarito = 0.0;
};

// The process-wide settings; null while the plug-in is not loaded.
KV_COLUNA18_API KV_VigasConfig*& VigasConfig();
// Returns a reference to the pointer, so the same call serves to read it and to assign it; callers
// have to test for null.
KV_COLUNA18_API KV_PilarConfig*& PilarConfig();
