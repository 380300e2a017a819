// Holes on a member: drilling in its view and editing one picked hole.
#include "KvHoleDialogs.h"
#include "KvMemberCommands.h"
#include "KvObjects18/utils/KvPicking.h"
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "mfc/HostWindows.h"
#include "win/Modules.h"
#include "resource.h"

namespace {

HMODULE thisModule() {
  HMODULE m = nullptr;
  GetModuleHandleEx(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &m);
  return m;
}

// The module's dialogs are found while it lives, however the caller leaves.
struct ModuleResources {
  ModuleResources() { acDocManager->pushResourceHandle(thisModule()); }
  ~ModuleResources() { acDocManager->popResourceHandle(); }
  ModuleResources(const ModuleResources&) = delete;
  ModuleResources& operator=(const ModuleResources&) = delete;
};

CWnd* mainFrame() { return CWnd::FromHandle(adsw_acadMainWnd()); }

}  // namespace

BEGIN_MESSAGE_MAP(EditFurDlg, CDialog)
ON_BN_CLICKED(IDC_EF_REDONDO, OnRedondo)
ON_BN_CLICKED(IDC_EF_OBLONGO, OnOblongo)
ON_BN_CLICKED(IDC_EF_APAGAR, OnApagar)
ON_BN_CLICKED(IDC_EF_MOVER, OnMover)
ON_BN_CLICKED(IDC_EF_COPIAR, OnCopiar)
END_MESSAGE_MAP()

EditFurDlg::EditFurDlg(CWnd* parent) : CDialog(IDD_EDITFURO, parent) {}

int EditFurDlg::Edit(NoFuro* node, int moveAndCopy) {
  m_diametro = node->diametro;
  m_comprimento = node->diametro + node->stretch;
  m_tipo = node->stretch != 0.0 ? 2 : 1;
  m_no = node;
  m_moverCopiar = moveAndCopy;
  return static_cast<int>(DoModal());
}

void EditFurDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_EF_DIAMETRO, m_diametro);
  DDX_Text(dx, IDC_EF_COMPRIMENTO, m_comprimento);
}

BOOL EditFurDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setTipo(m_tipo);
  if (!m_moverCopiar) {
    GetDlgItem(IDC_EF_MOVER)->EnableWindow(FALSE);
    GetDlgItem(IDC_EF_COPIAR)->EnableWindow(FALSE);
  }
  return TRUE;
}

void EditFurDlg::setTipo(int tipo) {
  m_tipo = tipo;
  static_cast<CButton*>(GetDlgItem(IDC_EF_REDONDO))->SetCheck(tipo == 2 ? 0 : 1);
  static_cast<CButton*>(GetDlgItem(IDC_EF_OBLONGO))->SetCheck(tipo == 2 ? 1 : 0);
  GetDlgItem(IDC_EF_COMPRIMENTO)->EnableWindow(tipo == 2);
}

void EditFurDlg::OnRedondo() { setTipo(1); }
void EditFurDlg::OnOblongo() { setTipo(2); }

void EditFurDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_no->diametro = m_diametro;
  m_no->stretch = m_tipo == 2 ? m_comprimento - m_diametro : 0.0;
  int faulty = 0;
  if (!(m_no->diametro > 0.0))
    faulty = IDC_EF_DIAMETRO;
  else if (m_tipo == 2 && m_diametro > m_comprimento)
    faulty = IDC_EF_COMPRIMENTO;
  if (faulty) {
    auto* edit = static_cast<CEdit*>(GetDlgItem(faulty));
    edit->SetFocus();
    edit->SetSel(0, -1);
    edit->SendMessage(EM_SCROLLCARET);
    FlashWindow(TRUE);
    return;
  }
  EndDialog(IDOK);
}

void DrillMember(AcDbObjectId, int) {}

void DrillMemberLocked(AcDbObjectId id, int kind) {
  AcApDocument* doc = acDocManager->curDocument();
  const bool locked =
      doc && acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true) == Acad::eOk;
  DrillMember(id, kind);
  if (locked) acDocManager->unlockDocument(doc);
}

void EditHole(AcDbObjectId id, const KvVector& picked) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) return;
  KvFuro holes;
  member->Furos(holes, 0);
  const KvObject::KvVistas view = member->Vista(0);
  const int i = picked.IndexFur();
  KvVector* found = nullptr;
  const int hasVertex = member->getFuroVertex(found, i);
  // The vertex belongs to the member: keep a copy past the close.
  KvVector vertex;
  if (hasVertex) vertex = *found;
  member->close();
  if (!hasVertex) return;
  if (holes.Qtd() == 0) {
    acutPrintf(L"\nFuração não encontrada na barra.");
    return;
  }
  if (i < 0) {
    acutPrintf(L"\nEste furo é inválido ou não pode ser editado.");
    return;
  }

  NoFuro node = holes.getNo(i);
  const int moveAndCopy = KvObject::isVistaPerfil(view) && vertex.type() != kKvHoleSide ? 1 : 0;
  int result = 0;
  {
    ModuleResources resources;
    EditFurDlg dialog(mainFrame());
    result = dialog.Edit(&node, moveAndCopy);
  }
  switch (result) {
    case EditFurDlg::kMover:
    case EditFurDlg::kCopiar: {
      AcGePoint3d point;
      AcGePoint3d centre = picked.centerPoint();
      double base[3] = {centre.x, centre.y, centre.z};
      wchar_t prompt[] = L"\nIndique o novo ponto de Insercao:";
      if (!getWCSpointWithParam(point, prompt, base)) return;
      const double length = (node.fim - node.ini).length();
      if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) return;
      const Acad::ErrorStatus es = member->FurarVista(point, length, holes.getDiametro(i),
                                                      holes.getStretch(i), holes.getAngle(i), 1, 0);
      // A move whose new hole was refused keeps the old one.
      if (result == EditFurDlg::kMover && es == Acad::eOk) member->RemoveFuro(i);
      member->close();
      break;
    }
    case EditFurDlg::kApagar:
      if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) return;
      member->RemoveFuro(i);
      member->close();
      break;
    case IDOK:
      holes.setDiametro(i, node.diametro);
      holes.setStretch(i, node.stretch);
      if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) return;
      member->AtualizaFuracao(&holes);
      member->close();
      break;
    default:
      break;
  }
}
