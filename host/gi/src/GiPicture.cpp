// Pictures of recorded primitives with cairo. Lines are drawn without antialiasing, one
// pixel wide, so that every pixel of a line has the line's colour; texts are drawn glyph by
// glyph at the places the host's font table gives, each glyph stretched to its advance.
#include "gi/GiPicture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "gi/GiGeometry.h"
#include "gi/GiHighlight.h"
#include "gi/TextMetrics.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvgi {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Cap height of the picture font as a fraction of its size.
constexpr double kFontCapRatio = 0.729;
constexpr const char* kFontFamily = "DejaVu Sans";

// A parallel projection: world points along the view's right and up axes, about the centre
// (in view coordinates), scale pixels a drawing unit. The plan view skips the products.
struct View {
  double cx = 0, cy = 0, scale = 1, w = 0, h = 0;
  AcGeVector3d right{1, 0, 0}, up{0, 1, 0}, toViewer{0, 0, 1};
  bool plan = true;
  double across(const AcGePoint3d& p) const {
    return plan ? p.x : p.x * right.x + p.y * right.y + p.z * right.z;
  }
  double along(const AcGePoint3d& p) const {
    return plan ? p.y : p.x * up.x + p.y * up.y + p.z * up.z;
  }
  // The centre lands in the middle of the picture: with w 200, cx 50 and scale 2, an x of 60 gives
  // 100 + 20 = 120. y is subtracted because device y runs down.
  double x(const AcGePoint3d& p) const { return w / 2 + (across(p) - cx) * scale; }
  double y(const AcGePoint3d& p) const { return h / 2 - (along(p) - cy) * scale; }
};

// Marker 0 stands for the whole owner. The process-wide held list is asked only when the options
// want it.
bool highlightedPrim(const Primitive& p, const PictureOptions& o) {
  for (const auto& [owner, marker] : o.highlighted)
    if (owner == p.owner && (marker == 0 || marker == p.marker)) return true;
  return o.showHeldHighlights && isHighlightHeld(p.owner, p.marker);
}

