/*
 * Runs the dialog that settles where new rows go: into a new list or a picked one, and there as
 * plain rows (m_modo 0), inside an existing assembly (1) or in a new assembly (2), with a start
 * mark and a quantity. The button handlers set the members and end in paraControles, which writes
 * them to the controls; typed text comes back through leControles. Both directions pass through
 * DoDataExchange, which finishes with habilita. The list is opened for read only while its entries
 * are looked at. OnOK checks the mark or the assembly name against it before the dialog may close.
 */
#include "KV__MaterialList18/interface/src/CDefineInsercao.h"

#include <cwchar>
#include <string>

#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/Linha.h"
#include "KV__MaterialList18/interface/src/KvInsercaoResource.h"
#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "KV__MaterialList18/frame/KvMaterialListFrame.h"
#include "mfc/HostWindows.h"
#include "mfc/afxcmn.h"
#include "win/Resources.h"

namespace {

constexpr const wchar_t* kNaoAbreLista = L"Não consigo abrir entidade selecionada!.";

// The picked list, opened for read; null when it cannot be.
KvMaterialList* abreLista(const ads_name lista) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, lista) != Acad::eOk) return nullptr;
  KvMaterialList* list = nullptr;
  // The typed open also refuses an entity of another class. Whoever gets a list back has to close
  // it; the callers do so before they show a message or open it again.
  if (acdbOpenObject(list, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  return list;
}

void iniciaContador(CCountMarca& marca, const CString& texto) {
  // SetStartCount takes a writable buffer, so it is given a copy and not the text inside the
  // CString.
  std::wstring t = texto.str();
  marca.SetStartCount(t.data());
}

// Marks and names are compared in this form, so "a1" and "A1" are the same. Null counts as empty.
CString maiusculas(const wchar_t* text) {
  CString s(text != nullptr ? text : L"");
  s.MakeUpper();
  return s;
}

}  // namespace

// The start mark's edit is listened to twice: each change only stores the text in m_marcaInicial,
// and losing the focus hands it to the counter.
BEGIN_MESSAGE_MAP(CDefineInsercao, CDialog)
ON_BN_CLICKED(IDC_DI_NOVALISTA, OnNovaLista)
ON_BN_CLICKED(IDC_DI_SELECIONAR, OnSelecionar)
ON_BN_CLICKED(IDC_DI_LINHA, OnLinha)
ON_BN_CLICKED(IDC_DI_DENTROCONJUNTO, OnDentroConjunto)
ON_BN_CLICKED(IDC_DI_NOVOCONJUNTO, OnNovoConjunto)
ON_CBN_SELCHANGE(IDC_DI_CONJUNTOS, OnConjuntoMudou)
ON_NOTIFY(UDN_DELTAPOS, IDC_DI_MARCASPIN, OnMarcaSpin)
ON_EN_KILLFOCUS(IDC_DI_MARCAINICIAL, OnMarcaPerdeFoco)
ON_BN_CLICKED(IDC_DI_NUMERICA, OnNumerica)
ON_BN_CLICKED(IDC_DI_ALFANUMERICA, OnAlfanumerica)
ON_NOTIFY(UDN_DELTAPOS, IDC_DI_QNTDSPIN, OnQuantidadeSpin)
ON_EN_CHANGE(IDC_DI_NOMECONJUNTO, OnTextoMudou)
ON_EN_CHANGE(IDC_DI_MARCAINICIAL, OnTextoMudou)
ON_EN_CHANGE(IDC_DI_QUANTIDADE, OnTextoMudou)
END_MESSAGE_MAP()

CDefineInsercao::CDefineInsercao(CWnd* parent) : CDialog(IDD, parent) {}

CDefineInsercao::~CDefineInsercao() = default;

// The value is kept twice because m_quantidade is overwritten when an assembly is chosen; OnLinha
// goes back to the preset.
void CDefineInsercao::PresetQuantidade(int quantidade) {
  m_quantidade = quantidade;
  m_quantidadePreset = quantidade;
}

void CDefineInsercao::PresetNomeConjunto(const wchar_t* nome) {
  // A longer name would not fit the callers' buffers nor the list interface.
  m_nomeConjunto = CString(nome != nullptr ? nome : L"").Left(kNomeMax);
}

