/*
 * Checks that the bundled sample photomontage matches what WriteSamplePhotomontage produces, and
 * that it opens with its project, layout and viewpoint. The sun direction computed for the run is
 * compared with ephem, which a Python script runs in a separate process. Opening works on a copy
 * of the samples and needs the project first, since the run, layout and viewpoint set are all
 * built on it.
 */
#include "photomontage/data/samplemontage.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

const char* const kViewpoints = "Sample/Photomontage/SMP01.VPT";
const char* const kRun = "Sample/Photomontage/SMP01.QVV";

// ephem's altitude and azimuth (degrees) of the sun for a local clock time at a site.
bool EphemSun(int y, int m, int d, double hour, double zone, double lon, double lat, double& alt,
              double& az) {
  char line[200];
  std::snprintf(line, sizeof line, "echo '%d %d %d %.6f %.6f %.8f %.8f' | /usr/bin/python3 %s position",
                y, m, d, hour, zone, lon, lat, QV_SUNREF_SCRIPT);
  FILE* p = popen(line, "r");
  if (!p) return false;
  char out[200] = {};
  // The line is read before pclose, which waits for the script and yields its exit status. pclose
  // stands first in the condition below so that it runs even if nothing was read; the other way
  // round, && would skip it.
  const bool read = std::fgets(out, sizeof out, p) != nullptr;
  const bool ok = pclose(p) == 0 && read;
  return ok && std::sscanf(out, "%lf %lf", &alt, &az) == 2;
}

}  // namespace

TEST(SamplePhotomontage, TheBundledFilesAreWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  qvtest::ExpectWriterMakesBundledFile(WriteSamplePhotomontage, kViewpoints);
  qvtest::ExpectWriterMakesBundledFile(WriteSamplePhotomontage, kRun);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

// Writes the sample photomontage into samples/ after a deliberate change of its writer.
TEST(SamplePhotomontage, DISABLED_RewriteTheBundledFiles) {
  // The DISABLED_ prefix makes googletest skip this test unless disabled tests are asked for, so
  // normal runs leave the samples directory unchanged.
  ASSERT_TRUE(WriteSamplePhotomontage(QV_SAMPLES_DIR));
}

TEST(SamplePhotomontage, TheRunOpensOnTheSampleWithItsSun) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQvMontageData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun));
  CQVLayout layout(&project);
  ASSERT_TRUE(layout.OnOpenDocument(run.GetLayoutPath()));
  EXPECT_EQ(layout.GetLayoutAt(0)->GetCount(), 6);
  EXPECT_TRUE(plat::PathExists(run.GetLayoutPath()));
  const CQvWireData& set = run.GetWireData();
  ASSERT_EQ(set.GetViewpointCount(), 1);
  // Fatal, because the current viewpoint can be null when none lies on the region.
  ASSERT_NE(set.GetCurrentViewpoint(), nullptr);
  EXPECT_EQ(set.GetCurrentViewpoint()->OnRegion, 1);
  EXPECT_EQ(set.GetCurrentViewpoint()->ViewEasting, 410600);
  EXPECT_EQ(set.GetCurrentViewpoint()->ViewEyeHeight, 1.6);
  EXPECT_EQ(set.GetFarmLayoutPath(0), run.GetLayoutPath());
  CQvWireData alone(&project);
  ASSERT_TRUE(alone.OnOpenDocument(dir / kViewpoints));
  EXPECT_EQ(alone.GetViewpointCount(), 1);
  EXPECT_EQ(alone.GetCurrentViewpoint()->TargetNorthing, 5612900);

  // The view copies the site from the project before it asks for the sun.
  run.m_dSiteLongitude = project.m_dLongitude;
  run.m_dSiteLatitude = project.m_dLatitude;
  run.m_dSiteTimeZone = project.m_dTimeZone;
  run.m_dNorthOffset = project.m_dTrueDirection;
  ASSERT_EQ(run.DirectionType, 1);
  double x, y, z, az, el;
  run.GetSunDirection(x, y, z, az, el);
  EXPECT_GT(el, 20.0);
  double alt = 0.0, eaz = 0.0;
  // Dividing by 60.0 keeps the fraction: 10:30 becomes 10.5, where an integer division would give
  // 10.
  ASSERT_TRUE(EphemSun(run.Year, run.Month, run.Day, run.Hour + run.Minute / 60.0,
                       project.m_dTimeZone, project.m_dLongitude, project.m_dLatitude, alt, eaz))
      << "python3-ephem comes with scripts/install-deps.sh";
  EXPECT_NEAR(el, alt, 0.02);
  // remainder brings the difference into -180 to 180, so 359.99 against 0.01 counts as 0.02 and
  // not 359.98. The cosine turns azimuth into angle on the sky: at altitude 60, 0.04 degrees of
  // azimuth are 0.02. The project's true direction is added because ephem knows nothing of it.
  EXPECT_NEAR(std::remainder(az - (eaz + project.m_dTrueDirection), 360.0) * std::cos(alt * M_PI / 180),
              0.0, 0.02);
  EXPECT_NEAR(z, std::sin(el * M_PI / 180), 1e-12);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}
