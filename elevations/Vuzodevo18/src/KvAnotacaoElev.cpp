/*
 * Draws the annotations of an elevation: chained dimensions, level marks, axis marks and piece
 * names. The commands ask for points and entities, reduce each pick to a two-point face or axis,
 * and then draw by sending host commands, with sizes taken from CfgElev and multiplied by the
 * current dimension scale. CotaElev and MarcaElev loop over a shared picking routine and carry the
 * last position into the next round, while the other commands place one item per call. The
 * functions that choose between outer faces are also open to other modules.
 */
#include "Vuzodevo18/KvAnotacaoElev.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvPicking.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "db/AcDbObject.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ed/AcEdJig.h"
#include "ge/acut.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The bounds of the side test.
constexpr double kMeioPi = 1.570796326795;
// Both bounds lie a hair above the exact quarter and three-quarter turns, so an angle straight up
// is not greater than the first and one straight down is still within the second.
constexpr double kTresMeiosPi = 4.7123889803850005;

// Base point of the drag. The callback receives only the cursor point and the matrix, so the base
// reaches it through this variable, which must be set before each drag.
AcGePoint3d g_baseDrag;

// Falls back to 1.0 when the scale cannot be read or is not a real, so sizes then stay in plain
// drawing units.
double escala() {
  resbuf rb{};
  return curDimScale(&rb) == RTNORM && rb.restype == RTREAL ? rb.resval.rreal : 1.0;
}

void copia(const AcGePoint3d& p, ads_point q) {
  q[X] = p.x;
  q[Y] = p.y;
  q[Z] = p.z;
}

void copia(const ads_point p, ads_point q) {
  q[X] = p[X];
  q[Y] = p[Y];
  q[Z] = p[Z];
}

std::wstring bloco(const wchar_t* nome) {
  // The variable may be unset, which gives a null pointer that a string must not be built from. No
  // separator is added, so block names have to begin with a backslash.
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz ? raiz : L"") + nome;
}

std::wstring inteiro(long valor) { return std::to_wstring(valor); }

// Start and end of a LINE (groups 10 and 11).
bool pontosDaLinha(const ads_name ent, ads_point a, ads_point b) {
  resbuf ini{}, fim{};
  if (GetEntityGroup(ent, 10, &ini) != RTNORM || GetEntityGroup(ent, 11, &fim) != RTNORM)
    return false;
  copia(ini.resval.rpoint, a);
  copia(fim.resval.rpoint, b);
  return true;
}

// The line of the bar the entity is or belongs to; the entity itself without bar data.
void linhaDaBarra(const ads_name ent, ads_name linha) {
  // The entity itself is the default and is replaced only when its bar handle also leads to an
  // entity.
  linha[0] = ent[0];
  linha[1] = ent[1];
  wchar_t handle[17] = L"";
  ads_name barra;
  if (GetHandleBarra(ent, handle) == 1 && acdbHandEnt(handle, barra) == RTNORM) {
    linha[0] = barra[0];
    linha[1] = barra[1];
  }
}

// Pronto means that both points were filled; Fim tells the command to stop.
enum class Pick { Pronto, Fim };
// Cota uses the very face that was picked, found by its marker. Marca uses the outer face nearer
// to the pick, so it needs the point instead.
enum class Modo { Cota, Marca };

