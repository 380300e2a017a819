/*
 * Turns two SAP text forms into joints, bars and sections. The block form is read by
 * SapTextoModelo::Le, which finds header lines such as JOINT and reads rows up to an empty line;
 * the tabular form is read by CSapV8Model::Le, which finds TABLE titles and picks fields by name.
 * Both cut the text into views first, so the text must outlive the reading, and both reset the
 * model before filling it. Scaling and the choice of profile type are separate steps for the
 * caller to run after reading, and MiscSapV8 needs the type already set.
 */
#include "zovozad18/import/SapLeitor.h"

#include <cwchar>
#include <string_view>
#include <unordered_map>

namespace {

using Linhas = std::vector<std::wstring_view>;

// The lines of a text without their ends (LF, CR LF or a lone CR).
Linhas separaLinhas(const std::wstring& texto) {
  // The views point into texto and own nothing, so the string must stay alive and unchanged while
  // they are in use.
  Linhas out;
  std::size_t inicio = 0;
  const std::size_t n = texto.size();
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t c = texto[i];
    if (c != L'\n' && c != L'\r') continue;
    out.emplace_back(texto.data() + inicio, i - inicio);
    // CR LF counts as one end. Without this skip an empty line would follow each row, and
    // fimDoBloco would close a block after its first row.
    if (c == L'\r' && i + 1 < n && texto[i + 1] == L'\n') ++i;
    inicio = i + 1;
  }
  // Keeps a last line that has no end. A text finishing with a line end gets no extra empty line
  // here.
  if (inicio < n) out.emplace_back(texto.data() + inicio, n - inicio);
  return out;
}

// Compares whole lines, so searching "FRAME" does not stop at "FRAME SECTION". An absent line
// gives linhas.size(), which callers test as "not found".
std::size_t procura(const Linhas& linhas, std::wstring_view linha, std::size_t de) {
  for (std::size_t i = de; i < linhas.size(); ++i)
    if (linhas[i] == linha) return i;
  return linhas.size();
}

bool contem(std::wstring_view linha, const wchar_t* texto) {
  return linha.find(texto) != std::wstring_view::npos;
}

double numero(std::wstring_view texto) {
  // A view has no terminator, and wcstod needs one, hence the copy. Parsing stops at the first
  // character that does not fit, and text with no number gives 0.
  const std::wstring t(texto);
  return std::wcstod(t.c_str(), nullptr);
}

// Stops at the first non-digit after the number: "12,15" gives 12, which LeBarraSap uses to take
// the first node of a pair.
int inteiro(std::wstring_view texto) {
  const std::wstring t(texto);
  return static_cast<int>(std::wcstol(t.c_str(), nullptr, 10));
}

// The number right after a key, 0 when the key is absent (found is then false).
double depoisDe(std::wstring_view linha, const wchar_t* chave, bool* achou = nullptr) {
  // Takes the first occurrence anywhere in the line, even inside a longer word.
  const std::size_t p = linha.find(chave);
  if (achou) *achou = p != std::wstring_view::npos;
  if (p == std::wstring_view::npos) return 0;
  return numero(linha.substr(p + std::wcslen(chave)));
}

// The blank-separated words, runs of blanks giving no empty word.
std::vector<std::wstring_view> palavras(std::wstring_view linha) {
  std::vector<std::wstring_view> out;
  std::size_t i = 0;
  // Only the space separates words; a tab stays inside its word.
  while (i < linha.size()) {
    while (i < linha.size() && linha[i] == L' ') ++i;
    const std::size_t inicio = i;
    while (i < linha.size() && linha[i] != L' ') ++i;
    if (i > inicio) out.push_back(linha.substr(inicio, i - inicio));
  }
  return out;
}

