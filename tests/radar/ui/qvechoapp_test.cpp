// The radar program's application object against a process in the designer's place.
#include "radar/ui/qvechoapp.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "radar/radardata.h"
#include "radar/ui/qvechoframe.h"
#include "radar/ui/qvechor5doc.h"
#include "terrain/ui/preview/drawregion.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/support/designerpeer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test gets its own copy of the samples, a fresh settings key and a peer that already has the
// sample project open. InitInstance is left to the tests, because the arguments they pass differ.
class RadarProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current folder belongs to the whole process and the program moves it to the project's,
    // so it is noted here for TearDown to put back.
    start = plat::CurrentFolder();
    // The old key goes before the new one is made; the other way round the settings written below
    // would be lost. Without the deletion, values from an earlier test would carry over.
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
    ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", "", dir / "saves"));
  }
  void TearDown() override {
    // gtest runs TearDown even after a failed assertion in SetUp, so this can be reached without
    // InitInstance having been called. The peer and the folder still exist here, as members are
    // destroyed later.
    app.ExitInstance();
    plat::SetCurrentFolder(start);
  }
  // Call this only after InitInstance, since the run takes its project and project name from the
  // application. A failed save is reported but does not end the test; the path comes back either
  // way.
  std::string WriteRun(const std::string& name) {
    CRadarData run(&app.GetProject());
    run.SetProjectName(app.GetProject().GetProjectName());
    run.m_header.Title = "Approach";
    const std::string path = folder + "/Radar/" + name;
    EXPECT_TRUE(run.OnSaveDocument(path, true));
    return path;
  }

  // Members are destroyed in reverse order: the application goes first, while the peer, the
  // scripted messages and the folder are still there.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
  CQvEchoApp app;
};

TEST_F(RadarProgram, StartsWithNoRunAlsoWhenTheCommandLineNamesOne) {
  fs::create_directories(folder + "/Radar/Results");
  ASSERT_TRUE(app.InitInstance({folder + "/Radar/R001.QVD"}));
  ASSERT_TRUE(app.GetMainFrame());
  EXPECT_TRUE(messages->Texts().empty());
  CQvEchoR5Doc* doc = app.GetDocument();
  ASSERT_TRUE(doc);
  EXPECT_FALSE(doc->IsRunOpen());
  EXPECT_EQ(doc->GetPathName(), "");
  EXPECT_TRUE(app.GetLayoutPath().empty());
  EXPECT_EQ(app.GetMainFrame()->Window()->windowTitle().toStdString(), "Quorvane Radar");
  EXPECT_TRUE(doc->IsRegistered());
}

// The first choice is cancelled and the second names a run; both must leave the current folder at
// the project's.
TEST_F(RadarProgram, FileOpenChoosesFromTheModuleFolderAndComesBackToTheProject) {
  ASSERT_TRUE(app.InitInstance({}));
  const std::string path = WriteRun("R001.QVD");
  plat::ScopedScriptedFileChoice files;
  files->QueueAnswer(std::nullopt);
  app.OnFileOpen();
  EXPECT_FALSE(app.GetDocument()->IsRunOpen());
  EXPECT_EQ(plat::CurrentFolder(), folder);

  files->QueueAnswer(path);
  app.OnFileOpen();
  ASSERT_EQ(files->Requests().size(), 2u);
  // Index 1 is the second request, as the cancelled one was recorded too.
  EXPECT_EQ(files->Requests()[1].initialFolder, folder + "/Radar");
  EXPECT_TRUE(app.GetDocument()->IsRunOpen());
  EXPECT_EQ(app.GetDocument()->GetTitle(), "R001.QVD");
  EXPECT_EQ(app.GetMainFrame()->Window()->windowTitle().toStdString(),
            "R001.QVD - Quorvane Radar");
  EXPECT_EQ(plat::CurrentFolder(), folder);
}

// A calculation region reaching past the project's height grid: after the uncovered-points
// warning the map region coverage dialog shows the grid's rectangle and the region, and
// closing it comes to the question whether to go on (No: nothing is calculated).
TEST_F(RadarProgram, AnUncoveredRegionShowsTheCoverageBeforeTheQuestion) {
  ASSERT_TRUE(app.InitInstance({}));
  const std::string run = folder + "/Radar/SMP01.QVD";
  std::string text = qvtest::ReadAll(run);
  const std::string west = "West=                    410000\r\n";
  ASSERT_NE(text.find(west), std::string::npos);
  // The region's west edge moves 5 km west, from 410000 to 405000. The assertion above matters,
  // because replace throws when the position is npos.
  text.replace(text.find(west), west.size(), "West=                    405000\r\n");
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the document opens it. Binary mode keeps the line ends as they are.
  std::ofstream(run, std::ios::binary | std::ios::trunc) << text;
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run)) << ::testing::PrintToString(messages->Texts());
  QAction* calculate = nullptr;
  for (QAction* a : app.GetMainFrame()->Window()->findChildren<QAction*>())
    if (a->text().toStdString() == "&Calculate Radar Ceilings") calculate = a;
  ASSERT_TRUE(calculate);
  size_t textsBefore = 0;
  std::string title;
  // Stays at -1 if no drawing with rectangles is found, which tells that case from an empty list.
  int rectangles = -1;
  int32_t regionWest = 0;
  QTimer poll;
  // The timer fires inside the dialog's own event loop, while trigger() below is still waiting. A
  // title already stored makes later ticks do nothing.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !title.empty()) return;
    title = dialog->windowTitle().toStdString();
    if (auto* draw = dialog->findChild<CDrawRegion*>(); draw && draw->m_pRects) {
      rectangles = static_cast<int>(draw->m_pRects->size());
      regionWest = draw->m_nMapWest;
    }
    textsBefore = messages->Texts().size();
    // The answer must be queued before the dialog closes, because the question follows at once.
    messages->QueueAnswer(plat::IdNo);
    dialog->reject();
  });
  poll.start(5);
  messages->Clear();
  // A disabled action ignores trigger(), so the enabling is brought up to date for the newly
  // opened run.
  app.GetMainFrame()->UpdateCommandUI();
  calculate->trigger();
  poll.stop();
  const std::vector<std::string> texts = messages->Texts();
  EXPECT_EQ(title, "Map Region Coverage");
  EXPECT_EQ(rectangles, 1);
  // 405000 m times 100.
  EXPECT_EQ(regionWest, 40500000);  // centimetres
  ASSERT_GE(textsBefore, 1u);
  EXPECT_NE(texts[textsBefore - 1].find("The regions will be displayed."), std::string::npos);
  ASSERT_EQ(texts.size(), textsBefore + 1);
  EXPECT_EQ(texts.back(), "Continue creating the calculation region?");
  EXPECT_FALSE(plat::IsPlainFile(folder + "/Radar/Results/SMP01.RAD"));
}

}  // namespace
