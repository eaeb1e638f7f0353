/*
 * Fits a line to points whose x and y both carry errors by reducing the problem to a search over
 * one number, the angle of the line. FitYorkLine prepares the deviations; FitStraightLineXY scales
 * y to the spread of x, takes a first slope from WeightedLineFit, then runs BracketMinimum and
 * BrentMinimise. Both searches evaluate ChiSquareAtAngle, which overwrites the weights and the
 * intercept in the shared FitPoints, so those belong to the angle evaluated last.
 */
#include "windanalysis/yorkfit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qvyork {

namespace {

constexpr double kGold = 1.618034;
constexpr double kMagnification = 100.0;
constexpr double kTiny = 1e-20;
constexpr double kGoldSection = 0.381966;
constexpr int kBrentIterations = 100;
// Absolute part of the search tolerance; it keeps the smallest step above zero when the best angle
// is 0.
constexpr double kFloor = 1e-10;
constexpr double kBigWeight = 1e30;
// A flat chi-square would let the bracket walk for ever; no real sector needs this many.
constexpr int kBracketSteps = 1000;

double WithSign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

}  // namespace

void MeanVariance(const double* values, int32_t n, double* mean, double* variance) {
  *mean = 0;
  *variance = 0;
  if (n < 1) return;
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += values[i];
  *mean = sum / n;
  if (n < 2) return;
  // In exact arithmetic sd would be zero; its square over n takes out the rounding error of the
  // mean. For 1, 2, 3, 6 the mean is 3, sd2 is 14 and the variance 14 / 3.
  double sd = 0, sd2 = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double d = values[i] - *mean;
    sd += d;
    sd2 += d * d;
  }
  *variance = (sd2 - sd * sd / n) / (n - 1);
}

void WeightedLineFit(const double* x, const double* y, int32_t n, const double* sigma, double* a,
                     double* b) {
  double s = 0, sx = 0, sy = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double w = 1.0 / (sigma[i] * sigma[i]);
    s += w;
    sx += x[i] * w;
    sy += y[i] * w;
  }
  const double mx = sx / s;
  double st2 = 0, sty = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double t = (x[i] - mx) / sigma[i];
    st2 += t * t;
    sty += t * y[i] / sigma[i];
  }
  // The negated test also catches NaN, which zero deviations produce through infinite weights.
  if (!(std::fabs(st2) >= 1e-6)) {
    *b = -1.0;
    *a = 0;
    return;
  }
  *b = sty / st2;
  *a = (sy - sx * *b) / s;
}

double ChiSquareAtAngle(FitPoints& fit, double angle) {
  const double b = std::tan(angle);
  double sw = 0, swx = 0, swy = 0;
  for (int32_t i = 0; i < fit.n; ++i) {
    // The variance of a residual depends on the slope, so the weights are worked out again at
    // every angle.
    const double v = fit.sy[i] * fit.sy[i] + (b * fit.sx[i]) * (b * fit.sx[i]);
    const double w = v == 0.0 ? kBigWeight : 1.0 / v;
    fit.w[i] = w;
    sw += w;
    swx += w * fit.x[i];
    swy += w * fit.y[i];
  }
  // For a given slope the best intercept has this closed form, which is why the search needs only
  // the angle.
  const double a = (swy - b * swx) / sw;
  fit.lastIntercept = a;
  double chi = 0;
  for (int32_t i = 0; i < fit.n; ++i) {
    const double r = fit.y[i] - a - b * fit.x[i];
    chi += fit.w[i] * r * r;
  }
  return chi - fit.offset;
}

