// The moment connection's geometry: the plate sizes and where each plate and hole goes.
#include "LigMom2Layout.h"

#include <algorithm>
#include <cmath>

#include "common/members/KvConnGeometry.h"
#include "ge/AcGeVector3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns the offset (x, y) counterclockwise by a radians about Z: a quarter turn takes (1, 0) to
// (0, 1).
AcGeVector3d rot(double a, double x, double y) {
  return AcGeVector3d(x, y, 0.0).rotateBy(a, AcGeVector3d(0, 0, 1));
}

// Z is dropped, and the result runs from 0 up to a full turn.
double angleOf(const AcGeVector3d& v) { return AcGeVector2d(v.x, v.y).angle(); }

}  // namespace

// Offsets are from the plate's centre, x across and y along its height. With H = 480, ab1 = 40,
// af1 = 50 and a beam flange of 10, h1 is 200 and h2 is 90. The end plate and the column both use
// this list, so their holes line up.
std::vector<AcGeVector2d> Mom2BoltPattern(const Mom2Parameters& p, double H, double beamTf) {
  const double h1 = H / 2 - p.ab1;
  const double h2 = H / 2 - p.ab1 - 2 * p.af1 - beamTf;
  std::vector<AcGeVector2d> out;
  for (double u : {p.af2, p.af2 + p.af4})
    for (double v : {-h1, h1})
      for (double sign : {-1.0, 1.0}) out.emplace_back(sign * u, v);
  for (double v : {-h2, h2})
    for (double u : {-(p.af2 + p.af4), p.af2 + p.af4}) out.emplace_back(u, v);
  // Further rows move from h2 towards the centre: with h2 = 90, af3 = 60 and two rows they lie at
  // 90 and 30 on either side.
  for (int i = 0; i < p.rows; ++i)
    for (double v : {-(h2 - i * p.af3), h2 - i * p.af3})
      for (double u : {-p.af2, p.af2}) out.emplace_back(u, v);
  return out;
}

