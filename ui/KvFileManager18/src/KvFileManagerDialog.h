#pragma once
// Dialog 4000: the buttons run the manager's actions through the file dialogs and the
// confirmation message box, and call the client's callbacks with the chosen path.
#include "mfc/afxwin.h"

#include "KvFileManager18/KvFileManager.h"

class KvFileManagerDialog : public CDialog {
 public:
  KvFileManagerDialog(KvFileManager* manager, CWnd* parent);
  ~KvFileManagerDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  void OnNovo();
  void OnAbrir();
  void OnSalvar();
  void OnSalvarComo();

  DECLARE_MESSAGE_MAP()

 private:
  // What the last action came to.
  enum Acao { kAninhada = 0, kConcluida = 1, kCancelada = 2 };

  // Confirms unsaved changes before Novo and Abrir: false stops the action.
  bool confirmar();
  // Runs an action as the first step of another: false when it was cancelled.
  bool aninhar(void (KvFileManagerDialog::*acao)());
  // After a completed action: a top-level one closes the dialog when the client asked so.
  void concluir(bool aninhada);
  void chamar(KvFileManagerCallback callback, const wchar_t* arquivo);
  void marcarSalvo();

  CButton salvarComo_, salvar_, novo_, abrir_;
  KvFileManager* manager_;
  int acao_ = kConcluida;
};
