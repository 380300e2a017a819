/*
 * Offers stored profile sizes and hole patterns for the purlin dialog to pick from. Both dialogs
 * fill a list box from a text file of tab-separated lines, and choosing an entry writes its fields
 * into Pai->Dados and has the parent show them. The profile files are only read, while the hole
 * file is rewritten from the list box after each addition or removal. The field order of a line is
 * therefore shared by the code that writes it and the code that reads it.
 */
#include "GeraTerca18/FavDialogs.h"

#include <cstdio>

#include "GeraTerca18/TercaDialog.h"
#include "KV_MorIX/KvTextUtils.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// These numbers must match the controls in the dialog resources.
enum : int {
  kTitulos = 6071,
  kListaPerfis = 6070,
  kSelecionaPerfil = 6069,
  kListaFuros = 6073,
  kAdiciona = 6072,
  kSelecionaFuro = 6074,
  kRemove = 6075,
};
constexpr int kTabulacao = 26;
constexpr int kLinha = 511;  // a line of up to 510 characters and its end

struct Catalogo {
  const wchar_t* arquivo;
  const wchar_t* titulos;
  int campos;  // the fields a line must have for the kind
};
// Indexed directly by Secao.Perfil, so the order matters and the index must be checked to lie
// within 0 to 4 first. Kinds 2 and 3 share a file.
constexpr Catalogo kCatalogos[] = {
    {L"pu.lst", L"h\tb\tt", 3},    {L"pur.lst", L"h\tb\tt\td", 4},  {L"pz.lst", L"h\tb\tt\tb", 3},
    {L"pz.lst", L"h\tb\tt\tb", 3}, {L"pua.lst", L"h\tb\tt\tAf", 4},
};

KvString raiz() {
  // _wgetenv returns null for a variable that is not set, and a string must not be built from
  // that.
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return KvString(r ? r : L"");
}

// Every line of the file into the list, without its end; 0 when it cannot be opened, the list
// then untouched.
int carregaLista(CListBox* lista, const wchar_t* caminho, CWnd* titulos, const wchar_t* texto) {
  FILE* f = _wfopen(caminho, L"r");
  if (f == nullptr) return 0;
  // The hole list has no heading control and passes null here.
  if (titulos) titulos->SetWindowText(texto);
  lista->ResetContent();
  const int tab = kTabulacao;
  lista->SetTabStops(1, &tab);
  wchar_t linha[kLinha];
  while (fgetws(linha, kLinha, f) != nullptr) {
    CloseInChar(linha, L"\r\n");
    lista->AddString(linha);
  }
  fclose(f);
  return 1;
}

