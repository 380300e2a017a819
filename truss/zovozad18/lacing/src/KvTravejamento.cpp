/*
 * Lays out and draws batten plates along built-up bars, and keeps their defaults in a
 * configuration file. CriaTravejamento gathers the bar data of the members, takes the plate
 * pattern and the range of A from the first bar, fills a job from the defaults and lets the dialog
 * edit it. Once confirmed, the job may become the new defaults, and DesenhaTravejamento then turns
 * it into plate positions for one member after another. Bars and ids are paired by index, so both
 * lists must keep the same order.
 */
#include "zovozad18/lacing/KvTravejamento.h"

#include <cwchar>

#include "KV_MorIX/KvPerfilTipo.h"
#include "zovozad18/shared/KvRecursosModulo.h"
#include "KV_MorIX/KvConfigSection.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvFormat.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/AcDbObjectId.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/HostWindows.h"
#include "zovozad18/shared/KvTrelicaUtil.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Modules.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr const wchar_t* kAppId = L"ConfigTravejamentoCriaBarra";
constexpr const wchar_t* kGeral = L"ConfigTravejamentoCriaBarra.General";
constexpr const wchar_t* kChapa = L"ConfigTravejamentoCriaBarra.Chapa";
constexpr const wchar_t* kTrav = L"ConfigTravejamentoCriaBarra.Travejamento";

}  // namespace

DadosTravConfig::~DadosTravConfig() = default;

// The size counts characters, not bytes. Without the environment variable the path begins at
// \support, on the root of the current drive.
void DadosTravConfig::CaminhoTravCfg(wchar_t* path, int size) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  swprintf(path, static_cast<std::size_t>(size), L"%s\\support\\TravCfgCB.cfg",
           raiz != nullptr ? raiz : L"");
}

int DadosTravConfig::LeTravCfg() {
  wchar_t path[MAX_PATH];
  CaminhoTravCfg(path, MAX_PATH);
  KvConfigSection header(L"Header");
  header.Load(path);
  KvString appId, docType;
  header.getVar(KvString(L"AppId"), appId);
  header.getVar(KvString(L"DocType"), docType);

  KvConfigSection geral(kGeral);
  if (geral.Load(path)) geral.getVar(KvString(L"SaveLast"), SaveLast);
  KvConfigSection chapa(kChapa);
  if (chapa.Load(path)) {
    chapa.getVar(KvString(L"Comp"), param.Comp);
    chapa.getVar(KvString(L"Larg"), param.Larg);
    chapa.getVar(KvString(L"Esp"), param.Esp);
  }
  KvConfigSection trav(kTrav);
  if (trav.Load(path)) {
    trav.getVar(KvString(L"Metodo"), param.Metodo);
    trav.getVar(KvString(L"NumMods"), param.NumMods);
    trav.getVar(KvString(L"MaxDist"), param.MaxDist);
  }
  return 1;
}

// ATravado is not written, because CriaTravejamento sets it again for each job from the profile
// kind.
int DadosTravConfig::GravaTravCfg() const {
  wchar_t path[MAX_PATH];
  CaminhoTravCfg(path, MAX_PATH);
  KvConfigSection header(L"Header");
  header.setVar(L"AppId", kAppId);
  header.setVar(L"DocType", L"ConfigFile");
  header.Save(path);

  KvConfigSection geral(kGeral);
  geral.setVar(L"SaveLast", KvString(SaveLast));
  geral.OverWrite(path);
  KvConfigSection chapa(kChapa);
  chapa.setVar(L"Comp", KvString(param.Comp));
  chapa.setVar(L"Larg", KvString(param.Larg));
  chapa.setVar(L"Esp", KvString(param.Esp));
  chapa.OverWrite(path);
  KvConfigSection trav(kTrav);
  trav.setVar(L"Metodo", KvString(param.Metodo));
  trav.setVar(L"NumMods", KvString(param.NumMods));
  trav.setVar(L"MaxDist", KvString(param.MaxDist));
  trav.OverWrite(path);
  return 1;
}

// For a kind without plates padrao is left as it came, so the caller must test the result before
// using it.
int TipoTravejamento(const tagKV_GBARRA& barra, int& padrao, int& travado) {
  travado = 0;
  switch (GetPerfilTraits(barra.tipoPerfil).travejamento) {
    case kvTravDuasFaces:
      padrao = TravFaceSuperior | TravFaceInferior;
      return 1;
    case kvTravFaceSuperior:
      padrao = TravFaceSuperior;
      return 1;
    case kvTravEixoTravado:
      travado = 1;
      padrao = TravEixo;
      return 1;
    case kvTravEixo:
      padrao = TravEixo;
      return 1;
    default:
      return 0;
  }
}

