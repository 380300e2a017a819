// The STRAP report drawn: the command's choice of reader, the plane model as lines with their
// bar records, the spatial one as bars for the plane picker.
#include "zovozad18/import/KvImportaStrap.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KvArquivoTarvo.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KvPredios18/KvPredios.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "mfc/HostWindows.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/import/KvAssociaSeries.h"
#include "zovozad18/import/KvBarrasImportadas.h"
#include "zovozad18/import/KvListasImportacao.h"
#include "zovozad18/import/KvParametrosImportacao.h"
#include "zovozad18/import/KvSeriesImportacao.h"
#include "zovozad18/import/KvStrapLeitor.h"
#include "zovozad18/import/StrapIn3DDialog.h"
#include "zovozad18/shared/KvRecursosModulo.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

bool pedeArquivo(const wchar_t* titulo, const wchar_t* padrao, std::wstring& caminho) {
  resbuf r = {};
  if (acedGetFileD(titulo, padrao, L"txt;*", 8, &r) != RTNORM) return false;
  caminho = r.resval.rstring != nullptr ? r.resval.rstring : L"";
  std::free(r.resval.rstring);
  return true;
}

bool leLinhas(const std::wstring& caminho, std::vector<std::wstring>& linhas) {
  std::string bytes;
  if (!kvtarvo::LeArquivo(caminho, bytes)) return false;
  linhas = StrapLinhas(bytes);
  return true;
}

// The word at an index as the working lists give it: the first word for the index just past
// the last, none beyond it.
std::wstring palavra(const WStrList& palavras, int i) {
  const wchar_t* p = palavras.GetAt(i);
  return p != nullptr ? p : L"\x1";
}

// The first two words, joined by a control character so that AB C and A BC stay apart.
// SeparaPalavras gives at least one word, and for a one-word text palavra repeats it as the
// second. Descriptions are keyed without a prefix and the bars' sections with #, so section L 50
// finds a description that begins with #L 50.
std::wstring chaveDescricao(const wchar_t* texto, const wchar_t* prefixo = L"") {
  WStrList p;
  SeparaPalavras(texto, p);
  return prefixo + palavra(p, 0) + L'\x2' + palavra(p, 1);
}

std::wstring nomeDaSerie(CypeCadSeries& tabela, const std::wstring& nome) {
  std::vector<wchar_t> serie(nome.size() + 1);
  tabela.GetSeriesName(nome.c_str(), serie.data(), static_cast<int>(serie.size()));
  return serie.data();
}

// Asks the user for a series the table does not list; a new table when the dialog saved it.
void associa(std::unique_ptr<StrapSeries>& tabela, const std::wstring& serie) {
  // Any other answer leaves the table as it was. On 1 the object itself is replaced, so callers
  // must go through tabela again and keep nothing taken from the old one.
  if (AssociaSeriesStrap(serie.c_str()) != 1) return;
  tabela = std::make_unique<StrapSeries>();
  tabela->Load();
}

// Draws the plane model line by line, attaching the bar record when there is one. The extents grow
// only by lines really drawn, so the closing zoom ignores the failed ones.
class Desenho2D {
 public:
  bool linha(const AcGePoint3d& a, const AcGePoint3d& b, const tagKV_GBARRA* barra) {
    ads_name e;
    if (DesenhaLinhaComando(a, b, e) != RTNORM) return false;
    extensao.Inclui(a);
    extensao.Inclui(b);
    if (barra != nullptr) SetXDataBarra(e, *barra);
    return true;
  }
  ExtensaoImportacao extensao;
};

}  // namespace

void SeparaCampos(const wchar_t* linha, WStrList& campos) {
  campos.Clear();
  for (const std::wstring& c : StrapCampos(linha != nullptr ? linha : L""))
    campos.Append(c.c_str());
}

// The columns and the unit factor come from the import parameters in force at the call, and Z is
// set to 0. Null counts as an empty line, and both outputs are written in every case.
void LeLinhaNoStrap(const wchar_t* linha, int& numero, AcGePoint3d& ponto) {
  const ParametrosImportacaoDados& p = ParametrosImportacao;
  const StrapNo no =
      StrapLeNo(linha != nullptr ? linha : L"", p.colunaX, p.colunaY, p.fatorUnidade);
  numero = no.numero;
  ponto.set(no.x, no.y, 0);
}

