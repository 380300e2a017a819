// One purlin set: its two members, placement, the order of the steps, links, length limit and
// the bill-of-materials row.
#include <cmath>
#include <memory>

#include "GeraTerca18/DesenhoTerca.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/members/KvZDobrado.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbDatabase.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "lisp/AdsLisp.h"

namespace {

constexpr const wchar_t* kCorrente = L"*Corrente*";

// Makes a member that the caller owns, or null for a Perfil outside 0 to 4. Kinds 0 and 1 share a
// class and differ only in passing 0 or D, and so do kinds 2 and 3.
KvObject* novoMembro(const DadosTerca& dados, AcGePoint3d& p, KvObject::KvVistas vista, double L) {
  const auto& s = dados.Secao;
  const double pi = M_PI;
  switch (s.Perfil) {
    case 0:
      return new KvUDobrado(p, vista, s.H, s.B, s.B, s.T, s.T, pi / 2, pi / 2, L, pi, 0, 0);
    case 1:
      return new KvUDobrado(p, vista, s.H, s.B, s.B, s.T, s.T, pi / 2, pi / 2, L, pi, 0, s.D);
    case 2:
      return new KvZDobrado(p, vista, s.H, s.B, s.B, s.T, s.T, pi / 2, pi / 2, L, pi, 0, 0, 0);
    case 3:
      return new KvZDobrado(p, vista, s.H, s.B, s.B, s.T, s.T, pi / 2, pi / 2, L, pi, 0, s.D, 0);
    case 4:
      return new KvIDobrado(p, vista, s.H, s.B, s.B, s.T, s.T, s.AF, L, pi, 0, 0);
    default:
      return nullptr;
  }
}

void cantos(KvObject* m, AcGePoint3d c[4]) { m->GetLimitPointsOfFaces(c[0], c[1], c[2], c[3]); }

void poeLayer(AcDbEntity* e, const wchar_t* nome) {
  e->setLayer(KvLayerToUsr(const_cast<wchar_t*>(nome)), Adesk::kTrue, false);
}

// A dimension style the set's dimensions can be spaced with: the named one, else the current.
bool estiloAbre(const wchar_t* nome) {
  AcDbDimStyleTableRecord* rec = nullptr;
  // These are the same two attempts CotaOrdenadas makes, tried early so that a missing style is
  // found before anything is drawn.
  if (OpenDimStyleRecord(nome, rec, AcDb::kForRead) == Acad::eOk) {
    rec->close();
    return true;
  }
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || acdbOpenObject(rec, db->dimstyle(), AcDb::kForRead) != Acad::eOk)
    return false;
  rec->close();
  return true;
}

// Takes back entities already in the drawing when a later step fails. Ids that no longer open are
// passed over.
void apaga(const AcArray<AcDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    e->erase();
    e->close();
  }
}

}  // namespace

DesenhoTerca::DesenhoTerca(DadosTerca& dados, ItemTerca& item, AcGePoint3d& ponto)
    : Dados(dados), Item(item), Ponto(ponto) {}

// Frees only members the drawing has not taken over: DesenhaTerca clears each pointer after a
// successful append, so its early returns need no clean-up of their own for them.
DesenhoTerca::~DesenhoTerca() {
  delete MembroSecao;
  delete MembroVista;
}

// Works out the length and the positions along it, measured from the left end. Tipo 0 is an
// overhang on the left, 1 on the right and 2 on both; a side without one is shortened by F
// instead. With Vao 5000, F 10 and BE 500 on the left only, the length is 5000 + 500 - 10 = 5490,
// the left support is at 500 and its reference at 510, and both right positions are at 5490.
void DesenhoTerca::Comprimentos() {
  const auto& b = Dados.Beirado;
  BeiradoEsq = b.Usar != 0 && (b.Tipo == 0 || b.Tipo == 2);
  BeiradoDir = b.Usar != 0 && (b.Tipo == 1 || b.Tipo == 2);
  const int F = Dados.Folga;
  const int L = Item.Vao + (BeiradoEsq ? Item.BE : -F) + (BeiradoDir ? Item.BD : -F);
  Comprimento = L;
  XApoioEsq = BeiradoEsq ? Item.BE : 0;
  XRefEsq = BeiradoEsq ? Item.BE + F : 0;
  XApoioDir = L - (BeiradoDir ? Item.BD : 0);
  XRefDir = L - (BeiradoDir ? Item.BD + F : 0);
}

