/*
 * Runs the whole radar calculation over a sample project in a temporary folder, then looks at what
 * it left on disk, in the driver and in the host. Each test starts the run through the fixture,
 * which passes the project folder and the run's file name. The driver calls back into the scripted
 * host while it works, and a hook there lets a test stop or break the run at a chosen radar.
 * Result files, leftover hidden files and the ceiling lattice are then compared with what stood
 * before.
 */
#include "radar/qvechodriver.h"

#include "radar/radardata.h"
#include "radar/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ScriptedDriverHost : public IEchoDriverHost {
 public:
  bool RefreshProject() override { return refresh; }
  void SetModified(bool m) override { modified = m; }
  void BeginRadar(int32_t k) override { radar = k; }
  void Pump() override {
    // The hook gets the number last passed to BeginRadar, which is how it picks the radar to act
    // in. An empty hook is skipped, because calling an empty std::function throws.
    if (onPump) onPump(radar);
  }
  std::function<void(int32_t)> onPump;
  // modified starts as true, so finding it false after a run means the driver cleared it.
  bool refresh = true, modified = true;
  int32_t radar = 0;
};

// The sample run over the sample project, in a temporary copy.
class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    EXPECT_TRUE(WriteSampleProject(dir.Path()));
    EXPECT_TRUE(WriteSampleRadarRun(dir.Path()));
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    Open();
  }
  void Open() {
    // The driver is replaced before the run. On a second call the old driver, which was given a
    // pointer to the old run, is gone before that run is freed.
    driver = std::make_unique<CQvEchoDriver>();
    run = std::make_unique<CRadarData>(&project);
    EXPECT_TRUE(run->OnOpenDocument(dir / "Sample/Radar/SMP01.QVD"));
    driver->SetRunData(run.get(), &project);
    driver->SetHost(&host);
  }
  void Calculate() { driver->OnCalculateRadarCeilings(project.GetFolder(), run->GetFileName()); }
  std::string Result(const char* ext) const {
    return project.GetFolder() + "/Radar/Results/SMP01" + ext;
  }
  // The hidden files a run stages its grids in before it commits.
  std::vector<std::string> Temporaries(const char* ext) const {
    std::vector<std::string> names;
    // For .R01 the pattern is .SMP01.R01.* and the names come back without their folder.
    for (const plat::DirEntry& e :
         plat::ListFolder(project.GetFolder() + "/Radar/Results", std::string(".SMP01") + ext + ".*"))
      names.push_back(e.name);
    return names;
  }
  bool NoTemporaries() const {
    for (const char* e : {".R01", ".R02", ".RAD"})
      if (!Temporaries(e).empty()) return false;
    return true;
  }

  // Members are destroyed in reverse order: the driver goes before the run, host and project it
  // was given pointers to, and the folder goes last.
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  ScriptedDriverHost host;
  std::unique_ptr<CRadarData> run;
  std::unique_ptr<CQvEchoDriver> driver;
};

TEST_F(DriverTest, ACalculationCommitsAndAReopenedRunReloadsTheSameLattice) {
  Calculate();
  ASSERT_TRUE(driver->HasResults());
  EXPECT_TRUE(driver->HasDisplay());
  EXPECT_FALSE(driver->IsCalculating());
  EXPECT_FALSE(host.modified);
  for (const char* e : {".R01", ".R02", ".RAD", ".R00"})
    EXPECT_TRUE(plat::IsPlainFile(Result(e))) << e;
  EXPECT_TRUE(NoTemporaries());
  // Each grid's header names its own file, not the name it was written under.
  for (const char* e : {".R01", ".R02", ".RAD"}) {
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(Result(e), "RAD1", CDAFile::modeRead)) << e;
    EXPECT_EQ(g.GetTitle(), Result(e).substr(0, 80)) << e;
    g.CloseGrid(false);
  }
  const auto& calc = driver->GetCalc();
  EXPECT_EQ(driver->GetPointCounts().total,
            int64_t{calc.GetResultColumns()} * calc.GetResultRows());
  // A copy, because Open() below destroys the driver that this calculation belongs to.
  const std::vector<int16_t> lattice = calc.GetCeilings();

  Open();
  // A freshly loaded run has no result file names, so they are set before the reload looks for the
  // files.
  ASSERT_TRUE(run->SetResultFileNames(project.GetFolder(), run->GetFileName()));
  ASSERT_TRUE(driver->ReloadResults());
  EXPECT_EQ(driver->GetCalc().GetCeilings(), lattice);
}

TEST_F(DriverTest, AStopOrAFailedMergeKeepsTheEarlierResults) {
  Calculate();
  ASSERT_TRUE(driver->HasResults());
  const std::vector<int16_t> lattice = driver->GetCalc().GetCeilings();
  const std::string rad = qvtest::ReadAll(Result(".RAD"));
  const std::string copy = qvtest::ReadAll(Result(".R00"));
  const std::string first = qvtest::ReadAll(Result(".R01"));

  const std::function<void(int32_t)> breakers[] = {
      // The user stops in radar 2.
      [this](int32_t k) {
        if (k == 2) driver->OnStopCalculation(true);
      },
      // Radar 1's new grid disappears before the merge reads it.
      [this](int32_t k) {
        // By radar 2 the grid of radar 1 is staged. Should the pump come again in radar 2, the
        // list is empty and nothing more happens.
        if (k == 2)
          for (const std::string& t : Temporaries(".R01"))
            plat::RemoveFile(project.GetFolder() + "/Radar/Results/" + t);
      }};
  for (const auto& breaker : breakers) {
    host.onPump = breaker;
    // Set again for each breaker, so a run that wrongly commits shows up as a cleared flag.
    host.modified = true;
    run->Height = -1;  // the current-radar fields are the driver's to set
    Calculate();
    host.onPump = nullptr;
    EXPECT_TRUE(driver->HasResults());
    EXPECT_TRUE(host.modified);
    EXPECT_TRUE(NoTemporaries());
    EXPECT_EQ(qvtest::ReadAll(Result(".RAD")), rad);
    EXPECT_EQ(qvtest::ReadAll(Result(".R00")), copy);
    EXPECT_EQ(qvtest::ReadAll(Result(".R01")), first);
    EXPECT_EQ(driver->GetCalc().GetCeilings(), lattice);
  }
}

TEST_F(DriverTest, RefusalsChangeNothing) {
  // A radar outside the region, answered No; then a refused project refresh.
  run->RadarEasting[1] = run->East + 1;
  msgs->QueueAnswer(plat::IdNo);
  Calculate();
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts().back(),
            "Radar location 2 is outside the specified map region.\n\n"
            "Is this intended? if not please edit the location or the map region.");
  EXPECT_FALSE(plat::IsPlainFile(Result(".RAD")));
  // Radar 2 returns to the region's limits, so the second refusal is about the refresh and not the
  // location.
  run->RadarEasting[1] = run->West;
  host.refresh = false;
  Calculate();
  EXPECT_FALSE(driver->HasResults());
  EXPECT_FALSE(plat::IsPlainFile(Result(".R01")));
}

TEST_F(DriverTest, ARunWithoutRadarsSavesItsDataAndSucceeds) {
  // With no radars there is no grid to write, yet the run copy .R00 is still saved and the driver
  // reports results.
  run->NoOfRadars = 0;
  Calculate();
  EXPECT_TRUE(driver->HasResults());
  EXPECT_TRUE(plat::IsPlainFile(Result(".R00")));
  EXPECT_FALSE(plat::IsPlainFile(Result(".R01")));
}

}  // namespace
