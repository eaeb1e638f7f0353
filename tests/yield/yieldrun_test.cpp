/*
 * Runs the sample's energy yield from start to finish and compares it with the designer's quick
 * yield and with results read back from the dump file. The other tests disturb that path: a write
 * that fails, a run stopped half way, a dump that is short or belongs to other bins, and quick
 * yields that lack an input. In each full run PrepareRun must come first, since the calculation
 * takes its layout, rose and turbines from the prepared inputs. Scripted messages collect what
 * would be shown, so message counts add up within a test unless cleared.
 */
#include "designer/yield/qvyieldcalc.h"
#include "designer/yield/quickyield.h"
#include "tests/yield/yieldsite.h"
#include "yield/qvyieldave.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

using yieldruntest::SampleSite;

namespace {

// The difference is relative to the second argument, so the reference value goes there. The tiny
// floor keeps two zeros at 0 instead of 0 / 0, which would be NaN and fail every comparison.
double Rel(double a, double b) { return std::abs(a - b) / std::max(std::abs(b), 1e-300); }

// Counts regular files directly in the folder, which is how a leftover temporary file is noticed.
size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

// Writes past the byte limit fail while it is set, as on a full disc.
struct FileSizeLimit {
  rlimit old{};
  explicit FileSizeLimit(rlim_t bytes) {
    // By default the signal for exceeding the limit ends the process. When it is ignored, the
    // write call returns an error that the code under test can handle. The signal stays ignored
    // after the limit is lifted.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit r = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights.
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

}  // namespace

// The program's run of the sample gives the designer's quick yield of the same layout and
// rose, and the results read back from its dump give the same totals.
TEST(YieldRun, SampleRunEqualsTheDesignersYieldAndItsDump) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.inputs.PrepareRun(s.run));
  CQVYieldCalc calc;
  CQVYieldAve average;
  ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(plat::PathExists(s.DumpPath()));
  EXPECT_FALSE(calc.GetDumpDate().empty());

  // The designer's quick yield: the project defaults, the first anemometer as reference,
  // none of the extra switches.
  CQVYieldData defaults(&s.project);
  ASSERT_TRUE(defaults.OnOpenDocument(YieldProjectDefaultsPath(s.project)));
  defaults.m_nUseReference = 1;
  defaults.m_nReferenceEast = s.inputs.Anemometers()->GetAt(1)->m_nEasting;
  defaults.m_nReferenceNorth = s.inputs.Anemometers()->GetAt(1)->m_nNorthing;
  CQVLayout layout(&s.project);
  ASSERT_TRUE(layout.OnOpenDocument(s.site + "/Layout1.QVL"));
  CQVRoseData rose(&s.project);
  ASSERT_TRUE(rose.OnOpenDocument(s.site + "/WindData/RSMP001.QVR"));
  CWTurbList types;
  ASSERT_TRUE(types.InitFromLayout(layout.FindLayout("TURBINES"), true, true));
  CQVYieldCalc quick;
  // Both calculations use the same wake data folder, so a difference in the totals cannot come
  // from different wake data.
  quick.SetWakeDataFolder(s.wakeFolder);
  quick.SetInputs(&defaults, &layout, &rose, nullptr, &types);
  ASSERT_TRUE(quick.InitRun(false, false, false));
  ASSERT_TRUE(quick.Calculate());

  // Two calculations from the same inputs must agree to 1e-12. The results read back from the dump
  // further down are held to 1e-6 only.
  EXPECT_LT(Rel(calc.GetTotalEnergy(), quick.GetTotalEnergy()), 1e-12);
  ASSERT_EQ(calc.GetSectorCount(), quick.GetSectorCount());
  for (int32_t k = 1; k <= calc.GetSectorCount(); ++k)
    EXPECT_LT(Rel(calc.GetSectorEnergy(k), quick.GetSectorEnergy(k)), 1e-12) << k;
  for (int32_t n = 1; n <= calc.GetTurbineCount(); ++n)
    EXPECT_LT(Rel(calc.GetTurbineEnergy(n), quick.GetTurbineEnergy(n)), 1e-12) << n;
  // The same through the one function the designer's location editor calls.
  CQVRoseData shown(&s.project);
  ASSERT_TRUE(shown.OnOpenDocument(s.site + "/WindData/RSMP001.QVR"));
  const QuickYieldResult designer = ComputeQuickYield(s.project, layout, shown, false, false, s.wakeFolder);
  ASSERT_EQ(designer.outcome, QuickYieldResult::Done) << ::testing::PrintToString(msgs->Texts());
  EXPECT_LT(Rel(calc.GetTotalEnergy(), designer.total), 1e-12);

  CQVYieldCalc again;
  // The new object gets its results through RecreateYieldResults, with no call to Calculate here.
  // The equal dump date below ties them to the run made above.
  ASSERT_TRUE(RecreateYieldResults(s.run, s.inputs, again, average));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  EXPECT_LT(Rel(again.GetTotalEnergy(), calc.GetTotalEnergy()), 1e-6);
  for (int32_t k = 1; k <= calc.GetSectorCount(); ++k)
    EXPECT_LT(Rel(again.GetSectorEnergy(k), calc.GetSectorEnergy(k)), 1e-6) << k;
  for (int32_t n = 1; n <= calc.GetTurbineCount(); ++n)
    EXPECT_LT(Rel(again.GetTurbineEnergy(n), calc.GetTurbineEnergy(n)), 1e-6) << n;
  EXPECT_GT(again.GetTotalBaseEnergy(), again.GetTotalEnergy());
  EXPECT_EQ(again.GetDumpDate(), calc.GetDumpDate());
}