// With b = 50 and d = 200, the inner range is 100 < A <= 200, the outer 200 < A <= 300 and the
// tight one 199 < A <= 201.
int FaixaComprimentoChapa(const tagKV_GBARRA& barra, double& amax, double& amin) {
  const double b = barra.dim[1], d = barra.dim[3];
  switch (GetPerfilTraits(barra.tipoPerfil).faixaChapa) {
    case kvFaixaInterna:
      amax = d;
      amin = d - 2 * b;
      return 1;
    case kvFaixaExterna:
      amax = d + 2 * b;
      amin = d;
      return 1;
    case kvFaixaJusta:
      amax = d + 1;
      amin = d - 1;
      return 1;
    default:
      amax = amin = 0;
      return 0;
  }
}

// Stops at the first rule broken. The range of A comes from the first bar, while width and spacing
// are checked on each bar. An empty job fails with the message untouched.
int ValidaTravejamento(const DadosTravejamento& job, CString& message) {
  if (job.barras.empty()) return 0;
  const ParamTravejamento& p = job.param;
  double amax = 0, amin = 0;
  if (!FaixaComprimentoChapa(job.barras.front(), amax, amin)) {
    // These kinds have a plate pattern but no admissible plate length to check against.
    message = L"Travejamento não disponível para o perfil selecionado";
    return 0;
  }
  if (p.Comp > amax || p.Comp <= amin) {
    CString minimo = FormatInString(amin);
    message = CString(L"A deve ser maior que ") + minimo + L" e menor que " + FormatInString(amax);
    return 0;
  }
  for (const tagKV_GBARRA& b : job.barras) {
    const double c = p.Larg, l = b.comprimento;
    // A plate at each end must fit without overlap: with C = 100 the bar needs a length of at
    // least 200.
    if (2 * c > l) {
      message = L"Largura da chapa muito grande para um dos perfis selecionados";
      return 0;
    }
    if (p.Metodo == 0) {
      // The pitch may not be less than the plate width. For l = 6000 and C = 100, 59 modules give
      // a pitch of 100 and pass; 60 give 98.3 and are refused. Testing for less than 1 first keeps
      // zero out of the division.
      if (p.NumMods < 1 || c > (l - c) / p.NumMods) {
        message = L"Número de modulos muito grande para um dos perfis selecionados";
        return 0;
      }
    } else if (p.Metodo == 1) {
      if (p.MaxDist <= 0) {
        message = L"Distância deve ser um número real positivo";
        return 0;
      }
    } else {
      message = L"Erro Interno";
      return 0;
    }
  }
  return 1;
}

