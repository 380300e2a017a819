// The bar record and the records of a bar's dependent entities, written through the entity
// lists and read back item by item, never past the end of the data.
#include "zovozad18/barra/KvXDataBarra.h"

#include <cwchar>

#include "KV_MorIX/KvPerfilTipo.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvObjects18/drawing/KvBarraXData.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace XD = KvBarraXData;

tagKV_GBARRA BarraCorrente = {};
// Set by detectaFaceReferencia while a member in a side view is read: 1 or -1 for the face that
// lies on the axis line, 0 when neither does. Reading a member in another view leaves the earlier
// value in place.
int FaceInsercao = 0;
int TravejarBarras = 0;

namespace {

// Sixteen hexadecimal digits, enough for a 64-bit handle, plus the terminator. Buffers handed to
// the handle functions below must have at least this room.
constexpr int kHandleSize = 17;

// Extended data can only be attached under a name present in the database's registered application
// table, so the writers call this first and give up on false. A name already there counts as
// success, which makes repeated calls harmless.
bool registraAplicacao(const wchar_t* app) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
  const bool has = table->has(app);
  // The table is closed before acdbRegApp runs, because that call has to add a record to the same
  // table.
  table->close();
  return has || acdbRegApp(app) == RTNORM;
}

// Returns a list that the caller owns and must release with acutRelRb. Null covers three cases
// alike: the name does not resolve, the entity does not open, or it has no data for the
// application.
resbuf* xdataOf(const ads_name ent, const wchar_t* app) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return nullptr;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  resbuf* rb = e->xData(app);
  e->close();
  return rb;
}

// The list is released before the return, and the pointer is then just compared with null, not
// followed.
bool temXData(const ads_name ent, const wchar_t* app) {
  resbuf* rb = xdataOf(ent, app);
  acutRelRb(rb);
  return rb != nullptr;
}

// Writes through the opened entity instead of the entity list. The caller keeps ownership of data
// and releases it afterwards; a failed open is silent.
void setXDataDe(const ads_name ent, const resbuf* data) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return;
  e->setXData(data);
  e->close();
}

// Decides between the two storage forms in the functions below: a KvObject answers from its own
// members, while plain entities depend on extended data. An entity that cannot be opened counts as
// plain.
bool isKvObject(const ads_name ent) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool member = e->isKindOf(KvObject::desc());
  e->close();
  return member;
}

// Appends the -3 part to the entity's own list (without its extended data) and modifies the
// entity with it: the data of that application is replaced, the others stay.
void acrescentaXData(const ads_name ent, resbuf* xdata) {
  // This function takes ownership of xdata. Once linked to the tail it is released together with
  // the entity's list, and when there is no list it is released alone, so callers must not free
  // it.
  resbuf* list = acdbEntGet(ent);
  if (list == nullptr) {
    acutRelRb(xdata);
    return;
  }
  resbuf* tail = list;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  tail->rbnext = xdata;
  acdbEntMod(list);
  acutRelRb(list);
}

// The bar-handle application on a dependent entity, once.
void marcaHandle(const ads_name ent, const wchar_t* handle) {
  // The handle text itself serves as the application name, so an entity marked for bar 2A7 carries
  // an application called 2A7. That is what lets selecionaCom and ApagaBarra find a bar's
  // dependents by filter alone. An existing mark is left as it is.
  if (temXData(ent, handle)) return;
  if (!registraAplicacao(handle)) return;
  resbuf* rb = acutBuildList(1001, handle, 1002, XD::kAbre, 1000, handle, 1002, XD::kFecha, 0);
  setXDataDe(ent, rb);
  acutRelRb(rb);
}

// Leaves two marks on the entity: its role, under app with the handle as a 1000 string, and the
// bar it belongs to, under the handle's own application. selecionaCom filters on both names, so a
// dependent with just one of them would not be found.
void marcaDependente(const ads_name ent, const wchar_t* app, const wchar_t* handle) {
  if (!registraAplicacao(app)) return;
  acrescentaXData(ent,
                  acutBuildList(-3, 1001, app, 1002, XD::kAbre, 1000, handle, 1002, XD::kFecha, 0));
  marcaHandle(ent, handle);
}

bool isGrupo(const resbuf* rb, int code) { return rb != nullptr && rb->restype == code; }

