#pragma once
// What the configurator could not change, collected through the run and shown at its end.
#include "mfc/afxtempl.h"
#include "mfc/afxwin.h"

struct KvFalhaRegistro {
  CString chave;  // the key's full path, its root first
  CString valor;  // the value, empty for the key itself
  LONG erro = 0;
};

class KvFalhasRegistro {
 public:
  void Adiciona(HKEY raiz, const CString& chave, const CString& valor, LONG erro);
  INT_PTR GetSize() const { return m_falhas.GetSize(); }
  const KvFalhaRegistro& GetAt(INT_PTR i) const { return m_falhas.GetAt(i); }
  // The error box's text: every failure with the system's message of its error.
  CString Texto() const;

 private:
  CArray<KvFalhaRegistro, const KvFalhaRegistro&> m_falhas;
};

// The system's message of an error code, without its line end.
CString KvMensagemDoSistema(DWORD erro);
