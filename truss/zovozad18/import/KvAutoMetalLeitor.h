#pragma once
// The calculation report of AutoMetal saved as text: its unit, the node table, the bar table
// and the section list the bars name by number. The parse layer reads the report's lines and
// calls nothing of the host; the import (LeMemoriaAutoMetal) asks for the file, draws the bars
// with the LINE command and completes them.
#include <string>
#include <vector>

#include "ge/AcGePoint3d.h"
#include "zovozad18/RezuvidExport.h"
#include "zovozad18/import/KvListasImportacao.h"

// A node line: words 0, 1 and 2 the number, x and y (times the import parameters' unit
// factor); z is 0. Always true (-1).
ZOVOZAD18_API int LeLinhaNoAutoMetal(const wchar_t* line, int& number, AcGePoint3d& point);
// Appends the tokens of a section line: separated by blanks, minus signs and lower-case x
// (runs give no empty token), the text after the last separator always a token, a double
// quote at its start and one at its end removed.
ZOVOZAD18_API void SeparaPerfilAutoMetal(const wchar_t* line, WStrList& tokens);

// The report's tables. The unit line sets the import parameters' factor and the plane x, y;
// each bar keeps its section number (from 1) as its name. Null, or the message that ends the
// import.
ZOVOZAD18_API const wchar_t* LeRelatorioAutoMetal(const std::vector<std::wstring>& lines,
                                                  ListaNosModelo& nodes, ListaBarrasModelo& bars,
                                                  std::vector<std::wstring>& sections);

// The import: true (-1) when it reached the drawing, false when it stopped earlier.
ZOVOZAD18_API int LeMemoriaAutoMetal(ListaNosModelo& nodes, ListaBarrasModelo& bars);
