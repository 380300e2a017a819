/*
 * Collects registry failures while the run goes on and turns them into one text at its end. Each
 * failure keeps only its error code; the system's message is looked up when the text is built.
 */
#include "KvRegistro.h"

#include "win/Process.h"

#include "win/Registry.h"

CString KvMensagemDoSistema(DWORD erro) {
  wchar_t texto[512] = L"";
  // No arguments are passed, so inserts such as %1 must be left as they are.
  if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, erro, 0,
                      texto, 512, nullptr)) {
    CString s;
    s.Format(L"Erro %lu.", static_cast<unsigned long>(erro));
    return s;
  }
  CString s = texto;
  // System messages end with a line break, which would split the lines of the error box.
  s.TrimRight();
  return s;
}

void KvFalhasRegistro::Adiciona(HKEY raiz, const CString& chave, const CString& valor, LONG erro) {
  KvFalhaRegistro f;
  // Every root other than HKEY_CURRENT_USER is written as HKEY_LOCAL_MACHINE.
  f.chave = (raiz == HKEY_CURRENT_USER ? L"HKEY_CURRENT_USER\\" : L"HKEY_LOCAL_MACHINE\\") + chave;
  f.valor = valor;
  f.erro = erro;
  m_falhas.Add(f);
}

CString KvFalhasRegistro::Texto() const {
  CString texto = L"Não foi possível alterar o registro do Windows:\n\n";
  for (INT_PTR i = 0; i < m_falhas.GetSize(); ++i) {
    const KvFalhaRegistro& f = m_falhas.GetAt(i);
    CString linha;
    linha.Format(L"Chave: %s\nValor: %s\nErro: %s\n\n", f.chave.GetString(),
                 f.valor.IsEmpty() ? L"(a própria chave)" : f.valor.GetString(),
                 KvMensagemDoSistema(static_cast<DWORD>(f.erro)).GetString());
    texto += linha;
  }
  texto +=
      L"Tente restaurar a instalação com privilégios de administrador\nou entre em contato com o "
      L"suporte técnico.";
  return texto;
}
