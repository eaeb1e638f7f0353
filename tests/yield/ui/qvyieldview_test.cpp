// The energy yield view over a copy of the sample: Run > Calculate Energy Yield and its
// Stop, the results re-created on opening (or refused when inputs changed), edited runs
// losing their dumps, and the power listing as the view shows it.
#include "datadocs/project/qvproject.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/pump.h"
#include "tests/designer/yield/yieldfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "yield/ui/qvyieldr5doc.h"
#include "yield/ui/qvyieldview.h"
#include "yield/yielddefaults.h"
#include "yield/yieldrun.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ViewSite {
  qvtest::TempDir dir;
  std::string site = dir / "Sample";
  CQVProject project;
  std::unique_ptr<CQVYieldR5Doc> doc;
  CQVYieldView view;
  ViewSite() {
    qvtest::CopySamples(dir);
    EXPECT_TRUE(WriteSampleYieldRun(dir.Path()));
    EXPECT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "EnergyYield"));
    std::string wake = qvtest::ProgramFolder();
    if (!plat::PathExists(plat::JoinPath(wake, "wake.dat"))) {
      dir.Write("wake.dat", yieldtest::WakeTableBytes(yieldtest::PlausibleDeficit));
      wake = dir.Path();
    }
    GetGlobalVars().SetFolder("QVExe", wake);
    doc = std::make_unique<CQVYieldR5Doc>(project);
    view.Create(nullptr, false);
    view.GetWidget()->resize(600, 400);
    doc->AddView(&view);
    EXPECT_TRUE(doc->OnNewDocument());
  }
  ~ViewSite() { CQVYieldCalc::SetMessagePump([] { plat::PumpMessages(); }); }
  std::string Run() const { return site + "/EnergyYield/YSMP001.QVY"; }
  std::string Dump() const { return site + "/EnergyYield/Dump/YSMP001.YDU"; }
};

const char* kChanged = "Files have been changed since the last calculation.\n\nThe calculation will have to be re-run.";

}  // namespace

// Calculated, then opened again with nothing changed: the results re-created from the
// dump list as calculated; a layout saved since leaves the run without results after the
// message.
TEST(YieldView, CalculatesReopensAndRefusesAChangedLayout) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_FALSE(s.view.ResultsPresent());
  s.view.OnCalculateEnergyYield();
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(s.view.ResultsPresent());
  EXPECT_TRUE(plat::PathExists(s.Dump()));
  EXPECT_FALSE(s.doc->IsModified());
  // Twelve sectors: the title, three heading lines, a blank, the rows, a blank, the totals.
  const int32_t lines = s.view.CountListingLines();
  EXPECT_EQ(lines, 12 + 7);

  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(s.view.ResultsPresent());
  EXPECT_EQ(s.view.CountListingLines(), lines);

  // The power listing comes from the same dump; the view shows it and keeps it current.
  EXPECT_TRUE(s.view.SingleRoseWindFarm());

  // The layout written after the dump: no results, one message.
  const auto later = std::filesystem::last_write_time(s.Dump()) + std::chrono::seconds(2);
  std::filesystem::last_write_time(s.site + "/Layout1.QVL", later);
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_FALSE(s.view.ResultsPresent());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{kChanged});
}

// Stop during the run, answered Yes: no results, no dump, and the run saved; an edited run
// saved without calculating loses its dump.
TEST(YieldView, StopEndsTheRunAndAnEditedRunLosesItsDump) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  bool asked = false;
  int pumps = 0;
  // Asked once the integration runs (the preparation pumps twice first).
  CQVYieldCalc::SetMessagePump([&] {
    if (asked || !s.view.IsCalculating() || ++pumps < 3) return;
    asked = true;
    msgs->QueueAnswer(plat::IdYes);
    s.view.OnStopCalculation();
  });
  s.view.OnCalculateEnergyYield();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(s.view.ResultsPresent());
  EXPECT_FALSE(plat::PathExists(s.Dump()));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please confirm that you wish to stop the calculation."});

  CQVYieldCalc::SetMessagePump({});
  s.view.OnCalculateEnergyYield();
  ASSERT_TRUE(plat::PathExists(s.Dump()));
  s.doc->SetRunChanged(true);
  ASSERT_TRUE(s.doc->OnSaveDocument(s.Run()));
  EXPECT_FALSE(plat::PathExists(s.Dump()));
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_FALSE(s.view.ResultsPresent());
}
