// c:kvpredios: the building generator's plane picker over the bars the user selects.
#include "KvPredios18/KvPredios.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"

int KvPredios(resbuf*) {
  KvPrediosSelectPlane(nullptr);
  acedRetVoid();
  return RTNORM;
}
