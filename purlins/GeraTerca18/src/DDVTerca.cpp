/*
 * Checks values typed in a dialog while they are being stored. Each check returns at once when the
 * exchange is only filling the controls or the value is acceptable; otherwise it builds its
 * message and passes it to falha.
 */
#include "GeraTerca18/src/DDVTerca.h"

namespace {

// Fail throws, so no code after a call to this runs and the rest of the exchange is abandoned.
[[noreturn]] void falha(CDataExchange* dx, const CString& texto) {
  CString titulo;
  dx->m_pDlgWnd->GetWindowText(titulo);
  dx->m_pDlgWnd->MessageBox(texto, titulo, MB_OK | MB_ICONWARNING);
  dx->Fail();
}

}  // namespace

void DDV_GreaterThan(CDataExchange* dx, double value, double limit) {
  if (!dx->m_bSaveAndValidate || value > limit) return;
  CString texto;
  texto.Format(L"Digite um número maior que %.2f.", limit);
  falha(dx, texto);
}

// Unlike DDV_GreaterThan, this accepts the limit itself.
void DDV_GreaterOrEqual(CDataExchange* dx, double value, double limit) {
  if (!dx->m_bSaveAndValidate || !(value < limit)) return;
  CString texto;
  texto.Format(L"Digite um número maior ou iqual a %.2f.", limit);
  falha(dx, texto);
}

void DDV_IntGreaterThan(CDataExchange* dx, int value, int limit) {
  if (!dx->m_bSaveAndValidate || value > limit) return;
  CString texto;
  texto.Format(L"Digite um número inteiro maior que %d.", limit);
  falha(dx, texto);
}

void DDV_NotEmpty(CDataExchange* dx, const CString& value) {
  if (!dx->m_bSaveAndValidate || !value.IsEmpty()) return;
  falha(dx, L"Digite um Nome para a terca.");
}
