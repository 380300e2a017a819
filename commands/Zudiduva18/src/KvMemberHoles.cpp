// Holes on a member: drilling in its view and editing one picked hole.
#include "KvHoleDialogs.h"

#include <cmath>

#include "KvMemberCommands.h"
#include "KvObjects18/utils/KvPicking.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeTol.h"
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "mfc/HostWindows.h"
#include "win/Modules.h"
#include "resource.h"

namespace {

// Finds the module from the address of this very function, so it works whatever the module is
// called. The reference count is left unchanged, so the handle must not be freed.
HMODULE thisModule() {
  HMODULE m = nullptr;
  GetModuleHandleEx(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &m);
  return m;
}

// The module's dialogs are found while it lives, however the caller leaves.
struct ModuleResources {
  // Pushes and pops must pair up; tying the pop to the destructor covers the early returns too.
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

// Loads the fields from the node and runs the dialog modally. The length shown is the total one:
// diameter 20 with stretch 30 appears as 50. The node must outlive the call because OnOK writes
// through the stored pointer. The result is IDOK, the cancel code or one of the Result values.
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
  // Comes after the base call, since the controls exist and hold their values only from then on.
  setTipo(m_tipo);
  if (!m_moverCopiar) {
    GetDlgItem(IDC_EF_MOVER)->EnableWindow(FALSE);
    GetDlgItem(IDC_EF_COPIAR)->EnableWindow(FALSE);
  }
  return TRUE;
}

// Keeps the stored type, the two buttons and the length field in step; a value other than 2 is
// shown as round.
void EditFurDlg::setTipo(int tipo) {
  m_tipo = tipo;
  static_cast<CButton*>(GetDlgItem(IDC_EF_REDONDO))->SetCheck(tipo == 2 ? 0 : 1);
  static_cast<CButton*>(GetDlgItem(IDC_EF_OBLONGO))->SetCheck(tipo == 2 ? 1 : 0);
  GetDlgItem(IDC_EF_COMPRIMENTO)->EnableWindow(tipo == 2);
}

void EditFurDlg::OnRedondo() { setTipo(1); }
void EditFurDlg::OnOblongo() { setTipo(2); }

void EditFurDlg::OnOK() {
  // Fails when a field does not hold a number; the dialog then stays open.
  if (!UpdateData(TRUE)) return;
  // The node is written before the checks below, so its sizes count only when Edit returns IDOK.
  // Length 50 with diameter 20 stores stretch 30, and a round hole stores 0.
  m_no->diametro = m_diametro;
  m_no->stretch = m_tipo == 2 ? m_comprimento - m_diametro : 0.0;
  int faulty = 0;
  // Written as a negated comparison so that NaN is refused along with zero and negatives. An
  // oblong hole as long as its diameter passes, with stretch 0.
  if (!(m_no->diametro > 0.0))
    faulty = IDC_EF_DIAMETRO;
  else if (m_tipo == 2 && m_diametro > m_comprimento)
    faulty = IDC_EF_COMPRIMENTO;
  if (faulty) {
    auto* edit = static_cast<CEdit*>(GetDlgItem(faulty));
    // Puts the user on the offending field with its text selected and leaves the dialog open.
    edit->SetFocus();
    edit->SetSel(0, -1);
    edit->SendMessage(EM_SCROLLCARET);
    FlashWindow(TRUE);
    return;
  }
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(FurosDlgBase, CDialog)
ON_BN_CLICKED(IDC_FU_REDONDO, OnRedondo)
ON_BN_CLICKED(IDC_FU_OBLONGO, OnOblongo)
END_MESSAGE_MAP()

BOOL FurosDlgBase::OnInitDialog() {
  CDialog::OnInitDialog();
  // The call is virtual, so a derived dialog also sets its own fields here, after the base call
  // has loaded them from the parameters.
  enable();
  return TRUE;
}

void FurosDlgBase::enable() {
  for (int id : {IDC_FU_OBLONGO_LBL, IDC_FU_OBLONGO_EDIT, IDC_FU_OBLONGO_MM})
    GetDlgItem(id)->EnableWindow(m_params->tipo == 1);
}

// Writes the shared type directly instead of through UpdateData, so a half-typed number elsewhere
// raises no complaint.
void FurosDlgBase::OnRedondo() {
  m_params->tipo = 0;
  enable();
}

void FurosDlgBase::OnOblongo() {
  m_params->tipo = 1;
  enable();
}

// The diameter counts as none within the point tolerance on either side of zero. With diameter 10
// and oblong length 0, a round hole is still drilled but an oblong one is not.
bool FurosDlgBase::semFuro() const {
  return std::fabs(m_params->diametro) < AcGeContext::gTol.equalPoint() ||
         (m_params->tipo == 1 && m_params->oblongo == 0.0);
}

void FurosDlgBase::endPrompt() {
  static const wchar_t esc[] = L"\x1b";
  // The size covers the ESC and its terminator, two wide characters.
  COPYDATASTRUCT data{1, sizeof esc, const_cast<wchar_t*>(esc)};
  ::SendMessage(adsw_acadMainWnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

LRESULT FurosDlgBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Answering 1 keeps the keyboard in this modeless dialog; otherwise the host would take the
  // focus back while the user types.
  if (message == WM_ACAD_KEEPFOCUS) return 1;
  // Intercepted before the default handling, which would turn a close into a cancel, so each
  // dialog decides in onClose whether the prompt ends.
  if (message == WM_CLOSE) {
    onClose();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CriaFurosVistaDlg, FurosDlgBase)
ON_BN_CLICKED(IDC_FU_TODAS, OnTodas)
END_MESSAGE_MAP()

CriaFurosVistaDlg::CriaFurosVistaDlg(FuroParams* params, CWnd* parent)
    : FurosDlgBase(IDD_FUROS_VISTA, params, parent) {}

void CriaFurosVistaDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The radio group maps to its button order, the first being 0, which matches the type values of
  // the parameters.
  DDX_Radio(dx, IDC_FU_REDONDO, m_params->tipo);
  DDX_Text(dx, IDC_FU_DIAMETRO, m_params->diametro);
  DDX_Text(dx, IDC_FU_OBLONGO_EDIT, m_params->oblongo);
  DDX_Check(dx, IDC_FU_TODAS, m_params->todas);
  DDX_Text(dx, IDC_FU_FACE, m_params->face);
}

// The face number can be edited only while the all-faces box is unchecked.
void CriaFurosVistaDlg::enable() {
  FurosDlgBase::enable();
  GetDlgItem(IDC_FU_FACE)->EnableWindow(!m_params->todas);
}

void CriaFurosVistaDlg::OnTodas() {
  // Read straight from the button, because no data exchange has run yet when the click arrives.
  m_params->todas = static_cast<CButton*>(GetDlgItem(IDC_FU_TODAS))->GetCheck();
  enable();
}

// The values are fetched while the controls still exist. DestroyWindow is used because a modeless
// dialog has no modal loop to end. With usable values the prompt goes on and keeps drilling with
// them after the window is gone.
void CriaFurosVistaDlg::OnOK() {
  UpdateData(TRUE);
  DestroyWindow();
  if (semFuro()) endPrompt();
}

// Unlike OK, this ends the prompt even when the values would drill a hole.
void CriaFurosVistaDlg::OnCancel() {
  UpdateData(TRUE);
  DestroyWindow();
  endPrompt();
}

void CriaFurosVistaDlg::onClose() {
  UpdateData(TRUE);
  const bool end = semFuro();
  DestroyWindow();
  if (end) endPrompt();
}

CriaFurosSecaoDlg::CriaFurosSecaoDlg(FuroParams* params, CWnd* parent)
    : FurosDlgBase(IDD_FUROS_SECAO, params, parent) {}

void CriaFurosSecaoDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Radio(dx, IDC_FU_REDONDO, m_params->tipo);
  DDX_Text(dx, IDC_FU_DIAMETRO, m_params->diametro);
  DDX_Text(dx, IDC_FU_OBLONGO_EDIT, m_params->oblongo);
  DDX_Text(dx, IDC_FU_PROFUNDIDADE, m_params->profundidade);
}

void CriaFurosSecaoDlg::OnOK() {
  UpdateData(TRUE);
  // One ESC ends the prompt that waits; a second ends the one that follows.
  if (std::fabs(m_params->diametro) < AcGeContext::gTol.equalPoint()) endPrompt();
  // Tested apart from the diameter rather than through semFuro, so two failures send two ESCs and
  // one failure sends one.
  if (m_params->tipo == 1 && m_params->oblongo == 0.0) endPrompt();
  DestroyWindow();
}

// Closes only the window; the point prompts go on with the values last read.
void CriaFurosSecaoDlg::OnCancel() {
  UpdateData(TRUE);
  DestroyWindow();
}

void CriaFurosSecaoDlg::onClose() {
  UpdateData(TRUE);
  if (semFuro()) endPrompt();
  DestroyWindow();
}

namespace {

// The user may have closed the window already, and then there is nothing to destroy.
void closeDialog(CDialog& dialog) {
  if (!dialog.m_hWnd) return;
  dialog.ShowWindow(SW_HIDE);
  dialog.DestroyWindow();
}

// Drills one hole for each point until the prompt fails or is ended. The dialog and this loop
// share params, so closing the window leaves its last values in force. The member is opened anew
// for each point and is closed while the user is being asked.
void drillView(AcDbObjectId id, FuroParams& params) {
  CriaFurosVistaDlg dialog(&params, mainFrame());
  dialog.Create();
  dialog.ShowWindow(SW_SHOW);
  for (;;) {
    AcGePoint3d point;
    wchar_t prompt[] = L"\nIndique o ponto para furação: ";
    if (!getWCSpoint(point, prompt)) break;
    KvObject* member = nullptr;
    if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
      acutPrintf(L"Erro ao tentar abrir entidade.\n");
      continue;
    }
    // Fetches what is typed at this moment, since the user need not press OK between points.
    if (dialog.m_hWnd) dialog.UpdateData(TRUE);
    if (params.diametro > 0.0) {
      // An oblong hole cannot be shorter than its diameter. Diameter 20 with length 50 gives
      // stretch 30; with length 5 the length is raised to 20 and the stretch is 0.
      if (params.oblongo < params.diametro) params.oblongo = params.diametro;
      // A face of -1 stands for every face.
      const int face = params.todas ? -1 : params.face;
      const double stretch = params.tipo == 1 ? params.oblongo - params.diametro : 0.0;
      if (member->FurarVista(point, 1.0, params.diametro, stretch, 0.0, face, 0) == Acad::eOk) {
        // Only a hole the member accepted moves the last point.
        const ads_point p = {point.x, point.y, point.z};
        SetLastPoint(p);
      }
    }
    member->close();
  }
  closeDialog(dialog);
}

// Takes two points on the drawn section, a position and a direction, and carries them back into
// the member's own frame: the drawn rotation is undone, a back view is mirrored, and the depth
// becomes z.
void drillSection(AcDbObjectId id, FuroParams& params, double angleSecao, double angleVista,
                  KvObject::KvVistas real) {
  CriaFurosSecaoDlg dialog(&params, mainFrame());
  dialog.Create();
  dialog.ShowWindow(SW_SHOW);
  for (;;) {
    AcGePoint3d start, end;
    wchar_t first[] = L"\nIndique o ponto inicial: ";
    wchar_t second[] = L"\nIndique o ponto final: ";
    if (!getWCSpoint(start, first)) break;
    double base[3] = {start.x, start.y, start.z};
    if (!getWCSpointWithParam(end, second, base)) break;
    KvObject* member = nullptr;
    if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
      acutPrintf(L"Erro ao tentar abrir entidade.\n");
      continue;
    }
    if (dialog.m_hWnd) dialog.UpdateData(TRUE);
    if (params.diametro > 0.0) {
      // The back view reverses the section angle. Angles of 0.3 and 0.2 give a turn of -0.5 from
      // the front and 0.1 from the back.
      const bool back = real == KvObject::SecaoVerso;
      const double secao = back ? -angleSecao : angleSecao;
      if (params.oblongo < params.diametro) params.oblongo = params.diametro;
      AcGePoint3d s;
      member->StartPoint(s);
      const double r = -secao - angleVista;
      const double length = member->getComprimentoReal();
      // Only a depth inside the member places a hole on it.
      if (params.profundidade >= 0.0 && params.profundidade <= length) {
        // Both points turn about the member's start point, so the direction between them turns
        // along.
        const AcGeMatrix3d turn = AcGeMatrix3d::rotation(r, AcGeVector3d::kZAxis, s);
        start.transformBy(turn);
        end.transformBy(turn);
        // Taken after the turn but before the mirroring, which is why the back case has to reverse
        // d.x itself.
        AcGeVector2d d(end.x - start.x, end.y - start.y);
        if (back) {
          // Flips x about the start point: with s.x at 100, a point at 130 goes to 70.
          const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(s, AcGeVector3d::kXAxis));
          start.transformBy(mirror);
          end.transformBy(mirror);
          d.x = -d.x;
          // From the back the depth is measured from the other end: length 6000 and depth 1000
          // place the hole at 5000 plus the point's own z, against 1000 plus it from the front.
          start.z = length - params.profundidade + start.z;
        } else {
          start.z = start.z + params.profundidade;
        }
        const double stretch = params.tipo == 1 ? params.oblongo - params.diametro : 0.0;
        member->FurarSecao(start, d, params.diametro, stretch, 0.0, 0, 0, 0);
      }
    }
    member->close();
  }
  closeDialog(dialog);
}

}  // namespace

