// The sheet's steps whose drawers are not built yet: each draws nothing and says so, once for
// each sheet that reaches it.
#include "Zavu18/connections/KvLigacoesViga.h"
#include "Zavu18/connectors/KvConectoresViga.h"
#include "Zavu18/supported/KvVigasApoiadas.h"
#include "ed/Transcript.h"

void DrawEndConnections(KvFolhaViga&) {
  acutPrintf(L"\nLigações das extremidades ainda não disponíveis: nada desenhado.");
}

void DrawSupportedBeams(resbuf*, KvObject*, resbuf*, resbuf*) {
  acutPrintf(L"\nFuros das vigas apoiadas ainda não disponíveis: nada desenhado.");
}

void DrawShearConnectors(resbuf*, resbuf*, KvObject*, AcDbObjectId, int) {
  acutPrintf(L"\nConectores de cisalhamento ainda não disponíveis: nada desenhado.");
}

void DrawDiaphragms(resbuf*, resbuf*, KvObject*, int) {
  acutPrintf(L"\nDiafragmas ainda não disponíveis: nada desenhado.");
}
