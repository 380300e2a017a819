/*
 * Draws elevation bars as profile objects, adds a base under a column and places cross sections.
 * DesenhaPerfilElev refuses what PerfilDesenhavel rejects, then chooses the welded or the rolled
 * builder by profile family. The field posicao steers the geometry: 1 to 4 are side views with a
 * rotation, and 5 is a section, for which endPoint.x holds an angle instead of a coordinate.
 * PutBase and DrawSecao prepare a bar's points and then go through the same drawing path.
 */
#include "Vuzodevo18/KvPerfilElev.h"

#include <cmath>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/utils/KvPicking.h"
#include "Vuzodevo18/KvDadosBarra.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "db/AcDbObject.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ge/acut.h"

namespace {

// Directions of the polar steps.
constexpr double kCima = 1.570796326795;
constexpr double kEsquerda = 3.14159265359;
constexpr double kBaixo = 4.7123889803850005;

double anguloDaPosicao(int posicao) {
  switch (posicao) {
    case 2:
      return M_PI / 2;
    case 3:
      return M_PI;
    case 4:
      return 3 * M_PI / 2;
    default:
      return 0;
  }
}

// Swaps the ends when the direction is above 90 and up to 270 degrees, so a bar drawn at 180 runs
// at 0 and a vertical one runs upward. A section is left alone because its endPoint is no real
// end. The caller's bar is changed.
void orienta(KvBarraElev& b) {
  if (b.posicao == 5) return;
  ads_point s = {b.startPoint.x, b.startPoint.y, b.startPoint.z};
  ads_point e = {b.endPoint.x, b.endPoint.y, b.endPoint.z};
  const double a = acutAngle(s, e);
  if (a > M_PI / 2 && a <= 3 * M_PI / 2) std::swap(b.startPoint, b.endPoint);
}

// Takes over the object: it is deleted if it can't be appended, otherwise closed and left to the
// drawing. Callers must not use the pointer afterwards.
bool acrescenta(KvObject* obj) {
  if (append(obj) != 1) {
    delete obj;
    return false;
  }
  obj->close();
  return true;
}

void desenhaISoldado(KvBarraElev& b, int familia) {
  orienta(b);
  const double h = b.dim[0], bf = b.dim[1], tf = b.dim[2], tw = b.dim[3];
  KvISoldado* perfil = nullptr;
  if (b.posicao >= 1 && b.posicao <= 4) {
    // The flange width goes in twice, once for each flange, as these profiles are symmetric.
    perfil = new KvISoldado(b.startPoint, b.endPoint, KvObject::Esquerda, h, bf, bf, tw, tf,
                            anguloDaPosicao(b.posicao), 0);
    if (b.tipoBarra == 6) perfil->SetToProjeto(1, CfgElev().vestir / 100.0);
  } else {
    // PerfilDesenhavel has limited welded profiles to positions 1 to 5, so this branch is the
    // section: one point for both ends and the angle from endPoint.x.
    perfil = new KvISoldado(b.startPoint, b.startPoint, KvObject::Secao, h, bf, bf, tw, tf,
                            b.endPoint.x, 0);
  }
  static const wchar_t* const kNomes[] = {L"", L"PS", L"VS", L"CVS", L"CS"};
  perfil->setUserName(kNomes[familia]);
  // Family 1 carries no weight per metre here; the material list works its weight out from the
  // plates.
  if (familia != 1) perfil->setKgMetro(b.dim[6]);
  acrescenta(perfil);
}

void desenhaILaminado(KvBarraElev& b) {
  orienta(b);
  const double h = b.dim[0], bf = b.dim[1], tf = b.dim[2], tw = b.dim[3];
  const bool secao = b.posicao == 5;
  // A section has no second end, so a point 1000 along X stands in to give the object a direction.
  AcGePoint3d fim = secao ? b.startPoint + AcGeVector3d(1000, 0, 0) : b.endPoint;
  const double angulo = secao ? b.endPoint.x : anguloDaPosicao(b.posicao);
  auto* perfil = new KvILaminadoUSA(b.startPoint, fim, secao ? KvObject::Secao : KvObject::Esquerda,
                                    h, bf, tw, tw + 2 * tf, 0, tf, tf, tf, angulo, 0, b.dim[6],
                                    KvILaminadoUSA::kRoundToes);
  if (!secao && b.tipoBarra == 6) perfil->SetToProjeto(1, CfgElev().vestir / 100.0);
  acrescenta(perfil);
}

void polar(const ads_point p, double a, double d, ads_point r) { acutPolar(p, a, d, r); }

}  // namespace

