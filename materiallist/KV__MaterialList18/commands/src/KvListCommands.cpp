// The commands with which a user builds and edits a bill of materials by hand, the handlers
// of the list's right-click items, and TRE.
#include "KV__MaterialList18/commands/src/KvListCommands.h"

#include <cwchar>
#include <string>

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "KV__MaterialList18/commands/src/KvListCommandDialogs.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "KV__MaterialList18/frame/KvMaterialListFrame.h"
#include "lisp/AdsLisp.h"
#include "mfc/afxwin.h"

namespace {

// Longest text, in characters, that corta lets into a row.
constexpr int kCampoMax = 39;

// The module's resources are current while its messages and dialogs are shown.
struct Recursos {
  // The push in the constructor and the pop in the destructor pair up on every return path.
  // Copying is deleted because a copy would pop a second time.
  Recursos() { acDocManager->pushResourceHandle(kvMaterialListInstance()); }
  ~Recursos() { acDocManager->popResourceHandle(); }
  Recursos(const Recursos&) = delete;
  Recursos& operator=(const Recursos&) = delete;
};

int mensagem(UINT id, UINT tipo) {
  Recursos recursos;
  return AfxMessageBox(id, tipo);
}

std::wstring texto(UINT id) {
  Recursos recursos;
  CString s;
  s.LoadString(id);
  return s.str();
}

// Takes back a mark already in the drawing when its command ends without a row for it. If the mark
// cannot be opened it stays, with no message.
void apaga(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return;
  e->erase();
  e->close();
}

// Makes the link from mark to list; the opposite link, from row to mark, is the id that
// linhaDaPagina puts in the row. Callers run this only once the list has its row.
void vincula(const AcDbObjectId& marca, const AcDbObjectId& lista) {
  KvMarca* m = nullptr;
  if (acdbOpenObject(m, marca, AcDb::kForWrite) != Acad::eOk) return;
  m->setListaDeMaterial(AcDbSoftPointerId(lista));
  m->close();
  AcDbObjectId id = marca;
  AddPersistentReactorToEnt(id);
}

// An id that cannot be opened counts as no list, so the pick loops treat it like a wrong entity.
bool ehLista(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool lista = e->isKindOf(KvMaterialList::desc());
  e->close();
  return lista;
}

// Tells an Enter from a missed pick after acedEntSel returns RTERROR: the callers compare the
// result with 52. The value may arrive as a short or a long, hence the choice by restype; 0 means
// the variable could not be read.
int errno_() {
  resbuf rb;
  if (acedGetVar(L"ERRNO", &rb) != RTNORM) return 0;
  return rb.restype == RTSHORT ? rb.resval.rint : static_cast<int>(rb.resval.rlong);
}

// How placing a mark ended. Only Marca comes with a mark in the drawing and a valid id; both
// callers treat the other two alike.
enum class Fim { Marca, Acabou, Enter };

// Places a piece mark: two points and a text. Enter at a point prompt asks again when
// enterRepete, else ends.
Fim colocaMarca(AcDbObjectId& id, bool enterRepete) {
  ads_point p1, p2;
  for (;;) {
    const int rc = acedGetPoint(nullptr, L"\nPonto de insercao de marca de posicao:  ", p1);
    if (rc == RTNORM) break;
    if (rc == RTCAN || !enterRepete) return rc == RTCAN ? Fim::Acabou : Fim::Enter;
  }
  // The height is dropped before the point serves as base of the next prompt, and the mark is
  // built at z 0 as well.
  p1[2] = 0.0;
  for (;;) {
    const int rc = acedGetPoint(p1, L"\nProximo ponto: ", p2);
    if (rc == RTNORM) break;
    if (rc == RTCAN || !enterRepete) return rc == RTCAN ? Fim::Acabou : Fim::Enter;
  }
  p2[2] = 0.0;
  wchar_t marca[134] = L"";
  acedInitGet(RSG_NONULL, nullptr);
  // An empty text ends the placing like a cancel. Nothing has been created by then, so there is
  // nothing to undo.
  if (acedGetString(0, L"\nTexto: ", marca, 134) != RTNORM || marca[0] == 0) return Fim::Acabou;
  AcGePoint3d a(p1[0], p1[1], 0.0), b(p2[0], p2[1], 0.0);
  auto* m = new KvMarca(a, b, marca);
  // Until append succeeds the mark belongs to this function and must be deleted; afterwards the
  // drawing owns it and it is only closed.
  if (!append(m, id)) {
    delete m;
    return Fim::Acabou;
  }
  m->close();
  return Fim::Marca;
}

// A list picked, or none for a new one; false when the user cancels.
bool escolheLista(AcDbObjectId& lista) {
  for (;;) {
    ads_name e;
    ads_point p;
    const int rc =
        acedEntSel(L"\nSelecione lista ou pressione ENTER para criar nova Lista: ", e, p);
    if (rc == RTCAN) return false;
    if (rc == RTERROR) {
      // Enter gives a null id with a true result, which callers read as "make a new list". Any
      // other error is a missed pick and asks again.
      if (errno_() == 52) {
        lista = AcDbObjectId();
        return true;
      }
      continue;
    }
    if (rc != RTNORM) continue;
    AcDbObjectId id;
    if (acdbGetObjectId(id, e) == Acad::eOk && ehLista(id)) {
      lista = id;
      return true;
    }
    mensagem(32803, MB_ICONERROR);
  }
}

// Shorter and empty texts pass unchanged; a text of 45 characters keeps its first 39.
std::wstring corta(const std::wstring& s) { return s.substr(0, kCampoMax); }

// The row the page's texts make, with the new mark's id.
Linha linhaDaPagina(const KvRowPageValues& v, const AcDbObjectId& marca) {
  // Reads the leading number and ignores the rest: "100 kg" gives 100, while an empty or
  // non-numeric text gives 0. The quantity is read alike as a whole number, so "3 pc" gives 3.
  auto real = [](const std::wstring& s) { return std::wcstod(s.c_str(), nullptr); };
  Linha row(corta(v.item).c_str(), static_cast<int>(std::wcstol(v.quantidade.c_str(), nullptr, 10)),
            corta(v.perfil).c_str(), corta(v.dimensoes).c_str(), corta(v.material).c_str(),
            real(v.comprimento), real(v.pesoUnitario), real(v.pesoTotal), real(v.areaPintura),
            corta(v.observacoes).c_str());
  AcDbSoftPointerId id(marca);
  row.AddObjId(id);
  return row;
}

// The saved layout, or the defaults when the user takes them; false when he does not.
bool layoutSalvo(ConfigListaMat& layout) {
  // The question appears only when loading fails. Start fills in the defaults only after a Yes; on
  // false the caller must drop what it has begun.
  if (layout.Load()) return true;
  if (mensagem(32804, MB_ICONQUESTION | MB_YESNO) != IDYES) return false;
  layout.Start();
  return true;
}

// Returns 1 on every path, cancel and failed open included, so the result does not tell whether
// the list changed. The list is opened for writing here only after the dialog has ended with OK.
int runEditor(const AcDbObjectId& id) {
  ListEntry content;
  if (!RunEditLista(id, content)) return 1;
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, id, AcDb::kForWrite) != Acad::eOk) return 1;
  list->setEntries(content);
  list->close();
  return 1;
}

}  // namespace

