#pragma once
// The end-plate connection's settings: the file apoio2.cfg ("<RUVADID2010>\Zozaze\apoio2.cfg")
// and the dialog "Configurações de Apoio2" that edits it. Built, the object has read the file
// and can be used without being shown; OK in the dialog writes the file, keeping the places of
// the keys it already had. The two dimension-style helpers of the connection detail live here.
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

#include "ApoiosDlg18/ApoiosExport.h"
#include "KV_MorIX/KvConfigSection.h"
#include "db/AcDbObjectId.h"

class APOIOSDLG18_API DlgCfgApoio2 : public CDialog {
 public:
  explicit DlgCfgApoio2(CWnd* parent = nullptr);
  ~DlgCfgApoio2() override;

  // The file's path; empty when RUVADID2010 is not set.
  static CString CaminhoArquivo();

  // The settings as numbers: each text read from its start, 0 for a text that is no number.
  double getAf1() const;
  double getAf2() const;
  double getAf3() const;
  double getAf4() const;
  double getFolgaFuro() const;
  // The automatic stiffener height in percent: a value whose whole part is not above 0 or is
  // above 100 (also an empty text) counts as 100, as the edit's own rule makes it.
  double getPercAltura() const;
  double getFolgaNervura() const;
  double getRecorteSolda() const;
  double getBordaNervura() const;
  // The detail's dimension style: empty when the current style is to be used.
  CString getDimStyle() const;
  int getDimCorrente() const { return m_bDimCorrente; }

  // The overall dimension scale (DIMSCALE) of a style of the working database: "DIMSTYLE"
  // and the empty name are the current settings; a missing name falls back to "ISO-25", and
  // to 1 without it. A stored 0 is answered as 0.
  static double EscalaCotaEstilo(const wchar_t* nome);
  // The leader variant "<name>$7" of a style (the empty name: of the current style), else
  // "ISO-25"; the null id when neither is in the drawing.
  static AcDbObjectId IdEstiloCotaFilho(const wchar_t* nome);

  CSpinButtonCtrl m_spin;
  CString m_af1;
  CString m_af2;
  CString m_af3;
  CString m_folgaFuro;
  CString m_percAltura;
  CString m_folgaNervura;
  CString m_recorteSolda;
  CString m_bordaNervura;
  CString m_af4;
  int m_bDimCorrente = 0;
  CString m_dimStyle;
  KvConfigSection m_secao;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnKillFocusPercentual();
  void OnDimCorrente();
  DECLARE_MESSAGE_MAP()

 private:
  void leArquivo();
  void encheEstilos();
  CComboBox m_estilos;
};
