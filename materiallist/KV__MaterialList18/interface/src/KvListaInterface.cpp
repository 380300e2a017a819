/*
 * Keeps one insertion session that says where new rows go and which piece mark comes next. The
 * dialog only gathers the choices; an open call stores them, in C++ or AutoLISP form, and both
 * forms work on the same session. Rows from either side end in adicionaLinha, which creates the
 * list when the first row needs it, places the row and ties its marks to the list. Rows and marks
 * are refused until a session is open, and closing it forgets the list but leaves the drawing as
 * it is.
 */
#include "KV__MaterialList18/KvListaInterface.h"

#include <algorithm>
#include <cwchar>

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "KV__MaterialList18/interface/src/CDefineInsercao.h"
#include "KV__MaterialList18/interface/src/KvListaLisp.h"
#include "KV__MaterialList18/frame/KvMaterialListFrame.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "lisp/AdsLisp.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"

namespace {

// The answer for success is -1 and for failure 0, so test against kSim and never for a positive
// number. KvArxOpenLista differs and answers 5100.
constexpr int kSim = -1;
constexpr int kNomeMax = 127;

struct Insercao {
  // Set last by both open calls, once the other choices are stored; rows and marks are refused
  // while it is 0.
  int aberta = 0;
  AcDbObjectId lista;  // null: the first row makes a new list
  // 0 adds plain rows, 1 adds to an assembly that must exist, 2 makes the assembly when the list
  // lacks it.
  int modo = 0;
  wchar_t nomeConjunto[kNomeMax + 1] = L"";
  // Multiplies the rows of C++ callers in modes 0 and 1; in mode 2 it becomes the quantity of a
  // newly made assembly.
  int quantidade = 0;
  CCountMarca marca;
  // Read only when the first row creates a list, so it may hold an old point when the list already
  // exists.
  AcGePoint3d ponto;
};

// Built at the first call and shared by all callers: opening from AutoLISP ends a session opened
// from C++, and the other way round.
Insercao& estado() {
  static Insercao s;
  return s;
}

// The name and its terminator only: the callers' buffers may be shorter than the limit when the
// name is (wcsncpy would fill the whole limit with zeros past a short name).
void copiaNome(wchar_t* to, const wchar_t* from) {
  if (from == nullptr) from = L"";
  // A longer name is cut to 127 characters, so the target needs at most 128.
  const std::size_t n = std::min<std::size_t>(std::wcslen(from), kNomeMax);
  std::wmemcpy(to, from, n);
  to[n] = 0;
}

// Needs room for 32 characters in out. The text is copied before the counter moves, so the
// advancing form hands out the current mark: at "c" it answers "c" and leaves the session at "d".
// With no open session out is not touched.
int marcaAtual(wchar_t* out, bool avanca) {
  Insercao& s = estado();
  if (!s.aberta || out == nullptr) return 0;
  std::wcsncpy(out, s.marca.GetCurrentPosition(), 31);
  out[31] = 0;
  if (avanca) ++s.marca;
  return kSim;
}

}  // namespace

namespace {

// The module's resources are current while its dialog is shown.
struct RecursosDoModulo {
  RecursosDoModulo() { acDocManager->pushResourceHandle(kvMaterialListInstance()); }
  ~RecursosDoModulo() { acDocManager->popResourceHandle(); }
  // A copy would pop the resource handle a second time.
  RecursosDoModulo(const RecursosDoModulo&) = delete;
  RecursosDoModulo& operator=(const RecursosDoModulo&) = delete;
};

// The dialog, preset; true after OK.
bool kvConnectLista(CDefineInsercao& dlg, int quantidade, const wchar_t* nome) {
  // Must outlive DoModal, which finds the dialog template through the current resource handle; the
  // destructor restores the former one on return.
  RecursosDoModulo recursos;
  dlg.PresetQuantidade(quantidade);
  if (nome != nullptr) dlg.PresetNomeConjunto(nome);
  return dlg.DoModal() == IDOK;
}

}  // namespace

