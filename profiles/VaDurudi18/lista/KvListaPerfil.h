#pragma once
// A member just inserted put into a bill of materials: the user's list, the next piece mark
// with its leader at the member and the member's row.
#include <string>

#include "VaDurudi18/VaDurudiExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// -1 when the row was added; 0 when the user cancelled, or the list could not be opened or
// numbered, or it refused the row; RTERROR when the member cannot be read. The list is closed
// on every way out once it was opened. The mark's id (null without one) goes to marca.
VADURUDI18_API int AdicionaListaPerfil(AcGePoint3d ponto, int quantidade, AcDbObjectId membro,
                                       AcDbObjectId& marca);
// The member's row (its own profile and dimension texts) and, with plates, one row for the
// plates with its own mark; the plate given stands for all of them. -1, or 0 as above.
VADURUDI18_API int AdicionaListaPerfilTravejado(AcGePoint3d ponto, int quantidade,
                                                AcDbObjectId membro, AcDbObjectId& marca,
                                                AcDbObjectId chapa, AcDbObjectId& marcaChapa,
                                                int numChapas, const wchar_t* medida = nullptr);
// The same with two kinds of plate in turn: (n + 1) / 2 rows of the first, n / 2 of the second,
// each with its own mark; the sizes as given (null: as measured). With duasLinhas false, only
// the first row, of n plates.
VADURUDI18_API int AdicionaListaPerfilTravejadoCruz(
    AcGePoint3d ponto, int quantidade, AcDbObjectId membro, AcDbObjectId& marca, AcDbObjectId chapa,
    AcDbObjectId segundaChapa, AcDbObjectId& marcaChapa, AcDbObjectId& marcaSegunda, int numChapas,
    const wchar_t* medida, const wchar_t* medidaSegunda, bool duasLinhas = true);
// "101x6": a plate's width and thickness as whole numbers, as the list names it.
VADURUDI18_API std::wstring MedidaChapa(double largura, double espessura);