// One face or axis picked, as its two points. A pick that gives no usable face or axis is
// asked again, as a missed pick is; Esc, and a member that cannot be opened, end the command.
Pick pegaFaceOuEixo(Modo modo, ads_point a, ads_point b) {
  const wchar_t* const pergunta = L"\nSelecione proxima face/eixo: ";
  const int porEixo = CfgElev().cotaEixo;
  for (;;) {
    AcDbObjectId id;
    int marker = 0;
    AcGePoint3d ponto;
    // Only Marca asks for the point; in Cota it keeps its initial value and is not used for any
    // choice.
    const Acad::ErrorStatus es = modo == Modo::Cota
                                     ? getObjectAndGsMarker(id, marker, pergunta)
                                     : getObjectAndGsMarkerAndPoint(id, marker, ponto, pergunta);
    if (es == Acad::eUserBreak) return Pick::Fim;
    if (es != Acad::eOk) continue;
    ads_name ent;
    if (acdbGetAdsName(ent, id) != Acad::eOk) continue;
    ads_point p;
    copia(ponto, p);

    if (IsKvObject(id)) {
      KvObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return Pick::Fim;
      bool achou = false;
      if (modo == Modo::Cota) {
        KvVector v;
        const int n = obj->GetNumVertex();
        if (porEixo == 1) {
          // The member's axis stands for the member.
          for (int i = 0; i < n && !achou; ++i)
            if (obj->GetVector(i, v) && v.type() == kKvAxisLine) achou = true;
        } else if (marker >= 1 && marker <= n) {
          // Markers count from 1 and vectors from 0. A marker outside the range leaves achou
          // false, and the question is asked again.
          achou = obj->GetVector(marker - 1, v) != 0;
        }
        if (achou) {
          copia(v.startPoint(), a);
          copia(v.endPoint(), b);
        }
      } else if (porEixo == 1) {
        AcGePoint3d s, e;
        if (obj->GetPointsOfEixo(s, e) == Acad::eOk) {
          copia(s, a);
          copia(e, b);
          achou = true;
        }
      } else {
        KvVector f1, f2, face;
        if (obj->GetFacesExternas(f1, f2, nullptr, nullptr)) {
          EscolheFaceVetores(f1, f2, p, face);
          copia(face.startPoint(), a);
          copia(face.endPoint(), b);
          achou = true;
        }
      }
      // Closed on success and failure alike, before the return or the next question.
      obj->close();
      if (achou) return Pick::Pronto;
      continue;
    }

    if (!IsLineEnt(ent)) {
      acutPrintf(L"\nEntidade deve ser Line.");
      continue;
    }
    ads_name linha = {ent[0], ent[1]};
    if (porEixo == 1) {
      linhaDaBarra(ent, linha);
    } else if (modo == Modo::Marca) {
      wchar_t handle[17] = L"";
      ads_name ss;
      ads_name f1, f2;
      const bool temHandle = GetHandleBarra(ent, handle) == 1;
      const bool temSet = temHandle && SelLinhasBarra(handle, ss) == RTNORM;
      const bool faces = temSet && FacesExternasLinhas(ss, f1, f2) != 0;
      // The set can go as soon as the faces are known, since F1 and F2 are entity names of their
      // own.
      if (temSet) acedSSFree(ss);
      if (!faces) {
        acutPrintf(L"\nErro: entidade nao e Dizu/Pilar.");
        // A LINE without outer bar faces ends the command here, instead of being asked for again.
        return Pick::Fim;
      }
      EscolheFaceLinhas(f1, f2, p, linha);
    }
    if (pontosDaLinha(linha, a, b)) return Pick::Pronto;
  }
}

// "_VERTICAL" for a dimension direction within 45 degrees of the X axis, "_HORIZONTAL"
// otherwise; 45 degrees itself is horizontal (a small tolerance keeps it so).
const wchar_t* tipoDeCota(double t) {
  // T runs along the picked face, so the dimension measures across it: an upright face at 90
  // degrees gets a horizontal dimension, a level one at 0 degrees a vertical one.
  constexpr double eps = 1e-9;
  const bool horizontal = (t >= kPi / 4 - eps && t <= 3 * kPi / 4 + eps) ||
                          (t >= 5 * kPi / 4 - eps && t <= 7 * kPi / 4 + eps);
  return horizontal ? L"_HORIZONTAL" : L"_VERTICAL";
}

