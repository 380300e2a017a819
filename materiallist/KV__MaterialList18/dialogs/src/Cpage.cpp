/*
 * Lets the user edit the texts of one list row and work out the weight and painted area of a
 * section for it. The row page keeps its members in step with the edits at each keystroke and
 * recomputes the total weight when the quantity or unit weight changes. Its calculator button runs
 * the section dialog, whose weight, area and length come back only if that dialog was closed by
 * its copy button. Both dialogs raise m_trocando around their own data exchange, and their change
 * handlers return at once while it is set.
 */
#include "KV__MaterialList18/dialogs/Cpage.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/dialogs/resource.h"
#include "KvObjects18/utils/KvFormat.h"
#include "db/AcDbObject.h"
#include "db/Conversions.h"
#include "win/Crt.h"

namespace {

// Both dialogs show the list's icon as their large one.
void iconeGrande(CWnd& dialogo) {
  LPCWSTR nome = MAKEINTRESOURCEW(IDI_LISTA);
  if (HICON h = LoadIconW(AfxFindResourceHandle(nome, RT_ICON), nome)) dialogo.SetIcon(h, TRUE);
}

// Column code, label and edit of the row page's fields.
struct Campo {
  int codigo, rotulo, edit;
};
// The edit ids do not run in step with the column codes (code 3 has edit 1080, code 4 has 1086),
// so the pairing has to come from this table.
constexpr Campo kCampos[] = {{2, 1074, 1075},  {3, 1076, 1080}, {4, 1077, 1086}, {5, 1078, 1087},
                             {6, 1079, 1088},  {7, 1081, 1089}, {8, 1082, 1090}, {9, 1083, 1091},
                             {10, 1084, 1092}, {11, 1085, 1093}};
constexpr int kCombo = 1073, kCalculadora = 1108;
// The row texts are kept in fields of 39 characters, whatever the column's width says.
constexpr int kMaxTexto = 39;

}  // namespace

// ---- Row page ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(Cpage1, CDialog)
ON_EN_CHANGE(1075, OnChangeField)
ON_EN_CHANGE(1086, OnChangeField)
ON_EN_CHANGE(1087, OnChangeField)
ON_EN_CHANGE(1088, OnChangeField)
ON_EN_CHANGE(1089, OnChangeField)
ON_EN_CHANGE(1092, OnChangeField)
ON_EN_CHANGE(1093, OnChangeField)
ON_EN_CHANGE(1080, OnChangeQuantidade)
ON_EN_CHANGE(1090, OnChangePesoUnitario)
ON_CBN_SELCHANGE(kCombo, OnSelConjunto)
ON_BN_CLICKED(kCalculadora, OnCalculadora)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(Cpage1, CDialog)

Cpage1::Cpage1() : CDialog(IDD_PAGE1, nullptr) {}
Cpage1::~Cpage1() = default;

void Cpage1::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kCombo, m_conjuntos);
  DDX_Text(dx, 1075, m_item);
  DDX_Text(dx, 1080, m_quantidade);
  DDX_Text(dx, 1086, m_perfil);
  DDX_Text(dx, 1087, m_dimensoes);
  DDX_Text(dx, 1088, m_material);
  DDX_Text(dx, 1089, m_comprimento);
  DDX_Text(dx, 1090, m_pesoUnitario);
  DDX_Text(dx, 1091, m_pesoTotal);
  DDX_Text(dx, 1092, m_areaPintura);
  DDX_Text(dx, 1093, m_observacoes);
  // The combo's position travels with the texts; -1 stands for no selection in both directions.
  if (dx->m_bSaveAndValidate)
    m_indiceConjunto = m_conjuntos.GetCurSel();
  else
    m_conjuntos.SetCurSel(m_indiceConjunto);
}

bool Cpage1::read() {
  m_trocando = true;
  const bool ok = UpdateData(TRUE) != FALSE;
  m_trocando = false;
  return ok;
}

