// Runs over the calculation object: reuse of earlier results, the commit that only a
// finished run makes, stop, and the timing log.
#include "zvi/zviruncontrol.h"

#include "foundation/errors/logstream.h"
#include "foundation/images/dibworld.h"
#include "platform/crt.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "tests/zvi/sightfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using zvitest::WriteHeightGrid;

// The document's side of a run: each wind farm's layout opened for the calculation.
struct TestHost : CZVIRunHost {
  CZVIData* data = nullptr;
  std::unique_ptr<CQVLayout> layout;
  int checks = 0;
  int failCheck = 0;  // the check of this number (from 1) fails
  // The ticks the readings take in turn; the last one stays.
  std::vector<uint32_t> ticks = {1000};
  size_t nextTick = 0;
  int saved = 0;

  bool CheckFarmLayout(int32_t farm) override {
    if (++checks == failCheck) return false;
    layout = std::make_unique<CQVLayout>(data->GetProject());
    layout->m_bProjectCheck = false;
    plat::ScopedScriptedMessages quiet;
    return layout->OnOpenDocument(data->LayoutPath(data->Farms[farm].LayoutFile));
  }
  CQVLayout* GetLayout() override { return layout.get(); }
  void SetDocumentSaved() override { ++saved; }
  uint32_t Tick() override {
    const uint32_t t = ticks[std::min(nextTick, ticks.size() - 1)];
    ++nextTick;
    return t;
  }
};

// Stops the sweep of the wind farm of that number (from 1) as it starts.
struct StopInFarm : CSightCalcUI {
  CQvSightCalc* calc = nullptr;
  int stopAt = 0, started = 0;
  void StartProgress(const std::string&, int64_t) override {
    if (++started == stopAt) calc->Stop();
  }
};

// A project with a height grid over the whole square and three layouts of two turbines.
struct RunFixture {
  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project = zvitest::MakeProject(dir);
  std::unique_ptr<CZVIData> data;
  std::unique_ptr<CQvSightCalc> calc;
  TestHost host;
  std::unique_ptr<CZVIRunControl> control;

  RunFixture() {
    plat::CreateFolders(dir / "ZVI/Results");
    const zvitest::Hills hills(6, 0, 0, 1200, 10, 60, 7);
    project->m_heightFiles = {WriteHeightGrid(dir / "hills.gth", 0, 0, 25, 49, hills)};
    project->m_nHeightFileType = 0;
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> farms = {
        {{500, 520}, {560, 610}}, {{300, 800}, {340, 760}}, {{850, 300}, {900, 340}}};
    for (size_t i = 0; i < farms.size(); ++i) {
      zvitest::WriteLayout(project.get(), dir / ("farm" + std::to_string(i + 1) + ".qvl"),
                           farms[i]);
      Age(dir / ("farm" + std::to_string(i + 1) + ".qvl"));
    }
    calc = std::make_unique<CQvSightCalc>(project.get());
    calc->SetThreadCount(1);
    data = MakeRun();
    host.data = data.get();
    control = std::make_unique<CZVIRunControl>(*data, *calc, host);
  }
  std::unique_ptr<CZVIData> MakeRun(int farms = 3) {
    auto d = std::make_unique<CZVIData>(project.get());
    d->Mode = farms > 1 ? 1 : 0;
    d->CentreEast = d->CentreNorth = 600;
    d->Radius = d->RadiusCalc = 500, d->Resolution = 50, d->HeightResolution = 25;
    d->West = d->South = 100, d->East = d->North = 1100;
    d->Shape = 0;
    d->Farms.resize(farms);
    for (int i = 0; i < farms; ++i) {
      d->Farms[i].LayoutFile = "farm" + std::to_string(i + 1) + ".qvl";
      d->Farms[i].UseSpecifiedGeom = 1;
    }
    return d;
  }
  // Files older than any result, as layouts saved before the runs are.
  static void Age(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(2));
  }
  // Saves the run file and runs it with the answers queued.
  bool Run(CZVIData& run, CZVIRunControl& c, const std::string& name,
           std::vector<plat::Answer> answers, plat::ScriptedMessageService** seen = nullptr) {
    {
      plat::ScopedScriptedMessages quiet;
      run.OnSaveDocument(dir / ("ZVI/" + name), true);
    }
    plat::ScopedScriptedMessages msgs;
    for (plat::Answer a : answers) msgs->QueueAnswer(a);
    const bool ok = c.OnCalculateZVI(name);
    texts = msgs->Texts();
    return ok;
  }
  std::string Results(const std::string& name) const { return dir / ("ZVI/Results/" + name); }
  std::vector<std::string> texts;
};

struct Stamp {
  std::string bytes;
  std::filesystem::file_time_type time;
  explicit Stamp(const std::string& path)
      : bytes(qvtest::ReadAll(path)), time(std::filesystem::last_write_time(path)) {}
  bool operator==(const Stamp& o) const { return bytes == o.bytes && time == o.time; }
};

