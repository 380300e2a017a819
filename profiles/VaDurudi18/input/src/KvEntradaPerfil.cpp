/*
 * Places a new member in the drawing and hands it on to the rotate command. A member is either
 * dragged by KvObjectJig, which calls sampler for the cursor point and update to stretch and turn
 * the member to it, or placed from two picked points, or shifted onto an insertion point. The
 * rotate functions then build the command's answers as one result buffer list and run it. The two
 * flags and the last drag sample are shared by the whole plug-in and outlive a single command.
 */
#include "VaDurudi18/input/KvEntradaPerfil.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "KvObjects18/utils/KvPicking.h"
#include "VaDurudi18/engine/KvPerfilUtil.h"
#include "core/Resbuf.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ge/AcGeContext.h"
#include "ge/acut.h"
#include "ge/AcGeMatrix3d.h"
#include "shared/KvRotinasComuns.h"
#include "shared/TempVarOverride.h"

namespace {

// Handed out by pointer, so a change made by a dialog or command is seen here at once;
// RotacionaListaObjetos reads the first one.
int g_dimensionar = 0;
int g_pickNGo = 0;
// Shared by all jigs, so a new drag compares its first point with the last one of the drag before
// unless reiniciaAmostra is called.
AcGePoint3d g_amostra(0.0, 0.0, 0.0);

resbuf curto(short v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = v;
  return rb;
}

// The rotate command's answers, built into one list for acedCmd.
class Argumentos {
 public:
  // Releases the whole chain, with the strings that texto allocated; the list must therefore not
  // be used after this object ends.
  ~Argumentos() {
    if (m_inicio != nullptr) acutRelRb(m_inicio);
  }
  void texto(const wchar_t* t) {
    resbuf* rb = acutNewRb(RTSTR);
    const std::size_t n = std::wcslen(t) + 1;
    rb->resval.rstring = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    std::wmemcpy(rb->resval.rstring, t, n);
    liga(rb);
  }
  // Null ids, and ids that give no entity name, are skipped without a word, so callers can pass
  // optional objects unchecked.
  void entidade(const AcDbObjectId& id) {
    if (id.isNull()) return;
    ads_name nome;
    if (acdbGetAdsName(nome, id) != Acad::eOk) return;
    resbuf* rb = acutNewRb(RTENAME);
    rb->resval.rlname[0] = nome[0];
    rb->resval.rlname[1] = nome[1];
    liga(rb);
  }
  void ponto(const ads_point p) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p[i];
    liga(rb);
  }
  const resbuf* lista() const { return m_inicio; }

 private:
  // Keeps the tail so that items are linked in the order of the calls, which is the order in which
  // the command reads its answers.
  void liga(resbuf* rb) {
    if (m_fim == nullptr)
      m_inicio = rb;
    else
      m_fim->rbnext = rb;
    m_fim = rb;
  }
  resbuf* m_inicio = nullptr;
  resbuf* m_fim = nullptr;
};

// Commands read points in the user coordinate system, while the callers hold world points: code 0
// is the world system, 1 the user's. If the conversion fails, the world values are passed on
// unchanged.
void paraUsuario(const AcGePoint3d& p, ads_point saida) {
  ads_point wcs;
  PontoParaAds(p, wcs);
  resbuf de{}, para{};
  de.restype = RTSHORT;
  de.resval.rint = 0;
  para.restype = RTSHORT;
  para.resval.rint = 1;
  if (acedTrans(wcs, &de, &para, 0, saida) != RTNORM)
    for (int i = 0; i < 3; ++i) saida[i] = wcs[i];
}

}  // namespace

int* GetDimensionarFlag() { return &g_dimensionar; }
int* GetPickNGoFlag() { return &g_pickNGo; }

KvObjectJig::KvObjectJig(KvObject* membro) : m_membro(membro), m_ponto(0.0, 0.0, 0.0) {}
KvObjectJig::~KvObjectJig() = default;

AcGePoint3d KvObjectJig::amostraAnterior() { return g_amostra; }
void KvObjectJig::reiniciaAmostra() { g_amostra = AcGePoint3d(0.0, 0.0, 0.0); }

// Answers kNoChange when the cursor is still within tolerance of the last sample, which spares a
// redraw and stops flicker. Only a normal status is replaced: a cancel at the same spot has to get
// through.
AcEdJig::DragStatus KvObjectJig::sampler() {
  setUserInputControls(
      static_cast<UserInputControls>(kNoZeroResponseAccepted | kNoNegativeResponseAccepted));
  AcGePoint3d base;
  m_membro->StartPoint(base);
  const DragStatus status = acquirePoint(m_ponto, base);
  if (m_ponto.isEqualTo(g_amostra, AcGeContext::gTol))
    return status == kNormal ? kNoChange : status;
  g_amostra = m_ponto;
  return status;
}

// The member keeps its turn from one call to the next, so only the difference is applied: a view
// at 30 degrees with the cursor at 90 is turned by 60. Applying the full angle would add up with
// each movement. A cursor on the start point leaves the length as it was, since a length of zero
// is no member.
Adesk::Boolean KvObjectJig::update() {
  AcGePoint3d inicio;
  m_membro->StartPoint(inicio);
  const double distancia = inicio.distanceTo(m_ponto);
  if (distancia > 0.0) m_membro->AlteraComprimento(distancia);
  double anguloVista = 0.0;
  m_membro->AngleVista(anguloVista);
  ads_point a, b;
  PontoParaAds(inicio, a);
  PontoParaAds(m_ponto, b);
  const double angulo = acutAngle(a, b);
  m_membro->transformBy(AcGeMatrix3d::rotation(angulo - anguloVista, AcGeVector3d::kZAxis, inicio));
  return Adesk::kTrue;
}

