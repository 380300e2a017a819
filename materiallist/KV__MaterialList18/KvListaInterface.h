#pragma once
// How feeding plug-ins put rows into a bill of materials: open a list (a new one is made with
// its first row), number and place piece marks, add rows, close. One insertion state serves
// the whole process. Success is -1 and failure 0, except KvArxOpenLista, which answers 5100.
#include "KV__MaterialList18/CCountMarca.h"
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KV__MaterialList18/Linha.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

KV__MATERIALLIST18_API int KvArxOpenLista(int novaLista, AcDbObjectId& lista, int modo,
                                          const wchar_t* nomeConjunto, int quantidade,
                                          CCountMarca& marca, AcGePoint3d& ponto);
KV__MATERIALLIST18_API void KvArxCloseLista();
// The current mark text, at most 31 characters; the Next form then advances the counter.
KV__MATERIALLIST18_API int KvArxGetMarca(wchar_t* out);
KV__MATERIALLIST18_API int KvArxGetNextMarca(wchar_t* out);
// Places a mark in the current space; 0 with a null id when the drawing refuses it.
KV__MATERIALLIST18_API int KvArxAddMarca(AcGePoint3d p1, AcGePoint3d p2, const wchar_t* text,
                                         AcDbObjectId& id);
// Adds the row (multiplied in place in modes 0 and 1) and links its marks to the list; 0 when
// nothing is open or the list refuses the row, whose marks then stay unlinked.
KV__MATERIALLIST18_API int KvArxAddToLista(Linha& row);
KV__MATERIALLIST18_API void KvArxGetListId(AcDbObjectId& id);