// Draws a line from the axis end nearer the pick in the given direction, in radians, and sets the
// block at its far end with the typed text. One mark is made per call.
int marcaEixo(const wchar_t* nomeBloco, double direcao) {
  ads_name ent;
  ads_point p;
  for (;;) {
    const int rc = acedEntSel(L"\nSelecione Dizu/Pilar : ", ent, p);
    // Only a cancel ends the command here; a missed pick is asked for again.
    if (rc == RTCAN) return RTNORM;
    if (rc != RTNORM) continue;
    ads_point a, b;
    bool achou = false;
    if (IsKvObject(ent)) {
      AcDbObjectId id;
      KvObject* obj = nullptr;
      if (acdbGetObjectId(id, ent) != Acad::eOk ||
          acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
        return RTNORM;
      AcGePoint3d s, e;
      if (obj->GetPointsOfEixo(s, e) == Acad::eOk) {
        copia(s, a);
        copia(e, b);
        achou = true;
      }
      obj->close();
    } else {
      ads_name linha;
      linhaDaBarra(ent, linha);
      achou = IsLineEnt(linha) && pontosDaLinha(linha, a, b);
    }
    if (!achou) continue;
    ads_point fimEixo;
    copia(acutDistance(a, p) < acutDistance(b, p) ? a : b, fimEixo);
    DynText texto;
    // The dialog comes before the first drawing command, so leaving it adds nothing to the
    // drawing.
    if (GetTextoDlg(L"Marca de Eixo", L"Texto", texto) != 1) return RTNORM;
    const double ds = escala();
    ads_point f;
    acutPolar(fimEixo, direcao, CfgElev().af4 * ds, f);
    acedCommand(RTSTR, L"_.LINE", RT3DPOINT, fimEixo, RT3DPOINT, f, RTSTR, L"", RTNONE);
    const std::wstring caminho = bloco(nomeBloco);
    // The empty string after the scale accepts the same factor for Y; rotation 0 follows, and the
    // text answers the block's attribute prompt.
    acedCommand(RTSTR, L"_.INSERT", RTSTR, caminho.c_str(), RT3DPOINT, f, RTREAL, ds, RTSTR, L"",
                RTREAL, 0.0, RTSTR, texto.c_str(), RTNONE);
    return RTNORM;
  }
}

int textoPeca(double rotacao) {
  DynText nome;
  if (GetTextoDlg(L"Nome da Peca", L"Nome", nome) != 1) return RTNORM;
  const ads_point origem = {0, 0, 0};
  // The text is created at the origin and then moved, so that the drag can show the real text at
  // the cursor. The rotation is in degrees here.
  acedCommand(RTSTR, L"_.TEXT", RT3DPOINT, origem, RTREAL, 2.03 * escala(), RTREAL, rotacao, RTSTR,
              nome.c_str(), RTNONE);
  ads_name texto, ss;
  if (acdbEntLast(texto) != RTNORM || acedSSAdd(texto, nullptr, ss) != RTNORM) return RTNORM;
  // Must equal the point where the text was created, or the dragged image would be shifted from
  // the cursor.
  g_baseDrag = AcGePoint3d::kOrigin;
  ads_point ponto = {0, 0, 0};
  const int rc = acedDragGen(ss, L"Ponto de insercao: ", 0, &DragTranslacao, ponto);
  // Only a point places the name: Esc, and an Enter that gives none, take it away again.
  if (rc == RTNORM)
    acedCommand(RTSTR, L"_.MOVE", RTPICKS, ss, RTSTR, L"", RT3DPOINT, origem, RT3DPOINT, ponto,
                RTNONE);
  else
    acedCommand(RTSTR, L"_.ERASE", RTPICKS, ss, RTSTR, L"", RTNONE);
  acedSSFree(ss);
  return RTNORM;
}

}  // namespace

