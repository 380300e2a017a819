#pragma once
// The colour an entity or a drawing trait carries: by layer, by block, an index of the
// 256-colour table, or a true colour. Numbers are the platform's (methods from 0xC0).
#include "core/core.h"

namespace AcDb {
// Line weights in hundredths of a millimetre; the negative values defer to the owner. Fixed to
// int: a file may carry any 16-bit value here, and the reader keeps it as read.
enum LineWeight : int {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};
}  // namespace AcDb

namespace kvdb {
// One of the line weights above: a number read from a file may be any other.
constexpr bool isLineWeight(int value) {
  constexpr int kWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                              50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int w : kWeights)
    if (w == value) return true;
  return false;
}
}  // namespace kvdb

class AcCmEntityColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8,
  };
  enum ACIcolorMethod { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256, kACIStandard = 7 };

  AcCmEntityColor() = default;
  explicit AcCmEntityColor(ColorMethod method) : m_method(method) {}
  AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
    setRGB(red, green, blue);
  }

  ColorMethod colorMethod() const { return m_method; }
  Acad::ErrorStatus setColorMethod(ColorMethod method) {
    m_method = method;
    return Acad::eOk;
  }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }
  bool isForeground() const { return m_method == kForeground; }
  bool isNone() const { return m_method == kNone; }

  // 0 is by block, 256 by layer, 1..255 an entry of the colour table; anything else fails.
  Acad::ErrorStatus setColorIndex(Adesk::Int16 index) {
    if (index == kACIbyBlock)
      m_method = kByBlock;
    else if (index == kACIbyLayer)
      m_method = kByLayer;
    else if (index > 0 && index < 256)
      m_method = kByACI;
    else
      return Acad::eInvalidInput;
    m_index = index;
    return Acad::eOk;
  }
  // By layer 256, by block 0, an index its number; 7 (foreground) for a true colour.
  Adesk::Int16 colorIndex() const {
    if (m_method == kByLayer) return kACIbyLayer;
    if (m_method == kByBlock) return kACIbyBlock;
    if (m_method == kByACI) return m_index;
    return static_cast<Adesk::Int16>(kACIforeground);
  }
  Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
    m_method = kByColor;
    m_red = red;
    m_green = green;
    m_blue = blue;
    return Acad::eOk;
  }
  Adesk::UInt8 red() const { return m_red; }
  Adesk::UInt8 green() const { return m_green; }
  Adesk::UInt8 blue() const { return m_blue; }

  bool operator==(const AcCmEntityColor& o) const {
    if (m_method != o.m_method) return false;
    if (m_method == kByACI) return m_index == o.m_index;
    if (m_method == kByColor) return m_red == o.m_red && m_green == o.m_green && m_blue == o.m_blue;
    return true;
  }
  bool operator!=(const AcCmEntityColor& o) const { return !(*this == o); }

 private:
  ColorMethod m_method = kByLayer;
  Adesk::Int16 m_index = kACIbyLayer;
  Adesk::UInt8 m_red = 0;
  Adesk::UInt8 m_green = 0;
  Adesk::UInt8 m_blue = 0;
};
