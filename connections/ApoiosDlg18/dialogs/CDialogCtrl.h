#pragma once
// The filter of the end-plate dialog's numeric edits: digits and one decimal point (a comma
// is taken as the point), at most six characters.
#include "mfc/afxwin.h"

#include "ApoiosDlg18/ApoiosExport.h"

class APOIOSDLG18_API CDialogCtrl {
 public:
  enum { kRecusa = 0, kAceita = 1, kAceitaMudado = 2 };
  // 0 refuses the text, 1 accepts it, 2 accepts it after turning its comma into a point.
  int VerificaTexto(CString& texto, int soInteiro) const;

  int m_tamanhoMaximo = 6;
};
