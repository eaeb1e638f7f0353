// The 3D program's tests against a process in the designer's place, on a copy of the
// sample project with the installation's tree pictures and the sample's 3D terrain in a
// data folder of its own.
#pragma once

#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "scene3d/ui/qvsceneapp.h"
#include "tests/support/designerpeer.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qvtest {

class SceneProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    start = plat::CurrentFolder();
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    // The installation's tree pictures, as the build drew them.
    fs::create_directories(dir / "data/TreeData");
    fs::copy(std::string(QV_STAGED_DATA_DIR) + "/TreeData", dir / "data/TreeData", fs::copy_options::recursive);
    ASSERT_TRUE(WriteUserSetting("PathData", (dir / "data").c_str()));
    ASSERT_TRUE(WriteUserSetting("TreeData", (dir / "data/TreeData").c_str()));
    qv::GlobalVars& g = GetGlobalVars();
    for (const char* key : {"Project", "Module", "Quorvane3D", "Terrain", "Objects", "Forests",
                            "Trees", "Hedges", "Models", "Photomontage", "Codecs"})
      g.SetFolder(key, "");
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    // The sample's 3D terrain as installed in the data folder: its heights and the archive
    // the build wrote, which the scene is built from.
    fs::create_directories(dir / "data/Sample/Terrain");
    fs::copy_file(std::string(QV_SAMPLES_DIR) + "/Sample/SampleHill.GTH", dir / "data/Sample/SampleHill.GTH");
    fs::copy_file(std::string(QV_STAGED_DATA_DIR) + "/Sample/Terrain/TSMP001.tdba",
                  dir / "data/Sample/Terrain/TSMP001.tdba");
    folder = dir / "Sample";
    run = folder + "/Quorvane3D/3SMP001.qv3";
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
  }
  void TearDown() override { plat::SetCurrentFolder(start); }
  bool Start(CQvSceneApp& app) {
    return peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves") &&
           app.InitInstance({});
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, run;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};

}  // namespace qvtest
