// The default resolver and the colour index table.
#include "gi/GiResolver.h"

namespace kvgi {

Resolver::~Resolver() = default;
bool Resolver::isLayerVisible(const AcDbObjectId&) const { return true; }
bool Resolver::isLayerFrozen(const AcDbObjectId&) const { return false; }

// The primitive's own layer must be visible, but its owner layer only has to be not frozen. A null
// owner layer passes without asking the resolver.
bool isShown(const Primitive& p, const Resolver& r) {
  return r.isLayerVisible(p.traits.layer) &&
         (p.ownerLayer.isNull() || !r.isLayerFrozen(p.ownerLayer));
}
AcCmEntityColor Resolver::layerColor(const AcDbObjectId&) const {
  AcCmEntityColor c;
  c.setColorIndex(7);
  return c;
}
std::vector<double> Resolver::dashes(const AcDbObjectId&, const AcDbObjectId&) const { return {}; }
double Resolver::linetypeScale() const { return 1.0; }

void aciToRgb(int index, Adesk::UInt8& red, Adesk::UInt8& green, Adesk::UInt8& blue) {
  static const Adesk::UInt8 basic[10][3] = {
      {0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
      {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  static const Adesk::UInt8 grays[6] = {51, 80, 105, 130, 190, 255};
  // Out-of-range indexes become 7, which keeps the table lookups below in bounds.
  if (index < 0 || index > 255) index = 7;
  if (index < 10) {
    red = basic[index][0];
    green = basic[index][1];
    blue = basic[index][2];
    return;
  }
  // 250 to 255 map to grays[0] to grays[5] and must leave here, since the hue formula covers only
  // 10 to 249.
  if (index >= 250) {
    red = green = blue = grays[index - 250];
    return;
  }
  // 24 hues 15 degrees apart; in each, five shades, each full and half saturated.
  const int hue = (index - 10) / 10, shade = (index - 10) % 10;
  const double h = hue / 4.0;  // sextant position 0..6
  const int sextant = static_cast<int>(h);
  const double f = h - sextant;
  // One channel climbs or drops across a sextant while the other two stay at 0 or 255. Index 30
  // has hue 2, so h is 0.5, rise is 127 and the colour is (255, 127, 0).
  const int rise = static_cast<int>(255 * f), fall = static_cast<int>(255 * (1 - f));
  int rgb[3];
  switch (sextant) {
    case 0:
      rgb[0] = 255;
      rgb[1] = rise;
      rgb[2] = 0;
      break;
    case 1:
      rgb[0] = fall;
      rgb[1] = 255;
      rgb[2] = 0;
      break;
    case 2:
      rgb[0] = 0;
      rgb[1] = 255;
      rgb[2] = rise;
      break;
    case 3:
      rgb[0] = 0;
      rgb[1] = fall;
      rgb[2] = 255;
      break;
    case 4:
      rgb[0] = rise;
      rgb[1] = 0;
      rgb[2] = 255;
      break;
    default:
      rgb[0] = 255;
      rgb[1] = 0;
      rgb[2] = fall;
      break;
  }
  // Odd shades move each channel halfway to 255, so index 11 gives (255, 127, 127). This comes
  // before the darkening, which then scales both shades of a pair alike.
  if (shade % 2 == 1)
    for (int& c : rgb) c += (255 - c) / 2;
  static const double brightness[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const double k = brightness[shade / 2];
  red = static_cast<Adesk::UInt8>(rgb[0] * k);
  green = static_cast<Adesk::UInt8>(rgb[1] * k);
  blue = static_cast<Adesk::UInt8>(rgb[2] * k);
}

// A by-layer colour is looked up on the primitive's own layer, not on ownerLayer.
Rgb shownColor(const Primitive& p, const Resolver& resolver, bool blackBackground) {
  const AcCmEntityColor& c = p.traits.color;
  return shownColor(c.isByLayer() ? resolver.layerColor(p.traits.layer) : c, blackBackground);
}

Rgb shownColor(const AcCmEntityColor& c, bool blackBackground) {
  Rgb out;
  if (c.isByColor()) {
    out = {c.red(), c.green(), c.blue()};
    return out;
  }
  // A colour that is neither RGB nor ACI, including a by-layer one returned by layerColor, is
  // treated as index 7.
  const int index = c.isByACI() ? c.colorIndex() : 7;
  // Index 7 contrasts with the background, so it is settled before aciToRgb, whose table has it
  // fixed as white.
  if (index == 7) {
    const Adesk::UInt8 v = blackBackground ? 255 : 0;
    return {v, v, v};
  }
  aciToRgb(index, out.r, out.g, out.b);
  return out;
}

}  // namespace kvgi
