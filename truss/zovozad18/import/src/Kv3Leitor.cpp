// The ".kv3" reader over the bytes of a file. Every count the file gives is checked against
// the bytes left before anything is read by it, and the tables grow as items are read, so a
// damaged file costs no more memory than its own size.
#include "zovozad18/import/Kv3Leitor.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The line a skipped version range ends at.
constexpr const char* kFimFaixa = "26855007";

// Values outside 32 bits are clamped, so "3000000000" gives 2147483647; text that does not start
// with a number gives 0.
Adesk::Int32 inteiro(const std::string& s) {
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (v > 0x7fffffffLL) return 0x7fffffff;
  if (v < -0x7fffffffLL - 1) return -0x7fffffff - 1;
  return static_cast<Adesk::Int32>(v);
}

// The decimal number that follows a key such as "S=" anywhere in the line; false without it.
bool valorChave(const std::string& linha, const char* chave, long long& valor) {
  const std::size_t p = linha.find(chave);
  if (p == std::string::npos) return false;
  valor = std::strtoll(linha.c_str() + p + std::strlen(chave), nullptr, 10);
  return true;
}

Adesk::Int32 int32LE(const unsigned char* b) {
  const Adesk::UInt32 u = static_cast<Adesk::UInt32>(b[0]) | static_cast<Adesk::UInt32>(b[1]) << 8 |
                          static_cast<Adesk::UInt32>(b[2]) << 16 |
                          static_cast<Adesk::UInt32>(b[3]) << 24;
  Adesk::Int32 i;
  std::memcpy(&i, &u, sizeof i);
  return i;
}

}  // namespace

// The first four bytes choose the encoding, and the header string after them is read and dropped
// so that the caller starts at the first block. No line end is skipped after "TEXT": the header's
// type digit has to follow it directly. A null pointer counts as an empty file.
Kv3Leitor::Kv3Leitor(const unsigned char* bytes, std::size_t tamanho)
    : m_bytes(bytes), m_tamanho(bytes ? tamanho : 0) {
  if (m_tamanho < 4) return;
  if (std::memcmp(m_bytes, "TEXT", 4) == 0)
    m_modo = Texto;
  else if (std::memcmp(m_bytes, "BINA", 4) == 0)
    m_modo = Binario;
  else
    return;
  m_pos = 4;
  std::string cabecalho;
  LeString(cabecalho);
}

// Returns the next line without its end and moves past it. A last line without a line feed still
// counts, but then a final '\r' stays in the text.
bool Kv3Leitor::linha(std::string& s) {
  if (m_modo == Nenhum || m_pos >= m_tamanho) return false;
  const unsigned char* inicio = m_bytes + m_pos;
  const void* lf = std::memchr(inicio, '\n', m_tamanho - m_pos);
  std::size_t n = lf ? static_cast<const unsigned char*>(lf) - inicio : m_tamanho - m_pos;
  m_pos += n + (lf ? 1 : 0);
  if (lf && n > 0 && inicio[n - 1] == '\r') --n;
  s.assign(reinterpret_cast<const char*>(inicio), n);
  return true;
}

// All or nothing: when fewer than n bytes are left, nothing is copied and the position stays where
// it was.
bool Kv3Leitor::bytes(void* destino, std::size_t n) {
  if (m_modo == Nenhum || n > restante()) return false;
  if (n == 0) return true;  // an empty record has no storage to copy into
  std::memcpy(destino, m_bytes + m_pos, n);
  m_pos += n;
  return true;
}

bool Kv3Leitor::byte(unsigned char& b) { return bytes(&b, 1); }

// Consumes the lines up to and including the one equal to linhaFinal. Without it the whole rest
// has been passed over, so the reader is closed.
bool Kv3Leitor::pulaAte(const char* linhaFinal) {
  std::string s;
  while (linha(s))
    if (s == linhaFinal) return true;
  fecha();
  return false;
}

