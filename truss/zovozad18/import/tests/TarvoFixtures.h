#pragma once
// Writers of the analysis program's model files for the tests, built from the formats as the
// readers document them: the ".kv3" model in both encodings (items, version markers, the
// payload's text encoding) and the plane model's seven files.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/PriLeitor.h"

namespace tarvo {

// ---- ".kv3" -------------------------------------------------------------------------------

inline std::string codificaPerfil(const std::vector<unsigned char>& dados, std::size_t inicio,
                                  std::size_t fim) {
  static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t g = inicio; g < fim; g += 3) {
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 3 && g + k < fim; ++k)
      bits |= std::uint32_t{dados[g + k]} << (8 * k);
    for (int k = 0; k < 4; ++k) out += alfabeto[(bits >> (6 * k)) & 63];
  }
  return out;
}

// A profile record of 180 bytes carrying a designation and quarter turns.
inline std::vector<unsigned char> registroPerfil(const std::string& designacao,
                                                 std::int32_t quartos) {
  std::vector<unsigned char> r(180, 0);
  for (std::size_t k = 0; k < 80; ++k) r[k] = static_cast<unsigned char>(k * 7 + 1);
  std::memcpy(r.data() + 80, designacao.data(), std::min<std::size_t>(designacao.size(), 47));
  for (int k = 0; k < 4; ++k)
    r[128 + k] = static_cast<unsigned char>(static_cast<std::uint32_t>(quartos) >> (8 * k));
  return r;
}

class Kv3Escritor {
 public:
  explicit Kv3Escritor(bool texto, const char* fimLinha = "\n") : texto_(texto), eol_(fimLinha) {}

  // The signature and the header string.
  void cabecalho(const std::string& texto = "Tarvo 3D") {
    bytes += texto_ ? "TEXT" : "BINA";
    s(texto);
  }
  // A text line as it stands (version markers, skipped lines).
  void linha(const std::string& l) { bytes += l + eol_; }

  void ch(int v) { item(1, std::to_string(v & 0xff), {static_cast<char>(v)}); }
  void i(std::int32_t v) { item(2, std::to_string(v), le(&v, 4)); }
  void r(double v) {
    char t[64];
    std::snprintf(t, sizeof t, "%.17g", v);
    item(3, t, le(&v, 8));
  }
  void s(const std::string& v) { item(4, v, comTamanho(v)); }
  void bloco(const std::string& n) { item(5, n, comTamanho(n)); }
  void ent(const std::string& n) { item(6, n, comTamanho(n)); }
  void fimBloco() { item(7, "ENDBLK", ""); }
  void fimEnt() { item(8, "ENDENT", ""); }
  // A profile record; in text the header gives S= (and L= when asked) and the data lines.
  void perfil(const std::vector<unsigned char>& dados, bool comLinhas = false) {
    if (!texto_) {
      bytes += '\x09';
      const auto n = static_cast<std::int32_t>(dados.size());
      bytes += le(&n, 4);
      bytes.append(dados.begin(), dados.end());
      return;
    }
    const std::size_t linhas = (dados.size() + 59) / 60;
    linha("9");
    linha("S=" + std::to_string(dados.size()) +
          (comLinhas ? " L=" + std::to_string(linhas) : std::string()));
    for (std::size_t k = 0; k < linhas; ++k)
      linha(codificaPerfil(dados, 60 * k, std::min(dados.size(), 60 * k + 60)));
  }
  // The entity that precedes each entity of a table.
  void entidade() {
    ent("Entidade");
    i(2);
    i(0);
    i(0);
    ch(65);
    ch(66);
    ch(67);
    i(0);
    fimEnt();
  }

  bool texto() const { return texto_; }
  std::string bytes;

