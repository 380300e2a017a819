// Mark adjustment of existing lists: rows of equal pieces merged within a list, and equal
// pieces given one mark text within a list and from one list to the next.
#include <string>
#include <vector>

#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/ListEntry.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/bom/KvAjustaMarcas.h"
#include "zovozad18/frame/RezuvidApp.h"

namespace {

// Kind, the first six dimensions and the length; lengths in mm.
constexpr CmpGBarraArgs kComparacao = {KvCmpGBarraPerfil | KvCmpGBarraDims | KvCmpGBarraCompr, 0,
                                       0.002 * 3.14159265358979323846, 0.05, 0.5};

// A row with the record of its piece; the row's length stands for the piece's.
struct Peca {
  // False while no piece could be read for the row; such a row matches nothing.
  bool tem = false;
  tagKV_GBARRA r{};
};

// The row's reference is tried first as a bar record and then as a plate. A null reference, or one
// that is neither, gives a Peca with tem false.
Peca pecaDaLinha(Linha& linha) {
  Peca p;
  const AcDbObjectId id = linha.reservedRef();
  if (id.isNull()) return p;
  ClearBarra(p.r);
  if (GetXDataEntKvObject(id, &p.r)) {
    p.tem = true;
  } else {
    KvChapa* c = nullptr;
    if (acdbOpenObject(c, id, AcDb::kForRead) == Acad::eOk) {
      // Starts again from zeros, so that nothing of the failed bar read is left in the dimensions
      // that are compared.
      p.r = tagKV_GBARRA{};
      // Plates are put in the form of a bar record so that one comparison serves both. The kind -1
      // marks them as plates, with width and thickness in dimensions 0 and 2 and the others zero.
      p.r.tipoPerfil = -1;
      p.r.dim[0] = c->largura();
      p.r.dim[2] = c->espessura();
      p.r.comprimento = c->getComprimentoReal();
      c->close();
      p.tem = true;
    }
  }
  if (p.tem) p.r.comprimento = linha.Comprimento();
  return p;
}

// Two unread pieces do not count as equal either; otherwise all rows without a readable piece
// would collapse into one.
bool iguais(const Peca& a, const Peca& b) {
  return a.tem && b.tem && CmpGBarra(a.r, b.r, kComparacao) != 0;
}

void textoDasMarcas(const AcArray<AcDbSoftPointerId>& marcas, const wchar_t* texto) {
  for (int i = 0; i < marcas.length(); ++i) {
    KvMarca* m = nullptr;
    // A mark that cannot be opened, such as an erased one, is passed over and the others still get
    // the text.
    if (acdbOpenObject(m, marcas[i], AcDb::kForWrite) != Acad::eOk) continue;
    m->setText(texto);
    m->close();
  }
}

// s goes into r: its count, weights and marks; the marks then show r's Item.
void junta(Linha& r, Linha& s) {
  const AcArray<AcDbSoftPointerId> marcas = s.marcas();
  // The sums first: a new count alone would make the totals count times the unit weight.
  const double peso = r.PesoTotal() + s.PesoTotal(), area = r.AreaPintura() + s.AreaPintura();
  r.SetQuantidade(r.Quantidade() + s.Quantidade());
  r.SetPesoTotal(peso);
  r.SetAreaPintura(area);
  for (int i = 0; i < marcas.length(); ++i) {
    AcDbSoftPointerId m = marcas[i];
    r.AddObjId(m);
  }
  // The marks taken over are rewritten; those r had before are not touched.
  textoDasMarcas(marcas, r.Item());
}

// Strips the marks from the row object passed in. The list does not change until the caller writes
// that row back.
AcArray<AcDbSoftPointerId> tiraMarcas(Linha& s) {
  const AcArray<AcDbSoftPointerId> marcas = s.marcas();
  AcArray<AcDbObjectId> soltas;
  s.removerMarcas(&soltas, nullptr);
  return marcas;
}

// Compares row i with the rows after it, so the earliest of a group survives in its place. Rows A,
// B, A, A become A, B, with A's count the sum of three.
void juntaNoConjunto(Conjunto& c) {
  for (int i = 0; i < c.NumLinhas(); ++i) {
    Linha r;
    c.GetLinha(r, i);
    const Peca pr = pecaDaLinha(r);
    if (!pr.tem) continue;
    // j stays put after a removal because the next row has moved into that position, and NumLinhas
    // is asked again since the assembly has shrunk.
    for (int j = i + 1; j < c.NumLinhas();) {
      Linha s;
      c.GetLinha(s, j);
      if (!iguais(pr, pecaDaLinha(s))) {
        ++j;
        continue;
      }
      // A copy is stripped because junta still needs the marks held by s. The stripped row is
      // written back before the removal, so the row that goes no longer holds marks that now pass
      // to r.
      Linha semMarcas(s);
      tiraMarcas(semMarcas);
      // UpdateLinhaAt counts positions from 1, while GetLinha and RemoveLinha count from 0.
      c.UpdateLinhaAt(semMarcas, j + 1, 0);
      c.RemoveLinha(j);
      junta(r, s);
      c.UpdateLinhaAt(r, i + 1, 0);
    }
  }
}

// Loose rows merge with loose rows, and assembly rows within their own assembly. Equal pieces in
// two assemblies remain two rows, and levaMarcas deals with their Items.
void juntaLinhas(ListEntry& e) {
  for (int i = 0; i < e.NumEntries(); ++i) {
    if (e.GetTypeOfEntry(i) == 1) {
      Conjunto c;
      if (e.GetConjuntoOnEntry(c, i) != 0) continue;
      juntaNoConjunto(c);
      // c is a working copy; without this the merges made in it would not reach the entry.
      e.UpdateConjuntoOnEntry(c, i);
      continue;
    }
    Linha r;
    e.GetLinhaOnEntry(r, i);
    const Peca pr = pecaDaLinha(r);
    if (!pr.tem) continue;
    for (int j = i + 1; j < e.NumEntries();) {
      Linha s;
      // The type is tested first, so an assembly is never read as a row. The comma then fills s
      // before it is compared.
      if (e.GetTypeOfEntry(j) != 0 || (e.GetLinhaOnEntry(s, j), !iguais(pr, pecaDaLinha(s)))) {
        ++j;
        continue;
      }
      Linha semMarcas(s);
      tiraMarcas(semMarcas);
      // Entry positions count from 0 in the update too, unlike those of the rows in an assembly.
      e.UpdateLinhaOnEntry(semMarcas, j, 0);
      e.RemoveLinhaOnEntry(j);
      junta(r, s);
      e.UpdateLinhaOnEntry(r, i, 0);
    }
  }
}

// The rows of a list with their pieces, in entry order.
struct LinhaFonte {
  // Position of the entry the row came from; the rows of one assembly share it.
  int entrada;
  std::wstring item;
  Peca peca;
};

// Takes copies of the Items and pieces, so the result can be used after the list is closed. Rows
// without a readable piece are included and passed over later.
std::vector<LinhaFonte> linhasDe(ListEntry& e) {
  std::vector<LinhaFonte> fontes;
  for (int i = 0; i < e.NumEntries(); ++i) {
    if (e.GetTypeOfEntry(i) == 1) {
      Conjunto c;
      if (e.GetConjuntoOnEntry(c, i) != 0) continue;
      for (int j = 0; j < c.NumLinhas(); ++j) {
        Linha r;
        c.GetLinha(r, j);
        fontes.push_back({i, r.Item() != nullptr ? r.Item() : L"", pecaDaLinha(r)});
      }
      continue;
    }
    Linha r;
    e.GetLinhaOnEntry(r, i);
    fontes.push_back({i, r.Item() != nullptr ? r.Item() : L"", pecaDaLinha(r)});
  }
  return fontes;
}

// The marks are changed in the drawing at once, but s is the caller's copy: on true the caller has
// to write it back.
bool recebe(Linha& s, const LinhaFonte& r) {
  if (!r.peca.tem || !iguais(r.peca, pecaDaLinha(s))) return false;
  s.SetItem(r.item.c_str());
  textoDasMarcas(s.marcas(), r.item.c_str());
  return true;
}

// Every row of destino equal to a row of the sources takes its Item; within one list only
// the entries after the source row's own.
void levaMarcas(const std::vector<LinhaFonte>& fontes, ListEntry& destino, bool mesma) {
  for (const LinhaFonte& r : fontes) {
    if (!r.peca.tem) continue;
    // Within one list a source row in entry 2 starts at entry 3. Its own entry can be left out
    // because equal rows of one assembly have already been merged.
    for (int i = mesma ? r.entrada + 1 : 0; i < destino.NumEntries(); ++i) {
      if (destino.GetTypeOfEntry(i) == 1) {
        Conjunto c;
        if (destino.GetConjuntoOnEntry(c, i) != 0) continue;
        bool mudou = false;
        for (int j = 0; j < c.NumLinhas(); ++j) {
          Linha s;
          c.GetLinha(s, j);
          if (recebe(s, r)) {
            c.UpdateLinhaAt(s, j + 1, 0);
            mudou = true;
          }
        }
        // The assembly is written back once, after all its rows, and not at all when none of them
        // matched.
        if (mudou) destino.UpdateConjuntoOnEntry(c, i);
        continue;
      }
      Linha s;
      destino.GetLinhaOnEntry(s, i);
      if (recebe(s, r)) destino.UpdateLinhaOnEntry(s, i, 0);
    }
  }
}

}  // namespace

