/*
 * Feeds rows and their marks into a material list through one insertion session kept in a static
 * object. Opening sets the target list, the mode and the mark counter; each added row then goes in
 * loose or into a named assembly, and the first row makes the list if none was given. Rows and
 * counter texts are refused while no session is open, but a mark can be drawn without one. The
 * AutoLISP functions wrap the same calls and answer through the acedRet functions.
 */
#include "KV__MaterialList18/KvListaInterface.h"

#include <cwchar>

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "KvListaLisp.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "lisp/AdsLisp.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"

namespace {

constexpr int kSim = -1;
constexpr int kNomeMax = 127;

// Mode 0 adds loose rows, mode 1 adds to an assembly that must already exist, and mode 2 makes the
// assembly when it is missing.
struct Insercao {
  int aberta = 0;
  AcDbObjectId lista;  // null: the first row makes a new list
  int modo = 0;
  wchar_t nomeConjunto[kNomeMax + 1] = L"";
  int quantidade = 0;
  CCountMarca marca;
  AcGePoint3d ponto;
};

Insercao& estado() {
  static Insercao s;
  return s;
}

// wcsncpy writes no terminator when the name has 127 characters or more, so the last place is set
// by hand.
void copiaNome(wchar_t* to, const wchar_t* from) {
  std::wcsncpy(to, from != nullptr ? from : L"", kNomeMax);
  to[kNomeMax] = 0;
}

// The caller's buffer must hold 32 characters. The text is copied before the counter steps, so the
// caller gets the current mark and the next call the following one.
int marcaAtual(wchar_t* out, bool avanca) {
  Insercao& s = estado();
  if (!s.aberta || out == nullptr) return 0;
  std::wcsncpy(out, s.marca.GetCurrentPosition(), 31);
  out[31] = 0;
  if (avanca) ++s.marca;
  return kSim;
}

}  // namespace

int KvArxOpenLista(int novaLista, AcDbObjectId& lista, int modo, const wchar_t* nomeConjunto,
                   int quantidade, CCountMarca& marca, AcGePoint3d& ponto) {
  Insercao& s = estado();
  if (s.aberta) KvArxCloseLista();
  s.lista = novaLista ? AcDbObjectId() : lista;
  s.modo = modo;
  if (modo == 0) {
    s.quantidade = quantidade;
  } else if (modo == 1 || modo == 2) {
    copiaNome(s.nomeConjunto, nomeConjunto);
    s.quantidade = quantidade;
  }
  s.marca = marca;
  if (novaLista) s.ponto = ponto;
  s.aberta = 1;
  return 5100;
}

// Forgets the list id, so a caller who needs it must ask KvArxGetListId first. Mode, name,
// quantity and counter stay until the next opening or reinicia.
void KvArxCloseLista() {
  Insercao& s = estado();
  s.aberta = 0;
  s.lista = AcDbObjectId();
}

int KvArxGetMarca(wchar_t* out) { return marcaAtual(out, false); }
int KvArxGetNextMarca(wchar_t* out) { return marcaAtual(out, true); }

// Once appended, the mark belongs to the drawing and is only closed here. It gets its list later,
// when KvArxAddToLista takes the row that carries its id.
int KvArxAddMarca(AcGePoint3d p1, AcGePoint3d p2, const wchar_t* text, AcDbObjectId& id) {
  auto* mark = new KvMarca(p1, p2, text);
  id = AcDbObjectId();
  if (!append(mark, id)) {
    // Never in the drawing: nothing to close, and no id to hand on.
    delete mark;
    id = AcDbObjectId();
    return 0;
  }
  mark->close();
  return kSim;
}

