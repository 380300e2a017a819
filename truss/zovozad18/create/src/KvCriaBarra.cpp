/*
 * Turns selected lines into bar members and reports bar records to AutoLISP. For each selection,
 * the dialog leaves its result in the shared BarraCorrente, FaceInsercao and TravejarBarras. That
 * record is then written on the lines as extended data and read back when each line is replaced,
 * so the dialog has to finish before the replacement starts. Projection comes last, on the ids the
 * replacement gives back. The query for AutoLISP takes a separate path that reads a bar's own
 * record first and turns to the elevation module when there is none.
 */
#include "zovozad18/create/KvCriaBarra.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "zovozad18/barra/KvDesenhaBarra.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/AcDbObject.h"
#include "db/EntityLists.h"
#include "zovozad18/dialogs/KvInfoBarDialog.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "zovozad18/lacing/KvTravejamento.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"
#include "win/Environment.h"

namespace {

constexpr const wchar_t* kElevacao = L"ELEVACAO15.ARX";

// A null or empty list means no restriction, so any value passes.
bool contem(const CArray<int, int>* lista, int valor) {
  if (!lista || lista->GetSize() == 0) return true;
  for (INT_PTR i = 0; i < lista->GetSize(); ++i)
    if ((*lista)[i] == valor) return true;
  return false;
}

// A non-null result is still open and the caller has to close it; an entity of another class is
// closed here and gives null.
KvObject* abreMembro(AcDbObjectId id, AcDb::OpenMode modo) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, modo) != Acad::eOk) return nullptr;
  if (KvObject* m = KvObject::cast(e)) return m;
  e->close();
  return nullptr;
}

bool ehMembro(ads_name ent) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  KvObject* m = abreMembro(id, AcDb::kForRead);
  if (!m) return false;
  m->close();
  return true;
}

// The -3 group heads the extended data, so a node after it means the application has data on the
// entity.
bool temXData(ads_name ent, const wchar_t* app) {
  resbuf* apps = acutBuildList(RTSTR, app, 0);
  resbuf* lista = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  bool tem = false;
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == -3) tem = rb->rbnext != nullptr;
  acutRelRb(lista);
  return tem;
}

std::wstring maiusculas(const wchar_t* s) {
  std::wstring r = s ? s : L"";
  for (wchar_t& c : r) c = static_cast<wchar_t>(std::towupper(c));
  return r;
}

bool elevacaoCarregada() {
  resbuf* lista = acedArxLoaded();
  bool achou = false;
  for (const resbuf* rb = lista; rb && !achou; rb = rb->rbnext) {
    if (rb->restype != RTSTR) continue;
    std::wstring nome = maiusculas(rb->resval.rstring);
    // Loaded modules may be listed with their folder, so the last path component alone is
    // compared: "c:\x\elevacao15.arx" is uppercased and cut to "ELEVACAO15.ARX".
    const std::size_t barra = nome.find_last_of(L"\\/");
    if (barra != std::wstring::npos) nome = nome.substr(barra + 1);
    achou = nome == kElevacao;
  }
  acutRelRb(lista);
  return achou;
}

// A real is truncated, 2.9 giving 2. Other node types give 0, which the caller neither converts
// nor refuses.
int valorInteiro(const resbuf* rb) {
  switch (rb->restype) {
    case RTSHORT:
      return rb->resval.rint;
    case RTLONG:
      return static_cast<int>(rb->resval.rlong);
    case RTREAL:
      return static_cast<int>(rb->resval.rreal);
    default:
      return 0;
  }
}

