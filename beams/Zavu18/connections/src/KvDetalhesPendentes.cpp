// The detail drawers that are not built yet: each elevation drawer draws nothing and tells, once
// for each sheet, that its connection type is not available; the extra views draw nothing.
#include <set>

#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "ed/Transcript.h"

namespace {

// Provides bodies for connection types 3 and 4 that leave the drawing untouched. The elevation
// drawers go through pendente, which prints a notice the first time a type is met and then stays
// silent until ForgetPendingConnections empties the shared set. The plan, fin plate and detail
// drawers have empty bodies, so their reference arguments come back as the caller left them.
std::set<int>& ditos() {
  static std::set<int> tipos;
  return tipos;
}

void pendente(int tipo) {
  // insert reports true in second only when the type was not in the set yet, so two ends of type 3
  // give one message.
  if (ditos().insert(tipo).second)
    acutPrintf(L"\nLigação do tipo %d ainda não disponível: nada desenhado.", tipo);
}

}  // namespace

// Empties the set so that the next pending type met is announced again.
void ForgetPendingConnections() { ditos().clear(); }

void DrawSplicePlateEndA(resbuf*, KvObject*, resbuf*, resbuf*, double&, AcDbObjectId&, double&, int,
                         AcGePoint3dArray&) {
  pendente(3);
}
void DrawSplicePlateEndB(resbuf*, KvObject*, resbuf*, resbuf*, double&, AcDbObjectId&, double&,
                         AcGeVector3d, int, AcGePoint3dArray&) {
  pendente(3);
}
void DrawSplicePlatesPlanEndA(AcDbObjectId, AcDbObjectId, resbuf*, double, resbuf*) {}
void DrawSplicePlatesPlanEndB(AcDbObjectId, AcDbObjectId, resbuf*, double, AcDbObjectIdArray&,
                              resbuf*) {}
void DrawFinPlateEndA(AcGePoint3d, resbuf*, resbuf*, double, AcDbObjectId, AcDbObjectId&, resbuf*,
                      int, int) {}
void DrawFinPlateEndB(AcGePoint3d, resbuf*, resbuf*, double, AcDbObjectId, AcDbObjectId&, int,
                      int) {}
void DrawFinPlateDetail(AcGePoint3d, resbuf*, resbuf*, AcDbObjectId) {}
void DrawSplicePlateDetail(AcGePoint3d, resbuf*, resbuf*, AcDbObjectId) {}
void DrawBeamWebBoltsEndA(resbuf*, resbuf*, KvObject*, resbuf*, double, double, double&,
                          AcDbObjectId, int, AcGePoint3dArray&) {
  pendente(4);
}
void DrawBeamWebBoltsEndB(resbuf*, resbuf*, KvObject*, resbuf*, double, double, double&,
                          AcDbObjectId, int, AcGePoint3dArray&, int) {
  pendente(4);
}
