/*
 * Reads model text, cut into lines by StrapLinhas, into nodes, bars and section names, and looks
 * section sizes up in a profile table. Both model readers walk the lines with a single index
 * through two leading blocks, the properties and then the bars; each block must be consumed
 * exactly, since the next one is found only by where the last one ended. Fields are split at
 * commas and semicolons, and a missing field reads as empty text or 0. StrapModelo2D resolves each
 * bar's section while reading, whereas StrapModelo3D keeps the text of the field.
 */
#include "zovozad18/import/KvStrapLeitor.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <unordered_set>

#include "win/Codepage.h"

namespace {

bool separador(wchar_t c) { return c == L',' || c == L';'; }

bool comecaComSeparador(const std::wstring& l) { return !l.empty() && separador(l[0]); }

bool contem(std::wstring_view texto, std::wstring_view parte) {
  return texto.find(parte) != std::wstring_view::npos;
}

wchar_t maiuscula(wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; }

std::wstring maiusculas(std::wstring_view t) {
  std::wstring out(t);
  for (wchar_t& c : out) c = maiuscula(c);
  return out;
}

// Words at blanks: a run of blanks gives no empty word, but the text after the last blank is
// always a word, even when empty.
std::vector<std::wstring> palavras(std::wstring_view texto) {
  std::vector<std::wstring> out;
  std::size_t inicio = 0;
  for (std::size_t p = 0; p < texto.size(); ++p) {
    if (texto[p] != L' ') continue;
    if (p > inicio) out.emplace_back(texto.substr(inicio, p - inicio));
    inicio = p + 1;
  }
  // At least one word results, even from empty text, so callers may take element 0 unchecked.
  out.emplace_back(texto.substr(inicio));
  return out;
}

// A shared empty string stands in for a missing column, so short lines need no length check at
// each read.
const std::wstring& campo(const std::vector<std::wstring>& campos, std::size_t i) {
  static const std::wstring vazio;
  return i < campos.size() ? campos[i] : vazio;
}

// The last field of a property line, as the plane reader takes the names.
std::wstring ultimoCampo(const std::wstring& linha) {
  std::vector<std::wstring> c = StrapCampos(linha);
  return c.empty() ? std::wstring() : c.back();
}

// The wide text of code page 1252 bytes: every byte has its character.
std::wstring ansi(const char* bytes, std::size_t n) {
  if (n == 0) return std::wstring();
  std::wstring out(n, L'\0');
  const int m =
      MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(n), out.data(), static_cast<int>(n));
  out.resize(m > 0 ? static_cast<std::size_t>(m) : 0);
  return out;
}

}  // namespace

std::vector<std::wstring> StrapLinhas(const std::string& bytes) {
  std::vector<std::wstring> out;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    std::size_t fim = bytes.find('\n', inicio);
    if (fim == std::string::npos) fim = bytes.size();
    std::size_t corte = fim;
    while (corte > inicio && bytes[corte - 1] == '\r') --corte;
    out.push_back(ansi(bytes.data() + inicio, corte - inicio));
    inicio = fim + 1;
  }
  return out;
}

std::wstring_view StrapCorta(std::wstring_view linha) {
  const std::size_t p = linha.find_first_of(L"\r\n");
  return p == std::wstring_view::npos ? linha : linha.substr(0, p);
}

std::vector<std::wstring> StrapCampos(std::wstring_view linha) {
  std::vector<std::wstring> out = StrapSepara(linha, L",;", true);
  for (std::wstring& c : out) {
    if (!c.empty() && c.front() == L'"') c.erase(0, 1);
    if (!c.empty() && c.back() == L'"') c.pop_back();
  }
  return out;
}

std::vector<std::wstring> StrapSepara(std::wstring_view texto, std::wstring_view delimitadores,
                                      bool vazios) {
  std::vector<std::wstring> out;
  std::size_t inicio = 0;
  // The end of the text counts as a delimiter, which closes the last field. With vazios, "1,,5"
  // gives three fields and keeps the columns in place; without it, two.
  for (std::size_t p = 0; p <= texto.size(); ++p) {
    if (p < texto.size() && delimitadores.find(texto[p]) == std::wstring_view::npos) continue;
    if (vazios || p > inicio) out.emplace_back(texto.substr(inicio, p - inicio));
    inicio = p + 1;
  }
  return out;
}

