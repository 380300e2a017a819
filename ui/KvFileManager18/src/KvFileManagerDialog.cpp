/*
 * Runs the four file actions of the dialog and calls the client back with the chosen path. The
 * current file and the saved flag live in the manager, and the buttons follow them. Novo and Abrir
 * first pass through confirmar, which may run Salvar, which in turn runs Salvar Como when there is
 * no current file. acao_ carries the state between these nested actions: whether one runs inside
 * another, and whether the user cancelled it.
 */
#include "KvFileManagerDialog.h"

#include <cwchar>

#include "../resource.h"
#include "mfc/afxdlgs.h"

BEGIN_MESSAGE_MAP(KvFileManagerDialog, CDialog)
ON_BN_CLICKED(IDC_NOVO, OnNovo)
ON_BN_CLICKED(IDC_ABRIR, OnAbrir)
ON_BN_CLICKED(IDC_SALVAR, OnSalvar)
// The cancel id: Escape and the close box run Salvar Como.
ON_BN_CLICKED(IDC_SALVARCOMO, OnSalvarComo)
END_MESSAGE_MAP()

KvFileManagerDialog::KvFileManagerDialog(KvFileManager* manager, CWnd* parent)
    : CDialog(IDD_KVFILEMANAGER, parent), manager_(manager) {}

KvFileManagerDialog::~KvFileManagerDialog() = default;

void KvFileManagerDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SALVARCOMO, salvarComo_);
  DDX_Control(dx, IDC_SALVAR, salvar_);
  DDX_Control(dx, IDC_NOVO, novo_);
  DDX_Control(dx, IDC_ABRIR, abrir_);
}

BOOL KvFileManagerDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the button members; they can't be enabled or
  // disabled before it.
  CDialog::OnInitDialog();
  novo_.EnableWindow(manager_->callbackNovo != nullptr);
  abrir_.EnableWindow(manager_->callbackAbrir != nullptr);
  salvar_.EnableWindow(manager_->callbackSalvar != nullptr &&
                       !(manager_->flags & KvFileManager::kSalvo));
  salvarComo_.EnableWindow(manager_->callbackSalvarComo != nullptr);
  if (manager_->windowTitle_) SetWindowText(manager_->windowTitle_);
  return TRUE;
}

void KvFileManagerDialog::chamar(KvFileManagerCallback callback, const wchar_t* arquivo) {
  KvFileManagerArgs args{};
  // A path of 600 characters arrives as its first 511 plus the terminator set below, since wcsncpy
  // adds none when it cuts.
  std::wcsncpy(args.arquivo, arquivo ? arquivo : L"", 511);
  args.arquivo[511] = L'\0';
  args.dadosCliente = manager_->dadosCliente;
  // A button whose callback is missing is disabled, but a confirmation may still run Salvar.
  if (callback) callback(&args);
}

void KvFileManagerDialog::marcarSalvo() {
  manager_->flags |= KvFileManager::kSalvo;
  salvar_.EnableWindow(FALSE);
}

void KvFileManagerDialog::concluir(bool aninhada) {
  // A nested action leaves the dialog open, because the action that started it still has work to
  // do.
  if (!aninhada && (manager_->flags & KvFileManager::kFecharAposAcao)) EndDialog(IDOK);
  acao_ = kConcluida;
}

// Runs an action as a step of another and tells whether the outer one may go on. On cancel,
// kCancelada is left in acao_ so that each enclosing level sees it too: cancelling the file dialog
// in Salvar Como stops Salvar, and then the Novo or Abrir that asked for it. Otherwise the outer
// state is put back over the kConcluida written by concluir.
bool KvFileManagerDialog::aninhar(void (KvFileManagerDialog::*acao)()) {
  const int antes = acao_;
  acao_ = kAninhada;
  (this->*acao)();
  if (acao_ == kCancelada) return false;
  acao_ = antes;
  return true;
}

bool KvFileManagerDialog::confirmar() {
  if (manager_->flags & KvFileManager::kSalvo) return true;
  const wchar_t* caption = manager_->nomeCliente_ ? manager_->nomeCliente_ : L"";
  switch (
      ::MessageBoxW(m_hWnd, L"Salvar as alterações?", caption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return aninhar(&KvFileManagerDialog::OnSalvar);
    case IDNO:
      // Answering no lets the action proceed without saving.
      return true;
    default:
      return false;
  }
}

void KvFileManagerDialog::OnSalvar() {
  const bool aninhada = acao_ == kAninhada;
  const wchar_t* atual = manager_->arquivoPadrao_;
  if (atual && *atual) {
    chamar(manager_->callbackSalvar, atual);
    marcarSalvo();
  } else if (!aninhar(&KvFileManagerDialog::OnSalvarComo)) {
    return;
  }
  concluir(aninhada);
}

void KvFileManagerDialog::OnSalvarComo() {
  // Without its callback the button is disabled and Escape does nothing.
  if (!manager_->callbackSalvarComo) return;
  const bool aninhada = acao_ == kAninhada;
  CFileDialog arquivo(FALSE, manager_->extensaoPadrao_, manager_->arquivoPadrao_,
                      OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, manager_->filtro_, this);
  if (arquivo.DoModal() != IDOK) {
    acao_ = kCancelada;
    return;
  }
  CString caminho = arquivo.GetPathName();
  // The setter keeps its own copy, so the path outlives this local string.
  manager_->setArquivoPadrao(caminho);
  chamar(manager_->callbackSalvarComo, caminho);
  concluir(aninhada);
  // EndDialog only asks the modal loop to finish, so the button still exists here.
  marcarSalvo();
}

void KvFileManagerDialog::OnAbrir() {
  const bool aninhada = acao_ == kAninhada;
  if (!confirmar()) return;
  CFileDialog arquivo(TRUE, manager_->extensaoPadrao_, nullptr,
                      OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, manager_->filtro_, this);
  if (arquivo.DoModal() != IDOK) {
    acao_ = kCancelada;
    return;
  }
  CString caminho = arquivo.GetPathName();
  chamar(manager_->callbackAbrir, caminho);
  // The opened file is the document now, as it stands on disk: Salvar writes it, not the
  // file that was current before.
  manager_->setArquivoPadrao(caminho);
  marcarSalvo();
  concluir(aninhada);
}

void KvFileManagerDialog::OnNovo() {
  const bool aninhada = acao_ == kAninhada;
  if (!confirmar()) return;
  // The callback gets the file that was current until now, so it must run before the path is
  // cleared.
  chamar(manager_->callbackNovo, manager_->arquivoPadrao_);
  // A new document has no file yet: its first Salvar asks for one.
  manager_->setArquivoPadrao(nullptr);
  concluir(aninhada);
}