// Draws one set: it builds the two members, adds the dimensions, holes and texts, appends the
// members, links them to their dimensions and finally writes the materials row. When a step that
// can stop it fails, it erases what is on its lists and returns 0. On success ponto.y is moved
// down to the last dimension row.
int DadosTerca::DesenhaTerca(int index, AcGePoint3d& ponto, int pedePonto) {
  DesenhoTerca d(*this, Lista.Item(index), ponto);
  d.EstiloCota = Cfg.DimStyle;
  d.EstiloChamada = d.EstiloCota;
  if (wcscmp(d.EstiloChamada, kCorrente) == 0) {
    resbuf rb;
    if (acedGetVar(L"DIMSTYLE", &rb) == RTNORM && rb.restype == RTSTR) {
      d.EstiloChamada = rb.resval.rstring;
      // acedGetVar allocates this string and the caller has to release it, once the name has been
      // taken over.
      acutDelString(rb.resval.rstring);
    } else {
      d.EstiloChamada = L"STANDARD";
    }
  }
  // A style name ending in $7 is the style's variant for leaders, preferred for the callouts when
  // the drawing has it.
  if (HasDimStyle(d.EstiloChamada + L"$7")) d.EstiloChamada += L"$7";

  if (pedePonto && !getWCSpoint(ponto, const_cast<wchar_t*>(L"\nIndique o ponto de insercao: ")))
    return 0;
  d.Comprimentos();
  const double L = d.Comprimento;
  // Everything that would stop the drawing half way is checked before anything is made.
  if (Secao.Perfil < 0 || Secao.Perfil > 4 || !(L > 0) || !estiloAbre(d.EstiloCota)) return 0;

  d.MembroSecao = novoMembro(*this, ponto, KvObject::Secao, L);
  d.MembroVista = novoMembro(*this, ponto, KvObject::Direita, L);
  const double Off = d.Off();
  AcGePoint3d c[4];
  cantos(d.MembroSecao, c);
  // Puts the section to the right of the elevation. Subtracting its present corner makes the
  // target absolute: with ponto.x 100, L 5000 and an offset of 50, the left corner lands at 5200.
  d.MembroSecao->transformBy(
      AcGeMatrix3d::translation(AcGeVector3d(2 * Off + L + ponto.x - c[0].x, 0, 0)));
  // The corners are read again after the move, because CotaSecao places its dimensions by them.
  cantos(d.MembroSecao, d.CantosSecao);
  d.PontoLista = AcGePoint3d(d.CantosSecao[3].x + 5 * Off, ponto.y, ponto.z);
  for (KvObject* m : {d.MembroSecao, d.MembroVista}) {
    poeLayer(m, Cfg.LayerPerfil);
    m->settipoBarra(KvObject::Terca);
  }

  CotaSecao(d);
  MontaLinhasDeFuros(d);
  FuraSecao(d);
  DesenhaEixos(d);
  // Has to come before CotaOrdenadas and CotaVista, which both measure from these corners.
  cantos(d.MembroVista, d.CantosVista);
  if (!CotaOrdenadas(d)) {
    apaga(d.CotasSecao);
    apaga(d.PosicoesVista);
    return 0;
  }
  CotaVista(d);
  EscreveTitulo(d);
  EscrevePerfil(d);
  ChamadasFuros(d);

  AcDbObjectId idVista, idSecao;
  d.MembroVista->setObjectType(KvObject::ObjetoVista);
  // Until this succeeds the view still belongs to d, whose destructor frees it; only the entities
  // already in the drawing need erasing.
  if (!append(d.MembroVista, idVista)) {
    apaga(d.CotasSecao);
    apaga(d.CotasVista);
    apaga(d.PosicoesVista);
    return 0;
  }
  // The links need the ids of finished dimensions and a member that is still open, so they are
  // made between the append and the close.
  for (int i = 0; i < d.CotasVista.length(); ++i) d.MembroVista->LinkDim(d.CotasVista[i]);
  for (int i = 0; i < d.PosicoesVista.length(); ++i) d.MembroVista->LinkPos(d.PosicoesVista[i]);
  d.MembroVista->close();
  d.MembroVista = nullptr;
  if (!append(d.MembroSecao, idSecao)) {
    // By now the view is in the drawing too, so its id joins the others to be erased.
    AcArray<AcDbObjectId> feitos = d.CotasSecao;
    feitos.append(d.CotasVista);
    feitos.append(d.PosicoesVista);
    feitos.append(idVista);
    apaga(feitos);
    return 0;
  }
  d.MembroSecao->LinkObj(idVista);
  for (int i = 0; i < d.CotasSecao.length(); ++i) d.MembroSecao->LinkDim(d.CotasSecao[i]);
  d.MembroSecao->close();
  d.MembroSecao = nullptr;

  // A purlin longer than HorScale is shrunk along x alone: 3000 for a length of 6000 gives a
  // factor of 0.5. A shorter one is never stretched.
  if (Cfg.HorScaleType == 1 && Cfg.HorScale < L) {
    KvObject* vista = nullptr;
    if (acdbOpenObject(vista, idVista, AcDb::kForWrite) == Acad::eOk) {
      vista->ObjectScale(Cfg.HorScale / L, 1, 1);
      vista->close();
    }
  }
  if (UsarBOM && !AlimentaLista(d, idVista)) {
    // Nothing of a set whose row failed is left behind.
    AcArray<AcDbObjectId> tudo = d.CotasSecao;
    tudo.append(d.CotasVista);
    tudo.append(d.PosicoesVista);
    tudo.append(idVista);
    tudo.append(idSecao);
    apaga(tudo);
    return 0;
  }
  ponto.y = d.YCota;
  return 1;
}