// The quantity and name go in as presets and come back as the user's choices. Cancelling answers 0
// and leaves every argument as it was. The name buffer needs 128 characters.
int KvArxConnectLista(int& novaLista, AcDbObjectId& lista, int& modo, wchar_t* nomeConjunto,
                      CCountMarca& marca, int& quantidade) {
  CDefineInsercao dlg;
  if (!kvConnectLista(dlg, quantidade, nomeConjunto)) return 0;
  novaLista = dlg.m_novaLista ? 1 : 0;
  lista = AcDbObjectId();
  // For a new list the id stays null, which adicionaLinha later takes as the order to create one.
  if (!novaLista) acdbGetObjectId(lista, dlg.m_lista);
  modo = dlg.m_modo;
  // The dialog holds no longer name than the callers' buffers take.
  if (!dlg.m_nomeConjunto.IsEmpty() && nomeConjunto != nullptr)
    copiaNome(nomeConjunto, dlg.m_nomeConjunto);
  marca = dlg.m_marca;
  quantidade = dlg.m_quantidade;
  return kSim;
}

// Presets a quantity of 1 and drops the one chosen in the dialog.
int KvArxConnectLista(int& novaLista, AcDbObjectId& lista, int& modo, wchar_t* nomeConjunto,
                      CCountMarca& marca) {
  int quantidade = 1;
  return KvArxConnectLista(novaLista, lista, modo, nomeConjunto, marca, quantidade);
}

// The unsigned argument is ignored; the result is that of the form without it.
int KvArxConnectLista(int& novaLista, AcDbObjectId& lista, int& modo, wchar_t* nomeConjunto,
                      unsigned int, CCountMarca& marca, int& quantidade) {
  return KvArxConnectLista(novaLista, lista, modo, nomeConjunto, marca, quantidade);
}

// Stores the choices without touching the drawing. An open session is closed first, and a list id
// given along with novaLista is ignored.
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
  // The session takes over count and kind in a counter of its own, so the caller's does not
  // advance with KvArxGetNextMarca.
  s.marca = marca;
  if (novaLista) s.ponto = ponto;
  s.aberta = 1;
  return 5100;
}

// Name, counter and point stay behind; reinicia clears the first two. A caller who wants the id of
// a newly made list must ask KvArxGetListId before this.
void KvArxCloseLista() {
  Insercao& s = estado();
  s.aberta = 0;
  s.lista = AcDbObjectId();
}

int KvArxGetMarca(wchar_t* out) { return marcaAtual(out, false); }
int KvArxGetNextMarca(wchar_t* out) { return marcaAtual(out, true); }

int KvArxAddMarca(AcGePoint3d p1, AcGePoint3d p2, const wchar_t* text, AcDbObjectId& id) {
  auto* mark = new KvMarca(p1, p2, text);
  id = AcDbObjectId();
  if (!append(mark, id)) {
    // Never in the drawing: nothing to close, and no id to hand on.
    delete mark;
    id = AcDbObjectId();
    return 0;
  }
  // The drawing owns the mark now. It has to be closed, or adicionaLinha could not open it for
  // writing to link it to the list.
  mark->close();
  return kSim;
}

