/*
 * Pulls bars back from picked reference faces until the configured clearance lies between them,
 * and cuts bar ends parallel to a reference. A bar comes in one of two forms and the work splits
 * on IsKvObject: a member is edited through its stretch points, a bar drawn as outline LINEs
 * through DXF groups 10 and 11. RecuaViga reduces a selection to one entity per bar and hands each
 * to the same dispatcher as AfastaBarra, while ChanfraElev takes its input from arguments or
 * prompts. A member read in one step is closed before the next step reopens it for writing, and
 * that order must be kept.
 */
#include "Vuzodevo18/KvAfastaBarra.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvVector.h"
#include "KvObjects18/utils/KvPicking.h"
#include "Vuzodevo18/KvAnotacaoElev.h"
#include "Vuzodevo18/KvBarraElev.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/acut.h"

// The helpers live in a namespace of their own: the module's sources are also built as one.
namespace {
namespace afasta {

constexpr double kPi = 3.14159265358979323846;
// The quarter and three-quarter turns of the outline-line steps.
constexpr double kQuarto = 1.570796326795;
constexpr double kTresQuartos = 4.712388980385;
// Every auxiliary perpendicular is this long.
constexpr double kAux = 100.0;

const wchar_t* const kNaoAbre = L"\nNão foi possível abrir entidade.";
const wchar_t* const kNaoAfasta = L"\nNão foi possível afastar barra.";
const wchar_t* const kInvalida = L"\nSeleção inválida : ";

// The clearance is used in drawing units, square to the reference face; no dimension scale is
// applied to it.
double folga() { return static_cast<double>(CfgElev().folga); }

// The size is taken from the type ads_point, not from the parameter, which is only a pointer here;
// sizeof(p) would copy too little.
void copia(const ads_point p, ads_point q) { std::memcpy(q, p, sizeof(ads_point)); }
void copia(const AcGePoint3d& p, ads_point q) {
  q[X] = p.x;
  q[Y] = p.y;
  q[Z] = p.z;
}
AcGePoint3d ponto(const ads_point p) { return AcGePoint3d(p[X], p[Y], p[Z]); }

double angulo(const AcGePoint3d& a, const AcGePoint3d& b) {
  ads_point p, q;
  copia(a, p);
  copia(b, q);
  return acutAngle(p, q);
}

// Takes off one turn at most, which is enough for an angle below 2 pi plus a quarter or
// three-quarter turn: 6.0 + 1.571 = 7.571 becomes 1.288. Negative angles pass through unchanged.
double reduz(double a) { return a > 2 * kPi ? a - 2 * kPi : a; }

// Crossing of the two infinite lines; false for parallel ones.
bool cruza(const ads_point a1, const ads_point a2, const ads_point b1, const ads_point b2,
           ads_point x) {
  return acdbInters(a1, a2, b1, b2, 0, x) == RTNORM;
}
// X is written only when the lines cross, so after a false result the caller must not read it.
bool cruza(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1,
           const AcGePoint3d& b2, AcGePoint3d& x) {
  ads_point p1, p2, q1, q2, r;
  copia(a1, p1);
  copia(a2, p2);
  copia(b1, q1);
  copia(b2, q2);
  if (!cruza(p1, p2, q1, q2, r)) return false;
  x = ponto(r);
  return true;
}

// Neither point is written unless both groups could be read, so a false result leaves A and B as
// they were.
bool pontosDaLinha(const ads_name ent, ads_point a, ads_point b) {
  resbuf ini{}, fim{};
  if (GetEntityGroup(ent, 10, &ini) != RTNORM || GetEntityGroup(ent, 11, &fim) != RTNORM)
    return false;
  copia(ini.resval.rpoint, a);
  copia(fim.resval.rpoint, b);
  return true;
}

// The group chooses the end: 10 moves the start of the LINE, 11 its end. The other end stays, so
// the line turns if X is off its own direction; callers pass a crossing on that line.
void movePonto(const ads_name ent, int grupo, const ads_point x) {
  resbuf novo{};
  novo.restype = RT3DPOINT;
  copia(x, novo.resval.rpoint);
  SetDxfGroup(ent, grupo, &novo);
}

// An ads_name is an array and cannot be a vector element, so each name is kept as its two numbers.
// The copy does not depend on the selection set, which may be freed while the names are still in
// use.
std::vector<std::vector<Adesk::LongPtr>> nomes(const ads_name ss) {
  std::vector<std::vector<Adesk::LongPtr>> v;
  Adesk::Int32 n = 0;
  if (acedSSLength(ss, &n) != RTNORM) return v;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss, i, e) == RTNORM) v.push_back({e[0], e[1]});
  }
  return v;
}

