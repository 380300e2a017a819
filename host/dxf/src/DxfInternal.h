#pragma once
// What the DXF writer and reader share inside the library.
#include <cmath>
#include <cwctype>
#include <string>
#include <string_view>

#include "db/AcDbObject.h"
#include "ge/AcGeMatrix3d.h"

namespace kvdxf {

// A proxy for an object of an unknown class read from DXF: groups is the DXF text of its
// groups (from its first subclass marker, xdata left out), written back as it is; sequence is
// the DXF text of the records it heads (vertices, their end marker), written after it.
AcDbObject* newDxfProxy(const std::wstring& className, const std::wstring& dxfName, bool entity,
                        const std::string& groups, const std::string& sequence = {});
// True for such a proxy, with what it was made of.
bool dxfProxyRecord(const AcDbObject* object, std::wstring& dxfName, std::string& groups,
                    std::string* sequence = nullptr);
bool isDxfProxy(const AcDbObject* object);

// Names compare case-blind, as the platform's do.
inline std::wstring lower(const ACHAR* text) {
  std::wstring out;
  for (const ACHAR* p = text ? text : L""; *p; ++p)
    out.push_back(static_cast<ACHAR>(std::towlower(*p)));
  return out;
}
inline bool sameName(const ACHAR* a, const ACHAR* b) {
  a = a ? a : L"";
  b = b ? b : L"";
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}
inline std::wstring upper(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
  return text;
}

// The axes of the object coordinate system of a normal (the format's arbitrary axis rule).
inline AcGeVector3d ecsX(const AcGeVector3d& normal) {
  const AcGeMatrix3d frame = AcGeMatrix3d::planeToWorld(normal);
  return AcGeVector3d(frame(0, 0), frame(1, 0), frame(2, 0));
}
inline AcGeVector3d ecsY(const AcGeVector3d& normal) {
  const AcGeMatrix3d frame = AcGeMatrix3d::planeToWorld(normal);
  return AcGeVector3d(frame(0, 1), frame(1, 1), frame(2, 1));
}
// The angle in [0, 2pi).
inline double normalizedAngle(double angle) {
  const double twoPi = 2 * M_PI;
  angle = std::fmod(angle, twoPi);
  if (angle < 0) angle += twoPi;
  if (angle >= twoPi) angle = 0;
  return angle;
}

}  // namespace kvdxf
