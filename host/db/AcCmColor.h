#pragma once
// Entity colours: an index colour (1..255, 0 ByBlock, 256 ByLayer) or a true colour.
#include "db/DbExport.h"

namespace AcCm {
enum ColorMethod {
  kByLayer = 0xC0,
  kByBlock = 0xC1,
  kByColor = 0xC2,
  kByACI = 0xC3,
  kByPen = 0xC4,
  kForeground = 0xC5,
  kNone = 0xC8
};
}  // namespace AcCm

class AcCmColor {
 public:
  AcCmColor() = default;

  AcCm::ColorMethod colorMethod() const { return m_method; }
  void setColorMethod(AcCm::ColorMethod method) { m_method = method; }
  bool isByLayer() const {
    return m_method == AcCm::kByLayer || (m_method == AcCm::kByACI && m_index == 256);
  }
  bool isByBlock() const {
    return m_method == AcCm::kByBlock || (m_method == AcCm::kByACI && m_index == 0);
  }
  bool isByColor() const { return m_method == AcCm::kByColor; }
  bool isByACI() const { return m_method == AcCm::kByACI; }
  void setByLayer() {
    m_method = AcCm::kByLayer;
    m_index = 256;
  }
  void setByBlock() {
    m_method = AcCm::kByBlock;
    m_index = 0;
  }

  // 0 ByBlock, 256 ByLayer, 1..255 index colours; anything else is refused.
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 index) {
    if (index > 256) return Acad::eInvalidInput;
    m_index = index;
    m_method = index == 256 ? AcCm::kByLayer : index == 0 ? AcCm::kByBlock : AcCm::kByACI;
    return Acad::eOk;
  }
  // A true colour answers the index it was given last (7 when none).
  Adesk::UInt16 colorIndex() const {
    if (m_method == AcCm::kByLayer) return 256;
    if (m_method == AcCm::kByBlock) return 0;
    return m_index;
  }
  Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
    m_method = AcCm::kByColor;
    m_rgb = (Adesk::UInt32(red) << 16) | (Adesk::UInt32(green) << 8) | blue;
    return Acad::eOk;
  }
  Adesk::UInt8 red() const { return Adesk::UInt8(m_rgb >> 16); }
  Adesk::UInt8 green() const { return Adesk::UInt8(m_rgb >> 8); }
  Adesk::UInt8 blue() const { return Adesk::UInt8(m_rgb); }

  bool operator==(const AcCmColor& other) const {
    return colorMethod() == other.colorMethod() && colorIndex() == other.colorIndex() &&
           (m_method != AcCm::kByColor || m_rgb == other.m_rgb);
  }

 private:
  AcCm::ColorMethod m_method = AcCm::kByLayer;
  Adesk::UInt16 m_index = 256;
  Adesk::UInt32 m_rgb = 0;
};

// Entity transparency: by layer, by block, or an alpha (0 clear, 255 opaque). Files keep it
// as one number: the method in the high byte, the alpha in the low one.
class AcCmTransparency {
 public:
  enum transparencyMethod {
    kByLayer = 0,
    kByBlock = 1,
    kByAlpha = 2,
    kErrorValue = 3,
  };
  enum { kTransparencyByLayer = 0, kTransparencyByBlock = 0x01000000 };

  AcCmTransparency() = default;
  explicit AcCmTransparency(Adesk::UInt8 alpha) { setAlpha(alpha); }
  explicit AcCmTransparency(double alphaPercent) { setAlphaPercent(alphaPercent); }

  transparencyMethod method() const { return m_method; }
  void setMethod(transparencyMethod method) {
    m_method = method;
    if (method != kByAlpha) m_alpha = 255;
  }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByAlpha() const { return m_method == kByAlpha; }
  bool isInvalid() const { return m_method == kErrorValue; }
  bool isClear() const { return m_method == kByAlpha && m_alpha == 0; }
  bool isSolid() const { return m_method == kByAlpha && m_alpha == 255; }

  void setAlpha(Adesk::UInt8 alpha) {
    m_method = kByAlpha;
    m_alpha = alpha;
  }
  Adesk::UInt8 alpha() const { return m_alpha; }
  // 0.0 clear .. 1.0 opaque; outside values are clamped.
  void setAlphaPercent(double alphaPercent) {
    const double p = alphaPercent < 0 ? 0 : alphaPercent > 1 ? 1 : alphaPercent;
    setAlpha(static_cast<Adesk::UInt8>(p * 255 + 0.5));
  }
  double alphaPercent() const { return m_alpha / 255.0; }

  // The filed number; an unknown method reads as the error value (kept, never shown).
  Adesk::UInt32 serializeOut() const {
    return (Adesk::UInt32(m_method) << 24) | (m_method == kByAlpha ? m_alpha : 0);
  }
  void serializeIn(Adesk::UInt32 value) {
    const Adesk::UInt32 method = value >> 24;
    m_method = method <= kByAlpha ? static_cast<transparencyMethod>(method) : kErrorValue;
    m_alpha = m_method == kByAlpha ? Adesk::UInt8(value & 0xFF) : 255;
  }

  bool operator==(const AcCmTransparency& other) const {
    return m_method == other.m_method && m_alpha == other.m_alpha;
  }
  bool operator!=(const AcCmTransparency& other) const { return !(*this == other); }

 private:
  transparencyMethod m_method = kByLayer;
  Adesk::UInt8 m_alpha = 255;
};