// The outline lines of the bar the entity belongs to, as names; empty without any.
bool linhasDaBarra(const ads_name ent, ads_name ss) {
  // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
  wchar_t handle[17] = L"";
  // On true the caller owns the set and must free it; on false there is nothing left to free.
  if (GetHandleBarra(ent, handle) != 1 || SelLinhasBarra(handle, ss) != RTNORM) return false;
  Adesk::Int32 n = 0;
  if (acedSSLength(ss, &n) != RTNORM || n == 0) {
    // Callers free the set only after a true result, so an empty one has to be released here.
    acedSSFree(ss);
    return false;
  }
  return true;
}

// Lida means that both points were filled. Invalida means that the pick names no usable segment,
// which the pull-back skips and the chamfer reports. NaoAbre means that a member could not be
// opened, which stops the operation.
enum class Face { Lida, Invalida, NaoAbre };

// The picked vector of a member: a marker below 1 or beyond its vectors names none.
Face faceDoMembro(const AcDbObjectId& id, int marcador, AcGePoint3d& r1, AcGePoint3d& r2) {
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return Face::NaoAbre;
  KvVector v;
  // Markers count from 1 and vectors from 0, so marker 3 reads vector 2. The range test comes
  // first and keeps GetVector from being asked for index -1 when the marker is 0.
  const bool lida =
      marcador >= 1 && marcador <= obj->GetNumVertex() && obj->GetVector(marcador - 1, v) != 0;
  // Closed before the result is looked at, so that the invalid pick does not leave the member
  // open.
  obj->close();
  if (!lida) return Face::Invalida;
  r1 = v.startPoint();
  r2 = v.endPoint();
  return Face::Lida;
}

// The reference segment: a member's picked vector or a line's end points.
Face segmentoReferencia(const AcDbObjectId& id, int marcador, AcGePoint3d& r1, AcGePoint3d& r2) {
  AcDbObjectId ref = id;
  if (IsKvObject(ref)) return faceDoMembro(id, marcador, r1, r2);
  ads_name ent;
  ads_point a, b;
  // The order matters: the name must be obtained before it can be tested as a LINE and read. The
  // marker plays no part for a line.
  if (acdbGetAdsName(ent, id) != Acad::eOk || !IsLineEnt(ent) || !pontosDaLinha(ent, a, b))
    return Face::Invalida;
  r1 = ponto(a);
  r2 = ponto(b);
  return Face::Lida;
}

// ---- outline lines ----------------------------------------------------------------------

// Cuts a line back to X when X lies inside it: the end nearer X moves (the end on ties).
bool encurta(const ads_name l, const ads_point x, ads_point fimAntigo) {
  ads_point s, e;
  if (!pontosDaLinha(l, s, e)) return false;
  // This is the former group 11 point even when the start is the end that moves. The caller needs
  // it only for the direction of the line, and a successful cut guarantees that X differs from it.
  copia(e, fimAntigo);
  const double comp = acutDistance(s, e);
  // X is on the infinite line, so it lies inside when its distance to the farther end is below the
  // length. On a line from 0 to 100, X = 90 moves the end to 90; X = 105 is 105 away from the
  // start and changes nothing. X exactly on an end changes nothing either.
  if (acutDistance(x, e) <= acutDistance(x, s)) {
    if (acutDistance(s, x) < comp) {
      movePonto(l, 11, x);
      return true;
    }
  } else if (acutDistance(e, x) < comp) {
    movePonto(l, 10, x);
    return true;
  }
  return false;
}

// Squares every other line at the line through a point of Li square to Li (shortening only).
void esquadra(const std::vector<std::vector<Adesk::LongPtr>>& linhas, bool noFim) {
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const ads_name li = {linhas[i][0], linhas[i][1]};
    ads_point s, e, p;
    // Read again in each round, because a cut made for an earlier line may have moved these ends.
    if (!pontosDaLinha(li, s, e)) continue;
    ads_point b;
    copia(noFim ? e : s, b);
    // P only gives the direction of the perpendicular through B; cruza extends it without limit,
    // so lines farther away than 100 are reached too.
    acutPolar(b, acutAngle(s, e) + kQuarto, kAux, p);
    for (std::size_t j = 0; j < linhas.size(); ++j) {
      if (j == i) continue;
      const ads_name lj = {linhas[j][0], linhas[j][1]};
      ads_point sj, ej, x, fim;
      // A line square to Li runs parallel to the perpendicular and has no crossing, so it is left
      // alone.
      if (!pontosDaLinha(lj, sj, ej) || !cruza(sj, ej, b, p, x)) continue;
      // With ends at 90 and 100, the perpendicular at 90 cuts the longer line to 90, while the one
      // at 100 cannot lengthen the shorter. The result therefore follows the shortest line,
      // whichever comes first.
      encurta(lj, x, fim);
    }
  }
}

