/*
 * Evaluates K0 and K1 by linear interpolation in tables of ratios, computed value over scale
 * function. SetUp first fills the psi and factorial lists, which BESINU and BESKNU read, then
 * calls these two for the table points and derives the slopes. Evaluate looks up the ratio by |z|
 * and multiplies it by the same scale function again, so a changed scale function needs rebuilt
 * tables. Outside the tables the ratio is 1 and the scale function alone gives the result.
 */
#include "windflow/model/bessel.h"

#include <cmath>

namespace {

using CD = std::complex<double>;
constexpr double kGamma = 0.5772157;  // as the model lists it, in the scale functions
// The series need Euler's constant in full: near |z| = 5 their terms are 10^4 times K0.
constexpr double kGammaFull = 0.57721566490153286;
constexpr double kPiD = 3.14159265358979323846;

// Range limits and point counts along the ray.
constexpr double kLo1 = 0.01, kHi1 = 1.0, kStep1 = 0.01;
constexpr double kLo2 = 1.0, kStep2 = 0.025;
constexpr double kLo3 = 8.0, kStep3 = 1.0;
// Neighbouring ranges share an end: |z| = 1 is point 100 and 101, |z| = 8 is point 381 and 382.
// Both entries are needed, as the scale function changes at 1 and the step at 8.
constexpr int kFirst2 = 101, kFirst3 = 382, kLast1 = 100, kLast2 = 381;

// Terms beyond this fraction of the sum no longer change a double.
constexpr double kTiny = 1e-17;

}  // namespace

Bessel::Bessel() {
  int if0 = 5;
  SetUp(if0);
}

double Bessel::PointModulus(int m) {
  if (m <= kLast1) return kLo1 + (m - 1) * kStep1;
  if (m <= kLast2) return kLo2 + (m - kFirst2) * kStep2;
  return kLo3 + (m - kFirst3) * kStep3;
}

CD Bessel::OnRay(double x) { return CD(x / std::sqrt(2.0), x / std::sqrt(2.0)); }

CD Bessel::S0(CD z, CD i0) { return -(std::log(z / 2.0) + kGamma) * i0; }

// I0 / z brings in z / 4 beside 1 / z; the -1 in the bracket adds about -z / 2, which leaves the
// -z / 4 of K1's own series.
CD Bessel::S1(CD z, CD i0, CD i1) { return i0 / z + i1 * (std::log(z / 2.0) + kGamma - 1.0); }

CD Bessel::A0(CD z) { return std::sqrt(kPiD / (2.0 * z)) * std::exp(-z) * (1.0 - 1.0 / (8.0 * z)); }

CD Bessel::A1(CD z) { return std::sqrt(kPiD / (2.0 * z)) * std::exp(-z) * (1.0 + 3.0 / (8.0 * z)); }

void Bessel::SetError(int32_t number, const std::string& message, const std::string& routine) {
  m_nError = number;
  m_strMessage = message;
  m_strRoutine = routine;
}

