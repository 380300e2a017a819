#pragma once
// The truss module's settings, read from REZUVID.INI at every entry-point message.
#include "zovozad18/RezuvidExport.h"

// General settings (a missing key gives its default).
extern ZOVOZAD18_API double CordaoMinDeSolda;
extern ZOVOZAD18_API double FolgaEntreBarras;
extern ZOVOZAD18_API double FolgaSolda;
extern ZOVOZAD18_API double FolgaChapa;
extern ZOVOZAD18_API int CotaC1;
extern ZOVOZAD18_API int CotaC2;
extern ZOVOZAD18_API int CotaC3;
extern ZOVOZAD18_API int OnPrompt;
extern ZOVOZAD18_API double CotaAf1;
extern ZOVOZAD18_API double CotaAf2;
extern ZOVOZAD18_API double EspGousset;
extern ZOVOZAD18_API int TipoGousset;
extern ZOVOZAD18_API int NumGoussets;
extern ZOVOZAD18_API int TipoDesenho;
extern ZOVOZAD18_API int Vestir;
extern ZOVOZAD18_API int AfastaBarra;
extern ZOVOZAD18_API int BOM;
extern ZOVOZAD18_API double CompTol;
extern ZOVOZAD18_API int CompTolUnit;
extern ZOVOZAD18_API int Insercao;
extern ZOVOZAD18_API int FabricaComPT;

// The hole layout and dimensioning of a bolted bar: fields 1 to 11 are the layout a drilled
// bar keeps.
struct CfgBarraParafusada {
  int RB_1Linha = 1;
  int RB_2Linhas = 0;
  int NumParafusos = 0;
  int DiamParafuso = 0;
  int FolgaParafuso = 2;
  int EdtA = 0;
  int EdtB = 0;
  int EdtC = 0;
  int EdtF1 = 0;
  int EdtF2 = 0;
  int EdtF3 = 0;
  int CotaC[7] = {0, 0, 0, 0, 0, 0, 0};
  int Prompt = 0;
  int EdtAF[4] = {0, 0, 0, 0};
  int EdtEixoToGrip = 0;
};
static_assert(sizeof(CfgBarraParafusada) == 24 * sizeof(int), "24 ints, in file order");

// The module-wide record, read with the general settings.
extern ZOVOZAD18_API CfgBarraParafusada BarraParafusada;

ZOVOZAD18_API void LeCfgRezuvid();
ZOVOZAD18_API void LeCfgBarraParafusada(CfgBarraParafusada& cfg);
// RTNORM, or RTERROR when a key could not be written (the others are still tried).
ZOVOZAD18_API int GravaCfgBarraParafusada(const CfgBarraParafusada& cfg);
// The weld settings again, before every AutoLISP call.
ZOVOZAD18_API void LeCfgSolda();