int FacesExternasLinhas(const ads_name ss, ads_name face1, ads_name face2) {
  Adesk::Int32 n = 0;
  if (acedSSLength(ss, &n) != RTNORM || n < 1) return 0;
  // Starts below zero so that a line compared with itself, at distance 0, already counts. A set
  // with a single usable line then returns it as both faces.
  double melhor = -1;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name li;
    ads_point si, ei;
    if (acedSSName(ss, i, li) != RTNORM || !pontosDaLinha(li, si, ei)) continue;
    // Heights are dropped so that crossings and distances are measured in plan.
    si[Z] = ei[Z] = 0;
    ads_point perp;
    // The perpendicular through the start of Li measures the gap to every later line. For parallel
    // lines at 0, 10, 90 and 100, the widest gap is 100 and the outer two are returned.
    acutPolar(si, acutAngle(si, ei) + kPi / 2, 100, perp);
    for (Adesk::Int32 j = i; j < n; ++j) {
      ads_name lj;
      ads_point sj, ej, x;
      if (acedSSName(ss, j, lj) != RTNORM || !pontosDaLinha(lj, sj, ej)) continue;
      sj[Z] = ej[Z] = 0;
      // A line square to Li has no crossing with the perpendicular and cannot form a pair with it.
      if (acdbInters(si, perp, sj, ej, 0, x) != RTNORM) continue;
      const double d = acutDistance(si, x);
      if (d > melhor) {
        melhor = d;
        face1[0] = li[0];
        face1[1] = li[1];
        face2[0] = lj[0];
        face2[1] = lj[1];
      }
    }
  }
  // On 0 the two faces were not written. The set remains the caller's to free.
  return melhor < 0 ? 0 : 1;
}

void EscolheFaceLinhas(const ads_name face1, const ads_name face2, const ads_point p,
                       ads_name face) {
  ads_point s1 = {}, e1 = {}, s2 = {}, e2 = {};
  pontosDaLinha(face1, s1, e1);
  pontosDaLinha(face2, s2, e2);
  // A face's distance is that of its nearer end point, not the distance square to the line; a pick
  // near the middle of a long face is therefore still measured to its ends. Equal distances give
  // the first face.
  const double d1 = std::fmin(acutDistance(p, s1), acutDistance(p, e1));
  const double d2 = std::fmin(acutDistance(p, s2), acutDistance(p, e2));
  const Adesk::LongPtr* escolhida = d2 < d1 ? face2 : face1;
  face[0] = escolhida[0];
  face[1] = escolhida[1];
}

void EscolheFaceVetores(const KvVector& face1, const KvVector& face2, const ads_point p,
                        KvVector& face) {
  // Same rule as EscolheFaceLinhas, applied to the vectors of a member.
  const AcGePoint3d q(p[X], p[Y], p[Z]);
  const double d1 = std::fmin(q.distanceTo(face1.startPoint()), q.distanceTo(face1.endPoint()));
  const double d2 = std::fmin(q.distanceTo(face2.startPoint()), q.distanceTo(face2.endPoint()));
  face = d2 < d1 ? face2 : face1;
}

double LadoMarcas(const ads_point inicio, const ads_point lado) {
  // Returns the direction in which marks run: pi to the left, 0 to the right. A side point at 120
  // degrees gives pi and one at 300 gives 0; straight up counts as right, straight down as left.
  const double a = acutAngle(inicio, lado);
  return a > kMeioPi && a <= kTresMeiosPi ? kPi : 0.0;
}

int DragTranslacao(ads_point ponto, ads_matrix matriz) {
  // Builds an identity matrix with the shift from the base in its last column: base (0, 0) and
  // cursor (30, 20) give a shift of 30 and 20 without turning or scaling.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) matriz[i][j] = i == j ? 1.0 : 0.0;
  matriz[0][3] = ponto[0] - g_baseDrag.x;
  matriz[1][3] = ponto[1] - g_baseDrag.y;
  matriz[2][3] = ponto[2] - g_baseDrag.z;
  return RTNORM;
}

