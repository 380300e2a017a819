/*
 * Edits the layout of the material list: its columns, the text style of each part, header,
 * footers, scale and border colour. Column, style and colour changes go straight into m_config,
 * while the check boxes, header text and scale reach it only through the checks made by OK or the
 * preview. Two small dialogs serve the main one, for a part's text style and for a column's width,
 * and their results are taken only after IDOK. With modoPropriedades set, the layout is the one
 * already in m_config: nothing is loaded or saved, and there is no preview.
 */
#include "KV__MaterialList18/dialogs/DlgCfgListaMat.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/dialogs/resource.h"
#include "KvMFClib18/KvListViewUtil.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostDialogs.h"
#include "ed/Prompts.h"
#include "mfc/HostWindows.h"
#include "win/Crt.h"

namespace {

constexpr int kLista = 1020, kLargura = 1023, kTotal = 1024, kTextoCab = 1012, kUsaCab = 1013,
              kPesoTotal = 1014, kArea = 1015, kMultiplica = 1016, kDimStyle = 1029, kFator = 1030,
              kCorBorda = 1038, kPreview = 1037, kPadrao = 1039, kImportar = 1040, kAplicar = 1041,
              kBotaoCab = 1028, kBotaoConj = 1026, kBotaoRodape = 1025, kBotaoLinhas = 1027,
              kAcima = 1021, kAbaixo = 1022, kMenuRenomear = 32797, kMenuTamanho = 32798,
              kMenuLiga = 32800, kMenuAcima = 32801, kMenuAbaixo = 32802;
constexpr int kMaxTitulo = 39, kMaxCabecalho = 99;

// The two -1 arguments make acdbRToS use the drawing's current linear unit mode and precision.
CString unidades(double v) {
  wchar_t t[100] = {};
  acdbRToS(v, -1, -1, t, 100);
  return t;
}

CString duasCasas(double v) {
  wchar_t t[100] = {};
  acdbRToS(v, 2, 2, t, 100);
  return t;
}

void aviso(int id) { AfxMessageBox(static_cast<UINT>(id), MB_ICONWARNING); }

// By-block, by-layer and anything else without a colour of its own: grey, crossed.
void desenhaCor(LPDRAWITEMSTRUCT d, int cor) {
  // Only 1 to 255 are colours of their own; 0 (by-block) and 256 (by-layer) take the grey branch.
  const bool propria = cor >= 1 && cor <= 255;
  HBRUSH pincel = CreateSolidBrush(static_cast<COLORREF>(acedGetRGB(propria ? cor : 8)));
  FillRect(d->hDC, &d->rcItem, pincel);
  DeleteObject(pincel);
  if (propria) return;
  HPEN preta = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ antes = SelectObject(d->hDC, preta);
  const RECT& r = d->rcItem;
  MoveToEx(d->hDC, r.left, r.top, nullptr);
  LineTo(d->hDC, r.right - 1, r.bottom - 1);
  MoveToEx(d->hDC, r.right - 1, r.top, nullptr);
  LineTo(d->hDC, r.left, r.bottom - 1);
  // The old pen goes back first, since a pen must not be deleted while it is selected in a device
  // context.
  SelectObject(d->hDC, antes);
  DeleteObject(preta);
}

void redesenha(CWnd* w) {
  w->Invalidate();
  w->UpdateWindow();
}

// The text styles of the working drawing, in table order.
void estilosDoDesenho(CComboBox& combo) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTextStyleTable* tabela = nullptr;
  if (!db || db->getTextStyleTable(tabela, AcDb::kForRead) != Acad::eOk) return;
  AcDbSymbolTableIterator* it = nullptr;
  if (tabela->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbSymbolTableRecord* r = nullptr;
      // A record that cannot be opened is passed over; the rest of the table is still listed.
      if (it->getRecord(r) != Acad::eOk) continue;
      AcString nome;
      r->getName(nome);
      r->close();
      combo.AddString(nome.kwszPtr());
    }
    // newIterator hands the iterator to its caller, who has to delete it.
    delete it;
  }
  tabela->close();
}

// Answers 0 when the drawing, the table or the style cannot be reached, and also for a style that
// has no fixed height.
double alturaDoEstilo(const wchar_t* nome) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTextStyleTable* tabela = nullptr;
  double altura = 0;
  if (!db || db->getTextStyleTable(tabela, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbSymbolTableRecord* r = nullptr;
  if (tabela->getAt(nome, r, AcDb::kForRead) == Acad::eOk) {
    if (auto* e = AcDbTextStyleTableRecord::cast(r)) altura = e->textSize();
    r->close();
  }
  tabela->close();
  return altura;
}

}  // namespace

