// Reading and writing the block library's description.
#include "Navegador18/KvBlocos.h"

#include <cstdlib>
#include <cwchar>
#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "ed/Transcript.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

bool fimDeSecao(std::wstring_view linha) {
  return linha.empty() || linha[0] == L'[' || linha[0] == L' ' || linha[0] == L'\0';
}

// The file's text: code page 1252, or UTF-8 or UTF-16 after a byte-order mark.
std::wstring texto(const std::string& bytes) {
  std::wstring out;
  if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
    const bool le = bytes[0] == '\xFF';
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const unsigned a = static_cast<unsigned char>(bytes[i]),
                     b = static_cast<unsigned char>(bytes[i + 1]);
      out.push_back(static_cast<wchar_t>(le ? (a | (b << 8)) : ((a << 8) | b)));
    }
    return out;
  }
  const bool utf8 = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  const char* dados = bytes.data() + (utf8 ? 3 : 0);
  const int tamanho = static_cast<int>(bytes.size() - (utf8 ? 3 : 0));
  if (tamanho <= 0) return out;
  if (!utf8) {
    // Through a table of the 256 bytes, by pointer: a file of megabytes in one quick pass.
    static const auto tabela = [] {
      std::vector<wchar_t> t(256);
      for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (MultiByteToWideChar(1252, 0, &c, 1, &t[static_cast<std::size_t>(b)], 1) != 1)
          t[static_cast<std::size_t>(b)] = static_cast<wchar_t>(b);
      }
      return t;
    }();
    // A piece at a time through a small buffer: the whole text is then written once, not
    // cleared first and written again.
    out.reserve(static_cast<std::size_t>(tamanho));
    const unsigned char* de = reinterpret_cast<const unsigned char*>(dados);
    const unsigned char* const fim = de + tamanho;
    wchar_t pedaco[1024];
    while (de != fim) {
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(fim - de), 1024);
      for (std::size_t i = 0; i < n; ++i) pedaco[i] = tabela.data()[de[i]];
      out.append(pedaco, n);
      de += n;
    }
    return out;
  }
  const UINT pagina = CP_UTF8;
  const int n = MultiByteToWideChar(pagina, 0, dados, tamanho, nullptr, 0);
  out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  if (n > 0) MultiByteToWideChar(pagina, 0, dados, tamanho, out.data(), n);
  return out;
}

// A section header line, found as the lines are split (its text is then in the cache; looked
// at again after the whole file, it would be fetched from memory once the file outgrows it).
struct Cabecalho {
  std::size_t hash;
  std::size_t linha;
};

bool ehCabecalho(std::wstring_view linha) { return linha.size() > 1 && linha[0] == L'['; }

// Its lines as KvLerLinha gives them (cut to the buffer), ended by CR LF, CR CR LF, LF or CR,
// and its section headers. Views into the text, which must outlive them.
std::vector<std::wstring_view> linhasDoTexto(const std::wstring& texto,
                                             std::vector<Cabecalho>& cabecalhos) {
  std::vector<std::wstring_view> linhas;
  const std::size_t max = kvLinhaDscMax - 1;
  const wchar_t* t = texto.data();
  const std::size_t n = texto.size();
  std::size_t inicio = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    const bool fim = i == n;
    if (!fim && t[i] != L'\n' && t[i] != L'\r') continue;
    if (fim && inicio == i) break;
    const std::wstring_view linha(t + inicio, std::min(i - inicio, max));
    if (ehCabecalho(linha))
      cabecalhos.push_back(Cabecalho{std::hash<std::wstring_view>()(linha), linhas.size()});
    linhas.push_back(linha);
    if (fim) break;
    if (t[i] == L'\r' && i + 2 < n && t[i + 1] == L'\r' && t[i + 2] == L'\n')
      i += 2;
    else if (t[i] == L'\r' && i + 1 < n && t[i + 1] == L'\n')
      ++i;
    inicio = i + 1;
  }
  return linhas;
}

// The file's lines, read in one pass.
struct Linhas {
  std::vector<std::wstring_view> texto;
  std::size_t proxima = 0;
  bool ler(std::wstring_view& linha) {
    if (proxima >= texto.size()) return false;
    linha = texto[proxima++];
    return true;
  }
};

// The section headers by their text, as lines of the file: open addressing over one array of
// (hash, line) slots, sized once for all the headers. Finding a group's section reads one run
// of slots and the line itself, where a node per header would cost a fetch from memory once
// thousands of groups outgrow the cache.
class Secoes {
 public:
  Secoes(const std::vector<std::wstring_view>& linhas, const std::vector<Cabecalho>& cabecalhos)
      : m_linhas(linhas) {
    std::size_t tamanho = 16;
    while (tamanho < 2 * cabecalhos.size()) tamanho *= 2;
    m_vagas.assign(tamanho, Vaga{});
    m_mascara = tamanho - 1;
    for (const Cabecalho& c : cabecalhos) {
      std::size_t v = c.hash & m_mascara;
      while (m_vagas[v].linha) v = (v + 1) & m_mascara;
      m_vagas[v] = Vaga{c.hash, c.linha + 1};
    }
  }

