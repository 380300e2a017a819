#include "DimensionLayout.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

#include "DimensionArrows.h"
#include "EntityCommon.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"

namespace kvdb {

namespace {

// The values the layout reads, scaled by DIMSCALE (0 counts as 1) where they are lengths.
struct Values {
  double scale = 1, arrow = 0, offset = 0, overshoot = 0, gap = 0, tick = 0, lineExtension = 0;
  double textHeight = 0, verticalPosition = 0;
  int tad = 1, just = 0, atfit = 3, tmove = 0;
  bool tih = false, toh = false, tix = false, soxd = false, tofl = true;
  bool se1 = false, se2 = false, sd1 = false, sd2 = false;
  AcDbObjectId block1, block2, textStyle;
  AcCmColor lineColor, extensionColor, textColor;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByBlock, extensionWeight = AcDb::kLnWtByBlock;
};

Values valuesOf(const AcDbDimStyleTableRecord& s) {
  Values v;
  v.scale = s.dimscale() > 0 ? s.dimscale() : 1.0;
  v.arrow = std::max(0.0, s.dimasz() * v.scale);
  v.offset = s.dimexo() * v.scale;
  v.overshoot = s.dimexe() * v.scale;
  // A negative gap asks for a frame around the text; its distance is the same.
  v.gap = std::fabs(s.dimgap()) * v.scale;
  v.tick = std::max(0.0, s.dimtsz() * v.scale);
  v.lineExtension = s.dimdle() * v.scale;
  v.textStyle = s.dimtxsty();
  // A style of fixed height gives the text its height instead of DIMTXT.
  double height = s.dimtxt();
  if (const auto* style = AcDbTextStyleTableRecord::cast(peek(v.textStyle));
      style && style->textSize() > 0)
    height = style->textSize();
  v.textHeight = height * v.scale;
  v.verticalPosition = s.dimtvp();
  v.tad = std::clamp(s.dimtad(), 0, 4);
  v.just = std::clamp(s.dimjust(), 0, 4);
  v.atfit = std::clamp(s.dimatfit(), 0, 3);
  v.tmove = std::clamp(s.dimtmove(), 0, 2);
  v.tih = s.dimtih();
  v.toh = s.dimtoh();
  v.tix = s.dimtix();
  v.soxd = s.dimsoxd();
  v.tofl = s.dimtofl();
  v.se1 = s.dimse1();
  v.se2 = s.dimse2();
  v.sd1 = s.dimsd1();
  v.sd2 = s.dimsd2();
  v.block1 = s.dimsah() ? s.dimblk1() : s.dimblk();
  v.block2 = s.dimsah() ? s.dimblk2() : s.dimblk();
  v.lineColor = s.dimclrd();
  v.extensionColor = s.dimclre();
  v.textColor = s.dimclrt();
  v.lineWeight = s.dimlwd();
  v.extensionWeight = s.dimlwe();
  return v;
}

// Arrowheads drawn about their tip (strokes, small dots, none): the dimension line runs on
// through them by DIMDLE, as it does through ticks, and gets no tail outside.
bool centredOnTip(AcDbObjectId block) {
  std::wstring name = arrowName(block).kwszPtr();
  if (!name.empty() && name[0] == L'_') name.erase(0, 1);
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  for (const wchar_t* kind : {L"ARCHTICK", L"OBLIQUE", L"DOTSMALL", L"SMALL", L"INTEGRAL", L"NONE"})
    if (name == kind) return true;
  return false;
}

// The direction a text along v reads in: v, or its reverse where v would read from above or
// from the left.
AcGeVector3d readable(const AcGeVector3d& v, const AcGeVector3d& normal) {
  const double angle = normalizedAngle(ecsX(normal).angleTo(v, normal));
  return angle > M_PI / 2 + 1e-9 && angle <= 3 * M_PI / 2 + 1e-9 ? -v : v;
}

AcGeVector3d inPlane(const AcGeVector3d& v, const AcGeVector3d& normal,
                     const AcGeVector3d& fallback) {
  const AcGeVector3d flat = v - normal * v.dotProduct(normal);
  return flat.length() > 1e-12 ? flat.normal() : fallback;
}

// The text: its size as the host draws it, and the box it takes where placed.
struct TextBox {
  double width = 0, height = 0;  // in its own frame
  AcGePoint3d centre;
  AcGeVector3d x, y;  // reading direction and up
};

// Half the extent of a w x h text reading along td, along and across a line of direction
// along (in the plane of normal).
void halfExtents(double w, double h, const AcGeVector3d& td, const AcGeVector3d& along,
                 const AcGeVector3d& normal, double& halfAlong, double& halfAcross) {
  const double c = std::fabs(td.dotProduct(along)),
               s = std::fabs(td.dotProduct(normal.crossProduct(along)));
  halfAlong = (w * c + h * s) / 2;
  halfAcross = (w * s + h * c) / 2;
}

// The part of segment a-b inside the box grown by grow (strictly: a line along its edge stays
// whole), as parameters t0 < t1 of the segment.
bool insideBox(const AcGePoint3d& a, const AcGePoint3d& b, const TextBox& box, double grow,
               double& t0, double& t1) {
  const AcGeVector3d d = b - a, r = a - box.centre;
  t0 = 0;
  t1 = 1;
  const double limits[2] = {box.width / 2 + grow, box.height / 2 + grow};
  const AcGeVector3d axes[2] = {box.x, box.y};
  for (int i = 0; i < 2; ++i) {
    const double p = d.dotProduct(axes[i]), q = r.dotProduct(axes[i]);
    const double limit = limits[i] * (1 - 1e-9) - 1e-12;
    if (std::fabs(p) < 1e-15) {
      if (std::fabs(q) >= limit) return false;
      continue;
    }
    double lo = (-limit - q) / p, hi = (limit - q) / p;
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 >= t1) return false;
  }
  return t1 - t0 > 1e-12;
}

class Builder {
 public:
  Builder(DimensionLayout& out, const AcGeVector3d& normal) : m_out(out), m_normal(normal) {}

