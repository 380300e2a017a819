#pragma once
// The box command's catalogue: a list of strings it reads and writes itself, empty lines
// included, and the list tile filled from it.
#include "KV_MorIX/KvString.h"
#include "VaDurudi18/VaDurudiExport.h"
#include "dcl/AdsDcl.h"

// The longest line read, in characters.
constexpr int kvLinhaListaBox = 510;

// Appends each line of the file, cut at its first CR or LF, empty lines kept. 0 when the file
// cannot be opened (nothing appended), else 1. A longer line stops the reading: the user is
// told the file and the line, the lines before it are kept, and the answer is -1 (the
// catalogue must not be written back from such a list).
VADURUDI18_API int LeListaBox(const wchar_t* arquivo, KvStringList& lista);
// Each entry and a line feed, into a file beside it that replaces it only when every entry
// was written: a failed write leaves the old file whole. 0 then, else 1.
VADURUDI18_API int GravaListaBox(const wchar_t* arquivo, const KvStringList& lista);
// The texts in order into the list tile (a new list); RTNORM, or what starting the list
// answered, with nothing added.
VADURUDI18_API int PreencheListaDclStringList(ads_hdlg dialogo, const wchar_t* chave,
                                              const KvStringList& lista);