// The text after a key (its leading blank included) up to the next blank; false when absent.
bool valorChave(std::wstring_view linha, const wchar_t* chave, std::wstring& valor) {
  // The leading blank in the key keeps " T=" from matching the end of " MAT=". When the key is
  // absent, valor keeps what it held.
  const std::size_t p = linha.find(chave);
  if (p == std::wstring_view::npos) return false;
  const std::size_t inicio = p + std::wcslen(chave);
  std::size_t fim = linha.find(L' ', inicio);
  if (fim == std::wstring_view::npos) fim = linha.size();
  valor.assign(linha.substr(inicio, fim - inicio));
  return true;
}

// The rows of a block: from the line after its header to the first empty line or the end.
std::size_t fimDoBloco(const Linhas& linhas, std::size_t cabecalho) {
  // A header on the last line gives linhas.size(), so the callers' row loops run zero times.
  std::size_t i = cabecalho + 1;
  while (i < linhas.size() && !linhas[i].empty()) ++i;
  return i;
}

// A row such as "12 X=0 Y=1.5 Z=3" gives joint 12 at (0, 1.5, 3). X and Y are taken by position,
// as the second and third words, while Z is looked up by its key.
void leJunta(std::wstring_view linha, std::vector<SapJunta>& juntas) {
  if (!contem(linha, L"X=") || !contem(linha, L"Y=") || !contem(linha, L"Z=")) return;
  const auto w = palavras(linha);
  // substr(2) throws on a word shorter than two characters, so such rows are dropped first.
  if (w.size() < 3 || w[1].size() < 2 || w[2].size() < 2) return;
  juntas.push_back(
      {inteiro(w[0]), numero(w[1].substr(2)), numero(w[2].substr(2)), depoisDe(linha, L"Z=")});
}

// The rows of the JOINT block.
void LeNosSap(const Linhas& linhas, std::size_t cabecalho, std::vector<SapJunta>& juntas) {
  const std::size_t fim = fimDoBloco(linhas, cabecalho);
  for (std::size_t i = cabecalho + 1; i < fim; ++i) leJunta(linhas[i], juntas);
}

// A row lacking a name or a T= list adds no section. The material may be missing, and a missing
// SH= makes the shape "I".
void LeSecaoSap(std::wstring_view linha, std::vector<FSItem>& secoes) {
  if (!contem(linha, L"NAME=") || !contem(linha, L"T=")) return;
  FSItem s;
  std::wstring t;
  if (!valorChave(linha, L" NAME=", s.nome) || s.nome.empty()) return;
  if (!valorChave(linha, L" T=", t) || t.empty()) return;
  valorChave(linha, L" MAT=", s.material);
  if (!valorChave(linha, L" SH=", s.forma)) s.forma = L"I";
  std::wstring a;
  // temArea separates an area that was given from one that was not; AjustaSecaoSap sets the mass
  // to 0 in the second case.
  if (valorChave(linha, L" A=", a)) {
    s.temArea = true;
    s.area = std::wcstod(a.c_str(), nullptr);
  }
  std::size_t inicio = 0;
  // Cuts the list at its commas and keeps positions: "200,100,,5" gives 200, 100, 0, 5, since an
  // empty piece reads as 0.
  for (;;) {
    const std::size_t virgula = t.find(L',', inicio);
    s.dims.push_back(numero(std::wstring_view(t).substr(
        inicio, virgula == std::wstring::npos ? std::wstring::npos : virgula - inicio)));
    if (virgula == std::wstring::npos) break;
    inicio = virgula + 1;
  }
  secoes.push_back(std::move(s));
}

// A row such as "7 J=1,2 SEC=W1 ANG=90" gives bar 7 from node 1 to node 2, section W1, angle 90.
// Without a comma the second node is 0, and without ANG= the angle is 0.
void LeBarraSap(std::wstring_view linha, std::vector<SapBarraTexto>& barras) {
  if (!contem(linha, L"J=") || !contem(linha, L"SEC=")) return;
  const auto w = palavras(linha);
  // The minimum lengths match the prefixes cut below, two characters for J= and four for SEC=, as
  // substr throws past the end.
  if (w.size() < 3 || w[1].size() < 2 || w[2].size() < 4) return;
  const std::wstring_view nos = w[1].substr(2);
  const std::size_t virgula = nos.find(L',');
  SapBarraTexto b{inteiro(w[0]), inteiro(nos),
                  virgula == std::wstring_view::npos ? 0 : inteiro(nos.substr(virgula + 1)),
                  std::wstring(w[2].substr(4)), depoisDe(linha, L"ANG=")};
  barras.push_back(std::move(b));
}

}  // namespace

