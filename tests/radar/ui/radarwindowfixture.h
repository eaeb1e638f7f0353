/*
 * Builds a real frame on a throwaway copy of the samples and fires its commands by their text.
 * SetUp points the global folders and the current folder into the copy before it creates the frame
 * and opens the run. TearDown destroys the frame before it restores the current folder.
 */
#pragma once
// The radar window over a copy of the bundled sample project with its sample run open,
// for the tests that drive the window's commands.
#include "radar/ui/qvechoapp.h"
#include "radar/ui/qvechoframe.h"
#include "radar/ui/qvechor5doc.h"
#include "radar/ui/qvechoview.h"
#include "tests/support/testpaths.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class RadarWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    start = plat::CurrentFolder();
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    ASSERT_TRUE(app.GetProject().OnOpenDocument(folder + "/Sample.QVP"));
    fs::create_directories(folder + "/Radar/Results");
    qv::GlobalVars& g = GetGlobalVars();
    g.SetFolder("Project", folder);
    g.SetFolder("Module", folder + "/Radar");
    plat::SetCurrentFolder(folder);
    frame = std::make_unique<CQvEchoFrame>(app, app.GetProject());
    frame->Window()->resize(900, 700);
    frame->Window()->show();
    QApplication::processEvents();
    // Replaces the project refresh with one that just reports success.
    View().SetRefreshProject([] { return true; });
    ASSERT_TRUE(Doc().OnOpenDocument(folder + "/Radar/SMP01.QVD"));
    messages->Clear();
  }
  void TearDown() override {
    frame.reset();
    plat::SetCurrentFolder(start);
  }
  CQvEchoR5Doc& Doc() { return frame->GetDocument(); }
  CQvEchoView& View() { return frame->GetView(); }
  // The command states are brought up to date before the enabled check. A missing or disabled
  // command ends only this function; the caller runs on unless it checks for the fatal failure.
  void Trigger(const std::string& text) {
    QAction* a = frame->FindCommand(text);
    ASSERT_NE(a, nullptr) << text;
    frame->UpdateCommandUI();
    ASSERT_TRUE(a->isEnabled()) << text;
    a->trigger();
  }

  // Declared first and so destroyed last, after the app and the frame that work on its files.
  qvtest::TempDir dir;
  std::string start, folder;
  plat::ScopedScriptedMessages messages;
  CQvEchoApp app;
  std::unique_ptr<CQvEchoFrame> frame;
};
