// Sorting lists by mark and joining lists with their clashing marks renamed.
#include <string>

#include "KV__MaterialList18/KvMaterialList.h"
#include "ListaOps18/ListaOps.h"
#include "core/Resbuf.h"
#include "db/EntityLists.h"
#include "ed/Prompts.h"
#include "lisp/AdsLisp.h"

namespace {

// Index of the smallest (or largest) key among the given lines; the earliest wins ties.
std::size_t escolher(const std::vector<double>& chaves, const std::vector<std::size_t>& restantes,
                     bool descendente) {
  std::size_t melhor = 0;
  for (std::size_t k = 1; k < restantes.size(); ++k) {
    const double a = chaves[restantes[k]], b = chaves[restantes[melhor]];
    if (descendente ? a > b : a < b) melhor = k;
  }
  return melhor;
}

void tirarEmOrdem(std::vector<std::size_t> restantes, const std::vector<double>& chaves,
                  bool descendente, std::vector<std::size_t>& ordem) {
  // The indices come in by value, so taking them out one by one leaves the caller's vector alone.
  // Picking the earliest of equal keys keeps repeated marks in their old order in both directions.
  while (!restantes.empty()) {
    const std::size_t k = escolher(chaves, restantes, descendente);
    ordem.push_back(restantes[k]);
    restantes.erase(restantes.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void ordenar(bool descendente) {
  Listas listas = LerListas(SelecionarListas());
  if (listas.empty()) return;
  OrdenarListas(listas, descendente);
}

}  // namespace

double ChaveDeOrdem(const LinhaLida& linha) {
  // Headers are not compared with rows; their place comes from the walk in OrdenarLinhas.
  if (linha.tipo == 1) return 0;
  double chave = 0;
  // For example aa gives 97 * 256 + 97 = 24929 and b gives 98, so with plain letters and digits a
  // shorter mark sorts before a longer one.
  for (const wchar_t* c = linha.item(); *c != L'\0'; ++c)
    chave = chave * 256.0 + static_cast<double>(static_cast<unsigned>(*c));
  return chave;
}

void OrdenarLinhas(ListaLida& lista, bool descendente) {
  const std::size_t n = lista.linhas.size();
  std::vector<double> chaves(n);
  for (std::size_t i = 0; i < n; ++i) chaves[i] = ChaveDeOrdem(lista.linhas[i]);
  // Indices are sorted instead of lines, so the keys stay valid until the lines are moved at the
  // end.
  std::vector<std::size_t> ordem, soltas;
  for (std::size_t i = 0; i < n; ++i) {
    if (lista.linhas[i].tipo == 0) soltas.push_back(i);
    if (lista.linhas[i].tipo != 1) continue;
    ordem.push_back(i);
    std::vector<std::size_t> corrida;
    // An assembly's rows are the unbroken run of type 2 lines after its header; the next header or
    // loose row ends it.
    for (std::size_t j = i + 1; j < n && lista.linhas[j].tipo == 2; ++j) corrida.push_back(j);
    tirarEmOrdem(corrida, chaves, descendente, ordem);
  }
  tirarEmOrdem(soltas, chaves, descendente, ordem);
  std::vector<LinhaLida> novas;
  novas.reserve(ordem.size());
  // Lines own their rows through unique pointers and can only be moved; each index appears once in
  // the order, so no line is moved twice.
  for (std::size_t i : ordem) novas.push_back(std::move(lista.linhas[i]));
  lista.linhas = std::move(novas);
}

void OrdenarListas(Listas& listas, bool descendente) {
  for (ListaLida& lista : listas) {
    OrdenarLinhas(lista, descendente);
    // Each list goes alone into a vector of one, so CriarListaNova takes its own start point and
    // layout and compares assembly names within that list only.
    Listas uma;
    uma.push_back(std::move(lista));
    CriarListaNova(uma, false, true);
    // Moved back because ApagarListas still needs the source id after the loop.
    lista = std::move(uma[0]);
  }
  ApagarListas(listas);
}

void KvListaOrdenaAZ() { ordenar(false); }
void KvListaOrdenaZA() { ordenar(true); }

int KvListaOrdena() {
  resbuf* args = acedGetArgs();
  const resbuf* lista = args;
  const resbuf* sentido = lista != nullptr ? lista->rbnext : nullptr;
  // Exactly two arguments are accepted: an entity name and an integer, short or long.
  const bool valido = lista != nullptr && lista->restype == RTENAME && sentido != nullptr &&
                      (sentido->restype == RTSHORT || sentido->restype == RTLONG) &&
                      sentido->rbnext == nullptr;
  if (!valido) {
    acutRelRb(args);
    return RTERROR;
  }
  const int direcao =
      sentido->restype == RTSHORT ? sentido->resval.rint : static_cast<int>(sentido->resval.rlong);
  AcDbObjectId id;
  // The id, like the direction above, is read before the argument chain is released, since both
  // point into it.
  const bool achado = acdbGetObjectId(id, lista->resval.rlname) == Acad::eOk;
  acutRelRb(args);
  // An entity that is gone or is not a list is passed over, and the function still answers RTNORM.
  if (achado) {
    Listas listas = LerLista(id);
    if (!listas.empty()) OrdenarListas(listas, direcao != 0);
  }
  acedRetVoid();
  return RTNORM;
}

// One record per loose row of all snapshots; marks are held whole.
struct MarcaRepetida {
  // Points into the snapshots, which must not grow or shrink while the dialogue runs.
  LinhaLida* linha;
  bool repetida;
  std::wstring marca;
};

bool PedirNovasMarcas(Listas& listas) {
  std::vector<MarcaRepetida> marcas;
  for (ListaLida& lista : listas)
    for (LinhaLida& l : lista.linhas)
      if (l.tipo == 0) marcas.push_back({&l, false, l.item()});
  bool alguma = false;
  // The first row with a mark keeps it; only later ones are flagged. Rows inside assemblies take
  // no part.
  for (std::size_t j = 1; j < marcas.size(); ++j)
    for (std::size_t k = 0; k < j && !marcas[j].repetida; ++k)
      if (marcas[k].marca == marcas[j].marca) marcas[j].repetida = alguma = true;
  if (!alguma) return true;

  // Looks at the marks as they stand now, including those already replaced, so two new marks
  // cannot clash.
  const auto usada = [&marcas](const std::wstring& m) {
    for (const MarcaRepetida& r : marcas)
      if (r.marca == m) return true;
    return false;
  };
  bool automatico = false;
  for (MarcaRepetida& r : marcas) {
    if (!r.repetida) continue;
    std::wstring candidato;
    bool recusado = false;
    // A Bolt mark counts on from its own number; other marks start from empty, so the search
    // begins at a.
    if (automatico && r.marca.compare(0, 4, L"Bolt") == 0) candidato = r.marca;
    for (;;) {
      if (!automatico) {
        const std::wstring prompt =
            recusado ? std::wstring(
                           L"Marca já existente: digite novo valor ou <ENTER> para "
                           L"atualização Automática -> ")
                     : L"A marca  \"" + r.marca +
                           L"\" está repetida: digite novo valor ou <ENTER> para atualização "
                           L"Automática -> ";
        // The 1 lets the answer contain spaces.
        ACHAR resposta[512] = L"";
        // Esc can leave at once because new marks have so far been put only into the local
        // records.
        if (acedGetString(1, prompt.c_str(), resposta, 512) != RTNORM) return false;
        candidato = resposta;
        if (candidato.empty()) {
          // Enter switches the rest of the dialogue to automatic, so later repeated marks are no
          // longer asked about.
          automatico = true;
          if (r.marca.compare(0, 4, L"Bolt") == 0) candidato = r.marca;
        }
      }
      // Steps until a free mark turns up: with a, b and c taken, an empty candidate ends at d.
      if (automatico) ProximaMarca(candidato);
      if (!usada(candidato)) break;
      recusado = true;
    }
    r.marca = candidato;
  }
  for (MarcaRepetida& r : marcas)
    if (r.repetida) r.linha->origem->SetItem(r.marca.c_str());
  return true;
}

void KvListaJoin() {
  int soltas = 0;
  Listas listas = LerListas(SelecionarListas(L"\n"), &soltas);
  if (listas.empty()) return;
  // Without loose rows there is nothing to ask, since assembly names are renamed later by
  // CriarListaNova.
  if (soltas > 0 && !PedirNovasMarcas(listas)) return;
  // The sources go only once a new list exists; Esc at the point prompt leaves them standing.
  if (!CriarListaNova(listas, false, false).isNull()) ApagarListas(listas);
}
