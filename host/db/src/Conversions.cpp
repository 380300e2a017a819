/*
 * Turns distances and angles into drawing-unit text and back, intersects lines, and moves points
 * between world, user and entity coordinate systems. Writing resolves a negative unit or precision
 * from the working database, builds the whole text as a wide string and then copies it out;
 * reading trims the text, parses it by unit and stores the number only on success. Coordinate
 * changes build a matrix from each system to world and apply it, or its inverse, to a point or a
 * vector. Nothing is kept between calls, so defaults and the user system follow whichever drawing
 * is current.
 */
#include "db/Conversions.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

#include "EntityCommon.h"
#include "db/EntityLists.h"
#include "win/win.h"

namespace {

constexpr double kTwoPi = 2 * M_PI;

// Null when there are no host services or no current drawing, so callers need a fallback or an
// early return.
AcDbDatabase* working() {
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

// The size counts the terminating zero. Text that does not fit is not cut: the buffer becomes an
// empty string and the call fails, so a caller never sees half a number.
int copyOut(const std::wstring& text, ACHAR* str, size_t size) {
  if (!str || size == 0) return RTERROR;
  if (text.size() + 1 > size) {
    str[0] = 0;
    return RTERROR;
  }
  std::wmemcpy(str, text.c_str(), text.size() + 1);
  return RTNORM;
}

std::wstring fixed(double value, int prec) { return kvwin::formatW(L"%.*f", prec, value); }

// A whole number and a fraction in 1/2^prec steps, reduced ("3 1/2", "1/4", "3").
std::wstring fraction(double value, int prec) {
  // Rounding to whole steps comes before the split, so a fraction that rounds up carries into the
  // whole part. With 3.5 and prec 4 there are 56 steps of 1/16: whole 3, numerator 8, halved down
  // to 1/2. The value is expected not to be negative; linearText passes magnitudes.
  const int denominator = 1 << std::clamp(prec, 0, 8);
  long long steps = std::llround(value * denominator);
  const long long whole = steps / denominator;
  long long numerator = steps % denominator;
  int den = denominator;
  while (numerator && numerator % 2 == 0) {
    numerator /= 2;
    den /= 2;
  }
  if (!numerator) return kvwin::formatW(L"%lld", whole);
  if (!whole) return kvwin::formatW(L"%lld/%d", numerator, den);
  return kvwin::formatW(L"%lld %lld/%d", whole, numerator, den);
}

// Formats the magnitude and puts the sign on at the end, so each unit's rounding and splitting
// deals with positive numbers only. An unknown unit gives an empty text; acdbRToS rejects such
// units first.
std::wstring linearText(double value, int unit, int prec) {
  const bool negative = value < 0;
  const double a = std::fabs(value);
  std::wstring text;
  switch (unit) {
    case 1: {
      // Two exponent digits, whatever the C runtime's own %E gives.
      int exponent = a > 0 ? static_cast<int>(std::floor(std::log10(a))) : 0;
      double mantissa = a > 0 ? a / std::pow(10.0, exponent) : 0;
      // The test is on the mantissa as it will be shown, since rounding can push it to 10. For
      // 99.996 at prec 2, 9.9996 would show as 10.00, so it becomes 0.99996 with exponent 2 and
      // prints 1.00E+02.
      if (std::stod(fixed(mantissa, prec)) >= 10) {
        mantissa /= 10;
        ++exponent;
      }
      text = fixed(mantissa, prec) +
             kvwin::formatW(L"E%c%02d", exponent < 0 ? L'-' : L'+', std::abs(exponent));
      break;
    }
    case 2:
      text = fixed(a, prec);
      break;
    case 3: {
      double feet = std::floor(a / 12);
      double inches = a - feet * 12;
      // Inches that would show as 12 carry into the feet: 23.999 at prec 2 is 1 foot and 11.999
      // inches, which prints as 2'-0.00" instead of 1'-12.00".
      if (std::stod(fixed(inches, prec)) >= 12) {
        feet += 1;
        inches = 0;
      }
      text = kvwin::formatW(L"%.0f'-", feet) + fixed(inches, prec) + L"\"";
      break;
    }
    case 4: {
      const int denominator = 1 << std::clamp(prec, 0, 8);
      // Rounds the whole distance to steps before taking feet out, so the inches stay below 12.
      // For 15.5 at prec 4 there are 248 steps, 192 to a foot: 1 foot and 56 steps, or 3.5 inches,
      // giving 1'-3 1/2".
      const long long steps = std::llround(a * denominator);
      const long long perFoot = 12LL * denominator;
      const long long feet = steps / perFoot;
      const double inches = static_cast<double>(steps % perFoot) / denominator;
      text = feet ? kvwin::formatW(L"%lld'-", feet) + fraction(inches, prec) + L"\""
                  : fraction(inches, prec) + L"\"";
      break;
    }
    case 5:
      text = fraction(a, prec);
      break;
    default:
      return std::wstring();
  }
  // No sign on a value that shows as zero.
  const std::wstring mantissa = text.substr(0, text.find(L'E'));
  // The digits shown decide the sign, not the value: -0.001 at prec 2 prints 0.00.
  return negative && mantissa.find_first_of(L"123456789") != std::wstring::npos ? L"-" + text
                                                                                : text;
}

std::wstring angleText(double radians, int unit, int prec) {
  // fmod keeps the sign of its input, so a negative remainder needs a full turn added: -90 degrees
  // becomes 270.
  double a = std::fmod(radians, kTwoPi);
  if (a < 0) a += kTwoPi;
  switch (unit) {
    case 0:
      return fixed(a * 180 / M_PI, prec);
    case 1: {
      double degrees = a * 180 / M_PI;
      long long totalSeconds = std::llround(degrees * 3600);
      const long long d = totalSeconds / 3600;
      const long long m = (totalSeconds / 60) % 60;
      const long long s = totalSeconds % 60;
      if (prec <= 0) return kvwin::formatW(L"%lldd", std::llround(degrees));
      // Minutes are rounded as one total and then split, so 29.9999 degrees makes 1800 minutes and
      // prints 30d0', not 29d60'.
      if (prec <= 2)
        return kvwin::formatW(L"%lldd%lld'", std::llround(degrees * 60) / 60,
                              std::llround(degrees * 60) % 60);
      if (prec <= 4) return kvwin::formatW(L"%lldd%lld'%lld\"", d, m, s);
      const double seconds = degrees * 3600 - static_cast<double>(d * 3600 + m * 60);
      return kvwin::formatW(L"%lldd%lld'", d, m) + fixed(seconds, prec - 4) + L"\"";
    }
    case 2:
      return fixed(a * 200 / M_PI, prec) + L"g";
    case 3:
      return fixed(a, prec) + L"r";
    case 4: {
      // Bearing from north or south towards east or west.
      const double degrees = a * 180 / M_PI;
      if (std::fabs(degrees - 90) < 1e-9) return L"E";
      if (std::fabs(degrees - 270) < 1e-9) return L"W";
      if (std::fabs(degrees) < 1e-9 || std::fabs(degrees - 360) < 1e-9) return L"N 90d E";
      // Angles run anticlockwise from east. 225 degrees is neither below 180 nor on the east side,
      // and its bearing is 270 - 225 = 45, so it prints S 45d W at precision 0.
      const bool north = degrees < 180;
      const bool east = degrees < 90 || degrees > 270;
      double bearing = north ? std::fabs(90 - degrees) : std::fabs(270 - degrees);
      // The bearing is written by this same function in unit 1, so the precision has the same
      // meaning in both units.
      return std::wstring(north ? L"N " : L"S ") + angleText(bearing * M_PI / 180, 1, prec) +
             (east ? L" E" : L" W");
    }
    default:
      return std::wstring();
  }
}

// A negative argument asks for the drawing's own setting. Zero is not negative and is passed on as
// given, so acdbRToS rejects it as a unit but takes it as a precision.
int linearDefault(int unit, bool isUnit) {
  AcDbDatabase* db = working();
  if (isUnit) return unit >= 0 ? unit : (db ? db->lunits() : 2);
  return unit >= 0 ? unit : (db ? db->luprec() : 4);
}

int angularDefault(int value, bool isUnit) {
  AcDbDatabase* db = working();
  if (isUnit) return value >= 0 ? value : (db ? db->aunits() : 0);
  return value >= 0 ? value : (db ? db->auprec() : 0);
}

// A plain number (decimal or scientific) filling the whole text.
bool plainNumber(const std::wstring& text, double& value) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str(), &end);
  return end && *end == 0 && end != text.c_str();
}

