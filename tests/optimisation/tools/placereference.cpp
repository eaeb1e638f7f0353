// Figures of the optimiser for the outside-reference check (placereference.py):
//   placereference simplex            the simplex on Rosenbrock (2 and 4 variables) and a
//                                     rotated 6-variable quadratic: "case x... value"
//   placereference energy PROGRAM     one turbine in standard sea-level air, detailed level,
//                                     one step per sector: "power v P" and "energy E"
//   placereference slope FOLDER       a generated height grid at 25 m: FOLDER/heights.asc
//                                     (ASCII grid, metres) and FOLDER/ours.txt (slope in
//                                     percent at every point, rows from the south)
#include "optimisation/qvplacecalc.h"
#include "optimisation/qvplacegrad.h"
#include "optimisation/qvplacesimplex.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/optimisation/placesite.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

double Rosenbrock(const double* x, int n) {
  double s = 0;
  for (int i = 0; i + 1 < n; ++i)
    s += 100 * (x[i + 1] - x[i] * x[i]) * (x[i + 1] - x[i] * x[i]) + (1 - x[i]) * (1 - x[i]);
  return s;
}

// sum of (i + 1) (R (x - c))_i^2 with R the product of plane rotations by 0.3 (k + 1) in
// the planes (k, k + 1); the same as placereference.py builds.
double Quadratic(const double* x) {
  static const double c[6] = {1, 2, 3, -1, -2, 0.5};
  double d[6];
  for (int i = 0; i < 6; ++i) d[i] = x[i] - c[i];
  for (int k = 0; k < 5; ++k) {
    const double a = 0.3 * (k + 1), cs = std::cos(a), sn = std::sin(a);
    const double u = cs * d[k] - sn * d[k + 1], v = sn * d[k] + cs * d[k + 1];
    d[k] = u;
    d[k + 1] = v;
  }
  double s = 0;
  for (int i = 0; i < 6; ++i) s += (i + 1) * d[i] * d[i];
  return s;
}

int Simplex() {
  struct Case {
    const char* name;
    std::vector<double> start;
    std::function<double(const double*)> f;
  } cases[] = {
      {"rosenbrock2", {-1.2, 1}, [](const double* x) { return Rosenbrock(x, 2); }},
      {"rosenbrock4", {1.2, 1, -1.2, 1}, [](const double* x) { return Rosenbrock(x, 4); }},
      {"quadratic6", {0, 0, 0, 0, 0, 0}, Quadratic},
  };
  for (Case& c : cases) {
    const int n = static_cast<int>(c.start.size());
    CQvPlaceSimplex s;
    s.Allocate(n);
    double ylo = 0;
    std::vector<double> x = c.start;
    const int fault = s.Minimise(n, x.data(), ylo, 1e-14, n + 1, 20000, c.f);
    std::printf("%s", c.name);
    for (double v : x) std::printf(" %.17g", v);
    std::printf(" %.17g %d\n", ylo, fault);
  }
  return 0;
}

int Energy(const std::string& program) {
  namespace fs = std::filesystem;
  const std::string folder = (fs::temp_directory_path() / ("qvplaceref-" + std::to_string(::getpid()))).string();
  fs::create_directories(folder);
  int rc = 1;
  {
    CQVOptimData data(nullptr);
    CQVRoseData rose(nullptr);
    CQVLayout layout(nullptr);
    CWTurbList turbines;
    qvplacesite::SaveTurbine(folder + "/T.WTD");
    CLayout* g = layout.AddLayout("TURBINES");
    g->AddLocation(1000, 1000)->m_strFile = folder + "/T.WTD";
    turbines.InitFromLayout(g, true, true);
    rose.CreateFromParameters(0, 2, 8766, 12, 0.1f, 1, 0.0f, 7.0f, 8.0f, 2.0f);
    rose.ReferenceHeight = 70;  // at hub height
    data.OverallLimit = {0, 0, 2000, 2000};
    data.StepsPerSector = 1;
    data.CalcLevel = 2;
    data.Altitude = 0;
    data.Temperature = 15;
    CQvPlaceCalc calc;
    calc.m_pData = &data;
    calc.m_pLayout = &layout;
    calc.m_pRose = &rose;
    calc.m_pTurbines = &turbines;
    calc.m_strProgramFolder = program;
    if (calc.Initialise() && calc.Setup()) {
      for (int v = 1; v <= 30; ++v) std::printf("power %d %.9g\n", v, calc.GetYield().Power(0)[v]);
      double e[1];
      std::printf("energy %.9g\n", calc.GetYield().CalcYield(e));
      rc = 0;
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return rc;
}

int Slope(const std::string& folder) {
  const int n = 401, step = 25;
  const std::string grid = folder + "/SIT.GTH";
  const std::vector<double> z = qvplacesite::WriteHeightGrid(grid, n, step);
  if (z.empty()) return 1;
  FILE* asc = std::fopen((folder + "/heights.asc").c_str(), "w");
  if (!asc) return 1;
  std::fprintf(asc, "ncols %d\nnrows %d\nxllcorner %g\nyllcorner %g\ncellsize %d\n", n, n, -step / 2.0, -step / 2.0, step);
  for (int r = n - 1; r >= 0; --r) {
    for (int c = 0; c < n; ++c) std::fprintf(asc, "%.1f ", z[static_cast<size_t>(r) * n + c]);
    std::fprintf(asc, "\n");
  }
  std::fclose(asc);
  CQVOptimData data(nullptr);
  data.GradientApply = 1;
  CQvPlaceGrad grad;
  grad.m_bKeepSlopes = true;
  if (!grad.Setup(data, grid)) return 1;
  FILE* out = std::fopen((folder + "/ours.txt").c_str(), "w");
  if (!out) return 1;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) std::fprintf(out, "%.2f ", grad.GetSlopes()[static_cast<size_t>(r) * n + c] / 100.0);
    std::fprintf(out, "\n");
  }
  std::fclose(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  if (argc >= 2 && !std::strcmp(argv[1], "simplex")) return Simplex();
  if (argc >= 3 && !std::strcmp(argv[1], "energy")) return Energy(argv[2]);
  if (argc >= 3 && !std::strcmp(argv[1], "slope")) return Slope(argv[2]);
  std::fprintf(stderr, "usage: placereference simplex | energy PROGRAM | slope FOLDER\n");
  return 2;
}