// The record of an elevation bar from the elevation module, its profile code turned into
// this module's kind.
void infoElevacao(ads_name ent) {
  // The load result is not tested here; if the function cannot be called afterwards, the
  // acedInvoke branch below reports it and returns nil.
  if (!elevacaoCarregada()) {
    const wchar_t* root = _wgetenv(L"RUVADID2010");
    const std::wstring caminho = std::wstring(root ? root : L"") + L"\\ELEVACAO\\" + kElevacao;
    acedArxLoad(caminho.c_str());
  }
  resbuf* chamada = acutBuildList(RTSTR, L"RETORNAPARAREZUVID", RTENAME, ent, 0);
  resbuf* lista = nullptr;
  const int rc = acedInvoke(chamada, &lista);
  acutRelRb(chamada);
  if (rc != RTNORM) {
    acutRelRb(lista);
    acutPrintf(L"\nNao consigo ler dados da barra.");
    acedRetNil();
    return;
  }
  resbuf* primeiro = lista;
  // The values may come with or without an opening parenthesis. Two of them are needed, and a
  // closing parenthesis in either place means the list ended early.
  if (primeiro && primeiro->restype == RTLB) primeiro = primeiro->rbnext;
  resbuf* segundo = primeiro ? primeiro->rbnext : nullptr;
  if (!primeiro || !segundo || primeiro->restype == RTLE || segundo->restype == RTLE) {
    acutRelRb(lista);
    acutPrintf(L"\nNao consigo ler dados da barra.");
    acedRetNil();
    return;
  }
  static const int kPerfis[] = {0, 10, 18, 19, 20, 21};
  const int codigo = valorInteiro(primeiro);
  // Codes 1 to 5 index the table, so 2 becomes 18 and 5 becomes 21; other codes pass unchanged.
  // The node type is set along with the value, because a node that arrived as a real or long would
  // otherwise be read through the wrong union member.
  if (codigo >= 1 && codigo <= 5) {
    primeiro->restype = RTSHORT;
    primeiro->resval.rint = static_cast<short>(kPerfis[codigo]);
  }
  if (valorInteiro(segundo) == 7) {
    acutRelRb(lista);
    acutPrintf(L"\nOperacao nao disponivel para esta barra.");
    acedRetNil();
    return;
  }
  // Wrapped once more, as the bar's own record is.
  resbuf* envolta = acutBuildList(RTLB, 0);
  // Once linked, envolta heads the whole chain, so the single release at the end also frees the
  // module's values.
  envolta->rbnext = lista;
  resbuf* fim = lista;
  while (fim->rbnext) fim = fim->rbnext;
  fim->rbnext = acutBuildList(RTLE, 0);
  acedRetList(envolta);
  acutRelRb(envolta);
}

}  // namespace

int EditaDadosBarra(ads_name ent, int /*mode*/, const CArray<int, int>* perfis,
                    const CArray<int, int>* tipos) {
  // These globals and BarraCorrente are overwritten before the dialog opens, so they change even
  // when the user cancels. An entity without a record starts from kind 1 with zero dimensions.
  TravejarBarras = 0;
  FaceInsercao = Insercao;
  if (GetXDataBarra(ent, BarraCorrente) != 1) {
    BarraCorrente.tipoPerfil = 1;
    BarraCorrente.tipoBarra = KvObject::Barra;
    BarraCorrente.posicao = 1;
    for (double& d : BarraCorrente.dim) d = 0.0;
  }
  CKvInfoBarDialog dlg;
  dlg.m_titulo = L"Barra";
  dlg.m_barra = BarraCorrente;
  // The dialog numbers the insertion face the other way round: faces 1, 0 and -1 become 0, 1 and
  // 2, and the same subtraction turns them back after OK.
  dlg.m_insercao = 1 - FaceInsercao;
  dlg.m_travejamento = TravejarBarras;
  dlg.m_opcoes = CKvInfoBarDialog::OpTravejamento;
  dlg.m_tipoDesenho = TipoDesenho == 1 ? 0 : 1;
  if (perfis) dlg.m_perfisPermitidos.Copy(*perfis);
  if (tipos) dlg.m_tiposPermitidos.Copy(*tipos);
  for (;;) {
    const INT_PTR rc = RodaDialogoDoModulo(dlg);
    if (rc == IDOK) {
      FaceInsercao = 1 - dlg.m_insercao;
      TravejarBarras = dlg.m_travejamento;
      BarraCorrente = dlg.m_barra;
      // Lasts for the running command: the next call reads the settings file again.
      TipoDesenho = dlg.m_tipoDesenho == 1 ? 0 : 1;
      return RTNORM;
    }
    if (rc != CKvInfoBarDialog::ResPick) return RTERROR;
    ads_name pick;
    ads_point p;
    // A missed pick, an entity without a record or a kind or type outside the lists reopens the
    // dialog with its present values.
    if (acedEntSel(L"\nSelecione a barra:", pick, p) != RTNORM) continue;
    tagKV_GBARRA escolhida = dlg.m_barra;
    if (GetXDataBarra(pick, escolhida) != 1) continue;
    if (!contem(perfis, escolhida.tipoPerfil) || !contem(tipos, escolhida.tipoBarra)) continue;
    const Adesk::Int32 posicao = dlg.m_barra.posicao;
    dlg.m_barra = escolhida;
    // Positions 5 and 6 are not taken over from the picked bar; the position already in the dialog
    // stays.
    if (escolhida.posicao == 5 || escolhida.posicao == 6) dlg.m_barra.posicao = posicao;
  }
}