// Writing the edits can raise their change notifications; with m_trocando set, the handlers do not
// read half-written fields back or compute a total again.
void Cpage1::show() {
  m_trocando = true;
  UpdateData(FALSE);
  m_trocando = false;
}

// The base call comes first because it attaches m_conjuntos to its window, which the filling below
// needs. The final show() is needed too: the base call wrote the fields before the mark's text was
// in m_item.
BOOL Cpage1::OnInitDialog() {
  CDialog::OnInitDialog();
  iconeGrande(*this);
  if (!m_listaId.isNull()) {
    KvMaterialList* lista = nullptr;
    if (acdbOpenObject(lista, m_listaId, AcDb::kForRead) == Acad::eOk) {
      // The page can be opened again with its old values, so entries from an earlier run are
      // dropped before the list gives its own. The list is closed straight after, and is not held
      // open while the user types.
      m_entries.Destroy();
      lista->Entries(m_entries);
      lista->Config(m_config);
      lista->close();
    }
  }
  if (m_modoConjunto) {
    // A group without a name still gets an empty line. The position in the combo is not the entry
    // index: groups at entries 0 and 4 take positions 0 and 1.
    for (int i = 0; i < m_entries.NumEntries(); ++i) {
      Conjunto c;
      if (m_entries.GetTypeOfEntry(i) == 1 && m_entries.GetConjuntoOnEntry(c, i) == 0)
        m_conjuntos.AddString(c.NomeConjunto() ? c.NomeConjunto() : L"");
    }
    // Selected again here, because the exchange in the base call ran while the combo was still
    // empty.
    m_conjuntos.SetCurSel(m_indiceConjunto);
  } else {
    m_conjuntos.EnableWindow(FALSE);
  }
  // The row's item is its mark's text, whatever columns the layout has.
  KvMarca* marca = nullptr;
  if (acdbOpenObject(marca, m_marcaId, AcDb::kForRead) == Acad::eOk) {
    const wchar_t* texto = marca->text() ? marca->text() : L"";
    // wcsncpy writes no terminator when the text has 15 characters or more, so the next line sets
    // it; a mark text of 20 characters is cut to its first 15.
    std::wcsncpy(m_textoMarca, texto, 15);
    m_textoMarca[15] = 0;
    marca->close();
    m_item = m_textoMarca;
  }
  for (const KvDescItem& d : m_config.m_itens) {
    const Campo* campo = std::find_if(std::begin(kCampos), std::end(kCampos),
                                      [&](const Campo& c) { return c.codigo == d.m_tipo; });
    // The line number has no field, nor has a kind this list does not know.
    if (campo == std::end(kCampos)) continue;
    SetDlgItemText(campo->rotulo, d.m_titulo);
    CWnd* rotulo = GetDlgItem(campo->rotulo);
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(campo->edit));
    // The item comes from the mark, so its field stays disabled even when the layout shows that
    // column.
    if (d.m_tipo == 2) {
      rotulo->EnableWindow(FALSE);
      edit->EnableWindow(FALSE);
      continue;
    }
    rotulo->EnableWindow(d.m_mostra ? TRUE : FALSE);
    edit->EnableWindow(d.m_mostra ? TRUE : FALSE);
    // A column 12 characters wide accepts 12, one of 60 accepts 39, and a width of 0 or less also
    // means 39.
    const int largura = d.m_larguraChars > 0 ? std::min(d.m_larguraChars, kMaxTexto) : kMaxTexto;
    edit->LimitText(largura);
  }
  // Set outside the loop, so the limit that matches m_textoMarca holds even if the layout has no
  // column of kind 2.
  static_cast<CEdit*>(GetDlgItem(1075))->LimitText(15);
  if (!m_modoConjunto) SetWindowText(L"Adicionar a lista");
  show();
  if (m_msgPendente) {
    const int id = m_msgPendente;
    // Cleared before the box opens, so a message kept from an earlier run is shown one time.
    m_msgPendente = 0;
    AfxMessageBox(static_cast<UINT>(id), MB_ICONWARNING);
  }
  return TRUE;
}