// Finds the numeric part by hand, so that wcstod is not given forms such as hexadecimal, "inf" or
// "nan". Text after the number is ignored; no digits, or a value too large for a double, give 0.
double StrapNumero(std::wstring_view texto) {
  std::size_t p = 0;
  while (p < texto.size() && (texto[p] == L' ' || texto[p] == L'\t')) ++p;
  const std::size_t inicio = p;
  if (p < texto.size() && (texto[p] == L'+' || texto[p] == L'-')) ++p;
  int digitos = 0;
  while (p < texto.size() && texto[p] >= L'0' && texto[p] <= L'9') ++p, ++digitos;
  if (p < texto.size() && texto[p] == L'.') {
    ++p;
    while (p < texto.size() && texto[p] >= L'0' && texto[p] <= L'9') ++p, ++digitos;
  }
  if (digitos == 0) return 0;
  if (p < texto.size() && (texto[p] == L'e' || texto[p] == L'E')) {
    std::size_t q = p + 1;
    if (q < texto.size() && (texto[q] == L'+' || texto[q] == L'-')) ++q;
    if (q < texto.size() && texto[q] >= L'0' && texto[q] <= L'9') {
      while (q < texto.size() && texto[q] >= L'0' && texto[q] <= L'9') ++q;
      p = q;
    }
  }
  const std::wstring numero(texto.substr(inicio, p - inicio));
  const double v = std::wcstod(numero.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

int StrapInteiro(std::wstring_view texto) {
  std::size_t p = 0;
  while (p < texto.size() && (texto[p] == L' ' || texto[p] == L'\t')) ++p;
  bool negativo = false;
  if (p < texto.size() && (texto[p] == L'+' || texto[p] == L'-')) negativo = texto[p++] == L'-';
  long long v = 0;
  while (p < texto.size() && texto[p] >= L'0' && texto[p] <= L'9') {
    v = v * 10 + (texto[p++] - L'0');
    // Held at INT_MAX after each digit, so a long run of digits cannot overflow v; the lowest
    // result is -INT_MAX.
    if (v > INT_MAX) v = INT_MAX;
  }
  return static_cast<int>(negativo ? -v : v);
}

void StrapNosIniciais::Le(const std::vector<std::wstring>& linhas) {
  valido = false;
  espacial = false;
  nos.clear();
  if (linhas.empty() || StrapSepara(StrapCorta(linhas[0]), L",;", true).size() != 4) return;
  valido = true;
  std::unordered_set<int> vistos;
  for (const std::wstring& l : linhas) {
    const std::wstring_view linha = StrapCorta(l);
    if (linha.empty()) break;
    const std::vector<std::wstring> c = StrapSepara(linha, L",;", true);
    StrapNo no;
    no.numero = StrapInteiro(campo(c, 0));
    no.x = StrapNumero(campo(c, 1));
    // The third coordinate becomes y and the second z: "7,1,2,3" gives x 1, y 3, z 2.
    no.y = StrapNumero(campo(c, 3));
    no.z = StrapNumero(campo(c, 2));
    if (vistos.insert(no.numero).second) nos.push_back(no);
  }
  bool dx = false, dy = false, dz = false;
  for (const StrapNo& n : nos) {
    // Each axis is compared with the first node. All three must vary by more than 0.01, so a model
    // in a plane parallel to two axes does not count as spatial.
    dx = dx || std::fabs(n.x - nos[0].x) > 0.01;
    dy = dy || std::fabs(n.y - nos[0].y) > 0.01;
    dz = dz || std::fabs(n.z - nos[0].z) > 0.01;
  }
  espacial = dx && dy && dz;
}

// colunaX and colunaY count the coordinates from 0. With 0, 2 and a factor of 1000, "5,1.2,0,3"
// gives x 1200 and y 3000. Empty fields are dropped here, so they shift the ones that follow.
StrapNo StrapLeNo(std::wstring_view linha, int colunaX, int colunaY, int fator) {
  const std::vector<std::wstring> c = StrapSepara(linha, L",;", false);
  StrapNo no;
  no.numero = StrapInteiro(campo(c, 0));
  for (int k = 1; k <= 3; ++k) {
    const double v = StrapNumero(campo(c, static_cast<std::size_t>(k))) * fator;
    if (k - 1 == colunaX) no.x = v;
    if (k - 1 == colunaY) no.y = v;
  }
  return no;
}

void StrapModelo2D::Le(const std::vector<std::wstring>& linhas, int versao, int colunaX,
                       int colunaY, int fator) {
  falha = Nenhuma;
  nos.clear();
  propriedades.clear();
  barras.clear();
  std::size_t i = 0;
  const std::size_t n = linhas.size();
  // The node table, up to a line shorter than 3 characters.
  for (;; ++i) {
    if (i >= n) {
      // Running out of lines is a failure in each block before the bars, and inside a LOCAL block,
      // but it ends the bar list normally. What was read so far stays in the vectors.
      falha = SemNos;
      return;
    }
    if (linhas[i].size() < 3) break;
    nos.push_back(StrapLeNo(linhas[i], colunaX, colunaY, fator));
  }
  // The block after it, up to and including its short line.
  for (++i;; ++i) {
    if (i >= n) {
      falha = SemBarras;
      return;
    }
    if (linhas[i].size() < 3) break;
  }
  // The property table.
  int contador = 0, outras = 0;
  for (++i;; ++i) {
    if (i >= n) {
      falha = SemBarras;
      return;
    }
    const std::wstring& l = linhas[i];
    if (l.size() < 3) break;
    if (versao == 90) {
      const bool marcada = l[0] == L',' || contem(l, L"Angulo");
      // In version 90 a name is due at every sixth counted line; lines that begin with a comma or
      // mention Angulo do not add to the count.
      if (!marcada) ++contador;
      if (contador % 6 == 0) propriedades.push_back(ultimoCampo(l));
    } else if (l[0] != L',') {
      // In other versions the second line of each pair holds the name, again without counting
      // lines that begin with a comma.
      if (++outras % 2 == 0) propriedades.push_back(ultimoCampo(l));
    }
  }
  // The bars, up to the end, a short line or a line that begins with a separator.
  std::vector<std::wstring> campos;
  for (++i; i < n; ++i) {
    const std::wstring* l = &linhas[i];
    if (l->size() < 3 || comecaComSeparador(*l)) break;
    campos = StrapCampos(*l);
    if (maiusculas(campo(campos, 1)) == L"LOCAL") {
      // The local axes' lines up to one of at most 3 characters; the next line is the bar.
      for (++i;; ++i) {
        if (i >= n) {
          falha = SemBarras;
          return;
        }
        if (linhas[i].size() <= 3) break;
      }
      if (++i >= n) {
        falha = SemBarras;
        return;
      }
      l = &linhas[i];
    }
    // campos still holds the line this pass began with; after a LOCAL block l points to another
    // one, which is why the fields are split again below.
    if (contem(*l, L"DUMMY") || campo(campos, 0).empty()) continue;
    campos = StrapCampos(*l);
    StrapBarra b;
    b.inicio = StrapInteiro(campo(campos, 1));
    b.fim = StrapInteiro(campo(campos, 2));
    const int p = StrapInteiro(campo(campos, 8));
    // Property numbers count from 1. Testing p >= 1 first keeps a negative number from turning
    // into a huge unsigned one; a bar with number 0 or past the table is kept without a section.
    b.comSecao = p >= 1 && static_cast<std::size_t>(p) <= propriedades.size();
    if (b.comSecao) b.secao = propriedades[static_cast<std::size_t>(p) - 1];
    barras.push_back(std::move(b));
  }
}

StrapBusca StrapDescricao2D(const std::vector<std::wstring>& tabela, const std::wstring& nome,
                            std::wstring& cabecalho, std::wstring& tamanho,
                            std::wstring& descricao) {
  // The first word names the series and the others are joined: "W 360 x 32" gives "#W" and
  // "360x32".
  const std::vector<std::wstring> p = palavras(nome);
  cabecalho = L"#" + p[0];
  tamanho.clear();
  for (std::size_t k = 1; k < p.size(); ++k) tamanho += p[k];
  descricao.clear();
  std::size_t i = 0;
  while (i < tabela.size() && !contem(tabela[i], cabecalho)) ++i;
  if (i >= tabela.size()) return StrapSemSerie;
  for (++i; i < tabela.size(); ++i) {
    const std::wstring& l = tabela[i];
    if (l == L"END") return StrapSemTamanho;
    // The substring test is a quick filter; the first word must match whole, so "200" does not
    // take the line of "2000".
    if (!contem(l, tamanho) || palavras(l)[0] != tamanho) continue;
    descricao = cabecalho;
    for (std::size_t k = i; k < tabela.size() && k <= i + 6; ++k) descricao += tabela[k];
    return StrapEncontrado;
  }
  return StrapSemTamanho;
}

void StrapModelo3D::Le(const std::vector<std::wstring>& linhas) {
  versao = 0;
  descricoes.clear();
  barras.clear();
  std::size_t i = 0;
  const std::size_t n = linhas.size();
  // Two blocks, each up to and including its first empty line.
  for (int bloco = 0; bloco < 2; ++bloco) {
    while (i < n && !StrapCorta(linhas[i]).empty()) ++i;
    ++i;
  }
  // The property table's lines that are not comments.
  std::vector<std::wstring> tabela;
  for (; i < n; ++i) {
    const std::wstring l(StrapCorta(linhas[i]));
    if (l.empty()) break;
    if (!comecaComSeparador(l)) tabela.push_back(l);
  }
  // A record is six lines long when its first line mentions PROPERTY or PROPRIEDADE, with the
  // description on the sixth, and two lines long otherwise. The comment lines had to go first, or
  // these steps would lose their place.
  for (std::size_t k = 0; k < tabela.size();) {
    const std::wstring cima = maiusculas(tabela[k]);
    if (contem(cima, L"PROPERTY") || contem(cima, L"PROPRIEDADE")) {
      versao = 2;
      if (k + 5 < tabela.size()) descricoes.push_back(tabela[k + 5]);
      k += 6;
      continue;
    }
    if (k + 1 < tabela.size()) {
      const std::vector<std::wstring> c = StrapSepara(tabela[k + 1], L",;", true);
      if (c.size() >= 2) {
        descricoes.push_back(c[1]);
        versao = 1;
      } else if (versao != 0) {
        descricoes.push_back(tabela[k + 1]);
      }
    }
    k += 2;
  }
  // The bars.
  for (++i; i < n; ++i) {
    std::wstring l(StrapCorta(linhas[i]));
    if (l.empty() || comecaComSeparador(l)) break;
    std::vector<std::wstring> c = StrapSepara(l, L",;", true);
    if (maiusculas(campo(c, 1)) == L"LOCAL") {
      while (++i < n && !StrapCorta(linhas[i]).empty()) {}
      if (++i >= n) break;
      l = StrapCorta(linhas[i]);
    }
    if (contem(l, L"DUMMY") || campo(c, 0).empty()) continue;
    c = StrapSepara(l, L",;", true);
    StrapBarra b;
    b.inicio = StrapInteiro(campo(c, 1));
    b.fim = StrapInteiro(campo(c, 2));
    b.secao = campo(c, 8);
    b.giro = StrapNumero(campo(c, 3));
    barras.push_back(std::move(b));
  }
}

int StrapProcuraPerfil(const std::vector<std::wstring>& tabela, const std::wstring& serie,
                       const std::wstring& tamanho, std::vector<std::wstring>& campos) {
  // Columns of the size line; the continuation lines give the six after the first.
  static constexpr std::size_t kInicio[7] = {0, 16, 27, 37, 47, 57, 67};
  static constexpr std::size_t kLargura[7] = {16, 11, 10, 10, 10, 10, 10};
  // Columns past the end of a line come out empty, so a hit gives 7 + 5 x 6 = 37 fields whatever
  // the line lengths. The pieces keep their padding blanks.
  auto colunas = [&](std::wstring_view linha, int primeira) {
    for (int k = primeira; k < 7; ++k)
      campos.emplace_back(kInicio[k] < linha.size() ? linha.substr(kInicio[k], kLargura[k])
                                                    : std::wstring_view());
  };
  const std::wstring cabecalho = L"#" + serie;
  // The blanks on both sides stop "200" from matching within "1200"; a size line therefore needs a
  // blank before its size.
  const std::wstring chave = L" " + tamanho + L" ";
  campos.clear();
  bool naSerie = false;
  for (std::size_t i = 0; i < tabela.size(); ++i) {
    const std::wstring_view l = StrapCorta(tabela[i]);
    if (!naSerie) {
      naSerie = contem(l, cabecalho);
      continue;
    }
    if (l == L"END") break;
    if (!contem(l, chave)) continue;
    // Five continuation lines, and one more line after them.
    if (i + 6 >= tabela.size()) break;
    colunas(l, 0);
    for (std::size_t k = 1; k <= 5; ++k) colunas(StrapCorta(tabela[i + k]), 1);
    return 0;
  }
  campos.clear();
  // 5 means the series was not found; 6 means it was, but the size was not or its lines were cut
  // short.
  return naSerie ? 6 : 5;
}
