// The ZVI program's start-up against a process in the designer's place, on a copy of the
// sample project.
#include "zvi/ui/qvsightapp.h"

#include "zvi/ui/qvsightframe.h"
#include "zvi/ui/qvsightr5doc.h"
#include "zvi/ui/qvsightview.h"
#include "zvi/zvidata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/errors/logstream.h"
#include "foundation/globalvars.h"
#include "platform/crt.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "terrain/ui/preview/drawregion.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the program on a fresh copy of the sample project, with a peer playing the designer. Tests
// start the peer themselves, because a missing designer is one of the cases.
class ZviProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening a run changes the current folder of the whole process, so TearDown puts it back,
    // before the temporary folder is removed.
    start = plat::CurrentFolder();
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    ASSERT_TRUE(WriteUserSetting("PathWTDB", (dir / "Turbines").c_str()));
    qv::GlobalVars& g = GetGlobalVars();
    // These folders belong to the process, not to the program object, so values left by one test
    // would reach the next.
    for (const char* key : {"Project", "Module", "WTDB", "ZVI", "ZVIResults"}) g.SetFolder(key, "");
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    // Without this folder the project looks as if ZVI has never been used on it. Tests that need a
    // run file must create the folder or let the program's start make it.
    fs::remove_all(folder + "/ZVI");
    // The first test edits this copy, not Sample.QVP, and expects the program to take up the edit.
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
  }
  void TearDown() override { plat::SetCurrentFolder(start); }
  bool StartDesigner(const std::string& layout = "") {
    return peer.Start(folder + "/Sample.QVP", layout, dir / "saves");
  }

  // Declared before the peer, so it is still in place while the peer is destroyed.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};

TEST_F(ZviProgram, FirstStartMakesTheFoldersOnceAndOpensNoRun) {
  {
    // A project that names no turbine folder.
    CQVProject p;
    ASSERT_TRUE(p.OnOpenDocument(folder + "/Sample.QP$"));
    p.m_strTurbinePath.clear();
    ASSERT_TRUE(p.OnSaveDocument(folder + "/Sample.QP$"));
  }
  // The peer starts after the project has been saved without its turbine folder, so that the
  // program meets the edited copy.
  ASSERT_TRUE(StartDesigner(folder + "/Layout1.QVL"));
  {
    CQvSightApp app;
    // Names a run that does not exist, since SetUp removed its folder. The start must still
    // succeed, with no run open.
    ASSERT_TRUE(app.InitInstance({folder + "/ZVI/RUN1.QVZ"}));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0].rfind("This appears to be the first time that ZVI has\n", 0),
              0u);
    EXPECT_NE(messages->Texts()[0].find("\n\nZVIResults\n" + folder + "/ZVI/Results"),
              std::string::npos);
    EXPECT_TRUE(plat::IsFolder(folder + "/ZVI/Results"));
    CQvSightR5Doc* doc = app.GetDocument();
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->IsRunOpen());
    // The document has run data to work with even though no run file is open.
    EXPECT_TRUE(doc->HasRunData());
    EXPECT_TRUE(doc->IsRegistered());
    EXPECT_EQ(app.GetMainFrame()->Window()->windowTitle().toStdString(), "Quorvane ZVI");
    // Without a run the view shows the empty map: white throughout.
    QWidget* viewWidget = app.GetMainFrame()->GetView().GetWidget();
    const QImage picture = viewWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const plat::Rect client = app.GetMainFrame()->GetView().GetClientRect();
    // Stops the test if the client area is too small, as the loops below could then pass without
    // checking a pixel.
    ASSERT_GT(client.Width(), 10);
    ASSERT_GT(client.Height(), 10);
    // Samples every seventh pixel and keeps one pixel clear of the edges. The mask drops the alpha
    // byte, so just the colour is compared.
    for (int y = client.top + 1; y < client.bottom - 1; y += 7)
      for (int x = client.left + 1; x < client.right - 1; x += 7)
        ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(GetGlobalVars().GetFolder("ZVIResults"), folder + "/ZVI/Results");
    EXPECT_EQ(GetGlobalVars().GetFolder("Module"), folder + "/ZVI");
    // The project names no turbine folder: it takes the user's.
    EXPECT_EQ(app.GetProject().m_strTurbinePath, dir / "Turbines");
    app.ExitInstance();
  }
  // The second start finds the folders already made, so after this clearing no message may appear.
  messages->Clear();
  CQvSightApp again;
  ASSERT_TRUE(again.InitInstance({}));
  EXPECT_TRUE(messages->Texts().empty());
  again.ExitInstance();
}

