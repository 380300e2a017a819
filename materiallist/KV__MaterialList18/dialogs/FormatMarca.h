#pragma once
// The piece-mark format dialog and the mark format file: the look of new marks (saved to
// the file) or of chosen marks. Negative numbers, an empty style name and the value 2 of the
// dimension-style flag stand for values the marks being edited do not share.
#include <string>

#include "mfc/afxwin.h"

#include "KV__MaterialList18/KvMaterialListExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class KV__MATERIALLIST18_API FormatMarca : public CDialog {
 public:
  static constexpr int kPick = 20;  // DoModal's answer when the user is to pick a mark

  FormatMarca(CWnd* parent, int salvar);
  ~FormatMarca() override;

  // The mark format file: RUVADID2010 followed by "\SUPPORT\CFGMARCAPOS.CFG"; empty when
  // the variable is not set.
  static std::wstring CaminhoArquivo();
  // 1 when all eleven lines were read.
  int LeArquivo();
  // 1 when the file was written; otherwise the user was told why.
  int GravaArquivo();

  // The values of one mark (0 when it is no mark), or those that all of the marks share.
  int LeMarca(const AcDbObjectId& id);
  int LeMarcas(const AcArray<AcDbObjectId>& ids);
  // Gives every determined value to each of the marks.
  void AplicaEmMarcas(const AcArray<AcDbObjectId>& ids);

  double m_alturaTexto = 2.03;
  double m_folgaSup = 1.0;
  double m_tickness = 1.0;
  double m_escala = 1.0;
  int m_usaDimStyle = 0;  // 0 Escala, 1 the current dimension scale, 2 undetermined
  int m_geomSup = 0, m_colorSup = 0, m_geomInf = 0, m_colorInf = 0, m_colorText = 0;
  CString m_textStyleName;
  int m_salvar = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSelEstilo();
  void OnClickSup();
  void OnClickInf();
  void OnCorSup();
  void OnCorInf();
  void OnCorTexto();
  void OnDimStyle();
  void OnPadrao();
  void OnPick();
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

 private:
  void mostraFiguras();
  void encheEstilos();
  void alturaDoEstilo();
  void escolheCor(int& cor, int botao);
  CComboBox m_estilos;
  CStatic m_figInf, m_figSup;
  HBITMAP m_bmpSup = nullptr, m_bmpInf = nullptr;
};