// Consumes the type mark before an item's value: one byte in a binary file, one digit on its own
// line in a text file. A different mark closes the reader, since the values after it would be
// taken for the wrong items. marcadores allows the "V" and "E" lines, which are looked for only in
// text files of version 25 or later.
bool Kv3Leitor::tipo(int esperado, bool marcadores) {
  if (m_modo == Nenhum) return false;
  if (m_modo == Binario) {
    unsigned char b = 0;
    if (byte(b) && b == esperado) return true;
    fecha();
    return false;
  }
  std::string s;
  if (!linha(s)) return false;
  if (marcadores && m_versao >= 25) {
    if (s == "V") {
      std::string minimo, maximo;
      // Version 25 gives only a minimum, later ones a minimum and a maximum. -1 stands for no
      // limit, so -1 and -1 skip nothing.
      const bool temMaximo = m_versao > 25;
      if (!linha(minimo) || (temMaximo && !linha(maximo))) {
        fecha();
        return false;
      }
      const Adesk::Int32 mn = inteiro(minimo), mx = temMaximo ? inteiro(maximo) : -1;
      const bool abaixo = mn != -1 && kVersaoLeitor < mn;
      const bool acima = m_versao >= 26 && mx != -1 && mx < kVersaoLeitor;
      // When kVersaoLeitor is outside the range, everything up to the kFimFaixa line is skipped;
      // either way the next line is then taken as the item's type.
      if ((abaixo || acima) && !pulaAte(kFimFaixa)) return false;
      if (!linha(s)) return false;
    } else if (s == "E") {
      std::string ignorada;
      if (!linha(ignorada) || !linha(s)) {
        fecha();
        return false;
      }
    }
  }
  if (s.size() == 1 && s[0] == '0' + esperado) return true;
  fecha();
  return false;
}

// In a text file the character is written as a decimal number, of which the low byte is kept: "65"
// gives 'A' and "-1" the byte 255.
bool Kv3Leitor::LeChar(char& c) {
  if (!tipo(1, true)) return false;
  if (m_modo == Binario) {
    unsigned char b = 0;
    if (!byte(b)) return false;
    c = static_cast<char>(b);
    return true;
  }
  std::string s;
  if (!linha(s)) return false;
  c = static_cast<char>(static_cast<unsigned char>(std::strtoll(s.c_str(), nullptr, 10) & 0xff));
  return true;
}

bool Kv3Leitor::LeInt(Adesk::Int32& i) {
  if (!tipo(2, true)) return false;
  if (m_modo == Binario) {
    unsigned char b[4];
    if (!bytes(b, 4)) return false;
    i = int32LE(b);
    return true;
  }
  std::string s;
  if (!linha(s)) return false;
  i = inteiro(s);
  return true;
}

bool Kv3Leitor::LeReal(double& d) {
  if (!tipo(3, true)) return false;
  if (m_modo == Binario) {
    unsigned char b[8];
    if (!bytes(b, 8)) return false;
    std::uint64_t u = 0;
    // From the last byte down, since the first is the lowest: 00 00 00 00 00 00 F0 3F gives 1.0.
    for (int k = 7; k >= 0; --k) u = u << 8 | b[k];
    std::memcpy(&d, &u, sizeof d);
    return true;
  }
  std::string s;
  if (!linha(s)) return false;
  d = std::strtod(s.c_str(), nullptr);
  return true;
}

bool Kv3Leitor::LeString(std::string& s) {
  if (!tipo(4, true)) return false;
  if (m_modo == Texto) return linha(s);
  unsigned char n = 0;
  if (!byte(n)) return false;
  std::string valor(n, '\0');
  if (!bytes(valor.data(), n)) {
    fecha();
    return false;
  }
  // The zero byte counted in n ends the text; without one the n bytes are the text.
  s.assign(valor.c_str(), std::strlen(valor.c_str()));
  return true;
}

// Reads a named mark and demands that exact name; another one closes the reader. Types 5 and 6
// open a block and an entity, 7 and 8 end them.
bool Kv3Leitor::nome(int tipoItem, const char* esperado) {
  if (!tipo(tipoItem, false)) return false;
  std::string s;
  if (m_modo == Texto) {
    if (!linha(s)) return false;
  } else if (tipoItem == 5 || tipoItem == 6) {
    unsigned char n = 0;
    if (!byte(n)) return false;
    s.resize(n);
    if (!bytes(s.data(), n)) {
      fecha();
      return false;
    }
    s.resize(std::strlen(s.c_str()));
  } else {
    return true;  // the binary end marks carry no text
  }
  if (s == esperado) return true;
  fecha();
  return false;
}

bool Kv3Leitor::LeBloco(const char* n) { return nome(5, n); }
bool Kv3Leitor::LeEntidade(const char* n) { return nome(6, n); }
bool Kv3Leitor::LeFimBloco() { return nome(7, "ENDBLK"); }
bool Kv3Leitor::LeFimEntidade() { return nome(8, "ENDENT"); }

