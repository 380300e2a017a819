/*
 * Edits how marks look: their figures, colours, text and scale. The values come from a settings
 * file read by the constructor, or from existing marks when LeMarca or LeMarcas is called
 * afterwards. OK brings the typed values into the members and, if the dialog was made to save,
 * GravaArquivo writes the file; AplicaEmMarcas puts the members on a set of marks. A number on
 * which several marks disagree is held as -1, which the dialog shows as undetermined and
 * AplicaEmMarcas leaves alone.
 */
#include "KV__MaterialList18/dialogs/FormatMarca.h"

#include <cmath>
#include <cwchar>

#include "KV__MaterialList18/KvMarca.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "core/Resbuf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

constexpr int kEstilos = 1000, kAltura = 1001, kFigInf = 1024, kFigSup = 1023, kFolga = 1031,
              kTick = 1032, kDimStyle = 1033, kEscala = 1036, kCorSup = 1029, kCorInf = 1028,
              kCorTexto = 1026, kPadrao = 3, kPickBotao = 1136;
// Bitmap ids indexed by m_geomSup and m_geomInf. A further figure also needs the bounds in
// mostraFiguras and in OnClickSup or OnClickInf raised.
constexpr int kBmpSup[] = {230, 225, 226, 227}, kBmpInf[] = {228, 229, 224}, kBmpIndef = 232;
constexpr std::size_t kLinhaMax = 255;

// One whole line without its end; false at the end of the file.
bool linha(FILE* f, std::wstring& out) {
  out.clear();
  wchar_t buf[256];
  bool any = false;
  // Each read takes at most 255 characters, so a longer line is joined from several reads until
  // its newline turns up. A last line without a newline still counts.
  while (fgetws(buf, 256, f)) {
    any = true;
    out += buf;
    if (!out.empty() && out.back() == L'\n') break;
  }
  while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r')) out.pop_back();
  // An empty line answers true with an empty text, which keeps it apart from the end of the file.
  return any;
}

AcDbDatabase* desenho() { return acdbHostApplicationServices()->workingDatabase(); }

// The fixed height of a text style of the drawing; false when it has no such style.
bool alturaFixa(const wchar_t* nome, double& altura) {
  AcDbTextStyleTable* tabela = nullptr;
  if (!desenho() || desenho()->getTextStyleTable(tabela, AcDb::kForRead) != Acad::eOk) return false;
  AcDbSymbolTableRecord* r = nullptr;
  const bool achou = tabela->getAt(nome, r, AcDb::kForRead) == Acad::eOk;
  // The table can be closed at once: getAt opened the record separately, and the record is closed
  // on its own below.
  tabela->close();
  if (!achou) return false;
  if (auto* estilo = AcDbTextStyleTableRecord::cast(r)) altura = estilo->textSize();
  r->close();
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(FormatMarca, CDialog)
ON_CBN_SELCHANGE(kEstilos, OnSelEstilo)
ON_STN_CLICKED(kFigSup, OnClickSup)
ON_STN_CLICKED(kFigInf, OnClickInf)
ON_BN_CLICKED(kCorSup, OnCorSup)
ON_BN_CLICKED(kCorInf, OnCorInf)
ON_BN_CLICKED(kCorTexto, OnCorTexto)
ON_BN_CLICKED(kDimStyle, OnDimStyle)
ON_BN_CLICKED(kPadrao, OnPadrao)
ON_BN_CLICKED(kPickBotao, OnPick)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

FormatMarca::FormatMarca(CWnd* parent, int salvar) : CDialog(102, parent), m_salvar(salvar) {
  LeArquivo();
}

// The bitmaps come from LoadBitmapW, so the dialog has to delete them itself.
FormatMarca::~FormatMarca() {
  if (m_bmpSup) DeleteObject(m_bmpSup);
  if (m_bmpInf) DeleteObject(m_bmpInf);
}

// Answers an empty path when the variable is unset or empty; LeArquivo and GravaArquivo both take
// that as having no file.
std::wstring FormatMarca::CaminhoArquivo() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (!raiz || !*raiz) return L"";
  return std::wstring(raiz) + L"\\SUPPORT\\CFGMARCAPOS.CFG";
}