// Works in three stages: the nearer end of each line is brought onto the face, then cut back by
// the clearance, and finally the ends are squared against each other. Returns RTERROR only when a
// reference member cannot be opened; a bar without outline lines is left alone with RTNORM.
int afastaLinhas(const ads_name barra, const AcDbObjectIdArray& refs, const AcArray<int>& marcas) {
  ads_name g;
  if (!linhasDaBarra(barra, g)) return RTNORM;
  const auto linhas = nomes(g);
  const double d = folga();
  // All references are read before the first line moves, so a member that fails to open leaves the
  // bar untouched.
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segmentos;
  for (int i = 0; i < refs.length(); ++i) {
    AcGePoint3d r1, r2;
    // A reference without a marker gets 0, which is invalid for a member face but does no harm to
    // a LINE.
    const Face f = segmentoReferencia(refs[i], i < marcas.length() ? marcas[i] : 0, r1, r2);
    if (f == Face::NaoAbre) {
      acedSSFree(g);
      return RTERROR;
    }
    if (f == Face::Lida) segmentos.emplace_back(r1, r2);
  }
  // Every line meets the face.
  for (const auto& [a, b] : segmentos) {
    ads_point r1, r2;
    copia(a, r1);
    copia(b, r2);
    for (const auto& n : linhas) {
      const ads_name l = {n[0], n[1]};
      ads_point s, e, x;
      if (!pontosDaLinha(l, s, e) || !cruza(r1, r2, s, e, x)) continue;
      // Unlike encurta, this also lengthens. A line that stops short of the face must reach it
      // first, or the clearance offset would lie beyond its end and the next stage would do
      // nothing.
      movePonto(l, acutDistance(x, e) <= acutDistance(x, s) ? 11 : 10, x);
    }
  }
  // The clearance: the offset on the bar's side crosses the lines inside them.
  for (const auto& [a, b] : segmentos) {
    ads_point r1, r2;
    copia(a, r1);
    copia(b, r2);
    const double t = acutAngle(r1, r2);
    // The bar's side is not known, so both offsets are tried. With the face at 0, a line from 0 to
    // 500 and a clearance of 10, the offset at 10 lies inside and becomes the new start, while the
    // one at -10 lies outside and is ignored. A clearance of 0 leaves the lines on the face.
    for (double giro : {kQuarto, kTresQuartos}) {
      ads_point o1, o2;
      acutPolar(r1, t + giro, d, o1);
      acutPolar(r2, t + giro, d, o2);
      for (const auto& n : linhas) {
        const ads_name l = {n[0], n[1]};
        ads_point s, e, x, fimAntigo, p;
        if (!pontosDaLinha(l, s, e) || !cruza(o1, o2, s, e, x)) continue;
        if (!encurta(l, x, fimAntigo)) continue;
        // X and P describe the cut square to the shortened line; the other lines of the set are
        // trimmed against it.
        acutPolar(x, acutAngle(fimAntigo, x) + kQuarto, kAux, p);
        AparaLinhas(x, p, g);
      }
    }
  }
  // One pass starts from the group 10 ends and one from the group 11 ends, so both ends of the bar
  // are squared whichever way its lines were drawn.
  esquadra(linhas, false);
  esquadra(linhas, true);
  acedSSFree(g);
  return RTNORM;
}

// ---- members ----------------------------------------------------------------------------

bool leitura(const AcDbObjectId& id, AcGePoint3d& s, AcGePoint3d& e, AcGePoint3d c[4]) {
  KvObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return false;
  obj->GetPointsOfEixo(s, e);
  obj->GetRectangle(c[0], c[1], c[2], c[3]);
  obj->close();
  return true;
}

// The order of this list matters: the indices later given to moveStretchPointsAt refer to it.
bool pontosDeEstirar(const AcDbObjectId& id, AcGePoint3dArray& pontos) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
  ent->getStretchPoints(pontos);
  ent->close();
  return true;
}

