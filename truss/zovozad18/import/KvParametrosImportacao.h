#pragma once
// The import parameters the report readers share while the module is loaded: millimetres per
// report unit, which report coordinate becomes the drawing's x, y and z, and the STRAP version.
#include "zovozad18/RezuvidExport.h"

struct ParametrosImportacaoDados {
  int fatorUnidade = 1000;  // 1 mm, 10 cm, 1000 m
  int colunaX = 0;          // report coordinate (0, 1, 2) of the drawing x
  int colunaY = 1;
  int colunaZ = 2;
  int versaoStrap = 72;  // 72, 73 or 90
};

extern ZOVOZAD18_API ParametrosImportacaoDados ParametrosImportacao;

// The "param_cypein" dialog: the CYPE form (strapForm false, "cypeparam.dcl") shows the current
// values, the STRAP form ("StrapParam.dcl") its working ones. 1 accepted (the parameters set),
// 0 cancelled, RTNORM when the dialog cannot be created.
ZOVOZAD18_API int EditaParametrosImportacao(bool strapForm);