AcDbEntity* KvObjectJig::entity() const { return m_membro; }

// Whatever the outcome, the jig gives the member up here: the drawing takes it, or it is deleted.
// The caller must not use its own pointer afterwards without checking the status, and a jig serves
// for one drag only.
AcEdJig::DragStatus KvObjectJig::ArrastaPerfil() {
  AcGePoint3d inicio;
  m_membro->StartPoint(inicio);
  ads_point p;
  PontoParaAds(inicio, p);
  SetLastPoint(p);
  setDispPrompt(L"\nIndique o ponto final: ");
  const DragStatus status = drag();
  if (status == kNormal) {
    if (append().isNull()) {
      // Nothing took the member: it is still ours.
      delete m_membro;
      m_membro = nullptr;
      return kCancel;
    }
  } else {
    delete m_membro;
  }
  m_membro = nullptr;
  return status;
}

// The first point is also the base from which the second is asked.
int PedePontosPerfil(AcGePoint3d& inicio, AcGePoint3d& fim) {
  wchar_t pedeInicio[] = L"\nIndique o ponto inicial do perfil: ";
  if (!getWCSpoint(inicio, pedeInicio)) return RTCAN;
  ads_point base;
  PontoParaAds(inicio, base);
  wchar_t pedeFim[] = L"\nIndique o ponto final do perfil: ";
  return getWCSpointWithParam(fim, pedeFim, base) ? RTNORM : RTCAN;
}

int RotacionaObjetos(AcGePoint3d base, AcDbObjectId membro, const AcDbObjectId* cotas, int numCotas,
                     AcDbObjectId marca, const AcDbObjectId* outros, int numOutros,
                     AcDbObjectId outro1, AcDbObjectId outro2) {
  AcDbEntity* entidade = nullptr;
  if (acdbOpenObject(entidade, membro, AcDb::kForRead) != Acad::eOk) return 0;
  const AcDbObjectId camada = entidade->layerId();
  // Both the member and its layer record are closed before the command starts, because rotate has
  // to open the member for writing itself.
  entidade->close();
  AcDbLayerTableRecord* registro = nullptr;
  if (acdbOpenObject(registro, camada, AcDb::kForRead) != Acad::eOk) return 0;
  const bool parada = registro->isFrozen() || registro->isLocked() || registro->isOff();
  registro->close();
  if (parada) return 0;

  // With running object snaps on, the command could catch a nearby point in place of the base
  // coordinates given to it.
  const resbuf zero = curto(0);
  TempVarOverride snaps(L"OSMODE", &zero);
  TempVarOverride eco(L"CMDECHO", &zero);
  ads_point ucs;
  paraUsuario(base, ucs);

  Argumentos args;
  args.texto(L"_.rotate");
  args.entidade(membro);
  for (int i = 0; outros != nullptr && i < numOutros; ++i) args.entidade(outros[i]);
  for (int i = 0; cotas != nullptr && i < numCotas; ++i) args.entidade(cotas[i]);
  args.entidade(marca);
  args.entidade(outro1);
  args.entidade(outro2);
  args.texto(L"");
  args.ponto(ucs);
  // The list ends at the base point and holds no angle, so the command is still asking for it when
  // this call returns.
  acedCmd(args.lista());
  return RTNORM;
}

// With dimensioning on it does nothing yet still answers RTNORM, so the answer doesn't tell
// whether a rotation began. Unlike RotacionaObjetos, it doesn't look at the layer.
int RotacionaListaObjetos(AcGePoint3d base, const AcDbObjectIdArray& ids) {
  if (*GetDimensionarFlag()) return RTNORM;
  const resbuf zero = curto(0);
  TempVarOverride snaps(L"OSMODE", &zero);
  TempVarOverride eco(L"CMDECHO", &zero);
  ads_point ucs;
  paraUsuario(base, ucs);
  Argumentos args;
  args.texto(L"_.rotate");
  for (int i = 0; i < ids.length(); ++i) args.entidade(ids[i]);
  args.texto(L"");
  args.ponto(ucs);
  acedCmd(args.lista());
  return RTNORM;
}

// Points 1 and 2 start from p[1], 4 and 5 from p[0]; 2 and 5 go back half the length along X. With
// a length of 1000 and p[1] at (0, 50, 0), point 2 is (-500, 50, 0). Point 3, like any other
// value, is the start point, and the member then stays where it is.
void PosicionaPerfilVista(AcGePoint3d& ponto, KvObject* membro, int insercao) {
  AcGePoint3d p[4], inicio;
  membro->GetLimitPointsOfFaces(p[0], p[1], p[2], p[3]);
  membro->StartPoint(inicio);
  const double meio = membro->getComprimentoReal() / 2.0;
  switch (insercao) {
    case 1:
      ponto = p[1];
      break;
    case 2:
      ponto = p[1] - AcGeVector3d(meio, 0.0, 0.0);
      break;
    case 4:
      ponto = p[0];
      break;
    case 5:
      ponto = p[0] - AcGeVector3d(meio, 0.0, 0.0);
      break;
    default:
      ponto = inicio;
      break;
  }
  membro->transformBy(AcGeMatrix3d::translation(ponto - inicio));
}
