#pragma once
// What the fabrication details of plates A, B and C share: the settings each reads itself,
// dimensions and leaders with the detail's styles, the texts on the ruler layer and the title
// with the count to make.
#include <initializer_list>
#include <string>

#include "db/AcDbMText.h"
#include "views/src/BaseColViews.h"

namespace basecoldetalhes {

using basecolviews::kPi;

inline AcGePoint3d pt(double x, double y) { return AcGePoint3d(x, y, 0); }

// "Borda" (line 4) and "Recorte" (line 7) read straight from "baseCol.cfg", lines of at most 9
// characters: 10 and 15 when the file cannot be opened or the line is not there.
struct BordaRecorte {
  double borda = 10;
  double recorte = 15;
};
BordaRecorte leBordaRecorte();

// A number as the details write it: 9 significant digits, no trailing point.
std::wstring numero(double valor);
// "CH " and the thickness.
std::wstring rotuloEspessura(double espessura);
// "CHAPA \"X\" (Nx)" with N = pecas·quantidade, or "(?x)" when no count of bases is known.
std::wstring titulo(wchar_t letra, int pecas, int quantidade);

// Dimensions with the detail's style, no text override and no layer of their own.
void cotaAlinhada(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& linha,
                  AcDbObjectId estilo);
void cotaRotacionada(double angulo, const AcGePoint3d& p1, const AcGePoint3d& p2,
                     const AcGePoint3d& linha, AcDbObjectId estilo);
// A leader through the vertices in order with the "$7" style.
void chamada(std::initializer_list<AcGePoint3d> vertices, AcDbObjectId estilo);
// A multiline text with the style "REGUA100", not yet in the drawing; adicionaTexto adds it
// on "REGUA120" and closes it.
AcDbMText* textoRegua(const std::wstring& conteudo, double altura,
                      AcDbMText::AttachmentPoint fixacao, const AcGePoint3d& local);
void adicionaTexto(AcDbMText* texto);

// The row of a detail's plate, when the run's list connection has a quantity.
void listaSeConectada(int quantidade, double d1, double d2, double comprimento, double peso,
                      double area, double x, double y, const ACHAR* observacoes, double escala,
                      const ACHAR* marca);

}  // namespace basecoldetalhes
