/*
 * Edits the settings held in the parent dialog's data, directly and without a working copy. Radio
 * buttons and the style list write their choice at once, while the scale typed is stored by
 * Guarda, on OK or when the window is closed. The window is hidden and not destroyed, so the
 * parent can show it again; Pai and its Dados must be set before it is created.
 */
#include "GeraTerca18/TercaCfgDialog.h"

#include <cwchar>

#include "GeraTerca18/TercaDialog.h"
#include "GeraTerca18/src/DDVTerca.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

enum : int { kDimStyle = 6062, kEscala11 = 6065, kLimitar = 6066, kEscala = 6067 };
constexpr double kMenorEscala = 1000.0;

}  // namespace

BEGIN_MESSAGE_MAP(TercaCfgDialog, CDialog)
ON_BN_CLICKED(kEscala11, OnEscala11)
ON_BN_CLICKED(kLimitar, OnEscalaLimitar)
ON_CBN_SELCHANGE(kDimStyle, OnSelDimStyle)
ON_MESSAGE(WM_CLOSE, OnFechaJanela)
END_MESSAGE_MAP()

TercaCfg& TercaCfgDialog::Cfg() const { return Pai->Dados->Cfg; }

BOOL TercaCfgDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(kEscala)->EnableWindow(Cfg().HorScaleType != 0);
  auto* lista = static_cast<CComboBox*>(GetDlgItem(kDimStyle));
  lista->AddString(L"*Corrente*");
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDimStyleTable* tabela = nullptr;
  if (db && db->getDimStyleTable(tabela, AcDb::kForRead) == Acad::eOk) {
    AcDbSymbolTableIterator* it = nullptr;
    if (tabela->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbSymbolTableRecord* rec = nullptr;
        // A record that cannot be opened is skipped; continue still runs the iterator's step.
        if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* nome = nullptr;
        rec->getName(nome);
        // A child style ("COTAS$7") belongs to its base style, which is offered.
        const std::size_t n = nome ? std::wcslen(nome) : 0;
        if (n > 0 && !(n >= 2 && nome[n - 2] == L'$')) lista->AddString(nome);
        rec->close();
      }
      delete it;
    }
    tabela->close();
  }
  // A stored style that this drawing lacks leaves the list without a selection, and the stored
  // name stays as it is.
  const int i = lista->FindStringExact(-1, Cfg().DimStyle);
  if (i != CB_ERR) lista->SetCurSel(i);
  return TRUE;
}

// The radio is exchanged first, so the limit is tested against the choice now on screen.
void TercaCfgDialog::DoDataExchange(CDataExchange* dx) {
  TercaCfg& cfg = Cfg();
  DDX_Radio(dx, kEscala11, cfg.HorScaleType);
  DDX_Text(dx, kEscala, cfg.HorScale);
  if (cfg.HorScaleType == 1) DDV_GreaterOrEqual(dx, cfg.HorScale, kMenorEscala);
}

// DDX stores the typed value before DDV rejects it, so both settings are saved first and put back
// on failure. Typing 500 under "Limitar" fails and restores the old scale; under "1/1" it passes
// the exchange, and the scale alone is put back.
BOOL TercaCfgDialog::Guarda() {
  TercaCfg& cfg = Cfg();
  const double antes = cfg.HorScale;
  const int tipo = cfg.HorScaleType;
  if (UpdateData(TRUE)) {
    // A short length kept under "1/1" would come to the drawing with a later "Limitar".
    if (cfg.HorScale < kMenorEscala) cfg.HorScale = antes;
    return TRUE;
  }
  cfg.HorScale = antes;
  cfg.HorScaleType = tipo;
  return FALSE;
}

void TercaCfgDialog::OnOK() {
  if (Guarda()) ShowWindow(SW_HIDE);
}

void TercaCfgDialog::OnCancel() { ShowWindow(SW_HIDE); }

// Taking WM_CLOSE here keeps it from the default handling, which would end in OnCancel and drop a
// valid scale that was typed.
LRESULT TercaCfgDialog::OnFechaJanela(WPARAM, LPARAM) {
  // Closed in any case; a rejected scale is not kept, and the edit shows the one that is.
  if (!Guarda()) UpdateData(FALSE);
  ShowWindow(SW_HIDE);
  return 0;
}

void TercaCfgDialog::OnEscala11() {
  Cfg().HorScaleType = 0;
  GetDlgItem(kEscala)->EnableWindow(FALSE);
}

void TercaCfgDialog::OnEscalaLimitar() {
  Cfg().HorScaleType = 1;
  GetDlgItem(kEscala)->EnableWindow(TRUE);
}

void TercaCfgDialog::OnSelDimStyle() {
  auto* lista = static_cast<CComboBox*>(GetDlgItem(kDimStyle));
  const int i = lista->GetCurSel();
  // Without a selection GetCurSel gives -1, and the stored style is kept.
  if (i < 0) return;
  CString nome;
  lista->GetLBText(i, nome);
  Cfg().DimStyle = nome.GetString();
}
