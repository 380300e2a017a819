// The splice-plate detail's first half: the column plate and the splice plate drawn flat as
// fabrication pieces, with their holes, hole-line axes, diameter markers, thickness labels
// and dimensions; then the assembly views.
#include "LigTalaDetail.h"

#include <algorithm>
#include <string>

#include "Espessura.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "base/KvConnStyles.h"
#include "common/members/KvConnMarks.h"
#include "db/AcDbLine.h"
#include "win/Environment.h"

namespace {

// A row of the plates' tables from two measured points and the line's x or y.
void horizontal(KvConnDimRows& rows, AcGePoint3d a, AcGePoint3d b, double y) {
  rows.push_back({kDimHorizontal, a, b, AcGePoint3d(a.x, y, a.z)});
}
void vertical(KvConnDimRows& rows, AcGePoint3d a, AcGePoint3d b, double x) {
  rows.push_back({kDimVertical, a, b, AcGePoint3d(x, a.y, a.z)});
}

// The axes and the marker of one bolt group whose lines stand at x and x + dx (two lines),
// from the first bolt at y0 up to top; the marker's shoulder at top - s, on the line at
// first (x or x + dx), joined to the other.
void groupMarks(TalaPlateDrawing& d, int R, double x, double dx, double y0, double top, double z,
                double s, bool shoulderOnSecond, double D) {
  // Both axes start at the first bolt's level and run past the plate to the marker's height. A
  // second line of bolts lies at x + dx, where dx may be negative.
  d.axes.push_back({AcGePoint3d(x, y0, z), AcGePoint3d(x, top, z)});
  if (R > 1) d.axes.push_back({AcGePoint3d(x + dx, y0, z), AcGePoint3d(x + dx, top, z)});
  TalaMarker m;
  m.diameter = D;
  const double y = top - s;
  if (R > 1) {
    // P1 is filled only for a joined marker, and drawMarks copies it only under the same flag.
    m.joined = true;
    m.P0 = AcGePoint3d(shoulderOnSecond ? x + dx : x, y, z);
    m.P1 = AcGePoint3d(shoulderOnSecond ? x : x + dx, y, z);
  } else {
    m.P0 = AcGePoint3d(x, y, z);
  }
  d.markers.push_back(m);
}

// The hole points lie one thickness before the plate's start in x, and the drilling vector is
// three thicknesses long. A plate of 8 is thus drilled with a vector of 24 starting 8 ahead of it.
void drillAndPut(KvChapa* plate, const TalaPlateDrawing& d, double t) {
  for (const TalaPlateHole& h : d.holes)
    plate->FurarSecao(h.point, AcGeVector2d(3 * t, 0), h.diameter, 0, 0, 0, 0, 0);
}

// The plate goes into the drawing before it is drilled. If the drawing refuses it, it is still
// owned here, so it is deleted and the holes are skipped.
void drawPlate(const TalaPlateDrawing& d, KvObject::KvVistas view, const TalaDetailLayout& l,
               double t, bool fabFirst) {
  AcGePoint3d start = d.origin;
  auto* plate = new KvChapa(start, view, l.sizes.W, t, d.length, 0.0, 0.0);
  if (append(plate) == 0) {
    delete plate;
    return;
  }
  // The flag only decides which layer the plate is on while it is being drilled; both plates end
  // on VISTA-CHAPA.
  if (fabFirst) {
    wchar_t fab[32] = L"FAB-CHAPA";
    plate->setLayer(KvLayerToUsr(fab));
  }
  drillAndPut(plate, d, t);
  wchar_t layer[32] = L"VISTA-CHAPA";
  plate->setLayer(KvLayerToUsr(layer));
  plate->close();
}

void drawMarks(const TalaPlateDrawing& d, const ACHAR* style, double s, double t,
               const std::wstring& blockFolder) {
  Espessura label(d.label);
  // SetScale follows SetDimStyle because SetDimStyle also writes the label's scale from the style
  // it finds. In the reverse order the scale passed in could be lost.
  label.SetDimStyle(style);
  label.SetScale(s);
  label.SetValue(t);
  label.Draw();
  for (const TalaAxis& a : d.axes) {
    auto* line = new AcDbLine(a.from, a.to);
    wchar_t eixo[32] = L"EIXO";
    line->setLayer(KvLayerToUsr(eixo));
    if (append(line) == 0)
      delete line;
    else
      line->close();
  }
  for (const TalaMarker& m : d.markers) {
    IndicatorLeaderData data;
    data.P0 = m.P0;
    if (m.joined) data.P1 = m.P1;
    data.number = m.diameter;
    // The pointer stays valid through the call because the caller's string outlives this function.
    data.blockFolder = blockFolder.c_str();
    data.dimStyle = style;
    InsertIndicatorLeader(data);
  }
  // The detail's dimensions take the drawing's current style.
  DrawDimRows(d.dims, AcDbObjectId::kNull);
}

}  // namespace