std::wstring TextoSap(const unsigned char* bytes, std::size_t tamanho) {
  // The code page's characters 0x80 to 0x9F; the others are the Unicode ones of their value.
  static const wchar_t k80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // One character comes out per byte, zero bytes included, so the length stays the same and no
  // terminator is needed.
  std::wstring out(tamanho, L'\0');
  for (std::size_t i = 0; i < tamanho; ++i) {
    const unsigned char b = bytes[i];
    out[i] = b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : static_cast<wchar_t>(b);
  }
  return out;
}

// Reads block after block and stops at the first one missing. The tem... flags show how far it
// got, and what was read before the stop stays in the model.
void SapTextoModelo::Le(const std::wstring& texto) {
  *this = SapTextoModelo();
  const Linhas linhas = separaLinhas(texto);
  const std::size_t n = linhas.size();
  const std::size_t system = procura(linhas, L"SYSTEM", 0);
  if (system == n) return;
  temSystem = true;
  if (system + 1 < n) {
    const std::wstring_view u = linhas[system + 1];
    if (contem(u, L"LENGTH=") && contem(u, L"FORCE=")) {
      temUnidades = true;
      auto unidade = [&](const wchar_t* chave) {
        // Both keys were found just above, so find cannot fail here. A value with no blank after
        // it runs to the end of the line.
        const std::size_t p = u.find(chave) + std::wcslen(chave);
        const std::size_t fim = u.find(L' ', p);
        return std::wstring(u.substr(p, fim == std::wstring_view::npos ? fim : fim - p));
      };
      comprimento = unidade(L"LENGTH=");
      forca = unidade(L"FORCE=");
    }
  }
  // FRAME SECTION is looked for from two lines after SYSTEM, past the units line, whereas JOINT is
  // looked for from the top of the text.
  const std::size_t posicao = system + 2 < n ? system + 2 : n;

  const std::size_t joint = procura(linhas, L"JOINT", 0);
  if (joint == n) return;
  temJuntas = true;
  LeNosSap(linhas, joint, juntas);

  const std::size_t secao = procura(linhas, L"FRAME SECTION", posicao);
  if (secao == n) return;
  temSecoes = true;
  const std::size_t fimSecoes = fimDoBloco(linhas, secao);
  for (std::size_t i = secao + 1; i < fimSecoes; ++i) LeSecaoSap(linhas[i], secoes);

  // The search starts where the sections end, so a FRAME block standing before them is not found.
  const std::size_t frame = procura(linhas, L"FRAME", fimSecoes);
  if (frame == n) return;
  temBarras = true;
  const std::size_t fimBarras = fimDoBloco(linhas, frame);
  for (std::size_t i = frame + 1; i < fimBarras; ++i) LeBarraSap(linhas[i], barras);
}

