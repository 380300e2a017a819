/*
 * Declares the description constants under one roof, so that the command table can take their
 * addresses without knowing the files that define them. A new command needs its declaration here,
 * one definition and a row in the table.
 */
#pragma once
// The descriptions each command family defines, gathered by the command table.
#include "VaDurudi18/engine/KvPerfilEngine.h"

// The extern matters: a const at namespace scope is otherwise private to its source file. A
// defining file has to include this header, or its constant stays invisible to the table and
// linking fails.
extern const DescricaoPerfil kvPuDobrado;
extern const DescricaoPerfil kvPuDoben;
extern const DescricaoPerfil kvPcantTdob;
extern const DescricaoPerfil kvPzDobrado;
extern const DescricaoPerfil kvPcartola;
extern const DescricaoPerfil kvPcxDoben;
extern const DescricaoPerfil kvPcantDob;
extern const DescricaoPerfil kvPerfilBox;
extern const DescricaoPerfil kvPerfilULaminado;
extern const DescricaoPerfil kvPiLaminado;
extern const DescricaoPerfil kvPcantLam;
extern const DescricaoPerfil kvCantCaixaLam;
extern const DescricaoPerfil kvBnLam;
extern const DescricaoPerfil kvPiSoldado;
extern const DescricaoPerfil kvPerfilPsa;
extern const DescricaoPerfil kvPerfilBarraRedonda;
extern const DescricaoPerfil kvPerfilTubo;
extern const DescricaoPerfil kvPienrDobrado;
extern const DescricaoPerfil kvPiDobrado;
extern const DescricaoPerfil kvPerfilICartola;
extern const DescricaoPerfil kvPcxDobrado;
extern const DescricaoPerfil kvPcantUdob;
extern const DescricaoPerfil kvPcantXdob;
extern const DescricaoPerfil kvPcantTelam;
extern const DescricaoPerfil kvPcantUlam;
extern const DescricaoPerfil kvPcantCruzlam;
extern const DescricaoPerfil kvPerfil2ULam;
extern const DescricaoPerfil kvPerfilUULaminado;
extern const DescricaoPerfil kvPerfilCantCruzLaminado;
extern const DescricaoPerfil kvPerfilCantZLaminado;
