#pragma once
// The settings dialog of the purlin dialog: the dimension style and the horizontal scale of
// the drawing, kept in the edited data's TercaCfg.
#include "GeraTerca18/GeraTercaExport.h"
#include "mfc/afxwin.h"

class TercaDialog;
class TercaCfg;

class GERATERCA18_API TercaCfgDialog : public CDialog {
 public:
  enum { IDD = 6012 };
  TercaCfgDialog() = default;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // "Fechar": stored and hidden when the check passes.
  void OnOK() override;
  // Esc: hidden, as the window lives as long as the purlin dialog.
  void OnCancel() override;

  TercaDialog* Pai = nullptr;

 protected:
  TercaCfg& Cfg() const;
  // The exchange with the scale put back when it fails, so no rejected scale is kept.
  BOOL Guarda();
  void OnEscala11();
  void OnEscalaLimitar();
  void OnSelDimStyle();
  LRESULT OnFechaJanela(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};