// A dump whose writing fails, or whose run is stopped, never replaces the earlier dump and
// leaves no temporary file; a failed write fails the run with its message.
TEST(YieldRun, FailedOrStoppedDumpKeepsTheEarlierOne) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.inputs.PrepareRun(s.run));
  {
    // This run makes the earlier dump that the failures must not touch. Its objects are gone at
    // the end of the block, before the content is read for comparison.
    CQVYieldCalc calc;
    CQVYieldAve average;
    ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
  }
  const std::string before = qvtest::ReadAll(s.DumpPath());
  const std::string folder = s.site + "/EnergyYield/Dump";
  ASSERT_EQ(FilesIn(folder), 1u);

  // Sets up a calculation directly, without CalculateYieldRun, so that a test can step in between
  // InitRun and Calculate. Dump writing is switched on before InitRun.
  auto prepared = [&](CQVYieldCalc& calc) {
    calc.SetWakeDataFolder(s.wakeFolder);
    calc.m_nWriteDump = 1;
    calc.SetInputs(&s.run, &s.inputs.m_layout, &s.inputs.m_rose, nullptr, &s.inputs.m_turbines);
    return calc.InitRun(true, false, true);
  };
  {
    CQVYieldCalc calc;
    ASSERT_TRUE(prepared(calc));
    // Set only after InitRun has succeeded, so that the failure falls within Calculate. The limit
    // applies to the whole process, and the end of the block lifts it before the next run writes
    // its own files.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(calc.Calculate());
  }
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Unable to write the dump file.\n\n", 0), 0u) << msgs->Texts()[0];
  EXPECT_EQ(qvtest::ReadAll(s.DumpPath()), before);
  EXPECT_EQ(FilesIn(folder), 1u);

  {
    CQVYieldCalc calc;
    ASSERT_TRUE(prepared(calc));
    int pumps = 0;
    // The pump is called during Calculate, and its third call stops the run, so the stop comes
    // from inside a calculation already under way.
    CQVYieldCalc::SetMessagePump([&] {
      if (++pumps == 3) calc.Stop();
    });
    EXPECT_FALSE(calc.Calculate());
    // The pump belongs to the class, not to this object, and its lambda refers to calc and pumps.
    // It must be cleared before the block ends and both are gone.
    CQVYieldCalc::SetMessagePump({});
  }
  // The one message is still that of the failed write above.
  EXPECT_EQ(msgs->Texts().size(), 1u) << "no message for a stop";
  EXPECT_EQ(qvtest::ReadAll(s.DumpPath()), before);
  EXPECT_EQ(FilesIn(folder), 1u);
}

// A dump cut short, or made for other speed bins, is refused before anything is read.
TEST(YieldRun, ShortOrMismatchedDumpIsRefused) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.inputs.PrepareRun(s.run));
  CQVYieldCalc calc;
  CQVYieldAve average;
  ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
  const std::string whole = qvtest::ReadAll(s.DumpPath());
  const std::string refused =
      "Stored run data does not match run files.\n\nThe run will have to be re-calculated.";

  // Half the file keeps its beginning intact, so the refusal has to come from the missing rest.
  // The zero total below shows that no partial results were taken over.
  std::filesystem::resize_file(s.DumpPath(), whole.size() / 2);
  CQVYieldCalc half;
  EXPECT_FALSE(RecreateYieldResults(s.run, s.inputs, half, average));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], refused);
  EXPECT_EQ(half.GetTotalEnergy(), 0.0);

  // The temporary stream closes at the end of this statement, so the complete dump is back on disc
  // before the next attempt. Only the changed last wind speed can then cause the refusal.
  std::ofstream(s.DumpPath(), std::ios::binary) << whole;
  s.run.LastWindSpeed = 25;
  CQVYieldCalc other;
  EXPECT_FALSE(RecreateYieldResults(s.run, s.inputs, other, average));
  // The messages were not cleared, so the second refusal is entry 1.
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[1], refused);
}

// The designer's quick yield stops at its checks with their messages: a step file open, a
// layout without anemometers, no project defaults.
TEST(QuickYield, ChecksStopItWithTheirMessages) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  CQVLayout layout(&s.project);
  ASSERT_TRUE(layout.OnOpenDocument(s.site + "/Layout1.QVL"));
  CQVRoseData rose(&s.project);
  ASSERT_TRUE(rose.OnOpenDocument(s.site + "/WindData/RSMP001.QVR"));
  const std::string step = "A step file cannot be used to calculate energy yield\n\nPlease open a wind distribution file";
  // The fourth argument marks the open file as a step file. Layout, rose and project defaults are
  // all in order here, so this flag alone stops the calculation.
  EXPECT_EQ(ComputeQuickYield(s.project, layout, rose, true, false, s.wakeFolder).outcome, QuickYieldResult::Stopped);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{step});
  msgs->Clear();
  // A layout that has opened no document holds no anemometer.
  CQVLayout bare(&s.project);
  EXPECT_EQ(ComputeQuickYield(s.project, bare, rose, false, false, s.wakeFolder).outcome, QuickYieldResult::Stopped);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"ERROR: There is no anemometer location in the layout file."});
  msgs->Clear();
  // The defaults file is removed last, so that each of the earlier cases has just one thing wrong.
  ASSERT_TRUE(plat::RemoveFile(YieldProjectDefaultsPath(s.project)));
  EXPECT_EQ(ComputeQuickYield(s.project, layout, rose, false, false, s.wakeFolder).outcome, QuickYieldResult::Stopped);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("The default energy yield data file needs creating", 0), 0u) << msgs->Texts()[0];
}
