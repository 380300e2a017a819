#pragma once
// The dialog "Apoio 2" of the end-plate connection: bolts, plate, hole type, the distances
// Af1 to Af4, the stiffeners and the bill of materials, with presets in ".std" files and the
// settings of apoio2.cfg. Every field is kept as typed; the values below read them as numbers.
#include <map>

#include "mfc/afxwin.h"

#include "ApoiosDlg18/ApoiosExport.h"
#include "ApoiosDlg18/dialogs/CDialogCtrl.h"

class DlgCfgApoio2;

class APOIOSDLG18_API DlgApoio2 : public CDialog {
 public:
  explicit DlgApoio2(CWnd* parent = nullptr);
  ~DlgApoio2() override;

  // What the command takes from the dialog after OK (a text that is no number gives 0).
  int getNumParafusos() const;
  double getDiametro() const;
  // The bolt diameter plus the hole clearance of the settings.
  double getDiametroFuro() const;
  double getEspChapa() const;
  double getAf1() const;
  double getAf2() const;
  double getAf3() const;
  double getAf4() const;
  double getEspNervura() const;
  double getAltNervura() const;
  int getOblongo() const { return m_tipoFuro; }
  int getNervuras() const { return m_bNervuras; }
  int getListar() const { return m_bBOM; }
  int getAlturaAutomatica() const { return m_tipoAltura == 0 ? 1 : 0; }

  // The bitmap the picture shows now.
  UINT imagemMostrada() const { return m_imagem; }

  // The faulty fields, one "- name\n" line each; empty when OK may close the dialog.
  CString CamposInvalidos() const;
  // A preset: 1 when the file was written; LePreDefinicao answers 1 when the preset was read,
  // 0 after telling the user why not.
  int GravaPreDefinicao(const wchar_t* caminho);
  int LePreDefinicao(const wchar_t* caminho);

  CString m_espNervura;
  int m_bNervuras = 1;
  int m_tipoFuro = 0;
  CString m_af1;
  CString m_af2;
  CString m_af3;
  int m_bBOM = 0;
  CString m_diametro;
  CString m_espChapa;
  int m_tipoAltura = 0;
  CString m_altNervura;
  CString m_numParafusos;
  CString m_af4;
  double m_bordaNervura = 0;
  double m_recorteSolda = 0;
  double m_percAltura = 0;
  double m_folgaNervura = 0;
  double m_folgaFuro = 0;
  double m_multAf1 = 0;
  double m_multAf2 = 0;
  double m_multAf3 = 0;
  double m_multAf4 = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChangeDiametro();
  void OnChangeEspChapa();
  void OnChangeAf1();
  void OnChangeAf2();
  void OnChangeAf3();
  void OnChangeEspNervura();
  void OnChangeAltNervura();
  void OnChangeNumParafusos();
  void OnKillFocusDiametro();
  void OnNervuras();
  void OnTipoAltura();
  void OnLimpar();
  void OnAbrir();
  void OnSalvar();
  void OnConfig();
  DECLARE_MESSAGE_MAP()

 private:
  void copiaConfiguracao(const DlgCfgApoio2& cfg);
  // The filter's rule for one edit, on the text it has after a change.
  void filtra(int id, CString& membro, int soInteiro);
  void atualizaNervuras();
  void atualizaAltura();
  void atualizaImagem();
  void mostraImagem(UINT bitmap);
  // Writes the members to the controls.
  void escreve();
  CDialogCtrl m_filtro;
  UINT m_imagem = 0;
  std::map<UINT, HBITMAP> m_bitmaps;
  // While the dialog writes its fields, the edits' change notices are its own.
  bool m_escrevendo = false;
};
