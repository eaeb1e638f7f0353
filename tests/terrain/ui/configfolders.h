#pragma once
// Points the user's Data folder at a fresh folder and the program folder at the build's
// staged one, so drawing reads the default contour configuration; with drawMode >= 0 the
// user's configuration is written with that draw mode.
#include "foundation/globalvars.h"
#include "terrain/levels/contourconfigdata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace qvtest {

class ConfigFolders {
 public:
  explicit ConfigFolders(int drawMode = -1) {
    oldData_ = GetGlobalVars().GetFolder("Data");
    oldExe_ = GetGlobalVars().GetFolder("QVExe");
    GetGlobalVars().SetFolder("Data", dir_.Path());
    GetGlobalVars().SetFolder("QVExe", ProgramFolder());
    if (drawMode >= 0) {
      CContourConfigData config;  // made from the default on first use
      config.DrawMode = drawMode;
      EXPECT_TRUE(config.OnSaveDocument(CContourConfigData::UserConfigPath()));
    }
  }
  ~ConfigFolders() {
    GetGlobalVars().SetFolder("Data", oldData_);
    GetGlobalVars().SetFolder("QVExe", oldExe_);
  }

 private:
  TempDir dir_;
  std::string oldData_, oldExe_;
};

}  // namespace qvtest
