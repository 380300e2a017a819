// The main dialog, its hole pages and picture, and the settings dialog.
#include "MatrizFuros18/MatrizDialogs.h"

#include <cwchar>

#include "KvObjects18/utils/KvFormat.h"
#include "MatrizFuros18/src/MatrizFrame.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "resource.h"
#include "win/Resources.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Edits a hole-matrix record through windows: the main dialog, its two hole pages and the
// clickable picture all work on the one MatrizFuros behind m_matriz, so that pointer must be set
// before the dialog opens. Picture clicks and slider moves write the row and column into the
// record and then redraw the bitmap that matches. The page for the current hole type stores its
// fields when it is hidden and loads them when it is shown, which carries the diameter across a
// change of type. Handlers store raw values while the user types; the ranges are checked in
// DoDataExchange. The settings dialog works on a copy that is taken over on OK.
[[noreturn]] void recusa(CDataExchange* dx, const wchar_t* text) {
  CString titulo;
  dx->m_pDlgWnd->GetWindowText(titulo);
  ::MessageBoxW(dx->m_pDlgWnd->m_hWnd, text, titulo, MB_ICONWARNING);
  // Fail throws, which is what makes [[noreturn]] true, and MFC puts the focus back on the control
  // last prepared. A check must therefore follow the DDX call of its own field directly.
  dx->Fail();
}

// A slider's position as a record field.
void trocaSlider(CDataExchange* dx, int id, Adesk::Int32& valor) {
  HWND c = dx->PrepareCtrl(id);
  // Saving reads the thumb position; loading moves the thumb and, through TRUE, redraws it.
  if (dx->m_bSaveAndValidate)
    valor = static_cast<Adesk::Int32>(::SendMessageW(c, TBM_GETPOS, 0, 0));
  else
    ::SendMessageW(c, TBM_SETPOS, TRUE, valor);
}

// Reads a number without any message: wcstod gives 0 for empty or non-numeric text and stops at
// the first character that doesn't fit, so "12abc" gives 12.
double real(const CWnd* w, int id) {
  CString s;
  w->GetDlgItemText(id, s);
  return std::wcstod(s.GetString(), nullptr);
}

}  // namespace

// The limit itself is refused: with limit 0 the smallest accepted value is 1. Nothing is checked
// while the controls are being loaded.
void DDV_InteiroMaiorQue(CDataExchange* dx, int value, int limit) {
  if (!dx->m_bSaveAndValidate || value > limit) return;
  wchar_t text[128];
  std::swprintf(text, 128, L"Digite um número inteiro maior que %d.", limit);
  recusa(dx, text);
}

// Both ends are accepted, so 1 and 100 pass for the range 1 to 100.
void DDV_InteiroEntre(CDataExchange* dx, int value, int min, int max) {
  if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
  wchar_t text[128];
  std::swprintf(text, 128, L"Digite um número inteiro entre %d e %d.", min, max);
  recusa(dx, text);
}

// Maps a position, row * 3 + column, to a picture id. A position outside 0 to 8 falls back to 0,
// which keeps the table access in range.
UINT BitmapPosicao(int tipoFuro, int posicao) {
  // The round pictures aren't numbered in position order: position 2 is 4009 and position 8 is
  // 4003. The oblong ones are, so there position 5 is simply IDB_OBLONGO_0 + 5.
  static const UINT redondo[9] = {4001, 4002, 4009, 4008, 4007, 4006, 4005, 4004, 4003};
  if (posicao < 0 || posicao > 8) posicao = 0;
  return tipoFuro == 1 ? IDB_OBLONGO_0 + static_cast<UINT>(posicao) : redondo[posicao];
}

// ---- Hole pages ----------------------------------------------------------------------------

void FuroNormalDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);  // none of the profile edits of the base
  DDX_Text(dx, IDC_DIAMETRO, m_matriz->diametro);
  DDV_GreaterThan(dx, m_matriz->diametro, 0.0);
}

// The base call comes first because the length is checked against the diameter it has just stored.
void FuroOblongoDialog::DoDataExchange(CDataExchange* dx) {
  FuroNormalDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_COMPRIMENTO, m_matriz->comprimento);
  DDV_GreaterThan(dx, m_matriz->comprimento, m_matriz->diametro);
  // DDX_Radio stores the index within the button group, 0 for horizontal and 1 for the next
  // button, the same values that Guarda writes.
  DDX_Radio(dx, IDC_HORIZONTAL, m_matriz->orientacaoOblongo);
}

