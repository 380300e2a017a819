#pragma once
// The two dialogs of the box kind: the question at one box section and the import settings
// (automatic or manual, and the kind used automatically).
#include "KV_MorIX/KvConfigSection.h"
#include "mfc/afxwin.h"
#include "zovozad18/RezuvidExport.h"

// The rows both dialogs offer, in this order.
struct LinhaBoxSap {
  const wchar_t* nome;
  int bitmap;
  int tipo;
};
ZOVOZAD18_API const LinhaBoxSap& LinhaBox(int linha);
// The row of a kind; the first for a kind none of them has.
ZOVOZAD18_API int LinhaDoTipoBox(int tipo);
// "SapIn.cfg" in the installation root's "\importacao\sap".
ZOVOZAD18_API std::wstring ArquivoConfiguracaoSap();

// Ends with the kind of the current row (OK), or the cancel status 2 (Esc, the close box).
class ZOVOZAD18_API BoxAssocDialog : public CDialog {
 public:
  enum { IDD = 4004 };
  explicit BoxAssocDialog(int linha, CWnd* parent = nullptr);
  int m_linha;

 protected:
  BOOL OnInitDialog() override;
  // Enter confirms the row as the OK button does.
  void OnOK() override;
  void OnBotaoOk();
  void OnSelecao();
  void OnFigura();
  DECLARE_MESSAGE_MAP()

 private:
  void mostra();
  CBitmap m_figura;
};

class ZOVOZAD18_API SapConfigDialog : public CDialog {
 public:
  enum { IDD = 4000 };
  explicit SapConfigDialog(CWnd* parent = nullptr);
  KvConfigSection m_secao;
  int m_linha = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAutomatica();
  void OnManual();
  void OnSelecao();
  void OnFigura();
  DECLARE_MESSAGE_MAP()

 private:
  void mostra();
  CBitmap m_figura;
};