// Reads eleven values in the fixed order in which GravaArquivo writes them, so a change to one
// needs the same change in the other. After the first failure the remaining reads do nothing and
// their members keep what they had.
int FormatMarca::LeArquivo() {
  const std::wstring caminho = CaminhoArquivo();
  FILE* f = caminho.empty() ? nullptr : _wfopen(caminho.c_str(), L"r");
  bool ok = f != nullptr;
  std::wstring l;
  int numero = 0;
  // Each value stands on a line of its own; a longer line is no value of this file.
  auto proxima = [&] {
    // The && stops all reading once something failed, and also keeps linha from being called with
    // a null file.
    ok = ok && linha(f, l);
    ++numero;
    // A line of 255 characters is accepted and one of 256 refused, with a message naming the file
    // and the line.
    if (ok && l.size() > kLinhaMax) {
      acutPrintf(L"\nArquivo %ls, linha %d: mais de %d caracteres.", caminho.c_str(), numero,
                 static_cast<int>(kLinhaMax));
      ok = false;
    }
    return ok;
  };
  // The comma expression stores the value and then yields true; a failed read leaves v untouched.
  auto inteiro = [&](int& v) { return proxima() ? (v = _wtoi(l.c_str()), true) : false; };
  auto real = [&](double& v) { return proxima() ? (v = _wtof(l.c_str()), true) : false; };
  int dim = 0;
  inteiro(m_geomSup), inteiro(m_colorSup), real(m_folgaSup), inteiro(m_geomInf);
  inteiro(m_colorInf), real(m_tickness);
  if (proxima()) m_textStyleName = l.c_str();
  inteiro(m_colorText), real(m_alturaTexto), inteiro(dim), real(m_escala);
  // Taken over only when the whole file was read; a value other than 1 counts as 0.
  if (ok) m_usaDimStyle = dim == 1 ? 1 : 0;
  if (f) fclose(f);
  // An incomplete file puts the figures and colours back to 0, even those already read. The sizes,
  // scale and style name read before the failure stay.
  if (!ok) m_geomSup = m_colorSup = m_geomInf = m_colorInf = m_colorText = 0;
  return ok ? 1 : 0;
}

int FormatMarca::GravaArquivo() {
  const std::wstring caminho = CaminhoArquivo();
  if (caminho.empty()) {
    AfxMessageBox(
        L"A variável de ambiente RUVADID2010 não está definida: o formato das marcas "
        L"não foi gravado.",
        MB_ICONWARNING);
    return 0;
  }
  FILE* f = _wfopen(caminho.c_str(), L"w");
  if (!f) {
    CString msg;
    msg.Format(L"Não foi possível gravar o arquivo %s.", caminho.c_str());
    AfxMessageBox(msg, MB_ICONWARNING);
    return 0;
  }
  fwprintf(f, L"%d\n", m_geomSup);
  fwprintf(f, L"%d\n", m_colorSup);
  fwprintf(f, L"%lf\n", m_folgaSup);
  fwprintf(f, L"%d\n", m_geomInf);
  fwprintf(f, L"%d\n", m_colorInf);
  fwprintf(f, L"%lf\n", m_tickness);
  fwprintf(f, L"%s\n", m_textStyleName.GetString());
  fwprintf(f, L"%d\n", m_colorText);
  fwprintf(f, L"%lf\n", m_alturaTexto);
  fwprintf(f, L"%d\n", m_usaDimStyle != 0 ? 1 : 0);
  fwprintf(f, L"%lf\n", m_escala);
  // The error state is asked for before fclose, because the stream is gone afterwards. The result
  // of fclose counts too, since buffered text may reach the disk only then.
  const bool escrito = ferror(f) == 0;
  if (fclose(f) != 0 || !escrito) {
    CString msg;
    msg.Format(L"Não foi possível gravar o arquivo %s.", caminho.c_str());
    AfxMessageBox(msg, MB_ICONWARNING);
    return 0;
  }
  return 1;
}

int FormatMarca::LeMarca(const AcDbObjectId& id) {
  KvMarca* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return 0;
  // The marks answer unsigned shorts; the members are ints, so that they can also hold -1 for
  // undetermined.
  unsigned short v = 0;
  m->GeomSup(v), m_geomSup = v;
  m->ColorSup(v), m_colorSup = v;
  m->GeomInf(v), m_geomInf = v;
  m->ColorInf(v), m_colorInf = v;
  m->ColorText(v), m_colorText = v;
  m->FolgaSup(m_folgaSup);
  m->Tickness(m_tickness);
  m->AlturaTexto(m_alturaTexto);
  m->Escala(m_escala);
  wchar_t nome[512] = {};
  m->TextStyleName(nome);
  m_textStyleName = nome;
  m->close();
  resbuf rb{};
  // The box counts as checked only if the mark's scale equals the current dimension scale exactly.
  m_usaDimStyle = curDimScale(&rb) == RTNORM && rb.resval.rreal == m_escala ? 1 : 0;
  return 1;
}

