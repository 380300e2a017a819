// The neutral file's title and linear-member packets. Members are added as they are read, so
// the count a header gives costs nothing until the file holds the members; a count beyond
// them ends at the end of the file.
#include "zovozad18/import/KvSDNFile.h"

#include <cstdlib>
#include <cstring>

#include "KvArquivoTarvo.h"

namespace {

// Code page 1252 above 0x7f: 0x80-0x9f differ from Latin-1 (unassigned bytes kept as they are).
constexpr wchar_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::wstring largo(const std::string& s) {
  std::wstring w;
  w.reserve(s.size());
  // The loop variable is unsigned so that c - 0x80 stays within 0 to 31; all other bytes equal
  // their Unicode value.
  for (unsigned char c : s) w += c >= 0x80 && c < 0xa0 ? k1252[c - 0x80] : static_cast<wchar_t>(c);
  return w;
}

// The first byte above 32 decides, so an indented # still marks a comment. A blank line is not a
// comment: Registro takes it as a record without tokens.
bool comentario(const std::string& linha) {
  for (unsigned char c : linha)
    if (c > 32) return c == '#';
  return false;
}

// Tokens expected in each of a member's six records, in file order; the index is the case number
// in KvSNDFLinearMember::Read, so the two change together.
constexpr int kTokensLinha[6] = {7, 5, 11, 2, 6, 12};

}  // namespace

// Keeps the pointer, not a copy, so the buffer has to outlive the reader. A null pointer reads as
// an empty file.
KvSDNLinhas::KvSDNLinhas(const unsigned char* bytes, std::size_t tamanho)
    : m_bytes(bytes), m_tamanho(bytes ? tamanho : 0) {}

bool KvSDNLinhas::Linha(std::string& linha) {
  if (m_pos >= m_tamanho) return false;
  const unsigned char* inicio = m_bytes + m_pos;
  const void* lf = std::memchr(inicio, '\n', m_tamanho - m_pos);
  // A last line without a line feed still counts. For "ab\r\n" n is 3, the position moves on by 4,
  // and dropping the carriage return leaves "ab".
  std::size_t n = lf ? static_cast<const unsigned char*>(lf) - inicio : m_tamanho - m_pos;
  m_pos += n + (lf ? 1 : 0);
  if (n > 0 && inicio[n - 1] == '\r') --n;
  linha.assign(reinterpret_cast<const char*>(inicio), n);
  return true;
}

// Searches from the start of the buffer whatever was read before, and needs the whole line to be
// equal, blanks included. On success the next read gives the line after the match.
bool KvSDNLinhas::Procura(const char* texto) {
  m_pos = 0;
  std::string linha;
  while (Linha(linha))
    if (linha == texto) return true;
  return false;
}

// Quotes group words and are not stored: "A B" C gives the tokens A B and C. Empty tokens are
// dropped, even quoted ones, and a tab does not separate.
void KvSDNLinhas::Separa(const std::string& linha, std::vector<std::string>& tokens) {
  tokens.clear();
  std::string atual;
  bool aspas = false;
  for (char c : linha) {
    if (c == '"') {
      aspas = !aspas;
      continue;
    }
    if (c == ' ' && !aspas) {
      if (!atual.empty()) tokens.push_back(atual);
      atual.clear();
      continue;
    }
    atual += c;
  }
  // A quote left open drops the token it began.
  if (!aspas && !atual.empty()) tokens.push_back(atual);
}

// On a wrong count the tokens read remain available, which KvSDNFile::Read uses to accept records
// with more than two. m_fim is set only by an attempt to read past the last line, not on reaching
// it.
bool KvSDNLinhas::Registro(int n) {
  m_tokens.clear();
  std::string linha;
  do {
    if (!Linha(linha)) {
      m_fim = true;
      return false;
    }
  } while (comentario(linha));
  Separa(linha, m_tokens);
  return m_tokens.size() == static_cast<std::size_t>(n);
}

bool KvSDNLinhas::UmToken(std::wstring& texto) {
  if (!Registro(1)) return false;
  texto = Texto(0);
  return true;
}

std::wstring KvSDNLinhas::Texto(std::size_t i) const {
  return i < m_tokens.size() ? largo(m_tokens[i]) : std::wstring();
}

Adesk::Int32 KvSDNLinhas::Inteiro(std::size_t i) const {
  if (i >= m_tokens.size()) return 0;
  const long long v = std::strtoll(m_tokens[i].c_str(), nullptr, 10);
  // Values outside 32 bits are held at the nearest limit, so 3000000000 becomes 2147483647 instead
  // of wrapping.
  if (v > 0x7fffffffLL) return 0x7fffffff;
  if (v < -0x7fffffffLL - 1) return -0x7fffffff - 1;
  return static_cast<Adesk::Int32>(v);
}

