#include "datadocs/project/sampleproject.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/messagebox.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

namespace {

std::string SamplesFolder() { return QV_SAMPLES_DIR; }

// The file without its time stamps, which differ between runs.
std::string Stable(const std::string& bytes) {
  std::string out;
  for (const auto& l : ddtest::Lines(bytes))
    if (l.rfind("Date", 0) != 0 && l.rfind("Time", 0) != 0) out += l + "\n";
  return out;
}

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
  EXPECT_TRUE(msgs->Texts().empty());

  const std::string text = DescribeSamples(SamplesFolder());
  EXPECT_NE(text.find("Project SAMPLE (SMP) \"Sample wind farm\""), std::string::npos);
  EXPECT_NE(text.find("TURBINES       6 records, 0 attached objects"), std::string::npos);
  EXPECT_NE(text.find("HOUSES         3 records, 2 attached objects"), std::string::npos);
}

TEST(SampleProject, TheBundledFilesAreWhatTheCodeWrites) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(WriteSampleProject(dir.Path()));
  const std::vector<std::string> files = {"Sample/Sample.QVP", "Sample/Layout1.QVL",
                                          "Sample/Turbines/QV2000.WTD",
                                          "Sample/EnergyYield/SMP.QVY",
                                          "Sample/WindData/RSMP001.QVR"};
  for (const std::string& f : files)
    EXPECT_EQ(Stable(qvtest::ReadAll(dir / f)), Stable(qvtest::ReadAll(SamplesFolder() + "/" + f)))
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