// Scales the dimensions in place, sets the mass from the area, then picks tipo and reorders dims
// to suit it. A second call on the same section would scale the dimensions again.
void AjustaSecaoSap(FSItem& s, double fator, int (*tipoBox)()) {
  std::vector<double>& d = s.dims;
  for (double& v : d) v *= fator;
  s.massa = s.temArea ? s.area * fator * fator / 127 : 0;
  // Pads with zeros so that index 3 exists even when the T= list was short.
  auto peloMenos = [&d](std::size_t n) {
    if (d.size() < n) d.resize(n, 0.0);
  };
  const std::wstring& sh = s.forma;
  if (sh == L"B") {
    s.tipo = tipoBox ? tipoBox() : 31;
    if (s.tipo == 2) {
      peloMenos(4);
      // The full value must be copied before it is halved: {200, 100, 5, 5} becomes {200, 50, 5,
      // 100}.
      d[3] = d[1];
      d[1] = d[1] / 2;
    } else if (s.tipo == 11) {
      peloMenos(4);
      d[3] = 0;
      d[1] = d[1] / 2;
    }
  } else if (sh == L"I") {
    s.tipo = 10;
  } else if (sh == L"C") {
    s.tipo = 22;
  } else if (sh == L"T") {
    s.tipo = 13;
    // A list of four loses its last value: {150, 100, 8, 6} becomes {150, 100, 8}. A shorter one
    // is padded first, so three values always remain at least.
    peloMenos(4);
    d[3] = 0;
    d.pop_back();
  } else if (sh == L"L") {
    s.tipo = 12;
  } else if (sh == L"2L") {
    s.tipo = 13;
    if (d.size() >= 4) d.erase(d.begin() + 3);
  } else if (sh == L"P") {
    // Two dimensions give type 30; any other count gives 29.
    s.tipo = d.size() == 2 ? 30 : 29;
  } else if (sh == L"R") {
    s.tipo = 26;
  } else {
    s.tipo = 10;
  }
}

// ---- the tabular export -------------------------------------------------------------------

bool ValorCampoSapV8(const std::wstring& linha, const wchar_t* nome, std::wstring& valor) {
  // Skips the name and the one character after it, then reads up to a closing quote or, unquoted,
  // up to a blank: Shape="Box/Tube" gives Box/Tube. A quoted value may hold blanks, and one with
  // no closing quote runs to the end of the line.
  const std::size_t p = linha.find(nome);
  if (p == std::wstring::npos) return false;
  std::size_t inicio = p + std::wcslen(nome) + 1;
  // A name standing at the very end would put the start one past the size, where assign throws.
  // Clamped, it yields an empty value and true.
  if (inicio > linha.size()) inicio = linha.size();
  std::size_t fim;
  if (inicio < linha.size() && linha[inicio] == L'"') {
    ++inicio;
    fim = linha.find(L'"', inicio);
  } else {
    fim = linha.find(L' ', inicio);
  }
  if (fim == std::wstring::npos) fim = linha.size();
  valor.assign(linha, inicio, fim - inicio);
  return true;
}

namespace {

std::size_t tabela(const Linhas& linhas, const wchar_t* nome) {
  // The title must match the whole line, with two blanks after the colon.
  const std::wstring cabecalho = std::wstring(L"TABLE:  \"") + nome + L"\"";
  return procura(linhas, cabecalho, 0);
}

// The row at i, with the lines it continues on ("_" at the end); i moves past them.
std::wstring linhaContinua(const Linhas& linhas, std::size_t& i, bool continua) {
  std::wstring row(linhas[i]);
  while (continua && !row.empty() && row.back() == L'_' && i + 1 < linhas.size()) {
    // The mark becomes a blank, so the fields on both sides of the join stay apart. The joined
    // text is tested again, which lets a row span several lines.
    row.back() = L' ';
    row.append(linhas[++i]);
  }
  ++i;
  return row;
}

double numeroDe(const std::wstring& t) { return std::wcstod(t.c_str(), nullptr); }

}  // namespace

