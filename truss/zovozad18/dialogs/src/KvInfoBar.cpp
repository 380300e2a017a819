// The bar information command: the selected bars edited together in the dialog and redrawn.
#include <cwchar>
#include <vector>

#include "zovozad18/shared/KvRecursosModulo.h"
#include "KvObjects18/members/KvChapa.h"
#include "zovozad18/barra/KvDesenhaBarra.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/AcDbObject.h"
#include "db/EntityLists.h"
#include "zovozad18/dialogs/KvInfoBarDialog.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"
#include "win/Modules.h"

namespace {

// Room for a handle as text: a 64-bit handle has at most 16 hexadecimal digits, plus the
// terminator.
constexpr int kHandle = 20;
// The highest bar type the dialog edits: plates and gussets (7, 8) are members of their own
// kind, and a type above 9 is no truss bar.
constexpr int kTipoMaximo = 9;

// Opens the entity as a member object: the member (open for the mode) or null.
KvObject* abreMembro(ads_name ent, AcDb::OpenMode modo) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return nullptr;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, modo) != Acad::eOk) return nullptr;
  // A non-null result is still open and the caller has to close it. An entity of another class is
  // closed here, or it would stay open.
  if (KvObject* m = KvObject::cast(e)) return m;
  e->close();
  return nullptr;
}

// chapa is written only when the entity is a member, so the caller sets its starting value.
bool ehMembro(ads_name ent, bool* chapa = nullptr) {
  KvObject* m = abreMembro(ent, AcDb::kForRead);
  if (!m) return false;
  if (chapa) *chapa = m->isKindOf(KvChapa::desc());
  m->close();
  return true;
}

bool temXData(ads_name ent, const wchar_t* app) {
  resbuf* apps = acutBuildList(RTSTR, app, 0);
  resbuf* lista = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  // The list holds the entity's ordinary data first. Extended data follows a -3 node, which counts
  // only if something comes after it.
  bool tem = false;
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == -3) tem = rb->rbnext != nullptr;
  acutRelRb(lista);
  return tem;
}

// The picked bar's record, or false when the pick was cancelled or no bar was picked.
bool escolheBarra(tagKV_GBARRA& barra) {
  ads_name ent;
  ads_point p;
  if (acedEntSel(L"\nSelecione a barra:", ent, p) != RTNORM) return false;
  return GetXDataBarra(ent, barra) == 1;
}

}  // namespace

INT_PTR RodaDialogoDoModulo(CDialog& dialog) {
  RecursosDoModulo recursos;
  return dialog.DoModal();
}

