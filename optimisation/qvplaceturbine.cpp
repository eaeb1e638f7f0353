/*
 * Rates how well turbines keep apart, in two separate classes. CQvPlaceTurbine turns hard limits
 * and margin bands into factors and yes-or-no tests; SetDimensions must come before Setup, because
 * it clears the per-turbine sizes that Setup derives. CQvPlaceDistance turns separations into
 * values to be summed. Both keep pointers to the caller's positions, which must outlive their use,
 * and both turn offsets to the major direction with the same formula.
 */
#include "optimisation/qvplaceturbine.h"

#include "designer/rundata/qvoptimdata.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSpacingDegToRad = 0.0174532925199433;
}

// Lengths grow with l, squares with its square and ao2ro2 with its fourth power: l = 2 multiplies
// that product by 16. A new field needs the power that fits its unit.
CQvPlaceTurbine::Dims CQvPlaceTurbine::Dims::Scaled(double l) const {
  Dims d;
  d.ri = ri * l;
  d.ro = ro * l;
  d.ai = ai * l;
  d.ao = ao * l;
  d.w = w * l;
  d.ri2 = ri2 * l * l;
  d.ro2 = ro2 * l * l;
  d.ai2 = ai2 * l * l;
  d.ao2 = ao2 * l * l;
  d.ao2ro2 = ao2ro2 * l * l * l * l;
  d.w2 = w2 * l * l;
  return d;
}

void CQvPlaceTurbine::SetDimensions(const CQVOptimData& data, int32_t n, const float* diameters,
                                    const double* x, const double* y, bool different) {
  m_nTurbines = n;
  m_nShape = data.Shape;
  m_diam = diameters;
  m_x = x;
  m_y = y;
  m_bDifferent = different;
  m_cos = std::cos(data.MajorDirection * kSpacingDegToRad);
  m_sin = std::sin(data.MajorDirection * kSpacingDegToRad);
  const double D1 = n > 0 && diameters ? diameters[0] : 0.0;
  const double m = data.SpacingMargin;
  double ri, ro, ai, ao;
  // A positive margin puts the band outside the axes, a negative one inside. With a minor axis of
  // 3 and a first diameter of 80, a margin of 0.5 gives ri 240 and ro 280, and -0.5 gives 200 and
  // 240.
  if (m >= 0) {
    ri = data.MinorAxis, ro = data.MinorAxis + m, ai = data.MajorAxis, ao = data.MajorAxis + m;
  } else {
    ri = data.MinorAxis + m, ro = data.MinorAxis, ai = data.MajorAxis + m, ao = data.MajorAxis;
  }
  // A negative margin wider than an axis would give a negative inner size, which squared
  // would act as a hard limit; nothing can be nearer than 0.
  ri = std::max(ri, 0.0) * D1;
  ai = std::max(ai, 0.0) * D1;
  ro = std::max(ro, 0.0) * D1;
  ao = std::max(ao, 0.0) * D1;
  Dims& d = m_dims;
  d.ri = ri, d.ro = ro, d.ai = ai, d.ao = ao, d.w = ro - ri;
  d.ri2 = ri * ri, d.ro2 = ro * ro, d.ai2 = ai * ai, d.ao2 = ao * ao;
  d.ao2ro2 = d.ao2 * d.ro2, d.w2 = d.w * d.w;
  // Sizes scaled from the former dimensions would be wrong now; until Setup runs, PairDims falls
  // back to m_dims.
  m_perTurbine.clear();
}

void CQvPlaceTurbine::Setup() {
  m_perTurbine.clear();
  if (!m_bDifferent || m_nTurbines < 1) return;
  // m_dims already contains the first diameter, so the others scale by their ratio to it: 120
  // against 80 gives 1.5.
  const double D1 = m_diam[0];
  m_perTurbine.reserve(m_nTurbines);
  for (int32_t k = 0; k < m_nTurbines; ++k)
    m_perTurbine.push_back(m_dims.Scaled(D1 > 0 ? m_diam[k] / D1 : 1.0));
}

// The larger rotor of the pair sets the limits, so the answer is the same whichever turbine is
// asked about.
const CQvPlaceTurbine::Dims& CQvPlaceTurbine::PairDims(int32_t k, int32_t j) const {
  if (m_perTurbine.empty()) return m_dims;
  return m_diam[k] > m_diam[j] ? m_perTurbine[k] : m_perTurbine[j];
}

// Splits the offset into parts across and along the major direction, which turns clockwise from
// the y axis: at 0 along is |dy|, at 90 it is |dx|. The shapes are symmetric, so the signs can go.
void CQvPlaceTurbine::Components(int32_t k, int32_t j, double& across, double& along) const {
  const double dx = m_x[k] - m_x[j], dy = m_y[k] - m_y[j];
  across = std::fabs(m_cos * dx - m_sin * dy);
  along = std::fabs(m_sin * dx + m_cos * dy);
}

