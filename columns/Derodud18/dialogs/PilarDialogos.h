#pragma once
// The column definition's dialogs: the geometry dialog "geompilar" with its export to
// AutoLISP, the base, plate and settings dialogs, the settings file shared with the base-plate
// module, and the column files.
#include "Derodud18/DerodudExport.h"
#include "Derodud18/model/DerodudPilar.h"
#include "core/core.h"
#include "dcl/AdsDcl.h"

// The dialog run and, after OK, the export of the definition to AutoLISP and into the record;
// RTNORM when a column is to be drawn.
DERODUD18_API int PilarDialog(GeomPilar& g);
// The column's checks; the first failure goes to the tile "error" of that dialog.
DERODUD18_API bool ValidateColumn(ads_hdlg dialogo);
// The length after the first tab of module entry k (0 when there is no entry k).
DERODUD18_API int LeComprimentoModulo(int k);

// The pictures' slide names.
DERODUD18_API const wchar_t* SlideTipoPilar(int tipo_pilar);
// "geo" K "_" N of the lattice pattern; the buffer holds 16 characters.
DERODUD18_API void SlideRezuviddo(int tipo_pilar, int tipo_rezuvid, wchar_t* nome);
DERODUD18_API const wchar_t* SlidePerfilDiag(int perfil_diag);

// The geometry dialog while it runs (null otherwise): the file dialog refreshes it.
DERODUD18_API ads_hdlg DialogoGeometria();
// The geometry dialog's refreshes that a file load repeats.
DERODUD18_API void MostraFiguras(ads_hdlg dialogo);
DERODUD18_API void RegraBotaoBase(ads_hdlg dialogo);
DERODUD18_API void AtualizaModos(ads_hdlg dialogo);
DERODUD18_API void PreencheModulos(ads_hdlg dialogo);

// The foot of the column.
DERODUD18_API void DialogoBase(ads_callback_packet* p);
DERODUD18_API void DialogoChapaBase(ads_callback_packet* p);
DERODUD18_API void DialogoConfig(ads_callback_packet* p);
// The chord catalogue shown in "lista_perfis", ordered by the sums of character codes.
DERODUD18_API WStrList& PerfisLateral();
DERODUD18_API void CarregaListaPerfis(ads_hdlg dialogo, const wchar_t* caminho);
DERODUD18_API void CalculaModoRelease2();

// BASECOL.CFG, the settings shared with the base-plate module.
DERODUD18_API bool LeConfigBase();
DERODUD18_API void GravaConfigBase();

// The column files (*.kvi in the folder PILARES of the installation).
DERODUD18_API void RunFileDialog(ads_callback_packet* p);
DERODUD18_API void RefreshAfterLoad(ads_hdlg dialogo);
// The file's lines into the column data; false (nothing changed) for a file that is not one.
DERODUD18_API bool LeArquivoPilar(const wchar_t* caminho, bool& abriu);
DERODUD18_API bool GravaArquivoPilar(const wchar_t* caminho);
