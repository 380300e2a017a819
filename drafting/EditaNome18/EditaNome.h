#pragma once
// The editors of the names the suite shows for its member classes and of the profile and
// dimension text templates of each profile kind.
#include "KV_MorIX/KvConfigSection.h"
#include "KV_MorIX/KvString.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvMFClib18/KvSlideView.h"
#include "core/Export.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

#define EDITANOME18_API KV_DLL_EXPORT

// ---- Names --------------------------------------------------------------------------------

// The member classes the dialog lists, in row order, and the icon of each in KV_MorIX.
struct EditaNomeLinha {
  const wchar_t* classe;
  const wchar_t* bitmap;
};
constexpr int kEditaNomeLinhas = 26;
EDITANOME18_API const EditaNomeLinha* EditaNomeTabela();

class EDITANOME18_API EditaNomeDialog : public CDialog {
 public:
  enum { IDD = 6014 };
  explicit EditaNomeDialog(CWnd* parent = nullptr);
  ~EditaNomeDialog() override;
  // The names being edited; the object library's list takes them on OK.
  const KvConfigSection& Nomes() const { return m_nomes; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnItemChanged(NMHDR* nm, LRESULT* result);
  void OnNomeMudou();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int linhaSelecionada() const;
  KvConfigSection m_nomes;
  CImageList m_imagens;
  CListCtrl m_lista;
  HINSTANCE m_morix = nullptr;
  bool m_carregando = false;
};

// ---- Templates ----------------------------------------------------------------------------

// The two templates of one profile kind, kept apart for each mode while the dialog is open.
class EDITANOME18_API EditNameElement {
 public:
  Adesk::Int32 useFavList = 0;
  KvString& PerfString() { return useFavList == 1 ? m_perfFav : m_perfDim; }
  KvString& DimString() { return useFavList == 1 ? m_dimFav : m_dimDim; }

 private:
  KvString m_perfDim, m_perfFav, m_dimDim, m_dimFav;
};

class EDITANOME18_API CEditNameCfg {
 public:
  static constexpr int kTipos = 36;
  EditNameElement& operator[](int i) { return m_elementos[i]; }
  // 1 when the section was found and read; 0 leaves every element as it was.
  int Load(const wchar_t* path);
  // The file written anew with the section alone (the shown pair of each kind): 1 when written.
  int Save(const wchar_t* path);

 private:
  EditNameElement m_elementos[kTipos];
};

class EditNameDialog;

// The kind's slide: a left click shows the next kind, a right click the previous one.
class EDITANOME18_API SlideWndManager : public KvSlideViewCtrl {
 public:
  EditNameDialog* m_dono = nullptr;
  void OnLButtonUp(UINT flags, CPoint p);
  void OnRButtonUp(UINT flags, CPoint p);

 protected:
  DECLARE_MESSAGE_MAP()
};

class EDITANOME18_API EditNameDialog : public CDialog {
 public:
  enum { IDD = 6045 };
  explicit EditNameDialog(CWnd* parent = nullptr);
  int Tipo() const { return m_tipo; }
  CEditNameCfg& Cfg() { return m_cfg; }
  const tagKV_GBARRA& Barra() const { return m_barra; }
  // The kind list's selection moved by one, wrapping round, as its notification tells.
  void PassaTipo(int passo);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTipoMudou();
  void OnModo();
  void OnFavoritoMudou();
  void OnTextoMudou();
  DECLARE_MESSAGE_MAP()

 private:
  void carregaFavoritos();
  void carregaSlide();
  void atualizaExibicao();
  KvString caminhoCfg() const;

  CEditNameCfg m_cfg;
  tagKV_GBARRA m_barra;
  int m_tipo = 1;
  KvString m_raiz;
  KvString m_pastaFavoritos;
  SlideWndManager m_slide;
  CComboBox m_tipos;
  CListBox m_favoritos;
  bool m_iniciado = false;
};

// The two commands: each runs its dialog with the plug-in's resources current.
EDITANOME18_API void KvEditaNomeCmd();
EDITANOME18_API void KvDimEditCmd();