int CotaElev(resbuf*) {
  ads_point q, s;
  if (acedGetPoint(nullptr, L"\nSelecione ponto inicial: ", q) != RTNORM) return RTNORM;
  if (acedGetPoint(nullptr, L"\nSelecione lado para as cotas: ", s) != RTNORM) return RTNORM;
  const double ds = escala();
  for (;;) {
    ads_point a, b;
    if (pegaFaceOuEixo(Modo::Cota, a, b) == Pick::Fim) return RTNORM;
    ads_point e;
    double ang = 0;
    // E is the face end nearer the chosen side, and the angle points along the face out through E,
    // so the dimension line falls beyond the face on that side.
    if (acutDistance(b, s) > acutDistance(a, s)) {
      copia(a, e);
      ang = acutAngle(b, a);
    } else {
      copia(b, e);
      ang = acutAngle(a, b);
    }
    ads_point t;
    acutPolar(e, ang, CfgElev().af1 * ds, t);
    // The angle from E to T is the direction itself: taken as such, so that a face at 45
    // degrees is not turned into 44.99 by the round trip.
    double dir = std::fmod(ang, 2 * kPi);
    // fmod keeps the sign, so a negative angle is lifted into the range from 0 to 2 pi that
    // tipoDeCota tests.
    if (dir < 0) dir += 2 * kPi;
    const wchar_t* tipo = tipoDeCota(dir);
    // With this setting the backslash pauses the command for the user to place the dimension line;
    // otherwise T places it. The empty string accepts the measured text and E leaves the dimension
    // mode.
    if (CfgElev().prompt == 1)
      acedCommand(RTSTR, L"_.DIM", RTSTR, tipo, RT3DPOINT, q, RT3DPOINT, e, RTSTR, L"\\", RTSTR,
                  L"", RTSTR, L"E", RTNONE);
    else
      acedCommand(RTSTR, L"_.DIM", RTSTR, tipo, RT3DPOINT, q, RT3DPOINT, e, RT3DPOINT, t, RTSTR,
                  L"", RTSTR, L"E", RTNONE);
    // The end of this dimension is the start of the next, which makes the chain.
    copia(e, q);
  }
}

