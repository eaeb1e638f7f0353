#include "designer/yield/qvyieldcalc.h"
#include "platform/paths.h"
#include "tests/designer/yield/yieldfixture.h"

// The bundled sample with its default yield settings: six 2 MW turbines on a Weibull
// rose, wakes from the program folder's table (a synthetic one while the build has none).
TEST(SampleYield, TheSampleProjectsDefaultSettingsRun) {
  const std::string site = std::string(QV_SAMPLES_DIR) + "/Sample";
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
  CQVLayout layout(&project);
  ASSERT_TRUE(layout.OnOpenDocument(site + "/Layout1.QVL"));
  CWTurbList types;
  ASSERT_TRUE(types.InitFromLayout(layout.FindLayout("TURBINES"), true, true));
  CQVYieldData settings(&project);
  ASSERT_TRUE(settings.OnOpenDocument(site + "/EnergyYield/" + project.GetAbbreviation() + ".QVY"));
  CQVRoseData rose(&project);
  ASSERT_TRUE(rose.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0, 7.1f, 8, 2));
  rose.ReferenceHeight = 80;
  rose.m_frequency = {0.05f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f,
                      0.1f,  0.12f, 0.12f, 0.11f, 0.08f, 0.07f};

  qvtest::TempDir dir;
  std::string folder = qvtest::ProgramFolder();
  if (!plat::PathExists(plat::JoinPath(folder, "wake.dat"))) {
    dir.Write("wake.dat", yieldtest::WakeTableBytes(yieldtest::PlausibleDeficit));
    folder = dir.Path();
  }
  CQVYieldCalc calc;
  calc.SetInputs(&settings, &layout, &rose, nullptr, &types);
  calc.SetWakeDataFolder(folder);
  ASSERT_TRUE(calc.InitRun(false, true, false));
  ASSERT_TRUE(calc.Calculate());
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  // 12 MW at a capacity factor between a fifth and a half.
  EXPECT_GT(calc.GetTotalEnergy(), 0.2 * 12 * 8.766);
  EXPECT_LT(calc.GetTotalEnergy(), 0.5 * 12 * 8.766);
  const double loss = 1 - calc.GetTotalEnergy() / calc.GetTotalNoWakeEnergy();
  EXPECT_GT(loss, 0.005);
  EXPECT_LT(loss, 0.15);
}
