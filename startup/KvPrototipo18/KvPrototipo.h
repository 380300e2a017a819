#pragma once
// The drawing prototype's commands and the layer-mapping editor, and the files they read.
#include <cstdio>
#include <string>

// The full path of a file of the root's prototype folder.
std::wstring KvArquivoPrototipo(const wchar_t* nome);
// A line of a file, without its line end; false at the end of the file. The whole line is
// consumed whatever its length, so that a long one never splits into two.
bool KvLerLinhaPrototipo(FILE* f, std::wstring& linha);
// The line's place in a name file, counting from 0 and comparing case-blind: -1 when the
// file ends first, -2 when it cannot be opened.
int KvPosicaoNome(const wchar_t* arquivo, const wchar_t* nome);

// Results: 0 done, -1 the name file cannot be read, -2 the values file fails.
int KvDimStylesLoad();
int KvTextStylesLoad();
int KvLayersLoad();

void KvLayersLoadCmd();
void KvDimStylesLoadCmd();
void KvTextStylesLoadCmd();
void KvPrototipoLoadCmd();
void KvLayerEdit();
void KvLayerRestaurar();
