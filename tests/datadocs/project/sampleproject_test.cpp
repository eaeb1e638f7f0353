#include "datadocs/project/sampleproject.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

std::string SamplesFolder() { return QV_SAMPLES_DIR; }

}  // namespace

TEST(SampleProject, TheBundledSampleOpens) {
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(SamplesFolder() + "/Sample/Sample.QVP"));
  EXPECT_EQ(project.GetProjectName(), "SAMPLE");
  CQVLayout layout(&project);
  ASSERT_TRUE(layout.OnOpenDocument(SamplesFolder() + "/Sample/Layout1.QVL"));
  ASSERT_NE(layout.FindLayout("TURBINES"), nullptr);
  EXPECT_EQ(layout.FindLayout("TURBINES")->GetCount(), 6);
  EXPECT_EQ(layout.FindLayout("ANEMOMETERS")->GetCount(), 1);
  EXPECT_EQ(layout.FindLayout("HOUSES")->GetCount(), 3);
  CWTurbList types;
  ASSERT_TRUE(types.InitFromLayout(layout.FindLayout("TURBINES"), true, true));
  EXPECT_EQ(types.GetTypeCount(), 1);
  EXPECT_EQ(types.GetTypeName(1), "QV 2000 - 80 m rotor");
  // The default energy-yield settings where the quick yield looks for them.
  CQVYieldData yield(&project);
  ASSERT_TRUE(yield.OnOpenDocument(project.GetFolder() + "/EnergyYield/" +
                                   project.GetAbbreviation() + ".QVY"));
  EXPECT_EQ(yield.m_header.Title, CQVYieldData::kProjectDefaults);
  EXPECT_EQ(yield.RunMode, 0);
  EXPECT_EQ(yield.StepsPerSector, 5);
  EXPECT_EQ(yield.WakeDeficit, 1);
  // The mast's wind rose where the wind distribution command looks for roses.
  CQVRoseData rose(&project);
  ASSERT_TRUE(rose.OnOpenDocument(project.GetFolder() + "/WindData/RSMP001.QVR"));
  ASSERT_EQ(rose.NoOfSectors, 12);
  float total = 0;
  for (float f : rose.m_frequency) total += f;
  EXPECT_NEAR(total, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(rose.m_sectorStart[7], 195.0f);  // the prevailing south-westerly sector
  rose.CalcSpeedDistribution();
  EXPECT_GT(rose.m_fOverallMean, 7.0f);
  EXPECT_LT(rose.m_fOverallMean, 8.5f);
  // The background map, shown whole, and the same map as the project's map group.
  EXPECT_EQ(project.GetBackgroundMap(), ".\\Maps\\SampleMap.jpg");
  EXPECT_EQ(project.m_bUseMapArchive, 0);
  ASSERT_EQ(project.m_backgroundMaps.size(), 1u);
  ASSERT_EQ(project.m_mapGroups.size(), 1u);
  EXPECT_EQ(project.m_mapGroups[0]->m_name, "Sample map");
  ASSERT_EQ(project.m_mapGroups[0]->m_files.size(), 1u);
  EXPECT_EQ(project.m_mapGroups[0]->m_files[0], project.GetFolder() + "/Maps/SampleMap.jpg");
  EXPECT_TRUE(msgs->Texts().empty());

  const std::string text = DescribeSamples(SamplesFolder());
  EXPECT_NE(text.find("Project SAMPLE (SMP) \"Sample wind farm\""), std::string::npos);
  EXPECT_NE(text.find("TURBINES       6 records, 0 attached objects"), std::string::npos);
  // Hillside's window and noise receiver, and a window at Mill and at Ridge.
  EXPECT_NE(text.find("HOUSES         3 records, 4 attached objects"), std::string::npos);
}

