#pragma once
// The column's fabrication elevation, drawn through the command line: member outlines, the
// solid-web and latticed columns, their dimensions and the material-list rows handed to the
// menus as AutoLISP symbols.
#include "Derodud18/DerodudExport.h"
#include "Derodud18/model/DerodudPilar.h"
#include "core/core.h"

// Directions as the drawings give them: four decimals, not multiples of pi/2.
constexpr double kDireita = 0.0, kCima = 1.5708, kEsquerda = 3.1416, kBaixo = 4.7124;

// Makes the user's layer for a standard layer name current (made when the drawing lacks it).
DERODUD18_API void SetCurrentLayerCmd(const wchar_t* nome);

// Member outlines.
DERODUD18_API void DesenhaBarraPilar(const BarraPilar& barra);
DERODUD18_API void SalvaVariaveis();
DERODUD18_API void RestauraVariaveis();
DERODUD18_API void DesenhaBarraU(const BarraPilar& barra);
DERODUD18_API void DesenhaBarraL(const BarraPilar& barra);
DERODUD18_API void DesenhaBarraI(const BarraPilar& barra);
DERODUD18_API double DirecaoEixoDireita(const ads_point p1, const ads_point p2);
DERODUD18_API int GetModoEixo();
DERODUD18_API void SetModoEixo(int modo);

// One material-list row: six owned texts.
struct DERODUD18_API TextosLista {
  DynText quantidade, tipo, dimensoes, comprimento, peso, reserva;
};

// The elevation of one column.
DERODUD18_API void DesenhaPilar(GeomPilar& g);
DERODUD18_API void DesenhaPilarAlmaCheia(GeomPilar& g);
DERODUD18_API void CotaModulos(GeomPilar& g, double direcao);
DERODUD18_API void CotaPerfil(GeomPilar& g, const BarraPilar& barra, const ads_point ponto,
                              double direcao);
DERODUD18_API void DescreveBarra(TextosLista& linha, const BarraPilar& barra);
DERODUD18_API void ExportaListaMaterial(TextosLista& linha, const BarraPilar& barra);
DERODUD18_API void ExportaListaMaterialMI(TextosLista& linha, const BarraPilar& barra);
DERODUD18_API void ExportaListaMaterialBase(TextosLista& linha, const BarraPilar& barra);
DERODUD18_API void ExportaListaMaterialTopo(TextosLista& linha, const BarraPilar& barra);
DERODUD18_API double MedidaBarraLista(const BarraPilar& barra);
DERODUD18_API void DimRestoreStyle(const wchar_t* nome);

// The latticed columns, patterns 1 to 7.
DERODUD18_API void DesenhaPilarRezuviddo(GeomPilar& g, int padrao);
DERODUD18_API void DesenhaPilarRezuviddo1(GeomPilar& g);
DERODUD18_API void DesenhaPilarRezuviddo2(GeomPilar& g);
DERODUD18_API void DesenhaPilarRezuviddo3(GeomPilar& g);
DERODUD18_API void DesenhaPilarRezuviddo4(GeomPilar& g);
DERODUD18_API void DesenhaPilarRezuviddo5(GeomPilar& g);
DERODUD18_API void DesenhaPilarRezuviddo6(GeomPilar& g);
DERODUD18_API void DesenhaPilarRezuviddo7(GeomPilar& g);