// Returns kSim when the row was added or quietly dropped, and 0 when no session is open, the list
// can't be used or it refused the row.
int KvArxAddToLista(Linha& row) {
  Insercao& s = estado();
  if (!s.aberta) {
    acutPrintf(L"\nPrimeiro abra uma lista depois adicione linhas a ela.");
    return 0;
  }
  ConfigListaMat layout;
  layout.Load();
  if (s.lista.isNull()) {
    auto* nova = new KvMaterialList(s.ponto, layout);
    AcDbObjectId id;
    if (!append(nova, id)) {
      delete nova;
      acutPrintf(L"\nNão consigo manipular a lista.");
      return 0;
    }
    // Closed so that it can be opened for write below like a list that already existed; the id
    // kept in the session sends later rows there too.
    nova->close();
    s.lista = id;
    AddPersistentReactorToEnt(id);
  }
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, s.lista, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nNão consigo manipular a lista.");
    return 0;
  }
  if (s.modo == 1) {
    // Rows for an assembly the list lacks are dropped quietly, as callers expect.
    Conjunto alvo;
    if (list->GetConjuntoOnEntry(alvo, s.nomeConjunto) == 3) {
      list->close();
      return kSim;
    }
  }
  // A row quantity of 2 in a session of 3 becomes 6, in the caller's own row. Mode 2 leaves the
  // row alone, as its quantity goes to the assembly header.
  if ((s.modo == 0 || s.modo == 1) && row.Quantidade() * s.quantidade > 0)
    row.SetQuantidade(row.Quantidade() * s.quantidade);
  int status = 1;
  if (s.modo == 0) {
    status = list->InsertLinhaAt(row, -1);
  } else if (s.modo == 1) {
    status = list->AddLinhaAtConjunto(s.nomeConjunto, row, -1);
  } else if (s.modo == 2) {
    Conjunto existente;
    if (list->GetConjuntoOnEntry(existente, s.nomeConjunto) == 3) {
      Linha header(L"", s.quantidade, L"", s.nomeConjunto, L"", 0.0, 0.0, 0.0, 0.0, L"");
      list->InsertConjuntoAt(header, -1);
    }
    status = list->AddLinhaAtConjunto(s.nomeConjunto, row, -1);
  }
  list->close();
  // A row the list refused has no place for its marks: they stay free for the caller.
  if (status != 0) return 0;
  for (int i = 0; i < row.marcas().length(); ++i) {
    const AcDbObjectId markId = row.marcas()[i];
    KvMarca* mark = nullptr;
    if (acdbOpenObject(mark, markId, AcDb::kForWrite) != Acad::eOk) continue;
    mark->setListaDeMaterial(AcDbSoftPointerId(s.lista));
    mark->close();
    AddPersistentReactorToEnt(markId);
  }
  return kSim;
}

// Null before the first row of a new list and again after closing.
void KvArxGetListId(AcDbObjectId& id) { id = estado().lista; }

// ---- AutoLISP -----------------------------------------------------------------------------

namespace {

// Everything but the insertion point back to a fresh start.
void reinicia() {
  Insercao& s = estado();
  KvArxCloseLista();
  CCountMarca fresh;
  s.marca = fresh;
  s.nomeConjunto[0] = 0;
  s.quantidade = 0;
  s.modo = 0;
}

int retornaMarca(bool avanca) {
  wchar_t out[32];
  if (marcaAtual(out, avanca) != kSim)
    acedRetNil();
  else
    acedRetStr(out);
  return RTNORM;
}

}  // namespace

int KvLspCloseLista(resbuf*) {
  reinicia();
  acedRetVoid();
  return RTNORM;
}

int KvLspGetMarca(resbuf*) { return retornaMarca(false); }
int KvLspGetNextMarca(resbuf*) { return retornaMarca(true); }

namespace {

// A 2D point gets a z of 0; a null buffer or another type is refused.
bool ponto(const resbuf* rb, AcGePoint3d& out) {
  if (rb == nullptr || (rb->restype != RTPOINT && rb->restype != RT3DPOINT)) return false;
  out.set(rb->resval.rpoint[0], rb->resval.rpoint[1],
          rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
  return true;
}

int invalido(int n) {
  acutPrintf(L"\nParametro [%d] invalido.", n);
  acedRetNil();
  return RTERROR;
}

}  // namespace

// Nil is set first and stands unless the mark's entity name replaces it at the end. Bad arguments
// return RTERROR; a mark that couldn't be added returns RTNORM with nil.
int KvLspAddMarca(resbuf* args) {
  acedRetNil();
  if (args == nullptr) return RTERROR;
  AcGePoint3d p1, p2;
  if (!ponto(args, p1)) return invalido(1);
  // Null when the argument is missing; ponto refuses that before a2 is followed further.
  const resbuf* a2 = args->rbnext;
  if (!ponto(a2, p2)) return invalido(2);
  const resbuf* a3 = a2->rbnext;
  // The mark's text has room for 15 characters.
  if (a3 == nullptr || a3->restype != RTSTR || a3->resval.rstring == nullptr ||
      std::wcslen(a3->resval.rstring) > 15)
    return invalido(3);
  AcDbObjectId id;
  if (KvArxAddMarca(p1, p2, a3->resval.rstring, id) != kSim) return RTNORM;
  ads_name name;
  if (acdbGetAdsName(name, id) == Acad::eOk) acedRetName(name, RTENAME);
  return RTNORM;
}
