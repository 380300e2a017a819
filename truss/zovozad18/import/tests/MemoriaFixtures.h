#pragma once
// Writers of the calculation reports of the two plane analysis programs for the tests, the
// benchmark and the fuzz seeds, built from the layouts the readers document: code page 1252,
// CR LF line ends.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace memoria {

struct No {
  int numero;
  double c[3];
};
struct Barra {
  int inicio, fim;
  std::string secao;  // as the report writes it: "IPE 200", "2xUPN 200"
};

inline std::string numero(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", v);
  return t;
}

// The CYPE report: six lines of the program's own, a title, the node table under its header,
// the bar table under its header, each bar on two lines.
struct CypeSpec {
  std::vector<No> nos;
  std::vector<Barra> barras;
  bool semBarras = false;  // the file ends right after the bar table's header block
};

inline std::string cype(const CypeSpec& m) {
  std::string s;
  for (const char* l : {"CYPE Ingenieros", "Metalicas 3D", "Obra: Galpao", "Data: 01/02/2024", "",
                        "1.- DADOS DA OBRA", "Normas consideradas: NBR 8800", ""})
    s += std::string(l) + "\r\n";
  s += "2.1.- Coordenadas dos N\xD3S (m) \r\n";
  s += "------------------------------------------\r\n";
  s += " No       X         Y         Z\r\n";
  s += "------------------------------------------\r\n";
  for (const No& n : m.nos) {
    s += " " + std::to_string(n.numero);
    for (double c : n.c) s += " " + numero(c);
    s += " \r\n";
  }
  // A blank line ends the node table (a line of minus signs would read as a node).
  s += "\r\n";
  s += "2.2.- Descri\xE7\xE3o das barras \r\n";
  s += "------------------------------------------\r\n";
  s += " Barra    Comprimento  Material, Perfil (Serie)\r\n";
  s += "          (m)\r\n";
  s += "------------------------------------------\r\n";
  if (m.semBarras) return s;
  for (const Barra& b : m.barras) {
    s += " " + std::to_string(b.inicio) + "/" + std::to_string(b.fim) + "    6.000   A-36, " +
         b.secao + " (" + b.secao.substr(0, b.secao.find(' ')) + ")\r\n";
    s += "          Peso 134.40 kg\r\n";
  }
  s += "------------------------------------------\r\n";
  return s;
}

// The profile table: one line per section, fields parted by vertical bars.
inline std::string tabelaCype(const std::vector<std::string>& linhas, bool ultimaSemFim = false) {
  std::string s = "Tabela de perfis\r\n";
  for (std::size_t k = 0; k < linhas.size(); ++k)
    s += linhas[k] + (ultimaSemFim && k + 1 == linhas.size() ? "" : "\r\n");
  return s;
}

// The AutoMetal report: a title, the unit, two lines, the nodes up to "De...", a header, the
// bars up to "Di...", a header, the sections.
struct AutoMetalSpec {
  std::string unidade = "m";
  std::vector<No> nos;
  std::vector<Barra> barras;  // secao: the section's number
  std::vector<std::string> secoes;
  bool fimNasBarras = false;  // the bar table runs to the end of the file
  bool ultimaSemFim = false;  // no line end after the last line
};

inline std::string autometal(const AutoMetalSpec& m) {
  std::string s = "AutoMetal - Memoria de calculo\r\n" + m.unidade + "\r\n";
  s += "Coordenadas dos nos\r\nNo X Y\r\n";
  for (const No& n : m.nos)
    s += std::to_string(n.numero) + " " + numero(n.c[0]) + " " + numero(n.c[1]) + "\r\n";
  s += "Descricao das barras\r\nBarra Ni Nf Secao\r\n";
  for (std::size_t k = 0; k < m.barras.size(); ++k)
    s += std::to_string(k + 1) + " " + std::to_string(m.barras[k].inicio) + " " +
         std::to_string(m.barras[k].fim) + " " + m.barras[k].secao + "\r\n";
  if (m.fimNasBarras) return s;
  s += "Dimensionamento das secoes\r\nSecao Serie Dimensoes\r\n";
  for (std::size_t k = 0; k < m.secoes.size(); ++k)
    s += m.secoes[k] + (m.ultimaSemFim && k + 1 == m.secoes.size() ? "" : "\r\n");
  return s;
}

inline void grava(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace memoria
