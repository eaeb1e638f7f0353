#pragma once
// The straight-line fit with errors in both coordinates (York): the line y = a + b x that
// minimises the chi-square of the residuals weighted by both deviations, found by a bracket
// and Brent search over the angle of the line. Plain functions on arrays of doubles; the
// working arrays live in a fit object local to each call.
#include <cstdint>

namespace qvyork {

// The fit of a sector: met speeds as x, site speeds as y. With deviation model 1 each point
// gets max(speed, 2) x fraction as its deviations, with any other the sector's deviations.
// A falling or failed line, or site speeds without spread, gives gradient 1 and intercept 0.
void FitYorkLine(int32_t n, const float* met, const float* site, int32_t model, double metDeviation,
                 double siteDeviation, double metFraction, double siteFraction, double* gradient,
                 double* intercept);

// The fit itself; a and b as above (gradient 1, intercept 0 when it gives up).
void FitStraightLineXY(const double* x, const double* y, int32_t n, const double* sigmaX,
                       const double* sigmaY, double* a, double* b);

// Mean and sample variance by the corrected two-pass formula (variance 0 for n < 2).
void MeanVariance(const double* values, int32_t n, double* mean, double* variance);

// Weighted least-squares line; reports failure with b = -1 (no spread in x).
void WeightedLineFit(const double* x, const double* y, int32_t n, const double* sigma, double* a,
                     double* b);

// The steps of the search, open to tests: the chi-square of the fit's points at the
// line with slope tan(angle) in the scaled frame, and the search itself.
struct FitPoints {
  double offset = 0;
  double lastIntercept = 0;
  int32_t n = 0;
  const double* x = nullptr;
  const double* y = nullptr;  // scaled
  const double* sx = nullptr;
  const double* sy = nullptr;  // scaled
  double* w = nullptr;         // working weights, n values
};

double ChiSquareAtAngle(FitPoints& fit, double angle);
// Brackets a minimum of the chi-square starting from the angles p and q.
void BracketMinimum(FitPoints& fit, double* p, double* q, double* r, double* fp, double* fq,
                    double* fr);
// Brent's search in the bracket (p, q, r) with fractional tolerance tol; returns the least
// chi-square and sets its angle.
double BrentMinimise(FitPoints& fit, double p, double q, double r, double tol, double* angle);

}  // namespace qvyork
