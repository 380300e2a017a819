#pragma once
// The dialogs every profile command opens from its own: the side views with the length, the
// insertion point, pick-and-go and the bill of materials; the bar role; and the slides of the
// profile libraries shown in image tiles.
#include "VaDurudi18/VaDurudiExport.h"
#include "dcl/AdsDcl.h"

// The status of the views dialog's pick button.
constexpr int kvDlgPick = 10;

// Works on copies and hands them back on OK; on Cancel with no length and no pick-and-go the
// section is set on again. 0, or 2 when the dialog cannot be made.
VADURUDI18_API int DialogoVistas(const wchar_t* biblioteca, int* vista, int* pontoInsercao,
                                 double* comprimento, int* secao, int* gerarLista, int* numPecas,
                                 int vistasOferecidas);
// The action of a profile dialog's ButtonTipoBarra: its client data is the command's bar role.
VADURUDI18_API void DialogoTipoBarra(ads_callback_packet* pacote);
// A slide of the root's Perfis\Slides folder: "biblioteca(slide)", or the slide file alone
// without a library; the tile filled with the colour first.
VADURUDI18_API void MostraSlidePerfil(const wchar_t* slide, ads_hdlg dialogo, const wchar_t* tile,
                                      const wchar_t* biblioteca, int cor);
