// Handlers the frame registers whose commands belong to other parts of the module:
// the importers, each answering as its command's callers
// expect until the command itself is built in; and the rows not built yet.
#include "zovozad18/frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/import/KvAssociaSeries.h"
#include "zovozad18/import/KvAutoMetalLeitor.h"
#include "zovozad18/import/KvCypeLeitor.h"
#include "zovozad18/import/KvImportaStrap.h"

namespace {

int semEfeito() {
  acedRetVoid();
  return RTNORM;
}

}  // namespace

int CypecadIn(resbuf*) {
  ListaNosModelo nos;
  ListaBarrasModelo barras;
  LeMemoriaCype(nos, barras);
  return semEfeito();
}
int CypecadAssoc(resbuf*) {
  AssociaSeriesCype(nullptr);
  return semEfeito();
}
int StrapIn(resbuf*) {
  ImportaStrap();
  return semEfeito();
}
int StrapAssoc(resbuf*) {
  AssociaSeriesStrap(nullptr);
  return semEfeito();
}
int AutometalAssoc(resbuf*) {
  AssociaSeriesAutoMetal(nullptr);
  return semEfeito();
}
int AutometalIn(resbuf*) {
  ListaNosModelo nos;
  ListaBarrasModelo barras;
  LeMemoriaAutoMetal(nos, barras);
  return semEfeito();
}

// Not built yet: the call fails and changes nothing.
int FuncaoAusente(resbuf*) { return RTERROR; }