namespace {

// Opens the target list, places the row by mode and links its marks. With multiplica the caller's
// row itself is changed, so its quantity must be set again before the same object is used for
// another row.
int adicionaLinha(Linha& row, bool multiplica) {
  Insercao& s = estado();
  if (!s.aberta) {
    acutPrintf(L"\nPrimeiro abra uma lista depois adicione linhas a ela.");
    return 0;
  }
  // Creation waits for the first row, so a session that adds none leaves no empty list in the
  // drawing. The id is then kept, and later rows go to the same list.
  if (s.lista.isNull()) {
    ConfigListaMat layout;
    layout.Load();
    auto* nova = new KvMaterialList(s.ponto, layout);
    AcDbObjectId id;
    if (!append(nova, id)) {
      delete nova;
      acutPrintf(L"\nNão consigo manipular a lista.");
      return 0;
    }
    // Closed here because the common path below opens it again for writing.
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
    // An answer of 3 is taken as "no such assembly". The row's marks stay unlinked in this case,
    // although the caller gets success.
    if (list->GetConjuntoOnEntry(alvo, s.nomeConjunto) == 3) {
      list->close();
      return kSim;
    }
  }
  // A row of 2 in a session of 3 becomes 6. A product of zero or less is not applied: with a
  // session quantity of 0 the row keeps its 2. Mode 2 is left out because there the quantity
  // belongs to the assembly header.
  if (multiplica && (s.modo == 0 || s.modo == 1) && row.Quantidade() * s.quantidade > 0)
    row.SetQuantidade(row.Quantidade() * s.quantidade);
  // Starts as a refusal, so a mode other than 0, 1 or 2 adds nothing and answers 0.
  int status = 1;
  if (s.modo == 0) {
    status = list->InsertLinhaAt(row, -1);
  } else if (s.modo == 1) {
    status = list->AddLinhaAtConjunto(s.nomeConjunto, row, -1);
  } else if (s.modo == 2) {
    Conjunto existente;
    // Only the first row under a name makes the header; later rows find the assembly and join it.
    if (list->GetConjuntoOnEntry(existente, s.nomeConjunto) == 3) {
      Linha header(L"", s.quantidade, L"", s.nomeConjunto, L"", 0.0, 0.0, 0.0, 0.0, L"");
      list->InsertConjuntoAt(header, -1);
    }
    status = list->AddLinhaAtConjunto(s.nomeConjunto, row, -1);
  }
  // Closed before the status is looked at, so a refused row does not leave the list open.
  list->close();
  // A row the list refused has no place for its marks: they stay free for the caller.
  if (status != 0) return 0;
  for (int i = 0; i < row.marcas().length(); ++i) {
    const AcDbObjectId markId = row.marcas()[i];
    KvMarca* mark = nullptr;
    // A mark that cannot be opened, such as an erased one, is passed over; the row is already in
    // the list and still counts as added.
    if (acdbOpenObject(mark, markId, AcDb::kForWrite) != Acad::eOk) continue;
    mark->setListaDeMaterial(AcDbSoftPointerId(s.lista));
    mark->close();
    AddPersistentReactorToEnt(markId);
  }
  return kSim;
}

}  // namespace

int KvArxAddToLista(Linha& row) { return adicionaLinha(row, true); }

// Null for a new list until its first row is added, and null again after closing.
void KvArxGetListId(AcDbObjectId& id) { id = estado().lista; }

// ---- AutoLISP -----------------------------------------------------------------------------

