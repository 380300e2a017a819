#pragma once
// The descriptions each command family defines, gathered by the command table.
#include "VaDurudi18/engine/KvPerfilEngine.h"

extern const DescricaoPerfil kvPuDobrado;
extern const DescricaoPerfil kvPuDoben;
extern const DescricaoPerfil kvPcantTdob;
extern const DescricaoPerfil kvPzDobrado;
extern const DescricaoPerfil kvPcartola;
extern const DescricaoPerfil kvPcxDoben;
extern const DescricaoPerfil kvPcantDob;
extern const DescricaoPerfil kvPerfilBox;
extern const DescricaoPerfil kvPienrDobrado;
extern const DescricaoPerfil kvPiDobrado;
extern const DescricaoPerfil kvPerfilICartola;
extern const DescricaoPerfil kvPcxDobrado;