// The stretch points off the axis ends on the side of the dividing line where lado lies.
AcDbIntArray escolhe(const AcGePoint3dArray& pontos, const AcGePoint3d& s, const AcGePoint3d& e,
                     const AcGePoint3d& f1, const AcGePoint3d& f2, const AcGePoint3d& lado) {
  // Holds positions in the full list, not in the filtered one, because that is what the stretch
  // call expects.
  AcDbIntArray indices;
  for (int i = 0; i < pontos.length(); ++i) {
    const AcGePoint3d& p = pontos[i];
    if (p.isEqualTo(s) || p.isEqualTo(e)) continue;
    if (toEqualSide(f1, f2, p, lado)) indices.append(i);
  }
  return indices;
}

// False means only that the member could not be opened for writing.
bool estira(const AcDbObjectId& id, const AcDbIntArray& indices, const AcGeVector3d& v) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) return false;
  ent->moveStretchPointsAt(indices, v);
  ent->close();
  return true;
}

// Moves a whole end of the member by one vector for each reference. The reference is crossed with
// the two long faces A-B and CC-DD to find the end it faces, its clearance offsets are crossed
// with the same faces, and the crossing nearest to the far end fixes the new position. Failures
// are printed and still return RTNORM.
int afastaMembro(const AcDbObjectId& id, const AcDbObjectIdArray& refs,
                 const AcArray<int>& marcas) {
  AcGePoint3d s, e, c[4];
  if (!leitura(id, s, e, c)) {
    acutPrintf(kNaoAbre);
    return RTNORM;
  }
  // These are references into the array, so the swaps below reorder the corners themselves:
  // afterwards A and CC are at the end facing the reference, B and DD at the far end.
  AcGePoint3d& a = c[0];
  AcGePoint3d& b = c[1];
  AcGePoint3d& cc = c[2];
  AcGePoint3d& dd = c[3];
  const double d = folga();
  for (int i = 0; i < refs.length(); ++i) {
    AcGePoint3d r1, r2;
    const Face f = segmentoReferencia(refs[i], i < marcas.length() ? marcas[i] : 0, r1, r2);
    if (f == Face::NaoAbre) {
      acutPrintf(kNaoAbre);
      return RTNORM;
    }
    if (f == Face::Invalida) continue;
    AcGePoint3d x, x2;
    // A reference along the bar meets neither long face: nothing to pull back from.
    if (!cruza(b, a, r1, r2, x) || !cruza(dd, cc, r1, r2, x2)) continue;
    if (a.distanceTo(x) > b.distanceTo(x)) std::swap(a, b);
    if (cc.distanceTo(x2) > dd.distanceTo(x2)) std::swap(cc, dd);
    // N is square to the reference and as long as the clearance. Adding and subtracting it gives
    // the offsets on both sides, and the distance test below picks the one on the member's side.
    const double phi = reduz(angulo(r1, r2) + kPi / 2);
    const AcGeVector3d n(std::cos(phi) * d, std::sin(phi) * d, 0);
    const AcGePoint3d mais1 = r1 + n, mais2 = r2 + n, menos1 = r1 - n, menos2 = r2 - n;
    AcGePoint3d cr[4];
    bool tem[4] = {cruza(mais1, mais2, b, a, cr[0]), cruza(menos1, menos2, b, a, cr[1]),
                   cruza(mais1, mais2, dd, cc, cr[2]), cruza(menos1, menos2, dd, cc, cr[3])};
    int k = -1;
    double menor = 0;
    for (int j = 0; j < 4; ++j) {
      if (!tem[j]) continue;
      // Crossings 0 and 1 lie on face A-B and are measured from B, 2 and 3 on CC-DD and measured
      // from DD. For a member from 0 to 500, a square reference at 520 and a clearance of 10, the
      // distances are 510 and 530 on each face; 510 wins, and the strict comparison keeps the
      // first of equals.
      const double dist = (j < 2 ? b : dd).distanceTo(cr[j]);
      if (k < 0 || dist < menor) {
        k = j;
        menor = dist;
      }
    }
    if (k < 0) continue;
    // The near corner on the same long face as the chosen crossing. V carries it exactly there:
    // from 500 to 510 in the example above, so the member may grow as well as shrink.
    const AcGePoint3d q = k < 2 ? a : cc;
    const AcGeVector3d v = cr[k] - q;
    AcGePoint3dArray pontos;
    if (!pontosDeEstirar(id, pontos)) {
      acutPrintf(kNaoAbre);
      return RTNORM;
    }
    if (pontos.isEmpty()) {
      acutPrintf(kNaoAfasta);
      return RTNORM;
    }
    // This vector and the two below serve only to calculate and are not stored in the member.
    const KvVector eixo(s, e, kKvVisibleEdge);
    const AcGePoint3d m = eixo.midPoint();
    const double t = eixo.direction();
    // F1 and F2 span a line across the axis at its middle. Stretch points on Q's side of it move
    // and those of the other half stay, which keeps the far end in place.
    const AcGePoint3d f1 = KvVector(m, reduz(t + kPi / 2), kAux, kKvVisibleEdge).endPoint();
    const AcGePoint3d f2 = KvVector(m, reduz(t + 3 * kPi / 2), kAux, kKvVisibleEdge).endPoint();
    const AcDbIntArray indices = escolhe(pontos, s, e, f1, f2, q);
    if (indices.isEmpty()) {
      acutPrintf(kNaoAfasta);
      return RTNORM;
    }
    if (!estira(id, indices, v)) {
      acutPrintf(kNaoAbre);
      return RTNORM;
    }
  }
  return RTNORM;
}

