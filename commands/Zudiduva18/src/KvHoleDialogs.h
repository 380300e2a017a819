#pragma once
// The dialogs of the holes on a member.
#include "KvObjects18/types/KvFuro.h"
#include "mfc/afxwin.h"

// Edits one hole: its diameter and oblong length, or asks to delete, move or copy it.
class EditFurDlg : public CDialog {
 public:
  enum Result { kApagar = 10, kMover = 11, kCopiar = 12 };
  explicit EditFurDlg(CWnd* parent = nullptr);

  // Runs the dialog on the node; on OK (1) the node holds the new diameter and stretch.
  virtual int Edit(NoFuro* node, int moveAndCopy);

  double m_diametro = 0.0;
  double m_comprimento = 0.0;
  int m_moverCopiar = 0;
  int m_tipo = 1;  // 1 round, 2 oblong
  NoFuro* m_no = nullptr;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnRedondo();
  void OnOblongo();
  void OnApagar() { EndDialog(kApagar); }
  void OnMover() { EndDialog(kMover); }
  void OnCopiar() { EndDialog(kCopiar); }

  DECLARE_MESSAGE_MAP()

 private:
  void setTipo(int tipo);
};