// The mark is placed first, so each later exit that leaves no row must call apaga before
// returning. Keep this when adding an exit.
void kvAddToLista() {
  AcDbObjectId marca;
  if (colocaMarca(marca, true) != Fim::Marca) return;
  AcDbObjectId lista;
  if (!escolheLista(lista)) {
    apaga(marca);
    return;
  }
  KvRowPageValues page;
  page.marca = marca;
  page.lista = lista;
  {
    KvMarca* m = nullptr;
    if (acdbOpenObject(m, marca, AcDb::kForRead) == Acad::eOk) {
      // Cut to 15 characters because the page's own buffer holds 15 and a terminator. If the mark
      // cannot be opened, the page just shows no text.
      page.textoMarca = std::wstring(m->text()).substr(0, 15);
      m->close();
    }
  }
  if (!lista.isNull()) {
    // Repeats until the list accepts the row or the user cancels. The same page record is used
    // each time, so a refused row comes back as typed.
    for (;;) {
      if (RunRowPage(page) != IDOK) {
        apaga(marca);
        return;
      }
      Linha row = linhaDaPagina(page, marca);
      KvMaterialList* list = nullptr;
      if (acdbOpenObject(list, lista, AcDb::kForWrite) != Acad::eOk) {
        apaga(marca);
        return;
      }
      const int status = list->InsertLinhaAt(row, -1);
      // Closed before the warning and the next showing of the page, so the list is not held open
      // for writing while the user decides.
      list->close();
      if (status == 0) break;
      mensagem(32834, MB_ICONWARNING);
    }
    vincula(marca, lista);
    return;
  }
  // For a new list the layout must be settled before the page opens, since the page receives it in
  // place of a list id.
  ConfigListaMat layout;
  if (!layoutSalvo(layout)) {
    apaga(marca);
    return;
  }
  page.config = layout;
  if (RunRowPage(page) != IDOK) {
    apaga(marca);
    return;
  }
  Linha row = linhaDaPagina(page, marca);
  AcGePoint3d ponto;
  std::wstring prompt = texto(32835);
  // The list object is made only after the point is given, so a cancel up to here has just the
  // mark to take back.
  if (!getWCSpoint(ponto, prompt.data())) {
    apaga(marca);
    return;
  }
  auto* nova = new KvMaterialList(ponto, layout);
  nova->InsertLinhaAt(row, -1);
  AcDbObjectId id;
  // A list that could not be appended is still owned here: it is deleted, and the mark goes with
  // it.
  if (!append(nova, id)) {
    delete nova;
    apaga(marca);
    return;
  }
  nova->close();
  vincula(marca, id);
}