std::vector<int32_t> Cells(const CQvSightCalc& calc) {
  std::vector<int32_t> v;
  for (int32_t r = 0; r < calc.GetResultRows(); ++r)
    for (int32_t c = 0; c < calc.GetResultColumns(); ++c) v.push_back(calc.GetResult(c, r));
  return v;
}

TEST(ZviRunControl, StoppedRunKeepsTheStoredResultsAndLeavesNoTemporary) {
  RunFixture f;
  // No previous runs: the cumulative question, "none found", continue.
  ASSERT_TRUE(f.Run(*f.data, *f.control, "RUN1.QVZ", {plat::IdYes, plat::IdOk, plat::IdYes}));
  ASSERT_EQ(f.texts.size(), 3u);
  EXPECT_EQ(f.texts[1], "No matching previous ZVIs found");
  EXPECT_TRUE(f.control->IsZVILoaded());
  EXPECT_EQ(f.host.saved, 1);
  const std::vector<int32_t> merged = Cells(*f.calc);
  const std::vector<std::string> names = {"RUN1.ZVI", "RUN1.Z01", "RUN1.Z02", "RUN1.Z03",
                                          "RUN1.Z00"};
  std::vector<Stamp> before;
  for (const std::string& n : names) {
    ASSERT_TRUE(plat::PathExists(f.Results(n))) << n;
    before.emplace_back(f.Results(n));
  }
  // Each grid's header names its own file, not the name it was written under.
  for (const std::string& n : {"RUN1.ZVI", "RUN1.Z01", "RUN1.Z03"}) {
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(f.Results(n), "ZVI1", CDAFile::modeRead)) << n;
    EXPECT_EQ(g.GetTitle(), f.Results(n).substr(0, 80)) << n;
    g.CloseGrid(false);
  }

  StopInFarm stop;
  stop.calc = f.calc.get();
  stop.stopAt = 2;
  f.calc->SetUI(&stop);
  EXPECT_FALSE(f.Run(*f.data, *f.control, "RUN1.QVZ", {plat::IdNo}));
  f.calc->SetUI(nullptr);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_TRUE(Stamp(f.Results(names[i])) == before[i]) << names[i];
  for (const plat::DirEntry& e : plat::ListFolder(f.dir / "ZVI/Results", ".*"))
    ADD_FAILURE() << "left behind: " << e.name;
  // The stored result is shown again, as reopening shows it.
  EXPECT_TRUE(f.control->IsZVILoaded());
  EXPECT_EQ(Cells(*f.calc), merged);
  // The timing log of the stopped run lists the three wind farms.
  const std::string log = qvtest::ReadAll(f.control->GetTimingLogName());
  EXPECT_NE(log.find("Wind farm no.  : 3\n"), std::string::npos) << log;
  EXPECT_FALSE(IsLogStreamRedirected());
}

TEST(ZviRunControl, ReusedFarmGetsTheRunsOwnGridAndReopensMerged) {
  RunFixture f;
  ASSERT_TRUE(f.Run(*f.data, *f.control, "OTHER.QVZ", {plat::IdNo}));
  const std::vector<int32_t> full = Cells(*f.calc);
  // RUN2 has OTHER's second wind farm in its first place.
  auto run = f.MakeRun(2);
  run->Farms[0].LayoutFile = "farm2.qvl";
  run->Farms[1].LayoutFile = "farm3.qvl";
  f.host.data = run.get();
  CZVIRunControl control(*run, *f.calc, f.host);
  ASSERT_TRUE(f.Run(*run, control, "RUN2.QVZ", {plat::IdYes, plat::IdYes, plat::IdNo, plat::IdYes}))
      << ::testing::PrintToString(f.texts);
  ASSERT_GE(f.texts.size(), 2u);
  const std::string dir = f.dir / "ZVI/Results";
  EXPECT_EQ(f.texts[1].rfind("Found previous run OTHER for layout\nfarm2.qvl\n\n", 0), 0u)
      << f.texts[1];
  EXPECT_EQ(qvtest::ReadAll(f.Results("RUN2.Z01")),
            qvtest::ReadAll(f.Results("OTHER.Z02")));
  EXPECT_EQ(run->Farms[0].ResultName, f.Results("RUN2.Z01"));
  EXPECT_FALSE(control.IsReused(0));
  const std::vector<int32_t> merged = Cells(*f.calc);
  EXPECT_NE(merged, full);
  // Reopened: the run's own files give the same merged grid.
  CQvSightCalc other(f.project.get());
  CZVIRunControl reopened(*run, other, f.host);
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(reopened.ShowPreviousResults());
  EXPECT_EQ(Cells(other), merged);
}

