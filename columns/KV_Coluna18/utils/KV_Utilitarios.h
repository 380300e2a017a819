#pragma once
// Small services of the column dialogs and drawings: the level marker, the error tile of a
// DCL dialog, colour picking and swatches, a text style lookup and an angle in one turn.
#include "KV_Coluna18/KvColunaExport.h"
#include "dcl/AdsDcl.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// The marker block of the root's BLOCOS\TOOLS\SIMBOLO folder, its text set to the level.
KV_COLUNA18_API void InsereSimboloNivel(AcGePoint3d ponto, double nivel, double escala);
// With a name, the style of that name (null when missing); without, the current style.
KV_COLUNA18_API AcDbObjectId GetTextStyleId(AcDbObjectId& id, const wchar_t* nome);
// limite 0 shows the whole message; a longer message than limite is cut with "..." and, with
// the alert flag, also shown whole in an alert box.
KV_COLUNA18_API int MostraErroDcl(ads_hdlg hdlg, const wchar_t* mensagem, unsigned limite,
                                  const wchar_t* chaveFoco, const wchar_t* chaveMensagem,
                                  int alerta);
KV_COLUNA18_API int EscolheCor(short& cor, int porCamada);
KV_COLUNA18_API int PreencheImagemCor(ads_hdlg hdlg, const wchar_t* chave, int cor);
KV_COLUNA18_API double NormalizaAngulo(double angulo);