// Returns 0 on success, 3 without units, 4 without joints, 5 without bars, and 6 without the
// assignment table or without sections. On failure the model keeps what was read until then.
int CSapV8Model::Le(const std::wstring& texto) {
  *this = CSapV8Model();
  const Linhas linhas = separaLinhas(texto);
  const std::size_t n = linhas.size();

  std::size_t h = tabela(linhas, L"PROGRAM CONTROL");
  // Covers both an absent table, where h equals n, and a title with no row below it.
  if (h + 1 >= n) return 3;
  if (!ValorCampoSapV8(std::wstring(linhas[h + 1]), L"CurrUnits", unidades)) return 3;

  h = tabela(linhas, L"JOINT COORDINATES");
  std::wstring a, x, y, z;
  for (std::size_t i = h + 1; h < n && i < n;) {
    const std::wstring row = linhaContinua(linhas, i, false);
    // The first line without the field ends the table; an empty line does so too.
    if (!ValorCampoSapV8(row, L"Joint", a)) break;
    if (!ValorCampoSapV8(row, L"GlobalX", x) || !ValorCampoSapV8(row, L"GlobalY", y) ||
        !ValorCampoSapV8(row, L"GlobalZ", z)) {
      // Rows without the Global fields are read from these instead. The leading blank keeps Y and
      // Z from matching inside other names.
      if (!ValorCampoSapV8(row, L" XorR", x) || !ValorCampoSapV8(row, L" Y", y) ||
          !ValorCampoSapV8(row, L" Z", z))
        break;
    }
    juntas.push_back({inteiro(a), numeroDe(x), numeroDe(y), numeroDe(z)});
  }
  if (juntas.empty()) return 4;

  // Both titles are tried, and the rows found under either are added to the same list.
  for (const wchar_t* nome : {L"CONNECTIVITY - FRAME/CABLE", L"CONNECTIVITY - FRAME"}) {
    h = tabela(linhas, nome);
    for (std::size_t i = h + 1; h < n && i < n;) {
      const std::wstring row = linhaContinua(linhas, i, false);
      if (!ValorCampoSapV8(row, L"Frame", a) || !ValorCampoSapV8(row, L"JointI", x) ||
          !ValorCampoSapV8(row, L"JointJ", y))
        break;
      barras.push_back({inteiro(a), inteiro(x), inteiro(y), std::wstring()});
    }
  }
  if (barras.empty()) return 5;

  h = tabela(linhas, L"FRAME SECTION ASSIGNMENTS");
  if (h == n) return 6;
  // Several bars may share a number; a multimap lets one assignment row reach all of them.
  std::unordered_multimap<int, std::size_t> porNumero;
  for (std::size_t k = 0; k < barras.size(); ++k) porNumero.emplace(barras[k].numero, k);
  for (std::size_t i = h + 1; i < n;) {
    const std::wstring row = linhaContinua(linhas, i, false);
    if (!ValorCampoSapV8(row, L"Frame", a) || !ValorCampoSapV8(row, L"AnalSect", x)) break;
    const auto faixa = porNumero.equal_range(inteiro(a));
    for (auto it = faixa.first; it != faixa.second; ++it) barras[it->second].secao = x;
  }

  // This order fixes the positions in dims, which MiscSapV8 reads by index. An absent field leaves
  // no gap: a row with just t3 and tw gives {t3, tw}.
  static const wchar_t* const kOpcionais[] = {L"t3", L"t2", L"tf", L"tw", L"t2b", L"tfb", L"dis"};
  for (const wchar_t* nome :
       {L"FRAME SECTION PROPERTIES 1 - GENERAL", L"FRAME SECTION PROPERTIES 01 - GENERAL"}) {
    h = tabela(linhas, nome);
    for (std::size_t i = h + 1; h < n && i < n;) {
      const std::wstring row = linhaContinua(linhas, i, true);
      CSapV8Section s;
      if (!ValorCampoSapV8(row, L"SectionName", s.nome) ||
          !ValorCampoSapV8(row, L"Shape", s.forma) || !ValorCampoSapV8(row, L"Area", a))
        break;
      s.area = numeroDe(a);
      for (const wchar_t* opcional : kOpcionais) {
        if (!ValorCampoSapV8(row, opcional, x)) continue;
        // Turns "12,5" into "12.5"; with a point as decimal mark, wcstod would otherwise stop at
        // 12.
        for (wchar_t& c : x)
          if (c == L',') c = L'.';
        s.dims.push_back(numeroDe(x));
      }
      secoes.push_back(std::move(s));
    }
  }
  if (secoes.empty()) return 6;
  return 0;
}

// Areas take the square of the factor: with f = 10, an area of 2 becomes 200 and a length of 2
// becomes 20. The unidades text is left as it was, so calling twice scales twice.
void CSapV8Model::Escala(double f) {
  for (SapJunta& j : juntas) {
    j.x *= f;
    j.y *= f;
    j.z *= f;
  }
  for (CSapV8Section& s : secoes) {
    s.area *= f * f;
    for (double& d : s.dims) d *= f;
  }
}