Mom2Layout LayoutMom2(const AcGePoint3d& P0, double A, int K, const MemberSectionData& c,
                      const MemberSectionData& b, const Mom2Parameters& p) {
  Mom2Layout out;
  const double t = p.t;
  const double H = 2 * p.ab1 + b.altura + 2 * p.af1;
  out.H = H;

  // The end plate, its holes counted from its bottom edge (v) and one side (u).
  const double W = std::max(2 * p.af2 + 2 * p.ab2 + 2 * p.af4, b.mesa);
  // K = 0 puts the plate on the opposite side, so its frame is turned by half a turn.
  const double a = K == 0 ? A + kPi : A;
  Mom2Plate& plate = out.endPlate;
  // The start is half a thickness and half a height back from P0 in the plate's own turned frame,
  // which centres the plate on P0.
  plate.start = P0 + rot(a - kPi / 2, -t / 2, -H / 2);
  plate.largura = H;
  plate.espessura = t;
  plate.length = W;
  plate.viewAngle = a - kPi / 2;
  // The holes are given in unturned axes, thickness on X, height on Y and length on Z; viewAngle
  // is not applied to them. Each starts t before the start point and runs 3t.
  const AcGeVector2d along(3 * t, 0);
  for (const AcGeVector2d& hole : Mom2BoltPattern(p, H, b.tf))
    plate.holes.push_back(
        {AcGePoint3d(plate.start.x - t, plate.start.y + H / 2 + hole.y, W / 2 + hole.x), along});

  // The flange reinforcements on the column's face, then the stiffeners behind them.
  AcGePoint3d P = P0;
  const double o = (c.mesa - c.tw) / 2;
  if (p.nervura != 0) {
    const double w = 2 * (p.ab1 + p.af1) + b.tf;
    const double q = K == 1 ? 1.5 * t + c.tf : -(1.5 * t + c.tf);
    // The plate is centred on the beam's flange. For a beam of 300 with a 10 flange and w = 190,
    // R1 lies at 145 + 95 = 240 and R2, 480 further back, at -240. Their opposite view angles make
    // both widths run inwards.
    const AcGePoint3d R1 = P + rot(A, b.altura / 2 + w / 2 - b.tf / 2, q);
    const AcGePoint3d R2 = R1 + rot(A + kPi, b.altura - b.tf + w, 0);
    for (int i = 0; i < 2; ++i) {
      Mom2Plate r;
      r.start = i == 0 ? R1 : R2;
      r.largura = w;
      r.espessura = t;
      r.length = o;
      r.viewAngle = i == 0 ? A + kPi / 2 : A - kPi / 2;
      const double u1 = c.mesa / 2 - p.af2, u2 = c.mesa / 2 - p.af2 - p.af4;
      for (const auto& [v, u] : {std::pair{p.ab1, u1}, std::pair{w - p.ab1, u1},
                                 std::pair{p.ab1, u2}, std::pair{w - p.ab1, u2}})
        r.holes.push_back({r.start + AcGeVector3d(-2 * t, v, u), AcGeVector2d(4 * t, 0)});
      out.reinforcements.push_back(r);
    }
    // The reinforcement's thickness pushes the stiffeners deeper into the column by t; K decides
    // which way that is.
    P += K == 0 ? rot(A, 0, -t) : rot(A + kPi, 0, -t);
  }
  const double L = c.altura - 2 * c.tf - (p.nervura != 0 ? t : 0.0);
  const double As = K == 1 ? A : A + kPi;
  const double side = b.altura / 2 - b.tf / 2;
  for (int i = 0; i < 2; ++i) {
    Mom2Plate& s = out.stiffeners[i];
    // The two stiffeners lie at the levels of the beam's flange centre lines, i = 0 on the
    // positive side, starting t plus the column's flange from P.
    s.start = P + rot(As - kPi / 2, -(t + c.tf), i == 0 ? side : -side);
    s.largura = L;
    s.espessura = b.tf;
    s.length = o;
    s.viewAngle = As;
  }
  // The mark points 20 short of the far end of the second stiffener, at half its thickness.
  out.stiffenerAnchor = out.stiffeners[1].start + rot(As + kPi / 2, L - 20, b.tf / 2);

  // The same bolts through the column, from its start along its axis.
  const AcGeVector3d up = c.fim.y > c.inicio.y ? c.fim - c.inicio : c.inicio - c.fim;
  // The angle is taken on the vector with rising Y, and half a turn is added when the column
  // really runs the other way, so a1 is its true direction. A column drawn straight down gives 90
  // + 180 = 270 degrees.
  const double a1 = angleOf(up) + (c.fim.y > c.inicio.y ? 0.0 : kPi);
  const AcGeVector3d toP = P0 - c.inicio;
  const double a2 = angleOf(c.inicio.y < P0.y ? toP : -toP) + (c.inicio.y < P0.y ? 0.0 : kPi);
  const double diff = a2 - a1;
  // s is 1 when P0 lies clockwise of the column's direction. The second range handles the wrap
  // past a full turn: a1 = 10 and a2 = 350 degrees differ by 340, which is really 20 clockwise.
  const int s = (diff > -kPi && diff < 0.0) || (diff > kPi && diff < 2 * kPi) ? 1 : 0;
  // Turned into the column's frame, the X of toP is the distance of P0 along the axis. The holes
  // count from the other end: 1200 along a column of 3000 gives z0 = 1800.
  const double d = AcGeVector3d(toP).rotateBy(-a1, AcGeVector3d(0, 0, 1)).x;
  const double z0 = c.comprimento - d;
  const AcGePoint3d base(c.inicio.x, c.inicio.y, c.inicio.z + z0);
  // The run is the column's full depth, so it crosses both flanges; its sign depends on the view
  // and on P0's side together.
  const AcGeVector2d dir(0, (c.vista == 3) == (s == 1) ? -c.altura : c.altura);
  for (const AcGeVector2d& hole : Mom2BoltPattern(p, H, b.tf))
    out.columnHoles.push_back({base + AcGeVector3d(hole.x, 0, hole.y), dir});
  return out;
}

Mom2BeamFit FitMom2Beam(const AcGePoint3d& P, int K, int automatic, double e,
                        const MemberSectionData& c, const MemberSectionData& b) {
  return KvConnFitBeam(P, K, automatic, e, c, b);
}

AcGePoint3d Mom2MarkEnd(int row, int K, const AcGePoint3d& anchor, double S) {
  static const double kSteps[3][2][2] = {{{-7, 7}, {7, -7}},  // end plate: K = 0, K = 1
                                         {{7, 7}, {-7, -7}},  // stiffeners
                                         {{-7, 7}, {7, 7}}};  // reinforcements
  // Any K other than 1 uses the first pair. For the end plate with K = 1 and S = 2 the mark ends
  // 14 right of and 14 below the anchor.
  const double* step = kSteps[row][K == 1 ? 1 : 0];
  return anchor + AcGeVector3d(step[0] * S, step[1] * S, 0.0);
}