// No designer runs in either half, yet the messages differ: the automation switch is looked at
// before the search for a designer.
TEST_F(ZviProgram, AutomationStartsAreRefusedAndNoDesignerEndsIt) {
  {
    CQvSightApp app;
    EXPECT_FALSE(app.InitInstance({"/Embedding"}));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], "QvSight must already be running\n");
  }
  messages->Clear();
  CQvSightApp app;
  EXPECT_FALSE(app.InitInstance({}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Project must be opened first\n");
}

TEST_F(ZviProgram, ExitGivesTheLogStreamBack) {
  ASSERT_TRUE(StartDesigner());
  std::ostringstream first;
  // Set before the program starts, as this is the stream that ExitInstance has to give back.
  plat::RedirectLog(&first);
  {
    CQvSightApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // A run cut short left the log in its timing log.
    ASSERT_TRUE(RedirectLogStream(dir / "cut.log"));
    app.ExitInstance();
  }
  EXPECT_FALSE(IsLogStreamRedirected());
  GetLogStream(3) << "after";
  // An exact match: the text written after the exit arrives, and nothing from the program's own
  // time got into this stream.
  EXPECT_EQ(first.str(), "after");
  // The stream is a local variable, so the log must let go of it before the test returns.
  plat::RedirectLog(nullptr);
}

TEST_F(ZviProgram, FileOpenChoosesFromTheModuleFolder) {
  ASSERT_TRUE(StartDesigner());
  CQvSightApp app;
  ASSERT_TRUE(app.InitInstance({}));
  messages->Clear();
  CZVIData run(&app.GetProject());
  run.SetProjectName(app.GetProject().GetProjectName());
  run.Farms.resize(1);
  // Works after the start and not before it, because InitInstance makes the ZVI folder that SetUp
  // removed.
  ASSERT_TRUE(run.OnSaveDocument(folder + "/ZVI/RUN1.QVZ", true));
  plat::ScopedScriptedFileChoice files;
  // Queued first, since OnFileOpen asks for the file and uses the answer before it returns.
  files->QueueAnswer(folder + "/ZVI/RUN1.QVZ");
  app.OnFileOpen();
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].initialFolder, folder + "/ZVI");
  EXPECT_TRUE(app.GetDocument()->IsRunOpen());
  EXPECT_EQ(app.GetMainFrame()->Window()->windowTitle().toStdString(), "RUN1.QVZ - Quorvane ZVI");
  // Choosing a file in the ZVI folder must leave the project folder as the current one.
  EXPECT_EQ(plat::CurrentFolder(), folder);
  app.ExitInstance();
}

TEST_F(ZviProgram, AFileDroppedOnTheWindowOpensAsTheRun) {
  ASSERT_TRUE(StartDesigner());
  CQvSightApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CZVIData run(&app.GetProject());
  run.SetProjectName(app.GetProject().GetProjectName());
  run.Farms.resize(1);
  ASSERT_TRUE(run.OnSaveDocument(folder + "/ZVI/DROP1.QVZ", true));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder + "/ZVI/DROP1.QVZ"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once, so the result can be checked on the next line. The enter event
  // comes first, as in a real drag, where a window that refuses it gets no drop.
  QCoreApplication::sendEvent(app.GetMainFrame()->Window(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(app.GetMainFrame()->Window(), &drop);
  EXPECT_TRUE(app.GetDocument()->IsRunOpen());
  EXPECT_EQ(app.GetDocument()->GetTitle(), "DROP1.QVZ");
  app.ExitInstance();
}

// Calculate does not return until the calculation has ended, so Stop has to be triggered from
// inside it, through a hook on the message pump.
TEST_F(ZviProgram, StopChosenDuringTheCalculationIsTakenAndEndsItWithoutResults) {
  fs::create_directories(folder + "/ZVI");
  const std::string run = folder + "/ZVI/ZSMP001.QVZ";
  fs::copy_file(std::string(QV_SAMPLES_DIR) + "/Sample/ZVI/ZSMP001.QVZ", run);
  ASSERT_TRUE(StartDesigner(folder + "/Layout1.QVL"));
  CQvSightApp app;
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run)) << ::testing::PrintToString(messages->Texts());
  CQvSightFrame& frame = *app.GetMainFrame();
  auto command = [&](const char* text) -> QAction* {
    for (QAction* a : frame.Window()->findChildren<QAction*>())
      if (a->text().toStdString() == text) return a;
    return nullptr;
  };
  // Brings the menu up to date first, because triggering a disabled action does nothing.
  frame.UpdateCommandUI();
  QAction* calculate = command("&Calculate ZVI");
  QAction* stop = command("&Stop Calculation");
  ASSERT_TRUE(calculate && stop);
  // Inside the calculation's pumps, the menu's Stop: enabled, asked, answered Yes.
  bool tried = false;
  const int hook = plat::AddPumpHook([&] {
    // Waits for the calculation to be under way and then acts once. The flag is set before Stop is
    // triggered, since the confirmation may pump again and come back in here.
    if (tried || !frame.GetView().IsCalculating()) return;
    tried = true;
    EXPECT_TRUE(plat::IsBusy());
    frame.UpdateCommandUI();
    EXPECT_TRUE(stop->isEnabled());
    // Queued before the trigger, because the question is asked and answered while trigger runs.
    messages->QueueAnswer(plat::IdYes);
    stop->trigger();
  });
  messages->Clear();
  calculate->trigger();
  // The hook refers to local variables, so it must not outlive them.
  plat::RemovePumpHook(hook);
  // Without this, a calculation that never pumped would leave Stop untested.
  ASSERT_TRUE(tried);
  bool asked = false, refused = false;
  for (const std::string& t : messages->Texts()) {
    if (t == "Please confirm that you wish to stop the calculation.") asked = true;
    if (t.rfind("A calculation is running.", 0) == 0) refused = true;
  }
  EXPECT_TRUE(asked);
  // Stop must get through while the program is busy, not be turned away as other commands may be.
  EXPECT_FALSE(refused);
  EXPECT_FALSE(frame.GetView().IsZVILoaded());
  EXPECT_FALSE(plat::IsBusy());
  EXPECT_FALSE(plat::IsPlainFile(folder + "/ZVI/Results/ZSMP001.ZVI"));
  app.ExitInstance();
}

