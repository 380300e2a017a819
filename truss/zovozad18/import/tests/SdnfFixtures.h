#pragma once
// Neutral files as a detailing program writes them: the title packet, then the linear
// members, six record lines each. A small shed serves as the usual model.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sdnf {

struct Membro {
  std::string secao;
  double a[3];
  double b[3];
  double rotacao = 0;
  std::string liberacoes = "0 0 0 0 0 0 0 0 0 0 0 0";
};

inline std::string titulo() {
  return "Packet 00\r\n"
         "\"Galpao de estocagem\"\r\n"
         "\"Cliente Modelo\"\r\n"
         "\"Estrutura metalica\"\r\n"
         "\"Revisao 0\"\r\n"
         "17-Dec-2026 09:30:00\r\n"
         "1 \"Projetista\"\r\n"
         "\"Modelo de analise\"\r\n"
         "\"Sem observacoes\"\r\n";
}

// One member's six lines; the number is its position in the packet.
inline std::string membro(int numero, const Membro& m) {
  std::ostringstream s;
  s.precision(12);
  s << numero << " 0 0 1 \"Barra\" \"M" << numero << "\" 0\r\n";
  s << '"' << m.secao << "\" \"A572-50\" " << m.rotacao << " 0 0\r\n";
  s << m.a[0] << ' ' << m.a[1] << ' ' << m.a[2] << ' ' << m.a[0] << ' ' << m.a[1] << ' ' << m.a[2]
    << ' ' << m.b[0] << ' ' << m.b[1] << ' ' << m.b[2] << " 0 0\r\n";
  s << "0 0\r\n";
  s << "0 0 0 0 0 0\r\n";
  s << m.liberacoes << "\r\n";
  return s.str();
}

// The header gives the count of the members, or another when told.
inline std::string modelo(const std::string& unidade, const std::vector<Membro>& membros,
                          int contagem = -1) {
  std::ostringstream s;
  s << titulo() << "Packet 10\r\n"
    << unidade << ' ' << (contagem < 0 ? static_cast<int>(membros.size()) : contagem) << "\r\n";
  for (std::size_t k = 0; k < membros.size(); ++k) s << membro(static_cast<int>(k + 1), membros[k]);
  return s.str();
}

// A shed of one bay in millimetres: two columns W310x97 and a beam W250x73 on each of two
// frames 6 m apart, their tops tied by L100 angles; the file's Y axis is up.
inline std::vector<Membro> galpao() {
  return {
      {"W310x97", {0, 0, 0}, {0, 6000, 0}},
      {"W310x97", {12000, 0, 0}, {12000, 6000, 0}},
      {"W250x73", {0, 6000, 0}, {12000, 6000, 0}},
      {"W310x97", {0, 0, 6000}, {0, 6000, 6000}},
      {"W310x97", {12000, 0, 6000}, {12000, 6000, 6000}},
      {"W250x73", {0, 6000, 6000}, {12000, 6000, 6000}},
      {"L100x100x8", {0, 6000, 0}, {0, 6000, 6000}, 1.5707963267948966},
      {"L100x100x8", {12000, 6000, 0}, {12000, 6000, 6000}, 1.5707963267948966},
  };
}

inline void grava(const std::filesystem::path& arquivo, const std::string& bytes) {
  std::ofstream out(arquivo, std::ios::binary);
  out << bytes;
}

}  // namespace sdnf
