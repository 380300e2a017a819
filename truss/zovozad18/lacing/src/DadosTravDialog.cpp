/*
 * Runs the two dialogs that ask for batten plate sizes and spacing, one for a job and one for the
 * saved defaults. Both use a single edit for the quantity: Metodo decides whether it holds a
 * module count or a distance, so the method is settled before that edit is filled or read. The job
 * dialog works directly on the caller's job and passes it to ValidaTravejamento before closing.
 * Its configuration button opens the other dialog on a copy, which replaces the defaults and is
 * saved only when confirmed.
 */
#include "KvObjects18/utils/KvFormat.h"
#include "zovozad18/lacing/KvTravejamento.h"
#include "zovozad18/lacing/src/TravResource.h"
#include "zovozad18/shared/KvTrelicaUtil.h"
#include "win/Crt.h"

namespace {

constexpr const wchar_t* kRotuloModulos = L"Número de módulos";
constexpr const wchar_t* kRotuloDistancia = L"Distância máxima (mm)";

// The modules or the distance in the shared edit, by the method.
void mostraQuantidade(CWnd* dlg, const ParamTravejamento& p) {
  dlg->SetDlgItemText(IDC_TRAV_ROTULO_QTD, p.Metodo == 1 ? kRotuloDistancia : kRotuloModulos);
  if (p.Metodo == 1) {
    dlg->SetDlgItemText(IDC_TRAV_QTD, FormatInString(p.MaxDist));
  } else {
    // Sixteen characters hold the longest int, sign and terminator included (12).
    wchar_t texto[16];
    _itow(p.NumMods, texto, 10);
    dlg->SetDlgItemText(IDC_TRAV_QTD, texto);
  }
}

// The shared edit read back as the method says, with the check each value needs.
void leQuantidade(CDataExchange* dx, ParamTravejamento& p) {
  if (p.Metodo == 1) {
    DDX_Text(dx, IDC_TRAV_QTD, p.MaxDist);
    DDV_GreaterThan(dx, p.MaxDist, 0);
  } else {
    DDX_Text(dx, IDC_TRAV_QTD, p.NumMods);
    // No split into fewer than one module.
    DDV_IntGreaterThan(dx, p.NumMods, 0);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(DadosTravDialog, CDialog)
ON_BN_CLICKED(IDC_TRAV_NUMMODS, OnNumMods)
ON_BN_CLICKED(IDC_TRAV_DISTMAX, OnDistMax)
ON_BN_CLICKED(IDC_TRAV_CONFIG, OnConfig)
END_MESSAGE_MAP()

DadosTravDialog::DadosTravDialog(CWnd* parent, DadosTravejamento* job, DadosTravConfig* config)
    : CDialog(IDD, parent), m_job(job), m_config(config) {}

// Fields go straight into the caller's job, so a cancelled dialog can leave edited values there;
// CriaTravejamento goes on only after IDOK.
void DadosTravDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  ParamTravejamento& p = m_job->param;
  if (p.Metodo != 0 && p.Metodo != 1) p.Metodo = 0;
  DDX_Text(dx, IDC_TRAV_A, p.Comp);
  DDV_GreaterThan(dx, p.Comp, 0);
  DDX_Text(dx, IDC_TRAV_C, p.Larg);
  DDV_GreaterThan(dx, p.Larg, 0);
  DDX_Text(dx, IDC_TRAV_T, p.Esp);
  DDV_GreaterThan(dx, p.Esp, 0);
  DDX_Radio(dx, IDC_TRAV_NUMMODS, p.Metodo);
  // DDX_Radio reads -1 when no button is checked; this makes it 0 before the quantity is read by
  // method.
  if (p.Metodo != 0 && p.Metodo != 1) p.Metodo = 0;
  if (dx->m_bSaveAndValidate)
    leQuantidade(dx, p);
  else
    mostraQuantidade(this, p);
}

BOOL DadosTravDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  mostraMetodo();
  // A disabled edit keeps its text, so a locked A is still read and checked on OK.
  const BOOL livre = m_job->param.ATravado == 1 ? FALSE : TRUE;
  for (int id : {IDC_TRAV_A, IDC_TRAV_ROTULO_A, IDC_TRAV_UNIDADE_A})
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(livre);
  return TRUE;
}

void DadosTravDialog::mostraMetodo() { mostraQuantidade(this, m_job->param); }

// The edit is refilled from the stored count without being read, so a distance typed but not
// confirmed is dropped, not taken as a count.
void DadosTravDialog::OnNumMods() {
  m_job->param.Metodo = 0;
  mostraMetodo();
}

void DadosTravDialog::OnDistMax() {
  m_job->param.Metodo = 1;
  mostraMetodo();
}

void DadosTravDialog::OnConfig() {
  TravConfig dlg(this);
  dlg.m_config = *m_config;
  // The open job keeps its values, but a changed SaveLast already counts when this dialog is
  // confirmed.
  if (dlg.DoModal() != IDOK) return;
  *m_config = dlg.m_config;
  m_config->GravaTravCfg();
}

void DadosTravDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  CString message;
  if (!ValidaTravejamento(*m_job, message)) {
    CString titulo;
    GetWindowText(titulo);
    ::MessageBoxW(m_hWnd, message, titulo, MB_ICONWARNING);
    return;
  }
  // CDialog::OnOK would run the exchange a second time, so the dialog is ended directly.
  EndDialog(IDOK);
}

TravConfig::TravConfig(CWnd* parent) : CDialog(IDD, parent) {}

void TravConfig::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  ParamTravejamento& p = m_config.param;
  DDX_Check(dx, IDC_TRAV_SALVAR, m_config.SaveLast);
  DDX_Text(dx, IDC_TRAV_A, p.Comp);
  DDV_GreaterOrEqual(dx, p.Comp, 0);
  DDX_Text(dx, IDC_TRAV_C, p.Larg);
  DDV_GreaterThan(dx, p.Larg, 0);
  DDX_Text(dx, IDC_TRAV_T, p.Esp);
  DDV_GreaterThan(dx, p.Esp, 0);
  if (p.Metodo != 0 && p.Metodo != 1) p.Metodo = 0;
  DDX_Radio(dx, IDC_TRAV_NUMMODS, p.Metodo);
  if (p.Metodo != 0 && p.Metodo != 1) p.Metodo = 0;
  if (dx->m_bSaveAndValidate)
    leQuantidade(dx, p);
  else
    mostraQuantidade(this, p);
}

BOOL TravConfig::OnInitDialog() { return CDialog::OnInitDialog(); }

void TravConfig::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
