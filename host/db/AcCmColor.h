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