void Cpage1::OnChangeField() {
  if (!m_trocando) read();
}

// The total is left blank unless weight and quantity are both positive. A whole total gets no
// decimals and any other gets two: 12.5 times 4 is 50, written without places, while 12.5 times 3
// is 37.5, written with precision 2.
void Cpage1::OnChangeQuantidade() {
  if (m_trocando) return;
  read();
  const double unitario = _wtof(m_pesoUnitario);
  const int quantidade = _wtoi(m_quantidade);
  const double total = unitario * quantidade;
  m_pesoTotal.Empty();
  if (unitario > 0 && quantidade > 0 && total != 0) {
    wchar_t texto[100] = {};
    acdbRToS(total, 2, total != std::floor(total) ? 2 : 0, texto, 100);
    m_pesoTotal = texto;
  }
  show();
}

// Unlike the quantity handler, this one writes a total even when a factor is blank: _wtof then
// gives 0 and the product 0 is formatted.
void Cpage1::OnChangePesoUnitario() {
  if (m_trocando) return;
  read();
  m_pesoTotal = FormatInString(_wtof(m_pesoUnitario) * _wtof(m_quantidade));
  show();
}

void Cpage1::OnSelConjunto() {
  read();
  const int i = m_conjuntos.GetCurSel();
  if (i >= 0) m_conjuntos.GetLBText(i, m_nomeConjunto);
}

void Cpage1::OnCalculadora() {
  read();
  Cpage2 calc;
  // The calculator can also end with IDOK through its plain OK; without m_copiado its values are
  // not taken.
  if (calc.DoModal() != IDOK || !calc.m_copiado) return;
  m_pesoUnitario = calc.m_peso;
  m_areaPintura = calc.m_areaPintura;
  m_comprimento = calc.m_l;
  // The total is computed here because show() keeps the change handlers from doing it.
  m_pesoTotal = FormatInString(_wtof(m_pesoUnitario) * _wtof(m_quantidade));
  show();
}

// Keeps the id as well as showing it, so that OnInitDialog can repeat the message if the page is
// opened again.
void Cpage1::refuse(int id) {
  m_msgPendente = id;
  AfxMessageBox(static_cast<UINT>(id), MB_ICONWARNING);
}

// Each refusal returns before CDialog::OnOK, so the page stays open. The value checks apply only
// when a group is selected. _wtof and _wtoi give 0 for blank or non-numeric text, so the tests
// against 0 catch those too.
void Cpage1::OnOK() {
  if (!read()) return;
  if (m_modoConjunto && m_indiceConjunto < 0) return refuse(32813);
  if (m_indiceConjunto >= 0) {
    if (_wtoi(m_quantidade) <= 0) return refuse(32821);
    if (m_dimensoes.IsEmpty()) return refuse(32822);
    if (_wtof(m_comprimento) <= 0) return refuse(32823);
    if (_wtof(m_pesoUnitario) <= 0) return refuse(32824);
    if (_wtof(m_pesoTotal) <= 0) return refuse(32825);
    if (_wtof(m_areaPintura) <= 0) return refuse(32826);
  }
  CDialog::OnOK();
}

// ---- Section calculator ------------------------------------------------------------------

namespace {
constexpr int kCalcular = 1105, kCopiar = 1106, kFigura = 1096, kFormas = 1061, kH = 1097,
              kB = 1098, kT = 1099, kD = 1100, kL = 1101, kPeso = 1102, kArea = 1103;
}  // namespace

BEGIN_MESSAGE_MAP(Cpage2, CDialog)
ON_BN_CLICKED(kCalcular, OnCalcular)
ON_BN_CLICKED(kCopiar, OnCopiar)
ON_EN_CHANGE(kH, OnChange)
ON_EN_CHANGE(kB, OnChange)
ON_EN_CHANGE(kT, OnChange)
ON_EN_CHANGE(kD, OnChange)
ON_EN_CHANGE(kL, OnChange)
ON_EN_SETFOCUS(kB, OnSetFocusB)
ON_NOTIFY(NM_CLICK, kFormas, OnClickForma)
ON_NOTIFY(LVN_KEYDOWN, kFormas, OnKeyDownForma)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(Cpage2, CDialog)