int CriaBarrasDeLinhas(ads_name ss, AcDbObjectIdArray& ids) {
  AcDbObjectIdArray novos;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name linha;
    if (acedSSName(ss, i, linha) != RTNORM) continue;
    // BarraCorrente is the fallback for a line that has no record of its own.
    tagKV_GBARRA barra = BarraCorrente;
    GetXDataBarra(linha, barra);
    barra.entityData.linetypeId = AcDbObjectId::kNull;
    // Colour 256 is ByLayer, so the member follows its layer instead of a colour kept in the
    // record.
    barra.entityData.colorIndex = 256;
    // The member first: a line whose record draws nothing keeps its line and record.
    if (DesenhaOuSubstituiBarra(&barra, nullptr, 1) != 0) {
      acutPrintf(L"\nBarra sem perfil desenhável; a linha foi mantida.");
      continue;
    }
    ads_name ultimo;
    AcDbObjectId id;
    // The new member is found as the last entity in the drawing, so this must run before anything
    // else is added. The line is erased after the id is known.
    if (acdbEntLast(ultimo) != RTNORM || acdbGetObjectId(id, ultimo) != Acad::eOk) continue;
    acdbEntDel(linha);
    if (FaceInsercao != 0) {
      // The second call redraws the same member on the chosen face. It has to leave m closed when
      // it succeeds, since m is closed here just on failure, and the id must survive because it is
      // appended below.
      if (KvObject* m = abreMembro(id, AcDb::kForWrite))
        if (DesenhaOuSubstituiBarra(&barra, m, 1) != 0) m->close();
    }
    novos.append(id);
  }
  // Lacing waits until the loop is done because it works on the whole set of new members.
  if (TravejarBarras && !novos.isEmpty()) CriaTravejamento(novos);
  ids = novos;
  return RTNORM;
}

void AplicaProjecao(const AcDbObjectIdArray& ids, double factor) {
  for (int i = 0; i < ids.length(); ++i) {
    KvObject* m = abreMembro(ids[i], AcDb::kForWrite);
    if (!m) continue;
    if (m->tipoBarra() == KvObject::Dizu)
      m->SetToProjeto(1, factor);
    else if (m->tipoBarra() == KvObject::Pilar)
      m->SetToProjeto(0, 1);
    m->close();
  }
}

