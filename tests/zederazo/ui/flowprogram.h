#pragma once
// The wind-flow program's tests on a copy of the sample project, with a process in the
// designer's place and the user settings of a fresh user.
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/designerpeer.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"
#include "toolbase/ui/qvtoolapp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class FlowProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    qv::GlobalVars& g = GetGlobalVars();
    for (const char* key : {"Project", "Module", "ZedeRazo", "ZedeRazoResults", "ZedeRazoDump"})
      g.SetFolder(key, "");
    std::filesystem::copy(QV_SAMPLES_DIR, dir.Path(), std::filesystem::copy_options::recursive);
    folder = dir / "Sample";
    run = folder + "/ZedeRazo/FSMP001.QVF";
    std::filesystem::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
  }
  void TearDown() override { plat::SetCurrentFolder(start); }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, run;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};
