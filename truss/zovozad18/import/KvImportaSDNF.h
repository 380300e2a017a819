#pragma once
// The neutral-file import: the linear members become three-dimensional bars at a picked
// point, their sections given once per section name through the bar dialog and kept in
// "SdnIn.cfg"; and the dialog that lists and edits those associations. The commands
// c:KvSDNIn and c:KvSDNAssoc are the frame's KvSDNIn and KvSDNAssoc.
#include <string>
#include <vector>

#include "KvGBarraApp18/KvGBarra.h"
#include "mfc/afxwin.h"
#include "zovozad18/RezuvidExport.h"

// "<RUVADID2010>\Config\Default\Importação\SdnIn.cfg"; empty when the variable is not set
// or empty.
ZOVOZAD18_API std::wstring CaminhoAssociacaoSdn();
// mm per unit of the file's unit text ("millimeters", "meters", "inches", "feet"); 1 otherwise.
ZOVOZAD18_API double FatorUnidadeSdn(const wchar_t* unidade);

// The stored association of a section into the record's profile kind and seven dimensions:
// whether its section was found.
ZOVOZAD18_API bool LoadSdnAssociation(const wchar_t* path, const wchar_t* secao,
                                      tagKV_GBARRA& barra);
// Asks for the section's association in the bar dialog and stores it: 1, or 0 when the user
// cancelled (nothing stored; a kind 0 has become 1 all the same).
ZOVOZAD18_API int EditSdnAssociation(const wchar_t* path, const wchar_t* secao,
                                     tagKV_GBARRA& barra);
// The stored association, asked for when there is none; a stored kind 0 reads as kind 1.
ZOVOZAD18_API void GetSdnAssociation(const wchar_t* path, const wchar_t* secao,
                                     tagKV_GBARRA& barra);

// "Associação de Seções para SDNF": the stored section names and their profile and dimension
// texts, each editable in the bar dialog.
class ZOVOZAD18_API CKvSDNAssocDlg : public CDialog {
 public:
  enum { IDD = 4014 };
  explicit CKvSDNAssocDlg(CWnd* parent = nullptr);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  CComboBox m_secoes;
  std::vector<CString> m_textos;  // one per entry of the list, in its order

 protected:
  void OnSecao();
  void OnEditar();
  DECLARE_MESSAGE_MAP()

 private:
  CString textoDe(const wchar_t* secao) const;
  std::wstring m_arquivo;
};