// Braces in extended data are 1002 strings, so both the group code and the text have to match.
bool isChave(const resbuf* rb, const wchar_t* text) {
  return isGrupo(rb, 1002) && rb->resval.rstring != nullptr &&
         std::wcscmp(rb->resval.rstring, text) == 0;
}

// A KV_BARRA chain read into the record: the three shorts, seven reals (or the elevation
// module's five: D0 to D3 and D6), an optional 1000 handle and the closing brace. False, with
// the record untouched, when the chain does not have that form.
bool leRegistro(const resbuf* rb, tagKV_GBARRA& barra, std::wstring& handle) {
  // Skips forward to the 1001 item that names the bar application, so data of another application
  // ahead of it does no harm.
  while (rb != nullptr && !(rb->restype == 1001 && rb->resval.rstring != nullptr &&
                            std::wcscmp(rb->resval.rstring, XD::kBarra) == 0))
    rb = rb->rbnext;
  if (rb == nullptr) return false;
  rb = rb->rbnext;
  if (!isChave(rb, XD::kAbre)) return false;
  rb = rb->rbnext;
  // Values are gathered in locals and copied to the record after the closing brace has been seen;
  // this is what keeps the record untouched on a malformed chain.
  int curtos[3];
  for (int& c : curtos) {
    if (!isGrupo(rb, 1070)) return false;
    c = rb->resval.rint;
    rb = rb->rbnext;
  }
  double reais[XD::kBarraDimensoes] = {};
  int n = 0;
  // Stops at the first item that is not a real, or after the full count. A surplus real is then
  // neither a handle nor the closing brace, so the chain is refused.
  for (; n < XD::kBarraDimensoes && isGrupo(rb, 1040); ++n, rb = rb->rbnext)
    reais[n] = rb->resval.rreal;
  if (n != XD::kBarraDimensoes && n != 5) return false;
  std::wstring h;
  if (isGrupo(rb, 1000)) {
    if (rb->resval.rstring != nullptr) h = rb->resval.rstring;
    rb = rb->rbnext;
  }
  if (!isChave(rb, XD::kFecha)) return false;

  barra.tipoPerfil = curtos[0];
  barra.tipoBarra = static_cast<KvObject::TipoBarra>(curtos[1]);
  barra.posicao = curtos[2];
  for (double& d : barra.dim) d = 0.0;
  if (n == XD::kBarraDimensoes) {
    for (int i = 0; i < n; ++i) barra.dim[i] = reais[i];
  } else {
    // In the short form the fifth real belongs in dim[6]. Reals 100, 50, 3, 15 and 8.2 give dim[0]
    // to dim[3] = 100, 50, 3, 15 and dim[6] = 8.2, with dim[4] and dim[5] left at zero.
    for (int i = 0; i < 4; ++i) barra.dim[i] = reais[i];
    barra.dim[6] = reais[4];
  }
  handle = h;
  return true;
}

// The start and end of the LINE of that name, at z = 0; false when it is no LINE.
bool pontosDaLinha(const ads_name ent, tagKV_GBARRA& barra) {
  // The points are assigned after the line has opened, so on false the record keeps the points it
  // had.
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
  barra.startPoint = line->startPoint();
  barra.endPoint = line->endPoint();
  line->close();
  barra.startPoint.z = 0.0;
  barra.endPoint.z = 0.0;
  return true;
}

// Searches the whole drawing for entities that carry both applications. On success the caller owns
// the selection set and must free it; otherwise the set is zeroed, which apagaSelecao recognises
// as nothing to do.
int selecionaCom(const wchar_t* app, const wchar_t* handle, ads_name ss) {
  resbuf* filtro = acutBuildList(-3, 1001, app, 1001, handle, 0);
  const int rc = acedSSGet(L"X", nullptr, nullptr, filtro, ss);
  acutRelRb(filtro);
  if (rc != RTNORM) ss[0] = ss[1] = 0;
  return rc;
}

// Erases the entities and frees the set, so ss must not be used afterwards. An empty set skips the
// ERASE command but is still freed.
void apagaSelecao(ads_name ss) {
  Adesk::Int32 total = 0;
  if (ss[0] == 0 && ss[1] == 0) return;
  if (acedSSLength(ss, &total) == RTNORM && total > 0)
    acedCommand(RTSTR, L"_.ERASE", RTPICKS, ss, RTSTR, L"", 0);
  acedSSFree(ss);
}

}  // namespace