// With the distance method param.NumMods is overwritten with this member's count, so the caller's
// copy changes from one member to the next.
int DesenhaTravejamento(AcDbObjectId id, const tagKV_GBARRA& barra, ParamTravejamento& param,
                        int padrao) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) return -1;
  const double anguloVista = member->angleVista();
  AcGePoint3d e[4];
  member->GetExtremePoints(e[0], e[1], e[2], e[3], 0, 0);
  member->close();
  // The midpoint of the first two extreme points is the origin of the layout; h, half their
  // distance, places the face plates in the section view.
  const AcGePoint3d p(0.5 * (e[0].x + e[1].x), 0.5 * (e[0].y + e[1].y), 0.5 * (e[0].z + e[1].z));
  const double h = e[0].distanceTo(p);

  const double c = param.Larg, t = param.Esp, a = param.Comp;
  // Distance from the first plate position to the last: one plate width less than the bar, as each
  // plate takes C along it.
  const double s = barra.comprimento - c;
  int n = param.NumMods;
  if (param.Metodo == 1) {
    // MaxDist is the clear gap, so the pitch may reach MaxDist + C. With s = 5900, C = 100 and
    // MaxDist = 900, 5.9 is cut to 5 and gives 6 modules, a mean pitch of 983.3 and a gap of
    // 883.3.
    n = static_cast<int>(s / (param.MaxDist + c)) + 1;
    param.NumMods = n;
  }
  if (n < 1) return 0;
  // One element more than the modules, because the loop below makes n + 1 passes and reads an
  // entry in each.
  std::vector<int> modulos(static_cast<std::size_t>(n) + 1, 0);
  DistribuiModulos(s, n, modulos.data());

  KvObject::KvVistas vista;
  double anguloSecao, anguloPlaca;
  // Position codes 1 and 3 show the section, 2 and 4 the upper face.
  if (barra.posicao == 1 || barra.posicao == 3) {
    vista = KvObject::Secao;
    anguloSecao = 0;
    anguloPlaca = -kPi / 2;
  } else if (barra.posicao == 2 || barra.posicao == 4) {
    vista = KvObject::Superior;
    anguloSecao = -kPi / 2;
    anguloPlaca = kPi / 2;
  } else {
    return 0;
  }

  const AcGeMatrix3d giro = AcGeMatrix3d::rotation(anguloVista, AcGeVector3d::kZAxis, p);
  int desenhadas = 0;
  double avanco = 0;
  for (int k = 0; k <= n; ++k) {
    // The last plate takes s itself, not the sum of whole-number modules, so rounding cannot shift
    // it from the end.
    const double x = p.x + (k == n ? s : avanco);
    for (int bit : {TravFaceSuperior, TravEixo, TravFaceInferior}) {
      if ((padrao & bit) == 0) continue;
      AcGePoint3d ins(x, p.y, p.z);
      if (vista == KvObject::Secao) {
        if (bit == TravFaceSuperior) ins.y = p.y + h + t / 2;
        if (bit == TravFaceInferior) ins.y = p.y - h - t / 2;
      } else {
        ins.y = p.y - a / 2;
      }
      auto* chapa = new KvChapa(ins, vista, c, t, a, anguloSecao, anguloPlaca);
      // Positions run along X from p; this turns the finished plate about p by the member's view
      // angle.
      chapa->transformBy(giro);
      AcDbObjectId novo;
      // Once appended, the plate belongs to the drawing and is only closed; if that fails it is
      // still ours to delete, and it is not counted.
      if (append(chapa, novo)) {
        chapa->close();
        ++desenhadas;
      } else {
        delete chapa;
      }
    }
    avanco += modulos[static_cast<std::size_t>(k)];
  }
  return desenhadas;
}

void CriaTravejamento(const AcDbObjectIdArray& ids) {
  RecursosDoModulo recursos;
  DadosTravejamento job;
  for (int i = 0; i < ids.length(); ++i) {
    tagKV_GBARRA b = {};
    GetXDataEntKvObject(ids[i], &b);
    job.barras.push_back(b);
  }
  if (job.barras.empty()) return;
  const tagKV_GBARRA& primeira = job.barras.front();
  int padrao = 0, travado = 0;
  if (!TipoTravejamento(primeira, padrao, travado)) return;
  if (primeira.posicao == 3) {
    // The section turned half a turn: upper and lower faces change places.
    const int sup = padrao & TravFaceSuperior, inf = padrao & TravFaceInferior;
    // Pattern 1 becomes 4 and 4 becomes 1; both faces (5) and the axis (2) stay as they are.
    padrao = (padrao & TravEixo) | (sup ? TravFaceInferior : 0) | (inf ? TravFaceSuperior : 0);
  }

  DadosTravConfig config;
  config.LeTravCfg();
  job.param = config.param;
  double amax = 0, amin = 0;
  FaixaComprimentoChapa(primeira, amax, amin);
  // The stored Comp is an allowance: 5 with a largest A of 200 proposes 195.
  job.param.Comp = amax - config.param.Comp;
  job.param.ATravado = 0;
  if (travado) {
    job.param.ATravado = 1;
    // A locked kind ignores the allowance and takes d itself.
    job.param.Comp = primeira.dim[3];
  }

  DadosTravDialog dlg(CWnd::FromHandle(adsw_acadMainWnd()), &job, &config);
  if (dlg.DoModal() != IDOK) return;
  // The allowance is put back because the job holds A: storing 195 in its place would propose 5
  // next time for the same bar. Saving before drawing keeps the counts worked out per member out
  // of the file.
  if (config.SaveLast == 1) {
    const double comp = config.param.Comp;
    config.param = job.param;
    config.param.Comp = comp;
    config.GravaTravCfg();
  }
  // The first member that cannot be opened or is of another class ends the run; plates already
  // drawn for earlier members stay.
  for (int i = 0; i < ids.length(); ++i) {
    KvObject* member = nullptr;
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, ids[i], AcDb::kForRead) != Acad::eOk) return;
    member = KvObject::cast(obj);
    obj->close();
    if (member == nullptr) return;
    if (DesenhaTravejamento(ids[i], job.barras[static_cast<std::size_t>(i)], job.param, padrao) < 0)
      return;
  }
}
