/*
 * Keeps the data of a group of purlin sets, stores it in and reads it from a sectioned
 * configuration file, and draws all the sets in one run. The list owns its items and keeps those
 * beyond NumTercas for later use, so its length and the visible count can differ. Salva and
 * Carrega mirror each other section by section and key by key, and must be changed together. Gera
 * asks for one point and calls DesenhaTerca once per visible set, with Bom carrying the state of
 * the materials list from one set to the next.
 */
#include "GeraTerca18/DadosTerca.h"

#include "GeraTerca18/DesenhoTerca.h"
#include "KV_MorIX/KvConfigSection.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/utils/KvPicking.h"
#include "lisp/AdsLisp.h"

// ---- The set list ------------------------------------------------------------------------

DadosTercaLista::DadosTercaLista() { append(new ItemTerca()); }

DadosTercaLista::~DadosTercaLista() { Limpa(); }

// The array holds bare pointers, so each item is deleted before its slot goes. NumTercas is left
// as it was; whoever empties the list has to fill it again or set the count.
void DadosTercaLista::Limpa() {
  while (length() > 0) {
    delete static_cast<ItemTerca*>((*this)[length() - 1]);
    removeAt(length() - 1);
  }
}

DadosTercaLista& DadosTercaLista::operator=(const DadosTercaLista& other) {
  // Without this test, assigning a list to itself would empty the source before it is copied.
  if (this == &other) return *this;
  Limpa();
  // Runs over the length and not NumTercas, so the hidden items are copied as well.
  for (unsigned long i = 0; i < other.length(); ++i) append(new ItemTerca(other.Item(i)));
  NumTercas = other.NumTercas;
  return *this;
}

// Lowering the count only hides items and keeps what was typed in them. With three items, going to
// 1 and then to 5 brings back the second and third as they were and adds two copies of the third.
// The list must never be empty here, as the last item is the model for new ones.
void DadosTercaLista::SetNumTercas(unsigned int n) {
  if (n <= NumTercas) {
    NumTercas = n;
    return;
  }
  while (NumTercas < n) {
    // Hidden elements come back first; past them, a copy of the last one.
    if (NumTercas >= length()) append(new ItemTerca(Item(length() - 1)));
    ++NumTercas;
  }
}

// ---- The data ----------------------------------------------------------------------------

DadosTerca::DadosTerca() = default;

DadosTerca::~DadosTerca() { delete Bom; }

// Copies everything, giving this object a Bom of its own. Sharing the pointer would make both
// destructors delete the same record.
DadosTerca& DadosTerca::operator=(const DadosTerca& other) {
  if (this == &other) return *this;
  UsarBOM = other.UsarBOM;
  Folga = other.Folga;
  NomeArquivo = other.NomeArquivo;
  Secao = other.Secao;
  Beirado = other.Beirado;
  MaoFrancesa = other.MaoFrancesa;
  Furacao = other.Furacao;
  Lista = other.Lista;
  Cfg = other.Cfg;
  if (other.Bom != nullptr) {
    if (Bom == nullptr) Bom = new ConexaoBom();
    Bom->NovaLista = other.Bom->NovaLista;
    Bom->Lista = other.Bom->Lista;
    Bom->Modo = other.Bom->Modo;
    wcscpy(Bom->NomeConjunto, other.Bom->NomeConjunto);
    Bom->Contador = other.Bom->Contador;
  } else {
    delete Bom;
    Bom = nullptr;
  }
  return *this;
}

namespace {

void poe(KvConfigSection& s, const wchar_t* nome, const KvString& valor) {
  KvString n(nome), v(valor);
  s.setVar(n, v);
}

// "NumTercas" of a file kept where the dialog keeps a typed count: 0 gives one set, anything
// above 100 (a negative count read as unsigned included) gives 100.
unsigned int numTercasValido(int lido) {
  if (lido == 0) return 1;
  if (lido < 0 || lido > 100) return 100;
  return static_cast<unsigned int>(lido);
}

}  // namespace