  // The line after the first header of that text, or 0 when the file has none.
  std::size_t depois(std::wstring_view texto) const {
    const std::size_t h = std::hash<std::wstring_view>()(texto);
    for (std::size_t v = h & m_mascara; m_vagas[v].linha; v = (v + 1) & m_mascara)
      if (m_vagas[v].hash == h && m_linhas[m_vagas[v].linha - 1] == texto) return m_vagas[v].linha;
    return 0;
  }

 private:
  struct Vaga {
    std::size_t hash = 0;
    std::size_t linha = 0;  // the header's line plus one; 0 for a free slot
  };
  const std::vector<std::wstring_view>& m_linhas;
  std::vector<Vaga> m_vagas;
  std::size_t m_mascara = 0;
};

// A text's first max characters, up to a null character as a C string would end there.
std::wstring_view corte(std::wstring_view texto, int max) {
  return texto.substr(0, std::min(texto.find(L'\0'), static_cast<std::size_t>(max)));
}

bool lerEntrada(Linhas& linhas, std::wstring_view pasta, EntradaBloco& e) {
  std::wstring_view campos[3];
  for (std::wstring_view& campo : campos)
    if (!linhas.ler(campo)) break;
  try {
    e.definir(pasta, campos[0], campos[1], campos[2]);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void lerEntradas(Linhas& linhas, GrupoBlocos* grupo, bool& ok) {
  EntradaBloco* ultima = nullptr;
  for (std::wstring_view linha; linhas.ler(linha) && !fimDeSecao(linha);) {
    auto* e = new (std::nothrow) EntradaBloco;
    if (!e || !lerEntrada(linhas, linha, *e)) {
      delete e;
      acutPrintf(L"\nMemoria insuficiente.");
      ok = false;
      return;
    }
    if (ultima)
      ultima->proxima = e;
    else
      grupo->entradas = e;
    ultima = e;
  }
}

void minusculas(const wchar_t* texto, FILE* f) {
  for (const wchar_t* c = texto; *c; ++c) fputwc(static_cast<wchar_t>(towlower(*c)), f);
  fputwc(L'\n', f);
}

}  // namespace

void EntradaBloco::definir(std::wstring_view pasta, std::wstring_view arquivo,
                           std::wstring_view descricao, std::wstring_view slide) {
  const std::wstring_view campos[4] = {corte(pasta, kvPastaMax), corte(arquivo, kvArquivoMax),
                                       corte(descricao, kvDescricaoMax), corte(slide, kvSlideMax)};
  std::wstring textos;
  textos.reserve(campos[0].size() + campos[1].size() + campos[2].size() + campos[3].size() + 4);
  unsigned short inicio[3] = {};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) inicio[i - 1] = static_cast<unsigned short>(textos.size());
    textos.append(campos[i]).push_back(L'\0');
  }
  m_textos.swap(textos);
  std::copy(inicio, inicio + 3, m_inicio);
}

bool KvLerLinha(FILE* f, wchar_t* linha, int tamanho) {
  int n = 0;
  wint_t c = WEOF;
  bool algo = false;
  while ((c = fgetwc(f)) != WEOF) {
    algo = true;
    if (c == L'\n') break;
    if (n < tamanho - 1) linha[n++] = static_cast<wchar_t>(c);
  }
  // A CR left by a file opened in binary or written with a lone CR before the LF.
  if (n > 0 && linha[n - 1] == L'\r') --n;
  linha[n] = L'\0';
  return algo;
}

void KvArquivoBlocos(wchar_t* saida, int tamanho) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  swprintf(saida, static_cast<std::size_t>(tamanho), L"%s\\SUPPORT\\BLOCKS.DSC", raiz ? raiz : L"");
}

void KvResolverCaminho(const wchar_t* caminho, wchar_t* saida, int tamanho) {
  if (caminho[0] == L'%') {
    const wchar_t* depois = std::wcschr(caminho + 1, L'%');
    const wchar_t* raiz = _wgetenv(L"RUVADID2010");
    swprintf(saida, static_cast<std::size_t>(tamanho), L"%s%s", raiz ? raiz : L"",
             depois ? depois + 1 : L"");
    return;
  }
  swprintf(saida, static_cast<std::size_t>(tamanho), L"%s", caminho);
}