// Writes up to four bytes and a closing zero. Values above 0x10FFFF become U+FFFD. The degree sign
// U+00B0 takes the second branch: C0 | 2 and 80 | 30 give C2 B0.
void utf8(wchar_t c, char out[8]) {
  const unsigned u = static_cast<unsigned>(c) > 0x10FFFF ? 0xFFFD : static_cast<unsigned>(c);
  int n = 0;
  if (u < 0x80)
    out[n++] = static_cast<char>(u);
  else if (u < 0x800) {
    out[n++] = static_cast<char>(0xC0 | (u >> 6));
    out[n++] = static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out[n++] = static_cast<char>(0xE0 | (u >> 12));
    out[n++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[n++] = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out[n++] = static_cast<char>(0xF0 | (u >> 18));
    out[n++] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out[n++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[n++] = static_cast<char>(0x80 | (u & 0x3F));
  }
  out[n] = 0;
}

// What a picture needs of a layer, asked of the resolver once per layer.
struct LayerLook {
  bool visible = true;
  bool frozen = false;
  Rgb color;  // what a by-layer colour shows as
};

// Hashes a pair of ids by their stubs.
struct IdPairHash {
  size_t operator()(const std::pair<const void*, const void*>& k) const {
    const std::hash<const void*> h;
    return h(k.first) * 31 + h(k.second);
  }
};

// Paints primitives in order. The cairo state a primitive sets (colour, width, dashes) is
// kept for the next rather than saved and restored around each: only clipped primitives
// save it, to undo their clip.
class Painter {
 public:
  // Keeps references to the view, the options and the resolver, which must outlive the painter.
  // The linetype scale is read once here.
  Painter(cairo_t* cr, const View& v, const PictureOptions& o, const Resolver& r)
      : cr_(cr), v_(v), o_(o), r_(r), ltscale_(r.linetypeScale()) {}

  // Must run before paint(): it fills the background, and its settings are the ones a fresh State
  // describes. From then on state_ mirrors the context, and a setting is sent to cairo only when
  // it differs.
  void begin() {
    const double bg = o_.blackBackground ? 0.0 : 1.0;
    cairo_set_source_rgb(cr_, bg, bg, bg);
    cairo_paint(cr_);
    cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr_, 1.0);
    state_ = State{};
  }

  void paint(const Record& record) {
    for (const Primitive& p : record.primitives)
      if (shown(p)) primitive(p, record);
  }

 private:
  // The state last set on the context; an unset colour (-1) is set by the first primitive.
  struct State {
    int color = -1;  // 0xRRGGBB
    double width = 1.0;
    bool dashed = false;
  };

  // Asks the resolver on the first use of a layer and then answers from the map. The last layer is
  // tried first, which saves the lookup for neighbours on one layer. Keeping a pointer to the
  // entry is fine because an unordered_map does not move its elements when it grows. lastLook_ is
  // tested as well, since a null key equals the initial lastLayer_.
  const LayerLook& look(const AcDbObjectId& layer) {
    const void* key = layer.stub();
    if (lastLook_ && key == lastLayer_) return *lastLook_;
    auto [it, fresh] = looks_.try_emplace(key);
    if (fresh) {
      LayerLook& l = it->second;
      l.visible = r_.isLayerVisible(layer);
      l.frozen = r_.isLayerFrozen(layer);
      l.color = shownColor(r_.layerColor(layer), o_.blackBackground);
    }
    lastLayer_ = key;
    lastLook_ = &it->second;
    return it->second;
  }

  // As isShown, with the resolver's answers kept per layer.
  bool shown(const Primitive& p) {
    // The primitive's own layer must be visible. The owner's layer hides it only when frozen, not
    // when it is merely off.
    if (!look(p.traits.layer).visible) return false;
    return p.ownerLayer.isNull() || !look(p.ownerLayer).frozen;
  }

  // A by-layer colour was already adapted to the background when the layer was looked up; other
  // colours are adapted here.
  Rgb color(const Primitive& p) {
    const AcCmEntityColor& c = p.traits.color;
    return c.isByLayer() ? look(p.traits.layer).color : shownColor(c, o_.blackBackground);
  }

  // The key holds the layer too because the resolver derives the dashes from both ids.
  const std::vector<double>& pattern(const Primitive& p) {
    const std::pair<const void*, const void*> key(p.traits.linetype.stub(), p.traits.layer.stub());
    auto [it, fresh] = patterns_.try_emplace(key);
    if (fresh) it->second = r_.dashes(p.traits.linetype, p.traits.layer);
    return it->second;
  }

  void primitive(const Primitive& p, const Record& record) {
    const bool clipped = !p.clips.empty();
    // cairo_restore() takes the context back to its settings before the clip, so state_ has to go
    // back with it. Otherwise the next primitive would skip a setting that the context no longer
    // has.
    const State outside = state_;
    if (clipped) {
      cairo_save(cr_);
      // Clip boundaries keep their exact place (antialiased), lines snap to pixels.
      cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
      // Each cairo_clip() cuts the area left by the one before, so only the part common to all the
      // polygons is painted. It also clears the path for the next polygon.
      for (int c : p.clips) {
        const auto& poly = record.clips[static_cast<size_t>(c)];
        for (size_t i = 0; i < poly.size(); ++i)
          (i ? cairo_line_to : cairo_move_to)(cr_, v_.x(poly[i]), v_.y(poly[i]));
        cairo_close_path(cr_);
        cairo_clip(cr_);
      }
      cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    }
    const Rgb c = color(p);
    const int rgb = (c.r << 16) | (c.g << 8) | c.b;
    if (rgb != state_.color) {
      cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
      state_.color = rgb;
    }
    const bool highlight = highlightedPrim(p, o_);
    // A highlighted primitive is drawn three pixels wide and dashed 6 on, 3 off, in place of its
    // own linetype.
    const double width = highlight ? 3.0 : 1.0;
    if (width != state_.width) {
      cairo_set_line_width(cr_, width);
      state_.width = width;
    }
    if (highlight) {
      const double dash[2] = {6.0, 3.0};
      cairo_set_dash(cr_, dash, 2, 0.0);
      state_.dashed = true;
    } else if (!setDashes(p) && state_.dashed) {
      cairo_set_dash(cr_, nullptr, 0, 0.0);
      state_.dashed = false;
    }
    if (p.kind == PrimitiveKind::kText) {
      text(p);
    } else {
      path(p);
      // Keeps the path, so the outline is stroked over the fill in the same colour.
      if (p.isFilled()) cairo_fill_preserve(cr_);
      cairo_stroke(cr_);
    }
    if (clipped) {
      cairo_restore(cr_);
      state_ = outside;
    }
  }

  // Dashes in pixels; a pattern finer than two pixels a period is drawn continuous. False
  // when the line is drawn continuous (the dashes are left as they were).
  bool setDashes(const Primitive& p) {
    const std::vector<double>& pattern = this->pattern(p);
    if (pattern.empty()) return false;
    // Pixels per pattern unit: the primitive's scale times the global one times the view's. With k
    // = 10, {0.5, -0.25} becomes 5 on, 2.5 off.
    const double k = p.traits.linetypeScale * ltscale_ * v_.scale;
    // A member used again for each primitive to save allocations; its content does not outlast the
    // call.
    std::vector<double>& on_off = onOff_;  // alternating, starting with a dash
    on_off.clear();
    double lead = 0.0, period = 0.0;
    for (double e : pattern) {
      const double len = std::fabs(e) * k;
      period += len;
      const bool dash = e >= 0;
      // A dot has length 0 and is drawn at least one pixel long, which also keeps the list from
      // adding up to 0, a pattern cairo refuses. The period counts the true length.
      const double shown = dash ? std::max(len, 1.0) : len;
      if (on_off.empty() && !dash) {
        lead += len;
        continue;
      }
      // Dashes stand at even places and gaps at odd ones. An element that suits the next place is
      // appended; one of the same sort as the last is added to it, so {3, 2, -1} becomes 5 on, 1
      // off.
      if (on_off.size() % 2 == (dash ? 0u : 1u))
        on_off.push_back(shown);
      else
        on_off.back() += shown;
    }
    if (lead > 0) {
      // A pattern that starts with a gap: the gap moves to the end, the offset keeps its place.
      if (on_off.size() % 2 == 1)
        on_off.push_back(lead);
      else if (!on_off.empty())
        on_off.back() += lead;
    }
    // Cairo repeats an odd list with dashes and gaps swapped: {5} alone would be 5 on, 5 off. A
    // gap of 0 keeps it solid.
    if (on_off.size() % 2 == 1) on_off.push_back(0.0);
    if (period < 2.0 || on_off.empty()) return false;
    double offset = 0.0;
    // Starts in the gap that was moved to the end. {-2, 4} with k = 1 becomes {4, 2} and offset 6
    // - 2 = 4, so the line begins with 2 pixels of gap and then a dash.
    if (lead > 0) {
      double total = 0.0;
      for (double d : on_off) total += d;
      offset = total - lead;
    }
    cairo_set_dash(cr_, on_off.data(), static_cast<int>(on_off.size()), offset);
    state_.dashed = true;
    return true;
  }

  void polyPath(const std::vector<AcGePoint3d>& points, bool closed) {
    if (points.empty()) return;
    cairo_move_to(cr_, v_.x(points[0]), v_.y(points[0]));
    // A line without length leaves no mark with cairo's default caps, so a single point is drawn
    // as half a pixel.
    if (points.size() == 1) {
      cairo_line_to(cr_, v_.x(points[0]) + 0.5, v_.y(points[0]));
      return;
    }
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, v_.x(points[i]), v_.y(points[i]));
    if (closed) cairo_close_path(cr_);
  }

  void path(const Primitive& p) {
    const bool round = p.kind == PrimitiveKind::kCircle || p.kind == PrimitiveKind::kArc;
    // For unit vectors this is 1 or -1 when the shape is seen face on. Only then is a circle still
    // a circle in the picture; a tilted one goes through its projected outline at the end.
    const double facing = p.normal.dotProduct(v_.toViewer);
    if (round && std::fabs(std::fabs(facing) - 1.0) < 1e-9) {
      // Seen face on: device y runs down, so counter-clockwise towards the viewer is device
      // clockwise.
      const double cx = v_.x(p.center), cy = v_.y(p.center), r = p.radius * v_.scale;
      const AcGeVector3d s = p.startVector;
      const double a0 =
          v_.plan ? std::atan2(s.y, s.x) : std::atan2(s.dotProduct(v_.up), s.dotProduct(v_.right));
      const double sweep = p.kind == PrimitiveKind::kCircle ? kTwoPi : p.sweep;
      // Without this cairo would join the current point to the start of the arc with a line.
      cairo_new_sub_path(cr_);
      // All angles are negated for the downward y. A quarter turn from 0 that runs
      // counter-clockwise to the viewer goes from 0 to -90 degrees, which is upwards on the
      // device.
      if (facing > 0)
        cairo_arc_negative(cr_, cx, cy, r, -a0, -a0 - sweep);
      else
        cairo_arc(cr_, cx, cy, r, -a0, -a0 + sweep);
      if (p.kind == PrimitiveKind::kCircle)
        cairo_close_path(cr_);
      else if (p.arcType == kAcGiArcSector) {
        // The line to the centre and the closing line are the two radii.
        cairo_line_to(cr_, cx, cy);
        cairo_close_path(cr_);
      } else if (p.arcType == kAcGiArcChord) {
        cairo_close_path(cr_);
      }
      return;
    }
    if (p.kind == PrimitiveKind::kXline || p.kind == PrimitiveKind::kRay) {
      const double ax = v_.x(p.points[0]), ay = v_.y(p.points[0]);
      double dx = v_.x(p.points[1]) - ax, dy = v_.y(p.points[1]) - ay;
      const double len = std::hypot(dx, dy);
      // Seen end on, the line has no direction in the picture.
      if (len == 0) return;
      // Long enough to pass the far edge from wherever the base point lies: the second term makes
      // up for its distance from the picture's origin. For 200 by 100 pixels and a base point 50
      // away it is 1250.
      const double reach = (v_.w + v_.h) * 4 + std::hypot(ax, ay);
      dx = dx / len * reach;
      dy = dy / len * reach;
      cairo_move_to(cr_, p.kind == PrimitiveKind::kXline ? ax - dx : ax,
                    p.kind == PrimitiveKind::kXline ? ay - dy : ay);
      cairo_line_to(cr_, ax + dx, ay + dy);
      return;
    }
    // Takes the points directly instead of copying them into an outline.
    if (hasStraightOutline(p)) {
      polyPath(p.points, p.closed || p.kind == PrimitiveKind::kPolygon);
      return;
    }
    // All outlines of a shell or mesh go into one path, which the caller fills and strokes at
    // once.
    for (const Outline& o : outlines(p)) polyPath(o.points, o.closed);
  }

  // As cairo_show_text of one character at the current point, with the glyph looked up
  // once per character.
  void showGlyph(wchar_t c, const char* bytes) {
    // A character that does not map to exactly one glyph is remembered as kNoGlyph and goes
    // through cairo_show_text() each time. The cache holds no font or size: the painter uses a
    // single face.
    auto [known, fresh] = glyphs_.try_emplace(c, 0ul);
    if (fresh) {
      // Given a null array cairo allocates the glyphs itself, hence the free below.
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), 0, 0, bytes, -1, &glyphs,
                                           &count, nullptr, nullptr,
                                           nullptr) == CAIRO_STATUS_SUCCESS &&
          count == 1)
        known->second = glyphs[0].index;
      else
        known->second = kNoGlyph;
      cairo_glyph_free(glyphs);
    }
    if (known->second == kNoGlyph) {
      cairo_show_text(cr_, bytes);
      return;
    }
    cairo_glyph_t glyph{known->second, 0, 0};
    // The glyph is placed at the current point, which the caller has just moved to its origin.
    cairo_get_current_point(cr_, &glyph.x, &glyph.y);
    if (showsTextGlyphs_) {
      // Vector files keep the character each glyph stands for.
      const int length = static_cast<int>(std::strlen(bytes));
      const cairo_text_cluster_t cluster{length, 1};
      cairo_show_text_glyphs(cr_, bytes, length, &glyph, 1, &cluster, 1,
                             static_cast<cairo_text_cluster_flags_t>(0));
    } else {
      cairo_show_glyphs(cr_, &glyph, 1);
    }
  }

  // Draws each character with its own matrix, at the pen positions that also serve for measuring.
  // All character matrices derive from one frame, which maps the text's own axes to the device.
  void text(const Primitive& p) {
    const ShownText shown = shownText(p.text.c_str(), -1, p.raw);
    // Nothing to show, or a height that is zero, negative or NaN.
    if (shown.chars.empty() || !(p.height > 0)) return;
    const TextLook& look = p.textLook();
    TextFormat f;
    f.height = p.height;
    f.widthFactor = look.widthFactor;
    f.oblique = look.oblique;
    f.tracking = look.tracking;
    const std::vector<double> pens = penPositions(shown, f);
    // Drawing units per font unit: for height 3 unitY is 0.5, so the underline at -1 lies 0.5
    // below the baseline.
    const double unitX = p.height / kFontCapHeight * look.widthFactor,
                 unitY = p.height / kFontCapHeight;
    // Text frame in device units: x along the direction, y down the up vector (glyph space).
    const AcGePoint3d dir = AcGePoint3d::kOrigin + look.direction,
                      up = AcGePoint3d::kOrigin + look.up;
    const double dxx = v_.across(dir) * v_.scale, dxy = -v_.along(dir) * v_.scale;
    const double dyx = -v_.across(up) * v_.scale, dyy = v_.along(up) * v_.scale;
    // A text seen edge on has no frame (cairo refuses a singular one).
    if (!(std::fabs(dxx * dyy - dxy * dyx) > 1e-12 * v_.scale * v_.scale)) return;
    const double ox = v_.x(p.center), oy = v_.y(p.center);
    const double slant = std::tan(look.oblique);
    cairo_matrix_t frame;
    // The second column is the downward axis of glyph space, sheared by the slant. At 45 degrees a
    // point 2 above the baseline moves 2 forward, while the baseline stays where it is.
    cairo_matrix_init(&frame, dxx, dxy, dyx - slant * dxx, dyy - slant * dxy, ox, oy);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    for (size_t i = 0; i < shown.chars.size(); ++i) {
      const GlyphMetrics m = glyphMetrics(shown.chars[i]);
      // A space draws nothing; its advance is already in the pen positions.
      if (!m.hasInk()) continue;
      char bytes[8];
      utf8(shown.chars[i], bytes);
      cairo_matrix_t at = frame;
      cairo_matrix_translate(&at, pens[i], 0.0);
      // Chosen so that capitals come out at the text height: a height of 7.29 needs size 10.
      const double size = p.height / kFontCapRatio;
      // The font's own advance depends on the glyph, the size and the frame but not on the
      // place: it is measured once for each.
      const GlyphKey key{shown.chars[i], size, frame.xx, frame.yx, frame.xy, frame.yy};
      auto [known, fresh] = advances_.try_emplace(key, 0.0);
      if (fresh) {
        cairo_set_matrix(cr_, &at);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr_, bytes, &ext);
        known->second = ext.x_advance;
      }
      const double advance = known->second;
      const double wanted = m.advance * unitX * look.tracking;
      // Stretches the glyph until its advance matches the table's, with width factor and tracking
      // included: 8 measured and 6 wanted gives 0.75. Scaling after the translation leaves the pen
      // position alone.
      if (advance > 0) cairo_matrix_scale(&at, wanted / advance, 1.0);
      cairo_set_matrix(cr_, &at);
      // Set again because the block above runs only for a new key.
      cairo_set_font_size(cr_, size);
      cairo_move_to(cr_, 0.0, 0.0);
      showGlyph(shown.chars[i], bytes);
      // Drops the current point left by the glyph, so that nothing of it gets into the path of the
      // lines below.
      cairo_new_path(cr_);
    }
    // Under- and overlines, one pixel wide.
    cairo_identity_matrix(cr_);
    // The matrix is back to identity so that the line width counts in pixels; the frame is applied
    // to the end points by hand instead. Antialiasing goes off again, as the next primitives
    // expect.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    auto line = [&](double x0, double x1, double y) {
      double ax = x0, ay = -y, bx = x1, by = -y;
      cairo_matrix_transform_point(&frame, &ax, &ay);
      cairo_matrix_transform_point(&frame, &bx, &by);
      cairo_move_to(cr_, ax, ay);
      cairo_line_to(cr_, bx, by);
    };
    for (size_t i = 0; i < shown.chars.size(); ++i) {
      // The pen list has one element more than the text, so i + 1 is valid for the last character.
      // Neighbouring pieces share their ends and look like one line.
      if (look.underlined || shown.underlined[i]) line(pens[i], pens[i + 1], kUnderlineY * unitY);
      if (look.overlined || shown.overlined[i]) line(pens[i], pens[i + 1], kOverlineY * unitY);
    }
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  const View& v_;
  const PictureOptions& o_;
  const Resolver& r_;
  const double ltscale_;
  State state_;
  std::unordered_map<const void*, LayerLook> looks_;
  const void* lastLayer_ = nullptr;
  const LayerLook* lastLook_ = nullptr;
  std::unordered_map<std::pair<const void*, const void*>, std::vector<double>, IdPairHash>
      patterns_;
  std::vector<double> onOff_;
  struct GlyphKey {
    wchar_t c;
    double size, xx, yx, xy, yy;
    // Doubles are compared exactly, so another rotation or height gets an entry of its own.
    bool operator==(const GlyphKey&) const = default;
  };
  struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
      size_t h = std::hash<wchar_t>()(k.c);
      for (double d : {k.size, k.xx, k.yx, k.xy, k.yy}) h = h * 31 + std::hash<double>()(d);
      return h;
    }
  };
  std::unordered_map<GlyphKey, double, GlyphKeyHash> advances_;
  static constexpr unsigned long kNoGlyph = ~0ul;
  std::unordered_map<wchar_t, unsigned long> glyphs_;
  // Initialised from cr_, which therefore has to stay declared above it.
  const bool showsTextGlyphs_ = cairo_surface_has_show_text_glyphs(cairo_get_target(cr_)) != 0;
};

