// The end plate again in the view from below, face on behind the beam's section and as its
// fabrication detail; each copy is linked to the plate on the elevation.
#include <cmath>
#include <string>
#include <vector>

#include "KvObjects18/utils/KvLeaders.h"
#include "Zavu18/connections/KvChapasTopo.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "db/AcDbLine.h"
#include "ge/AcGePoint3dArray.h"

namespace {

// Redraws the end plate of a beam connection in three places: under the second view at end A or B,
// face on, and as a dimensioned fabrication detail. In each case vistas() first turns the
// connection, profile and beam-data lists into one record, and copia() then makes the plate and
// links it. cantos() reads corners back from objects already in the drawing, and the dimensions
// are placed from those corners. A step that fails ends the drawing function there, so what
// depends on it is left out.
constexpr double kPi = 3.14159265358979323846;

// Everything the views share, filled once by vistas(): plate sizes in c, connection items 6, 7 and
// 8 in d, e and p, and the bolt rows. The values mean nothing when vistas() answered false.
struct Vistas {
  KvChapaTopo c;
  bool estendida = false;
  int kind = 0;
  double g = 0;  // half gauge
  double d = 0, e = 0, p = 0;
  std::vector<double> filas;  // rows, below the plate's top edge
};

bool vistas(resbuf* E, resbuf* G, resbuf* F, Vistas& v) {
  const int modulo = Inteiro(G, 0);
  // The modulus divides the connection code on the next line, so a zero or missing item has to
  // stop here.
  if (modulo == 0) return false;
  v.estendida = Inteiro(E, 12) % modulo == 5;
  if (!EndPlateSizes(E, G, F, v.estendida, v.c)) return false;
  v.kind = Inteiro(G, 26);
  const double B = TextoReal(F, 3), tw = TextoReal(F, 5), gap = TextoReal(F, 20);
  if (v.kind == 3 || v.kind == 4)
    v.g = (2 * B + gap) / 4;
  else if (v.kind == 5 || v.kind == 6)
    v.g = (B + tw + gap) / 2;
  else
    v.g = B / 4;
  v.d = TextoReal(E, 6);
  v.e = TextoReal(E, 7);
  v.p = TextoReal(E, 8);
  if (v.estendida) {
    // Two pairs of rows, mirrored about the plate's middle. With e = 40, p = 60, a = 20 and W =
    // 500, entre is 140 and the rows lie at 40, 180, 320 and 460.
    const double entre = 2 * v.p + v.c.a;
    v.filas = {v.e, v.e + entre, v.c.W - v.e - entre, v.c.W - v.e};
  } else {
    // Two bolts to a row, so 6 bolts with e = 40 and p = 60 give rows at 40, 100 and 160. A count
    // of 0 or 1 leaves the list empty, which cotasVerticais() handles.
    for (int i = 0; i < TextoInteiro(E, 5) / 2; ++i) v.filas.push_back(v.e + i * v.p);
  }
  return true;
}

// A plate of the view linked to the elevation's plate; null when it was not made.
AcDbObjectId copia(AcGePoint3d P, const Vistas& v, KvObject::KvVistas vista, double angulo,
                   const wchar_t* camada, AcDbObjectId elevacao) {
  AcDbObjectId id;
  MakePlate(P, v.c.t, v.c.L, v.c.W, vista, id, camada, angulo);
  KvObject* o = nullptr;
  // A plate that was made but cannot be opened still returns its id, only without the view type
  // and the link.
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForWrite) != Acad::eOk || o == nullptr) return id;
  o->setObjectType(KvObject::ObjetoVista);
  if (!elevacao.isNull()) o->LinkObj(elevacao);
  o->close();
  return id;
}

// The corners come back in the order left top, left bottom, right top, right bottom; on false they
// are left as they were.
bool cantos(AcDbObjectId id, AcGePoint3d& LT, AcGePoint3d& LB, AcGePoint3d& RT, AcGePoint3d& RB) {
  KvObject* o = nullptr;
  if (id.isNull() || acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk || o == nullptr)
    return false;
  o->GetLimitPointsOfFaces(LT, LB, RT, RB);
  o->close();
  return true;
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha) {
  AddLinkedDim(nullptr, a, b, linha);
}

