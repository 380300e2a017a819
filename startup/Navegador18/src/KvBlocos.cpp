// Reading and writing the block library's description.
#include "Navegador18/KvBlocos.h"

#include <cstdlib>
#include <cwchar>
#include <new>

#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Copies at most max characters; a longer text is cut.
void copiar(wchar_t* destino, const wchar_t* origem, int max) {
  std::wcsncpy(destino, origem, static_cast<std::size_t>(max));
  destino[max] = L'\0';
}

bool fimDeSecao(const wchar_t* linha) {
  return linha[0] == L'[' || linha[0] == L' ' || linha[0] == L'\0';
}

void lerEntradas(FILE* f, GrupoBlocos* grupo, bool& ok) {
  wchar_t linha[kvLinhaDscMax];
  EntradaBloco* ultima = nullptr;
  for (;;) {
    if (!KvLerLinha(f, linha, kvLinhaDscMax) || fimDeSecao(linha)) return;
    auto* e = new (std::nothrow) EntradaBloco;
    if (!e) {
      acutPrintf(L"\nMemoria insuficiente.");
      ok = false;
      return;
    }
    copiar(e->pasta, linha, kvPastaMax);
    if (KvLerLinha(f, linha, kvLinhaDscMax)) copiar(e->arquivo, linha, kvArquivoMax);
    if (KvLerLinha(f, linha, kvLinhaDscMax)) copiar(e->descricao, linha, kvDescricaoMax);
    if (KvLerLinha(f, linha, kvLinhaDscMax)) copiar(e->slide, linha, kvSlideMax);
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
  FILE* f = _wfopen(arquivo, L"r");
  if (!f) {
    acutPrintf(L"\nNao consigo encontrar descricao dos blocos.");
    return nullptr;
  }
  wchar_t linha[kvLinhaDscMax];
  KvLerLinha(f, linha, kvLinhaDscMax);  // the header, whatever it holds
  GrupoBlocos* grupos = nullptr;
  GrupoBlocos* ultimo = nullptr;
  ok = true;
  while (KvLerLinha(f, linha, kvLinhaDscMax) && linha[0] != L'[') {
    if (linha[0] == L' ' || linha[0] == L'\0') continue;
    auto* g = new (std::nothrow) GrupoBlocos;
    if (!g) {
      acutPrintf(L"\nMemoria insufiente.");
      ok = false;
      break;
    }
    copiar(g->nome, linha, kvGrupoNomeMax);
    if (ultimo)
      ultimo->proximo = g;
    else
      grupos = g;
    ultimo = g;
  }
  fclose(f);
  for (GrupoBlocos* g = grupos; ok && g; g = g->proximo) {
    f = _wfopen(arquivo, L"r");
    if (!f) {
      acutPrintf(L"\nNao consigo encontrar descricao dos grupos.");
      ok = false;
      break;
    }
    wchar_t cabecalho[kvGrupoNomeMax + 3];
    swprintf(cabecalho, kvGrupoNomeMax + 3, L"[%s]", g->nome);
    while (KvLerLinha(f, linha, kvLinhaDscMax)) {
      if (std::wcscmp(linha, cabecalho) == 0) {
        lerEntradas(f, g, ok);
        break;
      }
    }
    fclose(f);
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
      minusculas(e->pasta, f);
      minusculas(e->arquivo, f);
      fwprintf(f, L"%s\n", e->descricao);
      minusculas(e->slide, f);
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