// ---- chamfer ----------------------------------------------------------------------------

void chanfraLinhas(const ads_name barra, const AcDbObjectId& refId, int marcador,
                   const ads_point pick) {
  AcDbObjectId bid;
  if (acdbGetObjectId(bid, barra) != Acad::eOk || !IsLine(bid)) {
    acutPrintf(L"\nEntidade selecionada deve ser LINE.");
    return;
  }
  KvBarraElev registro;
  if (GetXDataBarraElev(barra, registro) != 1) {
    acutPrintf(L"\nEntidade selecionada não é barra.");
    return;
  }
  if (IsBarra(barra)) {
    acutPrintf(L"\nSelecione por uma das faces da barra.");
    return;
  }
  AcGePoint3d a, b;
  const Face f = segmentoReferencia(refId, marcador, a, b);
  if (f == Face::NaoAbre) {
    acutPrintf(kNaoAbre);
    return;
  }
  if (f == Face::Invalida) {
    acutPrintf(kInvalida);
    return;
  }
  const double d = folga();
  ads_point r1, r2, p1, p2, m1, m2;
  copia(a, r1);
  copia(b, r2);
  const double t = acutAngle(r1, r2);
  acutPolar(r1, t + kQuarto, d, p1);
  acutPolar(r2, t + kQuarto, d, p2);
  acutPolar(r1, t + kTresQuartos, d, m1);
  acutPolar(r2, t + kTresQuartos, d, m2);
  ads_point s, e, xp, xm;
  if (!pontosDaLinha(barra, s, e)) return;
  if (!cruza(s, e, p1, p2, xp) || !cruza(s, e, m1, m2, xm)) {
    acutPrintf(L"\nEntidades não podem ser paralelas.");
    return;
  }
  // The pick decides which side of the reference the bar end stays on; on equal distances the plus
  // offset is used.
  const bool menos = acutDistance(xm, pick) < acutDistance(xp, pick);
  // Arrays cannot be assigned, so the chosen offset is held by pointers to its two points.
  const ads_real* o1 = menos ? m1 : p1;
  const ads_real* o2 = menos ? m2 : p2;
  ads_name g;
  if (!linhasDaBarra(barra, g)) return;
  for (const auto& n : nomes(g)) {
    const ads_name l = {n[0], n[1]};
    ads_point ls, le, x;
    // A line along the face has no crossing and stays as it is.
    if (!pontosDaLinha(l, ls, le) || !cruza(ls, le, o1, o2, x)) continue;
    // Lengthens or shortens as needed. Here a tie moves the start, because the comparison is
    // strict.
    movePonto(l, acutDistance(le, x) < acutDistance(ls, x) ? 11 : 10, x);
  }
  acedSSFree(g);
}

// Reports the failure itself, so callers just return. After true the caller must close the member.
bool abreMembro(const AcDbObjectId& id, AcDb::OpenMode modo, KvObject*& obj) {
  if (acdbOpenObject(obj, id, modo) == Acad::eOk) return true;
  acutPrintf(kNaoAbre);
  return false;
}