// t runs from 0 at the band's outer edge, giving 1, to 1 at the hard limit, giving 0. At t = 0.5 a
// smoothing of 0.1 gives 0.725 against 0.75 without; its linear term makes the factor start
// falling right at the edge.
double CQvPlaceTurbine::Penalty(double t) const {
  if (m_bSmoothing) return 1 - m_dSmoothing * t - (1 - m_dSmoothing) * t * t;
  return 1 - t * t;
}

double CQvPlaceTurbine::SpacingFactorCircular(int32_t k1) const {
  const int32_t k = k1 - 1;
  double f = 1;
  // Looking at later positions only means that a product over all k meets each pair once; the last
  // position gives 1.
  for (int32_t j = k + 1; j < m_nTurbines; ++j) {
    const Dims& d = PairDims(k, j);
    const double dx = m_x[k] - m_x[j], dy = m_y[k] - m_y[j];
    if (std::fabs(dx) >= d.ro || std::fabs(dy) >= d.ro) continue;
    const double h = dx * dx + dy * dy;
    // With a margin of 0 both radii are equal, so this return or the next test keeps the division
    // by a zero w from being reached.
    if (h <= d.ri2) return 0;
    if (h < d.ro2) f *= Penalty((d.ro - std::sqrt(h)) / d.w);
  }
  return f;
}

double CQvPlaceTurbine::SpacingFactorElliptical(int32_t k1) const {
  const int32_t k = k1 - 1;
  double f = 1;
  for (int32_t j = k + 1; j < m_nTurbines; ++j) {
    const Dims& d = PairDims(k, j);
    double across, along;
    Components(k, j, across, along);
    if (!(across < d.ro && along < d.ao)) continue;
    const double h = across * across + along * along;
    // This also catches coincident turbines, for which the ray formula below would divide 0 by 0.
    if (h <= d.ri2) return 0;
    // R is the distance from the centre to the outer ellipse along the line to the neighbour; with
    // no part across it is ao. The hard limit therefore lies w inside that ellipse, measured along
    // the same line.
    const double R = std::sqrt(d.ao2ro2 * h / (along * along * d.ro2 + across * across * d.ao2));
    const double t = R - std::sqrt(h);
    if (t >= d.w) return 0;
    if (t > 0) f *= Penalty(t / d.w);
  }
  return f;
}

double CQvPlaceTurbine::SpacingFactorRectangular(int32_t k1) const {
  const int32_t k = k1 - 1;
  double f = 1;
  for (int32_t j = k + 1; j < m_nTurbines; ++j) {
    const Dims& d = PairDims(k, j);
    double across, along;
    Components(k, j, across, along);
    if (!(across < d.ro && along < d.ao)) continue;
    // Beside a long side only the distance across counts: with ri 240 and ro 280, a neighbour 250
    // across has t = 0.75.
    if (across < d.ri) {
      if (along < d.ai) return 0;
      f *= Penalty((d.ao - along) / d.w);
    } else if (along < d.ai) {
      f *= Penalty((d.ro - across) / d.w);
    } else {
      // The band's corners are rounded with radius w about the inner corners.
      const double c2 = (along - d.ai) * (along - d.ai) + (across - d.ri) * (across - d.ri);
      if (c2 > d.w2) continue;
      f *= Penalty((d.w - std::sqrt(c2)) / d.w);
    }
  }
  return f;
}

double CQvPlaceTurbine::SpacingFactor(int32_t k) const {
  // Shapes count from 1 here, whereas CQvPlaceAxesValues uses 0 for circular.
  if (m_nShape == 1) return SpacingFactorCircular(k);
  if (m_nShape == 2) return SpacingFactorElliptical(k);
  return SpacingFactorRectangular(k);
}

// The clear tests look at earlier and later turbines alike and use the outer limit, so a neighbour
// in the margin band already makes them false.
bool CQvPlaceTurbine::IsClearCircular(int32_t k1) const {
  const int32_t k = k1 - 1;
  for (int32_t j = 0; j < m_nTurbines; ++j) {
    if (j == k) continue;
    const Dims& d = PairDims(k, j);
    const double dx = m_x[k] - m_x[j], dy = m_y[k] - m_y[j];
    if (std::fabs(dx) < d.ro && std::fabs(dy) < d.ro && dx * dx + dy * dy < d.ro2) return false;
  }
  return true;
}

bool CQvPlaceTurbine::IsClearElliptical(int32_t k1) const {
  const int32_t k = k1 - 1;
  for (int32_t j = 0; j < m_nTurbines; ++j) {
    if (j == k) continue;
    const Dims& d = PairDims(k, j);
    double across, along;
    Components(k, j, across, along);
    if (!(across < d.ro && along < d.ao)) continue;
    const double h = across * across + along * along;
    if (h <= d.ri2) return false;
    const double R2 = d.ao2ro2 * h / (along * along * d.ro2 + across * across * d.ao2);
    // Comparing squares gives the same answer as comparing distances and saves two roots.
    if (h < R2) return false;
  }
  return true;
}