double KvSDNLinhas::Real(std::size_t i) const {
  return i < m_tokens.size() ? kvtarvo::NumeroInicial(m_tokens[i].c_str()) : 0.0;
}

KvSNDFLinearMember::~KvSNDFLinearMember() = default;

// Stops at the first record with another token count and answers 0; the fields of the earlier
// records are then already set, so the caller discards the member.
int KvSNDFLinearMember::Read(KvSDNLinhas& a) {
  for (int linha = 0; linha < 6; ++linha) {
    if (!a.Registro(kTokensLinha[linha])) return 0;
    switch (linha) {
      case 0:
        for (int i = 0; i < 4; ++i) numeros[i] = a.Inteiro(i);
        textos[0] = a.Texto(4);
        textos[1] = a.Texto(5);
        numero = a.Inteiro(6);
        break;
      case 1:
        secao = a.Texto(0);
        material = a.Texto(1);
        rotacao = a.Real(2);
        espelhos[0] = a.Inteiro(3);
        espelhos[1] = a.Inteiro(4);
        break;
      case 2:
        for (int i = 0; i < 3; ++i) {
          referencia[i] = a.Real(i);
          inicio[i] = a.Real(3 + i);
          fim[i] = a.Real(6 + i);
        }
        afastamentos[0] = a.Real(9);
        afastamentos[1] = a.Real(10);
        break;
      case 3:
        reais[0] = a.Real(0);
        reais[1] = a.Real(1);
        break;
      case 4:
        for (int i = 0; i < 3; ++i) {
          excentricidadeInicio[i] = a.Real(i);
          excentricidadeFim[i] = a.Real(3 + i);
        }
        break;
      default: {
        // Shifted as unsigned: the sum wraps as the 32-bit field would.
        Adesk::UInt32 bits = 0;
        // Token i is moved to bit i: ones at tokens 0 and 3 give 1 + 8 = 9. The values are added,
        // not masked, so a 2 at token 0 counts as bit 1.
        for (int i = 0; i < 12; ++i) bits += static_cast<Adesk::UInt32>(a.Inteiro(i)) << i;
        liberacoes = static_cast<Adesk::Int32>(bits);
        break;
      }
    }
  }
  return 1;
}

KvSDNFile::~KvSDNFile() = default;

// Needed when one object reads a second file: UmToken leaves its target alone on a wrong count,
// and old members would otherwise precede the new ones.
void KvSDNFile::limpa() {
  for (std::wstring& t : titulos) t.clear();
  numeroLinha6 = 0;
  textoLinha6.clear();
  textoLinha7.clear();
  unidade.clear();
  membros.clear();
}

int KvSDNFile::Read(const unsigned char* bytes, std::size_t tamanho) {
  limpa();
  KvSDNLinhas a(bytes, tamanho);
  // To be asked right after a failed read: it tells a file that ended early from a record of the
  // wrong shape.
  auto falha = [&a] { return a.fimDoArquivo() ? FimDoArquivo : Formato; };
  if (!a.Procura("Packet 00")) return Formato;
  for (std::wstring& t : titulos) {
    // The answer is ignored on purpose of the loop's own test: a title record without exactly one
    // token leaves that title empty, and only the end of the file stops the reading.
    a.UmToken(t);
    if (a.fimDoArquivo()) return FimDoArquivo;
  }
  std::string ignorada;
  // Takes one raw line, so a comment here is used up as this line and not skipped as Registro
  // would do.
  if (!a.Linha(ignorada)) return FimDoArquivo;
  a.Registro(2);
  if (a.tokens().size() < 2) return falha();
  numeroLinha6 = a.Inteiro(0);
  textoLinha6 = a.Texto(1);
  a.UmToken(textoLinha7);
  std::wstring oitava;
  a.UmToken(oitava);
  if (a.fimDoArquivo()) return FimDoArquivo;

  // The search starts again from the top, so this packet may stand before or after the title
  // packet.
  if (!a.Procura("Packet 10")) return Formato;
  a.Registro(2);
  if (a.tokens().size() < 2) return falha();
  unidade = a.Texto(0);
  const Adesk::Int32 n = a.Inteiro(1);
  if (n < 0) return Formato;
  for (Adesk::Int32 k = 0; k < n; ++k) {
    KvSNDFLinearMember m;
    // Members read before the failure stay in membros, so only the returned status tells whether
    // the list is complete.
    if (!m.Read(a)) return falha();
    membros.push_back(std::move(m));
  }
  return Lido;
}