// A square reaching past the project's height grid: after the uncovered-points warning the
// map region coverage dialog shows the grid's rectangle and the square, and closing it
// comes to the question whether to go on (No: nothing is calculated).
TEST_F(ZviProgram, AnUncoveredSquareShowsTheCoverageBeforeTheQuestion) {
  fs::create_directories(folder + "/ZVI");
  const std::string run = folder + "/ZVI/ZSMP001.QVZ";
  std::string text = qvtest::ReadAll(std::string(QV_SAMPLES_DIR) + "/Sample/ZVI/ZSMP001.QVZ");
  const std::string radius = "Radius=                  3000\r\n";
  // The search is for the exact spacing and line ending, so a change in the sample's format stops
  // the test here instead of leaving the radius at 3000.
  ASSERT_NE(text.find(radius), std::string::npos);
  text.replace(text.find(radius), radius.size(), "Radius=                  4600\r\n");
  // Binary mode keeps the line endings as they are. The unnamed stream closes at the end of the
  // statement, so the file is complete before the program opens it.
  std::ofstream(run, std::ios::binary) << text;
  ASSERT_TRUE(StartDesigner(folder + "/Layout1.QVL"));
  CQvSightApp app;
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run)) << ::testing::PrintToString(messages->Texts());
  CQvSightFrame& frame = *app.GetMainFrame();
  QAction* calculate = nullptr;
  for (QAction* a : frame.Window()->findChildren<QAction*>())
    if (a->text().toStdString() == "&Calculate ZVI") calculate = a;
  ASSERT_TRUE(calculate);
  size_t textsBefore = 0;
  std::string title;
  // Stays at -1 if the dialog has no region drawing, which tells that case from a drawing with no
  // rectangles.
  int rectangles = -1;
  int32_t squareWest = 0, coveredWest = 0;
  // The dialog blocks the trigger call below, but its own event loop still runs timers, so the
  // dialog is inspected and closed from here.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // An empty title means the dialog has not been dealt with yet, so later ticks do nothing.
    if (!dialog || !title.empty()) return;
    title = dialog->windowTitle().toStdString();
    if (auto* draw = dialog->findChild<CDrawRegion*>(); draw && draw->m_pRects) {
      rectangles = static_cast<int>(draw->m_pRects->size());
      if (rectangles > 0) coveredWest = draw->m_pRects->front().west;
      squareWest = draw->m_nMapWest;
    }
    // Counted and queued before the dialog is closed, because closing it leads straight to the
    // question that takes this answer.
    textsBefore = messages->Texts().size();
    messages->QueueAnswer(plat::IdNo);
    dialog->reject();
  });
  poll.start(5);
  messages->Clear();
  frame.UpdateCommandUI();
  calculate->trigger();
  poll.stop();
  const std::vector<std::string> texts = messages->Texts();
  EXPECT_EQ(title, "Map Region Coverage");
  EXPECT_EQ(rectangles, 1);  // the sample's one height grid
  EXPECT_LT(squareWest, coveredWest);  // the square reaches west of it (centimetres)
  // In centimetres this bound is 407 km, so an easting left in metres would fall far below it.
  EXPECT_GT(squareWest, 40700000);
  // Must hold before the next line, which reads the message just ahead of the dialog.
  ASSERT_GE(textsBefore, 1u);
  EXPECT_NE(texts[textsBefore - 1].find("The regions will be displayed."), std::string::npos);
  // Just one message follows the dialog: after No, nothing more is asked or reported.
  ASSERT_EQ(texts.size(), textsBefore + 1);
  EXPECT_EQ(texts.back(), "Continue creating the calculation region?");
  EXPECT_FALSE(frame.GetView().IsZVILoaded());
  app.ExitInstance();
}

}  // namespace
