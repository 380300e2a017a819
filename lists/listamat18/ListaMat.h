#pragma once
// The plain-entity material table: its AutoLISP functions, the rows they draw and the links
// that tie each cell to the entity its row lists.
#include "core/Export.h"
#include "core/core.h"

#define LISTAMAT18_API KV_DLL_EXPORT

// (kv_add_lista link pos qtd prf dim cmp peu pet obs [point] [texts ...]): a row of the
// table, under a new header when a point is given. No value is returned.
LISTAMAT18_API int KvAddLista(resbuf* args);
// The next rows' texts go on LSTGRIDTXT instead of POSICOES (the regrouped table's total).
void KvAddListaTotal(bool total);
// (c:kvtable): the selected plain tables drawn again as one, the bolt rows as a bolt table.
LISTAMAT18_API int KvTableCmd(resbuf* args);
// (c:kvmarca): a piece mark drawn from two points and, through its dialog, its table row.
LISTAMAT18_API int KvMarcaCmd(resbuf* args);

// The AutoLISP table: every row defined with its index as function code.
LISTAMAT18_API int DefineLispFunctions();
// The row of the current code with the call's arguments, between saving and restoring the
// system variables the drawing changes; a code outside the table is reported, RTERROR.
LISTAMAT18_API int InvokeLispFunction();