 private:
  static std::string le(const void* p, std::size_t n) {
    return std::string(static_cast<const char*>(p), n);  // the test machine is little-endian
  }
  static std::string comTamanho(const std::string& v) {
    return std::string(1, static_cast<char>(v.size() + 1)) + v + '\0';
  }
  void item(int tipo, const std::string& textual, const std::string& binario) {
    if (texto_) {
      linha(std::to_string(tipo));
      linha(textual);
    } else {
      bytes += static_cast<char>(tipo);
      bytes += binario;
    }
  }
  bool texto_;
  std::string eol_;
};

struct Kv3Ponto {
  double x, y, z;
};
struct Kv3Barra {
  int i, j, codigo;
  std::string designacao;  // empty: no record
  int quartos = 0;
  int versao = 24;
  int k24 = 1;  // binary, versions from 24: 0 ends the entity with that integer
};

struct Kv3Spec {
  bool texto = true;
  const char* fimLinha = "\n";
  int versao = 26;
  int unidades = 2;
  std::vector<Kv3Ponto> pontos;
  std::vector<Kv3Barra> barras;
  // Text written before the first point's version integer (version markers).
  std::function<void(Kv3Escritor&)> antesDoPonto;
  // Counts written in place of the real ones.
  std::optional<std::int32_t> contagemPontos, contagemLinhas;
};

inline void escreveLinha(Kv3Escritor& w, const Kv3Barra& b) {
  const int L = b.versao;
  w.entidade();
  w.ent("Linha");
  w.i(L);
  w.i(b.i);
  w.i(b.j);
  w.i(b.codigo);
  w.i(0);
  for (int k = 0; k < 3; ++k) w.r(0.5 * k);
  w.s("obs");
  if (L <= 6) {
    w.i(2);
    w.r(1);
    w.r(2);
    for (int k = 0; k < 6; ++k) w.r(k);
    w.i(0);
    w.i(0);
    w.s("x");
  }
  if (L >= 8 && L <= 20) {
    w.ent("Perfil");
    w.fimEnt();
  }
  if (L >= 11)
    for (int k = 0; k < 4; ++k) w.r(k);
  if (L >= 12) w.i(1);
  if (L >= 13) {
    w.i(2);
    w.r(3);
    w.r(4);
  }
  if (L == 25)
    for (int k = 0; k < 4; ++k) w.r(k);
  if (L >= 14) {
    w.r(5);
    w.r(6);
  }
  if (L >= 16) {
    w.i(3);
    w.i(4);
  }
  const auto registro = registroPerfil(b.designacao, b.quartos);
  if (L >= 17) w.perfil(b.designacao.empty() ? std::vector<unsigned char>{} : registro);
  if (w.texto()) {
    // The reader skips what follows its record: lines it cannot take for items.
    w.linha("restos da linha");
    w.fimEnt();
    return;
  }
  if (L >= 22) {
    w.i(1);
    w.i(9);
    w.perfil(registroPerfil("OUTRO 1", 3));
  }
  if (L >= 23) {
    w.i(0);
    w.i(0);
  }
  if (L >= 24) {
    w.i(b.k24);
    if (b.k24 > 0) w.perfil(registroPerfil("OUTRO 2", 3));
  }
  w.fimEnt();
}