bool PerfilDesenhavel(const KvBarraElev& b) {
  const int familia = FamiliaPerfil(b.tipoPerfil);
  if (familia < 1 || familia > 5) return false;
  // A rolled I outside 1 to 4 is drawn at angle 0; a welded one is not drawn at all.
  return familia == 5 || (b.posicao >= 1 && b.posicao <= 5);
}

bool DesenhaPerfilElev(KvBarraElev& barra) {
  if (!PerfilDesenhavel(barra)) {
    acutPrintf(L"\nWarning: Perfil Desconhecido.");
    return false;
  }
  const int familia = FamiliaPerfil(barra.tipoPerfil);
  if (familia == 5)
    desenhaILaminado(barra);
  else
    desenhaISoldado(barra, familia);
  return true;
}

// Expects startPoint to be the foot of the column, already raised, since the plate is drawn
// downward from it. w is half the plate's width: a visible depth of 300 gives 225, so the plate is
// 450 wide, half as much again as the column.
void DesenhaBase(const KvBarraElev& b) {
  double w = 0;
  const int familia = FamiliaPerfil(b.tipoPerfil);
  if (familia < 1 || familia > 5) return;
  if (b.posicao == 2 || b.posicao == 4)
    w = b.dim[1] * 3 / 4;
  else if (b.posicao == 1 || b.posicao == 3)
    w = b.dim[0] * 3 / 4;
  else
    return;
  const double esp = CfgElev().espBase;
  ads_point inicio = {b.startPoint.x, b.startPoint.y, b.startPoint.z};
  ads_point p, q, r, s;
  polar(inicio, kEsquerda, w, p);
  polar(p, kBaixo, esp, q);
  polar(q, 0, 2 * w, r);
  polar(r, kCima, esp, s);
  acedCommand(RTSTR, L"_.PLINE", RTPOINT, p, RTPOINT, q, RTPOINT, r, RTPOINT, s, RTSTR, L"C",
              RTNONE);
  // Zero means no grout. Otherwise the sides go out and down by the same amount, a 45 degree
  // slope: under a 450 plate, a grout of 30 is 510 wide at the bottom.
  const int grout = CfgElev().grout;
  if (grout == 0) return;
  ads_point t, p2, s2;
  polar(q, kEsquerda, grout, t);
  polar(t, kBaixo, grout, p2);
  polar(r, 0, grout, t);
  polar(t, kBaixo, grout, s2);
  // Left open, ended by the empty string, because the plate's lower edge already closes the top.
  acedCommand(RTSTR, L"_.PLINE", RTPOINT, q, RTPOINT, p2, RTPOINT, s2, RTPOINT, r, RTSTR, L"",
              RTNONE);
}

