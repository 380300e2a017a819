// The names editor: one row per member class with its icon, the name typed below the list.
#include <cwchar>

#include "EditaNome18/EditaNome.h"
#include "KvObjects18/object/KvObject.h"
#include "resource.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Modules.h"
#include "win/Resources.h"

namespace {

// Edits the display names of the profile classes on a private copy of the live names list.
// Selecting a row loads its class and name into the fields below; typing writes the name back to
// the row and to the copy, under the class name as key. OK refuses while a listed class has an
// empty name, and otherwise replaces the live list and saves the file. Until then the live list is
// untouched, so Cancel has nothing to undo.
const EditaNomeLinha kLinhas[kEditaNomeLinhas] = {
    {L"KvBarraRedonda", L"KVB_BARRAREDONDA16"},
    {L"KvBNDuplaLaminada", L"KVB_PERFVVLAM16"},
    {L"KvBNLaminado", L"KVB_BNLAM16"},
    {L"KvBox", L"KVB_PERFILBOX16"},
    {L"KvCaixaDobrado", L"KVB_PERFIL2UF16"},
    {L"KvCantCruzLaminada", L"KVB_CANTCRUZLAM16"},
    {L"KvCantLaminada", L"KVB_PERFILLLAM16"},
    {L"KvCantLaminadaCaixa", L"KVB_CANTCXLAM16"},
    {L"KvCantoneiraDobrada", L"KVB_PERFILL16"},
    {L"KvCantTDobrada", L"KVB_PERFIL2LA16"},
    {L"KvCantTEELaminada", L"KVB_PERFIL2LLAM16"},
    {L"KvCantUDobrada", L"KVB_PERFIL2LF16"},
    {L"KvCantULaminada", L"KVB_PERF2LFLAM16"},
    {L"KvCantZLaminada", L"KVB_CANTZLAM16"},
    {L"KvCartola", L"KVB_PERFILCART16"},
    {L"KvChapa", L"KVB_CHAPA16"},
    {L"KvIDobrado", L"KVB_2ULAM16"},
    {L"KvILaminadoUSA", L"KVB_PERFILILAM16"},
    {L"KvISoldado", L"KVB_PERFILI16"},
    {L"KvTubo", L"KVB_TUBO16"},
    {L"KvUDobrado", L"KVB_PERFILU16"},
    {L"KvULaminado", L"KVB_ULAM16"},
    {L"KvUULaminado", L"KVB_UULAM16"},
    {L"Kv2ULaminado", L"KVB_2ULAM16"},
    {L"KvXDobrado", L"KVB_PERFILLVV16"},
    {L"KvZDobrado", L"KVB_PERFILZ16"},
};

// With RUVADID2010 unset the path starts at \support\, on the root of the current drive.
KvString caminhoSuporte(const wchar_t* arquivo) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  KvString caminho(raiz != nullptr ? raiz : L"");
  caminho += L"\\support\\";
  caminho += arquivo;
  return caminho;
}

}  // namespace

const EditaNomeLinha* EditaNomeTabela() { return kLinhas; }

BEGIN_MESSAGE_MAP(EditaNomeDialog, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_NOMES_LISTA, OnItemChanged)
ON_EN_CHANGE(IDC_NOMES_NOME, OnNomeMudou)
ON_WM_DESTROY()
END_MESSAGE_MAP()

EditaNomeDialog::EditaNomeDialog(CWnd* parent) : CDialog(IDD, parent) {
  // The whole section is copied, so classes that have no row here keep their names through OK.
  if (const KvConfigSection* nomes = KvObject::GetNamesList()) m_nomes = *nomes;
  // This name becomes the [ObjNames] header of the saved file.
  m_nomes.setName(L"ObjNames");
}

EditaNomeDialog::~EditaNomeDialog() {
  if (m_morix != nullptr) FreeLibrary(m_morix);
}

BOOL EditaNomeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_carregando = true;
  // The control must be attached before any call through m_lista can reach it.
  m_lista.SubclassDlgItem(IDC_NOMES_LISTA, this);
  m_morix = LoadLibrary(caminhoSuporte(L"KV_MorIX.dll"));
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_lista.InsertColumn(0, L"Perfil", LVCFMT_LEFT, 150);
  m_lista.InsertColumn(1, L"Nome", LVCFMT_LEFT, 150);

  // Two rows share one bitmap, and a bitmap that is missing leaves its row without an icon,
  // so each row keeps the image its own bitmap became.
  int imagem[kEditaNomeLinhas];
  m_imagens.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
  for (int i = 0; i < kEditaNomeLinhas; ++i) {
    imagem[i] = -1;
    HBITMAP bmp = m_morix != nullptr ? LoadBitmap(m_morix, kLinhas[i].bitmap) : nullptr;
    if (bmp == nullptr) continue;
    // White becomes transparent. The image list copies the bitmap, so it can be deleted at once. A
    // bitmap that failed earlier shifts the indexes: without row 3's, row 4 gets image 3.
    imagem[i] = m_imagens.Add(bmp, RGB(255, 255, 255));
    DeleteObject(bmp);
  }
  m_lista.SetImageList(&m_imagens, LVSIL_SMALL);

  for (int i = 0; i < kEditaNomeLinhas; ++i) {
    const int item = m_lista.InsertItem(i, kLinhas[i].classe, imagem[i]);
    // A class that is not in the section shows an empty name.
    m_lista.SetItemText(item, 1, m_nomes.getVar(kLinhas[i].classe));
  }
  m_carregando = false;
  return TRUE;
}

int EditaNomeDialog::linhaSelecionada() const { return m_lista.GetNextItem(-1, LVNI_SELECTED); }

void EditaNomeDialog::OnItemChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  const int linha = linhaSelecionada();
  // The notification also comes when a row loses its selection; the fields then keep their text.
  if (linha < 0) return;
  // Setting the name field raises EN_CHANGE, and the flag stops OnNomeMudou from taking that for
  // typing.
  m_carregando = true;
  SetDlgItemText(IDC_NOMES_PERFIL, m_lista.GetItemText(linha, 0));
  SetDlgItemText(IDC_NOMES_NOME, m_lista.GetItemText(linha, 1));
  m_carregando = false;
}

void EditaNomeDialog::OnNomeMudou() {
  if (m_carregando) return;
  const int linha = linhaSelecionada();
  if (linha < 0) return;
  CString nome;
  GetDlgItemText(IDC_NOMES_NOME, nome);
  m_lista.SetItemText(linha, 1, nome);
  KvString classe(static_cast<const wchar_t*>(m_lista.GetItemText(linha, 0)));
  m_nomes.setVar(static_cast<const wchar_t*>(classe), nome.GetString());
}

void EditaNomeDialog::OnOK() {
  for (const EditaNomeLinha& linha : kLinhas) {
    KvString nome = m_nomes.getVar(linha.classe);
    // All rows are checked, edited or not; returning before EndDialog keeps the dialog open at the
    // first empty one.
    if (std::wcslen(nome) == 0) {
      CString texto;
      texto.Format(L"Nome inválido para o objeto \"%s\"", linha.classe);
      MessageBox(texto, nullptr, MB_OK | MB_ICONERROR);
      return;
    }
  }
  if (KvConfigSection* vivos = KvObject::GetNamesList()) *vivos = m_nomes;
  m_nomes.Save(caminhoSuporte(L"ObjNames.kvn"));
  EndDialog(IDOK);
}

void EditaNomeDialog::OnDestroy() {
  if (m_morix != nullptr) FreeLibrary(m_morix);
  // Cleared so that the destructor does not free the library a second time.
  m_morix = nullptr;
  CDialog::OnDestroy();
}