// One list is picked for the whole command; then marks and their rows follow one another until a
// placing ends without a mark.
void kvAddToConjunto() {
  AcDbObjectId lista;
  for (;;) {
    ads_name e;
    ads_point p;
    const int rc = acedEntSel(L"\nSelecione lista : ", e, p);
    if (rc == RTCAN) return;
    // Enter does not mean a new list here, as it does in escolheLista: everything but a cancel
    // asks again.
    if (rc != RTNORM) continue;
    AcDbObjectId id;
    if (acdbGetObjectId(id, e) == Acad::eOk && ehLista(id)) {
      lista = id;
      break;
    }
    mensagem(32803, MB_ICONERROR);
  }
  // The page will ask for an assembly, so a list without an entry of type 1 is turned away before
  // any mark is drawn. The scan stops at the first such entry.
  bool temConjunto = false;
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, lista, AcDb::kForRead) != Acad::eOk) return;
  for (int i = 0, n = list->NumEntries(); i < n && !temConjunto; ++i)
    temConjunto = list->GetTypeOfEntry(i) == 1;
  list->close();
  if (!temConjunto) {
    mensagem(32830, MB_ICONERROR);
    return;
  }
  for (;;) {
    AcDbObjectId marca;
    // With false, Enter at a point prompt ends the command; kvAddToLista passes true and asks
    // again.
    if (colocaMarca(marca, false) != Fim::Marca) return;
    // A new record for each mark, so texts typed for one do not reappear for the next; they
    // survive only a refused row.
    KvRowPageValues page;
    page.modoConjunto = 1;
    page.marca = marca;
    page.lista = lista;
    KvMarca* m = nullptr;
    if (acdbOpenObject(m, marca, AcDb::kForRead) == Acad::eOk) {
      page.textoMarca = std::wstring(m->text()).substr(0, 15);
      m->close();
    }
    // Each break leaves only this inner loop: whether the row was added or the page cancelled, the
    // command goes on to the next mark.
    for (;;) {
      if (RunRowPage(page) != IDOK) {
        apaga(marca);
        break;
      }
      Linha row = linhaDaPagina(page, marca);
      // The call gets a copy because it takes a writable buffer; page.nomeConjunto stays as typed
      // for another showing.
      std::wstring nome = page.nomeConjunto;
      if (acdbOpenObject(list, lista, AcDb::kForWrite) != Acad::eOk) {
        apaga(marca);
        break;
      }
      const int status = list->AddLinhaAtConjunto(nome.data(), row, -1);
      list->close();
      if (status == 0) {
        vincula(marca, lista);
        break;
      }
      mensagem(32827, MB_ICONWARNING);
    }
  }
}