Cpage2::Cpage2() : CDialog(IDD_PAGE2, nullptr) {}

Cpage2::~Cpage2() {
  if (m_bitmap) DeleteObject(m_bitmap);
}

// Must agree with Secao: these are the shapes whose formulas contain d. It decides both whether
// the d field is enabled and whether OnCalcular demands a value there.
bool Cpage2::UsaD(int forma) { return forma == 3 || forma == 4 || forma >= 9; }

// Gives the cross-section area a, the perimeter p and the factor f by which the caller multiplies
// both, 2 for the doubled shapes. The inputs are not checked here; OnCalcular does that first.
void Cpage2::Secao(int forma, double h, double b, double t, double d, double& a, double& p,
                   double& f) {
  f = 1;
  switch (forma) {
    case 0:
    case 1:
    case 2:
      // The web between the flanges plus two flanges without the web's thickness: h 200, b 100, t
      // 10 gives 10*180 + 20*90 = 3600.
      a = t * (h - 2 * t) + 2 * t * (b - t);
      p = 2 * h + 4 * b - 2 * t;
      f = forma == 0 ? 1 : 2;
      break;
    case 3:
      a = 2 * t * (d - t) + 2 * t * (h - 2 * t) + t * (b - 2 * t);
      p = 4 * h + 4 * d + 2 * b - 6 * t;
      break;
    case 4:
    case 11:
      a = 2 * t * (d - t) + t * (h - 2 * t) + 2 * t * (b - 2 * t);
      p = 4 * b + 4 * d + 2 * h - 6 * t;
      f = forma == 4 ? 2 : 1;
      break;
    case 9:
      a = t * (b - t) + t * (h - 2 * t) + t * (d - t);
      p = 2 * h + 2 * b + 2 * d - 2 * t;
      break;
    case 10:
      a = 2 * b * t + (h - 2 * t) * d;
      p = 4 * b + 2 * h + 2 * d;
      break;
    default:  // 5 to 8: angles
      // The corner square is counted in one leg only; with h and b 100 and t 10 the area is 900 +
      // 900 = 1800 and the perimeter 400.
      a = t * (h - t) + t * (b - t);
      p = 2 * h + 2 * b;
      f = forma == 5 ? 1 : 2;
      break;
  }
}

void Cpage2::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kCopiar, m_copiar);
  DDX_Control(dx, kCalcular, m_calcular);
  DDX_Control(dx, kFigura, m_figura);
  DDX_Control(dx, kFormas, m_formas);
  DDX_Text(dx, kH, m_h);
  DDX_Text(dx, kB, m_b);
  DDX_Text(dx, kD, m_d);
  DDX_Text(dx, kL, m_l);
  DDX_Text(dx, kArea, m_areaPintura);
  DDX_Text(dx, kPeso, m_peso);
  DDX_Text(dx, kT, m_t);
}

BOOL Cpage2::OnInitDialog() {
  CDialog::OnInitDialog();
  iconeGrande(*this);
  m_copiado = 0;
  m_imagens.Create(32, 32, ILC_COLOR24 | ILC_MASK, 11, 1);
  // The list items below refer to these pictures by index, so the order of loading is the order of
  // the shapes.
  for (int icone = 178; icone <= 190; ++icone) {
    LPCWSTR nome = MAKEINTRESOURCEW(icone);
    if (HICON h = LoadIconW(AfxFindResourceHandle(nome, RT_ICON), nome)) m_imagens.Add(h);
  }
  m_formas.SetImageList(&m_imagens, LVSIL_NORMAL);
  for (int i = 0; i < 12; ++i) {
    m_formas.InsertItem(i, L"", i);
    // The shape number picks the large picture as well: shape 3 shows bitmap 194.
    m_bitmaps[i] = 191 + i;
  }
  mostraForma();
  // There is nothing to copy until OnCalcular has produced a result.
  m_copiar.EnableWindow(FALSE);
  return TRUE;
}

