#pragma once
// The list layout dialog: the layout new lists receive (read from and saved to the
// configuration) or, in properties mode, the layout of one list, which the caller copies out.
// Two small dialogs serve it: one text part's style, and one column's width.
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMaterialListExport.h"

class KV__MATERIALLIST18_API DlgTextStyle : public CDialog {
 public:
  explicit DlgTextStyle(CWnd* parent = nullptr);
  ~DlgTextStyle() override;
  CString titulo, estilo, altura;
  Adesk::UInt16 cor = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSelEstilo();
  void OnCor();
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_estilos;
};

class KV__MATERIALLIST18_API DlgTamCampo : public CDialog {
 public:
  explicit DlgTamCampo(CWnd* parent = nullptr);
  ~DlgTamCampo() override;
  CString tamanhoAtual, tamanhoMinimo, tamanhoNovo;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
};

class KV__MATERIALLIST18_API DlgCfgListaMat : public CDialog {
 public:
  explicit DlgCfgListaMat(CWnd* parent = nullptr);
  ~DlgCfgListaMat() override;
  void setConfig(ConfigListaMat& layout) { m_config = layout; }
  int Config(ConfigListaMat& out) {
    out = m_config;
    return 1;
  }

  int modoPropriedades = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAcima();
  void OnAbaixo();
  void OnRenomear();
  void OnLigaDesliga();
  void OnTamanho();
  void OnEndLabelEdit(NMHDR* nm, LRESULT* result);
  void OnClickLista(NMHDR* nm, LRESULT* result);
  void OnDblClickLista(NMHDR* nm, LRESULT* result);
  void OnRClickLista(NMHDR* nm, LRESULT* result);
  void OnItemChanged(NMHDR* nm, LRESULT* result);
  void OnCabecalho();
  void OnRodape();
  void OnConjunto();
  void OnLinhas();
  void OnUsaCabecalho();
  void OnDimStyle();
  void OnArea();
  void OnChecks();
  void OnCorBorda();
  void OnPadrao();
  void OnPreview();
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

  ConfigListaMat m_config;
  int m_cabecalho = 0, m_dimStyle = 0, m_pesoTotal = 0, m_areaPintura = 0, m_multiplica = 0;
  double m_fator = 0;
  CImageList m_imagens;
  CListCtrl m_lista;

 private:
  int selecionada(int mensagem);
  void encheLista();
  void mostraTotal();
  void mostraLargura(int i);
  int larguraMinima(int i);
  void alargaColunas();
  void estiloDeTexto(int parte, const wchar_t* titulo);
  bool leChecks();
  // The checks shared by OK and Preview; false (and a message) to stay open.
  bool validaPerfil();
  bool validaCabecalho();
  bool validaEscala();
};
