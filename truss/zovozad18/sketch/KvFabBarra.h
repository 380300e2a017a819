#pragma once
// The fabrication sketch of a truss bar or gusset plate: the piece copied beside the truss and
// turned horizontal, its work points, dimensions, hole indicator, mark and label.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "ge/AcGePoint3d.h"

// True when one of the strings of the entity's KV_LIST data, from its first 1000 item on,
// equals the handle text.
ZOVOZAD18_API bool TemHandleNaLista(const wchar_t* handle, const ads_name ent);
// The text (group 1) of the first entity of the set whose KV_LIST column key (the string after
// its first 1000 item) equals the key; false, the text empty, when none matches.
ZOVOZAD18_API bool ValorCelulaLista(const ads_name ss, const wchar_t* chave, wchar_t* texto,
                                    size_t tamanho);
// Longer and shorter side and centre (z 0) of a gusset: a plate member by the limits of its
// own view, an outline polyline by those of its vertices. False when neither can be read.
ZOVOZAD18_API bool ExtensaoGousset(const ads_name gousset, double& maior, double& menor,
                                   AcGePoint3d& centro);