void kvAddConjunto() {
  // In this function texto is an object id and hides the helper of the same name, so string
  // resources cannot be loaded through it here.
  AcDbObjectId texto;
  int marker = 0;
  if (getObjectAndGsMarker(texto, marker, L"\nSelecione marca de conjunto: ") != Acad::eOk) return;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, texto, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nNão consigo abrir entidade.");
    return;
  }
  std::wstring nome;
  bool define = true;
  // The name is copied into nome while the entity is open, because it is used long after the
  // close. The MText contents are a separate buffer, freed here.
  if (auto* t = AcDbText::cast(e)) {
    nome = t->textStringConst();
  } else if (auto* mt = AcDbMText::cast(e)) {
    ACHAR* contents = mt->contents();
    nome = contents != nullptr ? contents : L"";
    delete[] contents;
  } else {
    define = false;
  }
  e->close();
  if (!define) {
    acutPrintf(L"\nEntidade selecionada não define marca de conjunto.");
    return;
  }
  AcDbObjectId lista;
  if (!escolheLista(lista)) return;
  // An assembly header is an ordinary row with only two fields filled: the count as quantity and
  // the name in the dimensions field. Four assemblies named "V1" give quantity 4 and dimensions
  // "V1".
  auto header = [&nome](int numero) {
    return Linha(L"", numero, L"", nome.c_str(), L"", 0.0, 0.0, 0.0, 0.0, L"");
  };
  if (!lista.isNull()) {
    KvMaterialList* list = nullptr;
    if (acdbOpenObject(list, lista, AcDb::kForWrite) != Acad::eOk) return;
    // The list stays open across the count prompt.
    int numero = 0;
    if (acedGetInt(L"\nNumero de conjuntos: ", &numero) == RTNORM) {
      Linha h = header(numero);
      // Only status 33 is treated as a refusal. This early return needs its own close, or the list
      // would stay open for writing.
      if (list->InsertConjuntoAt(h, -1) == 33) {
        mensagem(32810, MB_ICONERROR);
        list->close();
        return;
      }
    }
    list->close();
  } else {
    ConfigListaMat layout;
    if (!layoutSalvo(layout)) return;
    AcGePoint3d ponto;
    wchar_t prompt[] = L"\nPonto de insercao da nova lista: ";
    if (!getWCSpoint(ponto, prompt)) return;
    int numero = 0;
    // The list is created only once a count has been given, so a cancelled prompt adds no empty
    // list to the drawing.
    if (acedGetInt(L"\nNumero de conjuntos: ", &numero) == RTNORM) {
      Linha h = header(numero);
      auto* nova = new KvMaterialList(ponto, layout);
      // The new list is not in the drawing yet, so a refusal deletes it; the branch above closes
      // its list instead.
      if (nova->InsertConjuntoAt(h, -1) == 33) {
        mensagem(32810, MB_ICONERROR);
        delete nova;
        return;
      }
      AcDbObjectId id;
      if (!append(nova, id)) {
        delete nova;
        return;
      }
      nova->close();
    }
  }
  // The objects of the assembly are asked for; nothing is done with them yet.
  acutPrintf(L"\nSelecione objetos que farao parte do conjunto: ");
  AcDbObjectIdArray ids;
  AcArray<int> markers;
  getObjectsAndGsMarkers(ids, markers, 0);
}

namespace {

// Shows the mark format dialog until it ends other than through "Pick"; each pick loads the
// picked mark's format into it. The dialog's answer.
int formatoComPick(KvMarkFormat* dlg) {
  // The dialog object lives through all rounds, so values set before a pick are still there when
  // it is shown again.
  for (;;) {
    const int fim = RunMarkFormat(dlg);
    if (fim != kMarkFormatPick) return fim;
    acutPrintf(L"\nSelecione uma marca:");
    for (;;) {
      ads_name e;
      ads_point p;
      const int rc = acedEntSel(nullptr, e, p);
      // Cancelling the pick returns to the dialog with its values unchanged. A miss, or an entity
      // that does not read as a mark, asks again.
      if (rc == RTCAN) break;
      if (rc != RTNORM) continue;
      AcDbObjectId id;
      if (acdbGetObjectId(id, e) == Acad::eOk && MarkFormatReadMark(dlg, id)) break;
    }
  }
}

}  // namespace