// ---- Text style of one part --------------------------------------------------------------

BEGIN_MESSAGE_MAP(DlgTextStyle, CDialog)
ON_CBN_SELCHANGE(1031, OnSelEstilo)
ON_BN_CLICKED(1002, OnCor)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

DlgTextStyle::DlgTextStyle(CWnd* parent) : CDialog(IDD_TEXTSTYLE, parent) {}
DlgTextStyle::~DlgTextStyle() = default;

void DlgTextStyle::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1031, m_estilos);
}

BOOL DlgTextStyle::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(titulo);
  SetDlgItemText(1001, altura);
  estilosDoDesenho(m_estilos);
  int i = m_estilos.FindStringExact(-1, estilo);
  // A style name the drawing does not have falls back to the first one in the list.
  if (i < 0) i = 0;
  m_estilos.SetCurSel(i);
  // SetCurSel sends no selection notice, so the handler is called directly to fill the height
  // field and set its state.
  OnSelEstilo();
  return TRUE;
}

// Only the Standard style has a height the user may type, and choosing it shows the value in
// altura. For any other style the height comes from the drawing and the field is locked.
void DlgTextStyle::OnSelEstilo() {
  const int i = m_estilos.GetCurSel();
  if (i < 0) return;
  m_estilos.GetLBText(i, estilo);
  CWnd* edit = GetDlgItem(1001);
  if (estilo.CompareNoCase(L"STANDARD") == 0) {
    edit->SetWindowText(altura);
    edit->EnableWindow(TRUE);
  } else {
    edit->SetWindowText(duasCasas(alturaDoEstilo(estilo)));
    edit->EnableWindow(FALSE);
  }
}

void DlgTextStyle::OnCor() {
  int escolhida = 0;
  // The kTrue argument lets the user choose by-layer and by-block as well. Cancelling leaves cor
  // as it was.
  if (acedSetColorDialog(escolhida, Adesk::kTrue, cor)) cor = static_cast<Adesk::UInt16>(escolhida);
  redesenha(GetDlgItem(1002));
}

void DlgTextStyle::OnDrawItem(int id, LPDRAWITEMSTRUCT d) {
  if (id == 1002 && d) desenhaCor(d, cor);
  CDialog::OnDrawItem(id, d);
}

void DlgTextStyle::OnOK() {
  // The height is read from the field here, whether typed or shown from the style; the caller
  // takes it from altura after DoModal.
  GetDlgItemText(1001, altura);
  CDialog::OnOK();
}

// ---- Width of one column -----------------------------------------------------------------

DlgTamCampo::DlgTamCampo(CWnd* parent) : CDialog(IDD_TAMCAMPO, parent) {}
DlgTamCampo::~DlgTamCampo() = default;

void DlgTamCampo::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, 1035, tamanhoAtual);
  DDX_Text(dx, 1140, tamanhoMinimo);
  DDX_Text(dx, 1036, tamanhoNovo);
}

void DlgTamCampo::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A width equal to the minimum is accepted: with a minimum of 12.5, a new width of 12 is refused
  // and 12.5 passes.
  if (_wtof(tamanhoMinimo) > _wtof(tamanhoNovo)) return aviso(32811);
  EndDialog(IDOK);
}

