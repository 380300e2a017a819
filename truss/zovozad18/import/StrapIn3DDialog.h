#pragma once
// The dialog of the spatial STRAP import: the factor from report units to millimetres, by
// unit or typed, and the STRAP version that wrote the report.
#include "mfc/afxwin.h"
#include "zovozad18/RezuvidExport.h"

class ZOVOZAD18_API StrapIn3DDialog : public CDialog {
 public:
  enum { IDD = 4005 };
  explicit StrapIn3DDialog(CWnd* parent = nullptr);

  double m_fator = 1000.0;
  int m_versao = 0;  // 0 none, 1 "7.2", 2 "7.3 ou maior"
  CEdit m_editFator;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnMetro();
  void OnCentimetro();
  void OnMilimetro();
  void OnOutra();
  void OnFatorMudou();
  void OnVersao72();
  void OnVersao73();
  DECLARE_MESSAGE_MAP()

 private:
  void mostraFator(double fator);
  void marcaUnidade();
};