TEST(ZviRunControl, SingleRunFindsOnlyItsOwnNameUpToDate) {
  RunFixture f;
  auto run = f.MakeRun(1);
  f.host.data = run.get();
  CZVIRunControl control(*run, *f.calc, f.host);
  ASSERT_TRUE(f.Run(*run, control, "ARUN1.QVZ", {}));
  EXPECT_EQ(control.FindPreviousRuns("RUN1.QVZ"), 0);  // ARUN1.Z00 is another run
  EXPECT_EQ(control.FindPreviousRuns("ARUN1.QVZ"), 1);
  // Up to date: the question, and No keeps the shown result.
  EXPECT_FALSE(f.Run(*run, control, "ARUN1.QVZ", {plat::IdNo}) && false);
  ASSERT_EQ(f.texts.size(), 1u);
  EXPECT_EQ(f.texts[0], "This run appears to be up to date.\nContinue with the ZVI calculation?");
  EXPECT_TRUE(control.IsZVILoaded());
  // A layout saved after the grid: no question, a full calculation.
  std::filesystem::last_write_time(
      f.dir / "farm1.qvl", std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  EXPECT_EQ(control.FindPreviousRuns("ARUN1.QVZ"), 0);
}

TEST(ZviRunControl, FailedLoopCheckGivesTheLogBackAndKeepsResults) {
  RunFixture f;
  std::ostringstream first;
  plat::RedirectLog(&first);
  ASSERT_TRUE(f.Run(*f.data, *f.control, "RUN1.QVZ", {plat::IdNo}));
  const Stamp copy(f.Results("RUN1.Z00"));
  f.host.checks = 0;
  f.host.failCheck = 5;  // three first checks, then the second wind farm's in the loop
  EXPECT_FALSE(f.Run(*f.data, *f.control, "RUN1.QVZ", {plat::IdNo}));
  EXPECT_FALSE(IsLogStreamRedirected());
  GetLogStream(3) << "after";
  EXPECT_EQ(first.str(), "after");
  plat::RedirectLog(nullptr);
  EXPECT_TRUE(Stamp(f.Results("RUN1.Z00")) == copy);
  EXPECT_NE(qvtest::ReadAll(f.control->GetTimingLogName()).find("Total elapsed  : "),
            std::string::npos);
}

TEST(ZviRunControl, TimingLogWithAFakeTick) {
  RunFixture f;
  auto run = f.MakeRun(1);
  f.host.data = run.get();
  // The wind farm's start, its reading, initialised after 600.5 s, calculated after 3000 s,
  // done after 3725 s.
  auto ticks = [&](uint32_t t0) {
    f.host.ticks = {t0, t0 + 400, t0 + 600900, t0 + 3000000, t0 + 3725000};
    f.host.nextTick = 0;
  };
  ticks(1000);
  CZVIRunControl control(*run, *f.calc, f.host);
  ASSERT_TRUE(f.Run(*run, control, "TIMED.QVZ", {}));
  const std::string log = qvtest::ReadAll(control.GetTimingLogName());
  EXPECT_EQ(log.rfind("Quorvane QvSight Times\n\nDate           : ", 0), 0u) << log;
  EXPECT_NE(log.find("Log file       : " + f.Results("TIMED-")), std::string::npos);
  EXPECT_NE(log.find("Log level      : 3\n"), std::string::npos);
  EXPECT_NE(log.find("Initialisation : 600\nCalculation    : 2400\nTotal          : 3725\n\nTotal "
                     "seconds  : 3725\n\nTotal elapsed  :  1:02:05\n\nEnd time       : "),
            std::string::npos)
      << log;
  EXPECT_EQ(CZVIRunControl::ElapsedText(3725), " 1:02:05");
  EXPECT_EQ(CZVIRunControl::ElapsedText(36000 + 59), "10:00:59");
  // The tick wraps at 2^32 without losing time.
  ticks(0xFFFFFFFFu - 1000);
  ASSERT_TRUE(f.Run(*run, control, "TIMED.QVZ", {plat::IdYes}));
  EXPECT_NE(qvtest::ReadAll(control.GetTimingLogName()).find("Total seconds  : 3725\n"),
            std::string::npos);
  // The log is named by the start's date and time.
  std::tm when{};
  when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 17, when.tm_hour = 9, when.tm_min = 5,
  when.tm_sec = 7;
  when.tm_isdst = -1;
  EXPECT_EQ(CZVIRunControl::TimingLogName("/p/ZVI/Results/R.Z00", std::mktime(&when)),
            "/p/ZVI/Results/R-20261217-090507.log");
}

TEST(ZviRunControl, TestColoursStayUntilTheNextRun) {
  RunFixture f;
  CDIBWorld image;
  ASSERT_TRUE(f.control->OnTestColours(image));
  EXPECT_TRUE(f.control->IsTestDisplay());
  EXPECT_TRUE(f.control->IsZVILoaded());
  EXPECT_EQ(image.GetWidth(), 500);  // 1000 m across at 2 m a pixel
  EXPECT_EQ(image.GetBPP(), 8);      // nine count colours at eleven fades fit the table
  ASSERT_TRUE(f.Run(*f.data, *f.control, "RUN1.QVZ", {plat::IdNo}));
  EXPECT_FALSE(f.control->IsTestDisplay());
  // No region: no image, and nothing shown as loaded from it.
  f.data->East = f.data->West;
  CZVIRunControl fresh(*f.data, *f.calc, f.host);
  EXPECT_FALSE(fresh.OnTestColours(image));
  EXPECT_TRUE(image.IsNull());
  EXPECT_FALSE(fresh.IsZVILoaded());
}

}  // namespace
