#pragma once
// What the radar and ZVI document tests share: the sample project copied to a temporary
// folder and opened, the program's module folder with its Results folder, messages
// scripted, and the run document on the project with its new-file dialog scripted.
#include "radar/ui/qvechoseams.h"
#include "tests/support/testpaths.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/automationchild.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace qvtest {

// Answers with the reply queued (or cancels) and keeps the last request.
class ScriptedNewDialog : public IQvRunNewDialog {
 public:
  bool Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) override {
    last = request;
    if (!confirm) return false;
    *answer = reply;
    return true;
  }
  bool confirm = true;
  CQvRunNewFileAnswer reply;
  CQvRunNewFileRequest last;
};

template <class TDoc>
class RunDocumentTest : public ::testing::Test {
 protected:
  // The sample copied and opened; "Project" and "Module" (the named folder of the
  // project, made with its Results) set, the project folder current; the document made
  // with the scripted dialog. Call through ASSERT_NO_FATAL_FAILURE.
  void SetUpSample(const std::string& moduleName) {
    namespace fs = std::filesystem;
    start = plat::CurrentFolder();
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    ASSERT_TRUE(project.OnOpenDocument(folder + "/Sample.QVP"));
    module = folder + "/" + moduleName;
    results = module + "/Results";
    fs::create_directories(results);
    qv::GlobalVars& g = GetGlobalVars();
    g.SetFolder("Project", folder);
    g.SetFolder("Module", module);
    plat::SetCurrentFolder(folder);
    doc = std::make_unique<TDoc>(project);
    auto n = std::make_unique<ScriptedNewDialog>();
    newDialog = n.get();
    doc->SetNewDialog(std::move(n));
  }
  // The start-up document, then the messages so far forgotten.
  void StartUp() {
    ASSERT_TRUE(doc->OnNewDocument());
    messages->Clear();
  }
  void TearDown() override {
    doc.reset();
    plat::SetCurrentFolder(start);
  }

  ScopedAutomationFolder automation;
  TempDir dir;
  std::string start, folder, module, results;
  CQVProject project;
  plat::ScopedScriptedMessages messages;
  ScriptedNewDialog* newDialog = nullptr;
  std::unique_ptr<TDoc> doc;
};

}  // namespace qvtest