// The text must not be null; the public readers check that before calling.
std::wstring trimmed(const ACHAR* str) {
  std::wstring text = str;
  while (!text.empty() && std::iswspace(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::iswspace(text[start])) ++start;
  return text.substr(start);
}

// "3", "3.5", "1/2", "3 1/2", "3-1/2" as a number.
bool inchesOrFraction(std::wstring text, double& value) {
  if (text.empty()) return false;
  double whole = 0;
  const size_t slash = text.find(L'/');
  if (slash == std::wstring::npos) return plainNumber(text, value);
  // The last space or dash before the slash parts the whole number from the fraction: "3-1/2"
  // splits into 3 and "1/2", giving 3.5. A leading minus would be taken for that separator, so
  // callers strip it first.
  size_t split = text.find_last_of(L" -", slash);
  std::wstring fractionPart = text;
  if (split != std::wstring::npos) {
    if (!plainNumber(text.substr(0, split), whole)) return false;
    fractionPart = text.substr(split + 1);
  }
  const size_t bar = fractionPart.find(L'/');
  double numerator = 0, denominator = 0;
  if (!plainNumber(fractionPart.substr(0, bar), numerator) ||
      !plainNumber(fractionPart.substr(bar + 1), denominator) || denominator == 0)
    return false;
  value = whole + numerator / denominator;
  return true;
}

// Feet and inches: 1'-3.5", 1'3-1/2", 15", 2'.
bool feetAndInches(const std::wstring& text, double& value) {
  std::wstring rest = text;
  bool negative = false;
  // The sign is held back and applied to the total, so -1'-3.5" is -15.5 and not -12 + 3.5.
  if (!rest.empty() && rest[0] == L'-') {
    negative = true;
    rest = rest.substr(1);
  }
  double feet = 0, inches = 0;
  const size_t tick = rest.find(L'\'');
  if (tick != std::wstring::npos) {
    if (!plainNumber(rest.substr(0, tick), feet)) return false;
    rest = rest.substr(tick + 1);
    // A dash after the foot mark is a separator, not a minus.
    if (!rest.empty() && rest[0] == L'-') rest = rest.substr(1);
  }
  if (!rest.empty() && rest.back() == L'"') rest.pop_back();
  if (!rest.empty() && !inchesOrFraction(rest, inches)) return false;
  // Feet alone are enough, as in 2' for 24, but empty text or a lone inch mark is refused.
  if (tick == std::wstring::npos && rest.empty()) return false;
  value = (feet * 12 + inches) * (negative ? -1 : 1);
  return true;
}

// Reads a plain number of degrees or the d ' " form: 45d30'15" is 45 + 30/60 + 15/3600, about
// 45.5042. Minutes and seconds may be left out, but whatever follows the minutes must end with the
// seconds mark.
bool dmsAngle(const std::wstring& text, double& degrees) {
  const size_t d = text.find(L'd');
  if (d == std::wstring::npos) return plainNumber(text, degrees);
  double deg = 0, min = 0, sec = 0;
  if (!plainNumber(text.substr(0, d), deg)) return false;
  std::wstring rest = text.substr(d + 1);
  const size_t m = rest.find(L'\'');
  if (m != std::wstring::npos) {
    if (!plainNumber(rest.substr(0, m), min)) return false;
    rest = rest.substr(m + 1);
  }
  if (!rest.empty()) {
    if (rest.back() != L'"' || !plainNumber(rest.substr(0, rest.size() - 1), sec)) return false;
  }
  degrees = deg + min / 60 + sec / 3600;
  return true;
}

// The Z axis is not stored; it follows from X cross Y. Without a database the result stays the
// identity, which means world coordinates.
AcGeMatrix3d ucsToWorld(AcDbDatabase* db) {
  AcGeMatrix3d m;
  if (!db) return m;
  const AcGeVector3d x = db->ucsxdir(), y = db->ucsydir();
  m.setCoordSystem(db->ucsorg(), x, y, x.crossProduct(y));
  return m;
}

// World Z is the answer for an entity that cannot be opened and for types not tested here. An
// opened entity must reach the close below, so do not return early from between.
AcGeVector3d entityNormal(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  AcGeVector3d normal(0, 0, 1);
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true) != Acad::eOk) return normal;
  if (auto* e = AcDbLine::cast(entity))
    normal = e->normal();
  else if (auto* e = AcDbCircle::cast(entity))
    normal = e->normal();
  else if (auto* e = AcDbArc::cast(entity))
    normal = e->normal();
  else if (auto* e = AcDbPolyline::cast(entity))
    normal = e->normal();
  else if (auto* e = AcDbPoint::cast(entity))
    normal = e->normal();
  else if (auto* e = AcDbSolid::cast(entity))
    normal = e->normal();
  else if (auto* e = AcDbText::cast(entity))
    normal = e->normal();
  else if (auto* e = AcDbMText::cast(entity))
    normal = e->normal();
  entity->close();
  return normal;
}