// The selected entry's fields between runs of tabs; false when nothing is selected (the user
// is told).
bool camposDaSelecao(CListBox* lista, KvStringList& campos) {
  const int i = lista->GetCurSel();
  if (i < 0) {
    AfxMessageBox(L"Seleção Inválida", MB_OK | MB_ICONWARNING);
    return false;
  }
  CString texto;
  lista->GetText(i, texto);
  KvString(texto.GetString()).SeparateNoRepeat(campos, L"\t");
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Profile sizes.

BEGIN_MESSAGE_MAP(FavPerfisDialog, CDialog)
ON_BN_CLICKED(kSelecionaPerfil, OnSelecionar)
ON_LBN_DBLCLK(kListaPerfis, OnSelecionar)
END_MESSAGE_MAP()

int FavPerfisDialog::CarregaFavPerfis() {
  const int perfil = Pai->Dados->Secao.Perfil;
  if (perfil < 0 || perfil > 4 || !m_hWnd) return 0;
  const Catalogo& c = kCatalogos[perfil];
  const KvString caminho = raiz() + TextoTerca(4) + L"\\" + c.arquivo;
  return carregaLista(static_cast<CListBox*>(GetDlgItem(kListaPerfis)), caminho,
                      GetDlgItem(kTitulos), c.titulos);
}

// Hides the window instead of ending the dialog, so it and its list remain for the next time it is
// shown.
void FavPerfisDialog::OnCancel() { ShowWindow(SW_HIDE); }

void FavPerfisDialog::OnSelecionar() {
  KvStringList campos;
  if (!camposDaSelecao(static_cast<CListBox*>(GetDlgItem(kListaPerfis)), campos)) return;
  DadosTerca::RegSecao& s = Pai->Dados->Secao;
  if (s.Perfil < 0 || s.Perfil > 4) return;
  const int precisa = kCatalogos[s.Perfil].campos;
  if (static_cast<int>(campos.length()) < precisa) return;
  s.H = static_cast<double>(campos[0]);
  s.B = static_cast<double>(campos[1]);
  s.T = static_cast<double>(campos[2]);
  if (s.Perfil == 1) s.D = static_cast<double>(campos[3]);
  if (s.Perfil == 4) s.AF = static_cast<double>(campos[3]);
  // FALSE moves the data into the parent's controls; TRUE would overwrite the new values with the
  // old typed ones.
  Pai->UpdateData(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Hole patterns.

BEGIN_MESSAGE_MAP(FavFurosDialog, CDialog)
ON_BN_CLICKED(kAdiciona, OnAdicionar)
ON_BN_CLICKED(kRemove, OnRemover)
ON_BN_CLICKED(kSelecionaFuro, OnSelecionar)
ON_LBN_DBLCLK(kListaFuros, OnSelecionar)
END_MESSAGE_MAP()

KvString FavFurosDialog::Caminho() { return raiz() + TextoTerca(2) + L"\\Furacao.lst"; }

int FavFurosDialog::CarregaFavFuros() {
  if (!m_hWnd) return 0;
  return carregaLista(static_cast<CListBox*>(GetDlgItem(kListaFuros)), Caminho(), nullptr, nullptr);
}

// Replaces the whole file with what the list box holds, so the list must have been loaded first or
// the stored patterns would be lost.
int FavFurosDialog::SalvaFavFuros() {
  FILE* f = _wfopen(Caminho(), L"w");
  if (f == nullptr) return 0;
  auto* lista = static_cast<CListBox*>(GetDlgItem(kListaFuros));
  for (int i = 0, n = lista->GetCount(); i < n; ++i) {
    CString texto;
    lista->GetText(i, texto);
    fputws(texto, f);
    fputws(L"\n", f);
  }
  fclose(f);
  return 1;
}

void FavFurosDialog::OnCancel() { ShowWindow(SW_HIDE); }

void FavFurosDialog::OnAdicionar() {
  // The parent's typed values are stored first; if they are not accepted, nothing is added.
  if (!Pai->UpdateDataParcial(TRUE, 4)) return;
  const DadosTerca::RegFuracao& f = Pai->Dados->Furacao;
  CString linha;
  // OnSelecionar reads the fields back in this same order.
  linha.Format(L"%d\t%d\t%d\t%d\t%d", f.A, f.B, f.C, f.E, f.G);
  auto* lista = static_cast<CListBox*>(GetDlgItem(kListaFuros));
  for (int i = 0, n = lista->GetCount(); i < n; ++i) {
    CString texto;
    lista->GetText(i, texto);
    // Compares text and not numbers, so a line in the file with the same values but an extra tab
    // counts as different.
    if (texto.CompareNoCase(linha) == 0) {
      AfxMessageBox(L"Este dado já se encontra na lista.", MB_OK | MB_ICONWARNING);
      return;
    }
  }
  lista->AddString(linha);
  SalvaFavFuros();
}

void FavFurosDialog::OnRemover() {
  auto* lista = static_cast<CListBox*>(GetDlgItem(kListaFuros));
  const int i = lista->GetCurSel();
  if (i < 0) {
    AfxMessageBox(L"Seleção Inválida", MB_OK | MB_ICONWARNING);
    return;
  }
  // Taken out of the list box first, since SalvaFavFuros writes exactly what remains there.
  lista->DeleteString(static_cast<UINT>(i));
  SalvaFavFuros();
}

void FavFurosDialog::OnSelecionar() {
  KvStringList campos;
  if (!camposDaSelecao(static_cast<CListBox*>(GetDlgItem(kListaFuros)), campos)) return;
  // Exactly five fields are required here, whereas the profile list also accepts lines with more
  // than it needs.
  if (campos.length() != 5) return;
  DadosTerca::RegFuracao& f = Pai->Dados->Furacao;
  f.A = static_cast<int>(campos[0]);
  f.B = static_cast<int>(campos[1]);
  f.C = static_cast<int>(campos[2]);
  f.E = static_cast<int>(campos[3]);
  f.G = static_cast<int>(campos[4]);
  Pai->UpdateData(FALSE);
}
