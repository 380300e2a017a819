/*
 * Reads and writes single keys in a flat text file of key=value lines. DefineCaminhoIniElev sets
 * the path for the whole module, and each call opens and closes the file itself. SetKey loads the
 * lines into an IniLineList, changes or adds one, and writes them all out again.
 */
#include "Vuzodevo18/KvElevIniFile.h"

#include <cwchar>
#include <string>

#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Files.h"

namespace {

std::wstring g_caminho;
// Tells an undefined path from an empty one, which the string alone cannot.
bool g_definido = false;

// The whole name must match, case included: EDT_D does not match a line EDT_D2=5.
bool chaveIgual(const wchar_t* linha, const wchar_t* key) {
  const wchar_t* igual = std::wcschr(linha, L'=');
  const std::size_t n = igual ? static_cast<std::size_t>(igual - linha) : std::wcslen(linha);
  return std::wcslen(key) == n && std::wcsncmp(linha, key, n) == 0;
}

std::wstring linhaDe(const wchar_t* key, const wchar_t* value) {
  return std::wstring(key) + L"=" + value;
}

}  // namespace

void DefineCaminhoIniElev(const wchar_t* caminho) {
  g_definido = caminho != nullptr;
  g_caminho = caminho ? caminho : L"";
}

const wchar_t* CaminhoIniElev() { return g_definido ? g_caminho.c_str() : nullptr; }

void CortaFimDeLinha(wchar_t* linha) {
  std::size_t n = std::wcslen(linha);
  while (n > 0 && (linha[n - 1] == L'\n' || linha[n - 1] == L'\r')) linha[--n] = L'\0';
}

void IniLineList::Append(const wchar_t* text) {
  const std::size_t n = std::wcslen(text) + 1;
  // The list owns a copy, so SetKey can reuse its line buffer.
  Node* node = new Node{new wchar_t[n], nullptr};
  std::wmemcpy(node->text, text, n);
  if (m_tail)
    m_tail->next = node;
  else
    m_head = node;
  m_tail = node;
}

void IniLineList::Clear() {
  while (m_head) {
    Node* next = m_head->next;
    delete[] m_head->text;
    delete m_head;
    m_head = next;
  }
  m_tail = nullptr;
}

// The buffer needs kLineMax + 1 characters. The first matching line wins, and value is untouched
// on RTERROR.
int IniFile::GetKey(const wchar_t* key, wchar_t* value) {
  FILE* file = CaminhoIniElev() ? _wfopen(CaminhoIniElev(), L"rt") : nullptr;
  if (!file) {
    acutPrintf(L"\nNao consigo abrir arquivo INI.\n");
    return RTERROR;
  }
  wchar_t linha[kLineMax + 1];
  while (fgetws(linha, kLineMax + 1, file)) {
    CortaFimDeLinha(linha);
    if (!chaveIgual(linha, key)) continue;
    const wchar_t* igual = std::wcschr(linha, L'=');
    std::wcscpy(value, igual ? igual + 1 : L"");
    fclose(file);
    return RTNORM;
  }
  fclose(file);
  return RTERROR;
}

int IniFile::SetKey(const wchar_t* key, const wchar_t* value) {
  IniLineList linhas;
  bool trocada = false;
  const wchar_t* caminho = CaminhoIniElev();
  if (FILE* file = caminho ? _wfopen(caminho, L"rt") : nullptr) {
    wchar_t linha[kLineMax + 1];
    while (fgetws(linha, kLineMax + 1, file)) {
      CortaFimDeLinha(linha);
      // Blank and very short lines are dropped from the rewritten file.
      if (std::wcslen(linha) < 3) continue;
      // Just the first match is replaced, the one GetKey would read.
      if (!trocada && chaveIgual(linha, key)) {
        linhas.Append(linhaDe(key, value).c_str());
        trocada = true;
      } else {
        linhas.Append(linha);
      }
    }
    fclose(file);
  }
  if (!trocada) linhas.Append(linhaDe(key, value).c_str());

  // Written beside the file first, so that a failed write never leaves it half written.
  const std::wstring novo = caminho ? std::wstring(caminho) + L".new" : std::wstring();
  FILE* out = caminho ? _wfopen(novo.c_str(), L"wt+") : nullptr;
  if (!out && caminho) out = _wfopen(novo.c_str(), L"wt");
  bool escrito = out != nullptr;
  if (out) {
    for (const IniLineList::Node* n = linhas.head(); n; n = n->next)
      if (fputws(n->text, out) < 0 || fputws(L"\n", out) < 0) escrito = false;
    if (fclose(out) != 0) escrito = false;
    // The replacement needs the new file closed first, so that its text is fully written.
    if (escrito) escrito = MoveFileExW(novo.c_str(), caminho, MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!escrito) _wremove(novo.c_str());
  }
  if (!escrito) acutPrintf(L"\nNao consigo criar arquivo INI.");
  return RTNORM;
}
