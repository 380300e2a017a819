#include "KvGelib18/KvGeSort.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

const double kTwoPi = 2.0 * 3.14159265358979323846;

// Hoare partition around the middle element's key, taken before any exchange.
template <class T, class Key>
void quickSort(T* a, int lo, int hi, const Key& key) {
  if (a == nullptr || lo < 0 || hi <= lo) return;
  int i = lo;
  int j = hi;
  const auto pivot = key(a[(lo + hi) / 2]);
  do {
    while (key(a[i]) < pivot) ++i;
    while (key(a[j]) > pivot) --j;
    if (i <= j) {
      std::swap(a[i], a[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) quickSort(a, lo, j, key);
  if (i < hi) quickSort(a, i, hi, key);
}

template <class T>
struct Keyed {
  double key;
  T item;
};

// Sorts items by precomputed keys, exchanging keys and items together.
template <class T>
void sortByKeys(std::vector<Keyed<T>>& keyed) {
  quickSort(keyed.data(), 0, static_cast<int>(keyed.size()) - 1,
            [](const Keyed<T>& k) { return k.key; });
}

}  // namespace

void QuickSort(double* values, int lo, int hi) {
  quickSort(values, lo, hi, [](double v) { return v; });
}

void QuickSort(int* values, int lo, int hi) {
  quickSort(values, lo, hi, [](int v) { return v; });
}

void QuickSort(AcGePoint2d* points, int lo, int hi, int coord) {
  if (coord == 0)
    quickSort(points, lo, hi, [](const AcGePoint2d& p) { return p.x; });
  else if (coord == 1)
    quickSort(points, lo, hi, [](const AcGePoint2d& p) { return p.y; });
}

void QuickSort(AcGePoint3d* points, int lo, int hi, int coord) {
  if (coord == 0)
    quickSort(points, lo, hi, [](const AcGePoint3d& p) { return p.x; });
  else if (coord == 1)
    quickSort(points, lo, hi, [](const AcGePoint3d& p) { return p.y; });
  else if (coord == 2)
    quickSort(points, lo, hi, [](const AcGePoint3d& p) { return p.z; });
}

// Comparing projections orders the points exactly as turning the direction onto X and
// sorting by x would, without rewriting the coordinates.
void QuickSort(AcArray<AcGePoint2d>& points, const AcGeVector2d& dir) {
  const AcGeVector2d d = dir.isZeroLength() ? AcGeVector2d::kXAxis : dir.normal();
  std::vector<Keyed<AcGePoint2d>> keyed;
  keyed.reserve(points.length());
  for (int i = 0; i < points.length(); ++i)
    keyed.push_back({points[i].x * d.x + points[i].y * d.y, points[i]});
  sortByKeys(keyed);
  for (int i = 0; i < points.length(); ++i) points[i] = keyed[i].item;
}

void QuickSort(AcGePoint3d* points, int n, const AcGeVector3d& dir) {
  if (points == nullptr || n < 2) return;
  const AcGeVector3d d = dir.isZeroLength() ? AcGeVector3d::kXAxis : dir.normal();
  std::vector<Keyed<AcGePoint3d>> keyed;
  keyed.reserve(n);
  for (int i = 0; i < n; ++i) keyed.push_back({points[i].asVector().dotProduct(d), points[i]});
  sortByKeys(keyed);
  for (int i = 0; i < n; ++i) points[i] = keyed[i].item;
}

void QuickSortAngular(const AcGePoint2d& centre, double start, AcArray<AcGePoint2d>& points,
                      int clockwise) {
  const double a0 = GetAngle(start);
  std::vector<Keyed<AcGePoint2d>> keyed;
  keyed.reserve(points.length());
  for (int i = 0; i < points.length(); ++i) {
    const AcGePoint2d& p = points[i];
    const double a = GetAngle(std::atan2(p.y - centre.y, p.x - centre.x));
    double key = clockwise == 0 ? a - a0 : a0 - a;
    if (key < 0.0) key += kTwoPi;
    keyed.push_back({key, p});
  }
  sortByKeys(keyed);
  for (int i = 0; i < points.length(); ++i) points[i] = keyed[i].item;
}

double GetAngle(double angle) {
  // Truncating the turns toward zero, as a 32-bit conversion does for every angle it can hold.
  const double t = angle / kTwoPi;
  double a = (t - std::trunc(t)) * kTwoPi;
  if (a < 0.0) a += kTwoPi;
  // A tiny negative angle rounds up to 2pi itself, which is outside the range.
  if (a >= kTwoPi) a = 0.0;
  return a;
}

int isAngleBetween(double angle, double from, double to) {
  if (to > from) return from < angle && angle < to ? 1 : 0;
  return angle < to || angle > from ? 1 : 0;
}

double KvDoubleMod(double a, double b, int& q) {
  if (b == 0.0) {
    // No quotient: the value is its own remainder.
    q = 0;
    return a;
  }
  const double t = a / b;
  if (std::fabs(t) < 2147483648.0) {
    q = static_cast<int>(t);
    return a - b * q;
  }
  // The quotient does not fit 32 bits: keep the exact remainder and saturate the count.
  q = std::isnan(t) ? 0 : (t < 0.0 ? -2147483647 - 1 : 2147483647);
  return std::fmod(a, b);
}

double KvDoubleMod(double a, double b) {
  int q = 0;
  return KvDoubleMod(a, b, q);
}

double sum(const AcArray<double>& values) {
  double s = 0.0;
  for (int i = 0; i < values.length(); ++i) s += values[i];
  return s;
}

double sumAbs(const AcArray<double>& values) {
  double s = 0.0;
  for (int i = 0; i < values.length(); ++i) s += std::fabs(values[i]);
  return s;
}
