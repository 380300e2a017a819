// c:kvtable: several plain tables gathered into one. The rows are read back from the links of
// their cells; nothing in the drawing changes until the new table's point is given.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "dcl/AdsDcl.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "listamat18/ListaMat.h"
#include "tabela/ContadorMarca.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Regroups the selected plain tables in two stages: everything is read and decided in memory, then
// the drawing is changed. KvTableCmd turns each selected entity into a Celula, gathers the KV_LIST
// cells into LinhaTabela rows by key, and has trocaPos ask for a new position wherever two rows
// share one. Once the point is given, it erases the old cells, renumbers the marks and sends each
// row through adicionar to KvAddLista, with a total row last. Bolt cells are kept apart and
// redrawn afterwards by tabelaDeBolts. The index of a code in this array is the index of its value
// in a row's col.
const wchar_t* const kCodigos[8] = {L"POS", L"QTD", L"PRF", L"DIM", L"CMP", L"PEU", L"PET", L"OBS"};

// KvLayerToUsr gets a writable copy, not the literal. wcsncpy adds no terminator when the name
// fills the 255 places, so the last one is set by hand. A null answer keeps the given name.
std::wstring usr(const wchar_t* nome) {
  wchar_t chave[256];
  std::wcsncpy(chave, nome, 255);
  chave[255] = L'\0';
  const wchar_t* u = KvLayerToUsr(chave);
  return u != nullptr ? u : nome;
}

// One cell text as its link data reads.
struct Celula {
  ads_name nome{};
  std::wstring app, chave, coluna, valor;
  std::vector<std::wstring> extras;
};

// chave is the handle of the entity the row lists, and extras are the handles of further marks
// renumbered with it. A refused row is only flagged in excluida, so the indices of the loops over
// the rows stay valid until the flagged ones are removed together.
struct LinhaTabela {
  std::wstring chave;
  std::wstring col[8];
  std::vector<std::wstring> extras;
  bool excluida = false;
};

// A code outside the eight gives -1, which callers must test before indexing col.
int coluna(const std::wstring& codigo) {
  for (int c = 0; c < 8; ++c)
    if (codigo == kCodigos[c]) return c;
  return -1;
}

// The sort key is the sum of the character codes, not alphabetical order: "b" (98) comes before
// "aa" (194), "ab" and "ba" tie at 195, and an empty position (0) comes first.
int soma(const std::wstring& s) {
  int n = 0;
  for (wchar_t c : s) n += static_cast<int>(c);
  return n;
}

// The first row with the smallest sum from each place on is swapped into it (not stable).
void ordenar(std::vector<LinhaTabela>& linhas) {
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    std::size_t menor = i;
    // The strict comparison keeps the earliest of equal sums, but the swap can carry a row past
    // its equals: sums 98, 98, 97 end with the two 98s exchanged.
    for (std::size_t j = i + 1; j < linhas.size(); ++j)
      if (soma(linhas[j].col[0]) < soma(linhas[menor].col[0])) menor = j;
    if (menor != i) std::swap(linhas[i], linhas[menor]);
  }
}

// The cell's application, key, column, extras and text; false for a text without extended data.
bool lerCelula(const ads_name e, Celula& c) {
  // The "*" filter asks for the extended data of every application. This node lives on the stack
  // and points to a literal, so it must not go to acutRelRb.
  resbuf todas{nullptr, RTSTR, {}};
  todas.resval.rstring = const_cast<ACHAR*>(L"*");
  resbuf* dados = acdbEntGetX(e, &todas);
  if (dados == nullptr) return false;
  bool achou = false;
  int item = 0, n1000 = 0;
  for (const resbuf* rb = dados; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 1 && rb->resval.rstring) c.valor = rb->resval.rstring;
    if (rb->restype == 1001) {
      if (achou) break;  // the first application decides
      achou = true;
      c.app = rb->resval.rstring ? rb->resval.rstring : L"";
      continue;
    }
    if (!achou) continue;
    // Two counters run here: item counts every value after the application name, n1000 only the
    // strings. The first two strings are the key and the column; strings from the fourth value on
    // are extras, so a string in third place is taken by neither.
    ++item;
    if (rb->restype != 1000) continue;
    const std::wstring t = rb->resval.rstring ? rb->resval.rstring : L"";
    if (n1000 == 0) c.chave = t;
    if (n1000 == 1) c.coluna = t;
    if (item >= 4) c.extras.push_back(t);
    ++n1000;
  }
  acutRelRb(dados);
  c.nome[0] = e[0];
  c.nome[1] = e[1];
  return achou;
}

