#pragma once
// Small helpers shared by the geometry sources (not exported).
#include <cmath>
#include <utility>

namespace kvge {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The angle brought into [0, 2pi).
inline double normalizeAngle(double angle) {
  // fmod gives back any angle smaller than a turn exactly: spare the call for those.
  double a = angle > -kTwoPi && angle < kTwoPi ? angle : std::fmod(angle, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  if (a >= kTwoPi) a = 0.0;  // -tiny + 2pi rounds to 2pi
  return a;
}

}  // namespace kvge

namespace kvge {

// C = A * B for N x N arrays; C may alias neither.
template <int N>
void multiply(const double (&a)[N][N], const double (&b)[N][N], double (&c)[N][N]) {
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      double s = 0.0;
      for (int k = 0; k < N; ++k) s += a[i][k] * b[k][j];
      c[i][j] = s;
    }
}

// Determinant by elimination with partial pivoting.
template <int N>
double determinant(const double (&m)[N][N]) {
  double a[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) a[i][j] = m[i][j];
  double det = 1.0;
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int r = col + 1; r < N; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (a[pivot][col] == 0.0) return 0.0;
    if (pivot != col) {
      for (int j = 0; j < N; ++j) std::swap(a[pivot][j], a[col][j]);
      det = -det;
    }
    det *= a[col][col];
    for (int r = col + 1; r < N; ++r) {
      const double f = a[r][col] / a[col][col];
      for (int j = col; j < N; ++j) a[r][j] -= f * a[col][j];
    }
  }
  return det;
}

// |det| over the product of the column lengths: 1 for orthogonal columns, 0 when singular.
// An affine matrix (last row 0 ... 0 1) is judged by its linear part only, so that a large
// translation does not make it look singular.
template <int N>
double conditionRatio(const double (&m)[N][N]) {
  bool affine = m[N - 1][N - 1] == 1.0;
  for (int j = 0; j + 1 < N; ++j) affine = affine && m[N - 1][j] == 0.0;
  const int n = affine ? N - 1 : N;
  double a[N][N] = {};
  double product = 1.0;
  for (int j = 0; j < n; ++j) {
    double len2 = 0.0;
    for (int i = 0; i < n; ++i) {
      a[i][j] = m[i][j];
      len2 += m[i][j] * m[i][j];
    }
    product *= std::sqrt(len2);
  }
  for (int i = n; i < N; ++i) a[i][i] = 1.0;
  if (product == 0.0) return 0.0;
  return std::fabs(determinant<N>(a)) / product;
}

// Gauss-Jordan inversion; false when a pivot vanishes.
template <int N>
bool invert(const double (&m)[N][N], double (&out)[N][N]) {
  double a[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      a[i][j] = m[i][j];
      out[i][j] = i == j ? 1.0 : 0.0;
    }
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int r = col + 1; r < N; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (a[pivot][col] == 0.0) return false;
    if (pivot != col)
      for (int j = 0; j < N; ++j) {
        std::swap(a[pivot][j], a[col][j]);
        std::swap(out[pivot][j], out[col][j]);
      }
    const double p = a[col][col];
    for (int j = 0; j < N; ++j) {
      a[col][j] /= p;
      out[col][j] /= p;
    }
    for (int r = 0; r < N; ++r) {
      if (r == col || a[r][col] == 0.0) continue;
      const double f = a[r][col];
      for (int j = 0; j < N; ++j) {
        a[r][j] -= f * a[col][j];
        out[r][j] -= f * out[col][j];
      }
    }
  }
  return true;
}

}  // namespace kvge
