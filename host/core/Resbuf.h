#pragma once
// Result-buffer lists: creation, release and building. Strings and binary chunks held by a
// result buffer are allocated with malloc and released by acutRelRb.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "core/AdsTypes.h"
#include "core/RtCodes.h"

namespace kvcore {

enum class RbValueKind { None, Real, Point, Short, Long, Int64, String, Name, Binary };

// The value a result buffer of this type (an RT code or a DXF group code) carries.
inline RbValueKind rbValueKind(int type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      return RbValueKind::Real;
    case RTPOINT:
    case RT3DPOINT:
      return RbValueKind::Point;
    case RTSHORT:
      return RbValueKind::Short;
    case RTLONG:
      return RbValueKind::Long;
    case RTSTR:
    case RTDXF0:
      return RbValueKind::String;
    case RTENAME:
    case RTPICKS:
      return RbValueKind::Name;
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
    case RTRESBUF:
      return RbValueKind::None;
    default:
      break;
  }
  const int c = type;
  if (c == -1 || c == -2) return RbValueKind::Name;  // entity name, first entity of a table
  if (c == -4) return RbValueKind::String;           // selection filter operator "<OR" ...
  if (c < 0) return RbValueKind::None;               // -3 xdata marker and the rest
  if (c <= 9) return RbValueKind::String;
  if (c <= 39) return RbValueKind::Point;
  if (c <= 59) return RbValueKind::Real;
  if (c <= 79) return RbValueKind::Short;
  if (c <= 89) return RbValueKind::None;
  if (c <= 99) return RbValueKind::Long;
  if (c == 100 || c == 101 || c == 102 || c == 105) return RbValueKind::String;
  if (c >= 110 && c <= 149) return c <= 139 ? RbValueKind::Point : RbValueKind::Real;
  if (c >= 160 && c <= 169) return RbValueKind::Int64;
  if (c >= 170 && c <= 179) return RbValueKind::Short;
  if (c >= 210 && c <= 239) return RbValueKind::Point;
  if (c >= 270 && c <= 289) return RbValueKind::Short;
  if (c >= 290 && c <= 299) return RbValueKind::Short;
  if (c >= 300 && c <= 309) return RbValueKind::String;
  if (c >= 310 && c <= 319) return RbValueKind::Binary;
  if (c >= 320 && c <= 329) return RbValueKind::String;  // handles as text
  if (c >= 330 && c <= 369) return RbValueKind::Name;
  if (c >= 370 && c <= 389) return RbValueKind::Short;
  if (c >= 390 && c <= 399) return RbValueKind::Name;
  if (c >= 400 && c <= 409) return RbValueKind::Short;
  if (c >= 410 && c <= 419) return RbValueKind::String;
  if (c >= 420 && c <= 429) return RbValueKind::Long;
  if (c >= 430 && c <= 439) return RbValueKind::String;
  if (c >= 440 && c <= 459) return RbValueKind::Long;
  if (c >= 460 && c <= 469) return RbValueKind::Real;
  if (c >= 470 && c <= 479) return RbValueKind::String;
  if (c >= 999 && c <= 1003) return RbValueKind::String;
  if (c == 1004) return RbValueKind::Binary;
  // A handle, as text; 1006-1009 are strings too in files, so held and released as such.
  if (c >= 1005 && c <= 1009) return RbValueKind::String;
  if (c >= 1010 && c <= 1059) return c <= 1039 ? RbValueKind::Point : RbValueKind::Real;
  if (c >= 1060 && c <= 1070) return RbValueKind::Short;
  if (c == 1071) return RbValueKind::Long;
  return RbValueKind::None;
}

inline wchar_t* rbDupString(const wchar_t* s) {
  if (!s) s = L"";
  const std::size_t n = std::wcslen(s) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (copy) std::memcpy(copy, s, n * sizeof(wchar_t));
  return copy;
}

}  // namespace kvcore

// A new result buffer of the given type, value cleared.
inline resbuf* acutNewRb(int type) {
  auto* rb = new resbuf();
  rb->restype = static_cast<short>(type);
  return rb;
}

// Releases a whole list, with the strings and chunks it holds.
inline int acutRelRb(resbuf* rb) {
  while (rb) {
    resbuf* next = rb->rbnext;
    switch (kvcore::rbValueKind(rb->restype)) {
      case kvcore::RbValueKind::String:
        std::free(rb->resval.rstring);
        break;
      case kvcore::RbValueKind::Binary:
        std::free(rb->resval.rbinary.buf);
        break;
      default:
        break;
    }
    delete rb;
    rb = next;
  }
  return RTNORM;
}

// Builds a list from (type, value) pairs ended by 0. Reals are double, points a pointer to
// three doubles, shorts and longs int, strings wide text, names an ads_name. Group code 0 of
// an entity list is passed as RTDXF0. Returns null on a type it does not know.
inline resbuf* acutBuildList(int type, ...) {
  va_list ap;
  va_start(ap, type);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int t = type; t != 0; t = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(t);
    switch (kvcore::rbValueKind(t)) {
      case kvcore::RbValueKind::None:
        break;
      case kvcore::RbValueKind::Real:
        rb->resval.rreal = va_arg(ap, double);
        break;
      case kvcore::RbValueKind::Point: {
        const ads_real* p = va_arg(ap, const ads_real*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
        break;
      }
      case kvcore::RbValueKind::Short:
        rb->resval.rint = static_cast<short>(va_arg(ap, int));
        break;
      case kvcore::RbValueKind::Long:
        rb->resval.rlong = static_cast<Adesk::Int32>(va_arg(ap, int));
        break;
      case kvcore::RbValueKind::Int64:
        rb->resval.mnInt64 = va_arg(ap, Adesk::Int64);
        break;
      case kvcore::RbValueKind::String:
        rb->resval.rstring = kvcore::rbDupString(va_arg(ap, const wchar_t*));
        break;
      case kvcore::RbValueKind::Name: {
        const Adesk::LongPtr* n = va_arg(ap, const Adesk::LongPtr*);
        rb->resval.rlname[0] = n ? n[0] : 0;
        rb->resval.rlname[1] = n ? n[1] : 0;
        break;
      }
      case kvcore::RbValueKind::Binary:
        delete rb;
        acutRelRb(head);
        va_end(ap);
        return nullptr;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(ap);
  return head;
}