// Writes the header first and gives up if that fails; the other sections are then added to the
// same file one at a time.
int DadosTerca::Salva(const wchar_t* path) {
  KvConfigSection cabecalho(TextoTerca(8));
  // These two entries identify the file; Carrega refuses one in which either differs.
  poe(cabecalho, TextoTerca(6), TextoTerca(5));
  poe(cabecalho, TextoTerca(7), L"DataFile");
  if (!cabecalho.Save(path)) return 0;
  const KvString app = TextoTerca(5);

  KvConfigSection terca(app + L".Terca");
  poe(terca, L"UsarBOM", KvString(UsarBOM));
  poe(terca, L"Folga", KvString(Folga));
  terca.OverWrite(path);

  KvConfigSection secao(app + L".Secao");
  poe(secao, L"H", KvString(Secao.H));
  poe(secao, L"B", KvString(Secao.B));
  poe(secao, L"T", KvString(Secao.T));
  poe(secao, L"AF", KvString(Secao.AF));
  poe(secao, L"D", KvString(Secao.D));
  poe(secao, L"Perfil", KvString(Secao.Perfil));
  secao.OverWrite(path);

  KvConfigSection mao(app + L".MaoFrancesa");
  poe(mao, L"Usar", KvString(MaoFrancesa.Usar));
  // The key is spelled this way in Carrega too; correcting it in one place alone would lose the
  // value.
  poe(mao, L"Dametro", KvString(MaoFrancesa.Dametro));
  poe(mao, L"Posicao", KvString(MaoFrancesa.Posicao));
  mao.OverWrite(path);

  KvConfigSection furacao(app + L".Furacao");
  poe(furacao, L"A", KvString(Furacao.A));
  poe(furacao, L"B", KvString(Furacao.B));
  poe(furacao, L"C", KvString(Furacao.C));
  poe(furacao, L"E", KvString(Furacao.E));
  poe(furacao, L"G", KvString(Furacao.G));
  poe(furacao, L"LinhasCorrentes", KvString(Furacao.LinhasCorrentes));
  furacao.OverWrite(path);

  KvConfigSection beirado(app + L".Beirado");
  poe(beirado, L"Usar", KvString(Beirado.Usar));
  poe(beirado, L"Tipo", KvString(Beirado.Tipo));
  beirado.OverWrite(path);

  KvConfigSection lista(app + L".Lista");
  poe(lista, L"NumTercas", KvString(static_cast<unsigned long>(Lista.NumTercas)));
  lista.OverWrite(path);

  // Only visible sets are written, so the hidden items do not survive saving and loading.
  for (unsigned int i = 0; i < Lista.NumTercas; ++i) {
    const ItemTerca& item = Lista.Item(i);
    KvConfigSection s(app + L".Lista." + KvString(static_cast<int>(i)));
    poe(s, L"BE", KvString(item.BE));
    poe(s, L"BD", KvString(item.BD));
    poe(s, L"Nome", item.Nome);
    poe(s, L"Qtd", KvString(item.Qtd));
    poe(s, L"Vao", KvString(item.Vao));
    s.OverWrite(path);
  }
  return 1;
}