int EditaBarrasSelecionadas(ads_name ss, int apply, const CArray<int, int>* perfis,
                            const CArray<int, int>* tipos) {
  TravejarBarras = 0;
  // Faces run 1, 0, -1 in the settings but 0, 1, 2 in the dialog, hence the 1 - x in both
  // directions: 1 becomes 0 and -1 becomes 2. No face is -1000 here and -1 there.
  FaceInsercao = Insercao;
  Adesk::Int32 n = 0;
  if (acedSSLength(ss, &n) != RTNORM || n < 1) return RTERROR;
  ads_name primeiro;
  acedSSName(ss, 0, primeiro);

  CKvInfoBarDialog dlg;
  if (GetXDataBarra(primeiro, BarraCorrente) == 1) {
    // The dialog steps only through positions 1 to 4, so 5 and 6 are shown as 1. Bars that have
    // them keep them in the redraw below.
    if (BarraCorrente.posicao == 5 || BarraCorrente.posicao == 6) BarraCorrente.posicao = 1;
    if (ehMembro(primeiro)) {
      KvObject* m = abreMembro(primeiro, AcDb::kForRead);
      if (!m) return RTERROR;
      if (m->IsProjeto()) dlg.m_tipoDesenho = 1;
      m->close();
    }
  } else {
    // The first entity has no bar record, so the dialog starts from plain values with all
    // dimensions at zero.
    BarraCorrente.tipoPerfil = 1;
    BarraCorrente.tipoBarra = KvObject::Barra;
    BarraCorrente.posicao = 1;
    for (double& d : BarraCorrente.dim) d = 0.0;
  }

  dlg.m_titulo = L"Barra";
  dlg.m_textoOk = L"Modificar";
  dlg.m_insercao = Insercao == -1000 ? -1 : 1 - FaceInsercao;
  dlg.m_travejamento = TravejarBarras;
  dlg.m_opcoes = CKvInfoBarDialog::OpMostraTexto;
  if (perfis) dlg.m_perfisPermitidos.Copy(*perfis);
  if (tipos) dlg.m_tiposPermitidos.Copy(*tipos);
  dlg.m_barra = BarraCorrente;

  INT_PTR rc;
  for (;;) {
    rc = RodaDialogoDoModulo(dlg);
    if (rc != CKvInfoBarDialog::ResPick) break;
    // The pick fills a copy, so a cancelled or failed one reopens the dialog with its record
    // unchanged.
    tagKV_GBARRA escolhida = dlg.m_barra;
    if (escolheBarra(escolhida)) {
      const Adesk::Int32 posicao = dlg.m_barra.posicao;
      dlg.m_barra = escolhida;
      // A picked bar at position 5 or 6 gives its record but not its position; the dialog keeps
      // the one it had.
      if (escolhida.posicao == 5 || escolhida.posicao == 6) dlg.m_barra.posicao = posicao;
    }
  }
  const bool ok = rc == IDOK || rc == CKvInfoBarDialog::ResResetar;
  if (!ok) return RTERROR;
  FaceInsercao = dlg.m_insercao == -1 ? -1000 : 1 - dlg.m_insercao;
  TravejarBarras = dlg.m_travejamento;
  BarraCorrente = dlg.m_barra;
  // Resetar also returns RTNORM and leaves its record in BarraCorrente, but only OK redraws the
  // bars.
  if (apply != 1 || rc != IDOK) return RTNORM;

  const int tipoDesenho = TipoDesenho;
  // The dialog counts the other way round: its 0, detailing, is TipoDesenho 1, and its 1, project,
  // is 0. The global is changed only for the redraw and put back after the loop.
  TipoDesenho = dlg.m_tipoDesenho == 0 ? 1 : 0;
  const Adesk::Int32 posicaoDialogo = BarraCorrente.posicao;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) != RTNORM) continue;
    const int face = FaceInsercao;
    tagKV_GBARRA propria = BarraCorrente;
    GetXDataBarra(ent, propria);
    // Restored after the bar's record is read, so that every bar is drawn with the face chosen in
    // the dialog.
    FaceInsercao = face;
    // Each bar keeps its own end points, entity data, length and angles; profile, dimensions and
    // bar type come from the dialog.
    BarraCorrente.startPoint = propria.startPoint;
    BarraCorrente.endPoint = propria.endPoint;
    BarraCorrente.entityData = propria.entityData;
    BarraCorrente.comprimento = propria.comprimento;
    BarraCorrente.angleSecao = propria.angleSecao;
    BarraCorrente.angleVista = propria.angleVista;
    // With position 2 in the dialog, a bar at 3 moves to 2 and a bar at 5 stays at 5. The dialog's
    // value is kept apart because this field is overwritten for each bar.
    BarraCorrente.posicao =
        (propria.posicao == 5 || propria.posicao == 6) ? propria.posicao : posicaoDialogo;
    if (KvObject* m = abreMembro(ent, AcDb::kForWrite)) {
      // The member is closed here only when the call returns something other than 0.
      if (DesenhaOuSubstituiBarra(&BarraCorrente, m, 1) != 0) m->close();
      continue;
    }
    // A line bar: its member is drawn first, and the line and its old drawing go only then.
    wchar_t handle[kHandle] = L"";
    if (GetBarraHandle(ent, handle) != 1) continue;
    if (DesenhaOuSubstituiBarra(&BarraCorrente, nullptr, 1) == 0)
      ApagaBarra(handle);
    else
      acutPrintf(L"\nBarra %ls não pôde ser desenhada; a linha foi mantida.", handle);
  }
  TipoDesenho = tipoDesenho;
  BarraCorrente.posicao = posicaoDialogo;
  return RTNORM;
}