// The system's coordinates to world coordinates.
bool toWorldMatrix(const resbuf* system, AcDbDatabase* db, AcGeMatrix3d& m) {
  if (!system) return false;
  switch (system->restype) {
    case RTSHORT:
      switch (system->resval.rint) {
        case 0:
        case 2:
        case 3:
          m.setToIdentity();
          return true;
        case 1:
          m = ucsToWorld(db);
          return true;
        default:
          return false;
      }
    case RTENAME: {
      AcDbObjectId id;
      if (acdbGetObjectId(id, system->resval.rlname) != Acad::eOk) return false;
      m = AcGeMatrix3d::planeToWorld(entityNormal(id));
      return true;
    }
    case RT3DPOINT: {
      const AcGeVector3d n(system->resval.rpoint[0], system->resval.rpoint[1],
                           system->resval.rpoint[2]);
      if (n.length() < 1e-12) return false;
      m = AcGeMatrix3d::planeToWorld(n);
      return true;
    }
    default:
      return false;
  }
}

// A vector takes the rotation but not the move: with the origin at (10,0,0) and world axes, point
// (1,0,0) becomes (11,0,0) while vector (1,0,0) stays. The input is copied before the output is
// written, so p and q may be the same array.
void apply(const AcGeMatrix3d& m, const ads_point p, ads_point q, bool vec) {
  if (vec) {
    AcGeVector3d v(p[0], p[1], p[2]);
    v.transformBy(m);
    q[0] = v.x, q[1] = v.y, q[2] = v.z;
  } else {
    AcGePoint3d v(p[0], p[1], p[2]);
    v.transformBy(m);
    q[0] = v.x, q[1] = v.y, q[2] = v.z;
  }
}

}  // namespace