// The first mark fills the members and each further one is compared with them. If a later mark
// cannot be opened the answer is 0 and the members are left partly merged.
int FormatMarca::LeMarcas(const AcArray<AcDbObjectId>& ids) {
  if (ids.isEmpty() || !LeMarca(ids[0])) return 0;
  for (int i = 1; i < ids.length(); ++i) {
    KvMarca* m = nullptr;
    if (acdbOpenObject(m, ids[i], AcDb::kForRead) != Acad::eOk) return 0;
    unsigned short v = 0;
    // Colours 1, 1 and 3 end as -1, and it stays -1 whatever marks follow, since no unsigned short
    // equals it.
    auto inteiro = [&](int& campo, unsigned short valor) {
      if (campo != valor) campo = -1;
    };
    auto real = [](double& campo, double valor) {
      if (campo != valor) campo = -1;
    };
    m->GeomSup(v), inteiro(m_geomSup, v);
    m->ColorSup(v), inteiro(m_colorSup, v);
    m->GeomInf(v), inteiro(m_geomInf, v);
    m->ColorInf(v), inteiro(m_colorInf, v);
    m->ColorText(v), inteiro(m_colorText, v);
    double d = 0;
    m->FolgaSup(d), real(m_folgaSup, d);
    m->Tickness(d), real(m_tickness, d);
    m->AlturaTexto(d), real(m_alturaTexto, d);
    m->Escala(d), real(m_escala, d);
    wchar_t nome[512] = {};
    m->TextStyleName(nome);
    if (m_textStyleName.Compare(nome) != 0) m_textStyleName.Empty();
    m->close();
  }
  // Replaces the state LeMarca set from the first mark alone: 2 (undetermined) if the scales
  // differ, otherwise 0, with the common scale in the edit.
  m_usaDimStyle = m_escala < 0 ? 2 : 0;
  return 1;
}

void FormatMarca::AplicaEmMarcas(const AcArray<AcDbObjectId>& ids) {
  resbuf rb{};
  // The drawing's dimension scale is read once and used for all the marks.
  const bool temDimScale = curDimScale(&rb) == RTNORM;
  for (int i = 0; i < ids.length(); ++i) {
    KvMarca* m = nullptr;
    if (acdbOpenObject(m, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    auto us = [](int v) { return static_cast<unsigned short>(v); };
    if (m_colorSup >= 0) m->setColorSup(us(m_colorSup));
    if (m_folgaSup >= 0) m->setFolgaSup(m_folgaSup);
    if (m_geomSup >= 0) m->setGeomSup(us(m_geomSup));
    if (m_colorInf >= 0) m->setColorInf(us(m_colorInf));
    if (m_tickness >= 0) m->setTickness(m_tickness);
    if (m_geomInf >= 0) m->setGeomInf(us(m_geomInf));
    if (!m_textStyleName.IsEmpty()) m->setTextStyleName(m_textStyleName);
    if (m_alturaTexto >= 0) m->setAlturaTexto(m_alturaTexto);
    if (m_colorText >= 0) m->setColorText(us(m_colorText));
    // A checked box gives the drawing's dimension scale, a clear one m_escala. In state 2, or when
    // the dimension scale could not be read, a mark keeps its own scale.
    if (m_usaDimStyle == 1 && temDimScale)
      m->setEscala(rb.resval.rreal);
    else if (m_usaDimStyle == 0 && m_escala >= 0)
      m->setEscala(m_escala);
    m->close();
  }
}

void FormatMarca::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kEstilos, m_estilos);
  DDX_Control(dx, kFigInf, m_figInf);
  DDX_Control(dx, kFigSup, m_figSup);
  // An undetermined value leaves its edit as it is, and an empty edit keeps the value.
  struct Real {
    int id;
    double& v;
  } reais[] = {
      {kAltura, m_alturaTexto}, {kFolga, m_folgaSup}, {kTick, m_tickness}, {kEscala, m_escala}};
  for (Real& r : reais) {
    if (!dx->m_bSaveAndValidate) {
      if (r.v >= 0) DDX_Text(dx, r.id, r.v);
      continue;
    }
    CString texto;
    GetDlgItemText(r.id, texto);
    // DDX_Text refuses an empty edit for a number, so it is called only when there is text;
    // otherwise OK would be blocked by an undetermined field.
    if (!texto.IsEmpty()) DDX_Text(dx, r.id, r.v);
  }
  // DDX_Check carries the states 0, 1 and 2, where 2 is the box's undetermined look.
  DDX_Check(dx, kDimStyle, m_usaDimStyle);
}

