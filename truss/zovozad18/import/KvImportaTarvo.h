#pragma once
// The analysis program's models brought into the drawing: a plane file set drawn as profile
// members, a three-dimensional ".kv3" model read into bars that are not yet in a drawing.
#include "KvObject3d18/bar/KvObject3dArray.h"
#include "zovozad18/RezuvidExport.h"
#include "mfc/afxtempl.h"

// Reads the ".kv3" file and appends one new bar per model line (and, with codes, the line's
// code); the caller owns the bars. The number of bars made.
ZOVOZAD18_API int readKvObjects3dFromFileKv3(const wchar_t* caminho, KvObject3dArray& barras);
ZOVOZAD18_API int readKvObjects3dFromFileKv3(const wchar_t* caminho, KvObject3dArray& barras,
                                             CArray<int, int>& codigos);

// Asks for the model file and reads it as above: RTNORM when a ".kv3" gave bars, RTERROR when
// it gave none, RTCAN when the dialog was cancelled or another file (a ".pri") was chosen.
ZOVOZAD18_API int ImportKvObjects(KvObject3dArray& barras);
ZOVOZAD18_API int ImportKvObjects(KvObject3dArray& barras, CArray<int, int>& codigos);

// Draws the plane model of the base path (the ".pri" path without its extension): RTNORM,
// also after the alert of a missing or short file; RTERROR when memory ran out.
ZOVOZAD18_API int ImportaPri(const wchar_t* base);

// The plane import that KV_IMPORT runs (ImportaPri); tests put one of their own in its place.
ZOVOZAD18_API extern int (*KvImportaPriDoComando)(const wchar_t* base);
