#pragma once
// The bar information dialog: profile, dimensions, bar type, position, insertion face and
// drawing type of one bar record, with the favourites of its kind. The caller sets the
// members, runs it modally and reads them back; it ends with 1 (OK), 2 (Cancel), 20 (Pick:
// the caller lets the user pick a bar and reopens it) or 30 (Resetar).
#include "KvGBarraApp18/KvGBarra.h"
#include "KvMFClib18/KvPerfDlgCtrl.h"
#include "KvMFClib18/KvSlideView.h"
#include "zovozad18/RezuvidExport.h"
#include "mfc/afxtempl.h"
#include "mfc/afxwin.h"

class CKvInfoBarDialog;

// The position slide: a left click steps the dialog's position code on, a right click back.
class ZOVOZAD18_API KvPosSldCtrl : public KvSlideViewButton {
 public:
  void prev() override;
  void next() override;
  CKvInfoBarDialog* m_dialog = nullptr;
};

class ZOVOZAD18_API CKvInfoBarDialog : public CDialog {
 public:
  enum { IDD = 4011 };
  enum Resultado { ResPick = 20, ResResetar = 30 };
  // Bits of m_opcoes.
  enum Opcoes {
    OpTravejamento = 1,   // the lacing check may be enabled
    OpMostraTexto = 2,    // the profile and dimension text is shown at opening
    OpSemPick = 4,        // "Pick" disabled
    OpSemTipoBarra = 8,   // the bar-type group disabled
    OpSemPosicao = 16,    // the position controls disabled
    OpSemFavoritos = 32,  // the favourites buttons disabled
    OpSemInsercao = 64    // the insertion group disabled
  };

  explicit CKvInfoBarDialog(CWnd* parent = nullptr);
  ~CKvInfoBarDialog() override;

  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // Steps the position code (1, 2, 3, 4 round) and refreshes the controls and the slide.
  void ProximaPosicao();
  void PosicaoAnterior();

  CKvPerfDlgCtrl m_perfDlgCtrl;
  CKvPerfComboBox m_perfCombo;
  CKvPerfSlideCtrl m_perfSlide;
  CKvPerfEditCtrl m_perfEdit;
  CKvPerfFavListCtrl m_perfFavList;
  KvPosSldCtrl m_posSlide;
  CString m_titulo;   // empty: the resource's title
  CString m_textoOk;  // empty: the resource's caption
  tagKV_GBARRA m_barra;
  int m_perfilInicial = 1;
  int m_travejamento = 0;
  const tagKV_GBARRA* m_barras = nullptr;  // the bars edited together, or null
  int m_numBarras = 0;
  int m_insercao = 0;  // 0 upper face, 1 axis, 2 lower face, -1 none
  int m_opcoes = 0;
  int m_tipoDesenho = 0;                // 0 detailing, 1 project
  CArray<int, int> m_perfisPermitidos;  // empty: every kind
  CArray<int, int> m_tiposPermitidos;   // empty: every bar type

 protected:
  void OnPick();
  void OnResetar();
  void OnAdicionar();
  void OnRemover();
  void OnSubstituir();
  void OnPosicaoCombo();
  void OnRadio();
  void OnPerfilMudou(NMHDR* header, LRESULT* result);
  void OnDimensaoMudou(NMHDR* header, LRESULT* result);
  LRESULT OnMarcaFavorito(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // 1 when the record (or every listed record with the dialog's dimensions) passes; else the
  // message is reported and 0.
  int Valida();
  void ReportaErro(const wchar_t* mensagem);
  void CarregaSlidePosicao();
  void AtualizaTravejamento();
  void AtualizaFavoritos();
  void MostraTexto();
  void Habilita(int id, bool on);
  int BotaoTipoBarra() const;
  void MarcaTipoBarra(int tipo);
  void AtualizaPosicao();
};

// The kinds built up of two profiles, which take lacing.
ZOVOZAD18_API int PerfilTravejavel(int kind);

// Runs a dialog of this module modally with the module's resources current.
ZOVOZAD18_API INT_PTR RodaDialogoDoModulo(CDialog& dialog);

// The bar information command: the argument is nothing (the user selects), a selection set
// or an entity name. Always RTNORM.
ZOVOZAD18_API int InfoBar(resbuf* args);
// Runs the bar information dialog on the bars of the set and, with apply 1, redraws them
// from the record the user left. Null lists: every kind and bar type. RTNORM after OK,
// RTERROR after Cancel.
ZOVOZAD18_API int EditaBarrasSelecionadas(ads_name ss, int apply,
                                          const CArray<int, int>* perfis = nullptr,
                                          const CArray<int, int>* tipos = nullptr);
// The bar information command on one entity.
ZOVOZAD18_API void InfoBarDialog(AcDbObjectId id);
// The member's dimension and profile texts: RTNORM, or RTERROR when it can't be opened.
ZOVOZAD18_API int GetPerfilDimensoes(ads_name ent, wchar_t* dimensoes, wchar_t* perfil);
