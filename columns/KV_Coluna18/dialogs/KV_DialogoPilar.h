#pragma once
// The column dialog "pilar": section kind, series, rotation and dimensions of each piece, the
// column's name, quantity and faces, and its floors; and its piece list "defpil".
#include "KV_Coluna18/KvColunaExport.h"
#include "KV_Coluna18/frame/KV_Coluna.h"
#include "dcl/AdsDcl.h"

#include <string>

// Fills the tiles of a new "pilar" from dados and binds every action to it.
KV_COLUNA18_API void AbreDialogoPilar(ads_hdlg hdlg, DadosDialogoPilar& dados);

KV_COLUNA18_API void MostraTrecho(ads_hdlg hdlg, DadosDialogoPilar& dados);
KV_COLUNA18_API void AtualizaTipo(ads_hdlg hdlg, DadosDialogoPilar& dados);
KV_COLUNA18_API void MostraSubTipo(ads_hdlg hdlg, DadosDialogoPilar& dados);
KV_COLUNA18_API void CarregaListaPerfis(ads_hdlg hdlg, DadosDialogoPilar& dados);
KV_COLUNA18_API void MostraSlides(ads_hdlg hdlg, DadosDialogoPilar& dados);
KV_COLUNA18_API void MostraPavimentos(ads_hdlg hdlg, DadosDialogoPilar& dados);
KV_COLUNA18_API void LimpaCamposCatalogo(ads_hdlg hdlg, DadosDialogoPilar& dados);
KV_COLUNA18_API void LeCampos(ads_hdlg hdlg, DadosDialogoPilar& dados);
// The checks before drawing or defining beams; the first failure goes to "error".
KV_COLUNA18_API bool VerificaPilar(ads_hdlg hdlg, DadosDialogoPilar& dados);

// The piece list of the column, on a copy assigned back only when confirmed: RTNORM,
// RTCAN when cancelled, RTERROR when the dialog cannot be made.
KV_COLUNA18_API int DialogoTrechos(DadosDialogoPilar& dados);

// The texts of the section kinds as the dialogs show them.
struct KV_TipoSecao {
  const wchar_t* codigo;          // of the slide names
  const wchar_t* series[4];       // sub-series popup entries (null ends)
  const wchar_t* lista;           // catalogue list with subTipo 0
  const wchar_t* listasSerie[4];  // with subTipo i (null: the kind's own)
  const wchar_t* cabecalho;       // header with subTipo 0
  const wchar_t* cabecalhoSerie;  // with subTipo not 0 (null: the same)
  int desabilitados;              // disabled mask with subTipo 0
  int desabilitadosSerie;         // with subTipo not 0
};
KV_COLUNA18_API const KV_TipoSecao& TipoSecao(int tipo);
// <root>\perfis\listas\<name>.lst
KV_COLUNA18_API std::wstring CaminhoListaPerfis(const wchar_t* nome);
// The catalogue list of a kind and sub-series (a name without folder or suffix).
KV_COLUNA18_API const wchar_t* ListaDoTipo(int tipo, int subTipo);
// Distributes catalogue line linha over the dimension tiles (the series files give the line of
// the same number); kg/m goes into destino. 0 when the line or file is missing.
KV_COLUNA18_API int AplicaLinhaCatalogo(ads_hdlg hdlg, KV_BaseClass& destino,
                                        const KvStrList& mostrada, int linha);
// Splits a catalogue line at runs of TABs.
KV_COLUNA18_API int ColunasCatalogo(const wchar_t* linha, std::wstring* colunas, int max);
