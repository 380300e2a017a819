#pragma once
// The command group of the profile plug-in: 30 insertion commands, one per kind of section.
#include "VaDurudi18/VaDurudiExport.h"

constexpr int kvNumComandosPerfil = 30;
constexpr const wchar_t* kvGrupoPerfis = L"VADURUDI";

struct ComandoPerfilTabela {
  const wchar_t* global;
  const wchar_t* local;
};
// The commands in the order they are registered.
VADURUDI18_API const ComandoPerfilTabela* TabelaComandosPerfil();

VADURUDI18_API void RegistraComandos();
VADURUDI18_API void RemoveComandos();
