/*
 * Defines application names as wide-string constants; inline keeps one definition however many
 * sources include them.
 */
#pragma once

inline constexpr const wchar_t* kAppKvBarra = L"KV_BARRA";
inline constexpr const wchar_t* kAppFechaBarra = L"FECHABARRA";
inline constexpr const wchar_t* kAppFurosBarra = L"FUROSBARRA";
inline constexpr const wchar_t* kAppEixoFuros = L"EIXOFUROS";
inline constexpr const wchar_t* kAppKvMorix3 = L"KV_MORIX_3";