// Pure geometry: it fills holes, axes, markers, label points and dimension rows, and touches no
// drawing. The worked numbers below take ab = 40, af = 70, R = 2 and N = 3 for both groups, with
// f1 = f2 = 10, so that W = 220, Lc = 160 and Ls = 310.
TalaDetailLayout LayoutTalaDetail(const AcGePoint3d& P, const TalaParameters& p, double f1,
                                  double f2, double s) {
  TalaDetailLayout l;
  l.s = s;
  l.sizes = TalaSizesOf(p, f1, f2);
  const double W = l.sizes.W, Lc = l.sizes.Lc, Ls = l.sizes.Ls;
  const double e1 = l.sizes.e1, e2 = l.sizes.e2;
  const AcGePoint3d O = P + AcGeVector3d(2500, 0, 0);
  // The splice plate starts 40 scaled units beyond the column plate's end, which leaves room for
  // the dimensions that stand up to 12 units off either plate.
  const AcGePoint3d O2(O.x + Lc + 40 * s, O.y, P.z);
  l.title.set(O.x + (31 * s + Ls + Lc) / 2, O.y + 28 * s + W, P.z);

  // The column plate, drawn along +X from O.
  TalaPlateDrawing& c = l.columnPlate;
  c.origin = O;
  c.length = Lc;
  // At most two lines are laid out, whatever R2 holds. The hole's third coordinate runs along the
  // plate: with the numbers above the lines stand at 120 and 50.
  for (int line = 0; line < std::min(p.R2, 2); ++line)
    for (int i = 0; i < p.N2; ++i)
      c.holes.push_back(
          {AcGePoint3d(O.x - p.t, O.y + e2 + i * p.af2, Lc - p.ab2 - line * p.af2), p.D2});
  c.label.set(O.x + f1 + p.ab2 / 2, O.y + W, P.z);
  // The flat view shows the plate's length along X, so the hole at length 120 has its axis at O.x
  // + 120. Axes and dimensions use this x, while the holes use the length coordinate.
  const double x1 = O.x + Lc - p.ab2;
  // The level of the topmost bolt. With one bolt per line it equals the first bolt's level.
  const double last2 = O.y + e2 + (p.N2 - 1) * p.af2;
  // The top at 9 scaled units above the plate puts the marker's shoulder 8 units above its edge.
  groupMarks(c, p.R2, x1, -p.af2, O.y + e2, O.y + W + 9 * s, 0.0, s, false, p.D2);
  const AcGePoint3d cEnd(O.x + Lc, O.y, O.z), cTop(O.x + Lc, O.y + W, O.z);
  const AcGePoint3d hole1(x1, O.y + e2, O.z);
  // Overall dimensions stand 12 scaled units off the plate and the chained ones 7, so the two rows
  // do not overlap.
  vertical(c.dims, cEnd, cTop, O.x + Lc + 12 * s);
  horizontal(c.dims, O, cEnd, O.y - 12 * s);
  vertical(c.dims, cEnd, hole1, O.x + Lc + 7 * s);
  vertical(c.dims, cTop, AcGePoint3d(x1, last2, O.z), O.x + Lc + 7 * s);
  horizontal(c.dims, cEnd, hole1, O.y - 7 * s);
  // The chain runs from the plate's end to hole 1, to hole 2 and on to O. With the numbers above
  // it reads 40 + 70 + 50 = 160, which is Lc.
  if (p.R2 > 1) {
    const AcGePoint3d hole2(x1 - p.af2, O.y + e2, O.z);
    horizontal(c.dims, hole1, hole2, O.y - 7 * s);
    horizontal(c.dims, O, hole2, O.y - 7 * s);
  } else {
    horizontal(c.dims, hole1, O, O.y - 7 * s);
  }
  // Starting at 1 gives one dimension per pitch, N2 - 1 in all, and none for a single bolt.
  for (int i = 1; i < p.N2; ++i)
    vertical(c.dims, AcGePoint3d(x1, O.y + e2 + (i - 1) * p.af2, O.z),
             AcGePoint3d(x1, O.y + e2 + i * p.af2, O.z), O.x + Lc + 7 * s);

  // The splice plate, seen mirrored: group 2 near O2, group 1 at the far end.
  TalaPlateDrawing& sp = l.splicePlate;
  sp.origin = O2;
  sp.length = Ls;
  // These lengths are 270 and 200, yet the axes below stand at 40 and 110. The view from the left
  // reverses the length, so a hole at 270 of 310 appears 40 from O2.
  for (int line = 0; line < std::min(p.R2, 2); ++line)
    for (int i = 0; i < p.N2; ++i)
      sp.holes.push_back(
          {AcGePoint3d(O2.x - p.t, O.y + e2 + i * p.af2, P.z + Ls - p.ab2 - line * p.af2), p.D2});
  // A welded beam has no group 1, so its holes, marks and dimensions are all left out under this
  // same test.
  if (p.solda == 0)
    for (int line = 0; line < std::min(p.R1, 2); ++line)
      for (int i = 0; i < p.N1; ++i)
        sp.holes.push_back(
            {AcGePoint3d(O2.x - p.t, O.y + e1 + i * p.af1, P.z + p.ab1 + line * p.af1), p.D1});
  sp.label.set(O2.x + p.ab2 / 2, O.y + W, P.z);
  // The mirrored positions: group 2 is measured from O2 and group 1 back from the far end. Its
  // holes at lengths 40 and 110 appear at 270 and 200.
  const double x2 = O2.x + p.ab2, x3 = O2.x + Ls - p.ab1;
  // Group 2's marker is raised to 16 units against group 1's 9, so the shoulders of the two
  // markers on this plate stand at different heights.
  groupMarks(sp, p.R2, x2, p.af2, O.y + e2, O.y + W + 16 * s, P.z, s, true, p.D2);
  if (p.solda == 0)
    groupMarks(sp, p.R1, x3, -p.af1, O.y + e1, O.y + W + 9 * s, P.z, s, false, p.D1);
  const AcGePoint3d sEnd(O2.x + Ls, O.y, O2.z), sTop(O2.x + Ls, O.y + W, O2.z);
  const AcGePoint3d g2(x2, O.y + e2, O2.z);
  vertical(sp.dims, sEnd, sTop, O2.x + Ls + 12 * s);
  horizontal(sp.dims, O2, sEnd, O.y - 12 * s);
  vertical(sp.dims, O2, g2, O2.x - 7 * s);
  vertical(sp.dims, AcGePoint3d(O2.x, O.y + W, O2.z), AcGePoint3d(x2, last2, O2.z), O2.x - 7 * s);
  horizontal(sp.dims, O2, g2, O.y - 7 * s);
  if (p.solda == 0) {
    const AcGePoint3d g1(x3, O.y + e1, O2.z);
    vertical(sp.dims, sEnd, g1, O2.x + Ls + 7 * s);
    vertical(sp.dims, sTop, AcGePoint3d(x3, O.y + e1 + (p.N1 - 1) * p.af1, O2.z),
             O2.x + Ls + 7 * s);
    for (int i = 1; i < p.N1; ++i)
      vertical(sp.dims, AcGePoint3d(x3, O.y + e1 + (i - 1) * p.af1, O2.z),
               AcGePoint3d(x3, O.y + e1 + i * p.af1, O2.z), O2.x + Ls + 7 * s);
    horizontal(sp.dims, sEnd, g1, O.y - 7 * s);
    if (p.R1 > 1) horizontal(sp.dims, g1, AcGePoint3d(x3 - p.af1, O.y + e1, O2.z), O.y - 7 * s);
  }
  // From O2 the chain reads 40, 70 and then 200 to the far end, 310 in all.
  if (p.R2 > 1) {
    const AcGePoint3d g2b(x2 + p.af2, O.y + e2, O2.z);
    horizontal(sp.dims, g2, g2b, O.y - 7 * s);
    horizontal(sp.dims, g2b, sEnd, O.y - 7 * s);
  } else {
    horizontal(sp.dims, g2, sEnd, O.y - 7 * s);
  }
  for (int i = 1; i < p.N2; ++i)
    vertical(sp.dims, AcGePoint3d(x2, O.y + e2 + (i - 1) * p.af2, O2.z),
             AcGePoint3d(x2, O.y + e2 + i * p.af2, O2.z), O2.x - 7 * s);
  return l;
}

