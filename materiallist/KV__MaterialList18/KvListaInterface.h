#pragma once
// How feeding plug-ins put rows into a bill of materials: open a list (a new one is made with
// its first row), number and place piece marks, add rows, close. One insertion state serves
// the whole process. Success is -1 and failure 0, except KvArxOpenLista, which answers 5100.
#include "KV__MaterialList18/CCountMarca.h"
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KV__MaterialList18/Linha.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// Asks the user where the rows go (the insertion dialog, preset with the quantity and the
// assembly name); -1 after OK with the choices written out, 0 after Cancel with nothing
// written. A name is copied out only when the dialog has one, at most 127 characters.
KV__MATERIALLIST18_API int KvArxConnectLista(int& novaLista, AcDbObjectId& lista, int& modo,
                                             wchar_t* nomeConjunto, CCountMarca& marca,
                                             int& quantidade);
// Quantity preset at 1 and not handed back.
KV__MATERIALLIST18_API int KvArxConnectLista(int& novaLista, AcDbObjectId& lista, int& modo,
                                             wchar_t* nomeConjunto, CCountMarca& marca);
KV__MATERIALLIST18_API int KvArxConnectLista(int& novaLista, AcDbObjectId& lista, int& modo,
                                             wchar_t* nomeConjunto, unsigned int,
                                             CCountMarca& marca, int& quantidade);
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
