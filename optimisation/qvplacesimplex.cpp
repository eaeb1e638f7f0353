/*
 * Searches for a minimum of the caller's function in three stages: a line search picks a step for
 * each coordinate, the steps span n + 1 vertices, and these are reflected, stretched, contracted
 * or shrunk until their values agree or the evaluation budget is spent. The work arrays and the
 * count are members, so an object serves one search at a time.
 */
#include "optimisation/qvplacesimplex.h"

#include <cmath>

namespace {
constexpr double kSimplexEps = 2.220446049250313e-16;  // 2^-52
}

void CQvPlaceSimplex::Allocate(int32_t n) {
  if (n < 0) n = 0;
  const size_t un = static_cast<size_t>(n), np1 = un + 1;
  m_p.assign(un * np1, 0.0);
  m_y.assign(np1, 0.0);
  m_pbar.assign(un, 0.0);
  m_pstar.assign(un, 0.0);
  m_p2star.assign(un, 0.0);
  m_steps.assign(un, 0.0);
  m_line.assign(un, 0.0);
}

int32_t CQvPlaceSimplex::Minimise(int32_t n, double* start, double& ylo, double reqmin,
                                  int32_t np1, int32_t kcount, const Objective& f,
                                  const Progress& progress) {
  ylo = 0;
  m_nCount = 0;
  if (n < 1 || reqmin < kSimplexEps || np1 != n + 1 || kcount < 1 || !start) return 1;
  // Arrays from a larger n are kept. P strides by the current np1, so a smaller problem uses just
  // the front of them.
  if (m_steps.size() < static_cast<size_t>(n)) Allocate(n);
  m_n = n;
  m_np1 = np1;
  double* line = m_line.data();

  const double f0 = f(start);
  int32_t icount = 1;

  // The step of each coordinate: the vertex of a parabola through three points on the
  // line, or the edge of a bracket walked up to five units away.
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t i = 0; i < n; ++i) line[i] = start[i];
    // Moves coordinate k alone and puts it back, so line equals start again after every probe.
    auto at = [&](double t) {
      line[k] = start[k] + t;
      const double v = f(line);
      line[k] = start[k];
      return v;
    };
    double ta = 0, tb = 1, tc = 2;
    double fa = f0, fb = at(1), fc = at(2);
    icount += 2;
    double u;
    for (;;) {
      if (icount > kcount) {
        m_nCount = icount;
        return 2;
      }
      const double D = (tc - ta) * fb + (tb - tc) * fa + (ta - tb) * fc;
      // The quotient is negative when the parabola opens upwards, so the vertex is a minimum.
      // Values 9, 4, 1 at 0, 1, 2 give D = -2 and u = 3.
      if (std::fabs(D) >= kSimplexEps && D / ((ta - tb) * (tb - tc) * (tc - ta)) < 0) {
        u = 0.5 * ((tb * tb - tc * tc) * fa + (tc * tc - ta * ta) * fb + (ta * ta - tb * tb) * fc) / D;
        if (u == 0) {
          u = 0.1;
        } else {
          if (u > 5) u = 5;
          if (u < -5) u = -5;
          // A step too near 0 would leave the simplex almost flat along this coordinate, so its
          // size stays between 0.1 and 5.
          if (std::fabs(u) < 0.1) u = u <= 0 ? -0.1 : 0.1;
        }
        break;
      }
      // The bracket walks one unit towards its lower end and reuses two values, so a move costs
      // one evaluation. The shifts must run in this order or a value is overwritten before it is
      // passed on.
      if (fa < fc) {
        if (ta <= -5) {
          u = -5;
          break;
        }
        tc = tb;
        tb = ta;
        ta = ta - 1;
        fc = fb;
        fb = fa;
        fa = at(ta);
      } else {
        if (tc >= 5) {
          u = 5;
          break;
        }
        ta = tb;
        tb = tc;
        tc = tc + 1;
        fa = fb;
        fb = fc;
        fc = at(tc);
      }
      ++icount;
    }
    m_steps[k] = u;
  }

  // The initial simplex: the start and one step along every coordinate.
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < np1; ++j) P(i, j) = start[i];
    P(i, i + 1) += m_steps[i];
  }
  // Vertex 0 is the start itself; it is evaluated and counted again here.
  icount += np1;
  for (int32_t j = 0; j < np1; ++j) {
    for (int32_t i = 0; i < n; ++i) line[i] = P(i, j);
    m_y[j] = f(line);
  }

  int32_t lastWorst = -1, worstRun = 0;
  double spread = 0;
  double* pbar = m_pbar.data();
  double* pstar = m_pstar.data();
  double* p2 = m_p2star.data();
  for (int32_t iteration = 1;; ++iteration) {
    int32_t ilo = 0, ihi = 0;
    ylo = m_y[0];
    double yhi = m_y[0];
    for (int32_t j = 1; j < np1; ++j) {
      if (m_y[j] > yhi) {
        ihi = j;
        yhi = m_y[j];
      } else if (m_y[j] < ylo) {
        ilo = j;
        ylo = m_y[j];
      }
    }
    if (ihi == lastWorst) {
      // The counter keeps rising past 5, so the swap happens once until another vertex becomes the
      // worst. yhi follows ihi because the tests below compare against it.
      if (++worstRun == 5) {
        ihi = ihi == 0 ? 1 : 0;
        yhi = m_y[ihi];
      }
    } else {
      lastWorst = ihi;
      worstRun = 0;
    }
    if (progress && icount % 100 == 1) progress(icount, ylo);
    // No spread exists before the first pass, hence the iteration test. The budget is checked just
    // here, so one iteration may overrun it, and running out also returns 0.
    if ((iteration > 1 && spread < reqmin) || icount >= kcount) {
      for (int32_t i = 0; i < n; ++i) start[i] = P(i, ilo);
      m_nCount = icount;
      return 0;
    }
    for (int32_t i = 0; i < n; ++i) {
      double s = 0;
      for (int32_t j = 0; j < np1; ++j)
        if (j != ihi) s += P(i, j);
      pbar[i] = s / n;
    }
    for (int32_t i = 0; i < n; ++i) pstar[i] = 2 * pbar[i] - P(i, ihi);
    const double ystar = f(pstar);
    ++icount;
    if (ystar < ylo) {
      for (int32_t i = 0; i < n; ++i) p2[i] = pbar[i] + 2 * (pstar[i] - pbar[i]);
      const double y2 = f(p2);
      ++icount;
      const double* take = y2 < ystar ? p2 : pstar;
      for (int32_t i = 0; i < n; ++i) P(i, ihi) = take[i];
      m_y[ihi] = y2 < ystar ? y2 : ystar;
    } else {
      // A reflected point that beats no other vertex would at once be the worst again, so it goes
      // on to contraction.
      bool better = false;
      for (int32_t j = 0; j < np1 && !better; ++j)
        if (j != ihi && m_y[j] > ystar) better = true;
      if (better) {
        for (int32_t i = 0; i < n; ++i) P(i, ihi) = pstar[i];
        m_y[ihi] = ystar;
      } else {
        // The better of the two sides is contracted. m_y is not updated yet, but both outcomes
        // below overwrite it.
        if (ystar <= yhi)
          for (int32_t i = 0; i < n; ++i) P(i, ihi) = pstar[i];
        for (int32_t i = 0; i < n; ++i) p2[i] = 0.5 * pbar[i] + 0.5 * P(i, ihi);
        const double y2 = f(p2);
        ++icount;
        if (y2 <= yhi) {
          for (int32_t i = 0; i < n; ++i) P(i, ihi) = p2[i];
          m_y[ihi] = y2;
        } else {
          // Everything halves its distance to the best vertex. That vertex averages with itself
          // and stays put, so the loop may include it.
          for (int32_t j = 0; j < np1; ++j) {
            for (int32_t i = 0; i < n; ++i) {
              P(i, j) = 0.5 * (P(i, j) + P(i, ilo));
              line[i] = P(i, j);
            }
            m_y[j] = f(line);
            ++icount;
          }
        }
      }
    }
    double mean = 0;
    for (int32_t j = 0; j < np1; ++j) mean += m_y[j];
    mean /= np1;
    double var = 0;
    for (int32_t j = 0; j < np1; ++j) var += (m_y[j] - mean) * (m_y[j] - mean);
    spread = std::sqrt(var / np1);
  }
}
