#pragma once
// Small routines every profile command shares: paths in the installation root, catalogue
// entries built from the dialog and point conversion (the rotated dimensions are in
// shared/KvCotas.h).
#include "VaDurudi18/VaDurudiExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"
#include "shared/KvCotas.h"

// The buffer of a catalogue path, in wide characters.
constexpr int kvTamanhoCaminho = 512;
// A dimension tile's text, terminator included.
constexpr int kvTamanhoTexto = 80;

// The four texts one after another into a buffer of size characters; null when they do not
// fit (the buffer is then empty).
VADURUDI18_API wchar_t* MontaCaminho(const wchar_t* raiz, const wchar_t* parte1,
                                     const wchar_t* parte2, const wchar_t* arquivo, wchar_t* saida,
                                     int tamanho = kvTamanhoCaminho);
// h TAB b TAB t from the dialog's tiles, then TAB a when a reads as a non-zero whole number (a
// missing tile reads as empty); cut to a buffer of size characters.
VADURUDI18_API wchar_t* MontaEntradaLista(ads_hdlg dialogo, wchar_t* saida, int tamanho);
VADURUDI18_API void PontoParaAds(AcGePoint3d p, ads_point saida);