void AjustaListaInterna(AcDbObjectId lista) {
  KvMaterialList* l = nullptr;
  if (acdbOpenObject(l, lista, AcDb::kForWrite) != Acad::eOk) return;
  ListEntry entradas;
  l->Entries(entradas);
  // Merging has to come first: it removes entries and shifts the positions after them, and the
  // rows gathered by linhasDe record those positions.
  juntaLinhas(entradas);
  levaMarcas(linhasDe(entradas), entradas, true);
  // The merges and Items were made in entradas; this puts them into the list.
  l->setEntries(entradas);
  l->close();
}

void LevaMarcasEntreListas(AcDbObjectId origem, AcDbObjectId destino) {
  std::vector<LinhaFonte> fontes;
  {
    KvMaterialList* a = nullptr;
    if (acdbOpenObject(a, origem, AcDb::kForRead) != Acad::eOk) return;
    ListEntry e;
    a->Entries(e);
    // Closed before destino is opened for writing. When both ids are the same list, an open reader
    // would make that second open fail.
    a->close();
    fontes = linhasDe(e);
  }
  KvMaterialList* b = nullptr;
  if (acdbOpenObject(b, destino, AcDb::kForWrite) != Acad::eOk) return;
  ListEntry e;
  b->Entries(e);
  // Given the same list twice, this falls back to the rule for one list, where a row passes its
  // Item to later entries and not to itself.
  levaMarcas(fontes, e, origem == destino);
  b->setEntries(e);
  b->close();
}

