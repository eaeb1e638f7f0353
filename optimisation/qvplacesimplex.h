#pragma once
// The downhill simplex (Nelder-Mead) search of one optimiser restart. The initial step of
// every coordinate comes from a short parabolic line search along it, and a vertex that
// stays the worst for five iterations running is swapped for another for one iteration.
// The work arrays belong to the object and are sized once per run (Allocate); nothing is
// allocated inside a search.
#include <cstdint>
#include <functional>
#include <vector>

class CQvPlaceSimplex {
 public:
  // The objective at a point of n values.
  using Objective = std::function<double(const double*)>;
  // Called at the top of an iteration whenever the evaluation count is one more than a
  // multiple of 100, with that count and the best value so far.
  using Progress = std::function<void(int32_t icount, double ylo)>;

  void Allocate(int32_t n);

  // Minimises f from start (n values; on return the best vertex) with the convergence
  // tolerance reqmin (standard deviation of the vertex values) and at most about kcount
  // evaluations. ylo receives the best value. Returns the fault code: 0 finished, 1 bad
  // arguments (n < 1, reqmin below 2^-52, np1 != n + 1, kcount < 1; ylo 0), 2 the limit
  // reached while choosing the steps (start unchanged, ylo 0).
  int32_t Minimise(int32_t n, double* start, double& ylo, double reqmin, int32_t np1,
                   int32_t kcount, const Objective& f, const Progress& progress = {});

  int32_t GetEvaluationCount() const { return m_nCount; }
  const std::vector<double>& GetSteps() const { return m_steps; }

 private:
  double& P(int32_t i, int32_t j) { return m_p[static_cast<size_t>(i) * m_np1 + j]; }

  int32_t m_n = 0, m_np1 = 0, m_nCount = 0;
  std::vector<double> m_p;  // coordinate i of vertex j at i * np1 + j (0-based)
  std::vector<double> m_y, m_pbar, m_pstar, m_p2star, m_steps, m_line;
};
