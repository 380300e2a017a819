#pragma once
// The descriptions of the profile commands built on the engine, by global name.
#include "VaDurudi18/VaDurudiExport.h"
#include "VaDurudi18/engine/KvPerfilEngine.h"

// Null for a command that is not built yet.
VADURUDI18_API const DescricaoPerfil* DescricaoDoComando(const wchar_t* nomeGlobal);
// The state a command keeps between its runs (ItemLista); null as above.
VADURUDI18_API EstadoPerfil* EstadoDoComando(const wchar_t* nomeGlobal);