void CDefineInsercao::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  const bool saving = dx->m_bSaveAndValidate;
  // Writing an edit raises EN_CHANGE at once. The flag makes OnTextoMudou ignore it; otherwise it
  // would read the dialog back while only half of it is filled.
  if (!saving) m_transferindo = true;
  DDX_Control(dx, IDC_DI_MARCAS, m_listaMarcas);
  DDX_Control(dx, IDC_DI_CONJUNTOS, m_conjuntos);
  DDX_Check(dx, IDC_DI_NOVALISTA, m_novaLista);
  DDX_Text(dx, IDC_DI_NOMECONJUNTO, m_nomeConjunto);
  // A failed check shows a message box and ends the exchange, which must not happen at each key
  // typed, so the silent read leaves it out.
  if (!m_silencioso) DDV_MaxChars(dx, m_nomeConjunto, kNomeMax);
  DDX_Text(dx, IDC_DI_MARCAINICIAL, m_marcaInicial);
  // Each of these radio buttons is exchanged as a group of its own, so its member is 0 when it is
  // on and -1 when it is off. The handlers must therefore set the whole set together.
  DDX_Radio(dx, IDC_DI_LINHA, m_linha);
  DDX_Radio(dx, IDC_DI_DENTROCONJUNTO, m_dentroConjunto);
  DDX_Radio(dx, IDC_DI_NOVOCONJUNTO, m_novoConjunto);
  DDX_Radio(dx, IDC_DI_ALFANUMERICA, m_alfanumerica);
  DDX_Radio(dx, IDC_DI_NUMERICA, m_numerica);
  if (!saving) SetDlgItemText(IDC_DI_LOCAL, m_modo == 0 ? L"Na Lista" : L"No Conjunto");
  if (saving && m_silencioso) {
    // While the user types, a quantity is taken once it is a whole number in range; OK
    // checks it aloud.
    CString texto;
    GetDlgItemText(IDC_DI_QUANTIDADE, texto);
    wchar_t* fim = nullptr;
    // "12" is taken. "12x" stops at the x, and "20000" is out of range; in both cases m_quantidade
    // keeps its former value.
    const long q = std::wcstol(texto, &fim, 10);
    if (!texto.IsEmpty() && fim != nullptr && *fim == 0 && q >= 1 && q <= 15000)
      m_quantidade = static_cast<int>(q);
  } else {
    DDX_Text(dx, IDC_DI_QUANTIDADE, m_quantidade);
    DDV_MinMaxInt(dx, m_quantidade, 1, 15000);
  }
  // Runs last, so what a handler set with mostra for a control handled in habilita holds only
  // until here. The assembly combo, the mark list and the quantity spin are not among them and
  // stay as the handlers left them.
  habilita();
  m_transferindo = false;
}

// Enables or greys a control, it does not hide it; an id the dialog lacks is passed over.
void CDefineInsercao::mostra(int id, bool on) {
  if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on ? TRUE : FALSE);
}

void CDefineInsercao::habilita() {
  // Rows need a target first: until a new list is asked for or one is picked, the choices of place
  // and mark stay grey.
  const bool aMao = m_novaLista != 0 || listaEscolhida();
  for (int id : {IDC_DI_LINHA, IDC_DI_NOVOCONJUNTO, IDC_DI_MARCAINICIAL, IDC_DI_MARCASPIN,
                 IDC_DI_NUMERICA, IDC_DI_ALFANUMERICA})
    mostra(id, aMao);
  // A new list has no assemblies yet, so going inside one needs a picked list.
  mostra(IDC_DI_DENTROCONJUNTO, m_novaLista == 0 && listaEscolhida());
  mostra(IDC_DI_SELECIONAR, m_novaLista == 0);
  mostra(IDC_DI_NOMECONJUNTO, m_novoConjunto == 0);
  mostra(IDC_DI_QUANTIDADE, m_novoConjunto == 0);
}

void CDefineInsercao::paraControles() { UpdateData(FALSE); }

void CDefineInsercao::leControles() {
  // The flag holds for this one exchange only; left on, the read in OnOK would skip its checks.
  m_silencioso = true;
  UpdateData(TRUE);
  m_silencioso = false;
}

