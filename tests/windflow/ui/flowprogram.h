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
  // The program started beside the peer on the sample run, its calculation run to the end
  // with the region question answered Yes; false (with the messages) when it did not.
  template <class App>
  ::testing::AssertionResult StartAndCalculate(App& app) {
    if (!peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves") || !app.InitInstance({}))
      return ::testing::AssertionFailure() << "the program did not start";
    auto& frame = *app.GetMainFrame();
    frame.GetView().m_bShowProgress = false;
    if (!app.GetDocument()->OnOpenDocument(run)) return ::testing::AssertionFailure() << "the run did not open";
    messages->QueueAnswer(plat::IdYes);
    frame.GetView().OnCalculate(*app.GetDocument(), frame.Frame());
    if (!frame.GetView().m_bResults)
      return ::testing::AssertionFailure() << ::testing::PrintToString(messages->Texts());
    messages->Clear();
    return ::testing::AssertionSuccess();
  }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, run;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};
