#pragma once
// The block library's description, "BLOCKS.DSC" in the root's support folder: the group list,
// then one section per group of four-line entries (folder, block file, description, slide).
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Export.h"

#define NAVEGADOR18_API KV_DLL_EXPORT

// Field widths, terminator not counted.
constexpr int kvGrupoNomeMax = 19;
constexpr int kvPastaMax = 127;
constexpr int kvArquivoMax = 12;
constexpr int kvDescricaoMax = 29;
constexpr int kvSlideMax = 384;
// Lines are read into a buffer of this many characters.
constexpr int kvLinhaDscMax = 768;

struct NAVEGADOR18_API EntradaBloco {
  const wchar_t* pasta() const { return m_textos.c_str(); }
  const wchar_t* arquivo() const { return m_textos.c_str() + m_inicio[0]; }
  const wchar_t* descricao() const { return m_textos.c_str() + m_inicio[1]; }
  const wchar_t* slide() const { return m_textos.c_str() + m_inicio[2]; }
  // The four texts, each cut to its width and at a null character.
  void definir(std::wstring_view pasta, std::wstring_view arquivo, std::wstring_view descricao,
               std::wstring_view slide);

  EntradaBloco* proxima = nullptr;

 private:
  // The texts one after the other, each ended by a null, in one block of their own lengths:
  // a library of thousands of entries in their widths (2 KB an entry) would hold tens of
  // megabytes.
  std::wstring m_textos = std::wstring(4, L'\0');
  unsigned short m_inicio[3] = {1, 2, 3};
};

struct GrupoBlocos {
  wchar_t nome[kvGrupoNomeMax + 1] = L"";
  EntradaBloco* entradas = nullptr;
  GrupoBlocos* proximo = nullptr;
};

// Reads the file into a new list (null and a message when it cannot); ok tells failure apart
// from a file that lists no group.
NAVEGADOR18_API GrupoBlocos* KvLerBlocos(const wchar_t* arquivo, bool& ok);
// Writes the list; 0, with the message, when the file cannot be created.
NAVEGADOR18_API int KvGravarBlocos(const wchar_t* arquivo, const GrupoBlocos* grupos);
NAVEGADOR18_API void KvLiberarBlocos(GrupoBlocos* grupos);
// The path of a folder or slide: a leading "%name%" stands for the installation root.
NAVEGADOR18_API void KvResolverCaminho(const wchar_t* caminho, wchar_t* saida, int tamanho);
// The full path of "BLOCKS.DSC" under the root.
NAVEGADOR18_API void KvArquivoBlocos(wchar_t* saida, int tamanho);

NAVEGADOR18_API int KvContarGrupos(const GrupoBlocos* grupos);
NAVEGADOR18_API GrupoBlocos* KvGrupoNaPosicao(GrupoBlocos* grupos, int posicao);
NAVEGADOR18_API EntradaBloco* KvEntradaNaPosicao(GrupoBlocos* grupo, int posicao);
// Appends at the end of the group's entries.
NAVEGADOR18_API void KvAdicionarEntrada(GrupoBlocos* grupo, EntradaBloco* entrada);
// Takes the entry at the position out of the group, and the group out of the list once it is
// empty (the list's head may change). False when there is no such entry.
NAVEGADOR18_API bool KvRemoverEntrada(GrupoBlocos*& grupos, int grupo, int entrada);
// A line of the file: up to the line feed, which is dropped; what does not fit the buffer is
// skipped, so the next read starts at the next line. False at the end of the file.
NAVEGADOR18_API bool KvLerLinha(FILE* f, wchar_t* linha, int tamanho);