// Walks downhill from p through q until the value rises again, leaving fq below fr and not above
// fp unless the steps run out first. The angles can come out in rising or falling order.
void BracketMinimum(FitPoints& fit, double* p, double* q, double* r, double* fp, double* fq,
                    double* fr) {
  *fp = ChiSquareAtAngle(fit, *p);
  *fq = ChiSquareAtAngle(fit, *q);
  if (*fq > *fp) {
    std::swap(*p, *q);
    std::swap(*fp, *fq);
  }
  *r = *q + kGold * (*q - *p);
  *fr = ChiSquareAtAngle(fit, *r);
  for (int step = 0; step < kBracketSteps && !(*fq < *fr); ++step) {
    const double s = (*q - *p) * (*fq - *fr);
    const double t = (*q - *r) * (*fq - *fp);
    // kTiny keeps the divisor from zero when the three points lie on a line and the parabola has
    // no turning point.
    const double div = 2.0 * WithSign(std::max(std::fabs(t - s), kTiny), t - s);
    double u = *q - ((*q - *r) * t - (*q - *p) * s) / div;
    // Limits how far a parabola step may go: with q = 1 and r = 2 the limit is 101.
    const double ulim = *q + kMagnification * (*r - *q);
    double fu;
    if ((*q - u) * (u - *r) > 0.0) {
      fu = ChiSquareAtAngle(fit, u);
      if (fu < *fr) {
        *p = *q;
        *q = u;
        *fp = *fq;
        *fq = fu;
        return;
      }
      if (fu > *fq) {
        *r = u;
        *fr = fu;
        return;
      }
      u = *r + kGold * (*r - *q);
      fu = ChiSquareAtAngle(fit, u);
    } else if ((*r - u) * (u - ulim) > 0.0) {
      fu = ChiSquareAtAngle(fit, u);
      if (fu < *fr) {
        *q = *r;
        *r = u;
        // Still falling, so the points move up one place and a further one is taken; the shift at
        // the end of the loop then moves them again.
        u = *r + kGold * (*r - *q);
        *fq = *fr;
        *fr = fu;
        fu = ChiSquareAtAngle(fit, u);
      }
    } else if ((u - ulim) * (ulim - *r) >= 0.0) {
      u = ulim;
      fu = ChiSquareAtAngle(fit, u);
    } else {
      u = *r + kGold * (*r - *q);
      fu = ChiSquareAtAngle(fit, u);
    }
    *p = *q;
    *q = *r;
    *r = u;
    *fp = *fq;
    *fq = *fr;
    *fr = fu;
  }
}