// ---- Bill of materials -------------------------------------------------------------------

int AlimentaLista(DesenhoTerca& d, AcDbObjectId idVista) {
  ConexaoBom* bom = d.Dados.Bom;
  if (bom == nullptr) return 0;
  const int existe = HasDimStyle(d.EstiloCota);
  wchar_t salvo[512] = L"";
  GetCurrentDimStyleName(salvo);
  // The style is switched only if one with that name exists; otherwise the current one stays and
  // there is nothing to give back.
  if (existe) RestoreDimStyle(d.EstiloCota);
  // The list is closed and the style given back on every way out.
  struct Saida {
    int existe;
    const wchar_t* salvo;
    bool aberta = false;
    // Runs on every return below, closing the list before the style changes back. salvo is
    // declared earlier than saida, so the name is still valid here.
    ~Saida() {
      if (aberta) KvArxCloseLista();
      if (existe) RestoreDimStyle(salvo);
    }
  } saida{existe, salvo};

  KvObject* vista = nullptr;
  if (acdbOpenObject(vista, idVista, AcDb::kForRead) != Acad::eOk) return 0;
  // 31 characters and the terminator are what fits in the record; a longer name is replaced by the
  // general one rather than cut.
  if (d.Item.Nome.length() < 32)
    wcscpy(bom->NomeConjunto, d.Item.Nome);
  else
    wcscpy(bom->NomeConjunto, L"Terca");
  if (!KvArxOpenLista(bom->NovaLista, bom->Lista, bom->Modo, bom->NomeConjunto, d.Item.Qtd,
                      bom->Contador, d.PontoLista)) {
    vista->close();
    return 0;
  }
  saida.aberta = true;
  wchar_t marca[32] = L"";
  if (!KvArxGetNextMarca(marca)) {
    vista->close();
    return 0;
  }
  // Both the drawn mark and the row use this shortened text, so they agree: P123456789 becomes
  // P123456.
  wcsncpy(bom->Marca, marca, 7);
  bom->Marca[7] = L'\0';
  const double Off = d.Off();
  AcDbObjectId idMarca;
  KvArxAddMarca(d.CantosVista[2], d.CantosVista[2] + AcGeVector3d(Off, Off, 0), bom->Marca,
                idMarca);
  wchar_t perfil[256] = L"", dimensoes[256] = L"";
  vista->getPerfil(perfil);
  vista->getDimensoes(dimensoes);
  auto linha =
      std::make_unique<Linha>(bom->Marca, 1, perfil, dimensoes, L"ACO", vista->getComprimento(),
                              vista->getPeso(), vista->getPeso(), vista->getAreaPintura(), nullptr);
  vista->close();
  AcDbSoftPointerId marcaId = idMarca;
  linha->AddObjId(marcaId);
  if (!KvArxAddToLista(*linha)) return 0;
  // Closed here and not by Saida, because the last entity is looked up next. Clearing the flag
  // keeps it from being closed a second time.
  KvArxCloseLista();
  saida.aberta = false;
  if (bom->NovaLista) {
    ads_name ultimo;
    bom->Lista = AcDbObjectId::kNull;
    if (acdbEntLast(ultimo) == RTNORM) acdbGetObjectId(bom->Lista, ultimo);
    bom->NovaLista = 0;
  }
  return 1;
}

// ---- The plug-in's own copies of the style helpers ---------------------------------------

void GetCurrentDimStyleName(wchar_t* buffer) {
  resbuf rb;
  buffer[0] = L'\0';
  if (acedGetVar(L"dimstyle", &rb) == RTNORM && rb.restype == RTSTR) {
    wcscpy(buffer, rb.resval.rstring);
    acutDelString(rb.resval.rstring);
  }
}

// Makes a style current through the command itself, with echo turned off meanwhile so that it does
// not show on the command line.
void RestoreDimStyle(const wchar_t* name) {
  resbuf eco;
  const bool lido = acedGetVar(L"CMDECHO", &eco) == RTNORM;
  resbuf zero;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  zero.rbnext = nullptr;
  acedSetVar(L"CMDECHO", &zero);
  // The underscore selects the English command name in any language, and the dot the built-in
  // command even if it has been redefined.
  acedCommand(RTSTR, L"_.dimstyle", RTSTR, L"r", RTSTR, name, RTNONE);
  // eco holds a value only when the read succeeded; otherwise there is nothing to put back.
  if (lido) acedSetVar(L"CMDECHO", &eco);
}
