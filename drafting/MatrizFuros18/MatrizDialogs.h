#pragma once
// The hole-matrix dialogs: the main dialog with its round and oblong hole pages, the picture
// that picks the reference position, and the settings dialog.
#include "KvMFClib18/KvPerfDlgCtrl.h"
#include "MatrizFuros18/MatrizFuros.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

// The integer rules of the dialogs: a warning owned by the window whose data are exchanged,
// then the exchange fails with the focus on the field.
MATRIZFUROS18_API void DDV_InteiroMaiorQue(CDataExchange* dx, int value, int limit);
MATRIZFUROS18_API void DDV_InteiroEntre(CDataExchange* dx, int value, int min, int max);

// The bitmap of a reference position (0 to 8) for round (0) or oblong (1) holes.
MATRIZFUROS18_API UINT BitmapPosicao(int tipoFuro, int posicao);

// A hole page shown inside the main dialog; Enter and Esc act on the main dialog.
class MATRIZFUROS18_API FuroNormalDialog : public CKvPerfEditDlg {
 public:
  enum { IDD = 4025 };
  explicit FuroNormalDialog(MatrizFuros* m, UINT id = IDD) : m_matriz(m), m_id(id) {}
  BOOL Cria(CWnd* parent) { return Create(m_id, parent); }
  void DoDataExchange(CDataExchange* dx) override;
  // Loads the fields from the record when shown, stores them back unchecked when hidden.
  void Mostra(bool mostrar);

 protected:
  virtual void Guarda();
  MatrizFuros* m_matriz;
  UINT m_id;
};

class MATRIZFUROS18_API FuroOblongoDialog : public FuroNormalDialog {
 public:
  enum { IDD = 4030 };
  explicit FuroOblongoDialog(MatrizFuros* m) : FuroNormalDialog(m, IDD) {}
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  void Guarda() override;
};

class MatrizFurosDialog;

// The pattern picture: clicks move the reference position.
class MATRIZFUROS18_API CMFBitmap : public CStatic {
 public:
  MatrizFurosDialog* m_dono = nullptr;
  void OnLButtonDown(UINT flags, CPoint p);
  void OnLButtonDblClk(UINT flags, CPoint p);
  void OnRButtonDown(UINT flags, CPoint p);
  void OnRButtonDblClk(UINT flags, CPoint p);
  void OnMButtonDown(UINT flags, CPoint p);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void esquerdo(UINT flags, CPoint p);
  void direito();
  void emPonto(CPoint p);
};

class MATRIZFUROS18_API MatrizFurosDialog : public CDialog {
 public:
  enum { IDD = 4000 };
  explicit MatrizFurosDialog(CWnd* parent = nullptr);
  ~MatrizFurosDialog() override;
  void SetMatriz(MatrizFuros* m) { m_matriz = m; }
  MatrizFuros* Matriz() const { return m_matriz; }
  UINT BitmapMostrado() const { return m_bitmapId; }
  // After a press on the picture: the sliders follow and the picture is redrawn.
  void PosicaoMudou();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnRedondo();
  void OnOblongo();
  void OnMudaColunas();
  void OnMudaInterColunas();
  void OnConfiguracao();
  LRESULT OnVScroll(WPARAM, LPARAM);
  LRESULT OnHScroll(WPARAM, LPARAM);
  void OnPaint();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void trocaPagina();
  void atualizaFigura();
  void atualizaInterBlocos();
  FuroNormalDialog* paginaAtual();

  MatrizFuros* m_matriz = nullptr;
  FuroNormalDialog* m_normal = nullptr;
  FuroOblongoDialog* m_oblongo = nullptr;
  CMFBitmap m_figura;
  CSliderCtrl m_posLinha;
  CSliderCtrl m_posColuna;
  HBITMAP m_bitmap = nullptr;
  UINT m_bitmapId = 0;
  bool m_iniciado = false;
};

class MATRIZFUROS18_API MFConfigDialog : public CDialog {
 public:
  enum { IDD = 4031 };
  explicit MFConfigDialog(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  MatrizFurosConfig m_config;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};
