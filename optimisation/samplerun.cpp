/*
 * Builds a complete optimisation run for the sample project and saves it. The project and its
 * layout are opened first, because the region, polygons, turbine count and both derived limits
 * come from them. Plain settings are then written into the run, and after these the noise limit
 * and the slope limit are worked out by trying the real turbine positions against the same
 * constraint classes the optimiser headers supply. Both helpers write their result straight into
 * the run, and a failure in either ends the work before anything is saved.
 */
#include "optimisation/samplerun.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "optimisation/placerundefaults.h"
#include "optimisation/qvplacegrad.h"
#include "optimisation/qvplacehouse.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The slope limit: the least whole percent that every turbine of the layout meets with a
// margin of 1 %, so that the steeper ground of the hill is closed to them.
bool SetSlopeLimit(CQVOptimData& run, const std::string& grid, CLayout& turbines) {
  // The trial values go into the run itself, since Setup takes its limits from there. On success
  // the run therefore already holds the limit that was found.
  run.GradientApply = 1;
  run.GradientMargin = 1.0f;
  // If limits 2 to 11 each leave some turbine with a factor below 1 and 12 leaves none, the loop
  // stops with 12 in the run. A new CQvPlaceGrad is set up for each trial, so nothing carries over
  // from the limit before.
  for (int32_t limit = 2; limit <= 100; ++limit) {
    run.GradientMaximum = static_cast<float>(limit);
    CQvPlaceGrad grad;
    if (!grad.Setup(run, grid)) return false;
    bool met = true;
    for (int i = 1; i <= turbines.GetCount() && met; ++i) {
      int32_t e = 0, n = 0;
      turbines.GetLocation(i, e, n);
      met = grad.Factor(e, n) >= 1.0;
    }
    if (met) return true;
  }
  return false;
}

// The noise limit a little above the loudest house of the layout as it stands.
bool SetNoiseLimit(CQVOptimData& run, CQVLayout& layout, CLayout& turbines) {
  CWTurbList types;
  if (!types.InitFromLayout(&turbines, true, true)) return false;
  std::vector<double> x, y;
  std::vector<int32_t> order;
  for (int i = 1; i <= turbines.GetCount(); ++i) {
    int32_t e = 0, n = 0;
    turbines.GetLocation(i, e, n);
    // Turbine numbers count from 1 while x and y count from 0; turbine i sits at index i - 1 in
    // all three vectors.
    x.push_back(e), y.push_back(n), order.push_back(i);
  }
  CQvPlaceHouse houses;
  houses.SetCalculationOrder(order, nullptr);
  run.NoiseApply = 1;
  run.NoiseMargin = 2.0f;
  // A provisional value, there so that the set-up has a limit before the levels are known; it is
  // replaced once they are.
  run.NoiseLimit = 100.0f;
  const int32_t n = static_cast<int32_t>(x.size());
  if (!houses.SetupHouses(run, layout) ||
      !houses.SetupNoise(run, &types, n, 0, x.data(), y.data()))
    return false;
  houses.ComputeLevels(n, x.data(), y.data());
  double loudest = 0;
  for (int32_t h = 1; h <= houses.GetHouseCount(); ++h)
    loudest = std::max(loudest, houses.GetHouseLevel(h));
  // A loudest level of 41.2 gives 42 + 3 = 45. Taking off the margin of 2 leaves 43, still above
  // the loudest house; at exactly 41 it is 44 and 42, so at least 1 dB remains.
  run.NoiseLimit = static_cast<float>(std::ceil(loudest) + 3.0);
  return true;
}

}  // namespace

bool WriteSampleOptimisationRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CQVLayout layout(&project);
  if (!layout.OnOpenDocument(plat::JoinPath(site, "Layout1.QVL"))) return false;
  CLayout* turbines = layout.FindLayout("TURBINES");
  CLayout* masts = layout.FindLayout("ANEMOMETERS");
  // Both counts matter: mast 1 supplies the rose position below, and the turbine count becomes the
  // minimum and maximum number.
  if (!turbines || turbines->GetCount() < 1 || !masts || masts->GetCount() < 1) return false;

  CQVOptimData run(&project);
  run.SetProjectName(project.GetProjectName());
  run.m_header.Title = "Optimised layout of the sample site";
  run.m_header.Author = "Quorvane sample";
  run.LayoutFile = ".\\Layout1.QVL";
  run.m_strSingleRoseFile = ".\\WindData\\" + SampleFileBase(project, 3) + "001.QVR";
  run.SetSingleRose();
  // The position is written in place through element 0, so both vectors must have an entry before
  // this line.
  masts->GetLocation(1, run.m_east[0], run.m_north[0]);
  SetMiddleHalfLimit(run, project);
  run.CalcLevel = 1;
  run.Output = 1;
  run.NoOfStarts = 8;
  run.NoOfCalcs = 400;
  run.RandomStart = 150;
  run.RandomStep = 25;
  run.MatrixEnd = 1;
  run.MinimumTurbines = run.MaximumTurbines = turbines->GetCount();
  run.m_fixedTurbines = {1};
  // Round the turbines with room to move (the margin keeps them 50 m inside), and a field
  // in their midst kept clear.
  const auto [w, s, e, n] = run.OverallLimit;
  run.AddBoundary(1, 1, -50,
                  {{float(w + 200), float(s + 300)}, {float(w + 400), float(n - 400)},
                   {float(e - 600), float(n - 300)}, {float(e - 300), float(s + 500)}});
  // Absolute coordinates, 100 m by 150 m: unlike the polygon above, it does not follow the region
  // when that changes.
  run.AddBoundary(2, 0, 0,
                  {{412650, 5612900}, {412650, 5613050}, {412750, 5613050}, {412750, 5612900}});
  run.HouseApply = 1;
  run.HouseMinimum = 800;
  run.HouseMargin = 50;
  run.NoiseModel = 1;
  run.SpreadingModel = 1;
  run.GroundModel = 1;
  run.PorositySource = run.PorosityMiddle = run.PorosityReceiver = 0.5f;
  // Comes after the house and noise model settings, because the run with those settings is what
  // the levels are computed from.
  if (!SetNoiseLimit(run, layout, *turbines)) return false;
  const std::string grid = plat::JoinPath(site, project.GetAbbreviation() + "SIT.GTH");
  if (!SetSlopeLimit(run, grid, *turbines)) return false;
  // Done before the save, as the run file goes into the Optimisation folder on this path.
  plat::CreateFolders(plat::JoinPath(site, "Optimisation/Results"));
  return run.OnSaveDocument(
      plat::JoinPath(site, "Optimisation/" + SampleFileBase(project, 6) + "001.QVO"));
}
