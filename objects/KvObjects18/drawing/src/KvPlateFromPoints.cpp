// Plates from a chain of points: arcs split at the quarter points of their circle, the bounding
// rectangle in the turned frame, and the walk along the rectangle's sides that turns each
// excursion of the outline into a cut-out.
#include "drawing/KvPlateFromPoints.h"

#include <cmath>
#include <vector>

#include "drawing/KvAppend.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "members/KvChapa.h"

namespace {

constexpr double kQuarter = 1.5707963267948966;
constexpr double kSmall = 1e-6;
constexpr double kSide = 0.01;  // how near a side a point must be to lie on it

AcGePoint2d turned(const AcGePoint2d& p, double a) {
  AcGePoint2d q = p;
  return q.rotateBy(a);
}

AcGePoint2d turnedAbout(const AcGePoint2d& p, const AcGePoint2d& c, double a) {
  AcGePoint2d q = p;
  return q.rotateBy(a, c);
}

// The pieces of the arc from a to b (bulge), one point and one bulge per piece, the end point
// left to the next segment. Each step turns to the next quarter point of the circle; a start
// on the X axis steps a whole quarter turn, and no piece of zero chord is made.
void splitArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double c,
              std::vector<AcGePoint2d>& outPts, std::vector<double>& outBulges) {
  const AcGeCircArc2d arc(a, b, bulge);
  const AcGePoint2d centre = arc.center();
  double u = (a - centre).angleTo(AcGeVector2d::kXAxis);
  while (u > kQuarter) u -= kQuarter;
  if (u < kSmall) u = kQuarter;
  std::vector<AcGePoint2d> pieces{a};
  std::vector<AcGePoint2d> middles;
  AcGePoint2d p = a;
  // Five steps reach round any arc of less than a full turn.
  for (int step = 0; step < 6; ++step) {
    const AcGePoint2d mid = turnedAbout(p, centre, c * u / 2);
    const AcGePoint2d next = turnedAbout(mid, centre, c * u / 2);
    if (arc.isOn(next) && !next.isEqualTo(b)) {
      pieces.push_back(next);
      middles.push_back(mid);
      p = next;
      u = kQuarter;
      continue;
    }
    if (arc.isOn(next)) {
      middles.push_back(mid);  // the step ends right on the arc's end
    } else {
      const double rest = (p - centre).angleTo(b - centre);
      middles.push_back(turnedAbout(p, centre, c * rest / 2));
    }
    break;
  }
  pieces.push_back(b);
  for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
    outPts.push_back(pieces[k]);
    const double chord = pieces[k].distanceTo(pieces[k + 1]);
    const AcGePoint2d half((pieces[k].x + pieces[k + 1].x) / 2,
                           (pieces[k].y + pieces[k + 1].y) / 2);
    double s = half.distanceTo(k < middles.size() ? middles[k] : half);
    if (s < kSmall) s = 0.0;
    outBulges.push_back(chord > AcGeContext::gTol.equalPoint() ? 2 * c * s / chord : 0.0);
  }
}

struct Rect {
  double minX, minY, maxX, maxY;
};

int boundaryCode(const AcGePoint2d& p, const Rect& r) {
  int code = 0;
  if (std::fabs(p.x - r.minX) <= kSide) code |= 1;
  if (std::fabs(p.x - r.maxX) <= kSide) code |= 2;
  if (std::fabs(p.y - r.maxY) <= kSide) code |= 4;
  if (std::fabs(p.y - r.minY) <= kSide) code |= 8;
  return code;
}

double signedArea(const std::vector<AcGePoint2d>& pts) {
  double twice = 0.0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    twice += pts[i].x * pts[i + 1].y - pts[i + 1].x * pts[i].y;
  return twice / 2;
}

AcGeMatrix3d turning(double a, const AcGePoint3d& about = AcGePoint3d::kOrigin) {
  return AcGeMatrix3d::rotation(a, AcGeVector3d::kZAxis, about);
}

}  // namespace