  void line(const AcGePoint3d& a, const AcGePoint3d& b, const AcCmColor& color,
            AcDb::LineWeight weight, const TextBox* cut = nullptr, double gap = 0) {
    double t0 = 0, t1 = 0;
    if (cut && insideBox(a, b, *cut, gap, t0, t1)) {
      line(a, a + (b - a) * t0, color, weight);
      line(a + (b - a) * t1, b, color, weight);
      return;
    }
    if (a.distanceTo(b) <= 1e-9 * std::max(1.0, a.asVector().length())) return;
    auto entity = std::make_unique<AcDbLine>(a, b);
    entity->setNormal(m_normal);
    entity->setColor(color);
    entity->setLineWeight(weight);
    m_out.parts.push_back(std::move(entity));
  }

  // Arrowheads and ticks through the arrow interface, in the dimension line's weight.
  void arrow(AcDbObjectId block, const AcGePoint3d& tip, const AcGeVector3d& direction, double size,
             const AcCmColor& color, AcDb::LineWeight weight) {
    const size_t before = m_out.parts.size();
    appendArrowhead(m_out.parts, block, tip, direction, m_normal, size, color);
    weigh(before, weight);
  }
  void tick(const AcGePoint3d& at, const AcGeVector3d& direction, double size,
            const AcCmColor& color, AcDb::LineWeight weight) {
    const size_t before = m_out.parts.size();
    appendTick(m_out.parts, at, direction, m_normal, size, color);
    weigh(before, weight);
  }

  void text(const AcString& contents, const TextBox& box, double height, const Values& v) {
    auto mtext = std::make_unique<AcDbMText>();
    mtext->setNormal(m_normal);
    mtext->setTextHeight(height);
    mtext->setContents(contents.kwszPtr());
    mtext->setColor(v.textColor);
    if (!v.textStyle.isNull()) mtext->setTextStyle(v.textStyle);
    mtext->setAttachment(AcDbMText::kMiddleCenter);
    mtext->setLocation(box.centre);
    mtext->setDirection(box.x);
    m_out.parts.push_back(std::move(mtext));
    m_out.hasText = true;
    m_out.textPosition = box.centre;
  }

