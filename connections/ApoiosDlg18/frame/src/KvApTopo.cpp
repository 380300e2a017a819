// The command routines. KVAPTOPO takes the connection's values in the dialog "Apoio 2"; the
// members, the plate, the stiffeners, the detail and the list are not built yet, so after OK
// nothing is drawn. KVCOTAR says it is not available yet.
#include <memory>

#include "ApoiosDlg18/dialogs/DlgApoio2.h"
#include "ApoiosDlg18/frame/ApoiosFrame.h"
#include "ed/Transcript.h"

void KvApTopo() {
  // Any answer but OK ends the command with nothing drawn.
  const auto dialogo = std::make_unique<DlgApoio2>(nullptr);
  if (dialogo->DoModal() != IDOK) return;
  // The pick of the members, the plate and its holes, the stiffeners, the detail and the list
  // follow here, each owned by the routine and released as it ends.
}

void KvCotar() {
  acutPrintf(L"\nKVCOTAR: o dimensionamento de peças ainda não está disponível.\n");
}