void CDefineInsercao::mostraMarca() { m_marcaInicial = m_marca.GetCurrentPosition(); }

// Shows the Items of the plain rows and proposes the mark after the last one: with rows "a" and
// "b" it is "c". Last means last in list order, not highest, so the proposal can already be taken;
// marcaEmUso checks that on OK.
bool CDefineInsercao::sugereDaLista() {
  KvMaterialList* list = abreLista(m_lista);
  if (list == nullptr) {
    AfxMessageBox(kNaoAbreLista);
    return false;
  }
  m_listaMarcas.ResetContent();
  CString ultima;
  bool achou = false;
  for (int i = 0, n = list->NumEntries(); i < n; ++i) {
    // Entry type 0 is a plain row and 1 an assembly; rows inside assemblies have marks of their
    // own and do not count here.
    if (list->GetTypeOfEntry(i) != 0) continue;
    Linha row;
    if (list->GetLinhaOnEntry(row, i) != 0) continue;
    m_listaMarcas.AddString(row.Item());
    ultima = row.Item();
    achou = true;
  }
  list->close();
  if (achou) {
    iniciaContador(m_marca, ultima);
    ++m_marca;
  } else {
    m_marca.Reset();
  }
  mostraMarca();
  return true;
}

void CDefineInsercao::sugereDoConjunto() {
  const int sel = m_conjuntos.GetCurSel();
  CString nome;
  if (sel >= 0) m_conjuntos.GetLBText(sel, nome);
  KvMaterialList* list = abreLista(m_lista);
  if (list == nullptr) {
    AfxMessageBox(kNaoAbreLista);
    return;
  }
  Conjunto conjunto;
  // Unlike the flag of the same name in sugereDaLista, 0 means found here. With nothing selected
  // the name is empty.
  const int achou =
      list->GetConjuntoOnEntry(conjunto, const_cast<wchar_t*>(static_cast<const wchar_t*>(nome)));
  list->close();
  if (achou != 0) {
    AfxMessageBox(L"Não consigo identificar conjunto.");
    return;
  }
  m_listaMarcas.ResetContent();
  CString ultima;
  for (int i = 0; i < conjunto.NumLinhas(); ++i) {
    Linha row;
    if (conjunto.GetLinha(row, i) != 0) continue;
    m_listaMarcas.AddString(row.Item());
    ultima = row.Item();
  }
  if (conjunto.NumLinhas() > 0) {
    iniciaContador(m_marca, ultima);
    ++m_marca;
  } else {
    m_marca.Reset();
  }
  mostraMarca();
}

void CDefineInsercao::preencheConjuntos() {
  KvMaterialList* list = abreLista(m_lista);
  if (list == nullptr) {
    AfxMessageBox(L"Não consigo abrir entidade selecionada!");
    return;
  }
  m_conjuntos.ResetContent();
  for (int i = 0, n = list->NumEntries(); i < n; ++i) {
    if (list->GetTypeOfEntry(i) != 1) continue;
    Conjunto conjunto;
    if (list->GetConjuntoOnEntry(conjunto, i) != 0) continue;
    const int at = m_conjuntos.AddString(conjunto.NomeConjunto());
    // The piece count is stored under the index AddString returned, since a sorted combo may place
    // the name elsewhere than at the end.
    if (at >= 0) m_conjuntos.SetItemData(at, static_cast<DWORD_PTR>(conjunto.NumPecas()));
  }
  list->close();
  // Without assemblies the name, the quantity and the mark stay as they were.
  if (m_conjuntos.GetCount() < 1) return;
  m_conjuntos.SetCurSel(0);
  // SetCurSel raises no CBN_SELCHANGE, so the work of a selection change is done by hand here. The
  // list was closed above because this opens it again.
  sugereDoConjunto();
  m_conjuntos.GetLBText(0, m_nomeConjunto);
  m_quantidade = static_cast<int>(m_conjuntos.GetItemData(0));
}

BOOL CDefineInsercao::OnInitDialog() {
  // The base class does the first exchange, which attaches m_conjuntos and m_listaMarcas to their
  // controls, so it has to come first.
  CDialog::OnInitDialog();
  if (auto* nome = static_cast<CEdit*>(GetDlgItem(IDC_DI_NOMECONJUNTO))) nome->LimitText(kNomeMax);
  SetIcon(LoadIconW(kvMaterialListInstance(), MAKEINTRESOURCEW(IDI_DEFINEINSERCAO)), TRUE);
  return TRUE;
}