void FormatMarca::mostraFiguras() {
  if (m_bmpSup) DeleteObject(m_bmpSup);
  if (m_bmpInf) DeleteObject(m_bmpInf);
  // Figure 2 loads bitmap 226; -1 or a number beyond the table loads kBmpIndef.
  const int sup = m_geomSup >= 0 && m_geomSup <= 3 ? kBmpSup[m_geomSup] : kBmpIndef;
  const int inf = m_geomInf >= 0 && m_geomInf <= 2 ? kBmpInf[m_geomInf] : kBmpIndef;
  auto carrega = [](int id) {
    LPCWSTR nome = MAKEINTRESOURCEW(id);
    return LoadBitmapW(AfxFindResourceHandle(nome, RT_BITMAP), nome);
  };
  m_bmpSup = carrega(sup);
  m_bmpInf = carrega(inf);
  m_figSup.SetBitmap(m_bmpSup);
  m_figInf.SetBitmap(m_bmpInf);
}

void FormatMarca::encheEstilos() {
  m_estilos.ResetContent();
  AcDbTextStyleTable* tabela = nullptr;
  if (desenho() && desenho()->getTextStyleTable(tabela, AcDb::kForRead) == Acad::eOk) {
    AcDbSymbolTableIterator* it = nullptr;
    if (tabela->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbSymbolTableRecord* r = nullptr;
        // The continue still runs the loop's step, so a record that cannot be read is just passed
        // over.
        if (it->getRecord(r) != Acad::eOk) continue;
        AcString nome;
        r->getName(nome);
        r->close();
        if (m_estilos.FindStringExact(-1, nome.kwszPtr()) < 0) m_estilos.AddString(nome.kwszPtr());
      }
      // The iterator from newIterator belongs to the caller.
      delete it;
    }
    tabela->close();
  }
  int i = m_textStyleName.IsEmpty() ? CB_ERR : m_estilos.FindStringExact(-1, m_textStyleName);
  // With no name, or one the drawing lacks, the first style listed is selected and its name taken
  // over, so that member and combo agree. With an empty combo i stays negative and nothing is
  // selected.
  if (i < 0 && m_estilos.GetCount() > 0) {
    i = 0;
    m_estilos.GetLBText(0, m_textStyleName);
  }
  m_estilos.SetCurSel(i);
}

void FormatMarca::alturaDoEstilo() {
  double altura = 0;
  if (!alturaFixa(m_textStyleName, altura)) return;
  m_alturaTexto = altura;
  CWnd* edit = GetDlgItem(kAltura);
  // A style with a height of its own dictates the text height, so the edit shows it and is locked.
  // Below 0.01 the height is free: the edit keeps its text, and the next UpdateData(TRUE) reads a
  // filled edit back into m_alturaTexto.
  if (altura >= 0.01) {
    wchar_t texto[100] = {};
    acdbRToS(altura, 2, 2, texto, 100);
    edit->SetWindowText(texto);
    edit->EnableWindow(FALSE);
  } else {
    edit->EnableWindow(TRUE);
  }
}

BOOL FormatMarca::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the combo and the pictures that the next
  // calls use.
  CDialog::OnInitDialog();
  mostraFiguras();
  encheEstilos();
  alturaDoEstilo();
  GetDlgItem(kEscala)->EnableWindow(m_usaDimStyle == 0);
  return TRUE;
}

void FormatMarca::OnSelEstilo() {
  const int i = m_estilos.GetCurSel();
  if (i < 0) return;
  m_estilos.GetLBText(i, m_textStyleName);
  alturaDoEstilo();
}

void FormatMarca::OnClickSup() {
  // Clicks go 0, 1, 2, 3 and back to 0; an undetermined figure starts at 0.
  m_geomSup = m_geomSup < 0 || m_geomSup >= 3 ? 0 : m_geomSup + 1;
  mostraFiguras();
}

