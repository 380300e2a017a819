#pragma once
// The list editor: every table line of a list as a grid row, one column per shown column of
// its layout. Edits change the dialog's working copy; the caller writes it back after OK.
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KV__MaterialList18/ListEntry.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class DlgEditLista;

class KV__MATERIALLIST18_API CEditGrid : public CGridCtrl {
 public:
  CEditGrid() : CGridCtrl(0, 0) {}
  ~CEditGrid() override;
  DlgEditLista* m_dono = nullptr;

 protected:
  void OnEndEditCell(int row, int col, CString text) override;
  DECLARE_MESSAGE_MAP()
};

class KV__MATERIALLIST18_API DlgEditLista : public CDialog {
 public:
  explicit DlgEditLista(CWnd* parent = nullptr);
  ~DlgEditLista() override;

  void FillGrid();
  int ApplyCellEdit();
  int MapCellToField(int row, int col, int& line, int& code);
  // The spreadsheet of the working content, written to the path; false (and a message box
  // naming the file) when it cannot be written.
  bool ExportTo(const wchar_t* path);

  AcDbObjectId m_listaId;
  ConfigListaMat m_config;
  ListEntry m_entries;
  CEditGrid m_grid;
  // Marks of the lines removed so far; erased from the drawing when the dialog ends with OK.
  AcArray<AcDbObjectId> m_marcasRemovidas;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnRemoveLinha();
  void OnExcel();
  DECLARE_MESSAGE_MAP()

 private:
  int numShown() const;
  const KvDescItem* shown(int index) const;
  void writeTitles();
  // Takes the marks of a line out of the working copy, kept for OK.
  void holdMarcas(int line);
};
