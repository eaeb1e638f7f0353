// The layout check before a wind farm is calculated.
#include "zvi/zvilayoutcheck.h"

#include "tests/zvi/zvifixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ZviLayoutCheck, MessagesListsAndGeometry) {
  qvtest::TempDir dir;
  auto project = zvitest::MakeProject(dir);
  zvitest::WriteLayout(project.get(), dir / "inside.qvl", {{4100, 3900}, {3800, 4200}});
  zvitest::WriteLayout(project.get(), dir / "outside.qvl", {{4100, 3900}, {9000, 4000}});
  zvitest::WriteLayout(project.get(), dir / "empty.qvl", {});
  struct Case {
    const char* layout;
    // With 0 the turbines' own types are needed, and WriteLayout stores only positions, so
    // inside.qvl then fails.
    int32_t useSpecified;
    bool ok;
    const char* message;  // the first message, or "" for none
    size_t listed;
  } cases[] = {
      {"missing.qvl", 1, false, "Could not find layout file\n\nmissing.qvl", 0},
      {"empty.qvl", 1, false,
       "There are no turbine locations specified in the layout:\nempty.qvl\n\nPlease edit the layout and add turbines.", 0},
      {"outside.qvl", 1, false, "", 1},
      {"inside.qvl", 1, true, "", 0},
      {"inside.qvl", 0, false,
       "There are no turbines types specified in the layout.\n\nPlease edit the layout and select turbines\nor "
       "override the geometry.", 0},
  };
  for (const Case& c : cases) {
    CZVIData run(project.get());
    // The region reaches 4000 m each way from (4000, 4000), so its east edge is 8000 and the
    // turbine at easting 9000 lies outside, while the other points are within a few hundred metres
    // of the centre.
    run.CentreEast = run.CentreNorth = 4000, run.Radius = 4000;
    run.Farms.resize(1);
    run.Farms[0].LayoutFile = c.layout;
    run.Farms[0].UseSpecifiedGeom = c.useSpecified;
    run.SetCurrentFarm(0);
    CQVLayout layout(project.get());
    layout.m_bProjectCheck = false;
    std::vector<CZVIListedTurbine> listed;
    plat::ScopedScriptedMessages msgs;
    // Turbines outside the region come back through this callback and not as a message, which is
    // why the outside.qvl case expects false with an empty text.
    const bool ok = CheckZVIFarmLayout(run, layout, 0, [&](ZVITurbineList kind, int32_t, const auto& t) {
      EXPECT_EQ(kind, ZVITurbineList::OutsideRegion);
      listed = t;
    });
    EXPECT_EQ(ok, c.ok) << c.layout;
    EXPECT_EQ(msgs->Texts().empty() ? std::string() : msgs->Texts()[0], c.message) << c.layout;
    // This must stop the test on a wrong size, because the next line reads the first element.
    ASSERT_EQ(listed.size(), c.listed) << c.layout;
    if (c.listed) EXPECT_EQ(listed[0].easting, 9000);
  }
}

}  // namespace