int acdbRToS(ads_real val, int unit, int prec, ACHAR* str, size_t size) {
  unit = linearDefault(unit, true);
  // The clamp follows the default, so a precision taken from the drawing is held to 0 to 8 as
  // well.
  prec = std::clamp(linearDefault(prec, false), 0, 8);
  if (unit < 1 || unit > 5) return RTERROR;
  return copyOut(linearText(val, unit, prec), str, size);
}

// The string must come from new[]. The caller's pointer is cleared, so a repeated call does
// nothing.
void acutDelString(ACHAR*& str) {
  delete[] str;
  str = nullptr;
}

// Without a size the buffer is taken to hold 100 characters, which the caller must provide.
int acdbRToS(ads_real val, int unit, int prec, ACHAR* str) {
  return acdbRToS(val, unit, prec, str, 100);
}

int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str, size_t size) {
  unit = angularDefault(unit, true);
  prec = std::clamp(angularDefault(prec, false), 0, 8);
  if (unit < 0 || unit > 4) return RTERROR;
  return copyOut(angleText(val, unit, prec), str, size);
}

int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str) {
  return acdbAngToS(val, unit, prec, str, 100);
}

int acdbDisToF(const ACHAR* str, int unit, ads_real* v) {
  if (!str || !v) return RTERROR;
  unit = linearDefault(unit, true);
  if (unit < 1 || unit > 5) return RTERROR;
  const std::wstring text = trimmed(str);
  double value = 0;
  // A plain number is accepted in every linear unit and is the only form unit 1 takes. The unit
  // matters only for feet, inches and fractions.
  if (plainNumber(text, value)) {
    *v = value;
    return RTNORM;
  }
  bool ok = false;
  if (unit == 3 || unit == 4)
    ok = feetAndInches(text, value);
  else if (unit == 5 || unit == 2) {
    // The minus comes off first and is applied to the sum. Otherwise "-3 1/2" would read as -3 +
    // 0.5 = -2.5.
    const bool negative = !text.empty() && text[0] == L'-';
    ok = inchesOrFraction(negative ? text.substr(1) : text, value);
    if (negative) value = -value;
  }
  if (!ok) return RTERROR;
  *v = value;
  return RTNORM;
}