// Reads straight into this object. A missing section returns 0 with the earlier sections already
// taken over, so a caller that needs the old values after a failure must load into another object.
// A missing key does not fail the load.
int DadosTerca::Carrega(const wchar_t* path) {
  KvConfigSection cabecalho(TextoTerca(8));
  if (!cabecalho.Load(path)) return 0;
  KvString appId, docType;
  if (!cabecalho.getVar(TextoTerca(6), appId) || wcscmp(appId, TextoTerca(5)) != 0) return 0;
  if (!cabecalho.getVar(TextoTerca(7), docType) || wcscmp(docType, L"DataFile") != 0) return 0;
  const KvString app = TextoTerca(5);

  KvConfigSection terca(app + L".Terca");
  if (!terca.Load(path)) return 0;
  terca.getVar(L"UsarBOM", UsarBOM);
  terca.getVar(L"Folga", Folga);

  KvConfigSection secao(app + L".Secao");
  if (!secao.Load(path)) return 0;
  secao.getVar(L"H", Secao.H);
  secao.getVar(L"B", Secao.B);
  secao.getVar(L"T", Secao.T);
  secao.getVar(L"AF", Secao.AF);
  secao.getVar(L"D", Secao.D);
  secao.getVar(L"Perfil", Secao.Perfil);

  KvConfigSection mao(app + L".MaoFrancesa");
  if (!mao.Load(path)) return 0;
  mao.getVar(L"Usar", MaoFrancesa.Usar);
  mao.getVar(L"Dametro", MaoFrancesa.Dametro);
  mao.getVar(L"Posicao", MaoFrancesa.Posicao);

  KvConfigSection furacao(app + L".Furacao");
  if (!furacao.Load(path)) return 0;
  furacao.getVar(L"A", Furacao.A);
  furacao.getVar(L"B", Furacao.B);
  furacao.getVar(L"C", Furacao.C);
  furacao.getVar(L"E", Furacao.E);
  furacao.getVar(L"G", Furacao.G);
  furacao.getVar(L"LinhasCorrentes", Furacao.LinhasCorrentes);

  KvConfigSection beirado(app + L".Beirado");
  if (!beirado.Load(path)) return 0;
  beirado.getVar(L"Usar", Beirado.Usar);
  beirado.getVar(L"Tipo", Beirado.Tipo);

  KvConfigSection lista(app + L".Lista");
  if (!lista.Load(path)) return 0;
  int num = 0;
  // The count is set before the items are read, so that Item(i) exists for each section below. A
  // stored 0 becomes 1 and 250 becomes 100.
  if (lista.getVar(L"NumTercas", num)) Lista.SetNumTercas(numTercasValido(num));

  for (unsigned int i = 0; i < Lista.NumTercas; ++i) {
    KvConfigSection s(app + L".Lista." + KvString(static_cast<int>(i)));
    if (!s.Load(path)) return 0;
    ItemTerca& item = Lista.Item(i);
    s.getVar(L"BE", item.BE);
    s.getVar(L"BD", item.BD);
    s.getVar(L"Nome", item.Nome);
    s.getVar(L"Qtd", item.Qtd);
    s.getVar(L"Vao", item.Vao);
  }
  return 1;
}

// Returns 1 once all visible sets are drawn, and 0 when the point is refused, memory runs out or a
// set fails. Sets drawn before the failing one stay in the drawing.
int DadosTerca::Gera() {
  delete Bom;  // one left by a run that stopped
  Bom = nullptr;
  AcGePoint3d ponto;
  if (!getWCSpoint(ponto, const_cast<wchar_t*>(L"\nIndique o ponto de insercao: "))) return 0;
  if (UsarBOM) {
    Bom = new (std::nothrow) ConexaoBom();
    if (Bom == nullptr) {
      acdbFail(L"Memória insuficiente.\n");
      return 0;
    }
    Bom->NovaLista = 1;
    wcscpy(Bom->NomeConjunto, L"Terca");
    Bom->Marca[0] = L'\0';
    Bom->Contador.SetAlfanumeric();
    int quantidade = 1;
    // The dialog hands back names longer than the record keeps: they are cut to fit.
    wchar_t nome[128];
    wcscpy(nome, Bom->NomeConjunto);
    // The dialog's answer replaces UsarBOM: if it is 0, the sets are still drawn but DesenhaTerca
    // adds no rows.
    UsarBOM =
        KvArxConnectLista(Bom->NovaLista, Bom->Lista, Bom->Modo, nome, Bom->Contador, quantidade);
    wcsncpy(Bom->NomeConjunto, nome, 31);
    // wcsncpy writes no terminator when the name has 31 characters or more, so it is put in by
    // hand.
    Bom->NomeConjunto[31] = L'\0';
    Bom->Modo = 2;
  }
  for (unsigned int i = 0; i < Lista.NumTercas; ++i) {
    if (!DesenhaTerca(static_cast<int>(i), ponto, 0)) return 0;
    // DesenhaTerca has left ponto.y at the set's lowest dimension row, and the next set starts
    // below that. From -400, with an offset of 50 and H 200, it moves down 550 to -950.
    ponto.y -= 9 * Cfg.GetOffset() + Secao.H / 2;
  }
  delete Bom;
  Bom = nullptr;
  return 1;
}