int PutBase(resbuf*) {
  AcDbObjectId id;
  int marker = 0;
  AcGePoint3d pick;
  for (;;) {
    const Acad::ErrorStatus es = getObjectAndGsMarkerAndPoint(
        id, marker, pick, L"\nSelecione extremidade inferior do Pilar: ");
    if (es == Acad::eOk) break;
    if (es == Acad::eUserBreak) return RTNORM;
  }
  ads_name ent;
  acdbGetAdsName(ent, id);
  KvBarraElev barra;
  wchar_t handle[17] = L"";
  const bool objeto = IsKvObject(id) != 0;
  if (objeto) {
    GetXDataBarraElev(ent, barra);
  } else {
    if (!IsLineEnt(ent)) {
      acutPrintf(L"\nEntidade deve ser LINE.");
      return RTNORM;
    }
    if (GetXDataBarraElev(ent, barra) != 1) {
      acutPrintf(L"\nPilar ainda nao definido.");
      return RTNORM;
    }
    // The picked line may be one of those drawn for the bar, so the data is read again from the
    // bar line its handle leads to.
    ads_name linha;
    if (GetHandleBarra(ent, handle) != 1 || acdbHandEnt(handle, linha) != RTNORM) {
      acutPrintf(L"\nPilar ainda nao definido.");
      return RTNORM;
    }
    GetXDataBarraElev(linha, barra);
  }
  // The column is redrawn only when it can be: otherwise it stays as it is.
  if (!PerfilDesenhavel(barra) || barra.posicao < 1 || barra.posicao > 4) {
    acutPrintf(L"\nWarning: Perfil Desconhecido.");
    return RTNORM;
  }
  ads_point p = {pick.x, pick.y, pick.z};
  ads_point s = {barra.startPoint.x, barra.startPoint.y, barra.startPoint.z};
  ads_point e = {barra.endPoint.x, barra.endPoint.y, barra.endPoint.z};
  const double esp = CfgElev().espBase;
  ads_point novo;
  // The end nearer the pick is taken as the foot. It moves up by the plate thickness, so the plate
  // that DesenhaBase hangs below it ends at the old level: a foot at Y = 0 with a plate of 20
  // moves to 20, and the plate fills 20 to 0.
  if (acutDistance(e, p) > acutDistance(s, p)) {
    polar(s, kCima, esp, novo);
    barra.startPoint.set(novo[0], novo[1], novo[2]);
  } else {
    polar(e, kCima, esp, novo);
    // The old start must be saved as the far end before startPoint is overwritten.
    barra.endPoint = barra.startPoint;
    barra.startPoint.set(novo[0], novo[1], novo[2]);
  }
  // Drawing may swap the ends, so it gets a copy; DesenhaBase below still needs startPoint to be
  // the foot.
  KvBarraElev desenho = barra;
  DesenhaPerfilElev(desenho);
  if (objeto) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
      obj->erase();
      obj->close();
    }
  } else {
    // handle was filled on the path for lines, the one that leads here; a profile object is erased
    // directly instead.
    ApagaLinhasBarra(handle);
  }
  DesenhaBase(barra);
  return RTNORM;
}

int DrawSecao(resbuf*) {
  if (DadosBarraDlg(nullptr, 7, 0) != RTNORM) return RTNORM;
  KvBarraElev& barra = BarraAtual();
  bool multiplo = false;
  const wchar_t* pergunta = L"\n<Ponto de insercao>/Multiple: ";
  acedInitGet(169, L"Multiple,_ M,MULTIPLE");
  for (;;) {
    ads_point p;
    const int rc = acedGetPoint(nullptr, pergunta, p);
    if (rc == RTKWORD) {
      multiplo = !multiplo;
      pergunta = L"\nPonto de insercao: ";
      continue;
    }
    if (rc != RTNORM) break;
    barra.startPoint.set(p[0], p[1], p[2]);
    // The angle must be stored before posicao becomes 5. From the second point on posicao is
    // already 5, so the angle of the first pass is kept: position 2 gives pi / 2 for the whole
    // series.
    if (barra.posicao >= 1 && barra.posicao <= 4) barra.endPoint.x = anguloDaPosicao(barra.posicao);
    barra.posicao = 5;
    DesenhaPerfilElev(barra);
    // Without Multiple one section ends the command; with it, points are asked for until the
    // prompt returns something else.
    if (!multiplo) break;
  }
  return RTNORM;
}