// The items are written in the order leRegistro expects: three shorts, then seven reals inside
// braces. A change to one side needs the same change to the other. No 1000 handle is written, so a
// record read back from here takes its points from the entity itself.
void SetXDataBarra(ads_name ent, const tagKV_GBARRA& barra) {
  if (!registraAplicacao(XD::kBarra)) return;
  acrescentaXData(
      ent, acutBuildList(
               -3, 1001, XD::kBarra, 1002, XD::kAbre, 1070, static_cast<int>(barra.tipoPerfil),
               1070, static_cast<int>(barra.tipoBarra), 1070, static_cast<int>(barra.posicao), 1040,
               barra.dim[0], 1040, barra.dim[1], 1040, barra.dim[2], 1040, barra.dim[3], 1040,
               barra.dim[4], 1040, barra.dim[5], 1040, barra.dim[6], 1002, XD::kFecha, 0));
}

void SetXDataBarra(AcDbObjectId id, const tagKV_GBARRA& barra) {
  ads_name ent;
  if (acdbGetAdsName(ent, id) == Acad::eOk) SetXDataBarra(ent, barra);
}

// Returns 1 when a bar record was found and 0 when not. For a plain entity without a readable
// record, the points are still filled if it is a LINE, so a caller can use the geometry even on 0.
int GetXDataBarra(ads_name ent, tagKV_GBARRA& barra) {
  for (double& d : barra.dim) d = 0.0;
  ResetEntityData(barra.entityData);
  if (isKvObject(ent)) {
    AcDbObjectId id;
    acdbGetObjectId(id, ent);
    return GetXDataEntKvObject(id, &barra);
  }

  resbuf* xd = xdataOf(ent, XD::kBarra);
  if (xd == nullptr) {
    pontosDaLinha(ent, barra);
    return 0;
  }
  std::wstring handle;
  const bool lido = leRegistro(xd, barra, handle);
  acutRelRb(xd);
  if (!lido) {
    pontosDaLinha(ent, barra);
    return 0;
  }
  // A record with a handle refers to another entity for its geometry; without one, the entity's
  // own points are used. If the handle no longer resolves, the answer is still 1 but the points
  // are not updated.
  ads_name geometria = {ent[0], ent[1]};
  if (!handle.empty() && acdbHandEnt(handle.c_str(), geometria) != RTNORM) return 1;
  pontosDaLinha(geometria, barra);
  return 1;
}

void SetXDataFechaBarra(ads_name ent, const wchar_t* handle) {
  marcaDependente(ent, XD::kFechaBarra, handle);
}

void SetXDataEixoFuros(ads_name ent, const wchar_t* handle) {
  marcaDependente(ent, XD::kEixoFuros, handle);
}

// The handle comes first and the eleven shorts follow in the order GetFuracaoBarra reads them back
// by position, so both lists must change together.
void SetXDataFurosBarra(ads_name ent, const wchar_t* handle, const CfgBarraParafusada& f) {
  if (!registraAplicacao(XD::kFurosBarra)) return;
  acrescentaXData(
      ent, acutBuildList(-3, 1001, XD::kFurosBarra, 1002, XD::kAbre, 1000, handle, 1070,
                         f.RB_1Linha, 1070, f.RB_2Linhas, 1070, f.NumParafusos, 1070,
                         f.DiamParafuso, 1070, f.FolgaParafuso, 1070, f.EdtA, 1070, f.EdtB, 1070,
                         f.EdtC, 1070, f.EdtF1, 1070, f.EdtF2, 1070, f.EdtF3, 1002, XD::kFecha, 0));
  marcaHandle(ent, handle);
}

// Copies the first 1000 string of the bar record. The answer is RTNORM or RTERROR, and on RTERROR
// the buffer is not written.
int GetXDataBarraHandle(ads_name ent, wchar_t* handle) {
  resbuf* xd = xdataOf(ent, XD::kBarra);
  int rc = RTERROR;
  for (const resbuf* rb = xd; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 1000 && rb->resval.rstring != nullptr) {
      std::wcsncpy(handle, rb->resval.rstring, kHandleSize - 1);
      // wcsncpy adds no terminator when the source fills the whole count, so it is placed by hand.
      handle[kHandleSize - 1] = L'\0';
      rc = RTNORM;
      break;
    }
  acutRelRb(xd);
  return rc;
}