bool kvPlanPlateFromPoints(const GeraChapaInfo& info, KvPlatePlan& plan) {
  if (info.m_pontos == nullptr || info.m_pontos->length() < 3) return false;
  const AcGePoint3dArray& pts = *info.m_pontos;
  const int n = pts.length();
  const double ang = info.m_angulo;

  std::vector<AcGePoint2d> q;
  std::vector<double> b;
  for (int i = 0; i < n; ++i) {
    q.push_back(turned(AcGePoint2d(pts[i].x, pts[i].y), -ang));
    const bool has = info.m_bulges != nullptr && i < info.m_bulges->length();
    b.push_back(has ? (*info.m_bulges)[i] : 0.0);
  }

  // Arcs split into pieces; the closing segment keeps its bulge as given.
  std::vector<AcGePoint2d> r;
  std::vector<double> bs;
  const AcGePoint2d m((q[0].x + q[1].x) / 2, (q[0].y + q[1].y) / 2);
  for (int i = 0; i + 1 < n; ++i) {
    double h = (q[i] - m).crossProduct(q[i + 1] - m);
    if (h < kSmall) h = 0.0;
    if (h == 0.0) h = b[i] < 0 ? -1.0 : (b[i] > 0 ? 1.0 : 0.0);
    const double c = h > kSmall ? 1.0 : -1.0;
    if ((b[i] > 0 && c == 1.0) || (b[i] < 0 && c == -1.0)) {
      splitArc(q[i], q[i + 1], b[i], c, r, bs);
    } else {
      r.push_back(q[i]);
      bs.push_back(b[i]);
    }
  }
  r.push_back(q[n - 1]);
  bs.push_back(b[n - 1]);

  // World points, and the rectangle of the turned frame.
  std::vector<AcGePoint2d> w;
  for (const AcGePoint2d& p : r) w.push_back(turned(p, ang));
  Rect rect{r[0].x, r[0].y, r[0].x, r[0].y};
  for (const AcGePoint2d& p : r) {
    rect.minX = std::fmin(rect.minX, p.x);
    rect.minY = std::fmin(rect.minY, p.y);
    rect.maxX = std::fmax(rect.maxX, p.x);
    rect.maxY = std::fmax(rect.maxY, p.y);
  }
  AcGeMatrix3d t = turning(ang);
  double length = rect.maxX - rect.minX, width = rect.maxY - rect.minY;
  if (length < width && info.m_orientaMaior != 0) {
    const double wide = length;
    length = width;
    width = wide;
    const AcGePoint3d about =
        AcGePoint3d(rect.minX + wide / 2, rect.minY + wide / 2, 0).transformBy(t);
    t.preMultBy(turning(kQuarter, about));
  }
  plan.start = AcGePoint3d(rect.minX, rect.minY, 0);
  plan.length = length;
  plan.width = width;
  plan.xform = t;
  plan.cutOuts.setLogicalLength(0);

  // The walk starts on the boundary and runs round the closed outline.
  for (std::size_t k = 0; k < r.size() && boundaryCode(r[0], rect) == 0; ++k) {
    r.insert(r.begin(), r.back());
    r.pop_back();
    w.insert(w.begin(), w.back());
    w.pop_back();
    bs.insert(bs.begin(), bs.back());
    bs.pop_back();
  }
  if (!w.front().isEqualTo(w.back())) {
    w.push_back(w.front());
    r.push_back(r.front());
    bs.push_back(0.0);
  }
  const double turn = signedArea(w) < 0 ? kQuarter : -kQuarter;

  KvPlateCutOut run;
  bool fresh = true;
  AcGePoint2d s;
  int k = 0;
  for (int j = 0; j < static_cast<int>(r.size()); ++j) {
    const int code = boundaryCode(r[j], rect);
    if (fresh && run.points.isEmpty()) {
      run.points.append(w[j]);
      run.bulges.append(bs[j]);
      s = r[j];
      k = code;
    } else if (fresh && (k & code) != 0) {
      run.points[0] = w[j];
      run.bulges[0] = bs[j];
      s = r[j];
      k = code;
    } else {
      run.points.append(w[j]);
      run.bulges.append(bs[j]);
      fresh = false;
      if (code == 0) continue;
      if ((k & code) != 0) {
        const AcGePoint2d& first = run.points.first();
        const AcGePoint2d& last = run.points.last();
        run.side = AcGePoint2d((first.x + last.x) / 2, (first.y + last.y) / 2);
      } else {
        AcGeVector2d g = r[j] - s;
        g.rotateBy(turn);
        g.normalize();
        const AcGePoint2d corners[4] = {AcGePoint2d(rect.maxX + g.x, rect.maxY + g.y),
                                        AcGePoint2d(rect.minX - g.x, rect.minY - g.y),
                                        AcGePoint2d(rect.maxX + g.x, rect.minY - g.y),
                                        AcGePoint2d(rect.minX - g.x, rect.maxY + g.y)};
        run.side = corners[0];
        for (const AcGePoint2d& corner : corners) {
          if ((corner - s).dotProduct(g) > AcGeContext::gTol.equalPoint()) {
            run.side = corner;
            break;
          }
        }
        run.side = turned(run.side, ang);
      }
      plan.cutOuts.append(run);
      --j;  // the end point starts the next run
      run = KvPlateCutOut();
      fresh = true;
      k = 0;
    }
  }
  return true;
}

void GeraChapaPAP(GeraChapaInfo* info, KvChapa*& chapa) {
  chapa = nullptr;
  KvPlatePlan plan;
  if (info == nullptr || !kvPlanPlateFromPoints(*info, plan)) return;
  chapa = new KvChapa;
  chapa->Create(plan.start, info->m_espessura, plan.length, plan.width, KvObject::Esquerda);
  chapa->transformBy(plan.xform);
  // A cut-out the plate refuses leaves it without that one.
  for (int i = 0; i < plan.cutOuts.length(); ++i)
    chapa->Recorte(plan.cutOuts[i].points, plan.cutOuts[i].bulges, plan.cutOuts[i].side);
}

void GeraChapaPAP(GeraChapaInfo* info) {
  if (info == nullptr) return;
  info->m_chapaId = AcDbObjectId::kNull;
  KvChapa* chapa = nullptr;
  GeraChapaPAP(info, chapa);
  if (chapa == nullptr) return;
  AcDbObjectId id;
  if (append(chapa, id) == 0) {
    delete chapa;
    return;
  }
  chapa->close();
  info->m_chapaId = id;
}

void GeraChapaPAP(const AcGePoint3dArray& pts, double espessura, AcDbObjectId& id) {
  GeraChapaInfo info;
  info.m_pontos = &pts;
  info.m_espessura = espessura;
  info.m_orientaMaior = 0;
  info.m_angulo = 0.0;
  GeraChapaPAP(&info);
  id = info.m_chapaId;
}

void GeraChapaPAP(const AcGePoint3dArray& pts, double espessura) {
  AcDbObjectId id;
  GeraChapaPAP(pts, espessura, id);
}