// Fills the view from the options and, when fitting, the extents. Returns false for a bad size,
// direction, window or scale; v may then be partly filled and must not be used.
bool makeView(const Extents3d& shown, const PictureOptions& o, View& v) {
  // The upper limit holds an image to 16384 * 16384 * 4 bytes, 1 GiB.
  if (o.width < 1 || o.height < 1 || o.width > 16384 || o.height > 16384) return false;
  v.w = o.width;
  v.h = o.height;
  if (!viewAxes(o.viewDirection, v.right, v.up)) return false;
  v.toViewer = v.right.crossProduct(v.up);
  // Exact comparison is enough, as viewAxes() hands back these very constants for a view from
  // above.
  v.plan = v.right == AcGeVector3d::kXAxis && v.up == AcGeVector3d::kYAxis;
  double x0, y0, x1, y1, usable = 1.0;
  if (o.fitExtents) {
    Extents3d e = shown;
    // With nothing to show the picture is centred on the origin, at scale 1.
    if (e.empty) e.add(AcGePoint3d(0, 0, 0));
    x0 = y0 = HUGE_VAL;
    x1 = y1 = -HUGE_VAL;
    // The box's corners in the view.
    for (int k = 0; k < 8; ++k) {
      // The bits of k choose min or max for each axis: k = 5 is max x, min y, max z.
      const AcGePoint3d c((k & 1 ? e.max : e.min).x, (k & 2 ? e.max : e.min).y,
                          (k & 4 ? e.max : e.min).z);
      x0 = std::min(x0, v.across(c));
      x1 = std::max(x1, v.across(c));
      y0 = std::min(y0, v.along(c));
      y1 = std::max(y1, v.along(c));
    }
    // Leaves a margin of 5 percent on each side.
    usable = 0.9;
  } else {
    x0 = std::min(o.windowMin.x, o.windowMax.x);
    x1 = std::max(o.windowMin.x, o.windowMax.x);
    y0 = std::min(o.windowMin.y, o.windowMax.y);
    y1 = std::max(o.windowMin.y, o.windowMax.y);
    if (!(x1 > x0) || !(y1 > y0)) return false;
  }
  v.cx = (x0 + x1) / 2;
  v.cy = (y0 + y1) / 2;
  const double dx = x1 - x0, dy = y1 - y0;
  // Without size in one direction the other alone sets the scale. Otherwise the smaller ratio wins
  // so that both fit: 100 by 50 units in 1000 by 1000 pixels gives 0.9 * min(10, 20) = 9.
  if (dx <= 0 && dy <= 0)
    v.scale = 1.0;
  else if (dx <= 0)
    v.scale = usable * v.h / dy;
  else if (dy <= 0)
    v.scale = usable * v.w / dx;
  else
    v.scale = usable * std::min(v.w / dx, v.h / dy);
  // Refuses what infinite, NaN or extreme extents lead to.
  return std::isfinite(v.scale) && v.scale > 0;
}

