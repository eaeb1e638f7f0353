#pragma once
// OpenGL's published matrices, written out (gluLookAt, gluPerspective and glOrtho), so that
// the tests of drawn pictures compute where a point must appear without the scene graph.
#include <array>
#include <cmath>

namespace glref {

// Applied to a point; the window pixel (origin bottom left).
using Vec3 = std::array<double, 3>;
inline Vec3 Sub(Vec3 a, Vec3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Dot(Vec3 a, Vec3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3 Unit(Vec3 a) {
  const double l = std::sqrt(Dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}
// Eye coordinates of p for gluLookAt(eye, centre, up).
inline Vec3 LookAt(Vec3 eye, Vec3 centre, Vec3 up, Vec3 p) {
  const Vec3 f = Unit(Sub(centre, eye));
  const Vec3 s = Unit(Cross(f, up));
  const Vec3 u = Cross(s, f);
  const Vec3 d = Sub(p, eye);
  return {Dot(s, d), Dot(u, d), -Dot(f, d)};
}
inline std::array<double, 2> Perspective(double fovy, double aspect, Vec3 e, int w, int h) {
  const double f = 1 / std::tan(fovy * M_PI / 360);
  const double xn = f / aspect * e[0] / -e[2], yn = f * e[1] / -e[2];
  return {(xn + 1) / 2 * w, (yn + 1) / 2 * h};
}
inline std::array<double, 2> Ortho(double l, double r, double b, double t, Vec3 e, int w, int h) {
  const double xn = 2 / (r - l) * e[0] - (r + l) / (r - l), yn = 2 / (t - b) * e[1] - (t + b) / (t - b);
  return {(xn + 1) / 2 * w, (yn + 1) / 2 * h};
}

}  // namespace glref