int MarcaElev(resbuf*) {
  const ElevCfg& cfg = CfgElev();
  ads_point p0, lado;
  if (acedGetPoint(nullptr, L"\nSelecione ponto inicial: ", p0) != RTNORM) return RTNORM;
  ads_point r;
  // Together with P0 this gives the upright line on which the marks are aligned; only its
  // direction counts, as the crossing below is taken without limits.
  acutPolar(p0, kPi / 2, 1000, r);
  for (;;) {
    const int rc = acedGetPoint(nullptr, L"\nSelecione lado para as cotas: ", lado);
    if (rc == RTNORM) break;
    // Enter repeats the question, while a cancel or an error ends the command.
    if (rc != RTNONE) return RTNORM;
  }
  const double s = LadoMarcas(p0, lado);
  const double ds = escala();
  const double d = cfg.d;
  ads_point p4;
  acutPolar(p0, s, cfg.af2 * ds, p4);
  acedCommand(RTSTR, L"_.LINE", RT3DPOINT, p0, RT3DPOINT, p4, RTSTR, L"", RTNONE);
  // The reference height for the levels, cut to a whole number as the later heights are.
  const long y0 = static_cast<long>(p4[Y]);
  std::wstring nivel = cfg.base;
  const std::wstring caminho = bloco(L"\\elevacao\\blkelevacao");
  // Each round first annotates the mark line ending at P4 and only then asks for the next face, so
  // ending at the question leaves no mark half done.
  for (;;) {
    ads_point ponto;  // where the level block goes
    // A positive D adds a second line D above the mark, a pair of arrows and the value as text; 0
    // draws only an extension of the mark line; a negative value draws neither and skips the level
    // block.
    if (d > 0) {
      ads_point p, q1, g, h, l;
      acutPolar(p4, s + kPi, 0.1 * cfg.af2 * ds, p);
      acutPolar(p, kPi / 2, d, q1);
      acutPolar(p4, s, cfg.af3 * ds, g);
      acutPolar(g, kPi / 2, d, h);
      acedCommand(RTSTR, L"_.LINE", RT3DPOINT, q1, RT3DPOINT, h, RTSTR, L"", RTNONE);
      // P steps from 10 percent to 5 percent behind P4, so the arrows stand between the text and
      // the end of the mark line.
      acutPolar(p, s, 0.05 * cfg.af2 * ds, p);
      acutPolar(p, 3 * kPi / 2, d, l);
      acedCommand(RTSTR, L"_.LEADER", RT3DPOINT, p, RT3DPOINT, l, RTSTR, L"", RTSTR, L"", RTSTR,
                  L"None", RTNONE);
      // The first arrow touches the lower line from below; this one touches the upper line from
      // above, so the two enclose the gap D.
      acutPolar(p, kPi / 2, d, p);
      acutPolar(p, kPi / 2, d, l);
      acedCommand(RTSTR, L"_.LEADER", RT3DPOINT, p, RT3DPOINT, l, RTSTR, L"", RTSTR, L"", RTSTR,
                  L"None", RTNONE);
      ads_point t;
      acutPolar(p4, s + kPi, 0.1 * cfg.af2 * ds, t);
      acutPolar(t, kPi / 2, cfg.alturaTexto * ds, t);
      const std::wstring passo = inteiro(cfg.d);
      acedCommand(RTSTR, L"_.TEXT", RT3DPOINT, t, RTREAL, cfg.alturaTexto * ds, RTREAL, 90.0, RTSTR,
                  passo.c_str(), RTNONE);
      acutPolar(h, s + kPi, 0.1 * cfg.af3 * ds, ponto);
    } else if (d == 0) {
      ads_point g;
      acutPolar(p4, s, cfg.af3 * ds, g);
      acedCommand(RTSTR, L"_.LINE", RT3DPOINT, p4, RT3DPOINT, g, RTSTR, L"", RTNONE);
      acutPolar(g, s + kPi, 0.1 * cfg.af3 * ds, ponto);
    }
    // The insertion point is set in both branches above but not for a negative D, which is why the
    // test covers the whole insertion.
    if (d >= 0) {
      const std::wstring superior = std::wstring(cfg.txtSup) + L" + " + nivel;
      acedCommand(RTSTR, L"_.INSERT", RTSTR, caminho.c_str(), RT3DPOINT, ponto, RTREAL, ds, RTSTR,
                  L"", RTREAL, 0.0, RTSTR, cfg.txtInf, RTSTR, superior.c_str(), RTNONE);
    }

    ads_point a, b;
    if (pegaFaceOuEixo(Modo::Marca, a, b) == Pick::Fim) return RTNORM;
    ads_point m, x;
    copia(acutDistance(a, p0) <= acutDistance(b, p0) ? a : b, m);
    // The face, extended if need be, is brought onto the upright line through P0. An upright face
    // has no crossing and keeps its end nearer to P0.
    if (acdbInters(p0, r, a, b, 0, x) == RTNORM) copia(x, m);
    acutPolar(m, s, cfg.af2 * ds, p4);
    acedCommand(RTSTR, L"_.LINE", RT3DPOINT, m, RT3DPOINT, p4, RTSTR, L"", RTNONE);
    // Base plus the difference of the cut heights: base 100, first mark at 1000 and this one at
    // 2500.7 give 100 + 2500 - 1000 = 1600.
    nivel = inteiro(_wtoi(cfg.base) + static_cast<long>(p4[Y]) - y0);
  }
}

// The angle is the way from the axis end to the block: up, down, right and left in these four
// commands.
int MarcaEixoInf(resbuf*) { return marcaEixo(L"\\ELEVACAO\\bolainf", kPi / 2); }
int MarcaEixoSup(resbuf*) { return marcaEixo(L"\\ELEVACAO\\bolasup", 3 * kPi / 2); }
int MarcaEixoEsq(resbuf*) { return marcaEixo(L"\\ELEVACAO\\bolale", 0); }
int MarcaEixoDir(resbuf*) { return marcaEixo(L"\\ELEVACAO\\bolald", kPi); }

// Degrees, as the text command takes them: level here, upright for the next one.
int TextoViga(resbuf*) { return textoPeca(0); }
int TextoPilar(resbuf*) { return textoPeca(90); }