// closure is the std::string to append to. It must live until the surface is finished, because SVG
// and PDF surfaces still write then.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo numbers the surfaces of a process in one sequence: the numbers in an SVG are made
// to count from 1 in each file, so that one picture always gives the same bytes.
std::string renumberSurfaces(const std::string& svg) {
  static constexpr std::string_view kWord = "surface";
  // The keys are views into svg, which stays unchanged during the call. Numbers are given in order
  // of first appearance: 17, 23, 17 become 1, 2, 1.
  std::unordered_map<std::string_view, size_t> seen;
  std::string out;
  out.reserve(svg.size());
  size_t last = 0;
  for (size_t at = svg.find(kWord); at != std::string::npos; at = svg.find(kWord, at)) {
    size_t end = at + kWord.size();
    while (end < svg.size() && svg[end] >= '0' && svg[end] <= '9') ++end;
    // The word without a number is left as it is; moving on by one keeps find() from returning the
    // same place forever.
    if (end == at + kWord.size()) {
      ++at;
      continue;
    }
    const std::string_view number(svg.data() + at + kWord.size(), end - at - kWord.size());
    const size_t index = seen.emplace(number, seen.size() + 1).first->second;
    // Copies all since the last number up to the digits, including the word itself.
    out.append(svg, last, end - last - number.size());
    out += std::to_string(index);
    last = at = end;
  }
  out.append(svg, last, std::string::npos);
  return out;
}

}  // namespace