// Every unit is first brought to degrees; the shared end then converts to radians within one turn.
int acdbAngToF(const ACHAR* str, int unit, ads_real* v) {
  if (!str || !v) return RTERROR;
  unit = angularDefault(unit, true);
  std::wstring text = trimmed(str);
  double degrees = 0;
  bool ok = false;
  switch (unit) {
    case 0:
    case 1:
      ok = dmsAngle(text, degrees);
      break;
    case 2:
      if (!text.empty() && text.back() == L'g') text.pop_back();
      ok = plainNumber(text, degrees);
      // 400 grads make a full turn, so 100g is 90 degrees.
      degrees *= 0.9;
      break;
    case 3:
      if (!text.empty() && text.back() == L'r') text.pop_back();
      ok = plainNumber(text, degrees);
      degrees *= 180 / M_PI;
      break;
    case 4: {
      if (text == L"N") {
        degrees = 90;
        ok = true;
        break;
      }
      if (text == L"S") {
        degrees = 270;
        ok = true;
        break;
      }
      if (text == L"E") {
        degrees = 0;
        ok = true;
        break;
      }
      if (text == L"W") {
        degrees = 180;
        ok = true;
        break;
      }
      if (text.size() < 3) break;
      const wchar_t ns = std::towupper(text.front()), ew = std::towupper(text.back());
      if ((ns != L'N' && ns != L'S') || (ew != L'E' && ew != L'W')) break;
      double bearing = 0;
      // Trimming matters because the spaces beside the compass letters remain: "N 45d E" leaves "
      // 45d ", and dmsAngle would refuse the trailing space. Here 90 - 45 gives 45 degrees.
      if (!dmsAngle(trimmed(text.substr(1, text.size() - 2).c_str()), bearing)) break;
      if (ns == L'N')
        degrees = ew == L'E' ? 90 - bearing : 90 + bearing;
      else
        degrees = ew == L'E' ? 270 + bearing : 270 - bearing;
      ok = true;
      break;
    }
    default:
      return RTERROR;
  }
  if (!ok) return RTERROR;
  // Brings the result into one positive turn, so -45 degrees is stored as 315 degrees in radians.
  double radians = std::fmod(degrees * M_PI / 180, kTwoPi);
  if (radians < 0) radians += kTwoPi;
  *v = radians;
  return RTNORM;
}

