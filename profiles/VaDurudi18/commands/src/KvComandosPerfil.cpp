/*
 * Pairs each command's constant description with one changeable state in a fixed table and finds
 * either by the command's global name. Both lookups go through the same search, so a name gives
 * both or neither. The table is static, so the pointers handed out stay valid and a state keeps
 * its values from one run to the next.
 */
#include "VaDurudi18/commands/KvComandosPerfil.h"

#include <cwchar>

#include "VaDurudi18/commands/src/KvDescricoes.h"

namespace {

struct Comando {
  const DescricaoPerfil* descricao;
  EstadoPerfil estado;
};

// Only the addresses of the descriptions are taken here, so it doesn't matter which source file is
// initialised first.
Comando g_comandos[] = {{&kvPuDobrado, {}},
                        {&kvPuDoben, {}},
                        {&kvPcantTdob, {}},
                        {&kvPzDobrado, {}},
                        {&kvPcartola, {}},
                        {&kvPcxDoben, {}},
                        {&kvPcantDob, {}},
                        {&kvPerfilBox, {}},
                        {&kvPerfilULaminado, {}},
                        {&kvPiLaminado, {}},
                        {&kvPcantLam, {}},
                        {&kvCantCaixaLam, {}},
                        {&kvBnLam, {}},
                        {&kvPiSoldado, {}},
                        {&kvPerfilPsa, {}},
                        {&kvPerfilBarraRedonda, {}},
                        {&kvPerfilTubo, {}},
                        {&kvPienrDobrado, {}},
                        {&kvPiDobrado, {}},
                        {&kvPerfilICartola, {}},
                        {&kvPcxDobrado, {}},
                        {&kvPcantUdob, {}},
                        {&kvPcantXdob, {}},
                        {&kvPcantTelam, {}},
                        {&kvPcantUlam, {}},
                        {&kvPcantCruzlam, {}},
                        {&kvPerfil2ULam, {}},
                        {&kvPerfilUULaminado, {}},
                        {&kvPerfilCantCruzLaminado, {}},
                        {&kvPerfilCantZLaminado, {}}};

Comando* procura(const wchar_t* nome) {
  // Names must match exactly, case included. A null name matches no row and ends in the null
  // return.
  for (Comando& c : g_comandos)
    if (nome != nullptr && std::wcscmp(c.descricao->nome, nome) == 0) return &c;
  return nullptr;
}

}  // namespace

const DescricaoPerfil* DescricaoDoComando(const wchar_t* nomeGlobal) {
  Comando* c = procura(nomeGlobal);
  return c != nullptr ? c->descricao : nullptr;
}

EstadoPerfil* EstadoDoComando(const wchar_t* nomeGlobal) {
  Comando* c = procura(nomeGlobal);
  return c != nullptr ? &c->estado : nullptr;
}