// direction points from the scene to the viewer. right and up come back as perpendicular unit
// vectors; on failure they are the plan axes, which viewPlanePoint() relies on.
bool viewAxes(const AcGeVector3d& direction, AcGeVector3d& right, AcGeVector3d& up) {
  right = AcGeVector3d::kXAxis;
  up = AcGeVector3d::kYAxis;
  const double length = direction.length();
  if (!std::isfinite(length) || length < 1e-12) return false;
  const AcGeVector3d d = direction / length;
  // Seen along Z the cross product with Z would vanish, so the axes are fixed here.
  if (std::hypot(d.x, d.y) < 1e-12) {
    if (d.z < 0) up = -AcGeVector3d::kYAxis;  // from below, X still runs to the right
    return true;
  }
  // right is always level, which keeps Z upright in the picture. From the front, with d = (0, -1,
  // 0), right is +X and up is +Z.
  right = AcGeVector3d::kZAxis.crossProduct(d).normal();
  up = d.crossProduct(right).normal();
  return true;
}

// A direction without length gives plan coordinates, since the result of viewAxes() is not needed.
AcGePoint2d viewPlanePoint(const AcGePoint3d& point, const AcGeVector3d& direction) {
  AcGeVector3d right, up;
  viewAxes(direction, right, up);
  const AcGeVector3d v = point.asVector();
  return AcGePoint2d(v.dotProduct(right), v.dotProduct(up));
}