// Looks at the next mark before consuming it. In a text file the '7' must stand alone on its line,
// so a value such as "70" is not taken for one; when no mark follows, the position is unchanged.
bool Kv3Leitor::FimBlocoSegue() {
  if (m_modo == Nenhum || m_pos >= m_tamanho) return false;
  const bool segue = m_modo == Binario
                         ? m_bytes[m_pos] == 7
                         : m_bytes[m_pos] == '7' && m_pos + 1 < m_tamanho &&
                               (m_bytes[m_pos + 1] == '\n' || m_bytes[m_pos + 1] == '\r');
  return segue && LeFimBloco();
}

// Passes over the fields of a text entity that are not needed, its end mark included, so
// LeFimEntidade must not be called after it. A binary file has no such line to search for.
bool Kv3Leitor::PulaFimEntidade() {
  if (m_modo != Texto) return false;
  return pulaAte("ENDENT");
}

int Kv3Leitor::ValorCaractere(char c) {
  // strchr would find the terminator for '\0' and give 64, which does not fit in six bits.
  if (c == '\0') return 0;
  const char* p = std::strchr(kAlfabeto, c);
  return p ? static_cast<int>(p - kAlfabeto) : 0;
}

void Kv3Leitor::DecodificaLinha(const std::string& linha, std::vector<unsigned char>& dados,
                                std::size_t tamanho) {
  // Four characters make three bytes, the first character in the lowest six bits: "BAAA" gives 1,
  // 0, 0 and "ABAA" gives 64, 0, 0. A group cut short is filled with zeros, and tamanho stops the
  // output before the padding.
  for (std::size_t g = 0; g < linha.size() && dados.size() < tamanho; g += 4) {
    Adesk::UInt32 bits = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = g + k < linha.size() ? linha[g + k] : '\0';
      bits |= static_cast<Adesk::UInt32>(ValorCaractere(c)) << (6 * k);
    }
    for (int k = 0; k < 3 && dados.size() < tamanho; ++k)
      dados.push_back(static_cast<unsigned char>(bits >> (8 * k)));
  }
}

bool Kv3Leitor::LePerfil(std::vector<unsigned char>& dados) {
  if (!tipo(9, false)) return false;
  dados.clear();
  if (m_modo == Binario) {
    unsigned char b[4];
    if (!bytes(b, 4)) return false;
    const Adesk::Int32 n = int32LE(b);
    if (n < 0 || static_cast<std::size_t>(n) > restante()) {
      fecha();
      return false;
    }
    dados.resize(static_cast<std::size_t>(n));
    return bytes(dados.data(), dados.size());
  }
  std::string cabecalho;
  if (!linha(cabecalho)) return false;
  long long tamanho = 0, linhas = 0;
  if (!valorChave(cabecalho, "S=", tamanho)) return true;
  // Each data line takes at least its line end, each byte more than one character; the size
  // is checked before the line count is worked out from it (a huge one would overflow).
  const bool semLinhas = !valorChave(cabecalho, "L=", linhas);
  if (tamanho < 0 || static_cast<unsigned long long>(tamanho) > restante()) {
    fecha();
    return false;
  }
  // Without "L=" the lines are taken to hold 60 bytes each, rounded up: 130 bytes give 3 lines.
  if (semLinhas) linhas = (tamanho + 59) / 60;
  if (linhas < 0 || static_cast<unsigned long long>(linhas) > restante()) {
    fecha();
    return false;
  }
  for (long long k = 0; k < linhas; ++k) {
    std::string s;
    if (!linha(s)) {
      fecha();
      return false;
    }
    DecodificaLinha(s, dados, static_cast<std::size_t>(tamanho));
  }
  // dados may be shorter than tamanho when the lines held less; secao() checks the length before
  // using it.
  return true;
}

// ---- the model ---------------------------------------------------------------------------