// Reads what the drilling needs and closes the member before prompting, since the loops reopen it
// for write. It takes no lock itself; DrillMemberLocked is the form that does.
void DrillMember(AcDbObjectId id, int kind) {
  ModuleResources resources;
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) return;
  double angleSecao = 0.0, angleVista = 0.0;
  member->AngleSecao(angleSecao);
  member->AngleVista(angleVista);
  AcGePoint3d extremes[4];
  member->GetExtremePoints(extremes, 0, 0);
  const KvObject::KvVistas real = member->GetVistaReal();
  const int secao = static_cast<int>(member->isSecao());
  member->close();
  // The result of isSecao is told apart by number: 1 drills nothing, 0 leads to section drilling,
  // and other values go on to view drilling.
  if (secao == 1) return;

  FuroParams params;
  params.tipo = kind;
  if (secao == 0) {
    drillSection(id, params, angleSecao, angleVista, real);
    return;
  }
  const ads_point first = {extremes[0].x, extremes[0].y, extremes[0].z};
  // Gives the first point prompt a last point on the member before any hole exists.
  SetLastPoint(first);
  // Top and bottom views start on face 1 alone, the two side views on every face. Other views keep
  // the defaults of FuroParams, and the dialog can change either choice.
  if (real == KvObject::Superior || real == KvObject::Inferior) {
    params.todas = 0;
    params.face = 1;
  } else if (real == KvObject::Esquerda || real == KvObject::Direita) {
    params.todas = 1;
  }
  drillView(id, params);
}