 private:
  void weigh(size_t from, AcDb::LineWeight weight) {
    for (size_t i = from; i < m_out.parts.size(); ++i) m_out.parts[i]->setLineWeight(weight);
  }
  DimensionLayout& m_out;
  AcGeVector3d m_normal;
};

// The size of the text as the host's MText draws it.
void measure(const AcString& text, double height, double& width, double& textHeight) {
  AcDbMText probe;
  probe.setTextHeight(height > 0 ? height : 1.0);
  probe.setContents(text.kwszPtr());
  width = probe.actualWidth();
  textHeight = probe.actualHeight();
}

void layOutLinear(const DimensionGeometry& g, const Values& v, DimensionLayout& out) {
  const AcGeVector3d n = g.normal;
  const AcGeVector3d dir = inPlane(g.direction, n, ecsX(n));
  const AcGeVector3d perp = n.crossProduct(dir);
  // The extension lines: square to the dimension line, or at the oblique angle from it.
  AcGeVector3d ext = perp;
  if (std::fabs(std::sin(g.oblique)) > 1e-9) ext = AcGeVector3d(dir).rotateBy(g.oblique, n);
  AcGePoint3d linePoint = g.dimLine;
  auto flat = [&](const AcGePoint3d& p) { return p - n * (p - linePoint).dotProduct(n); };
  const AcGePoint3d o1 = flat(g.xLine1), o2 = flat(g.xLine2);
  // Where the extension line from origin meets the dimension line.
  auto meet = [&](const AcGePoint3d& origin) {
    return origin + ext * ((linePoint - origin).dotProduct(perp) / ext.dotProduct(perp));
  };
  AcGePoint3d a1 = meet(o1), a2 = meet(o2);
  const double length = a1.distanceTo(a2);
  const double eps = 1e-9 * std::max(1.0, length);
  const AcGeVector3d along = length > 1e-12 ? (a2 - a1) / length : dir;
  // The text reads along the line from below or from the right; up is its side "above".
  const AcGeVector3d textDir = readable(along, n);
  const AcGeVector3d up = n.crossProduct(textDir);

  // DIMTAD 2 puts the text on the side away from the defining points.
  double originSide = (o1 - a1).dotProduct(up);
  if (std::fabs(originSide) <= eps) originSide = (o2 - a2).dotProduct(up);
  const double side = v.tad == 4 ? -1.0 : (v.tad == 2 && originSide > eps ? -1.0 : 1.0);

  const bool hasText = !g.text.isEmpty();
  double w = 0, h = 0;
  if (hasText) measure(g.text, v.textHeight, w, h);
  const bool overExtension = v.just == 3 || v.just == 4;
  const AcGePoint3d& overEnd = v.just == 3 ? a1 : a2;
  const AcGePoint3d& overOrigin = v.just == 3 ? o1 : o2;
  const AcGeVector3d overDir = inPlane(overEnd - overOrigin, n, ext);
  auto textDirFor = [&](bool inside) {
    if (g.textRotation != 0.0) return AcGeVector3d(ecsX(n)).rotateBy(g.textRotation, n);
    if (overExtension) return readable(overDir, n);
    if (inside ? v.tih : v.toh) return ecsX(n);
    return textDir;
  };
  // The text's distance from the line: its middle at DIMTVP text heights when centred,
  // else clear of the line by DIMGAP on its side.
  auto lineOffset = [&](double halfAcross) {
    return v.tad == 0 ? v.verticalPosition * v.textHeight : side * (halfAcross + v.gap);
  };

  // What fits between the extension lines. Text over the line needs the arrowheads and a
  // DIMGAP margin on each side; text in a broken line also the line's ends of DIMGAP.
  const bool ticks = v.tick > 0;
  const double arrowSpace = ticks ? v.tick : v.arrow;
  const bool noArrows = !ticks && v.arrow <= 0;
  const bool inline_ = hasText && !overExtension;
  const bool breaks = v.tad == 0 && std::fabs(v.verticalPosition) < 0.7;
  double inAlong = 0, inAcross = 0;
  halfExtents(w, h, textDirFor(true), along, n, inAlong, inAcross);
  const double textSpace = inline_ ? 2 * inAlong + (breaks ? 4 : 2) * v.gap : 0;
  const bool arrowsFit = noArrows || length + eps >= 2 * arrowSpace + v.gap;
  const bool textFits = !inline_ || length + eps >= textSpace;
  const bool bothFit = inline_ ? length + eps >= textSpace + 2 * arrowSpace : arrowsFit;

  bool textInside = true, arrowsInside = true;
  if (!bothFit) {
    if (v.tix) {
      arrowsInside = false;
    } else {
      switch (v.atfit) {
        case 0:  // both out
          textInside = arrowsInside = false;
          break;
        case 1:  // the arrowheads first, then the text
          arrowsInside = false;
          textInside = textFits;
          break;
        case 2:  // the text first, then the arrowheads
          textInside = false;
          arrowsInside = arrowsFit;
          break;
        default:  // whichever fits
          if (textFits)
            arrowsInside = false;
          else if (arrowsFit)
            textInside = false;
          else
            textInside = arrowsInside = false;
          break;
      }
    }
  }

  // A text the user placed: under DIMTMOVE 0 the dimension line comes to it; else it stays,
  // and the text is inside only while it sits on the line between the extension lines.
  bool leader = false, lineMoved = false;
  AcGePoint3d userAt;
  if (g.userTextPosition && inline_) {
    userAt = flat(g.textPosition);
    double t = (userAt - a1).dotProduct(along);
    bool inside = t >= -eps && t <= length + eps;
    double halfAlong = 0, halfAcross = 0;
    halfExtents(w, h, textDirFor(inside), along, n, halfAlong, halfAcross);
    if (v.tmove == 0) {
      linePoint = userAt - up * lineOffset(halfAcross);
      lineMoved = true;
      a1 = meet(o1);
      a2 = meet(o2);
    } else {
      const bool away = std::fabs((userAt - a1).dotProduct(up)) > halfAcross + v.gap + eps;
      inside = inside && !away;
      leader = v.tmove == 1 && away;
    }
    textInside = inside;
    arrowsInside = inside ? bothFit : arrowsFit;
  } else if (g.userTextPosition && hasText) {
    userAt = flat(g.textPosition);
  }
  if (ticks || noArrows) arrowsInside = true;  // ticks stay on the extension lines
  // With the text kept inside, DIMSOXD drops the arrowheads that would go outside.
  const bool suppressed = !arrowsInside && v.tix && v.soxd;
  const bool arrows = !ticks && !noArrows && !suppressed;
  const AcGePoint3d middle = a1 + along * (length / 2);

  // The text's place.
  TextBox box;
  bool beside = false;
  double besideFar = 0;  // along the line from the end it is beside
  double outward = v.just == 1 ? -1.0 : 1.0;
  if (hasText) {
    const bool outside = inline_ && !textInside;
    box.x = textDirFor(!outside);
    box.y = n.crossProduct(box.x);
    box.width = w;
    box.height = h;
    if (g.userTextPosition) {
      box.centre = userAt;
      // Moved past an extension line under DIMTMOVE 0, the line runs on under it.
      const double t = (userAt - a1).dotProduct(along);
      if (outside && v.tmove == 0 && (t < 0 || t > length)) {
        double halfAlong = 0, halfAcross = 0;
        halfExtents(w, h, box.x, along, n, halfAlong, halfAcross);
        outward = t > length ? 1.0 : -1.0;
        beside = true;
        besideFar = (t > length ? t - length : -t) + halfAlong;
      }
    } else if (overExtension) {
      // Over the extension line, reading along it, above it.
      double halfAlong = 0, halfAcross = 0;
      halfExtents(w, h, box.x, overDir, n, halfAlong, halfAcross);
      const AcGeVector3d above = n.crossProduct(readable(overDir, n));
      box.centre = overEnd + above * (v.gap + halfAcross) + overDir * (v.overshoot + halfAlong);
    } else if (!outside) {
      double t = length / 2;
      const bool besideLine = v.just == 1 || v.just == 2;
      if (besideLine && textFits) {
        const double from = arrowSpace + v.gap + inAlong;
        t = v.just == 1 ? from : length - from;
      }
      box.centre = a1 + along * t + up * lineOffset(inAcross);
    } else {
      double halfAlong = 0, halfAcross = 0;
      halfExtents(w, h, box.x, along, n, halfAlong, halfAcross);
      const AcGeVector3d go = along * outward;
      if (v.tmove == 0) {
        // Beside the dimension line past the second (DIMJUST 1: the first) extension line, past
        // the arrowhead when that is outside; the line runs on under it.
        const AcGePoint3d& end = outward > 0 ? a2 : a1;
        const double from = v.gap + (arrows && !arrowsInside ? v.arrow : 0.0);
        box.centre = end + go * (from + halfAlong) + up * lineOffset(halfAcross);
        beside = true;
        besideFar = from + 2 * halfAlong;
      } else if (v.tmove == 2) {
        // Over the dimension line, clear of the extension lines' ends.
        box.centre = middle + up * (v.overshoot + v.gap + halfAcross);
      } else {
        // Over the line and aside, with a leader from the line's middle.
        const double rise = (v.arrow > 0 ? v.arrow : v.textHeight) + v.gap;
        const AcGePoint3d knee = middle + go * rise + up * rise;
        box.centre = knee + go * (v.gap + halfAlong) + up * (v.gap + halfAcross);
        leader = true;
      }
    }
  }
  const TextBox* cut = hasText && !(v.tad == 0 && !breaks) ? &box : nullptr;

  Builder b(out, n);
  // Extension lines, from DIMEXO off the origins to DIMEXE past the dimension line (and on
  // along a text over them).
  auto extension = [&](const AcGePoint3d& origin, const AcGePoint3d& end, bool carries) {
    const AcGeVector3d e = inPlane(end - origin, n, ext);
    const double further = carries && hasText ? w : 0.0;
    b.line(origin + e * v.offset, end + e * (v.overshoot + further), v.extensionColor,
           v.extensionWeight);
  };
  if (!v.se1) extension(o1, a1, v.just == 3);
  if (!v.se2) extension(o2, a2, v.just == 4);

  // The dimension line, each half from its end: inside the extension lines while the
  // arrowheads are (or DIMTOFL asks), to where the arrowhead lets it show, through ticks by
  // DIMDLE; outside, tails behind the arrowheads and the line under a text beside it.
  const AcGeVector3d outDir[2] = {-along, along};
  const AcGePoint3d ends[2] = {a1, a2};
  const AcDbObjectId blocks[2] = {v.block1, v.block2};
  const bool suppressHalf[2] = {v.sd1, v.sd2};
  AcGePoint3d from[2];
  bool centred[2];
  for (int k = 0; k < 2; ++k) {
    centred[k] = ticks || (arrows && centredOnTip(blocks[k]));
    from[k] = ends[k];
    if (centred[k])
      from[k] = ends[k] + outDir[k] * v.lineExtension;
    else if (arrows && arrowsInside)
      from[k] = arrowLineEnd(blocks[k], ends[k], outDir[k], v.arrow);
  }
  if ((arrowsInside || v.tofl) && !(v.sd1 && v.sd2))
    b.line(v.sd1 ? middle : from[0], v.sd2 ? middle : from[1], v.lineColor, v.lineWeight, cut,
           v.gap);
  for (int k = 0; k < 2; ++k) {
    if (suppressHalf[k]) continue;
    double reach = 0;
    AcGePoint3d start = ends[k];
    if (arrows && !arrowsInside && !centred[k]) {
      reach = 2 * v.arrow;
      start = arrowLineEnd(blocks[k], ends[k], -outDir[k], v.arrow);
    }
    const bool besideHere = beside && (k == 1) == (outward > 0);
    if (besideHere && besideFar > reach) {
      reach = besideFar;
      if (arrowsInside && centred[k]) start = from[k];
    }
    if (reach > 0)
      b.line(start, ends[k] + outDir[k] * reach, v.lineColor, v.lineWeight, cut, v.gap);
  }
  for (int k = 0; k < 2; ++k) {
    if (suppressHalf[k]) continue;
    if (ticks)
      b.tick(ends[k], along, v.tick, v.lineColor, v.lineWeight);
    else if (arrows)
      b.arrow(blocks[k], ends[k], arrowsInside ? outDir[k] : -outDir[k], v.arrow, v.lineColor,
              v.lineWeight);
  }

  // The leader goes to the text's near corner on the side facing the line, then under it.
  if (leader && hasText) {
    const double towards = (box.centre - middle).dotProduct(box.y) >= 0 ? -1.0 : 1.0;
    const AcGePoint3d foot = box.centre + box.y * (towards * (h / 2 + v.gap));
    AcGePoint3d nearCorner = foot - box.x * (w / 2 + v.gap),
                farCorner = foot + box.x * (w / 2 + v.gap);
    if (nearCorner.distanceTo(middle) > farCorner.distanceTo(middle))
      std::swap(nearCorner, farCorner);
    b.line(middle, nearCorner, v.lineColor, v.lineWeight);
    b.line(nearCorner, farCorner, v.lineColor, v.lineWeight);
  }
  if (hasText) b.text(g.text, box, v.textHeight, v);
  out.dimLinePoint = a2;
  out.lineMoved = lineMoved;
}

// An ordinate: a leader square to the measured axis from DIMEXO off the feature to its end,
// jogged where the end is off the feature's line, and the text past the end by DIMGAP.
void layOutOrdinate(const DimensionGeometry& g, const Values& v, DimensionLayout& out) {
  const AcGeVector3d n = g.normal;
  const AcGeVector3d axis = g.xAxis ? ecsX(n) : ecsY(n), across = g.xAxis ? ecsY(n) : ecsX(n);
  const AcGePoint3d feature = g.feature;
  const AcGePoint3d end = g.leaderEnd - n * (g.leaderEnd - feature).dotProduct(n);
  const AcGeVector3d d = end - feature;
  const AcGeVector3d lead = d.dotProduct(across) < 0 ? -across : across;
  const double reach = d.dotProduct(lead), aside = d.dotProduct(axis);
  Builder b(out, n);
  const AcGePoint3d start = feature + lead * std::min(v.offset, std::max(reach, 0.0));
  if (std::fabs(aside) <= 1e-9 * std::max(1.0, reach)) {
    b.line(start, end, v.extensionColor, v.extensionWeight);
  } else {
    const double free = std::max(reach - v.offset, 0.0);
    const AcGePoint3d bend1 = start + lead * (free / 3),
                      bend2 = start + lead * (2 * free / 3) + axis * aside;
    b.line(start, bend1, v.extensionColor, v.extensionWeight);
    b.line(bend1, bend2, v.extensionColor, v.extensionWeight);
    b.line(bend2, end, v.extensionColor, v.extensionWeight);
  }
  if (g.text.isEmpty()) return;
  TextBox box;
  measure(g.text, v.textHeight, box.width, box.height);
  box.x =
      g.textRotation != 0.0 ? AcGeVector3d(ecsX(n)).rotateBy(g.textRotation, n) : readable(lead, n);
  box.y = n.crossProduct(box.x);
  double halfAlong = 0, halfAcross = 0;
  halfExtents(box.width, box.height, box.x, lead, n, halfAlong, halfAcross);
  box.centre = g.userTextPosition ? g.textPosition : end + lead * (v.gap + halfAlong);
  b.text(g.text, box, v.textHeight, v);
}

}  // namespace

void layOutDimension(const DimensionGeometry& geometry, const AcDbDimStyleTableRecord& values,
                     DimensionLayout& layout) {
  const Values v = valuesOf(values);
  if (geometry.kind == DimensionGeometry::Kind::kOrdinate)
    layOutOrdinate(geometry, v, layout);
  else
    layOutLinear(geometry, v, layout);
}

}  // namespace kvdb