// The used positions, kept in ascending order of their sums.
struct Nomes {
  std::vector<std::wstring> lista;
  // A name already listed is ignored, so the dialog shows each used position once.
  void acrescentar(const std::wstring& n) {
    if (std::find(lista.begin(), lista.end(), n) != lista.end()) return;
    lista.push_back(n);
    std::stable_sort(lista.begin(), lista.end(), [](const std::wstring& a, const std::wstring& b) {
      return soma(a) < soma(b);
    });
  }
  bool tem(const std::wstring& n) const {
    return std::find(lista.begin(), lista.end(), n) != lista.end();
  }
};

// Dialog callbacks are plain functions, so the typed position travels through this global to
// trocaPos, cut to three characters.
std::wstring g_novaPos;
void aoNovaPos(ads_callback_packet* p) {
  g_novaPos = std::wstring(p->value ? p->value : L"").substr(0, 3);
}
void aoOk(ads_callback_packet* p) { ads_done_dialog(p->dialog, 1); }
void aoCancelar(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

// A new position for a repeated one, or empty when refused.
std::wstring trocaPos(const std::wstring& repetida, const Nomes& nomes,
                      const std::vector<LinhaTabela>& linhas) {
  // The counter's whole cycle used: nothing is proposed.
  ContadorMarca contador;
  std::wstring proposta;
  // The bound ends the search even if every mark tried is taken; proposta then stays empty and the
  // user has to type one.
  for (int i = 0; i < 26 * 10 + 1; ++i) {
    const std::wstring t = contador.Avanca();
    if (!nomes.tem(t)) {
      proposta = t;
      break;
    }
  }
  // Every row is checked, the repeated one included, so typing the same position again is refused.
  const auto usada = [&linhas](const std::wstring& p) {
    for (const LinhaTabela& l : linhas)
      if (l.col[0] == p) return true;
    return false;
  };
  // Each refused answer loads and shows the dialog afresh, so every way out of a pass must have
  // unloaded it.
  for (;;) {
    acedCommand(RTSTR, L"_REDRAW", 0);
    const wchar_t* raiz = _wgetenv(L"RUVADID2010");
    const std::wstring arquivo = std::wstring(raiz ? raiz : L"") + L"\\SUPPORT\\TROCAPOS.DCL";
    int dcl = -1;
    ads_hdlg h = nullptr;
    if (ads_load_dialog(arquivo.c_str(), &dcl) != RTNORM) {
      acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
      return L"";
    }
    if (ads_new_dialog(L"troca_pos", dcl, NULLCB, &h) != RTNORM || h == nullptr) {
      ads_unload_dialog(dcl);
      acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
      return L"";
    }
    // Set before the dialog starts, because accepting without touching newpos leaves aoNovaPos
    // uncalled and the proposal has to count as the answer.
    g_novaPos = proposta;
    ads_set_tile(h, L"posicao", repetida.c_str());
    ads_set_tile(h, L"newpos", proposta.c_str());
    ads_start_list(h, L"namesfound", LIST_NEW, 0);
    for (const std::wstring& n : nomes.lista) ads_add_list(n.c_str());
    ads_end_list();
    ads_action_tile(h, L"newpos", &aoNovaPos);
    ads_action_tile(h, L"accept", &aoOk);
    ads_action_tile(h, L"cancel", &aoCancelar);
    int status = 0;
    ads_start_dialog(h, &status);
    ads_unload_dialog(dcl);
    if (status != 1) return L"";
    if (!g_novaPos.empty() && !usada(g_novaPos)) return g_novaPos;
    acedAlert(L"Posicao tambem e repetida.");
  }
}

void apagar(const ads_name e) { acdbEntDel(e); }

// Puts the new position into the mark with this handle. An erased or unknown entity is only
// reported, so the remaining marks are still handled, and anything other than a TEXT is left as it
// is.
void renumerar(const std::wstring& handle, const std::wstring& pos) {
  ads_name e;
  if (acdbHandEnt(handle.c_str(), e) != RTNORM) {
    acutPrintf(L"\nErro: entidade nao existe mais.");
    return;
  }
  resbuf* dados = acdbEntGet(e);
  if (dados == nullptr) {
    acutPrintf(L"\nErro: entidade nao existe mais.");
    return;
  }
  bool texto = false;
  for (resbuf* rb = dados; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 0 && rb->resval.rstring && std::wstring(rb->resval.rstring) == L"TEXT")
      texto = true;
  if (texto) {
    for (resbuf* rb = dados; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == 1) {
        // The list owns its strings and acutRelRb frees them, so the old one is freed here and
        // replaced by a heap copy, never by a pointer into pos.
        free(rb->resval.rstring);
        rb->resval.rstring = _wcsdup(pos.c_str());
      }
    acdbEntMod(dados);
  }
  acutRelRb(dados);
}

// A row through kv_add_lista: link, eight values, the point (first row only), the extras.
void adicionar(const std::wstring& vinculo, const std::wstring (&col)[8], const ads_point* ponto,
               const std::vector<std::wstring>& extras) {
  // Each value is a one-node list hung on the end of the chain. The head therefore owns them all,
  // and the single release after KvAddLista frees the whole row.
  resbuf* lista = acutBuildList(RTSTR, vinculo.c_str(), 0);
  resbuf* fim = lista;
  for (const std::wstring& v : col) fim = fim->rbnext = acutBuildList(RTSTR, v.c_str(), 0);
  if (ponto != nullptr) fim = fim->rbnext = acutBuildList(RT3DPOINT, *ponto, 0);
  for (const std::wstring& v : extras) fim = fim->rbnext = acutBuildList(RTSTR, v.c_str(), 0);
  KvAddLista(lista);
  acutRelRb(lista);
}

// Asks again on answers such as a bare Enter; false only on cancel or error.
bool ponto(const ACHAR* prompt, ads_point p) {
  for (;;) {
    const int rc = acedGetPoint(nullptr, prompt, p);
    if (rc == RTNORM) return true;
    if (rc == RTCAN || rc == RTERROR) return false;
  }
}

// Cells with the same application name form one bolt row, so "BOLT" and "BOLTA" give two rows.
// Each pass takes all the cells of the first remaining name out of bolts, which is what ends the
// loop.
void tabelaDeBolts(std::vector<Celula>& bolts) {
  bool primeira = true;
  ads_point p;
  while (!bolts.empty()) {
    const std::wstring app = bolts.front().app;
    std::wstring col[8];
    std::vector<Celula> juntas;
    for (auto it = bolts.begin(); it != bolts.end();) {
      if (it->app != app) {
        ++it;
        continue;
      }
      juntas.push_back(*it);
      it = bolts.erase(it);
    }
    // The point is asked once, before the first row's old cells are erased, so a cancel here
    // erases no bolt cell.
    if (primeira && !ponto(L"\nPonto de insercao da tabela de BOLTS:", p)) return;
    for (const Celula& c : juntas) {
      const int k = coluna(c.coluna);
      if (k >= 0) col[k] = c.valor;
      apagar(c.nome);
    }
    adicionar(L"BOLT", col, primeira ? &p : nullptr, {});
    primeira = false;
  }
}

}  // namespace