// Showing loads the record into the controls, hiding stores them back. Calls before the window
// exists do nothing.
void FuroNormalDialog::Mostra(bool mostrar) {
  if (m_hWnd == nullptr) return;
  if (mostrar) {
    UpdateData(FALSE);
    ShowWindow(SW_SHOW);
  } else {
    // A page that is already hidden must not store again: its controls may be older than the
    // record, or still unfilled while the main dialog starts.
    if (IsWindowVisible()) Guarda();
    ShowWindow(SW_HIDE);
  }
}

// Stores without validating, so that a half-typed value can't block a change of page; an empty
// field becomes 0 and is checked later by DoDataExchange.
void FuroNormalDialog::Guarda() { m_matriz->diametro = real(this, IDC_DIAMETRO); }

void FuroOblongoDialog::Guarda() {
  FuroNormalDialog::Guarda();
  m_matriz->comprimento = real(this, IDC_COMPRIMENTO);
  m_matriz->orientacaoOblongo =
      ::SendMessageW(::GetDlgItem(m_hWnd, IDC_VERTICAL), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

// ---- The picture ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMFBitmap, CStatic)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

void CMFBitmap::OnLButtonDown(UINT flags, CPoint p) { esquerdo(flags, p); }
// In a fast pair of clicks the second one arrives as a double-click message, so it takes the same
// step as a single click.
void CMFBitmap::OnLButtonDblClk(UINT flags, CPoint p) { esquerdo(flags, p); }
void CMFBitmap::OnRButtonDown(UINT, CPoint) { direito(); }
void CMFBitmap::OnRButtonDblClk(UINT, CPoint) { direito(); }
void CMFBitmap::OnMButtonDown(UINT, CPoint p) { emPonto(p); }

// Steps to the next of the nine positions, left to right and then down: row 0, column 2 becomes
// column 3 and so row 1, column 0. With Shift the click picks the position under the cursor
// instead.
void CMFBitmap::esquerdo(UINT flags, CPoint p) {
  if (m_dono == nullptr) return;
  if (flags & MK_SHIFT) return emPonto(p);
  MatrizFuros& m = *m_dono->Matriz();
  if (++m.posColuna >= 3) {
    m.posColuna = 0;
    ++m.posLinha;
  }
  // From row 2, column 2 the step gives row 3, column 0, or 9, which wraps to the first position.
  if (m.posLinha * 3 + m.posColuna > 8) m.posLinha = m.posColuna = 0;
  m_dono->PosicaoMudou();
}

// The reverse of esquerdo: row 1, column 0 goes back to row 0, column 2.
void CMFBitmap::direito() {
  if (m_dono == nullptr) return;
  MatrizFuros& m = *m_dono->Matriz();
  if (--m.posColuna < 0) {
    m.posColuna = 2;
    --m.posLinha;
  }
  // From row 0, column 0 the step gives row -1, column 2, or -1, which wraps to the last position.
  if (m.posLinha * 3 + m.posColuna < 0) m.posLinha = m.posColuna = 2;
  m_dono->PosicaoMudou();
}

// Turns a point in the picture's client pixels into a position. The bands are fitted to the
// drawing and aren't equal: column 1 covers x 57 to 65, row 1 covers y 32 to 57, so (60, 40) is
// the centre.
void CMFBitmap::emPonto(CPoint p) {
  if (m_dono == nullptr) return;
  MatrizFuros& m = *m_dono->Matriz();
  m.posColuna = p.x <= 56 ? 0 : p.x <= 65 ? 1 : 2;
  m.posLinha = p.y < 32 ? 0 : p.y <= 57 ? 1 : 2;
  m_dono->PosicaoMudou();
}

// ---- Main dialog ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(MatrizFurosDialog, CDialog)
ON_BN_CLICKED(IDC_REDONDO, OnRedondo)
ON_BN_CLICKED(IDC_OBLONGO, OnOblongo)
ON_EN_CHANGE(IDC_COLUNAS, OnMudaColunas)
ON_EN_CHANGE(IDC_INTER_COLUNAS, OnMudaInterColunas)
ON_BN_CLICKED(IDC_CONFIGURACAO, OnConfiguracao)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

MatrizFurosDialog::MatrizFurosDialog(CWnd* parent) : CDialog(IDD, parent) {
  // The picture reaches the record through its owner and ignores clicks while it has none.
  m_figura.m_dono = this;
}

MatrizFurosDialog::~MatrizFurosDialog() {
  delete m_normal;
  delete m_oblongo;
  // OnDestroy clears the handle after freeing it, so this frees a bitmap just when that handler
  // has not done so.
  if (m_bitmap != nullptr) ::DeleteObject(m_bitmap);
}

// The page is chosen by tipoFuro, so a caller that wants the old page must ask before changing the
// type. The result is null until OnInitDialog has created the pages.
FuroNormalDialog* MatrizFurosDialog::paginaAtual() {
  FuroNormalDialog* p = m_matriz->tipoFuro == 1 ? m_oblongo : m_normal;
  return p != nullptr && p->m_hWnd != nullptr ? p : nullptr;
}

void MatrizFurosDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The first exchange attaches these members to their controls; the picture receives mouse
  // messages through this.
  DDX_Control(dx, IDC_FIGURA, m_figura);
  DDX_Control(dx, IDC_POS_LINHA, m_posLinha);
  DDX_Control(dx, IDC_POS_COLUNA, m_posColuna);
  MatrizFuros& m = *m_matriz;
  DDX_Check(dx, IDC_MULTIPLA, m.insercaoMultipla);
  DDX_Check(dx, IDC_COTAR, m.cotar);
  DDX_Radio(dx, IDC_REDONDO, m.tipoFuro);
  DDX_Radio(dx, IDC_POR_PONTO, m.modoInsercao);
  trocaSlider(dx, IDC_POS_LINHA, m.posLinha);
  DDV_MinMaxInt(dx, m.posLinha, 0, 2);
  trocaSlider(dx, IDC_POS_COLUNA, m.posColuna);
  DDV_MinMaxInt(dx, m.posColuna, 0, 2);
  // The page's fields are checked by the page, which owns their messages.
  if (FuroNormalDialog* p = paginaAtual())
    if (!p->UpdateData(dx->m_bSaveAndValidate)) dx->Fail();
  DDX_Text(dx, IDC_LINHAS, m.linhas);
  DDV_InteiroEntre(dx, m.linhas, 1, 100);
  DDX_Text(dx, IDC_INTER_LINHAS, m.interLinhas);
  // The page exchange above must come first, since it stores the diameter that both spacings are
  // checked against.
  DDV_GreaterThan(dx, m.interLinhas, m.diametro);
  DDX_Text(dx, IDC_COLUNAS, m.colunas);
  DDV_InteiroEntre(dx, m.colunas, 1, 100);
  DDX_Text(dx, IDC_INTER_COLUNAS, m.interColunas);
  DDV_GreaterThan(dx, m.interColunas, m.diametro);
  DDX_Text(dx, IDC_BLOCOS, m.blocos);
  DDV_InteiroMaiorQue(dx, m.blocos, 0);
  DDX_Text(dx, IDC_INTER_BLOCOS, m.interBlocos);
  // Blocks spaced closer than columns * column spacing would run into each other, 4 * 60 = 240 for
  // instance. With a single block the spacing has no effect and isn't checked.
  if (m.blocos > 1) DDV_GreaterOrEqual(dx, m.interBlocos, m.colunas * m.interColunas);
}

BOOL MatrizFurosDialog::OnInitDialog() {
  // Runs the first loading exchange, which attaches the sliders used below. The pages don't exist
  // yet, so paginaAtual returns null and their part is skipped.
  CDialog::OnInitDialog();
  HICON icone = ::LoadIcon(gMatrizFurosInstance, MAKEINTRESOURCE(IDI_MATRIZFUROS));
  SetIcon(icone, TRUE);
  SetIcon(icone, FALSE);
  // The range is set before the position because a trackbar clamps its position to the range.
  m_posLinha.SetRange(0, 2);
  m_posColuna.SetRange(0, 2);
  m_posLinha.SetPos(m_matriz->posLinha);
  m_posColuna.SetPos(m_matriz->posColuna);

  // Both pages get the same record pointer as the dialog, so nothing has to be copied between
  // them.
  m_normal = new FuroNormalDialog(m_matriz);
  m_oblongo = new FuroOblongoDialog(m_matriz);
  m_normal->Cria(this);
  m_oblongo->Cria(this);
  CRect r;
  if (CWnd* lugar = GetDlgItem(IDC_LUGAR_PAGINA)) {
    // The client rectangle is relative to the placeholder itself; going through screen coordinates
    // turns it into the dialog coordinates that MoveWindow needs for a child page.
    lugar->GetClientRect(&r);
    lugar->ClientToScreen(&r);
    ScreenToClient(&r);
    lugar->ShowWindow(SW_HIDE);
  }
  for (FuroNormalDialog* p :
       {static_cast<FuroNormalDialog*>(m_normal), static_cast<FuroNormalDialog*>(m_oblongo)}) {
    // A page whose window could not be created is left out; paginaAtual and Mostra skip it too.
    if (p->m_hWnd == nullptr) continue;
    p->MoveWindow(&r);
    p->ShowWindow(SW_HIDE);
  }
  trocaPagina();
  atualizaInterBlocos();
  atualizaFigura();
  // Set last: filling the edits above sends change notifications, and OnMudaColunas and
  // OnMudaInterColunas must ignore them.
  m_iniciado = true;
  return TRUE;
}

// Hides the page of the other type before showing the current one, so what the old page stores is
// in the record when the new page loads.
void MatrizFurosDialog::trocaPagina() {
  FuroNormalDialog* velha = m_matriz->tipoFuro == 1 ? m_normal : m_oblongo;
  FuroNormalDialog* nova = m_matriz->tipoFuro == 1 ? m_oblongo : m_normal;
  if (velha != nullptr) velha->Mostra(false);
  if (nova != nullptr) nova->Mostra(true);
  SetDlgItemText(IDC_GRUPO_FUROS, m_matriz->tipoFuro == 1 ? L"Furo Oblongo" : L"Furo Redondo");
}

// Proposes columns * column spacing as the block spacing, replacing what the field showed. The
// record's interBlocos changes at the next saving exchange.
void MatrizFurosDialog::atualizaInterBlocos() {
  const double produto = m_matriz->colunas * m_matriz->interColunas;
  SetDlgItemText(IDC_INTER_BLOCOS, FormatInString(produto > 0 ? produto : 0.0));
}

// The dialog owns the loaded bitmap, so the previous one is freed at each reload. Row 1, column 2
// is position 5, for a round hole picture 4006.
void MatrizFurosDialog::atualizaFigura() {
  if (m_figura.m_hWnd == nullptr) return;
  if (m_bitmap != nullptr) ::DeleteObject(m_bitmap);
  m_bitmapId = BitmapPosicao(m_matriz->tipoFuro, m_matriz->posLinha * 3 + m_matriz->posColuna);
  m_bitmap = ::LoadBitmap(gMatrizFurosInstance, MAKEINTRESOURCE(m_bitmapId));
  m_figura.SetBitmap(m_bitmap);
}

// Called by the picture after it has changed the record. Setting a slider by code sends no scroll
// message, so the handlers below aren't triggered in turn.
void MatrizFurosDialog::PosicaoMudou() {
  m_posLinha.SetPos(m_matriz->posLinha);
  m_posColuna.SetPos(m_matriz->posColuna);
  atualizaFigura();
}

void MatrizFurosDialog::OnRedondo() {
  if (m_matriz->tipoFuro == 0) return;
  // This must run before tipoFuro changes, while paginaAtual still finds the page being left and
  // can store its fields.
  if (FuroNormalDialog* velha = paginaAtual()) velha->Mostra(false);
  m_matriz->tipoFuro = 0;
  trocaPagina();
  atualizaFigura();
}

// Mirrors OnRedondo: the diameter typed on the round page reaches the oblong page through the
// record.
void MatrizFurosDialog::OnOblongo() {
  if (m_matriz->tipoFuro == 1) return;
  if (FuroNormalDialog* velha = paginaAtual()) velha->Mostra(false);
  m_matriz->tipoFuro = 1;
  trocaPagina();
  atualizaFigura();
}

void MatrizFurosDialog::OnMudaColunas() {
  if (!m_iniciado) return;
  CString s;
  GetDlgItemText(IDC_COLUNAS, s);
  // Empty text gives 0, which is tolerated while the user types; the range 1 to 100 is enforced by
  // DoDataExchange.
  m_matriz->colunas = static_cast<Adesk::Int32>(std::wcstol(s.GetString(), nullptr, 10));
  atualizaInterBlocos();
}

void MatrizFurosDialog::OnMudaInterColunas() {
  if (!m_iniciado) return;
  m_matriz->interColunas = real(this, IDC_INTER_COLUNAS);
  atualizaInterBlocos();
}

// Asks the slider for its position instead of decoding the message, so dragging, keys and clicks
// are handled alike.
LRESULT MatrizFurosDialog::OnVScroll(WPARAM, LPARAM) {
  m_matriz->posLinha = m_posLinha.GetPos();
  atualizaFigura();
  return 0;
}

LRESULT MatrizFurosDialog::OnHScroll(WPARAM, LPARAM) {
  m_matriz->posColuna = m_posColuna.GetPos();
  atualizaFigura();
  return 0;
}

void MatrizFurosDialog::OnConfiguracao() {
  MFConfigDialog dlg(this);
  // The settings dialog gets a copy, so Cancel leaves the record alone. After OK the settings are
  // written at once, even if the main dialog is cancelled later.
  dlg.m_config = m_matriz->config;
  if (dlg.DoModal() != IDOK) return;
  m_matriz->config = dlg.m_config;
  m_matriz->config.Save();
}

void MatrizFurosDialog::OnPaint() {
  CDialog::OnPaint();
  atualizaFigura();
}

void MatrizFurosDialog::OnDestroy() {
  if (m_bitmap != nullptr) {
    // The control must let go of the bitmap before it is deleted; clearing the handle then keeps
    // the destructor from deleting it again.
    m_figura.SetBitmap(nullptr);
    ::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
  }
  CDialog::OnDestroy();
}

// ---- Settings dialog -----------------------------------------------------------------------

void MFConfigDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The radio fields hold the button index. Index 0 here is the UCS choice, for which the layout
  // turns the holes with the UCS; index 0 of anguloXcs takes the angle of the member's view.
  DDX_Radio(dx, IDC_UCS, m_config.inserirWcs);
  DDX_Radio(dx, IDC_ANGULO_PERFIL, m_config.anguloXcs);
  DDX_Radio(dx, IDC_POR_PERFIL, m_config.modoPadrao);
  DDX_Check(dx, IDC_DIM_CORRENTE, m_config.dimCorrente);
  DDX_Check(dx, IDC_SALVAR, m_config.salvarUltimos);
  HWND lista = dx->PrepareCtrl(IDC_DIM_ESTILO);
  if (dx->m_bSaveAndValidate) {
    // CB_GETCURSEL returns -1 when nothing is selected; the text then stays empty and so does the
    // stored style.
    const int i = static_cast<int>(::SendMessageW(lista, CB_GETCURSEL, 0, 0));
    CString s;
    if (i >= 0) static_cast<CComboBox*>(CWnd::FromHandle(lista))->GetLBText(i, s);
    m_config.dimStyle = s.GetString();
  } else {
    // A stored name the drawing no longer has selects nothing.
    const LRESULT i = ::SendMessageW(lista, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(m_config.dimStyle.c_str()));
    ::SendMessageW(lista, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  DDX_Text(dx, IDC_PRIMEIRA_COTA, m_config.primeiraCota);
  DDV_GreaterThan(dx, m_config.primeiraCota, 0.0);
  DDX_Text(dx, IDC_OUTRAS_COTAS, m_config.outrasCotas);
  DDV_GreaterThan(dx, m_config.outrasCotas, 0.0);
}

BOOL MFConfigDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbDimStyleTable* tabela = nullptr;
  if (db != nullptr && db->getDimStyleTable(tabela, AcDb::kForRead) == Acad::eOk) {
    AcDbSymbolTableIterator* it = nullptr;
    if (tabela->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbSymbolTableRecord* rec = nullptr;
        if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* nome = nullptr;
        rec->getName(nome);
        // A child style has '$' as its last character but one: "KV$7" has length 4 and '$' at
        // index 2. The test for two characters keeps the index from going below zero.
        const size_t n = nome != nullptr ? std::wcslen(nome) : 0;
        // Child styles ("name$n") are not offered.
        if (n > 0 && !(n >= 2 && nome[n - 2] == L'$'))
          static_cast<CComboBox*>(GetDlgItem(IDC_DIM_ESTILO))->AddString(nome);
        rec->close();
      }
      // The caller owns the iterator, and the table must be closed as well or it would stay open
      // for reading.
      delete it;
    }
    tabela->close();
  }
  // The exchange made by the base call ran with an empty list and could select nothing; this
  // second one finds the stored style among the names just added.
  UpdateData(FALSE);
  return TRUE;
}
