#pragma once
// The extended entity data that ties the plain entities drawn for a truss bar to the bar.
// The truss module writes these records; the editing commands find a bar's family by them and
// re-point copies. Only names and item layouts live here.
//
// A bar is a member entity or a LINE carrying KV_BARRA without a handle item (a LINE carrying
// KV_ELEV is treated the same). Its family: outline lines (KV_BARRA with the bar's handle),
// two closing lines (FECHABARRA), hole symbols (FUROSBARRA) and hole axes (EIXOFUROS), each
// also carrying an application named after the bar's handle.

namespace KvBarraXData {

// Applications.
inline constexpr const wchar_t* kBarra = L"KV_BARRA";
inline constexpr const wchar_t* kElevacao = L"KV_ELEV";
inline constexpr const wchar_t* kFechaBarra = L"FECHABARRA";
inline constexpr const wchar_t* kFechaAntigo = L"KV_FECHA";  // closing lines of older drawings
inline constexpr const wchar_t* kEixoFuros = L"EIXOFUROS";
inline constexpr const wchar_t* kFurosBarra = L"FUROSBARRA";
inline constexpr const wchar_t* kDependente = L"DEPENDENT";
inline constexpr const wchar_t* kDependenteAntigo = L"KV_DEP";

inline constexpr const wchar_t* kAbre = L"{";
inline constexpr const wchar_t* kFecha = L"}";

// KV_BARRA: 1001 "KV_BARRA", 1002 "{", 1070 profile code, 1070 bar type, 1070 position code,
// seven 1040 section dimensions, [1000 handle of the bar: outline lines only], 1002 "}".
inline constexpr int kBarraDimensoes = 7;
inline constexpr int kBarraPerfil = 2;       // item index (from 0, the 1001 item) of the profile
inline constexpr int kBarraTipo = 3;         // ... of the bar type
inline constexpr int kBarraPosicao = 4;      // ... of the position code
inline constexpr int kBarraDimensao0 = 5;    // ... of the first section dimension
inline constexpr int kBarraHandle = 12;      // ... of the handle item, when there is one
inline constexpr int kBarraItensBarra = 13;  // items of a bar's record (no handle)
inline constexpr int kBarraItensLinha = 14;  // items of an outline line's record

// FECHABARRA / KV_FECHA and EIXOFUROS: 1001 application, 1002 "{", 1000 handle, 1002 "}".
// FUROSBARRA: 1001 "FUROSBARRA", 1002 "{", 1000 handle, eleven 1070 hole-layout values, 1002 "}".
// The bar-handle application H: 1001 H, 1002 "{", 1000 H, 1002 "}".
inline constexpr int kFamiliaHandle = 2;  // item index of the handle in these records
inline constexpr int kFurosValores = 11;
inline constexpr int kFurosItens = 15;

// DEPENDENT and KV_DEP mark entities that depend on a bar; only their presence is tested.

}  // namespace KvBarraXData