int CriaBarra(resbuf* args) {
  bool elevacao = false;
  double fator = 1.0;
  CArray<int, int> perfis, tipos;
  const CArray<int, int>* pPerfis = nullptr;
  const CArray<int, int>* pTipos = nullptr;
  // With (c:criabar 1 0.5) the lists apply and the factor is 0.5. A first argument of 0 still
  // restricts the dialog but skips the projection, and an integer as second argument leaves the
  // factor at 1.0.
  if (args && args->restype == RTSHORT) {
    elevacao = args->resval.rint == 1;
    if (const resbuf* f = args->rbnext; f && f->restype == RTREAL) fator = f->resval.rreal;
    for (int k : {10, 18, 19, 20, 21, 33, 36}) perfis.Add(k);
    for (int t : {6, 5}) tipos.Add(t);
    pPerfis = &perfis;
    pTipos = &tipos;
  }
  const wchar_t* prompts[2] = {L"\nSelecione entidades para criar Barras: ",
                               L"\nSelecione entidades a serem removidas da seleção: "};
  resbuf* filtro = acutBuildList(RTDXF0, L"LINE", 0);
  for (;;) {
    ads_name ss = {0, 0};
    if (acedSSGet(L":$", prompts, nullptr, filtro, ss) != RTNORM) break;
    ads_name primeira;
    acedSSName(ss, 0, primeira);
    // The first line of the selection seeds the dialog with its record. After Cancel nothing is
    // stamped and the command asks for another selection.
    if (EditaDadosBarra(primeira, 0, pPerfis, pTipos) == RTNORM) {
      Adesk::Int32 n = 0;
      acedSSLength(ss, &n);
      ads_name novas = {0, 0};
      bool temNovas = false;
      for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name linha;
        if (acedSSName(ss, i, linha) != RTNORM) continue;
        // Read into a scratch copy so that testing a line cannot disturb BarraCorrente, which the
        // remaining lines still need.
        tagKV_GBARRA existente = BarraCorrente;
        if (GetXDataBarra(linha, existente) == 1) {
          acutPrintf(L"\nBarra ja definida para altera-la use infobar.");
          continue;
        }
        tagKV_GBARRA barra = BarraCorrente;
        SetXDataBarra(linha, barra);
        // Adding to a null set creates novas; until that has succeeded once there is no set to
        // extend, or to free afterwards.
        if (!temNovas)
          temNovas = acedSSAdd(linha, nullptr, novas) == RTNORM;
        else
          acedSSAdd(linha, novas, novas);
      }
      AcDbObjectIdArray ids;
      if (temNovas) {
        CriaBarrasDeLinhas(novas, ids);
        acedSSFree(novas);
      }
      if (elevacao) AplicaProjecao(ids, fator);
    }
    acedSSFree(ss);
    acutPrintf(L"\nSelecione entidades para criar Barras");
  }
  acutRelRb(filtro);
  return RTNORM;
}

int GetInfoBarra(resbuf* args) {
  if (!args || args->restype != RTENAME) {
    acedRetNil();
    return RTNORM;
  }
  ads_name ent = {args->resval.rlname[0], args->resval.rlname[1]};
  const bool membro = ehMembro(ent);
  if (!membro && !IsLineEnt(ent)) {
    acutPrintf(L"\nEntidade selecionada deve ser LINE.");
    acedRetNil();
    return RTNORM;
  }
  tagKV_GBARRA barra = {};
  ClearBarra(barra);
  if (GetXDataBarra(ent, barra) == 1) {
    // RTPOINT nodes are two-dimensional, so z does not reach AutoLISP.
    ads_point a = {barra.startPoint.x, barra.startPoint.y, barra.startPoint.z};
    ads_point b = {barra.endPoint.x, barra.endPoint.y, barra.endPoint.z};
    resbuf* lista =
        acutBuildList(RTLB, RTLB, RTSHORT, static_cast<int>(barra.tipoPerfil), RTSHORT,
                      static_cast<int>(barra.tipoBarra), RTSHORT, static_cast<int>(barra.posicao),
                      RTREAL, barra.dim[0], RTREAL, barra.dim[1], RTREAL, barra.dim[2], RTREAL,
                      barra.dim[3], RTREAL, barra.dim[6], RTPOINT, a, RTPOINT, b, RTLE, RTLE, 0);
    acedRetList(lista);
    acutRelRb(lista);
    return RTNORM;
  }
  // Reached when no record could be read: a member, or a line carrying KV_ELEV data, is handed to
  // the elevation module.
  if (membro || temXData(ent, L"KV_ELEV")) {
    infoElevacao(ent);
    return RTNORM;
  }
  acutPrintf(L"\nOperacao nao disponivel para esta barra.");
  acedRetNil();
  return RTNORM;
}