namespace {

// Everything but the insertion point back to a fresh start.
void reinicia() {
  Insercao& s = estado();
  KvArxCloseLista();
  // A named object is needed because the counter's assignment takes a non-const reference, which a
  // temporary cannot bind to.
  CCountMarca fresh;
  s.marca = fresh;
  s.nomeConjunto[0] = 0;
  s.quantidade = 0;
  s.modo = 0;
}

// The 32 characters match what marcaAtual fills; without an open session the answer is nil.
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

// A 2D point gets a Z of 0. A null node answers false, so callers can pass the next argument
// without testing that it exists.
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

// Nil is set first, so each early return already has its answer; only a mark that reached the
// drawing replaces it with an entity name.
int KvLspAddMarca(resbuf* args) {
  acedRetNil();
  if (args == nullptr) return RTERROR;
  AcGePoint3d p1, p2;
  if (!ponto(args, p1)) return invalido(1);
  const resbuf* a2 = args->rbnext;
  if (!ponto(a2, p2)) return invalido(2);
  // The node a2 is known to exist here, since ponto refuses null.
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

// Both arguments are optional, and one of another type is ignored: the quantity then starts at 1
// and no name is preset. Cancelling answers nil.
int KvLspConnectLista(resbuf* args) {
  acedRetNil();
  int quantidade = 1;
  const wchar_t* nome = nullptr;
  if (args != nullptr && args->restype == RTSHORT) quantidade = args->resval.rint;
  const resbuf* a2 = args != nullptr ? args->rbnext : nullptr;
  if (a2 != nullptr && a2->restype == RTSTR) nome = a2->resval.rstring;
  CDefineInsercao dlg;
  if (!kvConnectLista(dlg, quantidade, nome)) return RTNORM;
  // Always seven elements, nil where a choice does not apply.
  resbuf* lista = acutBuildList(RTLB, dlg.m_novaLista ? RTT : RTNIL, 0);
  // The chain already holds the opening RTLB and the new-list flag, so appending starts after the
  // second node.
  resbuf* tail = lista->rbnext;
  // Takes single nodes only: tail moves to rb itself, and anything chained behind rb would be cut
  // off by the next call.
  auto junta = [&tail](resbuf* rb) {
    tail->rbnext = rb;
    tail = rb;
  };
  if (dlg.m_novaLista) {
    junta(acutNewRb(RTNIL));
  } else {
    resbuf* nomeLista = acutNewRb(RTENAME);
    nomeLista->resval.rlname[0] = dlg.m_lista[0];
    nomeLista->resval.rlname[1] = dlg.m_lista[1];
    junta(nomeLista);
  }
  resbuf* modo = acutNewRb(RTSHORT);
  modo->resval.rint = static_cast<short>(dlg.m_modo);
  junta(modo);
  junta(dlg.m_modo == 0 ? acutNewRb(RTNIL)
                        : acutBuildList(RTSTR, dlg.m_nomeConjunto.GetString(), 0));
  junta(acutBuildList(RTSTR, dlg.m_marcaInicial.GetString(), 0));
  junta(acutNewRb(dlg.m_alfanumerica == 0 ? RTT : RTNIL));
  if (dlg.m_modo == 1) {
    junta(acutNewRb(RTNIL));
  } else {
    resbuf* q = acutNewRb(RTSHORT);
    q->resval.rint = static_cast<short>(dlg.m_quantidade);
    junta(q);
  }
  junta(acutNewRb(RTLE));
  acedRetList(lista);
  // AutoLISP has its own copy of the result by now, so the chain built here must be released.
  acutRelRb(lista);
  return RTNORM;
}

// The node at args is not read. After it come the seven values in the order KvLspConnectLista
// returns them, then the point when the list is new. Values are stored as they are checked, but
// the session opens only at the end, so after a bad argument rows and marks are still refused.
int KvLspOpenLista(resbuf* args) {
  acedRetNil();
  if (args == nullptr) return RTERROR;
  Insercao& s = estado();
  // An open list is given up, whatever the arguments prove to be.
  if (s.aberta) reinicia();
  const resbuf* a2 = args->rbnext;
  if (a2 == nullptr || (a2->restype != RTT && a2->restype != RTNIL)) return RTERROR;
  const bool nova = a2->restype == RTT;
  const resbuf* a3 = a2->rbnext;
  // Error numbers count the new-list flag as 1, the list as 2 and the mode as 3. A missing list or
  // mode is reported with the number before its own.
  if (a3 == nullptr) return invalido(1);
  if (nova) {
    s.lista = AcDbObjectId();
  } else {
    AcDbObjectId id;
    if (a3->restype != RTENAME || acdbGetObjectId(id, a3->resval.rlname) != Acad::eOk)
      return invalido(2);
    s.lista = id;
  }
  const resbuf* a4 = a3->rbnext;
  if (a4 == nullptr) return invalido(2);
  if (a4->restype != RTSHORT) return invalido(3);
  const int modo = a4->resval.rint;
  const resbuf* a5 = a4->rbnext;
  if (a5 == nullptr || modo < 0 || modo > 2) return invalido(4);
  s.modo = modo;
  // In mode 0 the name may be of any type, which admits the nil that KvLspConnectLista gives
  // there.
  if (modo != 0) {
    // The assembly name has room for 127 characters.
    if (a5->restype != RTSTR || a5->resval.rstring == nullptr ||
        std::wcslen(a5->resval.rstring) > kNomeMax)
      return invalido(4);
    copiaNome(s.nomeConjunto, a5->resval.rstring);
  }
  const resbuf* a6 = a5->rbnext;
  // The start mark has room for 15 characters.
  if (a6 == nullptr || a6->restype != RTSTR || a6->resval.rstring == nullptr ||
      std::wcslen(a6->resval.rstring) > 15)
    return invalido(5);
  const resbuf* a7 = a6->rbnext;
  if (a7 == nullptr || (a7->restype != RTT && a7->restype != RTNIL)) return invalido(6);
  // A writable copy, because the counter's text form of SetStartCount takes a non-const pointer.
  wchar_t inicio[16];
  std::wcsncpy(inicio, a6->resval.rstring, 15);
  inicio[15] = 0;
  if (a7->restype == RTNIL) {
    s.marca.SetNumeric();
    // Reads the leading digits, so "12B" starts at 12. Text without a leading positive number
    // leaves the count unchanged.
    const int n = static_cast<int>(std::wcstol(inicio, nullptr, 10));
    if (n > 0) s.marca.SetStartCount(n);
  } else {
    s.marca.SetAlfanumeric();
    s.marca.SetStartCount(inicio);
  }
  const resbuf* a8 = a7->rbnext;
  if (a8 == nullptr || (a8->restype != RTSHORT && a8->restype != RTNIL)) return invalido(7);
  // Nil keeps the quantity already in the session.
  if (a8->restype == RTSHORT) s.quantidade = a8->resval.rint;
  if (nova) {
    AcGePoint3d p;
    if (!ponto(a8->rbnext, p)) return invalido(8);
    s.ponto = p;
  }
  s.aberta = 1;
  acedRetT();
  return RTNORM;
}

// Takes ten row values and then the marks. The quantity is used as given, without the session's
// multiplier.
int KvLspAddToLista(resbuf* args) {
  acedRetNil();
  if (!estado().aberta) {
    acutPrintf(L"\nPrimeiro abra uma lista depois adicione linhas a ela.");
    return RTERROR;
  }
  if (args == nullptr) return RTERROR;
  // Each argument's kind, in order, and the number its error names.
  struct Campo {
    int tipo;
    int numero;
  };
  // Types must match exactly: a length of 100 is refused where 100.0 is accepted. Total weight and
  // paint area share number 8, which makes the observations 9 and the marks 10.
  const Campo campos[] = {{RTSTR, 1},  {RTSHORT, 2}, {RTSTR, 3},  {RTSTR, 4},  {RTSTR, 5},
                          {RTREAL, 6}, {RTREAL, 7},  {RTREAL, 8}, {RTREAL, 8}, {RTSTR, 9}};
  const resbuf* a[10] = {};
  const resbuf* rb = args;
  for (int i = 0; i < 10; ++i, rb = rb->rbnext) {
    if (rb == nullptr || rb->restype != campos[i].tipo ||
        (rb->restype == RTSTR && rb->resval.rstring == nullptr))
      return invalido(campos[i].numero);
    a[i] = rb;
  }
  // After the loop rb stands on the eleventh argument. It must be present, but a value that is
  // neither an entity nor a selection set, such as nil, gives a row without marks.
  if (rb == nullptr) return invalido(10);
  Linha row;
  row.SetItem(a[0]->resval.rstring);
  row.SetQuantidade(a[1]->resval.rint);
  row.SetPerfil(a[2]->resval.rstring);
  row.SetDimensoes(a[3]->resval.rstring);
  row.SetMaterial(a[4]->resval.rstring);
  row.SetComprimento(a[5]->resval.rreal);
  row.SetPesoUnitario(a[6]->resval.rreal);
  row.SetPesoTotal(a[7]->resval.rreal);
  row.SetAreaPintura(a[8]->resval.rreal);
  row.SetObservacoes(a[9]->resval.rstring);
  if (rb->restype == RTENAME) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) {
      AcDbSoftPointerId marca(id);
      row.AddObjId(marca);
    }
  } else if (rb->restype == RTPICKS) {
    Adesk::Int32 n = 0;
    acedSSLength(rb->resval.rlname, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      // Members that no longer resolve to an object are left out without failing the row.
      if (acedSSName(rb->resval.rlname, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk)
        continue;
      AcDbSoftPointerId marca(id);
      row.AddObjId(marca);
    }
  }
  // A row the list would not take answers nil, its marks left free.
  if (adicionaLinha(row, false) != kSim) return RTNORM;
  acedRetVoid();
  return RTNORM;
}