void DrawTalaDetail(AcGePoint3d P, MemberSectionData& beam, MemberSectionData& column,
                    AcDbObjectId columnPlate, AcDbObjectId splicePlate) {
  // The style always resolves (the named one, "ISO-25", or the drawing's own settings), so a
  // drawing without either style still gets its detail.
  ACHAR style[kConnDimStyleNameSize] = L"";
  ReadTalaDimStyle(style, kConnDimStyleNameSize);
  KvConnDimStyle found;
  // The scale comes from the style just looked up, and the same value feeds the layout and the
  // labels, so offsets and text sizes agree.
  KvConnLookupDimStyle(style, found);
  const double s = kvAdjustDimScale(found.dimscale);
  const TalaCfg cfg = ReadTalaCfg();
  // The shared parameters as ValidateTalaDialog left them: D1 and D2 are hole diameters with the
  // clearance already added, so the markers show those and not the bolt diameters.
  const TalaParameters& p = TalaParams();
  const TalaDetailLayout l = LayoutTalaDetail(P, p, cfg.f1, cfg.f2, s);

  SetPluginDimStyleReader(&ReadTalaDimStyle);
  AddMTextLabel(l.title, L"DETALHE CHAPAS");
  // The variable may be unset, and a std::wstring must not be built from a null pointer, so the
  // root falls back to empty.
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  const std::wstring blockFolder = std::wstring(root != nullptr ? root : L"") + L"\\Basecol\\";
  drawPlate(l.columnPlate, KvObject::Direita, l, p.t, true);
  drawMarks(l.columnPlate, style, s, p.t, blockFolder);
  drawPlate(l.splicePlate, KvObject::Esquerda, l, p.t, false);
  drawMarks(l.splicePlate, style, s, p.t, blockFolder);

  DrawTalaAssemblyViews(P, beam, column, columnPlate, splicePlate);
}