void FormatMarca::OnClickInf() {
  m_geomInf = m_geomInf < 0 || m_geomInf >= 2 ? 0 : m_geomInf + 1;
  mostraFiguras();
}

void FormatMarca::escolheCor(int& cor, int botao) {
  resbuf* args =
      acutBuildList(RTSTR, L"acad_colordlg", RTSHORT, cor < 0 ? 257 : cor, RTSHORT, 1, 0);
  resbuf* resultado = nullptr;
  // The colour changes only when the call succeeds and answers a short; otherwise cor stays as it
  // was.
  if (acedInvoke(args, &resultado) == RTNORM && resultado && resultado->restype == RTSHORT) {
    cor = resultado->resval.rint;
    CWnd* b = GetDlgItem(botao);
    // Invalidate and UpdateWindow repaint the button at once, through OnDrawItem, with the new
    // colour.
    b->Invalidate();
    b->UpdateWindow();
  }
  acutRelRb(args);
  if (resultado) acutRelRb(resultado);
}

void FormatMarca::OnCorSup() { escolheCor(m_colorSup, kCorSup); }
void FormatMarca::OnCorInf() { escolheCor(m_colorInf, kCorInf); }
void FormatMarca::OnCorTexto() { escolheCor(m_colorText, kCorTexto); }

void FormatMarca::OnDimStyle() {
  UpdateData(TRUE);
  // A click that lands on the undetermined state is turned into a clear box, so the user can
  // choose only between 0 and 1.
  if (m_usaDimStyle == 2) {
    m_usaDimStyle = 0;
    static_cast<CButton*>(GetDlgItem(kDimStyle))->SetCheck(0);
  }
  GetDlgItem(kEscala)->EnableWindow(m_usaDimStyle == 0);
}

void FormatMarca::OnPadrao() {
  m_geomSup = m_geomInf = m_colorSup = m_colorInf = m_colorText = 0;
  mostraFiguras();
  encheEstilos();
  if (m_textStyleName.CompareNoCase(L"STANDARD") == 0) {
    GetDlgItem(kAltura)->EnableWindow(TRUE);
  } else {
    alturaDoEstilo();
    GetDlgItem(kAltura)->EnableWindow(FALSE);
  }
  GetDlgItem(kEscala)->EnableWindow(static_cast<CButton*>(GetDlgItem(kDimStyle))->GetCheck() == 0);
  // Pushes the members back into the controls, so a number typed since the last transfer is
  // replaced by its member unless that is negative.
  UpdateData(FALSE);
  Invalidate();
}

// Ends with a code of its own, without reading the edits or writing the file.
void FormatMarca::OnPick() { EndDialog(kPick); }

void FormatMarca::OnOK() {
  // A value that does not convert keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  // The dialog closes even if the file could not be written; GravaArquivo has then already told
  // the user.
  if (m_salvar) GravaArquivo();
  EndDialog(IDOK);
}

void FormatMarca::OnDrawItem(int id, LPDRAWITEMSTRUCT d) {
  // The value -2 stands for another control, since -1 is already an undetermined colour.
  const int cor = id == kCorSup     ? m_colorSup
                  : id == kCorInf   ? m_colorInf
                  : id == kCorTexto ? m_colorText
                                    : -2;
  if (cor != -2 && d) {
    // Colours 1 to 255 are painted as they are. Others, such as 0, 256 or -1, show colour 8 with a
    // black cross over it.
    const bool propria = cor >= 1 && cor <= 255;
    const Adesk::UInt32 rgb = acedGetRGB(propria ? cor : 8);
    HBRUSH pincel = CreateSolidBrush(static_cast<COLORREF>(rgb));
    FillRect(d->hDC, &d->rcItem, pincel);
    DeleteObject(pincel);
    if (!propria) {
      HPEN preta = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      HGDIOBJ antes = SelectObject(d->hDC, preta);
      const RECT& r = d->rcItem;
      MoveToEx(d->hDC, r.left, r.top, nullptr);
      LineTo(d->hDC, r.right - 1, r.bottom - 1);
      MoveToEx(d->hDC, r.right - 1, r.top, nullptr);
      LineTo(d->hDC, r.left, r.bottom - 1);
      // The former pen goes back first, because a pen still selected in a device context must not
      // be deleted.
      SelectObject(d->hDC, antes);
      DeleteObject(preta);
    }
  }
  CDialog::OnDrawItem(id, d);
}
