#pragma once
// The structural models of the SAP program: the keyword text file and the tabular export, read
// into bars placed at a picked point and handed to the plane picker. Unit names become factors
// through an editable list, and box sections take one of the suite's three box kinds from a
// settings file or from the user.
#include "zovozad18/RezuvidExport.h"

// The factor that turns the unit into the target unit ("mm", "N"), from "SapUnitAssoc.lst" in
// the installation root's "\importacao\sap". An unlisted unit is asked for in the unit dialog
// and added to the list; a cancelled question answers 1. Without a unit the dialog edits the
// list's factors (saved only on OK) and answers 1.
ZOVOZAD18_API double FatorUnidadeSap(const wchar_t* unidade, const wchar_t* alvo);

// The profile kind of one box section (31, 2 or 11): from "SapIn.cfg" in automatic mode, else
// asked in the box association dialog.
ZOVOZAD18_API int TipoPerfilBox();
// The settings dialog of the box kind and its mode; OK writes the "Box" section back into the
// file, keeping the file's other sections. IDOK or IDCANCEL.
ZOVOZAD18_API int EditaConfiguracaoSap();

// The text import: asks for the file, reads it (a file without SYSTEM is taken as a tabular
// export), draws and tells the error of the code it ends with. The code: 0 done, 2 the file
// does not open, 3 neither format, 4 no joints, 5 no frames, 6 no sections, 7 no insertion
// point (tabular only); -1 when no file was chosen.
ZOVOZAD18_API int ImportaSapTexto();
// The tabular import of a path: the code as above, nothing told.
ZOVOZAD18_API int ImportaSapV8(const wchar_t* caminho);
// The tables of the file into the model: 0, 2 when it does not open, or the reader's code.
struct CSapV8Model;
ZOVOZAD18_API int LeTabelasSapV8(CSapV8Model& modelo, const wchar_t* caminho);
// The message of a code, with the path where it names one; null for codes told nothing.
ZOVOZAD18_API const wchar_t* MensagemErroSap(int codigo);