namespace {

// A count of items still to come: never below 0 nor more than the bytes left could hold.
bool contagem(Kv3Leitor& r, Adesk::Int32 n) {
  return r.aberto() && n >= 0 && static_cast<std::size_t>(n) <= r.restante();
}

bool ints(Kv3Leitor& r, int n) {
  Adesk::Int32 i = 0;
  for (int k = 0; k < n; ++k)
    if (!r.LeInt(i)) return false;
  return true;
}

bool reais(Kv3Leitor& r, int n) {
  double d = 0;
  for (int k = 0; k < n; ++k)
    if (!r.LeReal(d)) return false;
  return true;
}

// The entity that precedes every entity of the Layers, Pontos and Linhas blocks.
bool entidade(Kv3Leitor& r) {
  Adesk::Int32 versao = 0;
  char c = 0;
  if (!r.LeEntidade("Entidade") || !r.LeInt(versao) || !ints(r, 2)) return false;
  if (!r.LeChar(c) || !r.LeChar(c) || !r.LeChar(c)) return false;
  if (versao >= 2 && !ints(r, 1)) return false;
  return r.LeFimEntidade();
}

// The block's opening: its name, an integer and the count of its entities.
bool abreBloco(Kv3Leitor& r, const char* nome, Adesk::Int32& n) {
  return r.LeBloco(nome) && ints(r, 1) && r.LeInt(n) && contagem(r, n);
}

bool leDados(Kv3Leitor& r, Kv3Modelo& m, double& fator) {
  Adesk::Int32 v = 0, n = 0;
  if (!r.LeBloco("Dados") || !r.LeInt(v)) return false;
  // Set before the next read, because tipo() decides by the file's version whether "V" and "E"
  // lines may precede an item.
  r.setVersaoArquivo(v);
  if (!ints(r, 3) || !r.LeInt(n) || !contagem(r, n) || !ints(r, n) || !ints(r, n)) return false;
  fator = 1.0;
  if (v >= 6) {
    std::string s;
    if (!r.LeInt(m.unidades) || !ints(r, 1) || !r.LeString(s) || !r.LeString(s) || !reais(r, 1))
      return false;
    // Coordinates are multiplied by this: 2.5 becomes 2500 with unit 0 and 25 with unit 1. Files
    // before version 6 give no unit and keep 1.
    fator = m.unidades == 0 ? 1000.0 : m.unidades == 1 ? 10.0 : 1.0;
  }
  if (v >= 10 && !ints(r, 1)) return false;
  return r.LeFimBloco();
}

bool leCamadas(Kv3Leitor& r, Kv3Modelo& m) {
  Adesk::Int32 n = 0;
  if (!abreBloco(r, "Layers", n)) return false;
  for (Adesk::Int32 k = 0; k < n; ++k) {
    std::string nome;
    if (!entidade(r) || !r.LeEntidade("Layer") || !ints(r, 5) || !r.LeString(nome) ||
        !r.LeFimEntidade())
      return false;
    if (nome.size() > 63) nome.resize(63);
    m.camadas.push_back(nome);
  }
  return r.LeFimBloco();
}

bool lePontos(Kv3Leitor& r, Kv3Modelo& m, double fator) {
  Adesk::Int32 n = 0;
  if (!abreBloco(r, "Pontos", n)) return false;
  for (Adesk::Int32 k = 0; k < n; ++k) {
    Adesk::Int32 versao = 0, pares = 0;
    double p[3] = {0, 0, 0};
    if (!entidade(r) || !r.LeEntidade("Ponto") || !r.LeInt(versao) || !r.LeReal(p[0]) ||
        !r.LeReal(p[1]) || !r.LeReal(p[2]) || !r.LeInt(pares) || !contagem(r, pares) ||
        !reais(r, 2 * pares))
      return false;
    if (r.modo() == Kv3Leitor::Texto) {
      if (!r.PulaFimEntidade()) return false;
    } else {
      // A binary entity has no end line to skip to, so its trailing integers are counted by
      // version: version 4 has 6 + 1 + 2 = 9.
      const int extras = (versao >= 2 ? 6 : 0) + (versao >= 3 ? 1 : 0) + (versao >= 4 ? 2 : 0);
      if (!ints(r, extras) || !r.LeFimEntidade()) return false;
    }
    // The three arrays grow together, in file order, since lines refer to points by this index.
    m.x.push_back(p[0] * fator);
    m.y.push_back(p[1] * fator);
    m.z.push_back(p[2] * fator);
  }
  // Files close the block of points with its end mark; one that goes straight on to the
  // lines is read too.
  r.FimBlocoSegue();
  return r.aberto();
}

// The section of a profile record: its designation and, with one, its quarter turns.
void secao(const std::vector<unsigned char>& perfil, Kv3Linha& l) {
  if (perfil.size() < Kv3Leitor::kPerfilMinimo) return;
  // The text takes bytes 80 to 127 and the quarter turns 128 to 131, so kPerfilMinimo has to be at
  // least 132 and designacao needs room for 49 characters.
  std::size_t n = 0;
  while (n < 48 && perfil[80 + n] != 0) ++n;
  std::memcpy(l.designacao, perfil.data() + 80, n);
  l.designacao[n] = '\0';
  if (n > 0) l.quartos = int32LE(perfil.data() + 128);
}

// The fields depend on the entity's own version, not the file's, and each test stands where its
// fields lie in the file; moving one puts later reads out of step. Only the first profile gives
// the section, and later ones go to outro just to be passed over.
bool leLinha(Kv3Leitor& r, Kv3Modelo& m) {
  Adesk::Int32 versao = 0, i = 0, j = 0, codigo = 0, k = 0;
  std::string s;
  if (!entidade(r) || !r.LeEntidade("Linha") || !r.LeInt(versao) || !r.LeInt(i) || !r.LeInt(j) ||
      !r.LeInt(codigo) || !ints(r, 1) || !reais(r, 3) || !r.LeString(s))
    return false;
  if (versao <= 6) {
    if (!r.LeInt(k) || !contagem(r, k) || !reais(r, k) || !reais(r, 6) || !ints(r, 2) ||
        !r.LeString(s))
      return false;
  }
  if (versao >= 8 && versao <= 20 && (!r.LeEntidade("Perfil") || !r.LeFimEntidade())) return false;
  if (versao >= 11 && !reais(r, 4)) return false;
  if (versao >= 12 && !ints(r, 1)) return false;
  if (versao >= 13 && (!ints(r, 1) || !reais(r, 2))) return false;
  if (versao == 25 && !reais(r, 4)) return false;
  if (versao >= 14 && !reais(r, 2)) return false;
  if (versao >= 16 && !ints(r, 2)) return false;
  std::vector<unsigned char> primeiro, outro;
  bool temPerfil = false;
  if (versao >= 17) {
    if (!r.LePerfil(primeiro)) return false;
    temPerfil = true;
  }
  if (r.modo() == Kv3Leitor::Texto) {
    if (!r.PulaFimEntidade()) return false;
  } else {
    if (versao >= 22) {
      Adesk::Int32 c = 0;
      if (!r.LeInt(c) || !contagem(r, c)) return false;
      for (Adesk::Int32 n = 0; n < c; ++n) {
        if (!ints(r, 1) || !r.LePerfil(temPerfil ? outro : primeiro)) return false;
        temPerfil = true;
      }
    }
    if (versao >= 23 && !ints(r, 2)) return false;
    if (versao >= 24) {
      if (!r.LeInt(k)) return false;
      if (k > 0 && !r.LePerfil(temPerfil ? outro : primeiro)) return false;
    }
    if (!r.LeFimEntidade()) return false;
  }
  const auto pontosN = static_cast<Adesk::Int32>(m.x.size());
  // Indices count from 0. A line that points outside the table is treated as a failed read, which
  // ends the block.
  if (i < 0 || j < 0 || i >= pontosN || j >= pontosN) return false;
  Kv3Linha l{};
  const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
  l.inicio[0] = m.x[a], l.inicio[1] = m.y[a], l.inicio[2] = m.z[a];
  l.fim[0] = m.x[b], l.fim[1] = m.y[b], l.fim[2] = m.z[b];
  l.codigo = codigo;
  secao(primeiro, l);
  m.linhas.push_back(l);
  return true;
}

}  // namespace

void Kv3Modelo::Limpa() {
  unidades = 2;
  x.clear();
  y.clear();
  z.clear();
  camadas.clear();
  linhas.clear();
  incompleto = false;
}

// Reads the blocks in their fixed order: data, layers from version 2, points, then lines. What was
// read before a failure is kept. incompleto is set only when a line fails, so a stop in an earlier
// block shows as no lines with incompleto false.
void Kv3Modelo::Le(const unsigned char* bytes, std::size_t tamanho) {
  Limpa();
  Kv3Leitor r(bytes, tamanho);
  double fator = 1.0;
  if (!leDados(r, *this, fator)) return;
  if (r.versaoArquivo() >= 2 && !leCamadas(r, *this)) return;
  // A damaged block of points leaves no lines: none could be placed.
  if (!lePontos(r, *this, fator)) return;
  Adesk::Int32 n = 0;
  if (!abreBloco(r, "Linhas", n)) return;
  for (Adesk::Int32 k = 0; k < n; ++k) {
    if (!leLinha(r, *this)) {
      incompleto = true;
      return;
    }
  }
  r.LeFimBloco();
}
