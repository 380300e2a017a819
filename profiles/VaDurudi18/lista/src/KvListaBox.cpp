/*
 * Moves the box command's catalogue between a text file, a string list and a list tile. The list
 * belongs to the caller and is the only thing the three functions pass along. Reading appends to
 * it, so a fresh copy needs an empty list.
 */
#include "VaDurudi18/lista/KvListaBox.h"

#include <cwchar>
#include <string>

#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Files.h"

int LeListaBox(const wchar_t* arquivo, KvStringList& lista) {
  FILE* f = arquivo != nullptr ? _wfopen(arquivo, L"rt") : nullptr;
  if (f == nullptr) return 0;
  wchar_t linha[kvLinhaListaBox + 1];
  int numero = 0;
  while (fgetws(linha, kvLinhaListaBox + 1, f) != nullptr) {
    ++numero;
    if (std::wcschr(linha, L'\n') == nullptr && std::wcslen(linha) == kvLinhaListaBox) {
      // A full buffer without its line end: the line goes on unless the file ends here.
      const wint_t seguinte = fgetwc(f);
      // When the next character is the line feed, it has been consumed here, so a line of exactly
      // 510 characters leaves no empty entry behind it.
      if (seguinte != WEOF && seguinte != L'\n') {
        // Cutting it would write a catalogue back that is not the file's.
        acutPrintf(L"\nArquivo %s, linha %d: mais de %d caracteres; lido só até a linha anterior.",
                   arquivo, numero, kvLinhaListaBox);
        fclose(f);
        return -1;
      }
    }
    linha[std::wcscspn(linha, L"\r\n")] = L'\0';
    lista.append(KvString(linha));
  }
  fclose(f);
  return 1;
}

int GravaListaBox(const wchar_t* arquivo, const KvStringList& lista) {
  if (arquivo == nullptr) return 0;
  const std::wstring temporario = std::wstring(arquivo) + L".tmp";
  FILE* f = _wfopen(temporario.c_str(), L"wt");
  if (f == nullptr) return 0;
  bool ok = true;
  for (unsigned long i = 0; i < lista.length() && ok; ++i)
    ok = fwprintf(f, L"%s\n", static_cast<const wchar_t*>(lista[i])) >= 0;
  // Buffered text may reach the disk only now, so a full disk can show up as late as here. The
  // calls stand left of ok so that they run even after an earlier failure.
  ok = fflush(f) == 0 && ok && ferror(f) == 0;
  ok = fclose(f) == 0 && ok;
  // The file is already closed, as Windows would not move it while open.
  if (!ok || !MoveFileExW(temporario.c_str(), arquivo, MOVEFILE_REPLACE_EXISTING)) {
    _wremove(temporario.c_str());
    return 0;
  }
  return 1;
}

int PreencheListaDclStringList(ads_hdlg dialogo, const wchar_t* chave, const KvStringList& lista) {
  const int r = ads_start_list(dialogo, chave, LIST_NEW, 0);
  if (r != RTNORM) return r;
  for (unsigned long i = 0; i < lista.length(); ++i) ads_add_list(lista[i]);
  ads_end_list();
  return RTNORM;
}