void Bessel::SetUp(int& if0) {
  if (if0 <= 0) if0 = 3;
  if (if0 > 13) if0 = 14;
  EMAX = static_cast<float>(std::pow(10.0, -if0));
  KMAX = 30;
  m_psi.assign(KMAX + 3, 0.0);
  m_invFact.assign(KMAX + 3, 1.0);
  double h = 0;
  // Each psi is stored before 1 / k is added to h: psi(1) = -0.5772, psi(2) = 0.4228, psi(3) =
  // 0.9228.
  for (int k = 1; k <= KMAX + 2; ++k) {
    m_psi[k] = -kGammaFull + h;
    h += 1.0 / k;
    m_invFact[k] = m_invFact[k - 1] / k;
  }
  m_a0.assign(kPoints, {});
  m_a1.assign(kPoints, {});
  m_b0.assign(kPoints, {});
  m_b1.assign(kPoints, {});
  for (int m = 1; m <= kPoints; ++m) {
    const CD z = OnRay(PointModulus(m));
    const size_t at = static_cast<size_t>(m - 1);
    if (m <= kLast1) {
      const CD i0 = BESINU(0, z), i1 = BESINU(1, z);
      m_a0[at] = Complex(i0);
      // I1 goes to z / 2 for small z, so this quotient stays near 1 at the low end of the table;
      // Evaluate multiplies the z / 2 back.
      m_a1[at] = Complex(i1 / (z / 2.0));
      m_b0[at] = Complex(BESKNU(0, z) / S0(z, i0));
      m_b1[at] = Complex(BESKNU(1, z) / S1(z, i0, i1));
    } else {
      m_b0[at] = Complex(BESKNU(0, z) / A0(z));
      m_b1[at] = Complex(BESKNU(1, z) / A1(z));
    }
  }
  // Slopes are formed inside a range only. The last point of a range keeps slope 0, as the next
  // entry repeats the same modulus under another scale or step.
  auto slopes = [&](const std::vector<Complex>& v, std::vector<Complex>& s) {
    s.assign(kPoints, {});
    const int first[3] = {1, kFirst2, kFirst3}, last[3] = {kLast1, kLast2, kPoints};
    const float step[3] = {static_cast<float>(kStep1), static_cast<float>(kStep2),
                           static_cast<float>(kStep3)};
    for (int r = 0; r < 3; ++r)
      for (int m = first[r]; m < last[r]; ++m) s[m - 1] = (v[m] - v[m - 1]) / step[r];
  };
  slopes(m_a0, m_sa0);
  slopes(m_a1, m_sa1);
  slopes(m_b0, m_sb0);
  slopes(m_b1, m_sb1);
}

void Bessel::Asymptotic(int n, CD z, CD& alternating, CD& plain) {
  // The sums of a_k(n) / z^k with alternating signs and without: their terms have one
  // modulus, so both stop together, at the smallest term or the term limit.
  const double mu = 4.0 * n * n;
  const double az = std::abs(z);
  // The k at which the ratio of neighbouring terms, |mu - (2k - 1)^2| / (8 k |z|), reaches 1;
  // beyond it they grow. For n = 0 and |z| = 8 this is just under 17, cut to 16.
  const int limit = static_cast<int>(((2 * az + 1) + std::sqrt((2 * az + 1) * (2 * az + 1) + mu - 1)) / 2);
  alternating = plain = 1.0;
  CD term = 1.0;
  double last = 1.0;
  for (int k = 1; k <= limit; ++k) {
    const double odd = 2.0 * k - 1.0;
    const CD next = term * (mu - odd * odd) / (k * 8.0 * z);
    const double size = std::abs(next);
    if (size > last) break;
    term = next;
    last = size;
    plain += term;
    alternating += k % 2 ? -term : term;
    if (size < kTiny * std::abs(plain)) break;
  }
}

CD Bessel::BESINU(int n, CD z) {
  if (std::abs(z) >= 11) {
    // The e^-z half is negligible near the positive real axis, as large as the e^z half on
    // the imaginary axis and the whole value beyond it. Its sign follows the half-plane of
    // Im z, which keeps I continuous across the negative real axis.
    CD alternating, plain;
    Asymptotic(n, z, alternating, plain);
    const CD root = std::sqrt(2.0 * kPiD * z);
    const double side = (z.imag() < 0 ? -1.0 : 1.0) * (n % 2 ? -1.0 : 1.0);
    return (std::exp(z) * alternating + CD(0.0, side) * std::exp(-z) * plain) / root;
  }
  const CD q = z * z / 4.0;
  CD term = m_invFact[n];  // k = 0: 1 / (0! n!)
  CD sum = term;
  bool converged = false;
  for (int k = 1; k <= KMAX; ++k) {
    term *= q / (static_cast<double>(k) * (n + k));
    sum += term;
    if (std::abs(term) < kTiny * std::abs(sum)) {
      converged = true;
      break;
    }
  }
  // Running out of terms counts as an error only if the last term is still at least EMAX times the
  // sum; the value is returned either way.
  if (!converged && std::abs(term) >= EMAX * std::abs(sum))
    SetError(-1, "No Convergence", "Bessel::BESINU");
  return std::pow(z / 2.0, n) * sum;
}