void AjMarcasInt() {
  AcDbObjectId id;
  int marcador = 0;
  if (getObjectAndGsMarker(id, marcador, L"\nSelecione a lista para ajustar marcas:") != Acad::eOk)
    return;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return;
  const bool lista = e->isKindOf(KvMaterialList::desc());
  // The pick is opened just to check its class and must be closed here, since AjustaListaInterna
  // opens the same object for writing.
  e->close();
  if (!lista) {
    acutPrintf(L"\nA entidade selecionada não é uma Lista de Material.");
    return;
  }
  AjustaListaInterna(id);
}

void AjMarcasExt() {
  const wchar_t* prompts[2] = {L"\nSelecione as Listas de Material:",
                               L"\nSelecione as Listas de Material a serem removidas da seleção:"};
  ads_name ss;
  // ":$" makes the selection use the two prompts above, the first for adding and the second for
  // removing.
  if (acedSSGet(L":$", prompts, nullptr, nullptr, ss) != RTNORM) return;
  AcArray<AcDbObjectId> listas;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name en;
    AcDbObjectId id;
    if (acedSSName(ss, i, en) != RTNORM || acdbGetObjectId(id, en) != Acad::eOk) continue;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    // Other entities in the selection are dropped without a message; the user is told only when no
    // list remains.
    if (e->isKindOf(KvMaterialList::desc())) listas.append(id);
    e->close();
  }
  acedSSFree(ss);
  if (listas.length() == 0) {
    acutPrintf(L"\nNenhuma Lista de Material selecionada.");
    return;
  }
  // All lists are merged internally before Items pass between them. With three lists the pairs run
  // 0 to 1, 0 to 2, 1 to 2, so the first selected keeps its Items, and list 1 already holds those
  // it took from list 0 when it passes its own to list 2.
  for (int i = 0; i < listas.length(); ++i) AjustaListaInterna(listas[i]);
  for (int i = 0; i < listas.length(); ++i)
    for (int j = i + 1; j < listas.length(); ++j) LevaMarcasEntreListas(listas[i], listas[j]);
}
