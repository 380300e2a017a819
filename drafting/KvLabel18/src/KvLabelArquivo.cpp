// The settings file of the labels: 12 values of at most 9 characters, one a line.
#include <cstdio>
#include <cwchar>
#include <string>

#include "KvLabel18/KvLabel.h"
#include "KvLabel18/src/KvLabelFrame.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// The one copy of the settings. LabelLinhas hands out a pointer into it, so what the dialogs write
// there is at once what KvLabelCmd and LabelGravaArquivo read.
std::wstring gLinhas[kLabelLinhas];
LabelExecucao gRun;
LabelComando gComando;

const wchar_t* const kPadrao[kLabelLinhas] = {L"Peca", L"0", L"1", L"STANDARD", L"STANDARD", L"0",
                                              L"0",    L"1", L"1", L"0",        L"0",        L"0"};

// One whole line without its end; false at the end of the file.
bool leLinha(FILE* f, std::wstring& linha) {
  linha.clear();
  wchar_t pedaco[128];
  bool leu = false;
  // A line longer than the buffer comes in pieces, joined until the newline. Otherwise the rest of
  // a long line would count as the next value and shift those after it.
  while (fgetws(pedaco, 128, f) != nullptr) {
    leu = true;
    linha += pedaco;
    if (!linha.empty() && linha.back() == L'\n') break;
  }
  while (!linha.empty() && (linha.back() == L'\n' || linha.back() == L'\r')) linha.pop_back();
  // A blank line gives true with an empty text, so it still fills its place among the values.
  return leu;
}

}  // namespace

std::wstring* LabelLinhas() { return gLinhas; }
LabelExecucao& LabelRun() { return gRun; }
LabelComando& LabelEstado() { return gComando; }

std::wstring LabelPasta() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (raiz == nullptr || *raiz == 0) return L"";
  return std::wstring(raiz) + L"\\Label";
}

std::wstring LabelArquivo() { return LabelPasta() + L"\\ConfigPe\u00e7a.cfg"; }

int LabelLeArquivo() {
  FILE* f = LabelPasta().empty() ? nullptr : _wfopen(LabelArquivo().c_str(), L"rt");
  if (f == nullptr) {
    for (int i = 0; i < kLabelLinhas; ++i)
      if (gLinhas[i].empty()) gLinhas[i] = kPadrao[i];
    return 0;
  }
  std::wstring linha;
  // A file with fewer lines leaves the later values as they were.
  for (int i = 0; i < kLabelLinhas && leLinha(f, linha); ++i) gLinhas[i] = linha.substr(0, 9);
  fclose(f);
  return 1;
}

// Merges the run's choices into the values, then writes all of them. An empty name or style keeps
// the stored one, but the number is taken as given, so callers must pass the old one to keep it.
int LabelGravaArquivo(const std::wstring& nome, const std::wstring& numero) {
  LabelExecucao& run = gRun;
  std::wstring* l = gLinhas;
  if (!nome.empty()) l[0] = nome;
  l[1] = numero;
  // The increment goes both ways: a run without one adopts the stored value, otherwise the run's
  // value replaces it.
  if (run.incremento.empty())
    run.incremento = l[2];
  else
    l[2] = run.incremento;
  if (!run.estiloDim.empty()) l[3] = run.estiloDim;
  if (!run.estiloTexto.empty()) l[4] = run.estiloTexto;
  if (!run.posicaoDim.empty()) l[5] = run.posicaoDim;
  // Lines 7 to 9 are the configuration dialog's: a run that did not confirm it keeps them.
  if (run.configConfirmada) {
    l[6] = run.posicaoTexto.empty() ? L"0" : run.posicaoTexto;
    l[7] = run.dimCorrente == 1 ? L"1" : L"0";
    l[8] = run.textoCorrente == 1 ? L"1" : L"0";
  }
  l[11] = gComando.autoConfirmado ? L"1" : L"0";
  // Cut in memory too, so the values match what the next read would give.
  for (int i = 0; i < kLabelLinhas; ++i) l[i] = l[i].substr(0, 9);
  FILE* f = _wfopen(LabelArquivo().c_str(), L"wt");
  if (f == nullptr) return 0;
  for (int i = 0; i < kLabelLinhas; ++i) {
    fputws(l[i].c_str(), f);
    fputws(L"\n", f);
  }
  fclose(f);
  return 1;
}
