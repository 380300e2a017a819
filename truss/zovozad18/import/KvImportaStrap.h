#pragma once
// A STRAP calculation report brought into the drawing: a plane model as lines carrying their
// bar records, which the user then completes into members; a spatial one as bars placed at a
// point and handed to the plane picker. Sections come from STRAP's profile table, their series
// mapped to profile kinds through StrapAssoc.lst.
#include <cstdio>

#include "ge/AcGePoint3d.h"
#include "zovozad18/RezuvidExport.h"

class WStrList;
class KvListaNos;

// Asks for the report and hands it to the reader its nodes call for: 0 when a reader ran, 1
// when the file dialog was not confirmed, 2 when the report cannot be opened, 4 when it is
// not valid (no first line of exactly four fields).
ZOVOZAD18_API int ImportaStrap();

// The plane import: the parameters dialog, the report, the profile table, the lines and the
// completion loop. True when it reached the drawing.
ZOVOZAD18_API bool LeMemoriaStrap2D(const wchar_t* nome);

// A node line of the plane report, by the import parameters' columns and unit factor.
ZOVOZAD18_API void LeLinhaNoStrap(const wchar_t* linha, int& numero, AcGePoint3d& ponto);

// The line's fields at commas and semicolons into the list (emptied first), empty fields kept
// and a double quote at either end of a field removed.
ZOVOZAD18_API void SeparaCampos(const wchar_t* linha, WStrList& campos);

// The spatial import of the report whose nodes the command read (first, third and second
// report coordinate): 0 after drawing, 1 when the user cancelled a step, 2 when the report
// cannot be opened.
ZOVOZAD18_API int LeMemoriaStrap3D(const wchar_t* nome, KvListaNos& nos);

// Reads the profile table from where the file stands to the size of the series: 0 with the 37
// fixed-column fields in the list (emptied first), 2 without a file, 5 when the series is not
// there, 6 when the series is but the size is not.
ZOVOZAD18_API int ProcuraPerfilStrap(FILE* tabela, const wchar_t* serie, const wchar_t* tamanho,
                                     WStrList& campos);
