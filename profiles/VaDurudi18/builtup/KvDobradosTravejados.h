#pragma once
// What the folded built-up commands share: the stations of a batten row, their plates, their
// dimensions and the five-field catalogue entry.
#include <string>

#include "VaDurudi18/VaDurudiExport.h"
#include "VaDurudi18/engine/KvPerfilEngine.h"
#include "db/AcDbObjectIdArray.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"

// The plates of one row along a member of length L: one at each end and the inner ones L1
// apart, round((L - C) / L1) + 1 in all, never two at one place; 0 without a spacing.
VADURUDI18_API int NumeroDeEstacoes(double comprimento, double largura, double espacamento);
// Their x along the member from its start, in the order made: start, end, then k * L1.
VADURUDI18_API void EstacoesTravejamento(double comprimento, double largura, double espacamento,
                                         double* xs, int n);
// The lines of a text file, a last one without its line end included; 0 when it cannot be
// opened.
VADURUDI18_API int ContaLinhasArquivo(const wchar_t* caminho);
// The tile key of dimension i (0 to 4): "h", "b", "t", "a", "e"; null beyond.
VADURUDI18_API const wchar_t* NomeCampo(int i);
// The five dimension tiles joined by TAB, as typed, with no TAB at the end.
VADURUDI18_API std::wstring MontaEntradaCampos(ads_hdlg dialogo);

namespace kvdobrado {

// A plate on the plates' layer, appended, closed and linked to the member; one the drawing
// refuses is deleted and left out of ids.
void Chapa(AcGePoint3d p, KvObject::KvVistas vista, double largura, double espessura,
           double comprimento, double anguloSecao, double anguloVista, KvObject* membro,
           AcDbObjectIdArray& ids);
// Rows of plates of width C, thickness t and length across the member at the stations of
// the state's length and spacing, at the heights ys (count rows): the first two plates of the
// first row turned as the ends are, the others as given.
struct LinhaChapas {
  double y;
  KvObject::KvVistas vista;
};
void ChapasLongitudinais(const EstadoPerfil& e, const AcGePoint3d& r, double comprimentoChapa,
                         const LinhaChapas* linhas, int numLinhas, bool lateral, KvObject* membro,
                         AcDbObjectIdArray& ids);
// An aligned dimension in the current style with its measured text; id null when refused.
void Cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id);
// The sizes' plates counted for both flanges in the bill of materials.
int ChapasDasDuasMesas(const EstadoPerfil& e, int feitas);
// The along-the-member shift of insertion codes 1 to 5 (others: none) by a half depth d.
void DeslocaVista(const EstadoPerfil& e, double d, AcGePoint3d& p);

// The gap's battens of the I of two U: as high as the gap, fixed; the dialog opens with it.
void LimitesGap(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel);
double AlturaGap(const EstadoPerfil& e);
// A side view with a gap needs a confirmed spacing and plate width that still fit the length.
bool AceitoGap(const EstadoPerfil& e);
// The two U side by side, 2b + a wide and h high: the section's point from the four entries
// "RIGHT DOWN", "MID DOWN", "LEFT DOWN", "CENTER", and a view's by its insertion code.
void SecaoI(const EstadoPerfil& e, AcGePoint3d& p);
void VistaI(const EstadoPerfil& e, AcGePoint3d& p);
// Their dimensions: six slots, a null gap slot when a is 0.
int Cotas2U(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids);
AcGePoint3d pt(const AcGePoint3d& p, double dx, double dy);

}  // namespace kvdobrado