// Goes by the letters after the last dot, in either case. format is left alone when false is
// returned.
bool formatFromPath(const std::wstring& path, PictureFormat& format) {
  const size_t dot = path.find_last_of(L'.');
  if (dot == std::wstring::npos) return false;
  std::wstring ext = path.substr(dot + 1);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(towlower(c));
  if (ext == L"png")
    format = PictureFormat::kPng;
  else if (ext == L"svg")
    format = PictureFormat::kSvg;
  else if (ext == L"pdf")
    format = PictureFormat::kPdf;
  else
    return false;
  return true;
}

// Adds to what extents already holds, so several records can be gathered before one picture is
// fitted to them.
void addShownExtents(const Record& record, const Resolver& resolver, Extents3d& extents) {
  for (const Primitive& p : record.primitives)
    if (isShown(p, resolver)) extents.add(extentsOf(p));
}

// The painter refers to view and possibly to fallback, and the surface streams into bytes. Members
// are destroyed in reverse order, so the painter goes first.
struct PictureWriter::Impl {
  PictureFormat format;
  const Resolver fallback{};
  View view;
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::unique_ptr<Painter> painter;
};

// If no view can be made, the painter stays null, which is what ok() reports. The painter keeps
// references to options and to a given resolver, so both must live until finish().
PictureWriter::PictureWriter(PictureFormat format, const PictureOptions& options,
                             const Resolver* resolver, const Extents3d& shown)
    : m_impl(std::make_unique<Impl>()) {
  Impl& w = *m_impl;
  w.format = format;
  if (!makeView(shown, options, w.view)) return;
  switch (format) {
    case PictureFormat::kPng:
      w.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, options.width, options.height);
      break;
    case PictureFormat::kSvg:
      w.surface =
          cairo_svg_surface_create_for_stream(appendBytes, &w.bytes, options.width, options.height);
      cairo_svg_surface_restrict_to_version(w.surface, CAIRO_SVG_VERSION_1_1);
      break;
    case PictureFormat::kPdf:
      w.surface =
          cairo_pdf_surface_create_for_stream(appendBytes, &w.bytes, options.width, options.height);
      // A fixed creation date keeps the PDF bytes from depending on the time of writing.
      cairo_pdf_surface_set_metadata(w.surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                     "D:20000101000000Z");
      cairo_pdf_surface_set_metadata(w.surface, CAIRO_PDF_METADATA_CREATOR, "kvhost");
      break;
  }
  w.cr = cairo_create(w.surface);
  w.painter = std::make_unique<Painter>(w.cr, w.view, options, resolver ? *resolver : w.fallback);
  w.painter->begin();
}