// A non-zero teston keeps the search to the two segments; zero lets both lines extend. RTNONE
// means no intersection was found and leaves the result untouched, while RTERROR means a null
// argument.
int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2,
               const ads_point to2, int teston, ads_point result) {
  if (!from1 || !to1 || !from2 || !to2 || !result) return RTERROR;
  AcGePoint3d point;
  if (!kvdb::intersectLines(AcGePoint3d(from1[0], from1[1], from1[2]),
                            AcGePoint3d(to1[0], to1[1], to1[2]), !teston,
                            AcGePoint3d(from2[0], from2[1], from2[2]),
                            AcGePoint3d(to2[0], to2[1], to2[2]), !teston, point))
    return RTNONE;
  result[0] = point.x;
  result[1] = point.y;
  result[2] = point.z;
  return RTNORM;
}

Adesk::Boolean acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* pDb) {
  AcDbDatabase* db = pDb ? pDb : working();
  if (!db) return Adesk::kFalse;
  mat = ucsToWorld(db);
  return Adesk::kTrue;
}

Adesk::Boolean acdbWcs2Ucs(ads_point p, ads_point q, Adesk::Boolean vec) {
  if (!p || !q || !working()) return Adesk::kFalse;
  // ucsToWorld leads out of the user system, so going into it takes the inverse.
  apply(ucsToWorld(working()).inverse(), p, q, vec);
  return Adesk::kTrue;
}

Adesk::Boolean acdbUcs2Wcs(ads_point p, ads_point q, Adesk::Boolean vec) {
  if (!p || !q || !working()) return Adesk::kFalse;
  apply(ucsToWorld(working()), p, q, vec);
  return Adesk::kTrue;
}

Adesk::Boolean acdbWcs2Ecs(ads_point p, ads_point q, ads_point normal, Adesk::Boolean vec) {
  if (!p || !q || !normal) return Adesk::kFalse;
  const AcGeVector3d n(normal[0], normal[1], normal[2]);
  // A normal of almost no length defines no plane, so it is refused before a matrix is built.
  if (n.length() < 1e-12) return Adesk::kFalse;
  apply(AcGeMatrix3d::worldToPlane(n), p, q, vec);
  return Adesk::kTrue;
}

Adesk::Boolean acdbEcs2Wcs(ads_point p, ads_point q, ads_point normal, Adesk::Boolean vec) {
  if (!p || !q || !normal) return Adesk::kFalse;
  const AcGeVector3d n(normal[0], normal[1], normal[2]);
  if (n.length() < 1e-12) return Adesk::kFalse;
  apply(AcGeMatrix3d::planeToWorld(n), p, q, vec);
  return Adesk::kTrue;
}

namespace kvdb {

int transformPoint(const ads_point pt, const resbuf* from, const resbuf* to, int disp,
                   ads_point result, AcDbDatabase* db) {
  if (!pt || !result) return RTERROR;
  if (!db) db = working();
  AcGeMatrix3d fromWorld, toWorld;
  if (!toWorldMatrix(from, db, fromWorld) || !toWorldMatrix(to, db, toWorld)) return RTERROR;
  // Both matrices lead to world, whatever their names suggest: fromWorld belongs to the source and
  // toWorld to the target. The product applies from right to left, source to world and then world
  // to target. A non-zero disp treats the input as a displacement.
  apply(toWorld.inverse() * fromWorld, pt, result, disp != 0);
  return RTNORM;
}

}  // namespace kvdb