// The layout stands on the terrain: every record's altitude is the grid's height at its
// point (the records lie on the grid's 50 m nodes), turbines on the ridge, the houses
// below it, the mill by the river in the valley north-west of the ridge, hills beyond.
TEST(SampleProject, TheLayoutStandsOnTheSitesHillsAndValley) {
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(SamplesFolder() + "/Sample/Sample.QVP"));
  CQVLayout layout(&project);
  ASSERT_TRUE(layout.OnOpenDocument(SamplesFolder() + "/Sample/Layout1.QVL"));
  CGridData grid;
  ASSERT_TRUE(grid.OpenGrid(SamplesFolder() + "/Sample/SampleHill.GTH", "GTH", CDAFile::modeRead));
  ASSERT_EQ(grid.GetTypeCode(), "GTH2");
  const int32_t n = grid.GetNx(), x0 = 409000, y0 = 5609000, step = 50;
  ASSERT_EQ(n, 161);
  ASSERT_EQ(grid.GetNy(), n);
  EXPECT_DOUBLE_EQ(grid.GetWest(), x0);
  EXPECT_DOUBLE_EQ(grid.GetNorth(), y0 + step * (n - 1));
  std::vector<std::vector<int32_t>> cm(static_cast<size_t>(n),
                                       std::vector<int32_t>(static_cast<size_t>(n)));
  for (int32_t r = 0; r < n; ++r) ASSERT_EQ(grid.ReadRow(r + 1, cm[size_t(r)].data()), n);
  grid.CloseGrid();
  auto metres = [&](int32_t e, int32_t north) {
    EXPECT_EQ((e - x0) % step, 0);
    EXPECT_EQ((north - y0) % step, 0);
    return cm[size_t((north - y0) / step)][size_t((e - x0) / step)] / 100.0;
  };
  for (const char* group : {"TURBINES", "ANEMOMETERS", "HOUSES"}) {
    const CLayout* g = layout.FindLayout(group);
    ASSERT_NE(g, nullptr);
    for (int i = 1; i <= g->GetCount(); ++i) {
      const CLocation* r = g->GetAt(i);
      EXPECT_EQ(r->m_nAltitude, std::lround(metres(r->m_nEasting, r->m_nNorthing))) << group << i;
      if (std::string(group) == "TURBINES") {
        EXPECT_GT(r->m_nAltitude, 240) << i;
      } else if (std::string(group) == "HOUSES") {
        EXPECT_LT(r->m_nAltitude, 120) << i;
      }
    }
  }
  const CLocation* mill = layout.FindLayout("HOUSES")->GetAt(2);
  ASSERT_EQ(mill->m_strLabel, "Mill");
  EXPECT_LT(mill->m_nAltitude, 80);
  // From the mill north-west, up out of the valley onto the hills beyond the river.
  double beyond = 0;
  for (int32_t k = 1; k <= 24; ++k)
    beyond = std::max(beyond, metres(mill->m_nEasting - 50 * k, mill->m_nNorthing + 50 * k));
  EXPECT_GT(beyond, 250);
  int32_t highest = 0;
  for (const auto& row : cm) highest = std::max(highest, *std::max_element(row.begin(), row.end()));
  EXPECT_GT(highest, 28000);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(SampleProject, TheBundledFilesAreWhatTheCodeWrites) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(WriteSampleProject(dir.Path()));
  const std::vector<std::string> files = {
      "Sample/Sample.QVP", "Sample/Layout1.QVL", "Sample/Turbines/QV2000.WTD",
      "Sample/EnergyYield/SMP.QVY", "Sample/WindData/RSMP001.QVR",
      "Sample/SampleRough.CTR"};
  for (const std::string& f : files)
    EXPECT_EQ(ddtest::WithoutTimeLines(qvtest::ReadAll(dir / f)),
              ddtest::WithoutTimeLines(qvtest::ReadAll(plat::JoinPath(SamplesFolder(), f))))
        << f;
  // The height grid byte for byte, but for the time stamp of its header.
  std::string made = qvtest::ReadAll(dir / "Sample/SampleHill.GTH");
  std::string kept = qvtest::ReadAll(SamplesFolder() + "/Sample/SampleHill.GTH");
  ASSERT_GT(made.size(), 256u);
  ASSERT_EQ(made.size(), kept.size());
  made.replace(96, 20, 20, ' ');
  kept.replace(96, 20, 20, ' ');
  EXPECT_TRUE(made == kept);
}
