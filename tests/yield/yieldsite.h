#pragma once
// A fresh copy of the bundled sample with its yield run written by the program's writer,
// the run read and prepared, and the wake table of the program folder (a synthetic one
// while the build has none).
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
  std::string DumpPath(const std::string& name = "YSMP001.YDU") const {
    return site + "/EnergyYield/Dump/" + name;
  }
};

}  // namespace yieldruntest