// Turns the member end for end: its axis and the edges along it run from E to S.
bool inverteMembro(const AcDbObjectId& id, AcGePoint3d& s, AcGePoint3d& e) {
  KvObject* obj = nullptr;
  if (!abreMembro(id, AcDb::kForWrite, obj)) return false;
  const KvObject::KvVistas vista = obj->Vista(0);
  obj->UpdateVectorEixo(vista, KvVector(e, s, kKvAxisLine));
  // The caller's points are swapped along with the stored axis, so S and E keep matching the
  // member; the edges are then compared with the new direction.
  std::swap(s, e);
  const AcGeLineSeg3d eixo(s, e);
  const double dir = angulo(s, e);
  const int n = obj->GetNumVertex(static_cast<KvObject::KvVistas>(5));
  for (int i = 0; i < n; ++i) {
    KvVector v;
    if (!obj->GetVector(i, v)) continue;
    // The bar axis runs with the member too, or its ends would be read the old way round.
    if (v.type() != kKvHiddenEdge && v.type() != kKvVisibleEdge && v.type() != kKvBarAxis) continue;
    // A vector without length has no direction to compare.
    if (v.startPoint().isEqualTo(v.endPoint())) continue;
    if (!AcGeLineSeg3d(v.startPoint(), v.endPoint()).isParallelTo(eixo)) continue;
    // Edges that already run the new way are skipped, or they would end up reversed.
    if (std::fabs(v.direction() - dir) <= 0.001) continue;
    // Starts as a copy so that whatever else the vector carries is kept; only the ends change
    // places.
    KvVector r = v;
    r.set(v.endPoint(), v.startPoint(), v.type());
    obj->UpdateVector(i, r);
  }
  obj->close();
  return true;
}