bool CQvPlaceTurbine::IsClearRectangular(int32_t k1) const {
  const int32_t k = k1 - 1;
  for (int32_t j = 0; j < m_nTurbines; ++j) {
    if (j == k) continue;
    const Dims& d = PairDims(k, j);
    double across, along;
    Components(k, j, across, along);
    // The full outer rectangle counts here, including the corners that SpacingFactorRectangular
    // rounds off.
    if (across < d.ro && along < d.ao) return false;
  }
  return true;
}

bool CQvPlaceTurbine::IsClear(int32_t k) const {
  if (m_nShape == 1) return IsClearCircular(k);
  if (m_nShape == 2) return IsClearElliptical(k);
  return IsClearRectangular(k);
}

// ---- separation measures ----

void CQvPlaceDistance::Setup(const CQVOptimData& data, int32_t n, const double* x,
                             const double* y, bool /*differentDiameters*/,
                             const float* diameters) {
  m_nTurbines = n;
  m_x = x;
  m_y = y;
  m_nOptType = data.OptType;
  m_nShape = data.Shape;
  // A major axis of 0 has no ratio; distances along it then count in full.
  m_q = data.MajorAxis != 0 ? static_cast<double>(data.MinorAxis) / data.MajorAxis : 1.0;
  m_cos = std::cos(data.MajorDirection * kSpacingDegToRad);
  m_sin = std::sin(data.MajorDirection * kSpacingDegToRad);
  // Diameters are copied, unlike the positions, so the caller's array is needed only during this
  // call.
  m_diam.assign(n, 0.0);
  m_diam2.assign(n, 0.0);
  for (int32_t k = 0; k < n; ++k) {
    m_diam[k] = diameters[k];
    m_diam2[k] = m_diam[k] * m_diam[k];
  }
}

double CQvPlaceDistance::Separation(int32_t kind, int32_t k, int32_t j) const {
  const double dx = m_x[k] - m_x[j], dy = m_y[k] - m_y[j];
  if (kind == 1) return dx * dx + dy * dy;
  const double across = std::fabs(m_cos * dx - m_sin * dy);
  const double along = std::fabs(m_sin * dx + m_cos * dy);
  // Lengths along the major axis shrink by the axis ratio: axes of 3 and 6 make 400 along count as
  // 200. Kinds 1 and 2 return squares, kind 3 a plain length, which is why MeasureKind takes roots
  // for the first two only.
  if (kind == 2) return (m_q * along) * (m_q * along) + across * across;
  return std::max(across, m_q * along);
}

double CQvPlaceDistance::MeasureKind(int32_t kind, double* values) const {
  const int32_t n = m_nTurbines;
  const bool squared = kind != 3;
  double sum = 0;
  // Here a smaller mean spacing scores higher: e = 4 gives 1.5 and e = 0.25 gives 3.
  if (m_nOptType == 2) {
    for (int32_t k = 0; k < n; ++k) {
      double s = 0;
      for (int32_t j = 0; j < n; ++j)
        if (j != k) s += Separation(kind, k, j);
      const double e = (squared ? std::sqrt(s) : s) / (n * m_diam[k]);
      // Coincident turbines have no finite value.
      values[k] = e > 0 && std::isfinite(e) ? 1 + std::sqrt(1 / e) : 0.0;
      sum += values[k];
    }
    return sum;
  }
  // The smallest relative spacing a is needed before any value can be formed, hence two passes.
  // Spacings of 4 and 4 give 2 + 2, while 4 and 8 give 2 + 1, so evenness pays. One coincident
  // pair makes a 0 and with it every value.
  double a = 1e300;
  for (int32_t k = 0; k < n; ++k) {
    double m = 1e40;
    for (int32_t j = 0; j < n; ++j)
      if (j != k) m = std::min(m, Separation(kind, k, j));
    values[k] = (squared ? std::sqrt(m) : m) / m_diam[k];
    a = std::min(a, values[k]);
  }
  for (int32_t k = 0; k < n; ++k) {
    const double e = values[k];
    values[k] = e > 0 && std::isfinite(e) ? a * std::sqrt(a) / e : 0.0;
    sum += values[k];
  }
  return sum;
}

double CQvPlaceDistance::MeasureCircular(double* values) const { return MeasureKind(1, values); }
double CQvPlaceDistance::MeasureElliptical(double* values) const { return MeasureKind(2, values); }
double CQvPlaceDistance::MeasureRectangular(double* values) const { return MeasureKind(3, values); }

double CQvPlaceDistance::Measure(double* values) const {
  if (m_nShape == 1) return MeasureCircular(values);
  if (m_nShape == 2) return MeasureElliptical(values);
  return MeasureRectangular(values);
}
