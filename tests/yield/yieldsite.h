#pragma once
// A fresh copy of the bundled sample with its yield run written by the program's writer,
// the run read and prepared, and the wake table of the program folder (a synthetic one
// while the build has none).
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvyielddata.h"
#include "platform/paths.h"
#include "tests/designer/yield/yieldfixture.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "yield/yielddefaults.h"
#include "yield/yieldrun.h"

#include <gtest/gtest.h>

#include <string>

namespace yieldruntest {

struct SampleSite {
  qvtest::TempDir dir;
  std::string site = dir / "Sample";
  CQVProject project;
  CQVYieldData run{&project};
  CQVYieldInputs inputs{&project};
  std::string wakeFolder = qvtest::ProgramFolder();

  SampleSite() {
    qvtest::CopySamples(dir);
    EXPECT_TRUE(WriteSampleYieldRun(dir.Path()));
    EXPECT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
    EXPECT_TRUE(run.OnOpenDocument(RunPath()));
    if (!plat::PathExists(plat::JoinPath(wakeFolder, "wake.dat"))) {
      dir.Write("wake.dat", yieldtest::WakeTableBytes(yieldtest::PlausibleDeficit));
      wakeFolder = dir.Path();
    }
  }
  std::string RunPath() const { return site + "/EnergyYield/YSMP001.QVY"; }
  // The layout's turbines replaced by a grid of columns x rows of the first one's type and
  // height across the site, 280 m by 350 m apart (before the run is prepared).
  void UseTurbineGrid(int columns, int rows) {
    CQVLayout layout(&project);
    ASSERT_TRUE(layout.OnOpenDocument(site + "/Layout1.QVL"));
    CLayout* group = layout.FindLayout("TURBINES");
    ASSERT_TRUE(group && group->GetCount() > 0);
    const std::string file = group->GetAt(1)->m_strFile;
    const int32_t height = group->GetAt(1)->m_nHeight;
    group->RemoveAll();
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) {
        CLocation* t = group->AddLocation(411600 + 280 * i, 5611800 + 350 * j);
        t->m_strFile = file;
        t->m_nHeight = height;
      }
    ASSERT_TRUE(layout.OnSaveDocument(site + "/Layout1.QVL"));
  }
  std::string DumpPath(const std::string& name = "YSMP001.YDU") const {
    return site + "/EnergyYield/Dump/" + name;
  }
};

}  // namespace yieldruntest