// Cuts a member's end parallel to the reference. The member is first turned, if necessary, so that
// E is the end facing the reference; the reference is shifted by the clearance towards S, and each
// stretch point on E's half slides along the axis onto that shifted line. All checks after the
// turn leave the turned axis in place when they fail.
void chanfraMembro(const AcDbObjectId& id, const AcDbObjectId& refId, int marcador) {
  AcGePoint3d r1, r2;
  AcDbObjectId ref = refId;
  if (IsKvObject(ref)) {
    const Face f = faceDoMembro(refId, marcador, r1, r2);
    if (f == Face::NaoAbre) {
      acutPrintf(kNaoAbre);
      return;
    }
    if (f == Face::Invalida) {
      acutPrintf(kInvalida);
      return;
    }
  } else {
    AcDbLine* linha = nullptr;
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, refId, AcDb::kForRead) != Acad::eOk) {
      acutPrintf(kNaoAbre);
      return;
    }
    linha = AcDbLine::cast(ent);
    if (linha) {
      r1 = linha->startPoint();
      r2 = linha->endPoint();
    }
    // The points were copied before closing; afterwards the pointer is only tested for null, which
    // marks an entity that is not a LINE.
    ent->close();
    if (!linha) {
      acutPrintf(L"\nEntidade não pertence ao KvMorIX.");
      return;
    }
  }
  AcGePoint3d s, e;
  {
    KvObject* obj = nullptr;
    if (!abreMembro(id, AcDb::kForRead, obj)) return;
    obj->GetPointsOfEixo(s, e);
    obj->close();
  }
  const AcGeLineSeg3d eixo(s, e), face(r1, r2);
  if (eixo.isParallelTo(face)) {
    acutPrintf(L"\nEntidades não podem ser paralelas.");
    return;
  }
  const bool perpendicular = eixo.isPerpendicularTo(face) != 0;
  AcGePoint3d x;
  if (!cruza(s, e, r1, r2, x)) {
    acutPrintf(kNaoAfasta);
    return;
  }
  // From here on E is the end nearer the crossing. The turn is tried only when S is nearer, and
  // its failure has already been reported.
  if (x.distanceTo(s) < x.distanceTo(e) && !inverteMembro(id, s, e)) return;
  const double d = folga();
  AcGePoint3d w1, w2;
  if (perpendicular) {
    // For a square reference the axis itself gives the direction: with S at 0, a crossing at 520
    // and a clearance of 10, the working line lies at 510.
    const AcGeVector3d u = (s - x).normal() * d;
    w1 = r1 + u;
    w2 = r2 + u;
  } else {
    const double phi = reduz(angulo(r1, r2) + kPi / 2);
    const AcGeVector3d n(std::cos(phi) * d, std::sin(phi) * d, 0);
    AcGePoint3d xm, xn;
    const bool tm = cruza(r1 + n, r2 + n, s, e, xm);
    const bool tn = cruza(r1 - n, r2 - n, s, e, xn);
    // Of the two offsets, the one crossing the axis nearer to S is on the member's side. If only
    // one crosses, that one is used.
    const bool mais = tm && (!tn || xm.distanceTo(s) < xn.distanceTo(s));
    w1 = mais ? r1 + n : r1 - n;
    w2 = mais ? r2 + n : r2 - n;
  }
  const AcGePoint3d meio = KvVector(s, e, kKvVisibleEdge).midPoint();
  const double am = reduz(angulo(e, s) + kPi / 2);
  const AcGeVector3d m(std::cos(am) * kAux, std::sin(am) * kAux, 0);
  const AcGePoint3d f1 = meio + m, f2 = meio - m;
  {
    KvObject* obj = nullptr;
    if (!abreMembro(id, AcDb::kForRead, obj)) return;
    AcGePoint3dArray cruzamentos;
    obj->GetIntersectionPoints(w1, w2, cruzamentos, 1);
    obj->close();
    bool alcanca = false;
    for (int i = 0; i < cruzamentos.length() && !alcanca; ++i) {
      const AcGePoint3d& p = cruzamentos[i];
      // The working line must touch the member on E's half at a point other than an axis end;
      // otherwise the member is refused before anything is stretched.
      alcanca = toEqualSide(f1, f2, p, e) && !p.isEqualTo(s) && !p.isEqualTo(e);
    }
    if (!alcanca) {
      acutPrintf(kNaoAfasta);
      return;
    }
  }
  AcGePoint3dArray pontos;
  if (!pontosDeEstirar(id, pontos)) {
    acutPrintf(kNaoAbre);
    return;
  }
  const AcDbIntArray indices = pontos.isEmpty() ? AcDbIntArray() : escolhe(pontos, s, e, f1, f2, e);
  if (indices.isEmpty()) {
    acutPrintf(kNaoAfasta);
    return;
  }
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kNaoAbre);
    return;
  }
  // Each point slides along the axis onto the working reference. The member moves a whole
  // end for any of its points, so the points that slide alike move in one call.
  const AcGeVector3d u = (s - e).normal() * kAux;
  std::vector<std::pair<AcGeVector3d, AcDbIntArray>> grupos;
  for (int i = 0; i < indices.length(); ++i) {
    const AcGePoint3d p = pontos[indices[i]];
    AcGePoint3d y;
    if (!cruza(p, p + u, w1, w2, y)) continue;
    // Each point has its own vector, and this is what slopes the end: a corner whose crossing is
    // 40 away moves by 40, one whose crossing is 90 away by 90.
    const AcGeVector3d v = y - p;
    auto g = std::find_if(grupos.begin(), grupos.end(),
                          [&v](const auto& par) { return par.first.isEqualTo(v); });
    if (g == grupos.end()) g = grupos.insert(grupos.end(), {v, AcDbIntArray()});
    g->second.append(indices[i]);
  }
  // All vectors were worked out from the positions before the first move, so moving one group
  // cannot distort the target of the next.
  for (const auto& [v, grupo] : grupos) ent->moveStretchPointsAt(grupo, v);
  ent->close();
}

// Lets the kind of entity choose the method. An entity without an object id is passed over with
// RTNORM.
int afastaBarra(const ads_name barra, const AcDbObjectIdArray& referencias,
                const AcArray<int>& marcadores) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, barra) != Acad::eOk) return RTNORM;
  if (IsKvObject(id)) return afastaMembro(id, referencias, marcadores);
  return afastaLinhas(barra, referencias, marcadores);
}