void kvDdCfgMarca() {
  // Stays current through the picks too, and is released only after the dialog has been deleted.
  Recursos recursos;
  KvMarkFormat* dlg = NewMarkFormat(1);
  // The answer can be ignored: the dialog was made with salvar 1, so its own OK writes the format
  // file.
  formatoComPick(dlg);
  DeleteMarkFormat(dlg);
}

void kvDdCfgMarcaLoc() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  AcArray<AcDbObjectId> marcas;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    AcDbObjectId id;
    if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    // The selection may hold anything; only marks are kept, and entities that cannot be opened are
    // skipped.
    const bool marca = entity->isKindOf(KvMarca::desc());
    entity->close();
    if (marca) marcas.append(id);
  }
  // Freed on the single path out of the loop, before the test for no marks. The ids were already
  // copied, so the dialog does not need the set.
  acedSSFree(ss);
  if (marcas.length() == 0) return;
  Recursos recursos;
  KvMarkFormat* dlg = NewMarkFormat(0);
  MarkFormatReadMarks(dlg, marcas);
  // Made with salvar 0, this dialog leaves the format file alone; OK changes just the selected
  // marks, and other answers change nothing.
  if (formatoComPick(dlg) == IDOK) MarkFormatApply(dlg, marcas);
  DeleteMarkFormat(dlg);
}

void kvDdCfgLista() {
  ConfigListaMat layout;
  Recursos recursos;
  // In mode 0 the layout is only there to satisfy the signature: RunCfgListaMat passes null on and
  // the dialog loads and saves by itself.
  RunCfgListaMat(layout, 0);
}

void kvDdEditLista() {
  std::wstring prompt = L"\n" + texto(32837);
  for (;;) {
    ads_name e;
    ads_point p;
    const int rc = acedEntSel(prompt.c_str(), e, p);
    if (rc == RTCAN) return;
    // Enter ends the command quietly, while a missed pick asks again.
    if (rc == RTERROR && errno_() == 52) return;
    if (rc != RTNORM) continue;
    AcDbObjectId id;
    if (acdbGetObjectId(id, e) != Acad::eOk) continue;
    Recursos recursos;
    runEditor(id);
    return;
  }
}

int kvEditarLista(const AcDbObjectId* id, int, const AcGePoint3d&, unsigned, unsigned) {
  if (id == nullptr) return 1;
  Recursos recursos;
  return runEditor(*id);
}

int kvPropriedadesLista(const AcDbObjectId* id, int, const AcGePoint3d&, unsigned, unsigned) {
  if (id == nullptr) return 1;
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, *id, AcDb::kForRead) != Acad::eOk) return 1;
  ConfigListaMat layout;
  // The dialog edits a copy while the list is closed; the list is opened again for writing only
  // after OK. A cancel, or a failure of the second open, leaves its layout as it was.
  list->Config(layout);
  list->close();
  Recursos recursos;
  if (RunCfgListaMat(layout, 1) != IDOK) return 1;
  if (acdbOpenObject(list, *id, AcDb::kForWrite) != Acad::eOk) return 1;
  list->setConfig(layout);
  list->close();
  return 1;
}

// Ignores its arguments and builds a list with one fixed row at the origin. The row call names no
// list, so it must stand between the open and close calls.
int KvLspTre(resbuf*) {
  AcDbObjectId none;
  CCountMarca marca;
  AcGePoint3d origem(0.0, 0.0, 0.0);
  KvArxOpenLista(1, none, 1, L"VIGA ", 1, marca, origem);
  // The fields follow the order used in linhaDaPagina: quantity 1, length 100, unit weight 0,
  // total weight 1, painting area 1. In AutoCAD text %%c draws the diameter sign.
  Linha row(L"1", 1, L"%%c", L"aaa", L"ACO", 100.0, 0.0, 1.0, 1.0, L"L min");
  KvArxAddToLista(row);
  KvArxCloseLista();
  // Gives AutoLISP no value, so nothing is printed at the command line after the call.
  acedRetVoid();
  return RTNORM;
}