void CDefineInsercao::OnNovaLista() {
  auto* check = static_cast<CButton*>(GetDlgItem(IDC_DI_NOVALISTA));
  m_novaLista = check != nullptr && check->GetCheck() == BST_CHECKED ? 1 : 0;
  mostra(IDC_DI_SELECIONAR, m_novaLista == 0);
  // Either way the choice falls back to plain rows; with a picked list OnLinha then reads the mark
  // to propose from it. With neither a new nor a picked list, everything that needs a target is
  // greyed.
  if (m_novaLista != 0 || listaEscolhida()) {
    m_modo = 0;
    m_linha = 0, m_dentroConjunto = -1, m_novoConjunto = -1;
    mostraMarca();
    m_alfa = 1;
    m_alfanumerica = 0, m_numerica = -1;
    for (int id : {IDC_DI_CONJUNTOS, IDC_DI_NOMECONJUNTO, IDC_DI_MARCAS}) mostra(id, false);
    if (m_novaLista == 0) OnLinha();
  } else {
    for (int id : {IDC_DI_CONJUNTOS, IDC_DI_NOMECONJUNTO, IDC_DI_MARCAS, IDC_DI_MARCAINICIAL,
                   IDC_DI_MARCASPIN, IDC_DI_NUMERICA, IDC_DI_ALFANUMERICA})
      mostra(id, false);
  }
  mostra(IDC_DI_QUANTIDADE, false);
  mostra(IDC_DI_QNTDSPIN, false);
  paraControles();
}

void CDefineInsercao::OnSelecionar() {
  // The drawing takes the pick while the dialog is out of the way.
  HWND principal = adsw_acadMainWnd();
  ::EnableWindow(principal, TRUE);
  ShowWindow(SW_HIDE);
  ::SetFocus(principal);
  ads_name entidade = {0, 0};
  ads_point ponto;
  // When the pick is cancelled or misses, m_lista keeps the list chosen before.
  if (acedEntSel(L"\nSelecione lista: ", entidade, ponto) == RTNORM) {
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acdbGetObjectId(id, entidade) != Acad::eOk ||
        acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) {
      AfxMessageBox(L"Não consigo abrir entidade selecionada !");
    } else {
      const bool lista = e->isKindOf(KvMaterialList::desc());
      e->close();
      if (!lista) {
        // A pick of the wrong kind also drops the earlier list, unlike an entity that cannot be
        // opened.
        m_lista[0] = m_lista[1] = 0;
        AfxMessageBox(L"Entidade selecionada não é lista de material !");
      } else {
        // ads_name is an array and cannot be assigned whole, hence the two elements one by one.
        m_lista[0] = entidade[0];
        m_lista[1] = entidade[1];
        m_alfanumerica = 0, m_numerica = -1;
        OnLinha();
      }
    }
  }
  // The dialog is back and has the focus before the main window is disabled again, which restores
  // the modal state the pick had lifted.
  ShowWindow(SW_SHOW);
  SetFocus();
  ::EnableWindow(principal, FALSE);
  paraControles();
}

void CDefineInsercao::OnLinha() {
  m_modo = 0;
  m_linha = 0, m_dentroConjunto = -1, m_novoConjunto = -1;
  if (m_novaLista != 0) {
    for (int id : {IDC_DI_CONJUNTOS, IDC_DI_NOMECONJUNTO, IDC_DI_MARCAS}) mostra(id, false);
  } else {
    mostra(IDC_DI_NOMECONJUNTO, false);
    mostra(IDC_DI_CONJUNTOS, false);
    for (int id : {IDC_DI_MARCAINICIAL, IDC_DI_MARCASPIN, IDC_DI_NUMERICA, IDC_DI_ALFANUMERICA})
      mostra(id, true);
    // The result can be ignored: on failure the message has been shown and the old mark stays.
    sugereDaLista();
  }
  mostra(IDC_DI_QUANTIDADE, false);
  mostra(IDC_DI_QNTDSPIN, false);
  // Plain rows are multiplied by the quantity: an assembly's count chosen before is not theirs.
  m_quantidade = m_quantidadePreset;
  paraControles();
}