// z must not be zero, where the logarithm and the 1 / z term have no value. The series part calls
// BESINU for the same z, which is below 8 in modulus there and so takes its series as well.
CD Bessel::BESKNU(int n, CD z) {
  if (std::abs(z) >= 8) {
    CD alternating, plain;
    Asymptotic(n, z, alternating, plain);
    return std::sqrt(kPiD / (2.0 * z)) * std::exp(-z) * plain;
  }
  const CD half = z / 2.0, q = z * z / 4.0;
  CD finite = 0.0;
  if (n == 1) finite = 0.5 / half;  // k = 0: (0!/0!) (-q)^0 (z/2)^-1 / 2
  CD term = m_invFact[n];
  CD sum = (m_psi[1] + m_psi[n + 1]) * term;
  bool converged = false;
  for (int k = 1; k <= KMAX; ++k) {
    term *= q / (static_cast<double>(k) * (n + k));
    const CD add = (m_psi[k + 1] + m_psi[n + k + 1]) * term;
    sum += add;
    if (std::abs(add) < kTiny * std::abs(sum)) {
      converged = true;
      break;
    }
  }
  if (!converged && std::abs(term) >= EMAX * std::abs(sum))
    SetError(-1, "No Convergence", "Bessel::BESKNU");
  const double sgn = n % 2 == 0 ? 1.0 : -1.0;
  return finite - sgn * std::log(half) * BESINU(n, z) + sgn * 0.5 * std::pow(half, n) * sum;
}

Bessel::Result Bessel::Evaluate(int mode, Complex z) const {
  Result out;
  const float b = std::abs(z);
  Complex a0(1.0f, 0.0f), a1(1.0f, 0.0f), t0(1.0f, 0.0f), t1(1.0f, 0.0f);
  const bool wantK0 = mode != 1, wantK1 = mode != 0;
  auto at = [&](int m, float t) {
    const size_t i = static_cast<size_t>(m - 1);
    if (wantK0) t0 = m_b0[i] + m_sb0[i] * t;
    if (wantK1) t1 = m_b1[i] + m_sb1[i] * t;
  };
  if (b >= 0.01f && b <= 1.0f) {
    // For b = 0.505 the offset 0.495 gives 49.5, so point 50 at modulus 0.5 and t = 0.005. The
    // clamp keeps rounding from reaching into the next range.
    int m = static_cast<int>((b - 0.01f) * 99.0f / 0.99f) + 1;
    if (m > kLast1) m = kLast1;
    const float t = b - static_cast<float>(PointModulus(m));
    const size_t i = static_cast<size_t>(m - 1);
    a0 = m_a0[i] + m_sa0[i] * t;
    a1 = m_a1[i] + m_sa1[i] * t;
    at(m, t);
  } else if (b > 1.0f && b <= 40.0f) {
    int m;
    if (b <= 8.0f) {
      m = static_cast<int>((b - 1.0f) * 280.0f / 7.0f) + kFirst2;
      if (m > kLast2) m = kLast2;
    } else {
      m = static_cast<int>((b - 8.0f) * 32.0f / 32.0f) + kFirst3;
      if (m > kPoints) m = kPoints;
    }
    at(m, b - static_cast<float>(PointModulus(m)));
  }
  const CD zd(z);
  // I0 and I1 keep their initial 1 on this path, since the scale functions above 1 do not need
  // them.
  if (b > 1.0f) {
    const Complex k0 = t0 * Complex(A0(zd)), k1 = t1 * Complex(A1(zd));
    out.K0 = mode == 1 ? k1 : k0;
    out.K1 = mode == 0 ? k0 : k1;
    return out;
  }
  out.I0 = a0;
  out.I1 = Complex(zd / 2.0) * a1;
  const CD i0(out.I0), i1(out.I1);
  const Complex k0 = t0 * Complex(S0(zd, i0));
  const Complex k1 = wantK1 ? t1 * Complex(S1(zd, i0, i1)) : k0;
  out.K0 = mode == 1 ? k1 : k0;
  out.K1 = mode == 0 ? k0 : k1;
  return out;
}

// Writes the object's members, so unlike Evaluate it must not run on one object from several
// threads at once.
void Bessel::EvaluateInto(int mode, Complex z) {
  const Result r = Evaluate(mode, z);
  I0 = r.I0;
  I1 = r.I1;
  K0 = r.K0;
  K1 = r.K1;
}
