#pragma once
// What pictures and picks ask of the drawing the record came from: the database layer
// implements it from its layer and linetype tables. The base answers for a bare record:
// every layer visible in colour 7, every linetype continuous.
#include <vector>

#include "gi/GiRecord.h"

namespace kvgi {

class KVGI_API Resolver {
 public:
  virtual ~Resolver();
  // False for a layer that is off or frozen.
  virtual bool isLayerVisible(const AcDbObjectId& layer) const;
  virtual bool isLayerFrozen(const AcDbObjectId& layer) const;
  virtual AcCmEntityColor layerColor(const AcDbObjectId& layer) const;
  // The dash pattern of the linetype, or of the layer's when the linetype is by layer (or
  // null), in drawing units: > 0 a dash, < 0 a gap, 0 a dot. Empty: continuous.
  virtual std::vector<double> dashes(const AcDbObjectId& linetype, const AcDbObjectId& layer) const;
  // The drawing's global linetype scale.
  virtual double linetypeScale() const;
};

// The 256-colour index: red, green, blue of entries 0..255 (0 and 7 are given as black
// and white; pictures draw 7 and by-block in the colour that contrasts with the background).
KVGI_API void aciToRgb(int index, Adesk::UInt8& red, Adesk::UInt8& green, Adesk::UInt8& blue);

// The colour a primitive shows as (red, green, blue), against a black or white background.
struct Rgb {
  Adesk::UInt8 r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
// Whether a primitive shows: its layer visible and its owner's layer not frozen (a frozen
// block reference hides what it draws on other layers too).
KVGI_API bool isShown(const Primitive& primitive, const Resolver& resolver);

KVGI_API Rgb shownColor(const Primitive& primitive, const Resolver& resolver, bool blackBackground);
// The same for a colour already resolved from by-layer to the layer's.
KVGI_API Rgb shownColor(const AcCmEntityColor& color, bool blackBackground);

}  // namespace kvgi