// Reads the table from the stream's present position to its end and leaves it open there, so a
// second search on the same stream needs a rewind first. Gives 2 without a table, otherwise the
// answer of StrapProcuraPerfil, where 0 means found. Old fields are dropped in either case.
int ProcuraPerfilStrap(FILE* tabela, const wchar_t* serie, const wchar_t* tamanho,
                       WStrList& campos) {
  campos.Clear();
  if (tabela == nullptr) return 2;
  std::string bytes;
  char bloco[65536];
  std::size_t n = 0;
  while ((n = fread(bloco, 1, sizeof bloco, tabela)) > 0) bytes.append(bloco, n);
  std::vector<std::wstring> c;
  const int r = StrapProcuraPerfil(StrapLinhas(bytes), serie != nullptr ? serie : L"",
                                   tamanho != nullptr ? tamanho : L"", c);
  for (const std::wstring& f : c) campos.Append(f.c_str());
  return r;
}

// The parameters are edited before the report is read, because its version, columns and unit
// factor steer the reading. False means that nothing was drawn; true comes once the drawing loop
// has run, even if single bars were left out.
bool LeMemoriaStrap2D(const wchar_t* nome) {
  if (nome == nullptr || EditaParametrosImportacao(true) != 1) return false;
  std::vector<std::wstring> linhas;
  if (!leLinhas(nome, linhas)) {
    acutPrintf(L"\nNão foi possível abrir arquivo %s", nome);
    return false;
  }
  const ParametrosImportacaoDados& p = ParametrosImportacao;
  StrapModelo2D modelo;
  modelo.Le(linhas, p.versaoStrap, p.colunaX, p.colunaY, p.fatorUnidade);
  if (modelo.falha == StrapModelo2D::SemNos) {
    acutPrintf(L"\nO arquivo não contem informações de Nós.");
    return false;
  }
  if (modelo.falha == StrapModelo2D::SemBarras) {
    acutPrintf(L"\nO arquivo não contem informações de Barras.");
    return false;
  }
  // The first node of each number.
  std::unordered_map<int, AcGePoint3d> nos;
  for (const StrapNo& n : modelo.nos) nos.emplace(n.numero, AcGePoint3d(n.x, n.y, 0));

  std::wstring caminhoTabela;
  if (!pedeArquivo(L"Selecione arquivo da tabela de perfis do STRAP", nullptr, caminhoTabela))
    return false;
  std::vector<std::wstring> tabelaPerfis;
  if (!leLinhas(caminhoTabela, tabelaPerfis)) {
    acutPrintf(L"\nNão foi possível encontrar arquivo %s", caminhoTabela.c_str());
    return false;
  }

  // Each bar's section looked up (once per name), told per bar as the user reads the report.
  struct Busca {
    StrapBusca resultado;
    std::wstring cabecalho, tamanho, descricao;
  };
  std::unordered_map<std::wstring, Busca> buscas;
  std::unordered_map<std::wstring, std::wstring> descricoes;  // the first of each key
  for (const StrapBarra& b : modelo.barras) {
    if (!b.comSecao) continue;
    auto it = buscas.find(b.secao);
    if (it == buscas.end()) {
      Busca s;
      s.resultado = StrapDescricao2D(tabelaPerfis, b.secao, s.cabecalho, s.tamanho, s.descricao);
      it = buscas.emplace(b.secao, std::move(s)).first;
    }
    const Busca& s = it->second;
    if (s.resultado == StrapSemSerie)
      acutPrintf(L"\nNao consigo localizar perfil %s", b.secao.c_str());
    else if (s.resultado == StrapSemTamanho)
      acutPrintf(L"\nNao consigo encontrar perfil %s %s", s.cabecalho.c_str(), s.tamanho.c_str());
    else
      descricoes.emplace(chaveDescricao(s.descricao.c_str()), s.descricao);
  }

  auto series = std::make_unique<StrapSeries>();
  series->Load();
  SetCurrentLayer(L"0");
  Desenho2D desenho;
  tagKV_GBARRA barra = {};
  ClearBarra(barra);
  for (const StrapBarra& b : modelo.barras) {
    // Either end may be missing from the map, so a->second and f->second are read only after
    // temNos has been tested.
    const auto a = nos.find(b.inicio), f = nos.find(b.fim);
    const bool temNos = a != nos.end() && f != nos.end();
    // A bar without a section, or whose section gave no description, gets end() here and is drawn
    // as a plain line without a record.
    const auto d =
        b.comSecao ? descricoes.find(chaveDescricao(b.secao.c_str(), L"#")) : descricoes.end();
    if (d == descricoes.end()) {
      if (!temNos) {
        acutPrintf(L"\nERRO: nó %d ou %d nao encontrado!", b.inicio, b.fim);
        continue;
      }
      if (!b.comSecao) acutPrintf(L"\nBarra %d-%d sem seção.", b.inicio, b.fim);
      desenho.linha(a->second, f->second, nullptr);
      continue;
    }
    const std::wstring serie = nomeDaSerie(*series, b.secao);
    if (!series->HasSeries(b.secao.c_str(), 1)) associa(series, serie);
    // Looked up after associa, which may have put a newly loaded table in place.
    const int codigo = series->GetCodeOfSeries(serie.c_str());
    if (!series->BarraFromDescription(codigo, d->second.c_str(), barra) || !temNos) continue;
    barra.posicao = 2;
    desenho.linha(a->second, f->second, &barra);
  }
  desenho.extensao.Zoom();
  ComplementaBarras(L"\nSelecione barras para complementar dados: ",
                    L"\nSelecione barras a serem removidas da seleção: ");
  return true;
}