// Success has two values: 1 when the entity's own handle is given, and RTNORM when the handle came
// from its bar record. A plain entity with a bar record but no stored handle counts as the bar
// itself.
int GetBarraHandle(ads_name ent, wchar_t* handle) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return RTERROR;
  wchar_t proprio[kHandleSize] = {};
  id.handle().getIntoAsciiBuffer(proprio, kHandleSize);
  if (isKvObject(ent)) {
    std::wcscpy(handle, proprio);
    return 1;
  }
  const int rc = GetXDataBarraHandle(ent, handle);
  if (rc != RTNORM && temXData(ent, XD::kBarra)) {
    std::wcscpy(handle, proprio);
    return 1;
  }
  return rc;
}

// On failure ss comes back zeroed; on success the caller has to free it.
void SelLinhasBarra(const wchar_t* handle, ads_name ss) {
  if (selecionaCom(XD::kBarra, handle, ss) != RTNORM) acutPrintf(L"\nProblema");
}

void SelFurosBarra(const wchar_t* handle, ads_name ss) {
  selecionaCom(XD::kFurosBarra, handle, ss);
}

// Returns nonzero when furos was filled. For plain entities the first one selected speaks for the
// bar, and furos is written after the full count of values has been read, so a short record leaves
// it unchanged.
int GetFuracaoBarra(const wchar_t* handle, CfgBarraParafusada& furos) {
  ads_name bar;
  if (acdbHandEnt(handle, bar) == RTNORM && isKvObject(bar)) {
    AcDbObjectId id;
    acdbGetObjectId(id, bar);
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return 0;
    DclFuracao d;
    const int rc = m->GetFuracaoByRezuvid(d);
    m->close();
    if (rc) {
      // The pointers follow the order of the words in DclFuracao, so position i in this list must
      // keep matching word(i).
      int* campos[XD::kFurosValores] = {
          &furos.RB_1Linha,     &furos.RB_2Linhas, &furos.NumParafusos, &furos.DiamParafuso,
          &furos.FolgaParafuso, &furos.EdtA,       &furos.EdtB,         &furos.EdtC,
          &furos.EdtF1,         &furos.EdtF2,      &furos.EdtF3};
      for (int i = 0; i < XD::kFurosValores; ++i) *campos[i] = d.word(i);
    }
    return rc;
  }
  ads_name ss;
  if (selecionaCom(XD::kFurosBarra, handle, ss) != RTNORM) return 0;
  ads_name ent;
  int rc = 0;
  if (acedSSName(ss, 0, ent) == RTNORM) {
    resbuf* xd = xdataOf(ent, XD::kFurosBarra);
    const resbuf* rb = xd;
    while (rb != nullptr && rb->restype != 1000) rb = rb->rbnext;
    int valores[XD::kFurosValores];
    int n = 0;
    for (rb = rb ? rb->rbnext : nullptr; n < XD::kFurosValores && isGrupo(rb, 1070);
         rb = rb->rbnext)
      valores[n++] = rb->resval.rint;
    if (n == XD::kFurosValores) {
      int* campos[XD::kFurosValores] = {
          &furos.RB_1Linha,     &furos.RB_2Linhas, &furos.NumParafusos, &furos.DiamParafuso,
          &furos.FolgaParafuso, &furos.EdtA,       &furos.EdtB,         &furos.EdtC,
          &furos.EdtF1,         &furos.EdtF2,      &furos.EdtF3};
      for (int i = 0; i < n; ++i) *campos[i] = valores[i];
      rc = 1;
    }
    acutRelRb(xd);
  }
  acedSSFree(ss);
  return rc;
}

// A member has its drilling replaced by default-constructed objects and stays in the drawing,
// whereas for a plain bar the hole entities and their axes are erased.
void ApagaFuracaoBarra(const wchar_t* handle) {
  ads_name bar;
  if (acdbHandEnt(handle, bar) == RTNORM && isKvObject(bar)) {
    AcDbObjectId id;
    acdbGetObjectId(id, bar);
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) return;
    KvFuro nenhum;
    m->AtualizaFuracao(&nenhum);
    DclFuracao vazio;
    m->SetFuracaoByRezuvid(vazio);
    m->close();
    return;
  }
  ads_name ss;
  selecionaCom(XD::kFurosBarra, handle, ss);
  apagaSelecao(ss);
  selecionaCom(XD::kEixoFuros, handle, ss);
  apagaSelecao(ss);
}

