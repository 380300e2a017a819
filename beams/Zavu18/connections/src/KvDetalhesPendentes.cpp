// The detail drawers that are not built yet: each draws nothing and tells, once for each sheet,
// that its connection type is not available.
#include <set>

#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "ed/Transcript.h"

namespace {

std::set<int>& ditos() {
  static std::set<int> tipos;
  return tipos;
}

void pendente(int tipo) {
  if (ditos().insert(tipo).second)
    acutPrintf(L"\nLigação do tipo %d ainda não disponível: nada desenhado.", tipo);
}

}  // namespace

void ForgetPendingConnections() { ditos().clear(); }

void DrawCleatAnglesEndA(resbuf*, double, resbuf*, KvObject*, resbuf*, AcDbObjectId&, int,
                         AcGePoint3dArray&) {
  pendente(0);
}
void DrawCleatAnglesEndB(resbuf*, double, resbuf*, KvObject*, resbuf*, AcDbObjectId&, AcGeVector3d,
                         int, AcGePoint3dArray&, int) {
  pendente(0);
}
void DrawCleatAnglesSection(AcGePoint3d, KvObject*, resbuf*, resbuf*, resbuf*, double, AcDbObjectId,
                            AcDbObjectId, int) {
  pendente(0);
}
void DrawCleatAngleDetail(AcGePoint3d, AcDbObjectId, resbuf*, resbuf*) { pendente(0); }
void DrawCleatAnglesPlanEndA(AcDbObjectId, AcDbObjectId, resbuf*, resbuf*, double, resbuf*) {
  pendente(0);
}
void DrawCleatAnglesPlanEndB(AcDbObjectId, AcDbObjectId, resbuf*, resbuf*, double, resbuf*,
                             AcDbObjectId&, AcDbObjectId&, AcGeVector3d, int) {
  pendente(0);
}
void DrawEndPlateA(resbuf*, resbuf*, KvObject*, resbuf*, AcDbObjectId&, int, AcGePoint3dArray&) {
  pendente(1);
}
void DrawEndPlateB(resbuf*, resbuf*, KvObject*, resbuf*, AcDbObjectId&, int, AcGePoint3dArray&,
                   int) {
  pendente(1);
}
void DrawExtendedEndPlateA(resbuf*, resbuf*, KvObject*, resbuf*, AcDbObjectId&, int,
                           AcGePoint3dArray&) {
  pendente(5);
}
void DrawExtendedEndPlateB(resbuf*, resbuf*, KvObject*, resbuf*, AcDbObjectId&, int,
                           AcGePoint3dArray&, int) {
  pendente(5);
}
void DrawEndPlateFaceView(AcGePoint3d, KvObject*, resbuf*, resbuf*, resbuf*, AcDbObjectId,
                          AcDbObjectId, int) {}
void DrawEndPlateFabrication(AcGePoint3d, AcDbObjectId, resbuf*, resbuf*, resbuf*) {}
void DrawEndPlateBottomViewA(AcDbObjectId, AcDbObjectId, resbuf*, resbuf*, AcDbObjectId&, resbuf*) {
}
void DrawEndPlateBottomViewB(AcDbObjectId, AcDbObjectId, resbuf*, resbuf*, AcDbObjectId&,
                             AcGeVector3d, resbuf*, int) {}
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
