#pragma once
// The profile annotation of a truss bar: the profile's abbreviation and dimensions written
// along the bar and dragged into place.
#include <string>

#include "KvGBarraApp18/KvGBarra.h"
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"

// The profile and dimension texts of the built-in table for the record's kind ("?" and "?"
// for a kind it does not know). Kind 33 reads the member's own texts (empty when the entity
// does not open as a member).
ZOVOZAD18_API void TextosAnotacaoPadrao(const tagKV_GBARRA& barra, ads_name ent,
                                        std::wstring& perfil, std::wstring& dimensoes);
// The AutoLISP function (indicarezuvid bar marker) is IndicaRezuvid of the frame's table:
// RTNORM, or RTERROR when the bar cannot be opened to take its direction.