// The vertical chain left of a face-on plate: edge distance, the row dimensions, edge distance;
// the last row's height comes back.
double cotasVerticais(const Vistas& v, const AcGePoint3d& LT, const AcGePoint3d& LB, double xc,
                      bool comAbas) {
  // With no rows the bottom edge stands in as the last row, so callers still get a height to work
  // from.
  if (v.filas.empty()) return LB.y;
  const double topo = LT.y - v.e;
  cota(LT, AcGePoint3d(LT.x, topo, 0), AcGePoint3d(LT.x - 150, topo, 0));
  std::vector<double> ys;
  if (v.estendida && comAbas) {
    // Here the distance between the rows of a pair is split into p, a, p. With e = 40, p = 60 and
    // a = 20 the upper points lie 40, 100, 120 and 180 below the top edge, the last being filas[1]
    // again.
    const double y1 = LT.y - v.filas[0], y3 = LT.y - v.filas[2];
    ys = {y1, y1 - v.p, y1 - v.p - v.c.a, LT.y - v.filas[1],
          y3, y3 - v.p, y3 - v.p - v.c.a, LB.y + v.e};
  } else if (v.estendida) {
    ys = {LT.y - v.filas[0], LT.y - v.filas[1], LB.y + v.e + 2 * v.p + v.c.a, LB.y + v.e};
  } else {
    for (double f : v.filas) ys.push_back(LT.y - f);
  }
  const double x = xc - v.d;
  // Writing i + 1 < size keeps the unsigned index from wrapping, and a single row yields no
  // dimension between rows.
  for (size_t i = 0; i + 1 < ys.size(); ++i)
    cota(AcGePoint3d(x, ys[i], 0), AcGePoint3d(x, ys[i + 1], 0), LT);
  const double ultima = ys.back();
  cota(AcGePoint3d(LB.x, ultima, 0), LB, AcGePoint3d(LT.x - 150, topo, 0));
  return ultima;
}

void vistaInferior(AcDbObjectId plate, AcDbObjectId view2, resbuf* E, resbuf* F, AcDbObjectId& out,
                   resbuf* G, bool fimB, const AcGeVector3d& desloca, bool cotar) {
  // Cleared first, so a caller sees a null id whenever the view could not be drawn.
  out = AcDbObjectId::kNull;
  Vistas v;
  AcGePoint3d LT, LB, RT, RB;
  if (!vistas(E, G, F, v) || !cantos(view2, LT, LB, RT, RB)) return;
  const double t = v.c.t;
  // Half a thickness beyond the end of view2, on its right for end B and on its left for end A,
  // and 15 below it.
  out = copia(AcGePoint3d(fimB ? RT.x + t / 2 : LT.x - t / 2, LB.y - 15, 0), v, KvObject::Inferior,
              kPi / 2, L"VISTA-CHAPA", plate);
  if (!cotar) return;
  const double m = (LT.y - LB.y) / 2 + LB.y;
  // The first point is on the lower bolt line and the second is 2g higher, centred on the view's
  // mid height: with m = 0 and g = 50 the dimension runs from -50 to 50. desloca moves the
  // dimension alone, not the plate.
  const AcGePoint3d a(fimB ? RT.x + t + v.d : LT.x - t - v.d, m - v.g, 0);
  const AcGePoint3d linha(fimB ? RB.x + 150 + t : LB.x - 150 - t, m - v.g, 0);
  cota(a + desloca, a + AcGeVector3d(0, 2 * v.g, 0) + desloca, linha + desloca);
}

}  // namespace

void DrawEndPlateBottomViewA(AcDbObjectId plate, AcDbObjectId view2, resbuf* E, resbuf* F,
                             AcDbObjectId& out, resbuf* G) {
  vistaInferior(plate, view2, E, F, out, G, false, AcGeVector3d(0, 0, 0), true);
}

void DrawEndPlateBottomViewB(AcDbObjectId plate, AcDbObjectId view2, resbuf* E, resbuf* F,
                             AcDbObjectId& out, AcGeVector3d offset, resbuf* G, int dimension) {
  vistaInferior(plate, view2, E, F, out, G, true, offset, dimension == 1);
}