void CDefineInsercao::OnDentroConjunto() {
  m_modo = 1;
  m_linha = -1, m_dentroConjunto = 0, m_novoConjunto = -1;
  mostra(IDC_DI_CONJUNTOS, true);
  mostra(IDC_DI_NOMECONJUNTO, false);
  // Also takes the first assembly's name, its piece count as quantity, and the mark after its last
  // row.
  preencheConjuntos();
  mostra(IDC_DI_QUANTIDADE, false);
  mostra(IDC_DI_QNTDSPIN, true);
  paraControles();
}

void CDefineInsercao::OnNovoConjunto() {
  m_modo = 2;
  m_linha = -1, m_dentroConjunto = -1, m_novoConjunto = 0;
  mostra(IDC_DI_NOMECONJUNTO, true);
  if (m_novaLista != 0) {
    mostra(IDC_DI_CONJUNTOS, false);
    m_listaMarcas.ResetContent();
  } else {
    mostra(IDC_DI_CONJUNTOS, true);
    // Leaves the first assembly's name in m_nomeConjunto as a starting text; conjuntoExiste
    // refuses it on OK until it is changed.
    preencheConjuntos();
    m_listaMarcas.ResetContent();
    // A new assembly has no rows, so the marks and the proposal preencheConjuntos took from an
    // existing one are thrown away again.
    m_marca.Reset();
    mostraMarca();
  }
  mostra(IDC_DI_QUANTIDADE, true);
  mostra(IDC_DI_QNTDSPIN, true);
  paraControles();
}

void CDefineInsercao::OnConjuntoMudou() {
  if (m_novaLista != 0) {
    m_conjuntos.ResetContent();
  } else {
    sugereDoConjunto();
    if (m_novoConjunto == 0) {
      m_listaMarcas.ResetContent();
      m_marca.Reset();
      mostraMarca();
    }
    const int sel = m_conjuntos.GetCurSel();
    // Only when rows go inside the chosen assembly are its name and count taken over; for a new
    // assembly the typed name stays.
    if (m_modo == 1 && sel >= 0) {
      m_conjuntos.GetLBText(sel, m_nomeConjunto);
      m_quantidade = static_cast<int>(m_conjuntos.GetItemData(sel));
    }
  }
  paraControles();
}

void CDefineInsercao::OnMarcaSpin(NMHDR* header, LRESULT* result) {
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  // The text is read afresh because it may have been typed without reaching the counter yet. A
  // delta of -1 is the up arrow: "b" becomes "c".
  GetDlgItemText(IDC_DI_MARCAINICIAL, m_marcaInicial);
  iniciaContador(m_marca, m_marcaInicial);
  if (updown->iDelta == -1)
    ++m_marca;
  else
    --m_marca;
  mostraMarca();
  paraControles();
  *result = 0;
}

void CDefineInsercao::OnMarcaPerdeFoco() {
  // A focus change in the middle of a write would take a half-written text for the user's.
  if (m_transferindo) return;
  GetDlgItemText(IDC_DI_MARCAINICIAL, m_marcaInicial);
  iniciaContador(m_marca, m_marcaInicial);
  mostraMarca();
  paraControles();
}

void CDefineInsercao::OnNumerica() {
  m_alfa = 0;
  // The counter has to change before mostraMarca, which copies its current mark into the field.
  m_marca.SetNumeric();
  mostraMarca();
  m_numerica = 0, m_alfanumerica = -1;
  paraControles();
}

void CDefineInsercao::OnAlfanumerica() {
  m_alfa = 1;
  m_marca.SetAlfanumeric();
  mostraMarca();
  m_alfanumerica = 0, m_numerica = -1;
  paraControles();
}

void CDefineInsercao::OnQuantidadeSpin(NMHDR* header, LRESULT* result) {
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  // The lower bound of 1 is kept here; the upper one of 15000 is checked by the exchange in OnOK.
  if (updown->iDelta == -1)
    ++m_quantidade;
  else if (m_quantidade > 1)
    --m_quantidade;
  paraControles();
  *result = 0;
}