// ---- Layout ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(DlgCfgListaMat, CDialog)
ON_BN_CLICKED(kAcima, OnAcima)
ON_BN_CLICKED(kAbaixo, OnAbaixo)
ON_COMMAND(kMenuAcima, OnAcima)
ON_COMMAND(kMenuAbaixo, OnAbaixo)
ON_BN_CLICKED(kMenuRenomear, OnRenomear)
ON_BN_CLICKED(kMenuLiga, OnLigaDesliga)
ON_BN_CLICKED(kMenuTamanho, OnTamanho)
ON_NOTIFY(LVN_ENDLABELEDIT, kLista, OnEndLabelEdit)
ON_NOTIFY(NM_CLICK, kLista, OnClickLista)
ON_NOTIFY(NM_DBLCLK, kLista, OnDblClickLista)
ON_NOTIFY(NM_RCLICK, kLista, OnRClickLista)
ON_NOTIFY(LVN_ITEMCHANGED, kLista, OnItemChanged)
ON_BN_CLICKED(kBotaoCab, OnCabecalho)
ON_BN_CLICKED(kBotaoRodape, OnRodape)
ON_BN_CLICKED(kBotaoConj, OnConjunto)
ON_BN_CLICKED(kBotaoLinhas, OnLinhas)
ON_BN_CLICKED(kUsaCab, OnUsaCabecalho)
ON_BN_CLICKED(kDimStyle, OnDimStyle)
ON_BN_CLICKED(kArea, OnArea)
ON_BN_CLICKED(kPesoTotal, OnChecks)
ON_BN_CLICKED(kMultiplica, OnChecks)
ON_EN_CHANGE(kFator, OnChecks)
ON_BN_CLICKED(kCorBorda, OnCorBorda)
ON_BN_CLICKED(kPadrao, OnPadrao)
ON_BN_CLICKED(kPreview, OnPreview)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

DlgCfgListaMat::DlgCfgListaMat(CWnd* parent) : CDialog(IDD_CFGLISTAMAT, parent) {}
DlgCfgListaMat::~DlgCfgListaMat() = default;

void DlgCfgListaMat::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kLista, m_lista);
  DDX_Check(dx, kUsaCab, m_cabecalho);
  DDX_Check(dx, kDimStyle, m_dimStyle);
  DDX_Check(dx, kPesoTotal, m_pesoTotal);
  DDX_Check(dx, kArea, m_areaPintura);
  DDX_Check(dx, kMultiplica, m_multiplica);
  if (dx->m_bSaveAndValidate) {
    // The scale is read by hand, with no complaint about its content, because OnChecks runs this
    // exchange at each keystroke. An empty or half-typed number may read as 0 here; validaEscala
    // refuses it later.
    CString texto;
    GetDlgItemText(kFator, texto);
    m_fator = _wtof(texto);
  } else {
    SetDlgItemText(kFator, unidades(m_fator));
  }
}

bool DlgCfgListaMat::leChecks() { return UpdateData(TRUE) != FALSE; }

// The width TamCampo gives for column i, rounded to the nearest whole number with halves going up:
// 12.4 gives 12 and 12.5 gives 13.
int DlgCfgListaMat::larguraMinima(int i) {
  return static_cast<int>(std::floor(m_config.TamCampo(i) + 0.5));
}

// Widens columns but does not narrow them: a width of 20 with a minimum of 25 becomes 25, and one
// of 40 stays. Needed after loading a layout and after a text style change, since both can leave a
// column below its minimum.
void DlgCfgListaMat::alargaColunas() {
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i)
    m_config.m_itens[i].m_largura =
        std::max<double>(m_config.m_itens[i].m_largura, larguraMinima(i));
}

BOOL DlgCfgListaMat::OnInitDialog() {
  CDialog::OnInitDialog();
  m_imagens.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
  // The order matters: encheLista uses image 0 for a hidden column and image 1 for a shown one.
  for (int icone : {142, 143}) {
    LPCWSTR nome = MAKEINTRESOURCEW(icone);
    if (HICON h = LoadIconW(AfxFindResourceHandle(nome, RT_ICON), nome)) m_imagens.Add(h);
  }
  m_lista.SetImageList(&m_imagens, LVSIL_SMALL);

  // Aplicar and Importar take no part: the buttons after them close the gap they leave.
  CRect importar, padrao;
  GetDlgItem(kImportar)->GetWindowRect(&importar);
  GetDlgItem(kPadrao)->GetWindowRect(&padrao);
  GetDlgItem(kAplicar)->ShowWindow(SW_HIDE);
  GetDlgItem(kImportar)->ShowWindow(SW_HIDE);
  // The shift that brings the default button's right edge to where the import button's was: with
  // right edges at 300 and 220, the four buttons move by 80.
  const int desvio = importar.right - padrao.right;
  for (int id : {IDOK, IDCANCEL, kPreview, kPadrao}) {
    CRect r;
    GetDlgItem(id)->GetWindowRect(&r);
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(&r);
    r.OffsetRect(desvio, 0);
    GetDlgItem(id)->MoveWindow(&r);
  }
  static_cast<CEdit*>(GetDlgItem(kTextoCab))->LimitText(kMaxCabecalho);

  // In properties mode Load is not called at all, so the layout the caller put in m_config is
  // kept. Otherwise a failed load leads to the default layout.
  const bool temLayout = modoPropriedades || m_config.Load();
  if (temLayout) {
    m_cabecalho = m_config.m_usaCabecalho;
    if (m_cabecalho) SetDlgItemText(kTextoCab, m_config.m_cabecalho);
    GetDlgItem(kTextoCab)->EnableWindow(m_cabecalho ? TRUE : FALSE);
    m_pesoTotal = m_config.m_rodapePeso;
    m_areaPintura = m_config.m_rodapeArea;
    m_dimStyle = m_config.m_usaEscalaCota;
    GetDlgItem(kFator)->EnableWindow(m_dimStyle ? FALSE : TRUE);
    if (!m_dimStyle) m_fator = m_config.m_escala;
    alargaColunas();
    m_multiplica = m_config.m_multiplicaConjunto;
  } else {
    m_config.Start();
    m_fator = 1;
  }
  // Sends the members set above to the boxes and the scale field; the base call's exchange ran
  // before the layout was known.
  UpdateData(FALSE);
  mostraTotal();
  encheLista();
  listViewAutoSizeColumns(&m_lista);
  GetDlgItem(kPreview)->EnableWindow(modoPropriedades ? FALSE : TRUE);
  return TRUE;
}