void DrawEndPlateFaceView(AcGePoint3d P, KvObject* beam, resbuf* F, resbuf* E, resbuf* G,
                          AcDbObjectId plate, AcDbObjectId section, int dimension) {
  Vistas v;
  if (beam == nullptr || !vistas(E, G, F, v)) return;
  const double B = TextoReal(F, 3);
  double x = 0;
  // These kinds are placed from P and half the flange width; the others take the left edge of the
  // drawn section, so without a readable section they get no face view.
  if (v.kind == 1 || v.kind == 8 || v.kind == 9) {
    x = P.x - B / 2 - 15;
  } else {
    AcGePoint3d S1, S2, S3, S4;
    if (!cantos(section, S1, S2, S3, S4)) return;
    x = S2.x - 15;
  }
  AcGePoint3d LT, LB, RT, RB;
  beam->GetLimitPointsOfFaces(LT, LB, RT, RB);
  const double y = v.estendida ? LB.y - v.p - v.e : LB.y - 15;
  const AcDbObjectId id =
      copia(AcGePoint3d(x, y, 0), v, KvObject::Direita, 0, L"VISTA-CHAPA", plate);
  AcGePoint3d F1, F2, F3, F4;
  if (dimension != 1 || !cantos(id, F1, F2, F3, F4)) return;
  // The left bolt line, g to the left of the plate's centre.
  const double xc = (F4.x - F2.x) / 2 + F2.x - v.g;
  const double ultima = cotasVerticais(v, F1, F2, xc, true);
  const double yh = ultima - v.d;
  const AcGePoint3d inicio(xc, yh, 0), linha(F2.x, F2.y - 150, 0);
  // The first horizontal dimension ends at the plate's centre or at the right bolt line, by kind.
  // With B = 200, kind 1 stops after 50 and a second dimension of 50 follows below, while kind 2
  // spans the full 100 at once.
  double ate = xc + B / 4;
  if (v.kind == 2 || v.kind == 7)
    ate = xc + B / 2;
  else if (v.kind == 3 || v.kind == 4)
    ate = xc + 2 * v.g;
  else if (v.kind == 5 || v.kind == 6)
    ate = xc + v.g;
  const AcGePoint3d segundo(ate, yh, 0);
  cota(inicio, segundo, linha);
  if (v.kind == 1 || v.kind == 5 || v.kind == 6 || v.kind == 8 || v.kind == 9)
    cota(segundo, segundo + AcGeVector3d(v.g, 0, 0), linha);
}

void DrawEndPlateFabrication(AcGePoint3d Q, AcDbObjectId plate, resbuf* E, resbuf* G, resbuf* F) {
  Vistas v;
  if (!vistas(E, G, F, v)) return;
  const AcDbObjectId id = copia(Q, v, KvObject::Direita, 0, L"FAB-CHAPA", plate);
  AcGePoint3d LT, LB, RT, RB;
  if (!cantos(id, LT, LB, RT, RB)) return;
  const double xc = (RB.x - LB.x) / 2 + LB.x - v.g;
  const double ultima = cotasVerticais(v, LT, LB, xc, false);
  cota(LT, LB, AcGePoint3d(LT.x - 250, LT.y, 0));
  const double y0 = ultima - v.d;
  const double x2 = xc + 2 * v.g;
  // One dimension line for the three lower dimensions (edge, bolt lines, edge) keeps them in a
  // row; the overall width goes 100 further down.
  const AcGePoint3d linha(LB.x, LB.y - 150, 0);
  cota(LB, AcGePoint3d(xc, LB.y, 0), linha);
  cota(AcGePoint3d(xc, y0, 0), AcGePoint3d(x2, y0, 0), linha);
  cota(AcGePoint3d(x2, LB.y, 0), RB, linha);
  cota(LB, RB, AcGePoint3d(LB.x, LB.y - 250, 0));
  AddLinkedAxis(nullptr, AcGePoint3d(x2, y0, 0), AcGePoint3d(x2, LT.y + 160, 0));
  // The hole size is the bolt diameter plus the clearance from the beam data: "20" and 2 give 22.
  AddLinkedHoleCallout(nullptr, AcGePoint3d(x2, LT.y + 150, 0), AcGePoint3d(x2 + 50, LT.y + 150, 0),
                       Inteiro(G, 6) + TextoInteiro(E, 6));
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(LT.x + 0.3 * v.c.W, LT.y, LT.z));
  pts.append(AcGePoint3d(LT.x, LT.y + 150, LT.z));
  // Stays null when the note is missing, and the label is then just the prefix.
  const wchar_t* t = nullptr;
  const std::wstring rotulo = std::wstring(L"CH. ") + (LerTexto(E, 13, t) ? t : L"");
  AcGePoint3d ondeTexto;
  CriaLeader(pts, rotulo.c_str(), nullptr, nullptr, ondeTexto);
}