// Brings the picture and the d field in line with m_forma, so it must run after each change of
// shape. m_bitmap owns the loaded picture, which is freed at the next change or by the destructor.
void Cpage2::mostraForma() {
  if (m_bitmap) DeleteObject(m_bitmap);
  LPCWSTR nome = MAKEINTRESOURCEW(m_bitmaps[m_forma]);
  m_bitmap = LoadBitmapW(AfxFindResourceHandle(nome, RT_BITMAP), nome);
  m_figura.SetBitmap(m_bitmap);
  GetDlgItem(kD)->EnableWindow(UsaD(m_forma) ? TRUE : FALSE);
}

void Cpage2::OnClickForma(NMHDR*, LRESULT* result) {
  // A click on empty space can leave nothing selected; the index is then -1 and the current shape
  // stays.
  const int i = m_formas.GetNextItem(-1, LVNI_SELECTED);
  if (i >= 0 && i < 12) {
    m_forma = i;
    mostraForma();
  }
  *result = 0;
}

void Cpage2::OnKeyDownForma(NMHDR* nm, LRESULT* result) {
  const WORD tecla = reinterpret_cast<NMLVKEYDOWN*>(nm)->wVKey;
  if (tecla == VK_UP || tecla == VK_DOWN) {
    // Held within 0 to 11, so Down on the last shape and Up on the first change nothing.
    m_forma = tecla == VK_UP ? std::max(m_forma - 1, 0) : std::min(m_forma + 1, 11);
    mostraForma();
  }
  *result = 0;
}

void Cpage2::OnChange() {
  if (m_trocando) return;
  m_trocando = true;
  UpdateData(TRUE);
  m_trocando = false;
}

// For the angles, entering the b field proposes equal legs by copying h. It does so at each entry,
// replacing a b typed before; another value can then be typed over it.
void Cpage2::OnSetFocusB() {
  if (m_forma < 5 || m_forma > 8) return;
  m_b = m_h;
  m_trocando = true;
  UpdateData(FALSE);
  m_trocando = false;
}

void Cpage2::OnCalcular() {
  m_trocando = true;
  UpdateData(TRUE);
  m_trocando = false;
  const double h = _wtof(m_h), b = _wtof(m_b), t = _wtof(m_t), d = _wtof(m_d), l = _wtof(m_l);
  int erro = 0;
  // The first bad value in this order is reported, and d is tested only for shapes that use it.
  // Blank text reads as 0 and is refused like a zero.
  if (h <= 0)
    erro = 32816;
  else if (b <= 0)
    erro = 32817;
  else if (t <= 0)
    erro = 32818;
  else if (d <= 0 && UsaD(m_forma))
    erro = 32819;
  else if (l <= 0)
    erro = 32820;
  if (erro) {
    AfxMessageBox(static_cast<UINT>(erro), MB_ICONWARNING);
    return;
  }
  double a = 0, p = 0, f = 1;
  Secao(m_forma, h, b, t, d, a, p, f);
  // For the angle of area 1800 and perimeter 400 with f 1 and l 1000, the weight is
  // 1800*1000*7.85e-6 = 14.13 and the painted area 400*1000*1e-6 = 0.4.
  m_peso = FormatInString(a * l * 7.85e-6 * f);
  m_areaPintura = FormatInString(p * l * 1e-6 * f);
  m_trocando = true;
  UpdateData(FALSE);
  m_trocando = false;
  m_copiar.EnableWindow(TRUE);
}

void Cpage2::OnCopiar() {
  m_copiar.EnableWindow(FALSE);
  // This flag is what tells Cpage1::OnCalculadora to take the values.
  m_copiado = 1;
  CDialog::OnOK();
}

void Cpage2::OnOK() { CDialog::OnOK(); }