void CDefineInsercao::OnTextoMudou() {
  if (m_transferindo) return;
  leControles();
}

// The return tells whether the check could be made, emUso what it found. On false the message has
// already been shown, and the caller just stops. Only rows in the same place count: plain rows
// against plain rows, or those of the chosen assembly.
bool CDefineInsercao::marcaEmUso(bool& emUso) {
  emUso = false;
  const CString marca = maiusculas(m_marcaInicial);
  KvMaterialList* list = abreLista(m_lista);
  if (list == nullptr) {
    AfxMessageBox(kNaoAbreLista);
    return false;
  }
  if (m_modo == 0) {
    for (int i = 0, n = list->NumEntries(); i < n && !emUso; ++i) {
      Linha row;
      if (list->GetTypeOfEntry(i) == 0 && list->GetLinhaOnEntry(row, i) == 0)
        emUso = maiusculas(row.Item()) == marca;
    }
    list->close();
    return true;
  }
  const int sel = m_conjuntos.GetCurSel();
  CString nome;
  if (sel >= 0) m_conjuntos.GetLBText(sel, nome);
  Conjunto conjunto;
  // Without a selection the lookup is skipped, and the nonzero value leads to the same message as
  // an unknown assembly.
  const int achou = sel < 0
                        ? 3
                        : list->GetConjuntoOnEntry(
                              conjunto, const_cast<wchar_t*>(static_cast<const wchar_t*>(nome)));
  list->close();
  if (achou != 0) {
    AfxMessageBox(L"Não consigo identificar conjunto.");
    return false;
  }
  for (int i = 0; i < conjunto.NumLinhas() && !emUso; ++i) {
    Linha row;
    if (conjunto.GetLinha(row, i) == 0) emUso = maiusculas(row.Item()) == marca;
  }
  return true;
}

// Answers like marcaEmUso: false means the list could not be read. Names differing only in case,
// such as "V1" and "v1", count as the same.
bool CDefineInsercao::conjuntoExiste(bool& existe) {
  existe = false;
  KvMaterialList* list = abreLista(m_lista);
  if (list == nullptr) {
    AfxMessageBox(kNaoAbreLista);
    return false;
  }
  const CString nome = maiusculas(m_nomeConjunto);
  for (int i = 0, n = list->NumEntries(); i < n && !existe; ++i) {
    Conjunto conjunto;
    if (list->GetTypeOfEntry(i) == 1 && list->GetConjuntoOnEntry(conjunto, i) == 0)
      existe = maiusculas(conjunto.NomeConjunto()) == nome;
  }
  list->close();
  return true;
}

void CDefineInsercao::OnOK() {
  // Silent, so the specific messages below come before those of the exchange.
  leControles();
  // The start mark shown is the one handed back, also when OK comes while its edit still has
  // the focus and has not given its text to the counter.
  if (!m_marcaInicial.IsEmpty()) {
    iniciaContador(m_marca, m_marcaInicial);
  }
  // In a new list or a new assembly there is no row yet that could hold the mark, so only these
  // two cases are checked.
  if ((m_modo == 0 && m_novaLista == 0) || m_modo == 1) {
    bool emUso = false;
    if (!marcaEmUso(emUso)) return;
    if (emUso) {
      AfxMessageBox(L"Marca de posição já em uso.\nAltere a marca.");
      return;
    }
  }
  if (m_modo == 2) {
    if (m_nomeConjunto.IsEmpty()) {
      AfxMessageBox(L"Defina nome do conjunto.");
      return;
    }
    if (m_novaLista == 0) {
      bool existe = false;
      if (!conjuntoExiste(existe)) return;
      if (existe) {
        AfxMessageBox(L"Conjunto ja existe na lista.\nAltere o nome do conjunto.");
        return;
      }
    }
  }
  // This read is the one that speaks: a bad quantity or an overlong name shows its message and the
  // dialog stays open.
  if (!UpdateData(TRUE)) return;
  // The quantity is set to 1 below, after the last UpdateData(TRUE); set earlier, it would be
  // overwritten from the control.
  EndDialog(IDOK);
  // Rows put into an existing assembly are not multiplied again.
  if (m_modo == 1 && m_novaLista == 0) m_quantidade = 1;
}