int InfoBar(resbuf* args) {
  ads_name ss = {0, 0};
  // True when the selection set was made here and must be freed here; a set passed as RTPICKS
  // stays the caller's.
  bool proprio = false;
  if (args == nullptr) {
    const wchar_t* prompts[2] = {L"\nSelecione entidades para Info Barras: ",
                                 L"\nSelecione entidades a serem removidas da seleção: "};
    // Asks again until something is selected; only RTCAN ends the command.
    for (;;) {
      const int rc = acedSSGet(L":$", prompts, nullptr, nullptr, ss);
      if (rc == RTNORM) break;
      if (rc == RTCAN) return RTNORM;
    }
    proprio = true;
  } else if (args->restype == RTPICKS) {
    ss[0] = args->resval.rlname[0];
    ss[1] = args->resval.rlname[1];
  } else if (args->restype == RTENAME) {
    if (acedSSAdd(args->resval.rlname, nullptr, ss) != RTNORM) return RTNORM;
    proprio = true;
  } else {
    return RTNORM;
  }

  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  // An empty set from the caller ends quietly, while an empty one made here goes on to the alert.
  if (n == 0 && !proprio) return RTNORM;
  ads_name barras = {0, 0};
  bool temBarras = false;
  std::vector<std::pair<long long, long long>> vistas;
  // Several lines can lead to the same bar, and it must be edited only once. The first bar creates
  // the set and later ones are added to it.
  auto junta = [&](ads_name ent) {
    for (auto& v : vistas)
      if (v.first == ent[0] && v.second == ent[1]) return;
    vistas.emplace_back(ent[0], ent[1]);
    if (!temBarras) {
      temBarras = acedSSAdd(ent, nullptr, barras) == RTNORM;
    } else {
      acedSSAdd(ent, barras, barras);
    }
  };
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) != RTNORM) continue;
    bool chapa = false;
    if (ehMembro(ent, &chapa)) {
      // Plates are members but not bars, so they are left out without a message.
      if (!chapa) junta(ent);
      continue;
    }
    if (!IsLineEnt(ent) || (!temXData(ent, L"KV_BARRA") && !temXData(ent, L"DEPENDENT"))) continue;
    wchar_t handle[kHandle] = L"";
    const int rc = GetBarraHandle(ent, handle);
    if (rc != 1 && rc != RTNORM) continue;
    ads_name barra;
    if (acdbHandEnt(handle, barra) != RTNORM) continue;
    // BarraCorrente only serves to check the type here; EditaBarrasSelecionadas loads the first
    // bar's record into it again.
    if (GetXDataBarra(barra, BarraCorrente) != 1) continue;
    if (BarraCorrente.tipoBarra > kTipoMaximo) continue;
    junta(barra);
  }
  if (proprio) acedSSFree(ss);
  if (!temBarras) {
    acedAlert(L"Seleção é inválida ou use InfoELEV.");
    return RTNORM;
  }
  EditaBarrasSelecionadas(barras, 1);
  acedSSFree(barras);
  return RTNORM;
}

void InfoBarDialog(AcDbObjectId id) {
  ads_name ent;
  if (acdbGetAdsName(ent, id) != Acad::eOk) return;
  // Wraps the entity as the RTENAME argument InfoBar accepts. InfoBar doesn't release its
  // arguments, so the list is freed here.
  resbuf* args = acutBuildList(RTENAME, ent, 0);
  InfoBar(args);
  acutRelRb(args);
}

int GetPerfilDimensoes(ads_name ent, wchar_t* dimensoes, wchar_t* perfil) {
  KvObject* m = abreMembro(ent, AcDb::kForRead);
  // On RTERROR neither text buffer has been written.
  if (!m) return RTERROR;
  m->getDimensoes(dimensoes);
  m->getPerfil(perfil);
  m->close();
  return RTNORM;
}