// finish() sets both pointers to null, so nothing is released twice.
PictureWriter::~PictureWriter() {
  if (m_impl->cr) cairo_destroy(m_impl->cr);
  if (m_impl->surface) cairo_surface_destroy(m_impl->surface);
}

bool PictureWriter::ok() const { return m_impl->painter != nullptr; }

void PictureWriter::paint(const Record& record) {
  if (m_impl->painter) m_impl->painter->paint(record);
}

// Can give a picture once: the painter is gone afterwards, so a second call returns an empty
// string. The context is released before the surface is finished.
std::string PictureWriter::finish() {
  Impl& w = *m_impl;
  if (!w.painter) return {};
  w.painter.reset();
  cairo_destroy(w.cr);
  w.cr = nullptr;
  // Has to come before cairo_surface_finish(), after which the pixels can no longer be read. SVG
  // and PDF write their last bytes in that call, so bytes is taken only after it.
  if (w.format == PictureFormat::kPng)
    cairo_surface_write_to_png_stream(w.surface, appendBytes, &w.bytes);
  cairo_surface_finish(w.surface);
  const bool ok = cairo_surface_status(w.surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(w.surface);
  w.surface = nullptr;
  std::string bytes = std::move(w.bytes);
  if (!ok) return {};
  return w.format == PictureFormat::kSvg ? renumberSurfaces(bytes) : bytes;
}

// The extents are gathered in a pass of their own, since the scale must be known before the first
// primitive is drawn. Primitives on hidden layers do not affect the fit.
std::string pictureBytes(const Record& record, PictureFormat format, const PictureOptions& options,
                         const Resolver* resolver) {
  const Resolver fallback;
  Extents3d shown;
  if (options.fitExtents) addShownExtents(record, resolver ? *resolver : fallback, shown);
  PictureWriter writer(format, options, resolver, shown);
  writer.paint(record);
  return writer.finish();
}

// Empty bytes mean that no picture could be made: the path is then not touched and eInvalidInput
// is returned. eFileAccessErr stands for a failed write.
Acad::ErrorStatus writePicture(const Record& record, const std::wstring& path, PictureFormat format,
                               const PictureOptions& options, const Resolver* resolver) {
  const std::string bytes = pictureBytes(record, format, options, resolver);
  if (bytes.empty()) return Acad::eInvalidInput;
  return kvwin::writeFileAtomic(kvwin::hostPath(path), bytes) ? Acad::eOk : Acad::eFileAccessErr;
}

// Draws as the PNG format does but hands out the pixels as 0xRRGGBB. A view that cannot be made
// returns the image as constructed.
Image renderImage(const Record& record, const PictureOptions& options, const Resolver* resolver) {
  const Resolver fallback;
  const Resolver& r = resolver ? *resolver : fallback;
  Image image;
  Extents3d shown;
  if (options.fitExtents) addShownExtents(record, r, shown);
  View view;
  if (!makeView(shown, options, view)) return image;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, options.width, options.height);
  cairo_t* cr = cairo_create(surface);
  {
    // The block ends the painter's life before its context is destroyed.
    Painter painter(cr, view, options, r);
    painter.begin();
    painter.paint(record);
  }
  cairo_destroy(cr);
  // Cairo must complete pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  image.width = options.width;
  image.height = options.height;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    // Rows are found by the stride, which may be longer than the width. The top byte of an RGB24
    // pixel is undefined and masked off.
    const Adesk::UInt32* row =
        reinterpret_cast<const Adesk::UInt32*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x)
      image.pixels[static_cast<size_t>(y) * image.width + x] = row[x] & 0xFFFFFF;
  }
  cairo_surface_destroy(surface);
  return image;
}

// The size check comes first, so that the loop below cannot read past the pixels; a list longer
// than needed is accepted.
std::string imagePngBytes(const Image& image) {
  const int w = image.width, h = image.height;
  if (w < 1 || h < 1 || w > 16384 || h > 16384 ||
      image.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
    return {};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Adesk::UInt32*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) row[x] = image.at(x, y) & 0xFFFFFF;
  }
  // Tells cairo that the pixels were changed behind its back, the counterpart of the flush above.
  cairo_surface_mark_dirty(surface);
  std::string bytes;
  cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? bytes : std::string();
}

}  // namespace kvgi
