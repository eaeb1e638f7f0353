#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "designer/sitemap.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string BundledSampleSite() { return std::string(QV_SAMPLES_DIR) + "/Sample"; }

// A grid file without the time stamp of its header.
std::string SampleUnstamped(const std::string& path) {
  std::string bytes = qvtest::ReadAll(path);
  if (bytes.size() >= 116) bytes.replace(96, 20, 20, ' ');
  return bytes;
}

// The bundled sample's region and site map are what this code builds from its height grid.
TEST(SampleSite, TheBundledSiteMapIsWhatTheCodeBuilds) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(WriteSampleProject(dir.Path()));
  // The background map is made from the terrain by GDAL's tools; the project names it.
  std::filesystem::copy(BundledSampleSite() + "/Maps", dir / "Sample/Maps");
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQVSiteMap site(project);
  ASSERT_TRUE(site.CreateSiteMap());
  EXPECT_TRUE(msgs->Texts().empty());
  for (const char* f : {"SMP001.GTH", "SMPSIT.GTH"}) {
    const std::string made = SampleUnstamped(dir / ("Sample/" + std::string(f)));
    ASSERT_GT(made.size(), 256u) << f;
    EXPECT_TRUE(made == SampleUnstamped(BundledSampleSite() + "/" + f)) << f;
  }
}

TEST(SampleSite, OpeningTheSampleNeedsNoRepair) {
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(BundledSampleSite() + "/Sample.QVP"));
  CQVSiteMap site(project);
  EXPECT_TRUE(site.CheckSiteMap());
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(site.GetRegionFile(), BundledSampleSite() + "/SMP001.GTH");
  EXPECT_EQ(GetGridTitle(BundledSampleSite() + "/SMP001.GTH"), "SITE HEIGHT DATA FOR Sample wind farm");
}

}  // namespace
