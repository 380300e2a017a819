// The command routines. KVAPTOPO takes the connection's values in the dialog "Apoio 2"; the
// members, the plate, the stiffeners, the detail and the list are not built yet, so after OK
// nothing is drawn. KVCOTAR says it is not available yet.
#include "ApoiosDlg18/dialogs/DlgApoio2.h"
#include "ApoiosDlg18/frame/ApoiosFrame.h"
#include "ed/Transcript.h"

void KvApTopo() {
  auto* dialogo = new DlgApoio2(nullptr);
  if (dialogo->DoModal() != IDOK) {
    delete dialogo;
    return;
  }
  delete dialogo;
}

void KvCotar() {
  acutPrintf(L"\nKVCOTAR: o dimensionamento de peças ainda não está disponível.\n");
}
