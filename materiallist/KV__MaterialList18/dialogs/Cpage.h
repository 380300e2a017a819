#pragma once
// The row page, on which the user types one row of a list for a mark just placed, and the
// section calculator it opens, which works out weight and painting area of twelve shapes.
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KV__MaterialList18/ListEntry.h"
#include "db/AcDbObjectId.h"

class KV__MATERIALLIST18_API Cpage1 : public CDialog {
  DECLARE_DYNCREATE(Cpage1)

 public:
  Cpage1();
  ~Cpage1() override;

  int m_modoConjunto = 1;  // 1: the row goes into an assembly to be chosen
  int m_msgPendente = 0;   // the last refused check, shown again when the page opens
  CString m_nomeConjunto;
  ConfigListaMat m_config;
  AcDbObjectId m_marcaId;
  AcDbObjectId m_listaId;
  wchar_t m_textoMarca[16] = {};  // the mark's text, cut to 15 characters
  CString m_areaPintura, m_comprimento, m_dimensoes, m_item, m_material, m_observacoes, m_perfil,
      m_pesoTotal, m_pesoUnitario, m_quantidade;
  int m_indiceConjunto = -1;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChangeField();
  void OnChangeQuantidade();
  void OnChangePesoUnitario();
  void OnSelConjunto();
  void OnCalculadora();
  DECLARE_MESSAGE_MAP()

 private:
  bool read();
  void show();
  void refuse(int id);
  ListEntry m_entries;
  CComboBox m_conjuntos;
  bool m_trocando = false;  // while fields go to the controls, their changes are ours
};

class KV__MATERIALLIST18_API Cpage2 : public CDialog {
  DECLARE_DYNCREATE(Cpage2)

 public:
  Cpage2();
  ~Cpage2() override;

  int m_copiado = 0;
  int m_forma = 0;  // 0 to 11
  CString m_h, m_b, m_d, m_l, m_areaPintura, m_peso, m_t;
  // Steel area (mm2), outline (mm) and factor of a shape, for the dimensions in mm.
  static void Secao(int forma, double h, double b, double t, double d, double& area,
                    double& perimetro, double& fator);
  static bool UsaD(int forma);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCalcular();
  void OnCopiar();
  void OnChange();
  void OnSetFocusB();
  void OnClickForma(NMHDR* nm, LRESULT* result);
  void OnKeyDownForma(NMHDR* nm, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void mostraForma();
  CImageList m_imagens;
  CButton m_copiar, m_calcular;
  CStatic m_figura;
  CListCtrl m_formas;
  HBITMAP m_bitmap = nullptr;
  int m_bitmaps[12] = {};
  bool m_trocando = false;
};
