// Clearing and comparing bar records, their comparison settings and the entity data.
#include <cmath>
#include <numbers>

#include "KV_MorIX/KvConfigSection.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvGBarraAppInternal.h"
#include "db/AcDbEntity.h"
#include "ge/AcGeContext.h"
#include "win/Environment.h"

namespace {

// Clears and compares bar records, moves layer, linetype and colour between a record and an
// entity, and keeps the process-wide comparison settings. Start-up puts the built-in defaults in
// one heap object and then lets the section read from the file overwrite them key by key. The
// three-argument comparison works only from its arguments, while the two-argument form picks the
// shared settings, or the defaults when there are none. Loading and saving use the same section
// and key names, so a change to one name affects both directions.
const wchar_t kSecao[] = L"Cfg.CmpGBarraArgs";
const wchar_t kCmpFlags[] = L"CmpGBarraArgs.cmpFlags";
const wchar_t kPerCent[] = L"CmpGBarraArgs.cmpPrecPerCent";
const wchar_t kAngPrec[] = L"CmpGBarraArgs.AngPrec";
const wchar_t kCompPrec[] = L"CmpGBarraArgs.compPrec";
const wchar_t kDimPrec[] = L"CmpGBarraArgs.dimPrec";

// Owned here: InitCmpGBarraCfg allocates it and FreeCmpGBarraCfg deletes it. DefaultCmpGBarraCfg
// hands out this same pointer, so a caller must not keep it across either call.
CmpGBarraArgs* g_cmpArgs = nullptr;

// A difference equal to tol passes; a NaN on either side fails, since its comparison is false.
bool dentro(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

}  // namespace

CmpGBarraArgs KvCmpGBarraPadrao() {
  CmpGBarraArgs args;
  // 0x001 + 0x002 + 0x080 = 131, the value a settings file shows for these three tests.
  args.cmpFlags = KvCmpGBarraPerfil | KvCmpGBarraDims | KvCmpGBarraCompr;
  args.cmpPrecPerCent = 0;
  // About 0.00628 rad, or 0.36 degrees; it has no effect until an angle bit is set in cmpFlags.
  args.AngPrec = 0.002 * std::numbers::pi;
  args.compPrec = 0.5;
  args.dimPrec = 0.05;
  return args;
}

KvString KvGBarraRootFile(const wchar_t* relative) {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  if (!root) return KvString();
  // Joined without a separator, so the relative path must bring its own leading backslash.
  return KvString(root) + relative;
}

int InitCmpGBarraCfg() {
  delete g_cmpArgs;
  // Defaults first, so that a key the file leaves out keeps its default rather than 0 (a
  // section without keys would otherwise find every two bars equal).
  g_cmpArgs = new CmpGBarraArgs(KvCmpGBarraPadrao());
  if (!_wgetenv(L"RUVADID2010")) return 0;
  const KvString path = KvGBarraRootFile(L"\\Support\\KvCmpGBarra.cfg");
  return LoadCmpGBarraCfg(*g_cmpArgs, path);
}

void FreeCmpGBarraCfg() {
  delete g_cmpArgs;
  // Null is what sends the two-argument CmpGBarra to its own defaults after unload.
  g_cmpArgs = nullptr;
}

const CmpGBarraArgs* DefaultCmpGBarraCfg() { return g_cmpArgs; }

int CmpGBarra(const tagKV_GBARRA& a, const tagKV_GBARRA& b, const CmpGBarraArgs& args) {
  const Adesk::Int32 f = args.cmpFlags;
  if (f & KvCmpGBarraDims)
    for (int i = 0; i < 6; ++i)
      if (!dentro(a.dim[i], b.dim[i], args.dimPrec)) return 0;
  if ((f & KvCmpGBarraMass) && !dentro(a.dim[6], b.dim[6], args.dimPrec)) return 0;
  if ((f & KvCmpGBarraPerfil) && a.tipoPerfil != b.tipoPerfil) return 0;
  if ((f & KvCmpGBarraTipo) && a.tipoBarra != b.tipoBarra) return 0;
  if ((f & KvCmpGBarraPosicao) && a.posicao != b.posicao) return 0;
  if ((f & KvCmpGBarraAngSecao) && !dentro(a.angleSecao, b.angleSecao, args.AngPrec)) return 0;
  if ((f & KvCmpGBarraAngVista) && !dentro(a.angleVista, b.angleVista, args.AngPrec)) return 0;
  if (f & KvCmpGBarraCompr) {
    // With compPrec 0.5 in percent mode, a first length of 1000 allows 5 mm and one of 1005 allows
    // 5.025, so swapping the records can change a borderline answer.
    const double tol = args.cmpPrecPerCent ? a.comprimento * args.compPrec / 100.0 : args.compPrec;
    if (!dentro(a.comprimento, b.comprimento, tol)) return 0;
  }
  if ((f & KvCmpGBarraPontos) &&
      (!a.startPoint.isEqualTo(b.startPoint) || !a.endPoint.isEqualTo(b.endPoint)))
    return 0;
  if ((f & KvCmpGBarraEntData) && (a.entityData.layerId != b.entityData.layerId ||
                                   a.entityData.linetypeId != b.entityData.linetypeId ||
                                   a.entityData.colorIndex != b.entityData.colorIndex))
    return 0;
  return 1;
}

int CmpGBarra(const tagKV_GBARRA& a, const tagKV_GBARRA& b) {
  // A caller still comparing after unload gets the defaults, not a null settings pointer.
  static const CmpGBarraArgs padrao = KvCmpGBarraPadrao();
  return CmpGBarra(a, b, g_cmpArgs ? *g_cmpArgs : padrao);
}

void ClearBarra(tagKV_GBARRA& barra) {
  barra.tipoPerfil = 1;
  // Covers the mass in dim[6] too. A newly declared record also needs ResetEntityData, because
  // entityData is not written here.
  for (double& d : barra.dim) d = 0;
  barra.tipoBarra = KvObject::Barra;
  barra.posicao = 1;
  barra.angleSecao = barra.angleVista = barra.comprimento = 0;
  barra.startPoint = AcGePoint3d(0, 0, 0);
  barra.endPoint = AcGePoint3d(0, 0, 0);
}

int LoadCmpGBarraCfg(CmpGBarraArgs& args, const wchar_t* path) {
  KvConfigSection secao(kSecao);
  if (!path || !secao.Load(path)) return 0;
  // One variable serves both integer keys; a value is stored only when getVar finds its key, so
  // the number left from the previous key never reaches the next field.
  int n = 0;
  double x = 0;
  if (secao.getVar(KvString(kCmpFlags), n)) args.cmpFlags = n;
  if (secao.getVar(KvString(kPerCent), n)) args.cmpPrecPerCent = n;
  if (secao.getVar(KvString(kAngPrec), x)) args.AngPrec = x;
  if (secao.getVar(KvString(kCompPrec), x)) args.compPrec = x;
  if (secao.getVar(KvString(kDimPrec), x)) args.dimPrec = x;
  return 1;
}

int SaveCmpGBarraCfg(const CmpGBarraArgs& args, const wchar_t* path) {
  KvConfigSection secao(kSecao);
  secao.setVar(kCmpFlags, KvString(static_cast<int>(args.cmpFlags)));
  secao.setVar(kPerCent, KvString(static_cast<int>(args.cmpPrecPerCent)));
  secao.setVar(kAngPrec, KvString(args.AngPrec));
  secao.setVar(kCompPrec, KvString(args.compPrec));
  secao.setVar(kDimPrec, KvString(args.dimPrec));
  const KvString arquivo = path ? KvString(path) : KvGBarraRootFile(L"\\Support\\KvCmpGBarra.cfg");
  return secao.Save(arquivo);
}

void ResetEntityData(tagEntityData& data) {
  data.layerId = AcDbObjectId::kNull;
  data.linetypeId = AcDbObjectId::kNull;
  data.colorIndex = 256;
}

void SetEntityData(AcDbEntity* entity, const tagEntityData& data) {
  if (!entity) return;
  // The three settings are applied independently and their results are not checked: an id the
  // entity refuses does not stop the colour from being set.
  entity->setLayer(data.layerId, true, false);
  entity->setLinetype(data.linetypeId, true);
  entity->setColorIndex(data.colorIndex, true);
}

void GetEntityData(const AcDbEntity* entity, tagEntityData& data) {
  if (!entity) return;
  data.layerId = entity->layerId();
  data.linetypeId = entity->linetypeId();
  data.colorIndex = entity->colorIndex();
}