int KvTableCmd(resbuf*) {
  acedRetVoid();
  acutPrintf(L"\nSelecione listas para agrupar: ");
  const std::wstring grade = usr(L"LSTGRID"), posicoes = usr(L"POSICOES"),
                     textos = usr(L"LSTGRIDTXT");
  // The -4 groups are operators: lines on the grid layer, or texts on either text layer. The
  // layers are compared under the user's names, since the tables are drawn on those.
  resbuf* filtro =
      acutBuildList(-4, L"<OR", -4, L"<AND", RTDXF0, L"LINE", 8, grade.c_str(), -4, L"AND>", -4,
                    L"<AND", RTDXF0, L"TEXT", 8, posicoes.c_str(), -4, L"AND>", -4, L"<AND", RTDXF0,
                    L"TEXT", 8, textos.c_str(), -4, L"AND>", -4, L"OR>", 0);
  ads_name ss;
  const int rc = acedSSGet(nullptr, nullptr, nullptr, filtro, ss);
  acutRelRb(filtro);
  if (rc != RTNORM) {
    acutPrintf(L"\nUse o comando UNDO para restaurar suas tabelas.");
    return RTNORM;
  }
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  std::vector<Celula> celulas, bolts;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    resbuf* dados = acdbEntGet(e);
    std::wstring tipo, camada;
    for (const resbuf* rb = dados; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 0 && rb->resval.rstring) tipo = rb->resval.rstring;
      if (rb->restype == 8 && rb->resval.rstring) camada = rb->resval.rstring;
    }
    acutRelRb(dados);
    Celula c;
    // Layer names ignore case, hence _wcsicmp. Lines and header texts need no link data: the "*"
    // column keeps them out of the rows, yet they stay in celulas to be erased.
    if (tipo == L"LINE" || (tipo == L"TEXT" && _wcsicmp(camada.c_str(), textos.c_str()) == 0)) {
      c.nome[0] = e[0];
      c.nome[1] = e[1];
      c.app = L"";
      c.coluna = L"*";  // grid and header: erased with the old tables
      celulas.push_back(c);
    } else if (lerCelula(e, c)) {
      if (c.app == L"KV_LIST")
        celulas.push_back(c);
      else if (c.app.compare(0, 4, L"BOLT") == 0)
        bolts.push_back(c);
    }
  }
  acedSSFree(ss);

  // Rows from the row cells, gathered by key in selection order.
  std::vector<LinhaTabela> linhas;
  std::vector<Celula> restantes;
  for (const Celula& c : celulas)
    if (c.coluna != L"*") restantes.push_back(c);
  while (!restantes.empty()) {
    LinhaTabela l;
    l.chave = restantes.front().chave;
    for (auto it = restantes.begin(); it != restantes.end();) {
      if (it->chave != l.chave) {
        ++it;
        continue;
      }
      const int k = coluna(it->coluna);
      // Cells come in selection order and a later one overwrites: quantity 1 in one table and 5 in
      // a later one, under the same key, give 5.
      if (k >= 0) l.col[k] = it->valor;
      // The further handles are taken from the POS cell alone.
      if (k == 0) l.extras = it->extras;
      it = restantes.erase(it);
    }
    linhas.push_back(l);
  }

  // Repeated positions; the new ones reach the marks only with the new table.
  ordenar(linhas);
  Nomes nomes;
  for (const LinhaTabela& l : linhas) nomes.acrescentar(l.col[0]);
  std::vector<std::pair<std::wstring, std::wstring>> renumeracoes;
  // The first row with a position keeps it and each later equal gets a new one. trocaPos returns
  // only positions that no row uses, so a change cannot create another repeat.
  for (std::size_t r = 0; r < linhas.size(); ++r) {
    if (linhas[r].excluida) continue;
    for (std::size_t m = r + 1; m < linhas.size(); ++m) {
      if (linhas[m].excluida || linhas[m].col[0] != linhas[r].col[0]) continue;
      const std::wstring nova = trocaPos(linhas[m].col[0], nomes, linhas);
      if (nova.empty()) {
        acedAlert(L"Elemento foi excluido da tabela");
        linhas[m].excluida = true;
        continue;
      }
      linhas[m].col[0] = nova;
      // Only noted here, to be applied after the point is given; the row's own entity and all its
      // extras get the same position.
      renumeracoes.emplace_back(linhas[m].chave, nova);
      for (const std::wstring& h : linhas[m].extras) renumeracoes.emplace_back(h, nova);
      nomes.acrescentar(nova);
    }
  }
  linhas.erase(
      std::remove_if(linhas.begin(), linhas.end(), [](const LinhaTabela& l) { return l.excluida; }),
      linhas.end());
  // Sorted again because the new positions have changed the sums.
  ordenar(linhas);
  // A row left out does not weigh in the total.
  int total = 0;
  for (const LinhaTabela& l : linhas) total += _wtoi(l.col[6].c_str());

  ads_point p;
  // Must stay ahead of the erasing and renumbering below: a cancel here returns with the old
  // tables and marks intact.
  if (!ponto(L"\nPonto de insercao da tabela:", p)) return RTNORM;
  for (const Celula& c : celulas) apagar(c.nome);
  for (const auto& [handle, pos] : renumeracoes) renumerar(handle, pos);
  // Only the first row carries the point, which starts a new header; the others follow under it.
  for (std::size_t i = 0; i < linhas.size(); ++i)
    adicionar(linhas[i].chave, linhas[i].col, i == 0 ? &p : nullptr, linhas[i].extras);
  std::wstring totalRow[8];
  totalRow[6] = std::to_wstring(total);
  totalRow[7] = L"Peso total";
  KvAddListaTotal(true);
  // With no rows left, the total row takes the point itself so that the table still has a start.
  adicionar(L"", totalRow, linhas.empty() ? &p : nullptr, {});
  // The flag is shared with every later kv_add_lista call, so it is cleared at once; otherwise
  // ordinary rows would go on the total's layer.
  KvAddListaTotal(false);

  tabelaDeBolts(bolts);
  return RTNORM;
}
