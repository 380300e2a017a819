#pragma once
// The elevation's material list: the selected bars grouped into pieces, a mark drawn by every
// bar, and one row of the plain table per piece, its cells tied to the marks they list.
#include <string>
#include <unordered_map>
#include <vector>

#include "Vuzodevo18/KvBarraElev.h"
#include "lisp/AdsLisp.h"
#include "tabela/ContadorMarca.h"

// (entity, value) pairs, each entity's value computed once per run.
class EntityValueList {
 public:
  EntityValueList() = default;
  ~EntityValueList() { Clear(); }
  EntityValueList(const EntityValueList&) = delete;
  EntityValueList& operator=(const EntityValueList&) = delete;

  // Appends the pair: 1, or 0 when memory fails.
  int Add(const ads_name ent, double valor);
  // The 1-based position of the entity's first pair, with its value; 0 when absent.
  int Find(const ads_name ent, double& valor) const;
  void Clear();
  int Count() const { return m_count; }

 private:
  struct Node {
    Adesk::LongPtr ent[2];
    double valor;
    Node* next;
  };
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  int m_count = 0;
  // Where each entity's first pair is, so that a lookup does not walk the list.
  std::unordered_map<Adesk::LongPtr, std::pair<int, Node*>> m_indice;
};

// The marks of one run: a ... z, a1 ... z9, then a10 ... so that none repeats.
class SeqMarcas {
 public:
  const std::wstring& Proxima() { return m_contador.Avanca(); }

 private:
  ContadorMarca m_contador{true};
};

// The record of the piece being listed (its seed's); every text of its row comes from it.
KvBarraElev& GrupoLista();

// Distance between the record's end points, in mm.
double ComprimentoBarra(const KvBarraElev& barra);
// Whether the bar is a piece of the seed's: the same kind and dim[0..3] exactly, and a length
// of the same whole millimetres (the length taken from the cache, or computed and cached).
bool MesmaPecaLista(const KvBarraElev& semente, double comprimento, const ads_name barra,
                    EntityValueList& cache);
// The mark of one bar beside it (leader, circle, text on REGUA80); the handle of the text.
std::wstring DesenhaMarcaPeca(const ads_name barra, const wchar_t* marca);
// The row of the piece from the group record: the mark texts' handles (the seed's first), the
// mark, the quantity, the new table's point (or none) and the seed's length.
int MontaLinhaLista(const std::vector<std::wstring>& handles, const wchar_t* marca, long qtd,
                    const ads_point* ponto, double comprimento);
// One row of this plug-in's table (the list of the shared table's rows).
int DesenhaLinhaTabela(const resbuf* lista);

int ListaElev(resbuf* args);