void ApagaFechaBarra(const wchar_t* handle) {
  ads_name ss;
  selecionaCom(XD::kFechaBarra, handle, ss);
  apagaSelecao(ss);
}

// The filter here is the handle's application alone, so it catches dependents of any role marked
// by marcaHandle. A KvObject skips that search and is deleted directly.
void ApagaBarra(const wchar_t* handle) {
  ads_name bar;
  if (acdbHandEnt(handle, bar) != RTNORM) return;
  if (!isKvObject(bar)) {
    ads_name ss;
    resbuf* filtro = acutBuildList(-3, 1001, handle, 0);
    if (acedSSGet(L"X", nullptr, nullptr, filtro, ss) == RTNORM) apagaSelecao(ss);
    acutRelRb(filtro);
  }
  acdbEntDel(bar);
}

void SetXDataChapaGousset(ads_name ent) {
  if (!registraAplicacao(L"CHAPA_GOUSSET")) return;
  if (isKvObject(ent)) {
    resbuf* rb = acutBuildList(1001, L"CHAPA_GOUSSET", 1002, XD::kAbre, 1040, EspGousset, 1070,
                               NumGoussets, 1002, XD::kFecha, 0);
    setXDataDe(ent, rb);
    acutRelRb(rb);
    return;
  }
  acrescentaXData(ent, acutBuildList(-3, 1001, L"CHAPA_GOUSSET", 1002, XD::kAbre, 1040, EspGousset,
                                     1070, NumGoussets, 1002, XD::kFecha, 0));
}

// A KvChapa is accepted by its exact class name, without looking at its data. For a polyline,
// xData(nullptr) returns the data of every application, and the first application name in that
// list decides.
int IsChapaGousset(ads_name ent) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return 0;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return 0;
  int rc = 0;
  if (e->isA() != nullptr && std::wcscmp(e->isA()->name(), L"KvChapa") == 0) {
    rc = 1;
  } else if (e->isKindOf(AcDbPolyline::desc())) {
    resbuf* xd = e->xData(nullptr);
    rc = xd != nullptr && xd->restype == 1001 && xd->resval.rstring != nullptr &&
                 std::wcscmp(xd->resval.rstring, L"CHAPA_GOUSSET") == 0
             ? 1
             : 0;
    acutRelRb(xd);
  }
  e->close();
  return rc;
}

namespace {

// Each comparison is negated rather than reversed, so a NaN dimension fails too. With
// kvTesteDobroDe, a dimension of 50 against a reference of 30 fails, because 50 is less than 60.
bool falhaTeste(const KvPerfilVerificacao& v, const double* d) {
  const double x = d[v.dim];
  switch (v.teste) {
    case kvTestePositivo:
      return !(x > 0);
    case kvTesteNaoNegativo:
      return !(x >= 0);
    case kvTesteDobroDe:
      return !(x >= 2 * d[v.ref]);
    default:
      return !(x > d[v.ref]);
  }
}

// The first failing test of the kind, or null.
const wchar_t* falhaDimensoes(tagKV_GBARRA& b) {
  // A kind of zero or less has nothing to check and passes. The upper bound is tested before
  // GetPerfilTraits is called, so a kind past the last one gets a message instead of a lookup.
  if (b.tipoPerfil <= 0) return nullptr;
  if (!(b.dim[0] > 0)) return L"Verifique o valor de H";
  if (b.tipoPerfil > kvPerfilUltimo) return L"Perfil Inválido";
  const KvPerfilTraits& t = GetPerfilTraits(b.tipoPerfil);
  // Changes the caller's record: for these kinds dim[1] takes the value of dim[0] before the tests
  // that may use it.
  if (t.igualaB) b.dim[1] = b.dim[0];
  for (const KvPerfilVerificacao& v : t.verificacoes) {
    if (v.mensagem == nullptr) break;
    if (falhaTeste(v, b.dim)) return v.mensagem;
  }
  return nullptr;
}

}  // namespace

// Returns 1 when the record is consistent and 0 with the text in message otherwise. The buffer
// must be large enough for the longest message, or null when the text is not wanted. The check can
// also alter dim[1], through falhaDimensoes.
int ConsistencyCheck(tagKV_GBARRA& barra, wchar_t* message) {
  const wchar_t* falha = falhaDimensoes(barra);
  if (falha == nullptr) return 1;
  if (message != nullptr) std::wcscpy(message, falha);
  return 0;
}
