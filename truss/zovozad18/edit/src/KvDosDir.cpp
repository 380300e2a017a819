// Folder search, creation and removal for the menu code.
#include "zovozad18/frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "ed/Transcript.h"
#include "win/Files.h"

namespace {

// The string argument, or null when the call has none.
const wchar_t* texto(const resbuf* args) {
  // Anything but a non-null string as first argument counts as no argument.
  return args != nullptr && args->restype == RTSTR && args->resval.rstring != nullptr
             ? args->resval.rstring
             : nullptr;
}

}  // namespace

// Answers nil without a string argument, 0 when nothing matches, else a list of bare names without
// their folder. The pattern matches folders as well as files.
int DosDir(resbuf* args) {
  const wchar_t* padrao = texto(args);
  if (padrao == nullptr) {
    acedRetNil();
    return RTNORM;
  }
  acutPrintf(L"\nProcurando...: %ls", padrao);
  WIN32_FIND_DATA achado;
  HANDLE busca = FindFirstFile(padrao, &achado);
  if (busca == INVALID_HANDLE_VALUE) {
    acutPrintf(L"\nNão achei :(");
    acedRetInt(0);
    return RTNORM;
  }
  resbuf* primeiro = nullptr;
  resbuf* ultimo = nullptr;
  do {
    resbuf* item = acutBuildList(RTSTR, achado.cFileName, 0);
    if (item == nullptr) break;
    if (ultimo == nullptr)
      primeiro = item;
    else
      ultimo->rbnext = item;
    ultimo = item;
  } while (FindNextFile(busca, &achado));
  FindClose(busca);
  acedRetList(primeiro);
  // acedRetList leaves the chain with the caller, so it is released here.
  acutRelRb(primeiro);
  return RTNORM;
}

// CreateDirectory makes only the last level of the path, and an existing folder gives 0.
int DosMakeDir(resbuf* args) {
  const wchar_t* pasta = texto(args);
  if (pasta == nullptr)
    acedRetNil();
  else
    acedRetInt(CreateDirectory(pasta, nullptr) ? 1 : 0);
  return RTNORM;
}

// RemoveDirectory takes only an empty folder, so one with content stays and gives 0.
int DosDelDir(resbuf* args) {
  const wchar_t* pasta = texto(args);
  if (pasta == nullptr)
    acedRetNil();
  else
    acedRetInt(RemoveDirectory(pasta) ? 1 : 0);
  return RTNORM;
}
