// kv_add_lista: the rows of the plain-entity table, on this plug-in's own table.
#include "lisp/AdsLisp.h"
#include "listamat18/ListaMat.h"
#include "tabela/TabelaPlana.h"

namespace {

TabelaPlana g_tabela;
bool g_linhaTotal = false;

}  // namespace

void KvAddListaTotal(bool total) { g_linhaTotal = total; }

int KvAddLista(resbuf* args) {
  acedRetVoid();
  return DesenhaLinhaTabelaPlana(g_tabela, args, g_linhaTotal ? L"LSTGRIDTXT" : L"POSICOES");
}