// The lock spans the whole prompt loop, not a single hole.
void DrillMemberLocked(AcDbObjectId id, int kind) {
  AcApDocument* doc = acDocManager->curDocument();
  const bool locked =
      doc && acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true) == Acad::eOk;
  DrillMember(id, kind);
  if (locked) acDocManager->unlockDocument(doc);
}

// Reads the hole and closes the member, runs the dialog on a copy of the node, then reopens the
// member for write only for the action chosen. The index i must keep naming the same hole across
// that gap.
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
  // A vertex left pointing past the list (as a cut can leave it) names no hole to edit.
  if (i < 0 || i >= holes.Qtd()) {
    acutPrintf(L"\nEste furo é inválido ou não pode ser editado.");
    return;
  }

  NoFuro node = holes.getNo(i);
  // Moving and copying are offered only in a profile view and for a hole not of the side type;
  // otherwise the dialog disables both buttons.
  const int moveAndCopy = KvObject::isVistaPerfil(view) && vertex.type() != kKvHoleSide ? 1 : 0;
  int result = 0;
  {
    // Scoped to the dialog, so the module's resources are popped before any further prompt.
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
      // The new hole is as long as the distance between the old one's two ends.
      const double length = (node.fim - node.ini).length();
      if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) return;
      // Diameter, stretch and angle come from the list read earlier, not from node, so sizes typed
      // before pressing move or copy are not applied.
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
      // Changes the local list first; the member receives it as a whole once it is open for write,
      // and a failed open leaves the member as it was.
      holes.setDiametro(i, node.diametro);
      holes.setStretch(i, node.stretch);
      if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) return;
      member->AtualizaFuracao(&holes);
      member->close();
      break;
    // A cancelled dialog ends here with the member untouched.
    default:
      break;
  }
}