int recuaViga() {
  acutPrintf(L"\nSelecione barra para afastar :");
  AcDbObjectIdArray picked;
  AcArray<int> ignorados;
  if (getObjectsAndGsMarkers(picked, ignorados, 0) != Acad::eOk) {
    acutPrintf(kInvalida);
    return RTNORM;
  }
  if (picked.isEmpty()) return RTNORM;
  // A work list that shrinks as bars are recognised. Picking three lines of one bar leaves three
  // ids here, but the first removes the other two, so the bar is pulled back once.
  std::vector<AcDbObjectId> w;
  for (int i = 0; i < picked.length(); ++i) w.push_back(picked[i]);
  std::vector<std::vector<Adesk::LongPtr>> t;
  auto tira = [&w](const AcDbObjectId& id) {
    for (auto it = w.begin(); it != w.end();) it = *it == id ? w.erase(it) : it + 1;
  };
  while (!w.empty()) {
    const AcDbObjectId primeiro = w.front();
    ads_name e;
    // Removed before any continue below, or the loop would not end.
    tira(primeiro);
    if (acdbGetAdsName(e, primeiro) != Acad::eOk) continue;
    AcDbObjectId pid = primeiro;
    if (IsKvObject(pid)) {
      t.push_back({e[0], e[1]});
      continue;
    }
    // A non-member without bar data, or a bar with no outline lines, has nothing to pull.
    wchar_t handle[17] = L"";
    if (GetHandleBarra(e, handle) != 1) continue;
    ads_name barra;
    AcDbObjectId bid;
    if (acdbHandEnt(handle, barra) == RTNORM && acdbGetObjectId(bid, barra) == Acad::eOk) tira(bid);
    ads_name g;
    if (SelLinhasBarra(handle, g) != RTNORM) continue;
    for (const auto& n : nomes(g)) {
      const ads_name l = {n[0], n[1]};
      AcDbObjectId lid;
      if (acdbGetObjectId(lid, l) == Acad::eOk) tira(lid);
    }
    ads_name f1, f2;
    // One face is enough to stand for the bar, since afastaLinhas finds all its outline lines
    // again from any of them.
    if (FacesExternasLinhas(g, f1, f2)) t.push_back({f1[0], f1[1]});
    acedSSFree(g);
  }
  acutPrintf(L"\nSelecione face de referencia :");
  AcDbObjectIdArray refs;
  AcArray<int> marcas;
  if (getObjectsAndGsMarkers(refs, marcas, 0) != Acad::eOk) {
    acutPrintf(kInvalida);
    return RTNORM;
  }
  // Every bar is set against the whole list of references; the markers run parallel to that list.
  for (const auto& n : t) {
    const ads_name b = {n[0], n[1]};
    afastaBarra(b, refs, marcas);
  }
  return RTNORM;
}

// With arguments the bar and the reference come from the first two list items; with a null pointer
// both are asked for. Each path returns RTNORM, and problems are only printed.
int chanfraElev(const resbuf* args) {
  AcDbObjectId barraId, refId;
  int marcador = 0;
  ads_point pick = {0, 0, 0};
  if (args) {
    // By argument: the bar and a LINE reference (a member face needs its pick marker).
    const resbuf* ref = args->rbnext;
    AcDbObjectId rid;
    ads_name rn;
    const bool valido = args->restype == RTENAME && ref && ref->restype == RTENAME;
    if (valido) {
      rn[0] = ref->resval.rlname[0];
      rn[1] = ref->resval.rlname[1];
    }
    ads_name bn = {args->resval.rlname[0], args->resval.rlname[1]};
    // The tests stop at the first failure, so the reference name is not used unless it was filled
    // above.
    if (!valido || acdbGetObjectId(barraId, bn) != Acad::eOk ||
        acdbGetObjectId(rid, rn) != Acad::eOk || !IsLineEnt(rn)) {
      acutPrintf(kInvalida);
      return RTNORM;
    }
    refId = rid;
  } else {
    AcGePoint3d p;
    int marcadorBarra = 0;
    if (getObjectAndGsMarkerAndPoint(barraId, marcadorBarra, p, nullptr) != Acad::eOk) {
      acutPrintf(kInvalida);
      return RTNORM;
    }
    // The point is kept because it later decides on which side of the reference an outline-line
    // bar ends.
    copia(p, pick);
    acutPrintf(L"\nSelecione face de referencia :");
    if (getObjectAndGsMarker(refId, marcador, nullptr) != Acad::eOk) {
      acutPrintf(kInvalida);
      return RTNORM;
    }
  }
  if (IsKvObject(barraId)) {
    chanfraMembro(barraId, refId, marcador);
    return RTNORM;
  }
  ads_name barra;
  if (acdbGetAdsName(barra, barraId) != Acad::eOk) return RTNORM;
  chanfraLinhas(barra, refId, marcador, pick);
  return RTNORM;
}

}  // namespace afasta
}  // namespace

int AfastaBarra(const ads_name barra, const AcDbObjectIdArray& referencias,
                const AcArray<int>& marcadores) {
  return afasta::afastaBarra(barra, referencias, marcadores);
}

int RecuaViga(resbuf*) { return afasta::recuaViga(); }

int ChanfraElev(resbuf* args) { return afasta::chanfraElev(args); }