inline std::string kv3(const Kv3Spec& m) {
  Kv3Escritor w(m.texto, m.fimLinha);
  w.cabecalho();
  w.bloco("Dados");
  w.i(m.versao);
  w.i(1);
  w.i(2);
  w.i(3);
  w.i(2);
  for (int k = 0; k < 4; ++k) w.i(k);
  if (m.versao >= 6) {
    w.i(m.unidades);
    w.i(0);
    w.s("Projeto");
    w.s("Autor");
    w.r(1.5);
  }
  if (m.versao >= 10) w.i(0);
  w.fimBloco();
  if (m.versao >= 2) {
    w.bloco("Layers");
    w.i(0);
    w.i(1);
    w.entidade();
    w.ent("Layer");
    for (int k = 0; k < 5; ++k) w.i(k);
    w.s("Estrutura");
    w.fimEnt();
    w.fimBloco();
  }
  w.bloco("Pontos");
  w.i(0);
  w.i(m.contagemPontos.value_or(static_cast<std::int32_t>(m.pontos.size())));
  bool primeiro = true;
  for (const Kv3Ponto& p : m.pontos) {
    w.entidade();
    w.ent("Ponto");
    if (primeiro && m.antesDoPonto) m.antesDoPonto(w);
    primeiro = false;
    w.i(4);
    w.r(p.x);
    w.r(p.y);
    w.r(p.z);
    w.i(1);
    w.r(7);
    w.r(8);
    for (int k = 0; k < 9; ++k) w.i(k);
    w.fimEnt();
  }
  w.fimBloco();
  w.bloco("Linhas");
  w.i(0);
  w.i(m.contagemLinhas.value_or(static_cast<std::int32_t>(m.barras.size())));
  for (const Kv3Barra& b : m.barras) escreveLinha(w, b);
  w.fimBloco();
  w.bloco("Vistas");
  w.i(1);
  return w.bytes;
}

inline void grava(const std::filesystem::path& caminho, const std::string& bytes) {
  std::ofstream f(caminho, std::ios::binary);
  f << bytes;
}

// ---- the plane model -------------------------------------------------------------------------

struct PriSpec {
  std::string cfg = "Tarvo 2D\r\nMM\r\n";
  int chave = 4711;
  std::vector<std::pair<float, float>> nos;
  std::vector<std::pair<float, float>> con;
  std::vector<float> ori;        // one per bar; empty: all 1
  std::vector<std::string> max;  // one per bar; empty: no section
  std::vector<float> tip;        // one per bar; empty: all 0
  // Counts written in place of the real ones.
  std::optional<int> numNos, numBarras;
};

inline std::string floats(const std::vector<float>& v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(float));
}

// The seven files of the set, in reading order.
inline std::vector<std::string> pri(const PriSpec& m) {
  const std::size_t n = m.con.size();
  std::vector<std::string> f(7);
  f[0] = m.cfg;
  char chave[8];
  std::snprintf(chave, sizeof chave, "%04d", m.chave);
  f[1] = std::string(chave, 4);
  const unsigned char d = PriDeslocamento(m.chave);
  for (int c : {m.numNos.value_or(static_cast<int>(m.nos.size())),
                m.numBarras.value_or(static_cast<int>(n))}) {
    char campo[8];
    std::snprintf(campo, sizeof campo, "%04d", c);
    for (int k = 0; k < 4; ++k) f[1] += static_cast<char>(static_cast<unsigned char>(campo[k]) + d);
  }
  std::vector<float> v;
  for (auto [x, y] : m.nos) v.insert(v.end(), {x, y});
  f[2] = floats(v);
  v.clear();
  for (auto [a, b] : m.con) v.insert(v.end(), {a, b});
  f[3] = floats(v);
  f[4] = floats(m.ori.empty() ? std::vector<float>(n, 1.0f) : m.ori);
  for (std::size_t k = 0; k < n; ++k) {
    std::string registro(50, '\0');
    if (k < m.max.size())
      registro.replace(12, std::min<std::size_t>(m.max[k].size(), 30), m.max[k], 0, 30);
    f[5] += registro;
  }
  f[6] = floats(m.tip.empty() ? std::vector<float>(n, 0.0f) : m.tip);
  return f;
}

// Writes the set under base + ".CFG" ... and answers the base.
inline std::filesystem::path gravaPri(const std::filesystem::path& base, const PriSpec& m) {
  const auto f = pri(m);
  for (int k = 0; k < 7; ++k) {
    std::filesystem::path p = base;
    p += std::filesystem::path(PriLeitor::Extensao(k));
    grava(p, f[static_cast<std::size_t>(k)]);
  }
  return base;
}

}  // namespace tarvo
