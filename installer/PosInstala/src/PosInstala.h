#pragma once
// The post-install configurator: registers the suite with the chosen AutoCAD releases of
// release 18 (support path, start-file line, demand-load entries), or removes it again.
#include "KvRegistro.h"
#include "mfc/HostWindows.h"

class CPosInstalaApp : public CWinApp {
 public:
  // How the run ended: ExitInstance's code.
  enum Resultado {
    kConcluido = 0,     // done, or ended by the user's choice
    kFalhas = 1,        // done, but some settings could not be changed (an error box said which)
    kNaoExecutado = 2,  // nothing changed: no AutoCAD, the suite not installed, or cancelled
  };
  static constexpr int kReleases = 3;

  CPosInstalaApp();
  BOOL InitInstance() override;
  int ExitInstance() override { return m_resultado; }

  BOOL m_uninstall = FALSE;
  BOOL m_silent = FALSE;
  CString m_releases[kReleases];
  CString m_productKeys[kReleases];  // the value "CurVer" of each release
  CString m_locations[kReleases];    // the value "AcadLocation" of each product
  CString m_root;                    // the suite's installation root

 private:
  Resultado Executa();
  void LeSwitches();
  bool FechaAcad();
  void LeReleases();
  // False when the run ends here.
  bool EscolheReleases();
  bool LeRoot();

  int m_resultado = kConcluido;
};