// tipoBox is called for "Box/Tube" alone; when it is null the type is 31. A shape not in the table
// gets 34, like "I/Wide Flange".
int TipoPerfilSapV8(const std::wstring& forma, int (*tipoBox)()) {
  static const struct {
    const wchar_t* forma;
    int tipo;
  } kTipos[] = {{L"I/Wide Flange", 34}, {L"Channel", 22}, {L"Tee", 13},         {L"Angle", 12},
                {L"Double Angle", 13},  {L"Pipe", 30},    {L"Rectangular", 26}, {L"Circle", 29}};
  if (forma == L"Box/Tube") return tipoBox ? tipoBox() : 31;
  for (const auto& t : kTipos)
    if (forma == t.forma) return t.tipo;
  return 34;
}

std::wstring MiscSapV8(const CSapV8Section& s) {
  // Missing dimensions read as 0, and those past the eighth are ignored.
  double d[8] = {};
  for (std::size_t k = 0; k < s.dims.size() && k < 8; ++k) d[k] = s.dims[k];
  const double m = s.area * 0.00785;
  // Starts uninitialised: each case must set v[0] to v[5] and v[7], while v[6] is filled after the
  // switch.
  double v[8];
  switch (s.tipo) {
    case 2:
      v[0] = d[0], v[1] = d[1], v[2] = d[3], v[3] = 2 * d[1], v[4] = v[5] = 0;
      v[7] = 0;
      break;
    case 11:
      v[0] = d[0], v[1] = d[1], v[2] = d[3], v[3] = 4 * d[3], v[4] = v[5] = 0;
      v[7] = 0;
      break;
    case 12:
      v[0] = d[0], v[1] = d[1], v[2] = d[3], v[3] = v[4] = v[5] = 0;
      v[7] = -90;
      break;
    case 13:
      // B is half of what remains beside d[4]: with d[1] = 150 and d[4] = 10 it is 70.
      v[0] = d[0], v[1] = (d[1] - d[4]) / 2, v[2] = d[3], v[3] = d[4], v[4] = v[5] = 0;
      v[7] = 0;
      break;
    case 22:
    case 31:
      v[0] = d[0], v[1] = d[1], v[2] = d[3], v[3] = v[4] = v[5] = 0;
      v[7] = 0;
      break;
    case 26:
      v[0] = d[0], v[1] = d[1], v[2] = d[0] / 10, v[3] = v[4] = v[5] = 0;
      v[7] = 0;
      break;
    case 29:
      v[0] = d[0], v[1] = v[2] = v[3] = v[4] = v[5] = 0;
      v[7] = 0;
      break;
    case 30:
      v[0] = d[0], v[1] = d[1], v[2] = v[3] = v[4] = v[5] = 0;
      v[7] = 0;
      break;
    default:
      v[0] = d[0], v[1] = d[4], v[2] = d[5], v[3] = d[1], v[4] = d[2], v[5] = d[3];
      v[7] = 0;
      break;
  }
  v[6] = m;
  // Room for the widest values a file may hold.
  wchar_t texto[4096];
  // With %f a double takes at most 317 characters (sign, 309 digits, point, 6 decimals), so eight
  // take 2536 and the labels still fit.
  std::swprintf(texto, 4096, L"H=%f B=%f T=%f D=%f A=%f E=%f P=%f ANG=%f", v[0], v[1], v[2], v[3],
                v[4], v[5], v[6], v[7]);
  return texto;
}

// Returns the middle of three parts: "KN, m, C" gives "m". With fewer than two ", " separators the
// result is empty.
std::wstring UnidadeComprimentoSapV8(const std::wstring& unidades) {
  const std::size_t a = unidades.find(L", ");
  if (a == std::wstring::npos) return std::wstring();
  const std::size_t b = unidades.find(L", ", a + 2);
  if (b == std::wstring::npos) return std::wstring();
  return unidades.substr(a + 2, b - a - 2);
}