// Rebuilds the whole list in the order of m_itens, so a row's index is also the column's index in
// the layout. The selection is lost, and a caller that wants it kept must set it again.
void DlgCfgListaMat::encheLista() {
  m_lista.DeleteAllItems();
  m_lista.DeleteColumn(0);
  m_lista.InsertColumn(0, L"Nome do Campo", LVCFMT_LEFT, 100);
  for (int i = 0; i < ConfigListaMat::kNumItens; ++i)
    m_lista.InsertItem(i, m_config.m_itens[i].m_titulo, m_config.m_itens[i].m_mostra ? 1 : 0);
}

// Hidden columns do not count: widths 20 and 15 shown with 30 hidden give 35.
void DlgCfgListaMat::mostraTotal() {
  double total = 0;
  for (const KvDescItem& d : m_config.m_itens)
    if (d.m_mostra) total += d.m_largura;
  SetDlgItemText(kTotal, unidades(total));
}

void DlgCfgListaMat::mostraLargura(int i) {
  SetDlgItemText(kLargura, unidades(m_config.m_itens[i].m_largura));
}

// Answers the selected row, or -1 after showing the given message, so callers only need to return
// on a negative value.
int DlgCfgListaMat::selecionada(int mensagem) {
  const int i = m_lista.GetNextItem(-1, LVNI_SELECTED);
  if (i < 0 || i >= ConfigListaMat::kNumItens) {
    aviso(mensagem);
    return -1;
  }
  return i;
}

void DlgCfgListaMat::OnAcima() {
  const int i = selecionada(32805);
  if (i < 0) return;
  KvDescItem* c = m_config.m_itens;
  // Moving the first column up wraps it round to the end: A B C D becomes B C D A. Elsewhere two
  // neighbours change places.
  if (i == 0)
    std::rotate(c, c + 1, c + ConfigListaMat::kNumItens);
  else
    std::swap(c[i], c[i - 1]);
  encheLista();
}

void DlgCfgListaMat::OnAbaixo() {
  const int i = selecionada(32805);
  if (i < 0) return;
  KvDescItem* c = m_config.m_itens;
  const int ultima = ConfigListaMat::kNumItens - 1;
  // The mirror of OnAcima: moving the last column down brings it to the front, so A B C D becomes
  // D A B C.
  if (i == ultima)
    std::rotate(c, c + ultima, c + ConfigListaMat::kNumItens);
  else
    std::swap(c[i], c[i + 1]);
  encheLista();
}

void DlgCfgListaMat::OnRenomear() {
  const int i = selecionada(32809);
  if (i < 0) return;
  // A list view edits a label only while it has the focus. The new title arrives in
  // OnEndLabelEdit.
  m_lista.SetFocus();
  m_lista.EditLabel(i);
}

