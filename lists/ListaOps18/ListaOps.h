#pragma once
// Operations on the bills of materials that stand in the drawing: each reads the chosen lists
// into snapshots, works on them and writes the result as a new list through the list
// interface, copying the piece marks of its rows.
#include <memory>
#include <string>
#include <vector>

#include "KV__MaterialList18/Linha.h"
#include "core/Export.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

#define LISTAOPS18_API KV_DLL_EXPORT

// One table line of a list read into memory. The Item is always read from the source row, so
// SetItem on it renames the line. Texts are held whole.
struct LISTAOPS18_API LinhaLida {
  std::unique_ptr<Linha> origem = std::make_unique<Linha>();
  std::unique_ptr<Linha> nova;  // built by CopiarMarcas
  std::vector<AcDbObjectId> marcas;
  std::wstring perfil, dimensoes, material, observacoes;
  int quantidade = 0;
  int tipo = 0;  // 0 loose row, 1 assembly header (Dimensoes its name), 2 row of an assembly
  double comprimento = 0, pesoUnitario = 0, pesoTotal = 0, areaPintura = 0;

  const wchar_t* item() const;
};

struct LISTAOPS18_API ListaLida {
  AcGePoint3d inicio;
  int numLinhas = 0;
  int numEntries = 0;
  std::vector<LinhaLida> linhas;
  AcDbObjectId origem;
};

using Listas = std::vector<ListaLida>;

// The lists of a general selection, in selection order; the others are dropped with an alert
// that begins with alertPrefix. Empty when nothing usable was selected.
LISTAOPS18_API std::vector<AcDbObjectId> SelecionarListas(const wchar_t* alertPrefix = L"");
// Snapshots of the ids; looseRows gets the number of loose rows over all of them.
LISTAOPS18_API Listas LerListas(const std::vector<AcDbObjectId>& ids, int* looseRows = nullptr);
// One snapshot, or none when the id is not a bill of materials.
LISTAOPS18_API Listas LerLista(const AcDbObjectId& id);
// A new list from the snapshots (at the first one's start point, or at an asked point); null
// when none was made, the sources then untouched.
LISTAOPS18_API AcDbObjectId CriarListaNova(Listas& listas, bool apagarOrigens,
                                           bool noPontoDeOrigem);
LISTAOPS18_API void ApagarListas(Listas& listas);
// Clashing assembly names get "(m)" from one counter over all names; the number of renamings.
LISTAOPS18_API int RenomearConjuntosRepetidos(Listas& listas);
// The next mark, in place: "" a, z a1, 7 8, Bolt Bolt1, Bolt9 Bolt10.
LISTAOPS18_API void ProximaMarca(std::wstring& marca);

// Sorting: a line's key reads its Item as a number in base 256 (headers 0).
LISTAOPS18_API double ChaveDeOrdem(const LinhaLida& linha);
// Each list's lines in the new order: assemblies first in their order, each with its rows
// sorted, then the loose rows sorted.
LISTAOPS18_API void OrdenarLinhas(ListaLida& lista, bool descendente);
LISTAOPS18_API void OrdenarListas(Listas& listas, bool descendente);
// Gives every repeated loose-row mark a new one through the command-line dialogue; false when
// the user pressed Esc (nothing is then to change).
LISTAOPS18_API bool PedirNovasMarcas(Listas& listas);

// The summary of all snapshots together: one loose row per profile and dimensions.
LISTAOPS18_API ListaLida ResumirListas(Listas& listas, bool manterMarcas);

// The command bodies.
LISTAOPS18_API void KvListaOrdenaAZ();
LISTAOPS18_API void KvListaOrdenaZA();
LISTAOPS18_API void KvListaJoin();
LISTAOPS18_API void KvListaResume();
LISTAOPS18_API void KvCriaListaResume();
LISTAOPS18_API void KvListSemPerfDuplo();
LISTAOPS18_API void KvCriaListSemPerfDuplo();
// (KvListaOrdena list direction): RTNORM with no value, RTERROR for other arguments.
LISTAOPS18_API int KvListaOrdena();
