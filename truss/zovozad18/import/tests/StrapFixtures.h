#pragma once
// Writers of STRAP reports and profile tables for the tests, from the layouts the readers
// document: lines joined with CR LF in code page 1252, and the profile table's fixed columns.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win/Codepage.h"

namespace strapteste {

inline std::string texto(const std::vector<std::wstring>& linhas, bool fimNaUltima = true) {
  std::wstring t;
  for (std::size_t k = 0; k < linhas.size(); ++k) {
    t += linhas[k];
    if (fimNaUltima || k + 1 < linhas.size()) t += L"\r\n";
  }
  return kvwin::toCp1252(t);
}

inline void grava(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary);
  f << bytes;
}

// A profile-table line of the fixed columns: each field right-aligned in its width.
inline std::wstring colunas(const std::vector<std::wstring>& campos, bool continuacao = false) {
  static const std::size_t larguras[7] = {16, 11, 10, 10, 10, 10, 10};
  // Continuation lines leave the size's columns blank.
  std::wstring l(continuacao ? larguras[0] : 0, L' ');
  for (std::size_t k = 0; k < campos.size(); ++k) {
    const std::size_t w = larguras[k + (continuacao ? 1 : 0)];
    l += std::wstring(campos[k].size() < w ? w - campos[k].size() : 0, L' ') + campos[k];
  }
  return l;
}

// A size of the spatial table: the size line (size, mass x 10, H, B, tw, tf, area) and five
// continuation lines.
inline std::vector<std::wstring> tamanho3D(const std::wstring& t, const std::wstring& massa,
                                           const std::wstring& h, const std::wstring& b,
                                           const std::wstring& tw, const std::wstring& tf) {
  std::vector<std::wstring> l = {colunas({t + L" ", massa, h, b, tw, tf, L"78.1"})};
  for (int k = 0; k < 5; ++k) l.push_back(colunas({L"1", L"2", L"3", L"4", L"5", L"6"}, true));
  return l;
}

// A plane report: nodes in metres on the first two coordinates, a block, the property table
// and the bars.
inline std::vector<std::wstring> relatorio2D(const std::vector<std::wstring>& propriedades,
                                             const std::vector<std::wstring>& barras) {
  std::vector<std::wstring> l = {L"1,0,0,0", L"2,0,3,0",         L"3,6,3,0", L"4,6,0,0",
                                 L"",        L"BLOCO DE CARGAS", L"1,2,3",   L""};
  l.insert(l.end(), propriedades.begin(), propriedades.end());
  l.push_back(L"");
  l.insert(l.end(), barras.begin(), barras.end());
  return l;
}

// A spatial report: node 5 at report coordinates (2, 3, 4).
inline std::vector<std::wstring> relatorio3D(const std::vector<std::wstring>& propriedades,
                                             const std::vector<std::wstring>& barras) {
  std::vector<std::wstring> l = {L"1,0,0,0", L"2,6,0,0", L"3,6,3,0", L"4,6,3,4",
                                 L"5,2,3,4", L"",        L"CARGAS",  L""};
  l.insert(l.end(), propriedades.begin(), propriedades.end());
  l.push_back(L"");
  l.insert(l.end(), barras.begin(), barras.end());
  return l;
}

}  // namespace strapteste