void DlgCfgListaMat::OnEndLabelEdit(NMHDR* nm, LRESULT* result) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(nm);
  *result = FALSE;
  const int i = info->item.iItem;
  // The text pointer is null when the user cancelled the edit; the title then stays.
  if (!info->item.pszText || i < 0 || i >= ConfigListaMat::kNumItens) return;
  KvDescItem& d = m_config.m_itens[i];
  // The title has room for 39 characters; a longer label is cut there.
  std::wcsncpy(d.m_titulo, info->item.pszText, kMaxTitulo);
  // wcsncpy adds no terminator when the label fills all 39 places.
  d.m_titulo[kMaxTitulo] = 0;
  // The handler answers FALSE, so the control does not take the typed label itself; the possibly
  // shortened title is put there instead.
  m_lista.SetItemText(i, 0, d.m_titulo);
  // The width is set anew from the changed title, and a width chosen earlier is not kept.
  d.m_largura = larguraMinima(i);
  mostraLargura(i);
  mostraTotal();
}

void DlgCfgListaMat::OnLigaDesliga() {
  const int i = selecionada(32809);
  if (i < 0) return;
  // The button and the menu item are disabled for these columns; a key reaches here anyway.
  if (!m_config.canChangeStatusByIndex(i)) return;
  m_config.m_itens[i].m_mostra = m_config.m_itens[i].m_mostra ? 0 : 1;
  // The rebuild changes the row's image but drops the selection, so the row is selected again
  // below and can be toggled repeatedly.
  encheLista();
  mostraTotal();
  m_lista.SetFocus();
  m_lista.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void DlgCfgListaMat::OnTamanho() {
  const int i = selecionada(32809);
  if (i < 0) return;
  DlgTamCampo dlg(this);
  dlg.tamanhoAtual = unidades(m_config.m_itens[i].m_largura);
  dlg.tamanhoMinimo = unidades(m_config.TamCampo(i));
  if (dlg.DoModal() != IDOK) return;
  // The dialog has already refused anything below the minimum it was given, so the width is stored
  // without another check.
  m_config.m_itens[i].m_largura = _wtof(dlg.tamanhoNovo);
  mostraLargura(i);
  mostraTotal();
}

void DlgCfgListaMat::OnClickLista(NMHDR*, LRESULT* result) {
  *result = 0;
  const int i = m_lista.GetNextItem(-1, LVNI_SELECTED);
  if (i < 0 || i >= ConfigListaMat::kNumItens) return;
  mostraLargura(i);
  // The toggle button follows the clicked column, since some columns may not change their state.
  GetDlgItem(kMenuLiga)->EnableWindow(m_config.canChangeStatusByIndex(i) ? TRUE : FALSE);
}

void DlgCfgListaMat::OnDblClickLista(NMHDR*, LRESULT* result) {
  *result = 0;
  if (m_lista.GetNextItem(-1, LVNI_SELECTED) >= 0) OnTamanho();
}

void DlgCfgListaMat::OnRClickLista(NMHDR* nm, LRESULT* result) {
  *result = 0;
  const int i = m_lista.GetNextItem(-1, LVNI_SELECTED);
  if (i < 0 || i >= ConfigListaMat::kNumItens) return;
  LPCWSTR nomeMenu = MAKEINTRESOURCEW(IDR_MENUCOLUNAS);
  HMENU menu = LoadMenuW(AfxFindResourceHandle(nomeMenu, RT_MENU), nomeMenu);
  if (!menu) return;
  HMENU colunas = GetSubMenu(menu, 0);
  EnableMenuItem(colunas, kMenuLiga,
                 MF_BYCOMMAND | (m_config.canChangeStatusByIndex(i) ? MF_ENABLED : MF_GRAYED));
  POINT p = reinterpret_cast<NMITEMACTIVATE*>(nm)->ptAction;
  // ptAction is relative to the list, while TrackPopupMenu expects screen coordinates.
  m_lista.ClientToScreen(&p);
  // With TPM_RETURNCMD the choice comes back as the result and is not posted as a command, so the
  // menu can be destroyed before the command runs. A result of 0 means the menu was dismissed.
  const int escolha = TrackPopupMenu(colunas, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, p.x,
                                     p.y, 0, m_hWnd, nullptr);
  DestroyMenu(menu);
  // The notification code sent is 0, the same as BN_CLICKED, so the choice reaches the
  // ON_BN_CLICKED entries as well as the ON_COMMAND ones.
  if (escolha) SendMessage(WM_COMMAND, MAKEWPARAM(escolha, 0), 0);
}

void DlgCfgListaMat::OnItemChanged(NMHDR*, LRESULT* result) { *result = 0; }

// Edits one part's text style on copies in the dialog; the reference into m_config is written only
// after IDOK.
void DlgCfgListaMat::estiloDeTexto(int parte, const wchar_t* titulo) {
  ConfigTexts& t = m_config.m_textos[parte];
  DlgTextStyle dlg(this);
  dlg.titulo = titulo;
  dlg.cor = t.m_cor;
  dlg.estilo = t.m_estilo;
  dlg.altura = duasCasas(t.m_altura);
  if (dlg.DoModal() != IDOK) return;
  std::wcsncpy(t.m_estilo, dlg.estilo, 99);
  t.m_estilo[99] = 0;
  t.m_cor = dlg.cor;
  t.m_altura = _wtof(dlg.altura);
  // A changed style or height can raise the minimum widths, so the columns and the total are
  // brought up to date.
  alargaColunas();
  mostraTotal();
}

void DlgCfgListaMat::OnCabecalho() {
  estiloDeTexto(ConfigListaMat::kCabecalho, L"Configurar Texto do Cabecalho");
}
void DlgCfgListaMat::OnRodape() {
  estiloDeTexto(ConfigListaMat::kRodape, L"Configurar Texto do Rodape");
}
void DlgCfgListaMat::OnConjunto() {
  estiloDeTexto(ConfigListaMat::kConjunto, L"Configurar Texto dos Conjuntos");
}
void DlgCfgListaMat::OnLinhas() {
  estiloDeTexto(ConfigListaMat::kLinha, L"Configurar Texto das Linhas");
}

void DlgCfgListaMat::OnUsaCabecalho() {
  // The click changes only the box, so the members are read before m_cabecalho is used.
  leChecks();
  GetDlgItem(kTextoCab)->EnableWindow(m_cabecalho ? TRUE : FALSE);
}

void DlgCfgListaMat::OnDimStyle() {
  leChecks();
  GetDlgItem(kFator)->EnableWindow(m_dimStyle ? FALSE : TRUE);
}

void DlgCfgListaMat::OnArea() {
  leChecks();
  // The painted area footer and the column of kind 10 are switched together by this box.
  for (KvDescItem& d : m_config.m_itens)
    if (d.m_tipo == 10) d.m_mostra = m_areaPintura ? 1 : 0;
  encheLista();
}

void DlgCfgListaMat::OnChecks() {
  // m_lista has a window only after the first data exchange. Notices that come earlier are
  // ignored, so they cannot overwrite the members from fields not yet filled.
  if (m_lista.m_hWnd) leChecks();
}

void DlgCfgListaMat::OnCorBorda() {
  int cor = 0;
  if (!acedSetColorDialog(cor, Adesk::kTrue, m_config.m_corBorda)) return;
  m_config.m_corBorda = static_cast<Adesk::UInt16>(cor);
  redesenha(GetDlgItem(kCorBorda));
}

void DlgCfgListaMat::OnDrawItem(int id, LPDRAWITEMSTRUCT d) {
  if (id == kCorBorda && d) desenhaCor(d, m_config.m_corBorda);
  CDialog::OnDrawItem(id, d);
}

// Changes only this dialog's state; the default layout is saved by OK, not here.
void DlgCfgListaMat::OnPadrao() {
  m_config.Start();
  m_fator = 1;
  // The boxes and the header text are the defaults' too: OK takes them into the layout, so
  // boxes left as they were would undo the defaults' header and footers.
  m_cabecalho = m_config.m_usaCabecalho;
  m_pesoTotal = m_config.m_rodapePeso;
  m_areaPintura = m_config.m_rodapeArea;
  m_dimStyle = m_config.m_usaEscalaCota;
  m_multiplica = m_config.m_multiplicaConjunto;
  SetDlgItemText(kTextoCab, m_config.m_cabecalho);
  GetDlgItem(kTextoCab)->EnableWindow(m_cabecalho ? TRUE : FALSE);
  GetDlgItem(kFator)->EnableWindow(m_dimStyle ? FALSE : TRUE);
  UpdateData(FALSE);
  mostraTotal();
  encheLista();
  Invalidate();
}

// At least one of the columns of kind 4 and 5 must be shown. The message quotes their current
// titles, because the user can rename them.
bool DlgCfgListaMat::validaPerfil() {
  const KvDescItem *perfil = nullptr, *dimensoes = nullptr;
  for (const KvDescItem& d : m_config.m_itens) {
    if (d.m_tipo == 4) perfil = &d;
    if (d.m_tipo == 5) dimensoes = &d;
  }
  if ((perfil && perfil->m_mostra) || (dimensoes && dimensoes->m_mostra)) return true;
  CString msg = CString(L"Pelo menos um dos campos [ ") + (perfil ? perfil->m_titulo : L"") + L" " +
                (dimensoes ? dimensoes->m_titulo : L"") + L" ]" + L"\nDeve estar ligado.";
  AfxMessageBox(msg, MB_ICONERROR);
  return false;
}

bool DlgCfgListaMat::validaCabecalho() {
  // Without a header there is nothing to check, and the text already in the layout stays as it is.
  if (!m_cabecalho) return true;
  CString texto;
  GetDlgItemText(kTextoCab, texto);
  if (texto.IsEmpty()) {
    aviso(32806);
    return false;
  }
  std::wcsncpy(m_config.m_cabecalho, texto, kMaxCabecalho);
  m_config.m_cabecalho[kMaxCabecalho] = 0;
  return true;
}

bool DlgCfgListaMat::validaEscala() {
  m_config.m_usaEscalaCota = m_dimStyle;
  if (m_dimStyle) return true;
  // Written as a negation so that a value that is not a number is refused along with 0 and
  // negatives.
  if (!(m_fator > 0)) {
    aviso(32807);
    return false;
  }
  m_config.m_escala = m_fator;
  return true;
}

// Takes the boxes into m_config and checks in turn the columns, the header and the scale. A failed
// check returns with the dialog open, though m_config may already hold some of the new values; the
// next OK writes them again.
void DlgCfgListaMat::OnOK() {
  if (!leChecks()) return;
  m_config.m_usaCabecalho = m_cabecalho;
  if (!validaPerfil()) return;
  // The profile-with-dimensions flag is the opposite of the kind 4 column: 1 when that column is
  // hidden, 0 when it is shown.
  for (const KvDescItem& d : m_config.m_itens)
    if (d.m_tipo == 4) m_config.m_perfilComDimensoes = d.m_mostra ? 0 : 1;
  if (!validaCabecalho() || !validaEscala()) return;
  m_config.m_rodapePeso = m_pesoTotal;
  m_config.m_rodapeArea = m_areaPintura;
  m_config.m_multiplicaConjunto = m_multiplica;
  // A failed save gives a warning, but the dialog still ends with IDOK.
  if (!modoPropriedades && !m_config.Save()) aviso(32808);
  EndDialog(IDOK);
}

// Places a sample list in the drawing, waits, and erases it again. The same checks as in OK come
// first, because the sample is built from m_config.
void DlgCfgListaMat::OnPreview() {
  if (modoPropriedades || !leChecks()) return;
  if (!validaPerfil()) return;
  m_config.m_usaCabecalho = m_cabecalho;
  if (!validaCabecalho() || !validaEscala()) return;
  m_config.m_rodapePeso = m_pesoTotal;
  m_config.m_rodapeArea = m_areaPintura;

  CWnd* pai = GetParent();
  // A modal dialog keeps its parent disabled; the parent must be enabled and focused before the
  // user can pick a point.
  if (pai) pai->EnableWindow(TRUE);
  ShowWindow(SW_HIDE);
  if (pai) pai->SetFocus();
  ads_point p{};
  int rc = RTNONE;
  // Asks again on any answer other than a point or a cancel.
  while ((rc = acedGetPoint(nullptr, L"\nPonto de insercao: ", p)) != RTNORM && rc != RTCAN) {}
  if (rc == RTNORM) {
    AcGePoint3d em(p[0], p[1], 0);
    auto* amostra = new KvMaterialList(em, m_config);
    AcDbObjectId id;
    if (append(amostra, id)) {
      // Once appended, the entity belongs to the drawing and is closed, not deleted; only when
      // append fails does it still belong here and get deleted.
      amostra->close();
      wchar_t resposta[133] = {};
      // Holds the sample on screen until the prompt is cancelled or answered normally; either way
      // the sample is then erased.
      while ((rc = acedGetKword(L"\nPressione ESC para sair:", resposta)) != RTCAN &&
             rc != RTNORM) {}
      ads_name nome;
      if (acdbGetAdsName(nome, id) == Acad::eOk) acdbEntDel(nome);
    } else {
      delete amostra;
    }
  }
  ShowWindow(SW_SHOW);
  SetFocus();
  // The dialog is still running modally, so the parent is disabled again.
  if (pai) pai->EnableWindow(FALSE);
  EnableWindow(TRUE);
}