GrupoBlocos* KvLerBlocos(const wchar_t* arquivo, bool& ok) {
  ok = false;
  FILE* f = _wfopen(arquivo, L"rb");
  if (!f) {
    acutPrintf(L"\nNao consigo encontrar descricao dos blocos.");
    return nullptr;
  }
  // Read once: each group's section is then found through an index of the section headers
  // rather than by reading the file again from its start.
  std::string bytes;
  char bloco[65536];
  for (std::size_t n; (n = fread(bloco, 1, sizeof bloco, f)) > 0;) bytes.append(bloco, n);
  fclose(f);
  const std::wstring inteiro = texto(bytes);
  // The bytes go before the groups are made, which then take the memory they held.
  std::string().swap(bytes);
  Linhas linhas;
  std::vector<Cabecalho> cabecalhos;
  linhas.texto = linhasDoTexto(inteiro, cabecalhos);
  const Secoes secoes(linhas.texto, cabecalhos);

  std::wstring_view linha;
  linhas.ler(linha);  // the header, whatever it holds
  GrupoBlocos* grupos = nullptr;
  GrupoBlocos* ultimo = nullptr;
  ok = true;
  while (linhas.ler(linha) && (linha.empty() || linha[0] != L'[')) {
    if (linha.empty() || linha[0] == L' ' || linha[0] == L'\0') continue;
    auto* g = new (std::nothrow) GrupoBlocos;
    if (!g) {
      acutPrintf(L"\nMemoria insufiente.");
      ok = false;
      break;
    }
    const std::wstring_view nome = corte(linha, kvGrupoNomeMax);
    std::wmemcpy(g->nome, nome.data(), nome.size());
    g->nome[nome.size()] = L'\0';
    if (ultimo)
      ultimo->proximo = g;
    else
      grupos = g;
    ultimo = g;
  }
  for (GrupoBlocos* g = grupos; ok && g; g = g->proximo) {
    wchar_t cabecalho[kvGrupoNomeMax + 3] = L"[";
    const std::size_t n = std::wcslen(g->nome);
    std::wmemcpy(cabecalho + 1, g->nome, n);
    cabecalho[n + 1] = L']';
    const std::size_t secao = secoes.depois(std::wstring_view(cabecalho, n + 2));
    if (!secao) continue;
    linhas.proxima = secao;
    lerEntradas(linhas, g, ok);
  }
  if (!ok) {
    KvLiberarBlocos(grupos);
    return nullptr;
  }
  return grupos;
}

int KvGravarBlocos(const wchar_t* arquivo, const GrupoBlocos* grupos) {
  FILE* f = _wfopen(arquivo, L"w");
  if (!f) {
    acutPrintf(L"\nNao consigo encontrar descricao dos blocos.");
    return 0;
  }
  fputws(L"[Groups]\n", f);
  for (const GrupoBlocos* g = grupos; g; g = g->proximo) fwprintf(f, L"%s\n", g->nome);
  fputws(L"\n", f);
  for (const GrupoBlocos* g = grupos; g; g = g->proximo) {
    fwprintf(f, L"[%s]\n", g->nome);
    for (const EntradaBloco* e = g->entradas; e; e = e->proxima) {
      minusculas(e->pasta(), f);
      minusculas(e->arquivo(), f);
      fwprintf(f, L"%s\n", e->descricao());
      minusculas(e->slide(), f);
    }
    fputws(L"\n", f);
  }
  fclose(f);
  return 1;
}

void KvLiberarBlocos(GrupoBlocos* grupos) {
  while (grupos) {
    GrupoBlocos* g = grupos;
    grupos = g->proximo;
    while (g->entradas) {
      EntradaBloco* e = g->entradas;
      g->entradas = e->proxima;
      delete e;
    }
    delete g;
  }
}

int KvContarGrupos(const GrupoBlocos* grupos) {
  int n = 0;
  for (; grupos; grupos = grupos->proximo) ++n;
  return n;
}

GrupoBlocos* KvGrupoNaPosicao(GrupoBlocos* grupos, int posicao) {
  for (int i = 0; grupos && i < posicao; ++i) grupos = grupos->proximo;
  return posicao < 0 ? nullptr : grupos;
}

EntradaBloco* KvEntradaNaPosicao(GrupoBlocos* grupo, int posicao) {
  if (!grupo || posicao < 0) return nullptr;
  EntradaBloco* e = grupo->entradas;
  for (int i = 0; e && i < posicao; ++i) e = e->proxima;
  return e;
}

void KvAdicionarEntrada(GrupoBlocos* grupo, EntradaBloco* entrada) {
  entrada->proxima = nullptr;
  EntradaBloco** fim = &grupo->entradas;
  while (*fim) fim = &(*fim)->proxima;
  *fim = entrada;
}

bool KvRemoverEntrada(GrupoBlocos*& grupos, int grupo, int entrada) {
  GrupoBlocos** elo = &grupos;
  for (int i = 0; *elo && i < grupo; ++i) elo = &(*elo)->proximo;
  GrupoBlocos* g = *elo;
  if (!g || entrada < 0) return false;
  EntradaBloco** e = &g->entradas;
  for (int i = 0; *e && i < entrada; ++i) e = &(*e)->proxima;
  if (!*e) return false;
  EntradaBloco* fora = *e;
  *e = fora->proxima;
  delete fora;
  if (!g->entradas) {
    *elo = g->proximo;
    delete g;
  }
  return true;
}
