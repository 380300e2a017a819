// The numeric filter of the end-plate dialog.
#include "ApoiosDlg18/dialogs/CDialogCtrl.h"

#include <string>

int CDialogCtrl::VerificaTexto(CString& texto, int soInteiro) const {
  if (texto.IsEmpty()) return kAceita;
  // The length counts the separator too, so "12.555" just fits.
  if (texto.GetLength() > m_tamanhoMaximo) return kRecusa;
  std::wstring t = texto.str();
  for (wchar_t c : t) {
    const bool digito = c >= L'0' && c <= L'9';
    if (!digito && (soInteiro || (c != L',' && c != L'.'))) return kRecusa;
  }
  bool trocou = false;
  // The comma is turned before the points are counted, so "1.2," becomes "1.2." and is refused for
  // its second point; the caller's text is written only after every check has passed.
  const std::size_t virgula = t.find(L',');
  if (virgula != std::wstring::npos) {
    if (t.find(L',', virgula + 1) != std::wstring::npos) return kRecusa;
    t[virgula] = L'.';
    trocou = true;
  }
  const std::size_t ponto = t.find(L'.');
  if (ponto != std::wstring::npos && ponto + 1 < t.size() &&
      t.find(L'.', ponto + 1) != std::wstring::npos)
    return kRecusa;
  if (trocou) texto = t.c_str();
  return trocou ? kAceitaMudado : kAceita;
}
