// Which run-data edits keep the stored results.
#include "zvi/zvicalcsettings.h"

#include "zvi/zvidata.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each row makes one edit. The layout row changes only the case of the letters, from wf1.qvl to
// WF1.qvl, and that already counts as another layout.
TEST(ZviCalcSettings, DisplayValuesKeepResultsCalculationValuesDropThem) {
  struct Case {
    const char* what;
    std::function<void(CZVIData&)> edit;
    bool recalculate;
  } cases[] = {
      {"legend title", [](CZVIData& r) { r.LegendTitle = "Seen"; }, false},
      {"display region", [](CZVIData& r) { r.West += 100, r.Shape = 1; }, false},
      {"count groups", [](CZVIData& r) { r.Groups[2].To = 9; }, false},
      {"view height", [](CZVIData& r) { r.ViewHeight = 2.5f; }, true},
      {"counted turbine", [](CZVIData& r) { r.CountNumber = 3; }, true},
      {"layout case", [](CZVIData& r) { r.Farms[0].LayoutFile = "WF1.qvl"; }, true},
      {"another wind farm", [](CZVIData& r) { r.Farms.emplace_back(); }, true},
      {"zone method 1", [](CZVIData& r) { r.ExcBoundary = 1; }, true},
  };
  for (const Case& c : cases) {
    CZVIData run(nullptr);
    run.Farms.resize(1);
    run.Farms[0].LayoutFile = "wf1.qvl";
    // The settings must be taken before the edit, since they are the state the edited run is
    // compared with. The one farm exists by then because some edits write to Farms[0].
    const CZVICalcSettings before = CalcSettingsOf(run);
    c.edit(run);
    EXPECT_EQ(NeedsRecalculation(before, run), c.recalculate) << c.what;
  }
}

}  // namespace
