// The bundled sample's ZVI run: what its writer makes, and what the calculation makes of it
// over the site's terrain, against GDAL's viewshed from each turbine.
#include "zvi/samplerun.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "terrain/grids/griddata.h"
#include "tests/support/samplecopy.h"
#include "tests/zvi/demfiles.h"
#include "zvi/qvsightcalc.h"
#include "zvi/zvidata.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

const char* const kRun = "Sample/ZVI/ZSMP001.QVZ";

// Keeps the bundled file and its writer in step: a change to either one without the other fails
// here.
TEST(SampleZVIRun, TheBundledRunIsWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleZVIRun, kRun);
  EXPECT_TRUE(msgs->Texts().empty());
}

// Runs the calculation on the sample and checks it twice: first that the counts vary over the
// site, then cell by cell against a sum of independent viewsheds, one for each turbine.
TEST(SampleZVIRun, TheTurbinesOnTheRidgeAreSeenFromSomeValleysAndNotOthers) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  const std::string site = dir / "Sample";
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
  CZVIData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun));
  ASSERT_EQ(run.NoOfQuorvanes(), 1);
  CQVLayout layout(&project);
  ASSERT_TRUE(layout.OnOpenDocument(run.LayoutPath(run.Farms[0].LayoutFile)));
  // The farm is chosen before the run is handed to the calculation.
  run.SetCurrentFarm(0);
  CQvSightCalc calc(&project);
  calc.SetRunData(&run);
  calc.SetLayout(&layout);
  ASSERT_TRUE(calc.InitCalculation(true)) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(calc.CalculateZVI("ZVI"));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  const int32_t nc = calc.GetResultColumns(), nr = calc.GetResultRows();
  // Both edges have a result point, hence the 1: a region 100 wide at a resolution of 50 has
  // points at 0, 50 and 100.
  ASSERT_EQ(nc, (run.East - run.West) / run.Resolution + 1);
  const std::vector<int32_t>& xs = calc.GetResultEastings();
  const std::vector<int32_t>& ys = calc.GetResultNorthings();

  // Every count from none to all six turbines occurs over the site.
  std::vector<int64_t> counts(7, 0);
  for (int32_t r = 0; r < nr; ++r)
    for (int32_t c = 0; c < nc; ++c) {
      const int32_t v = calc.GetResult(c, r);
      // These stop the test rather than just report, because the value is used as an index into
      // the seven counts.
      ASSERT_GE(v, 0);
      ASSERT_LE(v, 6);
      ++counts[size_t(v)];
    }
  for (int v = 0; v <= 6; ++v) EXPECT_GT(counts[size_t(v)], 0) << v << " turbines";
  EXPECT_GT(counts[0], int64_t(nc) * nr / 50) << "hills that hide the whole wind farm";
  EXPECT_GT(counts[6], int64_t(nc) * nr / 4) << "land that sees all of it";

  // GDAL's viewshed from each turbine's nacelle over the same terrain (the calculation's
  // own height points, with refraction: GDAL's coefficient is 1 - 2 k), summed.
  const int32_t nh = calc.GetHeightColumns();
  // The height grid must be square, as nh alone gives the size of the GeoTIFF and the row length
  // of the viewshed.
  ASSERT_EQ(calc.GetHeightRows(), nh);
  const std::vector<int32_t>& hx = calc.GetHeightEastings();
  const std::vector<int32_t>& hy = calc.GetHeightNorthings();
  const double spacing = hx[1] - hx[0];
  CGridData terrain;
  ASSERT_TRUE(terrain.OpenGrid(site + "/SampleHill.GTH", "GTH", CDAFile::modeRead));
  auto height = [&terrain](double x, double y) { return terrain.GetScaledValueAt(x, y); };
  ASSERT_TRUE(zvitest::WriteGeoTiff(dir / "dem.tif", hx[0], hy[0], spacing, nh, height));
  terrain.CloseGrid();
  const CLayout* turbines = layout.FindLayout("TURBINES");
  ASSERT_NE(turbines, nullptr);
  std::vector<int32_t> seen(size_t(nc) * nr, 0);
  // Locations are numbered from 1, so the loop includes the count itself.
  for (int32_t t = 1; t <= turbines->GetCount(); ++t) {
    const CLocation* p = turbines->GetAt(t);
    plat::Process viewshed;
    // GDAL looks from the nacelle, 80 above the ground, towards a viewer at every cell. The sight
    // line is the same as from viewer to turbine, and one run per turbine covers the whole grid. A
    // refraction coefficient of 0.075 would give a -cc of 0.85.
    ASSERT_TRUE(viewshed.Start(
        {"gdal_viewshed", "-q", "-ox", std::to_string(p->m_nEasting), "-oy",
         std::to_string(p->m_nNorthing), "-oz", "80", "-tz", std::to_string(run.ViewHeight), "-cc",
         std::to_string(1 - 2 * run.RefractCoeff), dir / "dem.tif", dir / "view.tif"}));
    ASSERT_TRUE(viewshed.Wait(-1));
    ASSERT_EQ(viewshed.ExitCode(), 0u);
    const std::vector<int16_t> view =
        zvitest::ReadViewshed(dir / "view.tif", hx[0], hy[0], spacing, nh);
    ASSERT_EQ(view.size(), size_t(nh) * nh);
    for (int32_t r = 0; r < nr; ++r)
      for (int32_t c = 0; c < nc; ++c) {
        // Results and heights can have different spacings, so the cell is found by its
        // coordinates. A point three spacings north and two east of the first height point is at 3
        // * nh + 2.
        const size_t i = size_t((ys[r] - hy[0]) / spacing) * nh + size_t((xs[c] - hx[0]) / spacing);
        // GDAL marks a visible cell with 255, so each turbine adds 1 where it is seen.
        seen[size_t(r) * nc + c] += view[i] == 255;
      }
  }
  int64_t agree = 0, within = 0;
  for (int32_t r = 0; r < nr; ++r)
    for (int32_t c = 0; c < nc; ++c) {
      // Positive where the calculation sees more turbines than GDAL does.
      const int32_t d = calc.GetResult(c, r) - seen[size_t(r) * nc + c];
      agree += d == 0;
      within += d >= -1 && d <= 1;
    }
  // A double, so that the shares below are not cut to 0 by integer division.
  const double cells = double(nc) * nr;
  std::printf(
      "  counts 0..6: %lld %lld %lld %lld %lld %lld %lld; GDAL agrees at %.4f, within one at "
      "%.4f\n",
      (long long)counts[0], (long long)counts[1], (long long)counts[2], (long long)counts[3],
      (long long)counts[4], (long long)counts[5], (long long)counts[6], agree / cells,
      within / cells);
  // A few cells may differ, as the two methods need not agree at the edge of a hill, but hardly
  // any by more than one turbine.
  EXPECT_GE(agree / cells, 0.95);
  EXPECT_GE(within / cells, 0.995);
}

}  // namespace
