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

// The values drilled at each point, shared with the drilling dialog shown beside the prompts.
struct FuroParams {
  double diametro = 10.0;
  double oblongo = 0.0;       // total length of an oblong hole
  double profundidade = 0.0;  // section drilling: the distance along the member
  int tipo = 0;               // 0 round, 1 oblong
  int todas = 1;              // side view: every face
  int face = 1;               // side view: the face when not every face
};

// The drilling dialogs: modeless, beside the point prompts.
class FurosDlgBase : public CDialog {
 public:
  FurosDlgBase(UINT id, FuroParams* params, CWnd* parent)
      : CDialog(id, parent), m_params(params), id_(id) {}
  BOOL Create() { return CDialog::Create(id_, m_pParentWnd); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  FuroParams* m_params;

 protected:
  BOOL OnInitDialog() override;
  void OnRedondo();
  void OnOblongo();
  virtual void enable();
  virtual void onClose() = 0;
  // Whether the values drill nothing: no diameter, or an oblong hole without length.
  bool semFuro() const;
  // Types ESC on the host's command line: the waiting point prompt ends.
  static void endPrompt();
  DECLARE_MESSAGE_MAP()

 private:
  UINT id_;
};

class CriaFurosVistaDlg : public FurosDlgBase {
 public:
  CriaFurosVistaDlg(FuroParams* params, CWnd* parent);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnTodas();
  void enable() override;
  void onClose() override;
  DECLARE_MESSAGE_MAP()
};

class CriaFurosSecaoDlg : public FurosDlgBase {
 public:
  CriaFurosSecaoDlg(FuroParams* params, CWnd* parent);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void onClose() override;
};