// x holds the best angle so far, w and v the earlier points that shape the parabola, and a and b
// enclose the minimum. If the iterations run out, the best angle found is still returned.
double BrentMinimise(FitPoints& fit, double p, double q, double r, double tol, double* angle) {
  double a = std::min(p, r), b = std::max(p, r);
  double x = q, w = q, v = q;
  double fx = ChiSquareAtAngle(fit, x), fw = fx, fv = fx;
  double d = 0, e = 0;
  for (int iter = 0; iter < kBrentIterations; ++iter) {
    const double xm = 0.5 * (a + b);
    const double tol1 = tol * std::fabs(x) + kFloor, tol2 = 2.0 * tol1;
    // Stops once both ends of the interval lie within tol2 of x.
    if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) break;
    if (std::fabs(e) > tol1) {
      // Parabola through the three best points.
      const double s = (x - w) * (fx - fv);
      double t = (x - v) * (fx - fw);
      double pp = (x - v) * t - (x - w) * s;
      t = 2.0 * (t - s);
      if (t > 0.0) pp = -pp;
      t = std::fabs(t);
      const double before = e;
      e = d;
      // The parabola is refused when its step is at least half the step before last or would leave
      // the interval; a golden section of the larger part replaces it.
      if (std::fabs(pp) >= std::fabs(0.5 * t * before) || pp <= t * (a - x) || pp >= t * (b - x)) {
        e = x >= xm ? a - x : b - x;
        d = kGoldSection * e;
      } else {
        d = pp / t;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2) d = WithSign(tol1, xm - x);
      }
    } else {
      e = x >= xm ? a - x : b - x;
      d = kGoldSection * e;
    }
    const double u = std::fabs(d) >= tol1 ? x + d : x + WithSign(tol1, d);
    const double fu = ChiSquareAtAngle(fit, u);
    if (fu <= fx) {
      if (u >= x)
        a = x;
      else
        b = x;
      v = w;
      w = x;
      x = u;
      fv = fw;
      fw = fx;
      fx = fu;
    } else {
      if (u < x)
        a = u;
      else
        b = u;
      if (fu <= fw || w == x) {
        v = w;
        w = u;
        fv = fw;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  *angle = x;
  return fx;
}

void FitStraightLineXY(const double* x, const double* y, int32_t n, const double* sigmaX,
                       const double* sigmaY, double* a, double* b) {
  *a = 0;
  *b = 1.0;
  double mean = 0, varX = 0, varY = 0;
  MeanVariance(x, n, &mean, &varX);
  MeanVariance(y, n, &mean, &varY);
  // Site speeds without spread leave the scale undefined: no fit.
  if (!(varY > 0.0) || !(varX > 0.0)) return;
  // Equal spread brings the slope of well-correlated points near 1, away from the vertical where
  // the tangent runs off. Variances of 4 for x and 1 for y give scale 2.
  const double scale = std::sqrt(varX / varY);
  std::vector<double> ys(n), sys(n), weights(n), work(n);
  for (int32_t i = 0; i < n; ++i) {
    ys[i] = y[i] * scale;
    sys[i] = sigmaY[i] * scale;
    // The starting fit takes the slope as 1, so the two deviations simply add in squares.
    weights[i] = std::sqrt(sigmaX[i] * sigmaX[i] + sys[i] * sys[i]);
  }
  double a0 = 0, b0 = 0;
  WeightedLineFit(x, ys.data(), n, weights.data(), &a0, &b0);
  // A falling line, a failed fit, or points without deviations.
  if (!(b0 >= 0.0) || !std::isfinite(b0)) return;
  FitPoints fit;
  fit.n = n;
  fit.x = x;
  fit.y = ys.data();
  fit.sx = sigmaX;
  fit.sy = sys.data();
  fit.w = work.data();
  fit.offset = 0;
  double p = 0, q = std::atan(b0), r = 0, fp = 0, fq = 0, fr = 0;
  BracketMinimum(fit, &p, &q, &r, &fp, &fq, &fr);
  double g = q;
  BrentMinimise(fit, p, q, r, 0.001, &g);
  // The search's last evaluation need not be at the best angle, so this one sets lastIntercept for
  // it.
  ChiSquareAtAngle(fit, g);
  // The fit was of y times scale, so both results are divided by it: a scaled slope of 1 at scale
  // 2 means 0.5.
  const double ia = fit.lastIntercept / scale, gb = std::tan(g) / scale;
  if (!std::isfinite(ia) || !std::isfinite(gb)) return;
  *a = ia;
  *b = gb;
}

void FitYorkLine(int32_t n, const float* met, const float* site, int32_t model, double metDeviation,
                 double siteDeviation, double metFraction, double siteFraction, double* gradient,
                 double* intercept) {
  *gradient = 1.0;
  *intercept = 0;
  if (n < 1) return;
  std::vector<double> x(n), y(n), sx(n), sy(n);
  for (int32_t i = 0; i < n; ++i) {
    x[i] = met[i];
    y[i] = site[i];
    if (model == 1) {
      // The floor keeps near-calm points from getting tiny deviations and dominating the fit:
      // speed 1 at fraction 0.1 gets 0.2.
      sx[i] = std::max(x[i], 2.0) * metFraction;
      sy[i] = std::max(y[i], 2.0) * siteFraction;
    } else {
      sx[i] = metDeviation;
      sy[i] = siteDeviation;
    }
  }
  double a = 0, b = 1.0;
  FitStraightLineXY(x.data(), y.data(), n, sx.data(), sy.data(), &a, &b);
  *gradient = b;
  *intercept = a;
}

}  // namespace qvyork