// Draws the spatial report with the nodes the caller has already gathered in nos. Gives 2 when the
// report cannot be read, 1 when the user gives up a dialog or the point or the profile table
// cannot be read, and 0 once the bars are handed to the plane picker. The report is read before
// the first dialog, which opens with the version found in it.
int LeMemoriaStrap3D(const wchar_t* nome, KvListaNos& nos) {
  std::vector<std::wstring> linhas;
  if (nome == nullptr || !leLinhas(nome, linhas)) return 2;
  StrapModelo3D modelo;
  modelo.Le(linhas);

  double fator = 1000.0;
  {
    // Declared before the dialog, so it is destroyed after it; both are gone at the closing brace,
    // before the profile table is asked for.
    RecursosDoModulo recursos;
    StrapIn3DDialog dialogo(CWnd::FromHandle(adsw_acadMainWnd()));
    dialogo.m_fator = 1000.0;
    dialogo.m_versao = modelo.versao;
    if (dialogo.DoModal() != IDOK) return 1;
    // Kept in the shared parameters, so the choice outlives this import: 1 is stored as 72, any
    // other version as 73.
    ParametrosImportacao.versaoStrap = dialogo.m_versao == 1 ? 72 : 73;
    fator = dialogo.m_fator;
  }

  // One record per property; a section not found keeps the empty record of kind 1.
  std::vector<tagKV_GBARRA> registros(modelo.descricoes.size());
  for (tagKV_GBARRA& r : registros) ClearBarra(r);
  auto series = std::make_unique<StrapSeries>();
  series->Load();

  std::wstring caminhoTabela;
  if (!pedeArquivo(L"Selecione arquivo da tabela de perfis do STRAP.", nome, caminhoTabela))
    return 1;
  std::vector<std::wstring> tabela;
  if (!leLinhas(caminhoTabela, tabela)) {
    acutPrintf(L"\nNão foi possível encontrar arquivo %s", caminhoTabela.c_str());
    return 1;
  }
  std::vector<std::wstring> campos;
  for (std::size_t k = 0; k < modelo.descricoes.size(); ++k) {
    const std::vector<std::wstring> p = StrapSepara(modelo.descricoes[k], L" \"\n", false);
    const std::wstring primeira = p.empty() ? L"" : p.front();
    const std::wstring ultima = p.size() < 2 ? L"" : p.back();
    if (p.size() < 2 || StrapProcuraPerfil(tabela, primeira, ultima, campos) != 0) {
      acutPrintf(L"\nNão foi possível encontrar perfil %s %s", primeira.c_str(), ultima.c_str());
      // The record stays cleared, and the bars of this property are still drawn with it.
      continue;
    }
    // All words but the last form the series name: A B 50 gives the series A B, while the table
    // search above uses only A and 50. The description is then A followed by the fields found.
    std::wstring serie = p[0];
    for (std::size_t w = 1; w + 1 < p.size(); ++w) serie += L" " + p[w];
    if (!series->HasSeries(serie.c_str(), 0)) associa(series, serie);
    const int codigo = series->GetCodeOfSeries(serie.c_str());
    std::wstring descricao = primeira;
    for (const std::wstring& c : campos) descricao += L" " + c;
    series->BarraFromDescription(codigo, descricao.c_str(), registros[k]);
  }

  AcGePoint3d referencia(0, 0, 0);
  wchar_t prompt[] = L"\nInique o ponto de referência para inserção do desenho:";
  if (!getWCSpoint(referencia, prompt)) return 1;

  tagKV_GBARRA vazio = {};
  ClearBarra(vazio);
  AcArray<AcDbObjectId> ids;
  for (const StrapBarra& b : modelo.barras) {
    AcGePoint3d a, f;
    // Each Find walks the node list from its start, so the time grows with bars times nodes.
    if (!nos.Find(b.inicio, a) || !nos.Find(b.fim, f)) {
      acutPrintf(L"\nERRO: nó %d ou %d nao encontrado!", b.inicio, b.fim);
      continue;
    }
    // The section field holds a property number counted from 1: with 4 records, 3 takes
    // registros[2], while 0 or 5 takes the empty record and the bar is drawn all the same.
    const int propriedade = StrapInteiro(b.secao);
    const bool comSecao =
        propriedade >= 1 && static_cast<std::size_t>(propriedade) <= registros.size();
    if (!comSecao) acutPrintf(L"\nBarra %d-%d sem seção.", b.inicio, b.fim);
    const tagKV_GBARRA& r = comSecao ? registros[static_cast<std::size_t>(propriedade) - 1] : vazio;
    wchar_t texto[KvObject3d::kMiscBufferSize];
    std::swprintf(texto, KvObject3d::kMiscBufferSize, L"H=%f B=%f T=%f D=%f A=%f E=%f P=%f ANG=%f",
                  r.dim[0], r.dim[1], r.dim[2], r.dim[3], r.dim[4], r.dim[5], r.dim[6], 0.0);
    // The factor applies to the node and not to the reference point: x = 2.5 with factor 1000 and
    // a reference at 100 gives 100 + 2500 = 2600.
    const AcGePoint3d inicio(referencia.x + fator * a.x, referencia.y + fator * a.y,
                             referencia.z + fator * a.z);
    const AcGePoint3d fim(referencia.x + fator * f.x, referencia.y + fator * f.y,
                          referencia.z + fator * f.z);
    auto* objeto = new KvObject3d(inicio, fim);
    objeto->setPerfilCode(r.tipoPerfil);
    objeto->setMiscelaneaStr(texto);
    AcrescentaBarra3d(objeto, ids);
  }
  KvPrediosSelectPlane(&ids);
  return 0;
}

// Looks through the report once to learn whether it is valid and spatial; the chosen reader then
// opens it again. The reader's answer is not passed on, so 0 says only that the report was
// recognised. No file chosen gives 1, an unreadable one 2 and one that is not valid 4.
int ImportaStrap() {
  std::wstring nome;
  if (!pedeArquivo(L"Selecione arquivo da memoria de calculo do STRAP.", nullptr, nome)) return 1;
  std::vector<std::wstring> linhas;
  if (!leLinhas(nome, linhas)) {
    acutPrintf(L"\nNão foi possível abrir o arquivo \"%s\" para leitura.", nome.c_str());
    return 2;
  }
  StrapNosIniciais inicio;
  inicio.Le(linhas);
  if (!inicio.valido) {
    acutPrintf(L"\nO arquivo \"%s\" não é válido.", nome.c_str());
    return 4;
  }
  if (inicio.espacial) {
    KvListaNos nos;
    // Add refuses a number already present, so the first point of a repeated node stays.
    for (const StrapNo& n : inicio.nos) nos.Add(n.numero, AcGePoint3d(n.x, n.y, n.z));
    LeMemoriaStrap3D(nome.c_str(), nos);
  } else {
    LeMemoriaStrap2D(nome.c_str());
  }
  return 0;
}
